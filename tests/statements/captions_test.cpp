// The statements' captions and sign rule: defaults kept exactly (blanks included) when the GL
// parameters are empty, a stored caption replacing the default whole and read as stored at the time
// of the call, kinds outside 0..3 empty, and the sign rule's exact group compare.

#include <gtest/gtest.h>

#include "../ledger/ledger_fixture.h"
#include "statements/captions.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

TEST(Statement_Sign_Rule, OnlyLiabilitiesAndRevenuesTurnRound) {
  const struct {
    const char* group;
    long double value, expected;
  } cases[] = {{"2", -150, 150}, {"1", -150, 150}, {"3", -150, -150}, {"0", 80, 80}, {"", 5, 5}, {"1 ", -150, -150}};
  for (const auto& c : cases) EXPECT_EQ(Adjust_Group_Sign(c.group, c.value), c.expected) << "'" << c.group << "'";
}

class Captions_Test : public Ledger_Test {};

TEST_P(Captions_Test, DefaultsStoredCaptionsAndKinds) {
  // Empty parameters: the defaults exactly, so "Net " and the default leave two blanks between.
  EXPECT_EQ(Get_Profit_Caption(session_id(), 1, "صافي ", "Net ", "", ""), "Net  Profit(Losses) ");
  EXPECT_EQ(Get_Profit_Caption(session_id(), 0, "صافي", "Net ", "!", ""), "صافي الربح ( الخسارة )ـ  !");
  t_gl_ac_result_text texts = Load_Ac_Result_Texts(session_id());
  EXPECT_EQ(Get_Ac_Result_Caption(1, 0, texts), " Activity Revenue ");
  EXPECT_EQ(Get_Ac_Result_Caption(0, 2, texts), " مصروفات غير النشاط");
  EXPECT_EQ(Get_Ac_Result_Caption(0, 3, texts), " إيرادات  غير النشاط ");
  EXPECT_EQ(Get_Ac_Result_Caption(1, 4, texts), "");
  EXPECT_EQ(Get_Ac_Result_Caption(1, -1, texts), "");
  // A stored caption replaces the default whole, seen at the next call.
  ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_PROFIT_LOSSES_LTEXT", "Result"), 0);
  ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_REVENUE_OPERATION_LTEXT", "Sales"), 0);
  EXPECT_EQ(Get_Profit_Caption(session_id(), 1, "", "Net ", "", ""), "Net Result");
  texts = Load_Ac_Result_Texts(session_id());
  EXPECT_EQ(Get_Ac_Result_Caption(1, 0, texts), "Sales");
  EXPECT_EQ(Get_Ac_Result_Caption(1, 1, texts), " Activity Expenses ");
}

INSTANTIATE_TEST_SUITE_P(Engines, Captions_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
