// The embedded engine: one SQLite file shared by several processes. WAL lets readers run beside one
// writer; the busy timeout makes a second writer wait for the first instead of failing at once; write
// transactions take the write lock when they start (BEGIN IMMEDIATE), so two processes never both read
// under a deferred transaction and then deadlock on the upgrade.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/db/backend.h"

namespace zyl::platform {

namespace {

constexpr int kDefaultBusyTimeoutMs = 10000;
constexpr int kSchema_Retries = 10;

Db_Status status_of(int code) {
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Db_Status::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Db_Status::Busy;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
      return Db_Status::Not_Connected;
    case SQLITE_CONSTRAINT:
      if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return Db_Status::Duplicate_Key;
      return Db_Status::Error;
    default:
      return Db_Status::Error;
  }
}

Db_Status report(sqlite3* db, int code, Db_Error& error) {
  error.native_code = db ? sqlite3_extended_errcode(db) : code;
  error.status = status_of(error.native_code);
  if (error.status == Db_Status::Ok) error.status = Db_Status::Error;
  error.text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  error.sql_state.clear();
  return error.status;
}

class Sqlite_Statement final : public Backend_Statement {
 public:
  Sqlite_Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Sqlite_Statement() override { sqlite3_finalize(stmt_); }
  int read_only() const override { return sqlite3_stmt_readonly(stmt_) != 0 ? 1 : 0; }

  // Every run leaves the statement reset with its bindings cleared, however it ends (the texts are
  // bound without a copy: they are the caller's, alive only for the run); one cut short before (an
  // exception while reading rows) is reset here, else it would keep its read transaction open.
  Db_Status run(const std::vector<Value>& params, Result_Set* out, std::int64_t& rows_affected,
                Db_Error& error) override {
    if (sqlite3_stmt_busy(stmt_)) sqlite3_reset(stmt_);
    struct Settle {
      sqlite3_stmt* stmt;
      ~Settle() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
      }
    } settle{stmt_};
    const int expected = sqlite3_bind_parameter_count(stmt_);
    for (int i = 0; i < expected && static_cast<std::size_t>(i) < params.size(); ++i) {
      const int rc = bind(i + 1, params[static_cast<std::size_t>(i)]);
      if (rc != SQLITE_OK) return report(db_, rc, error);
    }
    if (out) prepare_columns(*out);
    int rc;
    bool any_row = false;
    for (int attempt = 0;; ++attempt) {
      while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
        // The engine prepares the statement again inside the step when the schema changed since
        // the last run (a column added to the table of a "Select *"): the columns described before
        // the step are the old statement's.
        if (out && !any_row && sqlite3_column_count(stmt_) != static_cast<int>(out->columns().size()))
          prepare_columns(*out);
        any_row = true;
        if (out) read_row(*out);
      }
      // The engine prepares a statement again by itself when the schema changed, but gives up when
      // it changes again while it does (other processes making their tables at the same moment).
      // Before the first row nothing has been read or written yet: the run is simply started over.
      if (rc != SQLITE_SCHEMA || any_row || attempt + 1 >= kSchema_Retries) break;
      sqlite3_reset(stmt_);
    }
    if (rc != SQLITE_DONE) return report(db_, rc, error);
    rows_affected = sqlite3_stmt_readonly(stmt_) ? 0 : sqlite3_changes64(db_);
    if (out) settle_columns(*out);
    return Db_Status::Ok;
  }

 private:
  int bind(int index, const Value& v) {
    switch (v.kind()) {
      case Value_Kind::Null:
        return sqlite3_bind_null(stmt_, index);
      case Value_Kind::Integer:
        return sqlite3_bind_int64(stmt_, index, v.as_integer());
      case Value_Kind::Real:
        return sqlite3_bind_double(stmt_, index, static_cast<double>(v.as_real()));
      case Value_Kind::Text: {
        // A null pointer would bind NULL: the empty text (a lent one may have no data) binds as "".
        const std::string_view t = v.text_view();
        return sqlite3_bind_text64(stmt_, index, t.empty() ? "" : t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      case Value_Kind::Blob: {
        const Bytes& b = *v.blob_ptr();
        if (b.empty()) return sqlite3_bind_zeroblob(stmt_, index, 0);
        return sqlite3_bind_blob64(stmt_, index, b.data(), b.size(), SQLITE_STATIC);
      }
    }
    return SQLITE_MISUSE;
  }

  // The columns of a prepared statement are described once: a statement that is run again (the
  // statement cache hands the same one to every keyed read) asks the engine for its declared types
  // and constraints no more. The engine prepares a statement again after a change of the schema;
  // a changed column count describes it again.
  void prepare_columns(Result_Set& out) {
    const int n = sqlite3_column_count(stmt_);
    if (!columns_ || static_cast<int>(columns_->size()) != n)
      columns_ = std::make_shared<const std::vector<Column_Info>>(describe_columns(n));
    out.share_columns(columns_);
  }

  std::vector<Column_Info> describe_columns(int n) {
    std::vector<Column_Info> columns(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto& c = columns[static_cast<std::size_t>(i)];
      const char* name = sqlite3_column_name(stmt_, i);
      c.name = name ? name : "";
      const char* decl = sqlite3_column_decltype(stmt_, i);
      if (decl) classify_declared_type(decl, c);
      const char* table = sqlite3_column_table_name(stmt_, i);
      const char* origin = sqlite3_column_origin_name(stmt_, i);
      const char* schema = sqlite3_column_database_name(stmt_, i);
      int not_null = 0;
      if (table && origin &&
          sqlite3_table_column_metadata(db_, schema, table, origin, nullptr, nullptr, &not_null, nullptr,
                                        nullptr) == SQLITE_OK)
        c.required = not_null != 0;
    }
    return columns;
  }

  void read_row(Result_Set& out) {
    const int n = sqlite3_column_count(stmt_);
    std::vector<Value> row(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const Column_Kind kind = out.columns()[static_cast<std::size_t>(i)].kind;
      Value& cell = row[static_cast<std::size_t>(i)];
      switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
          if (kind == Column_Kind::Float)
            cell = static_cast<long double>(sqlite3_column_int64(stmt_, i));
          else if (is_text_kind(kind))
            cell = Value(std::to_string(sqlite3_column_int64(stmt_, i)));
          else
            cell = static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i));
          break;
        case SQLITE_FLOAT:
          if (is_text_kind(kind))
            cell = Value(number_text(sqlite3_column_double(stmt_, i)));
          else
            cell = static_cast<long double>(sqlite3_column_double(stmt_, i));
          break;
        case SQLITE_TEXT: {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
          cell = std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
          break;
        }
        case SQLITE_BLOB: {
          const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, i));
          const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i));
          cell = p ? Bytes(p, p + size) : Bytes();
          break;
        }
        default:
          break;
      }
    }
    out.append_row(std::move(row));
  }

  // Expression columns have no declared type: take the kind of the first non-null value.
  static void settle_columns(Result_Set& out) {
    bool unknown = false;
    for (const Column_Info& column : out.columns()) unknown = unknown || column.kind == Column_Kind::Unknown;
    if (!unknown) return;
    std::vector<Column_Info> columns = out.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].kind != Column_Kind::Unknown) continue;
      Column_Kind kind = Column_Kind::Null;
      for (std::size_t r = 0; r < out.row_count(); ++r) {
        const Value& v = out.at(r, c);
        if (v.is_null()) continue;
        kind = v.kind() == Value_Kind::Integer ? Column_Kind::Integer
               : v.kind() == Value_Kind::Real  ? Column_Kind::Float
               : v.kind() == Value_Kind::Text  ? Column_Kind::Text
                                               : Column_Kind::Blob;
        break;
      }
      columns[c].kind = kind;
    }
    out.retype_columns(std::move(columns));
  }

  static bool is_text_kind(Column_Kind k) {
    return k == Column_Kind::Text || k == Column_Kind::Memo || k == Column_Kind::Date ||
           k == Column_Kind::Time || k == Column_Kind::Date_Time;
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  std::shared_ptr<const std::vector<Column_Info>> columns_;  // as described on the first run
};

class Sqlite_Backend final : public Backend {
 public:
  ~Sqlite_Backend() override { disconnect(); }

  Db_Status connect(const Connection_Settings& settings, Db_Error& error) override {
    disconnect();
    std::string path = settings.get_any({"DATABASE", "DATA_SOURCE"});
    // Stored names may come from Windows configuration files.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) {
      error = {Db_Status::Not_Connected, "SQLite: no database file given", 0, {}};
      return error.status;
    }
    // A new database file is its owner's only; SQLite gives its WAL and shared-memory files the
    // database file's mode, so they follow.
    if (path != ":memory:" && path.rfind("file:", 0) != 0) {
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd >= 0) ::close(fd);
    }
    // SQLite takes the setting only before its own start (which the first open makes); a process
    // that started it otherwise keeps SQLite's default, which changes only how much it writes.
    static const int journal_setting [[maybe_unused]] =
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kSqlite_Statement_Journal_Memory);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                      (kSqlite_Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
      report(db_, rc, error);
      error.status = Db_Status::Not_Connected;
      error.text = "SQLite: cannot open \"" + path + "\": " + error.text;
      disconnect();
      return error.status;
    }
    sqlite3_extended_result_codes(db_, 1);
    int timeout = kDefaultBusyTimeoutMs;
    if (settings.has("BUSY_TIMEOUT"))
      timeout = static_cast<int>(Value(settings.get("BUSY_TIMEOUT")).as_integer());
    sqlite3_busy_timeout(db_, timeout);
    // WAL is a property of the file; asking again on a WAL file changes nothing. ":memory:" stays as
    // it is (it has no WAL). The WAL is folded back into the file by SQLite's own automatic
    // checkpoint, at its own 1000 pages (kSqlite_Wal_Checkpoint_Pages): a larger limit saved nothing
    // measurable at synchronous FULL, where each commit's own sync outweighs the folds.
    // A page cache of kSqlite_Cache_Kb rather than SQLite's 2 MB: a save touches a few pages of
    // every index of the voucher tables, which at 2 MB were read from the file again and again once
    // the ledger held some thousands of vouchers.
    // Synchronous FULL (kSqlite_Synchronous): a commit returns only once its WAL frames are on the
    // disk, so a commit we report survives a power loss, not only a crash of the program; under
    // NORMAL the last commits before a power loss may be gone. Said here rather than left to the
    // library's build.
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF; PRAGMA synchronous=" +
                              std::string(kSqlite_Synchronous) + "; PRAGMA cache_size=-" +
                              std::to_string(kSqlite_Cache_Kb) + ";";
    // Turning a fresh file to WAL takes it whole; while another process is writing to it in the old
    // journal mode the engine refuses at once instead of waiting (waiting could deadlock both), so
    // the set-up is asked again until the busy timeout is used up.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    int setup_rc;
    while ((setup_rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK &&
           (setup_rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (setup_rc != SQLITE_OK) {
      report(db_, sqlite3_errcode(db_), error);
      error.text = "SQLite: cannot set up \"" + path + "\": " + error.text;
      disconnect();
      return error.status;
    }
    return Db_Status::Ok;
  }

  void disconnect() override {
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, data_version_}) sqlite3_finalize(stmt);
    begin_ = commit_ = rollback_ = data_version_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  bool has_handle() const override { return db_ != nullptr; }
  bool alive() override { return db_ != nullptr; }

  std::unique_ptr<Backend_Statement> prepare(const std::string& sql, Db_Error& error) override {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The engine reads the schema while it prepares; when another process changes it in that very
    // moment (first starts that make the tables side by side), it answers "schema has changed" once
    // it has retried on its own. Reading it again then is all it needs.
    int rc = SQLITE_SCHEMA;
    for (int attempt = 0; rc == SQLITE_SCHEMA && attempt < kSchema_Retries; ++attempt)
      rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT,
                              &stmt, &tail);
    if (rc != SQLITE_OK) {
      report(db_, rc, error);
      return nullptr;
    }
    if (!stmt) {
      error = {Db_Status::Error, "SQLite: the statement is empty", 0, {}};
      return nullptr;
    }
    // One statement per text: a second one after ";" would silently not run.
    for (const char* p = tail; p && *p; ++p) {
      if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
        sqlite3_finalize(stmt);
        error = {Db_Status::Error, "SQLite: more than one statement in one text", SQLITE_MISUSE, {}};
        return nullptr;
      }
    }
    return std::make_unique<Sqlite_Statement>(db_, stmt);
  }

  Db_Status execute_direct(const std::string& sql, Db_Error& error) override {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return report(db_, rc, error);
    return Db_Status::Ok;
  }

  Db_Status set_isolation(Isolation, Db_Error&) override { return Db_Status::Ok; }

  Db_Status begin(Db_Error& error) override { return run_kept(begin_, "BEGIN IMMEDIATE", error); }
  Db_Status commit(Db_Error& error) override { return run_kept(commit_, "COMMIT", error); }
  Db_Status rollback(Db_Error& error) override { return run_kept(rollback_, "ROLLBACK", error); }
  bool in_transaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

  bool change_counts(std::uint64_t& others, std::uint64_t& own, Db_Error& error) override {
    if (db_ == nullptr) return false;
    if (data_version_ == nullptr &&
        sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &data_version_, nullptr) !=
            SQLITE_OK) {
      report(db_, sqlite3_errcode(db_), error);
      return false;
    }
    const int rc = sqlite3_step(data_version_);
    const bool read = rc == SQLITE_ROW;
    if (read) {
      others = static_cast<std::uint64_t>(sqlite3_column_int64(data_version_, 0));
    } else {
      report(db_, rc, error);
    }
    sqlite3_reset(data_version_);
    own = static_cast<std::uint64_t>(sqlite3_total_changes64(db_));
    return read;
  }

  bool own_change_count(std::uint64_t& own) override {
    if (db_ == nullptr) return false;
    own = static_cast<std::uint64_t>(sqlite3_total_changes64(db_));
    return true;
  }

  Db_Status table_names(std::vector<std::string>& out, Db_Error& error) override {
    Result_Set rs;
    if (query("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' "
              "ESCAPE '\\' ORDER BY name",
              {}, rs, error) != Db_Status::Ok)
      return error.status;
    for (std::size_t r = 0; r < rs.row_count(); ++r) out.push_back(rs.at(r, 0).as_text());
    return Db_Status::Ok;
  }

  Db_Status table_columns(const std::string& table, std::vector<Column_Info>& out, Db_Error& error) override {
    Result_Set rs;
    if (query("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid", {Value(table)}, rs,
              error) != Db_Status::Ok)
      return error.status;
    for (std::size_t r = 0; r < rs.row_count(); ++r) {
      Column_Info c;
      c.name = rs.at(r, 0).as_text();
      classify_declared_type(rs.at(r, 1).as_text(), c);
      c.required = rs.at(r, 2).as_integer() != 0;
      out.push_back(std::move(c));
    }
    return Db_Status::Ok;
  }

 private:
  // The transaction statements run with every unit of work: prepared once per connection.
  Db_Status run_kept(sqlite3_stmt*& stmt, const char* sql, Db_Error& error) {
    if (stmt == nullptr) {
      const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
      if (rc != SQLITE_OK) return report(db_, rc, error);
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) report(db_, rc, error);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? Db_Status::Ok : error.status;
  }

  Db_Status query(const std::string& sql, const std::vector<Value>& params, Result_Set& out,
                  Db_Error& error) {
    auto st = prepare(sql, error);
    if (!st) return error.status;
    std::int64_t rows = 0;
    return st->run(params, &out, rows, error);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* data_version_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> make_sqlite_backend() {
  return std::make_unique<Sqlite_Backend>();
}

}  // namespace zyl::platform
