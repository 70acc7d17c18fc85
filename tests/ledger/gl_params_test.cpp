// GL parameters in layers and the transactions view, on every engine.

#include <gtest/gtest.h>

#include <string>

#include "database/param_table.h"
#include "foundation/basic_session.h"
#include "ledger/gl_params.h"
#include "ledger_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Runs the ledger parameters and the transactions view on each database engine. The parameter test
// reads the initial values, stores company and user rows, then reads again; the view test rebuilds
// the view and selects from it.
class GL_Params_Test : public Ledger_Test {};

TEST_P(GL_Params_Test, LayersAndInitialValues) {
  TC_GL_Params& fresh = Get_GL_Params(session_id());
  EXPECT_EQ(fresh.Text("GL_EMPTY_CC"), "0");
  EXPECT_EQ(fresh.Number("GL_DECIMALS"), 0);
  EXPECT_EQ(fresh.Text("GL_CURR_JVR"), "");

  // The company's "1" is not overridden by the user's "0"; a machine's value wins over both.
  ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_EMPTY_CC", "1"), 0);
  ASSERT_EQ(Save_Param_Value(session_id(), "GL", "001", get_session_user_id(session_id()), "GL_EMPTY_CC", "0"), 0);
  ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_DECIMALS", "3"), 0);
  ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_CURR_JVR", "CD"), 0);
  // Drops the parameters already loaded for fresh, so that the next Get_GL_Params reads the rows
  // just saved.
  Forget_GL_Params();
  TC_GL_Params& params = Get_GL_Params(session_id());
  EXPECT_EQ(params.Text("GL_EMPTY_CC"), "1");
  EXPECT_EQ(params.Number("GL_DECIMALS"), 3);
  EXPECT_EQ(params.Text("GL_CURR_JVR"), "CD");
}

TEST_P(GL_Params_Test, RecreatingTheViewTwiceSucceeds) {
  // The second pass meets a view that the first one created, so both calls must also succeed over
  // an existing view.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Check_GL_Trans_View(session_id()), 0);
    ASSERT_EQ(Create_GL_Trans_View(session_id()), 0);
  }
  const auto rows = Rows({"Select GL_AC_ID From &GL_TRANS_VIEW_TBL"});
  EXPECT_EQ(rows->Rows_Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Params_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
