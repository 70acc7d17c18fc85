#include "database/schema.h"

#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "database/connections.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/numbers.h"
#include "platform/db/connection.h"

namespace zyl {

namespace {

// One parsed column spec.
struct T_Column_Spec {
  std::string name;
  T_Data_Type type = T_Data_Type::IS_TEXT;
  int width = 0;
};

bool Parse_Spec(std::string_view col_spec, T_Column_Spec& out) {
  T_Strings parts;
  Split_Text(col_spec, ";", parts);
  if (parts.size() < 2) return false;
  out.name = Key_Text(parts[0]);
  if (out.name.empty()) return false;
  out.type = Text2Data_Type(parts[1]);
  out.width = parts.size() > 2 ? static_cast<int>(Text2Num(parts[2])) : 0;
  return true;
}

// Everything that differs per engine.
class T_Schema_Dialect {
 public:
  explicit T_Schema_Dialect(std::string_view driver) : f_kind(Key_Text(driver)) {}

  bool sqlite() const { return f_kind == "SQLITE"; }
  bool mysql() const { return f_kind == "MYSQL"; }
  bool mssql() const { return f_kind == "MSSQL"; }

  std::string quote(std::string_view name) const {
    const char* open = sqlite() ? "\"" : mysql() ? "`" : mssql() ? "[" : "";
    const char* close = sqlite() ? "\"" : mysql() ? "`" : mssql() ? "]" : "";
    std::string text;
    text.reserve(name.size() + 2);
    text.append(open).append(name).append(close);
    return text;
  }

  std::string column(const T_Column_Spec& spec) const {
    const std::string width = std::to_string(spec.width > 0 ? spec.width : 50);
    std::string type;
    if (sqlite() || mysql() || mssql()) {
      const std::string text = mssql() ? "NVARCHAR(" : "VARCHAR(";
      switch (spec.type) {
        case T_Data_Type::IS_NUMBER:
          type = mssql() ? "FLOAT" : "DOUBLE";
          break;
        case T_Data_Type::IS_MEMO:
          type = sqlite() ? "TEXT" : mysql() ? "LONGTEXT" : "NVARCHAR(MAX)";
          break;
        case T_Data_Type::IS_IMAGE:
          type = sqlite() ? "BLOB" : mysql() ? "LONGBLOB" : "VARBINARY(MAX)";
          break;
        // Dates are texts "YYYY-MM-DD" in either calendar: a Hijri date is no valid engine date.
        case T_Data_Type::IS_DATE:
          type = text + "10)";
          break;
        case T_Data_Type::IS_LOGIC:
          type = text + "1)";
          break;
        case T_Data_Type::IS_TIME:
          type = text + "15)";
          break;
        default:
          type = text + width + ")";
      }
    } else {
      type = Sql_Column_Def(spec.type, f_kind, width);
    }
    return quote(spec.name) + " " + Trim_Text(type);
  }

  std::string create_table(std::string_view table, const T_Strings& definitions) const {
    std::string text = "CREATE TABLE " + quote(table) + " (";
    for (std::size_t i = 0; i < definitions.size(); ++i) text += (i ? ", " : "") + definitions[i];
    text += ")";
    // Transactions need InnoDB; Arabic needs a four-byte character set.
    if (mysql()) text += " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4";
    return text;
  }

  // SQLite adds one column per statement; the others could take several, but one statement per
  // column keeps a failure to the column that caused it, except on MSSQL, which adds them at once.
  T_Strings add_columns(std::string_view table, const T_Strings& definitions) const {
    T_Strings statements;
    if (definitions.empty()) return statements;
    if (mssql()) {
      std::string text = "ALTER TABLE " + quote(table) + " ADD ";
      for (std::size_t i = 0; i < definitions.size(); ++i) text += (i ? ", " : "") + definitions[i];
      statements.push_back(text);
      return statements;
    }
    for (const std::string& definition : definitions)
      statements.push_back("ALTER TABLE " + quote(table) + (sqlite() || mysql() ? " ADD COLUMN " : " ADD ") +
                           definition);
    return statements;
  }

  std::string unique_index(std::string_view table, const std::string& index, const T_Strings& columns,
                           bool unique = true) const {
    const std::string create = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    std::string list;
    std::string not_null;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      list += (i ? ", " : "") + quote(columns[i]);
      not_null += std::string(i ? " AND " : "") + quote(columns[i]) + " IS NOT NULL";
    }
    if (sqlite()) return create + "IF NOT EXISTS " + quote(index) + " ON " + quote(table) + " (" + list + ")";
    // MSSQL lets one NULL into a unique index: rows without a value stay outside it.
    if (mssql())
      return "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = '" + index + "') " + create + quote(index) +
             " ON " + quote(table) + " (" + list + ")" + (unique ? " WHERE " + not_null : std::string());
    // MySQL has no IF NOT EXISTS for indexes: Prepare_Table asks the catalogue first.
    return create + quote(index) + " ON " + quote(table) + " (" + list + ")";
  }

  std::string drop_index(std::string_view table, const std::string& index) const {
    if (sqlite()) return "DROP INDEX IF EXISTS " + quote(index);
    if (mssql())
      return "IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = '" + index + "') DROP INDEX " + quote(index) +
             " ON " + quote(table);
    return "DROP INDEX " + quote(index) + " ON " + quote(table);
  }

 private:
  std::string f_kind;
};

// "U" + table + "_" + eight hex digits of the column list: short enough for every engine (64
// characters on MySQL), the same for the same key.
std::string Index_Name(std::string_view table, const T_Strings& columns, const char* lead = "U") {
  std::uint32_t hash = 2166136261u;
  for (const std::string& column : columns)
    for (char c : Key_Text(column) + ",") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", hash);
  std::string name = lead;
  name.append(table).append("_").append(hex);
  return name;
}

bool Contains(const T_Strings& list, const std::string& name) {
  for (const std::string& item : list)
    if (Key_Text(item) == name) return true;
  return false;
}

// The index names a MySQL table has.
platform::Db_Status Mysql_Index_Names(platform::Connection& connection, const std::string& table,
                                      T_Strings& out) {
  platform::Result_Set rows;
  const platform::Db_Status status = connection.query(
      "SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = "
      "?",
      {platform::Value(table)}, rows);
  if (status != platform::Db_Status::Ok) return status;
  for (std::size_t r = 0; r < rows.row_count(); ++r) out.push_back(Key_Text(rows.at(r, 0).as_text()));
  return status;
}

}  // namespace

std::string Schema_Column_Def(std::string_view driver, std::string_view col_spec) {
  T_Column_Spec spec;
  if (!Parse_Spec(col_spec, spec)) return {};
  return T_Schema_Dialect(driver).column(spec);
}

T_Strings Schema_Table_Statements(std::string_view driver, std::string_view physical_name,
                                  const T_Table_Schema& schema, const T_Strings& existing_columns) {
  const T_Schema_Dialect dialect(driver);
  T_Strings definitions;
  // Every start checks every table: the names are compared as key texts, each made once.
  std::unordered_set<std::string> existing;
  existing.reserve(existing_columns.size());
  for (const std::string& column : existing_columns) existing.insert(Key_Text(column));
  std::unordered_set<std::string> seen;
  for (const std::string& col_spec : schema.Columns) {
    T_Column_Spec spec;
    if (!Parse_Spec(col_spec, spec) || !seen.insert(spec.name).second) continue;
    if (existing.count(spec.name) == 0) definitions.push_back(dialect.column(spec));
  }
  if (existing_columns.empty()) {
    if (definitions.empty()) return {};
    return {dialect.create_table(physical_name, definitions)};
  }
  return dialect.add_columns(physical_name, definitions);
}

std::string Schema_Unique_Index_Statement(std::string_view driver, std::string_view physical_name,
                                          const T_Strings& columns) {
  T_Strings names;
  for (const std::string& column : columns) names.push_back(Key_Text(column));
  return T_Schema_Dialect(driver).unique_index(physical_name, Index_Name(physical_name, names), names);
}

std::string Schema_Drop_Unique_Index_Statement(std::string_view driver, std::string_view physical_name,
                                               const T_Strings& columns) {
  T_Strings names;
  for (const std::string& column : columns) names.push_back(Key_Text(column));
  return T_Schema_Dialect(driver).drop_index(physical_name, Index_Name(physical_name, names));
}

std::string Schema_Index_Statement(std::string_view driver, std::string_view physical_name,
                                   const T_Strings& columns) {
  T_Strings names;
  for (const std::string& column : columns) names.push_back(Key_Text(column));
  return T_Schema_Dialect(driver).unique_index(physical_name, Index_Name(physical_name, names, "I"), names, false);
}

namespace {

// Whether a table list (names possibly qualified by their schema) holds the table.
bool Listed_Table(const T_Strings& tables, const std::string& physical) {
  const std::string wanted = Key_Text(physical);
  for (const std::string& entry : tables) {
    const std::size_t dot = entry.rfind('.');
    if (Key_Text(dot == std::string::npos ? entry : entry.substr(dot + 1)) == wanted) return true;
  }
  return false;
}

// The names of the table's triggers the engine has; false when the engine keeps none for us.
bool Trigger_Names(platform::Connection& connection, std::string_view driver, T_Strings& out,
                   platform::Db_Status& status) {
  platform::Result_Set rows;
  const std::string kind = Key_Text(driver);
  if (kind == "SQLITE")
    status = connection.query("SELECT name FROM sqlite_master WHERE type = 'trigger'", {}, rows);
  else if (kind == "MYSQL")
    status = connection.query(
        "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()", {}, rows);
  else
    return false;
  if (status != platform::Db_Status::Ok) return true;
  for (std::size_t r = 0; r < rows.row_count(); ++r) out.push_back(Key_Text(rows.at(r, 0).as_text()));
  return true;
}

// A trigger set as the maker writes it for the session's company on the engine.
T_Schema_Triggers Made_Triggers(std::string_view session_id, const std::string& driver, const T_Trigger_Maker& maker) {
  const T_Physical_Name_Of physical_of = [&](std::string_view logical) {
    O_Table_Info* partner = Registered_Table_By_Name(logical);
    if (partner == nullptr) return std::string();
    return Get_Physical_Table_Name(session_id, partner);
  };
  return maker(driver, physical_of);
}

// One trigger set with its repair (T_Schema_Triggers): nothing when every trigger of it is there.
template <typename Fail>
T_Result Make_Triggers(std::string_view session_id, platform::Connection& connection,
                       const std::string& driver, const T_Trigger_Maker& maker, Fail& fail) {
  const T_Schema_Triggers set = Made_Triggers(session_id, driver, maker);
  if (set.Triggers.empty()) return 0;
  T_Strings existing;
  platform::Db_Status status = platform::Db_Status::Ok;
  if (!Trigger_Names(connection, driver, existing, status)) return 0;
  if (status != platform::Db_Status::Ok) return fail("triggers of " + set.Triggers.front().first);
  bool complete = true;
  for (const auto& trigger : set.Triggers)
    if (!Contains(existing, Key_Text(trigger.first))) complete = false;
  if (complete) return 0;
  // SQLite makes triggers inside a transaction: the set and its repair are one step. Elsewhere each
  // trigger commits by itself; the last one marks the step done and follows the repair's commit.
  const bool one_transaction = Key_Text(driver) == "SQLITE";
  const std::size_t before_repair = one_transaction ? set.Triggers.size() : set.Triggers.size() - 1;
  const auto undo = [&](const std::string& statement) {
    const T_Result code = fail(statement);
    if (connection.in_transaction()) connection.rollback();
    return code;
  };
  if (one_transaction && connection.start_transaction() != platform::Db_Status::Ok) return fail("begin");
  for (std::size_t i = 0; i < before_repair; ++i)
    if (connection.execute_direct(set.Triggers[i].second) != platform::Db_Status::Ok)
      return undo(set.Triggers[i].second);
  if (!one_transaction && connection.start_transaction() != platform::Db_Status::Ok) return fail("begin");
  for (const std::string& statement : set.Repair)
    if (connection.execute_direct(statement) != platform::Db_Status::Ok) return undo(statement);
  if (connection.commit() != platform::Db_Status::Ok) return undo("commit");
  for (std::size_t i = before_repair; i < set.Triggers.size(); ++i)
    if (connection.execute_direct(set.Triggers[i].second) != platform::Db_Status::Ok)
      return fail(set.Triggers[i].second);
  return 0;
}

// One pass of `Prepare_Table`. A failure is logged only when `log_failure` is set: a pass that met
// another process's work is followed by another one.
T_Result Prepare_Table_Once(std::string_view session_id, O_Table_Info& table, const T_Table_Schema& schema,
                            bool log_failure, bool& statement_failed) {
  const std::string physical = Get_Physical_Table_Name(session_id, &table);
  O_DB_Info* db_info = Table_Connection(session_id, &table);
  if (physical.empty() || db_info == nullptr) return DB_TABLE_MISSING;
  platform::Connection* connection = db_info->connection();
  if (connection == nullptr) return DB_CANNOT_OPEN;
  const std::string driver = connection->kind();

  const auto fail = [&](const std::string& statement) {
    const platform::Db_Status status = connection->last_error().status;
    statement_failed = connection->connected();
    if (log_failure)
      db_info->Log_DB_Error("Schema statement failed: ", statement + "\n" + connection->last_error_text());
    return Db_Status2Result(status, DB_EXEC_ERROR);
  };

  std::vector<platform::Column_Info> columns;
  if (connection->table_columns(physical, columns) != platform::Db_Status::Ok)
    return fail("columns of " + physical);
  T_Strings existing;
  for (const platform::Column_Info& column : columns) existing.push_back(Key_Text(column.name));

  bool changed = false;
  for (const std::string& statement : Schema_Table_Statements(driver, physical, schema, existing)) {
    if (connection->execute_direct(statement) != platform::Db_Status::Ok) return fail(statement);
    changed = true;
  }

  T_Strings indexes;
  const bool mysql = Key_Text(driver) == "MYSQL";
  if (mysql && Mysql_Index_Names(*connection, physical, indexes) != platform::Db_Status::Ok)
    return fail("indexes of " + physical);
  // A retired key goes first: its index would refuse rows that the keys declared now allow.
  for (const T_Strings& key : schema.Retired_Unique_Keys) {
    if (existing.empty()) break;
    const std::string index = Key_Text(Index_Name(physical, key));
    if (mysql && !Contains(indexes, index)) continue;
    const std::string statement = Schema_Drop_Unique_Index_Statement(driver, physical, key);
    if (connection->execute_direct(statement) != platform::Db_Status::Ok) return fail(statement);
    if (mysql) std::erase_if(indexes, [&](const std::string& name) { return name == index; });
  }
  for (const T_Strings& key : schema.Unique_Keys) {
    T_Strings names;
    for (const std::string& column : key) names.push_back(Key_Text(column));
    if (mysql && Contains(indexes, Key_Text(Index_Name(physical, names)))) continue;
    const std::string statement = Schema_Unique_Index_Statement(driver, physical, names);
    if (connection->execute_direct(statement) != platform::Db_Status::Ok) return fail(statement);
    if (mysql) indexes.push_back(Key_Text(Index_Name(physical, names)));
  }
  for (const T_Strings& key : schema.Indexes) {
    if (mysql && Contains(indexes, Key_Text(Index_Name(physical, key, "I")))) continue;
    const std::string statement = Schema_Index_Statement(driver, physical, key);
    if (connection->execute_direct(statement) != platform::Db_Status::Ok) return fail(statement);
    if (mysql) indexes.push_back(Key_Text(Index_Name(physical, key, "I")));
  }

  for (const T_Trigger_Maker& maker : schema.Triggers)
    if (const T_Result made = Make_Triggers(session_id, *connection, driver, maker, fail); made != 0)
      return made;

  // The connection's list of tables and the descriptor's remembered answer may predate the table:
  // this process made it, or another process made it after the list was read.
  if (changed || !Listed_Table(db_info->Existing_Tables, physical)) {
    if (changed || !db_info->Existing_Tables.empty()) db_info->force_Read_Db_Tables();
    table.Table_Is_Exist(T_Logic_Type::ltOn);
  }
  return 0;
}

}  // namespace

T_Result Prepare_Table(std::string_view session_id, O_Table_Info& table, const T_Table_Schema& schema) {
  if (get_session_transaction_depth(session_id) > 0) return SCHEMA_IN_TRANSACTION;
  // Processes that start on a fresh location at the same time prepare it together: a statement can
  // fail because another process has just made the same table, column or index. The table is then
  // read again and only what is still missing is made; a failure that stays is a real one.
  constexpr int kPasses = 3;
  T_Result result = 0;
  for (int pass = 1; pass <= kPasses; ++pass) {
    bool statement_failed = false;
    result = Prepare_Table_Once(session_id, table, schema, pass == kPasses, statement_failed);
    if (result == 0 || !statement_failed) break;
  }
  return result;
}

T_Logic Table_Triggers_In_Place(std::string_view session_id, std::string_view logical_name) {
  const T_Table_Schema* schema = Get_Table_Schema(logical_name);
  if (schema == nullptr || schema->Triggers.empty()) return LOGIC_TRUE;
  O_Table_Info* table = Registered_Table_By_Name(logical_name);
  O_DB_Info* db_info = table == nullptr ? nullptr : Table_Connection(session_id, table);
  platform::Connection* connection = db_info == nullptr ? nullptr : db_info->connection();
  if (connection == nullptr) return LOGIC_FALSE;
  const std::string driver = connection->kind();
  T_Strings existing;
  platform::Db_Status status = platform::Db_Status::Ok;
  if (!Trigger_Names(*connection, driver, existing, status) || status != platform::Db_Status::Ok) return LOGIC_FALSE;
  for (const T_Trigger_Maker& maker : schema->Triggers) {
    const T_Schema_Triggers set = Made_Triggers(session_id, driver, maker);
    if (set.Triggers.empty()) return LOGIC_FALSE;
    for (const auto& trigger : set.Triggers)
      if (!Contains(existing, Key_Text(trigger.first))) return LOGIC_FALSE;
  }
  return LOGIC_TRUE;
}

T_Result Prepare_Data_Location(std::string_view session_id) {
  if (get_session_transaction_depth(session_id) > 0) return SCHEMA_IN_TRANSACTION;
  create_system_tables();
  T_Result first_failure = 0;
  for (const auto& schema : Table_Schemas()) {
    O_Table_Info* table = Registered_Table_By_Name(schema->Name);
    if (table == nullptr) continue;
    if (table->DB_Type() == T_DB_TYPE::LOC_DB_TYPE && locations_db_configured() != '1') continue;
    if (table->Has_Separate_DB == '1' && Trim_Text(table->DB_Data.Driver_Name).empty()) continue;
    const T_Result code = Prepare_Table(session_id, *table, *schema);
    if (code != 0 && first_failure == 0) first_failure = code;
  }
  return first_failure;
}

}  // namespace zyl
