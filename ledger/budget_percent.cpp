/*
 * Turns ledger movements into budget rows: the run becomes one grouped query with bound values,
 * which sums debit less credit per account, period and requested codes. Each non-zero sum is then
 * moved to its target period, scaled, rounded and saved under its key. The session's GL periods
 * must be initialized, because they give both the shift and the dates of each row. The two voucher
 * look-ups at the end are independent of that run.
 */
#include "ledger/budget_percent.h"

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/periods.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_params.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

// Adds the value to the query's bound values and returns the text that stands for it in the SQL,
// so codes and dates are not pasted into the statement.
std::string Percent_Bind(T_Bound_Values& values, std::string_view value) {
  return Bind_Slot(values, platform::Value(std::string(value)));
}

// A code of blanks, zeros and separators is none.
bool No_Code(std::string_view code) { return Trim_Text(code).find_first_not_of("0-./ ") == std::string::npos; }

}  // namespace

T_Result Build_Percent_Budget(std::string_view session_id, const T_Percent_Budget_Run& run, int* rows) {
  if (rows) *rows = 0;
  TC_GL_Params& params = Get_GL_Params(session_id);
  params.Load_Params();
  const std::string profit = Trim_Text(params.Text("GL_PROF_REV"));
  O_Query q;
  q.Name = "Percent_Budget_Balances";
  // The accounts: chosen codes, or a ticked box's group and result type.
  std::vector<std::string> parts;
  // Blank entries are skipped, so a list holding only blanks adds no condition. Two codes give one
  // In list with two slots.
  std::string chosen;
  for (const std::string& code : run.codes)
    if (!Trim_Text(code).empty()) chosen += (chosen.empty() ? "" : ",") + Percent_Bind(q.Bound_Values, Trim_Text(code));
  if (!chosen.empty()) parts.push_back("A.GL_AC_ID In (" + chosen + ")");
  const auto box = [&](bool ticked, const char* group, const char* results) {
    if (ticked) parts.push_back(std::string("(A.AC_GRP = \"") + group + "\" And A.AC_RSLT In (" + results + "))");
  };
  box(run.revenue_activity, "2", "\"0\",\"1\"");
  box(run.revenue_other, "2", "\"2\"");
  box(run.expenses_activity, "3", "\"0\",\"1\"");
  box(run.expenses_other, "3", "\"2\"");
  if (parts.empty()) return 0;  // no account qualifies
  // The parts are alternatives, so an account chosen by code takes part even when its box is
  // clear. The brackets put round them in the Where line keep each Or from bypassing the And
  // conditions that follow.
  std::string condition;
  for (const std::string& p : parts) condition += (condition.empty() ? "" : " Or ") + p;
  // One column list serves Select, Group By and Order By. Leaving out the cost centre or activity
  // sums its amounts into the remaining key.
  std::string group = "A.GL_AC_ID, TRANS.PERIOD";
  if (run.by_cost_centre) group += ", TRANS.CC_ID";
  if (run.by_project) group += ", TRANS.PRJ_ID";
  // A braced list is evaluated left to right, so the profit account, the from date and the to date
  // are bound in the order they appear, after the chosen codes.
  q.SQL = {"Select " + group + ", MAX(A.AC_GRP) As AC_GRP, SUM(TRANS.DEBIT - TRANS.CREDIT) As BALANCE",
           "From &ACC_TABLE A, &TRANSACTION_TBL TRANS",
           "Where (" + condition + ")",
           "And A.DETAILED = \"1\" And A.HAS_BUDGET = \"1\"",
           No_Code(profit) ? std::string() : "And A.GL_AC_ID <> " + Percent_Bind(q.Bound_Values, profit),
           "And A.GL_AC_ID = TRANS.GL_AC_ID",
           "And TRANS.TRANS_DATE >= " + Percent_Bind(q.Bound_Values, run.from_date),
           "And TRANS.TRANS_DATE <= " + Percent_Bind(q.Bound_Values, run.to_date),
           "And (TRANS.VOID < \"1\" Or TRANS.VOID IS NULL)",
           "Group By " + group,
           "Order By " + group};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  const o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr || periods->Initialized() != LOGIC_TRUE) return PERIODS_NOT_DEFINED;
  const int from_period = periods->Period_Num(run.from_date);
  const int start_period = periods->Period_Num(run.start_date);
  const int decimals = Local_Amount_Decimals(session_id);
  int written = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const long double balance = q.AsNum("BALANCE");
    if (balance == 0) continue;
    // Keeps the distance from the first period of the range. With from_period 1 and start_period
    // 13, an amount of period 3 goes to 13 + 3 - 1 = 15, stored as "015".
    const int target = start_period + static_cast<int>(Text2Num(q.AsText_trim("PERIOD"))) - from_period;
    std::string period = std::to_string(target);
    if (period.size() < 3) period.insert(0, 3 - period.size(), '0');
    // At 5 percent a balance of 1000 becomes 1050. A revenue balance of -2000 becomes -2100, and
    // the sign is turned below to give a credit of 2100.
    const long double amount = Round_Num(decimals, balance + balance * run.percent / 100);
    O_Flds key;
    key.Add_Text_Fld("GL_AC_ID", q.AsText_trim("GL_AC_ID"));
    // A code that was not asked for is saved empty, but stays part of the key.
    key.Add_Text_Fld("CC_ID", run.by_cost_centre ? q.AsText_trim("CC_ID") : std::string());
    key.Add_Text_Fld("PRJ_ID", run.by_project ? q.AsText_trim("PRJ_ID") : std::string());
    key.Add_Text_Fld("PERIOD", period);
    O_Flds data;
    const bool revenue = q.AsText_trim("AC_GRP") == "2";
    data.Add_Num_Fld("DEBIT", revenue ? 0 : amount);
    data.Add_Num_Fld("CREDIT", revenue ? -amount : 0);
    std::string from, to;
    periods->Start_Date_Of_Period(target, from);
    periods->End_Date_Of_Period(target, to);
    data.Add_Date_Fld("FROM_DATE", from);
    data.Add_Date_Fld("TO_DATE", to);
    // Leaving here keeps `rows` at 0, since the count is handed over only after the whole loop.
    if (const T_Result r = Save_Rec(session_id, "GL", ACC_BUDGET_TBL, data, key); r != 0) return r;
    ++written;
  }
  if (rows) *rows = written;
  return 0;
}

T_Result Valid_JVR_Ref_No(std::string_view session_id, std::string_view jv_type, std::string_view ref_no) {
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", std::string(jv_type));
  key.Add_Text_Fld("REF_NO", std::string(ref_no));
  // Only existence matters, so no record is passed to receive the row.
  return Read_Rec(session_id, JVR_HEADER_TBL, &key, "", nullptr);
}

std::string Last_JVR_Ref_No(std::string_view session_id, std::string_view jv_type) {
  O_Query q;
  q.Name = "Last_JVR_Ref_No";
  q.SQL = {"Select MAX(A.REF_NO) As LAST_REF From &JVR_HEADER_TBL A",
           "Where A.JVR_TYPE = " + Percent_Bind(q.Bound_Values, jv_type)};
  // A failed query gives the same empty text as a type without vouchers.
  if (q.Open_Query(session_id) != 0) return {};
  q.First();
  return q.Eof() ? std::string() : q.AsText_trim("LAST_REF");
}

}  // namespace zyl
