/*
 * Manages a grid's columns and rows, and reads and writes its cells by column id and row number,
 * with rows counted from 1. Cell values live in the column objects, while a row's mode, activity
 * and changed flag live in row infos, so sorting and swapping must rearrange both alike. Cell
 * routines tolerate an id that names no column: reads give a neutral value and writes do nothing.
 * Questions to the surrounding form go to Host when it is set, otherwise to the form found from
 * the control. Key columns are parsed from Row_Key_Col_Id on demand and kept until that text
 * changes.
 */
#include "grids/custom_grid.h"

#include <algorithm>
#include <utility>

#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/cell_compare.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/flag_scope.h"
#include "grids/grid_keys.h"
#include "controls/form_services.h"
#include "platform/ui/form.h"

namespace zyl {

namespace {

// Both kinds of hiding count alike for rows. CONTROL_IS_DISPLAYED_NON_STOP is not among them: such
// a row stays out of the cursor's way but is not treated as hidden.
bool is_hidden_mode(T_Control_Mode m) {
  return m == T_Control_Mode::CONTROL_IS_HIDDEN || m == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN;
}

}  // namespace

O_Custom_Grid::O_Custom_Grid(platform::Component* owner)
    : O_Control(owner),
      f_popup(std::make_unique<O_PopupMenu>()),
      f_unknown_value(O_Value::Create(T_Data_Type::IS_UNKNOWN)) {
  Set_Ctrl_Type();
  Transparent(false);
  set_bounds(10, 10, 200, 300);
  set_scroll_bars(platform::ScrollBars::ssBoth);
  set_tab_stop(true);
  // A click takes the focus through the grid's own mouse handling (grid_mouse.cpp).
  set_focus_on_click(false);
  // The grid asks for Tab, the arrows and Return itself, because ordinary focus navigation could
  // otherwise take these keys before they reach it.
  set_wants(platform::WantKey::wkTab, true);
  set_wants(platform::WantKey::wkArrows, true);
  set_wants(platform::WantKey::wkReturn, true);
  Build_Popup_Menu();
}

O_Custom_Grid::~O_Custom_Grid() {
  // The columns belong to the form and may outlive the grid: they forget it.
  for (O_Column* c : f_cols.Items()) c->f_grid = nullptr;
  f_cols.Clear();
  f_key_cols.Clear();
}

void O_Custom_Grid::ID(std::string_view id) {
  O_Control::ID(id);
  invalidate();
}

// The base class takes the language first, so that the scroll bar side and the column layout below
// are worked out from the new state. Setting the current language again does nothing.
void O_Custom_Grid::Language(T_Language language) {
  if (language == Language()) return;
  O_Control::Language(language);
  set_left_scroll_bar(right2left());
  for (O_Column* c : f_cols.Items()) c->Language(language);
  // The columns are laid out again for the new direction; the cursor stays on its cell, and the
  // editor of a cell being edited moves with it.
  const int col = f_current_col;
  Adjust_Grid();
  // The remembered index is put back only if it still names a column; a negative one, meaning no
  // column, is left to whatever Adjust_Grid set.
  if (col >= 0 && col < columncount()) {
    f_current_col = col;
    f_old_col = col;
    // With horizontal scrolling, the restored column may lie past the last visible one, so the
    // visible range is moved to include it.
    if (f_scroll_horizontal && col > f_last_visible_col) Set_Last_Visible_Col(col);
  }
  Adjust_ScrollIng();
  if (O_Column* c = Current_Column(); c != nullptr && c->Col_Is_Focused() == '1') c->Refresh_Edit_Control();
  invalidate();
}

// Password mode has no meaning for a grid and is ignored, as is the mode already set. Hiding
// changes only the visibility and leaves the enabled state alone; the displayed and edited modes
// switch on both. Modes not listed in the switch are stored by the base class without touching
// either.
void O_Custom_Grid::Ctrl_Mode(T_Control_Mode mode) {
  if (mode == F_Mode || mode == T_Control_Mode::CONTROL_IS_PASSWORD) return;
  O_Control::Ctrl_Mode(mode);
  switch (mode) {
    case T_Control_Mode::CONTROL_IS_EDITED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
    case T_Control_Mode::CONTROL_IS_ALWAYS_EDITED:
    case T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED:
      set_enabled(true);
      set_visible(true);
      break;
    case T_Control_Mode::CONTROL_IS_HIDDEN:
    case T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN:
      set_visible(false);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The holding form

void O_Custom_Grid::Form_Data_Changed() {
  if (Host != nullptr) {
    Host->Data_Changed();
  } else if (O_Form_Services* form = Get_Control_O_Form(this)) {
    form->DataChanged(LOGIC_TRUE);
  }
}

// With neither a Host nor a form to ask, the result is 0.
T_Result O_Custom_Grid::Form_Valid_Cell_Id(O_Column& column, int row) {
  if (Host != nullptr) return Host->Valid_Cell_Id(column, row);
  O_Form_Services* form = Get_Control_O_Form(this);
  return form != nullptr ? form->Valid_Cell_Id(column, row) : 0;
}

// During a bulk fill the form remembered by Begin_Bulk_Fill is used, which saves a search for it
// on each cell. If none was found then, no new search is made until the fill ends.
void O_Custom_Grid::Form_Calc_Exp_Ctrl(O_Column& column, int row) {
  if (Host != nullptr) {
    Host->Calc_Exp_Ctrl(column, row);
  } else if (O_Form_Services* form = f_bulk_fill ? f_bulk_form : Get_Control_O_Form(this)) {
    form->Calc_Exp_Ctrl(column, row);
  }
}

// Must be paired with End_Bulk_Fill. The state is a plain flag and not a counter, so with nested
// fills the first End_Bulk_Fill ends them all. The form found here has to stay alive until then,
// because only its pointer is kept.
void O_Custom_Grid::Begin_Bulk_Fill() {
  f_bulk_fill = true;
  f_bulk_form = Get_Control_O_Form(this);
  f_bulk_user = get_session_user_id(session_id());
}

// Forgets the remembered form and user so that neither is used after the fill, then brings the
// scroll ranges up to date once for all the rows added.
void O_Custom_Grid::End_Bulk_Fill() {
  f_bulk_fill = false;
  f_bulk_form = nullptr;
  f_bulk_user.clear();
  Set_Scroll_Ranges();
}

// A form that is being cleared or is hidden counts as closing too, not just one that is being
// closed. Without a Host or a form the answer is false.
bool O_Custom_Grid::Form_Is_Closing() const {
  if (Host != nullptr) return Host->Form_Is_Closing();
  const O_Form_Services* form = Get_Parent_Abs_Form(this);
  return form != nullptr &&
         (form->Running_State(T_Form_Operation::foClear) == LOGIC_TRUE ||
          form->Running_State(T_Form_Operation::foClose) == LOGIC_TRUE || form->in_hidden_state());
}

// The control's own check comes first, and its refusal ends the test before the current cell is
// looked at. DoValidate follows the same order.
T_Logic O_Custom_Grid::DoPreValidate() {
  if (O_Control::DoPreValidate() != LOGIC_TRUE) return LOGIC_FALSE;
  return PreValid_Cell(Current_Col_Id(), Current_Row());
}

T_Logic O_Custom_Grid::DoValidate() {
  if (O_Control::DoValidate() != LOGIC_TRUE) return LOGIC_FALSE;
  return Valid_Cell(Current_Col_Id(), Current_Row());
}

// ---------------------------------------------------------------------------------------------
// Columns

void O_Custom_Grid::Insert_Column(O_Column* col) {
  if (col->Counter() == '1')
    f_cols.Items().insert(f_cols.Items().begin(), col);
  else
    f_cols.Add(col);
  Sort_Columns();
}

void O_Custom_Grid::Remove_Column(O_Column* col) {
  f_cols.Remove(col);
  f_key_cols.Remove(col);
  // Emptying the remembered text makes it differ from a filled Row_Key_Col_Id, so the next key_col
  // or Empty_Key_Row call builds the key list afresh.
  f_key_cols_text.clear();
  Sort_Columns();
}

// For a column that is going away: each pointer to it held in these lists and in f_accessed_col is
// dropped. No sort is needed, since taking one column out leaves the order of the rest as it was.
void O_Custom_Grid::Column_Dying(O_Column* col) {
  f_cols.Remove(col);
  f_key_cols.Remove(col);
  f_key_cols_text.clear();
  if (f_accessed_col == col) f_accessed_col = nullptr;
}

// The comparison is exact, including case, and either language's field name will do. When several
// columns share a name, the first in grid order wins.
O_Column* O_Custom_Grid::get_column_by_fld_name(std::string_view name) const {
  for (O_Column* c : f_cols.Items())
    if (c->Fld_Name_Arab() == name || c->Fld_Name_Latin() == name) return c;
  return nullptr;
}

std::string O_Custom_Grid::Col_Id_Of(int index) const {
  O_Column* c = get_column(index);
  return c != nullptr ? c->ID() : std::string();
}

// An edit control type and its matching column type give the same class, for example IS_COMBO and
// IS_COMBO_COLUMN both give O_Combo_Column. Any type not listed gives an O_ID_Column, so the
// result is never null.
O_Column* O_Custom_Grid::Add_column(std::string_view col_id, T_Control_Type kind) {
  // The new column belongs to the grid's own owner, so it can outlive the grid; only a grid
  // without an owner owns its columns itself.
  platform::Component* owner = this->owner() != nullptr ? this->owner() : this;
  O_Column* col = nullptr;
  switch (kind) {
    case T_Control_Type::IS_TEXT_EDIT:
    case T_Control_Type::IS_TEXT_COLUMN:
      col = new O_Text_Column(owner);
      break;
    case T_Control_Type::IS_DATE_EDIT:
    case T_Control_Type::IS_DATE_COLUMN:
      col = new O_Date_Column(owner);
      break;
    case T_Control_Type::IS_NUM_EDIT:
    case T_Control_Type::IS_NUM_COLUMN:
      col = new O_Num_Column(owner);
      break;
    case T_Control_Type::IS_CHECK:
    case T_Control_Type::IS_CHECK_COLUMN:
      col = new O_Check_Column(owner);
      break;
    case T_Control_Type::IS_MEMO_CTRL:
    case T_Control_Type::IS_MEMO_COLUMN:
      col = new O_Memo_Column(owner);
      break;
    case T_Control_Type::IS_PICTURE:
    case T_Control_Type::IS_IMAGE_COLUMN:
      col = new O_Image_Column(owner);
      break;
    case T_Control_Type::IS_BTN_COLUMN:
    case T_Control_Type::IS_BUTTON:
      col = new O_Btn_Column(owner);
      break;
    case T_Control_Type::IS_COMBO:
    case T_Control_Type::IS_COMBO_COLUMN:
      col = new O_Combo_Column(owner);
      break;
    case T_Control_Type::IS_COUNTER_COLUMN:
      col = new O_Counter_Column(owner);
      break;
    default:
      col = new O_ID_Column(owner);
      break;
  }
  // The component name is the id in upper case, while the id itself is passed on as given. Id and
  // language are set before Place_On_Grid so that the column arrives there complete.
  col->set_name(Upper_Text(col_id));
  col->ID(col_id);
  col->Language(Language());
  col->Place_On_Grid(this);
  return col;
}

// ---------------------------------------------------------------------------------------------
// Rows and cells

int O_Custom_Grid::Row_Count() const {
  O_Column* c = get_column(0);
  return c != nullptr ? c->Cells_Count() : 0;
}

// Rows count from 1 but the info list counts from 0, so row 1 is entry 0. Callers must expect null
// for a row without an info.
O_Row_Info* O_Custom_Grid::Row_Info(int row) const {
  return f_rows_info.Get_Row_Info(row - 1);
}
O_Row_Info* O_Custom_Grid::Get_Row_Info(int row) {
  return Row_Info(row);
}
// Unlike Row_Info, this takes the list's own index, counted from 0, and does not shift it.
O_Row_Info* O_Custom_Grid::Deleted_Row_Info(int index) const {
  return f_deleted_rows_info.Get_Row_Info(index);
}

T_Logic O_Custom_Grid::Valid_Cell_Location(std::string_view col_id, int row) const {
  return Valid_row_Location(row) && get_column_by_id(col_id) != nullptr ? '1' : '0';
}

O_Value& O_Custom_Grid::Cells(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  if (c == nullptr) {
    // One shared value serves all unknown ids, so it is reset on each such call and whatever a
    // caller wrote into it earlier is lost. The handler is removed first, so that the reset cannot
    // set off a handler left by an earlier caller.
    f_unknown_value->OnChange = nullptr;
    f_unknown_value->Data_Type(T_Data_Type::IS_UNKNOWN);
    f_unknown_value->Clear();
    return *f_unknown_value;
  }
  return c->Get_Cell_Value(Language(), row);
}

void O_Custom_Grid::Set_Cell_Value(std::string_view col_id, int row, const O_Value& value) {
  if (O_Column* c = get_column_by_id(col_id)) c->Assign_Value2cell(value, row);
}

std::string O_Custom_Grid::astext(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  return c != nullptr ? c->Get_Cell_Value(Language(), row).AsText() : std::string();
}

void O_Custom_Grid::astext(std::string_view col_id, int row, std::string_view text) {
  O_Column* c = get_column_by_id(col_id);
  // A row without cell info is skipped, so a write outside the rows has no effect. The number
  // writer below does the same.
  if (c != nullptr && c->Get_Cell_Info(row) != nullptr) c->Get_Cell_Value(Language(), row).AsText(text);
}

long double O_Custom_Grid::asnum(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  return c != nullptr ? c->Get_Cell_Value(Language(), row).AsNum() : 0;
}

void O_Custom_Grid::asnum(std::string_view col_id, int row, long double number) {
  O_Column* c = get_column_by_id(col_id);
  if (c != nullptr && c->Get_Cell_Info(row) != nullptr) c->Get_Cell_Value(Language(), row).AsNum(number);
}

std::string O_Custom_Grid::asdate(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  return c != nullptr ? c->Get_AsDate(row) : std::string("0000-00-00");
}

T_Logic O_Custom_Grid::aslogic(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  return c != nullptr ? c->Get_AsLogic(row) : '0';
}

void O_Custom_Grid::Init_Cell(std::string_view col_id, int row) {
  if (O_Column* c = get_column_by_id(col_id)) c->Init_Cell(row);
}

T_Logic O_Custom_Grid::Empty_Cell(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  return c != nullptr ? c->Empty_Cell(row) : '1';
}

std::string O_Custom_Grid::Column_Total(std::string_view col_id) {
  O_Column* c = get_column_by_id(col_id);
  return c != nullptr ? c->Summed_Value() : std::string();
}

void O_Custom_Grid::Set_Row_Changed(int row, T_Logic flag) {
  if (O_Row_Info* info = Row_Info(row)) info->Changed = flag;
}

// A row without an info counts as changed.
T_Logic O_Custom_Grid::Get_Row_Changed(int row) const {
  const O_Row_Info* info = Row_Info(row);
  return info != nullptr ? info->Changed : '1';
}

void O_Custom_Grid::Set_Grid_Data_Not_Changed() {
  for (int r = 1; r <= f_rows_info.count(); ++r) Row_Info(r)->Changed = '0';
}

// Looks only at the flags set in the row infos. Is_data_Changed, in contrast, asks the columns to
// compare the cell values themselves, so the two can differ.
T_Logic O_Custom_Grid::Grid_Data_Changed() const {
  for (int r = 1; r <= f_rows_info.count(); ++r)
    if (Row_Info(r)->Changed == '1') return '1';
  return '0';
}

void O_Custom_Grid::Set_Active_Row(int row, T_Logic flag) {
  O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return;
  info->Active = flag;
  for (O_Column* c : f_cols.Items()) c->Set_Active_Cell(row, flag);
  // When the cursor's own row is switched off it must leave, except from the last row, where it
  // stays. Inside the grid it moves through the normal navigation; otherwise only the row number
  // is set to the next editable row, if there is one.
  if (flag == '0' && row == Current_Row() && row != Row_Count()) {
    if (f_in_grid == '1') {
      Go_To_next_Location(f_current_col, row);
    } else {
      const int next = get_editable_row(row, 1);
      if (next > 0) f_current_row = next;
    }
  }
}

// A row is active only if its flag is '1' and its mode also lets the cursor stop. For example, a
// row flagged '1' in CONTROL_IS_DISPLAYED_NON_STOP gives '0'. A row without an info counts as
// active.
T_Logic O_Custom_Grid::Get_Active_Row(int row) const {
  const O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return '1';
  if (info->Active != '1') return info->Active;
  return Row_Mode_Is_Stopped(row);
}

T_Control_Mode O_Custom_Grid::Get_Row_Mode(int row) const {
  const O_Row_Info* info = Row_Info(row);
  return info != nullptr ? info->Row_Mode : T_Control_Mode::CONTROL_IS_UNKNOWN;
}

void O_Custom_Grid::set_Row_Mode(int row, T_Control_Mode mode) {
  O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return;
  info->Row_Mode = mode;
  // Hidden rows stay out of the totals.
  for (O_Column* c : f_cols.Items()) c->Total_Changed();
}

void O_Custom_Grid::Hide_row(int row) {
  set_Row_Mode(row, T_Control_Mode::CONTROL_IS_HIDDEN);
  Request_Data_Paint();
  Paint_If_Needed();
}

// The mode before hiding is not remembered: a row comes back as edited, even if it was only
// displayed before.
void O_Custom_Grid::show_row(int row) {
  set_Row_Mode(row, T_Control_Mode::CONTROL_IS_EDITED);
  Request_Data_Paint();
  Paint_If_Needed();
}

T_Logic O_Custom_Grid::Row_Mode_Is_Hidden(int row) const {
  return is_hidden_mode(Get_Row_Mode(row)) ? '1' : '0';
}

// Here '1' means that the cursor may stop on the row, and '0' that it passes over it. A row
// without an info has an unknown mode and so gives '1'.
T_Logic O_Custom_Grid::Row_Mode_Is_Stopped(int row) const {
  const T_Control_Mode m = Get_Row_Mode(row);
  return m == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP || is_hidden_mode(m) ? '0' : '1';
}

// Tests the row against the current column only, and allows it when there is no current column.
// Cell_Can_Stopped takes any column, refuses a missing one and also asks whether the cell can take
// the focus.
T_Logic O_Custom_Grid::Row_Can_Stopped(int row) {
  if (Get_Active_Row(row) != '1' || Row_Mode_Is_Hidden(row) == '1') return '0';
  O_Column* c = Current_Column();
  return c == nullptr ? '1' : c->Is_Cell_Tab_Stop(row);
}

T_Logic O_Custom_Grid::Cell_Can_Stopped(int col, int row) {
  O_Column* c = get_column(col);
  if (c == nullptr) return '0';
  if (Get_Active_Row(row) != '1' || Row_Mode_Is_Hidden(row) == '1') return '0';
  if (c->Is_Cell_Tab_Stop(row) != '1') return '0';
  return c->Cell_Can_Be_Focused(row);
}

void O_Custom_Grid::Keep_Row_Old_Values(int row) {
  for (O_Column* c : f_cols.Items()) c->assign_Old_Value_Cell(row);
}

void O_Custom_Grid::Swap() {
  for (O_Column* c : f_cols.Items()) c->Swap();
  // Exchange the row infos with their swap copies.
  std::vector<O_Plain_Object*> a, b;
  for (int i = 0; i < f_rows_info.count(); ++i) a.push_back(f_rows_info.get_obj(i));
  for (int i = 0; i < f_swap_rows_info.count(); ++i) b.push_back(f_swap_rows_info.get_obj(i));
  // The same objects are added again below, crosswise, so this relies on clear() emptying a list
  // without destroying what it held.
  f_rows_info.clear();
  f_swap_rows_info.clear();
  for (O_Plain_Object* o : b) f_rows_info.add(o);
  for (O_Plain_Object* o : a) f_swap_rows_info.add(o);
}

// Takes a fresh copy of the present state for a later Swap. The infos of the previous copy are
// discarded with clear_data before the live ones are assigned.
void O_Custom_Grid::Init_Swap_Value() {
  for (O_Column* c : f_cols.Items()) c->Init_Swap_Value();
  f_swap_rows_info.clear_data();
  f_swap_rows_info.Assign(f_rows_info);
}

T_Logic O_Custom_Grid::Is_row_Changed(int row) {
  for (O_Column* c : f_cols.Items())
    if (c->Is_Value_Changed(row) == '1') return '1';
  return '0';
}

T_Logic O_Custom_Grid::Is_swap_row_Changed(int row) {
  for (O_Column* c : f_cols.Items())
    if (c->Is_swap_Value_Changed(row) == '1') return '1';
  return '0';
}

T_Logic O_Custom_Grid::Is_data_Changed() {
  for (int r = 1; r <= Row_Count(); ++r)
    if (Is_row_Changed(r) == '1') return '1';
  return '0';
}

void O_Custom_Grid::Init_deleted_Data() {
  f_deleted_rows_info.clear_data();
}

void O_Custom_Grid::Clear_Deleted_Buffer() {
  for (O_Column* c : f_cols.Items()) c->Clear_Deleted_Buffer();
}

// ---------------------------------------------------------------------------------------------
// Key columns and empty rows

T_Logic O_Custom_Grid::Col_In_Key_Row(std::string_view col_id) const {
  // Whole ids: "AC" is not a key column because "AC_ID" is one.
  const std::string id = Trim_Upper(col_id);
  // An empty id has to be turned away here, because it would otherwise match an empty piece of the
  // list, as between the two signs in "A;;B".
  if (id.empty()) return '0';
  std::string_view rest = Row_Key_Col_Id;
  while (!rest.empty()) {
    // For the last piece no separator is found, and substr then takes all the rest. With "AC_ID;
    // YEAR" the pieces are "AC_ID" and, once trimmed, "YEAR".
    const std::size_t cut = rest.find(';');
    if (Trim_Upper(rest.substr(0, cut)) == id) return '1';
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return '0';
}

// Keeps the order of the text and skips ids without a column as well as repeated ones. The text is
// remembered at the end so that callers can tell by comparison whether the list is still current.
void O_Custom_Grid::Build_Key_Cols() {
  f_key_cols.Clear();
  std::string_view rest = Row_Key_Col_Id;
  while (!rest.empty()) {
    const std::size_t cut = rest.find(';');
    if (O_Column* c = get_column_by_id(rest.substr(0, cut)); c != nullptr && f_key_cols.Index_Of(c) < 0)
      f_key_cols.Add(c);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  f_key_cols_text = Row_Key_Col_Id;
}

// Gives the last of the key columns: for "A;B", with both present, that is B. The cast allows this
// const method to refresh the remembered list.
O_Column* O_Custom_Grid::key_col() const {
  if (f_key_cols_text != Row_Key_Col_Id) const_cast<O_Custom_Grid*>(this)->Build_Key_Cols();
  return f_key_cols.Col_Count() > 0 ? f_key_cols.Get_Item(f_key_cols.Col_Count() - 1) : nullptr;
}

// A single empty key column makes the whole key empty: with keys A and B, a filled A and an empty
// B give '1'.
T_Logic O_Custom_Grid::Empty_Key_Row(int row) {
  // A blank key list names no column: no key, no empty key.
  if (f_key_cols_text != Row_Key_Col_Id) Build_Key_Cols();
  for (O_Column* c : f_key_cols.Items())
    if (c->Empty_Cell(row) == '1') return '1';
  return '0';
}

// A row holds data when a key column is filled or, without key columns, when any column that is
// saved with the row (every column but the counter when none is saved) holds a value. Looking only
// at the first five columns would drop a stored row whose data lies further right on save, and
// never insert such a new row.
T_Logic O_Custom_Grid::Empty_Row(int row) const {
  if (!Valid_row_Location(row)) return '1';
  auto* self = const_cast<O_Custom_Grid*>(this);
  // A handler, when set, decides alone. The answer starts as '1', so a handler that leaves it
  // untouched declares the row empty.
  if (empty_row_event) {
    T_Logic ok = '1';
    empty_row_event(row, *self, ok);
    return ok;
  }
  // The key test applies only if the list leads to a real column. A list that names none falls
  // through to the scan of the columns below.
  if (!Trimmed_View(Row_Key_Col_Id).empty() && key_col() != nullptr) return self->Empty_Key_Row(row);
  const bool any_saved = Is_grid_Has_Saved_Columns() == '1';
  for (O_Column* c : f_cols.Items()) {
    if (c->Counter() == '1' || (any_saved && !c->F_Saved2Disk)) continue;
    if (c->Empty_Cell(row) == '0') return '0';
  }
  return '1';
}

// True only for exactly one row that is empty; a grid with no rows at all gives '0'.
T_Logic O_Custom_Grid::Empty_Data() const {
  return Row_Count() == 1 && Empty_Row(1) == '1' ? '1' : '0';
}

// Only the last row is tested, as the one that may still be waiting for input. Of 5 rows with rows
// 2 and 5 empty, the result is 4, because row 2 still counts.
int O_Custom_Grid::non_empty_row_count() const {
  const int n = Row_Count();
  return n > 0 && Empty_Row(n) == '1' ? n - 1 : n;
}

T_Logic O_Custom_Grid::Has_Active_Row() const {
  for (int r = 1; r <= Row_Count(); ++r)
    if (Get_Active_Row(r) == '1' && Row_Mode_Is_Hidden(r) == '0') return '1';
  return '0';
}

T_Logic O_Custom_Grid::Is_grid_Has_Saved_Columns() const {
  for (O_Column* c : f_cols.Items())
    if (c->F_Saved2Disk) return '1';
  return '0';
}

// ---------------------------------------------------------------------------------------------
// Settings that re-fit the height

void O_Custom_Grid::Change_Measure(int& measure, int value) {
  if (value == measure) return;
  measure = value;
  Adjust_Height();
  Request_Grid_Paint();
  Paint_If_Needed();
}

void O_Custom_Grid::Max_Lines(int n) {
  Change_Measure(f_geo.Max_Lines, n);
}
void O_Custom_Grid::Height_In_Rows(int n) {
  // Values below 1 are ignored, so the setter cannot leave the grid with less than one row of
  // height.
  if (n >= 1) Change_Measure(f_geo.Height_In_Rows, n);
}
void O_Custom_Grid::Row_Height(int h) {
  Change_Measure(f_geo.Row_Height, h);
}
void O_Custom_Grid::Header_Height(int h) {
  Change_Measure(f_geo.Header_Height, h);
}
void O_Custom_Grid::Footer_Height(int h) {
  Change_Measure(f_geo.Footer_Height, h);
}
void O_Custom_Grid::Line_Width(int w) {
  Change_Measure(f_geo.Line_Width, w);
}
void O_Custom_Grid::Footer_Draw(T_Logic v) {
  // Compares as on or off, so any value other than '1' means off, and repeating the present state
  // causes no new layout.
  if ((v == '1') == f_geo.Footer_Draw) return;
  f_geo.Footer_Draw = v == '1';
  Adjust_Height();
  Request_Grid_Paint();
  Paint_If_Needed();
}
void O_Custom_Grid::show_title(T_Logic v) {
  f_geo.show_title = v == '1';
  Adjust_Height();
  Request_Grid_Paint();
  Paint_If_Needed();
}
void O_Custom_Grid::Has_Panel(T_Logic v) {
  f_geo.Has_Panel = v == '1';
  Adjust_Height();
  Sort_Columns();
}

// ---------------------------------------------------------------------------------------------
// Sorting

void O_Custom_Grid::Sort_Columns() {
  auto& items = f_cols.Items();
  // Pairwise exchange by (line, order), as designs expect equal keys to keep their places.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      // Read again on each pass, because a swap may have put another column at position i.
      O_Column* a = items[i];
      O_Column* b = items[j];
      if (a->Counter() == '1') continue;
      if (b->Counter() == '1' || b->Line_No() < a->Line_No() ||
          (b->Line_No() == a->Line_No() && b->Order() < a->Order()))
        std::swap(items[i], items[j]);
    }
}

void O_Custom_Grid::Sort_Data_By_Column(O_Column& column, T_Sort_Order order) {
  if (order == T_Sort_Order::soNone) order = T_Sort_Order::soAsc;
  const int n = Row_Count();
  std::vector<int> rows(static_cast<std::size_t>(n));
  // Each entry is an old row number, and its position is the new place. Values 30, 10, 20 sorted
  // upwards give 2, 3, 1: old row 2 comes first.
  for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)] = i + 1;
  // Compared by the column's data type: a number column orders 9 before 10.
  const T_Data_Type type = column.Data_Type();
  // Rows with equal values keep their order in both directions, since descending order reverses
  // the comparison and not the finished list. The cells are moved only after this, as the
  // comparison reads them by old row number.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const int c = Compare_Cell_Values(type, column.Get_Cell_Val(a), column.Get_Cell_Val(b));
    return order == T_Sort_Order::soAsc ? c < 0 : c > 0;
  });
  for (O_Column* c : f_cols.Items()) c->Reorder_Cells(rows);
  // The info pointers are gathered before any is written back, because Set_Row_Info overwrites
  // entries that later rows still need. They follow the same order as the cells, so each row keeps
  // its mode and flags.
  std::vector<O_Row_Info*> infos;
  for (int r = 1; r <= n; ++r) infos.push_back(Row_Info(r));
  for (int r = 1; r <= n; ++r)
    f_rows_info.Set_Row_Info(r - 1, infos[static_cast<std::size_t>(rows[r - 1] - 1)]);
  // Only the column last sorted by carries a sort order; all the others are reset first.
  for (O_Column* c : f_cols.Items()) c->Sort_Order = T_Sort_Order::soNone;
  column.Sort_Order = order;
  Request_Data_Paint();
  Paint_If_Needed();
}

}  // namespace zyl
