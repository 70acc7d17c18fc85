// Server engines through unixODBC: "MYSQL" on the MariaDB driver, "MSSQL" on FreeTDS, any other kind
// on a data-source name or the ODBC keys given. Texts travel as UTF-8 through the narrow (SQL_C_CHAR)
// calls; the connection asks each driver for UTF-8 (CHARSET=utf8mb4, ClientCharset=UTF-8).

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/db/backend.h"
#include "platform/db/placeholders.h"

namespace zyl::platform {

namespace {

// One ODBC environment for the process, freed when the last connection lets go of it.
class Odbc_Environment {
 public:
  static SQLHENV acquire() {
    std::lock_guard lock(mutex());
    if (users()++ == 0) {
      if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env()))) {
        env() = SQL_NULL_HENV;
      } else {
        SQLSetEnvAttr(env(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
      }
    }
    return env();
  }
  static void release() {
    std::lock_guard lock(mutex());
    if (--users() == 0 && env() != SQL_NULL_HENV) {
      SQLFreeHandle(SQL_HANDLE_ENV, env());
      env() = SQL_NULL_HENV;
    }
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static int& users() {
    static int n = 0;
    return n;
  }
  static SQLHENV& env() {
    static SQLHENV e = SQL_NULL_HENV;
    return e;
  }
};

// Server error numbers that mean "this key is taken" and "wait longer".
bool duplicate_key_code(int native) {
  return native == 1062 || native == 1586 || native == 1169 ||  // MariaDB / MySQL
         native == 2601 || native == 2627;                      // SQL Server
}
bool busy_code(int native) {
  return native == 1205 ||
         native == 1213 ||  // MariaDB lock wait timeout, deadlock; SQL Server deadlock victim
         native == 1222;    // SQL Server lock request timeout
}

Db_Status diagnose(SQLSMALLINT type, SQLHANDLE handle, Db_Error& error, const char* what) {
  error.text.clear();
  error.sql_state.clear();
  error.native_code = 0;
  SQLCHAR state[6] = {0};
  SQLINTEGER native = 0;
  SQLCHAR message[1024];
  SQLSMALLINT length = 0;
  for (SQLSMALLINT i = 1; handle != SQL_NULL_HANDLE; ++i) {
    const SQLRETURN rc = SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (i == 1) {
      error.sql_state = reinterpret_cast<const char*>(state);
      error.native_code = static_cast<int>(native);
    } else {
      error.text += " | ";
    }
    const auto n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)), sizeof message - 1);
    error.text += "[" + std::string(reinterpret_cast<const char*>(state)) + "] ";
    error.text.append(reinterpret_cast<const char*>(message), n);
  }
  if (error.text.empty())
    error.text = std::string(what) + ": the driver reported an error without text";
  else
    error.text = std::string(what) + ": " + error.text;
  const std::string& s = error.sql_state;
  if (duplicate_key_code(error.native_code))
    error.status = Db_Status::Duplicate_Key;
  else if (busy_code(error.native_code) || s == "HYT00" || s == "40001")
    error.status = Db_Status::Busy;
  else if (s.rfind("08", 0) == 0 || error.native_code == 2006 || error.native_code == 2013)
    error.status = Db_Status::Not_Connected;
  else
    error.status = Db_Status::Error;
  return error.status;
}

Column_Kind kind_of_sql_type(SQLSMALLINT type) {
  switch (type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_GUID:
      return Column_Kind::Text;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
      return Column_Kind::Memo;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return Column_Kind::Integer;
    case SQL_BIT:
      return Column_Kind::Boolean;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return Column_Kind::Float;
    case SQL_TYPE_DATE:
    case SQL_DATE:
      return Column_Kind::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
      return Column_Kind::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      return Column_Kind::Date_Time;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Column_Kind::Blob;
    case SQL_UNKNOWN_TYPE:
      return Column_Kind::Unknown;
    default:
      return Column_Kind::Unknown;
  }
}

// Reads the current result of a statement handle whole: columns described, every row fetched.
Db_Status fetch_all(SQLHSTMT stmt, Result_Set& out, Db_Error& error) {
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &count)))
    return diagnose(SQL_HANDLE_STMT, stmt, error, "describe");
  std::vector<Column_Info> columns(static_cast<std::size_t>(count));
  std::vector<SQLSMALLINT> types(static_cast<std::size_t>(count));
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
    SQLCHAR name[512];
    SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(
            SQLDescribeCol(stmt, i, name, sizeof name, &name_length, &type, &size, &digits, &nullable)))
      return diagnose(SQL_HANDLE_STMT, stmt, error, "describe");
    auto& c = columns[i - 1u];
    c.name.assign(reinterpret_cast<const char*>(name),
                  std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(name_length, 0)),
                                        sizeof name - 1));
    c.kind = kind_of_sql_type(type);
    c.size = size > 0x7fffffff ? 0 : static_cast<int>(size);
    c.scale = digits;
    c.required = nullable == SQL_NO_NULLS;
    types[i - 1u] = type;
  }
  out.reset(columns);
  if (count == 0) return Db_Status::Ok;
  std::vector<char> buffer(8192);
  for (;;) {
    const SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return diagnose(SQL_HANDLE_STMT, stmt, error, "fetch");
    std::vector<Value> row(static_cast<std::size_t>(count));
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
      const Column_Kind kind = columns[i - 1u].kind;
      SQLLEN indicator = 0;
      Value& cell = row[i - 1u];
      if (kind == Column_Kind::Integer || kind == Column_Kind::Boolean) {
        SQLBIGINT v = 0;
        const SQLRETURN r = SQLGetData(stmt, i, SQL_C_SBIGINT, &v, sizeof v, &indicator);
        if (!SQL_SUCCEEDED(r)) return diagnose(SQL_HANDLE_STMT, stmt, error, "read");
        if (indicator != SQL_NULL_DATA) cell = static_cast<std::int64_t>(v);
      } else if (kind == Column_Kind::Float && types[i - 1u] != SQL_DECIMAL && types[i - 1u] != SQL_NUMERIC) {
        double v = 0;
        const SQLRETURN r = SQLGetData(stmt, i, SQL_C_DOUBLE, &v, sizeof v, &indicator);
        if (!SQL_SUCCEEDED(r)) return diagnose(SQL_HANDLE_STMT, stmt, error, "read");
        if (indicator != SQL_NULL_DATA) cell = static_cast<long double>(v);
      } else {
        // Text, decimals (read as text so no digit is lost on the way), dates, times and blobs, in
        // pieces as long as the driver has more.
        const bool binary = kind == Column_Kind::Blob;
        const SQLSMALLINT c_type = binary ? SQL_C_BINARY : SQL_C_CHAR;
        std::string data;
        bool is_null = false;
        for (;;) {
          const SQLRETURN r =
              SQLGetData(stmt, i, c_type, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
          if (r == SQL_NO_DATA) break;
          if (!SQL_SUCCEEDED(r)) return diagnose(SQL_HANDLE_STMT, stmt, error, "read");
          if (indicator == SQL_NULL_DATA) {
            is_null = true;
            break;
          }
          const std::size_t room = binary ? buffer.size() : buffer.size() - 1;
          const std::size_t got = (indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) > room)
                                      ? room
                                      : static_cast<std::size_t>(indicator);
          data.append(buffer.data(), got);
          if (r == SQL_SUCCESS) break;
        }
        if (is_null) {
        } else if (binary) {
          cell = Bytes(data.begin(), data.end());
        } else if (kind == Column_Kind::Float) {
          long double v = 0;
          parse_number(data, v);
          cell = v;
        } else {
          cell = std::move(data);
        }
      }
    }
    out.append_row(std::move(row));
  }
  return Db_Status::Ok;
}

// True for a statement that changes rows (INSERT, UPDATE, DELETE, REPLACE, MERGE), by its first word.
bool writes_rows(const std::string& sql) {
  const std::string word = first_word(sql);
  return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE" || word == "MERGE";
}

class Odbc_Statement final : public Backend_Statement {
 public:
  Odbc_Statement(SQLHSTMT stmt, bool writes) : stmt_(stmt), writes_(writes) {}
  ~Odbc_Statement() override { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }
  // The drivers do not say before running; a statement that starts by changing rows is known.
  int read_only() const override { return writes_ ? 0 : -1; }

  Db_Status run(const std::vector<Value>& params, Result_Set* out, std::int64_t& rows_affected,
                Db_Error& error) override {
    SQLFreeStmt(stmt_, SQL_CLOSE);
    SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
    // The driver reads the bound buffers at SQLExecute; these copies live until then.
    bound_ = params;
    indicators_.assign(params.size(), 0);
    integers_.assign(params.size(), 0);
    doubles_.assign(params.size(), 0);
    for (std::size_t k = 0; k < bound_.size(); ++k) {
      const auto n = static_cast<SQLUSMALLINT>(k + 1);
      Value& v = bound_[k];
      SQLRETURN rc = SQL_SUCCESS;
      switch (v.kind()) {
        case Value_Kind::Null:
          indicators_[k] = SQL_NULL_DATA;
          rc = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                &indicators_[k]);
          break;
        case Value_Kind::Integer:
          integers_[k] = v.as_integer();
          rc = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &integers_[k], 0,
                                &indicators_[k]);
          break;
        case Value_Kind::Real:
          doubles_[k] = static_cast<double>(v.as_real());
          rc = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &doubles_[k], 0,
                                &indicators_[k]);
          break;
        case Value_Kind::Text: {
          // The empty text is bound with length 0: it is stored as "" and not as NULL.
          // An input parameter's buffer is only read; a lent text (its owner alive through the run)
          // is read where it stands.
          const std::string_view t = v.text_view();
          indicators_[k] = static_cast<SQLLEN>(t.size());
          const SQLULEN size = std::max<SQLULEN>(t.size(), 1);
          rc = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_CHAR,
                                size > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR, size, 0,
                                const_cast<char*>(t.empty() ? "" : t.data()), static_cast<SQLLEN>(t.size()),
                                &indicators_[k]);
          break;
        }
        case Value_Kind::Blob: {
          Bytes& b = const_cast<Bytes&>(*v.blob_ptr());
          indicators_[k] = static_cast<SQLLEN>(b.size());
          const SQLULEN size = std::max<SQLULEN>(b.size(), 1);
          rc = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY, size, 0,
                                b.empty() ? static_cast<SQLPOINTER>(&doubles_[k]) : b.data(),
                                static_cast<SQLLEN>(b.size()), &indicators_[k]);
          break;
        }
      }
      if (!SQL_SUCCEEDED(rc)) return diagnose(SQL_HANDLE_STMT, stmt_, error, "bind");
    }
    const SQLRETURN rc = SQLExecute(stmt_);
    // A write the driver answers "with information" did not store what it was given: MariaDB refuses
    // text in a number column ("Data truncated", error 1265) with SQLSTATE 01000, which the driver
    // passes on as a warning although the server stored nothing. Any warning on a write (truncation,
    // conversion, a value cut to fit) fails it with the server's words, so the unit of work rolls back
    // instead of reporting a save that did not happen. Reads keep their warnings.
    if ((!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) || (rc == SQL_SUCCESS_WITH_INFO && writes_)) {
      diagnose(SQL_HANDLE_STMT, stmt_, error, "execute");
      if (error.status == Db_Status::Ok) error.status = Db_Status::Error;
      SQLFreeStmt(stmt_, SQL_CLOSE);
      return error.status;
    }
    SQLLEN rows = 0;
    if (rc != SQL_NO_DATA && SQL_SUCCEEDED(SQLRowCount(stmt_, &rows)) && rows > 0) rows_affected = rows;
    if (out) {
      const Db_Status s = fetch_all(stmt_, *out, error);
      SQLFreeStmt(stmt_, SQL_CLOSE);
      if (s != Db_Status::Ok) return s;
      rows_affected = 0;
    } else {
      SQLFreeStmt(stmt_, SQL_CLOSE);
    }
    return Db_Status::Ok;
  }

 private:
  SQLHSTMT stmt_;
  bool writes_;
  std::vector<Value> bound_;
  std::vector<SQLLEN> indicators_;
  std::vector<SQLBIGINT> integers_;
  std::vector<double> doubles_;
};

class Odbc_Backend final : public Backend {
 public:
  explicit Odbc_Backend(std::string kind) : kind_(std::move(kind)), env_(Odbc_Environment::acquire()) {}
  ~Odbc_Backend() override {
    disconnect();
    Odbc_Environment::release();
  }

  Db_Status connect(const Connection_Settings& settings, Db_Error& error) override {
    disconnect();
    if (env_ == SQL_NULL_HENV) {
      error = {Db_Status::Not_Connected, "ODBC: no environment (is unixODBC installed?)", 0, {}};
      return error.status;
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
      dbc_ = SQL_NULL_HDBC;
      return diagnose(SQL_HANDLE_ENV, env_, error, "ODBC connect");
    }
    // A server that accepts the connection and then says nothing must not hold the program for ever:
    // the log-in waits at most the connect timeout (CONN_TIMEOUT, seconds).
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(timeout_of(settings, "CONN_TIMEOUT"))), 0);
    const std::string text = odbc_connection_string(settings);
    SQLCHAR out[1024];
    SQLSMALLINT out_length = 0;
    const SQLRETURN rc =
        SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())), SQL_NTS,
                         out, sizeof out, &out_length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      diagnose(SQL_HANDLE_DBC, dbc_, error, "ODBC connect");
      error.status = error.status == Db_Status::Busy ? Db_Status::Busy : Db_Status::Not_Connected;
      SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
      dbc_ = SQL_NULL_HDBC;
      return error.status;
    }
    connected_ = true;
    if (const std::string refused = unsupported_server(); !refused.empty()) {
      error = {Db_Status::Not_Connected, "ODBC connect: " + refused, 0, {}};
      disconnect();
      return error.status;
    }
    if (kind_ == "MYSQL") {
      // "||" concatenates and a backslash is an ordinary character, as on every other engine; strict
      // mode refuses a text too long for its column instead of cutting it. The character set is the
      // driver's CHARSET key (the driver refuses SET NAMES).
      if (execute_direct("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                         "NO_ENGINE_SUBSTITUTION,PIPES_AS_CONCAT,NO_BACKSLASH_ESCAPES'",
                         error) != Db_Status::Ok) {
        disconnect();
        return error.status;
      }
    }
    return Db_Status::Ok;
  }

  // Why the server a data source of another kind reaches is refused, or nothing. The program writes its
  // tables and statements for the engines it has a dialect for; on PostgreSQL its tables cannot be made
  // (and no trigger keeps the voucher lines' flags there), so it is refused here, named, rather than
  // failing on the first table with an engine's message.
  std::string unsupported_server() {
    if (kind_ == "MYSQL" || kind_ == "MSSQL") return {};
    SQLCHAR product[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc_, SQL_DBMS_NAME, product, sizeof product, &length))) return {};
    const std::string name(reinterpret_cast<const char*>(product));
    if (name.rfind("PostgreSQL", 0) != 0) return {};
    return "the data source reaches a " + name +
           " server, on which this program cannot keep a ledger; it keeps one on SQLite, MariaDB (MySQL) "
           "and SQL Server";
  }

  void disconnect() override {
    if (dbc_ == SQL_NULL_HDBC) return;
    if (connected_) {
      if (in_transaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
      SQLDisconnect(dbc_);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = SQL_NULL_HDBC;
    connected_ = false;
    in_transaction_ = false;
  }

  bool has_handle() const override { return connected_; }

  bool alive() override {
    if (!connected_) return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
      return dead != SQL_CD_TRUE;
    return true;
  }

  std::unique_ptr<Backend_Statement> prepare(const std::string& sql, Db_Error& error) override {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) {
      diagnose(SQL_HANDLE_DBC, dbc_, error, "prepare");
      return nullptr;
    }
    if (!SQL_SUCCEEDED(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                                  static_cast<SQLINTEGER>(sql.size())))) {
      diagnose(SQL_HANDLE_STMT, stmt, error, "prepare");
      SQLFreeHandle(SQL_HANDLE_STMT, stmt);
      return nullptr;
    }
    return std::make_unique<Odbc_Statement>(stmt, writes_rows(sql));
  }

  Db_Status execute_direct(const std::string& sql, Db_Error& error) override {
    Handle stmt(dbc_);
    if (!stmt) return diagnose(SQL_HANDLE_DBC, dbc_, error, "execute");
    const SQLRETURN rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                                       static_cast<SQLINTEGER>(sql.size()));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return diagnose(SQL_HANDLE_STMT, stmt.h, error, "execute");
    return Db_Status::Ok;
  }

  Db_Status set_isolation(Isolation isolation, Db_Error& error) override {
    SQLULEN level = 0;
    switch (isolation) {
      case Isolation::Engine_Default:
        return Db_Status::Ok;
      case Isolation::Read_Uncommitted:
        level = SQL_TXN_READ_UNCOMMITTED;
        break;
      case Isolation::Read_Committed:
        level = SQL_TXN_READ_COMMITTED;
        break;
    }
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(dbc_, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(level), 0)))
      return diagnose(SQL_HANDLE_DBC, dbc_, error, "set isolation");
    return Db_Status::Ok;
  }

  Db_Status begin(Db_Error& error) override {
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_OFF)), 0)))
      return diagnose(SQL_HANDLE_DBC, dbc_, error, "start transaction");
    in_transaction_ = true;
    return Db_Status::Ok;
  }

  Db_Status commit(Db_Error& error) override { return end(SQL_COMMIT, "commit", error); }
  Db_Status rollback(Db_Error& error) override { return end(SQL_ROLLBACK, "rollback", error); }
  bool in_transaction() const override { return in_transaction_; }

  Db_Status table_names(std::vector<std::string>& out, Db_Error& error) override {
    Handle stmt(dbc_);
    if (!stmt) return diagnose(SQL_HANDLE_DBC, dbc_, error, "list tables");
    std::string catalog = current_catalog();
    SQLCHAR types[] = "TABLE,VIEW";
    const SQLRETURN rc =
        SQLTables(stmt.h, catalog.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(catalog.data()),
                  catalog.empty() ? 0 : static_cast<SQLSMALLINT>(catalog.size()), nullptr, 0, nullptr, 0,
                  types, SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) return diagnose(SQL_HANDLE_STMT, stmt.h, error, "list tables");
    Result_Set rs;
    if (fetch_all(stmt.h, rs, error) != Db_Status::Ok) return error.status;
    for (std::size_t r = 0; r < rs.row_count(); ++r) {
      std::string name;
      for (std::size_t c = 0; c < 3 && c < rs.column_count(); ++c) {
        const std::string part = rs.at(r, c).as_text();
        if (part.empty()) continue;
        if (!name.empty()) name += '.';
        name += part;
      }
      if (!name.empty()) out.push_back(std::move(name));
    }
    return Db_Status::Ok;
  }

  Db_Status table_columns(const std::string& table, std::vector<Column_Info>& out, Db_Error& error) override {
    Handle stmt(dbc_);
    if (!stmt) return diagnose(SQL_HANDLE_DBC, dbc_, error, "read columns");
    std::string catalog = current_catalog();
    std::string name = table;
    const SQLRETURN rc = SQLColumns(
        stmt.h, catalog.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(catalog.data()),
        catalog.empty() ? 0 : static_cast<SQLSMALLINT>(catalog.size()), nullptr, 0,
        reinterpret_cast<SQLCHAR*>(name.data()), static_cast<SQLSMALLINT>(name.size()), nullptr, 0);
    if (!SQL_SUCCEEDED(rc)) return diagnose(SQL_HANDLE_STMT, stmt.h, error, "read columns");
    Result_Set rs;
    if (fetch_all(stmt.h, rs, error) != Db_Status::Ok) return error.status;
    // COLUMN_NAME 4, DATA_TYPE 5, TYPE_NAME 6, COLUMN_SIZE 7, DECIMAL_DIGITS 9, NULLABLE 11.
    for (std::size_t r = 0; r < rs.row_count(); ++r) {
      if (rs.column_count() < 11) break;
      Column_Info c;
      c.name = rs.at(r, 3).as_text();
      c.kind = kind_of_sql_type(static_cast<SQLSMALLINT>(rs.at(r, 4).as_integer()));
      c.type_name = rs.at(r, 5).as_text();
      c.size = static_cast<int>(rs.at(r, 6).as_integer());
      c.scale = static_cast<int>(rs.at(r, 8).as_integer());
      c.required = rs.at(r, 10).as_integer() == SQL_NO_NULLS;
      out.push_back(std::move(c));
    }
    return Db_Status::Ok;
  }

 private:
  struct Handle {
    explicit Handle(SQLHDBC dbc) {
      if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) h = SQL_NULL_HSTMT;
    }
    ~Handle() {
      if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
    explicit operator bool() const { return h != SQL_NULL_HSTMT; }
    SQLHSTMT h = SQL_NULL_HSTMT;
  };

  Db_Status end(SQLSMALLINT how, const char* what, Db_Error& error) {
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, how);
    Db_Status status = Db_Status::Ok;
    if (!SQL_SUCCEEDED(rc)) status = diagnose(SQL_HANDLE_DBC, dbc_, error, what);
    // Back to one statement per transaction whatever happened: a failed commit must not leave later
    // statements waiting in a transaction nobody ends.
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_ON)), 0);
    in_transaction_ = false;
    return status;
  }

  std::string current_catalog() {
    SQLCHAR name[256] = {0};
    SQLINTEGER length = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length)))
      return {};
    return std::string(
        reinterpret_cast<const char*>(name),
        std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLINTEGER>(length, 0)), sizeof name - 1));
  }

  // The ODBC connection string for the kind. Values are braced where needed, so a password holding
  // ";" cannot add keys of its own.
  std::string odbc_connection_string(const Connection_Settings& s) const {
    static const std::set<std::string> ours = {"DRIVERID", "USER_NAME", "USER",        "UID", "PASSWORD",
                                               "PWD",      "DRIVER",    "ODBC_DRIVER", "DSN", "SERVER",
                                               "DATABASE", "PORT",      "BUSY_TIMEOUT", "OPTION"};
    std::string text;
    const auto add = [&](const std::string& key, const std::string& value) {
      if (value.empty()) return;
      if (!text.empty()) text += ';';
      text += key + '=' + quote_connection_value(value);
    };
    std::string driver = s.get_any({"ODBC_DRIVER", "DRIVER"});
    std::string server = s.get("SERVER");
    std::string port = s.get("PORT");
    if (kind_ == "MYSQL") {
      if (driver.empty()) driver = "MariaDB Unicode";
      // "host:port" in a stored server name.
      const std::size_t colon = server.rfind(':');
      if (port.empty() && colon != std::string::npos) {
        port = server.substr(colon + 1);
        server.resize(colon);
      }
    } else if (kind_ == "MSSQL") {
      if (driver.empty()) driver = "FreeTDS";
    }
    const std::string dsn = s.get("DSN");
    if (!dsn.empty())
      add("DSN", dsn);
    else if (!driver.empty())
      add("DRIVER", driver);
    else
      add("DSN", kind_);
    add("SERVER", server);
    add("PORT", port);
    add("DATABASE", s.get("DATABASE"));
    add("UID", s.get_any({"USER_NAME", "UID", "USER"}));
    add("PWD", s.get_any({"PASSWORD", "PWD"}));
    if (kind_ == "MYSQL" && !s.has("CHARSET")) add("CHARSET", "utf8mb4");
    if (kind_ == "MYSQL") {
      // Connect, read and write timeouts (seconds): without them a server that stops answering keeps a
      // statement waiting for ever. A stalled server gives the user its message after the read
      // timeout (the link is then lost, and the caller says which server did not answer); a long
      // report still fits in it.
      for (const char* key : {"CONN_TIMEOUT", "READ_TIMEOUT", "WRITE_TIMEOUT"})
        if (!s.has(key)) add(key, std::to_string(timeout_of(s, key)));
      // Rows matched, not rows changed: an update that writes the values a row already holds still
      // found its row (the driver's FOUND_ROWS option, 2), as on every other engine.
      const long option = std::strtol(s.get("OPTION").c_str(), nullptr, 10);
      add("OPTION", std::to_string(option | 2L));
    } else {
      add("OPTION", s.get("OPTION"));
    }
    if (kind_ == "MSSQL" && !s.has("CLIENTCHARSET")) add("ClientCharset", "UTF-8");
    for (const auto& [key, value] : s.values())
      if (!ours.count(key)) add(key, value);
    return text;
  }

  // A timeout key of the settings, or its default.
  static long timeout_of(const Connection_Settings& s, const char* key) {
    const std::string given = s.get(key);
    if (!given.empty()) {
      char* end = nullptr;
      const long value = std::strtol(given.c_str(), &end, 10);
      if (end != given.c_str() && value > 0) return value;
    }
    return std::string(key) == "CONN_TIMEOUT" ? default_server_connect_timeout() : default_server_read_timeout();
  }

  std::string kind_;
  SQLHENV env_;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool connected_ = false;
  bool in_transaction_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_odbc_backend(const std::string& kind) {
  return std::make_unique<Odbc_Backend>(kind);
}

}  // namespace zyl::platform
