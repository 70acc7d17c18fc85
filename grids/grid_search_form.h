#pragma once

// Searching a grid's column for a text (the data-bound grid's popup item "Search"): the small form
// TSearch_in_Grid with the search text, "Search" (forward) and "Prev." (backward) and "Nearst match".
// Without it a cell's text (in the column's language) must equal the search text; with it the cell
// must contain it, case ignored. At the first matching row the current cell must pass its
// validation, and the grid then moves to that row in its current column; when it does not, the next
// matching row is tried, so a grid whose current cell is invalid does not move.

#include <string>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class CheckBox;
class Edit;
class PushButton;
}  // namespace platform

class O_Column;
class O_Custom_Grid;

// From the row after the grid's current row to the last (forward), or from the row before it down
// to row 1; true when the grid moved.
bool Search_Grid_Column(O_Custom_Grid& grid, O_Column& column, const std::string& text, bool nearest, bool forward);

class TSearch_in_Grid : public platform::Form {
 public:
  TSearch_in_Grid(platform::Component* owner, O_Custom_Grid& grid);
  void Column(O_Column* column) { F_Column = column; }
  O_Column* Column() const { return F_Column; }
  void Language(T_Language language);
  // The buttons' handlers; nothing without a grid column.
  void Search_BtnClick();
  void Prev_BtnClick();

  platform::Edit* Search_Ctrl = nullptr;
  platform::PushButton* Search_Btn = nullptr;
  platform::PushButton* Prev_Btn = nullptr;
  platform::CheckBox* NEARST_MATCH = nullptr;

 private:
  O_Custom_Grid& F_Grid;
  O_Column* F_Column = nullptr;
};

}  // namespace zyl
