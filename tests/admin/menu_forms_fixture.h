#pragma once

// The administration's module with the ledger's menu, as the program starts them: a test opens a form
// by clicking its item of the running menu, as the user does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "admin_fixture.h"
#include "controls/data_control.h"
#include "dictionary/modules.h"
#include "forms/data_ctrl_makers.h"
#include "forms/pre_form.h"
#include "ledger/gl_forms.h"
#include "platform/ui/application.h"
#include "shell/active_menu.h"
#include "shell/gl_menu.h"

namespace zyl::test_admin {

class Menu_Forms_Test : public Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    Register_GL_Forms();
    Prepare_Location();
    kept_modules_ = Linked_Modules();
    Linked_Modules() = {"GL"};
    // The ledger's own menu and the program's menu services, as the program's start installs them.
    for (TDLLModule* m : TDLL_module_list())
      if (m->Module_Id == "GL") Declare_GL_Menu(*m);
    Install_Shell_Menu_Services();
    Main_Menu_List().Clear();
  }
  void TearDown() override {
    if (!IsSkipped()) {
      Remove_Shell_Menu_Services();
      Linked_Modules() = kept_modules_;
    }
    Admin_Module_Test::TearDown();
  }
  T_Strings kept_modules_;

  // The form the item of the running menu opens.
  o_preForm* Click(const std::string& item_id) { return Click_Menu_Item<o_preForm>(item_id); }
  static O_Control* Ctrl(o_preForm& f, const char* id) { return dynamic_cast<O_Control*>(f.Get_Control(id)); }
};

}  // namespace zyl::test_admin
