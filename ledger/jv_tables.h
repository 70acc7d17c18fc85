#pragma once

// The tables of journal vouchers, module documents and budgets, declared beside their descriptors (as
// the system tables are): the voucher headers JVR_HEADER_TBL ("7B") and lines TRANSACTION_TBL ("7C"),
// their preview twins ("7P", "7P1"), the other modules' waiting lines GL_MODULE_JV_TBL ("7CM"), the
// budgets ACC_BUDGET_TBL ("7J") and the transactions view GL_TRANS_VIEW_TBL ("7CALL", a view made by
// Create_GL_Trans_View, never by the schema preparation).
//
// Keys: a voucher is unique by (JVR_TYPE, TRANS_NO), a line by (JVR_TYPE, TRANS_NO, COUNTER), a module
// line by (SOURCE_MODULE, DICT_ID, DOC_ID, COUNTER); a preview voucher and its lines are keyed by the
// instance that wrote them first (JVR_SOURCE, the instance's marker name, on both). The balance routines filter lines by account and
// date and sum their amounts: the line table carries a plain index (GL_AC_ID, TRANS_DATE) and a
// covering one (GL_AC_ID, TRANS_DATE, POSTED, VOID, DEBIT, CREDIT, CUR_DEBIT, CUR_CREDIT) so a
// trial balance reads the index alone.
//
// Flags are the characters "0" and "1"; a null flag counts as "0" everywhere. The lines carry copies
// of their header's TRANS_DATE, PERIOD, VOID, POSTED and CONSLD. The flags are kept equal where the
// rows are written, by triggers made with the tables on the engine (jv_tables.cpp): whatever writes a
// header (saving, posting, voiding, consolidating, deleting, by this program or another) changes its
// lines' copies in the same statement, a header deleted takes its lines, and a line written without
// a header is void. So the balance reads read the lines alone. A location an older version wrote gets
// its copies set once, when it is prepared (the triggers and that repair are one step).

#include <ostream>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr std::string_view JVR_HEADER_TBL = "JVR_HEADER_TBL";
inline constexpr std::string_view TRANSACTION_TBL = "TRANSACTION_TBL";
inline constexpr std::string_view JVR_HEADER_PREVIEW_TBL = "JVR_HEADER_PREVIEW_TBL";
inline constexpr std::string_view TRANSACTION_PREVIEW_TBL = "TRANSACTION_PREVIEW_TBL";
inline constexpr std::string_view GL_MODULE_JV_TBL = "GL_MODULE_JV_TBL";
inline constexpr std::string_view ACC_BUDGET_TBL = "ACC_BUDGET_TBL";
inline constexpr std::string_view GL_TRANS_VIEW_TBL = "GL_TRANS_VIEW_TBL";

// Declares the schemas (once; later calls do nothing). The descriptors are entries of the GL table
// list (gl_tables.h), so Start_GL_Module registers them with the other ledger tables.
void Declare_JV_Tables();

// Where the location's engine does not keep the lines' flags (no triggers there: SQL Server,
// PostgreSQL, or a set dropped by hand), the program's own writers keep them: after a statement that
// changes headers' flags, the lines of the headers `header_conditions` choose (texts that follow a
// "Where" on the headers, each starting with "And", naming the headers' columns unqualified) take their
// header's flags, in the caller's unit of work. Nothing where the triggers keep them.
T_Result Give_Lines_Header_Flags(std::string_view session_id, const T_Strings& header_conditions);

// The location check of the voucher lines: how many lines hold posted, void or consolidated flags other
// than their header's, and how many have no header (with up to ten of each, "type/number/counter").
// On a sound location both are 0.
struct T_Voucher_Lines_Check {
  long long Differing = 0, Orphans = 0;
  T_Strings Examples;
};
T_Result Check_Voucher_Lines(std::string_view session_id, T_Voucher_Lines_Check& found);
// The check on demand, as lines of text: its findings and examples, or that it found nothing; true
// when the location is sound.
bool Print_Voucher_Lines_Check(std::string_view session_id, std::ostream& out);
// The check of every company of the location, as lines of text (a company whose tables were never made
// says so); the session's company is put back afterwards. 0 when every company is sound, 3 when any
// line differs or has no header, 1 when the location could not be checked.
int Check_Location_Voucher_Lines(std::string_view session_id, std::ostream& out);

}  // namespace zyl
