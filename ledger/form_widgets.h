#pragma once

// The plain widget inside a declared field that the form engine makes of platform widgets (check
// boxes, buttons, combo boxes, list boxes): the ledger's forms read and set them by the field's id.

#include <string_view>

#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace zyl {

// The first child of the kind inside the form's field of that id; nil when none.
template <class W>
W* Field_Input(platform::Component* form, std::string_view id) {
  auto* field = dynamic_cast<platform::WinControl*>(form->find_component(id));
  if (!field) return nullptr;
  for (int i = 0; i < field->control_count(); ++i)
    if (auto* w = dynamic_cast<W*>(field->control(i))) return w;
  return nullptr;
}

}  // namespace zyl
