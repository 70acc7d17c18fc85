// The program's start-up: one runtime object builds what the program needs in a fixed order and frees
// it in reverse; its Run is the main program body (the module object, the data location, Init, Run).

#include "shell/program.h"

int main(int argc, char** argv) {
  zyl::O_Program_Runtime runtime(argc, argv);
  return runtime.Run();
}
