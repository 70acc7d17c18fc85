#pragma once

// The System Tools forms as a user of the company takes them: an administrator "ADM" and a clerk
// "CLERK" of the ledger, each logged in through the log-in service; the running menu composed as
// the program's start composes it and the form opened from its item, on every engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dictionary/services_fixture.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "shell/active_menu.h"
#include "shell/gl_menu.h"

namespace zyl::test_shell {

class Tools_Road_Test : public test_services::Login_Db_Test {
 protected:
  void SetUp() override {
    Login_Db_Test::SetUp();
    if (IsSkipped()) return;
    for (TDLLModule* m : TDLL_module_list())
      if (m->Module_Id == "GL") Declare_GL_Menu(*m);
    Install_Shell_Menu_Services();
    Linked_Modules() = {"GL"};
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Register_Data_Ctrl_Makers();
    for (const auto& [id, type] : {std::pair<const char*, T_User_Type>{"ADM", T_User_Type::utADMIN_USER},
                                   {"CLERK", T_User_Type::utNORMAL_USER}}) {
      O_User user;
      user.session_id = session_id();
      user.Comp_Id = comp_;
      user.SetId(id);
      user.Name.Assign(std::string("م ") + id, std::string("User ") + id);
      user.Local_User_Type = type;
      user.Set_Password("Group-pass1");
      ASSERT_EQ(save_security_object(user), 0) << id;
      if (type != T_User_Type::utADMIN_USER) {
        auto* gl = new O_Module_Security_Class(&user, "GL");
        gl->User_Type = type;
        ASSERT_EQ(save_module_security(*gl), 0) << id;
      }
    }
  }
  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    Free_Active_Main_Menu();
    Set_Message_Dialog(nullptr);
    platform::Application::instance().set_modal_host(nullptr);
    Remove_Shell_Menu_Services();
    Linked_Modules().clear();
    Login_Db_Test::TearDown();
  }

  void Log_In(const std::string& id) {
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, "Group-pass1", comp_), 0) << id;
  }

  // The form the System Tools item opens, as the menu opens it.
  template <class F>
  F* Open(const char* item_id, T_Language language) {
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(item_id));
    EXPECT_NE(item, nullptr) << item_id;
    if (item == nullptr) return nullptr;
    Active_Main_Menu().Language = language;
    item->Do_Menu_Click();
    F* f = nullptr;
    for (platform::Form* open : platform::Application::instance().forms())
      if (auto* made = dynamic_cast<F*>(open)) f = made;
    EXPECT_NE(f, nullptr) << item_id;
    if (f != nullptr && !f->visible()) f->show();
    platform::Application::instance().process_messages();
    return f;
  }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
};

}  // namespace zyl::test_shell
