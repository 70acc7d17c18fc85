// Cost centres, activities, analytical numbers, currencies and document types through their classes.

#include <gtest/gtest.h>

#include "ledger/gl_codes.h"
#include "ledger/gl_names.h"
#include "master_data_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Saves ledger codes through their classes and checks both the result code that comes back and, in
// most tests, the row then read from the table. Accounts a test depends on are put straight into
// their table first. The instantiation at the end repeats the tests for each database engine.
class GL_Codes_Test : public test_master_data::Master_Data_Test {};

TEST_P(GL_Codes_Test, OneLevelCodesAreDetailCodesAndSummaryCodesAreNeverHeld) {
  // The delivered one-level formats: every new cost centre, activity and analytical number is detail.
  ASSERT_EQ(Save<TC_GL_CC>("10", {{"DETAILED", "0"}, {"HELD", "1"}, {"ASHORT", "الإدارة"}}), 0);
  // P1 asks for a summary code and W1 says nothing about it; both read back as detail, so the
  // class decides this field whatever the caller passed.
  ASSERT_EQ(Save<TC_GL_PRJ>("P1", {{"DETAILED", "0"}}), 0);
  ASSERT_EQ(Save<TC_GL_ID>("W1", {}), 0);
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "10", "DETAILED"), "1");
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "10", "HELD"), "1");
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "10", "ID_LEVEL"), "1");
  EXPECT_EQ(Column("PRJ_TABLE", "PRJ_ID", "P1", "DETAILED"), "1");
  EXPECT_EQ(Column("WHEEL_NO_TBL", "ID_ID", "W1", "DETAILED"), "1");
  EXPECT_EQ(Save<TC_GL_CC>("", {}), EMPTY_KEY_VALUE);

  auto held = New<TC_GL_CC>();
  held->Code("10");
  // The two calls differ only in the second argument: code 10, stored as held above, is refused
  // when it is true and passes when it is false.
  EXPECT_EQ(held->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_FALSE), HELD_CODE);
  EXPECT_EQ(held->Valid_Class(LOGIC_TRUE, LOGIC_FALSE, LOGIC_FALSE), 0);
}

TEST_P(GL_Codes_Test, AnalyticalNumberBindsOnlyToADetailAccountLinkedToAnalyticalNumbers) {
  // A1 meets both conditions, A2 lacks the link and A3 the detail flag, so each refusal below has
  // a single cause. A9 gets no row.
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "A1"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "1"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "A2"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "0"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "A3"}, {"DETAILED", "0"}, {"LNK2WHL_NO", "1"}}), 0);
  EXPECT_EQ(Save<TC_GL_ID>("W1", {{"GL_AC_ID", "A2"}}), CODE_NOT_EXIST) << "not linked";
  EXPECT_EQ(Save<TC_GL_ID>("W1", {{"GL_AC_ID", "A3"}}), CODE_NOT_EXIST) << "summary";
  EXPECT_EQ(Save<TC_GL_ID>("W1", {{"GL_AC_ID", "A9"}}), CODE_NOT_EXIST) << "missing";
  ASSERT_EQ(Save<TC_GL_ID>("W1", {{"GL_AC_ID", "A1"}}), 0);
  auto number = New<TC_GL_ID>();
  number->Code("W1");
  ASSERT_EQ(number->Disk2Class_By_Key(), LOGIC_TRUE);
  EXPECT_EQ(number->Has_Related_Gl_Acc(), LOGIC_TRUE);
  EXPECT_EQ(number->GL_Account(), "A1");
}

TEST_P(GL_Codes_Test, LinkParameterRequiresAnAccountOnDetailNumbers) {
  // The first test saves the same number without an account and succeeds; this parameter makes the
  // difference.
  Set_GL_Param("GL_WHL_LNK2GL", "1");
  EXPECT_EQ(Save<TC_GL_ID>("W1", {}), GL_MSG_GL_AC_REQUIRED);
  EXPECT_EQ(Count("WHEEL_NO_TBL"), 0);
}

TEST_P(GL_Codes_Test, CurrenciesAndDocumentTypesSaveAndAUsedDocumentTypeIsNotDeleted) {
  ASSERT_EQ(Save<TC_GL_Curr>("USD", {{"ANAME", "دولار"}, {"PUR_RATE", "3.75"}, {"REF_NO", "840"}}), 0);
  EXPECT_EQ(Column("CURR_TBL", "CURR_ID", "USD", "PUR_RATE"), "3.75");
  ASSERT_EQ(Save<TC_GL_Doc>("INV", {{"LNAME", "Invoice"}}), 0);
  ASSERT_EQ(Save<TC_GL_Doc>("RCP", {{"LNAME", "Receipt"}}), 0);
  EXPECT_NE(Add("DOC_TBL", {{"DOC_TYPE", "INV"}}), 0) << "codes are unique";
  EXPECT_EQ(Delete<TC_GL_Doc>("RCP"), 0);
  EXPECT_EQ(Count("DOC_TBL"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Codes_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
