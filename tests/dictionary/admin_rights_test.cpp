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

namespace zyl::ZYL_TEST_FILE {
namespace {

class Admin_Rights_Test : public test_services::Login_Db_Test {
 protected:
  void SetUp() override {
    Login_Db_Test::SetUp();
    if (IsSkipped()) return;
    // What the administrator prepared before anyone logged in.
    Add_User("001", T_User_Type::utADMIN_USER, "Adm-pass1");
    Add_User("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1", T_User_Type::utNORMAL_USER);
    Add_User("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
    for (const char* id : {"OTHER1", "OTHER2", "OTHER3", "OTHER5", "OTHER6"})
      Add_User(id, T_User_Type::utNORMAL_USER, "Other-pass1", T_User_Type::utNORMAL_USER);
    for (const char* id : {"OTHER5", "OTHER6"})
      ASSERT_EQ(save_menu_perms(session_id(), *Perms("VCH_FORM"), comp_, id, "U"), 0);
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", "S_PASSWORD_LEN", "8"), 0);
  }

  // A user of the session's company, as a form fills one before saving it.
  std::unique_ptr<O_User> User(const std::string& id, T_User_Type type = T_User_Type::utNORMAL_USER) {
    auto user = std::make_unique<O_User>();
    user->session_id = session_id();
    user->Comp_Id = comp_;
    user->SetId(id);
    user->Local_User_Type = type;
    return user;
  }
  // The user's record of the ledger (the user owns it).
  static O_Module_Security_Class& Gl_Record(O_User& user, T_User_Type type) {
    auto* gl = new O_Module_Security_Class(&user, "GL");
    gl->User_Type = type;
    return *gl;
  }

  void Add_User(const std::string& id, T_User_Type type, const std::string& password,
                std::optional<T_User_Type> gl_type = std::nullopt) {
    const std::unique_ptr<O_User> user = User(id, type);
    user->Set_Password(password);
    ASSERT_EQ(save_security_object(*user), 0) << id;
    if (gl_type) {
      ASSERT_EQ(save_module_security(Gl_Record(*user, *gl_type)), 0) << id;
    }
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

  std::string Cell(std::string_view table, std::string_view keys, std::string_view field,
                   const std::string& values) {
    return Get_Rec_Fld_Text(session_id(), table, keys, field, values);
  }
  std::string User_Cell(const std::string& id, std::string_view field) {
    return Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", field, "U;" + id);
  }
  std::string Module_Type(const std::string& id, const std::string& comp) {
    return Cell("S_MODULE_USER_TBL", "MODULE_ID;COMP_ID;OBJ_TYPE;USER_ID", "USER_TYPE",
                "GL;" + comp + ";U;" + id);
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
         [this] {
           const std::unique_ptr<O_User> boss = User("BOSS", T_User_Type::utADMIN_USER);
           boss->Set_Password("Boss-pass1");
           return save_security_object(*boss);
         },
         [this] { return User_Cell("BOSS", "USER_TYPE"); }},
        {"replace user 001's password",
         [=, this] {
           const std::unique_ptr<O_User> admin = User("001");
           load_security_object(sid, *admin);
           admin->Set_Password("Taken-over1");
           return save_security_object(*admin);
         },
         [this] { return User_Cell("001", "USER_WORD"); }},
        {"change the password rules",
         [=, this] { return Save_Param_Value(sid, "00", comp_, "NO", "S_PASSWORD_LEN", "1"); },
         [this] {
           return Cell("S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL", comp_ + ";NO;S_PASSWORD_LEN");
         }},
        {"delete a user", [this] { return delete_security_object(*User("OTHER1")); },
         [this] { return User_Cell("OTHER1", "USER_TYPE"); }},
        {"delete a user's main row", [=] { return delete_security_main_row(sid, "U", "OTHER2"); },
         [this] { return User_Cell("OTHER2", "USER_TYPE"); }},
        {"delete a user's module and permission rows", [=] { return delete_user_rows(sid, "U", "OTHER3"); },
         [this] { return Module_Type("OTHER3", comp_); }},
        {"make a user a super user of the module",
         [this] {
           const std::unique_ptr<O_User> clerk = User("CLERK");
           return save_module_security(Gl_Record(*clerk, T_User_Type::utMODULE_SUPER_USER));
         },
         [this] { return Module_Type("CLERK", "NO"); }},
        {"write a module row through another user's settings",
         [this] {
           const std::unique_ptr<O_User> other = User("OTHER3");
           return save_module_settings(Gl_Record(*other, T_User_Type::utMODULE_SUPER_USER));
         },
         [this] { return Module_Type("OTHER3", "NO"); }},
        {"grant menu permissions",
         [=, this] { return save_menu_perms(sid, *Perms("ACC_FORM"), comp_, "OTHER4", "U"); },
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
  // What the super user of the module tries, and what it is answered.
  const std::pair<std::string, T_Result> cases[] = {
      {"create an administrator", USER_SECURITY_HIGH},
      {"replace user 001's password", USER_SECURITY_HIGH},
      {"make a user a super user of the module", USER_SECURITY_HIGH},
      // Normal users and the system parameters are his to keep, as the menu lets him.
      {"delete a user", 0},
      {"grant menu permissions", 0},
      {"change the password rules", 0},
  };
  const std::vector<T_Operation> operations = Operations();
  Log_In("MSUP", "Msup-pass1");
  for (const auto& [name, answer] : cases) {
    const auto op = std::find_if(operations.begin(), operations.end(),
                                 [&](const T_Operation& o) { return o.name == name; });
    ASSERT_NE(op, operations.end()) << name;
    const std::string before = op->probe();
    EXPECT_EQ(op->run(), answer) << name;
    EXPECT_EQ(op->probe() == before, answer != 0) << name;
  }
  EXPECT_EQ(delete_security_object(*User("001")), USER_SECURITY_HIGH);
  EXPECT_EQ(User_Cell("001", "USER_TYPE"), "A");
}

INSTANTIATE_TEST_SUITE_P(Engines, Admin_Rights_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
