#pragma once

// The grid's keyboard: which key (with exactly which shift keys held) becomes which navigation
// action. The form offers every key to the nearest grid first; a key that maps to kaOtherKey is not
// the grid's and goes on to the focused control.

#include <cstdint>

#include "foundation/enums.h"
#include "platform/ui/keys.h"

namespace zyl {

// `search_grid`: Space marks the row in a paged search grid and is no grid key elsewhere.
// `combo_dropped`: the current column is a combo column whose list is open, so Up and Down belong to
// the list (kaComboUp / kaComboDown, which the dispatcher ignores).
T_Key_Action Key_To_Action(std::uint16_t key, platform::ShiftState shift, bool search_grid = false,
                           bool combo_dropped = false);

// Actions that run without validating the cell being left first: deleting and marking a row,
// opening the search and the definition form.
bool Action_Skips_Validation(T_Key_Action action);

}  // namespace zyl
