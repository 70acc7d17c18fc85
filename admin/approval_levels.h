#pragma once

// Approval levels: the level up to which a user approves the documents of a voucher dictionary
// (S_CLOSE_USER_DICT_TBL), and the level an approval group gives its users over the documents of the
// users of an object group (S_CLOSE_GRP_DICT_TBL). A level is "" (none) or "1" to "9". The forms of
// the administration list and replace them through these services, which need the administration's
// right (check_admin_form) and write each list in one unit of work that stops at the first failure.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

inline constexpr T_Result INVALID_APPROVAL_LEVEL = -1174;  // a level that is neither empty nor 1 to 9
// Levels given to a voucher type's own dictionary, whose documents are approved under the main one.
inline constexpr T_Result APPROVAL_LEVELS_ON_MAIN_DICT = -1282;

// The dictionary under which the documents of a voucher dictionary are approved: the dictionary
// itself, or for a dictionary that only numbers another voucher dictionary's documents (a voucher
// type's own dictionary, whose master is the vouchers' dictionary) that master. Upper-cased.
std::string Approving_Dict_Id(std::string_view session_id, std::string_view dict_id);

// One user's level for a dictionary; approve_type "L" (by level) or "T" (in the transaction).
struct T_User_Level {
  std::string user_id;
  std::string level;
  std::string approve_type = "L";
};

// The users' levels of the dictionary in the session's company, by user; an empty approval type reads "L".
T_Result Load_Dict_User_Levels(std::string_view session_id, std::string_view dict_id, std::vector<T_User_Level>& rows);
// Replaces them. Adds CLOSE_LEVEL and S_APPROVED to the dictionary's master table when missing; when
// the list is not empty the dictionary takes the approval type and its definition is written. -1130
// for a user listed twice; APPROVAL_LEVELS_ON_MAIN_DICT for a voucher type's own dictionary. Every
// save of levels reads the dictionaries' level counts again (Reload_Dict_Close_Levels).
T_Result Save_Dict_User_Levels(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                               const std::vector<T_User_Level>& rows, t_dict_approve_type approve_type);

// One user's levels over the dictionaries of a module (the user form's sub-form).
struct T_Dict_Level {
  std::string dict_id;
  std::string level;
};
T_Result Load_User_Dict_Levels(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                               std::vector<T_Dict_Level>& rows);
// Replaces them; -1130 for a dictionary listed twice. Runs inside the caller's unit of work when there is one.
T_Result Save_User_Dict_Levels(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                               const std::vector<T_Dict_Level>& rows);

// An approval group's level over the documents of an object group's users, for one dictionary.
struct T_Group_Level {
  std::string approve_group;
  std::string level;
  std::string object_group;
};
T_Result Load_Dict_Group_Levels(std::string_view session_id, std::string_view dict_id,
                                std::vector<T_Group_Level>& rows);
// Replaces them; an approval group or object group the company does not have is refused with
// CODE_NOT_EXIST (-1106).
T_Result Save_Dict_Group_Levels(std::string_view session_id, std::string_view dict_id,
                                const std::vector<T_Group_Level>& rows);

// An approval group ("S_APPROVE_GRP") or object group ("S_DICT_OBJ_GRP") of the session's company:
// its names (S_OBJ_DEF_TBL) and the users in it (S_OBJ_DEF_DETAIL_TBL rows with DETAIL_DICT_ID "S_USER").
struct T_Obj_Group {
  std::string id;
  std::string aname, lname;
  std::vector<std::string> users;
};
// CODE_NOT_EXIST (-1106) when the company has no such group; -1225 for another kind of group.
T_Result Load_Obj_Group(std::string_view session_id, std::string_view base_dict_id, std::string_view id,
                        T_Obj_Group& group);
// Writes the group and replaces its users, in one unit of work that stops at the first failure. An
// empty id -1225, a user that does not exist CODE_NOT_EXIST, a user listed twice -1130.
T_Result Save_Obj_Group(std::string_view session_id, std::string_view base_dict_id, const T_Obj_Group& group);
// The group and its users go; their levels (S_CLOSE_GRP_DICT_TBL rows naming it) with them.
T_Result Delete_Obj_Group(std::string_view session_id, std::string_view base_dict_id, std::string_view id);

// The groups' table made ready on the location (a search over it may come before any save).
T_Result Prepare_Obj_Group_Table(std::string_view session_id);

// Declares the owner columns of the level tables (the module start runs it; the services add them to
// a location made before).
void Declare_Approval_Level_Columns();

// The caption of a level in a language: "No Level", "Level 1" ... "Level 9".
std::string Approval_Level_Caption(std::string_view level, T_Language language);

}  // namespace zyl
