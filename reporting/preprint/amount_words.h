#pragma once

// An amount written in words, Arabic or English, for cheques, receipts and invoices printed on
// stationery: up to fifteen integer digits in groups of three (units, thousands, millions, billions,
// trillions), the fraction as a count of hundredths (or of the power of ten the decimals give) with
// the currency's name, then a closing text ("Only").

#include <string>
#include <string_view>

namespace zyl {

// Language 0 is Arabic, any other value English. The amount's sign is dropped and the amount is
// rounded to the decimals before it is split, so 0.999 with 2 decimals reads as one, not as
// "100 / 100". An amount of 10^15 or more does not fit the fifteen digits: the text is empty.
// Zero has no words: the text is the closing text alone. Every decimal asked is kept, up to 15 (a
// currency of 8 decimals writes its fraction over 100000000). The result is also written to `out`.
std::string Amount_In_Words(int language, int decimals, std::string_view currency_name, std::string& out,
                            std::string_view arabic_closing, std::string_view latin_closing, long double amount);

}  // namespace zyl
