// The system-table list as data, the schema declarations, and the system-table module's descriptors.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A set's insert reports second as false for a name it already holds, so a repeated entry fails
// under its own name. The comparison is case-sensitive.
TEST(System_Table_List, EveryNameOnceWithItsIdAndRole) {
  const auto& list = System_Table_List();
  // The count is exact: a system table added or removed changes this number and the one the module
  // test below expects from Count().
  EXPECT_EQ(list.size(), 84u);
  std::set<std::string> names;
  for (const T_System_Table& table : list) {
    EXPECT_TRUE(names.insert(table.Name).second) << table.Name;
    EXPECT_FALSE(std::string(table.Table_Id).empty()) << table.Name;
    const bool configuration = table.DB_Type == T_DB_TYPE::CONFIG_DB_TYPE;
    // Visible is a character flag, so it is compared with '1' or '0' and not used as a bool.
    EXPECT_EQ(table.Visible, configuration ? '1' : '0') << table.Name;
    EXPECT_TRUE(configuration || table.DB_Type == T_DB_TYPE::SYS_DB_TYPE) << table.Name;
  }
  struct Case {
    const char* name;
    const char* id;
    T_DB_TYPE role;
  };
  // The id does not tell the role: 0SU belongs to a configuration table, while 0FCS, which also
  // starts with 0, belongs to a system table.
  for (const Case& c : std::vector<Case>{{"S_USER_TBL", "01", T_DB_TYPE::SYS_DB_TYPE},
                                         {"S_SYS_TABLE_TBL", "STB", T_DB_TYPE::SYS_DB_TYPE},
                                         {"S_CONFIG_TBL", "00", T_DB_TYPE::CONFIG_DB_TYPE},
                                         {"S_LOC_USER_TBL", "0SU", T_DB_TYPE::CONFIG_DB_TYPE},
                                         {"s_form_ctrl_security_tbl", "0FCS", T_DB_TYPE::SYS_DB_TYPE}}) {
    const T_System_Table* table = Find_System_Table(c.name);
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_STREQ(table->Table_Id, c.id);
    EXPECT_EQ(table->DB_Type, c.role);
  }
  EXPECT_EQ(Find_System_Table("ACC_TABLE"), nullptr);
}

// The id is the last part of a physical name, so logical names with equal ids and roles meet in
// one table. S_USER_TBL and S_GRP_TBL both come out as A0000301 in the module test below.
TEST(System_Table_List, SharedTableIdsShareOnePhysicalTable) {
  const std::vector<std::vector<std::string>> groups = {
      {"S_USER_TBL", "S_GRP_TBL", "S_SECURITY_TBL"},
      {"S_MODULE_USER_TBL", "S_GRP_MODULE_TBL"},
      {"S_USER_PERM_TBL", "S_GRP_PERM_TBL"},
      {"S_EXTRA_TRANS_DATA_TBL", "S_EXTRA_TRANS_DATA_CONFIG_TBL"},
      {"S_CLOSE_TRANS_TBL", "S_CLOSE_TRANS_TBL_NOT_USED", "S_CLOSE_GRP_DICT_TBL"},
  };
  for (const auto& group : groups)
    for (const std::string& name : group)
      EXPECT_STREQ(Find_System_Table(name)->Table_Id, Find_System_Table(group.front())->Table_Id) << name;
}

TEST(Schema_Declarations, EveryDeclaredSystemTableIsListedAndCarriesTheStandardColumns) {
  const std::vector<std::string> must_be_declared = {
      "S_SYS_TABLE_TBL", "S_PARAM_TBL",       "S_SYS_MESSAGE_TBL", "S_USER_TBL",      "S_USER_PERM_TBL",
      "S_USER_GRP_TBL",  "S_MASTER_COMP_TBL", "S_MODULE_COMP_TBL", "S_CONFIG_TBL",    "S_DICT_TBL",
      "S_SYS_DICT_TBL",  "S_TRANS_LOG_TBL",   "S_DICT_TRANS_TBL",  "S_CTRL_ATTR_TBL", "S_USER_ACCESS_TBL"};
  for (const std::string& name : must_be_declared) EXPECT_NE(Get_Table_Schema(name), nullptr) << name;

  for (const auto& schema : Table_Schemas()) {
    // With position 0, rfind can match only at the start, which makes this a prefix test. The
    // schema registry outlives a single test, so ZT_MERGED_TBL may already be in it.
    if (schema->Name.rfind("ZT_", 0) == 0) continue;  // tables other tests declare
    EXPECT_NE(Find_System_Table(schema->Name), nullptr) << schema->Name;
    std::set<std::string> columns;
    for (const std::string& spec : schema->Columns) {
      // Column_Spec_Name trims and upper-cases the part before the first semicolon, so the set
      // also catches repeats that differ only in case.
      const std::string column = Column_Spec_Name(spec);
      EXPECT_FALSE(column.empty()) << schema->Name << " " << spec;
      EXPECT_TRUE(columns.insert(column).second) << schema->Name << " repeats " << column;
    }
    // Standard columns are matched by name alone; a table that declares one with another type or
    // size still passes.
    for (const std::string& spec : Standard_Column_Specs())
      EXPECT_EQ(columns.count(Column_Spec_Name(spec)), 1u) << schema->Name << " lacks " << spec;
    // This has to stop the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(schema->Unique_Keys.empty());
    // The S_SERIAL key must stay first, ahead of the keys a table declares. The merge test below
    // shows it present although no caller passed it.
    EXPECT_EQ(schema->Unique_Keys.front(), T_Strings{"S_SERIAL"}) << schema->Name;
    for (const T_Strings& key : schema->Unique_Keys)
      for (const std::string& column : key)
        EXPECT_EQ(columns.count(column), 1u) << schema->Name << " key " << column;
  }
  // Keys that must be unique.
  EXPECT_EQ(Get_Table_Schema("S_USER_TBL")->Unique_Keys.back(), (T_Strings{"OBJ_TYPE", "USER_ID"}));
  // The lower-case name shows that schema lookup ignores case. back() ties the check to position:
  // the business key must be the last one declared.
  EXPECT_EQ(Get_Table_Schema("s_param_tbl")->Unique_Keys.back(),
            (T_Strings{"COMP_NO", "USER_NO", "PARAM_ID"}));
  EXPECT_EQ(Get_Table_Schema("S_DICT_TBL")->Unique_Keys.back(), (T_Strings{"COMP_ID", "DICT_ID"}));
}

TEST(Schema_Declarations, DeclaringANameAgainMerges) {
  Register_Table_Schema("ZT_MERGED_TBL", {"A;C;10", "B;N;20"}, {{"A"}});
  // This call differs in case, retypes B and repeats the key on A. B keeps N;20, C is added, and
  // only {C, A} is new among the keys, so the list ends as {S_SERIAL}, {A}, {C, A}.
  Register_Table_Schema("zt_merged_tbl", {"b;C;99", "C;M"}, {{"a"}, {"C", "A"}});
  const T_Table_Schema* schema = Get_Table_Schema("ZT_MERGED_TBL");
  ASSERT_NE(schema, nullptr);
  EXPECT_EQ(schema->Columns[0], "A;C;10");
  EXPECT_EQ(schema->Columns[1], "B;N;20");  // the first declaration of a column stands
  // C is searched for, not indexed, which leaves open where a merged column lands among the
  // others.
  EXPECT_NE(std::find(schema->Columns.begin(), schema->Columns.end(), "C;M"), schema->Columns.end());
  EXPECT_EQ(schema->Unique_Keys, (std::vector<T_Strings>{{"S_SERIAL"}, {"A"}, {"C", "A"}}));
  EXPECT_EQ(Column_Spec_Name(" name ;C;5"), "NAME");
  EXPECT_EQ(Column_Spec_Name("NAME"), "");
}

TEST(System_Tables_Module, RegistersEveryTableForCompanyZero) {
  create_system_tables();
  create_system_tables();  // once only
  TSystem_Tables* module = System_Tables();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Count(), 84);
  const std::string session;
  struct Case {
    const char* name;
    const char* physical;
  };
  // A physical name reads as A, module group, company, role digit and id. A00003STB is thus A, 00,
  // 00, 3, STB.
  for (const Case& c : std::vector<Case>{{"S_SYS_TABLE_TBL", "A00003STB"},
                                         {"S_USER_TBL", "A0000301"},
                                         {"S_GRP_TBL", "A0000301"},
                                         {"S_CONFIG_TBL", "A0000000"},
                                         {"S_LOC_TBL", "A000000S"}}) {
    O_Table_Info* table = Registered_Table_By_Name(c.name);
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(table, module->Table(c.name));
    EXPECT_EQ(table->Module_Id(), "00");
    EXPECT_EQ(Build_Physical_Table_Name(session, table), c.physical) << c.name;
  }
  // The list test above allows only the configuration and system roles, so this role is set apart
  // from the list entries.
  EXPECT_EQ(module->Table("S_LOC_TBL")->DB_Type(), T_DB_TYPE::LOC_DB_TYPE);
  EXPECT_EQ(module->Table("S_DICT_IMAGE_TBL")->Has_Separate_DB, '1');
  EXPECT_EQ(module->Table("S_CONFIG_TBL")->Visible, '1');
  EXPECT_EQ(module->Table("S_USER_TBL")->Visible, '0');
  // The company of every system table is "000", whatever the session's.
  EXPECT_EQ(Table_Comp_Id(session, module->Table("S_USER_TBL")), "000");
  std::string comp = "001";
  // The event takes the company by reference and overwrites it, turning 001 into 000.
  module->System_Comp.Get_Comp_Event(comp);
  EXPECT_EQ(comp, "000");
}

}  // namespace
}  // namespace zyl
