#pragma once

// Dictionary definition rows. Besides the module definitions, entries are defined by rows of two
// tables with the same columns: S_SYS_DICT_TBL (definitions common to all companies, company "NO")
// and S_DICT_TBL (a company's own dictionaries, its user-defined "DICT_" dictionaries and its changes
// to module dictionaries). The row readers and writers are members of O_Dict
// (dictionary/dict_entry.h, written in dict_rows.cpp); this file adds the status codes, the column
// names and the save operations.
//
// General properties travel packed in the memo column S_PARAM as NAME=VALUE lines (PREFIX,
// FORCE_TEXT, DISTR, COLUMN, ALTER, TRANS, USER, MOBILE, EMAIL, DATA_SEC_TYPE, APPROVE_TYPE); older
// rows keep them in SHOW_MASK, either as a ";"-joined parameter text or as a run of flag characters
// by position.

#include <string>
#include <string_view>

#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "foundation/enums.h"

namespace zyl {

inline constexpr std::string_view Sys_Dict_Tbl = "S_SYS_DICT_TBL";
inline constexpr std::string_view Dict_Tbl = "S_DICT_TBL";

// "B" basic, "V" voucher, anything else (lower case and empty included) no status.
T_Dict_Status Text2Dict_Status(std::string_view text);
// "B", "V", or empty for dtNoStatus.
std::string Dict_Status2Text(T_Dict_Status status);

}  // namespace zyl
