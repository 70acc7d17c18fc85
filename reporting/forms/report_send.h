#pragma once

// The forms a report is sent through that belong to the messaging subsystem above this one: the
// e-mail form (the files attached), the WhatsApp form (the message text and the files) and the
// internal message form (an attachment named by a dictionary and its value, "S_SAVED_REP" and a
// stored report's number). Its module
// installs them at the start; until it does, the report form's send commands say that sending that
// way is not available (they never pass silently).

#include <functional>
#include <string>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

struct T_Report_Send_Forms {
  // The e-mail form with the files attached (a report's PDF, a definition form's pages).
  std::function<void(const std::string& session_id, T_Language language, const std::vector<std::string>& files)>
      Show_Mail_Form;
  std::function<void(const std::string& session_id, T_Language language, const std::string& message_text,
                     const std::vector<std::string>& files)>
      Show_Send_Whats_Form;
  std::function<void(const std::string& session_id, T_Language language, const std::string& attach_dict_id,
                     const std::string& attach_value)>
      Show_Send_Resalah_Form;
};
void Set_Report_Send_Forms(T_Report_Send_Forms forms);
const T_Report_Send_Forms& Report_Send_Forms();

}  // namespace zyl
