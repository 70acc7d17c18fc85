#pragma once

// The messaging subsystem as a module of the program: its start installs what the layers below reach
// it through (the alarm definitions of the data-entry forms, the senders the configuration forms test
// with), its stop removes them. The program's start-up (main) hands both to the runtime.

#include "foundation/enums.h"

namespace zyl {

T_Result Start_Messaging_Module();
void Stop_Messaging_Module();

}  // namespace zyl
