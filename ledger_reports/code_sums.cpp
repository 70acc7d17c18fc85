/*
 * Sums ledger lines with one grouped SQL statement and then answers balance questions from memory.
 * The window functions build date conditions, and Read turns each of them into a set of
 * conditional sums per combination of key fields, kept in f_rows. Callers describe codes with Any,
 * Exactly or Under, and Add_Under totals the rows those matches accept. Read has to run first: it
 * fixes the number of windows and leaves the rows sorted by first key, which the range search
 * depends on.
 */
#include "ledger_reports/code_sums.h"

#include <algorithm>

#include "database/condition_sql.h"
#include "dictionary/basic_class.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"

namespace zyl {

namespace {

// Key names are joined into the statement as identifiers, which cannot be bound as values, so Read
// refuses any name with other characters, and an empty one.
bool Sums_Plain_Name(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  return true;
}

// The LIKE pattern's head without its escapes ("!" before a character takes it as it is).
std::string Sums_Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skipping the "!" makes the next character literal: "A!%B" gives "A%B" and "!!" gives "!". A
    // "!" at the very end has nothing to escape and is kept.
    if (text[i] == '!' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

// Groups "0" and "1" count every line before the date; the other groups start again at the fiscal
// year's start. For 2024-07-01 in a year starting 2024-01-01, those others count January to June.
// The date itself is excluded because Movement_Window includes its from date, so opening and
// movement meet without counting a day twice.
T_Sum_Window Open_Balance_Window(std::string_view session_id, std::string_view date) {
  const std::string start = Get_Fiscal_Year_Start(session_id, date);
  return {"(TRANS.TRANS_DATE < " + Sql_Literal(Trim_Text(date)) +
          " And (ACC.AC_GRP = \"0\" Or ACC.AC_GRP = \"1\" Or TRANS.TRANS_DATE >= " + Sql_Literal(start) + "))"};
}

T_Sum_Window Movement_Window(std::string_view from_date, std::string_view to_date) {
  return {"(TRANS.TRANS_DATE >= " + Sql_Literal(Trim_Text(from_date)) +
          " And TRANS.TRANS_DATE <= " + Sql_Literal(Trim_Text(to_date)) + ")"};
}

T_Result T_Code_Sums::Read(std::string_view session_id, const T_Strings& key_fields,
                           const std::vector<T_Sum_Window>& windows, const T_Line_Selection& selection,
                           bool with_currency) {
  f_rows.clear();
  f_windows = static_cast<int>(windows.size());
  for (const std::string& key : key_fields)
    if (!Sums_Plain_Name(key)) return INVALID_FIELD_DATA;
  if (const T_Result view = Ensure_GL_Trans_Source(session_id); view != 0) return view;
  std::string keys;
  for (const std::string& key : key_fields) keys += (keys.empty() ? "TRANS." : ",TRANS.") + key;
  // Without keys, Count(*) gives the sums' leading commas something to follow, and the statement
  // yields a single row of totals.
  T_Strings lines = {"SELECT " + (keys.empty() ? std::string("Count(*) As LINES_COUNT") : keys)};
  // The order fixes the column suffixes read back below: W1_1 is the second window's credit.
  const char* amounts[] = {"DEBIT", "CREDIT", "CUR_DEBIT", "CUR_CREDIT"};
  for (std::size_t w = 0; w < windows.size(); ++w)
    for (int a = 0; a < (with_currency ? 4 : 2); ++a)
      lines.push_back("  ,Sum(Case When " + windows[w].Condition + " Then TRANS." + amounts[a] + " Else 0 End) As W" +
                      std::to_string(w) + "_" + std::to_string(a));
  lines.push_back("FROM &GL_TRANS_VIEW_TBL TRANS, &ACC_TABLE ACC");
  lines.push_back("WHERE TRANS.GL_AC_ID = ACC.GL_AC_ID");
  // This limit applies to the whole statement, so it also cuts any window reaching past the date.
  if (!Trim_Text(selection.To_Date).empty())
    lines.push_back("  AND TRANS.TRANS_DATE <= " + Sql_Literal(Trim_Text(selection.To_Date)));
  // A NULL never satisfies a comparison, so without the second test lines with no VOID value would
  // drop out.
  lines.push_back("  AND (TRANS.VOID < \"1\" OR TRANS.VOID IS NULL)");
  if (selection.Posted_Only) lines.push_back("  AND (TRANS.POSTED = \"1\")");
  if (!Trim_Text(selection.Module).empty())
    lines.push_back("  AND (TRANS.MODULE_ID = " + Sql_Literal(Trim_Text(selection.Module)) + ")");
  if (selection.Site_Prefix)
    if (const std::string prefix = Trim_Text(get_session_site_prefix(session_id)); !prefix.empty())
      lines.push_back("  AND TRANS.TRANS_NO Like " + Sql_Literal(Like_Escape(prefix) + "%") +
                      std::string(LIKE_ESCAPE));
  // The parentheses keep an Or inside its own line from loosening the conditions before it.
  for (const std::string& line : selection.Extra_Where)
    if (!Trim_Text(line).empty()) lines.push_back("  AND (" + line + ")");
  if (!keys.empty()) {
    lines.push_back("GROUP BY " + keys);
    lines.push_back("ORDER BY " + keys);
  }
  // Declared before the object filter because joining those lines is handed this query's
  // Bound_Values.
  O_Query query;
  if (!selection.Object_Lines.empty())
    Add_Obj_Where_Filters(session_id, Join_Bound_Lines(selection.Object_Lines, selection.Object_Values, query.Bound_Values),
                          lines);
  query.Name = "Code_Sums";
  const T_Result result = Open_Sql(session_id, lines, nullptr, query);
  // No matching lines is a success with no rows; Add_Under then adds nothing.
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); !query.Eof(); query.Next()) {
    T_Row row;
    for (const std::string& key : key_fields) row.Keys.push_back(query.AsText_trim(key));
    row.Sums.resize(windows.size());
    for (std::size_t w = 0; w < windows.size(); ++w) {
      T_Trans_Balance& b = row.Sums[w];
      const std::string prefix = "W" + std::to_string(w) + "_";
      b.Debit = query.AsNum(prefix + "0");
      b.Credit = query.AsNum(prefix + "1");
      if (with_currency) {
        b.Curr_Debit = query.AsNum(prefix + "2");
        b.Curr_Credit = query.AsNum(prefix + "3");
      }
      b.Balance = b.Debit - b.Credit;
      b.Curr_Balance = b.Curr_Debit - b.Curr_Credit;
    }
    f_rows.push_back(std::move(row));
  }
  // The engines order texts their own way (collations): the search below needs plain byte order.
  if (!key_fields.empty())
    std::stable_sort(f_rows.begin(), f_rows.end(), [](const T_Row& a, const T_Row& b) { return a.Keys[0] < b.Keys[0]; });
  return 0;
}

// A prefix accepts the code itself and everything longer: "41" takes "41" and "4105", but not "4".
bool T_Code_Sums::T_Match::Matches(std::string_view value) const {
  if (Any) return true;
  if (Prefix) return value.substr(0, Text.size()) == Text;
  return value == Text;
}

T_Code_Sums::T_Match T_Code_Sums::Any() { return {}; }

T_Code_Sums::T_Match T_Code_Sums::Exactly(std::string_view code) { return {false, false, Trim_Text(code)}; }

// Without a format or a code this is an exact match, so an empty code finds empty keys rather than
// all of them. A pattern such as "41%" loses its wildcard and becomes the prefix "41".
T_Code_Sums::T_Match T_Code_Sums::Under(const O_Format* format, std::string_view code) {
  const std::string value = Trim_Text(code);
  if (format == nullptr || value.empty()) return Exactly(value);
  const std::string pattern = Level_Search_Text(format, value);
  if (!pattern.empty() && (pattern.back() == '%' || pattern.back() == '*'))
    return {false, true, Sums_Unescaped(std::string_view(pattern).substr(0, pattern.size() - 1))};
  return Exactly(pattern);
}

// Returns a half-open index range. With first keys "40", "41", "4105", "42", the prefix "41" gives
// {1, 3}; a code without rows gives two equal indexes. Unless the match is Any, the rows must have
// been read with at least one key field.
std::pair<int, int> T_Code_Sums::Range_Under(const T_Match& first_key) const {
  if (first_key.Any) return {0, Combinations()};
  // The rows of the first key's code or sub-codes stand together.
  const auto first = std::lower_bound(f_rows.begin(), f_rows.end(), first_key.Text,
                                      [](const T_Row& r, const std::string& h) { return r.Keys[0] < h; });
  auto last = first;
  while (last != f_rows.end() && first_key.Matches(last->Keys[0])) ++last;
  return {static_cast<int>(first - f_rows.begin()), static_cast<int>(last - f_rows.begin())};
}

void T_Code_Sums::Add_Under(const std::vector<T_Match>& keys, std::vector<T_Trans_Balance>& sums) const {
  // Existing amounts stay, so repeated calls with the same vector accumulate; start with an empty
  // one for a fresh total.
  sums.resize(static_cast<std::size_t>(f_windows));
  auto first = f_rows.begin(), last = f_rows.end();
  if (!keys.empty()) {
    const auto [from, to] = Range_Under(keys[0]);
    first = f_rows.begin() + from;
    last = f_rows.begin() + to;
  }
  for (auto it = first; it != last; ++it) {
    bool all = true;
    // Rows are sorted by the first key alone, so later keys are tested row by row. Keys given no
    // match are left unrestricted.
    for (std::size_t k = 0; k < keys.size() && k < it->Keys.size() && all; ++k) all = keys[k].Matches(it->Keys[k]);
    if (!all) continue;
    for (std::size_t w = 0; w < sums.size() && w < it->Sums.size(); ++w) {
      T_Trans_Balance& b = sums[w];
      const T_Trans_Balance& s = it->Sums[w];
      b.Debit += s.Debit;
      b.Credit += s.Credit;
      b.Curr_Debit += s.Curr_Debit;
      b.Curr_Credit += s.Curr_Credit;
      // Derived again from the running totals, so the balance agrees with debit and credit after
      // each row.
      b.Balance = b.Debit - b.Credit;
      b.Curr_Balance = b.Curr_Debit - b.Curr_Credit;
    }
  }
}

bool Is_Zero_Amount(long double amount) { return Is_Zero_Amount(amount, 2); }

bool Is_Zero_Amount(long double amount, int decimals) { return Round_Num(decimals, amount) == 0; }

}  // namespace zyl
