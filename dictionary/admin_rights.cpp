#include "dictionary/admin_rights.h"

#include <string>

#include "database/param_table.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/secret_store.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The power a module super user may not hand out nor touch: administrator, company super user, or a
// super-user record of any module.
bool Holds_High_Type(const O_Security_Class& principal) {
  if (principal.Local_User_Type == T_User_Type::utADMIN_USER ||
      principal.Local_User_Type == T_User_Type::utCOMPANY_SUPER_USER)
    return true;
  const O_Module_Security_Class_list& records = principal.Modules_Security();
  for (int i = 0; i < records.count(); ++i)
    if (const O_Module_Security_Class* record = records.get_item(i);
        record != nullptr && Is_Super_User_Type(record->User_Type))
      return true;
  return false;
}

// Whether the principal is stored as an administrator or a super user of the main module. A user is
// judged with his groups of the session's company: an administrators' group makes him one as surely
// as his own row.
bool Stored_As_High(std::string_view session_id, std::string_view obj_type, std::string_view id) {
  const std::string main_module = O_Main_Data().main_module_id;
  if (obj_type == "G") {
    O_Group group;
    group.session_id = std::string(session_id);
    group.Comp_Id = get_session_comp_id(session_id);
    group.SetId(id);
    if (load_security_object(session_id, group) != 0) return false;
    get_module_security(group, main_module);
    return group.Is_Admin() == LOGIC_TRUE || group.Is_Super(main_module) == LOGIC_TRUE;
  }
  O_User user;
  user.session_id = std::string(session_id);
  user.Comp_Id = get_session_comp_id(session_id);
  user.SetId(id);
  if (load_security_object(session_id, user) != 0) return false;
  load_user_groups(session_id, user);
  load_user_module_security(user, main_module);
  return user.Is_Admin() == LOGIC_TRUE || user.Is_Super(main_module) == LOGIC_TRUE;
}

// Whether the stored group carries a power a module super user may not hand out: an administrators'
// or company super users' group, or one that is a super user of any module.
bool Group_Holds_High(std::string_view session_id, std::string_view id) {
  O_Group group;
  group.session_id = std::string(session_id);
  group.Comp_Id = get_session_comp_id(session_id);
  group.SetId(id);
  if (load_security_object(session_id, group) != 0) return false;
  if (group.Is_Admin() == LOGIC_TRUE) return true;
  O_Query query;
  query.SQL = {"Select A.USER_TYPE", "From &" + group.Module_Table_Info_Name() + " A",
               "Where A.OBJ_TYPE = " + Sql_Literal("G"), "And A.USER_ID = " + Sql_Literal(group.Id())};
  // A group that cannot be read is not handed out.
  if (query.Open_Query(session_id) != 0) return true;
  for (query.First(); !query.Eof(); query.Next())
    if (Is_Super_User_Type(Text2User_Type(query.AsText_trim("USER_TYPE")))) return true;
  return false;
}

bool Is_Session_User(std::string_view session_id, const O_Security_Class& principal) {
  return principal.obj_Type() == 'U' && !Trim_Text(principal.Id()).empty() &&
         Key_Text(principal.Id()) == Key_Text(get_session_user_id(session_id));
}

}  // namespace

std::unique_ptr<O_User> load_session_user(std::string_view session_id) {
  if (!session_was_logged_in(session_id)) return nullptr;
  auto user = std::make_unique<O_User>();
  user->session_id = std::string(session_id);
  user->Comp_Id = get_session_comp_id(session_id);
  user->SetId(get_session_user_id(session_id));
  load_security_object(session_id, *user);
  load_user_groups(session_id, *user);
  load_user_module_security(*user, O_Main_Data().main_module_id);
  return user;
}

T_Result check_admin_right(std::string_view session_id, T_Admin_Need need) {
  const std::unique_ptr<O_User> user = load_session_user(session_id);
  if (user == nullptr || user->Is_Admin() == LOGIC_TRUE) return 0;
  if (need == T_Admin_Need::Admin_Or_Module_Super &&
      user->Is_Super(O_Main_Data().main_module_id) == LOGIC_TRUE)
    return 0;
  return ADMIN_ONLY;
}

T_Result check_principal_write(std::string_view session_id, const O_Security_Class& principal) {
  const std::unique_ptr<O_User> user = load_session_user(session_id);
  if (user == nullptr || user->Is_Admin() == LOGIC_TRUE) return 0;
  if (user->Is_Super(O_Main_Data().main_module_id) != LOGIC_TRUE) return ADMIN_ONLY;
  if (Holds_High_Type(principal)) return USER_SECURITY_HIGH;
  if (Stored_As_High(session_id, std::string(1, principal.obj_Type()), principal.Id()))
    return USER_SECURITY_HIGH;
  return 0;
}

T_Result check_principal_delete(std::string_view session_id, std::string_view obj_type, std::string_view id) {
  const std::unique_ptr<O_User> user = load_session_user(session_id);
  if (user == nullptr || user->Is_Admin() == LOGIC_TRUE) return 0;
  if (user->Is_Super(O_Main_Data().main_module_id) != LOGIC_TRUE) return ADMIN_ONLY;
  return Stored_As_High(session_id, obj_type, id) ? USER_SECURITY_HIGH : 0;
}

T_Result check_group_grant(std::string_view session_id, const T_Strings& group_ids) {
  const std::unique_ptr<O_User> user = load_session_user(session_id);
  if (user == nullptr || user->Is_Admin() == LOGIC_TRUE) return 0;
  if (user->Is_Super(O_Main_Data().main_module_id) != LOGIC_TRUE) return ADMIN_ONLY;
  for (const std::string& id : group_ids)
    if (!Trim_Text(id).empty() && Group_Holds_High(session_id, Trim_Text(id))) return USER_SECURITY_HIGH;
  return 0;
}

T_Result check_settings_write(std::string_view session_id, const O_Security_Class& principal) {
  if (!Is_Session_User(session_id, principal)) return check_principal_write(session_id, principal);
  const std::unique_ptr<O_User> user = load_session_user(session_id);
  if (user == nullptr || user->Is_Admin() == LOGIC_TRUE) return 0;
  // A missing module row is written with the record's type: no higher than the user holds there.
  const O_Module_Security_Class_list& records = principal.Modules_Security();
  for (int i = 0; i < records.count(); ++i) {
    const O_Module_Security_Class* record = records.get_item(i);
    if (record == nullptr) continue;
    get_module_security(*user, record->Module_Id);
    if (static_cast<int>(record->User_Type) > static_cast<int>(user->Module_User_Type(record->Module_Id)))
      return ADMIN_ONLY;
  }
  return 0;
}

T_Result check_param_write(std::string_view session_id, std::string_view user_no, std::string_view param_id) {
  const std::string user = Upper_Text(Trim_Text(user_no));
  if (user.empty() || user == "NO") return check_admin_right(session_id);
  if (user == Upper_Text(Trim_Text(get_session_user_id(session_id)))) return 0;
  // Another user's secrets (his mail password, his gateway token) are an administrator's to set; his
  // other rows (his alarm flag, style, password history) follow the rule of editing him.
  if (Is_Secret_Param(param_id)) return check_admin_right(session_id, T_Admin_Need::Administrator);
  return check_principal_delete(session_id, "U", user_no);
}

void install_param_write_check() { Set_Param_Write_Check(check_param_write); }

}  // namespace zyl
