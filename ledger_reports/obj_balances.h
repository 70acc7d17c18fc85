#pragma once

// Balances of journal lines selected by the codes of any dictionary, by a second (grouping)
// dictionary's codes, by column values of the additional data ("DA_" columns of a dictionary's
// table) and by extra conditions: one statement per call (`Get_Obj_Balance` and the opening-balance
// routines), and, for the additional-data balances report, every row's opening balance and movement
// in one grouped statement (`Obj_Balances_Rows`) with the same selection, so a report of thousands of
// rows costs one reading.
//
// Aliases in the statements: TBL_7C the voucher lines, TBL_7B the voucher headers, TBL_74 the
// accounts, "TBL_" + table id a dictionary's table, "TBL_" + table id + "_GRP" the grouping
// dictionary's table (one spelling: engines with case-sensitive aliases refuse two).
//
// Void lines never count (VOID below "1" or null); posted-only takes POSTED "1". The opening balance
// at a date is the movement before it of balance-sheet accounts (groups "0", "1") and, since the start
// of the date's fiscal year, of revenue and expense accounts (groups "2", "3").
//
// Safety: every code, date and column value is a literal the query layer binds; the identifiers are
// the session's dictionaries' own, and a column name handed in must be a plain "alias.column"; the
// extra lines are code-written conditions whose values are bound slots of `Extra_Values`.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

struct T_Obj_Selection {
  std::string Dict_Id = "ACC";  // the level dictionary: its codes select the lines
  std::string From_Id, To_Id;   // inclusive; an empty bound compares with the empty text
  std::string Grp_Dict_Id;      // "" no grouping (an unknown id is no grouping)
  std::string Grp_From_Id, Grp_To_Id;
  T_Strings Fld_Names;   // "alias.column" each
  T_Strings Fld_Values;  // the value each named column equals
  T_Strings Extra_Lines;         // conditions, each added in brackets
  T_Bound_Values Extra_Values;   // the values their slots stand for
  bool Posted_Only = false;
};

// The totals of the selected lines between the dates (an empty date: no bound). A statement that
// cannot be opened leaves zeros and answers its error.
T_Result Get_Obj_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view from_date,
                         std::string_view to_date, T_Trans_Balance& result);
// The movement between the two dates.
T_Result Get_Obj_Period_Balance(std::string_view session_id, const T_Obj_Selection& selection,
                                std::string_view from_date, std::string_view to_date, T_Trans_Balance& result);
// The balance-sheet accounts' lines before the date.
T_Result Get_Obj_BS_Open_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view date,
                                 T_Trans_Balance& result);
// The revenue and expense accounts' lines from the start of the date's fiscal year to the day before.
T_Result Get_Obj_PL_Open_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view date,
                                 T_Trans_Balance& result);
// The balance brought forward at the date: the two parts added.
T_Result Get_Obj_Open_Balance(std::string_view session_id, const T_Obj_Selection& selection, std::string_view date,
                              T_Trans_Balance& result);

// The FROM and WHERE lines of the selection (every value bound into `bound`), the line dates aside.
T_Result Obj_From_Where(std::string_view session_id, const T_Obj_Selection& selection, T_Bound_Values& bound,
                        T_Strings& lines);

// ---------------------------------------------------------------------------------------------
// The additional-data balances report as data.

// One additional-data object chosen with a value range: its column in the level table and the
// dictionary of its values (their names).
struct T_Obj_Range {
  std::string Obj_Dict;  // the object's dictionary: the column is "DA_" + it
  std::string From, To;
  std::string AText, LText;  // the condition's display lines
};

struct T_Obj_Balances_Criteria {
  T_Obj_Selection Selection;      // level, ranges, grouping, extra lines, posted-only
  int Obj_Level_No = 0;           // the level codes are cut to (0: not cut)
  int Grp_Level_No = 0;
  bool Use_Additional_Data = false;
  std::vector<T_Obj_Range> Ranges;  // with the additional data: the rows are their columns' values
  bool Detailed_By_Ac = false;
  std::string From_Date, To_Date;
  bool Include_Zero_Balances = false;
};

struct T_Obj_Balances_Row {
  std::string Grp_Id;           // the group code cut to its level ("" without grouping)
  std::string Id;               // the level code cut to its level ("" with the additional data)
  T_Strings Values;             // the objects' values (with the additional data)
  std::string Ac_Id;            // the account (detailed by accounts)
  T_Trans_Balance Open, Trans;  // the balance brought forward at the from date, the movement
  bool Printed = true;          // not all zero, or zero balances asked for
};

// The level table's alias ("TBL_" + its table id; TBL_74 for the accounts).
std::string Obj_Level_Alias(std::string_view session_id, std::string_view dict_id);
// The ranges' conditions (values bound as literals) as extra lines on the level table.
T_Strings Obj_Range_Lines(std::string_view session_id, const T_Obj_Balances_Criteria& criteria);

// Every row of the report in print order, with its figures, from one grouped statement: the rows
// are the combinations (group code, level code or object values, account) that have a line up to
// the to date; codes cut to a level make one row of all their codes. A row prints unless zero
// balances are left out and its opening balance, movement debit and movement credit all round to zero.
T_Result Obj_Balances_Rows(std::string_view session_id, const T_Obj_Balances_Criteria& criteria,
                           std::vector<T_Obj_Balances_Row>& rows);

}  // namespace zyl
