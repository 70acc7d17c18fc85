#pragma once

// A grid's rows among a form's saved values, and grid columns made from records of column
// attributes.
//
// A form saves the contents of its controls under a save id in S_FORM_VALUES_TBL; a grid keeps one
// table row per cell there: COMP_NO (the session's company), FORM_NAME, KEY_VAL (the save id),
// GRID_NAME (the grid's component name), ROW_NO (the grid row, four digits: "0001"), CTRL_NAME (the
// column's component name), CTRL_AVAL and CTRL_LVAL (the cell's value in the first and the second
// language, as text). Every value reaches SQL bound; a save replaces the earlier rows of the same
// form, save id and grid in one unit of work, so a failing insert leaves the earlier set whole.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_Column;
class O_Custom_Grid;
class O_Flds;
class O_Query;

// The key fields of the company's rows of the form, save id and grid (or list box) name.
void Saved_Grid_Rows_Key(O_Flds& key, std::string_view comp, std::string_view form_name, std::string_view save_id,
                         std::string_view grid_name);
// A row number of these rows: four digits ("0001").
std::string Form_Values_Row_No(int row);
// Opens the query on the company's rows of the form, save id and grid (or list box) name, in row
// order; 0 or the open's failure.
T_Result Open_Saved_Grid_Rows(O_Query& q, std::string_view session_id, std::string_view form_name,
                              std::string_view save_id, std::string_view grid_name);

// Replaces the grid's stored rows of the form and save id by its filled rows (every column, hidden
// and unsaved ones included), and registers the form as having saved values. 0, or the first
// failure (nothing then changed).
T_Result Save_Grid_Form_Values(std::string_view form_name, std::string_view save_id, O_Custom_Grid& grid);
// Empties the grid and fills it from its stored rows, a grid row for each stored row number in
// their order; values of columns the grid no longer has are skipped. A row-key column's value is
// validated, which fills the columns that follow from it. 0, or the read's failure.
T_Result Load_Grid_Form_Values(std::string_view form_name, std::string_view save_id, O_Custom_Grid& grid);
// Load_Grid_Form_Values only when the form is registered as having saved values; 0 otherwise.
T_Result Load_Grid_Form_Values_If_Any(std::string_view form_name, std::string_view save_id, O_Custom_Grid& grid);

// A column of the grid from a record of column attributes (CTRL_NAME, CTRL_TYPE, DATA_TYPE,
// AFLD_NAME, LFLD_NAME, ANAME, LNAME, DICT_ID, EXTERNAL, MASTER_CTRL, CTRL_MODE, WIDTH, SAVED), named
// `name` (CTRL_NAME when that is empty). Null when the grid has a column of that name already.
O_Column* Add_Column_From_Flds(O_Custom_Grid& grid, std::string_view name, const O_Flds& record);

}  // namespace zyl
