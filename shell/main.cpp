// The program's start-up: one runtime object builds what the program needs in a fixed order and frees
// it in reverse; its Run is the main program body (the module object, the data location, Init, Run).

#include <iostream>
#include <optional>

#include "shell/program.h"
#include "shell/startup_checks.h"

int main(int argc, char** argv) {
  // "--help" and "--version" are answered before anything starts (and never taken for a data path).
  if (const std::optional<int> answered = zyl::Answer_Info_Option(argc, argv, std::cout)) return *answered;
  zyl::O_Program_Runtime runtime(argc, argv);
  return runtime.Run();
}
