#include "ledger/process_codes.h"

#include <utility>

#include "controls/data_control.h"
#include "database/fields.h"
#include "forms/data_form.h"

namespace zyl {

void Require_Existing_Code(O_Form& form, O_Control* code, std::function<void(const O_Flds&)> found,
                           bool summary_too) {
  if (code == nullptr) return;
  // The check is the box's own (it must exist, and a refusal empties the name shown beside it): the
  // form's foreign-key check is not asked for, it would refuse first and leave the last name shown.
  code->OnValidate = [&form, found = std::move(found), summary_too](O_Control& c, T_Logic& ok) {
    O_Flds row;
    if (c.Empty_Data() != LOGIC_TRUE) {
      if (const T_Result r = form.Valid_Foreign_Key_Id(c, LOGIC_TRUE, LOGIC_FALSE, &row, "",
                                                     summary_too ? LOGIC_TRUE : LOGIC_FALSE); r != 0) {
        form.Execute_Error(r);
        ok = LOGIC_FALSE;
        if (found) found(O_Flds{});
        return;
      }
    }
    if (found) found(row);
  };
}

}  // namespace zyl
