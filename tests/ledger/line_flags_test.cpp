// The voucher lines carry their header's posted, void and consolidated flags, kept equal on the
// engine whoever writes: every writer of a header's state (a table of them), a line written alone, a
// line without a header (it never counts), the upgrade of a ledger written before the copies were kept
// (once, all or nothing, also when the process doing it is killed), and the location check.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "database/connections.h"
#include "database/schema.h"
#include "kill_child.h"
#include "ledger/balances.h"
#include "ledger/module_jvr.h"
#include "ledger/period_closing.h"
#include "ledger/posting.h"
#include "ledger/reverse_void.h"
#include "ledger_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/result_set.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kCash = "1-01-001-0001";
constexpr const char* kLoan = "2-01-001-0001";

class Line_Flags_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account(kCash, "0");
    Add_Account(kLoan, "1");
  }

  // The location check's findings.
  T_Voucher_Lines_Check Check() {
    T_Voucher_Lines_Check found;
    EXPECT_EQ(Check_Voucher_Lines(session_id(), found), 0);
    return found;
  }

  // The lines of the voucher whose three flags are the given ones ("" stands for an unset flag: null or
  // an empty text).
  long long Lines_With(const std::string& number, const std::string& posted, const std::string& is_void,
                       const std::string& consld) {
    std::string condition = "TRANS_NO = \"" + number + "\"";
    for (const auto& [column, value] : {std::pair{"POSTED", posted}, std::pair{"VOID", is_void},
                                        std::pair{"CONSLD", consld}})
      condition += value.empty() ? std::string(" And (") + column + " Is Null Or " + column + " = \"\")"
                                 : std::string(" And ") + column + " = \"" + value + "\"";
    return Count("TRANSACTION_TBL", condition);
  }
  std::string Header_Flag(const std::string& number, const char* column) {
    return Get_Rec_Fld_Text(session_id(), "JVR_HEADER_TBL", "JVR_TYPE;TRANS_NO", column, "01;" + number);
  }

  platform::Connection& Raw() {
    O_DB_Info* db = Table_Connection(session_id(), Registered_Table_By_Name(TRANSACTION_TBL));
    return *db->connection();
  }
  // The engine's catalogue, read on the raw connection (the query layer names only registered tables).
  T_Strings Flag_Triggers() {
    platform::Result_Set rows;
    EXPECT_EQ(Raw().query(maria() ? "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                                    "DATABASE()"
                                  : "SELECT name FROM sqlite_master WHERE type = 'trigger'",
                          {}, rows),
              platform::Db_Status::Ok);
    T_Strings names;
    for (std::size_t r = 0; r < rows.row_count(); ++r)
      if (rows.at(r, 0).as_text().find("_FLAGS_") != std::string::npos) names.push_back(rows.at(r, 0).as_text());
    return names;
  }
  // The location as a version before the copies were kept left it: no triggers.
  void Drop_Flag_Triggers() {
    for (const std::string& name : Flag_Triggers())
      ASSERT_EQ(Raw().execute_direct("DROP TRIGGER " + name), platform::Db_Status::Ok) << Raw().last_error_text();
    test_db::Forget_Table_Answers();
  }

  long double All_Debit(T_Logic posted) {
    T_Trans_Balance b;
    EXPECT_EQ(Get_Acc_Balance(session_id(), kCash, LOGIC_FALSE, "", "2024-12-31", posted, "", {}, b), 0);
    return b.Debit;
  }
};

// Each writer that sets a header's state, by the roads the program takes (and by a plain statement, as
// another program would): afterwards the voucher's lines hold its header's flags, the location check
// finds nothing, and a deleted voucher leaves no line.
TEST_P(Line_Flags_Test, EveryWriterLeavesTheLinesFlagsEqualToTheHeaders) {
  const auto posting = [&](const std::string& number, bool post) {
    T_Posting_Request request;
    request.jv_types = {"01"};
    request.choice = T_Posting_Choice::ByNumber;
    request.from_no = number;
    request.to_no = number;
    ASSERT_EQ(post ? Fire_Posting(session_id(), request) : Fire_UnPosting(session_id(), request), 0);
  };
  const auto sql = [&](const std::string& statement, const std::string& number) {
    ASSERT_EQ(Exec_Sql(session_id(), {statement + " Where JVR_TYPE = \"01\" And TRANS_NO = \"" + number + "\""}), 0);
  };
  struct T_Writer {
    const char* name;
    std::function<void(const std::string&)> write;
    const char* posted;  // the header's flags afterwards; nullptr: the voucher is gone
    const char* is_void;
    const char* consld;  // "" for null: a saved voucher leaves it unset
  };
  const std::vector<T_Writer> writers = {
      {"saved", [](const std::string&) {}, "0", "0", ""},
      {"posted one by one", [&](const std::string& no) {
         auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
         jv->Set_JVR_Type("01");
         jv->TRANS_NO->AsText(no);
         ASSERT_EQ(jv->Disk2Class_By_Key(), LOGIC_TRUE);
         ASSERT_EQ(jv->Post(), 0);
       }, "1", "0", ""},
      {"posted by the posting run", [&](const std::string& no) { posting(no, true); }, "1", "0", ""},
      {"un-posted by the posting run", [&](const std::string& no) {
         posting(no, true);
         posting(no, false);
       }, "0", "0", ""},
      {"voided", [&](const std::string& no) { ASSERT_EQ(Switch_Voucher_Void(session_id(), "01", no), 0); },
       "0", "1", ""},
      {"voided and restored", [&](const std::string& no) {
         ASSERT_EQ(Switch_Voucher_Void(session_id(), "01", no), 0);
         ASSERT_EQ(Switch_Voucher_Void(session_id(), "01", no), 0);
       }, "0", "0", ""},
      {"marked consolidated (header statement)",
       [&](const std::string& no) { sql("Update &JVR_HEADER_TBL Set POSTED = \"1\", CONSLD = \"1\"", no); }, "1", "0",
       "1"},
      {"posted up to a date (header statement)", [&](const std::string&) {
         ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_DATE <= \"2024-12-31\""}),
                   0);
       }, "1", "0", ""},
      {"a line's flag set alone", [&](const std::string& no) { sql("Update &TRANSACTION_TBL Set POSTED = \"1\", VOID = NULL", no); },
       "0", "0", ""},
      {"deleted through its class", [&](const std::string& no) {
         auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
         jv->Set_JVR_Type("01");
         jv->TRANS_NO->AsText(no);
         ASSERT_EQ(jv->Disk2Class_By_Key(), LOGIC_TRUE);
         ASSERT_EQ(jv->Del_From_Disk(), 0);
       }, nullptr, nullptr, nullptr},
      {"header deleted by a statement", [&](const std::string& no) { sql("Delete From &JVR_HEADER_TBL", no); }, nullptr,
       nullptr, nullptr},
  };
  for (const T_Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    const std::string number = Save_JV("01", "2024-03-10", kCash, kLoan, 10);
    ASSERT_FALSE(number.empty());
    writer.write(number);
    if (HasFatalFailure()) return;
    const T_Voucher_Lines_Check found = Check();
    EXPECT_EQ(found.Differing, 0);
    EXPECT_EQ(found.Orphans, 0);
    if (writer.posted == nullptr) {
      EXPECT_EQ(Count("TRANSACTION_TBL", "TRANS_NO = \"" + number + "\""), 0);
      continue;
    }
    EXPECT_EQ(Header_Flag(number, "POSTED"), writer.posted);
    EXPECT_EQ(Header_Flag(number, "VOID"), writer.is_void);
    EXPECT_EQ(Header_Flag(number, "CONSLD"), writer.consld);
    EXPECT_EQ(Lines_With(number, writer.posted, writer.is_void, writer.consld), 2);
    // Back to a plain unposted voucher for the next writer (a posted or void one is left out of the
    // figures the next writer's voucher is read in).
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"0\", VOID = \"1\", CONSLD = \"0\""}), 0);
  }
}

// A module document posted becomes a voucher whose lines carry its posted header's flags.
TEST_P(Line_Flags_Test, AModuleDocumentPostedGivesItsVoucherLinesTheHeadersFlags) {
  int counter = 0;
  for (const auto& [account, debit, credit] : {std::tuple{kCash, "80", "0"}, std::tuple{kLoan, "0", "80"}})
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", "INV1"},
                                       {"COUNTER", std::to_string(++counter)}, {"JVR_TYPE", "01"}, {"TRANS_NO", ""},
                                       {"POSTED", "0"}, {"TRANS_DATE", "2024-02-10"}, {"GL_AC_ID", account},
                                       {"CC_ID", "CC1"}, {"DEBIT", debit}, {"CREDIT", credit}}),
              0);
  T_Module_Post_Result posted;
  ASSERT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "INV1", "AR_INV",
                                 &posted),
            0);
  EXPECT_EQ(Header_Flag(posted.trans_no, "POSTED"), "1");
  EXPECT_EQ(Count("TRANSACTION_TBL", "TRANS_NO = \"" + posted.trans_no + "\" And POSTED = \"1\""), 2);
  EXPECT_EQ(Check().Differing, 0);
  ASSERT_EQ(UnPost_Module_Documents(session_id(), "AR", "AR_INV", "2024-01-01", "2024-12-31"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  EXPECT_EQ(Check().Orphans, 0);
  EXPECT_EQ(All_Debit(LOGIC_FALSE), 80);  // waiting again, counted once
}

// A line written without a header, or left behind by a renumbered header, counts in no figure: it is
// void until a header of its key is written, and then takes that header's flags. The location check
// names it.
TEST_P(Line_Flags_Test, ALineWithoutAHeaderNeverCounts) {
  Save_JV("01", "2024-01-15", kCash, kLoan, 1);
  for (const char* flag : {"0", "1"})
    ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "777777"}, {"COUNTER", flag},
                                      {"TRANS_DATE", "2024-02-15"}, {"GL_AC_ID", kCash}, {"DEBIT", "2"},
                                      {"CREDIT", "0"}, {"POSTED", flag}, {"VOID", "0"}}),
              0);
  EXPECT_EQ(All_Debit(LOGIC_FALSE), 1);
  EXPECT_EQ(All_Debit(LOGIC_TRUE), 0);
  O_Data_Table tb;
  ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2024-12-31", LOGIC_FALSE), 0);
  long double debit = 0;
  for (int r = 0; r < tb.Rows_Count(); ++r) debit += tb.Get_Cell_AsNum("PERIOD_DEBIT", r);
  EXPECT_EQ(debit, 1);
  T_Voucher_Lines_Check found = Check();
  EXPECT_EQ(found.Orphans, 2);
  EXPECT_EQ(found.Differing, 0);
  ASSERT_FALSE(found.Examples.empty());
  EXPECT_EQ(found.Examples.front().rfind("no header: 01/777777/", 0), 0u) << found.Examples.front();

  // Its header written later: the lines take its flags and count.
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "777777"}, {"TRANS_DATE", "2024-02-15"},
                                   {"POSTED", "1"}, {"VOID", "0"}, {"CONSLD", "0"}}),
            0);
  EXPECT_EQ(All_Debit(LOGIC_TRUE), 4);
  found = Check();
  EXPECT_EQ(found.Orphans, 0);
  EXPECT_EQ(found.Differing, 0);

  // Renumbered by a statement: the lines it leaves behind have no header and stop counting.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set TRANS_NO = \"777778\" Where TRANS_NO = \"777777\""}),
            0);
  EXPECT_EQ(All_Debit(LOGIC_TRUE), 0);
  EXPECT_EQ(All_Debit(LOGIC_FALSE), 1);
  EXPECT_EQ(Check().Orphans, 2);
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &TRANSACTION_TBL Where TRANS_NO = \"777777\""}), 0);
}

// A ledger written before the lines' copies were kept: opening it prepares the triggers and sets the
// copies from the headers in the same step; lines without a header become void. Afterwards the figures
// are the headers' and the check finds nothing but the orphans it names.
TEST_P(Line_Flags_Test, AnOlderLedgerGetsItsLinesFlagsSetOnceWhenOpened) {
  const std::string posted = Save_JV("01", "2024-01-10", kCash, kLoan, 1);
  const std::string voided = Save_JV("01", "2024-01-11", kCash, kLoan, 2);
  const std::string plain = Save_JV("01", "2024-01-12", kCash, kLoan, 4);
  Drop_Flag_Triggers();
  ASSERT_TRUE(Flag_Triggers().empty());
  const auto sql = [&](const std::string& statement) { ASSERT_EQ(Exec_Sql(session_id(), {statement}), 0) << statement; };
  // As an older version could leave them: the header posted or voided alone, a line's own copy set,
  // a line whose header is gone.
  sql("Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_NO = \"" + posted + "\"");
  sql("Update &JVR_HEADER_TBL Set VOID = \"1\" Where TRANS_NO = \"" + voided + "\"");
  sql("Update &TRANSACTION_TBL Set POSTED = \"1\", VOID = NULL Where TRANS_NO = \"" + plain + "\"");
  ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "999999"}, {"COUNTER", "1"},
                                    {"TRANS_DATE", "2024-02-15"}, {"GL_AC_ID", kCash}, {"DEBIT", "8"},
                                    {"POSTED", "1"}, {"VOID", "0"}}),
            0);
  T_Voucher_Lines_Check found = Check();
  EXPECT_EQ(found.Differing, 6);
  EXPECT_EQ(found.Orphans, 1);

  ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  EXPECT_EQ(Flag_Triggers().size(), maria() ? 6u : 5u);
  found = Check();
  EXPECT_EQ(found.Differing, 0);
  EXPECT_EQ(found.Orphans, 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "TRANS_NO = \"999999\" And VOID = \"1\""), 1);
  EXPECT_EQ(Lines_With(posted, "1", "0", ""), 2);
  EXPECT_EQ(Lines_With(voided, "0", "1", ""), 2);
  EXPECT_EQ(All_Debit(LOGIC_FALSE), 1 + 4);
  EXPECT_EQ(All_Debit(LOGIC_TRUE), 1);
  // Preparing again changes nothing, and the triggers hold from now on.
  ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  sql("Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_NO = \"" + plain + "\"");
  EXPECT_EQ(Lines_With(plain, "1", "0", ""), 2);
  sql("Delete From &TRANSACTION_TBL Where TRANS_NO = \"999999\"");
}

// An engine that keeps no triggers (SQL Server, PostgreSQL; here the set is dropped, as on such an
// engine): the program's own writers keep the lines' flags. Posting and un-posting runs, the class's
// delete and a period's close, each read back in the posted and unposted balances the lines give.
TEST_P(Line_Flags_Test, WithoutTheTriggersTheProgramsWritersKeepTheLinesFlags) {
  Drop_Flag_Triggers();
  ASSERT_EQ(Table_Triggers_In_Place(session_id(), TRANSACTION_TBL), LOGIC_FALSE);
  Save_JV("01", "2024-01-10", kCash, kLoan, 1);
  Save_JV("01", "2024-02-10", kCash, kLoan, 2);
  const std::string march = Save_JV("01", "2024-03-10", kCash, kLoan, 4);
  Save_JV("02", "2024-04-10", kCash, kLoan, 8);
  const auto run = [&](bool post, const T_Strings& types, const char* from, const char* to) {
    T_Posting_Request request;
    request.jv_types = types;
    request.from_date = from;
    request.to_date = to;
    ASSERT_EQ(post ? Fire_Posting(session_id(), request) : Fire_UnPosting(session_id(), request), 0);
  };
  const auto expect = [&](const char* step, long double posted, long double all) {
    SCOPED_TRACE(step);
    EXPECT_EQ(All_Debit(LOGIC_TRUE), posted);
    EXPECT_EQ(All_Debit(LOGIC_FALSE), all);
    const T_Voucher_Lines_Check found = Check();
    EXPECT_EQ(found.Differing, 0) << (found.Examples.empty() ? "" : found.Examples.front());
    EXPECT_EQ(found.Orphans, 0);
  };
  expect("saved", 0, 15);
  run(true, {"01", "02"}, "2024-02-01", "2024-04-30");
  expect("posted from February", 2 + 4 + 8, 15);
  run(false, {"02"}, "2024-01-01", "2024-12-31");
  expect("type 02 un-posted", 2 + 4, 15);
  {
    auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
    jv->Set_JVR_Type("01");
    jv->TRANS_NO->AsText(march);
    ASSERT_EQ(jv->Disk2Class_By_Key(), LOGIC_TRUE);
    ASSERT_EQ(jv->UnPost_Voucher(), 0);
    ASSERT_EQ(jv->Del_From_Disk(), 0);
  }
  expect("March deleted through its class", 2, 11);
  T_GL_Close_Plan plan;
  ASSERT_EQ(Plan_GL_Close(session_id(), plan), 0);
  ASSERT_EQ(plan.period, 1);
  ASSERT_EQ(Close_GL_Period(session_id(), plan), 0);
  expect("January closed", 1 + 2, 11);
  // The writers kept the rule without making the triggers again.
  EXPECT_TRUE(Flag_Triggers().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Line_Flags_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// ---------------------------------------------------------------------------------------------
// The upgrade step killed at random points: the copies are set with the triggers or not at all.

class Line_Flags_Child : public Ledger_Test {
 protected:
  void SetUp() override {}
  void TearDown() override {}
};

// The child: opens the parent's location as the program does, then prepares the voucher lines' table
// first (the routine the location's preparation runs for each table; the upgrade step is in it, for the
// lines' table), saying when it starts and when it is done, then the rest of the location; then waits
// to be killed.
TEST_F(Line_Flags_Child, OpenUntilKilled) {
  const char* folder = std::getenv("ZYL_LINE_FLAGS_CHILD");
  if (folder == nullptr) GTEST_SKIP() << "runs only as the child of TheUpgradeStepIsAllOrNothing";
  Reset();
  Open_Child_Location(folder, "line_flags_child_started");
  if (HasFatalFailure()) return;
  O_Table_Info* lines = Registered_Table_By_Name(TRANSACTION_TBL);
  const T_Table_Schema* schema = Get_Table_Schema(TRANSACTION_TBL);
  ASSERT_TRUE(lines != nullptr && schema != nullptr);
  ASSERT_EQ(Prepare_Table(session_id(), *lines, *schema), 0);
  std::ofstream(std::string(folder) + "/line_flags_child_stepped") << getpid();
  ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

class Line_Flags_Kill_Test : public Line_Flags_Test {
 protected:
  // The saved vouchers copied under other voucher types, doubling their number `times` times, by plain
  // statements on both tables (every column but the serial): a ledger large enough that its upgrade
  // step lasts long enough to be struck.
  void Double_Vouchers(int times) {
    for (const std::string_view logical : {JVR_HEADER_TBL, TRANSACTION_TBL}) {
      const std::string physical = Get_Physical_Table_Name(session_id(), Registered_Table_By_Name(logical));
      std::string columns, values;
      for (const std::string& spec : Get_Table_Schema(logical)->Columns) {
        const std::string name = Column_Spec_Name(spec);
        if (name == "S_SERIAL") continue;
        columns += (columns.empty() ? "" : ", ") + name;
        values += (values.empty() ? "" : ", ") + (name == "JVR_TYPE" ? std::string("JVR_TYPE + %N") : name);
      }
      for (int i = 0, n = 1; i < times; ++i, n *= 2) {
        std::string select = values;
        select.replace(select.find("%N"), 2, std::to_string(n));
        ASSERT_EQ(Raw().execute_direct("INSERT INTO " + physical + " (" + columns + ") SELECT " + select + " FROM " + physical),
                  platform::Db_Status::Ok)
            << Raw().last_error_text();
      }
    }
    test_db::Forget_Table_Answers();
  }
};

// A child opens an older ledger (its lines' copies unset, no triggers) and is killed at random points of
// the upgrade step: it announces the step's start and end, the first round times the step, later rounds
// strike within that time. Afterwards either nothing of the step was kept or all of it (the lines then
// hold the headers' flags), and the next opening finishes it.
TEST_P(Line_Flags_Kill_Test, TheUpgradeStepIsAllOrNothing) {
  for (int i = 0; i < 20; ++i) Save_JV("01", "2024-01-10", kCash, kLoan, 1 + i);
  Drop_Flag_Triggers();
  // 20 vouchers become 5,120 (10,240 lines): a step of about a second in the sanitizer build.
  Double_Vouchers(8);
  const long long all_lines = Count("TRANSACTION_TBL");
  std::mt19937 random(2468);
  const std::string folder = location().folder();
  const std::filesystem::path started = folder + "/line_flags_child_started", stepped = folder + "/line_flags_child_stepped";
  double step_ms = 0;
  int upgraded = 0, old = 0, struck_in_step = 0;
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    // An older ledger again: no triggers, every header posted but none of its lines.
    Drop_Flag_Triggers();
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\""}), 0);
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set POSTED = \"0\""}), 0);
    Free_Session_List();  // the parent lets go of the location while the child works
    platform::Connection::release_shared();
    std::filesystem::remove(started);
    std::filesystem::remove(stepped);
    const pid_t child = test_support::Spawn_Test_Case("Line_Flags_Child.OpenUntilKilled",
                                                      {"ZYL_LINE_FLAGS_CHILD=" + folder});
    ASSERT_GT(child, 0);
    for (int wait = 0; wait < 60000 && !std::filesystem::exists(started); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto step_start = std::chrono::steady_clock::now();
    if (round == 0) {
      // The first round lets the step finish and times it.
      for (int wait = 0; wait < 120000 && !std::filesystem::exists(stepped); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      step_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - step_start).count();
    } else {
      // Within the first 60% of the first round's time: a later round's step can be quicker (warm caches).
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (1 + static_cast<unsigned>(step_ms * 600))));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const bool in_step = std::filesystem::exists(started) && !std::filesystem::exists(stepped);
    struck_in_step += in_step ? 1 : 0;
    location().Use_In_Global_Session();
    session().comp_id("001");
    test_db::Forget_Table_Answers();
    const T_Voucher_Lines_Check found = Check();
    // Either nothing of the step was kept, or all of it: the lines then hold the headers' flags. On
    // MySQL the triggers before the copies commit one by one; the last trigger follows the copies'
    // commit and marks the step done.
    const std::size_t triggers = Flag_Triggers().size();
    const std::size_t all = maria() ? 6u : 5u;
    if (triggers == all) {
      ++upgraded;
      EXPECT_EQ(found.Differing, 0) << "round " << round;
    } else {
      ++old;
      if (!maria()) {
        EXPECT_EQ(triggers, 0u) << "round " << round;
      }
      if (!maria() || found.Differing != 0) {
        EXPECT_EQ(found.Differing, all_lines) << "round " << round;
      }
    }
    EXPECT_EQ(found.Orphans, 0) << "round " << round;
    // The next opening finishes what was cut short.
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    EXPECT_EQ(Flag_Triggers().size(), all) << "round " << round;
    EXPECT_EQ(Check().Differing, 0) << "round " << round;
    EXPECT_EQ(Count("TRANSACTION_TBL"), all_lines) << "round " << round;
  }
  std::cout << "upgrade step of " << all_lines << " lines: " << step_ms << " ms; " << struck_in_step << " of "
            << kRounds - 1 << " kills struck within it; " << upgraded << " rounds upgraded, " << old << " not\n";
  // The kills were aimed at the step: most land within it (the child's own pace decides the rest).
  EXPECT_GE(struck_in_step, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Line_Flags_Kill_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
