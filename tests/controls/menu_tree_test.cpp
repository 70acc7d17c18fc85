// The menu tree: a run-time menu as a tree (invisible branches left out, orphans at the top), node
// labels, copying a permission down a branch with the right mouse button, and clearing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/menu_tree.h"
#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The tree points into menu_ and does not copy its items. menu_ is a member, so it is still alive
// when TearDown deletes the form, and that order must be kept.
class Menu_Tree_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    frame_ = new platform::Form(nullptr);
    tree_ = new O_Menu_Tree(frame_);
    tree_->set_parent(frame_);
    tree_->set_bounds(0, 0, 300, 300);
    tree_->Language(T_Language::LATIN);
    // GL: Definitions (Accounts, Cost centres (hidden: Centre types)), Reports (Trial balance)
    O_Menu_Item* defs = Top("DEFS", "التعريفات", "Definitions");
    Son(defs, "ACCOUNTS", "الحسابات", "Accounts");
    O_Menu_Item* centres = Son(defs, "CENTRES", "مراكز التكلفة", "Cost centres");
    // Only the parent is hidden; its son keeps its own visible setting, so the son's absence from
    // the tree must come from the parent.
    centres->Visible = false;
    Son(centres, "CENTRE_TYPES", "أنواع المراكز", "Centre types");
    O_Menu_Item* reports = Top("REPORTS", "التقارير", "Reports");
    Son(reports, "TRIAL", "ميزان المراجعة", "Trial balance");
    O_Menu_Item* orphan = Top("ORPHAN", "يتيم", "Orphan");
    // The item sits at the top of the menu but names a father whose id no item has.
    orphan->Father_Id = "NO_SUCH";
    menu_.sub_menu_id = "S1";
  }
  // The menu takes ownership through the move, and the raw pointer returned serves only to adjust
  // the item or hang sons under it.
  O_Menu_Item* Top(const std::string& id, const std::string& a, const std::string& l) {
    auto item = menu_.Create_Menu_Item();
    item->Id(id);
    item->ACaption = a;
    item->LCaption = l;
    item->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
    return menu_.add(std::move(item));
  }
  O_Menu_Item* Son(O_Menu_Item* father, const std::string& id, const std::string& a, const std::string& l) {
    auto item = menu_.Create_Menu_Item();
    item->Id(id);
    item->ACaption = a;
    item->LCaption = l;
    // The father is recorded twice, by id here and by nesting in the add below, and the two must
    // agree.
    item->Father_Id = father->Id();
    item->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
    return father->add(std::move(item));
  }
  void TearDown() override { delete frame_; }
  o_main_menu menu_;
  platform::Form* frame_ = nullptr;
  O_Menu_Tree* tree_ = nullptr;
};

TEST_F(Menu_Tree_Test, LoadsVisibleBranchesOnlyAndPutsOrphansAtTheTop) {
  int changes = 0;
  // The handler is set before loading, so the single change counted is the one from the load,
  // which makes DEFS the current node.
  tree_->OnChange = [&](O_TreeNode*) { ++changes; };
  tree_->Main_Menu(&menu_);
  EXPECT_EQ(menu_.Menu_Show_Mode, T_Menu_Show_Mode::msmSecurity);
  tree_->Load_Menu();
  // Only the top level is counted: DEFS, REPORTS and ORPHAN. ACCOUNTS and TRIAL are in the tree
  // below them.
  EXPECT_EQ(tree_->ItemCount(), 3);
  EXPECT_EQ(tree_->Find_Node("CENTRES"), nullptr);
  EXPECT_EQ(tree_->Find_Node("CENTRE_TYPES"), nullptr);  // visible, but under a hidden item
  EXPECT_EQ(tree_->Find_Node("ORPHAN")->Parent(), tree_->Root());
  O_TreeNode* trial = tree_->Find_Node("TRIAL");
  ASSERT_NE(trial, nullptr);
  EXPECT_EQ(trial->Parent()->ID(), "REPORTS");
  EXPECT_EQ(trial->GetText(0), "Trial balance");
  // A node carries the menu's own item, so a permission changed through the tree is changed in the
  // menu itself.
  EXPECT_EQ(trial->Data(), menu_.Get_Menu_Item("TRIAL"));
  EXPECT_EQ(tree_->Current_Node()->ID(), "DEFS");
  EXPECT_EQ(changes, 1);
  // The label is the node's position among its siblings, and ORPHAN was added third at the top.
  EXPECT_EQ(tree_->Node_Label(tree_->Find_Node("ORPHAN")), "3");
}

TEST_F(Menu_Tree_Test, ARightClickCopiesThePermissionDownTheBranch) {
  tree_->Main_Menu(&menu_);
  tree_->User_Type(T_User_Type::utNORMAL_USER);
  tree_->mouse_down(platform::MouseButton::mbRight, platform::Shift::ssRight, 5, 5);  // nothing selected yet
  // Loading makes DEFS the current node, which gives the second click a branch to copy from.
  tree_->Load_Menu();
  O_Menu_Item* defs = menu_.Get_Menu_Item("DEFS");
  O_Menu_Item* accounts = menu_.Get_Menu_Item("ACCOUNTS");
  O_Menu_Item* trial = menu_.Get_Menu_Item("TRIAL");
  defs->Perm().Put(T_Perm_Type::ptADD_PERM, LOGIC_TRUE);
  defs->Perm().Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  // The son must start without the permission, otherwise the check after the click would pass even
  // if nothing had been copied.
  ASSERT_EQ(accounts->Perm().Get_Logic(T_Perm_Type::ptADD_PERM), LOGIC_FALSE);
  tree_->mouse_down(platform::MouseButton::mbRight, platform::Shift::ssRight, 5, 5);
  EXPECT_EQ(accounts->Perm().Get_Logic(T_Perm_Type::ptADD_PERM), LOGIC_TRUE);
  EXPECT_EQ(defs->Perm().Get_Logic(T_Perm_Type::ptADD_PERM), LOGIC_TRUE);
  EXPECT_EQ(trial->Perm().Get_Logic(T_Perm_Type::ptADD_PERM), LOGIC_FALSE);  // another branch
}

TEST_F(Menu_Tree_Test, ClearEmptiesTheTreeAndGivesItAnEmptyMenuOfTheSameId) {
  menu_.Id = "GLMENU";
  tree_->Main_Menu(&menu_);
  tree_->Load_Menu();
  tree_->Clear();
  EXPECT_EQ(tree_->ItemCount(), 0);
  // Clear swaps in another menu object instead of emptying the one it was given, so only the id
  // carries over and the sub-menu id set in SetUp is gone.
  ASSERT_NE(tree_->Main_Menu(), &menu_);
  EXPECT_EQ(tree_->Main_Menu()->Id, "GLMENU");
  EXPECT_EQ(tree_->Main_Menu()->Count(), 0);
  EXPECT_EQ(tree_->sub_menu_id(), "");
  // The three top items are still there, since emptying the tree must not touch a menu it does not
  // own.
  EXPECT_EQ(menu_.Count(), 3);  // the menu set from outside is its owner's
}

}  // namespace
}  // namespace zyl
