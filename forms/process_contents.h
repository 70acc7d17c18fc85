#pragma once

// What a process form keeps of its contents for a later run, and the values of a form's controls
// kept per company, form (or kind) and key, both among the rows of S_FORM_VALUES_TBL (see
// form_contents.h for the table):
//   - process-form contents (`Save_Process_Form_Contents`): a "0000" row per stored control (both
//     values its text); a combo or list box adds "<n>_B" (its item's values) and "<n>_T" (its item's
//     texts) rows per item from 1, REC_ORDER "1"; a grid a marker row (GRID_NAME and CTRL_NAME its
//     name) and then its cells through the grid form-values writer. One unit of work: a failure
//     leaves the earlier set whole.
//   - control values (`O_Ctrl_Values`): one row per control (CTRL_NAME upper-cased) with its first-
//     and second-language texts, written by insert-or-update.
// Only forms named in the list of names with stored rows are read (a name not there costs no
// query); the writers add the name. Every value reaches SQL bound.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class O_Abs_Class;
class O_Form;

// Stores the form's contents under the key (the form name defaults to the form's). A data control
// is stored when it is saved to disk or `all_controls` is "1"; grids always. 0 or the first failure.
T_Result Save_Process_Form_Contents(O_Form& form, std::string_view form_name, std::string_view key,
                                    T_Logic all_controls);
// Clears the form and gives it the contents stored under the key (messages silenced). 0, or the
// read's failure.
T_Result Load_Process_Form_Contents(O_Form& form, std::string_view form_name, std::string_view key);

class O_Ctrl_Value {
 public:
  std::string F_Ctrl_Name;
  std::string F_Ctrl_AVal;
  std::string F_Ctrl_LVal;
};

class O_Ctrl_Values {
 public:
  explicit O_Ctrl_Values(std::string_view comp_no) : F_Comp_No(comp_no) {}
  std::string F_Comp_No;
  std::string F_Form_name;
  std::string F_Key_Val;
  std::vector<std::unique_ptr<O_Ctrl_Value>> F_Ctrl_Values;

  // "1" when rows were read and put into the form's controls (a filled control that is not a key is
  // validated); "0" and the form cleared otherwise.
  T_Logic Ctrl_values2Form(O_Form& form, std::string_view form_name, std::string_view key);
  // The same into a business object: every saved property whose control id has a row takes its
  // first-language value, or its second-language one for a property kept in English alone. "1" when
  // rows were read; "0" (the object left as it was) otherwise.
  T_Logic Ctrl_Values2Class(O_Abs_Class& object, std::string_view form_name, std::string_view key);
  // Stores every control's texts; "1", or "0" when a write failed (nothing then changed).
  T_Logic Save_Form2Disk(O_Form& form, std::string_view form_name, std::string_view key);
  // Deletes the rows of the form name and key; 0 or the failure.
  T_Result Delete_Form_From_Disk(O_Form& form, std::string_view form_name, std::string_view key);
  // The value read for the control in the language; empty when none.
  std::string Ctrl_Val(std::string_view ctrl_name, T_Language language) const;

 private:
  T_Result Read(std::string_view session_id, std::string_view form_name, std::string_view key);
};

// The form-level shortcuts over O_Ctrl_Values for the form's company.
T_Logic Load_Form_Ctrl_Values(O_Form& form, std::string_view kind, std::string_view key);
T_Result Delete_Form_Ctrl_Values(O_Form& form, std::string_view kind, std::string_view key);

}  // namespace zyl
