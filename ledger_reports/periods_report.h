#pragma once

// The periods summary report as data: for each code of a dimension at a level, one row per fiscal
// period of a range with the period's dates, its opening balance, its movement and its closing
// balance, each netted to a debit or a credit side; the first period opens with the balance brought
// forward at the from date, each later one with the previous period's closing balance. The codes
// come from the dimension's table (every code of the range at the level, with or without lines); the
// figures of all codes and periods from one grouped reading (code_sums.h).
//
// Safety: the criteria's values are literals the query layer binds; the columns come from the
// session's dictionaries; the extra WHERE and extra-object lines are code-written.

#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Query;

struct T_Periods_Criteria {
  std::string Rep_Type = "ACC";
  std::string From_Id, To_Id;
  int Level_No = 0;  // 0: the format's last level
  int From_Period = 0, To_Period = 0;  // fiscal period numbers of the "GL" periods
  bool Include_Period_Has_No_Trans = true;
  bool Posted_Only = false;
  T_Strings Extra_Where, Object_Lines;
  T_Bound_Values Object_Values;  // the values the extra-object lines bind
};

// The codes of the range at the level (and the detail codes above it), in code order: CODE,
// CODE_ANAME, CODE_LNAME.
T_Result Periods_Statement(std::string_view session_id, const T_Periods_Criteria& criteria, O_Query& query);

struct T_Periods_Row {
  std::string Id, AName, LName;
  int Period = 0;
  std::string Start_Date, End_Date;
  long double Open_Debit = 0, Open_Credit = 0, Trans_Debit = 0, Trans_Credit = 0, Close_Debit = 0, Close_Credit = 0;
  bool Printed = true;
  long double Trans_Balance() const { return Trans_Debit - Trans_Credit; }
};

// One row per code and period in print order (dropped rows kept, marked). A from period after the
// to period gives the from period alone. INVALID_FIELD_DATA for an unknown dictionary, a period
// below 1 or a code holding a wildcard.
T_Result Periods_Rows(std::string_view session_id, const T_Periods_Criteria& criteria,
                      std::vector<T_Periods_Row>& rows);

}  // namespace zyl
