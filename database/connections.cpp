#include "database/connections.h"

#include <chrono>
#include <map>
#include <set>

#include <algorithm>

#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "database/sessions.h"
#include "platform/db/connection_string.h"

namespace zyl {

namespace {

T_Strings& Missing_Tables() {
  static T_Strings names;
  return names;
}

bool Is_Relative_Name(std::string_view name) {
  return name.size() >= 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/');
}

// The commit mark. A commit whose link is lost leaves its outcome unknown to the program, and a save
// reported as failed that did commit is entered again by the user. So every unit of work on a server
// writes, inside its transaction, the serial of the unit into its connection's row of the mark table
// (one row per connection, updated in place: the table stays small and no row waits for pruning).
// A row per connection and not per program: the sessions of one program have connections of their
// own, and a later unit of another session must not overwrite the serial a lost commit is looked up
// by. After a lost commit a new connection reads the row back: the unit's serial there means it
// committed. The read takes a share lock, so it waits for a commit still running on the server.
// The rows of connections gone for a week are removed when a program first uses the table.

// The connections (by connection string) whose mark table is known to exist in this process.
std::set<std::string>& Commit_Mark_Ready() {
  static std::set<std::string> ready;
  return ready;
}

constexpr std::int64_t kCommit_Mark_Kept_Seconds = 7 * 24 * 3600;

std::int64_t Epoch_Seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

T_Result Db_Status2Result(platform::Db_Status status, T_Result error_code) {
  switch (status) {
    case platform::Db_Status::Ok:
      return 0;
    case platform::Db_Status::Not_Connected:
      return DB_LINK_LOST;
    case platform::Db_Status::Busy:
      return DB_BUSY;
    default:
      return error_code;
  }
}

bool Is_Busy_Result(T_Result result) {
  return result == DB_BUSY;
}

bool Is_Link_Lost_Result(T_Result result) {
  return result == DB_LINK_LOST;
}

bool Is_Sqlite_Engine() {
  return O_Main_Data().DBE() == T_DBE::dbeSqlite;
}

// ---------------------------------------------------------------------------------------------
// The process-wide list

o_db_info_list& DB_Info_List() {
  // Never destroyed: connection objects owned by static holders may still leave it at exit.
  static o_db_info_list* list = new o_db_info_list;
  return *list;
}

void Close_All_DB_Infos() {
  o_db_info_list& list = DB_Info_List();
  while (list.count() > 0) list.Delete(list.count() - 1);
}

void Database_Shutdown() {
  Close_All_DB_Infos();
  platform::Connection::release_shared();
}

const T_Strings& Missing_Table_Diagnostics() {
  return Missing_Tables();
}

O_DB_Info* o_db_info_list::get_item(int index) const {
  return static_cast<O_DB_Info*>(get_obj(index));
}

O_DB_Info* o_db_info_list::get_db_info_by_server(std::string_view server, std::string_view database,
                                                 T_DB_TYPE) {
  shrink();
  for (int i = 0; i < count(); ++i) {
    O_DB_Info* info = get_item(i);
    if (info->Server_Name() == server && info->SQL_DB_Name() == database) return info;
  }
  return nullptr;
}

O_DB_Info* o_db_info_list::get_db_info_by_session_server(std::string_view session_id, std::string_view server,
                                                         T_DB_TYPE, std::string_view database) {
  shrink();
  const std::string up_server = Upper_Text(server);
  const std::string up_database = Upper_Text(database);
  for (int i = 0; i < count(); ++i) {
    O_DB_Info* info = get_item(i);
    if (Upper_Text(info->Server_Name()) == up_server && Upper_Text(info->SQL_DB_Name()) == up_database &&
        info->session_id() == session_id)
      return info;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// O_DB_Info: connection

O_DB_Info::~O_DB_Info() {
  // Give back the uses this object holds, so a connection shared with others closes when the last
  // holder goes (a running transaction of this object's own is rolled back by the close).
  if (f_connection && f_uses > 0) {
    int left = f_connection->tag() - f_uses;
    if (left > 0) {
      f_connection->set_tag(left);
    } else {
      f_connection->set_tag(0);
      f_connection->close();
    }
  }
  DB_Info_List().Remove(this);
  Bump_Prepare_Generation();
}

int O_DB_Info::tag() const {
  return f_connection ? f_connection->tag() : 0;
}

void O_DB_Info::tag(int count) {
  if (f_connection) f_connection->set_tag(count);
}

bool O_DB_Info::Connected() const {
  return f_connection && f_connection->connected();
}

bool O_DB_Info::In_Transaction() const {
  return f_connection && f_connection->in_transaction();
}

std::string O_DB_Info::DataBaseName() const {
  return f_connection ? DB_Name() : std::string{};
}

std::string O_DB_Info::Connection_String() const {
  const std::string kind = Driver_Part(f_db_data.Driver_Name);
  std::string native = f_db_data.Native_Driver_Name.empty() ? Native_Driver_Part(f_db_data.Driver_Name)
                                                            : f_db_data.Native_Driver_Name;
  std::string driver_id = kind == "ORACLE" ? std::string("Ora") : kind;
  std::string database = SQL_DB_Name();
  if ((kind == "SQLITE" || kind == "MSACCESS") && Is_Relative_Name(database)) {
    std::string folder = get_session_path(session_id());
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    database = folder + database.substr(2);
  }
  // Every value is quoted for the connection string, so a ";" in a password or a database name can
  // never add a key of its own.
  std::string text = "DRIVERID=" + platform::quote_connection_value(driver_id) +
                     ";SERVER=" + platform::quote_connection_value(f_db_data.Server_Name) +
                     ";DATABASE=" + platform::quote_connection_value(database) +
                     ";USER_NAME=" + platform::quote_connection_value(f_db_data.User_Name);
  if (!Trim_Text(f_db_data.Password).empty())
    text += ";PASSWORD=" + platform::quote_connection_value(f_db_data.Password);
  // The engine's own driver (an ODBC driver name or library) when the record names one.
  if (kind != "SQLITE" && !native.empty() && native != kind)
    text += ";DRIVER=" + platform::quote_connection_value(native);
  return text;
}

T_Result O_DB_Info::Open_DB() {
  T_Result result = DB_NO_DRIVER;
  const T_DBE engine = O_Main_Data().DBE();
  // Every engine of the engine file but ADO and Express reaches the one platform layer.
  if (engine != T_DBE::dbeADO && engine != T_DBE::dbeExpress && !Driver_Part(f_db_data.Driver_Name).empty()) {
    const std::string text = Connection_String();
    if (f_connection && !f_connection->connected() && f_connection->connection_string() != text) {
      f_connection.reset();  // the record changed since the last open
      f_uses = 0;
    }
    if (!f_connection) f_connection = platform::Connection::shared(text);
    // Inside an operation the user waits for as a whole a lost link starts its bound anywhere.
    f_connection->set_in_operation(get_session_operation_depth(session_id()) > 0);
    if (f_connection->connected()) {
      f_connection->set_tag(f_connection->tag() + 1);
      ++f_uses;
      read_owner_prefix();
      result = 0;
    } else {
      f_connection->set_tag(1);
      f_uses = 1;
      // Committed data only: another user's open work is not seen (nor counted) until it commits;
      // numbering stands on the unique keys, not on seeing others' rows early.
      f_connection->set_isolation(platform::Isolation::Read_Committed);
      if (f_connection->open() != platform::Db_Status::Ok) {
        Log_DB_Error("Can Not Open Db : ", f_connection->last_error_text());
        result = DB_CANNOT_OPEN;
      } else {
        read_owner_prefix();
        Dirty_Write_Bit = 0;
        result = 0;
        Bump_Prepare_Generation();
      }
    }
  }
  if (result == 0) DB_version.clear();
  // A connection opened inside its session's transaction joins it.
  if (result == 0 && !f_joining && !In_Transaction() && get_session_transaction_depth(session_id()) > 0) {
    T_Result joined = Start_Transaction();
    if (joined != 0) result = joined;
  }
  return result;
}

void O_DB_Info::Close_DB() {
  if (!f_connection) return;
  int left = f_connection->tag() - 1;
  f_connection->set_tag(left);
  if (f_uses > 0) --f_uses;
  if (left > 0) return;
  Raw_Close();
  f_connection->set_tag(0);
  Dirty_Write_Bit = 0;
  f_tables_read = false;
  f_uses = 0;
  f_connection.reset();  // it stays in the platform cache for the next open
  Bump_Prepare_Generation();
}

T_Result O_DB_Info::Raw_Close() {
  if (!f_connection) return 0;
  f_connection->close();
  return 0;
}

void O_DB_Info::Force_Close_DB() {
  if (!f_connection) return;
  f_connection->set_tag(0);
  Close_DB();
}

platform::Connection* O_DB_Info::connection() {
  if (!Connected() && Open_DB() != 0) return nullptr;
  return Connected() ? f_connection.get() : nullptr;
}

void O_DB_Info::Log_DB_Error(std::string_view prefix, std::string_view detail, bool with_role) const {
  std::string line(prefix);
  if (with_role) line += "db_type =<" + DB_Type2Code(DB_Type()) + "> ";
  line += "Driver =<" + Driver_Name() + ">  Server =<" + Server_Name() + "> Db Name =<" + DB_Name() +
          "> User Name = <" + User_Name() + ">";
  const std::string id = session_id();
  int repeats = 0;
  if (Log_Entry_Repeated(id, line + "\n" + std::string(detail), &repeats)) return;
  Open_Err_Log(id);
  if (repeats > 0) Write_Log_Line("(the next entry came " + std::to_string(repeats) + " more times since it was last written)");
  Write_Log_Line(line);
  Write_Log_Line(detail);
  Close_Err_Log();
}

bool Log_Entry_Repeated(std::string_view session_id, const std::string& entry, int* repeats_before) {
  // A server that is down makes every retry fail the same way, many times a second: an entry seen in
  // the last minute is not written again, and when it is written after that, it says how often it
  // came in between.
  struct T_Seen {
    std::chrono::steady_clock::time_point written;
    int repeats = 0;
  };
  static std::map<std::string, T_Seen> seen;
  const auto now = std::chrono::steady_clock::now();
  const std::string key = std::string(session_id) + '\x01' + entry;
  if (repeats_before) *repeats_before = 0;
  auto it = seen.find(key);
  if (it != seen.end() && now - it->second.written < std::chrono::seconds(60)) {
    ++it->second.repeats;
    return true;
  }
  if (it != seen.end() && repeats_before) *repeats_before = it->second.repeats;
  if (seen.size() > 256) seen.clear();
  seen[key] = {now, 0};
  return false;
}

T_Result O_DB_Info::Start_Transaction() {
  if (Is_Sql() != '1') return 0;
  const std::string id = session_id();
  // A unit of work outside the session's count is an operation of its own (the session's outermost
  // start ends the earlier one itself); a connection joining a running unit keeps the unit's bound.
  if (!f_joining && !In_Transaction() && get_session_transaction_depth(id) == 0) End_Operation();
  T_Result opened = 0;
  if (!Connected()) {
    f_joining = true;
    opened = Open_DB();
    f_joining = false;
  }
  if (!f_connection) {
    Log_DB_Error("start trans. Db : ", "start trans. for non exist db ");
    return Record_Session_Write_Result(id, opened != 0 ? opened : DB_NO_DRIVER);
  }
  if (!Connected()) {
    Log_DB_Error("start trans. error - Db  : ", "start trans. for closed db ");
    return Record_Session_Write_Result(id, opened != 0 ? opened : DB_NOT_OPENED);
  }
  if (!f_connection->in_transaction()) {
    prepare_commit_mark();
    const platform::Db_Status started = f_connection->start_transaction();
    if (started != platform::Db_Status::Ok) {
      Log_DB_Error("exception error in start trans. Db : ", f_connection->last_error_text());
      return Record_Session_Write_Result(id, started == platform::Db_Status::Busy ? DATA_BUSY : DB_ERROR);
    }
  }
  return 0;
}

T_Result O_DB_Info::end_Transaction() {
  T_Result result = 0;
  if (In_Transaction()) result = get_session_error_no(session_id()) != 0 ? rollback_step() : commit_step();
  End_Operation();  // with its reconnection and its look-up
  return result;
}

void O_DB_Info::End_Operation() {
  // Inside an operation the user waits for as a whole the bound goes on until that operation ends.
  if (get_session_operation_depth(session_id()) > 0) return;
  if (f_connection) f_connection->clear_deadline();
}

T_Result O_DB_Info::commit_step() {
  if (!f_connection) {
    Log_DB_Error("commit Db : ", "commit for non exist db ");
    return DB_NO_DRIVER;
  }
  if (Is_Sql() != '1') return DB_CANNOT_COMMIT;
  if (!Connected()) {
    Log_DB_Error("commit Db : ", "commit for closed db ");
    return DB_NOT_OPENED;
  }
  if (!f_connection->in_transaction()) {
    if (DB_Type() == T_DB_TYPE::DATA_DB_TYPE) Log_DB_Error("commit Db : ", "commit not in trans. db ", true);
    return DB_CANNOT_COMMIT;
  }
  const std::string serial = write_commit_mark();
  // The link died before the commit was sent: a server never commits a transaction whose client is
  // gone without its COMMIT, so nothing of the unit is stored.
  const bool lost_before = !f_connection->connected();
  const platform::Db_Status status =
      lost_before ? platform::Db_Status::Not_Connected : f_connection->commit();
  const bool committed = status == platform::Db_Status::Ok;
  const std::string error = committed ? std::string{} : f_connection->last_error_text();
  // The refresh closes the connection, which rolls back whatever a refused commit left running; after
  // a lost link it connects afresh.
  T_Result refreshed = refresh_DB();
  if (committed) {
    // What the server did is the answer: the unit is stored even when the link cannot be made again
    // just after it (the server went down); the next unit of work opens one. Answering the reconnect's
    // failure would have the user type a stored voucher again.
    if (refreshed != 0)
      Log_DB_Error("commit Db : ", "the unit of work was committed; the connection could not be opened again after it");
    return 0;
  }
  Log_DB_Error("commit Db error : ", error);
  if (status != platform::Db_Status::Not_Connected || !server_engine())
    return Db_Status2Result(status, DB_CANNOT_COMMIT);
  const T_Result outcome = lost_before ? DB_NOT_COMMITTED : commit_outcome(serial);
  if (outcome == 0) {
    Log_DB_Error("commit Db : ", "the link was lost at the commit; the unit of work " + serial +
                                     " was found committed");
  } else {
    Note_Link_Failure(outcome);
  }
  return outcome;
}

bool O_DB_Info::server_engine() const {
  return f_connection && f_connection->kind() != "SQLITE";
}

void O_DB_Info::prepare_commit_mark() {
  if (!server_engine() || Commit_Mark_Ready().count(f_connection->connection_string())) return;
  const bool maria = f_connection->kind() == "MYSQL";
  const std::string table = kCommit_Mark_Table;
  // Plain statements, outside any transaction (a CREATE would commit a running one on MariaDB).
  platform::Db_Status status = f_connection->execute(
      "CREATE TABLE IF NOT EXISTS " + table +
      " (CLIENT_ID VARCHAR(60) NOT NULL, UNIT_SERIAL VARCHAR(60) NOT NULL, MARK_TIME BIGINT NOT NULL, "
      "PRIMARY KEY (CLIENT_ID))" +
      (maria ? std::string(" ENGINE=InnoDB") : std::string{}));
  if (status == platform::Db_Status::Ok)
    status = f_connection->execute("DELETE FROM " + table + " WHERE MARK_TIME < ?",
                                   {platform::Value(Epoch_Seconds() - kCommit_Mark_Kept_Seconds)});
  if (status != platform::Db_Status::Ok) {
    Log_DB_Error("commit mark : ", f_connection->last_error_text());
    return;
  }
  Commit_Mark_Ready().insert(f_connection->connection_string());
}

const std::string& O_DB_Info::commit_mark_client() {
  if (f_commit_mark_client.empty()) f_commit_mark_client = New_Unique_Id();
  return f_commit_mark_client;
}

// Writes the unit's serial into this connection's row, inside the running transaction; the serial, or
// empty when no mark could be written (the unit then commits without one).
std::string O_DB_Info::write_commit_mark() {
  if (!server_engine() || !Commit_Mark_Ready().count(f_connection->connection_string())) return {};
  const std::string serial = New_Unique_Id();
  const std::string table = kCommit_Mark_Table;
  const std::vector<platform::Value> values = {platform::Value(serial), platform::Value(Epoch_Seconds()),
                                               platform::Value(commit_mark_client())};
  std::int64_t rows = 0;
  platform::Db_Status status = f_connection->execute(
      "UPDATE " + table + " SET UNIT_SERIAL = ?, MARK_TIME = ? WHERE CLIENT_ID = ?", values, &rows);
  if (status == platform::Db_Status::Ok && rows == 0)
    status = f_connection->execute("INSERT INTO " + table + " (UNIT_SERIAL, MARK_TIME, CLIENT_ID) VALUES (?, ?, ?)",
                                   values);
  if (status == platform::Db_Status::Ok) return serial;
  if (status != platform::Db_Status::Not_Connected) {
    // The table went away (a restored database): made again before the next unit.
    Log_DB_Error("commit mark : ", f_connection->last_error_text());
    Commit_Mark_Ready().erase(f_connection->connection_string());
  }
  return {};
}

// After a lost commit, on the connection the refresh made anew: 0 when the unit's serial is found,
// DB_NOT_COMMITTED when it is not, DB_COMMIT_UNKNOWN when it cannot be read.
T_Result O_DB_Info::commit_outcome(const std::string& serial) {
  if (serial.empty() || !Connected()) return DB_COMMIT_UNKNOWN;
  const std::string lock = f_connection->kind() == "MYSQL" ? " LOCK IN SHARE MODE" : "";
  platform::Result_Set row;
  if (f_connection->query("SELECT UNIT_SERIAL FROM " + std::string(kCommit_Mark_Table) + " WHERE CLIENT_ID = ?" +
                              lock,
                          {platform::Value(commit_mark_client())}, row) != platform::Db_Status::Ok) {
    Log_DB_Error("commit look-up : ", f_connection->last_error_text());
    return DB_COMMIT_UNKNOWN;
  }
  return row.row_count() == 1 && row.at(0, 0).as_text() == serial ? 0 : DB_NOT_COMMITTED;
}

void O_DB_Info::Note_Link_Failure(T_Result code) {
  const bool lost = !f_connection || f_connection->last_error().status == platform::Db_Status::Not_Connected;
  if (!lost && code != DB_NOT_COMMITTED && code != DB_COMMIT_UNKNOWN) return;
  const std::string where = f_connection ? f_connection->server_label() : Server_Name() + " / " + DB_Name();
  set_session_error_detail(session_id(), code, " -- الخادم " + where + " لم يستجب في الوقت المحدد أو انقطع الاتصال به",
                           " -- the server " + where + " did not answer in time or the link to it was lost");
}

T_Result O_DB_Info::rollback_step() {
  if (Is_Sql() != '1') return DB_ROLLED_BACK;
  if (!f_connection) {
    Log_DB_Error("rollback Db : ", "rollback for non exist db ");
    return DB_NO_DRIVER;
  }
  if (!Connected()) {
    Log_DB_Error("rollback Db : ", "rollback for closed db ");
    return DB_NOT_OPENED;
  }
  if (!f_connection->in_transaction()) {
    if (DB_Type() == T_DB_TYPE::DATA_DB_TYPE)
      Log_DB_Error("rollback Db : ", "rollback not in trans. db ", true);
    return DB_ROLLED_BACK;
  }
  const bool rolled_back = f_connection->rollback() == platform::Db_Status::Ok;
  const std::string error = rolled_back ? std::string{} : f_connection->last_error_text();
  T_Result refreshed = refresh_DB();
  if (!rolled_back) {
    Log_DB_Error("rollback Db error : ", error);
    return DB_ROLLED_BACK;
  }
  return refreshed;
}

T_Result O_DB_Info::refresh_DB() {
  if (!f_connection) {
    Log_DB_Error("refresh Db : ", "start trans. for non exist db ");
    return DB_NO_DRIVER;
  }
  T_Result closed = Raw_Close();
  if (f_connection->open() != platform::Db_Status::Ok) {
    Log_DB_Error("refresh Db error : ", f_connection->last_error_text());
    return DB_CANNOT_OPEN;
  }
  return closed;
}

void O_DB_Info::Read_Db_Tables() {
  if (f_tables_read) return;
  f_tables_read = true;
  force_Read_Db_Tables();
}

void O_DB_Info::force_Read_Db_Tables() {
  Existing_Tables.clear();
  platform::Db_Status status = platform::Db_Status::Not_Connected;
  if (Connected()) status = f_connection->table_names(Existing_Tables);
  // A database without tables yet (a fresh data location) is not a failure; a listing the engine
  // refused is.
  if (status != platform::Db_Status::Ok)
    Log_Session_Error(session_id(), Server_Name() + " -- " + DataBaseName() + " -- " + User_Name() +
                                        " -- Can not read database tables " +
                                        (f_connection ? f_connection->last_error_text() : std::string{}));
}

void O_DB_Info::read_owner_prefix() {
  const std::string before = DB_Owner;
  Read_Db_Tables();
  if (Existing_Tables.empty()) {
    if (Driver_Name() == "MSSQL") DB_Owner = "dbo.";
  } else {
    const std::string& first = Existing_Tables.front();
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = first.find('.', start)) != std::string::npos; start = at + 1)
      parts.push_back(first.substr(start, at - start));
    parts.push_back(first.substr(start));
    if (parts.size() >= 2) DB_Owner = parts[parts.size() - 2] + ".";
  }
  if (is_ado() && Driver_Name() == "MSSQL") DB_Owner = "dbo.";
  if (DB_Owner != before) Bump_Prepare_Generation();
}

void O_DB_Info::note_missing_table(const std::string& upper_name) {
  T_Strings& names = Missing_Tables();
  if (std::find(names.begin(), names.end(), upper_name) != names.end()) return;
  names.push_back(upper_name);
  Trace_Log("Table <" + upper_name + "> " + "is not exist in " + Server_Name() + "  - Database " +
            DataBaseName());
}

T_Result O_DB_Info::Table_Exist(std::string_view physical_name) {
  if (!Connected()) {
    // A server that cannot be reached is one answer (-1051), whatever asked first.
    const T_Result opened = Open_DB();
    if (opened != 0) return opened;
  }
  const std::string upper = Upper_Text(physical_name);
  bool found = false;
  if (Is_Sql() == '1') {
    Read_Db_Tables();
    for (const std::string& entry : Existing_Tables) {
      std::size_t dot = entry.rfind('.');
      if (Upper_Text(dot == std::string::npos ? entry : entry.substr(dot + 1)) == upper) {
        found = true;
        break;
      }
    }
  } else {
    found = File_Exists(physical_name) == '1';
  }
  if (found) return 0;
  note_missing_table(upper);
  return DB_TABLE_MISSING;
}

T_Result O_DB_Info::Exec_SQL(const std::string& sql, const std::vector<platform::Value>& params,
                             std::int64_t* rows_affected) {
  const std::string id = session_id();
  platform::Connection* c = connection();
  if (c == nullptr) return Record_Session_Write_Result(id, DB_NOT_OPENED);
  platform::Db_Status status = c->execute(sql, params, rows_affected);
  if (status == platform::Db_Status::Ok) {
    Dirty_Write_Bit = 1;
    return 0;
  }
  // The platform's error text holds the statement with its marks, never a bound value.
  Log_DB_Error("SQL EXEC. Database Error : ", c->last_error_text());
  const T_Result code = Db_Status2Result(status, DB_EXEC_ERROR);
  Note_Link_Failure(code);
  return Record_Session_Write_Result(id, code);
}

}  // namespace zyl
