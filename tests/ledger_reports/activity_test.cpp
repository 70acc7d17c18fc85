// The ledger statement's rows and opening balances on the seeded ledger, against plain SQL: the code
// range with a summary to-code, the level the statement groups at, the posted choice (also for the
// opening balance), accounts without movement, the order keys, and criteria that cannot make a
// statement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ledger/seeded_ledger.h"
#include "database/query.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "ledger_reports/activity.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Activity_Test : public Seeded_Ledger_Test {
 protected:
  T_Activity_Criteria Criteria(const std::string& from_id, const std::string& to_id, const std::string& from_date,
                               const std::string& to_date) {
    T_Activity_Criteria c;
    c.From_Id = from_id;
    c.To_Id = to_id;
    c.From_Date = from_date;
    c.To_Date = to_date;
    c.Order_Levels = {"ACC"};
    return c;
  }
  struct Row {
    std::string code, code_name, account, trans_no, date;
    long double debit, credit;
  };
  std::vector<Row> Read(const T_Activity_Criteria& c) {
    O_Query q;
    EXPECT_EQ(Activity_Statement(session_id(), c, q), 0);
    EXPECT_EQ(q.Open_Query(session_id()), 0) << q.Last_Error_Text() << "\n" << ::testing::PrintToString(q.Processed_Sql());
    std::vector<Row> rows;
    for (q.First(); !q.Eof(); q.Next())
      rows.push_back({q.AsText_trim("CODE"), q.AsText_trim("CODE_LNAME"), q.AsText_trim("GL_AC_ID"), q.AsText_trim("TRANS_NO"),
                      q.AsText_trim("TRANS_DATE"), q.AsNum("DEBIT"), q.AsNum("CREDIT")});
    return rows;
  }
};

TEST_P(Activity_Test, RowsOfASummaryRangeAtALevelMatchPlainSql) {
  // From 1 to the summary 1-01: the to code's whole subtree, grouped at level 2.
  T_Activity_Criteria c = Criteria("1", "1-01", "2025-01-01", "2025-12-31");
  c.Level_No = 2;
  const auto rows = Read(c);
  auto plain = Rows({"Select T.GL_AC_ID, T.TRANS_NO From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                     "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO And T.GL_AC_ID Like \"1-%\"",
                     "And T.TRANS_DATE >= \"2025-01-01\" And T.TRANS_DATE <= \"2025-12-31\"",
                     "And (H.VOID Is Null Or H.VOID <> \"1\")"});
  ASSERT_EQ(static_cast<int>(rows.size()), plain->Rows_Count());
  ASSERT_EQ(rows.size(), 3u);  // 250, 70 and the null-void 15; the void 999 never
  for (const Row& r : rows) {
    EXPECT_EQ(r.code, "1-01-000-0000") << r.account;
    EXPECT_EQ(r.code_name, "Account 1-01-000-0000") << r.account;
  }
  // In date order within the level.
  EXPECT_EQ(rows[0].date, "2025-01-20");
  EXPECT_EQ(rows[1].date, "2025-03-05");
  EXPECT_EQ(rows[2].date, "2025-05-10");
  // At the last level each account is its own group.
  c.Level_No = 0;
  const auto detail = Read(c);
  ASSERT_EQ(detail.size(), 3u);
  EXPECT_EQ(detail[0].code, "1-01-001-0001");
  EXPECT_EQ(detail[2].code, "1-01-001-0002");
  // Posted only: the one posted voucher of 2025 on these accounts.
  c.Posted_Only = true;
  const auto posted = Read(c);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].debit, 70);
}

TEST_P(Activity_Test, OpeningBalanceHonoursThePostedChoiceAndTheYearStart) {
  T_Activity_Criteria c = Criteria("1-01-001-0001", "1-01-001-0001", "2025-06-01", "2025-12-31");
  T_Trans_Balance all, posted;
  ASSERT_EQ(Activity_Open_Balance(session_id(), c, {"1-01-001-0001"}, "", "", all), 0);
  EXPECT_EQ(all.Balance, Plain_Sum("1-01-001-0001", "", "", "2025-05-31", false).Balance);
  EXPECT_EQ(all.Balance, 100 + 250 + 15);
  c.Posted_Only = true;
  ASSERT_EQ(Activity_Open_Balance(session_id(), c, {"1-01-001-0001"}, "", "", posted), 0);
  EXPECT_EQ(posted.Balance, Plain_Sum("1-01-001-0001", "", "", "2025-05-31", true).Balance);
  EXPECT_EQ(posted.Balance, 100);
  // A revenue account at the first day of the open year: the closed year is not carried.
  T_Activity_Criteria r = Criteria("4-01-001-0001", "4-01-001-0001", "2025-01-01", "2025-12-31");
  T_Trans_Balance revenue;
  ASSERT_EQ(Activity_Open_Balance(session_id(), r, {"4-01-001-0001"}, "", "", revenue), 0);
  EXPECT_EQ(revenue.Balance, 0);
  // The module filter of the rows narrows the balance brought forward too.
  c.Posted_Only = false;
  c.Module = "AR";
  ASSERT_EQ(Activity_Open_Balance(session_id(), c, {"1-01-001-0001"}, "", "", all), 0);
  EXPECT_EQ(all.Balance, 0);
}

// The balances read once for every account give each group the figure its own reading gives.
TEST_P(Activity_Test, OpeningsReadOnceEqualEachGroupsOwnReading) {
  for (const bool posted : {false, true}) {
    T_Activity_Criteria c = Criteria("1", "5-01-001-0001", "2025-05-01", "2025-12-31");
    c.Posted_Only = posted;
    T_Activity_Openings openings;
    ASSERT_EQ(openings.Load(session_id(), c), 0);
    ASSERT_TRUE(openings.Loaded());
    for (const char* code : {"1-01-001-0001", "1-01-001-0002", "1-01-000-0000", "2-01-001-0001", "4-01-001-0001",
                             "5-01-001-0001"}) {
      T_Trans_Balance once, own;
      ASSERT_TRUE(openings.Lookup(session_id(), code, once));
      ASSERT_EQ(Activity_Open_Balance(session_id(), c, {code}, "", "", own), 0);
      EXPECT_EQ(once.Balance, own.Balance) << code << " posted " << posted;
      EXPECT_EQ(once.Curr_Balance, own.Curr_Balance) << code;
    }
  }
  T_Activity_Criteria grouped = Criteria("1", "5", "2025-05-01", "2025-12-31");
  grouped.JVR_Grouped = true;
  T_Activity_Openings none;
  ASSERT_EQ(none.Load(session_id(), grouped), 0);
  EXPECT_FALSE(none.Loaded());
}

TEST_P(Activity_Test, AccountsWithoutMovementAreListed) {
  // Nothing moves from June 2025: with the option every detail account of the range has a row.
  T_Activity_Criteria c = Criteria("1", "2-01-001-0001", "2025-06-01", "2025-12-31");
  c.Include_No_Trans = true;
  const auto rows = Read(c);
  std::vector<std::string> codes;
  for (const Row& r : rows)
    if (codes.empty() || codes.back() != r.code) codes.push_back(r.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"1-01-001-0001", "1-01-001-0002", "2-01-001-0001"}));
  // Their lines before the from date come along (to open the groups), none inside the period.
  for (const Row& r : rows) EXPECT_TRUE(r.date.empty() || r.date < "2025-06-01") << r.date;
  // Without it: no rows at all.
  c.Include_No_Trans = false;
  EXPECT_TRUE(Read(c).empty());
}

// Report type "None": no code table joined, so each line comes once (no pairing with a table's rows).
TEST_P(Activity_Test, ATypeWithoutDictionaryListsEachLineOnce) {
  T_Activity_Criteria c = Criteria("", "", "2024-01-01", "2025-12-31");
  c.Rep_Type = "";
  c.Order_Levels.clear();
  const auto rows = Read(c);
  auto plain = Rows({"Select Count(*) As N From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                     "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO And (H.VOID Is Null Or H.VOID <> \"1\")"});
  EXPECT_EQ(static_cast<long double>(rows.size()), plain->Get_Cell_AsNum("N", 0));
  EXPECT_EQ(rows.size(), 10u);
}

// The statement reads the lines from the transactions view's two parts as its own: every row the
// view gives, in the statement's order, and no other (void and null-void vouchers, another module's
// waiting and posted lines, the posted choice, a reference range, an advanced-selection line).
TEST_P(Activity_Test, TheStatementReadsTheSameLinesAsTheTransactionsView) {
  for (const auto& [posted, module] : {std::pair{"0", "AR"}, std::pair{"1", "AP"}})
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", module}, {"DICT_ID", "CC"}, {"JVR_TYPE", "01"},
                                       {"TRANS_NO", std::string("9") + posted}, {"DOC_ID", "INV-1"}, {"COUNTER", "1"},
                                       {"TRANS_DATE", "2025-02-15"}, {"GL_AC_ID", "1-01-001-0002"}, {"DEBIT", "5"},
                                       {"CREDIT", "0"}, {"POSTED", posted}, {"MODULE_ID", module}}),
              0);
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-1\" Where TRANS_NO = \"" + v_currency_2025 + "\"");
  struct Case {
    const char* name;
    bool posted_only;
    const char* from_ref;  // with "For One JV" of type 01
    const char* extra;     // an advanced-selection line
    const char* view_where;
  };
  const Case cases[] = {
      {"all", false, nullptr, nullptr, ""},
      {"posted only", true, nullptr, nullptr, "And V.POSTED = \"1\""},
      {"references", false, "R-1", nullptr, "And V.JVR_TYPE = \"01\" And V.REF_NO >= \"R-1\""},
      {"cost centre", false, nullptr, "TRANS.CC_ID >= 'CC2'", "And V.CC_ID >= \"CC2\""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    T_Activity_Criteria c = Criteria("1", "5", "2024-01-01", "2025-12-31");
    c.Posted_Only = k.posted_only;
    if (k.from_ref != nullptr) {
      c.For_One_JVR = true;
      c.JVR_Type = "01";
      c.From_Ref_No = k.from_ref;
    }
    if (k.extra != nullptr) c.Extra_Where = {k.extra};
    O_Query q;
    ASSERT_EQ(Activity_Statement(session_id(), c, q), 0);
    ASSERT_EQ(q.Open_Query(session_id()), 0);
    std::vector<std::string> ours;
    for (q.First(); !q.Eof(); q.Next())
      ours.push_back(q.AsText_trim("GL_AC_ID") + "|" + q.AsText_trim("SOURCE_MODULE") + "|" + q.AsText_trim("TRANS_NO") +
                     "|" + Num2Str(q.AsNum("DEBIT") - q.AsNum("CREDIT")) + "|" + q.AsText_trim("POSTED") + "|" +
                     q.AsText_trim("REF_NO") + "|" + q.AsText_trim("MODULE_ID"));
    auto view = Rows({"Select V.GL_AC_ID, V.SOURCE_MODULE, V.TRANS_NO, V.DEBIT - V.CREDIT As AMOUNT, V.POSTED, V.REF_NO,",
                      "V.MODULE_ID From &GL_TRANS_VIEW_TBL V",
                      "Where V.TRANS_DATE >= \"2024-01-01\" And V.TRANS_DATE <= \"2025-12-31\"",
                      "And (V.VOID < \"1\" Or V.VOID Is Null) " + std::string(k.view_where),
                      "Order By V.GL_AC_ID, V.TRANS_DATE, V.JVR_TYPE, V.TRANS_NO, V.COUNTER"});
    std::vector<std::string> expected;
    for (int r = 0; r < view->Rows_Count(); ++r)
      expected.push_back(Trim_Text(view->Get_Cell_AsText("GL_AC_ID", r)) + "|" +
                         Trim_Text(view->Get_Cell_AsText("SOURCE_MODULE", r)) + "|" +
                         Trim_Text(view->Get_Cell_AsText("TRANS_NO", r)) + "|" +
                         Num2Str(view->Get_Cell_AsNum("AMOUNT", r)) + "|" + Trim_Text(view->Get_Cell_AsText("POSTED", r)) +
                         "|" + Trim_Text(view->Get_Cell_AsText("REF_NO", r)) + "|" +
                         Trim_Text(view->Get_Cell_AsText("MODULE_ID", r)));
    EXPECT_EQ(ours, expected);
    EXPECT_FALSE(ours.empty());
  }
}

TEST_P(Activity_Test, OrderKeys) {
  struct Case {
    T_Strings levels;
    bool grouped;
    T_Activity_Order order;
    const char* keys;
  };
  const Case cases[] = {
      {{"ACC"}, false, T_Activity_Order::aoDate, "CODE,TRANS.TRANS_DATE,TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME"},
      {{"ACC"}, false, T_Activity_Order::aoRef,
       "CODE,TRANS.REF_NO,TRANS.TRANS_DATE,TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME"},
      // "JVR No" orders by the voucher's number, not by date.
      {{"ACC"}, false, T_Activity_Order::aoJVR,
       "CODE,TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.TRANS_DATE,TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME"},
      {{"ACC"}, true, T_Activity_Order::aoDate, "CODE,TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME"},
      {{"ACC", "CC"}, false, T_Activity_Order::aoDate,
       "CODE,TRANS.CC_ID,TRANS.TRANS_DATE,TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME"},
  };
  for (const Case& k : cases) {
    T_Activity_Criteria c = Criteria("", "", "2025-01-01", "2025-12-31");
    c.Order_Levels = k.levels;
    c.JVR_Grouped = k.grouped;
    c.Order = k.order;
    EXPECT_EQ(Activity_Order_Keys(session_id(), c), k.keys);
  }
}

TEST_P(Activity_Test, ValuesAreBoundAndBadDatesRefused) {
  T_Activity_Criteria c = Criteria("1\" Or \"1\"=\"1", "1\" Or \"1\"=\"1", "2025-01-01", "2025-12-31");
  c.For_One_JVR = true;
  c.JVR_Type = "01' Or '1'='1";
  c.Module = "GL\" Or \"1\"=\"1";
  EXPECT_TRUE(Read(c).empty());
  O_Query q;
  c.From_Date = "2025-1-1";
  EXPECT_EQ(Activity_Statement(session_id(), c, q), INVALID_DATE);
  T_Trans_Balance b;
  EXPECT_EQ(Activity_Open_Balance(session_id(), c, {}, "", "", b), INVALID_DATE);
}

INSTANTIATE_TEST_SUITE_P(Engines, Activity_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
