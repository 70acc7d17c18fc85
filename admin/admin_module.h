#pragma once

// The administration subsystem as a module of the program: its start installs what the layers below
// reach through hooks (the System Tools forms, the system dictionaries), its stop removes it. The
// program's start-up (main) hands both to the runtime with the other business modules.

#include "foundation/enums.h"

namespace zyl {

T_Result Start_Admin_Module();
void Stop_Admin_Module();

}  // namespace zyl
