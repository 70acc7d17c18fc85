/*
 * Takes a location password change through two steps that share state: Check_Old must succeed
 * before Accept will store anything. The constructor settles whether the change may start at all,
 * and both steps return that result first. Failures after that point go through Refuse, which
 * writes the audit row and passes the code on.
 */
#include "admin/loc_password.h"

#include <algorithm>

#include "admin/security_admin.h"
#include "database/fields.h"
#include "database/param_table.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "shell/data_location.h"

namespace zyl {

namespace {

constexpr const char* kLoc_Form_AName = "كلمة السر";
constexpr const char* kLoc_Form_LName = "Password Form";

}  // namespace

T_Loc_Password_Change::T_Loc_Password_Change(std::string_view session_id, std::string_view module_id)
    : f_session(session_id), f_module(module_id), f_path_id(get_session_path_id(session_id)) {
  f_start = check_admin_form(session_id);
  // The rights refusal comes first; a missing location is reported only to a caller who has the
  // right.
  if (f_start == 0 && f_path_id.empty()) f_start = -1225;
}

T_Result T_Loc_Password_Change::Refuse(T_Result code) {
  write_login_audit(f_session, f_module, get_session_user_id(f_session), LOG_OP_PASSWORD_CHANGE_FAILED,
                    kLoc_Form_AName, kLoc_Form_LName);
  return code;
}

T_Result T_Loc_Password_Change::Check_Old(std::string_view typed) {
  if (f_start != 0) return f_start;
  // Waits for the failures so far, so the first try passes a count of 0.
  Wait_Login_Delay(Login_Delay_For_Failures(f_wrong_old));
  O_Flds row;
  const T_Result r = Check_Location_Password(f_session, f_path_id, typed, row);
  // Set on every try: a wrong one after a right one withdraws the acceptance.
  f_old_ok = r == 0;
  if (f_old_ok) return 0;
  ++f_wrong_old;
  return Refuse(r == LOGIN_PASSWORD_WRONG ? LOGIN_PASSWORD_WRONG : r);
}

T_Result T_Loc_Password_Change::Accept(std::string_view new_password, std::string_view confirmation) {
  if (f_start != 0) return f_start;
  if (!f_old_ok) return Refuse(LOGIN_PASSWORD_WRONG);
  if (new_password != confirmation) {
    // Only mismatches count towards Exhausted; a password that breaks the rules does not.
    ++f_mismatches;
    return Refuse(LOGIN_PASSWORD_WRONG);
  }
  const int min_length =
      std::max(kDefault_Min_Password_Length, static_cast<int>(Get_Param_AsInt(f_session, "S_PASSWORD_LEN")));
  if (const T_Result r = Check_Password(new_password, min_length, Get_Session_Param_Logic(f_session, "S_PASSWORD_COMPOUND"));
      r != 0)
    return Refuse(r);
  if (const T_Result r = Set_Location_Password(f_session, f_path_id, new_password); r != 0) return Refuse(r);
  // An accepted old password serves one change; the next needs Check_Old again.
  f_old_ok = false;
  write_login_audit(f_session, f_module, get_session_user_id(f_session), LOG_OP_PASSWORD_CHANGED, kLoc_Form_AName,
                    kLoc_Form_LName);
  return 0;
}

}  // namespace zyl
