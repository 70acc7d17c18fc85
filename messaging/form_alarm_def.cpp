/*
 * Runs the data-entry form that defines alarms for another form, the calling form, and stores them
 * through the table registered as S_FORM_ALARM_TBL. The constructor lays the controls out from one
 * declaration, binds them to columns and installs the hooks. The start hook fills the combos with
 * the calling form's own controls and proposes choices; the save hook turns the chosen control
 * names into the field names that are stored. Both work on the calling form's pointer and on
 * F_Form_Dict_Id, which also limits the alarm codes that can be searched.
 */
#include "messaging/form_alarm_def.h"

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built once, on the first call, and shared by later forms. Each combo holds the name of a control
// on the calling form; the edit beside it on the same row holds the column name that Fill_Fields
// derives from that choice.
const T_Form_Decl& Alarm_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_FORM_ALARM_DEF",
      .ACaption = "تعريف التنبيهات",
      .LCaption = "Form Alarms",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "S_FORM_ALARM", .Kind = dkCode, .Dict_Fld = "S_FORM_ALARM", .ACaption = "رقم التنبية",
           .LCaption = "Alarm ID"},
          {.Id = "FORM_DICT_ID", .ACaption = "عنصر الشاشة", .LCaption = "Form Dict.", .Col = 1},
          {.Id = "DATE_CTRL", .Kind = dkCombo, .ACaption = "حقل التاريخ", .LCaption = "Date Ctrl", .Row = 1},
          {.Id = "DATE_FIELD", .ACaption = "إسم حقل التاريخ", .LCaption = "Date Field", .Row = 1, .Col = 1},
          {.Id = "ID_CTRL", .Kind = dkCombo, .ACaption = "حقل الرقم", .LCaption = "From Code Ctrl", .Row = 2},
          {.Id = "ID_FIELD", .ACaption = "إسم حقل الرقم", .LCaption = "Code Field", .Row = 2, .Col = 1},
          {.Id = "OBJ_CTRL", .Kind = dkCombo, .ACaption = "حقل العنصر", .LCaption = "Main Obj Ctrl", .Row = 3},
          {.Id = "OBJ_FIELD", .ACaption = "إسم حقل العنصر", .LCaption = "Obj. Field", .Row = 3, .Col = 1},
          {.Id = "OBJ_DICT_ID", .ACaption = "عنصر الحقل", .LCaption = "Obj. Dict.", .Row = 4, .Col = 1},
          {.Id = "DESCR_CTRL", .Kind = dkCombo, .ACaption = "حقل الوصف", .LCaption = "Descr Ctrl", .Row = 5},
          {.Id = "DESCR_FIELD", .ACaption = "إسم حقل الوصف", .LCaption = "Notes", .Row = 5, .Col = 1},
          {.Id = "DESCR", .ACaption = "نص التنبية", .LCaption = "Notes", .Row = 6, .Span = 2},
          {.Id = "FROM_ALARM_DAYS", .Kind = dkNum, .ACaption = "من أيام التنبية", .LCaption = "From Alarm days",
           .Row = 7},
          {.Id = "TO_ALARM_DAYS", .Kind = dkNum, .ACaption = "إلى أيام التنبية", .LCaption = "To Alarm days", .Row = 7,
           .Col = 1},
          {.Id = "HELD", .Kind = dkCheck, .ACaption = "موقوف", .LCaption = "Held", .Row = 8},
      }};
  return decl;
}

// Control id, its column (a two-language control: Arabic and Latin columns).
struct T_Alarm_Column {
  const char* Id;
  const char* Field;
  // Must point to a string, never null: the constructor reads its first character to decide
  // whether the control gets one column or two.
  const char* Latin_Field;
};
// Ids must match those in Alarm_Decl, because the constructor silently skips a row whose control
// it cannot find and that control then stays unbound. Id and column may differ: FORM_DICT_ID is
// stored in DICT_ID, and DESCR in ANAME and LNAME.
constexpr T_Alarm_Column kColumns[] = {
    {"S_FORM_ALARM", "S_FORM_ALARM", ""}, {"FORM_DICT_ID", "DICT_ID", ""},
    {"DATE_CTRL", "DATE_CTRL", ""},       {"ID_CTRL", "ID_CTRL", ""},
    {"OBJ_CTRL", "OBJ_CTRL", ""},         {"DESCR_CTRL", "DESCR_CTRL", ""},
    {"DATE_FIELD", "DATE_FIELD", ""},     {"ID_FIELD", "ID_FIELD", ""},
    {"OBJ_FIELD", "OBJ_FIELD", ""},       {"OBJ_DICT_ID", "OBJ_DICT_ID", ""},
    {"DESCR_FIELD", "DESCR_AFIELD", "DESCR_LFIELD"},
    {"DESCR", "ANAME", "LNAME"},          {"FROM_ALARM_DAYS", "FROM_ALARM_DAYS", ""},
    {"TO_ALARM_DAYS", "TO_ALARM_DAYS", ""}, {"HELD", "HELD", ""},
};

// A control counts as a date by its control type, by its data type, or by being the one the form
// names as its date control, ignoring case. The emptiness test keeps an unnamed control from
// matching a form that names none.
bool Is_Date_Edit(const O_Control& c, const O_Form& form) {
  return c.Ctrl_Type() == T_Control_Type::IS_DATE_EDIT || c.Data_Type() == T_Data_Type::IS_DATE ||
         (!form.Date_Ctrl_Id().empty() && Upper_Text(c.name()) == Upper_Text(form.Date_Ctrl_Id()));
}

// Dates and two-language controls are refused first, so a text edit that the form names as its
// date control is not offered as a code as well. Of the rest, only text data outside the listed
// control types passes.
bool Is_Plain_Edit(const O_Control& c, const O_Form& form) {
  if (c.Two_Values() || Is_Date_Edit(c, form)) return false;
  switch (c.Ctrl_Type()) {
    case T_Control_Type::IS_CHECK:
    case T_Control_Type::IS_COMBO:
    case T_Control_Type::IS_LIST:
    case T_Control_Type::IS_RADIO:
    case T_Control_Type::IS_MEMO_CTRL:
    case T_Control_Type::IS_PICTURE:
    case T_Control_Type::IS_NUM_EDIT:
      return false;
    default:
      return c.Data_Type() == T_Data_Type::IS_TEXT;
  }
}

// The control's name is the stored value of the row, since Form_Ctrl later finds the control by
// it; the captions are only what the user reads.
void Add_Item(O_ComboBox* combo, const O_Control& c) {
  combo->Add_item_row(c.name(), c.Ctrl_Caption(T_Language::ARABIC), c.Ctrl_Caption(T_Language::LATIN));
}

}  // namespace

TO_Form_Alarm_Def::TO_Form_Alarm_Def(platform::Component* owner) : O_DEForm(owner) {
  // A system form: no stored control attributes, internal mail or form security of its own.
  System_Form(LOGIC_TRUE);
  form_data().owner_module_id = "00";
  auto* prop = new O_DEFrmProp(this);
  prop->Id("O_FORM_ALARM_DEF");
  prop->Default_Events = true;
  prop->OnStartForm = [this](platform::Component*) { Start_Alarm_Form(); };
  prop->Before_Save = [this](platform::Component*, T_Logic&) { Fill_Fields(); };
  // The controls must exist before the binding loop and the key setup below, which look them up by
  // id.
  Build_Form_Decl(*this, Alarm_Decl(), O_Custom_Bar::kHeight);
  set_name("O_FORM_ALARM_DEF");
  Master_Table_Info(Registered_Table_By_Name("S_FORM_ALARM_TBL"));
  Dict_ID("S_FORM_ALARM");
  for (const T_Alarm_Column& col : kColumns) {
    O_Control* c = Ctrl(col.Id);
    if (!c) continue;
    c->F_Saved2Disk = true;
    if (*col.Latin_Field) {
      c->Single_Value(LOGIC_FALSE);
      c->Fld_Name_Arab(col.Field);
      c->Fld_Name_Latin(col.Latin_Field);
    } else {
      c->Fld_Name(col.Field);
    }
  }
  if (O_Control* held = Ctrl("HELD")) held->Fld_Name("HELD");
  if (O_Control* dict = Ctrl("FORM_DICT_ID")) dict->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  if (O_Control* key = Ctrl("S_FORM_ALARM")) {
    key->F_Key_Order = 1;
    key->F_Validate_key = LOGIC_TRUE;
    // The codes of this company and of the calling form's dictionary only, in the search and in the
    // validation alike.
    key->F_valid_Filter_Event = [this](O_CustomControl& control) {
      // Read each time the event runs, so the filter follows the dictionary id that
      // Start_Alarm_Form and Clear_Form put into the control after construction.
      O_Control* dict = Ctrl("FORM_DICT_ID");
      control.F_valid_Filter = "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id())) +
                               " And DICT_ID = " + Sql_Literal(dict ? Trim_Text(dict->AsText()) : "");
    };
  }
}

// Gives null for an unknown id and for a component that is not an O_Control, so callers test the
// result.
O_Control* TO_Form_Alarm_Def::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_Form_Alarm_Def*>(this)->Get_Control(id));
}

// Looks on the calling form, not on this one as Ctrl does. A blank name or a missing calling form
// gives null.
O_Control* TO_Form_Alarm_Def::Form_Ctrl(std::string_view name) const {
  if (!f_form || Trim_Text(name).empty()) return nullptr;
  return dynamic_cast<O_Control*>(f_form->Get_Control(Trim_Text(name)));
}

// F_Form_Dict_Id must be settled before Fill_Combos, which uses it to find the description
// control. The changed mark is cleared last, after the proposed values have been written.
void TO_Form_Alarm_Def::Start_Alarm_Form() {
  for (const char* btn : {"SYS_BTN_IMAGE", "SYS_BTN_TEMPLATE", "SYS_BTN_NEW_KEY", "SYS_BTN_USER_ACCESS",
                          "SYS_BTN_EXTRA_DATA", "SYS_BTN_FORM", "SYS_BTN_ALARM", "SYS_BTN_ADD_CTRLS",
                          "SYS_BTN_NOTIFY"})
    Hide_Button(btn);
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i); c && !c->Dict_ID().empty()) c->force_Load_From_Dict();
  // The key control's dictionary wins over the form's: with form dictionary A and key dictionary B
  // the alarms belong to B, and with no dictionary on the key they belong to A.
  F_Form_Dict_Id = f_form ? f_form->Dict_ID() : std::string();
  if (f_form)
    if (O_Control* key = f_form->Key_Control(); key && !key->Dict_ID().empty()) F_Form_Dict_Id = key->Dict_ID();
  if (O_Control* dict = Ctrl("FORM_DICT_ID")) dict->AsText(F_Form_Dict_Id);
  Fill_Combos();
  DataChanged(LOGIC_FALSE);
}

// Each stored control takes at most one branch: dates, then plain edits, then two-language
// controls other than memos; the rest are not offered. Lists are cleared first, so a second run
// does not double the rows, and values are proposed only after the lists are refreshed.
void TO_Form_Alarm_Def::Fill_Combos() {
  auto* date = dynamic_cast<O_ComboBox*>(Ctrl("DATE_CTRL"));
  auto* id = dynamic_cast<O_ComboBox*>(Ctrl("ID_CTRL"));
  auto* obj = dynamic_cast<O_ComboBox*>(Ctrl("OBJ_CTRL"));
  auto* descr = dynamic_cast<O_ComboBox*>(Ctrl("DESCR_CTRL"));
  for (O_ComboBox* combo : {date, id, obj, descr})
    if (combo) combo->clear_Lists();
  // The blank row lets the user choose no object, which Fill_Fields answers by emptying the
  // object's field and dictionary.
  if (obj) obj->Add_item_row("", "", "");
  if (f_form) {
    O_Controls& controls = f_form->Form_Controls();
    for (int i = 0; i < controls.count(); ++i) {
      O_Control* c = controls.Get_Index(i);
      // An alarm stores column names, so controls that are not saved are left out.
      if (!c || !c->F_Saved2Disk) continue;
      if (Is_Date_Edit(*c, *f_form)) {
        if (date) Add_Item(date, *c);
      } else if (Is_Plain_Edit(*c, *f_form)) {
        // A plain edit can serve as the code or as the object, so it enters both lists.
        if (id) Add_Item(id, *c);
        if (obj) Add_Item(obj, *c);
      } else if (c->Two_Values() && c->Ctrl_Type() != T_Control_Type::IS_MEMO_CTRL) {
        if (descr) Add_Item(descr, *c);
      }
    }
  }
  for (O_ComboBox* combo : {date, id, obj, descr})
    if (combo) combo->Refresh_Lists();
  if (!f_form) return;
  // The key control, the form's date control and the control of the dictionary's Arabic name are
  // proposed; the key's field name is what the due-alarms list needs in ID_FIELD.
  if (O_Control* key = f_form->Key_Control(); key && id) {
    id->AsText(key->name());
    if (O_Control* field = Ctrl("ID_FIELD")) field->AsText(key->Fld_Name_Arab());
  }
  if (O_Control* d = Form_Ctrl(f_form->Date_Ctrl_Id()); d && date) date->AsText(d->name());
  if (const O_Dict* dict = get_session_dict(session_id(), F_Form_Dict_Id); dict && descr && !dict->Name_AFld_Name.empty()) {
    O_Controls& controls = f_form->Form_Controls();
    for (int i = 0; i < controls.count(); ++i)
      if (O_Control* c = controls.Get_Index(i);
          c && c->Two_Values() && Upper_Text(c->Fld_Name_Arab()) == Upper_Text(dict->Name_AFld_Name)) {
        // The first match wins. For a dictionary whose Arabic name column is ANAME, the
        // two-language control bound to ANAME is proposed, whatever the case of the letters.
        descr->AsText(c->name());
        break;
      }
  }
}

// Runs before each save and never touches the hook's T_Logic argument. A choice that names no
// control on the calling form leaves its field as it was; only a blank object choice empties
// anything.
void TO_Form_Alarm_Def::Fill_Fields() {
  // Goes from a combo here to the control it names on the calling form, null when either is
  // missing.
  auto chosen = [this](const char* combo) {
    O_Control* c = Ctrl(combo);
    return c ? Form_Ctrl(c->AsText()) : nullptr;
  };
  auto put = [this](const char* id, const std::string& value) {
    if (O_Control* c = Ctrl(id)) c->AsText(value);
  };
  if (O_Control* c = chosen("ID_CTRL")) put("ID_FIELD", c->Fld_Name_Arab());
  // An empty object choice empties its field and dictionary.
  if (O_Control* obj = Ctrl("OBJ_CTRL"); obj && Trim_Text(obj->AsText()).empty()) {
    put("OBJ_FIELD", "");
    put("OBJ_DICT_ID", "");
  } else if (O_Control* c = chosen("OBJ_CTRL")) {
    put("OBJ_FIELD", c->Fld_Name_Arab());
    put("OBJ_DICT_ID", c->Dict_ID());
  }
  if (O_Control* c = chosen("DATE_CTRL")) put("DATE_FIELD", c->Fld_Name_Arab());
  if (O_Control* c = chosen("DESCR_CTRL"))
    if (O_Control* field = Ctrl("DESCR_FIELD")) {
      // DESCR_FIELD is itself a two-language control, so both column names fit in it: a
      // description bound to ANAME and LNAME is stored as DESCR_AFIELD = ANAME and DESCR_LFIELD =
      // LNAME.
      field->AText(c->Fld_Name_Arab());
      field->LText(c->Fld_Name_Latin());
    }
}

// The dictionary id goes back in after the base class has cleared the form, because the key's
// filter reads it from the control and a new record is stored with it.
void TO_Form_Alarm_Def::Clear_Form() {
  O_DEForm::Clear_Form();
  if (O_Control* dict = Ctrl("FORM_DICT_ID")) dict->AsText(F_Form_Dict_Id);
  if (O_Control* held = Ctrl("HELD")) held->AsText("0");
}

T_Result TO_Form_Alarm_Def::Save_Header_Data() {
  // The record is written as any data-entry form's: the system-form mark is off around the write.
  System_Form(LOGIC_FALSE);
  // The result is held so that the mark is set again before returning, for an error code as for
  // success.
  const T_Result result = O_DEForm::Save_Header_Data();
  System_Form(LOGIC_TRUE);
  return result;
}

T_Result Open_Form_Alarm_Def(O_Form& form) {
  auto* alarms = new TO_Form_Alarm_Def(&platform::Application::instance());
  // Freed once it has closed, whether the user closed it or the program did.
  platform::ComponentRef<TO_Form_Alarm_Def> alive(alarms);
  alarms->session_id(form.session_id());
  // Session and calling form are set before the form is shown, since the start hook reads both.
  // The calling form is only pointed to and must outlive this one.
  alarms->Form(&form);
  alarms->Complete_Creation();
  alarms->set_full_permission();
  alarms->Language(form.Language());
  alarms->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  // The reference tests empty if the form was already destroyed while shown, so it is not deleted
  // twice.
  if (alive) delete alive.get();
  // Returned whether or not an alarm was saved.
  return 0;
}

}  // namespace zyl
