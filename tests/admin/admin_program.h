#pragma once

// The real program with the ledger and the administration, on a data folder, as the road tests'
// child processes run it: 0 when it ended normally.

#include <filesystem>
#include <functional>
#include <string>

#include "../shell/child_road.h"

#include "admin/admin_module.h"
#include "dictionary/companies.h"
#include "foundation/basic_session.h"
#include "dictionary/login.h"
#include "foundation/message_box.h"
#include "foundation/scramble.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "reporting/reporting_module.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_system.h"
#include "shell/main_module.h"
#include "shell/program.h"

namespace zyl::test_admin {

inline int Run_Admin_Program(const std::filesystem::path& folder) {
  std::string data = folder.string();
  char program[] = "zylgl";
  char* argv[] = {program, data.data(), nullptr};
  // The modules main starts, but messaging (the administration never reaches it).
  O_Program_Runtime runtime(2, argv,
                            {{Start_GL_Module, Stop_GL_Module},
                             {Start_Reporting_Module, Stop_Reporting_Module},
                             {Start_Admin_Module, Stop_Admin_Module}});
  Set_Module_Start("GL", [](O_Main&) {
    Register_GL_Forms();
    return LOGIC_TRUE;
  });
  return runtime.Run();
}

// A child case's run: `scripts` installs its form scripts on a scripted host, the program runs on the
// folder (every question answered yes), its exit is reported as "<label> exit=N", and the host and
// the message hook are taken away again.
inline void Run_Scripted_Program(const std::filesystem::path& folder, const std::string& label,
                                 const std::function<void(platform::ScriptedModalHost&)>& scripts) {
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  scripts(host);
  host.answer_message(platform::IDYES);
  test_road::Report(folder / "report.txt", label + " exit=" + std::to_string(Run_Admin_Program(folder)));
  Set_Message_Dialog(nullptr);
  platform::Application::instance().set_modal_host(nullptr);
}

// Whether the log-in made the session's company its active one (the object the settings are read from).
inline const O_Company* Report_Session_Company(const std::filesystem::path& report, const std::string& label) {
  const std::string sid = Current_Session_Id();
  const O_Company* company = get_session_company(sid);
  const std::string comp = get_session_comp_id(sid);
  const bool own = company != nullptr && !comp.empty() && company->Comp_Id() == comp;
  test_road::Report(report, label + " session company " + (company ? company->Comp_Id() : std::string("none")) +
                     (own ? " is the session's" : " is not the session's " + comp));
  return company;
}

}  // namespace zyl::test_admin
