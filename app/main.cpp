// The program's start-up: one runtime object builds what the program needs in a fixed order and frees
// it in reverse; its Run is the main program body (the module object, the data location, Init, Run).
// This file is the program itself, the one place that joins the shell to the layers above it (the
// ledger, the reporting, the administration and the messaging subsystems), so it sits above them
// all: it hands the runtime their data starts (run before the data location is prepared) and
// installs their module starts, which the module object runs from On_Start.
// The reporting start installs the report forms the form engine opens through its hooks.

#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "admin/admin_module.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_system.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/activity_forms.h"
#include "statements/result_statement_forms.h"
#include "statements/section_statement_forms.h"
#include "statements/statement_forms.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/gl_queries.h"
#include "ledger_reports/voucher_stationery.h"
#include "messaging/messaging_module.h"
#include "reporting/reporting_module.h"
#include "shell/main_module.h"
#include "shell/program.h"
#include "shell/startup_checks.h"

int main(int argc, char** argv) {
  // "--help" and "--version" are answered before anything starts (and never taken for a data path).
  if (const std::optional<int> answered = zyl::Answer_Info_Option(argc, argv, std::cout)) return *answered;
  // "--prepare": the location is made ready (and a command-line log-in checked) with no window shown.
  // "--check-ledger": the location is opened and prepared as by "--prepare", then, with no log-in (it
  // reads no secret), every company's voucher lines are checked against their headers (each line's
  // flags equal to its header's, no line without a header); the exit code is 3 when it finds any.
  std::vector<char*> args(argv, argv + argc);
  bool check_ledger = false;
  for (auto it = args.begin() + (args.empty() ? 0 : 1); it != args.end();) {
    const std::string_view arg(*it);
    if (arg == "--prepare" || arg == "--check-ledger") {
      if (arg == "--check-ledger") check_ledger = true;
      zyl::O_Main::Windows_Allowed(false);
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  args.push_back(nullptr);
  // The ledger's data start (its table descriptors, dictionaries and messages) runs before the data
  // location is prepared, so preparing it makes the ledger's tables; its stop runs at teardown.
  zyl::O_Program_Runtime runtime(static_cast<int>(args.size()) - 1, args.data(),
                                 {{zyl::Start_GL_Module, zyl::Stop_GL_Module},
                                  {zyl::Start_Reporting_Module, zyl::Stop_Reporting_Module},
                                  {zyl::Start_Admin_Module, zyl::Stop_Admin_Module},
                                  {zyl::Start_Messaging_Module, zyl::Stop_Messaging_Module}});
  if (check_ledger)
    runtime.Location_Task([](std::string_view session_id) { return zyl::Check_Location_Voucher_Lines(session_id, std::cout); });
  // The ledger's start registers its form classes (and its reports') for creation by name.
  zyl::Set_Module_Start("GL", [](zyl::O_Main& main) {
    // A new data location gets the sample voucher stationery (its layouts folder made with it).
    zyl::Install_Sample_Voucher_Layouts(main.session_id());
    zyl::Register_GL_Forms();
    zyl::Register_Ledger_Report_Forms();
    zyl::Register_Statement_Forms();
    zyl::Register_Section_Statement_Forms();
    zyl::Register_Result_Statement_Forms();
    zyl::Register_Balance_Report_Forms();
    zyl::Register_GL_Query_Forms();
    return zyl::LOGIC_TRUE;
  });
  return runtime.Run();
}
