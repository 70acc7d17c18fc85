// Where the security forms of a form's ☰ menu open. The administrator opens General Ledger Accounts
// from its menu item in the main window; the form stands below the main window's bars. From its ☰
// button he chooses "User Data Security", and then "Form Menu Secrity": each opens as every form the
// program opens (below the main window's bars, stepped clear of the accounts form that stands at the
// same place), not at the corner of the screen over the main window's menu.

#include <gtest/gtest.h>

#include <string>

#include "forms/pre_form.h"
#include "forms/toolbars.h"
#include "menu_forms_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Security_Forms_Place_Test : public test_admin::Menu_Forms_Test {};

TEST_P(Security_Forms_Place_Test, TheFormsMenuSecurityFormsOpenWhereTheProgramPlacesItsForms) {
  // The main window: its menu bar and toolbar stand along its top.
  auto* main = new platform::Form(&platform::Application::instance());
  main->set_name("MAIN_WINDOW");
  main->set_bounds(0, 0, 1000, 700);
  auto* bars = new platform::CustomPanel(main);
  bars->set_parent(main);
  bars->set_bounds(0, 0, 1000, 60);
  bars->set_align(platform::Align::alTop);
  platform::Application::instance().set_main_form(main);
  main->show();
  platform::Application::instance().process_messages();
  const int below_bars = main->client_to_screen({0, bars->top() + bars->height()}).y;

  o_preForm* accounts = Click("B_GL_AC");
  ASSERT_NE(accounts, nullptr);
  ASSERT_GE(accounts->top(), below_bars) << "the menu's form opens below the bars";
  O_Bar_Btn* menu_button = accounts->Panel()->Button("SYS_BTN_FORM_MENU");
  ASSERT_NE(menu_button, nullptr);

  const struct {
    const char* entry;
    const char* form;
  } cases[] = {
      {"USER_DATA_SEC", "DICT_DATA_USER_SECURITY_FORM"},  // "User Data Security"
      {"FORM_MENU_SECURITY", "FORM_MENU_SECURITY"},       // "Form Menu Secrity"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    int shown = 0;
    platform::Point at{-1, -1};
    host.on_form(c.form, [&](platform::Form& form) {
      ++shown;
      at = {form.left(), form.top()};
      Png(form, std::string("security_form_place_") + c.entry);
      return platform::mrCancel;
    });
    host.choose_menu_item(c.entry);
    platform::simulate_click(*menu_button);
    platform::Application::instance().process_messages();
    ASSERT_EQ(shown, 1) << (host.unexpected.empty() ? "" : host.unexpected.back());
    EXPECT_GE(at.y, below_bars) << "opened at " << at.x << "," << at.y;
    // The accounts form stands where a new form would: this one steps down and right from it.
    EXPECT_EQ(at.x, accounts->left() + 24);
    EXPECT_EQ(at.y, accounts->top() + 24);
  }
  accounts->close();
  platform::Application::instance().process_messages();
  platform::Application::instance().set_main_form(nullptr);
  delete main;
}

INSTANTIATE_TEST_SUITE_P(Engines, Security_Forms_Place_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
