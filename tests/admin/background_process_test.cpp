// The road of a timing process: the night before, the contents of a document were saved for process
// 00000001, due today at 10:00 on the document form of module GL. At 09:59:30 the monitor is open: it
// lists that process and one naming a form the program does not have; the one due at 09:59 has
// passed and tomorrow's waits for tomorrow. At the first tick after 10:00 the document is saved as a
// user would save it, once, and the monitor marks its start and end; the unknown form runs nothing.

#include <gmock/gmock.h>

#include "../forms/data_form_fixture.h"
#include "admin_fixture.h"
#include "admin/background_process.h"
#include "admin/security_admin.h"
#include "forms/data_ctrl_makers.h"
#include "platform/ui/buttons.h"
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
    // The session's user SAM, an administrator, defined the processes: they run with his rights.
    O_Flds sam;
    sam.Add_Text_Fld("OBJ_TYPE", "U");
    sam.Add_Text_Fld("USER_ID", "SAM");
    sam.Add_Text_Fld("USER_TYPE", "A");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", sam), 0);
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
    row.Add_Text_Fld("DEF_USER", "SAM");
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

// The administrator logged in through the log-in defines a process on System Tools > Timing Processes
// Definition with the keys, fills its form with "Fill Form" and leaves; the monitor opened on the day
// lists it and runs it at its time.
class Background_Process_Def_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::Application::instance().set_clock(&clock_);
    Register_Data_Ctrl_Makers();
    Prepare_Location();
    ASSERT_EQ(Prepare_Table(session_id(), *Registered_Table_By_Name("S_BACKGROUND_PROCESS_TBL"),
                            *Get_Table_Schema("S_BACKGROUND_PROCESS_TBL")),
              0);
    for (O_Table_Info* t : {Doc_Tbls().hdr.get(), Doc_Tbls().lines.get(), Doc_Tbls().acc.get()})
      ASSERT_EQ(Prepare_Table(session_id(), *t, *Get_Table_Schema(t->Name())), 0);
    Register_Doc_Dicts();
    O_Flds acc;
    acc.Add_Text_Fld("ACC_ID", "1001");
    acc.Add_Text_Fld("ANAME", "Cash");
    ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, acc), 0);
    Register_Form_Class("ZT_DOC_FORM", [this](platform::Component* o) {
      auto* f = new Doc_Form(o, session_id());
      f->Owner_Module_Id("GL");
      f->Add_Form_Control(f->grid);
      return f;
    });
    registered_ = true;
  }
  void TearDown() override {
    if (registered_) Unregister_Form_Class("ZT_DOC_FORM");
    Admin_Module_Test::TearDown();
    Free_Registered_Dicts();
    Free_Timers();
    platform::Application::instance().set_clock(nullptr);
  }
  static O_Control* Ctrl(O_Form& f, const char* id) { return dynamic_cast<O_Control*>(f.Get_Control(id)); }
  // Typing into a box as the user does: focus, select what is there, type, Tab away.
  static void Type(O_Form& f, const char* id, const std::string& text) {
    O_Control* c = Ctrl(f, id);
    ASSERT_NE(c, nullptr) << id;
    platform::WinControl* box = c->Edit_Ctrl();
    ASSERT_NE(box, nullptr) << id;
    ASSERT_TRUE(f.focus_control(box, true)) << id;
    if (auto* edit = dynamic_cast<platform::Edit*>(box)) edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
    platform::Application::instance().process_messages();
  }
  std::string Stored(const std::string& id, const char* field) {
    return Trim_Text(Cell("S_BACKGROUND_PROCESS_TBL", "S_BACKGROUND_PROCESS", field, id));
  }
  long long Docs(const std::string& condition) {
    O_Query q;
    q.SQL = {std::string("Select Count(*) As N From &") + kHdr + " A Where " + condition};
    if (q.Open_Query(session_id()) != 0) return -1;
    return static_cast<long long>(q.AsNum("N"));
  }

  // The ledger's menu of the fixture with the document form on it ("ZT_DOC"), so rights to it are given
  // per user and group.
  void Put_Doc_Form_On_Menu() {
    Set_Module_Menu_Builder([](std::string_view, std::string_view module_id, std::string_view,
                               std::string_view) -> std::unique_ptr<o_main_menu> {
      if (module_id != "GL") return nullptr;
      O_ZYLMenu tree;
      tree.module_id = "GL";
      O_ZYLMenuItem& basics =
          tree.Items.Add({.Id = "GL_BASICS", .ACaption = "الأساسيات", .LCaption = "Basics"});
      basics.Add({.Id = "B_GL_AC",
                  .ACaption = "الحسابات",
                  .LCaption = "Accounts",
                  .Form_id = "B_GL_AC",
                  .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
      basics.Add({.Id = "ZT_DOC",
                  .ACaption = "المستندات",
                  .LCaption = "Documents",
                  .Form_id = "ZT_DOC_FORM",
                  .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
      auto menu = std::make_unique<o_main_menu>();
      menu->Assign_From_ZYLMenu(&tree);
      return menu;
    });
    Main_Menu_List().Clear();
  }
  // The tellers' rights on the document form, given or taken by the administrator ("A" access, "I"
  // add, "U" update).
  void Tellers_Doc_Right(bool given, const char* letters = "AIU") {
    Log_In("001", "Adm-pass1");
    O_main_Menu_Perm perms("GL");
    auto item = std::make_unique<O_Menu_Item_Perm>(T_Access_Type::READ_WRITE_ACCESS);
    item->menu_Id = "ZT_DOC";
    item->Perm->astext(letters);
    perms.Add(std::move(item));
    if (given)
      ASSERT_EQ(save_menu_perms(session_id(), perms, comp_, "TELLERS", "G"), 0);
    else
      ASSERT_EQ(delete_menu_perms(session_id(), perms, "TELLERS", "G"), 0);
  }
  // F2 on the definition form; whether the user was told it was saved (a new process with its
  // number, a changed one "Data is saved").
  bool Saved(TO_Background_Process_Def& def) {
    shown.clear();
    platform::simulate_key(def, platform::vk::f(2));
    platform::Application::instance().process_messages();
    const std::string told = shown.empty() ? std::string() : shown.back();
    return told.find("Saved With No") != std::string::npos || told.find("Data is saved") != std::string::npos;
  }
  std::vector<std::string> Process_Ids() {
    std::vector<std::string> found;
    O_Query q;
    q.SQL = {"Select A.S_BACKGROUND_PROCESS From &S_BACKGROUND_PROCESS_TBL A"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    for (q.First(); !q.Eof(); q.Next()) found.push_back(q.AsText_trim("S_BACKGROUND_PROCESS"));
    return found;
  }

  platform::ManualClock clock_{{2026, 12, 17, 9, 30, 0, 0}};
  bool registered_ = false;
};

// A clerk of the tellers' group defines a process for the document form on the menu. Refused at the
// save while nobody gave him that form; with the tellers' right it is stored as his, with the date he
// typed day first. It runs at 10:00; a new description keeps it done, a new time makes it due again
// and it runs again. With the tellers' right cut to access only, and then taken away, its next
// schedules run nothing, although the administrator's monitor runs them.
TEST_P(Background_Process_Def_Test, AProcessRunsWithItsDefinersRightsAndAgainWhenRescheduled) {
  Put_Doc_Form_On_Menu();
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  T_Group_Edit tellers;
  tellers.id = "TELLERS";
  tellers.lname = "Tellers";
  tellers.module_id = "GL";
  tellers.members = {"CLERK"};
  ASSERT_EQ(Save_Group(session_id(), tellers), 0);

  Log_In("CLERK", "Clerk-pass1");
  auto* def = Click_Menu_Item<TO_Background_Process_Def>("_BACKGROUND_PROCESS_DEF");
  ASSERT_NE(def, nullptr);
  Type(*def, "DESCR", "Clerk's run");
  Type(*def, "PROCESS_DATE", "17122026");
  EXPECT_EQ(Ctrl(*def, "PROCESS_DATE")->AsText(), "2026-12-17");
  EXPECT_EQ(Ctrl(*def, "PROCESS_DATE")->Edit_Ctrl()->text(), "17-12-2026")
      << "shown as the program shows dates";
  Type(*def, "PROCESS_TIME", "10:00");
  Type(*def, "FORM_NAME", "ZT_DOC_FORM");
  EXPECT_FALSE(Saved(*def));
  EXPECT_THAT(shown, ::testing::Contains(::testing::HasSubstr("User Has No Permission")));
  EXPECT_TRUE(Process_Ids().empty()) << "refused: nothing stored";

  Tellers_Doc_Right(true);
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_TRUE(Saved(*def)) << ::testing::PrintToString(shown);
  const std::vector<std::string> ids = Process_Ids();
  ASSERT_EQ(ids.size(), 1u);
  const std::string id = ids[0];
  EXPECT_EQ(Stored(id, "DEF_USER"), "CLERK");
  EXPECT_EQ(Stored(id, "PROCESS_DATE"), "2026-12-17");
  auto* kept = new Doc_Form(&platform::Application::instance(), session_id());
  kept->Add_Form_Control(kept->grid);
  kept->Complete_Creation();
  kept->set_full_permission();
  kept->Activate_Form();
  kept->Header("Clerks night", "1001");
  kept->lines->Add_Line("1001", 40);
  ASSERT_EQ(Save_Process_Form_Contents(*kept, "ZT_DOC_FORM", id, LOGIC_FALSE), 0);
  delete kept;

  // The administrator's monitor; each load is a restart of it.
  Log_In("001", "Adm-pass1");
  const auto run_at = [&](int minutes_on) {
    o_background_process_list monitor(session_id(), "GL");
    EXPECT_EQ(monitor.load_data(), 0);
    const int due = monitor.count();
    clock_.advance(minutes_on * 60000);
    return due;
  };
  EXPECT_EQ(run_at(31), 1);  // 10:01
  EXPECT_EQ(Docs("A.ANAME = \"Clerks night\""), 1);
  EXPECT_EQ(Stored(id, "RUN_RESULT"), "0");

  // A new description only: done it stays.
  Log_In("CLERK", "Clerk-pass1");
  Type(*def, "S_BACKGROUND_PROCESS", id);
  ASSERT_EQ(def->RecExist(), LOGIC_TRUE);
  Type(*def, "DESCR", "Clerk's night run");
  EXPECT_TRUE(Saved(*def)) << ::testing::PrintToString(shown);
  EXPECT_EQ(Stored(id, "LNAME"), "Clerk's night run");
  EXPECT_FALSE(Stored(id, "RUN_BY").empty());
  Log_In("001", "Adm-pass1");
  EXPECT_EQ(run_at(1), 0);

  // Half past ten: due again, and run again.
  Log_In("CLERK", "Clerk-pass1");
  Type(*def, "S_BACKGROUND_PROCESS", id);
  Type(*def, "PROCESS_TIME", "10:30");
  EXPECT_TRUE(Saved(*def)) << ::testing::PrintToString(shown);
  EXPECT_EQ(Stored(id, "RUN_BY"), "");
  EXPECT_EQ(Stored(id, "RUN_RESULT"), "");
  Log_In("001", "Adm-pass1");
  EXPECT_EQ(run_at(29), 1);  // 10:31
  EXPECT_EQ(Docs("A.ANAME = \"Clerks night\""), 2);
  EXPECT_EQ(Stored(id, "RUN_RESULT"), "0");

  // Eleven, then half past: due again each time; the tellers keep only the access to the form (no
  // right to add) before the first comes, and lose it before the second.
  const auto reschedule = [&](const char* time) {
    Log_In("CLERK", "Clerk-pass1");
    Type(*def, "S_BACKGROUND_PROCESS", id);
    Type(*def, "PROCESS_TIME", time);
    EXPECT_TRUE(Saved(*def)) << time << " " << ::testing::PrintToString(shown);
  };
  reschedule("11:00");
  Tellers_Doc_Right(true, "A");
  EXPECT_EQ(run_at(30), 1);  // 11:01, the administrator's monitor
  EXPECT_EQ(Stored(id, "RUN_RESULT"), std::to_string(BACKGROUND_FORM_REFUSED)) << "no right to add: refused";
  reschedule("11:30");
  delete def;
  Tellers_Doc_Right(false);
  Log_In("001", "Adm-pass1");
  EXPECT_EQ(run_at(30), 1);  // 11:31
  EXPECT_EQ(Stored(id, "RUN_RESULT"), std::to_string(BACKGROUND_FORM_REFUSED))
      << "the form taken away: refused";
  EXPECT_EQ(Docs("A.ANAME = \"Clerks night\""), 2) << "nothing run with the rights taken away";
}

TEST_P(Background_Process_Def_Test, AProcessDefinedWithTheKeysIsStoredAndTheMonitorRunsIt) {
  auto* def = Click_Menu_Item<TO_Background_Process_Def>("_BACKGROUND_PROCESS_DEF");
  ASSERT_NE(def, nullptr);
  // What the boxes refuse: a time of no day, a form the program does not have.
  struct {
    const char* box;
    const char* typed;
  } refused[] = {{"PROCESS_TIME", "25:00"}, {"PROCESS_TIME", "10:7:1:2"}, {"FORM_NAME", "NO_SUCH_FORM"}};
  for (const auto& r : refused) {
    shown.clear();
    Type(*def, r.box, r.typed);
    EXPECT_FALSE(shown.empty()) << r.box << " " << r.typed << ": refused with a message";
    EXPECT_EQ(Ctrl(*def, r.box)->Edit_Ctrl(), def->active_control()) << r.typed << ": the box keeps the focus";
    Ctrl(*def, r.box)->AsText("");
  }

  Type(*def, "DESCR", "Night run");
  Type(*def, "PROCESS_DATE", "17122026");  // day first, as the program shows dates
  Type(*def, "MACHINE_NAME", "ws-01");
  Type(*def, "PROCESS_TIME", "10:0");
  EXPECT_EQ(Ctrl(*def, "PROCESS_TIME")->AsText(), "10:00:00") << "stored as the monitor compares it";
  Type(*def, "FORM_NAME", "zt_doc_form");
  EXPECT_EQ(Ctrl(*def, "FORM_NAME")->AsText(), "ZT_DOC_FORM");
  Png(*def, std::string("admin_background_def_") + (maria() ? "maria" : "sqlite"));
  shown.clear();
  platform::simulate_key(*def, platform::vk::f(2));
  platform::Application::instance().process_messages();
  const auto ids = [&] {
    std::vector<std::string> found;
    O_Query q;
    q.SQL = {"Select A.S_BACKGROUND_PROCESS From &S_BACKGROUND_PROCESS_TBL A"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    for (q.First(); !q.Eof(); q.Next()) found.push_back(q.AsText_trim("S_BACKGROUND_PROCESS"));
    return found;
  }();
  ASSERT_EQ(ids.size(), 1u) << ::testing::PrintToString(shown);
  const std::string id = ids[0];
  EXPECT_EQ(id.size(), 8u) << id << ": numbered as the dictionary numbers it";
  EXPECT_EQ(Stored(id, "MODULE_ID"), "GL");
  EXPECT_EQ(Stored(id, "LNAME"), "Night run");
  EXPECT_EQ(Stored(id, "PROCESS_DATE"), "2026-12-17");
  EXPECT_EQ(Stored(id, "PROCESS_TIME"), "10:00:00");
  EXPECT_EQ(Stored(id, "FORM_NAME"), "ZT_DOC_FORM");
  EXPECT_EQ(Stored(id, "MACHINE_NAME"), "ws-01");

  // Brought up again by its id; "Fill Form" opens the document form, the user fills it and leaves,
  // and keeps what he left.
  Type(*def, "S_BACKGROUND_PROCESS", id);
  ASSERT_EQ(def->RecExist(), LOGIC_TRUE);
  int filled = 0;
  host.on_form("ZT_DOC_FORM", [&filled](platform::Form& form) {
    auto* doc = dynamic_cast<Doc_Form*>(&form);
    if (doc == nullptr) return platform::mrCancel;
    ++filled;
    doc->Header("Filled for the night", "1001");
    doc->lines->Add_Line("1001", 75);
    return platform::mrOk;
  });
  auto* fill = dynamic_cast<platform::Control*>(def->find_component("Fill_Form_Btn"));
  ASSERT_NE(fill, nullptr);
  platform::simulate_click(*fill);
  platform::Application::instance().process_messages();
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(Docs("A.ANAME = \"Filled for the night\""), 0) << "filling saves no document";
  delete def;

  // The monitor opened at 09:30 lists it; at the first tick after 10:00 the document is saved once.
  o_background_process_list monitor(session_id(), "GL");
  ASSERT_EQ(monitor.load_data(), 0);
  ASSERT_EQ(monitor.count(), 1);
  EXPECT_EQ(monitor.get_item(0)->f_process_id, id);
  EXPECT_EQ(monitor.get_item(0)->f_form_name, "ZT_DOC_FORM");
  clock_.advance(31 * 60000);
  EXPECT_EQ(monitor.get_item(0)->f_result, 0);
  EXPECT_EQ(Docs("A.ANAME = \"Filled for the night\" And A.REF_ACC = \"1001\""), 1);
  EXPECT_EQ(Stored(id, "RUN_RESULT"), "0");
  clock_.advance(5 * 60000);
  EXPECT_EQ(Docs("A.ANAME = \"Filled for the night\""), 1) << "run once";
}

INSTANTIATE_TEST_SUITE_P(Engines, Background_Process_Def_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
