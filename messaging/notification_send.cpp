/*
 * Sends a form's notification rules after a record is saved or deleted. Run_Form_Notifications
 * loads the rules that are valid for the session's user, judges each one's filter against the
 * form's values, then makes three passes over them: internal mail, then e-mail with WhatsApp, then
 * SMS. The filter's outcome is stored in the rule's Filter_Result, which the passes read, so
 * filters have to be evaluated before anything is sent. Message lines, receivers and filter
 * operands all draw on the same two sources, the text of a form control and the first value of a
 * rule's query. A failed send is counted and shown, and the work goes on with the next rule.
 */
#include "messaging/notification_send.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "controls/custom_control.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "messaging/dureve.h"
#include "messaging/sms.h"
#include "messaging/smtp_mail.h"
#include "messaging/whats.h"
#include "reporting/preprint/form_print.h"

namespace zyl {

namespace {

bool Arabic(T_Language language) {
  return language == T_Language::ARABIC;
}

// Gives null for a blank id and for a component that is not an O_Control. Callers take null as
// "nothing to read" and leave out the operand, line or receiver.
O_Control* Form_Ctrl(O_Form& form, std::string_view id) {
  if (Trim_Text(id).empty()) return nullptr;
  return dynamic_cast<O_Control*>(form.Get_Control(Trim_Text(id)));
}

// The screen is copied into the buffer first, so text the user typed but has not yet left is what
// gets read. This changes the control, hence the non-const reference.
std::string Ctrl_Text(O_Control& c) {
  c.Screen2Buffer();
  return Trim_Text(c.AsText());
}

// A rule's query runs only as one statement that reads (the check every statement from a file
// passes); a ";" closing it, as the rule's writers often end a statement, is taken off first.
std::string Reading_Statement(const T_Strings& lines) {
  // The space after each line keeps words apart: "SELECT A" and "FROM T" become "SELECT A FROM T",
  // not "SELECT AFROM T".
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  text = Trim_Text(text);
  while (!text.empty() && text.back() == ';') text = Trim_Text(text.substr(0, text.size() - 1));
  // An empty text is the sign of refusal: callers test for it and run nothing.
  return Is_Read_Only_Statement(text) ? text : std::string();
}

// The whole text must be a number: "12.5" gives 12.5, while "12 kg" stops at the space and gives
// 0, the same as an empty text.
long double Number_Of(std::string_view text) {
  const std::string t = Trim_Text(text);
  if (t.empty()) return 0;
  char* end = nullptr;
  const long double v = std::strtold(t.c_str(), &end);
  return end && *end == '\0' ? v : 0;
}

// The expression's parser: or-terms of and-terms of factors; a missing operand reads as true.
class T_Token_Parser {
 public:
  // Holds a reference to the tokens, so the caller's list has to outlive the parser.
  // Evaluate_Tokens builds and uses it within one expression.
  explicit T_Token_Parser(const T_Strings& tokens) : f_tokens(tokens) {}
  bool Parse() { return Or_Term(); }

 private:
  // Null past the last token, which ends the operator loops and makes Factor see a missing
  // operand.
  const std::string* Peek() const { return f_at < f_tokens.size() ? &f_tokens[f_at] : nullptr; }
  bool Or_Term() {
    bool value = And_Term();
    while (Peek() && *Peek() == "|") {
      ++f_at;
      // The right side is parsed into a variable before the "||". Written inside the expression it
      // would be skipped when the left is already true, and its tokens would stay unread.
      const bool right = And_Term();
      value = value || right;
    }
    return value;
  }
  // Being called from Or_Term, it binds tighter than "|": in "1 | 0 & 0" the right side is read as
  // "0 & 0", which is false, and the whole is true.
  bool And_Term() {
    bool value = Factor();
    while (Peek() && *Peek() == "&") {
      ++f_at;
      const bool right = Factor();
      value = value && right;
    }
    return value;
  }
  bool Factor() {
    const std::string* t = Peek();
    // The token is left in place, because it belongs to the caller: in "( 1 & )" the ")" still has
    // to close the group.
    if (!t || *t == ")" || *t == "&" || *t == "|") return true;  // a missing operand
    ++f_at;
    // "!" takes just the next factor, so "! 0 & 0" is (not 0) and 0, which is false.
    if (*t == "!") return !Factor();
    if (*t == "(") {
      const bool value = Or_Term();
      // The closing mark is optional: a group left open runs to the end of the list.
      if (Peek() && *Peek() == ")") ++f_at;
      return value;
    }
    // A token that is no known mark counts as true; "0" alone is false.
    return *t != "0";
  }
  const T_Strings& f_tokens;
  std::size_t f_at = 0;
};

}  // namespace

std::string Compare_Values(std::string_view value1, std::string_view value2, std::string_view op,
                           std::string_view data_type) {
  int order = 0;
  if (data_type == "C" || data_type == "D") {
    // Text is compared byte by byte, with case and blanks counting, so "10" comes before "9".
    // Dates go the same way, and their order follows the calendar only if they are written year
    // first.
    order = value1 < value2 ? -1 : value1 > value2 ? 1 : 0;
  } else if (data_type == "N") {
    // As numbers "10" and "9" give order 1, so ">" holds where the text comparison would say no.
    const long double a = Number_Of(value1), b = Number_Of(value2);
    order = a < b ? -1 : a > b ? 1 : 0;
  } else {
    return "1";
  }
  bool holds = true;
  if (op == "=")
    holds = order == 0;
  else if (op == "<>")
    holds = order != 0;
  else if (op == ">")
    holds = order > 0;
  else if (op == ">=")
    holds = order >= 0;
  else if (op == "<")
    holds = order < 0;
  else if (op == "<=")
    holds = order <= 0;
  return holds ? "1" : "0";
}

bool Evaluate_Tokens(const T_Strings& tokens) {
  // Tested before parsing because a list can be left with marks alone when its comparisons were
  // skipped. A lone "!" would parse as the opposite of a missing operand, which is false, and hold
  // the rule back.
  if (std::none_of(tokens.begin(), tokens.end(), [](const std::string& t) { return t == "0" || t == "1"; }))
    return true;
  return T_Token_Parser(tokens).Parse();
}

std::string Notify_Op_Text(T_Language language, T_Logic record_existed, T_Form_Operation operation) {
  const bool arabic = Arabic(language);
  // Deletion is tested first, since a deleted record also existed before and would otherwise be
  // reported as modified.
  if (operation == T_Form_Operation::foDelete) return arabic ? " [عملية إلغاء]" : " [Delete Op]";
  if (record_existed != LOGIC_TRUE) return arabic ? " [عملية إضافة]" : " [Add Op]";
  return arabic ? " [عملية تعديل]" : " [Modify Op]";
}

int O_Form_Notifications::Load_Form_Notifications() {
  // Emptied first, so that loading again does not list a rule twice.
  Clear();
  const std::string sid = F_Obj_Form->session_id();
  for (const std::string& file : List_Notify_Files(sid, F_Obj_Form->Form_Name())) {
    auto rule = std::make_unique<O_Notification>();
    rule->Form_Name = F_Obj_Form->Form_Name();
    // A file that does not load, or a rule meant for other users, is passed over without a
    // message, and the remaining files are still read.
    if (rule->Load_From_File_Name(file) == 0 && rule->Valid_For_User(F_User_Id) == LOGIC_TRUE)
      f_rules.push_back(std::move(rule));
  }
  return Count();
}

// Lets the rule editor's test button apply the same check that sending applies, so a query refused
// here is refused there too.
std::string Notify_Reading_Statement(const T_Strings& lines) {
  return Reading_Statement(lines);
}

// Gives the first column of the first row, trimmed. A refused statement, a failed open, no row and
// an empty value all come back as empty text, so callers cannot tell them apart; just the refusal
// is logged here.
std::string O_Form_Notifications::Query_First_Value(const T_Strings& lines) const {
  const std::string statement = Reading_Statement(lines);
  if (statement.empty()) {
    Write_Err_Log(F_Obj_Form->session_id(),
                  "A notification rule's query is not one reading statement: not run");
    return {};
  }
  O_Query q;
  q.Name = "Notification_Query";
  q.SQL = {statement};
  // The query object is told to insist on reading as well, on top of the check of the statement's
  // text.
  q.Read_Only_Required = true;
  // The form's values are the query's parameters, by control id: bound, never spliced.
  const std::unique_ptr<O_Flds> values = F_Obj_Form->Form_Controls().Get_As_Flds(F_Obj_Form->Language());
  // The query receives a plain pointer; the fields remain owned by "values", which is kept until
  // the method returns.
  q.Query_Flds(values.get());
  if (q.Open_Query(F_Obj_Form->session_id()) != 0 || q.Eof()) return {};
  const std::unique_ptr<O_Flds> row = q.Get_Row_Flds();
  if (!row || row->count() == 0) return {};
  return Trim_Text(row->Get(0)->AsText());
}

// Turns the filter lines into tokens and has Evaluate_Tokens judge them. Although the method is
// const, it writes the outcome into the rule, where Send_Notifications looks for it.
bool O_Form_Notifications::Evaluate_Filter(O_Notification& rule) const {
  T_Strings tokens;
  for (int i = 0; i < rule.Notify_Filter_List.Count(); ++i) {
    const O_Notify_Filter& f = *rule.Notify_Filter_List.Get(i);
    if (f.Start_Part != "0") {
      tokens.push_back(f.Start_Part);
      continue;
    }
    // Fetches one side of a comparison. It returns false only when the named control is not on the
    // form; a query that gives nothing still counts, as an empty text.
    const auto operand = [&](const std::string& type, const std::string& ctrl, const std::string& value,
                             const T_Strings& sql, std::string& out) {
      if (type == "0") {
        O_Control* c = Form_Ctrl(*F_Obj_Form, ctrl);
        if (!c) return false;
        out = Ctrl_Text(*c);
      } else if (type == "2") {
        out = Query_First_Value(sql);
      } else {
        out = value;
      }
      return true;
    };
    std::string v1, v2;
    // A skipped comparison leaves a gap that the parser reads as true: "1 & (gap)" holds, and
    // "(gap) & 0" does not.
    if (!operand(f.Opr1_Type, f.Opr1_Ctrl, f.Opr1_Value, f.Opr1_SQL, v1)) continue;
    if (!operand(f.Opr2_Type, f.Opr2_Ctrl, f.Opr2_Value, f.Opr2_SQL, v2)) continue;
    tokens.push_back(Compare_Values(v1, v2, f.Operator, f.Data_Type));
  }
  const bool holds = Evaluate_Tokens(tokens);
  rule.Filter_Result = holds ? T_Logic_Type::ltOn : T_Logic_Type::ltOff;
  return holds;
}

T_Strings O_Form_Notifications::Build_Data_Lines(const O_Notification& rule) const {
  T_Strings lines;
  const T_Language language = F_Obj_Form->Language();
  for (int i = 0; i < rule.Data_Ctrl_List.Count(); ++i) {
    const O_Notify_To& d = *rule.Data_Ctrl_List.Get(i);
    // In a data line Send_By tells the kind of source, not a channel: 0 is a form control,
    // anything else a query.
    if (d.Send_By != 0) {
      // A query without a result still gives its line, with the caption and colon alone, whereas a
      // control that is not on the form gives no line.
      lines.push_back((Arabic(language) ? d.ACaption() : d.LCaption()) + ":" + Query_First_Value(d.SQL));
    } else if (O_Control* c = Form_Ctrl(*F_Obj_Form, d.To_Id)) {
      lines.push_back(c->Ctrl_Caption(language) + ":" + Ctrl_Text(*c));
    }
  }
  return lines;
}

// Joins the channel's receivers with ";". A value is added as it stands, so a query that returns
// "U1;U2" brings in two receivers, and duplicates are kept.
std::string O_Form_Notifications::Get_Recipients(const O_Notification& rule, int channel,
                                                 std::string_view default_field) const {
  const std::string sid = F_Obj_Form->session_id();
  std::string joined;
  for (int i = 0; i < rule.To_Users.Count(); ++i) {
    const O_Notify_To& t = *rule.To_Users.Get(i);
    if (t.Send_By != channel) continue;
    // The field name typed in the rule wins over the channel's default, "EMAIL" or "MOBILE", and
    // is put in capitals first.
    const std::string field =
        Trim_Text(t.Fld_name).empty() ? std::string(default_field) : Upper_Text(Trim_Text(t.Fld_name));
    std::string value;
    if (t.To_Type == kTo_User) {
      if (channel == kSend_By_Dureve) {
        // Internal mail addresses users by their code, so no record has to be read.
        value = Trim_Text(t.To_Id);
      } else {
        O_Flds key, row;
        key.Add_Text_Fld("OBJ_TYPE", "U");
        key.Add_Text_Fld("USER_ID", Trim_Text(t.To_Id));
        if (Read_Rec(sid, "S_USER_TBL", &key, "", &row) == 0) value = Trim_Text(row.get_text(field));
      }
    } else if (t.To_Type == kTo_Ctrl) {
      if (O_Control* c = Form_Ctrl(*F_Obj_Form, t.To_Id); c && c->Dictionary()) {
        O_Flds row;
        // The control's text is a code of its dictionary; the address is taken from that code's
        // row. An unknown code leaves the value empty.
        if (read_dict_code_row_filtered(c->Dictionary(), Ctrl_Text(*c), "", LOGIC_FALSE, row) == 0)
          value = Trim_Text(row.get_text(field));
      }
    } else if (t.To_Type == kTo_Query) {
      value = Query_First_Value(t.SQL);
    } else {
      value = Trim_Text(t.Direct_Data);
    }
    // Receivers without an address are left out, so the joined text has no empty entries such as
    // "A;;B".
    if (value.empty()) continue;
    if (!joined.empty()) joined += ";";
    joined += value;
  }
  return joined;
}

int O_Form_Notifications::Send_Notifications(T_Logic record_existed, T_Form_Operation operation) {
  const std::string sid = F_Obj_Form->session_id();
  const T_Language language = F_Obj_Form->Language();
  int failures = 0;
  // Counts and shows a failure, and tells whether there was one. Most callers ignore the answer
  // and simply go on.
  const auto failed = [&](T_Result code) {
    if (code == 0) return false;
    ++failures;
    F_Obj_Form->Execute_Error(code);
    return true;
  };
  // Done once for all rules before the first send; the passes reuse the result instead of running
  // the filter queries again for each channel.
  for (auto& rule : f_rules) Evaluate_Filter(*rule);
  const auto takes_part = [&](const O_Notification& r, bool has_channel) {
    return r.Filter_Result == T_Logic_Type::ltOn && has_channel && r.op_is_allowed(record_existed, operation);
  };
  // Internal mail carries a subject in both languages, so it needs both texts; the other channels
  // use the form's language.
  const std::string op_lang1 = Notify_Op_Text(Get_Lang1(), record_existed, operation);
  const std::string op_lang2 = Notify_Op_Text(Get_Lang2(), record_existed, operation);
  const std::string op_text = Notify_Op_Text(language, record_existed, operation);
  const auto subject = [&](const O_Notification& r) {
    return (Arabic(language) ? r.AText : r.LText) + op_text;
  };

  // Internal mail.
  for (auto& r : f_rules) {
    if (!takes_part(*r, r->Has_dureve_User() == LOGIC_TRUE)) continue;
    const T_Strings body = Build_Data_Lines(*r);
    const T_Strings receivers = Text2List(Get_Recipients(*r, kSend_By_Dureve, ""), ";");
    std::string attach_dict, attach_key;
    // The record is attached by its dictionary and key code. Without a key control, or one with a
    // dictionary, the message goes without an attachment.
    if (O_Control* key = F_Obj_Form->Key_Control()) {
      attach_dict = key->Dictionary() ? key->Dictionary()->Id() : std::string();
      attach_key = Ctrl_Text(*key);
    }
    if (receivers.empty()) continue;
    // One message to all the rule's receivers: each sees the others, the sender's list shows it once.
    O_Resalah m;
    m.Sender.Dict_Id = "S_USER";
    m.Sender.Dict_Val = F_User_Id;
    for (const std::string& code : receivers) m.Receivers.Add_Item("S_USER", code, "", "");
    if (!attach_dict.empty()) m.Attachments.Add_Item(attach_dict, attach_key, "", "");
    m.Subject.Resalah_ASubject = r->AText + op_lang1;
    m.Subject.Resalah_LSubject = r->LText + op_lang2;
    m.Subject.Resalah_Body = body;
    failed(m.Save(sid));
  }
  // E-mail and WhatsApp: a rule whose WhatsApp text failed sends no e-mail; other rules go on.
  for (auto& r : f_rules) {
    const bool mail = r->Has_EMail() == LOGIC_TRUE, whats = r->Has_whats() == LOGIC_TRUE;
    if (!takes_part(*r, mail || whats)) continue;
    // Built once and shared by both channels, so the line queries run a single time here.
    const T_Strings lines = Build_Data_Lines(*r);
    if (whats) {
      std::string text = subject(*r) + " ";
      for (const std::string& line : lines) text += line + "\n";
      // Leaving at this point also comes before any picture is made, so there are no files to
      // remove.
      if (failed(Send_Whats(sid, Get_Recipients(*r, kSend_By_Whats, "MOBILE"), text, ""))) continue;
    }
    if (r->Include_Form_Image != LOGIC_TRUE) {
      if (mail) failed(Send_EMail(sid, Get_Recipients(*r, kSend_By_Mail, "EMAIL"), "", subject(*r), lines, {}));
      continue;
    }
    // The form's pages go with the message; a print that wrote nothing still lets the text go.
    T_Strings pictures;
    Print_Form_To_Files(*F_Obj_Form, pictures);
    if (mail) failed(Send_EMail(sid, Get_Recipients(*r, kSend_By_Mail, "EMAIL"), "", subject(*r), lines, pictures));
    // The WhatsApp text has already gone; the pages follow one message each, under the rule's
    // subject.
    if (whats) {
      // Every page is tried whatever the previous one did; the first failure is said once.
      const std::string numbers = Get_Recipients(*r, kSend_By_Whats, "MOBILE");
      T_Result first_failure = 0;
      for (const std::string& file : pictures)
        if (const T_Result code = Send_Whats(sid, numbers, subject(*r), file); code != 0 && first_failure == 0)
          first_failure = code;
      // Three failed pages count as one failure, and a zero code counts as none.
      failed(first_failure);
    }
    // The pictures are the session's temporary files: none outlives the send, whatever it gave.
    for (const std::string& file : pictures) {
      // With an error code the removal does not throw, so a file that cannot be removed does not
      // stop the rest.
      std::error_code ec;
      std::filesystem::remove(file, ec);
    }
  }
  // SMS.
  for (auto& r : f_rules) {
    if (!takes_part(*r, r->Has_SMS() == LOGIC_TRUE)) continue;
    // The SMS is a single text, with lines parted by ";", such as "Order [Add Op]
    // Code:12;Total:150".
    std::string text = subject(*r) + " ";
    bool first = true;
    for (const std::string& line : Build_Data_Lines(*r)) {
      if (Trim_Text(line).empty()) continue;
      text += (first ? "" : ";") + line;
      first = false;
    }
    failed(Send_SMS(sid, Get_Recipients(*r, kSend_By_SMS, "MOBILE"), text));
  }
  return failures;
}

void Run_Form_Notifications(O_Form& form, T_Logic record_existed, T_Form_Operation operation) {
  O_Form_Notifications rules(form, get_session_user_id(form.session_id()));
  // Without a rule to apply, the form's controls and queries are left untouched.
  if (rules.Load_Form_Notifications() == 0) return;
  // The number of failures is dropped, as each was already shown to the user.
  rules.Send_Notifications(record_existed, operation);
}

}  // namespace zyl
