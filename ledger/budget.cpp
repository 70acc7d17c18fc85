#include "ledger/budget.h"

#include <string>

#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/periods.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

std::string Period_Text(int period) {
  return Pad_Left(std::to_string(period), U'0', 3);
}

// An empty code means rows without one: null or empty.
std::string Code_Condition(const char* column, const std::string& code) {
  if (Trim_Text(code).empty()) return std::string("(") + column + " = \"\" OR " + column + " IS NULL)";
  return std::string(column) + " = " + Sql_Literal(Trim_Text(code));
}

std::string Run_Condition(const T_Budget_Run& run) {
  return "GL_AC_ID = " + Sql_Literal(Trim_Text(run.account)) + " And " + Code_Condition("CC_ID", run.cost_centre) +
         " And " + Code_Condition("PRJ_ID", run.project) + " And PERIOD >= " +
         Sql_Literal(Period_Text(run.first_period)) + " And PERIOD <= " +
         Sql_Literal(Period_Text(run.first_period + run.count - 1));
}

}  // namespace

T_Result Load_Budget_Run(std::string_view session_id, T_Budget_Run& run) {
  run.periods.clear();
  o_periods_basic* periods = get_session_periods(session_id, "GL");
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
  O_Data_Table rows;
  const T_Strings sql = {"Select A.PERIOD, A.DEBIT, A.CREDIT From &ACC_BUDGET_TBL A", "Where " + Run_Condition(run),
                         "Order By A.PERIOD"};
  if (const T_Result read = Open_Sql_Into_Data_Table(session_id, sql, rows); read != 0) return read;
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    const int index = static_cast<int>(Text2Num(rows.Get_Cell_AsText("PERIOD", r))) - run.first_period;
    if (index < 0 || index >= run.count) continue;
    run.periods[static_cast<std::size_t>(index)].debit += rows.Get_Cell_AsNum("DEBIT", r);
    run.periods[static_cast<std::size_t>(index)].credit += rows.Get_Cell_AsNum("CREDIT", r);
  }
  return 0;
}

void Distribute_Budget(std::string_view session_id, T_Budget_Run& run, long double total_debit,
                       long double total_credit) {
  const int n = static_cast<int>(run.periods.size());
  if (n <= 0) return;
  const int decimals = Local_Amount_Decimals(session_id);
  const long double debit = Round_Num(decimals, total_debit / n);
  const long double credit = Round_Num(decimals, total_credit / n);
  for (int i = 0; i < n; ++i) {
    T_Budget_Period& p = run.periods[static_cast<std::size_t>(i)];
    const bool last = i == n - 1;
    p.debit = last ? Round_Num(decimals, total_debit - debit * (n - 1)) : debit;
    p.credit = last ? Round_Num(decimals, total_credit - credit * (n - 1)) : credit;
  }
}

T_Result Delete_Budget_Run(std::string_view session_id, const T_Budget_Run& run) {
  return Delete_Recs_Where(session_id, ACC_BUDGET_TBL, Run_Condition(run));
}

T_Result Save_Budget_Run(std::string_view session_id, const T_Budget_Run& run) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = Delete_Budget_Run(session_id, run);
  for (const T_Budget_Period& p : run.periods) {
    if (result != 0) break;
    if (p.debit == 0 && p.credit == 0) continue;
    O_Flds row;
    row.Add_Text_Fld("GL_AC_ID", Trim_Text(run.account));
    row.Add_Text_Fld("CC_ID", Trim_Text(run.cost_centre));
    row.Add_Text_Fld("PRJ_ID", Trim_Text(run.project));
    row.Add_Text_Fld("PERIOD", Period_Text(p.period));
    row.Add_Num_Fld("DEBIT", p.debit);
    row.Add_Num_Fld("CREDIT", p.credit);
    row.Add_Text_Fld("FROM_DATE", p.from_date);
    row.Add_Text_Fld("TO_DATE", p.to_date);
    result = Add_Rec(session_id, "GL", ACC_BUDGET_TBL, row);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
