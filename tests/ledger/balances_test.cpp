// The balance routines: the year-start rule, intervals, the posted flag with null flags, void lines,
// budgets and the trial balance, on every engine.

#include <gtest/gtest.h>

#include <string>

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
