#pragma once

// The ledger's balance routines: debit, credit and currency totals of accounts and other ledger codes,
// for reports, statements, inquiries and processes (the reporting layer calls these under its own
// names). The rules that make the ledger's figures live here once:
//  - void lines never count (a null VOID is not void);
//  - posted flag "1": posted lines only; "0": every line, a null POSTED counting as "0";
//  - the year-start rule: balance-sheet accounts (groups "0", "1") accumulate from the from date,
//    income-statement accounts (groups "2", "3") from the start of the fiscal year that holds the day
//    after the to date;
//  - a code selects its sub-codes through the LIKE pattern of its level.
// The lines are read from GL_TRANS_VIEW_TBL (GL lines and the other modules' waiting lines) for every
// figure, posted-only ones included: its voucher lines count only while their header exists and take
// the header's void and posted flags, so no figure can count what another leaves out.
//
// Values are bound literals; the extra condition is a code-written fragment (never typed text),
// placed after "And".

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Data_Table;

// The pattern of a code and every code under it in the dictionary's levels: the code itself at the
// last level, else its significant head, the separator and "%". The code is taken in its full form.
std::string Get_ACC_Like_Code(std::string_view session_id, std::string_view code);
std::string Get_CC_Like_Code(std::string_view session_id, std::string_view code);
std::string Get_PRJ_Like_Code(std::string_view session_id, std::string_view code);
std::string Get_ID_Like_Code(std::string_view session_id, std::string_view code);

// The start date of the first period of the GL fiscal year holding the earlier of the date's period
// and the first open period.
std::string Get_Year_Start_Date(std::string_view session_id, std::string_view date);
// The 1-based interval of `months` months, counted from the start date, that holds the date.
int Get_Interval_No(std::string_view start_date, int months, std::string_view date);

// The routines that read lines take, last, object conditions: lines the query layer expands into
// dictionary filters and joined tables (a dictionary's "##" ... "%%" lines) or copies (plain lines),
// all put in parentheses after WHERE. Like the extra condition they are code-written, never typed.

// Totals of the account and its sub-accounts.
T_Result Get_Acc_Balance(std::string_view session_id, std::string_view account, T_Logic year_start,
                         T_Trans_Balance& balance, std::string_view extra_condition, T_Logic posted,
                         std::string_view to_date, std::string_view from_date,
                         const T_Strings& object_conditions = {});
// Totals per code of a dictionary ("ACC" when empty) into the table: columns ID (when grouped), AC_GRP,
// AC_RSLT, ANAME, LNAME, CUR_DEBIT, CUR_CREDIT, DEBIT, CREDIT.
T_Result Get_Code_Balances_Table(std::string_view session_id, std::string_view dict_id, std::string_view from_code,
                                 O_Data_Table& table, std::string_view extra_condition, T_Logic posted,
                                 std::string_view to_date, std::string_view from_date, T_Logic year_start,
                                 const T_Strings& code_list, std::string_view to_code,
                                 const T_Strings& object_conditions = {});
// Totals per account: GL_AC_ID, AC_GRP, AC_RSLT, SUM_CURR_DEBIT, SUM_CURR_CREDIT, CURR_BALANCE,
// SUM_DEBIT, SUM_CREDIT, BALANCE, ACC_ANAME, ACC_LNAME, DETAILED.
T_Result Get_Acc_Balances_Table(std::string_view session_id, O_Data_Table& table, T_Logic year_start,
                                std::string_view extra_condition, T_Logic posted, std::string_view to_date,
                                std::string_view from_date, const T_Strings& object_conditions = {});
// Up to the day before the date, from the beginning, with the year-start rule.
T_Result Get_Acc_Balances_Before(std::string_view session_id, O_Data_Table& table, std::string_view date,
                                 std::string_view extra_condition, T_Logic posted,
                                 const T_Strings& object_conditions = {});
// Totals per interval of fiscal periods (periods per interval) or of months, intervals 1 to 12;
// lines of a later interval are ignored.
T_Result Get_Acc_Period_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                                 T_Year_Trans_Balance& year, std::string_view extra_condition, T_Logic posted,
                                 int periods_per_interval, std::string_view to_date,
                                 const T_Strings& object_conditions = {});
T_Result Get_Acc_Month_Balances(std::string_view session_id, std::string_view account, std::string_view from_date,
                                T_Year_Trans_Balance& year, std::string_view extra_condition, T_Logic posted,
                                int months_per_interval, int intervals, const T_Strings& object_conditions = {});

// Budget totals of the account and its sub-accounts over a range of periods ("001" ...).
T_Result Get_Acc_Budget_Balance(std::string_view session_id, std::string_view account, std::string_view from_period,
                                T_Trans_Balance& balance, std::string_view extra_condition,
                                std::string_view to_period);
// GL_AC_ID, BUDGET_BALANCE, BUDGET_DEBIT, BUDGET_CREDIT, ACC_ANAME, ACC_LNAME.
T_Result Get_Budget_Balances_Table(std::string_view session_id, O_Data_Table& table, std::string_view from_period,
                                   const T_Strings& extra_lines, std::string_view extra_condition,
                                   std::string_view to_period);

// The trial balance of every account in one reading: opening (before the from date, with the
// year-start rule), period (from .. to) and closing debit and credit. Columns GL_AC_ID, AC_GRP,
// OPEN_DEBIT, OPEN_CREDIT, PERIOD_DEBIT, PERIOD_CREDIT, CLOSE_DEBIT, CLOSE_CREDIT.
T_Result Get_Trial_Balance_Table(std::string_view session_id, O_Data_Table& table, std::string_view from_date,
                                 std::string_view to_date, T_Logic posted);

// "أصول", "خصوم", "إيرادات", "مصروفات" / "ASSETS", "LIABILITY", "REVENUE", "EXPENSES" for "0" to "3";
// any other group leaves the text as it was.
void Get_Ac_Grp_AName(std::string_view group, std::string& name);
void Get_Ac_Grp_LName(std::string_view group, std::string& name);

}  // namespace zyl
