#pragma once

// What a data-entry form tells the notification rules once a save or a delete is committed: the
// rules belong to the messaging subsystem above this one, whose module start installs the hook. The
// form calls it with the record-exists flag as it was before the save (a new record is an addition)
// and, for a delete, before the form is cleared, so the rules still read the record's values.

#include <functional>

#include "foundation/enums.h"

namespace zyl {

class O_Form;

using T_Form_Committed_Hook =
    std::function<void(O_Form& form, T_Logic record_existed, T_Form_Operation operation)>;
void Set_Form_Committed_Hook(T_Form_Committed_Hook hook);
void Notify_Form_Committed(O_Form& form, T_Logic record_existed, T_Form_Operation operation);

}  // namespace zyl
