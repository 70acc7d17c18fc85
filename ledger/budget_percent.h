#pragma once

// Budgets from actual balances: every period's balance of the chosen budgetary detail accounts over a
// past date range, raised by a percentage, written as the budget (ACC_BUDGET_TBL) of the period at
// the same distance from a start date, per account and, when asked, per cost centre and activity.
// Revenue accounts (group "2") get their budget as a credit, the others as a debit. A row of the same
// key is updated, so running twice gives the same rows. The year's profit account (GL_PROF_REV) never
// takes part.
//
// Which accounts take part: the chosen codes, and each ticked box by its account group first and then
// its result type — revenue of the activity (group "2", result "0" or "1"), other revenue (group
// "2", result "2"), and the same two for expenses (group "3"). (Joining the groups and the result
// types all with OR would pull the revenue accounts in through their result type whenever an expense
// box was ticked.) Void lines do not count. A failing row write stops the run and is answered, so the
// caller's unit of work rolls back and no partial budget stays.
//
// Also the JV reference-number look-ups of the posting forms.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

struct T_Percent_Budget_Run {
  std::string from_date, to_date, start_date;
  long double percent = 5;
  bool revenue_activity = false, revenue_other = false;
  bool expenses_activity = true, expenses_other = true;
  bool by_cost_centre = true, by_project = true;
  std::vector<std::string> codes{};  // accounts chosen one by one
};

// The run; `rows` gets the budget rows written. Joins the caller's unit of work.
T_Result Build_Percent_Budget(std::string_view session_id, const T_Percent_Budget_Run& run, int* rows = nullptr);

// 0 when a voucher of the type carries the reference number, else the read's code.
T_Result Valid_JVR_Ref_No(std::string_view session_id, std::string_view jv_type, std::string_view ref_no);
// The highest reference number of the type's vouchers; empty when none.
std::string Last_JVR_Ref_No(std::string_view session_id, std::string_view jv_type);

}  // namespace zyl
