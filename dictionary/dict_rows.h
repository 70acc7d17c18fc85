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

#include <functional>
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

// ---------------------------------------------------------------------------------------------
// Saving definitions (each answers a result code, 0 for success)

// Writes the entry's S_DICT_TBL row for the session's company and the given module (insert or
// update by company and id); after a successful write the entry's segments are saved by the saver
// the segment rows install.
T_Result save_dict_def(std::string_view session_id, std::string_view module_id, const O_Dict& dict);
// Writes the entry's S_SYS_DICT_TBL row (company "NO", the standard columns), insert or update by id.
T_Result save_sys_dict_def(std::string_view session_id, std::string_view module_id, const O_Dict& dict);

// What save_dict_def calls after the definition row was written: the segment rows of the entry.
using T_Dict_Segments_Saver =
    std::function<T_Result(std::string_view session_id, std::string_view module_id, const O_Dict& dict)>;
// Installs the saver (an empty function saves no segments); answers the one in force before.
T_Dict_Segments_Saver Set_Dict_Segments_Saver(T_Dict_Segments_Saver saver);

// The short record that defines a company dictionary of its own (the ledger gives every JV type
// one): MASTER_DICT_ID, AFLD_NAME, LFLD_NAME, NAME_AFLD_NAME, NAME_LFLD_NAME, INIT_VALUE, FORM_ID,
// SEARCH_ID, TABLE_INFO_NAME, DATE_FLD_NAME, AUTO_TYPE (letter), PAD_ZERO, ANAME and LNAME (object
// name and caption), START_NUM, AUTO_PRE, AUTO_POST (as given), WIDTH (length and display width)
// and DICT_STATUS (0 basic, 1 voucher, anything else no status). Automatic numbers carry the system
// prefix.
void copy_short_flds2dict(O_Dict& dict, const O_Flds& record);

}  // namespace zyl
