#pragma once

// Recurring vouchers. A recurring voucher (RECU_HEADER_TBL "7R", its template lines RECU_TRANS_TBL
// "7R1", dictionary GL_RECU) is a stored voucher with a validity window (RECU_SDATE .. RECU_EDATE) and
// a step of 1, 3, 4, 6 or 12 months (PERIOD "0" .. "4"). Generation makes a real voucher for every due
// date up to a chosen date; undo deletes the generated vouchers after a date.
//
// Due dates are the start date moved on by whole steps (each counted from the start, so a start on
// the 31st lands on every month's end the date service gives). LAST_RECU, the date of the last
// voucher made, is derived data: generation and undo recompute it from the vouchers that carry the
// code in RECUR_ID before they use it, so a generated voucher deleted elsewhere becomes due again and
// nothing is ever generated twice.
//
// A recurring voucher whose end date lies before the up-to date still gets its missed due dates (up to
// its end): what is chosen is every voucher started by the up-to date, and the dates stop at the
// earlier of its end and the up-to date.
//
// Every generated voucher is saved through the voucher service (TC_GL_JVR::Save_Voucher, every check
// of a save) and left unposted. A run is one unit of work: the first voucher refused stops it and
// undoes everything it made.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "ledger/gl_filters.h"
#include "ledger/jv_class.h"

namespace zyl {

inline constexpr std::string_view RECU_HEADER_TBL = "RECU_HEADER_TBL";
inline constexpr std::string_view RECU_TRANS_TBL = "RECU_TRANS_TBL";
inline constexpr T_Result GL_MSG_POSTED_JV_NOT_DELETED = 34;  // "Can not delete posted JVR"
inline constexpr T_Result GL_MSG_CC_PRJ_REQUIRED = 19;        // a template line without cost centre or activity

// Declares the two tables' schemas (once); their descriptors are entries of the GL table list.
void Declare_Recurring_Tables();

struct T_Recurring_Voucher {
  std::string id, aname, lname;
  std::string start, end, last;  // RECU_SDATE, RECU_EDATE, LAST_RECU ("" when none)
  std::string period = "0";       // the step: "0" one period .. "4" twelve periods
  std::string jv_type, jvr_aname, jvr_lname;
  std::vector<T_GL_JVR_Detail> lines;
};

// The months of a step code: 1, 3, 4, 6, 12 for "0" to "4", 1 for any other.
int Recurrence_Step_Months(std::string_view period);

// Stores the header and its template lines (the lines replace what was stored); joins the caller's
// unit of work.
T_Result Save_Recurring_Voucher(std::string_view session_id, const T_Recurring_Voucher& recurring);
// Reads one by its code: 0, or DATA_NOT_EXIST.
T_Result Load_Recurring_Voucher(std::string_view session_id, std::string_view id, T_Recurring_Voucher& recurring);

// The recurring voucher as a voucher of its JV type: the generated vouchers' descriptions and every
// template line, field by field. The one road from a template to a voucher (generation and the
// definition form's check).
void Fill_Voucher(const T_Recurring_Voucher& recurring, TC_GL_JVR& jv);

// What a template must be before it is stored (the definition form's save). The lines without account
// and amounts are dropped; the others are made ready: debit and credit rounded to the amount decimals
// (both sides alike), a line without currency keeps no currency amounts or rate, and the JV type's
// default cost centre and activity, when it has them, replace the line's. Then, the first failure
// answered: no line (GL message 36); the voucher service's line checks (accounts, amounts,
// analytical numbers: Check_Lines); a line without cost centre or activity the GL parameters require
// (GL message 19); a currency line with a rate not above 0 (-1223); debit and credit totals that
// differ after rounding (GL message 56; `difference` gets debit - credit).
T_Result Check_Recurring_Voucher(std::string_view session_id, T_Recurring_Voucher& recurring,
                                 long double* difference = nullptr);

// Deletes the recurring voucher and its template lines (the vouchers it generated stay); joins the
// caller's unit of work.
T_Result Delete_Recurring_Voucher(std::string_view session_id, std::string_view id);

// The date of the latest voucher carrying the code (empty when none), stored as LAST_RECU.
T_Result Refresh_Recu_Last_Date(std::string_view session_id, T_Recurring_Voucher& recurring);

// The due dates after LAST_RECU, up to the earlier of the end and the up-to date.
std::vector<std::string> Recurring_Due_Dates(const T_Recurring_Voucher& recurring, std::string_view up_to);

// One voucher of the recurring voucher for the due date, saved through the voucher service; 0 or
// its refusal. LAST_RECU follows.
T_Result Create_Recu_JV(std::string_view session_id, std::string_view due_date, T_Recurring_Voucher& recurring);

// Every due voucher of one recurring voucher up to the date (Recurring_Due_Dates), made in turn;
// stops at the first refusal. `made` counts what was made.
T_Result Recur_JV_Up_To(std::string_view session_id, std::string_view up_to, T_Recurring_Voucher& recurring,
                        int* made = nullptr);

// The generation: the recurring vouchers from .. to (codes, inclusive) that start on or before the
// up-to date and meet the conditions (the additional-data dialog's, on the alias "A." of the
// recurring headers; their values bound), each brought up to date, in one unit of work. `made`
// counts the vouchers made.
T_Result Do_Recurring_JVs(std::string_view session_id, std::string_view from_id, std::string_view to_id,
                          std::string_view up_to, int* made = nullptr,
                          const std::vector<T_Filter_Item>& conditions = {});

// The undo: the vouchers generated from the codes from .. to dated after the date are deleted and
// LAST_RECU recomputed, in one unit of work. The date must be usable in the GL (-1152, -1185); a
// posted voucher among them refuses the undo (GL message 34).
T_Result Undo_Recurring_JVs(std::string_view session_id, std::string_view from_id, std::string_view to_id,
                            std::string_view after_date, int* deleted = nullptr);

}  // namespace zyl
