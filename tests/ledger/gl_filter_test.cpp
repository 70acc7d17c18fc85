// Filters: the expression check (parentheses by running depth, conditions and connectives
// alternating), the compilation into SQL with bound values from the fixed lists, and the filter
// form built with its buttons, stored as structured items and shown again.

#include <gtest/gtest.h>

#include "controls/combo_box.h"
#include "gl_form_fixture.h"
#include "ledger/gl_filter_form.h"
#include "ledger/gl_filters.h"
#include "platform/ui/lists.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Checks filters in two stages. The expression tests work on item lists in memory: conditions and
// connectives are made, checked for order and balance, and compiled into SQL text plus a separate
// list of bound values. The form test then builds such a list with the form's buttons, saves it,
// loads it again, and runs the compiled condition against voucher lines. The SQL text and its
// bound values come out of one call and must reach the query together.
T_Filter_Item Cond(const std::string& value, const std::string& op = "=") {
  T_Filter_Item item;
  EXPECT_EQ(Make_Filter_Condition("ACC", op, value, "الحساب", "Account", item), 0);
  return item;
}
// Parentheses are made the same way as AND and OR, as items of their own kind in the list.
T_Filter_Item K(T_Filter_Kind kind) { return Make_Filter_Connective(kind); }

TEST(GL_Filter_Expression, ParenthesesAndConnectivesAreChecked) {
  using enum T_Filter_Kind;
  const T_Filter_Item a = Cond("A"), b = Cond("B"), c = Cond("C");
  const struct {
    const char* name;
    std::vector<T_Filter_Item> items;
    T_Result expected;
  } cases[] = {
      {"( A OR B ) AND C", {K(Open), a, K(Or), b, K(Close), K(And), c}, 0},
      {"A", {a}, 0},
      {"A B", {a, b}, FILTER_AND_OR_ERROR},
      {"A AND", {a, K(And)}, FILTER_AND_OR_ERROR},
      {"OR A", {K(Or), a}, FILTER_AND_OR_ERROR},
      {"( A", {K(Open), a}, FILTER_PARENTHESES_NOT_BALANCED},
      // The net count is zero, but a closing parenthesis comes first.
      {") A (", {K(Close), a, K(Open)}, FILTER_PARENTHESES_NOT_BALANCED},
      {"A ) AND ( B", {a, K(Close), K(And), K(Open), b}, FILTER_PARENTHESES_NOT_BALANCED},
  };
  // The loop's c is a case and hides the condition c declared above. For ") A (" the depth is
  // already -1 at the first item, so a final count of zero doesn't save it.
  for (const auto& c : cases) EXPECT_EQ(Check_Filter_Expression(c.items), c.expected) << c.name;
}

TEST(GL_Filter_Expression, ConditionsCompileToBoundValuesOfTheFixedColumns) {
  using enum T_Filter_Kind;
  T_Filter_Item like = Cond("12", "Like");
  EXPECT_EQ(Trim_Text(like.ltext), "(  Account  Like  %12% )");
  // A value that would end the SQL text stays a value.
  const T_Filter_Item hostile = Cond("1\" OR \"1\" = \"1");
  T_Bound_Values bound;
  std::string sql;
  ASSERT_EQ(Compile_Filter({K(Open), like, K(Or), hostile, K(Close)}, "TRANS.", bound, sql), 0);
  // A find from the end limited to position 0 matches only at the start, so this tests how the
  // statement begins.
  EXPECT_EQ(sql.rfind("( ( TRANS.GL_AC_ID Like ", 0), 0u) << sql;
  EXPECT_NE(sql.find(" ) OR ( TRANS.GL_AC_ID = "), std::string::npos) << sql;
  EXPECT_EQ(bound.size(), 2u);
  // No value's text in the statement: both are bound.
  EXPECT_EQ(sql.find('"'), std::string::npos) << sql;
  EXPECT_EQ(sql.find("12"), std::string::npos) << sql;
  // A dictionary or an operator outside the lists compiles nothing.
  T_Filter_Item odd = hostile;
  // The operator is changed after the item was made, so compiling has to check it again and can't
  // rely on the check done at making.
  odd.op = "= 1 OR 1 =";
  bound.clear();
  EXPECT_EQ(Compile_Filter({odd}, "TRANS.", bound, sql), FILTER_UNKNOWN_ITEM);
  // The text still held the earlier statement before this call, so a failed compile must empty it,
  // leaving nothing for a caller to run.
  EXPECT_TRUE(sql.empty());
  T_Filter_Item item;
  EXPECT_EQ(Make_Filter_Condition("USERS", "=", "x", "", "", item), FILTER_UNKNOWN_ITEM);
}

class GL_Filter_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    // A skip in the base set-up returns only from that function, so this one has to stop by itself
    // before it adds accounts.
    if (IsSkipped()) return;
    for (const char* code : {"1-01-001-0001", "3-01-001-0001"}) Add_Account(code, "0");
  }
  static void Click(TB_GL_FILTER* f, const char* id) {
    platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component(id)));
  }
  static void Condition(TB_GL_FILTER* f, const char* dict, const char* op, const std::string& value) {
    f->Combo("OBJ_DICT")->AsText(dict);
    f->Combo("OPERATOR")->AsText(op);
    // Type leaves the field with Tab, so the value has been entered and left before the button is
    // clicked.
    Type(f, "OBJ_VALUE", value);
    Click(f, "ADD_BTN");
  }
  static void Connective(TB_GL_FILTER* f, const char* code) {
    f->Combo("AND_OR")->AsText(code);
    Click(f, "ADD_AND_OR_BTN");
  }
};

TEST_P(GL_Filter_Form_Test, AFilterIsBuiltCheckedStoredAsItemsAndCompiledForTheLines) {
  auto* f = Open<TB_GL_FILTER>("B_GL_FILTER");
  ASSERT_NE(f, nullptr);
  Type(f, "FILTER_ID", "1");
  EXPECT_EQ(Value(f, "FILTER_ID"), "00000001");
  Type(f, "LNAME", "Cash or sales");
  Connective(f, "(");
  Condition(f, "ACC", "=", "1-01-001-0001");
  shown.clear();
  // The same dictionary, operator and value a second time is refused with a message and adds no
  // item.
  Condition(f, "ACC", "=", "1-01-001-0001");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Condition is already exist");
  shown.clear();
  Condition(f, "ACC", "=", "9-99-999-9999");  // no such account
  EXPECT_TRUE(Last_Shown(-1106));
  Connective(f, "OR");
  // With Like the value may be part of a code: 3-01 is no account itself, yet it is taken, while
  // the unknown full code under "=" was refused.
  Condition(f, "ACC", "Like", "3-01");
  // Unbalanced: refused with the message, nothing stored.
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.back(), "Parantheses are not balanced");
  EXPECT_EQ(Count(GL_FILTER_TBL), 0);
  Connective(f, ")");
  // The two refused conditions left nothing behind: "(", a condition, OR, a condition and ")" make
  // five, which puts the Like condition at index 3.
  EXPECT_EQ(f->Items_List().items().size(), 5u);
  EXPECT_EQ(Trim_Text(f->Items_List().items()[3]), "(  GL Account  Like  %3-01% )");
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Count(GL_FILTER_TBL), 1);
  EXPECT_EQ(Count(GL_FILTER_ITEM_TBL), 5);
  EXPECT_EQ(Column(GL_FILTER_TBL, "FILTER_ID", "00000001", "FILTER_LINES"), "5");

  // Loaded again by its code, the items come back; the stored filter selects its lines.
  delete f;
  // A new form starts without the old one's items, so the five found after typing the code come
  // from the tables.
  f = Open<TB_GL_FILTER>("B_GL_FILTER");
  ASSERT_NE(f, nullptr);
  Type(f, "FILTER_ID", "00000001");
  ASSERT_EQ(f->Items().size(), 5u);
  EXPECT_EQ(Trim_Text(f->Items_List().items()[1]), "(  GL Account  =  1-01-001-0001 )");
  f->Language(T_Language::ARABIC);
  // The stored items are the same; their text follows the form's language, here with the Arabic
  // word for Like.
  EXPECT_NE(f->Items_List().items()[3].find("مثل"), std::string::npos);
  Png(*f, std::string("B_GL_FILTER_arabic_") + (maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  Png(*f, std::string("B_GL_FILTER_") + (maria() ? "maria" : "sqlite"));

  T_GL_Filter stored;
  ASSERT_EQ(Load_GL_Filter(session_id(), "00000001", stored), 0);
  T_Bound_Values bound;
  std::string where;
  ASSERT_EQ(Compile_Filter(stored.items, "TRANS.", bound, where), 0);
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "1"}}), 0);
  int counter = 0;
  // The first account equals the first condition and the second contains 3-01. The third,
  // 1-01-001-0002, meets neither and must be missing from the result.
  for (const char* account : {"1-01-001-0001", "3-01-001-0001", "1-01-001-0002"})
    ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "1"}, {"COUNTER", std::to_string(++counter)},
                                      {"GL_AC_ID", account}, {"DEBIT", "1"}}),
              0);
  O_Query q;
  q.Bound_Values = bound;
  // The alias TRANS has to match the prefix given to Compile_Filter, or the condition's columns
  // would not resolve. The ordering makes the comparison below independent of how an engine
  // returns rows.
  q.SQL = {"Select TRANS.GL_AC_ID From &TRANSACTION_TBL TRANS Where " + where, "Order By TRANS.GL_AC_ID"};
  ASSERT_EQ(q.Open_Query(session_id()), 0);
  std::vector<std::string> accounts;
  for (q.First(); !q.Eof(); q.Next()) accounts.push_back(q.AsText_trim("GL_AC_ID"));
  EXPECT_EQ(accounts, (std::vector<std::string>{"1-01-001-0001", "3-01-001-0001"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Filter_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
