#pragma once

// How two cell values of a column order for sorting the rows: by the column's data type, so that
// "9" comes before "10" in a number column and dates order by calendar, while texts keep the byte
// order of their UTF-8 form.

#include "foundation/enums.h"

namespace zyl {

class O_Value;

// Negative, zero or positive. Numbers by value, dates and times by their text (fixed-width
// "YYYY-MM-DD" / "HH:MM:SS" order as calendars do), logic values "0" before "1", texts and everything
// else by bytes.
int Compare_Cell_Values(T_Data_Type type, const O_Value& a, const O_Value& b);

}  // namespace zyl
