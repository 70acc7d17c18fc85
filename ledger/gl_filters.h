#pragma once

// Filters (dictionary GL_FILTER): a stored condition over the journal lines, built from items joined
// by AND, OR and parentheses, read by the statement reports.
//
// A filter is kept as structured items (database/condition_sql.h, which compiles them), never as SQL
// text: GL_FILTER_TBL holds the code, the names, the number of items and the display lines in both
// languages; GL_FILTER_ITEM_TBL holds one row per item (its kind, the dictionary of a condition, the
// operator and the value). Only when a report runs
// is a filter compiled into SQL (`Compile_Filter`): each condition's column comes from the fixed list
// of dictionaries a filter can name, its operator from the fixed list of operators and its value is a
// bound value. A stored filter therefore can never carry SQL of its own into a report.
//
// The expression check reads the items in order: the parentheses' running depth never goes below
// zero and ends at zero ("Parantheses are not balanced" otherwise, so ") A (" is refused), and the
// conditions and connectives alternate, starting and ending with a condition ("Error in And - Or").

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/condition_sql.h"
#include "database/sql_text.h"
#include "foundation/enums.h"

namespace zyl {

inline constexpr const char* GL_FILTER_TBL = "GL_FILTER_TBL";
inline constexpr const char* GL_FILTER_ITEM_TBL = "GL_FILTER_ITEM_TBL";

struct T_Filter_Dict {
  const char* dict_id;
  const char* column;  // the journal line's column of the dictionary's code
};
// The dictionaries a filter condition can name, in their list order, with their line columns.
const std::vector<T_Filter_Dict>& Filter_Dicts();

// A condition item with its display lines ("(  " + the dictionary's caption + "  " + operator + "  " +
// value + " ) "), given the dictionary's captions; FILTER_UNKNOWN_ITEM for a dictionary or operator
// outside the fixed lists.
T_Result Make_Filter_Condition(std::string_view dict_id, std::string_view op, std::string_view value,
                               std::string_view dict_acaption, std::string_view dict_lcaption, T_Filter_Item& item);
// A connective or parenthesis with its display lines.
T_Filter_Item Make_Filter_Connective(T_Filter_Kind kind);
// The message texts of the filter codes (database/condition_sql.h; Arabic, Latin).
std::pair<std::string, std::string> Filter_Message(T_Result code);
// The items as SQL over the lines' alias ("TRANS."), each value bound into `bound`; empty for no
// items; FILTER_UNKNOWN_ITEM (nothing compiled) when an item names no known dictionary or operator.
// An item with its own column is compiled on that column as it stands (the alias not added).
T_Result Compile_Filter(const std::vector<T_Filter_Item>& items, std::string_view alias, T_Bound_Values& bound,
                        std::string& sql);

struct T_GL_Filter {
  std::string id, aname, lname;
  std::vector<T_Filter_Item> items;
};
// Writes the filter and its items in one unit of work (after the expression check).
T_Result Save_GL_Filter(std::string_view session_id, const T_GL_Filter& filter);
// DATA_NOT_EXIST when there is no such filter.
T_Result Load_GL_Filter(std::string_view session_id, std::string_view id, T_GL_Filter& filter);
T_Result Delete_GL_Filter(std::string_view session_id, std::string_view id);
// The filter exists (sections and section reports name one).
bool GL_Filter_Exists(std::string_view session_id, std::string_view id);
// A statement definition's rows, then its header, by its key (nothing stored is no fault): filters,
// sections and section reports are deleted so.
T_Result Delete_Definition(std::string_view session_id, std::string_view header_table, std::string_view rows_table,
                           std::string_view key_field, std::string_view id);

// A definition's rows by its key, each as its trimmed texts by column, in their counter's order (the
// counter is stored as text, so "10" comes after "9").
using T_Definition_Row = std::map<std::string, std::string>;
T_Result Load_Definition_Rows(std::string_view session_id, std::string_view rows_table, std::string_view key_field,
                              std::string_view id, std::vector<T_Definition_Row>& rows);

void Declare_Filter_Tables();

}  // namespace zyl
