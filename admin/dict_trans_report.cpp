/*
 * Prints the logged uses of one dictionary's codes, grouped by code, from criteria the user enters
 * on a launcher form. The launcher keeps the chosen dictionary and two lists of document kinds,
 * those on offer and those chosen, and gathers them with the ranges into one criteria value. When
 * the report starts it asks the launcher for that value, reads the matching rows into memory and
 * restarts its row feed. The columns and group headings then look up the feed's current row while
 * printing, so the rows must stay unchanged until the next start.
 */
#include "admin/dict_trans_report.h"

#include <utility>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Client width shared by the declared controls and the two lists placed under them.
constexpr int kWidth = 700;

// Falls back twice: to Caption when Obj_Name has neither text, then to the other language within
// the text so picked. An Obj_Name holding only a Latin "Item" therefore gives "Item" in Arabic
// too, and Caption is not consulted. A null dictionary gives an empty name, which the report
// relies on for ids it cannot find.
std::string Dict_Object_Name(const O_Dict* dict, T_Language language) {
  if (dict == nullptr) return {};
  const O_Text& t = dict->Obj_Name.AText().empty() && dict->Obj_Name.LText().empty() ? dict->Caption : dict->Obj_Name;
  const bool arabic = language == T_Language::ARABIC;
  const std::string& first = arabic ? t.AText() : t.LText();
  return first.empty() ? (arabic ? t.LText() : t.AText()) : first;
}

// The ids here are the strings by which the launcher finds its controls. Renaming one without
// changing the lookups makes Ctrl return null, and the handler or value for that control is then
// skipped without an error.
const T_Form_Decl& Dict_Trans_Decl() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const T_Form_Decl decl{
      .Id = "O_Q_DICT_TRANS",
      .ACaption = "طباعة حركة العناصر",
      .LCaption = "Obj. Transaction Report",
      .Width = kWidth,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "Dict_Name", .Kind = dkCombo, .ACaption = "الإسم", .LCaption = "Name"},
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 1, .Col = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من وصف", .LCaption = "From Name", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "إلى وصف", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 3, .Col = 1},
          {.Id = "SELECTED_DICTS", .Kind = dkCheck, .ACaption = "إختيار حركات", .LCaption = "Select Trans.", .Row = 4},
          {.Id = "Load_Dict_Btn", .Kind = dkButton, .ACaption = "&تحميل ", .LCaption = "L&oad", .Row = 4, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Move_One", .Kind = dkButton, .ACaption = "<", .LCaption = ">", .Row = 5, .Caption_Width = 0},
          {.Id = "Move_All", .Kind = dkButton, .ACaption = "<<", .LCaption = ">>", .Row = 5, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Return_One", .Kind = dkButton, .ACaption = ">", .LCaption = "<", .Row = 6, .Caption_Width = 0},
          {.Id = "Return_all", .Kind = dkButton, .ACaption = ">>", .LCaption = "<<", .Row = 6, .Col = 1,
           .Caption_Width = 0},
          {.Id = "CURRENT_DICT_ID", .Row = 7},
      }};
  return decl;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

T_Result Read_Dict_Trans_Rows(std::string_view session_id, const T_Dict_Trans_Criteria& c,
                              std::vector<T_Dict_Trans_Row>& rows) {
  // Cleared before anything can return, so that a failed or empty read leaves no rows from an
  // earlier run.
  rows.clear();
  // No dictionary chosen (the company has none that records its use): nothing to list.
  if (Trim_Text(c.Dict_Id).empty()) return 0;
  O_Query q;
  q.Name = "Trans_Log_Query";
  // Stores the trimmed value with the query and returns the text that stands for it in the SQL, so
  // user input is not spliced into the statement. Calls must follow the order of the conditions:
  // the braced list below evaluates left to right, so the company is bound before the dictionary,
  // and the optional conditions come after both.
  const auto bind = [&q](const std::string& v) { return Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(v))); };
  q.SQL = {"Select A.DICT_VAL, A.TRANS_DICT_ID, A.TRANS_DICT_VAL, A.TRANS_DICT_DATE, A.TRANS_DICT_ANAME,",
           "A.TRANS_DICT_LNAME, A.TRANS_ANAME, A.TRANS_LNAME", "From &S_DICT_TRANS_TBL A",
           "Where A.COMP_ID = " + bind(get_session_comp_id(session_id)), "And A.DICT_ID = " + bind(c.Dict_Id)};
  // Both ends of each range are inclusive, and a blank end adds no condition. From "100" with an
  // empty To gives only the >= test, so the range is open upwards.
  if (!Trim_Text(c.From_Id).empty()) q.SQL.push_back("And A.DICT_VAL >= " + bind(c.From_Id));
  if (!Trim_Text(c.To_Id).empty()) q.SQL.push_back("And A.DICT_VAL <= " + bind(c.To_Id));
  if (!Trim_Text(c.From_Date).empty()) q.SQL.push_back("And A.TRANS_DICT_DATE >= " + bind(c.From_Date));
  if (!Trim_Text(c.To_Date).empty()) q.SQL.push_back("And A.TRANS_DICT_DATE <= " + bind(c.To_Date));
  // An empty list of kinds means no restriction, so documents of every kind are read.
  if (!c.Trans_Dict_Ids.empty()) {
    std::string kinds;
    // Two ids give "A.TRANS_DICT_ID = x Or A.TRANS_DICT_ID = y", x and y being their bound slots;
    // the first id gets no leading Or.
    for (const std::string& id : c.Trans_Dict_Ids) kinds += (kinds.empty() ? "" : " Or ") + ("A.TRANS_DICT_ID = " + bind(id));
    // The parentheses are needed because And binds tighter than Or. Without them the second and
    // later kinds would match rows of other companies and dictionaries, whatever the ranges say.
    q.SQL.push_back("And (" + kinds + ")");
  }
  // DICT_VAL must come first: the report groups on it, so the rows of one code have to be
  // adjacent. Within a code the rows run by date, then by kind and number of document.
  q.SQL.push_back("Order By A.DICT_VAL, A.TRANS_DICT_DATE, A.TRANS_DICT_ID, A.TRANS_DICT_VAL");
  const T_Result r = q.Open_Query(session_id);
  // Finding no data is a normal outcome, returned as success with the rows left empty. Other codes
  // go back to the caller to be shown.
  if (r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  // The values are given by position, so their order must match the members of T_Dict_Trans_Row.
  for (q.First(); q.Active() && !q.Eof(); q.Next())
    rows.push_back({q.AsText_trim("DICT_VAL"), q.AsText_trim("TRANS_DICT_ID"), q.AsText_trim("TRANS_DICT_VAL"),
                    q.AsText_trim("TRANS_DICT_DATE"), q.AsText_trim("TRANS_DICT_ANAME"),
                    q.AsText_trim("TRANS_DICT_LNAME"), q.AsText_trim("TRANS_ANAME"), q.AsText_trim("TRANS_LNAME")});
  return 0;
}

// Lists the kinds of document logged for the dictionary in the session's company, whatever codes
// or dates the user has entered. The Group By returns each kind once, and without an Order By
// their sequence is up to the database. The id is bound as passed, so the caller trims it, as
// Set_Current_Dict does.
T_Result Read_Dict_Trans_Kinds(std::string_view session_id, std::string_view dict_id, T_Strings& kinds) {
  kinds.clear();
  O_Query q;
  q.Name = "Dict_Trans_Kinds";
  q.SQL = {"Select A.TRANS_DICT_ID From &S_DICT_TRANS_TBL A",
           "Where A.COMP_ID = " + Bind_Slot(q.Bound_Values, platform::Value(get_session_comp_id(session_id))),
           "And A.DICT_ID = " + Bind_Slot(q.Bound_Values, platform::Value(std::string(dict_id))),
           "Group By A.TRANS_DICT_ID"};
  // As in Read_Dict_Trans_Rows, no data counts as success with an empty list.
  const T_Result r = q.Open_Query(session_id);
  if (r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  for (q.First(); q.Active() && !q.Eof(); q.Next()) kinds.push_back(q.AsText_trim("TRANS_DICT_ID"));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// TO_Q_DICT_TRANS

TO_Q_DICT_TRANS::TO_Q_DICT_TRANS(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("O_Q_DICT_TRANS");
  // Must equal the id under which the report form is registered at the end of the file.
  prop->ROForm_Id("O_R_DICT_TRANS");
  prop->Caption().Assign("طباعة حركة العناصر", "Obj. Transaction Report");
  Title().Assign("طباعة حركة العناصر", "Obj. Transaction Report");
  // Only stored here and run when the form starts. It uses f_from_list and f_to_list without a
  // null test, so the constructor must have created both by then. The box is set to "0" before
  // Set_Trans_Type_Mode, which reads it to enable or disable the lists.
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Trans_Dicts();
    if (O_Control* c = Ctrl("SELECTED_DICTS")) c->AsText("0");
    Set_Trans_Type_Mode();
  };
  // Copies the chosen id into the hidden control just before the report is fired. Criteria does
  // not read that control; it takes F_Current_Dict_Id directly.
  prop->Before_Fire = [this](platform::Component*) {
    if (O_Control* c = Ctrl("CURRENT_DICT_ID")) c->AsText(F_Current_Dict_Id);
  };
  // The declared controls start below the toolbar's height, and the layout's resulting client
  // height is where the lists begin.
  const T_Form_Layout layout = Build_Form_Decl(*this, Dict_Trans_Decl(), O_Custom_Bar::kHeight);
  const int list_top = layout.Client_Height;
  // The margin m is taken three times: left, between the lists and right. Each list is (700 - 3m)
  // / 2 wide and the second starts at 2m plus that width, so it ends at 700 - m, apart from
  // integer rounding.
  const int list_width = (kWidth - 3 * kDecl_Margin) / 2;
  const auto list = [this, list_top](const char* id, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign("", "");
    l->Edit_Width(list_width);
    l->set_bounds(left, list_top, list_width, 110);
    return l;
  };
  f_from_list = list("From_Trans_Type_List", kDecl_Margin);
  f_to_list = list("To_Trans_Type_List", 2 * kDecl_Margin + list_width);
  // The lists are 110 high, which leaves 10 free beneath them.
  set_client_size(kWidth, list_top + 120);
  Register_Controls();
  if (O_Control* c = Ctrl("CURRENT_DICT_ID")) c->set_visible(false);
  // The names are filled in by the validation of the codes, so the user cannot type in them.
  for (const char* id : {"FROM_ID_NAME", "TO_ID_NAME"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  if (auto* names = dynamic_cast<O_MedControl*>(Ctrl("Dict_Name")))
    names->OnChangeValue = [this](O_Control&) { Dict_Name_Change_Value(); };
  if (auto* selected = dynamic_cast<O_MedControl*>(Ctrl("SELECTED_DICTS")))
    selected->OnChangeValue = [this](O_Control&) {
      // The choice starts again when the box changes.
      f_from_list->Clear_list();
      f_to_list->Clear_list();
      Set_Trans_Type_Mode();
    };
  // An empty end of the range is the dictionary's first or last code; a typed one must exist.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id)))
      c->OnValidate = [this, first = std::string(id) == "FROM_ID"](O_Control& code, T_Logic& ok) {
        // Execute_Error turns the check's result into the flag that accepts or refuses the code.
        ok = Execute_Error(first ? Valid_first_Id(code, LOGIC_TRUE) : Valid_last_Id(code, LOGIC_TRUE));
        // Both names stay empty when the code is blank or the control has no dictionary, so the
        // assignment below then clears a name left from an earlier code.
        std::string aname, lname;
        if (!code.Dict_ID().empty() && !Trim_Text(code.AsText()).empty())
          get_code_names(session_id(), code.Dict_ID(), Trim_Text(code.AsText()), aname, lname);
        // Pairs the controls by id: "FROM_ID" fills "FROM_ID_NAME" and "TO_ID" fills "TO_ID_NAME".
        // The declared ids must keep this suffix.
        if (O_Control* name = Ctrl(std::string(code.ID()) + "_NAME"))
          name->AsText(Language() == T_Language::ARABIC ? aname : lname);
      };
  // Attaches an action to a button found by its component name; an id that matches no button is
  // ignored.
  const auto click = [this](const char* id, std::function<void()> run) {
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [run = std::move(run)](platform::Component&) { run(); };
  };
  click("Load_Dict_Btn", [this] { Load_Trans_Types(); });
  click("Move_One", [this] { Move(false, false); });
  click("Move_All", [this] { Move(true, false); });
  click("Return_One", [this] { Move(false, true); });
  click("Return_all", [this] { Move(true, true); });
}

void TO_Q_DICT_TRANS::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  // Set after the inherited defaults so that they cannot overwrite it.
  form_data().owner_module_id = "00";
}

// The const_cast is there because Get_Control is not callable on a const form, while Criteria is
// const. The result is null for an unknown id or another type of component, so callers test it.
O_Control* TO_Q_DICT_TRANS::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_Q_DICT_TRANS*>(this)->Get_Control(id));
}

// Offers the session's dictionaries whose Save_Dict_Trans is LOGIC_TRUE, and selects the first.
void TO_Q_DICT_TRANS::Fill_Trans_Dicts() {
  auto* names = dynamic_cast<O_ComboBox*>(Ctrl("Dict_Name"));
  if (names == nullptr) return;
  names->Items_Count(0);
  if (const std::unique_ptr<O_comp_Dict_List> dicts = get_session_dict_list(session_id()))
    for (int i = 0; i < dicts->count(); ++i)
      if (const O_Dict* d = dicts->Get_Item(i); d != nullptr && d->Save_Dict_Trans == LOGIC_TRUE)
        names->Add_Item(d->Id(), d->Id(), Dict_Object_Name(d, T_Language::ARABIC), Dict_Object_Name(d, T_Language::LATIN));
  if (names->Items_Count() > 0) names->Selected_Item(0);
  // Called even when nothing was added, so that the current id becomes empty, which
  // Read_Dict_Trans_Rows answers with no rows.
  Dict_Name_Change_Value();
}

void TO_Q_DICT_TRANS::Set_Current_Dict() {
  auto* names = dynamic_cast<O_ComboBox*>(Ctrl("Dict_Name"));
  const int i = names != nullptr ? names->Selected_Item() : -1;
  // The combo's buffer holds the id that Fill_Trans_Dicts passed to Add_Item, not the displayed
  // name. With no selection the index is negative and the id becomes empty.
  F_Current_Dict_Id = i >= 0 ? Trim_Text(names->get_buffer_atext(i)) : std::string();
  F_Current_Dict = F_Current_Dict_Id.empty() ? nullptr : get_session_dict(session_id(), F_Current_Dict_Id);
}

// Brings the rest of the form in line with the chosen dictionary. Codes, names and both lists of
// kinds belong to the previous dictionary, so they are emptied; the dates do not depend on it and
// are kept.
void TO_Q_DICT_TRANS::Dict_Name_Change_Value() {
  Set_Current_Dict();
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id)) {
      // The id has to be set before force_Load_From_Dict, which loads the control from that
      // dictionary, and the text is cleared last. Without a dictionary there is nothing to load.
      c->Dict_ID(F_Current_Dict_Id);
      if (!F_Current_Dict_Id.empty()) c->force_Load_From_Dict();
      c->AsText("");
    }
  for (const char* id : {"FROM_ID_NAME", "TO_ID_NAME"})
    if (O_Control* c = Ctrl(id)) c->AsText("");
  f_from_list->Clear_list();
  f_to_list->Clear_list();
}

// Enables the buttons and both lists only while the box reads "1". It leaves the lists' contents
// alone; the box's change handler clears them before calling this.
void TO_Q_DICT_TRANS::Set_Trans_Type_Mode() {
  O_Control* selected = Ctrl("SELECTED_DICTS");
  const bool on = selected != nullptr && Trim_Text(selected->AsText()) == "1";
  for (const char* id : {"Load_Dict_Btn", "Move_One", "Move_All", "Return_One", "Return_all"})
    if (auto* b = dynamic_cast<platform::Control*>(find_component(id))) b->set_enabled(on);
  f_from_list->set_enabled(on);
  f_to_list->set_enabled(on);
}

void TO_Q_DICT_TRANS::Load_Trans_Types() {
  // Both lists are emptied before the read, so loading again also drops the kinds already chosen,
  // and a failed read leaves nothing on offer.
  f_from_list->Clear_list();
  f_to_list->Clear_list();
  T_Strings kinds;
  if (const T_Result r = Read_Dict_Trans_Kinds(session_id(), F_Current_Dict_Id, kinds); r != 0) {
    Execute_Error(r);
    return;
  }
  // Only the kinds of document the program knows as dictionaries.
  for (const std::string& id : kinds)
    if (const O_Dict* d = get_session_dict(session_id(), id))
      f_from_list->Add_Item(Dict_Object_Name(d, T_Language::ARABIC), Dict_Object_Name(d, T_Language::LATIN), id, id);
  f_from_list->Refresh_Lists();
}

// Moves kinds between the two lists. With `back` the chosen list becomes the source; with `all`
// the selection is ignored.
void TO_Q_DICT_TRANS::Move(bool all, bool back) {
  O_ListBox* from = back ? f_to_list : f_from_list;
  O_ListBox* to = back ? f_from_list : f_to_list;
  // Goes from the last entry to the first, because deleting entry i shifts only the entries after
  // it, which have already been visited.
  for (int i = from->Items_Count() - 1; i >= 0; --i) {
    if (!all && i != from->Selected_Item()) continue;
    // The texts and ids are read by index from the source, so the copy must come before the
    // deletion.
    to->Add_Item(from->Get_AItem(i), from->Get_LItem(i), from->Get_Buffer_Item(i), from->Get_Buffer_Latin_Item(i));
    from->Delete_Item(i);
  }
  from->Refresh_Lists();
  to->Refresh_Lists();
}

// Collects what the user entered at the moment of the call. A missing control, or one that reports
// itself empty, gives an empty string, which the reading takes as no limit.
T_Dict_Trans_Criteria TO_Q_DICT_TRANS::Criteria() const {
  const auto text = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
  };
  T_Dict_Trans_Criteria c;
  c.Dict_Id = F_Current_Dict_Id;
  c.From_Id = text("FROM_ID");
  c.To_Id = text("TO_ID");
  c.From_Date = text("FROM_DATE");
  c.To_Date = text("TO_DATE");
  O_Control* selected = Ctrl("SELECTED_DICTS");
  // The chosen list counts only while the box is ticked. Ticked with nothing chosen leaves the
  // list of ids empty, and the report then covers every kind.
  if (selected != nullptr && Trim_Text(selected->AsText()) == "1")
    for (int i = 0; i < f_to_list->Items_Count(); ++i)
      if (const std::string id = Trim_Text(f_to_list->Get_Buffer_Item(i)); !id.empty()) c.Trans_Dict_Ids.push_back(id);
  return c;
}

// ---------------------------------------------------------------------------------------------
// TO_R_DICT_TRANS

TO_R_DICT_TRANS::TO_R_DICT_TRANS(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("O_R_DICT_TRANS");
  Form_Prop()->Caption().Assign("طباعة حركة العناصر", "Obj. Transaction Report");
  O_CustomReport& report = Get_Report();
  // The report and its table have no query of their own; the rows come from f_rows through f_feed.
  report.Query = nullptr;
  report.ReportWidth = 1000;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;
  // Start_Report fills f_criteria and f_rows, which the handlers set up below read only when they
  // are called during printing.
  report.Before_Event = [this](T_Logic& go_on) { Start_Report(go_on); };
  auto* header = report.Add_Band<O_PageHeader>("HEADER");
  header->F_ATop = 0;
  // The ranges go under the company's line the report prints at the top, as the other reports'.
  header->Height = 110;
  // Each handler keeps its own copy of `value`, since the parameter is gone once this helper
  // returns.
  const auto item = [header](const char* id, int left, int top, const char* a, const char* l,
                             std::function<std::string(T_Language)> value) {
    auto* i = header->Add_Item<O_Text_Item>(id);
    i->Caption.Assign(a, l);
    // Items without an Arabic caption, the dictionary name and the title, reserve no caption
    // width; the others give 80 of their 320 to it.
    i->Cap_Width = *a == 0 ? 0 : 80;
    i->Left = left;
    i->Top = top;
    i->Width = 320;
    i->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value(T_Language::ARABIC)); };
    i->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value(T_Language::LATIN)); };
  };
  item("DICT_NAME", 300, 5, "", "", [this](T_Language l) {
    return Dict_Object_Name(get_session_dict(session_id(), f_criteria.Dict_Id), l);
  });
  // The code comes from the criteria, but its name is read from the control, since Criteria does
  // not carry names.
  item("FROM_ID", 20, 45, "من رقم", "From ID", [this](T_Language) {
    return f_criteria.From_Id + "  " + Get_Control_astext("FROM_ID_NAME");
  });
  item("TO_ID", 360, 45, "إلى رقم", "To ID", [this](T_Language) {
    return f_criteria.To_Id + "  " + Get_Control_astext("TO_ID_NAME");
  });
  item("FROM_DATE", 20, 65, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  item("TO_DATE", 360, 65, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  item("REP_TITLE", 300, 85, "", "", [](T_Language l) {
    return std::string(l == T_Language::ARABIC ? "طباعة حركة العناصر" : "Obj. Transaction Report");
  });
  auto* t = report.Add_Band<o_rep_table>("REP_TABLE");
  f_table = t;
  t->Query = nullptr;
  // The header takes 0 to 110, so the table starts 5 below it.
  t->F_ATop = 115;
  t->Height = 900;
  t->Ver_Lines = LOGIC_FALSE;
  t->F_Hor_Lines = LOGIC_FALSE;
  t->Group_Footer_Draw = LOGIC_TRUE;
  t->Rep_Footer_Draw = LOGIC_FALSE;
  t->Row_Height_Value = 20;
  // Both language handlers ask Current for the row at print time, so a column holds no row data
  // itself. Without a current row the cell prints blank.
  const auto column = [this, t](const char* id, int order, int width, const char* a, const char* l,
                                std::function<std::string(const T_Dict_Trans_Row&, T_Language)> value) {
    auto* c = t->Add_Column<O_Rep_Text_Column>(id);
    c->Caption.Assign(a, l);
    c->order = order;
    c->Width = width;
    c->Col_Value_Arabic_Event = [this, value](O_Rep_Column&, O_Value& v, int) {
      const T_Dict_Trans_Row* r = Current();
      v.AsText(r != nullptr ? value(*r, T_Language::ARABIC) : std::string());
    };
    c->Col_Value_Latin_Event = [this, value](O_Rep_Column&, O_Value& v, int) {
      const T_Dict_Trans_Row* r = Current();
      v.AsText(r != nullptr ? value(*r, T_Language::LATIN) : std::string());
    };
    return c;
  };
  // Prefers the requested language and falls back to the other when it is empty: with only a Latin
  // "Invoice", the Arabic report prints "Invoice" too.
  const auto pick = [](const std::string& a, const std::string& l, T_Language lang) {
    return lang == T_Language::ARABIC ? (a.empty() ? l : a) : (l.empty() ? a : l);
  };
  // The five column widths add up to 90 + 160 + 110 + 250 + 300 = 910, within the report's width
  // of 1000.
  column("TRANS_DICT_DATE", 1, 90, "التاريخ", "Date", [](const T_Dict_Trans_Row& r, T_Language) { return r.Trans_Date; });
  column("DICT_NAME", 4, 160, "نوع الحركة", "Trans Type",
         [this](const T_Dict_Trans_Row& r, T_Language l) { return Kind_Name(r.Trans_Dict_Id, l); });
  column("TRANS_DICT_VAL", 5, 110, "رقم الحركة", "Trans ID",
         [](const T_Dict_Trans_Row& r, T_Language) { return r.Trans_Dict_Val; });
  column("TRANS_DICT_NAME", 6, 250, "الوصف", "Descr",
         [pick](const T_Dict_Trans_Row& r, T_Language l) { return pick(r.Trans_AName, r.Trans_LName, l); });
  column("TRANS_DICT_DATA", 7, 300, "بيان الحركة", "Trans. Data",
         [pick](const T_Dict_Trans_Row& r, T_Language l) { return pick(r.Data_AName, r.Data_LName, l); });
  t->Sort_Columns();
  // One group per code: the dictionary's object name, the code and its name.
  O_Rep_Group* group = t->Add_Group("DICT_GRP");
  group->Group_Level = 1;
  group->Footer_Draw = LOGIC_TRUE;
  group->Left_Margin = 2;
  // The group's key is the code of the given row. The index is checked because it may lie outside
  // the rows: with three rows, -1 and 3 both give an empty key.
  f_feed.Key(*group, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].Dict_Val
                                                              : std::string();
  });
  // Builds the heading from the current row, for example an object name "Item", code "100" and
  // name "Chair" give "Item 100 Chair". The code's name is looked up in the dictionary at print
  // time, not taken from the logged row.
  const auto heading = [this](T_Language l) {
    const T_Dict_Trans_Row* r = Current();
    if (r == nullptr) return std::string();
    std::string aname, lname;
    get_code_names(session_id(), f_criteria.Dict_Id, r->Dict_Val, aname, lname);
    return Dict_Object_Name(get_session_dict(session_id(), f_criteria.Dict_Id), l) + " " + r->Dict_Val + " " +
           (l == T_Language::ARABIC ? aname : lname);
  };
  group->Get_Data_Arab_Event = [heading](O_Value& v) { v.AsText(heading(T_Language::ARABIC)); };
  group->Get_Data_Latin_Event = [heading](O_Value& v) { v.AsText(heading(T_Language::LATIN)); };
  // The count is passed as a function because f_rows is still empty here and is filled by each
  // Start_Report.
  f_feed.Attach(*t, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
}

// The pointer leads into f_rows and is valid only until Start_Report refills it. It is null before
// the first row, past the last one or when nothing was read.
const T_Dict_Trans_Row* TO_R_DICT_TRANS::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

std::string TO_R_DICT_TRANS::Kind_Name(const std::string& dict_id, T_Language language) const {
  // A kind of document the program does not know prints no name.
  return Dict_Object_Name(dict_id.empty() ? nullptr : get_session_dict(session_id(), dict_id), language);
}

void TO_R_DICT_TRANS::Start_Report(T_Logic& go_on) {
  auto* q = dynamic_cast<TO_Q_DICT_TRANS*>(RQForm());
  // Started without its launcher, the report gets empty criteria. Read_Dict_Trans_Rows then
  // succeeds with no rows, so no error is shown.
  f_criteria = q != nullptr ? q->Criteria() : T_Dict_Trans_Criteria{};
  const T_Result r = Read_Dict_Trans_Rows(session_id(), f_criteria, f_rows);
  // The feed goes back to its beginning after each read; otherwise a second run would go on from
  // the position the last one reached.
  f_feed.Restart();
  if (r != 0) {
    f_rows.clear();
    Show_Error(Language(), r);
    // Stops the report after the error is shown. An empty result does not come here, as the
    // reading returns 0 for it.
    go_on = LOGIC_FALSE;
  }
}

// Makes both forms available by id. The ids must equal those the constructors set, and the second
// is also the one the launcher names as its report.
void Register_Dict_Trans_Report_Forms() {
  Register_Form_Class("O_Q_DICT_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TO_Q_DICT_TRANS(o); });
  Register_Form_Class("O_R_DICT_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TO_R_DICT_TRANS(o); });
}

}  // namespace zyl
