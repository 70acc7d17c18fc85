#pragma once

// The configuration forms as System Tools opens them (by form id, after the administration and
// messaging starts), with typing into a box as the user does: its page brought to the front, the box
// focused, the text typed, Tab to leave it.

#include <cstdlib>
#include <string>

#include "../controls/test_output.h"
#include "../forms/data_form_fixture.h"
#include "admin/admin_module.h"
#include "admin/config_form_base.h"
#include "controls/custom_buttons.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "messaging/messaging_module.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test {

// A configuration form opened by its id on the session, as System Tools opens it: started before it is
// shown.
template <class F>
F* Open_Config_Form(std::string_view session_id, std::string_view form_id) {
  auto* f = dynamic_cast<F*>(Create_Form_By_Id(form_id));
  EXPECT_NE(f, nullptr) << form_id;
  if (!f) return nullptr;
  f->session_id(session_id);
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Start_Form(f);
  f->show();
  platform::Application::instance().process_messages();
  return f;
}
// The page that holds the box brought to the front, as a click on its tab does.
inline void Show_Page_Of_Ctrl(platform::Control& c) {
  for (platform::Control* p = &c; p; p = p->parent())
    if (auto* sheet = dynamic_cast<platform::TabSheet*>(p)) {
      if (auto* pages = dynamic_cast<platform::PageControl*>(sheet->parent())) pages->set_active_page(sheet);
      break;
    }
  platform::Application::instance().process_messages();
}
// Typing into a box as the user does: its page to the front, the box focused, the text typed, Tab.
inline void Type_Into_Config(O_Config_Form_Base& f, const char* id, const std::string& text) {
  O_Control* c = f.Ctrl(id);
  ASSERT_NE(c, nullptr) << id;
  ASSERT_NE(c->Edit_Ctrl(), nullptr) << id;
  Show_Page_Of_Ctrl(*c);
  f.focus_control(c->Edit_Ctrl(), true);
  if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
  platform::simulate_typing(f, text);
  platform::simulate_key(f, platform::vk::kTab);
}

class Config_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    setenv("XDG_CONFIG_HOME", zyl::testing::Process_Output_Folder("config_forms").c_str(), 1);
    Add_User("SAM", "A");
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
  template <class F>
  F* Open_Config(std::string_view form_id) {
    return Open_Config_Form<F>(session_id(), form_id);
  }
  static void Show_Page_Of(platform::Control& c) { Show_Page_Of_Ctrl(c); }
  void Type_In(O_Config_Form_Base& f, const char* id, const std::string& text) { Type_Into_Config(f, id, text); }
  void Click(O_Config_Form_Base& f, const char* id) {
    auto* b = dynamic_cast<o_button*>(f.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
  }
  void Save_Png(O_Config_Form_Base& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file((Output_Dir() / (name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
};

}  // namespace zyl::test
