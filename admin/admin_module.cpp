#include "admin/admin_module.h"

#include "admin/approval_levels.h"
#include "admin/data_security_form.h"
#include "admin/perm_report_form.h"
#include "admin/permission_form.h"
#include "admin/user_form.h"
#include "forms/de_form.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"

namespace zyl {

namespace {

// The data-security entries of a definition form's context menu: the users listed for the record's
// code, and the codes of the form's dictionary listed for one user or group. The other entries are
// not built here.
T_Result Open_Form_Admin_Entry_Form(O_MedForm& form, std::string_view entry_id) {
  if (entry_id == "OBJ_DATA_SEC") {
    if (auto* de = dynamic_cast<O_DEForm*>(&form)) return de->Show_Data_Access_Form();
  }
  if (entry_id == "USER_DATA_SEC") {
    auto* sec = new TDict_Data_User_Security_Form(&form);
    sec->session_id(form.session_id());
    sec->Language(form.Language());
    sec->Fix_Dictionary(form.Dict_ID());
    sec->Start_Form(sec);
    sec->show_modal();
    delete sec;
    return 0;
  }
  Show_Not_Available(form);
  return FORM_ENTRY_NOT_AVAILABLE;
}

}  // namespace

T_Result Start_Admin_Module() {
  Declare_Approval_Level_Columns();
  Set_Form_Admin_Opener(Open_Form_Admin_Entry_Form);
  Register_Form_Class("Dict_Data_User_Security_Form",
                      [](platform::Component* o) { return new TDict_Data_User_Security_Form(o); });
  Register_Form_Class("PERMISSION_FORM", [](platform::Component* o) { return new TPermission_Form(o); });
  Register_Form_Class("User_Modules_Perm", [](platform::Component* o) { return new TUser_Modules_Perm(o); });
  Register_Form_Class("Group_Modules_Perm", [](platform::Component* o) { return new TGroup_Modules_Perm(o); });
  Register_Form_Class("Q_SYS_USER_PERM", [](platform::Component* o) { return new TQ_SYS_USER_PERM(o); });
  Register_Form_Class("SECURITY_FORM", [](platform::Component* o) { return new TSecurity_Form(o); });
  Register_Form_Class("GROUP_SECURITY_FORM", [](platform::Component* o) { return new TGroup_Security_Form(o); });
  return 0;
}

void Stop_Admin_Module() {
  Set_Form_Admin_Opener(nullptr);
  Unregister_Form_Class("Dict_Data_User_Security_Form");
  Unregister_Form_Class("PERMISSION_FORM");
  Unregister_Form_Class("SECURITY_FORM");
  Unregister_Form_Class("Q_SYS_USER_PERM");
  Unregister_Form_Class("User_Modules_Perm");
  Unregister_Form_Class("Group_Modules_Perm");
  Unregister_Form_Class("GROUP_SECURITY_FORM");
}

}  // namespace zyl
