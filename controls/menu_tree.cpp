/*
 * Turns a menu's items into tree nodes and writes permissions back through them. Each node made
 * here carries a bare pointer to its menu item, so the menu must outlive the nodes. Main_Menu
 * comes first, then Load_Menu; with no menu set, loading does nothing.
 */
#include "controls/menu_tree.h"

#include <string>

#include "dictionary/menus.h"
#include "dictionary/perms.h"

namespace zyl {

O_Custom_Menu_Tree::O_Custom_Menu_Tree(platform::Component* owner) : O_CustomTree(owner) {}

O_Custom_Menu_Tree::~O_Custom_Menu_Tree() = default;

void O_Custom_Menu_Tree::Main_Menu(o_main_menu* menu) {
  F_Main_Menu = menu;
  if (menu) menu->Menu_Show_Mode = T_Menu_Show_Mode::msmSecurity;
}

std::string O_Custom_Menu_Tree::sub_menu_id() const {
  return F_Main_Menu ? F_Main_Menu->sub_menu_id : std::string();
}

void O_Custom_Menu_Tree::sub_menu_id(const std::string& id) {
  if (F_Main_Menu) F_Main_Menu->sub_menu_id = id;
}

void O_Custom_Menu_Tree::Add_Branch(const O_Menu_Item& item) {
  if (!item.Visible) return;
  O_TreeNode* node = New_Node(item.ACaption, item.LCaption, item.Id());
  node->Data(const_cast<O_Menu_Item*>(&item));
  // The father is looked up among nodes already added, so an item must be added before its sons.
  Add(item.Father_Id.empty() ? nullptr : Find_Node(Trim_Upper(item.Father_Id)), node);
  for (int i = 0; i < item.Count(); ++i) Add_Branch(*item.Get_Item(i));
}

void O_Custom_Menu_Tree::Load_Menu() {
  if (!F_Main_Menu) return;
  BeginUpdate();
  for (int i = 0; i < F_Main_Menu->Count(); ++i) Add_Branch(*F_Main_Menu->Get_item(i));
  EndUpdate();
  if (ItemCount() > 0) {
    Select_Node(Get(0), false);
    Changed();
  }
}

void O_Custom_Menu_Tree::Copy_Perm_Down() {
  O_TreeNode* selected = Current_Node();
  auto* source = selected ? dynamic_cast<O_Menu_Item*>(selected->Data()) : nullptr;
  if (!source) return;
  // Copied before the walk, because the walk starts at the selected node and so writes to the
  // source item too.
  O_Menu_Item_Perm entry(source->Access_Type());
  entry.menu_Id = source->Id();
  entry.Perm->Assign(&source->Perm());
  auto walk = [&](auto&& self, O_TreeNode* node) -> void {
    // A node without a menu item is skipped, but its sons are still visited.
    if (auto* item = dynamic_cast<O_Menu_Item*>(node->Data())) item->Set_Menu_Perm(F_User_Type, &entry);
    for (O_TreeNode* son : node->sons()) self(self, son);
  };
  walk(walk, selected);
}

std::string O_Custom_Menu_Tree::Node_Label(const O_TreeNode* node) const {
  return node ? std::to_string(node->GetNodeOrder() + 1) : std::string();
}

void O_Custom_Menu_Tree::Clear() {
  O_CustomTree::Clear();
  if (!F_Main_Menu) return;
  // Built while the current menu still exists: that menu may be the tree's own, which the move
  // below destroys.
  auto fresh = std::make_unique<o_main_menu>();
  fresh->Id = F_Main_Menu->Id;
  // The old menu goes only when the tree owned it; a menu set from outside belongs to its owner.
  f_own_menu = std::move(fresh);
  Main_Menu(f_own_menu.get());
}

void O_Custom_Menu_Tree::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_CustomTree::mouse_down(button, shift, x, y);
  // An exact match: a right click with Ctrl held copies nothing.
  if (shift == platform::ShiftState(platform::Shift::ssRight)) Copy_Perm_Down();
}

}  // namespace zyl
