/*
 * Builds the rows of several ledger reports: codes analysed by a second dictionary, a transaction
 * summary, a matrix of codes against object codes, budget figures by quarter or month, and a
 * budget comparison. The row builders clear their output and work on a normalised copy of the
 * criteria, so the caller's criteria stay unchanged. Codes and names come from the dictionary
 * tables, movement from a grouped T_Code_Sums reading, and the detailed sums are then rolled up in
 * memory to the report's level. The order of the windows passed to that reading fixes the index of
 * each figure in the sums. A result of 0 is success, also with no rows, and rows with nothing to
 * show stay in the output with Printed false.
 */
#include "ledger_reports/analysis_reports.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "database/query.h"
#include "database/records.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_entry.h"
#include "dictionary/periods.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger_reports/code_sums.h"

namespace zyl {

namespace {

// A level out of range becomes the deepest one, not the nearest: with 4 levels, 0 and 7 both give
// 4 while 3 stays 3. A dictionary reporting no levels counts as having one, so the result is at
// least 1.
int Anl_Level_Within(int level, const O_Dict& dict) {
  const int levels = std::max(1, dict.max_levels());
  return level < 1 || level > levels ? levels : level;
}

// The result is used as a map key and compared with codes read trimmed, so the code is trimmed
// even when it is not cut. A level below 1 leaves it at full length.
std::string Anl_Cut(const O_Dict& dict, std::string_view code, int level) {
  const std::string value = Trim_Text(code);
  if (value.empty() || level < 1) return value;
  return dict.Format.Level_Text(value, level);
}

// A second code that stands for none: empty or a run of zeros.
bool Anl_No_Code(std::string_view code) {
  const std::string value = Trim_Text(code);
  // The search also returns npos for an empty text, so "", blanks and "0000" are no code, while
  // "0010" is one.
  return value.find_first_not_of('0') == std::string::npos;
}

// The balances are worked out again from the accumulated sides, and those of s are not read.
// Adding 20 debit and 50 credit to 100 and 30 gives 120 and 80, hence a balance of 40.
void Anl_Add(T_Trans_Balance& into, const T_Trans_Balance& s) {
  into.Debit += s.Debit;
  into.Credit += s.Credit;
  into.Curr_Debit += s.Curr_Debit;
  into.Curr_Credit += s.Curr_Credit;
  into.Balance = into.Debit - into.Credit;
  into.Curr_Balance = into.Curr_Debit - into.Curr_Credit;
}

// Debit and credit are tested apart because a movement of 500 on both sides nets to zero and must
// still count as movement.
bool Anl_Zero_Row(const T_Balances_Row& row) {
  return Is_Zero_Amount(row.Open.Balance) && Is_Zero_Amount(row.Trans.Debit) && Is_Zero_Amount(row.Trans.Credit);
}

// The codes a report lists at a level of the dictionary: the level's codes and the detail codes above
// it, with their reference numbers (accounts) and names.
struct T_Level_Code {
  // Ref_No stays empty unless the caller asked for reference numbers.
  std::string Ref_No, AName, LName;
};
// The map comes out sorted by trimmed code, and callers rely on that order for their rows. An
// empty dictionary table is a success with an empty map; another failure of the query is passed
// on.
T_Result Level_Codes(std::string_view session_id, const O_Dict& dict, int level, bool ref_no,
                     std::map<std::string, T_Level_Code>& codes) {
  codes.clear();
  const int levels = std::max(1, dict.max_levels());
  const std::string code = dict.AFld_Name();
  T_Strings sql = {"SELECT A." + code + " As CODE,A.ID_LEVEL As CODE_LEVEL,A.DETAILED As CODE_DETAILED," +
                       Code_Name_Columns(dict, "A", "CODE_", false) +
                       std::string(ref_no ? ",A.GL_AC_REF_NO As CODE_REF_NO" : ""),
                   "FROM &" + dict.master_Table_Info_Name() + " A"};
  // With a single level the select leaves out ID_LEVEL and DETAILED, and the loop below skips the
  // test that would read them. The two conditions must change together.
  if (levels == 1) sql[0] = "SELECT A." + code + " As CODE," + Code_Name_Columns(dict, "A", "CODE_", false) +
                            std::string(ref_no ? ",A.GL_AC_REF_NO As CODE_REF_NO" : "");
  if (const std::string filter = dict.Dict_Filter("A", LOGIC_FALSE); !Trim_Text(filter).empty())
    sql.push_back("WHERE " + filter);
  O_Query query;
  query.Name = "Level_Codes";
  const T_Result read = Open_Sql(session_id, sql, nullptr, query);
  if (read == DATA_NOT_EXIST) return 0;
  if (read != 0) return read;
  for (query.First(); query.Active() && !query.Eof(); query.Next()) {
    if (levels > 1) {
      const long long l = query.AsInt("CODE_LEVEL");
      // At level 3 this keeps the codes of level 3 and a level 2 code marked detailed; a level 2
      // code not so marked and a level 4 code are left out.
      if (!(l == level || (l < level && query.AsText_trim("CODE_DETAILED") == "1"))) continue;
    }
    // The entry is created even when the names are blank: being in the map is what tells callers
    // that a code is listed.
    T_Level_Code& c = codes[query.AsText_trim("CODE")];
    if (ref_no) c.Ref_No = query.AsText_trim("CODE_REF_NO");
    Code_Name_Values(query, "CODE_", c.AName, c.LName);
  }
  return 0;
}

// The condition of a code range (or of the codes chosen one by one) on a column, values bound.
std::string Range_Condition(const std::string& column, const std::string& from, const std::string& to,
                            const T_Strings& chosen) {
  // Codes chosen one by one replace the range entirely; from and to are then ignored.
  if (!chosen.empty()) {
    std::string any;
    for (const std::string& one : chosen)
      any += (any.empty() ? "" : " OR ") + std::string("(") + column + "=" + Sql_Literal(Trim_Text(one)) + ")";
    // The outer parentheses keep the alternatives together when the condition is joined to others
    // with AND.
    return "(" + any + ")";
  }
  return column + " >= " + Sql_Literal(Trim_Text(from)) + " And " + column + " <= " + Sql_Literal(Trim_Text(to));
}

// The in-memory counterpart of Range_Condition, for codes that come from the dictionary table
// instead of the lines. The code itself must arrive trimmed.
bool Within_Range(const std::string& code, const std::string& from, const std::string& to, const T_Strings& chosen) {
  if (!chosen.empty()) return std::find(chosen.begin(), chosen.end(), code) != chosen.end();
  // The comparison is by text and includes both ends: from "10" to "11" takes in "1005" but not
  // "110", which sorts after "11".
  return code >= Trim_Text(from) && code <= Trim_Text(to);
}

}  // namespace

// Changes the criteria in place. The base criteria go first, because the level rule at the end
// compares with their adjusted Rep_Type and Level_No.
T_Result Adjust_Analysis_Criteria(std::string_view session_id, T_Analysis_Criteria& c) {
  if (const T_Result r = Adjust_Balances_Criteria(session_id, c.Base); r != 0) return r;
  c.Anl_Type = Upper_Text(Trim_Text(c.Anl_Type));
  // Without a second dictionary the report is a plain list of balances, so the analysis range is
  // not checked.
  if (c.Anl_Type.empty()) {
    c.Anl_Level_No = 0;
    return 0;
  }
  O_Dict* anl = Report_Dict(session_id, c.Anl_Type);
  if (anl == nullptr) return INVALID_FIELD_DATA;
  if (!Report_Code_Ok(c.Anl_From_Id) || !Report_Code_Ok(c.Anl_To_Id)) return INVALID_FIELD_DATA;
  // The level must be valid before it is compared with the base level below. In one dictionary
  // with the base at level 3, an analysis level of 4 becomes 2.
  c.Anl_Level_No = Anl_Level_Within(c.Anl_Level_No, *anl);
  // The same dictionary on both sides: the analysis rows are the codes' upper level.
  if (c.Anl_Type == c.Base.Rep_Type && c.Anl_Level_No >= c.Base.Level_No && c.Anl_Level_No > 1)
    c.Anl_Level_No = c.Base.Level_No - 1;
  return 0;
}

// Each printed code's row is followed by one sub row per second code and then a blank row. A code
// that is not printed is still returned, but without sub rows. Without an analysis dictionary the
// balances rows are returned as they are.
T_Result Analysis_Rows(std::string_view session_id, const T_Analysis_Criteria& criteria,
                       std::vector<T_Analysis_Row>& rows) {
  rows.clear();
  T_Analysis_Criteria c = criteria;
  if (const T_Result r = Adjust_Analysis_Criteria(session_id, c); r != 0) return r;
  T_Balances_Criteria base = c.Base;
  // Grouping, currency amounts and sorting by balance are switched off whatever the criteria say.
  // This is done on a copy taken after the adjustment, so the adjustment cannot bring them back.
  base.Grp_Type.clear();
  base.Include_Curr = false;
  base.Sort_By_Balance = false;
  O_Dict* dict = Report_Dict(session_id, base.Rep_Type);
  O_Dict* anl = c.Anl_Type.empty() ? nullptr : Report_Dict(session_id, c.Anl_Type);
  std::string anl_field;
  if (anl != nullptr) {
    // The column name serves twice: in the range condition on the lines and as the second key of
    // the sums, read below as keys[1].
    anl_field = Report_Trans_Field(*anl);
    // The analysed codes count the lines of the analysis range only (a line without a second code
    // within it when the range starts empty), so that a code's rows add up to it.
    const std::string column = "COALESCE(TRANS." + anl_field + "," + Sql_Literal("") + ")";
    base.Extra_Where.push_back(column + " >= " + Sql_Literal(Trim_Text(c.Anl_From_Id)) + " And " + column +
                               " <= " + Sql_Literal(Trim_Text(c.Anl_To_Id)));
  }
  std::vector<T_Balances_Row> codes;
  if (anl == nullptr) {
    if (const T_Result r = Balances_Rows(session_id, base, codes); r != 0) return r;
    for (T_Balances_Row& row : codes) rows.push_back({std::move(row), false, false});
    return 0;
  }
  // The codes' rows and every pair of codes of the lines with its two windows, in one reading: a
  // code's row is the sum of its pairs.
  T_Code_Sums sums;
  if (const T_Result r = Balances_Rows(session_id, base, codes, anl_field, sums); r != 0) return r;
  std::map<std::string, T_Code_Name> names;
  if (const T_Result r = Read_Code_Names(session_id, c.Anl_Type, names); r != 0) return r;
  for (T_Balances_Row& code : codes) {
    // Printed and Id are copied first because the row is moved into the output on the way, after
    // which code must not be read.
    const bool printed = code.Printed;
    const std::string id = code.Id;
    rows.push_back({std::move(code), false, false});
    if (!printed) continue;
    // The second codes under this code's lines, cut to the analysis level ("" for none).
    std::map<std::string, std::vector<T_Trans_Balance>> by_code;
    // The combinations under one code lie next to each other, so only the indexes from first up
    // to, but not including, last are visited instead of every combination for every code.
    const auto [first, last] = sums.Range_Under(T_Code_Sums::Under(&dict->Format, id));
    for (int i = first; i < last; ++i) {
      const T_Strings& keys = sums.Keys(i);
      // Missing codes and runs of zeros gather under the empty key, which sorts before the others
      // and so gives the first sub row. Detail codes that cut to the same upper code add up in one
      // entry.
      const std::string second = Anl_No_Code(keys[1]) ? std::string() : Anl_Cut(*anl, keys[1], c.Anl_Level_No);
      std::vector<T_Trans_Balance>& into = by_code[second];
      const std::vector<T_Trans_Balance>& found = sums.Sums(i);
      // Slot 0 is the opening balance and slot 1 the movement. Both are made here even if the sums
      // hold fewer windows, since found[0] and found[1] are read below without a check.
      into.resize(2);
      for (std::size_t w = 0; w < into.size() && w < found.size(); ++w) Anl_Add(into[w], found[w]);
    }
    // A code with no combinations gets no blank row either.
    if (by_code.empty()) continue;
    for (const auto& [second, found] : by_code) {
      T_Analysis_Row sub;
      sub.Sub = true;
      sub.Row.Id = second;
      if (second.empty()) {
        sub.Row.AName = "بدون كود";
        sub.Row.LName = "No Code";
      } else if (const auto it = names.find(second); it != names.end()) {
        // A second code absent from the dictionary keeps its sub row and its amounts, only without
        // names, so the sub rows still add up to the code.
        sub.Row.AName = it->second.AName;
        sub.Row.LName = it->second.LName;
      }
      sub.Row.Open = found[0];
      sub.Row.Trans = found[1];
      // A sub row is judged on its own, so it can be unprinted under a printed code.
      sub.Row.Printed = base.Include_Zero_Balances || !Anl_Zero_Row(sub.Row);
      rows.push_back(std::move(sub));
    }
    T_Analysis_Row blank;
    blank.Blank = true;
    rows.push_back(std::move(blank));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Transaction summary

T_Result Adjust_Summary_Criteria(std::string_view session_id, T_Summary_Criteria& c) {
  // Rep_Type is later compared with "ACC" and "CURR" as plain text, which needs it trimmed and in
  // upper case.
  c.Rep_Type = Upper_Text(Trim_Text(c.Rep_Type));
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr) return INVALID_FIELD_DATA;
  if (!Report_Date_Ok(c.From_Date) || !Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  // The dates are compared as text, so blanks around them must go first: a leading blank would
  // sort before any digit and upset the swap below.
  c.From_Date = Trim_Text(c.From_Date);
  c.To_Date = Trim_Text(c.To_Date);
  if (c.From_Date > c.To_Date) std::swap(c.From_Date, c.To_Date);
  for (const std::string* code : {&c.From_Id, &c.To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  for (const std::string& code : c.Selected_Codes)
    if (!Report_Code_Ok(code)) return INVALID_FIELD_DATA;
  c.Level_No = Anl_Level_Within(c.Level_No, *dict);
  // More than five grouping dictionaries are refused, not cut down to five.
  if (c.Order_List.size() > 5) return INVALID_FIELD_DATA;
  for (std::string& id : c.Order_List) {
    id = Upper_Text(Trim_Text(id));
    // The report's own dictionary is refused as a grouping because its field is already added as
    // the last key of the reading.
    if (Report_Dict(session_id, id) == nullptr || id == c.Rep_Type) return INVALID_FIELD_DATA;
  }
  // Every code of the dictionary is listed from its table, which carries no line's voucher nor
  // grouping value: zero balances list plain codes.
  if (c.Include_Zero_Balances) {
    c.Order_List.clear();
    // This must come before the voucher test below. When both options are set, zero balances win,
    // voucher grouping is dropped and the opening balance is therefore kept.
    c.JVR_Grouped = false;
  }
  // A voucher's row shows the voucher's own movement.
  if (c.JVR_Grouped) c.Include_Open_Balance = false;
  return 0;
}

// The vouchers map is optional. It is filled only when the rows are grouped by voucher and there
// is at least one row; otherwise it comes back empty.
T_Result Summary_Rows(std::string_view session_id, const T_Summary_Criteria& criteria,
                      std::vector<T_Summary_Row>& rows, std::map<std::string, T_Summary_Voucher>* vouchers) {
  rows.clear();
  if (vouchers != nullptr) vouchers->clear();
  T_Summary_Criteria c = criteria;
  if (const T_Result r = Adjust_Summary_Criteria(session_id, c); r != 0) return r;
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  const std::string field = Report_Trans_Field(*dict);
  // The reference number column is asked for only with "ACC"; for other dictionaries the option is
  // ignored.
  const bool ref_no = c.Show_Ref_No && c.Rep_Type == "ACC";
  // These codes serve three times: as a filter on the summed codes, as the source of names, and as
  // the full list when zero balances are wanted.
  std::map<std::string, T_Level_Code> listed;
  if (const T_Result r = Level_Codes(session_id, *dict, c.Level_No, ref_no, listed); r != 0) return r;
  // Currency amounts where the currency is the analysed or a grouping dimension.
  const bool curr_amounts =
      c.Include_Curr && (c.Rep_Type == "CURR" ||
                         std::find(c.Order_List.begin(), c.Order_List.end(), "CURR") != c.Order_List.end());
  T_Line_Selection selection;
  selection.To_Date = c.To_Date;
  selection.Posted_Only = c.Posted_Only;
  selection.Module = c.Module;
  selection.Extra_Where = c.Extra_Where;
  selection.Extra_Where.push_back(Range_Condition("TRANS." + field, c.From_Id, c.To_Id, c.Selected_Codes));
  selection.Object_Lines = c.Object_Lines;
  selection.Object_Values = c.Object_Values;
  if (c.JVR_Grouped) selection.Extra_Where.push_back("TRANS.TRANS_NO > " + Sql_Literal(std::string(20, '0')));
  // The lower date limit applies only without an opening balance, because the opening window needs
  // the lines before From_Date.
  if (!c.Include_Open_Balance) selection.Extra_Where.push_back("TRANS.TRANS_DATE >= " + Sql_Literal(c.From_Date));
  // The order matters to the loop below: with an opening balance index 0 is the opening and index
  // 1 the movement, without it index 0 is the movement.
  std::vector<T_Sum_Window> windows;
  if (c.Include_Open_Balance) windows.push_back(Open_Balance_Window(session_id, c.From_Date));
  windows.push_back(Movement_Window(c.From_Date, c.To_Date));
  // Voucher fields come first, then the grouping fields in the order asked for, and the report's
  // own code last. The loop below finds the parts of each combination by these positions.
  T_Strings keys;
  if (c.JVR_Grouped) keys = {"JVR_TYPE", "TRANS_NO"};
  for (const std::string& id : c.Order_List) keys.push_back(Report_Trans_Field(*Report_Dict(session_id, id)));
  keys.push_back(field);
  T_Code_Sums sums;
  if (const T_Result r = sums.Read(session_id, keys, windows, selection, curr_amounts); r != 0) return r;

  // The rows keyed by voucher, grouping values and the code at the level, in that order.
  std::map<T_Strings, T_Summary_Row> by_key;
  const std::size_t voucher_keys = c.JVR_Grouped ? 2 : 0;
  for (int i = 0; i < sums.Combinations(); ++i) {
    const T_Strings& k = sums.Keys(i);
    const std::string code = Anl_Cut(*dict, k.back(), c.Level_No);
    // Lines whose cut code is not listed at this level, for instance one excluded by the
    // dictionary's filter, do not enter the report.
    if (listed.find(code) == listed.end()) continue;
    T_Strings key(k.begin(), k.end() - 1);
    key.push_back(code);
    // Several detail codes can cut to the same key; the first one creates the row and the later
    // ones only add their amounts.
    T_Summary_Row& row = by_key[key];
    if (row.Id.empty()) {
      row.Id = code;
      if (c.JVR_Grouped) {
        row.Jvr_Type = k[0];
        row.Trans_No = k[1];
      }
      // Takes what lies between the voucher keys and the code. Grouped by voucher and two
      // dictionaries, the keys are type, number, first value, second value and code, so items 2
      // and 3 are taken.
      row.Order_Values.assign(k.begin() + static_cast<std::ptrdiff_t>(voucher_keys), k.end() - 1);
    }
    const std::vector<T_Trans_Balance>& found = sums.Sums(i);
    if (c.Include_Open_Balance) {
      Anl_Add(row.Open, found[0]);
      Anl_Add(row.Trans, found[1]);
    } else {
      Anl_Add(row.Trans, found[0]);
    }
  }
  // A key of the code alone matches the keys built above, because the adjustment has cleared the
  // voucher and dictionary grouping whenever zero balances are on.
  if (c.Include_Zero_Balances)
    for (const auto& [code, names] : listed)
      if (Within_Range(code, c.From_Id, c.To_Id, c.Selected_Codes) && by_key.find({code}) == by_key.end())
        by_key[{code}].Id = code;
  for (auto& [key, row] : by_key) {
    const auto it = listed.find(row.Id);
    if (it != listed.end()) {
      row.AName = it->second.AName;
      row.LName = it->second.LName;
      row.Ref_No = it->second.Ref_No;
    }
    // The currency amounts replace the ordinary ones before Printed is worked out, so that a row
    // is judged by the amounts it shows.
    if (curr_amounts)
      for (T_Trans_Balance* b : {&row.Open, &row.Trans}) {
        b->Debit = b->Curr_Debit;
        b->Credit = b->Curr_Credit;
        b->Balance = b->Curr_Balance;
      }
    row.Printed = c.Include_Zero_Balances || !Is_Zero_Amount(row.Open.Balance) || !Is_Zero_Amount(row.Trans.Debit) ||
                  !Is_Zero_Amount(row.Trans.Credit);
    // The map's order becomes the order of the rows: by voucher, then grouping values, then code.
    // The map's rows are empty shells after this.
    rows.push_back(std::move(row));
  }
  if (vouchers == nullptr || !c.JVR_Grouped || rows.empty()) return 0;
  // The vouchers' headings, read at once.
  O_Query query;
  query.Name = "Summary_Vouchers";
  // This takes the vouchers dated in the range whatever codes their lines carry, so the map can
  // hold more vouchers than the rows show. A heading is found by its type, a semicolon and its
  // number.
  const T_Result read =
      Open_Sql(session_id,
               {"SELECT H.JVR_TYPE As JVR_TYPE,H.TRANS_NO As TRANS_NO,H.REF_NO As REF_NO,H.TRANS_DATE As TRANS_DATE,"
                "H.ANAME As ANAME,H.LNAME As LNAME",
                "FROM &JVR_HEADER_TBL H", "WHERE H.TRANS_DATE >= " + Sql_Literal(c.From_Date),
                "  AND H.TRANS_DATE <= " + Sql_Literal(c.To_Date)},
               nullptr, query);
  if (read == DATA_NOT_EXIST) return 0;
  if (read != 0) return read;
  for (query.First(); query.Active() && !query.Eof(); query.Next())
    (*vouchers)[query.AsText_trim("JVR_TYPE") + ";" + query.AsText_trim("TRANS_NO")] = {
        query.AsText_trim("REF_NO"), query.AsText_trim("TRANS_DATE"), query.AsText_trim("ANAME"),
        query.AsText_trim("LNAME")};
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Codes against chosen object codes

T_Result Listed_Codes(std::string_view session_id, std::string_view dict_id, int level, std::vector<T_Listed_Code>& codes) {
  codes.clear();
  O_Dict* dict = Report_Dict(session_id, dict_id);
  if (dict == nullptr) return INVALID_FIELD_DATA;
  // The level passes through Anl_Level_Within, so 0 lists the deepest level. The codes come out in
  // ascending order because the map is sorted.
  std::map<std::string, T_Level_Code> listed;
  if (const T_Result r = Level_Codes(session_id, *dict, Anl_Level_Within(level, *dict), false, listed); r != 0) return r;
  for (const auto& [code, data] : listed) codes.push_back({code, data.AName, data.LName});
  return 0;
}

// Gives one row per listed code within the range, and Values[k] of a row belongs to Objects[k].
// With Balances set a cell is the balance up to To_Date, otherwise the movement between the two
// dates.
T_Result Matrix_Rows(std::string_view session_id, const T_Matrix_Criteria& criteria, std::vector<T_Matrix_Row>& rows) {
  rows.clear();
  T_Matrix_Criteria c = criteria;
  c.Rep_Type = Upper_Text(Trim_Text(c.Rep_Type));
  c.Obj_Type = Upper_Text(Trim_Text(c.Obj_Type));
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  O_Dict* obj = Report_Dict(session_id, c.Obj_Type);
  if (dict == nullptr || obj == nullptr) return INVALID_FIELD_DATA;
  // For balances From_Date is not used, so it is neither checked nor swapped.
  if (!Report_Date_Ok(c.To_Date) || (!c.Balances && !Report_Date_Ok(c.From_Date))) return INVALID_DATE;
  if (!c.Balances && c.From_Date > c.To_Date) std::swap(c.From_Date, c.To_Date);
  for (const std::string* code : {&c.From_Id, &c.To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  for (const std::string& code : c.Objects)
    if (!Report_Code_Ok(code)) return INVALID_FIELD_DATA;
  c.Level_No = Anl_Level_Within(c.Level_No, *dict);
  // The group must lie above the rows: rows of level 3 can be grouped at level 1 or 2, while 0, 3
  // or more turns grouping off.
  const bool grouped = c.Group_Level_No > 0 && c.Group_Level_No < c.Level_No;
  const bool ref_no = c.Show_Ref_No && c.Rep_Type == "ACC";
  std::map<std::string, T_Level_Code> listed;
  if (const T_Result r = Level_Codes(session_id, *dict, c.Level_No, ref_no, listed); r != 0) return r;
  std::map<std::string, T_Code_Name> names;
  if (grouped)
    if (const T_Result r = Read_Code_Names(session_id, c.Rep_Type, names); r != 0) return r;
  // One grouped reading of the lines of the range, keyed by the row's and the object's code.
  const std::string row_field = Report_Trans_Field(*dict), obj_field = Report_Trans_Field(*obj);
  T_Line_Selection selection;
  selection.To_Date = c.To_Date;
  selection.Posted_Only = c.Posted_Only;
  selection.Extra_Where = c.Extra_Where;
  selection.Extra_Where.push_back(Range_Condition("TRANS." + row_field, c.From_Id, c.To_Id, {}));
  selection.Object_Lines = c.Object_Lines;
  selection.Object_Values = c.Object_Values;
  // For balances the window lets every line through, which leaves To_Date in the selection as the
  // date limit.
  const T_Sum_Window window = c.Balances ? T_Sum_Window{"(1 = 1)"} : Movement_Window(c.From_Date, c.To_Date);
  T_Code_Sums sums;
  // Without objects there is nothing to sum. The rows are still listed, with no cells, and are
  // printed only if zero data is wanted.
  if (!c.Objects.empty()) {
    T_Strings keys = {row_field};
    // When both dictionaries use the same field it is read as one key. The match lists built below
    // need one entry per key in the same order.
    if (obj_field != row_field) keys.push_back(obj_field);
    if (const T_Result r = sums.Read(session_id, keys, {window}, selection, false); r != 0) return r;
  }
  std::vector<T_Code_Sums::T_Match> objects;
  // Runs parallel to c.Objects; the loop below uses one index for both.
  for (const std::string& code : c.Objects) objects.push_back(T_Code_Sums::Under(&obj->Format, code));
  for (const auto& [code, data] : listed) {
    if (!Within_Range(code, c.From_Id, c.To_Id, {})) continue;
    T_Matrix_Row row;
    row.Id = code;
    row.AName = data.AName;
    row.LName = data.LName;
    row.Ref_No = data.Ref_No;
    if (grouped) {
      row.Group_Id = Anl_Cut(*dict, code, c.Group_Level_No);
      if (const auto it = names.find(row.Group_Id); it != names.end()) {
        row.Group_AName = it->second.AName;
        row.Group_LName = it->second.LName;
      }
    }
    row.Values.assign(objects.size(), 0);
    const T_Code_Sums::T_Match under = T_Code_Sums::Under(&dict->Format, code);
    for (std::size_t k = 0; k < objects.size(); ++k) {
      std::vector<T_Code_Sums::T_Match> match = {under};
      // The row and the objects of one dictionary: the cell is the row's part under the object.
      if (obj_field == row_field) {
        // Neither code lies under the other, so they share no lines and the cell stays zero.
        if (!objects[k].Matches(code) && !under.Matches(c.Objects[k])) continue;
        // The longer code is the narrower one and decides the cell. Row 11 with object 1103 below
        // it sums only 1103, and so does row 1103 with object 11.
        match[0] = under.Text.size() >= objects[k].Text.size() ? under : objects[k];
      } else {
        match.push_back(objects[k]);
      }
      std::vector<T_Trans_Balance> found;
      sums.Add_Under(match, found);
      row.Values[k] = found[0].Balance;
      row.Total += found[0].Balance;
    }
    bool any = c.Include_Zero_Data;
    // The cells are tested rather than the total, since cells of 100 and -100 cancel out in the
    // total although the row has data.
    for (long double v : row.Values) any = any || !Is_Zero_Amount(v);
    row.Printed = any;
    rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Budget reports by quarter and by month

bool Budget_Ratio(long double movement, long double budget, long double& ratio, bool absolute) {
  ratio = 0;
  // A zero budget has no percentage: the result is false and ratio stays 0, which also avoids the
  // division.
  if (Is_Zero_Amount(budget)) return false;
  // Only the movement loses its sign; the budget keeps its own. A movement of -50 against a budget
  // of 200 gives -25, or 25 when absolute is set.
  ratio = (absolute && movement < 0 ? -movement : movement) / budget * 100;
  return true;
}

// Gives the number of periods in a year and the period where the chosen year starts. The year
// order counts from 1, and a start period of 0 or less is reported as INVALID_DATE.
T_Result Budget_Periods(std::string_view session_id, const T_Budget_Criteria& c, T_Budget_Periods& p) {
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr || c.Year_Order < 1) return INVALID_DATE;
  p.Per_Year = periods->Periods_per_Year();
  p.S = periods->Year_Order_Start_Period(c.Year_Order);
  return p.S > 0 ? 0 : INVALID_DATE;
}

// The chosen member decides two lists of period ranges, one for movement and one for budget. Each
// list is summed by position, so the assignments at the end depend on the order in which the
// ranges are added here.
T_Result Budget_Rows(std::string_view session_id, const T_Budget_Criteria& criteria, std::vector<T_Budget_Report_Row>& rows) {
  rows.clear();
  T_Budget_Criteria c = criteria;
  O_Dict* dict = Report_Dict(session_id, "ACC");
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (dict == nullptr || periods == nullptr) return INVALID_FIELD_DATA;
  if (!Report_Code_Ok(c.From_Id) || !Report_Code_Ok(c.To_Id)) return INVALID_FIELD_DATA;
  T_Budget_Periods p;
  if (const T_Result r = Budget_Periods(session_id, c, p); r != 0) return r;
  c.Level_No = Anl_Level_Within(c.Level_No, *dict);
  // Numbers out of range are moved to the nearest limit instead of being refused.
  c.Quarter_No = std::clamp(c.Quarter_No, 1, 4);
  c.Month_No = std::clamp(c.Month_No, 1, 12);
  c.Up_To_Month = std::clamp(c.Up_To_Month, 1, 12);
  // With 12 periods a year a quarter is 3 periods long and a month 1. The lower limit of 1
  // prevents a length of 0 where a year has fewer than 12 periods.
  const int q_len = std::max(1, p.Per_Year / 4), m_len = std::max(1, p.Per_Year / 12);
  // Period ranges [first, last] of each figure; a range before the first period is empty.
  struct T_Range {
    int First, Last;
  };
  // An empty range becomes a condition that is never true instead of being left out, so the later
  // windows keep their index. A range starting before period 1 is shortened: -2 to 3 becomes 1 to
  // 3.
  const auto dates = [&](const T_Range& r) -> T_Sum_Window {
    if (r.Last < 1 || r.Last < r.First) return {"(1 = 0)"};
    std::string from, to;
    periods->Start_Date_Of_Period(std::max(1, r.First), from);
    periods->End_Date_Of_Period(r.Last, to);
    return Movement_Window(from, to);
  };
  std::vector<T_Range> movement, budget;
  const int S = p.S;
  switch (c.Member) {
    case T_Budget_Member::bmQuarter:
      // Quarters after the chosen one get a last period of 0 and so stay empty. For a year
      // starting at period 13 and quarter 2 the ranges are 13 to 15, 16 to 18, and two empty ones.
      for (int k = 1; k <= 4; ++k) movement.push_back({S + q_len * (k - 1), k <= c.Quarter_No ? S + q_len * k - 1 : 0});
      // The previous year up to where the chosen quarter starts: its quarters 1 to Q - 1 (none for
      // the first quarter, nor in the first fiscal year).
      movement.push_back(S - p.Per_Year < 1 || c.Quarter_No < 2
                             ? T_Range{0, 0}
                             : T_Range{S - p.Per_Year, S - p.Per_Year + q_len * (c.Quarter_No - 1) - 1});
      // The first range runs up to the chosen quarter, the second covers the whole year: 13 to 18
      // and 13 to 24 in the same example.
      budget = {{S, S + q_len * c.Quarter_No - 1}, {S, S + p.Per_Year - 1}};
      break;
    case T_Budget_Member::bmMonths:
      // Twelve slots are made whatever the chosen month is, because twelve are read back below.
      for (int k = 1; k <= 12; ++k) movement.push_back({S + m_len * (k - 1), k <= c.Month_No ? S + m_len * k - 1 : 0});
      budget = {{S, S + m_len * c.Month_No - 1}, {S, S + p.Per_Year - 1}};
      break;
    case T_Budget_Member::bmOneMonth: {
      // P is the first period of the chosen month and U the last of the months up to Up_To_Month.
      // With a year starting at 13, month 2 and up to month 5, P is 14 and U is 17.
      const int P = S + m_len * (c.Month_No - 1), U = S + m_len * c.Up_To_Month - 1;
      // In order: the month, the same month a year earlier, the year up to U, and the same stretch
      // a year earlier. In the example these are 14, 2, 13 to 17 and 1 to 5.
      movement = {{P, P + m_len - 1}, {P - p.Per_Year, P + m_len - 1 - p.Per_Year}, {S, U},
                  {S - p.Per_Year, U - p.Per_Year}};
      budget = {{P, P + m_len - 1}, {S, U}, {S, S + p.Per_Year - 1}};
      break;
    }
  }
  // The accounts listed, their groups, and the budgetary ones.
  T_Strings sql = {"SELECT A.GL_AC_ID As CODE,A.AC_GRP As AC_GRP,A.ID_LEVEL As CODE_LEVEL,A.DETAILED As CODE_DETAILED,"
                   "A.HAS_BUDGET As HAS_BUDGET," + Code_Name_Columns(*dict, "A", "CODE_", false),
                   "FROM &ACC_TABLE A", "ORDER BY A.GL_AC_ID"};
  O_Query chart;
  chart.Name = "Budget_Accounts";
  if (const T_Result r = Open_Sql(session_id, sql, nullptr, chart); r != 0 && r != DATA_NOT_EXIST) return r;
  std::vector<std::string> budgetary;
  std::map<std::string, T_Code_Name> names;
  for (chart.First(); chart.Active() && !chart.Eof(); chart.Next()) {
    const std::string code = chart.AsText_trim("CODE");
    const bool has_budget = chart.AsText_trim("HAS_BUDGET") == "1";
    // Budgetary accounts and names are collected before the level and range tests, because a
    // listed account may get its budget from accounts below it and its father's name from one
    // above it.
    if (has_budget) budgetary.push_back(code);
    T_Code_Name& name = names[code];
    Code_Name_Values(chart, "CODE_", name.AName, name.LName);
    const long long level = chart.AsInt("CODE_LEVEL");
    if (!(level == c.Level_No || (level < c.Level_No && chart.AsText_trim("CODE_DETAILED") == "1"))) continue;
    if (!Within_Range(code, c.From_Id, c.To_Id, {})) continue;
    // For one month an account must be marked as having a budget itself. The other layouts list it
    // anyway and decide further down by the accounts under it.
    if (c.Member == T_Budget_Member::bmOneMonth && !has_budget) continue;
    T_Budget_Report_Row row;
    row.Id = code;
    row.AName = name.AName;
    row.LName = name.LName;
    row.Ac_Grp = chart.AsText_trim("AC_GRP");
    // The father is the code cut one level higher; at level 1 there is none and the id stays
    // empty.
    if (c.Level_No > 1) row.Father_Id = Anl_Cut(*dict, code, c.Level_No - 1);
    rows.push_back(std::move(row));
  }
  chart.Close();
  if (rows.empty()) return 0;
  // The movement of every account, one window per figure.
  std::vector<T_Sum_Window> windows;
  for (const T_Range& r : movement) windows.push_back(dates(r));
  T_Line_Selection selection;
  // The same conditions go into the budget query below, whose table also has the alias TRANS, so
  // they may use only columns that both tables have.
  selection.Extra_Where = c.Extra_Where;
  T_Code_Sums sums;
  if (const T_Result r = sums.Read(session_id, {"GL_AC_ID"}, windows, selection, false); r != 0) return r;
  // The budget rows per account and period, the same cost centres and projects.
  T_Strings budget_sql = {"SELECT TRANS.GL_AC_ID As GL_AC_ID,TRANS.PERIOD As PERIOD,Sum(TRANS.DEBIT) As DEBIT,"
                          "Sum(TRANS.CREDIT) As CREDIT",
                          "FROM &ACC_BUDGET_TBL TRANS", "WHERE (1 = 1)"};
  for (const std::string& line : c.Extra_Where)
    if (!Trim_Text(line).empty()) budget_sql.push_back("  AND (" + line + ")");
  // Keeping the period in the grouping lets one reading serve all the budget ranges, which are
  // applied in memory.
  budget_sql.push_back("GROUP BY TRANS.GL_AC_ID,TRANS.PERIOD");
  O_Query budget_query;
  budget_query.Name = "Budget_Sums";
  if (const T_Result r = Open_Sql(session_id, budget_sql, nullptr, budget_query); r != 0 && r != DATA_NOT_EXIST) return r;
  struct T_Budget_Line {
    std::string Account;
    int Period;
    long double Balance;
  };
  std::vector<T_Budget_Line> lines;
  for (budget_query.First(); budget_query.Active() && !budget_query.Eof(); budget_query.Next())
    lines.push_back({budget_query.AsText_trim("GL_AC_ID"), static_cast<int>(Str2Num(budget_query.AsText_trim("PERIOD"))),
                     budget_query.AsNum("DEBIT") - budget_query.AsNum("CREDIT")});
  budget_query.Close();
  for (T_Budget_Report_Row& row : rows) {
    const T_Code_Sums::T_Match under = T_Code_Sums::Under(&dict->Format, row.Id);
    // An account is printed when at least one budgetary account falls under it. The others stay in
    // the rows without figures.
    row.Printed = std::any_of(budgetary.begin(), budgetary.end(), [&](const std::string& a) { return under.Matches(a); });
    if (!row.Printed) continue;
    std::vector<T_Trans_Balance> found;
    sums.Add_Under({under}, found);
    // One sum per budget range. The ranges overlap, so a line may count in several: period 14
    // enters the month, the year to date and the whole year in the example above.
    std::vector<long double> b(budget.size(), 0);
    for (const T_Budget_Line& line : lines)
      if (under.Matches(line.Account))
        for (std::size_t k = 0; k < budget.size(); ++k)
          if (line.Period >= budget[k].First && line.Period <= budget[k].Last) b[k] += line.Balance;
    // The indexes follow the order in which the ranges were added in the switch.
    if (c.Member == T_Budget_Member::bmOneMonth) {
      row.Month = found[0].Balance;
      row.Month_Last_Year = found[1].Balance;
      row.Total_Up_To = found[2].Balance;
      row.Total_Up_To_Last_Year = found[3].Balance;
      row.Month_Budget = b[0];
      row.Budget_Up_To = b[1];
      row.Year_Budget = b[2];
    } else {
      // Total covers only the quarters or months of this year. The previous year's figure sits
      // after the four quarters at index 4 and is left out of it.
      const std::size_t slots = c.Member == T_Budget_Member::bmQuarter ? 4 : 12;
      for (std::size_t k = 0; k < slots; ++k) {
        row.Slots[k] = found[k].Balance;
        row.Total += found[k].Balance;
      }
      if (c.Member == T_Budget_Member::bmQuarter) row.Prev_Year = found[4].Balance;
      row.Budget = b[0];
      row.Year_Budget = b[1];
    }
    if (!row.Father_Id.empty())
      if (const auto it = names.find(row.Father_Id); it != names.end()) {
        row.Father_AName = it->second.AName;
        row.Father_LName = it->second.LName;
      }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Budget comparison

bool Variance_Ratio(const T_Compare_Budget_Row& row, long double& ratio) {
  ratio = 0;
  // With no budget there is no percentage, and false tells the caller so; ratio is then 0.
  if (Is_Zero_Amount(row.Budget)) return false;
  ratio = row.Variance() / row.Budget * 100;
  return true;
}

bool Done_Ratio(const T_Compare_Budget_Row& row, long double& ratio) {
  ratio = 0;
  // The divisor here is the budget of the total period range, not that of the compared periods: a
  // movement of 300 against a total of 1200 gives 25.
  if (Is_Zero_Amount(row.Total_Budget)) return false;
  ratio = row.Trans / row.Total_Budget * 100;
  return true;
}

// Changes the criteria in place. Reversed dates and period ranges are swapped, while unknown
// dictionaries, codes or dates are refused.
T_Result Adjust_Compare_Budget_Criteria(std::string_view session_id, T_Compare_Budget_Criteria& c) {
  c.Rep_Type = Upper_Text(Trim_Text(c.Rep_Type));
  c.Grp_Type = Upper_Text(Trim_Text(c.Grp_Type));
  // The report and its optional grouping are limited to these three dictionaries, whose fields are
  // then used on the budget table.
  const auto budget_dim = [](const std::string& id) { return id == "ACC" || id == "CC" || id == "PRJ"; };
  if (!budget_dim(c.Rep_Type) || (!c.Grp_Type.empty() && !budget_dim(c.Grp_Type))) return INVALID_FIELD_DATA;
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  O_Dict* grp = c.Grp_Type.empty() ? nullptr : Report_Dict(session_id, c.Grp_Type);
  if (dict == nullptr || (!c.Grp_Type.empty() && grp == nullptr)) return INVALID_FIELD_DATA;
  for (const std::string* code : {&c.From_Id, &c.To_Id, &c.Grp_From_Id, &c.Grp_To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  if (!Report_Date_Ok(c.From_Date) || !Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  if (c.From_Date > c.To_Date) std::swap(c.From_Date, c.To_Date);
  if (c.From_Period > c.To_Period) std::swap(c.From_Period, c.To_Period);
  if (c.From_Budget_Period > c.To_Budget_Period) std::swap(c.From_Budget_Period, c.To_Budget_Period);
  c.Id_Level_No = Anl_Level_Within(c.Id_Level_No, *dict);
  if (grp == nullptr) {
    c.Grp_Level_No = 0;
  } else {
    c.Grp_Level_No = Anl_Level_Within(c.Grp_Level_No, *grp);
    // In one dictionary the group must lie above the codes: with codes at level 3 a group level of
    // 3 becomes 2. With codes at level 1 both stay at 1.
    if (c.Grp_Type == c.Rep_Type && c.Grp_Level_No >= c.Id_Level_No) c.Grp_Level_No = std::max(1, c.Id_Level_No - 1);
  }
  return 0;
}

// Rows arise from budget lines only. A code with movement but no budget line in the total period
// range does not appear, even when zero balances are included.
T_Result Compare_Budget_Rows(std::string_view session_id, const T_Compare_Budget_Criteria& criteria,
                             std::vector<T_Compare_Budget_Row>& rows) {
  rows.clear();
  T_Compare_Budget_Criteria c = criteria;
  if (const T_Result r = Adjust_Compare_Budget_Criteria(session_id, c); r != 0) return r;
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  O_Dict* grp = c.Grp_Type.empty() ? nullptr : Report_Dict(session_id, c.Grp_Type);
  const std::string field = Report_Trans_Field(*dict), grp_field = grp != nullptr ? Report_Trans_Field(*grp) : "";
  std::map<std::string, T_Level_Code> listed, grp_listed;
  if (const T_Result r = Level_Codes(session_id, *dict, c.Id_Level_No, false, listed); r != 0) return r;
  if (grp != nullptr)
    if (const T_Result r = Level_Codes(session_id, *grp, c.Grp_Level_No, false, grp_listed); r != 0) return r;
  std::map<std::string, T_Code_Name> names;
  if (const T_Result r = Read_Code_Names(session_id, c.Rep_Type, names); r != 0) return r;
  std::map<std::string, T_Code_Name> grp_names;
  if (grp != nullptr)
    if (const T_Result r = Read_Code_Names(session_id, c.Grp_Type, grp_names); r != 0) return r;
  // The budget rows by code, group code and period, of the code ranges.
  T_Strings range = {Range_Condition("TRANS." + field, c.From_Id, c.To_Id, {})};
  if (grp != nullptr) range.push_back(Range_Condition("TRANS." + grp_field, c.Grp_From_Id, c.Grp_To_Id, {}));
  // Without grouping a constant empty text stands in for the group code, so the loop below can
  // read the same columns in both cases.
  T_Strings sql = {"SELECT TRANS." + field + " As CODE," + (grp != nullptr ? "TRANS." + grp_field : Sql_Literal("")) +
                       " As GRP,TRANS.PERIOD As PERIOD,Sum(TRANS.DEBIT) As DEBIT,Sum(TRANS.CREDIT) As CREDIT",
                   "FROM &ACC_BUDGET_TBL TRANS", "WHERE (1 = 1)"};
  for (const T_Strings* part : {&range, &c.Extra_Where})
    for (const std::string& line : *part)
      if (!Trim_Text(line).empty()) sql.push_back("  AND (" + line + ")");
  sql.push_back("GROUP BY TRANS." + field + (grp != nullptr ? ",TRANS." + grp_field : std::string()) + ",TRANS.PERIOD");
  O_Query budget;
  budget.Name = "Compare_Budget";
  if (const T_Result r = Open_Sql(session_id, sql, nullptr, budget); r != 0 && r != DATA_NOT_EXIST) return r;
  struct T_Line {
    std::string Code, Grp;
    int Period;
    long double Balance;
  };
  // Lines of all periods are kept, because two different period ranges are applied to them below.
  std::vector<T_Line> lines;
  for (budget.First(); budget.Active() && !budget.Eof(); budget.Next())
    lines.push_back({budget.AsText_trim("CODE"), budget.AsText_trim("GRP"),
                     static_cast<int>(Str2Num(budget.AsText_trim("PERIOD"))),
                     budget.AsNum("DEBIT") - budget.AsNum("CREDIT")});
  budget.Close();
  // The rows: the (group code, code) pairs of the total range at their levels.
  std::map<std::pair<std::string, std::string>, T_Compare_Budget_Row> by_key;
  for (const T_Line& line : lines) {
    // The total budget range alone decides which rows exist; the range compared with the movement
    // plays no part here.
    if (line.Period < c.From_Budget_Period || line.Period > c.To_Budget_Period) continue;
    const std::string code = Anl_Cut(*dict, line.Code, c.Id_Level_No);
    if (listed.find(code) == listed.end()) continue;
    std::string group;
    if (grp != nullptr) {
      group = Anl_Cut(*grp, line.Grp, c.Grp_Level_No);
      if (grp_listed.find(group) == grp_listed.end()) continue;
    }
    // Many lines share a pair, so this only creates the row. Its amounts are summed later, once
    // per row.
    T_Compare_Budget_Row& row = by_key[{group, code}];
    row.Id = code;
    row.Grp_Id = group;
  }
  if (by_key.empty()) return 0;
  // The movement of every pair of codes, one reading.
  T_Line_Selection selection;
  selection.To_Date = c.To_Date;
  selection.Posted_Only = c.Posted_Only;
  selection.Extra_Where = c.Extra_Where;
  selection.Extra_Where.insert(selection.Extra_Where.end(), range.begin(), range.end());
  selection.Object_Lines = c.Object_Lines;
  selection.Object_Values = c.Object_Values;
  T_Strings keys = {field};
  // A shared field is read once, and the match list below then has a single entry as well.
  if (grp != nullptr && grp_field != field) keys.push_back(grp_field);
  T_Code_Sums sums;
  if (const T_Result r = sums.Read(session_id, keys, {Movement_Window(c.From_Date, c.To_Date)}, selection, false); r != 0)
    return r;
  for (auto& [key, row] : by_key) {
    const T_Code_Sums::T_Match under = T_Code_Sums::Under(&dict->Format, row.Id);
    const T_Code_Sums::T_Match grp_under = grp != nullptr ? T_Code_Sums::Under(&grp->Format, row.Grp_Id) : T_Code_Sums::Any();
    std::vector<T_Code_Sums::T_Match> match = {under};
    if (grp != nullptr) {
      if (grp_field != field) match.push_back(grp_under);
      else if (grp_under.Text.size() > under.Text.size()) match[0] = grp_under;
    }
    std::vector<T_Trans_Balance> found;
    sums.Add_Under(match, found);
    row.Trans = found[0].Balance;
    for (const T_Line& line : lines) {
      // Budget lines follow the same rule as the movement: they must fall under the row's code
      // and, when grouped, under its group too.
      if (!under.Matches(line.Code) || (grp != nullptr && !grp_under.Matches(grp_field != field ? line.Grp : line.Code)))
        continue;
      // The two ranges are tested independently. Comparing periods 1 to 6 within a total of 1 to
      // 12, a line of period 5 adds to both sums and one of period 9 only to the total.
      if (line.Period >= c.From_Period && line.Period <= c.To_Period) row.Budget += line.Balance;
      if (line.Period >= c.From_Budget_Period && line.Period <= c.To_Budget_Period) row.Total_Budget += line.Balance;
    }
    if (const auto it = names.find(row.Id); it != names.end()) {
      row.AName = it->second.AName;
      row.LName = it->second.LName;
    }
    if (grp != nullptr) {
      if (const auto it = grp_names.find(row.Grp_Id); it != grp_names.end()) {
        row.Grp_AName = it->second.AName;
        row.Grp_LName = it->second.LName;
      }
      // The code one level above the group, empty when the group is already at level 1. The final
      // sort puts it first, which the map's own order does not.
      row.Level_Grp_Id = c.Grp_Level_No > 1 ? Anl_Cut(*grp, row.Grp_Id, c.Grp_Level_No - 1) : std::string();
    }
    row.Detail_Grp_Id = c.Id_Level_No > 1 ? Anl_Cut(*dict, row.Id, c.Id_Level_No - 1) : std::string();
    // Only the total budget counts: a row whose budget nets to zero is not printed even if it has
    // movement, unless zero balances are included.
    row.Printed = c.Include_Zero_Balances || !Is_Zero_Amount(row.Total_Budget);
    rows.push_back(std::move(row));
  }
  // Within a group's upper level, then the group code, then the code.
  std::stable_sort(rows.begin(), rows.end(), [](const T_Compare_Budget_Row& a, const T_Compare_Budget_Row& b) {
    return std::tie(a.Level_Grp_Id, a.Grp_Id, a.Id) < std::tie(b.Level_Grp_Id, b.Grp_Id, b.Id);
  });
  return 0;
}

}  // namespace zyl
