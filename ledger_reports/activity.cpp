#include "ledger_reports/activity.h"

#include <algorithm>

#include "database/condition_sql.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "ledger/balances.h"
#include "ledger/gl_params.h"
#include "ledger/gl_routines.h"
#include "ledger_reports/balances_report.h"

namespace zyl {

namespace {

bool Has_Text(std::string_view text) { return !Trim_Text(text).empty(); }

// Only "YYYY-MM-DD" of a day the calendar has: the statement compares dates as texts.
bool Full_Date(std::string_view date) {
  const std::string text = Trim_Text(date);
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  return Date_Text_Is_Valid(O_Main_Data().Date_Type, text) == LOGIC_TRUE;
}

O_Dict* Type_Dict(std::string_view session_id, const T_Activity_Criteria& c) {
  return Has_Text(c.Rep_Type) ? get_session_dict(session_id, Trim_Text(c.Rep_Type)) : nullptr;
}

// The selection by voucher and module, for the rows and for the opening balance alike.
void Add_JVR_Filter(const T_Activity_Criteria& c, T_Strings& lines) {
  if (c.For_One_JVR) {
    lines.push_back("And TRANS.JVR_TYPE = " + Sql_Literal(Trim_Text(c.JVR_Type)));
    if (Has_Text(c.From_Number)) lines.push_back("And TRANS.TRANS_NO >= " + Sql_Literal(Trim_Text(c.From_Number)));
    if (Has_Text(c.To_Number)) lines.push_back("And TRANS.TRANS_NO <= " + Sql_Literal(Trim_Text(c.To_Number)));
    lines.push_back("And TRANS.REF_NO >= " + Sql_Literal(Trim_Text(c.From_Ref_No)));
    if (Has_Text(c.To_Ref_No)) lines.push_back("And TRANS.REF_NO <= " + Sql_Literal(Trim_Text(c.To_Ref_No)));
  }
  if (Has_Text(c.Module)) lines.push_back("And (TRANS.MODULE_ID = " + Sql_Literal(Trim_Text(c.Module)) + ")");
}

void Add_Posted_Filter(const T_Activity_Criteria& c, T_Strings& lines) {
  if (c.Posted_Only) lines.push_back("And (TRANS.POSTED = \"1\")");
}

// The advanced selection's lines, each a condition of its own.
void Add_Extra_Where(const T_Activity_Criteria& c, T_Strings& lines) {
  for (const std::string& line : c.Extra_Where)
    if (Has_Text(line)) lines.push_back("And (" + line + ")");
}

}  // namespace

void Get_Voucher_Dict_Names(std::string_view session_id, std::string_view dict_id, std::string& aname,
                            std::string& lname) {
  const std::string id = Trim_Text(dict_id);
  aname = lname = id;
  // The session keeps its dictionaries once read: no reading per row.
  if (O_Dict* dict = id.empty() ? nullptr : get_session_dict(session_id, id)) {
    if (Has_Text(dict->Obj_Name.AText())) aname = dict->Obj_Name.AText();
    if (Has_Text(dict->Obj_Name.LText())) lname = dict->Obj_Name.LText();
  }
}

std::string Activity_Level_Field(std::string_view session_id, std::string_view dict_id) {
  const std::string id = Upper_Text(Trim_Text(dict_id));
  if (id == "ACC") return "GL_AC_ID";
  if (id == "DOC") return "DOC_TYPE";
  if (id == "GL_RECU") return "RECUR_ID";
  O_Dict* dict = get_session_dict(session_id, id);
  return dict != nullptr ? dict->Trans_Fld_Name() : std::string();
}

std::string Activity_Key_Field(std::string_view session_id, const T_Activity_Criteria& criteria, int level) {
  if (level < 0 || level >= static_cast<int>(criteria.Order_Levels.size())) return {};
  const std::string& id = criteria.Order_Levels[static_cast<std::size_t>(level)];
  if (Has_Text(criteria.Rep_Type) && Upper_Text(Trim_Text(id)) == Upper_Text(Trim_Text(criteria.Rep_Type)))
    return "CODE";
  return Activity_Level_Field(session_id, id);
}

std::string Activity_Order_Keys(std::string_view session_id, const T_Activity_Criteria& c) {
  std::string keys;
  bool has_jvr_type = false;
  for (int n = 0; n < static_cast<int>(c.Order_Levels.size()); ++n) {
    const std::string field = Activity_Key_Field(session_id, c, n);
    if (field.empty()) continue;
    if (Upper_Text(field) == "JVR_TYPE") has_jvr_type = true;
    keys += (keys.empty() ? "" : ",") + (field == "CODE" ? field : "TRANS." + field);
  }
  std::string tail;
  if (c.JVR_Grouped) {
    tail = std::string(has_jvr_type ? "" : "TRANS.JVR_TYPE,") + "TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME";
  } else {
    // "Ref. No" orders by reference, "JVR No" by voucher number, "Trans. Date" by date.
    if (c.Order == T_Activity_Order::aoRef) tail = "TRANS.REF_NO,TRANS.TRANS_DATE";
    else if (c.Order == T_Activity_Order::aoJVR) tail = "TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.TRANS_DATE";
    else tail = "TRANS.TRANS_DATE";
    tail += has_jvr_type || c.Order == T_Activity_Order::aoJVR ? ",TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME"
                                                               : ",TRANS.JVR_TYPE,TRANS.TRANS_NO,TRANS.COUNTER,TRANS.ADD_TIME";
  }
  return keys.empty() ? tail : keys + "," + tail;
}

T_Result Activity_Statement(std::string_view session_id, const T_Activity_Criteria& c, O_Query& query) {
  query.SQL.clear();
  query.Bound_Values.clear();
  query.Obj_Where.clear();
  if (!Full_Date(c.From_Date) || !Full_Date(c.To_Date)) return INVALID_DATE;
  if (const T_Result view = Ensure_GL_Trans_Source(session_id); view != 0) return view;
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(query.Bound_Values, platform::Value(std::string(Trim_Text(v))));
  };
  O_Dict* dict = Type_Dict(session_id, c);
  const std::string type_field = dict != nullptr ? Activity_Level_Field(session_id, c.Rep_Type) : std::string();
  // The no-movement rows start from the chart: only a statement of accounts has them.
  const bool from_chart = c.Include_No_Trans && dict != nullptr && type_field == "GL_AC_ID";
  // The line's code column: the chart's own when the rows start from it.
  const std::string code_of_line = from_chart ? "ACC_TBL.GL_AC_ID" : "TRANS." + type_field;
  // A level or report type of a distribution dictionary reads the line's distribution column.
  T_Strings distr_columns;
  const auto distr_column = [&](const std::string& field) {
    if (field.rfind("DA_", 0) == 0 && std::find(distr_columns.begin(), distr_columns.end(), field) == distr_columns.end())
      distr_columns.push_back(field);
  };
  for (const std::string& id : c.Order_Levels) distr_column(Activity_Level_Field(session_id, id));
  distr_column(type_field);
  const int levels = dict != nullptr ? dict->max_levels() : 0;
  const int level = c.Level_No >= 1 && c.Level_No <= levels ? c.Level_No : levels;
  const bool with_k = dict != nullptr && levels >= 1;

  // The names of the line's codes, joined only for the dictionaries the rows show names of: the
  // levels' and those asked. The chart of a statement of accounts at its last level is K itself.
  struct T_Name_Join {
    std::string prefix, table, alias, field;
    bool joined = false;
  };
  T_Name_Join joins[] = {{"ACC_", "ACC_TABLE", "ACC_TBL", "GL_AC_ID"},
                         {"ID_", "WHEEL_NO_TBL", "ID_TBL", "ID_ID"},
                         {"CC_", "CC_TABLE", "CC_TBL", "CC_ID"},
                         {"PRJ_", "PRJ_TABLE", "PRJ_TBL", "PRJ_ID"},
                         {"DOC_", "DOC_TBL", "DOC_TBL", "DOC_TYPE"}};
  const auto named = [&](std::string_view id) {
    const auto in = [&](const T_Strings& ids) {
      return std::any_of(ids.begin(), ids.end(), [&](const std::string& x) { return Upper_Text(Trim_Text(x)) == id; });
    };
    return in(c.Order_Levels) || in(c.Name_Dicts);
  };
  for (T_Name_Join& j : joins) {
    const std::string id = j.prefix.substr(0, j.prefix.size() - 1);
    j.joined = named(id);
  }
  // The chart: always joined when the rows start from it; K serves as it for accounts at the last level.
  if (from_chart) joins[0].joined = true;
  else if (joins[0].joined && with_k && type_field == "GL_AC_ID" && level == levels) joins[0].alias = "K";

  T_Strings& sql = query.SQL;
  // One SELECT of the rows over a source of lines named TRANS (the view's columns).
  const auto select = [&](const std::string& source) {
    // The columns the statement shows, not every column of the view: each row is read field by field.
    // Each named as itself: the order of a union names its columns.
    std::string columns;
    for (const char* column : {"SOURCE_MODULE", "DICT_ID",   "JVR_TYPE", "TRANS_NO", "COUNTER", "TRANS_DATE",
                               "GL_AC_ID",      "CC_ID",     "PRJ_ID",   "ID_ID",    "DEBIT",   "CREDIT",
                               "CUR_DEBIT",     "CUR_CREDIT", "CURR_ID", "ADESCR",   "LDESCR",  "POSTED",
                               "REF_NO",        "ADD_TIME",  "ADD_DATE", "MODULE_ID", "DOC_TYPE", "DOC_NO",
                               "DOC_DATE",      "RECUR_ID"})
      columns += std::string(columns.empty() ? "SELECT " : ",") + "TRANS." + column + " As " + column;
    sql.push_back(columns);
    for (const T_Name_Join& j : joins)
      sql.push_back("       ," + (j.joined ? j.alias + ".ANAME" : std::string("NULL")) + " As " + j.prefix + "ANAME," +
                    (j.joined ? j.alias + ".LNAME" : std::string("NULL")) + " As " + j.prefix + "LNAME");
    for (const std::string& field : distr_columns) sql.push_back("       ,TRANS." + field + " As " + field);
    // CODE: the report type's code at the chosen level (K, the code of the line's own tree), else the
    // line's account. A report type without dictionary ("None") joins no K at all.
    if (with_k) {
      sql.push_back("       ,K." + dict->AFld_Name() + " As CODE");
      // The names of the grouping code: an account's full names (as the lines show ACC_ANAME), else
      // the dictionary's name fields, else the master table's ANAME and LNAME.
      const bool accounts = type_field == "GL_AC_ID";
      const std::string aname = accounts || dict->Name_AFld_Name.empty() ? "ANAME" : dict->Name_AFld_Name;
      const std::string lname = accounts || dict->Name_LFld_Name.empty() ? "LNAME" : dict->Name_LFld_Name;
      sql.push_back("       ,K." + aname + " As CODE_ANAME,K." + lname + " As CODE_LNAME");
    } else {
      sql.push_back("       ,TRANS.GL_AC_ID As CODE");
    }
    sql.push_back(with_k ? "FROM &" + dict->master_Table_Info_Name() + " K," : "FROM");
    // The name tables, each joined on the line's code; "(" per join opened before the source.
    std::string joined_names;
    int opened = 0;
    for (const T_Name_Join& j : joins) {
      if (!j.joined || j.alias == "ACC_TBL" || (j.alias == "K")) continue;
      joined_names += "     Left Outer Join &" + j.table + " " + j.alias + " On TRANS." + j.field + " = " + j.alias + "." +
                      j.field + ")\n";
      ++opened;
    }
    if (from_chart) {
      // The date, void, posted, voucher and module tests belong to the join: in the WHERE they would
      // drop the accounts without lines, which this statement is for.
      sql.push_back("     " + std::string(static_cast<std::size_t>(opened), '(') + "&ACC_TABLE ACC_TBL");
      T_Strings on = {"     Left Outer Join " + source + " On TRANS.GL_AC_ID = ACC_TBL.GL_AC_ID",
                      "       And TRANS.TRANS_DATE <= " + bind(c.To_Date),
                      "       And (TRANS.VOID < \"1\" Or TRANS.VOID IS NULL)"};
      T_Strings join_filters;
      Add_JVR_Filter(c, join_filters);
      Add_Posted_Filter(c, join_filters);
      Add_Extra_Where(c, join_filters);
      for (const std::string& f : join_filters) on.push_back("       " + f);
      on.back() += ")";
      sql.insert(sql.end(), on.begin(), on.end());
    } else if (joins[0].joined && joins[0].alias == "ACC_TBL") {
      sql.push_back("     " + std::string(static_cast<std::size_t>(opened), '(') + source);
      sql.push_back("     Left Outer Join &ACC_TABLE ACC_TBL On TRANS.GL_AC_ID = ACC_TBL.GL_AC_ID)");
    } else {
      sql.push_back("     " + std::string(static_cast<std::size_t>(std::max(opened - 1, 0)), '(') + source);
    }
    for (const std::string& line : Split2List(joined_names, "\n"))
      if (!line.empty()) sql.push_back(line);
    // The last join closes no parenthesis.
    if (sql.back().back() == ')') sql.back().pop_back();
    if (from_chart) {
      sql.push_back("WHERE ACC_TBL.DETAILED = \"1\"");
    } else {
      sql.push_back("WHERE TRANS.TRANS_DATE >= " + bind(c.From_Date));
      sql.push_back("  AND TRANS.TRANS_DATE <= " + bind(c.To_Date));
    }
    if (dict != nullptr) {
      for (const std::string& condition : Code_Range_Conditions(dict, code_of_line, c.From_Id, c.To_Id, bind))
        sql.push_back("  AND " + condition);
      // K: the code of the line's tree at the level (or a detail code above it).
      const std::string k_code = "K." + dict->AFld_Name();
      if (const std::string filter = dict->Dict_Filter("K", LOGIC_FALSE); Has_Text(filter))
        sql.push_back("  And " + filter);
      if (levels < 2 || level == levels) {
        // At the last level the line's own code is its group: the whole code joins (an index serves it).
        sql.push_back("  And " + k_code + " = " + code_of_line);
      } else {
        const std::string width = std::to_string(dict->Format.Level_Length(level));
        sql.push_back("  And SubString(" + k_code + ",1," + width + ") = SubString(" + code_of_line + ",1," + width +
                      ")");
        sql.push_back("  And ((K.ID_LEVEL = " + std::to_string(level) + ") Or ((K.ID_LEVEL < " +
                      std::to_string(level) + ") And (K.DETAILED = \"1\")))");
      }
      if (!c.Selected_Codes.empty()) {
        std::string any;
        for (const std::string& code : c.Selected_Codes)
          any += (any.empty() ? "" : " Or ") + std::string("(") + code_of_line + " = " + bind(code) + ")";
        sql.push_back("  And (" + any + ")");
      }
    }
    // Codes secured from the user (record security) never reach his statement.
    const std::pair<const char*, std::string> secured[] = {
        {"ACC", from_chart ? "ACC_TBL.GL_AC_ID" : "TRANS.GL_AC_ID"},
        {"CC", "TRANS.CC_ID"}, {"PRJ", "TRANS.PRJ_ID"}, {"ID", "TRANS.ID_ID"}};
    for (const auto& [secured_dict, column] : secured)
      if (const std::string kept = secured_codes_condition(session_id, secured_dict, column, query.Bound_Values);
          !kept.empty())
        sql.push_back("  And " + kept);
    if (!from_chart) {
      T_Strings filters;
      Add_JVR_Filter(c, filters);
      Add_Posted_Filter(c, filters);
      Add_Extra_Where(c, filters);
      for (const std::string& f : filters) sql.push_back("  " + f);
      sql.push_back("  AND (TRANS.VOID < \"1\" OR TRANS.VOID IS NULL)");
    }
  };
  const std::string order = Activity_Order_Keys(session_id, c);
  if (from_chart || !c.Object_Lines.empty() || c.Single_Select) {
    // Over the view: the chart's accounts joined to their lines, the extra-object lines the query
    // layer adds to the one WHERE, or the chosen columns the report adds to the one select list.
    select("&GL_TRANS_VIEW_TBL TRANS");
    query.Obj_Where = Join_Bound_Lines(c.Object_Lines, c.Object_Values, query.Bound_Values);
    sql.push_back("ORDER BY " + order);
    return 0;
  }
  // Over the view's two parts read as the statement's own: joined to the names, the view itself would
  // be copied whole (every line of every account) before a row is read. The view's rules come with
  // its parts (the header's void and posted flags; the other modules' lines while waiting).
  const T_GL_Trans_Parts parts =
      GL_Trans_View_Parts("&TRANSACTION_TBL", "&JVR_HEADER_TBL", "&GL_MODULE_JV_TBL", "&ACC_TABLE", distr_columns);
  select("(" + parts.Vouchers + ") TRANS");
  // The other modules' waiting lines are never posted.
  if (c.Posted_Only) {
    sql.push_back("ORDER BY " + order);
    return 0;
  }
  sql.push_back("UNION ALL");
  select("(" + parts.Waiting + ") TRANS");
  // The order of the whole union names its columns.
  std::string keys;
  for (const std::string& key : Split2List(order, ","))
    keys += (keys.empty() ? "" : ",") + (key.rfind("TRANS.", 0) == 0 ? key.substr(6) : key);
  sql.push_back("ORDER BY " + keys);
  return 0;
}

bool T_Activity_Openings::Usable(const T_Activity_Criteria& c) {
  return !c.JVR_Grouped && c.Order_Levels.size() == 1 && Upper_Text(Trim_Text(c.Order_Levels[0])) == "ACC" &&
         Upper_Text(Trim_Text(c.Rep_Type)) == "ACC";
}

T_Result T_Activity_Openings::Load(std::string_view session_id, const T_Activity_Criteria& c) {
  f_loaded = false;
  f_accounts.clear();
  if (!Usable(c)) return 0;
  if (!Full_Date(c.From_Date)) return INVALID_DATE;
  // The same selection of lines as each group's own reading: the voucher, module and advanced
  // selection lines and the extra-object lines, the posted choice.
  T_Strings lines = c.Object_Lines;
  T_Strings own;
  // Only the accounts of the range open groups when each group is one account: a statement of one
  // account reads that account's lines. A group of a higher level brings forward its whole subtree.
  O_Dict* dict = get_session_dict(session_id, "ACC");
  if (dict != nullptr && (c.Level_No < 1 || c.Level_No >= dict->max_levels())) {
    const auto literal = [](std::string_view v) { return Sql_Literal(std::string(Trim_Text(v))); };
    for (const std::string& condition : Code_Range_Conditions(dict, "TRANS.GL_AC_ID", c.From_Id, c.To_Id, literal))
      own.push_back("And " + condition);
  }
  Add_JVR_Filter(c, own);
  Add_Extra_Where(c, own);
  if (!own.empty() && lines.empty() && own.front().rfind("And ", 0) == 0) own.front() = own.front().substr(4);
  lines.insert(lines.end(), own.begin(), own.end());
  O_Data_Table table;
  if (const T_Result r =
          Get_Acc_Balances_Before_Date(session_id, table, Trim_Text(c.From_Date),
                                       c.Posted_Only ? LOGIC_TRUE : LOGIC_FALSE, "", lines, &c.Object_Values);
      r != 0)
    return r;
  for (int r = 0; r < table.Rows_Count(); ++r) {
    T_Trans_Balance& b = f_accounts[Trim_Text(table.Get_Cell_AsText("GL_AC_ID", r))];
    b.Debit = table.Get_Cell_AsNum("SUM_DEBIT", r);
    b.Credit = table.Get_Cell_AsNum("SUM_CREDIT", r);
    b.Curr_Debit = table.Get_Cell_AsNum("SUM_CURR_DEBIT", r);
    b.Curr_Credit = table.Get_Cell_AsNum("SUM_CURR_CREDIT", r);
    b.Balance = b.Debit - b.Credit;
    b.Curr_Balance = b.Curr_Debit - b.Curr_Credit;
  }
  f_loaded = true;
  return 0;
}

bool T_Activity_Openings::Lookup(std::string_view session_id, std::string_view code, T_Trans_Balance& balance) const {
  balance = T_Trans_Balance{};
  if (!f_loaded) return false;
  O_Dict* dict = get_session_dict(session_id, "ACC");
  const std::string value = Trim_Text(code);
  const std::string pattern = dict != nullptr ? Level_Search_Text(&dict->Format, value) : value;
  const auto add = [&](const T_Trans_Balance& b) {
    balance.Debit += b.Debit;
    balance.Credit += b.Credit;
    balance.Curr_Debit += b.Curr_Debit;
    balance.Curr_Credit += b.Curr_Credit;
  };
  if (pattern.empty() || pattern.back() != '%') {
    if (const auto it = f_accounts.find(pattern); it != f_accounts.end()) add(it->second);
  } else {
    // The code's subtree: every account under the pattern's head.
    const std::string head = pattern.substr(0, pattern.size() - 1);
    for (auto it = f_accounts.lower_bound(head); it != f_accounts.end() && it->first.rfind(head, 0) == 0; ++it)
      add(it->second);
  }
  balance.Balance = balance.Debit - balance.Credit;
  balance.Curr_Balance = balance.Curr_Debit - balance.Curr_Credit;
  return true;
}

T_Result Activity_Open_Balance(std::string_view session_id, const T_Activity_Criteria& c,
                               const T_Strings& level_values, std::string_view jvr_type, std::string_view trans_no,
                               T_Trans_Balance& balance) {
  balance = T_Trans_Balance{};
  if (!Full_Date(c.From_Date)) return INVALID_DATE;
  T_Strings lines = c.Object_Lines;
  T_Strings own;
  for (int n = 0; n < static_cast<int>(c.Order_Levels.size()) && n < static_cast<int>(level_values.size()); ++n) {
    const std::string& id = c.Order_Levels[static_cast<std::size_t>(n)];
    const std::string field = Activity_Level_Field(session_id, id);
    if (field.empty()) continue;
    const std::string value = Trim_Text(level_values[static_cast<std::size_t>(n)]);
    O_Dict* dict = get_session_dict(session_id, Upper_Text(Trim_Text(id)));
    // A level's code and everything below it; a line with no code of the level matches an empty one.
    if (value.empty()) {
      own.push_back("And (TRANS." + field + " Is Null Or TRANS." + field + " = \"\")");
    } else {
      const std::string pattern = dict != nullptr ? Level_Search_Text(&dict->Format, value) : value;
      own.push_back("And (TRANS." + field + " Like " + Sql_Literal(pattern) + ")");
    }
  }
  if (c.JVR_Grouped && Has_Text(trans_no)) {
    own.push_back("And TRANS.JVR_TYPE = " + Sql_Literal(Trim_Text(jvr_type)));
    own.push_back("And TRANS.TRANS_NO = " + Sql_Literal(Trim_Text(trans_no)));
  }
  // The rows' own selection of vouchers and modules narrows the balance brought forward too.
  Add_JVR_Filter(c, own);
  Add_Extra_Where(c, own);
  // Plain lines pass into the WHERE as they stand; the first one must not begin with a connector.
  if (!own.empty()) {
    if (lines.empty()) {
      std::string& first = own.front();
      if (first.rfind("And ", 0) == 0) first = first.substr(4);
      lines.insert(lines.end(), own.begin(), own.end());
    } else {
      lines.insert(lines.end(), own.begin(), own.end());
    }
  }
  return Get_Acc_Open_Balance(session_id, "", Trim_Text(c.From_Date), balance, "",
                              c.Posted_Only ? LOGIC_TRUE : LOGIC_FALSE, lines, &c.Object_Values);
}

}  // namespace zyl
