#include "admin/user_config_form.h"

#include "admin/form_params.h"
#include "admin/messaging_ctrls.h"
#include "controls/data_control.h"
#include "controls/pre_edit.h"
#include "database/records.h"
#include "dictionary/admin_rights.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;


// "User is not exist"
constexpr T_Result USER_NOT_EXIST = -1079;

T_Form_Decl Make_User_Config_Decl() {
  T_Form_Decl decl{
      .Id = "CONFIG_FORM",
      .ACaption = "مواصفات تشغيل النظام للمستخدم",
      .LCaption = "User Configuration",
      .Width = 820,
      .Columns = 2,
      .Caption_Width = 240,
      .Pages = {{.Id = kConfig_Basic_Page, .ACaption = "المواصفات العامة", .LCaption = "Basic Setting"},
                {.Id = kConfig_Gen_Page, .ACaption = "محددات عامة", .LCaption = "Gen Parameters"}},
      .Ctrls = {
          {.Id = "USER_ID_CTRL", .ACaption = "رقم المستخدم", .LCaption = "User ID"},
          {.Id = "USER_NAME_CTRL", .ACaption = "إسم المستخدم", .LCaption = "User Name", .Col = 1},
          {.Id = "_ASSIGN_FORM2TAB", .Kind = dkCheck, .ACaption = "عرض الشاشات في صفحات منفصلة",
           .LCaption = "Show Forms in separate sheets", .Page = kConfig_Basic_Page},
      }};
  for (const T_Ctrl_Decl& d : Messaging_Ctrl_Decls(kConfig_Gen_Page, 0)) decl.Ctrls.push_back(d);
  return decl;
}

// The session's user is an administrator (as the database holds him now), and the session's rights
// allow administration.
bool May_Choose_User(std::string_view session_id) {
  return Current_User_Is_Admin(session_id) && check_admin_right(session_id, T_Admin_Need::Administrator) == 0;
}

const T_Form_Decl& User_Config_Decl() {
  static const T_Form_Decl decl = Make_User_Config_Decl();
  return decl;
}

}  // namespace

TConfig_form::TConfig_form(platform::Component* owner) : O_Config_Form_Base(owner, User_Config_Decl(), "CONFIG_FORM") {
  if (O_Control* sheets = Ctrl("_ASSIGN_FORM2TAB")) {
    sheets->Fld_Name("_ASSIGN_FORM2TAB");
    sheets->F_Saved2Disk = true;
  }
  if (O_Control* name = Ctrl("USER_NAME_CTRL")) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  if (O_Control* user = Ctrl("USER_ID_CTRL"))
    user->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Show_User() != 0) ok = LOGIC_FALSE;
    };
}

void TConfig_form::Start_Config_Form() {
  const std::string sid = session_id();
  if (O_Control* user = Ctrl("USER_ID_CTRL")) {
    user->AsText(get_session_user_id(sid));
    // Another user's settings are an administrator's to open.
    if (!May_Choose_User(sid)) user->Disable_Ctrl();
  }
  Show_User();
  DataChanged(LOGIC_FALSE);
}

T_Result TConfig_form::Show_User() {
  const std::string sid = session_id();
  O_Control* user = Ctrl("USER_ID_CTRL");
  const std::string id = user ? Trim_Text(user->AsText()) : std::string();
  if (id != get_session_user_id(sid)) {
    if (!May_Choose_User(sid)) {
      Execute_Error(ADMIN_ONLY);
      return ADMIN_ONLY;
    }
    if (Get_Rec_Fld_Text(sid, "S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID", "U;" + id).empty()) {
      Execute_Error(USER_NOT_EXIST);
      return USER_NOT_EXIST;
    }
  }
  f_user_id = id;
  if (O_Control* name = Ctrl("USER_NAME_CTRL"))
    name->AsText(Get_Rec_Fld_Text(sid, "S_USER_TBL", "OBJ_TYPE;USER_ID",
                                  Language() == T_Language::ARABIC ? "ANAME" : "LNAME", "U;" + id));
  // The user's own rows; what the user never stored shows empty.
  for (const char* c : {"S_SMTP_SERVER_NAME", "S_SMTP_PORT_NO", "S_SMTP_USER_NAME", "S_SMTP_USER_PASSWORD",
                        "S_SMTP_MAIL", "S_WHATS_PROVIDER_URL", "S_WHATS_USER_ID", "S_WHATS_TOKEN", "_ASSIGN_FORM2TAB"})
    if (O_Control* ctrl = Ctrl(c)) ctrl->Init_Data();
  if (O_Control* mode = Ctrl("S_SMTP_MODE")) mode->AsText("1");
  Load_Form_Params(f_user_id, *this);
  return 0;
}

T_Result TConfig_form::Save_Config() {
  if (f_user_id.empty()) return USER_NOT_EXIST;
  // One unit of work; another user's rows for an administrator only (checked by the service).
  return Save_Form_Params(f_user_id, *this, LOGIC_TRUE);
}

}  // namespace zyl
