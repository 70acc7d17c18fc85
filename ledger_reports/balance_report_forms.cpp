/*
 * Supplies the shared parts of ledger balance reports and their criteria forms. Amount and ratio
 * columns take each value from a callback, and the table can add dictionary fields looked up by
 * the current row's code. On the criteria side, one base form lets the chosen report type decide
 * the dictionary of the code range, the level limit, the proposed title and the names beside the
 * codes. A change of type resets all of these in a fixed order. Another routine fills a criteria
 * form from a record and fires its report, which gives the drill-down from one report to the next.
 */
#include "ledger/selected_codes_form.h"
#include "ledger_reports/balance_report_forms.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/date_combo.h"
#include "controls/data_control.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "ledger/balances.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/adv_selection.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/report_form_parts.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

}  // namespace

// A missing control reads as off, so a form may leave out a flag that its report asks for.
bool Rep_Flag(O_Control* c) { return c != nullptr && Trim_Text(c->AsText()) == "1"; }

// The selectable dictionaries of the advanced selection, the module's distribution ones after them.
T_Strings Selectable_Lines(bool with_recurring) {
  // Each entry joins a dictionary id and the TRANS column that holds its codes with a semicolon.
  T_Strings lines = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID",         "PRJ;TRANS.PRJ_ID",  "ID;TRANS.ID_ID",
                     "CURR;TRANS.CURR_ID", "JVR_TYPE;TRANS.JVR_TYPE", "DOC;TRANS.DOC_TYPE"};
  if (with_recurring) lines.push_back("GL_RECU;TRANS.RECUR_ID");
  // The column name is built from the id: a distribution dictionary X1 gives "X1;TRANS.DA_X1".
  for (const std::string& id : get_distr_dict_ids("GL")) lines.push_back(id + ";TRANS.DA_" + id);
  return lines;
}

namespace {

// With summed false the three footer settings are not touched, so the column keeps whatever
// defaults it was made with.
void Set_Amount_Column(O_Rep_Num_Column& c, const char* acaption, const char* lcaption, int order, bool summed) {
  c.Caption.Assign(acaption, lcaption);
  c.order = order;
  c.Width = 90;
  if (summed) {
    c.make_column_summed(true);
    c.Prn_Rep_Sum = LOGIC_TRUE;
    c.Group_Footer_Draw = LOGIC_TRUE;
  }
}

}  // namespace

// The value callback gets no row argument, so it must read the current row through what it
// captured, and that must live as long as the column. It runs when a cell is valued, not when the
// column is added.
O_Rep_Num_Column* Rep_Amount(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                             int order, bool summed, std::function<long double()> value) {
  auto* c = table.Add_Column<O_Rep_Num_Column>(id);
  Set_Amount_Column(*c, acaption, lcaption, order, summed);
  // A column whose caption names its side (debit or credit) shows the amount alone; any other holds
  // either side's amounts and shows which by the sign.
  const std::string caption = Upper_Text(lcaption);
  // Only the Latin caption is tested, in upper case: "Debit Balance" is sided, "Balance" is not.
  // Rewording that caption can therefore change how negative amounts print, in the Arabic report
  // too.
  const bool sided = caption.find("DEBIT") != std::string::npos || caption.find("CREDIT") != std::string::npos;
  c->Negative_Format = sided ? T_Negative_Num_Format::nfNoSign : T_Negative_Num_Format::nfSigned;
  const auto event = [value](O_Rep_Column&, O_Value& v, int) {
    v.Data_Type(T_Data_Type::IS_NUMBER);
    v.AsNum(value());
  };
  c->Col_Value_Arabic_Event = c->Col_Value_Latin_Event = event;
  return c;
}

// Rows, group footers and the report footer each have their own ratio callback, which returns
// false when there is no ratio to show. The answer is kept in f_has, because the value alone
// cannot tell "no ratio" from a ratio of 0; the Generate methods read it just after. The handlers
// capture this, so a copied column would still work on the original.
O_Rep_Ratio_Column::O_Rep_Ratio_Column() {
  Negative_Format = T_Negative_Num_Format::nfSigned;
  Col_Value_Arabic_Event = Col_Value_Latin_Event = [this](O_Rep_Column&, O_Value& v, int) {
    long double ratio = 0;
    // An unset callback counts as no ratio, the same as one that returns false.
    f_has = Row_Ratio && Row_Ratio(ratio);
    v.Data_Type(T_Data_Type::IS_NUMBER);
    v.AsNum(f_has ? ratio : 0);
  };
  // Ratios cannot be added up: 10 of 20 and 30 of 40 are 0.5 and 0.75, but together they are 40 of
  // 60, about 0.67. The footer therefore asks for the ratio of its own level and overwrites the
  // value passed in.
  OnPrint_Group_Footer = [this](T_Language, O_Value& v, int level) {
    long double ratio = 0;
    f_has = Group_Ratio && Group_Ratio(level, ratio);
    v.AsNum(f_has ? ratio : 0);
  };
  Rep_Footer_Arabic_Data_Event = [this](O_Value& v) {
    long double ratio = 0;
    f_has = Report_Ratio && Report_Ratio(ratio);
    v.AsNum(f_has ? ratio : 0);
  };
}

// The element takes its blank-when-nought from the ratio just worked out for it: the column's own
// setting is copied before the value is made, so it would follow the row before.
std::unique_ptr<O_Element> O_Rep_Ratio_Column::Generate_Element(const O_Value* forced_arabic,
                                                                const O_Value* forced_latin, int height, int width,
                                                                int top, int left, int row_no) {
  // The base call runs the value handler, which sets the flag again. Clearing it first means that
  // a cell whose handler does not run counts as having no ratio, instead of keeping the answer of
  // the cell before.
  f_has = false;
  auto element = O_Rep_Num_Column::Generate_Element(forced_arabic, forced_latin, height, width, top, left, row_no);
  // Both a true ratio of 0 and a missing one carry the value 0. Only the missing one may be
  // blanked, so this has to come after the base call has settled f_has.
  element->Clear_On_Empty = f_has ? LOGIC_FALSE : LOGIC_TRUE;
  return element;
}

// Follows the same clear, build, set order as the row cells, with f_has coming from Report_Ratio.
std::unique_ptr<O_Element> O_Rep_Ratio_Column::Generate_Report_Footer_Element(int left, int top, int width,
                                                                              int height) {
  f_has = false;
  auto element = O_Rep_Num_Column::Generate_Report_Footer_Element(left, top, width, height);
  element->Clear_On_Empty = f_has ? LOGIC_FALSE : LOGIC_TRUE;
  return element;
}

// Here f_has comes from Group_Ratio for the given level, so one group may print a ratio while the
// next stays blank.
std::unique_ptr<O_Element> O_Rep_Ratio_Column::Generate_Group_Footer_Element(int left, int top, int level,
                                                                             int row_no, int height, int width) {
  f_has = false;
  auto element = O_Rep_Num_Column::Generate_Group_Footer_Element(left, top, level, row_no, height, width);
  element->Clear_On_Empty = f_has ? LOGIC_FALSE : LOGIC_TRUE;
  return element;
}

// The footers flag goes in as the summed setting, which switches the footer cells on; the figure
// printed there still comes from the ratio callbacks. Those are not set here, so the caller has to
// fill them on the returned column or its cells stay blank.
O_Rep_Ratio_Column* Rep_Ratio(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                              int order, bool footers) {
  auto* c = table.Add_Column<O_Rep_Ratio_Column>(id);
  Set_Amount_Column(*c, acaption, lcaption, order, footers);
  return c;
}

T_Fed_Table& Report_Table(O_CustomReport& report, int top) {
  auto* table = report.Add_Band<T_Fed_Table>("DATA_TABLE");
  // No query is attached: columns made by Rep_Amount and Rep_Ratio get their values from
  // callbacks.
  table->Query = nullptr;
  table->F_ATop = top;
  table->Height = 900;
  table->Ver_Lines = LOGIC_FALSE;
  table->F_Hor_Lines = LOGIC_FALSE;
  table->Group_Footer_Draw = LOGIC_TRUE;
  table->Rep_Footer_Draw = LOGIC_TRUE;
  table->Row_Height_Value = 20;
  return *table;
}

// "    ID  : code -  name" of a group header.
std::string Code_Header(const std::string& code, const std::string& name, T_Language language) {
  return (language == T_Language::ARABIC ? "    الرقم  : " : "    ID  : ") + code + " -  " + name;
}

// ---------------------------------------------------------------------------------------------
// T_Row_Feed

// ---------------------------------------------------------------------------------------------
// T_Fed_Table

T_Result T_Fed_Table::Read_Code_Fields(std::string_view session_id, std::string_view dict_id, std::string_view alias,
                                       bool apply) {
  // The map and the flag are replaced before any early return, so fields read for an earlier run
  // cannot show up in this one.
  f_code_fields.clear();
  f_apply = apply;
  // Done before the checks below, so the columns are hidden or shown to match apply even when
  // nothing is read.
  Show_Dict_Columns();
  // The chosen fields as select lines on the alias, each a checked column of the dictionary's table.
  const T_Strings lines = Dict_Field_Select_Lines();
  O_Dict* dict = Report_Dict(session_id, dict_id);
  // Having nothing to read is a success, not an error: the map stays empty and the dictionary
  // columns get no value.
  if (!apply || lines.empty() || dict == nullptr || Trim_Text(dict->master_Table_Info_Name()).empty()) return 0;
  const std::string a(alias);
  const std::string code = a + "." + dict->AFld_Name();
  // The code gets a fixed alias so that the loop can read it whatever the dictionary calls its
  // field. With alias A and code field AC_ID the statement starts "SELECT A.AC_ID As ROW_CODE_"
  // and ends "GROUP BY A.AC_ID", which leaves one record for each code.
  T_Strings sql = {"SELECT " + code + " As ROW_CODE_"};
  for (const std::string& line : lines) sql.push_back("," + line);
  sql.push_back("FROM &" + dict->master_Table_Info_Name() + " " + a);
  sql.push_back("GROUP BY " + code);
  O_Query query;
  query.Name = "Code_Fields";
  const T_Result result = Open_Sql(session_id, sql, nullptr, query);
  // An empty dictionary table is no failure; other non-zero results go back to the caller.
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  // The keys are trimmed, so Row_Code has to return its code trimmed as well or the lookup finds
  // nothing.
  for (query.First(); !query.Eof(); query.Next()) f_code_fields[query.AsText_trim("ROW_CODE_")] = query.Flds();
  return 0;
}

// The base makes the columns, then their value handlers are replaced with a lookup by the current
// row's code. The lookup happens when a cell is valued, so the columns may be made before or after
// Read_Code_Fields has filled the map.
void T_Fed_Table::Create_Columns_From_Dict_Fields() {
  o_rep_table::Create_Columns_From_Dict_Fields();
  for (int i = 0; i < Item_Count(); ++i) {
    auto* column = dynamic_cast<O_Rep_Column*>(Get_Item(i));
    // Show_Dict_Columns picks its columns by this same tag, so the number has to change in both
    // places together.
    if (column == nullptr || column->Tag != 12345) continue;
    // Builds one handler per language; the flag fixes whether the Arabic or the Latin field name
    // is looked up in the record.
    const auto value = [this](bool first_language) {
      return [this, first_language](O_Rep_Column& c, O_Value& v, int) {
        const auto it = Row_Code ? f_code_fields.find(Row_Code()) : f_code_fields.end();
        // A row without a code source or without a record leaves the value as it came in.
        if (it == f_code_fields.end() || it->second == nullptr) return;
        if (const O_Fld* f = it->second->Fld_Is_Exist(first_language ? c.Fld_Name_Arab : c.Fld_Name_Latin))
          v.Assign_Value(&f->Value());
      };
    };
    column->Col_Value_Arabic_Event = value(true);
    column->Col_Value_Latin_Event = value(false);
  }
  // Columns created just now have not seen the last apply setting, so it is put on them here.
  Show_Dict_Columns();
}

void T_Fed_Table::Show_Dict_Columns() {
  for (int i = 0; i < Item_Count(); ++i)
    if (auto* column = dynamic_cast<O_Rep_Column*>(Get_Item(i)); column != nullptr && column->Tag == 12345)
      f_apply ? column->Show_Item() : column->Hide_Item();
}

// Call this after columns have been shown or hidden, since the width depends on them. With widest
// 1400, a table of 700 gives 710, raised to 1000; one of 1200 gives 1210; one of 1500 is cut to
// 1400. The widest value must not be below 1000, because std::clamp needs its lower bound to be no
// greater than its upper.
void Fit_Report_Width(o_rep_table& table, int widest) {
  // The view spreads the columns over the report's width: as wide as the columns shown (the page
  // header's items need 1000), so a report of few columns is not stretched.
  if (O_CustomReport* report = table.Report()) report->ReportWidth = std::clamp(table.Table_Width() + 10, 1000, widest);
}

// A group with this id is tried first, and a column of the same id is then left alone. An unknown
// id changes nothing.
void Show_Rep_Item(o_rep_table& table, std::string_view id, bool on) {
  if (O_Rep_Group* g = table.Get_Group_By_Id(id)) on ? g->Show_Item() : g->Hide_Item();
  else if (O_Rep_Column* c = table.Column(id)) on ? c->Show_Item() : c->Hide_Item();
}

// ---------------------------------------------------------------------------------------------
// The drill-down road

void Fire_RQForm_With_Values(std::string_view session_id, std::string_view form_id, const O_Flds& record,
                             T_Language language, const T_Strings& extra_where) {
  auto* form = dynamic_cast<O_RQForm*>(Create_Form_By_Id(form_id));
  if (form == nullptr) return;
  // Silent mode covers only the set-up and filling of the form and ends before the report fires. A
  // return added in between would have to pop it too.
  Push_Silent_On();
  form->session_id(session_id);
  form->set_full_permission();
  form->Language(language);
  form->Open_Started_Form(LOGIC_FALSE);
  // The report is modal, and the form is deleted as soon as Fire_Report returns; a report still
  // open after that would be left without its criteria form.
  form->Report_is_Modal(LOGIC_TRUE);
  // Fields are applied in the record's order, and each is validated before the next. This matters
  // on a form with a report type: changing REP_TYPE clears FROM_ID and TO_ID, so the type has to
  // come before the codes in the record.
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    auto* control = dynamic_cast<O_Control*>(form->Get_Control(field->Name()));
    // The field name is tried as a control id first and then as a component name; a field that
    // matches neither is skipped.
    if (control == nullptr) control = dynamic_cast<O_Control*>(form->find_component(field->Name()));
    if (control == nullptr) continue;
    // A combo takes the item of that stored value as a user chooses it, so its change runs (the
    // activity's type switches its code edits to the type's dictionary).
    if (auto* combo = dynamic_cast<O_ComboBox*>(control)) {
      // Either stored text of an item may match, and the first match wins. Without a match the
      // combo keeps its present item.
      for (int k = 0; k < combo->Items_Count(); ++k)
        if (Trim_Text(combo->get_buffer_atext(k)) == Trim_Text(field->AsText()) ||
            Trim_Text(combo->get_buffer_ltext(k)) == Trim_Text(field->AsText())) {
          combo->Selected_Item(k);
          break;
        }
    } else {
      control->AsText(field->AsText());
    }
    form->Validate_Control(control->ID());
  }
  Pop_Silent_On();
  // An empty list leaves the conditions the form already holds.
  if (!extra_where.empty()) form->Extra_Where() = extra_where;
  form->Fire_Report();
  delete form;
}

// ---------------------------------------------------------------------------------------------
// TQ_Dimension_Form

TQ_Dimension_Form::TQ_Dimension_Form(platform::Component* owner) : O_RQForm(owner) {}

void TQ_Dimension_Form::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

// The distribution dictionaries are loaded before their ids are listed, and they follow the fixed
// ones. It takes any O_RQForm, so a form outside the TQ_Dimension_Form family can offer the same
// filters.
void Offer_Trans_Filter_Dicts(O_RQForm& form, std::initializer_list<std::string_view> dicts) {
  load_distr_dicts(form.session_id(), "GL");
  for (std::string_view id : dicts) form.Add_Filter_Dict_Id(id, "TRANS.", TRANSACTION_TBL);
  for (const std::string& id : get_distr_dict_ids("GL")) form.Add_Filter_Dict_Id(id, "TRANS.", TRANSACTION_TBL);
}

void TQ_Dimension_Form::Add_Filter_List() {
  Offer_Trans_Filter_Dicts(*this, {"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE"});
}

// Returns null for an unknown id or a component that is not a control. The helpers built on it
// test for that, so a derived form may leave controls out.
O_Control* TQ_Dimension_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_Dimension_Form*>(this)->Get_Control(id));
}

// A missing control and an empty one both give an empty string, so the caller cannot tell them
// apart.
std::string TQ_Dimension_Form::Text_Of(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

bool TQ_Dimension_Form::Flag_Of(std::string_view id) const { return Rep_Flag(Ctrl(id)); }

// Falls back to ACC when there is no combo, no selection or a blank item, so callers always get a
// dictionary id. The result is trimmed and in upper case, which the comparison with "ACC" in
// Bind_Dimension_Switch relies on.
std::string TQ_Dimension_Form::Rep_Type() const {
  auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
  if (types == nullptr || types->Selected_Item() < 0) return "ACC";
  const std::string id = Upper_Text(Trim_Text(types->get_buffer_atext(types->Selected_Item())));
  return id.empty() ? "ACC" : id;
}

// Replaces the combo's items, so a second call does not double them: an optional blank, the given
// ids, then the module's own dictionaries. The first item ends up selected; if that is the blank
// one in REP_TYPE, Rep_Type reads it as ACC.
void TQ_Dimension_Form::Fill_Dimensions(std::string_view combo_id, const T_Strings& ids, bool empty_first) {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl(combo_id));
  if (combo == nullptr) return;
  combo->Items_Count(0);
  if (empty_first) combo->Add_Item("", "", "", "");
  for (const std::string& id : ids) Add_Dict_To_Combo(id, *combo, 0);
  load_distr_dicts(session_id(), "GL");
  Fill_Combo_With_Module_Dicts(*combo);
  combo->Selected_Item(0);
}

// A dictionary that is found gives at least 1. The 0 for one that is not found makes
// Bind_Level_Check refuse every level.
int TQ_Dimension_Form::Format_Levels(std::string_view dict_id) const {
  O_Dict* dict = Report_Dict(session_id(), dict_id);
  return dict != nullptr ? std::max(1, dict->max_levels()) : 0;
}

// The results are ignored here, while the handlers set by Range_Checks turn the results of the
// same calls into errors.
void TQ_Dimension_Form::First_And_Last(std::string_view from_id, std::string_view to_id) {
  if (auto* from = Get_Control(from_id)) Valid_first_Id(*from, LOGIC_TRUE);
  if (auto* to = Get_Control(to_id)) Valid_last_Id(*to, LOGIC_TRUE);
}

// Setting OnValidate replaces the handler already there, including the one that shows a name
// beside its code. Call this before Name_Boxes, or bind the names again afterwards as the type
// switch does. Only the lower end can be relaxed; the upper end is always checked with LOGIC_TRUE.
void TQ_Dimension_Form::Range_Checks(std::string_view from_id, std::string_view to_id, bool from_must_exist) {
  // The form's own handlers: the controls' range kinds are not asked on a criteria form.
  if (auto* from = dynamic_cast<O_MedControl*>(Ctrl(from_id)))
    from->OnValidate = [this, from_must_exist](O_Control& c, T_Logic& ok) {
      ok = Execute_Error(Valid_first_Id(c, from_must_exist ? LOGIC_TRUE : LOGIC_FALSE));
    };
  if (auto* to = dynamic_cast<O_MedControl*>(Ctrl(to_id)))
    to->OnValidate = [this](O_Control& c, T_Logic& ok) { ok = Execute_Error(Valid_last_Id(c, LOGIC_TRUE)); };
}

// The texts are emptied because codes of the old dictionary mean nothing in the new one. An empty
// dictionary id detaches the controls without loading anything.
void TQ_Dimension_Form::Switch_Range(std::string_view from_id, std::string_view to_id, const std::string& dict_id) {
  for (std::string_view id : {from_id, to_id}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    c->Dict_ID(dict_id);
    if (!dict_id.empty()) c->force_Load_From_Dict();
    c->AsText("");
  }
  // Name boxes are found by their ids here: FROM_ID goes with FROM_ID_NAME.
  for (std::string_view id : {from_id, to_id})
    if (O_Control* name = Ctrl(std::string(id) + "_NAME")) name->AsText("");
}

void TQ_Dimension_Form::Bind_Dimension_Switch(std::string_view level_id, T_Title_Maker title) {
  auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"));
  if (types == nullptr) return;
  // The handler outlives this call, so the level id is copied into a string and the title maker is
  // moved in. The members f_codes and f_name_boxes are read when the type changes, so the code
  // list and name boxes may be added after this binding.
  types->OnChangeValue = [this, level = std::string(level_id), title = std::move(title)](O_Control&) {
    const std::string type = Rep_Type();
    // Codes of another dictionary would narrow the new one's column: the choice starts again.
    if (f_codes != nullptr) {
      f_codes->Clear_list();
      f_codes->Refresh_Lists();
    }
    // The order matters from here on: the dictionary first, then the checks against it, then the
    // first and last codes, and last the names, which are looked up from those codes.
    Switch_Range("FROM_ID", "TO_ID", type);
    // For accounts the lower end must exist whatever the form's own setting says.
    Range_Checks("FROM_ID", "TO_ID", f_from_exists_always || type == "ACC");
    // The new checks replaced the ones that named a typed code: the names come back on them.
    for (const auto& [code, name] : f_name_boxes)
      if (O_Control* c = Ctrl(code); c != nullptr && Ctrl(name) != nullptr) Show_Name_Beside_Code(session_id(), *c, *Ctrl(name));
    First_And_Last("FROM_ID", "TO_ID");
    Refresh_Name_Boxes();
    auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
    if (combo != nullptr && combo->Selected_Item() >= 0 && Ctrl("REPORTTITLE_EDIT") != nullptr)
      Propose_Title(title(T_Language::ARABIC, combo->atext_caption(), combo->ltext_caption()),
                    title(T_Language::LATIN, combo->atext_caption(), combo->ltext_caption()));
    // The level starts at the new dictionary's full depth, the highest that Bind_Level_Check
    // accepts: four levels put "4" here.
    if (O_Control* l = Ctrl(level)) l->AsText(std::to_string(Format_Levels(type)));
  };
}

// Overwrites whatever the title box holds. Both languages and the control's id are kept, so that
// Title_In and Language_Changed can later tell this proposal from a title the user typed.
void TQ_Dimension_Form::Propose_Title(const std::string& arabic, const std::string& latin, const char* title_id) {
  f_title.Assign(arabic, latin);
  f_title_id = title_id;
  if (O_Control* t = Ctrl(f_title_id)) t->AsText(f_title.Get(Language()));
}

// Pairs with a missing control are dropped. The others are remembered, so their names can be
// rewritten after a change of language or report type.
void TQ_Dimension_Form::Name_Boxes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  for (const auto& [code, name] : pairs) {
    O_Control* c = Ctrl(code);
    O_Control* n = Ctrl(name);
    if (c == nullptr || n == nullptr) continue;
    Show_Name_Beside_Code(session_id(), *c, *n);
    f_name_boxes.emplace_back(code, name);
  }
}

// A box that still shows the proposal, in either language, gives the proposal in the language
// asked for. Typed text comes back unchanged for both: if "Balances" was proposed and the user
// made it "Balances 2", the Arabic report is titled "Balances 2" too.
std::string TQ_Dimension_Form::Title_In(T_Language language) const {
  O_Control* t = Ctrl(f_title_id);
  if (t == nullptr) return {};
  const std::string shown = Trim_Text(t->AsText());
  // Without the test for empty text, a cleared title would match a proposal that is blank in one
  // language and come back in the other.
  if (!shown.empty() && (shown == Trim_Text(f_title.Get(T_Language::ARABIC)) || shown == Trim_Text(f_title.Get(T_Language::LATIN))))
    return f_title.Get(language);
  return t->AsText();
}

// For a TQ_Dimension_Form the title control is the one given to Propose_Title, and title_id is not
// used. For other criteria forms the text of title_id is taken as it stands, whatever the
// language.
std::string Criteria_Title(O_ROForm& report_form, T_Language language, const char* title_id) {
  if (const auto* q = dynamic_cast<const TQ_Dimension_Form*>(report_form.RQForm())) return q->Title_In(language);
  return report_form.Get_Control_astext(title_id);
}

void TQ_Dimension_Form::Language_Changed(T_Language language) {
  O_RQForm::Language_Changed(language);
  // The title the form proposed follows the language; one the user typed stays as typed.
  if (O_Control* t = Ctrl(f_title_id)) {
    const std::string shown = Trim_Text(t->AsText());
    if (shown == Trim_Text(f_title.Get(Other_Lang(language))) || shown == Trim_Text(f_title.Get(language)))
      t->AsText(f_title.Get(language));
  }
  Refresh_Name_Boxes();
}

void TQ_Dimension_Form::Refresh_Name_Boxes() {
  const bool arabic = Language() == T_Language::ARABIC;
  for (const auto& [code, name] : f_name_boxes) {
    O_Control* c = Ctrl(code);
    O_Control* n = Ctrl(name);
    if (c == nullptr || n == nullptr) continue;
    std::string aname, lname;
    const std::string text = Trim_Text(c->AsText());
    // Without a code or a dictionary both names stay empty, which clears the name box below.
    if (!text.empty() && !c->Dict_ID().empty()) Code_Names(session_id(), c->Dict_ID(), text, aname, lname);
    aname = Trim_Text(aname);
    lname = Trim_Text(lname);
    // The form's language is preferred and the other one fills in: on an Arabic form, a code with
    // only the Latin name "Cash" shows "Cash".
    n->AsText(arabic ? (aname.empty() ? lname : aname) : (lname.empty() ? aname : lname));
  }
}

void TQ_Dimension_Form::Bind_Level_Check(std::string_view level_id) {
  auto* level = dynamic_cast<O_MedControl*>(Ctrl(level_id));
  if (level == nullptr) return;
  // The limit is worked out at each check, so it follows the report type chosen at that moment.
  // With four levels, 0 gives -1215, 5 gives -1230, and 4 passes with ok left as it was.
  level->OnValidate = [this](O_Control& c, T_Logic& ok) {
    const long double n = Str2Num(c.AsText());
    if (n <= 0) ok = Execute_Error(-1215);
    else if (n > Format_Levels(Rep_Type())) ok = Execute_Error(-1230);
  };
}

// The button is looked up once, here, so it has to exist before this call; without it the list is
// still added.
void TQ_Dimension_Form::Add_Where_List(int top) {
  f_where_list = New_Where_List("WHERE_LIST", kDecl_Margin, top, kForm_Width - 2 * kDecl_Margin, 70);
  if (auto* adv = dynamic_cast<o_button*>(find_component("Adv_Selection")))
    adv->on_click = [this](platform::Component&) { Adv_SelectionClick(); };
}

void TQ_Dimension_Form::Add_Selected_Codes(int left, int top, int width, int height) {
  f_codes = new O_ListBox(this);
  f_codes->set_name("SELECTED_CODES_LIST");
  f_codes->ID("SELECTED_CODES_LIST");
  f_codes->set_parent(this);
  f_codes->Caption().Assign("صندوق الترتيب", "Order Box");
  f_codes->caption_align(t_caption_align::caTop);
  f_codes->Edit_Width(width);
  f_codes->set_bounds(left, top, width, height);
  // The codes the report keeps to, chosen in the code-list dialog of the report type's dictionary.
  if (auto* codes = dynamic_cast<o_button*>(find_component("Select_codes_btn")))
    codes->on_click = [this](platform::Component&) {
      // The dictionary is taken from FROM_ID at the click, and Switch_Range keeps that control on
      // the current report type. The list is redrawn only when the dialog returns 0.
      O_Control* from = Ctrl("FROM_ID");
      if (from != nullptr && Choose_Codes_To_ListBox(session_id(), from->Dict_ID(), "", f_codes) == 0)
        f_codes->Refresh_Lists();
    };
}

// Blank entries are skipped and the list's order is kept. A form that never called
// Add_Selected_Codes gives an empty result, just like an empty list.
T_Strings TQ_Dimension_Form::Selected_Codes() const {
  T_Strings codes;
  if (f_codes != nullptr)
    for (int i = 0; i < f_codes->Items_Count(); ++i)
      if (const std::string code = Trim_Text(f_codes->Get_Buffer_Item(i)); !code.empty()) codes.push_back(code);
  return codes;
}

void TQ_Dimension_Form::Add_Date_Range(const T_Form_Decl& form_decl) { Place_Date_Range(*this, form_decl); }

void TQ_Dimension_Form::Adv_SelectionClick() {
  Set_Adv_Selection_Where(session_id(), f_selectable, f_where_list, Extra_Where(), Language());
}

// Ties class names to factories, so it has to run before these forms can be created by name. The
// component passed to a factory becomes the owner of the new form.
void Register_Balance_Report_Forms() {
  Register_Form_Class("Q_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TQ_Balances(o); });
  Register_Form_Class("R_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TR_BALANCES(o); });
  Register_Form_Class("Q_MONTHLY", [](platform::Component* o) -> o_Abs_form* { return new TQ_Monthly(o); });
  Register_Form_Class("R_MONTHLY", [](platform::Component* o) -> o_Abs_form* { return new TR_Monthly(o); },
                      "ACC_BALANCE_SUMMARY");
  Register_Form_Class("Q_PERIODS", [](platform::Component* o) -> o_Abs_form* { return new TQ_Periods(o); });
  Register_Form_Class("R_PERIODS", [](platform::Component* o) -> o_Abs_form* { return new TR_Periods(o); },
                      "YEARLY_SUMMARY_AC_REPORT");
}

}  // namespace zyl
