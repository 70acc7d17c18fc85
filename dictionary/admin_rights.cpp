#include "dictionary/admin_rights.h"

#include <string>

#include "database/param_table.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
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

// Whether the principal is stored as an administrator or a super user of the main module.
bool Stored_As_High(std::string_view session_id, std::string_view obj_type, std::string_view id) {
  std::unique_ptr<O_Security_Class> stored;
  if (obj_type == "G")
    stored = std::make_unique<O_Group>();
  else
    stored = std::make_unique<O_User>();
  stored->session_id = std::string(session_id);
  stored->Comp_Id = get_session_comp_id(session_id);
  stored->SetId(id);
  if (load_security_object(session_id, *stored) != 0) return false;
  get_module_security(*stored, O_Main_Data().main_module_id);
  return stored->Is_Admin() == LOGIC_TRUE || stored->Is_Super(O_Main_Data().main_module_id) == LOGIC_TRUE;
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

void install_param_write_check() {
  Set_Param_Write_Check([](std::string_view session_id) { return check_admin_right(session_id); });
}

}  // namespace zyl
