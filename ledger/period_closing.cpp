/*
 * Closes the first open GL period and, at a year end, writes the voucher that carries the year's
 * result to the balance sheet. Plan_GL_Close gathers the period, its dates and the choices into a
 * plan, and Check_GL_Close_Setup tests the parameters that plan will need. Close_GL_Period takes
 * the same plan and, in one transaction, checks balances, posts, makes the generated vouchers,
 * moves the window and runs the caller's callback. It does not run the set-up check itself, so
 * callers do that first. The plan can be out of date by then, so the stored first open period is
 * compared with the planned one again.
 */
#include "ledger/period_closing.h"

#include <cmath>
#include <memory>
#include <vector>

#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_params.h"
#include "ledger/gl_routines.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

// Callers test the result for null and for Initialized before they use it, since the calendar may
// not be set up.
o_periods_basic* GL_Periods(std::string_view session_id) {
  return get_comp_periods(session_id, "GL", get_session_comp_id(session_id));
}

// Every voucher dated up to the date := posted (a null flag counts as "0"); the location's triggers
// give each header's lines its flag, or, on an engine without them, the lines are given theirs here
// (the caller's unit of work holds both).
T_Result Post_Up_To(std::string_view session_id, std::string_view close_date) {
  // The fragment starts with And because it is appended to a Where clause; the same text limits
  // the header update and the lines' flags, so both cover the same dates.
  const std::string up_to = "And TRANS_DATE <= " + Sql_Literal(close_date);
  const T_Result posted =
      Exec_Sql(session_id, {"Update &JVR_HEADER_TBL", "Set POSTED = \"1\"", "Where (POSTED < \"1\" OR POSTED IS NULL)", up_to});
  return posted != 0 ? posted : Give_Lines_Header_Flags(session_id, {up_to});
}

// The vouchers up to the date that are not posted yet (a null flag counts as not posted).
long long Unposted_Up_To(std::string_view session_id, std::string_view close_date) {
  // Voided vouchers are left out of this count, although the update in Post_Up_To has no VOID
  // condition. A query that cannot be opened gives 0, and Close_GL_Period does not depend on the
  // number.
  O_Query query;
  query.Name = "Unposted_Up_To";
  if (Open_Sql(session_id,
               {"Select Count(*) As UNPOSTED From &JVR_HEADER_TBL", "Where (POSTED < \"1\" OR POSTED IS NULL)",
                "And (VOID < \"1\" OR VOID IS NULL)", "And TRANS_DATE <= " + Sql_Literal(close_date)},
               nullptr, query) != 0)
    return 0;
  query.First();
  const auto count = query.Eof() ? 0LL : static_cast<long long>(query.AsNum("UNPOSTED"));
  query.Close();
  return count;
}

// A code parameter's value; the empty text of the code's dictionary (what a masked box stores when
// left empty) counts as empty.
std::string Param_Code(std::string_view session_id, TC_GL_Params& params, std::string_view param,
                       std::string_view dict_id) {
  // Both sides are trimmed before the comparison, so padding alone cannot make an empty mask look
  // like a code.
  const std::string value = Trim_Text(params.Text(param));
  return value == Trim_Text(get_dict_empty_text(session_id, dict_id)) ? std::string() : value;
}

}  // namespace

T_Result Check_GL_Close_Setup(std::string_view session_id, const T_GL_Close_Plan& plan, T_GL_Close_Fault& fault) {
  fault = {};
  TC_GL_Params& params = Get_GL_Params(session_id);
  params.Load_Params();
  // Fills the fault and hands the code back, so a check can record and return in one statement.
  const auto refuse = [&fault](T_Result code, std::string_view param, std::string value) {
    fault.code = code;
    fault.param = std::string(param);
    fault.value = std::move(value);
    return code;
  };
  const auto jv_type = [&](std::string_view param, T_Result missing) -> T_Result {
    const std::string value = Param_Code(session_id, params, param, "JVR_TYPE");
    if (value.empty()) return refuse(missing, param, value);
    O_Flds key, row;
    key.Add_Text_Fld("JVR_TYPE", value);
    if (Read_Rec(session_id, "JVR_TYPE_TBL", &key, "", &row) != 0) return refuse(CODE_NOT_IN_MASTER_FILE, param, value);
    return 0;
  };
  // The account must be filled in, exist in the chart and be a detailed one, tested in that order.
  // A row without a DETAILED field is refused as a summary account.
  const auto account = [&](std::string_view param, T_Result missing) -> T_Result {
    const std::string value = Param_Code(session_id, params, param, "ACC");
    if (value.empty()) return refuse(missing, param, value);
    O_Flds key, row;
    key.Add_Text_Fld("GL_AC_ID", value);
    if (Read_Rec(session_id, "ACC_TABLE", &key, "", &row) != 0) return refuse(CODE_NOT_IN_MASTER_FILE, param, value);
    const O_Fld* detailed = row.Fld_Is_Exist("DETAILED");
    if (detailed == nullptr || Trim_Text(detailed->AsText()) != "1") return refuse(GL_MSG_SUMMARY_ACCOUNT, param, value);
    return 0;
  };
  if (plan.curr_diff) {
    if (const T_Result r = jv_type("GL_CURR_JVR", GL_MSG_CURR_DIFF_JV_MISSING); r != 0) return r;
    if (const T_Result r = account("GL_CURR_DIFF", GL_MSG_CURR_DIFF_ACC_MISSING); r != 0) return r;
  }
  // The three year-end parameters share one code when empty, so fault.param is what tells them
  // apart.
  if (plan.year_end) {
    if (const T_Result r = jv_type("GL_CLOSE_JVR", GL_MSG_END_YEAR_ACCOUNTS_MISSING); r != 0) return r;
    if (const T_Result r = account("GL_PROF_ASST", GL_MSG_END_YEAR_ACCOUNTS_MISSING); r != 0) return r;
    if (const T_Result r = account("GL_PROF_REV", GL_MSG_END_YEAR_ACCOUNTS_MISSING); r != 0) return r;
  }
  return 0;
}

T_Result Plan_GL_Close(std::string_view session_id, T_GL_Close_Plan& plan) {
  plan = {};
  o_periods_basic* periods = GL_Periods(session_id);
  if (periods == nullptr || periods->Initialized() != LOGIC_TRUE) return PERIODS_NOT_DEFINED;
  plan.period = periods->First_Open();
  periods->End_Date_Of_Period(plan.period, plan.close_date);
  // The year's first period from the calendar itself: a year of 13 or 4 periods is no twelve months.
  periods->Start_Date_Of_Period(periods->First_Period_Of_The_Year(plan.period), plan.year_start);
  // Comparing with the calendar's own last period makes this right for any year length: if a year
  // runs from period 5 to period 8, closing 8 is a year end and closing 7 is not.
  plan.year_end = periods->Last_Period_Of_The_Year(plan.period) == plan.period;
  plan.last_open = plan.period >= periods->Last_Open();
  plan.unposted = Unposted_Up_To(session_id, plan.close_date);
  TC_GL_Params& params = Get_GL_Params(session_id);
  params.Load_Params();
  plan.curr_diff = params.Flag("GL_AUTO_CUDIF");
  return 0;
}

T_Result Create_Closing_Year_JV(std::string_view session_id, std::string_view year_start, std::string_view year_end) {
  TC_GL_Params& params = Get_GL_Params(session_id);
  params.Load_Params();
  const std::string profit_asset = Trim_Text(params.Text("GL_PROF_ASST"));
  const std::string profit_revenue = Trim_Text(params.Text("GL_PROF_REV"));
  const std::string jv_type = Trim_Text(params.Text("GL_CLOSE_JVR"));
  if (profit_asset.empty() || profit_revenue.empty() || jv_type.empty()) return GL_MSG_END_YEAR_ACCOUNTS_MISSING;
  // The parameter is the negative: when it is set, the voucher is not split by CC_ID and PRJ_ID.
  const bool analysed = !params.Flag("GL_CLOSE_JV_NOT_ANALYZED");

  const std::string atext = "قيـــد الأقفال وتعلية الأرباح ";
  const std::string ltext = "Closing Year Voucher ";
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
  jv->Set_JVR_Type(jv_type);
  jv->TRANS_DATE->AsDate(year_end);
  jv->ANAME->AsText(atext);
  jv->LNAME->AsText(ltext);

  // The sums do not test POSTED, so the order matters in Close_GL_Period: the currency-difference
  // voucher is made first, and what it puts on accounts of these groups up to the close date is
  // included.
  T_Strings sql = {std::string("Select ") + (analysed ? "TRANS.CC_ID,TRANS.PRJ_ID," : ""),
                   "SUM(TRANS.DEBIT) As SUM_DEBIT ,",
                   "SUM(TRANS.CREDIT) As SUM_CREDIT",
                   "From &Transaction_Tbl TRANS ,",
                   "     &Acc_Table B ,",
                   "     &JVR_HEADER_TBL C",
                   "Where TRANS.JVR_TYPE = C.JVR_TYPE",
                   "And TRANS.TRANS_NO = C.TRANS_NO",
                   "And TRANS.GL_AC_ID = B.GL_AC_ID",
                   "And (B.AC_GRP = \"2\" OR B.AC_GRP = \"3\")",
                   "And (B.DETAILED= \"1\")",
                   "And (C.VOID < \"1\" or C.VOID IS NULL)",
                   "And TRANS.TRANS_DATE >= " + Sql_Literal(year_start),
                   "And TRANS.TRANS_DATE <= " + Sql_Literal(year_end)};
  // Must stay in step with the two columns selected above; without them the query returns one
  // total for the whole year.
  if (analysed) sql.push_back("Group By TRANS.CC_ID,TRANS.PRJ_ID");
  O_Query query;
  query.Name = "Create_Closing_Year_JV";
  if (const T_Result opened = Open_Sql(session_id, sql, nullptr, query); opened != 0) return opened;
  const int decimals = Local_Amount_Decimals(session_id);
  for (query.First(); !query.Eof(); query.Next()) {
    // Each sum is rounded before the subtraction and the difference once more, so the zero test
    // below is not upset by binary remainders. With 2 decimals, debits of 700.004 and credits of
    // 1000.00 give 700.00 - 1000.00 = -300.00.
    const long double diff =
        Round_Num(decimals, Round_Num(decimals, query.AsNum("SUM_DEBIT")) - Round_Num(decimals, query.AsNum("SUM_CREDIT")));
    if (diff == 0) continue;
    // The result onto the balance-sheet profit account, the opposite off the profit-and-loss one: a
    // profit (credits above debits) credits GL_PROF_ASST.
    for (const auto& [account, amount] : {std::pair{profit_asset, diff}, std::pair{profit_revenue, -diff}}) {
      // The sign picks the side and the amount is stored positive. For a difference of -300,
      // GL_PROF_ASST gets a credit of 300 and GL_PROF_REV a debit of 300, so each pair balances by
      // itself.
      T_GL_JVR_Detail line;
      line.GL_Ac = account;
      if (analysed) {
        line.CC_id = query.AsText_trim("CC_ID");
        line.PRJ_id = query.AsText_trim("PRJ_ID");
      }
      line.Curr_Rate = 1;
      line.ADescr = atext;
      line.LDescr = ltext;
      (amount > 0 ? line.Debit : line.Credit) = std::fabs(amount);
      jv->Add_Trans_Line(line);
    }
  }
  query.Close();
  // With nothing to carry over, no voucher is saved and the closing goes on.
  if (jv->Lines_Count() == 0) return 0;
  jv->OPTIMIZE();
  if (const T_Result saved = jv->Save_Voucher(); saved != 0) return saved;
  return jv->Post();
}

T_Result Close_GL_Period(std::string_view session_id, const T_GL_Close_Plan& plan,
                         const std::function<T_Result()>& inside) {
  o_periods_basic* periods = GL_Periods(session_id);
  if (periods == nullptr || periods->Initialized() != LOGIC_TRUE) return PERIODS_NOT_DEFINED;
  T_Result result = 0;
  {
    // The braces end the transaction object before the periods are reloaded below, so the reload
    // reads what remained after the commit or rollback.
    T_Session_Transaction work(session_id);
    if (!work.started()) return work.start_result();
    // Keeps the first non-zero code and tells whether the work may go on; later results cannot
    // overwrite it.
    const auto step = [&result](T_Result r) {
      if (result == 0) result = r;
      return result == 0;
    };
    // Runs before the posting and the generated vouchers, so an unbalanced voucher stops the
    // closing before it has changed anything.
    std::vector<T_Unbalanced_JV> unbalanced;
    if (step(Find_Unbalanced_JVs(session_id, "", plan.close_date, unbalanced)) && !unbalanced.empty())
      result = GL_MSG_JV_NOT_BALANCED;
    if (result == 0) step(Post_Up_To(session_id, plan.close_date));
    if (result == 0 && plan.curr_diff) {
      TC_GL_Params& params = Get_GL_Params(session_id);
      step(Make_Curr_Diff_Voucher(session_id, plan.close_date,
                                  params.Flag("GL_CURR_DIFF_NOT_ANALYZED") ? LOGIC_TRUE : LOGIC_FALSE,
                                  params.Flag("GL_CURR_DIFF_OPTIMIZED") ? LOGIC_TRUE : LOGIC_FALSE));
    }
    if (result == 0 && plan.year_end) step(Create_Closing_Year_JV(session_id, plan.year_start, plan.close_date));
    if (result == 0) {
      // The window moves on the stored row: only while the planned period is still the first open.
      bool planned = false;
      // The comparison is made on the object Move_Stored_Window passes in, not on the plan's
      // earlier reading. The qualified call runs the base class's Close_period even where a
      // derived class overrides it.
      step(Move_Stored_Window(*periods, [&plan, &planned](o_periods_basic& p) {
        planned = p.First_Open() == plan.period;
        if (planned) p.o_periods_basic::Close_period();
      }));
      if (result == 0 && !planned) result = PERIODS_CHANGED_BY_OTHER;  // another user closed it meanwhile
      // The window never empties: the last open period stays open, and so does everything else.
      if (result == 0 && periods->First_Open() != plan.period + 1) result = LAST_OPEN_PERIOD_KEPT;
    }
    // Comes after the window has moved, so the callback's rows are written only for a closing
    // whose other steps all succeeded.
    if (result == 0 && inside) step(inside());
    if (result != 0)
      work.Rollback(result);
    else
      result = static_cast<T_Result>(work.Commit());
  }
  // A move stored inside a unit of work that was then undone: the object shows what is stored.
  if (result != 0)
    if (auto* stored = dynamic_cast<TO_Periods*>(periods)) stored->Load();
  return result;
}

}  // namespace zyl
