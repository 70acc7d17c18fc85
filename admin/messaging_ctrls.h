#pragma once

// The messaging settings both configuration forms edit (system-wide on the system configuration
// form, per user on the user configuration form): the SMTP server, port, account, password, sender and
// encryption, the WhatsApp gateway address, instance and token, the two test targets and buttons.
// Saved controls carry their parameter ids as field names; the secrets are password boxes.

#include <string_view>
#include <vector>

#include "forms/form_decl.h"

namespace zyl {

class O_Form;

// The declarations of those controls on the page, from the row given.
std::vector<T_Ctrl_Decl> Messaging_Ctrl_Decls(std::string_view page, int first_row);
// After the form is built: field names, password boxes, the encryption choices, the test buttons.
void Bind_Messaging_Ctrls(O_Form& form);
// The test buttons' work: the box for an empty target (0), else the test through the installed sender,
// OPERATION_DONE or OPERATION_NOT_DONE shown and answered.
T_Result Test_Mail_Settings(O_Form& form);
T_Result Test_Whats_Settings(O_Form& form);

}  // namespace zyl
