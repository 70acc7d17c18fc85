#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/connection_string.h"
#include "platform/db/result_set.h"
#include "platform/db/value.h"

namespace zyl::platform {

// What every database call answers. Nothing throws out of this layer: a failure is a status, and the
// connection keeps the text and native code of the last error.
enum class Db_Status {
  Ok,
  Not_Connected,  // no physical connection, or it was lost
  Busy,           // another process holds the lock beyond the wait allowed
  Duplicate_Key,  // a unique key refused the row; nothing was stored
  Error,          // any other failure reported by the engine or by this layer
};

enum class Isolation { Engine_Default, Read_Uncommitted, Read_Committed };

// The WAL pages after which a SQLite commit folds the WAL back into the database file: SQLite's own
// automatic checkpoint at its own default, which the connections leave as it is.
inline constexpr int kSqlite_Wal_Checkpoint_Pages = 1000;
// The page cache of a SQLite connection, in KiB (it grows to this only as pages are read).
inline constexpr int kSqlite_Cache_Kb = 32768;
// How long a server connection waits for an answer (read) or to send (write) before the link counts
// as lost, unless its string gives READ_TIMEOUT / WRITE_TIMEOUT: a stalled server must not hold the
// user for minutes.
inline constexpr int kServer_Read_Timeout_Seconds = 30;
// How long a server connection waits for the server to take it (the log-in included): a start or a
// log-in against a server that is down says so within seconds instead of the driver's own limit.
inline constexpr int kServer_Connect_Timeout_Seconds = 5;
// The timeouts a server connection uses when its string gives none (seconds; 0 or less keeps the
// default). A process-wide setting for a site (or a test) whose server must be given up sooner.
void set_default_server_timeouts(int connect_seconds, int read_seconds);
int default_server_connect_timeout();
int default_server_read_timeout();
// The durability of every SQLite connection: FULL, a reported commit is on the disk (it survives a
// power loss). Benchmarks measure at this setting.
inline constexpr const char* kSqlite_Synchronous = "FULL";

// The statement journal SQLite keeps while a savepoint or a statement that may be undone alone runs
// (the original of each page it changes), held in memory up to this many bytes, on disk beyond.
// SQLite's own 64 KiB made every voucher of a bulk load (a savepoint each, tens of pages of the
// voucher tables and their indexes) write and rewrite a temporary file; a statement changing more
// (an UPDATE of a year of vouchers inside a unit of work) still goes to disk. A process-wide setting,
// made before SQLite's first connection.
inline constexpr int kSqlite_Statement_Journal_Memory = 4 << 20;
// Whether SQLite takes its own lock around every call on a connection (its serialized mode). A
// Connection is used by one thread at a time (its statement cache and last error are unguarded), so
// that lock guards nothing and costs a lock and an unlock per column of every row read: SQLite
// connections open in its multi-thread mode. Benchmarks open their raw side the same way.
inline constexpr bool kSqlite_Serialized = false;
struct Db_Error {
  Db_Status status = Db_Status::Ok;
  std::string text;       // never holds a bound value or a password
  int native_code = 0;    // the engine's own error number (SQLite extended code, server error number)
  std::string sql_state;  // ODBC SQLSTATE, empty for SQLite
};

class Backend;
class Backend_Statement;
class Connection;

// A prepared statement owned by its connection's cache and reused for every execution of the same
// text. The cache is bounded (least recently used out, closed on the server): a pointer from prepare()
// stays valid until the next prepare() on the same connection. Parameters are bound by position (from 0) or by name (":NAME" marks, case-blind) and stay
// bound until cleared or rebound. The bindings belong to the text, shared by every caller that prepares
// it: bind and run without other database calls in between. A statement must not outlive its connection; when
// the physical connection is replaced the statement prepares itself again on its next use.
class Statement {
 public:
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The text as the caller gave it (with its marks), safe to log.
  const std::string& text() const { return text_; }
  std::size_t parameter_count() const { return names_.size(); }
  const std::vector<std::string>& parameter_names() const { return names_; }
  // Every position bound by that name; empty when the statement has no such parameter.
  std::vector<std::size_t> parameter_positions(std::string_view name) const;

  Db_Status bind(std::size_t position, Value value);
  // Binds every mark of that name; Error when there is none.
  Db_Status bind(std::string_view name, Value value);
  void clear_bindings();

  // Runs the statement; rows_affected receives the engine's count of changed rows (0 for a select).
  Db_Status execute(std::int64_t* rows_affected = nullptr);
  // Runs the statement and fetches every row into out (emptied first).
  Db_Status query(Result_Set& out);

  // How often the statement ran and how often its text went to the engine's parser.
  std::uint64_t executions() const { return executions_; }
  std::uint64_t prepares() const { return prepares_; }

 private:
  friend class Connection;
  Statement(Connection* owner, std::string text);
  Db_Status run(Result_Set* out, std::int64_t* rows_affected);
  void release_handle();

  Connection* owner_;
  std::string text_;
  std::string positional_text_;
  std::vector<std::string> names_;
  std::vector<Value> values_;
  std::unique_ptr<Backend_Statement> handle_;
  std::uint64_t generation_ = 0;  // the physical connection the handle belongs to
  // The connection's schema changes when the handle was prepared: a server's driver keeps the result
  // columns it prepared with ("SELECT *" after a column was added fails there), so a handle older than
  // a schema change of its connection is prepared again.
  std::uint64_t schema_seen_ = 0;
  std::uint64_t executions_ = 0;
  std::uint64_t prepares_ = 0;
  bool changes_schema_ = false;  // CREATE, ALTER, DROP ...: each run counts in schema_changes()
};

// One database connection on SQLite (driver kind "SQLITE", the default) or on ODBC (every other kind).
// The connection string names the kind with DRIVERID (see README.md for the keys of each kind).
//
// Failure classes a caller can act on: Busy is a lock held too long or a deadlock victim (the unit of
// work may be retried as a whole); Not_Connected after a statement or commit is a lost link (the
// outcome of a cut-off commit is unknown until the data is read again).
//
// Logical and physical state: open() connects the physical handle if there is none (or it died) and
// marks the connection open; close() marks it closed and rolls back a running transaction, but keeps the
// physical handle and its prepared statements, so closing and reopening after every commit costs
// nothing. disconnect() really closes the handle. The use count (tag) is the callers' own bookkeeping
// for connections shared by string; this class only stores it.
class Connection {
 public:
  explicit Connection(std::string connection_string);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The process-wide connection shared by every caller that gives the same string (compared by
  // connection_share_key). Created closed on first request; lives until release_shared() or exit.
  static std::shared_ptr<Connection> shared(const std::string& connection_string);
  // Drops every shared connection (closing them physically). For the end of the process and tests.
  static void release_shared();

  const std::string& connection_string() const { return connection_string_; }
  // The driver kind ("SQLITE", "MYSQL", "MSSQL", ...).
  const std::string& kind() const { return kind_; }
  // Where the data lives, for the user's messages: "host:port / database" on a server, the file on
  // SQLite. Never holds the user or the password.
  std::string server_label() const;

  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }

  Db_Status open();
  void close();
  void disconnect();
  bool connected() const { return open_; }
  // True while a physical handle exists, whether or not the connection is logically open.
  bool has_physical_handle() const;
  // How often a physical connection was made: a reopen from the pool does not count.
  std::uint64_t physical_connects() const { return physical_connects_; }

  // Applies to transactions started after it. SQLite readers always see the last commit (WAL).
  Db_Status set_isolation(Isolation isolation);

  Db_Status start_transaction();
  Db_Status commit();
  Db_Status rollback();
  bool in_transaction() const;

  // The cached statement for this text, prepared on first request; nullptr (and last_error set) when
  // the connection is not open or the engine refuses the text. The pointer is valid until the next
  // prepare on this connection (which may evict it).
  Statement* prepare(const std::string& sql);
  // The hash the statement cache files a text under. A caller that runs the same text again and again
  // may keep it and give it with the text (the *_hashed calls), sparing the cache hashing the text
  // at every run; it must be text_hash of exactly that text.
  static std::size_t text_hash(std::string_view sql) { return std::hash<std::string_view>{}(sql); }
  // Whether the text is one statement that cannot change the database, as the engine judges it when
  // preparing: 1 read-only, 0 it writes (or is more than one statement), -1 the engine cannot tell
  // (the ODBC drivers: the caller keeps its own check), -2 the text could not be prepared.
  int read_only(const std::string& sql);
  // Prepare, bind by position, run.
  Db_Status execute(const std::string& sql, const std::vector<Value>& params = {},
                    std::int64_t* rows_affected = nullptr);
  Db_Status query(const std::string& sql, const std::vector<Value>& params, Result_Set& out);
  // As execute and query, the values lent to the statement for the run rather than copied into it:
  // params holds them again, unchanged, when the call returns (the statement keeps no binding of
  // them).
  Db_Status execute_lent(const std::string& sql, std::vector<Value>& params, std::int64_t* rows_affected = nullptr);
  Db_Status query_lent(const std::string& sql, std::vector<Value>& params, Result_Set& out);
  Db_Status execute_lent_hashed(const std::string& sql, std::size_t hash, std::vector<Value>& params,
                                std::int64_t* rows_affected = nullptr);
  Db_Status query_lent_hashed(const std::string& sql, std::size_t hash, std::vector<Value>& params, Result_Set& out);
  // Runs code-written text without preparing or caching it (DDL, pragmas, SET).
  Db_Status execute_direct(const std::string& sql);
  // Counts the direct statements run and the prepared ones that change a table's shape (CREATE,
  // ALTER, DROP, RENAME, TRUNCATE): what a caller learnt of the schema is stale when the count has
  // moved.
  std::uint64_t schema_changes() const { return schema_changes_; }
  std::size_t cached_statements() const { return cache_.size(); }
  // What a caller keeping rows it read needs to tell whether they may have changed since: the
  // physical link, the schema changes run here, the commits other connections (other processes, or
  // this one's other connections) made to the database, and the rows this connection changed. Equal
  // stamps: nobody wrote anything in between. False where the engine tells no such counts (servers)
  // or the connection is not open.
  struct Change_Stamp {
    std::uint64_t instance = 0;  // this connection object among all the process made
    std::uint64_t link = 0, schema = 0, others = 0, own = 0;
    bool operator==(const Change_Stamp&) const = default;
  };
  bool change_stamp(Change_Stamp& out);
  // The rows this connection changed, alone (no statement run): false as change_stamp.
  bool own_changes(std::uint64_t& own) const;
  // How many texts this connection has prepared (each text not found in the cache counts once).
  std::uint64_t statements_made() const { return statements_made_; }
  // At most this many prepared statements are kept; the least recently used one beyond it is closed
  // (also on the server, whose prepared-statement count is shared by every client). At least 1.
  static constexpr std::size_t Default_Statement_Cache_Limit = 200;
  std::size_t statement_cache_limit() const { return cache_limit_; }
  void set_statement_cache_limit(std::size_t limit);

  // Names of the tables and views, owner-qualified where the engine has owners ("GL.dbo.ACC_TABLE",
  // "gl.ACC_TABLE"); plain names on SQLite.
  Db_Status table_names(std::vector<std::string>& out);
  // The columns of a table as declared (name, kind, type name, size, scale, required); empty when the
  // table does not exist. Reads the catalogue only.
  Db_Status table_columns(const std::string& table, std::vector<Column_Info>& out);

  const Db_Error& last_error() const { return error_; }
  const std::string& last_error_text() const { return error_.text; }
  int last_native_code() const { return error_.native_code; }

  // One bound over an operation on a server. The timeouts bound each wait; an operation that lost
  // its link would otherwise wait again, for the reconnection and for the look-up of a lost commit,
  // each with its own full timeout. A link lost inside a transaction (the statement, the commit)
  // starts the count: the operation may take as long as the read timeout from the start of the call
  // that lost it, and no longer. Until the deadline is cleared a connection made anew waits at most
  // the time left (its connect and read timeouts shortened to it), and nothing is sent once the
  // time is up: the call answers Not_Connected at once. A caller may set the deadline itself.
  // The next start of a transaction clears it, and so does the caller when its operation ends; a
  // connection made with shortened timeouts is then dropped, so the next operation connects with
  // the full ones.
  void set_deadline(std::chrono::steady_clock::time_point at) { deadline_ = at; }
  // While a caller's operation runs (a whole save: its reads before the unit of work, the unit, the
  // look-ups after it), a link lost outside a transaction starts the count as well.
  void set_in_operation(bool on) { in_operation_ = on; }
  void clear_deadline();
  std::optional<std::chrono::steady_clock::time_point> deadline() const { return deadline_; }
  // The bound of one operation: the connection's read timeout.
  std::chrono::seconds operation_bound() const;

 private:
  friend class Statement;
  Db_Status fail(Db_Error error);
  Db_Status not_connected(const char* what);
  // The cached statement for the text when it takes that many values; nullptr (and the error set)
  // otherwise.
  Statement* prepare_for(const std::string& sql, std::size_t hash, std::size_t values, const char* what);
  Statement* prepare_hashed(const std::string& sql, std::size_t hash);
  Db_Status physical_connect();
  // Called before each call that waits for the engine: false (and the error set) when the deadline
  // has passed.
  bool call_starts(const char* what);
  void note(const Db_Error& error);
  void trim_cache();

  std::string connection_string_;
  std::string kind_;
  Connection_Settings settings_;
  std::string settings_error_;
  std::unique_ptr<Backend> backend_;
  std::uint64_t instance_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t physical_connects_ = 0;
  std::uint64_t schema_changes_ = 0;
  std::uint64_t statements_made_ = 0;
  bool open_ = false;
  bool broken_ = false;  // the engine reported the link lost: the next open connects afresh
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::chrono::steady_clock::time_point call_started_{};
  bool call_in_transaction_ = false;  // the last call ran inside a transaction
  bool in_operation_ = false;         // a caller's operation runs (set_in_operation)
  bool shortened_ = false;            // the physical connection was made with timeouts cut to a deadline
  int tag_ = 0;
  Isolation isolation_ = Isolation::Engine_Default;
  Db_Error error_;
  // Most recently used first; the map finds a text's place in the list.
  std::list<std::unique_ptr<Statement>> lru_;
  // A text looked up with the hash its caller kept.
  struct Hashed_Text {
    std::string_view text;
    std::size_t hash;
  };
  struct Text_Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return text_hash(text); }
    std::size_t operator()(const Hashed_Text& text) const { return text.hash; }
  };
  struct Text_Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const Hashed_Text& a, std::string_view b) const { return a.text == b; }
    bool operator()(std::string_view a, const Hashed_Text& b) const { return a == b.text; }
  };
  std::unordered_map<std::string, std::list<std::unique_ptr<Statement>>::iterator, Text_Hash, Text_Equal> cache_;
  std::size_t cache_limit_ = Default_Statement_Cache_Limit;
};

}  // namespace zyl::platform
