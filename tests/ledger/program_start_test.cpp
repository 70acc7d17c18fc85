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
#include "foundation/basic_session.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "platform/db/connection.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

TEST(GL_Program_Start, AFreshStartPreparesTheLedgersTables) {
  const fs::path folder = fs::path(std::getenv("ZYL_TEST_OUTPUT")) / ("gl_start_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string command = "cd '" + folder.string() + "' && '" + ZYLGL_PROGRAM + "' --prepare 2>&1 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  ASSERT_EQ(WEXITSTATUS(status), 0) << output;

  // The location the program made, opened here with the same table descriptors.
  const std::string data = (folder / "data").string() + "/";
  const std::string saved_main_path = Basic_Session_List().main_path;
  Free_Session_List();
  Basic_Session_List().main_path = data;
  Load_Engine_Choice_From(data);
  Session_List().global_session()->path(data);
  const std::string sid = Session_List().global_session()->session_id();
  create_system_tables();
  create_gl_tables();
  test_db::Forget_Table_Answers();
  for (const char* table : {"ACC_TABLE", "CC_TABLE", "CURR_TBL", "JVR_TYPE_TBL", "JVR_HEADER_TBL", "TRANSACTION_TBL",
                            "GL_MODULE_JV_TBL", "ACC_BUDGET_TBL"})
    EXPECT_EQ(Table_Exist_By_Name(sid, table), 0) << table << "\n" << output;
  Free_Session_List();
  platform::Connection::release_shared();
  test_db::Forget_Table_Answers();
  Stop_GL_Module();
  Basic_Session_List().main_path = saved_main_path;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zyl
