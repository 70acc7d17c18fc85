// Connection records: driver classification, field-record conversions, default log-ins and the engine
// choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/scramble.h"
#include "database/connection_records.h"
#include "database/connections.h"
#include "database/fields.h"
#include "tests/database/db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The kind is the trimmed text before the first "$$" and the native driver is all that follows it,
// so "A$$B$$C" splits into "A" and "B$$C". A name without "$$" serves as both parts.
TEST(Connection_Records, Driver_Parts_And_Classes) {
  struct Case {
    const char* stored;
    const char* kind;
    const char* native;
  };
  for (const Case& c :
       {Case{"MSSQL$$SQL Server", "MSSQL", "SQL Server"}, Case{"ORACLE", "ORACLE", "ORACLE"},
        Case{" MYSQL $$ MariaDB Unicode ", "MYSQL", "MariaDB Unicode"}, Case{"A$$B$$C", "A", "B$$C"}}) {
    EXPECT_EQ(Driver_Part(c.stored), c.kind) << c.stored;
    EXPECT_EQ(Native_Driver_Part(c.stored), c.native) << c.stored;
  }
  // Normalizing does two things: it expands the short form "ora" and raises lower case, as with
  // "mssql".
  EXPECT_EQ(Normalize_Driver_Name("ora"), "ORACLE");
  EXPECT_EQ(Normalize_Driver_Name("mssql"), "MSSQL");

  struct Class_Case {
    const char* driver;
    T_Logic sql;
    T_Logic bde_native;
  };
  // The desktop names count only in their exact spelling: "PARADOX" gives '0' and '1', while
  // "paradox" is taken for an SQL driver. "ora" and "mssql" are still recognized. A name the code
  // does not know, such as "MYDSN", falls into the SQL class without native BDE support. The
  // answers are the characters '0' and '1', so a plain truth test on them would not work.
  for (const Class_Case& c :
       {Class_Case{"PARADOX", '0', '1'}, Class_Case{"paradox", '1', '0'}, Class_Case{"DBASE", '0', '1'},
        Class_Case{"ora", '1', '1'}, Class_Case{"mssql", '1', '1'}, Class_Case{"MYSQL", '1', '0'},
        Class_Case{"SQLITE", '1', '0'}, Class_Case{"MYDSN", '1', '0'}}) {
    EXPECT_EQ(Is_Sql_Driver(c.driver), c.sql) << c.driver;
    EXPECT_EQ(Is_Bde_Native_Driver(c.driver), c.bde_native) << c.driver;
  }
}

TEST(Connection_Records, Role_Codes) {
  // The local and the configuration type share "0", so a code cannot always be turned back into
  // one type. NO_DB_TYPE has an empty code.
  const std::pair<T_DB_TYPE, const char*> cases[] = {
      {T_DB_TYPE::LOC_DB_TYPE, "0"},    {T_DB_TYPE::CONFIG_DB_TYPE, "0"},  {T_DB_TYPE::DATA_DB_TYPE, "1"},
      {T_DB_TYPE::SDATA_DB_TYPE, "2"},  {T_DB_TYPE::SYS_DB_TYPE, "3"},     {T_DB_TYPE::HISTORY_DB_TYPE, "4"},
      {T_DB_TYPE::SEND_DB_TYPE, "5"},   {T_DB_TYPE::RECEIVE_DB_TYPE, "6"}, {T_DB_TYPE::EXTRA1_DB_TYPE, "7"},
      {T_DB_TYPE::EXTRA2_DB_TYPE, "8"}, {T_DB_TYPE::NO_DB_TYPE, ""}};
  for (const auto& [type, code] : cases) EXPECT_EQ(DB_Type2Code(type), code);
}

TEST(Connection_Records, Data_Fields_With_And_Without_User) {
  O_Flds record;
  record.Add_Text_Fld("DATA_DB", "GLDB");
  record.Add_Text_Fld("DATA_DRVR", "MSSQL$$SQL Server");
  record.Add_Text_Fld("DATA_SRVR", "  myserver ");
  record.Add_Text_Fld("DATA_Pass", "ignored without a user");
  T_DB_Data data;
  // A user left over from earlier must not survive: without a DATA_USER field, an MSSQL record is
  // given the default log-in, which replaces "old" by "sa".
  data.User_Name = "old";
  Data_Flds2DB_Data(record, data);
  EXPECT_EQ(data.Sql_DB_Name, "GLDB");
  EXPECT_EQ(data.Driver_Name, "MSSQL");
  EXPECT_EQ(data.Native_Driver_Name, "SQL Server");
  // Server names are trimmed and raised to upper case, unlike the database name.
  EXPECT_EQ(data.Server_Name, "MYSERVER");
  EXPECT_EQ(data.User_Name, "sa");
  EXPECT_EQ(data.Password, "");

  // The same data is filled again and already holds "sa", yet the new driver's default log-in
  // takes its place.
  record.put_Text_Fld("DATA_DRVR", "INTRBASE");
  Data_Flds2DB_Data(record, data);
  EXPECT_EQ(data.User_Name, "SYSDBA");
  EXPECT_EQ(data.Password, "pinewoods");

  // With a user the password is taken as it is; an empty field keeps the record's value.
  record.Add_Text_Fld("DATA_USER", "gl_user");
  record.put_Text_Fld("DATA_DB", "");
  Data_Flds2DB_Data(record, data);
  EXPECT_EQ(data.User_Name, "gl_user");
  EXPECT_EQ(data.Password, "ignored without a user");
  EXPECT_EQ(data.Sql_DB_Name, "GLDB");

  // Another driver without a user keeps what the record holds.
  O_Flds mysql;
  mysql.Add_Text_Fld("DATA_DRVR", "MYSQL");
  // data still holds "gl_user" from the call before. MYSQL has no default log-in to put there,
  // unlike MSSQL and INTRBASE above.
  Data_Flds2DB_Data(mysql, data);
  EXPECT_EQ(data.User_Name, "gl_user");
}

// The system fields carry the password scrambled; reading them back must give the same password,
// whatever characters it holds.
TEST(Connection_Records, System_Fields_Round_Trip_Keeps_The_Password) {
  // The samples cover quotes and separators, text outside ASCII and the empty password.
  for (const char* password : {"s3cret", "with \"quote\" ; and = signs", "كلمة السر", ""}) {
    T_DB_Data data;
    data.Server_Name = "SRV";
    data.Driver_Name = "MYSQL";
    data.Sql_DB_Name = "gl";
    data.User_Name = "u";
    data.Password = password;
    std::unique_ptr<O_Flds> record = DB_Data2Sys_Flds(data);
    // The reads by position below depend on this count and on the field order: 0 is the server and
    // 2 the database.
    ASSERT_EQ(record->count(), 5);
    EXPECT_EQ(record->Fld_AsText(0), "SRV");
    EXPECT_EQ(record->Fld_AsText(2), "gl");
    // Only a password with text must differ from its stored form; the empty one is checked by the
    // round trip alone.
    if (*password) {
      EXPECT_NE(record->Name_AsText("SYS_PASS"), password);
    }
    T_DB_Data back;
    Sys_Flds2DB_Data(*record, back);
    EXPECT_EQ(back.Password, password);
    EXPECT_EQ(back.Server_Name, "SRV");
    EXPECT_EQ(back.User_Name, "u");
  }
  // A desktop driver stores its folder as the database.
  T_DB_Data desk;
  desk.Driver_Name = "PARADOX";
  desk.DB_Path = "/data/gl/";
  // Filled on purpose, to show that the folder wins over the database name for a desktop driver.
  desk.Sql_DB_Name = "unused";
  EXPECT_EQ(DB_Data2Sys_Flds(desk)->Name_AsText("SYS_DB"), "/data/gl/");
}

TEST(Connection_Records, Default_Logins_Come_From_The_Settings) {
  test_db::Data_Location location(test_db::Engine::SQLite);
  const std::string cfg = location.folder() + "ZYLPROG.CFG";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. The password goes in through text_to_codes and must come out as plain text, while
  // INTRBASE gets a user but no password.
  std::ofstream(cfg) << "[MAIN]\nDBE=FDAC\n[DB_LOGIN]\nMSSQL_USER=gl_admin\nMSSQL_PASSWORD="
                     << text_to_codes("n3w;pw") << "\nINTRBASE_USER=IBUSER\n";
  ASSERT_EQ(Load_Default_DB_Logins(cfg), 0);
  T_DB_Data data;
  data.Driver_Name = "MSSQL";
  Apply_Default_DB_Login(data);
  EXPECT_EQ(data.User_Name, "gl_admin");
  EXPECT_EQ(data.Password, "n3w;pw");
  T_DB_Data ib;
  ib.Driver_Name = "INTRBASE";
  Apply_Default_DB_Login(ib);
  EXPECT_EQ(ib.User_Name, "IBUSER");
  EXPECT_EQ(ib.Password, "pinewoods");  // the key is missing: the default stays
  // A record that names its user keeps it.
  T_DB_Data named;
  named.Driver_Name = "MSSQL";
  named.User_Name = "me";
  Apply_Default_DB_Login(named);
  EXPECT_EQ(named.User_Name, "me");

  // The loaded log-ins are shared state that outlives this test, so they are put back to the
  // built-in ones.
  Default_DB_Logins().reset();
  EXPECT_EQ(Default_DB_Logins().mssql.User_Name, "sa");
  EXPECT_EQ(Load_Default_DB_Logins(location.folder() + "NO_SUCH.CFG"), -1);
}

TEST(Connection_Records, Engine_Choice_From_The_First_Line) {
  test_db::Data_Location location(test_db::Engine::SQLite);
  // The engine is a global setting; it is kept here and restored at the end so that later tests
  // run on their own choice.
  const T_DBE saved = O_Main_Data().DBE();
  struct Case {
    const char* text;
    T_DBE engine;
  };
  // Only the first line counts, trimmed and in any case: "  fdac  " followed by SQLITE gives
  // dbeFDAC. A name that matches no engine, such as "Fdac2", gives dbeBDE.
  for (const Case& c : {Case{"  fdac  \nSQLITE\n", T_DBE::dbeFDAC}, Case{"Fdac2\n", T_DBE::dbeBDE},
                        Case{"sqlite", T_DBE::dbeSqlite}, Case{"ADO", T_DBE::dbeADO}}) {
    // No row expects dbeExpress, so a load that left the setting alone would fail the checks.
    O_Main_Data().Set_DBE(T_DBE::dbeExpress);
    std::ofstream(location.folder() + "ZYLDBE.Cfg") << c.text;
    EXPECT_EQ(Load_Engine_Choice_From(location.folder()), c.engine) << c.text;
    EXPECT_EQ(O_Main_Data().DBE(), c.engine);
  }
  std::filesystem::remove(location.folder() + "ZYLDBE.Cfg");
  O_Main_Data().Set_DBE(T_DBE::dbeFDAC);
  EXPECT_EQ(Load_Engine_Choice_From(location.folder()), T_DBE::dbeFDAC);  // a missing file changes nothing
  O_Main_Data().Set_DBE(saved);
}

TEST(Connection_Records, Relative_Names_Resolve_In_The_Session_Folder) {
  test_db::Data_Location location(test_db::Engine::SQLite);
  // "." stands for the folder of the session, so the location's folder must be that folder before
  // any name is adjusted.
  location.Use_In_Global_Session();
  struct Case {
    const char* driver;
    const char* name;
    const char* db_name;  // expected database name, "" = the folder + the rest
    const char* db_path;  // expected record folder, "" = the folder + the rest
  };
  const std::string folder = location.folder();
  // For the file databases MSACCESS and SQLITE the folder replaces the leading ".\" or "./" in the
  // database name, so "./GL.DB" becomes the folder followed by "GL.DB". PARADOX gets the result as
  // its record folder and keeps its name. INTRBASE and MSSQL names stay as given, as does a name
  // without the prefix.
  for (const Case& c :
       {Case{"MSACCESS", ".\\GL.MDB", "", "-"}, Case{"SQLITE", "./GL.DB", "", "-"},
        Case{"PARADOX", ".\\GLDATA", ".\\GLDATA", ""}, Case{"INTRBASE", ".\\GL.GDB", ".\\GL.GDB", "-"},
        Case{"MSSQL", ".\\GL", ".\\GL", "-"}, Case{"SQLITE", "GL.DB", "GL.DB", "-"}}) {
    O_DB_Info info;
    info.Driver_Name(c.driver);
    info.SQL_DB_Name(c.name);
    // The "-" is a marker: if it is still there afterwards, the adjustment did not touch the
    // folder.
    info.DB_Path("-");
    info.Adjust_Db_Info();
    // Drops the two characters of the prefix. In the last row this cuts into the name itself, but
    // both expected texts are given there, so the rest is not used.
    const std::string rest = std::string(c.name).substr(2);
    // The record is read directly because the DB_Path() accessor answers "" for SQL drivers and
    // would hide the marker.
    EXPECT_EQ(info.db_data().Sql_DB_Name, *c.db_name ? std::string(c.db_name) : folder + rest) << c.driver;
    EXPECT_EQ(info.db_data().DB_Path, *c.db_path ? std::string(c.db_path) : folder + rest) << c.driver;
  }
}

TEST(Connection_Records, Description_Of_A_Connection_Object) {
  O_DB_Info sql;
  sql.Driver_Name("MYSQL");
  sql.SQL_DB_Name("  gl  ");
  sql.DB_Path("/x/");
  sql.module_id = "gl";
  EXPECT_EQ(sql.SQL_DB_Name(), "gl");
  EXPECT_EQ(sql.DB_Path(), "");  // SQL drivers have no folder
  EXPECT_EQ(sql.DB_Name(), "gl");
  EXPECT_EQ(sql.Actual_Name(), "gl");
  EXPECT_EQ(sql.Native_Driver_Name(), "MYSQL");
  // The module signature ignores case: "gl" and "GL" give the same one.
  EXPECT_EQ(sql.Module_Sig(), Module_Sig("GL"));

  O_DB_Info desk;
  desk.Driver_Name("DBASE");
  desk.DB_Path("/data/");
  desk.SQL_DB_Name("GL");
  // A desktop alias joins folder and name, "/data/" and "GL" to "/data/GL", while Actual_Name is
  // the folder alone. For an SQL driver both names are the database name.
  EXPECT_EQ(desk.DB_Alias(), "/data/GL");
  EXPECT_EQ(desk.DB_Name(), "/data/GL");
  EXPECT_EQ(desk.Actual_Name(), "/data/");

  O_Sys_DB_Info sys;
  EXPECT_EQ(sys.module_id, "00");
  EXPECT_EQ(sys.comp_id(), "000");
  EXPECT_EQ(sys.DB_Type(), T_DB_TYPE::SYS_DB_TYPE);

  // Assign copies the record, role, module, company, caption and owner prefix.
  sql.Logical_Name.Assign("عربي", "Latin");
  sql.DB_Owner = "gl.";
  sql.DB_Type(T_DB_TYPE::DATA_DB_TYPE);
  O_DB_Info copy;
  copy.Assign(sql);
  EXPECT_EQ(copy.SQL_DB_Name(), "gl");
  EXPECT_EQ(copy.DB_Type(), T_DB_TYPE::DATA_DB_TYPE);
  EXPECT_EQ(copy.module_id, "gl");
  EXPECT_EQ(copy.Logical_Name.LText(), "Latin");
  EXPECT_EQ(copy.DB_Owner, "gl.");

  // Round trip through the system fields.
  sql.User_Name("u");
  // The quote mark checks that a password passes through the fields unchanged when a whole
  // connection object is converted.
  sql.Password("p\"w");
  sql.Server_Name("SRV");
  O_DB_Info loaded;
  loaded.Load_from_Flds(*sql.Convert2Flds());
  EXPECT_EQ(loaded.Password(), "p\"w");
  EXPECT_EQ(loaded.SQL_DB_Name(), "gl");
}

}  // namespace
}  // namespace zyl
