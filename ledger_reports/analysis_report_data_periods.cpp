// The periods' data report: its criteria form TQ_GL_Data_Periods ("Q_GL_DATA_PERIODS") and its report
// form TR_GL_DATA_PERIODS.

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
// TQ_GL_Data_Periods

namespace {

// The declaration is built once and shared as const. In row 3 only the right-hand column is
// declared, because the constructor puts the FROM_MONTH control in the left-hand one; a control
// declared there would lie under it.
const T_Form_Decl& Data_Periods_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_DATA_PERIODS",
      .ACaption = "الأرصــدة مقارن بالفترات",
      .LCaption = "Balances Monthly Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المسـتوى المطــلوب", .LCaption = "Printed  Level ", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "NO_OF_PERIODS", .Kind = dkNum, .ACaption = "عدد الفترات", .LCaption = "No. Of Periods", .Row = 3,
           .Col = 1},
          {.Id = "PERIODS_LENGTH", .Kind = dkNum, .ACaption = "مدة الفترة بالشهور", .LCaption = "Period Length in Months",
           .Row = 4},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ ", .LCaption = "From Date", .Row = 5},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ ", .LCaption = "To Date", .Row = 5, .Col = 1},
          {.Id = "BALANCE_OR_TRANS", .Kind = dkCombo, .ACaption = "التقرير يشمل", .LCaption = "Report Of", .Row = 6},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الإفتتاحي",
           .LCaption = "Include Open Balance", .Row = 7},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 7, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 8, .Span = 2},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 9, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 9, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 10, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 10, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 11},
      }};
  return decl;
}

}  // namespace

// Periods count from 1, and a length below 1 is taken as 1. For a start of 2024/01/01 and
// three-month periods, period 2 begins (2 - 1) * 3 = 3 months later, in 2024/04, and ends 3 - 1 =
// 2 months after that, so the caption reads "2024/04//2024/06". With one-month periods it is just
// "2024/02".
std::string Data_Period_Caption(std::string_view from_date, int months, int period) {
  const int len = std::max(1, months);
  const std::string start = Add_Months_To_Date(std::string(from_date), (period - 1) * len);
  // The first seven characters are the year and month. A shorter or empty date is returned as it
  // is, because substr from 0 clips and does not throw.
  std::string text = start.substr(0, 7);
  if (len > 1) text += "//" + Add_Months_To_Date(start, len - 1).substr(0, 7);
  return text;
}

// The start handler is set before the controls exist, which works because it runs only after
// construction. The declared controls, the month control and the lists are then made in turn, and
// the validation handlers are hooked on last.
TQ_GL_Data_Periods::TQ_GL_Data_Periods(platform::Component* owner) : TQ_Order_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_DATA_PERIODS");
  prop->ROForm_Id("R_GL_DATA_PERIODS");
  f_selectable = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID", "ID;TRANS.ID_ID", "CURR;TRANS.CURR_ID",
                  "JVR_TYPE;TRANS.JVR_TYPE"};
  // Adds one selectable dimension for each distribution dictionary of "GL", its column named after
  // the dictionary: an id X1 would give "X1;TRANS.DA_X1".
  for (const std::string& id : get_distr_dict_ids("GL")) f_selectable.push_back(id + ";TRANS.DA_" + id);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", {"ACC", "CC", "PRJ", "ID"}, false);
    Fill_Obj_List();
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS"))) {
      // Emptied first, so that starting the form again does not add the two items a second time.
      mode->Items_Count(0);
      // The order of these items is part of their meaning: Criteria reads the selected index,
      // taking 0 as transactions and anything else as balances. An item put before them would turn
      // the choice round.
      mode->Add_Item("0", "0", "الحـركـة", "   Transaction ");
      mode->Add_Item("1", "1", "الأرصــدة", "    Balances");
      mode->Selected_Item(1);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    // Twelve periods of one month cover a year, and twelve is also the most that validation
    // accepts. Both figures have to be in place before Compute_Dates reads them.
    if (O_Control* c = Ctrl("NO_OF_PERIODS")) c->AsText("12");
    if (O_Control* c = Ctrl("PERIODS_LENGTH")) c->AsText("1");
    if (O_Control* c = Ctrl("POSTED_ONLY")) c->AsText("0");
    // Without a "GL" periods object the month is left untouched; Compute_Dates then does nothing
    // if it is still blank. As in the budget form, a first open period below 1 is taken as 1.
    if (o_periods_basic* periods = get_session_periods(session_id(), "GL")) {
      std::string start;
      periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), start);
      f_from_month->AsDate(start);
    }
    // Called outright once the month, the count and the length are all set, so the dates do not
    // depend on handlers being raised by values written from code.
    Compute_Dates();
    Propose_Title("الأرصدة / الحركة الشهرية للحسابات (مقارنة)", "Monthly Balance / Transaction (Comparison) ");
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Data_Periods_Decl(), O_Custom_Bar::kHeight);
  f_from_month = new O_Month_EDIT(this);
  f_from_month->set_name("FROM_MONTH");
  f_from_month->ID("FROM_MONTH");
  f_from_month->set_parent(this);
  f_from_month->Caption().Assign("من شهر", "From Month");
  f_from_month->Caption_Width(150);
  // Places the control by hand in row 3, left column, using the declaration's pitch of 28 units a
  // row: 84 below the first row.
  f_from_month->set_bounds(kDecl_Margin, O_Custom_Bar::kHeight + kDecl_Margin + 3 * 28, kForm_Width / 2 - 2 * kDecl_Margin, 24);
  // The returned height of the order lists pushes the where list down and is added to the form's
  // size, so the lists can change height without overlapping what follows.
  const int lists = Add_Order_Lists(layout.Client_Height);
  Add_Where_List(layout.Client_Height + lists);
  set_client_size(kForm_Width, layout.Client_Height + lists + 80);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a : l + " Balances Report";
  });
  // The upper limit is worked out at validation time from the dimension then selected, so a level
  // that is fine for one dictionary can be refused for another. A level from 1 to that limit
  // leaves ok as it came.
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const long double n = Str2Num(c.AsText());
      if (n <= 0) ok = Execute_Error(-1215);
      else if (n > Format_Levels(Rep_Type())) ok = Execute_Error(GL_MSG_LEVEL_ABOVE_MAX);
    };
  // The report has twelve period columns, PERIOD_1 to PERIOD_12, so a larger count is refused. The
  // early return keeps the dates of the last accepted count.
  if (auto* n = dynamic_cast<O_MedControl*>(Ctrl("NO_OF_PERIODS")))
    n->OnValidate = [this](O_Control& c, T_Logic& ok) {
      if (Str2Num(c.AsText()) > 12) {
        ok = Execute_Error(-1108);
        return;
      }
      Compute_Dates();
    };
  // A length is not refused here; Criteria raises one below 1 to 1.
  if (auto* len = dynamic_cast<O_MedControl*>(Ctrl("PERIODS_LENGTH")))
    len->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  // The month recomputes the dates both on change and on validation, so they stay in step
  // whichever of the two events occurs.
  f_from_month->OnChangeValue = [this](O_Control&) { Compute_Dates(); };
  // The dates are results of the month, the count and the length, so the user cannot edit them;
  // Compute_Dates writes them.
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
}

// Derives FROM_DATE and TO_DATE from the first month, the number of periods and their length. It
// runs at the start and whenever one of those is validated.
void TQ_GL_Data_Periods::Compute_Dates() {
  const std::string month = f_from_month->AsMonth();
  // A month still blank or all noughts is no starting point, so the dates are left as they were.
  if (!Has_Nonzero_Digit(month)) return;
  std::string from, to_month, to;
  Monthly_Dates(month, static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS"))),
                static_cast<int>(Str2Num(Text_Of("PERIODS_LENGTH"))), from, to_month, to);
  // Only the outer dates are written back; to_month is received because Monthly_Dates hands out
  // three results.
  if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(from);
  if (O_Control* c = Ctrl("TO_DATE")) c->AsText(to);
}

// Takes a snapshot of the form for one run, so the rows, the header and the column captions all
// work from the same values.
T_Monthly_Criteria TQ_GL_Data_Periods::Criteria() const {
  T_Monthly_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.No_Of_Periods = static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS")));
  // An empty or zero length becomes 1, the same floor Data_Period_Caption applies, so the data and
  // the captions agree on the length.
  c.Period_Len = std::max(1, static_cast<int>(Str2Num(Text_Of("PERIODS_LENGTH"))));
  // With nothing selected, or no such combo, Balances keeps the default of the struct.
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS")); mode && mode->Selected_Item() >= 0)
    c.Balances = mode->Selected_Item() != 0;
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  // Every code with lines up to the to date prints, its periods zero or not.
  c.Include_Zero_Balance = true;
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  // The order chosen by the user sets the nesting of the report's groups: the first id becomes
  // GROUP_00, the outermost.
  c.Order_List = Order_Ids();
  // The Extra_ calls need a non-const pointer, while Criteria stays const for its callers.
  auto* self = const_cast<TQ_GL_Data_Periods*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_DATA_PERIODS

TR_GL_DATA_PERIODS::TR_GL_DATA_PERIODS(platform::Component* owner) : O_ROForm(owner) {
  // This id has to match the ROForm_Id named in the criteria form's constructor, which ties the
  // two forms together.
  Form_Prop()->Id("R_GL_DATA_PERIODS");
  Form_Prop()->Caption().Assign("أرصـدة الحسـابات  مقارنة", "Account Balances Summary");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1700, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  // Refers to the member itself, so the header lambdas print whatever Init_Report has stored there
  // by the time they run, and the reference stays good after the constructor ends.
  const T_Monthly_Criteria& c = f_criteria;
  Header_Item(header, "REP_TITLE", 150, 5, 450, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_ACC", 20, 45, 300, "من رقم", "From ID", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ACC", 340, 45, 300, "إلى رقم", "To ID", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "FLAG", 20, 85, 300, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    if (!c.Balances) return std::string(arabic ? "التقرير يشمل الحركة " : "Print Transaction");
    return std::string(arabic ? "التقرير يشمل الأرصدة " : "Print Balances");
  });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  // The column callbacks copy this small lambda. It holds only the form's pointer, so it outlives
  // the constructor and finds the current row afresh at each call.
  const auto row = [this]() { return Current(); };
  Rep_Text<O_Rep_ID_Column>(t, "ACC_ID", "الرقم", "Id Code", 1, 110, [row](T_Language) {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_NAME", "الأسم", " Name", 2, 170, [row](T_Language l) {
    const T_Monthly_Row* r = row();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  Rep_Amount(t, "OPEN_BALANCE_COL", "الرصيد الإفتتاحي", "Open Balance", 3, true, [row]() -> long double {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Open_Balance : 0;
  })->Negative_Format = T_Negative_Num_Format::nfSigned;
  // All twelve columns are made once, without captions; Init_Report captions them and hides those
  // beyond the number of periods. PERIOD_1 has order 4 and reads Slots[0], PERIOD_12 has order 15
  // and reads Slots[11], which leaves 16 for TOTAL. The loop's limit and the validation limit have
  // to change together.
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "PERIOD_" + std::to_string(i);
    Rep_Amount(t, id.c_str(), "", "", 3 + i, true, [row, i]() -> long double {
      const T_Monthly_Row* r = row();
      return r != nullptr ? r->Slots[static_cast<std::size_t>(i - 1)] : 0;
    })->Negative_Format = T_Negative_Num_Format::nfSigned;
  }
  Rep_Amount(t, "TOTAL", "الإجمالي", "Total", 16, true, [row]() -> long double {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Total() : 0;
  })->Negative_Format = T_Negative_Num_Format::nfSigned;
  // The grouping dimensions (GROUP_00 .. GROUP_05), then the parent code (ACC_GRP) innermost.
  for (int g = 0; g < 7; ++g) {
    const bool parent = g == 6;
    const std::string id = parent ? "ACC_GRP" : "GROUP_0" + std::to_string(g);
    O_Rep_Group* group = t.Add_Group(id);
    group->Group_Level = g;
    group->Footer_Draw = LOGIC_TRUE;
    group->Left_Margin = 2;
    // The groups start hidden; each run shows the ones its criteria call for.
    group->Hide_Item();
    // The key joins the values of this group and of those around it, so a change further out also
    // breaks the inner groups. With values A, B and C, GROUP_01 gets "A|B|", while ACC_GRP takes
    // them all plus the parent code, as in "A|B|C|" followed by Father_Id. A row out of range
    // gives an empty key.
    f_feed.Key(*group, [this, g, parent](int r) -> std::string {
      if (r < 0 || r >= static_cast<int>(f_rows.size())) return {};
      const T_Monthly_Row& m = f_rows[static_cast<std::size_t>(r)];
      std::string key;
      for (int i = 0; i < static_cast<int>(m.Order_Values.size()) && (parent || i <= g); ++i) key += m.Order_Values[i] + "|";
      return parent ? key + m.Father_Id : key;
    });
    const auto text = [this, g, parent](T_Language l) -> std::string {
      const T_Monthly_Row* m = Current();
      if (m == nullptr) return {};
      const bool arabic = l == T_Language::ARABIC;
      if (parent)
        return (arabic ? "رقـــم  : " : "Id :") + m->Father_Id + " " + (arabic ? m->Father_AName : m->Father_LName);
      // Tested against both lists before either is indexed. A group beyond the chosen dimensions
      // has no heading.
      if (g >= static_cast<int>(f_criteria.Order_List.size()) || g >= static_cast<int>(m->Order_Values.size())) return {};
      const std::string& dict_id = f_criteria.Order_List[static_cast<std::size_t>(g)];
      const std::string& value = m->Order_Values[static_cast<std::size_t>(g)];
      // The dictionary id is the fallback label, used when the form's list cannot be reached or is
      // shorter than the group's number.
      std::string item = dict_id;
      if (auto* order = dynamic_cast<O_ListBox*>(Get_Control_Of("ORDER_LIST")); order != nullptr && g < order->Items_Count())
        item = arabic ? order->Get_AItem(g) : order->Get_LItem(g);
      // An empty currency has no code to look up, so the currency name from the main data is
      // printed in its place.
      if (dict_id == "CURR" && value.empty())
        return item + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
      const std::string name = f_names.Name(session_id(), dict_id, value, l);
      // A value whose name is not found still prints, only without the trailing name.
      return item + " : " + value + (name.empty() ? std::string() : "   " + name);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  // Both lambdas read f_rows at the time of the call, so they stay right after each reload. Rows
  // not marked Printed are refused but still count in the numbering.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(r)].Printed;
  });
  t.Row_Code = [this] {
    const T_Monthly_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_GL_DATA_PERIODS::~TR_GL_DATA_PERIODS() = default;

// Null when the feed is not on a valid row. Otherwise the pointer leads into f_rows and is good
// only until the next load, so callers use it at once.
const T_Monthly_Row* TR_GL_DATA_PERIODS::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Loads the data for one print and then fits the layout to it. The feed is restarted after the
// load, since its position belonged to the old rows, and before any failure is reported.
void TR_GL_DATA_PERIODS::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_GL_Data_Periods*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  f_names.Clear();
  f_error = Monthly_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    // Drops whatever a failed load had already added; go_on then stops the report.
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Monthly_Criteria& c = f_criteria;
  // A missing dictionary, or one reporting fewer than one level, counts as having a single level,
  // which also rules out the parent group below.
  const int levels = [&] {
    O_Dict* dict = Report_Dict(session_id(), c.Rep_Type);
    return dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  }();
  // A level outside the range means the deepest one. With four levels, 0 and 7 both become 4,
  // while 3 stays 3.
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  // With two ids in the order list GROUP_00 and GROUP_01 show and the other four are hidden. All
  // six are set at each run, because the previous run may have used a different number.
  for (int g = 0; g < 6; ++g)
    Show_Rep_Item(*f_table, "GROUP_0" + std::to_string(g), g < static_cast<int>(c.Order_List.size()));
  // A code at level 1 has no parent to be grouped under.
  Show_Rep_Item(*f_table, "ACC_GRP", level > 1 && !c.No_Upper_Level);
  Show_Rep_Item(*f_table, "OPEN_BALANCE_COL", c.Include_Open_Balance);
  // Movements of successive periods add up to a meaningful total, but balances do not: each
  // already contains the earlier movements, so their sum would count those again.
  Show_Rep_Item(*f_table, "TOTAL", !c.Balances);
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "PERIOD_" + std::to_string(i);
    Show_Rep_Item(*f_table, id, i <= c.No_Of_Periods);
    // Captions are set again at each run, as they depend on the start date and the period length.
    // Hidden columns get one too, which does no harm.
    if (O_Rep_Column* col = f_table->Column(id)) {
      const std::string caption = Data_Period_Caption(c.From_Date, c.Period_Len, i);
      col->Caption.Assign(caption, caption);
    }
  }
  if (O_Rep_Column* id = f_table->Column("ACC_ID")) {
    // Heads the code column with the name of the chosen dimension. If the combo is missing or has
    // no selection, the column keeps the caption it had.
    auto* types = dynamic_cast<O_ComboBox*>(Get_Control_Of("REP_TYPE"));
    if (types != nullptr && types->Selected_Item() >= 0) id->Caption.Assign(types->atext_caption(), types->ltext_caption());
  }
  // Sorting and fitting come last, since both the visible columns and their captions are settled
  // only above.
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1700);
}

}  // namespace zyl
