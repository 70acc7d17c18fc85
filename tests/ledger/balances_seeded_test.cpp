// The balance routines on the seeded ledger, every figure against a plain SQL sum over the stored
// lines and headers: the year-start rule over a closed and an open year, the posted flag with a null
// POSTED, void and null-void vouchers, sub-account patterns, the grouping by another dictionary, the
// code list, the twelve slots, budgets, and the refusal of bad dates, codes and periods and of a
// failing statement.

#include <gtest/gtest.h>

#include <string>

#include "database/data_table.h"
#include "dictionary/basic_class.h"
#include "foundation/dates.h"
#include "ledger/balances.h"
#include "ledger/gl_routines.h"
#include "seeded_ledger.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Balances_Seeded_Test : public Seeded_Ledger_Test {};

void Expect_Same(const T_Trans_Balance& got, const T_Trans_Balance& plain, const std::string& what) {
  EXPECT_EQ(got.Debit, plain.Debit) << what;
  EXPECT_EQ(got.Credit, plain.Credit) << what;
  EXPECT_EQ(got.Curr_Debit, plain.Curr_Debit) << what;
  EXPECT_EQ(got.Curr_Credit, plain.Curr_Credit) << what;
  EXPECT_EQ(got.Balance, got.Debit - got.Credit) << what;
  EXPECT_EQ(got.Curr_Balance, got.Curr_Debit - got.Curr_Credit) << what;
}

TEST_P(Balances_Seeded_Test, AccountBalancesMatchPlainSums) {
  struct Case {
    const char* account;
    const char* like;
    T_Logic year_start;
    const char* from;
    const char* to;
    T_Logic posted;
    const char* pl_from;  // where revenue and expense lines start counting in the plain sum
    long double debit;    // a figure worked out by hand, beside the plain sum
  };
  const Case cases[] = {
      // A detail account: its own lines; the void voucher never counts, the null-void one does.
      {"1-01-001-0001", "1-01-001-0001", LOGIC_FALSE, "", "2025-12-31", LOGIC_FALSE, "", 100 + 250 + 15},
      {"1-01-001-0001", "1-01-001-0001", LOGIC_FALSE, "", "2025-12-31", LOGIC_TRUE, "", 100},
      // A summary account at level 2 (its short form): every account below it.
      {"1-01", "1-01-%", LOGIC_FALSE, "", "2025-12-31", LOGIC_FALSE, "", 100 + 250 + 70 + 15},
      {"1", "1-%", LOGIC_FALSE, "2025-01-01", "2025-12-31", LOGIC_FALSE, "2025-01-01", 250 + 70 + 15},
      // The year-start rule with the first year closed: revenue of 2024 is gone at any 2025 date...
      {"4-01-001-0001", "4-01-001-0001", LOGIC_TRUE, "", "2025-06-30", LOGIC_FALSE, "2025-01-01", 0},
      // ... and at the last day of the closed year (the year start is that of the next day).
      {"4-01-001-0001", "4-01-001-0001", LOGIC_TRUE, "", "2024-12-31", LOGIC_FALSE, "2025-01-01", 0},
      // Mid closed year, its own start.
      {"5-01-001-0001", "5-01-001-0001", LOGIC_TRUE, "", "2024-11-30", LOGIC_FALSE, "2024-01-01", 40},
      // Every account (an empty code) under the rule.
      {"", "", LOGIC_TRUE, "", "2025-12-31", LOGIC_FALSE, "2025-01-01", 100 + 250 + 70 + 15},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.account) + " " + c.from + ".." + c.to + " posted " + c.posted +
                             " rule " + c.year_start;
    T_Trans_Balance got;
    ASSERT_EQ(Get_Acc_Balance(session_id(), c.account, c.year_start, c.from, c.to, c.posted, "", {}, got), 0) << what;
    const std::string pl_from = c.year_start == LOGIC_TRUE ? c.pl_from : c.from;
    Expect_Same(got, Plain_Sum(c.like, c.from, pl_from, c.to, c.posted == LOGIC_TRUE), what);
    EXPECT_EQ(got.Debit, c.debit) << what;
  }
  // The currency amounts of the foreign-currency voucher reach the record.
  T_Trans_Balance bank;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0002", LOGIC_FALSE, "2025-01-01", "2025-12-31", LOGIC_TRUE, "",
                            {}, bank),
            0);
  EXPECT_EQ(bank.Curr_Debit, 20);
  EXPECT_EQ(bank.Debit, 70);
}

TEST_P(Balances_Seeded_Test, FiscalYearStartAndLikePatterns) {
  // First open period 13 (2025-01-01): a date of the closed year keeps its own year's start.
  EXPECT_EQ(Get_Fiscal_Year_Start(session_id(), "2024-07-01"), "2024-01-01");
  EXPECT_EQ(Get_Fiscal_Year_Start(session_id(), "2025-07-01"), "2025-01-01");
  // With both years open, a date of the second counts from the first open year's start.
  Sql("Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 1 Where MODULE_ID = \"GL\"");
  Free_Periods();
  EXPECT_EQ(Get_Fiscal_Year_Start(session_id(), "2025-07-01"), "2024-01-01");
  T_Trans_Balance revenue;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "4-01-001-0001", LOGIC_TRUE, "", "2025-06-30", LOGIC_FALSE, "", {}, revenue),
            0);
  Expect_Same(revenue, Plain_Sum("4-01-001-0001", "", "2024-01-01", "2025-06-30", false), "two open years");
  EXPECT_EQ(revenue.Credit, 170);

  EXPECT_EQ(Get_Acc_Like_Code(session_id(), "1-01-001-0001"), "1-01-001-0001");
  EXPECT_EQ(Get_Acc_Like_Code(session_id(), "1-01"), "1-01-%");
  EXPECT_EQ(Get_ACC_Like_Code(session_id(), "1"), "1-%");
}

TEST_P(Balances_Seeded_Test, DictionaryTableGroupsCodeListsAndBalancesBeforeADate) {
  // Grouped by cost centre over a range of codes, against a plain grouped sum.
  O_Data_Table by_cc;
  ASSERT_EQ(Get_Dict_Balances_Table(session_id(), "CC", "CC1", "CC9", {}, LOGIC_FALSE, "", "2025-12-31", LOGIC_FALSE,
                                    "", {}, by_cc),
            0);
  auto plain = Rows({"Select T.CC_ID, Sum(T.DEBIT) As D From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                     "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO",
                     "And (H.VOID Is Null Or H.VOID <> \"1\") Group By T.CC_ID Order By T.CC_ID"});
  ASSERT_EQ(by_cc.Rows_Count(), plain->Rows_Count());
  for (int r = 0; r < plain->Rows_Count(); ++r) {
    const std::string cc = Trim_Text(plain->Get_Cell_AsText("CC_ID", r));
    bool found = false;
    for (int g = 0; g < by_cc.Rows_Count(); ++g)
      if (Trim_Text(by_cc.Get_Cell_AsText("ID", g)) == cc) {
        found = true;
        EXPECT_EQ(by_cc.Get_Cell_AsNum("DEBIT", g), plain->Get_Cell_AsNum("D", r)) << cc;
      }
    EXPECT_TRUE(found) << cc;
  }
  // A list of three codes: those accounts alone, one row each.
  O_Data_Table listed;
  ASSERT_EQ(Get_Dict_Balances_Table(session_id(), "ACC", "", "", {"1-01-001-0001", "2-01-001-0001", "5-01-001-0001"},
                                    LOGIC_FALSE, "", "2025-12-31", LOGIC_FALSE, "", {}, listed),
            0);
  ASSERT_EQ(listed.Rows_Count(), 3);
  EXPECT_EQ(listed.Get_Cell_AsNum("DEBIT", 0), 365);  // ordered by group, then code
  EXPECT_EQ(listed.Get_Cell_AsNum("CREDIT", 1), 250);
  EXPECT_EQ(listed.Get_Cell_AsNum("CREDIT", 2), 15);
  EXPECT_EQ(Trim_Text(listed.Get_Cell_AsText("LNAME", 2)), "Account 5-01-001-0001");

  // Every account's balance brought forward at 2025-04-01: revenue and expense of the closed year gone.
  O_Data_Table before;
  ASSERT_EQ(Get_Acc_Balances_Before_Date(session_id(), before, "2025-04-01", LOGIC_FALSE, ""), 0);
  for (int r = 0; r < before.Rows_Count(); ++r) {
    const std::string acc = Trim_Text(before.Get_Cell_AsText("GL_AC_ID", r));
    const T_Trans_Balance p = Plain_Sum(acc, "", "2025-01-01", "2025-03-31", false);
    EXPECT_EQ(before.Get_Cell_AsNum("SUM_DEBIT", r), p.Debit) << acc;
    EXPECT_EQ(before.Get_Cell_AsNum("BALANCE", r), p.Balance) << acc;
  }
  // The expense account moved in the closed year only (and after the date): it has no row.
  EXPECT_EQ(before.Rows_Count(), 4);
}

TEST_P(Balances_Seeded_Test, TwelveSlotsCountANullPostedAsUnposted) {
  // The unposted voucher's header loses its posted value: it counts with "0", not with "1".
  Sql("Update &JVR_HEADER_TBL Set POSTED = NULL Where TRANS_NO = \"" + v_unposted_2025 + "\"");
  T_Year_Trans_Balance all, posted;
  ASSERT_EQ(Get_Acc_Months_Balances(session_id(), "1-01", "2025-01-01", 12, 1, LOGIC_FALSE, "", {}, all), 0);
  ASSERT_EQ(Get_Acc_Months_Balances(session_id(), "1-01", "2025-01-01", 12, 1, LOGIC_TRUE, "", {}, posted), 0);
  EXPECT_EQ(all[0].Debit, 250);
  EXPECT_EQ(posted[0].Debit, 0);
  EXPECT_EQ(all[2].Debit, 70);
  EXPECT_EQ(all[2].Curr_Debit, 20);
  EXPECT_EQ(all[3].Debit, 0);  // the void voucher of April
  EXPECT_EQ(all[4].Debit, 15);
  // Quarters of fiscal periods over both years: the 2024 lines in slots 1 and 2, 2025 in 5 and 6.
  T_Year_Trans_Balance quarters;
  ASSERT_EQ(Get_Acc_Periods_Balances(session_id(), "1-01", "2024-01-01", "2025-12-31", 3, LOGIC_FALSE, "", {},
                                     quarters),
            0);
  EXPECT_EQ(quarters[0].Debit, 100);
  EXPECT_EQ(quarters[1].Credit, 40);
  EXPECT_EQ(quarters[4].Debit, 250 + 70);
  EXPECT_EQ(quarters[5].Debit, 15);
}

TEST_P(Balances_Seeded_Test, MonthSlots) {
  struct Case {
    const char* from;
    int months;
    const char* date;
    int slot;
  };
  const Case cases[] = {
      {"2024-01-01", 3, "2024-03-31", 1}, {"2024-01-01", 3, "2024-04-01", 2}, {"2024-01-01", 1, "2025-01-15", 13},
      // Month ends: each slot starts the day after the last one ended (Jan 31 .. Feb 28, then Feb 29 ..).
      {"2024-01-31", 1, "2024-02-28", 1}, {"2024-01-31", 1, "2024-02-29", 2}, {"2024-01-31", 1, "2024-04-15", 3},
      // No slot: no months, or a date before the start.
      {"2024-01-01", 0, "2024-02-01", 0}, {"2024-05-01", 1, "2024-04-30", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Get_Month_Slot_No(c.from, c.months, c.date), c.slot) << c.from << " " << c.months << " " << c.date;
}

TEST_P(Balances_Seeded_Test, BudgetsMatchPlainSums) {
  T_Trans_Balance budget;
  ASSERT_EQ(Get_Acc_Budget_Balance(session_id(), "4", "001", "024", "", budget), 0);
  EXPECT_EQ(budget.Credit, 110);  // every cost centre
  ASSERT_EQ(Get_Acc_Budget_Balance(session_id(), "4", "001", "024", "TRANS.CC_ID = \"CC2\"", budget), 0);
  EXPECT_EQ(budget.Credit, 60);
  ASSERT_EQ(Get_Acc_Budget_Balance(session_id(), "", "013", "024", "", budget), 0);
  EXPECT_EQ(budget.Debit, 30);
  EXPECT_EQ(budget.Balance, -30);
  ASSERT_EQ(Get_Acc_Budget_Balance(session_id(), "4", "003", "012", "", budget), 0);
  EXPECT_EQ(budget.Credit, 0);
  O_Data_Table table;
  ASSERT_EQ(Get_Budget_Balances_Table(session_id(), table, "001", "024", "", {}), 0);
  auto plain = Rows({"Select GL_AC_ID, Sum(DEBIT) - Sum(CREDIT) As B From &ACC_BUDGET_TBL Group By GL_AC_ID",
                     "Order By GL_AC_ID"});
  ASSERT_EQ(table.Rows_Count(), plain->Rows_Count());
  for (int r = 0; r < table.Rows_Count(); ++r)
    EXPECT_EQ(table.Get_Cell_AsNum("BUDGET_BALANCE", r), plain->Get_Cell_AsNum("B", r));
}

// Bad input is refused before anything is read, a failing statement is an error, and in each case
// the record stays at zero: a report never shows a wrong figure as a balance.
TEST_P(Balances_Seeded_Test, BadInputAndFailingStatementsAreErrors) {
  struct Case {
    const char* account;
    const char* from;
    const char* to;
    const char* condition;
    T_Result expected;  // 0: any nonzero code
  };
  const Case cases[] = {
      {"1-01-001-0001", "2024-1-5", "2025-12-31", "", INVALID_DATE},
      {"1-01-001-0001", "", "2025-02-30", "", INVALID_DATE},
      {"1-01-001-0001", "", "31/12/2025", "", INVALID_DATE},
      {"1%", "", "2025-12-31", "", INVALID_FIELD_DATA},
      {"1-01-001-000_", "", "2025-12-31", "", INVALID_FIELD_DATA},
      {"1-01-001-0001", "", "2025-12-31", "TRANS.NO_SUCH_COLUMN = 1", 0},
  };
  for (const Case& c : cases) {
    T_Trans_Balance b;
    b.Debit = 5;
    const T_Result result = Get_Acc_Balance(session_id(), c.account, LOGIC_FALSE, c.from, c.to, LOGIC_FALSE,
                                            c.condition, {}, b);
    if (c.expected != 0) EXPECT_EQ(result, c.expected) << c.account << " " << c.from << " " << c.to;
    else EXPECT_NE(result, 0) << c.condition;
    EXPECT_EQ(b.Debit, 0);
    EXPECT_EQ(b.Balance, 0);
  }
  // The legacy wrapper passes the failure on too.
  T_Trans_Balance open;
  EXPECT_NE(Get_Acc_Open_Balance(session_id(), "1-01-001-0001", "2025-01-01", open, "ACC.NO_SUCH = 1", LOGIC_FALSE), 0);
  T_Trans_Balance budget;
  EXPECT_EQ(Get_Acc_Budget_Balance(session_id(), "4", "1 or 1=1", "024", "", budget), INVALID_FIELD_DATA);
  O_Data_Table table;
  EXPECT_EQ(Get_Budget_Balances_Table(session_id(), table, "", "024", "", {}), INVALID_FIELD_DATA);
  T_Year_Trans_Balance year;
  EXPECT_EQ(Get_Acc_Months_Balances(session_id(), "1", "2024-13-01", 12, 1, LOGIC_FALSE, "", {}, year), INVALID_DATE);
  EXPECT_EQ(Get_Acc_Months_Balances(session_id(), "1", "2024-01-01", 12, 0, LOGIC_FALSE, "", {}, year),
            INVALID_FIELD_DATA);
  // A code holding a quote is a value like any other: it selects nothing and harms nothing.
  T_Trans_Balance quoted;
  EXPECT_EQ(Get_Acc_Balance(session_id(), "1\" Or \"1\"=\"1", LOGIC_FALSE, "", "2025-12-31", LOGIC_FALSE, "", {},
                            quoted),
            0);
  EXPECT_EQ(quoted.Debit, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Balances_Seeded_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
