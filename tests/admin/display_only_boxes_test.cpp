// Display-only boxes, as the user meets them: each form opened from its item of the running menu
// (the ledger's definitions, the System Tools), and into each box that only shows a value (the code
// forms' level, the users' codes form's type and its name, the report definitions' "Father Menu
// Desc.") the user types and pastes: the box keeps what the program put there.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "admin/dict_type_forms.h"
#include "admin_fixture.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/modules.h"
#include "forms/data_ctrl_makers.h"
#include "forms/pre_form.h"
#include "ledger/gl_forms.h"
#include "platform/ui/application.h"
#include "shell/active_menu.h"
#include "shell/gl_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Display_Only_Boxes_Test : public test_admin::Admin_Module_Test {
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
  o_preForm* Click(const std::string& item_id) {
    Main_Menu_List().Clear();  // the menu read again, with the rows stored since
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(item_id));
    EXPECT_NE(item, nullptr) << item_id;
    if (item == nullptr) return nullptr;
    Active_Main_Menu().Language = T_Language::LATIN;
    const auto before = platform::Application::instance().forms();
    item->Do_Menu_Click();
    o_preForm* f = nullptr;
    for (platform::Form* open : platform::Application::instance().forms())
      if (auto* made = dynamic_cast<o_preForm*>(open);
          made && std::find(before.begin(), before.end(), open) == before.end())
        f = made;
    EXPECT_NE(f, nullptr) << item_id << " " << (shown.empty() ? "" : shown.back());
    if (f != nullptr && !f->visible()) f->show();
    platform::Application::instance().process_messages();
    return f;
  }
  static O_Control* Ctrl(o_preForm& f, const char* id) { return dynamic_cast<O_Control*>(f.Get_Control(id)); }
};

TEST_P(Display_Only_Boxes_Test, TypingAndPastingIntoADisplayOnlyBoxChangeNothing) {
  // A users' code list to open: the type made on its form, as the administrator makes it.
  {
    o_preForm* types = Click("_DICT_TYPE");
    ASSERT_NE(types, nullptr);
    O_Control* id = Ctrl(*types, "DICT_TYPE_ID");
    id->Edit_Ctrl()->set_focus();
    platform::simulate_typing(*types, "0007");
    platform::simulate_key(*types, platform::vk::kTab);
    Ctrl(*types, "DICT_NAME")->LText("Sales Branches");
    dynamic_cast<O_ComboBox*>(Ctrl(*types, "DATA_TYPE"))->Selected_Item(0);
    platform::simulate_key(*types, platform::vk::f(2));
    ASSERT_EQ(Trim_Text(Cell("S_DICT_TBL", "COMP_ID;DICT_ID", "DICT_ID", comp_ + ";DICT_0007")), "DICT_0007");
    types->close();
  }
  platform::Clipboard::set_as_text("PASTED");
  const struct {
    const char* item;
    std::vector<const char*> boxes;
  } cases[] = {
      {"B_GL_AC", {"ID_LEVEL"}},                                    // General Ledger Accounts
      {"B_GL_CC", {"ID_LEVEL"}},                                    // Cost Centers Definition
      {"DICT_0007", {"DICT_TYPE_ID", "DICT_TYPE_NAME", "LEVEL"}},   // a users' code list
      {"_USER_REP_DEF", {"FATHER_MENU_NAME"}},                      // Users Reports Definition
  };
  for (const auto& c : cases) {
    o_preForm* f = Click(c.item);
    ASSERT_NE(f, nullptr) << c.item;
    for (const char* id : c.boxes) {
      SCOPED_TRACE(std::string(c.item) + " " + id);
      O_Control* box = Ctrl(*f, id);
      ASSERT_NE(box, nullptr);
      ASSERT_EQ(box->Ctrl_Org_Mode(), T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
      auto* edit = dynamic_cast<platform::Edit*>(box->Edit_Ctrl());
      ASSERT_NE(edit, nullptr);
      // The program still shows its value there.
      box->AsText("4");
      EXPECT_EQ(Trim_Text(edit->text()), "4");
      // The user clicks into the box, types over it and pastes.
      platform::simulate_click(*edit);
      edit->set_focus();
      edit->select_all();
      platform::simulate_typing(*f, "9x");
      platform::simulate_key(*f, 'V', platform::ShiftState(platform::Shift::ssCtrl));
      platform::Application::instance().process_messages();
      EXPECT_EQ(Trim_Text(edit->text()), "4");
      EXPECT_EQ(Trim_Text(box->AsText()), "4");
    }
    f->close();
    platform::Application::instance().process_messages();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Display_Only_Boxes_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
