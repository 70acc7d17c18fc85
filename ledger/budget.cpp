/*
 * Reads, replaces and deletes rows of ACC_BUDGET_TBL for a span of periods, in two shapes: one
 * fixed set of codes with an entry per period, or one key code with the other two codes free. In
 * either shape the load and the delete share one condition builder, so a save, which deletes and
 * then inserts inside one transaction, replaces what a load would read. Rights and input are
 * checked before the transaction opens. A save hands its delete a copy without the menu item, so
 * that a user with the add or modify right does not also need the delete right.
 */
#include "ledger/budget.h"

#include <string>

#include <algorithm>
#include <tuple>

#include "database/data_table.h"
#include "database/query.h"
#include "database/list_selects.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "dictionary/login.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

// PERIOD is compared as text, so the zeros make text order follow number order: 9 becomes "009"
// and sorts before "010", where a bare "9" would sort after "10". Rows must be written and
// searched through this same form.
std::string Period_Text(int period) {
  return Pad_Left(std::to_string(period), U'0', 3);
}

// An empty code means rows without one: null or empty.
std::string Code_Condition(const char* column, const std::string& code) {
  // In SQL an equality test does not match null, hence the second test. A code of blanks counts as
  // empty because it is trimmed first.
  if (Trim_Text(code).empty()) return std::string("(") + column + " = \"\" OR " + column + " IS NULL)";
  return std::string(column) + " = " + Sql_Literal(Trim_Text(code));
}

// The run's distribution columns are the ledger's own: a column name goes into the statement's text.
T_Result Check_Distr_Columns(const T_Budget_Run& run) {
  if (run.distr.empty()) return 0;
  const T_Strings ids = get_distr_dict_ids("GL");
  // The match is exact against the upper-case form: id "x1" admits the column "DA_X1" and refuses
  // "da_x1". Run_Condition puts the name into the SQL unquoted, so callers run this check before
  // building the condition.
  for (const T_Budget_Distr& d : run.distr)
    if (std::none_of(ids.begin(), ids.end(), [&](const std::string& id) { return "DA_" + Upper_Text(id) == d.column; }))
      return -1108;
  return 0;
}

std::string Run_Condition(const T_Budget_Run& run) {
  std::string distr;
  for (const T_Budget_Distr& d : run.distr) distr += " And " + Code_Condition(d.column.c_str(), d.code);
  // The account is compared plainly, without the null-or-empty reading the other codes get. Both
  // period bounds are inclusive: first 4 and count 3 give "004" to "006". A count of 0 from period
  // 1 gives "001" to "000", which matches nothing.
  return "GL_AC_ID = " + Sql_Literal(Trim_Text(run.account)) + " And " + Code_Condition("CC_ID", run.cost_centre) +
         " And " + Code_Condition("PRJ_ID", run.project) + distr + " And PERIOD >= " +
         Sql_Literal(Period_Text(run.first_period)) + " And PERIOD <= " +
         Sql_Literal(Period_Text(run.first_period + run.count - 1));
}

// One stored budget row.
T_Result Add_Budget_Row(std::string_view session_id, const T_Budget_Row& row,
                        const std::vector<T_Budget_Distr>& distr = {}) {
  O_Flds fields;
  // With no distribution codes given, no DA_ column is set, and the row belongs to the budgets a
  // key run reads. Codes are trimmed here because the conditions search for trimmed codes.
  for (const T_Budget_Distr& d : distr) fields.Add_Text_Fld(d.column, Trim_Text(d.code));
  fields.Add_Text_Fld("GL_AC_ID", Trim_Text(row.account));
  fields.Add_Text_Fld("CC_ID", Trim_Text(row.cost_centre));
  fields.Add_Text_Fld("PRJ_ID", Trim_Text(row.project));
  fields.Add_Text_Fld("PERIOD", Period_Text(row.period));
  fields.Add_Num_Fld("DEBIT", row.debit);
  fields.Add_Num_Fld("CREDIT", row.credit);
  fields.Add_Text_Fld("FROM_DATE", row.from_date);
  fields.Add_Text_Fld("TO_DATE", row.to_date);
  return Add_Rec(session_id, "GL", ACC_BUDGET_TBL, fields);
}

}  // namespace

T_Result Load_Budget_Run(std::string_view session_id, T_Budget_Run& run) {
  run.periods.clear();
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  // The entries are made before anything is read, so entry i stands for period first_period + i
  // even if the table has no row for it. Without a period calendar the dates stay empty but the
  // entries are still there.
  for (int i = 0; i < run.count; ++i) {
    T_Budget_Period p;
    p.period = run.first_period + i;
    if (periods != nullptr) {
      periods->Start_Date_Of_Period(p.period, p.from_date);
      periods->End_Date_Of_Period(p.period, p.to_date);
    }
    run.periods.push_back(p);
  }
  if (run.count <= 0) return 0;
  if (const T_Result r = Check_Distr_Columns(run); r != 0) return r;
  O_Data_Table rows;
  const T_Strings sql = {"Select A.PERIOD, A.DEBIT, A.CREDIT From &ACC_BUDGET_TBL A", "Where " + Run_Condition(run),
                         "Order By A.PERIOD"};
  if (const T_Result read = Open_Sql_Into_Data_Table(session_id, sql, rows); read != 0) return read;
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    // For a run from period 4, a stored "006" gives index 2. The SQL range works on text, so the
    // number is tested again before it is used as an index.
    const int index = static_cast<int>(Text2Num(rows.Get_Cell_AsText("PERIOD", r))) - run.first_period;
    if (index < 0 || index >= run.count) continue;
    // Amounts are added, not assigned: a period may have several stored rows, for instance one
    // with a null project and one with an empty one. A later save writes them back as a single
    // row.
    run.periods[static_cast<std::size_t>(index)].debit += rows.Get_Cell_AsNum("DEBIT", r);
    run.periods[static_cast<std::size_t>(index)].credit += rows.Get_Cell_AsNum("CREDIT", r);
  }
  return 0;
}

void Distribute_Budget(std::string_view session_id, T_Budget_Run& run, long double total_debit,
                       long double total_credit) {
  // The number of shares comes from run.periods and not from run.count, so the periods must be
  // filled first, as Load_Budget_Run does.
  const int n = static_cast<int>(run.periods.size());
  if (n <= 0) return;
  const int decimals = Local_Amount_Decimals(session_id);
  const long double debit = Round_Num(decimals, total_debit / n);
  const long double credit = Round_Num(decimals, total_credit / n);
  for (int i = 0; i < n; ++i) {
    T_Budget_Period& p = run.periods[static_cast<std::size_t>(i)];
    const bool last = i == n - 1;
    // 100 over 3 periods at 2 decimals gives 33.33, 33.33 and then 100 - 66.66 = 33.34. The
    // difference is rounded again to drop the floating-point residue of the subtraction.
    p.debit = last ? Round_Num(decimals, total_debit - debit * (n - 1)) : debit;
    p.credit = last ? Round_Num(decimals, total_credit - credit * (n - 1)) : credit;
  }
}

T_Result Check_Budget_Right(std::string_view session_id, std::string_view menu_id, T_Perm_Type kind) {
  // A session nobody logged into (the program's start-up) has no user to hold a right.
  if (!session_was_logged_in(session_id) || Trim_Text(menu_id).empty()) return 0;
  const std::string user = Trim_Text(get_session_user_id(session_id));
  const std::string comp = get_session_comp_id(session_id);
  // Administrators and super users of the ledger pass here without any row in the permission
  // table.
  if (get_user_is_admin(session_id, user) == LOGIC_TRUE) return 0;
  if (Is_Super_User_Type(get_user_module_type(session_id, user, "GL", comp))) return 0;
  // The user's own row and his groups' rows of the item, together.
  O_Query q;
  q.SQL = {"Select A.PERMISSION From &S_User_Perm_Tbl A",
           "Where A.COMP_ID = " + Sql_Literal(comp) + " And A.MENU_ID = " + Sql_Literal(Trim_Text(menu_id)),
           " And ((A.OBJ_TYPE = \"U\" And A.USER_ID = " + Sql_Literal(user) + ")",
           "  Or (A.OBJ_TYPE = \"G\" And A.USER_ID In (Select G.GROUP_ID From &S_User_Grp_Tbl G Where G.USER_ID = " +
               Sql_Literal(user) + ")))"};
  // A failed read comes back with its own code, not as a missing permission, and is non-zero, so
  // the caller stops either way.
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  bool granted = false;
  // Rights add up: the first row that grants the kind ends the search, and a row without it does
  // not cancel a grant from another group.
  for (q.First(); !q.Eof() && !granted; q.Next()) {
    O_Perms perms;
    perms.astext(q.AsText("PERMISSION"));
    granted = perms.Get_Logic(kind) == LOGIC_TRUE;
  }
  q.Close();
  return granted ? 0 : BUDGET_NO_PERMISSION;
}

T_Result Delete_Budget_Run(std::string_view session_id, const T_Budget_Run& run) {
  if (const T_Result r = Check_Budget_Right(session_id, run.menu_id, T_Perm_Type::ptDEL_PERM); r != 0) return r;
  if (const T_Result r = Check_Distr_Columns(run); r != 0) return r;
  return Delete_Recs_Where(session_id, ACC_BUDGET_TBL, Run_Condition(run));
}

T_Result Save_Budget_Run(std::string_view session_id, const T_Budget_Run& run) {
  // Replacing the run adds and modifies: either right lets the user keep his budget.
  if (const T_Result r = Check_Budget_Right(session_id, run.menu_id, T_Perm_Type::ptADD_PERM); r != 0)
    if (Check_Budget_Right(session_id, run.menu_id, T_Perm_Type::ptUPD_PERM) != 0) return r;
  if (const T_Result r = Check_Distr_Columns(run); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Budget_Run replaced = run;
  replaced.menu_id.clear();  // the right is asked once, for the save
  T_Result result = Delete_Budget_Run(session_id, replaced);
  for (const T_Budget_Period& p : run.periods) {
    if (result != 0) break;
    // A period without amounts is not stored. Loading the run again still shows it, as an entry
    // with zero amounts.
    if (p.debit == 0 && p.credit == 0) continue;
    result = Add_Budget_Row(session_id, {p.period, run.account, run.cost_centre, run.project, p.debit, p.credit,
                                         p.from_date, p.to_date},
                           run.distr);
  }
  // The delete has already run inside this transaction, so a failed insert must roll back, or the
  // old budget would be lost.
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

// ---------------------------------------------------------------------------------------------
// The budget rows of one key code

const char* Budget_Key_Column(T_Budget_Key key) {
  switch (key) {
    case T_Budget_Key::Cost_Centre: return "CC_ID";
    case T_Budget_Key::Project: return "PRJ_ID";
    case T_Budget_Key::Account: break;
  }
  // Account leaves the switch and ends here, so every path returns a column name.
  return "GL_AC_ID";
}

namespace {

std::string Budget_Bind(T_Bound_Values& values, std::string_view value) {
  return Bind_Slot(values, platform::Value(std::string(value)));
}

// The key's rows in the run: "<key column> = code And PERIOD between the run's first and last".
std::string Key_Run_Condition(const T_Budget_Key_Run& run, T_Bound_Values& values, std::string_view alias) {
  const std::string a(alias);
  // Rows split by a distribution code belong to that code's budget, not to the key's.
  std::string distr;
  // The excluded columns are those of the ledger's distribution dictionaries known at this moment,
  // so these must be loaded before a key run is read or deleted.
  for (const std::string& id : get_distr_dict_ids("GL"))
    distr += " And " + Code_Condition((a + "DA_" + Upper_Text(Trim_Text(id))).c_str(), "");
  // The alias is "A." for the select and empty for the delete, whose statement names no alias.
  return a + Budget_Key_Column(run.key) + " = " + Budget_Bind(values, Trim_Text(run.code)) + " And " + a +
         "PERIOD >= " + Budget_Bind(values, Period_Text(run.first_period)) + " And " + a +
         "PERIOD <= " + Budget_Bind(values, Period_Text(run.first_period + run.count - 1)) + distr;
}

// The row's three codes with the key's one taken from the run.
T_Budget_Row Keyed(const T_Budget_Key_Run& run, T_Budget_Row row) {
  // Whatever the caller left in the key's own column is overwritten, so a row cannot be saved
  // under another code than the run's.
  const std::string code = Trim_Text(run.code);
  switch (run.key) {
    case T_Budget_Key::Account: row.account = code; break;
    case T_Budget_Key::Cost_Centre: row.cost_centre = code; break;
    case T_Budget_Key::Project: row.project = code; break;
  }
  return row;
}

void Period_Dates(std::string_view session_id, T_Budget_Row& row) {
  // Cleared first, so a row moved to a period of 0 or less, or used without a calendar, does not
  // keep the dates of its former period.
  row.from_date.clear();
  row.to_date.clear();
  if (row.period <= 0) return;
  if (o_periods_basic* periods = get_session_periods(session_id, "GL")) {
    periods->Start_Date_Of_Period(row.period, row.from_date);
    periods->End_Date_Of_Period(row.period, row.to_date);
  }
}

}  // namespace

T_Result Load_Budget_Key_Run(std::string_view session_id, T_Budget_Key_Run& run) {
  run.rows.clear();
  if (Trim_Text(run.code).empty() || run.count <= 0) return 0;
  O_Query q;
  q.Name = "Budget_Key_Rows";
  // Building the condition also fills the query's bound values, so the text and the values it
  // refers to must go into the same query.
  const std::string where = Key_Run_Condition(run, q.Bound_Values, "A.");
  q.SQL = {"Select A.PERIOD, A.GL_AC_ID, A.CC_ID, A.PRJ_ID, A.DEBIT, A.CREDIT From &ACC_BUDGET_TBL A",
           "Where " + where, "Order By A.PERIOD, A.GL_AC_ID, A.CC_ID, A.PRJ_ID"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Budget_Row row;
    row.period = static_cast<int>(Text2Num(q.AsText_trim("PERIOD")));
    row.account = q.AsText_trim("GL_AC_ID");
    row.cost_centre = q.AsText_trim("CC_ID");
    row.project = q.AsText_trim("PRJ_ID");
    row.debit = q.AsNum("DEBIT");
    row.credit = q.AsNum("CREDIT");
    // The dates come from the period calendar, not from the row's stored dates.
    Period_Dates(session_id, row);
    run.rows.push_back(std::move(row));
  }
  return 0;
}

T_Result Check_Budget_Rows(const std::vector<T_Budget_Row>& rows, int* duplicate) {
  // Each row is compared with those before it, so the later of two equals is reported, by
  // zero-based index: periods 5, 6, 5 with equal codes report 2. Without a duplicate, *duplicate
  // is left untouched.
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (rows[i].period == rows[j].period && rows[i].account == rows[j].account &&
          rows[i].cost_centre == rows[j].cost_centre && rows[i].project == rows[j].project) {
        if (duplicate) *duplicate = static_cast<int>(i);
        return -1130;
      }
  return 0;
}

T_Result Delete_Budget_Key_Run(std::string_view session_id, const T_Budget_Key_Run& run) {
  if (const T_Result r = Check_Budget_Right(session_id, run.menu_id, T_Perm_Type::ptDEL_PERM); r != 0) return r;
  if (Trim_Text(run.code).empty() || run.count <= 0) return 0;
  T_Bound_Values bound;
  const std::string where = Key_Run_Condition(run, bound, "");
  const T_Result r = Run_Sql(session_id, {"Delete From &ACC_BUDGET_TBL", "Where " + where}, nullptr, nullptr, nullptr,
                             true, nullptr, &bound);
  // Finding nothing to delete is success; otherwise the first save of a key without stored rows
  // would stop here.
  return r == DATA_NOT_EXIST ? 0 : r;
}

T_Result Save_Budget_Key_Run(std::string_view session_id, const T_Budget_Key_Run& run) {
  // Replacing the run adds and modifies: either right lets the user keep his budget.
  if (const T_Result r = Check_Budget_Right(session_id, run.menu_id, T_Perm_Type::ptADD_PERM); r != 0)
    if (Check_Budget_Right(session_id, run.menu_id, T_Perm_Type::ptUPD_PERM) != 0) return r;
  if (Trim_Text(run.code).empty()) return -1106;
  std::vector<T_Budget_Row> rows;
  for (const T_Budget_Row& row : run.rows) {
    // The delete covers just the run's periods. In a run of 1 to 12, a row for period 13 would be
    // added beside the one already stored, so it is refused.
    if (row.period < run.first_period || row.period > run.first_period + run.count - 1) return -1154;
    rows.push_back(Keyed(run, row));
  }
  if (const T_Result r = Check_Budget_Rows(rows); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Budget_Key_Run replaced = run;
  replaced.menu_id.clear();  // the right is asked once, for the save
  T_Result result = Delete_Budget_Key_Run(session_id, replaced);
  for (T_Budget_Row& row : rows) {
    if (result != 0) break;
    // The dates are worked out anew from the period, so those the caller sent are not relied on.
    Period_Dates(session_id, row);
    result = Add_Budget_Row(session_id, row);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
