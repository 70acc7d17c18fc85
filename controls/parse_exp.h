#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// One node of a parsed arithmetic expression over named operands ("PRICE*QTY+1.5"): an operator
// with a left and a right side, each an operand name, a number or a sub-node. The root also holds
// the distinct operand names of the whole tree. Values are set by name or supplied by a callback.
class O_Parse_Exp {
 public:
  static constexpr long double kNot_Set = 999999999999999.0L;
  using t_value_event = std::function<long double(const std::string& operand)>;

  O_Parse_Exp() = default;
  O_Parse_Exp(const O_Parse_Exp&) = delete;
  O_Parse_Exp& operator=(const O_Parse_Exp&) = delete;

  std::string Exp_Id;
  std::string Op;
  std::string Operand1, Operand2;
  long double Val1 = kNot_Set, Val2 = kNot_Set;
  std::unique_ptr<O_Parse_Exp> Exp1, Exp2;
  O_Parse_Exp* Parent_Exp = nullptr;

  // The distinct operand names of the tree, upper-cased, left to right (filled at the root).
  const T_Strings& Operand_List() const { return F_Operand_List; }

  // Gives the value to the first left operand of that name in pre-order, else to the first right
  // one; answers LOGIC_TRUE when a node took it.
  T_Logic Set_Operand_Value(const std::string& name, long double value);
  void Init_Exp_Values();
  void Exp_Value_Event(const t_value_event& event);
  long double Calc_Exp_Value() const;

 private:
  friend std::unique_ptr<O_Parse_Exp> Create_Parse_Exp(const std::string& text, std::string* error);
  T_Strings F_Operand_List;
  t_value_event F_Exp_Value_Event;
};

// Parses an expression text. An empty text or a single operand gives no tree (and no error). A
// malformed text (an operator without an operand on a side, unbalanced or empty parentheses, two
// operands in a row, a character that is not part of a name, a number or an operator) gives no tree
// and an error text. Numbers with a decimal point ("1.5") are one operand.
std::unique_ptr<O_Parse_Exp> Create_Parse_Exp(const std::string& text, std::string* error = nullptr);

}  // namespace zyl
