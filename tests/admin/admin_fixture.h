#pragma once

// The administration on a prepared location (every engine): the ledger's menu with a data-entry
// branch and a report branch, the administrator "001" logged in, and helpers to read what was stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../controls/test_output.h"
#include "../dictionary/services_fixture.h"
#include "admin/admin_module.h"
#include "database/param_table.h"
#include "database/system_tables.h"
#include "database/records.h"
#include "dictionary/login.h"
#include "dictionary/menus.h"
#include "dictionary/users.h"
#include "forms/form_registry.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "foundation/message_box.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "controls/data_control.h"
#include "forms/data_form.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "shell/active_menu.h"
#include "shell/data_location.h"

namespace zyl::test_admin {

class Admin_Db_Test : public test_services::Login_Db_Test {
 protected:
  void SetUp() override {
    Login_Db_Test::SetUp();
    if (IsSkipped()) return;
    Set_Module_Menu_Builder([](std::string_view, std::string_view module_id, std::string_view,
                               std::string_view) -> std::unique_ptr<o_main_menu> {
      if (module_id != "GL") return nullptr;
      O_ZYLMenu tree;
      tree.module_id = "GL";
      O_ZYLMenuItem& basics = tree.Items.Add({.Id = "GL_BASICS", .ACaption = "الأساسيات", .LCaption = "Basics"});
      basics.Add({.Id = "B_GL_AC", .ACaption = "الحسابات", .LCaption = "Accounts", .Form_id = "B_GL_AC",
                  .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
      O_ZYLMenuItem& reports = tree.Items.Add({.Id = "GL_REPORTS", .ACaption = "التقارير", .LCaption = "Reports",
                                               .Access_Type = T_Access_Type::REPORT_ACCESS});
      reports.Add({.Id = "R_LEDGER", .ACaption = "دفتر الأستاذ", .LCaption = "Ledger", .Form_id = "Q_GL_LEDGER",
                   .Access_Type = T_Access_Type::REPORT_ACCESS});
      reports.Add({.Id = "R_TRIAL", .ACaption = "ميزان المراجعة", .LCaption = "Trial balance",
                   .Form_id = "Q_GL_TRIAL", .Access_Type = T_Access_Type::REPORT_ACCESS});
      auto menu = std::make_unique<o_main_menu>();
      menu->Assign_From_ZYLMenu(&tree);
      return menu;
    });
    Main_Menu_List().Clear();
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Add_Principal("001", T_User_Type::utADMIN_USER, "Adm-pass1");
    Log_In("001", "Adm-pass1");
  }

  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog(nullptr);
    Main_Menu_List().Clear();
    Set_Module_Menu_Builder({});
    Login_Db_Test::TearDown();
  }

  // A user written straight through the security classes (before or beside the forms).
  void Add_Principal(const std::string& id, T_User_Type type, const std::string& password,
                     T_User_Type gl_type = T_User_Type::utNORMAL_USER) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = comp_;
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(password);
    ASSERT_EQ(save_security_object(user), 0) << id;
    if (type != T_User_Type::utADMIN_USER) {
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = gl_type;
      ASSERT_EQ(save_module_security(*gl), 0) << id;
    }
  }

  void Log_In(const std::string& id, const std::string& password) {
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, password, comp_), 0) << id;
  }

  std::string Cell(std::string_view table, std::string_view keys, std::string_view field, const std::string& values) {
    return Get_Rec_Fld_Text(session_id(), table, keys, field, values);
  }
  std::string Permission(const std::string& obj_type, const std::string& id, const std::string& menu) {
    return Cell("S_User_Perm_Tbl", "OBJ_TYPE;USER_ID;COMP_ID;MODULE_ID;MENU_ID", "PERMISSION",
                obj_type + ";" + id + ";" + comp_ + ";GL;" + menu);
  }
  std::string User_Word(const std::string& id) {
    return Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_WORD", "U;" + id);
  }

  // A form of the administration made as the program makes it (the application owns it), on the
  // test's session.
  template <class F>
  F* New_Form(T_Language language = T_Language::LATIN) {
    auto* f = new F(&platform::Application::instance());
    f->session_id(session_id());
    f->Language(language);
    return f;
  }

  // Typing into a box of a form as the user does: focus, select what is there, type, Tab away.
  template <class F>
  static void Type_In_Box(F& f, std::string_view box, const std::string& text) {
    platform::Edit* edit = f.Edit(box);
    edit->set_focus();
    edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }

  // A form of a registered module opened by its id, as a menu item opens it: started before it is shown.
  template <class F>
  F* Open_By_Id(std::string_view form_id) {
    auto* f = dynamic_cast<F*>(Create_Form_By_Id(form_id));
    EXPECT_NE(f, nullptr) << form_id;
    if (f == nullptr) return nullptr;
    f->session_id(session_id());
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->Start_Form(f);
    f->show();
    return f;
  }

  // The form of type F the item of the running menu opens, clicked as the user does: the menu read
  // again first, with the rows stored since (and the menu list emptied first when asked).
  template <class F>
  F* Click_Menu_Item(const std::string& item_id, bool read_list_again = true) {
    if (read_list_again) Main_Menu_List().Clear();
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(item_id));
    EXPECT_NE(item, nullptr) << item_id;
    if (item == nullptr) return nullptr;
    Active_Main_Menu().Language = T_Language::LATIN;
    const auto before = platform::Application::instance().forms();
    item->Do_Menu_Click();
    F* f = nullptr;
    for (platform::Form* open : platform::Application::instance().forms())
      if (auto* made = dynamic_cast<F*>(open); made && std::find(before.begin(), before.end(), open) == before.end())
        f = made;
    EXPECT_NE(f, nullptr) << item_id << " " << (shown.empty() ? "" : shown.back());
    if (f != nullptr && !f->visible()) f->show();
    platform::Application::instance().process_messages();
    return f;
  }

  // The system tables of the location in place (the lock and site tables among them).
  void Prepare_Location() {
    create_system_tables();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;

  // A picture of the form for people to look at.
  static void Png(platform::WinControl& form, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    if (platform::render_control(form, shot))
      shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + ".png");
  }
};

// The same with the administration's module started as the program starts it (its forms registered,
// its entries of the forms' context menus installed).
class Admin_Module_Test : public Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(Start_Admin_Module(), 0);
    started = true;
  }
  void TearDown() override {
    if (started) Stop_Admin_Module();
    Admin_Db_Test::TearDown();
  }
  static O_Control* Ctrl(O_Form& f, const char* id) { return dynamic_cast<O_Control*>(f.Get_Control(id)); }
  // Typing into a box as the user does: focus, select what is there, type, Tab away.
  static void Type(O_Form& f, const char* id, const std::string& text) {
    O_Control* c = Ctrl(f, id);
    ASSERT_NE(c, nullptr) << id;
    platform::WinControl* box = c->Edit_Ctrl();
    ASSERT_NE(box, nullptr) << id;
    box->set_focus();
    if (auto* edit = dynamic_cast<platform::Edit*>(box)) edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  bool started = false;
};

}  // namespace zyl::test_admin
