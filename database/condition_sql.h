#pragma once

// Conditions kept as structured items and compiled to SQL with their values bound: the stored filters
// of the statements, the extra-object conditions of the reports and the recurring vouchers' choice all
// compile here, so reports and statements read their data through this, never through the form that
// shows a condition dialog.
//
// An item is a condition (a column, an operator of the fixed list, a value), a connective (AND, OR) or
// a parenthesis. A condition's column is the program's own, never typed: either the item's `column`
// or the one the caller's lookup gives for the item's dictionary. Every value is a bound value.
//
// The expression check reads the items in order: the parentheses' running depth never goes below
// zero and ends at zero ("Parantheses are not balanced" otherwise, so ") A (" is refused), and the
// conditions and connectives alternate, starting and ending with a condition ("Error in And - Or").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"

namespace zyl {

// What the expression check and the compiler answer (the forms show their texts).
inline constexpr T_Result FILTER_PARENTHESES_NOT_BALANCED = -31001;
inline constexpr T_Result FILTER_AND_OR_ERROR = -31002;
inline constexpr T_Result FILTER_CONDITION_EXISTS = -31003;
inline constexpr T_Result FILTER_UNKNOWN_ITEM = -31004;

enum class T_Filter_Kind { Condition, And, Or, Open, Close };

struct T_Filter_Item {
  T_Filter_Kind kind = T_Filter_Kind::Condition;
  std::string dict_id;   // a condition's dictionary (ACC, CC, PRJ, ID, CURR, JVR_TYPE, DOC)
  std::string op;        // a condition's operator: "=", ">", "<", ">=", "<=", "<>", "Like"
  std::string value;     // as typed (a Like condition matches it anywhere)
  std::string atext, ltext;  // the display line in each language
  // A condition's column as the program names it (an alias and a dictionary's field), for conditions
  // outside the journal lines' dictionaries (the extra-object dialog); never typed, never stored.
  std::string column;
  // How the value is bound: a number as a number, anything else as its text (a date as
  // "YYYY-MM-DD"); a Like condition always matches text.
  T_Data_Type value_type = T_Data_Type::IS_TEXT;
  bool operator==(const T_Filter_Item&) const = default;
};

struct T_Filter_Operator {
  const char* sql;    // also the Latin display
  const char* arabic;
};
const std::vector<T_Filter_Operator>& Filter_Operators();
// The operator of the fixed list (case and blanks aside), or nil.
const T_Filter_Operator* Find_Filter_Operator(std::string_view op);

// 0, FILTER_PARENTHESES_NOT_BALANCED or FILTER_AND_OR_ERROR.
T_Result Check_Filter_Expression(const std::vector<T_Filter_Item>& items);

// The column of a condition item that names none of its own: empty when its dictionary is unknown.
using T_Condition_Column = std::function<std::string(const T_Filter_Item&)>;
// The items as SQL, each value bound into `bound` after the values it holds; empty for no items;
// FILTER_UNKNOWN_ITEM (nothing compiled, `bound` as it was) when a condition has no column or an
// operator outside the fixed list. A condition with its own column is compiled on that column as it
// stands.
T_Result Compile_Conditions(const std::vector<T_Filter_Item>& items, const T_Condition_Column& column_of,
                            T_Bound_Values& bound, std::string& sql);

// Condition lines whose value slots number from 0 in `values`, made ready to join a statement that
// already binds `bound`: the slots renumbered after its values and the values added to them.
T_Strings Join_Bound_Lines(const T_Strings& lines, const T_Bound_Values& values, T_Bound_Values& bound);

}  // namespace zyl
