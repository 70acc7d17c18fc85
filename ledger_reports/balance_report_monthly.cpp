// The monthly balances report: its criteria form TQ_Monthly and its report form TR_Monthly.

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

// ---------------------------------------------------------------------------------------------
// TQ_Monthly

namespace {

// The declaration is built on the first call and shared by reference from then on. Row 3 has an
// entry for its right column alone: the left cell is kept free for FROM_MONTH, which the
// constructor creates by hand along with the lists below the grid. The ids here are the strings
// that Ctrl, Text_Of and Flag_Of look up, so renaming one means changing those calls too.
const T_Form_Decl& Monthly_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_MONTHLY",
      .ACaption = "الأرصــدة مقارن بالفترات",
      .LCaption = "Balances Monthly Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المسـتوى المطــلوب", .LCaption = "Printed  Level ", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من اسم", .LCaption = "From Description", .Row = 1, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "الى اسم", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "NO_OF_PERIODS", .Kind = dkNum, .ACaption = "عدد الفترات", .LCaption = "No. Of Periods", .Row = 3,
           .Col = 1},
          {.Id = "PERIOD_LEN", .Kind = dkNum, .ACaption = "مدة الفترة بالشهور", .LCaption = "Period Len. in Months",
           .Row = 4},
          {.Id = "TO_MONTH", .ACaption = "إلى شهر", .LCaption = "To Month", .Row = 4, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ ", .LCaption = "From Date", .Row = 5},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ ", .LCaption = "To Date", .Row = 5, .Col = 1},
          {.Id = "BALANCE_OR_TRANS", .Kind = dkCombo, .ACaption = "التقرير يشمل", .LCaption = "Report Of", .Row = 6},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الإفتتاحي",
           .LCaption = "Include Open Balance", .Row = 7},
          {.Id = "INCLUDE_ZERO_BALANCE", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر ولها حركة",
           .LCaption = "Include Zero Balance && has Trans.", .Row = 7, .Col = 1},
          {.Id = "COMPARED_WITH_PREV_YEAR", .Kind = dkCheck, .ACaption = "مقارن مع العام الماضي",
           .LCaption = "Compared with Prev Year", .Row = 8},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 8, .Col = 1},
          {.Id = "GROUPED_BY_AC_GRP", .Kind = dkCheck, .ACaption = "مجمع على مجموعة الحسابات",
           .LCaption = "grouped by A/c Groups", .Row = 9},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 9, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 10, .Span = 2},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 11, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 11, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 12, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 12, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 13},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 13, .Col = 1},
      }};
  return decl;
}

}  // namespace

// Builds the form in two parts: the start handler is stored first, then the declared controls, the
// month edit and the lists are created, and the checks are bound to them last. The bindings find
// their controls by id or use the member pointers, so they have to follow the creation.
TQ_Monthly::TQ_Monthly(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_MONTHLY");
  prop->ROForm_Id("R_MONTHLY");
  f_selectable = Selectable_Lines(true);
  // This handler uses f_obj_list, f_order_list and f_from_month without a null check. It is
  // assigned before they exist, so it must not run until the constructor has finished.
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    // Both lists are emptied before filling, so starting the form again neither doubles the
    // objects offered nor keeps an earlier ordering.
    f_obj_list->Clear_list();
    f_order_list->Clear_list();
    for (const std::string& id : kDimensions) Add_Dict_To_List(id, *f_obj_list, 0);
    Fill_List_With_Module_Dicts(*f_obj_list);
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS"))) {
      // The order of the two items is part of the contract with Criteria, which reads the index
      // and not the code: index 0 is transactions, and any other index is balances. The form
      // starts on index 1, balances.
      mode->Items_Count(0);
      mode->Add_Item("0", "0", "الحـركـة", "   Transaction ");
      mode->Add_Item("1", "1", "الأرصــدة", "    Balances");
      mode->Selected_Item(1);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    // Twelve slots of one month make a full year. The slot count, the slot length and the month
    // set below are the inputs of Compute_Dates, so all three defaults must be in place before it
    // is called.
    if (O_Control* c = Ctrl("NO_OF_PERIODS")) c->AsText("12");
    if (O_Control* c = Ctrl("PERIOD_LEN")) c->AsText("1");
    if (O_Control* c = Ctrl("POSTED_ONLY")) c->AsText("0");
    if (O_Control* c = Ctrl("NO_UPPER_LEVEL")) c->AsText("1");
    // The month edit takes its default through the same published handler that serves a
    // from-period control. If no calendar is found the month stays as it was, and Compute_Dates
    // then leaves the dates alone when that month is blank.
    FROM_PERIOD_OLDInitData(*f_from_month);
    Compute_Dates();
    Propose_Title("الأرصدة / الحركة الشهرية للحسابات (مقارنة)", "Monthly Balance / Transaction (Comparison) ");
    Refresh_Name_Boxes();
    // The account's fields as extra columns, read per listed code (alias TBL_74 of the listing).
    Clear_Dict_Fields_List();
    // The alias must be the one TR_Monthly::Init_Report passes to Read_Code_Fields; with a
    // different one the chosen fields would not be found under the names they carry.
    Add_Dict_Fields("ACC", "", "TBL_74", LOGIC_TRUE);
    Load_Dict_Fields();
  };
  // The layout's Client_Height is the bottom of the declared grid, and the controls made by hand
  // below are placed relative to it.
  const T_Form_Layout layout = Build_Form_Decl(*this, Monthly_Decl(), O_Custom_Bar::kHeight);
  // The month the slots start from, in the free cell of the slots' row.
  f_from_month = new O_Month_EDIT(this);
  f_from_month->set_name("FROM_MONTH");
  f_from_month->ID("FROM_MONTH");
  f_from_month->set_parent(this);
  f_from_month->Caption().Assign("من شهر", "From Month");
  f_from_month->Caption_Width(150);
  // The offset of 3 * 28 steps down to Row 3 of the declaration, beside NO_OF_PERIODS. These
  // bounds are computed here and not by the declaration, so moving that row means changing the 3
  // as well.
  f_from_month->set_bounds(kDecl_Margin, O_Custom_Bar::kHeight + kDecl_Margin + 3 * 28, kForm_Width / 2 - 2 * kDecl_Margin, 24);
  // Makes one of the two half-width lists that stand side by side. The form is both owner and
  // parent, so the raw pointers kept in the members are not deleted by this class.
  const auto list = [this](const char* id, const char* ac, const char* lc, int left, int top) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign(ac, lc);
    l->caption_align(t_caption_align::caTop);
    l->Edit_Width(kForm_Width / 2 - 2 * kDecl_Margin);
    l->set_bounds(left, top, kForm_Width / 2 - 2 * kDecl_Margin, 110);
    return l;
  };
  f_obj_list = list("OBJ_LIST", "Object Box", "Object Box", kDecl_Margin, layout.Client_Height);
  f_order_list = list("ORDER_LIST", "صندوق الترتيب", "Order Box", kForm_Width / 2 + kDecl_Margin, layout.Client_Height);
  Add_Where_List(layout.Client_Height + 120);
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height + 200, kForm_Width - 2 * kDecl_Margin, 60);
  // Measured from the grid's bottom, the two lists take 0 to 110, the condition list starts at 120
  // and the selected codes take 200 to 260, so 270 leaves a margin of 10. A taller list has to
  // push the later offsets and this height along.
  set_client_size(kForm_Width, layout.Client_Height + 270);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Name_Boxes({{"FROM_ID", "FROM_ID_NAME"}, {"TO_ID", "TO_ID_NAME"}});
  const std::pair<const char*, void (TQ_Monthly::*)()> buttons[] = {{"Sel_Btn", &TQ_Monthly::Sel_BtnClick},
                                                                     {"Sel_All_Btn", &TQ_Monthly::Sel_All_BtnClick},
                                                                     {"Un_Sel_Btn", &TQ_Monthly::Un_Sel_BtnClick},
                                                                     {"Un_Sel_All_Btn", &TQ_Monthly::Un_Sel_All_BtnClick}};
  // The init-capture copies the member pointer into the stored lambda, so a click does not depend
  // on the local table, which is gone once the constructor returns.
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  // The Arabic title puts its wording before the dimension's text and the Latin one after it: a
  // Latin text of "Accounts" gives "Accounts Balances Report".
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a : l + " Balances Report";
  });
  Bind_Level_Check("LEVEL_NO");
  // Twelve is the limit because the report has twelve slot columns per line and reads Slots by
  // those positions. For 13 the error call decides ok and the handler returns before
  // Compute_Dates, so the dates still show the last accepted choice; 12 passes.
  if (auto* n = dynamic_cast<O_MedControl*>(Ctrl("NO_OF_PERIODS")))
    n->OnValidate = [this](O_Control& c, T_Logic& ok) {
      if (Str2Num(c.AsText()) > 12) {
        ok = Execute_Error(-1108);
        return;
      }
      Compute_Dates();
    };
  if (auto* len = dynamic_cast<O_MedControl*>(Ctrl("PERIOD_LEN")))
    len->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnChangeValue = [this](O_Control&) { Compute_Dates(); };
  // Grouping by account group needs the accounts dimension and an empty order list. This check
  // runs when the box is changed, and the user may pick another dimension or add an ordering
  // afterwards, so Init_Report tests the same conditions again before showing the group.
  if (auto* grouped = dynamic_cast<O_MedControl*>(Ctrl("GROUPED_BY_AC_GRP")))
    grouped->OnPreValidate = [this](O_Control&, T_Logic& ok) {
      ok = Rep_Type() == "ACC" && f_order_list->Items_Count() == 0 ? LOGIC_TRUE : LOGIC_FALSE;
    };
  // These three are results of the month and the slots. They are disabled so that a typed value
  // cannot disagree with the inputs it is derived from.
  for (const char* id : {"FROM_DATE", "TO_DATE", "TO_MONTH"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
}

// Reads the month, the number of slots and their length from the controls, lets Monthly_Dates work
// out the range and writes it back to the three disabled fields. It is called at start and from
// the handlers of each input, and it keeps no state of its own.
void TQ_Monthly::Compute_Dates() {
  if (f_from_month == nullptr) return;
  const std::string month = f_from_month->AsMonth();
  // A month without a nonzero digit counts as not filled in. The previous dates then stay in the
  // fields and are not cleared.
  if (!Has_Nonzero_Digit(month)) return;
  std::string from, to_month, to;
  Monthly_Dates(month, static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS"))), static_cast<int>(Str2Num(Text_Of("PERIOD_LEN"))),
                from, to_month, to);
  if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(from);
  if (O_Control* c = Ctrl("TO_DATE")) c->AsText(to);
  // The year-first month is turned round for display: "2024-03" has seven characters and becomes
  // "03-2024". A result of another length blanks the field.
  if (O_Control* c = Ctrl("TO_MONTH")) c->AsText(to_month.size() == 7 ? to_month.substr(5, 2) + "-" + to_month.substr(0, 4) : "");
}

void TQ_Monthly::FROM_PERIOD_OLDInitData(O_Control& sender) {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
  std::string start;
  // A first open period of zero or less is raised to 1, so the default falls on the first period
  // when none is reported open.
  periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), start);
  // A month edit takes the whole start date. Another kind of control gets its first seven
  // characters, so a start of "2024-03-01" gives "2024-03"; an empty start gives an empty text.
  if (auto* month = dynamic_cast<O_Month_EDIT*>(&sender)) month->AsDate(start);
  else sender.AsText(start.substr(0, 7));
}

void TQ_Monthly::FROM_PERIOD_OLDValidate(O_Control&, T_Logic&) { Compute_Dates(); }

// Appends the selected object to the ordering. Its dictionary id travels in the item's buffer,
// which is what Criteria later reads, and the sequence of the list becomes the sequence of the
// report's group levels. With nothing selected, or with an id already in the list, nothing
// changes, so one dictionary cannot take two levels through this button.
void TQ_Monthly::Sel_BtnClick() {
  const int i = f_obj_list->Selected_Item();
  if (i < 0) return;
  const std::string id = f_obj_list->Get_Buffer_Item(i);
  for (int k = 0; k < f_order_list->Items_Count(); ++k)
    if (f_order_list->Get_Buffer_Item(k) == id) return;
  f_order_list->Add_Item(f_obj_list->Get_AItem(i), f_obj_list->Get_LItem(i), id, f_obj_list->Get_Buffer_Latin_Item(i));
}

// Replaces the ordering with all offered objects in their offered sequence; an ordering the user
// had arranged is lost. The list may grow past six entries here, of which Criteria takes the first
// six.
void TQ_Monthly::Sel_All_BtnClick() {
  f_order_list->Clear_list();
  for (int i = 0; i < f_obj_list->Items_Count(); ++i)
    f_order_list->Add_Item(f_obj_list->Get_AItem(i), f_obj_list->Get_LItem(i), f_obj_list->Get_Buffer_Item(i),
                           f_obj_list->Get_Buffer_Latin_Item(i));
}

void TQ_Monthly::Un_Sel_BtnClick() {
  // With nothing selected the index is negative and the list stays as it is.
  if (const int i = f_order_list->Selected_Item(); i >= 0) f_order_list->Delete_Item(i);
}

void TQ_Monthly::Un_Sel_All_BtnClick() { f_order_list->Clear_list(); }

// Takes a snapshot of the controls into a plain record. The report form calls it at the start of
// each generation and works from its copy, so later changes on this form do not reach a report
// already being printed.
T_Monthly_Criteria TQ_Monthly::Criteria() const {
  T_Monthly_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.No_Of_Periods = static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS")));
  // A length of zero or less is raised to 1, so a slot spans at least one period for the row
  // computation and the slot headers.
  c.Period_Len = std::max(1, static_cast<int>(Str2Num(Text_Of("PERIOD_LEN"))));
  // With no item selected the record keeps its own default for Balances; otherwise index 0 means
  // transactions.
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS")); mode && mode->Selected_Item() >= 0)
    c.Balances = mode->Selected_Item() != 0;
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  c.Include_Zero_Balance = Flag_Of("INCLUDE_ZERO_BALANCE");
  c.Compared_With_Prev_Year = Flag_Of("COMPARED_WITH_PREV_YEAR");
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  c.Grouped_By_Ac_Grp = Flag_Of("GROUPED_BY_AC_GRP");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  // Six is the number of GROUP_0x groups the report table has. If eight objects were chosen, the
  // first six in list order are used and the other two are left out.
  for (int i = 0; i < f_order_list->Items_Count() && i < 6; ++i) c.Order_List.push_back(f_order_list->Get_Buffer_Item(i));
  c.Selected_Codes = Selected_Codes();
  // The const_casts are needed because this method is const while the three inherited calls are
  // made on a non-const form.
  c.Extra_Where = const_cast<TQ_Monthly*>(this)->Extra_Where();
  c.Object_Lines = const_cast<TQ_Monthly*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_Monthly*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Monthly

TR_Monthly::TR_Monthly(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("ACC_BALANCE_SUMMARY");
  O_CustomReport& report = Get_Report();
  // No query stands behind this report: Init_Report computes the rows into f_rows, and f_feed
  // walks the table over them.
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  report.ReportWidth = 1900;
  // The extra conditions already reach Monthly_Rows inside the criteria record, and there is no
  // query here for the report to add them to.
  report.ignore_extra_where = LOGIC_TRUE;
  // This hook fills f_criteria, f_rows and f_order_ids before printing. The column and group
  // functions below therefore capture the form and read those members when called; values captured
  // here would be those of an empty form.
  report.Before_Event = [this](T_Logic&) { Init_Report(); };
  O_PageHeader& header = Report_Header(report, 120);
  Header_Item(header, "REP_TITLE", 150, 5, 400, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_ACC", 20, 45, 300, "من رقم", "From ID", [this](T_Language) { return f_criteria.From_Id; });
  Header_Item(header, "TO_ACC", 340, 45, 300, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.To_Id; });
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  Header_Item(header, "FLAG", 20, 85, 300, "", "", [this](T_Language language) {
    const bool arabic = language == T_Language::ARABIC;
    if (f_criteria.Balances) return std::string(arabic ? "التقرير يشمل الأرصدة " : "Print Balances");
    return std::string(arabic ? "التقرير يشمل الحركة " : "Print Transaction");
  });
  f_table = &Report_Table(report, 125);
  T_Fed_Table& t = *f_table;
  t.Header_Height_Value = 32;  // a slot of several months heads its column in two lines
  // Columns copy this small function to reach the row being printed. It can return null when the
  // feed is not on a row, so each user of it tests for that and falls back to an empty text or
  // zero.
  const auto row = [this]() { return Current(); };
  auto* acc = Rep_Text<O_Rep_ID_Column>(t, "ACC_ID", "الرقم", "Id Code", 1, 90, [row](T_Language) {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Id : std::string();
  });
  acc->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText(" الإجمالي "); };
  acc->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText(" Total "); };
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_NAME", "الأسم", " Name", 2, 150, [row](T_Language language) {
    const T_Monthly_Row* r = row();
    if (r == nullptr) return std::string();
    return language == T_Language::ARABIC ? r->AName : r->LName;
  });
  // Starts hidden; Init_Report decides for each generation whether it is shown.
  Rep_Text<O_Rep_ID_Column>(t, "GL_AC_REF_NO", "رقم الحساب المرجعي", "Account Ref. No.", 3, 80, [row](T_Language) {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Ref_No : std::string();
  })->Hide_Item();
  // Captures by reference because it is called within this constructor only. The inner function,
  // which the column keeps, copies row and pick instead, so it holds no reference to a local that
  // has ended.
  const auto amount = [&](const std::string& id, const char* ac, const char* lc, int order, int line,
                          std::function<long double(const T_Monthly_Row&)> pick) {
    auto* c = Rep_Amount(t, id.c_str(), ac, lc, order, true, [row, pick]() -> long double {
      const T_Monthly_Row* r = row();
      return r != nullptr ? pick(*r) : 0;
    });
    c->Line_No = line;
    c->Width = 100;
    return c;
  };
  amount("OPEN_BALANCE_COL", "الرصيد الإفتتاحي", "Open Balance", 4, 1, [](const T_Monthly_Row& r) { return r.Open_Balance; });
  // Slot i sits at index i - 1 and takes column order 4 + i, so PERIOD_1 is fifth and PERIOD_12
  // sixteenth, just before the total at 17. The captions stay blank here because they depend on
  // the criteria; Init_Report writes them.
  for (int i = 1; i <= 12; ++i)
    amount("PERIOD_" + std::to_string(i), "", "", 4 + i, 1,
           [i](const T_Monthly_Row& r) { return r.Slots[static_cast<std::size_t>(i - 1)]; });
  amount("TOTAL", "الإجمالي", "Total", 17, 1, [](const T_Monthly_Row& r) { return r.Total(); });
  // The second line: the same figures one year earlier.
  Rep_Text<O_Rep_ID_Column>(t, "LINE2_ACC_ID", "", "", 21, 90, [](T_Language) { return std::string(); })->Line_No = 2;
  Rep_Text<O_Rep_Text_Column>(t, "LINE2_ACCOUNT_NAME", "", "", 22, 150, [](T_Language language) {
    return std::string(language == T_Language::ARABIC ? "بيانات السنة الماضية" : "Prev Year Data");
  })->Line_No = 2;
  // The second line's orders are the first line's plus 20: the opening balance goes from 4 to 24,
  // the slots from 5..16 to 25..36 and the total from 17 to 37. Number 23 is left out because the
  // reference number has no counterpart on this line.
  amount("LINE2_OPEN_BALANCE_COL", "الإفتتاحي السابق", "Prev. Open", 24, 2,
         [](const T_Monthly_Row& r) { return r.Prev_Open_Balance; });
  for (int i = 1; i <= 12; ++i)
    amount("LINE2_PERIOD_" + std::to_string(i), "", "", 24 + i, 2,
           [i](const T_Monthly_Row& r) { return r.Prev_Slots[static_cast<std::size_t>(i - 1)]; });
  amount("LINE2_TOTAL", "الإجمالي السابق", "Prev. Total", 37, 2, [](const T_Monthly_Row& r) { return r.Prev_Total(); });

  // Groups: the account group, six ordering levels, the code's upper level.
  O_Rep_Group* ac_grp = t.Add_Group("ACC_GRP_GRP");
  // Levels run from 0 for the account group through 1 to 6 for the ordering to 7 for the upper
  // code. A further ordering level would need the later numbers moved and the limit in Criteria
  // raised.
  ac_grp->Group_Level = 0;
  ac_grp->Caption.Assign("مجموعة الحســاب", "Account Grp.");
  ac_grp->Footer_Draw = LOGIC_TRUE;
  // The key is asked for by row index, not through Current, and the index may lie outside the
  // rows; such an index gives an empty key.
  f_feed.Key(*ac_grp, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(r)].Ac_Grp : std::string();
  });
  const auto ac_grp_text = [this](T_Language language) {
    const T_Monthly_Row* r = Current();
    std::string name;
    if (r != nullptr) language == T_Language::ARABIC ? Get_Ac_Grp_AName(r->Ac_Grp, name) : Get_Ac_Grp_LName(r->Ac_Grp, name);
    return name;
  };
  ac_grp->Get_Data_Arab_Event = [ac_grp_text](O_Value& v) { v.AsText(ac_grp_text(T_Language::ARABIC)); };
  ac_grp->Get_Data_Latin_Event = [ac_grp_text](O_Value& v) { v.AsText(ac_grp_text(T_Language::LATIN)); };
  for (int k = 0; k < 6; ++k) {
    O_Rep_Group* g = t.Add_Group("GROUP_0" + std::to_string(k));
    g->Group_Level = k + 1;
    g->Footer_Draw = LOGIC_TRUE;
    // A row may carry fewer ordering values than there are groups. With two values, GROUP_00 and
    // GROUP_01 get them as keys and the other four get an empty key.
    f_feed.Key(*g, [this, k](int r) {
      if (r < 0 || r >= static_cast<int>(f_rows.size())) return std::string();
      const T_Strings& v = f_rows[static_cast<std::size_t>(r)].Order_Values;
      return k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : std::string();
    });
    // Builds the group's line from two parallel lists: f_order_ids names the dictionary of level k
    // and the row's Order_Values holds the code at that level. Both must reach k, otherwise the
    // text is empty.
    const auto text = [this, k](T_Language language) -> std::string {
      const T_Monthly_Row* r = Current();
      if (r == nullptr || k >= static_cast<int>(r->Order_Values.size()) || k >= static_cast<int>(f_order_ids.size()))
        return {};
      const std::string& id = f_order_ids[static_cast<std::size_t>(k)];
      const std::string& value = r->Order_Values[static_cast<std::size_t>(k)];
      O_Dict* dict = Report_Dict(session_id(), id);
      const bool arabic = language == T_Language::ARABIC;
      // Without a dictionary the bare id serves as caption, so the group is still labelled.
      const std::string caption = dict != nullptr ? (arabic ? dict->Caption.AText() : dict->Caption.LText()) : id;
      // An empty currency code stands for the main currency, so its name is printed from the main
      // data and no code lookup is made.
      if (id == "CURR" && value.empty())
        return caption + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
      std::string aname, lname;
      Code_Names(session_id(), id, value, aname, lname);
      const std::string& name = arabic ? aname : lname;
      // A caption "Currency" with code "USD" and name "US Dollar" prints "Currency : USD   US
      // Dollar"; without a name the line ends after the code.
      return caption + " : " + value + (name.empty() ? "" : "   " + name);
    };
    g->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    g->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  O_Rep_Group* father = t.Add_Group("ACC_GRP");
  father->Group_Level = 7;
  father->Caption.Assign("رقم الحســاب", "Account Id.");
  father->Footer_Draw = LOGIC_TRUE;
  f_feed.Key(*father, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(r)].Father_Id : std::string();
  });
  father->Get_Data_Arab_Event = [this](O_Value& v) {
    const T_Monthly_Row* r = Current();
    v.AsText(r != nullptr && !f_criteria.No_Upper_Level ? "رقـــم  : " + r->Father_Id + " " + r->Father_AName : "");
  };
  // An upper code "11" named "Assets" prints "Id :11 Assets". The text is empty when the user
  // asked for no upper level, the same choice by which Init_Report hides the group.
  father->Get_Data_Latin_Event = [this](O_Value& v) {
    const T_Monthly_Row* r = Current();
    v.AsText(r != nullptr && !f_criteria.No_Upper_Level ? "Id :" + r->Father_Id + " " + r->Father_LName : "");
  };
  // Rows not marked Printed stay in f_rows and are reported to the feed as not to be printed. They
  // are not removed, so a row index means the same place in the vector for the keys, the predicate
  // and Current.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int r) { return r >= 0 && r < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(r)].Printed; });
  // The table uses this code to pick the current row's record among the fields read by
  // Read_Code_Fields.
  t.Row_Code = [this] {
    const T_Monthly_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Monthly::~TR_Monthly() = default;

// Returns a pointer into f_rows, or null when the feed stands outside them. The pointer ends with
// the next Init_Report, which clears the vector, so it must not be kept between generations.
const T_Monthly_Row* TR_Monthly::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Prepares one generation: it takes the criteria, computes the rows, restarts the feed, reads the
// extra fields, then shows, captions and orders the columns to match. A failure in computing the
// rows or reading the fields is shown to the user and kept going past, so the layout is set up in
// either case.
void TR_Monthly::Init_Report() {
  // If the criteria form is not a TQ_Monthly, the criteria already held are used again; on a first
  // run these are the record's defaults.
  if (auto* q = dynamic_cast<TQ_Monthly*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  f_error = Monthly_Rows(session_id(), f_criteria, f_rows);
  // Said while the report form is still hidden: an empty report is never the answer to a failure.
  if (f_error != 0) Show_Error(Language(), f_error);
  // The feed may still stand where the last generation ended, so it is restarted once the new rows
  // are in place.
  f_feed.Restart();
  if (const T_Result r = f_table->Read_Code_Fields(session_id(), "ACC", "TBL_74", f_criteria.Rep_Type == "ACC"); r != 0)
    Show_Error(Language(), r);
  // The ids are trimmed and upper-cased so that the comparison with "CURR" in the group text
  // holds. They keep the order of Order_List, because position k must match the k-th ordering
  // value of a row.
  f_order_ids.clear();
  for (const std::string& id : f_criteria.Order_List) f_order_ids.push_back(Upper_Text(Trim_Text(id)));
  // Both states are set explicitly because the same table can be generated again with other
  // criteria; a column shown the last time has to be hidden again when it no longer applies.
  const auto show = [this](const std::string& id, bool on) { Show_Rep_Item(*f_table, id, on); };
  O_Dict* dict = Report_Dict(session_id(), f_criteria.Rep_Type);
  const int levels = dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  // A level outside the format means the deepest one. With four levels, 0 and 6 both become 4,
  // while 2 stays 2.
  const int level = f_criteria.Level_No < 1 || f_criteria.Level_No > levels ? levels : f_criteria.Level_No;
  // Codes of the first level have no upper code to be grouped under, so the group needs a level
  // above 1.
  show("ACC_GRP", level > 1 && !f_criteria.No_Upper_Level);
  show("ACC_GRP_GRP", f_criteria.Grouped_By_Ac_Grp && f_criteria.Rep_Type == "ACC" && f_criteria.Order_List.empty());
  for (int k = 0; k < 6; ++k) show("GROUP_0" + std::to_string(k), k < static_cast<int>(f_criteria.Order_List.size()));
  const bool prev = f_criteria.Compared_With_Prev_Year;
  show("OPEN_BALANCE_COL", f_criteria.Include_Open_Balance);
  show("LINE2_OPEN_BALANCE_COL", f_criteria.Include_Open_Balance && prev);
  for (const char* id : {"LINE2_ACC_ID", "LINE2_ACCOUNT_NAME"}) show(id, prev);
  // The reference number is dropped in a comparison with the previous year, as the second line has
  // no column to stand beneath it.
  show("GL_AC_REF_NO", !prev && f_criteria.Show_Ref_No && f_criteria.Rep_Type == "ACC");
  // A total is shown for transactions only: movements of successive slots add up, while balances
  // taken at successive dates do not.
  show("TOTAL", !f_criteria.Balances);
  show("LINE2_TOTAL", !f_criteria.Balances && prev);
  // The slots' headers: the months of each slot's first and last period.
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  // Without a GL calendar or a valid from-date the headers are counted from period 1.
  const int start = periods != nullptr && Report_Date_Ok(f_criteria.From_Date) ? periods->Period_Num(f_criteria.From_Date) : 1;
  for (int i = 1; i <= 12; ++i) {
    // At least one slot is shown even if the number of periods is zero.
    const bool shown = i <= std::max(1, f_criteria.No_Of_Periods);
    show("PERIOD_" + std::to_string(i), shown);
    show("LINE2_PERIOD_" + std::to_string(i), shown && prev);
    const std::string text = Monthly_Slot_Header(session_id(), start, f_criteria.Period_Len, i);
    if (O_Rep_Column* c = f_table->Column("PERIOD_" + std::to_string(i))) c->Caption.Assign(text, text);
    // The previous year's headers start twelve periods earlier, one period being a month: a start
    // of 15 becomes 3. The slot length and number are the same as on the first line, so both
    // captions describe matching spans.
    const std::string prev_text = Monthly_Slot_Header(session_id(), start - 12, f_criteria.Period_Len, i);
    if (O_Rep_Column* c = f_table->Column("LINE2_PERIOD_" + std::to_string(i))) c->Caption.Assign(prev_text, prev_text);
  }
  // The code column follows the chosen dimension. If its dictionary is not found, the id is still
  // set and the caption stays as it was.
  if (O_Rep_Column* c = f_table->Column("ACC_ID")) {
    c->F_Dict_Id = f_criteria.Rep_Type;
    if (dict != nullptr) c->Caption.Assign(dict->Caption.AText(), dict->Caption.LText());
  }
  f_table->Sort_Columns();
  // Comes last because the width is taken from the columns left visible above. The fixed columns
  // of the first line at their fullest make 90 + 150 + 80 + 100 + 12 * 100 + 100 = 1720, so a
  // limit of 1900 leaves 180 for extra dictionary columns.
  Fit_Report_Width(*f_table, 1900);
}

}  // namespace zyl
