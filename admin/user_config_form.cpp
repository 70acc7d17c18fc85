#include "admin/user_config_form.h"

#include "admin/defaults_ctrls.h"
#include "admin/form_params.h"
#include "admin/messaging_ctrls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/sessions.h"
#include "controls/pre_edit.h"
#include "database/records.h"
#include "dictionary/admin_rights.h"
#include "dictionary/companies.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "dictionary/users.h"
#include "foundation/globals.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "controls/custom_buttons.h"
#include "database/param_table.h"
#include "shell/styles.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// "User is not exist"
constexpr T_Result USER_NOT_EXIST = -1079;
constexpr const char* kUser_Style_Param = "_USER_STYLE";
constexpr const char* kUse_Outlook_Param = "_USE_OUTLOOK_MAIL";
constexpr const char* kText_Page = "TEXT_PAGE";
constexpr const char* kReport_Page = "REPORT_FONTS_PAGE";
constexpr const char* kGrid_Page = "GRID_FONTS_PAGE";

// The user as stored (his row and groups), for the session's company.
bool Load_User(std::string_view session_id, std::string_view id, O_User& u) {
  u.session_id = std::string(session_id);
  u.Comp_Id = get_session_comp_id(session_id);
  u.SetId(id);
  return load_security_object(session_id, u) == 0;
}

T_Form_Decl Make_User_Config_Decl() {
  T_Form_Decl decl{
      .Id = "CONFIG_FORM",
      .ACaption = "مواصفات تشغيل النظام للمستخدم",
      .LCaption = "User Configuration",
      .Width = 820,
      .Columns = 2,
      .Caption_Width = 240,
      .Pages = {{.Id = kConfig_Basic_Page, .ACaption = "المواصفات العامة", .LCaption = "Basic Setting"},
                {.Id = kText_Page, .ACaption = "مواصفات العناوين", .LCaption = "Text Setting"},
                {.Id = kReport_Page, .ACaption = "خطوط التقارير", .LCaption = "Report Fonts"},
                {.Id = kGrid_Page, .ACaption = "خطوط الجداول", .LCaption = "Grid Fonts"},
                {.Id = kConfig_Gen_Page, .ACaption = "محددات عامة", .LCaption = "Gen Parameters"}},
      .Ctrls = {
          {.Id = "USER_ID_CTRL", .ACaption = "رقم المستخدم", .LCaption = "User ID"},
          {.Id = "USER_NAME_CTRL", .ACaption = "إسم المستخدم", .LCaption = "User Name", .Col = 1},
          {.Id = "LANG", .Kind = dkCombo, .ACaption = "  لغة البداية", .LCaption = "  Startup Language ",
           .Page = kConfig_Basic_Page},
          {.Id = "_ASSIGN_FORM2TAB", .Kind = dkCheck, .ACaption = "عرض الشاشات في صفحات منفصلة",
           .LCaption = "Show Forms in separate sheets", .Row = 1, .Page = kConfig_Basic_Page},
          {.Id = "USER_STYLE", .Kind = dkCombo, .ACaption = "تغيير شكل البرامج", .LCaption = "Change App Style",
           .Row = 2, .Page = kConfig_Basic_Page},
          {.Id = "Save_style_btn", .Kind = dkButton, .ACaption = "حفظ", .LCaption = "Save", .Row = 2, .Col = 1,
           .Page = kConfig_Basic_Page},
          {.Id = "S_USE_OUTLOOK_MAIL", .Kind = dkCheck, .ACaption = "يستخدم أوتلوك ميل", .LCaption = "use Outlook Mail",
           .Page = kConfig_Gen_Page},
      }};
  for (const T_Ctrl_Decl& d : Messaging_Ctrl_Decls(kConfig_Gen_Page, 1)) decl.Ctrls.push_back(d);
  for (const T_Ctrl_Decl& d : Defaults_Ctrl_Decls(T_Defaults_Form::User, {.Edit_Page = kConfig_Basic_Page,
                                                                          .Edit_Row = 3,
                                                                          .Text_Page = kText_Page,
                                                                          .Text_Row = 0,
                                                                          .Report_Page = kReport_Page,
                                                                          .Report_Row = 0,
                                                                          .Grid_Page = kGrid_Page,
                                                                          .Grid_Row = 0}))
    decl.Ctrls.push_back(d);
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
  if (auto* lang = Lang_Box()) {
    lang->Add_Item("0", "0", "  اللغة العربية", "  Arabic Language");
    lang->Add_Item("1", "1", "  اللغة اللاتينية", "  Latin Language");
    lang->Selected_Item(0);
  }
  if (O_Control* user = Ctrl("USER_ID_CTRL"))
    user->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Show_User() != 0) ok = LOGIC_FALSE;
    };
  if (auto* b = dynamic_cast<o_button*>(find_component("Save_style_btn")))
    b->OnClick = [this](platform::Component&) {
      if (const T_Result r = Save_User_Style(); r != 0) Execute_Error(r);
    };
  f_defaults = std::make_unique<O_Defaults_Ctrls>(*this, T_Defaults_Form::User);
}

TConfig_form::~TConfig_form() = default;

std::string TConfig_form::Chosen_Style() const {
  auto* box = dynamic_cast<O_ComboBox*>(Ctrl("USER_STYLE"));
  return box != nullptr && box->Selected_Item() >= 0 ? Trim_Text(box->AsText()) : std::string();
}

T_Result TConfig_form::Save_User_Style() {
  const std::string style = Chosen_Style();
  if (style.empty() || f_user_id.empty()) return 0;
  const std::string sid = session_id();
  // Another user's style is an administrator's to set, as his other settings.
  if (f_user_id != get_session_user_id(sid) && !May_Choose_User(sid)) return ADMIN_ONLY;
  if (const T_Result r = Save_Param_Value(sid, "00", "NO", f_user_id, kUser_Style_Param, style); r != 0) return r;
  if (f_user_id == get_session_user_id(sid)) Set_Active_Style(style);
  return 0;
}

void TConfig_form::Start_Config_Form() {
  const std::string sid = session_id();
  if (auto* box = dynamic_cast<O_ComboBox*>(Ctrl("USER_STYLE")); box != nullptr && box->Items_Count() == 0) {
    std::vector<std::string> names;
    Get_Style_Names(names);
    for (const std::string& name : names) box->Add_Item(name, name, name, name);
  }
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
  // His Outlook flag as stored (a box starting unticked would turn a stored "1" off at the next save)
  // and his style.
  if (O_Control* outlook = Ctrl("S_USE_OUTLOOK_MAIL"))
    outlook->AsText(Trim_Text(Get_Param_Value(sid, id, kUse_Outlook_Param)) == "1" ? "1" : "0");
  if (auto* box = dynamic_cast<O_ComboBox*>(Ctrl("USER_STYLE"))) {
    const std::string style = Trim_Text(Get_Param_Value(sid, id, kUser_Style_Param));
    int chosen = -1;
    for (int i = 0; i < box->Items_Count(); ++i)
      if (!style.empty() && box->Items_Buffer_Latin()[static_cast<std::size_t>(i)] == style) chosen = i;
    box->Selected_Item(chosen);
  }
  // His own display defaults when he keeps them, else those of the company he works in.
  O_User u;
  const bool found = Load_User(sid, id, u);
  if (found && u.Has_Defaults == LOGIC_TRUE) {
    f_defaults->Show_Defaults(u.Defaults());
  } else if (const O_Company* company = get_session_company(sid)) {
    f_defaults->Show_Defaults(company->Comp_Defaults());
  } else {
    f_defaults->Defaults_BtnClick();
  }
  // The start-up language of the user's record for the module.
  if (auto* lang = Lang_Box()) {
    T_Language start = T_Language::ARABIC;
    if (found) {
      O_Module_Security_Class* record = get_module_security(u, O_Main_Data().main_module_id);
      start = record != nullptr && u.Local_User_Type != T_User_Type::utADMIN_USER && load_module_security(*record) == 0
                  ? record->Language
                  : u.Language;
    }
    lang->Selected_Item(start == T_Language::LATIN ? 1 : 0);
  }
  return 0;
}

O_ComboBox* TConfig_form::Lang_Box() const { return dynamic_cast<O_ComboBox*>(Ctrl("LANG")); }

T_Result TConfig_form::Save_Config() {
  if (f_user_id.empty()) return USER_NOT_EXIST;
  const std::string sid = session_id();
  // One unit of work: the parameter rows (another user's for an administrator only, checked by the
  // service before anything is written) and the start-up language of the user's module record.
  T_Session_Transaction work(sid);
  if (!work.started()) return work.start_result();
  T_Result r = Save_Form_Params(f_user_id, *this, LOGIC_TRUE);
  O_User u;
  // Without a user row there is nowhere to keep the language and the defaults (the settings above
  // are his still).
  const bool found = Load_User(sid, f_user_id, u);
  if (r == 0 && found) {
    // His display defaults in his row, marked as his own: from now on they are what he sees.
    f_defaults->Store_Defaults(u.Defaults());
    u.Has_Defaults = LOGIC_TRUE;
    O_Flds key, data;
    key.Add_Text_Fld("OBJ_TYPE", "U");
    key.Add_Text_Fld("USER_ID", f_user_id);
    u.Defaults().Convert2Flds(data);
    data.Add_Logic_Fld("OWNER_DEF", LOGIC_TRUE);
    r = Update_Rec(sid, "S_USER_TBL", key, data);
  }
  if (r == 0 && found && Lang_Box() != nullptr) {
    const T_Language start = Lang_Box()->Selected_Item() == 1 ? T_Language::LATIN : T_Language::ARABIC;
    O_Module_Security_Class* record = get_module_security(u, O_Main_Data().main_module_id);
    if (record != nullptr && u.Local_User_Type != T_User_Type::utADMIN_USER && load_module_security(*record) == 0) {
      // The stored record keeps its type and other settings.
      record->Language = start;
      f_defaults->Store_Defaults(record->Defaults());
      record->Has_Defaults = LOGIC_TRUE;
      // His own row is his to keep; another user's stays an administrator's (or a super user's).
      r = f_user_id == get_session_user_id(sid) ? save_module_own_settings(*record) : save_module_security(*record);
    } else {
      // An administrator (or a user without a record for the module) keeps it in his own row: a
      // record made here would give him a type he does not have.
      O_Flds key, data;
      key.Add_Text_Fld("OBJ_TYPE", "U");
      key.Add_Text_Fld("USER_ID", f_user_id);
      data.Add_Text_Fld("LANG", start == T_Language::LATIN ? "1" : "0");
      r = Update_Rec(sid, "S_USER_TBL", key, data);
    }
  }
  if (r == 0) {
    O_Control* outlook = Ctrl("S_USE_OUTLOOK_MAIL");
    r = Save_Param_Value(sid, "00", get_session_comp_id(sid), f_user_id, kUse_Outlook_Param,
                         outlook != nullptr && Trim_Text(outlook->AsText()) == "1" ? "1" : "0");
  }
  if (r == 0) r = Save_User_Style();
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  const T_Result committed = work.Commit();
  // The logged-in user's own settings take effect at once; another user's change nothing here.
  if (committed == 0 && found && f_user_id == get_session_user_id(sid)) {
    f_defaults->Store_Defaults(Current_User().Defaults());
    Current_User().Has_Defaults = LOGIC_TRUE;
    Refresh_Running_Defaults(sid);
  }
  return committed;
}

}  // namespace zyl
