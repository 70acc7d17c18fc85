// The budget reports (quarters, months, one month): their criteria form TQ_Budget_Form and report form
// TR_Budget_Report.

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
// TQ_Budget_Form

namespace {

// The switch has no default branch, so a compiler that checks enum switches can point out a member
// added later. The empty string after it answers only for a value outside the three.
const char* Budget_Form_Id(T_Budget_Member m) {
  switch (m) {
    case T_Budget_Member::bmQuarter: return "Q_QUARTER_BUDGET";
    case T_Budget_Member::bmMonths: return "Q_MONTHES_BUDGET";
    case T_Budget_Member::bmOneMonth: return "Q_ONE_MONTH_BUDGET";
  }
  return "";
}

// Used on both sides: the criteria form names its report by this id and the report form takes it
// as its own, so the two always agree.
const char* Budget_Report_Id(T_Budget_Member m) {
  switch (m) {
    case T_Budget_Member::bmQuarter: return "R_QUARTER_BUDGET";
    case T_Budget_Member::bmMonths: return "R_MONTHES_BUDGET";
    case T_Budget_Member::bmOneMonth: return "R_ONE_MONTH_BUDGET";
  }
  return "";
}

// Each member's own title, as its menu item names it: the criteria form's caption and the title
// printed at the top of its report.
std::pair<const char*, const char*> Budget_Title(T_Budget_Member m) {
  // Arabic first, Latin second. Both point to string literals, so the pointers stay valid after
  // the call.
  switch (m) {
    case T_Budget_Member::bmQuarter: return {"تقرير الموزنة ربع السنوى مقارن", "Quarter Comparison Budget Rep."};
    case T_Budget_Member::bmMonths: return {"تقرير مقارنة الشهور للموازنة التقديرية ", "Months Budget Comparison"};
    case T_Budget_Member::bmOneMonth: return {"الموازنة التقديرية لشهر", "Budget Monthly Report"};
  }
  return {"", ""};
}

// Builds the controls common to the three members, then appends the check box that only one of
// them has; the quarter member gets none. Rows 3 and 4 are left free for the year and period
// combos, which the constructor places by hand.
T_Form_Decl Budget_Decl(T_Budget_Member m) {
  T_Form_Decl decl{
      .Id = Budget_Form_Id(m),
      .ACaption = Budget_Title(m).first,
      .LCaption = Budget_Title(m).second,
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من حساب رقم", .LCaption = "From A/c ID"},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى حساب رقم", .LCaption = "To A/c ID", .Row = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المسـتوى المطــلوب", .LCaption = "Printed  Level ", .Row = 2},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 2, .Col = 1},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 6},
      }};
  if (m == T_Budget_Member::bmMonths)
    decl.Ctrls.push_back({.Id = "YEAR_COMPARISON", .Kind = dkCheck, .ACaption = "مقارن مع إجمالى السنة",
                          .LCaption = "Compartive With Year Total", .Row = 5});
  if (m == T_Budget_Member::bmOneMonth)
    decl.Ctrls.push_back({.Id = "GROUP_BY_AC_GRP", .Kind = dkCheck, .ACaption = "مجمع على مجموعة الحساب",
                          .LCaption = "Group By A/c Group", .Row = 5});
  return decl;
}

}  // namespace

// One form class serves three reports: the member chooses the ids, the titles, the extra check box
// and the period combos. The report form needs the same member, since it looks up controls that
// exist only for some of them.
TQ_Budget_Form::TQ_Budget_Form(platform::Component* owner, T_Budget_Member member)
    : TQ_Dimension_Form(owner), f_member(member) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id(Budget_Form_Id(member));
  prop->ROForm_Id(Budget_Report_Id(member));
  // The columns carry the prefix TRANS, so the statement that receives these conditions must know
  // a table by that name.
  f_selectable = {"CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID"};
  // One declaration is kept per member for the life of the program. A map does not move its
  // entries, so the reference stays valid when another member's declaration is added. The argument
  // is built on each call, but an existing entry is not replaced.
  static std::map<T_Budget_Member, T_Form_Decl> decls;
  const T_Form_Decl& decl = decls.try_emplace(member, Budget_Decl(member)).first->second;
  const T_Form_Layout layout = Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  // Places a combo in the two-column grid by hand: rows are 28 apart and each column is half the
  // form wide. Row 3 lies 84 below the first row and row 4 lies 112 below it, which puts the
  // combos in the rows the declaration left free.
  const auto combo = [this](O_Period_Items_Combo* c, const char* id, const char* ac, const char* lc, int row, int col) {
    c->set_name(id);
    c->ID(id);
    c->set_parent(this);
    c->Caption().Assign(ac, lc);
    c->Caption_Width(150);
    const int w = kForm_Width / 2 - 2 * kDecl_Margin;
    c->set_bounds(kDecl_Margin + col * (kForm_Width / 2), O_Custom_Bar::kHeight + kDecl_Margin + row * 28, w, 24);
    return c;
  };
  f_year = combo(new O_Year_Combo(this), "YEAR_ORDER", "السنة", "Year", 3, 0);
  // The quarter and months members have one period, read as "up to". The one-month member has two,
  // the month itself and the month its cumulative columns run to. Only that member gets f_up_to,
  // so later code tests it for null.
  switch (member) {
    case T_Budget_Member::bmQuarter:
      f_period = combo(new O_Quarter_Combo(this), "QUARTER_NO", "حتى الربع رقم", "Up To Quarter", 3, 1);
      break;
    case T_Budget_Member::bmMonths:
      f_period = combo(new O_Month_Combo(this), "MONTH_NO", "حتى شهر", "Up To Month", 3, 1);
      break;
    case T_Budget_Member::bmOneMonth:
      f_period = combo(new O_Month_Combo(this), "MONTH_NO", "عن شهر", "For Month", 3, 1);
      f_up_to = combo(new O_Month_Combo(this), "UP_TO_MONTH", "حتى شهر", "Up To Month", 4, 1);
      break;
  }
  Add_Where_List(layout.Client_Height + 10);
  set_client_size(kForm_Width, layout.Client_Height + 90);
  // Done after the combos made by hand have their ids and parent, so that they are in place along
  // with the declared controls.
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Bind_Level_Check("LEVEL_NO");
  prop->OnStartForm = [this](platform::Component*) {
    // The items are filled before an index is set, since index 0 means nothing in an empty combo.
    // The period combos start on their first item; the year keeps whatever selection Fill_Items
    // leaves.
    for (O_Period_Items_Combo* c : {f_year, f_period, f_up_to})
      if (c != nullptr) c->Fill_Items();
    if (f_period != nullptr) f_period->Selected_Item(0);
    if (f_up_to != nullptr) f_up_to->Selected_Item(0);
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
  };
}

T_Budget_Criteria TQ_Budget_Form::Criteria() const {
  T_Budget_Criteria c;
  c.Member = f_member;
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  // Takes the number from the selected item's Arabic text, not from its position: an item with the
  // text "3" gives 3 wherever it stands in the list. A missing combo or an empty selection gives
  // the fallback.
  const auto value = [](O_Period_Items_Combo* combo, int fallback) {
    if (combo == nullptr || combo->Selected_Item() < 0) return fallback;
    return static_cast<int>(Str2Num(combo->get_buffer_atext(combo->Selected_Item())));
  };
  c.Year_Order = value(f_year, 1);
  // Only one of the two numbers is set; the other keeps its default. The period combo holds
  // quarters for one member and months for the others.
  if (f_member == T_Budget_Member::bmQuarter) c.Quarter_No = value(f_period, 1);
  else c.Month_No = value(f_period, 1);
  // Without an up-to combo this is 1, a value that matters only for the one-month member.
  c.Up_To_Month = value(f_up_to, 1);
  c.Extra_Where = const_cast<TQ_Budget_Form*>(this)->Extra_Where();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Budget_Report

TR_Budget_Report::TR_Budget_Report(platform::Component* owner, T_Budget_Member member)
    : O_ROForm(owner), f_member(member) {
  Form_Prop()->Id(Budget_Report_Id(member));
  Form_Prop()->Caption().Assign("أرصـدة الحسـابات  مقارنة", "Account Balances Summary");
  O_CustomReport& report = Get_Report();
  // The months member has up to twelve month columns and therefore gets a wider page. Init_Report
  // passes the same widths to Fit_Report_Width, so the two places must change together.
  Fed_Report(report, member == T_Budget_Member::bmMonths ? 1700 : 1152,
             [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  // Refers to the member itself, so the header callbacks see the criteria that Init_Report assigns
  // later.
  const T_Budget_Criteria& c = f_criteria;
  // The report's own title (its menu item's, through the criteria form), not the window's caption
  // that the three reports share.
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this, member](T_Language l) {
    // A title of spaces counts as none. The member's own title is also the answer when the report
    // has no budget criteria form behind it.
    if (auto* q = dynamic_cast<TQ_Budget_Form*>(RQForm()); q != nullptr && !Trim_Text(q->Title().Get(l)).empty())
      return q->Title().Get(l);
    return std::string(l == T_Language::ARABIC ? Budget_Title(member).first : Budget_Title(member).second);
  });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من حساب رقم", "From A/c ID", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى حساب رقم", "To A/c ID", [&c](T_Language) { return c.To_Id; });
  // The criteria hold the year and the period as bare numbers; the captions the user saw are still
  // in the criteria form's combos, so they are read from there.
  Header_Item(header, "YEAR_ORDER", 20, 65, 300, "السنة", "Year", [this](T_Language l) {
    return Combo_Caption(Get_Control_Of("YEAR_ORDER"), l);
  });
  Header_Item(header, "PERIOD_NO", 340, 65, 300, member == T_Budget_Member::bmQuarter ? "حتى الربع رقم" : "الشهر",
              member == T_Budget_Member::bmQuarter ? "Up To Quarter" : "Month", [this, member](T_Language l) {
                return Combo_Caption(Get_Control_Of(member == T_Budget_Member::bmQuarter ? "QUARTER_NO" : "MONTH_NO"), l);
              });
  f_table = &Report_Table(report, 115);
  // Two lines for the titles that take two ("Budget Up To Date", "Last Year Month Trans").
  f_table->Header_Height_Value = 32;
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_ID_Column>(t, "ACC_ID", "الرقم", "Id. Code", 1, 110, [this](T_Language) {
    const T_Budget_Report_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_NAME", "الأسم", " Name", 2, 170, [this](T_Language l) {
    const T_Budget_Report_Row* r = Current();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  // Adds an amount column whose value is picked from the row being printed, or 0 when there is
  // none. The picker is copied into the column's callback, because it is called long after this
  // constructor has returned.
  const auto amount = [this, &t](const char* id, const char* a, const char* l, int order,
                                 std::function<long double(const T_Budget_Report_Row&)> pick) {
    // Revenues and expenses side by side: the amounts keep their sign.
    Rep_Amount(t, id, a, l, order, true, [this, pick]() -> long double {
      const T_Budget_Report_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    })->Negative_Format = T_Negative_Num_Format::nfSigned;
  };
  switch (member) {
    case T_Budget_Member::bmQuarter: {
      const char* names[4][2] = {{"الربع الأول", "First Quarter "},
                                 {"الربع الثانى", "Second Quarter"},
                                 {"الربع الثالث", "Third Quarter"},
                                 {"الربع الرابع", "Fourth Quarter"}};
      // The quarters take the order numbers 3 to 6, and the total follows at 7. Init_Report builds
      // the ids QUARTER_1 to QUARTER_4 in the same way to hide the later ones.
      for (int k = 0; k < 4; ++k)
        amount(("QUARTER_" + std::to_string(k + 1)).c_str(), names[k][0], names[k][1], 3 + k,
               [k](const T_Budget_Report_Row& r) { return r.Slots[static_cast<std::size_t>(k)]; });
      amount("TOTAL", "الإجمالي", "Total", 7, [](const T_Budget_Report_Row& r) { return r.Total; });
      amount("PERV_YEAR", "السنة السابقة", "Prev. Year", 8, [](const T_Budget_Report_Row& r) { return r.Prev_Year; });
      amount("BUDGET", "الموازنة حتى تاريخه", "Budget Up To Date", 9, [](const T_Budget_Report_Row& r) { return r.Budget; });
      // The two ids name the columns whose sums the footers divide, while the two pickers give the
      // same amounts for a single row. Both pairs must describe the same figures, or rows and
      // footers would disagree.
      Ratio_Column("RATIO", "نسبة المنفذ", "Ratio", 10, "TOTAL", "BUDGET", [](const T_Budget_Report_Row& r) { return r.Total; },
                   [](const T_Budget_Report_Row& r) { return r.Budget; });
      break;
    }
    case T_Budget_Member::bmMonths:
      // Slot 0 is month 1. The captions stay empty here because Init_Report sets the month names
      // on each run. The twelve columns take the order numbers 3 to 14.
      for (int k = 0; k < 12; ++k)
        amount(("MONTH_" + std::to_string(k + 1)).c_str(), "", "", 3 + k,
               [k](const T_Budget_Report_Row& r) { return r.Slots[static_cast<std::size_t>(k)]; });
      amount("TOTAL", "الإجمالي", "Total", 15, [](const T_Budget_Report_Row& r) { return r.Total; });
      amount("BUDGET", "الموازنة حتى تاريخه", "Budget Up To Date", 16, [](const T_Budget_Report_Row& r) { return r.Budget; });
      amount("YEAR_BUDGET", "موازنة السنة", "Year Budget", 17, [](const T_Budget_Report_Row& r) { return r.Year_Budget; });
      // Computed from two fields of the row: a year budget of 1200 and a total of 450 leave 750. A
      // total above the budget gives a negative rest, which prints with its sign.
      amount("REST_BUDGET", "الباقى من الموازنة", "Rest Of Budget", 18,
             [](const T_Budget_Report_Row& r) { return r.Year_Budget - r.Total; });
      Ratio_Column("RATIO", "نسبة المنفذ", "Ratio", 19, "TOTAL", "BUDGET", [](const T_Budget_Report_Row& r) { return r.Total; },
                   [](const T_Budget_Report_Row& r) { return r.Budget; });
      break;
    case T_Budget_Member::bmOneMonth:
      // This member has two sets of figures, each with its own ratio: the month alone, then the
      // total up to the second month. The id BUDGET stands for the month's budget here, but for
      // the budget up to date in the other two members.
      amount("MONTH_1", "حركة الشهر", "Month Trans", 3, [](const T_Budget_Report_Row& r) { return r.Month; });
      amount("BUDGET", "موازنة الشهر", "Month Budget", 4, [](const T_Budget_Report_Row& r) { return r.Month_Budget; });
      amount("MONTH_1_LAST_YAER", "حركة شهر العام الماضي", "Last Year Month Trans", 5,
             [](const T_Budget_Report_Row& r) { return r.Month_Last_Year; });
      Ratio_Column("MONTH_RATIO", "نسبة المنفذ", "Ratio %", 6, "MONTH_1", "BUDGET",
                   [](const T_Budget_Report_Row& r) { return r.Month; }, [](const T_Budget_Report_Row& r) { return r.Month_Budget; });
      amount("TOTAL_UP_TO_DATE", "الإجمالي حتى", "Total Up To", 7, [](const T_Budget_Report_Row& r) { return r.Total_Up_To; });
      amount("BUDGET_UP_TO_DATE", "الموازنة حتى", "Budget Up To", 8, [](const T_Budget_Report_Row& r) { return r.Budget_Up_To; });
      amount("TOTAL_UP_TO_DATE_LAST_YAER", "العام الماضي الإجمالي حتى", "Last Year Total Up To", 9,
             [](const T_Budget_Report_Row& r) { return r.Total_Up_To_Last_Year; });
      // Uses the cumulative pair, so it can differ from the month's ratio: 50 of 100 in the month
      // and 300 of 400 up to date are two separate results.
      Ratio_Column("RATIO", "نسبة المنفذ", "Ratio", 10, "TOTAL_UP_TO_DATE", "BUDGET_UP_TO_DATE",
                   [](const T_Budget_Report_Row& r) { return r.Total_Up_To; }, [](const T_Budget_Report_Row& r) { return r.Budget_Up_To; });
      amount("BUDGET_YEAR_TOTAL", "موازنة العام", "Total Year Budget", 11, [](const T_Budget_Report_Row& r) { return r.Year_Budget; });
      break;
  }
  // Groups: the account group (one-month member), then the parent account.
  const struct {
    const char* id;
    int level;
  } groups[] = {{"AC_TYPE_GRP", 1}, {"ACC_GRP", 2}};
  // Both groups are added for each member but start hidden; Init_Report shows the ones the
  // criteria ask for. Level 1 is the outer group, so the parent accounts lie within an account
  // group.
  for (const auto& g : groups) {
    O_Rep_Group* group = t.Add_Group(g.id);
    group->Group_Level = g.level;
    group->Footer_Draw = LOGIC_TRUE;
    group->Hide_Item();
    const bool by_grp = std::string(g.id) == "AC_TYPE_GRP";
    // The parent's key starts with the account group: parent 12 in group 3 gives "3|12". The same
    // parent under another account group therefore has a different key and is not merged with it.
    // A row outside the list gives an empty key.
    f_feed.Key(*group, [this, by_grp](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Budget_Report_Row& r = f_rows[static_cast<std::size_t>(row)];
      return by_grp ? r.Ac_Grp : r.Ac_Grp + "|" + r.Father_Id;
    });
    const auto text = [this, by_grp](T_Language l) -> std::string {
      const T_Budget_Report_Row* r = Current();
      if (r == nullptr) return {};
      const bool arabic = l == T_Language::ARABIC;
      // The account group's name is fetched through the output argument. The row carries only its
      // id, while the parent's two names are already on the row.
      if (by_grp) {
        std::string name;
        arabic ? Get_Ac_Grp_AName(r->Ac_Grp, name) : Get_Ac_Grp_LName(r->Ac_Grp, name);
        return name;
      }
      // A parent 12 named Cash prints as "Id :12 Cash" in Latin.
      return (arabic ? "رقـــم  : " : "Id :") + r->Father_Id + " " + (arabic ? r->Father_AName : r->Father_LName);
    };
    // Each event holds its own copy of the text callback, since the local one ends with this pass
    // of the loop.
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  // Rows not marked as printed stay in f_rows, but the feed is told not to print them. The range
  // test also covers a list emptied after an error.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  t.Row_Code = [this] {
    const T_Budget_Report_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Budget_Report::~TR_Budget_Report() = default;

// Adds a ratio column with three sources, for the row, the group footers and the report footer.
// All three go through Budget_Ratio with the same setting for the sign, so they follow one rule.
// Each answers false when there is no ratio to print.
void TR_Budget_Report::Ratio_Column(const char* id, const char* acaption, const char* lcaption, int order,
                                    const char* movement_id, const char* budget_id,
                                    std::function<long double(const T_Budget_Report_Row&)> movement,
                                    std::function<long double(const T_Budget_Report_Row&)> budget) {
  // A ratio prints blank only where there is none (no budget); a ratio of nought prints 0.00, on a
  // row as on the footers.
  O_Rep_Ratio_Column* c = Rep_Ratio(*f_table, id, acaption, lcaption, order, true);
  // The quarter report's ratio is of the movement's size; the others keep its sign.
  const bool absolute = f_member == T_Budget_Member::bmQuarter;
  // The pickers are captured by value, because the callback outlives this call.
  c->Row_Ratio = [this, movement, budget, absolute](long double& ratio) {
    const T_Budget_Report_Row* r = Current();
    return r != nullptr && Budget_Ratio(movement(*r), budget(*r), ratio, absolute);
  };
  // A footer's ratio is the ratio of its sums, never a sum of ratios.
  const std::string m = movement_id, b = budget_id;
  // Rows of 50 against 100 and 30 against 200 give a footer of 80 against 300. The sums are read
  // from the amount columns when the footer prints, so those columns must exist under the given
  // ids; if one is not found, the ratio stays blank.
  c->Group_Ratio = [this, m, b, absolute](int level, long double& ratio) {
    O_Rep_Column* mc = f_table->Column(m);
    O_Rep_Column* bc = f_table->Column(b);
    return mc != nullptr && bc != nullptr &&
           Budget_Ratio(mc->Group_Value_asnum(T_Language::LATIN, level),
                        bc->Group_Value_asnum(T_Language::LATIN, level), ratio, absolute);
  };
  // The same rule for the end of the report, taken from the columns' report totals instead of a
  // group level.
  c->Report_Ratio = [this, m, b, absolute](long double& ratio) {
    O_Rep_Column* mc = f_table->Column(m);
    O_Rep_Column* bc = f_table->Column(b);
    return mc != nullptr && bc != nullptr && Budget_Ratio(mc->Rep_Total, bc->Rep_Total, ratio, absolute);
  };
}

// Null when the feed is on no row, for instance while the header prints before the first one. The
// callbacks rely on this and answer with an empty text, 0 or no ratio.
const T_Budget_Report_Row* TR_Budget_Report::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Reads the criteria and rows for one run, then shows the columns and groups that fit them. The
// columns were all created in the constructor, so a run only changes what is visible.
void TR_Budget_Report::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_Budget_Form*>(RQForm())) {
    f_criteria = q->Criteria();
    // The report's own member wins over the form's, because the columns built in the constructor
    // fit only that member's rows.
    f_criteria.Member = f_member;
  }
  f_rows.clear();
  f_error = Budget_Rows(session_id(), f_criteria, f_rows);
  // Follows the new rows on both paths, so that no position from an earlier run points into the
  // replaced list.
  f_feed.Restart();
  // On an error the rows are dropped and the run is stopped, so a partly filled list is not
  // printed.
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Budget_Criteria& c = f_criteria;
  O_Dict* dict = Report_Dict(session_id(), "ACC");
  // Without the account dictionary the depth counts as 1, which also hides the parent group below.
  const int levels = dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  // A level below 1 or beyond the depth means the deepest one: with four levels, 0 and 9 both give
  // 4, while 2 stays 2.
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  // At level 1 the accounts have no parent to be grouped under, so the group is shown only from
  // level 2 on.
  Show_Rep_Item(*f_table, "ACC_GRP", level > 1 && !c.No_Upper_Level);
  // The member is tested first, because only the one-month form has this check box.
  Show_Rep_Item(*f_table, "AC_TYPE_GRP", f_member == T_Budget_Member::bmOneMonth && Rep_Flag(Get_Control_Of("GROUP_BY_AC_GRP")));
  // Up to quarter 2, the columns of quarters 1 and 2 show and those of 3 and 4 are hidden. Setting
  // all four each time also brings back columns that an earlier run had hidden.
  if (f_member == T_Budget_Member::bmQuarter)
    for (int k = 1; k <= 4; ++k) Show_Rep_Item(*f_table, "QUARTER_" + std::to_string(k), k <= c.Quarter_No);
  if (f_member == T_Budget_Member::bmMonths) {
    // Up to month 5, the first five columns show. Each column gets its name, hidden or not, so its
    // caption is right when a later run shows it.
    for (int k = 1; k <= 12; ++k) {
      const std::string id = "MONTH_" + std::to_string(k);
      Show_Rep_Item(*f_table, id, k <= c.Month_No);
      if (O_Rep_Column* col = f_table->Column(id))
        col->Caption.Assign(Month_AName(k), Month_LName(k));
    }
    // The year's budget and what is left of it appear together, and only when the user asks for
    // the comparison with the year.
    const bool year = Rep_Flag(Get_Control_Of("YEAR_COMPARISON"));
    Show_Rep_Item(*f_table, "YEAR_BUDGET", year);
    Show_Rep_Item(*f_table, "REST_BUDGET", year);
  }
  // Must follow all the showing and hiding above, since the order and the width are worked out for
  // the columns that remain.
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, f_member == T_Budget_Member::bmMonths ? 1700 : 1152);
}

}  // namespace zyl
