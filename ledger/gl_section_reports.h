#pragma once

// Section reports (dictionary GL_SEC_REP): a report lists statement sections (ledger/gl_sections.h)
// in order, each row with its titles, whether it is printed, summary or detail and which side of the
// amounts it sums, and says which balance columns the report prints (open, transactions, close, each
// with its layout and sum flag), how a balance is signed and the columns' titles in both languages.
// GL_SEC_REP_TBL holds the header, GL_SEC_REP_DETAIL_TBL the rows.
//
// The save checks what the form checks: an existing filter, rows naming existing sections, the
// choices inside their lists, and the summary/detail and column-sum choices only on rows whose
// section names codes (a horizontal line prints none).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

inline constexpr const char* GL_SEC_REP_TBL = "GL_SEC_REP_TBL";
inline constexpr const char* GL_SEC_REP_DETAIL_TBL = "GL_SEC_REP_DETAIL_TBL";

struct T_Section_Report_Choice {
  const char* value;
  const char* atext;
  const char* ltext;
};
// The layout of a printed balance (OPEN_TYPE, TRANS_TYPE, CLOSE_TYPE).
const std::vector<T_Section_Report_Choice>& Balance_Layouts();
// BALANCE_FORMAT.
const std::vector<T_Section_Report_Choice>& Balance_Formats();
// A row's DETAIL_MODE and COLUMN_SUM.
const std::vector<T_Section_Report_Choice>& Detail_Modes();
const std::vector<T_Section_Report_Choice>& Column_Sums();

// The header's columns other than the key, names and filter: the print flags, layouts, sum flags,
// the balance format and the titles, in the table's order.
const std::vector<std::string>& Section_Report_Data_Fields();

struct T_Section_Report_Row {
  std::string sec_id, atitle, ltitle, afooter, lfooter;
  bool printed = true;
  std::string detail_mode = "0", column_sum = "0";
};

struct T_GL_Section_Report {
  std::string id, aname, lname, filter;
  // The data fields by name (Section_Report_Data_Fields); a field not given is stored empty (a flag
  // or a choice as "0").
  std::map<std::string, std::string> data;
  std::vector<T_Section_Report_Row> rows;
};

// The stored type of a section ("" for a horizontal line); false when there is no such section.
bool Section_Type_Of(std::string_view session_id, std::string_view sec_id, std::string* type);
// 0, or the refusal: -1106 an empty report code, a filter or a row's section that does not exist,
// -1108 a choice outside its list or a summary/detail or column-sum choice on a horizontal line (the
// refused row's index in *row, -1 for the header).
T_Result Check_GL_Section_Report(std::string_view session_id, const T_GL_Section_Report& report,
                                 int* row = nullptr);
// The header and its rows in one unit of work, after the check.
T_Result Save_GL_Section_Report(std::string_view session_id, const T_GL_Section_Report& report);
T_Result Delete_GL_Section_Report(std::string_view session_id, std::string_view id);
// The report with its rows in their order; the read's code (DATA_NOT_EXIST when there is none).
T_Result Load_GL_Section_Report(std::string_view session_id, std::string_view id, T_GL_Section_Report& report);

void Declare_Section_Report_Tables();

}  // namespace zyl
