/*
 * Loads, saves and uses the settings of the SMS gateway. Loading turns each fixed field section
 * into a text with a sortable key, sorts these and keeps the bare lines; saving writes the lines
 * back sealed and numbered by their place. The short Send_SMS first reloads the shared object that
 * SMS() returns, then passes it to the longer one, which turns every setting into a form field and
 * makes one web request. Loading for edit and saving ask for an administrator, while loading for a
 * send does not.
 */
#include "messaging/sms.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "dictionary/admin_rights.h"
#include "foundation/secret_store.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "messaging/web_request.h"

namespace zyl {

namespace {

// At least three digits, so that sorting as text gives number order from 0 to 999: 2 becomes "002"
// and comes before "010".
std::string Padded(long long n) {
  char text[32];
  std::snprintf(text, sizeof text, "%03lld", n);
  return text;
}

// A fixed field line as a form field: the name before the first "=", the value after it.
T_Form_Field Field_Of(const std::string& line) {
  // Only the first "=" divides the line, so a value may hold more of them: "key=a=b" gives the
  // name "key" and the value "a=b". The name is trimmed and the value is kept exactly as stored.
  const std::size_t at = line.find('=');
  if (at == std::string::npos) return {Trim_Text(line), ""};
  return {Trim_Text(line.substr(0, at)), line.substr(at + 1)};
}

}  // namespace

void O_SMS::Clear() {
  URL.clear();
  Message_Param_Name.clear();
  Message_Encoded = LOGIC_FALSE;
  To_Param_Name.clear();
  f_lines.clear();
}

O_SMS& SMS() {
  static O_SMS settings;
  return settings;
}

std::string SMS_Cfg_File_Name(std::string_view session_id) {
  return (std::filesystem::path(get_session_path(session_id)) / "INI" / "ZYLSMS.CFG").string();
}

T_Result O_SMS::Load_From_Ini(std::string_view session_id) {
  // Cleared first because the field lines are appended below; a second load would otherwise double
  // them.
  Clear();
  O_Ini_File file(SMS_Cfg_File_Name(session_id));
  T_Strings keyed;
  for (int i = 0; i < file.Sections.count(); ++i) {
    const O_Ini_Section* section = file.Sections.Get_Item(i);
    const std::string name = Upper_Text(Trim_Text(section->Name));
    if (name == "MAIN") {
      // Several [MAIN] sections: the last one wins.
      URL = Trim_Text(section->ReadString("URL", ""));
      Message_Param_Name = section->ReadString("MSG_PARAM_NAME", "");
      Message_Encoded = section->ReadLogic("MSG_ENCODED", LOGIC_FALSE) == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
      To_Param_Name = section->ReadString("TO_PARAM_NAME", "");
    }
    // The number in the section's name plays no part in the order; ORDER decides it.
    if (name.find("PARAM_") == std::string::npos) continue;
    std::string data;
    if (!Open_Secret(session_id, Trim_Text(section->ReadString("DATA", "")), data))
      Log_Error(session_id, "An SMS gateway field is sealed with a key this workstation does not have");
    if (data.empty()) continue;
    // Sorted by ORDER, then by the section's place in the file.
    keyed.push_back(Padded(section->ReadInteger("ORDER", 0)) + "_" + Padded(i) + ";" + data);
  }
  // With ORDER 2 in the section at index 5 the entry reads "002_005;name=value". Equal ORDER
  // values fall back to the index, so the result is the same on each load.
  std::sort(keyed.begin(), keyed.end());
  for (std::string& line : keyed) {
    // The key holds no ";", so the first one ends it and a ";" inside the field itself survives.
    line = Trim_Text(line.substr(line.find(';') + 1));
    if (!line.empty()) f_lines.push_back(line);
  }
  return 0;
}

T_Result O_SMS::Load_For_Edit(std::string_view session_id) {
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0) {
    // Emptied on refusal, so the caller cannot go on with fields from an earlier load.
    Clear();
    return refused;
  }
  return Load_From_Ini(session_id);
}

T_Result O_SMS::Save2Ini(std::string_view session_id) const {
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0)
    return refused;
  // Starts from an empty file object: only the sections added here are handed to the write.
  O_Ini_File file;
  O_Ini_Section* main = file.add_section("MAIN");
  main->WriteString("URL", URL);
  main->WriteString("MSG_PARAM_NAME", Message_Param_Name);
  main->WriteString("MSG_ENCODED", Message_Encoded == LOGIC_TRUE ? "1" : "0");
  main->WriteString("TO_PARAM_NAME", To_Param_Name);
  for (std::size_t n = 0; n < f_lines.size(); ++n) {
    O_Ini_Section* param = file.add_section("PARAM_" + std::to_string(n + 1));
    param->WriteString("DATA", Seal_Secret(session_id, f_lines[n]));
    param->WriteInteger("ORDER", static_cast<long long>(n));
  }
  return file.write_Ini_File(SMS_Cfg_File_Name(session_id), 0600);
}

T_Result Send_SMS(std::string_view session_id, std::string_view numbers, std::string_view message) {
  // The file as it is now: the settings form may have changed it since the program started.
  SMS().Load_From_Ini(session_id);
  return Send_SMS(session_id, SMS(), numbers, message);
}

T_Result Send_SMS(std::string_view session_id, const O_SMS& settings, std::string_view numbers,
                  std::string_view message) {
  if (Trim_Text(settings.URL).empty()) return SMS_NOT_SENT;
  std::vector<T_Form_Field> fields;
  for (const std::string& line : settings.Lines()) fields.push_back(Field_Of(line));
  // The setting carries its own "=": "to=" and "555" join to "to=555", which splits into name and
  // value. Without the "=" the number would become part of the name.
  T_Form_Field to = Field_Of(settings.To_Param_Name + std::string(numbers));
  fields.push_back(to);
  T_Form_Field text = Field_Of(settings.Message_Param_Name + std::string(message));
  if (settings.Message_Encoded == LOGIC_TRUE) {
    // Encoded here, once: the form sends it as it is.
    text.Value = URL_Encode(text.Value);
    text.Encoded = true;
  }
  fields.push_back(text);
  int status = 0;
  std::string second, reply;
  // On failure the reply is logged as the reason; on success it is the gateway's answer, whose
  // text is not examined beyond being non-empty.
  const T_Result r = Web_Request(settings.URL, "POST", fields, status, second, reply);
  if (r == 0 && status >= 200 && status < 300 && !reply.empty()) return 0;
  // The reason, never a field (the fixed fields are the gateway's credentials).
  Log_Error(session_id, r != 0 ? "SMS not sent: " + reply
                               : "SMS not sent: the gateway answered HTTP " + std::to_string(status) +
                                     (reply.empty() ? " with an empty body" : ""));
  return SMS_NOT_SENT;
}

}  // namespace zyl
