#pragma once

// Form notifications: once a data-entry form has committed a save or a delete, the form's rules
// (notification.h) valid for its user are evaluated against the form's values and sent, by internal
// mail, e-mail, WhatsApp and SMS.
//
// - Each rule is gated on its own sends: one rule's failure never stops another.
// - A failed send is said to the user and written to the error log by the sender.
// - A rule's queries (receivers, message lines, filter operands) are one read-only statement each,
//   the form's values bound as its parameters; anything else is not run.
// - The senders hold connect and total timeouts, so the form waits a bounded time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "messaging/notification.h"

namespace zyl {

class O_Form;

// "1" or "0" for two values compared as text ("C", "D") or numbers ("N"); "1" for another kind or operator.
std::string Compare_Values(std::string_view value1, std::string_view value2, std::string_view op,
                           std::string_view data_type);
// The tokens "(", ")", "&", "|", "!", "0", "1" as a Boolean expression ("&" before "|"); true for an
// empty list or one without a value.
bool Evaluate_Tokens(const T_Strings& tokens);

// The rule's query lines as one statement that reads (Is_Read_Only_Statement, a closing ";" taken
// off); empty when they are not one.
std::string Notify_Reading_Statement(const T_Strings& lines);

class O_Form_Notifications {
 public:
  O_Form_Notifications(O_Form& form, std::string_view user_id) : F_Obj_Form(&form), F_User_Id(user_id) {}
  int Count() const { return static_cast<int>(f_rules.size()); }
  O_Notification* Get_Item(int index) const { return f_rules.at(static_cast<std::size_t>(index)).get(); }
  void Clear() { f_rules.clear(); }

  // The form's rules for its company that the user triggers; their number.
  int Load_Form_Notifications();
  // Evaluates every rule and sends those that apply; the number of sends that failed (each said).
  int Send_Notifications(T_Logic record_existed, T_Form_Operation operation);

  bool Evaluate_Filter(O_Notification& rule) const;
  T_Strings Build_Data_Lines(const O_Notification& rule) const;
  std::string Get_Recipients(const O_Notification& rule, int channel, std::string_view default_field) const;
  std::string Query_First_Value(const T_Strings& lines) const;

 private:
  O_Form* F_Obj_Form;
  std::string F_User_Id;
  std::vector<std::unique_ptr<O_Notification>> f_rules;
};

// " [Add Op]", " [Modify Op]" or " [Delete Op]" in the language.
std::string Notify_Op_Text(T_Language language, T_Logic record_existed, T_Form_Operation operation);

// The messaging module's hook into the data-entry forms' commits.
void Run_Form_Notifications(O_Form& form, T_Logic record_existed, T_Form_Operation operation);

}  // namespace zyl
