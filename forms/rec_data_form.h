#pragma once

// The record data form `TO_Rec_Data_Form`: the bookkeeping data of the record on a data-entry form
// (when and by whom it was added and last changed, its company and module, its approval state and
// its packed parameters), shown read-only. A definition form opens it on Ctrl+Shift+F11.

#include <string_view>

#include "forms/data_form.h"

namespace zyl {

namespace platform {
class PushButton;
}

class TO_Rec_Data_Form : public O_Form {
 public:
  explicit TO_Rec_Data_Form(platform::Component* owner);

  // The record's ADD_DATE, LAST_DATE, ADD_TIME, user_id and LAST_USER (with the users' names),
  // COMP_ID, MODULE_ID and S_PARAM; the close level, the highest close level and the approval status
  // ("N" not approved, "A" approved, "R" rejected, empty for none) only when max_close_level is above 0.
  void load_from_flds(const O_Flds& record, int max_close_level, std::string_view approve_status);
  O_Control* Ctrl(std::string_view id) const;
  // The close button's caption in the form's language.
  void Take_Language();
  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  platform::PushButton* f_close = nullptr;  // a child the form owns
};

}  // namespace zyl
