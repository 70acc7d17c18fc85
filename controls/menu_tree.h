#pragma once

// The menu tree: a run-time menu shown as a tree, one node per visible menu item under the node of
// its father item, captioned in both languages. The permission forms show the menu whose
// permissions a user type gets; a right click copies the selected item's permissions down its
// branch. An invisible item is left out with everything below it.

#include <memory>
#include <string>

#include "controls/tree.h"
#include "foundation/code_records.h"
#include "foundation/enums.h"

namespace zyl {

class o_main_menu;
class O_Menu_Item;

class O_Custom_Menu_Tree : public O_CustomTree {
 public:
  explicit O_Custom_Menu_Tree(platform::Component* owner);
  ~O_Custom_Menu_Tree() override;

  O_Comp_Info& Comp_Info() { return F_Comp_Info; }
  T_User_Type User_Type() const { return F_User_Type; }
  void User_Type(T_User_Type type) { F_User_Type = type; }
  o_main_menu* Main_Menu() const { return F_Main_Menu; }
  // The menu shown (not owned); it then shows its items by permission.
  void Main_Menu(o_main_menu* menu);
  std::string sub_menu_id() const;
  void sub_menu_id(const std::string& id);

  void Load_Menu();
  // The selected item's permission set onto its item and every item below it (for the user type).
  void Copy_Perm_Down();
  // The node's place among its siblings, from 1.
  std::string Node_Label(const O_TreeNode* node) const override;
  // Empties the tree; a menu set is replaced by an empty one of the same id, which the tree owns.
  void Clear() override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 private:
  void Add_Branch(const O_Menu_Item& item);
  O_Comp_Info F_Comp_Info;
  T_User_Type F_User_Type = T_User_Type::utNORMAL_USER;
  o_main_menu* F_Main_Menu = nullptr;
  std::unique_ptr<o_main_menu> f_own_menu;
};

class O_Menu_Tree : public O_Custom_Menu_Tree {
 public:
  explicit O_Menu_Tree(platform::Component* owner) : O_Custom_Menu_Tree(owner) {}
};

}  // namespace zyl
