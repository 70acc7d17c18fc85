/*
 * Ties a data-entry control to its dictionary entry, its tables and its form. Dict_ID records an
 * id and Load_From_Dict binds F_Dict to it; from then on the format comes from the entry, while
 * captions, field names and modes combine the entry's settings with the control's own. Tables and
 * master controls are resolved through the form services at run time; design time works from
 * stored properties. Mode requests are weighed in CustomControl_Ctrl_Mode, and F_Org_Ctrl_Mode
 * holds the mode that Init_Mode goes back to. Caption, edit part and name share one width, so
 * changing one resizes another.
 */
#include "controls/custom_control.h"

#include <algorithm>

#include "controls/form_services.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace zyl {

using M = T_Control_Mode;

bool Is_Editable_Mode(T_Control_Mode mode) {
  return mode == M::CONTROL_IS_EDITED || mode == M::CONTROL_IS_ALWAYS_EDITED ||
         mode == M::CONTROL_IS_PASSWORD;
}

bool Is_Hidden_Mode(T_Control_Mode mode) {
  return mode == M::CONTROL_IS_HIDDEN || mode == M::CONTROL_IS_ALWAYS_HIDDEN;
}

// A plain displayed control still takes the tab key; the hidden modes and
// CONTROL_IS_DISPLAYED_NON_STOP are passed over.
bool Is_Tab_Stop_Mode(T_Control_Mode mode) {
  return !Is_Hidden_Mode(mode) && mode != M::CONTROL_IS_DISPLAYED_NON_STOP;
}

// A control in one of these modes ignores later requests in CustomControl_Ctrl_Mode; Force_Mode
// writes the mode without this test.
bool Is_Fixed_Mode(T_Control_Mode mode) {
  return mode == M::CONTROL_IS_ALWAYS_EDITED || mode == M::CONTROL_IS_ALWAYS_DISPLAYED ||
         mode == M::CONTROL_IS_ALWAYS_HIDDEN;
}

// The modes an entry may impose on a control are the displayed and hidden ones. An editable entry
// mode is not taken over, so an entry can restrict a control but cannot open one that was asked to
// be displayed.
bool Is_Dict_Taken_Mode(T_Control_Mode mode) {
  return mode == M::CONTROL_IS_DISPLAYED || mode == M::CONTROL_IS_DISPLAYED_NON_STOP ||
         mode == M::CONTROL_IS_HIDDEN || mode == M::CONTROL_IS_ALWAYS_DISPLAYED ||
         mode == M::CONTROL_IS_ALWAYS_HIDDEN;
}

// F_Format serves whenever no entry is bound, and Format() dereferences it without a test, so it
// has to exist from construction on.
O_CustomControl::O_CustomControl(platform::Component* owner)
    : O_PreControl(owner),
      F_Old_Value(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      f_ctrl_flds(std::make_unique<O_Flds>()),
      F_Format(std::make_unique<O_Format>()) {
  F_Caption_Width = 100;
  F_Save_Empty = true;
}

O_CustomControl::~O_CustomControl() = default;

// ---------------------------------------------------------------------------------------------
// Widths

void O_CustomControl::Adjust_Edit_Width() {
  // The edit part gets what the caption and the name leave: a width of 300 with a caption of 100
  // and a name of 40 gives 160.
  F_Edit_Width = width() - F_Caption_Width - f_name_width;
}

void O_CustomControl::Set_Name_Width(int w) {
  f_name_width = w;
  Adjust_Edit_Width();
}

void O_CustomControl::Put_Caption_Width(int w) {
  F_Caption_Width = w;
  Adjust_Edit_Width();
}

// The reverse of Adjust_Edit_Width: here the edit width is fixed and the caption gives way. With a
// width of 300, a name of 40 and an edit width of 180, the caption gets 80.
void O_CustomControl::Put_Edit_Width(int w) {
  F_Edit_Width = w;
  // A width given before the control is placed can exceed its first size: the caption then has
  // no room, never a negative one (which would put the edit part left of the control, out of view).
  F_Caption_Width = std::max(0, width() - F_Edit_Width - f_name_width);
}

void O_CustomControl::Edit_Width(int w) {
  Put_Edit_Width(w < 0 ? 0 : w);
  if (Is_Design_Time()) Adjust_Layout();
  invalidate();
}

void O_CustomControl::Caption_Width(int w) {
  // Clamped before the comparison, so a negative width on a control whose caption is already 0
  // counts as no change.
  if (w < 0) w = 0;
  if (w == F_Caption_Width) return;
  Put_Caption_Width(w);
  if (Is_Design_Time()) Adjust_Layout();
  invalidate();
}

void O_CustomControl::set_bounds(int l, int t, int w, int h) {
  // The old size is read before the base call overwrites it. The comparisons below use what
  // width() and height() report afterwards, not the arguments, so a size the base did not accept
  // as given is still handled correctly.
  const int old_width = width();
  const int old_height = height();
  O_PreControl::set_bounds(l, t, w, h);
  // A resize goes to the edit part and the caption keeps its width: widening from 300 to 350 adds
  // 50 to the edit width.
  if (width() != old_width) Adjust_Edit_Width();
  if (Is_Design_Time() && (width() != old_width || height() != old_height)) Adjust_Layout();
}

// ---------------------------------------------------------------------------------------------
// Values

O_Value* O_CustomControl::Get_Init_Value() {
  // The value belongs to the control and is reused, so each call wipes what an earlier caller put
  // in it. After a change of data type it is replaced by a new object, and a pointer kept from
  // before is then dangling.
  if (!F_Init_Value || F_Init_Value->Data_Type() != F_Data_Type)
    F_Init_Value = std::make_unique<O_Value>(F_Data_Type);
  F_Init_Value->Clear();
  // An empty text still goes through the format, so the initial value has the same form as a
  // formatted empty entry.
  if (F_Data_Type == T_Data_Type::IS_TEXT) F_Init_Value->AsText(Format().Adjust_Format_Text(""));
  return F_Init_Value.get();
}

// Keeps the old value and the control's own format in step with the type. The initial value is not
// touched here; Get_Init_Value notices the mismatch and rebuilds it. A bound entry's format is
// left alone, since F_Format is written directly and not through Format().
void O_CustomControl::Data_Type(T_Data_Type type) {
  if (type == F_Data_Type) return;
  F_Data_Type = type;
  F_Old_Value->Data_Type(type);
  F_Format->data_type = type;
}

int O_CustomControl::Decimals() const {
  return Format().Dec;
}

void O_CustomControl::Decimals(int decimals) {
  Format().Dec = decimals;
  // The length must exceed the decimals: setting 4 decimals on a length of 4 raises the length to
  // 5. Dec is written first because SizeInChar reads it back through Decimals().
  if (decimals >= SizeInChar()) SizeInChar(decimals + 1);
}

bool O_CustomControl::Amount_Fits_Column(long double n) const {
  int digits = 0;
  // Zero digits means that no declared size was found, because of design time, a missing table, an
  // unnamed field or a column without one; AMOUNT_COLUMN_DIGITS then applies.
  if (const O_Table_Info* table = Is_Design_Time() ? nullptr : Table_Info()) {
    const std::string field = Fld_Name();
    if (!field.empty()) digits = Declared_Number_Digits(table->Name(), field);
  }
  return Fits_Number_Column(n, digits > 0 ? digits : AMOUNT_COLUMN_DIGITS, Decimals());
}

int O_CustomControl::SizeInChar() const {
  return Format().Length();
}

void O_CustomControl::SizeInChar(int size) {
  // A length too short for the decimals is raised, not refused: asking for 2 with 4 decimals gives
  // 5.
  if (size < Decimals()) size = Decimals() + 1;
  Format().Length(size);
}

// Zero-padded and multi-level codes have their own test for emptiness; other values, including
// codes that are neither, are tested as plain text.
bool O_CustomControl::Empty_text(std::string_view text) const {
  if (value_is_code() && (Format().Pad_Zero == LOGIC_TRUE || Format().Max_levels() > 1))
    return Is_Empty_Code(text);
  return Is_Empty_Text(text);
}

// The base control reads nothing from a record, so callers must be ready for null.
const O_Value* O_CustomControl::Get_value_From_Flds(const O_Flds* record, T_Language language) const {
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Binding

void O_CustomControl::Dict_ID(std::string_view id) {
  // Stored in upper case, the form Load_From_Dict compares with the entry's id. Writing the id
  // does not bind anything: F_Dict still points to the former entry until Load_From_Dict runs.
  const std::string upper = Upper_Text(id);
  if (F_DictID.empty() || upper != F_DictID) F_DictID = upper;
}

// With an entry bound this is a reference to the entry's own format, not a copy. Decimals and
// SizeInChar therefore write into the entry, and whoever else uses that entry sees the change.
O_Format& O_CustomControl::Format() const {
  return F_Dict ? F_Dict->Format : *F_Format;
}

T_Format_Type O_CustomControl::Format_Type() const {
  return F_Dict ? F_Dict->Format_Type : T_Format_Type::ftNone;
}

T_Logic O_CustomControl::Auto_Number() const {
  return F_Dict ? F_Dict->Auto_Number() : LOGIC_FALSE;
}

// The format or automatic numbering can settle this alone. Otherwise the entry decides: a basic or
// voucher entry, or one with a table behind it, holds codes.
bool O_CustomControl::value_is_code() const {
  const O_Format& f = Format();
  if (f.Max_levels() >= 2 || Auto_Number() == LOGIC_TRUE || f.Pad_Zero == LOGIC_TRUE) return true;
  if (!F_Dict) return false;
  return F_Dict->Status == T_Dict_Status::dtBasic || F_Dict->Status == T_Dict_Status::dtVoucher ||
         F_Dict->Table_Info() != nullptr;
}

std::string O_CustomControl::Dict_Filter(std::string_view alias) const {
  if (!F_Dict) return {};
  // The dot is added only to a real alias: "T" becomes "T.", while an empty alias leaves the field
  // names unqualified.
  const std::string prefix = alias.empty() ? std::string() : std::string(alias) + ".";
  return F_Dict->Dict_Filter(prefix, F_Disable_Prefix);
}

std::string O_CustomControl::Get_System_Prefix_Filter(std::string_view alias) const {
  return F_Dict ? F_Dict->Get_dict_Prefix_Filter(alias) : std::string();
}

void O_CustomControl::Do_Filter_Event() {
  // Cleared first, so that an earlier filter does not survive when neither the event nor the entry
  // supplies one.
  F_valid_Filter.clear();
  // An event handler takes the place of the entry's search filter. It gets the control itself and
  // no result is read back from the call.
  if (F_valid_Filter_Event) {
    F_valid_Filter_Event(*this);
    return;
  }
  std::string filter;
  if (F_Dict && F_Dict->DoSearch_Filter("", filter) == LOGIC_TRUE && !filter.empty()) {
    F_valid_Filter = F_valid_Filter.empty() ? filter : F_valid_Filter + " and " + filter;
  }
}

void O_CustomControl::Load_From_Dict() {
  // Nothing is reloaded while the bound entry already carries the id; force_Load_From_Dict is the
  // way to read it again.
  if (F_Dict && F_Dict->Id() == F_DictID) return;
  F_Dict = nullptr;
  // The master table is dropped with the entry, so that Master_Table_Info falls back to the new
  // entry's table and not to one left from the old.
  F_Master_Table_Info = nullptr;
  F_Master_Table_Info_name.clear();
  force_Load_From_Dict();
}

// Binds the entry and copies its type, length, mode and field names into the control. An id for
// which no entry is found takes neither branch; coming from Load_From_Dict, F_Dict is then null
// and the control's own format stays in use. The master's mode is looked at in every case.
void O_CustomControl::force_Load_From_Dict() {
  if (F_DictID.empty()) {
    F_Dict = nullptr;
    Set_Format();
  } else if (O_Dict* dict = get_or_load_comp_dict(session_id(), Master_Comp_Id(), F_DictID)) {
    // Bound before the tables are compared, because Master_Table_Info falls back to F_Dict. A
    // control without a master table of its own then gets the same pointer twice and nothing is
    // replaced.
    F_Dict = dict;
    O_Table_Info* own = Master_Table_Info();
    O_Table_Info* theirs = dict->Table_Info();
    // The control's own master table stands in for the entry's when both name the same table.
    if (own && theirs && own != theirs && own->Table_Id() == theirs->Table_Id() &&
        own->Module_Id() == theirs->Module_Id())
      dict->Master_Table_Info(own);
    if (dict->Format_Type == T_Format_Type::ftSegmented) load_dict_segments(*dict);
    Data_Type(dict->Data_Type());
    SizeInChar(dict->Format.Length());
    F_Must_Has_Father = dict->Must_Has_Father == LOGIC_TRUE;
    if (F_Data_Type == T_Data_Type::IS_NUMBER) Decimals(dict->Format.Dec);
    // A forced mode outranks the entry's. Otherwise the entry's mode goes into F_Org_Ctrl_Mode and
    // not into F_Mode, so it shows once Init_Mode or another mode change runs.
    if (F_Mode_is_Forced != LOGIC_TRUE) {
      const T_Control_Mode dict_mode = dict->Ctrl_Mode();
      if (dict_mode == M::CONTROL_IS_DISPLAYED || dict_mode == M::CONTROL_IS_DISPLAYED_NON_STOP ||
          dict_mode == M::CONTROL_IS_ALWAYS_DISPLAYED) {
        // A displayed entry mode does not bring back a control designed as CONTROL_IS_HIDDEN.
        if (F_Org_Ctrl_Mode != M::CONTROL_IS_HIDDEN) F_Org_Ctrl_Mode = dict_mode;
      } else if (Is_Hidden_Mode(dict_mode)) {
        F_Org_Ctrl_Mode = dict_mode;
      }
    }
    Set_Ctrl_Caption();
    // Field names matter for a control that is saved, and names given on the control win over the
    // entry's.
    if (F_Saved2Disk) {
      if (F_Fld_Name_Arab.empty()) F_Fld_Name_Arab = dict->AFld_Name();
      if (F_Fld_Name_Latin.empty()) F_Fld_Name_Latin = dict->LFld_Name();
    }
  }
  // A control that depends on a master is hidden along with it. Unlike the entry's own mode above,
  // this one is requested at once through Ctrl_Mode.
  if (O_Dict* master = get_or_load_comp_dict(session_id(), Master_Comp_Id(), Dict_Id_Master())) {
    if (Is_Hidden_Mode(master->Ctrl_Mode())) {
      F_Org_Ctrl_Mode = master->Ctrl_Mode();
      Ctrl_Mode(F_Org_Ctrl_Mode);
    }
  }
  Set_Format();
}

// ---------------------------------------------------------------------------------------------
// Field names

std::string O_CustomControl::External_Fld_Name(bool latin) const {
  // An external control shows a field of its master's record, such as the name, level or date, so
  // the field name comes from the master's entry. The language matters only for ectName; ectFld
  // has no such field and gives an empty name.
  if (Is_Design_Time() || !F_External_Ctrl) return {};
  O_Dict* master = Master_Dictionary();
  if (!master) return {};
  switch (F_External_Ctrl_Type) {
    case T_External_Ctrl_Type::ectName:
      return latin ? master->Name_LFld_Name : master->Name_AFld_Name;
    case T_External_Ctrl_Type::ectLevel:
      return master->Level_Fld_name;
    case T_External_Ctrl_Type::ectDate:
      return master->Date_Fld_Name;
    case T_External_Ctrl_Type::ectDetailed:
      return master->Detailed_Fld_Name;
    default:
      return {};
  }
}

std::string O_CustomControl::Fld_Name_Arab() const {
  return F_Fld_Name_Arab.empty() ? External_Fld_Name(false) : F_Fld_Name_Arab;
}

std::string O_CustomControl::Fld_Name_Latin() const {
  return F_Fld_Name_Latin.empty() ? External_Fld_Name(true) : F_Fld_Name_Latin;
}

// Tries the control's own name, then the master's field for an external control, and last the
// entry's field, which is used only at run time and for a control that is saved.
std::string O_CustomControl::Fld_Name() const {
  std::string name = Fld_Name_Arab();
  if (name.empty() && Is_Run_Time() && F_Saved2Disk && F_Dict) name = F_Dict->AFld_Name();
  return name;
}

void O_CustomControl::Fld_Name(std::string_view name) {
  Fld_Name_Arab(name);
  // A single-value control keeps one field for both languages, so the Latin name follows.
  if (F_Single_Value == LOGIC_TRUE) Fld_Name_Latin(name);
}

std::string O_CustomControl::Master_FldName_Arab() const {
  if (F_Master_FldName_Arab.empty() && Is_Run_Time() && F_Dict) return F_Dict->AFld_Name();
  return F_Master_FldName_Arab;
}

std::string O_CustomControl::Master_FldName_Latin() const {
  if (F_Master_FldName_Latin.empty() && Is_Run_Time() && F_Dict) return F_Dict->LFld_Name();
  return F_Master_FldName_Latin;
}

std::string O_CustomControl::Ctrl_Fld_Name(int index) const {
  // A field named S_PARAM is replaced by the master field's name. The index plays no part here.
  return Fld_Name() == "S_PARAM" ? Master_FldName() : Fld_Name();
}

// Takes the control out of saving. Clearing the names alone would not do: with F_Saved2Disk still
// on, Fld_Name would go back to the entry's field at run time.
void O_CustomControl::discard_ctrl() {
  F_Fld_Name_Arab.clear();
  F_Fld_Name_Latin.clear();
  F_Saved2Disk = false;
}

void O_CustomControl::discard_hide_ctrl() {
  discard_ctrl();
  Hide_Org_Ctrl();
}

// ---------------------------------------------------------------------------------------------
// Master control and tables

O_CustomControl* O_CustomControl::Master_Ctrl() const {
  // A direct link wins over the id. A master found by id is looked up on the form at each call and
  // not remembered, so null is a normal answer when there is no form.
  if (F_Master_Ctrl) return F_Master_Ctrl.get();
  if (Is_Design_Time() || F_Master_ControlID.empty()) return nullptr;
  O_Form_Services* form = Get_Control_PreForm(this);
  return form ? form->Get_CustomControl(F_Master_ControlID) : nullptr;
}

std::string O_CustomControl::Dict_Id_Master() const {
  if (!F_Dict_Id_Master.empty() || Is_Design_Time()) return F_Dict_Id_Master;
  O_CustomControl* master = Master_Ctrl();
  return master ? master->Dict_ID() : std::string();
}

O_Dict* O_CustomControl::Master_Dictionary() const {
  // The entry bound to the master control is preferred; the id is looked up in the session when
  // there is no master control or it has no entry yet.
  if (O_CustomControl* master = Master_Ctrl(); master && master->Dictionary()) return master->Dictionary();
  const std::string id = Dict_Id_Master();
  return id.empty() ? nullptr : get_session_dict(session_id(), id);
}

void O_CustomControl::Main_Control(O_CustomControl* control) {
  F_Main_Control = control;
  // The link is made in both directions, so that the main control knows the client that follows
  // its mode.
  if (control) control->Client_Control(this);
}

O_Table_Info* O_CustomControl::Table_Info() const {
  if (F_Table_Info || Is_Design_Time()) return F_Table_Info;
  // A control that hangs on a master and is not saved has no column in the form's table, so it
  // gets no table by default.
  if (!F_Master_ControlID.empty() && !F_Saved2Disk) return nullptr;
  O_Form_Services* form = Get_Control_Main_Form(this);
  return form ? form->Form_Table_Info() : nullptr;
}

O_Table_Info* O_CustomControl::Table_Info_By_Name() const {
  if (Is_Design_Time() || F_Table_Info_name.empty()) return nullptr;
  return Get_Table_Info(session_id(), F_Table_Info_name);
}

std::string O_CustomControl::Table_Info_Name() const {
  if (!F_Table_Info_name.empty() || Is_Design_Time()) return F_Table_Info_name;
  return F_Table_Info ? F_Table_Info->Name() : std::string();
}

O_Table_Info* O_CustomControl::Master_Table_Info() const {
  if (F_Master_Table_Info || Is_Design_Time()) return F_Master_Table_Info;
  return F_Dict ? F_Dict->Table_Info() : nullptr;
}

std::string O_CustomControl::Master_Table_Info_name() const {
  if (!F_Master_Table_Info_name.empty() || Is_Design_Time()) return F_Master_Table_Info_name;
  O_Table_Info* table = Master_Table_Info();
  return table ? table->Name() : std::string();
}

// Lists each table once, in the order form table, master table, entry's table. The comparison is
// by pointer, and the last two are often the same object. The caller owns the returned list.
std::unique_ptr<O_Tables_Info> O_CustomControl::Tables_Info_List() const {
  auto list = std::make_unique<O_Tables_Info>();
  for (O_Table_Info* t : {Table_Info(), Master_Table_Info(), F_Dict ? F_Dict->Table_Info() : nullptr}) {
    if (!t) continue;
    bool listed = false;
    for (int i = 0; i < list->count(); ++i) listed = listed || list->Get_table(i) == t;
    if (!listed) list->Add(t);
  }
  return list;
}

std::string O_CustomControl::TblAlias() const {
  O_Table_Info* table = Table_Info();
  return table ? Get_Physical_Table_Name(session_id(), table) : std::string();
}

std::string O_CustomControl::Master_Comp_Id() const {
  if (Is_Design_Time()) return {};
  const std::string session = session_id();
  O_Table_Info* master = Master_Table_Info();
  std::string comp = master ? Table_Comp_Id(session, master) : get_session_comp_id(session);
  // A table without a comp id of its own falls back to the session's.
  if (comp.empty()) comp = get_session_comp_id(session);
  return comp;
}

std::string O_CustomControl::Master_Module_Id() const {
  if (Is_Design_Time()) return {};
  O_Table_Info* master = Master_Table_Info();
  return master ? master->Module_Id() : std::string();
}

// The form's module comes first; the master table's is used for a control that stands on no form.
std::string O_CustomControl::Module_Id() const {
  if (O_Form_Services* form = Get_Control_PreForm(this)) return form->form_data().f_Module_Id;
  return Master_Module_Id();
}

std::string O_CustomControl::Full_Ctrl_Name() const {
  platform::Form* form = Get_Control_Form(this);
  return form ? Join_Upper_Name(Trim_Upper(form->name()), Trim_Upper(name())) : std::string();
}

T_Logic O_CustomControl::is_Form_Key() const {
  O_Form_Services* form = Form_Services_Of(F_ParentForm.get());
  if (!form || !form->Is_O_Form()) return LOGIC_FALSE;
  return form->Is_Key_Control(*this);
}

int O_CustomControl::Calc_Dependants(int row) {
  O_Form_Services* form = Get_Control_O_Form(this);
  return form ? form->Calc_Exp_Ctrl(*this, row) : 0;
}

void O_CustomControl::Assign_Popup_Menu() {
  auto* grid = dynamic_cast<O_abs_Control*>(parent());
  // The range test relies on the order of T_Control_Type: the grid types must stay together
  // between IS_Custom_GRID and IS_QUERY_GRID. A control inside a grid shares the grid's menu, and
  // a grid itself keeps its own.
  const bool in_grid = grid && grid->Ctrl_Type() >= T_Control_Type::IS_Custom_GRID &&
                       grid->Ctrl_Type() <= T_Control_Type::IS_QUERY_GRID;
  if (in_grid) {
    set_popup_menu(grid->popup_menu());
    return;
  }
  const bool is_grid =
      F_Control_Type >= T_Control_Type::IS_Custom_GRID && F_Control_Type <= T_Control_Type::IS_QUERY_GRID;
  if (is_grid) return;
  if (O_Form_Services* form = Get_Control_Main_Form(this)) {
    if (platform::PopupMenu* menu = form->Form_Popup_Menu()) set_popup_menu(menu);
  }
}

void O_CustomControl::External_Ctrl(bool external) {
  // Writing the same value again must not reset the type: a control already set to ectName would
  // otherwise fall back to ectFld.
  if (external == F_External_Ctrl) return;
  F_External_Ctrl = external;
  F_External_Ctrl_Type = external ? T_External_Ctrl_Type::ectFld : T_External_Ctrl_Type::ectNone;
}

// ---------------------------------------------------------------------------------------------
// Captions and language

std::string O_CustomControl::Ctrl_Caption(T_Language language) const {
  std::string caption = O_PreControl::Ctrl_Caption(language);
  if (!F_Dict) return caption;
  // Force_Text lets the entry's caption replace even one written on the control; without it the
  // entry only fills a blank caption.
  if (F_Dict->Force_Text == LOGIC_TRUE) return F_Dict->Caption.Get(language);
  if (Is_Empty_Text(caption)) return F_Dict->Caption.Get(language);
  return caption;
}

void O_CustomControl::Set_Caption_Text() {
  PreControl_Set_Caption_Text();
}

void O_CustomControl::CustomControl_Language(T_Language language) {
  PreControl_Language(language);
  Set_Ctrl_Caption();
  Assign_Popup_Menu();
}

void O_CustomControl::Language(T_Language language) {
  CustomControl_Language(language);
}

void O_CustomControl::dbl_click() {
  O_PreControl::dbl_click();
  Fire_Form();
}

void O_CustomControl::loaded() {
  O_PreControl::loaded();
  if (F_UseDefaults) {
    platform::Font f;
    f.set_name("MS Sans Serif");
    f.set_size(8);
    f.set_styles(0);
    f.set_color(platform::clBlack);
    set_font(f);
  }
  // Records the designed mode before the dictionary or the form changes it. F_Org_Ctrl_Mode may
  // later be replaced by an entry's mode or by Force_Mode.
  F_Initial_Mode = F_Mode;
  F_Org_Ctrl_Mode = F_Mode;
  Caption_Changed();
}

// ---------------------------------------------------------------------------------------------
// Modes

bool O_CustomControl::Dict_Default_Is_Forced_Here() const {
  if (!F_Dict || F_Dict->Force_Default != LOGIC_TRUE || F_Dict->Has_Default_Value() != LOGIC_TRUE)
    return false;
  O_Form_Services* form = Get_Control_O_Form(this);
  return form && form->Form_Table_Info() != Master_Table_Info();
}

// Settles the mode in order of rank: a fixed mode stays, a forced control takes the request as it
// is, and otherwise the entry may narrow it. At run time each path that gets past the early
// returns ends in Apply_Defaults, which must follow the final F_Mode.
void O_CustomControl::CustomControl_Ctrl_Mode(T_Control_Mode mode) {
  if (Is_Design_Time()) {
    F_Mode = mode;
    return;
  }
  // A repeated mode can be skipped only without an entry; with one, the result also depends on the
  // entry's mode and forced default, which may have changed since.
  if (Format_Type() != T_Format_Type::ftSegmented && mode == F_Mode && !F_Dict) return;
  if (Is_Fixed_Mode(F_Mode)) return;
  if (F_Mode_is_Forced == LOGIC_TRUE) {
    Force_Mode(mode);
    Apply_Defaults();
    return;
  }
  F_Mode = mode;
  // A request to hide is carried out as it stands; the entry is consulted only for a control that
  // will be visible.
  if (!Is_Hidden_Mode(mode) && F_Dict) {
    if (is_Form_Key() == LOGIC_TRUE && Format_Type() == T_Format_Type::ftSegmented) {
      // The segments of a segmented key are entered in their own controls.
      F_Mode = M::CONTROL_IS_DISPLAYED;
      Apply_Defaults();
      return;
    }
    if (F_Force_Dict_Default == LOGIC_TRUE && Dict_Default_Is_Forced_Here()) {
      // A forced default cannot be changed outside the dictionary's own form.
      F_Mode = M::CONTROL_IS_DISPLAYED;
      Apply_Defaults();
      return;
    }
    // For example, a request for CONTROL_IS_EDITED on an entry with CONTROL_IS_DISPLAYED ends as
    // displayed. If the entry says CONTROL_IS_ALWAYS_DISPLAYED, the control becomes fixed and
    // later requests return early.
    if (Is_Dict_Taken_Mode(F_Dict->Ctrl_Mode())) F_Mode = F_Dict->Ctrl_Mode();
  }
  Apply_Defaults();
}

void O_CustomControl::Ctrl_Mode(T_Control_Mode mode) {
  CustomControl_Ctrl_Mode(mode);
}

// Also moves the original mode, so Init_Mode does not undo the forced one. It does not call
// Apply_Defaults; the caller does that, as CustomControl_Ctrl_Mode shows.
void O_CustomControl::Force_Mode(T_Control_Mode mode) {
  F_Mode_is_Forced = LOGIC_TRUE;
  F_Mode = mode;
  F_Org_Ctrl_Mode = mode;
}

void O_CustomControl::CustomControl_Init_Mode() {
  if (F_Mode == F_Org_Ctrl_Mode) return;
  // The client control follows its main control's mode writes; restoring the original mode must
  // not drag it along.
  O_CustomControl* client = F_Client_Control.get();
  // The link is cut only for the duration of the mode write and must be put back afterwards, or
  // the client would stop following for good.
  F_Client_Control = nullptr;
  Ctrl_Mode(F_Org_Ctrl_Mode);
  F_Client_Control = client;
}

void O_CustomControl::Init_Mode() {
  CustomControl_Init_Mode();
}

// ---------------------------------------------------------------------------------------------
// Validation

T_Logic O_CustomControl::DoPreValidate() {
  // Refuses only when the control is marked for it and the form shows an existing record that has
  // transactions. Without a form, or on a new record, the edit may go ahead.
  if (F_Disable_On_Has_Trans != LOGIC_TRUE) return LOGIC_TRUE;
  O_Form_Services* form = Get_Control_O_Form(this);
  if (form && form->RecExist() == LOGIC_TRUE && form->F_Has_Transaction() == LOGIC_TRUE) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

}  // namespace zyl
