// The expression parser: tree shapes, operand lists, evaluation and malformed texts.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/parse_exp.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The tree written back with full parentheses: "((A*B)+C)".
std::string Shape(const O_Parse_Exp& n) {
  // Each side of a node is either a sub-expression or an operand text, and the child wins:
  // Operand1 is read only when Exp1 is null, and Operand2 only when Exp2 is null.
  const std::string l = n.Exp1 ? Shape(*n.Exp1) : n.Operand1;
  const std::string r = n.Exp2 ? Shape(*n.Exp2) : n.Operand2;
  return "(" + l + n.Op + r + ")";
}

TEST(Parse_Exp, TreesFollowPrecedenceAndLeftToRight) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A*B+C", "((A*B)+C)"},
      {"A+B*C", "(A+(B*C))"},
      {"(A+B)*C", "((A+B)*C)"},
      {"A-B-C", "((A-B)-C)"},
      {"A/B*C", "((A/B)*C)"},  // the leftmost of * / % @
      {"A+B%C@D", "(A+((B%C)@D))"},
      {"1.5*A+B/2", "((1.5*A)+(B/2))"},
      {"(A+B)*(C-D)", "((A+B)*(C-D))"},
      {"((A))+b", "(A+B)"},
  };
  for (const auto& [text, shape] : cases) {
    // Starts non-empty so that the check for "" below proves a successful parse clears the text.
    std::string error = "x";
    auto root = Create_Parse_Exp(text, &error);
    ASSERT_TRUE(root) << text << ": " << error;
    EXPECT_EQ(Shape(*root), shape) << text;
    EXPECT_EQ(error, "");
    EXPECT_EQ(root->Parent_Exp, nullptr);
  }
}

// The list keeps the order of first appearance and holds numbers as well as names. In the last
// text the trailing "a" folds into the "A" already listed, leaving four entries.
TEST(Parse_Exp, OperandListIsUpperCasedOnceEach) {
  auto a = Create_Parse_Exp("Price * Qty");
  auto b = Create_Parse_Exp("PRICE*QTY");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Operand_List(), (T_Strings{"PRICE", "QTY"}));
  EXPECT_EQ(b->Operand_List(), a->Operand_List());
  auto c = Create_Parse_Exp("1.5*A+B/2+a");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Operand_List(), (T_Strings{"1.5", "A", "B", "2"}));
}

TEST(Parse_Exp, EvaluatesSetValuesNumbersAndTheCallback) {
  auto e = Create_Parse_Exp("1.5*A+B/2");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Set_Operand_Value("a", 4), LOGIC_TRUE);
  EXPECT_EQ(e->Set_Operand_Value("B", 3), LOGIC_TRUE);
  EXPECT_EQ(e->Set_Operand_Value("Z", 3), LOGIC_FALSE);
  // 1.5*4 + 3/2 = 7.5; the numbers need no set value.
  EXPECT_DOUBLE_EQ(static_cast<double>(e->Calc_Exp_Value()), 7.5);
  // Forgets the set values, so with no callback yet A and B count as 0.
  e->Init_Exp_Values();
  EXPECT_DOUBLE_EQ(static_cast<double>(e->Calc_Exp_Value()), 0.0);
  std::map<std::string, long double> values{{"A", 2}, {"B", 10}};
  // The callback reads the local map by reference, so the map must outlive every evaluation: 1.5*2
  // + 10/2 = 8.
  e->Exp_Value_Event([&](const std::string& name) { return values[name]; });
  EXPECT_DOUBLE_EQ(static_cast<double>(e->Calc_Exp_Value()), 8.0);

  // A repeated operand takes a set value at one place only; the other comes from the callback.
  auto r = Create_Parse_Exp("A*B+A");
  ASSERT_TRUE(r);
  r->Set_Operand_Value("A", 2);
  r->Set_Operand_Value("B", 3);
  // 2*3 + 0 = 6: the first A got the value, and the second has no callback to ask, so it counts as
  // 0.
  EXPECT_DOUBLE_EQ(static_cast<double>(r->Calc_Exp_Value()), 6.0);
}

TEST(Parse_Exp, OperatorArithmetic) {
  // A zero divisor gives 0, not a failure. The @ cases fit a quotient rounded to a whole number
  // with halves going to the even one: 10@4 is 2.5 and gives 2, 14@4 is 3.5 and gives 4. The
  // operator $ parses but evaluates to 0.
  const std::vector<std::pair<std::string, double>> cases = {
      {"10%4", 2},  {"10@3", 3},   {"10@4", 2},  {"14@4", 4}, {"11@4", 3}, {"0@4", 0},
      {"10%0", 0},  {"7/0", 0},    {"2-5", -3},  {"3$4", 0},  {"7.5%2", 2}, {"-1", 0},
  };
  for (const auto& [text, value] : cases) {
    auto e = Create_Parse_Exp(text);
    if (text == "-1") {
      EXPECT_FALSE(e) << "a leading minus has no left operand";
      continue;
    }
    ASSERT_TRUE(e) << text;
    EXPECT_DOUBLE_EQ(static_cast<double>(e->Calc_Exp_Value()), value) << text;
  }
}

TEST(Parse_Exp, NoTreeForEmptyOrSingleOperandsAndAnErrorForMalformedTexts) {
  // A null tree alone does not mean an error; only the error text tells a lone operand from a
  // malformed text.
  for (const std::string text : {"", "A", "  ", "(A)"}) {
    std::string error;
    EXPECT_FALSE(Create_Parse_Exp(text, &error)) << text;
    EXPECT_EQ(error, "") << text;
  }
  for (const std::string text : {"A+", "*A", "A**B", "()", "(A+B", "A+B)", ")A+B(", "A(B)", "A.B", "1..5*A",
                                 "A#B", "_EXP_1+A", "1.*A", "(A+)B"}) {
    std::string error;
    EXPECT_FALSE(Create_Parse_Exp(text, &error)) << text;
    EXPECT_NE(error, "") << text;
  }
}

}  // namespace
}  // namespace zyl
