#include "admin/background_process.h"
#include "admin/admin_module.h"

#include "admin/about_form.h"
#include "admin/admin_search_forms.h"
#include "admin/approval_level_forms.h"
#include "admin/approval_level_reports.h"
#include "admin/trans_log_reports.h"
#include "admin/dict_doc_reports.h"
#include "admin/dict_type_forms.h"
#include "admin/user_reports.h"
#include "admin/approval_levels.h"
#include "admin/data_security_form.h"
#include "admin/due_alarms.h"
#include "admin/form_menu_security.h"
#include "admin/loc_password_form.h"
#include "admin/obj_group_forms.h"
#include "admin/perm_report_form.h"
#include "admin/permission_form.h"
#include "admin/sys_config_form.h"
#include "admin/text_list_report.h"
#include "admin/dict_trans_report.h"
#include "admin/system_dict.h"
#include "admin/user_config_form.h"
#include "admin/user_form.h"
#include "admin/user_simple_form.h"
#include "admin/user_sites.h"
#include "forms/de_form.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "shell/master_form.h"

namespace zyl {

namespace {

// The data-security entries of a definition form's context menu: the users listed for the record's
// code, and the codes of the form's dictionary listed for one user or group.
T_Result Open_Object_Data_Security(O_MedForm& form, std::string_view) {
  if (auto* de = dynamic_cast<O_DEForm*>(&form)) return de->Show_Data_Access_Form();
  Show_Not_Available(form);
  return FORM_ENTRY_NOT_AVAILABLE;
}

T_Result Open_User_Data_Security(O_MedForm& form, std::string_view) {
  auto* sec = new TDict_Data_User_Security_Form(&form);
  sec->session_id(form.session_id());
  sec->Language(form.Language());
  sec->Fix_Dictionary(form.Dict_ID());
  sec->Start_Form(sec);
  // Shown through the form engine, which places it as every form it opens (below the main window's
  // bars, clear of the forms already open), not where a new window stands.
  sec->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  delete sec;
  return 0;
}

bool& Due_Alarms_Listed() {
  static bool listed = false;
  return listed;
}

}  // namespace

T_Result Start_Admin_Module() {
  Declare_Approval_Level_Columns();
  Set_Form_Admin_Entry_Opener("OBJ_DATA_SEC", Open_Object_Data_Security);
  Set_Form_Admin_Entry_Opener("USER_DATA_SEC", Open_User_Data_Security);
  Set_Form_Admin_Entry_Opener("FORM_MENU_SECURITY",
                              [](O_MedForm& form, std::string_view) { return Show_Form_Menu_Security(form); });
  // The due alarms of the company, once per start of the desktop program: the main window runs its
  // starts again each time it becomes the current window after the last form beside it closed (the
  // alarms' own report among them), and a second list then would be shown inside the first.
  Due_Alarms_Listed() = false;
  Set_Main_Window_Start("DUE_ALARMS", [](std::string_view session_id, T_Language language) {
    if (Due_Alarms_Listed()) return;
    Due_Alarms_Listed() = true;
    Show_Due_Alarms(session_id, language);
  });
  // Text lists (the due alarms among them) print as the text-list report.
  Register_Text_List_Report_Forms();
  // Where the codes of a dictionary were used (System Tools > Obj. Transaction Report).
  Register_Dict_Trans_Report_Forms();
  Set_Text_List_Printer(Print_Text_List_Report);
  Register_Form_Class("SYS_CONFIG_FORM", [](platform::Component* o) { return new TSys_Config_form(o); });
  Register_Form_Class("CONFIG_FORM", [](platform::Component* o) { return new TConfig_form(o); });
  Register_Form_Class("Dict_Data_Security_Form",
                      [](platform::Component* o) { return new TDict_Data_Security_Form(o); });
  Register_Form_Class("Dict_Data_User_Security_Form",
                      [](platform::Component* o) { return new TDict_Data_User_Security_Form(o); });
  Register_Form_Class("PERMISSION_FORM", [](platform::Component* o) { return new TPermission_Form(o); });
  Register_Form_Class("User_Modules_Perm", [](platform::Component* o) { return new TUser_Modules_Perm(o); });
  Register_Form_Class("Group_Modules_Perm", [](platform::Component* o) { return new TGroup_Modules_Perm(o); });
  Register_Form_Class("Q_SYS_USER_PERM", [](platform::Component* o) { return new TQ_SYS_USER_PERM(o); });
  Register_Form_Class("SECURITY_FORM", [](platform::Component* o) { return new TSecurity_Form(o); });
  Register_Form_Class("GROUP_SECURITY_FORM", [](platform::Component* o) { return new TGroup_Security_Form(o); });
  Register_Form_Class("CHANGE_LOC_PASSWORD_FORM",
                      [](platform::Component* o) { return new TCHANGE_Loc_Password_Form(o); });
  Register_Form_Class("DICT_USERS_LEVEL_FORM", [](platform::Component* o) { return new TDict_Users_Level_Form(o); });
  // The monitor of the timing processes (system tools), which runs them while it stays open.
  Declare_Background_Process_Table();
  Register_Form_Class("O_BACKGROUND_PROCESS",
                      [](platform::Component* o) { return new To_Background_Process_do_form(o); });
  Register_Form_Class("O_BACKGROUND_PROCESS_DEF",
                      [](platform::Component* o) { return new TO_Background_Process_Def(o); });
  Register_Form_Class("ABOUT_FORM", [](platform::Component* o) { return new TABOUT_FORM(o); });
  Register_Form_Class("O_DICT_GRP_LEVEL_FORM", [](platform::Component* o) { return new TO_Dict_GRP_Level_Form(o); });
  Register_Form_Class("O_APPROVE_GRP_FORM", [](platform::Component* o) { return new TO_APPROVE_GRP_FORM(o); });
  Register_Form_Class("O_DICT_OBJ_GRP_FORM", [](platform::Component* o) { return new TO_DICT_OBJ_GRP_FORM(o); });
  Register_Form_Class("O_USER_SITES", [](platform::Component* o) { return new TO_User_Sites(o); });
  Register_Form_Class("O_USER_SIMPLE", [](platform::Component* o) { return new TO_user_simple(o); });
  Register_Form_Class("SEARCH_USER", [](platform::Component* o) { return new TSEARCH_USER(o); });
  Register_Form_Class("_S_COMP", [](platform::Component* o) { return new T_S_COMP(o); });
  Register_Form_Class("OS_SITES", [](platform::Component* o) { return new TOS_SITES(o); });
  Register_Form_Class("S_SEG", [](platform::Component* o) { return new TS_SEG(o); });
  Register_Form_Class("S_APPROVE_GRP_FORM",
                      [](platform::Component* o) { return new TS_OBJ_GRP(o, "S_APPROVE_GRP_FORM", "S_APPROVE_GRP"); });
  Register_Form_Class("S_USER_GRP_FORM",
                      [](platform::Component* o) { return new TS_OBJ_GRP(o, "S_USER_GRP_FORM", "S_DICT_OBJ_GRP"); });
  Register_Approval_Level_Reports();
  Register_Trans_Log_Forms();
  Declare_Dict_Type_Table();
  Register_Dict_Type_Forms();
  Register_Dict_Doc_Reports();
  Register_User_Report_Forms();
  return Create_System_Dict();
}

void Stop_Admin_Module() {
  Set_Form_Admin_Entry_Opener("OBJ_DATA_SEC", nullptr);
  Set_Form_Admin_Entry_Opener("USER_DATA_SEC", nullptr);
  Set_Form_Admin_Entry_Opener("FORM_MENU_SECURITY", nullptr);
  Set_Main_Window_Start("DUE_ALARMS", nullptr);
  Set_Text_List_Printer(nullptr);
  Unregister_Text_List_Report_Forms();
  Unregister_Approval_Level_Reports();
  Unregister_Trans_Log_Forms();
  Unregister_Dict_Type_Forms();
  Unregister_Dict_Doc_Reports();
  Unregister_User_Report_Forms();
  Free_System_Dict();
  Unregister_Form_Class("O_BACKGROUND_PROCESS");
  Unregister_Form_Class("O_BACKGROUND_PROCESS_DEF");
  Unregister_Form_Class("SYS_CONFIG_FORM");
  Unregister_Form_Class("CONFIG_FORM");
  Unregister_Form_Class("Dict_Data_User_Security_Form");
  Unregister_Form_Class("Dict_Data_Security_Form");
  Unregister_Form_Class("PERMISSION_FORM");
  Unregister_Form_Class("SECURITY_FORM");
  Unregister_Form_Class("Q_SYS_USER_PERM");
  Unregister_Form_Class("User_Modules_Perm");
  Unregister_Form_Class("Group_Modules_Perm");
  Unregister_Form_Class("GROUP_SECURITY_FORM");
  for (const char* id : {"O_Q_DICT_TRANS", "O_R_DICT_TRANS"}) Unregister_Form_Class(id);
  for (const char* id : {"ABOUT_FORM", "O_DICT_GRP_LEVEL_FORM", "O_APPROVE_GRP_FORM", "O_DICT_OBJ_GRP_FORM"}) Unregister_Form_Class(id);
  for (const char* id : {"CHANGE_LOC_PASSWORD_FORM", "DICT_USERS_LEVEL_FORM", "O_USER_SITES", "O_USER_SIMPLE", "SEARCH_USER", "_S_COMP", "OS_SITES", "S_SEG", "S_APPROVE_GRP_FORM", "S_USER_GRP_FORM"}) Unregister_Form_Class(id);
}

}  // namespace zyl
