#pragma once

// Loading users, groups and permissions at log-in, and the log-in itself.
//
// The loaders read principals (users "U" and groups "G", dictionary/users.h) from the system tables
// and fill the process-wide current user: its main row, its groups (every group marked for all users
// counts as a group of every user), its per-module records and its settings for a module and
// company; after the menus are built, the menu permissions the main menu shows. The writers save
// and delete principals with their dependent rows.
//
// The log-in. Every way into the program runs the same checks (login_user): the user's row exists,
// the typed password matches the stored salted hash, then (so that only whoever knows the password
// learns it) the user is not suspended (HELD), the password has not outlived its lifetime (for users
// whose password expires), the company exists and the user has rights in it. An unknown id costs the
// same hashing work as a known one, and wrong passwords in a row make the user's next tries wait
// (Login_Failure_Delay), counted in the database so that every process sees them. A user saved
// without a password must set one first, as the default administrator does. Every accepted log-in and
// every refused one writes its audit row; the session is then marked authenticated, and only
// authenticated session ids may bring a session into being in a process that serves several sessions
// (database/sessions.h, Set_Session_Admission).
//
// The default administrator. A data location without any administrator gets user "001" as one, with
// no usable password: its log-in answers NEW_PASSWORD_REQUIRED until a password is set
// (set_first_password), so nothing opens under it before then.
//
// Log-in without a password. A company whose no-password flag is set (small single-user
// installations) and a module that asks for no password let the program take a user without the
// dialog (login_without_password). Only an administrator may switch the flag on
// (set_company_not_password), the user taken must still be allowed in, and every such log-in writes
// its audit row naming that user.
//
// Audit rows. write_login_audit writes the log-in and password rows of S_TRANS_LOG_TBL (operation codes
// "01" log-in, "02" refused log-in, "06" and "07" password change accepted and refused) through the
// audit log, which completes them as every audit row.
//
// Passwords pass through here only as typed text handed over once; none is kept, logged or written
// anywhere but as a salted hash.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "dictionary/users.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class o_main_menu;
class O_main_Menu_Perm;
class O_Perms;

// ---------------------------------------------------------------------------------------------
// Result codes of the log-in

inline constexpr T_Result LOGIN_USER_NOT_EXIST = -1082;     // "User Id Not Exist ... Please Try Again"
inline constexpr T_Result LOGIN_PASSWORD_WRONG = -1084;     // "Password Is Not Correct ..."
inline constexpr T_Result LOGIN_COMPANY_NOT_EXIST = -1072;  // "Company is not exist"
inline constexpr T_Result LOGIN_PASSWORD_EXPIRED = -1075;   // "password is expaired"
inline constexpr T_Result LOGIN_USER_HELD = -1168;          // "Code is Held"
inline constexpr T_Result LOGIN_NO_PERMISSION = -1088;      // "User Has No Permission"
// The user has no usable password yet and must set one before anything opens.
inline constexpr T_Result LOGIN_NEW_PASSWORD_REQUIRED = -1073;

// The id and names of the administrator made for a data location without one.
inline constexpr std::string_view DEFAULT_ADMIN_ID = "001";
// The stored password of a user who has none yet. It is no password hash, so nothing typed ever
// matches it (foundation/scramble.h, passwords_match).
inline constexpr std::string_view PASSWORD_NOT_SET = "!PASSWORD_NOT_SET";

// Audit operation codes of the log-in and the password forms.
inline constexpr std::string_view LOG_OP_LOGIN = "01";
inline constexpr std::string_view LOG_OP_ILLEGAL_LOG = "02";
inline constexpr std::string_view LOG_OP_PASSWORD_CHANGED = "06";
inline constexpr std::string_view LOG_OP_PASSWORD_CHANGE_FAILED = "07";

// Adds the log-in messages the built-in catalogue lacks (the new-password step); run on first use of
// the log-in, harmless to run again.
void Add_Login_Messages();

// ---------------------------------------------------------------------------------------------
// Reading principals

// The principal's main row (OBJ_TYPE, USER_ID) into the object. A missing row leaves a normal user;
// only the main row makes an administrator, every other power comes from the module records. A user
// takes its style from the parameter "_USER_STYLE", else the general "_SYS_STYLE". The read's result.
T_Result load_security_object(std::string_view session_id, O_Security_Class& principal);
// The principal's record for the module, the listed one or a new one, read by read_module_security.
O_Module_Security_Class* get_module_security(O_Security_Class& principal, std::string_view module_id);
// The record's row in the owner's module table: the module's row for all companies, else the
// company's row for all modules, else the module's row for the company. 0 without reading when the
// table is missing; without any row the record takes the owner's local type and the last read's
// code is answered.
T_Result read_module_security(O_Module_Security_Class& record);
// The row of exactly the module and the owner's company.
T_Result load_module_security(O_Module_Security_Class& record);
// The user's groups: membership rows, and every group marked for all users; each group's main row is
// read. Nothing for an administrator or without the membership table. Always 0.
T_Result load_user_groups(std::string_view session_id, O_User& user);
T_Result load_groups_module_security(O_User& user, std::string_view module_id);
// The groups' records first, then the user's own.
T_Result load_user_module_security(O_User& user, std::string_view module_id);
// The user's language, closing date and display defaults for the module and the user's company.
T_Result load_user_module_comp(O_User& user, std::string_view module_id);
// The current user becomes the session's user in the session's company, with its main row and groups.
void load_current_user(std::string_view session_id);

// ---------------------------------------------------------------------------------------------
// Log-in

// The checks every log-in runs (see the header comment), for the typed user id (as typed) and
// password, in the company given (empty: the first company). On success the session's user and
// company, O_Main_Data's user and the current user (main row, groups, module records; the language
// of his own row of the module in the company when he has one, else of his main row) are set, the
// session is marked authenticated and the "01" row is written; 0. A refusal writes the "02" row
// naming the typed user and answers its code; LOGIN_NEW_PASSWORD_REQUIRED writes no row (nothing was
// tried: the user must first set a password).
T_Result login_user(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                    std::string_view password, std::string_view comp_id);
// The user, password and company of the command line through login_user for the main module;
// LOGIN_USER_NOT_EXIST without a row when the command line names no user.
T_Result login_from_command_line(std::string_view session_id);
// A log-in without the dialog: allowed when the module asks for no password or the session's active
// company has its no-password flag set; LOGIN_NO_PERMISSION otherwise. The user taken is the given
// default user, else the first administrator; it must exist, not be held, have a usable password and
// rights in the session's company. The audit row ("01", or "02" on a refusal) names the user taken.
T_Result login_without_password(std::string_view session_id, std::string_view module_id,
                                std::string_view default_user_id, bool module_without_passwords);
// 0 when the user may work in the company of the module: an administrator always; another user
// when the user or one of its groups has a module row of the module (or of all modules) for the
// company (or all companies), a membership in the company or a menu permission in the company.
// LOGIN_COMPANY_NOT_EXIST for a company the company table does not hold, LOGIN_NO_PERMISSION
// otherwise.
T_Result check_user_company_rights(std::string_view session_id, std::string_view module_id,
                                   std::string_view user_id, std::string_view comp_id);

// Wrong passwords a user may type in a row before each further try waits.
inline constexpr int LOGIN_FREE_FAILURES = 3;
// The start of the S_PARAM_TBL ids under which a user's wrong passwords are counted (one row each).
inline constexpr std::string_view LOGIN_FAILURE_PARAM = "S_LOGIN_FAILED_";
// The user's wrong passwords in a row as the database holds them (login.cpp tells why there), whichever
// process typed them; an accepted log-in starts the count again. 0 when they cannot be read.
int Login_Failure_Count(std::string_view session_id, std::string_view user_id);
// How long a try waits after that many wrong passwords in a row: nothing for the first
// LOGIN_FREE_FAILURES, then half a second doubling with each further one, at most half a minute.
std::chrono::milliseconds Login_Delay_For_Failures(int failures);
// How long the next password try of the user (the id in any case) waits. The refusals' audit rows
// are written as always.
std::chrono::milliseconds Login_Failure_Delay(std::string_view session_id, std::string_view user_id);
// Waits that long through the sleeper below: the other password checks (a location's password) delay
// their wrong tries the same way.
void Wait_Login_Delay(std::chrono::milliseconds wait);
// The wait itself (a test counts the waits instead of sleeping); empty restores sleeping.
void Set_Login_Sleeper(std::function<void(std::chrono::milliseconds)> sleeper);

// Whether the session passed a log-in (and has not logged out since).
bool session_is_authenticated(std::string_view session_id);
// Whether a user ever logged into the session in this process, logged out since or not.
bool session_was_logged_in(std::string_view session_id);
// Log-out: the session is no longer authenticated and the process forgets the password.
void forget_session_authentication(std::string_view session_id);

// ---------------------------------------------------------------------------------------------
// Passwords

// The first password of a user who has none yet (the default administrator at its first log-in):
// LOGIN_NO_PERMISSION for a user who has one, the password rules' codes (length, compound; an empty
// password is too short); else the hash is stored, the password date renewed and the password kept
// in the history. Writes the "06" or "07" row. 0 when stored; the caller then logs in with it.
T_Result set_first_password(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                            std::string_view new_password);
// The user's current password, asked before a new one may be typed: 0 when it matches,
// LOGIN_PASSWORD_WRONG otherwise (also for an unknown user). Writes no row: the change does.
T_Result check_user_password(std::string_view session_id, std::string_view user_id, std::string_view password);
// The new password and its confirmation, before the change: an empty new password or a confirmation
// that differs is a refused change (LOGIN_PASSWORD_WRONG, with its "07" row); 0 and no row otherwise.
T_Result check_new_password_pair(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                                 std::string_view new_password, std::string_view confirmation);
// A change of password: the old one must match (LOGIN_PASSWORD_WRONG), the new one must differ from
// it, pass the rules and not be among the kept previous ones (-1074). Writes "06" or "07".
T_Result change_user_password(std::string_view session_id, std::string_view module_id,
                              std::string_view user_id, std::string_view old_password,
                              std::string_view new_password);

// The rules a new password must pass before its hash is stored: not empty, the location's length and
// compound rules (-1076, -1077; never shorter than kDefault_Min_Password_Length), and not among the
// user's kept previous passwords (-1074).
T_Result check_new_password_rules(std::string_view session_id, std::string_view user_id,
                                  std::string_view new_password);
// After a new password's hash was written for the user: renews the password date and keeps the new
// password (as a hash) in the user's history. The first failing write's code.
T_Result record_new_password(std::string_view session_id, std::string_view user_id, std::string_view old_hash,
                             std::string_view new_password);

// The language a logged-in user chose (on the log-in window or the main window's language button)
// becomes the user's own: the log-ins that follow start in it. It goes into his main row and, when he
// has one, into his own row of the running module in his company, which a log-in reads first (where
// his user configuration keeps his start-up language). A session may keep only its own user's
// language (LOGIN_NO_PERMISSION otherwise); the write's result.
T_Result save_user_language(std::string_view session_id, std::string_view user_id, T_Language language);

// The shortest password accepted where the location's rules ask for none (or for less): a password
// of one character is no protection.
inline constexpr int kDefault_Min_Password_Length = 6;

// Switches the no-password flag of the company (its company row and its row for the module). Only
// an authenticated administrator may switch it on (LOGIN_NO_PERMISSION otherwise); switching it off
// is always allowed. The write's result.
T_Result set_company_not_password(std::string_view session_id, std::string_view module_id,
                                  std::string_view comp_id, T_Logic value);

// ---------------------------------------------------------------------------------------------
// Audit rows of the log-in

// One S_TRANS_LOG_TBL row: OP_CATEGORY "0", the operation code with its names, the form's names,
// MODULE_ID, USER_ID and LAST_USER the user named; write_trans_log's result.
T_Result write_login_audit(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                           std::string_view op_code, std::string_view form_aname,
                           std::string_view form_lname);

// ---------------------------------------------------------------------------------------------
// Writing and deleting principals
//
// Each writer first asks whether the principal's session may (dictionary/admin_rights.h): changing a
// principal, its module rows or its dependent rows is for an administrator or a super user of the main
// module, and a super user who is no administrator may neither touch nor make an administrator or a
// super user (check_principal_write, check_principal_delete); a user keeps its own display settings
// (check_settings_write). A refusal writes nothing and answers ADMIN_ONLY or USER_SECURITY_HIGH.

// Insert-or-update of the main row. The user's password goes as its stored hash.
T_Result save_security_object(O_Security_Class& principal);
T_Result save_module_security(O_Module_Security_Class& record);
// The module's all-companies row: created with the type, language and defaults when missing, else
// only its display defaults updated. 0.
T_Result save_module_settings(O_Module_Security_Class& record);
// The stored module row of the record (the one save_module_security writes) with only the settings a
// user keeps for himself: start-up language, own-defaults flag and display defaults. His own row needs
// no administrator (check_settings_write); the row must exist.
T_Result save_module_own_settings(O_Module_Security_Class& record);
// The display defaults of the main row, then save_module_settings for every module record.
T_Result save_user_settings(O_Security_Class& principal);
T_Result delete_security_main_row(std::string_view session_id, std::string_view obj_type,
                                  std::string_view id);
// Module rows and permission rows of the principal in the session's company, the per-module company
// settings, then (only when those succeeded) every membership row of the principal in every company.
T_Result delete_user_rows(std::string_view session_id, std::string_view obj_type, std::string_view id);
T_Result delete_security_object(O_Security_Class& principal);
// The default administrator when S_USER_TBL holds no administrator (see the header comment). Asks no
// right: it runs at start-up before anyone logs in, and writes nothing once an administrator exists.
T_Result create_default_admin(std::string_view session_id);

// ---------------------------------------------------------------------------------------------
// Menus

// Reads the principal's permission rows for every item of the menu into the list (a temporary one
// when nil) and applies them with the user type. 0.
T_Result apply_menu_perms(bool hide, std::string_view obj_type, std::string_view id, T_User_Type user_type,
                          o_main_menu& menu, O_main_Menu_Perm* perms);
// The current user's menu permissions on the menu (nil: the listed menu of the main module and the
// session's company): a normal user's own rows OR-ed with its groups' rows; other types take their
// rights from the type alone. 0.
T_Result load_user_menu_perms(std::string_view session_id, T_User_Type user_type,
                              o_main_menu* menu = nullptr);

// What the form opening would grant another user (not the session's) on a form of a module, read from
// the stored rows as his log-in would read them: nothing for an unknown or held user or one without
// the right to enter the module and the session's company; everything for a form no item of the
// module's menu opens; else the rights of his type, replaced for a normal user by his own rows of the
// form's items OR-ed with his groups'. 0 when one right is left, PERM_FORM_NOT_EXIST (perms empty)
// otherwise. Work that runs on a user's behalf later (a timing process) asks this of its user.
T_Result get_user_form_open_perms(std::string_view session_id, std::string_view user_id,
                                  std::string_view module_id, std::string_view form_id, O_Perms& perms);

}  // namespace zyl
