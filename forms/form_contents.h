#pragma once

// Saved form contents: what a user typed into a form kept under a caption, to be brought back later
// (report criteria forms offer it from their popup menu). Everything lives among the company's rows
// of S_FORM_VALUES_TBL:
//   - a plain control: one row, FORM_NAME the form's name, KEY_VAL the caption, ROW_NO "0000",
//     CTRL_NAME the control's upper-cased name, REC_OWNER "C", REC_ORDER its place in the tab order
//     (four digits); a two-value control keeps its first-language text in CTRL_AVAL and its
//     second-language text in CTRL_LVAL, a single-value control its text in both;
//   - a grid: its cells, through the grid's form-values writer (grids/grid_form_values.h);
//   - a list box: two rows per item under the list's name (GRID_NAME), ROW_NO the item's index from
//     "0000": CTRL_NAME "_BUFFER" with its values, "_TEXT" with its texts.
// The save and load themselves are `O_Form::Save_Form_Contents` and
// `O_Form::Load_Saved_Form_Contents` (forms/data_form.h); deleting a set is `Delete_Saved_Form_Key`
// (forms/saved_keys.h). Every value reaches SQL bound; a save is one unit of work, so a failed
// insert leaves the set saved before under that caption whole.

#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_PreListBox;

// Replaces the list box's stored items of the form and key by its items. 0 or the first failure.
T_Result Save_ListBox_Values(std::string_view form_name, std::string_view key_value, O_PreListBox& list);
// Gives the list box its stored items of the form and key (none stored leaves it as it is). 0 or
// the read's failure.
T_Result Load_ListBox_Values(std::string_view form_name, std::string_view key_value, O_PreListBox& list);

}  // namespace zyl
