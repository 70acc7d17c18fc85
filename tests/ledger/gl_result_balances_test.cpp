// The balance routines by result type, over the voucher service: the year-start rule of the opening
// balance (a revenue account restarts at its fiscal year, an asset account does not), the period and
// last-year members and the result-type conditions.

#include <gtest/gtest.h>

#include "ledger/gl_routines.h"
#include "ledger_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class GL_Result_Balances_Test : public test_ledger::Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"DETAILED", "1"}}), 0);
    for (const auto& [code, group, result] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"1-01-001-0001", "0", "-1"},
                                                                        {"4-01-001-0001", "2", "2"},
                                                                        {"4-01-001-0002", "2", "0"}})
      ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"AC_GRP", group}, {"AC_RSLT", result}, {"DETAILED", "1"}}),
                0);
    // Year one and year two of the calendar that starts 2024-01-01.
    Save_JV("01", "2024-03-10", "1-01-001-0001", "4-01-001-0001", 100);
    Save_JV("01", "2025-03-10", "1-01-001-0001", "4-01-001-0001", 40);
    Save_JV("01", "2025-04-10", "1-01-001-0001", "4-01-001-0002", 7);
    // The first year is closed: the first open period is the second year's first.
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 13 Where MODULE_ID = \"GL\""}), 0);
    Free_Periods();
  }
};

TEST_P(GL_Result_Balances_Test, OpeningBalanceAtTheEndOfJuneOfTheSecondYear) {
  struct Case {
    const char* account;
    long double debit, credit;
  };
  // Up to 30 June 2025: the asset account from the beginning, the revenue account from 2025-01-01.
  for (const Case& c : {Case{"1-01-001-0001", 147, 0}, Case{"4-01-001-0001", 0, 40}, Case{"4", 0, 47}}) {
    T_Trans_Balance balance{};
    ASSERT_EQ(Get_Acc_Open_Balance(session_id(), c.account, "2025-07-01", balance, "", LOGIC_FALSE), 0);
    EXPECT_EQ(balance.Debit, c.debit) << c.account;
    EXPECT_EQ(balance.Credit, c.credit) << c.account;
  }
}

TEST_P(GL_Result_Balances_Test, ResultTypeMembersAddTheirCondition) {
  struct Case {
    T_GL_Result_Kind kind;
    long double open_credit, period_credit;
  };
  for (const Case& c : {Case{T_GL_Result_Kind::rkProfitLoss, 40, 100}, Case{T_GL_Result_Kind::rkOperation, 7, 0},
                        Case{T_GL_Result_Kind::rkTrading, 0, 0},
                        Case{T_GL_Result_Kind::rkOperationTrading, 7, 0}}) {
    T_Trans_Balance open{};
    ASSERT_EQ(Get_Result_Acc_Open_Balance(c.kind, session_id(), "4", "2025-07-01", open, "", LOGIC_FALSE), 0);
    EXPECT_EQ(open.Credit, c.open_credit) << GL_Result_Condition(c.kind);
    T_Trans_Balance period{};
    ASSERT_EQ(Get_Result_Acc_Period_Balance(c.kind, session_id(), "4", "2024-01-01", period, "ACC.AC_GRP = \"2\"",
                                            LOGIC_FALSE, "2024-12-31"),
              0);
    EXPECT_EQ(period.Credit, c.period_credit) << GL_Result_Condition(c.kind);
  }
  T_Trans_Balance last_year{};
  ASSERT_EQ(Get_Acc_Last_Year_Balance(session_id(), "4-01-001-0001", "2025-01-01", last_year, "", LOGIC_FALSE,
                                      "2025-12-31"),
            0);
  EXPECT_EQ(last_year.Credit, 100);
  // Posted only: nothing is posted yet.
  T_Trans_Balance posted{};
  ASSERT_EQ(Get_Acc_Period_Balance(session_id(), "4", "2024-01-01", posted, "", LOGIC_TRUE, "2025-12-31"), 0);
  EXPECT_EQ(posted.Credit, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Result_Balances_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
