// The per-company customisation lists loaded at start-up, on every engine.

#include "../dictionary/services_fixture.h"
#include "dictionary/dict_lists.h"
#include "shell/data_modules.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Stores customisation rows for the session's company and for a second one, loads the lists once,
// then checks the answers of the lookups, which are given no session or company of their own.
class Custom_Form_Lists_Test : public test_services::Services_Db_Test {};

TEST_P(Custom_Form_Lists_Test, OnlyTheRunningCompanysRowsCountAndTheUserCloseLevelWins) {
  ASSERT_EQ(Add("S_CTRL_ATTR_TBL", {{"COMP_ID", comp_}, {"FORM_NAME", "JVR_FORM"}, {"CTRL_NAME", "A"}}), 0);
  // A second control of the same form: several rows for JVR_FORM must still give one plain yes.
  ASSERT_EQ(Add("S_CTRL_ATTR_TBL", {{"COMP_ID", comp_}, {"FORM_NAME", "JVR_FORM"}, {"CTRL_NAME", "B"}}), 0);
  ASSERT_EQ(Add("S_CTRL_ATTR_TBL", {{"COMP_ID", "OTHER"}, {"FORM_NAME", "B_GL_AC"}, {"CTRL_NAME", "A"}}), 0);
  ASSERT_EQ(Add("S_FORM_ATTR_TBL", {{"COMP_ID", comp_}, {"FORM_NAME", "JVR_FORM"}}), 0);
  ASSERT_EQ(Add("S_CLOSE_USER_DICT_TBL", {{"COMP_ID", comp_}, {"DICT_ID", "ACC"}, {"CLOSE_LEVEL", "2"}}), 0);
  // ACC has level 2 for the user and 3 for the group, so the answer shows which table won.
  ASSERT_EQ(Add("S_CLOSE_GRP_DICT_TBL", {{"COMP_ID", comp_}, {"DICT_ID", "ACC"}, {"CLOSE_LEVEL", "3"}}), 0);
  // CC has no user row, so its 4 can come only from the group table.
  ASSERT_EQ(Add("S_CLOSE_GRP_DICT_TBL", {{"COMP_ID", comp_}, {"DICT_ID", "CC"}, {"CLOSE_LEVEL", "4"}}), 0);

  EXPECT_EQ(Load_Custom_Form_Lists(session_id()), 0);
  // Asked in lower case though stored as JVR_FORM: the lookup must ignore case.
  EXPECT_EQ(form_has_ctrl_attr("jvr_form"), LOGIC_TRUE);
  EXPECT_EQ(form_has_ctrl_attr("B_GL_AC"), LOGIC_FALSE);  // another company's rows
  EXPECT_EQ(form_has_form_attr("JVR_FORM"), LOGIC_TRUE);
  EXPECT_EQ(get_dict_close_level("ACC"), 2);  // the user table is read first and the first level wins
  EXPECT_EQ(get_dict_close_level("CC"), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, Custom_Form_Lists_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
