#pragma once

// What a data-entry form tells the notification rules once a save or a delete is committed: the
// rules belong to the messaging subsystem above this one, whose module start installs the hook. The
// form calls it with the record-exists flag as it was before the save (a new record is an addition)
// and, for a delete, before the form is cleared, so the rules still read the record's values.

#include <functional>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_Form;

using T_Form_Committed_Hook =
    std::function<void(O_Form& form, T_Logic record_existed, T_Form_Operation operation)>;
void Set_Form_Committed_Hook(T_Form_Committed_Hook hook);
void Notify_Form_Committed(O_Form& form, T_Logic record_existed, T_Form_Operation operation);

// A record's mailbox (the data-entry form's mail button): the messages addressed to the record, shown
// modally. Installed by the messaging module's start; without it the button stays disabled.
using T_Record_Mailbox_Opener = std::function<void(std::string_view session_id, T_Language language,
                                                   std::string_view dict_id, std::string_view key)>;
void Set_Record_Mailbox_Opener(T_Record_Mailbox_Opener opener);
const T_Record_Mailbox_Opener& Record_Mailbox_Opener();

}  // namespace zyl
