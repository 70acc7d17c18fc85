#include "dictionary/login.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "database/fields.h"
#include "database/param_table.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/admin_rights.h"
#include "dictionary/audit_log.h"
#include "dictionary/companies.h"
#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

constexpr std::string_view kUserTable = "S_USER_TBL";
constexpr std::string_view kLogin_Master_Comp_Tbl = "S_MASTER_COMP_TBL";
constexpr std::string_view kLogin_Module_Comp_Tbl = "S_MODULE_COMP_TBL";
constexpr std::string_view kModuleCompUserTable = "S_Module_Comp_User_Tbl";
constexpr std::string_view kModuleUserTable = "S_Module_User_Tbl";
constexpr std::string_view kUserGrpTable = "S_User_Grp_Tbl";
constexpr std::string_view kUserPermTable = "S_User_Perm_Tbl";

// The captions of the forms the audit rows name.
constexpr std::string_view kPasswordFormAName = "كلمة السر";
constexpr std::string_view kPasswordFormLName = "Password Form";
constexpr std::string_view kNoPasswordAName = "دخول بدون كلمة سر";
constexpr std::string_view kNoPasswordLName = "Log-in without password";

// True when the table is there; false when it is missing. A check that could not reach the database
// leaves its code in error.
bool Table_Present(std::string_view session_id, std::string_view name, T_Result& error) {
  const T_Result found = Table_Exist_By_Name(session_id, name);
  error = (found == 0 || found == DB_TABLE_MISSING || found == QUERY_NAME_UNKNOWN) ? 0 : found;
  return found == 0;
}

bool Table_Present(std::string_view session_id, std::string_view name) {
  T_Result ignored = 0;
  return Table_Present(session_id, name, ignored);
}

// The id a session is known by: single-session mode maps every id to the one global session.
std::string Session_Key(std::string_view session_id) {
  if (o_session* session = find_session(session_id)) return session->session_id();
  return std::string(session_id);
}

std::set<std::string>& Authenticated_Sessions() {
  static std::set<std::string> ids;
  return ids;
}

// Every session a user logged into, kept after the log-out: its user id stays, and so does the check
// of that user's rights (dictionary/admin_rights.h).
std::set<std::string>& Logged_In_Sessions() {
  static std::set<std::string> ids;
  return ids;
}

void Mark_Authenticated(std::string_view session_id) {
  Authenticated_Sessions().insert(Session_Key(session_id));
  Logged_In_Sessions().insert(Session_Key(session_id));
  // Sessions by unknown ids (several sessions per process) are admitted only when they logged in.
  Set_Session_Admission(
      [](std::string_view id) { return Authenticated_Sessions().count(std::string(id)) > 0; });
}

// Restores O_Main_Data.Use_Non_Printable_Char when it goes out of scope.
class Non_Printable_Scope {
 public:
  Non_Printable_Scope() : saved_(O_Main_Data().Use_Non_Printable_Char) {
    O_Main_Data().Use_Non_Printable_Char = '1';
  }
  ~Non_Printable_Scope() { O_Main_Data().Use_Non_Printable_Char = saved_; }
  Non_Printable_Scope(const Non_Printable_Scope&) = delete;
  Non_Printable_Scope& operator=(const Non_Printable_Scope&) = delete;

 private:
  T_Logic saved_;
};

void Principal_Key(std::string_view obj_type, std::string_view id, O_Flds& key) {
  key.Add_Text_Fld("OBJ_TYPE", obj_type);
  key.Add_Text_Fld("USER_ID", id);
}

// The user's main row into the object: LOGIN_USER_NOT_EXIST when there is none.
T_Result Read_User_Row(std::string_view session_id, std::string_view user_id, O_User& user) {
  O_Flds key;
  Principal_Key("U", user_id, key);
  O_Flds row;
  const T_Result found = Read_Rec(session_id, kUserTable, &key, "", &row);
  if (found == DATA_NOT_EXIST) return LOGIN_USER_NOT_EXIST;
  if (found != 0) return found;
  user.Fill_From_Flds(row);
  return 0;
}

// The id of the first administrator of the user table; empty when there is none.
std::string First_Admin_Id(std::string_view session_id) {
  O_Flds row;
  const std::string condition = "OBJ_TYPE = " + Sql_Literal("U") + " and USER_TYPE = " + Sql_Literal("A");
  if (Read_First_Rec(session_id, kUserTable, "", condition, "USER_ID", &row) != 0) return {};
  return Trim_Text(row.get_text("USER_ID"));
}

// The company to log into: the given one, which the company table must hold, else its first company.
// A data location that has no company yet accepts the session's company: the administrator's first
// work there is to make one.
T_Result Resolve_Company(std::string_view session_id, std::string_view given, std::string& comp_id) {
  comp_id = Trim_Text(given);
  T_Result error = 0;
  if (!Table_Present(session_id, kLogin_Master_Comp_Tbl, error)) {
    if (error != 0) return error;
    if (comp_id.empty()) comp_id = get_session_comp_id(session_id);
    return comp_id.empty() ? LOGIN_COMPANY_NOT_EXIST : 0;
  }
  O_Flds first;
  const T_Result any = Read_First_Rec(session_id, kLogin_Master_Comp_Tbl, "", "", "COMP_ID", &first);
  if (any == DATA_NOT_EXIST) {
    if (comp_id.empty()) comp_id = get_session_comp_id(session_id);
    return comp_id.empty() ? LOGIN_COMPANY_NOT_EXIST : 0;
  }
  if (any != 0) return any;
  if (comp_id.empty()) {
    comp_id = Trim_Text(first.get_text("COMP_ID"));
    return comp_id.empty() ? LOGIN_COMPANY_NOT_EXIST : 0;
  }
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp_id);
  const T_Result found = Read_Rec(session_id, kLogin_Master_Comp_Tbl, &key, "", nullptr);
  if (found == DATA_NOT_EXIST) return LOGIN_COMPANY_NOT_EXIST;
  return found;
}

// 0 when some row answers the condition, LOGIN_NO_PERMISSION when none does or the table is
// missing, a database error as it comes.
T_Result Any_Row(std::string_view session_id, std::string_view table, const std::string& condition) {
  T_Result error = 0;
  if (!Table_Present(session_id, table, error)) return error != 0 ? error : LOGIN_NO_PERMISSION;
  const T_Result found = Read_First_Rec(session_id, table, "", condition, "", nullptr);
  return found == DATA_NOT_EXIST ? LOGIN_NO_PERMISSION : found;
}

// Where a refusal or an acceptance is written, and which checks a log-in runs.
struct T_Login_Way {
  const std::string* password = nullptr;  // nil: no password is asked (no-password log-in)
  std::string_view form_aname = kPasswordFormAName;
  std::string_view form_lname = kPasswordFormLName;
};

T_Result Refuse(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                const T_Login_Way& way, T_Result code) {
  write_login_audit(session_id, module_id, user_id, LOG_OP_ILLEGAL_LOG, way.form_aname, way.form_lname);
  return code;
}

// A user that has no usable password: the marker of a user made without one, or a row saved with an
// empty password. Such a user sets one first (set_first_password); an empty typed text never opens.
bool Password_Not_Set(const O_User& user) {
  return user.Password_Hash() == PASSWORD_NOT_SET || Trim_Text(user.Password_Hash()).empty();
}

// An unknown id costs the same work as a known one, so the time a refusal takes does not tell which
// ids exist: the typed text is checked against a hash made once per process.
void Spend_Password_Work(std::string_view typed) {
  // A hash keeps the work factors it was made with: the decoy follows the factors in force.
  static std::string decoy;
  static Password_Hash_Limits made{0, 0};
  const Password_Hash_Limits limits = Get_Password_Hash_Limits();
  if (decoy.empty() || limits.ops_limit != made.ops_limit || limits.mem_limit != made.mem_limit) {
    decoy = hash_password("decoy password of no user");
    made = limits;
  }
  (void)passwords_match(typed, decoy);
}

// Wrong passwords in a row are kept in the database, so that every process sees them: a new process
// (or eight at once) starts with the count the earlier ones left. Each wrong password is one row of
// S_PARAM_TBL for the user (all companies) whose id starts with LOGIN_FAILURE_PARAM and ends in a
// unique part; an accepted log-in deletes them. Rows are only ever inserted, never updated, so
// processes failing at the same moment on a server cannot lose each other's counts.
//
// The "02" audit rows are not counted instead: they also record refusals after a right password
// (held user, no rights, expired password) and unknown ids, they are not written where the log
// table is missing, an administrator clears them with the log, and their time (to the second, from
// each machine's clock) cannot order a failure against the log-in of the same second.
constexpr std::string_view kParamTable = "S_PARAM_TBL";

std::string Failure_Key(std::string_view user_id) {
  return Upper_Text(Trim_Text(user_id));
}

std::string Failure_Rows_Condition(std::string_view user_id) {
  return "COMP_NO = " + Sql_Literal("NO") + " and USER_NO = " + Sql_Literal(Failure_Key(user_id)) +
         " and PARAM_ID like " + Sql_Literal(std::string(LOGIN_FAILURE_PARAM) + "%");
}

T_Result Record_Login_Failure(std::string_view session_id, std::string_view module_id, std::string_view user_id) {
  O_Flds row;
  row.Add_Text_Fld("COMP_NO", "NO");
  row.Add_Text_Fld("USER_NO", Failure_Key(user_id));
  row.Add_Text_Fld("PARAM_ID", std::string(LOGIN_FAILURE_PARAM) + New_Unique_Id());
  row.Add_Text_Fld("PARAM_VAL", LOG_OP_ILLEGAL_LOG);
  return Add_Rec(session_id, module_id, kParamTable, row);
}

void Forget_Login_Failures(std::string_view session_id, std::string_view user_id) {
  Delete_Recs_Where(session_id, kParamTable, Failure_Rows_Condition(user_id));
}

std::function<void(std::chrono::milliseconds)>& Login_Sleeper() {
  static std::function<void(std::chrono::milliseconds)> sleeper = [](std::chrono::milliseconds wait) {
    std::this_thread::sleep_for(wait);
  };
  return sleeper;
}

// The log-in road shared by every way in (see login.h).
void Take_Start_Language(O_User& user, std::string_view module_id);

T_Result Run_Login(std::string_view session_id, std::string_view module_id, std::string_view typed_id,
                   std::string_view given_comp, const T_Login_Way& way) {
  Add_Login_Messages();
  if (Trim_Text(typed_id).empty()) return Refuse(session_id, module_id, typed_id, way, LOGIN_USER_NOT_EXIST);
  O_User user;
  user.session_id = std::string(session_id);
  T_Result result = Read_User_Row(session_id, typed_id, user);
  if (result != 0) {
    if (way.password != nullptr) Spend_Password_Work(*way.password);
    return Refuse(session_id, module_id, typed_id, way, result);
  }
  // Nothing was tried yet: the user first sets a password, then logs in with it.
  if (Password_Not_Set(user)) return LOGIN_NEW_PASSWORD_REQUIRED;
  if (way.password != nullptr) {
    // Each wrong password in a row makes the next try of this user wait longer.
    const std::chrono::milliseconds wait = Login_Failure_Delay(session_id, user.Id());
    Wait_Login_Delay(wait);
    if (!user.Password_Matches(*way.password)) {
      Record_Login_Failure(session_id, module_id, user.Id());
      return Refuse(session_id, module_id, typed_id, way, LOGIN_PASSWORD_WRONG);
    }
  }
  // Told only to whoever knows the password: the state of an account is nobody else's business.
  if (user.Held == LOGIC_TRUE) return Refuse(session_id, module_id, typed_id, way, LOGIN_USER_HELD);
  if (way.password != nullptr && user.password_has_expire == LOGIC_TRUE) {
    std::string date;
    result = Check_Password_Expiry(session_id, user.Id(), LOGIC_TRUE, date);
    if (result != 0) return Refuse(session_id, module_id, typed_id, way, result);
  }
  std::string comp_id;
  result = Resolve_Company(session_id, given_comp, comp_id);
  if (result == 0) result = check_user_company_rights(session_id, module_id, user.Id(), comp_id);
  if (result != 0) return Refuse(session_id, module_id, typed_id, way, result);

  // Accepted: the session, the process record and the current user take the user and company.
  Forget_Login_Failures(session_id, user.Id());
  if (o_session* session = find_session(session_id)) {
    session->user_id(user.Id());
    session->comp_id(comp_id);
    // The system parameters apply per user and company.
    session->reload_main_params();
  } else {
    set_session_user_id(session_id, user.Id());
    set_session_comp_id(session_id, comp_id);
  }
  set_session_user_names(session_id, user.Name.AText(), user.Name.LText());
  O_Main_Data().current_User_Id = user.Id();
  O_Main_Data().User_AName = user.Name.AText();
  O_Main_Data().User_LName = user.Name.LText();
  load_current_user(session_id);
  load_user_module_security(Current_User(), module_id);
  Take_Start_Language(Current_User(), module_id);
  if (o_session* session = find_session(session_id))
    session->user_type(Current_User().Module_User_Type(module_id));
  Mark_Authenticated(session_id);
  write_login_audit(session_id, module_id, user.Id(), LOG_OP_LOGIN, way.form_aname, way.form_lname);
  return 0;
}

struct T_Password_Rules {
  int min_length = 0;
  T_Logic compound = LOGIC_FALSE;
  long long lifetime_days = 0;
  int history = 0;
};

T_Password_Rules Read_Password_Rules(std::string_view session_id) {
  T_Password_Rules rules;
  rules.min_length =
      std::max(kDefault_Min_Password_Length, static_cast<int>(Get_Param_AsInt(session_id, "S_PASSWORD_LEN")));
  rules.compound = Get_Session_Param_Logic(session_id, "S_PASSWORD_COMPOUND");
  rules.lifetime_days = Get_Param_AsInt(session_id, PASSWORD_DAYS_PARAM);
  rules.history = static_cast<int>(Get_Param_AsInt(session_id, OLD_PASSWORD_TIMES_PARAM));
  return rules;
}

// Checks the new password against the rules and the history, then stores its hash, renews the
// password date and keeps it in the history, in one unit of work.
T_Result Store_New_Password(std::string_view session_id, const O_User& user, std::string_view new_password) {
  T_Result result = check_new_password_rules(session_id, user.Id(), new_password);
  if (result != 0) return result;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Principal_Key("U", user.Id(), key);
  O_Flds data;
  data.Add_Text_Fld("USER_WORD", hash_password(new_password));
  result = Update_Rec(session_id, kUserTable, key, data);
  if (result == 0) result = record_new_password(session_id, user.Id(), user.Password_Hash(), new_password);
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

T_Result Password_Change_Result(std::string_view session_id, std::string_view module_id,
                                std::string_view user_id, T_Result result) {
  write_login_audit(session_id, module_id, user_id,
                    result == 0 ? LOG_OP_PASSWORD_CHANGED : LOG_OP_PASSWORD_CHANGE_FAILED, kPasswordFormAName,
                    kPasswordFormLName);
  return result;
}

void Module_Row_Key(std::string_view module_id, std::string_view comp_id, const O_Security_Class& owner,
                    O_Flds& key) {
  key.Add_Text_Fld("MODULE_ID", module_id);
  key.Add_Text_Fld("COMP_ID", comp_id);
  key.Add_Text_Fld("OBJ_TYPE", std::string(1, owner.obj_Type()));
  key.Add_Text_Fld("USER_ID", owner.Id());
}

// The row of the user's own settings for the module in his company, where his user configuration
// keeps his start-up language; an administrator has none (his is in his main row).
bool Own_Module_Row_Key(const O_User& user, std::string_view module_id, O_Flds& key) {
  if (user.Local_User_Type == T_User_Type::utADMIN_USER || user.Id().empty() || module_id.empty()) return false;
  Module_Row_Key(module_id, user.Comp_Id, user, key);
  return true;
}

// A user with a row of his own for the module starts in the language kept there; any other keeps
// the language of his main row.
void Take_Start_Language(O_User& user, std::string_view module_id) {
  O_Flds key;
  if (!Own_Module_Row_Key(user, module_id, key) || !Table_Present(user.session_id, kModuleUserTable)) return;
  O_Flds row;
  if (Read_Rec(user.session_id, kModuleUserTable, &key, "", &row) != 0 || row.Fld_Is_Exist("LANG") == nullptr) return;
  user.Language = Int2Language(static_cast<int>(row.AsInt("LANG")));
}

T_Result Delete_Main_Row(std::string_view session_id, std::string_view obj_type, std::string_view id) {
  return Delete_Recs_Where(session_id, kUserTable,
                           "OBJ_TYPE=" + Sql_Literal(obj_type) + " and USER_ID = " + Sql_Literal(id));
}

// Module rows and permission rows of the principal in the session's company, the per-module company
// settings, then every membership row of the principal in every company; one unit of work.
T_Result Delete_Dependent_Rows(std::string_view session_id, std::string_view obj_type, std::string_view id) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  const std::string comp = Sql_Literal(get_session_comp_id(session_id));
  const std::string condition =
      "OBJ_TYPE = " + Sql_Literal(obj_type) + " AND USER_ID =" + Sql_Literal(id) + " and COMP_ID= " + comp;
  T_Result result = Delete_Recs_Where(session_id, kModuleUserTable, condition);
  if (result == 0) result = Delete_Recs_Where(session_id, kUserPermTable, condition);
  if (result == 0 && Table_Present(session_id, kModuleCompUserTable))
    result = Delete_Recs_Where(session_id, kModuleCompUserTable,
                               "USER_ID =" + Sql_Literal(id) + " and COMP_ID= " + comp);
  if (result == 0) {
    // A principal's memberships go in every company.
    const std::string member = (obj_type == "G" ? "GROUP_ID =" : "USER_ID =") + Sql_Literal(id);
    result = Delete_Recs_Where(session_id, kUserGrpTable, member);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

// The module's all-companies row of the record, without asking any right (save_module_settings).
T_Result Save_Module_Settings_Row(O_Module_Security_Class& record) {
  O_Security_Class* owner = record.Owner();
  if (owner == nullptr) return -1;
  const std::unique_ptr<O_Flds> key = record.Module_Key_Flds();
  const std::string table = owner->Module_Table_Info_Name();
  const T_Result found = Read_Rec(owner->session_id, table, key.get(), "", nullptr);
  if (found == DATA_NOT_EXIST) {
    O_Flds row;
    record.Defaults().Convert2Flds(row);
    row.Add_Text_Fld("USER_TYPE", User_Type2Text(record.User_Type));
    row.Add_Text_Fld("LANG", std::to_string(Language2Int(record.Language)));
    row.Add_Logic_Fld("OWNER_DEF", record.Has_Defaults);
    row.Add_Flds(*key);
    return Add_Rec(owner->session_id, record.Module_Id, table, row);
  }
  if (found != 0) return found;
  O_Flds data;
  record.Defaults().Convert2Flds(data);
  return Update_Rec(owner->session_id, table, *key, data);
}

}  // namespace

T_Result check_new_password_rules(std::string_view session_id, std::string_view user_id,
                                  std::string_view new_password) {
  const T_Password_Rules rules = Read_Password_Rules(session_id);
  if (new_password.empty()) return PASSWORD_TOO_SHORT;
  T_Result result = Check_Password(new_password, rules.min_length, rules.compound);
  if (result == 0 && rules.history > 0) result = Check_Old_Passwords(session_id, user_id, rules.history, new_password);
  return result;
}

T_Result record_new_password(std::string_view session_id, std::string_view user_id, std::string_view old_hash,
                             std::string_view new_password) {
  const T_Password_Rules rules = Read_Password_Rules(session_id);
  // The old stored form is a hash (or the not-set marker), which the renewal compares as a hash.
  T_Result result = Renew_Password_Date(session_id, user_id, old_hash, new_password, rules.lifetime_days);
  if (result == 0 && rules.history > 0) result = Add_Old_Password(session_id, user_id, rules.history, new_password);
  return result;
}

void Add_Login_Messages() {
  static bool added = false;
  if (added) return;
  added = true;
  Add_Sys_Message(LOGIN_NEW_PASSWORD_REQUIRED, "يجب تعيين كلمة سر جديدة قبل المتابعة",
                  "A new password must be set before going on");
}

// ---------------------------------------------------------------------------------------------
// Reading principals

T_Result load_security_object(std::string_view session_id, O_Security_Class& principal) {
  const std::unique_ptr<O_Flds> key = principal.Main_Key_Flds();
  O_Flds row;
  const T_Result result = Read_Rec(session_id, principal.Master_Table_Info_Name(), key.get(), "", &row);
  if (result == 0)
    principal.Fill_From_Flds(row);
  else
    principal.Local_User_Type = T_User_Type::utNORMAL_USER;
  // Only the main row makes an administrator; every other power comes from the module records.
  if (principal.Local_User_Type != T_User_Type::utADMIN_USER)
    principal.Local_User_Type = T_User_Type::utNORMAL_USER;
  if (principal.obj_Type() == 'U') {
    principal.user_style = Get_Param_Value(session_id, principal.Id(), "_USER_STYLE");
    if (Trim_Text(principal.user_style).empty())
      principal.user_style = Get_Param_Value(session_id, "NO", "_SYS_STYLE");
  }
  return result;
}

O_Module_Security_Class* get_module_security(O_Security_Class& principal, std::string_view module_id) {
  O_Module_Security_Class* record = principal.get_Module_Security(module_id);
  if (record == nullptr)
    record = new O_Module_Security_Class(&principal, module_id);  // the principal owns it
  record->Module_Id = std::string(module_id);
  read_module_security(*record);
  return record;
}

T_Result read_module_security(O_Module_Security_Class& record) {
  O_Security_Class* owner = record.Owner();
  if (owner == nullptr) return -1;
  const std::string session_id = owner->session_id;
  const std::string table = owner->Module_Table_Info_Name();
  T_Result error = 0;
  if (!Table_Present(session_id, table, error)) return error;
  // The module's row for all companies wins over the company's row for all modules, which wins over
  // the row of the module and the company.
  const std::pair<std::string, std::string> tries[] = {
      {record.Module_Id, "NO"}, {"NO", owner->Comp_Id}, {record.Module_Id, owner->Comp_Id}};
  T_Result result = DATA_NOT_EXIST;
  for (const auto& [module_id, comp_id] : tries) {
    O_Flds key;
    Module_Row_Key(module_id, comp_id, *owner, key);
    O_Flds row;
    result = Read_Rec(session_id, table, &key, "", &row);
    if (result == 0) return record.load_from_flds(row);
    if (result != DATA_NOT_EXIST) return result;
  }
  record.User_Type = owner->Local_User_Type;
  return result;
}

T_Result load_module_security(O_Module_Security_Class& record) {
  O_Security_Class* owner = record.Owner();
  if (owner == nullptr) return -1;
  O_Flds key;
  Module_Row_Key(record.Module_Id, owner->Comp_Id, *owner, key);
  O_Flds row;
  const T_Result result = Read_Rec(owner->session_id, owner->Module_Table_Info_Name(), &key, "", &row);
  if (result == 0) record.load_from_flds(row);
  return result;
}

T_Result load_user_groups(std::string_view session_id, O_User& user) {
  if (user.Is_Admin() == LOGIC_TRUE) return 0;
  if (!Table_Present(session_id, user.User_Grp_Table_Info_Name())) return 0;
  O_Query query;
  query.SQL = {
      "select A.GROUP_ID",
      "from &" + user.User_Grp_Table_Info_Name() + " A",
      "where A.USER_ID = " + Sql_Literal(user.Id()),
      // Memberships are kept per company: one given in another company gives nothing here.
      "and A.COMP_ID = " + Sql_Literal(user.Comp_Id),
      "UNION",
      "select A.USER_ID as GROUP_ID",
      "from &S_Grp_Tbl A",
      "where A.GROUPS = " + Sql_Literal("1"),
      "and A.OBJ_TYPE = " + Sql_Literal("G"),
      "order by GROUP_ID",
  };
  if (query.Open_Query(session_id) != 0) return 0;
  T_Strings ids;
  for (query.First(); !query.Eof(); query.Next()) ids.push_back(query.AsText_trim("GROUP_ID"));
  query.Close();
  for (const std::string& id : ids) {
    if (id.empty() || user.Security_Groups().Get(id) != nullptr) continue;
    auto group = std::make_unique<O_Group>();
    group->SetId(id);
    group->Comp_Id = user.Comp_Id;
    group->session_id = std::string(session_id);
    load_security_object(session_id, *group);
    user.Security_Groups().Add(std::move(group));
  }
  return 0;
}

T_Result load_groups_module_security(O_User& user, std::string_view module_id) {
  O_Groups& groups = user.Security_Groups();
  for (int i = 0; i < groups.count(); ++i)
    if (O_Group* group = groups.Get_Item(i)) get_module_security(*group, module_id);
  return 0;
}

T_Result load_user_module_security(O_User& user, std::string_view module_id) {
  load_groups_module_security(user, module_id);
  get_module_security(user, module_id);
  return 0;
}

T_Result load_user_module_comp(O_User& user, std::string_view module_id) {
  T_Result error = 0;
  if (!Table_Present(user.session_id, kModuleCompUserTable, error)) return error;
  O_Module_Security_Class* record = get_module_security(user, module_id);
  O_Flds key;
  key.Add_Text_Fld("MODULE_ID", module_id);
  key.Add_Text_Fld("COMP_ID", user.Comp_Id);
  key.Add_Text_Fld("USER_ID", user.Id());
  O_Flds row;
  const T_Result result = Read_Rec(user.session_id, kModuleCompUserTable, &key, "", &row);
  if (result != 0) return result;
  user.Language = Int2Language(static_cast<int>(row.AsInt("LANGUAGE")));
  record->Close_Date = row.get_text("CLOSE_DATE");
  if (user.Has_Defaults == LOGIC_TRUE) user.Defaults().Load_From_Flds(row);
  return 0;
}

void load_current_user(std::string_view session_id) {
  O_User& user = Current_User();
  // Nothing of a user loaded before may stay with the next one.
  user.Security_Groups().clear_data();
  user.Modules_Security().clear_data();
  user.Local_User_Type = T_User_Type::utNORMAL_USER;
  user.Held = LOGIC_FALSE;
  user.Password_Hash("");
  user.session_id = std::string(session_id);
  user.SetId(get_session_user_id(session_id));
  user.Comp_Id = get_session_comp_id(session_id);
  load_security_object(session_id, user);
  load_user_groups(session_id, user);
}

// ---------------------------------------------------------------------------------------------
// Log-in

T_Result login_user(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                    std::string_view password, std::string_view comp_id) {
  const std::string typed(password);
  T_Login_Way way;
  way.password = &typed;
  return Run_Login(session_id, module_id, user_id, comp_id, way);
}

T_Result login_from_command_line(std::string_view session_id) {
  std::string user_id = Cmd_Line_User_Id();
  if (user_id == "''") user_id.clear();
  if (Trim_Text(user_id).empty()) return LOGIN_USER_NOT_EXIST;
  std::string password = Cmd_Line_Password();
  if (password == "''") password.clear();
  return login_user(session_id, O_Main_Data().main_module_id, user_id, password, Cmd_Line_Comp_Id());
}

T_Result login_without_password(std::string_view session_id, std::string_view module_id,
                                std::string_view default_user_id, bool module_without_passwords) {
  T_Login_Way way;
  way.form_aname = kNoPasswordAName;
  way.form_lname = kNoPasswordLName;
  std::string user_id = Trim_Text(default_user_id);
  if (user_id.empty()) user_id = First_Admin_Id(session_id);
  bool allowed = module_without_passwords;
  if (!allowed) {
    const O_Company* company = get_session_company(session_id);
    allowed = company != nullptr && company->Not_Password() == LOGIC_TRUE;
  }
  if (!allowed) return Refuse(session_id, module_id, user_id, way, LOGIN_NO_PERMISSION);
  return Run_Login(session_id, module_id, user_id, get_session_comp_id(session_id), way);
}

T_Result check_user_company_rights(std::string_view session_id, std::string_view module_id,
                                   std::string_view user_id, std::string_view comp_id) {
  O_User user;
  user.session_id = std::string(session_id);
  user.SetId(user_id);
  user.Comp_Id = std::string(comp_id);
  T_Result result = load_security_object(session_id, user);
  if (result != 0) return result == DATA_NOT_EXIST ? LOGIN_USER_NOT_EXIST : result;
  load_user_groups(session_id, user);
  if (user.Is_Admin() == LOGIC_TRUE) return 0;

  const std::string comp = Sql_Literal(comp_id);
  const std::string no = Sql_Literal("NO");
  // The user's own rows, then each group's.
  std::vector<std::pair<std::string, std::string>> principals = {{"U", user.Id()}};
  for (int i = 0; i < user.Security_Groups().count(); ++i)
    if (const O_Group* group = user.Security_Groups().Get_Item(i)) principals.emplace_back("G", group->Id());
  for (const auto& [type, id] : principals) {
    const std::string who = "OBJ_TYPE = " + Sql_Literal(type) + " and USER_ID = " + Sql_Literal(id);
    result = Any_Row(session_id, kModuleUserTable,
                     who + " and (MODULE_ID = " + Sql_Literal(module_id) + " or MODULE_ID = " + no +
                         ") and (COMP_ID = " + comp + " or COMP_ID = " + no + ")");
    if (result != LOGIN_NO_PERMISSION) return result;
    result = Any_Row(session_id, kUserPermTable, who + " and COMP_ID = " + comp);
    if (result != LOGIN_NO_PERMISSION) return result;
  }
  return Any_Row(session_id, kUserGrpTable, "USER_ID = " + Sql_Literal(user.Id()) + " and COMP_ID = " + comp);
}

int Login_Failure_Count(std::string_view session_id, std::string_view user_id) {
  O_Query query;
  query.SQL = {"select count(*) AS FAILURES from &" + std::string(kParamTable),
               "where " + Failure_Rows_Condition(user_id)};
  if (query.Open_Query(session_id) != 0) return 0;
  const int failures = query.Eof() ? 0 : static_cast<int>(query.AsInt("FAILURES"));
  query.Close();
  return failures;
}

std::chrono::milliseconds Login_Delay_For_Failures(int failures) {
  if (failures < LOGIN_FREE_FAILURES) return std::chrono::milliseconds(0);
  // Doubles from half a second with every further failure, up to half a minute.
  const int doublings = std::min(failures - LOGIN_FREE_FAILURES, 6);
  return std::min(std::chrono::milliseconds(500) * (1 << doublings), std::chrono::milliseconds(30000));
}

std::chrono::milliseconds Login_Failure_Delay(std::string_view session_id, std::string_view user_id) {
  return Login_Delay_For_Failures(Login_Failure_Count(session_id, user_id));
}

void Wait_Login_Delay(std::chrono::milliseconds wait) {
  if (wait.count() > 0 && Login_Sleeper()) Login_Sleeper()(wait);
}

void Set_Login_Sleeper(std::function<void(std::chrono::milliseconds)> sleeper) {
  Login_Sleeper() = sleeper ? std::move(sleeper)
                            : [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
}

bool session_was_logged_in(std::string_view session_id) {
  return Logged_In_Sessions().count(Session_Key(session_id)) > 0;
}

bool session_is_authenticated(std::string_view session_id) {
  return Authenticated_Sessions().count(Session_Key(session_id)) > 0;
}

void forget_session_authentication(std::string_view session_id) {
  Authenticated_Sessions().erase(Session_Key(session_id));
  Authenticated_Sessions().erase(std::string(session_id));
  O_Main_Data().Forget_Password();
}

// ---------------------------------------------------------------------------------------------
// Passwords

T_Result set_first_password(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                            std::string_view new_password) {
  Add_Login_Messages();
  O_User user;
  T_Result result = Read_User_Row(session_id, user_id, user);
  if (result == 0 && user.Held == LOGIC_TRUE) result = LOGIN_USER_HELD;
  // Only a user without any password may set one without knowing the old one.
  if (result == 0 && !Password_Not_Set(user)) result = LOGIN_NO_PERMISSION;
  if (result == 0) result = Store_New_Password(session_id, user, new_password);
  return Password_Change_Result(session_id, module_id, user_id, result);
}

T_Result check_user_password(std::string_view session_id, std::string_view user_id, std::string_view password) {
  O_User user;
  if (Read_User_Row(session_id, user_id, user) != 0) {
    Spend_Password_Work(password);
    return LOGIN_PASSWORD_WRONG;
  }
  return user.Password_Matches(password) ? 0 : LOGIN_PASSWORD_WRONG;
}

T_Result check_new_password_pair(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                                 std::string_view new_password, std::string_view confirmation) {
  if (!new_password.empty() && new_password == confirmation) return 0;
  return Password_Change_Result(session_id, module_id, user_id, LOGIN_PASSWORD_WRONG);
}

T_Result change_user_password(std::string_view session_id, std::string_view module_id,
                              std::string_view user_id, std::string_view old_password,
                              std::string_view new_password) {
  O_User user;
  T_Result result = Read_User_Row(session_id, user_id, user);
  if (result == 0 && !user.Password_Matches(old_password)) result = LOGIN_PASSWORD_WRONG;
  if (result == 0 && new_password == old_password) result = -1074;  // "password is used before"
  if (result == 0) result = Store_New_Password(session_id, user, new_password);
  return Password_Change_Result(session_id, module_id, user_id, result);
}

T_Result save_user_language(std::string_view session_id, std::string_view user_id, T_Language language) {
  if (!session_is_authenticated(session_id) || get_session_user_id(session_id) != user_id) return LOGIN_NO_PERMISSION;
  O_Flds key;
  Principal_Key("U", user_id, key);
  O_Flds data;
  data.Add_Text_Fld("LANG", std::to_string(Language2Int(language)));
  T_Result result = Update_Rec(session_id, kUserTable, key, data);
  // The next log-in reads a user's own row of the running module first: the choice goes there too.
  if (O_User& user = Current_User(); result == 0 && user.Id() == user_id) {
    O_Flds module_key, row;
    if (Own_Module_Row_Key(user, O_Main_Data().main_module_id, module_key) &&
        Table_Present(session_id, kModuleUserTable) &&
        Read_Rec(session_id, kModuleUserTable, &module_key, "", &row) == 0)
      result = Update_Rec(session_id, kModuleUserTable, module_key, data);
  }
  if (result == 0 && Current_User().Id() == user_id) Current_User().Language = language;
  return result;
}

T_Result set_company_not_password(std::string_view session_id, std::string_view module_id,
                                  std::string_view comp_id, T_Logic value) {
  if (value == LOGIC_TRUE && (!session_is_authenticated(session_id) ||
                              check_admin_right(session_id, T_Admin_Need::Administrator) != 0))
    return LOGIN_NO_PERMISSION;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp_id);
  // An update that meets no row succeeds: a flag for a company that is not there would be
  // answered as switched.
  const T_Result found = Read_Rec(session_id, kLogin_Master_Comp_Tbl, &key, "", nullptr);
  if (found != 0) return found == DATA_NOT_EXIST ? LOGIN_COMPANY_NOT_EXIST : found;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds data;
  data.Add_Logic_Fld("TON_SSAP", value);
  T_Result result = Update_Rec(session_id, kLogin_Master_Comp_Tbl, key, data);
  if (result == 0 && !Trim_Text(module_id).empty() && Table_Present(session_id, kLogin_Module_Comp_Tbl)) {
    O_Flds module_key;
    module_key.Add_Text_Fld("MODULE_ID", module_id);
    module_key.Add_Text_Fld("COMP_ID", comp_id);
    O_Flds module_data;
    module_data.Add_Logic_Fld("TON_SSAP", value);
    result = Update_Rec(session_id, kLogin_Module_Comp_Tbl, module_key, module_data);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  result = work.Commit();
  if (result == 0)
    if (O_Company* company = Company_List().Get(session_id, module_id, comp_id)) company->Not_Password(value);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Audit rows

T_Result write_login_audit(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                           std::string_view op_code, std::string_view form_aname,
                           std::string_view form_lname) {
  O_Flds row;
  row.Add_Text_Fld("OP_CATEGORY", "0");
  add_trans_log_op(op_code, row);
  row.Add_Text_Fld("FORM_ANAME", form_aname);
  row.Add_Text_Fld("FORM_LNAME", form_lname);
  row.Add_Text_Fld("MODULE_ID", module_id);
  row.Add_Text_Fld("USER_ID", user_id);
  row.Add_Text_Fld("LAST_USER", user_id);
  return write_trans_log(session_id, module_id, row);
}

// ---------------------------------------------------------------------------------------------
// Writing and deleting principals

T_Result save_security_object(O_Security_Class& principal) {
  if (const T_Result refused = check_principal_write(principal.session_id, principal); refused != 0) return refused;
  const std::unique_ptr<O_Flds> data = principal.Obj2Main_Flds();
  const std::unique_ptr<O_Flds> key = principal.Main_Key_Flds();
  const Non_Printable_Scope keep_stored_text;
  return Save_Rec(principal.session_id, "00", principal.Master_Table_Info_Name(), *data, *key);
}

T_Result save_module_security(O_Module_Security_Class& record) {
  O_Security_Class* owner = record.Owner();
  if (owner == nullptr) return -1;
  if (const T_Result refused = check_principal_write(owner->session_id, *owner); refused != 0) return refused;
  const std::unique_ptr<O_Flds> data = record.Obj2Module_Flds();
  O_Flds key;
  Module_Row_Key(data->get_text("MODULE_ID"), data->get_text("COMP_ID"), *owner, key);
  return Save_Rec(owner->session_id, record.Module_Id, owner->Module_Table_Info_Name(), *data, key);
}

T_Result save_module_settings(O_Module_Security_Class& record) {
  O_Security_Class* owner = record.Owner();
  if (owner == nullptr) return -1;
  if (const T_Result refused = check_settings_write(owner->session_id, *owner); refused != 0) return refused;
  return Save_Module_Settings_Row(record);
}

T_Result save_module_own_settings(O_Module_Security_Class& record) {
  O_Security_Class* owner = record.Owner();
  if (owner == nullptr) return -1;
  if (const T_Result refused = check_settings_write(owner->session_id, *owner); refused != 0) return refused;
  const std::unique_ptr<O_Flds> stored = record.Obj2Module_Flds();
  O_Flds key;
  Module_Row_Key(stored->get_text("MODULE_ID"), stored->get_text("COMP_ID"), *owner, key);
  // Only what is the user's to choose: his type and closing date stay as an administrator left them.
  O_Flds data;
  record.Defaults().Convert2Flds(data);
  data.Add_Text_Fld("LANG", std::to_string(Language2Int(record.Language)));
  data.Add_Logic_Fld("OWNER_DEF", record.Has_Defaults);
  return Update_Rec(owner->session_id, owner->Module_Table_Info_Name(), key, data);
}

T_Result save_user_settings(O_Security_Class& principal) {
  if (const T_Result refused = check_settings_write(principal.session_id, principal); refused != 0)
    return refused;
  O_Flds data;
  principal.Defaults().Convert2Flds(data);
  const std::unique_ptr<O_Flds> key = principal.Main_Key_Flds();
  T_Result result = Update_Rec(principal.session_id, principal.Master_Table_Info_Name(), *key, data);
  O_Module_Security_Class_list& records = principal.Modules_Security();
  for (int i = 0; i < records.count(); ++i)
    if (O_Module_Security_Class* record = records.get_item(i)) {
      const T_Result saved = Save_Module_Settings_Row(*record);
      if (result == 0) result = saved;
    }
  return result;
}

T_Result delete_security_main_row(std::string_view session_id, std::string_view obj_type,
                                  std::string_view id) {
  if (const T_Result refused = check_principal_delete(session_id, obj_type, id); refused != 0) return refused;
  return Delete_Main_Row(session_id, obj_type, id);
}

T_Result delete_user_rows(std::string_view session_id, std::string_view obj_type, std::string_view id) {
  if (const T_Result refused = check_principal_delete(session_id, obj_type, id); refused != 0) return refused;
  return Delete_Dependent_Rows(session_id, obj_type, id);
}

T_Result delete_security_object(O_Security_Class& principal) {
  const std::string session_id = principal.session_id;
  const std::string type(1, principal.obj_Type());
  if (const T_Result refused = check_principal_delete(session_id, type, principal.Id()); refused != 0)
    return refused;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = Delete_Main_Row(session_id, type, principal.Id());
  if (result == 0) result = Delete_Dependent_Rows(session_id, type, principal.Id());
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

T_Result create_default_admin(std::string_view session_id) {
  const auto find_admin = [&] {
    return Read_Rec_By_Keys(session_id, kUserTable, "OBJ_TYPE", "U", nullptr, "USER_TYPE=" + Sql_Literal("A"));
  };
  if (const T_Result found = find_admin(); found != DATA_NOT_EXIST) return found;
  // Processes starting together on a fresh location all find no administrator. The look and the
  // insert share one unit of work (the embedded engine serialises writers from its start), and a
  // server's unique key refuses a second "001": the one another process made then serves.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  if (const T_Result found = find_admin(); found != DATA_NOT_EXIST) {
    if (found == 0) {
      work.Commit();
    } else {
      work.Rollback(found);
    }
    return found;
  }
  O_User admin;
  admin.session_id = std::string(session_id);
  admin.SetId(DEFAULT_ADMIN_ID);
  admin.Local_User_Type = T_User_Type::utADMIN_USER;
  admin.Name.Assign("المشرف", "Admin");
  // No usable password: the first log-in must set one.
  admin.Password_Hash(PASSWORD_NOT_SET);
  const std::unique_ptr<O_Flds> row = admin.Obj2Main_Flds();
  const T_Result added = Add_Rec(session_id, "00", kUserTable, *row);
  if (added != 0) {
    work.Rollback(added);
    return find_admin() == 0 ? 0 : added;
  }
  return work.Commit();
}

// ---------------------------------------------------------------------------------------------
// Menus

T_Result apply_menu_perms(bool hide, std::string_view obj_type, std::string_view id, T_User_Type user_type,
                          o_main_menu& menu, O_main_Menu_Perm* perms) {
  T_Strings ids;
  menu.add_menu2List(ids);
  O_main_Menu_Perm temporary(menu.Module_Id);
  O_main_Menu_Perm& list = perms != nullptr ? *perms : temporary;
  load_menu_perms(menu.session_id, list, obj_type, ids, id);
  menu.Assign_Perm(hide, user_type, &list);
  return 0;
}

T_Result load_user_menu_perms(std::string_view session_id, T_User_Type user_type, o_main_menu* menu) {
  if (menu == nullptr)
    menu = Main_Menu_List().Get_Module_Comp_Menu(O_Main_Data().main_module_id,
                                                 get_session_comp_id(session_id), "");
  if (menu == nullptr) return 0;
  O_main_Menu_Perm result(menu->Module_Id);
  if (user_type == T_User_Type::utNORMAL_USER) {
    T_Strings ids;
    menu->add_menu2List(ids);
    O_User& user = Current_User();
    O_main_Menu_Perm own(menu->Module_Id);
    load_menu_perms(session_id, own, "U", ids, user.Id());
    result.merge_perm_from(own);
    for (int i = 0; i < user.Security_Groups().count(); ++i)
      if (const O_Group* group = user.Security_Groups().Get_Item(i)) {
        O_main_Menu_Perm rows(menu->Module_Id);
        load_menu_perms(session_id, rows, "G", ids, group->Id());
        result.merge_perm_from(rows);
      }
  }
  menu->Assign_Perm(true, user_type, &result);
  return 0;
}

T_Result get_user_form_open_perms(std::string_view session_id, std::string_view user_id,
                                  std::string_view module_id, std::string_view form_id, O_Perms& perms) {
  perms.Set_no_Permission();
  const std::string comp_id = get_session_comp_id(session_id);
  O_User user;
  user.session_id = std::string(session_id);
  user.SetId(Trim_Text(user_id));
  user.Comp_Id = comp_id;
  if (user.Id().empty() || load_security_object(session_id, user) != 0 || user.Held == LOGIC_TRUE)
    return PERM_FORM_NOT_EXIST;
  if (check_user_company_rights(session_id, module_id, user.Id(), comp_id) != 0) return PERM_FORM_NOT_EXIST;
  load_user_groups(session_id, user);
  load_user_module_security(user, module_id);
  const T_User_Type type = user.Module_User_Type(module_id);
  load_module_comp_menu(session_id, module_id, comp_id, "");
  const o_main_menu* menu = Main_Menu_List().Get_Module_Comp_Menu(module_id, comp_id, "");
  // The items that open the form, as the form opening finds them on the running menu.
  const std::string wanted = Trim_Upper(form_id);
  std::vector<const O_Menu_Item*> items;
  T_Strings ids;
  if (menu != nullptr)
    menu->For_Each_Item([&](O_Menu_Item& item) {
      if (item.Count() > 0 || Trim_Upper(item.Form_id) != wanted) return;
      items.push_back(&item);
      ids.push_back(item.Id());
    });
  if (items.empty()) {
    perms.Set_Full_Permission();
    return 0;
  }
  O_main_Menu_Perm rows(menu->Module_Id);
  if (type == T_User_Type::utNORMAL_USER) {
    O_main_Menu_Perm own(menu->Module_Id);
    load_menu_perms(session_id, own, "U", ids, user.Id());
    rows.merge_perm_from(own);
    for (int i = 0; i < user.Security_Groups().count(); ++i)
      if (const O_Group* group = user.Security_Groups().Get_Item(i)) {
        O_main_Menu_Perm theirs(menu->Module_Id);
        load_menu_perms(session_id, theirs, "G", ids, group->Id());
        rows.merge_perm_from(theirs);
      }
  }
  for (const O_Menu_Item* item : items) {
    // A detached item takes the rights as the running menu's item would, leaving the listed menu as it is.
    O_Menu_Item granted;
    granted.Access_Type(item->Access_Type());
    granted.Set_Menu_Perm(type, Menu_Perm_Get(&rows, item->Id()));
    if (granted.Perm().Has_One_True() == LOGIC_TRUE) {
      perms.Assign(&granted.Perm());
      return 0;
    }
  }
  return PERM_FORM_NOT_EXIST;
}

}  // namespace zyl
