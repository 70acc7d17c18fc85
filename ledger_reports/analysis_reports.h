#pragma once

// The ledger's analysis reports as data: the balances of one dimension analysed by a second one
// (each code followed by its rows per code of the second dimension), the transaction summary, the
// balances over N periods, the matrix of codes against chosen object codes, the budget reports by
// quarter and by month and the budget comparison. The forms (analysis_report_forms.h) read their
// controls into these criteria; every rule of what a report lists and sums lives here.
//
// The figures of every report come from grouped readings (code_sums.h for the lines, one grouped
// statement for the budget rows), never from a reading per row or per cell: void lines never count
// (VOID below "1" or null), posted-only takes POSTED "1", a code covers its sub-codes.
//
// Safety: every value of the criteria is a literal the query layer binds; the identifiers come from
// the session's dictionaries; the extra WHERE and extra-object lines are code-written.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "ledger_reports/balances_report.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Balances of one dimension analysed by another

struct T_Analysis_Criteria {
  // The analysed dimension: Rep_Type, its range or chosen codes, level, dates, posted, zero
  // balances, reference numbers, currency balances, the advanced selection and extra-object lines.
  T_Balances_Criteria Base;
  std::string Anl_Type;             // the analysis dictionary; "" none
  std::string Anl_From_Id, Anl_To_Id;
  int Anl_Level_No = 0;             // 0: the format's last level
};

struct T_Analysis_Row {
  T_Balances_Row Row;
  bool Sub = false;    // a row of the analysis dimension under the code before it (not in the totals)
  bool Blank = false;  // the empty line after a code's analysis rows
};

// The criteria as the report takes them (the base's, the analysis level within its format and
// below the code level when both sides list the same dictionary). INVALID_FIELD_DATA for an unknown
// dictionary or a code holding a wildcard, INVALID_DATE for a date that is not a day.
T_Result Adjust_Analysis_Criteria(std::string_view session_id, T_Analysis_Criteria& criteria);
// Every row in print order: the codes of the base (restricted to the analysis range when analysed),
// each printed one followed by its analysis rows (the second dimension's codes cut to the analysis
// level, in code order, the lines without a code as "No Code" first, dropped rows kept and marked)
// and a blank row. A failing reading is the answer, never zero rows.
T_Result Analysis_Rows(std::string_view session_id, const T_Analysis_Criteria& criteria,
                       std::vector<T_Analysis_Row>& rows);

// ---------------------------------------------------------------------------------------------
// Transaction summary

struct T_Summary_Criteria {
  std::string Rep_Type = "ACC";
  std::string From_Id, To_Id;
  T_Strings Selected_Codes;  // in place of the range
  int Level_No = 0;          // 0: the format's last level
  std::string From_Date, To_Date;
  bool Posted_Only = false;
  bool Include_Curr = false;          // currency amounts where the currency is analysed or grouped
  bool Include_Zero_Balances = false;  // every code of the range at the level (neither grouped nor by voucher)
  bool Balance_Debit_Credit = false;
  bool JVR_Grouped = false;           // one row per voucher under its voucher group
  bool Include_Open_Balance = true;   // false: the movement of the dates only
  bool Show_Ref_No = false;
  std::string Module;                 // "" every module
  T_Strings Order_List;               // grouping dictionaries, outermost first (at most five)
  T_Strings Extra_Where, Object_Lines;
  T_Bound_Values Object_Values;
};

struct T_Summary_Row {
  std::string Id, AName, LName, Ref_No;
  std::string Jvr_Type, Trans_No;  // the voucher, when grouped by voucher
  T_Strings Order_Values;          // the grouping columns' values, in the order list's order
  T_Trans_Balance Open, Trans;
  bool Printed = true;
  long double Close_Balance() const { return Open.Balance + Trans.Balance; }
};

// A voucher's heading of its group.
struct T_Summary_Voucher {
  std::string Ref_No, Trans_Date, AName, LName;
};

// The criteria as the report takes them: dates in order, the level within the format, zero balances
// without grouping or vouchers, no opening balance by voucher. INVALID_FIELD_DATA for an unknown
// dictionary, more than five grouping dictionaries or a code holding a wildcard; INVALID_DATE.
T_Result Adjust_Summary_Criteria(std::string_view session_id, T_Summary_Criteria& criteria);
// The rows in print order (voucher, grouping values, code), dropped rows kept and marked; the
// vouchers' headings when grouped by voucher ("type;number" keys).
T_Result Summary_Rows(std::string_view session_id, const T_Summary_Criteria& criteria,
                      std::vector<T_Summary_Row>& rows, std::map<std::string, T_Summary_Voucher>* vouchers = nullptr);

// ---------------------------------------------------------------------------------------------
// Codes against chosen object codes (the matrix of the analysis by objects and the code analysis)

struct T_Matrix_Criteria {
  std::string Rep_Type = "ACC";      // the rows' dictionary
  std::string From_Id, To_Id;
  int Level_No = 0;                  // 0: the format's last level
  int Group_Level_No = 0;            // the group band's level (none unless between 0 and the level)
  std::string Obj_Type = "CC";       // the columns' dictionary
  T_Strings Objects;                 // the chosen object codes, in column order
  std::string From_Date, To_Date;
  bool Balances = false;             // every line up to the to date; false: the movement of the dates
  bool Posted_Only = false;
  bool Include_Zero_Data = false;
  bool Show_Ref_No = false;
  T_Strings Extra_Where, Object_Lines;
  T_Bound_Values Object_Values;
};

struct T_Matrix_Row {
  std::string Id, AName, LName, Ref_No;
  std::string Group_Id, Group_AName, Group_LName;  // the row code at the group level
  std::vector<long double> Values;   // one per chosen object: the row code's and its sub-codes' balance
  long double Total = 0;             // of the chosen objects' values
  bool Printed = true;
};

// Every code of the range at the level, in code order, each cell the balance (debit - credit) of the
// row code and its sub-codes restricted to the object code and its sub-codes, from one grouped reading
// of the lines; a row of zero cells dropped (kept, marked) unless zero data is asked for.
// INVALID_FIELD_DATA for an unknown dictionary or a code holding a wildcard, INVALID_DATE.
// The codes of the dictionary at the level (and the detail codes above it), in code order, named.
struct T_Listed_Code {
  std::string Code, AName, LName;
};
T_Result Listed_Codes(std::string_view session_id, std::string_view dict_id, int level, std::vector<T_Listed_Code>& codes);

T_Result Matrix_Rows(std::string_view session_id, const T_Matrix_Criteria& criteria, std::vector<T_Matrix_Row>& rows);

// ---------------------------------------------------------------------------------------------
// Budget reports by quarter and by month

enum class T_Budget_Member { bmQuarter, bmMonths, bmOneMonth };

struct T_Budget_Criteria {
  T_Budget_Member Member = T_Budget_Member::bmQuarter;
  std::string From_Id, To_Id;   // accounts
  int Level_No = 0;             // 0: the format's last level
  bool No_Upper_Level = false;
  int Year_Order = 1;           // the fiscal year, 1 the first
  int Quarter_No = 1;           // up to the quarter (quarter member)
  int Month_No = 1;             // up to the month (months member); the month (one-month member)
  int Up_To_Month = 1;          // one-month member
  T_Strings Extra_Where;        // the advanced selection's cost centres and projects: movement and budget
};

struct T_Budget_Report_Row {
  std::string Id, AName, LName, Ac_Grp;
  std::string Father_Id, Father_AName, Father_LName;
  std::array<long double, 12> Slots{};  // the quarters' (1..4) or the months' movement, 0 past the chosen one
  long double Total = 0;       // of the slots
  long double Prev_Year = 0;   // the previous year's quarters before the chosen one (quarter member)
  long double Budget = 0;      // the budget up to the quarter or month
  long double Year_Budget = 0;  // the budget of the fiscal year's periods
  // One-month member.
  long double Month = 0, Month_Budget = 0, Month_Last_Year = 0;
  long double Total_Up_To = 0, Budget_Up_To = 0, Total_Up_To_Last_Year = 0;
  bool Printed = true;          // the account or one under it keeps a budget
};

// The done ratio: movement / budget x 100, signed, so a revenue's credit movement against its credit
// budget is a positive share and a refund against a spending budget a negative one; |movement| /
// budget x 100 where `absolute` (the quarter report's). Nothing when the budget is 0. Rows and footers
// alike (a footer's ratio is that of its sums).
bool Budget_Ratio(long double movement, long double budget, long double& ratio, bool absolute = false);

// The periods of the criteria: S the first period of the year, p the periods of a year.
struct T_Budget_Periods {
  int S = 0, Per_Year = 12;
};
T_Result Budget_Periods(std::string_view session_id, const T_Budget_Criteria& criteria, T_Budget_Periods& periods);

// Every account of the range at the level (one-month member: budgetary accounts only), in code order,
// with its movement (every voucher line not void, posted or not) and budgets; an account without a
// budget under its code is kept, marked not printed. The movement from one grouped reading of the
// lines, the budgets from one grouped reading of the budget rows.
T_Result Budget_Rows(std::string_view session_id, const T_Budget_Criteria& criteria, std::vector<T_Budget_Report_Row>& rows);

// ---------------------------------------------------------------------------------------------
// Budget comparison

struct T_Compare_Budget_Criteria {
  std::string Rep_Type = "ACC";        // "ACC", "CC" or "PRJ": the dimensions the budget rows carry
  std::string From_Id, To_Id;
  int Id_Level_No = 0;                 // 0: the format's last level
  std::string Grp_Type;                // "" none
  std::string Grp_From_Id, Grp_To_Id;
  int Grp_Level_No = 0;
  int From_Period = 0, To_Period = 0;               // the budget of the period range
  int From_Budget_Period = 0, To_Budget_Period = 0;  // the total budget, and which codes are listed
  std::string From_Date, To_Date;      // the movement
  bool Posted_Only = false;
  bool Include_Zero_Balances = false;  // codes whose total budget nets to zero print too
  T_Strings Extra_Where;               // on TRANS columns the lines and the budget rows share
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;
};

struct T_Compare_Budget_Row {
  std::string Id, AName, LName;
  std::string Grp_Id, Grp_AName, Grp_LName;     // the group code at its level
  std::string Level_Grp_Id, Detail_Grp_Id;      // the group's and the code's upper level
  long double Trans = 0, Budget = 0, Total_Budget = 0;
  bool Printed = true;
  long double Variance() const { return Budget - Trans; }
};

// The variance ratio ((budget - movement) / budget x 100) and the done ratio (movement / total budget
// x 100); nothing when the divisor is 0.
bool Variance_Ratio(const T_Compare_Budget_Row& row, long double& ratio);
bool Done_Ratio(const T_Compare_Budget_Row& row, long double& ratio);

// The criteria as the report takes them (dates and periods in order, levels within the formats, the
// group level below the code level for one dictionary). INVALID_FIELD_DATA for a dimension the budget
// rows do not carry or a code holding a wildcard; INVALID_DATE.
T_Result Adjust_Compare_Budget_Criteria(std::string_view session_id, T_Compare_Budget_Criteria& criteria);
// The codes (under their group codes) that have budget rows in the total range, at their levels, in
// group then code order; the movement from one grouped reading of the lines, the budgets from one of
// the budget rows.
T_Result Compare_Budget_Rows(std::string_view session_id, const T_Compare_Budget_Criteria& criteria,
                             std::vector<T_Compare_Budget_Row>& rows);

}  // namespace zyl
