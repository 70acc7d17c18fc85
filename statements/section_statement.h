#pragma once

// The user-defined section statements: a section report (ledger/gl_section_reports.h) printed over a
// date range. Each of its rows names a section (ledger/gl_sections.h) and prints, when the row is
// printed, one summary line or one line per code followed by the section's sum line; a horizontal
// line section draws a rule. A finance section combines other sections left to right with "+", "-",
// "x", "/" (no precedence; the first row is added to zero). Every amount comes from the ledger's
// balance routines: opening (before the from date, income-statement accounts from their year's
// start) and movement (from .. to), void vouchers never counted, unposted ones counted; the closing
// amounts are opening plus movement.
//
// Filters are the stored structured filters compiled when the statement runs: their values and the
// sections' codes reach the engine bound. A statement's or a section's filter that does not pass the
// expression check stops the statement (SEC_FILTER_INVALID, naming the filter): run without it, the
// statement would print figures of lines nobody chose.
//
// Posted vouchers only, or every voucher not void, as the user chooses; void ones never count. A
// figure that cannot be read stops the statement with its error: nothing prints in its place.
//
// Each section is read from the database once per run and computed once: a section a finance
// section refers to before (or without) its own printed row is computed there, and its own row later
// prints the same totals. A row that counts one side only ("Debit Only", "Credit Only") counts that
// side in every section it computes.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "ledger/gl_filters.h"
#include "ledger/gl_section_reports.h"
#include "ledger/gl_sections.h"

namespace zyl {

// A stored filter of the statement or of one of its sections fails the expression check.
inline constexpr T_Result SEC_FILTER_INVALID = -1108;  // "Invalid Data in The Current Field"

// The expression check of a statement's filter: balanced parentheses, conditions and connectives
// alternating, at least one condition.
bool Valid_Filter_Exp(const std::vector<T_Filter_Item>& items);
// The running amounts combined with a section's by an operator: "" or "+" adds, "-" subtracts, "x" or
// "*" multiplies, "/" divides (0 where the divisor is 0); any other text changes nothing.
void Apply_Sec_Operator(T_Trans_Balance& running, const T_Trans_Balance& section, std::string_view op);
// Each of the six amounts times ratio / 100; a ratio of 0 changes nothing.
void Apply_Sec_Ratio(T_Trans_Balance& balance, int ratio);
void Apply_Sec_Ratio_All(T_Trans_Balance& open, T_Trans_Balance& trans, T_Trans_Balance& close, int ratio);

// A statement section with its accumulated amounts.
struct TC_GL_SEC {
  T_GL_Section Def;
  std::vector<T_Filter_Item> Filter_Exp;
  T_Trans_Balance Open_Balance, Trans_Balance, Close_Balance;
  bool Calculated_Before = false;
  bool Computing = false;  // being computed: a finance section that reaches it again skips it
  void Init_Balances();
  void Add2Balances(const T_Trans_Balance& open, const T_Trans_Balance& trans);
};

// One printed line of the statement: a rule, or the code, the texts and the figures of the printed
// column groups by column id ("OPEN_DEBIT" ... "CLOSE_BALANCE"), laid out and signed as printed.
struct T_Sec_Print_Line {
  bool Rule = false;
  bool Sum = false;
  std::string Code, AText, LText;
  std::map<std::string, long double> Figures;
};

// The statement definition with its section cache; the computation of its rows.
class TC_GL_SEC_REP {
 public:
  TC_GL_SEC_REP(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                bool posted_only = false);
  ~TC_GL_SEC_REP();
  // Loads the definition and its filter; an unknown code leaves no rows (DATA_NOT_EXIST); a filter of
  // the statement or of a section it reaches that fails the expression check is SEC_FILTER_INVALID
  // (no rows either), `Invalid_Filter()` naming it.
  T_Result Load(std::string_view sec_rep_id);
  const std::string& Invalid_Filter() const { return f_invalid_filter; }
  const T_GL_Section_Report& Def() const { return f_def; }
  std::string Data(std::string_view field) const;
  bool Flag(std::string_view field) const { return Data(field) == "1"; }
  int Rows_Count() const { return static_cast<int>(f_def.rows.size()); }
  // The lines of definition row `counter`, in print order; the first read error (the row's lines
  // so far are kept).
  T_Result Print_Rep_Row(int counter, std::vector<T_Sec_Print_Line>& out);
  // The cached section of the code; null when not cached.
  TC_GL_SEC* Get_Sec_By_Id(std::string_view sec_id) const;
  // The criteria form's extra-object lines over the journal lines (alias "TRANS."), their value
  // slots numbered from 0 in `values`: every figure keeps to them.
  void Object_Condition(const T_Strings& lines, const T_Bound_Values& values);

 private:
  struct T_Condition {
    std::string sql;
    T_Bound_Values bound;
  };
  TC_GL_SEC* Cached_Or_Loaded(std::string_view sec_id);
  TC_GL_SEC* Calc_Section(std::string_view sec_id, T_Trans_Balance& open, T_Trans_Balance& trans,
                          T_Trans_Balance& close);
  // The statement's and the section's filters followed by the code condition given (its values
  // bound after the filters'); false when a filter names what no filter may.
  bool Conditions(const TC_GL_SEC& sec, std::string_view field, const std::vector<std::string>& codes,
                  std::string_view from_id, std::string_view to_id, T_Condition& out) const;
  void Fetch_Cond_Balances(TC_GL_SEC& sec, T_Trans_Balance& open, T_Trans_Balance& trans, T_Trans_Balance& close,
                           int ratio, const T_Condition& condition);
  void Print_Sec_Summary(TC_GL_SEC& sec, const T_Section_Report_Row& row, std::vector<T_Sec_Print_Line>& out);
  void Print_Sec_Detail(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out);
  void Print_Sec_Code_Lines(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out);
  void Print_Sec_Range_Lines(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out);
  void Print_Sec_Sum(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out);
  void Print_Code_Line(TC_GL_SEC& sec, std::string_view field, const std::string& code,
                       std::vector<T_Sec_Print_Line>& out);
  void Print_Sec_Line(std::string_view code, std::string_view atext, std::string_view ltext, bool print_code,
                      bool sum, const T_Trans_Balance& open, const T_Trans_Balance& trans,
                      const T_Trans_Balance& close, std::vector<T_Sec_Print_Line>& out) const;
  bool Zero_Line(const TC_GL_SEC& sec, const T_Trans_Balance& open, const T_Trans_Balance& trans,
                 const T_Trans_Balance& close) const;
  void Get_Code_Names(const TC_GL_SEC& sec, std::string_view code, std::string& aname, std::string& lname) const;
  // The journal line's column of the section's dictionary; empty when it names none here.
  std::string Sec_Field(const TC_GL_SEC& sec) const;

  // The filter of every section the rows reach, finance sections' parts too, passes the check.
  T_Result Check_Section_Filters(std::string_view sec_id, std::vector<std::string>& seen);

  std::string f_session_id, f_from_date, f_to_date;
  T_Logic f_posted = LOGIC_FALSE;
  std::string f_invalid_filter;
  T_GL_Section_Report f_def;
  std::vector<T_Filter_Item> f_filter_exp;
  T_Strings f_object_lines;
  T_Bound_Values f_object_values;
  std::vector<std::unique_ptr<TC_GL_SEC>> f_sec_list;
  int f_counter = 0;
  T_Result f_error = 0;
};

}  // namespace zyl
