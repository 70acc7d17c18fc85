/*
 * Provides two pairs of criteria form and printed report over the journal: balances per code, and
 * a transaction listing with a running balance. A criteria form gathers its controls into a
 * criteria value; when the report's Before_Event fires, the report form copies that value, reads
 * its rows into f_rows and restarts f_feed, and the columns and groups then take their text and
 * amounts from the row the feed stands on. The shared base form keeps the chosen additional-data
 * ranges in f_ranges, in step by index with F_Selected_Obj_List and the condition box. Ranges
 * belong to one level's table, so a change of level drops them. Codes and names shown beside them
 * come from a per-report cache that is emptied at the start of a run.
 */
#include "ledger_reports/obj_report_forms.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "controls/pre_edit.h"
#include "database/condition_sql.h"
#include "database/query.h"
#include "database/records.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/code_format.h"
#include "foundation/file_names.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/adv_selection.h"
#include "ledger_reports/code_sums.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/report_form_parts.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The report levels in the combos' order.
const T_Strings kObj_Levels = {"ACC", "ID", "JVR_TYPE", "CURR", "CC", "PRJ", "DOC"};

// The advanced selection's dictionaries over the voucher lines.
T_Strings Obj_Selectable_Lines() {
  // Each entry pairs a dictionary id with the voucher-line column that holds its code, split by a
  // semicolon. The ids before the semicolon match those in kObj_Levels.
  T_Strings lines = {"ACC;TBL_7C.GL_AC_ID", "ID;TBL_7C.ID_ID", "JVR_TYPE;TBL_7C.JVR_TYPE", "CURR;TBL_7C.CURR_ID",
                     "CC;TBL_7C.CC_ID",     "PRJ;TBL_7C.PRJ_ID", "DOC;TBL_7C.DOC_TYPE"};
  // Distribution dictionaries have no fixed column name: theirs is "DA_" followed by the id, so an
  // id of X1 gives "X1;TBL_7C.DA_X1".
  for (const std::string& id : get_distr_dict_ids("GL")) lines.push_back(id + ";TBL_7C.DA_" + id);
  return lines;
}

// Reads the dictionary id that the combo keeps in the Arabic buffer text of its selected item, not
// the caption the user sees. A missing control, a control that is no combo box and a combo without
// a selection all give an empty id, which callers such as Selection() take as "none chosen".
std::string Combo_Id(O_Control* c) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Upper_Text(Trim_Text(combo->get_buffer_atext(combo->Selected_Item())));
}

// Any language other than Arabic gets the Latin text.
std::string Pick(T_Language language, const std::string& arabic, const std::string& latin) {
  return language == T_Language::ARABIC ? arabic : latin;
}

// The names of a code, read once per dictionary and generation.
std::string Names_Of(std::map<std::string, std::map<std::string, T_Code_Name>>& cache, std::string_view session_id,
                     const std::string& dict_id, const std::string& code, T_Language language) {
  // Without a dictionary or a code there is nothing to look up, and leaving here keeps an empty
  // dictionary id out of the cache.
  if (dict_id.empty() || code.empty()) return {};
  auto it = cache.find(dict_id);
  if (it == cache.end()) {
    // The empty map goes into the cache before it is filled in place, so a dictionary that yields
    // no names is still read just once.
    it = cache.emplace(dict_id, std::map<std::string, T_Code_Name>{}).first;
    Read_Code_Names(session_id, dict_id, it->second);
  }
  const auto name = it->second.find(code);
  if (name == it->second.end()) {
    // A code cut to a level is no record of its own: its names are looked up as the code stands.
    std::string aname, lname;
    Code_Names(session_id, dict_id, code, aname, lname);
    // The answer is kept even when both names came back empty; otherwise a nameless code would be
    // looked up again for each cell that prints it.
    it->second[code] = {aname, lname};
    return Pick(language, aname, lname);
  }
  return Pick(language, name->second.AName, name->second.LName);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_Obj_Form

TQ_Obj_Form::TQ_Obj_Form(platform::Component* owner) : TQ_Dimension_Form(owner) {}

void TQ_Obj_Form::Add_Filter_List() {
  // The distribution dictionaries are loaded before their ids are asked for in the second loop
  // below.
  load_distr_dicts(session_id(), "GL");
  for (std::string_view id : {"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE"})
    Add_Filter_Dict_Id(id, "TBL_7C.", TRANSACTION_TBL);
  for (const std::string& id : get_distr_dict_ids("GL")) Add_Filter_Dict_Id(id, "TBL_7C.", TRANSACTION_TBL);
}

// Both combos offer the same levels in the same order. They differ in the last argument: the
// balances report's header treats item 0 of GRP_TYPE as no grouping, while item 0 of REP_TYPE
// counts as a real level.
void TQ_Obj_Form::Fill_Rep_Type_List(bool with_group) {
  Fill_Dimensions("REP_TYPE", kObj_Levels, false);
  if (with_group) Fill_Dimensions("GRP_TYPE", kObj_Levels, true);
}

// An empty answer means no grouping; Selection() then leaves the group bounds empty as well.
std::string TQ_Obj_Form::Grp_Type() const { return Combo_Id(Ctrl("GRP_TYPE")); }

bool TQ_Obj_Form::Use_Additional() const { return Flag_Of("USE_ADDITIONAL_DATA"); }

// Creates the condition box and hooks the handlers of the additional-data controls. The controls
// are found by name, so this must run after Build_Form_Decl has made them: one that is not found
// is skipped without an error and simply stays without its handler.
void TQ_Obj_Form::Bind_Obj_Controls(int list_left, int list_top, int list_width) {
  f_conditions = new O_ListBox(this);
  f_conditions->set_name("CONDITION_LIST");
  f_conditions->ID("CONDITION_LIST");
  f_conditions->set_parent(this);
  f_conditions->Caption().Assign("صندوق الشروط", "Conditional Box");
  f_conditions->caption_align(t_caption_align::caTop);
  f_conditions->Edit_Width(list_width);
  f_conditions->set_bounds(list_left, list_top, list_width, 60);
  // The choices for the advanced selection are put together here, when the form is built, and
  // Adv_SelectionClick hands the same list over on each click.
  f_selectable = Obj_Selectable_Lines();
  if (auto* use = dynamic_cast<O_MedControl*>(Ctrl("USE_ADDITIONAL_DATA")))
    use->OnChangeValue = [this](O_Control&) { Use_Additional_dataChangeValue(); };
  if (auto* obj = dynamic_cast<O_MedControl*>(Ctrl("OBJ_ID")))
    obj->OnChangeValue = [this](O_Control&) { OBJ_IDChangeValue(); };
  if (auto* add = dynamic_cast<o_button*>(find_component("Add_Btn")))
    add->on_click = [this](platform::Component&) { Add_BtnClick(); };
  if (auto* remove = dynamic_cast<o_button*>(find_component("Remove_Btn")))
    remove->on_click = [this](platform::Component&) { Remove_BtnClick(); };
  if (auto* adv = dynamic_cast<o_button*>(find_component("Adv_Selection")))
    adv->on_click = [this](platform::Component&) { Adv_SelectionClick(); };
  Range_Checks("FROM_OBJ", "TO_OBJ", true);
}

// Refills the object combo for the current level and drops the ranges chosen so far. A range names
// a "DA_" column of the level's own table, so one kept from the previous level would put a
// condition on a column the new table need not have. With the additional data switched off nothing
// is touched.
void TQ_Obj_Form::Load_Level_Objects() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("OBJ_ID"));
  if (!Use_Additional() || combo == nullptr) return;
  F_Selected_Obj_List.clear();
  f_ranges.clear();
  if (f_conditions != nullptr) {
    f_conditions->Clear_list();
    f_conditions->Refresh_Lists();
  }
  // The combo and F_Obj_List are filled by the same call because the combo's selected index is
  // later used directly as an index into F_Obj_List. Adding, sorting or removing items in one of
  // them alone would attach the wrong dictionary to a range.
  Fill_Extra_Obj_Combo(Rep_Type(), *combo, &F_Obj_List);
  // Called directly so that the two bound fields match the refilled combo at once, without waiting
  // for the user to choose an object.
  OBJ_IDChangeValue();
}

// Points the two bound fields at the dictionary of the chosen object. With no object selected the
// index is -1: the fields then keep the dictionary they had and are only emptied.
void TQ_Obj_Form::OBJ_IDChangeValue() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("OBJ_ID"));
  const int index = combo != nullptr ? combo->Selected_Item() : -1;
  for (const char* id : {"FROM_OBJ", "TO_OBJ"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    if (index >= 0 && index < static_cast<int>(F_Obj_List.size())) {
      const O_Extra_Obj& o = F_Obj_List[static_cast<std::size_t>(index)];
      // The dictionary is switched before the forced load, so that the load works on the new
      // object's dictionary and not on the previous one's.
      c->Dict_ID(o.F_Related_Dict);
      c->force_Load_From_Dict();
      const O_Dict* dict = get_session_dict(session_id(), o.F_Related_Dict);
      // The lookup button shows only for a dictionary that the session knows and that has table
      // information.
      if (auto* edit = dynamic_cast<O_PreEDIT*>(c)) edit->Button_Visible(dict != nullptr && dict->Table_Info() != nullptr);
      c->set_enabled(Use_Additional());
    }
    // Emptied whether or not an object is chosen, because a code typed for one object has no
    // meaning in the dictionary of another.
    c->AsText("");
  }
}

// Enables or disables the additional-data controls together with the switch. Turning it on starts
// with no ranges, as Load_Level_Objects clears them itself; turning it off clears them here.
void TQ_Obj_Form::Use_Additional_dataChangeValue() {
  const bool on = Use_Additional();
  for (const char* id : {"OBJ_ID", "FROM_OBJ", "TO_OBJ"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(on);
  for (const char* id : {"Add_Btn", "Remove_Btn"})
    if (auto* b = dynamic_cast<platform::Control*>(find_component(id))) b->set_enabled(on);
  if (on) {
    Load_Level_Objects();
    return;
  }
  // Ranges the user no longer sees would still narrow the report: they go with the switch.
  F_Selected_Obj_List.clear();
  f_ranges.clear();
  if (f_conditions != nullptr) {
    f_conditions->Clear_list();
    f_conditions->Refresh_Lists();
  }
}

// Adds the range typed in the bound fields to the three parallel lists: the condition box,
// f_ranges and F_Selected_Obj_List. Nothing happens when no object is selected or the condition
// box has not been made.
void TQ_Obj_Form::Add_BtnClick() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("OBJ_ID"));
  const int index = combo != nullptr ? combo->Selected_Item() : -1;
  if (index < 0 || index >= static_cast<int>(F_Obj_List.size()) || f_conditions == nullptr) return;
  const O_Extra_Obj& o = F_Obj_List[static_cast<std::size_t>(index)];
  T_Obj_Range r;
  // The range stores the id of the object's related dictionary. That id serves twice later: it
  // forms the column name "DA_" plus id, and it is the dictionary that value names are looked up
  // in.
  r.Obj_Dict = o.F_Related_Dict;
  r.From = Text_Of("FROM_OBJ");
  r.To = Text_Of("TO_OBJ");
  r.AText = "من رقم " + o.ACaption + " >= " + r.From + "  إلى رقم " + o.ACaption + " <= " + r.To;
  r.LText = "From " + o.LCaption + " ID >= " + r.From + "   To " + o.LCaption + " ID <= " + r.To;
  // A range is refused only when the object and both bounds equal an earlier one. For one object,
  // 1 to 5 followed by 1 to 5 is refused, while 1 to 5 followed by 1 to 9 gives two entries.
  for (const T_Obj_Range& had : f_ranges)
    if (had.Obj_Dict == r.Obj_Dict && had.From == r.From && had.To == r.To) {
      Show_Msg(Language(), "Condition is already exist", "Condition is already exist");
      return;
    }
  // The list shows the texts; the condition itself is made with its values bound when the report runs.
  f_conditions->Add_Item(r.AText, r.LText, r.Obj_Dict, r.Obj_Dict);
  f_conditions->Refresh_Lists();
  // The move empties r, so this has to follow Add_Item, which still reads its texts and dictionary
  // id.
  f_ranges.push_back(std::move(r));
  // Appended last in all three lists, so one index means the same range in each; Remove_BtnClick
  // depends on that.
  F_Selected_Obj_List.push_back(o);
}

void TQ_Obj_Form::Remove_BtnClick() {
  if (f_conditions == nullptr) return;
  const int index = f_conditions->Selected_Item();
  // The box's index is checked against f_ranges before it is used, since an index past the end
  // would make the erase below undefined.
  if (index < 0 || index >= static_cast<int>(f_ranges.size())) return;
  // The same index is removed from all three lists. Leaving one out would shift the later entries,
  // and the next removal would drop a different range from the one the user selected.
  f_ranges.erase(f_ranges.begin() + index);
  F_Selected_Obj_List.erase(F_Selected_Obj_List.begin() + index);
  f_conditions->Delete_Item(index);
  f_conditions->Refresh_Lists();
}

// Gives the voucher-line column that carries the level's code: a user-defined dictionary names its
// own distribution field, a built-in one goes through Report_Trans_Field. With no dictionary the
// answer is the bare prefix "TBL_7C."; Build_Filter_Controls calls this only after it has found
// the dictionary.
std::string TQ_Obj_Form::Get_Trans_Fld_Alias() const {
  O_Dict* dict = Report_Dict(session_id(), Rep_Type());
  if (dict == nullptr) return "TBL_7C.";
  return "TBL_7C." + (dict->Is_Dict_User_Defined() == LOGIC_TRUE ? dict->Distr_Fld_name() : Report_Trans_Field(*dict));
}

// Same rule as Get_Trans_Fld_Alias, applied to the grouping dictionary; its caller likewise makes
// sure first that the dictionary exists.
std::string TQ_Obj_Form::Get_Trans_Grp_Fld_Alias() const {
  O_Dict* dict = Report_Dict(session_id(), Grp_Type());
  if (dict == nullptr) return "TBL_7C.";
  return "TBL_7C." + (dict->Is_Dict_User_Defined() == LOGIC_TRUE ? dict->Distr_Fld_name() : Report_Trans_Field(*dict));
}

// The conditions live in F_Where_List. They reach the figures through Selection() and the
// Extra_Where lines when the form fires, so nothing is queried at this point.
void TQ_Obj_Form::Adv_SelectionClick() {
  Set_Adv_Selection_Where(session_id(), f_selectable, Where_List(), F_Where_List, Language());
}

// Collects the part of the criteria that both reports share. The extra lines are added in a fixed
// order: the conditions of the ranges, the advanced selection, and last the extra-object filter
// with its bound values.
T_Obj_Selection TQ_Obj_Form::Selection() const {
  T_Obj_Selection s;
  s.Dict_Id = Rep_Type();
  s.From_Id = Text_Of("FROM_ID");
  s.To_Id = Text_Of("TO_ID");
  s.Grp_Dict_Id = Grp_Type();
  // The group bounds are read only with a grouping chosen, so codes left standing in the disabled
  // fields do not reach the selection.
  if (!s.Grp_Dict_Id.empty()) {
    s.Grp_From_Id = Text_Of("GRP_FROM_ID");
    s.Grp_To_Id = Text_Of("GRP_TO_ID");
  }
  s.Posted_Only = Flag_Of("POSTED_ONLY");
  // A scratch criteria value that carries just the level and the ranges for Obj_Range_Lines; its
  // other members keep their defaults. With the switch off it holds no ranges.
  T_Obj_Balances_Criteria ranges;
  ranges.Selection.Dict_Id = s.Dict_Id;
  if (Use_Additional()) ranges.Ranges = f_ranges;
  s.Extra_Lines = Obj_Range_Lines(session_id(), ranges);
  for (const std::string& line : F_Where_List) s.Extra_Lines.push_back(line);
  // The extra-object filter's lines number their value slots from 0: they come last, with their values.
  auto* self = const_cast<TQ_Obj_Form*>(this);
  // The filter's lines make one condition (its brackets stand on lines of their own).
  std::string filter;
  // The pieces are joined with single spaces into one entry because each extra line gets brackets
  // of its own in the statement. Three lines "(", "A = B" and ")" become "( A = B )"; passed one
  // by one, a lone "(" would be bracketed by itself and break the SQL.
  for (const std::string& line : self->Extra_Obj_SQL()) filter += (filter.empty() ? "" : " ") + Trim_Text(line);
  if (!filter.empty()) s.Extra_Lines.push_back(filter);
  s.Extra_Values = self->Extra_Obj_Values();
  return s;
}

// ---------------------------------------------------------------------------------------------
// TQ_GL_Obj_Balances

namespace {

// The declaration is a function-local static: it is built on the first call and lives as long as
// the program, so the returned reference stays valid. Rows 12 and 13 are left free for the date
// controls, which Obj_Balances_Date_Decl declares.
const T_Form_Decl& Obj_Balances_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_OBJ_BALANCES",
      .ACaption = "أرصدة البيانات الإضافية",
      .LCaption = "Additional Data Balances",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TITLE", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Span = 2},
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For", .Row = 1},
          {.Id = "OBJ_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Row = 1, .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 2},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2,
           .Col = 1},
          {.Id = "USE_ADDITIONAL_DATA", .Kind = dkCheck, .ACaption = "يستخدم البيانات الإضافية",
           .LCaption = "Use Additional Data", .Row = 3},
          {.Id = "OBJ_ID", .Kind = dkCombo, .ACaption = "بيانات إضافية", .LCaption = "Additional Data", .Row = 3,
           .Col = 1},
          {.Id = "FROM_OBJ", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 4},
          {.Id = "TO_OBJ", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 4, .Col = 1},
          {.Id = "Add_Btn", .Kind = dkButton, .ACaption = "إ&ضـــافة", .LCaption = "&Add", .Row = 5},
          {.Id = "Remove_Btn", .Kind = dkButton, .ACaption = "&حــــــــــذف", .LCaption = "&Remove", .Row = 5,
           .Col = 1},
          {.Id = "DETAILED_BY_AC", .Kind = dkCheck, .ACaption = "مفصل على الحسابات", .LCaption = "Detailed By Accounts",
           .Row = 9},
          {.Id = "GRP_TYPE", .Kind = dkCombo, .ACaption = "مجمع على", .LCaption = "Group By", .Row = 10},
          {.Id = "GRP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 10, .Col = 1},
          {.Id = "GRP_FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 11},
          {.Id = "GRP_TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 11, .Col = 1},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 14},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck,
           .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي - حركة - ختامي )ّ ",
           .LCaption = "  Include Zero Balances (Open - Transaction - Close)", .Row = 14, .Col = 1},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 15},
          // The SQL pieces the report's statement takes (hidden).
          {.Id = "TABLE_INFO_CTRL", .Row = 16},
          {.Id = "FILTER_CTRL", .Row = 16, .Col = 1},
          {.Id = "FILTER_JOIN_CTRL", .Row = 17},
          {.Id = "GRP_FILTER", .Row = 17, .Col = 1},
          {.Id = "ORDER_BY", .Row = 18},
          {.Id = "SELECTED_FLD_NAME", .Row = 18, .Col = 1},
      }};
  return decl;
}

// Kept apart from the main declaration because the constructor hands it to Add_Date_Range. Its row
// numbers continue the main form's grid, so a row moved there may have to be moved here too.
const T_Form_Decl& Obj_Balances_Date_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_OBJ_BALANCES_DATES",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "O_DATE_COMBO1", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type", .Row = 12},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 13},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 13, .Col = 1},
      }};
  return decl;
}

// The start both criteria forms share: levels, first and last codes, the open periods' dates.
void Obj_Form_Start(TQ_Dimension_Form& f, const char* level_id, int levels) {
  // The range fields are loaded from their dictionary first; the first and last codes are then put
  // in, so the form opens on the full range.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = f.Ctrl(id)) c->force_Load_From_Dict();
  if (auto* from = f.Get_Control("FROM_ID")) f.Valid_first_Id(*from, LOGIC_TRUE);
  if (auto* to = f.Get_Control("TO_ID")) f.Valid_last_Id(*to, LOGIC_TRUE);
  if (O_Control* c = f.Ctrl(level_id)) c->AsText(std::to_string(levels));
  std::string start, end;
  Open_Periods_Range(f.session_id(), start, end);
  // With no start date for the open periods both date fields are left as they are; the end date is
  // not used alone.
  if (!start.empty()) {
    if (O_Control* c = f.Ctrl("FROM_DATE")) c->AsText(start);
    if (O_Control* c = f.Ctrl("TO_DATE")) c->AsText(end);
  }
  // The object controls start disabled because the forms start with USE_ADDITIONAL_DATA at "0".
  // From then on Use_Additional_dataChangeValue enables them and disables them again.
  for (const char* id : {"OBJ_ID", "FROM_OBJ", "TO_OBJ"})
    if (O_Control* c = f.Ctrl(id)) c->set_enabled(false);
  for (const char* id : {"Add_Btn", "Remove_Btn"})
    if (auto* b = dynamic_cast<platform::Control*>(f.find_component(id))) b->set_enabled(false);
}

}  // namespace

// The order of the steps matters: Build_Form_Decl and Add_Date_Range create the controls, and the
// later steps find them by name to place, hide or hook them. Start values are not set here but in
// OnStartForm.
TQ_GL_Obj_Balances::TQ_GL_Obj_Balances(platform::Component* owner) : TQ_Obj_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_OBJ_BALANCES");
  prop->ROForm_Id("R_GL_OBJ_BALANCES");
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Rep_Type_List(true);
    // The level number starts at the number of levels in the account code format, in line with the
    // ACC dictionary that the FROM_ID and TO_ID fields are declared with.
    Obj_Form_Start(*this, "OBJ_LEVEL_NO", Format_Levels("ACC"));
    // The group fields stay disabled until Set_Grp_Dict sees a grouping chosen. Level 0, set next,
    // means that group codes are not cut.
    for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
      if (O_Control* c = Ctrl(id)) c->set_enabled(false);
    if (O_Control* c = Ctrl("GRP_LEVEL_NO")) c->AsText("0");
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES", "USE_ADDITIONAL_DATA"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    if (O_Control* c = Ctrl("DETAILED_BY_AC")) c->AsText("1");
    if (O_Control* c = Ctrl("REP_TITLE")) c->AsText(Pick(Language(), "أرصدة البيانات الإضافية", "Additional Data Balances"));
  };
  prop->Before_Fire = [this](platform::Component*) { O_RQFrmProp1Before_Fire(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Obj_Balances_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Obj_Balances_Date_Decl());
  // The top of 0 is provisional; the condition box is moved under the Add button just below.
  Bind_Obj_Controls(kDecl_Margin, 0, kForm_Width - 2 * kDecl_Margin);
  // The condition box below the buttons (rows 6 to 8 of the declaration are left for it).
  if (auto* add = dynamic_cast<o_button*>(find_component("Add_Btn")))
    Condition_List()->set_top(add->top() + add->height() + 20);
  Add_Where_List(layout.Client_Height);
  set_client_size(kForm_Width, layout.Client_Height + 80);
  Register_Controls();
  // These controls only carry SQL text made anew by Build_Filter_Controls and Build_Field_Lists
  // when the form fires. They are therefore hidden and left out of what is saved to disk.
  for (const char* id : {"TABLE_INFO_CTRL", "FILTER_CTRL", "FILTER_JOIN_CTRL", "GRP_FILTER", "ORDER_BY", "SELECTED_FLD_NAME"})
    if (O_Control* c = Ctrl(id)) {
      c->set_visible(false);
      c->F_Saved2Disk = false;
    }
  Range_Checks("FROM_ID", "TO_ID", true);
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  Bind_Dimension_Switch("OBJ_LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف  ملخص حركة " + a : l + " Trans. Summary Report";
  });
  // The dimension switch sets the title and the level; the objects follow the level.
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"))) {
    // The handler that Bind_Dimension_Switch installed is copied before the property is
    // overwritten. The new handler calls the copy first and so extends it; without the copy,
    // changing the level would no longer do what the switch does.
    auto switched = types->OnChangeValue;
    types->OnChangeValue = [this, switched](O_Control& c) {
      if (switched) switched(c);
      auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
      if (O_Control* t = Ctrl("REP_TITLE"); t != nullptr && combo != nullptr && combo->Selected_Item() >= 0)
        t->AsText(Language() == T_Language::ARABIC ? "كشف  ملخص حركة " + combo->atext_caption()
                                                   : combo->ltext_caption() + " Trans. Summary Report");
      // Runs after the switch has done its work, because the objects on offer depend on the level
      // now selected. It also clears the ranges of the former level.
      Load_Level_Objects();
    };
  }
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Set_Grp_Dict(); };
}

// Brings the group fields in line with the chosen grouping. For CC, the range moves to the CC
// dictionary, the three fields are enabled, the first and last codes are filled in and the level
// becomes the number of levels in the CC format. For no grouping the fields are disabled and the
// level is emptied.
void TQ_GL_Obj_Balances::Set_Grp_Dict() {
  auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
  if (grp == nullptr || grp->Selected_Item() < 0) return;
  const std::string type = Grp_Type();
  // The range is switched first; the first and last codes asked for below have to come from the
  // new dictionary.
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  if (!type.empty()) {
    if (auto* from = Get_Control("GRP_FROM_ID")) Valid_first_Id(*from, LOGIC_TRUE);
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  }
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(type.empty() ? "" : std::to_string(Format_Levels(type)));
}

// Puts contradictory switches right before the report runs, then rebuilds the hidden SQL pieces
// from the corrected state.
void TQ_GL_Obj_Balances::O_RQFrmProp1Before_Fire() {
  auto* objects = dynamic_cast<O_ComboBox*>(Ctrl("OBJ_ID"));
  // A level without any additional-data object cannot use the switch, so it is turned off and the
  // report goes by the level codes.
  if (Use_Additional() && (objects == nullptr || objects->Items_Count() == 0))
    if (O_Control* c = Ctrl("USE_ADDITIONAL_DATA")) c->AsText("0");
  // Accounts detailed by accounts add nothing.
  if (Flag_Of("DETAILED_BY_AC") && Rep_Type() == "ACC" && !Use_Additional())
    if (O_Control* c = Ctrl("DETAILED_BY_AC")) c->AsText("0");
  // The pieces are built after the corrections above because Build_Field_Lists reads both
  // switches; built earlier, it would list columns for a switch that has since been turned off.
  Build_Filter_Controls();
  Build_Field_Lists();
}

// Writes the WHERE and FROM fragments into the hidden controls. For accounts from 1100 to 1999,
// FILTER_CTRL limits TBL_74.GL_AC_ID to those bounds, passed as literals, and the join and table
// pieces stay empty unless a grouping adds its own.
void TQ_GL_Obj_Balances::Build_Filter_Controls() {
  O_Dict* level = Report_Dict(session_id(), Rep_Type());
  if (level == nullptr) return;
  const std::string t = Obj_Level_Alias(session_id(), Rep_Type());
  // The account code is named GL_AC_ID here; other dictionaries supply the name of their code
  // field themselves.
  const std::string code = Rep_Type() == "ACC" ? std::string("GL_AC_ID") : level->AFld_Name();
  const std::string a = t + "." + code;
  // The dictionary's own filter, when it has one, goes before the range. The test for empty text
  // avoids a leading And with nothing in front of it.
  const std::string f = Trim_Text(level->Dict_Filter(t, LOGIC_FALSE));
  std::string r = (f.empty() ? "" : f + " And ") + a + " >= " + Sql_Literal(Text_Of("FROM_ID")) + "  And " + a +
                  " <= " + Sql_Literal(Text_Of("TO_ID")) + " ";
  std::string j, i;
  // A level other than accounts brings its table into the statement, tied to the voucher lines by
  // the code column. Without that join condition each line would pair with each code in the range.
  if (Rep_Type() != "ACC") {
    j = "And " + a + " = " + Get_Trans_Fld_Alias();
    i = ",&" + Trim_Text(level->master_Table_Info_Name()) + " " + t;
  }
  std::string group_filter;
  if (const std::string g = Grp_Type(); !g.empty())
    if (O_Dict* grp = Report_Dict(session_id(), g); grp != nullptr && grp->Table_Info() != nullptr) {
      // One spelling of the group table's alias in every piece.
      const std::string u = Tbl_Name(grp->Table_Info()->Table_Id(), "GRP");
      const std::string b = u + "." + (g == "ACC" ? std::string("GL_AC_ID") : grp->AFld_Name());
      const std::string h = Trim_Text(grp->Dict_Filter(u, LOGIC_FALSE));
      group_filter = " And " + (h.empty() ? "" : h + " And ") + b + " >= " + Sql_Literal(Text_Of("GRP_FROM_ID")) +
                     "  And " + b + " <= " + Sql_Literal(Text_Of("GRP_TO_ID")) + " ";
      // Appended, not assigned: the level's own join and table, set above, must stay in the same
      // two pieces.
      j += " And " + b + " = " + Get_Trans_Grp_Fld_Alias();
      i += ",&" + Trim_Text(grp->master_Table_Info_Name()) + " " + u;
    }
  const auto put = [this](const char* id, const std::string& text) {
    if (O_Control* c = Ctrl(id)) c->AsText(text);
  };
  put("GRP_FILTER", group_filter);
  // FILTER_CTRL gets its leading And here, while the group filter was built with one. Both can
  // then follow a condition that already stands in the statement.
  put("FILTER_CTRL", " And " + r);
  put("FILTER_JOIN_CTRL", j);
  put("TABLE_INFO_CTRL", i);
}

// Builds the matching ORDER BY and select lists and refills the extra WHERE lines. Those lines are
// cleared first, because this runs each time the form fires and they would otherwise pile up from
// run to run.
void TQ_GL_Obj_Balances::Build_Field_Lists() {
  const std::string t = Obj_Level_Alias(session_id(), Rep_Type());
  O_Dict* level = Report_Dict(session_id(), Rep_Type());
  std::string p;
  if (Use_Additional()) {
    // With additional data the keys are the objects' columns in the order the ranges were added:
    // ranges on X and then Y give the level alias with ".DA_X", a comma, and the alias with
    // ".DA_Y".
    for (const T_Obj_Range& r : f_ranges) p += (p.empty() ? "" : ",") + t + ".DA_" + Upper_Text(r.Obj_Dict);
  } else if (level != nullptr) {
    p = t + "." + (Rep_Type() == "ACC" ? std::string("GL_AC_ID") : level->AFld_Name());
  }
  // The extra WHERE lines: the ranges' conditions (their values bound), then the advanced selection.
  Extra_Where().clear();
  T_Obj_Balances_Criteria ranges;
  ranges.Selection.Dict_Id = Rep_Type();
  if (Use_Additional()) ranges.Ranges = f_ranges;
  for (const std::string& line : Obj_Range_Lines(session_id(), ranges)) Extra_Where().push_back(line);
  for (const std::string& line : F_Where_List) Extra_Where().push_back(line);
  // The account goes last, so the rows are sorted by the level code or object values first and by
  // account inside them.
  if (Flag_Of("DETAILED_BY_AC")) p += (p.empty() ? "" : ",") + std::string("TBL_7C.GL_AC_ID");
  std::string s = p;
  if (const std::string g = Grp_Type(); !g.empty())
    if (O_Dict* grp = Report_Dict(session_id(), g); grp != nullptr && grp->Table_Info() != nullptr) {
      const std::string v = Tbl_Name(grp->Table_Info()->Table_Id(), "GRP") + "." +
                            (g == "ACC" ? std::string("GL_AC_ID") : grp->AFld_Name());
      // The group code comes first in both lists. Only the select list names it, as in "As CC";
      // the order list repeats the plain column without the name.
      s = v + " As " + g + "," + p;
      p = v + "," + p;
    }
  if (O_Control* c = Ctrl("ORDER_BY")) c->AsText(p);
  if (O_Control* c = Ctrl("SELECTED_FLD_NAME")) c->AsText(s);
}

// Turns the controls into the value the report form copies. The report works from that copy, not
// from the hidden SQL pieces.
T_Obj_Balances_Criteria TQ_GL_Obj_Balances::Criteria() const {
  T_Obj_Balances_Criteria c;
  c.Selection = Selection();
  c.Obj_Level_No = static_cast<int>(Str2Num(Text_Of("OBJ_LEVEL_NO")));
  c.Grp_Level_No = static_cast<int>(Str2Num(Text_Of("GRP_LEVEL_NO")));
  // The switch without any range counts as off, since the rows would have no object columns to be
  // formed from. The rows then go by the level codes.
  c.Use_Additional_Data = Use_Additional() && !f_ranges.empty();
  if (c.Use_Additional_Data) c.Ranges = f_ranges;
  c.Detailed_By_Ac = Flag_Of("DETAILED_BY_AC");
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_Obj_Balances

TR_GL_Obj_Balances::TR_GL_Obj_Balances(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_OBJ_BALANCES");
  O_CustomReport& report = Get_Report();
  // The report has no query of its own: its rows are those in f_rows, handed over by f_feed.
  report.Query = nullptr;
  report.ReportWidth = 1150;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;  // the criteria's lines restrict the figures, read below
  // The figures are read in this event, just before the report runs. The constructor only lays out
  // the items, while f_criteria and f_rows are still empty.
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  O_PageHeader& header = Report_Header(report, 150);
  Header_Item(header, "REP_TITLE", 150, 5, 500, "", "", [this](T_Language) { return Get_Control_astext("REP_TITLE"); });
  Header_Item(header, "REP_TYPE_TITLE", 660, 45, 300, "", "", [this](T_Language language) {
    auto* combo = dynamic_cast<O_ComboBox*>(Get_Control_Of("REP_TYPE"));
    if (combo == nullptr || combo->Selected_Item() < 0) return std::string();
    return Pick(language, combo->atext_caption(), combo->ltext_caption());
  });
  // A reference to the member, not a copy. The header items below capture it and so print the
  // criteria assigned later by O_ROFrmProp1StartForm; a copy would stay at the empty defaults.
  const auto& s = f_criteria.Selection;
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [&s](T_Language) { return s.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [&s](T_Language) { return s.To_Id; });
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, &s](T_Language l) { return Name_Of(s.Dict_Id, s.From_Id, l); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, &s](T_Language l) { return Name_Of(s.Dict_Id, s.To_Id, l); });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ", [this](T_Language language) {
    if (!f_criteria.Selection.Posted_Only)
      return Pick(language, "يشمل الحركة غير المرحلة", "Include Non-Posted Transaction");
    return Pick(language, "يشمل الحركة المرحلة فقط", "Include Posted Transaction Only");
  });
  Header_Item(header, "GRP_TYPE_TITLE", 340, 105, 300, "مجمع على", "Group By", [this](T_Language language) {
    auto* combo = dynamic_cast<O_ComboBox*>(Get_Control_Of("GRP_TYPE"));
    // Item 0 is the choice without grouping, hence the test for less than or equal to zero, where
    // the level combo above tests for less than zero.
    if (combo == nullptr || combo->Selected_Item() <= 0) return std::string();
    return Pick(language, combo->atext_caption(), combo->ltext_caption());
  });
  Header_Item(header, "GRP_FROM_ID", 660, 105, 250, "من رقم", "From ID", [&s](T_Language) { return s.Grp_From_Id; });
  Header_Item(header, "GRP_TO_ID", 660, 125, 250, "إلى رقم", "To ID", [&s](T_Language) { return s.Grp_To_Id; });

  f_table = &Report_Table(report, 155);
  T_Fed_Table& t = *f_table;
  t.Print_Empty_Groups = LOGIC_FALSE;
  t.Header_Height_Value = 32;
  // What identifies a row depends on the mode: the account when detailed by accounts, else the
  // object values, else the level code. Values "10" and "20" print as "10 20". In the detailed
  // mode the level code or values move to the OBJ_GRP heading.
  auto* id = Rep_Text<O_Rep_Text_Column>(t, "ID_COL", "الرقم", "Id Code", 1, 130, [this](T_Language) {
    const T_Obj_Balances_Row* r = Current();
    if (r == nullptr) return std::string();
    if (f_criteria.Detailed_By_Ac) return r->Ac_Id;
    if (f_criteria.Use_Additional_Data) {
      std::string text;
      for (const std::string& v : r->Values) text += (text.empty() ? "" : " ") + v;
      return text;
    }
    return r->Id;
  });
  id->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText(" إجمالي التقرير "); };
  id->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText(" Report Total "); };
  Rep_Text<O_Rep_Text_Column>(t, "NAME_COL", "الإسم", "Name", 2, 200, [this](T_Language language) {
    const T_Obj_Balances_Row* r = Current();
    if (r == nullptr) return std::string();
    if (f_criteria.Detailed_By_Ac) return Name_Of("ACC", r->Ac_Id, language);
    if (f_criteria.Use_Additional_Data) {
      std::string text;
      // Values and f_obj_dicts run in step, one entry for each range; the loop stops at the
      // shorter of the two.
      for (std::size_t i = 0; i < r->Values.size() && i < f_obj_dicts.size(); ++i)
        text += (text.empty() ? "" : "  ") + Name_Of(f_obj_dicts[i], r->Values[i], language);
      return text;
    }
    return Name_Of(f_criteria.Selection.Dict_Id, r->Id, language);
  });
  // Wraps a figure's accessor in a function that looks up the current row at print time, so the
  // columns can be set up before any row exists. Outside the rows the amount is 0.
  const auto of = [this](auto pick) {
    return [this, pick]() -> long double {
      const T_Obj_Balances_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    };
  };
  using R = const T_Obj_Balances_Row&;
  Rep_Amount(t, "OPEN_DEBIT", "مدين إفتتاحى", "Open Debit", 3, true, of([](R r) { return r.Open.Debit; }));
  Rep_Amount(t, "OPEN_CREDIT", "دائن إفتتاحى", "Open Credit", 4, true, of([](R r) { return r.Open.Credit; }));
  Rep_Amount(t, "OPEN_BALANCE", "رصيد إفتتاحى", "Open Balance", 5, true, of([](R r) { return r.Open.Balance; }));
  Rep_Amount(t, "TRANS_DEBIT", "حركة مدين", "Trans. Debit", 6, true, of([](R r) { return r.Trans.Debit; }));
  Rep_Amount(t, "TRANS_CREDIT", "حركة دائن", "Trans. Credit", 7, true, of([](R r) { return r.Trans.Credit; }));
  Rep_Amount(t, "TRANS_BALANCE", "حركة رصيد", "Trans. Balance", 8, true, of([](R r) { return r.Trans.Balance; }));
  // Closing debit and credit are the opening and movement sides added up, not netted. An opening
  // of 100 debit and 40 credit with a movement of 20 and 70 closes at 120 debit and 110 credit.
  Rep_Amount(t, "CLOSE_DEBIT", "الرصـيد مدين", "Close Debit", 9, true,
             of([](R r) { return r.Open.Debit + r.Trans.Debit; }));
  Rep_Amount(t, "CLOSE_CREDIT", "الرصيد دائن", "Close Credit", 10, true,
             of([](R r) { return r.Open.Credit + r.Trans.Credit; }));
  // The balances are added with their signs: an opening balance of 60 and a movement of -50 close
  // at 10.
  Rep_Amount(t, "CLOSE_BALANCE", "الرصيد الختامى", "Close Balance", 11, true,
             of([](R r) { return r.Open.Balance + r.Trans.Balance; }));
  // The groups: the grouping dictionary's code, then (detailed by accounts) the level code or values.
  O_Rep_Group* grp = t.Add_Group("GRP_GRP");
  grp->Group_Level = 0;
  O_Rep_Group* obj = t.Add_Group("OBJ_GRP");
  obj->Group_Level = 1;
  for (O_Rep_Group* g : {grp, obj}) {
    g->Footer_Draw = LOGIC_TRUE;
    g->Left_Margin = 2;
  }
  const auto row_at = [this](int row) -> const T_Obj_Balances_Row* {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
  };
  f_feed.Key(*grp, [row_at](int row) {
    const T_Obj_Balances_Row* r = row_at(row);
    return r != nullptr ? r->Grp_Id : std::string();
  });
  // The key begins with the group code, so the same level code under another group starts a new
  // heading. The control character between the parts keeps values apart: "1","23" and "12","3"
  // would otherwise both read "123".
  f_feed.Key(*obj, [row_at](int row) {
    const T_Obj_Balances_Row* r = row_at(row);
    if (r == nullptr) return std::string();
    std::string key = r->Grp_Id + "\x1e" + r->Id;
    for (const std::string& v : r->Values) key += "\x1e" + v;
    return key;
  });
  const auto grp_text = [this](T_Language language) {
    const T_Obj_Balances_Row* r = Current();
    if (r == nullptr) return std::string();
    return Code_Header(r->Grp_Id, Name_Of(f_criteria.Selection.Grp_Dict_Id, r->Grp_Id, language), language);
  };
  grp->Get_Data_Arab_Event = [grp_text](O_Value& v) { v.AsText(grp_text(T_Language::ARABIC)); };
  grp->Get_Data_Latin_Event = [grp_text](O_Value& v) { v.AsText(grp_text(T_Language::LATIN)); };
  const auto obj_text = [this](T_Language language) {
    const T_Obj_Balances_Row* r = Current();
    if (r == nullptr) return std::string();
    // With additional data the heading lists each object value with its name; otherwise it shows
    // the dictionary's caption, the level code and its name.
    if (f_criteria.Use_Additional_Data) {
      std::string text;
      for (std::size_t i = 0; i < r->Values.size() && i < f_obj_dicts.size(); ++i)
        text += "  " + r->Values[i] + "   " + Name_Of(f_obj_dicts[i], r->Values[i], language);
      return text;
    }
    O_Dict* dict = Report_Dict(session_id(), f_criteria.Selection.Dict_Id);
    const std::string caption = dict == nullptr ? "" : Pick(language, dict->Obj_Name.AText(), dict->Obj_Name.LText());
    return caption + "  :  " + r->Id + "  " + Name_Of(f_criteria.Selection.Dict_Id, r->Id, language);
  };
  obj->Get_Data_Arab_Event = [obj_text](O_Value& v) { v.AsText(obj_text(T_Language::ARABIC)); };
  obj->Get_Data_Latin_Event = [obj_text](O_Value& v) { v.AsText(obj_text(T_Language::LATIN)); };
  // Both functions look at f_rows when they are called, so the feed follows a reload of the rows.
  // Rows with Printed off stay in f_rows but are passed over.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int row) { return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed; });
}

// The pointer leads into f_rows and is valid until the rows are read again. Callers must allow for
// null, which is the answer when the feed stands on no row.
const T_Obj_Balances_Row* TR_GL_Obj_Balances::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

std::string TR_GL_Obj_Balances::Name_Of(const std::string& dict_id, const std::string& code, T_Language language) {
  return Names_Of(f_names, session_id(), dict_id, code, language);
}

// Prepares one run: takes the criteria, reads the rows, then sets which parts of the table show.
// When the request form is not a TQ_GL_Obj_Balances, the criteria of the last run are kept.
void TR_GL_Obj_Balances::O_ROFrmProp1StartForm() {
  if (auto* q = dynamic_cast<TQ_GL_Obj_Balances*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  // The name cache is emptied along with the rows, so names edited since the last run are read
  // afresh.
  f_names.clear();
  f_obj_dicts.clear();
  // Filled in the order of the ranges, because names are looked up by pairing value i of a row
  // with dictionary i.
  for (const T_Obj_Range& r : f_criteria.Ranges) f_obj_dicts.push_back(r.Obj_Dict);
  f_error = Obj_Balances_Rows(session_id(), f_criteria, f_rows);
  if (f_error != 0) Show_Error(Language(), f_error);
  // The feed starts over after the rows are in place; a position left from an earlier run could
  // lie beyond the new rows.
  f_feed.Restart();
  Show_Rep_Item(*f_table, "GRP_GRP", !f_criteria.Selection.Grp_Dict_Id.empty());
  // The level heading shows only when detailed by accounts. Otherwise each row is itself one level
  // code or set of values, and a heading would repeat it.
  Show_Rep_Item(*f_table, "OBJ_GRP", f_criteria.Detailed_By_Ac);
  // The dictionary tied to the column follows what it prints. A set of object values belongs to no
  // single dictionary, so the id is then empty.
  if (O_Rep_Column* c = f_table->Column("ID_COL"))
    c->F_Dict_Id = f_criteria.Detailed_By_Ac ? "ACC" : f_criteria.Use_Additional_Data ? "" : f_criteria.Selection.Dict_Id;
  if (O_Rep_Group* g = f_table->Get_Group_By_Id("GRP_GRP")) g->F_Dict_Id = f_criteria.Selection.Grp_Dict_Id;
  // The amounts print at the local currency's decimals, the ones a row is judged zero at.
  const int decimals = Local_Amount_Decimals(session_id());
  for (int i = 0; i < f_table->Column_Count(); ++i)
    if (auto* amount = dynamic_cast<O_Rep_Num_Column*>(f_table->Get_Column(i))) amount->Decimals = decimals;
  // Sorting and fitting come last, once it is settled which items show and how many decimals the
  // amounts have.
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1150);
}

// ---------------------------------------------------------------------------------------------
// The transactions by additional data

T_Result Obj_Trans_Rows(std::string_view session_id, const T_Obj_Trans_Criteria& c,
                        std::vector<T_Obj_Trans_Group>& groups, std::vector<T_Obj_Trans_Row>& rows) {
  // Both outputs are emptied before any check, so a refused dictionary or date does not leave the
  // rows of an earlier call behind.
  groups.clear();
  rows.clear();
  const T_Obj_Selection& s = c.Selection;
  O_Dict* dict = Report_Dict(session_id, s.Dict_Id);
  if (dict == nullptr) return INVALID_FIELD_DATA;
  for (const std::string& date : {c.From_Date, c.To_Date})
    if (!Report_Date_Ok(date)) return INVALID_DATE;
  const std::string alias = Obj_Level_Alias(session_id, s.Dict_Id);
  // The same fallback as in Criteria(): additional data without ranges is treated as a listing by
  // level code, which gives one key column.
  const bool objects = c.Use_Additional_Data && !c.Ranges.empty();
  const std::string trans_fld = dict->Is_Dict_User_Defined() == LOGIC_TRUE ? dict->Distr_Fld_name() : Report_Trans_Field(*dict);
  T_Strings keys;
  // One key column for each range, in the order of the ranges. The opening-balance step below
  // pairs keys[i] with value i of a group, so the order must not change in between.
  if (objects) {
    // Without the level table's alias the "DA_" columns cannot be addressed.
    if (alias.empty()) return INVALID_FIELD_DATA;
    for (const T_Obj_Range& r : c.Ranges) keys.push_back(alias + ".DA_" + Upper_Text(Trim_Text(r.Obj_Dict)));
  } else {
    keys.push_back("TBL_7C." + trans_fld);
  }
  O_Query query;
  std::string select;
  // The keys are read back by position through the names K0, K1 and so on. Two ranges give
  // "alias.DA_X As K0,alias.DA_Y As K1," and the trailing comma joins on to the fixed columns that
  // follow.
  for (std::size_t i = 0; i < keys.size(); ++i) select += keys[i] + " As K" + std::to_string(i) + ",";
  T_Strings lines = {"Select " + select,
                     "       TBL_7B.TRANS_DATE As HEAD_DATE,TBL_7B.REF_NO As HEAD_REF_NO,",
                     "       TBL_7C.JVR_TYPE,TBL_7C.TRANS_NO,TBL_7C.GL_AC_ID,TBL_7C.ID_ID,TBL_7C.CC_ID,TBL_7C.PRJ_ID,",
                     "       TBL_7C.ADESCR,TBL_7C.LDESCR,TBL_7C.DEBIT,TBL_7C.CREDIT,TBL_7C.CUR_DEBIT,TBL_7C.CUR_CREDIT"};
  // The selection's values are bound straight into this query, so the same query object has to run
  // the statement. The call also has to stand here, between the select list and the date
  // condition.
  if (const T_Result r = Obj_From_Where(session_id, s, query.Bound_Values, lines); r != 0) return r;
  // Only the to date limits the statement. An account whose last line lies before the from date
  // still forms a group this way and shows its opening balance.
  lines.push_back("  And TBL_7B.TRANS_DATE <= " + Sql_Literal(c.To_Date));
  std::string order;
  // The keys lead the order because a group is opened below whenever the key changes; lines of one
  // key that did not stand together would make several groups. The date and entry time then put
  // the lines in running-balance order.
  for (const std::string& k : keys) order += k + ",";
  lines.push_back("Order By " + order + "TBL_7B.TRANS_DATE,TBL_7B.ADD_DATE,TBL_7B.ADD_TIME,TBL_7C.TRANS_NO,TBL_7C.COUNTER");
  query.Name = "Obj_Trans_Rows";
  const T_Result opened = Open_Sql(session_id, lines, nullptr, query);
  // No data is not an error here: the loop below is skipped and the call succeeds with no groups
  // and no rows.
  if (opened != 0 && opened != DATA_NOT_EXIST) return opened;
  struct T_Line {
    std::string key;
    T_Obj_Trans_Row row;
  };
  std::vector<T_Line> read;
  for (query.First(); opened == 0 && !query.Eof(); query.Next()) {
    T_Line l;
    T_Strings values;
    for (std::size_t i = 0; i < keys.size(); ++i) values.push_back(query.AsText_trim("K" + std::to_string(i)));
    if (objects) {
      // The key joins the values with a semicolon, so "10" and "20" make "10;20". The values
      // themselves are kept in the group for the opening-balance selection and the heading.
      for (const std::string& v : values) l.key += (l.key.empty() ? "" : ";") + v;
    } else {
      const int levels = dict->max_levels();
      // The code is cut only for a level above 0 and below the format's number of levels. With
      // three levels, 1 and 2 cut the code, while 0 and 3 leave it whole.
      l.key = c.Level_No > 0 && c.Level_No < levels ? Trim_Text(dict->Format.Level_Text(values[0], c.Level_No)) : values[0];
    }
    T_Obj_Trans_Row& r = l.row;
    r.Group = l.key;
    r.JVR_Type = query.AsText_trim("JVR_TYPE");
    r.Trans_No = query.AsText_trim("TRANS_NO");
    r.Ref_No = query.AsText_trim("HEAD_REF_NO");
    r.Trans_Date = query.AsText_trim("HEAD_DATE");
    r.ADescr = query.AsText_trim("ADESCR");
    r.LDescr = query.AsText_trim("LDESCR");
    r.Ac_Id = query.AsText_trim("GL_AC_ID");
    r.Id_Id = query.AsText_trim("ID_ID");
    r.Cc_Id = query.AsText_trim("CC_ID");
    r.Prj_Id = query.AsText_trim("PRJ_ID");
    r.Debit = query.AsNum("DEBIT");
    r.Credit = query.AsNum("CREDIT");
    r.Cur_Debit = query.AsNum("CUR_DEBIT");
    r.Cur_Credit = query.AsNum("CUR_CREDIT");
    // Comparing with the last group is enough because equal keys come in sequence. An object group
    // keeps its separate values, a level group the cut code.
    if (groups.empty() || groups.back().Key != l.key) {
      T_Obj_Trans_Group g;
      g.Key = l.key;
      if (objects) g.Values = values;
      else g.Id = l.key;
      groups.push_back(std::move(g));
    }
    // Moved last, after the key has been compared and copied into the group.
    read.push_back(std::move(l));
  }
  // Level mode orders by the uncut code: the groups of one cut code stand together already.
  std::size_t at = 0;
  // Groups and read lines are in the same order, so the index carries on from group to group and
  // each line is visited once.
  for (T_Obj_Trans_Group& g : groups) {
    if (c.Include_Open_Balance) {
      // A fresh copy for each group; conditions added to the shared selection would pile up and
      // leave later groups without any lines.
      T_Obj_Selection open = s;
      if (objects) {
        // An object group is pinned by one equality for each range: columns DA_X and DA_Y with
        // values 10 and 20 select just that combination.
        for (std::size_t i = 0; i < c.Ranges.size(); ++i) {
          open.Fld_Names.push_back(keys[i]);
          open.Fld_Values.push_back(g.Values[i]);
        }
      } else {
        std::string condition;
        // A level group is pinned by a condition on its code, built from the dictionary because
        // the code may be cut and stand for several longer ones.
        get_dict_code_filter("TBL_7C." + trans_fld, g.Id, dict, condition);
        open.Extra_Lines.push_back(condition);
      }
      // This runs opening-balance queries for each group, so the cost grows with the number of
      // groups. On an error the call stops at once, and rows of the groups already done stay in
      // the output.
      if (const T_Result r = Get_Obj_Open_Balance(session_id, open, c.From_Date, g.Open); r != 0) return r;
      T_Obj_Trans_Row o;
      o.Group = g.Key;
      // Marks the row as the opening balance rather than a voucher line. It has no date, number or
      // amounts, only a text and the balances.
      o.Open_Row = true;
      o.ADescr = "الرصـــيد الأفتتاحــــى";
      o.LDescr = "Open Balance :";
      o.Balance = g.Open.Balance;
      o.Cur_Balance = g.Open.Curr_Balance;
      rows.push_back(std::move(o));
    }
    // The running balance starts at the opening balance when that is asked for, otherwise at 0, so
    // it then shows the movement of the period alone.
    long double balance = c.Include_Open_Balance ? g.Open.Balance : 0;
    // Takes the lines of this group and stops at the first one of the next. Dates are compared as
    // text below, which holds only for a form where text order is date order.
    for (; at < read.size() && read[at].key == g.Key; ++at) {
      T_Obj_Trans_Row& r = read[at].row;
      // Lines before the from date form the group but are not listed.
      if (r.Trans_Date < c.From_Date) continue;
      // Each side is rounded to two decimals before it is added, so the balance agrees with
      // amounts printed at two decimals. From an opening of 100, a debit of 50.004 gives 150, and
      // a credit of 30 then gives 120.
      balance += Round_Num(2, r.Debit) - Round_Num(2, r.Credit);
      r.Balance = balance;
      // The currency figure is the line's own debit less credit; unlike Balance, it is not carried
      // from line to line.
      r.Cur_Balance = Round_Num(2, r.Cur_Debit) - Round_Num(2, r.Cur_Credit);
      rows.push_back(std::move(r));
    }
  }
  return 0;
}

namespace {

// Rows 6 to 8 are left free for the condition box, and rows 9 and 10 for the dates that
// Obj_Trans_Date_Decl declares.
const T_Form_Decl& Obj_Trans_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_Obj_TRANS",
      .ACaption = "قـائمة الأصـــناف",
      .LCaption = "Items List Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TITLE", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Span = 2},
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For", .Row = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Row = 1, .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 2},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2,
           .Col = 1},
          {.Id = "USE_ADDITIONAL_DATA", .Kind = dkCheck, .ACaption = "يستخدم البيانات الإضافية",
           .LCaption = "Use Additional Data", .Row = 3},
          {.Id = "OBJ_ID", .Kind = dkCombo, .ACaption = "بيانات إضافية", .LCaption = "Additional Data", .Row = 3,
           .Col = 1},
          {.Id = "FROM_OBJ", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 4},
          {.Id = "TO_OBJ", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 4, .Col = 1},
          {.Id = "Add_Btn", .Kind = dkButton, .ACaption = "إ&ضـــافة", .LCaption = "&Add", .Row = 5},
          {.Id = "Remove_Btn", .Kind = dkButton, .ACaption = "&حــــــــــذف", .LCaption = "&Remove", .Row = 5,
           .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الأرصدة الإفتتاحية",
           .LCaption = "Include Open Balance", .Row = 11},
          {.Id = "OPEN_BALANCE_IN_TRANS", .Kind = dkCheck, .ACaption = "الرصيد الإفتتاحي فى الحركة",
           .LCaption = " Open Balance in Trans.", .Row = 11, .Col = 1},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 12},
          {.Id = "INCLUDE_CURR", .Kind = dkCheck, .ACaption = "للعملة الأجنبية", .LCaption = "For Foriegn Currency",
           .Row = 12, .Col = 1},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 13},
      }};
  return decl;
}

const T_Form_Decl& Obj_Trans_Date_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_Obj_TRANS_DATES",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "DATE_TYPE", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type", .Row = 9},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 10},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 10, .Col = 1},
      }};
  return decl;
}

}  // namespace

// Set up in the same order as the balances form: controls first, then the parts that look them up
// by name. There is no grouping combo, so Grp_Type() finds no control and the selection goes
// without a group.
TQ_GL_Obj_TRANS::TQ_GL_Obj_TRANS(platform::Component* owner) : TQ_Obj_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_Obj_TRANS");
  prop->ROForm_Id("R_GL_Obj_TRANS");
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Rep_Type_List(false);
    Obj_Form_Start(*this, "LEVEL_NO", Format_Levels("ACC"));
    for (const char* id : {"POSTED_ONLY", "INCLUDE_CURR", "USE_ADDITIONAL_DATA", "OPEN_BALANCE_IN_TRANS"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    if (O_Control* c = Ctrl("INCLUDE_OPEN_BALANCE")) c->AsText("1");
    if (O_Control* c = Ctrl("OPEN_BALANCE_IN_TRANS")) c->set_enabled(false);
    if (O_Control* c = Ctrl("REP_TITLE")) c->AsText(Pick(Language(), "حركة البيانات الإضافية", "Additional Data Transactions"));
  };
  prop->Before_Fire = [this](platform::Component*) { O_RQFrmProp1Before_Fire(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Obj_Trans_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Obj_Trans_Date_Decl());
  Bind_Obj_Controls(kDecl_Margin, 0, kForm_Width - 2 * kDecl_Margin);
  if (auto* add = dynamic_cast<o_button*>(find_component("Add_Btn")))
    Condition_List()->set_top(add->top() + add->height() + 20);
  Add_Where_List(layout.Client_Height);
  set_client_size(kForm_Width, layout.Client_Height + 80);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  // The switch is given an empty title here; the handler installed below sets the title itself
  // after calling the switch's own.
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language, const std::string&, const std::string&) { return std::string(); });
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"))) {
    // Copied before it is replaced, so that the new handler can run the switch's work first and
    // then add the title and the objects of the new level.
    auto switched = types->OnChangeValue;
    types->OnChangeValue = [this, switched](O_Control& c) {
      if (switched) switched(c);
      auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
      if (O_Control* t = Ctrl("REP_TITLE"); t != nullptr && combo != nullptr && combo->Selected_Item() >= 0)
        t->AsText(Language() == T_Language::ARABIC ? "كشف حركة " + combo->atext_caption()
                                                   : combo->ltext_caption() + " Trans. Report");
      Load_Level_Objects();
    };
  }
  if (auto* open = dynamic_cast<O_MedControl*>(Ctrl("INCLUDE_OPEN_BALANCE")))
    open->OnChangeValue = [this](O_Control&) { INCLUDE_OPEN_BALANCEChangeValue(); };
}

// The second switch depends on the first: without opening balances it is set to "0" before it is
// disabled, so it cannot stay on where the user can no longer change it.
void TQ_GL_Obj_TRANS::INCLUDE_OPEN_BALANCEChangeValue() {
  O_Control* in_trans = Ctrl("OPEN_BALANCE_IN_TRANS");
  if (in_trans == nullptr) return;
  if (!Flag_Of("INCLUDE_OPEN_BALANCE")) in_trans->AsText("0");
  in_trans->set_enabled(Flag_Of("INCLUDE_OPEN_BALANCE"));
}

// The lines are cleared and built again each time the form fires, so conditions of an earlier run
// do not remain.
void TQ_GL_Obj_TRANS::O_RQFrmProp1Before_Fire() {
  // The extra WHERE lines: the ranges' conditions with their values bound, then the advanced selection.
  Extra_Where().clear();
  T_Obj_Balances_Criteria ranges;
  ranges.Selection.Dict_Id = Rep_Type();
  if (Use_Additional()) ranges.Ranges = f_ranges;
  for (const std::string& line : Obj_Range_Lines(session_id(), ranges)) Extra_Where().push_back(line);
  for (const std::string& line : F_Where_List) Extra_Where().push_back(line);
}

T_Obj_Trans_Criteria TQ_GL_Obj_TRANS::Criteria() const {
  T_Obj_Trans_Criteria c;
  c.Selection = Selection();
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  // As in the balances form, the switch counts only together with at least one range.
  c.Use_Additional_Data = Use_Additional() && !f_ranges.empty();
  if (c.Use_Additional_Data) c.Ranges = f_ranges;
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  c.Include_Curr = Flag_Of("INCLUDE_CURR");
  return c;
}

TR_GL_Obj_TRANS::TR_GL_Obj_TRANS(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_Obj_TRANS");
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 1150;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { Set_Data_table_Query(); };
  O_PageHeader& header = Report_Header(report, 130);
  // A reference to the member, so the header items print the criteria that Set_Data_table_Query
  // assigns later.
  const auto& s = f_criteria.Selection;
  Header_Item(header, "REP_TITLE", 150, 5, 500, "", "", [this](T_Language) { return Get_Control_astext("REP_TITLE"); });
  Header_Item(header, "REP_TYPE_TITLE", 660, 45, 300, "", "", [this](T_Language language) {
    auto* combo = dynamic_cast<O_ComboBox*>(Get_Control_Of("REP_TYPE"));
    if (combo == nullptr || combo->Selected_Item() < 0) return std::string();
    return Pick(language, combo->atext_caption(), combo->ltext_caption());
  });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [&s](T_Language) { return s.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [&s](T_Language) { return s.To_Id; });
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, &s](T_Language l) { return Name_Of(s.Dict_Id, s.From_Id, l); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, &s](T_Language l) { return Name_Of(s.Dict_Id, s.To_Id, l); });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ", [this](T_Language language) {
    if (!f_criteria.Selection.Posted_Only)
      return Pick(language, "يشمل الحركة غير المرحلة", "Include Non-Posted Transaction");
    return Pick(language, "يشمل الحركة المرحلة فقط", "Include Posted Transaction Only");
  });
  f_table = &Report_Table(report, 135);
  T_Fed_Table& t = *f_table;
  t.Print_Empty_Groups = LOGIC_TRUE;
  t.Header_Height_Value = 32;
  // Adapts a row accessor to the column's text function. The row is looked up when the cell
  // prints; off the rows the text is empty.
  const auto text = [this](auto pick) {
    return [this, pick](T_Language language) -> std::string {
      const T_Obj_Trans_Row* r = Current();
      return r != nullptr ? pick(*r, language) : std::string();
    };
  };
  using R = const T_Obj_Trans_Row&;
  Rep_Text<O_Rep_Text_Column>(t, "JVR_ID", "رقم اليومية", "JVR ID.", 1, 60, text([](R r, T_Language) { return r.JVR_Type; }));
  Rep_Text<O_Rep_Text_Column>(t, "VOUCHER_NO", "رقم القـــيد", "VOUCHER NO.", 2, 80,
                              text([](R r, T_Language) { return r.Trans_No; }));
  Rep_Text<O_Rep_Text_Column>(t, "REF_NO", "رقم المستند", "Ref. No", 3, 70, text([](R r, T_Language) { return r.Ref_No; }));
  Rep_Text<O_Rep_Text_Column>(t, "VOUCHER_DATE", "تاريخ القيد", "VOUCHER DATE", 4, 80,
                              text([](R r, T_Language) { return r.Trans_Date; }));
  Rep_Text<O_Rep_Text_Column>(t, "DESCRIPTION", "الوصـــــف", "DESCRIPTION", 5, 200,
                              text([](R r, T_Language l) { return Pick(l, r.ADescr, r.LDescr); }));
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_CODE", "رقم الحساب", "Account", 6, 100, text([](R r, T_Language) { return r.Ac_Id; }));
  Rep_Text<O_Rep_Text_Column>(t, "ANALYTICAL_CODE", "الرقم التحليلي", "Analytical", 7, 60,
                              text([](R r, T_Language) { return r.Id_Id; }));
  Rep_Text<O_Rep_Text_Column>(t, "CC_CODE", "مركز التكلفة", "Cost Center", 8, 60, text([](R r, T_Language) { return r.Cc_Id; }));
  Rep_Text<O_Rep_Text_Column>(t, "PRJ_CODE", "المشروع", "Project", 9, 60, text([](R r, T_Language) { return r.Prj_Id; }));
  const auto num = [this](auto pick) {
    return [this, pick]() -> long double {
      const T_Obj_Trans_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    };
  };
  Rep_Amount(t, "DEBIT", "مـــدين", "DEBIT", 10, true, num([](R r) { return r.Debit; }));
  Rep_Amount(t, "CREDIT", "دائــــن", "CREDIT", 11, true, num([](R r) { return r.Credit; }));
  // The running balance: each row's after the row; a footer shows the group's closing balance.
  auto* balance = Rep_Amount(t, "BALANCE", "الرصــــيد", "BALANCE", 12, false, num([](R r) { return r.Balance; }));
  Rep_Amount(t, "CUR_DEBIT", "مدين عملة", "Curr. Debit", 13, true, num([](R r) { return r.Cur_Debit; }));
  Rep_Amount(t, "CUR_CREDIT", "دائن عملة", "Curr. Credit", 14, true, num([](R r) { return r.Cur_Credit; }));
  Rep_Amount(t, "CUR_BALANCE", "رصيد عملة", "Curr. Balance", 15, false, num([](R r) { return r.Cur_Balance; }));
  (void)balance;
  O_Rep_Group* obj = t.Add_Group("OBJ_GRP");
  obj->Group_Level = 2;
  obj->Footer_Draw = LOGIC_TRUE;
  obj->Left_Margin = 2;
  // Rows carry the key of their group, so a heading starts where that key changes and the same key
  // finds the group again in Group_Of.
  f_feed.Key(*obj, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].Group : std::string();
  });
  const auto header_text = [this](T_Language language) {
    const T_Obj_Trans_Row* r = Current();
    // The values and the code for the heading are kept in the group and not in the row, hence the
    // step from the row to its group.
    const T_Obj_Trans_Group* g = r != nullptr ? Group_Of(r->Group) : nullptr;
    if (g == nullptr) return std::string();
    if (f_criteria.Use_Additional_Data) {
      std::string out;
      for (std::size_t i = 0; i < g->Values.size() && i < f_obj_dicts.size(); ++i)
        out += "  " + g->Values[i] + "   " + Name_Of(f_obj_dicts[i], g->Values[i], language);
      return out;
    }
    O_Dict* dict = Report_Dict(session_id(), f_criteria.Selection.Dict_Id);
    const std::string caption = dict == nullptr ? "" : Pick(language, dict->Obj_Name.AText(), dict->Obj_Name.LText());
    return caption + "  :  " + g->Id + "  " + Name_Of(f_criteria.Selection.Dict_Id, g->Id, language);
  };
  obj->Get_Data_Arab_Event = [header_text](O_Value& v) { v.AsText(header_text(T_Language::ARABIC)); };
  obj->Get_Data_Latin_Event = [header_text](O_Value& v) { v.AsText(header_text(T_Language::LATIN)); };
  // Nothing is filtered out here: Obj_Trans_Rows has already left out the lines before the from
  // date.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
}

const T_Obj_Trans_Row* TR_GL_Obj_TRANS::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Searches from the front and answers null for an unknown key. The pointer leads into f_groups and
// is valid until the next run refills it.
const T_Obj_Trans_Group* TR_GL_Obj_TRANS::Group_Of(const std::string& key) const {
  for (const T_Obj_Trans_Group& g : f_groups)
    if (g.Key == key) return &g;
  return nullptr;
}

std::string TR_GL_Obj_TRANS::Name_Of(const std::string& dict_id, const std::string& code, T_Language language) {
  return Names_Of(f_names, session_id(), dict_id, code, language);
}

// Prepares one run in the same order as the balances report: criteria, names and object
// dictionaries, rows, feed, and last the layout. f_groups and f_rows are not cleared here because
// Obj_Trans_Rows empties both itself.
void TR_GL_Obj_TRANS::Set_Data_table_Query() {
  if (auto* q = dynamic_cast<TQ_GL_Obj_TRANS*>(RQForm())) f_criteria = q->Criteria();
  f_names.clear();
  f_obj_dicts.clear();
  for (const T_Obj_Range& r : f_criteria.Ranges) f_obj_dicts.push_back(r.Obj_Dict);
  f_error = Obj_Trans_Rows(session_id(), f_criteria, f_groups, f_rows);
  if (f_error != 0) Show_Error(Language(), f_error);
  f_feed.Restart();
  // The account column is hidden only for a listing by accounts without additional data, where the
  // group heading already carries the account code.
  Show_Rep_Item(*f_table, "ACCOUNT_CODE", !(f_criteria.Selection.Dict_Id == "ACC" && !f_criteria.Use_Additional_Data));
  // The three currency columns show and hide together with the foreign-currency switch.
  for (const char* id : {"CUR_DEBIT", "CUR_CREDIT", "CUR_BALANCE"}) Show_Rep_Item(*f_table, id, f_criteria.Include_Curr);
  if (O_Rep_Group* g = f_table->Get_Group_By_Id("OBJ_GRP"))
    g->F_Dict_Id = f_criteria.Use_Additional_Data ? "" : f_criteria.Selection.Dict_Id;
  // Sorted and fitted after the columns have been shown or hidden, so the width is worked out from
  // the final set.
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1300);
}

// Ties each form id to a function that creates the form for a given owner. Call it before a form
// is opened by one of these ids, since the registry gets their factories here.
void Register_Obj_Report_Forms() {
  Register_Form_Class("Q_GL_OBJ_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Obj_Balances(o); });
  Register_Form_Class("R_GL_OBJ_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Obj_Balances(o); });
  Register_Form_Class("Q_GL_OBJ_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Obj_TRANS(o); });
  Register_Form_Class("R_GL_OBJ_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Obj_TRANS(o); });
}

}  // namespace zyl
