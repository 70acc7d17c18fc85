#pragma once

// The GL module's data module and its start. Make_GL_System writes, in code, what the module brings
// to the framework's registries: the ledger's dictionaries (accounts, cost centres, activities,
// analytical numbers, currencies, document types, JV types and the voucher), the GL message list and
// the code-usage list (which column of which table holds each GL dictionary's codes; the framework's
// "has transactions" test and the cross references read it).
//
// Start_GL_Module is the one place that installs all of it: the ledger's table descriptors (so that
// preparing a location creates the ledger's tables) and the GL data module, registered once. The
// program's start-up calls it; tests of the ledger start through it too.

#include <memory>
#include <string_view>

#include "dictionary/modules.h"
#include "foundation/enums.h"

namespace zyl {

inline constexpr std::string_view GL_MODULE_ID = "GL";

// A new GL data module (not registered).
std::unique_ptr<TDLLModule> Make_GL_System();

// Creates the ledger's table descriptors and registers the GL data module (kept process-wide); the
// registration's code. Running it again changes nothing.
T_Result Start_GL_Module();
// Frees what Start_GL_Module made (the end of the process; tests start afresh after it). The
// registries themselves are freed by their owners (Free_Module_Registries, Free_Registered_Dicts).
void Stop_GL_Module();

}  // namespace zyl
