#include "statements/statement_data.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "database/condition_sql.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger/gl_params.h"
#include "ledger/jv_class.h"
#include "statements/captions.h"

namespace zyl {

namespace {

// ---------------------------------------------------------------------------------------------
// The chart

using T_Chart = std::vector<T_Stmt_Account>;

T_Result Read_Chart(std::string_view session_id, T_Chart& chart) {
  chart.clear();
  O_Query query;
  query.Name = "Stmt_Chart";
  const T_Result result = Open_Sql(session_id,
                                   {"Select GL_AC_ID, ANAME, LNAME, ASHORT, LSHORT, GL_AC_REF_NO, AC_GRP, AC_RSLT,",
                                    "  B_S_AC_TYPE, CASH_FLOW, ID_LEVEL, DETAILED, HAS_BUDGET",
                                    "From &ACC_TABLE", "Order By GL_AC_ID"},
                                   nullptr, query);
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); !query.Eof(); query.Next()) {
    T_Stmt_Account a;
    a.Code = query.AsText_trim("GL_AC_ID");
    a.AName = query.AsText_trim("ANAME");
    a.LName = query.AsText_trim("LNAME");
    a.AShort = query.AsText_trim("ASHORT");
    a.LShort = query.AsText_trim("LSHORT");
    a.Ref_No = query.AsText_trim("GL_AC_REF_NO");
    a.Group = query.AsText_trim("AC_GRP");
    a.Result = query.AsText_trim("AC_RSLT");
    a.BS_Type = query.AsText_trim("B_S_AC_TYPE");
    a.Cash_Flow = query.AsText_trim("CASH_FLOW");
    a.Level = static_cast<int>(query.AsInt("ID_LEVEL"));
    a.Detailed = query.AsText_trim("DETAILED") == "1";
    a.Has_Budget = query.AsText_trim("HAS_BUDGET") == "1";
    chart.push_back(std::move(a));
  }
  return 0;
}

// The chart's accounts by code.
using T_By_Code = std::map<std::string, const T_Stmt_Account*, std::less<>>;
T_By_Code Index_Chart(const T_Chart& chart) {
  T_By_Code by_code;
  for (const T_Stmt_Account& a : chart) by_code[a.Code] = &a;
  return by_code;
}

// The level's accounts plus the detail accounts of shallower branches.
bool Listed(const T_Stmt_Account& a, int level) { return a.Level == level || (a.Level < level && a.Detailed); }

const O_Format* Acc_Format(std::string_view session_id) {
  O_Dict* dict = get_session_dict(session_id, "ACC");
  return dict != nullptr ? &dict->Format : nullptr;
}

int Level_Or_Last(std::string_view session_id, int level) {
  const O_Format* format = Acc_Format(session_id);
  const int last = format != nullptr ? format->Max_levels() : 1;
  return level <= 0 || level > last ? last : level;
}

std::string Cut(std::string_view session_id, std::string_view code, int level) {
  const O_Format* format = Acc_Format(session_id);
  if (format == nullptr || level < 1) return {};
  return Trim_Text(format->Level_Text(code, level));
}

// The account's ancestors one and two levels above the statement's level.
void Fill_Groups(std::string_view session_id, const T_By_Code& by_code, std::string_view code, int level,
                 T_Stmt_Groups& groups) {
  if (level > 1) groups.Group_Code1 = Cut(session_id, code, level - 1);
  if (level > 2) groups.Group_Code2 = Cut(session_id, code, level - 2);
  if (const auto g = by_code.find(groups.Group_Code1); g != by_code.end()) {
    groups.Group1_AName = g->second->AName;
    groups.Group1_LName = g->second->LName;
  }
  if (const auto g = by_code.find(groups.Group_Code2); g != by_code.end()) {
    groups.Group2_AName = g->second->AName;
    groups.Group2_LName = g->second->LName;
    groups.Group2_AShort = g->second->AShort;
    groups.Group2_LShort = g->second->LShort;
  }
}

// What an account's LIKE pattern selects, as a code prefix: the pattern without its wildcard (the
// code itself at the last level). Codes hold no wildcard, so the pattern holds no escape.
std::string Subtree_Prefix(std::string_view session_id, std::string_view code) {
  std::string pattern = Get_Acc_Like_Code(session_id, code);
  if (!pattern.empty() && (pattern.back() == '%' || pattern.back() == '*')) pattern.pop_back();
  pattern.erase(std::remove(pattern.begin(), pattern.end(), LIKE_ESCAPE_CHAR), pattern.end());
  return pattern;
}

bool Code_Ok(std::string_view code) {
  for (char ch : code)
    if (ch == '%' || ch == '_' || ch == '*' || static_cast<unsigned char>(ch) < 0x20) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// One reading of the lines: sums per account for each date window.

struct T_Window {
  std::string From, To;     // empty: no bound
  std::string Year_Start;   // revenue and expense accounts only from this date (empty: no rule)
};

using T_Sums = std::map<std::string, std::vector<T_Trans_Balance>, std::less<>>;

// Sums read per account and code of a dimension are keyed "account<separator>code": a character no
// code holds and that sorts below every code character, so an account's keys stay together, in the
// order of the accounts, and a subtree's prefix still finds them.
inline constexpr char kDim_Key_Separator = '\x01';

std::string Window_Condition(const T_Window& w) {
  std::string c = "(1 = 1";
  if (Has_Nonzero_Digit(w.From)) c += " And TRANS.TRANS_DATE >= " + Sql_Literal(w.From);
  if (Has_Nonzero_Digit(w.Year_Start))
    c += " And (ACC.AC_GRP = \"0\" Or ACC.AC_GRP = \"1\" Or TRANS.TRANS_DATE >= " + Sql_Literal(w.Year_Start) + ")";
  if (Has_Nonzero_Digit(w.To)) c += " And TRANS.TRANS_DATE <= " + Sql_Literal(w.To);
  return c + ")";
}

bool Date_Ok(std::string_view date) {
  const std::string text = Trim_Text(date);
  if (text.empty() || text == "0000-00-00") return true;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  return Date_Text_Is_Valid(O_Main_Data().Date_Type, text) == LOGIC_TRUE;
}

// The lines are those of the transactions view (ledger/gl_params.cpp): the voucher lines through
// their header (whose void and posted flags are the voucher's) and the other modules' lines still
// waiting (POSTED "0", never void). The two parts are summed apart, each in its own reading, and
// added up here: a sum over the view itself makes the engine build the whole view (every column of
// every line) before it adds a figure, several times slower on a year of vouchers.
// One window is read plainly (its bounds in the WHERE); several by a sum per window over the lines
// of all. The currency sums are read only when asked.
T_Result Account_Sums(std::string_view session_id, const std::vector<T_Window>& windows, bool posted_only,
                      std::string_view condition, const T_Strings& object_lines, const T_Bound_Values& object_values,
                      T_Sums& sums,
                      bool with_currency = false, const std::vector<T_Filter_Item>& filter = {},
                      const T_Strings& dim_columns = {}) {
  sums.clear();
  // The report filter's conditions over the lines, each value bound.
  T_Bound_Values filter_values;
  std::string filter_sql;
  if (const T_Result bad = Compile_Filter(filter, "TRANS.", filter_values, filter_sql); bad != 0)
    return INVALID_FIELD_DATA;
  for (const T_Window& w : windows)
    if (!Date_Ok(w.From) || !Date_Ok(w.To) || !Date_Ok(w.Year_Start)) return INVALID_DATE;
  if (const T_Result view = Ensure_GL_Trans_Source(session_id); view != 0) return view;
  const bool plain = windows.size() == 1;
  // The latest bound of every window bounds the reading, when each window has one.
  std::string last;
  bool bounded = true;
  for (const T_Window& w : windows) {
    if (!Has_Nonzero_Digit(w.To)) bounded = false;
    else if (w.To > last) last = w.To;
  }
  T_Strings conditions = object_lines;
  conditions.push_back(std::string(condition));
  conditions.push_back(filter_sql);
  const bool lines_alone = GL_Lines_Answer_Alone(conditions);
  const auto read = [&](bool vouchers) -> T_Result {
    T_Strings lines = {"Select ACC.GL_AC_ID"};
    for (std::size_t d = 0; d < dim_columns.size(); ++d)
      lines.push_back("  ,TRANS." + dim_columns[d] + " As STMT_DIM" + std::to_string(d));
    for (std::size_t k = 0; k < windows.size(); ++k) {
      const std::string n = std::to_string(k);
      const auto sum = [&](const char* column, const char* name) {
        if (plain) return "  ,Sum(TRANS." + std::string(column) + ") As " + name + n;
        return "  ,Sum(Case When " + Window_Condition(windows[k]) + " Then TRANS." + column + " Else 0 End) As " +
               name + n;
      };
      lines.push_back(sum("DEBIT", "D"));
      lines.push_back(sum("CREDIT", "C"));
      if (with_currency) {
        lines.push_back(sum("CUR_DEBIT", "CD"));
        lines.push_back(sum("CUR_CREDIT", "CC"));
      }
    }
    if (vouchers && lines_alone) {
      // The lines carry their header's flags (ledger/jv_tables.h): no header is read.
      lines.push_back("From &ACC_TABLE ACC, &TRANSACTION_TBL TRANS");
      lines.push_back("Where TRANS.GL_AC_ID = ACC.GL_AC_ID");
      if (posted_only) lines.push_back("And TRANS.POSTED = \"1\"");
      lines.push_back("And (TRANS.VOID < \"1\" Or TRANS.VOID Is Null)");
    } else if (vouchers) {
      lines.push_back("From &ACC_TABLE ACC, &TRANSACTION_TBL TRANS, &JVR_HEADER_TBL HEAD");
      lines.push_back("Where TRANS.GL_AC_ID = ACC.GL_AC_ID");
      lines.push_back("And HEAD.JVR_TYPE = TRANS.JVR_TYPE And HEAD.TRANS_NO = TRANS.TRANS_NO");
      if (posted_only) lines.push_back("And HEAD.POSTED = \"1\"");
      lines.push_back("And (HEAD.VOID < \"1\" Or HEAD.VOID Is Null)");
    } else {
      lines.push_back("From &ACC_TABLE ACC, &GL_MODULE_JV_TBL TRANS");
      lines.push_back("Where TRANS.GL_AC_ID = ACC.GL_AC_ID");
      lines.push_back("And TRANS.POSTED = \"0\"");
    }
    if (plain) lines.push_back("And " + Window_Condition(windows.front()));
    if (!plain && bounded && !last.empty()) lines.push_back("And TRANS.TRANS_DATE <= " + Sql_Literal(last));
    if (!Trim_Text(condition).empty()) lines.push_back("And (" + std::string(condition) + ")");
    if (!filter_sql.empty()) lines.push_back("And (" + filter_sql + ")");
    // Grouped by the chart's code, the engine walks the chart's accounts in code order and reads each
    // one's lines by its (account, date) index, rather than skipping through that index for every
    // account a date range might hold.
    std::string group_by = "Group By ACC.GL_AC_ID";
    for (const std::string& column : dim_columns) group_by += ", TRANS." + column;
    lines.push_back(group_by);
    O_Query query;
    query.Name = vouchers ? "Stmt_Sums" : "Stmt_Module_Sums";
    query.Bound_Values = filter_values;
    if (!object_lines.empty())
      Add_Obj_Where_Filters(session_id, Join_Bound_Lines(object_lines, object_values, query.Bound_Values), lines);
    const T_Result result = Open_Sql(session_id, lines, nullptr, query);
    if (result == DATA_NOT_EXIST) return 0;
    if (result != 0) return result;
    for (query.First(); !query.Eof(); query.Next()) {
      std::string key = query.AsText_trim("GL_AC_ID");
      for (std::size_t d = 0; d < dim_columns.size(); ++d)
        key += kDim_Key_Separator + query.AsText_trim("STMT_DIM" + std::to_string(d));
      std::vector<T_Trans_Balance>& row = sums[key];
      row.resize(windows.size());
      for (std::size_t k = 0; k < windows.size(); ++k) {
        const std::string n = std::to_string(k);
        T_Trans_Balance& b = row[k];
        b.Debit += query.AsNum("D" + n);
        b.Credit += query.AsNum("C" + n);
        if (with_currency) {
          b.Curr_Debit += query.AsNum("CD" + n);
          b.Curr_Credit += query.AsNum("CC" + n);
        }
        b.Balance = b.Debit - b.Credit;
        b.Curr_Balance = b.Curr_Debit - b.Curr_Credit;
      }
    }
    return 0;
  };
  if (const T_Result r = read(true); r != 0) return r;
  // The other modules' waiting lines are never posted.
  if (!posted_only)
    if (const T_Result r = read(false); r != 0) return r;
  return 0;
}

// The sums of window k over the accounts whose codes begin with the prefix.
T_Trans_Balance Subtree(const T_Sums& sums, std::string_view prefix, std::size_t k) {
  T_Trans_Balance total;
  for (auto it = sums.lower_bound(prefix); it != sums.end() && it->first.starts_with(prefix); ++it) {
    const T_Trans_Balance& b = it->second[k];
    total.Debit += b.Debit;
    total.Credit += b.Credit;
    total.Curr_Debit += b.Curr_Debit;
    total.Curr_Credit += b.Curr_Credit;
  }
  total.Balance = total.Debit - total.Credit;
  total.Curr_Balance = total.Curr_Debit - total.Curr_Credit;
  return total;
}

// The cost centre's or project's subtree as a condition on the lines (alias TRANS).
T_Result Scope_Condition(std::string_view session_id, T_Stmt_Scope scope, std::string_view code,
                         std::string& condition) {
  condition.clear();
  if (scope == T_Stmt_Scope::ssCompany) return 0;
  const std::string id = Trim_Text(code);
  if (id.empty() || !Code_Ok(id)) return INVALID_FIELD_DATA;
  if (scope == T_Stmt_Scope::ssCost_Center)
    condition = "TRANS.CC_ID Like " + Sql_Literal(Get_CC_Like_Code(session_id, id));
  else
    condition = "TRANS.PRJ_ID Like " + Sql_Literal(Get_PRJ_Like_Code(session_id, id));
  return 0;
}

// A range of codes of one dimension (alias TRANS).
T_Result Range_Condition(std::string_view session_id, std::string_view field, std::string_view from,
                         std::string_view to, std::string& condition) {
  condition.clear();
  if (Trim_Text(field).empty()) return 0;
  const std::string column = Stmt_Dim_Field(session_id, field);
  if (column.empty() || !Code_Ok(from) || !Code_Ok(to)) return INVALID_FIELD_DATA;
  if (!Trim_Text(from).empty()) condition = "TRANS." + column + " >= " + Sql_Literal(Trim_Text(from));
  if (!Trim_Text(to).empty())
    condition += (condition.empty() ? "" : " And ") + ("TRANS." + column + " <= " + Sql_Literal(Trim_Text(to)));
  return 0;
}

std::string And(std::string a, std::string_view b) {
  if (Trim_Text(b).empty()) return a;
  if (Trim_Text(a).empty()) return std::string(b);
  return a + " And " + std::string(b);
}

}  // namespace

std::string Three_Digits(int period) {
  std::string s = std::to_string(period < 0 ? 0 : period);
  while (s.size() < 3) s.insert(s.begin(), '0');
  return s;
}

std::string Stmt_Dim_Field(std::string_view session_id, std::string_view field) {
  const std::string f = Upper_Text(Trim_Text(field));
  for (const char* fixed : {"CC_ID", "PRJ_ID", "ID_ID", "JVR_TYPE"})
    if (f == fixed) return f;
  // A distribution column: "DA_" and the id of a dictionary the session has.
  if (f.starts_with("DA_") && f.size() > 3 &&
      std::all_of(f.begin(), f.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }) &&
      get_session_dict(session_id, f.substr(3)) != nullptr)
    return f;
  return {};
}

T_Result Period_Range_Dates(std::string_view session_id, std::string_view from_period, std::string_view to_period,
                            std::string& from_date, std::string& to_date) {
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  const int from = static_cast<int>(Str2Num(Trim_Text(from_period)));
  const int to = static_cast<int>(Str2Num(Trim_Text(to_period)));
  if (periods == nullptr || from < 1 || to < 1) return INVALID_FIELD_DATA;
  periods->Start_Date_Of_Period(from, from_date);
  periods->End_Date_Of_Period(to, to_date);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Trial balance

T_Result Trial_Balance(std::string_view session_id, const T_TB_Criteria& c, T_Trial_Balance& out) {
  out = T_Trial_Balance{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  std::string scope;
  if (const T_Result bad = Scope_Condition(session_id, c.Scope, c.Id_Code, scope); bad != 0) return bad;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  // Window 0: the opening balance, everything before the from date (revenues and expenses from the
  // year start); window 1: the movement.
  const std::vector<T_Window> windows = {
      {"", Shift_Date(c.From_Date, -1), Get_Fiscal_Year_Start(session_id, c.From_Date)}, {c.From_Date, c.To_Date, ""}};
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, windows, c.Posted_Only, scope, c.Object_Lines, c.Object_Values, sums, true); r != 0)
    return r;
  const int level = Level_Or_Last(session_id, c.Level);
  const T_By_Code by_code = Index_Chart(chart);
  for (const T_Stmt_Account& a : chart) {
    if (!Listed(a, level)) continue;
    T_TB_Row row;
    row.Acc = a;
    if (level > 1) row.Group_Code = Cut(session_id, a.Code, level - 1);
    if (const auto g = by_code.find(row.Group_Code); g != by_code.end()) {
      row.Group_AName = g->second->AName;
      row.Group_LName = g->second->LName;
    }
    const std::string prefix = Subtree_Prefix(session_id, a.Code);
    row.Open = Subtree(sums, prefix, 0);
    row.Trans = Subtree(sums, prefix, 1);
    // A row whose movement debits and credits cancel still prints.
    if (!c.Include_Zero && row.Open.Balance == 0 && row.Trans.Debit == 0 && row.Trans.Credit == 0) continue;
    if (c.Budget) {
      // The budget is kept per period: neither the posting choice nor the extra-object filter applies.
      if (const T_Result r = Get_Acc_Budget_Balance(session_id, a.Code, c.From_Period, c.To_Period, scope, row.Budget);
          r != 0)
        return r;
    }
    out.Open_Debit += row.Open_Debit();
    out.Open_Credit += row.Open_Credit();
    out.Trans_Debit += row.Trans.Debit;
    out.Trans_Credit += row.Trans.Credit;
    out.Close_Debit += row.Close_Debit();
    out.Close_Credit += row.Close_Credit();
    out.Budget += row.Budget.Balance;
    out.Rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Income statement

namespace {

// The statement line type of a detail account of groups "2"/"3"; -1 for none.
int Result_Type(const T_Stmt_Account& a) {
  const bool activity = a.Result == "0" || a.Result == "1";
  const bool non_activity = a.Result == "2";
  if (a.Group == "2") return activity ? 0 : non_activity ? 3 : -1;
  if (a.Group == "3") return activity ? 1 : non_activity ? 2 : -1;
  return -1;
}

}  // namespace

long double T_IS_Row::Signed(std::size_t column) const {
  return column < Balance.size() ? Adjust_Group_Sign(Acc.Group, Balance[column]) : 0;
}

long double T_Income_Statement::R(int type, std::size_t slot) const {
  if (type < 0 || type > 3) return 0;
  const auto& v = Sections[static_cast<std::size_t>(type)];
  return slot < v.size() ? v[slot] : 0;
}

T_Result Income_Statement(std::string_view session_id, const T_IS_Criteria& c, T_Income_Statement& out) {
  out = T_Income_Statement{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  if (c.Periods < 0 || c.Periods > 5 || c.Months < 1 || c.Months > 12) return INVALID_FIELD_DATA;
  std::string range;
  if (const T_Result bad = Range_Condition(session_id, c.Dim_Field, c.From_Id, c.To_Id, range); bad != 0) return bad;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  const int level = Level_Or_Last(session_id, c.Level);
  const O_Format* format = Acc_Format(session_id);
  const bool last_level = format == nullptr || level == format->Max_levels();
  const std::string close_ac = c.Exclude_Close_AC ? Trim_Text(Get_GL_Params(session_id).Text("GL_PROF_REV")) : "";
  const T_By_Code by_code = Index_Chart(chart);

  // The statement's rows: per type, the summary accounts of its group and the detail accounts of its
  // result classes, at the level.
  struct T_Line {
    T_IS_Row row;
    std::string prefix;
  };
  std::vector<T_Line> lines;
  for (int type = 0; type < 4; ++type) {
    const std::string group = type == 0 || type == 3 ? "2" : "3";
    for (const T_Stmt_Account& a : chart) {
      if (!Listed(a, level) || a.Group != group) continue;
      if (!close_ac.empty() && a.Code == close_ac) continue;
      if (a.Detailed && Result_Type(a) != type) continue;
      T_Line line;
      line.row.Type = type;
      line.row.Acc = a;
      if (level > 1) line.row.Group_Code = Cut(session_id, a.Code, level - 1);
      if (const auto g = by_code.find(line.row.Group_Code); g != by_code.end()) {
        line.row.Group_AName = g->second->AName;
        line.row.Group_LName = g->second->LName;
        line.row.Group_Group = g->second->Group;
      }
      line.prefix = Subtree_Prefix(session_id, a.Code);
      line.row.Balance.assign(static_cast<std::size_t>(c.Periods) + 1, 0);
      lines.push_back(std::move(line));
    }
  }
  // A summary row without a detail account of its type under it goes (unless every row is a detail).
  if (!last_level) {
    std::erase_if(lines, [&](const T_Line& line) {
      if (line.row.Acc.Detailed) return false;
      for (const T_Stmt_Account& a : chart)
        if (a.Detailed && Result_Type(a) == line.row.Type && a.Code.starts_with(line.prefix)) return false;
      return true;
    });
  }

  // The columns: the range and, compared, earlier ranges of the same length Months apart.
  std::vector<T_Window> windows;
  for (int i = 0; i <= c.Periods; ++i) {
    const std::string from = Add_Months_To_Date(c.From_Date, -i * c.Months);
    const std::string to = Add_Months_To_Date(c.To_Date, -i * c.Months);
    windows.push_back({from, to, ""});
    out.Column_Dates.emplace_back(from, to);
  }
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, windows, c.Posted_Only, And(range, "(ACC.AC_GRP = \"2\" Or ACC.AC_GRP = \"3\")"),
                                      c.Object_Lines, c.Object_Values, sums, false, c.Filter);
      r != 0)
    return r;
  for (const auto& [code, balances] : sums) {
    const auto found = by_code.find(code);
    if (found == by_code.end() || (found->second->Group != "2" && found->second->Group != "3")) continue;
    const int type = Result_Type(*found->second);
    if (type < 0) {
      // Movement that no line would show: the run is refused, naming the account.
      if (std::any_of(balances.begin(), balances.end(), [](const T_Trans_Balance& b) { return b.Debit != 0 || b.Credit != 0; }))
        out.Unclassified.push_back(code);
      continue;
    }
    for (T_Line& line : lines) {
      if (line.row.Type != type || !code.starts_with(line.prefix)) continue;
      for (std::size_t i = 0; i < balances.size(); ++i) {
        line.row.Balance[i] += balances[i].Balance;
        line.row.Total += balances[i].Balance;
      }
      break;
    }
  }
  if (!out.Unclassified.empty()) return STMT_UNCLASSIFIED_ACCOUNTS;

  const std::size_t n = static_cast<std::size_t>(c.Periods);
  for (auto& s : out.Sections) s.assign(n + 2, 0);
  for (T_Line& line : lines) {
    T_IS_Row& row = line.row;
    bool any = false;
    for (std::size_t i = 0; i <= n; ++i) {
      const long double v = row.Signed(i);
      out.Sections[static_cast<std::size_t>(row.Type)][i] += v;
      out.Sections[static_cast<std::size_t>(row.Type)][n + 1] += v;
      if (v != 0) any = true;
    }
    if (!c.Include_Zero && !any) continue;
    if (c.Budget) {
      T_Trans_Balance budget;
      if (const T_Result r = Get_Acc_Budget_Balance(session_id, row.Acc.Code, c.From_Period, c.To_Period, "", budget);
          r != 0)
        return r;
      row.Budget = budget.Balance;
      out.Budget[static_cast<std::size_t>(row.Type)] += Adjust_Group_Sign(row.Acc.Group, row.Budget);
    }
    out.Rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Balance sheet with comparisons

std::optional<long double> Get_Variance_Ratio(long double close, long double budget) {
  if (budget == 0) return std::nullopt;
  return close / budget * 100;
}

T_Result Balance_Sheet(std::string_view session_id, const T_BS_Criteria& c, T_Balance_Sheet& out) {
  out = T_Balance_Sheet{};
  if (!Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  if (c.Years < 0 || c.Years > 5) return INVALID_FIELD_DATA;
  std::string scope;
  if (const T_Result bad = Scope_Condition(session_id, c.Scope, c.Id_Code, scope); bad != 0) return bad;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  // Windows: 0 closing, 1 opening (before the from date), 2 the period, 3.. the previous years.
  const bool with_from = Has_Nonzero_Digit(c.From_Date);
  // Without a from date nothing stands before it: the opening window ends before any line.
  std::vector<T_Window> windows = {{"", c.To_Date, ""},
                                   {"", with_from ? Shift_Date(c.From_Date, -1) : std::string("0001-01-01"), ""},
                                   {with_from ? c.From_Date : std::string(), c.To_Date, ""}};
  for (int y = 1; y <= c.Years; ++y) {
    out.Prev_Dates.push_back(Add_Years_To_Date(c.To_Date, -y));
    windows.push_back({"", out.Prev_Dates.back(), ""});
  }
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, windows, c.Posted_Only, And(scope, "(ACC.AC_GRP = \"0\" Or ACC.AC_GRP = \"1\")"),
                                      c.Object_Lines, c.Object_Values, sums);
      r != 0)
    return r;
  const int level = Level_Or_Last(session_id, c.Level);
  const T_By_Code by_code = Index_Chart(chart);
  std::string period_1, period_2;
  if (c.Budget) {
    period_1 = Three_Digits(with_from ? get_period_num(session_id, "GL", c.From_Date) : 1);
    period_2 = Three_Digits(get_period_num(session_id, "GL", c.To_Date));
  }
  for (const char* group : {"0", "1"}) {
    for (const T_Stmt_Account& a : chart) {
      if (!Listed(a, level) || a.Group != group) continue;
      T_BS_Row row;
      row.Acc = a;
      Fill_Groups(session_id, by_code, a.Code, level, row);
      const std::string prefix = Subtree_Prefix(session_id, a.Code);
      row.Close = Subtree(sums, prefix, 0).Balance;
      if (c.Include_Open) row.Open = Subtree(sums, prefix, 1).Balance;
      if (c.Include_Trans) row.Trans = Subtree(sums, prefix, 2).Balance;
      long double prev_sum = 0;
      for (int y = 0; y < c.Years; ++y) {
        row.Prev[static_cast<std::size_t>(y)] = Subtree(sums, prefix, 3 + static_cast<std::size_t>(y)).Balance;
        prev_sum += row.Prev[static_cast<std::size_t>(y)];
      }
      if (c.Budget) {
        T_Trans_Balance budget;
        if (const T_Result r = Get_Acc_Budget_Balance(session_id, a.Code, period_1, period_2, scope, budget); r != 0)
          return r;
        row.Budget = budget.Balance;
      }
      // Every listed account counts in the totals; a zero one prints only when asked (or when an
      // earlier year compared has a balance).
      out.Open += row.Open;
      out.Trans += row.Trans;
      out.Close += row.Close;
      out.Budget += row.Budget;
      for (int y = 0; y < c.Years; ++y) out.Prev[static_cast<std::size_t>(y)] += row.Prev[static_cast<std::size_t>(y)];
      (a.Group == "0" ? out.Assets : out.Liabilities) += row.Close;
      if (!c.Include_Zero && row.Close == 0 && !(c.Years > 0 && prev_sum != 0)) continue;
      out.Rows.push_back(std::move(row));
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Classic balance sheet

T_Result Classic_Balance_Sheet(std::string_view session_id, const T_Classic_BS_Criteria& c,
                               T_Classic_Balance_Sheet& out) {
  out = T_Classic_Balance_Sheet{};
  if (!Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  std::string scope;
  if (const T_Result bad = Scope_Condition(session_id, c.Scope, c.Id_Code, scope); bad != 0) return bad;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, {{"", c.To_Date, ""}}, c.Posted_Only, scope, c.Object_Lines, c.Object_Values, sums);
      r != 0)
    return r;
  const T_By_Code by_code = Index_Chart(chart);
  // The year's profit: every revenue and expense line up to the date (the scope applies to it too).
  for (const auto& [code, balances] : sums) {
    const auto found = by_code.find(code);
    if (found != by_code.end() && (found->second->Group == "2" || found->second->Group == "3"))
      out.Profit += balances[0].Balance;
  }
  const int level = Level_Or_Last(session_id, c.Level);
  for (const T_Stmt_Account& a : chart) {
    if (!Listed(a, level)) continue;
    int section = -1;
    if (a.Group == "0" && a.BS_Type == "0") section = 0;
    else if (a.Group == "0" && a.BS_Type == "1") section = 1;
    else if (a.Group == "1" && a.BS_Type == "1") section = 2;
    else if (a.Group == "1" && a.BS_Type == "0") section = 3;
    if (section < 0) continue;
    T_Classic_Row row;
    row.Acc = a;
    row.Balance = Subtree(sums, Subtree_Prefix(session_id, a.Code), 0).Balance;
    Fill_Groups(session_id, by_code, a.Code, level, row);
    out.Totals[static_cast<std::size_t>(section)] += row.Balance;
    if (!c.Include_Zero && row.Balance == 0) continue;
    out.Sections[static_cast<std::size_t>(section)].push_back(std::move(row));
  }
  return 0;
}

bool Budget_Exists(std::string_view session_id, const std::string& from_period, const std::string& to_period) {
  O_Flds row;
  return Open_Sql_Rec(session_id,
                      {"Select A.PERIOD From &ACC_BUDGET_TBL A", "Where A.PERIOD >= " + Sql_Literal(from_period),
                       "And A.PERIOD <= " + Sql_Literal(to_period), "And (A.DEBIT <> 0 Or A.CREDIT <> 0)"},
                      nullptr, &row) == 0;
}

// ---------------------------------------------------------------------------------------------
// Operational, trading and profit-and-loss statements

bool Member_Counts(T_Result_Member member, std::string_view result) {
  const std::string r = Trim_Text(result);
  switch (member) {
    case T_Result_Member::rmOper_Trading: return r == "0" || r == "1";
    case T_Result_Member::rmOperational: return r == "0";
    case T_Result_Member::rmTrading: return r == "1";
    case T_Result_Member::rmProfit_Loss: return r == "2";
  }
  return false;
}

long double T_Result_Statement::Net_Open() const { return Open.Balance + Activity_Open.Balance; }
long double T_Result_Statement::Net_Trans() const { return Trans.Balance + Activity_Trans.Balance; }

namespace {

// The member's result classes as a condition on the budget's account (alias B), fixed text.
std::string Member_Budget_Condition(T_Result_Member member) {
  switch (member) {
    case T_Result_Member::rmOper_Trading: return "(B.AC_RSLT = \"0\" Or B.AC_RSLT = \"1\")";
    case T_Result_Member::rmOperational: return "(B.AC_RSLT = \"0\")";
    case T_Result_Member::rmTrading: return "(B.AC_RSLT = \"1\")";
    case T_Result_Member::rmProfit_Loss: return "(B.AC_RSLT = \"2\")";
  }
  return {};
}

// The sums of window k over the subtree's accounts that the test accepts.
T_Trans_Balance Subtree_If(const T_Sums& sums, std::string_view prefix, std::size_t k,
                           const std::function<bool(const std::string&)>& accept) {
  T_Trans_Balance total;
  for (auto it = sums.lower_bound(prefix); it != sums.end() && it->first.starts_with(prefix); ++it) {
    if (!accept(it->first)) continue;
    const T_Trans_Balance& b = it->second[k];
    total.Debit += b.Debit;
    total.Credit += b.Credit;
  }
  total.Balance = total.Debit - total.Credit;
  return total;
}

void Add_To(T_Trans_Balance& total, const T_Trans_Balance& b) {
  total.Debit += b.Debit;
  total.Credit += b.Credit;
  total.Balance = total.Debit - total.Credit;
}

}  // namespace

T_Result Result_Statement(std::string_view session_id, const T_RS_Criteria& c, T_Result_Statement& out) {
  out = T_Result_Statement{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  std::string range;
  if (const T_Result bad = Range_Condition(session_id, c.Dim_Field, c.From_Id, c.To_Id, range); bad != 0) return bad;
  const bool pl = c.Member == T_Result_Member::rmProfit_Loss;
  const bool budget = c.Budget && !pl, last_year = c.Last_Year && !pl;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  const T_By_Code by_code = Index_Chart(chart);
  // Window 0: the opening, from the fiscal year's start to the day before the from date; 1: the
  // movement; 2: the same movement a year earlier. One reading of the revenue and expense lines of
  // every result class: the profit-and-loss member's first line is the activity's result.
  std::vector<T_Window> windows = {{Get_Fiscal_Year_Start(session_id, c.From_Date), Shift_Date(c.From_Date, -1), ""},
                                   {c.From_Date, c.To_Date, ""}};
  if (last_year) windows.push_back({Add_Years_To_Date(c.From_Date, -1), Add_Years_To_Date(c.To_Date, -1), ""});
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, windows, c.Posted_Only, And(range, "(ACC.AC_GRP = \"2\" Or ACC.AC_GRP = \"3\")"),
                                      c.Object_Lines, c.Object_Values, sums);
      r != 0)
    return r;
  const auto result_of = [&](const std::string& code) {
    const auto found = by_code.find(code);
    return found == by_code.end() ? std::string() : found->second->Result;
  };
  const auto counts = [&](const std::string& code) { return Member_Counts(c.Member, result_of(code)); };
  if (pl) {
    const auto activity = [&](const std::string& code) { return Member_Counts(T_Result_Member::rmOper_Trading, result_of(code)); };
    out.Activity_Open = Subtree_If(sums, "", 0, activity);
    out.Activity_Trans = Subtree_If(sums, "", 1, activity);
  }
  // The budget's range of one dimension: the budget is kept by cost centre and project only.
  std::string budget_range;
  if (budget && (c.Dim_Field == "CC_ID" || c.Dim_Field == "PRJ_ID")) budget_range = range;
  const int level = Level_Or_Last(session_id, c.Level);
  for (const char* group : {"2", "3"}) {
    for (const T_Stmt_Account& a : chart) {
      if (!Listed(a, level) || a.Group != group) continue;
      const std::string prefix = Subtree_Prefix(session_id, a.Code);
      // A row stands only for accounts of the member's classes: without a detail account of them
      // under it, it neither prints nor counts.
      const bool has = std::any_of(chart.begin(), chart.end(), [&](const T_Stmt_Account& d) {
        return d.Detailed && d.Code.starts_with(prefix) && Member_Counts(c.Member, d.Result);
      });
      if (!has) continue;
      T_RS_Row row;
      row.Acc = a;
      Fill_Groups(session_id, by_code, a.Code, level, row);
      row.Open = Subtree_If(sums, prefix, 0, counts);
      row.Trans = Subtree_If(sums, prefix, 1, counts);
      if (last_year) row.Last_Year = Subtree_If(sums, prefix, 2, counts);
      if (budget)
        if (const T_Result r = Get_Acc_Budget_Balance(session_id, a.Code, c.From_Period, c.To_Period,
                                                      And(budget_range, Member_Budget_Condition(c.Member)), row.Budget);
            r != 0)
          return r;
      Add_To(out.Open, row.Open);
      Add_To(out.Trans, row.Trans);
      Add_To(out.Budget, row.Budget);
      Add_To(out.Last_Year, row.Last_Year);
      // A row of nothing at all never prints; a row of no balance only when zero balances are asked.
      const bool no_balance = row.Open.Balance == 0 && row.Trans.Balance == 0;
      if (!pl && row.Open.Balance + row.Trans.Balance == 0 && row.Budget.Balance == 0 && row.Last_Year.Balance == 0) continue;
      if (!c.Include_Zero && no_balance) continue;
      out.Rows.push_back(std::move(row));
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Income statement analysis by objects

std::vector<long double> T_Income_Statement_Analysis::Net() const {
  std::vector<long double> net = Parts[0];
  for (std::size_t i = 0; i < net.size() && i < Parts[1].size(); ++i) net[i] += Parts[1][i];
  return net;
}

namespace {

// Which codes of a dimension an object stands for: its subtree (the head its level pattern selects),
// or the code itself at the dimension's last level.
struct T_Object_Match {
  std::string Head;
  bool Exact = false;
  bool Matches(std::string_view code) const { return Exact ? code == Head : code.starts_with(Head); }
};

T_Object_Match Object_Match(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  std::string pattern;
  get_dict_code_pattern(session_id, Trim_Text(code), dict_id, pattern);
  T_Object_Match m;
  m.Exact = pattern.empty() || (pattern.back() != '%' && pattern.back() != '*');
  if (!m.Exact) pattern.pop_back();
  pattern.erase(std::remove(pattern.begin(), pattern.end(), LIKE_ESCAPE_CHAR), pattern.end());
  m.Head = pattern;
  return m;
}

// An amount that rounds to zero at the amounts' two decimals (sums of fractions leave residues).
bool Rounds_To_Zero(long double v) { return std::fabs(v) < 0.005L; }

}  // namespace

T_Result Income_Statement_Analysis(std::string_view session_id, const T_ISA_Criteria& c, T_Income_Statement_Analysis& out) {
  out = T_Income_Statement_Analysis{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  // The dimension's column from the fixed set; the objects' codes hold no wildcard.
  const std::string column = Stmt_Dim_Field(session_id, c.Dim_Field);
  if (column.empty()) return INVALID_FIELD_DATA;
  std::vector<T_Object_Match> objects;
  for (const T_ISA_Object& o : c.Objects) {
    if (Trim_Text(o.Code).empty() || !Code_Ok(o.Code)) return INVALID_FIELD_DATA;
    objects.push_back(Object_Match(session_id, c.Dim_Dict, o.Code));
  }
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  const T_By_Code by_code = Index_Chart(chart);
  const std::string close_ac = c.Exclude_Close_AC ? Trim_Text(Get_GL_Params(session_id).Text("GL_PROF_REV")) : "";
  // One reading of the revenue and expense lines, per account and code of the dimension.
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, {{c.From_Date, c.To_Date, ""}}, c.Posted_Only,
                                      "(ACC.AC_GRP = \"2\" Or ACC.AC_GRP = \"3\")", c.Object_Lines, c.Object_Values, sums,
                                      false, {}, {column});
      r != 0)
    return r;
  // Movement on a revenue or expense account of no result class would count nowhere: the run is
  // refused naming the accounts, as the income statement refuses it.
  for (const auto& [key, balances] : sums) {
    const std::string account = key.substr(0, key.find(kDim_Key_Separator));
    const auto found = by_code.find(account);
    if (found == by_code.end() || Result_Type(*found->second) >= 0) continue;
    if (std::any_of(balances.begin(), balances.end(), [](const T_Trans_Balance& b) { return b.Debit != 0 || b.Credit != 0; }) &&
        std::find(out.Unclassified.begin(), out.Unclassified.end(), account) == out.Unclassified.end())
      out.Unclassified.push_back(account);
  }
  if (!out.Unclassified.empty()) return STMT_UNCLASSIFIED_ACCOUNTS;
  const std::size_t slots = objects.size() + 1;
  for (auto& part : out.Parts) part.assign(slots, 0);
  const int level = Level_Or_Last(session_id, c.Level);
  // Activity revenue and expenses count detail accounts of classes "0" and "1", the non-activity
  // expenses and revenue those of class "2"; an account of both kinds under it rows in both parts.
  for (int type = 0; type < 4; ++type) {
    const std::string group = type == 0 || type == 3 ? "2" : "3";
    const T_Result_Member member = type < 2 ? T_Result_Member::rmOper_Trading : T_Result_Member::rmProfit_Loss;
    std::vector<long double>& part = out.Parts[type < 2 ? 0 : 1];
    for (const T_Stmt_Account& a : chart) {
      if (!Listed(a, level) || a.Group != group) continue;
      if (!close_ac.empty() && a.Code == close_ac) continue;
      const std::string prefix = Subtree_Prefix(session_id, a.Code);
      const bool has = std::any_of(chart.begin(), chart.end(), [&](const T_Stmt_Account& d) {
        return d.Detailed && d.Code.starts_with(prefix) && Member_Counts(member, d.Result);
      });
      if (!has) continue;
      T_ISA_Row row;
      row.Type = type;
      row.Acc = a;
      row.Amounts.assign(slots, 0);
      // The year's profit account's movement leaves its ancestors' amounts, the objects' as the row's.
      for (auto it = sums.lower_bound(prefix); it != sums.end() && it->first.starts_with(prefix); ++it) {
        const std::size_t cut = it->first.find(kDim_Key_Separator);
        const std::string account = it->first.substr(0, cut);
        const std::string code = cut == std::string::npos ? std::string() : it->first.substr(cut + 1);
        if (account == close_ac) continue;
        const auto found = by_code.find(account);
        if (found == by_code.end() || !Member_Counts(member, found->second->Result)) continue;
        const long double balance = it->second.front().Balance;
        row.Amounts[0] += balance;
        for (std::size_t i = 0; i < objects.size(); ++i)
          if (!code.empty() && objects[i].Matches(code)) row.Amounts[i + 1] += balance;
      }
      for (std::size_t i = 0; i < slots; ++i) part[i] += row.Amounts[i];
      // A row whose objects all show nothing stays out of print (its amounts stay in the parts).
      const bool any = std::any_of(row.Amounts.begin() + 1, row.Amounts.end(), [](long double v) { return !Rounds_To_Zero(v); });
      if (!any && !c.Include_Zero) continue;
      out.Rows.push_back(std::move(row));
    }
  }
  return 0;
}

T_Result Result_Sums_By_Codes(std::string_view session_id, const std::string& from_date, const std::string& to_date,
                              bool posted_only, const T_Strings& columns, std::vector<T_Code_Movement>& out) {
  out.clear();
  if (!Has_Nonzero_Digit(from_date) || !Has_Nonzero_Digit(to_date)) return INVALID_DATE;
  // The columns from the fixed set only.
  for (const std::string& column : columns)
    if (column != "GL_AC_ID" && Stmt_Dim_Field(session_id, column) != column) return INVALID_FIELD_DATA;
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, {{from_date, to_date, ""}}, posted_only,
                                      "(ACC.AC_GRP = \"2\" Or ACC.AC_GRP = \"3\")", {}, {}, sums, false, {}, columns);
      r != 0)
    return r;
  out.reserve(sums.size());
  for (const auto& [key, balances] : sums) {
    T_Code_Movement m;
    std::size_t at = key.find(kDim_Key_Separator);
    m.Account = key.substr(0, at);
    while (at != std::string::npos) {
      const std::size_t next = key.find(kDim_Key_Separator, at + 1);
      m.Codes.push_back(key.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
      at = next;
    }
    m.Codes.resize(columns.size());
    m.Balance = balances.front().Balance;
    out.push_back(std::move(m));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// T-form balance sheet

T_Result T_Form_Balance_Sheet(std::string_view session_id, const T_T_BS_Criteria& c, T_T_Balance_Sheet& out) {
  out = T_T_Balance_Sheet{};
  // The figures are the balance sheet's: every listed account at the date (and a year before).
  T_BS_Criteria bc;
  bc.To_Date = c.To_Date;
  bc.Level = c.Level;
  bc.Posted_Only = c.Posted_Only;
  bc.Include_Zero = true;
  bc.Years = c.Last_Year ? 1 : 0;
  bc.Scope = c.Scope;
  bc.Id_Code = c.Id_Code;
  bc.Object_Lines = c.Object_Lines;
  bc.Object_Values = c.Object_Values;
  T_Balance_Sheet bs;
  if (const T_Result r = Balance_Sheet(session_id, bc, bs); r != 0) return r;
  const int level = Level_Or_Last(session_id, c.Level);
  for (std::size_t h = 0; h < 2; ++h) {
    const std::string group = h == 0 ? "0" : "1";
    std::vector<T_T_Line>& lines = out.Halves[h];
    // The accounts under one parent (the code at the level above) close with its subtotal, from
    // level 3 on; a detail account of a shallower branch stands alone.
    std::string parent;
    T_T_Line subtotal;
    const auto close_group = [&] {
      if (parent.empty()) return;
      // Zero balances excluded, a parent whose accounts net to nothing shows no subtotal, whether or
      // not its accounts printed.
      if (c.Include_Zero || subtotal.Balance != 0) lines.push_back(subtotal);
      parent.clear();
    };
    for (const T_BS_Row& r : bs.Rows) {
      if (r.Acc.Group != group) continue;
      const long double prev = c.Last_Year ? r.Prev[0] : 0;
      out.Totals[h] += r.Close;
      out.Prev_Totals[h] += prev;
      const std::string key = level > 2 && r.Acc.Level >= level && r.Group_Code1 != r.Acc.Code ? r.Group_Code1 : "";
      if (key != parent) {
        close_group();
        if (!key.empty()) {
          parent = key;
          subtotal = T_T_Line{};
          subtotal.Subtotal = true;
          subtotal.Code = key;
          subtotal.AName = r.Group1_AName;
          subtotal.LName = r.Group1_LName;
          if (const auto p = std::find_if(bs.Rows.begin(), bs.Rows.end(), [&](const T_BS_Row& x) { return x.Acc.Code == key; });
              p != bs.Rows.end())
            subtotal.Ref_No = p->Acc.Ref_No;
        }
      }
      if (!parent.empty()) {
        subtotal.Balance += r.Close;
        subtotal.Prev += prev;
      }
      if (!c.Include_Zero && r.Close == 0) continue;
      lines.push_back({false, r.Acc.Code, r.Acc.AName, r.Acc.LName, r.Acc.Ref_No, r.Close, prev});
    }
    close_group();
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Balance percentages (suggested budgeting)

long double Raised_By(long double value, long double percent) { return value + value * percent / 100; }

T_Result Balance_Percent(std::string_view session_id, const T_BP_Criteria& c, T_Balance_Percent& out) {
  out = T_Balance_Percent{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  T_Sums sums;
  // The movement of the range, void lines left out (the lines' own voucher decides), posted or not.
  if (const T_Result r = Account_Sums(session_id, {{c.From_Date, c.To_Date, ""}}, false, "", {}, {}, sums); r != 0)
    return r;
  const std::string profit_ac = Trim_Text(Get_GL_Params(session_id).Text("GL_PROF_REV"));
  const T_By_Code by_code = Index_Chart(chart);
  const auto is_profit_ac = [&](const std::string& code) { return !profit_ac.empty() && code == profit_ac; };
  for (const auto& [code, balances] : sums) {
    const auto found = by_code.find(code);
    if (found == by_code.end() || is_profit_ac(code)) continue;
    const T_Stmt_Account& a = *found->second;
    if ((a.Group == "2" || a.Group == "3") && a.Detailed && (a.Result == "0" || a.Result == "1" || a.Result == "2"))
      out.Profit -= balances[0].Balance;
  }
  const int level = Level_Or_Last(session_id, c.Level);
  const auto wanted = [&](const T_Stmt_Account& a) {
    const bool activity = a.Result == "0" || a.Result == "1", non_activity = a.Result == "2";
    if (a.Group == "0") return c.Assets;
    if (a.Group == "1") return c.Liabilities;
    if (a.Group == "2") return (c.Rev_Activity && activity) || (c.Rev_Non_Activity && non_activity);
    if (a.Group == "3") return (c.Exp_Activity && activity) || (c.Exp_Non_Activity && non_activity);
    return false;
  };
  std::vector<const T_Stmt_Account*> listed;
  for (const T_Stmt_Account& a : chart)
    if (Listed(a, level) && wanted(a) && !is_profit_ac(a.Code) && (!c.Has_Budget_Only || a.Has_Budget)) listed.push_back(&a);
  std::stable_sort(listed.begin(), listed.end(), [](const T_Stmt_Account* x, const T_Stmt_Account* y) {
    return std::tie(x->Group, x->Result, x->Code) < std::tie(y->Group, y->Result, y->Code);
  });
  for (const T_Stmt_Account* a : listed) {
    // A summary account stands for its subtree, the year's profit account left out of it.
    T_BP_Row row;
    row.Acc = *a;
    const std::string prefix = Subtree_Prefix(session_id, a->Code);
    for (auto it = sums.lower_bound(prefix); it != sums.end() && it->first.starts_with(prefix); ++it)
      if (!is_profit_ac(it->first)) row.Balance += it->second[0].Balance;
    if (!c.Include_Zero && row.Balance == 0) continue;
    out.Rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Cash flow

T_Result Cash_Flow(std::string_view session_id, const T_CF_Criteria& c, T_Cash_Flow& out) {
  out = T_Cash_Flow{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  std::string range;
  if (const T_Result bad = Range_Condition(session_id, c.Dim_Field, c.From_Id, c.To_Id, range); bad != 0) return bad;
  T_Chart chart;
  if (const T_Result r = Read_Chart(session_id, chart); r != 0) return r;
  // Without any account of a cash-flow class the statement would show the profit as the cash
  // result: it is refused and the user told what to set.
  if (std::none_of(chart.begin(), chart.end(), [](const T_Stmt_Account& a) {
        return a.Cash_Flow == "1" || a.Cash_Flow == "2" || a.Cash_Flow == "3" || a.Cash_Flow == "4" || a.Cash_Flow == "5";
      }))
    return GL_MSG_NO_CASH_FLOW_CLASS;
  // Window 0: the period; window 1: everything before it (the opening cash). The range restricts
  // every part of the statement alike: the profit, the rows and the cash.
  const std::vector<T_Window> windows = {{c.From_Date, c.To_Date, ""},
                                         {"", Shift_Date(c.From_Date, -1), Get_Fiscal_Year_Start(session_id, c.From_Date)}};
  // The year's closing voucher carries the result from the profit-and-loss account to the
  // balance-sheet one: it moves no cash and changes no profit, so neither of its lines counts
  // (left in, its profit-account line would bring the year's profit a second time).
  TC_GL_Params& params = Get_GL_Params(session_id);
  std::string closing;
  {
    const std::string type = Trim_Text(params.Text("GL_CLOSE_JVR"));
    std::string accounts;
    for (const char* param : {"GL_PROF_ASST", "GL_PROF_REV"})
      if (const std::string code = Trim_Text(params.Text(param)); !code.empty())
        accounts += (accounts.empty() ? "" : ", ") + Sql_Literal(code);
    if (!type.empty() && !accounts.empty())
      closing = "Not (TRANS.JVR_TYPE = " + Sql_Literal(type) + " And TRANS.GL_AC_ID In (" + accounts + "))";
  }
  T_Sums sums;
  if (const T_Result r = Account_Sums(session_id, windows, c.Posted_Only, And(range, closing), c.Object_Lines,
                                      c.Object_Values, sums, false, c.Filter);
      r != 0)
    return r;
  const std::string close_ac = c.Exclude_Close_AC ? Trim_Text(params.Text("GL_PROF_REV")) : "";
  const T_By_Code by_code = Index_Chart(chart);
  const auto is_result = [](const T_Stmt_Account& a) { return a.Group == "2" || a.Group == "3"; };
  const auto is_row_class = [](const T_Stmt_Account& a) {
    return a.Cash_Flow == "1" || a.Cash_Flow == "2" || a.Cash_Flow == "3";
  };
  for (const auto& [code, balances] : sums) {
    const auto found = by_code.find(code);
    if (found == by_code.end()) continue;
    const T_Stmt_Account& a = *found->second;
    const bool excluded = !close_ac.empty() && code == close_ac;
    // Each account's movement counts once. A revenue or expense account counts through the profit,
    // whatever cash-flow class it was given; the profit-and-loss class brings in only the accounts
    // outside those groups (the year's profit account the closing carries the result to), turned
    // round like the profit it holds.
    bool counted = false;
    if (is_result(a)) {
      if (!excluded) out.Profit -= balances[0].Balance;
      counted = !excluded;
    } else if (a.Cash_Flow == "5") {
      out.Profit -= balances[0].Balance;
      counted = true;
    } else if (is_row_class(a) && a.Detailed) {
      counted = true;  // a row below
    }
    if (a.Cash_Flow == "4") {
      out.Opening_Cash += balances[1].Balance;
      out.Cash_At_End += balances[1].Balance + balances[0].Balance;
      counted = true;
    }
    if (!counted && balances[0].Balance != 0) out.Uncounted.push_back({a.Code, a.AName, a.LName, -balances[0].Balance});
  }
  // Every voucher balances, so the lines read balance too unless the range (or the filter) took only
  // part of some voucher's lines: what they leave over is what such vouchers bring from outside.
  for (const auto& [code, balances] : sums) out.Outside_Range -= balances[0].Balance;
  // The rows: detail accounts of the operating, investing and financing classes outside the
  // revenues and expenses, by class, group and code; the accounts of one class under one account of
  // the level make one row.
  std::vector<const T_Stmt_Account*> accounts;
  for (const T_Stmt_Account& a : chart)
    if (a.Detailed && is_row_class(a) && !is_result(a)) accounts.push_back(&a);
  std::stable_sort(accounts.begin(), accounts.end(), [](const T_Stmt_Account* x, const T_Stmt_Account* y) {
    return std::tie(x->Cash_Flow, x->Group, x->Code) < std::tie(y->Cash_Flow, y->Group, y->Code);
  });
  const int level = Level_Or_Last(session_id, c.Level);
  for (std::size_t i = 0; i < accounts.size();) {
    const std::string parent = Cut(session_id, accounts[i]->Code, level);
    const std::string klass = accounts[i]->Cash_Flow;
    T_CF_Row row;
    if (klass == "2") row.Section = T_CF_Section::cfInvesting;
    else if (klass == "3") row.Section = T_CF_Section::cfFinancing;
    else row.Section = accounts[i]->Group == "1" ? T_CF_Section::cfLiabilities : T_CF_Section::cfAssets;
    const std::string group = accounts[i]->Group;
    row.Parent_Code = parent;
    for (; i < accounts.size() && accounts[i]->Cash_Flow == klass && Cut(session_id, accounts[i]->Code, level) == parent &&
           (klass != "1" || accounts[i]->Group == group);
         ++i) {
      const auto found = sums.find(accounts[i]->Code);
      if (found != sums.end()) row.Amount -= found->second[0].Balance;
      row.Code = accounts[i]->Code;
      row.Ref_No = accounts[i]->Ref_No;
      row.AName = accounts[i]->AName;
      row.LName = accounts[i]->LName;
    }
    if (const auto p = by_code.find(parent); p != by_code.end()) {
      row.AName = p->second->AName;
      row.LName = p->second->LName;
    }
    out.Section_Totals[static_cast<std::size_t>(row.Section)] += row.Amount;
    if (!c.Include_Zero && row.Amount == 0) continue;
    out.Rows.push_back(std::move(row));
  }
  out.Balanced = Round_Num(Local_Amount_Decimals(session_id), out.Closing_Cash() - out.Cash_At_End) == 0;
  return 0;
}

}  // namespace zyl
