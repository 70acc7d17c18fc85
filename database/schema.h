#pragma once

// Preparing a data location. Every declared logical table (system_tables.h) whose descriptor is
// registered is made present on the connection that serves it: a missing physical table is created
// with every declared column, a missing column is added, a missing unique index is made. Nothing is
// ever dropped or narrowed, so preparing a location twice, or a location an older version made,
// changes only what is missing; the one exception is a unique key a newer declaration retired
// (Register_Retired_Unique_Key), whose index is dropped so the rows the new keys allow can be written. Several logical names that share one physical table bring it the
// union of their columns.
//
// Everything that differs per engine is in one dialect per driver kind: the column types, the
// identifier quoting, how a missing column is added (one ALTER TABLE ... ADD per column on SQLite,
// which takes one column per statement, and on MySQL; one statement listing every column on MSSQL),
// and how an index is created only when absent. Texts are VARCHAR (NVARCHAR on MSSQL, so Arabic
// survives any collation); dates are kept as ten-character texts in either calendar; numbers are
// double precision (amounts keep their fifteen digits); memos are the engine's long text.
//
// Schema statements are code-written text from the declarations (no value reaches them) and run
// outside any transaction: on MySQL a schema statement would commit a running one. Preparation inside
// a session transaction is refused.

#include <string>
#include <string_view>

#include "database/system_tables.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_DB_Info;
class O_Table_Info;

// Preparation inside a running session transaction.
inline constexpr T_Result SCHEMA_IN_TRANSACTION = -1057;

// The column definition of a column spec for a driver kind ("SQLITE", "MYSQL", "MSSQL", others
// through the general builder), identifier quoted; empty for a column spec without a type.
std::string Schema_Column_Def(std::string_view driver, std::string_view col_spec);

// The statements that bring one physical table to its declaration, given the columns it has now
// (upper-cased names; an empty list means the table is missing): a CREATE TABLE, or the ALTER TABLE
// statements of the missing columns. The unique indexes are not part of it.
T_Strings Schema_Table_Statements(std::string_view driver, std::string_view physical_name,
                                  const T_Table_Schema& schema, const T_Strings& existing_columns);
// The statement that creates a unique index on the columns when it does not exist yet. The index
// is named after the table and its columns, so the same key declared twice makes one index.
std::string Schema_Unique_Index_Statement(std::string_view driver, std::string_view physical_name,
                                          const T_Strings& columns);

// The statement that drops the unique index of the columns when it exists (the name made as above).
// MySQL has no IF EXISTS here: Prepare_Table asks the catalogue first.
std::string Schema_Drop_Unique_Index_Statement(std::string_view driver, std::string_view physical_name,
                                               const T_Strings& columns);

// The same for a plain index ("I" + table + hash, so it never meets a unique index's name).
std::string Schema_Index_Statement(std::string_view driver, std::string_view physical_name,
                                   const T_Strings& columns);

// Brings one registered table to its declaration on its connection: 0, -1173 when the descriptor has
// no physical name or no connection, or the code of the first statement that failed (logged).
T_Result Prepare_Table(std::string_view session_id, O_Table_Info& table, const T_Table_Schema& schema);

// Whether the engine keeps every trigger set the table declares: each trigger of them is in the
// database now. LOGIC_FALSE on an engine the sets are not made for (SQL Server, PostgreSQL ...), for a
// set dropped by hand, and when the catalogue cannot be read; the rule a set keeps is then the
// writers' to keep. LOGIC_TRUE for a table that declares none.
T_Logic Table_Triggers_In_Place(std::string_view session_id, std::string_view logical_name);

// Prepares every declared table whose descriptor is registered (the system tables are registered
// first). Tables of the locations database are prepared only when one is configured, tables of a
// database of their own only when that database is described. Goes on after a failure; the first
// failure's code, 0 when everything is in place.
T_Result Prepare_Data_Location(std::string_view session_id);

}  // namespace zyl
