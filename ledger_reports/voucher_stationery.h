#pragma once

// The sample journal-voucher stationery a data location gets: two layouts in its "PrePrn/" folder,
// "JVR_FORM_E.ini" (English, left to right) and "JVR_FORM_A.ini" (Arabic, right to left), which the
// voucher form of every JV type prints on (its own layout "TJVR_<type>.ini", when given, comes first).
// They place the voucher's number, date, reference and description, its lines (row number, account,
// description, debit, credit), the totals, the amount in words and the e-invoice QR code; they are
// plain text files the user edits or copies.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

// The text of the sample layout in the language (Arabic, or English for any other).
std::string Sample_Voucher_Layout(T_Language language);

// Writes the sample layouts into the session's data location when its "PrePrn/" folder does not
// exist yet (a new location, or one never given layouts): a location whose layouts the user arranged,
// or removed, keeps them as they are. 0, or -1 when the folder or a file cannot be written.
int Install_Sample_Voucher_Layouts(std::string_view session_id);

}  // namespace zyl
