// Server connections: another user's uncommitted rows stay unseen, and a server that cannot be reached
// answers one code, logged once however often it is asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

constexpr const char* kOpen = "ZT_OPEN_WORK_TBL";

struct Open_Work_Table {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Open_Work_Table() {
    table = test_db::Test_Sys_Table(kOpen, "ZTO", comp);
    Register_Table_Schema(kOpen, {"CODE;C;20", "AMOUNT;N;20"}, {{"CODE"}});
  }
};

Open_Work_Table& Table() {
  static Open_Work_Table table;
  return table;
}

class Server_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    Table();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *Table().table, *Get_Table_Schema(kOpen)), 0);
  }
};

// Another connection inserts and has not committed: the program's reads do not see the row (on SQLite
// the writer holds the lock, and readers see the last commit).
TEST_P(Server_Test, UncommittedRowsOfOthersAreNotRead) {
  O_DB_Info* db = Table_Connection(session_id(), Table().table.get());
  ASSERT_NE(db, nullptr);
  ASSERT_NE(db->connection(), nullptr);
  platform::Connection other(db->connection()->connection_string());
  ASSERT_EQ(other.open(), platform::Db_Status::Ok) << other.last_error_text();
  const std::string physical = Build_Physical_Table_Name(session_id(), Table().table.get());
  ASSERT_EQ(other.start_transaction(), platform::Db_Status::Ok);
  ASSERT_EQ(other.execute("INSERT INTO " + physical + " (CODE, AMOUNT, S_SERIAL) VALUES (?, ?, ?)",
                          {platform::Value("OPEN"), platform::Value(100), platform::Value("SER-OPEN")}),
            platform::Db_Status::Ok)
      << other.last_error_text();
  O_Flds key;
  key.Add_Text_Fld("CODE", "OPEN");
  O_Flds row;
  EXPECT_EQ(Read_Rec(session_id(), kOpen, &key, "", &row), DATA_NOT_EXIST);
  EXPECT_EQ(Table_Rec_Count(session_id(), Table().table.get(), ""), 0);
  ASSERT_EQ(other.commit(), platform::Db_Status::Ok);
  EXPECT_EQ(Read_Rec(session_id(), kOpen, &key, "", &row), 0);
}

// A server that is down: every read answers "cannot open" (-1051), never "no driver", and the log
// holds the failure once, with the count of its repeats when something else is logged.
TEST_P(Server_Test, AnUnreachableServerIsOneCodeLoggedOnce) {
  if (!maria()) GTEST_SKIP() << "an embedded file has no server to lose";
  T_DB_Data data = location().db_data();
  data.Server_Name = "127.0.0.1:9";  // the discard port: nothing listens there
  Write_Conn_Cfg(location().folder() + "ZYLINI.CFG", data);
  location().Use_In_Global_Session();
  test_db::Forget_Table_Answers();
  O_Flds key;
  key.Add_Text_Fld("CODE", "X");
  O_Flds row;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read_Rec(session_id(), kOpen, &key, "", &row), DB_CANNOT_OPEN) << i;
  const std::string log = Load_File_As_Text(Err_Log_Name(session_id()));
  const std::string head = "Can Not Open Db";
  const std::size_t first = log.find(head);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(head, first + 1), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Engines, Server_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
