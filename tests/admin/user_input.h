#pragma once

// Input as the user gives it to a choice list and a list grid: a combo box clicked (its list drops
// down), walked with the arrow keys to an item and the item taken with Enter; a grid row typed cell
// by cell, each cell left with Enter, a new row opened with the Down key under the last one.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_input {

// Whether the item was chosen (the list closed on it).
inline bool Choose_Item(platform::ComboBox& box, const std::string& item) {
  const std::vector<std::string>& items = box.items();
  const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& s) { return Trim_Text(s) == item; });
  if (it == items.end()) return false;
  const int target = static_cast<int>(it - items.begin());
  platform::simulate_click(box);
  platform::Application::instance().process_messages();
  if (!box.dropped_down()) return false;
  // The list shows the chosen item highlighted; the arrows move the highlight.
  int at = std::max(0, box.item_index());
  for (; at < target; ++at) platform::simulate_key(box, platform::vk::kDown);
  for (; at > target; --at) platform::simulate_key(box, platform::vk::kUp);
  platform::simulate_key(box, platform::vk::kReturn);
  platform::Application::instance().process_messages();
  return !box.dropped_down() && box.item_index() == target;
}

// Types over the text of one cell and leaves it with Enter.
inline void Type_Cell(platform::Form& f, O_Grid& g, const std::string& col, int row, const std::string& text) {
  f.focus_control(&g, true);
  g.Go_To(col, row);
  platform::Application::instance().process_messages();
  O_Cell_Editor* editor = g.Current_Column() ? g.Current_Column()->Edit_Control() : nullptr;
  if (auto* edit = editor ? dynamic_cast<platform::Edit*>(editor->Key_Control()) : nullptr) edit->select_all();
  platform::simulate_typing(g, text);
  platform::simulate_key(g, platform::vk::kReturn);
  platform::Application::instance().process_messages();
}

// Types the cells of a new row at the end of the grid; the row's number.
inline int Type_New_Row(platform::Form& f, O_Grid& g, const std::vector<std::pair<std::string, std::string>>& cells) {
  f.focus_control(&g, true);
  const int last = g.Row_Count();
  g.Go_To(cells.front().first, last);
  platform::Application::instance().process_messages();
  if (g.Empty_Row(last) != LOGIC_TRUE) platform::simulate_key(g, platform::vk::kDown);
  const int row = g.Current_Row();
  for (const auto& [col, text] : cells) Type_Cell(f, g, col, row, text);
  return row;
}

}  // namespace zyl::test_input
