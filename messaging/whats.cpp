/*
 * Sends a text or a document to a WhatsApp gateway and turns its JSON answer into short lines.
 * Send_Whats_Files calls Send_Whats once per file; Send_Whats reads the settings, opens the sealed
 * token, loads the file and logs a failure. Send_Whats_Message does the checking and the posting
 * and depends on its arguments alone, with no session or log. No state is kept between calls.
 */
#include "messaging/whats.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "foundation/secret_store.h"
#include "database/param_table.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "messaging/curl_handles.h"
#include "messaging/web_request.h"

namespace zyl {

namespace {

// A string is taken without its JSON quotes, while other values are written as JSON: 12 gives "12"
// and true gives "true". A missing key gives an empty text.
std::string Json_Text(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return {};
  const nlohmann::json& v = object.at(key);
  return Trim_Text(v.is_string() ? v.get<std::string>() : v.dump());
}

}  // namespace

T_Result Send_Whats_Message(std::string_view base_url, std::string_view instance_id, std::string_view token,
                            std::string_view receivers, std::string_view text, std::string_view file_name,
                            const std::optional<std::string>& content, std::string& reply) {
  auto fail = [&](const char* why) {
    reply = why;
    return T_Result{-1};
  };
  std::string base = Trim_Text(base_url);
  if (base.empty()) return fail("Invalid Null Base URL");
  const std::string instance = Trim_Text(instance_id);
  if (instance.empty()) return fail("Invalid Null Instance ID.");
  const std::string key = Trim_Text(token);
  if (key.empty()) return fail("Invalid Null Token");
  std::string to;
  // The gateway is given a comma-separated list without blanks or plus signs: "+20 100;+20 101"
  // becomes "20100,20101".
  for (char ch : Trim_Text(receivers)) {
    if (ch == ' ' || ch == '+') continue;
    to += ch == ';' ? ',' : ch;
  }
  if (to.empty()) return fail("Invalid Null Receiver");
  const std::string name = Trim_Text(file_name);
  // An absent content means the file was not read, while an empty string is a file of zero bytes,
  // which may be sent. The two must stay distinct, hence the optional.
  if (!name.empty() && !content) return fail("Invalid attachement File");
  const bool attachment = !name.empty() || (content && !content->empty());
  if (attachment && name.empty()) return fail("Invalid Null attachement File Name");
  const std::string body = Trim_Text(text);
  if (body.empty() && !attachment) return fail("Invalid Null Message Body");
  // A base typed with or without its closing slash gives the same address.
  if (base.back() != '/') base += '/';
  const std::string address = base + instance + "/" + (attachment ? "messages/document" : "messages/chat");
  std::vector<T_Form_Field> fields{{"token", key}, {"to", to}};
  if (attachment) {
    // Only the last part of the path goes out: "/tmp/a.pdf" is sent as "a.pdf", so the local
    // folders are not disclosed.
    fields.push_back({"filename", Trim_Text(std::filesystem::path(name).filename().string())});
    // Encoded is left false, so the "+" that Base64 can contain travels as "%2B"; sent raw, a form
    // decoder would read it as a space.
    fields.push_back({"document", Base64_Line(content ? *content : std::string())});
    fields.push_back({"caption", body});
  } else {
    fields.push_back({"body", body});
  }
  int status = 0;
  std::string second, answer;
  if (Web_Request(address, "POST", fields, status, second, answer) != 0) {
    reply = answer;
    return -1;
  }
  // The web client returns 0 for any status it receives, so refusals by the gateway are caught
  // here. The reason is the status alone, such as "401:", without the answer's body.
  if (status < 200 || status >= 300) {
    reply = std::to_string(status) + ":";
    return -1;
  }
  reply = Parse_Whats_Reply(answer);
  return 0;
}

T_Result Send_Whats(std::string_view session_id, std::string_view receivers, std::string_view text,
                    std::string_view file_name) {
  // One set of settings: the user's own when he keeps a gateway, else the system's (never the system's
  // token sent to a gateway the user chose).
  std::map<std::string, std::string> set;
  if (Read_Param_Set(session_id, get_session_user_id(session_id), "S_WHATS_PROVIDER_URL",
                     {"S_WHATS_PROVIDER_URL", "S_WHATS_USER_ID", "S_WHATS_TOKEN"}, set) != 0)
    return WHATS_MISSING_SETTINGS;
  const std::string base = Trim_Text(set["S_WHATS_PROVIDER_URL"]);
  const std::string instance = Trim_Text(set["S_WHATS_USER_ID"]);
  std::string token;
  // The token is opened before the settings are tested for blanks, so one that cannot be opened
  // answers -1 even if the address is also missing.
  if (!Open_Secret(session_id, Trim_Text(set["S_WHATS_TOKEN"]), token)) {
    Log_Error(session_id, "WhatsApp message not sent: the token is sealed with a key this workstation does not have");
    return -1;
  }
  if (base.empty() || instance.empty() || Trim_Text(token).empty()) return WHATS_MISSING_SETTINGS;
  std::optional<std::string> content;
  if (!Trim_Text(file_name).empty()) {
    // If the file cannot be opened, content stays unset and Send_Whats_Message refuses the named
    // attachment; nothing is posted.
    std::ifstream in{std::string(Trim_Text(file_name)), std::ios::binary};
    if (in) content.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string reply;
  const T_Result r = Send_Whats_Message(base, instance, token, receivers, text, file_name, content, reply);
  if (r != 0) Log_Error(session_id, "WhatsApp message not sent: " + reply);
  return r;
}

T_Result Send_Whats_Files(std::string_view session_id, std::string_view receivers, std::string_view caption,
                          const T_Strings& files) {
  // Files before the failing one have already been sent, so repeating the whole call sends them
  // again.
  for (const std::string& file : files)
    if (const T_Result r = Send_Whats(session_id, receivers, caption, file); r != 0) return r;
  return 0;
}

std::string Parse_Whats_Reply(std::string_view answer) {
  const std::string text = Trim_Text(answer);
  if (text.empty()) return {};
  // Brackets are put around a single object so that both answer forms are read as an array. The
  // last argument false turns off exceptions: bad JSON yields a discarded value, tested next.
  const nlohmann::json parsed = nlohmann::json::parse(text.front() == '[' ? text : "[" + text + "]", nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return {};
  std::string lines;
  for (const nlohmann::json& element : parsed) {
    if (!element.is_object()) continue;
    // For example {"id":5,"sent":"true","message":"ok"} gives "5=true ok". Elements that are not
    // objects are skipped.
    std::string line = Json_Text(element, "id") + "=" + Json_Text(element, "sent");
    if (element.contains("message")) line += " " + Json_Text(element, "message");
    lines += line + "\n";
  }
  return lines;
}

}  // namespace zyl
