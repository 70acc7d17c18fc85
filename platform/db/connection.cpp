/*
 * Keeps one database link behind a logical open/closed state and runs SQL through a cache of
 * prepared statements. A text goes through prepare, which finds or makes its statement; the values
 * are then bound, and Statement::run sends them to the backend. The generation and schema counters
 * tell run when a cached handle is stale and has to be prepared again. Failures go through
 * Connection::fail, which stores the last error and closes a lost link, so the caller must open
 * again before the next call. A deadline can bound a whole operation: call_starts refuses work
 * once it has passed, and physical_connect shortens the server timeouts to what is left.
 */
#include "platform/db/connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/db/backend.h"
#include "platform/db/placeholders.h"

namespace zyl::platform {

namespace {

// Changes only the ASCII letters a to z, whatever the locale; other bytes, UTF-8 sequences
// included, pass unchanged.
std::string upper_text(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void replace_all(std::string& text, const std::string& what, const std::string& with) {
  // An empty search text is found at every position, so the loop below would never end. The search
  // resumes behind the inserted text, so a replacement that contains the searched text is not
  // replaced again.
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Engines quote the offending value in some messages ("Duplicate entry 'X' for key ..."). The text is
// logged, so every quoted part that holds a bound value becomes '?', and any longer value is cut out
// wherever it stands.
std::string without_values(std::string text, const std::vector<Value>& values) {
  std::vector<std::string> shown;
  for (const auto& v : values) {
    if (v.is_null()) continue;
    std::string t = v.as_text();
    // An empty value is skipped because it would be found inside every quoted part and blank them
    // all.
    if (!t.empty()) shown.push_back(std::move(t));
  }
  if (shown.empty()) return text;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // Quotes are taken in pairs from the left, and at an unpaired one the rest is copied as it
    // stands. With "A1" bound, "Duplicate entry 'A1' for key 'PK'" becomes "Duplicate entry '?'
    // for key 'PK'". A quoted part is blanked even when the value is only a piece of it.
    const std::size_t open = text.find('\'', i);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string::npos) break;
    const std::string inner = text.substr(open + 1, close - open - 1);
    bool holds = false;
    for (const auto& s : shown)
      if (inner.find(s) != std::string::npos) holds = true;
    out.append(text, i, open - i);
    out += holds ? "'?'" : text.substr(open, close - open + 1);
    i = close + 1;
  }
  out.append(text, i, std::string::npos);
  // A longer value is cut out wherever it stands as a word of its own; inside a longer word (an
  // SQLSTATE "40001" holding a value "001", a column name) it is not the value and stays.
  const auto word_byte = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  for (const auto& s : shown) {
    // Values of one or two bytes are masked only inside quotes; cutting out every free-standing
    // "1" or "NO" would make the message unreadable.
    if (s.size() < 3) continue;
    for (std::size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) {
      // An edge counts as a word boundary when either the neighbouring byte or the value's own
      // outer byte is not a word byte. For "001" in "40001" the byte before the match is '0' and
      // the value starts with '0', so the match does not start a word and is kept.
      const bool starts = at == 0 || !word_byte(out[at - 1]) || !word_byte(s.front());
      const bool ends = at + s.size() >= out.size() || !word_byte(out[at + s.size()]) || !word_byte(s.back());
      if (!starts || !ends) continue;
      out.replace(at, s.size(), "?");
    }
  }
  return out;
}

// Process-wide and atomic, because connections on different threads may read them while another
// thread sets them.
std::atomic<int> g_connect_timeout{kServer_Connect_Timeout_Seconds};
std::atomic<int> g_read_timeout{kServer_Read_Timeout_Seconds};

// A function-local static is built on first use, so a shared connection can be asked for even
// while other static objects are still being constructed.
std::mutex& shared_mutex() {
  static std::mutex m;
  return m;
}

// Touch this map only while holding shared_mutex().
std::map<std::string, std::shared_ptr<Connection>>& shared_connections() {
  static std::map<std::string, std::shared_ptr<Connection>> list;
  return list;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Statement

Statement::Statement(Connection* owner, std::string text) : owner_(owner), text_(std::move(text)) {
  // One value slot is made for each mark, so a name used twice in the text has two slots. The
  // number of slots stays fixed for the statement's life, and prepare_for compares the caller's
  // values against it.
  Positional_Text p = make_positional(text_);
  positional_text_ = std::move(p.text);
  names_ = std::move(p.names);
  values_.resize(names_.size());
  changes_schema_ = changes_schema(text_);
}

Statement::~Statement() = default;

std::vector<std::size_t> Statement::parameter_positions(std::string_view name) const {
  std::vector<std::size_t> out;
  // The leading colon is optional and case is ignored: both ":id" and "ID" find positions 0 and 1
  // in "A = :Id OR B = :ID". A mark without a name is never matched and can be bound only by
  // position.
  const std::string key = upper_text(name.size() > 0 && name.front() == ':' ? name.substr(1) : name);
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (!names_[i].empty() && upper_text(names_[i]) == key) out.push_back(i);
  return out;
}

Db_Status Statement::bind(std::size_t position, Value value) {
  // Positions count from 0 while the message counts from 1: position 2 on a statement with two
  // marks is reported as parameter 3.
  if (position >= values_.size()) {
    return owner_->fail(
        {Db_Status::Error,
         "bind: the statement has no parameter " + std::to_string(position + 1) + ": " + text_,
         0,
         {}});
  }
  values_[position] = std::move(value);
  return Db_Status::Ok;
}

Db_Status Statement::bind(std::string_view name, Value value) {
  const auto positions = parameter_positions(name);
  if (positions.empty())
    return owner_->fail({Db_Status::Error,
                         "bind: the statement has no parameter :" + std::string(name) + ": " + text_,
                         0,
                         {}});
  // The copies for the later marks are made first, since the move into the first mark leaves the
  // source value unspecified.
  for (std::size_t i = 1; i < positions.size(); ++i) values_[positions[i]] = value;
  values_[positions.front()] = std::move(value);
  return Db_Status::Ok;
}

void Statement::clear_bindings() {
  for (auto& v : values_) v = Value();
}

Db_Status Statement::execute(std::int64_t* rows_affected) {
  return run(nullptr, rows_affected);
}

Db_Status Statement::query(Result_Set& out) {
  out.reset({});
  return run(&out, nullptr);
}

void Statement::release_handle() {
  // Only the engine's handle goes; the text and the bindings stay. The next run sees the empty
  // handle and prepares again, which is how a statement outlives a replaced link.
  handle_.reset();
}

Db_Status Statement::run(Result_Set* out, std::int64_t* rows_affected) {
  if (rows_affected) *rows_affected = 0;
  if (!owner_->open_) return owner_->not_connected("run a statement");
  if (!owner_->call_starts("run a statement")) return owner_->error_.status;
  Db_Error error;
  // A handle is reused only if it belongs to the present physical link and no schema change was
  // counted since it was prepared. After a reconnection, each cached statement therefore prepares
  // itself again at its own next run, not all at once.
  if (!handle_ || generation_ != owner_->generation_ || schema_seen_ != owner_->schema_changes_) {
    handle_.reset();
    handle_ = owner_->backend_->prepare(positional_text_, error);
    ++prepares_;
    generation_ = owner_->generation_;
    schema_seen_ = owner_->schema_changes_;
    if (!handle_) {
      error.text += " -- statement: " + text_;
      return owner_->fail(std::move(error));
    }
  }
  std::int64_t rows = 0;
  ++executions_;
  // Counted before the run, as for a direct statement: a failed DDL may have changed part of it
  // (a server commits DDL by itself).
  if (changes_schema_) ++owner_->schema_changes_;
  const Db_Status status = handle_->run(values_, out, rows, error);
  if (status != Db_Status::Ok) {
    // Rows fetched before the failure are dropped, so a caller never takes part of a result for
    // the whole.
    if (out) out->reset({});
    // The values are masked before the statement text is appended, so the masking cannot alter the
    // text, which carries marks in place of the bound values.
    error.text = without_values(std::move(error.text), values_) + " -- statement: " + text_;
    return owner_->fail(std::move(error));
  }
  if (rows_affected) *rows_affected = rows;
  owner_->error_ = {};
  return Db_Status::Ok;
}

// ---------------------------------------------------------------------------------------------------
// Connection

namespace {
// Numbers start at 1 and are not reused, so a change stamp from a destroyed connection cannot
// match one from a new object at the same address.
std::atomic<std::uint64_t> g_connection_instances{0};
}  // namespace

Connection::Connection(std::string connection_string)
    : connection_string_(std::move(connection_string)), instance_(++g_connection_instances) {
  // A constructor has no status to return, so a bad string is remembered here and reported by
  // physical_connect at the first open.
  if (!settings_.parse(connection_string_, settings_error_)) settings_ = {};
  kind_ = settings_.kind();
}

Connection::~Connection() {
  disconnect();
}

std::shared_ptr<Connection> Connection::shared(const std::string& connection_string) {
  std::lock_guard lock(shared_mutex());
  auto& list = shared_connections();
  // Strings with the same share key get the same object, built from whichever string came first.
  // The connection is created closed, so the lock is not held while a server answers.
  const std::string key = connection_share_key(connection_string);
  auto it = list.find(key);
  if (it == list.end()) it = list.emplace(key, std::make_shared<Connection>(connection_string)).first;
  return it->second;
}

void Connection::release_shared() {
  std::map<std::string, std::shared_ptr<Connection>> gone;
  {
    std::lock_guard lock(shared_mutex());
    // The list is emptied under the lock, but the connections are destroyed after it is released,
    // so a slow disconnect does not block shared(). A connection someone still holds lives until
    // that last pointer goes.
    gone.swap(shared_connections());
  }
}

std::string Connection::server_label() const {
  const std::string database = settings_.get("DATABASE");
  if (kind_ == "SQLITE") return database;
  std::string server = settings_.get("SERVER");
  const std::string port = settings_.get("PORT");
  // SERVER "db1", PORT "3306" and DATABASE "gl" give "db1:3306 / gl"; a server text that already
  // contains a colon is left as it is.
  if (!port.empty() && server.find(':') == std::string::npos) server += ":" + port;
  if (server.empty()) server = settings_.get("DSN");
  return database.empty() ? server : server + " / " + database;
}

bool Connection::has_physical_handle() const {
  return backend_ && backend_->has_handle();
}

void set_default_server_timeouts(int connect_seconds, int read_seconds) {
  // Zero or less restores the built-in default rather than meaning no limit.
  g_connect_timeout = connect_seconds > 0 ? connect_seconds : kServer_Connect_Timeout_Seconds;
  g_read_timeout = read_seconds > 0 ? read_seconds : kServer_Read_Timeout_Seconds;
}

int default_server_connect_timeout() {
  return g_connect_timeout;
}

int default_server_read_timeout() {
  return g_read_timeout;
}

Db_Status Connection::fail(Db_Error error) {
  // A backend that failed without setting a status must not look like a success to callers, who
  // test only the returned status.
  if (error.status == Db_Status::Ok) error.status = Db_Status::Error;
  // The engine lost the link under an open connection: it is closed now, and the next open connects
  // afresh instead of reusing the dead handle.
  if (error.status == Db_Status::Not_Connected && open_) {
    open_ = false;
    broken_ = true;
    // What follows in the unit of work (a reconnection, a lost commit's look-up) shares the bound
    // of the call that lost the link.
    if ((call_in_transaction_ || in_operation_) && !deadline_) deadline_ = call_started_ + operation_bound();
  }
  error_ = std::move(error);
  return error_.status;
}

Db_Status Connection::not_connected(const char* what) {
  // The connection is already closed here, so fail() only records the error: it neither marks the
  // link broken nor starts a deadline.
  return fail(
      {Db_Status::Not_Connected, std::string("cannot ") + what + ": the database is not open", 0, {}});
}

bool Connection::call_starts(const char* what) {
  call_started_ = std::chrono::steady_clock::now();
  // The transaction state is noted before the call, because fail() needs to know how things stood
  // when the call began, not after the link went.
  call_in_transaction_ = backend_ && backend_->in_transaction();
  if (!deadline_ || call_started_ < *deadline_) return true;
  // Not_Connected on an open connection makes fail() close it and mark it broken, so running out
  // of time has the same effect as losing the link.
  fail({Db_Status::Not_Connected,
        std::string("cannot ") + what + ": the operation's time is up (the server did not answer in time)", 0, {}});
  return false;
}

std::chrono::seconds Connection::operation_bound() const {
  // A missing or non-numeric setting reads as 0 and falls back to the process default.
  const long given = std::strtol(settings_.get("READ_TIMEOUT").c_str(), nullptr, 10);
  return std::chrono::seconds(given > 0 ? given : default_server_read_timeout());
}

void Connection::clear_deadline() {
  deadline_.reset();
  // Inside a transaction the shortened link has to stay, since dropping it would lose the work.
  // The flag stays set too, so a later call made outside a transaction drops the link.
  if (!shortened_ || in_transaction()) return;
  // Made with the time left of a failed operation: the next one connects with the full timeouts.
  open_ = false;
  for (auto& statement : lru_) statement->release_handle();
  if (backend_) backend_->disconnect();
  ++generation_;
  shortened_ = false;
}

Db_Status Connection::physical_connect() {
  const auto connect_started = std::chrono::steady_clock::now();
  // Statement handles belong to the old link and are released before it is closed. The generation
  // moves even if connecting then fails, so nothing made on the old link counts as current.
  for (auto& statement : lru_) statement->release_handle();
  if (backend_) backend_->disconnect();
  ++generation_;
  shortened_ = false;
  if (!settings_error_.empty()) return fail({Db_Status::Error, settings_error_, 0, {}});
  if (!backend_) backend_ = kind_ == "SQLITE" ? make_sqlite_backend() : make_odbc_backend(kind_);
  // A copy is shortened, so settings_ keeps the full timeouts for later connections.
  Connection_Settings settings = settings_;
  if (deadline_ && kind_ != "SQLITE") {
    // A reconnection inside an operation gets only the time left of its bound.
    const auto left = *deadline_ - std::chrono::steady_clock::now();
    if (left <= std::chrono::milliseconds(0))
      return fail({Db_Status::Not_Connected,
                   "cannot connect: the operation's time is up (the server did not answer in time)", 0, {}});
    // Whole seconds, rounded up and at least 1: 2.3 seconds left gives 3.
    const long seconds =
        std::max<long>(1, static_cast<long>(std::chrono::ceil<std::chrono::seconds>(left).count()));
    // The timeouts are keys of the MariaDB driver's connection string; other drivers keep theirs.
    const auto cut = [&](const char* key, long full) {
      const long given = std::strtol(settings.get(key).c_str(), nullptr, 10);
      const long own = given > 0 ? given : full;
      // Timeouts are only ever lowered. With 12 seconds left, a connect timeout of 5 stays and a
      // read timeout of 30 becomes 12.
      if (seconds >= own) return;
      settings.set(key, std::to_string(seconds));
      shortened_ = true;
    };
    if (kind_ == "MYSQL") {
      cut("CONN_TIMEOUT", default_server_connect_timeout());
      cut("READ_TIMEOUT", default_server_read_timeout());
      cut("WRITE_TIMEOUT", default_server_read_timeout());
    }
  }
  Db_Error error;
  if (backend_->connect(settings, error) != Db_Status::Ok) {
    // The driver's words only; the connection string (with its password) stays out of the text.
    const std::string password = settings_.get_any({"PASSWORD", "PWD"});
    if (!password.empty()) replace_all(error.text, password, "****");
    if (error.status == Db_Status::Ok) error.status = Db_Status::Not_Connected;
    // A connection that could not be made inside an operation starts its bound too: what follows
    // (the next reconnection) shares it.
    if (in_operation_ && !deadline_ && kind_ != "SQLITE") deadline_ = connect_started + operation_bound();
    return fail(std::move(error));
  }
  ++physical_connects_;
  if (isolation_ != Isolation::Engine_Default &&
      backend_->set_isolation(isolation_, error) != Db_Status::Ok) {
    // The link is dropped so that a later open cannot reuse it at the wrong isolation level.
    backend_->disconnect();
    return fail(std::move(error));
  }
  return Db_Status::Ok;
}

Db_Status Connection::open() {
  if (open_) return Db_Status::Ok;
  // The order matters: a link reported lost is replaced without being asked, and alive() is called
  // only on an existing handle. broken_ is cleared only after a successful connect, so a failed
  // attempt leaves the next open to connect afresh as well.
  if (broken_ || !(backend_ && backend_->has_handle() && backend_->alive())) {
    const Db_Status status = physical_connect();
    if (status != Db_Status::Ok) return status;
    broken_ = false;
  }
  open_ = true;
  error_ = {};
  return Db_Status::Ok;
}

void Connection::close() {
  if (!open_) return;
  // A real close would drop an unfinished transaction; the pooled handle must behave the same.
  if (backend_ && backend_->in_transaction()) {
    Db_Error ignored;
    // The result is ignored, as close() has no status to return and the connection counts as
    // closed either way.
    backend_->rollback(ignored);
  }
  open_ = false;
}

void Connection::disconnect() {
  // close() comes first, because the rollback of an unfinished transaction needs the handle that
  // is released below.
  close();
  for (auto& statement : lru_) statement->release_handle();
  if (backend_) backend_->disconnect();
  ++generation_;
}

Db_Status Connection::set_isolation(Isolation isolation) {
  // Remembered even without a link; physical_connect applies it to every link made later, unless
  // it is the engine's default.
  isolation_ = isolation;
  if (!has_physical_handle()) return Db_Status::Ok;
  Db_Error error;
  if (backend_->set_isolation(isolation, error) != Db_Status::Ok) return fail(std::move(error));
  return Db_Status::Ok;
}

bool Connection::in_transaction() const {
  return open_ && backend_ && backend_->in_transaction();
}

bool Connection::change_stamp(Change_Stamp& out) {
  if (!open_ || !backend_) return false;
  Db_Error error;
  if (!backend_->change_counts(out.others, out.own, error)) return false;
  out.instance = instance_;
  // The engine's counts are compared only together with the link and schema numbers, so counts
  // taken on an earlier link do not make two stamps equal.
  out.link = generation_;
  out.schema = schema_changes_;
  return true;
}

bool Connection::own_changes(std::uint64_t& own) const {
  return open_ && backend_ && backend_->own_change_count(own);
}

Db_Status Connection::start_transaction() {
  if (!open_) return not_connected("start a transaction");
  // A start inside a running transaction succeeds and does nothing. There is no nesting: the first
  // commit ends the transaction for every caller that started it.
  if (backend_->in_transaction()) return Db_Status::Ok;
  if (!call_starts("start a transaction")) return error_.status;
  Db_Error error;
  if (backend_->begin(error) != Db_Status::Ok) return fail(std::move(error));
  return Db_Status::Ok;
}

Db_Status Connection::commit() {
  if (!open_) return not_connected("commit");
  if (!call_starts("commit")) return error_.status;
  // Unlike a repeated start, a second commit is an error, so a caller whose transaction has
  // already ended finds out.
  if (!backend_->in_transaction())
    return fail({Db_Status::Error, "commit: no transaction is running", 0, {}});
  Db_Error error;
  if (backend_->commit(error) != Db_Status::Ok) return fail(std::move(error));
  return Db_Status::Ok;
}

Db_Status Connection::rollback() {
  if (!open_) return not_connected("roll back");
  if (!call_starts("roll back")) return error_.status;
  if (!backend_->in_transaction())
    return fail({Db_Status::Error, "rollback: no transaction is running", 0, {}});
  Db_Error error;
  if (backend_->rollback(error) != Db_Status::Ok) return fail(std::move(error));
  return Db_Status::Ok;
}

Statement* Connection::prepare(const std::string& sql) {
  return prepare_hashed(sql, text_hash(sql));
}

Statement* Connection::prepare_hashed(const std::string& sql, std::size_t hash) {
  if (!open_) {
    not_connected("prepare a statement");
    return nullptr;
  }
  // The hash must be text_hash(sql). With another one a cached text would be missed, and lru_
  // would gain a second statement that cache_ does not point to, because emplace keeps the
  // existing entry.
  const auto it = cache_.find(Hashed_Text{sql, hash});
  if (it != cache_.end()) {
    // splice moves the list node without copying it, so the iterators stored in cache_ stay valid.
    // A handle that has gone stale is returned as it is; run() prepares it again.
    if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->get();
  }
  std::unique_ptr<Statement> statement(new Statement(this, sql));
  // Counted before the engine sees the text, so refused texts count too, though they are not
  // cached.
  ++statements_made_;
  Db_Error error;
  statement->handle_ = backend_->prepare(statement->positional_text_, error);
  statement->generation_ = generation_;
  statement->schema_seen_ = schema_changes_;
  if (!statement->handle_) {
    error.text += " -- statement: " + sql;
    fail(std::move(error));
    return nullptr;
  }
  statement->prepares_ = 1;
  lru_.push_front(std::move(statement));
  cache_.emplace(sql, lru_.begin());
  trim_cache();
  return lru_.front().get();
}

int Connection::read_only(const std::string& sql) {
  Statement* statement = prepare(sql);
  if (statement == nullptr) return -2;
  // A cached statement may still hold no handle, or one from an earlier link. It is not prepared
  // again just to answer, so the answer is "cannot tell".
  if (!statement->handle_ || statement->generation_ != generation_) return -1;
  return statement->handle_->read_only();
}

void Connection::trim_cache() {
  // The newest statement is never the one evicted: the limit is at least 1.
  while (lru_.size() > cache_limit_) {
    // The map entry goes first, as its key is looked up through the statement's own text, which
    // pop_back frees.
    cache_.erase(lru_.back()->text());
    lru_.pop_back();  // the statement's handle is freed with it, on the server too
  }
}

void Connection::set_statement_cache_limit(std::size_t limit) {
  cache_limit_ = limit < 1 ? 1 : limit;
  trim_cache();
}

Statement* Connection::prepare_for(const std::string& sql, std::size_t hash, std::size_t values, const char* what) {
  Statement* statement = prepare_hashed(sql, hash);
  if (!statement) return nullptr;
  // Checked before any value is bound: the callers then write values_ by index or swap the whole
  // vector, and both need equal sizes.
  if (values != statement->parameter_count()) {
    fail({Db_Status::Error,
          std::string(what) + ": " + std::to_string(values) + " values given for " +
              std::to_string(statement->parameter_count()) + " parameters -- statement: " + sql,
          0,
          {}});
    return nullptr;
  }
  return statement;
}

Db_Status Connection::execute(const std::string& sql, const std::vector<Value>& params,
                              std::int64_t* rows_affected) {
  if (rows_affected) *rows_affected = 0;
  Statement* statement = prepare_for(sql, text_hash(sql), params.size(), "execute");
  if (!statement) return error_.status;
  // These copies stay bound after the run, until the text is bound again or cleared.
  for (std::size_t i = 0; i < params.size(); ++i) statement->values_[i] = params[i];
  return statement->execute(rows_affected);
}

Db_Status Connection::query(const std::string& sql, const std::vector<Value>& params, Result_Set& out) {
  out.reset({});
  Statement* statement = prepare_for(sql, text_hash(sql), params.size(), "query");
  if (!statement) return error_.status;
  for (std::size_t i = 0; i < params.size(); ++i) statement->values_[i] = params[i];
  return statement->query(out);
}

namespace {

// Lends the caller's values to the statement for one run: swapped in, and back on every way out.
struct Lent_Values {
  // Both are references, so the guard must not outlive the statement or the caller's vector. The
  // destructor swaps again, which also gives the statement back the bindings it had before.
  std::vector<Value>& own;
  std::vector<Value>& lent;
  Lent_Values(std::vector<Value>& statement_values, std::vector<Value>& caller_values)
      : own(statement_values), lent(caller_values) {
    own.swap(lent);
  }
  ~Lent_Values() { own.swap(lent); }
  Lent_Values(const Lent_Values&) = delete;
  Lent_Values& operator=(const Lent_Values&) = delete;
};

}  // namespace

Db_Status Connection::execute_lent(const std::string& sql, std::vector<Value>& params, std::int64_t* rows_affected) {
  return execute_lent_hashed(sql, text_hash(sql), params, rows_affected);
}

Db_Status Connection::execute_lent_hashed(const std::string& sql, std::size_t hash, std::vector<Value>& params,
                                          std::int64_t* rows_affected) {
  if (rows_affected) *rows_affected = 0;
  Statement* statement = prepare_for(sql, hash, params.size(), "execute");
  if (!statement) return error_.status;
  const Lent_Values lent(statement->values_, params);
  return statement->execute(rows_affected);
}

Db_Status Connection::query_lent(const std::string& sql, std::vector<Value>& params, Result_Set& out) {
  return query_lent_hashed(sql, text_hash(sql), params, out);
}

Db_Status Connection::query_lent_hashed(const std::string& sql, std::size_t hash, std::vector<Value>& params,
                                        Result_Set& out) {
  // Emptied before preparing, so a refused text or a wrong number of values also leaves no old
  // rows in out.
  out.reset({});
  Statement* statement = prepare_for(sql, hash, params.size(), "query");
  if (!statement) return error_.status;
  const Lent_Values lent(statement->values_, params);
  return statement->query(out);
}

Db_Status Connection::execute_direct(const std::string& sql) {
  if (!open_) return not_connected("run a statement");
  if (!call_starts("run a statement")) return error_.status;
  ++schema_changes_;
  Db_Error error;
  if (backend_->execute_direct(sql, error) != Db_Status::Ok) {
    error.text += " -- statement: " + sql;
    return fail(std::move(error));
  }
  error_ = {};
  return Db_Status::Ok;
}

Db_Status Connection::table_names(std::vector<std::string>& out) {
  out.clear();
  if (!open_) return not_connected("list the tables");
  Db_Error error;
  if (backend_->table_names(out, error) != Db_Status::Ok) return fail(std::move(error));
  return Db_Status::Ok;
}

Db_Status Connection::table_columns(const std::string& table, std::vector<Column_Info>& out) {
  out.clear();
  if (!open_) return not_connected("read the columns of a table");
  Db_Error error;
  if (backend_->table_columns(table, out, error) != Db_Status::Ok) return fail(std::move(error));
  return Db_Status::Ok;
}

// ---------------------------------------------------------------------------------------------------

void classify_declared_type(const std::string& type_name, Column_Info& column) {
  const std::string t = upper_text(type_name);
  const auto has = [&](const char* part) { return t.find(part) != std::string::npos; };
  column.type_name = type_name;
  // "(n)" or "(p,s)" after the name.
  const std::size_t paren = t.find('(');
  if (paren != std::string::npos) {
    const std::size_t comma = t.find(',', paren);
    try {
      // stoi stops at the first non-digit: "DECIMAL(18,4)" gives size 18 and scale 4.
      // "VARCHAR(MAX)" has no number there, so it throws and both become 0.
      column.size = std::stoi(t.substr(paren + 1));
      if (comma != std::string::npos) column.scale = std::stoi(t.substr(comma + 1));
    } catch (...) {
      column.size = column.scale = 0;
    }
  }
  // The first match wins, so the order is part of the rule. "DATETIME" also contains "DATE" and
  // "TIME" and must be tested before them, and "LONGTEXT" must come before the general "TEXT".
  // Plain "TEXT" is a memo, while "TEXT(100)" or "TINYTEXT" falls through to Text. "TINYINT(1)" is
  // an Integer of size 1, not a Boolean.
  if (t.empty())
    column.kind = Column_Kind::Unknown;
  else if (has("BOOL") || t == "BIT" || t.rfind("BIT(", 0) == 0)
    column.kind = Column_Kind::Boolean;
  else if (has("INT"))
    column.kind = Column_Kind::Integer;
  else if (has("DATETIME") || has("TIMESTAMP"))
    column.kind = Column_Kind::Date_Time;
  else if (has("DATE"))
    column.kind = Column_Kind::Date;
  else if (has("TIME"))
    column.kind = Column_Kind::Time;
  else if (has("CLOB") || has("MEMO") || t == "TEXT" || has("LONGTEXT") || has("MEDIUMTEXT") || has("NTEXT"))
    column.kind = Column_Kind::Memo;
  else if (has("CHAR") || has("TEXT"))
    column.kind = Column_Kind::Text;
  else if (has("BLOB") || has("BINARY") || has("IMAGE") || has("BYTEA"))
    column.kind = Column_Kind::Blob;
  else if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL") || has("NUMBER") ||
           has("MONEY"))
    column.kind = Column_Kind::Float;
  else
    column.kind = Column_Kind::Unknown;
}

}  // namespace zyl::platform
