// The chart of accounts through its class: the rules every save applies, on every engine.

#include <gtest/gtest.h>

#include "ledger/gl_accounts.h"
#include "ledger/gl_names.h"
#include "master_data_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Saves ledger accounts through TC_GL_AC and reads the stored columns back, because a save may
// change the values it was given as well as refuse them. Save_Account takes short codes such as
// "1-01", while Acc looks rows up by the full stored code, "1-01-000-0000". Accounts are saved
// from the top level down, since a child takes values from its father and is refused without one.
// Tests that need a ready tree call Seed_Tree, whose argument sets the group of the whole branch.
class GL_Accounts_Test : public test_master_data::Master_Data_Test {
 protected:
  // Saves an account with the given values; the save's code.
  T_Result Save_Account(const std::string& code, std::initializer_list<std::pair<const char*, std::string>> values) {
    return Save<TC_GL_AC>(code, values);
  }
  std::string Acc(const std::string& code, const char* column) {
    return Column("ACC_TABLE", "GL_AC_ID", code, column);
  }
  // The four-level chart: "1" assets, "1-01" under it, "1-01-001" under that.
  void Seed_Tree(const char* group = "0") {
    ASSERT_EQ(Save_Account("1", {{"AC_GRP", group}, {"ASHORT", "الأصول"}}), 0);
    // The group "3" sent here does not survive: the father's group replaces it, so the branch
    // keeps the one given to Seed_Tree.
    ASSERT_EQ(Save_Account("1-01", {{"AC_GRP", "3"}, {"B_S_AC_TYPE", "1"}}), 0);
    ASSERT_EQ(Save_Account("1-01-001", {{"B_S_AC_TYPE", "0"}}), 0);
  }
};

TEST_P(GL_Accounts_Test, LevelsDecideDetailFlagAndFatherGivesGroupAndBalanceSheetType) {
  // DETAILED is sent as "1" on purpose, to show that the level decides the flag and not the
  // caller.
  ASSERT_EQ(Save_Account("1", {{"DETAILED", "1"}, {"AC_GRP", "1"}, {"ASHORT", "الخصوم"}}), 0);
  // Codes are stored in their full form; level 1 of a multi-level chart only sums.
  EXPECT_EQ(Acc("1-00-000-0000", "DETAILED"), "0");
  EXPECT_EQ(Acc("1-00-000-0000", "ID_LEVEL"), "1");
  EXPECT_EQ(Acc("1-00-000-0000", "ANAME"), "الخصوم") << "an empty description takes the short name";
  ASSERT_EQ(Save_Account("1-01", {{"AC_GRP", "3"}, {"B_S_AC_TYPE", "1"}}), 0);
  EXPECT_EQ(Acc("1-01-000-0000", "AC_GRP"), "1") << "below level 1 the group is the father's";
  EXPECT_EQ(Acc("1-01-000-0000", "B_S_AC_TYPE"), "1") << "level 2 chooses its balance-sheet type";
  ASSERT_EQ(Save_Account("1-01-001", {{"B_S_AC_TYPE", "0"}}), 0);
  EXPECT_EQ(Acc("1-01-001-0000", "B_S_AC_TYPE"), "1") << "below level 2 the type is the father's";
  // The last level carries postings whatever is ticked.
  ASSERT_EQ(Save_Account("1-01-001-0001", {{"DETAILED", "0"}}), 0);
  EXPECT_EQ(Acc("1-01-001-0001", "DETAILED"), "1");
  EXPECT_EQ(Acc("1-01-001-0001", "ID_LEVEL"), "4");
}

TEST_P(GL_Accounts_Test, FatherMustExistAndBeASummaryAccount) {
  // Account "1" has not been saved yet, so the father lookup fails.
  EXPECT_EQ(Save_Account("1-01", {}), SUMMARY_CODE_NOT_EXIST);
  // Added straight to the table, because a save through the class would store DETAILED as "0" at
  // level 1 and no detail father could arise.
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-00-000-0000"}, {"DETAILED", "1"}, {"AC_GRP", "0"}}), 0);
  EXPECT_EQ(Save_Account("1-01", {}), GL_MSG_DETAIL_FATHER);
  // The one row is the father added above; neither refused save left anything behind.
  EXPECT_EQ(Count("ACC_TABLE"), 1);
}

TEST_P(GL_Accounts_Test, ResultTypeCurrencyDifferencesAndAnalyticalFlags) {
  ASSERT_EQ(Add("CURR_TBL", {{"CURR_ID", "USD"}, {"ANAME", "دولار"}}), 0);
  Seed_Tree("2");  // revenues
  EXPECT_EQ(Save_Account("1-01-001-0001", {{"AC_RSLT", "-1"}}), GL_MSG_NO_RESULT_ON_SAVE);
  // A currency is given, so only the group can be what clears the flag; the same flag and currency
  // are kept for 2-01-001-0002 in group 0.
  ASSERT_EQ(Save_Account("1-01-001-0001", {{"AC_RSLT", "2"}, {"HAS_CURR_DIFF", "1"}, {"CURR_ID", "USD"}}), 0);
  EXPECT_EQ(Acc("1-01-001-0001", "HAS_CURR_DIFF"), "0") << "never for a revenue account";
  // Level 2 of this branch was saved with type "1", yet a revenue account ends with "-1".
  EXPECT_EQ(Acc("1-01-001-0001", "B_S_AC_TYPE"), "-1");

  ASSERT_EQ(Save_Account("2", {{"AC_GRP", "0"}}), 0);
  ASSERT_EQ(Save_Account("2-01", {}), 0);
  ASSERT_EQ(Save_Account("2-01-001", {}), 0);
  // An asset account needs no result; without currency no currency differences unless multi-currency.
  ASSERT_EQ(Save_Account("2-01-001-0001", {{"AC_RSLT", "-1"}, {"HAS_CURR_DIFF", "1"}}), 0);
  EXPECT_EQ(Acc("2-01-001-0001", "HAS_CURR_DIFF"), "0");
  ASSERT_EQ(Save_Account("2-01-001-0002", {{"HAS_CURR_DIFF", "1"}, {"CURR_ID", "USD"}}), 0);
  EXPECT_EQ(Acc("2-01-001-0002", "HAS_CURR_DIFF"), "1");
  // Linked to analytical numbers: forced analytical entry is off.
  ASSERT_EQ(Save_Account("2-01-001-0003", {{"LNK2WHL_NO", "1"}, {"HAS_SUB", "1"}}), 0);
  EXPECT_EQ(Acc("2-01-001-0003", "HAS_SUB"), "0");
  // An unknown currency is refused.
  EXPECT_EQ(Save_Account("2-01-001-0004", {{"CURR_ID", "XXX"}}), CODE_NOT_EXIST);
}

TEST_P(GL_Accounts_Test, MultiCurrencyParameterAllowsCurrencyDifferencesAndForcedCostCentre) {
  Set_GL_Param("GL_AC_MULTI_CURR", "1");
  Set_GL_Param("GL_FORCE_CC_WITH_ACC", "1");
  // The tree saves without a cost centre although the parameter is already on, since its three
  // accounts are all summaries.
  Seed_Tree();
  EXPECT_EQ(Save_Account("1-01-001-0001", {{"HAS_CURR_DIFF", "1"}}), GL_MSG_CC_REQUIRED);
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "10"}, {"DETAILED", "1"}}), 0);
  // No currency is sent, so the flag stays only through GL_AC_MULTI_CURR.
  ASSERT_EQ(Save_Account("1-01-001-0001", {{"HAS_CURR_DIFF", "1"}, {"CC_ID", "10"}}), 0);
  EXPECT_EQ(Acc("1-01-001-0001", "HAS_CURR_DIFF"), "1");
  // A summary account keeps none of a detail account's defaults, and the parameter does not apply.
  ASSERT_EQ(Save_Account("1-01-002", {{"CC_ID", "10"}, {"HELD", "1"}, {"AC_RSLT", "2"}}), 0);
  EXPECT_EQ(Acc("1-01-002-0000", "CC_ID"), "");
  EXPECT_EQ(Acc("1-01-002-0000", "HELD"), "0");
  EXPECT_EQ(Acc("1-01-002-0000", "AC_RSLT"), "-1");
}

TEST_P(GL_Accounts_Test, UsedAccountKeepsItsGroupAndIsNotDeleted) {
  Seed_Tree();
  EXPECT_EQ(Save_Account("1", {{"AC_GRP", "1"}}), CODE_HAS_TRANSACTIONS) << "its sub-accounts use it";
  EXPECT_EQ(Acc("1-00-000-0000", "AC_GRP"), "0");
  EXPECT_EQ(Delete<TC_GL_AC>("1-00-000-0000"), CODE_HAS_TRANSACTIONS);
  // Nothing lies under 1-01-001, so it can go, leaving two of the three seeded accounts.
  EXPECT_EQ(Delete<TC_GL_AC>("1-01-001-0000"), 0);
  EXPECT_EQ(Count("ACC_TABLE"), 2);
}

TEST_P(GL_Accounts_Test, OperationsAndTheResultQuery) {
  Seed_Tree("3");
  ASSERT_EQ(Save_Account("1-01-001-0001", {{"AC_RSLT", "2"}}), 0);
  auto account = New<TC_GL_AC>();
  account->AC_ID("1-01-000-0000");
  ASSERT_EQ(account->Disk2Class_By_Key(), LOGIC_TRUE);
  // The trailing zero levels give way to "%", so the pattern covers the whole branch below 1-01.
  EXPECT_EQ(account->Code_Pattern(), "1-01-%");
  EXPECT_EQ(account->AC_Result_Status(), LOGIC_TRUE);
  EXPECT_EQ(account->AC_Type_Summary(), LOGIC_TRUE);
  // The match is 1-01-001-0001, two levels down, saved above with result "2"; no account there has
  // "0".
  EXPECT_EQ(account->IS_Has_Result_Detial_Accounts("2"), LOGIC_TRUE);
  EXPECT_EQ(account->IS_Has_Result_Detial_Accounts("0"), LOGIC_FALSE);
  auto leaf = New<TC_GL_AC>();
  leaf->AC_ID("1-01-001-0001");
  ASSERT_EQ(leaf->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_FALSE), 0);
  // A last-level code has no zero levels to cut, so the pattern is the code itself.
  EXPECT_EQ(leaf->Code_Pattern(), "1-01-001-0001");
  // Unlike the leaf's call, the second argument is LOGIC_FALSE, and the summary account is turned
  // down.
  EXPECT_EQ(account->Valid_Class(LOGIC_TRUE, LOGIC_FALSE, LOGIC_FALSE), SUMMARY_CODE);
}

// TEST_P only defines the tests; this line makes them run, once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, GL_Accounts_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
