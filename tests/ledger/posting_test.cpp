// Bulk posting and un-posting: lines follow their headers whatever their own flag held, orphans are
// matched by the type and number pair, the open-period and consolidation guards, and a posting run
// killed at random points leaves every voucher of its range posted with its lines, or none.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "database/sessions.h"
#include "ledger/balances.h"
#include "ledger/posting.h"
#include "ledger_fixture.h"
#include "tests/spawn_case.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Posting_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }
  std::string Header(const std::string& no, const char* column, const std::string& type = "01") {
    return Get_Rec_Fld_Text(session_id(), "JVR_HEADER_TBL", "JVR_TYPE;TRANS_NO", column, type + ";" + no);
  }
  T_Result Post_Range(const T_Strings& types, const char* from, const char* to) {
    return Post_Module_Transactions(session_id(), "GL", Posting_Range_Lines(types, T_Posting_Choice::ByDate, from, to));
  }
};

TEST_P(Posting_Test, LinesFollowTheHeadersChosenWhateverTheirFlag) {
  const std::string a = Save_JV("01", "2024-01-10", "1-01-001-0001", "2-01-001-0001", 10);
  const std::string b = Save_JV("02", "2024-01-10", "1-01-001-0001", "2-01-001-0001", 20);
  const std::string c = Save_JV("01", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 30);
  // A line whose flag is null (an older row) counts as not posted.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set POSTED = NULL Where COUNTER = \"0002\""}), 0);
  ASSERT_EQ(Post_Range({"01"}, "2024-01-01", "2024-01-31"), 0);
  EXPECT_EQ(Header(a, "POSTED"), "1");
  EXPECT_EQ(Header(b, "POSTED", "02"), "0");
  EXPECT_EQ(Header(c, "POSTED"), "0");
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\""), 2);  // both lines of a, the null one included
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\" And JVR_TYPE = \"01\" And TRANS_NO = \"" + a + "\""), 2);

  // Two types by number range: only type 01's numbers 1..1 (by number takes one type: by date then).
  ASSERT_EQ(Post_Range({"01", "02"}, "2024-01-01", "2024-12-31"), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "POSTED = \"1\""), 3);
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\""), 6);
}

TEST_P(Posting_Test, UnPostingKeepsConsolidatedAndClosedPeriodVouchers) {
  const std::string a = Save_JV("01", "2024-01-10", "1-01-001-0001", "2-01-001-0001", 10);
  const std::string b = Save_JV("01", "2024-03-10", "1-01-001-0001", "2-01-001-0001", 20);
  const std::string c = Save_JV("01", "2024-03-11", "1-01-001-0001", "2-01-001-0001", 30);
  ASSERT_EQ(Post_Range({"01"}, "2024-01-01", "2024-12-31"), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set CONSLD = \"1\" Where TRANS_NO = \"" + c + "\""}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CONSLD = \"1\" Where TRANS_NO = \"" + c + "\""}), 0);
  // Close January: the first open period becomes 2.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 2 Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  ASSERT_EQ(UnPost_Module_Transactions(
                session_id(), "GL", Posting_Range_Lines({"01"}, T_Posting_Choice::ByDate, "2024-01-01", "2024-12-31")),
            0);
  EXPECT_EQ(Header(a, "POSTED"), "1");  // before the first open period
  EXPECT_EQ(Header(b, "POSTED"), "0");
  EXPECT_EQ(Header(c, "POSTED"), "1");  // consolidated
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\""), 4);
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"0\" And TRANS_NO = \"" + b + "\""), 2);
}

TEST_P(Posting_Test, OrphansAreMatchedByThePairNotAJoinedText) {
  // Header "A1"/"23" exists; lines "A12"/"3" join to the same text "A123" but have no header.
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "A1"}, {"TRANS_NO", "23"}, {"TRANS_DATE", "2024-01-05"}}), 0);
  ASSERT_EQ(Add("TRANSACTION_TBL",
                {{"JVR_TYPE", "A1"}, {"TRANS_NO", "23"}, {"COUNTER", "0001"}, {"TRANS_DATE", "2024-01-05"}}),
            0);
  ASSERT_EQ(Add("TRANSACTION_TBL",
                {{"JVR_TYPE", "A12"}, {"TRANS_NO", "3"}, {"COUNTER", "0001"}, {"TRANS_DATE", "2024-01-05"}}),
            0);
  ASSERT_EQ(Delete_Orphan_Transactions(session_id(), "GL", "2024-01-01", "2024-01-31"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "JVR_TYPE = \"A1\" And TRANS_NO = \"23\""), 1);
}

TEST_P(Posting_Test, FirePostingChecksItsRequest) {
  T_Posting_Request request;
  EXPECT_EQ(Fire_Posting(session_id(), request), GL_MSG_EMPTY_JVR_TYPE);
  request.jv_types = {"01"};
  request.from_date = "2024-02-01";
  request.to_date = "2024-01-01";
  EXPECT_EQ(Fire_Posting(session_id(), request), TO_DATE_BEFORE_FROM);
  request.to_date = "2027-01-01";
  EXPECT_EQ(Fire_Posting(session_id(), request), DATE_NOT_IN_OPEN_PERIODS);
  // By number: the dates come from the chosen vouchers.
  const std::string a = Save_JV("01", "2024-04-02", "1-01-001-0001", "2-01-001-0001", 10);
  const std::string b = Save_JV("01", "2024-05-02", "1-01-001-0001", "2-01-001-0001", 10);
  request.choice = T_Posting_Choice::ByNumber;
  request.from_no = a;
  request.to_no = a;
  ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  EXPECT_EQ(Header(a, "POSTED"), "1");
  EXPECT_EQ(Header(b, "POSTED"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, Posting_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// ---------------------------------------------------------------------------------------------
// All-or-nothing under a killed process (SQLite: the child opens the same location file).

// The child's part: runs only when the parent starts this program with ZYL_POSTING_CHILD naming the
// location folder. It posts and un-posts the whole range over and over until it is killed.
TEST(Posting_Child, PostAndUnPostUntilKilled) {
  const char* folder = std::getenv("ZYL_POSTING_CHILD");
  if (folder == nullptr) GTEST_SKIP() << "runs only as the child of PostingRangeIsAllOrNothing";
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  create_system_tables();
  create_gl_tables();
  const std::string sid = Session_List().global_session()->session_id();
  Session_List().global_session()->comp_id("001");
  const T_Strings range = Posting_Range_Lines({"01"}, T_Posting_Choice::ByDate, "2024-01-01", "2024-12-31");
  for (;;) {
    Post_Module_Transactions(sid, "GL", range);
    UnPost_Module_Transactions(sid, "GL", range);
  }
}

class Posting_Kill_Test : public Ledger_Test {};

TEST_P(Posting_Kill_Test, PostingRangeIsAllOrNothing) {
  if (maria()) GTEST_SKIP() << "the killed child works on the SQLite location file";
  Add_Account("1-01-001-0001", "0");
  Add_Account("2-01-001-0001", "1");
  constexpr int kVouchers = 60;
  for (int i = 0; i < kVouchers; ++i) Save_JV("01", "2024-01-10", "1-01-001-0001", "2-01-001-0001", 1 + i);
  Free_Session_List();  // the parent lets go of the file while the child works
  platform::Connection::release_shared();

  std::mt19937 random(12345);
  for (int round = 0; round < 8; ++round) {
    const pid_t child = test_support::Spawn_Test_Case("Posting_Child.PostAndUnPostUntilKilled",
                                                      {"ZYL_POSTING_CHILD=" + location().folder()});
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600 + random() % 1400));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    // After restart: every voucher's lines carry its header's flag, and the trial balance balances.
    location().Use_In_Global_Session();
    session().comp_id("001");
    const auto mismatched = Rows({"Select H.TRANS_NO From &JVR_HEADER_TBL H, &TRANSACTION_TBL T",
                                  "Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO",
                                  "And T.POSTED <> H.POSTED"});
    EXPECT_EQ(mismatched->Rows_Count(), 0) << "round " << round;
    // The location check: no line's posted, void or consolidated copy differs from its header's.
    T_Voucher_Lines_Check found;
    ASSERT_EQ(Check_Voucher_Lines(session_id(), found), 0);
    EXPECT_EQ(found.Differing, 0) << "round " << round;
    EXPECT_EQ(found.Orphans, 0) << "round " << round;
    const long long posted = Count("JVR_HEADER_TBL", "POSTED = \"1\"");
    EXPECT_TRUE(posted == 0 || posted == kVouchers) << "round " << round << ": " << posted << " posted";
    O_Data_Table tb;
    ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2024-12-31", LOGIC_TRUE), 0);
    long double debit = 0, credit = 0;
    for (int r = 0; r < tb.Rows_Count(); ++r) {
      debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
      credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    }
    EXPECT_EQ(debit, credit) << "round " << round;
    Free_Session_List();
    platform::Connection::release_shared();
  }
  location().Use_In_Global_Session();
}

INSTANTIATE_TEST_SUITE_P(Engines, Posting_Kill_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
