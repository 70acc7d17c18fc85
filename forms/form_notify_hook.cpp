/*
 * Holds two process-wide callback slots as function-local statics, created at first use, so
 * installing one does not depend on initialization order; while the commit slot is empty,
 * Notify_Form_Committed does nothing, so a form may call it unconditionally.
 */
#include "forms/form_notify_hook.h"

#include <utility>

namespace zyl {

namespace {
T_Form_Committed_Hook& Hook() {
  static T_Form_Committed_Hook hook;
  return hook;
}
T_Record_Mailbox_Opener& Mailbox_Opener() {
  static T_Record_Mailbox_Opener opener;
  return opener;
}
}  // namespace

void Set_Record_Mailbox_Opener(T_Record_Mailbox_Opener opener) {
  Mailbox_Opener() = std::move(opener);
}

const T_Record_Mailbox_Opener& Record_Mailbox_Opener() {
  return Mailbox_Opener();
}

void Set_Form_Committed_Hook(T_Form_Committed_Hook hook) {
  Hook() = std::move(hook);
}

void Notify_Form_Committed(O_Form& form, T_Logic record_existed, T_Form_Operation operation) {
  if (Hook()) Hook()(form, record_existed, operation);
}

}  // namespace zyl
