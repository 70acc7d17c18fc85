// Record statements as texts (update, delete and select lines with their values bound) and the run
// layer every record statement goes through (Run_Sql and its entries).

#include "database/records.h"
#include "database/records_internal.h"

#include <algorithm>
#include <charconv>
#include <atomic>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "database/connections.h"
#include "database/insert_rows.h"
#include "database/prepare_generation.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/row_info.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The record builders quote a column under MYSQL before they make it a parameter mark (":`NOTE`"
// for a memo), and a back-quoted mark is no mark. Such a mark always ends its line (a value line of
// an insert, an assignment of an update), so it is put right there.
void Bare_Param_Marks(T_Strings& lines) {
  for (std::string& line : lines) {
    // The shortest mark is four characters, a colon, two quotes and a one-letter name. A line that
    // does not end with a quote cannot end with a quoted mark.
    if (line.size() < 4 || line.back() != '`') continue;
    // Searching from the end skips a quoted column name before the mark. In "`NOTE`=:`NOTE`" the
    // mark opens at 7 of 14 characters, so the name is 14 - 7 - 3 = 4 characters from position 9,
    // and the line becomes "`NOTE`=:NOTE".
    const std::size_t open = line.rfind(":`");
    if (open == std::string::npos) continue;
    const std::string name = line.substr(open + 2, line.size() - open - 3);
    // An empty name occurs when the line ends right after the opening quote; the length above then
    // wraps to a huge number, but substr starts at the end of the line and returns nothing. A
    // quote inside the name shows that the mark closed earlier and the last quote belongs to
    // something else.
    if (name.empty() || name.find('`') != std::string::npos) continue;
    line.replace(open, std::string::npos, ":" + name);
  }
}

// The order text with " Desc" after every column not already marked descending.
std::string Descending_Order(std::string_view order) {
  T_Strings parts;
  Split_Text(order, ",", parts);
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string part = parts[i];
    // The test is made on an upper-case copy, so "desc" counts in any case while the part keeps
    // its own spelling. "A,B desc" becomes "A Desc,B desc".
    if (Upper_Text(part).find(" DESC") == std::string::npos) part += " Desc";
    if (i > 0) text += ",";
    text += part;
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Statement texts

T_Strings Update_Rows_Lines(std::string_view driver, std::string_view name, const O_Flds* key,
                            std::string_view condition, O_Flds& data, int limit, T_Bound_Values* bound) {
  // The driver name is normalised once, and the comparisons below and the assignment builder work
  // with that form.
  const std::string kind = Key_Text(driver);
  T_Strings lines;
  // The limit is written differently for each driver: for MSSQL as top(n) ahead of the table, for
  // ORACLE as a ROWNUM condition further down. For other drivers, or with a limit of 0, no limit
  // appears in the text.
  if (limit > 0 && kind == "MSSQL")
    lines.push_back("Update top(" + std::to_string(limit) + ") &" + std::string(name));
  else
    lines.push_back("Update &" + std::string(name));
  lines.push_back("Set ");
  T_Strings assignments = Flds2Set_Lines(kind, data, bound);
  // Without bound the assignments keep named marks, which must lose their quotes to be recognised.
  // With bound the values travel separately and the lines are left as built.
  if (bound == nullptr) Bare_Param_Marks(assignments);
  Append(lines, assignments);
  // Tells the key part below whether a Where has already been written. For ORACLE with limit 1, a
  // blank condition and a key, the text reads "where ROWNUM <= 1", then "And", then the key lines.
  bool wrote_where = false;
  if (!Blank(condition)) {
    std::string line = " Where " + Grouped(condition);
    if (limit > 0 && kind == "ORACLE") line += " and ROWNUM <= " + std::to_string(limit);
    lines.push_back(line);
    wrote_where = true;
  } else if (limit > 0 && kind == "ORACLE") {
    lines.push_back(" where ROWNUM <= " + std::to_string(limit));
    wrote_where = true;
  }
  // Written after the assignments and with the same bound, so the values are gathered in the order
  // in which the text uses them. Moving this call above the assignments would break that match.
  const T_Strings key_lines = Key_Lines(key, bound);
  if (!key_lines.empty()) {
    lines.push_back(wrote_where ? " And " : " Where ");
    Append(lines, key_lines);
  }
  return lines;
}

// Writes the key before the condition, the reverse of Update_Rows_Lines. With no key lines and a
// blank condition the text has no Where and covers the whole table, so a caller must decide
// beforehand whether that is wanted.
T_Strings Delete_Rows_Lines(std::string_view name, const O_Flds* key, std::string_view condition,
                            T_Bound_Values* bound) {
  T_Strings lines{" Delete From &" + std::string(name)};
  const T_Strings key_lines = Key_Lines(key, bound);
  if (!key_lines.empty()) {
    lines.push_back(" Where");
    Append(lines, key_lines);
    if (!Blank(condition)) lines.push_back(" And " + Grouped(condition));
  } else if (!Blank(condition)) {
    lines.push_back(" Where");
    lines.push_back(Grouped(condition));
  }
  return lines;
}

// Up to three limits are joined with "and": the condition lines, then filter, then condition. The
// table gets the alias A, which the default column list uses and which the caller's texts may use
// as well.
T_Strings Select_Rows_Lines(std::string_view driver, std::string_view name, std::string_view filter,
                            std::string_view condition, bool top_one, bool descending, std::string_view order,
                            std::string_view columns, const T_Strings& condition_lines) {
  const std::string column_list = Blank(columns) ? std::string("A.*") : std::string(columns);
  T_Strings lines;
  // Top 1 is written only when the global setting is on, the caller asks for one row and the
  // driver is MSSQL. Otherwise the text selects all matching rows, and the caller must take the
  // first one itself.
  if (O_Main_Data().query_select_top_one && top_one && Key_Text(driver) == "MSSQL")
    lines.push_back(" Select Top 1 " + column_list);
  else
    lines.push_back(" Select " + column_list);
  lines.push_back(" From &" + std::string(name) + " A");
  // Records whether a "where" exists, so that condition starts with "and" after an earlier limit
  // and with "where" when it stands alone.
  bool wrote = false;
  if (!condition_lines.empty()) {
    lines.push_back("where");
    Append(lines, condition_lines);
    if (!Blank(filter)) lines.push_back("and " + Grouped(filter));
    wrote = true;
  } else if (!Blank(filter)) {
    lines.push_back("where " + Grouped(filter));
    wrote = true;
  }
  if (!Blank(condition)) lines.push_back((wrote ? "and " : "where ") + Grouped(condition));
  // descending has an effect only when there is an order text; with a blank order no ORDER By is
  // written and the flag is ignored.
  if (!Blank(order))
    lines.push_back("ORDER By " + (descending ? Descending_Order(order) : std::string(order)));
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Run layer

T_Result Run_Sql(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                 O_DB_Info* connection, O_Query* query, bool exec, const O_Query_Params* params,
                 const T_Bound_Values* bound) {
  std::unique_ptr<O_Query> own;
  // A statement that returns no rows runs in a query of its own even if the caller passed one,
  // which leaves the caller's query untouched. A select without a query also gets one, and its
  // rows are dropped on return.
  if (exec || query == nullptr) {
    own = std::make_unique<O_Query>();
    query = own.get();
  }
  // The text and bound values are put in place before Copy_Sql, and the record, connection and
  // params follow it. All of this has to be done before the query is opened or executed at the
  // end.
  Append(query->SQL, lines);
  if (bound) query->Bound_Values = *bound;
  query->Copy_Sql();
  if (record) query->Query_Flds(record);
  if (connection) query->set_db_info(connection);
  // The params are set one by one by name, after the record's fields have been given to the query.
  if (params)
    for (int i = 0; i < params->count(); ++i) query->Params.Set(params->get(i).Name, params->get(i).Value);
  return exec ? query->Exec_Query(session_id) : query->Open_Query(session_id);
}

T_Result Open_Sql(std::string_view session_id, const T_Strings& lines, const O_Flds* record, O_Query& query) {
  return Run_Sql(session_id, lines, record, nullptr, &query, false, nullptr);
}

// Reads a single row through a local query and adds it to result. A failed run keeps its own code,
// and result is left alone in that case.
T_Result Open_Sql_Rec_Db(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                         O_DB_Info* connection, O_Flds* result) {
  O_Query query;
  const T_Result code = Run_Sql(session_id, lines, record, connection, &query, false, nullptr);
  if (code != 0) return code;
  // A successful run without rows becomes DATA_NOT_EXIST, so a return of 0 means that a row was
  // there to copy.
  if (!query.Active() || query.Empty_Query() == '1') return DATA_NOT_EXIST;
  Add_Current_Row(query, result);
  return 0;
}

T_Result Open_Sql_Rec(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                      O_Flds* result) {
  return Open_Sql_Rec_Db(session_id, lines, record, nullptr, result);
}

// The true flag makes Run_Sql execute the lines instead of opening them, which is why no query is
// passed.
T_Result Exec_Sql_Db(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                     O_DB_Info* connection) {
  return Run_Sql(session_id, lines, record, connection, nullptr, true, nullptr);
}

T_Result Exec_Sql_Db_Params(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                            O_DB_Info* connection, const O_Query_Params* params) {
  return Run_Sql(session_id, lines, record, connection, nullptr, true, params);
}

T_Result Exec_Sql_Params(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                         const O_Query_Params* params) {
  return Run_Sql(session_id, lines, record, nullptr, nullptr, true, params);
}

T_Result Exec_Sql(std::string_view session_id, const T_Strings& lines, const O_Flds* record) {
  return Run_Sql(session_id, lines, record, nullptr, nullptr, true, nullptr);
}

// Joins the texts as they stand, without brackets, so a part with an outer Or must come bracketed.
// If one part is empty the other is returned alone, with no dangling And; two empty parts give an
// empty text.
std::string And_Condition(std::string_view first, std::string_view second) {
  if (!first.empty() && !second.empty()) return std::string(first) + " And " + std::string(second);
  return std::string(first.empty() ? second : first);
}

}  // namespace zyl
