#pragma once

// Parameter forms (the system and user configuration forms, the ledger's parameter form) keep the
// values of their stored controls as rows of the parameter table, one row per control field, for one
// user id or for all users ("NO"), under the session's company and the form's owner module. A
// single-value control is stored under its field name, a two-language control under its Arabic and
// its Latin field name (one row each), a memo's text in the long column (PARAM_VAL "S_PARAM").
//
// Secrets among the fields (the mail password, the gateway token) are stored sealed and opened when
// they are loaded (foundation/secret_store.h).
//
// Saving is one unit of work: the first row that cannot be written ends it, nothing of it stays, and
// that failure is answered. Rows of another user than the session's are written for an administrator
// only (rows for all users pass the parameter table's own administrator check).

#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class U_Abs_form;

// Loads the form's stored controls from the rows of the user id. A control whose stored value
// equals its current one is left alone; one that takes a value is validated unless empty. When the
// rows cannot be read, every stored control that is not a key control takes its initial value.
// "1" when the reading succeeded.
T_Logic Load_Form_Params(std::string_view user_id, U_Abs_form& form);
T_Logic Load_Form_Sys_Params(U_Abs_form& form);

// Writes the form's stored controls as rows of the user id (empty controls skipped when save_empty
// is "0"). 0, ADMIN_ONLY for another user's rows without the right, or the first write's failure.
T_Result Save_Form_Params(std::string_view user_id, U_Abs_form& form, T_Logic save_empty);
T_Result Save_Form_Sys_Params(U_Abs_form& form);

}  // namespace zyl
