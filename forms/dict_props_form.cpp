/*
 * Lets a user view and change the properties of one dictionary entry at a time: its caption,
 * prefix and distribution flags, and the modules it is distributed to. Start fills the list of
 * entries and loads the first; choosing another loads that one, and a save collects the controls
 * into one definition, hands it to the dictionary service and loads the entry again. F_Dict is the
 * entry on show, and saving does nothing while it is null. f_loading is raised while code fills
 * the controls, so that their change handlers react to the user alone.
 */
#include "forms/dict_props_form.h"

#include <algorithm>
#include <cmath>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/system_services.h"
#include "forms/code_format_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The ids are the strings that Ctrl, Combo and Checked look up, so one renamed here must be
// renamed at its uses too; Load_Dict uses most of these controls without testing for null.
const T_Form_Decl& Dict_Prop_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_DICT_PROP_FORM",
      .ACaption = "تعريف شكل الأكواد",
      .LCaption = "ID Code Definitions",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "DICT_NAME", .Kind = dkCombo, .ACaption = "الإسم", .LCaption = "Name"},
          {.Id = "DICT_CAPTION", .ACaption = "الإسم", .LCaption = "Caption", .Row = 1},
          {.Id = "FORCE_TEXT", .Kind = dkCheck, .ACaption = "الإلتزام بالعنوان", .LCaption = "Force Caption", .Row = 1,
           .Col = 1},
          {.Id = "WIDTH", .Kind = dkNum, .ACaption = "العرض", .LCaption = "Width", .Row = 2},
          {.Id = "MAX_WIDTH", .Kind = dkNum, .ACaption = "أقصى عرض", .LCaption = "Max Width", .Row = 2, .Col = 1},
          {.Id = "USE_SYSTEM_PREFIX", .Kind = dkCheck, .ACaption = "يستخدم رقم النظام",
           .LCaption = "Use System Prefix", .Row = 3},
          {.Id = "HAS_ALTERNATE", .Kind = dkCheck, .ACaption = "له بديل عند الإيقاف",
           .LCaption = "Has Alternate when held", .Row = 3, .Col = 1},
          {.Id = "USE_USER_IN_PREFIX", .Kind = dkCheck, .ACaption = "يستخدم رقم المستخدم في الترقيم",
           .LCaption = "Use user id in System Prefix", .Row = 4},
          {.Id = "USER_WIDTH", .Kind = dkNum, .ACaption = "عرض رقم المستخدم", .LCaption = "User Id Width", .Row = 4,
           .Col = 1},
          {.Id = "SAVE2DICT_TRANS", .Kind = dkCheck, .ACaption = "حفظ الحركة", .LCaption = "Save Trans.", .Row = 5},
          {.Id = "DATA_SEC_TYPE", .Kind = dkCombo, .ACaption = "نوع سرية البيانات", .LCaption = "Data Sec. Type",
           .Row = 5, .Col = 1},
          {.Id = "USE_FOR_DISTRIBUTE", .Kind = dkCheck, .ACaption = "يستخدم للتوزيع", .LCaption = "Use For Distribute",
           .Row = 6},
          {.Id = "DISTR_IS_FORCED", .Kind = dkCheck, .ACaption = "الألتزام به", .LCaption = "Forced", .Row = 6,
           .Col = 1},
          {.Id = "DISTR_IS_COLUMN", .Kind = dkCheck, .ACaption = "يظهر كعمود", .LCaption = "Visible As Column",
           .Row = 7},
          {.Id = "VISIBLE_FOR_ALL", .Kind = dkCheck, .ACaption = "يظهر في كل النظم",
           .LCaption = "Visible in All Modules", .Row = 7, .Col = 1},
          // The modules' grid stands here; this row only gives it its place.
          {.Id = "MODULES_AREA", .Kind = dkLabel, .Row = 8, .Span = 2, .Rows = 5, .Caption_Width = 0},
      }};
  return decl;
}

// Any value other than LOGIC_TRUE gives "0"; Checked reads the same "1" back as true.
std::string Flag_Text(T_Logic v) { return v == LOGIC_TRUE ? "1" : "0"; }

}  // namespace

// The order matters: Build_Form_Decl creates the controls, Build_Modules_Grid then needs
// MODULES_AREA among them, and the handlers below are attached by id. Entries are read later, in
// Start.
TO_DICT_Prop_Form::TO_DICT_Prop_Form(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تسجـــيل البيان", "Save");
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  Build_Form_Decl(*this, Dict_Prop_Decl(), O_Custom_Bar::kHeight);
  Build_Modules_Grid();
  Register_Controls();

  if (O_Control* c = Ctrl("DICT_CAPTION")) c->Single_Value(LOGIC_FALSE);  // a caption per language
  // The width is the code format's, shown here and written back unchanged.
  for (const char* id : {"WIDTH", "MAX_WIDTH"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // The codes are the stored numbers as text: Load_Dict picks the item by
  // std::to_string(Data_Sec_Type), and Form_Props turns "1" into 1 and anything else into 0.
  if (O_ComboBox* sec = Combo("DATA_SEC_TYPE")) {
    sec->Add_raw_Item("0", "0", "حظر بيانات مختارة", "Prevent Selected Data");
    sec->Add_raw_Item("1", "1", "سماح ببيانات مختارة", "Allow Selected Data");
    sec->Refresh_Lists();
  }
  if (O_Control* c = Ctrl("DICT_NAME"))
    c->OnChangeValue = [this](O_Control&) {
      // While Fill_Dict_List refills the box its changes are ignored; it calls Load_Dict itself
      // once the list is complete.
      if (!f_loading) Load_Dict();
    };
  if (O_Control* c = Ctrl("USE_FOR_DISTRIBUTE"))
    c->OnChangeValue = [this](O_Control&) {
      // Load_Dict sets this check from the stored definition and fills the grid itself, so a
      // reaction here would read the modules a second time.
      if (!f_loading) Use_For_Distribute_Changed();
    };
  // A shortcut and not a stored property: ticking it ticks every row that has a module, while
  // unticking it leaves the rows as they are. Load_Dict resets it to "0" and Form_Props does not
  // read it.
  if (O_Control* c = Ctrl("VISIBLE_FOR_ALL"))
    c->OnChangeValue = [this](O_Control& all) {
      if (f_loading || Trim_Text(all.AsText()) != "1" || f_grid == nullptr) return;
      for (int r = 1; r <= f_grid->Row_Count(); ++r)
        if (!Trim_Text(f_grid->astext("DICT_MODULE_ID", r)).empty()) f_grid->astext("DD_ON", r, "1");
      f_grid->invalidate();
    };
  if (O_Control* c = Ctrl("USER_WIDTH"))
    c->OnPreValidate = [this](O_Control&, T_Logic& ok) {
      // The width has a meaning only with the user prefix on; Form_Props saves 0 when that check
      // is off, whatever text is left here.
      if (!Checked("USE_USER_IN_PREFIX")) ok = LOGIC_FALSE;
    };
  // Only a text entry with a table can distribute.
  if (O_Control* c = Ctrl("USE_FOR_DISTRIBUTE"))
    c->OnPreValidate = [this](O_Control&, T_Logic& ok) {
      if (F_Dict == nullptr || !Dict_Can_Distribute(*F_Dict)) ok = LOGIC_FALSE;
    };
}

void TO_DICT_Prop_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service.
  OnDoIt([this](platform::Component&) { Save_Id(); });
}

// The const_cast lets const methods such as Form_Props look controls up. The result is null when
// the component found is not an O_Control.
O_Control* TO_DICT_Prop_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_DICT_Prop_Form*>(this)->Get_Control(id));
}
O_ComboBox* TO_DICT_Prop_Form::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }
// A control that is not found counts as unticked.
bool TO_DICT_Prop_Form::Checked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c != nullptr && Trim_Text(c->AsText()) == "1";
}
bool TO_DICT_Prop_Form::Choose_Dict(std::string_view dict_id) { return Choose_Combo_Value(Combo("DICT_NAME"), dict_id); }

// The grid takes over the parent and bounds of the MODULES_AREA label, which is then hidden.
// Without that label no grid is created, which is why the other methods test f_grid before using
// it.
void TO_DICT_Prop_Form::Build_Modules_Grid() {
  auto* area = dynamic_cast<platform::Control*>(find_component("MODULES_AREA"));
  if (area == nullptr || area->parent() == nullptr) return;
  f_grid = new O_Grid(this);
  f_grid->set_name("MODULES_GRID");
  f_grid->ID("MODULES_GRID");
  f_grid->set_parent(area->parent());
  f_grid->set_bounds(area->left(), area->top(), area->width(), area->height());
  area->set_visible(false);
  f_grid->No_PopupMenu(true);
  // Adds one single-valued column with its start mode applied, and returns it so that the caller
  // can adjust it further.
  auto add = [this](const char* id, T_Control_Type kind, int order, int width, const char* a, const char* l,
                    T_Control_Mode mode) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Order(order);
    col->Col_Width(width);
    col->Caption().Assign(a, l);
    col->Single_Value(LOGIC_TRUE);
    col->Start_Mode(mode);
    col->Init_Mode();
    return col;
  };
  using enum T_Control_Mode;
  // DICT_MODULE_ID holds the module a row stands for, and is what Form_Props and Module_Row read.
  // The hidden MODULE_ID at the end is another thing: the module the dictionary entry itself
  // belongs to, the same in each row.
  add("DICT_MODULE_ID", T_Control_Type::IS_EDIT_COLUMN, 0, 60, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  // Module names differ by language, so this column gives up the single value that add has just
  // set.
  add("MODULE_NAME", T_Control_Type::IS_TEXT_COLUMN, 1, 380, "البرامج", "Module", CONTROL_IS_DISPLAYED_NON_STOP)
      ->Single_Value(LOGIC_FALSE);
  add("DD_ON", T_Control_Type::IS_CHECK_COLUMN, 2, 120, "يعمل في النظام", "Visible", CONTROL_IS_EDITED);
  add("MODULE_ID", T_Control_Type::IS_EDIT_COLUMN, 3, 60, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  // The rows are the modules; none is added or removed by hand.
  f_grid->Append = LOGIC_FALSE;
  f_grid->Init_Data();
}

// Hides the system prefix check when site ids are not in use; Form_Props then stores it as false.
// The changed mark is cleared last, after the filling of the controls.
void TO_DICT_Prop_Form::Start() {
  if (O_Control* c = Ctrl("USE_SYSTEM_PREFIX"); c && Main_Sys_Params().Use_Site_ID() == LOGIC_FALSE)
    c->Always_Hide_Org_Ctrl();
  if (f_grid != nullptr) {
    f_grid->Language(Language());
    for (O_Column* c : f_grid->Cols().Items()) c->Language(Language());
    f_grid->Adjust_Grid();
  }
  Fill_Dict_List();
  f_started = true;
  DataChanged(LOGIC_FALSE);
}

// Limits the form to one entry. An id the session does not know is dropped, so the full list is
// offered instead. Before Start has run the id is only remembered, and Start fills the list from
// it.
void TO_DICT_Prop_Form::Open_For_Dict(std::string_view dict_id) {
  f_only_dict = Trim_Upper(dict_id);
  if (get_session_dict(session_id(), f_only_dict) == nullptr) f_only_dict.clear();
  if (f_started) Fill_Dict_List();
}

void TO_DICT_Prop_Form::Fill_Dict_List() {
  const std::string sid = session_id();
  std::vector<T_Offered_Dict> offered;
  if (!f_only_dict.empty()) {
    if (const O_Dict* d = get_session_dict(sid, f_only_dict)) offered.push_back({d->Id(), d->Obj_Name.AText(), d->Obj_Name.LText()});
  } else {
    // Every module's basic and voucher entries.
    offered = Offered_Dicts(sid, Format_Form_Module_Ids(sid), [](const O_Dict& d, const std::string&) {
      return d.Status == T_Dict_Status::dtBasic || d.Status == T_Dict_Status::dtVoucher;
    });
  }
  O_ComboBox* box = Combo("DICT_NAME");
  f_loading = true;
  Fill_Dict_Names(*box, offered);
  f_loading = false;
  // The old entry is forgotten before the new list is used; with an empty list it stays null, and
  // Save_Id then has nothing to save.
  F_Dict = nullptr;
  if (box->Items_Count() > 0) {
    box->Selected_Item(0);
    Load_Dict();
  }
}

// Shows the stored properties of the chosen entry, dropping any unsaved edits. When the id names
// no entry, the controls keep their texts but F_Dict is null, so they cannot be saved under the
// previous entry.
void TO_DICT_Prop_Form::Load_Dict() {
  const std::string id = Combo_Value(Combo("DICT_NAME"));
  F_Dict = id.empty() ? nullptr : get_session_dict(session_id(), id);
  if (F_Dict == nullptr) return;
  const T_Dict_Props_Def def = Read_Dict_Props(session_id(), *F_Dict);
  f_loading = true;
  if (O_Control* c = Ctrl("DICT_CAPTION")) {
    // Both language buffers are filled directly, so the screen has to be refreshed from the buffer
    // of the control's current language.
    if (O_Value* v = c->Get_Buffer(T_Language::ARABIC)) v->AsText(def.ACaption);
    if (O_Value* v = c->Get_Buffer(T_Language::LATIN)) v->AsText(def.LCaption);
    c->DoBuffer2Screen(c->Language());
  }
  Ctrl("FORCE_TEXT")->AsText(Flag_Text(def.Force_Text));
  // The two widths come from the entry's code format and not from the definition just read.
  Ctrl("WIDTH")->AsText(std::to_string(F_Dict->Format.Length()));
  Ctrl("MAX_WIDTH")->AsText(std::to_string(Code_Format_Max_Width(*F_Dict)));
  Ctrl("USE_SYSTEM_PREFIX")->AsText(Flag_Text(def.Use_System_Prefix));
  Ctrl("USE_USER_IN_PREFIX")->AsText(Flag_Text(def.Use_User_Prefix));
  // A width of 0 is shown as a blank.
  Ctrl("USER_WIDTH")->AsText(def.User_Width > 0 ? std::to_string(def.User_Width) : std::string());
  Ctrl("HAS_ALTERNATE")->AsText(Flag_Text(def.Has_Alternate));
  Ctrl("SAVE2DICT_TRANS")->AsText(Flag_Text(def.Save_Dict_Trans));
  Choose_Combo_Value(Combo("DATA_SEC_TYPE"), std::to_string(def.Data_Sec_Type));
  Ctrl("USE_FOR_DISTRIBUTE")->AsText(Flag_Text(def.Use_For_Distribute));
  Ctrl("DISTR_IS_FORCED")->AsText(Flag_Text(def.Distr_Is_Forced));
  Ctrl("DISTR_IS_COLUMN")->AsText(Flag_Text(def.Distr_Is_Column));
  Ctrl("VISIBLE_FOR_ALL")->AsText("0");
  f_loading = false;
  Enable_Format_Ctrl(Ctrl("USE_FOR_DISTRIBUTE"), Dict_Can_Distribute(*F_Dict));
  if (def.Use_For_Distribute == LOGIC_TRUE)
    Fill_Modules_Grid(def.Modules);
  else if (f_grid != nullptr)
    f_grid->Init_Data();
  // The module rows can be ticked only while the entry is used for distribution.
  if (f_grid != nullptr) f_grid->set_enabled(def.Use_For_Distribute == LOGIC_TRUE);
  DataChanged(LOGIC_FALSE);
}

// One row per module: those the program has and those the entry is stored for (a row of a module
// the program lacks is kept, so a save never drops it unseen), in module order.
void TO_DICT_Prop_Form::Fill_Modules_Grid(const T_Strings& on) {
  // For example, with program modules "A" and "B" and a stored list of "C" alone, the rows are A
  // and B unticked and C ticked.
  if (f_grid == nullptr || F_Dict == nullptr) return;
  const std::string sid = session_id();
  std::vector<std::string> ids = Format_Form_Module_Ids(sid);
  for (const std::string& m : on)
    if (std::find(ids.begin(), ids.end(), m) == ids.end()) ids.push_back(m);
  // The ids are compared as text, so "10" would come before "2".
  std::sort(ids.begin(), ids.end());
  f_grid->Init_Data();
  for (const std::string& id : ids) {
    // A cleared grid can keep one empty row: the first module takes it, and later modules find the
    // last row filled and add their own.
    int row = f_grid->Row_Count();
    if (row < 1 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    const O_Module* m = get_session_module(sid, id);
    f_grid->astext("DICT_MODULE_ID", row, id);
    O_Column* name = f_grid->get_column_by_id("MODULE_NAME");
    // A module the session does not have is shown by its id in both languages.
    name->Set_AText(row, m ? m->Module_Name().AText() : id);
    name->Set_LText(row, m ? m->Module_Name().LText() : id);
    f_grid->astext("DD_ON", row, Index_Of_Text(id, on) >= 0 ? "1" : "0");
    f_grid->astext("MODULE_ID", row, F_Dict->Module_Id);
    f_grid->Paint_Row(row);
  }
}

// Rows count from 1, so 0 means that no row has the module. Both sides are trimmed and upper-cased
// before they are compared.
int TO_DICT_Prop_Form::Module_Row(std::string_view module_id) const {
  if (f_grid == nullptr) return 0;
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (Trim_Upper(f_grid->astext("DICT_MODULE_ID", r)) == Trim_Upper(module_id)) return r;
  return 0;
}

// Ticking reads the stored modules again, which replaces any ticks made in the grid since the last
// save. Unticking only disables the grid: its rows stay visible, but Form_Props leaves them out.
void TO_DICT_Prop_Form::Use_For_Distribute_Changed() {
  const bool on = Checked("USE_FOR_DISTRIBUTE");
  if (f_grid == nullptr) return;
  f_grid->set_enabled(on);
  if (on && F_Dict != nullptr) Fill_Modules_Grid(Read_Dict_Modules(session_id(), F_Dict->Id()));
}

// Builds the definition to save from the screen alone. WIDTH, MAX_WIDTH and VISIBLE_FOR_ALL are
// not part of it.
T_Dict_Props_Def TO_DICT_Prop_Form::Form_Props() const {
  T_Dict_Props_Def def;
  if (O_Control* c = Ctrl("DICT_CAPTION")) {
    if (O_Value* v = c->Get_Buffer(T_Language::ARABIC)) def.ACaption = Trim_Text(v->AsText());
    if (O_Value* v = c->Get_Buffer(T_Language::LATIN)) def.LCaption = Trim_Text(v->AsText());
  }
  auto flag = [this](const char* id) { return Checked(id) ? LOGIC_TRUE : LOGIC_FALSE; };
  def.Force_Text = flag("FORCE_TEXT");
  // With site ids off the check is hidden, so its text is ignored and false is stored.
  def.Use_System_Prefix = Main_Sys_Params().Use_Site_ID() == LOGIC_FALSE ? LOGIC_FALSE : flag("USE_SYSTEM_PREFIX");
  def.Use_User_Prefix = flag("USE_USER_IN_PREFIX");
  // A typed 4 is saved as 4 with the user prefix ticked and as 0 without it; a negative number
  // becomes 0.
  def.User_Width = def.Use_User_Prefix == LOGIC_TRUE ? std::max(0, Whole_Number(Ctrl("USER_WIDTH")->AsText())) : 0;
  def.Has_Alternate = flag("HAS_ALTERNATE");
  def.Save_Dict_Trans = flag("SAVE2DICT_TRANS");
  def.Data_Sec_Type = Combo_Value(Combo("DATA_SEC_TYPE")) == "1" ? 1 : 0;
  def.Use_For_Distribute = flag("USE_FOR_DISTRIBUTE");
  def.Distr_Is_Forced = flag("DISTR_IS_FORCED");
  def.Distr_Is_Column = flag("DISTR_IS_COLUMN");
  // Without distribution the module list stays empty, even if rows are still ticked in the
  // disabled grid.
  if (def.Use_For_Distribute == LOGIC_TRUE && f_grid != nullptr)
    for (int r = 1; r <= f_grid->Row_Count(); ++r) {
      const std::string id = Trim_Upper(f_grid->astext("DICT_MODULE_ID", r));
      if (!id.empty() && Trim_Text(f_grid->astext("DD_ON", r)) == "1") def.Modules.push_back(id);
    }
  return def;
}

// Returns 0 without a message when no entry is loaded. A failed save is reported and returns
// before the reload, so what the user typed stays on the screen to be corrected.
T_Result TO_DICT_Prop_Form::Save_Id() {
  if (F_Dict == nullptr) return 0;
  if (const T_Result r = Save_Dict_Props(session_id(), *F_Dict, Form_Props()); r != 0) {
    Execute_Error(r);
    return r;
  }
  // Success is announced through the same call as errors, with DATA_SAVED as its code. The reload
  // then shows the properties as stored and clears the changed mark.
  Execute_Error(DATA_SAVED);
  Load_Dict();
  return 0;
}

T_Result Open_Dict_Props_For(O_MedForm& form) {
  return Open_Dict_Admin_Form<TO_DICT_Prop_Form>(form, TO_DICT_Prop_Form::Form_Id);
}

// Makes the form known in two ways: by its id, through a factory that creates it under the given
// owner, and as the opener of the "DICT_ATTR" admin entry, which ignores its text argument.
void Register_Dict_Props_Form() {
  Register_Form_Class(TO_DICT_Prop_Form::Form_Id, [](platform::Component* o) { return new TO_DICT_Prop_Form(o); });
  Set_Form_Admin_Entry_Opener("DICT_ATTR", [](O_MedForm& form, std::string_view) { return Open_Dict_Props_For(form); });
}

}  // namespace zyl
