// The budget comparison: its criteria form TQ_Compare_Budget ("Q_Compare_Budget") and its report form
// TR_Compare_Budget.

#include "ledger_reports/analysis_report_forms.h"
#include "ledger_reports/analysis_report_parts.h"

#include <algorithm>
#include <cstdlib>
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
// TQ_Compare_Budget

namespace {

// The declaration is built on the first call and shared as const by later ones. Rows 4 and 6 are
// left free in it, because the constructor puts the four period combos there by hand: moving a
// declared control onto those rows would cover them. GRP_FROM_ID and GRP_TO_ID carry no dictionary
// here, since theirs depends on GRP_TYPE and is settled by Grp_Type_Changed.
const T_Form_Decl& Compare_Budget_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_COMPARE_BUDGET",
      .ACaption = "موزنة فترة مقارن",
      .LCaption = "Period Budget Comparison",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 1,
           .Col = 1},
          {.Id = "GRP_TYPE", .Kind = dkCombo, .ACaption = "مجمع على", .LCaption = "Group By", .Row = 2},
          {.Id = "GRP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 2, .Col = 1},
          {.Id = "GRP_FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 3},
          {.Id = "GRP_TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 3, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 5},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 5, .Col = 1},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 7},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر",
           .LCaption = "  Include Zero Balances", .Row = 7, .Col = 1},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 8},
          {.Id = "DETAIL_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "تجميع التفاصيل للمستوى الأعلى",
           .LCaption = "Upper Level For Details ", .Row = 8, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 10},
      }};
  return decl;
}

// A type other than CC and PRJ, the empty one included, gets the accounts title, so a caller needs
// no test for failure. The result points to a string literal: it stays valid and must not be
// freed.
const char* Compare_Budget_Title(const std::string& type, T_Language l) {
  const bool arabic = l == T_Language::ARABIC;
  if (type == "CC") return arabic ? "كشف موازنة مركز تكلفة" : "Cost Center Budget Report";
  if (type == "PRJ") return arabic ? "كشف موازنة نشاط / مشروع " : "Activity/Project Budget Report";
  return arabic ? "كشف موازنة حسابات الأستاذ" : "Accounts Budget Report";
}

}  // namespace

// Controls are created and wired here; their lists, ranges and first values wait for OnStartForm.
// The declared controls come first, then the period combos, then the handlers, which find controls
// by id through Ctrl.
TQ_Compare_Budget::TQ_Compare_Budget(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_COMPARE_BUDGET");
  prop->ROForm_Id("R_COMPARE_BUDGET");
  // The budget rows carry accounts, cost centres and projects: the dimensions and selections offered.
  f_selectable = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID"};
  // The toolbar height is passed so that the declared controls start below it. The layout's
  // Client_Height is then the base for placing the where list and for the size of the whole form.
  const T_Form_Layout layout = Build_Form_Decl(*this, Compare_Budget_Decl(), O_Custom_Bar::kHeight);
  // Repeats the declaration's geometry by hand: 28 units a row, half the form's width a column.
  // FROM_PERIOD at row 4, column 0 is thus 112 below the first row, and TO_PERIOD at column 1
  // starts half a form further right. A change of row pitch or caption width in the declaration
  // has to be matched here.
  const auto period = [this](const char* id, const char* ac, const char* lc, int row, int col) {
    auto* c = new O_Period_Combo(this);
    c->Open_Periods_Only = LOGIC_FALSE;
    c->set_name(id);
    c->ID(id);
    c->set_parent(this);
    c->Caption().Assign(ac, lc);
    c->Caption_Width(150);
    c->set_bounds(kDecl_Margin + col * (kForm_Width / 2), O_Custom_Bar::kHeight + kDecl_Margin + row * 28,
                  kForm_Width / 2 - 2 * kDecl_Margin, 24);
    return c;
  };
  f_from_period = period("FROM_PERIOD", "من الفترة", "From Period", 4, 0);
  f_to_period = period("TO_PERIOD", "إلى الفترة", "To Period", 4, 1);
  f_from_budget = period("FROM_BUDGET_PERIOD", "إجمالي من الفترة", "Total From Period", 6, 0);
  f_to_budget = period("TO_BUDGET_PERIOD", "إجمالي إلى الفترة", "Total To Period", 6, 1);
  // The list starts 10 below the declared controls and the next line makes the form 90 taller than
  // them, which leaves 80 units from the list's top to the form's bottom edge.
  Add_Where_List(layout.Client_Height + 10);
  set_client_size(kForm_Width, layout.Client_Height + 90);
  // Comes after the period combos and the where list have been made, so that they exist when the
  // form's controls are registered.
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  // The two names handed to the callback are ignored. The title is chosen from Rep_Type(), read
  // when the callback runs, so it follows the dimension selected at that moment.
  Bind_Dimension_Switch("ID_LEVEL_NO", [this](T_Language language, const std::string&, const std::string&) {
    return std::string(Compare_Budget_Title(Rep_Type(), language));
  });
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Grp_Type_Changed(); };
  // Choosing a period sets the movement's dates to its start and end.
  f_from_period->OnChangeValue = [this](O_Control&) {
    if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(f_from_period->Period_Start_Date());
  };
  f_to_period->OnChangeValue = [this](O_Control&) {
    if (O_Control* c = Ctrl("TO_DATE")) c->AsText(f_to_period->Period_End_Date());
  };
  // The two dates are derived from the chosen periods, so typing in them is closed off; otherwise
  // they could disagree with the period combos. The handlers above and the start code still write
  // them through AsText.
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  // The order matters: the combos are filled before anything is selected in them, the id controls
  // are loaded before First_And_Last proposes their ends, and the grouping type has its items
  // before Grp_Type_Changed reads it.
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", {"ACC", "CC", "PRJ"}, false);
    Fill_Dimensions("GRP_TYPE", {"ACC", "CC", "PRJ"}, true);
    for (O_Period_Combo* c : {f_from_period, f_to_period, f_from_budget, f_to_budget}) c->Fill_Items();
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    // "ACC" is named outright because it is the first dimension filled above and the one the
    // declaration gives to the id range. The level starts at the count Format_Levels returns for
    // it.
    if (O_Control* c = Ctrl("ID_LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    // Called directly so that the grouping range and level agree with the grouping type as it
    // stands at the start. With no type chosen they are disabled and the level is 0.
    Grp_Type_Changed();
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    // These dates stand only when the session has no "GL" periods object; when it has one, the
    // block below replaces them with dates taken from the combos.
    Open_Period_Dates(*this);
    // The periods say what the dates say: the first and the last open period (the combos alone
    // proposed the last period while the dates covered every open one).
    if (o_periods_basic* periods = get_session_periods(session_id(), "GL")) {
      // Finds the item whose Arabic text begins with the period's number and selects it, leaving
      // the selection alone when none matches. The comparison is on the number, not the text, so
      // an item reading "03" matches period 3.
      const auto choose = [](O_Period_Combo* combo, int period) {
        for (int i = 0; i < combo->Items_Count(); ++i)
          if (std::atoi(combo->get_buffer_atext(i).c_str()) == period) {
            combo->Selected_Item(i);
            return;
          }
      };
      // Both ends are raised to at least 1, so a result of 0 or less from the periods object falls
      // back to period 1 and is never searched for as it is.
      const int first = std::max(1, periods->First_Open()), last = std::max(1, periods->Last_Open());
      choose(f_from_period, first);
      choose(f_to_period, last);
      choose(f_from_budget, first);
      choose(f_to_budget, last);
      // Written outright, so the dates follow the combos whether or not selecting an item from
      // code raises OnChangeValue. It must come after the choose calls, as the start and end dates
      // are read from the selected periods.
      if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(f_from_period->Period_Start_Date());
      if (O_Control* c = Ctrl("TO_DATE")) c->AsText(f_to_period->Period_End_Date());
    }
    Propose_Title(Compare_Budget_Title("ACC", T_Language::ARABIC), Compare_Budget_Title("ACC", T_Language::LATIN));
  };
}

// Runs on each change of GRP_TYPE and once at the start. An empty type means no grouping: the two
// range ends and the level are then disabled and the level is set to 0.
void TQ_Compare_Budget::Grp_Type_Changed() {
  const std::string type = Combo_Dict(Ctrl("GRP_TYPE"));
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  // Done before Valid_last_Id, which has to work on the dictionary just switched to and not on the
  // former one. With an empty type there is no dictionary to take a last code from, so that second
  // step is left out.
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  if (!type.empty())
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(std::to_string(type.empty() ? 0 : Format_Levels(type)));
}

// Takes a snapshot of the form's controls for one run; Init_Report calls it anew at each run. Text
// is turned into numbers and flags here, so the code that builds the rows works from the struct
// and needs no control.
T_Compare_Budget_Criteria TQ_Compare_Budget::Criteria() const {
  T_Compare_Budget_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  // The cast drops any fraction, so a typed 2.9 counts as level 2.
  c.Id_Level_No = static_cast<int>(Str2Num(Text_Of("ID_LEVEL_NO")));
  c.Grp_Type = Combo_Dict(Ctrl("GRP_TYPE"));
  // Disabled controls can still hold text from an earlier choice. Reading them only when a
  // grouping type is set leaves these three fields at their defaults for an ungrouped report.
  if (!c.Grp_Type.empty()) {
    c.Grp_From_Id = Text_Of("GRP_FROM_ID");
    c.Grp_To_Id = Text_Of("GRP_TO_ID");
    c.Grp_Level_No = static_cast<int>(Str2Num(Text_Of("GRP_LEVEL_NO")));
  }
  // Nothing selected gives 0, which cannot be confused with a period proposed by the form, as
  // those start at 1. The test also keeps a negative index away from get_buffer_atext.
  const auto period = [](O_Period_Combo* p) {
    return p->Selected_Item() < 0 ? 0 : static_cast<int>(Str2Num(p->get_buffer_atext(p->Selected_Item())));
  };
  c.From_Period = period(f_from_period);
  c.To_Period = period(f_to_period);
  c.From_Budget_Period = period(f_from_budget);
  c.To_Budget_Period = period(f_to_budget);
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  // The three Extra_ calls go through a non-const pointer so that Criteria itself can stay const
  // for its callers.
  auto* self = const_cast<TQ_Compare_Budget*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Compare_Budget

TR_Compare_Budget::TR_Compare_Budget(platform::Component* owner) : O_ROForm(owner) {
  // This id has to equal the ROForm_Id given in the criteria form's constructor, since that text
  // ties the two forms together. The rest of this constructor only lays out the report: its
  // lambdas run later, against data that Init_Report loads.
  Form_Prop()->Id("R_COMPARE_BUDGET");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1100, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 150);
  // A reference to the member, not a copy. The header lambdas that use it outlive this constructor
  // and must see the values Init_Report assigns to f_criteria later; a local copy would be gone by
  // then.
  const T_Compare_Budget_Criteria& c = f_criteria;
  Header_Item(header, "REPORTTITLE", 150, 5, 450, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, &c](T_Language l) { return f_names.Name(session_id(), c.Rep_Type, c.From_Id, l); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, &c](T_Language l) { return f_names.Name(session_id(), c.Rep_Type, c.To_Id, l); });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ",
              [&c](T_Language l) { return Posting_Text(c.Posted_Only, l); });
  // The three items are kept together because they print only for a grouped report; Init_Report
  // shows or hides them as one.
  f_grp_items = {
      Header_Item(header, "GRP_TYPE_TITLE", 340, 105, 300, "مجمع على", "Group By", [this](T_Language l) {
        // The criteria hold just the dictionary id of the grouping, so its readable caption is
        // taken from the combo on the criteria form.
        return f_criteria.Grp_Type.empty() ? std::string() : Combo_Caption(Get_Control_Of("GRP_TYPE"), l);
      }),
      Header_Item(header, "GRP_FROM_ID", 660, 105, 250, "من رقم", "From ID", [&c](T_Language) { return c.Grp_From_Id; }),
      Header_Item(header, "GRP_TO_ID", 660, 125, 250, "إلى رقم", "To ID", [&c](T_Language) { return c.Grp_To_Id; })};
  Header_Item(header, "CURR_STATUS", 20, 125, 300, "", "",
              [](T_Language l) { return std::string(l == T_Language::ARABIC ? "للعملة المحلية" : "For Local Currency"); });
  f_table = &Report_Table(report, 155);
  // Two lines for the titles that take two ("Variance Amount" was cut to its first line).
  f_table->Header_Height_Value = 32;
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_ID_Column>(t, "ID_COL", "الرقم", "Id Code", 0, 110, [this](T_Language) {
    const T_Compare_Budget_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "NAME_COL", "الإسم", "Name", 1, 170, [this](T_Language l) {
    const T_Compare_Budget_Row* r = Current();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  // The callback takes pick by value because it outlives this call. Away from a valid row it
  // yields 0, so a summed column gains nothing from such a call.
  const auto amount = [this, &t](const char* id, const char* a, const char* l, int order, bool summed,
                                 std::function<long double(const T_Compare_Budget_Row&)> pick) {
    O_Rep_Num_Column* col = Rep_Amount(t, id, a, l, order, summed, [this, pick]() -> long double {
      const T_Compare_Budget_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    });
    col->Negative_Format = T_Negative_Num_Format::nfSigned;
    if (!summed) col->Show_Item();
    return col;
  };
  amount("TRANS_BALANCE", "حركة الفترة", "Trans. Balance", 2, true, [](const T_Compare_Budget_Row& r) { return r.Trans; });
  amount("BUDGET_BALANCE", "موازنة الفترة", "Budget Period", 3, true, [](const T_Compare_Budget_Row& r) { return r.Budget; });
  amount("VARIANCE_AMOUNT", "قيمة الفرق", "Variance Amount", 4, true,
         [](const T_Compare_Budget_Row& r) { return r.Variance(); });
  // A ratio prints blank only where there is none (no budget); a ratio of nought prints 0.00, as
  // every other figure does.
  const auto ratio_column = [this, &t](const char* id, const char* a, const char* l, int order,
                                       bool (*ratio_of)(const T_Compare_Budget_Row&, long double&)) {
    O_Rep_Ratio_Column* col = Rep_Ratio(t, id, a, l, order, false);
    col->Show_Item();
    // The returned bool, not the figure, decides between a blank and a number: false without a row
    // or when ratio_of finds no ratio, true with the figure placed in the reference.
    col->Row_Ratio = [this, ratio_of](long double& ratio) {
      const T_Compare_Budget_Row* r = Current();
      return r != nullptr && ratio_of(*r, ratio);
    };
  };
  ratio_column("VARIANCE_RATIO", "نسبة الفرق", "Variance Ratio", 5, &Variance_Ratio);
  ratio_column("PERIOD_RATIO", "نسبة المنفذ", "Done  Ratio", 6, &Done_Ratio);
  amount("TOTAL_BUDGET", "إحمالي الموازنة", "Total Budget", 7, true,
         [](const T_Compare_Budget_Row& r) { return r.Total_Budget; });
  // Listed from the outermost group to the innermost; the keys below rely on this nesting.
  const struct {
    const char* id;
    int level;
  } groups[] = {{"LEVEL_GRP", 0}, {"ID_GRP", 2}, {"ID_DETAIL_GRP", 3}};
  for (const auto& g : groups) {
    O_Rep_Group* group = t.Add_Group(g.id);
    group->Group_Level = g.level;
    group->Footer_Draw = LOGIC_TRUE;
    group->Hide_Item();
    // A std::string makes the == tests below compare text and not pointers, and each lambda keeps
    // its own copy after the loop has moved on.
    const std::string gid = g.id;
    // Each key includes the keys of the groups around it, so a change outside also starts a new
    // group inside. Upper group 1, group 12 and detail group 3 give "1|12|3"; the same detail
    // group under group 13 gives "1|13|3" and is kept apart. A row out of range gives an empty
    // key.
    f_feed.Key(*group, [this, gid](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Compare_Budget_Row& r = f_rows[static_cast<std::size_t>(row)];
      if (gid == "LEVEL_GRP") return r.Level_Grp_Id;
      if (gid == "ID_GRP") return r.Level_Grp_Id + "|" + r.Grp_Id;
      return r.Level_Grp_Id + "|" + r.Grp_Id + "|" + r.Detail_Grp_Id;
    });
    // The names come from different places: the upper group is looked up in the grouping's
    // dictionary, the detail group in the report type's dictionary, while the middle group has its
    // names on the row.
    const auto text = [this, gid](T_Language l) -> std::string {
      const T_Compare_Budget_Row* r = Current();
      if (r == nullptr) return {};
      if (gid == "LEVEL_GRP")
        return Code_Header(r->Level_Grp_Id, f_names.Name(session_id(), f_criteria.Grp_Type, r->Level_Grp_Id, l), l);
      if (gid == "ID_GRP") return Code_Header(r->Grp_Id, l == T_Language::ARABIC ? r->Grp_AName : r->Grp_LName, l);
      return Code_Header(r->Detail_Grp_Id, f_names.Name(session_id(), f_criteria.Rep_Type, r->Detail_Grp_Id, l), l);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  // The row count is asked for through a lambda, so the feed sees the rows of the latest run. A
  // row whose Printed is false is refused by the second lambda yet keeps its place in f_rows, and
  // row numbers remain plain indexes.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  t.Row_Code = [this] {
    const T_Compare_Budget_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Compare_Budget::~TR_Compare_Budget() = default;

// The pointer leads into f_rows and holds only until Init_Report clears or refills it, so use it
// at once and do not store it. It is null when the feed is not on a valid row, which each callback
// tests.
const T_Compare_Budget_Row* TR_Compare_Budget::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Runs at the start of each print, in a fixed order: read the criteria, adjust them, load the
// rows, restart the feed, then show or hide the parts the criteria call for. Setting go_on to
// LOGIC_FALSE stops the report.
void TR_Compare_Budget::Init_Report(T_Logic& go_on) {
  // When the request form is not a TQ_Compare_Budget, the criteria already held in f_criteria are
  // used as they are.
  if (auto* q = dynamic_cast<TQ_Compare_Budget*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Compare_Budget_Criteria(session_id(), f_criteria);
  // Old rows and names go before the load, so a failed adjustment, which skips the load, cannot
  // leave the previous run's data behind.
  f_rows.clear();
  f_names.Clear();
  if (f_error == 0) f_error = Compare_Budget_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    // A load that failed may have added some rows already; they are dropped so that no partial
    // report can be printed.
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Compare_Budget_Criteria& c = f_criteria;
  const bool grouped = !c.Grp_Type.empty();
  // Ungrouped, the grouping's captions would print with no value.
  for (O_Text_Item* item : f_grp_items) grouped ? item->Show_Item() : item->Hide_Item();
  // A grouping at level 1 has no level above it, so the upper group needs level 2 or deeper, and
  // the user can still switch it off.
  Show_Rep_Item(*f_table, "LEVEL_GRP", grouped && c.Grp_Level_No >= 2 && !Rep_Flag(Get_Control_Of("NO_UPPER_LEVEL")));
  Show_Rep_Item(*f_table, "ID_GRP", grouped);
  // This group depends on the level of the report's own ids and not on the grouping, so it can
  // appear in an ungrouped report too. Its check box is read straight from the form, as Criteria
  // does not carry it.
  Show_Rep_Item(*f_table, "ID_DETAIL_GRP", c.Id_Level_No >= 2 && Rep_Flag(Get_Control_Of("DETAIL_UPPER_LEVEL")));
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

}  // namespace zyl
