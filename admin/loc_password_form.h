#pragma once

// `TCHANGE_Loc_Password_Form` (form id CHANGE_LOC_PASSWORD_FORM, "Password Form", System Tools
// "Change Loc. Password"): the old password of the running location, then the new one and its
// confirmation, over T_Loc_Password_Change (loc_password.h). The new boxes open only once the old
// password was accepted; Accept (F2) stores the new one and closes; three mismatches close the form.
// Without a row of the running location, or for a caller who may not change it, Accept stays
// disabled.

#include <memory>

#include "admin/loc_password.h"
#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class Edit;
class Label;
class PushButton;
}  // namespace platform

class TCHANGE_Loc_Password_Form : public o_preForm {
 public:
  explicit TCHANGE_Loc_Password_Form(platform::Component* owner);
  ~TCHANGE_Loc_Password_Form() override;

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  platform::Edit* Old_Edit() const { return f_edits[0]; }
  platform::Edit* New_Edit() const { return f_edits[1]; }
  platform::Edit* Confirm_Edit() const { return f_edits[2]; }
  platform::PushButton* Ok_Button() const { return f_ok; }
  // The old password left: 0 when accepted (the new boxes open), else the refusal (shown).
  T_Result Old_PasswordValidate();
  // Accept (F2): 0 when the new password is stored (the form closes), else the refusal (shown).
  T_Result OK_BTNClick();
  // True once the new password was stored.
  bool Changed() const { return f_changed; }

  void Language_Changed(T_Language) override { Take_Language(); }
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Take_Language();
  void Finish(int result);
  std::unique_ptr<T_Loc_Password_Change> f_change;
  platform::Label* f_labels[3] = {};
  platform::Edit* f_edits[3] = {};  // OLD_PASSWORD, PASSWORD, CONFIRM_PASSWORD
  platform::PushButton* f_ok = nullptr;
  platform::PushButton* f_cancel = nullptr;
  bool f_changed = false;
};

}  // namespace zyl
