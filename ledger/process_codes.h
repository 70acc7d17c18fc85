#pragma once

// A code box of a ledger process form that must name an existing code of its dictionary: checked as
// it is left (an empty box passes; a refusal is shown in the form's language and keeps the focus),
// the code's row handed to `found` (to show its name; an empty row for an empty or refused code).

#include <functional>

namespace zyl {

class O_Control;
class O_Flds;
class O_Form;

void Require_Existing_Code(O_Form& form, O_Control* code, std::function<void(const O_Flds&)> found = {});

}  // namespace zyl
