#pragma once

// The user configuration form TConfig_form (System Tools "_USER_CONFIG", form id "CONFIG_FORM"): the
// settings that belong to one user: his start-up language (his record for the main module), whether
// forms open as sheets, his interface style ("_USER_STYLE", switched on at once when he edits his own),
// whether his mail goes through a desktop mail program ("_USE_OUTLOOK_MAIL", shown as stored), and the
// user's own SMTP and WhatsApp settings with the same test buttons as the system configuration. They are parameter rows of that
// user (secrets sealed), written in one unit of work; a failure is shown and nothing stays.
//
// A user edits his own settings; only an administrator chooses another user (the user box is shown
// only to others), and the parameter service refuses another user's rows to anyone else however the
// call reaches it.

#include <memory>
#include <string>
#include <string_view>

#include "admin/config_form_base.h"

namespace zyl {

class O_ComboBox;
class O_Defaults_Ctrls;

class TConfig_form : public O_Config_Form_Base {
 public:
  explicit TConfig_form(platform::Component* owner);
  ~TConfig_form() override;

  const std::string& User_Id() const { return f_user_id; }
  O_Defaults_Ctrls& Defaults_Ctrls() const { return *f_defaults; }
  // The start-up language ("LANG": Arabic 0, Latin 1) of the user's record for the main module.
  O_ComboBox* Lang_Box() const;

  // The session's user shown; the user box open to administrators only.
  void Start_Config_Form() override;
  // A user id validated: that user's settings shown (an unknown user is refused).
  T_Result Show_User();
  // "Save Data  and Exit": 0, or the refusal or first failure (nothing written then).
  T_Result Save_Config() override;
  // "Save" beside the style: the chosen style as the user's (another user's: an administrator only).
  T_Result Save_User_Style();

 private:
  std::string Chosen_Style() const;
  std::string f_user_id;
  std::unique_ptr<O_Defaults_Ctrls> f_defaults;
};

}  // namespace zyl
