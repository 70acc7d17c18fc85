#include "ledger/balances.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_params.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

// The code is taken in its full form first ("1-01" is "1-01-000-0000"), as codes are stored.
std::string Like_Code(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return Trim_Text(code);
  return Level_Search_Text(&dict->Format, dict->Format.Adjust_Format_Text(Trim_Text(code)));
}

// Where the lines are read, for every figure. The voucher lines carry their header's posted, void and
// consolidated flags, kept equal to the header's by the location's triggers, and a line never outlives
// its header (one written without a header is void): the lines alone answer. A reading over the whole
// chart walks the chart in code order and each account's lines by the covering (account, date, flags,
// amounts) index, so the grouping needs no sort; one of a few codes finds their lines by that index.
// Only a condition naming what the header alone holds (its reference, recurring code, author, module)
// reads the lines through their headers, as the transactions view does. The other modules' waiting
// lines are a part of their own, read apart and added in (Read_Over_Sources). Each text is what
// follows FROM, the chart under `chart`; `Join` joins a further table.
struct T_Sources {
  std::string Vouchers, Waiting, Join;
};

T_Sources Sources(std::string_view session_id, std::string_view chart, bool whole_chart,
                  std::initializer_list<std::string_view> conditions, const T_Strings& object_lines = {}) {
  const T_GL_Trans_Parts parts = GL_Trans_View_Parts("&TRANSACTION_TBL", "&JVR_HEADER_TBL", "&GL_MODULE_JV_TBL",
                                                     "&ACC_TABLE", GL_Trans_View_Distr_Fields(session_id), whole_chart);
  bool alone = GL_Lines_Answer_Alone(object_lines);
  for (std::string_view condition : conditions)
    if (!GL_Lines_Answer_Alone({std::string(condition)})) alone = false;
  const std::string accounts = "&ACC_TABLE " + std::string(chart);
  const std::string vouchers = alone ? std::string("&TRANSACTION_TBL") : "(" + parts.Vouchers + ")";
  if (!whole_chart)
    return {accounts + ", " + vouchers + " TRANS", accounts + ", (" + parts.Waiting + ") TRANS", ", "};
  if (alone) return {accounts + " CROSS JOIN &TRANSACTION_TBL TRANS", "(" + parts.Waiting + ") TRANS CROSS JOIN " + accounts,
                     " CROSS JOIN "};
  return {vouchers + " TRANS CROSS JOIN " + accounts, "(" + parts.Waiting + ") TRANS CROSS JOIN " + accounts,
          " CROSS JOIN "};
}

// A column of a reading over the lines and how the two parts' rows of one key are added up.
enum class T_Merge { Sum, Max, Key };
struct T_Merged_Column {
  std::string Name;
  T_Merge How;
};

// A location that has no transactions view yet (a fresh one: the view is made by the parameters
// form's button, never by preparing a location) gets it at its first balance read; one that exists
// is left as it is.
T_Result Ensure_Source(std::string_view session_id) {
  const T_Result exists = Is_Table_Exist(session_id, GL_TRANS_VIEW_TBL);
  if (exists != DB_TABLE_MISSING) return exists;
  return Create_GL_Trans_View(session_id);
}

// Dates compare as texts in the statements, so only the full form "YYYY-MM-DD" of a day the session's
// calendar has is taken ("2024-1-5" would sort after "2024-10-01"); empty and "0000-00-00" are no date.
bool Date_Ok(std::string_view date) {
  const std::string text = Trim_Text(date);
  if (text.empty() || text == "0000-00-00") return true;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  return Date_Text_Is_Valid(O_Main_Data().Date_Type, text) == LOGIC_TRUE;
}

// A code is compared with "=", ">=", "<=" or becomes a LIKE pattern: a wildcard in it would widen the
// selection, a control character never belongs to a code.
bool Code_Ok(std::string_view code) {
  for (char ch : code)
    if (ch == '%' || ch == '_' || ch == '*' || static_cast<unsigned char>(ch) < 0x20) return false;
  return true;
}

bool Period_Ok(std::string_view period) {
  const std::string text = Trim_Text(period);
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

T_Result Check_Dates(std::initializer_list<std::string_view> dates) {
  for (std::string_view d : dates)
    if (!Date_Ok(d)) return INVALID_DATE;
  return 0;
}

T_Result Check_Codes(std::initializer_list<std::string_view> codes, const T_Strings& list = {}) {
  for (std::string_view c : codes)
    if (!Code_Ok(c)) return INVALID_FIELD_DATA;
  for (const std::string& c : list)
    if (!Code_Ok(c)) return INVALID_FIELD_DATA;
  return 0;
}

void Add_Common_Conditions(T_Strings& lines, T_Logic posted, std::string_view extra) {
  if (posted == LOGIC_TRUE) lines.push_back("AND TRANS.POSTED=\"1\"");
  lines.push_back("And (TRANS.VOID < \"1\" or TRANS.VOID IS NULL)");
  if (!Trim_Text(extra).empty()) lines.push_back("And (" + std::string(extra) + ")");
}

// The lower date: balance-sheet accounts from the from date, income-statement accounts from the
// year start (of the day after the to date) when the rule applies.
void Add_Date_Conditions(std::string_view session_id, T_Strings& lines, T_Logic year_start,
                         std::string_view from_date, std::string_view to_date) {
  if (year_start == LOGIC_TRUE) {
    const std::string start = Get_Fiscal_Year_Start(session_id, Shift_Date(to_date, 1));
    lines.push_back("And TRANS.TRANS_DATE >= Case When (ACC.AC_GRP=\"0\" Or ACC.AC_GRP=\"1\")");
    lines.push_back("  Then " + Sql_Literal(from_date) + " Else " + Sql_Literal(start) + " End");
  } else if (Has_Nonzero_Digit(from_date)) {
    lines.push_back("AND TRANS.TRANS_DATE >= " + Sql_Literal(from_date));
  }
  if (Has_Nonzero_Digit(to_date)) lines.push_back("AND TRANS.TRANS_DATE <= " + Sql_Literal(to_date));
}

// The object conditions, expanded as the query layer expands a query's own (dictionary filters,
// joined tables), in parentheses after WHERE.
void Add_Object_Conditions(std::string_view session_id, const T_Strings& object_lines, T_Strings& lines) {
  if (!object_lines.empty()) Add_Obj_Where_Filters(session_id, object_lines, lines);
}

// The statement into the table, with the values its object lines bind when there are any.
T_Result Open_Into_Table(std::string_view session_id, const T_Strings& lines, O_Data_Table& table,
                         const T_Bound_Values* bound) {
  if (bound == nullptr || bound->empty()) return Open_Sql_Into_Data_Table(session_id, lines, table);
  O_Query query;
  query.SQL = lines;
  query.Bound_Values = *bound;
  const T_Result code = query.Open_Query(session_id);
  if (code == 0) Query2Data_Table(query, table);
  return code;
}

// A reading over the lines: the statement `build` makes over a source (its SELECT, FROM, WHERE and
// GROUP BY, with the extra-object conditions), over the voucher lines ordered by `order`, into the
// table; unless only posted lines count (the other modules' waiting lines are never posted), the same
// statement over the waiting lines follows, and its rows are added to those of the same key (sums
// added, the larger text kept) or appended, the table then ordered by `merged_order` (output names).
// The waiting part is small; adding it here keeps the voucher statement a walk of one index, with no
// sort of a union's rows. The extra condition's value slots appear in both and are bound in each.
template <typename Build>
T_Result Read_Over_Sources(std::string_view session_id, const T_Sources& sources, T_Logic posted, Build build,
                           const std::vector<T_Merged_Column>& columns, std::string_view order,
                           std::string_view merged_order, O_Data_Table& table, const T_Bound_Values* bound) {
  T_Strings lines = build(sources.Vouchers);
  if (!order.empty()) lines.push_back("ORDER BY " + std::string(order));
  const T_Result vouchers = Open_Into_Table(session_id, lines, table, bound);
  if (vouchers != 0 && vouchers != DATA_NOT_EXIST) return vouchers;
  if (posted == LOGIC_TRUE) return vouchers;
  O_Data_Table waiting;
  const T_Result result = Open_Into_Table(session_id, build(sources.Waiting), waiting, bound);
  if (result == DATA_NOT_EXIST || (result == 0 && waiting.Rows_Count() == 0)) return vouchers;
  if (result != 0) return result;
  if (table.Columns_Count() == 0) {
    table.copy_from_table(waiting);
    return 0;
  }
  const auto key_of = [&](const O_Data_Table& t, int row) {
    std::string key;
    for (const T_Merged_Column& c : columns)
      if (c.How == T_Merge::Key) key += Trim_Text(t.Get_Cell_AsText(c.Name, row)) + '\x1f';
    return key;
  };
  std::unordered_map<std::string, int> rows;
  for (int r = 0; r < table.Rows_Count(); ++r) rows.emplace(key_of(table, r), r);
  bool appended = false;
  for (int w = 0; w < waiting.Rows_Count(); ++w) {
    const auto found = rows.find(key_of(waiting, w));
    if (found == rows.end()) {
      rows.emplace(key_of(waiting, w), table.Append_row_from_Data_Table(waiting, w));
      appended = true;
      continue;
    }
    const int r = found->second;
    for (const T_Merged_Column& c : columns) {
      if (c.How == T_Merge::Sum) {
        table.Set_Cell_AsNum(c.Name, r, table.Get_Cell_AsNum(c.Name, r) + waiting.Get_Cell_AsNum(c.Name, w));
      } else if (c.How == T_Merge::Max) {
        const std::string other = waiting.Get_Cell_AsText(c.Name, w);
        if (other > table.Get_Cell_AsText(c.Name, r)) table.Set_Cell_AsText(c.Name, r, other);
      }
    }
  }
  if (appended && !merged_order.empty()) table.Sort_By_Columns(merged_order);
  return 0;
}

void Fill_Balance(T_Trans_Balance& b, long double debit, long double credit, long double cur_debit,
                  long double cur_credit) {
  b.Debit += debit;
  b.Credit += credit;
  b.Curr_Debit += cur_debit;
  b.Curr_Credit += cur_credit;
  b.Balance = b.Debit - b.Credit;
  b.Curr_Balance = b.Curr_Debit - b.Curr_Credit;
}

}  // namespace

std::string Get_Acc_Like_Code(std::string_view session_id, std::string_view code) {
  return Like_Code(session_id, "ACC", code);
}
std::string Get_CC_Like_Code(std::string_view session_id, std::string_view code) {
  return Like_Code(session_id, "CC", code);
}
std::string Get_PRJ_Like_Code(std::string_view session_id, std::string_view code) {
  return Like_Code(session_id, "PRJ", code);
}
std::string Get_ID_Like_Code(std::string_view session_id, std::string_view code) {
  return Like_Code(session_id, "ID", code);
}

std::string Get_Fiscal_Year_Start(std::string_view session_id, std::string_view date) {
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr) return {};
  int period = periods->Period_Num(Date_In_Periods_Calendar(*periods, date));
  if (period < 1) period = 1;
  if (periods->First_Open() > 0 && periods->First_Open() < period) period = periods->First_Open();
  std::string start;
  periods->Start_Date_Of_Period(periods->First_Period_Of_The_Year(period), start);
  return start;
}

int Get_Month_Slot_No(std::string_view from_date, int months, std::string_view date) {
  if (months < 1 || !Has_Nonzero_Digit(from_date) || date < from_date) return 0;
  std::string start(from_date);
  std::string end = Shift_Date(Add_Months_To_Date(start, months), -1);
  int slot = 1;
  while (Is_Date_Between_Logic(date, start, end) != LOGIC_TRUE) {
    start = Shift_Date(end, 1);
    end = Shift_Date(Add_Months_To_Date(start, months), -1);
    if (++slot > 100000) return 0;  // a date no calendar reaches
  }
  return slot;
}

T_Result Get_Dict_Balances_Table(std::string_view session_id, std::string_view dict_id, std::string_view from_code,
                                 std::string_view to_code, const T_Strings& code_list, T_Logic year_start,
                                 std::string_view from_date, std::string_view to_date, T_Logic posted,
                                 std::string_view extra_condition, const T_Strings& object_lines,
                                 O_Data_Table& table, const T_Bound_Values* bound) {
  if (const T_Result bad = Check_Dates({from_date, to_date}); bad != 0) return bad;
  if (const T_Result bad = Check_Codes({from_code, to_code}, code_list); bad != 0) return bad;
  if (const T_Result view = Ensure_Source(session_id); view != 0) return view;
  const std::string dict = Upper_Text(Trim_Text(dict_id)).empty() ? "ACC" : Upper_Text(Trim_Text(dict_id));
  O_Dict* entry = get_session_dict(session_id, dict);
  // The grouping column is the dictionary's own code field (an identifier of the dictionary, never
  // a caller's text); an unknown dictionary groups by account.
  std::string column = entry != nullptr ? entry->AFld_Name() : std::string("GL_AC_ID");
  if (dict == "ACC") column = "GL_AC_ID";
  const bool grouped = Is_Not_Empty_Value(from_code) || Is_Not_Empty_Value(to_code) || !code_list.empty();
  std::string pattern;
  if (!Trim_Text(from_code).empty() && Trim_Text(from_code) == Trim_Text(to_code))
    pattern = Like_Code(session_id, dict, from_code);

  std::vector<T_Merged_Column> columns = {{"CUR_DEBIT", T_Merge::Sum},
                                           {"CUR_CREDIT", T_Merge::Sum},
                                           {"DEBIT", T_Merge::Sum},
                                           {"CREDIT", T_Merge::Sum}};
  if (grouped) {
    columns.push_back({"ID", T_Merge::Key});
    for (const char* name : {"AC_GRP", "AC_RSLT"}) columns.push_back({name, T_Merge::Max});
    if (dict == "ACC" || entry != nullptr)
      for (const char* name : {"ANAME", "LNAME"}) columns.push_back({name, T_Merge::Max});
  }
  // A code of the chart selects its accounts' lines by the index; anything else reads every line.
  const T_Sources sources = Sources(session_id, "ACC", !(dict == "ACC" && grouped), {extra_condition}, object_lines);
  const auto build = [&](const std::string& source) {
    T_Strings lines = {"SELECT Sum(TRANS.Cur_Debit) as CUR_DEBIT", "       ,Sum(TRANS.Cur_Credit) as CUR_CREDIT",
                       "       ,Sum(TRANS.Debit) as DEBIT", "       ,Sum(TRANS.Credit) as CREDIT"};
    if (grouped) {
      lines.push_back("       ,TRANS." + column + " as ID");
      lines.push_back(" ,MAX(ACC.AC_GRP) as AC_GRP");
      lines.push_back(" ,MAX(ACC.AC_RSLT) as AC_RSLT");
      if (dict == "ACC") {
        lines.push_back("       ,MAX(ACC.ANAME) as ANAME");
        lines.push_back("       ,MAX(ACC.LNAME) as LNAME");
      } else if (entry != nullptr) {
        lines.push_back("       ,MAX(" + dict + "." + entry->Name_AFld_Name + ") as ANAME");
        lines.push_back("       ,MAX(" + dict + "." + entry->Name_LFld_Name + ") as LNAME");
      }
    }
    lines.push_back("From " + source);
    if (dict != "ACC" && entry != nullptr)
      lines.push_back(sources.Join + "&" + entry->master_Table_Info_Name() + " " + dict);
    lines.push_back("Where TRANS.GL_AC_ID = ACC.GL_AC_ID");
    if (dict != "ACC" && entry != nullptr)
      lines.push_back("AND TRANS." + column + " = " + dict + "." + column);
    if (!pattern.empty()) {
      lines.push_back("AND TRANS." + column + " Like " + Sql_Literal(pattern));
    } else {
      if (Is_Not_Empty_Value(from_code)) lines.push_back("AND TRANS." + column + " >= " + Sql_Literal(from_code));
      if (Is_Not_Empty_Value(to_code)) lines.push_back("AND TRANS." + column + " <= " + Sql_Literal(to_code));
    }
    if (!code_list.empty()) {
      lines.push_back("and (");
      for (std::size_t i = 0; i < code_list.size(); ++i) {
        if (i > 0) lines.push_back("or");
        lines.push_back("(TRANS." + column + " = " + Sql_Literal(code_list[i]) + ")");
      }
      lines.push_back(")");
    }
    Add_Date_Conditions(session_id, lines, year_start, from_date, to_date);
    Add_Common_Conditions(lines, posted, extra_condition);
    if (grouped) lines.push_back("group by TRANS." + column);
    Add_Object_Conditions(session_id, object_lines, lines);
    return lines;
  };
  return Read_Over_Sources(session_id, sources, posted, build, columns, grouped ? "AC_GRP,TRANS." + column : "",
                           grouped ? "AC_GRP;ID" : "", table, bound);
}

T_Result Get_Acc_Balance(std::string_view session_id, std::string_view account, T_Logic year_start,
                         std::string_view from_date, std::string_view to_date, T_Logic posted,
                         std::string_view extra_condition, const T_Strings& object_lines,
                         T_Trans_Balance& balance, const T_Bound_Values* bound) {
  balance = T_Trans_Balance{};
  O_Data_Table table;
  const T_Result result = Get_Dict_Balances_Table(session_id, "ACC", account, account, {}, year_start, from_date,
                                                  to_date, posted, extra_condition, object_lines, table, bound);
  if (result != 0) return result;
  for (int r = 0; r < table.Rows_Count(); ++r)
    Fill_Balance(balance, table.Get_Cell_AsNum("DEBIT", r), table.Get_Cell_AsNum("CREDIT", r),
                 table.Get_Cell_AsNum("CUR_DEBIT", r), table.Get_Cell_AsNum("CUR_CREDIT", r));
  return 0;
}

T_Result Get_Acc_Balances_Table(std::string_view session_id, O_Data_Table& table, T_Logic year_start,
                                std::string_view from_date, std::string_view to_date, T_Logic posted,
                                std::string_view extra_condition, const T_Strings& object_lines,
                                const T_Bound_Values* bound) {
  if (const T_Result bad = Check_Dates({from_date, to_date}); bad != 0) return bad;
  if (const T_Result view = Ensure_Source(session_id); view != 0) return view;
  const auto build = [&](const std::string& source) {
    T_Strings lines = {"SELECT TRANS.GL_AC_ID,MAX(ACC.AC_GRP) As AC_GRP,MAX(ACC.AC_RSLT) As AC_RSLT",
                       "  ,Sum(TRANS.CUR_DEBIT) As SUM_CURR_DEBIT, Sum(TRANS.CUR_CREDIT) As SUM_CURR_CREDIT",
                       "  ,Sum(TRANS.CUR_DEBIT) - Sum(TRANS.CUR_CREDIT) As CURR_BALANCE",
                       "  ,Sum(TRANS.DEBIT) As SUM_DEBIT, Sum(TRANS.CREDIT) As SUM_CREDIT",
                       "  ,Sum(TRANS.DEBIT) - Sum(TRANS.CREDIT) As BALANCE",
                       "  ,MAX(ACC.ANAME) As ACC_ANAME, MAX(ACC.LNAME) As ACC_LNAME, MAX(ACC.DETAILED) As DETAILED",
                       "From " + source,
                       "Where TRANS.GL_AC_ID = ACC.GL_AC_ID"};
    Add_Date_Conditions(session_id, lines, year_start, from_date, to_date);
    Add_Common_Conditions(lines, posted, extra_condition);
    // By the chart's code: the chart is walked in code order, so the grouping needs no sort.
    lines.push_back("GROUP BY ACC.GL_AC_ID");
    Add_Object_Conditions(session_id, object_lines, lines);
    return lines;
  };
  std::vector<T_Merged_Column> columns = {{"GL_AC_ID", T_Merge::Key}, {"AC_GRP", T_Merge::Max},
                                          {"AC_RSLT", T_Merge::Max}};
  for (const char* name : {"SUM_CURR_DEBIT", "SUM_CURR_CREDIT", "CURR_BALANCE", "SUM_DEBIT", "SUM_CREDIT", "BALANCE"})
    columns.push_back({name, T_Merge::Sum});
  for (const char* name : {"ACC_ANAME", "ACC_LNAME", "DETAILED"}) columns.push_back({name, T_Merge::Max});
  return Read_Over_Sources(session_id, Sources(session_id, "ACC", true, {extra_condition}, object_lines), posted, build,
                           columns, "ACC.GL_AC_ID", "GL_AC_ID", table, bound);
}

T_Result Get_Acc_Balances_Before_Date(std::string_view session_id, O_Data_Table& table, std::string_view date,
                                      T_Logic posted, std::string_view extra_condition,
                                      const T_Strings& object_lines, const T_Bound_Values* bound) {
  if (!Has_Nonzero_Digit(date) || !Date_Ok(date)) return INVALID_DATE;
  return Get_Acc_Balances_Table(session_id, table, LOGIC_TRUE, "", Shift_Date(date, -1), posted,
                                extra_condition, object_lines, bound);
}

namespace {

// The sums per date of the account's lines between the dates, each date's sums added to the slot the
// mapper gives (1 to 12; any other is not counted).
template <typename Slot_Of>
T_Result Slot_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                       std::string_view to_date, T_Logic posted, std::string_view extra,
                       const T_Strings& object_lines, T_Year_Trans_Balance& year, Slot_Of slot_of) {
  for (T_Trans_Balance& b : year) b = T_Trans_Balance{};
  if (!Has_Nonzero_Digit(from_date)) return INVALID_DATE;
  if (const T_Result bad = Check_Dates({from_date, to_date}); bad != 0) return bad;
  if (const T_Result bad = Check_Codes({account}); bad != 0) return bad;
  if (const T_Result view = Ensure_Source(session_id); view != 0) return view;
  const T_Sources sources = Sources(session_id, "C", Trim_Text(account).empty(), {extra}, object_lines);
  for (const std::string* source : {&sources.Vouchers, &sources.Waiting}) {
    // Only the voucher lines are ever posted.
    if (posted == LOGIC_TRUE && source == &sources.Waiting) break;
    T_Strings lines = {"Select TRANS.TRANS_DATE, Sum(TRANS.DEBIT) As SUM_DEBIT, Sum(TRANS.CREDIT) As SUM_CREDIT",
                       "  ,Sum(TRANS.CUR_DEBIT) As SUM_CURR_DEBIT, Sum(TRANS.CUR_CREDIT) As SUM_CURR_CREDIT",
                       "From " + *source,
                       "Where (C.GL_AC_ID = TRANS.GL_AC_ID)",
                       "And TRANS.TRANS_DATE >= " + Sql_Literal(from_date),
                       "And TRANS.TRANS_DATE <= " + Sql_Literal(to_date)};
    if (!Trim_Text(account).empty())
      lines.push_back("AND TRANS.GL_AC_ID Like " + Sql_Literal(Get_Acc_Like_Code(session_id, account)));
    Add_Common_Conditions(lines, posted, extra);
    lines.push_back("Group By TRANS.TRANS_DATE");
    Add_Object_Conditions(session_id, object_lines, lines);
    O_Query query;
    query.Name = "Slot_Balances";
    const T_Result result = Open_Sql(session_id, lines, nullptr, query);
    if (result == DATA_NOT_EXIST) continue;
    if (result != 0) return result;
    for (query.First(); !query.Eof(); query.Next()) {
      const int n = slot_of(query.AsText_trim("TRANS_DATE"));
      if (n < 1 || n > 12) continue;
      Fill_Balance(year[static_cast<std::size_t>(n - 1)], query.AsNum("SUM_DEBIT"), query.AsNum("SUM_CREDIT"),
                   query.AsNum("SUM_CURR_DEBIT"), query.AsNum("SUM_CURR_CREDIT"));
    }
  }
  return 0;
}

}  // namespace

T_Result Get_Acc_Periods_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                                  std::string_view to_date, int periods_per_slot, T_Logic posted,
                                  std::string_view extra_condition, const T_Strings& object_lines,
                                  T_Year_Trans_Balance& year) {
  const int step = periods_per_slot <= 0 ? 1 : periods_per_slot;
  const int first = Date_Ok(from_date) ? get_period_num(session_id, "GL", from_date) : 0;
  return Slot_Balances(session_id, account, from_date, to_date, posted, extra_condition, object_lines, year,
                       [&](const std::string& date) {
                         return (get_period_num(session_id, "GL", date) - first) / step + 1;
                       });
}

T_Result Get_Acc_Months_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                                 int slots, int months_per_slot, T_Logic posted, std::string_view extra_condition,
                                 const T_Strings& object_lines, T_Year_Trans_Balance& year) {
  if (months_per_slot < 1 || slots < 1) {
    for (T_Trans_Balance& b : year) b = T_Trans_Balance{};
    return INVALID_FIELD_DATA;
  }
  const std::string to_date =
      Date_Ok(from_date) ? Shift_Date(Add_Months_To_Date(from_date, months_per_slot * slots), -1) : std::string();
  return Slot_Balances(session_id, account, from_date, to_date, posted, extra_condition, object_lines, year,
                       [&](const std::string& date) { return Get_Month_Slot_No(from_date, months_per_slot, date); });
}

T_Result Get_Acc_Budget_Balance(std::string_view session_id, std::string_view account, std::string_view from_period,
                                std::string_view to_period, std::string_view extra_condition,
                                T_Trans_Balance& balance) {
  balance = T_Trans_Balance{};
  if (!Period_Ok(from_period) || !Period_Ok(to_period)) return INVALID_FIELD_DATA;
  if (const T_Result bad = Check_Codes({account}); bad != 0) return bad;
  const bool with_account = !Trim_Text(account).empty();
  T_Strings lines = {"Select Sum(TRANS.Debit) As SUM_DEBIT,Sum(TRANS.Credit) As SUM_CREDIT",
                     "From &ACC_BUDGET_TBL TRANS"};
  if (with_account) lines.push_back(", &ACC_TABLE B");
  lines.push_back("Where TRANS.PERIOD >= " + Sql_Literal(from_period));
  lines.push_back("And TRANS.PERIOD <= " + Sql_Literal(to_period));
  if (with_account) {
    lines.push_back("And TRANS.GL_AC_ID Like " + Sql_Literal(Get_Acc_Like_Code(session_id, account)));
    lines.push_back("And TRANS.GL_AC_ID = B.GL_AC_ID");
  }
  if (!Trim_Text(extra_condition).empty()) lines.push_back("And (" + std::string(extra_condition) + ")");
  O_Flds sums;
  const T_Result result = Open_Sql_Rec(session_id, lines, nullptr, &sums);
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  Fill_Balance(balance, sums.get_num("SUM_DEBIT"), sums.get_num("SUM_CREDIT"), 0, 0);
  return 0;
}

T_Result Get_Budget_Balances_Table(std::string_view session_id, O_Data_Table& table, std::string_view from_period,
                                   std::string_view to_period, std::string_view extra_condition,
                                   const T_Strings& extra_lines) {
  if (!Period_Ok(from_period) || !Period_Ok(to_period)) return INVALID_FIELD_DATA;
  T_Strings lines = {"Select TRANS.GL_AC_ID,(Sum(TRANS.Debit)-Sum(TRANS.CREDIT)) As BUDGET_BALANCE",
                     ",Sum(TRANS.Debit) As BUDGET_DEBIT,Sum(TRANS.Credit) As BUDGET_CREDIT",
                     ",MAX(ACC.ANAME) As ACC_ANAME, MAX(ACC.LNAME) As ACC_LNAME",
                     "From &ACC_BUDGET_TBL TRANS",
                     "     ,&ACC_TABLE ACC",
                     "Where TRANS.PERIOD >= " + Sql_Literal(from_period),
                     "And TRANS.PERIOD <= " + Sql_Literal(to_period),
                     "And TRANS.GL_AC_ID = ACC.GL_AC_ID"};
  if (!Trim_Text(extra_condition).empty()) lines.push_back("And (" + std::string(extra_condition) + ")");
  lines.insert(lines.end(), extra_lines.begin(), extra_lines.end());
  lines.push_back("GROUP BY TRANS.GL_AC_ID");
  lines.push_back("ORDER BY TRANS.GL_AC_ID");
  return Open_Sql_Into_Data_Table(session_id, lines, table);
}

T_Result Ensure_GL_Trans_Source(std::string_view session_id) { return Ensure_Source(session_id); }

bool Use_Acc_Ref_No(std::string_view session_id) {
  return Get_GL_Params(session_id).Flag("GL_USE_AC_REF_NO");
}

namespace {

// The trial balance's statement over one source (the reading's columns before the closing ones).
T_Strings Trial_Balance_Lines(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                              T_Logic posted, const std::string& source) {
  const std::string start = Get_Fiscal_Year_Start(session_id, Shift_Date(to_date, 1));
  const std::string from = Sql_Literal(from_date);
  // Opening: before the from date, income-statement accounts only from the year start.
  const std::string opening = "(TRANS.TRANS_DATE < " + from +
                              " And (ACC.AC_GRP = \"0\" Or ACC.AC_GRP = \"1\" Or TRANS.TRANS_DATE >= " +
                              Sql_Literal(start) + "))";
  const std::string period = "(TRANS.TRANS_DATE >= " + from + ")";
  T_Strings lines = {"SELECT TRANS.GL_AC_ID, MAX(ACC.AC_GRP) As AC_GRP",
                     "  ,Sum(Case When " + opening + " Then TRANS.DEBIT Else 0 End) As OPEN_DEBIT",
                     "  ,Sum(Case When " + opening + " Then TRANS.CREDIT Else 0 End) As OPEN_CREDIT",
                     "  ,Sum(Case When " + period + " Then TRANS.DEBIT Else 0 End) As PERIOD_DEBIT",
                     "  ,Sum(Case When " + period + " Then TRANS.CREDIT Else 0 End) As PERIOD_CREDIT",
                     "From " + source,
                     "Where TRANS.GL_AC_ID = ACC.GL_AC_ID",
                     "AND TRANS.TRANS_DATE <= " + Sql_Literal(to_date)};
  Add_Common_Conditions(lines, posted, "");
  // By the chart's code: the chart is walked in code order, so the grouping needs no sort.
  lines.push_back("GROUP BY ACC.GL_AC_ID");
  return lines;
}

}  // namespace

T_Strings Trial_Balance_Statement(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                                  T_Logic posted) {
  T_Strings lines = Trial_Balance_Lines(session_id, from_date, to_date, posted,
                                        Sources(session_id, "ACC", true, {}).Vouchers);
  lines.push_back("ORDER BY ACC.GL_AC_ID");
  return lines;
}

T_Result Get_Trial_Balance_Table(std::string_view session_id, O_Data_Table& table, std::string_view from_date,
                                 std::string_view to_date, T_Logic posted) {
  if (const T_Result view = Ensure_Source(session_id); view != 0) return view;
  std::vector<T_Merged_Column> columns = {{"GL_AC_ID", T_Merge::Key}, {"AC_GRP", T_Merge::Max}};
  for (const char* name : {"OPEN_DEBIT", "OPEN_CREDIT", "PERIOD_DEBIT", "PERIOD_CREDIT"})
    columns.push_back({name, T_Merge::Sum});
  const auto build = [&](const std::string& source) {
    return Trial_Balance_Lines(session_id, from_date, to_date, posted, source);
  };
  const T_Result result = Read_Over_Sources(session_id, Sources(session_id, "ACC", true, {}), posted, build, columns,
                                            "ACC.GL_AC_ID", "GL_AC_ID", table, nullptr);
  if (result != 0) return result;
  table.Add_num_Column("CLOSE_DEBIT");
  table.Add_num_Column("CLOSE_CREDIT");
  for (int r = 0; r < table.Rows_Count(); ++r) {
    const long double net = table.Get_Cell_AsNum("OPEN_DEBIT", r) + table.Get_Cell_AsNum("PERIOD_DEBIT", r) -
                            table.Get_Cell_AsNum("OPEN_CREDIT", r) - table.Get_Cell_AsNum("PERIOD_CREDIT", r);
    table.Set_Cell_AsNum("CLOSE_DEBIT", r, net > 0 ? net : 0);
    table.Set_Cell_AsNum("CLOSE_CREDIT", r, net < 0 ? -net : 0);
  }
  return 0;
}

void Get_Ac_Grp_AName(std::string_view group, std::string& name) {
  const std::string g = Trim_Text(group);
  if (g == "0") name = "أصول";
  else if (g == "1") name = "خصوم";
  else if (g == "2") name = "إيرادات";
  else if (g == "3") name = "مصروفات";
}

void Get_Ac_Grp_LName(std::string_view group, std::string& name) {
  const std::string g = Trim_Text(group);
  if (g == "0") name = "ASSETS";
  else if (g == "1") name = "LIABILITY";
  else if (g == "2") name = "REVENUE";
  else if (g == "3") name = "EXPENSES";
}

}  // namespace zyl
