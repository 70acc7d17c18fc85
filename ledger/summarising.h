#pragma once

// Data summarising ("Remove Data"): every posted, non-void voucher dated in a range is replaced by
// summary vouchers of one chosen JV type, one for the whole range or one per year, month or day. A
// summary line carries the net balance (local and currency) of one combination of account, cost
// centre, activity, analytical number, currency and distribution codes in its period; a combination
// that nets to zero leaves no line. The summary vouchers are saved through the voucher service
// (Save2Disk: its line rules and numbering) and posted. Summarising is meant for old periods, so a
// summary voucher's date must be a day of one of the ledger's periods, open or closed, not of an open
// one (TC_GL_JVR::Dated_In_Any_Period). Everything is one unit of work.
//
// What the old vouchers carried that other processes rely on is kept:
// - a range holding a consolidated voucher (CONSLD "1") is refused (GL message 34): its holding
//   company's voucher names it, and cancelling the consolidation would find nothing to unmark;
// - a range reaching the company's closing date is refused (-1185);
// - the vouchers a recurring voucher generated are summarised into summary vouchers of their own that
//   carry its code (RECUR_ID), dated on the latest generated date they replace, so the recurring
//   voucher's last date (derived from its vouchers) stays what it was and nothing is generated again.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "ledger/posting.h"  // GL_MSG_EMPTY_JVR_TYPE

namespace zyl {

enum class T_Summary_Kind { All = 0, Yearly = 1, Monthly = 2, Daily = 3 };

// The summarising of the range; `rows` gets the number of summary combinations found, `vouchers` the
// summary vouchers made.
T_Result Summarise_GL_Data(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                           std::string_view jv_type, T_Summary_Kind kind, int* rows = nullptr,
                           int* vouchers = nullptr);

}  // namespace zyl
