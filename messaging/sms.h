#pragma once

// The SMS gateway: an outside HTTP service that takes one form post per message. Its address, the
// names of its number and message fields and its fixed fields (account, password, sender name, what
// the gateway needs) are the settings `O_SMS`, kept in "INI/ZYLSMS.CFG" of the session's data folder:
//
//   [MAIN]                     URL=, MSG_PARAM_NAME= (the message field's name and "="),
//                              MSG_ENCODED= ("1": the message is percent-encoded by the program),
//                              TO_PARAM_NAME= (the number field's name and "=")
//   [PARAM_<n>]                DATA= (a fixed field "name=value"), ORDER= (its place, from 0)
//
// The fixed fields hold the gateway's credentials: each DATA value is stored sealed
// (foundation/secret_store.h) and the file is written 0600.
//
// A send posts the fixed fields, the numbers and the message as one form (web_request.h: https, or
// http on this machine; every field encoded exactly once — with MSG_ENCODED "1" the program encodes
// the message itself and the form sends it as it is). Sent means a 2xx status with a body; anything
// else answers -1225 and the error log gets the status (never a field).

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr T_Result SMS_NOT_SENT = -1225;

class O_SMS {
 public:
  std::string URL;
  std::string Message_Param_Name;
  T_Logic Message_Encoded = LOGIC_FALSE;
  std::string To_Param_Name;

  // The fixed field lines ("name=value"), in sending order.
  const T_Strings& Lines() const { return f_lines; }
  void Add(std::string_view line) { f_lines.emplace_back(line); }
  void Clear();

  // Reads the session's file (a missing file reads as empty settings); 0.
  T_Result Load_From_Ini(std::string_view session_id);
  // The settings form's load: ADMIN_ONLY for a session whose user is no administrator (the fixed fields
  // hold the gateway's credentials), else Load_From_Ini.
  T_Result Load_For_Edit(std::string_view session_id);
  // Replaces the session's file (its folder made when missing); ADMIN_ONLY for a session whose user is
  // no administrator, else the write's result.
  T_Result Save2Ini(std::string_view session_id) const;

 private:
  T_Strings f_lines;
};

// The settings the program's senders use (loaded at start and by the settings form).
O_SMS& SMS();

std::string SMS_Cfg_File_Name(std::string_view session_id);

// Sends the message to the numbers (several joined by ";") through the shared settings, read again
// from the session's file for each message: 0 when sent,
// SMS_NOT_SENT otherwise (no address, a refused address, a failed connection, a status outside 2xx or
// an empty answer).
T_Result Send_SMS(std::string_view session_id, std::string_view numbers, std::string_view message);
// The same through the settings given.
T_Result Send_SMS(std::string_view session_id, const O_SMS& settings, std::string_view numbers,
                  std::string_view message);

}  // namespace zyl
