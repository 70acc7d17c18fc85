#pragma once

// The ledger's balance routines: debit, credit and currency totals of accounts and other ledger codes,
// for reports, statements, inquiries and processes. One implementation; every report, inquiry and
// statement that shows a balance goes through it. The rules that make the ledger's figures live here
// once:
//  - void lines never count (a null VOID is not void);
//  - posted flag "1": posted lines only; "0": every line, a null POSTED counting as "0" (in the
//    twelve-slot pair too);
//  - the year-start rule: balance-sheet accounts (groups "0", "1") accumulate from the from date,
//    income-statement accounts (groups "2", "3") from the start of the fiscal year that holds the day
//    after the to date;
//  - a code selects its sub-codes through the LIKE pattern of its level.
// The lines are those of GL_TRANS_VIEW_TBL (GL lines and the other modules' waiting lines) for every
// figure, posted-only ones included: its voucher lines count only while their header exists and take
// the header's void and posted flags, so no figure can count what another leaves out. They are read
// through the view's two parts (GL_Trans_View_Parts), each its statement's own source, which the engine
// reads by the lines' indexes; the view itself would be copied whole and sorted first. An extra
// condition names the view's columns (TRANS.POSTED is the header's).
//
// Safety: every value (codes, dates, periods) reaches the engine as a bound parameter; a date that is
// not "YYYY-MM-DD" of the session's calendar answers INVALID_DATE, a code holding a LIKE wildcard or a
// control character and a period that is not digits answer INVALID_FIELD_DATA, before anything is read.
// A statement that fails is the routine's error, never a zero balance. The extra condition and the
// extra-object lines are code-written fragments (never typed text); the condition goes after "And".
//
// Arguments, in the same order in every routine: session id, code, year-start flag, from date, to
// date, posted flag, extra condition, extra-object lines, then what is filled. Dates "YYYY-MM-DD"; an
// empty text or "0000-00-00" is no date. An extra condition may hold value slots (a compiled filter,
// a code typed in a definition): their values come last, bound, never written into the text.

#include <string>
#include <string_view>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Data_Table;

// The pattern of a code and every code under it in the dictionary's levels: the code itself at the
// last level, else its significant head, the separator and "%". The code is taken in its full form.
std::string Get_Acc_Like_Code(std::string_view session_id, std::string_view code);
std::string Get_CC_Like_Code(std::string_view session_id, std::string_view code);
std::string Get_PRJ_Like_Code(std::string_view session_id, std::string_view code);
std::string Get_ID_Like_Code(std::string_view session_id, std::string_view code);
inline std::string Get_ACC_Like_Code(std::string_view session_id, std::string_view code) {
  return Get_Acc_Like_Code(session_id, code);
}

// The start date of the first period of the GL fiscal year holding the earlier of the date's period
// and the first open period.
std::string Get_Fiscal_Year_Start(std::string_view session_id, std::string_view date);
// The 1-based slot of `months` months, counted from the from date, that holds the date: each slot
// starts the day after the one before ends and ends its months later, less one day. 0 for months
// below 1 or a date before the from date (neither has a slot).
int Get_Month_Slot_No(std::string_view from_date, int months, std::string_view date);

// The extra-object lines, last before what is filled: lines the query layer expands into dictionary
// filters and joined tables (a dictionary's "##" ... "%%" lines) or copies (plain lines), all put in
// parentheses after WHERE. Where a routine takes `bound`, the value slots of those lines number from 0
// in it (the extra-object filter's conditions keep their values out of the SQL text).

// Totals per code of a dictionary ("ACC" when empty) into the table: columns CUR_DEBIT, CUR_CREDIT,
// DEBIT, CREDIT, and when grouped (a from or to code holding a value, or a code list) ID, AC_GRP,
// AC_RSLT, ANAME, LNAME, rows by account group, then code. Equal from and to codes select the code's
// subtree.
T_Result Get_Dict_Balances_Table(std::string_view session_id, std::string_view dict_id, std::string_view from_code,
                                 std::string_view to_code, const T_Strings& code_list, T_Logic year_start,
                                 std::string_view from_date, std::string_view to_date, T_Logic posted,
                                 std::string_view extra_condition, const T_Strings& object_lines,
                                 O_Data_Table& table, const T_Bound_Values* bound = nullptr);
// The balance family's name for the totals per code of a dictionary.
inline T_Result Get_Code_Balances_Table(std::string_view session_id, std::string_view dict_id,
                                        std::string_view from_code, std::string_view to_code,
                                        const T_Strings& code_list, T_Logic year_start, std::string_view from_date,
                                        std::string_view to_date, T_Logic posted, std::string_view extra_condition,
                                        const T_Strings& object_lines, O_Data_Table& table,
                                        const T_Bound_Values* bound = nullptr) {
  return Get_Dict_Balances_Table(session_id, dict_id, from_code, to_code, code_list, year_start, from_date, to_date,
                                 posted, extra_condition, object_lines, table, bound);
}
// Totals of the account and its sub-accounts (of every account for an empty code).
T_Result Get_Acc_Balance(std::string_view session_id, std::string_view account, T_Logic year_start,
                         std::string_view from_date, std::string_view to_date, T_Logic posted,
                         std::string_view extra_condition, const T_Strings& object_lines,
                         T_Trans_Balance& balance, const T_Bound_Values* bound = nullptr);
// The order the ledger's processes were written against.
inline T_Result Get_Acc_Balance(std::string_view session_id, std::string_view account, T_Logic year_start,
                                T_Trans_Balance& balance, std::string_view extra_condition, T_Logic posted,
                                std::string_view to_date, std::string_view from_date,
                                const T_Strings& object_lines = {}) {
  return Get_Acc_Balance(session_id, account, year_start, from_date, to_date, posted, extra_condition,
                         object_lines, balance);
}
// Totals per account with movement: GL_AC_ID, AC_GRP, AC_RSLT, SUM_CURR_DEBIT, SUM_CURR_CREDIT,
// CURR_BALANCE, SUM_DEBIT, SUM_CREDIT, BALANCE, ACC_ANAME, ACC_LNAME, DETAILED.
T_Result Get_Acc_Balances_Table(std::string_view session_id, O_Data_Table& table, T_Logic year_start,
                                std::string_view from_date, std::string_view to_date, T_Logic posted,
                                std::string_view extra_condition, const T_Strings& object_lines = {},
                                const T_Bound_Values* bound = nullptr);
// Every account's balance brought forward at the date: up to the day before, with the year-start rule.
T_Result Get_Acc_Balances_Before_Date(std::string_view session_id, O_Data_Table& table, std::string_view date,
                                      T_Logic posted, std::string_view extra_condition,
                                      const T_Strings& object_lines = {},
                                      const T_Bound_Values* bound = nullptr);
inline T_Result Get_Acc_Open_Balances_Table(std::string_view session_id, O_Data_Table& table,
                                            std::string_view date, T_Logic posted,
                                            std::string_view extra_condition,
                                            const T_Strings& object_lines = {},
                                            const T_Bound_Values* bound = nullptr) {
  return Get_Acc_Balances_Before_Date(session_id, table, date, posted, extra_condition, object_lines, bound);
}
// Movement in twelve slots of fiscal periods (periods per slot; 0 counts as 1) from the from date's
// period up to the to date, or of months from the from date; a line of a later slot is not counted.
T_Result Get_Acc_Periods_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                                  std::string_view to_date, int periods_per_slot, T_Logic posted,
                                  std::string_view extra_condition, const T_Strings& object_lines,
                                  T_Year_Trans_Balance& year);
T_Result Get_Acc_Months_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                                 int slots, int months_per_slot, T_Logic posted, std::string_view extra_condition,
                                 const T_Strings& object_lines, T_Year_Trans_Balance& year);
// The balance family's names for the two slot routines: slots of fiscal periods, slots of months.
inline T_Result Get_Acc_Period_Balances(std::string_view session_id, std::string_view account,
                                        std::string_view from_date, std::string_view to_date, int periods_per_slot,
                                        T_Logic posted, std::string_view extra_condition,
                                        const T_Strings& object_lines, T_Year_Trans_Balance& year) {
  return Get_Acc_Periods_Balances(session_id, account, from_date, to_date, periods_per_slot, posted, extra_condition,
                                  object_lines, year);
}
inline T_Result Get_Acc_Month_Balances(std::string_view session_id, std::string_view account,
                                       std::string_view from_date, int slots, int months_per_slot, T_Logic posted,
                                       std::string_view extra_condition, const T_Strings& object_lines,
                                       T_Year_Trans_Balance& year) {
  return Get_Acc_Months_Balances(session_id, account, from_date, slots, months_per_slot, posted, extra_condition,
                                 object_lines, year);
}

// Budget totals of the account and its sub-accounts over a range of periods ("001" ...), every cost
// centre and project unless the condition narrows them (aliases TRANS for the budget, B the account).
T_Result Get_Acc_Budget_Balance(std::string_view session_id, std::string_view account, std::string_view from_period,
                                std::string_view to_period, std::string_view extra_condition,
                                T_Trans_Balance& balance);
// GL_AC_ID, BUDGET_BALANCE, BUDGET_DEBIT, BUDGET_CREDIT, ACC_ANAME, ACC_LNAME.
T_Result Get_Budget_Balances_Table(std::string_view session_id, O_Data_Table& table, std::string_view from_period,
                                   std::string_view to_period, std::string_view extra_condition,
                                   const T_Strings& extra_lines);

// The transactions view every figure is read from, made when the location has none yet (a fresh one:
// preparing a location does not make it); 0, or the error of making it.
T_Result Ensure_GL_Trans_Source(std::string_view session_id);

// True when the company's GL parameter "GL_USE_AC_REF_NO" is "1".
bool Use_Acc_Ref_No(std::string_view session_id);
inline bool Use_Ac_Ref_No(std::string_view session_id) { return Use_Acc_Ref_No(session_id); }

// The trial balance of every account in one reading: opening (before the from date, with the
// year-start rule), period (from .. to) and closing debit and credit. Columns GL_AC_ID, AC_GRP,
// OPEN_DEBIT, OPEN_CREDIT, PERIOD_DEBIT, PERIOD_CREDIT, CLOSE_DEBIT, CLOSE_CREDIT.
// Trial_Balance_Statement is the statement it reads (before the closing columns are worked out).
T_Strings Trial_Balance_Statement(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                                  T_Logic posted);
T_Result Get_Trial_Balance_Table(std::string_view session_id, O_Data_Table& table, std::string_view from_date,
                                 std::string_view to_date, T_Logic posted);

// "أصول", "خصوم", "إيرادات", "مصروفات" / "ASSETS", "LIABILITY", "REVENUE", "EXPENSES" for "0" to "3";
// any other group leaves the text as it was.
void Get_Ac_Grp_AName(std::string_view group, std::string& name);
void Get_Ac_Grp_LName(std::string_view group, std::string& name);

}  // namespace zyl
