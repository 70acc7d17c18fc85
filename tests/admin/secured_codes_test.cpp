// Codes secured for a user stay out of his ledger searches: the administrator lists account
// 1-01-001-0002 as denied to CLERK in the data security form (a definition form's "User Data
// Security" entry opens it on the accounts), then CLERK logs in and opens the accounts' search as F5
// does on the budget form's account box: the denied account is not among the rows, the others are.

#include <gtest/gtest.h>

#include "../ledger/gl_form_fixture.h"
#include "admin/data_security.h"
#include "admin/data_security_form.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "database/records.h"
#include "dictionary/record_security.h"
#include "forms/search_form.h"
#include "foundation/scramble.h"
#include "grids/custom_grid.h"
#include "grids/search_grid.h"
#include "ledger/gl_budget_form.h"
#include "ledger/gl_search_forms.h"
#include "platform/ui/misc_controls.h"
#include "../controls/test_output.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Secured_Codes_Test : public GL_Form_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Install_Search_Form_Services();
    O_Main_Data().main_module_id = "GL";
    host.on_form("S_GL_AC", [this](platform::Form& form) {
      auto* s = dynamic_cast<TS_GL_AC*>(&form);
      if (!s) return platform::mrCancel;
      for (int r = 1; r <= s->Grid().Last_Visible_Record(); ++r)
        listed.push_back(Trim_Text(s->Grid().Cell_Display_Text(*s->Col("GL_AC_ID"), r)));
      return platform::mrCancel;
    });
  }
  void TearDown() override {
    if (!IsSkipped()) forget_session_authentication(session_id());
    Set_Session_Admission({});
    Current_User().Security_Groups().clear_data();
    Current_User().Modules_Security().clear_data();
    Current_User().Id("");
    Forget_Dict_Security_Failures();
    O_Main_Data().User_Dict_Security.clear();
    Remove_Search_Form_Services();
    GL_Form_Test::TearDown();
  }
  std::vector<std::string> listed;
  // The normal user CLERK of the ledger, with his password.
  void Add_Clerk() {
    O_User clerk;
    clerk.session_id = session_id();
    clerk.Comp_Id = "001";
    clerk.SetId("CLERK");
    clerk.Set_Password("Clerk#2024x");
    ASSERT_EQ(save_security_object(clerk), 0);
    ASSERT_EQ(save_module_security(*new O_Module_Security_Class(&clerk, "GL")), 0);
  }
  // F5 on the account box of the budget form (the search lists the budgetary detail accounts): the
  // codes the search form lists.
  std::vector<std::string> Searched_Accounts() {
    listed.clear();
    auto* budget = Open<TB_GL_BUDGET>("B_GL_BUDGET");
    if (budget == nullptr) return listed;
    O_Control* acc = budget->Ctrl("ACC");
    budget->focus_control(acc->Edit_Ctrl(), true);
    platform::simulate_key(*budget, platform::vk::f(5));
    delete budget;
    return listed;
  }
};

TEST_P(Secured_Codes_Test, ADeniedAccountIsNotInTheUsersSearch) {
  Add_Account("1-00-000-0000", "0", "0");
  for (const char* code : {"1-01-001-0001", "1-01-001-0002", "1-01-001-0003"})
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"LNAME", std::string("Account ") + code}, {"AC_GRP", "0"},
                                {"DETAILED", "1"}, {"HAS_BUDGET", "1"}}),
              0);
  Add_Clerk();
  if (HasFatalFailure()) return;

  // The administrator's list, made in the form on the accounts' dictionary.
  auto* sec = new TDict_Data_User_Security_Form(&platform::Application::instance());
  sec->session_id(session_id());
  sec->Language(T_Language::LATIN);
  sec->Fix_Dictionary("ACC");
  sec->Start_Form(sec);
  sec->show();
  EXPECT_EQ(sec->Dict_Id(), "ACC");
  EXPECT_EQ(sec->Grid_Caption()->text(), "Codes Can not be Accessed");
  sec->User_Box()->set_focus();
  platform::simulate_typing(*sec, "CLERK");
  platform::simulate_key(*sec, platform::vk::kTab);
  O_Custom_Grid* grid = sec->Grid();
  grid->astext("ID_CODE", grid->Row_Count() == 1 && grid->Empty_Row(1) == LOGIC_TRUE ? 1 : grid->Add_Empty_Row(),
               "1-01-001-0002");
  shown.clear();
  platform::simulate_click(*dynamic_cast<platform::Control*>(sec->find_component("SYS_BTN_PROCESS")));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  platform::Bitmap shot;
  if (platform::render_control(*sec, shot)) shot.save_to_file(zyl::testing::Test_Output_Folder() + "/data_security_en.png");
  sec->close();

  const std::vector<std::string> before = Searched_Accounts();
  EXPECT_NE(std::find(before.begin(), before.end(), "1-01-001-0002"), before.end());
  forget_session_authentication(session_id());
  ASSERT_EQ(login_user(session_id(), "GL", "CLERK", "Clerk#2024x", "001"), 0);
  ASSERT_EQ(load_all_dict_security(session_id()), 0);
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_USER_ACCESS_TBL", "USER_ID;DICT_ID", "ID_CODE", "CLERK;ACC"),
            "1-01-001-0002");
  const std::vector<std::string> after = Searched_Accounts();
  EXPECT_EQ(std::find(after.begin(), after.end(), "1-01-001-0002"), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "1-01-001-0003"), after.end())
      << after.size() << " " << (shown.empty() ? "" : shown.back());
  // He may not change his own list.
  EXPECT_NE(Save_Principal_Codes(session_id(), "", "GL", "ACC", false, "CLERK", {}), 0);
}

// From System Tools: the dictionary and the code typed, the user checked in the list, PROCESS writes
// his row; a user who may not administer is refused and nothing changes.
TEST_P(Secured_Codes_Test, TheUsersOfOneCodeFromSystemTools) {
  Add_Account("1-00-000-0000", "0", "0");
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0005"}, {"LNAME", "Cash"}, {"AC_GRP", "0"}, {"DETAILED", "1"}}),
            0);
  Add_Clerk();
  if (HasFatalFailure()) return;

  auto* sec = new TDict_Data_Security_Form(&platform::Application::instance());
  sec->session_id(session_id());
  sec->Language(T_Language::LATIN);
  sec->Start_Form(sec);
  sec->show();
  int acc = -1;
  for (int i = 0; i < static_cast<int>(sec->Dict_Box()->items().size()); ++i) {
    sec->Dict_Box()->set_item_index(i);
    if (sec->Dict_Id() == "ACC") acc = i;
  }
  ASSERT_GE(acc, 0);
  sec->Dict_Box()->set_item_index(acc);
  sec->Dict_Box()->on_change(*sec->Dict_Box());
  sec->Code_Box()->set_focus();
  platform::simulate_typing(*sec, "1-01-001-0005");
  platform::simulate_key(*sec, platform::vk::kTab);
  EXPECT_FALSE(sec->User_Checked("CLERK"));
  sec->Check_User("CLERK", true);
  shown.clear();
  platform::simulate_click(*dynamic_cast<platform::Control*>(sec->find_component("SYS_BTN_PROCESS")));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_USER_ACCESS_TBL", "USER_ID;DICT_ID", "ID_CODE", "CLERK;ACC"),
            "1-01-001-0005");
  platform::Bitmap shot;
  if (platform::render_control(*sec, shot))
    shot.save_to_file(zyl::testing::Test_Output_Folder() + "/dict_data_security_en.png");
  delete sec;

  // The clerk himself cannot take his name off the list.
  forget_session_authentication(session_id());
  ASSERT_EQ(login_user(session_id(), "GL", "CLERK", "Clerk#2024x", "001"), 0);
  auto* again = new TDict_Data_Security_Form(&platform::Application::instance());
  again->session_id(session_id());
  again->Start_Form(again);
  for (int i = 0; i < static_cast<int>(again->Dict_Box()->items().size()); ++i) {
    again->Dict_Box()->set_item_index(i);
    if (again->Dict_Id() == "ACC") break;
  }
  again->Dict_Box()->on_change(*again->Dict_Box());
  again->Code_Box()->set_text_silently("1-01-001-0005");
  EXPECT_EQ(again->ID_CTRLValidate(), 0);
  again->Check_User("CLERK", false);
  EXPECT_EQ(again->O_PFrmProp1DoIt(), ADMIN_ONLY);
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_USER_ACCESS_TBL", "USER_ID;DICT_ID", "ID_CODE", "CLERK;ACC"),
            "1-01-001-0005");
  delete again;
}

// A code denied to the clerk binds the voucher service once he has logged in: his voucher naming a
// denied account is refused, the message names the account, nothing is stored; a voucher on the
// accounts he may use saves.
TEST_P(Secured_Codes_Test, TheLoggedInClerksVoucherOnADeniedAccountIsRefusedByTheService) {
  Add_Account("1-01", "0", "0");
  Add_Account("2-01", "1", "0");
  Add_Account("1-01-001-0001", "0");
  Add_Account("2-01-001-0001", "1");
  Add_Account("2-02-001-0001", "1");
  Add_Clerk();
  if (HasFatalFailure()) return;
  ASSERT_EQ(Add("S_USER_ACCESS_TBL",
                {{"COMP_ID", get_session_comp_id(session_id())}, {"USER_ID", "CLERK"}, {"DICT_ID", "ACC"}, {"ID_CODE", "2-01"}}),
            0);
  forget_session_authentication(session_id());
  ASSERT_EQ(login_user(session_id(), "GL", "CLERK", "Clerk#2024x", "001"), 0);
  ASSERT_EQ(load_all_dict_security(session_id()), 0);
  const auto save = [this](const char* account) {
    auto jv = New_JV("01", "2024-01-10");
    Line(*jv, "1-01-001-0001", 10, 0);
    Line(*jv, account, 0, 10);
    return jv->Save_Voucher();
  };
  EXPECT_EQ(save("2-01-001-0001"), CODE_IS_SECURED);
  std::string atext, ltext;
  ASSERT_TRUE(take_session_error_detail(session_id(), CODE_IS_SECURED, atext, ltext));
  EXPECT_NE(ltext.find("2-01-001-0001"), std::string::npos) << ltext;
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(save("2-02-001-0001"), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Secured_Codes_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
