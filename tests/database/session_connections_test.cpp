// Which connection a session answers: system database from the data folder, locations database from
// the program folder, module databases overridden per company and module, reuse by server and
// database name, and the forced connection.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"
#include "database/fields.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "tests/database/db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Checks how a session turns a role, module and company into a connection object, mostly by
// comparing pointers, since sharing one object is the behaviour under test. The fixture puts a
// SQLite data location into the global session and swaps the reader of company and module rows for
// one that answers from memory. A test steers the outcome by filling rows_ or clearing
// module_table_ before it asks for a connection. Module data is cached per module and company, so
// a test that changes the rows midway goes on with another company.
class Session_Connections_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    location_ = std::make_unique<test_db::Data_Location>(test_db::Engine::SQLite);
    location_->Use_In_Global_Session();
    // Company and module rows, as the record layer would read them from the system tables.
    Set_Comp_Row_Reader([this](std::string_view, std::string_view table, const O_Flds& keys, O_Flds& row) {
      // The company table is read without a module, so its key has an empty middle part: company
      // 001 is "S_MASTER_COMP_TBL||001", module AP of it "S_MODULE_COMP_TBL|AP|001".
      std::string key =
          std::string(table) + "|" + keys.Name_AsText("MODULE_ID") + "|" + keys.Name_AsText("COMP_ID");
      // A missing table and a missing row are different answers, and the look-up has to fall back
      // to the company row on both.
      if (table == "S_MODULE_COMP_TBL" && !module_table_) return T_Result{DB_TABLE_MISSING};
      auto it = rows_.find(key);
      if (it == rows_.end()) return T_Result{-1038};
      // Only the columns a test lists reach the row; the others are absent, not blank.
      for (const auto& [name, value] : it->second) row.Add_Text_Fld(name, value);
      return T_Result{0};
    });
  }
  void TearDown() override {
    // The reader captures this fixture, so it is taken out before the fixture's members go.
    Set_Comp_Row_Reader({});
    location_.reset();
  }

  // Asked of the list on each call instead of being stored, because a test may free the list.
  std::string id() { return Session_List().global_session()->session_id(); }

  std::unique_ptr<test_db::Data_Location> location_;
  // Column values by column name, under the key "table|module|company" that the reader builds.
  std::map<std::string, std::map<std::string, std::string>> rows_;
  bool module_table_ = true;
};

TEST_F(Session_Connections_Test, System_Database_From_The_Data_Folder) {
  O_DB_Info* sys = get_session_sys_db_info(id());
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys, &Session_List().global_session()->sys_db_info());
  EXPECT_EQ(sys->Driver_Name(), "SQLITE");
  EXPECT_EQ(sys->SQL_DB_Name(), location_->folder() + "ZYLDATA.DB");
  EXPECT_EQ(get_session_driver(id()), "SQLITE");
  // The configuration role is served by the system connection itself, whatever module and company
  // are passed.
  EXPECT_EQ(get_session_db_info(id(), "GL", T_DB_TYPE::CONFIG_DB_TYPE, "001"), sys);
  ASSERT_EQ(sys->Open_DB(), 0);
  EXPECT_TRUE(std::filesystem::exists(location_->folder() + "ZYLDATA.DB"));
  // A second request keeps the open connection.
  EXPECT_EQ(get_session_sys_db_info(id()), sys);
  EXPECT_TRUE(sys->Connected());
}

TEST_F(Session_Connections_Test, Locations_Database_From_The_Program_Folder) {
  EXPECT_EQ(locations_db_configured(), '0');
  EXPECT_FALSE(Load_Loc_Cfg(*std::make_unique<T_DB_Data>()));
  // The '0' above was answered with no locations file. The session list is freed and the location
  // put in use again after the file is written, so the '1' below comes from a new global session.
  Free_Session_List();
  T_DB_Data loc;
  loc.Server_Name = "LOCAL";
  loc.Driver_Name = "SQLITE";
  loc.Sql_DB_Name = location_->folder() + "LOC.DB";
  ASSERT_EQ(Write_Conn_Cfg(Loc_Cfg_Path(), loc), 0);
  location_->Use_In_Global_Session();
  EXPECT_EQ(locations_db_configured(), '1');
  O_DB_Info* info = get_locations_db_info();
  EXPECT_EQ(info->DB_Type(), T_DB_TYPE::LOC_DB_TYPE);
  EXPECT_EQ(info->SQL_DB_Name(), location_->folder() + "LOC.DB");
  // The locations role needs no session: an empty id gets the same object.
  EXPECT_EQ(get_session_db_info("", "GL", T_DB_TYPE::LOC_DB_TYPE, "001"), info);
}

TEST_F(Session_Connections_Test, Module_Records_Override_By_Company_Then_Module) {
  const std::string sys_server = get_session_sys_db_info(id())->Server_Name();
  // Company 001: its own database, server left empty (keeps the system server).
  rows_["S_MASTER_COMP_TBL||001"] = {{"DATA_SRVR", " "}, {"DATA_DB", "COMP1.DB"}};
  // Module AP of company 001: its own database again.
  rows_["S_MODULE_COMP_TBL|AP|001"] = {{"DATA_DB", "AP1.DB"}, {"DATA_USER", "ap_user"}};

  // GL has no module row, so the company row decides: COMP1.DB on the system server. The
  // lower-case id is stored as "GL".
  o_module_db_data* gl = Session_List().get_module_db_data(id(), "gl", "001");
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->db_data.Server_Name, sys_server);
  EXPECT_EQ(gl->db_data.Sql_DB_Name, "COMP1.DB");
  EXPECT_EQ(gl->module_id(), "GL");
  EXPECT_EQ(Session_List().get_module_db_data(id(), "GL", "001"), gl);  // cached

  // Both rows exist for AP, and the module row is applied last: AP1.DB replaces COMP1.DB.
  o_module_db_data* ap = Session_List().get_module_db_data(id(), "AP", "001");
  EXPECT_EQ(ap->db_data.Sql_DB_Name, "AP1.DB");
  EXPECT_EQ(ap->db_data.User_Name, "ap_user");

  // Two modules naming the same database share one connection object; another database gets its own.
  O_DB_Info* gl_db = get_session_db_info(id(), "GL", T_DB_TYPE::DATA_DB_TYPE, "001");
  // FA has no row of its own and falls to COMP1.DB, as GL does.
  O_DB_Info* fa_db = get_session_db_info(id(), "FA", T_DB_TYPE::DATA_DB_TYPE, "001");
  O_DB_Info* ap_db = get_session_db_info(id(), "AP", T_DB_TYPE::DATA_DB_TYPE, "001");
  ASSERT_NE(gl_db, nullptr);
  EXPECT_EQ(gl_db, fa_db);
  EXPECT_NE(gl_db, ap_db);
  EXPECT_EQ(gl_db->DB_Type(), T_DB_TYPE::DATA_DB_TYPE);
  EXPECT_EQ(gl_db->comp_id(), "001");
  // Three modules asked, two databases named: COMP1.DB for GL and FA, AP1.DB for AP. The system
  // connection is held apart from this list.
  EXPECT_EQ(Session_List().global_session()->db_info_list().count(), 2);

  // Without the module table the company row alone overrides the system data.
  module_table_ = false;
  // Company 002 has no row either, so nothing overrides the system data.
  o_module_db_data* ap2 = Session_List().get_module_db_data(id(), "AP", "002");
  EXPECT_EQ(ap2->db_data.Sql_DB_Name, get_session_sys_db_info(id())->SQL_DB_Name());
  rows_["S_MASTER_COMP_TBL||003"] = {{"DATA_DB", "COMP3.DB"}};
  EXPECT_EQ(Session_List().get_module_db_data(id(), "AP", "003")->db_data.Sql_DB_Name, "COMP3.DB");
}

TEST_F(Session_Connections_Test, A_Forced_Connection_Answers_Every_Role) {
  O_DB_Info forced;
  // The session is handed the address of a local object, so the forced connection must be cleared
  // before this test returns.
  set_session_force_db_info(id(), &forced);
  for (T_DB_TYPE role : {T_DB_TYPE::LOC_DB_TYPE, T_DB_TYPE::SYS_DB_TYPE, T_DB_TYPE::CONFIG_DB_TYPE,
                         T_DB_TYPE::DATA_DB_TYPE, T_DB_TYPE::HISTORY_DB_TYPE})
    EXPECT_EQ(get_session_db_info(id(), "GL", role, "001"), &forced);
  // Even empty connection data gets the forced object, so forcing comes before any matching by
  // server and database.
  EXPECT_EQ(get_session_db_info_by_data(id(), T_DB_Data{}), &forced);
  clear_session_force_db_info(id());
  EXPECT_NE(get_session_sys_db_info(id()), &forced);
}

TEST_F(Session_Connections_Test, A_Table_With_Its_Own_Database) {
  O_Table_Info table;
  table.Module_Id("GL");
  table.DB_Type(T_DB_TYPE::DATA_DB_TYPE);
  table.Has_Separate_DB = '1';
  table.DB_Data.Sql_DB_Name = location_->folder() + "OWN.DB";
  table.DB_Data.Driver_Name = "";  // incomplete: served by its module's connection
  table.DB_Data.Server_Name = "LOCAL";
  // The expected connection is asked for with the company that the table's name resolves to, which
  // need not be the session's own.
  O_DB_Info* module_db =
      get_session_db_info(id(), "GL", T_DB_TYPE::DATA_DB_TYPE, Table_Name_Comp_Id(id(), &table));
  EXPECT_EQ(get_table_db_info(id(), table), module_db);
  table.DB_Data.Driver_Name = "SQLITE";
  // With server, driver and database all filled, the same table now leaves its module's
  // connection.
  O_DB_Info* own = get_table_db_info(id(), table);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, module_db);
  EXPECT_EQ(own->SQL_DB_Name(), location_->folder() + "OWN.DB");
  // A repeated request finds the table's connection again instead of making another.
  EXPECT_EQ(get_table_db_info(id(), table), own);
}

TEST_F(Session_Connections_Test, Module_Data_Columns_Copy_Only_Filled_Values) {
  o_module_db_data data;
  data.db_data.Server_Name = "SRV";
  data.db_data.Driver_Name = "MYSQL";
  data.db_data.Native_Driver_Name = "MariaDB Unicode";
  data.db_data.Password = "keep";
  O_Flds row;
  row.Add_Text_Fld("DATA_SRVR", "");
  // One column carries two values split at "$$": "MSSQL" goes to the driver name and "FreeTDS" to
  // the native driver name, replacing both earlier ones.
  row.Add_Text_Fld("DATA_DRVR", "MSSQL$$FreeTDS");
  // Blanks count as unfilled just as the empty server does, so "keep" survives.
  row.Add_Text_Fld("DATA_PASS", "  ");
  read_module_db_data(data, row);
  EXPECT_EQ(data.db_data.Server_Name, "SRV");
  EXPECT_EQ(data.db_data.Driver_Name, "MSSQL");
  EXPECT_EQ(data.db_data.Native_Driver_Name, "FreeTDS");
  EXPECT_EQ(data.db_data.Password, "keep");
}

}  // namespace
}  // namespace zyl
