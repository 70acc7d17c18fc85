#pragma once

// The menu model: what a module's menu holds, without any widget. Each module declares its menu as a
// design-time tree (O_ZYLMenu: items with ids, captions, the form or dictionary they open and their
// access type); a run-time main menu (o_main_menu) is built from such a tree for one module and
// company and kept in the process-wide list of module menus. The security model reads the run-time
// menus to give every item its permission set and to find the menu item of a form; the shell shows
// them, and derives its own item and menu classes from these.
//
// Ids, form ids and dictionary ids are compared upper-cased; item ids are stored trimmed and
// upper-cased. Items are searched depth first, an item before its sons, the top-level items in order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/perms.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Design-time menu trees

// The properties a module gives one design-time item. Every member has an initializer, so a module
// names only what it sets: {.Id = "B_GL_AC", .Form_id = "GL_ACCOUNTS", .Access_Type = ...}.
struct T_Menu_Item_Def {
  std::string Id{};
  std::string ACaption{};
  std::string LCaption{};
  std::string Form_id{};
  std::string Dict_Id{};
  T_Access_Type Access_Type = T_Access_Type::ALL_ACCESS;
  std::string Form_Param{};
  std::string Group_Id{};
  std::string Caption_id{};
  bool Visible = true;
  bool Enabled = true;
};

// One entry of a design-time tree; owns its sons.
class O_ZYLMenuItem : public O_Plain_Object {
 public:
  O_ZYLMenuItem() = default;
  explicit O_ZYLMenuItem(T_Menu_Item_Def def) : Def(std::move(def)) {}
  O_ZYLMenuItem(const O_ZYLMenuItem&) = delete;
  O_ZYLMenuItem& operator=(const O_ZYLMenuItem&) = delete;

  T_Menu_Item_Def Def;

  O_ZYLMenuItem* Parent() const { return f_parent; }
  int Count() const { return static_cast<int>(f_items.size()); }
  O_ZYLMenuItem* Get_Item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  // Appends a son and answers it, so that a tree reads as nested calls.
  O_ZYLMenuItem& Add(T_Menu_Item_Def def);

 private:
  O_ZYLMenuItem* f_parent = nullptr;
  std::vector<std::unique_ptr<O_ZYLMenuItem>> f_items;
};

// The base of a design-time menu tree.
class O_ZYLMenu_basic : public O_Plain_Object {
 public:
  // The main-menu id that run-time menus ask for.
  std::string Id = "1";
  bool AutoMerge = false;
  // Empty until the data module that holds the tree fills in its own module id.
  std::string module_id;
  // Tells several trees of one module apart.
  std::string sub_menu_id;
};

// A design-time tree: a root without captions whose sons are the top-level entries.
class O_ZYLMenu : public O_ZYLMenu_basic {
 public:
  O_ZYLMenuItem Items;
};

// ---------------------------------------------------------------------------------------------
// Run-time menus

class o_main_menu;

class O_Menu_Item : public O_Plain_Object {
 public:
  O_Menu_Item();
  ~O_Menu_Item() override;
  O_Menu_Item(const O_Menu_Item&) = delete;
  O_Menu_Item& operator=(const O_Menu_Item&) = delete;

  const std::string& Id() const { return f_id; }
  // Stored trimmed and upper-cased.
  void Id(std::string_view id) { f_id = Trim_Upper(id); }

  std::string ACaption;
  std::string LCaption;
  std::string Caption_Id;
  std::string Father_Id;
  std::string Form_id;
  std::string Form_Param;
  std::string Dict_Id;
  std::string Group_Id;
  int Order = -1;
  int list_order = 0;
  bool Visible = true;
  bool Enabled = true;

  T_Logic Hidden() const { return Boolean2Logic(!Visible); }
  void Hidden(T_Logic hidden) { Visible = hidden != LOGIC_TRUE; }

  T_Access_Type Access_Type() const { return f_access; }
  // Replaces the permission set by an empty one of that access type.
  void Access_Type(T_Access_Type access);
  O_Perms& Perm() { return *f_perm; }
  const O_Perms& Perm() const { return *f_perm; }

  o_main_menu* main_menu() const { return f_main_menu; }
  O_Menu_Item* Father_Menu() const { return f_father; }

  // --- sons (owned)
  int Count() const { return static_cast<int>(f_sons.size()); }
  O_Menu_Item* Get_Item(int index) const { return f_sons.at(static_cast<std::size_t>(index)).get(); }
  // Appends the son; its list order becomes the new son count.
  O_Menu_Item* add(std::unique_ptr<O_Menu_Item> son);
  // Makes this item the son's father. A son of the same id is taken out and freed first; then the son
  // goes before the first son of greater Order when its own Order is above 0, else it is appended.
  O_Menu_Item* Insert_Menu(std::unique_ptr<O_Menu_Item> son);
  // The item of that id at any depth below this one; nil when none.
  O_Menu_Item* Get_Menu_Son(std::string_view id) const;
  // 1 for a top-level item, else the father's level plus 1.
  int menu_level() const;

  // Copies the design item and builds its visible sons (nothing for nil or an invisible item).
  virtual void Assign_From_ZYLMenu(const O_ZYLMenuItem* design, int& counter);

  // The item's permission set for the user type from its access type; a given entry of the
  // menu-permission list replaces it.
  void Set_Menu_Perm(T_User_Type user_type, const O_Menu_Item_Perm* entry);

 private:
  friend class o_main_menu;
  void Set_Main_Menu(o_main_menu* menu);

  std::string f_id;
  T_Access_Type f_access = T_Access_Type::NO_ACCESS;
  std::unique_ptr<O_Perms> f_perm;
  o_main_menu* f_main_menu = nullptr;
  O_Menu_Item* f_father = nullptr;
  std::vector<std::unique_ptr<O_Menu_Item>> f_sons;
};

class o_main_menu : public O_Plain_Object {
 public:
  o_main_menu();
  ~o_main_menu() override;
  o_main_menu(const o_main_menu&) = delete;
  o_main_menu& operator=(const o_main_menu&) = delete;

  std::string Id = "1";
  std::string sub_menu_id;
  std::string Module_Id;
  std::string Comp_Id;
  std::string session_id;
  T_Menu_State Menu_State;
  T_Menu_Show_Mode Menu_Show_Mode = T_Menu_Show_Mode::msmNormal;

  // A new item for this menu; the shell's active menu makes its own kind.
  virtual std::unique_ptr<O_Menu_Item> Create_Menu_Item();

  // --- top-level items (owned)
  int Count() const { return static_cast<int>(f_items.size()); }
  O_Menu_Item* Get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  O_Menu_Item* add(std::unique_ptr<O_Menu_Item> item);
  // With Order above 0 the item goes before the first top-level item of greater Order; otherwise, or
  // when none is greater, it is appended.
  O_Menu_Item* Insert_Menu(std::unique_ptr<O_Menu_Item> item);
  // An item with a father id goes under that item ("1"); when no such father exists the item is
  // freed and the answer is "0". An item without father id goes to the top ("1").
  T_Logic Add_Menu(std::unique_ptr<O_Menu_Item> item);

  // --- finding (nil when nothing matches)
  O_Menu_Item* Get_Menu_Item(std::string_view id) const;
  O_Menu_Item* Get_Menu_By_Form_ID(std::string_view form_id) const;
  O_Menu_Item* Get_Menu_By_Dict_ID(std::string_view dict_id) const;
  // Every item, depth first, an item before its sons.
  void For_Each_Item(const std::function<void(O_Menu_Item&)>& action) const;

  // Appends the upper-cased id of every item to the list unless the list holds it already.
  void add_menu2List(T_Strings& list) const;

  // Gives every item its permission set for the user type (see menus.cpp); an entry of the list for
  // the item's id replaces what the type gives. A granted item gives its fathers access and shows
  // them; with hide_inactive, items without permission are hidden. Answers 0.
  T_Result Assign_Perm(bool hide_inactive, T_User_Type user_type, const O_main_Menu_Perm* perms);

  // Takes the tree's ids and builds an item for every visible design item.
  void Assign_From_ZYLMenu(const O_ZYLMenu* design);

  // Detaches the item (at any depth) from its father or from the top level and hands it over with
  // its sons; nil when the item is not in this menu.
  std::unique_ptr<O_Menu_Item> Take_Out(O_Menu_Item& item);

 protected:
  // Makes the item one of this menu's (for menus that make items of their own kind).
  void Adopt(O_Menu_Item& item) { item.Set_Main_Menu(this); }

 private:
  std::vector<std::unique_ptr<O_Menu_Item>> f_items;
};

// ---------------------------------------------------------------------------------------------
// The process-wide list of module menus (owns them)

class O_Main_Menu_List {
 public:
  O_Main_Menu_List() = default;
  O_Main_Menu_List(const O_Main_Menu_List&) = delete;
  O_Main_Menu_List& operator=(const O_Main_Menu_List&) = delete;

  int Count() const { return static_cast<int>(f_menus.size()); }
  o_main_menu* Get_Item(int index) const { return f_menus.at(static_cast<std::size_t>(index)).get(); }
  o_main_menu* Add(std::unique_ptr<o_main_menu> menu);
  // The first menu whose Id or Module_Id equals the id.
  o_main_menu* Get(std::string_view id) const;
  o_main_menu* Get_Module_Menu(std::string_view module_id, std::string_view sub_menu_id) const;
  // Module and company equal and, when the sub-menu id is not empty, the sub-menu id too.
  o_main_menu* Get_Module_Comp_Menu(std::string_view module_id, std::string_view comp_id,
                                    std::string_view sub_menu_id) const;
  O_Menu_Item* Get_Menu_Item(std::string_view module_id, std::string_view comp_id, std::string_view menu_id,
                             std::string_view sub_menu_id) const;
  // Frees every menu of that Id.
  void Delete(std::string_view id);
  void Clear() { f_menus.clear(); }

 private:
  std::vector<std::unique_ptr<o_main_menu>> f_menus;
};

O_Main_Menu_List& Main_Menu_List();

// Builds the menu of a module and company for a sub-menu id (nullptr when the module has none). The
// layer that knows the modules' design trees and the menu table installs it.
using T_Module_Menu_Builder =
    std::function<std::unique_ptr<o_main_menu>(std::string_view session_id, std::string_view module_id,
                                               std::string_view comp_id, std::string_view sub_menu_id)>;
void Set_Module_Menu_Builder(T_Module_Menu_Builder builder);

// The menu of the module and company built now, from the menu table as it stands (items added since
// the list's copy was built, such as a new JV type's, included); not kept in the list. nullptr when
// no builder is installed or the menu has no top-level item.
std::unique_ptr<o_main_menu> build_module_comp_menu(std::string_view session_id, std::string_view module_id,
                                                    std::string_view comp_id, std::string_view sub_menu_id);

// Makes sure the list holds the menu of the module and company: builds it when missing; a menu without
// any top-level item is dropped. Answers 0.
T_Result load_module_comp_menu(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id, std::string_view sub_menu_id);

// The id of the form's item in the module's menu for the company: looked up by form id, then by form
// name when it differs from the form id, then by dictionary id; empty when there is none.
void get_form_menu_id(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                      std::string_view sub_menu_id, std::string_view form_name, std::string_view form_id,
                      std::string_view dict_id, std::string& menu_id);

// ---------------------------------------------------------------------------------------------
// Popup menus

class o_popup_menu_item : public O_Plain_Object {
 public:
  o_popup_menu_item(std::string_view name, std::string_view acaption, std::string_view lcaption)
      : Name(name), Caption(acaption, lcaption) {}

  std::string Name;
  O_Text Caption;
  bool Visible = true;
  // 10 marks an item that form-control security may switch off.
  int Tag = 0;

  bool menu_enable() const { return f_enabled; }
  void menu_enable(bool enabled) { f_enabled = enabled; }

 private:
  bool f_enabled = true;
};

class O_PopupMenu : public O_Plain_Object {
 public:
  int Count() const { return static_cast<int>(f_items.size()); }
  o_popup_menu_item* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  // Adds an item, or answers the item of that name (any case) with its captions replaced.
  o_popup_menu_item* Add_Menu(std::string_view name, std::string_view acaption, std::string_view lcaption);
  o_popup_menu_item* Get_Menu_By_Name(std::string_view name) const;
  void Clear() { f_items.clear(); }

 private:
  std::vector<std::unique_ptr<o_popup_menu_item>> f_items;
};

}  // namespace zyl
