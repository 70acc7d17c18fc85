// Connections on each engine: sharing and use counts, the connection string, opening failures, the
// commit and refresh, table listing, writes and what reaches the error log.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "database/connections.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "tests/database/db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char above 127 can have.
std::string Lower_Text_For_Test(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Each test runs once per engine and builds its own connection objects, so it can change a
// password or a company on them.
class Connections_Test : public Db_Test {
 protected:
  // A connection object on the location's system database.
  std::unique_ptr<O_DB_Info> new_connection() {
    auto info = std::make_unique<O_DB_Info>();
    info->Assign_DB_Data(*get_session_sys_db_info(session_id()));
    return info;
  }
  std::string log_text() { return Load_File_As_Text(Err_Log_Name(session_id())); }
  // The process id keeps test runs that share one server from meeting each other's tables: in
  // process 812, "T_COMMIT" becomes "T_COMMIT_812".
  std::string table(const std::string& base) { return base + "_" + std::to_string(getpid()); }
};

TEST_P(Connections_Test, Objects_Of_One_Database_Share_One_Counted_Connection) {
  auto first = new_connection();
  auto second = new_connection();
  ASSERT_EQ(first->Open_DB(), 0);
  EXPECT_EQ(first->tag(), 1);
  ASSERT_EQ(second->Open_DB(), 0);
  EXPECT_EQ(second->platform_connection(), first->platform_connection());
  // The count belongs to the shared connection, not to the object: first opened once but reads 2,
  // and after its close second reads 1 and stays connected.
  EXPECT_EQ(first->tag(), 2);
  first->Close_DB();
  EXPECT_TRUE(second->Connected());
  EXPECT_EQ(second->tag(), 1);
  second->Close_DB();
  EXPECT_FALSE(second->Connected());
  EXPECT_EQ(second->tag(), 0);

  // Force_Close_DB closes whatever the count.
  ASSERT_EQ(first->Open_DB(), 0);
  ASSERT_EQ(second->Open_DB(), 0);
  // The pointer is taken before the forced close because second gives its own up and answers null
  // afterwards. The connection object itself must outlive the close for the next check to be
  // valid.
  platform::Connection* shared = first->platform_connection();
  second->Force_Close_DB();
  EXPECT_FALSE(shared->connected());
  EXPECT_EQ(second->platform_connection(), nullptr);
}

TEST_P(Connections_Test, Company_Change_Closes_And_Empties) {
  O_DB_Info* sys = get_session_sys_db_info(session_id());
  auto info = std::make_unique<O_DB_Info>();
  info->comp_id("001");  // a new company empties the record: set it first
  info->Assign_DB_Data(*sys);
  ASSERT_EQ(info->Open_DB(), 0);
  // Setting the company it already has changes nothing; only a different one closes the connection
  // and empties the record.
  info->comp_id("001");
  EXPECT_TRUE(info->Connected());
  info->comp_id("002");
  EXPECT_FALSE(info->Connected());
  EXPECT_EQ(info->Driver_Name(), "");
  EXPECT_EQ(info->SQL_DB_Name(), "");
}

TEST_P(Connections_Test, Commit_Closes_And_Reopens_Without_A_New_Physical_Link) {
  const std::string t = table("T_COMMIT");
  auto info = new_connection();
  ASSERT_EQ(info->Open_DB(), 0);
  platform::Connection* c = info->connection();
  ASSERT_EQ(c->execute_direct("CREATE TABLE " + t + " (ID INTEGER)"), platform::Db_Status::Ok);
  // Taken before the transaction starts. If ending it made a new physical link, the count compared
  // below would be higher.
  const auto links = c->physical_connects();
  ASSERT_EQ(info->Start_Transaction(), 0);
  EXPECT_TRUE(info->In_Transaction());
  ASSERT_EQ(info->Exec_SQL("INSERT INTO " + t + " (ID) VALUES (?)", {platform::Value(7)}), 0);
  // A successful write through Exec_SQL sets this mark.
  EXPECT_EQ(info->Dirty_Write_Bit, 1);
  EXPECT_EQ(info->end_Transaction(), 0);
  EXPECT_FALSE(info->In_Transaction());
  EXPECT_TRUE(info->Connected());
  EXPECT_EQ(c->physical_connects(), links);
  platform::Result_Set rs;
  ASSERT_EQ(c->query("SELECT COUNT(*) AS N FROM " + t, {}, rs), platform::Db_Status::Ok);
  EXPECT_EQ(rs.value("N").as_integer(), 1);
  // Nothing running: 0, and no commit is attempted.
  EXPECT_EQ(info->end_Transaction(), 0);
  c->execute_direct("DROP TABLE " + t);
}

TEST_P(Connections_Test, Table_Listing_And_Missing_Tables) {
  const std::string t = table("ACC_TABLE");
  auto info = new_connection();
  ASSERT_EQ(info->Open_DB(), 0);
  ASSERT_EQ(info->connection()->execute_direct("CREATE TABLE " + t + " (ID INTEGER)"),
            platform::Db_Status::Ok);
  // The table was created directly on the connection after the opening, so the list of names has
  // to be read anew before it is asked.
  info->force_Read_Db_Tables();
  EXPECT_EQ(info->Table_Exist(Upper_Text(t)), 0);
  EXPECT_EQ(info->Table_Exist(Lower_Text_For_Test(t)), 0);
  // Only the listed names are cut at their last "."; the name asked for is taken whole.
  EXPECT_EQ(info->Table_Exist("dbo." + t), DB_TABLE_MISSING);
  const std::string missing = table("NO_SUCH");
  // Asked twice on purpose: both calls must report the table missing, but the diagnostics may note
  // it only once, in upper case.
  EXPECT_EQ(info->Table_Exist(missing), DB_TABLE_MISSING);
  EXPECT_EQ(info->Table_Exist(missing), DB_TABLE_MISSING);
  int noted = 0;
  for (const std::string& name : Missing_Table_Diagnostics()) noted += name == Upper_Text(missing);
  EXPECT_EQ(noted, 1);
  // The owner prefix is taken from the listed names whenever the connection is opened (again).
  ASSERT_EQ(info->Open_DB(), 0);
  // MariaDB lists its tables with the database name in front, which gives a prefix such as "gl.";
  // the other engines have none.
  const std::string owner = maria() ? location().server_database() + "." : "";
  EXPECT_EQ(info->DB_Owner, owner);
  // The connection was opened twice, so this close lowers the count from 2 to 1 and the DROP still
  // finds it open.
  info->Close_DB();
  info->connection()->execute_direct("DROP TABLE " + t);
}

TEST_P(Connections_Test, Failed_Open_Is_Logged_Without_The_Password) {
  auto info = new_connection();
  // The ";" and "=" would split the password if it were written without quoting. That is why the
  // log is also searched for "Pa55", the piece before the ";".
  const std::string secret = "Pa55;word=DRIVERID";
  info->Password(secret);
  // A server can refuse an unknown user, while an engine that works on a file has to fail on its
  // path instead.
  if (maria()) {
    info->User_Name("nobody_here");
  } else {
    info->SQL_DB_Name("/proc/no_such_folder/x.db");  // cannot be created
  }
  EXPECT_EQ(info->Open_DB(), DB_CANNOT_OPEN);
  EXPECT_EQ(info->tag(), 1);  // a failed open keeps its use; the next open tries again
  EXPECT_FALSE(info->Connected());
  const std::string log = log_text();
  EXPECT_NE(log.find("Can Not Open Db : Driver =<"), std::string::npos) << log;
  EXPECT_EQ(log.find(secret), std::string::npos);
  EXPECT_EQ(log.find("Pa55"), std::string::npos);
}

TEST_P(Connections_Test, Failed_Write_Is_Logged_With_Marks_Only) {
  const std::string t = table("T_KEYS");
  auto info = new_connection();
  ASSERT_EQ(info->Open_DB(), 0);
  ASSERT_EQ(info->connection()->execute_direct("CREATE TABLE " + t +
                                               " (ID INTEGER NOT NULL, NAME VARCHAR(40), "
                                               "PRIMARY KEY (ID))"),
            platform::Db_Status::Ok);
  const std::string value = "VALUE-4711-SECRET";
  ASSERT_EQ(info->Exec_SQL("INSERT INTO " + t + " (ID, NAME) VALUES (?, ?)",
                           {platform::Value(1), platform::Value(value)}),
            0);
  // Outside a transaction the failure is answered, not recorded.
  EXPECT_NE(info->Exec_SQL("INSERT INTO " + t + " (ID, NAME) VALUES (?, ?)",
                           {platform::Value(1), platform::Value(value)}),
            0);
  EXPECT_EQ(get_session_error_no(session_id()), 0);
  const std::string log = log_text();
  // The statement is logged with its question marks, so it can be recognized, but the bound value
  // must not appear beside it.
  EXPECT_NE(log.find("VALUES (?, ?)"), std::string::npos) << log;
  EXPECT_EQ(log.find(value), std::string::npos) << log;
  info->connection()->execute_direct("DROP TABLE " + t);
}

TEST_P(Connections_Test, Engines_That_Open_Nothing) {
  auto info = new_connection();
  const T_DBE saved = O_Main_Data().DBE();
  for (T_DBE engine : {T_DBE::dbeADO, T_DBE::dbeExpress}) {
    O_Main_Data().Set_DBE(engine);
    EXPECT_EQ(info->Open_DB(), DB_NO_DRIVER);
  }
  // Restored before the last check, so that no_driver is refused for its empty driver name and not
  // for the engine.
  O_Main_Data().Set_DBE(saved);
  // Holds only as long as nothing earlier in the test writes to the log, since it asks that the
  // file does not exist at all.
  EXPECT_FALSE(std::filesystem::exists(Err_Log_Name(session_id())));  // nothing logged
  O_DB_Info no_driver;
  EXPECT_EQ(no_driver.Open_DB(), DB_NO_DRIVER);
}

INSTANTIATE_TEST_SUITE_P(Engines, Connections_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

TEST(Connection_String, Quoted_Values_And_Driver_Ids) {
  O_DB_Info info;
  info.Driver_Name("ORACLE");
  info.Server_Name("srv");
  info.SQL_DB_Name("gl");
  info.User_Name("u");
  // A password of blanks counts as none, so the string has no PASSWORD key.
  info.Password("   ");
  EXPECT_EQ(info.Connection_String(), "DRIVERID=Ora;SERVER=srv;DATABASE=gl;USER_NAME=u");

  // A password holding ";" and "=" stays one value: it can add no key of its own.
  info.Driver_Name("MYSQL");
  info.Native_Driver_Name("MariaDB Unicode");
  info.Password("x;DATABASE=other");
  platform::Connection_Settings settings;
  std::string error;
  // The string is parsed back instead of being compared as text, so the test depends on the values
  // and not on the style of quoting. Were the password not quoted, its "DATABASE=other" could be
  // read as a key and replace "gl".
  ASSERT_TRUE(settings.parse(info.Connection_String(), error)) << error;
  EXPECT_EQ(settings.get("PASSWORD"), "x;DATABASE=other");
  EXPECT_EQ(settings.get("DATABASE"), "gl");
  // The native driver travels under its own key, DRIVER, while kind() still answers the general
  // driver name.
  EXPECT_EQ(settings.get("DRIVER"), "MariaDB Unicode");
  EXPECT_EQ(settings.kind(), "MYSQL");
}

}  // namespace
}  // namespace zyl
