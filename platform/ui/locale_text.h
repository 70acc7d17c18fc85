#pragma once

#include <string>

namespace zyl::platform {

// A number written in the user's locale format (its decimal point and thousands separators) with a
// fixed count of decimals; empty when the number cannot be written (not finite).
std::string locale_number_text(double value, int decimals);

// Whether the desktop's own language (its locale) is Arabic: what speaks to a user before any data
// location says which language he chose.
bool desktop_language_is_arabic();

}  // namespace zyl::platform
