#pragma once

// Closing the first open GL period, and the year-closing voucher.
//
// Closing a period does more than move the window of open periods: every voucher up to the period's
// end is posted, the currency-difference voucher is made when the GL parameters ask for it
// (GL_AUTO_CUDIF), and closing the last period of a fiscal year makes the year-closing voucher that
// carries the year's result of the revenue and expense accounts from the profit-and-loss account
// (GL_PROF_REV) to the balance-sheet profit account (GL_PROF_ASST).
//
// All of it is one unit of work: the posting, the generated vouchers (saved through the voucher
// service, TC_GL_JVR::Save_Voucher, with every check of a save, then posted), the window of open
// periods and the caller's own rows (the form's audit row). A refusal at any step, a failed save of
// a generated voucher included, leaves nothing of the closing: the period stays open and its vouchers
// unposted, and the ledger balances as before. A process killed half-way leaves the same.
//
// The questions the user answers (opening the next period when the last open one is to close, the
// currency-difference voucher, the posting, the year end) come before the unit of work, from the plan
// (Plan_GL_Close, Check_GL_Close_Setup), so nothing waits for a user while the transaction runs.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "ledger/gl_names.h"

namespace zyl {

inline constexpr T_Result GL_MSG_END_YEAR_ACCOUNTS_MISSING = 40;  // "End Year A/c s are not defined"
// The planned period is the last open one: the window never empties, so nothing is closed (a code
// never shown: the GL's periods form offers to open the next period first).
inline constexpr T_Result LAST_OPEN_PERIOD_KEPT = -1;

// What closing the first open period will do.
struct T_GL_Close_Plan {
  int period = 0;          // the first open GL period
  std::string close_date;  // its last day
  std::string year_start;  // the first day of the first period of its fiscal year (period service)
  bool year_end = false;   // the period is the last of its fiscal year
  bool curr_diff = false;  // GL_AUTO_CUDIF: the currency-difference voucher is made too
  bool last_open = false;  // the period is the last open one: the next must be opened before it closes
  long long unposted = 0;  // vouchers up to the close date the closing will post
};

// A closing set-up the plan finds wanting, named for the user: the refusal's code (GL message 38, 39
// or 40 for an empty parameter, CODE_NOT_IN_MASTER_FILE for a code the chart or the JV types do not
// hold, GL message 33 for a summary account), the parameter and the code it holds.
struct T_GL_Close_Fault {
  T_Result code = 0;
  std::string param;
  std::string value;
};
inline constexpr T_Result CODE_NOT_IN_MASTER_FILE = -1106;  // "Code Does Not Exist In Master File .... "
inline constexpr T_Result GL_MSG_SUMMARY_ACCOUNT = 33;      // "A/c is summary account"

// The plan for the session's company: 0, or PERIODS_NOT_DEFINED when the GL calendar is not set up.
T_Result Plan_GL_Close(std::string_view session_id, T_GL_Close_Plan& plan);

// Whether the parameters the planned closing uses are set up: the currency-difference JV type and
// account when it makes that voucher, the closing JV type and both profit accounts at a year end. 0,
// or the first fault's code with `fault` naming it. Read before anything changes, so a closing that
// could not make its vouchers stops before it posts.
T_Result Check_GL_Close_Setup(std::string_view session_id, const T_GL_Close_Plan& plan, T_GL_Close_Fault& fault);

// The year-closing voucher for the year start .. end (both included): one pair of lines per cost
// centre and activity (one pair for all with GL_CLOSE_JV_NOT_ANALYZED "1") whose revenues and expenses
// do not net to zero, saved through the voucher service and posted. 0 (also when nothing is due),
// GL message 40 without the closing accounts or JV type, or the save's refusal. Joins the caller's
// unit of work.
T_Result Create_Closing_Year_JV(std::string_view session_id, std::string_view year_start, std::string_view year_end);

// Closes the planned period in one unit of work (see the header comment): GL message 56 when a
// voucher up to the close date is unbalanced, PERIODS_CHANGED_BY_OTHER when the stored first open
// period is no longer the planned one, LAST_OPEN_PERIOD_KEPT when it is the last open one, the
// refusal of a generated voucher, or the failure of a statement; `inside` (may be empty) runs last
// inside the unit of work and its non-zero code also undoes everything. The process's periods object follows what is stored afterwards.
T_Result Close_GL_Period(std::string_view session_id, const T_GL_Close_Plan& plan,
                         const std::function<T_Result()>& inside = {});

}  // namespace zyl
