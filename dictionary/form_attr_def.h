#pragma once

// A form's printing and change-logging settings per company, form and user: one row of
// S_FORM_ATTR_TBL keyed by COMP_ID, FORM_NAME (upper case) and USER_ID, which holds a user id, "NO"
// for every user, or a computer name on a row kept per computer (REC_OWNER "1"). The form attributes
// form gathers a T_Form_Attr_Def and hands it to Save_Form_Attr; forms read the rows when they are
// created (forms/med_form.h). The settings change how every user's form behaves: administrators (or
// a module super user) only, checked here.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

inline constexpr std::string_view Form_Attr_Table = "S_FORM_ATTR_TBL";

struct T_Form_Attr_Def {
  T_Logic Prn_Add = LOGIC_FALSE;
  T_Logic Prn_Mod = LOGIC_FALSE;
  T_Logic Confirm_Print = LOGIC_FALSE;
  std::string Default_Printer;  // empty: the current printer; "NO": chosen at printing
  T_Logic Save_Trans_Log = LOGIC_FALSE;
};

// The stored row of the key (an empty user is "NO"); false, with the settings cleared, when none.
bool Read_Form_Attr(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                    T_Form_Attr_Def& def);
// Inserts or updates the row of the key: REC_OWNER "1" on a row kept per computer (user_id then names
// the computer); S_PARAM with S_SAVE_TRANS_LOG only for a data-entry form. After the write the form
// joins the forms with form attributes (add_form_attr_form), so it reads them from its next creation.
// Refused with nothing written: ADMIN_ONLY.
T_Result Save_Form_Attr(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                        bool by_machine, bool data_entry_form, const T_Form_Attr_Def& def);

}  // namespace zyl
