#pragma once

// The financial statements as data: the trial balance (by dates or by a range of periods), the
// income statement with comparison columns, the balance sheet with comparisons, the classic balance
// sheet and the cash flow statement. The criteria forms fill a criteria record, the report forms
// print what these answer; the tests and the benchmark read the same figures.
//
// The rules every statement shares live here once:
//  - balances are sums of debit - credit of the transactions view joined to the chart by account,
//    void lines never counting (VOID < "1" or VOID is null), posted lines only when asked;
//  - an account stands for its whole subtree (the codes its LIKE pattern selects);
//  - the year-start rule applies to opening balances of revenue and expense accounts only;
//  - a statement at level L lists the accounts of level L plus the detail accounts of shallower
//    branches, so every line counts once.
// The figures of a statement come from one reading of the lines, summed per account and per date
// window, then added up per listed account over its subtree; a reading that fails stops the
// statement with its error (nothing prints zeros in its place).
//
// Safety: every value of the criteria reaches SQL as a bound value; the identifiers written into
// the statements come from a fixed set (the dimension columns below); codes holding a LIKE
// wildcard or a control character are refused (-1108) before anything is read.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "ledger/gl_filters.h"

namespace zyl {

// An account of the chart as the statements read it.
struct T_Stmt_Account {
  std::string Code, AName, LName, AShort, LShort, Ref_No;
  std::string Group, Result, BS_Type, Cash_Flow;  // AC_GRP, AC_RSLT, B_S_AC_TYPE, CASH_FLOW
  int Level = 0;
  bool Detailed = false;
  bool Has_Budget = false;  // HAS_BUDGET: the account is budgeted
};

// The scope of a statement: the company, one cost centre or one project (with its subtree).
enum class T_Stmt_Scope { ssCompany = 0, ssCost_Center = 1, ssProject = 2 };

// ---------------------------------------------------------------------------------------------
// Trial balance

struct T_TB_Criteria {
  std::string From_Date, To_Date;  // the movement range; the opening balance is everything before it
  int Level = 0;                   // 0: the code format's last level
  bool Posted_Only = false;
  bool Include_Zero = true;  // rows whose opening, movement debit and credit are all 0 too
  T_Stmt_Scope Scope = T_Stmt_Scope::ssCompany;
  std::string Id_Code;  // the cost centre or project
  bool Budget = false;
  std::string From_Period, To_Period;  // "001": the budget range
  T_Strings Object_Lines;              // the extra-object filter's lines
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
};

struct T_TB_Row {
  T_Stmt_Account Acc;
  std::string Group_Code;  // the ancestor at the level above (grouping), empty at level 1
  std::string Group_AName, Group_LName;  // its names (empty when no account has that code)
  T_Trans_Balance Open, Trans, Budget;
  long double Close() const { return Open.Balance + Trans.Balance; }
  long double Open_Debit() const { return Open.Balance > 0 ? Open.Balance : 0; }
  long double Open_Credit() const { return Open.Balance < 0 ? -Open.Balance : 0; }
  long double Close_Debit() const { return Close() > 0 ? Close() : 0; }
  long double Close_Credit() const { return Close() < 0 ? -Close() : 0; }
};

struct T_Trial_Balance {
  std::vector<T_TB_Row> Rows;
  // Column totals of the listed rows.
  long double Open_Debit = 0, Open_Credit = 0, Trans_Debit = 0, Trans_Credit = 0, Close_Debit = 0,
              Close_Credit = 0, Budget = 0;
};

T_Result Trial_Balance(std::string_view session_id, const T_TB_Criteria& criteria, T_Trial_Balance& out);
// The first day of the first period and the last day of the last ("001" ... or plain numbers).
T_Result Period_Range_Dates(std::string_view session_id, std::string_view from_period, std::string_view to_period,
                            std::string& from_date, std::string& to_date);

// ---------------------------------------------------------------------------------------------
// Income statement

struct T_IS_Criteria {
  std::string From_Date, To_Date;
  int Level = 0;  // 0: the last level
  bool Posted_Only = false;
  bool Exclude_Close_AC = true;  // the year's profit account (GL_PROF_REV) has no line
  // A range of one dimension: "CC_ID", "PRJ_ID", "ID_ID", "JVR_TYPE" or a distribution column ("DA_" +
  // a dictionary id).
  std::string Dim_Field, From_Id, To_Id;
  std::string Dim_Dict;  // the dimension's dictionary (its codes' names)
  int Periods = 0;   // earlier ranges compared (0 .. 5)
  int Months = 12;   // months between the ranges (1 .. 12)
  bool Budget = false;
  std::string From_Period, To_Period;
  bool Include_Zero = false;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
  // The report filter chosen (a stored filter's items): a condition on the lines, its values bound.
  std::vector<T_Filter_Item> Filter;
};

struct T_IS_Row {
  int Type = 0;  // T_Income_statment_Type
  T_Stmt_Account Acc;
  std::string Group_Code;            // the ancestor at the level above
  std::string Group_AName, Group_LName, Group_Group;  // its names and group (empty when none)
  std::vector<long double> Balance;  // raw debit - credit per column (0 .. Periods)
  long double Total = 0;             // raw sum over the columns
  long double Budget = 0;            // raw budget debit - credit
  // The signed figure of a column under the sign rule.
  long double Signed(std::size_t column) const;
};

struct T_Income_Statement {
  std::vector<T_IS_Row> Rows;  // by type, then code
  // Signed sums per type, per column; slot Periods + 1 is the sum over the columns.
  std::array<std::vector<long double>, 4> Sections;
  std::vector<std::pair<std::string, std::string>> Column_Dates;  // from, to of each column
  // Accounts of groups "2"/"3" whose result class is none of "0", "1", "2" and that have movement:
  // the run is refused naming them (their movement would vanish from the statement).
  T_Strings Unclassified;
  // Signed budget sums per type of the printed rows (with the budget only).
  std::array<long double, 4> Budget{};
  long double R(int type, std::size_t slot) const;
  long double Gross(std::size_t s) const { return R(0, s) - R(1, s); }
  long double Net_Without_Non_Activity_Revenue(std::size_t s) const { return R(0, s) - R(1, s) - R(2, s); }
  long double Net(std::size_t s) const { return R(0, s) + R(3, s) - R(1, s) - R(2, s); }
};

inline constexpr T_Result STMT_UNCLASSIFIED_ACCOUNTS = -1108;  // "Invalid Data in The Current Field"

T_Result Income_Statement(std::string_view session_id, const T_IS_Criteria& criteria, T_Income_Statement& out);

// ---------------------------------------------------------------------------------------------
// Balance sheet with comparisons

struct T_BS_Criteria {
  std::string From_Date, To_Date;  // the statement date; the from date starts the movement column
  int Level = 0;
  bool Posted_Only = true;
  bool Include_Zero = false;
  bool Include_Open = false, Include_Trans = false, Budget = false;
  int Years = 0;  // previous years compared (0 .. 5)
  T_Stmt_Scope Scope = T_Stmt_Scope::ssCompany;
  std::string Id_Code;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
};

// The ancestors of a balance sheet's row one and two levels above the statement's level (codes
// empty above level 1), with their names and short names (empty when no account has that code).
struct T_Stmt_Groups {
  std::string Group_Code1, Group_Code2;
  std::string Group1_AName, Group1_LName, Group2_AName, Group2_LName, Group2_AShort, Group2_LShort;
};

struct T_BS_Row : T_Stmt_Groups {
  T_Stmt_Account Acc;
  long double Open = 0, Trans = 0, Close = 0, Budget = 0;
  std::array<long double, 5> Prev{};
};

struct T_Balance_Sheet {
  std::vector<T_BS_Row> Rows;  // assets, then liabilities, each by code
  long double Open = 0, Trans = 0, Close = 0, Budget = 0;  // raw totals of every listed row
  std::array<long double, 5> Prev{};
  long double Assets = 0, Liabilities = 0;  // raw closing totals of the two groups
  std::vector<std::string> Prev_Dates;      // the statement date N years back
};

// The variance ratio of a row: closing ÷ budget × 100, signed; none when the budget is 0.
std::optional<long double> Get_Variance_Ratio(long double close, long double budget);

T_Result Balance_Sheet(std::string_view session_id, const T_BS_Criteria& criteria, T_Balance_Sheet& out);

// ---------------------------------------------------------------------------------------------
// Classic balance sheet

struct T_Classic_BS_Criteria {
  std::string To_Date;
  int Level = 0;
  bool Posted_Only = true;
  bool Include_Zero = true;
  T_Stmt_Scope Scope = T_Stmt_Scope::ssCompany;
  std::string Id_Code;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
};

enum class T_Classic_Section { csFixed_Assets = 0, csCurrent_Assets = 1, csCurrent_Liabilities = 2, csShare_Holders = 3 };

struct T_Classic_Row : T_Stmt_Groups {
  T_Stmt_Account Acc;
  long double Balance = 0;  // raw debit - credit
};

struct T_Classic_Balance_Sheet {
  std::array<std::vector<T_Classic_Row>, 4> Sections;  // printed rows only
  std::array<long double, 4> Totals{};                  // raw totals (zero rows counted)
  long double Profit = 0;                               // raw: revenues and expenses up to the date
  long double FA() const { return Totals[0]; }
  long double CA() const { return Totals[1]; }
  long double CL() const { return Totals[2]; }
  long double FL() const { return Totals[3]; }
  // Credit totals are negative: current liabilities are added.
  long double Working_Capital() const { return CA() + CL(); }
  long double Net_Investment() const { return FA() + CA() + CL(); }
  long double Net_Share_Holders() const { return FL() + Profit; }
};

T_Result Classic_Balance_Sheet(std::string_view session_id, const T_Classic_BS_Criteria& criteria,
                               T_Classic_Balance_Sheet& out);

// ---------------------------------------------------------------------------------------------
// Cash flow

struct T_CF_Criteria {
  std::string From_Date, To_Date;
  int Level = 0;
  bool Posted_Only = false;
  bool Exclude_Close_AC = true;
  std::string Dim_Field, From_Id, To_Id;
  std::string Dim_Dict;
  bool Include_Zero = true;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
  std::vector<T_Filter_Item> Filter;  // the report filter chosen, as on the income statement
};

// The sections of the statement's rows.
enum class T_CF_Section { cfAssets = 0, cfLiabilities = 1, cfInvesting = 2, cfFinancing = 3 };

struct T_CF_Row {
  T_CF_Section Section = T_CF_Section::cfAssets;
  std::string Code;          // the run's last account
  std::string Parent_Code;   // the run's account at the chosen level
  std::string AName, LName;  // the parent's names (the row's own when the parent is missing)
  std::string Ref_No;
  long double Amount = 0;    // credit - debit over the period
};

// An account whose movement in the period no part of the statement counts.
struct T_CF_Uncounted {
  std::string Code, AName, LName;
  long double Amount = 0;  // credit - debit over the period: what it would have brought to the cash
};

struct T_Cash_Flow {
  std::vector<T_CF_Row> Rows;
  std::array<long double, 4> Section_Totals{};
  // Revenues - expenses, each revenue or expense account once whatever its class, plus the other
  // accounts of the profit-and-loss class turned round.
  long double Profit = 0;
  long double Operations() const { return Profit + Section_Totals[0] + Section_Totals[1]; }
  long double Investing() const { return Section_Totals[2]; }
  long double Financing() const { return Section_Totals[3]; }
  long double Net() const { return Operations() + Investing() + Financing(); }
  long double Opening_Cash = 0;
  long double Closing_Cash() const { return Opening_Cash + Net(); }
  // The self-check: the cash-class accounts' balance at the end date, which the closing cash equals
  // when every moved account is counted once; where it does not, the accounts left out.
  long double Cash_At_End = 0;
  bool Balanced = true;  // closing cash = Cash_At_End at the amounts' decimals
  std::vector<T_CF_Uncounted> Uncounted;
  // Credit - debit of the period's lines read: 0 unless the range or the filter took part of a
  // voucher's lines (a voucher of the range crossing other codes); the statement is short by it.
  long double Outside_Range = 0;
};

// GL message 91: no account of the chart has a cash-flow class.
inline constexpr T_Result GL_MSG_NO_CASH_FLOW_CLASS = 91;

// The cash flow of the criteria; GL_MSG_NO_CASH_FLOW_CLASS when no account has a cash-flow class.
T_Result Cash_Flow(std::string_view session_id, const T_CF_Criteria& criteria, T_Cash_Flow& out);

// ---------------------------------------------------------------------------------------------
// Operational, trading and profit-and-loss statements

// The family's members: which result classes (AC_RSLT) of the detail accounts each counts.
enum class T_Result_Member { rmOper_Trading = 0, rmOperational = 1, rmTrading = 2, rmProfit_Loss = 3 };

// Whether a result class counts in the member's statement.
bool Member_Counts(T_Result_Member member, std::string_view result);

struct T_RS_Criteria {
  T_Result_Member Member = T_Result_Member::rmOper_Trading;
  std::string From_Date, To_Date;      // the movement; the opening runs from the fiscal year's start
  std::string From_Period, To_Period;  // "001": the budget range
  int Level = 0;
  bool Posted_Only = true;
  // A range of one dimension (as the income statement's).
  std::string Dim_Field, From_Id, To_Id, Dim_Dict;
  bool Budget = false, Last_Year = false;  // not in the profit-and-loss member
  bool Include_Zero = true;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;
};

struct T_RS_Row : T_Stmt_Groups {
  T_Stmt_Account Acc;
  // Raw debit - credit of the account's subtree, counting only detail accounts of the member's classes.
  T_Trans_Balance Open, Trans, Budget, Last_Year;
};

struct T_Result_Statement {
  std::vector<T_RS_Row> Rows;  // revenues, then expenses, by code
  // Raw totals of every row with accounts of the member's classes, printed or not.
  T_Trans_Balance Open, Trans, Budget, Last_Year;
  // Profit and loss only: the operational and trading result (raw), its first line.
  T_Trans_Balance Activity_Open, Activity_Trans;
  // What the last line prints (signed as a profit): the totals, with the first line in profit and loss.
  long double Net_Open() const;
  long double Net_Trans() const;
  long double Net_Close() const { return Net_Open() + Net_Trans(); }
};

T_Result Result_Statement(std::string_view session_id, const T_RS_Criteria& criteria, T_Result_Statement& out);

// ---------------------------------------------------------------------------------------------
// Income statement analysis by objects

// An object of the analysis: a code of the dimension (it stands for its subtree) and its names.
struct T_ISA_Object {
  std::string Code, AName, LName;
};

struct T_ISA_Criteria {
  std::string From_Date, To_Date;
  int Level = 0;  // 0: the last level
  bool Posted_Only = false;
  bool Exclude_Close_AC = true;  // the year's profit account (GL_PROF_REV): no row, no amount anywhere
  bool Include_Zero = false;     // rows whose object amounts are all zero too
  // The dimension: its dictionary and its column on the lines ("CC_ID", "PRJ_ID", "ID_ID" or "DA_" + a
  // distribution dictionary); the objects in column order.
  std::string Dim_Dict, Dim_Field;
  std::vector<T_ISA_Object> Objects;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;
};

struct T_ISA_Row {
  int Type = 0;  // T_Income_statment_Type
  T_Stmt_Account Acc;
  // Raw debit - credit of the subtree's detail accounts of the type's result classes: slot 0 the
  // movement, slot i the movement of object i.
  std::vector<long double> Amounts;
};

struct T_Income_Statement_Analysis {
  std::vector<T_ISA_Row> Rows;  // printed rows, by type, then code
  // Raw sums, slots as the rows', over every row that counts (printed or not): the activity part
  // (types 0, 1), the non-activity part (types 2, 3).
  std::array<std::vector<long double>, 2> Parts;
  // Revenue or expense accounts of no result class that have movement (the run is refused).
  T_Strings Unclassified;
  std::vector<long double> Net() const;
};

// The revenue and expense movement of a date range per account and codes of line columns ("GL_AC_ID"
// or a dimension's column), in one reading of the lines (void lines never, posted only when asked).
struct T_Code_Movement {
  std::string Account;
  T_Strings Codes;         // one per column asked, in their order
  long double Balance = 0;  // raw debit - credit
};
T_Result Result_Sums_By_Codes(std::string_view session_id, const std::string& from_date, const std::string& to_date,
                              bool posted_only, const T_Strings& columns, std::vector<T_Code_Movement>& out);

// One reading of the revenue and expense lines per account and code of the dimension.
T_Result Income_Statement_Analysis(std::string_view session_id, const T_ISA_Criteria& criteria,
                                   T_Income_Statement_Analysis& out);

// ---------------------------------------------------------------------------------------------
// T-form balance sheet

struct T_T_BS_Criteria {
  std::string To_Date;
  int Level = 0;
  bool Posted_Only = true;
  bool Include_Zero = true;
  bool Last_Year = false;
  T_Stmt_Scope Scope = T_Stmt_Scope::ssCompany;
  std::string Id_Code;
  T_Strings Object_Lines;
  T_Bound_Values Object_Values;
};

// A line of one half: an account, or the subtotal of the accounts under one parent.
struct T_T_Line {
  bool Subtotal = false;
  std::string Code, AName, LName, Ref_No;  // the account, or the parent of a subtotal
  long double Balance = 0, Prev = 0;       // raw debit - credit
};

struct T_T_Balance_Sheet {
  std::array<std::vector<T_T_Line>, 2> Halves;  // assets, liabilities and capital
  std::array<long double, 2> Totals{}, Prev_Totals{};  // raw
  // The profit not yet carried to equity: both halves' totals, debit - credit.
  long double Footer() const { return Totals[0] + Totals[1]; }
  long double Prev_Footer() const { return Prev_Totals[0] + Prev_Totals[1]; }
};

T_Result T_Form_Balance_Sheet(std::string_view session_id, const T_T_BS_Criteria& criteria, T_T_Balance_Sheet& out);

// ---------------------------------------------------------------------------------------------
// Balance percentages (suggested budgeting)

struct T_BP_Criteria {
  std::string From_Date, To_Date;
  int Level = 0;
  bool Print_Profit = true;
  bool Rev_Activity = false, Rev_Non_Activity = false, Exp_Activity = true, Exp_Non_Activity = true;
  bool Assets = false, Liabilities = false;
  bool Include_Zero = false, Has_Budget_Only = false;
  std::array<long double, 6> Percents{5, 10, 15, 20, 25, 30};
};

struct T_BP_Row {
  T_Stmt_Account Acc;
  long double Balance = 0;  // raw debit - credit of the account's subtree over the range
};

struct T_Balance_Percent {
  std::vector<T_BP_Row> Rows;  // by group, result class, code
  long double Profit = 0;      // the period's profit: -(every revenue and expense detail account's movement)
};

// A figure raised by a percentage: v + v x p / 100.
long double Raised_By(long double value, long double percent);

// Every movement not void counts, posted or not; the year's profit account (the ledger's GL_PROF_REV)
// is neither listed nor counted in the profit.
T_Result Balance_Percent(std::string_view session_id, const T_BP_Criteria& criteria, T_Balance_Percent& out);

// Whether a budget amount is stored for a period of the range (three-digit period texts, both included).
bool Budget_Exists(std::string_view session_id, const std::string& from_period, const std::string& to_period);

// A period number as the periods are written: three digits, "0" on the left ("003").
std::string Three_Digits(int period);

// The dimension columns a range may be on; empty for an unknown one.
std::string Stmt_Dim_Field(std::string_view session_id, std::string_view field);

}  // namespace zyl
