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

void O_Custom_Grid::Language(T_Language language) {
  if (language == Language()) return;
  O_Control::Language(language);
  set_left_scroll_bar(right2left());
  for (O_Column* c : f_cols.Items()) c->Language(language);
  // The columns are laid out again for the new direction; the cursor stays on its cell, and the
  // editor of a cell being edited moves with it.
  const int col = f_current_col;
  Adjust_Grid();
  if (col >= 0 && col < columncount()) {
    f_current_col = col;
    f_old_col = col;
    if (f_scroll_horizontal && col > f_last_visible_col) Set_Last_Visible_Col(col);
  }
  Adjust_ScrollIng();
  if (O_Column* c = Current_Column(); c != nullptr && c->Col_Is_Focused() == '1') c->Refresh_Edit_Control();
  invalidate();
}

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

T_Result O_Custom_Grid::Form_Valid_Cell_Id(O_Column& column, int row) {
  if (Host != nullptr) return Host->Valid_Cell_Id(column, row);
  O_Form_Services* form = Get_Control_O_Form(this);
  return form != nullptr ? form->Valid_Cell_Id(column, row) : 0;
}

void O_Custom_Grid::Form_Calc_Exp_Ctrl(O_Column& column, int row) {
  if (Host != nullptr) {
    Host->Calc_Exp_Ctrl(column, row);
  } else if (O_Form_Services* form = Get_Control_O_Form(this)) {
    form->Calc_Exp_Ctrl(column, row);
  }
}

bool O_Custom_Grid::Form_Is_Closing() const {
  if (Host != nullptr) return Host->Form_Is_Closing();
  const O_Form_Services* form = Get_Parent_Abs_Form(this);
  return form != nullptr &&
         (form->Running_State(T_Form_Operation::foClear) == LOGIC_TRUE ||
          form->Running_State(T_Form_Operation::foClose) == LOGIC_TRUE || form->in_hidden_state());
}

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
  f_key_cols_text.clear();
  Sort_Columns();
}

void O_Custom_Grid::Column_Dying(O_Column* col) {
  f_cols.Remove(col);
  f_key_cols.Remove(col);
  f_key_cols_text.clear();
  if (f_accessed_col == col) f_accessed_col = nullptr;
}

O_Column* O_Custom_Grid::get_column_by_fld_name(std::string_view name) const {
  for (O_Column* c : f_cols.Items())
    if (c->Fld_Name_Arab() == name || c->Fld_Name_Latin() == name) return c;
  return nullptr;
}

std::string O_Custom_Grid::Col_Id_Of(int index) const {
  O_Column* c = get_column(index);
  return c != nullptr ? c->ID() : std::string();
}

O_Column* O_Custom_Grid::Add_column(std::string_view col_id, T_Control_Type kind) {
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

O_Row_Info* O_Custom_Grid::Row_Info(int row) const {
  return f_rows_info.Get_Row_Info(row - 1);
}
O_Row_Info* O_Custom_Grid::Get_Row_Info(int row) {
  return Row_Info(row);
}
O_Row_Info* O_Custom_Grid::Deleted_Row_Info(int index) const {
  return f_deleted_rows_info.Get_Row_Info(index);
}

T_Logic O_Custom_Grid::Valid_Cell_Location(std::string_view col_id, int row) const {
  return Valid_row_Location(row) && get_column_by_id(col_id) != nullptr ? '1' : '0';
}

O_Value& O_Custom_Grid::Cells(std::string_view col_id, int row) {
  O_Column* c = get_column_by_id(col_id);
  if (c == nullptr) {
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

T_Logic O_Custom_Grid::Get_Row_Changed(int row) const {
  const O_Row_Info* info = Row_Info(row);
  return info != nullptr ? info->Changed : '1';
}

void O_Custom_Grid::Set_Grid_Data_Not_Changed() {
  for (int r = 1; r <= f_rows_info.count(); ++r) Row_Info(r)->Changed = '0';
}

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
  if (flag == '0' && row == Current_Row() && row != Row_Count()) {
    if (f_in_grid == '1') {
      Go_To_next_Location(f_current_col, row);
    } else {
      const int next = get_editable_row(row, 1);
      if (next > 0) f_current_row = next;
    }
  }
}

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

void O_Custom_Grid::show_row(int row) {
  set_Row_Mode(row, T_Control_Mode::CONTROL_IS_EDITED);
  Request_Data_Paint();
  Paint_If_Needed();
}

T_Logic O_Custom_Grid::Row_Mode_Is_Hidden(int row) const {
  return is_hidden_mode(Get_Row_Mode(row)) ? '1' : '0';
}

T_Logic O_Custom_Grid::Row_Mode_Is_Stopped(int row) const {
  const T_Control_Mode m = Get_Row_Mode(row);
  return m == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP || is_hidden_mode(m) ? '0' : '1';
}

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
  f_rows_info.clear();
  f_swap_rows_info.clear();
  for (O_Plain_Object* o : b) f_rows_info.add(o);
  for (O_Plain_Object* o : a) f_swap_rows_info.add(o);
}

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
  if (id.empty()) return '0';
  std::string_view rest = Row_Key_Col_Id;
  while (!rest.empty()) {
    const std::size_t cut = rest.find(';');
    if (Trim_Upper(rest.substr(0, cut)) == id) return '1';
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return '0';
}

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

O_Column* O_Custom_Grid::key_col() const {
  if (f_key_cols_text != Row_Key_Col_Id) const_cast<O_Custom_Grid*>(this)->Build_Key_Cols();
  return f_key_cols.Col_Count() > 0 ? f_key_cols.Get_Item(f_key_cols.Col_Count() - 1) : nullptr;
}

T_Logic O_Custom_Grid::Empty_Key_Row(int row) {
  if (Trim_Text(Row_Key_Col_Id).empty()) return '0';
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
  if (empty_row_event) {
    T_Logic ok = '1';
    empty_row_event(row, *self, ok);
    return ok;
  }
  if (!Trim_Text(Row_Key_Col_Id).empty() && key_col() != nullptr) return self->Empty_Key_Row(row);
  const bool any_saved = Is_grid_Has_Saved_Columns() == '1';
  for (O_Column* c : f_cols.Items()) {
    if (c->Counter() == '1' || (any_saved && !c->F_Saved2Disk)) continue;
    if (c->Empty_Cell(row) == '0') return '0';
  }
  return '1';
}

T_Logic O_Custom_Grid::Empty_Data() const {
  return Row_Count() == 1 && Empty_Row(1) == '1' ? '1' : '0';
}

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
// Row operations

int O_Custom_Grid::Add_Empty_Row() {
  if (Max_Entry_Lines > 1 && Row_Count() >= Max_Entry_Lines) return Row_Count();
  for (O_Column* c : f_cols.Items()) c->Add_Empty_Cell();
  if (columncount() > 0) {
    O_Row_Info* info = f_rows_info.Add_New();
    // A row keeps its serial key from the moment it is appended; the save stores it as S_SERIAL.
    info->Row_Key = new_record_serial(session_id());
  }
  Paint_Row(Row_Count());
  Set_Scroll_Ranges();
  if (after_add_Row) {
    T_Logic ignored = '1';
    after_add_Row(Row_Count(), *this, ignored);
  }
  return Row_Count();
}

int O_Custom_Grid::Get_New_Row() {
  const int n = Row_Count();
  if (n > 0 && Empty_Row(n) == '1') return n;
  if (columncount() == 0) return 0;
  return Add_Empty_Row();
}

T_Logic O_Custom_Grid::Can_Append_Row() {
  T_Logic ok = Append;
  if (ok == '1' && On_Append_Row) On_Append_Row(Row_Count(), *this, ok);
  return ok;
}

int O_Custom_Grid::Insert_Empty_Row(int row) {
  if (Max_Entry_Lines >= 2 && Max_Entry_Lines == Row_Count()) return row;
  if (row > 1 && Empty_Row(row - 1) == '1') return row - 1;
  // An empty row just below is the row to use; nothing is inserted.
  if (row + 1 < Row_Count() && Empty_Row(row + 1) == '1') return row + 1;
  T_Logic ok = '1';
  if (On_Insert_Row) On_Insert_Row(row, *this, ok);
  if (ok != '1') return row;
  return force_Insert_Empty_Row(row);
}

int O_Custom_Grid::force_Insert_Empty_Row(int row) {
  if (!Valid_row_Location(row)) return Add_Empty_Row();
  for (O_Column* c : f_cols.Items()) c->Insert_Empty_Cell(row);
  auto* info = new O_Row_Info();
  info->Row_Key = new_record_serial(session_id());
  f_rows_info.insert(row - 1, info);
  Set_Scroll_Ranges();
  Request_Data_Paint();
  Paint_If_Needed();
  return row;
}

void O_Custom_Grid::Insert_Current_Row_By_Key() {
  if (!Popup_Item_Allowed(GRID_INSERT_ROW)) return;
  if (Empty_Data() == '1') return;
  T_Logic ok = Valid_Current_Cell();
  if (ok != '1') return;
  if (On_Insert_Row) On_Insert_Row(Current_Row(), *this, ok);
  if (ok != '1' || Append != '1') return;
  const int row = Insert_Empty_Row(Current_Row());
  Request_Data_Paint();
  Go_To_Location(f_current_col, row);
  Paint_If_Needed();
}

void O_Custom_Grid::Insert_Current_Row() {
  Insert_Current_Row_By_Key();
  Paint_If_Needed();
}

void O_Custom_Grid::Delete_Row(int row) {
  // Every road to deleting a row by the user's wish comes through here or Delete_Current_Row_By_Key.
  if (!Popup_Item_Allowed(GRID_DELETE_ROW)) return;
  T_Logic ok = '1';
  if (On_Delete_Row) On_Delete_Row(row, *this, ok);
  if (ok != '1') return;
  Force_Delete_Row(row);
  After_Delete_Row_Hook();
}

void O_Custom_Grid::Force_Delete_Row(int row) {
  Do_Force_Delete_Row(row);
}

void O_Custom_Grid::Do_Force_Delete_Row(int row) {
  if (!Valid_row_Location(row)) return;
  const T_Logic exists = Row_Info(row) != nullptr ? Row_Info(row)->Exist() : '0';
  for (O_Column* c : f_cols.Items()) c->Delete_Cell(row, exists);
  Delete_Row_Info(row, exists);
  if (Row_Count() == 0 || (row > 1 && Get_Active_Row(row - 1) == '0')) Add_Empty_Row();
  if (row <= f_last_visible_row + 1) Request_Data_Paint();
  Set_Scroll_Ranges();
  if (focused() && row == f_current_row) {
    const int current = Current_Row();
    PreValid_Cell(Current_Col_Id(), current);
    Go_To_Location(f_current_col, current);
  }
  Paint_If_Needed();
}

void O_Custom_Grid::Delete_Current_Row_By_Key() {
  if (!Popup_Item_Allowed(GRID_DELETE_ROW)) return;
  if (Empty_Data() == '1' || Append != '1') return;
  T_Logic ok = '1';
  if (Before_Delete_Row) Before_Delete_Row(Current_Row(), *this, ok);
  if (ok != '1') return;
  if (Confirm_Caption_Msg(Language(), "S_CONFIRM_DEL", "هل أنت متأكد   ?", "Are You Sure ?",
                          T_Confirm_Risk::crDestructive) != '1')
    return;
  Delete_Row(Current_Row());
  Request_Data_Paint();
  Go_To_Row(f_current_col, std::min(f_current_row, Row_Count()));
  Paint_If_Needed();
}

void O_Custom_Grid::Delete_Current_Row() {
  Delete_Current_Row_By_Key();
  Paint_If_Needed();
}

void O_Custom_Grid::Delete_Rows_data() {
  for (int r = Row_Count(); r >= 1; --r) Force_Delete_Row(r);
  if (focused()) Go_To_Row(First_Tab_Col(), Row_Count());
}

void O_Custom_Grid::Delete_grid_data() {
  T_Logic ok = '1';
  if (Before_Clear_Data) Before_Clear_Data(*this, ok);
  if (ok != '1') return;
  Delete_Rows_data();
}

void O_Custom_Grid::Clear_grid_data() {
  if (Empty_Data() == '1') return;
  T_Logic ok = '1';
  if (Before_Clear_Data) Before_Clear_Data(*this, ok);
  if (ok != '1') return;
  if (Confirm_Caption_Msg(Language(), "S_CONFIRM_DEL_GRID", "هل تريد مسح بيانات الجدول ؟",
                          "Do you want to remove Grid Data ?", T_Confirm_Risk::crDestructive) != '1')
    return;
  Delete_grid_data();
  Go_To_Location(f_first_visible_col, f_first_visible_row);
}

void O_Custom_Grid::Remove_Empty_Rows() {
  for (int r = Row_Count(); r >= 1; --r)
    if (Empty_Row(r) == '1') Force_Delete_Row(r);
}

void O_Custom_Grid::Clear_Row_From_Col(int col, int row) {
  for (int i = std::max(col, 0); i < columncount(); ++i) get_column(i)->Init_Cell(row);
}

void O_Custom_Grid::Init_Data() {
  if (f_for_show == '1') return;
  Reset_Rows();
}

void O_Custom_Grid::Reset_Rows() {
  f_secured_keys.clear();
  Move_Current_Row(First_Row());
  Request_Data_Paint();
  f_first_visible_row = 1;
  f_last_visible_row = 1;
  Set_Current_Col(First_Tab_Col());
  f_first_visible_col = 0;
  for (int i = std::max(Fixed_Col_Count(), 0); i < columncount(); ++i)
    if (!get_column(i)->Hidden()) {
      f_first_visible_col = i;
      break;
    }
  f_old_col = f_current_col;
  for (O_Column* c : f_cols.Items()) c->Init_Col_Data();
  f_rows_info.clear_data();
  f_swap_rows_info.clear_data();
  f_deleted_rows_info.clear_data();
  f_current_row = 1;
  Request_Grid_Paint();
  Add_Empty_Row();
  Paint_If_Needed();
}

void O_Custom_Grid::Swap_Rows_Location(int a, int b) {
  if (!Valid_row_Location(a) || !Valid_row_Location(b) || a == b) return;
  for (O_Column* c : f_cols.Items()) c->Exchange_Cells(a, b);
  O_Row_Info* ia = Row_Info(a);
  O_Row_Info* ib = Row_Info(b);
  f_rows_info.Set_Row_Info(a - 1, ib);
  f_rows_info.Set_Row_Info(b - 1, ia);
}

void O_Custom_Grid::Init_Row_Info(int row) {
  if (O_Row_Info* info = Row_Info(row)) info->init();
}

void O_Custom_Grid::Delete_Row_Info(int row, T_Logic exists) {
  O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return;
  f_rows_info.Delete(row - 1);
  if (exists == '1')
    f_deleted_rows_info.add(info);
  else
    delete info;
}

// ---------------------------------------------------------------------------------------------
// Permissions of the row commands

void O_Custom_Grid::Build_Popup_Menu() {
  auto add = [this](std::string_view id, std::string_view atext, std::string_view ltext) {
    o_popup_menu_item* item = f_popup->Add_Menu(id, atext, ltext);
    item->Tag = SECURED_MENU_ITEM_TAG;
  };
  add(GRID_INSERT_ROW, "إدراج سطر", "Insert Row");
  add(GRID_DELETE_ROW, "حذف سطر", "Delete Row");
  add(GRID_CLEAR, "مسح الجدول", "Clear Grid");
}

T_Logic O_Custom_Grid::do_before_load_from_file() {
  T_Logic go_on = LOGIC_TRUE;
  if (before_load_from_file) before_load_from_file(*this, go_on);
  return go_on;
}

T_Logic O_Custom_Grid::do_after_load_from_file() {
  T_Logic go_on = LOGIC_TRUE;
  if (after_load_from_file) after_load_from_file(*this, go_on);
  return go_on;
}

T_Logic O_Custom_Grid::force_valid_current_form_control() {
  O_Form_Services* form = Get_Control_O_Form(this);
  return form ? form->force_Valid_current_Control() : LOGIC_TRUE;
}

bool O_Custom_Grid::Popup_Item_Allowed(std::string_view item_id) const {
  return f_denied_items.count(Upper_Text(item_id)) == 0;
}

void O_Custom_Grid::Take_Popup_Security() {
  f_denied_items.clear();
  for (int i = 0; i < f_popup->Count(); ++i) {
    const o_popup_menu_item* item = f_popup->get_item(i);
    if (!item->menu_enable()) f_denied_items.insert(Upper_Text(item->Name));
  }
}

std::string O_Custom_Grid::Grid_Full_Name() const {
  const platform::Form* form = parent_form();
  if (form != nullptr && !form->name().empty()) return Upper_Text(form->name()) + "_" + Upper_Text(name());
  return Upper_Text(name());
}

// ---------------------------------------------------------------------------------------------
// The cursor

int O_Custom_Grid::Current_Row() {
  const int n = Row_Count();
  if (n == 0) return 1;
  f_current_row = std::clamp(f_current_row, 1, n);
  return f_current_row;
}

std::string O_Custom_Grid::Current_Col_Id() const {
  return Col_Id_Of(f_current_col);
}

int O_Custom_Grid::First_Tab_Col() const {
  for (int i = 0; i < columncount(); ++i)
    if (get_column(i)->Is_Tab_Stop() == '1') return i;
  return 0;
}

int O_Custom_Grid::Last_Tab_Col() const {
  for (int i = columncount() - 1; i >= 0; --i)
    if (get_column(i)->Is_Tab_Stop() == '1') return i;
  return -1;
}

int O_Custom_Grid::Next_Active_Row(int row) const {
  for (int r = row + 1; r <= Row_Count(); ++r)
    if (Get_Active_Row(r) == '1') return r;
  return -1;
}

void O_Custom_Grid::Move_Current_Row(int row) {
  if (!Valid_row_Location(row)) return;
  if (Get_Active_Row(row) == '0') {
    row = Next_Active_Row(row);
    if (row < 0) return;
  }
  if (row == f_current_row) {
    Keep_Row_Old_Values(row);
    return;
  }
  const int old = f_current_row;
  if (On_Change_Row) On_Change_Row(old, row, *this);
  f_current_row = row;
  if (row > f_last_visible_row)
    Set_Last_Visible_Row(row);
  else if (row < f_first_visible_row)
    First_Visible_Row(row);
  if (Row_Mode_Is_Hidden(row) == '0')
    for (O_Column* c : f_cols.Items()) c->Copy_Value_From_Cell2Control(row);
  Keep_Row_Old_Values(row);
  Paint_Row(old);
  Paint_Row(row);
  Display_Related_Form_Controls(row);
  Adjust_ScrollIng();
  if (on_select_row_event)
    on_select_row_event(*this, get_column(0) != nullptr ? get_column(0)->name() : "", row);
}

void O_Custom_Grid::Set_Current_Col(int col) {
  if (col < 0 || col >= columncount() || col == f_current_col) return;
  if (On_Change_Col) On_Change_Col(Col_Id_Of(f_current_col), Col_Id_Of(col), *this);
  f_current_col = col;
  Paint_Row(Current_Row());
  const bool shown = col >= f_first_visible_col && col <= f_last_visible_col;
  if (!shown && col >= Fixed_Col_Count()) Request_Grid_Paint();
  Adjust_ScrollIng();
}

T_Logic O_Custom_Grid::Go_To_Location(int col, int row) {
  if (col < 0 || !Valid_row_Location(row)) return '1';
  if (row == f_current_row && Get_Active_Row(row) == '1') return '1';
  const int old = f_current_row;
  Move_Current_Row(row);
  Paint_Row(old);
  Paint_Row(f_current_row);
  return '1';
}

T_Logic O_Custom_Grid::Go_To(std::string_view col_id, int row) {
  return Go_To_Location(Col_Index_Of(col_id), row);
}

int O_Custom_Grid::get_editable_row(int row, int step) const {
  int r = row + step;
  const int dir = step < 0 ? -1 : 1;
  while (r >= 1 && r <= Row_Count()) {
    if (Get_Active_Row(r) == '1' && Row_Mode_Is_Hidden(r) == '0') return r;
    r += dir;
  }
  return -1;
}

T_Logic O_Custom_Grid::Go_To_next_Location(int col, int row) {
  const int next = get_editable_row(row, 1);
  if (next < 0) return '0';
  Go_To_Location(f_current_col, next);
  return '1';
}

T_Logic O_Custom_Grid::Go_To_prev_Location(int col, int row) {
  const int prev = get_editable_row(row, -1);
  if (prev < 0) return '0';
  Go_To_Location(f_current_col, prev);
  return '1';
}

void O_Custom_Grid::Go_In() {
  f_hit_top = '0';
  f_hit_bottom = '0';
  f_in_grid = '1';
}

// ---------------------------------------------------------------------------------------------
// Keys and the dispatcher

int O_Custom_Grid::Handle_The_Key(std::uint16_t key, platform::ShiftState shift) {
  const T_Key_Action action = Key_To_Action(key, shift, Is_Search_Grid(), false);
  if (action == T_Key_Action::kaOtherKey) return 0;
  Flag_Scope moving(f_moving);
  Move(action);
  return 1;
}

void O_Custom_Grid::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (Handle_The_Key(key, shift) != 0) {
    key = 0;
    return;
  }
  platform::WinControl::key_down(key, shift);
}

bool O_Custom_Grid::Cancel_Cell_Edit() {
  O_Column* c = Current_Column();
  return c != nullptr && c->Cancel_Cell_Edit();
}

void O_Custom_Grid::Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift) {
  if (Handle_The_Key(key, shift) != 0) key = 0;
}

void O_Custom_Grid::Move(T_Key_Action action) {
  f_hit_top = '0';
  f_hit_bottom = '0';
  f_in_grid = '1';
  const int old_col = f_current_col, old_row = f_current_row;
  Do_Key_Action(action, Action_Skips_Validation(action));
  if (Out() == '1') {
    Leave_Grid(f_hit_top != '1');
  } else if (old_col != f_current_col || old_row != f_current_row) {
    After_Move();
    Adjust_ScrollIng();
  }
  Paint_If_Needed();
}

void O_Custom_Grid::Leave_Grid(bool forward) {
  if (O_Column* c = Current_Column()) c->Set_Col_Not_Focused();
  if (Host != nullptr) {
    Host->Go_Next_Control_Of(*this, forward);
    return;
  }
  if (O_Form_Services* services = Get_Parent_Abs_Form(this)) {
    services->GoNextControlOf(this, forward);
    return;
  }
  platform::Form* form = parent_form();
  if (form == nullptr) return;
  if (platform::WinControl* next = form->find_next_control(this, forward, true);
      next != nullptr && next != this)
    form->focus_control(next, forward);
}

T_Logic O_Custom_Grid::Do_Key_Action(T_Key_Action action, bool skip_validation) {
  using A = T_Key_Action;
  if (action == A::kaNon) return '0';
  if (!skip_validation && Valid_Current_Cell() != '1') {
    // The refused value is selected again, so that the user types its correction over it.
    if (O_Column* c = Current_Column(); c != nullptr && c->Edit_Control() != nullptr && c->Col_Is_Focused() == '1')
      c->Edit_Control()->Select_All();
    return '0';
  }

  auto leave = [this, &action](T_Logic& hit) {
    if (Edit_empty_row == '1') return false;
    if (Confirm_Exit == '1' && Confirm_Error(Language(), -1003) != '1') {
      action = A::kaNon;
      return true;
    }
    hit = '1';
    f_in_grid = '0';
    return true;
  };
  const bool forward_kind = action == A::kaDOWN || action == A::kaNEXT || action == A::kaPGDN ||
                            action == A::kaEND || action == A::kaBottom;
  bool handled = false;
  if (action == A::kaExitNEXT ||
      (forward_kind &&
       (Empty_Row(Current_Row()) == '1' || (key_col() != nullptr && Col_In_Key_Row(Current_Col_Id()) == '1' &&
                                            Empty_Key_Row(Current_Row()) == '1')))) {
    handled = leave(f_hit_bottom);
  } else if (action == A::kaExitPrev ||
             (action == A::kaPREV && Current_Row() == First_Row() && f_current_col == First_Tab_Col())) {
    handled = leave(f_hit_top);
  }
  if (!handled) {
    if (f_stable == '1') {
      f_old_col = f_current_col;
      f_old_row = f_current_row;
    }
    f_stable = '0';
    switch (action) {
      case A::kaUP:
        Move_Up();
        break;
      case A::kaDOWN:
        Move_Down();
        break;
      case A::kaNEXT:
        Move_Next();
        break;
      case A::kaPREV:
        Move_Prev();
        break;
      case A::kaPGUP:
        Move_PgUp();
        break;
      case A::kaPGDN:
        Move_PgDn();
        break;
      case A::kaHOME:
        Move_Home();
        break;
      case A::kaEND:
        Move_End();
        break;
      case A::kaTOP:
        Move_Top();
        break;
      case A::kaBottom:
        Move_Bottom();
        break;
      case A::kaDeleteRow:
        Delete_Current_Row_By_Key();
        break;
      case A::kaInsertRow:
        Insert_Current_Row_By_Key();
        break;
      case A::kaMarkRow:
        Mark_Row(Current_Row());
        break;
      case A::kaFireSearch:
        Fire_Click_Button();
        handled = true;  // the cursor stays where the search was asked for
        break;
      case A::kaFireForm:
        Fire_Form();
        handled = true;
        break;
      default:
        break;
    }
  }
  if (action == A::kaNon) {
    f_stable = '1';
    return '0';
  }
  if (Out() == '1') {
    f_stable = '1';
    return '0';
  }

  // The new current cell may not be one the user can stand on: carry the command on.
  const int col = std::max(f_current_col, 0);
  O_Column* column = get_column(col);
  if (column != nullptr && !handled &&
      (column->PreValidate_Cell(Current_Row()) == '0' ||
       column->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP)) {
    A follow = action;
    switch (action) {
      case A::kaDOWN:
        follow = (Current_Row() == Row_Count() || Current_Row() == f_old_row) ? A::kaNEXT : A::kaDOWN;
        break;
      case A::kaPGUP:
      case A::kaPGDN:
      case A::kaHOME:
      case A::kaEND:
      case A::kaTOP:
      case A::kaBottom:
        follow = A::kaNon;
        f_stable = '1';
        break;
      case A::kaDeleteRow:
        follow = (Current_Row() == 1 && Current_Row() == f_old_row) ? A::kaPREV : A::kaNEXT;
        break;
      case A::kaInsertRow:
        // The inserted row cannot be entered: take it out again (not a delete the user asked for).
        Force_Delete_Row(Current_Row());
        follow = A::kaNon;
        break;
      default:
        break;
    }
    if (follow != A::kaNon) Do_Key_Action(follow, true);
    if (f_stable == '0') {
      Set_Current_Col(f_old_col);
      Move_Current_Row(f_old_row);
    }
  }
  f_stable = '1';
  return '1';
}

T_Logic O_Custom_Grid::PreValid_Cell(std::string_view col_id, int row) {
  if (!Valid_row_Location(row)) return '1';
  O_Column* c = get_column_by_id(col_id);
  if (c == nullptr) return '1';
  return c->PreValidate_Cell(row);
}

T_Logic O_Custom_Grid::Valid_Cell(std::string_view col_id, int row) {
  if (!Valid_row_Location(row)) return '1';
  O_Column* c = get_column_by_id(col_id);
  if (c == nullptr) return '1';
  return c->Validate_Cell(row);
}

T_Logic O_Custom_Grid::Valid_Current_Cell() {
  O_Column* c = Current_Column();
  if (c == nullptr) return '1';
  return Valid_Cell(c->ID(), Current_Row());
}

T_Logic O_Custom_Grid::Validate_row(int row) {
  for (O_Column* c : f_cols.Items())
    if (c->Validate_Cell(row) == '0') return '0';
  return '1';
}

// ---------------------------------------------------------------------------------------------
// Sorting

void O_Custom_Grid::Sort_Columns() {
  auto& items = f_cols.Items();
  // Pairwise exchange by (line, order), as designs expect equal keys to keep their places.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j) {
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
  for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)] = i + 1;
  // Compared by the column's data type: a number column orders 9 before 10.
  const T_Data_Type type = column.Data_Type();
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const int c = Compare_Cell_Values(type, column.Get_Cell_Val(a), column.Get_Cell_Val(b));
    return order == T_Sort_Order::soAsc ? c < 0 : c > 0;
  });
  for (O_Column* c : f_cols.Items()) c->Reorder_Cells(rows);
  std::vector<O_Row_Info*> infos;
  for (int r = 1; r <= n; ++r) infos.push_back(Row_Info(r));
  for (int r = 1; r <= n; ++r)
    f_rows_info.Set_Row_Info(r - 1, infos[static_cast<std::size_t>(rows[r - 1] - 1)]);
  for (O_Column* c : f_cols.Items()) c->Sort_Order = T_Sort_Order::soNone;
  column.Sort_Order = order;
  Request_Data_Paint();
  Paint_If_Needed();
}

}  // namespace zyl
