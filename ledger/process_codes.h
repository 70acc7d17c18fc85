#pragma once

// A code box of a ledger process form that must name an existing code of its dictionary: checked as
// it is left (an empty box passes; a refusal is shown in the form's language and keeps the focus),
// the code's row handed to `found` (to show its name; an empty row for an empty or refused code).
// A summary code (one with sub-codes) is refused unless `summary_too`: an inquiry asks about a whole
// branch as readily as about one of its leaves.

#include <functional>

namespace zyl {

class O_Control;
class O_Flds;
class O_Form;

void Require_Existing_Code(O_Form& form, O_Control* code, std::function<void(const O_Flds&)> found = {},
                           bool summary_too = false);

}  // namespace zyl
