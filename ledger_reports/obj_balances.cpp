/*
 * Reads balances of a dimension's codes from the voucher lines, joined to their headers and
 * accounts and optionally restricted by a second, grouping dimension. Obj_From_Where writes the
 * From and Where parts for both uses: the single totals of the Get_Obj functions and the grouped
 * table of Obj_Balances_Rows. Its callers put their Select before these lines and append date
 * limits after them, so the text has to end inside the Where. Balances brought forward follow one
 * rule in both uses: accounts of groups 0 and 1 count from the beginning, those of groups 2 and 3
 * from the start of the fiscal year.
 */
#include "ledger_reports/obj_balances.h"

#include <map>

#include "database/condition_sql.h"
#include "database/query.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_entry.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "ledger/balances.h"
#include "ledger/jv_class.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/code_sums.h"

namespace zyl {

namespace {

// "alias.column" of plain name characters only: column names reach the statement as text.
bool Plain_Column(std::string_view name) {
  // Exactly one dot passes, since a second one fails the character test: "TBL_7C.GL_AC_ID" is
  // accepted, "GL_AC_ID", "TBL_7C." and "A.B.C" are not.
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    if (i == dot) continue;
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  }
  return true;
}

// A dictionary as the statements see it: its table's logical name and alias, its code field and the
// column of its codes in the voucher lines.
struct T_Obj_Dict {
  // Null when the dictionary is unknown or no grouping was chosen. Callers test this before using
  // the other fields.
  O_Dict* dict = nullptr;
  std::string table, alias, code, trans;
  bool Has_Table() const { return !table.empty(); }
  // The column the range and the like-patterns compare.
  std::string Code_Column() const { return Has_Table() ? alias + "." + code : "TBL_7C." + trans; }
};

// Resolves a dictionary to the names the statements need. The suffix keeps the grouping
// dimension's alias apart from the level's, so both can appear in one From.
T_Obj_Dict Obj_Dict(std::string_view session_id, std::string_view dict_id, std::string_view suffix) {
  T_Obj_Dict d;
  d.dict = Report_Dict(session_id, dict_id);
  if (d.dict == nullptr) return d;
  const bool acc = Upper_Text(d.dict->Id()) == "ACC";
  d.code = acc ? "GL_AC_ID" : d.dict->AFld_Name();
  d.trans = d.dict->Is_Dict_User_Defined() == LOGIC_TRUE ? d.dict->Distr_Fld_name() : Report_Trans_Field(*d.dict);
  // The accounts table is always joined as TBL_74, so accounts as the level reuse that alias. As
  // the grouping dimension they come with a suffix and take the general branch, with an alias of
  // their own.
  if (acc && suffix.empty()) {
    d.alias = "TBL_74";
    d.table = "ACC_TABLE";
  } else if (d.dict->Table_Info() != nullptr) {
    d.table = Trim_Text(d.dict->master_Table_Info_Name());
    d.alias = Tbl_Name(d.dict->Table_Info()->Table_Id(), suffix);
  }
  return d;
}

// Both balances are recomputed from the summed amounts and those of the added value are ignored,
// so a caller need fill only its four debit and credit fields.
void Add_Balance(T_Trans_Balance& to, const T_Trans_Balance& b) {
  to.Debit += b.Debit;
  to.Credit += b.Credit;
  to.Curr_Debit += b.Curr_Debit;
  to.Curr_Credit += b.Curr_Credit;
  to.Balance = to.Debit - to.Credit;
  to.Curr_Balance = to.Curr_Debit - to.Curr_Credit;
}

// The outer parentheses matter, because Obj_Balances_Rows combines both texts with And and Or. An
// account in none of the four groups has no balance brought forward, though its movement still
// counts in the rows.
const char* const kBS_Line = "(TBL_74.AC_GRP = \"0\" Or TBL_74.AC_GRP = \"1\")";
const char* const kPL_Line = "(TBL_74.AC_GRP = \"2\" Or TBL_74.AC_GRP = \"3\")";

}  // namespace

T_Result Obj_From_Where(std::string_view session_id, const T_Obj_Selection& s, T_Bound_Values& bound,
                        T_Strings& lines) {
  // All checks come before the first line is added, so an error leaves the caller's lines as they
  // were. Lines are appended, never cleared: Obj_Balances_Rows passes a list that already holds
  // its Select.
  const T_Obj_Dict level = Obj_Dict(session_id, s.Dict_Id, "");
  if (level.dict == nullptr) return INVALID_FIELD_DATA;
  const T_Obj_Dict grp = Trim_Text(s.Grp_Dict_Id).empty() ? T_Obj_Dict{} : Obj_Dict(session_id, s.Grp_Dict_Id, "GRP");
  if (s.Fld_Names.size() != s.Fld_Values.size()) return INVALID_FIELD_DATA;
  // These names enter the statement as text, hence the check of their form; their values are
  // written as literals.
  for (const std::string& name : s.Fld_Names)
    if (!Plain_Column(name)) return INVALID_FIELD_DATA;
  const bool acc = level.alias == "TBL_74";
  lines.push_back("From  &TRANSACTION_TBL TBL_7C");
  lines.push_back("      ,&JVR_HEADER_TBL TBL_7B");
  // Joined for every dimension, because the account group conditions read TBL_74.AC_GRP. When
  // accounts are the level, the table must not be listed a second time.
  lines.push_back("      ,&ACC_TABLE TBL_74");
  if (!acc && level.Has_Table()) lines.push_back("      ,&" + level.table + " " + level.alias);
  if (grp.dict != nullptr && grp.Has_Table()) lines.push_back("      ,&" + grp.table + " " + grp.alias);
  lines.push_back("Where ( TBL_7C.JVR_TYPE  = TBL_7B.JVR_TYPE )");
  lines.push_back("  And ( TBL_7C.TRANS_NO  = TBL_7B.TRANS_NO )");
  lines.push_back("  And ( TBL_74.GL_AC_ID  = TBL_7C.GL_AC_ID )");
  const auto dict_lines = [&](const T_Obj_Dict& d, const std::string& from, const std::string& to) {
    // A dimension with a master table adds its dictionary's filter and its join to the lines. One
    // without has neither, and its range is compared directly with the column in TBL_7C.
    if (d.Has_Table()) {
      if (const std::string filter = Trim_Text(d.dict->Dict_Filter(d.alias, LOGIC_FALSE)); !filter.empty())
        lines.push_back("  And " + filter);
      // The join of TBL_74 is already written above.
      if (d.alias != "TBL_74") lines.push_back("  And ( TBL_7C." + d.trans + "  = " + d.alias + "." + d.code + " )");
    }
    // Both bounds are always written. A blank one is not left out, unlike the dates in
    // Get_Obj_Balance.
    lines.push_back("  And ( " + d.Code_Column() + " >= " + Sql_Literal(Trim_Text(from)) + " )");
    lines.push_back("  And ( " + d.Code_Column() + " <= " + Sql_Literal(Trim_Text(to)) + " )");
  };
  dict_lines(level, s.From_Id, s.To_Id);
  if (grp.dict != nullptr) dict_lines(grp, s.Grp_From_Id, s.Grp_To_Id);
  for (std::size_t i = 0; i < s.Fld_Names.size(); ++i)
    lines.push_back("  And ( " + s.Fld_Names[i] + " = " + Sql_Literal(Trim_Text(s.Fld_Values[i])) + " )");
  // The values of the extra lines go into the caller's bound list, which must belong to the query
  // that runs the statement. Each line gets its own parentheses, so an Or inside it cannot loosen
  // the other conditions.
  for (const std::string& line : Join_Bound_Lines(s.Extra_Lines, s.Extra_Values, bound))
    if (!Trim_Text(line).empty()) lines.push_back("  And ( " + line + " )");
  if (s.Posted_Only) lines.push_back("  And TBL_7B.POSTED = \"1\"");
  // In SQL a comparison with NULL is not true, so the first half alone would drop vouchers whose
  // VOID was never set.
  lines.push_back("  And (TBL_7B.VOID < \"1\" OR TBL_7B.VOID IS NULL)");
  return 0;
}

T_Result Get_Obj_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view from_date,
                         std::string_view to_date, T_Trans_Balance& result) {
  // Cleared at once, so a failed reading, or one without data, leaves zeros and not the caller's
  // old figures.
  Clear_Trans_Balance(result);
  O_Query query;
  T_Strings lines = {"Select  SUM(TBL_7C.DEBIT) As DEBIT", "       ,SUM(TBL_7C.CREDIT) As CREDIT",
                     "       ,SUM(TBL_7C.CUR_DEBIT) As CUR_DEBIT", "       ,SUM(TBL_7C.CUR_CREDIT) As CUR_CREDIT"};
  T_Strings where;
  if (const T_Result r = Obj_From_Where(session_id, selection, query.Bound_Values, where); r != 0) return r;
  for (const std::string& line : where) lines.push_back(line);
  // A blank date leaves that side open. The balance sheet style opening balance uses this to add
  // up everything before its date.
  if (!Trim_Text(from_date).empty()) lines.push_back("  And TBL_7B.TRANS_DATE >= " + Sql_Literal(Trim_Text(from_date)));
  if (!Trim_Text(to_date).empty()) lines.push_back("  And TBL_7B.TRANS_DATE <= " + Sql_Literal(Trim_Text(to_date)));
  query.Name = "Obj_Balance";
  const T_Result opened = Open_Sql(session_id, lines, nullptr, query);
  if (opened == DATA_NOT_EXIST) return 0;
  if (opened != 0) return opened;
  for (query.First(); !query.Eof(); query.Next()) {
    result.Debit += query.AsNum("DEBIT");
    result.Credit += query.AsNum("CREDIT");
    result.Curr_Debit += query.AsNum("CUR_DEBIT");
    result.Curr_Credit += query.AsNum("CUR_CREDIT");
  }
  result.Balance = result.Debit - result.Credit;
  result.Curr_Balance = result.Curr_Debit - result.Curr_Credit;
  return 0;
}

T_Result Get_Obj_Period_Balance(std::string_view session_id, const T_Obj_Selection& selection,
                                std::string_view from_date, std::string_view to_date, T_Trans_Balance& result) {
  return Get_Obj_Balance(session_id, selection, from_date, to_date, result);
}

T_Result Get_Obj_BS_Open_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view date,
                                 T_Trans_Balance& result) {
  T_Obj_Selection s = selection;
  // The selection is copied so that the group condition stays out of the caller's own. The sum
  // ends the day before the date: for 2024-03-01 it includes 2024-02-29.
  s.Extra_Lines.push_back(kBS_Line);
  return Get_Obj_Balance(session_id, s, "", Shift_Date(Trim_Text(date), -1), result);
}

T_Result Get_Obj_PL_Open_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view date,
                                 T_Trans_Balance& result) {
  T_Obj_Selection s = selection;
  s.Extra_Lines.push_back(kPL_Line);
  // On the first day of a fiscal year the range runs from that day to the day before it. No line
  // matches and the balance is zero, which is how these accounts start each year afresh.
  return Get_Obj_Period_Balance(session_id, s, Get_Fiscal_Year_Start(session_id, Trim_Text(date)),
                                Shift_Date(Trim_Text(date), -1), result);
}

T_Result Get_Obj_Open_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view date,
                              T_Trans_Balance& result) {
  Clear_Trans_Balance(result);
  // Two separate results are needed, because each reading clears the one it is given. They are
  // added only after both succeed, so an error leaves the result at zero.
  T_Trans_Balance bs, pl;
  if (const T_Result r = Get_Obj_BS_Open_Balance(session_id, selection, date, bs); r != 0) return r;
  if (const T_Result r = Get_Obj_PL_Open_Balance(session_id, selection, date, pl); r != 0) return r;
  Add_Balance(result, bs);
  Add_Balance(result, pl);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The report's rows

std::string Obj_Level_Alias(std::string_view session_id, std::string_view dict_id) {
  return Obj_Dict(session_id, dict_id, "").alias;
}

T_Strings Obj_Range_Lines(std::string_view session_id, const T_Obj_Balances_Criteria& criteria) {
  T_Strings lines;
  const std::string alias = Obj_Level_Alias(session_id, criteria.Selection.Dict_Id);
  // Without a master table there are no object columns to compare, so no conditions result.
  if (alias.empty()) return lines;
  for (const T_Obj_Range& r : criteria.Ranges) {
    // An object "colour" is compared in the column DA_COLOUR of the level's master table.
    // Obj_Balances_Rows takes only its key columns from the ranges, so their From and To take
    // effect when these lines are among the selection's extra lines.
    const std::string column = alias + ".DA_" + Upper_Text(Trim_Text(r.Obj_Dict));
    if (!Plain_Column(column)) continue;
    lines.push_back("(" + column + " >= " + Sql_Literal(Trim_Text(r.From)) + ") AND (" + column +
                    " <= " + Sql_Literal(Trim_Text(r.To)) + ")");
  }
  return lines;
}

T_Result Obj_Balances_Rows(std::string_view session_id, const T_Obj_Balances_Criteria& c,
                           std::vector<T_Obj_Balances_Row>& rows) {
  // Errors return before any row is added, so the caller then gets an empty list.
  rows.clear();
  const T_Obj_Selection& s = c.Selection;
  const T_Obj_Dict level = Obj_Dict(session_id, s.Dict_Id, "");
  if (level.dict == nullptr) return INVALID_FIELD_DATA;
  const T_Obj_Dict grp = Trim_Text(s.Grp_Dict_Id).empty() ? T_Obj_Dict{} : Obj_Dict(session_id, s.Grp_Dict_Id, "GRP");
  for (const std::string& date : {c.From_Date, c.To_Date})
    if (!Report_Date_Ok(date)) return INVALID_DATE;
  // With objects, a row stands for one combination of their values; the level's code is no key and
  // Id stays empty.
  const bool objects = c.Use_Additional_Data && !c.Ranges.empty();
  // The key columns: the group code, the level code or the objects' columns, the account.
  T_Strings keys;
  // The order of the keys fixes the names K0, K1 and so on, and the reading loop takes them in the
  // same order. With a group and account detail, K0 is the group, K1 the code and K2 the account.
  if (grp.dict != nullptr) keys.push_back(grp.Code_Column());
  if (objects) {
    for (const T_Obj_Range& r : c.Ranges) keys.push_back(level.alias + ".DA_" + Upper_Text(Trim_Text(r.Obj_Dict)));
  } else {
    keys.push_back(level.Code_Column());
  }
  if (c.Detailed_By_Ac) keys.push_back("TBL_7C.GL_AC_ID");
  for (const std::string& k : keys)
    if (!Plain_Column(k)) return INVALID_FIELD_DATA;
  O_Query query;
  T_Strings lines;
  std::string select;
  for (std::size_t i = 0; i < keys.size(); ++i) select += (i == 0 ? "" : ",") + keys[i] + " As K" + std::to_string(i);
  lines.push_back("Select " + select);
  const std::string from = Sql_Literal(c.From_Date), to = Sql_Literal(c.To_Date);
  // For a report from 2024-03-01 in a year begun on 2024-01-01, a line of 2024-02-10 counts as
  // brought forward for every one of the four groups, but one of 2023-12-20 only for groups 0 and
  // 1.
  const std::string year = Sql_Literal(Get_Fiscal_Year_Start(session_id, c.From_Date));
  // The balance brought forward by the year-start rule, and the movement of the period.
  const std::string open = "TBL_7B.TRANS_DATE < " + from + " And (" + kBS_Line + " Or (" + kPL_Line +
                           " And TBL_7B.TRANS_DATE >= " + year + "))";
  // This has no upper limit of its own; the to date added to the Where below supplies it.
  const std::string move = "TBL_7B.TRANS_DATE >= " + from;
  const char* amounts[] = {"DEBIT", "CREDIT", "CUR_DEBIT", "CUR_CREDIT"};
  // The numbers behind O and M follow the order of the amounts array: 0 debit, 1 credit, 2 and 3
  // the same in currency. The reading loop depends on it.
  for (int a = 0; a < 4; ++a) {
    lines.push_back("  ,Sum(Case When " + open + " Then TBL_7C." + amounts[a] + " Else 0 End) As O" + std::to_string(a));
    lines.push_back("  ,Sum(Case When " + move + " Then TBL_7C." + amounts[a] + " Else 0 End) As M" + std::to_string(a));
  }
  if (const T_Result r = Obj_From_Where(session_id, s, query.Bound_Values, lines); r != 0) return r;
  // Only an upper limit is set, since the opening sums need the earlier lines too. It has to
  // follow Obj_From_Where directly, while the Where is still open.
  lines.push_back("  And TBL_7B.TRANS_DATE <= " + to);
  std::string group;
  for (const std::string& k : keys) group += (group.empty() ? "" : ",") + k;
  lines.push_back("Group By " + group);
  query.Name = "Obj_Balances_Rows";
  const T_Result opened = Open_Sql(session_id, lines, nullptr, query);
  if (opened == DATA_NOT_EXIST) return 0;
  if (opened != 0) return opened;
  // Codes cut to their levels: the rows of one cut code add up (in byte order of the cut keys).
  const auto cut = [](const T_Obj_Dict& d, const std::string& code, int level_no) {
    // Level 0 or less, or the last level and beyond, keeps the full code. With 4 levels, only 1 to
    // 3 shorten it.
    if (d.dict == nullptr || level_no <= 0 || level_no >= d.dict->max_levels()) return code;
    return Trim_Text(d.dict->Format.Level_Text(code, level_no));
  };
  // The database groups by full codes, so codes that become equal when cut are merged here:
  // openings of 100 for 1101 and 50 for 1102 give one row 11 with 150. The map's order is also the
  // order of the result.
  std::map<T_Strings, T_Obj_Balances_Row> folded;
  for (query.First(); !query.Eof(); query.Next()) {
    T_Strings key;
    std::size_t k = 0;
    T_Obj_Balances_Row row;
    if (grp.dict != nullptr) row.Grp_Id = cut(grp, query.AsText_trim("K" + std::to_string(k++)), c.Grp_Level_No);
    if (objects) {
      for (std::size_t i = 0; i < c.Ranges.size(); ++i) row.Values.push_back(query.AsText_trim("K" + std::to_string(k++)));
    } else {
      row.Id = cut(level, query.AsText_trim("K" + std::to_string(k++)), c.Obj_Level_No);
    }
    if (c.Detailed_By_Ac) row.Ac_Id = query.AsText_trim("K" + std::to_string(k++));
    // Parts not in use enter as empty texts, so the positions agree across the rows: group, code,
    // object values, account.
    key.push_back(row.Grp_Id);
    key.push_back(row.Id);
    for (const std::string& v : row.Values) key.push_back(v);
    key.push_back(row.Ac_Id);
    T_Trans_Balance open_b, move_b;
    open_b.Debit = query.AsNum("O0");
    open_b.Credit = query.AsNum("O1");
    open_b.Curr_Debit = query.AsNum("O2");
    open_b.Curr_Credit = query.AsNum("O3");
    move_b.Debit = query.AsNum("M0");
    move_b.Credit = query.AsNum("M1");
    move_b.Curr_Debit = query.AsNum("M2");
    move_b.Curr_Credit = query.AsNum("M3");
    // The row is moved in only if its key is new. The amounts are added afterwards in both cases,
    // so the first reading of a key is not lost.
    auto [it, fresh] = folded.try_emplace(key, std::move(row));
    Add_Balance(it->second.Open, open_b);
    Add_Balance(it->second.Trans, move_b);
  }
  // Sums of fractions leave residues: a row is zero when its amounts round to zero at the local
  // currency's decimals.
  const int decimals = Local_Amount_Decimals(session_id);
  for (auto& [key, row] : folded) {
    // The period is tested by debit and credit separately, so 50 on each side prints although it
    // balances to zero. The opening is tested by its balance alone, and currency amounts play no
    // part. Rows that fail are still returned, with Printed false.
    row.Printed = c.Include_Zero_Balances || !Is_Zero_Amount(row.Open.Balance, decimals) ||
                  !Is_Zero_Amount(row.Trans.Debit, decimals) || !Is_Zero_Amount(row.Trans.Credit, decimals);
    rows.push_back(std::move(row));
  }
  return 0;
}

}  // namespace zyl
