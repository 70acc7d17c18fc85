// Row operations of the grid (O_Custom_Grid): rows added, inserted, deleted, cleared and swapped, and
// the permissions of the row commands on its popup menu.

#include "grids/custom_grid.h"

#include <algorithm>
#include <utility>

#include "foundation/basic_session.h"
#include "foundation/globals.h"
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

// ---------------------------------------------------------------------------------------------
// Row operations

int O_Custom_Grid::Add_Empty_Row() {
  // A limit of 0 or 1 means no limit. With a limit of 10 and 10 rows, nothing is added and 10 is
  // returned, so the result is the last row's number but not proof of a new row.
  if (Max_Entry_Lines > 1 && Row_Count() >= Max_Entry_Lines) return Row_Count();
  for (O_Column* c : f_cols.Items()) c->Add_Empty_Cell();
  if (columncount() > 0) {
    O_Row_Info* info = f_rows_info.Add_New();
    // A row keeps its serial key from the moment it is appended; the save stores it as S_SERIAL.
    info->Row_Key = f_bulk_fill ? New_Unique_Id_With(f_bulk_user) : new_record_serial(session_id());
  }
  Paint_Row(Row_Count());
  // Bulk filling leaves the scroll ranges alone for each added row.
  if (!f_bulk_fill) Set_Scroll_Ranges();
  if (after_add_Row) {
    // The row already exists when the handler runs, so its answer has no effect.
    T_Logic ignored = '1';
    after_add_Row(Row_Count(), *this, ignored);
  }
  return Row_Count();
}

int O_Custom_Grid::Get_New_Row() {
  const int n = Row_Count();
  // An empty last row is handed out again rather than adding another below it. Without columns the
  // answer is 0, which Load_From_Query takes as the signal to stop.
  if (n > 0 && Empty_Row(n) == '1') return n;
  if (columncount() == 0) return 0;
  return Add_Empty_Row();
}

T_Logic O_Custom_Grid::Can_Append_Row() {
  T_Logic ok = Append;
  // The handler can only withdraw the permission: it is not asked when Append already forbids a
  // new row.
  if (ok == '1' && On_Append_Row) On_Append_Row(Row_Count(), *this, ok);
  return ok;
}

int O_Custom_Grid::Insert_Empty_Row(int row) {
  if (Max_Entry_Lines >= 2 && Max_Entry_Lines == Row_Count()) return row;
  // The result is the row to go to, not necessarily an inserted one: asked for row 4 while row 3
  // is empty, it returns 3. At the line limit or after a refusal it returns the row it was given.
  if (row > 1 && Empty_Row(row - 1) == '1') return row - 1;
  // An empty row just below is the row to use; nothing is inserted.
  if (row + 1 < Row_Count() && Empty_Row(row + 1) == '1') return row + 1;
  T_Logic ok = '1';
  if (On_Insert_Row) On_Insert_Row(row, *this, ok);
  if (ok != '1') return row;
  return force_Insert_Empty_Row(row);
}

int O_Custom_Grid::force_Insert_Empty_Row(int row) {
  // A location outside the grid turns the insertion into an append.
  if (!Valid_row_Location(row)) return Add_Empty_Row();
  for (O_Column* c : f_cols.Items()) c->Insert_Empty_Cell(row);
  auto* info = new O_Row_Info();
  info->Row_Key = new_record_serial(session_id());
  // Cells and row states must be inserted at the same place to stay matched. The columns take the
  // row number counted from 1, this list an index counted from 0, hence row - 1.
  f_rows_info.insert(row - 1, info);
  Set_Scroll_Ranges();
  Request_Data_Paint();
  Paint_If_Needed();
  return row;
}

void O_Custom_Grid::Insert_Current_Row_By_Key() {
  if (!Popup_Item_Allowed(GRID_INSERT_ROW)) return;
  if (Empty_Data() == '1') return;
  // The current cell has to pass validation before a row is opened, so a refused value cannot be
  // left behind by this command.
  T_Logic ok = Valid_Current_Cell();
  if (ok != '1') return;
  if (On_Insert_Row) On_Insert_Row(Current_Row(), *this, ok);
  if (ok != '1' || Append != '1') return;
  const int row = Insert_Empty_Row(Current_Row());
  Request_Data_Paint();
  // The cursor goes to the row Insert_Empty_Row returned, which may be an empty neighbour.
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

// Asks no permission and raises none of the delete events of Delete_Row; the grid itself uses it
// to take out refused, empty or cleared rows.
void O_Custom_Grid::Force_Delete_Row(int row) {
  Do_Force_Delete_Row(row);
}

void O_Custom_Grid::Do_Force_Delete_Row(int row) {
  if (!Valid_row_Location(row)) return;
  // The state is read before anything is removed, because Delete_Row_Info moves or frees it.
  // Columns and row states get the same answer, so both treat the row alike.
  const T_Logic exists = Row_Info(row) != nullptr ? Row_Info(row)->Exist() : '0';
  for (O_Column* c : f_cols.Items()) c->Delete_Cell(row, exists);
  Delete_Row_Info(row, exists);
  // The grid is not left without a row: deleting the last one brings a new empty row. The same
  // happens when the row above is inactive, since the cursor could not stand on that one.
  if (Row_Count() == 0 || (row > 1 && Get_Active_Row(row - 1) == '0')) Add_Empty_Row();
  if (row <= f_last_visible_row + 1) Request_Data_Paint();
  Set_Scroll_Ranges();
  if (focused() && row == f_current_row) {
    // Current_Row() also pulls the cursor back into range if the deleted row was the bottom one.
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
  // This handler is asked before the user is, so a row it protects brings up no question.
  // Delete_Row then puts its own question to On_Delete_Row.
  if (Before_Delete_Row) Before_Delete_Row(Current_Row(), *this, ok);
  if (ok != '1') return;
  if (Confirm_Caption_Msg(Language(), "S_CONFIRM_DEL", "هل أنت متأكد   ?", "Are You Sure ?",
                          T_Confirm_Risk::crDestructive) != '1')
    return;
  Delete_Row(Current_Row());
  Request_Data_Paint();
  // The cursor keeps its row number where it can: after deleting row 3 of 5 it stands on the old
  // row 4, after deleting row 5 it goes to row 4.
  Go_To_Row(f_current_col, std::min(f_current_row, Row_Count()));
  Paint_If_Needed();
}

void O_Custom_Grid::Delete_Current_Row() {
  Delete_Current_Row_By_Key();
  Paint_If_Needed();
}

void O_Custom_Grid::Delete_Rows_data() {
  // Going from the bottom up keeps the numbers of the rows still to be deleted unchanged.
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
  // An empty grid returns here, before any handler or question.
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
  // From the bottom up, so a deletion does not shift the rows still to be tested. A grid holding
  // just one empty row loses it and gets a fresh one from Do_Force_Delete_Row.
  for (int r = Row_Count(); r >= 1; --r)
    if (Empty_Row(r) == '1') Force_Delete_Row(r);
}

void O_Custom_Grid::Clear_Row_From_Col(int col, int row) {
  for (int i = std::max(col, 0); i < columncount(); ++i) get_column(i)->Init_Cell(row);
}

void O_Custom_Grid::Init_Data() {
  // A grid that only shows data keeps its rows here; O_Grid::Init_Data reloads it instead.
  if (f_for_show == '1') return;
  Reset_Rows();
}

void O_Custom_Grid::Reset_Rows() {
  f_secured_keys.clear();
  // The cursor goes to the first row while the cells still exist, because Move_Current_Row reads
  // them into the columns' controls.
  Move_Current_Row(First_Row());
  Request_Data_Paint();
  f_first_visible_row = 1;
  f_last_visible_row = 1;
  Set_Current_Col(First_Tab_Col());
  f_first_visible_col = 0;
  // Finds the first column after the fixed ones that is not hidden; if there is none, column 0 set
  // above remains.
  for (int i = std::max(Fixed_Col_Count(), 0); i < columncount(); ++i)
    if (!get_column(i)->Hidden()) {
      f_first_visible_col = i;
      break;
    }
  f_old_col = f_current_col;
  for (O_Column* c : f_cols.Items()) c->Init_Col_Data();
  f_rows_info.clear_data();
  f_swap_rows_info.clear_data();
  // Dropping the deleted states as well makes this a fresh start and not a deletion: the rows
  // discarded here leave nothing for a later save to delete.
  f_deleted_rows_info.clear_data();
  f_current_row = 1;
  Request_Grid_Paint();
  Add_Empty_Row();
  Paint_If_Needed();
}

namespace {

// Every cell of the list, in order, out of it.
std::vector<std::unique_ptr<O_Cell_Data>> Take_Cells(O_Cells_Data& list) {
  std::vector<std::unique_ptr<O_Cell_Data>> cells(static_cast<std::size_t>(list.count()));
  // Taking from the end leaves the lower indexes valid after each removal, while writing to place
  // i keeps the original order.
  for (int i = list.count() - 1; i >= 0; --i) cells[static_cast<std::size_t>(i)] = list.Delete(i);
  return cells;
}

void Put_Cells(O_Cells_Data& list, std::vector<std::unique_ptr<O_Cell_Data>>& cells) {
  // Whatever cells the list gathered in the meantime are dropped before the old ones return.
  list.Clear();
  for (auto& c : cells) list.Add(std::move(c));
  cells.clear();
}

// The list's row states, in order, out of it (the list no longer frees them).
std::vector<std::unique_ptr<O_Row_Info>> Take_Infos(O_Rows_Info& list) {
  std::vector<std::unique_ptr<O_Row_Info>> infos;
  infos.reserve(static_cast<std::size_t>(list.count()));
  // From here the unique_ptrs own the states, so the call that empties the list must not free
  // them.
  for (int i = 0; i < list.count(); ++i) infos.emplace_back(list.Get_Row_Info(i));
  list.clear();
  return infos;
}

void Put_Infos(O_Rows_Info& list, std::vector<std::unique_ptr<O_Row_Info>>& infos) {
  list.clear_data();
  // release() hands each state back to the list, which holds plain pointers, so that it has one
  // owner again.
  for (auto& i : infos) list.add(i.release());
  infos.clear();
}

}  // namespace

std::unique_ptr<O_Custom_Grid::T_Rows_Aside> O_Custom_Grid::Set_Rows_Aside() {
  auto aside = std::make_unique<T_Rows_Aside>();
  // The cells are moved out, not copied. Each entry keeps a pointer to its column, by which
  // Put_Rows_Back finds the place to return them to.
  for (O_Column* c : f_cols.Items())
    aside->Columns.push_back({c, Take_Cells(c->f_cells), Take_Cells(c->f_swap_cells), Take_Cells(c->f_deleted_cells),
                              Take_Cells(c->f_swap_deleted_cells)});
  aside->Rows = Take_Infos(f_rows_info);
  aside->Swap_Rows = Take_Infos(f_swap_rows_info);
  aside->Deleted_Rows = Take_Infos(f_deleted_rows_info);
  aside->Current_Row = f_current_row;
  aside->Current_Col = f_current_col;
  aside->Old_Col = f_old_col;
  aside->Old_Row = f_old_row;
  aside->First_Visible_Row = f_first_visible_row;
  aside->Last_Visible_Row = f_last_visible_row;
  aside->First_Visible_Col = f_first_visible_col;
  aside->Secured_Keys = f_secured_keys;
  // Comes last, since it resets the cursor and clears the secured keys that were just saved. The
  // grid is then usable with one empty row until Put_Rows_Back.
  Reset_Rows();
  return aside;
}

void O_Custom_Grid::Put_Rows_Back(std::unique_ptr<T_Rows_Aside> aside) {
  if (!aside) return;
  for (T_Rows_Aside::T_Column_Cells& k : aside->Columns) {
    // A column the grid no longer holds has no cells to take.
    const auto& held = f_cols.Items();
    // The column may have been destroyed in the meantime, so its pointer is compared with the held
    // ones before it is used.
    if (std::find(held.begin(), held.end(), k.Column) == held.end()) continue;
    O_Column* c = k.Column;
    Put_Cells(c->f_cells, k.Cells);
    Put_Cells(c->f_swap_cells, k.Swap);
    Put_Cells(c->f_deleted_cells, k.Deleted);
    Put_Cells(c->f_swap_deleted_cells, k.Swap_Deleted);
    // The cells were exchanged as a whole, so a total worked out from the previous ones no longer
    // holds.
    c->f_total_dirty = true;
  }
  Put_Infos(f_rows_info, aside->Rows);
  Put_Infos(f_swap_rows_info, aside->Swap_Rows);
  Put_Infos(f_deleted_rows_info, aside->Deleted_Rows);
  // The cursor is set through its fields and not by Move_Current_Row, so putting the rows back
  // raises no row or column change events. The controls are set up again below for the same
  // reason.
  f_current_row = aside->Current_Row;
  f_current_col = aside->Current_Col;
  f_old_col = aside->Old_Col;
  f_old_row = aside->Old_Row;
  f_first_visible_row = aside->First_Visible_Row;
  f_last_visible_row = aside->Last_Visible_Row;
  f_first_visible_col = aside->First_Visible_Col;
  f_secured_keys = std::move(aside->Secured_Keys);
  for (O_Column* c : f_cols.Items()) c->Init_Edit_Control();
  Request_Grid_Paint();
  Request_Data_Paint();
  Adjust_Grid();
  Paint_If_Needed();
}

void O_Custom_Grid::Swap_Rows_Location(int a, int b) {
  if (!Valid_row_Location(a) || !Valid_row_Location(b) || a == b) return;
  for (O_Column* c : f_cols.Items()) c->Exchange_Cells(a, b);
  O_Row_Info* ia = Row_Info(a);
  O_Row_Info* ib = Row_Info(b);
  // Both pointers were read before either place is overwritten; otherwise one state would be lost
  // and the other listed twice.
  f_rows_info.Set_Row_Info(a - 1, ib);
  f_rows_info.Set_Row_Info(b - 1, ia);
}

void O_Custom_Grid::Init_Row_Info(int row) {
  if (O_Row_Info* info = Row_Info(row)) info->init();
}

void O_Custom_Grid::Delete_Row_Info(int row, T_Logic exists) {
  O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return;
  // This removal must only unlink the state, which is used right after it. A stored row's state
  // moves to the deleted list with its Row_Key, by which its record can still be found; a row that
  // was never stored has no record and its state is freed.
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
  // Starting from true means that without a handler the load goes ahead; do_after_load_from_file
  // does the same.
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
  // The set holds only what is forbidden, so an unknown item, or any item before
  // Take_Popup_Security has run, is allowed. Both sides go through Upper_Text, so case makes no
  // difference.
  return f_denied_items.count(Upper_Text(item_id)) == 0;
}

void O_Custom_Grid::Take_Popup_Security() {
  // Emptied first, so that an item enabled again since the last call is allowed again.
  f_denied_items.clear();
  for (int i = 0; i < f_popup->Count(); ++i) {
    const o_popup_menu_item* item = f_popup->get_item(i);
    if (!item->menu_enable()) f_denied_items.insert(Upper_Text(item->Name));
  }
}

std::string O_Custom_Grid::Grid_Full_Name() const {
  const platform::Form* form = parent_form();
  // A grid Lines on a form Invoice gives INVOICE_LINES. Extra_Data_Column_Specs looks up its
  // configuration by this text, so renaming the form or the grid loses that link.
  if (form != nullptr && !form->name().empty()) return Upper_Text(form->name()) + "_" + Upper_Text(name());
  return Upper_Text(name());
}

}  // namespace zyl
