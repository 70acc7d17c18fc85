#include "ledger_reports/monthly_report.h"

#include <algorithm>
#include <map>

#include "dictionary/basic_class.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/periods.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "ledger/balances.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/code_sums.h"

namespace zyl {

namespace {

// The column of an ordering row: its dictionary's field in the lines, else the id itself when it
// names no dictionary but is a plain column name.
std::string Mon_Order_Field(std::string_view session_id, std::string_view id) {
  if (O_Dict* dict = Report_Dict(session_id, id)) return Report_Trans_Field(*dict);
  const std::string name = Upper_Text(Trim_Text(id));
  for (char ch : name)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return {};
  return name;
}

bool Monthly_Grouped_By_Ac_Grp(const T_Monthly_Criteria& c) {
  return c.Grouped_By_Ac_Grp && Upper_Text(Trim_Text(c.Rep_Type)) == "ACC" && c.Order_List.empty();
}

// The dates of a slot: its periods' run clipped to the report's dates.
void Mon_Slot_Dates(const o_periods_basic& periods, int first_period, int len, int slot, const std::string& from,
                const std::string& to, std::string& start, std::string& end) {
  const int first = first_period + (slot - 1) * len, last = first + len - 1;
  periods.Start_Date_Of_Period(first, start);
  periods.End_Date_Of_Period(last, end);
  if (start < from) start = from;
  if (end > to) end = to;
}

}  // namespace

long double T_Monthly_Row::Total() const {
  long double sum = 0;
  for (long double s : Slots) sum += s;
  return sum;
}

long double T_Monthly_Row::Prev_Total() const {
  long double sum = 0;
  for (long double s : Prev_Slots) sum += s;
  return sum;
}

void Monthly_Dates(std::string_view from_month, int no_of_periods, int period_len, std::string& from_date,
                   std::string& to_month, std::string& to_date) {
  from_date.clear();
  to_month.clear();
  to_date.clear();
  const std::string month = Trim_Text(from_month);
  if (month.size() < 7 || !Report_Date_Ok(month.substr(0, 7) + "-01")) return;
  from_date = month.substr(0, 7) + "-01";
  const int months = std::max(1, no_of_periods) * std::max(1, period_len) - 1;
  to_month = Add_Months_To_Date(from_date, months).substr(0, 7);
  to_date = Month_End_Date(to_month + "-01");
}

std::string Monthly_Slot_Header(std::string_view session_id, int start_period, int period_len, int slot) {
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  const int len = std::max(1, period_len);
  const int last = slot * len + start_period - 1, first = last - len + 1;
  // Periods before the ledger's first have no dates: their slot has no header.
  if (periods == nullptr || first < 1) return {};
  std::string start;
  periods->Start_Date_Of_Period(first, start);
  std::string text = Date_Month_Text(start) + "-" + Date_Year_Text(start);
  if (len > 1) {
    std::string last_start;
    periods->Start_Date_Of_Period(last, last_start);
    text += "- -" + Date_Month_Text(last_start) + "-" + Date_Year_Text(last_start);
  }
  return text;
}

std::string Monthly_Rep_Fld_Name(std::string_view session_id, const T_Monthly_Criteria& c) {
  std::string columns;
  for (const std::string& id : c.Order_List) {
    const std::string field = Mon_Order_Field(session_id, id);
    if (!field.empty()) columns += (columns.empty() ? "" : ",") + std::string("TRANS.") + field;
  }
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr) return {};
  columns += (columns.empty() ? "" : ",") + std::string("TRANS.") + Report_Trans_Field(*dict);
  if (Monthly_Grouped_By_Ac_Grp(c)) columns = "TBL_74.AC_GRP," + columns;
  return columns;
}

std::string Monthly_Id_Filter(std::string_view session_id, const T_Monthly_Criteria& c) {
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr) return {};
  const std::string column = "TRANS." + Report_Trans_Field(*dict);
  std::string filter;
  if (!c.Selected_Codes.empty()) {
    std::string any;
    for (const std::string& code : c.Selected_Codes)
      any += (any.empty() ? "" : " OR ") + std::string("(") + column + "=" + Sql_Literal(Trim_Text(code)) + ")";
    filter = " and (" + any + ")";
  }
  // The list and the range both apply.
  filter += " And " + column + ">=" + Sql_Literal(Trim_Text(c.From_Id)) + " And " + column + "<=" +
            Sql_Literal(Trim_Text(c.To_Id)) + " ";
  return filter;
}

T_Result Monthly_Statement(std::string_view session_id, const T_Monthly_Criteria& c, O_Query& query) {
  query.SQL.clear();
  if (Report_Dict(session_id, c.Rep_Type) == nullptr) return INVALID_FIELD_DATA;
  if (!Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  for (const std::string* code : {&c.From_Id, &c.To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  for (const std::string& code : c.Selected_Codes)
    if (!Report_Code_Ok(code)) return INVALID_FIELD_DATA;
  if (const T_Result view = Ensure_GL_Trans_Source(session_id); view != 0) return view;
  const std::string fields = Monthly_Rep_Fld_Name(session_id, c);
  T_Strings& sql = query.SQL;
  sql = {"SELECT " + fields,
         "       ,MAX(TBL_74.GL_AC_REF_NO) as GL_AC_REF_NO",
         "       ,MAX(TBL_74.AC_GRP) as ROW_AC_GRP",
         "       ,SUM(TRANS.debit) As SUM_DEBIT",
         "       ,SUM(TRANS.credit) as SUM_CREDIT",
         "FROM &GL_TRANS_VIEW_TBL TRANS",
         "     ,&ACC_TABLE TBL_74",
         "WHERE TRANS.GL_AC_ID = TBL_74.GL_AC_ID",
         "      AND TRANS.TRANS_DATE  <=" + Sql_Literal(Trim_Text(c.To_Date))};
  // Posted only: the posted lines; else every line (a null POSTED counts in the figures as well).
  if (c.Posted_Only) sql.push_back("      And (TRANS.POSTED = \"1\")");
  sql.push_back("      And (TRANS.VOID < \"1\" OR TRANS.VOID IS NULL)");
  sql.push_back("     " + Monthly_Id_Filter(session_id, c));
  // The advanced selection restricts the listed codes as well as their figures.
  for (const std::string& line : c.Extra_Where)
    if (!Trim_Text(line).empty()) sql.push_back("      AND (" + line + ")");
  sql.push_back("GROUP BY " + fields);
  sql.push_back("ORDER BY " + fields);
  return 0;
}

T_Result Monthly_Rows(std::string_view session_id, const T_Monthly_Criteria& c, std::vector<T_Monthly_Row>& rows) {
  rows.clear();
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr || c.No_Of_Periods > 12) return INVALID_FIELD_DATA;
  if (!Report_Date_Ok(c.From_Date) || !Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr) return INVALID_DATE;
  const int levels = std::max(1, dict->max_levels());
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  const std::string id_field = Report_Trans_Field(*dict);
  T_Strings order_fields;
  std::vector<O_Dict*> order_dicts;
  for (const std::string& id : c.Order_List) {
    const std::string field = Mon_Order_Field(session_id, id);
    if (field.empty()) continue;
    order_fields.push_back(field);
    order_dicts.push_back(Report_Dict(session_id, id));
  }

  O_Query query;
  query.Name = "Data_Query";
  if (const T_Result r = Monthly_Statement(session_id, c, query); r != 0) return r;
  if (const T_Result r = query.Open_Query(session_id); r != 0 && r != DATA_NOT_EXIST) return r;
  std::map<std::string, T_Code_Name> names;
  if (const T_Result r = Read_Code_Names(session_id, c.Rep_Type, names); r != 0) return r;
  const auto name_of = [&](const std::string& code, std::string& aname, std::string& lname) {
    const auto it = names.find(code);
    aname = it != names.end() ? it->second.AName : std::string();
    lname = it != names.end() ? it->second.LName : std::string();
  };
  for (query.First(); query.Active() && !query.Eof(); query.Next()) {
    T_Monthly_Row row;
    row.Id = dict->Format.Level_Text(query.AsText_trim(id_field), level);
    for (const std::string& field : order_fields) row.Order_Values.push_back(query.AsText_trim(field));
    // A code under the same ordering values prints once, on its first row; the same code under other
    // ordering values is a row of its own.
    if (!rows.empty() && rows.back().Id == row.Id && rows.back().Order_Values == row.Order_Values) continue;
    row.Ac_Grp = query.AsText_trim("ROW_AC_GRP");
    if (c.Show_Ref_No && !c.Compared_With_Prev_Year) row.Ref_No = query.AsText_trim("GL_AC_REF_NO");
    name_of(row.Id, row.AName, row.LName);
    if (!c.No_Upper_Level && level > 1) {
      row.Father_Id = dict->Format.Level_Text(row.Id, level - 1);
      name_of(row.Father_Id, row.Father_AName, row.Father_LName);
    }
    rows.push_back(std::move(row));
  }
  query.Close();
  if (rows.empty()) return 0;

  // The windows: the opening balance, the twelve slots, and the same one year earlier.
  const int start_period = periods->Period_Num(c.From_Date);
  const int len = std::max(1, c.Period_Len);
  const std::string prev_from = Add_Years_To_Date(c.From_Date, -1), prev_to = Add_Years_To_Date(c.To_Date, -1);
  std::vector<T_Sum_Window> windows;
  windows.push_back(Open_Balance_Window(session_id, c.From_Date));
  std::array<std::pair<std::string, std::string>, 12> slot_dates;
  for (int s = 1; s <= 12; ++s) {
    Mon_Slot_Dates(*periods, start_period, len, s, c.From_Date, c.To_Date, slot_dates[s - 1].first, slot_dates[s - 1].second);
    windows.push_back(Movement_Window(slot_dates[s - 1].first, slot_dates[s - 1].second));
  }
  if (c.Compared_With_Prev_Year) {
    windows.push_back(Open_Balance_Window(session_id, prev_from));
    // The same slots one year earlier.
    for (const auto& [start, end] : slot_dates) {
      std::string s = Add_Years_To_Date(start, -1), e = Add_Years_To_Date(end, -1);
      if (s < prev_from) s = prev_from;
      if (e > prev_to) e = prev_to;
      windows.push_back(Movement_Window(s, e));
    }
  }
  T_Strings keys = {id_field};
  keys.insert(keys.end(), order_fields.begin(), order_fields.end());
  T_Line_Selection selection;
  selection.To_Date = c.To_Date;
  selection.Posted_Only = c.Posted_Only;
  selection.Extra_Where = c.Extra_Where;
  selection.Object_Lines = c.Object_Lines;
  T_Code_Sums sums;
  if (const T_Result r = sums.Read(session_id, keys, windows, selection, false); r != 0) return r;
  for (T_Monthly_Row& row : rows) {
    std::vector<T_Code_Sums::T_Match> match = {T_Code_Sums::Under(&dict->Format, row.Id)};
    for (std::size_t k = 0; k < order_fields.size(); ++k)
      match.push_back(T_Code_Sums::Under(order_dicts[k] != nullptr ? &order_dicts[k]->Format : nullptr,
                                         row.Order_Values[k]));
    std::vector<T_Trans_Balance> found;
    sums.Add_Under(match, found);
    row.Open_Balance = c.Include_Open_Balance ? found[0].Balance : 0;
    for (int s = 0; s < 12; ++s) row.Slots[static_cast<std::size_t>(s)] = found[static_cast<std::size_t>(1 + s)].Balance;
    if (c.Compared_With_Prev_Year) {
      row.Prev_Open_Balance = c.Include_Open_Balance ? found[13].Balance : 0;
      for (int s = 0; s < 12; ++s)
        row.Prev_Slots[static_cast<std::size_t>(s)] = found[static_cast<std::size_t>(14 + s)].Balance;
    }
    bool any = c.Include_Zero_Balance || (c.Include_Open_Balance && !Is_Zero_Amount(row.Open_Balance));
    for (long double s : row.Slots) any = any || !Is_Zero_Amount(s);
    if (c.Compared_With_Prev_Year)
      for (long double s : row.Prev_Slots) any = any || !Is_Zero_Amount(s);
    row.Printed = any;
    if (c.Balances) {
      // Running balances: each slot closes at its end, from the opening balance.
      row.Slots[0] += row.Open_Balance;
      for (std::size_t s = 1; s < 12; ++s) row.Slots[s] += row.Slots[s - 1];
      if (c.Compared_With_Prev_Year) {
        row.Prev_Slots[0] += row.Prev_Open_Balance;
        for (std::size_t s = 1; s < 12; ++s) row.Prev_Slots[s] += row.Prev_Slots[s - 1];
      }
    }
  }
  return 0;
}

}  // namespace zyl
