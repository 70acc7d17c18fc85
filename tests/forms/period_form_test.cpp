// The fiscal period form on a real location: setting up the year (year start and starting period
// typed by the user, F2 opening periods), moving the window of open periods with its edge cases,
// the "BEFOR_" gates and the "AFTER_" announcements, the audit rows of each step.

#include <string>
#include <vector>

#include "controls/custom_buttons.h"
#include "controls/timers.h"
#include "data_form_fixture.h"
#include "database/connections.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/periods.h"
#include "forms/data_ctrl_makers.h"
#include "forms/period_form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "foundation/messages.h"
#include "../controls/test_output.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Period_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Free_Periods();
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    Register_Data_Ctrl_Makers();
    for (std::string_view id : {TAbsPeriod_Form::kAfter_Open, TAbsPeriod_Form::kAfter_Close})
      global_event_list().add_event(id, [this, id](void*) { announced.push_back(std::string(id)); });
  }
  void TearDown() override {
    for (std::string_view id : {TAbsPeriod_Form::kAfter_Open, TAbsPeriod_Form::kAfter_Close,
                                TAbsPeriod_Form::kBefore_Open, TAbsPeriod_Form::kBefore_Close})
      global_event_list().remove_event(id);
    Data_Form_Test::TearDown();
    Free_Periods();
  }
  TAbsPeriod_Form* Open() {
    auto* f = new TAbsPeriod_Form(&platform::Application::instance());
    f->form_data().session_id = session_id();
    f->Owner_Module_Id("GL");
    f->Complete_Creation();
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->show();
    f->Start_Form(f);
    return f;
  }
  // The stored window of the GL periods: first, last.
  std::pair<int, int> Stored() {
    TO_Periods p("GL", T_Date_Type::GREGORIAN, "001");
    p.session_id(session_id());
    p.Load();
    return {p.First_Open(), p.Last_Open()};
  }
  void Seed(int start, int first, int last) {
    O_Flds row;
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("COMP_ID", "001");
    row.Add_Date_Fld("YEAR_START", "2024-01-01");
    row.Add_Num_Fld("START_OPEN", start);
    row.Add_Num_Fld("FIRST_OPEN", first);
    row.Add_Num_Fld("LAST_OPEN", last);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_MODULE_COMP_TBL", row), 0);
  }
  static bool On(TAbsPeriod_Form* f, std::string_view id) { return f->Button(id)->Enabled(); }
  static std::string Shown(TAbsPeriod_Form* f, std::string_view id) { return f->Ctrl(id)->AsText(); }
  std::vector<std::string> announced;
};

TEST_P(Period_Form_Test, AUserSetsUpTheYearAndOpensPeriodsWithF2) {
  TAbsPeriod_Form* f = Open();
  // Not set up: the year start and starting period wait for the user, the steps are off.
  EXPECT_FALSE(On(f, "Open_Period_Btn"));
  EXPECT_FALSE(On(f, "Close_Period_Btn"));
  EXPECT_TRUE(f->Ctrl("YEAR_START_DATE")->Is_Editable() == LOGIC_TRUE);

  f->Ctrl("YEAR_START_DATE")->Edit_Ctrl()->set_focus();
  platform::simulate_typing(*f, "2024-01-01");
  platform::simulate_key(*f, platform::vk::kTab);
  f->Ctrl("START_OPEN_CTRL")->Edit_Ctrl()->set_focus();
  platform::simulate_typing(*f, "1");
  platform::simulate_key(*f, platform::vk::kTab);
  // The starting period validated with a year start: the window is [1, 1] on screen, the steps on.
  EXPECT_EQ(Shown(f, "FIRST_OPEN_CTRL"), "1");
  EXPECT_EQ(Shown(f, "LAST_OPEN_CTRL"), "1");
  EXPECT_EQ(Shown(f, "START_DATE_CTRL"), "2024-01-01");
  EXPECT_EQ(Shown(f, "LAST_DATE_CTRL"), "2024-01-31");
  EXPECT_TRUE(On(f, "Open_Period_Btn"));

  // Save Data stores the window; F2 then opens the next period and saves at once.
  f->Quit_Form(f);
  EXPECT_EQ(Stored(), std::make_pair(1, 1));
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Stored(), std::make_pair(1, 2));
  EXPECT_EQ(Shown(f, "LAST_DATE_CTRL"), "2024-02-29");
  EXPECT_EQ(Log_Rows("20"), 1);
  EXPECT_EQ(announced, std::vector<std::string>{"AFTER_OPEN_PERIOD_EVENT"});
  // The ledger's date check now takes February and refuses March.
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-02-10"), 0);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-03-01"), DATE_NOT_IN_OPEN_PERIODS);
  // Set up: the year start and starting period can no longer be changed.
  EXPECT_FALSE(f->Ctrl("YEAR_START_DATE")->Is_Editable() == LOGIC_TRUE);

  platform::Application::instance().process_messages();
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*f, png));
  png.save_to_file(testing::Test_Output_Folder() + "/admin_period_form_" + (maria() ? "maria" : "sqlite") + ".png");
  f->Language(T_Language::ARABIC);
  platform::Application::instance().process_messages();
  ASSERT_TRUE(platform::render_control(*f, png));
  png.save_to_file(testing::Test_Output_Folder() + "/admin_period_form_arabic.png");
}

TEST_P(Period_Form_Test, StepsAtTheEdgesOfTheWindowChangeNothingButStillSaveLogAndAnnounce) {
  Seed(1, 12, 12);
  TAbsPeriod_Form* f = Open();
  EXPECT_TRUE(On(f, "Close_Period_Btn"));
  EXPECT_EQ(Shown(f, "FIRST_DATE_CTRL"), "2024-12-01");
  // first = last: closing and withdrawing keep the window of one period.
  f->Button("Close_Period_Btn")->click();
  f->Button("Close_Last_Period_Btn")->click();
  EXPECT_EQ(Stored(), std::make_pair(12, 12));
  EXPECT_EQ(Log_Rows("22"), 1);
  EXPECT_EQ(Log_Rows("23"), 1);
  // The last period of the year opens the first of the next one.
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Stored(), std::make_pair(12, 13));
  EXPECT_EQ(Shown(f, "LAST_DATE_CTRL"), "2025-01-31");
  // Closing moves the first open period; reopening brings it back; never below the start.
  platform::simulate_key(*f, platform::vk::f(3));
  EXPECT_EQ(Stored(), std::make_pair(13, 13));
  f->Button("Open_Last_Period_Btn")->click();
  EXPECT_EQ(Stored(), std::make_pair(12, 13));
  EXPECT_EQ(Log_Rows("21"), 1);
  EXPECT_EQ(announced, (std::vector<std::string>{"AFTER_CLOSE_PERIOD_EVENT", "AFTER_CLOSE_PERIOD_EVENT",
                                                 "AFTER_OPEN_PERIOD_EVENT", "AFTER_CLOSE_PERIOD_EVENT",
                                                 "AFTER_OPEN_PERIOD_EVENT"}));
}

TEST_P(Period_Form_Test, ABeforeHandlerVetoesTheStepWithItsMessage) {
  Seed(1, 1, 3);
  global_event_list().add_obj_err_event(TAbsPeriod_Form::kBefore_Open, [](void*, T_Result& err) { err = -1152; });
  TAbsPeriod_Form* f = Open();
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Stored(), std::make_pair(1, 3));
  EXPECT_EQ(Log_Rows("20"), 0);
  EXPECT_TRUE(announced.empty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(Get_Message_LText(-1152)), std::string::npos);
  // Another step is not gated by that handler.
  platform::simulate_key(*f, platform::vk::f(3));
  EXPECT_EQ(Stored(), std::make_pair(2, 3));
}

TEST_P(Period_Form_Test, PeriodsNotSetUpRefuseSavingAndCloseNothing) {
  TAbsPeriod_Form* f = Open();
  shown.clear();
  f->Quit_Form(f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Required Data Not Exisit ... Saving Not Allowed");
  // The buttons are off; run directly, closing ends after its gate while reopening still announces.
  f->Close_Period(f);
  f->Open_Prev_Period(f);
  EXPECT_EQ(Log_Rows("22"), 0);
  EXPECT_EQ(Log_Rows("21"), 0);
  EXPECT_EQ(announced, std::vector<std::string>{"AFTER_OPEN_PERIOD_EVENT"});
  EXPECT_EQ(Stored(), std::make_pair(0, 0));
}

// Two users on one calendar: each step moves what is stored, never the window an open form (or the
// process's cached calendar) still shows.
TEST_P(Period_Form_Test, AStepOnAnOutdatedScreenDoesNotReopenWhatAnotherUserClosed) {
  Seed(1, 1, 3);
  TAbsPeriod_Form* f = Open();
  ASSERT_EQ(Shown(f, "FIRST_OPEN_CTRL"), "1");
  auto other = location().Other_Connection(200);
  ASSERT_NE(other, nullptr);
  const std::string table = Physical_Table_Name_By_Name(session_id(), "S_MODULE_COMP_TBL");
  ASSERT_EQ(other->execute_direct("UPDATE " + table + " SET FIRST_OPEN = 2 WHERE MODULE_ID = 'GL'"),
            platform::Db_Status::Ok);
  // This screen still shows [1, 3]; opening the next period keeps the other user's close.
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Stored(), std::make_pair(2, 4));
  EXPECT_EQ(Shown(f, "FIRST_OPEN_CTRL"), "2");
  EXPECT_EQ(Shown(f, "LAST_OPEN_CTRL"), "4");
  EXPECT_EQ(Log_Rows("20"), 1);
  // The process's calendar follows: a date of period 1 is closed for the ledger too.
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-01-15"), DATE_NOT_IN_OPEN_PERIODS);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-04-15"), 0);
  // The other user withdraws period 4 again; this screen's close moves the first open period only.
  ASSERT_EQ(other->execute_direct("UPDATE " + table + " SET LAST_OPEN = 3 WHERE MODULE_ID = 'GL'"),
            platform::Db_Status::Ok);
  platform::simulate_key(*f, platform::vk::f(3));
  EXPECT_EQ(Stored(), std::make_pair(3, 3));
  EXPECT_EQ(announced, (std::vector<std::string>{"AFTER_OPEN_PERIOD_EVENT", "AFTER_CLOSE_PERIOD_EVENT"}));
}

// A step whose save fails (the row is held by another user's unfinished work) shows the failure, and
// is neither written to the audit log nor announced; the screen shows what is stored.
TEST_P(Period_Form_Test, AStepWhoseSaveFailsIsNeitherLoggedNorAnnounced) {
  Seed(1, 1, 3);
  TAbsPeriod_Form* f = Open();
  auto other = location().Other_Connection(200);
  ASSERT_NE(other, nullptr);
  const std::string table = Physical_Table_Name_By_Name(session_id(), "S_MODULE_COMP_TBL");
  // Our waits for the held row are short: a lock wait of a second on the server, 100 ms on SQLite.
  O_DB_Info* ours = Table_Connection(session_id(), Registered_Table_By_Name("S_MODULE_COMP_TBL"));
  ASSERT_TRUE(ours != nullptr && ours->connection() != nullptr);
  ASSERT_EQ(ours->connection()->execute_direct(maria() ? "SET SESSION innodb_lock_wait_timeout = 1"
                                                       : "PRAGMA busy_timeout = 100"),
            platform::Db_Status::Ok);
  if (maria()) {
    ASSERT_EQ(other->start_transaction(), platform::Db_Status::Ok);
    ASSERT_EQ(other->execute_direct("UPDATE " + table + " SET SHIFTS = 0 WHERE MODULE_ID = 'GL'"),
              platform::Db_Status::Ok);
  } else {
    ASSERT_EQ(other->execute_direct("BEGIN IMMEDIATE"), platform::Db_Status::Ok);
  }
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(3));
  f->Button("Close_Last_Period_Btn")->click();
  EXPECT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
  EXPECT_EQ(Log_Rows("22"), 0);
  EXPECT_EQ(Log_Rows("23"), 0);
  EXPECT_TRUE(announced.empty()) << ::testing::PrintToString(announced);
  EXPECT_EQ(Shown(f, "FIRST_OPEN_CTRL"), "1");
  EXPECT_EQ(Shown(f, "LAST_OPEN_CTRL"), "3");
  if (maria())
    other->rollback();
  else
    other->execute_direct("ROLLBACK");
  EXPECT_EQ(Stored(), std::make_pair(1, 3));
  // Released, the same key closes the period.
  platform::simulate_key(*f, platform::vk::f(3));
  EXPECT_EQ(Stored(), std::make_pair(2, 3));
  EXPECT_EQ(Log_Rows("22"), 1);
}

// Another user's move committed between our read and our update: on a server our update finds the
// row changed and stores nothing (the caller gets the stored window); on SQLite our unit of work
// holds the write lock from its start, so the other user is the one kept out.
TEST_P(Period_Form_Test, AMoveBetweenTheReadAndTheUpdateIsNeverOverwritten) {
  Seed(1, 1, 3);
  o_periods_basic* periods = get_comp_periods(session_id(), "GL", "001");
  auto other = location().Other_Connection(200);
  ASSERT_NE(other, nullptr);
  const std::string table = Physical_Table_Name_By_Name(session_id(), "S_MODULE_COMP_TBL");
  platform::Db_Status other_status = platform::Db_Status::Ok;
  const T_Result r = Move_Stored_Window(*periods, [&](o_periods_basic& p) {
    other_status = other->execute_direct("UPDATE " + table + " SET FIRST_OPEN = 2 WHERE MODULE_ID = 'GL'");
    p.o_periods_basic::Cancel_Last_Open_Period();
  });
  if (maria()) {
    EXPECT_EQ(other_status, platform::Db_Status::Ok);
    EXPECT_EQ(r, PERIODS_CHANGED_BY_OTHER);
    EXPECT_EQ(Stored(), std::make_pair(2, 3));
  } else {
    EXPECT_EQ(other_status, platform::Db_Status::Busy);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Stored(), std::make_pair(1, 2));
  }
  EXPECT_EQ(std::make_pair(periods->First_Open(), periods->Last_Open()), Stored());
}

INSTANTIATE_TEST_SUITE_P(Engines, Period_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
