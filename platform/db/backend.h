#pragma once

// The interface each engine implements behind Connection and Statement. Not for use above platform/db.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace zyl::platform {

class Backend_Statement {
 public:
  virtual ~Backend_Statement() = default;
  // Binds params (one per "?"), runs, and when out is given fetches every row into it. Leaves the
  // handle ready for the next run.
  virtual Db_Status run(const std::vector<Value>& params, Result_Set* out, std::int64_t& rows_affected,
                        Db_Error& error) = 0;
  // The engine's own answer whether the statement can change the database: 1 read-only, 0 not,
  // -1 when the engine cannot tell before running it.
  virtual int read_only() const { return -1; }
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Db_Status connect(const Connection_Settings& settings, Db_Error& error) = 0;
  virtual void disconnect() = 0;
  virtual bool has_handle() const = 0;
  // A cheap check that the physical connection still works, done before reusing a pooled handle.
  virtual bool alive() = 0;
  virtual std::unique_ptr<Backend_Statement> prepare(const std::string& sql, Db_Error& error) = 0;
  virtual Db_Status execute_direct(const std::string& sql, Db_Error& error) = 0;
  virtual Db_Status set_isolation(Isolation isolation, Db_Error& error) = 0;
  virtual Db_Status begin(Db_Error& error) = 0;
  virtual Db_Status commit(Db_Error& error) = 0;
  virtual Db_Status rollback(Db_Error& error) = 0;
  virtual bool in_transaction() const = 0;
  // The engine's count of the commits other connections made to the database (SQLite's data_version)
  // and of the rows this connection has changed (total_changes): false where the engine tells
  // neither (servers).
  virtual bool change_counts(std::uint64_t& others, std::uint64_t& own, Db_Error& error) {
    (void)others;
    (void)own;
    (void)error;
    return false;
  }
  virtual bool own_change_count(std::uint64_t& own) {
    (void)own;
    return false;
  }
  virtual Db_Status table_names(std::vector<std::string>& out, Db_Error& error) = 0;
  virtual Db_Status table_columns(const std::string& table, std::vector<Column_Info>& out,
                                  Db_Error& error) = 0;
};

std::unique_ptr<Backend> make_sqlite_backend();
std::unique_ptr<Backend> make_odbc_backend(const std::string& kind);

// Maps a declared type name ("VARCHAR(50)", "DECIMAL(18,4)", "DATETIME") to a column kind, size and
// scale, by the rules SQLite uses for affinity plus the date and time names.
void classify_declared_type(const std::string& type_name, Column_Info& column);

}  // namespace zyl::platform
