/*
 * Keeps the notification rules of the forms as ini-style text files, one file to a rule, in a
 * NOTIFY folder under the session's path. The file name carries the form, the company and the rule
 * number, so finding, listing, numbering and deleting rules all work from names without opening a
 * file. O_Notification holds one rule in memory: loading turns the sections into its lists of
 * recipients, data controls and filters, and saving writes those lists back as numbered sections.
 * Saving and deleting first ask check_admin_form, while loading and listing do not. The remaining
 * methods answer whether a loaded rule applies to a user, an operation or a channel.
 */
#include "messaging/notification.h"

#include <algorithm>
#include <filesystem>

#include "admin/security_admin.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"

namespace zyl {

namespace {

// A word's index is its channel number: loading turns the word into the index and saving turns it
// back, so the order must agree with the kSend_By_ constants.
const char* const kChannel_Words[] = {"DUREVE", "MAIL", "SMS", "WHATS"};

// Form names and rule numbers become parts of a path, so only ASCII letters, digits and
// underscores pass. "12" is accepted; "", "1.2" and "../X" are refused, which keeps the result
// inside the NOTIFY folder.
bool Name_Part(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The result ends in a slash, ready for a file name: both "/data/c1" and "/data/c1/" give
// "/data/c1/NOTIFY/".
std::string Notify_Folder(std::string_view session_id) {
  std::string folder = get_session_path(session_id);
  if (!folder.empty() && folder.back() != '/') folder += "/";
  return folder + "NOTIFY/";
}

// The stem every rule file of the form and company begins with.
std::string Notify_Stem(std::string_view session_id, std::string_view form_name) {
  // Form "o_inv" in company "01" gives "O_INV_01_". The closing underscore keeps company "1" from
  // matching the files of company "10".
  return Upper_Text(Trim_Text(form_name)) + "_" + Upper_Text(get_session_comp_id(session_id)) + "_";
}

// A value the parser keeps as written loses enclosing quotes.
std::string Unquoted(std::string text) {
  text = Trim_Text(text);
  // One matching pair is removed, and blanks inside it stay. The length test keeps a lone quote
  // from counting as both ends, and text with differing quotes is returned as it is.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
    return text.substr(1, text.size() - 2);
  return text;
}

std::string Value(const O_Ini_Section& s, std::string_view name) {
  return Unquoted(s.ReadString(name, ""));
}

// The default serves only a missing or empty value; other text than "1" or "TRUE" counts as false.
T_Logic Flag(const O_Ini_Section& s, std::string_view name, T_Logic default_value) {
  const std::string v = Value(s, name);
  if (v.empty()) return default_value;
  return v == "1" || Upper_Text(v) == "TRUE" ? LOGIC_TRUE : LOGIC_FALSE;
}

// std::stoi reads the leading digits, so "3x" gives 3. Text without a leading number, or a number
// too large for an int, throws and gives 0.
int Integer(const O_Ini_Section& s, std::string_view name) {
  const std::string v = Value(s, name);
  try {
    return v.empty() ? 0 : std::stoi(v);
  } catch (...) {
    return 0;
  }
}

// The values of the lines named exactly so, in order (repeated "SQL=" lines).
T_Strings Lines_Named(const O_Ini_Section& s, std::string_view name) {
  T_Strings lines;
  for (int i = 0; i < s.count(); ++i)
    if (s.Get_Item(i)->Line_name == name) lines.push_back(Unquoted(s.Get_Item(i)->Line_Value));
  return lines;
}

// Files hold the words and memory holds the symbols: " and " loads as "&" and is saved by
// Start_Word as "AND". Other text passes through, trimmed but in its own letter case.
std::string Start_Symbol(const std::string& text) {
  const std::string t = Upper_Text(Trim_Text(text));
  if (t == "AND" || t == "&") return "&";
  if (t == "OR" || t == "|") return "|";
  if (t == "NOT" || t == "!") return "!";
  return Trim_Text(text);
}

std::string Start_Word(const std::string& symbol) {
  if (symbol == "&") return "AND";
  if (symbol == "|") return "OR";
  if (symbol == "!") return "NOT";
  return symbol;
}

// Each call adds a line of its own, even under a name already present. Put_Lines relies on this to
// store a query as repeated lines, which Lines_Named gathers again in order.
void Put(O_Ini_Section& s, std::string_view name, std::string_view value) {
  s.add_line(std::make_unique<O_Ini_Line>(std::string(name), std::string(value)));
}

void Put_Lines(O_Ini_Section& s, std::string_view name, const T_Strings& lines) {
  for (const std::string& line : lines) Put(s, name, line);
}

}  // namespace

// Of the recipient arguments only those fitting to_type are stored; the rest are ignored. The list
// owns the new line, and the returned pointer lets the caller go on filling it.
O_Notify_To* O_Notify_To_List::Add_Notify(int send_by, int to_type, std::string_view user_id,
                                          std::string_view ctrl_id, std::string_view fld_name,
                                          std::string_view direct_data, const T_Strings* sql) {
  auto line = std::make_unique<O_Notify_To>();
  line->Send_By = send_by;
  line->To_Type = to_type;
  if (to_type == kTo_User) line->To_Id = std::string(user_id);
  if (to_type == kTo_Ctrl) {
    line->To_Id = std::string(ctrl_id);
    line->Fld_name = std::string(fld_name);
  }
  if (to_type == kTo_Query && sql) line->SQL = *sql;
  if (to_type == kTo_Direct) line->Direct_Data = std::string(direct_data);
  f_items.push_back(std::move(line));
  return f_items.back().get();
}

// Reuses the recipient record for a data control: Send_By holds the GET_BY number and To_Id the
// control's id. The query is kept only when get_by is 1.
O_Notify_To* O_Notify_To_List::Add_Data_Ctrl(int get_by, std::string_view ctrl_id, std::string_view acaption,
                                             std::string_view lcaption, const T_Strings* sql) {
  auto line = std::make_unique<O_Notify_To>();
  line->Send_By = get_by;
  line->To_Id = std::string(ctrl_id);
  line->ACaption(acaption);
  line->LCaption(lcaption);
  if (get_by == 1 && sql) line->SQL = *sql;
  f_items.push_back(std::move(line));
  return f_items.back().get();
}

O_Notify_Filter* O_Notify_Filter_List::Add() {
  f_items.push_back(std::make_unique<O_Notify_Filter>());
  return f_items.back().get();
}

// Form "o_inv", company "01" and number "3" give "O_INV_01_3.NTF" in the NOTIFY folder. An empty
// result means a name was refused, which callers must test before touching the disk.
std::string Notify_File_Name(std::string_view session_id, std::string_view form_name,
                             std::string_view notify_no) {
  if (!Name_Part(Trim_Text(form_name)) || !Name_Part(Trim_Text(notify_no))) return {};
  return Notify_Folder(session_id) + Notify_Stem(session_id, form_name) + Upper_Text(Trim_Text(notify_no)) +
         ".NTF";
}

T_Result O_Notification::Load(std::string_view session_id, std::string_view form_name,
                              std::string_view notify_no) {
  Form_Name = Trim_Text(form_name);
  Notify_No = Trim_Text(notify_no);
  const std::string file = Notify_File_Name(session_id, Form_Name, Notify_No);
  if (file.empty()) return NOTIFY_BAD_NAME;
  return Load_From_File_Name(file);
}

// Rows are appended to the lists without emptying them, so load into a fresh object. The form name
// and number in the file are not read back; Load takes them from its arguments, and a later Save
// needs them set.
T_Result O_Notification::Load_From_File_Name(const std::string& file_name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_name, ec)) return NOTIFY_FILE_MISSING;
  O_Ini_File ini(file_name);
  // Sections become rows in file order; the number at the end of a section's name is not used. A
  // section of an unknown name is skipped.
  for (int i = 0; i < ini.Sections.count(); ++i) {
    const O_Ini_Section& s = *ini.Sections.Get_Item(i);
    const std::string& name = s.Name;
    if (name == "MAIN") {
      AText = Value(s, "ANAME");
      LText = Value(s, "LNAME");
      Include_Form_Image = Flag(s, "INCLUDE_IMAGE", LOGIC_FALSE);
      // A file without these lines notifies on adding only.
      Notify_with_Add = Flag(s, "ADD", LOGIC_TRUE);
      Notify_with_Modify = Flag(s, "MODIFY", LOGIC_FALSE);
      Notify_with_Delete = Flag(s, "DELETE", LOGIC_FALSE);
      Notify_Filter_List.Filter_Ok = Flag(s, "FILTER_OK", LOGIC_TRUE);
    } else if (name == "FROM_USERS") {
      // Users are taken by position, whatever their lines are called.
      for (int j = 0; j < s.count(); ++j) From_Users.push_back(Unquoted(s.Get_Item(j)->Line_Value));
    } else if (name.find("SEND_TO_") != std::string::npos) {
      const std::string word = Value(s, "SEND_BY");
      // An unknown or missing channel word leaves the recipient on this channel.
      int channel = kSend_By_Dureve;
      for (int c = 0; c < 4; ++c)
        if (word == kChannel_Words[c]) channel = c;
      const int kind = Integer(s, "TO_TYPE");
      // Added with empty values and filled directly afterwards, because Add_Notify would drop the
      // values that do not fit the kind, while loading keeps what the file says.
      O_Notify_To* line = To_Users.Add_Notify(channel, kind, "", "", "", "", nullptr);
      line->To_Id = Value(s, "TO_ID");
      line->Fld_name = Value(s, "FLD_NAME");
      line->Direct_Data = Value(s, "DATA");
      if (kind == kTo_Query) line->SQL = Lines_Named(s, "SQL");
    } else if (name.find("DATA_CTRL_") != std::string::npos) {
      const T_Strings sql = Lines_Named(s, "SQL");
      Data_Ctrl_List.Add_Data_Ctrl(Integer(s, "GET_BY"), Value(s, "CTRL"), Value(s, "ACAPTION"),
                                   Value(s, "LCAPTION"), &sql);
    } else if (name.find("FILTER_") != std::string::npos) {
      O_Notify_Filter& f = *Notify_Filter_List.Add();
      f.Start_Part = Start_Symbol(Value(s, "START_PART"));
      f.Data_Type = Value(s, "DATA_TYPE");
      f.Operator = Value(s, "OPERATOR");
      f.Opr1_Type = Value(s, "OPR1_TYPE");
      f.Opr1_Ctrl = Value(s, "OPR1_CTRL");
      f.Opr1_Value = Value(s, "OPR1_VALUE");
      f.Opr1_SQL = Lines_Named(s, "SQL1");
      f.Opr2_Type = Value(s, "OPR2_TYPE");
      f.Opr2_Ctrl = Value(s, "OPR2_CTRL");
      f.Opr2_Value = Value(s, "OPR2_VALUE");
      f.Opr2_SQL = Lines_Named(s, "SQL2");
    }
  }
  return 0;
}

// Both refusals come before anything is written. The file is then built anew from the object, so
// lines of an earlier file that the object does not hold disappear.
T_Result O_Notification::Save(std::string_view session_id, std::string* file_name) const {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string file = Notify_File_Name(session_id, Form_Name, Notify_No);
  if (file.empty()) return NOTIFY_BAD_NAME;
  O_Ini_File ini;
  O_Ini_Section& main = *ini.add_section("MAIN");
  Put(main, "FORM_NAME", Form_Name);
  Put(main, "NOTIFY_NO", Notify_No);
  Put(main, "ANAME", AText);
  Put(main, "LNAME", LText);
  Put(main, "INCLUDE_IMAGE", std::string(1, Include_Form_Image));
  Put(main, "ADD", std::string(1, Notify_with_Add));
  Put(main, "MODIFY", std::string(1, Notify_with_Modify));
  Put(main, "DELETE", std::string(1, Notify_with_Delete));
  Put(main, "FILTER_OK", std::string(1, Notify_Filter_List.Filter_Ok));
  if (!From_Users.empty()) {
    O_Ini_Section& users = *ini.add_section("FROM_USERS");
    for (std::size_t i = 0; i < From_Users.size(); ++i)
      Put(users, "FROM_USER_" + std::to_string(i + 1), From_Users[i]);
  }
  for (int i = 0; i < To_Users.Count(); ++i) {
    const O_Notify_To& t = *To_Users.Get(i);
    O_Ini_Section& s = *ini.add_section("SEND_TO_" + std::to_string(i + 1));
    // The clamp keeps the index within the four words: a Send_By of 7 is written as "WHATS" and -1
    // as "DUREVE".
    Put(s, "SEND_BY", kChannel_Words[std::clamp(t.Send_By, 0, 3)]);
    Put(s, "TO_TYPE", std::to_string(t.To_Type));
    Put(s, "TO_ID", t.To_Id);
    Put(s, "FLD_NAME", t.Fld_name);
    Put(s, "DATA", t.Direct_Data);
    if (t.To_Type == kTo_Query) Put_Lines(s, "SQL", t.SQL);
  }
  for (int i = 0; i < Data_Ctrl_List.Count(); ++i) {
    const O_Notify_To& d = *Data_Ctrl_List.Get(i);
    O_Ini_Section& s = *ini.add_section("DATA_CTRL_" + std::to_string(i + 1));
    Put(s, "GET_BY", std::to_string(d.Send_By));
    Put(s, "CTRL", d.To_Id);
    Put(s, "ACAPTION", d.ACaption());
    Put(s, "LCAPTION", d.LCaption());
    Put_Lines(s, "SQL", d.SQL);
  }
  for (int i = 0; i < Notify_Filter_List.Count(); ++i) {
    const O_Notify_Filter& f = *Notify_Filter_List.Get(i);
    O_Ini_Section& s = *ini.add_section("FILTER_" + std::to_string(i + 1));
    Put(s, "START_PART", Start_Word(f.Start_Part));
    Put(s, "DATA_TYPE", f.Data_Type);
    Put(s, "OPERATOR", f.Operator);
    Put(s, "OPR1_TYPE", f.Opr1_Type);
    Put(s, "OPR1_CTRL", f.Opr1_Ctrl);
    Put(s, "OPR1_VALUE", f.Opr1_Value);
    Put_Lines(s, "SQL1", f.Opr1_SQL);
    Put(s, "OPR2_TYPE", f.Opr2_Type);
    Put(s, "OPR2_CTRL", f.Opr2_Ctrl);
    Put(s, "OPR2_VALUE", f.Opr2_Value);
    Put_Lines(s, "SQL2", f.Opr2_SQL);
  }
  // The folder may not exist before the first rule is saved, so it is made ahead of the write. The
  // caller's file_name is set only when the write succeeds.
  Force_Dir(Notify_Folder(session_id));
  if (const T_Result written = ini.write_Ini_File(file); written != 0) return written;
  if (file_name) *file_name = file;
  return 0;
}

// An empty list means the rule holds for every user. Otherwise names are compared trimmed and in
// upper case, so a listed " ali" matches "ALI".
T_Logic O_Notification::Valid_For_User(std::string_view user_id) const {
  if (From_Users.empty()) return LOGIC_TRUE;
  const std::string user = Upper_Text(Trim_Text(user_id));
  for (const std::string& listed : From_Users)
    if (Upper_Text(Trim_Text(listed)) == user) return LOGIC_TRUE;
  return LOGIC_FALSE;
}

// A save counts as a modification when the record already existed and as an addition otherwise.
// Operations other than save and delete do not notify.
bool O_Notification::op_is_allowed(T_Logic record_exists, T_Form_Operation operation) const {
  if (operation == T_Form_Operation::foSave)
    return (record_exists == LOGIC_TRUE ? Notify_with_Modify : Notify_with_Add) == LOGIC_TRUE;
  if (operation == T_Form_Operation::foDelete) return Notify_with_Delete == LOGIC_TRUE;
  return false;
}

namespace {
T_Logic Has_Channel(const O_Notify_To_List& list, int channel) {
  for (int i = 0; i < list.Count(); ++i)
    if (list.Get(i)->Send_By == channel) return LOGIC_TRUE;
  return LOGIC_FALSE;
}
}  // namespace

T_Logic O_Notification::Has_dureve_User() const {
  return Has_Channel(To_Users, kSend_By_Dureve);
}
T_Logic O_Notification::Has_EMail() const {
  return Has_Channel(To_Users, kSend_By_Mail);
}
T_Logic O_Notification::Has_SMS() const {
  return Has_Channel(To_Users, kSend_By_SMS);
}
T_Logic O_Notification::Has_whats() const {
  return Has_Channel(To_Users, kSend_By_Whats);
}

T_Strings List_Notify_Files(std::string_view session_id, std::string_view form_name) {
  T_Strings files;
  if (!Name_Part(Trim_Text(form_name))) return files;
  const std::string stem = Notify_Stem(session_id, form_name);
  std::error_code ec;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(Notify_Folder(session_id), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    // Only the comparison uses upper case, so files named in small letters are found too; the path
    // returned keeps its real spelling.
    const std::string name = Upper_Text(entry.path().filename().string());
    // "<form>_<company>_<number>.NTF": the number is what lies between the stem and the extension.
    if (name.size() <= stem.size() + 4 || name.rfind(stem, 0) != 0 || !name.ends_with(".NTF")) continue;
    // For the stem "O_INV_01_" (9 characters), "O_INV_01_12.NTF" has 15, so the number is the 2
    // characters from position 9: "12". A stray "O_INV_01_1 copy.NTF" is dropped here because of
    // the blank.
    if (!Name_Part(name.substr(stem.size(), name.size() - stem.size() - 4))) continue;
    files.push_back(entry.path().string());
  }
  // The directory gives its entries in no fixed order. The sort is by text, so number "10" comes
  // before "2".
  std::sort(files.begin(), files.end());
  return files;
}

T_Strings List_Notify_Nos(std::string_view session_id, std::string_view form_name) {
  T_Strings nos;
  const std::string stem = Notify_Stem(session_id, form_name);
  for (const std::string& file : List_Notify_Files(session_id, form_name)) {
    const std::string name = Upper_Text(std::filesystem::path(file).filename().string());
    nos.push_back(name.substr(stem.size(), name.size() - stem.size() - 4));
  }
  std::sort(nos.begin(), nos.end());
  return nos;
}

// Reads the numbers as integers because the text order of the list does not put the highest last:
// "9" sorts after "10". Numbers that do not start with digits or overflow are passed over, and 0
// means none was found.
int Max_Notify_No(std::string_view session_id, std::string_view form_name) {
  int best = 0;
  for (const std::string& no : List_Notify_Nos(session_id, form_name)) {
    try {
      best = std::max(best, std::stoi(no));
    } catch (...) {
    }
  }
  return best;
}

T_Result Delete_Notify_File(std::string_view session_id, std::string_view form_name,
                            std::string_view notify_no) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string file = Notify_File_Name(session_id, form_name, notify_no);
  if (file.empty()) return NOTIFY_BAD_NAME;
  std::error_code ec;
  // Removing a file that does not exist is no error, so deleting a rule already gone returns 0.
  // Other failures return the system's error number.
  std::filesystem::remove(file, ec);
  return ec ? ec.value() : 0;
}

}  // namespace zyl
