#pragma once

// The process's runtime object. Start-up builds what the program needs explicitly, in a fixed order,
// inside this object; `main` owns exactly one, and its destructor frees everything in reverse. No
// global constructor does work: the process-wide lists of the lower layers are made on first use, in
// the order this object first touches them.
//
// Order of construction:
//  1. the process record: command line, today's date, version date;
//  2. the database engine choice and the services the lower layers look up through hooks (the one
//     place where the program installs them);
//  3. the data modules of the suite.
// `Run` is the main program body: the module object (C_GL) is made, the business modules started
// (below), the data location connected, `Init` run and, when it succeeds, `Run`; the module object is
// freed before this object's teardown.
//
// Business modules (the ledger and the folders after it) sit above this library, so `main` hands
// their starts in: each start registers what its module brings (table descriptors, data module)
// before the data location is prepared, so preparing it creates the module's tables; a start that
// fails stops the program. Their stops run in reverse at teardown, once the sessions are gone.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class O_Main;

// A business module's start (0 or the failure's code) and stop (may be empty).
struct T_Program_Module {
  T_Result (*start)() = nullptr;
  void (*stop)() = nullptr;
};

class O_Program_Runtime {
 public:
  O_Program_Runtime(int argc, char** argv, std::vector<T_Program_Module> modules = {});
  ~O_Program_Runtime();
  O_Program_Runtime(const O_Program_Runtime&) = delete;
  O_Program_Runtime& operator=(const O_Program_Runtime&) = delete;

  // The main program body; answers the process's exit code (0 success, 1 start-up failed, 2 no data
  // location at the path given).
  int Run();

  // A task run on the prepared data location in place of the log-in and the main window (the ledger's
  // "--check-ledger"): it reads no secret, so it needs no user; its answer is the process's exit code.
  // A location that does not exist is not made for it.
  using T_Location_Task = std::function<int(std::string_view session_id)>;
  void Location_Task(T_Location_Task task) { f_location_task = std::move(task); }

 private:
  T_Location_Task f_location_task;
  std::unique_ptr<O_Main> f_module;
  std::vector<T_Program_Module> f_modules;
  std::size_t f_started = 0;  // how many of f_modules started, in order
};

}  // namespace zyl
