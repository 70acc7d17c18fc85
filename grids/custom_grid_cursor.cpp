// The grid's cursor (O_Custom_Grid): the current row and column, moves to a location, the editable
// rows and tab columns.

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

// ---------------------------------------------------------------------------------------------
// The cursor

int O_Custom_Grid::Current_Row() {
  const int n = Row_Count();
  if (n == 0) return 1;
  // Rows may have gone since the field was set, so it is brought back into range and stored: with
  // 5 rows, a stored 8 becomes 5. An empty grid answers 1 and leaves the field alone.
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
  // Without a tab stop this answers -1, while First_Tab_Col falls back to column 0, so a caller
  // cannot test both results the same way.
  return -1;
}

int O_Custom_Grid::Next_Active_Row(int row) const {
  for (int r = row + 1; r <= Row_Count(); ++r)
    if (Get_Active_Row(r) == '1') return r;
  return -1;
}

void O_Custom_Grid::Move_Current_Row(int row) {
  if (!Valid_row_Location(row)) return;
  // An inactive row is passed over downwards only, whichever direction the move came from; with no
  // active row below, the cursor stays where it is.
  if (Get_Active_Row(row) == '0') {
    row = Next_Active_Row(row);
    if (row < 0) return;
  }
  // Staying on the row refreshes its kept old values but raises no event and paints nothing.
  if (row == f_current_row) {
    Keep_Row_Old_Values(row);
    return;
  }
  const int old = f_current_row;
  // The handler runs while f_current_row still holds the old row, so it gets both numbers as
  // arguments.
  if (On_Change_Row) On_Change_Row(old, row, *this);
  f_current_row = row;
  if (row > f_last_visible_row)
    Set_Last_Visible_Row(row);
  else if (row < f_first_visible_row)
    First_Visible_Row(row);
  // Each column's control is loaded from its cell in the new row; for a hidden row this is left
  // out.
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
  // Only a column outside the visible range and beyond the fixed ones needs the whole grid
  // painted; otherwise painting the current row is enough.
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
  // The first step may be longer than one row, then the search goes on row by row: from row 3 with
  // step 2 it tries 5, 6, 7 and so on until one is active and not hidden.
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

}  // namespace zyl
