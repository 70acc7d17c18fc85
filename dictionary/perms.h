#pragma once

// Permissions: what a user may do with one menu item or one form (add, update, delete, display,
// print, access, customise reports). A permission is a set of T_Perm_Type kinds together with the
// item's access type; it is stored as a text of letters ("IUDP") in S_User_Perm_Tbl, one row per
// principal (user "U" or group "G"), company and menu item.
//
// Rows written by older versions hold a digit per position instead ("10110"), whose meaning depends
// on the access type; reading such a text decodes it and sets old_format, writing always writes
// letters.
//
// Every statement here writes its values as double-quoted literals through the SQL text builders, so
// the query layer binds them; nothing splices a value into statement text by itself.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"

namespace zyl {

// The answer of the permission look-ups when a form has no menu item, no menu id is given or the
// user has no row for the item.
inline constexpr T_Result PERM_NOT_FOUND = -1106;
// The answer of saving or deleting menu permissions without a module id or without any item: such a
// call would otherwise reach every permission row of the principal in the company.
inline constexpr T_Result PERM_LIST_REQUIRED = -1;

// ---------------------------------------------------------------------------------------------
// A permission set

class O_Perms : public O_Plain_Object {
 public:
  // NO_ACCESS and the empty set; no change event.
  O_Perms() = default;
  explicit O_Perms(T_Access_Type access) : f_access(access) {}
  ~O_Perms() override = default;
  O_Perms(const O_Perms&) = delete;
  O_Perms& operator=(const O_Perms&) = delete;

  // The access type with the empty set.
  static std::unique_ptr<O_Perms> CreateNormal(T_Access_Type access);
  // CreateNormal, then Set_Full_Permission: the access type ends as ALL_ACCESS.
  static std::unique_ptr<O_Perms> CreateSuper(T_Access_Type access);
  // READ_WRITE_ACCESS with add, update, delete and print.
  static std::unique_ptr<O_Perms> CreateInput();
  // REPORT_ACCESS with display, print, access and customise.
  static std::unique_ptr<O_Perms> CreateOutput();

  // Called with the set as sender after a change of the set or of the access type (not by Clear).
  t_object_event change_event;

  T_Access_Type Access_Type() const { return f_access; }
  // A different value is stored, clears old_format and notifies.
  void Access_Type(T_Access_Type access);
  // True after a text in the older digit form was decoded.
  bool old_format() const { return f_old_format; }
  t_perm_type_set perm_type_set() const { return f_set; }

  void notify_change();

  // Empties the set without notifying.
  void Clear() { f_set = No_Perm_Set(); }
  // Empties the set; the access type stays.
  void Set_no_Permission();
  // ALL_ACCESS and every lettered kind.
  void Set_Full_Permission();

  // "1" when the set holds at least one lettered kind.
  T_Logic Has_One_True() const { return Perm_Set_Has_One(f_set); }
  // "1" adds the kind, any other value removes it.
  void Put(T_Perm_Type kind, T_Logic value);
  T_Logic Get_Logic(T_Perm_Type kind) const { return Boolean2Logic(f_set.contains(kind)); }
  void Put_Text(T_Perm_Type kind, std::string_view text) { Put(kind, Text2Logic(text)); }

  // The letters of the set in the order I, U, D, V, P, A, C.
  std::string astext() const { return Perm_Set2Text(f_set); }
  // A text holding "0" or "1" is decoded as the older digit form, any other as letters.
  void astext(std::string_view text);
  // Every kind is put to whether its letter occurs in the text (any case); ptVOID_PERM is removed.
  void Set_Letters_Text(std::string_view text);
  // Decodes the digit form for the current access type (see perms.cpp) and sets old_format.
  void Set_Old_Format_Text(std::string_view text);

  // The other's access type, set and old_format; nothing for nil.
  void Assign(const O_Perms* other);
  // The union with the other's set; old_format is taken from the other. Nothing for nil.
  void Add_Or(const O_Perms* other);
  // Access type from "ACCESSTYPE", set from "PERMISSION" (letters or digits), as one stored row.
  void Add_perm_from_flds(const O_Flds& record);

 private:
  void Put_Silent(T_Perm_Type kind, bool on);

  T_Access_Type f_access = T_Access_Type::NO_ACCESS;
  bool f_old_format = false;
  t_perm_type_set f_set;
};

// The views that accept a nil set.
T_Logic Perms_Has_One_True(const O_Perms* perms);
std::string Perms_astext(const O_Perms* perms);

// ---------------------------------------------------------------------------------------------
// The permission of one menu item, and the permissions of one module's menu

class O_Menu_Item_Perm : public O_Plain_Object {
 public:
  explicit O_Menu_Item_Perm(T_Access_Type access);
  ~O_Menu_Item_Perm() override = default;

  std::string menu_Id;
  std::unique_ptr<O_Perms> Perm;  // never null

  void Add_Or(const O_Menu_Item_Perm& other) { Perm->Add_Or(other.Perm.get()); }
  // "MENU_ID" and "PERMISSION".
  void Load_From_Flds(const O_Flds& record);
};

// Owns its items; menu ids are compared trimmed and upper-cased.
class O_main_Menu_Perm : public O_List {
 public:
  O_main_Menu_Perm() = default;
  explicit O_main_Menu_Perm(std::string_view module_id) : Module_Id(module_id) {}
  ~O_main_Menu_Perm() override { clear_data(); }

  std::string Module_Id;

  O_Menu_Item_Perm* get_item(int index) const { return static_cast<O_Menu_Item_Perm*>(get_obj(index)); }
  O_Menu_Item_Perm* Get(std::string_view menu_id) const;
  // Takes the item; an item of the same menu id is removed and freed first.
  O_Menu_Item_Perm* Add(std::unique_ptr<O_Menu_Item_Perm> item);
  // For every item of the other list: its set OR-ed into the own item of that menu id, created with
  // the other's access type when missing.
  void merge_perm_from(const O_main_Menu_Perm& other);
  // One stored row: a new item of the row's access type, loaded from the row, then Add.
  void Add_perm_from_flds(const O_Flds& record);
};

// One O_main_Menu_Perm per module; owns them.
class O_Main_Menu_Perm_list : public O_List {
 public:
  O_Main_Menu_Perm_list() = default;
  ~O_Main_Menu_Perm_list() override { clear_data(); }

  O_main_Menu_Perm* Get_Item(int index) const { return static_cast<O_main_Menu_Perm*>(get_obj(index)); }
  // The given id is trimmed and upper-cased; the stored ids are compared as they are.
  O_main_Menu_Perm* Get_by_module_id(std::string_view module_id) const;
  O_main_Menu_Perm* Add(std::unique_ptr<O_main_Menu_Perm> list);
};

// Nil-tolerant look-ups.
O_Menu_Item_Perm* Menu_Perm_Get(const O_main_Menu_Perm* list, std::string_view menu_id);
O_main_Menu_Perm* Menu_Perm_List_Get(const O_Main_Menu_Perm_list* lists, std::string_view module_id);

// ---------------------------------------------------------------------------------------------
// Permission rows (S_User_Perm_Tbl); the company is the session's unless given

// Reads the principal's rows of the session's company, for the given menu ids only (all when the list
// is empty), into the list in menu-id order: the last row of a menu id wins.
T_Result load_menu_perms(std::string_view session_id, O_main_Menu_Perm& perms, std::string_view obj_type,
                         const T_Strings& menu_ids, std::string_view user_id);

// Replaces the principal's rows of the list's module and menu items: deletes them, then writes one
// row per item whose set holds a lettered kind. PERM_LIST_REQUIRED when the list has no module id or
// no item. The first failing write ends the save with its code; the whole save is one unit of work.
T_Result save_menu_perms(std::string_view session_id, const O_main_Menu_Perm& perms, std::string_view comp_id,
                         std::string_view user_id, std::string_view obj_type);

// Deletes the principal's rows of the session's company for the list's module and menu items only.
// PERM_LIST_REQUIRED (nothing deleted) when the list has no module id or no item.
T_Result delete_menu_perms(std::string_view session_id, const O_main_Menu_Perm& perms,
                           std::string_view user_id, std::string_view obj_type);

// The permission of a form for a user: full for a super-user type of the module (returned through
// user_type), else the user's row of the form's menu item, looked up in the given module and then in
// the module of the form's dictionary entry. 0, or PERM_NOT_FOUND with the set unchanged.
T_Result get_form_perms(std::string_view session_id, std::string_view user_id, std::string_view module_id,
                        std::string_view comp_id, std::string_view form_name, std::string_view form_id,
                        std::string_view dict_id, T_User_Type& user_type, O_Perms& perms);

// The user's type in a module: the user row's type, replaced by the module row's, raised to the
// highest type of the user's groups. An unknown user is a normal user.
T_User_Type get_user_module_type(std::string_view session_id, std::string_view user_id,
                                 std::string_view module_id, std::string_view comp_id);

// The permissions a definition form opened as a look-up is given: none to begin with, then what
// get_form_perms grants the user for the form. PERM_FORM_NOT_EXIST (-1123, "Form is not exist") for an
// empty form id or when nothing is granted, so a form without a right never opens with full access.
inline constexpr T_Result PERM_FORM_NOT_EXIST = -1123;
T_Result get_lookup_form_perms(std::string_view session_id, std::string_view user_id, std::string_view module_id,
                               std::string_view comp_id, std::string_view form_id, std::string_view dict_id,
                               O_Perms& perms);

// "1" when the user (not the user running the process) or one of the user's groups is a company super
// user or an administrator by its own type.
T_Logic get_user_is_admin(std::string_view session_id, std::string_view user_id);

T_Result get_form_perms_by_menu(std::string_view session_id, std::string_view user_id,
                                std::string_view module_id, std::string_view comp_id,
                                std::string_view form_name, std::string_view form_id,
                                std::string_view dict_id, O_Perms& perms);

// The user's own row for the menu item (the last one wins); full for an administrator user.
T_Result get_menu_item_perm(std::string_view session_id, std::string_view user_id, std::string_view comp_id,
                            O_Perms& perms, std::string_view menu_id);

// The hook through which the dictionary lists answer the module of a dictionary entry for a company
// (empty when the entry is unknown); get_form_perms uses it for its second look-up.
void Set_Dict_Module_Resolver(std::function<std::string(std::string_view session_id, std::string_view comp_id,
                                                        std::string_view dict_id)>
                                  resolver);

}  // namespace zyl
