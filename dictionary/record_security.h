#pragma once

// Record security per code, dictionary permissions and user sites.
//
// An administrator can restrict which codes of a dictionary a user may use, per company, in
// S_User_Access_Tbl: rows for the user itself (USER_ID the user's id) and rows for a group (USER_ID
// "G_" + the group id) reach every member of the group. The dictionary's general property
// DATA_SEC_TYPE (O_Dict::User_Secured_Access_Type) says what the listed codes mean: 0 the codes
// denied to the user, 1 the only codes the user may use; any other type secures nothing. For levelled
// codes a listed code also covers every code below it. A super user of the dictionary's module is
// never restricted.
//
// Failing closed. The codes are loaded into the session's dictionary entries at log-in
// (load_all_dict_security) or for one entry on demand. When that load fails (the database cannot be
// read), the entries' lists would be empty or stale and every code would pass. Instead the failure is
// written to the error log and remembered for the session: until a later load succeeds, every code
// of every dictionary that takes part in record security (type 0 or 1) answers secured for that
// session. A successful load of one entry lifts the denial for that entry alone; a successful load of
// all entries lifts it for all.
//
// Dictionary permissions (S_Dict_Perm_Tbl) hide a dictionary's controls or show them read-only: a row
// per company and user names the dictionary and its permission letters. Making a company active loads
// them three times, from the widest rows to the narrowest (company "NO" and user "NO", the company and
// user "NO", the company and the session's user); each load overrides the earlier ones for the
// dictionaries it names.
//
// User sites (S_USER_SITE_TBL): the sites the user sees and does not see, kept in
// O_Main_Data().User_Site_Show and User_Site_Hide for the site filter of queries.
//
// Every value reaches the database as a literal the query layer binds. User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/db/value.h"

namespace zyl {

class O_Dict;

// Whether the code is secured for the session's user: the dictionary is the first id, or the second
// when the first is empty. "0" when both are empty, the dictionary is unknown or the current user is a
// super user of the dictionary's module; "1" when the session's last load of the entry's codes failed
// and the entry takes part in record security; otherwise the entry's own rule (O_Dict::Code_Is_Secured).
T_Logic code_is_secured(std::string_view session_id, std::string_view dict_id, std::string_view alt_dict_id,
                        std::string_view code);
// The statement condition that keeps the codes secured for the session's user out of a query's rows,
// `column` holding the dictionary's code (a column name the caller writes, never outside input); each
// listed code goes in as a value bound in `values` and covers the codes below it. Empty when the
// dictionary secures nothing for this user (unknown, not taking part, a super user of its module, or
// denying by an empty list). A row without a code (an empty or null column) is never kept out: there
// is no code in it to secure. While the session's load of the entry has failed, every code is kept
// out, as code_is_secured answers.
std::string secured_codes_condition(std::string_view session_id, std::string_view dict_id, std::string_view column,
                                    std::vector<platform::Value>& values);

// "1" when code_is_secured(session, dictionary id, empty, code) is not "1".
T_Logic code_is_accessible(std::string_view session_id, std::string_view code, std::string_view dict_id);

// Loads the secured codes of the session's user and company (the user's own rows and those of the
// user's groups in the company), for one entry or, with nil, for every dictionary that has rows. The
// entry's list is emptied first (without an entry, each dictionary's list when its first row comes);
// the ids loaded join O_Main_Data().User_Dict_Security. Rows of unknown dictionaries are skipped.
// 0, or the query's code when the load failed: the failure is logged and the session then denies
// (see the header comment).
T_Result load_user_dict_security(O_Dict* dict, std::string_view session_id);
// The load for every dictionary, made at log-in.
T_Result load_all_dict_security(std::string_view session_id);
// "1" while the session denies the entry's codes because its last load failed.
T_Logic dict_security_load_failed(std::string_view session_id, std::string_view dict_id);
// Forgets every recorded load failure (the end of a session; tests start afresh).
void Forget_Dict_Security_Failures();

// Reads the S_Dict_Perm_Tbl rows of the company and user into the permission records (Dict_Perm) of
// the dictionaries they name: each named entry takes the row's letters, every other slot "0". The
// entries are those of the session's company when the company given is "NO" or empty (rows for all
// companies apply to the company being worked in), else those of the company given. Entries no row
// names keep their permission. 0 also when the table does not exist or holds no row; the select's
// code when it failed.
T_Result load_dict_perms(std::string_view session_id, std::string_view comp_id, std::string_view user_id);

// Empties O_Main_Data().User_Site_Show and User_Site_Hide and, when the session's system parameter
// Add_Site_Field is not "0", fills them from the user's rows of S_USER_SITE_TBL in the session's
// company (VIEW_TYPE 0: shown; any other number: hidden). Nothing at all when the table does not
// exist. 0, or the query's code.
T_Result load_user_sites(std::string_view session_id);

}  // namespace zyl
