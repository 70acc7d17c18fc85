// The user configuration form: a user keeps his own mail and WhatsApp settings (the secrets stored
// sealed) and tries them with the test button; an administrator chooses another user and edits his,
// while a normal user cannot reach another user's settings.

#include "config_form_fixture.h"
#include "admin/secret_store.h"
#include "admin/user_config_form.h"
#include "database/param_table.h"
#include "loopback_fakes.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class User_Config_Form_Test : public Config_Form_Test {
 protected:
  void SetUp() override {
    Config_Form_Test::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) Add_User("NORA", "N");
  }
  TConfig_form* Open_Config() { return Config_Form_Test::Open_Config<TConfig_form>("CONFIG_FORM"); }
  std::string Stored(const std::string& user, const std::string& id) {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL",
                                      get_session_comp_id(session_id()) + ";" + user + ";" + id));
  }
};

TEST_P(User_Config_Form_Test, AUserKeepsAndTriesHisOwnMessagingSettings) {
  Fake_Http_Server gateway;
  set_session_user_id(session_id(), "NORA");
  TConfig_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->User_Id(), "NORA");
  Type_In(*f, "S_WHATS_PROVIDER_URL", gateway.Url());
  Type_In(*f, "S_WHATS_USER_ID", "INST7");
  Type_In(*f, "S_WHATS_TOKEN", "Nora-Token-1");
  Type_In(*f, "S_WHATS_TEST", "501");
  Click(*f, "TEST_WHATS_BTN");
  EXPECT_NE(shown.back().find("Operation Done Successfully"), std::string::npos);
  ASSERT_EQ(gateway.Requests().size(), 1u);
  EXPECT_EQ(gateway.Requests()[0].Path, "/INST7/messages/chat");
  Save_Png(*f, "admin_user_config_latin");
  f->Language(T_Language::ARABIC);
  Save_Png(*f, "admin_user_config_arabic");
  f->Language(T_Language::LATIN);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Stored("NORA", "S_WHATS_USER_ID"), "INST7");
  EXPECT_TRUE(Is_Sealed(Stored("NORA", "S_WHATS_TOKEN")));
  EXPECT_EQ(Stored("NORA", "S_WHATS_TOKEN").find("Nora-Token"), std::string::npos);
  set_session_user_id(session_id(), "SAM");
}

TEST_P(User_Config_Form_Test, OnlyAnAdministratorOpensAnotherUsersSettings) {
  // SAM, an administrator, opens NORA's settings and sees what she stored.
  ASSERT_EQ(Save_Param_Value(session_id(), "00", get_session_comp_id(session_id()), "NORA", "S_SMTP_SERVER_NAME",
                             "mail.nora.test"),
            0);
  TConfig_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->User_Id(), "SAM");
  EXPECT_EQ(f->Ctrl("S_SMTP_SERVER_NAME")->AsText(), "");
  Type_In(*f, "USER_ID_CTRL", "NORA");
  EXPECT_EQ(f->User_Id(), "NORA");
  EXPECT_EQ(f->Ctrl("S_SMTP_SERVER_NAME")->AsText(), "mail.nora.test");
  // An unknown user is refused.
  Type_In(*f, "USER_ID_CTRL", "NOBODY");
  EXPECT_EQ(f->User_Id(), "NORA");

  // NORA is no administrator: the box is not hers to change, and choosing SAM is refused.
  delete f;
  set_session_user_id(session_id(), "NORA");
  TConfig_form* g = Open_Config();
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->Ctrl("USER_ID_CTRL")->Is_Editable(), LOGIC_TRUE);
  g->Ctrl("USER_ID_CTRL")->AsText("SAM");
  EXPECT_NE(g->Show_User(), 0);
  EXPECT_EQ(g->User_Id(), "NORA");
  set_session_user_id(session_id(), "SAM");
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Config_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
