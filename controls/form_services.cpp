/*
 * Finds the form that holds a control by walking up its parents, then asks that form for its
 * framework services. The lookups by kind build on Get_Parent_Abs_Form and answer null when the
 * form is of another kind.
 */
#include "controls/form_services.h"

#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace zyl {

namespace {

// The nearest form up the parent chain: a form shown inside another form holds its own controls.
platform::Form* Nearest_Form(const platform::Control* control) {
  // The walk starts at the control itself, so a form passed in is its own answer; null gives null.
  for (const platform::Control* c = control; c; c = c->parent()) {
    if (auto* form = dynamic_cast<platform::Form*>(const_cast<platform::Control*>(c))) return form;
  }
  return nullptr;
}

}  // namespace

O_Form_Services* Form_Services_Of(platform::Form* form) {
  // A cast across to a sibling base class, which works only when the object derives from both.
  return dynamic_cast<O_Form_Services*>(form);
}

O_Form_Services* Get_Parent_Abs_Form(const platform::Control* control) {
  return Form_Services_Of(Nearest_Form(control));
}

platform::Form* Get_Control_Form(const platform::Control* control) {
  // Only this lookup falls back to the active form for null.
  if (!control) return platform::Application::instance().active_form();
  return Nearest_Form(control);
}

O_Form_Services* Get_Control_Main_Form(const platform::Control* control) {
  O_Form_Services* form = Get_Parent_Abs_Form(control);
  return form ? &form->Main_Form() : nullptr;
}

O_Form_Services* Get_Control_PreForm(const platform::Control* control) {
  O_Form_Services* form = Get_Parent_Abs_Form(control);
  return form && form->Is_PreForm() ? form : nullptr;
}

O_Form_Services* Get_Control_O_Form(const platform::Control* control) {
  O_Form_Services* form = Get_Parent_Abs_Form(control);
  return form && form->Is_O_Form() ? form : nullptr;
}

}  // namespace zyl
