#pragma once

// What the sources of O_Form (data_form*.cpp) share and nobody else needs.

#include "forms/form_lines.h"
#include "grids/custom_grid.h"

namespace zyl {

// A grid (the data-bound lines, or any holder of rows on the form) is no header control: its rows
// are neither required header values nor filled from the header's record.
inline bool Is_Lines_Ctrl(O_Control* c) { return dynamic_cast<I_Form_Lines*>(c) || dynamic_cast<O_Custom_Grid*>(c); }

}  // namespace zyl
