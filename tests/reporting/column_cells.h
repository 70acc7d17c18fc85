#pragma once

// The elements one report column made of one kind (data rows, group footers, ...), page by page
// and top to bottom on each page: what a reader of the printed report sees down that column.

#include <algorithm>
#include <vector>

#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"
#include "reporting/tables/rep_column.h"

namespace zyl::testing {

inline std::vector<const O_Element*> Column_Cells(const O_CustomReport& report, const O_Rep_Column* column,
                                                  T_Element_Parent kind) {
  // The cells of every page are read after the walk: a long report's pages must stay whole meanwhile
  // (by default it keeps only its last used pages whole).
  const_cast<O_CustomReport&>(report).Pages.Live_Pages(0);
  std::vector<const O_Element*> cells;
  for (int p = 0; p < report.PageCount(); ++p) {
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    std::vector<const O_Element*> on_page;
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      if (e->Parent_Item == column && e->Element_Parent == kind) on_page.push_back(e);
    }
    std::stable_sort(on_page.begin(), on_page.end(),
                     [](const O_Element* a, const O_Element* b) { return a->ARect.top < b->ARect.top; });
    cells.insert(cells.end(), on_page.begin(), on_page.end());
  }
  return cells;
}

}  // namespace zyl::testing
