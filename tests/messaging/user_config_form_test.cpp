// The user configuration form: a user keeps his own mail and WhatsApp settings (the secrets stored
// sealed) and tries them with the test button; an administrator chooses another user and edits his,
// while a normal user cannot reach another user's settings.

#include <cstdlib>

#include "../forms/data_form_fixture.h"
#include "admin/admin_module.h"
#include "admin/secret_store.h"
#include "admin/user_config_form.h"
#include "controls/custom_buttons.h"
#include "database/param_table.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "loopback_fakes.h"
#include "messaging/messaging_module.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class User_Config_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    setenv("XDG_CONFIG_HOME", (Output_Dir() / "user_config_form").c_str(), 1);
    Add_User("SAM", "A");
    Add_User("NORA", "N");
    ASSERT_EQ(Start_Admin_Module(), 0);
    ASSERT_EQ(Start_Messaging_Module(), 0);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      Stop_Messaging_Module();
      Stop_Admin_Module();
    }
    unsetenv("XDG_CONFIG_HOME");
    Data_Form_Test::TearDown();
  }
  TConfig_form* Open_Config() {
    auto* f = dynamic_cast<TConfig_form*>(Create_Form_By_Id("CONFIG_FORM"));
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    f->session_id(session_id());
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->Start_Form(f);
    f->show();
    platform::Application::instance().process_messages();
    return f;
  }
  void Type_In(TConfig_form& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    for (platform::Control* p = c; p; p = p->parent())
      if (auto* sheet = dynamic_cast<platform::TabSheet*>(p)) {
        if (auto* pages = dynamic_cast<platform::PageControl*>(sheet->parent())) pages->set_active_page(sheet);
        break;
      }
    platform::Application::instance().process_messages();
    f.focus_control(c->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  std::string Stored(const std::string& user, const std::string& id) {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL",
                                      get_session_comp_id(session_id()) + ";" + user + ";" + id));
  }
  void Save_Png(TConfig_form& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file((Output_Dir() / ("admin_user_config_" + name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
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
  platform::simulate_click(*dynamic_cast<o_button*>(f->find_component("TEST_WHATS_BTN")));
  platform::Application::instance().process_messages();
  EXPECT_NE(shown.back().find("Operation Done Successfully"), std::string::npos);
  ASSERT_EQ(gateway.Requests().size(), 1u);
  EXPECT_EQ(gateway.Requests()[0].Path, "/INST7/messages/chat");
  Save_Png(*f, "latin");
  f->Language(T_Language::ARABIC);
  Save_Png(*f, "arabic");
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
