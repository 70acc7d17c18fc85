// A grid column's search and definition form. The column is the data control that asks: its search
// (F5, from the controls' key table) opens the search form as a column search, which fills the grid's
// rows from the rows chosen; its definition form (F8) writes the code it gives back into the current
// cell. A search grid has neither: its own keys serve the search form that holds it.

#include "controls/search_lookup.h"
#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

void O_Custom_Grid::Fire_Click_Button() {
  O_Column* column = Current_Column();
  if (column == nullptr) return;
  // A column with a button of its own (a date's calendar) answers F5 itself, while it is edited.
  if (column->Has_Own_Button()) {
    if (column->Col_Is_Focused() == '1') column->Do_Fire_Button();
    return;
  }
  if (Is_Search_Grid() || Ctrl_Type() == T_Control_Type::IS_QUERY_GRID) return;
  Fire_Search_Form(*column, T_Search_Parent_Type::spColumn);
}

void O_Custom_Grid::Fire_Form() {
  O_Column* column = Current_Column();
  if (column == nullptr || Is_Search_Grid()) return;
  const int row = Current_Row();
  if (!Valid_row_Location(row)) return;
  std::string code = column->Get_AsText(row);
  if (Fire_Definition_Form(*column, code) != 0 || column->Is_Editable() != LOGIC_TRUE) return;
  column->Set_AsText(row, code);
  Set_Row_Changed(row, '1');
  Paint_Row(row);
}

}  // namespace zyl
