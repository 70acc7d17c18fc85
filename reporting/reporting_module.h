#pragma once

// The reporting subsystem as a module of the program: its start installs the report forms that the
// layers below reach through hooks (the data-changes log of a definition form), its stop removes
// them. The program's start-up (main) hands both to the runtime with the other business modules.

#include "foundation/enums.h"

namespace zyl {

class O_DEForm;

T_Result Start_Reporting_Module();
void Stop_Reporting_Module();

// The data-changes log report for a definition form: its criteria form, for that form, shown
// modally and freed afterwards; 0.
T_Result Open_Data_Changes_Log(O_DEForm& form);

}  // namespace zyl
