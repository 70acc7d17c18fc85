#pragma once

// Routines the ledger's forms, processes and reports share below the level of a form: the group of
// an account, the vouchers of a date range that do not balance, whether a cost centre or activity is
// bound to a JV type, whether an account (or one under it) is budgetary, and whether an analytical
// number fits an account on a voucher line. Every value reaches SQL bound.

#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// AC_GRP of the account; empty when it does not exist.
std::string Get_Acc_Group(std::string_view session_id, std::string_view account);

// A voucher whose debit and credit differ.
struct T_Unbalanced_JV {
  std::string JVR_Type;
  std::string Trans_No;
  long double Difference = 0;  // rounded debit sum minus rounded credit sum
};

// The vouchers dated from .. to (inclusive) whose debit and credit sums, each rounded to two
// decimals, differ by more than 0.01 either way. Void vouchers never count (a null VOID is not void).
// The query's code; the list holds the vouchers in type and number order.
T_Result Find_Unbalanced_JVs(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                             std::vector<T_Unbalanced_JV>& found);
// "1" when every voucher of the range balances. Otherwise "0", after showing the list in the language
// through the message box (a heading, a column line, a rule and one line per voucher: type, number
// and the absolute difference); the lines shown are also handed back when asked. A range that could
// not be read is not called balanced: "0" and the read's failure shown as a numbered message.
T_Logic Check_Unbalanced_JVs(std::string_view session_id, T_Language language, std::string_view from_date,
                             std::string_view to_date, T_Strings* shown_lines = nullptr);

// "1" when a JV type names the activity (or the cost centre) as its default.
T_Logic Is_PRJ_In_JVR_Type(std::string_view session_id, std::string_view prj_id);
T_Logic Is_CC_In_JVR_Type(std::string_view session_id, std::string_view cc_id);

// "0" for an empty code; else "1" when the account or an account under it is budgetary.
T_Logic Acc_Has_Budget(std::string_view session_id, std::string_view account);

// Whether the analytical number fits the account of a voucher line; 0, or the code to show:
//  - no account: fits only without analytical number (GL message 4);
//  - the account must be a valid detail account (its Valid_Class code);
//  - an account linked to analytical numbers needs one (GL message 67) that is valid and bound to
//    this very account (GL message 66);
//  - any other account takes no number or a valid one bound to no account (GL message 66).
// On success the analytical number's row (its names) is handed back when asked.
T_Result Valid_Acc_Analytical_Cell(std::string_view session_id, std::string_view account,
                                   std::string_view analytical_no, O_Flds* analytical_row = nullptr);

// --- balances by result type (over Get_Acc_Balance of balances.h; posted "1" counts posted vouchers
// only). The extra condition is a code-written fragment on the alias ACC of the account table,
// never typed text.

// The account's and its sub-accounts' movement from .. to (inclusive).
T_Result Get_Acc_Period_Balance(std::string_view session_id, std::string_view account, std::string_view from_date,
                                T_Trans_Balance& balance, std::string_view condition, T_Logic posted,
                                std::string_view to_date, const T_Strings& object_lines = {},
                                const T_Bound_Values* bound = nullptr);
// The balance up to the day before the date: balance-sheet accounts from the beginning, revenue and
// expense accounts from the start of their fiscal year.
T_Result Get_Acc_Open_Balance(std::string_view session_id, std::string_view account, std::string_view date,
                              T_Trans_Balance& balance, std::string_view condition, T_Logic posted,
                              const T_Strings& object_lines = {}, const T_Bound_Values* bound = nullptr);
// Get_Acc_Period_Balance with both dates one year earlier.
T_Result Get_Acc_Last_Year_Balance(std::string_view session_id, std::string_view account,
                                   std::string_view from_date, T_Trans_Balance& balance,
                                   std::string_view condition, T_Logic posted, std::string_view to_date);

// The family by result type: each adds its condition on ACC.AC_RSLT to the given one (joined by
// " And ", the given one first when there is one).
enum class T_GL_Result_Kind { rkProfitLoss, rkOperation, rkTrading, rkOperationTrading };
// The condition a kind adds.
std::string GL_Result_Condition(T_GL_Result_Kind kind);
T_Result Get_Result_Acc_Open_Balance(T_GL_Result_Kind kind, std::string_view session_id, std::string_view account,
                                     std::string_view date, T_Trans_Balance& balance, std::string_view condition,
                                     T_Logic posted);
T_Result Get_Result_Acc_Period_Balance(T_GL_Result_Kind kind, std::string_view session_id,
                                       std::string_view account, std::string_view from_date,
                                       T_Trans_Balance& balance, std::string_view condition, T_Logic posted,
                                       std::string_view to_date);

}  // namespace zyl
