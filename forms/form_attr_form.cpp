/*
 * Edits the print, printer and change-log settings of one form for a user, for a machine, or for
 * the general key "NO". Open_Form_Attributes checks the right, hands over session, form name and
 * language, and starts the form; Start then fills the fixed fields and Load_Settings reads the
 * values for Key_User. A change of user or of the machine box loads the settings again, and
 * f_loading keeps the form's own writes to the controls from setting off those handlers.
 */
#include "forms/form_attr_form.h"

#include <memory>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/admin_rights.h"
#include "dictionary/code_lookups.h"
#include "forms/code_format_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/machine.h"
#include "foundation/text.h"
#include "platform/ui/printer.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kBasics_Page = "Basics_Page";

const T_Form_Decl& Form_Attr_Decl() {
  static const T_Form_Decl decl{
      .Id = "FORM_ATTRUBUTES",
      .ACaption = "مواصفات تشغيل النظام للمستخدم",
      .LCaption = "User Configuration",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 130,
      .Pages = {{.Id = kBasics_Page, .ACaption = "المواصفات العامة", .LCaption = "Basic Setting"}},
      .Ctrls = {
          {.Id = "USER_ID", .ACaption = "رقم المستخدم", .LCaption = "User ID"},
          {.Id = "USER_NAME_Ctrl", .ACaption = "الإسم", .LCaption = "Name", .Col = 1},
          {.Id = "MACHINE_NAME", .ACaption = "إسم الجهاز", .LCaption = "Machine Name", .Row = 1},
          {.Id = "By_Machine_Name", .Kind = dkCheck, .ACaption = "بإسم الجهاز", .LCaption = "By Machine Name",
           .Row = 1, .Col = 1},
          {.Id = "COMPANY_ID", .ACaption = "COMP_ID", .LCaption = "COMP_ID", .Row = 2},
          {.Id = "FORM_NAME", .ACaption = "FORM_NAME", .LCaption = "FORM_NAME", .Row = 2, .Col = 1},
          {.Id = "PRN_ADD", .Kind = dkCheck, .ACaption = "تتم الطباعة مع الإضافة", .LCaption = "Print with Add",
           .Span = 2, .Page = kBasics_Page, .Caption_Width = 260},
          {.Id = "PRN_MOD", .Kind = dkCheck, .ACaption = "تتم الطباعة مع التعديل", .LCaption = "Print with Modify",
           .Row = 1, .Span = 2, .Page = kBasics_Page, .Caption_Width = 260},
          {.Id = "CONFIRM_PRINT", .Kind = dkCheck, .ACaption = "إظهار رسالة تأكيد قبل الطباعة",
           .LCaption = "Confirm Message Before Printing", .Row = 2, .Span = 2, .Page = kBasics_Page,
           .Caption_Width = 260},
          {.Id = "DEFAULT_PRINTER", .Kind = dkCombo, .ACaption = "الطابعة ", .LCaption = "Default Printer", .Row = 3,
           .Span = 2, .Page = kBasics_Page},
          {.Id = "S_SAVE_TRANS_LOG", .Kind = dkCheck, .ACaption = "حفظ تغييرات البيانات",
           .LCaption = "Save Data Entry Changes", .Row = 4, .Span = 2, .Page = kBasics_Page, .Caption_Width = 260},
      }};
  return decl;
}

// The settings that make sense for a data-entry form only; Start hides them for other targets and
// leaves the printer.
const char* const kSettings[] = {"PRN_ADD", "PRN_MOD", "CONFIRM_PRINT", "S_SAVE_TRANS_LOG"};

}  // namespace

TForm_Attrubutes::TForm_Attrubutes(platform::Component* owner, O_MedForm* related)
    : O_PForm(owner), f_related_form(related) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("حفظ البيانات و خروج", "Save Data  and Exit");
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  Build_Form_Decl(*this, Form_Attr_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  for (const char* id : {"COMPANY_ID", "FORM_NAME"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  for (const char* id : {"USER_NAME_Ctrl", "MACHINE_NAME"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // The name has an Arabic and a Latin value, which User_Changed writes separately.
  if (O_Control* c = Ctrl("USER_NAME_Ctrl")) c->Single_Value(LOGIC_FALSE);
  if (O_Control* c = Ctrl("USER_ID")) {
    // While the machine box is ticked the key is the computer's name, so the user field refuses
    // entry.
    c->OnPreValidate = [this](O_Control&, T_Logic& ok) {
      if (Checked("By_Machine_Name")) ok = LOGIC_FALSE;
    };
    c->OnValidate = [this](O_Control& box, T_Logic& ok) {
      // Validation without a change must not reload, or it would overwrite settings edited but not
      // yet saved.
      if (!f_loading && Trim_Text(box.AsText()) != f_user) User_Changed(ok);
    };
  }
  if (O_Control* c = Ctrl("By_Machine_Name"))
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) By_Machine_Changed();
    };
}

void TForm_Attrubutes::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own write in the service.
  OnDoIt([this](platform::Component&) {
    // A refused save keeps the window open with the user's input.
    if (Save_Settings() == 0) close();
  });
}

// Null when the id is unknown or names something that is no O_Control; the const_cast lets const
// methods use the lookup.
O_Control* TForm_Attrubutes::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TForm_Attrubutes*>(this)->Get_Control(id));
}
O_ComboBox* TForm_Attrubutes::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }
bool TForm_Attrubutes::Checked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c != nullptr && Trim_Text(c->AsText()) == "1";
}
bool TForm_Attrubutes::Data_Entry_Target() const { return f_related_form != nullptr && f_related_form->Is_DE_Form(); }

// An empty user field stands for the key "NO"; otherwise the key is the trimmed text, which is the
// computer's name in machine mode.
std::string TForm_Attrubutes::Key_User() const {
  const std::string id = Trim_Text(Ctrl("USER_ID")->AsText());
  return id.empty() ? std::string("NO") : id;
}

void TForm_Attrubutes::Fill_Printers() {
  O_ComboBox* box = Combo("DEFAULT_PRINTER");
  box->clear_Lists();
  // The two fixed rows come before the installed printers: an empty value for the current printer
  // and "NO" for choosing at print time. The empty one must stay first, as row 0 is the fallback
  // selection.
  box->Add_raw_Item("", "", "الطابعة الحالية", "Default Printer");
  box->Add_raw_Item("NO", "NO", "الإختيار عند الطباعة", "Choose on Printing");
  for (const std::string& name : platform::Printer::printer_names()) box->Add_raw_Item(name, name, name, name);
  box->Refresh_Lists();
  box->Selected_Item(0);
}

void TForm_Attrubutes::Start() {
  // The printers have to be listed before Load_Settings, which selects the saved one among them.
  Fill_Printers();
  // A form that is no data-entry form offers only the printer.
  if (!Data_Entry_Target())
    for (const char* id : kSettings)
      if (O_Control* c = Ctrl(id)) c->Always_Hide_Org_Ctrl();
  f_loading = true;
  Ctrl("COMPANY_ID")->AsText(get_session_comp_id(session_id()));
  Ctrl("FORM_NAME")->AsText(Frm_Name);
  Ctrl("MACHINE_NAME")->AsText(Get_Computer_Name());
  Ctrl("By_Machine_Name")->AsText("0");
  f_loading = false;
  Load_Settings();
  DataChanged(LOGIC_FALSE);
}

void TForm_Attrubutes::Load_Settings() {
  T_Form_Attr_Def def;
  Read_Form_Attr(session_id(), Frm_Name, Key_User(), def);
  // Remembers whose settings are on the screen; the user field's validation compares against it.
  f_user = Trim_Text(Ctrl("USER_ID")->AsText());
  f_loading = true;
  Ctrl("PRN_ADD")->AsText(def.Prn_Add == LOGIC_TRUE ? "1" : "0");
  Ctrl("PRN_MOD")->AsText(def.Prn_Mod == LOGIC_TRUE ? "1" : "0");
  Ctrl("CONFIRM_PRINT")->AsText(def.Confirm_Print == LOGIC_TRUE ? "1" : "0");
  Ctrl("S_SAVE_TRANS_LOG")->AsText(def.Save_Trans_Log == LOGIC_TRUE ? "1" : "0");
  // A saved printer that is not in this machine's list falls back to the first row.
  if (!Choose_Combo_Value(Combo("DEFAULT_PRINTER"), def.Default_Printer)) Combo("DEFAULT_PRINTER")->Selected_Item(0);
  f_loading = false;
}

// Looks the user up, shows both names and loads the settings. An unknown user is refused before
// anything changes, so the old name and settings stay; an empty field or a machine name skips the
// lookup and blanks the name.
void TForm_Attrubutes::User_Changed(T_Logic& ok) {
  const std::string id = Trim_Text(Ctrl("USER_ID")->AsText());
  std::string a, l;
  if (!id.empty() && !Checked("By_Machine_Name"))
    if (const T_Result r = get_code_names(session_id(), "S_USER", id, a, l); r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
      return;
    }
  O_Control* name = Ctrl("USER_NAME_Ctrl");
  if (O_Value* v = name->Get_Buffer(T_Language::ARABIC)) v->AsText(a);
  if (O_Value* v = name->Get_Buffer(T_Language::LATIN)) v->AsText(l);
  name->DoBuffer2Screen(name->Language());
  Load_Settings();
}

void TForm_Attrubutes::By_Machine_Changed() {
  // The guard holds back the user field's handler while the key is replaced; User_Changed is then
  // called once by hand.
  f_loading = true;
  Ctrl("USER_ID")->AsText(Checked("By_Machine_Name") ? Get_Computer_Name() : std::string());
  f_loading = false;
  // The flag is not read afterwards: ticked, the lookup is skipped, and unticked, the field is
  // empty, so this call cannot be refused.
  T_Logic ok = LOGIC_TRUE;
  User_Changed(ok);
}

T_Form_Attr_Def TForm_Attrubutes::Form_Settings() const {
  T_Form_Attr_Def def;
  def.Prn_Add = Checked("PRN_ADD") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Prn_Mod = Checked("PRN_MOD") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Confirm_Print = Checked("CONFIRM_PRINT") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Default_Printer = Combo_Value(Combo("DEFAULT_PRINTER"));
  def.Save_Trans_Log = Checked("S_SAVE_TRANS_LOG") ? LOGIC_TRUE : LOGIC_FALSE;
  return def;
}

// Writes under the same form name and key that Load_Settings reads with, and tells the service
// whether the key is a machine and whether the target is a data-entry form.
T_Result TForm_Attrubutes::Save_Settings() {
  if (const T_Result r = Save_Form_Attr(session_id(), Frm_Name, Key_User(), Checked("By_Machine_Name"),
                                        Data_Entry_Target(), Form_Settings());
      r != 0) {
    Execute_Error(r);
    return r;
  }
  return 0;
}

T_Result Open_Form_Attributes(O_MedForm& target) {
  if (const T_Result refused = check_admin_right(target.session_id()); refused != 0) {
    target.Execute_Error(refused);
    return refused;
  }
  // Made without an owner, so the unique_ptr alone frees it once the modal window has closed.
  auto f = std::make_unique<TForm_Attrubutes>(nullptr, &target);
  f->Complete_Creation();
  f->session_id(target.session_id());
  // Session, form name and language are set before Start_Form, because Start reads the settings
  // with them.
  f->Frm_Name = Upper_Text(Trim_Text(target.Form_Name()));
  f->Language(target.Language());
  f->Start_Form(f.get());
  f->show_modal();
  return 0;
}

void Register_Form_Attributes_Form() {
  // Opened by its id the form has no related form, so Data_Entry_Target is false and only the
  // printer is offered.
  Register_Form_Class(TForm_Attrubutes::Form_Id, [](platform::Component* o) { return new TForm_Attrubutes(o); });
  Set_Form_Admin_Entry_Opener("PROPERTY", [](O_MedForm& form, std::string_view) { return Open_Form_Attributes(form); });
}

}  // namespace zyl
