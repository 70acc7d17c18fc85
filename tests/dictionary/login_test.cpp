// The log-in road on a data location, on SQLite and MariaDB: the default administrator and its first
// password, the checks every log-in runs (hash, suspension, expiry, company and rights) with their
// audit rows, the command-line and the no-password log-ins, the user's type from the main, module and
// group rows, menu permissions at log-in, deleting principals, and the gate on sessions by unknown id.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/fields.h"
#include "database/param_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/companies.h"
#include "dictionary/login.h"
#include "dictionary/menus.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "platform/db/connection.h"
#include "tests/database/db_fixture.h"
#include "tests/spawn_case.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Tells a worker process which location, user and how many wrong passwords: "folder|user|count".
constexpr const char* kFailureWorkerEnv = "ZYL_LOGIN_FAILURE_WORKER";

class Login_Test : public test_db::Db_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }

  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    O_Main_Data().main_module_id = "GL";
  }

  void TearDown() override {
    if (!IsSkipped()) forget_session_authentication(session_id());
    Set_Login_Sleeper({});
    Set_Session_Admission({});
    Set_Command_Line(std::vector<std::string>{"prog"});
    O_Main_Data().current_User_Id.clear();
    O_Main_Data().single_session = true;
    Main_Menu_List().Clear();
    Free_Companies_And_Modules();
    O_User& user = Current_User();
    user.Security_Groups().clear_data();
    user.Modules_Security().clear_data();
    user.SetId("");
    user.Local_User_Type = T_User_Type::utNORMAL_USER;
    Db_Test::TearDown();
  }

  // A user row with a password hash (or none), written as the administration forms write it.
  void Add_User(const std::string& id, const std::string& type, const std::string& password,
                bool held = false, bool expires = false) {
    O_User user;
    user.session_id = session_id();
    user.SetId(id);
    user.Local_User_Type = Text2User_Type(type);
    user.Set_Password(password);
    user.Held = held ? '1' : '0';
    user.password_has_expire = expires ? '1' : '0';
    ASSERT_EQ(save_security_object(user), 0) << id;
  }
  void Add_Group(const std::string& id, bool for_all_users) {
    O_Group group;
    group.session_id = session_id();
    group.SetId(id);
    group.for_all_users = for_all_users ? '1' : '0';
    ASSERT_EQ(save_security_object(group), 0) << id;
  }
  void Add_Row(std::string_view table, std::initializer_list<std::pair<std::string, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    ASSERT_EQ(Add_Rec(session_id(), "00", table, row), 0) << table;
  }
  void Add_Company(const std::string& comp_id) { Add_Row("S_MASTER_COMP_TBL", {{"COMP_ID", comp_id}}); }
  void Add_Module_Row(const std::string& obj_type, const std::string& id, const std::string& module,
                      const std::string& comp, const std::string& type) {
    Add_Row("S_MODULE_USER_TBL", {{"OBJ_TYPE", obj_type},
                                  {"USER_ID", id},
                                  {"MODULE_ID", module},
                                  {"COMP_ID", comp},
                                  {"USER_TYPE", type}});
  }

  // "OP_TYPE:USER_ID" of every audit row (serials carry the session's user, so rows have no order
  // to read them back in).
  std::multiset<std::string> Audit_Rows() {
    O_Query query;
    query.SQL = {"Select OP_TYPE, USER_ID, OP_LNAME, FORM_LNAME, DICT_ID", "From &S_TRANS_LOG_TBL A"};
    EXPECT_EQ(query.Open_Query(session_id()), 0);
    std::multiset<std::string> rows;
    for (query.First(); !query.Eof(); query.Next()) {
      const std::string row = query.AsText_trim("OP_TYPE") + ":" + query.AsText_trim("USER_ID");
      if (seen_.count(row) < rows.count(row) + 1) {
        last_form_ = query.AsText_trim("FORM_LNAME");
        last_op_name_ = query.AsText_trim("OP_LNAME");
        last_dict_ = query.AsText_trim("DICT_ID");
      }
      rows.insert(row);
    }
    return rows;
  }
  // The rows written since the last call, joined with " ".
  std::string Last_Audit() {
    const std::multiset<std::string> rows = Audit_Rows();
    std::multiset<std::string> added;
    std::set_difference(rows.begin(), rows.end(), seen_.begin(), seen_.end(),
                        std::inserter(added, added.end()));
    seen_ = rows;
    std::string text;
    for (const std::string& row : added) text += (text.empty() ? "" : " ") + row;
    return text;
  }
  std::string Stored_Password(const std::string& id) {
    return Get_Rec_Fld_Text(session_id(), "S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_WORD", "U;" + id);
  }

  std::multiset<std::string> seen_;
  std::string last_form_;
  std::string last_op_name_;
  std::string last_dict_;
};

TEST_P(Login_Test, FreshLocationAdministratorMustSetAPasswordBeforeLoggingIn) {
  ASSERT_EQ(create_default_admin(session_id()), 0);
  ASSERT_EQ(create_default_admin(session_id()), 0);  // a second start adds nothing
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name("S_USER_TBL"), "OBJ_TYPE = \"U\""), 1);
  EXPECT_FALSE(is_password_hash(Stored_Password("001")));

  // Nothing typed opens the administrator before it has a password; nothing was tried, so no row.
  for (const char* typed : {"", "''", "admin", "!PASSWORD_NOT_SET"})
    EXPECT_EQ(login_user(session_id(), "GL", "001", typed, ""), LOGIN_NEW_PASSWORD_REQUIRED) << typed;
  EXPECT_EQ(Last_Audit(), "");
  EXPECT_FALSE(session_is_authenticated(session_id()));
  EXPECT_TRUE(Current_User().Id().empty());

  EXPECT_EQ(set_first_password(session_id(), "GL", "001", ""), PASSWORD_TOO_SHORT);
  EXPECT_EQ(Last_Audit(), "07:001");
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "N3w-Secret"), 0);
  EXPECT_EQ(Last_Audit(), "06:001");
  EXPECT_TRUE(is_password_hash(Stored_Password("001")));
  // Once set, the password can only be changed knowing it.
  EXPECT_EQ(set_first_password(session_id(), "GL", "001", "Other-1"), LOGIN_NO_PERMISSION);
  EXPECT_EQ(Last_Audit(), "07:001");
  EXPECT_TRUE(passwords_match("N3w-Secret", Stored_Password("001")));

  EXPECT_EQ(login_user(session_id(), "GL", "001", "n3w-secret", ""), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(Last_Audit(), "02:001");
  EXPECT_EQ(last_op_name_, "Illegal Log");
  EXPECT_EQ(last_dict_, "NO");
  EXPECT_FALSE(session_is_authenticated(session_id()));

  ASSERT_EQ(login_user(session_id(), "GL", "001", "N3w-Secret", ""), 0);
  EXPECT_EQ(Last_Audit(), "01:001");
  EXPECT_EQ(last_form_, "Password Form");
  EXPECT_TRUE(session_is_authenticated(session_id()));
  EXPECT_EQ(session().user_id(), "001");
  EXPECT_EQ(session().comp_id(), "001");  // no company yet: the session's own
  EXPECT_EQ(O_Main_Data().current_User_Id, "001");
  EXPECT_EQ(Current_User().Id(), "001");
  EXPECT_EQ(Current_User().Name.LText(), "Admin");
  EXPECT_EQ(Current_User().Is_Admin(), '1');
  EXPECT_EQ(Current_User().Module_User_Type("GL"), T_User_Type::utADMIN_USER);
  EXPECT_EQ(session().user_type(), T_User_Type::utADMIN_USER);

  // Log-out takes the authentication back.
  forget_session_authentication(session_id());
  EXPECT_FALSE(session_is_authenticated(session_id()));
}

TEST_P(Login_Test, EveryRefusalWritesItsFailedLogInRow) {
  Add_Company("01");
  Add_User("ADM", "A", "Adm-pass1");
  Add_User("HELD", "A", "Held-pass1", /*held=*/true);
  Add_User("NORM", "N", "Norm-pass1");
  Add_User("OLD", "A", "Old-pass1", false, /*expires=*/true);
  ASSERT_EQ(Save_Param_Value(session_id(), "00", "NO", "NO", PASSWORD_DAYS_PARAM, "30"), 0);
  ASSERT_EQ(Save_Password_Date(session_id(), "OLD", "2020-01-01"), 0);

  struct Case {
    const char* user;
    const char* password;
    const char* comp;
    T_Result expected;
  };
  const Case cases[] = {
      {"", "x", "01", LOGIN_USER_NOT_EXIST},
      {"NOBODY", "x", "01", LOGIN_USER_NOT_EXIST},
      {"HELD", "Held-pass1", "01", LOGIN_USER_HELD},     // suspended even with the right password
      {"ADM", "adm-pass1", "01", LOGIN_PASSWORD_WRONG},  // case counts
      {"ADM", "", "01", LOGIN_PASSWORD_WRONG},
      {"ADM", "Adm-pass1", "09", LOGIN_COMPANY_NOT_EXIST},
      {"NORM", "Norm-pass1", "01", LOGIN_NO_PERMISSION},  // no right of any kind in the company
      {"OLD", "Old-pass1", "01", LOGIN_PASSWORD_EXPIRED},
  };
  Last_Audit();
  for (const Case& c : cases) {
    EXPECT_EQ(login_user(session_id(), "GL", c.user, c.password, c.comp), c.expected)
        << c.user << "/" << c.comp;
    EXPECT_EQ(Last_Audit(), std::string("02:") + c.user);
    EXPECT_FALSE(session_is_authenticated(session_id())) << c.user;
    EXPECT_TRUE(Current_User().Id().empty()) << c.user;
  }

  // A right in the company lets the normal user in, with the type its module row gives.
  Add_Module_Row("U", "NORM", "GL", "01", "I");
  ASSERT_EQ(login_user(session_id(), "GL", "NORM", "Norm-pass1", "01"), 0);
  EXPECT_EQ(Last_Audit(), "01:NORM");
  EXPECT_EQ(session().comp_id(), "01");
  EXPECT_EQ(Current_User().Module_User_Type("GL"), T_User_Type::utDATA_ENTRY_USER);
  EXPECT_EQ(Current_User().Is_Admin(), '0');

  // The expired password becomes usable again once changed.
  EXPECT_EQ(change_user_password(session_id(), "GL", "OLD", "wrong", "New-pass2"), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(Last_Audit(), "07:OLD");
  ASSERT_EQ(change_user_password(session_id(), "GL", "OLD", "Old-pass1", "New-pass2"), 0);
  EXPECT_EQ(Last_Audit(), "06:OLD");
  EXPECT_EQ(login_user(session_id(), "GL", "OLD", "New-pass2", "01"), 0);
}

TEST_P(Login_Test, CommandLineLogInRunsTheSameChecks) {
  Add_Company("01");
  Add_User("ADM", "A", "Adm-pass1");
  Add_User("HELD", "A", "Held-pass1", true);

  Set_Command_Line(std::vector<std::string>{"prog", location().folder(), "01", "''", "''"});
  EXPECT_EQ(login_from_command_line(session_id()), LOGIN_USER_NOT_EXIST);
  EXPECT_EQ(Last_Audit(), "");  // no user named: nothing was tried

  Set_Command_Line(std::vector<std::string>{"prog", location().folder(), "01", "HELD", "Held-pass1"});
  EXPECT_EQ(login_from_command_line(session_id()), LOGIN_USER_HELD);
  EXPECT_EQ(Last_Audit(), "02:HELD");

  Set_Command_Line(std::vector<std::string>{"prog", location().folder(), "01", "ADM", "''"});
  EXPECT_EQ(login_from_command_line(session_id()), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(Last_Audit(), "02:ADM");

  Set_Command_Line(std::vector<std::string>{"prog", location().folder(), "", "ADM", "Adm-pass1"});
  ASSERT_EQ(login_from_command_line(session_id()), 0);
  EXPECT_EQ(Last_Audit(), "01:ADM");
  EXPECT_EQ(session().comp_id(), "01");  // the first company
  EXPECT_EQ(Current_User().Id(), "ADM");
}

TEST_P(Login_Test, LogInWithoutPasswordOnlyWhenAnAdministratorSwitchedItOn) {
  Add_Company("01");
  set_session_comp_id(session_id(), "01");
  Add_User("001", "A", "Adm-pass1");
  O_Company* company = get_module_company(session_id(), "GL", "01");
  ASSERT_NE(company, nullptr);
  company->active_comp('1');

  EXPECT_EQ(login_without_password(session_id(), "GL", "", false), LOGIN_NO_PERMISSION);
  EXPECT_EQ(Last_Audit(), "02:001");
  EXPECT_EQ(set_company_not_password(session_id(), "GL", "01", '1'),
            LOGIN_NO_PERMISSION);  // nobody logged in

  ASSERT_EQ(login_user(session_id(), "GL", "001", "Adm-pass1", "01"), 0);
  EXPECT_EQ(Last_Audit(), "01:001");
  EXPECT_EQ(set_company_not_password(session_id(), "GL", "09", '1'), LOGIN_COMPANY_NOT_EXIST);
  ASSERT_EQ(set_company_not_password(session_id(), "GL", "01", '1'), 0);
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "TON_SSAP", "01"), "1");
  forget_session_authentication(session_id());

  ASSERT_EQ(login_without_password(session_id(), "GL", "", false), 0);
  EXPECT_EQ(Last_Audit(), "01:001");
  EXPECT_EQ(last_form_, "Log-in without password");
  EXPECT_TRUE(session_is_authenticated(session_id()));

  // The user taken still passes the suspension check.
  Add_User("HELD", "A", "x-pass1", true);
  EXPECT_EQ(login_without_password(session_id(), "GL", "HELD", false), LOGIN_USER_HELD);
  EXPECT_EQ(Last_Audit(), "02:HELD");
}

TEST_P(Login_Test, UserTypeComesFromMainModuleAndGroupRows) {
  Add_Company("01");
  set_session_comp_id(session_id(), "01");
  Add_User("U1", "S", "U1-pass1");  // "S" in the main row alone makes no administrator
  Add_Group("EVERYONE", /*for_all_users=*/true);
  Add_Group("CLERKS", false);
  Add_Row("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "CLERKS"}, {"COMP_ID", "01"}});
  // The module's row for all companies wins over the company's row for all modules and over the
  // row of the module and the company.
  Add_Module_Row("U", "U1", "GL", "01", "I");
  Add_Module_Row("U", "U1", "NO", "01", "O");
  Add_Module_Row("U", "U1", "GL", "NO", "C");
  Add_Module_Row("G", "EVERYONE", "AR", "01", "M");

  ASSERT_EQ(login_user(session_id(), "GL", "U1", "U1-pass1", "01"), 0);
  O_User& user = Current_User();
  EXPECT_EQ(user.Local_User_Type, T_User_Type::utNORMAL_USER);
  EXPECT_EQ(user.Is_Admin(), '0');
  ASSERT_NE(user.Security_Groups().Get("EVERYONE"), nullptr);  // no membership row needed
  ASSERT_NE(user.Security_Groups().Get("CLERKS"), nullptr);
  EXPECT_EQ(user.Module_User_Type("GL"), T_User_Type::utMODULE_COMPANY_SUPER_USER);
  load_user_module_security(user, "AR");
  EXPECT_EQ(user.Module_User_Type("AR"), T_User_Type::utMODULE_SUPER_USER);
  EXPECT_EQ(user.Is_Super("AR"), '1');

  // A company super-user row raises the user to company super user.
  ASSERT_EQ(Update_Fld_Value(session_id(), "S_MODULE_USER_TBL", "OBJ_TYPE;USER_ID;MODULE_ID;COMP_ID",
                             "U;U1;NO;01", "USER_TYPE", "S"),
            0);
  forget_session_authentication(session_id());
  ASSERT_EQ(login_user(session_id(), "GL", "U1", "U1-pass1", "01"), 0);
  load_user_module_security(Current_User(), "AP");
  EXPECT_EQ(Current_User().Is_Admin(), '1');
}

TEST_P(Login_Test, MenuPermissionsOfANormalUserJoinTheGroupsRights) {
  Add_Company("01");
  set_session_comp_id(session_id(), "01");
  Add_User("U1", "N", "U1-pass1");
  Add_Group("G1", false);
  Add_Row("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "G1"}, {"COMP_ID", "01"}});
  auto perm = [&](const char* type, const char* id, const char* menu, const char* letters) {
    Add_Row("S_USER_PERM_TBL", {{"OBJ_TYPE", type},
                                {"USER_ID", id},
                                {"COMP_ID", "01"},
                                {"MODULE_ID", "GL"},
                                {"MENU_ID", menu},
                                {"ACCESSTYPE", "ALL_ACCESS"},
                                {"PERMISSION", letters}});
  };
  perm("U", "U1", "M_A", "I");
  perm("G", "G1", "M_A", "D");
  perm("G", "G1", "M_B", "VP");
  ASSERT_EQ(login_user(session_id(), "GL", "U1", "U1-pass1", "01"), 0);

  o_main_menu menu;
  menu.Module_Id = "GL";
  menu.session_id = session_id();
  for (const char* id : {"M_A", "M_B", "M_C"}) {
    std::unique_ptr<O_Menu_Item> item = menu.Create_Menu_Item();
    item->Id(id);
    item->Access_Type(T_Access_Type::ALL_ACCESS);
    menu.add(std::move(item));
  }
  ASSERT_EQ(load_user_menu_perms(session_id(), T_User_Type::utNORMAL_USER, &menu), 0);
  EXPECT_EQ(menu.Get_Menu_Item("M_A")->Perm().astext(), "ID");
  EXPECT_EQ(menu.Get_Menu_Item("M_B")->Perm().astext(), "VP");
  EXPECT_EQ(menu.Get_Menu_Item("M_C")->Perm().astext(), "");
  EXPECT_FALSE(menu.Get_Menu_Item("M_C")->Visible);

  // A data-entry user takes its rights from the type alone.
  ASSERT_EQ(load_user_menu_perms(session_id(), T_User_Type::utDATA_ENTRY_USER, &menu), 0);
  EXPECT_EQ(menu.Get_Menu_Item("M_B")->Perm().astext(), "");
}

TEST_P(Login_Test, DeletingAGroupRemovesItsMembershipsInEveryCompany) {
  set_session_comp_id(session_id(), "01");
  Add_Group("G1", false);
  Add_Row("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "G1"}, {"COMP_ID", "01"}});
  Add_Row("S_USER_GRP_TBL", {{"USER_ID", "U2"}, {"GROUP_ID", "G1"}, {"COMP_ID", "02"}});
  Add_Row("S_USER_GRP_TBL", {{"USER_ID", "U2"}, {"GROUP_ID", "G2"}, {"COMP_ID", "02"}});
  Add_Module_Row("G", "G1", "GL", "01", "M");

  O_Group group;
  group.session_id = session_id();
  group.SetId("G1");
  ASSERT_EQ(delete_security_object(group), 0);
  const auto count = [&](const char* table) {
    return Table_Rec_Count(session_id(), Registered_Table_By_Name(table), "");
  };
  EXPECT_EQ(count("S_USER_GRP_TBL"), 1);  // only G2's
  EXPECT_EQ(count("S_MODULE_USER_TBL"), 0);
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name("S_USER_TBL"), "OBJ_TYPE = \"G\""), 0);
}

TEST_P(Login_Test, UnknownSessionIdsStayClosedUntilAuthenticated) {
  Add_User("ADM", "A", "Adm-pass1");
  O_Main_Data().single_session = false;
  EXPECT_EQ(find_session("S_STRANGER"), nullptr);
  EXPECT_EQ(find_session("XX"), nullptr);
  const int sessions = Session_List().count();

  ASSERT_EQ(login_user(session_id(), "GL", "ADM", "Adm-pass1", ""), 0);
  EXPECT_TRUE(Session_Admitted(session_id()));
  EXPECT_FALSE(Session_Admitted("S_STRANGER"));
  EXPECT_EQ(find_session("S_STRANGER"), nullptr);
  EXPECT_EQ(Session_List().count(), sessions);
  forget_session_authentication(session_id());
  EXPECT_FALSE(Session_Admitted(session_id()));
}

TEST_P(Login_Test, ProbesLearnNothingAndRepeatedFailuresWait) {
  Add_Company("01");
  Add_User("ADM", "A", "Adm-pass1");
  Add_User("HELD", "A", "Held-pass1", /*held=*/true);
  std::vector<long long> waits;
  Set_Login_Sleeper([&waits](std::chrono::milliseconds wait) { waits.push_back(wait.count()); });

  // The account's state is told only to whoever knows its password.
  EXPECT_EQ(login_user(session_id(), "GL", "HELD", "guess", "01"), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(login_user(session_id(), "GL", "HELD", "Held-pass1", "01"), LOGIN_USER_HELD);

  // Wrong passwords in a row: the first ones cost nothing more, then each next try waits longer; every
  // refusal keeps its audit row.
  Last_Audit();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(login_user(session_id(), "GL", "ADM", "no", "01"), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(Last_Audit(), "02:ADM 02:ADM 02:ADM 02:ADM 02:ADM 02:ADM");
  EXPECT_EQ(waits, (std::vector<long long>{500, 1000, 2000}));
  EXPECT_EQ(Login_Failure_Delay(session_id(), "adm"), std::chrono::milliseconds(4000));  // the id as typed, any case
  // The right password still waits its turn, then clears the count.
  ASSERT_EQ(login_user(session_id(), "GL", "ADM", "Adm-pass1", "01"), 0);
  EXPECT_EQ(waits.back(), 4000);
  EXPECT_EQ(Login_Failure_Delay(session_id(), "ADM"), std::chrono::milliseconds(0));
  forget_session_authentication(session_id());
}

// Wrong passwords typed in one process count in every other: a process started afresh (as each of
// eight started at once is) waits as long as the one that saw them, and a right password clears the
// count for all of them.
TEST_P(Login_Test, WrongPasswordsOfAnotherProcessMakeTheNextTryWait) {
  Add_Company("01");
  Add_User("ADM", "A", "Adm-pass1");
  const pid_t pid = test_support::Spawn_Test_Case(
      "Login_Failure_Worker.TypesWrongPasswords",
      {std::string(kFailureWorkerEnv) + "=" + location().folder() + "|ADM|5"});
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the worker failed";

  EXPECT_EQ(Login_Failure_Count(session_id(), "ADM"), 5);
  EXPECT_EQ(Login_Failure_Delay(session_id(), "Adm"), std::chrono::milliseconds(2000));
  std::vector<long long> waits;
  Set_Login_Sleeper([&waits](std::chrono::milliseconds wait) { waits.push_back(wait.count()); });
  EXPECT_EQ(login_user(session_id(), "GL", "ADM", "still wrong", "01"), LOGIN_PASSWORD_WRONG);
  ASSERT_EQ(login_user(session_id(), "GL", "ADM", "Adm-pass1", "01"), 0);
  EXPECT_EQ(waits, (std::vector<long long>{2000, 4000}));
  EXPECT_EQ(Login_Failure_Count(session_id(), "ADM"), 0);
  EXPECT_EQ(Login_Failure_Delay(session_id(), "ADM"), std::chrono::milliseconds(0));

  // The wait for a count: free tries first, then doubling up to half a minute.
  const std::pair<int, long long> delays[] = {{0, 0}, {2, 0}, {3, 500}, {4, 1000}, {8, 16000}, {9, 30000}, {40, 30000}};
  for (const auto& [failures, wait] : delays)
    EXPECT_EQ(Login_Delay_For_Failures(failures), std::chrono::milliseconds(wait)) << failures;
}

TEST_P(Login_Test, AUserSavedWithoutAPasswordMustSetOneFirst) {
  Add_Company("01");
  ASSERT_EQ(Save_Param_Value(session_id(), "00", "NO", "NO", "S_PASSWORD_LEN", "8"), 0);
  Add_User("EMPTY", "A", "");
  for (const char* typed : {"", " ", "x"})
    EXPECT_EQ(login_user(session_id(), "GL", "EMPTY", typed, "01"), LOGIN_NEW_PASSWORD_REQUIRED) << typed;
  EXPECT_FALSE(session_is_authenticated(session_id()));
  EXPECT_EQ(set_first_password(session_id(), "GL", "EMPTY", "short"), PASSWORD_TOO_SHORT);
  ASSERT_EQ(set_first_password(session_id(), "GL", "EMPTY", "Long-enough1"), 0);
  EXPECT_EQ(login_user(session_id(), "GL", "EMPTY", "", "01"), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(login_user(session_id(), "GL", "EMPTY", "Long-enough1", "01"), 0);
  forget_session_authentication(session_id());
}

TEST_P(Login_Test, AnUnknownIdCostsTheSameWorkAsAKnownOne) {
  Add_Company("01");
  // Real hashing work, as the program does it (the suite otherwise hashes at the minimum).
  Set_Password_Hash_Limits(Default_Password_Hash_Limits());
  Add_User("KNOWN", "A", "Known-pass1");
  const auto time_of = [this](const char* user) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(login_user(session_id(), "GL", user, "wrong password", "01"), 0);
    return std::chrono::steady_clock::now() - start;
  };
  // The quickest of three tries each, taken in turn: a busy machine only ever slows a try down.
  auto known = time_of("KNOWN");
  auto unknown = time_of("NOBODY-AT-ALL");
  for (int i = 0; i < 2; ++i) {
    known = std::min(known, time_of("KNOWN"));
    unknown = std::min(unknown, time_of("NOBODY-AT-ALL"));
  }
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  // Without the decoy hash an unknown id answered in well under a hundredth of a known one's time.
  EXPECT_GT(unknown * 3, known);
}

INSTANTIATE_TEST_SUITE_P(Engines, Login_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// The other process of the test above: types wrong passwords for the user, then ends; skipped in an
// ordinary run.
TEST(Login_Failure_Worker, TypesWrongPasswords) {
  const char* env = std::getenv(kFailureWorkerEnv);
  if (env == nullptr || *env == '\0') GTEST_SKIP() << "runs only as a worker process";
  const T_Strings parts = Split2List(env, "|");
  ASSERT_EQ(parts.size(), 3u);
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  Free_Session_List();
  Basic_Session_List().main_path = parts[0];
  Load_Engine_Choice_From(parts[0]);
  Session_List().global_session()->path(parts[0]);
  const std::string sid = Session_List().global_session()->session_id();
  create_system_tables();
  Set_Login_Sleeper([](std::chrono::milliseconds) {});
  for (int i = 0; i < std::stoi(parts[2]); ++i)
    EXPECT_EQ(login_user(sid, "GL", parts[1], "wrong", "01"), LOGIN_PASSWORD_WRONG) << i;
  Set_Login_Sleeper({});
  Free_Session_List();
  platform::Connection::release_shared();
}

}  // namespace
}  // namespace zyl
