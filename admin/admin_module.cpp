#include "admin/admin_module.h"

#include "admin/approval_levels.h"
#include "admin/perm_report_form.h"
#include "admin/permission_form.h"
#include "admin/user_form.h"
#include "forms/form_registry.h"

namespace zyl {

T_Result Start_Admin_Module() {
  Declare_Approval_Level_Columns();
  Register_Form_Class("PERMISSION_FORM", [](platform::Component* o) { return new TPermission_Form(o); });
  Register_Form_Class("User_Modules_Perm", [](platform::Component* o) { return new TUser_Modules_Perm(o); });
  Register_Form_Class("Group_Modules_Perm", [](platform::Component* o) { return new TGroup_Modules_Perm(o); });
  Register_Form_Class("Q_SYS_USER_PERM", [](platform::Component* o) { return new TQ_SYS_USER_PERM(o); });
  Register_Form_Class("SECURITY_FORM", [](platform::Component* o) { return new TSecurity_Form(o); });
  Register_Form_Class("GROUP_SECURITY_FORM", [](platform::Component* o) { return new TGroup_Security_Form(o); });
  return 0;
}

void Stop_Admin_Module() {
  Unregister_Form_Class("PERMISSION_FORM");
  Unregister_Form_Class("SECURITY_FORM");
  Unregister_Form_Class("Q_SYS_USER_PERM");
  Unregister_Form_Class("User_Modules_Perm");
  Unregister_Form_Class("Group_Modules_Perm");
  Unregister_Form_Class("GROUP_SECURITY_FORM");
}

}  // namespace zyl
