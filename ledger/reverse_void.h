#pragma once

// Reversing and voiding one stored voucher, chosen by JV type and number.
//
// Reversing copies the voucher, posted or not, into a new voucher of the same type with debit and
// credit exchanged (currency amounts too), dated on the chosen day (its period follows the date) and
// marked with the source "REVRS"; it is saved through the voucher service (every check of a save, a
// new number from the type's numbering) and left unposted, so the two vouchers net to zero. Amounts
// are rounded to the amount decimals on both sides.
//
// Voiding switches an unposted voucher's VOID flag on or off, on the header and on every line in one
// unit of work, so the balances (which read the lines' copy) follow at once. A posted voucher is never
// voided (GL message 51).

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

inline constexpr T_Result GL_MSG_JV_MUST_EXIST = 50;       // "Journal Voucher must be exist"
inline constexpr T_Result GL_MSG_CANNOT_VOID_POSTED = 51;  // "Can not Void Posted Journal Voucher"
inline constexpr T_Result GL_MSG_DATE_NOT_OPEN = 30;       // "Date is out of open periods"
inline constexpr T_Result REQUIRED_DATA_MISSING = -1219;   // "Required data is not complete"

// The reversing voucher of (type, number) dated on the date: 0 with its number, GL message 50 when
// the voucher does not exist, or the refusal of its save (a date outside the open periods among them).
T_Result Reverse_Voucher(std::string_view session_id, std::string_view jv_type, std::string_view number,
                         std::string_view date, std::string* new_number = nullptr);

// Switches VOID of the voucher (header and lines together): 0 with the new flag, -1219 without type
// or number, GL 50 when it does not exist, GL 51 when posted, GL 30 when its date is not open.
T_Result Switch_Voucher_Void(std::string_view session_id, std::string_view jv_type, std::string_view number,
                             bool* now_void = nullptr);

}  // namespace zyl
