#pragma once

// The monthly report as data: for each code of a dimension at a level (under up to six ordering
// dimensions, or under its account group), its movement or running balance in twelve consecutive
// slots of fiscal periods, an optional opening balance, the total, and the same one year earlier.
// The codes and ordering values listed and the figures of every row come from one grouped reading of
// the lines (code_sums.h): the combinations that have lines up to the to date are the rows.
//
// Safety: the criteria's values are literals the query layer binds; the columns come from the
// session's dictionaries; the extra WHERE and extra-object lines are code-written.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

struct T_Monthly_Criteria {
  std::string Rep_Type = "ACC";
  std::string From_Id, To_Id;
  T_Strings Selected_Codes;  // with the range, not in its place
  int Level_No = 0;          // 0: the format's last level
  std::string From_Date, To_Date;  // from the month, the number and length of the slots
  int No_Of_Periods = 12;
  int Period_Len = 1;
  bool Balances = true;      // running balances; false: movement
  bool Posted_Only = false;
  bool Include_Open_Balance = false;
  bool Include_Zero_Balance = false;
  bool Compared_With_Prev_Year = false;
  bool No_Upper_Level = true;
  bool Grouped_By_Ac_Grp = false;
  bool Show_Ref_No = false;
  T_Strings Order_List;      // ordering dictionaries, outermost first (at most six)
  T_Strings Extra_Where, Object_Lines;
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
};

// The dates of the slots: the first day of the month "YYYY-MM", the month of the last slot's end
// (the from date moved by slots x length - 1 months) and its last day. Empty texts for a month that
// is not one.
void Monthly_Dates(std::string_view from_month, int no_of_periods, int period_len, std::string& from_date,
                   std::string& to_month, std::string& to_date);
// The header of slot i (1 to 12) from the fiscal period `start_period`: "MM-YYYY" of its first
// period, and "- -" and "MM-YYYY" of its last when a slot is longer than one period.
std::string Monthly_Slot_Header(std::string_view session_id, int start_period, int period_len, int slot);

// The conditions on the lines' code column: the codes chosen one by one, then the range (both apply).
T_Strings Monthly_Code_Conditions(std::string_view session_id, const T_Monthly_Criteria& criteria);

struct T_Monthly_Row {
  std::string Id, Father_Id, Ac_Grp, Ref_No;
  T_Strings Order_Values;  // the ordering columns' values, in the order list's order
  std::string AName, LName, Father_AName, Father_LName;
  long double Open_Balance = 0, Prev_Open_Balance = 0;
  std::array<long double, 12> Slots{}, Prev_Slots{};
  bool Printed = true;
  long double Total() const;
  long double Prev_Total() const;
};

// The rows in print order (a code under the same ordering values once; dropped rows kept, marked).
// INVALID_DATE without a from and to date, INVALID_FIELD_DATA for an unknown dictionary, a slot
// count above 12 or a code holding a wildcard.
T_Result Monthly_Rows(std::string_view session_id, const T_Monthly_Criteria& criteria,
                      std::vector<T_Monthly_Row>& rows);

}  // namespace zyl
