/*
 * Stores internal mail in S_DUREVE_TBL, one row per receiver, and keeps a mailbox of the sent and
 * received messages in memory. A send builds an O_Resalah, checks that the session's user may act
 * as its sender, and writes all its rows in one session transaction. Reading goes the other way:
 * Load_Resalah_List turns rows into messages and puts them in the mailbox's Send or Receive list,
 * while Mark writes a status change to the row first and to the held message afterwards. The
 * shared mailbox follows the session's user and is emptied when that user changes. The table has
 * to be prepared before a transaction opens, because changing its structure may commit on some
 * engines.
 */
#include "messaging/dureve.h"

#include <algorithm>
#include <utility>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/timer.h"

namespace zyl {

namespace {

constexpr std::string_view kTable = "S_DUREVE_TBL";
// Store_Rows returns this for a message that names no receiver, neither in Receiver nor in
// Receivers.
constexpr T_Result NOT_OWNER = -1225;
constexpr T_Result ACTING_REFUSED = -1088;
constexpr T_Result ACTING_SECURED = -1110;

// The senders, loads, polls and marks ask this first and return 0 when mail is off, so a caller
// cannot tell a message that was stored from one passed over because mail is not in use.
bool Mail_On(std::string_view session_id) {
  return get_session_params(session_id).use_Dureve() == LOGIC_TRUE;
}

// The columns a message row is written with; the sender's view of a sent message has its own status.
const T_Strings kDureve_Columns = {"S_RESALAH;C;50",   "RCV_DICT_ID;C;50",   "RCV_DICT_VAL;C;100",
                                   "SND_DICT_ID;C;50", "SND_DICT_VAL;C;100", "RECEIVERS;M",
                                   "ASUBJECT;C;250",   "LSUBJECT;C;250",     "BODY;M",
                                   "ATTACH;M",         "COMP_NO;C;20",       "RESALAH_STATUS;C;15",
                                   "RESALAH_TYPE;C;5", "RESALAH_DATE;D;10",  "RESALAH_TIME;C;15",
                                   "VIEW_DATE;D;10",   "VIEW_TIME;C;15",     "READ_DATE;D;10",
                                   "READ_TIME;C;15",   "DELETE_DATE;D;10",   "DELETE_TIME;C;15",
                                   "IS_BASE;L;1",      "SND_STATUS;C;15"};

// A message id with no letter and no digit 1 to 9 is no id ("", "0000").
bool Blank_Id(std::string_view id) {
  // Zeros, blanks and ASCII punctuation do not make an id: "00-00" is blank, "00A0" is not. A byte
  // of 0x80 or above counts as a letter, so an id written in non-Latin text is kept.
  return std::none_of(id.begin(), id.end(), [](char c) {
    return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

// Gives the start of the column pair a status is stamped in; Mark appends "DATE" and "TIME", so
// rsRead goes to READ_DATE and READ_TIME. rsDelete and rsRemove both fall to the default and share
// the DELETE_ pair.
std::string Status_Prefix(T_Resalah_Status status) {
  switch (status) {
    case T_Resalah_Status::rsUnread:
      return "RESALAH_";
    case T_Resalah_Status::rsload:
      return "LOAD_";
    case T_Resalah_Status::rsView:
      return "VIEW_";
    case T_Resalah_Status::rsRead:
      return "READ_";
    default:
      return "DELETE_";
  }
}

// Joins the objects with "-" in the chosen language, each as its dictionary's name, the word for
// number and the code. An object whose dictionary the session cannot give is shown by its raw id
// and code, as in "S_X,5". The result is for display; Get_AsText writes the form that can be read
// back.
std::string Display_Text(std::string_view session_id, const O_Dict_Object_Val_List& list, bool arabic) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) {
    const O_Dict_Object_Val& item = *list.Get_Item(i);
    if (!text.empty()) text += "-";
    if (O_Dict* dict = get_session_dict(session_id, item.Dict_Id)) {
      text += (arabic ? dict->Obj_Name.AText() : dict->Obj_Name.LText()) + (arabic ? " رقم :" : " No :") +
              item.Dict_Val;
    } else {
      text += item.Dict_Id + "," + item.Dict_Val;
    }
  }
  return text;
}

// The record of one receiver's row of the message.
std::unique_ptr<O_Flds> Row_Of(std::string_view session_id, const O_Resalah& m,
                               const O_Dict_Object_Val& receiver, bool base) {
  auto row = std::make_unique<O_Flds>();
  row->Add_Text_Fld("S_RESALAH", m.Resalah_Id);
  row->Add_Text_Fld("RCV_DICT_ID", receiver.Dict_Id);
  row->Add_Text_Fld("RCV_DICT_VAL", receiver.Dict_Val);
  row->Add_Text_Fld("SND_DICT_ID", m.Sender.Dict_Id);
  row->Add_Text_Fld("SND_DICT_VAL", m.Sender.Dict_Val);
  // Every receiver's row carries the whole list, so each of them can see who else got the message.
  row->Add_Memo_text_Fld("RECEIVERS", m.Receivers.Get_AsText());
  row->Add_Text_Fld("ASUBJECT", m.Subject.Resalah_ASubject);
  row->Add_Text_Fld("LSUBJECT", m.Subject.Resalah_LSubject);
  row->Add_Memo_Fld("BODY", &m.Subject.Resalah_Body);
  row->Add_Memo_text_Fld("ATTACH", m.Attachments.Get_AsText());
  row->Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
  row->Add_Text_Fld("RESALAH_STATUS", Resalah_Status2Text(m.Resalah_Status));
  // The sender's status starts unread whatever status the message has, and from then on moves
  // apart from RESALAH_STATUS, which belongs to the receiver.
  row->Add_Text_Fld("SND_STATUS", Resalah_Status2Text(T_Resalah_Status::rsUnread));
  row->Add_Text_Fld("RESALAH_TYPE", Resalah_Type2Text(T_Resalah_Type::rtInternal));
  row->Add_Date_Fld("RESALAH_DATE", m.Resalah_Date);
  row->Add_Text_Fld("RESALAH_TIME", m.Resalah_Time);
  row->Add_Logic_Fld("IS_BASE", base ? LOGIC_TRUE : LOGIC_FALSE);
  return row;
}

// A stored date as "YYYY-MM-DD" (empty for none).
std::string Date_Of(const O_Query& q, std::string_view column) {
  // A value with a time part is cut to its first ten characters: "2024-05-06 00:00:00" gives
  // "2024-05-06". The all-zero date some databases store for "none" becomes empty as well.
  std::string text = q.AsText_trim(column);
  if (text.size() > 10) text.resize(10);
  return text == "0000-00-00" ? std::string() : text;
}

// Needs the joined name columns of Load_Resalah_List's query besides the table's own. `sent`
// decides whose status the message shows, since a single row holds both the sender's and the
// receiver's.
std::unique_ptr<O_Resalah> Message_Of(const O_Query& q, bool sent) {
  auto m = std::make_unique<O_Resalah>();
  m->Resalah_Id = q.AsText_trim("S_RESALAH");
  m->Row_Key = q.AsText_trim("S_SERIAL");
  m->Receiver.Dict_Id = q.AsText_trim("RCV_DICT_ID");
  m->Receiver.Dict_Val = q.AsText_trim("RCV_DICT_VAL");
  m->Receiver.Dict_Val_AName = q.AsText_trim("RCV_DICT_VAL_ANAME");
  m->Receiver.Dict_Val_LName = q.AsText_trim("RCV_DICT_VAL_LNAME");
  m->Sender.Dict_Id = q.AsText_trim("SND_DICT_ID");
  m->Sender.Dict_Val = q.AsText_trim("SND_DICT_VAL");
  m->Sender.Dict_Val_AName = q.AsText_trim("SND_DICT_VAL_ANAME");
  m->Sender.Dict_Val_LName = q.AsText_trim("SND_DICT_VAL_LNAME");
  m->Receivers.Load_From_Text(LOGIC_TRUE, q.AsText_trim("RECEIVERS"));
  m->Attachments.Load_From_Text(LOGIC_TRUE, q.AsText_trim("ATTACH"));
  m->Subject.Resalah_ASubject = q.AsText_trim("ASUBJECT");
  m->Subject.Resalah_LSubject = q.AsText_trim("LSUBJECT");
  // The body is read untrimmed, unlike the other texts, so its leading and trailing blanks and
  // lines survive.
  m->Subject.Resalah_Body = Text2Lines(q.AsText("BODY"));
  m->Resalah_Status = Text2Resalah_Status(q.AsText_trim(sent ? "SND_STATUS" : "RESALAH_STATUS"));
  m->Resalah_Type = Text2Resalah_Type(q.AsText_trim("RESALAH_TYPE"));
  m->Resalah_Date = Date_Of(q, "RESALAH_DATE");
  m->Resalah_Time = q.AsText_trim("RESALAH_TIME");
  m->load_Date = Date_Of(q, "LOAD_DATE");
  m->load_Time = q.AsText_trim("LOAD_TIME");
  m->View_Date = Date_Of(q, "VIEW_DATE");
  m->View_Time = q.AsText_trim("VIEW_TIME");
  m->Read_Date = Date_Of(q, "READ_DATE");
  m->Read_Time = q.AsText_trim("READ_TIME");
  m->Delete_Date = Date_Of(q, "DELETE_DATE");
  m->Delete_Time = q.AsText_trim("DELETE_TIME");
  return m;
}

// A piece of a list's text: "\" and ";" written after a "\", every other character as it is.
std::string Escape_Piece(std::string_view piece) {
  std::string out;
  out.reserve(piece.size());
  for (char c : piece) {
    // Without the escape, a code holding ";" would be read back as two pieces. The code "A;1" of
    // S_USER is stored as "S_USER;A\;1", which Split_Pieces turns back into "S_USER" and "A;1".
    if (c == '\\' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

// The text split at every ";" that no "\" escapes, the escapes taken away. A text written before the
// escapes (no "\" in it) splits as it always did.
T_Strings Split_Pieces(std::string_view text) {
  // Starts with one piece, so even an empty text gives one empty piece and back() is valid from
  // the first character.
  T_Strings pieces(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The character after a "\" is taken as it is, whatever it is. A "\" at the very end has
    // nothing to escape and falls through to be kept as an ordinary character.
    if (c == '\\' && i + 1 < text.size()) {
      pieces.back() += text[++i];
    } else if (c == ';') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// Whether the session's user may act as the object: a user only as himself, a record only when it is
// not secured from him.
T_Result Check_Acting_As(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  // An empty dictionary id counts as S_USER, matching the mailbox, where an empty owner means the
  // session's user. For any other dictionary the record's own security decides.
  const std::string dict = Upper_Text(Trim_Text(dict_id));
  if (dict.empty() || dict == "S_USER")
    return Trim_Text(code) == Trim_Text(get_session_user_id(session_id)) ? 0 : ACTING_REFUSED;
  return code_is_accessible(session_id, Trim_Text(code), dict) == LOGIC_TRUE ? 0 : ACTING_SECURED;
}

std::int64_t Now_Ms() {
  return platform::Application::instance().clock().now_ms();
}

// The function's static is created at first use, so the holder does not depend on the order in
// which source files are initialised.
std::unique_ptr<O_Dureve>& Shared_Holder() {
  static std::unique_ptr<O_Dureve> holder;
  return holder;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Object references

void O_Dict_Object_Val::Copy_From(const O_Dict_Object_Val& other) {
  Dict_Id = Upper_Text(other.Dict_Id);
  Dict_Val = other.Dict_Val;
  Dict_Val_AName = other.Dict_Val_AName;
  Dict_Val_LName = other.Dict_Val_LName;
}

// Reads the first two pieces as dictionary and code and ignores the rest; a missing code becomes
// empty. The two names are not touched.
void O_Dict_Object_Val::Copy_From_Text(std::string_view text) {
  const T_Strings pieces = Split_Pieces(text);
  Dict_Id = pieces.empty() ? std::string() : Upper_Text(Trim_Text(pieces[0]));
  Dict_Val = pieces.size() < 2 ? std::string() : Trim_Text(pieces[1]);
}

void O_Dict_Object_Val::Clear() {
  Dict_Id.clear();
  Dict_Val.clear();
  Dict_Val_AName.clear();
  Dict_Val_LName.clear();
}

// The id comes from the session but the names come from the main data.
void O_Dict_Object_Val::Fill_From_Current_User(std::string_view session_id) {
  Dict_Id = "S_USER";
  Dict_Val = get_session_user_id(session_id);
  Dict_Val_AName = O_Main_Data().User_AName;
  Dict_Val_LName = O_Main_Data().User_LName;
}

O_Dict_Object_Val* O_Dict_Object_Val_List::Get_Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

// The list owns the item; the returned pointer serves to fill in more of it and is valid only
// while the item stays in the list. Ids are stored trimmed and in upper case, codes only trimmed.
O_Dict_Object_Val* O_Dict_Object_Val_List::Add_Item(std::string_view dict_id, std::string_view code,
                                                    std::string_view aname, std::string_view lname) {
  auto item = std::make_unique<O_Dict_Object_Val>();
  item->Dict_Id = Upper_Text(Trim_Text(dict_id));
  item->Dict_Val = Trim_Text(code);
  item->Dict_Val_AName = std::string(aname);
  item->Dict_Val_LName = std::string(lname);
  f_items.push_back(std::move(item));
  return f_items.back().get();
}

void O_Dict_Object_Val_List::Add(const O_Dict_Object_Val& item) {
  f_items.push_back(std::make_unique<O_Dict_Object_Val>());
  f_items.back()->Copy_From(item);
}

void O_Dict_Object_Val_List::Insert_Head(const O_Dict_Object_Val& item) {
  auto copy = std::make_unique<O_Dict_Object_Val>();
  copy->Copy_From(item);
  f_items.insert(f_items.begin(), std::move(copy));
}

// `other` must be a different list: this one is cleared before the copying starts.
void O_Dict_Object_Val_List::Copy_From(const O_Dict_Object_Val_List& other) {
  Clear();
  for (int i = 0; i < other.Count(); ++i) Add(*other.Get_Item(i));
}

// Writes dictionary and code in turn, all parted by ";", as in "S_USER;5;S_USER;7". The names are
// left out, so a list read back from this text has none.
std::string O_Dict_Object_Val_List::Get_AsText() const {
  std::string text;
  for (const auto& item : f_items) {
    if (!text.empty()) text += ";";
    text += Escape_Piece(item->Dict_Id) + ";" + Escape_Piece(item->Dict_Val);
  }
  return text;
}

std::string O_Dict_Object_Val_List::Get_Arabic_AsText(std::string_view session_id) const {
  return Display_Text(session_id, *this, true);
}

std::string O_Dict_Object_Val_List::Get_Latin_AsText(std::string_view session_id) const {
  return Display_Text(session_id, *this, false);
}

void O_Dict_Object_Val_List::Load_From_Text(T_Logic with_clear, std::string_view text) {
  if (with_clear == LOGIC_TRUE) Clear();
  if (Trim_Text(text).empty()) return;
  const T_Strings pieces = Split_Pieces(text);
  // Pieces are taken two by two, and an odd one at the end is dropped: "S_USER;5;S_USER" gives one
  // item. The test on i + 1 also keeps the second index within the pieces.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) Add_Item(pieces[i], pieces[i + 1], "", "");
}

O_Dict_Object_Val* O_Dict_Object_Val_List::Find_Object(std::string_view dict_id,
                                                       std::string_view code) const {
  for (const auto& item : f_items)
    if (item->Same(dict_id, code)) return item.get();
  return nullptr;
}

T_Result Dict_Object_Names(std::string_view session_id, std::string_view dict_id, std::string_view code,
                           std::string& aname, std::string& lname) {
  // Cleared before the lookup, so a failed read leaves empty names and not those of an earlier
  // object.
  aname.clear();
  lname.clear();
  if (Upper_Text(Trim_Text(dict_id)) != "S_USER")
    return get_code_names(session_id, dict_id, code, aname, lname);
  O_Flds key, row;
  // Users are the rows of S_USER_TBL with OBJ_TYPE "U"; the joins in Load_Resalah_List use the
  // same condition. Other dictionaries take their names through get_code_names.
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld("USER_ID", Trim_Text(code));
  if (const T_Result r = Read_Rec(session_id, "S_USER_TBL", &key, "", &row); r != 0) return r;
  aname = Trim_Text(row.get_text("ANAME"));
  lname = Trim_Text(row.get_text("LNAME"));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Messages

void Declare_Dureve_Columns() {
  Register_Table_Schema(kTable, kDureve_Columns);
}

T_Result Prepare_Dureve_Table(std::string_view session_id) {
  // The columns are registered first so that the schema lookup below can find them.
  Declare_Dureve_Columns();
  O_Table_Info* table = Get_Table_Info(session_id, kTable);
  const T_Table_Schema* schema = Get_Table_Schema(kTable);
  if (table == nullptr || schema == nullptr) return QUERY_CANNOT_OPEN;
  return Prepare_Table(session_id, *table, *schema);
}

namespace {

// The message's rows, inside the caller's unit of work: every receiver's row or none.
T_Result Store_Rows(std::string_view session_id, O_Resalah& m) {
  // A message without a sender goes out in the name of the session's user. This comes before the
  // check, so the check judges the sender that will really be written.
  if (m.Sender.Empty()) m.Sender.Fill_From_Current_User(session_id);
  if (const T_Result refused = Check_Acting_As(session_id, m.Sender.Dict_Id, m.Sender.Dict_Val); refused != 0)
    return refused;
  // From here on Receiver is set and is also in Receivers, whichever of the two the caller filled.
  // With Receivers 5 and 7 and no Receiver, 5 becomes the Receiver; with only a Receiver, the list
  // gets it as its single entry.
  if (m.Receiver.Empty() && m.Receivers.Count() > 0) m.Receiver.Copy_From(*m.Receivers.Get_Item(0));
  if (m.Receiver.Empty()) return NOT_OWNER;
  if (!m.Receivers.Find_Object(m.Receiver.Dict_Id, m.Receiver.Dict_Val)) m.Receivers.Insert_Head(m.Receiver);
  m.Resalah_Date = Get_Today();
  m.Resalah_Time = Get_Time_Text();
  // One id is shared by all rows of the message, while S_SERIAL tells the rows apart. An id the
  // caller already set is kept.
  if (Blank_Id(m.Resalah_Id)) m.Resalah_Id = new_record_serial(session_id);
  // Covers all the receivers' rows, so a failure at the third one also undoes the first two.
  // Send_Resalah_To_List calls this with its own transaction already open.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = 0;
  for (int i = 0; i < m.Receivers.Count() && result == 0; ++i) {
    // Only the first receiver's row is the base row. The sender's list reads base rows alone, so a
    // message to five receivers shows there once.
    auto row = Row_Of(session_id, m, *m.Receivers.Get_Item(i), i == 0);
    result = Add_Rec(session_id, "00", kTable, *row);
    // The message takes the base row's serial as its Row_Key, the key by which Mark later finds
    // the row of a sent message.
    if (result == 0 && i == 0)
      if (const O_Fld* serial = row->Fld_By_Name("S_SERIAL")) m.Row_Key = serial->AsText();
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

}  // namespace

T_Result O_Resalah::Save(std::string_view session_id) {
  // With mail off nothing is stored and the result is still 0.
  if (!Mail_On(session_id)) return 0;
  // A change of the table's structure commits on some engines: it comes before the unit of work (a
  // caller's unit made the table ready before it began).
  if (get_session_transaction_depth(session_id) == 0)
    if (const T_Result r = Prepare_Dureve_Table(session_id); r != 0) return r;
  return Store_Rows(session_id, *this);
}

O_Resalah* O_Resalah_List::Get_By_Row_Key(std::string_view row_key) const {
  for (const auto& m : f_items)
    if (m->Row_Key == row_key) return m.get();
  return nullptr;
}

O_Resalah* O_Resalah_List::Insert_Head(std::unique_ptr<O_Resalah> message) {
  f_items.insert(f_items.begin(), std::move(message));
  return f_items.front().get();
}

// Hands the message over to the caller; when the result is not used, the message is destroyed and
// pointers to it become invalid. A message not in the list gives null.
std::unique_ptr<O_Resalah> O_Resalah_List::Extract(const O_Resalah* message) {
  for (auto it = f_items.begin(); it != f_items.end(); ++it) {
    if (it->get() != message) continue;
    // The pointer is moved out before the erase, which would otherwise destroy the message along
    // with its slot.
    std::unique_ptr<O_Resalah> taken = std::move(*it);
    f_items.erase(it);
    return taken;
  }
  return nullptr;
}

T_Result Load_Resalah_List(O_Resalah_List& list, std::string_view session_id, T_Logic incremental,
                           T_Logic direction, std::string_view dict_id, std::string_view code) {
  // No table is treated as no mail, not as an error; the list then stays as it was.
  if (!Mail_On(session_id) || Table_Exist_By_Name(session_id, kTable) != 0) return 0;
  const bool sent = direction == LOGIC_TRUE;
  const bool increment = incremental == LOGIC_TRUE;
  // The oldest day is itself excluded by the ">" in the condition below. With 7 load days on
  // 2024-03-10, `lower` is 2024-03-03 and rows added from 2024-03-04 on are read. The limit holds
  // for incremental loads too.
  const std::string lower = Add_Days_To_Date(Get_Today(), -get_session_params(session_id).Dureve_load_days());
  O_Query q;
  q.Name = "Load_Resalah_List";
  // Puts a value among the query's bound values and returns the text that stands for it in the
  // SQL, so ids and codes never become part of the statement itself.
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(q.Bound_Values, platform::Value(std::string(v)));
  };
  const std::string user_dict = bind("S_USER");
  // The joins are outer ones because a sender or receiver may be a record of another dictionary,
  // or a user with no row any more; such a message is still listed, with no name.
  q.SQL = {"Select A.*, B.ANAME As RCV_DICT_VAL_ANAME, B.LNAME As RCV_DICT_VAL_LNAME,",
           "C.ANAME As SND_DICT_VAL_ANAME, C.LNAME As SND_DICT_VAL_LNAME",
           "From &S_DUREVE_TBL A",
           "Left Outer Join &S_USER_TBL B On (B.OBJ_TYPE = " + bind("U") +
               " And A.RCV_DICT_ID = " + user_dict + " And A.RCV_DICT_VAL = B.USER_ID)",
           "Left Outer Join &S_USER_TBL C On (C.OBJ_TYPE = " + bind("U") +
               " And A.SND_DICT_ID = " + bind("S_USER") + " And A.SND_DICT_VAL = C.USER_ID)",
           "Where A.COMP_NO = " + bind(get_session_comp_id(session_id))};
  if (sent) {
    q.SQL.push_back("And A.SND_DICT_ID = " + bind(Upper_Text(dict_id)) +
                    " And A.SND_DICT_VAL = " + bind(code));
    q.SQL.push_back("And A.IS_BASE = " + bind("1"));
    // A row with no sender status counts as not removed. The null has to be asked for by name,
    // since a comparison with null is never true and would hide the row.
    q.SQL.push_back("And (A.SND_STATUS Is Null Or A.SND_STATUS < " + bind("5_REMOVE") + ")");
  } else {
    q.SQL.push_back("And A.RCV_DICT_ID = " + bind(Upper_Text(dict_id)) +
                    " And A.RCV_DICT_VAL = " + bind(code));
    // Statuses are compared as text and their leading digit gives the order, so a row at "4_DEL"
    // is still loaded and one at "5_REMOVE" is not.
    q.SQL.push_back("And A.RESALAH_STATUS < " + bind("5_REMOVE"));
  }
  // Date and time are separate columns, hence the two-part condition. After a read at 2024-03-10
  // 09:15:00 it takes rows of later dates, and those of that date from 09:15:00 on. The ">="
  // rereads the last second, so that a row added later in that same second is not missed. With no
  // earlier read the condition is left out and the whole window is read.
  if (increment && !list.f_last_read_date.empty()) {
    const std::string date = bind(list.f_last_read_date);
    q.SQL.push_back("And (A.ADD_DATE > " + date + " Or (A.ADD_DATE = " + bind(list.f_last_read_date) +
                    " And A.ADD_TIME >= " + bind(list.f_last_read_time) + "))");
  }
  q.SQL.push_back("And A.ADD_DATE > " + bind(lower));
  // Oldest first, because each row is then put at the head of the list: the newest message ends up
  // on top. The serial settles messages of the same time.
  q.SQL.push_back("Order By A.RESALAH_DATE, A.RESALAH_TIME, A.S_SERIAL");
  // The new read time is set only after the condition above has used the old one, and before the
  // query opens, so a row added while it runs falls into the next read. A full load empties the
  // list instead and leaves the read time alone.
  if (increment) {
    list.f_last_read_date = Today_Greg_Text();
    list.f_last_read_time = Get_Time_Text();
  } else {
    list.Clear();
  }
  const T_Result result = q.Open_Query(session_id);
  if (result != 0) return result;
  for (q.First(); !q.Eof(); q.Next()) {
    // A row read before (the same second read twice) is held already.
    if (increment && list.Get_By_Row_Key(q.AsText_trim("S_SERIAL"))) continue;
    list.Insert_Head(Message_Of(q, sent));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The mailbox

T_Result O_Dureve::Set_Owner(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  // A refusal leaves the earlier owner in place. Accepting a new one changes only the owner; the
  // lists are filled by the next load.
  if (const T_Result refused = Check_Acting_As(session_id, dict_id, code); refused != 0) return refused;
  F_Dict_Id = Upper_Text(Trim_Text(dict_id));
  F_Dict_Val = Trim_Text(code);
  return 0;
}

std::string O_Dureve::Dict_Id(std::string_view) {
  return F_Dict_Id.empty() ? std::string("S_USER") : F_Dict_Id;
}

std::string O_Dureve::Dict_Val(std::string_view session_id) {
  // The shared mailbox follows whoever is logged in on the session.
  return F_Dict_Id.empty() ? get_session_user_id(session_id) : F_Dict_Val;
}

T_Result O_Dureve::Load_Dureve(std::string_view session_id) {
  F_session_id = std::string(session_id);
  if (!Mail_On(session_id)) return 0;
  // A location made before the mail's columns were declared gets them (the mailbox opens here).
  if (const T_Result r = Prepare_Dureve_Table(session_id); r != 0) return r;
  const std::string id = Dict_Id(session_id), val = Dict_Val(session_id);
  // Both lists are read anew, the sent ones first; if that fails, the received ones are not read.
  T_Result result = Load_Resalah_List(Send, session_id, LOGIC_FALSE, LOGIC_TRUE, id, val);
  if (result == 0) result = Load_Resalah_List(Receive, session_id, LOGIC_FALSE, LOGIC_FALSE, id, val);
  return result;
}

T_Result O_Dureve::Increment_Load_Dureve(std::string_view session_id) {
  F_session_id = std::string(session_id);
  if (!Mail_On(session_id)) return 0;
  // Marks the time for Poll_Dureve. Only Receive is read here, so newly sent messages enter Send
  // with the next full load.
  f_last_load_time = Now_Ms();
  return Load_Resalah_List(Receive, session_id, LOGIC_TRUE, LOGIC_FALSE, Dict_Id(session_id),
                           Dict_Val(session_id));
}

T_Result O_Dureve::Poll_Dureve(std::string_view session_id) {
  if (!Mail_On(session_id)) return 0;
  // The poll's own timer keeps the interval; this only spares a load just made (by the main window's
  // start, the mailbox, another caller). A whole interval here would pass over the timer's poll
  // whenever the last load came a moment after the timer started, and the mail would wait a second
  // interval.
  if (Now_Ms() - f_last_load_time < Get_Dureve_Interval(session_id) / 2) return 0;
  // With an interval of 180000 ms, a poll 60 seconds after the last load is skipped and one 100
  // seconds after it gets here.
  return Increment_Load_Dureve(session_id);
}

int O_Dureve::Unread_Count() const {
  int count = 0;
  for (int i = 0; i < Receive.Count(); ++i)
    if (Receive.Get(i)->Resalah_Status == T_Resalah_Status::rsUnread) ++count;
  return count;
}

O_Resalah* O_Dureve::Get_By_Row_Key(std::string_view row_key) const {
  // A message the user sent to himself is one row held in both lists. Receive is searched first,
  // so a status set by row key goes to the receiver's side of it.
  if (O_Resalah* m = Receive.Get_By_Row_Key(row_key)) return m;
  return Send.Get_By_Row_Key(row_key);
}

// Compares addresses, not row keys, because a message to oneself has the same key in both lists
// and only the object tells which side is meant.
bool O_Dureve::Is_Sent(const O_Resalah* message) const {
  for (int i = 0; i < Send.Count(); ++i)
    if (Send.Get(i) == message) return true;
  return false;
}

// Sets the status on the sender's or the receiver's side of one row. Which side is decided by
// whether `message` is the very object held in Send, so a message outside that list is treated as
// received.
T_Result O_Dureve::Mark(std::string_view session_id, O_Resalah& message, T_Resalah_Status status) {
  if (!Mail_On(session_id)) return 0;
  const bool sent = Is_Sent(&message);
  O_Flds key;
  // The key names the company and the mailbox's owner besides the serial, so a serial alone does
  // not reach a row that belongs to somebody else.
  key.Add_Text_Fld("S_SERIAL", message.Row_Key);
  key.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
  key.Add_Text_Fld(sent ? "SND_DICT_ID" : "RCV_DICT_ID", Dict_Id(session_id));
  key.Add_Text_Fld(sent ? "SND_DICT_VAL" : "RCV_DICT_VAL", Dict_Val(session_id));
  if (sent) key.Add_Logic_Fld("IS_BASE", LOGIC_TRUE);
  O_Flds data;
  const std::string today = Get_Today(), now = Get_Time_Text();
  // The sender's side has a status but no date columns. Leaving the others alone keeps the
  // receiver's view of the message unchanged.
  if (sent) {
    data.Add_Text_Fld("SND_STATUS", Resalah_Status2Text(status));
  } else {
    data.Add_Date_Fld(Status_Prefix(status) + "DATE", today);
    data.Add_Text_Fld(Status_Prefix(status) + "TIME", now);
    data.Add_Text_Fld("RESALAH_STATUS", Resalah_Status2Text(status));
  }
  const T_Result result = Update_Rec(session_id, kTable, key, data);
  if (result != 0) return result;
  // The held message changes only after the row did, so a failed update leaves both as they were.
  message.Resalah_Status = status;
  if (!sent) {
    switch (status) {
      case T_Resalah_Status::rsView:
        message.View_Date = today, message.View_Time = now;
        break;
      case T_Resalah_Status::rsRead:
        message.Read_Date = today, message.Read_Time = now;
        break;
      case T_Resalah_Status::rsDelete:
      case T_Resalah_Status::rsRemove:
        message.Delete_Date = today, message.Delete_Time = now;
        break;
      default:
        break;
    }
  }
  return 0;
}

// Marks every held message with this id as removed, then drops it from its list; the rows stay in
// the table. A failure stops the work, and the messages handled before it remain removed.
T_Result O_Dureve::Del_Resalah(std::string_view session_id, std::string_view resalah_id) {
  if (!Mail_On(session_id)) return 0;
  for (O_Resalah_List* list : {&Receive, &Send}) {
    // Runs from the end so that taking a message out does not shift those still to be visited.
    for (int i = list->Count() - 1; i >= 0; --i) {
      O_Resalah* m = list->Get(i);
      if (m->Resalah_Id != resalah_id) continue;
      // Mark must come before Extract: it looks for the message in Send to choose the side, and
      // Extract's unused result destroys the message.
      if (const T_Result r = Mark(session_id, *m, T_Resalah_Status::rsRemove); r != 0) return r;
      list->Extract(m);
    }
  }
  return 0;
}

O_Dureve& Shared_Dureve() {
  std::unique_ptr<O_Dureve>& holder = Shared_Holder();
  if (!holder) holder = std::make_unique<O_Dureve>();
  return *holder;
}

// References obtained from Shared_Dureve are invalid after this; the next call there makes a new,
// empty mailbox.
void Free_Shared_Dureve() {
  Shared_Holder().reset();
}

// ---------------------------------------------------------------------------------------------
// Module-level operations

std::int64_t Get_Dureve_Interval(std::string_view session_id) {
  // The parameter is in minutes: 5 gives 300000 ms, and 0 gives the default of 180000, three
  // minutes. The cast comes before the multiplication so that it is done in 64 bits.
  const std::int64_t ms = static_cast<std::int64_t>(get_session_params(session_id).Dureve_interval()) * 60000;
  return ms == 0 ? 180000 : ms;
}

namespace {

// The shared mailbox, emptied when another user now stands on the session than the one it was
// loaded for (a log-in as somebody else must not show the previous user's mail).
O_Dureve& Session_Dureve(std::string_view session_id) {
  static std::string loaded_for;
  O_Dureve& box = Shared_Dureve();
  // The owner is compared as dictionary and code together, for example "S_USER;5". Both come from
  // the session while the mailbox has no owner of its own, which is how a new log-in is noticed.
  const std::string owner = box.Dict_Id(session_id) + ";" + box.Dict_Val(session_id);
  if (owner != loaded_for) {
    box.Send.Clear();
    box.Receive.Clear();
    // Without a read date the next incremental load reads the whole window for the new user;
    // otherwise it would bring only mail added since the previous user's last read. The read time
    // may stay, as it is used only together with the date.
    box.Send.f_last_read_date.clear();
    box.Receive.f_last_read_date.clear();
    box.f_last_load_time = 0;
    loaded_for = owner;
  }
  return box;
}

}  // namespace

int Poll_Dureve_Unread_Count(std::string_view session_id) {
  if (!Mail_On(session_id)) return 0;
  O_Dureve& box = Session_Dureve(session_id);
  // The poll's result is not passed on: when it is skipped or fails, the count is that of the
  // messages already held.
  box.Poll_Dureve(session_id);
  return box.Unread_Count();
}

T_Result Refresh_Dureve(std::string_view session_id) {
  if (!Mail_On(session_id)) return 0;
  if (const T_Result r = Prepare_Dureve_Table(session_id); r != 0) return r;
  // Unlike the poll, this does not look at the time of the last load and reads at once.
  return Session_Dureve(session_id).Increment_Load_Dureve(session_id);
}

T_Result Set_Resalah_Status(std::string_view session_id, std::string_view row_key, T_Resalah_Status status) {
  if (!Mail_On(session_id)) return 0;
  O_Dureve& box = Session_Dureve(session_id);
  if (O_Resalah* m = box.Get_By_Row_Key(row_key)) return box.Mark(session_id, *m, status);
  // Not loaded: the row is stamped only when the user received it.
  O_Resalah stand_in;
  stand_in.Row_Key = std::string(row_key);
  return box.Mark(session_id, stand_in, status);
}

namespace {

void Make_Message(O_Resalah& m, std::string_view sender_dict_id, std::string_view sender_code,
                  std::string_view receiver_dict_id, std::string_view receiver_code,
                  std::string_view attach_dict_id, std::string_view attach_key, std::string_view asubject,
                  std::string_view lsubject, const T_Strings* body) {
  m.Sender.Dict_Id = Upper_Text(Trim_Text(sender_dict_id));
  m.Sender.Dict_Val = Trim_Text(sender_code);
  m.Receiver.Dict_Id = Upper_Text(Trim_Text(receiver_dict_id));
  m.Receiver.Dict_Val = Trim_Text(receiver_code);
  // The attachment is a reference to a record, by dictionary and key; without a dictionary there
  // is none.
  if (!Trim_Text(attach_dict_id).empty()) m.Attachments.Add_Item(attach_dict_id, attach_key, "", "");
  m.Subject.Resalah_ASubject = std::string(asubject);
  m.Subject.Resalah_LSubject = std::string(lsubject);
  if (body) m.Subject.Resalah_Body = *body;
}

}  // namespace

T_Result Send_Resalah(std::string_view session_id, std::string_view sender_dict_id,
                      std::string_view sender_code, std::string_view receiver_dict_id,
                      std::string_view receiver_code, std::string_view attach_dict_id,
                      std::string_view attach_key, std::string_view asubject, std::string_view lsubject,
                      const T_Strings* body) {
  if (!Mail_On(session_id)) return 0;
  O_Resalah m;
  Make_Message(m, sender_dict_id, sender_code, receiver_dict_id, receiver_code, attach_dict_id, attach_key,
               asubject, lsubject, body);
  return m.Save(session_id);
}

T_Result Send_Resalah_To_List(std::string_view session_id, std::string_view sender_dict_id,
                              std::string_view sender_code, std::string_view receiver_dict_id,
                              const T_Strings& receiver_codes, std::string_view attach_dict_id,
                              std::string_view attach_key, std::string_view asubject,
                              std::string_view lsubject, const T_Strings* body) {
  if (!Mail_On(session_id) || receiver_codes.empty()) return 0;
  // Inside a caller's transaction the table is taken as ready, because preparing it there could
  // commit the caller's work.
  if (get_session_transaction_depth(session_id) == 0)
    if (const T_Result r = Prepare_Dureve_Table(session_id); r != 0) return r;
  // One transaction around all the messages: either each receiver gets his own or nobody does. The
  // one Store_Rows opens for each message lies within it.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = 0;
  for (const std::string& code : receiver_codes) {
    // Each receiver gets a separate message with its own id and a receiver list of one, so he does
    // not see the others. An O_Resalah with several Receivers shares one id and shows them all.
    O_Resalah m;
    Make_Message(m, sender_dict_id, sender_code, receiver_dict_id, code, attach_dict_id, attach_key, asubject,
                 lsubject, body);
    result = Store_Rows(session_id, m);
    if (result != 0) break;
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

int Count_Record_Dureve(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  if (!Mail_On(session_id) || Table_Exist_By_Name(session_id, kTable) != 0) return 0;
  // The object's own rows: the receiver columns hold one whole pair, so code "1" never counts "12".
  O_Query q;
  q.Name = "Count_Record_Dureve";
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(q.Bound_Values, platform::Value(std::string(v)));
  };
  // Counts the messages received by the object and not yet deleted. The limit here is "4_DEL",
  // stricter than the list's "5_REMOVE", so a deleted message can still be listed without being
  // counted.
  q.SQL = {"Select Count(A.S_RESALAH) As DUREVE_COUNT",
           "From &S_DUREVE_TBL A",
           "Where A.COMP_NO = " + bind(get_session_comp_id(session_id)),
           "And A.RCV_DICT_ID = " + bind(Upper_Text(Trim_Text(dict_id))),
           "And A.RCV_DICT_VAL = " + bind(Trim_Text(code)),
           "And A.RESALAH_STATUS < " + bind("4_DEL")};
  // A query that cannot be opened gives 0, the same as an object without mail.
  if (q.Open_Query(session_id) != 0 || q.Eof()) return 0;
  return static_cast<int>(q.AsInt("DUREVE_COUNT"));
}

}  // namespace zyl
