#pragma once

// The plain widget inside a declared field that the form engine makes of platform widgets (check
// boxes, buttons, combo boxes, list boxes): the ledger's forms read and set them by the field's id.

#include <functional>
#include <string>
#include <string_view>

#include "controls/custom_buttons.h"
#include "platform/ui/buttons.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace zyl {

// The first widget of the kind inside the form's field of that id (the field itself, or any widget
// below it: a plain field holds its widget directly, a data control one level deeper); nil when none.
template <class W>
W* Find_Input_Below(platform::Control* c) {
  if (auto* w = dynamic_cast<W*>(c)) return w;
  if (auto* parent = dynamic_cast<platform::WinControl*>(c))
    for (int i = 0; i < parent->control_count(); ++i)
      if (W* w = Find_Input_Below<W>(parent->control(i))) return w;
  return nullptr;
}

template <class W>
W* Field_Input(platform::Component* form, std::string_view id) {
  return Find_Input_Below<W>(dynamic_cast<platform::Control*>(form->find_component(id)));
}

// A declared button's click (the controls layer's button, else the plain push button).
inline void On_Button(platform::Component& form, std::string_view id, std::function<void()> click) {
  if (auto* b = dynamic_cast<o_button*>(form.find_component(std::string(id)))) {
    b->OnClick = [click](platform::Component&) { click(); };
    return;
  }
  if (auto* b = dynamic_cast<platform::PushButton*>(form.find_component(std::string(id))))
    b->on_click = [click](platform::Component&) { click(); };
}

// A declared button switched on or off: the controls layer's button through its inner button (the
// one the user clicks), else the plain push button.
inline void Enable_Button(platform::Component& form, std::string_view id, bool on) {
  if (auto* b = dynamic_cast<o_button*>(form.find_component(std::string(id))))
    b->Enabled(on);
  else if (auto* b = Field_Input<platform::PushButton>(&form, id))
    b->set_enabled(on);
}

}  // namespace zyl
