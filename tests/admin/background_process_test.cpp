// The road of a timing process: the night before, the contents of a document were saved for process
// 00000001, due today at 10:00 on the document form of module GL. At 09:59:30 the monitor is open: it
// lists that process and one naming a form the program does not have; the one due at 09:59 has
// passed and tomorrow's waits for tomorrow. At the first tick after 10:00 the document is saved as a
// user would save it, once, and the monitor marks its start and end; the unknown form runs nothing.

#include <gmock/gmock.h>

#include "../forms/data_form_fixture.h"
#include "admin/background_process.h"
#include "controls/list_box.h"
#include "controls/timers.h"
#include "database/table_registry.h"
#include "forms/form_registry.h"
#include "forms/process_contents.h"
#include "platform/ui/graphics.h"
#include "platform/ui/timer.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Background_Process_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::Application::instance().set_clock(&clock_);
    Declare_Background_Process_Table();
    O_Table_Info* table = Registered_Table_By_Name("S_BACKGROUND_PROCESS_TBL");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Prepare_Table(session_id(), *table, *Get_Table_Schema("S_BACKGROUND_PROCESS_TBL")), 0);
    Register_Form_Class("ZT_DOC_FORM", [this](platform::Component* o) { return Doc_With_Lines(o); });
    registered_ = true;
  }
  void TearDown() override {
    if (registered_) Unregister_Form_Class("ZT_DOC_FORM");
    Data_Form_Test::TearDown();
    Free_Timers();
    platform::Application::instance().set_clock(nullptr);
  }
  // The document form whose kept contents hold its lines too.
  Doc_Form* Doc_With_Lines(platform::Component* owner) {
    auto* f = new Doc_Form(owner, session_id());
    f->Add_Form_Control(f->grid);
    return f;
  }
  void Process(const char* id, const char* date, const char* time, const char* form, const char* lname) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("S_BACKGROUND_PROCESS", id);
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("PROCESS_DATE", date);
    row.Add_Text_Fld("PROCESS_TIME", time);
    row.Add_Text_Fld("FORM_NAME", form);
    row.Add_Text_Fld("ANAME", "عملية");
    row.Add_Text_Fld("LNAME", lname);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_BACKGROUND_PROCESS_TBL", row), 0);
  }
  std::vector<std::string> Lines(To_Background_Process_do_form& f) {
    std::vector<std::string> lines;
    for (int i = 0; i < f.Process_msg_litbox()->Items_Count(); ++i) lines.push_back(f.Process_msg_litbox()->Get_LItem(i));
    return lines;
  }
  platform::ManualClock clock_{{2026, 12, 17, 9, 59, 30, 0}};
  bool registered_ = false;
};

TEST_P(Background_Process_Test, ADueProcessSavesItsDocumentOnceAndTheMonitorMarksIt) {
  // The contents kept for process 1: what the user would have typed.
  Doc_Form* kept = Open_Form(Doc_With_Lines(&platform::Application::instance()));
  kept->Header("Night run", "1001");
  kept->lines->Add_Line("1001", 40);
  ASSERT_EQ(Save_Process_Form_Contents(*kept, "ZT_DOC_FORM", "00000001", LOGIC_FALSE), 0);
  delete kept;
  Process("00000001", "2026-12-17", "10:00:00", "ZT_DOC_FORM", "Save the night run");
  Process("00000002", "2026-12-17", "09:59:00", "ZT_DOC_FORM", "Passed");
  Process("00000003", "2026-12-18", "11:00:00", "ZT_DOC_FORM", "Tomorrow");
  Process("00000004", "2026-12-17", "10:00:00", "NO_SUCH_FORM", "Unknown form");

  auto* monitor = new To_Background_Process_do_form(&platform::Application::instance());
  monitor->session_id(session_id());
  monitor->Owner_Module_Id("GL");
  Open_Form(monitor);
  monitor->Start_Form(monitor);  // as it starts when the menu shows it
  ASSERT_NE(monitor->Process_List(), nullptr);
  EXPECT_THAT(Lines(*monitor),
              ::testing::ElementsAre("ZT_DOC_FORM 2026-12-17 10:00:00 Save the night run",
                                     "NO_SUCH_FORM 2026-12-17 10:00:00 Unknown form"));
  EXPECT_EQ(Count(kHdr), 0);

  clock_.advance(30000);  // 10:00:00: the timer's first tick is a minute after the load
  EXPECT_EQ(Count(kHdr), 0);
  clock_.advance(30000);
  EXPECT_EQ(Count(kHdr), 1);
  EXPECT_EQ(Count(kHdr, "A.ANAME = \"Night run\" And A.REF_ACC = \"1001\""), 1);
  EXPECT_EQ(monitor->Process_List()->get_item(0)->f_result, 0);
  EXPECT_EQ(monitor->Process_List()->get_item(1)->f_result, BACKGROUND_FORM_REFUSED);
  const std::vector<std::string> lines = Lines(*monitor);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ZT_DOC_FORM 2026-12-17 10:00:00 Save the night run --- Processing Starts...10:00:30"
                      " --- Processing End...10:00:30");
  EXPECT_EQ(lines[1], "NO_SUCH_FORM 2026-12-17 10:00:00 Unknown form");
  // The time now is shown every second.
  EXPECT_THAT(Trim_Text(monitor->Ctrl("TIME_NOW_CTRL")->AsText()), ::testing::StartsWith("10:00:"));

  // Later ticks run nothing again; Restart keeps the lines and finds nothing new to run.
  clock_.advance(180000);
  EXPECT_EQ(Count(kHdr), 1);
  monitor->Restart_btnClick();
  EXPECT_EQ(monitor->Process_List()->count(), 0);
  EXPECT_EQ(Lines(*monitor).size(), 2u);
  platform::Application::instance().process_messages();
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*monitor, png));
  png.save_to_file((Output_Dir() / (std::string("admin_background_monitor_") + (maria() ? "maria" : "sqlite") + ".png")).string());
  monitor->Clear_ButtonClick();
  EXPECT_TRUE(Lines(*monitor).empty());
}

// Two programs open the monitor on one company: each loads the process, and at its time only the
// monitor that takes it in the database first runs it. The row keeps who ran it, its start and its end;
// a run that never ended shows its start alone and is not loaded again.
TEST_P(Background_Process_Test, TwoMonitorsRunAProcessOnceAndItsRowKeepsTheRun) {
  Doc_Form* kept = Open_Form(Doc_With_Lines(&platform::Application::instance()));
  kept->Header("Once only", "1001");
  kept->lines->Add_Line("1001", 40);
  ASSERT_EQ(Save_Process_Form_Contents(*kept, "ZT_DOC_FORM", "00000001", LOGIC_FALSE), 0);
  delete kept;
  Process("00000001", "2026-12-17", "10:00:00", "ZT_DOC_FORM", "Save once");
  Process("00000002", "2026-12-17", "10:05:00", "ZT_DOC_FORM", "Killed midway");

  o_background_process_list other(session_id(), "GL");  // the other program's monitor
  ASSERT_EQ(other.load_data(), 0);
  o_background_process_list mine(session_id(), "GL");
  ASSERT_EQ(mine.load_data(), 0);
  ASSERT_EQ(mine.count(), 2);
  ASSERT_EQ(other.count(), 2);
  clock_.advance(60000);  // 10:00:30: this monitor's tick runs it
  other.get_item(0)->Process_Tick();  // and the other's, a moment later
  EXPECT_EQ(Count(kHdr, "A.ANAME = \"Once only\""), 1) << "saved once";
  EXPECT_EQ(mine.get_item(0)->f_result, 0);
  EXPECT_EQ(other.get_item(0)->f_result, BACKGROUND_TAKEN);

  O_Flds key, row;
  key.Add_Text_Fld("S_BACKGROUND_PROCESS", "00000001");
  ASSERT_EQ(Read_Rec(session_id(), "S_BACKGROUND_PROCESS_TBL", &key, "", &row), 0);
  EXPECT_EQ(Trim_Text(row.get_text("RUN_BY")), Background_Runner_Name(session_id()));
  EXPECT_EQ(Trim_Text(row.get_text("START_TIME")), "10:00:30");
  EXPECT_EQ(Trim_Text(row.get_text("END_TIME")), "10:00:30");
  EXPECT_EQ(Trim_Text(row.get_text("RUN_RESULT")), "0");

  // A program killed in the middle of process 2: its start is stored, its end never came.
  ASSERT_EQ(Claim_Background_Process(session_id(), "00000002", "killed program"), 0);
  key.clear_data();
  row.clear_data();
  key.Add_Text_Fld("S_BACKGROUND_PROCESS", "00000002");
  ASSERT_EQ(Read_Rec(session_id(), "S_BACKGROUND_PROCESS_TBL", &key, "", &row), 0);
  EXPECT_EQ(Trim_Text(row.get_text("START_TIME")), "10:00:30");
  EXPECT_EQ(Trim_Text(row.get_text("END_TIME")), "");
  o_background_process_list later(session_id(), "GL");
  ASSERT_EQ(later.load_data(), 0);
  EXPECT_EQ(later.count(), 0) << "a process taken is not loaded again";
  EXPECT_EQ(Claim_Background_Process(session_id(), "00000002", "a second program"), BACKGROUND_TAKEN);
}

INSTANTIATE_TEST_SUITE_P(Engines, Background_Process_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
