/*
 * Keeps one process-wide set of replaceable hooks and forwards each request to the installed one,
 * or answers for its absence.
 */
#include "admin/config_senders.h"

namespace zyl {

namespace {

struct T_Hooks {
  T_Test_Mail_Sender mail;
  T_Test_Whats_Sender whats;
  T_SMS_Config_Opener sms;
};

// A function-local static is built on first use, so a setter may run even during another file's
// static initialisation.
T_Hooks& Hooks() {
  static T_Hooks hooks;
  return hooks;
}

}  // namespace

void Set_Test_Mail_Sender(T_Test_Mail_Sender sender) { Hooks().mail = std::move(sender); }
void Set_Test_Whats_Sender(T_Test_Whats_Sender sender) { Hooks().whats = std::move(sender); }
void Set_SMS_Config_Opener(T_SMS_Config_Opener opener) { Hooks().sms = std::move(opener); }

T_Result Send_Test_Mail(const T_Test_Mail& mail) { return Hooks().mail ? Hooks().mail(mail) : MAIL_TEST_NOT_AVAILABLE; }

T_Result Send_Test_Whats(const T_Test_Whats& message) {
  return Hooks().whats ? Hooks().whats(message) : MAIL_TEST_NOT_AVAILABLE;
}

void Open_SMS_Config(std::string_view session_id) {
  if (Hooks().sms) Hooks().sms(session_id);
}

}  // namespace zyl
