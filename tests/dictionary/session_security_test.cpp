// Per-session security tables: merging group rows into the user's rows, the module types, and the
// tables loaded for a session's user on SQLite and MariaDB.

#include <gtest/gtest.h>

#include <string>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/session_security.h"
#include "foundation/basic_session.h"
#include "tests/database/db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Add_Empty_Row() returns a number one past the new row's index, hence the minus one. The three
// cells are written by column name, so Perm_Columns has to run on the table first.
void Add_Perm_Row(O_Data_Table& table, const char* module, const char* menu, const char* permission) {
  const int row = table.Add_Empty_Row() - 1;
  table.Set_Cell_AsText("MODULE_ID", row, module);
  table.Set_Cell_AsText("MENU_ID", row, menu);
  table.Set_Cell_AsText("PERMISSION", row, permission);
}

O_Data_Table& Perm_Columns(O_Data_Table& table) {
  for (const char* column : {"MODULE_ID", "MENU_ID", "PERMISSION"}) table.Add_text_Column(column);
  return table;
}

// M1 is in both tables, so "I" and "D" become "ID" in one row. M2 is in the group's table alone
// and joins as a new row. M3 turns the digits "110000" into "IU" and gains "P". That makes three
// rows from two plus three.
TEST(Session_Security, GroupRowsJoinTheUsersRowsByMenu) {
  O_Data_Table user_rows;
  Perm_Columns(user_rows);
  Add_Perm_Row(user_rows, "GL", "M1", "I");
  Add_Perm_Row(user_rows, "GL", "M3", "110000");  // an older digit text: add and update
  O_Data_Table group_rows;
  Perm_Columns(group_rows);
  Add_Perm_Row(group_rows, "GL", "M1", "D");
  Add_Perm_Row(group_rows, "GL", "M2", "PV");
  Add_Perm_Row(group_rows, "GL", "M3", "P");

  // The first table is changed in place and is the one examined afterwards; the group's table is
  // the source.
  merge_group_perm_rows(user_rows, group_rows);
  ASSERT_EQ(user_rows.Rows_Count(), 3);
  o_security security;
  security.data_table().copy_from_table(user_rows);
  EXPECT_EQ(security.get_menu_security_astext("GL", "M1"), "ID");
  // Stored as "PV" but read back as "VP": the letters come out in the fixed order of "IUDVPAC",
  // not in the order in which the row holds them.
  EXPECT_EQ(security.get_menu_security_astext("GL", "M2"), "VP");
  EXPECT_EQ(security.get_menu_security_astext("GL", "M3"), "IUP");
  EXPECT_EQ(security.get_menu_security_astext("GL", "M4"), "");
  EXPECT_TRUE(security.module_has_perm("GL"));
  EXPECT_FALSE(security.module_has_perm("AR"));
  // The form look-up has no columns to match here: nothing, whatever the ids.
  EXPECT_EQ(security.get_form_dict_security_astext("", ""), "");
}

// GL has the types I, C and N, and C outranks the other two although N comes last. Each module
// ends up with one row, so four input rows give two.
TEST(Session_Security, ModuleTypesTakeTheHighestPerModule) {
  O_Data_Table rows;
  for (const char* column : {"MODULE_ID", "USER_TYPE"}) rows.Add_text_Column(column);
  const char* data[][2] = {{"GL", "I"}, {"AR", "M"}, {"GL", "C"}, {"GL", "N"}};
  for (const auto& [module, type] : data) {
    const int row = rows.Add_Empty_Row() - 1;
    rows.Set_Cell_AsText("MODULE_ID", row, module);
    rows.Set_Cell_AsText("USER_TYPE", row, type);
  }
  o_security security;
  build_module_user_types(rows, security.module_table());
  ASSERT_EQ(security.module_table().Rows_Count(), 2);
  // GL is at rows 0, 2 and 3 and AR at row 1, so AR's last occurrence comes before GL's and AR
  // takes row 0.
  EXPECT_EQ(security.module_table().Get_Cell_AsText("MODULE_ID", 0), "AR");  // order of last occurrence
  EXPECT_EQ(security.get_module_user_type("GL"), T_User_Type::utMODULE_COMPANY_SUPER_USER);
  EXPECT_EQ(security.get_module_user_type("AR"), T_User_Type::utMODULE_SUPER_USER);
  EXPECT_EQ(security.get_module_user_type("AP"), T_User_Type::utNORMAL_USER);
  // A super user of the module gets every permission there, the rows notwithstanding.
  EXPECT_EQ(security.get_menu_security_astext("AR", "ANY"), "IUDVPAC");
  // AP has neither a module type nor a permission row, so it falls back to a normal user with no
  // letters.
  EXPECT_EQ(security.get_menu_security_astext("AP", "ANY"), "");
  // The type of the user as a whole now outranks the module table: AP, a normal user's module a
  // moment ago, answers administrator without a row of its own.
  security.user_type(T_User_Type::utADMIN_USER);
  EXPECT_EQ(security.get_module_user_type("AP"), T_User_Type::utADMIN_USER);
  EXPECT_EQ(security.get_form_dict_security_astext("F", "D"), "IUDVPAC");
}

class Session_Security_Db_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base SetUp() returns from that function alone, so without this check the code
    // below would go on without a usable engine.
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    // Company "01" is the one that the loaded rows must carry; the test rows for "02" have to be
    // left out.
    set_session_comp_id(session_id(), "01");
  }
  // The loader is installed outside the fixture object and would outlive the test, so an empty one
  // is put in its place.
  void TearDown() override {
    Set_Session_Security_Loader({});
    Db_Test::TearDown();
  }

  // A failed assertion here leaves this helper but not the calling test, so the table name is
  // added to the message to show which insert went wrong.
  void Add_Row(std::string_view table, std::initializer_list<std::pair<std::string, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    ASSERT_EQ(Add_Rec(session_id(), "00", table, row), 0) << table;
  }
  // USER_ID holds a user's id or a group's id, depending on whether the type is "U" or "G". The
  // module is GL in each row.
  void Add_Perm(const char* type, const char* id, const char* comp, const char* menu, const char* letters) {
    Add_Row("S_USER_PERM_TBL", {{"OBJ_TYPE", type},
                                {"USER_ID", id},
                                {"COMP_ID", comp},
                                {"MODULE_ID", "GL"},
                                {"MENU_ID", menu},
                                {"ACCESSTYPE", "ALL_ACCESS"},
                                {"PERMISSION", letters}});
  }
};

// U1 belongs to G1 in company "01", so M1 combines the user's "I" with the group's "D", and M2
// comes from the group alone. M3 stays empty because its row is for company "02". For AR the
// group's M outranks the user's own I.
TEST_P(Session_Security_Db_Test, LoadsTheUsersRowsWithTheGroupsRights) {
  Add_Row("S_USER_TBL", {{"OBJ_TYPE", "U"}, {"USER_ID", "U1"}, {"USER_TYPE", "N"}});
  Add_Row("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "G1"}, {"COMP_ID", "01"}});
  Add_Perm("U", "U1", "01", "M1", "I");
  Add_Perm("G", "G1", "01", "M1", "D");
  Add_Perm("G", "G1", "01", "M2", "PV");
  Add_Perm("U", "U1", "02", "M3", "IUD");  // another company
  Add_Row("S_MODULE_USER_TBL",
          {{"OBJ_TYPE", "G"}, {"USER_ID", "G1"}, {"MODULE_ID", "AR"}, {"COMP_ID", "01"}, {"USER_TYPE", "M"}});
  Add_Row("S_MODULE_USER_TBL",
          {{"OBJ_TYPE", "U"}, {"USER_ID", "U1"}, {"MODULE_ID", "AR"}, {"COMP_ID", "01"}, {"USER_TYPE", "I"}});

  // The user id is set before loading, as the rows are chosen by the session's user.
  session().user_id("U1");
  install_session_security_loader();
  // A completed load answers -1 here, not 0; the checks that follow find its rows in place.
  EXPECT_EQ(session().load_security(), -1);
  o_security& security = session_security(session());
  EXPECT_EQ(security.user_type(), T_User_Type::utNORMAL_USER);
  EXPECT_EQ(security.get_menu_security_astext("GL", "M1"), "ID");
  EXPECT_EQ(security.get_menu_security_astext("GL", "M2"), "VP");
  EXPECT_EQ(security.get_menu_security_astext("GL", "M3"), "");
  EXPECT_EQ(security.get_module_user_type("AR"), T_User_Type::utMODULE_SUPER_USER);
  EXPECT_EQ(security.get_menu_security_astext("AR", "M2"), "IUDVPAC");
  // The list hands out the very object that the session uses, not a copy of it.
  EXPECT_EQ(Security_List().get_user(session_id(), "U1"), &security);
}

// The "V" row for M1 is there to show that it is not read: the table stays empty, and the full
// letters come from the user type "A" even for a menu without a row.
TEST_P(Session_Security_Db_Test, AnAdministratorReadsNoRowAndGetsEverything) {
  Add_Row("S_USER_TBL", {{"OBJ_TYPE", "U"}, {"USER_ID", "ADM"}, {"USER_TYPE", "A"}});
  Add_Perm("U", "ADM", "01", "M1", "V");
  session().user_id("ADM");
  EXPECT_EQ(load_session_security(session_id()), -1);
  o_security& security = session_security(session());
  EXPECT_EQ(session().user_type(), T_User_Type::utADMIN_USER);
  EXPECT_EQ(security.data_table().Rows_Count(), 0);
  EXPECT_EQ(security.get_menu_security_astext("GL", "ANY"), "IUDVPAC");
  EXPECT_EQ(security.get_form_dict_security_astext("FORM", "ACC"), "IUDVPAC");
}

INSTANTIATE_TEST_SUITE_P(Engines, Session_Security_Db_Test, test_db::All_Engines(),
                         test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
