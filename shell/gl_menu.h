#pragma once

// The ledger's design-time menu, "GL": one declaration that later work extends. Top-level branches
// as a ledger user looks for them: definitions, vouchers (one item per JV type is added by the menu
// table under "JVR"), processes, reports; System Tools is added in code after the module menus.

namespace zyl {

class TDLLModule;

// Adds the tree "GL" to the ledger's data module.
void Declare_GL_Menu(TDLLModule& gl);

}  // namespace zyl
