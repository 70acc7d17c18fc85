#pragma once

// What a form holds, told as dictionary codes: the helpers that read a form's contents by the
// dictionaries its controls and grid columns are bound to.

#include "foundation/text.h"

namespace zyl {

class U_Abs_form;

// One "<dictionary id>=<value>" line per non-empty control of the form bound to a dictionary that has
// a table, and one per non-empty cell of the current row of a grid column so bound, in the order of the
// form's controls and then of each grid's columns.
T_Strings Form_Dict_Values(U_Abs_form& form);

}  // namespace zyl
