#pragma once

// The value list of one row of a multi-row insert. The first row's statement text comes from
// Flds2Insert_Lines (column list, " Values ", value list); the later rows of the same columns need only
// their values, so their column list is never built.

#include <string_view>

#include "database/sql_text.h"

namespace zyl {

// "(" v1 "," v2 ... ")" for the fields Flds2Insert_Lines lists, with the same values and bound slots.
T_Strings Flds2Insert_Values(std::string_view driver, O_Flds& record, T_Bound_Values* bound = nullptr);

// Only the values Flds2Insert_Lines would bind for the record (none of its fields naming a parameter),
// appended in the same order: for a statement text made before for the same columns.
void Bind_Insert_Values(std::string_view driver, O_Flds& record, T_Bound_Values& bound);

}  // namespace zyl
