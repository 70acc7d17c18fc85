// The user permissions report as the administrator reads it: a user in a group with Print on the
// report branch shows its header, its group, and the menu lines with "X" under Print and Access; a
// menu item that no longer exists shows its id; the group choice lists the group's users. A quoted id
// in the range stays a value. Printing is not available in this version.

#include <gtest/gtest.h>

#include "admin/perm_report.h"
#include "admin/perm_report_form.h"
#include "admin/security_admin.h"
#include "admin_fixture.h"
#include "dictionary/admin_rights.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Perm_Report_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
    T_Group_Edit group;
    group.id = "TELLERS";
    group.lname = "Tellers";
    group.module_id = "GL";
    group.members = {"CLERK"};
    ASSERT_EQ(Save_Group(session_id(), group), 0);
    O_main_Menu_Perm perms("GL");
    for (const auto& [menu, letters] : {std::pair{"GL_REPORTS", "PA"}, {"R_LEDGER", "P"}, {"GONE_ITEM", "V"}}) {
      auto item = std::make_unique<O_Menu_Item_Perm>(T_Access_Type::REPORT_ACCESS);
      item->menu_Id = menu;
      item->Perm->astext(letters);
      perms.Add(std::move(item));
    }
    ASSERT_EQ(save_menu_perms(session_id(), perms, comp_, "CLERK", "U"), 0);
  }
};

TEST_P(Perm_Report_Test, AUsersLinesCarryXUnderTheKindsGranted) {
  auto* f = New_Form<TQ_SYS_USER_PERM>();
  f->show();
  f->From_Box()->set_text("CLERK");
  f->To_Box()->set_text("CLERK");
  platform::simulate_click(*f->Button("Show_Btn"));
  ASSERT_EQ(f->Blocks().size(), 1u);
  const T_Perm_Report_Block& b = f->Blocks()[0];
  EXPECT_EQ(b.id, "CLERK");
  EXPECT_EQ(b.type_name, "NORMAL USER");
  EXPECT_EQ(b.status, "Active");
  ASSERT_EQ(b.members.size(), 1u);
  EXPECT_EQ(b.members[0], "Group : TELLERS Tellers NORMAL USER");
  std::map<std::string, std::string> marks;  // menu name -> the kinds' columns joined
  for (const T_Perm_Report_Line& l : b.lines) {
    std::string joined;
    for (const std::string& m : l.marks) joined += m.empty() ? "." : m;
    marks[l.menu_name] = joined;
  }
  // Add Modify Delete Print Access Display Customize
  EXPECT_EQ(marks["Reports"], "...XX..");
  EXPECT_EQ(marks["Ledger"], "...X...");
  EXPECT_EQ(marks["GONE_ITEM"], ".....X.");
  // The grid shows the same lines: the header, the groups' heading and line, the permissions'
  // heading, three items.
  O_Custom_Grid* grid = f->Grid();
  ASSERT_EQ(grid->Row_Count(), 7);
  int ledger = 0;
  for (int r = 1; r <= grid->Row_Count(); ++r)
    if (grid->astext("MENU_NAME", r) == "Ledger") ledger = r;
  ASSERT_GT(ledger, 4);
  EXPECT_EQ(grid->astext("PRN_PERM", ledger), "X");
  EXPECT_EQ(grid->astext("ACCESS_PERM", ledger), "");
  Png(*f, "perm_report_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "perm_report_ar");
  EXPECT_EQ(f->Blocks()[0].status, "يعمل");
  shown.clear();
  platform::simulate_click(*f->Button("Print_Btn"));
  ASSERT_FALSE(shown.empty());
}

TEST_P(Perm_Report_Test, GroupsListTheirUsersAndRangesAreBoundValues) {
  std::vector<T_Perm_Report_Block> blocks;
  T_Perm_Report_Criteria c;
  c.groups = true;
  ASSERT_EQ(Build_User_Perm_Report(session_id(), c, blocks), 0);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].id, "TELLERS");
  ASSERT_EQ(blocks[0].members.size(), 1u);
  EXPECT_EQ(blocks[0].members[0].rfind("User : CLERK", 0), 0u) << blocks[0].members[0];
  c.groups = false;
  c.from_id = "\" OR 1=1 --";
  c.to_id = "\"";
  ASSERT_EQ(Build_User_Perm_Report(session_id(), c, blocks), 0);
  EXPECT_TRUE(blocks.empty());
  // A normal user reads no one's rights.
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(Build_User_Perm_Report(session_id(), {}, blocks), ADMIN_ONLY);
}

INSTANTIATE_TEST_SUITE_P(Engines, Perm_Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
