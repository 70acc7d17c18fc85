// The balance routines: the year-start rule, intervals, the posted flag with null flags, void lines,
// budgets and the trial balance, on every engine.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ledger/balances.h"
#include "ledger_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Balances_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01-001-0001", "0");  // assets
    Add_Account("2-01-001-0001", "1");  // liabilities
    Add_Account("4-01-001-0001", "2");  // revenues
  }
};

TEST_P(Balances_Test, YearStartRuleForRevenueAtMidSecondYear) {
  Save_JV("01", "2024-03-10", "1-01-001-0001", "4-01-001-0001", 100);  // first year
  Save_JV("01", "2025-02-10", "1-01-001-0001", "4-01-001-0001", 30);   // second year
  Save_JV("01", "2025-07-10", "1-01-001-0001", "4-01-001-0001", 5);    // after the date
  // The first year is closed: the first open period is the second year's first.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 13 Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  T_Trans_Balance revenue;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "4-01-001-0001", LOGIC_TRUE, "2024-01-01", "2025-06-30", LOGIC_FALSE, "", {}, revenue),
            0);
  EXPECT_EQ(revenue.Credit, 30);  // this year's lines only
  T_Trans_Balance asset;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0001", LOGIC_TRUE, "2024-01-01", "2025-06-30", LOGIC_FALSE, "", {}, asset), 0);
  EXPECT_EQ(asset.Debit, 130);  // every line since the from date
  EXPECT_EQ(Get_Fiscal_Year_Start(session_id(), "2025-07-01"), "2025-01-01");
  // Without the rule the revenue counts from the from date.
  ASSERT_EQ(
      Get_Acc_Balance(session_id(), "4-01-001-0001", LOGIC_FALSE, "2024-01-01", "2025-06-30", LOGIC_FALSE, "", {}, revenue), 0);
  EXPECT_EQ(revenue.Credit, 130);
}

TEST_P(Balances_Test, IntervalsIgnoreTheThirteenthAndCountNullFlagsAsUnposted) {
  Save_JV("01", "2024-01-15", "1-01-001-0001", "2-01-001-0001", 1);
  Save_JV("01", "2024-12-15", "1-01-001-0001", "2-01-001-0001", 12);
  Save_JV("01", "2025-01-15", "1-01-001-0001", "2-01-001-0001", 13);  // the thirteenth month after the start
  // One line's posted flag is null: it counts as "0", so it is in the all-vouchers figures.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set POSTED = NULL Where TRANS_NO = \"000002\""}), 0);
  T_Year_Trans_Balance year;
  ASSERT_EQ(Get_Acc_Months_Balances(session_id(), "1-01-001-0001", "2024-01-01", 13, 1, LOGIC_FALSE, "", {}, year), 0);
  EXPECT_EQ(year[0].Debit, 1);
  EXPECT_EQ(year[11].Debit, 12);
  long double total = 0;
  for (const T_Trans_Balance& b : year) total += b.Debit;
  EXPECT_EQ(total, 13);  // the thirteenth interval's 13 is ignored
  ASSERT_EQ(Get_Acc_Periods_Balances(session_id(), "1-01-001-0001", "2024-01-01", "2025-12-31", 3, LOGIC_FALSE, "", {}, year), 0);
  EXPECT_EQ(year[0].Debit, 1);   // periods 1-3
  EXPECT_EQ(year[3].Debit, 12);  // periods 10-12
  EXPECT_EQ(year[4].Debit, 13);  // periods 13-15
  EXPECT_EQ(Get_Month_Slot_No("2024-01-01", 1, "2025-01-15"), 13);
  EXPECT_EQ(Get_Month_Slot_No("2024-01-01", 3, "2024-04-01"), 2);
}

TEST_P(Balances_Test, ObjectConditionsNarrowEveryReading) {
  Save_JV("01", "2024-01-15", "1-01-001-0001", "2-01-001-0001", 100);  // cost centre CC1
  auto jv = New_JV("01", "2024-01-20");
  Line(*jv, "1-01-001-0001", 7, 0, "CC2");
  Line(*jv, "2-01-001-0001", 0, 7, "CC2");
  ASSERT_EQ(jv->Save_Voucher(), 0);
  const T_Strings cc2 = {"TRANS.CC_ID = \"CC2\""};
  T_Trans_Balance balance;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0001", LOGIC_FALSE, "", "2024-12-31", LOGIC_FALSE, "", cc2,
                            balance),
            0);
  EXPECT_EQ(balance.Debit, 7);
  // With an extra condition too: both hold.
  ASSERT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0001", LOGIC_FALSE, "", "2024-12-31", LOGIC_FALSE,
                            "TRANS.DEBIT > 10", cc2, balance),
            0);
  EXPECT_EQ(balance.Debit, 0);
  O_Data_Table table;
  ASSERT_EQ(Get_Acc_Balances_Table(session_id(), table, LOGIC_FALSE, "", "2024-12-31", LOGIC_FALSE, "", cc2), 0);
  ASSERT_EQ(table.Rows_Count(), 2);
  EXPECT_EQ(table.Get_Cell_AsNum("SUM_DEBIT", 0) + table.Get_Cell_AsNum("SUM_DEBIT", 1), 7);
  T_Year_Trans_Balance year;
  ASSERT_EQ(Get_Acc_Months_Balances(session_id(), "1-01-001-0001", "2024-01-01", 12, 1, LOGIC_FALSE, "", cc2, year), 0);
  EXPECT_EQ(year[0].Debit, 7);
}

TEST_P(Balances_Test, TrialBalanceAlwaysBalances) {
  Save_JV("01", "2024-01-15", "1-01-001-0001", "2-01-001-0001", 100);
  Save_JV("01", "2024-02-15", "1-01-001-0001", "4-01-001-0001", 40);
  Save_JV("02", "2024-03-15", "2-01-001-0001", "1-01-001-0001", 15);
  O_Data_Table tb;
  ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-02-01", "2024-12-31", LOGIC_FALSE), 0);
  ASSERT_EQ(tb.Rows_Count(), 3);
  long double debit = 0, credit = 0;
  for (int r = 0; r < tb.Rows_Count(); ++r) {
    debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
    credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    if (Trim_Text(tb.Get_Cell_AsText("GL_AC_ID", r)) == "1-01-001-0001") {
      EXPECT_EQ(tb.Get_Cell_AsNum("OPEN_DEBIT", r), 100);
      EXPECT_EQ(tb.Get_Cell_AsNum("PERIOD_DEBIT", r), 40);
      EXPECT_EQ(tb.Get_Cell_AsNum("PERIOD_CREDIT", r), 15);
      EXPECT_EQ(tb.Get_Cell_AsNum("CLOSE_DEBIT", r), 125);
    }
  }
  EXPECT_EQ(debit, credit);
  O_Data_Table accounts;
  ASSERT_EQ(Get_Acc_Balances_Table(session_id(), accounts, LOGIC_TRUE, "", "2024-12-31", LOGIC_FALSE, ""), 0);
  EXPECT_EQ(accounts.Rows_Count(), 3);
}

// Another module's waiting document whose line names an account the chart lacks (the posting refuses
// it, so it waits) counts whole or not at all: the trial balance and the transactions view balance
// while the account is missing, and the whole document counts once it is in the chart.
TEST_P(Balances_Test, AWaitingDocumentWithAnUnknownAccountCountsWholeOrNotAtAll) {
  Save_JV("01", "2024-01-15", "1-01-001-0001", "2-01-001-0001", 100);
  int counter = 0;
  for (const auto& [account, debit, credit] : {std::tuple{"1-01-001-0001", "85", "0"},
                                               std::tuple{"9-09-009-0009", "0", "80"},
                                               std::tuple{"2-01-001-0001", "0", "5"}})
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", "INV2"},
                                       {"COUNTER", std::to_string(++counter)}, {"JVR_TYPE", "01"},
                                       {"TRANS_NO", ""}, {"POSTED", "0"}, {"TRANS_DATE", "2024-02-10"},
                                       {"GL_AC_ID", account}, {"DEBIT", debit}, {"CREDIT", credit}}),
              0);
  // Another document of the same number in another dictionary is sound and counts meanwhile.
  ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_RCP"}, {"DOC_ID", "INV2"},
                                     {"COUNTER", "1"}, {"JVR_TYPE", "01"}, {"TRANS_NO", ""}, {"POSTED", "0"},
                                     {"TRANS_DATE", "2024-02-11"}, {"GL_AC_ID", "1-01-001-0001"}, {"DEBIT", "7"},
                                     {"CREDIT", "0"}}),
            0);
  ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_RCP"}, {"DOC_ID", "INV2"},
                                     {"COUNTER", "2"}, {"JVR_TYPE", "01"}, {"TRANS_NO", ""}, {"POSTED", "0"},
                                     {"TRANS_DATE", "2024-02-11"}, {"GL_AC_ID", "4-01-001-0001"}, {"DEBIT", "0"},
                                     {"CREDIT", "7"}}),
            0);
  const auto check = [&](long double asset_debit) {
    O_Data_Table tb;
    ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2024-12-31", LOGIC_FALSE), 0);
    long double debit = 0, credit = 0;
    for (int r = 0; r < tb.Rows_Count(); ++r) {
      debit += tb.Get_Cell_AsNum("PERIOD_DEBIT", r);
      credit += tb.Get_Cell_AsNum("PERIOD_CREDIT", r);
      if (Trim_Text(tb.Get_Cell_AsText("GL_AC_ID", r)) == "1-01-001-0001") {
        EXPECT_EQ(tb.Get_Cell_AsNum("PERIOD_DEBIT", r), asset_debit);
      }
    }
    EXPECT_EQ(debit, credit);
    T_Trans_Balance asset;
    ASSERT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0001", LOGIC_FALSE, "", "2024-12-31", LOGIC_FALSE, "", {}, asset),
              0);
    EXPECT_EQ(asset.Debit, asset_debit);
    // The view the reports read, joined to the chart as they join it.
    ASSERT_EQ(Ensure_GL_Trans_Source(session_id()), 0);
    const auto sums = Rows({"Select Sum(TRANS.DEBIT) As D, Sum(TRANS.CREDIT) As C",
                            "From &GL_TRANS_VIEW_TBL TRANS, &ACC_TABLE ACC", "Where TRANS.GL_AC_ID = ACC.GL_AC_ID"});
    ASSERT_EQ(sums->Rows_Count(), 1);
    EXPECT_EQ(sums->Get_Cell_AsNum("D", 0), sums->Get_Cell_AsNum("C", 0));
    EXPECT_EQ(sums->Get_Cell_AsNum("D", 0), asset_debit);
  };
  {
    SCOPED_TRACE("the account is missing: the document does not count");
    check(107);
  }
  Add_Account("9-09-009-0009", "1");
  {
    SCOPED_TRACE("the account is in the chart: the whole document counts");
    check(192);
  }
}

// A line counts through its voucher's header: a line whose header is gone counts in no figure, and the
// header's posted and void flags decide whatever the line's own copies say; another module's line
// waiting for posting counts among all lines, never among posted ones. Every routine, both flags.
TEST_P(Balances_Test, AnOrphanLineNeverCountsAndTheHeadersFlagsDecide) {
  const std::string counted = Save_JV("01", "2024-01-15", "1-01-001-0001", "2-01-001-0001", 1);
  const std::string orphan = Save_JV("01", "2024-02-15", "1-01-001-0001", "2-01-001-0001", 2);
  const std::string header_posted = Save_JV("01", "2024-03-15", "1-01-001-0001", "2-01-001-0001", 4);
  const std::string lines_posted = Save_JV("01", "2024-04-15", "1-01-001-0001", "2-01-001-0001", 8);
  const std::string header_void = Save_JV("01", "2024-05-15", "1-01-001-0001", "2-01-001-0001", 16);
  const std::string lines_void = Save_JV("01", "2024-06-15", "1-01-001-0001", "2-01-001-0001", 32);
  const auto sql = [&](const std::string& statement, const std::string& number) {
    ASSERT_EQ(Exec_Sql(session_id(), {statement + " Where TRANS_NO = \"" + number + "\""}), 0) << statement;
  };
  sql("Delete From &JVR_HEADER_TBL", orphan);
  sql("Update &JVR_HEADER_TBL Set POSTED = \"1\"", header_posted);
  sql("Update &TRANSACTION_TBL Set POSTED = \"1\"", lines_posted);
  sql("Update &JVR_HEADER_TBL Set VOID = \"1\"", header_void);
  sql("Update &TRANSACTION_TBL Set VOID = \"1\"", lines_void);
  ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", "INV1"},
                                     {"COUNTER", "0001"}, {"JVR_TYPE", "01"}, {"TRANS_NO", ""}, {"POSTED", "0"},
                                     {"TRANS_DATE", "2024-07-10"}, {"GL_AC_ID", "1-01-001-0001"}, {"CC_ID", "CC1"},
                                     {"DEBIT", "64"}, {"CREDIT", "0"}}),
            0);
  ASSERT_FALSE(counted.empty());
  const std::string account = "1-01-001-0001";
  const auto row_of = [&](const O_Data_Table& table, const char* column) {
    for (int r = 0; r < table.Rows_Count(); ++r)
      if (Trim_Text(table.Get_Cell_AsText(column, r)) == account) return r;
    return -1;
  };
  // Debit of the account: all lines 1 + 4 + 8 + 32 + 64 (the waiting line); posted ones 4.
  for (const auto& [posted, expected] : {std::pair{LOGIC_FALSE, 109.0L}, std::pair{LOGIC_TRUE, 4.0L}}) {
    SCOPED_TRACE(posted == LOGIC_TRUE ? "posted lines" : "all lines");
    T_Trans_Balance balance;
    ASSERT_EQ(Get_Acc_Balance(session_id(), account, LOGIC_FALSE, "", "2024-12-31", posted, "", {}, balance), 0);
    EXPECT_EQ(balance.Debit, expected);
    O_Data_Table accounts;
    ASSERT_EQ(Get_Acc_Balances_Table(session_id(), accounts, LOGIC_FALSE, "", "2024-12-31", posted, ""), 0);
    ASSERT_GE(row_of(accounts, "GL_AC_ID"), 0);
    EXPECT_EQ(accounts.Get_Cell_AsNum("SUM_DEBIT", row_of(accounts, "GL_AC_ID")), expected);
    EXPECT_EQ(accounts.Get_Cell_AsNum("BALANCE", row_of(accounts, "GL_AC_ID")), expected);
    O_Data_Table listed;
    ASSERT_EQ(Get_Dict_Balances_Table(session_id(), "ACC", "", "", {account}, LOGIC_FALSE, "", "2024-12-31", posted,
                                      "", {}, listed),
              0);
    ASSERT_EQ(listed.Rows_Count(), 1);
    EXPECT_EQ(listed.Get_Cell_AsNum("DEBIT", 0), expected);
    O_Data_Table tb;
    ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2024-12-31", posted), 0);
    ASSERT_GE(row_of(tb, "GL_AC_ID"), 0);
    EXPECT_EQ(tb.Get_Cell_AsNum("PERIOD_DEBIT", row_of(tb, "GL_AC_ID")), expected);
    T_Year_Trans_Balance year;
    ASSERT_EQ(Get_Acc_Months_Balances(session_id(), account, "2024-01-01", 12, 1, posted, "", {}, year), 0);
    long double months = 0;
    for (const T_Trans_Balance& b : year) months += b.Debit;
    EXPECT_EQ(months, expected);
  }
  // An extra condition on the posted column reads the header's flag too.
  T_Trans_Balance balance;
  ASSERT_EQ(Get_Acc_Balance(session_id(), account, LOGIC_FALSE, "", "2024-12-31", LOGIC_FALSE,
                            "TRANS.POSTED = \"1\"", {}, balance),
            0);
  EXPECT_EQ(balance.Debit, 4);
}

// The trial balance reads the lines alone (they carry their header's flags), walking the chart and
// each account's lines by the covering (account, date, flags, amounts) index: no header, no copy of
// the transactions view, no sort for the grouping.
TEST_P(Balances_Test, TheTrialBalanceReadsTheLinesAloneInAccountOrder) {
  if (maria()) GTEST_SKIP() << "the plan read is SQLite's";
  Save_JV("01", "2024-01-15", "1-01-001-0001", "2-01-001-0001", 1);
  for (const T_Logic posted : {LOGIC_FALSE, LOGIC_TRUE}) {
    T_Strings explain = Trial_Balance_Statement(session_id(), "2024-07-01", "2024-12-31", posted);
    explain.insert(explain.begin(), "EXPLAIN QUERY PLAN");
    const auto plan = Rows(explain);
    std::string steps;
    for (int r = 0; r < plan->Rows_Count(); ++r) steps += plan->Get_Cell_AsText("detail", r) + "\n";
    SCOPED_TRACE(steps);
    EXPECT_EQ(steps.find("MATERIALIZE"), std::string::npos);
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos);
    EXPECT_EQ(steps.find("HEAD"), std::string::npos);
    EXPECT_NE(steps.find("SEARCH TRANS USING COVERING INDEX"), std::string::npos);
  }
}

// A voucher dated "2024-1-1" is stored as 2024-01-01: the trial balance of the first half-year and the
// January balance count it (dates compare as texts, and "2024-1-1" sorts after "2024-06-30").
TEST_P(Balances_Test, AVoucherDatedWithOneDigitPartsCountsInJanuary) {
  Save_JV("01", "2024-1-1", "1-01-001-0001", "2-01-001-0001", 100);
  Save_JV("01", "2024-07-10", "1-01-001-0001", "2-01-001-0001", 5);
  O_Data_Table tb;
  ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2024-06-30", LOGIC_FALSE), 0);
  long double first_half = 0;
  for (int r = 0; r < tb.Rows_Count(); ++r)
    if (Trim_Text(tb.Get_Cell_AsText("GL_AC_ID", r)) == "1-01-001-0001") first_half = tb.Get_Cell_AsNum("PERIOD_DEBIT", r);
  EXPECT_EQ(first_half, 100);
  T_Year_Trans_Balance year;
  ASSERT_EQ(Get_Acc_Months_Balances(session_id(), "1-01-001-0001", "2024-01-01", 13, 1, LOGIC_FALSE, "", {}, year), 0);
  EXPECT_EQ(year[0].Debit, 100);
  EXPECT_EQ(year[6].Debit, 5);
}

TEST_P(Balances_Test, BudgetsAndGroupNames) {
  ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "4-01-001-0001"}, {"PERIOD", "002"}, {"CREDIT", "50"}, {"DEBIT", "0"}}), 0);
  ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "4-01-001-0001"}, {"PERIOD", "013"}, {"CREDIT", "70"}, {"DEBIT", "0"}}), 0);
  T_Trans_Balance budget;
  ASSERT_EQ(Get_Acc_Budget_Balance(session_id(), "4-01-001-0001", "001", "012", "", budget), 0);
  EXPECT_EQ(budget.Credit, 50);
  ASSERT_EQ(Get_Acc_Budget_Balance(session_id(), "4-01-001-0001", "001", "013", "", budget), 0);
  EXPECT_EQ(budget.Credit, 120);
  EXPECT_EQ(budget.Balance, -120);
  O_Data_Table table;
  ASSERT_EQ(Get_Budget_Balances_Table(session_id(), table, "001", "013", "", {}), 0);
  ASSERT_EQ(table.Rows_Count(), 1);
  EXPECT_EQ(table.Get_Cell_AsNum("BUDGET_BALANCE", 0), -120);

  std::string name = "unchanged";
  Get_Ac_Grp_LName("2", name);
  EXPECT_EQ(name, "REVENUE");
  Get_Ac_Grp_LName("4", name);
  EXPECT_EQ(name, "REVENUE");
  Get_Ac_Grp_AName("0", name);
  EXPECT_EQ(name, "أصول");
}

INSTANTIATE_TEST_SUITE_P(Engines, Balances_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
