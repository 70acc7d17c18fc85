#pragma once

// Editing the menu permissions of one normal user or group, without any widget: the editor form and
// the per-module permission form show a menu built here and call these rules on its items; the
// result goes into a module's O_main_Menu_Perm, which the user or group form writes when it saves.
//
// The rules:
// - A node's check boxes follow the item's access type (Editable_Kinds): a data-entry item offers
//   Access, Add, Modify, Delete and Print; a report Access, Print, Display and Customize; a process
//   Access alone; a security item leaves the boxes as the previous node showed them.
// - A kind granted or withdrawn on an item reaches every item below it; granting also gives the item
//   itself Access (Apply_Kind).
// - Collecting the tree into the list, parents before children, gives a node Access when any direct
//   child has a kind (Collect_Menu_Perms). Items without any kind get no stored row.

#include <array>
#include <string>
#include <string_view>

#include "dictionary/admin_rights.h"
#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "foundation/enums.h"

namespace zyl {

// The seven kinds in the order of the editor's check boxes and the stored letters (I U D V P A C).
inline constexpr T_Perm_Type kEdited_Kinds[] = {
    T_Perm_Type::ptADD_PERM,  T_Perm_Type::ptUPD_PERM,    T_Perm_Type::ptDEL_PERM,
    T_Perm_Type::ptDISP_PERM, T_Perm_Type::ptPRN_PERM,    T_Perm_Type::ptACCESS_PERM,
    T_Perm_Type::ptCustomize_Report_Perm};

// The check box of each kind in kEdited_Kinds order: control id and captions.
struct T_Kind_Caption {
  const char* Id;
  const char* ACaption;
  const char* LCaption;
};
inline constexpr std::array<T_Kind_Caption, 7> kPerm_Kind_Boxes = {{{"ADD_CHK", "إضافة", "Add"},
                                                      {"MOD_CHK", "تعديل", "Modify"},
                                                      {"DEL_CHK", "إلغاء", "Delete"},
                                                      {"DISP_CHK", "عرض", "Display"},
                                                      {"PRN_CHK", "طباعة", "Print"},
                                                      {"ACCESS_CHK", "أستخدام", "Access"},
                                                      {"CUSTOM_CHK", "تعديل تشكل", "Customize "}}};

// The kinds a node of that access type lets the user change; `keep` is set for SECURITY_ACCESS, whose
// nodes leave the boxes as they were.
t_perm_type_set Editable_Kinds(T_Access_Type access, bool& keep);

// Grants ("1") or withdraws the kind on the item and every item below it; a grant also gives the
// item Access.
void Apply_Kind(O_Menu_Item& item, T_Perm_Type kind, T_Logic value);
// Every kind granted on every item of the menu / withdrawn from every item.
void Set_Full_Permission(o_main_menu& menu);
void Set_No_Permission(o_main_menu& menu);
// The same on the item and every item below it.
void Set_Full_Permission(O_Menu_Item& branch);
void Set_No_Permission(O_Menu_Item& branch);

// The save road of the editor: for every item, parents before children, Access when a direct child
// holds a kind, then the item's set copied into the list's entry of its id (made with the item's
// access type when missing). Writes nothing to the database.
void Collect_Menu_Perms(o_main_menu& menu, O_main_Menu_Perm& perms);

// The menu the editor shows: the module's menu for the company, then the system module's, with the
// System Tools branch when asked, each item given the principal's stored permissions (read into
// `perms` when given). Answers 0, or -1225 when the module has no menu.
T_Result Load_Perm_Menu(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                        std::string_view obj_type, std::string_view principal_id, bool with_sys_menus,
                        o_main_menu& menu, O_main_Menu_Perm* perms);

// Whether a principal's menu rights may be edited apart from its type: the caller may administer
// (check_admin_form), a caller who is no administrator does not touch himself or one of his groups
// (-1280), the principal exists (-1225) and its type, on its main row and in the module, is normal
// (`not_normal`, -1280 by default: an administrator's or a super user's rights come from the type).
// Its names and type (an administrator's, else the one in the module) come back.
// The module record is the one of `comp_id` (empty: the session's company).
T_Result Check_Perm_Principal(std::string_view session_id, std::string_view obj_type, std::string_view id,
                              std::string_view module_id, std::string& aname, std::string& lname,
                              T_User_Type* main_type = nullptr, T_Result not_normal = USER_SECURITY_HIGH,
                              std::string_view comp_id = {});

}  // namespace zyl
