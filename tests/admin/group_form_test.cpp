// The group form as the administrator uses it: a group's id and name, a member typed in the grid,
// Display granted on the ledger report in the permission editor, saved with F2: the group is a row of
// the user table with OBJ_TYPE "G", its permissions are rows of type "G", its member a membership row.
// A user of the same id keeps his own rows when the group goes; a refused main row writes nothing
// after it; a data-entry group loses its permission rows.

#include <gtest/gtest.h>

#include "admin/permission_form.h"
#include "admin/security_admin.h"
#include "admin/user_form.h"
#include "admin_fixture.h"
#include "dictionary/admin_rights.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class Group_Form_Test : public test_admin::Admin_Db_Test {
 protected:
  void Type(TSecurity_Form& f, std::string_view box, const std::string& text) {
    platform::Edit* edit = f.Edit(box);
    edit->set_focus();
    edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, vk::kTab);
  }
  static std::unique_ptr<O_main_Menu_Perm> Display_On_Ledger() {
    auto list = std::make_unique<O_main_Menu_Perm>("GL");
    auto item = std::make_unique<O_Menu_Item_Perm>(T_Access_Type::REPORT_ACCESS);
    item->menu_Id = "R_LEDGER";
    item->Perm->Put(T_Perm_Type::ptDISP_PERM, LOGIC_TRUE);
    list->Add(std::move(item));
    return list;
  }
};

TEST_P(Group_Form_Test, TheAdministratorDefinesAGroupWithAMemberAndItsPermissions) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  auto* f = New_Form<TGroup_Security_Form>();
  f->Start_Form(f);
  f->show();
  EXPECT_FALSE(f->Edit("PASSWORD")->visible());
  Type(*f, "GROUP_ID", "TELLERS");
  Type(*f, "LNAME", "Tellers");
  f->Group_Grid()->astext("USER_ID", f->Group_Grid()->Add_Empty_Row(), "CLERK");
  host.on_form("PERMISSION_FORM", [&](platform::Form& form) {
    auto& editor = dynamic_cast<TPermission_Form&>(form);
    EXPECT_EQ(editor.f_obj_type, "G");
    EXPECT_TRUE(editor.Select_Item("R_LEDGER"));
    platform::simulate_click(*editor.Kind_Box(T_Perm_Type::ptDISP_PERM), 8, 11);
    editor.Save_User_Perm();
    return 1;
  });
  platform::simulate_click(*f->Button("User_Perm_Btn"));
  Png(*f, "group_form_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "group_form_ar");
  platform::simulate_key(*f, vk::f(2));
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "LNAME", "G;TELLERS"), "Tellers");
  EXPECT_EQ(Permission("G", "TELLERS", "R_LEDGER"), "VA");
  EXPECT_EQ(Permission("G", "TELLERS", "GL_REPORTS"), "A");
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "GROUP_ID;USER_ID", "USER_ID", "TELLERS;CLERK"), "CLERK");
}

TEST_P(Group_Form_Test, DeletingAGroupLeavesAUserOfTheSameIdAndDataEntryLosesItsPermissions) {
  Add_Principal("SAME", T_User_Type::utNORMAL_USER, "Same-pass1");
  ASSERT_EQ(save_menu_perms(session_id(), *Display_On_Ledger(), comp_, "SAME", "U"), 0);
  O_Main_Menu_Perm_list lists;
  lists.Add(Display_On_Ledger());
  T_Group_Edit group;
  group.id = "SAME";
  group.lname = "Same";
  group.module_id = "GL";
  group.perms = &lists;
  ASSERT_EQ(Save_Group(session_id(), group), 0);
  EXPECT_EQ(Permission("G", "SAME", "R_LEDGER"), "V");
  // A data-entry group keeps no menu permissions.
  group.type = T_User_Type::utDATA_ENTRY_USER;
  ASSERT_EQ(Save_Group(session_id(), group), 0);
  EXPECT_EQ(Permission("G", "SAME", "R_LEDGER"), "");
  EXPECT_EQ(Permission("U", "SAME", "R_LEDGER"), "V");
  ASSERT_EQ(Delete_Group(session_id(), "SAME"), 0);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID", "G;SAME"), "");
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID", "U;SAME"), "SAME");
  EXPECT_EQ(Permission("U", "SAME", "R_LEDGER"), "V");
}

TEST_P(Group_Form_Test, ARefusedMainRowWritesNothingAfterIt) {
  Add_Principal("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("MSUP", "Msup-pass1");
  T_Group_Edit group;
  group.id = "BOSSES";
  group.type = T_User_Type::utADMIN_USER;
  group.module_id = "GL";
  group.members = {"CLERK"};
  EXPECT_EQ(Save_Group(session_id(), group), USER_SECURITY_HIGH);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID", "G;BOSSES"), "");
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "GROUP_ID;USER_ID", "USER_ID", "BOSSES;CLERK"), "");
  group.type = T_User_Type::utNORMAL_USER;
  group.members = {"CLERK", "clerk"};
  EXPECT_EQ(Save_Group(session_id(), group), DUPLICATED_DATA);
}

INSTANTIATE_TEST_SUITE_P(Engines, Group_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
