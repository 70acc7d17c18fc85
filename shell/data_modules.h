#pragma once

// The data modules the program makes before its module object initialises anything, and the
// per-company lists that tell the form engine
// which forms have customisations stored in the database.

#include <string_view>

#include "foundation/enums.h"

namespace zyl {

// The module data modules of the suite, in their fixed order: GL, AR, AP, CB, FA, PN. Each is kept
// by the process (freed with the kept data modules); made once.
void Create_System_Modules();
// The table-definition modules, then the module data modules; the program registers neither.
void Create_Default_Modules();

// Fills the per-company lists for the session's company: forms with control attributes, with form
// attributes (when S_FORM_ATTR_TBL exists), dictionaries and forms with extra data, forms with control
// security (when S_FORM_CTRL_SECURITY_TBL exists), and the highest close level per dictionary (user
// rows first; group rows only when both tables exist; the first level given wins). A failed query
// adds nothing; answers 0.
T_Result Load_Custom_Form_Lists(std::string_view session_id);

}  // namespace zyl
