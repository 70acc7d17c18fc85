// Administration through the classes, on every engine: what the security forms' gates keep from a
// normal user, the services keep from him too. A normal user logs in and calls each administration
// service directly: each answers "Module Adminstrator Only Can Access " and writes nothing. A super
// user of the module who is no administrator may administer users, but neither make nor touch an
// administrator or a super user. The administrator then runs the same operations, which take effect.
// Changing one's own password with the old one stays every user's right.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/param_table.h"
#include "database/records.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "dictionary/perms.h"
#include "dictionary/system_services.h"
#include "dictionary/users.h"
#include "foundation/globals.h"
#include "foundation/scramble.h"
#include "services_fixture.h"

namespace zyl {
namespace {

class Admin_Rights_Test : public test_services::Services_Db_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }

  void SetUp() override {
    Services_Db_Test::SetUp();
    if (IsSkipped()) return;
    O_Main_Data().main_module_id = "GL";
    // What the administrator prepared before anyone logged in.
    Add_User("001", T_User_Type::utADMIN_USER, "Adm-pass1");
    Add_User("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1", T_User_Type::utNORMAL_USER);
    Add_User("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
    for (const char* id : {"OTHER1", "OTHER2", "OTHER3", "OTHER5", "OTHER6"})
      Add_User(id, T_User_Type::utNORMAL_USER, "Other-pass1", T_User_Type::utNORMAL_USER);
    for (const char* id : {"OTHER5", "OTHER6"}) ASSERT_EQ(save_menu_perms(session_id(), *Perms("VCH_FORM"), comp_, id, "U"), 0);
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", "S_PASSWORD_LEN", "8"), 0);
  }

  void TearDown() override {
    if (!IsSkipped()) forget_session_authentication(session_id());
    Set_Session_Admission({});
    Current_User().Security_Groups().clear_data();
    Current_User().Modules_Security().clear_data();
    Services_Db_Test::TearDown();
  }

  void Add_User(const std::string& id, T_User_Type type, const std::string& password,
                std::optional<T_User_Type> gl_type = std::nullopt) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = comp_;
    user.SetId(id);
    user.Local_User_Type = type;
    user.Set_Password(password);
    ASSERT_EQ(save_security_object(user), 0) << id;
    if (!gl_type) return;
    auto* gl = new O_Module_Security_Class(&user, "GL");  // the user owns it
    gl->User_Type = *gl_type;
    ASSERT_EQ(save_module_security(*gl), 0) << id;
  }

  // Full rights on one menu item of the ledger.
  static std::unique_ptr<O_main_Menu_Perm> Perms(const std::string& menu_id) {
    auto perms = std::make_unique<O_main_Menu_Perm>("GL");
    auto item = std::make_unique<O_Menu_Item_Perm>(T_Access_Type::READ_WRITE_ACCESS);
    item->menu_Id = menu_id;
    item->Perm->Set_Full_Permission();
    perms->Add(std::move(item));
    return perms;
  }

  std::string Cell(std::string_view table, std::string_view keys, std::string_view field, const std::string& values) {
    return Get_Rec_Fld_Text(session_id(), table, keys, field, values);
  }
  std::string User_Cell(const std::string& id, std::string_view field) {
    return Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", field, "U;" + id);
  }
  std::string Module_Type(const std::string& id, const std::string& comp) {
    return Cell("S_MODULE_USER_TBL", "MODULE_ID;COMP_ID;OBJ_TYPE;USER_ID", "USER_TYPE", "GL;" + comp + ";U;" + id);
  }
  std::string Permission(const std::string& id, const std::string& menu) {
    return Cell("S_User_Perm_Tbl", "OBJ_TYPE;USER_ID;COMP_ID;MODULE_ID;MENU_ID", "PERMISSION",
                "U;" + id + ";" + comp_ + ";GL;" + menu);
  }

  void Log_In(const std::string& id, const std::string& password) {
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, password, comp_), 0) << id;
  }

  // One administration operation and what it changes when it is allowed to.
  struct T_Operation {
    std::string name;
    std::function<T_Result()> run;
    std::function<std::string()> probe;
  };

  std::vector<T_Operation> Operations() {
    const std::string sid = session_id();
    return {
        {"create an administrator",
         [=] {
           O_User boss;
           boss.session_id = sid;
           boss.SetId("BOSS");
           boss.Local_User_Type = T_User_Type::utADMIN_USER;
           boss.Set_Password("Boss-pass1");
           return save_security_object(boss);
         },
         [this] { return User_Cell("BOSS", "USER_TYPE"); }},
        {"replace user 001's password",
         [=] {
           O_User admin;
           admin.session_id = sid;
           admin.SetId("001");
           load_security_object(sid, admin);
           admin.Set_Password("Taken-over1");
           return save_security_object(admin);
         },
         [this] { return User_Cell("001", "USER_WORD"); }},
        {"change the password rules",
         [=, this] { return Save_Param_Value(sid, "00", comp_, "NO", "S_PASSWORD_LEN", "1"); },
         [this] { return Cell("S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL", comp_ + ";NO;S_PASSWORD_LEN"); }},
        {"delete a user",
         [=] {
           O_User other;
           other.session_id = sid;
           other.SetId("OTHER1");
           return delete_security_object(other);
         },
         [this] { return User_Cell("OTHER1", "USER_TYPE"); }},
        {"delete a user's main row", [=] { return delete_security_main_row(sid, "U", "OTHER2"); },
         [this] { return User_Cell("OTHER2", "USER_TYPE"); }},
        {"delete a user's module and permission rows", [=] { return delete_user_rows(sid, "U", "OTHER3"); },
         [this] { return Module_Type("OTHER3", comp_); }},
        {"make a user a super user of the module",
         [=, this] {
           O_User clerk;
           clerk.session_id = sid;
           clerk.Comp_Id = comp_;
           clerk.SetId("CLERK");
           auto* gl = new O_Module_Security_Class(&clerk, "GL");
           gl->User_Type = T_User_Type::utMODULE_SUPER_USER;
           return save_module_security(*gl);
         },
         [this] { return Module_Type("CLERK", "NO"); }},
        {"write a module row through another user's settings",
         [=, this] {
           O_User other;
           other.session_id = sid;
           other.Comp_Id = comp_;
           other.SetId("OTHER3");
           auto* gl = new O_Module_Security_Class(&other, "GL");
           gl->User_Type = T_User_Type::utMODULE_SUPER_USER;
           return save_module_settings(*gl);
         },
         [this] { return Module_Type("OTHER3", "NO"); }},
        {"grant menu permissions", [=, this] { return save_menu_perms(sid, *Perms("ACC_FORM"), comp_, "OTHER4", "U"); },
         [this] { return Permission("OTHER4", "ACC_FORM"); }},
        {"take menu permissions", [=] { return delete_menu_perms(sid, *Perms("VCH_FORM"), "OTHER5", "U"); },
         [this] { return Permission("OTHER5", "VCH_FORM"); }},
        {"take a module's permissions",
         [=, this] { return delete_user_perm_rows(sid, "GL", comp_, "OTHER6", "U"); },
         [this] { return Permission("OTHER6", "VCH_FORM"); }},
        {"create a group",
         [=] {
           O_Group group;
           group.session_id = sid;
           group.SetId("G1");
           return save_security_object(group);
         },
         [this] { return Cell("S_GRP_TBL", "OBJ_TYPE;USER_ID", "OBJ_TYPE", "G;G1"); }},
    };
  }
};

TEST_P(Admin_Rights_Test, ANormalUserIsRefusedEveryAdministrationTheAdministratorIsNot) {
  const std::vector<T_Operation> operations = Operations();
  std::vector<std::string> before;
  for (const T_Operation& op : operations) before.push_back(op.probe());

  Log_In("CLERK", "Clerk-pass1");
  for (std::size_t i = 0; i < operations.size(); ++i) {
    EXPECT_EQ(operations[i].run(), ADMIN_ONLY) << operations[i].name;
    EXPECT_EQ(operations[i].probe(), before[i]) << operations[i].name << ": written";
  }
  // Logging out leaves the session to nobody who could administer through it.
  forget_session_authentication(session_id());
  EXPECT_EQ(operations[0].run(), ADMIN_ONLY);
  EXPECT_EQ(operations[0].probe(), before[0]);
  // His own password stays his to change, knowing the old one.
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(change_user_password(session_id(), "GL", "CLERK", "Clerk-pass1", "Clerk-pass2"), 0);
  Log_In("CLERK", "Clerk-pass2");

  Log_In("001", "Adm-pass1");
  for (std::size_t i = 0; i < operations.size(); ++i) {
    EXPECT_EQ(operations[i].run(), 0) << operations[i].name;
    EXPECT_NE(operations[i].probe(), before[i]) << operations[i].name << ": not written";
  }
}

TEST_P(Admin_Rights_Test, AModuleSuperUserNeitherMakesNorTouchesAnAdministrator) {
  const std::vector<T_Operation> operations = Operations();
  Log_In("MSUP", "Msup-pass1");
  for (const char* name :
       {"create an administrator", "replace user 001's password", "make a user a super user of the module"}) {
    const auto op = std::find_if(operations.begin(), operations.end(), [&](const T_Operation& o) { return o.name == std::string(name); });
    ASSERT_NE(op, operations.end());
    const std::string before = op->probe();
    EXPECT_EQ(op->run(), USER_SECURITY_HIGH) << name;
    EXPECT_EQ(op->probe(), before) << name << ": written";
  }
  O_User admin;
  admin.session_id = session_id();
  admin.SetId("001");
  EXPECT_EQ(delete_security_object(admin), USER_SECURITY_HIGH);
  EXPECT_EQ(User_Cell("001", "USER_TYPE"), "A");
  // Normal users and the system parameters are his to keep, as the menu lets him.
  for (const char* name : {"delete a user", "grant menu permissions", "change the password rules"}) {
    const auto op = std::find_if(operations.begin(), operations.end(), [&](const T_Operation& o) { return o.name == std::string(name); });
    ASSERT_NE(op, operations.end());
    EXPECT_EQ(op->run(), 0) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Admin_Rights_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
