// The running-database view from the system configuration: it lists the system database's
// connection (never its password), and "Delete Concurrency Data" asks first and then clears only the
// record-in-use locks of program instances that no longer run; a live instance keeps its lock, and a
// user who is no administrator cannot clear anything.

#include <gtest/gtest.h>

#include <set>

#include "admin/run_db_view.h"
#include "admin_fixture.h"
#include "database/query.h"
#include "database/system_tables.h"
#include "dictionary/admin_rights.h"
#include "foundation/sys_params.h"
#include "forms/record_locks.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/misc_controls.h"
#include "shell/data_location.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Run_DB_View_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    Prepare_Location();
    if (HasFatalFailure()) return;
    Main_Sys_Params().use_concurency('1');
    Set_Lock_Instance_Services({[this] { return instance; },
                                [this](std::string_view i) { return live.count(std::string(i)) > 0; }});
  }
  void TearDown() override {
    Remove_Lock_Instance_Services();
    Main_Sys_Params().use_concurency('0');
    Admin_Db_Test::TearDown();
  }
  std::vector<std::string> Lock_Owners() {
    O_Query q;
    q.SQL = {"Select A.INSTANCEID From &S_CONCURENCY_TBL A Order By A.INSTANCEID"};
    std::vector<std::string> owners;
    if (q.Open_Query(session_id()) == 0)
      for (q.First(); !q.Eof(); q.Next()) owners.push_back(q.AsText_trim("INSTANCEID"));
    return owners;
  }
  std::string instance = "INST_A";
  std::set<std::string> live{"INST_A", "INST_B"};
};

TEST_P(Run_DB_View_Test, DeletingConcurrencyDataKeepsTheLocksOfRunningPrograms) {
  ASSERT_EQ(Set_Rec_Lock(session_id(), "GL", "ACC", "1-01", "B_GL_AC"), 0);
  instance = "INST_B";
  ASSERT_EQ(Set_Rec_Lock(session_id(), "GL", "ACC", "1-02", "B_GL_AC"), 0);
  ASSERT_EQ(Lock_Owners(), (std::vector<std::string>{"INST_A", "INST_B"}));
  live.erase("INST_A");  // that program ended without releasing its lock

  auto* view = New_Form<TView_Run_DB_Form>();
  view->Start_Form(view);
  view->show();
  EXPECT_NE(view->Label1()->text().find("DB Engine is "), std::string::npos);
  EXPECT_EQ(view->Grid()->astext("MODULE_ID_COL", 1), "00");
  EXPECT_EQ(view->Grid()->astext("COMP_ID_COL", 1), "000");
  EXPECT_EQ(view->Grid()->Cell_Display_Text(*view->Grid()->get_column_by_id("MODULE_ID_COL"), 1), "00");
  Png(*view, "run_db_view_en");
  EXPECT_TRUE(view->Concurency_Btn()->enabled());
  // Asked first: "no" leaves every lock.
  T_Logic answer = LOGIC_FALSE;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return answer;
  });
  shown.clear();
  platform::simulate_click(*view->Concurency_Btn());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("no longer run"), std::string::npos) << shown[0];
  EXPECT_EQ(Lock_Owners().size(), 2u);
  answer = LOGIC_TRUE;
  platform::simulate_click(*view->Concurency_Btn());
  EXPECT_EQ(Lock_Owners(), (std::vector<std::string>{"INST_B"}));
  delete view;

  // Nobody but an administrator clears locks, in the form or round it.
  live.erase("INST_B");
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1", T_User_Type::utMODULE_SUPER_USER);
  Log_In("CLERK", "Clerk-pass1");
  auto* other = New_Form<TView_Run_DB_Form>();
  other->Start_Form(other);
  EXPECT_FALSE(other->Concurency_Btn()->enabled());
  EXPECT_EQ(Delete_Concurrency_Data(session_id()), ADMIN_ONLY);
  EXPECT_EQ(Lock_Owners(), (std::vector<std::string>{"INST_B"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Run_DB_View_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
