#pragma once

// `TO_user_simple` (form id O_USER_SIMPLE, "USER DEFINE FORM"): administrators with their names and a
// password only. It gathers and the user service writes (security_admin.h): the user is saved as an
// administrator, without module, permission and group rows. As on the user form, the password boxes
// start empty whatever is stored; only a typed password (checked by the rules and against its
// confirmation) replaces the stored salted hash, and a new administrator must be given one.

#include <string>
#include <string_view>

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class Edit;
class Label;
class PushButton;
}  // namespace platform

class TO_user_simple : public o_preForm {
 public:
  explicit TO_user_simple(platform::Component* owner);

  platform::Edit* Edit(std::string_view id) const;
  platform::PushButton* Button(std::string_view id) const;
  // The id entered: an existing user's names shown (boxes empty), or a new one begun; 0, or the
  // refusal (shown).
  T_Result User_Id_Entered();
  // Save (F2): 0 or the service's answer (shown); a saved administrator clears the form.
  T_Result Save_Click();
  // Delete: the user and all his rows; 0 or the answer (shown).
  T_Result Delete_Click();
  void Clear_Form();

  void Language_Changed(T_Language) override { Take_Language(); }
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Take_Language();
  std::string f_loaded_id;
  platform::Label* f_labels[5] = {};
  platform::Edit* f_edits[5] = {};  // USER_ID, ANAME, LNAME, PASSWORD, VALID_PASSWORD
  platform::PushButton* f_save = nullptr;
  platform::PushButton* f_delete = nullptr;
};

}  // namespace zyl
