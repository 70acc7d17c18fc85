// The start-up language on the user configuration form: the administrator opens CLERK's settings,
// chooses "Latin Language" and saves; CLERK's record for the ledger holds it (his type untouched) and
// the form shows it when opened again. The administrator's own choice goes to his own row: no module
// record is made for him, which would give him a type.
//
// The clerk's own road: he logs in through the log-in window (Arabic, as his record was made), saves
// "Latin Language" in his own configuration and the next log-in starts in Latin; switching the log-in
// window back to Arabic is his choice again, and the log-in after that starts in Arabic.

#include <gtest/gtest.h>

#include "admin/user_config_form.h"
#include "admin_fixture.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "forms/form_registry.h"
#include "forms/data_ctrl_makers.h"
#include "forms/toolbars.h"
#include "foundation/globals.h"
#include "platform/ui/buttons.h"
#include "platform/ui/component.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "shell/login_forms.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class User_Config_Lang_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The program's start registers the makers of the declared forms' controls.
    Register_Data_Ctrl_Makers();
  }
  TConfig_form* Open(const std::string& user) {
    auto* f = Open_By_Id<TConfig_form>("CONFIG_FORM");
    if (f == nullptr) return nullptr;
    if (user != "001") {
      O_Control* id = f->Ctrl("USER_ID_CTRL");
      f->focus_control(id->Edit_Ctrl(), true);
      if (auto* edit = dynamic_cast<platform::Edit*>(id->Edit_Ctrl())) edit->select_all();
      platform::simulate_typing(*f, user);
      platform::simulate_key(*f, platform::vk::kTab);
    }
    return f;
  }
  long long Module_Rows(const std::string& user) {
    O_Query q;
    q.SQL = {"Select A.USER_ID From &S_MODULE_USER_TBL A Where A.USER_ID = '" + user + "'"};
    if (q.Open_Query(session_id()) != 0) return -1;
    long long n = 0;
    for (q.First(); !q.Eof(); q.Next()) ++n;
    return n;
  }
};

TEST_P(User_Config_Lang_Test, TheStartUpLanguageIsKeptWhereTheUserHasIt) {
  O_Main_Data().main_module_id = "GL";
  Add_Principal("CLERK", T_User_Type::utDATA_ENTRY_USER, "Clerk-pass1", T_User_Type::utDATA_ENTRY_USER);
  const std::string type_before = Cell("S_MODULE_USER_TBL", "USER_ID;MODULE_ID", "USER_TYPE", "CLERK;GL");
  TConfig_form* f = Open("CLERK");
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TConfig_form> first(f);
  ASSERT_EQ(f->User_Id(), "CLERK");
  ASSERT_NE(f->Lang_Box(), nullptr);
  EXPECT_EQ(f->Lang_Box()->Selected_Item(), 0);
  f->Lang_Box()->Selected_Item(1);
  Png(*f, "user_config_lang_en");
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(Cell("S_MODULE_USER_TBL", "USER_ID;MODULE_ID", "LANG", "CLERK;GL"), "1");
  EXPECT_EQ(Cell("S_MODULE_USER_TBL", "USER_ID;MODULE_ID", "USER_TYPE", "CLERK;GL"), type_before);
  if (first) delete first.get();
  TConfig_form* again = Open("CLERK");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Lang_Box()->Selected_Item(), 1);
  delete again;

  const long long admin_rows = Module_Rows("001");
  TConfig_form* mine = Open("001");
  ASSERT_NE(mine, nullptr);
  mine->Lang_Box()->Selected_Item(1);
  platform::simulate_click(*mine->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(User_Word("001").empty(), false);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "LANG", "U;001"), "1");
  EXPECT_EQ(Module_Rows("001"), admin_rows);
}

TEST_P(User_Config_Lang_Test, TheClerksOwnChoiceIsTheLanguageHisNextLogInStartsIn) {
  O_Main_Data().main_module_id = "GL";
  Register_Login_Forms();
  Add_Principal("CLERK", T_User_Type::utDATA_ENTRY_USER, "Clerk-pass1", T_User_Type::utDATA_ENTRY_USER);
  // Each log-in through the window: the id and password typed, F2 for OK; the user's language after
  // it. With `switch_language` the window is switched to the other language first.
  const auto log_in = [&](bool switch_language) {
    forget_session_authentication(session_id());
    host.on_form("PASSWORD_USER_FORM", [&](platform::Form& form) {
      auto& dialog = dynamic_cast<TPassword_User_Form&>(form);
      if (switch_language) {
        platform::PushButton* language = dialog.Language_Button();
        platform::simulate_click(*language, language->width() / 2, language->height() / 2);
      }
      dialog.User_Edit()->set_focus();
      platform::simulate_typing(dialog, "CLERK");
      dialog.Password_Edit()->set_focus();
      platform::simulate_typing(dialog, "Clerk-pass1");
      platform::simulate_key(dialog, platform::vk::kF1 + 1);
      return dialog.modal_result();
    });
    EXPECT_EQ(Login_Dialog(session_id()), 0);
    EXPECT_EQ(get_session_user_id(session_id()), "CLERK");
    return Current_User().Language;
  };
  const T_Language kept = O_Main_Data().Current_Language;
  O_Main_Data().Current_Language = T_Language::ARABIC;
  EXPECT_EQ(log_in(false), T_Language::ARABIC);
  // His own configuration opens on him.
  auto* f = Open_By_Id<TConfig_form>("CONFIG_FORM");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->User_Id(), "CLERK");
  f->Lang_Box()->Selected_Item(1);
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(log_in(false), T_Language::LATIN) << "his configuration's choice";
  // The log-in window opens in the program's language; he switches it to Arabic.
  O_Main_Data().Current_Language = T_Language::LATIN;
  EXPECT_EQ(log_in(true), T_Language::ARABIC);
  EXPECT_EQ(log_in(false), T_Language::ARABIC) << "the log-in window's choice is his too";
  EXPECT_EQ(Cell("S_MODULE_USER_TBL", "USER_ID;MODULE_ID", "LANG", "CLERK;GL"), "0");
  O_Main_Data().Current_Language = kept;
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Config_Lang_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
