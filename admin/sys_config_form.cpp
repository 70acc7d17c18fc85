/*
 * Runs the module configuration form, which shows and saves company data, system parameters and
 * display defaults. A fixed declaration describes the controls, and the constructor finds them by
 * id and attaches their handlers. Start_Config_Form fills the module list, the company fields and
 * then the parameters. Save_Config writes all of them in one transaction and afterwards refreshes
 * what the running program holds in memory. The values remembered while showing the form (the
 * no-security flag and the separate-sheets setting) let the save see what was changed. The style,
 * the icon, the internal data and the working date have their own handlers and do not wait for
 * that save.
 */
#include "admin/sys_config_form.h"

#include <algorithm>

#include "admin/config_senders.h"
#include "admin/defaults_ctrls.h"
#include "admin/image_chooser.h"
#include "admin/menu_images_form.h"
#include "admin/dict_choice.h"
#include "admin/form_params.h"
#include "admin/messaging_ctrls.h"
#include "admin/run_db_view.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/custom_control.h"
#include "controls/data_control.h"
#include "controls/dict_edit.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/sessions.h"
#include "dictionary/admin_rights.h"
#include "dictionary/audit_log.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "database/table_registry.h"
#include "foundation/error_log.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"
#include "shell/active_menu.h"
#include "dictionary/login.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "foundation/sys_params.h"
#include "database/param_table.h"
#include "shell/styles.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kFonts = "FONTS_PAGE";
constexpr const char* kComm = "COMM_PAGE";

// The ids are the only link between this list and the code below. A control that is not found is
// mostly just skipped by the handlers, so a renamed id fails silently unless its lookups are
// renamed with it.
T_Form_Decl Make_Config_Decl() {
  T_Form_Decl decl{
      .Id = "CONFIG_FORM",
      .ACaption = "مواصفات تشغيل النظام",
      .LCaption = "Module Configuration",
      .Width = 820,
      .Columns = 2,
      .Caption_Width = 240,
      .Pages = {{.Id = kConfig_Basic_Page, .ACaption = "المواصـفات الأساسية", .LCaption = "Basic Settings"},
                {.Id = kConfig_Gen_Page, .ACaption = "مواصفات عامة", .LCaption = "Gen. Parameters"},
                {.Id = kFonts, .ACaption = "مواصفات الخطوط والألوان", .LCaption = "Fonts and Colors Data"},
                {.Id = kComm, .ACaption = "مواصفات التواصل", .LCaption = "Commincation Data"}},
      .Ctrls = {
          {.Id = "MAIN_COMP_NAME", .ACaption = "إسم الشركة", .LCaption = "Company Name"},
          {.Id = "MAIN_COMP_PHONE", .ACaption = "تليفون الشركة", .LCaption = "Telephone", .Col = 1},
          {.Id = "MAIN_COMP_ADDR", .ACaption = "عنوان الشركة", .LCaption = "Company Addr.", .Row = 1},
          {.Id = "CURR_NAME", .ACaption = "العملة المحلية", .LCaption = "Local Currency", .Row = 1, .Col = 1},
          {.Id = "MODULES", .Kind = dkCombo, .ACaption = "البرنامج", .LCaption = "Module", .Row = 2},
          {.Id = "NO_SECURE", .Kind = dkCheck, .ACaption = "بدون سرية للنظام", .LCaption = "No Security", .Page = kConfig_Basic_Page},
          {.Id = "TODAY_DATE", .Kind = dkDate, .ACaption = "تاريخ اليوم", .LCaption = "Adjust Date", .Col = 1,
           .Page = kConfig_Basic_Page},
          {.Id = "CNSLD_COMP_ID", .Kind = dkCode, .Dict_Fld = "S_COMP", .ACaption = "رقم الشركة المجمعة", .LCaption = "Consoled Comp.Id", .Row = 1,
           .Page = kConfig_Basic_Page},
          {.Id = "CNSLD_COMP_NAME", .ACaption = "إسم الشركة المجمعة", .LCaption = "Consoled Comp. Name", .Row = 1,
           .Col = 1, .Page = kConfig_Basic_Page},
          {.Id = "SYS_PREFIX", .ACaption = "بداية الأكواد", .LCaption = "System Prefix", .Row = 2,
           .Page = kConfig_Basic_Page},
          {.Id = "LANG_MODE_CONT", .Kind = dkCombo, .ACaption = "   لغة البرنامج", .LCaption = "   Module Language",
           .Row = 3, .Page = kConfig_Basic_Page},
          {.Id = "LANG", .Kind = dkCombo, .ACaption = "  لغة البداية", .LCaption = "  Startup Language ", .Row = 3,
           .Col = 1, .Page = kConfig_Basic_Page},
          {.Id = "CLOSE_DATE", .Kind = dkDate, .ACaption = "تاريخ الإقفال", .LCaption = "Close Date", .Row = 2,
           .Col = 1, .Page = kConfig_Basic_Page},
          {.Id = "S_USE_DUREVE", .Kind = dkCheck, .ACaption = "يستخدم البريد الداخلي", .LCaption = "Use Dureve",
           .Page = kConfig_Gen_Page},
          {.Id = "S_USE_CONCURENCY", .Kind = dkCheck, .ACaption = "يستخدم تزامن البيانات",
           .LCaption = "Use Data Concuency", .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "S_PASSWORD_LEN", .Kind = dkNum, .ACaption = "أقل طول لكلمة السر", .LCaption = "Min. Password Length",
           .Row = 1, .Page = kConfig_Gen_Page},
          {.Id = "S_PASSWORD_DAYS", .Kind = dkNum, .ACaption = "أيام مدة فاعلية كلمة السر",
           .LCaption = "Password validity days", .Row = 1, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "S_PASSWORD_COMPOUND", .Kind = dkCheck, .ACaption = "كلمة السر مركبة(حروف وأرقام)",
           .LCaption = "Compound password(Numbers - Letters)", .Row = 2, .Page = kConfig_Gen_Page},
          {.Id = "S_OLD_PASSWORD_TIMES", .Kind = dkNum, .ACaption = "عدد مرات رفض كلمة السر السابقة",
           .LCaption = "Rejected Old Password Times", .Row = 2, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "SMS_CONFIG_BTN", .Kind = dkButton, .ACaption = "Configure &SMS", .LCaption = "Configure &SMS",
           .Row = 7, .Page = kComm},
          {.Id = "O_UserBtn2", .Kind = dkButton, .ACaption = "View &DB Data", .LCaption = "View &DB Data", .Row = 6,
           .Page = kConfig_Gen_Page},
          {.Id = "S_SAVE_FORM_TRANS_LOG", .Kind = dkCheck, .ACaption = "حفظ تغييرات البيانات",
           .LCaption = "Save Data Entry Changes", .Row = 5, .Page = kConfig_Gen_Page},
          {.Id = "S_USE_OUTLOOK_MAIL", .Kind = dkCheck, .ACaption = "يستخدم أوتلوك ميل", .LCaption = "Use Outlook Mail",
           .Row = 5, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "SYS_DUREVE_INTERVAL", .Kind = dkNum, .ACaption = "مدة التأكد من البريد (بالدقيقة)",
           .LCaption = "Dureve Check Interval (Minutes)", .Row = 3, .Span = 2, .Page = kConfig_Gen_Page,
           .Caption_Width = 290},
          {.Id = "SYS_DUREVE_LOAD_DAYS", .Kind = dkNum, .ACaption = "مدة تحميل البريد  السابق (باليوم)",
           .LCaption = "Dureve Prev Load Interval (Days)", .Row = 4, .Span = 2, .Page = kConfig_Gen_Page,
           .Caption_Width = 290},
          {.Id = "S_USE_CONSOLID_COMP", .Kind = dkCheck, .ACaption = "يستخدم شركة مجمعة",
           .LCaption = "Use Consolid Comp.", .Row = 7, .Page = kConfig_Gen_Page},
          {.Id = "_OLD_DATE_PREFIX", .Kind = dkCheck, .ACaption = "يستخدم التاريخ لترقيم المستندات 3 خانات",
           .LCaption = "Old date system prefix (3 digits)", .Row = 7, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "_SHOW_MENU_BUTTONS", .Kind = dkCheck, .ACaption = "عرض القوائم أزرار", .LCaption = "Show menu as buttons",
           .Row = 8, .Page = kConfig_Gen_Page},
          {.Id = "_IMAGE2FILE", .Kind = dkCheck, .ACaption = "حفظ الصور كملفات", .LCaption = "Save images as files",
           .Row = 8, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "_IMAGE_PATH", .ACaption = "مسار الصور", .LCaption = "Images Path", .Row = 9, .Span = 2,
           .Page = kConfig_Gen_Page},
          {.Id = "_ADD_SITE_FLD", .Kind = dkCheck, .ACaption = "تحفظ الموقع مع البيانات",
           .LCaption = "Save Site id with data", .Row = 10, .Page = kConfig_Gen_Page},
          {.Id = "_ASSIGN_FORM2TAB", .Kind = dkCheck, .ACaption = "عرض الشاشات في صفحات منفصلة",
           .LCaption = "Show Forms in separate sheets", .Row = 10, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "_COMP_LOGO_WIDTH", .Kind = dkNum, .ACaption = "عرض شعار الشركة", .LCaption = "Comp. Logo width",
           .Row = 11, .Page = kConfig_Gen_Page},
          {.Id = "_COMP_LOGO_HEIGHT", .Kind = dkNum, .ACaption = "إرتفاع شعار الشركة", .LCaption = "Comp. Logo Height",
           .Row = 11, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "USER_STYLE", .Kind = dkCombo, .ACaption = "تغيير شكل البرامج", .LCaption = "Change App Style",
           .Row = 4, .Page = kConfig_Basic_Page},
          {.Id = "SAVE_STYLE_BTN", .Kind = dkButton, .ACaption = "حفظ", .LCaption = "Save", .Row = 4, .Col = 1,
           .Page = kConfig_Basic_Page},
          {.Id = "EDIT_FOCUS_COLOR", .Kind = dkLabel, .ACaption = "لون خلفية حقل الكتابة", .LCaption = "Edit Focus Color",
           .Row = 6, .Page = kConfig_Basic_Page, .Caption_Width = 0},
          {.Id = "Save_Btn", .Kind = dkButton, .ACaption = "حفظ البيانات الداخلية", .LCaption = "Save Internal Data",
           .Row = 12, .Page = kConfig_Gen_Page},
          {.Id = "Choose_program_icon_btn", .Kind = dkButton, .ACaption = "إختيار أيقونة البرنامج",
           .LCaption = "Choose Program Icon", .Row = 12, .Col = 1, .Page = kConfig_Gen_Page},
          {.Id = "Choose_menu_images_btn", .Kind = dkButton, .ACaption = "إختيار أيقونات القوائم",
           .LCaption = "Choose Menu images", .Row = 13, .Page = kConfig_Gen_Page},
      }};
  // The shared default controls are fitted into rows left free above: row 5 of the basic page lies
  // between the style box in row 4 and the focus colour in row 6. The fonts page takes three
  // blocks, starting at rows 0, 4 and 8.
  for (const T_Ctrl_Decl& d : Defaults_Ctrl_Decls(T_Defaults_Form::System, {.Edit_Page = kConfig_Basic_Page,
                                                                            .Edit_Row = 5,
                                                                            .Text_Page = kFonts,
                                                                            .Text_Row = 0,
                                                                            .Report_Page = kFonts,
                                                                            .Report_Row = 4,
                                                                            .Grid_Page = kFonts,
                                                                            .Grid_Row = 8}))
    decl.Ctrls.push_back(d);
  // These start at row 0 of the communication page, where the SMS button declared above stands in
  // row 7.
  for (const T_Ctrl_Decl& d : Messaging_Ctrl_Decls(kComm, 0)) decl.Ctrls.push_back(d);
  return decl;
}

// The declaration lives as long as the forms built from it.
const T_Form_Decl& Config_Decl() {
  // Built once, on first use. Make_Image_Path_Box also takes the address of an entry in it, so the
  // list must not be changed afterwards.
  static const T_Form_Decl decl = Make_Config_Decl();
  return decl;
}

// Stored as parameter rows of all users: the system parameters, each under its key (the control's id
// where the key is not), shown from the session's system parameters when no row holds them yet.
struct T_Sys_Param {
  // The control's id in the declaration.
  const char* Ctrl;
  // The parameter's name, used for the session's value and as the control's field name.
  const char* Key;
};
// Four pairs differ in name: the data change log, the Outlook mail and the two logo sizes. The box
// S_SAVE_FORM_TRANS_LOG, for example, holds the parameter _FORM_TRANS_LOG. A new parameter box
// needs an entry here to get its key and its starting value.
constexpr T_Sys_Param kStored[] = {{"S_SAVE_FORM_TRANS_LOG", "_FORM_TRANS_LOG"},
                                   {"S_USE_OUTLOOK_MAIL", "_USE_OUTLOOK_MAIL"},
                                   {"S_USE_DUREVE", "S_USE_DUREVE"},
                                   {"SYS_DUREVE_INTERVAL", "SYS_DUREVE_INTERVAL"},
                                   {"SYS_DUREVE_LOAD_DAYS", "SYS_DUREVE_LOAD_DAYS"},
                                   {"S_USE_CONCURENCY", "S_USE_CONCURENCY"},
                                   {"S_USE_CONSOLID_COMP", "S_USE_CONSOLID_COMP"},
                                   {"_OLD_DATE_PREFIX", "_OLD_DATE_PREFIX"},
                                   {"_SHOW_MENU_BUTTONS", "_SHOW_MENU_BUTTONS"},
                                   {"_IMAGE2FILE", "_IMAGE2FILE"},
                                   {"_IMAGE_PATH", "_IMAGE_PATH"},
                                   {"_ADD_SITE_FLD", "_ADD_SITE_FLD"},
                                   {"_ASSIGN_FORM2TAB", "_ASSIGN_FORM2TAB"},
                                   {"_COMP_LOGO_WIDTH", "S_comp_logo_width"},
                                   {"_COMP_LOGO_HEIGHT", "S_comp_logo_HEIGHT"},
                                   {"S_PASSWORD_LEN", "S_PASSWORD_LEN"},
                                   {"S_PASSWORD_DAYS", "S_PASSWORD_DAYS"},
                                   {"S_PASSWORD_COMPOUND", "S_PASSWORD_COMPOUND"},
                                   {"S_OLD_PASSWORD_TIMES", "S_OLD_PASSWORD_TIMES"}};

// The installation's interface style: a parameter of all companies and users.
constexpr const char* kSys_Style = "_SYS_STYLE";

// A password rule that no stored row sets yet starts at a minimum length of 8.
constexpr const char* kDefault_Password_Len = "8";

// Not in the list above because the colour is shown by a label, which holds no text to store;
// Start_Config_Form and Save_Config handle it by themselves.
constexpr const char* kFocus_Color = "S_FOCUS_COLOR";
// "Consolidated Company is Equal to Running Company"
constexpr T_Result kConsolid_Is_Running = -1071;
// "The system wull be closed- Re-Open the system"
constexpr T_Result kRestart_Needed = -2005;
// What the user is shown when the program icon cannot be saved or loaded again, whatever the exact
// code was.
constexpr T_Result kConfig_Write_Failed = -1108;

// Writes one log record with the text in both languages. Callers treat a failure as a reason not
// to make the change, so what is logged here does not take effect without its record.
T_Result Audit(std::string_view session_id, std::string_view atext, std::string_view ltext) {
  O_Flds flds;
  add_trans_log_op(TRANS_LOG_PROCESS, flds);
  add_trans_log_form_names(session_id, nullptr, atext, flds, ltext);
  return write_trans_log(session_id, "00", flds);
}

// A missing control reads as an empty text, so a missing check box counts as not ticked.
std::string Text_Of(O_Control* c) { return c ? Trim_Text(c->AsText()) : std::string(); }

}  // namespace

TSys_Config_form::TSys_Config_form(platform::Component* owner)
    : O_Config_Form_Base(owner, Config_Decl(), "SYS_CONFIG_FORM") {
  // Has to come first: it deletes the declared path box and puts another in its place. The loop
  // below would otherwise set the key on a control that is about to go.
  Make_Image_Path_Box();
  for (const T_Sys_Param& p : kStored)
    if (O_Control* c = Ctrl(p.Ctrl)) {
      // From here on the control goes by its parameter key, which is not always its id.
      c->Fld_Name(p.Key);
      c->F_Saved2Disk = true;
    }
  if (auto* b = dynamic_cast<o_button*>(find_component("SAVE_STYLE_BTN")))
    b->OnClick = [this](platform::Component&) { Save_Style(); };
  // Names and addresses are kept in both languages.
  for (const char* id : {"MAIN_COMP_NAME", "MAIN_COMP_ADDR", "CURR_NAME"})
    if (O_Control* c = Ctrl(id)) c->Single_Value(LOGIC_FALSE);
  // Display only: the name follows from the company id and is filled by Show_Consolid_Comp and
  // Language_Changed.
  if (O_Control* name = Ctrl("CNSLD_COMP_NAME")) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // The order of these items matters, as Show_Company and Save_Config convert between the item's
  // position and T_Language_Mode by a plain cast.
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("LANG_MODE_CONT"))) {
    mode->Add_Item("0", "0", "  عربي فقط", "  Arabic Only");
    mode->Add_Item("1", "1", "  لاتيني فقط", "  Latin Only");
    mode->Add_Item("2", "2", "  ثنائي اللغة", "  Bilingual");
  }
  // Position 1 stands for Latin wherever this box is read or set; any other selected position is
  // taken as Arabic.
  if (auto* lang = dynamic_cast<O_ComboBox*>(Ctrl("LANG"))) {
    lang->Add_Item("0", "0", "  اللغة العربية", "  Arabic Language");
    lang->Add_Item("1", "1", "  اللغة اللاتينية", "  Latin Language");
  }
  // The check shows its own message, so the handler only has to refuse the value.
  if (O_Control* id = Ctrl("CNSLD_COMP_ID"))
    id->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Show_Consolid_Comp() != 0) ok = LOGIC_FALSE;
    };
  if (auto* id = dynamic_cast<O_CustomControl*>(Ctrl("CNSLD_COMP_ID"))) {
    id->F_Search_ID = "_S_COMP";
    id->F_Search_Query_Filter_Event = [this](O_CustomControl& c, O_Flds&) { CNSLD_COMP_IDSearch_Query_Filter_Event(c); };
  }
  // Leaving this box with a new date changes the working date at once; it does not wait for the
  // form to be saved.
  if (O_Control* today = Ctrl("TODAY_DATE"))
    today->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Valid_Today() != 0) ok = LOGIC_FALSE;
    };
  if (auto* b = dynamic_cast<o_button*>(find_component("SMS_CONFIG_BTN")))
    b->OnClick = [this](platform::Component&) { Open_SMS_Config(session_id()); };
  if (auto* b = dynamic_cast<o_button*>(find_component("O_UserBtn2")))
    b->OnClick = [this](platform::Component&) { Show_Run_DB_View(session_id(), Owner_Module_Id()); };
  if (auto* b = dynamic_cast<o_button*>(find_component("Save_Btn")))
    b->OnClick = [this](platform::Component&) { Save_BtnClick(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("Choose_program_icon_btn")))
    b->OnClick = [this](platform::Component&) { Choose_Program_Icon(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("Choose_menu_images_btn")))
    b->OnClick = [this](platform::Component&) { Show_Menu_Images(session_id(), Language(), Active_Main_Menu()); };
  // Must exist before the form is started, since Show_Company and Save_Config use it without a
  // test.
  f_defaults = std::make_unique<O_Defaults_Ctrls>(*this, T_Defaults_Form::System);
  // The order is message, close, then end of program. f_end_program is set by Save_Config when the
  // user agreed to the restart.
  if (auto* prop = dynamic_cast<O_PFrmProp*>(Form_Prop()))
    prop->After_Commit = [this](platform::Component*) {
      // The form closes at once: the user is told first that the settings were stored.
      Execute_Error(DATA_SAVED);
      close();
      if (f_end_program) End_Program();
    };
  // The label is a colour sample: it must not be transparent or its colour would not show. A
  // double click changes only the sample, and Save_Config later reads the colour from it.
  if (platform::Label* focus = Decl_Label(*this, "EDIT_FOCUS_COLOR")) {
    focus->set_transparent(false);
    focus->set_layout(platform::TextLayout::tlCenter);
    focus->on_dbl_click = [focus](platform::Component&) {
      auto color = focus->color();
      if (platform::Application::instance().modal_host().choose_color(color)) focus->set_color(color);
    };
  }
}

// Defined here because deleting the object behind f_defaults needs the full type O_Defaults_Ctrls.
TSys_Config_form::~TSys_Config_form() = default;

// The object is the live one the program works with, not a copy for the form. Null comes back when
// the session has no company, and both callers then leave the company part out.
O_Company* TSys_Config_form::Company() const {
  // The session's company of the module chosen: the session's own object for the main module, else
  // read from its rows.
  const std::string sid = session_id();
  // Before Fill_Modules has chosen a module, the main one is meant.
  const std::string module = f_module_id.empty() ? O_Main_Data().main_module_id : f_module_id;
  // When the session has no company object of its own, the main module falls through to the
  // company rows as well.
  if (module == O_Main_Data().main_module_id)
    if (O_Company* company = get_session_company(sid)) return company;
  const std::string comp = get_session_comp_id(sid);
  return Trim_Text(comp).empty() ? nullptr : get_module_company(sid, module, comp);
}

// Fills the box and chooses the first module. The list of ids and the items of the box must keep
// the same order, because a selected position is used as an index into the list.
void TSys_Config_form::Fill_Modules() {
  auto* box = dynamic_cast<O_ComboBox*>(Ctrl("MODULES"));
  f_module_ids = Form_Module_Ids(session_id());
  // The first id is taken without a test, so Form_Module_Ids has to give at least one.
  f_module_id = f_module_ids.front();
  if (box == nullptr) return;
  // Filled only when empty, so a second start of the form does not list the modules twice.
  if (box->Items_Count() == 0)
    for (const std::string& id : f_module_ids) {
      const O_Module* m = get_session_module(session_id(), id);
      const std::string aname = m ? Trim_Text(m->Module_Name().AText()) : std::string();
      const std::string lname = m ? Trim_Text(m->Module_Name().LText()) : std::string();
      // A module without a name in a language, or not known to the session, is listed by its id.
      box->Add_Item(id, id, aname.empty() ? id : aname, lname.empty() ? id : lname);
    }
  // Agrees with f_module_id, which was set to the first id above.
  box->Selected_Item(0);
  // One module: nothing to choose.
  if (f_module_ids.size() <= 1) box->Disable_Ctrl();
  box->OnValidate = [this, box](O_Control&, T_Logic&) {
    // Nothing happens for no selection (-1) or for the module already shown. Without the second
    // test, just leaving the box would reload the company and overwrite what was typed.
    const int i = box->Selected_Item();
    if (i < 0 || i >= static_cast<int>(f_module_ids.size()) || f_module_ids[static_cast<std::size_t>(i)] == f_module_id)
      return;
    // Changed before the call because Company() reads it. Only the company fields follow the
    // module; the system parameters on the other pages stay as they are.
    f_module_id = f_module_ids[static_cast<std::size_t>(i)];
    Show_Company();
  };
}

// Values go from weak to strong: the session's parameters, then the presets of this form, then the
// stored rows, each overwriting the one before.
void TSys_Config_form::Start_Config_Form() {
  // Comes before Show_Company, which needs the module chosen here.
  Fill_Modules();
  Show_Company();
  // The system parameters as the session holds them (their defaults where no row sets them); the
  // stored rows then take their place.
  for (const T_Sys_Param& p : kStored)
    if (O_Control* c = Ctrl(p.Ctrl)) c->AsText(Main_Sys_Params().get_param_text(p.Key));
  // Set before the stored rows are loaded, so a stored length replaces it and only a location
  // without one shows 8.
  if (O_Control* len = Ctrl("S_PASSWORD_LEN")) len->AsText(kDefault_Password_Len);
  Fill_Styles();
  // A preset like the password length: a stored mode read by the next call takes its place.
  if (O_Control* mode = Ctrl("S_SMTP_MODE")) mode->AsText("1");
  Load_Form_Sys_Params(*this);
  // Valid_Today compares with the same Get_Today, so a date left alone passes without a question
  // of rights.
  if (O_Control* today = Ctrl("TODAY_DATE")) today->AsText(Get_Today());
  if (platform::Label* focus = Decl_Label(*this, "EDIT_FOCUS_COLOR")) {
    // A value of 0 is taken as no colour set and shown as white.
    const long long color = Main_Sys_Params().get_param_int(kFocus_Color);
    focus->set_color(static_cast<platform::Color>(color == 0 ? CL_WHITE : color));
  }
  // The state at the start; Save_Config compares with it to decide whether a restart is needed.
  f_form2tab_shown = Text_Of(Ctrl("_ASSIGN_FORM2TAB")) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
  // Comes last, so that filling the controls above does not count as the user's own change.
  DataChanged(LOGIC_FALSE);
}

// Without a company the fields are left as they are. Called at the start and again each time
// another module is chosen.
void TSys_Config_form::Show_Company() {
  if (const O_Company* company = Company()) {
    if (O_Control* name = Ctrl("MAIN_COMP_NAME")) {
      name->AText(company->Comp_name().AText());
      name->LText(company->Comp_name().LText());
    }
    if (O_Control* phone = Ctrl("MAIN_COMP_PHONE")) phone->AsText(company->Phone());
    if (O_Control* addr = Ctrl("MAIN_COMP_ADDR")) {
      addr->AText(company->Address().AText());
      addr->LText(company->Address().LText());
    }
    // The currency comes from the program's main data and not from the company object, so it reads
    // the same for whichever module is chosen.
    if (O_Control* curr = Ctrl("CURR_NAME")) {
      curr->AText(O_Main_Data().Curr_AName);
      curr->LText(O_Main_Data().Curr_LName);
    }
    if (O_Control* c = Ctrl("CNSLD_COMP_ID")) c->AsText(company->Consolid_Comp_Id());
    if (O_Control* c = Ctrl("SYS_PREFIX")) c->AsText(company->System_Prefix());
    if (O_Control* c = Ctrl("CLOSE_DATE")) c->AsText(company->Comp_Close_date());
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("LANG_MODE_CONT")))
      mode->Selected_Item(static_cast<int>(company->OLanguage().Mode()));
    if (auto* lang = dynamic_cast<O_ComboBox*>(Ctrl("LANG")))
      lang->Selected_Item(company->OLanguage().Lang() == T_Language::LATIN ? 1 : 0);
    // Fills the company's name from the id just set. It also shows a message when the stored id is
    // the running company or no longer exists.
    Show_Consolid_Comp();
    f_defaults->Show_Defaults(company->Comp_Defaults());
    // Kept so that Save_Config can tell a switched flag from an untouched one; anything but
    // LOGIC_TRUE is remembered as off.
    f_no_secure_shown = company->Not_Password() == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
    if (O_Control* no_secure = Ctrl("NO_SECURE")) no_secure->AsText(f_no_secure_shown == LOGIC_TRUE ? "1" : "0");
  }
}

// Rights are checked first, then parameters, company, focus colour and log record are written in
// one transaction. Each failure after its start returns through Rollback, so none of the rows
// stay. The program's own state is refreshed only after the commit succeeded.
T_Result TSys_Config_form::Save_Config() {
  const std::string sid = session_id();
  if (const T_Result refused = check_admin_right(sid); refused != 0) return refused;
  const bool no_secure = Text_Of(Ctrl("NO_SECURE")) == "1";
  // Compared with the flag as it was shown, not with the current company object. An untouched box
  // therefore asks for no higher right and writes neither flag nor log record.
  const bool no_secure_changed = no_secure != (f_no_secure_shown == LOGIC_TRUE);
  // Log-in without password is the administrators' to switch.
  if (no_secure_changed)
    if (const T_Result refused = check_admin_right(sid, T_Admin_Need::Administrator); refused != 0) return refused;
  // Opened after both checks of rights, so a refused caller starts no transaction.
  T_Session_Transaction transaction(sid);
  if (!transaction.started()) return transaction.start_result();
  if (const T_Result r = Save_Form_Sys_Params(*this); r != 0) return transaction.Rollback(r);
  // Whether the company edited is the session's running company (of the running module, by its id:
  // the session's own company object exists only after a full log-in), with what its save set.
  bool running_company = false;
  std::string consolid_saved, company_module;
  // The fields are set on the live company object, and save_company then writes that object.
  // Everything typed must therefore be on it before that call.
  if (O_Company* company = Company()) {
    if (O_Control* name = Ctrl("MAIN_COMP_NAME")) company->Comp_name().Assign(name->AText(), name->LText());
    company->Phone(Text_Of(Ctrl("MAIN_COMP_PHONE")));
    if (O_Control* addr = Ctrl("MAIN_COMP_ADDR")) company->Address().Assign(addr->AText(), addr->LText());
    // A consolidation company that does not exist is refused before anything is written.
    const std::string consolid = Text_Of(Ctrl("CNSLD_COMP_ID"));
    // Both refusals repeat what Show_Consolid_Comp checks when the box is left, so the rule also
    // holds for a value that did not pass through that check.
    if (!consolid.empty() && consolid == Trim_Text(get_session_comp_id(sid)))
      return transaction.Rollback(kConsolid_Is_Running);
    if (!consolid.empty() && Consolid_Comp_Name(consolid).empty()) return transaction.Rollback(COMPANY_NOT_EXIST);
    company->Consolid_Comp_Id(consolid);
    company->System_Prefix(Text_Of(Ctrl("SYS_PREFIX")));
    company->Comp_Close_date(Text_Of(Ctrl("CLOSE_DATE")));
    // The mode first: it decides which start-up language can stand.
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("LANG_MODE_CONT")); mode && mode->Selected_Item() >= 0)
      company->OLanguage().Mode(static_cast<T_Language_Mode>(mode->Selected_Item()));
    // With nothing selected (-1) the company keeps its language, as it keeps its mode above.
    if (auto* lang = dynamic_cast<O_ComboBox*>(Ctrl("LANG")); lang && lang->Selected_Item() >= 0)
      company->OLanguage().Lang(lang->Selected_Item() == 1 ? T_Language::LATIN : T_Language::ARABIC);
    // The local currency's names are the program's, written with the company's row.
    f_defaults->Store_Defaults(company->Comp_Defaults());
    // The old names are kept because a rollback restores rows and not memory: when save_company
    // fails they are put back by hand.
    const std::string curr_a = O_Main_Data().Curr_AName, curr_l = O_Main_Data().Curr_LName;
    if (O_Control* curr = Ctrl("CURR_NAME")) {
      O_Main_Data().Curr_AName = Trim_Text(curr->AText());
      O_Main_Data().Curr_LName = Trim_Text(curr->LText());
    }
    if (const T_Result r = save_company(*company); r != 0) {
      O_Main_Data().Curr_AName = curr_a;
      O_Main_Data().Curr_LName = curr_l;
      return transaction.Rollback(r);
    }
    // The company rows keep the flag apart from the other company data: the log-in layer's own
    // writer switches it (an authenticated administrator only).
    if (no_secure_changed)
      if (const T_Result r = set_company_not_password(sid, company->Module_Id(), company->Comp_Id(),
                                                      no_secure ? LOGIC_TRUE : LOGIC_FALSE);
          r != 0)
        return transaction.Rollback(r);
    // Follows the writer above, so the object in memory carries the flag only once the row was
    // accepted.
    company->Not_Password(no_secure ? LOGIC_TRUE : LOGIC_FALSE);
    // Both company and module must match. Saving the same company for another module leaves the
    // session's consolidation company alone.
    running_company = Trim_Text(company->Comp_Id()) == Trim_Text(get_session_comp_id(sid)) &&
                      Upper_Text(company->Module_Id()) == Upper_Text(O_Main_Data().main_module_id);
    // Copied out here because the session takes them over only after the commit, outside this
    // block.
    consolid_saved = Trim_Text(consolid);
    company_module = company->Module_Id();
  }
  // Stored as the colour's number in text, for the running company and with "NO" in place of a
  // user, so it holds for all its users.
  if (platform::Label* focus = Decl_Label(*this, "EDIT_FOCUS_COLOR"))
    if (const T_Result r = Save_Param_Value(sid, "00", get_session_comp_id(sid), "NO", kFocus_Color,
                                            std::to_string(focus->color()));
        r != 0)
      return transaction.Rollback(r);
  // Part of the same transaction: the log-in rule cannot be switched without its log record, and
  // no record stays when the switch is rolled back.
  if (no_secure_changed)
    if (const T_Result r = Audit(sid, no_secure ? "بدون سرية للنظام: نعم" : "بدون سرية للنظام: لا",
                                 no_secure ? "No Security: on" : "No Security: off");
        r != 0)
      return transaction.Rollback(r);
  const T_Result committed = transaction.Commit();
  if (committed == 0) {
    // The new starting point, so a second save from the same form does not see the flag as changed
    // again.
    f_no_secure_shown = no_secure ? LOGIC_TRUE : LOGIC_FALSE;
    // The process works on with the parameters and the display defaults just written.
    Load_Param_List(sid, Main_Sys_Params());
    Refresh_Running_Defaults(sid);
    // The session keeps the running company's consolidation company apart from the company's row
    // (the consolidation and the holding company's tables go by it): it takes the new one now, not
    // at the next log-in, with the holding company's own data loaded as a log-in would. Only for
    // the running company of the running module: the row of another module is not the session's.
    if (running_company) {
      // An empty id is passed on too: it clears the consolidation company the session had.
      set_session_consolid_comp_id(sid, consolid_saved);
      if (!consolid_saved.empty()) get_module_company(sid, company_module, consolid_saved);
    }
    // Only a real change asks for a restart. From off to on or back the question comes once,
    // because the new state is remembered before asking.
    const bool sheets = Text_Of(Ctrl("_ASSIGN_FORM2TAB")) == "1";
    if (sheets != (f_form2tab_shown == LOGIC_TRUE)) {
      f_form2tab_shown = sheets ? LOGIC_TRUE : LOGIC_FALSE;
      // The main window lays its forms out as sheets or not at its start only.
      // The program ends once the form has closed after the save.
      if (Confirm_Error(Language(), kRestart_Needed) == LOGIC_TRUE) f_end_program = true;
    }
  }
  // When the commit fails its code comes back and the memory refresh above was left out.
  return committed;
}

// Ends the program through its main window when there is one, so the window closes in the usual
// way. terminate() is used when there is no main form or when this form is the main one.
void TSys_Config_form::End_Program() {
  platform::Application& app = platform::Application::instance();
  // No question on the way out, now or when the main window's loop ends: the user has just agreed
  // to it (the mode stays on until the program has ended).
  Push_Silent_On();
  if (platform::Form* main = app.main_form(); main != nullptr && main != this)
    main->close();
  else
    app.terminate();
}

// Stores the table registry and the module's system dictionaries, independent of Save_Config and
// in a transaction of its own. Either both are stored or neither is.
T_Result TSys_Config_form::Save_BtnClick() {
  const std::string sid = session_id();
  T_Result r = check_admin_right(sid);
  if (r == 0) {
    T_Session_Transaction transaction(sid);
    if (!transaction.started()) {
      r = transaction.start_result();
    } else {
      r = Save_Tables_Registry(sid);
      if (r == 0) r = save_module_sys_dicts(sid, Owner_Module_Id());
      // Rollback hands back the code it is given, so r still names the step that failed.
      r = r == 0 ? transaction.Commit() : transaction.Rollback(r);
    }
  }
  // Success and failure are both reported from this one place, including a refused right or a
  // transaction that did not start.
  Execute_Error(r == 0 ? OPERATION_DONE : r);
  return r;
}

// Shows the chooser, sets the icon, saves it for the main module and loads it again from where it
// was saved.
T_Result TSys_Config_form::Choose_Program_Icon() {
  const std::string sid = session_id();
  const std::string module = O_Main_Data().main_module_id;
  // The chooser starts on the icon the program has now (none shown when it has the default one).
  platform::Icon icon;
  // The result is not looked at: with no icon file yet, the chooser simply starts without a
  // picture.
  icon.load_from_file(Native_Path(Module_Icon_File(sid, module)));
  // Leaving the chooser without a choice changes nothing and shows no message; only the code tells
  // the caller.
  if (Show_Icon_Chooser(sid, Language(), icon) != 0) return IMAGE_NOT_CHOSEN;
  // Set before saving, as Save_Module_Icon is given no icon of its own.
  platform::Application::instance().set_icon(icon);
  T_Result r = Save_Module_Icon(sid, module);
  if (r == 0) r = Load_Module_Icon(sid, module);
  // The user sees the general write error, while the caller gets the exact code.
  if (r != 0) Execute_Error(kConfig_Write_Failed);
  return r;
}

// Lists the styles and selects the stored one. The selection uses the position in the list of
// names, so the items must be added in that same order.
void TSys_Config_form::Fill_Styles() {
  auto* box = dynamic_cast<O_ComboBox*>(Ctrl("USER_STYLE"));
  if (box == nullptr) return;
  std::vector<std::string> names;
  Get_Style_Names(names);
  const std::string saved = Trim_Text(Get_Param_Value(session_id(), "NO", kSys_Style));
  // Stays -1, no selection, when no style is stored or the stored one is not among those found.
  // Save_Style then has nothing to save.
  int chosen = -1;
  if (box->Items_Count() == 0)
    for (const std::string& name : names) box->Add_Item(name, name, name, name);
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (names[static_cast<std::size_t>(i)] == saved) chosen = i;
  box->Selected_Item(chosen);
}

// Stores and applies the style at once, apart from Save_Config. No selection and a declined
// question both answer 0, because neither is an error.
T_Result TSys_Config_form::Save_Style() {
  auto* box = dynamic_cast<O_ComboBox*>(Ctrl("USER_STYLE"));
  if (box == nullptr || box->Selected_Item() < 0) return 0;
  const std::string name = Trim_Text(box->AsText());
  if (name.empty()) return 0;
  if (confirm_msg("سوف يتم أغلاق الشاشة بعد الحفظ . هل أنت متأكد", "Form will be closed .. are you sure?") != LOGIC_TRUE)
    return 0;
  const std::string sid = session_id();
  T_Result r = check_admin_right(sid);
  // "NO" stands in both the company and the user place, which makes the style one of the whole
  // installation.
  if (r == 0) r = Save_Param_Value(sid, "00", "NO", "NO", kSys_Style, name);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  // Reached only when the parameter was stored, so the style on the screen does not differ from
  // the one the next start will read.
  Set_Active_Style(name);
  close();
  return 0;
}

// Also serves as the test of existence: empty means no such company, or a query that did not open.
// A company "05" without a name in the current language answers "05", so it is not mistaken for a
// missing one.
std::string TSys_Config_form::Consolid_Comp_Name(std::string_view comp_id) const {
  // The names of a company the location has (its id when it has no names).
  const std::string id = Trim_Text(comp_id);
  if (id.empty()) return {};
  O_Query q;
  q.SQL = {"Select A.COMP_ID,A.ANAME,A.LNAME From &S_MASTER_COMP_TBL A", "Where A.COMP_ID = " + Sql_Literal(id)};
  if (q.Open_Query(session_id()) != 0 || q.Eof()) return {};
  // Only the name in the form's language is tried; the other language is no substitute, the id is.
  const std::string name = q.AsText_trim(Language() == T_Language::ARABIC ? "ANAME" : "LNAME");
  return name.empty() ? id : name;
}

// Shows the name in the new language directly and without the checks of Show_Consolid_Comp, so a
// change of language brings up no error message.
void TSys_Config_form::Language_Changed(T_Language) {
  const std::string id = Text_Of(Ctrl("CNSLD_COMP_ID"));
  if (O_Control* c = Ctrl("CNSLD_COMP_NAME")) c->AsText(id.empty() ? std::string() : Consolid_Comp_Name(id));
}

// Called once, at the beginning of the constructor. The new box must answer to the same id, since
// the rest of the form looks it up as "_IMAGE_PATH".
void TSys_Config_form::Make_Image_Path_Box() {
  // The declared box is a plain edit; the path is chosen with the box's own user button, so an edit
  // that has one takes its place, cell, tab position and captions.
  O_Control* plain = Ctrl("_IMAGE_PATH");
  auto* parent = plain ? plain->parent() : nullptr;
  // A box that already has the user button is left alone, so a second call would do nothing.
  if (!parent || dynamic_cast<O_PreEDIT*>(plain)) return;
  // The declaration is searched for its own entry, which has to be there: the result is used
  // without a test.
  const auto& ctrls = Config_Decl().Ctrls;
  const auto decl = std::ranges::find(ctrls, std::string_view("_IMAGE_PATH"), &T_Ctrl_Decl::Id);
  // Place and size are taken from the box as laid out, not from the declaration's rows and
  // columns.
  const T_Placed place{.Decl = &*decl, .Left = plain->left(), .Top = plain->top(), .Width = plain->width(),
                       .Height = plain->height(), .Caption_Width = plain->Caption_Width()};
  const int tab = plain->tab_order();
  // Everything needed has been copied by now; the old box must not be used after this line.
  delete plain;
  auto* box = new O_EDIT(this);
  Place_Decl_Edit(*box, *parent, place);
  box->set_tab_order(tab);
  // Makes the new box one of the form's controls, so that the constructor's loop finds it and
  // gives it its parameter key.
  Add_Form_Control(box);
  box->User_Button_Visible(true);
  box->User_Button_Click = [this](O_PreEDIT&) { IMAGE_PATHUser_Button_Click(); };
}

// Lets the user choose the folder, starting from the path in the box. Cancelling, or a blank
// choice, leaves the box as it was and is no error.
T_Result TSys_Config_form::IMAGE_PATHUser_Button_Click() {
  O_Control* box = Ctrl("_IMAGE_PATH");
  if (!box) return 0;
  const bool arabic = Language() == T_Language::ARABIC;
  std::string chosen;
  if (!platform::Application::instance().modal_host().select_directory(arabic ? "مسار الصور" : "Images Path",
                                                                      Text_Of(box), chosen) ||
      Trim_Text(chosen).empty())
    return 0;
  // The pictures' names are appended to the path: it ends with its separator.
  std::string path = Trim_Text(chosen);
  std::ranges::replace(path, '\\', '/');
  // The path cannot be empty here, as a blank choice returned above, so back() is valid. For
  // example "C:\pics" becomes "C:/pics/", while "/srv/pics/" stays as it is.
  if (path.back() != '/') path += '/';
  box->AsText(path);
  return 0;
}

// The condition is written for a search query that names its company table A.
void TSys_Config_form::CNSLD_COMP_IDSearch_Query_Filter_Event(O_CustomControl& c) const {
  // The search offers the other companies only: the running one is refused anyway.
  c.F_SQL_Where = "A.COMP_ID <> " + Sql_Literal(Trim_Text(get_session_comp_id(session_id())));
}

// Shows the name that belongs to the typed id and answers 0 when the id may stand. An empty id is
// allowed and clears the name: the company then has no consolidation company.
T_Result TSys_Config_form::Show_Consolid_Comp() {
  const std::string id = Text_Of(Ctrl("CNSLD_COMP_ID"));
  // A company never consolidates into itself.
  if (!id.empty() && id == Trim_Text(get_session_comp_id(session_id()))) {
    if (O_Control* c = Ctrl("CNSLD_COMP_NAME")) c->AsText("");
    Execute_Error(kConsolid_Is_Running);
    return kConsolid_Is_Running;
  }
  const std::string name = id.empty() ? std::string() : Consolid_Comp_Name(id);
  // Set before the test below, so an unknown id also removes the name of the company shown before.
  if (O_Control* c = Ctrl("CNSLD_COMP_NAME")) c->AsText(name);
  // An empty name for a typed id can only mean that the company was not found, because one without
  // names answers with its id.
  if (!id.empty() && name.empty()) {
    Execute_Error(COMPANY_NOT_EXIST);
    return COMPANY_NOT_EXIST;
  }
  return 0;
}

// Changes the working date of the running program. Only an administrator may do it, a higher right
// than the form itself asks for.
T_Result TSys_Config_form::Valid_Today() {
  const std::string sid = session_id();
  const std::string date = Text_Of(Ctrl("TODAY_DATE"));
  // An empty box or today's working date is no change, so a user with less than an administrator's
  // right can pass through the box.
  if (date.empty() || date == Get_Today()) return 0;
  if (const T_Result refused = check_admin_right(sid, T_Admin_Need::Administrator); refused != 0) {
    Execute_Error(refused);
    return refused;
  }
  // Logged before the date is set: when the record cannot be written, the old working date stays
  // in force.
  if (const T_Result r = Audit(sid, "تاريخ العمل: " + date, "Working date: " + date); r != 0) {
    Execute_Error(r);
    return r;
  }
  // Kept in the program's memory only; this method stores it in no parameter row.
  O_Main_Data().Today_Date = date;
  return 0;
}

T_Result TSys_Config_form::Test_Mail() { return Test_Mail_Settings(*this); }

T_Result TSys_Config_form::Test_Whats() { return Test_Whats_Settings(*this); }

}  // namespace zyl
