/*
 * Finds the next matching row in a grid column and offers that search as a small two-button form.
 * Both buttons read the edit and the check box when clicked and pass them to Search_Grid_Column,
 * which scans the rows and moves the grid itself. The form keeps a reference to the grid, which
 * must outlive it, and does nothing until Column() has given it a column.
 */
#include "grids/grid_search_form.h"

#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"

namespace zyl {

// The scan starts beside the current row and does not wrap, so repeated clicks step from match to
// match. With row 5 current out of 10, forward tests 6 to 10 and backward tests 4 down to 1.
bool Search_Grid_Column(O_Custom_Grid& grid, O_Column& column, const std::string& text, bool nearest, bool forward) {
  const std::string wanted = Trim_Text(text);
  const std::string wanted_upper = Upper_Text(wanted);
  const int current = grid.Current_Row();
  const int col = grid.Cols().Index_Of(&column);
  const int step = forward ? 1 : -1;
  for (int r = current + step; r >= 1 && r <= grid.Row_Count(); r += step) {
    const std::string cell = Trim_Text(column.Get_Cell_Value(column.Language(), r).AsText());
    // Both sides are trimmed, so outer blanks never decide a match. An empty search text is found
    // in any cell when nearest is set, but otherwise equals only blank cells.
    const bool match = nearest ? Upper_Text(cell).find(wanted_upper) != std::string::npos : cell == wanted;
    if (!match) continue;
    // The cell being left must be valid before the grid moves.
    if (column.Validate_Cell(current) == LOGIC_FALSE) continue;
    grid.Go_To_Location(col, r);
    return true;
  }
  return false;
}

TSearch_in_Grid::TSearch_in_Grid(platform::Component* owner, O_Custom_Grid& grid) : platform::Form(owner), F_Grid(grid) {
  set_name("SEARCH_IN_GRID");
  set_client_size(359, 125);
  Search_Ctrl = new platform::Edit(this);
  Search_Ctrl->set_name("SEARCH_CTRL");
  Search_Ctrl->set_parent(this);
  Search_Btn = new platform::PushButton(this);
  Search_Btn->set_name("Search_Btn");
  Search_Btn->set_parent(this);
  Search_Btn->on_click = [this](platform::Component&) { Search_BtnClick(); };
  Prev_Btn = new platform::PushButton(this);
  Prev_Btn->set_name("Prev_Btn");
  Prev_Btn->set_parent(this);
  Prev_Btn->on_click = [this](platform::Component&) { Prev_BtnClick(); };
  NEARST_MATCH = new platform::CheckBox(this);
  NEARST_MATCH->set_name("NEARST_MATCH");
  NEARST_MATCH->set_parent(this);
  // Must come last: Language() captions and places all four controls, so they have to exist.
  Language(grid.Language());
}

void TSearch_in_Grid::Language(T_Language language) {
  const bool arabic = language == T_Language::ARABIC;
  set_caption(arabic ? "بحث" : "Search");
  Search_Btn->set_text(arabic ? "&بحث" : "&Search");
  Prev_Btn->set_text(arabic ? "&سابق" : "&Prev.");
  NEARST_MATCH->set_text(arabic ? "بحث تقريبي" : "Nearst match");
  const platform::BiDiMode mode = arabic ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight;
  for (platform::WinControl* c : std::initializer_list<platform::WinControl*>{Search_Ctrl, Search_Btn, Prev_Btn, NEARST_MATCH})
    c->set_bidi_mode(mode);
  // Laid out for the reading direction: the edit at the reading edge, the buttons below it.
  const int w = client_width();
  // Lefts are given for left-to-right reading and mirrored for Arabic: at a client width of 359
  // the search button (left 12, width 100) goes to 359 - 12 - 100 = 247.
  const auto place = [&](platform::Control* c, int left, int top, int width, int height) {
    c->set_bounds(arabic ? w - left - width : left, top, width, height);
  };
  place(Search_Ctrl, 12, 14, w - 24, 24);
  place(NEARST_MATCH, 12, 48, 180, 20);
  place(Search_Btn, 12, 84, 100, 28);
  place(Prev_Btn, 124, 84, 100, 28);
}

void TSearch_in_Grid::Search_BtnClick() {
  if (F_Column) Search_Grid_Column(F_Grid, *F_Column, Search_Ctrl->text(), NEARST_MATCH->checked(), true);
}

void TSearch_in_Grid::Prev_BtnClick() {
  if (F_Column) Search_Grid_Column(F_Grid, *F_Column, Search_Ctrl->text(), NEARST_MATCH->checked(), false);
}

}  // namespace zyl
