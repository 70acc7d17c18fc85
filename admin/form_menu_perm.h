#pragma once

// The rights of one normal user or group on the menu item that opens a given form, edited from the
// form itself (the "Form Menu Secrity" entry of its context menu) without the whole menu tree. One
// row of S_USER_PERM_TBL per company, item, principal and kind of principal; it is replaced whole on
// every save, and written even when no kind is granted (an empty PERMISSION then withdraws what a
// group or the editor gave before).
//
// The rules are checked here, not only in the form: the caller may administer (check_admin_form), a
// caller who is no administrator never touches his own rights or his groups' (-1280), the principal
// exists (-1225) and is a normal user or group (-1250 "User is not a normal user": the rights of the
// other types come from the type).

#include <string>
#include <string_view>

#include "dictionary/menus.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr T_Result NOT_NORMAL_USER = -1250;  // "User is not a normal user"

// The menu item that opens a form in the menu of a module and company (loaded when needed): the item
// whose form id is `form_id`, else, when `second_form_id` differs from it, the item of that one, else
// the first item of the dictionary id; nil when the module has no menu or nothing matches. The item
// belongs to the process-wide list of module menus.
O_Menu_Item* Find_Form_Menu_Item(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                                 std::string_view sub_menu_id, std::string_view form_id,
                                 std::string_view second_form_id, std::string_view dict_id);

// What the stored row needs of the item.
struct T_Form_Menu_Target {
  std::string module_id;
  std::string comp_id;
  std::string menu_id;
  std::string main_id;
  T_Access_Type access = T_Access_Type::NO_ACCESS;
};

// The principal as the form shows it: 0 (a normal user or group), or the refusal named above; its
// names and main-row type come back whenever it exists.
T_Result Check_Form_Menu_Principal(std::string_view session_id, std::string_view module_id,
                                   std::string_view obj_type, std::string_view id, std::string& aname,
                                   std::string& lname, T_User_Type& type);
// The stored letters of the principal on the item (empty when no row); 0 or the refusal.
T_Result Load_Form_Menu_Perm(std::string_view session_id, const T_Form_Menu_Target& target,
                             std::string_view obj_type, std::string_view id, std::string& letters);
// The row replaced by one holding `letters` (I U D V P A C, possibly none), in one unit of work; 0,
// the refusal, or the failing write's code (nothing of the save is left then).
T_Result Save_Form_Menu_Perm(std::string_view session_id, const T_Form_Menu_Target& target,
                             std::string_view obj_type, std::string_view id, std::string_view letters);

}  // namespace zyl
