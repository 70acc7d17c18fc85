#include "ledger_reports/balances_report.h"

#include <algorithm>
#include <map>
#include <utility>

#include "dictionary/basic_class.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "ledger/balances.h"
#include "ledger/gl_routines.h"
#include "ledger_reports/code_sums.h"

namespace zyl {

namespace {

bool Bal_Filled(std::string_view text) { return !Trim_Text(text).empty(); }

std::string Bal_Code_Field(const O_Dict& dict) { return dict.AFld_Name(); }

// The first n characters of a code column: the code at a level that is not the format's last.
std::string Bal_Head_Of(const std::string& column, int n) {
  return "SubString(" + column + ",1," + std::to_string(n) + ")";
}

// "and ((X.ID_LEVEL = L) OR ((X.ID_LEVEL < L) And (X.DETAILED = "1")))": the codes of the level and
// the detail codes above it.
std::string Bal_Level_Condition(const std::string& alias, const std::string& connector, int level) {
  const std::string l = Sql_Literal(std::to_string(level));
  return " " + connector + " ((" + alias + ".ID_LEVEL =" + l + ") OR ((" + alias + ".ID_LEVEL <" + l +
         ") And  (" + alias + ".DETAILED =" + Sql_Literal("1") + ")))";
}

int Bal_Level_Within(int level, const O_Dict& dict) {
  const int levels = std::max(1, dict.max_levels());
  return level < 1 || level > levels ? levels : level;
}

std::string Bal_Cut(const O_Dict* dict, std::string_view code, int level) {
  const std::string value = Trim_Text(code);
  if (dict == nullptr || value.empty() || level < 1) return level < 1 ? std::string() : value;
  return dict->Format.Level_Text(value, level);
}

}  // namespace

bool Report_Date_Ok(std::string_view date) {
  const std::string text = Trim_Text(date);
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  return Date_Text_Is_Valid(O_Main_Data().Date_Type, text) == LOGIC_TRUE;
}

bool Report_Code_Ok(std::string_view code) {
  for (char ch : code)
    if (ch == '%' || ch == '_' || ch == '*' || static_cast<unsigned char>(ch) < 0x20) return false;
  return true;
}

O_Dict* Report_Dict(std::string_view session_id, std::string_view dict_id) {
  const std::string id = Upper_Text(Trim_Text(dict_id));
  return id.empty() ? nullptr : get_session_dict(session_id, id);
}

std::string Report_Trans_Field(const O_Dict& dict) {
  if (Upper_Text(dict.Id()) == "ACC") return "GL_AC_ID";
  return Upper_Text(Trim_Text(dict.Trans_Fld_Name()));
}

void Code_Names(std::string_view session_id, std::string_view dict_id, std::string_view code, std::string& aname,
                std::string& lname) {
  aname.clear();
  lname.clear();
  if (!Bal_Filled(code)) return;
  // A code whose own name fields are empty (an account's short names) is named by its other names.
  get_code_names(session_id, Upper_Text(Trim_Text(dict_id)), Trim_Text(code), aname, lname);
}

std::string Code_Name_Columns(const O_Dict& dict, const std::string& alias, const std::string& prefix, bool grouped) {
  const std::string aname = dict.Name_AFld_Name.empty() ? "ANAME" : dict.Name_AFld_Name;
  const std::string lname = dict.Name_LFld_Name.empty() ? "LNAME" : dict.Name_LFld_Name;
  const auto column = [&](const std::string& field, const std::string& as) {
    const std::string c = alias + "." + field;
    return (grouped ? "MAX(" + c + ")" : c) + " As " + prefix + as;
  };
  std::string text = column(aname, "ANAME") + "," + column(lname, "LNAME");
  if (Upper_Text(aname) != "ANAME" || Upper_Text(lname) != "LNAME")
    text += "," + column("ANAME", "ANAME2") + "," + column("LNAME", "LNAME2");
  return text;
}

void Code_Name_Values(const O_Query& query, const std::string& prefix, std::string& aname, std::string& lname) {
  aname = query.AsText_trim(prefix + "ANAME");
  lname = query.AsText_trim(prefix + "LNAME");
  // A dictionary whose short names are empty names its codes by their full names.
  if (aname.empty() && query.Fld_is_Exist(prefix + "ANAME2") != nullptr) aname = query.AsText_trim(prefix + "ANAME2");
  if (lname.empty() && query.Fld_is_Exist(prefix + "LNAME2") != nullptr) lname = query.AsText_trim(prefix + "LNAME2");
}

T_Result Read_Code_Names(std::string_view session_id, std::string_view dict_id,
                         std::map<std::string, T_Code_Name>& names) {
  names.clear();
  O_Dict* dict = Report_Dict(session_id, dict_id);
  if (dict == nullptr || Trim_Text(dict->master_Table_Info_Name()).empty()) return 0;
  const std::string code = Bal_Code_Field(*dict);
  T_Strings sql = {"SELECT A." + code + " As CODE," + Code_Name_Columns(*dict, "A", "CODE_", false),
                   "FROM &" + dict->master_Table_Info_Name() + " A"};
  if (const std::string filter = dict->Dict_Filter("A", LOGIC_FALSE); Bal_Filled(filter))
    sql.push_back("WHERE " + filter);
  O_Query query;
  query.Name = "Code_Names";
  const T_Result result = Open_Sql(session_id, sql, nullptr, query);
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); !query.Eof(); query.Next()) {
    T_Code_Name& name = names[query.AsText_trim("CODE")];
    Code_Name_Values(query, "CODE_", name.AName, name.LName);
  }
  return 0;
}

T_Result Adjust_Balances_Criteria(std::string_view session_id, T_Balances_Criteria& c) {
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr) return INVALID_FIELD_DATA;
  c.Rep_Type = Upper_Text(Trim_Text(c.Rep_Type));
  c.Grp_Type = Upper_Text(Trim_Text(c.Grp_Type));
  if (!Report_Date_Ok(c.From_Date) || !Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  c.From_Date = Trim_Text(c.From_Date);
  c.To_Date = Trim_Text(c.To_Date);
  // The criteria forms refuse a reversed range; one handed in otherwise (a drill-down, a caller) is
  // exchanged.
  if (c.From_Date > c.To_Date) std::swap(c.From_Date, c.To_Date);
  for (const std::string* code : {&c.From_Id, &c.To_Id, &c.Grp_From_Id, &c.Grp_To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  for (const std::string& code : c.Selected_Codes)
    if (!Report_Code_Ok(code)) return INVALID_FIELD_DATA;
  // Sorting by the closing balance lists plain codes: no grouping, no currencies, no upper levels.
  if (c.Sort_By_Balance) {
    c.Include_Curr = false;
    c.Grp_Type.clear();
    c.No_Upper_Level = true;
    c.Include_Zero_Balances = false;
    c.Detail_Upper_Level = false;
  }
  c.Level_No = Bal_Level_Within(c.Level_No, *dict);
  if (c.Grp_Type.empty()) {
    c.Grp_Level_No = 0;
  } else {
    O_Dict* grp = Report_Dict(session_id, c.Grp_Type);
    if (grp == nullptr) return INVALID_FIELD_DATA;
    c.Grp_Level_No = Bal_Level_Within(c.Grp_Level_No, *grp);
    // The same dictionary on both sides: the groups are the codes' upper level.
    if (c.Grp_Type == c.Rep_Type && c.Grp_Level_No >= c.Level_No && c.Grp_Level_No > 1)
      c.Grp_Level_No = c.Level_No - 1;
  }
  if (c.Include_Curr) c.Include_Curr_Balance = false;
  return 0;
}

T_Result Balances_Query_Pieces(std::string_view session_id, const T_Balances_Criteria& c, T_Balances_Pieces& p) {
  p = T_Balances_Pieces{};
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr) return INVALID_FIELD_DATA;
  O_Dict* grp = Bal_Filled(c.Grp_Type) ? Report_Dict(session_id, c.Grp_Type) : nullptr;
  if (Bal_Filled(c.Grp_Type) && grp == nullptr) return INVALID_FIELD_DATA;
  const bool grouped = grp != nullptr;
  const bool zero = c.Include_Zero_Balances;
  const std::string code = Bal_Code_Field(*dict), field = Report_Trans_Field(*dict);
  const std::string curr_column = zero ? "C.CURR_ID" : "TRANS.CURR_ID";

  // The select list and the grouping.
  if (c.Include_Curr) {
    p.Selected_Flds += curr_column + ",";
    p.Group_By += curr_column + ",";
  }
  if (grouped) {
    p.Selected_Flds += "B." + Bal_Code_Field(*grp) + " As FLD_2  ,";
    p.Group_By += "B." + Bal_Code_Field(*grp) + ",";
  }
  p.Selected_Flds += "A." + code + " As FLD_1 ";
  p.Group_By += "A." + code;
  if (c.Show_Ref_No && Upper_Text(dict->Id()) == "ACC") p.Selected_Flds += ",MAX(A.GL_AC_REF_NO) as GL_AC_REF_NO";
  p.Fld_Name = "A." + code;

  // The group code range.
  if (grouped) {
    const std::string column = zero ? "B. " + Bal_Code_Field(*grp) : "TRANS. " + Report_Trans_Field(*grp);
    p.Grp_Filter = " And " + column + ">=" + Sql_Literal(Trim_Text(c.Grp_From_Id)) + " And " + column + "<=" +
                   Sql_Literal(Trim_Text(c.Grp_To_Id)) + " ";
  }

  // The code range, or the codes chosen one by one in their place.
  const std::string id_column = zero ? "A. " + code : "TRANS. " + field;
  std::string id_filter;
  if (!c.Selected_Codes.empty()) {
    for (const std::string& one : c.Selected_Codes)
      id_filter += (id_filter.empty() ? "" : " OR ") + std::string("(") + id_column + "=" + Sql_Literal(Trim_Text(one)) + ")";
    id_filter = "(" + id_filter + ")";
  } else {
    for (const std::string& condition :
         Code_Range_Conditions(dict, id_column, c.From_Id, c.To_Id, [](const std::string& v) { return Sql_Literal(v); }))
      id_filter += (id_filter.empty() ? "" : " And ") + condition;
    id_filter = "(" + (id_filter.empty() ? std::string("1=1") : id_filter) + ") ";
  }
  p.Id_Filter = " And " + id_filter;

  // The listed code joined to the lines: whole at the last level, else by its head up to the level.
  const int levels = std::max(1, dict->max_levels());
  const int level = Bal_Level_Within(c.Level_No, *dict);
  std::string join;
  if (levels == 1 || level == levels) {
    join = " (A." + code + " = TRANS." + field + ")";
  } else {
    const int n = dict->Format.Level_Length(level);
    join = " " + Bal_Head_Of("A." + code, n) + " = " + Bal_Head_Of("TRANS." + field, n);
  }
  if (const std::string filter = dict->Dict_Filter("A", LOGIC_FALSE); Bal_Filled(filter)) join = filter + " And " + join;
  p.Id_Join = " And " + join;
  if (levels >= 2) p.Id_Level_Ctrl = Bal_Level_Condition("A", "and", level);

  if (grouped) {
    const int grp_levels = std::max(1, grp->max_levels());
    const int grp_level = Bal_Level_Within(c.Grp_Level_No, *grp);
    const std::string grp_code = Bal_Code_Field(*grp), grp_field = Report_Trans_Field(*grp);
    std::string grp_join;
    if (grp_levels == 1 || grp_level == grp_levels) {
      grp_join = " B." + grp_code + " = TRANS." + grp_field;
    } else {
      const int m = grp->Format.Level_Length(grp_level);
      grp_join = " " + Bal_Head_Of("B." + grp_code, m) + " = " + Bal_Head_Of("TRANS." + grp_field, m) + " ";
    }
    if (const std::string filter = grp->Dict_Filter("B", LOGIC_FALSE); Bal_Filled(filter))
      grp_join = filter + " And " + grp_join;
    p.Grp_Join = " And " + grp_join;
    if (grp_levels > 1) p.Grp_Level_Filter = Bal_Level_Condition("B", "And", grp_level);
    p.Table_Info2 = ",&" + grp->master_Table_Info_Name() + " B";
  }
  p.Table_Info = ",&" + dict->master_Table_Info_Name() + " A";
  if (zero && c.Include_Curr) p.Curr_Table_Info = ",&CURR_TBL C";
  return 0;
}

T_Result Balances_Statement(std::string_view session_id, const T_Balances_Criteria& c, O_Query& query) {
  query.SQL.clear();
  T_Balances_Pieces p;
  if (const T_Result r = Balances_Query_Pieces(session_id, c, p); r != 0) return r;
  if (!Report_Date_Ok(c.To_Date)) return INVALID_DATE;
  if (const T_Result view = Ensure_GL_Trans_Source(session_id); view != 0) return view;
  T_Strings& sql = query.SQL;
  sql = {"SELECT " + p.Selected_Flds,
         "FROM &GL_TRANS_VIEW_TBL TRANS",
         "     " + p.Table_Info,
         "     " + p.Table_Info2,
         "     " + p.Curr_Table_Info,
         "WHERE TRANS.TRANS_DATE  <= " + Sql_Literal(Trim_Text(c.To_Date))};
  // Posted only: the posted lines; else every line (a line whose POSTED is null counts in the
  // amounts, so its code is listed too).
  if (c.Posted_Only) sql.push_back("      And (TRANS.POSTED = \"1\")");
  sql.push_back("      And (TRANS.VOID < \"1\" OR TRANS.VOID IS NULL)");
  for (const std::string* piece : {&p.Id_Filter, &p.Grp_Filter, &p.Id_Join, &p.Grp_Join, &p.Id_Level_Ctrl,
                                   &p.Grp_Level_Filter})
    if (Bal_Filled(*piece)) sql.push_back("     " + *piece);
  sql.push_back("GROUP BY " + p.Group_By);
  sql.push_back("ORDER BY " + p.Group_By);
  return 0;
}

T_Result Balances_Rows(std::string_view session_id, const T_Balances_Criteria& criteria,
                       std::vector<T_Balances_Row>& rows) {
  T_Code_Sums sums;
  return Balances_Rows(session_id, criteria, rows, std::string(), sums);
}

T_Result Balances_Rows(std::string_view session_id, const T_Balances_Criteria& criteria,
                       std::vector<T_Balances_Row>& rows, const std::string& second_key, T_Code_Sums& sums) {
  rows.clear();
  T_Balances_Criteria c = criteria;
  if (const T_Result r = Adjust_Balances_Criteria(session_id, c); r != 0) return r;
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  O_Dict* grp = Bal_Filled(c.Grp_Type) ? Report_Dict(session_id, c.Grp_Type) : nullptr;
  if (!second_key.empty() && (grp != nullptr || c.Include_Curr)) return INVALID_FIELD_DATA;
  std::map<std::string, T_Code_Name> names;
  if (const T_Result r = Read_Code_Names(session_id, c.Rep_Type, names); r != 0) return r;
  const auto name_row = [&names](T_Balances_Row& row) {
    const auto it = names.find(row.Id);
    row.AName = it != names.end() ? it->second.AName : std::string();
    row.LName = it != names.end() ? it->second.LName : std::string();
  };
  T_Strings keys = {Report_Trans_Field(*dict)};
  if (grp != nullptr) keys.push_back(Report_Trans_Field(*grp));
  if (c.Include_Curr) keys.push_back("CURR_ID");
  if (!second_key.empty()) keys.push_back(second_key);
  T_Line_Selection selection;
  selection.To_Date = c.To_Date;
  selection.Posted_Only = c.Posted_Only;
  selection.Module = c.Module;
  selection.Extra_Where = c.Extra_Where;
  selection.Object_Lines = c.Object_Lines;
  selection.Object_Values = c.Object_Values;
  const std::vector<T_Sum_Window> windows = {Open_Balance_Window(session_id, c.From_Date),
                                             Movement_Window(c.From_Date, c.To_Date)};
  const bool with_currency = c.Include_Curr || c.Include_Curr_Balance;

  const int levels = std::max(1, dict->max_levels());
  const bool plain_codes = grp == nullptr && !c.Include_Curr && !c.Include_Zero_Balances &&
                           (levels == 1 || c.Level_No == levels) && !Bal_Filled(dict->Dict_Filter("A", LOGIC_FALSE));
  if (plain_codes) {
    // Codes of the format's last level, neither grouped nor by currency, zero balances left out: the
    // codes listed are the codes of the lines (in the range) that the dimension's table holds at the
    // level or as detail codes above it, so the one grouped reading of the lines lists them too.
    T_Balances_Pieces p;
    if (const T_Result r = Balances_Query_Pieces(session_id, c, p); r != 0) return r;
    selection.Extra_Where.push_back(Trim_Text(p.Id_Filter).substr(4));  // the code filter after its "And "
    if (const T_Result r = sums.Read(session_id, keys, windows, selection, with_currency); r != 0) return r;
    const std::string code = Bal_Code_Field(*dict);
    const bool ref_no = c.Show_Ref_No && Upper_Text(dict->Id()) == "ACC";
    O_Query chart;
    chart.Name = "Rep_Codes";
    const T_Result read = Open_Sql(session_id,
                                   {"SELECT A." + code + " As CODE,A.ID_LEVEL As CODE_LEVEL,A.DETAILED As CODE_DETAILED" +
                                        std::string(ref_no ? ",A.GL_AC_REF_NO As CODE_REF_NO" : ""),
                                    "FROM &" + dict->master_Table_Info_Name() + " A"},
                                   nullptr, chart);
    if (read != 0 && read != DATA_NOT_EXIST) return read;
    std::map<std::string, std::string> listed;  // code -> reference number
    for (chart.First(); chart.Active() && !chart.Eof(); chart.Next()) {
      const long long level = chart.AsInt("CODE_LEVEL");
      if (levels == 1 || level == c.Level_No || (level < c.Level_No && chart.AsText_trim("CODE_DETAILED") == "1"))
        listed[chart.AsText_trim("CODE")] = ref_no ? chart.AsText_trim("CODE_REF_NO") : std::string();
    }
    for (int i = 0; i < sums.Combinations(); ++i) {
      const auto it = listed.find(sums.Keys(i)[0]);
      if (it == listed.end()) continue;
      // (A code's combinations with the second key stand together.)
      if (!rows.empty() && rows.back().Id == it->first) continue;
      T_Balances_Row row;
      row.Id = it->first;
      row.Detail_Grp_Id = Bal_Cut(dict, row.Id, c.Level_No - 1);
      row.Ref_No = it->second;
      name_row(row);
      rows.push_back(std::move(row));
    }
  } else {
    // Zero balances by currency: every listed code under the local currency (the lines' empty
    // currency code) and under every currency of the currency table, lines or none. Crossed with the
    // currency table alone, the listing would drop the local amounts (and list nothing at all while
    // the table is empty).
    const bool every_currency = c.Include_Curr && c.Include_Zero_Balances;
    T_Balances_Criteria listing = c;
    if (every_currency) listing.Include_Curr = false;
    O_Query query;
    query.Name = "Rep_Query";
    if (const T_Result r = Balances_Statement(session_id, listing, query); r != 0) return r;
    if (const T_Result r = query.Open_Query(session_id); r != 0 && r != DATA_NOT_EXIST) return r;
    // The keys of the listed rows; rows of one key fold into one (the query may list a code at the
    // level under several detail codes of the group's).
    for (query.First(); query.Active() && !query.Eof(); query.Next()) {
      T_Balances_Row row;
      const std::string fld_1 = query.AsText_trim("FLD_1");
      row.Id = Bal_Cut(dict, fld_1, c.Level_No);
      if (listing.Include_Curr) row.Curr_Id = query.AsText_trim("CURR_ID");
      if (grp != nullptr) {
        const std::string fld_2 = query.AsText_trim("FLD_2");
        row.Grp_Id = Bal_Cut(grp, fld_2, c.Grp_Level_No);
        row.Level_Grp_Id = Bal_Cut(grp, fld_2, c.Grp_Level_No - 1);
      }
      row.Detail_Grp_Id = Bal_Cut(dict, fld_1, c.Level_No - 1);
      if (c.Show_Ref_No && query.Fld_is_Exist("GL_AC_REF_NO") != nullptr) row.Ref_No = query.AsText_trim("GL_AC_REF_NO");
      if (!rows.empty()) {
        const T_Balances_Row& last = rows.back();
        if (last.Id == row.Id && last.Curr_Id == row.Curr_Id && last.Grp_Id == row.Grp_Id) continue;
      }
      // The names of the code (cut to its level, the code of that level).
      name_row(row);
      rows.push_back(std::move(row));
    }
    query.Close();
    if (rows.empty()) return 0;
    if (every_currency) {
      T_Strings currencies = {""};
      O_Query curr;
      curr.Name = "Rep_Currencies";
      const T_Result read = Open_Sql(session_id, {"SELECT C.CURR_ID As CURR_ID", "FROM &CURR_TBL C", "ORDER BY C.CURR_ID"},
                                     nullptr, curr);
      if (read != 0 && read != DATA_NOT_EXIST) return read;
      for (curr.First(); curr.Active() && !curr.Eof(); curr.Next())
        if (const std::string id = curr.AsText_trim("CURR_ID"); !id.empty()) currencies.push_back(id);
      std::vector<T_Balances_Row> by_currency;
      by_currency.reserve(rows.size() * currencies.size());
      for (const std::string& id : currencies)
        for (const T_Balances_Row& row : rows) {
          by_currency.push_back(row);
          by_currency.back().Curr_Id = id;
        }
      rows = std::move(by_currency);
    }
    // Every row's amounts from one grouped reading of the lines.
    if (const T_Result r = sums.Read(session_id, keys, windows, selection, with_currency); r != 0) return r;
  }
  for (T_Balances_Row& row : rows) {
    std::vector<T_Code_Sums::T_Match> match = {T_Code_Sums::Under(&dict->Format, row.Id)};
    if (grp != nullptr) match.push_back(T_Code_Sums::Under(&grp->Format, row.Grp_Id));
    if (c.Include_Curr) match.push_back(T_Code_Sums::Exactly(row.Curr_Id));
    std::vector<T_Trans_Balance> found;
    sums.Add_Under(match, found);
    row.Open = found[0];
    row.Trans = found[1];
    // A row of a foreign currency shows that currency's amounts.
    if (c.Include_Curr && Bal_Filled(row.Curr_Id))
      for (T_Trans_Balance* b : {&row.Open, &row.Trans}) {
        b->Debit = b->Curr_Debit;
        b->Credit = b->Curr_Credit;
        b->Balance = b->Curr_Balance;
      }
    row.Printed = c.Include_Zero_Balances || !Is_Zero_Amount(row.Open.Balance) ||
                  !Is_Zero_Amount(row.Trans.Debit) || !Is_Zero_Amount(row.Trans.Credit);
  }
  // Sorted by the closing balance, the most negative first; codes of equal balances in code order.
  if (c.Sort_By_Balance)
    std::stable_sort(rows.begin(), rows.end(), [](const T_Balances_Row& a, const T_Balances_Row& b) {
      return a.Close_Balance() < b.Close_Balance();
    });
  return 0;
}

void Balances_Drill_Down_Record(std::string_view session_id, const T_Balances_Criteria& criteria,
                                std::string_view code, T_Balance_Column column, T_Language language,
                                O_Flds& record, T_Strings* extra_where) {
  (void)language;
  if (extra_where != nullptr) extra_where->clear();
  T_Balances_Criteria c = criteria;
  if (c.From_Date > c.To_Date) std::swap(c.From_Date, c.To_Date);
  std::string first;
  if (o_periods_basic* periods = get_session_periods(session_id, "GL"))
    periods->Start_Date_Of_Period(std::max(1, periods->Start_Open()), first);
  // A revenue or expense account brings forward only its fiscal year's lines (the year-start rule of
  // the opening balance): its listing starts there, so that it adds up to the figure clicked.
  if (Upper_Text(Trim_Text(c.Rep_Type)) == "ACC") {
    const std::string group = Trim_Text(Get_Acc_Group(session_id, Trim_Text(code)));
    if (!group.empty() && group != "0" && group != "1") {
      const std::string year_start = Get_Fiscal_Year_Start(session_id, c.From_Date);
      if (Has_Nonzero_Digit(year_start) && year_start > first) first = year_start;
    }
  } else if (column != T_Balance_Column::bcTrans && extra_where != nullptr) {
    // The opening balance's year-start rule, line by line: balance-sheet accounts from the start,
    // revenue and expense accounts from the from date's fiscal year.
    const std::string year_start = Get_Fiscal_Year_Start(session_id, c.From_Date);
    // (The line is added to the statement after its table names are resolved: the chart's own name.)
    const O_Table_Info* chart = Registered_Table_By_Name("ACC_TABLE");
    if (Has_Nonzero_Digit(year_start) && year_start > first && chart != nullptr)
      extra_where->push_back("TRANS.TRANS_DATE >= " + Sql_Literal(year_start) +
                             " Or TRANS.GL_AC_ID In (Select GL_AC_ID From " + Get_Physical_Table_Name(session_id, chart) +
                             " Where AC_GRP = \"0\" Or AC_GRP = \"1\")");
  }
  record.clear_data();
  // The activity's type list holds the dictionary's id as the item's value in both languages.
  record.Add_Text_Fld("REP_TYPE", Upper_Text(Trim_Text(c.Rep_Type)));
  record.Add_Text_Fld("FROM_ID", Trim_Text(code));
  record.Add_Text_Fld("TO_ID", Trim_Text(code));
  record.Add_Text_Fld("INCLUDE_OPEN_BALANCE", "0");
  switch (column) {
    case T_Balance_Column::bcOpen:
      record.Add_Text_Fld("FROM_DATE", first);
      record.Add_Text_Fld("TO_DATE", Shift_Date(c.From_Date, -1));
      break;
    case T_Balance_Column::bcTrans:
      record.Add_Text_Fld("FROM_DATE", c.From_Date);
      record.Add_Text_Fld("TO_DATE", c.To_Date);
      break;
    case T_Balance_Column::bcClose:
      record.Add_Text_Fld("FROM_DATE", first);
      record.Add_Text_Fld("TO_DATE", c.To_Date);
      break;
  }
}

T_Strings Code_Range_Conditions(O_Dict* dict, const std::string& field, std::string_view from_id,
                                std::string_view to_id, const std::function<std::string(const std::string&)>& bind) {
  const std::string from = Trim_Text(from_id);
  T_Strings out;
  if (!Has_Text(to_id)) {
    if (!from.empty()) out.push_back(field + " >= " + bind(from));
    return out;
  }
  const std::string to = dict->Format.Adjust_Format_Text(Trim_Text(to_id));
  const std::string below = Level_Search_Text(&dict->Format, to);
  if (below == to && from == to) return {field + " = " + bind(to)};
  if (!from.empty()) out.push_back(field + " >= " + bind(from));
  if (below == to) out.push_back(field + " <= " + bind(to));
  else out.push_back("(" + field + " <= " + bind(to) + " Or " + field + " Like " + bind(below) + ")");
  return out;
}

}  // namespace zyl
