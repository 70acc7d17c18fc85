#pragma once

// The declared kinds that hold a choice or run a command, made as the data-bound controls of the
// controls layer instead of plain captioned widgets: a check box (O_CHECKBOX, its value "0"/"1"), a
// combo box (O_ComboBox, its items given by the form) and a button (o_button, named after its
// declaration so a form binds its click by id). The text kinds keep the engine's captioned edit.
// The program's start-up registers them once, with the other form services.

namespace zyl {

void Register_Data_Ctrl_Makers();

}  // namespace zyl
