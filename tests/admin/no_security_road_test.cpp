// A company switched to "No Security" in the running program still asks who is working. First run:
// the administrator sets his first password and ticks "No Security" in the general system
// configuration (System Tools), which saves it. Second run: the log-in window shows with its password
// box closed; an empty user id is refused, the typed id is logged in, and the log-in is audited as
// one without password.
//
// Each run is a child process of this test program (see ../shell/child_road.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../database/db_fixture.h"
#include "../shell/child_road.h"
#include "admin_program.h"
#include "admin/admin_module.h"
#include "admin/sys_config_form.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_system.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/modal_host.h"
#include "shell/active_menu.h"
#include "shell/login_forms.h"
#include "shell/main_module.h"
#include "shell/program.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;
using test_road::Report;

// Replaces the message dialog, so a message is written to the report and answered with LOGIC_TRUE
// instead of waiting for a user. The path is captured by value because the dialog function lives
// on after this call returns.
void Record_Messages(const fs::path& report) {
  Set_Message_Dialog([report](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    Report(report, "message: " + text);
    return LOGIC_TRUE;
  });
}

// Does its work only when the parent test has set the environment variable to the shared folder.
// In an ordinary run of the test program it skips itself.
TEST(No_Security_Road, AdministratorChild) {
  const char* folder_env = std::getenv("ZYL_NO_SECURITY_ADMIN");
  if (folder_env == nullptr) GTEST_SKIP() << "run by No_Security_Road.TheLogInStillAsksTheUserId";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  test_admin::Run_Scripted_Program(folder, "admin", [&](platform::ScriptedModalHost& host) {
    test_road::Script_First_Log_In(host, report, "First#2024");
    host.on_form("MASTER_FORM", [&](platform::Form&) {
      Record_Messages(report);
      auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("_SYS_CONFIG"));
      if (item == nullptr) {
        Report(report, "no configuration item");
        // Closing the main form ends the run even when a step fails, so the parent finds a line
        // missing from the report and is not left waiting for the child.
        return platform::mrOk;
      }
      item->Do_Menu_Click();
      // The menu click returns with the configuration form still open, so the form is fetched as
      // the current one and driven directly.
      auto* config = dynamic_cast<TSys_Config_form*>(Get_Current_Open_Form());
      if (config == nullptr) {
        Report(report, "no configuration form");
        return platform::mrOk;
      }
      if (auto* no_secure = dynamic_cast<O_Control*>(config->find_component("NO_SECURE"))) no_secure->AsText("1");
      // Save_Config's result goes into the report as a number; the parent looks for "configuration
      // saved=0".
      Report(report, "configuration saved=" + std::to_string(config->Save_Config()));
      // The company's system prefix, which its log-in makes the session's site prefix.
      Report(report, "prefix set=" + std::to_string(Exec_Sql(Current_Session_Id(),
                                                             {"update &S_Module_Comp_Tbl set SYS_PREFIX = '77'"})));
      return platform::mrOk;
    });
  });
}

// Starts the program afresh on the folder the first run left behind, so the setting can only reach
// it from what was saved.
TEST(No_Security_Road, UserChild) {
  const char* folder_env = std::getenv("ZYL_NO_SECURITY_USER");
  if (folder_env == nullptr) GTEST_SKIP() << "run by No_Security_Road.TheLogInStillAsksTheUserId";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  test_admin::Run_Scripted_Program(folder, "user", [&](platform::ScriptedModalHost& host) {
    // Installed before the log-in window opens, unlike in the first run, so messages about the
    // refused empty id are reported too.
    Record_Messages(report);
    host.on_form("PASSWORD_USER_FORM", [&](platform::Form& f) {
      auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
      Report(report, std::string("log-in window, password box ") +
                         (dialog.Password_Edit()->enabled() ? "open" : "closed"));
      // The empty id is tried first, and its outcome is reported before the second check can
      // change F_valid_User. The window then closes with the result that the check of 001 left.
      dialog.User_Edit()->set_text("");
      dialog.Check_Password();
      Report(report, "empty id accepted=" + std::string(dialog.F_valid_User == LOGIC_TRUE ? "yes" : "no"));
      dialog.User_Edit()->set_text("001");
      dialog.Check_Password();
      return dialog.modal_result();
    });
    host.on_form("MASTER_FORM", [&](platform::Form&) {
      const std::string sid = Current_Session_Id();
      Report(report, "logged in as " + get_session_user_id(sid));
      // The log-in made the chosen company the session's own, with the settings saved in the first run.
      const O_Company* company = test_admin::Report_Session_Company(report, "user");
      if (company != nullptr)
        Report(report, std::string("session company no security=") +
                           (company->Not_Password() == LOGIC_TRUE ? "on" : "off"));
      Report(report, "site prefix=" + get_session_site_prefix(sid));
      // The query does not filter by user, so a log-in audited under another id would also appear
      // in the report.
      O_Query q;
      q.SQL = {"Select A.USER_ID From &S_TRANS_LOG_TBL A Where A.FORM_LNAME = 'Log-in without password'"};
      if (q.Open_Query(sid) == 0)
        for (q.First(); !q.Eof(); q.Next()) Report(report, "audited no-password log-in of " + q.AsText_trim("USER_ID"));
      return platform::mrOk;
    });
  });
}

// The parameter is the database engine; the two child cases are plain tests and take their
// location from the folder alone.
class No_Security_Road : public ::testing::TestWithParam<test_db::Engine> {};

// Both children run on one folder and add to one report, and the administrator's must come first
// because the user's depends on its saved setting. The checks are EXPECTs, so the second run
// happens even if the first fails, and each failure prints the whole report.
TEST_P(No_Security_Road, TheLogInStillAsksTheUserId) {
  test_db::Data_Location location(GetParam());
  if (!location.ready()) GTEST_SKIP() << location.skip_reason();
  const fs::path folder = location.folder();
  EXPECT_TRUE(test_road::Exited_Cleanly(
      test_road::Run_Child_Case("No_Security_Road.AdministratorChild", "ZYL_NO_SECURITY_ADMIN", folder)));
  EXPECT_TRUE(test_road::Exited_Cleanly(
      test_road::Run_Child_Case("No_Security_Road.UserChild", "ZYL_NO_SECURITY_USER", folder)));
  const std::string all = test_road::Read_Report(folder);
  EXPECT_NE(all.find("configuration saved=0"), std::string::npos) << all;
  EXPECT_NE(all.find("admin exit=0"), std::string::npos) << all;
  EXPECT_NE(all.find("log-in window, password box closed"), std::string::npos) << all;
  EXPECT_NE(all.find("empty id accepted=no"), std::string::npos) << all;
  EXPECT_NE(all.find("logged in as 001"), std::string::npos) << all;
  EXPECT_NE(all.find("audited no-password log-in of 001"), std::string::npos) << all;
  EXPECT_NE(all.find("user session company 001 is the session's\n"), std::string::npos) << all;
  EXPECT_NE(all.find("prefix set=0"), std::string::npos) << all;
  EXPECT_NE(all.find("session company no security=on"), std::string::npos) << all;
  // The line end is part of the searched text, so a longer prefix that merely begins with 77 does
  // not pass.
  EXPECT_NE(all.find("site prefix=77\n"), std::string::npos) << all;
  EXPECT_NE(all.find("user exit=0"), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Engines, No_Security_Road, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
