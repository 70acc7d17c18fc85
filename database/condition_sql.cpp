/*
 * Checks filters kept as item lists, compiles them to SQL and merges the results into larger
 * statements. Checking and compiling are separate: Compile_Conditions does not test parentheses or
 * the alternation of connectives, so a caller that needs a well-formed expression runs
 * Check_Filter_Expression first. In the SQL a value appears as a numbered slot, and the number is
 * its position in the list of bound values. Text and list therefore have to travel together, and
 * Join_Bound_Lines shifts the numbers when a list is added behind another.
 */
#include "database/condition_sql.h"

#include <charconv>

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

// The list is built once and never changed, so the pointers Find_Filter_Operator hands out stay
// valid.
const std::vector<T_Filter_Operator>& Filter_Operators() {
  static const std::vector<T_Filter_Operator> ops = {
      {"=", "يساوي"},  {">", "أكبر من"},           {"<", "أقل من"},         {">=", "أكبر من أو يساوي"},
      {"<=", "أقل من أو يساوي"}, {"<>", "لا يساوي"}, {"Like", "مثل"},
  };
  return ops;
}

const T_Filter_Operator* Find_Filter_Operator(std::string_view op) {
  const std::string wanted = Upper_Text(Trim_Text(op));
  for (const T_Filter_Operator& o : Filter_Operators())
    if (wanted == Upper_Text(o.sql)) return &o;
  return nullptr;
}

T_Result Check_Filter_Expression(const std::vector<T_Filter_Item>& items) {
  int depth = 0;
  bool negative = false;
  // One digit per condition (1) or connective (0), parentheses left out: "A AND B" gives 101 and
  // passes, "A B" gives 11 and fails. No items give an empty pattern of even length, which is an
  // AND/OR error too.
  std::string pattern;
  for (const T_Filter_Item& item : items) {
    switch (item.kind) {
      case T_Filter_Kind::Open: ++depth; break;
      case T_Filter_Kind::Close:
        // A closing parenthesis before its opening one (") A (") is no balance, whatever the count.
        if (--depth < 0) negative = true;
        break;
      case T_Filter_Kind::And:
      case T_Filter_Kind::Or: pattern += '0'; break;
      case T_Filter_Kind::Condition: pattern += '1'; break;
    }
  }
  if (depth != 0 || negative) return FILTER_PARENTHESES_NOT_BALANCED;
  bool alternates = pattern.size() % 2 == 1;
  for (std::size_t i = 0; alternates && i < pattern.size(); ++i) alternates = pattern[i] == (i % 2 == 0 ? '1' : '0');
  return alternates ? 0 : FILTER_AND_OR_ERROR;
}

T_Result Compile_Conditions(const std::vector<T_Filter_Item>& items, const T_Condition_Column& column_of,
                            T_Bound_Values& bound, std::string& sql) {
  sql.clear();
  // Values are bound into a copy that replaces `bound` only at the end, so an early return leaves
  // the caller's list unchanged; `sql` is already empty by then.
  T_Bound_Values values = bound;
  std::string text;
  for (const T_Filter_Item& item : items) {
    switch (item.kind) {
      case T_Filter_Kind::And: text += " AND"; break;
      case T_Filter_Kind::Or: text += " OR"; break;
      case T_Filter_Kind::Open: text += " ("; break;
      case T_Filter_Kind::Close: text += " )"; break;
      case T_Filter_Kind::Condition: {
        const T_Filter_Operator* oper = Find_Filter_Operator(item.op);
        const std::string column = !item.column.empty() ? item.column : column_of ? column_of(item) : std::string();
        if (column.empty() || oper == nullptr) return FILTER_UNKNOWN_ITEM;
        const bool like = std::string_view(oper->sql) == "Like";
        const std::string value = like ? "%" + item.value + "%" : item.value;
        // A Like value stays text even for a number column, because the added % signs would not
        // convert.
        const platform::Value bound_value = !like && item.value_type == T_Data_Type::IS_NUMBER
                                                ? platform::Value(Str2Num(value))
                                                : platform::Value(value);
        text += " ( " + column + " " + (like ? std::string("Like") : oper->sql) + " " +
                Bind_Slot(values, bound_value) + " )";
        break;
      }
    }
  }
  bound = std::move(values);
  sql = Trim_Text(text);
  return 0;
}

T_Strings Join_Bound_Lines(const T_Strings& lines, const T_Bound_Values& values, T_Bound_Values& bound) {
  // Taken before the values are appended: with 3 values already bound, slot 0 becomes 3 and slot 1
  // becomes 4.
  const std::size_t offset = bound.size();
  T_Strings joined;
  joined.reserve(lines.size());
  for (const std::string& line : lines) {
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t open = line.find(Value_Slot_Mark, at);
      // An opening mark with no closing one is no slot; the rest of the line is copied unchanged.
      const std::size_t close = open == std::string::npos ? open : line.find(Value_Slot_Mark, open + 1);
      if (close == std::string::npos) {
        out.append(line, at, std::string::npos);
        break;
      }
      std::size_t n = 0;
      const auto [end, ec] = std::from_chars(line.data() + open + 1, line.data() + close, n);
      out.append(line, at, open - at);
      // Only a slot of these values is renumbered; anything else is kept as written (preparation
      // refuses a slot it holds no value for).
      if (ec == std::errc() && end == line.data() + close && n < values.size())
        out += Value_Slot(n + offset);
      else
        out.append(line, open, close + 1 - open);
      at = close + 1;
    }
    joined.push_back(std::move(out));
  }
  bound.insert(bound.end(), values.begin(), values.end());
  return joined;
}

}  // namespace zyl
