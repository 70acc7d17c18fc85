// The program starts the ledger: a fresh start of the program itself (its start-up, as a user runs
// it) prepares its embedded location with the ledger's tables, which only the ledger's module start
// declares; the location is then opened here and the tables are found.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../database/db_fixture.h"
#include "database/connection_records.h"
#include "database/query_prepare.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "ledger/jv_tables.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "platform/db/result_set.h"
#include "platform/db/connection.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// Runs the program in the folder with the arguments (fixed, code-written texts); its exit code and
// what it wrote, or -1.
int Run_Program_In(const fs::path& folder, const std::string& arguments, std::string& output) {
  const std::string command = "cd '" + folder.string() + "' && " + arguments + " 2>&1 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The location the program made in the folder, opened here with the same table descriptors, for the
// company; `check` runs on its session, then everything is let go again.
template <typename Check>
void With_Location(const fs::path& folder, const std::string& comp, Check check) {
  const std::string data = (folder / "data").string() + "/";
  const std::string saved_main_path = Basic_Session_List().main_path;
  Free_Session_List();
  Basic_Session_List().main_path = data;
  Load_Engine_Choice_From(data);
  Session_List().global_session()->path(data);
  Session_List().global_session()->comp_id(comp);
  const std::string sid = Session_List().global_session()->session_id();
  create_system_tables();
  create_gl_tables();
  test_db::Forget_Table_Answers();
  check(sid);
  Free_Session_List();
  platform::Connection::release_shared();
  test_db::Forget_Table_Answers();
  Stop_GL_Module();
  Basic_Session_List().main_path = saved_main_path;
}

const char* const kLedger_Tables[] = {"ACC_TABLE",       "CC_TABLE",        "CURR_TBL",         "JVR_TYPE_TBL",
                                      "JVR_HEADER_TBL",  "TRANSACTION_TBL", "GL_MODULE_JV_TBL", "ACC_BUDGET_TBL"};

TEST(GL_Program_Start, AFreshStartPreparesTheLedgersTables) {
  const fs::path folder = fs::path(std::getenv("ZYL_TEST_OUTPUT")) / ("gl_start_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string output;
  ASSERT_EQ(Run_Program_In(folder, std::string("'") + ZYLGL_PROGRAM + "' --prepare", output), 0) << output;
  With_Location(folder, "001", [&](const std::string& sid) {
    for (const char* table : kLedger_Tables) EXPECT_EQ(Table_Exist_By_Name(sid, table), 0) << table << "\n" << output;
  });
  fs::remove_all(folder);
}

// A user who logs in to a second company (the holding company of a consolidation, say) finds the
// ledger's tables of that company made by the log-in: before, every form there answered that its
// table did not exist.
TEST(GL_Program_Start, ALogInToAnotherCompanyPreparesItsTables) {
  const fs::path folder = fs::path(std::getenv("ZYL_TEST_OUTPUT")) / ("gl_start2_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string output;
  ASSERT_EQ(Run_Program_In(folder, std::string("'") + ZYLGL_PROGRAM + "' --prepare", output), 0) << output;
  With_Location(folder, "001", [](const std::string& sid) {
    ASSERT_EQ(set_first_password(sid, "GL", "001", "Secret#2024"), 0);
  });
  With_Location(folder, "002", [](const std::string& sid) {
    EXPECT_NE(Table_Exist_By_Name(sid, "ACC_TABLE"), 0) << "company 002 has tables before anybody opened it";
  });
  output.clear();
  ASSERT_EQ(Run_Program_In(folder, std::string("ZYL_PASSWORD='Secret#2024' '") + ZYLGL_PROGRAM + "' --prepare data 002 001", output),
            0)
      << output;
  With_Location(folder, "002", [&](const std::string& sid) {
    for (const char* table : kLedger_Tables) EXPECT_EQ(Table_Exist_By_Name(sid, table), 0) << table << "\n" << output;
  });
  fs::remove_all(folder);
}

// "--check-ledger DIR" checks the location as it is, with no log-in: a sound one answers 0, each company
// named; voucher lines whose flags were changed behind their header's back (the triggers dropped, as on
// an engine without them) and a line without a header are named and the answer is 3, again on a second
// run (the check repairs nothing). A folder holding no location is not made into one.
TEST(GL_Program_Start, CheckLedgerNamesTheLinesThatDifferFromTheirHeaders) {
  const fs::path folder = fs::path(std::getenv("ZYL_TEST_OUTPUT")) / ("gl_check_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string program = std::string("'") + ZYLGL_PROGRAM + "'";
  std::string output;
  ASSERT_EQ(Run_Program_In(folder, program + " --prepare", output), 0) << output;
  output.clear();
  ASSERT_EQ(Run_Program_In(folder, program + " --check-ledger data", output), 0) << output;
  EXPECT_NE(output.find("Company 001: Voucher lines: every line holds its header's flags"), std::string::npos) << output;

  With_Location(folder, "001", [](const std::string& sid) {
    platform::Connection& raw = *Table_Connection(sid, Registered_Table_By_Name(TRANSACTION_TBL))->connection();
    platform::Result_Set triggers;
    ASSERT_EQ(raw.query("SELECT name FROM sqlite_master WHERE type = 'trigger'", {}, triggers), platform::Db_Status::Ok);
    for (std::size_t r = 0; r < triggers.row_count(); ++r)
      ASSERT_EQ(raw.execute_direct("DROP TRIGGER " + triggers.at(r, 0).as_text()), platform::Db_Status::Ok);
    const auto add = [&](std::string_view table, std::initializer_list<std::pair<const char*, const char*>> fields) {
      O_Flds row;
      for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
      ASSERT_EQ(Add_Rec(sid, "GL", table, row), 0) << table;
    };
    add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000001"}, {"POSTED", "1"}, {"VOID", "0"}, {"CONSLD", "0"}});
    for (const char* counter : {"1", "2"})
      add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000001"}, {"COUNTER", counter}, {"POSTED", "0"},
                              {"VOID", "0"}, {"CONSLD", "0"}});
    add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000009"}, {"COUNTER", "1"}, {"POSTED", "1"},
                            {"VOID", "0"}, {"CONSLD", "0"}});
    // A second company, defined but never opened: it has no voucher tables to check.
    O_Flds company;
    company.Add_Text_Fld("COMP_ID", "002");
    company.Add_Text_Fld("LNAME", "Second company");
    ASSERT_EQ(Add_Rec(sid, "00", "S_MASTER_COMP_TBL", company), 0);
  });
  for (int run = 0; run < 2; ++run) {
    output.clear();
    EXPECT_EQ(Run_Program_In(folder, program + " --check-ledger data", output), 3) << output;
    EXPECT_NE(output.find("Voucher lines: 2 with flags other than their header's, 1 without a header."), std::string::npos)
        << output;
    EXPECT_NE(output.find("flags differ: 01/000001/1"), std::string::npos) << output;
    EXPECT_NE(output.find("no header: 01/000009/1"), std::string::npos) << output;
    EXPECT_NE(output.find("Company 002: no voucher tables yet"), std::string::npos) << output;
  }

  output.clear();
  EXPECT_EQ(Run_Program_In(folder, program + " --check-ledger missing", output), 2) << output;
  EXPECT_FALSE(fs::exists(folder / "missing")) << output;
  output.clear();
  ASSERT_EQ(Run_Program_In(folder, program + " --help", output), 0);
  EXPECT_NE(output.find("--check-ledger"), std::string::npos) << output;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zyl
