#pragma once

// Changing the password of the running data location (the form `TCHANGE_Loc_Password_Form`, form id
// CHANGE_LOC_PASSWORD_FORM, "Password Form"). The location's password is kept as a salted hash in
// S_LOC_TBL (shell/data_location.h). The old password must be typed first; each wrong one makes the
// next try wait as a wrong log-in does and writes a "07" audit row. The new password keeps the
// location's password rules and must match its confirmation; three mismatches end the change. Each
// outcome writes one audit row: "06" once for the change made, "07" for each refusal.
//
// Only an administrator or a super user of the main module may change it (check_admin_form).

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class T_Loc_Password_Change {
 public:
  T_Loc_Password_Change(std::string_view session_id, std::string_view module_id);

  // -1225 without a row of the session's location; ADMIN_ONLY for a caller who may not.
  T_Result Start_Result() const { return f_start; }
  // The old password: 0 when it is the location's; -1084 (after the delay its wrong tries earned).
  T_Result Check_Old(std::string_view typed);
  bool Old_Accepted() const { return f_old_ok; }
  // The new password and its confirmation: -1084 without an accepted old password or when they
  // differ, the rules' code (-1076, -1077), else the hash is stored. 0 when changed.
  T_Result Accept(std::string_view new_password, std::string_view confirmation);
  // Three mismatched confirmations: the form closes.
  bool Exhausted() const { return f_mismatches >= 3; }

 private:
  T_Result Refuse(T_Result code);
  std::string f_session;
  std::string f_module;
  std::string f_path_id;
  T_Result f_start = 0;
  int f_wrong_old = 0;
  int f_mismatches = 0;
  bool f_old_ok = false;
};

}  // namespace zyl
