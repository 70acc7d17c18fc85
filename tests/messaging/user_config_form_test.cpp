// The user configuration form: a user keeps his own mail and WhatsApp settings (the secrets stored
// sealed) and tries them with the test button; an administrator chooses another user and edits his,
// while a normal user cannot reach another user's settings.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "config_form_fixture.h"
#include "foundation/secret_store.h"
#include "admin/defaults_ctrls.h"
#include "admin/user_config_form.h"
#include "database/display_defaults.h"
#include "database/records.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "platform/ui/misc_controls.h"
#include "controls/combo_box.h"
#include "database/param_table.h"
#include "shell/styles.h"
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

// An administrator sets NORA's style and Outlook flag: both stored as hers (the style for all
// companies), the running style untouched (it is not his own); opened again, her stored Outlook flag
// shows ticked, and saving without touching it keeps it (a box that started unticked would turn it
// off). His own style, saved with the button beside it, is switched on at once.
TEST_P(User_Config_Form_Test, AUsersStyleAndOutlookFlagAreKept) {
  // A style beside the standard look, in the program's styles folder; named by the process, as the
  // program's other processes (the other engine's case) use the folder at the same time.
  Free_Styles();
  const std::string dusk = "Dusk" + std::to_string(::getpid());
  const std::filesystem::path folder = Styles_Folder();
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (dusk + ".qss")) << "QWidget { background: #303040; }\n/* @panel: #303040 */\n";
  struct Cleanup {
    std::filesystem::path file;
    ~Cleanup() {
      Free_Styles();
      std::filesystem::remove(file);
    }
  } cleanup{folder / (dusk + ".qss")};
  const auto pick = [](O_ComboBox& box, const std::string& name) {
    for (int i = 0; i < box.Items_Count(); ++i)
      if (box.Items_Buffer_Latin()[static_cast<std::size_t>(i)] == name) box.Selected_Item(i);
    return box.Selected_Item();
  };
  TConfig_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TConfig_form> first(f);
  Type_In(*f, "USER_ID_CTRL", "NORA");
  ASSERT_EQ(f->User_Id(), "NORA");
  EXPECT_EQ(f->Ctrl("S_USE_OUTLOOK_MAIL")->AsText(), "0");
  auto* styles = dynamic_cast<O_ComboBox*>(f->Ctrl("USER_STYLE"));
  ASSERT_NE(styles, nullptr);
  ASSERT_GE(styles->Items_Count(), 2);
  EXPECT_EQ(styles->Items_Buffer_Latin()[0], "Windows");
  EXPECT_EQ(styles->Selected_Item(), -1);
  ASSERT_GE(pick(*styles, dusk), 0);
  for (platform::Control* p = f->Ctrl("S_USE_OUTLOOK_MAIL"); p; p = p->parent())
    if (auto* sheet = dynamic_cast<platform::TabSheet*>(p)) {
      dynamic_cast<platform::PageControl*>(sheet->parent())->set_active_page(sheet);
      break;
    }
  platform::Application::instance().process_messages();
  platform::simulate_click(*f->Ctrl("S_USE_OUTLOOK_MAIL")->Edit_Ctrl(), 8, 10);
  EXPECT_EQ(f->Ctrl("S_USE_OUTLOOK_MAIL")->AsText(), "1");
  Save_Png(*f, "admin_user_config_gen_latin");
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Stored("NORA", "_USE_OUTLOOK_MAIL"), "1");
  EXPECT_EQ(Trim_Text(Get_Param_Value(session_id(), "NORA", "_USER_STYLE")), dusk);
  EXPECT_EQ(Active_Style(), "Windows") << "another user's style does not switch the running one";
  if (first) delete first.get();

  TConfig_form* g = Open_Config();
  ASSERT_NE(g, nullptr);
  platform::ComponentRef<TConfig_form> second(g);
  Type_In(*g, "USER_ID_CTRL", "NORA");
  EXPECT_EQ(g->Ctrl("S_USE_OUTLOOK_MAIL")->AsText(), "1");
  EXPECT_EQ(dynamic_cast<O_ComboBox*>(g->Ctrl("USER_STYLE"))->AsText(), dusk);
  ASSERT_EQ(g->Save_Config(), 0);
  EXPECT_EQ(Stored("NORA", "_USE_OUTLOOK_MAIL"), "1");
  // His own: the button switches it on at once.
  Type_In(*g, "USER_ID_CTRL", "SAM");
  ASSERT_GE(pick(*dynamic_cast<O_ComboBox*>(g->Ctrl("USER_STYLE")), dusk), 0);
  Click(*g, "Save_style_btn");
  EXPECT_EQ(Trim_Text(Get_Param_Value(session_id(), "SAM", "_USER_STYLE")), dusk);
  EXPECT_EQ(Active_Style(), dusk);
  if (second) delete second.get();
}

// Display defaults are a user's own: an administrator gives NORA an edit colour (the button beside
// its sample) and a report font; her row keeps them as her own and the running look stays his.
// NORA then saves her own background colour: it is what she sees at once.
TEST_P(User_Config_Form_Test, AUsersDisplayDefaultsAreHisOwn) {
  const platform::Color kNora_Edit = platform::make_rgb(230, 240, 255), kNora_Back = platform::make_rgb(200, 200, 170);
  const T_Color running_edit = Get_Defaults()->Edit_Color;
  TConfig_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TConfig_form> first(f);
  Type_In(*f, "USER_ID_CTRL", "NORA");
  ASSERT_EQ(f->User_Id(), "NORA");
  host.answer_color(kNora_Edit);
  Click(*f, "O_UserBtn1");
  EXPECT_EQ(Decl_Label(*f, "Edit_Color_Frame")->color(), kNora_Edit);
  platform::simulate_click(*f->Ctrl("REP_USER_DEFINED_CHECK")->Edit_Ctrl(), 8, 10);
  platform::Font font;
  font.set_name("Courier New");
  font.set_size(9);
  host.answer_font(font);
  Click(*f, "Column_Data_Font_Button");
  for (const char* page : {"Basic Setting", "Text Setting", "Report Fonts", "Grid Fonts"}) {
    for (platform::Control* p = f->Ctrl("REP_USER_DEFINED_CHECK"); p; p = p->parent())
      if (auto* pages = dynamic_cast<platform::PageControl*>(p)) {
        for (int i = 0; i < pages->page_count(); ++i)
          if (pages->page(i)->text() == page) pages->set_active_page(pages->page(i));
        break;
      }
    Save_Png(*f, std::string("admin_user_config_") + page + "_latin");
    f->Language(T_Language::ARABIC);
    Save_Png(*f, std::string("admin_user_config_") + page + "_arabic");
    f->Language(T_Language::LATIN);
  }
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  auto row = [&](const char* user, const char* column) {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "S_USER_TBL", "OBJ_TYPE;USER_ID", column, std::string("U;") + user));
  };
  EXPECT_EQ(row("NORA", "OWNER_DEF"), "1");
  EXPECT_EQ(row("NORA", "EDIT_COLOR"), std::to_string(kNora_Edit));
  EXPECT_EQ(row("NORA", "R_User"), "1");
  EXPECT_EQ(Split_Font_Text(row("NORA", "R_COLFNT")).name, "Courier New");
  EXPECT_EQ(Get_Defaults()->Edit_Color, running_edit) << "another user's defaults are not the running ones";
  if (first) delete first.get();

  // NORA herself, logged in: her own settings shown, her new background taken at once.
  set_session_user_id(session_id(), "NORA");
  load_current_user(session_id());
  TConfig_form* g = Open_Config();
  ASSERT_NE(g, nullptr);
  platform::ComponentRef<TConfig_form> second(g);
  EXPECT_EQ(Decl_Label(*g, "Edit_Color_Frame")->color(), kNora_Edit);
  host.answer_color(kNora_Back);
  Click(*g, "Disable_Color_Btn");
  platform::simulate_click(*g->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(row("NORA", "DS_COLOR"), std::to_string(kNora_Back));
  EXPECT_EQ(Get_Defaults()->Disable_Edit_Color, static_cast<T_Color>(kNora_Back));
  EXPECT_EQ(Get_Defaults()->Edit_Color, static_cast<T_Color>(kNora_Edit));
  if (second) delete second.get();
  set_session_user_id(session_id(), "SAM");
  load_current_user(session_id());
  Get_Defaults()->Init_Defaults();
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Config_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
