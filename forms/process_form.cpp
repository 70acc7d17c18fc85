/*
 * Connects a process form's toolbar with the property component that describes it.
 * Set_Form_Defaults runs the base setup, then gives the PROCESS button its hint and click handler
 * and CLEAR its handler. The button itself holds the handler, so both OnDoIt methods work on the
 * button and do nothing without one.
 */
#include "forms/process_form.h"

#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"

namespace zyl {

O_PForm::O_PForm(platform::Component* owner) : O_Form(owner, T_Access_Type::PROCESS_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftP_Form;
  Set_ToolBar(new O_PForm_ToolBar(this));
}

void O_PForm::Set_Form_Defaults() {
  O_Form::Set_Form_Defaults();
  O_Basic_ToolBar* bar = Panel();
  auto* prop = dynamic_cast<O_PFrmProp*>(Form_Prop());
  if (!bar || !prop) return;
  if (O_Bar_Btn* b = bar->Button("SYS_BTN_PROCESS")) {
    b->Hint.Assign(prop->Button_Caption.AText(), prop->Button_Caption.LText());
    b->OnClick = [this](platform::Component&) { Do_Process(); };
  }
  // Must be set before Set_Button_Caption_Text below, which returns at once on an empty id; the
  // hint assigned above is its fallback.
  F_Button_Caption_Id = prop->Button_Caption_Id;
  if (O_Bar_Btn* b = bar->Button("SYS_BTN_CLEAR_FORM"))
    b->OnClick = [this](platform::Component&) { Do_Clear_Form(this); };
  Set_Button_Caption_Text();
}

void O_PForm::Set_Button_Caption_Text() {
  if (Main_Sys_Params().Use_Caption_Text() == LOGIC_FALSE || F_Button_Caption_Id.empty() || !Panel()) return;
  O_Bar_Btn* b = Panel()->Button("SYS_BTN_PROCESS");
  if (!b) return;
  const std::string a = Get_Caption_Lang(T_Language::ARABIC, F_Button_Caption_Id, "");
  const std::string l = Get_Caption_Lang(T_Language::LATIN, F_Button_Caption_Id, "");
  // Each language falls back separately: with only a Latin catalogue text, the Arabic hint stays.
  b->Hint.Assign(a.empty() ? b->Hint.AText() : a, l.empty() ? b->Hint.LText() : l);
}

T_Btn_Event O_PForm::OnDoIt() const {
  O_Bar_Btn* b = Panel() ? Panel()->Button("SYS_BTN_PROCESS") : nullptr;
  return b ? b->OnClick : T_Btn_Event{};
}

void O_PForm::OnDoIt(T_Btn_Event handler) {
  if (O_Bar_Btn* b = Panel() ? Panel()->Button("SYS_BTN_PROCESS") : nullptr) b->OnClick = std::move(handler);
}

}  // namespace zyl
