#pragma once

// The About box `TABOUT_FORM` (form id ABOUT_FORM, System Tools "About General Ledger"): a borderless
// box with an outer and an inner panel, the program's version in the box's language ("Release  : " /
// "نسخة رقم : ") and a close button.

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class CustomPanel;
class Label;
class PushButton;
}  // namespace platform

class TABOUT_FORM : public o_preForm {
 public:
  explicit TABOUT_FORM(platform::Component* owner);

  platform::Label* Ver_Label() const { return f_version; }
  platform::Label* Name_Label() const { return f_name; }
  platform::PushButton* Close_Btn() const { return f_close; }
  platform::CustomPanel* Outer_Panel() const { return f_outer; }
  platform::CustomPanel* Inner_Panel() const { return f_inner; }
  // The inner panel 10 pixels inside the outer one.
  void Outer_Frame_PanelResize();

  void Language_Changed(T_Language) override { SetLanguage(); }

 protected:
  void do_show() override;

 private:
  void SetLanguage();
  platform::CustomPanel* f_outer = nullptr;  // children the form owns
  platform::CustomPanel* f_inner = nullptr;
  platform::Label* f_name = nullptr;
  platform::Label* f_version = nullptr;
  platform::PushButton* f_close = nullptr;
};

}  // namespace zyl
