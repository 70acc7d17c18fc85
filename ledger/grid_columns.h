#pragma once

// The ledger's forms declare their grids as tables of columns: one helper adds them in order, and one
// gives an amount column its look (summed in the footer, thousands separators, right aligned).

#include <initializer_list>

#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

struct T_Grid_Col {
  const char* id;
  T_Control_Type kind;
  const char* field;  // "" for a column bound to no field
  const char* acaption;
  const char* lcaption;
  int width;
  int line = 1;
};

// Columns are ordered as listed (the grid holds none yet). A column bound to a field is saved with the row when `saved` says so (a data-bound grid's lines).
inline void Add_Grid_Columns(O_Custom_Grid& grid, std::initializer_list<T_Grid_Col> cols, bool saved = false) {
  int order = 0;
  for (const T_Grid_Col& c : cols) {
    O_Column* col = grid.Add_column(c.id, c.kind);
    col->Caption().Assign(c.acaption, c.lcaption);
    col->Order(order++);
    col->Col_Width(c.width);
    col->Line_No(c.line);
    if (*c.field) {
      if (saved) col->F_Saved2Disk = true;
      col->Fld_Name(c.field);
    }
  }
}

inline void Show_As_Amount(O_Column& col) {
  col.Summed('1');
  col.Footer_Draw = '1';
  col.F_Thousand_Separator = true;
  col.Cell_Alignment = T_Cell_Alignment::taRightJustify;
}

}  // namespace zyl
