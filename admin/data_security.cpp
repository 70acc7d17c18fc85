/*
 * Reads and replaces the rows that list a dictionary's codes for one user or group. Both
 * operations ask check_admin_form first and find the rows by company, dictionary and principal.
 * The save finishes its checks before it opens the transaction and does the delete and the inserts
 * inside it, so a refusal leaves the stored list untouched.
 */
#include "admin/data_security.h"

#include "admin/security_admin.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"

namespace zyl {

namespace {

constexpr std::string_view kAccess = "S_USER_ACCESS_TBL";

// A blank comp_id, spaces included, falls back to the session's company; a given one is trimmed.
std::string Comp_Of(std::string_view session_id, std::string_view comp_id) {
  return Trim_Text(comp_id).empty() ? get_session_comp_id(session_id) : Trim_Text(comp_id);
}

}  // namespace

// For id " 7 " a group gives "G_7" and a user gives "7", which keeps the two apart in the same
// column.
std::string Data_Sec_Principal(bool group, std::string_view id) {
  return group ? "G_" + Trim_Text(id) : Trim_Text(id);
}

T_Result Load_Principal_Codes(std::string_view session_id, std::string_view comp_id, std::string_view dict_id,
                              bool group, std::string_view id, T_Strings& codes) {
  // Emptied before the checks, so a refused or failed read does not leave an earlier principal's
  // codes behind.
  codes.clear();
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  O_Query q;
  q.SQL = {"Select A.ID_CODE", "From &" + std::string(kAccess) + " A",
           "Where A.COMP_ID = " + Sql_Literal(Comp_Of(session_id, comp_id)), "And A.DICT_ID = " + Sql_Literal(dict_id),
           "And A.USER_ID = " + Sql_Literal(Data_Sec_Principal(group, id)), "Order By A.ID_CODE"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) codes.push_back(q.AsText_trim("ID_CODE"));
  return 0;
}

T_Result Save_Principal_Codes(std::string_view session_id, std::string_view comp_id, std::string_view module_id,
                              std::string_view dict_id, bool group, std::string_view id, const T_Strings& codes) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (Trim_Text(id).empty() || Trim_Text(dict_id).empty()) return -1174;
  // Settled once and used twice: to refuse a non-administrator here, and to reload the session's
  // codes after the commit.
  const bool mine = Concerns_Session_User(session_id, group, id);
  if (mine && check_admin_right(session_id, T_Admin_Need::Administrator) != 0) return USER_SECURITY_HIGH;
  if (const T_Result r = Check_No_Duplicates(codes); r != 0) return r;
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return -1225;
  const std::string comp = Comp_Of(session_id, comp_id);
  const std::string principal = Data_Sec_Principal(group, id);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = Delete_Recs_Where(session_id, kAccess,
                                      "COMP_ID = " + Sql_Literal(comp) + " And DICT_ID = " + Sql_Literal(dict_id) +
                                          " And USER_ID = " + Sql_Literal(principal));
  for (const std::string& code : codes) {
    // The first failure, the delete's included, stops the inserts and leads to the rollback below.
    if (result != 0) break;
    if (Trim_Text(code).empty()) continue;
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DICT_ID", dict_id);
    row.Add_Text_Fld("USER_ID", principal);
    row.Add_Text_Fld("ID_CODE", Trim_Text(code));
    // The type is taken from the dictionary, not from the caller, so the rows agree with its
    // current setting.
    row.Add_Num_Fld("ACCESS_TYPE", dict->User_Secured_Access_Type);
    result = Add_Rec(session_id, module_id, kAccess, row);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  result = work.Commit();
  // The change applies to the session's own user at once.
  if (result == 0 && mine) load_user_dict_security(dict, session_id);
  return result;
}

}  // namespace zyl
