#pragma once

// Internal mail ("Dureve"): short bilingual messages between dictionary objects (users, and records
// of any dictionary) kept in the database, one row of S_DUREVE_TBL per receiver.
//
// A message has a sender, receivers and attachments, each a reference to a dictionary object
// (dictionary id and code); lists of them are kept as text, the pairs joined by ";"
// ("S_USER;7;S_USER;12"), a ";" or "\" inside a piece written after a "\" so that any code comes
// back equal. All receiver rows of one message share its id (S_RESALAH); the first receiver's row
// carries IS_BASE "1" and stands for the message in its sender's sent list.
//
// The services act for the session's user: a message is sent from him (or from a record he may
// reach), and a mailbox is opened for him or for a record he may reach.
//
// Everything here is switched by the system parameter S_USE_DUREVE: while it is off every operation
// does nothing and answers 0.
//
// Ownership of rows. A mailbox reads and stamps only its owner's rows: received rows are those whose
// receiver is the owner, sent rows those whose sender is the owner. The sender's view of a sent
// message has a status of its own (SND_STATUS): a sender deleting a sent message marks that view
// only, and every receiver keeps his copy. Every value reaches the SQL bound, never spliced.
//
// Status of a row, upwards only: "0_NO" sent, "2_VIEW" seen in the list, "3_READ" opened, "4_DEL"
// deleted (kept in the deleted list), "5_REMOVE" removed (never loaded again).
//
// Polling. The main window's status panel asks for the unread count on its timer; the mailbox loads
// new rows only when Get_Dureve_Interval has passed on the application's clock since its last load,
// so a test moves a manual clock to drive it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// A reference to one dictionary object.
class O_Dict_Object_Val {
 public:
  std::string Dict_Id;
  std::string Dict_Val;
  std::string Dict_Val_AName;
  std::string Dict_Val_LName;

  void Copy_From(const O_Dict_Object_Val& other);
  // "<dict id>;<code>": the first piece the dictionary id (upper-cased), the second the code.
  void Copy_From_Text(std::string_view text);
  void Clear();
  // The session's user: "S_USER", his id and names.
  void Fill_From_Current_User(std::string_view session_id);
  bool Empty() const { return Dict_Id.empty() && Dict_Val.empty(); }
  bool Same(std::string_view dict_id, std::string_view code) const {
    return Dict_Id == dict_id && Dict_Val == code;
  }
};

class O_Dict_Object_Val_List {
 public:
  int Count() const { return static_cast<int>(f_items.size()); }
  O_Dict_Object_Val* Get_Item(int index) const;
  O_Dict_Object_Val* Add_Item(std::string_view dict_id, std::string_view code, std::string_view aname,
                              std::string_view lname);
  void Add(const O_Dict_Object_Val& item);
  void Insert_Head(const O_Dict_Object_Val& item);
  void Clear() { f_items.clear(); }
  void Copy_From(const O_Dict_Object_Val_List& other);

  // The pairs joined by ";"; the empty text for an empty list.
  std::string Get_AsText() const;
  // The items for display joined by "-": the dictionary's object name, " رقم :" or " No :" and the
  // code; an item of a dictionary the session does not know as "<dict id>,<code>".
  std::string Get_Arabic_AsText(std::string_view session_id) const;
  std::string Get_Latin_AsText(std::string_view session_id) const;
  // The text split at ";" into pairs (dictionary id, code); an odd last piece is dropped. With_Clear "1"
  // clears the list first.
  void Load_From_Text(T_Logic with_clear, std::string_view text);
  // The first item with exactly that id and code; null when none.
  O_Dict_Object_Val* Find_Object(std::string_view dict_id, std::string_view code) const;

 private:
  std::vector<std::unique_ptr<O_Dict_Object_Val>> f_items;
};

struct O_Resalah_Subject {
  std::string Resalah_ASubject;
  std::string Resalah_LSubject;
  T_Strings Resalah_Body;
};

class O_Resalah {
 public:
  std::string Resalah_Id;  // S_RESALAH, the same on every receiver's row
  std::string Row_Key;     // S_SERIAL of this row
  O_Dict_Object_Val Receiver;
  O_Dict_Object_Val Sender;
  O_Dict_Object_Val_List Receivers;
  O_Resalah_Subject Subject;
  O_Dict_Object_Val_List Attachments;
  T_Resalah_Status Resalah_Status = T_Resalah_Status::rsUnread;
  T_Resalah_Type Resalah_Type = T_Resalah_Type::rtInternal;
  std::string Resalah_Date, Resalah_Time;
  std::string load_Date, load_Time;
  std::string View_Date, View_Time;
  std::string Read_Date, Read_Time;
  std::string Delete_Date, Delete_Time;

  // Stores the message: one row per receiver, all in one unit of work (every row or none). The
  // receiver goes to the head of the receivers when missing from them; the message takes a new id
  // when it has none; an empty sender is the session's user. -1088 for a user as sender who is not the
  // session's, -1110 for a record secured from him; 0, or the database's code (nothing stored then).
  T_Result Save(std::string_view session_id);
};

class O_Resalah_List {
 public:
  int Count() const { return static_cast<int>(f_items.size()); }
  O_Resalah* Get(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  void Clear() { f_items.clear(); }
  O_Resalah* Get_By_Row_Key(std::string_view row_key) const;
  // Puts the message at the head of the list (the newest first).
  O_Resalah* Insert_Head(std::unique_ptr<O_Resalah> message);
  // Takes the message out of the list; null when it is not there.
  std::unique_ptr<O_Resalah> Extract(const O_Resalah* message);

  // The moment of the last incremental read ("YYYY-MM-DD", "hh:mm:ss"); both empty before any.
  std::string f_last_read_date;
  std::string f_last_read_time;

 private:
  std::vector<std::unique_ptr<O_Resalah>> f_items;
};

// Fills the list from the table: incremental "1" adds the rows added since the last incremental read
// and not held yet, "0" rebuilds the list; direction "0" the rows received by the object, "1" the
// messages it sent. Rows of the last SYS_DUREVE_LOAD_DAYS days, never removed ones, the newest first.
// 0 with the list unchanged while internal mail is off or the table does not exist.
T_Result Load_Resalah_List(O_Resalah_List& list, std::string_view session_id, T_Logic incremental,
                           T_Logic direction, std::string_view dict_id, std::string_view code);

// The mailbox of one dictionary object (the session's user while nobody set it).
class O_Dureve {
 public:
  std::string Dict_Id(std::string_view session_id);
  std::string Dict_Val(std::string_view session_id);
  // The owner set for the session's user: a user's mailbox only his own (-1088 for another's), a
  // record's only when the record is not secured from him (-1110). 0, or the refusal (owner unchanged).
  T_Result Set_Owner(std::string_view session_id, std::string_view dict_id, std::string_view code);

  T_Result Load_Dureve(std::string_view session_id);
  T_Result Increment_Load_Dureve(std::string_view session_id);
  // Loads new received rows unless the last load is less than half the poll interval old on the
  // application's clock (the poll's timer keeps the interval itself).
  T_Result Poll_Dureve(std::string_view session_id);
  int Unread_Count() const;
  O_Resalah* Get_By_Row_Key(std::string_view row_key) const;
  // Whether the message is one of the sent list's.
  bool Is_Sent(const O_Resalah* message) const;
  // Stamps the owner's view of the message: its received row, or for a sent message the sender's own
  // status. 0, -1225 when the row is not the owner's (nothing changed).
  T_Result Mark(std::string_view session_id, O_Resalah& message, T_Resalah_Status status);
  // The message of that id leaves the owner's view: his received row is removed for good, his sent
  // view marked removed (the receivers' rows stay). 0.
  T_Result Del_Resalah(std::string_view session_id, std::string_view resalah_id);

  std::int64_t f_last_load_time = 0;
  std::string F_session_id;
  O_Resalah_List Send;
  O_Resalah_List Receive;

 private:
  std::string F_Dict_Id;
  std::string F_Dict_Val;
};

// The current user's mailbox, shared by the poll, the status stamps and the mailbox form.
O_Dureve& Shared_Dureve();
void Free_Shared_Dureve();

// The poll interval in ms: SYS_DUREVE_INTERVAL minutes, 180000 when 0.
std::int64_t Get_Dureve_Interval(std::string_view session_id);
// Polls the shared mailbox and answers its unread count (0 while internal mail is off).
int Poll_Dureve_Unread_Count(std::string_view session_id);
T_Result Refresh_Dureve(std::string_view session_id);
// Stamps a row of the shared mailbox's owner (received first, then his sent view).
T_Result Set_Resalah_Status(std::string_view session_id, std::string_view row_key, T_Resalah_Status status);
T_Result Send_Resalah(std::string_view session_id, std::string_view sender_dict_id,
                      std::string_view sender_code, std::string_view receiver_dict_id,
                      std::string_view receiver_code, std::string_view attach_dict_id,
                      std::string_view attach_key, std::string_view asubject, std::string_view lsubject,
                      const T_Strings* body);
// One message to each code (each its own id), all in one unit of work: every receiver gets his or none does.
T_Result Send_Resalah_To_List(std::string_view session_id, std::string_view sender_dict_id,
                              std::string_view sender_code, std::string_view receiver_dict_id,
                              const T_Strings& receiver_codes, std::string_view attach_dict_id,
                              std::string_view attach_key, std::string_view asubject,
                              std::string_view lsubject, const T_Strings* body);
// The messages not deleted whose receivers hold exactly that pair (code "1" never counts "12").
int Count_Record_Dureve(std::string_view session_id, std::string_view dict_id, std::string_view code);

// The display names of an object: a user's from the users' table, any other from its dictionary.
// 0, or the look-up's code (names empty).
T_Result Dict_Object_Names(std::string_view session_id, std::string_view dict_id, std::string_view code,
                           std::string& aname, std::string& lname);

// Declares the mail table's columns (the module start: a location prepared afterwards has them).
void Declare_Dureve_Columns();
// The table made ready (its columns declared and added to a location made before them); 0 or the code.
T_Result Prepare_Dureve_Table(std::string_view session_id);

}  // namespace zyl
