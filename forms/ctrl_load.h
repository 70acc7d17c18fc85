#pragma once

// Control loads: a form's ".LOD" file ("INI/<form>_LOAD_<company>.LOD" under the data folder) says,
// per source control, which other controls and which grid columns take values once that control's
// code was validated: from the code's own row, or from the first row (the grid: every row) of a
// query given in the file. One section per source control (a section naming no control of the
// form is ignored); "CTRL..." lines map "<control>;<field>", "COL..." lines "<column>;<field>",
// "SQL_CTRL..." and "SQL_GRID..." lines make the two queries.
//
// The file is configuration other people write in the shared data folder: its queries run only as
// one read-only statement (a SELECT or WITH, no ";" and no comment, and the engine must find it
// read-only), and the form's values reach them as bound ":NAME" parameters, never as text. The file
// name's parts pass the name filter, so it never leaves the "INI" folder.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_Form;
class O_CustomControl;
class O_Flds;

struct o_load_data {
  std::string ctrl_name;
  std::string load_fld_name;
};

class o_load_data_list {
 public:
  std::vector<o_load_data> items;
  T_Strings f_sql;
};

class o_ctrl_load_data {
 public:
  std::string f_ctrl_name;
  o_load_data_list f_ctrl_load_data_list;
  o_load_data_list f_grid_load_data_list;
};

class o_ctrl_load_list {
 public:
  std::vector<std::unique_ptr<o_ctrl_load_data>> items;
  // The entry of the source control (upper-cased comparison); nil when none.
  o_ctrl_load_data* Find(std::string_view ctrl_name) const;
};

// The file's full name for the form in its session.
std::string Ctrl_Load_File_Name(const O_Form& form);
// Reads the form's file into its control-load list (none: the form has no loads). The number of
// source controls read.
int Load_Ctrl_Load_File(O_Form& form);
// After the control's code was validated with the found row: the mapped controls and grid rows
// take their values (messages silenced; a value its control refuses is cleared). 0, or the code of
// a refused or failed query.
T_Result Apply_Ctrl_Load(O_Form& form, O_CustomControl& control, const O_Flds& record);

// The statement of the lines when it is one read-only statement; empty otherwise.
std::string Single_Read_Statement(const T_Strings& lines);

}  // namespace zyl
