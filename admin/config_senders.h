#pragma once

// The configuration forms test the mail and WhatsApp settings typed on them and open the SMS settings
// form; those belong to the messaging subsystem, above this one. Its module start installs them here.
// Until then a test answers MAIL_TEST_NOT_AVAILABLE and the SMS button does nothing.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

inline constexpr T_Result MAIL_TEST_NOT_AVAILABLE = -5;
inline constexpr T_Result OPERATION_DONE = -2002;      // "Operation Done Successfully"
inline constexpr T_Result OPERATION_NOT_DONE = -2003;  // "Operation Done Not Successfully"

struct T_Test_Mail {
  std::string Server;
  int Port = -1;
  std::string User;
  std::string Password;
  int Mode = -1;
  std::string Sender;
  std::string Receiver;
};

struct T_Test_Whats {
  std::string Base_Url;
  std::string Instance_Id;
  std::string Token;
  std::string Receiver;
  std::string Text;
};

using T_Test_Mail_Sender = std::function<T_Result(const T_Test_Mail&)>;
using T_Test_Whats_Sender = std::function<T_Result(const T_Test_Whats&)>;
using T_SMS_Config_Opener = std::function<void(std::string_view session_id)>;

void Set_Test_Mail_Sender(T_Test_Mail_Sender sender);
void Set_Test_Whats_Sender(T_Test_Whats_Sender sender);
void Set_SMS_Config_Opener(T_SMS_Config_Opener opener);

T_Result Send_Test_Mail(const T_Test_Mail& mail);
T_Result Send_Test_Whats(const T_Test_Whats& message);
void Open_SMS_Config(std::string_view session_id);

}  // namespace zyl
