/*
 * Sends mail through an SMTP server with libcurl. Send_EMail collects one set of stored settings,
 * opens the sealed password, joins the body lines and calls Send_SMTP_Mail, which checks the
 * input, sets up the connection and its encryption, builds the headers and the MIME parts and runs
 * the transfer. Failures come back as a code with an English reason; Send_EMail logs that reason
 * and turns it into an Arabic and a Latin text for the user. The reason texts therefore link the
 * two functions and must match.
 */
#include "messaging/smtp_mail.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "foundation/secret_store.h"
#include "database/param_table.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/error_log.h"
#include "messaging/curl_handles.h"

namespace zyl {

namespace {

T_Strings Addresses(std::string_view text) {
  T_Strings list;
  std::string piece;
  // The added ";" closes the last address, so no extra step is needed after the loop. Blank pieces
  // are dropped: "a; b,,c" gives a, b and c, and a blank text gives an empty list.
  for (char ch : std::string(text) + ";") {
    if (ch == ';' || ch == ',') {
      if (!Trim_Text(piece).empty()) list.push_back(Trim_Text(piece));
      piece.clear();
    } else {
      piece += ch;
    }
  }
  return list;
}

std::string Joined(const T_Strings& list) {
  std::string text;
  for (const std::string& a : list) text += (text.empty() ? "" : ", ") + a;
  return text;
}

// A header text that is not plain ASCII as an encoded word (UTF-8, Base64).
std::string Header_Text(std::string_view text) {
  // Control characters count as not plain too, so a line break in a subject ends up inside the
  // Base64 text and cannot begin a header line of its own. The loop variable is unsigned because a
  // signed char would never reach 0x80.
  bool ascii = true;
  for (unsigned char ch : text)
    if (ch >= 0x80 || ch < 0x20) ascii = false;
  if (ascii) return std::string(text);
  return "=?UTF-8?B?" + Base64_Line(text) + "?=";
}

bool Readable(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return in.good();
}

}  // namespace

T_Result Send_SMTP_Mail(const T_Smtp_Settings& s, std::string_view receivers, std::string_view copy_receivers,
                        std::string_view subject, std::string_view body, const T_Strings& attachments,
                        std::string* reason) {
  // Send_EMail compares some of these reason texts word for word to choose its message, so a
  // change of wording here must be made there as well. On success the reason is left as it was.
  auto fail = [&](T_Result code, const std::string& why) {
    if (reason) *reason = why;
    return code;
  };
  const T_Strings to = Addresses(receivers);
  const T_Strings cc = Addresses(copy_receivers);
  if (Trim_Text(s.Server).empty()) return fail(MAIL_INVALID_DATA, "No mail server");
  if (Trim_Text(s.Sender).empty()) return fail(MAIL_INVALID_DATA, "No sender address");
  if (to.empty() && cc.empty()) return fail(MAIL_INVALID_DATA, "No receiver");
  // Checked before any connection is made, so an unreadable file stops the whole mail. Blank names
  // are passed over here and again where the parts are added.
  for (const std::string& file : attachments)
    if (!Trim_Text(file).empty() && !Readable(file)) return fail(MAIL_INVALID_DATA, "An attachment cannot be read");

  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::unique_ptr<CURL, Curl_Deleter> curl(curl_easy_init());
  if (!curl) return fail(MAIL_INVALID_DATA, "The mail client cannot start");
  CURL* c = curl.get();
  // Mode 2 speaks TLS from the first byte. Any other value, including the -1 of an empty setting,
  // opens a plain connection that may be raised by STARTTLS.
  const bool implicit_tls = s.Mode == 2;
  // Port 0 or below means the default: 465 for mode 2, otherwise 587.
  const int port = s.Port > 0 ? s.Port : (implicit_tls ? 465 : 587);
  const std::string url = std::string(implicit_tls ? "smtps://" : "smtp://") + Trim_Text(s.Server) + ":" +
                          std::to_string(port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Holds curl to the mail protocols, whatever the configured server text makes of the address.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // One of the two is enough to count as credentials and bring in the stricter rule below.
  const bool credentials = !s.User.empty() || !s.Password.empty();
  if (!implicit_tls) {
    // STARTTLS required whenever credentials may leave this machine; only a server that resolves to
    // this machine may take them in plain text, and the connection is then held to it. Without
    // credentials STARTTLS is taken when the server offers it.
    const bool plain_allowed = credentials && Resolves_To_Loopback(s.Server);
    // With credentials and a remote server the transfer fails if STARTTLS is not offered; in the
    // other cases it goes on in plain text. The cast is needed because curl_easy_setopt is
    // variadic and reads a long here.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(credentials && !plain_allowed ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (plain_allowed) Connect_To_Loopback_Only(c);
  }
  // TLS 1.2 is the lowest version accepted. This and the two certificate checks below also hold
  // for a connection raised by STARTTLS, so a server whose certificate is not trusted or does not
  // carry its name is refused.
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
  // Limits the whole transfer, attachments included, to two minutes; the ten seconds above cover
  // only the connecting.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
  // Keeps curl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  if (credentials) {
    curl_easy_setopt(c, CURLOPT_USERNAME, s.User.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.Password.c_str());
  }
  const std::string from = "<" + Trim_Text(s.Sender) + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  // Curl keeps only the pointer to this list, as it does for the headers and the MIME parts, so
  // all three must live until curl_easy_perform has returned.
  std::unique_ptr<curl_slist, Curl_List_Deleter> rcpt;
  // The append takes the old head and returns the head to keep, hence release and reset; the first
  // call starts from null and creates the list. Each entry must be a bare address, since the
  // brackets are added here.
  for (const std::string& a : to) rcpt.reset(curl_slist_append(rcpt.release(), ("<" + a + ">").c_str()));
  // Copy receivers join the same envelope list: the server delivers by this list, and the Cc
  // header only shows them.
  for (const std::string& a : cc) rcpt.reset(curl_slist_append(rcpt.release(), ("<" + a + ">").c_str()));
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

  std::unique_ptr<curl_slist, Curl_List_Deleter> headers;
  auto header = [&](const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); };
  char date[64];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // UTC, to agree with the fixed "+0000" in the format below.
  gmtime_r(&now, &tm);
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  header(std::string("Date: ") + date);
  header("From: " + Trim_Text(s.Sender));
  // Left out when there are only copy receivers, which the check above permits.
  if (!to.empty()) header("To: " + Joined(to));
  if (!cc.empty()) header("Cc: " + Joined(cc));
  header("Subject: " + Header_Text(subject));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, Curl_Mime_Deleter> mime(curl_mime_init(c));
  curl_mimepart* text = curl_mime_addpart(mime.get());
  const std::string body_text(body);
  // Curl copies the text. The explicit size keeps it from stopping at a zero byte.
  curl_mime_data(text, body_text.c_str(), body_text.size());
  curl_mime_type(text, "text/plain; charset=UTF-8");
  // Carries UTF-8 text as plain ASCII with short lines, so it also passes servers that take only
  // 7-bit mail.
  curl_mime_encoder(text, "quoted-printable");
  for (const std::string& file : attachments) {
    if (Trim_Text(file).empty()) continue;
    curl_mimepart* part = curl_mime_addpart(mime.get());
    // The file is read during the transfer, not here, so it must stay in place until the send is
    // over.
    curl_mime_filedata(part, file.c_str());
    // Only the last part of the path goes out, so the receiver does not see the sender's folders.
    curl_mime_filename(part, std::filesystem::path(file).filename().string().c_str());
    curl_mime_type(part, "application/octet-stream");
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  // Blocks the caller until the mail is handed over or a limit is reached.
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) return fail(MAIL_INVALID_DATA, std::string("Mail not sent : ") + curl_easy_strerror(code));
  return 0;
}

T_Result Send_EMail(std::string_view session_id, std::string_view receivers, std::string_view copy_receivers,
                    std::string_view subject, const T_Strings& body_lines, const T_Strings& attachments,
                    O_Text* failure) {
  const auto fail = [failure](T_Result code, std::string_view arabic, std::string_view latin) {
    if (failure) failure->Assign(arabic, latin);
    return code;
  };
  const char* no_server_ar = "لم يحدد خادم البريد الإلكتروني: الإعداد S_SMTP_SERVER_NAME فارغ في إعدادات النظام";
  const char* no_server = "No mail server is set: the setting S_SMTP_SERVER_NAME is empty in the system configuration";
  // One set of settings: the user's own when he keeps a server, else the system's. Mixing levels would
  // send the system's credentials to a server the user chose.
  std::map<std::string, std::string> set;
  if (Read_Param_Set(session_id, get_session_user_id(session_id), "S_SMTP_SERVER_NAME",
                     {"S_SMTP_SERVER_NAME", "S_SMTP_PORT_NO", "S_SMTP_USER_NAME", "S_SMTP_USER_PASSWORD",
                      "S_SMTP_MAIL", "S_SMTP_MODE"},
                     set) != 0)
    return fail(MAIL_NOT_AVAILABLE, no_server_ar, no_server);
  // An empty or missing setting gives -1, which Send_SMTP_Mail reads as the default port and as a
  // mode other than 2. Looking up a missing id adds an empty entry to the map, so it reads as
  // empty text.
  const auto number = [&set](const char* id) {
    const std::string text = Trim_Text(set[id]);
    return text.empty() ? -1 : static_cast<int>(Str2Int(text));
  };
  T_Smtp_Settings s;
  s.Server = Trim_Text(set["S_SMTP_SERVER_NAME"]);
  // The set can be found and still hold only blanks as the server name; that gets the same answer
  // as no set at all.
  if (s.Server.empty()) return fail(MAIL_NOT_AVAILABLE, no_server_ar, no_server);
  s.Port = number("S_SMTP_PORT_NO");
  s.User = Trim_Text(set["S_SMTP_USER_NAME"]);
  if (!Open_Secret(session_id, Trim_Text(set["S_SMTP_USER_PASSWORD"]), s.Password)) {
    Log_Error(session_id, "Mail not sent : the mail password is sealed with a key this workstation does not have");
    return fail(MAIL_INVALID_DATA,
                "تعذر فتح كلمة مرور البريد (الإعداد S_SMTP_USER_PASSWORD) على هذا الجهاز: أدخلها من جديد",
                "The mail password (setting S_SMTP_USER_PASSWORD) cannot be opened on this workstation: type it again");
  }
  s.Mode = number("S_SMTP_MODE");
  s.Sender = Trim_Text(set["S_SMTP_MAIL"]);
  std::string body;
  // Mail lines end in CR LF, the last one included: "a" and "b" become "a\r\nb\r\n".
  for (const std::string& line : body_lines) body += line + "\r\n";
  std::string reason;
  const T_Result r = Send_SMTP_Mail(s, receivers, copy_receivers, subject, body, attachments, &reason);
  if (r == 0) return 0;
  Log_Error(session_id, reason);
  // What the user can act on: the setting, the addressees, the file, or the server and its error.
  if (reason == "No sender address")
    return fail(r, "لم يحدد عنوان المرسل: الإعداد S_SMTP_MAIL فارغ",
                "No sender address is set: the setting S_SMTP_MAIL is empty");
  if (reason == "No receiver") return fail(r, "لم يحدد المرسل إليه", "No addressee is given");
  if (reason == "An attachment cannot be read") return fail(r, "تعذرت قراءة أحد المرفقات", "An attachment cannot be read");
  // Repeats the default chosen in Send_SMTP_Mail so that the message names the port really tried;
  // the two must change together.
  const int port = s.Port > 0 ? s.Port : (s.Mode == 2 ? 465 : 587);
  const std::string server = s.Server + ":" + std::to_string(port);
  std::string error = reason;
  // "Mail not sent : Timeout was reached" is cut to "Timeout was reached", as the message already
  // says that the mail was not sent. A reason without the prefix is shown whole.
  if (const std::string prefix = "Mail not sent : "; error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
  return fail(r, "لم يرسل البريد عبر الخادم " + server + " (الإعداد S_SMTP_SERVER_NAME): " + error,
              "The mail was not sent through the server " + server + " (setting S_SMTP_SERVER_NAME): " + error);
}

}  // namespace zyl
