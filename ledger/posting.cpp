/*
 * Builds and runs the bulk SQL that sets or clears POSTED on voucher headers and their lines, and
 * that deletes lines left without a header. Posting and un-posting share Run, which settles the
 * criterion, checks the dates against the open GL periods, removes orphans when asked and turns
 * the range into condition lines. Those lines are SQL text appended after an existing Where, first
 * for the headers' update and then again to find the lines of the same headers. A nonzero T_Result
 * ends the run at the step that gave it.
 */
#include "ledger/posting.h"

#include <string>

#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

void Append(T_Strings& lines, const T_Strings& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Runs the statements in one unit of work, then, for statements that change headers' flags, gives the
// lines of the headers `chosen` names their headers' flags where the engine does not: the first
// failure rolls everything back and is answered.
T_Result Run_Together(std::string_view session_id, const std::vector<T_Strings>& statements,
                      const T_Strings* chosen = nullptr) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = 0;
  for (const T_Strings& statement : statements) {
    result = Exec_Sql(session_id, statement);
    if (result != 0) break;
  }
  // This comes after the headers' statement and before the commit, so a failure here also undoes
  // the header flags just set.
  if (result == 0 && chosen != nullptr) result = Give_Lines_Header_Flags(session_id, *chosen);
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

}  // namespace

// The first line opens with "and", so the caller must already have a Where. With types A and B by
// number from 10 to 20, the lines ask for A or B in brackets, then TRANS_NO from 10 to 20. The
// brackets keep the OR from loosening the caller's other conditions. The list must hold at least
// one type, or the brackets stay empty; Run refuses such a request first.
T_Strings Posting_Range_Lines(const T_Strings& jv_types, T_Posting_Choice choice, std::string_view from,
                              std::string_view to) {
  T_Strings lines = {"and ("};
  for (std::size_t i = 0; i < jv_types.size(); ++i) {
    if (i > 0) lines.push_back("OR");
    lines.push_back("(JVR_TYPE=" + Sql_Literal(Trim_Text(jv_types[i])) + ")");
  }
  lines.push_back(")");
  const char* column = choice == T_Posting_Choice::ByNumber  ? "TRANS_NO"
                       : choice == T_Posting_Choice::ByRefNo ? "REF_NO"
                                                              : "TRANS_DATE";
  lines.push_back(std::string("And ") + column + " >= " + Sql_Literal(from) + " And " + column +
                  " <= " + Sql_Literal(to));
  return lines;
}

// UnPost_Module_Transactions reads an empty answer as "no floor" and leaves its date condition
// out.
std::string First_Open_Start(std::string_view session_id, std::string_view module_id) {
  o_periods_basic* periods = get_session_periods(session_id, module_id);
  if (periods == nullptr || periods->Initialized() != LOGIC_TRUE) return {};
  std::string date;
  periods->Start_Date_Of_Period(periods->First_Open(), date);
  return date;
}

T_Result Post_Module_Transactions(std::string_view session_id, std::string_view module_id,
                                  const T_Strings& condition_lines) {
  // The location's triggers give each header's lines its flag in the same statement; where the engine
  // has none, the lines of the run's headers are given theirs in the same unit of work.
  T_Strings header = {"update &JVR_HEADER_TBL", "set POSTED=\"1\"", "Where MODULE_ID = " + Sql_Literal(module_id),
                      "And (POSTED < \"1\" OR POSTED IS NULL)"};
  Append(header, condition_lines);
  // The POSTED test is left out here on purpose: when these conditions are used the update has
  // already set the flag to "1", so the test would miss the very headers just changed.
  T_Strings chosen = {"And MODULE_ID = " + Sql_Literal(module_id)};
  Append(chosen, condition_lines);
  return Run_Together(session_id, {header}, &chosen);
}

T_Result UnPost_Module_Transactions(std::string_view session_id, std::string_view module_id,
                                    const T_Strings& condition_lines) {
  // Never below the first open period: of the GL calendar, and of the module's own when it is later.
  std::string start;
  // With period 1 as the first open one no earlier period is closed, so no date floor is taken
  // from that calendar.
  if (o_periods_basic* gl = get_session_periods(session_id, "GL"); gl != nullptr && gl->First_Open() > 1)
    start = First_Open_Start(session_id, "GL");
  if (Upper_Text(module_id) != "GL") {
    o_periods_basic* own = get_session_periods(session_id, module_id);
    if (own != nullptr && own->First_Open() > 1) {
      // The two starts are compared as text, which needs a date format whose text order is its
      // date order. When GL gave no floor, any start of the module's own calendar wins.
      const std::string own_start = First_Open_Start(session_id, module_id);
      if (Upper_Text(own_start) > Upper_Text(start)) start = own_start;
    }
  }
  T_Strings headers = {"Where MODULE_ID = " + Sql_Literal(module_id), "And (CONSLD < \"1\" OR CONSLD is NULL)"};
  if (!start.empty()) headers.push_back("And TRANS_DATE >= " + Sql_Literal(start));
  Append(headers, condition_lines);
  T_Strings header = {"update &JVR_HEADER_TBL", "set POSTED=\"0\""};
  Append(header, headers);
  // The same list serves twice: its first line is "Where" for the update and becomes "And" for the
  // lines' conditions. The CONSLD test and the date floor stay in it, so lines of the headers held
  // back keep their flags too.
  headers.front() = "And MODULE_ID = " + Sql_Literal(module_id);
  return Run_Together(session_id, {header}, &headers);
}

T_Result Delete_Orphan_Transactions(std::string_view session_id, std::string_view module_id,
                                    std::string_view from_date, std::string_view to_date) {
  const std::string lines_table = Get_Physical_Table_Name(session_id, Registered_Table_By_Name(TRANSACTION_TBL));
  if (lines_table.empty()) return DB_TABLE_MISSING;
  T_Strings sql = {"Delete From &TRANSACTION_TBL",
                   "Where TRANS_DATE >= " + Sql_Literal(First_Open_Start(session_id, "GL"))};
  if (!Trim_Text(module_id).empty()) sql.push_back("And MODULE_ID = " + Sql_Literal(module_id));
  // A bound without a nonzero digit counts as not given. A given lower bound can only narrow the
  // range, as the first open GL period's start stays in the statement beside it.
  if (Has_Nonzero_Digit(from_date)) sql.push_back("And TRANS_DATE >= " + Sql_Literal(from_date));
  if (Has_Nonzero_Digit(to_date)) sql.push_back("And TRANS_DATE <= " + Sql_Literal(to_date));
  // The pair is matched column by column against the line's own row (named by its physical table,
  // the statement's target, which takes no alias on every engine).
  sql.push_back("and NOT EXISTS (Select 1 From &JVR_HEADER_TBL H");
  sql.push_back("  Where H.JVR_TYPE = " + lines_table + ".JVR_TYPE And H.TRANS_NO = " + lines_table + ".TRANS_NO");
  // With a module given, a header of another module with the same type and number does not save
  // the line from deletion.
  if (!Trim_Text(module_id).empty()) sql.push_back("  And H.MODULE_ID = " + Sql_Literal(module_id));
  sql.push_back(")");
  return Run_Together(session_id, {sql});
}

namespace {

// By number: the dates of the chosen vouchers (not void; unposted when posting, posted when not).
T_Result Dates_Of_Numbers(std::string_view session_id, const T_Posting_Request& request, bool posting,
                          std::string& from, std::string& to) {
  // Min and Max without a Group By give one row even when no voucher matches, so an empty range is
  // not an error here: Run recognises it by the empty lower date. The type is read with front(),
  // so the list must not be empty.
  T_Strings sql = {"Select Min(A.TRANS_DATE) As Min_Date, Max(A.TRANS_DATE) As Max_Date",
                   "From &JVR_HEADER_TBL A",
                   posting ? "Where ((A.POSTED = \"0\") OR (A.POSTED IS NULL) OR (A.POSTED=\"\"))"
                           : "Where (A.POSTED = \"1\")",
                   "AND ((A.VOID <\"1\") OR (A.VOID IS NULL))",
                   "AND (A.JVR_TYPE = " + Sql_Literal(Trim_Text(request.jv_types.front())) + ")",
                   "And (A.TRANS_NO >= " + Sql_Literal(request.from_no) + ")",
                   "And (A.TRANS_NO <= " + Sql_Literal(request.to_no) + ")"};
  O_Flds dates;
  const T_Result result = Open_Sql_Rec(session_id, sql, nullptr, &dates);
  if (result != 0) return result;
  from = Trim_Text(dates.get_text("MIN_DATE"));
  to = Trim_Text(dates.get_text("MAX_DATE"));
  return 0;
}

T_Result Run(std::string_view session_id, const T_Posting_Request& request, bool posting) {
  if (request.jv_types.empty()) return GL_MSG_EMPTY_JVR_TYPE;
  T_Posting_Choice choice = request.choice;
  // A number range is taken within one type. With two types chosen, a request by number runs on
  // its from_date and to_date instead.
  if (choice == T_Posting_Choice::ByNumber && request.jv_types.size() != 1) choice = T_Posting_Choice::ByDate;
  std::string from = request.from_date;
  std::string to = request.to_date;
  if (choice == T_Posting_Choice::ByNumber) {
    if (const T_Result read = Dates_Of_Numbers(session_id, request, posting, from, to); read != 0) return read;
    if (from.empty()) return NOTHING_TO_POST;
  }
  if (choice == T_Posting_Choice::ByDate && Has_Nonzero_Digit(to) && to < from) return TO_DATE_BEFORE_FROM;
  for (const std::string& date : {from, to})
    if (const T_Result open = check_session_date_open(session_id, "GL", date); open != 0) return open;
  if (posting && request.delete_illegal_details) {
    // Orphans are sought by module and dates; the chosen types do not narrow the search. A failure
    // ends the run before a header is changed.
    if (const T_Result removed = Delete_Orphan_Transactions(session_id, "GL", from, to); removed != 0)
      return removed;
  }
  T_Strings lines;
  switch (choice) {
    case T_Posting_Choice::ByDate:
      lines = Posting_Range_Lines(request.jv_types, choice, from, to);
      break;
    case T_Posting_Choice::ByNumber:
      lines = Posting_Range_Lines(request.jv_types, choice, request.from_no, request.to_no);
      break;
    case T_Posting_Choice::ByRefNo:
      lines = Posting_Range_Lines(request.jv_types, choice, request.from_ref, request.to_ref);
      break;
  }
  return posting ? Post_Module_Transactions(session_id, "GL", lines)
                 : UnPost_Module_Transactions(session_id, "GL", lines);
}

}  // namespace

T_Result Fire_Posting(std::string_view session_id, const T_Posting_Request& request) {
  return Run(session_id, request, true);
}

T_Result Fire_UnPosting(std::string_view session_id, const T_Posting_Request& request) {
  return Run(session_id, request, false);
}

}  // namespace zyl
