#pragma once

// A seeded ledger for the balance and ledger-report tests, on every engine: a four-level chart
// (summary accounts at levels 1 to 3, detail accounts at level 4, every account group), two fiscal
// years 2024 and 2025 with the first closed (the first open period is 13), posted and unposted
// vouchers, one void voucher and one whose VOID is null, lines with cost centres, projects,
// analytical numbers and a foreign currency, and budget rows. Every figure a test expects is also
// read by a plain SQL sum over the stored lines and headers (`Plain_Sum`), which knows nothing of the
// balance routines.

#include <string>

#include "ledger_fixture.h"

namespace zyl::test_ledger {

class Seeded_Ledger_Test : public Ledger_Test {
 protected:
  // Voucher numbers of the seed, by what they are.
  std::string v_posted_2024, v_expense_2024, v_unposted_2025, v_currency_2025, v_void_2025, v_null_void_2025;

  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Seed();
  }

  void Seed() {
    Add_Account("1-00-000-0000", "0", "0");
    Add_Account("1-01-000-0000", "0", "0");
    Add_Account("1-01-001-0000", "0", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("1-01-001-0002", "0");
    Add_Account("2-01-001-0001", "1");
    Add_Account("4-01-001-0001", "2");
    Add_Account("5-01-001-0001", "3");
    // Levels of the chart as the account class stores them.
    Sql("Update &ACC_TABLE Set ID_LEVEL = 4 Where DETAILED = \"1\"");
    Sql("Update &ACC_TABLE Set ID_LEVEL = 1 Where GL_AC_ID = \"1-00-000-0000\"");
    Sql("Update &ACC_TABLE Set ID_LEVEL = 2 Where GL_AC_ID = \"1-01-000-0000\"");
    Sql("Update &ACC_TABLE Set ID_LEVEL = 3 Where GL_AC_ID = \"1-01-001-0000\"");
    for (const char* cc : {"CC1", "CC2"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"ANAME", std::string("مركز ") + cc}, {"LNAME", std::string("Centre ") + cc},
                                 {"DETAILED", "1"}}),
                0);
    v_posted_2024 = Save_JV("01", "2024-02-10", "1-01-001-0001", "4-01-001-0001", 100);
    v_expense_2024 = Save_JV("01", "2024-06-15", "5-01-001-0001", "1-01-001-0002", 40);
    {
      auto jv = New_JV("01", "2025-01-20");
      Line(*jv, "1-01-001-0001", 250, 0, "CC2");
      Line(*jv, "2-01-001-0001", 0, 250, "CC2");
      EXPECT_EQ(jv->Save_Voucher(), 0);
      v_unposted_2025 = jv->TRANS_NO->AsText();
    }
    v_currency_2025 = Save_JV("01", "2025-03-05", "1-01-001-0002", "4-01-001-0001", 70);
    v_void_2025 = Save_JV("01", "2025-04-01", "1-01-001-0001", "4-01-001-0001", 999);
    v_null_void_2025 = Save_JV("01", "2025-05-10", "1-01-001-0001", "5-01-001-0001", 15);
    for (const std::string& no : {v_posted_2024, v_expense_2024, v_currency_2025})
      Sql("Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_NO = \"" + no + "\"");
    Sql("Update &JVR_HEADER_TBL Set VOID = \"1\" Where TRANS_NO = \"" + v_void_2025 + "\"");
    Sql("Update &JVR_HEADER_TBL Set VOID = NULL Where TRANS_NO = \"" + v_null_void_2025 + "\"");
    // Projects, analytical numbers and a foreign currency on some lines.
    Sql("Update &TRANSACTION_TBL Set PRJ_ID = \"P1\", ID_ID = \"A1\" Where TRANS_NO = \"" + v_posted_2024 + "\"");
    Sql("Update &TRANSACTION_TBL Set CURR_ID = \"USD\", CUR_DEBIT = 20, CUR_CREDIT = 0 Where TRANS_NO = \"" +
        v_currency_2025 + "\" And DEBIT > 0");
    Sql("Update &TRANSACTION_TBL Set CURR_ID = \"USD\", CUR_DEBIT = 0, CUR_CREDIT = 20 Where TRANS_NO = \"" +
        v_currency_2025 + "\" And CREDIT > 0");
    // The first year is closed.
    Sql("Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 13 Where MODULE_ID = \"GL\"");
    Free_Periods();
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "4-01-001-0001"}, {"PERIOD", "002"}, {"DEBIT", "0"}, {"CREDIT", "50"}}),
              0);
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "4-01-001-0001"}, {"PERIOD", "014"}, {"DEBIT", "0"}, {"CREDIT", "60"},
                                     {"CC_ID", "CC2"}}),
              0);
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", "5-01-001-0001"}, {"PERIOD", "014"}, {"DEBIT", "30"}, {"CREDIT", "0"}}),
              0);
  }

  void Sql(const std::string& line) { ASSERT_EQ(Exec_Sql(session_id(), {line}), 0) << line; }

  // The plain sum of the stored voucher lines on accounts matching the pattern, not void (a null VOID
  // is not void), up to the to date; balance-sheet accounts from `bs_from`, revenue and expense
  // accounts from `pl_from`; posted vouchers only when asked.
  T_Trans_Balance Plain_Sum(const std::string& like, const std::string& bs_from, const std::string& pl_from,
                            const std::string& to, bool posted_only, const std::string& extra = "") {
    T_Strings sql = {"Select Sum(T.DEBIT) As D, Sum(T.CREDIT) As C, Sum(T.CUR_DEBIT) As CD, Sum(T.CUR_CREDIT) As CC",
                     "From &TRANSACTION_TBL T, &JVR_HEADER_TBL H, &ACC_TABLE A",
                     "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO And A.GL_AC_ID = T.GL_AC_ID",
                     "And (H.VOID Is Null Or H.VOID <> \"1\")"};
    if (!like.empty()) sql.push_back("And T.GL_AC_ID Like \"" + like + "\"");
    if (!to.empty()) sql.push_back("And T.TRANS_DATE <= \"" + to + "\"");
    sql.push_back("And ((A.AC_GRP In (\"0\", \"1\") And T.TRANS_DATE >= \"" + bs_from +
                  "\") Or (A.AC_GRP In (\"2\", \"3\") And T.TRANS_DATE >= \"" + pl_from + "\"))");
    if (posted_only) sql.push_back("And H.POSTED = \"1\"");
    if (!extra.empty()) sql.push_back("And " + extra);
    auto rows = Rows(sql);
    T_Trans_Balance b;
    if (rows->Rows_Count() > 0) {
      b.Debit = rows->Get_Cell_AsNum("D", 0);
      b.Credit = rows->Get_Cell_AsNum("C", 0);
      b.Curr_Debit = rows->Get_Cell_AsNum("CD", 0);
      b.Curr_Credit = rows->Get_Cell_AsNum("CC", 0);
    }
    b.Balance = b.Debit - b.Credit;
    b.Curr_Balance = b.Curr_Debit - b.Curr_Credit;
    return b;
  }
};

}  // namespace zyl::test_ledger
