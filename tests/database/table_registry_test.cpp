/*
 * Checks how table descriptors get their physical names, how they enter and leave the process-wide
 * registry, and how their rows are stored and read back. The tests without a database build
 * descriptors through Make_Table, and a descriptor can be found by name for as long as it lives.
 * The tests on the engines follow a lookup from memory to the registry table and on to the
 * remembered misses. Remembered misses, the multi-company flag, the dictionary services and the
 * engine choice are shared by the whole process, so the tests clear or restore what they change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "database/connections.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "db_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The caller owns the descriptor while the registry only refers to it, so the returned pointer
// must be kept for as long as lookups should find the table.
std::unique_ptr<O_Table_Info> Make_Table(const std::string& name, const std::string& module, T_DB_TYPE role,
                                         const std::string& id) {
  auto table = std::make_unique<O_Table_Info>();
  table->Name(name);
  table->Module_Id(module);
  table->DB_Type(role);
  table->Table_Id(id);
  return table;
}

class PhysicalNames : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_multi = O_Main_Data().is_multi_comp;
    // Called for its effect alone; TearDown frees the list again, so companies set by one test do
    // not reach the next.
    Session_List();
  }
  void TearDown() override {
    O_Main_Data().is_multi_comp = saved_multi;
    Free_Session_List();
  }
  bool saved_multi = false;
};

TEST_F(PhysicalNames, BuiltFromModuleGroupCompanyRoleAndId) {
  struct Case {
    const char* what;
    const char* module;
    T_DB_TYPE role;
    const char* id;
    t_name_type naming;
    const char* company;
    bool multi;
    const char* expected;
  };
  using R = T_DB_TYPE;
  using N = t_name_type;
  // AHR01174 is A, group HR for module PA, company 01, role digit 1 and id 74. Module GL falls
  // into group CC, and system tables carry 00 for both group and company. Without a role, the
  // group and the role digit drop out and the company keeps its three digits: A, 002, 74.
  const Case cases[] = {
      {"system table", "", R::SYS_DB_TYPE, "STB", N::ntnone, "001", false, "A00003STB"},
      {"system table in another company", "", R::SYS_DB_TYPE, "STB", N::ntnone, "005", false, "A00003STB"},
      {"system table, multi-company", "", R::SYS_DB_TYPE, "STB", N::ntnone, "005", true, "A00003STB"},
      {"user table", "", R::SYS_DB_TYPE, "01", N::ntnone, "001", false, "A0000301"},
      {"configuration role digit 0", "", R::CONFIG_DB_TYPE, "C1", N::ntnone, "001", false, "A00000C1"},
      {"data of a module group", "PA", R::DATA_DB_TYPE, "74", N::ntnone, "001", false, "AHR01174"},
      {"common modules share CC", "GL", R::DATA_DB_TYPE, "7A", N::ntnone, "001", false, "ACC0117A"},
      {"generic module", "PA", R::DATA_DB_TYPE, "74", N::ntGeneric_module, "001", false, "AXX01174"},
      {"default module", "PA", R::DATA_DB_TYPE, "74", N::ntDefault_module, "001", false, "A0001174"},
      {"no module gives no name", "PA", R::DATA_DB_TYPE, "74", N::ntNoModule, "001", false, ""},
      {"empty id gives no name", "PA", R::DATA_DB_TYPE, "", N::ntnone, "001", false, ""},
      {"company 36 in base 36", "GL", R::DATA_DB_TYPE, "74", N::ntnone, "036", false, "ACC10174"},
      {"multi-company names every company 001", "GL", R::DATA_DB_TYPE, "74", N::ntnone, "036", true,
       "ACC01174"},
      {"history role digit", "GL", R::HISTORY_DB_TYPE, "74", N::ntnone, "002", false, "ACC02474"},
      {"no role: company as it is", "GL", R::NO_DB_TYPE, "74", N::ntnone, "002", false, "A00274"},
  };
  for (const Case& c : cases) {
    // Both the flag and the company feed the name, so each case sets them afresh. Company 036 is
    // 10 in base 36 and gives ACC10174; with the flag on, the same company is written as 01 and
    // gives ACC01174.
    O_Main_Data().is_multi_comp = c.multi;
    set_session_comp_id("", c.company);
    auto table = Make_Table("PN_TABLE", c.module, c.role, c.id);
    // The naming type overrides the module's own group: PA normally gives HR, the generic type XX
    // and the default type 00. With ntNoModule the whole name is empty, not just the group.
    table->Name_type = c.naming;
    EXPECT_EQ(Build_Physical_Table_Name("", table.get()), c.expected) << c.what;
  }
}

TEST_F(PhysicalNames, QualifiedByOwnerAndDatabasePerDriver) {
  // Oracle puts the owner in front and ignores the prefix, so without an owner the name stays bare
  // even though "x." is passed. For MSSQL it is the reverse: the prefix is used and "sa" is
  // ignored.
  EXPECT_EQ(Owner_Qualified_Name("ORACLE", "GL", "", "AHR01174"), "GL.AHR01174");
  EXPECT_EQ(Owner_Qualified_Name("ORA", "", "x.", "AHR01174"), "AHR01174");
  EXPECT_EQ(Owner_Qualified_Name("MSSQL", "sa", "dbo.", "AHR01174"), "dbo.AHR01174");
  EXPECT_EQ(Database_Qualified_Name("MSSQL", "GLDB", "dbo.", "dbo.AHR01174"), "GLDB.dbo.AHR01174");
  // Without a schema prefix the database is left off. SQL Server reads a two-part name as schema
  // and table, so GLDB.AHR01174 would mean a schema called GLDB.
  EXPECT_EQ(Database_Qualified_Name("MSSQL", "GLDB", "", "AHR01174"), "AHR01174");
  EXPECT_EQ(Database_Qualified_Name("MYSQL", "gl", "gl.", "gl.AHR01174"), "gl.AHR01174");
}

TEST(TableRegistry, DescriptorsEnterAndLeaveTheRegistry) {
  auto acc = Make_Table("REG_ACC_TABLE", "GL", T_DB_TYPE::DATA_DB_TYPE, "r74");
  auto other = Make_Table("REG_OTHER", "GL", T_DB_TYPE::DATA_DB_TYPE, "R75");
  // The id was given as r74; the setter stores it in upper case, which later comparisons with
  // stored ids rely on.
  EXPECT_EQ(acc->Table_Id(), "R74");
  EXPECT_EQ(Registered_Table_By_Name("reg_acc_table"), acc.get());
  EXPECT_EQ(Tables_Info().Get_By_Name_Or_Id("r74"), acc.get());  // ids match as well as names
  EXPECT_EQ(Registered_Table_By_Id("GL", "R75"), other.get());
  // An id is looked up within its module: R75 exists under GL, so asking for it under AR must find
  // nothing.
  EXPECT_EQ(Registered_Table_By_Id("AR", "R75"), nullptr);
  // Kept only to compare addresses after the descriptor is gone; it must not be dereferenced
  // below.
  O_Table_Info* raw = acc.get();
  // Destroying the descriptor is what takes it out of the registry; no separate call is made. A
  // stale entry would leave later lookups with a dangling pointer.
  acc.reset();
  EXPECT_EQ(Registered_Table_By_Name("REG_ACC_TABLE"), nullptr);
  for (int i = 0; i < Tables_Info().count(); ++i) EXPECT_NE(Tables_Info().Get_table(i), raw);
}

TEST(TableRegistry, RowsKeepWhatTheyLeaveBlank) {
  auto table = Make_Table("ROW_TBL", "GL", T_DB_TYPE::HISTORY_DB_TYPE, "R1");
  struct Case {
    const char* db_type;
    T_DB_TYPE expected;
  };
  // The cases share one descriptor and run in this order. The blank keeps the history role, 3
  // turns it into the system role, and the unknown X then gives the data role, which shows that an
  // unknown digit falls back to a default and does not keep the previous value.
  const Case cases[] = {
      {"", T_DB_TYPE::HISTORY_DB_TYPE}, {"3", T_DB_TYPE::SYS_DB_TYPE}, {"X", T_DB_TYPE::DATA_DB_TYPE}};
  for (const Case& c : cases) {
    O_Flds row;
    row.Add_Text_Fld("TABLE_INFO_NAME", "ROW_TBL");
    row.Add_Text_Fld("DB_TYPE", c.db_type);
    // A single space counts as blank, so the id R1 set at the start survives each load.
    row.Add_Text_Fld("TABLE_ID", " ");
    row.Add_Text_Fld("ANAME", "جدول");
    Load_Table_Info_Row(*table, row);
    EXPECT_EQ(table->DB_Type(), c.expected) << c.db_type;
    EXPECT_EQ(table->Table_Id(), "R1");
    EXPECT_EQ(table->Logical_Name.AText(), "جدول");
    EXPECT_EQ(table->Visible, '0');
  }
}

TEST(TableRegistry, KeyFieldsComeFromTheEventThenTheDictionary) {
  auto table = Make_Table("KEY_TBL", "GL", T_DB_TYPE::DATA_DB_TYPE, "K1");
  // The stub below answers only to ACC, so the key field appears only if the id is upper-cased on
  // its way there.
  table->Dict_Id("acc");
  T_Dict_Query_Services services;
  services.Dict_Key_Flds = [](std::string_view, std::string_view dict_id, O_Flds& keys) {
    if (dict_id != "ACC") return false;
    keys.Add_Text_Fld("ACC_ID", "");
    return true;
  };
  // The services are process-wide. The previous set is returned and must be put back before the
  // test ends, or later tests would get this stub.
  T_Dict_Query_Services old = Set_Dict_Query_Services(services);
  O_Flds record;
  EXPECT_EQ(Add_Table_Key_Flds("", table.get(), record), '1');
  EXPECT_NE(record.Fld_Is_Exist("ACC_ID"), nullptr);
  // Once the event is set, the dictionary is not consulted: the count of 1 below is JV_NO alone.
  table->Master_Keys_Event = [](O_Flds& keys) { keys.Add_Text_Fld("JV_NO", ""); };
  O_Flds from_event;
  EXPECT_EQ(Add_Table_Key_Flds("", table.get(), from_event), '1');
  EXPECT_EQ(from_event.count(), 1);
  // This call combines both sources. JV_NO is already in the record and is not added twice, and
  // ACC_ID comes from the dictionary, which makes 2.
  EXPECT_EQ(Add_All_Table_Key_Flds("", table.get(), from_event), '1');
  EXPECT_EQ(from_event.count(), 2);
  Set_Dict_Query_Services(old);
  EXPECT_EQ(Add_Table_Key_Flds("", nullptr, record), '0');
}

// ---------------------------------------------------------------------------------------------
// On the engines

class Registry_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip raised in the base SetUp only leaves that function, so this one has to check and
    // return before it touches a session.
    if (IsSkipped()) return;
    Forget_Missing_Tables();
    sys_table_ = Registered_Table_By_Name(Sys_Table_Tbl);
    // Another test in the same process may have created the system tables already. That descriptor
    // is borrowed; only when there is none does the fixture make and own one.
    if (sys_table_ == nullptr) {
      own_sys_table_ = Make_Table(std::string(Sys_Table_Tbl), "", T_DB_TYPE::SYS_DB_TYPE, "STB");
      sys_table_ = own_sys_table_.get();
    }
    // The answer to whether the table exists is cached on the descriptor, which may outlive one
    // test and engine. ltNon means not asked yet and forces a fresh look.
    sys_table_->Table_Is_Exist(T_Logic_Type::ltNon);
  }
  void TearDown() override {
    // The pointer is null after a skip, and it may point at the descriptor released on the next
    // line, so it has to be used first.
    if (sys_table_ != nullptr) sys_table_->Table_Is_Exist(T_Logic_Type::ltNon);
    own_sys_table_.reset();
    Forget_Missing_Tables();
    Db_Test::TearDown();
  }

  void Create_Registry_Table() {
    O_DB_Info* db = Table_Connection(session_id(), sys_table_);
    ASSERT_NE(db, nullptr);
    ASSERT_NE(db->connection(), nullptr);
    // Every column is plain text, so the same statement works on each engine.
    std::string columns;
    for (const char* name :
         {"TABLE_INFO_NAME", "MODULE_ID", "COMP_ID", "DICT_ID",   "DB_TYPE",   "TABLE_ID",  "IS_VISIBLE",
          "IS_CONSOLID",     "ANAME",     "LNAME",   "DATA_DB",   "DATA_DRVR", "DATA_SRVR", "DATA_USER",
          "DATA_PASS",       "LAST_DATE", "USER_ID", "LAST_USER", "SENT",      "ADD_TIME",  "ADD_DATE",
          "SITE_ID",         "S_ACC_ID",  "S_SERIAL"})
      columns += std::string(columns.empty() ? "" : ", ") + name + " VARCHAR(100)";
    // The literal is the physical name built for the system role and id STB; if the naming rule
    // changes, this has to follow.
    ASSERT_EQ(db->connection()->execute_direct("CREATE TABLE A00003STB (" + columns + ")"),
              platform::Db_Status::Ok)
        << db->connection()->last_error_text();
    // Direct SQL bypasses the connection's list of tables. Without the reread and the reset on the
    // next line, an earlier answer that the table is missing could still stand.
    db->force_Read_Db_Tables();
    sys_table_->Table_Is_Exist(T_Logic_Type::ltNon);
  }

  O_Table_Info* sys_table_ = nullptr;
  std::unique_ptr<O_Table_Info> own_sys_table_;
};

TEST_P(Registry_Test, RegistryRowsAreSavedAndReadOnceOnTheFirstMiss) {
  Create_Registry_Table();
  {
    // The block ends the descriptor's life, so afterwards the name is known only from the saved
    // row and the lookup has to read the database.
    auto defined = Make_Table("RUN_TIME_TBL", "GL", T_DB_TYPE::DATA_DB_TYPE, "RT");
    defined->Dict_Id("ACC");
    defined->Logical_Name.Assign("جدول", "Run time");
    ASSERT_EQ(Save_Table_Info_Row(session_id(), *defined), 0);
    // The id changes between the saves, so finding R2 later proves that the second save reached
    // the row, and a count of 1 proves that it did not insert another.
    defined->Table_Id("R2");
    ASSERT_EQ(Save_Table_Info_Row(session_id(), *defined), 0);  // the same row, updated
  }
  ASSERT_EQ(Registered_Table_By_Name("RUN_TIME_TBL"), nullptr);
  EXPECT_FALSE(Tables_Registry_Loaded());

  O_Table_Info* found = Find_Table_Info(session_id(), "GL", "RUN_TIME_TBL");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(Tables_Registry_Loaded());
  EXPECT_EQ(found->Table_Id(), "R2");
  EXPECT_EQ(found->Module_Id(), "GL");
  EXPECT_EQ(found->Dict_Id(), "ACC");
  EXPECT_EQ(found->DB_Type(), T_DB_TYPE::DATA_DB_TYPE);
  EXPECT_EQ(found->Logical_Name.LText(), "Run time");

  O_Query count;
  // The ampersand marks a logical table name, which is replaced by the physical one before the SQL
  // reaches the engine.
  count.SQL = {"select count(*) AS N from &S_SYS_TABLE_TBL A"};
  ASSERT_EQ(count.Open_Query(session_id()), 0);
  EXPECT_EQ(count.AsInt("N"), 1);

  // A definite miss is remembered; the registry table is not read again.
  EXPECT_EQ(Find_Table_Info(session_id(), "GL", "NEVER_DEFINED"), nullptr);
  EXPECT_EQ(Is_Missing_Table("never_defined"), '1');
  // This descriptor is now in the in-memory registry, yet the lookup still returns null: a
  // remembered miss is honoured before the registry is searched.
  auto late = Make_Table("NEVER_DEFINED", "GL", T_DB_TYPE::DATA_DB_TYPE, "ND");
  EXPECT_EQ(Get_Table_Info(session_id(), "NEVER_DEFINED"), nullptr);
}

TEST_P(Registry_Test, MissingTablesAreRememberedButAnUnreachableDatabaseIsNot) {
  // The registry table does not exist yet: a definite answer.
  EXPECT_EQ(Table_Exist_By_Name(session_id(), Sys_Table_Tbl), DB_TABLE_MISSING);
  EXPECT_EQ(sys_table_->Table_Is_Exist(), T_Logic_Type::ltOff);
  // A name without a descriptor has its own code, distinct from a known table that is physically
  // absent.
  EXPECT_EQ(Table_Exist_By_Name(session_id(), "NO_SUCH_NAME"), QUERY_NAME_UNKNOWN);
  // A missing registry table is no error, so the result is 0, but the registry does not count as
  // loaded.
  EXPECT_EQ(Load_Tables_Registry(session_id()), 0);
  EXPECT_FALSE(Tables_Registry_Loaded());

  // A data folder whose database cannot be reached: nothing is remembered.
  sys_table_->Table_Is_Exist(T_Logic_Type::ltNon);
  // The folder itself exists and holds a connection file; only the database named in that file is
  // out of reach.
  const std::string down = location().folder() + "down/";
  std::filesystem::create_directories(down);
  T_DB_Data data;
  data.Server_Name = "LOCAL";
  data.Driver_Name = maria() ? "MYSQL" : "SQLITE";
  // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
  data.Sql_DB_Name = maria() ? "no_such_database_here" : "/no/such/folder/x.db";
  data.User_Name = "nobody";
  data.Password = "wrong";
  if (maria()) data.Server_Name = "127.0.0.1:1";
  ASSERT_EQ(Write_Conn_Cfg(down + "ZYLINI.CFG", data), 0);
  // Changing the session's path makes its next connection use the settings just written.
  session().path(down);
  const T_Result result = Table_Exist_Cached(session_id(), sys_table_);
  // The two checks belong together: the call must fail, but not with the code that means the table
  // is absent, since an unreachable database proves nothing about its tables.
  EXPECT_NE(result, 0);
  EXPECT_NE(result, DB_TABLE_MISSING);
  EXPECT_EQ(sys_table_->Table_Is_Exist(), T_Logic_Type::ltNon);
  // The caller gets null as for a real miss, but the name is not recorded, so the table can still
  // be found once the database answers again.
  EXPECT_EQ(Find_Table_Info(session_id(), "GL", "UNREACHABLE_TBL"), nullptr);
  EXPECT_EQ(Is_Missing_Table("UNREACHABLE_TBL"), '0');
}

INSTANTIATE_TEST_SUITE_P(Engines, Registry_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// A table-definition module is listed once; detaching releases the descriptors it owns, and only those.
TEST(Tables_Modules, RegisteredOnceAndDetachedDescriptorsOutliveTheirModule) {
  O_Plain_Object module;
  O_Plain_Object other;
  // The owners are declared before the descriptors and so are destroyed after them, which keeps an
  // owner from outliving its use by a descriptor on the stack.
  O_Table_Info mine(&module);
  mine.Name("ZT_MODULE_MINE_TBL");
  O_Table_Info theirs(&other);
  theirs.Name("ZT_MODULE_THEIRS_TBL");
  // The module list is process-wide and may already hold entries, so the size is checked relative
  // to this value.
  const std::size_t before = Tables_Modules().size();
  Register_Tables_Module(&module, '0');
  Register_Tables_Module(&module, '0');
  EXPECT_EQ(Tables_Modules().size(), before + 1);
  EXPECT_EQ(mine.owner(), &module);
  // With '1' the call clears the owner of the descriptors this module owns. The one owned by the
  // other module keeps its owner.
  Register_Tables_Module(&module, '1');
  EXPECT_EQ(Tables_Modules().size(), before + 1);
  EXPECT_EQ(mine.owner(), nullptr);
  EXPECT_EQ(theirs.owner(), &other);
}

TEST(Engine_Choice, IsSqliteEngineFollowsTheProcessEngine) {
  // The engine choice affects the whole process, so the value found here is restored at the end.
  const T_DBE saved = O_Main_Data().DBE();
  O_Main_Data().Set_DBE(T_DBE::dbeSqlite);
  EXPECT_TRUE(Is_Sqlite_Engine());
  O_Main_Data().Set_DBE(T_DBE::dbeFDAC);
  EXPECT_FALSE(Is_Sqlite_Engine());
  O_Main_Data().Set_DBE(saved);
}

}  // namespace
}  // namespace zyl
