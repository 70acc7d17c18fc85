/*
 * Creates one control per entry of the computed layout and remembers the combo and both edits. The
 * combo is tied to its dates only after the loop, so their order in the declaration does not
 * matter.
 */
#include "forms/date_range_decl.h"

#include <string>

#include "controls/date_combo.h"
#include "forms/toolbars.h"

namespace zyl {

T_Form_Layout Place_Date_Range(platform::WinControl& form, const T_Form_Decl& decl) {
  O_Date_Combo* range = nullptr;
  O_Date_Range_Edit* dates[2] = {nullptr, nullptr};
  T_Form_Layout layout = Layout_Form_Decl(decl, O_Custom_Bar::kHeight);
  for (const T_Placed& place : layout.Ctrls) {
    O_Control* c = nullptr;
    if (place.Decl->Kind == T_Decl_Kind::dkCombo)
      c = range = new O_Date_Combo(&form);
    else
      c = dates[place.Decl->Id == "FROM_DATE" ? 0 : 1] = new O_Date_Range_Edit(&form);
    Place_Decl_Edit(*c, form, place);
    c->Fld_Name(std::string(place.Decl->Id));
  }
  // Without a combo the edits are placed but stay unlinked.
  if (range != nullptr) {
    range->FromDateEdit(dates[0]);
    range->ToDateEdit(dates[1]);
  }
  return layout;
}

}  // namespace zyl
