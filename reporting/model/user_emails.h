#pragma once

// The addresses a user has sent reports to, remembered so that the e-mail form offers them again:
// rows of S_VALUES_TBL with DICT_ID "USER_EMAIL", DICT_VAL the user id and FLD_NAME = FLD_VAL the
// address, under the session's company, module "00". Values are bound.

#include <string_view>

#include "foundation/text.h"

namespace zyl {

inline constexpr std::string_view kUser_Email_Dict = "USER_EMAIL";

// One address: 0 (nothing written) when the table is missing or the row exists; else the add's code.
T_Result Save_User_Email(std::string_view session_id, std::string_view address);
// The ";"-separated addresses in one unit of work, stopping at the first failure (the unit then rolls
// back and the failure is shown in the current language); the last address's result.
T_Result Save_User_Emails(std::string_view session_id, std::string_view addresses);
// The addresses the session's user has sent to, in the order stored.
T_Strings Read_User_Emails(std::string_view session_id);

}  // namespace zyl
