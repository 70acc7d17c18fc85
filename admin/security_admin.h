#pragma once

// Users and groups as the administration forms edit them. The forms gather what the administrator
// typed into a T_User_Edit or T_Group_Edit and call these services, which check, write and refuse on
// their own, so a caller going round the forms meets the same rules:
//
// - One central rule (check_admin_form): every security and configuration form of the administration,
//   and each service behind it, needs an administrator or a super user of the main module (-1101).
//   The principal writers below them add that a super user who is no administrator may neither load,
//   touch nor make an administrator or a super user (-1280), and nobody changes his own type.
// - Passwords: a form never reads a password back. The boxes start empty; only a typed password
//   changes the stored one, and a new user must be given one. A typed password passes the location's
//   rules (-1076 length, -1077 compound), is not one of the user's kept previous passwords (-1074) and
//   matches its confirmation (-1086); it is stored as a salted hash, its date renewed and its hash
//   added to the history.
// - A save is one unit of work that stops at the first failing write and leaves nothing of itself.

#include <string>
#include <string_view>
#include <vector>

#include "admin/approval_levels.h"
#include "admin/user_picture.h"
#include "dictionary/perms.h"
#include "dictionary/users.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

inline constexpr T_Result PASSWORD_NOT_MATCHED = -1086;  // "Password is not matched previous Password"
inline constexpr T_Result DUPLICATED_DATA = -1130;       // "Duplicated Data is not allowed.....!"
inline constexpr T_Result INVALID_USER_ID = -1108;       // "Invalid Data in The Current Field .......!"

// A group's rows of record-level security are kept under "G_" + the group id: a user id of that form
// would take them as his own, so no new user gets one.
bool Is_Group_Rows_Id(std::string_view id);

// The central rule of the administration's forms (see the header comment): 0 or ADMIN_ONLY.
T_Result check_admin_form(std::string_view session_id);

// Whether rights kept for the principal reach the session's own user: his own, or one of his
// groups'. A caller who is no administrator never edits those (he would raise his own rights).
bool Concerns_Session_User(std::string_view session_id, bool group, std::string_view id);

// The five choices of the forms' type radio group, in its order, and the letters they store.
// Item 0 Administrator "A", 1 Super User "C", 2 Normal User "N", 3 Data Entry "I", 4 Output User "O".
int User_Type_Radio_Item(T_User_Type type);
T_User_Type Radio_Item_User_Type(int item);

// What the user form holds.
struct T_User_Edit {
  std::string id;
  std::string aname;
  std::string lname;
  // Typed in the form; both empty keep the stored password of an existing user.
  std::string password;
  std::string confirmation;
  T_User_Type type = T_User_Type::utNORMAL_USER;
  T_Language language = T_Language::ARABIC;
  T_Logic held = LOGIC_FALSE;
  T_Logic has_config = LOGIC_FALSE;
  T_Logic password_expires = LOGIC_FALSE;
  std::string site_id;
  T_Logic site_is_prefix = LOGIC_FALSE;
  // The module the type and the menu permissions are edited for.
  std::string module_id;
  // The user's closing date in the module ("YYYY-MM-DD" or empty): no entry dated on or before it.
  std::string close_date;
  // The user's interface style ("_USER_STYLE", of all companies); empty keeps the stored one.
  std::string style;
  // The user's own "_USE_ALARM" parameter of the running company (the due alarms at his start).
  T_Logic check_alarm = LOGIC_FALSE;
  // The user's groups, in the grid's order.
  T_Strings groups;
  // The menu permissions edited while the form was open, one list per module (not owned; may be nil).
  const O_Main_Menu_Perm_list* perms = nullptr;
  // The user's approval levels over the module's dictionaries, when they were edited (not owned; nil
  // keeps the stored ones).
  const std::vector<T_Dict_Level>* levels = nullptr;
  // The user's picture (JPEG or PNG bytes, see user_picture.h) as loaded or chosen; a save writes it
  // only when it was changed, and an emptied one is removed.
  T_Picture_Bytes picture;
  bool picture_changed = false;
};

// The stored user for the form (the password boxes stay empty). -1280 when the caller is no
// administrator and the user is an administrator or a super user; -1225 for an unknown id (the edit
// keeps the id: a new user).
T_Result Load_User_Edit(std::string_view session_id, std::string_view id, std::string_view module_id,
                        T_User_Edit& edit);
// The typed password and its confirmation against the rules (see the header comment); 0 when both
// are empty (nothing typed).
T_Result Check_Typed_Password(std::string_view session_id, std::string_view user_id, std::string_view password,
                              std::string_view confirmation);
// Saves the user: main row, module row, groups, menu permissions of a normal user (other types lose
// theirs in the module), then the password's date and history when one was typed, and a changed
// picture (a file after the rows are committed; -1108 before anything is written for one that is no
// JPEG or PNG). An administrator
// is written afresh, without module, permission and group rows.
T_Result Save_User(std::string_view session_id, const T_User_Edit& edit);
// The user with its module, permission, company and group rows, and his picture.
T_Result Delete_User(std::string_view session_id, std::string_view id);

// What the group form holds.
struct T_Group_Edit {
  std::string id;
  std::string aname;
  std::string lname;
  T_User_Type type = T_User_Type::utNORMAL_USER;
  T_Language language = T_Language::ARABIC;
  T_Logic has_config = LOGIC_FALSE;
  T_Logic for_all_users = LOGIC_FALSE;
  std::string module_id;
  T_Strings members;
  const O_Main_Menu_Perm_list* perms = nullptr;
};

T_Result Load_Group_Edit(std::string_view session_id, std::string_view id, std::string_view module_id,
                         T_Group_Edit& edit);
// Main row, module row, permission rows, member rows; stops at the first failure.
T_Result Save_Group(std::string_view session_id, const T_Group_Edit& edit);
T_Result Delete_Group(std::string_view session_id, std::string_view id);

// The ids of a grid column: -1130 when one stands twice (blank rows ignored).
T_Result Check_No_Duplicates(const T_Strings& ids);

}  // namespace zyl
