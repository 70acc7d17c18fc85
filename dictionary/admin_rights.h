#pragma once

// Who may run an administration operation: the check every service that changes users, groups,
// their rights or the system parameters makes itself, so that a caller going round the forms meets
// the same refusal the forms show.
//
// The powers are those the menu gates ask for: an administrator (the user or one of its groups is an
// administrator or a company super user), or for most operations also a super user of the program's
// main module. They are read afresh from the database for the session's user, not taken from the
// process's current user, so a process that serves several sessions asks about the right one.
//
// A session nobody has logged into (the program's start-up, preparing a data location, the first
// password of the default administrator) passes: no user is there to hold a right, and a session
// by any id other than the program's own is admitted only after a log-in (database/sessions.h). Every
// session a user logged into is checked, also after that user logged out.

#include <memory>
#include <string_view>

#include "dictionary/users.h"
#include "foundation/enums.h"

namespace zyl {

// "Module Adminstrator Only Can Access "
inline constexpr T_Result ADMIN_ONLY = -1101;
// "User Security is Heigh": a module super user touching an administrator or a super user, or making one.
inline constexpr T_Result USER_SECURITY_HIGH = -1280;

enum class T_Admin_Need {
  Administrator,          // the GL parameters, the company's menu texts, log-in without password
  Admin_Or_Module_Super,  // users, groups, their rights, the system parameters
};

// The session's user with its groups and its record of the main module, read from the database; nil
// for a session nobody has logged into.
std::unique_ptr<O_User> load_session_user(std::string_view session_id);

// 0 when the session may run an operation needing that power (see the header comment); ADMIN_ONLY
// otherwise.
T_Result check_admin_right(std::string_view session_id,
                           T_Admin_Need need = T_Admin_Need::Admin_Or_Module_Super);

// For writing a principal or its module records: check_admin_right, then, for a caller who is no
// administrator, USER_SECURITY_HIGH when the principal is stored as an administrator or super user of
// the main module, or would be written as an administrator or with a super-user module record.
T_Result check_principal_write(std::string_view session_id, const O_Security_Class& principal);
// For deleting a principal or its dependent rows: check_admin_right, then USER_SECURITY_HIGH for a
// caller who is no administrator when the stored principal is an administrator or a super user.
T_Result check_principal_delete(std::string_view session_id, std::string_view obj_type, std::string_view id);

// For giving a user the groups: check_admin_right, then, for a caller who is no administrator,
// USER_SECURITY_HIGH when one of the stored groups is an administrators' or company super users' group
// or a super user of any module (through it the user would hold that power).
T_Result check_group_grant(std::string_view session_id, const T_Strings& group_ids);

// For a principal's own display settings: the session's own user may keep them (without raising the
// type a new module row is written with above the type the user holds); another principal needs
// check_principal_write.
T_Result check_settings_write(std::string_view session_id, const O_Security_Class& principal);

// Whether the session may write a parameter row of that USER_NO: its own user's always; the rows of
// every user (USER_NO "NO" or blank: the system parameters, the password rules among them) with
// check_admin_right; another user's secret ids only as an administrator, his other rows as
// check_principal_delete allows editing him.
T_Result check_param_write(std::string_view session_id, std::string_view user_no, std::string_view param_id);
// Makes the parameter writers of the database layer ask check_param_write.
void install_param_write_check();

}  // namespace zyl
