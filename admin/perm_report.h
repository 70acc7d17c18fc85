#pragma once

// The user permissions report's data: for each user (or group) of an id range, its header (id, name,
// type, status), its groups (or a group's users) and its stored menu permission rows grouped by
// module, one line per menu item with an "X" under each kind granted. The report form shows these
// lines; printing them waits for the report engine.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

// The columns of the kinds, in the report's order: Add, Modify, Delete, Print, Access, Display,
// Customize.
inline constexpr std::array<T_Perm_Type, 7> kReport_Kinds = {
    T_Perm_Type::ptADD_PERM,    T_Perm_Type::ptUPD_PERM,  T_Perm_Type::ptDEL_PERM,
    T_Perm_Type::ptPRN_PERM,    T_Perm_Type::ptACCESS_PERM, T_Perm_Type::ptDISP_PERM,
    T_Perm_Type::ptCustomize_Report_Perm};

struct T_Perm_Report_Line {
  std::string module_id;
  std::string module_name;
  std::string menu_id;
  // The item's caption in the report's language; the menu id when the item no longer exists.
  std::string menu_name;
  std::array<std::string, 7> marks;  // "X" or empty, in kReport_Kinds order
};

struct T_Perm_Report_Block {
  std::string id;
  std::string name;
  std::string type_name;  // the display name of the stored type letter
  std::string status;     // "Held" / "Active" in the report's language
  // "Group : id name type" lines of a user (or "User : ..." of a group).
  std::vector<std::string> members;
  std::vector<T_Perm_Report_Line> lines;
};

struct T_Perm_Report_Criteria {
  bool groups = false;  // groups instead of users
  std::string from_id;
  std::string to_id;
  bool all_modules = true;
  std::string module_id;  // the module when not all modules
  T_Language language = T_Language::LATIN;
};

// The blocks of the range in id order, for the session's company. Needs the administration's right
// (check_admin_form); every value reaches the database bound.
T_Result Build_User_Perm_Report(std::string_view session_id, const T_Perm_Report_Criteria& criteria,
                                std::vector<T_Perm_Report_Block>& blocks);

}  // namespace zyl
