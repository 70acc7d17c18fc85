// The journal voucher service: the worked values of its rules (merging like lines, absorbing a
// rounding difference, debit lines first), the save's checks and refusals, posting one voucher, and
// the road a voucher takes from entry to the balances, on every engine.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>

#include <string>

#include "database/connections.h"
#include "database/records.h"
#include "database/session_connections.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "ledger/balances.h"
#include "ledger/posting.h"
#include "ledger_fixture.h"
#include "platform/db/connection.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class JV_Class_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("1-01-001-0002", "0");
    Add_Account("2-01-001-0001", "1");
    Add_Account("4-01-001-0001", "2");
  }

  // The stored lines of a voucher in their order: account, debit, credit and the header copies.
  std::unique_ptr<O_Data_Table> Stored_Lines(const std::string& no, const std::string& type = "01") {
    return Rows({"Select COUNTER, GL_AC_ID, DEBIT, CREDIT, TRANS_DATE, PERIOD, VOID, POSTED, CONSLD",
                 "From &TRANSACTION_TBL", "Where JVR_TYPE = \"" + type + "\" And TRANS_NO = \"" + no + "\"",
                 "Order By COUNTER"});
  }
  std::string Header_Flag(const std::string& no, const char* flag, const std::string& type = "01") {
    return Get_Rec_Fld_Text(session_id(), "JVR_HEADER_TBL", "JVR_TYPE;TRANS_NO", flag, type + ";" + no);
  }
};

TEST_P(JV_Class_Test, OptimizeMergesLikeLines) {
  struct {
    const char* name;
    long double d1, c1, d2, c2;
    T_Optimize_Side side;
    int lines_left;
    long double debit0, credit0;
  } cases[] = {
      {"100 debit and 40 credit leave one debit of 60", 100, 0, 0, 40, T_Optimize_Side::Both, 1, 60, 0},
      {"50 and 50 on opposite sides leave no line", 50, 0, 0, 50, T_Optimize_Side::Both, 0, 0, 0},
      {"40 debit and 100 credit leave one credit of 60", 40, 0, 0, 100, T_Optimize_Side::Both, 1, 0, 60},
      {"debit side only leaves the credit line in place", 100, 0, 0, 40, T_Optimize_Side::Debit, 2, 100, 0},
      {"two debits merge into one", 30, 0, 70, 0, T_Optimize_Side::Debit, 1, 100, 0},
  };
  for (const auto& c : cases) {
    auto jv = New_JV("01", "2024-01-10");
    Line(*jv, "1-01-001-0001", c.d1, c.c1);
    Line(*jv, "1-01-001-0001", c.d2, c.c2);
    jv->Optimize(c.side);
    ASSERT_EQ(jv->Lines_Count(), c.lines_left) << c.name;
    if (c.lines_left == 0) continue;
    EXPECT_EQ(jv->DEBIT->Get_AsNum(0), c.debit0) << c.name;
    EXPECT_EQ(jv->CREDIT->Get_AsNum(0), c.credit0) << c.name;
  }
  // Lines that differ in cost centre are not alike.
  auto jv = New_JV("01", "2024-01-10");
  Line(*jv, "1-01-001-0001", 100, 0, "CC1");
  Line(*jv, "1-01-001-0001", 0, 40, "CC2");
  jv->OPTIMIZE();
  EXPECT_EQ(jv->Lines_Count(), 2);
}

TEST_P(JV_Class_Test, AdjustCurrDiffAbsorbsTwoHundredthsOnly) {
  struct {
    long double debit;
    const char* balanced;
    long double first_debit_after;
  } cases[] = {{100.02L, "1", 100.00L}, {99.98L, "1", 100.00L}, {100.021L, "0", 100.02L}, {100.03L, "0", 100.03L}};
  for (const auto& c : cases) {
    auto jv = New_JV("01", "2024-01-10");
    Line(*jv, "1-01-001-0001", c.debit, 0);
    Line(*jv, "2-01-001-0001", 0, 100);
    EXPECT_EQ(std::string(1, jv->JV_Is_Balanced()), c.balanced) << static_cast<double>(c.debit);
    EXPECT_EQ(Round_Num(2, jv->DEBIT->Get_AsNum(0)), c.first_debit_after) << static_cast<double>(c.debit);
  }
  // A first line with neither amount above 0 takes nothing.
  auto jv = New_JV("01", "2024-01-10");
  Line(*jv, "1-01-001-0001", 0, 0);
  Line(*jv, "1-01-001-0002", 100.01L, 0);
  Line(*jv, "2-01-001-0001", 0, 100);
  jv->Adjust_Curr_Diff();
  EXPECT_EQ(jv->DEBIT->Get_AsNum(0), 0);
  EXPECT_EQ(jv->JV_Is_Balanced(), LOGIC_FALSE);
}

TEST_P(JV_Class_Test, SavedVoucherHoldsDebitLinesFirstAndCopiesTheHeader) {
  auto jv = New_JV("01", "2024-02-15");
  Line(*jv, "2-01-001-0001", 0, 70);
  Line(*jv, "2-01-001-0001", 0, 30);
  Line(*jv, "1-01-001-0001", 60, 0);
  Line(*jv, "1-01-001-0002", 40, 0);
  ASSERT_EQ(jv->Save_Voucher(), 0);
  EXPECT_EQ(jv->TRANS_NO->AsText(), "000001");
  const auto lines = Stored_Lines("000001");
  ASSERT_EQ(lines->Rows_Count(), 4);
  const char* accounts[] = {"1-01-001-0001", "1-01-001-0002", "2-01-001-0001", "2-01-001-0001"};
  // Each line's amounts move with its account (the credit of 70 changed places with the debit of 60).
  const long double debits[] = {60, 40, 0, 0}, credits[] = {0, 0, 70, 30};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", r)), accounts[r]) << r;
    EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", r), debits[r]) << r;
    EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", r), credits[r]) << r;
    EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("TRANS_DATE", r)), "2024-02-15");
    EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("PERIOD", r)), "002");
    EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("POSTED", r)), "0");
    EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("VOID", r)), "0");
  }
  EXPECT_EQ(Header_Flag("000001", "PERIOD"), "002");
  EXPECT_EQ(Header_Flag("000001", "JVR_SOURCE"), "JVR");
}

// A voucher's new lines are written straight from their cells; with a row event they go one record
// at a time as ever. Both store the same lines, column by column: amounts with more digits than a
// number text keeps, a one-digit date part, a text with a NUL, Arabic and a currency line.
TEST_P(JV_Class_Test, LinesWrittenFromTheirCellsAreTheLinesOfTheRecordRoad) {
  const auto fill = [](TC_GL_JVR& jv) {
    T_GL_JVR_Detail first;
    first.GL_Ac = "1-01-001-0001";
    first.CC_id = "CC1";
    first.Debit = 1234.5678901234567L;
    first.ADescr = "بيان السطر";
    first.LDescr = std::string("line\0one", 8);
    first.Doc_No = "D-7";
    first.Doc_Date = "2024-2-5";
    jv.Add_Trans_Line(first);
    T_GL_JVR_Detail second;
    second.GL_Ac = "2-01-001-0001";
    second.CC_id = "CC1";
    second.Credit = 1234.5678901234567L;
    second.Curr_Credit = 617.28;
    second.Curr_Rate = 2;
    jv.Add_Trans_Line(second);
    Line(jv, "1-01-001-0002", 750, 0);
    Line(jv, "2-01-001-0001", 0, 750);
  };
  auto by_cells = New_JV("01", "2024-02-15");
  fill(*by_cells);
  ASSERT_EQ(by_cells->Save_Voucher(), 0);
  auto by_records = New_JV("01", "2024-02-15");
  fill(*by_records);
  by_records->Lines().On_Save_Row = [](O_Row_Info*, O_Flds&) {};
  ASSERT_EQ(by_records->Save_Voucher(), 0);

  const auto lines = [&](const std::string& no) {
    return Rows({"Select * From &TRANSACTION_TBL", "Where JVR_TYPE = \"01\" And TRANS_NO = \"" + no + "\"",
                 "Order By COUNTER"});
  };
  const auto cells = lines(by_cells->TRANS_NO->AsText());
  const auto records = lines(by_records->TRANS_NO->AsText());
  ASSERT_EQ(cells->Rows_Count(), 4);
  ASSERT_EQ(records->Rows_Count(), 4);
  ASSERT_EQ(cells->Columns_Count(), records->Columns_Count());
  // What differs between two saves: the number, the serials and the time of day.
  const std::set<std::string> own{"TRANS_NO", "S_SERIAL", "ADD_TIME", "JVR_SERIAL"};
  int compared = 0;
  for (int c = 0; c < cells->Columns_Count(); ++c) {
    const std::string column = cells->Get_Column_Item(c)->Fld_Name;
    if (own.contains(column)) continue;
    ++compared;
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(cells->Get_Cell_AsText(column, r), records->Get_Cell_AsText(column, r)) << column << " line " << r;
  }
  EXPECT_GT(compared, 30);
  EXPECT_EQ(Trim_Text(cells->Get_Cell_AsText("DOC_DATE", 0)), "2024-02-05");
}

// The accounts read for the checks serve the rest of the save while the lines name the same
// accounts; an account changed on the way (here by a before-save listener) is read afresh, so the
// income analysis takes the new account's group (and keeps its cost centre).
TEST_P(JV_Class_Test, AnAccountChangedDuringTheSaveIsReadAgain) {
  Set_Param("GL_ANALYSIS_FOR_INCOME", "1");
  auto jv = New_JV("01", "2024-02-15");
  Line(*jv, "1-01-001-0001", 50, 0);
  Line(*jv, "2-01-001-0001", 0, 50);
  const T_Logic_Event checks = jv->Before_Save;
  jv->Before_Save = [&](T_Logic& result) {
    jv->GL_AC_ID->Set_AsText(0, "4-01-001-0001");  // a revenue account
    checks(result);
  };
  ASSERT_EQ(jv->Save_Voucher(), 0);
  EXPECT_EQ(jv->AC_GRP->Get_AsText(0), "2");
  EXPECT_EQ(jv->AC_GRP->Get_AsText(1), "");
  // The stored lines: the revenue line keeps its cost centre, the other loses it.
  const auto lines = Rows({"Select GL_AC_ID, CC_ID From &TRANSACTION_TBL",
                           "Where JVR_TYPE = \"01\" And TRANS_NO = \"" + jv->TRANS_NO->AsText() + "\"",
                           "Order By COUNTER"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", 0)), "4-01-001-0001");
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("CC_ID", 0)), "CC1");
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("CC_ID", 1)), "");
}

// The chart rows a save reads are kept for the next save; a change of the chart made anywhere else
// must reach that next save: by another connection to the database (another process), or by this
// process through its own connection.
TEST_P(JV_Class_Test, AChartChangedElsewhereReachesTheNextSave) {
  const auto save = [&](const char* account) {
    auto jv = New_JV("01", "2024-02-15");
    Line(*jv, account, 50, 0);
    Line(*jv, "2-01-001-0001", 0, 50);
    return jv->Save_Voucher();
  };
  ASSERT_EQ(save("1-01-001-0001"), 0);  // the account is read and kept

  // Another connection holds the account: the next save is refused.
  const O_Table_Info* chart = Registered_Table_By_Name("ACC_TABLE");
  platform::Connection other(Table_Connection(session_id(), chart)->connection()->connection_string());
  ASSERT_EQ(other.open(), platform::Db_Status::Ok) << other.last_error_text();
  const std::string physical = Get_Physical_Table_Name(session_id(), chart);
  ASSERT_EQ(other.execute("UPDATE " + physical + " SET HELD = '1' WHERE GL_AC_ID = ?",
                          {platform::Value("1-01-001-0001")}),
            platform::Db_Status::Ok)
      << other.last_error_text();
  EXPECT_EQ(save("1-01-001-0001"), HELD_CODE);

  // This process frees it through its own connection: the next save passes.
  O_Flds key, data;
  key.Add_Text_Fld("GL_AC_ID", "1-01-001-0001");
  data.Add_Text_Fld("HELD", "0");
  ASSERT_EQ(Update_Rec(session_id(), "ACC_TABLE", key, data), 0);
  EXPECT_EQ(save("1-01-001-0001"), 0);

  // An account that appears by another connection after a save found it missing is found by the next
  // save (here an unused account given a new code).
  EXPECT_EQ(save("1-01-001-0003"), CODE_NOT_EXIST);
  ASSERT_EQ(other.execute("UPDATE " + physical + " SET GL_AC_ID = ? WHERE GL_AC_ID = ?",
                          {platform::Value("1-01-001-0003"), platform::Value("1-01-001-0002")}),
            platform::Db_Status::Ok)
      << other.last_error_text();
  EXPECT_EQ(save("1-01-001-0003"), 0);
  other.close();
}

TEST_P(JV_Class_Test, SaveRefusalsLeaveNothing) {
  struct {
    const char* name;
    long double debit, credit;
    std::string cc;
    std::string date;
    T_Result expected;
  } cases[] = {
      {"unbalanced by 0.5", 100, 99.5L, "CC1", "2024-01-10", GL_MSG_JV_NOT_BALANCED},
      {"no cost centre anywhere while GL_EMPTY_CC is 0", 100, 100, "", "2024-01-10",
       GL_MSG_CC_REQUIRED},
      {"date outside the open periods", 100, 100, "CC1", "2026-01-10", DATE_NOT_IN_OPEN_PERIODS},
  };
  for (const auto& c : cases) {
    auto jv = New_JV("01", c.date);
    Line(*jv, "1-01-001-0001", c.debit, 0, c.cc);
    Line(*jv, "2-01-001-0001", 0, c.credit, c.cc);
    EXPECT_EQ(jv->Save_Voucher(), c.expected) << c.name;
  }
  auto empty = New_JV("01", "2024-01-10");
  EXPECT_EQ(empty->Save_Voucher(), GL_MSG_EMPTY_JV);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);

  // A type that takes no currencies refuses a currency line; its default cost centre is written.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_TYPE_TBL Set CURR_JVR = \"0\", CC_ID = \"CCX\"",
                                    "Where JVR_TYPE = \"01\""}),
            0);
  auto curr = New_JV("01", "2024-01-10");
  Line(*curr, "1-01-001-0001", 100, 0);
  Line(*curr, "2-01-001-0001", 0, 100);
  curr->CURR_ID->Set_AsText(0, "USD");
  curr->CURR_RATE->Set_AsNum(0, 3.75L);
  EXPECT_EQ(curr->Save_Voucher(), OPERATION_REFUSED);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  curr->CURR_ID->Set_AsText(0, "");
  ASSERT_EQ(curr->Save_Voucher(), 0);
  const auto lines = Rows({"Select CC_ID, CURR_RATE From &TRANSACTION_TBL"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("CC_ID", r)), "CCX");
    EXPECT_EQ(lines->Get_Cell_AsNum("CURR_RATE", r), 1);
  }
}

// An amount that is no number at all (a value keeps it as "NaN" or "INF", reading as 0) is refused by
// the save naming its column, with nothing stored; the save's rounding of the amounts must not turn
// it into the 0 it reads as, which would store a line nobody typed. Amounts with more decimals than
// the voucher keeps are stored rounded.
// A code denied to the logged-in user binds the voucher service itself, not only the searches and
// the form's cells: a voucher naming it is refused (the message names the code) and nothing is
// stored; the codes it may use save as before.
TEST_P(JV_Class_Test, ACodeDeniedToTheUserIsRefusedByTheServiceNamingIt) {
  Add_Account("2-02-001-0001", "1");
  const std::string comp = get_session_comp_id(session_id());
  set_session_user_id(session_id(), "U1");
  ASSERT_EQ(Add("S_USER_ACCESS_TBL", {{"COMP_ID", comp}, {"USER_ID", "U1"}, {"DICT_ID", "ACC"}, {"ID_CODE", "2-01"}}),
            0);
  ASSERT_EQ(Add("S_USER_ACCESS_TBL", {{"COMP_ID", comp}, {"USER_ID", "U1"}, {"DICT_ID", "CC"}, {"ID_CODE", "CC9"}}),
            0);
  ASSERT_EQ(load_all_dict_security(session_id()), 0);
  struct Case {
    const char* account;
    const char* cc;
    const char* named;
  };
  for (const Case& c : {Case{"2-01-001-0001", "CC1", "2-01-001-0001"}, Case{"2-02-001-0001", "CC9", "CC9"}}) {
    auto jv = New_JV("01", "2024-01-10");
    Line(*jv, "1-01-001-0001", 10, 0);
    Line(*jv, c.account, 0, 10, c.cc);
    EXPECT_EQ(jv->Save_Voucher(), CODE_IS_SECURED) << c.named;
    std::string atext, ltext;
    ASSERT_TRUE(take_session_error_detail(session_id(), CODE_IS_SECURED, atext, ltext));
    EXPECT_NE(ltext.find(c.named), std::string::npos) << ltext;
    EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
    EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  }
  auto jv = New_JV("01", "2024-01-10");
  Line(*jv, "1-01-001-0001", 10, 0);
  Line(*jv, "2-02-001-0001", 0, 10);
  EXPECT_EQ(jv->Save_Voucher(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  set_session_user_id(session_id(), "001");
  ASSERT_EQ(load_all_dict_security(session_id()), 0);
}

// The ledger's parameters read while their table cannot be read (as when the server is out of reach)
// are not kept as their defaults for the rest of the process: the voucher meanwhile is refused with
// the failure, not by a rule of the defaults (code 17, a cost centre required), and once the
// parameters can be read again vouchers save by them.
TEST_P(JV_Class_Test, AFailedParameterLoadIsNotKeptAndIsAnswered) {
  Set_Param("GL_EMPTY_CC", "1");
  const auto save = [&] {
    auto jv = New_JV("01", "2024-01-10");
    Line(*jv, "1-01-001-0001", 10, 0, "");
    Line(*jv, "2-01-001-0001", 0, 10, "");
    return jv->Save_Voucher();
  };
  const O_Table_Info* table = Registered_Table_By_Name("S_PARAM_TBL");
  ASSERT_NE(table, nullptr);
  O_DB_Info* db = get_table_db_info(session_id(), *table);
  ASSERT_NE(db, nullptr);
  const std::string physical = Physical_Table_Name_By_Name(session_id(), "S_PARAM_TBL");
  ASSERT_EQ(Exec_Sql(session_id(), {"Alter Table &S_PARAM_TBL Rename To S_PARAM_AWAY"}), 0);
  Forget_GL_Params();
  const T_Result refused = save();
  EXPECT_NE(refused, 0);
  EXPECT_NE(refused, GL_MSG_CC_REQUIRED);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  ASSERT_EQ(Exec_Sql_Db(session_id(), {"Alter Table S_PARAM_AWAY Rename To " + physical}, nullptr, db), 0);
  test_db::Forget_Table_Answers();
  EXPECT_EQ(save(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
}

// A voucher is dated on a day of the open periods whichever road saves it: the plain save stored a
// voucher dated "" or "0000-00-00" (or "0000-01-01") with period 000, which no report or closing ever
// finds. The empty date is refused as outside the periods, a day that does not exist as no date.
TEST_P(JV_Class_Test, AVoucherNotDatedOnAnOpenDayIsRefusedOnEverySaveRoad) {
  struct Case {
    const char* date;
    T_Result expected;
  };
  for (const Case& c : {Case{"", DATE_NOT_IN_OPEN_PERIODS}, Case{"0000-00-00", DATE_NOT_IN_OPEN_PERIODS},
                        Case{"0000-01-01", INVALID_DATE}, Case{"2026-01-10", DATE_NOT_IN_OPEN_PERIODS}}) {
    for (const bool plain_road : {false, true}) {
      SCOPED_TRACE(std::string(c.date) + (plain_road ? " Save2Disk" : " Save_Voucher"));
      auto jv = New_JV("01", "2024-01-10");
      jv->TRANS_DATE->AsText(c.date);
      Line(*jv, "1-01-001-0001", 100, 0);
      Line(*jv, "2-01-001-0001", 0, 100);
      EXPECT_EQ(plain_road ? jv->Save2Disk() : jv->Save_Voucher(), c.expected);
      EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
      EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
    }
  }
  auto jv = New_JV("01", "2024-01-10");
  Line(*jv, "1-01-001-0001", 100, 0);
  Line(*jv, "2-01-001-0001", 0, 100);
  ASSERT_EQ(jv->Save2Disk(), 0);
  EXPECT_NE(Trim_Text(Rows({"Select PERIOD From &JVR_HEADER_TBL"})->Get_Cell_AsText("PERIOD", 0)), "000");
}

TEST_P(JV_Class_Test, AnAmountThatIsNoNumberIsRefusedNotStoredAsZero) {
  for (const long double odd : {std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::infinity(), 1e309L}) {
    auto jv = New_JV("01", "2024-02-15");
    Line(*jv, "1-01-001-0001", 100, 0);
    Line(*jv, "2-01-001-0001", 0, 100);
    Line(*jv, "1-01-001-0002", 0, 0);
    jv->DEBIT->Set_AsNum(2, odd);
    EXPECT_EQ(jv->Save_Voucher(), VALUE_REFUSED) << jv->DEBIT->Get_Value(2)->Text();
    EXPECT_NE(Last_Value_Refusal().find("DEBIT"), std::string::npos) << Last_Value_Refusal();
    EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
    EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  }
  // "1e309" on both sides balances and, stored, made both accounts' balances infinite: each save road
  // refuses it naming the column. Lines each within a double whose total is not are refused too.
  struct Amounts {
    const char* debit;
    const char* credit;
    int lines;
  };
  for (const Amounts& a : {Amounts{"1e309", "1e309", 1}, Amounts{"1e308", "1e308", 2}}) {
    for (const bool plain_road : {false, true}) {
      SCOPED_TRACE(std::string(a.debit) + (plain_road ? " Save2Disk" : " Save_Voucher"));
      auto jv = New_JV("01", "2024-02-15");
      for (int n = 0; n < a.lines; ++n) {
        Line(*jv, "1-01-001-0001", 0, 0);
        jv->DEBIT->Set_AsText(jv->Lines_Count() - 1, a.debit);
      }
      for (int n = 0; n < a.lines; ++n) {
        Line(*jv, "2-01-001-0001", 0, 0);
        jv->CREDIT->Set_AsText(jv->Lines_Count() - 1, a.credit);
      }
      EXPECT_EQ(plain_road ? jv->Save2Disk() : jv->Save_Voucher(), VALUE_REFUSED);
      EXPECT_NE(Last_Value_Refusal().find("DEBIT"), std::string::npos) << Last_Value_Refusal();
      EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
      EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
    }
  }
  auto jv = New_JV("01", "2024-02-15");
  Line(*jv, "1-01-001-0001", 100.004L, 0);
  Line(*jv, "2-01-001-0001", 0, 100);
  ASSERT_EQ(jv->Save_Voucher(), 0);
  const auto lines = Stored_Lines(jv->TRANS_NO->AsText());
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", 0), 100);
}

// An amount wider than the line's column ("DEBIT;N;20" at the voucher's 2 decimals: 18 whole digits)
// is refused by every save road naming the column, however it is spelt; balanced on both sides it was
// stored, and two such vouchers made the account's balance infinity on one engine and 0 on another.
// The widest amounts that fit are saved, and the account's sum of two such vouchers is a number.
TEST_P(JV_Class_Test, AnAmountWiderThanItsColumnIsRefusedNamingIt) {
  for (const char* spelling : {"1e308", "1e300", "1e100", "99999999999999999999", "1e18", "999999999999999999.999"}) {
    for (const bool plain_road : {false, true}) {
      SCOPED_TRACE(std::string(spelling) + (plain_road ? " Save2Disk" : " Save_Voucher"));
      auto jv = New_JV("01", "2024-02-15");
      Line(*jv, "1-01-001-0001", 0, 0);
      jv->DEBIT->Set_AsText(0, spelling);
      Line(*jv, "2-01-001-0001", 0, 0);
      jv->CREDIT->Set_AsText(1, spelling);
      EXPECT_EQ(plain_road ? jv->Save2Disk() : jv->Save_Voucher(), VALUE_REFUSED);
      EXPECT_NE(Last_Value_Refusal().find("DEBIT"), std::string::npos) << Last_Value_Refusal();
      EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
      EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
    }
  }
  for (int n = 0; n < 2; ++n) {
    auto jv = New_JV("01", "2024-02-15");
    Line(*jv, "1-01-001-0001", 0, 0);
    jv->DEBIT->Set_AsText(0, "999999999999999000");
    Line(*jv, "2-01-001-0001", 0, 0);
    jv->CREDIT->Set_AsText(1, "999999999999999000");
    ASSERT_EQ(jv->Save_Voucher(), 0) << Last_Value_Refusal();
  }
  const auto sum = Rows({"Select SUM(DEBIT) As TOTAL From &TRANSACTION_TBL Where GL_AC_ID = \"1-01-001-0001\""});
  const long double total = sum->Get_Cell_AsNum("TOTAL", 0);
  EXPECT_TRUE(std::isfinite(total));
  EXPECT_NEAR(static_cast<double>(total / 1e18L), 2.0, 1e-9);
}

TEST_P(JV_Class_Test, AnalyticalNumbersMustFitTheirAccounts) {
  // "1-01-001-0003" takes analytical numbers, "1-01-001-0004" keeps sub-ledgers; "W1" is bound to
  // the first, "W2" to "1-01-001-0002", "W3" to no account.
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0003"}, {"AC_GRP", "0"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "1"}}),
            0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0004"}, {"AC_GRP", "0"}, {"DETAILED", "1"}, {"HAS_SUB", "1"}}),
            0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W1"}, {"GL_AC_ID", "1-01-001-0003"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W2"}, {"GL_AC_ID", "1-01-001-0002"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W3"}, {"DETAILED", "1"}}), 0);
  struct {
    const char* name;
    const char* account;
    const char* number;
    T_Result expected;
  } cases[] = {
      {"a linked account without a number", "1-01-001-0003", "", GL_MSG_ANALYTICAL_EMPTY},
      {"an account with sub-ledgers without a number", "1-01-001-0004", "", GL_MSG_ANALYTICAL_EMPTY},
      {"a number that does not exist", "1-01-001-0003", "W9", GL_MSG_ANALYTICAL_NOT_IN_SET},
      {"a number bound to another account", "1-01-001-0003", "W2", GL_MSG_ACC_NOT_ANALYTICAL_ACC},
      {"a linked account with a number bound to none", "1-01-001-0003", "W3", GL_MSG_ANALYTICAL_NOT_IN_SET},
      {"a plain account with a number bound to another", "1-01-001-0001", "W1", GL_MSG_ACC_NOT_ANALYTICAL_ACC},
      {"a linked account with its own number", "1-01-001-0003", "W1", 0},
      {"a plain account with a free number", "1-01-001-0001", "W3", 0},
      {"a plain account with the number bound to it", "1-01-001-0002", "W2", 0},
  };
  int saved = 0;
  for (const auto& c : cases) {
    auto jv = New_JV("01", "2024-01-10");
    Line(*jv, c.account, 100, 0);
    Line(*jv, "2-01-001-0001", 0, 100);
    jv->ID_ACC->Set_AsText(0, c.number);
    EXPECT_EQ(jv->Save_Voucher(), c.expected) << c.name;
    if (c.expected == 0) ++saved;
    EXPECT_EQ(Count("JVR_HEADER_TBL"), saved) << c.name;
    EXPECT_EQ(Count("TRANSACTION_TBL"), 2 * saved) << c.name;
  }
  // The accounts one save read are read again by the next save of the same voucher object: a link
  // made in between counts.
  auto jv = New_JV("01", "2024-01-10");
  const auto fill = [&] {
    jv->Init_Data();
    jv->Set_JVR_Type("01");
    jv->TRANS_DATE->AsDate("2024-01-10");
    Line(*jv, "1-01-001-0001", 100, 0);
    Line(*jv, "2-01-001-0001", 0, 100);
  };
  fill();
  ASSERT_EQ(jv->Save_Voucher(), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set LNK2WHL_NO = \"1\" Where GL_AC_ID = \"1-01-001-0001\""}),
            0);
  fill();
  EXPECT_EQ(jv->Save_Voucher(), GL_MSG_ANALYTICAL_EMPTY);
}

TEST_P(JV_Class_Test, AVoucherOfMoreAccountsThanOneReadTakesKeepsItsAccountChecks) {
  // More accounts than SQLite joins in one compound statement (500); the last in code order takes
  // analytical numbers and has none on its line.
  constexpr int kAccounts = 520;
  const auto code = [](int n) {
    char text[24];
    std::snprintf(text, sizeof text, "1-01-002-%04d", n);
    return std::string(text);
  };
  {
    T_Session_Transaction work(session_id());
    for (int n = 0; n < kAccounts; ++n)
      ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code(n)},
                                  {"AC_GRP", "0"},
                                  {"DETAILED", "1"},
                                  {"LNK2WHL_NO", n + 1 == kAccounts ? "1" : "0"}}),
                0);
    ASSERT_EQ(work.Commit(), 0);
  }
  auto jv = New_JV("01", "2024-01-10");
  for (int n = 0; n < kAccounts; ++n) Line(*jv, code(n), 1, 0);
  Line(*jv, "2-01-001-0001", 0, kAccounts);
  EXPECT_EQ(jv->Save_Voucher(), GL_MSG_ANALYTICAL_EMPTY);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  jv->ID_ACC->Set_AsText(kAccounts - 1, "W1");
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W1"}, {"GL_AC_ID", code(kAccounts - 1)}, {"DETAILED", "1"}}), 0);
  EXPECT_EQ(jv->Save_Voucher(), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), kAccounts + 1);
}

TEST_P(JV_Class_Test, PostAndUnPostChangeHeaderAndLinesTogether) {
  auto jv = New_JV("01", "2024-03-01");
  Line(*jv, "1-01-001-0001", 25, 0);
  Line(*jv, "2-01-001-0001", 0, 25);
  ASSERT_EQ(jv->Save_Voucher(), 0);
  ASSERT_EQ(jv->Post(), 0);
  EXPECT_EQ(Header_Flag("000001", "POSTED"), "1");
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\""), 2);
  ASSERT_EQ(jv->UnPost_Voucher(), 0);
  EXPECT_EQ(Header_Flag("000001", "POSTED"), "0");
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"0\""), 2);

  // A consolidated voucher is never un-posted.
  ASSERT_EQ(jv->Post(), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set CONSLD = \"1\""}), 0);
  jv->CONSLD->AsText("1");
  ASSERT_EQ(jv->UnPost_Voucher(), 0);
  EXPECT_EQ(Header_Flag("000001", "POSTED"), "1");
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\""), 2);
}

// What is stored decides whether a voucher may change, not what the object holds: a voucher posted
// (by another user's object) or consolidated since this object saved it is refused by both of the
// service's saves with its reason, and its stored lines keep their amounts and flags; a voucher
// still open takes the same change.
TEST_P(JV_Class_Test, AVoucherStoredPostedOrConsolidatedIsNotChangedByTheService) {
  const auto post_elsewhere = [&](const std::string& no) {
    auto other = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
    other->Set_JVR_Type("01");
    other->TRANS_NO->AsText(no);
    ASSERT_EQ(other->Disk2Class_By_Key(), LOGIC_TRUE);
    ASSERT_EQ(other->Post(), 0);
  };
  const auto consolidate = [&](const std::string& no) {
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set CONSLD = \"1\"",
                                      "Where JVR_TYPE = \"01\" And TRANS_NO = \"" + no + "\""}),
              0);
  };
  struct {
    const char* name;
    std::function<void(const std::string&)> close;
    T_Result expected;
    long double stored_amount;
    const char* posted;
  } cases[] = {
      {"posted", post_elsewhere, JV_STORED_POSTED, 250, "1"},
      {"consolidated", consolidate, JV_STORED_POSTED, 250, "0"},
      {"still open", [](const std::string&) {}, 0, 999, "0"},
  };
  for (const auto& c : cases) {
    auto jv = New_JV("01", "2024-03-01");
    Line(*jv, "1-01-001-0001", 250, 0);
    Line(*jv, "2-01-001-0001", 0, 250);
    ASSERT_EQ(jv->Save_Voucher(), 0) << c.name;
    const std::string no = Trim_Text(jv->TRANS_NO->AsText());
    c.close(no);
    ASSERT_NE(Trim_Text(jv->POSTED->AsText()), "1") << c.name << ": the object still holds it open";
    jv->DEBIT->Set_AsNum(0, 999);
    jv->CREDIT->Set_AsNum(1, 999);
    EXPECT_EQ(jv->Save_Voucher(), c.expected) << c.name;
    EXPECT_EQ(jv->Save2Disk(), c.expected) << c.name;
    const auto lines = Stored_Lines(no);
    ASSERT_EQ(lines->Rows_Count(), 2) << c.name;
    EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", 0), c.stored_amount) << c.name;
    EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", 1), c.stored_amount) << c.name;
    for (int r = 0; r < 2; ++r) EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("POSTED", r)), c.posted) << c.name;
    EXPECT_EQ(Header_Flag(no, "POSTED"), c.posted) << c.name;
  }
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 3);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 6);
}

// Many vouchers in one unit of work: a voucher refused in the middle, before anything of it was
// written (an account not in the chart), at its header (a typed number another voucher holds) or
// after its header was written (a line the table refuses), leaves nothing of itself, and the other
// vouchers of the unit are stored with the unit's commit.
TEST_P(JV_Class_Test, BulkUnitStoresTheOthersOfARefusedVoucher) {
  const std::string first = Save_JV("01", "2024-01-02", "1-01-001-0001", "2-01-001-0001", 1);
  struct {
    const char* name;
    const char* account;
    std::string number, description;
  } cases[] = {
      {"account not in the chart", "1-01-001-0009", "", ""},
      {"typed number taken", "1-01-001-0001", first, ""},
      {"line refused after the header", "1-01-001-0001", "", std::string(251, 'x')},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &TRANSACTION_TBL Where TRANS_NO <> \"" + first + "\""}), 0);
    ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &JVR_HEADER_TBL Where TRANS_NO <> \"" + first + "\""}), 0);
    T_Voucher_Bulk bulk(session_id(), 10);
    for (int v = 1; v <= 5; ++v) {
      auto jv = New_JV("01", "2024-01-10");
      jv->LNAME->AsText("V" + std::to_string(v));
      const bool refused = v == 3;
      T_GL_JVR_Detail debit;
      debit.GL_Ac = refused ? c.account : "1-01-001-0001";
      debit.CC_id = "CC1";
      debit.Debit = 10 * v;
      if (refused) debit.LDescr = c.description;
      jv->Add_Trans_Line(debit);
      Line(*jv, "2-01-001-0001", 0, 10 * v);
      if (refused) jv->TRANS_NO->AsText(c.number);
      const T_Result result = bulk.Save(*jv);
      EXPECT_EQ(result != 0, refused) << c.name << " " << v << ": " << result;
      EXPECT_EQ(bulk.Unit_Lost(), 0) << c.name << " " << v;
    }
    ASSERT_EQ(bulk.Finish(), 0) << c.name;
    EXPECT_EQ(bulk.Committed(), 4) << c.name;
    const auto headers = Rows({"Select LNAME From &JVR_HEADER_TBL", "Where TRANS_NO <> \"" + first + "\"",
                               "Order By LNAME"});
    std::string names;
    for (int r = 0; r < headers->Rows_Count(); ++r) names += Trim_Text(headers->Get_Cell_AsText("LNAME", r)) + " ";
    EXPECT_EQ(names, "V1 V2 V4 V5 ") << c.name;
    EXPECT_EQ(Count("TRANSACTION_TBL", "TRANS_NO <> \"" + first + "\""), 8) << c.name;
    EXPECT_EQ(Count("TRANSACTION_TBL", "DEBIT = 30 Or CREDIT = 30"), 0) << c.name;
    // The voucher the typed number named is as it was.
    EXPECT_EQ(Count("TRANSACTION_TBL", "TRANS_NO = \"" + first + "\""), 2) << c.name;
  }
}

TEST_P(JV_Class_Test, PreviewNumbersFromThePreviewTableAndRestoresRealNumbering) {
  Save_JV("01", "2024-01-05", "1-01-001-0001", "2-01-001-0001", 10);
  auto preview = New_JV("01", "2024-01-06");
  preview->Preview(LOGIC_TRUE);
  Line(*preview, "1-01-001-0001", 10, 0);
  Line(*preview, "2-01-001-0001", 0, 9);  // unbalanced: a preview is kept and marked
  ASSERT_EQ(preview->Save_Voucher(), 0);
  EXPECT_EQ(preview->TRANS_NO->AsText(), "000001");  // drawn from the empty preview table
  EXPECT_EQ(Count("JVR_HEADER_PREVIEW_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL"), 2);
  const std::string name =
      Get_Rec_Fld_Text(session_id(), "JVR_HEADER_PREVIEW_TBL", "JVR_TYPE;TRANS_NO", "LNAME", "01;000001");
  EXPECT_EQ(name.rfind("*Not Balanced*", 0), 0u) << name;
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "JVR_HEADER_PREVIEW_TBL", "JVR_TYPE;TRANS_NO", "JVR_SOURCE", "01;000001"),
            GL_Instance_Marker_Name());
  // The numbering dictionary is back on the real table.
  EXPECT_EQ(Save_JV("01", "2024-01-07", "1-01-001-0001", "2-01-001-0001", 10), "000002");
  EXPECT_EQ(Upper_Text(get_session_dict(session_id(), "JVR_01")->master_Table_Info_Name()), "JVR_HEADER_TBL");
}

TEST_P(JV_Class_Test, FromEntryToBalances) {
  // The master data through its classes: two account trees (a summary chain down to a detail
  // account), a cost centre and a currency.
  for (const auto& [code, group] : {std::pair{"6", "0"}, std::pair{"7", "1"}}) {
    ASSERT_EQ(Save_Code<TC_GL_AC>(code, {{"AC_GRP", group}, {"ASHORT", std::string("حساب ") + code}}), 0) << code;
    ASSERT_EQ(Save_Code<TC_GL_AC>(std::string(code) + "-01", {{"B_S_AC_TYPE", "1"}}), 0) << code;
    ASSERT_EQ(Save_Code<TC_GL_AC>(std::string(code) + "-01-001", {}), 0) << code;
    ASSERT_EQ(Save_Code<TC_GL_AC>(std::string(code) + "-01-001-0001", {}), 0) << code;
  }
  ASSERT_EQ(Save_Code<TC_GL_CC>("CC1", {{"ASHORT", "مركز"}, {"LSHORT", "Centre"}}), 0);
  ASSERT_EQ(Save_Code<TC_GL_Curr>("USD", {{"ANAME", "دولار"}, {"LNAME", "Dollar"}, {"PUR_RATE", "3.75"}}), 0);
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "ACC_TABLE", "GL_AC_ID", "DETAILED", "6-01-001-0001"), "1");
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "ACC_TABLE", "GL_AC_ID", "DETAILED", "6-01-000-0000"), "0");
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "ACC_TABLE", "GL_AC_ID", "AC_GRP", "7-01-001-0001"), "1");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "CC_TABLE", "CC_ID", "LSHORT", "CC1")), "Centre");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "CURR_TBL", "CURR_ID", "LNAME", "USD")), "Dollar");

  // A two-line voucher saved through the service draws the type's first number; its second line is
  // a currency line.
  {
    auto jv = New_JV("01", "2024-01-15");
    Line(*jv, "6-01-001-0001", 100, 0);
    T_GL_JVR_Detail d;
    d.GL_Ac = "7-01-001-0001";
    d.CC_id = "CC1";
    d.Curr_ID = "USD";
    d.Curr_Rate = 3.75L;
    d.Curr_Credit = 26.67L;
    d.Credit = 100;
    jv->Add_Trans_Line(d);
    ASSERT_EQ(jv->Save_Voucher(), 0);
    EXPECT_EQ(jv->TRANS_NO->AsText(), "000001");
  }
  T_Trans_Balance balance;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "6-01-001-0001", LOGIC_FALSE, balance, "", LOGIC_TRUE, "2024-12-31", ""), 0);
  EXPECT_EQ(balance.Debit, 0);  // posted only: nothing yet
  ASSERT_EQ(Get_Acc_Balance(session_id(), "6-01-001-0001", LOGIC_FALSE, balance, "", LOGIC_FALSE, "2024-12-31", ""), 0);
  EXPECT_EQ(balance.Debit, 100);

  // Bulk posting of type 01 by date.
  T_Posting_Request request;
  request.jv_types = {"01"};
  request.from_date = "2024-01-01";
  request.to_date = "2024-01-31";
  ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  EXPECT_EQ(Header_Flag("000001", "POSTED"), "1");
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\""), 2);
  ASSERT_EQ(Get_Acc_Balance(session_id(), "6-01-001-0001", LOGIC_FALSE, balance, "", LOGIC_TRUE, "2024-12-31", ""), 0);
  EXPECT_EQ(balance.Debit, 100);
  EXPECT_EQ(balance.Balance, 100);
  // The summary account "6-01" sums its sub-accounts.
  ASSERT_EQ(Get_Acc_Balance(session_id(), "6-01", LOGIC_FALSE, balance, "", LOGIC_TRUE, "2024-12-31", ""), 0);
  EXPECT_EQ(balance.Debit, 100);
  ASSERT_EQ(Get_Acc_Balance(session_id(), "7-01-001-0001", LOGIC_FALSE, balance, "", LOGIC_TRUE, "2024-12-31", ""), 0);
  EXPECT_EQ(balance.Credit, 100);
  EXPECT_EQ(balance.Balance, -100);
  EXPECT_NEAR(static_cast<double>(balance.Curr_Credit), 26.67, 1e-9);

  // Un-posting restores header and lines.
  ASSERT_EQ(Fire_UnPosting(session_id(), request), 0);
  EXPECT_EQ(Header_Flag("000001", "POSTED"), "0");
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"0\""), 2);
  ASSERT_EQ(Get_Acc_Balance(session_id(), "6-01-001-0001", LOGIC_FALSE, balance, "", LOGIC_TRUE, "2024-12-31", ""), 0);
  EXPECT_EQ(balance.Debit, 0);

  // A void voucher never counts, posted or not.
  const std::string voided = Save_JV("01", "2024-01-20", "6-01-001-0001", "7-01-001-0001", 7);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set VOID = \"1\" Where TRANS_NO = \"" + voided + "\""}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set VOID = \"1\" Where TRANS_NO = \"" + voided + "\""}),
            0);
  ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  EXPECT_EQ(Header_Flag(voided, "POSTED"), "1");
  for (T_Logic posted : {LOGIC_TRUE, LOGIC_FALSE}) {
    ASSERT_EQ(Get_Acc_Balance(session_id(), "6-01-001-0001", LOGIC_FALSE, balance, "", posted, "2024-12-31", ""), 0);
    EXPECT_EQ(balance.Debit, 100) << posted;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, JV_Class_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
