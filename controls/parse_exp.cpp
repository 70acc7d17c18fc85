/*
 * Turns an arithmetic text into a binary tree and calculates its value. Create_Parse_Exp splits
 * the text into tokens, checks their order, lets Builder fold them into nodes and gathers the
 * operands at the root. The check has to come before the folding, which relies on balanced
 * parentheses and on an operand at both sides of an operator. Afterwards the caller sets values by
 * name or installs a callback, and Calc_Exp_Value works recursively from the root down.
 */
#include "controls/parse_exp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Starts the ids that stand in the token list for parts already folded into nodes.
constexpr const char* kNode_Prefix = "_EXP_";

bool is_operator_char(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '@' || c == '$';
}
bool is_word_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool is_decimal_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_operator(const std::string& t) {
  // Looking at the first character is enough, because tokenise makes an operator a token of its
  // own and a word cannot contain one.
  return !t.empty() && is_operator_char(t[0]);
}

// Splits the text into words, numbers, parentheses and operators. A number keeps its decimal point
// ("1.5" is one token); any other point or unknown character makes the text malformed.
bool tokenise(const std::string& text, T_Strings& tokens, std::string& error) {
  std::string word;
  auto flush = [&] {
    if (!word.empty()) tokens.push_back(word);
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (Is_Blank_Char(static_cast<unsigned char>(c))) continue;
    if (c == '(' || c == ')' || is_operator_char(c)) {
      flush();
      tokens.emplace_back(1, c);
    } else if (is_word_char(c)) {
      word += c;
    } else if (c == '.' && !word.empty() && std::all_of(word.begin(), word.end(), is_decimal_digit) && i + 1 < text.size() &&
               is_decimal_digit(text[i + 1])) {
      // A point is taken only after plain digits and before another digit: "1.5" passes, while
      // ".5", "5." and "1.5.2" end in the error below.
      word += c;
    } else {
      error = "Unexpected character \"" + std::string(1, c) + "\" in the expression";
      return false;
    }
  }
  flush();
  return true;
}

// An expression is operands joined by operators, with balanced, non-empty parentheses. Checking this
// first means the reduction below always ends in one token.
bool well_formed(const T_Strings& tokens, std::string& error) {
  // True at the start and after an operator. It rejects "()" and "A(B)", and also a leading sign
  // as in "-A", since operators here take two sides.
  bool want_operand = true;
  int depth = 0;
  bool ok = true;
  for (const std::string& t : tokens) {
    if (t == "(") {
      ok = ok && want_operand;
      ++depth;
    } else if (t == ")") {
      // The depth test catches a text such as "A)+(B", whose parentheses would balance again by
      // the end.
      ok = ok && !want_operand && depth > 0;
      --depth;
    } else if (is_operator(t)) {
      ok = ok && !want_operand;
      want_operand = true;
    } else {
      // Node ids are the builder's own names; an operand may not pose as one.
      ok = ok && want_operand && t.rfind(kNode_Prefix, 0) != 0;
      want_operand = false;
    }
  }
  ok = ok && !want_operand && depth == 0;
  if (!ok) error = "The expression is not well formed";
  return ok;
}

// Folds a checked token list into nodes. A finished node is owned by `loose` under its id until a
// later node takes it as a side, so one node is left there at the end: the root.
struct Builder {
  int counter = 0;
  std::map<std::string, std::unique_ptr<O_Parse_Exp>> loose;  // nodes without a parent yet
  std::vector<std::string> order;                              // creation order of the nodes

  // When the operand is the id of a loose node, ownership moves into `side`, the parent pointer is
  // set and the operand text is emptied. A plain name or number is left as it is, so a side is
  // either a text or a sub-node.
  void link(O_Parse_Exp& node, std::string& operand, std::unique_ptr<O_Parse_Exp>& side) {
    auto it = loose.find(operand);
    if (it == loose.end()) return;
    side = std::move(it->second);
    side->Parent_Exp = &node;
    loose.erase(it);
    operand.clear();
  }

  // Takes the leftmost match, which makes operators of equal rank group to the left: A-B-C becomes
  // (A-B)-C.
  int find_first(const T_Strings& list, const char* ops) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].size() == 1 && std::string_view(ops).find(list[i][0]) != std::string_view::npos)
        return static_cast<int>(i);
    return -1;
  }

  // Each pass drops a pair of parentheses, folds three tokens into a node, or replaces a group by
  // its folded result, until one token is left. For "A+B*C" the first pass makes _EXP_1 from B*C
  // and the second makes _EXP_2 from A and _EXP_1.
  void reduce(T_Strings& list) {
    while (list.size() > 1) {
      // Counts passes, not nodes, so ids may have gaps but do not repeat, even across the
      // recursive calls.
      ++counter;
      int gs = 0, ge = 0;
      // The first ")" and the nearest "(" before it enclose a group with no parentheses inside.
      int close = -1;
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == ")") {
          close = static_cast<int>(i);
          break;
        }
      if (close < 0) {
        // Multiplication, division and their two relatives bind tighter than "+", "-" and "$".
        int op = find_first(list, "*/%@");
        if (op < 0) op = find_first(list, "+-$");
        gs = op - 1;
        ge = op + 1;
      } else {
        int open = close;
        while (list[open] != "(") --open;
        gs = open;
        ge = close;
      }
      const int last = static_cast<int>(list.size()) - 1;
      // Strips a pair that encloses the whole list. Without this the recursion below would be
      // handed the same list again and not end.
      if (gs == 0 && ge == last && list[0] == "(" && list[last] == ")") {
        list.erase(list.begin() + last);
        list.erase(list.begin());
        continue;
      }
      if (ge - gs == 2 && list[gs] == "(" && list[ge] == ")") {
        list.erase(list.begin() + ge);
        list.erase(list.begin() + gs);
        continue;
      }
      // A longer group is folded as a copy of its own, and its single resulting token takes the
      // group's place: in "(A+B)*C" the node for A+B ends up as the left operand of "*".
      if (ge - gs + 1 > 3) {
        T_Strings sub(list.begin() + gs, list.begin() + ge + 1);
        reduce(sub);
        list.erase(list.begin() + gs + 1, list.begin() + ge + 1);
        list[gs] = sub.front();
        continue;
      }
      auto node = std::make_unique<O_Parse_Exp>();
      node->Exp_Id = kNode_Prefix + std::to_string(counter);
      node->Op = list[gs + 1];
      node->Operand1 = list[gs];
      node->Operand2 = list[ge];
      link(*node, node->Operand1, node->Exp1);
      link(*node, node->Operand2, node->Exp2);
      // The id is copied first because the node is moved away on the next line.
      const std::string id = node->Exp_Id;
      loose[id] = std::move(node);
      order.push_back(id);
      list.erase(list.begin() + gs + 1, list.begin() + ge + 1);
      list[gs] = id;
    }
  }
};

// Left side then right side, so the names come in the order they are written.
void collect(O_Parse_Exp& node, T_Strings& names) {
  // Set_Operand_Value compares against these upper-cased texts. Number operands are collected in
  // the list as well as names.
  node.Operand1 = Upper_Text(node.Operand1);
  node.Operand2 = Upper_Text(node.Operand2);
  if (node.Exp1) collect(*node.Exp1, names);
  else if (!node.Operand1.empty()) Add_If_Not_Exist(names, node.Operand1);
  if (node.Exp2) collect(*node.Exp2, names);
  else if (!node.Operand2.empty()) Add_If_Not_Exist(names, node.Operand2);
}

// Pre-order: the node, then its left side, then its right.
template <typename F>
void each_node(O_Parse_Exp& node, F&& f) {
  f(node);
  if (node.Exp1) each_node(*node.Exp1, f);
  if (node.Exp2) each_node(*node.Exp2, f);
}

// Half to the even neighbour, whatever rounding mode the program runs in.
long double round_half_even(long double x) {
  const long double f = std::floor(x);
  const long double d = x - f;
  if (d > 0.5L) return f + 1;
  if (d < 0.5L) return f;
  // An exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4.
  return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

}  // namespace

// A null result with an empty error text means there was nothing to build, as with an empty text
// or a lone operand; a malformed text fills `error`, when one is given.
std::unique_ptr<O_Parse_Exp> Create_Parse_Exp(const std::string& text, std::string* error) {
  std::string err;
  T_Strings tokens;
  if (!tokenise(text, tokens, err) || (!tokens.empty() && !well_formed(tokens, err))) {
    if (error) *error = err;
    return nullptr;
  }
  if (error) error->clear();
  if (tokens.size() <= 1) return nullptr;
  Builder b;
  b.reduce(tokens);
  if (b.loose.empty()) return nullptr;  // a lone operand in parentheses
  std::unique_ptr<O_Parse_Exp> root = std::move(b.loose.begin()->second);
  collect(*root, root->F_Operand_List);
  return root;
}

T_Logic O_Parse_Exp::Set_Operand_Value(const std::string& name, long double value) {
  const std::string key = Upper_Text(name);
  O_Parse_Exp* left = nullptr;
  O_Parse_Exp* right = nullptr;
  each_node(*this, [&](O_Parse_Exp& n) {
    if (!left && n.Operand1 == key) left = &n;
    if (!right && n.Operand2 == key) right = &n;
  });
  // One node takes the value, and a left operand wins over a right one. Further occurrences of the
  // same name keep their own state.
  if (left) left->Val1 = value;
  else if (right) right->Val2 = value;
  return (left || right) ? LOGIC_TRUE : LOGIC_FALSE;
}

void O_Parse_Exp::Init_Exp_Values() {
  // Both sides fall back to the sub-node, the number text or the callback.
  each_node(*this, [](O_Parse_Exp& n) { n.Val1 = n.Val2 = kNot_Set; });
}

void O_Parse_Exp::Exp_Value_Event(const t_value_event& event) {
  // Each node calls its own copy of the callback, so the whole tree has to receive it.
  each_node(*this, [&](O_Parse_Exp& n) { n.F_Exp_Value_Event = event; });
}

long double O_Parse_Exp::Calc_Exp_Value() const {
  auto side = [this](long double val, const std::unique_ptr<O_Parse_Exp>& exp, const std::string& operand) {
    // A set value wins even over a sub-node. After it come the sub-node, a number text and the
    // callback, with 0 when none applies; a value equal to kNot_Set counts as not set.
    if (val != kNot_Set) return val;
    if (exp) return exp->Calc_Exp_Value();
    if (operand.empty()) return 0.0L;
    if (Is_Number_Text_Logic(operand) == LOGIC_TRUE) return Text2Num(operand);
    if (F_Exp_Value_Event) return F_Exp_Value_Event(operand);
    return 0.0L;
  };
  const long double a = side(Val1, Exp1, Operand1);
  const long double b = side(Val2, Exp2, Operand2);
  switch (Op.empty() ? '\0' : Op[0]) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      // Division by zero gives 0 instead of an infinity.
      return b == 0 ? 0 : a / b;
    case '@':
      // The rounded quotient, for two positive sides only: 7@2 is 3.5 and gives 4, 5@2 is 2.5 and
      // gives 2.
      return a > 0 && b > 0 ? round_half_even(a / b) : 0;
    case '%':
      // The remainder, rounded the same way: 7%3 gives 1, and 7.5%2 leaves 1.5 and gives 2.
      return a > 0 && b > 0 ? round_half_even(a - std::floor(a / b) * b) : 0;
    default:  // "$" has no arithmetic
      return 0;
  }
}

}  // namespace zyl
