/*
 * Turns the menu trees that modules declare into run-time menus, settles which items a user may
 * run and see, and finds the item behind a form or dictionary. A request for a form's menu id
 * first loads the menu through the installed builder when the process-wide list lacks it, then
 * searches it depth first. Fathers and menus own their items through unique_ptr, while the links
 * back to the father and the menu are plain pointers that the insert and take-out methods keep in
 * step. Permissions are given after the tree stands, because changing an item's access type resets
 * its permission set. A small popup menu model, keyed by name, closes the code.
 */
#include "dictionary/menus.h"

#include <algorithm>
#include <utility>

#include "foundation/globals.h"

namespace zyl {

namespace {

// The action runs before the sons are counted, so sons it adds to or removes from this item are
// taken into account. Assign_Perm relies on this father-first order.
void Walk(O_Menu_Item& item, const std::function<void(O_Menu_Item&)>& action) {
  action(item);
  for (int i = 0; i < item.Count(); ++i) Walk(*item.Get_Item(i), action);
}

// A function-local static exists from its first use, so a builder can be installed even during
// static initialization. It stays empty until Set_Module_Menu_Builder is called.
T_Module_Menu_Builder& Menu_Builder() {
  static T_Module_Menu_Builder builder;
  return builder;
}

// The permission set a user type gives an item of an access type, before any stored permission.
std::unique_ptr<O_Perms> Type_Perms(T_User_Type user_type, T_Access_Type access) {
  // The super user types break out to CreateSuper below. A data entry user gets the input set just
  // for READ_WRITE_ACCESS; for REPORT_ACCESS the same user gets the normal set, whereas a query
  // user gets the output set there.
  switch (user_type) {
    case T_User_Type::utNORMAL_USER:
      return O_Perms::CreateNormal(access);
    case T_User_Type::utDATA_ENTRY_USER:
      return access == T_Access_Type::READ_WRITE_ACCESS ? O_Perms::CreateInput()
                                                        : O_Perms::CreateNormal(access);
    case T_User_Type::utQUERY_REPORT_USER:
      return access == T_Access_Type::REPORT_ACCESS ? O_Perms::CreateOutput() : O_Perms::CreateNormal(access);
    case T_User_Type::utMODULE_COMPANY_SUPER_USER:
    case T_User_Type::utMODULE_SUPER_USER:
    case T_User_Type::utCOMPANY_SUPER_USER:
    case T_User_Type::utADMIN_USER:
      break;
  }
  return O_Perms::CreateSuper(access);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Design-time trees

O_ZYLMenuItem& O_ZYLMenuItem::Add(T_Menu_Item_Def def) {
  // The son lives on the heap, so the reference handed back stays valid when later calls make the
  // vector grow.
  auto son = std::make_unique<O_ZYLMenuItem>(std::move(def));
  son->f_parent = this;
  f_items.push_back(std::move(son));
  return *f_items.back();
}

// ---------------------------------------------------------------------------------------------
// O_Menu_Item

O_Menu_Item::O_Menu_Item() : f_perm(O_Perms::CreateNormal(T_Access_Type::NO_ACCESS)) {}

O_Menu_Item::~O_Menu_Item() = default;

// Permissions granted earlier are lost here, so set the access type before Set_Menu_Perm, which
// also derives its set from f_access.
void O_Menu_Item::Access_Type(T_Access_Type access) {
  f_access = access;
  f_perm = O_Perms::CreateNormal(access);
}

// Goes down the whole subtree, so a branch moved in from elsewhere has no item still pointing at
// its former menu.
void O_Menu_Item::Set_Main_Menu(o_main_menu* menu) {
  f_main_menu = menu;
  for (auto& son : f_sons) son->Set_Main_Menu(menu);
}

O_Menu_Item* O_Menu_Item::add(std::unique_ptr<O_Menu_Item> son) {
  son->f_father = this;
  // The father's id is copied at this moment: give the father its id before adding sons, as a
  // later change does not reach them.
  son->Father_Id = f_id;
  son->Set_Main_Menu(f_main_menu);
  f_sons.push_back(std::move(son));
  f_sons.back()->list_order = Count();
  return f_sons.back().get();
}

// The key is taken while son is still owned here, before any move. With sons of Order 10, 20 and
// 20, a new son of Order 15 goes before the first 20, while one of Order 20 finds nothing greater
// and is appended after its equals.
O_Menu_Item* O_Menu_Item::Insert_Menu(std::unique_ptr<O_Menu_Item> son) {
  const std::string key = Key_Text(son->Id());
  auto same =
      std::find_if(f_sons.begin(), f_sons.end(), [&](const auto& s) { return Key_Text(s->Id()) == key; });
  if (same == f_sons.end() || son->Order <= 0) {
    if (same != f_sons.end()) f_sons.erase(same);
    return add(std::move(son));
  }
  f_sons.erase(same);
  son->f_father = this;
  son->Father_Id = f_id;
  son->Set_Main_Menu(f_main_menu);
  auto greater =
      std::find_if(f_sons.begin(), f_sons.end(), [&](const auto& s) { return s->Order > son->Order; });
  if (greater == f_sons.end()) return add(std::move(son));
  O_Menu_Item* placed = f_sons.insert(greater, std::move(son))->get();
  // An insertion in the middle shifts the sons behind it, so the whole row is numbered again from
  // 1; add numbers just the son it appends.
  for (int i = 0; i < Count(); ++i) f_sons[static_cast<std::size_t>(i)]->list_order = i + 1;
  return placed;
}

// Searches a son's whole subtree before the next son, and does not test this item itself.
O_Menu_Item* O_Menu_Item::Get_Menu_Son(std::string_view id) const {
  const std::string key = Trim_Upper(id);
  for (const auto& son : f_sons) {
    if (son->Id() == key) return son.get();
    if (O_Menu_Item* found = son->Get_Menu_Son(key)) return found;
  }
  return nullptr;
}

int O_Menu_Item::menu_level() const {
  return f_father == nullptr ? 1 : f_father->menu_level() + 1;
}

void O_Menu_Item::Assign_From_ZYLMenu(const O_ZYLMenuItem* design, int& counter) {
  if (design == nullptr || !design->Def.Visible) return;
  const T_Menu_Item_Def& def = design->Def;
  Id(def.Id);
  // The design root has no parent, so an item whose parent has none is top-level and gets an empty
  // father id. In root > GL > ACC, GL gets an empty one and ACC gets "GL".
  Father_Id = design->Parent() != nullptr && design->Parent()->Parent() != nullptr
                  ? Trim_Upper(design->Parent()->Def.Id)
                  : std::string();
  Enabled = def.Enabled;
  ACaption = def.ACaption;
  LCaption = def.LCaption;
  Caption_Id = def.Caption_id;
  Group_Id = def.Group_Id;
  Form_id = def.Form_id;
  Form_Param = def.Form_Param;
  Dict_Id = def.Dict_Id;
  Access_Type(def.Access_Type);
  Visible = def.Visible;
  list_order = counter;
  // Assigning again rebuilds the sons instead of adding to those of the previous call.
  f_sons.clear();
  const bool separator = Trim_Text(ACaption) == "-" || Trim_Text(LCaption) == "-" ||
                         (Trim_Text(ACaption).empty() && Trim_Text(LCaption).empty());
  if (!separator) ++counter;
  int son_counter = 1;
  for (int i = 0; i < design->Count(); ++i) {
    const O_ZYLMenuItem* design_son = design->Get_Item(i);
    // An invisible design son is left out with everything below it, even sons that are themselves
    // visible.
    if (!design_son->Def.Visible) continue;
    // The menu's virtual factory makes the sons, so a derived menu gets its own kind of item at
    // each depth; without a menu, plain items are made.
    std::unique_ptr<O_Menu_Item> son =
        f_main_menu != nullptr ? f_main_menu->Create_Menu_Item() : std::make_unique<O_Menu_Item>();
    // Must come before the recursion, which reads f_main_menu to create the grandsons.
    son->Set_Main_Menu(f_main_menu);
    son->Assign_From_ZYLMenu(design_son, son_counter);
    Insert_Menu(std::move(son));
  }
}

// Replaces the item's own set first and then touches its fathers. Fathers must therefore be
// handled before their sons: a father handled later would lose the access its sons had given it.
void O_Menu_Item::Set_Menu_Perm(T_User_Type user_type, const O_Menu_Item_Perm* entry) {
  f_perm = Type_Perms(user_type, f_access);
  if (entry != nullptr) f_perm->Assign(entry->Perm.get());
  if (f_perm->Has_One_True() == LOGIC_TRUE)
    for (O_Menu_Item* father = f_father; father != nullptr; father = father->f_father) {
      // The father receives the access permission alone; its other permissions stay as its own set
      // has them.
      father->f_perm->Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
      father->Visible = true;
    }
}

// ---------------------------------------------------------------------------------------------
// o_main_menu

o_main_menu::o_main_menu() : session_id(Current_Session_Id()) {}

o_main_menu::~o_main_menu() = default;

std::unique_ptr<O_Menu_Item> o_main_menu::Create_Menu_Item() {
  auto item = std::make_unique<O_Menu_Item>();
  item->Set_Main_Menu(this);
  return item;
}

// Unlike the add of an item, this leaves Father_Id as it stands and clears just the father
// pointer.
O_Menu_Item* o_main_menu::add(std::unique_ptr<O_Menu_Item> item) {
  item->f_father = nullptr;
  item->Set_Main_Menu(this);
  f_items.push_back(std::move(item));
  f_items.back()->list_order = Count();
  return f_items.back().get();
}

O_Menu_Item* o_main_menu::Insert_Menu(std::unique_ptr<O_Menu_Item> item) {
  if (item->Order > 0) {
    auto greater =
        std::find_if(f_items.begin(), f_items.end(), [&](const auto& i) { return i->Order > item->Order; });
    if (greater != f_items.end()) {
      item->f_father = nullptr;
      item->Set_Main_Menu(this);
      return f_items.insert(greater, std::move(item))->get();
    }
  }
  return add(std::move(item));
}

// The item is taken by value, so on "0" it is freed together with its sons. Add fathers before
// their sons, since the father is looked up among the items already here.
T_Logic o_main_menu::Add_Menu(std::unique_ptr<O_Menu_Item> item) {
  if (Trim_Text(item->Father_Id).empty()) {
    Insert_Menu(std::move(item));
    return LOGIC_TRUE;
  }
  O_Menu_Item* father = Get_Menu_Item(item->Father_Id);
  if (father == nullptr) return LOGIC_FALSE;
  father->Insert_Menu(std::move(item));
  return LOGIC_TRUE;
}

// The action may change items, but must not add or remove top-level ones, as that would invalidate
// the running loop.
void o_main_menu::For_Each_Item(const std::function<void(O_Menu_Item&)>& action) const {
  for (const auto& item : f_items) Walk(*item, action);
}

namespace {

O_Menu_Item* First_Match(const o_main_menu& menu, const std::function<bool(const O_Menu_Item&)>& match) {
  O_Menu_Item* found = nullptr;
  // The walk cannot be stopped early; the test on found keeps the first match and skips matching
  // for the items after it.
  menu.For_Each_Item([&](O_Menu_Item& item) {
    if (found == nullptr && match(item)) found = &item;
  });
  return found;
}

}  // namespace

O_Menu_Item* o_main_menu::Get_Menu_Item(std::string_view id) const {
  const std::string key = Trim_Upper(id);
  return First_Match(*this, [&](const O_Menu_Item& item) { return item.Id() == key; });
}

// Form ids are stored as given, so both sides are upper-cased here. An empty form_id matches the
// first item without a form, which is why get_form_menu_id asks only with text that is not blank.
O_Menu_Item* o_main_menu::Get_Menu_By_Form_ID(std::string_view form_id) const {
  const std::string key = Upper_Text(form_id);
  return First_Match(*this, [&](const O_Menu_Item& item) { return Upper_Text(item.Form_id) == key; });
}

O_Menu_Item* o_main_menu::Get_Menu_By_Dict_ID(std::string_view dict_id) const {
  const std::string key = Upper_Text(dict_id);
  return First_Match(*this, [&](const O_Menu_Item& item) { return Upper_Text(item.Dict_Id) == key; });
}

void o_main_menu::add_menu2List(T_Strings& list) const {
  For_Each_Item([&](O_Menu_Item& item) {
    const std::string id = Upper_Text(item.Id());
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  });
}

// Every item first gets its own set: from the user type and the item's access type, replaced by the
// list's entry for its id. A granted item gives each father up to the top the access permission and
// makes it visible. With hide_inactive, every branch is hidden, then each leaf shows exactly when it
// is granted and a shown leaf shows its fathers: a branch shows only when some leaf below it may run.
T_Result o_main_menu::Assign_Perm(bool hide_inactive, T_User_Type user_type, const O_main_Menu_Perm* perms) {
  // The walk reaches a father before its sons, so the access that sons hand upward is not
  // overwritten by the father's own turn.
  For_Each_Item([&](O_Menu_Item& item) { item.Set_Menu_Perm(user_type, Menu_Perm_Get(perms, item.Id())); });
  if (!hide_inactive) return 0;
  // Undoes the visibility the first pass gave to fathers, so that leaves alone decide. Take branch
  // GL with leaf A granted and leaf B not: GL is hidden here, then the next pass shows A and GL
  // and hides B. A branch with permissions of its own but no granted leaf stays hidden.
  For_Each_Item([](O_Menu_Item& item) {
    if (item.Count() > 0) item.Visible = false;
  });
  For_Each_Item([](O_Menu_Item& item) {
    if (item.Count() > 0) return;
    item.Visible = item.Perm().Has_One_True() == LOGIC_TRUE;
    if (item.Visible)
      for (O_Menu_Item* father = item.Father_Menu(); father != nullptr; father = father->Father_Menu())
        father->Visible = true;
  });
  return 0;
}

// Items already in the menu stay, and the new ones are placed among them by Order. Comp_Id and
// session_id are not touched.
void o_main_menu::Assign_From_ZYLMenu(const O_ZYLMenu* design) {
  if (design == nullptr) return;
  Id = design->Id;
  Module_Id = design->module_id;
  sub_menu_id = design->sub_menu_id;
  const O_ZYLMenuItem& root = design->Items;
  int counter = 1;
  for (int i = 0; i < root.Count(); ++i) {
    const O_ZYLMenuItem* design_item = root.Get_Item(i);
    if (!design_item->Def.Visible) continue;
    std::unique_ptr<O_Menu_Item> item = Create_Menu_Item();
    item->Assign_From_ZYLMenu(design_item, counter);
    // Order follows the design position, with invisible entries counted. If the second of three
    // entries is invisible, the others get 1 and 3, and an item inserted later with Order 2 lands
    // between them.
    item->Order = i + 1;
    Insert_Menu(std::move(item));
  }
  // Replaces the numbers given on insertion: a separator or hidden item shares the number of the
  // item before it. Captions "File", "-", "Help" give 1, 1, 2, and a leading separator gets 0.
  int order = 0;
  for (auto& item : f_items) {
    const bool separator = Trim_Text(item->ACaption) == "-" || Trim_Text(item->LCaption) == "-";
    if (item->Visible && !separator) ++order;
    item->list_order = order;
  }
}

// Matches by address, not by id. Father_Id is kept, so Add_Menu can put the item back under the
// same father.
std::unique_ptr<O_Menu_Item> o_main_menu::Take_Out(O_Menu_Item& item) {
  auto& list = item.f_father != nullptr ? item.f_father->f_sons : f_items;
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.get() == &item; });
  if (at == list.end()) return nullptr;
  // Ownership moves out before the erase, which would otherwise free the item.
  std::unique_ptr<O_Menu_Item> taken = std::move(*at);
  list.erase(at);
  taken->f_father = nullptr;
  return taken;
}

// ---------------------------------------------------------------------------------------------
// O_Main_Menu_List

o_main_menu* O_Main_Menu_List::Add(std::unique_ptr<o_main_menu> menu) {
  f_menus.push_back(std::move(menu));
  return f_menus.back().get();
}

o_main_menu* O_Main_Menu_List::Get(std::string_view id) const {
  for (const auto& menu : f_menus)
    if (menu->Id == id || menu->Module_Id == id) return menu.get();
  return nullptr;
}

// Here an empty sub_menu_id matches just menus whose own is empty, whereas Get_Module_Comp_Menu
// takes an empty one to mean any sub-menu and answers the first in the list.
o_main_menu* O_Main_Menu_List::Get_Module_Menu(std::string_view module_id,
                                               std::string_view sub_menu_id) const {
  for (const auto& menu : f_menus)
    if (menu->Module_Id == module_id && menu->sub_menu_id == sub_menu_id) return menu.get();
  return nullptr;
}

o_main_menu* O_Main_Menu_List::Get_Module_Comp_Menu(std::string_view module_id, std::string_view comp_id,
                                                    std::string_view sub_menu_id) const {
  for (const auto& menu : f_menus)
    if (menu->Module_Id == module_id && menu->Comp_Id == comp_id &&
        (sub_menu_id.empty() || menu->sub_menu_id == sub_menu_id))
      return menu.get();
  return nullptr;
}

O_Menu_Item* O_Main_Menu_List::Get_Menu_Item(std::string_view module_id, std::string_view comp_id,
                                             std::string_view menu_id, std::string_view sub_menu_id) const {
  const o_main_menu* menu = Get_Module_Comp_Menu(module_id, comp_id, sub_menu_id);
  return menu == nullptr ? nullptr : menu->Get_Menu_Item(menu_id);
}

// Pointers to the freed menus and their items become invalid. Id starts as "1" in each new menu,
// so one call can free the menus of several modules.
void O_Main_Menu_List::Delete(std::string_view id) {
  std::erase_if(f_menus, [&](const auto& menu) { return menu->Id == id; });
}

O_Main_Menu_List& Main_Menu_List() {
  static O_Main_Menu_List list;
  return list;
}

// Menus already in the list stay as they were built; the new builder serves later builds.
void Set_Module_Menu_Builder(T_Module_Menu_Builder builder) {
  Menu_Builder() = std::move(builder);
}

std::unique_ptr<o_main_menu> build_module_comp_menu(std::string_view session_id, std::string_view module_id,
                                                    std::string_view comp_id, std::string_view sub_menu_id) {
  // Calling an empty std::function would throw, so a missing builder is answered as no menu.
  if (!Menu_Builder()) return nullptr;
  std::unique_ptr<o_main_menu> menu = Menu_Builder()(session_id, module_id, comp_id, sub_menu_id);
  if (menu == nullptr || menu->Count() == 0) return nullptr;
  // The list finds menus by these ids, whatever the builder left in them.
  menu->Module_Id = std::string(module_id);
  menu->Comp_Id = std::string(comp_id);
  menu->sub_menu_id = std::string(sub_menu_id);
  return menu;
}

// The 0 does not tell whether a menu was found, so callers look in the list afterwards. A build
// that yields nothing is not remembered, and the next call tries again.
T_Result load_module_comp_menu(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id, std::string_view sub_menu_id) {
  if (Main_Menu_List().Get_Module_Comp_Menu(module_id, comp_id, sub_menu_id) != nullptr) return 0;
  if (std::unique_ptr<o_main_menu> menu = build_module_comp_menu(session_id, module_id, comp_id, sub_menu_id))
    Main_Menu_List().Add(std::move(menu));
  return 0;
}

void get_form_menu_id(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                      std::string_view sub_menu_id, std::string_view form_name, std::string_view form_id,
                      std::string_view dict_id, std::string& menu_id) {
  menu_id.clear();
  load_module_comp_menu(session_id, module_id, comp_id, sub_menu_id);
  const o_main_menu* menu = Main_Menu_List().Get_Module_Comp_Menu(module_id, comp_id, sub_menu_id);
  if (menu == nullptr) return;
  const O_Menu_Item* item = nullptr;
  if (!Trim_Text(form_id).empty()) item = menu->Get_Menu_By_Form_ID(form_id);
  // A name equal to the form id in any case would repeat the search that just failed, so it is
  // skipped. When form_id is blank, a name that is not blank is still tried.
  if (item == nullptr && !Trim_Text(form_name).empty() && Upper_Text(form_name) != Upper_Text(form_id))
    item = menu->Get_Menu_By_Form_ID(form_name);
  if (item == nullptr && !Trim_Text(dict_id).empty()) item = menu->Get_Menu_By_Dict_ID(dict_id);
  if (item != nullptr) menu_id = item->Id();
}

// ---------------------------------------------------------------------------------------------
// O_PopupMenu

o_popup_menu_item* O_PopupMenu::Add_Menu(std::string_view name, std::string_view acaption,
                                         std::string_view lcaption) {
  // Reusing the item keeps its Visible, Tag and enabled state, and pointers to it stay valid.
  if (o_popup_menu_item* item = Get_Menu_By_Name(name)) {
    item->Caption.Assign(acaption, lcaption);
    return item;
  }
  f_items.push_back(std::make_unique<o_popup_menu_item>(name, acaption, lcaption));
  return f_items.back().get();
}

o_popup_menu_item* O_PopupMenu::Get_Menu_By_Name(std::string_view name) const {
  const std::string key = Upper_Text(name);
  for (const auto& item : f_items)
    if (Upper_Text(item->Name) == key) return item.get();
  return nullptr;
}

}  // namespace zyl
