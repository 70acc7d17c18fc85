#pragma once

// The date range of a declared form: a date-preset combo (the declaration's one `dkCombo` control)
// over a from-date (FROM_DATE) and a to-date (any other id), each a date range edit. The forms that
// pick a range (report criteria, statements, the ledger's processes) lay it out with this, so the
// combo, its ten presets and the two dates look and behave alike on every one of them.

#include "forms/form_decl.h"

namespace zyl {

// Lays out the declaration's combo and its from and to date edits on the form below its toolbar and
// ties the combo to the two edits; gives the layout, so a form can grow to hold the rows.
T_Form_Layout Place_Date_Range(platform::WinControl& form, const T_Form_Decl& decl);

}  // namespace zyl
