#pragma once

// The balances report as data: the criteria of the balances criteria form, the pieces of its listing
// statement (which codes, group codes and currencies have lines up to the to date), and the rows the
// report prints: one per code at the chosen level (per group code and currency), with its balance
// brought forward, its movement and its closing balance; sorted by closing balance on request; and
// the record with which a double click on a balance opens the account activity.
//
// The forms (balances_forms.h) read their controls into `T_Balances_Criteria`; every rule of what the
// report lists and sums lives here, so the forms, the tests and the benchmark read the same rows.
// The amounts of all rows come from one grouped reading (code_sums.h), not from a reading per row.
//
// Safety: every value of the criteria is a literal the query layer binds (codes, dates, the module);
// the identifiers come from the session's dictionaries; no SQL text travels through controls.

#include <map>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class T_Code_Sums;

class O_Dict;
class O_Flds;
class O_Query;

struct T_Balances_Criteria {
  std::string Rep_Type = "ACC";       // the dictionary of the listed codes
  std::string From_Id, To_Id;         // the code range
  T_Strings Selected_Codes;           // codes chosen one by one: they replace the range
  int Level_No = 0;                   // 0: the format's last level
  std::string Grp_Type;               // the grouping dictionary; "" not grouped
  std::string Grp_From_Id, Grp_To_Id;
  int Grp_Level_No = 0;
  std::string From_Date, To_Date;
  bool Include_Zero_Balances = false;
  bool Balance_Debit_Credit = false;
  bool Sort_By_Balance = false;
  bool No_Upper_Level = false;
  bool Detail_Upper_Level = false;
  bool Posted_Only = false;
  bool Show_Ref_No = false;
  bool Include_Curr = false;          // a row per currency, in its amounts
  bool Include_Curr_Balance = false;  // the currency balances as columns
  std::string Module;                 // "" every module
  T_Strings Extra_Where;              // the advanced selection's lines: they restrict the amounts
  T_Strings Object_Lines;             // the extra-object filter's lines
  T_Bound_Values Object_Values;       // the values its lines bind
};

// The variable pieces of the listing statement, each as the report's statement places it.
struct T_Balances_Pieces {
  std::string Selected_Flds, Group_By, Fld_Name, Table_Info, Table_Info2, Curr_Table_Info;
  std::string Id_Filter, Grp_Filter, Id_Join, Grp_Join, Id_Level_Ctrl, Grp_Level_Filter;
};

// The criteria as the report takes them: dates in order, the group level below the code level when
// both sides list the same dictionary, levels limited to the formats'. INVALID_DATE for a date that is
// not a day "YYYY-MM-DD", INVALID_FIELD_DATA for an unknown dictionary or a code holding a wildcard.
T_Result Adjust_Balances_Criteria(std::string_view session_id, T_Balances_Criteria& criteria);
// The pieces of adjusted criteria.
T_Result Balances_Query_Pieces(std::string_view session_id, const T_Balances_Criteria& criteria,
                               T_Balances_Pieces& pieces);
// The listing statement into the query (columns FLD_1, FLD_2 when grouped, CURR_ID with currencies,
// GL_AC_REF_NO when asked).
T_Result Balances_Statement(std::string_view session_id, const T_Balances_Criteria& criteria, O_Query& query);

struct T_Balances_Row {
  std::string Id, Grp_Id, Level_Grp_Id, Detail_Grp_Id, Curr_Id, Ref_No;
  std::string AName, LName;
  T_Trans_Balance Open, Trans;
  // The row prints (not all zero, or zero balances asked for).
  bool Printed = true;
  long double Close_Balance() const { return Open.Balance + Trans.Balance; }
};

// Every row of the report, in print order (dropped rows stay, marked not printed).
T_Result Balances_Rows(std::string_view session_id, const T_Balances_Criteria& criteria,
                       std::vector<T_Balances_Row>& rows);
// The same rows, read grouped by one more column of the lines (a second dimension's field): `sums`
// keeps that reading (keys: the code's field, then `second_key`) for the caller to split each row by
// the second dimension, so that a report of one dimension by another reads the lines once. Not for
// grouped or by-currency criteria (INVALID_FIELD_DATA).
T_Result Balances_Rows(std::string_view session_id, const T_Balances_Criteria& criteria,
                       std::vector<T_Balances_Row>& rows, const std::string& second_key, T_Code_Sums& sums);

// Which balance a double click opened.
enum class T_Balance_Column { bcOpen, bcTrans, bcClose };
// The account activity's criteria for one row's code: the code as from and to code, no opening
// balance, and the dates of the balance clicked (the opening: up to the day before the from date;
// the movement: the two dates; the closing: up to the to date). The "empty date" the activity's from
// date takes for the opening and closing balances is the start of the first period ever opened: the
// activity report needs a date, and no line lies before that one; for a revenue or expense account it
// is the start of the from date's fiscal year, where its opening balance starts counting.
// Under another dimension (a cost centre, a project) revenue and expense lines before that year and
// balance-sheet lines before the from date both lie in those dates: `extra_where` receives the
// condition that keeps only the lines the balance counts, so that the listing adds up to it.
void Balances_Drill_Down_Record(std::string_view session_id, const T_Balances_Criteria& criteria,
                                std::string_view code, T_Balance_Column column, T_Language language, O_Flds& record,
                                T_Strings* extra_where = nullptr);

// The names of a code in its dictionary, as get_code_names reads them (the dictionary's name fields,
// else the row's other pair of names); both empty for an empty code.
void Code_Names(std::string_view session_id, std::string_view dict_id, std::string_view code, std::string& aname,
                std::string& lname);

// Every code of the dictionary's table with its names (the dictionary's name fields, else ANAME and
// LNAME), read at once: a report names its rows without a reading per row.
struct T_Code_Name {
  std::string AName, LName;
};
T_Result Read_Code_Names(std::string_view session_id, std::string_view dict_id,
                         std::map<std::string, T_Code_Name>& names);

// The select list of a code's names on the alias: "<alias>.<name field> As <prefix>ANAME" and the
// Latin one, and, when the dictionary's name fields are not ANAME and LNAME, those as <prefix>ANAME2
// and <prefix>LNAME2 (grouped: each under MAX).
std::string Code_Name_Columns(const O_Dict& dict, const std::string& alias, const std::string& prefix, bool grouped);
// The names of the query's current row under the prefix: the dictionary's own, else ANAME/LNAME.
void Code_Name_Values(const O_Query& query, const std::string& prefix, std::string& aname, std::string& lname);

// The dictionary of the id in the session, nil for an unknown one.
O_Dict* Report_Dict(std::string_view session_id, std::string_view dict_id);
// The dictionary's column in the ledger's lines ("GL_AC_ID" for accounts).
std::string Report_Trans_Field(const O_Dict& dict);
// A criteria date: "YYYY-MM-DD" of a day the calendar has.
bool Report_Date_Ok(std::string_view date);
// A criteria code: no LIKE wildcard, no control character.
bool Report_Code_Ok(std::string_view code);
// The code range as conditions on the field: from the from code to the to code and everything below
// the to code (a summary account as the range's end covers its accounts). A to code of the last
// level has nothing below it: the plain comparison lets the engine read the range off an index, and
// a range of that one code is an equality. `bind` makes a code the statement's value (a literal or a
// bound parameter).
T_Strings Code_Range_Conditions(O_Dict* dict, const std::string& field, std::string_view from_id,
                                std::string_view to_id, const std::function<std::string(const std::string&)>& bind);

}  // namespace zyl
