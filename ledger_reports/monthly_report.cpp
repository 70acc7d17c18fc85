/*
 * Builds the monthly figures of a dimension's codes from one grouped reading of the voucher lines.
 * Monthly_Rows checks the criteria, lays out a list of date windows, has T_Code_Sums read the
 * lines for all of them together, makes the distinct rows from the combinations found and then
 * adds up each row's windows. A window's position in that list is the sole link between a figure
 * and its meaning, so the layout and the later reads must change together. The criteria arrive
 * with their dates filled in; Monthly_Dates derives such dates from a month, and
 * Monthly_Slot_Header words the slots' headings.
 */
#include "ledger_reports/monthly_report.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "dictionary/basic_class.h"
#include "database/query.h"
#include "database/records.h"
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
  // The result goes into the statement as a column name, so an id without a dictionary may hold
  // only letters, digits and underscores: "ref_no" gives REF_NO, while an id with an inner space
  // gives an empty text, which makes Monthly_Rows skip the entry.
  if (O_Dict* dict = Report_Dict(session_id, id)) return Report_Trans_Field(*dict);
  const std::string name = Upper_Text(Trim_Text(id));
  for (char ch : name)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return {};
  return name;
}

// An order list wins over the account group. The raw list is tested, so even an entry that
// Monthly_Rows later skips switches the grouping off.
bool Monthly_Grouped_By_Ac_Grp(const T_Monthly_Criteria& c) {
  return c.Grouped_By_Ac_Grp && Upper_Text(Trim_Text(c.Rep_Type)) == "ACC" && c.Order_List.empty();
}

// The dates of a slot: its periods' run clipped to the report's dates.
void Mon_Slot_Dates(const o_periods_basic& periods, int first_period, int len, int slot, const std::string& from,
                const std::string& to, std::string& start, std::string& end) {
  // With first period 4 and length 3, slot 2 runs over periods 7 to 9. The clipping compares
  // texts, which works because the dates are written year first. A slot wholly after the report's
  // end gets a start later than its end, a range that no date falls in.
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
  // The results are emptied first, so a month that fails the check leaves all three empty.
  from_date.clear();
  to_month.clear();
  to_date.clear();
  const std::string month = Trim_Text(from_month);
  if (month.size() < 7 || !Report_Date_Ok(month.substr(0, 7) + "-01")) return;
  from_date = month.substr(0, 7) + "-01";
  // Counts below 1 are taken as 1. From "2024-03" with 4 slots of 3 months, 12 - 1 = 11 months are
  // added: the to month is 2025-02 and the to date its last day.
  const int months = std::max(1, no_of_periods) * std::max(1, period_len) - 1;
  to_month = Add_Months_To_Date(from_date, months).substr(0, 7);
  to_date = Month_End_Date(to_month + "-01");
}

std::string Monthly_Slot_Header(std::string_view session_id, int start_period, int period_len, int slot) {
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  const int len = std::max(1, period_len);
  // This must number the periods as Mon_Slot_Dates does, or headings and figures drift apart:
  // start period 4, length 3, slot 2 gives last = 6 + 4 - 1 = 9 and first = 7. If those are July
  // and September 2024, the heading reads "07-2024- -09-2024".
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

T_Strings Monthly_Code_Conditions(std::string_view session_id, const T_Monthly_Criteria& c) {
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  // No conditions would mean no restriction on the codes, so a caller has to reject an unknown
  // dictionary itself, as Monthly_Rows does before it comes here.
  if (dict == nullptr) return {};
  const std::string column = "TRANS." + Report_Trans_Field(*dict);
  T_Strings conditions;
  if (!c.Selected_Codes.empty()) {
    std::string any;
    // The chosen codes become alternatives within one entry, each compared for equality, so a
    // chosen upper-level code does not bring in the codes below it.
    for (const std::string& code : c.Selected_Codes)
      any += (any.empty() ? "" : " OR ") + std::string("(") + column + "=" + Sql_Literal(Trim_Text(code)) + ")";
    conditions.push_back(any);
  }
  // The list and the range both apply; the range's end covers the codes below it.
  std::string range;
  for (const std::string& condition :
       Code_Range_Conditions(dict, column, c.From_Id, c.To_Id, [](const std::string& v) { return Sql_Literal(v); }))
    range += (range.empty() ? "" : " And ") + condition;
  if (!range.empty()) conditions.push_back(range);
  return conditions;
}

T_Result Monthly_Rows(std::string_view session_id, const T_Monthly_Criteria& c, std::vector<T_Monthly_Row>& rows) {
  // Rows are added only after the last step that can fail, so every error return leaves the list
  // empty.
  rows.clear();
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  // Twelve is the fixed size of the slot arrays. The count is only checked here; a report of fewer
  // slots comes about through To_Date, which clips the remaining ones.
  if (dict == nullptr || c.No_Of_Periods > 12) return INVALID_FIELD_DATA;
  if (!Report_Date_Ok(c.From_Date) || !Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  for (const std::string* code : {&c.From_Id, &c.To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  for (const std::string& code : c.Selected_Codes)
    if (!Report_Code_Ok(code)) return INVALID_FIELD_DATA;
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr) return INVALID_DATE;
  const int levels = std::max(1, dict->max_levels());
  // A level outside the format falls back to the last one: with 4 levels, both 0 and 9 give 4.
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  const std::string id_field = Report_Trans_Field(*dict);
  const bool accounts = Upper_Text(dict->Id()) == "ACC";
  T_Strings order_fields;
  std::vector<O_Dict*> order_dicts;
  // The two lists grow together, and a skipped id enters neither, so one index serves both of them
  // and a row's Order_Values. A plain column has a null dictionary.
  for (const std::string& id : c.Order_List) {
    const std::string field = Mon_Order_Field(session_id, id);
    if (field.empty()) continue;
    order_fields.push_back(field);
    order_dicts.push_back(Report_Dict(session_id, id));
  }

  // The windows: the opening balance, the twelve slots, and the same one year earlier.
  const int start_period = periods->Period_Num(c.From_Date);
  const int len = std::max(1, c.Period_Len);
  const std::string prev_from = Add_Years_To_Date(c.From_Date, -1), prev_to = Add_Years_To_Date(c.To_Date, -1);
  // Positions 0 to 11 are the slots, whatever the criteria. With both an opening balance and a
  // comparison, 12 is the opening balance, 13 to 24 are the earlier year's slots and 25 is its
  // opening balance: 26 windows in all.
  std::vector<T_Sum_Window> windows;
  std::array<std::pair<std::string, std::string>, 12> slot_dates;
  for (int s = 1; s <= 12; ++s) {
    Mon_Slot_Dates(*periods, start_period, len, s, c.From_Date, c.To_Date, slot_dates[s - 1].first,
                   slot_dates[s - 1].second);
    windows.push_back(Movement_Window(slot_dates[s - 1].first, slot_dates[s - 1].second));
  }
  const std::size_t open_window = windows.size();
  // Without the opening balance nothing is added, and open_window then equals prev_window. It may
  // be read as an opening balance only under this same flag.
  if (c.Include_Open_Balance) windows.push_back(Open_Balance_Window(session_id, c.From_Date));
  const std::size_t prev_window = windows.size();
  if (c.Compared_With_Prev_Year) {
    // The same slots one year earlier.
    for (const auto& [start, end] : slot_dates) {
      // The earlier slots come from moving the clipped dates by a year, not from looking up that
      // year's fiscal periods.
      std::string s = Add_Years_To_Date(start, -1), e = Add_Years_To_Date(end, -1);
      if (s < prev_from) s = prev_from;
      if (e > prev_to) e = prev_to;
      windows.push_back(Movement_Window(s, e));
    }
    if (c.Include_Open_Balance) windows.push_back(Open_Balance_Window(session_id, prev_from));
  }

  // One grouped reading: the codes (and ordering values) that have lines up to the to date in the
  // range, the advanced selection applied to both, and their figures.
  T_Strings keys = {id_field};
  // The code comes first and the ordering columns follow in list order. The split of each
  // combination and the match built per row both rely on this.
  keys.insert(keys.end(), order_fields.begin(), order_fields.end());
  T_Line_Selection selection;
  // No from date is set, so a code whose lines all lie before the report still yields a row, which
  // its opening balance needs.
  selection.To_Date = c.To_Date;
  selection.Posted_Only = c.Posted_Only;
  selection.Extra_Where = c.Extra_Where;
  for (const std::string& condition : Monthly_Code_Conditions(session_id, c)) selection.Extra_Where.push_back(condition);
  selection.Object_Lines = c.Object_Lines;
  selection.Object_Values = c.Object_Values;
  T_Code_Sums sums;
  if (const T_Result r = sums.Read(session_id, keys, windows, selection, false); r != 0) return r;

  // The accounts' groups and reference numbers, for grouping by account group and the reference column.
  std::map<std::string, std::pair<std::string, std::string>> account_data;
  if (accounts) {
    O_Query query;
    query.Name = "Acc_Groups";
    const T_Result r = Open_Sql(session_id, {"SELECT GL_AC_ID,AC_GRP,GL_AC_REF_NO FROM &ACC_TABLE"}, nullptr, query);
    // An empty account table is no error: groups and reference numbers just stay empty.
    if (r != 0 && r != DATA_NOT_EXIST) return r;
    for (query.First(); query.Active() && !query.Eof(); query.Next())
      account_data[query.AsText_trim("GL_AC_ID")] = {query.AsText_trim("AC_GRP"), query.AsText_trim("GL_AC_REF_NO")};
  }
  const bool by_ac_grp = Monthly_Grouped_By_Ac_Grp(c);
  struct T_Key {
    std::string Ac_Grp;
    T_Strings Order_Values;
    std::string Id, Detail;
  };
  std::vector<T_Key> found;
  for (int i = 0; i < sums.Combinations(); ++i) {
    const T_Strings& k = sums.Keys(i);
    T_Key key;
    key.Detail = k[0];
    // Id is the code cut to the report's level, while Detail keeps the full code, because the
    // account data is held by full account code.
    key.Id = dict->Format.Level_Text(k[0], level);
    key.Order_Values.assign(k.begin() + 1, k.end());
    if (by_ac_grp)
      if (const auto it = account_data.find(k[0]); it != account_data.end()) key.Ac_Grp = it->second.first;
    found.push_back(std::move(key));
  }
  // In the order of the ordering values, then the code; a code under the same ordering values is one
  // row, the same code under other ordering values a row of its own.
  std::stable_sort(found.begin(), found.end(), [](const T_Key& a, const T_Key& b) {
    return std::tie(a.Ac_Grp, a.Order_Values, a.Id) < std::tie(b.Ac_Grp, b.Order_Values, b.Id);
  });
  std::map<std::string, T_Code_Name> names;
  if (const T_Result r = Read_Code_Names(session_id, c.Rep_Type, names); r != 0) return r;
  const auto name_of = [&](const std::string& code, std::string& aname, std::string& lname) {
    const auto it = names.find(code);
    aname = it != names.end() ? it->second.AName : std::string();
    lname = it != names.end() ? it->second.LName : std::string();
  };
  for (const T_Key& key : found) {
    // Comparing with the last row is enough after the sort. If 1101 and 1102 both cut to 11, the
    // second adds no row; its amounts still arrive, since the figures are gathered later for
    // everything under the row's code.
    if (!rows.empty() && rows.back().Id == key.Id && rows.back().Order_Values == key.Order_Values &&
        rows.back().Ac_Grp == key.Ac_Grp)
      continue;
    T_Monthly_Row row;
    row.Id = key.Id;
    row.Order_Values = key.Order_Values;
    row.Ac_Grp = key.Ac_Grp;
    if (accounts && c.Show_Ref_No && !c.Compared_With_Prev_Year)
      if (const auto it = account_data.find(key.Detail); it != account_data.end()) row.Ref_No = it->second.second;
    name_of(row.Id, row.AName, row.LName);
    // A row at level 3 gets its own code cut to level 2 as father. At level 1 there is nothing
    // above, so the father's fields stay empty.
    if (!c.No_Upper_Level && level > 1) {
      row.Father_Id = dict->Format.Level_Text(row.Id, level - 1);
      name_of(row.Father_Id, row.Father_AName, row.Father_LName);
    }
    rows.push_back(std::move(row));
  }

  for (T_Monthly_Row& row : rows) {
    // One match per key column, in the order of the keys: the code, then the ordering values. A
    // plain column has no code format and passes null.
    std::vector<T_Code_Sums::T_Match> match = {T_Code_Sums::Under(&dict->Format, row.Id)};
    for (std::size_t k = 0; k < order_fields.size(); ++k)
      match.push_back(T_Code_Sums::Under(order_dicts[k] != nullptr ? &order_dicts[k]->Format : nullptr,
                                         row.Order_Values[k]));
    std::vector<T_Trans_Balance> f;
    sums.Add_Under(match, f);
    for (std::size_t s = 0; s < 12; ++s) row.Slots[s] = f[s].Balance;
    row.Open_Balance = c.Include_Open_Balance ? f[open_window].Balance : 0;
    if (c.Compared_With_Prev_Year) {
      // The earlier year's block repeats the layout of the first: twelve slots from prev_window,
      // then its opening balance at offset 12.
      for (std::size_t s = 0; s < 12; ++s) row.Prev_Slots[s] = f[prev_window + s].Balance;
      row.Prev_Open_Balance = c.Include_Open_Balance ? f[prev_window + 12].Balance : 0;
    }
    // The slots are still movements here and are tested one by one, so 50 in one slot and -50 in
    // the next keep the row although they cancel out. A row that fails stays in the list with
    // Printed false.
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
