// Changing the running location's password: the administrator types the old password (each wrong
// one waits longer and leaves a "07" row), then the new one with its confirmation; a mismatch and a
// password against the rules are refused, each with one "07" row; the change stores a salted hash
// and writes one "06" row. Three mismatches end the change. A normal user may not change it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "admin/loc_password.h"
#include "admin/loc_password_form.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "admin_fixture.h"
#include "database/query.h"
#include "database/session_connections.h"
#include "database/system_tables.h"
#include "dictionary/admin_rights.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/numbers.h"
#include "shell/data_location.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Makes location B1, with the password Branch#001, the running location of the session. The waits
// asked for after wrong passwords are collected in milliseconds, and the audit rows are read back
// by Ops.
class Loc_Password_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    // The locations database is the test's own database.
    Write_Conn_Cfg(location().folder() + "ZYLLOC.CFG", location().db_data());
    // A skip in SetUp still runs TearDown, which therefore must work when nothing below this line
    // has been done.
    if (locations_db_configured() != LOGIC_TRUE) GTEST_SKIP() << "the locations database is not reachable";
    // The columns are registered before the system tables are created, and the B1 row is added
    // before its password is set.
    Register_Table_Schema("S_LOC_TBL", {"PATH_ID;C;20", "PATH;C;250", "PATH_ANAME;C;200", "PATH_LNAME;C;200",
                                        "PATH_PASS;C;200"});
    create_system_tables();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    ASSERT_EQ(Add("S_LOC_TBL", {{"PATH_ID", "B1"}, {"PATH", location().folder()}, {"PATH_LNAME", "Branch"}}), 0);
    ASSERT_EQ(Set_Location_Password(session_id(), "B1", "Branch#001"), 0);
    // T_Loc_Password_Change is given only a session and a module, so the location whose password
    // changes is taken from the session.
    set_session_path_id(session_id(), "B1");
    // The replacement records each wait and returns at once, so the tests never really sleep.
    Set_Login_Sleeper([this](std::chrono::milliseconds wait) { waits.push_back(wait.count()); });
  }
  void TearDown() override {
    // The installed function holds a pointer to this fixture, so it is removed before the fixture
    // is destroyed.
    Set_Login_Sleeper({});
    Admin_Db_Test::TearDown();
  }
  // The rows come in no fixed order, so the tests count the codes and do not compare positions. A
  // query that fails to open gives an empty list, which then shows as wrong counts.
  std::vector<std::string> Ops() {
    O_Query query;
    query.SQL = {"Select OP_TYPE From &S_TRANS_LOG_TBL A", "Where A.FORM_LNAME = " + Sql_Literal("Password Form")};
    std::vector<std::string> ops;
    if (query.Open_Query(session_id()) == 0)
      for (query.First(); query.not_eof(); query.Next()) ops.push_back(query.AsText_trim("OP_TYPE"));
    return ops;
  }
  std::vector<long long> waits;
};

TEST_P(Loc_Password_Test, WrongTriesWaitAndEachOutcomeWritesOneRow) {
  T_Loc_Password_Change change(session_id(), "GL");
  ASSERT_EQ(change.Start_Result(), 0);
  EXPECT_EQ(change.Accept("Branch#002", "Branch#002"), LOGIN_PASSWORD_WRONG);  // no old password yet
  // The first LOGIN_FREE_FAILURES wrong tries do not wait, so the two extra ones must give exactly
  // two waits.
  for (int i = 0; i < LOGIN_FREE_FAILURES + 2; ++i) EXPECT_EQ(change.Check_Old("wrong"), LOGIN_PASSWORD_WRONG);
  // The tries after the free ones waited, each longer.
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_LT(waits[0], waits[1]);
  ASSERT_EQ(change.Check_Old("Branch#001"), 0);
  EXPECT_EQ(change.Accept("Branch#002", "Branch#003"), LOGIN_PASSWORD_WRONG);
  EXPECT_EQ(change.Accept("short", "short"), PASSWORD_TOO_SHORT);
  ASSERT_EQ(change.Accept("Branch#002", "Branch#002"), 0);
  O_Flds row;
  // The new password must open the location and the old one must stop doing so, which proves the
  // stored value was replaced.
  EXPECT_EQ(Check_Location_Password(session_id(), "B1", "Branch#002", row), 0);
  EXPECT_EQ(Check_Location_Password(session_id(), "B1", "Branch#001", row), LOGIN_PASSWORD_WRONG);
  const std::vector<std::string> ops = Ops();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "06"), 1);
  // The sum is one early Accept without the old password, the wrong old passwords, then one
  // mismatch and one short password. If LOGIN_FREE_FAILURES were 3, that would be 1 + 5 + 2 = 8
  // rows.
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "07"), 1 + LOGIN_FREE_FAILURES + 2 + 2);
}

// The old password is accepted first, so the three refusals come from the confirmation alone. For
// the normal user even the correct old password answers ADMIN_ONLY, so the right is checked ahead
// of the password.
TEST_P(Loc_Password_Test, ThreeMismatchesEndTheChangeAndANormalUserMayNotStart) {
  T_Loc_Password_Change change(session_id(), "GL");
  ASSERT_EQ(change.Check_Old("Branch#001"), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(change.Accept("Branch#00" + std::to_string(i), "x"), LOGIN_PASSWORD_WRONG);
  EXPECT_TRUE(change.Exhausted());
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  T_Loc_Password_Change refused(session_id(), "GL");
  EXPECT_EQ(refused.Start_Result(), ADMIN_ONLY);
  EXPECT_EQ(refused.Check_Old("Branch#001"), ADMIN_ONLY);
}

TEST_P(Loc_Password_Test, TheFormOpensTheNewBoxesAfterTheOldPasswordAndStoresTheNewOne) {
  auto* f = New_Form<TCHANGE_Loc_Password_Form>();
  f->Start_Form(f);
  f->show();
  EXPECT_FALSE(f->New_Edit()->enabled());
  // Tab moves the focus out of the box, and leaving the old password's box is what gets it
  // checked.
  auto type = [f](platform::Edit* e, const std::string& text) {
    e->set_focus();
    platform::simulate_typing(*f, text);
    platform::simulate_key(*f, platform::vk::kTab);
  };
  // Cleared so that the message looked at below can only come from this wrong try.
  shown.clear();
  type(f->Old_Edit(), "wrong");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find(std::to_string(LOGIN_PASSWORD_WRONG)), std::string::npos) << shown.back();
  EXPECT_FALSE(f->New_Edit()->enabled());
  f->Old_Edit()->set_focus();
  // The wrong text is selected so that typing replaces it; otherwise the new text could be added
  // to it.
  f->Old_Edit()->select_all();
  type(f->Old_Edit(), "Branch#001");
  EXPECT_TRUE(f->New_Edit()->enabled());
  type(f->New_Edit(), "Branch#009");
  type(f->Confirm_Edit(), "Branch#009");
  EXPECT_EQ(f->New_Edit()->text(), "Branch#009");
  EXPECT_EQ(f->Confirm_Edit()->text(), "Branch#009");
  EXPECT_EQ(f->Old_Edit()->text(), "Branch#001");
  Png(*f, "loc_password_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "loc_password_ar");
  // Switching the language must not close the boxes that the old password opened, since F2 still
  // has to save from them.
  EXPECT_TRUE(f->New_Edit()->enabled());
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_TRUE(f->Changed()) << (shown.empty() ? std::string("no message") : shown.back());
  O_Flds row;
  EXPECT_EQ(Check_Location_Password(session_id(), "B1", "Branch#009", row), 0);
  const std::vector<std::string> ops = Ops();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "06"), 1);
  // Only the single wrong old password was refused on this road, so there is one such row.
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "07"), 1);
  delete f;

  // A normal user's form cannot accept anything.
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  auto* g = New_Form<TCHANGE_Loc_Password_Form>();
  g->Start_Form(g);
  // Start_Form alone must close the form to a normal user, before anything is typed.
  EXPECT_FALSE(g->Ok_Button()->enabled());
  EXPECT_FALSE(g->Old_Edit()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, Loc_Password_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
