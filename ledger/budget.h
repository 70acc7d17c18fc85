#pragma once

// Budgets per account, cost centre, activity and fiscal period (ACC_BUDGET_TBL), loaded and saved as a
// run of consecutive periods. What the period budget form shows and writes is one T_Budget_Run.
//
// A run loads exactly the rows its save replaces: those of the account with that cost centre and
// activity (an empty code meaning the rows without one, null or empty), periods first .. last. So
// saving what was loaded never duplicates another cost centre's budget. The save deletes those rows
// and writes the run's rows in one unit of work, and answers the first failure.
//
// Spreading a total over the run rounds each period's amount to the amount decimals and puts the
// remainder on the last period, so the stored periods add up to the total exactly.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

struct T_Budget_Period {
  int period = 0;
  std::string from_date, to_date;
  long double debit = 0, credit = 0;
};

// A distribution code of a run: the column ("DA_" and a distribution dictionary id of the ledger) and
// the code; an empty code means the rows without one.
struct T_Budget_Distr {
  std::string column, code;
};

struct T_Budget_Run {
  std::string account, cost_centre, project;
  int first_period = 1;
  int count = 0;
  std::vector<T_Budget_Period> periods;  // one per period of the run, in order
  // The run's distribution codes: its rows are those with exactly these codes, and a save writes them
  // into every row. A column that is not a distribution column of the ledger is refused (-1108).
  std::vector<T_Budget_Distr> distr;
  // The menu item whose rights a save (add or modify) and a delete need; empty: none asked.
  std::string menu_id;
};

// "User Has No Permission"
inline constexpr T_Result BUDGET_NO_PERMISSION = -1088;
// 0 when the session's user may do the kind of write on the menu item: nobody logged in (start-up),
// an administrator, a super user of the ledger, or a right of the user or one of his groups on the
// item; else BUDGET_NO_PERMISSION.
T_Result Check_Budget_Right(std::string_view session_id, std::string_view menu_id, T_Perm_Type kind);

// The stored rows of the run into run.periods, one per period (periods without a row have no
// amounts); the read's code.
T_Result Load_Budget_Run(std::string_view session_id, T_Budget_Run& run);
// The totals over the run's periods: each period round(total / count) at the amount decimals, the
// last period the remainder. Nothing for an empty run.
void Distribute_Budget(std::string_view session_id, T_Budget_Run& run, long double total_debit,
                       long double total_credit);
// Deletes the run's rows and writes its periods (those with an amount) in one unit of work.
T_Result Save_Budget_Run(std::string_view session_id, const T_Budget_Run& run);
// Deletes the run's rows.
T_Result Delete_Budget_Run(std::string_view session_id, const T_Budget_Run& run);

// The budget rows of one code of one dictionary (an account, a cost centre or an activity: the key)
// over a run of periods, whatever the rows' other two codes: what the budget grids by account, cost
// centre and activity show. A save replaces exactly the rows a load reads (every row of the key in
// the run) in one unit of work. The rows are those without distribution codes: budgets split by
// distribution code (the same table) are the distribution-code budget form's and stay as they are. It refuses a row outside the run (-1154) and two rows of the same
// period and the same other codes (-1130) before anything is written.
enum class T_Budget_Key { Account, Cost_Centre, Project };

struct T_Budget_Row {
  int period = 0;
  std::string account, cost_centre, project;  // the key's own column is the run's code
  long double debit = 0, credit = 0;
  std::string from_date, to_date;
};

struct T_Budget_Key_Run {
  T_Budget_Key key = T_Budget_Key::Account;
  std::string code;
  int first_period = 1;
  int count = 12;
  std::vector<T_Budget_Row> rows;
  // The menu item whose rights a save (add or modify) and a delete need; empty: none asked.
  std::string menu_id;
};

// The table column of a key ("GL_AC_ID", "CC_ID", "PRJ_ID").
const char* Budget_Key_Column(T_Budget_Key key);
// The stored rows of the key's code in the run, in period order and then the other two codes, each
// with its period's dates.
T_Result Load_Budget_Key_Run(std::string_view session_id, T_Budget_Key_Run& run);
// -1130 when a row has the period and the other two codes of an earlier row (its index into
// *duplicate), else 0.
T_Result Check_Budget_Rows(const std::vector<T_Budget_Row>& rows, int* duplicate = nullptr);
// Replaces the key's rows of the run by run.rows (the key's column written from run.code).
T_Result Save_Budget_Key_Run(std::string_view session_id, const T_Budget_Key_Run& run);
// Deletes every row of the key's code in the run.
T_Result Delete_Budget_Key_Run(std::string_view session_id, const T_Budget_Key_Run& run);

}  // namespace zyl
