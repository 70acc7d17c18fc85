// The shared ledger routines: unbalanced vouchers, JV-type defaults, budgetary accounts, analytical
// numbers against accounts, and the account named queries over voucher lines.

#include <gtest/gtest.h>

#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_names.h"
#include "ledger/gl_codes.h"
#include "ledger/gl_routines.h"
#include "ledger/jvr_types.h"
#include "master_data_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Tests the shared ledger routines against rows put straight into the account, voucher and
// analytical tables, so each case controls exactly what a routine finds. Line builds vouchers one
// line per call for the balance and query tests; the last test instead goes through Save and
// Delete, because there the refusals of the code classes are what is checked. Each test fills its
// own tables and then compares result codes, sums or listed rows.
class GL_Routines_Test : public test_master_data::Master_Data_Test {
 protected:
  // One voucher line (and its header when it is the first of its voucher).
  void Line(const char* type, const char* no, const char* counter, const char* account, const char* debit,
            const char* credit, const char* date = "2024-02-10", const char* void_flag = "0",
            const char* posted = "1") {
    // The header is looked up by type and number, so later lines of a voucher reuse it; their
    // date, void and posted arguments then reach only their own line row.
    if (Count("JVR_HEADER_TBL", std::string("TRANS_NO = \"") + no + "\" And JVR_TYPE = \"" + type + "\"") == 0) {
      if (std::string(void_flag) == "null")
        ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", type}, {"TRANS_NO", no}, {"TRANS_DATE", date}, {"POSTED", posted}}), 0);
      else
        ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", type}, {"TRANS_NO", no}, {"TRANS_DATE", date},
                                         {"VOID", void_flag}, {"POSTED", posted}}),
                  0);
    }
    // The word "null" is never stored: it leaves the VOID column out of the insert, on the header
    // and the line alike.
    if (std::string(void_flag) == "null")
      ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", type}, {"TRANS_NO", no}, {"COUNTER", counter},
                                        {"TRANS_DATE", date}, {"GL_AC_ID", account}, {"DEBIT", debit},
                                        {"CREDIT", credit}, {"POSTED", posted}}),
                0);
    else
      ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", type}, {"TRANS_NO", no}, {"COUNTER", counter},
                                        {"TRANS_DATE", date}, {"GL_AC_ID", account}, {"DEBIT", debit},
                                        {"CREDIT", credit}, {"VOID", void_flag}, {"POSTED", posted}}),
                0);
  }
};

// The difference is debit minus credit over a voucher's lines, tolerated up to 0.01 either way:
// 000003 gives 100 - 100.01 = -0.01 and passes, 000004 gives 100 - 100.02 = -0.02 and is listed.
TEST_P(GL_Routines_Test, UnbalancedVouchersWithinASymmetricToleranceAndWithoutVoidOnes) {
  Line("01", "000001", "0001", "A", "100.004", "0");  // rounds to 100.00: balanced
  Line("01", "000001", "0002", "A", "0", "100");
  Line("01", "000002", "0001", "A", "100.01", "0");  // debit excess 0.01: tolerated
  Line("01", "000002", "0002", "A", "0", "100");
  Line("01", "000003", "0001", "A", "100", "0");  // credit excess 0.01: tolerated too
  Line("01", "000003", "0002", "A", "0", "100.01");
  Line("01", "000004", "0001", "A", "100", "0");  // credit excess 0.02: listed
  Line("01", "000004", "0002", "A", "0", "100.02");
  Line("01", "000005", "0001", "A", "100.02", "0");  // debit excess 0.02: listed
  Line("01", "000005", "0002", "A", "0", "100");
  // This voucher and the two below have a debit and no credit, so only the void flag or the date
  // can keep them off the list.
  Line("01", "000006", "0001", "A", "50", "0", "2024-02-10", "1");  // void: never counts
  Line("01", "000007", "0001", "A", "70", "0", "2024-02-10", "null");  // null VOID is not void
  Line("01", "000008", "0001", "A", "90", "0", "2024-03-01");  // outside the range

  std::vector<T_Unbalanced_JV> found;
  ASSERT_EQ(Find_Unbalanced_JVs(session_id(), "2024-02-01", "2024-02-29", found), 0);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].Trans_No, "000004");
  EXPECT_NEAR(static_cast<double>(found[0].Difference), -0.02, 1e-9);
  EXPECT_EQ(found[1].Trans_No, "000005");
  EXPECT_EQ(found[2].Trans_No, "000007");

  // The check shows the list through the message box and answers "0".
  std::string shown;
  O_Main_Data().env_type = t_env_type::etdesktop;
  // The hook stands in for the dialog: it keeps the text for the checks below and answers yes at
  // once.
  Set_Message_Dialog([&shown](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown = text;
    return LOGIC_TRUE;
  });
  T_Strings lines;
  EXPECT_EQ(Check_Unbalanced_JVs(session_id(), T_Language::LATIN, "2024-02-01", "2024-02-29", &lines), LOGIC_FALSE);
  // The hook holds a reference to the local shown, so it is removed before the test can end. The
  // check above is an EXPECT, which lets this line run even when it fails.
  Set_Message_Dialog({});
  ASSERT_EQ(lines.size(), 3u);
  // The printed line drops the sign: 000004 has a difference of -0.02 and shows 0.02.
  EXPECT_EQ(lines[0], "01" + std::string(20, ' ') + "000004" + std::string(25, ' ') + "0.02");
  EXPECT_EQ(shown.find("The Following JV are not balanced :"), 0u);
  EXPECT_NE(shown.find(lines[2]), std::string::npos);
  // January holds none of the vouchers, so there is nothing to list and the answer turns true.
  EXPECT_EQ(Check_Unbalanced_JVs(session_id(), T_Language::LATIN, "2024-01-01", "2024-01-31"), LOGIC_TRUE);
}

TEST_P(GL_Routines_Test, AccountQueriesSkipVoidVouchersAndReadThePostingFlag) {
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0001"}, {"DETAILED", "1"}, {"AC_RSLT", "2"}}), 0);
  Line("01", "000001", "0001", "1-01-001-0001", "100", "0", "2024-02-10", "0", "1");
  Line("01", "000002", "0001", "1-01-001-0001", "40", "0", "2024-02-11", "null", "0");  // unposted, null VOID
  Line("01", "000003", "0001", "1-01-001-0001", "1000", "0", "2024-02-12", "1", "1");  // void
  struct Case {
    const char* query_id;
    const char* posting_flag;
    long double debit;
  };
  // Flag "0" takes posted and unposted lines, 100 + 40 = 140; flag "1" takes posted ones alone,
  // 100. The void 1000 is in neither sum. The second id is in lower case, so the lookup must
  // ignore case.
  for (const Case& c : {Case{"ACC_Trans_Balance_Due_To_Ac_Result_Query", "0", 140},
                        Case{"acc_trans_balance_due_to_ac_result_query", "1", 100}}) {
    O_Query query;
    // The account is given as a pattern, so the caller adds the % that takes in everything under
    // 1-01.
    query.Params.Set("Account_Id", std::string("1-01-%"));
    query.Params.Set("REQ_AC_RESULT", std::string("2"));
    query.Params.Set("From_Date", std::string("2024-01-01"));
    query.Params.Set("To_Date", std::string("2024-12-31"));
    query.Params.Set("Posting_Flag", std::string(c.posting_flag));
    ASSERT_EQ(Open_GL_AC_Query(session_id(), c.query_id, query), 0) << c.query_id;
    query.First();
    EXPECT_EQ(query.AsNum("SUM_DEBIT"), c.debit) << c.posting_flag;
  }
  O_Query unknown;
  EXPECT_NE(Open_GL_AC_Query(session_id(), "NO_SUCH_QUERY", unknown), 0);
}

TEST_P(GL_Routines_Test, DefaultsOfJVTypesBudgetaryAccountsAndGroups) {
  ASSERT_EQ(Add("JVR_TYPE_TBL", {{"JVR_TYPE", "01"}, {"CC_ID", "10"}, {"PRJ_ID", "P1"}}), 0);
  EXPECT_EQ(Is_CC_In_JVR_Type(session_id(), "10"), LOGIC_TRUE);
  EXPECT_EQ(Is_CC_In_JVR_Type(session_id(), "11"), LOGIC_FALSE);
  EXPECT_EQ(Is_PRJ_In_JVR_Type(session_id(), "P1"), LOGIC_TRUE);
  // The quote has to stay part of the value: read as SQL, OR 1=1 would match the stored row and
  // turn the answer true.
  EXPECT_EQ(Is_PRJ_In_JVR_Type(session_id(), "\" OR 1=1 --"), LOGIC_FALSE);

  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-00-000-0000"}, {"DETAILED", "0"}, {"AC_GRP", "2"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-000-0000"}, {"DETAILED", "0"}, {"AC_GRP", "2"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0001"}, {"DETAILED", "1"}, {"HAS_BUDGET", "1"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "2-01-001-0001"}, {"DETAILED", "1"}, {"HAS_BUDGET", "0"}}), 0);
  // The argument works as a code prefix: "1" and "1-01" both reach 1-01-001-0001, whose HAS_BUDGET
  // is "1", while "2" reaches only an account with "0".
  EXPECT_EQ(Acc_Has_Budget(session_id(), "1"), LOGIC_TRUE) << "a summary account with a budgetary one under it";
  EXPECT_EQ(Acc_Has_Budget(session_id(), "1-01"), LOGIC_TRUE);
  EXPECT_EQ(Acc_Has_Budget(session_id(), "2"), LOGIC_FALSE);
  // As a prefix, an empty code would take in the budgetary account too, yet the answer must be
  // false.
  EXPECT_EQ(Acc_Has_Budget(session_id(), ""), LOGIC_FALSE);
  EXPECT_EQ(Get_Acc_Group(session_id(), "1-00-000-0000"), "2");
  EXPECT_EQ(Get_Acc_Group(session_id(), "9"), "");
}

TEST_P(GL_Routines_Test, AnalyticalNumberAgainstTheAccountOfALine) {
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "L1"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "1"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "L2"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "1"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "N1"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "0"}}), 0);
  // W1 belongs to L1, while W0 below names no account; the cases depend on that difference.
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W1"}, {"DETAILED", "1"}, {"GL_AC_ID", "L1"}, {"ANAME", "رقم"}}), 0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W0"}, {"DETAILED", "1"}, {"GL_AC_ID", ""}}), 0);
  struct Case {
    const char* account;
    const char* number;
    T_Result expected;
  };
  // L1 and L2 are linked to analytical numbers, so they need one, and it must be their own: W1
  // passes with L1 and is refused with L2. N1 is not linked and takes no number, or one without an
  // account such as W0.
  const Case cases[] = {
      {"", "", 0},
      {"", "W1", GL_MSG_EMPTY_ACCOUNT},
      {"XX", "", CODE_NOT_EXIST},
      {"L1", "", GL_MSG_ANALYTICAL_EMPTY},
      {"L1", "W1", 0},
      {"L2", "W1", GL_MSG_ACC_NOT_ANALYTICAL_ACC},
      {"L1", "W9", CODE_NOT_EXIST},
      {"N1", "", 0},
      {"N1", "W0", 0},
      {"N1", "W1", GL_MSG_ACC_NOT_ANALYTICAL_ACC},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Valid_Acc_Analytical_Cell(session_id(), c.account, c.number), c.expected) << c.account << "/" << c.number;
  // The optional row receives the columns of the analytical number, not those of the account.
  O_Flds row;
  ASSERT_EQ(Valid_Acc_Analytical_Cell(session_id(), "L1", "W1", &row), 0);
  EXPECT_EQ(row.AsText("ANAME"), "رقم");
}

TEST_P(GL_Routines_Test, PeriodBalancesOfASummaryAccountSumItsAccountsAndKeepNullVoidLines) {
  // Only the headers carry VOID in this test and the lines leave it out, so voucher 3 can be
  // recognised as void only through its header.
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "1"}, {"VOID", "0"}}), 0);
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "2"}}), 0);  // null VOID
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "3"}, {"VOID", "1"}}), 0);
  struct Row {
    const char *no, *counter, *account, *period, *date, *debit, *credit;
  };
  for (const Row& r : {Row{"1", "1", "1-01-001-0001", "001", "2024-01-05", "10", "0"},
                       Row{"1", "2", "1-01-001-0002", "001", "2024-01-05", "0", "10"},
                       Row{"2", "1", "1-01-001-0001", "002", "2024-02-05", "7", "0"},
                       Row{"3", "1", "1-01-001-0001", "003", "2024-03-05", "99", "0"},
                       Row{"1", "3", "2-01-001-0001", "001", "2024-01-05", "5", "0"}})
    ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", r.no}, {"COUNTER", r.counter},
                                      {"GL_AC_ID", r.account}, {"PERIOD", r.period}, {"TRANS_DATE", r.date},
                                      {"DEBIT", r.debit}, {"CREDIT", r.credit}}),
              0);
  O_Query query;
  ASSERT_EQ(Open_Acc_Period_Balances(session_id(), "1-01", "2024-01-01", "2024-12-31", query), 0);
  std::vector<std::string> rows;
  for (query.First(); !query.Eof(); query.Next())
    rows.push_back(query.AsText_trim("PERIOD") + ":" + Num2Text(query.AsNum("Debit_Val")) + "/" +
                   Num2Text(query.AsNum("Credit_Val")));
  // Period 001 joins two accounts, 10 debit from one and 10 credit from the other. Period 002
  // keeps the 7 of the voucher with null VOID. Period 003 is missing because its voucher is void,
  // and the 5 on 2-01-001-0001 lies outside the prefix.
  EXPECT_EQ(rows, (std::vector<std::string>{"001:10/10", "002:7/0"}));
}

TEST_P(GL_Routines_Test, CodesThatVoucherLinesUseKeepWhatTheLinesRelyOn) {
  ASSERT_EQ(Save<TC_GL_Doc>("INV", {{"LNAME", "Invoice"}}), 0);
  ASSERT_EQ(Save<TC_GL_JVR_Type>("01", {{"AUTO_NUM", "1"}, {"NUM_WIDTH", "6"}, {"CURR_JVR", "0"}}), 0);
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000001"}}), 0);
  ASSERT_EQ(Add("TRANSACTION_TBL",
                {{"JVR_TYPE", "01"}, {"TRANS_NO", "000001"}, {"COUNTER", "0001"}, {"DOC_TYPE", "INV"}}),
            0);
  // One voucher line naming INV is enough to refuse the deletion, and the same voucher blocks
  // deleting its type.
  EXPECT_EQ(Delete<TC_GL_Doc>("INV"), CODE_HAS_TRANSACTIONS);
  EXPECT_EQ(Delete<TC_GL_JVR_Type>("01"), CODE_HAS_TRANSACTIONS);
  // Currencies may be switched on for a type with vouchers, never off; its numbering stays.
  EXPECT_EQ(Save<TC_GL_JVR_Type>("01", {{"NUM_WIDTH", "8"}}), CODE_HAS_TRANSACTIONS);
  EXPECT_EQ(Save<TC_GL_JVR_Type>("01", {{"CURR_JVR", "1"}}), 0);
  // This depends on the save before it: the stored value is now "1", so "0" is a real switch back
  // and is refused. The column read afterwards confirms that the refused save changed nothing.
  EXPECT_EQ(Save<TC_GL_JVR_Type>("01", {{"CURR_JVR", "0"}}), CODE_HAS_TRANSACTIONS);
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "01", "CURR_JVR"), "1");
}

// TEST_P bodies run only through an instantiation; this one repeats each of them for every engine,
// with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, GL_Routines_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
