// The summary report: its criteria form TQ_GL_SUMMARY ("Q_GL_SUMMARY") and its report form TR_GL_Summary,
// with the drill-down from an amount.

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
// TQ_GL_SUMMARY

namespace {

// Built once, at the first call, and then shared by reference, which works because this form has a
// single fixed id. The control ids are looked up by string in the constructor, in Criteria and in
// the report form, so they have to agree with those places. Rows 3 and 4 hold nothing here; the
// dates come from Add_Date_Range.
const T_Form_Decl& Summary_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_SUMMARY",
      .ACaption = "تقرير الملخصات",
      .LCaption = "Summary Reports",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 5},
          {.Id = "INCLUDE_CURR", .Kind = dkCheck, .ACaption = "يشمل العملة الأجنبية",
           .LCaption = "Include Foriegn Currency", .Row = 5, .Col = 1},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck,
           .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي - حركة - ختامي )",
           .LCaption = "  Include Zero Balances (Open - Transaction - Close)", .Row = 6},
          {.Id = "BALANCE_DEBIT_CREDIT", .Kind = dkCheck, .ACaption = "الأرصدة مدين/دائن",
           .LCaption = "Balance Debit/Credit", .Row = 6, .Col = 1},
          {.Id = "JVR_GROUPED", .Kind = dkCheck, .ACaption = "مجمع على القيد", .LCaption = "Grouped By JVR", .Row = 7},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الإفتتاحي",
           .LCaption = "Include Open Balance", .Row = 7, .Col = 1},
          {.Id = "SELECTED_MODULE", .Kind = dkCombo, .ACaption = "قيود من برنامج", .LCaption = "JV From Module",
           .Row = 8},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 8, .Col = 1},
          {.Id = "REP_TITLE", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 10, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 10, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 11, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 11, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 12, .Caption_Width = 0},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 12, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 13},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 13,
           .Col = 1},
      }};
  return decl;
}


}  // namespace

// Makes the controls and handlers now and leaves the starting values to OnStartForm. Each block is
// placed below the one before it, from the heights returned by Build_Form_Decl and
// Add_Order_Lists.
TQ_GL_SUMMARY::TQ_GL_SUMMARY(platform::Component* owner) : TQ_Order_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_SUMMARY");
  prop->ROForm_Id("R_GL_SUMMARY");
  f_selectable = Selectable_Lines(true);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    Fill_Obj_List();
    if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE"))) {
      // Emptied first, so a second start of the form does not list the modules twice.
      modules->Items_Count(0);
      for (const T_Module_Choice& m : kModule_Choices) modules->Add_Item(m.id, m.id, m.acaption, m.lcaption);
      modules->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    for (const char* id : {"POSTED_ONLY", "INCLUDE_CURR", "INCLUDE_ZERO_BALANCES", "BALANCE_DEBIT_CREDIT", "JVR_GROUPED"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    // The opening balance is the one option that starts switched on; ticking JVR_GROUPED takes it
    // off again.
    if (O_Control* c = Ctrl("INCLUDE_OPEN_BALANCE")) c->AsText("1");
    Open_Period_Dates(*this);
    Propose_Title("تقـــرير ملخص حـركة حسـاب أسـتاذ عـــام", "General Ledger Account Transaction Summary Report",
                  "REP_TITLE");
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Summary_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Date_Range_Decl());
  // Add_Order_Lists returns the height it used, and what follows is placed below by that amount.
  const int lists = Add_Order_Lists(layout.Client_Height);
  Add_Where_List(layout.Client_Height + lists);
  // The selected codes start 80 below the where list and are 60 high, ending at 140; the client
  // height of 150 leaves 10 free underneath.
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height + lists + 80, kForm_Width - 2 * kDecl_Margin, 60);
  set_client_size(kForm_Width, layout.Client_Height + lists + 150);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف ملخص حركة " + a : l + " Trans. Summary Report";
  });
  // The title control of this form is REP_TITLE; the dimension drops out of the order box.
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"))) {
    // The handler already on the combo is kept by value and called first, so replacing it does not
    // lose its work. This block therefore has to stay after Bind_Dimension_Switch. Calling
    // types->OnChangeValue from inside the new handler, instead of the copy, would call itself
    // without end.
    auto switched = types->OnChangeValue;
    types->OnChangeValue = [this, switched](O_Control& c) {
      if (switched) switched(c);
      Propose_Title("كشف ملخص حركة " + Combo_Caption(Ctrl("REP_TYPE"), T_Language::ARABIC),
                    Combo_Caption(Ctrl("REP_TYPE"), T_Language::LATIN) + " Trans. Summary Report", "REP_TITLE");
      // The rows are already listed by this dimension, so it cannot be a grouping as well. The
      // deletion may empty the order list, which is why Order_Changed is called after it.
      Order_List()->Delete_Item_by_id(Rep_Type());
      Order_Changed();
    };
  }
  Bind_Level_Check("LEVEL_NO");
  // Ticking the grouping by voucher takes the opening balance off. Unticking it does not bring the
  // opening balance back.
  if (auto* by_jvr = dynamic_cast<O_MedControl*>(Ctrl("JVR_GROUPED")))
    by_jvr->OnChangeValue = [this](O_Control& c) {
      if (Rep_Flag(&c))
        if (O_Control* open = Ctrl("INCLUDE_OPEN_BALANCE")) open->AsText("0");
    };
}

// Keeps the zero balances option in step with the order list and has to run after the list has
// changed. When the last grouping is removed the box can be used again, but it stays unticked.
void TQ_GL_SUMMARY::Order_Changed() {
  // Zero balances list the dictionary's codes, which carry no grouping value.
  const bool grouped = Order_List()->Items_Count() > 0;
  if (O_Control* zero = Ctrl("INCLUDE_ZERO_BALANCES")) {
    // The tick is removed as well as the box disabled, because Criteria reads the flag without
    // asking whether the control is enabled.
    if (grouped) zero->AsText("0");
    zero->set_enabled(!grouped);
  }
}

// Takes a snapshot of the form for one run of the report; Init_Report stores it and then lets
// Adjust_Summary_Criteria work on the stored copy.
T_Summary_Criteria TQ_GL_SUMMARY::Criteria() const {
  T_Summary_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Selected_Codes = Selected_Codes();
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Curr = Flag_Of("INCLUDE_CURR");
  c.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  c.Balance_Debit_Credit = Flag_Of("BALANCE_DEBIT_CREDIT");
  c.JVR_Grouped = Flag_Of("JVR_GROUPED");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  c.Module = Combo_Dict(Ctrl("SELECTED_MODULE"));
  // The order of the ids is the order of nesting: the first is the outermost dimension. Group_Text
  // pairs id k with value k of each row and with item k of the form's order list.
  c.Order_List = Order_Ids();
  // Criteria is const, but the three Extra calls are made on a non-const form, hence the cast.
  auto* self = const_cast<TQ_GL_SUMMARY*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_Summary

TR_GL_Summary::TR_GL_Summary(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_SUMMARY");
  Form_Prop()->Caption().Assign("تقــرير حـركة حســـاب", "ACCOUNT ACTIVITY LIST");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1100, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 130);
  // A reference to the member, so the header functions see the criteria that Init_Report assigns
  // later.
  const T_Summary_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language l) { return Criteria_Title(*this, l, "REP_TITLE"); });
  // The item is kept because Init_Report changes its caption when the report covers a single code.
  f_from_item = Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From Id.", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To Id.", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "CONTAIN_WHAT", 20, 85, 400, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    if (c.Posted_Only) return std::string(arabic ? "يشمل القيود المرحلـة فقـط" : "Include Posted JVR Only");
    return std::string(arabic ? "يشمل القيود المرحلة والغير مرحلة" : "Include Posted And Non-Posted Jvr");
  });
  Header_Item(header, "ORDER_IN_TITLE_EDIT", 20, 105, 700, "", "", [this, &c](T_Language l) {
    std::string text = Combo_Caption(Get_Control_Of("REP_TYPE"), l);
    if (c.JVR_Grouped) text += l == T_Language::ARABIC ? "/قيد اليومية" : "/JVR";
    auto* order = dynamic_cast<O_ListBox*>(Get_Control_Of("ORDER_LIST"));
    for (int i = 1; order != nullptr && i < order->Items_Count(); ++i)
      text += "/" + (l == T_Language::ARABIC ? order->Get_AItem(i) : order->Get_LItem(i));
    return text;
  });

  f_table = &Report_Table(report, 135);
  f_table->Header_Height_Value = 32;
  // The balance columns expect a T_Balances_Row, while this report holds T_Summary_Row, so the
  // current row is translated at each call. The result points to f_shown, a single buffer that the
  // next call overwrites; a caller must not keep it from one row to the next.
  Add_Balance_Columns(
      *f_table,
      [this]() -> const T_Balances_Row* {
        T_Balances_Row& shown = f_shown;
        const T_Summary_Row* r = Current();
        if (r == nullptr) return nullptr;
        // The presentation of debit and credit: the sums of each side, or the balance on its side.
        shown = T_Balances_Row{};
        shown.Id = r->Id;
        shown.Ref_No = r->Ref_No;
        shown.AName = r->AName;
        shown.LName = r->LName;
        shown.Open = r->Open;
        shown.Trans = r->Trans;
        if (f_criteria.Balance_Debit_Credit) {
          // Balances are signed, with debit above zero and credit below, so one of the two sides
          // is zero: an opening of -30 gives debit 0 and credit 30.
          const long double open = r->Open.Balance, close = r->Close_Balance();
          shown.Open.Debit = open > 0 ? open : 0;
          shown.Open.Credit = open < 0 ? -open : 0;
          // The closing cells are the opening's plus the movement's: the movement's sides make up the rest.
          shown.Trans.Debit = (close > 0 ? close : 0) - shown.Open.Debit;
          shown.Trans.Credit = (close < 0 ? -close : 0) - shown.Open.Credit;
        }
        return &shown;
      },
      [](const T_Balances_Row& r, T_Language) { return r.Id; },
      [](const T_Balances_Row& r, T_Language l) { return l == T_Language::ARABIC ? r.AName : r.LName; });
  // The columns that open the activity form on a double click, with the kind of balance that
  // Drill_Down passes on. When debit and credit are shown by side, Init_Report hides OPEN_BALANCE
  // and CLOSE_BALANCE, which leaves the movement column.
  const std::pair<const char*, T_Balance_Column> clickable[] = {{"OPEN_BALANCE", T_Balance_Column::bcOpen},
                                                               {"TRANS_BALANCE", T_Balance_Column::bcTrans},
                                                               {"CLOSE_BALANCE", T_Balance_Column::bcClose}};
  for (const auto& [id, kind] : clickable)
    if (O_Rep_Column* column = f_table->Column(id))
      column->OnDouble_Click = [this, kind = kind](O_Element& cell) {
        // Cells that are not column data are passed over, since Drill_Down needs a printed row
        // with a code to look up.
        if (cell.Element_Parent == T_Element_Parent::epColumnData) Drill_Down(cell, kind);
      };
  // GROUP_00 .. GROUP_05: the voucher (when grouped by voucher) and the grouping dimensions, outermost first.
  for (int g = 0; g < 6; ++g) {
    const std::string id = "GROUP_0" + std::to_string(g);
    O_Rep_Group* group = f_table->Add_Group(id);
    group->Group_Level = std::min(g, 4);
    group->Footer_Draw = LOGIC_TRUE;
    group->Left_Margin = 2;
    // The groups start hidden; Init_Report shows as many as the criteria ask for.
    group->Hide_Item();
    // Gives the value that tells one group from the next at a row. The group number is captured by
    // value because the loop variable changes.
    f_feed.Key(*group, [this, g](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Summary_Row& r = f_rows[static_cast<std::size_t>(row)];
      int k = g;
      if (f_criteria.JVR_Grouped) {
        if (g == 0) return r.Jvr_Type + ";" + r.Trans_No;
        // When the voucher takes group 0 the dimensions move one place in, so group 1 stands for
        // dimension 0.
        --k;
      }
      // A group's key holds the outer groups' values too: an inner group starts again under a new outer one.
      std::string key;
      // For voucher type 1, number 25 and the values 10 and 7, the keys are "1;25", "1;25|10|" and
      // "1;25|10|7|". The bar after each value keeps 1 and 23 apart from 12 and 3.
      for (int i = 0; i <= k && i < static_cast<int>(r.Order_Values.size()); ++i) key += r.Order_Values[i] + "|";
      if (f_criteria.JVR_Grouped) key = r.Jvr_Type + ";" + r.Trans_No + "|" + key;
      return key;
    });
    group->Get_Data_Arab_Event = [this, g](O_Value& v) { v.AsText(Group_Text(g, f_feed.Row(), T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [this, g](O_Value& v) { v.AsText(Group_Text(g, f_feed.Row(), T_Language::LATIN)); };
  }
  // Gives the feed the number of rows and a test for each. Rows with Printed false are counted,
  // but the test answers false for them.
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  f_table->Row_Code = [this] {
    const T_Summary_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_GL_Summary::~TR_GL_Summary() = default;

// Null when the feed is on no row. The pointer goes into f_rows and is good until Init_Report
// clears or refills it.
const T_Summary_Row* TR_GL_Summary::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Makes the heading of one group for one row: the voucher's details for group 0 when grouped by
// voucher, otherwise the dimension's caption, its value and the value's name. The group number is
// shifted in the same way as in the key function, and the two must stay in step.
std::string TR_GL_Summary::Group_Text(int group, int row, T_Language language) {
  if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
  const T_Summary_Row& r = f_rows[static_cast<std::size_t>(row)];
  const bool arabic = language == T_Language::ARABIC;
  int k = group;
  if (f_criteria.JVR_Grouped) {
    if (group == 0) {
      // The map key is the voucher type and number joined by a semicolon, as in the group key. A
      // voucher that is not found prints with its details blank; find is used so that a lookup
      // adds no entry to the map.
      const auto it = f_vouchers.find(r.Jvr_Type + ";" + r.Trans_No);
      const T_Summary_Voucher v = it != f_vouchers.end() ? it->second : T_Summary_Voucher{};
      const std::string& date = v.Trans_Date;
      if (arabic)
        return "يومية رقم : " + r.Jvr_Type + "- قيد رقم : " + r.Trans_No + " - رقم المستند :" + v.Ref_No +
               " - تاريخ  : " + date + " - " + v.AName;
      return "JVR Type No : " + r.Jvr_Type + "- Trans No : " + r.Trans_No + "- Ref No : " + v.Ref_No +
             " - Date : " + date + " - " + v.LName;
    }
    --k;
  }
  // A group beyond the chosen dimensions, or a row with fewer values than dimensions, gives an
  // empty heading.
  if (k < 0 || k >= static_cast<int>(f_criteria.Order_List.size()) || k >= static_cast<int>(r.Order_Values.size()))
    return {};
  const std::string& dict_id = f_criteria.Order_List[static_cast<std::size_t>(k)];
  const std::string& value = r.Order_Values[static_cast<std::size_t>(k)];
  std::string item;
  auto* order = dynamic_cast<O_ListBox*>(Get_Control_Of("ORDER_LIST"));
  if (order != nullptr && k < order->Items_Count()) item = arabic ? order->Get_AItem(k) : order->Get_LItem(k);
  // Without the form's list, or with an empty caption in it, the dictionary id stands in.
  if (item.empty()) item = dict_id;
  // An empty currency has no code to look up, so the heading takes the currency name from
  // O_Main_Data.
  if (dict_id == "CURR" && value.empty())
    return item + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
  const std::string name = f_names.Name(session_id(), dict_id, value, language);
  // The value is printed even when no name is found: 10 named Head Office gives "10   Head Office"
  // after the caption, and without a name just "10".
  return item + " : " + value + (name.empty() ? std::string() : "   " + name);
}

// Runs at each start of the report. The criteria are adjusted before the rows are read, and
// columns, groups and captions are set last, once the rows are in. An error at either of the first
// two steps ends the run.
void TR_GL_Summary::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_GL_SUMMARY*>(RQForm())) f_criteria = q->Criteria();
  // Works on the member itself, so the header and the group headings print the criteria as
  // adjusted, not as typed.
  f_error = Adjust_Summary_Criteria(session_id(), f_criteria);
  f_rows.clear();
  // Names looked up for an earlier run are dropped, so this run asks for them afresh.
  f_names.Clear();
  if (f_error == 0) f_error = Summary_Rows(session_id(), f_criteria, f_rows, &f_vouchers);
  // Done before the error is tested, so the feed starts over even when the run stops here.
  f_feed.Restart();
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Summary_Criteria& c = f_criteria;
  // Two dimensions with the voucher make 3 groups: GROUP_00 to GROUP_02 are shown and the other
  // three hidden. The hiding matters as much, since an earlier run may have shown more.
  const int groups = static_cast<int>(c.Order_List.size()) + (c.JVR_Grouped ? 1 : 0);
  for (int g = 0; g < 6; ++g) Show_Rep_Item(*f_table, "GROUP_0" + std::to_string(g), g < groups);
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  // Without the opening balance the closing one goes too, and the movement columns remain.
  for (const char* id : {"OPEN_BALANCE", "OPEN_CREDIT", "OPEN_DEBIT", "CLOSE_BALANCE", "CLOSE_DEBIT", "CLOSE_CREDIT"})
    show(id, c.Include_Open_Balance);
  // Has to come after the loop above, which would otherwise show both columns again. The sides
  // already carry these balances.
  if (c.Balance_Debit_Credit) {
    show("OPEN_BALANCE", false);
    show("CLOSE_BALANCE", false);
  }
  show("GL_AC_REF_NO", c.Show_Ref_No && c.Rep_Type == "ACC");
  // Amounts of several currencies do not add up across the report.
  f_table->Rep_Footer_Draw = c.Include_Curr ? LOGIC_FALSE : LOGIC_TRUE;
  // The code column is headed by the caption of the chosen dimension; if the dictionary is not
  // found, the heading stays as it was.
  if (O_Rep_Column* id = f_table->Column("ID_COL")) {
    if (O_Dict* dict = Report_Dict(session_id(), c.Rep_Type)) id->Caption.Assign(dict->Caption);
  }
  // One code from and to, with no separate selection of codes, reads as a single code. The other
  // branch is needed because the caption would otherwise remain from an earlier run.
  if (c.From_Id == c.To_Id && c.Selected_Codes.empty()) f_from_item->Caption.Assign("لرقم", "For Id.");
  else f_from_item->Caption.Assign("من رقم", "From Id.");
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

// Opens the activity form for the row of the clicked amount. The amount's cell does not carry the
// row's code, so the code is read from the ID_COL cell printed on the same line; if there is none,
// nothing happens.
void TR_GL_Summary::Drill_Down(const O_Element& cell, T_Balance_Column column) {
  O_CustomReport& r = Get_Report();
  // The page number is checked first because it is used directly to fetch the page.
  if (r.Current_Page < 0 || r.Current_Page >= r.PageCount()) return;
  const O_Rep_Page& page = *r.Pages.Get_Item(r.Current_Page);
  const O_Rep_Column* id_column = f_table->Column("ID_COL");
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* e = page.Get_Element(i);
    // The same top edge means the same printed line. The test for column data leaves out other
    // elements that belong to the ID_COL column.
    if (e->Parent_Item != id_column || e->ARect.top != cell.ARect.top ||
        e->Element_Parent != T_Element_Parent::epColumnData)
      continue;
    T_Balances_Criteria b;
    b.Rep_Type = f_criteria.Rep_Type;
    b.From_Date = f_criteria.From_Date;
    b.To_Date = f_criteria.To_Date;
    O_Flds record;
    T_Strings extra_where;
    // The Arabic value will do in either language, because the id text given to
    // Add_Balance_Columns ignores the language.
    Balances_Drill_Down_Record(session_id(), b, e->Arabic_Value.AsText(), column, Language(), record, &extra_where);
    Fire_RQForm_With_Values(session_id(), "Q_ACTIVITY", record, Language(), extra_where);
    return;
  }
}

}  // namespace zyl
