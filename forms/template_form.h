#pragma once

// The template form `TO_Template_Form`, opened by a definition form's "Templ." button over that
// form: it marks the record shown as a template or no longer one (written with the record's next
// save, IS_TEMPLATE of its master row), or starts a new record from a stored one, a template
// ("Load from Template") or any record ("Load General"). The code box takes the form's key control's
// dictionary, caption and search (F5 or its button); it is open only for the two load choices, and
// its search offers only templates for "Load from Template".

#include <string>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class PushButton;
}

class O_EDIT;
class O_Form;
class o_radiogroupbox;

class TO_Template_Form : public platform::Form {
 public:
  static constexpr const char* Form_Id = "TEMPLATE_FORM";
  enum T_Template_Choice { Save_As_Template = 0, Unsave_Template = 1, Load_From_Template = 2, Load_General = 3 };

  TO_Template_Form(platform::Component* owner, O_Form& parent);

  o_radiogroupbox* Template_Type() const { return f_type; }
  O_EDIT* Id_Edit() const { return f_id; }
  platform::PushButton* Ok_Button() const { return f_ok; }
  platform::PushButton* Cancel_Button() const { return f_cancel; }
  // OK: the choice carried out on the parent form; 0 closes the form, a refusal is shown and keeps it.
  T_Result Accept();

 private:
  void Choice_Changed();
  O_Form& f_parent;
  bool f_keeps_flag = true;  // the parent's master table has IS_TEMPLATE
  o_radiogroupbox* f_type = nullptr;        // children the form owns
  O_EDIT* f_id = nullptr;
  platform::PushButton* f_ok = nullptr;
  platform::PushButton* f_cancel = nullptr;
};

// The template form shown modally over the form; 0, or the result of the choice carried out.
T_Result Show_Template_Form(O_Form& parent);

}  // namespace zyl
