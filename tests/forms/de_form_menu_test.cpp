// What a definition form offers besides its toolbar: the context menu's entries, which follow their
// buttons, and the record-data window of the loaded record (Ctrl+Shift+F11).

#include <filesystem>

#include "data_form_fixture.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/rec_data_form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using Definition_Form_Test = Data_Form_Test;

TEST_P(Definition_Form_Test, ContextMenuEntriesFollowTheirButtons) {
  Doc_Form* f = New_Doc_Form();
  O_Form_PopupMenu* menu = f->APopupMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> ids;
  for (int i = 0; i < menu->count(); ++i) ids.push_back(menu->get_item(i)->name());
  const std::vector<std::string> expected{
      "SYS_BTN_CLEAR_FORM", "SYS_BTN_SAVE",    "SYS_BTN_MODIFY",     "SYS_BTN_DELETE", "SEPARATOR_DE_02",
      "DICT_SEARCH_CTRLS",  "FORM_REP_CTRLS",  "SEPARATOR_DE_04",    "SYS_BTN_SEND_EMAIL", "DICT_ID_FORMAT",
      "DICT_ATTR",          "DICT_ADD",        "SEPARATOR_DICT_11",  "SYS_BTN_FIRST",  "SYS_BTN_PREV",
      "SYS_BTN_LAST",       "SYS_BTN_NEXT",    "SEPARATOR_DE_15",    "CREATE_GRID_INI_FILE"};
  ASSERT_GE(ids.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + expected.size()), expected);
  // The calculator and the calendar stay last.
  EXPECT_EQ(ids.back(), std::string(o_preForm::kCalendar_Item));
  auto enabled = [&](const char* id) { return menu->Get_Menu_By_Name(id)->enabled(); };
  EXPECT_TRUE(enabled("SYS_BTN_SAVE"));
  EXPECT_FALSE(enabled("SYS_BTN_MODIFY"));
  EXPECT_FALSE(enabled("SYS_BTN_DELETE"));

  // The "Save Add" entry saves like its button; on the loaded record MODIFY and DELETE take over.
  f->Header("From the menu", "1001");
  f->lines->Add_Line("1001", 4);
  menu->Get_Menu_By_Name("SYS_BTN_SAVE")->click();
  EXPECT_EQ(Count(kHdr), 1);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_FALSE(enabled("SYS_BTN_SAVE"));
  EXPECT_TRUE(enabled("SYS_BTN_MODIFY"));
  EXPECT_TRUE(enabled("SYS_BTN_DELETE"));
  // A disabled entry does nothing even when clicked from code.
  f->perm_astext("");
  f->RecExist(LOGIC_TRUE);
  EXPECT_FALSE(enabled("SYS_BTN_DELETE"));
  menu->Get_Menu_By_Name("SYS_BTN_DELETE")->click();
  EXPECT_EQ(Count(kHdr), 1);
  // The entries speak the form's language.
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(menu->Language(), T_Language::ARABIC);
  EXPECT_NE(menu->Get_Menu_By_Name("SYS_BTN_SAVE")->caption().find("حفظ إضافة"), std::string::npos);
}

// The form's menu (its toolbar's menu button) is laid out as the form reads: right to left in
// Arabic, left to right in English, whatever language it was shown in before.
TEST_P(Definition_Form_Test, TheFormsMenuFollowsTheFormsDirection) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  O_Form_PopupMenu* menu = f->APopupMenu();
  ASSERT_NE(menu, nullptr);
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_FORM_MENU");
  ASSERT_NE(button, nullptr);
  bool shown_rtl = false;
  int shown = 0;
  menu->on_popup = [&](platform::Component&) {
    ++shown;
    shown_rtl = menu->right_to_left();
  };
  for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN, T_Language::ARABIC}) {
    f->Language(language);
    host.choose_menu_item("");
    platform::simulate_click(*button);
    EXPECT_EQ(shown_rtl, language == T_Language::ARABIC) << static_cast<int>(language);
    EXPECT_EQ(shown_rtl, f->right2left());
  }
  EXPECT_EQ(shown, 3);
}

TEST_P(Definition_Form_Test, CtrlShiftF11ShowsTheRecordsData) {
  Doc_Form* f = New_Doc_Form();
  // Nothing loaded: nothing to show.
  EXPECT_EQ(f->Make_Record_Data_Form(), nullptr);
  f->Header("Bookkept", "1001");
  f->lines->Add_Line("1001", 4);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);

  std::map<std::string, std::string> seen;
  int shown_forms = 0;
  host.on_form("*", [&](platform::Form& form) {
    ++shown_forms;
    if (auto* data = dynamic_cast<TO_Rec_Data_Form*>(&form))
      for (const char* id : {"USER_ID", "COMP_NO", "MODULE_NO", "ADD_DATE", "CLOSE_LEVEL"})
        seen[id] = data->Ctrl(id)->AsText();
    return 2;
  });
  std::uint16_t key = platform::vk::f(11);
  f->key_down(key, platform::ShiftState(platform::Shift::ssCtrl | platform::Shift::ssShift));
  EXPECT_EQ(key, 0);
  ASSERT_EQ(shown_forms, 1);
  EXPECT_EQ(seen["USER_ID"], "SAM");
  EXPECT_EQ(seen["COMP_NO"], "001");
  EXPECT_EQ(seen["MODULE_NO"], "GL");
  EXPECT_FALSE(seen["ADD_DATE"].empty());
  // Without approval levels the approval fields stay empty.
  EXPECT_TRUE(seen["CLOSE_LEVEL"].empty());

  // Read-only, and rendered.
  std::unique_ptr<TO_Rec_Data_Form> data = f->Make_Record_Data_Form();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Ctrl("USER_ID")->Is_Editable(), LOGIC_FALSE);
  EXPECT_EQ(data->Title().LText(), "");
  data->show();
  platform::Application::instance().process_messages();
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*data, png));
  png.save_to_file((Output_Dir() / ("forms_rec_data_" + std::string(maria() ? "maria" : "sqlite") + ".png")).string());
}

TEST_P(Definition_Form_Test, TheDataChangesLogEntryIsForAdministratorsOfALoggingForm) {
  Add_User("ADM", "A");
  Add_User("NORM", "N");
  const T_User_Type kept = Current_User().Local_User_Type;
  struct T_Case {
    const char* user;
    bool system_log;  // every form's changes logged
    int form_log;     // the form's own setting (a form or control attribute)
    bool present;
    T_Language language = T_Language::LATIN;
  };
  // The entry is every administrator's, logged or not (a new location logs nothing): unlogged, it
  // says where logging is switched on, in the form's language.
  for (const T_Case& c : {T_Case{"ADM", true, 0, true}, T_Case{"ADM", false, 1, true}, T_Case{"ADM", false, 2, true},
                          T_Case{"ADM", false, 0, true}, T_Case{"ADM", false, 0, true, T_Language::ARABIC},
                          T_Case{"NORM", true, 1, false}}) {
    set_session_user_id(session_id(), c.user);
    Current_User().Local_User_Type = Text2User_Type(std::string(c.user) == "ADM" ? "A" : "N");
    get_session_params(session_id()).Form_Trans_Log(c.system_log ? LOGIC_TRUE : LOGIC_FALSE);
    auto* f = new Doc_Form(&platform::Application::instance(), session_id());
    f->Complete_Creation();
    f->set_full_permission();
    f->F_Save_changes = c.form_log;
    f->Language(c.language);
    f->Activate_Form();
    O_Form_PopupMenu* menu = f->APopupMenu();
    const bool has = menu->Get_Menu_By_Name("DATA_CHANGES_LOG_REP") != nullptr;
    EXPECT_EQ(has, c.present) << c.user << " " << c.system_log << " " << c.form_log;
    EXPECT_EQ(menu->Get_Menu_By_Name("SEPARATOR_DE_03") != nullptr, c.present);
    if (has) {
      const bool latin = c.language == T_Language::LATIN;
      EXPECT_NE(menu->Get_Menu_By_Name("DATA_CHANGES_LOG_REP")->caption().find(latin ? "Data Changes Log Rep." : "تقرير التغير في البيانات"),
                std::string::npos);
      // The report belongs to a later layer: without its opener the entry says so.
      shown.clear();
      menu->Get_Menu_By_Name("DATA_CHANGES_LOG_REP")->click();
      const bool logged = c.system_log || c.form_log != 0;
      ASSERT_EQ(shown.size(), logged ? 1u : 2u);
      if (!logged) {
        EXPECT_NE(shown.front().find(latin ? "Data changes are not being recorded" : "تغييرات البيانات لا تسجل الآن"),
                  std::string::npos) << shown.front();
        EXPECT_NE(shown.front().find(latin ? "\"Save Data Entry Changes\"" : "\"حفظ تغييرات البيانات\""),
                  std::string::npos) << shown.front();
      }
      EXPECT_EQ(f->Fire_Data_Changes_Log_Rep(), FORM_ENTRY_NOT_AVAILABLE);
      ASSERT_FALSE(shown.empty());
      if (latin) {
        EXPECT_EQ(shown.back(), "This form is not available in this version");
      }
      // Installed, it is reached; the administrator is asked again on every use.
      int opened = 0;
      Set_Data_Changes_Log_Opener([&](O_DEForm& form) {
        EXPECT_EQ(&form, f);
        ++opened;
        return 0;
      });
      menu->Get_Menu_By_Name("DATA_CHANGES_LOG_REP")->click();
      EXPECT_EQ(opened, 1);
      set_session_user_id(session_id(), "NORM");
      EXPECT_EQ(f->Fire_Data_Changes_Log_Rep(), -1088);
      EXPECT_EQ(opened, 1);
      Set_Data_Changes_Log_Opener(nullptr);
    }
    delete f;
  }
  get_session_params(session_id()).Form_Trans_Log(LOGIC_FALSE);
  Current_User().Local_User_Type = kept;
}

TEST_P(Definition_Form_Test, TheMenusPlainDialogsCloseWithEscape) {
  // Without a window manager these dialogs have no title bar; the ones without a Cancel button
  // could only be left by running them. Escape leaves each one, and nothing is done.
  Add_User("ADM", "A");
  const T_User_Type kept = Current_User().Local_User_Type;
  set_session_user_id(session_id(), "ADM");
  Current_User().Local_User_Type = Text2User_Type("A");
  Doc_Form* f = New_Doc_Form();
  f->show();
  platform::Application::instance().process_messages();
  O_Form_PopupMenu* menu = f->APopupMenu();
  struct T_Case {
    const char* item;  // a menu item, or the toolbar button
    const char* dialog;
  };
  for (const T_Case& c : {T_Case{"DICT_SEARCH_CTRLS", "DICT_SEARCH_CTRLS_FORM"},
                          T_Case{"CREATE_GRID_INI_FILE", "O_GRID_LOAD_COLUMNS_FORM"},
                          T_Case{"FORM_SECURITY", "FORM_CTRL_SECURITY"},
                          T_Case{"SYS_BTN_ADD_CTRLS", "O_ADD_CTRL_DICT_FORM"}}) {
    const bool button = std::string(c.item) == "SYS_BTN_ADD_CTRLS";
    if (!button) {
      ASSERT_NE(menu->Get_Menu_By_Name(c.item), nullptr) << c.item;
    }
    int shown_as = platform::mrNone, after_escape = platform::mrNone;
    host.on_form(c.dialog, [&](platform::Form& d) {
      shown_as = platform::mrOk;
      platform::Application::instance().process_messages();
      platform::simulate_key(d, platform::vk::kEscape);
      after_escape = d.modal_result();
      return after_escape == platform::mrNone ? platform::mrOk : after_escape;
    });
    if (button)
      platform::simulate_click(*f->Panel()->Button(c.item));
    else
      menu->Get_Menu_By_Name(c.item)->click();
    EXPECT_EQ(shown_as, platform::mrOk) << c.dialog << " was not shown";
    EXPECT_EQ(after_escape, platform::mrCancel) << c.dialog;
  }
  EXPECT_FALSE(std::filesystem::exists(f->Get_DE_Grid_Ini_File_Name())) << "no column file written";
  // A form of the engine keeps Escape for its own toolbar: its close button.
  EXPECT_FALSE(f->escape_cancels_modal());
  Current_User().Local_User_Type = kept;
}

INSTANTIATE_TEST_SUITE_P(Engines, Definition_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
