#pragma once

// The account activity (the ledger statement) as data: the criteria a user chooses on the criteria
// form, the statement that lists the voucher lines of the chosen codes, and the opening balance of
// one group. The forms (activity_forms.h) read their controls into `T_Activity_Criteria` and print
// the rows; every rule of what the statement selects lives here, so the forms, the tests and the
// benchmark read the same rows.
//
// Safety: every value of the criteria (codes, dates, voucher numbers, references, the module, the
// level) is a bound value of the statement; the only texts written into it are identifiers of the
// session's dictionaries (code fields, tables, aliases) and the code-written lines of the extra
// WHERE (the advanced selection's ranges, whose values are bound literals) and the extra-object
// lines.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Query;

// Report order options of the criteria form.
enum class T_Activity_Order { aoDate = 0, aoJVR = 1, aoRef = 2 };

struct T_Activity_Criteria {
  std::string Rep_Type = "ACC";  // the dictionary the statement is for; empty: "None"
  std::string From_Id, To_Id;    // the code range (empty: every code)
  std::string From_Date, To_Date;
  int Level_No = 0;  // the level the statement groups at; 0: the format's last level
  bool Posted_Only = false;
  bool Include_Open_Balance = true;
  bool Open_Balance_In_Trans = true;
  bool Include_No_Trans = false;
  bool JVR_Grouped = false;
  T_Activity_Order Order = T_Activity_Order::aoDate;
  // The grouping levels, outermost first (dictionary ids; the report type's own among them).
  T_Strings Order_Levels;
  // One JV type's vouchers (with a number and reference range), and the module of the vouchers.
  bool For_One_JVR = false;
  std::string JVR_Type, From_Number, To_Number, From_Ref_No, To_Ref_No;
  std::string Module;  // "" all
  T_Strings Selected_Codes;  // codes of the report type's dictionary chosen one by one
  T_Strings Extra_Where;     // the advanced selection's condition lines
  T_Strings Object_Lines;    // the extra-object filter's lines
  T_Bound_Values Object_Values;  // the values its lines bind (their slots number from 0)
  // One SELECT over the transactions view: the report adds the columns the user chose to the
  // statement's select list.
  bool Single_Select = false;
  // The dictionaries ("ACC", "ID", "CC", "PRJ", "DOC") whose names the rows show besides those of the
  // levels (which are always read): only those are joined, the other name columns are empty.
  T_Strings Name_Dicts;
};

// The names of another module's voucher dictionary (a line's DICT_ID), as its source-document type:
// the dictionary's object names; the id itself in both for a dictionary the session does not know.
void Get_Voucher_Dict_Names(std::string_view session_id, std::string_view dict_id, std::string& aname,
                            std::string& lname);

// The column of the view a level's dictionary is read from ("GL_AC_ID" for "ACC"); empty for a
// dictionary the session does not know.
std::string Activity_Level_Field(std::string_view session_id, std::string_view dict_id);
// The row's key column of order level n: "CODE" for the report type's level, else its field.
std::string Activity_Key_Field(std::string_view session_id, const T_Activity_Criteria& criteria, int level);

// The ORDER BY keys: the levels, outermost first, then the date (or reference, or voucher number)
// and the voucher's line.
std::string Activity_Order_Keys(std::string_view session_id, const T_Activity_Criteria& criteria);

// The statement of the rows into the query (SQL and bound values): the view's columns, the names
// of the codes (ACC_ANAME ... DOC_LNAME) and CODE, the report type's code at the chosen level.
// INVALID_DATE / INVALID_FIELD_DATA for criteria that cannot make a statement.
T_Result Activity_Statement(std::string_view session_id, const T_Activity_Criteria& criteria, O_Query& query);

// The balance brought forward at the from date of one innermost group: its level codes are the
// values of the row's key columns (outermost first), the voucher (type and number) when the
// statement groups by voucher. It honours the posted choice, the voucher and module filters, the
// advanced selection and the extra-object lines, as the rows do.
T_Result Activity_Open_Balance(std::string_view session_id, const T_Activity_Criteria& criteria,
                               const T_Strings& level_values, std::string_view jvr_type, std::string_view trans_no,
                               T_Trans_Balance& balance);

// The balances brought forward of every account at the from date, read once, for a statement of
// accounts grouped by account alone (the common statement): each group's opening balance is then the
// sum over the code's subtree, the same figure Activity_Open_Balance reads, without a reading per
// group. Other statements read per group.
class T_Activity_Openings {
 public:
  static bool Usable(const T_Activity_Criteria& criteria);
  // Nothing (and 0) for criteria it does not serve.
  T_Result Load(std::string_view session_id, const T_Activity_Criteria& criteria);
  bool Loaded() const { return f_loaded; }
  // The opening balance of the code's subtree; false when not loaded.
  bool Lookup(std::string_view session_id, std::string_view code, T_Trans_Balance& balance) const;

 private:
  bool f_loaded = false;
  std::map<std::string, T_Trans_Balance> f_accounts;
};

}  // namespace zyl
