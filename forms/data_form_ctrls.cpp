// The data-entry form's operations over its controls as a whole: clearing from a place in the tab
// order, validating, setting values with their validation, modes and the edit buttons, and the
// companion controls that stand on the screen for their hidden main controls.

#include <vector>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "forms/data_form.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "foundation/text.h"
#include "platform/ui/pages.h"

namespace zyl {

namespace {

// The tab sheet a control sits on (the nearest one above it); null off the pages.
const platform::TabSheet* Sheet_Of(const platform::Control& control) {
  // The walk starts at the parent, so the control itself is not tested. With nested pages the
  // innermost sheet is the answer.
  for (const platform::WinControl* p = control.parent(); p; p = p->parent())
    if (const auto* sheet = dynamic_cast<const platform::TabSheet*>(p)) return sheet;
  return nullptr;
}

bool Is_Grid(const O_Control* c) {
  return dynamic_cast<const O_Custom_Grid*>(c) != nullptr;
}

// The form's controls, copied: validation handlers may add or remove controls.
std::vector<O_Control*> Controls_Of(O_Form& form) {
  // Null entries are dropped here, which is why the loops over this copy use each pointer without
  // a test. Controls added during such a loop are not visited by it.
  std::vector<O_Control*> all;
  for (int i = 0; i < form.Form_Controls().count(); ++i)
    if (O_Control* c = form.Form_Controls().Get_Index(i)) all.push_back(c);
  return all;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Clearing and validating from a place in the tab order

bool O_Form::Keeps_Control(const O_Control& control, int order, const platform::WinControl* page) const {
  // True means the control lies before the given place and must be left alone; one the form does
  // not own is kept too. With a sheet of index 2 and order 5, controls off the pages and those on
  // sheet 1 are kept whatever their tab order. On sheet 2 tab order 4 is kept and 5 is not, and
  // sheet 3 is not kept. When page is null or no tab sheet, only controls off the pages with a
  // lower tab order are kept.
  if (control.owner() != this) return false;
  const platform::TabSheet* mine = Sheet_Of(control);
  if (const auto* sheet = dynamic_cast<const platform::TabSheet*>(page)) {
    if (!mine) return true;
    if (mine == sheet) return control.tab_order() < order;
    return mine->page_index() < sheet->page_index();
  }
  return !mine && control.tab_order() < order;
}

// The control standing exactly at the given order is reset too, because Keeps_Control compares
// with a strict less-than.
void O_Form::Clear_From_Control(int order, platform::WinControl* page) {
  for (O_Control* c : Controls_Of(*this))
    if (!Keeps_Control(*c, order, page)) c->Init_Data();
}

// Grids, controls before the place and empty controls are passed over, so a missing value does not
// fail here. The first refusal ends the loop, and the controls after it are not validated.
T_Logic O_Form::Valid_Filled_Control(int order, platform::WinControl* page) {
  for (O_Control* c : Controls_Of(*this)) {
    if (Is_Grid(c) || Keeps_Control(*c, order, page) || c->Empty_Data() == LOGIC_TRUE) continue;
    if (c->DoValidate() != LOGIC_TRUE) return LOGIC_FALSE;
  }
  return LOGIC_TRUE;
}

T_Logic O_Form::Valid_Controls_Has_Def_Values() {
  for (O_Control* c : Controls_Of(*this))
    if (!Is_Grid(c) && c->Has_Default() == LOGIC_TRUE && c->DoValidate() != LOGIC_TRUE) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

// ---------------------------------------------------------------------------------------------
// One control by id

T_Logic O_Form::Clear_Control(std::string_view id) {
  // An id that finds nothing, or finds something that is not an O_Control, ends as null after the
  // cast and is answered with LOGIC_FALSE.
  auto* c = dynamic_cast<O_Control*>(Get_Control(id));
  if (!c) return LOGIC_FALSE;
  c->Clear_Data();
  return LOGIC_TRUE;
}

T_Logic O_Form::Init_Control(std::string_view id) {
  auto* c = dynamic_cast<O_Control*>(Get_Control(id));
  if (!c) return LOGIC_FALSE;
  c->Init_Data();
  return LOGIC_TRUE;
}

// The result of Clear_Control is dropped, so an unknown id passes without notice.
void O_Form::clear_ctrl_by_name(std::string_view id) {
  Clear_Control(id);
}

bool O_Form::Go_TO_Control(O_CustomControl& control) {
  // The pages holding the control are shown first, the outermost first.
  std::vector<const platform::TabSheet*> sheets;
  // Each sheet found on the way up is put at the front: a control on an inner sheet within an
  // outer one gives outer, inner. The outer page is therefore active before the inner one is
  // chosen.
  for (const platform::WinControl* p = control.parent(); p; p = p->parent())
    if (const auto* sheet = dynamic_cast<const platform::TabSheet*>(p)) sheets.insert(sheets.begin(), sheet);
  for (const platform::TabSheet* sheet : sheets)
    if (platform::PageControl* pages = sheet->page_control())
      pages->set_active_page(const_cast<platform::TabSheet*>(sheet));
  platform::WinControl* target = &control;
  // The focus goes to the inner edit control when there is one that can take it, otherwise to the
  // control itself.
  if (auto* c = dynamic_cast<O_Control*>(&control); c && c->Edit_Ctrl() && c->Edit_Ctrl()->can_focus())
    target = c->Edit_Ctrl();
  if (!target->can_focus()) return false;
  return target->set_focus();
}

bool O_Form::Go_To_Key_Control() {
  // A key control that refuses the focus does not end the search; the next visible and enabled one
  // is tried.
  for (O_Control* key : Form_Key_Controls())
    if (key->visible() && key->enabled() && Go_TO_Control(*key)) return true;
  return false;
}

bool O_Form::Go_Control_Id(std::string_view id) {
  O_CustomControl* c = Get_Control(id);
  return c && Go_TO_Control(*c);
}

T_Logic O_Form::Validate_Control(std::string_view id) {
  auto* c = dynamic_cast<O_Control*>(Get_Control(id));
  // An unknown id counts as valid here, unlike in Clear_Control and Init_Control, which report it
  // as LOGIC_FALSE.
  return c ? c->DoValidate() : LOGIC_TRUE;
}

T_Result O_Form::valid_ctrl_by_name(std::string_view id) {
  auto* c = dynamic_cast<O_Control*>(Get_Control(id));
  if (!c) return 0;
  // The yes or no of the validation is ignored, since the caller wants the code it leaves behind.
  // The code must be read after the call.
  c->DoValidate();
  return c->Last_Valid_Code();
}

T_Logic O_Form::Validate_Form() {
  // Grids and empty controls are validated as well, which Valid_Filled_Control leaves out.
  for (O_Control* c : Controls_Of(*this))
    if (c->DoValidate() != LOGIC_TRUE) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

T_Logic O_Form::Validate_Key_Controls() {
  for (O_Control* c : Form_Key_Controls())
    if (c->DoValidate() != LOGIC_TRUE) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

T_Result O_Form::set_ctrl_value(std::string_view id, std::string_view value, T_Logic only_if_empty) {
  auto* c = dynamic_cast<O_Control*>(Get_Control(id));
  if (!c) return 0;
  // With only_if_empty set, a control holding 5 that is offered 7 keeps its 5, is not validated,
  // and 0 is returned. An unknown id also gives 0, so 0 does not prove that the value was stored.
  if (only_if_empty == LOGIC_TRUE && c->Empty_Data() != LOGIC_TRUE) return 0;
  c->AsText(value);
  c->Force_DoValidate();
  return c->Last_Valid_Code();
}

T_Result O_Form::set_form_ctrl_value(std::string_view id, O_Control& source, T_Logic only_if_empty) {
  // An empty source leaves the target as it is, so this call cannot be used to blank a control.
  if (source.Empty_Data() == LOGIC_TRUE) return 0;
  return set_ctrl_value(id, source.AsText(), only_if_empty);
}

void O_Form::UnDo_Form() {
  for (O_Control* c : Controls_Of(*this)) c->UnDo();
}

void O_Form::Swap_Data() {
  for (O_Control* c : Controls_Of(*this)) c->Swap();
}

void O_Form::Init_Swap_Data() {
  for (O_Control* c : Controls_Of(*this)) c->Init_Swap_Value();
}

// ---------------------------------------------------------------------------------------------
// Modes and edit buttons

void O_Form::set_Controls_mode(T_Control_Mode mode) {
  for (O_Control* c : Controls_Of(*this)) c->Ctrl_Mode(mode);
}

void O_Form::set_Controls_org_mode(T_Control_Mode mode) {
  for (O_Control* c : Controls_Of(*this)) {
    // The original mode is set first, since Init_Mode runs on the control straight after it.
    c->Ctrl_Org_Mode(mode);
    c->Init_Mode();
  }
}

void O_Form::Hide_Controls() {
  set_Controls_mode(T_Control_Mode::CONTROL_IS_HIDDEN);
}

void O_Form::Make_Form_Hidden() {
  Hide_Controls();
  Set_Edit_Buttons_Status(LOGIC_FALSE);
}

void O_Form::Make_Form_Displayed() {
  // A control that is hidden stays hidden. Grids skip that test and are put in the displayed mode
  // regardless.
  for (O_Control* c : Controls_Of(*this))
    if (Is_Grid(c) || c->Is_Hidden() != LOGIC_TRUE) c->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  Set_Edit_Buttons_Status(LOGIC_FALSE);
}

// The counterpart of Make_Form_Hidden and Make_Form_Displayed: both switch the edit buttons off,
// and this switches them on again.
void O_Form::Init_Form_Mode() {
  for (O_Control* c : Controls_Of(*this)) c->Init_Mode();
  Set_Edit_Buttons_Status(LOGIC_TRUE);
}

void O_Form::Set_Data_Entry_Buttons(T_Logic on_off) {
  for (std::string_view b : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE"})
    Set_Button_Status(b, on_off);
}

void O_Form::Set_Edit_Buttons_Status(T_Logic on_off) {
  Set_Data_Entry_Buttons(on_off);
  // The clear button is handled apart from the other three, so Set_Data_Entry_Buttons alone does
  // not touch it.
  Set_Button_Status("SYS_BTN_CLEAR_FORM", on_off);
}

void O_Form::Show_First_Pages() {
  // Page controls without pages are skipped, as they have no index 0 to show.
  for (int i = 0; i < component_count(); ++i)
    if (auto* pages = dynamic_cast<platform::PageControl*>(component(i)); pages && pages->page_count() > 0)
      pages->set_active_page_index(0);
}

// ---------------------------------------------------------------------------------------------
// Main controls and their companions

namespace {

// One control's value into another (both languages when the receiver keeps two).
void Copy_Ctrl_Value(O_Control& from, O_Control& to) {
  // The receiver decides the branch, so copying from A to B and back again may use different
  // branches.
  if (to.Two_Values()) {
    to.AText(from.AText());
    to.LText(from.LText());
  } else {
    to.AsText(from.AsText());
  }
}

// The companion's value into its main control.
O_Control* Hand_To_Main(O_Control& control) {
  // Null tells the caller that there is no main control to ask. Otherwise the main control already
  // holds the companion's value on return.
  auto* main = dynamic_cast<O_Control*>(control.Main_Control());
  if (main) Copy_Ctrl_Value(control, *main);
  return main;
}

O_Column* Hand_Cell_To_Main(O_Column& column, int row) {
  auto* main = dynamic_cast<O_Column*>(column.Main_Control());
  // The row counts from 1 and must exist in both columns: with 12 cells here and 10 in the main
  // column, row 11 gives null and nothing is copied.
  if (!main || row < 1 || row > main->Cells_Count() || row > column.Cells_Count()) return nullptr;
  for (T_Language language : {T_Language::ARABIC, T_Language::LATIN})
    main->Get_Cell_Value(language, row).Assign_Value(&column.Get_Cell_Value(language, row));
  return main;
}

}  // namespace

// Puts a combo box in the place of a control and links the two. Null is returned, with nothing
// changed, when the control is always hidden or already has a companion by name.
O_ComboBox* O_Form::Create_Client_Combo(O_Control& control) {
  if (control.Ctrl_Org_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN) return nullptr;
  // A control named acc_no gets the companion ACC_NO_CLIENT. The search for that name keeps a
  // second call from adding another.
  const std::string name = Upper_Text(Trim_Text(control.name())) + "_CLIENT";
  for (O_Control* c : Controls_Of(*this))
    if (Upper_Text(Trim_Text(c->name())) == name) return nullptr;
  auto* combo = new O_ComboBox(this);
  combo->set_name(name);
  combo->ID(name);
  combo->set_parent(control.parent());
  // The companion stands where the control stood; the control keeps the binding, hidden.
  const T_Control_Mode mode = control.Ctrl_Mode();
  // The mode was read before this call, so the combo receives the mode the control had before it
  // was hidden, both as its original and as its current mode.
  control.Hide_Org_Ctrl();
  combo->Main_Control(&control);
  combo->Ctrl_Org_Mode(mode);
  combo->Language(control.Language());
  combo->set_bounds(control.left(), control.top(), control.width(), control.height());
  combo->Put_Caption_Width(control.Caption_Width());
  combo->Dict_ID(control.Dict_ID());
  combo->Load_From_Dict();
  combo->Master_FldName_Arab(control.Master_FldName_Arab());
  combo->Master_FldName_Latin(control.Master_FldName_Latin());
  combo->Master_Table_Info(control.Master_Table_Info());
  combo->set_tab_order(control.tab_order());
  combo->Caption().Assign(control.Caption());
  combo->OnInitData = control.OnInitData;
  // The control's own validation handlers are not copied. These hooks pass the value to the
  // control and let it validate, so its rules stay in one place.
  combo->OnValidate = [this](O_Control& c, T_Logic& ok) { Validate_Main_Ctrl(c, ok); };
  combo->OnPreValidate = [this](O_Control& c, T_Logic& ok) { PreValidate_Main_Ctrl(c, ok); };
  combo->Load_Data_Form_Master_table();
  // The save flag moves over, so the two do not both carry it. Show_Value_Refusal looks at flagged
  // controls outside grids, and so finds the combo once Adjust_Main_Controls has given it the
  // field names.
  combo->F_Saved2Disk = control.F_Saved2Disk;
  control.F_Saved2Disk = false;
  combo->Ctrl_Mode(mode);
  Add_Form_Control(combo);
  return combo;
}

void O_Form::Create_Main_Controls() {
  for (O_Control* c : Controls_Of(*this)) {
    auto* grid = dynamic_cast<O_Custom_Grid*>(c);
    if (!grid) {
      // A code control of a combo dictionary shows as a choice list of its codes.
      const O_Dict* dict = c->Dictionary();
      // Only a control that is neither a companion nor has one, is not in the key order and is not
      // a combo already is replaced.
      if (!c->Main_Control() && !c->Client_Control() && c->F_Key_Order == 0 &&
          !dynamic_cast<O_PreComboBox*>(c) && dict && dict->Ctrl_Type == T_Control_Type::IS_COMBO)
        Create_Client_Combo(*c);
      continue;
    }
    // The grid's extra columns from the records of its codes (the company's stored choice).
    grid->Create_Extra_Grid_Data_Form();
    // This runs before the loop below, which then sees the column list as both calls leave it.
    grid->Create_Main_Columns();
    // A companion column answers through its main column.
    for (O_Column* col : grid->Cols().Items()) {
      // A column without a main column keeps the handlers it has.
      if (!dynamic_cast<O_Column*>(col->Main_Control())) continue;
      col->On_Valid = [this](O_Column& column, int row, T_Logic& ok) {
        Validate_Main_Column(column, row, ok);
      };
      col->On_PreValid = [this](O_Column& column, int row, T_Logic& ok) {
        PreValidate_Main_Column(column, row, ok);
      };
    }
  }
}

// Field names go from main to companion, but the value goes the other way, from companion to main.
// Copy_Main_Controls_Data carries values from main to companion, so swapping the two calls changes
// which value survives.
void O_Form::Adjust_Main_Controls() {
  for (O_Control* c : Controls_Of(*this)) {
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      grid->Adjust_Main_Columns();
      continue;
    }
    auto* main = dynamic_cast<O_Control*>(c->Main_Control());
    if (!main) continue;
    c->Fld_Name_Arab(main->Fld_Name_Arab());
    c->Fld_Name_Latin(main->Fld_Name_Latin());
    Copy_Ctrl_Value(*c, *main);
  }
  // The declared calculated controls and columns register their expressions.
  Set_Ctrls_Parse_Exp();
}

void O_Form::Copy_Main_Controls_Data() {
  for (O_Control* c : Controls_Of(*this)) {
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      grid->Copy_Main_Columns_Data();
      continue;
    }
    if (auto* main = dynamic_cast<O_Control*>(c->Main_Control())) Copy_Ctrl_Value(*main, *c);
  }
}

void O_Form::Validate_Main_Ctrl(O_Control& control, T_Logic& ok) {
  // The main control takes the new value before it is validated, and keeps it even when the answer
  // is no. Without a main control, ok stays as the caller set it.
  if (O_Control* main = Hand_To_Main(control)) ok = main->DoValidate();
}

void O_Form::PreValidate_Main_Ctrl(O_Control& control, T_Logic& ok) {
  if (O_Control* main = Hand_To_Main(control)) ok = main->DoPreValidate();
}

void O_Form::Validate_Main_Column(O_Column& column, int row, T_Logic& ok) {
  // Works like Validate_Main_Ctrl for one cell; a row outside either column also leaves ok
  // untouched.
  if (O_Column* main = Hand_Cell_To_Main(column, row)) ok = main->Validate_Cell(row);
}

void O_Form::PreValidate_Main_Column(O_Column& column, int row, T_Logic& ok) {
  if (O_Column* main = Hand_Cell_To_Main(column, row)) ok = main->PreValidate_Cell(row);
}

}  // namespace zyl
