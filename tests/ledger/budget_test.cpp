// Budget runs: a run loads exactly what its save replaces (an empty cost centre never picks up another
// cost centre's rows), spreading rounds and puts the remainder on the last period, and a save answers
// its writes' result.

#include <gtest/gtest.h>

#include <string>

#include "ledger/budget.h"
#include "ledger_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Budget_Test : public Ledger_Test {};

TEST_P(Budget_Test, EmptyCostCentreLoadsAndReplacesOnlyItsOwnRows) {
  ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "4-01-001-0001"}, {"CC_ID", "CC1"}, {"PRJ_ID", ""}, {"PERIOD", "002"},
                                   {"DEBIT", "0"}, {"CREDIT", "500"}}),
            0);
  ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "4-01-001-0001"}, {"CC_ID", ""}, {"PRJ_ID", ""}, {"PERIOD", "005"},
                                   {"DEBIT", "0"}, {"CREDIT", "100"}}),
            0);
  T_Budget_Run run;
  run.account = "4-01-001-0001";
  run.count = 6;
  ASSERT_EQ(Load_Budget_Run(session_id(), run), 0);
  ASSERT_EQ(run.periods.size(), 6u);
  EXPECT_EQ(run.periods[1].credit, 0);  // CC1's row is not this run's
  EXPECT_EQ(run.periods[4].credit, 100);
  EXPECT_EQ(run.periods[0].from_date, "2024-01-01");
  EXPECT_EQ(run.periods[5].to_date, "2024-06-30");
  // Saving what was loaded duplicates nothing.
  ASSERT_EQ(Save_Budget_Run(session_id(), run), 0);
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 2);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "CC_ID = \"CC1\" And CREDIT = 500"), 1);
}

TEST_P(Budget_Test, SpreadingRoundsAndPutsTheRemainderLast) {
  T_Budget_Run run;
  run.account = "4-01-001-0001";
  run.cost_centre = "CC1";
  run.count = 3;
  ASSERT_EQ(Load_Budget_Run(session_id(), run), 0);
  Distribute_Budget(session_id(), run, 1000, 0);
  EXPECT_EQ(run.periods[0].debit, Round_Num(2, 333.33L));
  EXPECT_EQ(run.periods[1].debit, Round_Num(2, 333.33L));
  EXPECT_EQ(run.periods[2].debit, Round_Num(2, 333.34L));
  ASSERT_EQ(Save_Budget_Run(session_id(), run), 0);
  const auto sums = Rows({"Select Sum(DEBIT) As D From &ACC_BUDGET_TBL"});
  EXPECT_EQ(Round_Num(2, sums->Get_Cell_AsNum("D", 0)), 1000);
  // An empty run distributes nothing.
  T_Budget_Run empty;
  empty.account = "4-01-001-0001";
  ASSERT_EQ(Load_Budget_Run(session_id(), empty), 0);
  Distribute_Budget(session_id(), empty, 1000, 0);
  EXPECT_TRUE(empty.periods.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Budget_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
