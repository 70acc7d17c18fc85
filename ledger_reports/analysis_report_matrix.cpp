// The matrix reports (code analysis and analysis): their criteria form TQ_Matrix_Form and report form
// TR_Matrix_Report.

#include "ledger_reports/analysis_report_forms.h"
#include "ledger_reports/analysis_report_parts.h"

#include <algorithm>
#include <utility>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "dictionary/dict_entry.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/report_form_parts.h"
#include "foundation/dates.h"
#include "ledger/balances.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_Matrix_Form

namespace {

// Returned by value because the two matrix forms pass different ids, while the controls are the
// same for both. The control ids are looked up again by string in the constructor and in Criteria,
// so renaming one here means renaming it there. Rows 3 and 4 stay empty, and the dates that
// Criteria reads come from Add_Date_Range.
T_Form_Decl Matrix_Decl(std::string_view form_id) {
  return T_Form_Decl{
      .Id = form_id,
      .ACaption = "قائمــة الـدخـل للشـــركة",
      .LCaption = "Income Statement  Company Wise",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "GROUP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 1, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "OBJ_TYPE", .Kind = dkCombo, .ACaption = "العناصر", .LCaption = "For", .Row = 5},
          {.Id = "OBJ_LEVEL", .Kind = dkNum, .ACaption = "حتى مستوى", .LCaption = "Up To Level", .Row = 5, .Col = 1},
          {.Id = "BALANCE_OR_TRANS", .Kind = dkCombo, .ACaption = "التقرير يشمل", .LCaption = "Report Of", .Row = 6},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_ZERO_DATA", .Kind = dkCheck, .ACaption = "يشمل البيانات الصفرية",
           .LCaption = "Include Zero Data", .Row = 7},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 7, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 8, .Span = 2},
          {.Id = "LoadBtn", .Kind = dkButton, .ACaption = "&تحميل", .LCaption = "L&oad", .Row = 9, .Caption_Width = 0},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 9, .Col = 1},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 10, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 10, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 11, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 11, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 12, .Caption_Width = 0},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 12, .Col = 1,
           .Caption_Width = 0},
      }};
}


}  // namespace

// Builds the form in two stages. The controls, lists and handlers are made here, while the
// starting values wait in OnStartForm until the form is started. The lists are placed from the
// height that Build_Form_Decl returns, so that call has to come before them.
TQ_Matrix_Form::TQ_Matrix_Form(platform::Component* owner, std::string_view form_id, std::string_view report_id,
                               const T_Strings& row_dicts, const T_Strings& obj_dicts, int max_objects)
    : TQ_Dimension_Form(owner), f_max_objects(max_objects) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id(form_id);
  prop->ROForm_Id(report_id);
  f_selectable = Selectable_Lines(false);
  // The dictionary lists are captured by value: the derived constructors pass temporaries, which
  // are gone by the time this callback runs.
  prop->OnStartForm = [this, row_dicts, obj_dicts](platform::Component*) {
    // The two combos are filled first because Rep_Type, Obj_Type and the titles below read them.
    Fill_Dimensions("REP_TYPE", row_dicts, false);
    Fill_Dimensions("OBJ_TYPE", obj_dicts, false);
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS"))) {
      // The list is emptied before it is filled, so starting the form again does not double the
      // items. The order of the two items matters: Criteria takes index 1 to mean balances.
      mode->Items_Count(0);
      mode->Add_Item("0", "0", "الحـركـة", "   Transaction ");
      mode->Add_Item("1", "1", "الأرصــدة", "    Balances");
      mode->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    // The level starts at the depth of the chosen dimension's codes, so the report opens at full
    // detail.
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels(Rep_Type())));
    // Group level 1 gives a group per top code as long as the report level is deeper; with a level
    // of 1, Init_Report hides the group.
    if (O_Control* c = Ctrl("GROUP_LEVEL_NO")) c->AsText("1");
    if (O_Control* c = Ctrl("OBJ_LEVEL")) c->AsText(std::to_string(Format_Levels(Obj_Type())));
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_DATA"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    Open_Period_Dates(*this);
    // Same wording as the title made on a change of dimension further down; change both together.
    Propose_Title("كشف تحليل أرصدة " + Combo_Caption(Ctrl("REP_TYPE"), T_Language::ARABIC),
                  Combo_Caption(Ctrl("REP_TYPE"), T_Language::LATIN) + " Balances Analysis Report");
    // Loading comes last since it reads OBJ_TYPE and OBJ_LEVEL, which were set above.
    LoadBtnClick();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Matrix_Decl(form_id), O_Custom_Bar::kHeight);
  Add_Date_Range(Date_Range_Decl());
  // Makes one of the two lists that stand side by side under the declared controls. It captures
  // the layout by reference, which holds because it is called only inside this constructor.
  const auto list = [this, &layout](const char* id, const char* ac, const char* lc, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign(ac, lc);
    l->caption_align(t_caption_align::caTop);
    l->Edit_Width(kForm_Width / 2 - 2 * kDecl_Margin);
    l->set_bounds(left, layout.Client_Height, kForm_Width / 2 - 2 * kDecl_Margin, 140);
    return l;
  };
  f_obj_list = list("OBJ_LIST", "العناصر", "Objects", kDecl_Margin);
  f_selected = list("SELECTED_LIST", "العناصر المختارة", "Selected Objects", kForm_Width / 2 + kDecl_Margin);
  // The lists are 140 high and start at Client_Height, so an offset of 150 leaves a gap of 10
  // below them. The form's 230 then leaves 80 for the where list.
  Add_Where_List(layout.Client_Height + 150);
  set_client_size(kForm_Width, layout.Client_Height + 230);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  // Pairs button ids with handlers. A new button needs an entry both here and in Matrix_Decl; an
  // id that finds no o_button is passed over without a message.
  const std::pair<const char*, void (TQ_Matrix_Form::*)()> buttons[] = {
      {"LoadBtn", &TQ_Matrix_Form::LoadBtnClick},       {"Sel_Btn", &TQ_Matrix_Form::Sel_BtnClick},
      {"Sel_All_Btn", &TQ_Matrix_Form::Sel_All_BtnClick}, {"Un_Sel_Btn", &TQ_Matrix_Form::Un_Sel_BtnClick},
      {"Un_Sel_All_Btn", &TQ_Matrix_Form::Un_Sel_All_BtnClick}, {"Up_Btn", &TQ_Matrix_Form::Up_BtnClick},
      {"Down_Btn", &TQ_Matrix_Form::Down_BtnClick}};
  // The handler pointer is copied into the closure because the table is a local that ends with the
  // constructor.
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف تحليل أرصدة " + a : l + " Balances Analysis Report";
  });
  Bind_Level_Check("LEVEL_NO");
  // The listed codes belong to the old object dictionary, so both lists are emptied when it
  // changes. They stay empty until LoadBtnClick runs, and the level goes back to the full depth of
  // the new dictionary.
  if (auto* obj = dynamic_cast<O_MedControl*>(Ctrl("OBJ_TYPE")))
    obj->OnChangeValue = [this](O_Control&) {
      f_obj_list->Clear_list();
      f_selected->Clear_list();
      if (O_Control* c = Ctrl("OBJ_LEVEL")) c->AsText(std::to_string(Format_Levels(Obj_Type())));
    };
}

// Falls back to "CC" while the combo gives no id, so callers get a dictionary id even before the
// combo is filled.
std::string TQ_Matrix_Form::Obj_Type() const {
  const std::string id = Combo_Dict(Ctrl("OBJ_TYPE"));
  return id.empty() ? "CC" : id;
}

// Starts the choice over: the chosen objects are dropped too, not just the list to choose from. If
// Listed_Codes returns nonzero, both lists stay empty.
void TQ_Matrix_Form::LoadBtnClick() {
  f_obj_list->Clear_list();
  f_selected->Clear_list();
  std::vector<T_Listed_Code> codes;
  if (Listed_Codes(session_id(), Obj_Type(), static_cast<int>(Str2Num(Text_Of("OBJ_LEVEL"))), codes) != 0) return;
  // The code goes in beside both names because Criteria takes the codes, not the names, back out
  // of the chosen list.
  for (const T_Listed_Code& c : codes) f_obj_list->Add_Item(c.AName, c.LName, c.Code, c.Code);
  f_obj_list->Refresh_Lists();
}

// An object is in one list or the other: chosen, it leaves the objects' list, and taken back it
// returns there, so what is left to choose is what the left list shows.
void TQ_Matrix_Form::Sel_BtnClick() {
  // The limit stops single picks: with a maximum of 10 and ten objects chosen, a further click
  // does nothing. Sel_All_BtnClick does not apply it.
  if (f_selected->Items_Count() >= f_max_objects) return;
  if (f_obj_list->Selected_Item() >= 0) Move_List_Item(*f_obj_list, *f_selected);
}

// Empties the left list from the front, so the chosen list receives the objects in the order they
// were shown. That order becomes the order of the report's columns.
void TQ_Matrix_Form::Sel_All_BtnClick() {
  // Every object, in the list's order: each counts in the report's totals, also where the report has
  // no column left for it (the page then says so).
  while (f_obj_list->Items_Count() > 0) {
    // The count tells whether the move took the item away. If 5 items are still 5 afterwards, the
    // front one is deleted, so the loop gets shorter at every pass and ends.
    const int before = f_obj_list->Items_Count();
    // Move_List_Item takes no index, so the front item has to be selected before the call.
    f_obj_list->Selected_Item(0);
    Move_List_Item(*f_obj_list, *f_selected);
    if (f_obj_list->Items_Count() == before) f_obj_list->Delete_Item(0);  // already chosen: not twice
  }
}

// Takes the selected object back to the left list; with nothing selected the index is negative and
// the click does nothing.
void TQ_Matrix_Form::Un_Sel_BtnClick() {
  if (f_selected->Selected_Item() >= 0) Move_List_Item(*f_selected, *f_obj_list);
}

// The reverse of Sel_All_BtnClick, with the same guard on the count: an item that does not move is
// deleted, since otherwise the loop would not end.
void TQ_Matrix_Form::Un_Sel_All_BtnClick() {
  while (f_selected->Items_Count() > 0) {
    const int before = f_selected->Items_Count();
    f_selected->Selected_Item(0);
    Move_List_Item(*f_selected, *f_obj_list);
    if (f_selected->Items_Count() == before) f_selected->Delete_Item(0);
  }
}

// Moves the chosen object one place up, and with it its column in the report, since Criteria reads
// the list from top to bottom.
void TQ_Matrix_Form::Up_BtnClick() {
  const int i = f_selected->Selected_Item();
  // Covers both cases with nothing to do: no selection (negative) and the first item (0).
  if (i <= 0) return;
  Shift_List_Item(*f_selected, LOGIC_TRUE);
  // The selection follows the moved item, so repeated clicks carry the same object on: from index
  // 3 to 2, then to 1.
  f_selected->Selected_Item(i - 1);
}

void TQ_Matrix_Form::Down_BtnClick() {
  const int i = f_selected->Selected_Item();
  // The last item cannot go further down: with 4 items and index 3, 3 + 1 >= 4 returns.
  if (i < 0 || i + 1 >= f_selected->Items_Count()) return;
  Shift_List_Item(*f_selected, LOGIC_FALSE);
  f_selected->Selected_Item(i + 1);
}

// Takes a snapshot of the controls, which Init_Report copies into the report form at each start.
// Later changes on the form do not reach the report until it is started again.
T_Matrix_Criteria TQ_Matrix_Form::Criteria() const {
  T_Matrix_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  // The levels are taken as typed; Init_Report brings an out-of-range level back into bounds
  // before it decides on the group.
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.Group_Level_No = static_cast<int>(Str2Num(Text_Of("GROUP_LEVEL_NO")));
  c.Obj_Type = Obj_Type();
  // Position i here is column i of the report. Init_Report relies on this when it takes the
  // heading of column i from item i of the same list.
  for (int i = 0; i < f_selected->Items_Count(); ++i) c.Objects.push_back(Trim_Text(f_selected->Get_Buffer_Item(i)));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  // With nothing selected in the combo, the default of T_Matrix_Criteria stays in force.
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS")); mode && mode->Selected_Item() >= 0)
    c.Balances = mode->Selected_Item() == 1;
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Zero_Data = Flag_Of("INCLUDE_ZERO_DATA");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  // Criteria is const, but the three Extra calls are made on a non-const form, hence the cast.
  auto* self = const_cast<TQ_Matrix_Form*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// The two forms differ in their ids, the dictionaries offered for rows and objects, and the number
// of objects that can be picked singly: 30 here, 10 in the code analysis.
TQ_GL_Analysis::TQ_GL_Analysis(platform::Component* owner)
    : TQ_Matrix_Form(owner, "Q_GL_ANALYSIS", "R_GL_ANALYSIS", {"ACC", "ID", "CC", "PRJ", "CURR", "DOC", "JVR_TYPE"},
                     {"CC", "PRJ", "ID", "DOC", "JVR_TYPE", "ACC", "CURR"}, 30) {}

TQ_GL_Code_Analysis::TQ_GL_Code_Analysis(platform::Component* owner)
    : TQ_Matrix_Form(owner, "Q_GL_CODE_ANALYSIS", "R_GL_CODE_ANALYSIS", {"ACC", "CC", "PRJ", "ID", "JVR_TYPE"},
                     {"CC", "PRJ", "ID", "JVR_TYPE", "ACC"}, 10) {}

// ---------------------------------------------------------------------------------------------
// TR_Matrix_Report

TR_Matrix_Report::TR_Matrix_Report(platform::Component* owner, std::string_view report_id, bool made_columns)
    : O_ROForm(owner), f_made_columns(made_columns) {
  Form_Prop()->Id(report_id);
  Form_Prop()->Caption().Assign("قائمة الدخـل للشــركة", "Company Income Statement");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1152, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  // A reference to the member, not to a copy. Init_Report assigns into the same object, so the
  // header functions that captured it see the new criteria.
  const T_Matrix_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_DATE", 20, 45, 300, "فى الفتـرة مـن ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 45, 300, "وحتــــى", "To Date", [&c](T_Language) { return c.To_Date; });
  // The answer alone: it says what the question asks ("Include Non Posted trans. : Include Non
  // Posted Transaction" read twice over).
  Header_Item(header, "INCLUDE_OPTION", 20, 65, 500, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    return std::string(c.Posted_Only ? (arabic ? "لايشمـل الحـركة غير المرحــلة" : "Not Include Non Posted Transaction")
                                     : (arabic ? "يشمــل الحـركة غيـر المــرحلــة" : "Include Non Posted Transaction"));
  });
  Header_Item(header, "FLAG", 20, 85, 300, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    if (c.Balances) return std::string(arabic ? "التقرير يشمل الأرصدة " : "Print Balances");
    return std::string(arabic ? "التقرير يشمل الحركة " : "Print Transaction");
  });
  // More objects chosen than the layout has columns: the columns show the first ones, the period
  // balance and the totals count them all, and the page says so.
  Header_Item(header, "COLUMNS_NOTE", 340, 85, 700, "", "", [this, &c](T_Language l) {
    // With made columns both numbers are equal and the note stays empty. With the layout's ten
    // columns and 12 objects it reads "Columns of objects 1 - 10 of 12".
    const std::size_t n = c.Objects.size(), shown = static_cast<std::size_t>(Object_Columns());
    if (n <= shown) return std::string();
    const std::string first = std::to_string(shown), all = std::to_string(n);
    if (l == T_Language::ARABIC)
      return "الأعمدة للعناصر 1 - " + first + " من " + all + " ، ورصيد الفترة يشمل العناصر كلها";
    return "Columns of objects 1 - " + first + " of " + all + "; the Period Balance counts them all";
  });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_ID_Column>(t, "CODE_ID", "الرقم", "Id Code", 1, 110, [this](T_Language) {
    // Current is null while the feed stands on no row, so the column functions below test it and
    // give an empty text or zero.
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  // Hidden from the start; Init_Report shows it when the reference number is asked for and the
  // rows are accounts.
  Rep_Text<O_Rep_ID_Column>(t, "GL_AC_REF_NO", "رقم الحساب المرجعي", "Account Ref. No.", 2, 80, [this](T_Language) {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Ref_No : std::string();
  })->Hide_Item();
  auto* name = Rep_Text<O_Rep_Text_Column>(t, "CODE_NAME", "الإسم", "Name", 3, 170, [this](T_Language l) {
    const T_Matrix_Row* r = Current();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  name->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText("الأجمـــالــى"); };
  name->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText("Total "); };
  // Reads the row's own Total rather than adding up the columns, so it stays right when fewer
  // columns are shown than objects chosen.
  Rep_Amount(t, "TRANS_BALANCE", "رصيد الفترة", "Period Balance", 4, true, [this]() -> long double {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Total : 0;
  })->Negative_Format = T_Negative_Num_Format::nfSigned;
  // The fixed columns are made once here. Made columns depend on how many objects are chosen, so
  // they have to wait for Init_Report.
  if (!f_made_columns)
    for (int i = 0; i < kLayout_Object_Columns; ++i)
      Rep_Amount(t, Object_Column_Id(i).c_str(), "", "", 10 + i, true, [this, i]() -> long double {
        const T_Matrix_Row* r = Current();
        // A row can hold fewer values than there are columns; the missing ones read as 0 instead
        // of going past the end of the vector.
        return r != nullptr && i < static_cast<int>(r->Values.size()) ? r->Values[static_cast<std::size_t>(i)] : 0;
      })->Negative_Format = T_Negative_Num_Format::nfSigned;
  // The group is added hidden; Init_Report shows it when the group level is above the level of the
  // rows.
  O_Rep_Group* group = t.Add_Group("GROUP_LEVEL_1");
  group->Group_Level = 0;
  group->Footer_Draw = LOGIC_TRUE;
  group->Hide_Item();
  // The key is asked for by row number, not for the current row, so any row may be queried; a
  // number out of range gives an empty key.
  f_feed.Key(*group, [this](int row) -> std::string {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].Group_Id : std::string();
  });
  group->Get_Data_Arab_Event = [this](O_Value& v) {
    const T_Matrix_Row* r = Current();
    v.AsText(r != nullptr ? "الحســـاب رقـــم " + r->Group_Id + "  " + r->Group_AName : std::string());
  };
  group->Get_Data_Latin_Event = [this](O_Value& v) {
    const T_Matrix_Row* r = Current();
    v.AsText(r != nullptr ? "Account Id. " + r->Group_Id + "  " + r->Group_LName : std::string());
  };
  // Gives the feed the number of rows and a test for each. The count includes rows whose Printed
  // is false; the test answers false for them.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  t.Row_Code = [this] {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Matrix_Report::~TR_Matrix_Report() = default;

// Made columns are as many as the chosen objects; otherwise the count is fixed by the layout,
// however many are chosen.
int TR_Matrix_Report::Object_Columns() const {
  return f_made_columns ? static_cast<int>(f_criteria.Objects.size()) : kLayout_Object_Columns;
}

// The id by which Init_Report finds a column again. Layout columns are plain, "OBJ_1" to "OBJ_10";
// made ones are padded to three digits, so i = 11 gives "OBJ_012".
std::string TR_Matrix_Report::Object_Column_Id(int i) const {
  if (!f_made_columns) return "OBJ_" + std::to_string(i + 1);
  std::string n = std::to_string(i + 1);
  // The size is tested before the subtraction because it is unsigned: four digits would wrap round
  // to a huge count of zeros.
  return "OBJ_" + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
}

// The pointer goes into f_rows and is good until Init_Report clears or refills that vector, so it
// must not be kept between runs.
const T_Matrix_Row* TR_Matrix_Report::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Runs at each start of the report: takes the criteria, reads the rows, then fits columns, group
// and width to them. A criteria form of another type leaves the previous criteria in place.
void TR_Matrix_Report::Init_Report(T_Logic& go_on) {
  auto* q = dynamic_cast<TQ_Matrix_Form*>(RQForm());
  if (q != nullptr) f_criteria = q->Criteria();
  f_rows.clear();
  f_error = Matrix_Rows(session_id(), f_criteria, f_rows);
  // The feed is restarted after the rows have been replaced, also on an error, so it does not keep
  // its place in the old rows.
  f_feed.Restart();
  if (f_error != 0) {
    // Rows read before the error are dropped, and go_on tells the report not to run.
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Matrix_Criteria& c = f_criteria;
  const int n = static_cast<int>(c.Objects.size());
  // The chosen objects' columns headed by their names: made as many as chosen, or the layout's ten.
  if (f_made_columns)
    for (int i = 0; i < n; ++i)
      if (f_table->Column(Object_Column_Id(i)) == nullptr)
        Rep_Amount(*f_table, Object_Column_Id(i).c_str(), "", "", 20 + i, true, [this, i]() -> long double {
          const T_Matrix_Row* r = Current();
          return r != nullptr && i < static_cast<int>(r->Values.size()) ? r->Values[static_cast<std::size_t>(i)] : 0;
        })->Negative_Format = T_Negative_Num_Format::nfSigned;
  for (int i = 0; i < f_table->Column_Count(); ++i) {
    O_Rep_Column* col = f_table->Get_Column(i);
    const std::string id = Upper_Text(col->Id());
    if (id.rfind("OBJ_", 0) != 0) continue;
    int k = -1;
    // Finds the object number behind a column id. After a run with 15 objects, a run with 3
    // searches up to 10: OBJ_012 is not found and k stays -1, while OBJ_005 gives 4, which is not
    // below 3. Both are hidden.
    for (int j = 0; j < std::max(n, kLayout_Object_Columns); ++j)
      if (Upper_Text(Object_Column_Id(j)) == id) k = j;
    const bool shown = k >= 0 && k < n;
    shown ? col->Show_Item() : col->Hide_Item();
    // The heading comes from the form's list, whose item k is object k. The count is checked since
    // the criteria and the list are read separately.
    if (shown && q != nullptr && k < q->Selected_List()->Items_Count())
      col->Caption.Assign(q->Selected_List()->Get_AItem(k), q->Selected_List()->Get_LItem(k));
  }
  // At least 1, also when the dictionary is not found, so the level below has a valid range.
  const int levels = [&] {
    O_Dict* dict = Report_Dict(session_id(), c.Rep_Type);
    return dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  }();
  // A level outside the range counts as the deepest: with 5 levels, both 0 and 7 become 5.
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  // Grouping makes sense only above the rows' own level. At level 3, group level 1 is shown; group
  // level 3 is not, as each code would be a group by itself.
  Show_Rep_Item(*f_table, "GROUP_LEVEL_1", c.Group_Level_No > 0 && c.Group_Level_No < level);
  Show_Rep_Item(*f_table, "GL_AC_REF_NO", c.Show_Ref_No && c.Rep_Type == "ACC");
  // Sorted after the loop above, which may have added columns at the end of the table.
  f_table->Sort_Columns();
  // Up to 5 objects fit the base width: 350 + 90 * 8 = 1070, so 1152 holds. With 6 it is 350 + 90
  // * 9 = 1160, and the page grows by 90 for each further object.
  Fit_Report_Width(*f_table, std::max(1152, 350 + 90 * (n + 3)));
}

}  // namespace zyl
