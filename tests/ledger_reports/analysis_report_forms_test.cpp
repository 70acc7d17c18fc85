// The ledger's analysis reports as a user takes them: each criteria form opened by its id (as its menu
// item opens it), filled, Display (F4), and the report's printed cells read back against plain SQL
// sums of the stored lines and budget rows; a page of each written to PDF and rendered to PNG.
// Accounts analysed by cost centre (a "No Code" row, analysis rows out of the totals, a null-void line
// counted, a failing reading stopping the report), the transaction summary by voucher and its double
// click into the account activity, four periods of three months, the code matrix, the three budget
// reports (the ratio of the sums in the footers, the year of the fiscal year's periods) and the budget
// comparison.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../reporting/print_capture.h"
#include "controls/custom_buttons.h"
#include "forms/toolbars.h"

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "ledger_reports/analysis_report_forms.h"
#include "foundation/dates.h"
#include "ledger_reports/criteria_controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "report_road_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Analysis_Report_Forms_Test : public Ledger_Report_Road_Test {
 protected:
  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Analysis_Report_Forms();
  }
  static void Set(TQ_Dimension_Form& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->AsText(text);
  }
  static void Choose(TQ_Dimension_Form& q, const char* id, const std::string& value) {
    auto* combo = dynamic_cast<O_ComboBox*>(q.Ctrl(id));
    ASSERT_NE(combo, nullptr) << id;
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == value) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << id << " has no item " << value;
  }
  template <typename R>
  R& Fire(TQ_Dimension_Form& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  static std::vector<std::string> Trimmed(std::vector<std::string> texts) {
    for (std::string& t : texts) t = Trim_Text(t);
    return texts;
  }
  static std::vector<long double> Group_Footers(O_CustomReport& report, const O_Rep_Column* column,
                                                const O_Rep_Group* group) {
    std::vector<long double> n;
    for (const O_Element* e : Cells(report, column, T_Element_Parent::epGroupFooter))
      if (e->Second_Parent == group) n.push_back(e->Arabic_Value.AsNum());
    return n;
  }
  static std::vector<std::string> Headers(O_CustomReport& report, const O_Rep_Group* group) {
    std::vector<std::string> texts;
    for (int p = 0; p < report.PageCount(); ++p) {
      const O_Rep_Page& page = *report.Pages.Get_Item(p);
      for (int i = 0; i < page.Element_Count(); ++i) {
        const O_Element* e = page.Get_Element(i);
        if (e->Parent_Item != group || e->Second_Parent != nullptr) continue;
        if (const std::string text = e->Latin_Value().AsText(); !text.empty()) texts.push_back(text);
      }
    }
    return texts;
  }
  long double Balance(const std::string& like, const std::string& bs_from, const std::string& pl_from,
                      const std::string& to, const std::string& extra = "") {
    return Plain_Sum(like, bs_from, pl_from, to, false, extra).Balance;
  }
  void Budgetary(const char* account) { Sql(std::string("Update &ACC_TABLE Set HAS_BUDGET = \"1\" Where GL_AC_ID = \"") + account + "\""); }
};

const std::string kNoCc = "(T.CC_ID Is Null Or T.CC_ID = \"\")";
const std::string kCc1 = "T.CC_ID = \"CC1\"";
const std::string kCc2 = "T.CC_ID = \"CC2\"";

TEST_P(Analysis_Report_Forms_Test, AccountsByCostCentreHaveNoCodeRowsOutOfTheTotals) {
  // The lines of the voucher whose VOID is null carry no cost centre.
  Sql("Update &TRANSACTION_TBL Set CC_ID = NULL Where TRANS_NO = \"" + v_null_void_2025 + "\"");
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    auto& q = Open<TQ_GL_Balance_Analysis>("Q_GL_BALANCE_ANALYSIS", language);
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "1-00-000-0000");
    EXPECT_FALSE(q.Ctrl("GRP_FROM_ID")->enabled());
    Set(q, "TO_ID", "9-99-999-9999");
    Choose(q, "GRP_TYPE", "CC");
    EXPECT_TRUE(q.Ctrl("GRP_FROM_ID")->enabled());
    EXPECT_EQ(Trim_Text(q.Ctrl("GRP_TO_ID")->AsText()), "CC2");
    Set(q, "FROM_DATE", "2025-01-01");
    Set(q, "TO_DATE", "2025-12-31");
    auto& ro = Fire<TR_GL_BALANCE_ANALYSIS>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    EXPECT_EQ(Trimmed(Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData)),
              (std::vector<std::string>{"1-01-001-0001", "", "CC1", "CC2", "1-01-001-0002", "CC1", "2-01-001-0001",
                                        "CC2", "4-01-001-0001", "CC1", "5-01-001-0001", ""}));
    const auto names = Texts(report, t.Column("NAME_COL"), T_Element_Parent::epColumnData, latin);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[1], std::string(10, ' ') + (latin ? "No Code" : "بدون كود"));
    EXPECT_EQ(names[3], std::string(10, ' ') + (latin ? "Centre CC2" : "مركز CC2"));
    // Each row against the stored lines; each code's rows add up to it.
    const auto closing = Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
    const struct {
      const char* like;
      std::string extra;
    } expected[] = {{"1-01-001-0001", ""},  {"1-01-001-0001", kNoCc}, {"1-01-001-0001", kCc1},
                    {"1-01-001-0001", kCc2}, {"1-01-001-0002", ""},    {"1-01-001-0002", kCc1},
                    {"2-01-001-0001", ""},  {"2-01-001-0001", kCc2},  {"4-01-001-0001", ""},
                    {"4-01-001-0001", kCc1}, {"5-01-001-0001", ""},    {"5-01-001-0001", kNoCc}};
    ASSERT_EQ(closing.size(), std::size(expected));
    for (std::size_t i = 0; i < closing.size(); ++i)
      EXPECT_EQ(closing[i], Balance(expected[i].like, "0000-00-00", "2025-01-01", "2025-12-31", expected[i].extra)) << i;
    // The line of a voucher whose VOID is null counts: 250 under CC2 and 15 without a centre.
    EXPECT_EQ(Numbers(report, t.Column("TRANS_DEBIT"), T_Element_Parent::epColumnData).front(), 265);
    // The totals are the codes' own rows: the analysis rows would count every amount twice.
    EXPECT_EQ(Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{Balance("", "0000-00-00", "2025-01-01", "2025-12-31")}));
    To_Pdf(report, latin ? "balance_analysis_by_cc_en" : "balance_analysis_by_cc_ar");
    delete &q;
  }
}

TEST_P(Analysis_Report_Forms_Test, AFailingReadingStopsTheReportWithItsMessage) {
  auto& q = Open<TQ_GL_Balance_Analysis>("Q_GL_BALANCE_ANALYSIS", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  // A selection line the engine refuses: the balances cannot be read.
  q.Extra_Where().push_back("TRANS.NO_SUCH_COLUMN = 1");
  shown.clear();
  auto& ro = Fire<TR_GL_BALANCE_ANALYSIS>(q);
  EXPECT_NE(ro.Rows_Error(), 0);
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(Cells(ro.Get_Report(), ro.Data_Table()->Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData).empty());
}

TEST_P(Analysis_Report_Forms_Test, SummaryByVoucherAndItsDrillDownIntoTheActivity) {
  auto& q = Open<TQ_GL_SUMMARY>("Q_GL_SUMMARY", T_Language::LATIN);
  EXPECT_EQ(Trim_Text(q.Ctrl("INCLUDE_OPEN_BALANCE")->AsText()), "1");
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  // ">" never takes the analysed dimension: the selection moves on.
  q.Obj_List()->Selected_Item(0);
  q.Sel_BtnClick();
  EXPECT_EQ(q.Order_List()->Items_Count(), 0);
  Set(q, "JVR_GROUPED", "1");
  dynamic_cast<O_MedControl*>(q.Ctrl("JVR_GROUPED"))->Fire_Change();
  EXPECT_EQ(Trim_Text(q.Ctrl("INCLUDE_OPEN_BALANCE")->AsText()), "0");
  {
    auto& ro = Fire<TR_GL_Summary>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    // The vouchers of the year, the void one left out, each line's own movement.
    EXPECT_EQ(Trimmed(Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData)),
              (std::vector<std::string>{"1-01-001-0001", "2-01-001-0001", "1-01-001-0002", "4-01-001-0001",
                                        "1-01-001-0001", "5-01-001-0001"}));
    EXPECT_EQ(Numbers(report, t.Column("TRANS_BALANCE"), T_Element_Parent::epColumnData),
              (std::vector<long double>{250, -250, 70, -70, 15, -15}));
    const auto headers = Headers(report, t.Get_Group_By_Id("GROUP_00"));
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].rfind("JVR Type No : 01- Trans No : " + v_unposted_2025 + "- Ref No : ", 0), 0u) << headers[0];
    EXPECT_NE(headers[0].find(" - Date : 2025-01-20"), std::string::npos) << headers[0];
    EXPECT_EQ(t.Column("CLOSE_BALANCE")->IS_Visible(), LOGIC_FALSE);
    To_Pdf(report, "summary_by_voucher");
  }
  // Without vouchers: the double click on a closing balance opens that code's activity.
  Set(q, "JVR_GROUPED", "0");
  Set(q, "INCLUDE_OPEN_BALANCE", "1");
  auto& ro = Fire<TR_GL_Summary>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  const auto cells = Cells(ro.Get_Report(), ro.Data_Table()->Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front()->Arabic_Value.AsNum(), Balance("1-01-001-0001", "0000-00-00", "2025-01-01", "2025-12-31"));
  // A side with nothing on it prints 0.00, as in the balances report, not a blank.
  for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"})
    for (const O_Element* e : Cells(ro.Get_Report(), ro.Data_Table()->Column(id), T_Element_Parent::epColumnData))
      if (e->Arabic_Value.AsNum() == 0) {
        EXPECT_EQ(Trim_Text(e->Get_Value_Text()), "0.00") << id;
      }
  T_Activity_Criteria fired;
  host.on_form("*", [&](platform::Form& form) {
    if (auto* activity = dynamic_cast<TR_Activity*>(&form)) fired = activity->Criteria();
    return 0;
  });
  ro.Drill_Down(*cells.front(), T_Balance_Column::bcClose);
  EXPECT_EQ(fired.Rep_Type, "ACC");
  EXPECT_EQ(fired.From_Id, "1-01-001-0001");
  EXPECT_EQ(fired.To_Id, "1-01-001-0001");
  EXPECT_EQ(fired.To_Date, "2025-12-31");
  delete &q;
}

TEST_P(Analysis_Report_Forms_Test, FourPeriodsOfThreeMonthsRunToTheClosingBalance) {
  auto& q = Open<TQ_GL_Data_Periods>("Q_GL_DATA_PERIODS", T_Language::LATIN);
  auto* month = dynamic_cast<O_Month_EDIT*>(q.Ctrl("FROM_MONTH"));
  ASSERT_NE(month, nullptr);
  month->AsDate("2025-01-01");
  Set(q, "NO_OF_PERIODS", "4");
  Set(q, "PERIODS_LENGTH", "3");
  q.Compute_Dates();
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), "2025-12-31");
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "INCLUDE_OPEN_BALANCE", "1");
  Set(q, "NO_UPPER_LEVEL", "1");
  // Thirteen periods are refused.
  Set(q, "NO_OF_PERIODS", "13");
  shown.clear();
  EXPECT_EQ(q.Validate_Control("NO_OF_PERIODS"), LOGIC_FALSE);
  EXPECT_FALSE(shown.empty());
  Set(q, "NO_OF_PERIODS", "4");
  auto& ro = Fire<TR_GL_DATA_PERIODS>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  EXPECT_EQ(t.Column("PERIOD_1")->Caption.LText(), "2025-01//2025-03");
  EXPECT_EQ(t.Column("PERIOD_4")->Caption.LText(), "2025-10//2025-12");
  EXPECT_EQ(t.Column("PERIOD_5")->IS_Visible(), LOGIC_FALSE);
  EXPECT_EQ(t.Column("TOTAL")->IS_Visible(), LOGIC_FALSE);
  const auto codes = Trimmed(Texts(report, t.Column("ACC_ID"), T_Element_Parent::epColumnData));
  const auto p1 = Numbers(report, t.Column("PERIOD_1"), T_Element_Parent::epColumnData);
  const auto p4 = Numbers(report, t.Column("PERIOD_4"), T_Element_Parent::epColumnData);
  ASSERT_EQ(codes.size(), p4.size());
  ASSERT_FALSE(codes.empty());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Running balances: the first period closes at its end, the last at the closing balance.
    EXPECT_EQ(p1[i], Balance(codes[i], "0000-00-00", "2025-01-01", "2025-03-31")) << codes[i];
    EXPECT_EQ(p4[i], Balance(codes[i], "0000-00-00", "2025-01-01", "2025-12-31")) << codes[i];
  }
  To_Pdf(report, "data_periods_4x3");
  delete &q;
}

TEST_P(Analysis_Report_Forms_Test, CodeAnalysisOfAccountsByCostCentre) {
  auto& q = Open<TQ_Matrix_Form>("Q_GL_CODE_ANALYSIS", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  ASSERT_EQ(q.Obj_List()->Items_Count(), 2);  // CC1, CC2
  q.Sel_All_BtnClick();
  ASSERT_EQ(q.Selected_List()->Items_Count(), 2);
  auto& ro = Fire<TR_Matrix_Report>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  EXPECT_EQ(t.Column("OBJ_2")->Caption.LText(), "Centre CC2");
  EXPECT_EQ(t.Column("OBJ_3")->IS_Visible(), LOGIC_FALSE);
  // Each cell the year's movement of the account under the centre, from one reading.
  const auto codes = Trimmed(Texts(report, t.Column("CODE_ID"), T_Element_Parent::epColumnData));
  EXPECT_EQ(codes, (std::vector<std::string>{"1-01-001-0001", "1-01-001-0002", "2-01-001-0001", "4-01-001-0001",
                                             "5-01-001-0001"}));
  const auto cc1 = Numbers(report, t.Column("OBJ_1"), T_Element_Parent::epColumnData);
  const auto cc2 = Numbers(report, t.Column("OBJ_2"), T_Element_Parent::epColumnData);
  ASSERT_EQ(cc1.size(), codes.size());
  ASSERT_EQ(cc2.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(cc1[i], Plain_Sum(codes[i], "2025-01-01", "2025-01-01", "2025-12-31", false, kCc1).Balance) << codes[i];
    EXPECT_EQ(cc2[i], Plain_Sum(codes[i], "2025-01-01", "2025-01-01", "2025-12-31", false, kCc2).Balance) << codes[i];
  }
  EXPECT_EQ(cc2, (std::vector<long double>{250, 0, -250, 0, 0}));
  EXPECT_EQ(Numbers(report, t.Column("TRANS_BALANCE"), T_Element_Parent::epColumnFooter), (std::vector<long double>{0}));
  To_Pdf(report, "code_analysis_acc_by_cc");
  delete &q;
}

TEST_P(Analysis_Report_Forms_Test, QuarterAndMonthBudgetsAgainstTheMovement) {
  Budgetary("4-01-001-0001");
  Budgetary("5-01-001-0001");
  {
    auto& q = Open<TQ_Budget_Form>("Q_QUARTER_BUDGET", T_Language::LATIN);
    Set(q, "TO_ID", "9-99-999-9999");
    Choose(q, "YEAR_ORDER", "0002");
    Choose(q, "QUARTER_NO", "1");
    auto& ro = Fire<TR_Budget_Report>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    // Accounts without a budget under their code are left out.
    EXPECT_EQ(Trimmed(Texts(report, t.Column("ACC_ID"), T_Element_Parent::epColumnData)),
              (std::vector<std::string>{"4-01-001-0001", "5-01-001-0001"}));
    EXPECT_EQ(t.Column("QUARTER_2")->IS_Visible(), LOGIC_FALSE);
    const auto total = Numbers(report, t.Column("TOTAL"), T_Element_Parent::epColumnData);
    const auto budget = Numbers(report, t.Column("BUDGET"), T_Element_Parent::epColumnData);
    const auto ratio = Numbers(report, t.Column("RATIO"), T_Element_Parent::epColumnData);
    EXPECT_EQ(total, (std::vector<long double>{-70, 0}));
    EXPECT_EQ(budget, (std::vector<long double>{-60, 30}));
    // |TOTAL| / budget x 100; up to the first quarter the previous year has nothing before it.
    EXPECT_NEAR(static_cast<double>(ratio[0]), 70.0 / -60.0 * 100, 0.005);
    EXPECT_EQ(Numbers(report, t.Column("PERV_YEAR"), T_Element_Parent::epColumnData),
              (std::vector<long double>{0, 0}));
    // The footer's ratio is that of the sums, not the sum of the ratios.
    const auto footer = Numbers(report, t.Column("RATIO"), T_Element_Parent::epColumnFooter);
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_NEAR(static_cast<double>(footer[0]), 70.0 / -30.0 * 100, 0.005);
    To_Pdf(report, "quarter_budget");
    // Up to the second quarter: the previous year's first quarter only (its second holds the
    // expense of June).
    Choose(q, "QUARTER_NO", "2");
    auto& ro2 = Fire<TR_Budget_Report>(q);
    ASSERT_EQ(ro2.Rows_Error(), 0);
    const auto prev = Numbers(ro2.Get_Report(), ro2.Data_Table()->Column("PERV_YEAR"), T_Element_Parent::epColumnData);
    ASSERT_EQ(prev.size(), 2u);
    EXPECT_EQ(prev[0], Balance("4-01-001-0001", "0000-00-00", "2024-01-01", "2024-03-31"));
    EXPECT_EQ(prev[0], -100);
    EXPECT_EQ(prev[1], Balance("5-01-001-0001", "0000-00-00", "2024-01-01", "2024-03-31"));
    EXPECT_EQ(prev[1], 0);
    EXPECT_EQ(Balance("5-01-001-0001", "0000-00-00", "2024-01-01", "2024-06-30"), 40);
    delete &q;
  }
  {
    auto& q = Open<TQ_Budget_Form>("Q_MONTHES_BUDGET", T_Language::LATIN);
    Set(q, "TO_ID", "9-99-999-9999");
    Choose(q, "YEAR_ORDER", "0002");
    Choose(q, "MONTH_NO", "03");
    Set(q, "YEAR_COMPARISON", "1");
    // A budget row of the year's last period and one of the next year's first: the year takes twelve.
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "5-01-001-0001"}, {"PERIOD", "024"}, {"DEBIT", "5"}, {"CREDIT", "0"}}), 0);
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "5-01-001-0001"}, {"PERIOD", "025"}, {"DEBIT", "7"}, {"CREDIT", "0"}}), 0);
    auto& ro = Fire<TR_Budget_Report>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    EXPECT_EQ(t.Column("MONTH_3")->Caption.LText(), Month_LName(3));
    EXPECT_EQ(t.Column("MONTH_4")->IS_Visible(), LOGIC_FALSE);
    EXPECT_EQ(Numbers(report, t.Column("YEAR_BUDGET"), T_Element_Parent::epColumnData),
              (std::vector<long double>{-60, 35}));
    EXPECT_EQ(Numbers(report, t.Column("MONTH_3"), T_Element_Parent::epColumnData), (std::vector<long double>{-70, 0}));
    // The done ratio keeps the movement's sign: the revenue-like account's credit movement of 70
    // against its credit budget of 60 is 116.67% done, not -116.67; nothing moved against 30 is 0.
    std::vector<std::string> printed;
    for (const O_Element* e : Cells(report, t.Column("RATIO"), T_Element_Parent::epColumnData))
      printed.push_back(Trim_Text(e->Get_Value_Text()));
    EXPECT_EQ(printed, (std::vector<std::string>{"116.67", "0.00"}));
    const auto footer = Numbers(report, t.Column("RATIO"), T_Element_Parent::epColumnFooter);
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_NEAR(static_cast<double>(footer[0]), -70.0 / -30.0 * 100, 0.005);
    To_Pdf(report, "months_budget");
    delete &q;
  }
}

TEST_P(Analysis_Report_Forms_Test, OneMonthBudgetWithTheYearToDateAndTheYearBefore) {
  Budgetary("4-01-001-0001");
  Budgetary("5-01-001-0001");
  auto& q = Open<TQ_Budget_Form>("Q_ONE_MONTH_BUDGET", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Choose(q, "YEAR_ORDER", "0002");
  Choose(q, "MONTH_NO", "02");
  Choose(q, "UP_TO_MONTH", "03");
  auto& ro = Fire<TR_Budget_Report>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  EXPECT_EQ(Trimmed(Texts(report, t.Column("ACC_ID"), T_Element_Parent::epColumnData)),
            (std::vector<std::string>{"4-01-001-0001", "5-01-001-0001"}));
  const auto column = [&](const char* id) { return Numbers(report, t.Column(id), T_Element_Parent::epColumnData); };
  EXPECT_EQ(column("MONTH_1"), (std::vector<long double>{0, 0}));
  EXPECT_EQ(column("BUDGET"), (std::vector<long double>{-60, 30}));
  EXPECT_EQ(column("MONTH_1_LAST_YAER"), (std::vector<long double>{-100, 0}));
  EXPECT_EQ(column("TOTAL_UP_TO_DATE"), (std::vector<long double>{-70, 0}));
  EXPECT_EQ(column("TOTAL_UP_TO_DATE_LAST_YAER"), (std::vector<long double>{-100, 0}));
  EXPECT_EQ(column("BUDGET_YEAR_TOTAL"), (std::vector<long double>{-60, 30}));
  // The ratio columns' footers: the ratio of the sums (-70 / -30, signed), not the sum of the ratios.
  const auto footer = Numbers(report, t.Column("RATIO"), T_Element_Parent::epColumnFooter);
  ASSERT_EQ(footer.size(), 1u);
  EXPECT_NEAR(static_cast<double>(footer[0]), -70.0 / -30.0 * 100, 0.005);
  To_Pdf(report, "one_month_budget");
  delete &q;
}

// Each budget report prints its own title at the top of its pages, in the user's language (not the
// window caption the three share); a ratio prints wherever it has a divisor: 0.00 on a row whose
// budget met no movement, as on its footers, and blank on a row and footers without a budget. The
// first row of a report takes no setting from a row before it. Read back from the page and the PDF.
TEST_P(Analysis_Report_Forms_Test, BudgetReportsPrintTheirOwnTitleAndEveryRatioThatHasADivisor) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  Budgetary("4-01-001-0001");
  Budgetary("5-01-001-0001");
  struct Case {
    const char* form;
    const char* period_ctrl;
    const char* period;
    const char* from;
    const char* ratio;
    const char* atitle;
    const char* ltitle;
    std::vector<std::string> rows;  // the ratio column's cells as printed
    std::string footers;            // every group and report footer of the column
  };
  const Case cases[] = {
      // 5-01's first quarter: a budget of 30 and nothing moved.
      {"Q_QUARTER_BUDGET", "QUARTER_NO", "1", "5-01-001-0001", "RATIO", "تقرير الموزنة ربع السنوى مقارن",
       "Quarter Comparison Budget Rep.", {"0.00"}, "0.00"},
      // January: the budget rows are February's, so no ratio has a divisor.
      {"Q_MONTHES_BUDGET", "MONTH_NO", "01", "4-01-001-0001", "RATIO", "تقرير مقارنة الشهور للموازنة التقديرية ",
       "Months Budget Comparison", {"", ""}, ""},
      // February: both budgets met no movement in the month.
      {"Q_ONE_MONTH_BUDGET", "MONTH_NO", "02", "4-01-001-0001", "MONTH_RATIO", "الموازنة التقديرية لشهر",
       "Budget Monthly Report", {"0.00", "0.00"}, "0.00"},
  };
  for (const Case& c : cases)
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      const bool latin = language == T_Language::LATIN;
      SCOPED_TRACE(std::string(c.form) + (latin ? " English" : " Arabic"));
      auto& q = Open<TQ_Budget_Form>(c.form, language);
      Set(q, "FROM_ID", c.from);
      Set(q, "TO_ID", "5-01-001-0001");
      Choose(q, "YEAR_ORDER", "0002");
      Choose(q, c.period_ctrl, c.period);
      if (std::string(c.form) == "Q_ONE_MONTH_BUDGET") Choose(q, "UP_TO_MONTH", c.period);
      auto& ro = Fire<TR_Budget_Report>(q);
      ASSERT_EQ(ro.Rows_Error(), 0);
      O_CustomReport& report = ro.Get_Report();
      const O_Rep_Column* ratio = ro.Data_Table()->Column(c.ratio);
      const auto printed = [&](T_Element_Parent kind) {
        std::vector<std::string> texts;
        for (const O_Element* e : Cells(report, ratio, kind)) texts.push_back(Trim_Text(e->Get_Value_Text()));
        return texts;
      };
      EXPECT_EQ(printed(T_Element_Parent::epColumnData), c.rows);
      const auto footers = printed(T_Element_Parent::epGroupFooter);
      ASSERT_FALSE(footers.empty()) << "the parent accounts' footers";
      for (const std::string& f : footers) EXPECT_EQ(f, c.footers) << "group footer";
      EXPECT_EQ(printed(T_Element_Parent::epColumnFooter), std::vector<std::string>{c.footers}) << "report footer";
      const std::string letters =
          test_print::Pdf_Letters(To_Pdf(report, std::string("budget_title_") + c.form + (latin ? "_en" : "_ar")));
      EXPECT_THAT(letters, ::testing::HasSubstr(test_print::Letters_Of(latin ? c.ltitle : c.atitle))) << letters;
      EXPECT_THAT(letters, ::testing::Not(::testing::HasSubstr(
                               test_print::Letters_Of(latin ? "Account Balances Summary" : "أرصـدة الحسـابات  مقارنة"))));
      delete &q;
    }
}

TEST_P(Analysis_Report_Forms_Test, AnalysisByObjectsMakesAColumnPerChosenObject) {
  auto& q = Open<TQ_Matrix_Form>("Q_GL_ANALYSIS", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  Choose(q, "BALANCE_OR_TRANS", "1");  // every line up to the to date
  q.Sel_All_BtnClick();
  ASSERT_EQ(q.Selected_List()->Items_Count(), 2);
  auto& ro = Fire<TR_Matrix_Report>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  ASSERT_NE(t.Column("OBJ_001"), nullptr);
  EXPECT_EQ(t.Column("OBJ_001")->Caption.LText(), "Centre CC1");
  const auto codes = Trimmed(Texts(report, t.Column("CODE_ID"), T_Element_Parent::epColumnData));
  const auto cc1 = Numbers(report, t.Column("OBJ_001"), T_Element_Parent::epColumnData);
  ASSERT_EQ(cc1.size(), codes.size());
  ASSERT_FALSE(codes.empty());
  // Balances: every line up to the to date, no year start for any account group.
  for (std::size_t i = 0; i < codes.size(); ++i)
    EXPECT_EQ(cc1[i], Plain_Sum(codes[i], "0000-00-00", "0000-00-00", "2025-12-31", false, kCc1).Balance) << codes[i];
  To_Pdf(report, "analysis_by_objects");
  delete &q;
}

TEST_P(Analysis_Report_Forms_Test, BudgetComparisonVarianceAndRatios) {
  auto& q = Open<TQ_Compare_Budget>("Q_Compare_Budget", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Choose(q, "FROM_PERIOD", "013");
  Choose(q, "TO_PERIOD", "015");
  Choose(q, "FROM_BUDGET_PERIOD", "013");
  Choose(q, "TO_BUDGET_PERIOD", "024");
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), "2025-01-01");
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), "2025-03-31");
  auto& ro = Fire<TR_Compare_Budget>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  // The codes with budget rows in the total range; the 2024 budget row lists nothing.
  EXPECT_EQ(Trimmed(Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData)),
            (std::vector<std::string>{"4-01-001-0001", "5-01-001-0001"}));
  EXPECT_EQ(Numbers(report, t.Column("TRANS_BALANCE"), T_Element_Parent::epColumnData), (std::vector<long double>{-70, 0}));
  EXPECT_EQ(Numbers(report, t.Column("BUDGET_BALANCE"), T_Element_Parent::epColumnData), (std::vector<long double>{-60, 30}));
  EXPECT_EQ(Numbers(report, t.Column("VARIANCE_AMOUNT"), T_Element_Parent::epColumnData), (std::vector<long double>{10, 30}));
  const auto variance = Numbers(report, t.Column("VARIANCE_RATIO"), T_Element_Parent::epColumnData);
  ASSERT_EQ(variance.size(), 2u);
  EXPECT_NEAR(static_cast<double>(variance[0]), 10.0 / -60.0 * 100, 0.005);
  EXPECT_NEAR(static_cast<double>(variance[1]), 100.0, 0.005);
  const auto done = Numbers(report, t.Column("PERIOD_RATIO"), T_Element_Parent::epColumnData);
  EXPECT_NEAR(static_cast<double>(done[0]), -70.0 / -60.0 * 100, 0.005);
  // Nothing done against a budget of 30 is a ratio of nought, printed as such.
  const auto done_cells = Cells(report, t.Column("PERIOD_RATIO"), T_Element_Parent::epColumnData);
  ASSERT_EQ(done_cells.size(), 2u);
  EXPECT_EQ(Trim_Text(done_cells[1]->Get_Value_Text()), "0.00");
  To_Pdf(report, "budget_comparison");
  delete &q;
}

// What a reader of these reports meets, read back from the files the user gets.

// The Arabic pages of the summary and budget reports: fired from their criteria forms opened in
// Arabic, the PDF read back for the title, the header and every shown column's caption, a figure of
// the fixture, and the first page drawn to a PNG (To_Pdf) to look at.
TEST_P(Analysis_Report_Forms_Test, TheSummaryAndBudgetReportsPrintTheirArabicPages) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  Budgetary("4-01-001-0001");
  Budgetary("5-01-001-0001");
  const auto expect_page = [&](TQ_Dimension_Form& q, O_ROForm& ro, o_rep_table& t, const std::string& name,
                               const std::vector<std::string>& texts) {
    const std::string pdf = To_Pdf(ro.Get_Report(), name);
    const std::string letters = test_print::Pdf_Letters(pdf);
    for (const std::string& text : texts)
      EXPECT_THAT(letters, ::testing::HasSubstr(test_print::Letters_Of(text))) << name << ": " << text << "\n" << letters;
    int shown_columns = 0;
    for (int i = 0; i < t.Column_Count(); ++i) {
      const O_Rep_Column* c = t.Get_Column(i);
      if (c->IS_Visible() != LOGIC_TRUE || Trim_Text(c->Caption.AText()).empty()) continue;
      ++shown_columns;
      EXPECT_THAT(letters, ::testing::HasSubstr(test_print::Letters_Of(c->Caption.AText())))
          << name << ": " << c->Caption.AText();
      EXPECT_THAT(letters, ::testing::Not(::testing::HasSubstr(test_print::Letters_Of(c->Caption.LText()))))
          << name << ": " << c->Caption.LText();
    }
    EXPECT_GT(shown_columns, 2) << name;
    delete &q;
  };
  {
    auto& q = Open<TQ_GL_SUMMARY>("Q_GL_SUMMARY", T_Language::ARABIC);
    Set(q, "TO_ID", "9-99-999-9999");
    Set(q, "FROM_DATE", "2025-01-01");
    Set(q, "TO_DATE", "2025-12-31");
    auto& ro = Fire<TR_GL_Summary>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    expect_page(q, ro, *ro.Data_Table(), "summary_ar",
                {"تقـــرير ملخص حـركة حسـاب أسـتاذ عـــام", "من تاريخ :", "265.00", "2025-12-31"});
  }
  for (const auto& [id, name] : {std::pair<const char*, const char*>{"Q_QUARTER_BUDGET", "quarter_budget_ar"},
                                 {"Q_MONTHES_BUDGET", "months_budget_ar"}, {"Q_ONE_MONTH_BUDGET", "one_month_budget_ar"}}) {
    SCOPED_TRACE(id);
    auto& q = Open<TQ_Budget_Form>(id, T_Language::ARABIC);
    Set(q, "TO_ID", "9-99-999-9999");
    Choose(q, "YEAR_ORDER", "0002");
    if (std::string(id) == "Q_QUARTER_BUDGET") {
      Choose(q, "QUARTER_NO", "1");
    } else {
      Choose(q, "MONTH_NO", "03");
      if (std::string(id) == "Q_ONE_MONTH_BUDGET") Choose(q, "UP_TO_MONTH", "03");
    }
    auto& ro = Fire<TR_Budget_Report>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    expect_page(q, ro, *ro.Data_Table(), name, {"السنة :", "60.00", "4-01-001-0001"});
  }
  {
    auto& q = Open<TQ_Compare_Budget>("Q_Compare_Budget", T_Language::ARABIC);
    Set(q, "TO_ID", "9-99-999-9999");
    Choose(q, "FROM_PERIOD", "013");
    Choose(q, "TO_PERIOD", "015");
    Choose(q, "FROM_BUDGET_PERIOD", "013");
    Choose(q, "TO_BUDGET_PERIOD", "024");
    auto& ro = Fire<TR_Compare_Budget>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    expect_page(q, ro, *ro.Data_Table(), "budget_comparison_ar",
                {"كشف موازنة حسابات الأستاذ", "حتى تاريخ :", "2025-03-31", "60.00", "4-01-001-0001"});
  }
}

// ">>" moves the objects to the chosen list, so the objects' list shows only what is left to
// choose; "XX" gives them back, ">" and "X" move one.
TEST_P(Analysis_Report_Forms_Test, TheMatrixFormsChosenObjectsLeaveTheObjectsList) {
  auto& q = Open<TQ_Matrix_Form>("Q_GL_CODE_ANALYSIS", T_Language::LATIN);
  const auto click = [&q](const char* id) {
    auto* b = dynamic_cast<o_button*>(q.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
  };
  ASSERT_EQ(q.Obj_List()->Items_Count(), 2);  // CC1, CC2
  click("Sel_All_Btn");
  EXPECT_EQ(q.Obj_List()->Items_Count(), 0);
  EXPECT_EQ(q.Selected_List()->Items_Count(), 2);
  click("Un_Sel_All_Btn");
  EXPECT_EQ(q.Obj_List()->Items_Count(), 2);
  EXPECT_EQ(q.Selected_List()->Items_Count(), 0);
  q.Obj_List()->Selected_Item(1);
  click("Sel_Btn");
  ASSERT_EQ(q.Selected_List()->Items_Count(), 1);
  EXPECT_EQ(Trim_Text(q.Selected_List()->Get_Buffer_Item(0)), "CC2");
  ASSERT_EQ(q.Obj_List()->Items_Count(), 1);
  EXPECT_EQ(Trim_Text(q.Obj_List()->Get_Buffer_Item(0)), "CC1");
  q.Selected_List()->Selected_Item(0);
  click("Un_Sel_Btn");
  EXPECT_EQ(q.Selected_List()->Items_Count(), 0);
  EXPECT_EQ(q.Obj_List()->Items_Count(), 2);
  delete &q;
}

// ">>" chooses every object. With more than the code analysis' ten columns the period balance and
// its total count every chosen object (the cost centre with the year's movement comes twelfth), the
// columns show the first ten and the page says so; the analysis by objects makes a column for each.
TEST_P(Analysis_Report_Forms_Test, EveryObjectChosenWithAllCountsInThePeriodBalance) {
  for (int i = 3; i <= 12; ++i) {
    const std::string cc = (i < 10 ? "C0" : "C") + std::to_string(i);
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"ANAME", "مركز " + cc}, {"LNAME", "Centre " + cc}, {"DETAILED", "1"}}), 0);
  }
  const bool reader = std::system("command -v pdftotext > /dev/null 2>&1") == 0;
  for (const char* id : {"Q_GL_CODE_ANALYSIS", "Q_GL_ANALYSIS"}) {
    SCOPED_TRACE(id);
    const bool layout_columns = std::string(id) == "Q_GL_CODE_ANALYSIS";
    auto& q = Open<TQ_Matrix_Form>(id, T_Language::LATIN);
    Set(q, "TO_ID", "9-99-999-9999");
    Set(q, "FROM_DATE", "2025-01-01");
    Set(q, "TO_DATE", "2025-12-31");
    ASSERT_EQ(q.Obj_List()->Items_Count(), 12);
    auto* all = dynamic_cast<o_button*>(q.find_component("Sel_All_Btn"));
    ASSERT_NE(all, nullptr);
    platform::simulate_click(*all);
    ASSERT_EQ(q.Selected_List()->Items_Count(), 12);
    EXPECT_EQ(q.Obj_List()->Items_Count(), 0);
    EXPECT_EQ(Trim_Text(q.Selected_List()->Get_Buffer_Item(11)), "CC2");
    auto& ro = Fire<TR_Matrix_Report>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    const auto codes = Trimmed(Texts(report, t.Column("CODE_ID"), T_Element_Parent::epColumnData));
    const auto totals = Numbers(report, t.Column("TRANS_BALANCE"), T_Element_Parent::epColumnData);
    ASSERT_FALSE(codes.empty());
    ASSERT_EQ(totals.size(), codes.size());
    long double sum = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const long double expected = Plain_Sum(codes[i], "2025-01-01", "2025-01-01", "2025-12-31", false, kCc1).Balance +
                                   Plain_Sum(codes[i], "2025-01-01", "2025-01-01", "2025-12-31", false, kCc2).Balance;
      EXPECT_EQ(totals[i], expected) << codes[i];
      sum += totals[i];
    }
    EXPECT_EQ(Numbers(report, t.Column("TRANS_BALANCE"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{sum}));
    const std::string note = "Columns of objects 1 - 10 of 12; the Period Balance counts them all";
    if (layout_columns) {
      EXPECT_EQ(t.Column("OBJ_10")->IS_Visible(), LOGIC_TRUE);
      EXPECT_EQ(t.Column("OBJ_10")->Caption.LText(), "Centre C12");
    } else {
      ASSERT_NE(t.Column("OBJ_012"), nullptr);
      EXPECT_EQ(t.Column("OBJ_012")->IS_Visible(), LOGIC_TRUE);
      EXPECT_EQ(t.Column("OBJ_012")->Caption.LText(), "Centre CC2");
    }
    const std::string pdf = To_Pdf(report, layout_columns ? "code_analysis_all_objects" : "analysis_all_objects");
    if (reader) {
      const std::string letters = test_print::Pdf_Letters(pdf);
      if (layout_columns)
        EXPECT_THAT(letters, ::testing::HasSubstr(test_print::Letters_Of(note)));
      else
        EXPECT_THAT(letters, ::testing::Not(::testing::HasSubstr("Columnsofobjects")));
    }
    delete &q;
  }
}

// The matrix report in both languages, as the PDF and the workbook give it: the codes inside the
// Arabic group captions in their own order, the title in the report's language after the criteria
// form's language was switched, the posting choice printed once, an Arabic workbook right to left
// with its header where the page has it, and the workbook's proposed name the report's.
TEST_P(Analysis_Report_Forms_Test, TheMatrixReportReadsRightInBothLanguagesAndFiles) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  const bool openpyxl = std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    // Opened in the other language, then switched with the form's own button.
    auto& q = Open<TQ_Matrix_Form>("Q_GL_ANALYSIS", latin ? T_Language::ARABIC : T_Language::LATIN);
    platform::simulate_click(*q.Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
    ASSERT_EQ(q.Language(), language);
    const std::string title = Trim_Text(q.Ctrl("REPORTTITLE_EDIT")->AsText());
    if (latin)
      EXPECT_THAT(title, ::testing::EndsWith("Balances Analysis Report"));
    else
      EXPECT_THAT(title, ::testing::StartsWith("كشف تحليل أرصدة"));
    Set(q, "TO_ID", "9-99-999-9999");
    Set(q, "FROM_DATE", "2025-01-01");
    Set(q, "TO_DATE", "2025-12-31");
    Set(q, "GROUP_LEVEL_NO", "3");
    q.Sel_All_BtnClick();
    auto& ro = Fire<TR_Matrix_Report>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    const std::string pdf = To_Pdf(ro.Get_Report(), latin ? "matrix_read_en" : "matrix_read_ar");
    const std::string text = test_print::Output_Of("pdftotext -layout '" + pdf + "' -");
    const std::string letters = test_print::Pdf_Letters(pdf);
    EXPECT_THAT(letters, ::testing::HasSubstr(test_print::Letters_Of(title)));
    // A group caption's code reads left to right in both languages.
    EXPECT_THAT(text, ::testing::HasSubstr("1-01-001-0000"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("0000-001-01-1")));
    // The posting choice as its answer alone, not after the question it answers.
    const std::string posting = latin ? "Include Non Posted Transaction" : "يشمــل الحـركة غيـر المــرحلــة";
    EXPECT_THAT(letters, ::testing::HasSubstr(test_print::Letters_Of(posting)));
    EXPECT_THAT(letters, ::testing::Not(::testing::HasSubstr(
                             test_print::Letters_Of(latin ? "Include Non Posted trans." : "يشمل الحركة الغيرمرحـلة"))));
    EXPECT_THAT(letters, ::testing::Not(::testing::HasSubstr("::")));

    // The workbook through the preview's Export button: its proposed name, its direction, its cells.
    const std::string base = zyl::testing::Test_Output_Folder() + "/matrix_read_" + (latin ? "en_" : "ar_") +
                             (maria() ? "mariadb" : "sqlite");
    std::filesystem::remove(base + ".xlsx");
    host.answer_file(base + ".xlsx");
    const std::size_t asked = host.file_requests.size();
    platform::simulate_click(*ro.Panel()->Button("SYS_BTN_EXPORT"));
    ASSERT_EQ(host.file_requests.size(), asked + 1);
    const std::string proposed = host.file_requests.back().file_name;
    EXPECT_EQ(proposed, Report_File_Proposal(ro, ".xlsx"));
    EXPECT_THAT(proposed, ::testing::StartsWith(Trim_Text(ro.caption())));
    ASSERT_TRUE(std::filesystem::exists(base + ".xlsx"));
    if (!openpyxl) continue;
    std::ofstream(base + ".py") << "import openpyxl,sys\n"
                                   "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                   "print('RTL' if ws.sheet_view.rightToLeft else 'LTR')\n"
                                   "for row in ws.iter_rows(values_only=True):\n"
                                   "  print('|'.join('' if v is None else str(v) for v in row))\n";
    const std::string cells =
        test_print::Output_Of("/usr/bin/python3 '" + base + ".py' '" + base + ".xlsx' 2>&1");
    EXPECT_THAT(cells, ::testing::StartsWith(latin ? "LTR\n" : "RTL\n")) << cells;
    EXPECT_THAT(cells, ::testing::HasSubstr(posting)) << cells;
    EXPECT_THAT(cells, ::testing::Not(::testing::HasSubstr(": :"))) << cells;
    // The title stands before the dates, as on the page read from its start (right, in Arabic).
    const std::size_t title_at = cells.find(title), date_at = cells.find("2025-01-01");
    ASSERT_NE(title_at, std::string::npos) << cells;
    ASSERT_NE(date_at, std::string::npos) << cells;
    EXPECT_LT(title_at, date_at) << cells;
    // The header's row of dates: "From Date" before "To Date" in either direction.
    const std::string from = latin ? "From Date" : "فى الفتـرة مـن";
    const std::string to = latin ? "To Date" : "وحتــــى";
    const std::size_t from_at = cells.find(from), to_at = cells.find(to);
    ASSERT_NE(from_at, std::string::npos) << cells;
    ASSERT_NE(to_at, std::string::npos) << cells;
    EXPECT_LT(from_at, to_at) << cells;
    delete &q;
  }
}

// The analysis's header names no range when the report analyses nothing; the periods of the budget
// comparison say what its dates say.
TEST_P(Analysis_Report_Forms_Test, HeadersAndDefaultsSayNothingTheyDoNotMean) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  {
    auto& q = Open<TQ_GL_Balance_Analysis>("Q_GL_BALANCE_ANALYSIS", T_Language::LATIN);
    Set(q, "TO_ID", "9-99-999-9999");
    Set(q, "FROM_DATE", "2025-01-01");
    Set(q, "TO_DATE", "2025-12-31");
    auto& ro = Fire<TR_GL_BALANCE_ANALYSIS>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    const std::string text =
        test_print::Output_Of("pdftotext -layout '" + To_Pdf(ro.Get_Report(), "balance_analysis_plain") + "' -");
    std::size_t from_ids = 0;
    for (std::size_t at = text.find("From ID"); at != std::string::npos; at = text.find("From ID", at + 1)) ++from_ids;
    EXPECT_EQ(from_ids, 1u) << text;
    EXPECT_THAT(text, ::testing::ContainsRegex("From ID : +1-00-000-0000")) << text;
    // Nor the dimension it would be grouped by.
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Group By"))) << text;
    delete &q;
  }
  auto& q = Open<TQ_Compare_Budget>("Q_Compare_Budget", T_Language::LATIN);
  auto* from = dynamic_cast<O_ComboBox*>(q.Ctrl("FROM_PERIOD"));
  auto* to = dynamic_cast<O_ComboBox*>(q.Ctrl("TO_PERIOD"));
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  ASSERT_GE(from->Selected_Item(), 0);
  ASSERT_GE(to->Selected_Item(), 0);
  auto* from_period = dynamic_cast<O_Period_Combo*>(from);
  auto* to_period = dynamic_cast<O_Period_Combo*>(to);
  ASSERT_NE(from_period, nullptr);
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), from_period->Period_Start_Date());
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), to_period->Period_End_Date());
  EXPECT_LE(from->Selected_Item(), to->Selected_Item());
  // Not grouped: its header names no grouping.
  auto& ro = Fire<TR_Compare_Budget>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  const std::string text =
      test_print::Output_Of("pdftotext -layout '" + To_Pdf(ro.Get_Report(), "budget_comparison_plain") + "' -");
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Group By"))) << text;
  std::size_t from_ids = 0;
  for (std::size_t at = text.find("From ID"); at != std::string::npos; at = text.find("From ID", at + 1)) ++from_ids;
  EXPECT_EQ(from_ids, 1u) << text;
  delete &q;
}

INSTANTIATE_TEST_SUITE_P(Engines, Analysis_Report_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
