#pragma once

// What a search form lists: the codes of one column, top to bottom.

#include <string>
#include <vector>

#include "foundation/text.h"
#include "grids/search_grid.h"
#include "ledger/gl_search_forms.h"

namespace zyl::test_admin {

inline std::vector<std::string> Listed(TGL_Search_Form& search, const char* column) {
  std::vector<std::string> codes;
  for (int r = 1; r <= search.Grid().Last_Visible_Record(); ++r)
    codes.push_back(Trim_Text(search.Grid().Cell_Display_Text(*search.Col(column), r)));
  return codes;
}

}  // namespace zyl::test_admin
