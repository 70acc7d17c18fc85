#pragma once

// Posting and un-posting in bulk. Posting marks a module's vouchers posted, which makes them count in
// posted-only figures; un-posting takes the mark away. The vouchers are chosen by JV types and a range
// of dates, voucher numbers or reference numbers (Posting_Range_Lines); the forms that choose them
// come later and call Fire_Posting.
//
// One unit of work per run: the lines and their headers change together or not at all, so a run
// killed half-way leaves either every voucher of the range posted with its lines, or none. The lines
// that change are exactly those of the headers the run chooses (joined on the header's key), whatever
// their own flag held: a null flag counts as "0". Void vouchers are posted like the others (a void
// voucher never counts anyway, posted or not, and its lines keep the header's flag); consolidated
// vouchers keep their flags through un-posting; un-posting never reaches a voucher dated before the
// first open GL period.
//
// Every value is a bound literal; the condition lines come from Posting_Range_Lines (code-written
// pieces around bound values), never from typed text.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr T_Result GL_MSG_EMPTY_JVR_TYPE = 14;      // "Empty JVR  Type "
inline constexpr T_Result TO_DATE_BEFORE_FROM = -1218;  // "To Date must be more than From Date"
inline constexpr T_Result NOTHING_TO_POST = -1225;      // "Data is not exist": no voucher in the range

enum class T_Posting_Choice { ByDate = 0, ByNumber = 1, ByRefNo = 2 };

// "and (", one "(JVR_TYPE=<type>)" line per type with "OR" between them, ")", then the range
// condition on TRANS_DATE, TRANS_NO or REF_NO (lower and upper value, both included).
T_Strings Posting_Range_Lines(const T_Strings& jv_types, T_Posting_Choice choice, std::string_view from,
                              std::string_view to);

// Headers of the module matching the condition lines, and the lines of those headers, := posted; one
// unit of work (joins the caller's). The result of the last statement.
T_Result Post_Module_Transactions(std::string_view session_id, std::string_view module_id,
                                  const T_Strings& condition_lines);
// The same back to "0", never below the first open period's start, never a consolidated voucher.
T_Result UnPost_Module_Transactions(std::string_view session_id, std::string_view module_id,
                                    const T_Strings& condition_lines);
// Lines (dated in the open periods, of the module when given, within the dates when given) whose
// JVR_TYPE and TRANS_NO pair matches no header are deleted.
T_Result Delete_Orphan_Transactions(std::string_view session_id, std::string_view module_id,
                                    std::string_view from_date, std::string_view to_date);

// The start date of the first open period of a module's calendar in the session's company; empty
// when the calendar is not set.
std::string First_Open_Start(std::string_view session_id, std::string_view module_id);

// What a posting run is asked to do (the posting forms fill it).
struct T_Posting_Request {
  T_Strings jv_types;
  T_Posting_Choice choice = T_Posting_Choice::ByDate;
  std::string from_date, to_date;  // by date; filled from the vouchers by number
  std::string from_no, to_no;      // by number (one type)
  std::string from_ref, to_ref;    // by reference number
  bool delete_illegal_details = true;  // posting only
};
// The run of either form (without its confirmation): GL message 14 without a type; by number the
// dates become the earliest and latest of the chosen vouchers (-1225 when the range holds none); reversed dates -1218; dates outside
// the open periods -1152; orphans removed first when asked (posting); then the bulk statements.
T_Result Fire_Posting(std::string_view session_id, const T_Posting_Request& request);
T_Result Fire_UnPosting(std::string_view session_id, const T_Posting_Request& request);

}  // namespace zyl
