#pragma once

// O_DB_Info: the system's database connection. It describes one database (its connection record,
// company, module, owner prefix, the names of the tables the database holds) and opens it through
// the platform connection layer, sharing one platform connection with every object that describes
// the same connection string.
//
// Use count. The platform connection's tag counts the O_DB_Info objects that opened it:
//  1. Open_DB on a connection that is already open adds one; Open_DB that really opens sets it to 1;
//  2. Close_DB takes one away and closes only when it reaches 0; Force_Close_DB closes at once;
//  3. a failed open leaves the count at 1 and the connection in the platform cache, so the next
//     Open_DB tries again.
//
// Transactions. A connection runs at most one database transaction; the nesting is counted by the
// session (sessions.h). Start_Transaction joins a running transaction; end_Transaction commits, or
// rolls back when the session has recorded an error number, and then closes and reopens the
// connection (refresh_DB) so the next unit of work starts clean. A connection opened while its
// session's transaction runs joins it (Open_DB). Start_Transaction answers its failure: a caller
// that goes on writing after a failed start would write in autocommit, beyond any rollback. The
// failure is also recorded in the session, so the outermost end rolls back what came before.
//
// Writes. Exec_SQL runs a statement and, while the session's transaction runs, records every
// failure in the session (Record_Session_Write_Result): the outermost end then rolls back. Callers
// that run writes through the platform connection themselves record their results the same way.
//
// Logging. Every failure goes to the session's error log with the driver, server, database and user,
// never the password; statement texts are logged with their "?" marks, never a bound value.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"
#include "database/prepare_generation.h"
#include "database/connection_records.h"
#include "platform/db/connection.h"

namespace zyl {

class O_Flds;

// Result codes of this layer (texts in the message catalogue).
inline constexpr T_Result DB_NOT_OPENED = -1050;     // "DATABASE IS NOT OPENED"
inline constexpr T_Result DB_CANNOT_OPEN = -1051;    // "Can Not Open DB"
inline constexpr T_Result DB_CANNOT_COMMIT = -1052;  // "Can Not Commit DB"
inline constexpr T_Result DB_CANNOT_CLOSE = -1053;   // "Can Not Close DB"
inline constexpr T_Result DB_ROLLED_BACK = -1054;    // "Cancelling database operations .. Rollback is done"
inline constexpr T_Result DB_NO_DRIVER = -1055;      // no driver, or an engine that opens nothing
inline constexpr T_Result DB_ERROR = -1057;          // "Database Error"
inline constexpr T_Result DB_WRITE_ERROR = -1058;    // "Database Write Error"
inline constexpr T_Result DB_EXEC_ERROR = -1059;     // "SQL EXEC. Database Error"
inline constexpr T_Result DB_TABLE_MISSING = -1173;  // "DATA TABLE IS NOT EXIST"
// Another user holds the data past the wait allowed (a lock, a deadlock): "The Data Table is used by
// another user". Nothing was stored; the same work may succeed when tried again.
inline constexpr T_Result DATA_BUSY = -1162;

// The two failures a caller can act on. Busy: a lock held longer than the wait allowed, or a deadlock
// victim; nothing of the statement stayed, and the whole unit of work may be run again. Link lost:
// the connection broke under a statement or a commit; the next open reconnects, and a commit's
// outcome is unknown until the data is read again.
inline constexpr T_Result DB_BUSY = DATA_BUSY;            // -1162
inline constexpr T_Result DB_LINK_LOST = DB_NOT_OPENED;  // -1050
// The link was lost at a commit and the unit of work was looked up afterwards (by the serial it
// wrote): not found, so nothing of it is stored and it may be entered again ("not committed"); or
// the look-up itself could not be made, so whether it committed is not known.
inline constexpr T_Result DB_NOT_COMMITTED = -1065;
inline constexpr T_Result DB_COMMIT_UNKNOWN = -1066;
// The server table that holds, for each running program, the serial of its last unit of work.
inline constexpr const char* kCommit_Mark_Table = "S_COMMIT_MARK";
bool Is_Busy_Result(T_Result result);
bool Is_Link_Lost_Result(T_Result result);

// The result code of a platform status: 0 for Ok, -1050 when not connected (the link is lost),
// DATA_BUSY when busy, the given code otherwise.
T_Result Db_Status2Result(platform::Db_Status status, T_Result error_code = DB_EXEC_ERROR);

class O_DB_Info : public O_Plain_Object {
 public:
  // The owner is kept for the layers above (a session or a form); it is never freed here. The object
  // takes the current global session id and enters the process-wide connection list.
  explicit O_DB_Info(O_Plain_Object* owner = nullptr);
  ~O_DB_Info() override;
  O_DB_Info(const O_DB_Info&) = delete;
  O_DB_Info& operator=(const O_DB_Info&) = delete;

  O_Plain_Object* owner() const { return f_owner; }

  // ---------------------------------------------------------------------------------------------
  // Description

  const std::string& comp_id() const { return f_comp_id; }
  // A different company closes the connection and empties the record (Clear_DB_Data).
  void comp_id(std::string_view comp_id);
  std::string module_id;
  T_Strings Existing_Tables;
  O_Text Logical_Name;
  std::string DB_Owner;
  int Dirty_Write_Bit = 0;
  std::string DB_version;

  // The own session id, or the current global one when it is empty or in single-session mode.
  std::string session_id() const;
  void session_id(std::string_view id) { f_session_id = std::string(id); }

  const T_DB_Data& db_data() const { return f_db_data; }

  virtual std::string DB_Alias() const;
  virtual void Assign(const O_DB_Info& other);
  virtual void Load_from_Flds(const O_Flds& record);
  virtual std::unique_ptr<O_Flds> Convert2Flds() const;

  void Clear_DB_Data();
  void init_db_data();
  void assign_to_db_data(T_DB_Data& data) const;
  void assign_from_db_data(const T_DB_Data& data);
  void Assign_DB_Data(const O_DB_Info& other);
  void Assign_Not_Empty_DB_Data(const T_DB_Data& data);

  // Empty for an SQL driver, else the record's folder.
  std::string DB_Path() const;
  void DB_Path(std::string_view path) {
    f_db_data.DB_Path = std::string(path);
    Bump_Prepare_Generation();
  }
  std::string SQL_DB_Name() const;
  void SQL_DB_Name(std::string_view name);
  const std::string& Server_Name() const { return f_db_data.Server_Name; }
  void Server_Name(std::string_view v) {
    f_db_data.Server_Name = std::string(v);
    Bump_Prepare_Generation();
  }
  const std::string& Driver_Name() const { return f_db_data.Driver_Name; }
  void Driver_Name(std::string_view v) {
    f_db_data.Driver_Name = std::string(v);
    Bump_Prepare_Generation();
  }
  const std::string& User_Name() const { return f_db_data.User_Name; }
  void User_Name(std::string_view v) {
    f_db_data.User_Name = std::string(v);
    Bump_Prepare_Generation();
  }
  const std::string& Password() const { return f_db_data.Password; }
  void Password(std::string_view v) { f_db_data.Password = std::string(v); }
  // The native driver, or the driver kind when it is empty.
  std::string Native_Driver_Name() const;
  void Native_Driver_Name(std::string_view v) { f_db_data.Native_Driver_Name = std::string(v); }
  T_DB_TYPE DB_Type() const { return f_db_data.DB_Type; }
  void DB_Type(T_DB_TYPE type) {
    f_db_data.DB_Type = type;
    Bump_Prepare_Generation();
  }

  T_Logic Is_Sql() const;
  std::string DB_Name() const;      // SQL_DB_Name for SQL drivers, else DB_Alias
  std::string Actual_Name() const;  // SQL_DB_Name for SQL drivers, else DB_Path
  std::string Module_Sig() const;
  // Resolves a database name written relative to the data folder (".\" or "./").
  void Adjust_Db_Info();

  // The process-wide engine (the object's own data plays no part).
  static bool is_ado();
  static bool is_bde();
  static bool is_fdac();
  static bool is_express();
  static bool is_sqlite();

  // ---------------------------------------------------------------------------------------------
  // Connection

  // 0, -1051 (cannot open) or -1055 (no driver, or the engine ADO or Express). Whatever the result,
  // a connection opened while its session's transaction runs joins it.
  T_Result Open_DB();
  // One use less; the connection closes when none is left.
  virtual void Close_DB();
  // Closes the platform connection (its handle stays pooled); -1053 when that fails.
  virtual T_Result Raw_Close();
  void Force_Close_DB();
  bool Connected() const;
  // The platform connection, opened first when it is not open; nullptr when it cannot be opened.
  platform::Connection* connection();
  // Without opening: the platform connection the object holds, or nullptr.
  platform::Connection* platform_connection() const { return f_connection.get(); }
  std::string DataBaseName() const;
  bool In_Transaction() const;

  // 0, or the failure: -1051/-1055 when the database cannot be opened, -1050 when it is not
  // connected, -1057 when the engine refuses to start. A failure is logged and recorded as the
  // session's error number. Desktop drivers have no transactions: 0.
  T_Result Start_Transaction();
  // 0 when no transaction runs; else the rollback step when the session's error number is set,
  // otherwise the commit step. A refused commit answers -1162 (busy) or -1052. On a server, a commit
  // whose link is lost is looked up on a new connection by the serial the unit wrote (see
  // kCommit_Mark_Table): found answers 0, not found -1065, no answer -1066; never a failure that
  // committed. On SQLite a lost commit answers -1050.
  T_Result end_Transaction();
  T_Result refresh_DB();

  void Read_Db_Tables();
  void force_Read_Db_Tables();
  // 0, -1173 (missing) or -1055 (cannot open). Only the listed names are cut at their last ".".
  T_Result Table_Exist(std::string_view physical_name);

  // The use count shared by every object on the same platform connection; 0 without one.
  int tag() const;
  void tag(int count);

  // The connection string of the record (its password included; never log it).
  std::string Connection_String() const;

  // Runs one statement with its values bound; records a failure in the session while its
  // transaction runs; logs the failure with the statement text (marks only). 0 or the code.
  T_Result Exec_SQL(const std::string& sql, const std::vector<platform::Value>& params = {},
                    std::int64_t* rows_affected = nullptr);

  // Ends the operation whose bound the connection keeps after a lost link (see
  // platform::Connection::set_deadline): the end of a unit of work, the start of the next one.
  void End_Operation();

  // When the connection's last failure was a lost link (or a server that did not answer in time),
  // keeps for the message of code the words naming the server ("host:port / database").
  void Note_Link_Failure(T_Result code);

  // Writes a two-line entry in the session's error log: prefix + the connection description, then
  // the detail. With the role, "db_type =<code> " comes before "Driver".
  void Log_DB_Error(std::string_view prefix, std::string_view detail, bool with_role = false) const;

 private:
  T_Result commit_step();
  T_Result rollback_step();
  bool server_engine() const;
  void prepare_commit_mark();
  std::string write_commit_mark();
  T_Result commit_outcome(const std::string& serial);
  const std::string& commit_mark_client();
  void read_owner_prefix();
  void note_missing_table(const std::string& upper_name);

  O_Plain_Object* f_owner;
  // This connection's row in the commit-mark table, made on first use.
  std::string f_commit_mark_client;
  std::string f_comp_id;
  std::string f_session_id;
  T_DB_Data f_db_data;
  bool f_tables_read = false;
  bool f_joining = false;  // Open_DB and Start_Transaction call each other: one level only
  int f_uses = 0;          // the uses of the shared count this object holds, given back when it dies
  std::shared_ptr<platform::Connection> f_connection;
};

// O_DB_Info for the locations database ("ZYLLOC.CFG" of the program folder).
class O_loc_DB_Info : public O_DB_Info {
 public:
  using O_DB_Info::O_DB_Info;
};

// A session's system database: module "00", company "000", role SYS_DB_TYPE.
class O_Sys_DB_Info : public O_DB_Info {
 public:
  explicit O_Sys_DB_Info(O_Plain_Object* owner = nullptr);
};

// A list of connection objects. It never frees them unless its owner says so (clear_data): the
// process-wide list only refers to every live O_DB_Info; a session's list owns its connections.
class o_db_info_list : public O_List {
 public:
  O_DB_Info* get_item(int index) const;
  void shrink() { pack(); }
  // After shrink: the first object whose server and database names equal the texts exactly; the
  // role is not compared.
  O_DB_Info* get_db_info_by_server(std::string_view server, std::string_view database, T_DB_TYPE role);
  // After shrink: upper-cased server and database equal, session id equal exactly.
  O_DB_Info* get_db_info_by_session_server(std::string_view session_id, std::string_view server,
                                           T_DB_TYPE role, std::string_view database);
};

// True when the same entry (its text) was logged for the session less than a minute ago: the caller
// then writes nothing. repeats_before receives how often a re-written entry was held back before.
bool Log_Entry_Repeated(std::string_view session_id, const std::string& entry, int* repeats_before = nullptr);

// True when the process's database engine is SQLite (the test is_sqlite makes, without an object).
bool Is_Sqlite_Engine();

// Every O_DB_Info from its construction to its destruction (not owned).
o_db_info_list& DB_Info_List();
// At shut-down: empties the process-wide list from the end (the objects stay with their owners).
void Close_All_DB_Infos();
// The database layer's end, once at the program's shut-down: Close_All_DB_Infos, then every shared
// platform connection is closed (a running transaction rolled back, prepared statements closed).
void Database_Shutdown();
// The upper-cased names of tables reported missing, each once.
const T_Strings& Missing_Table_Diagnostics();

}  // namespace zyl
