// The statements' figures on the statements' ledger (statement_fixture.h), on every engine: the
// trial balance by dates and by periods and at level 1, the income statement (posted only and with
// the unposted voucher; the void one never), the balance sheet, the classic balance sheet and the
// cash flow, each agreeing with the others to the cent; a second fiscal year whose revenues start
// again at zero; the refusals (a failing reading, an account no income-statement line takes, a
// code holding a wildcard).

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <string>

#include "ledger/balances.h"
#include "ledger/period_closing.h"
#include "statement_fixture.h"
#include "statements/captions.h"
#include "statements/statement_data.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Statement_Data_Test : public Statement_Test {
 protected:
  T_Trial_Balance TB(const std::string& from, const std::string& to, int level = 0, bool posted = true) {
    T_TB_Criteria c;
    c.From_Date = from;
    c.To_Date = to;
    c.Level = level;
    c.Posted_Only = posted;
    T_Trial_Balance tb;
    EXPECT_EQ(Trial_Balance(session_id(), c, tb), 0);
    return tb;
  }
  static const T_TB_Row* Row(const T_Trial_Balance& tb, const std::string& code) {
    for (const T_TB_Row& r : tb.Rows)
      if (r.Acc.Code == code) return &r;
    return nullptr;
  }
  T_Income_Statement IS(bool posted_only) {
    T_IS_Criteria c;
    c.From_Date = "2024-01-01";
    c.To_Date = "2024-06-30";
    c.Posted_Only = posted_only;
    T_Income_Statement is;
    EXPECT_EQ(Income_Statement(session_id(), c, is), 0);
    return is;
  }
  T_Cash_Flow CF(const std::string& from, const std::string& to) {
    T_CF_Criteria c;
    c.From_Date = from;
    c.To_Date = to;
    c.Posted_Only = true;
    T_Cash_Flow cf;
    EXPECT_EQ(Cash_Flow(session_id(), c, cf), 0);
    return cf;
  }
};

TEST_P(Statement_Data_Test, TrialBalancesBalanceByDatesByPeriodsAndAtLevelOne) {
  // January to June, posted only: every posted voucher's movement, the unposted and the void not.
  const T_Trial_Balance jan_jun = TB("2024-01-01", "2024-06-30");
  EXPECT_EQ(jan_jun.Trans_Debit, 26800);
  EXPECT_EQ(jan_jun.Trans_Credit, 26800);
  EXPECT_EQ(jan_jun.Close_Debit, 20300);
  EXPECT_EQ(jan_jun.Close_Credit, 20300);
  EXPECT_EQ(jan_jun.Open_Debit, 0);
  ASSERT_NE(Row(jan_jun, Full("1-01")), nullptr);
  EXPECT_EQ(Row(jan_jun, Full("1-01"))->Close_Debit(), 12600);
  EXPECT_EQ(Row(jan_jun, Full("2-01"))->Close_Credit(), 200);
  // April to June opens with the first quarter's balances, chosen as periods 4 to 6.
  std::string from, to;
  ASSERT_EQ(Period_Range_Dates(session_id(), "004", "006", from, to), 0);
  EXPECT_EQ(from, "2024-04-01");
  EXPECT_EQ(to, "2024-06-30");
  const T_Trial_Balance apr_jun = TB(from, to);
  EXPECT_EQ(apr_jun.Open_Debit, 15000);
  EXPECT_EQ(apr_jun.Open_Credit, 15000);
  EXPECT_EQ(apr_jun.Close_Debit, 20300);
  EXPECT_EQ(Row(apr_jun, Full("1-01"))->Open_Debit(), 8000);
  // Level 1: one row per group, each its whole subtree.
  const T_Trial_Balance level1 = TB("2024-01-01", "2024-06-30", 1);
  ASSERT_EQ(level1.Rows.size(), 4u);
  EXPECT_EQ(Row(level1, Full("1"))->Close_Debit(), 18600);
  EXPECT_EQ(Row(level1, Full("2"))->Close_Credit(), 15200);
  EXPECT_EQ(Row(level1, Full("3"))->Close_Credit(), 5100);
  EXPECT_EQ(Row(level1, Full("4"))->Close_Debit(), 1700);
  EXPECT_EQ(level1.Close_Debit, level1.Close_Credit);
  // With the unposted voucher: 700 more on both sides; and a line pair another module leaves
  // waiting for the ledger counts with the unposted movement, never with the posted.
  for (const auto& [account, debit, credit] :
       {std::tuple{Full("1-01"), "50", "0"}, std::tuple{Full("3-01"), "0", "50"}})
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"JVR_TYPE", "AR"}, {"TRANS_NO", "1"},
                                       {"COUNTER", debit == std::string("50") ? "1" : "2"},
                                       {"TRANS_DATE", "2024-06-10"}, {"GL_AC_ID", account}, {"DEBIT", debit},
                                       {"CREDIT", credit}, {"POSTED", "0"}}),
              0);
  const T_Trial_Balance all = TB("2024-01-01", "2024-06-30", 0, false);
  EXPECT_EQ(all.Trans_Debit, 27550);
  EXPECT_EQ(all.Trans_Credit, 27550);
  EXPECT_EQ(TB("2024-01-01", "2024-06-30").Trans_Debit, 26800);
  // The statements sum the view's two parts apart: each account's movement is the view's figure.
  for (const T_TB_Row& r : all.Rows) {
    T_Trans_Balance view;
    ASSERT_EQ(Get_Acc_Balance(session_id(), r.Acc.Code, LOGIC_FALSE, "2024-01-01", "2024-06-30", LOGIC_FALSE, "", {},
                              view),
              0);
    EXPECT_EQ(r.Trans.Debit, view.Debit) << r.Acc.Code;
    EXPECT_EQ(r.Trans.Credit, view.Credit) << r.Acc.Code;
  }
  // Zero rows: an account without movement goes when they are not asked for, and stays otherwise.
  T_TB_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-01-31";
  c.Posted_Only = true;
  c.Include_Zero = false;
  T_Trial_Balance january;
  ASSERT_EQ(Trial_Balance(session_id(), c, january), 0);
  EXPECT_EQ(january.Rows.size(), 2u);  // cash and capital
  c.Include_Zero = true;
  ASSERT_EQ(Trial_Balance(session_id(), c, january), 0);
  EXPECT_EQ(january.Rows.size(), 10u);
}

TEST_P(Statement_Data_Test, IncomeStatementSectionsAndTheirNets) {
  const T_Income_Statement is = IS(true);
  EXPECT_EQ(is.R(0, 0), 5000);  // activity revenue
  EXPECT_EQ(is.R(1, 0), 1500);  // activity expenses
  EXPECT_EQ(is.Gross(0), 3500);
  EXPECT_EQ(is.R(2, 0), 200);   // non-activity expenses
  EXPECT_EQ(is.Net_Without_Non_Activity_Revenue(0), 3300);
  EXPECT_EQ(is.R(3, 0), 100);   // non-activity revenue
  EXPECT_EQ(is.Net(0), 3400);
  // Each section lists its accounts at the last level: a summary row never, a detail once.
  std::map<int, int> per_type;
  for (const T_IS_Row& r : is.Rows) ++per_type[r.Type];
  EXPECT_EQ(per_type, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  // The unposted wages count when asked; the void voucher's 9,999 of sales never.
  EXPECT_EQ(IS(false).Net(0), 2700);
  EXPECT_EQ(IS(false).R(0, 0), 5000);
  // At level 1 the summary accounts carry their sections' detail movement.
  T_IS_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-06-30";
  c.Level = 1;
  c.Posted_Only = true;
  T_Income_Statement level1;
  ASSERT_EQ(Income_Statement(session_id(), c, level1), 0);
  ASSERT_EQ(level1.Rows.size(), 4u);
  EXPECT_EQ(level1.Net(0), 3400);
  // Comparing with the six months before: empty columns, a line total equal to the period.
  c.Periods = 1;
  c.Months = 6;
  ASSERT_EQ(Income_Statement(session_id(), c, level1), 0);
  EXPECT_EQ(level1.Column_Dates[1], (std::pair<std::string, std::string>{"2023-07-01", "2023-12-31"}));
  EXPECT_EQ(level1.Net(1), 0);
  EXPECT_EQ(level1.Net(2), 3400);
}

TEST_P(Statement_Data_Test, TheIncomeStatementNamesAccountsNoLineTakes) {
  // An expense account without a result class but with movement: the net would no longer agree
  // with the balance sheet's profit, so the run is refused naming it.
  Account("4-03", "أخرى", "Unclassified", {{"DETAILED", "1"}, {"AC_RSLT", "0"}});
  ASSERT_EQ(Save_JV("01", "2024-06-01", Full("4-03"), Full("1-01"), 50), "000012");
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set AC_RSLT = \"-1\" Where GL_AC_ID = \"" + Full("4-03") + "\""}), 0);
  T_IS_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-06-30";
  T_Income_Statement is;
  EXPECT_EQ(Income_Statement(session_id(), c, is), STMT_UNCLASSIFIED_ACCOUNTS);
  EXPECT_EQ(is.Unclassified, (T_Strings{Full("4-03")}));
  // Without movement in the range it takes no part.
  c.To_Date = "2024-05-31";
  EXPECT_EQ(Income_Statement(session_id(), c, is), 0);
}

TEST_P(Statement_Data_Test, BalanceSheetsAgreeWithTheIncomeStatement) {
  T_BS_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-06-30";
  T_Balance_Sheet bs;
  ASSERT_EQ(Balance_Sheet(session_id(), c, bs), 0);
  EXPECT_EQ(bs.Assets, 18600);
  EXPECT_EQ(Adjust_Group_Sign("1", bs.Liabilities), 15200);
  EXPECT_EQ(bs.Close, 3400);  // the footer: the profit not yet carried to equity
  EXPECT_EQ(bs.Rows.size(), 6u);
  // Compared with the year before and the budget.
  c.Years = 1;
  c.Budget = true;
  ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", Full("1-01")}, {"PERIOD", "003"}, {"DEBIT", "8400"}, {"CREDIT", "0"}}), 0);
  ASSERT_EQ(Balance_Sheet(session_id(), c, bs), 0);
  EXPECT_EQ(bs.Prev_Dates, (std::vector<std::string>{"2023-06-30"}));
  EXPECT_EQ(bs.Prev[0], 0);
  EXPECT_EQ(bs.Rows.front().Budget, 8400);
  EXPECT_EQ(*Get_Variance_Ratio(bs.Rows.front().Close, bs.Rows.front().Budget), 150);
  // The ratio keeps its sign, and there is none against a budget of 0.
  EXPECT_EQ(*Get_Variance_Ratio(-50, 100), -50);
  EXPECT_FALSE(Get_Variance_Ratio(150, 0).has_value());

  T_Classic_BS_Criteria k;
  k.To_Date = "2024-06-30";
  T_Classic_Balance_Sheet classic;
  ASSERT_EQ(Classic_Balance_Sheet(session_id(), k, classic), 0);
  EXPECT_EQ(classic.FA(), 4000);
  EXPECT_EQ(classic.CA(), 14600);
  EXPECT_EQ(classic.CL(), -200);
  EXPECT_EQ(classic.FL(), -15000);
  EXPECT_EQ(classic.Working_Capital(), 14400);
  EXPECT_EQ(classic.Net_Investment(), 18400);
  EXPECT_EQ(classic.Profit, -3400);
  // Net investment equals net share holders' equity, printed under the sign rule.
  EXPECT_EQ(Adjust_Group_Sign("1", classic.Net_Share_Holders()), 18400);
  EXPECT_EQ(classic.Sections[0].size(), 1u);
  EXPECT_EQ(classic.Sections[3].size(), 2u);
}

TEST_P(Statement_Data_Test, CashFlowFromProfitToClosingCash) {
  const T_Cash_Flow half = CF("2024-01-01", "2024-06-30");
  EXPECT_EQ(half.Profit, 3400);
  EXPECT_EQ(half.Operations(), 1600);
  EXPECT_EQ(half.Investing(), -4000);
  EXPECT_EQ(half.Financing(), 15000);
  EXPECT_EQ(half.Net(), 12600);
  EXPECT_EQ(half.Opening_Cash, 0);
  EXPECT_EQ(half.Closing_Cash(), 12600);
  const T_Trial_Balance tb = TB("2024-01-01", "2024-06-30");
  for (const T_TB_Row& r : tb.Rows) {
    if (r.Acc.Code == Full("1-01")) {
      EXPECT_EQ(r.Close(), half.Closing_Cash());
    }
  }
  const T_Cash_Flow quarter = CF("2024-04-01", "2024-06-30");
  EXPECT_EQ(quarter.Opening_Cash, 8000);
  EXPECT_EQ(quarter.Net(), 4600);
  EXPECT_EQ(quarter.Closing_Cash(), 12600);
}

TEST_P(Statement_Data_Test, ProfitAndLossAccountsAndTheRangeReachEveryPart) {
  // A profit-and-loss account (class 5) credited by 300 against sales: the profit stays the same,
  // the movement moving from one profit item to the other.
  Account("2-04", "أرباح العام", "Year profit", {{"DETAILED", "1"}, {"B_S_AC_TYPE", "0"}, {"CASH_FLOW", "5"}});
  Post(Save_JV("01", "2024-06-30", Full("3-01"), Full("2-04"), 300), "000012");
  EXPECT_EQ(CF("2024-01-01", "2024-06-30").Profit, 3400);
  // A cost-centre range: the rows, the profit and the cash alike (CC2 holds one voucher of sales
  // for cash).
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v[4] + "\""}), 0);
  T_CF_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-06-30";
  c.Posted_Only = true;
  c.Dim_Field = "CC_ID";
  c.From_Id = c.To_Id = "CC2";
  T_Cash_Flow cc2;
  ASSERT_EQ(Cash_Flow(session_id(), c, cc2), 0);
  EXPECT_EQ(cc2.Profit, 2000);
  EXPECT_EQ(cc2.Net(), 2000);
  EXPECT_EQ(cc2.Closing_Cash(), 2000);
}

// The year closed by the program itself: its closing voucher carries the year's result (revenues
// 5,100 less expenses 2,400, the unposted wages posted by the closing) from the year-result account
// to the year's profit account of the profit-and-loss class. The cash flow of the year, whether the
// year-result account is left out or not, still shows that profit once and ends with the cash
// account's own balance; a cost-centre range whose voucher crosses into another centre says by how
// much.
TEST_P(Statement_Data_Test, TheYearsClosingVoucherMovesNoCashAndChangesNoProfit) {
  Account("2-04", "أرباح العام", "Year profit", {{"DETAILED", "1"}, {"B_S_AC_TYPE", "0"}, {"CASH_FLOW", "5"}});
  Detail("3-09", "نتيجة العام", "Year result", "0", "-1", "-1");
  Add_JV_Type("09");
  Set_Param("GL_CLOSE_JVR", "09");
  Set_Param("GL_PROF_ASST", Full("2-04"));
  Set_Param("GL_PROF_REV", Full("3-09"));
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 12 Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  T_GL_Close_Plan plan;
  ASSERT_EQ(Plan_GL_Close(session_id(), plan), 0);
  ASSERT_TRUE(plan.year_end);
  ASSERT_EQ(Close_GL_Period(session_id(), plan), 0);
  ASSERT_EQ(Count("TRANSACTION_TBL", "A.JVR_TYPE = \"09\""), 2);

  const T_Trial_Balance tb = TB("2024-01-01", "2024-12-31");
  ASSERT_NE(Row(tb, Full("1-01")), nullptr);
  const long double cash = Row(tb, Full("1-01"))->Close();
  EXPECT_EQ(cash, 12600);
  for (const bool exclude : {true, false}) {
    SCOPED_TRACE(exclude);
    T_CF_Criteria c;
    c.From_Date = "2024-01-01";
    c.To_Date = "2024-12-31";
    c.Posted_Only = true;
    c.Exclude_Close_AC = exclude;
    T_Cash_Flow cf;
    ASSERT_EQ(Cash_Flow(session_id(), c, cf), 0);
    EXPECT_EQ(cf.Profit, 2700);
    EXPECT_EQ(cf.Closing_Cash(), cash);
    EXPECT_EQ(cf.Cash_At_End, cash);
    EXPECT_TRUE(cf.Balanced);
    EXPECT_EQ(cf.Outside_Range, 0);
  }
  // Sales for cash (V4, 2,000) whose sales line alone moves to CC2: the CC2 statement has the profit
  // but not the cash, and names the 2,000 the voucher brings from outside the range.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v[4] +
                                        "\" And GL_AC_ID = \"" + Full("3-01") + "\""}),
            0);
  T_CF_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-12-31";
  c.Posted_Only = true;
  c.Dim_Field = "CC_ID";
  c.From_Id = c.To_Id = "CC2";
  T_Cash_Flow cc2;
  ASSERT_EQ(Cash_Flow(session_id(), c, cc2), 0);
  EXPECT_EQ(cc2.Profit, 2000);
  EXPECT_EQ(cc2.Cash_At_End, 0);
  EXPECT_FALSE(cc2.Balanced);
  EXPECT_EQ(cc2.Outside_Range, 2000);
  EXPECT_EQ(cc2.Closing_Cash() - cc2.Cash_At_End, cc2.Outside_Range);
}

TEST_P(Statement_Data_Test, TheSecondYearsRevenuesStartAgainAtZero) {
  Post(Save_JV("01", "2025-01-15", Full("1-01"), Full("3-01"), 300), "000012");
  // 2024 is closed: its revenues and expenses are no longer brought forward.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 13 Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  const T_Trial_Balance jan = TB("2025-01-01", "2025-01-31");
  EXPECT_EQ(Row(jan, Full("3-01"))->Open.Balance, 0);
  EXPECT_EQ(Row(jan, Full("3-01"))->Close_Credit(), 300);
  EXPECT_EQ(Row(jan, Full("1-01"))->Open_Debit(), 12600);
  // The brought-forward sides no longer balance by the year's result: 3,400 of profit is not in
  // equity yet, as no closing voucher was made.
  EXPECT_EQ(jan.Open_Debit - jan.Open_Credit, 3400);
}

TEST_P(Statement_Data_Test, RefusalsStopTheStatement) {
  T_TB_Criteria c;
  c.From_Date = "2024-01-01";
  c.To_Date = "2024-06-30";
  c.Posted_Only = true;
  c.Scope = T_Stmt_Scope::ssCost_Center;
  c.Id_Code = "CC%";
  T_Trial_Balance tb;
  EXPECT_EQ(Trial_Balance(session_id(), c, tb), INVALID_FIELD_DATA);
  c.Id_Code = "CC1";
  ASSERT_EQ(Trial_Balance(session_id(), c, tb), 0);
  EXPECT_EQ(tb.Trans_Debit, 26800);
  c.From_Date = "2024-13-01";
  EXPECT_NE(Trial_Balance(session_id(), c, tb), 0);
  T_IS_Criteria i;
  i.From_Date = "2024-01-01";
  i.To_Date = "2024-06-30";
  i.Dim_Field = "GL_AC_ID) Or (1=1";
  T_Income_Statement is;
  EXPECT_EQ(Income_Statement(session_id(), i, is), INVALID_FIELD_DATA);
  // A reading that fails is the statement's error, never a statement of zeros.
  c.Object_Lines = {"TRANS.NO_SUCH_COLUMN = 1"};
  EXPECT_LT(Trial_Balance(session_id(), c, tb), 0);
  EXPECT_TRUE(tb.Rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Statement_Data_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
