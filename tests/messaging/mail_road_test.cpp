// Internal mail through the real program, two users on one location, each run a process of its own
// (SQLite and MariaDB). First run: the administrator logs in for the first time, makes user 002 and
// switches internal mail on; from the main window's mail command his mailbox opens, where he writes a
// message to 002 in the list editor and sends it. Second run: 002 logs in; the main window's status
// bar warns of unread mail, its mail button opens his mailbox with the message, he opens it and
// deletes it. The stored rows tell what each did.
//
// Each run is a child process of this test program (see ../shell/child_road.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "../admin/admin_program.h"
#include "../controls/test_output.h"
#include "../database/db_fixture.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/panels.h"
#include "database/param_table.h"
#include "database/records.h"
#include "dictionary/users.h"
#include "forms/toolbars.h"
#include "foundation/sys_params.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "messaging/dureve_forms.h"
#include "messaging/messaging_module.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "shell/master_form.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;
using test_road::Report;

// Runs the whole program in this process as if started from a command line with the location's
// folder as its one argument. The arguments are writable arrays because argv is char*, so the path
// is copied into data, which outlives the runtime. The count 2 leaves out the closing null. The
// result is the program's exit code, which Run_Scripted writes to the report.
int Run_Mail_Program(const fs::path& folder) {
  std::string data = folder.string();
  char program[] = "zylgl";
  char* argv[] = {program, data.data(), nullptr};
  O_Program_Runtime runtime(2, argv,
                            {{Start_GL_Module, Stop_GL_Module},
                             {Start_Reporting_Module, Stop_Reporting_Module},
                             {Start_Admin_Module, Stop_Admin_Module},
                             {Start_Messaging_Module, Stop_Messaging_Module}});
  // Set before Run, so that GL's start step is in place when the program comes up.
  Set_Module_Start("GL", [](O_Main&) {
    Register_GL_Forms();
    return LOGIC_TRUE;
  });
  return runtime.Run();
}

// Sets up the host, lets the caller register its form handlers, and only then runs the program,
// since Run comes back when the program has ended. A child that dies on the way never writes its
// "exit=" line, so the parent test misses "sender exit=0" or "receiver exit=0" and fails.
void Run_Scripted(const fs::path& folder, const std::string& label,
                  const std::function<void(platform::ScriptedModalHost&)>& scripts) {
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  scripts(host);
  host.answer_message(platform::IDYES);
  Report(folder / "report.txt", label + " exit=" + std::to_string(Run_Mail_Program(folder)));
  Set_Message_Dialog(nullptr);
  // The application holds a bare pointer to the host, which is a local here, so it is taken back
  // before the function returns.
  platform::Application::instance().set_modal_host(nullptr);
}

// Pictures go to the test output folder: the location's folder goes with the test.
void Png(platform::WinControl& w, const fs::path&, const std::string& name) {
  // Pending messages are handled first, so the picture shows the state after the last click or
  // key. A control that cannot be drawn leaves no picture and does not fail the test.
  platform::Application::instance().process_messages();
  platform::Bitmap shot;
  if (platform::render_control(w, shot))
    shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + ".png");
}

// An id that is not found, or is not a control, is passed over silently; the missed click then
// shows in the report lines that depend on it.
void Click(platform::Component& f, const std::string& id) {
  if (auto* b = dynamic_cast<platform::Control*>(f.find_component(id))) platform::simulate_click(*b);
}

// The environment variable is both switch and argument: without it an ordinary run of the test
// program skips this case, with it the value is the location's folder. The handlers run nested,
// not in the order they are registered: the main window opens the mailbox, whose button opens the
// message, whose CC button opens the list editor. Each inner form is finished before the click
// that opened it returns.
TEST(Mail_Road, SenderChild) {
  const char* folder_env = std::getenv("ZYL_MAIL_ROAD_SENDER");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Mail_Road.AMessageReachesTheOtherUsersProcess";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  bool driven = false;
  Run_Scripted(folder, "sender", [&](platform::ScriptedModalHost& host) {
    test_road::Script_First_Log_In(host, report, "First#2024");
    host.on_form("DICT_OBJ_LIST_FORM", [&](platform::Form& form) {
      auto& f = dynamic_cast<TDict_Obj_List_Form&>(form);
      O_Grid& g = *f.Grid();
      f.focus_control(&g, true);
      g.Go_To("DICT_VAL", 1);
      // Lets the grid settle on the cell before its editor is asked for; selecting the text makes
      // the typed "002" replace what stands there instead of joining it.
      platform::Application::instance().process_messages();
      if (O_Cell_Editor* editor = g.Current_Column() ? g.Current_Column()->Edit_Control() : nullptr)
        if (auto* edit = dynamic_cast<platform::Edit*>(editor->Key_Control())) edit->select_all();
      platform::simulate_typing(g, "002");
      // Return enters the typed id in the cell before OK closes the list.
      platform::simulate_key(g, platform::vk::kReturn);
      Click(f, "OK_Btn");
      return platform::mrOk;
    });
    host.on_form("RESALAH_FORM", [&](platform::Form& form) {
      auto& f = dynamic_cast<TResalah_Form&>(form);
      Click(f, "CC_Btn");
      // The list editor has closed by now, so the receivers already hold the choice, written as
      // type and id: "S_USER;002".
      Report(report, "receivers " + f.Resalah()->Receivers.Get_AsText());
      f.Ctrl("SUBJECT")->Edit_Ctrl()->set_focus();
      platform::simulate_typing(f, "Stock count on Monday");
      // Tab leaves the subject, so the typed text is taken over before the message is sent.
      platform::simulate_key(f, platform::vk::kTab);
      Png(f, folder, "mail_road_message");
      Click(f, "SEND_BTN");
      return platform::mrOk;
    });
    host.on_form("USER_DUREVE_FORM", [&](platform::Form& form) {
      auto& f = dynamic_cast<TUser_dureve_Form&>(form);
      platform::simulate_click(*f.Panel()->Button("BTN_DUREVE"));
      // Counted after the message form has closed, so the message just sent is in it: "sent list
      // 1".
      Report(report, "sent list " + std::to_string(f.Message_Count("SEND_GRID")));
      Png(f, folder, "mail_road_sender_mailbox");
      return platform::mrOk;
    });
    host.on_form("MASTER_FORM", [&](platform::Form&) {
      // exchange gives back the old value: false on the first call, which does the work, and true
      // on a later one, which returns at once. The user is therefore made and the mail sent only
      // once, however often the main window is shown.
      if (std::exchange(driven, true)) return platform::mrOk;
      const std::string sid = Current_Session_Id();
      O_User user;
      user.session_id = sid;
      user.Comp_Id = get_session_comp_id(sid);
      user.SetId("002");
      user.Name.Assign("المستخدم 2", "Second user");
      user.Local_User_Type = T_User_Type::utNORMAL_USER;
      user.Set_Password("Second#2024");
      // The saves give 0 for success. The parent test checks this line; the module and mail lines
      // serve to explain a failure, as the whole report is printed with it.
      Report(report, "user saved=" + std::to_string(save_security_object(user)));
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = T_User_Type::utNORMAL_USER;
      Report(report, "module saved=" + std::to_string(save_module_security(*gl)));
      Report(report, "mail on=" + std::to_string(Save_Param_Value(sid, "00", get_session_comp_id(sid), "NO",
                                                                  "S_USE_DUREVE", "1")));
      // The saved parameter serves the receiver's later process; the session already running has
      // its own parameters, so the switch is set there too before the mailbox is opened.
      get_session_params(sid).use_Dureve(LOGIC_TRUE);
      Open_Mail_Form(sid, T_Language::LATIN);  // the main window's mail command
      return platform::mrOk;
    });
  });
}

// Needs what the sender left in the location: user 002 with this password, internal mail switched
// on and one message. The main window's mail button opens the mailbox, and its view button opens
// the message, whose handler reports subject and sender before the mailbox goes on to delete it.
TEST(Mail_Road, ReceiverChild) {
  const char* folder_env = std::getenv("ZYL_MAIL_ROAD_RECEIVER");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Mail_Road.AMessageReachesTheOtherUsersProcess";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  bool driven = false;
  Run_Scripted(folder, "receiver", [&](platform::ScriptedModalHost& host) {
    host.on_form("PASSWORD_USER_FORM", [](platform::Form& f) {
      auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
      dialog.User_Edit()->set_text("002");
      dialog.Password_Edit()->set_text("Second#2024");
      dialog.Check_Password();
      // Returns the dialog's own result and not a fixed mrOk, so a refused password is not passed
      // off as a log-in.
      return dialog.modal_result();
    });
    host.on_form("RESALAH_FORM", [&](platform::Form& form) {
      auto& f = dynamic_cast<TResalah_Form&>(form);
      Report(report, "opened " + Trim_Text(f.Ctrl("SUBJECT")->AsText()) + " from " +
                         Trim_Text(f.Ctrl("SENT_FROM_DISP")->AsText()));
      Png(f, folder, "mail_road_received_message");
      return platform::mrCancel;
    });
    host.on_form("USER_DUREVE_FORM", [&](platform::Form& form) {
      auto& f = dynamic_cast<TUser_dureve_Form&>(form);
      Report(report, "received " + std::to_string(f.Message_Count("RCV_GRID")));
      Png(f, folder, "mail_road_receiver_mailbox");
      Click(f, "RCV_VIEW_BTN");
      // Row 1 is the single message received. The mark is set through the column, without a click
      // on the cell, and the button then deletes the marked rows; the message is expected to turn
      // up in the deleted list, hence "deleted list 1".
      f.Grid("RCV_GRID")->get_column_by_id("MARK_RCV")->Set_AsText(1, "1");
      Click(f, "RCV_DEL_MARK_BTN");
      Report(report, "deleted list " + std::to_string(f.Message_Count("DEL_GRID")));
      return platform::mrOk;
    });
    host.on_form("MASTER_FORM", [&](platform::Form& form) {
      if (std::exchange(driven, true)) return platform::mrOk;
      auto& main = dynamic_cast<TMaster_Form&>(form);
      if (ZYL_Status_Panel* panel = main.Status_Panel()) {
        // Polled directly, so the test need not wait for the timer. The cut at 18 counts bytes,
        // not letters, and may split an Arabic one; the parent looks only for the "!!!! " at the
        // start.
        panel->Poll_Mail();
        Report(report, "status " + panel->DateTimeStr().substr(0, 18));
      }
      Png(main, folder, "mail_road_main_window");
      // A missing panel or button is written to the report instead of being dereferenced, so the
      // run ends normally and the parent's failure text shows the cause.
      if (O_Bar_Btn* mail = main.Panel() ? main.Panel()->Button("BTN_DUREVE") : nullptr)
        platform::simulate_click(*mail);
      else
        Report(report, "no mail button");
      // Read and deleted: the notice goes at once, not at the next poll minutes later.
      if (ZYL_Status_Panel* panel = main.Status_Panel())
        Report(report, panel->DateTimeStr().rfind("!!!!", 0) == 0 ? "after reading: unread shown"
                                                                   : "after reading: nothing unread");
      return platform::mrOk;
    });
  });
}

class Mail_Road : public ::testing::TestWithParam<test_db::Engine> {};

// The sender must finish first, since it makes the user and the message the receiver needs. The
// children are told only the folder, which also carries the report both append to. A failed child
// does not stop the test: the checks go on, and each prints the whole report.
TEST_P(Mail_Road, AMessageReachesTheOtherUsersProcess) {
  test_db::Data_Location location(GetParam());
  if (!location.ready()) GTEST_SKIP() << location.skip_reason();
  const fs::path folder = location.folder();
  EXPECT_TRUE(test_road::Exited_Cleanly(
      test_road::Run_Child_Case("Mail_Road.SenderChild", "ZYL_MAIL_ROAD_SENDER", folder)));
  EXPECT_TRUE(test_road::Exited_Cleanly(
      test_road::Run_Child_Case("Mail_Road.ReceiverChild", "ZYL_MAIL_ROAD_RECEIVER", folder)));
  const std::string all = test_road::Read_Report(folder);
  EXPECT_NE(all.find("user saved=0"), std::string::npos) << all;
  EXPECT_NE(all.find("receivers S_USER;002"), std::string::npos) << all;
  EXPECT_NE(all.find("sent list 1"), std::string::npos) << all;
  EXPECT_NE(all.find("sender exit=0"), std::string::npos) << all;
  EXPECT_NE(all.find("status !!!! "), std::string::npos) << all;  // the main window speaks Arabic
  EXPECT_NE(all.find("received 1"), std::string::npos) << all;
  EXPECT_NE(all.find("opened Stock count on Monday from"), std::string::npos) << all;
  EXPECT_NE(all.find("deleted list 1"), std::string::npos) << all;
  EXPECT_NE(all.find("after reading: nothing unread"), std::string::npos) << all;
  EXPECT_NE(all.find("receiver exit=0"), std::string::npos) << all;
}

// Only the parent case is repeated for each engine; the two children are plain tests, so they can
// be started by a fixed name.
INSTANTIATE_TEST_SUITE_P(Engines, Mail_Road, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
