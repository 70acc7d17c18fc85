// Rights a user holds through his groups, as each role meets them through the real log-in and the user
// form. The administrator keeps an administrators' group, a group of module super users and a plain
// tellers' group. A module super user who types the administrators' group into a new user's group grid
// and presses F2 is refused and no administrator is made; a user the administrator put in that group is
// an administrator at his log-in, and the super user can neither open, re-password nor delete him. A
// membership kept in a second company gives nothing in the first. A normal user keeps his own start-up
// language on the user configuration form. The parameter service writes another user's rows only for
// those who may edit him, and his secrets only for an administrator, sealed. A user id "G_..." (the form
// of a group's data-security rows) and a group or member that is not stored are refused.

#include <gtest/gtest.h>

#include "admin/security_admin.h"
#include "admin/user_config_form.h"
#include "admin/user_form.h"
#include "admin_fixture.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/param_table.h"
#include "dictionary/admin_rights.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/secret_store.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class Rights_Through_Groups_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    setenv("XDG_CONFIG_HOME", zyl::testing::Process_Output_Folder("rights_through_groups").c_str(), 1);
    // The administrator's groups: administrators, super users of the ledger, tellers.
    for (const auto& [id, type] : {std::pair{"ADMINS", T_User_Type::utADMIN_USER},
                                   std::pair{"SUPERS", T_User_Type::utMODULE_SUPER_USER},
                                   std::pair{"TELLERS", T_User_Type::utNORMAL_USER}}) {
      T_Group_Edit group;
      group.id = id;
      group.lname = id;
      group.type = type;
      group.module_id = "GL";
      ASSERT_EQ(Save_Group(session_id(), group), 0) << id;
    }
    Add_Principal("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
    Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    Admin_Module_Test::TearDown();
  }

  TSecurity_Form* Open_Users() {
    auto* f = New_Form<TSecurity_Form>();
    f->Start_Form(f);
    f->show();
    return f;
  }
  static void Type(TSecurity_Form& f, std::string_view box, const std::string& text) { Type_In_Box(f, box, text); }
  // The group typed into the grid's first free row, as the user clicks it and types.
  static void Type_Group(TSecurity_Form& f, const std::string& group) {
    O_Custom_Grid& grid = *f.Group_Grid();
    int row = 1;
    while (row <= grid.Row_Count() && !Trim_Text(grid.astext("GROUP_ID", row)).empty()) ++row;
    if (row > grid.Row_Count()) row = grid.Add_Empty_Row();
    const O_Column& col = *grid.get_column_by_id("GROUP_ID");
    platform::simulate_click(grid, col.Left + col.Width / 2,
                             grid.Get_data_Cell_Top(col, row) + grid.Geometry().Row_Height / 2);
    platform::Application::instance().process_messages();
    platform::simulate_typing(f, group);
    platform::simulate_key(f, vk::kTab);
  }
  std::string Last_Shown() const { return shown.empty() ? std::string() : shown.back(); }
  bool Is_Admin_At_Log_In(const std::string& id, const std::string& password, const std::string& comp) {
    forget_session_authentication(session_id());
    EXPECT_EQ(login_user(session_id(), "GL", id, password, comp), 0) << id;
    return check_admin_right(session_id(), T_Admin_Need::Administrator) == 0;
  }
};

// The road of the review: a super user makes a new user and gives him the administrators' group.
TEST_P(Rights_Through_Groups_Test, ASuperUserCannotMakeAnAdministratorThroughAGroup) {
  Log_In("MSUP", "Msup-pass1");
  TSecurity_Form* f = Open_Users();
  Type(*f, "USER_ID", "MOLE");
  Type(*f, "LNAME", "Mole");
  Type(*f, "PASSWORD", "Mole-pass1");
  Type(*f, "VALID_PASSWORD", "Mole-pass1");
  Type_Group(*f, "ADMINS");
  EXPECT_EQ(f->Group_Grid()->astext("GROUP_ID", 1), "ADMINS");
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  EXPECT_EQ(Last_Shown().find("saved"), std::string::npos) << Last_Shown();
  EXPECT_NE(Last_Shown().find("Security is High"), std::string::npos) << Last_Shown();
  EXPECT_EQ(User_Word("MOLE"), "");
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "USER_ID;GROUP_ID", "GROUP_ID", "MOLE;ADMINS"), "");
  // Nor a group of super users; the tellers' group he may give.
  for (const char* high : {"ADMINS", "SUPERS"}) {
    T_User_Edit edit;
    ASSERT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), 0);
    edit.groups = {"TELLERS", high};
    EXPECT_EQ(Save_User(session_id(), edit), USER_SECURITY_HIGH) << high;
  }
  Type(*f, "USER_ID", "CLERK");
  Type_Group(*f, "TELLERS");
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  EXPECT_NE(Last_Shown().find("saved"), std::string::npos) << Last_Shown();
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "USER_ID;GROUP_ID", "GROUP_ID", "CLERK;TELLERS"), "TELLERS");
  EXPECT_FALSE(Is_Admin_At_Log_In("CLERK", "Clerk-pass1", comp_));
}

// An administrator built through a group: the administrator puts BOSS in the administrators' group;
// BOSS is an administrator at his log-in, and the super user may neither open, re-password nor delete
// him.
TEST_P(Rights_Through_Groups_Test, AnAdministratorThroughAGroupIsOutOfASuperUsersReach) {
  Add_Principal("BOSS", T_User_Type::utNORMAL_USER, "Boss-pass1");
  TSecurity_Form* f = Open_Users();
  Type(*f, "USER_ID", "BOSS");
  Type_Group(*f, "ADMINS");
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  ASSERT_NE(Last_Shown().find("saved"), std::string::npos) << Last_Shown();
  EXPECT_TRUE(Is_Admin_At_Log_In("BOSS", "Boss-pass1", comp_));

  delete f;
  Log_In("MSUP", "Msup-pass1");
  TSecurity_Form* g = Open_Users();
  shown.clear();
  Type(*g, "USER_ID", "BOSS");
  EXPECT_NE(Last_Shown().find("Security is High"), std::string::npos) << Last_Shown();
  EXPECT_EQ(g->Edit("USER_ID")->text(), "");
  T_User_Edit edit;
  EXPECT_EQ(Load_User_Edit(session_id(), "BOSS", "GL", edit), USER_SECURITY_HIGH);
  // What the form would send had it opened him: a new password for him.
  edit = T_User_Edit{};
  edit.id = "BOSS";
  edit.lname = "Boss";
  edit.password = edit.confirmation = "Stolen-pass1";
  edit.module_id = "GL";
  const std::string word = User_Word("BOSS");
  EXPECT_EQ(Save_User(session_id(), edit), USER_SECURITY_HIGH);
  EXPECT_EQ(User_Word("BOSS"), word);
  EXPECT_EQ(Delete_User(session_id(), "BOSS"), USER_SECURITY_HIGH);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID", "U;BOSS"), "BOSS");
  // The same through the group of super users.
  Log_In("001", "Adm-pass1");
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), 0);
  edit.groups = {"SUPERS"};
  ASSERT_EQ(Save_User(session_id(), edit), 0);
  Log_In("MSUP", "Msup-pass1");
  EXPECT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), USER_SECURITY_HIGH);
}

// Two companies: a membership of the administrators' group kept in the second company makes the user
// no administrator in the first, whose user form shows no such membership.
TEST_P(Rights_Through_Groups_Test, AMembershipOfAnotherCompanyGivesNothingHere) {
  const std::string other = "C2";
  for (const std::string& comp : {comp_, other}) {
    if (Cell("S_MASTER_COMP_TBL", "COMP_ID", "COMP_ID", comp).empty()) {
      ASSERT_EQ(Add("S_MASTER_COMP_TBL", {{"COMP_ID", comp}}), 0) << comp;
    }
  }
  ASSERT_TRUE(Is_Admin_At_Log_In("001", "Adm-pass1", other));
  T_User_Edit edit;
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), 0);
  edit.groups = {"ADMINS"};
  ASSERT_EQ(Save_User(session_id(), edit), 0);
  EXPECT_TRUE(Is_Admin_At_Log_In("CLERK", "Clerk-pass1", other));

  EXPECT_FALSE(Is_Admin_At_Log_In("CLERK", "Clerk-pass1", comp_));
  Log_In("001", "Adm-pass1");
  TSecurity_Form* f = Open_Users();
  Type(*f, "USER_ID", "CLERK");
  EXPECT_EQ(Trim_Text(f->Group_Grid()->astext("GROUP_ID", 1)), "");
  Png(*f, "rights_user_form_other_company");
}

// A normal user saves his own start-up language on the user configuration form.
TEST_P(Rights_Through_Groups_Test, ANormalUserKeepsHisOwnConfiguration) {
  Log_In("CLERK", "Clerk-pass1");
  auto* f = Open_By_Id<TConfig_form>("CONFIG_FORM");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->User_Id(), "CLERK");
  ASSERT_NE(f->Lang_Box(), nullptr);
  f->Lang_Box()->Selected_Item(1);
  Png(*f, "rights_user_config_normal_user");
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  for (const std::string& text : shown) EXPECT_EQ(text.find("1101"), std::string::npos) << text;
  EXPECT_EQ(Cell("S_MODULE_USER_TBL", "OBJ_TYPE;USER_ID;MODULE_ID", "LANG", "U;CLERK;GL"), "1");
  // His type is as the administrator left it.
  EXPECT_EQ(Cell("S_MODULE_USER_TBL", "OBJ_TYPE;USER_ID;MODULE_ID", "USER_TYPE", "U;CLERK;GL"), "N");
}

// The parameter service asks who writes: his own rows anybody, another user's rows who may edit that
// user, another user's secrets an administrator alone; a secret is stored sealed on every road.
TEST_P(Rights_Through_Groups_Test, TheParameterServiceChecksWhoseRowsAreWritten) {
  struct T_Case {
    const char* caller;
    const char* password;
    const char* user_no;
    const char* param;
    T_Result result;
  };
  const T_Case cases[] = {
      {"CLERK", "Clerk-pass1", "CLERK", "_USE_ALARM", 0},
      {"CLERK", "Clerk-pass1", "CLERK", "S_SMTP_USER_PASSWORD", 0},
      {"CLERK", "Clerk-pass1", "MSUP", "_USE_ALARM", ADMIN_ONLY},
      {"CLERK", "Clerk-pass1", "001", "S_SMTP_USER_PASSWORD", ADMIN_ONLY},
      {"CLERK", "Clerk-pass1", "NO", "S_SMTP_USER_PASSWORD", ADMIN_ONLY},
      {"MSUP", "Msup-pass1", "CLERK", "_USE_ALARM", 0},
      {"MSUP", "Msup-pass1", "CLERK", "S_SMTP_USER_PASSWORD", ADMIN_ONLY},
      {"MSUP", "Msup-pass1", "001", "_USE_ALARM", USER_SECURITY_HIGH},
      {"001", "Adm-pass1", "CLERK", "S_SMTP_USER_PASSWORD", 0},
  };
  for (const T_Case& c : cases) {
    Log_In(c.caller, c.password);
    const std::string value = std::string("Value-of-") + c.caller;
    EXPECT_EQ(Save_Param_Value(session_id(), "00", comp_, c.user_no, c.param, value), c.result)
        << c.caller << " " << c.user_no << " " << c.param;
    const std::string stored = Cell("S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL",
                                    comp_ + ";" + c.user_no + ";" + c.param);
    if (c.result != 0) {
      EXPECT_EQ(stored.find(value), std::string::npos) << c.caller << " " << c.user_no;
    } else if (Is_Secret_Param(c.param)) {
      EXPECT_TRUE(Is_Sealed(stored)) << stored;
      EXPECT_EQ(Open_Secret(session_id(), stored), value);
    } else {
      EXPECT_EQ(Trim_Text(stored), value);
    }
  }
}

// A user id of a group's data-security form, and a group or member that is not stored, are refused.
TEST_P(Rights_Through_Groups_Test, GroupRowIdsAndUnknownMembershipsAreRefused) {
  TSecurity_Form* f = Open_Users();
  Type(*f, "USER_ID", "G_TELLERS");
  Type(*f, "LNAME", "Not a group");
  Type(*f, "PASSWORD", "Some-pass1");
  Type(*f, "VALID_PASSWORD", "Some-pass1");
  EXPECT_EQ(f->Save_User_Click(), INVALID_USER_ID);
  EXPECT_EQ(User_Word("G_TELLERS"), "");

  Type(*f, "USER_ID", "CLERK");
  Type_Group(*f, "NOSUCH");
  EXPECT_EQ(f->Save_User_Click(), -1225);
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "USER_ID;GROUP_ID", "GROUP_ID", "CLERK;NOSUCH"), "");
  // A user's id is no group, a group's id no member.
  T_User_Edit edit;
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), 0);
  edit.groups = {"MSUP"};
  EXPECT_EQ(Save_User(session_id(), edit), -1225);
  T_Group_Edit group;
  ASSERT_EQ(Load_Group_Edit(session_id(), "TELLERS", "GL", group), 0);
  group.members = {"CLERK", "SUPERS"};
  EXPECT_EQ(Save_Group(session_id(), group), -1225);
  group.members = {"CLERK"};
  EXPECT_EQ(Save_Group(session_id(), group), 0);
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "USER_ID;GROUP_ID", "GROUP_ID", "CLERK;TELLERS"), "TELLERS");
}

INSTANTIATE_TEST_SUITE_P(Engines, Rights_Through_Groups_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
