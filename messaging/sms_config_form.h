#pragma once

// The SMS gateway settings form TO_SMS_Config_Form (form id "O_SMS_CONFIG_FORM"), opened from the
// system configuration form: it edits the shared settings `O_SMS` (sms.h) of the session's data folder
// (address, message and number field names, whether the program encodes the message, the fixed
// fields one a grid row) and saves them to the settings file.

#include <string_view>

#include "forms/data_form.h"
#include "foundation/text.h"

namespace zyl {

class O_Custom_Grid;

class TO_SMS_Config_Form : public O_Form {
 public:
  explicit TO_SMS_Config_Form(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_Custom_Grid* Params_Grid() const { return f_grid; }

  // The start: the shared settings read again from the file and shown, each fixed field's value masked
  // (an administrator's form: anybody else is refused and sees nothing).
  void Load_SMS_Settings();
  // "Save": the controls into the shared settings (non-empty rows, top to bottom; a field whose mask
  // was left keeps its stored value) and the file; the form closes. The write's result.
  T_Result Save_SMS_Settings();

 private:
  O_Custom_Grid* f_grid = nullptr;
  T_Strings f_stored;  // the fixed fields as loaded, for the masks left in place
};

// Shows the form modally for the session and frees it.
void Show_SMS_Config(std::string_view session_id);

}  // namespace zyl
