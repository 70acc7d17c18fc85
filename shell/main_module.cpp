#include "shell/main_module.h"

#include "shell/active_menu.h"
#include "shell/data_modules.h"
#include "shell/login_forms.h"
#include "shell/master_form.h"
#include "shell/styles.h"

#include <array>
#include <map>

#include "database/connections.h"
#include "database/param_table.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "dictionary/admin_rights.h"
#include "dictionary/audit_log.h"
#include "dictionary/dict_relations.h"
#include "dictionary/login.h"
#include "dictionary/menus.h"
#include "dictionary/module_config.h"
#include "dictionary/program_services.h"
#include "dictionary/record_security.h"
#include "dictionary/system_services.h"
#include "dictionary/users.h"
#include "forms/record_locks.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

O_Main*& The_Main_Module() {
  static O_Main* main = nullptr;
  return main;
}

constexpr T_Result kAdmin_Only = -1101;  // "Module Adminstrator Only Can Access "

bool& Windows_Flag() {
  static bool allowed = true;
  return allowed;
}

}  // namespace

bool O_Main::Windows_Allowed() {
  return Windows_Flag();
}

void O_Main::Windows_Allowed(bool allowed) {
  Windows_Flag() = allowed;
}

O_Main* Main_Module() {
  return The_Main_Module();
}

bool Is_Protected_System_Form(std::string_view form_id) {
  static constexpr std::array kForms = {
      "SYS_CONFIG_FORM",    "SECURITY_FORM",          "GROUP_SECURITY_FORM", "USER_MODULES_PERM",
      "GROUP_MODULES_PERM", "P_SYS_TRANS_LOG_REMOVE", "EXTRA_DEF_FORM",      "CHANGE_LOC_PASSWORD_FORM"};
  const std::string id = Trim_Upper(form_id);
  for (const char* f : kForms)
    if (id == f) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------

// The process's default session, made here when nothing asked for it yet: the program object is built
// before anything else touches the sessions, and a blank id would leave it outside every session
// (the log-in could then not make the chosen company the session's own).
O_Main::O_Main(std::string_view main_module_id)
    : O_Module(Session_List().global_session()->session_id(), main_module_id) {
  O_Main_Data().main_module_id = Module_Id();
  Set_Version_Date();
  Exe_Name(Program_File_Name());
  Is_Main_Module(LOGIC_TRUE);
  Add_Suite_Module(Module_Id());
  Add_Linked_Module(Module_Id());
  // The module of the session: the log-in's company, the modules' configuration rows and every look-up
  // of the main module by session find this object.
  init_modules_list().Add(this);
  The_Main_Module() = this;
}

O_Main::~O_Main() {
  Remove_Lock_Instance_Services();
  f_instance_file.Close_And_Delete();
  Close_All_DB_Infos();
  // The runtime owns this object: it leaves the process-wide module list, which would free it again.
  init_modules_list().Remove(this);
  if (The_Main_Module() == this) The_Main_Module() = nullptr;
}

void O_Main::Read_Module_Property(const O_Flds& record) {
  O_Module::Read_Module_Property(record);
  if (Module_Name().AText().empty()) Module_Name().AText(kApp_Title);
  if (Module_Name().LText().empty()) Module_Name().LText(kApp_Title);
  if (const O_Fld* lang = record.Fld_By_Name("START_LANG"); lang && !Trim_Text(lang->AsText()).empty())
    O_Main_Data().Current_Language = Int2Language(static_cast<int>(Str2Int(lang->AsText())));
}

T_Result O_Main::Open_Data_Location(const std::string& data_folder, bool prepare) {
  f_data_folder = data_folder;
  std::string path = data_folder;
  if (!path.empty() && path.back() != '/') path += '/';
  Session_List().global_session()->path(path);
  create_system_tables();
  // One attempt to connect: preparing the tables with no connection would try again for each one.
  O_DB_Info* db = get_session_sys_db_info(session_id());
  if (db == nullptr || db->connection() == nullptr) return -1051;
  if (!prepare) return 0;
  // The system tables prepared and the stored system parameters read, as every start does.
  return Start_Data_Location(session_id());
}

T_Result O_Main::Init() {
  T_Result result = Init_Module();
  if (result == 0) {
    // What follows the log-in and needs no window: the user's display defaults, the company's lists of
    // customised forms, the user's sites.
    apply_session_defaults(session_id());
    // The user's caption texts, before anything (the menus first) asks for a caption.
    Load_Session_Caption_Texts(session_id());
    // The style files are read once; the user's own style goes on (an empty one keeps the look).
    Load_Styles();
    Set_Active_Style(Current_User().user_style);
    // The module's own icon, when the images folder holds one (the default icon otherwise).
    if (Windows_Allowed()) Load_Module_Icon(session_id(), Module_Id());
    Load_Custom_Form_Lists(session_id());
    load_user_sites(session_id());
    // The active main menu: the module menus, System Tools, the company's rows; then what the user may
    // open shows and the rest is hidden.
    Build_Active_Main_Menu(session_id(), "");
    load_user_menu_perms(session_id(), Current_User().Module_User_Type(Module_Id()), &Active_Main_Menu());
    Adjust_Order_List(Active_Main_Menu());
    Active_Main_Menu().Language = O_Main_Data().Current_Language;
    if (On_Start() != LOGIC_TRUE) result = -1;
  }
  return result;
}

T_Result O_Main::Init_Module() {
  Load_Prog_Cfg(session_id(), Module_Id());
  // The location's tables were prepared for the session's company before the log-in.
  const std::string prepared_for = Trim_Text(get_session_comp_id(session_id()));
  if (F_No_Sys_Tables == LOGIC_FALSE) {
    // Without any administrator, "001" is made with no usable password: the log-in refuses it until
    // a password is set (LOGIN_NEW_PASSWORD_REQUIRED).
    T_Result r = create_default_admin(session_id());
    if (r == 0) {
      init_module_once(*this);
      if (Init_Flag() != LOGIC_TRUE) r = -1051;
    }
    if (r != 0) return r;
    r = check_module_valid_version(session_id());
    if (r == 0) r = Login_User();
    if (r != 0) return r;
  } else if (T_Result r = Set_Default_Company(); r != 0) {
    return r;
  }
  // A user logged in to another company (chosen in the log-in window or on the command line) finds
  // its tables made as well: a company nobody opened before has none yet, and every form of it would
  // answer that its table does not exist.
  if (F_No_Sys_Tables == LOGIC_FALSE && Trim_Text(get_session_comp_id(session_id())) != prepared_for)
    if (const T_Result r = Prepare_Data_Location(session_id()); r != 0) return r;
  if (T_Result r = Create_Instance_File(); r != 0) return r;
  Add_Started_Module(Module_Id());
  load_started_modules_config(session_id());
  return 0;
}

T_Result O_Main::Set_Default_Company() {
  std::string comp = Cmd_Line_Comp_Id();
  if (comp.empty()) comp = Get_Rec_Fld_Text(session_id(), "S_Master_Comp_Tbl", "", "COMP_ID", "");
  set_session_comp_id(session_id(), comp);
  return set_session_company(session_id(), Module_Id(), comp) ? 0 : LOGIN_COMPANY_NOT_EXIST;
}

T_Result O_Main::Login_User() {
  if (F_Not_Password != LOGIC_FALSE || O_Main_Data().env_type != t_env_type::etdesktop)
    return login_without_password(session_id(), Module_Id(), F_def_user_id, true);
  T_Result r = 0;
  if (!Cmd_Line_User_Id().empty())
    r = login_from_command_line(session_id());
  else if (!Windows_Allowed())
    return kNo_Login_Given;
  else
    r = Login_Dialog(session_id());
  if (r != 0) return r;
  O_Main_Data().Current_Language = Current_User().Language;
  Use_Language_In_Dialogs(Current_User().Language);
  Load_Param_List(session_id(), get_session_params(session_id()));
  set_session_company(session_id(), Module_Id(), get_session_comp_id(session_id()));
  return 0;
}

T_Result O_Main::Create_Instance_File() {
  // The record-in-use locks know this instance by its marker, and an instance as ended when no live
  // process holds its marker; the rows of ended instances are cleared before this one starts.
  const T_Result r = Start_Lock_Instance(f_instance_file, session_id(), f_data_folder, Module_Id());
  return r == 0 ? 0 : -1051;
}

T_Logic O_Main::On_Start() {
  load_distr_dicts(session_id(), Module_Id());
  load_user_dict_security(nullptr, session_id());
  Load_Dict_Relations(session_id());
  return LOGIC_TRUE;
}

int O_Main::Run() {
  if (Windows_Allowed() && F_Sys_Main_Form == LOGIC_TRUE) Run_Master_Form(session_id());
  write_logout_log(session_id(), Module_Id());
  return 0;
}

T_Logic O_Main::ProcessMenu(O_Menu_Item& item) {
  if (!Is_Protected_System_Form(item.Form_id)) return LOGIC_TRUE;
  // Removing from the audit log is an administrator's alone (its service refuses anybody else too).
  if (Trim_Upper(item.Form_id) == "P_SYS_TRANS_LOG_REMOVE") {
    if (check_admin_right(session_id(), T_Admin_Need::Administrator) == 0) return LOGIC_TRUE;
  } else if (Current_User().Is_Admin() == LOGIC_TRUE || Current_User().Is_Super(Module_Id()) == LOGIC_TRUE) {
    return LOGIC_TRUE;
  }
  Show_Error(Get_Lang1(), kAdmin_Only);
  return LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------

namespace {

std::map<std::string, T_Module_Start, std::less<>>& Module_Starts() {
  static std::map<std::string, T_Module_Start, std::less<>> starts;
  return starts;
}

}  // namespace

void Set_Module_Start(std::string_view module_id, T_Module_Start start) {
  if (start)
    Module_Starts()[std::string(module_id)] = std::move(start);
  else
    Module_Starts().erase(std::string(module_id));
}

void Clear_Module_Starts() {
  Module_Starts().clear();
}

C_GL::C_GL() : O_Main("GL") {}

T_Logic C_GL::On_Start() {
  const T_Logic answer = O_Main::On_Start();
  // Older data named the voucher-type dictionary's main dictionary JVR_TYPE.
  O_Flds change;
  change.Add_Text_Fld("MAIN_DICT", "JVR");
  Update_Recs_Where(session_id(), "S_Dict_Tbl", change, "MAIN_DICT = \"JVR_TYPE\"");
  register_module_voucher_dicts(session_id(), "GL");
  // The ledger's own start: its form classes registered for creation by name.
  if (auto it = Module_Starts().find(Module_Id()); it != Module_Starts().end()) {
    const T_Module_Start start = it->second;
    if (start(*this) != LOGIC_TRUE) return LOGIC_FALSE;
  }
  return answer;
}

T_Logic C_GL::ProcessMenu(O_Menu_Item& item) {
  if (O_Main::ProcessMenu(item) != LOGIC_TRUE) return LOGIC_FALSE;
  // With the ledger alone in the suite the periods item has no module item under it and no form of
  // its own (the menu is composed before the module is known): it opens the ledger's periods too.
  if (item.Id() == "_PERIODS_GL" || (item.Id() == "_PERIODS" && item.Form_id.empty())) item.Form_id = "GL_PeriodS";
  if (item.Id() != "P_GL_PARAM") return LOGIC_TRUE;
  // The GL parameters are the administrators' alone, not a module super-user's.
  if (Current_User().Is_Admin() == LOGIC_TRUE) return LOGIC_TRUE;
  Show_Error(O_Main_Data().Current_Language, kAdmin_Only);
  return LOGIC_FALSE;
}

}  // namespace zyl
