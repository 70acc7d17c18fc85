#pragma once

// A road through the whole program (its start-up, the log-in dialogs, the main window) runs in a child
// process of the test program: the program's runtime frees every process-wide list at its end, so it
// can run only once per process. The parent case starts this same test program again with a filter
// naming the child case alone and an environment variable telling the child where to work; the child
// writes what it found, one line each, into "report.txt" of that folder for the parent to check.
//
// The shell's main-window road and the ledger's first-voucher road both stand on this.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/edits.h"
#include "platform/ui/modal_host.h"
#include "shell/login_forms.h"
#include "shell/program.h"
#include "tests/spawn_case.h"

namespace zyl::test_road {

namespace fs = std::filesystem;

// One line of the child's report.
inline void Report(const fs::path& file, const std::string& line) { std::ofstream(file, std::ios::app) << line << "\n"; }

// The report the child wrote into `folder`.
inline std::string Read_Report(const fs::path& folder) {
  std::ifstream in(folder / "report.txt");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the case `child_case` of this test program in a child process with `env_name`=`folder` (and the
// off-screen platform); answers the child's wait status.
inline int Run_Child_Case(const std::string& child_case, const std::string& env_name, const fs::path& folder) {
  const pid_t pid =
      test_support::Spawn_Test_Case(child_case, {env_name + "=" + folder.string(), "QT_QPA_PLATFORM=offscreen"});
  if (pid <= 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

inline bool Exited_Cleanly(int status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// The program started on the data location `data` (its first argument), as a user starts it; the
// runtime frees every process-wide list when it goes. Answers the program's exit code.
inline int Run_Program_On(const fs::path& data) {
  std::string path = data.string();
  char program[] = "zylgl";
  char* argv[] = {program, path.data(), nullptr};
  O_Program_Runtime runtime(2, argv);
  return runtime.Run();
}

// The first log-in of a fresh location, answered as a new administrator does: user "001" without a
// password, then the new password typed twice when asked for it (reported as "asked for the first
// password").
inline void Script_First_Log_In(platform::ScriptedModalHost& host, const fs::path& report, const std::string& password) {
  host.on_form("PASSWORD_USER_FORM", [](platform::Form& f) {
    auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
    dialog.User_Edit()->set_text("001");
    dialog.Check_Password();
    return dialog.modal_result();
  });
  host.on_form("CHANGE_PASSWORD_FORM", [report, password](platform::Form& f) {
    Report(report, "asked for the first password");
    auto& change = dynamic_cast<TCHANGE_Password_Form&>(f);
    change.New_Edit()->set_text(password);
    change.Confirm_Edit()->set_text(password);
    change.Accept();
    return change.modal_result();
  });
}

}  // namespace zyl::test_road
