#include "forms/form_notify_hook.h"

#include <utility>

namespace zyl {

namespace {
T_Form_Committed_Hook& Hook() {
  static T_Form_Committed_Hook hook;
  return hook;
}
}  // namespace

void Set_Form_Committed_Hook(T_Form_Committed_Hook hook) {
  Hook() = std::move(hook);
}

void Notify_Form_Committed(O_Form& form, T_Logic record_existed, T_Form_Operation operation) {
  if (Hook()) Hook()(form, record_existed, operation);
}

}  // namespace zyl
