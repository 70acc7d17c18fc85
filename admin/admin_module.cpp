#include "admin/admin_module.h"

#include "admin/sys_config_form.h"
#include "admin/system_dict.h"
#include "admin/user_config_form.h"
#include "forms/form_registry.h"

namespace zyl {

T_Result Start_Admin_Module() {
  Register_Form_Class("SYS_CONFIG_FORM", [](platform::Component* owner) { return new TSys_Config_form(owner); });
  Register_Form_Class("CONFIG_FORM", [](platform::Component* owner) { return new TConfig_form(owner); });
  return Create_System_Dict();
}

void Stop_Admin_Module() {
  Free_System_Dict();
}

}  // namespace zyl
