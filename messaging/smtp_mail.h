#pragma once

// E-mail over SMTP (libcurl): the message is sent to the server the system or user configuration
// names, its text as a UTF-8 part and each attachment as a MIME part of its own.
//
// Security: a connection that carries credentials is encrypted, either from the start (mode 2,
// "SSL/TLS": smtps) or by STARTTLS, which is then required (modes 0 "None" and 1 "Auto"); the
// certificate and host are verified. Only a server that resolves to this machine (loopback addresses
// alone) is given credentials in plain text, the connection then held to it. Neither the password nor the server's reply goes to the log; a failure is logged by
// the client's reason alone.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

inline constexpr T_Result MAIL_INVALID_DATA = -1108;    // "Invalid Data in The Current Field .......!"
inline constexpr T_Result MAIL_NOT_AVAILABLE = -1240;   // "Outlook is not installed": no mail server to use

struct T_Smtp_Settings {
  std::string Server;
  int Port = -1;  // -1: the mode's standard port (587, or 465 for SSL/TLS)
  std::string User;
  std::string Password;  // clear text, as typed or as opened from its sealed store
  int Mode = -1;         // 0 None, 1 Auto, 2 SSL/TLS; -1 as Auto
  std::string Sender;
};

// 0 when the server accepted the message; MAIL_INVALID_DATA without server, sender or any receiver
// (receivers and copy receivers are ";"-separated), for an attachment that cannot be read, or when
// the server refused or could not be reached (the reason then in `reason`).
T_Result Send_SMTP_Mail(const T_Smtp_Settings& settings, std::string_view receivers, std::string_view copy_receivers,
                        std::string_view subject, std::string_view body, const T_Strings& attachments,
                        std::string* reason = nullptr);

// The session's mail settings as one set (the user's own rows when he keeps a server, else the system's;
// the password opened from its sealed store) and the message: MAIL_NOT_AVAILABLE when no server is
// configured, MAIL_INVALID_DATA when the password cannot be opened on this workstation, else
// Send_SMTP_Mail's answer (a failure is written to the error log, by its reason only).
// `failure`, when given, receives what the user is to read of a failure, in both languages: the
// setting that is missing or wrong, or the server and its error (never the password).
T_Result Send_EMail(std::string_view session_id, std::string_view receivers, std::string_view copy_receivers,
                    std::string_view subject, const T_Strings& body_lines, const T_Strings& attachments,
                    O_Text* failure = nullptr);

}  // namespace zyl
