#pragma once

// The codes of one dictionary listed for one user or group in S_USER_ACCESS_TBL (record security,
// dictionary/record_security.h): for a user the rows carry the user's id, for a group "G_" followed
// by the group's id. What being listed means is the dictionary's secured access type (1: the only
// codes allowed; otherwise: the codes denied).
//
// Writing a list needs the administration's right (check_admin_form), and a caller who is no
// administrator may not change his own list nor one of his groups': nobody raises his own rights.
// A save replaces the principal's list of the dictionary in one unit of work; when it concerns the
// session's own user (or one of his groups) his secured codes are loaded again at once.

#include <string>
#include <string_view>

#include "foundation/text.h"

namespace zyl {

// The USER_ID of a principal's rows: the user's id, or "G_" + the group's id.
std::string Data_Sec_Principal(bool group, std::string_view id);

// The listed codes, in code order; the company is the session's unless given.
T_Result Load_Principal_Codes(std::string_view session_id, std::string_view comp_id, std::string_view dict_id,
                              bool group, std::string_view id, T_Strings& codes);
// Replaces them; -1130 for a code listed twice, USER_SECURITY_HIGH for one's own list.
T_Result Save_Principal_Codes(std::string_view session_id, std::string_view comp_id, std::string_view module_id,
                              std::string_view dict_id, bool group, std::string_view id, const T_Strings& codes);

}  // namespace zyl
