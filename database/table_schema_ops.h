#pragma once

// Schema operations on logical tables at run time: whether a table and its columns exist, adding the
// columns a newer version needs, dropping views and tables, and reading a table's column structure.
//
// column specs are those of the schema declarations (system_tables.h): "NAME;C;50", the
// name, the type letter of T_Data_Type and the width; a column spec with a single part is ignored.
// Adding columns goes through the schema preparation (schema.h), so the column types, the quoting and
// the statements per engine are the ones a data location is prepared with: one ALTER TABLE per
// column on SQLite, MySQL and the others, one statement for the whole list on MSSQL.
//
// Every schema statement is code-written text (names from the declarations and the registry, never a
// value) run directly on the table's connection: it bypasses the query layer, whose literal lifting
// and automatic conditions belong to data statements. Schema statements never run inside a session
// transaction (MySQL would commit the running one): a call made inside one is refused with -1057 and
// changes nothing.
//
// Column and structure checks read the engine's catalogue, never the table's rows.

#include <string>
#include <string_view>

#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_DB_Info;
class O_Table_Info;

// 0 when the physical table exists, -1173 when it is missing, -1060 when the name is not registered
// (or the connection's code when the database could not be asked).
T_Result Is_Table_Exist(std::string_view session_id, std::string_view logical_name);

// Runs one code-written schema statement (physical names already resolved, no value in it) on the
// table's connection, outside any transaction: -1057 inside one, -1173 without a connection, else
// the statement's code. The connection then reads its list of tables again.
T_Result Exec_Schema_Statement(std::string_view session_id, O_Table_Info* table, const std::string& statement);

// Drops the view behind a logical name on its connection: 0 without running anything when the name is
// not registered; else the statement's code.
T_Result Drop_View(std::string_view session_id, std::string_view logical_name);
// Drops the table behind a logical name: -1173 when the name is not registered; else the statement's
// code. The descriptor then counts the table as missing.
T_Result Drop_Table(std::string_view session_id, std::string_view logical_name);

// "1" when the table holds every listed column (compared case-blind), and also when the physical table
// does not exist or its connection is not an SQL server (nothing to compare with). Otherwise the
// present names are taken out of the list, which keeps the missing ones, and the answer is "1" when
// none is left. "0" when the catalogue cannot be read (the list is then left as it was).
T_Logic Table_Has_Columns(std::string_view session_id, O_Table_Info* table, T_Strings& names);
T_Logic Table_Has_Column(std::string_view session_id, O_Table_Info* table, std::string_view name);

// Adds the listed columns the table lacks; for each missing name the first column spec whose name
// is exactly that name is used. 0 without change when the system parameter Replication is "1", when
// nothing is missing or when no column spec names a column; -1173 for a nil descriptor, an empty
// list or a missing physical table; -1057 inside a session transaction; else the code of the first
// statement that failed.
T_Result Alter_Table_Add_Columns(std::string_view session_id, O_Table_Info* table,
                                 const T_Strings& col_specs);
// One Alter_Table_Add_Columns per column spec on MSACCESS, ORACLE, MYSQL and SQLITE (the result is
// the last one's, so a column the engine refuses does not keep the others out); one for the whole
// list on every other driver.
T_Result Add_Table_Columns_Info(std::string_view session_id, O_Table_Info* table, const T_Strings& col_specs);
// By logical name: -1173 when the name is not registered.
T_Result Add_Table_Columns(std::string_view session_id, std::string_view logical_name,
                           const T_Strings& col_specs);
// One column given by name, width and type. -1173 for a nil descriptor or an unregistered name.
T_Result Add_Table_Column_Info(std::string_view session_id, O_Table_Info* table, std::string_view column,
                               int width, T_Data_Type type);
T_Result Add_Table_Column(std::string_view session_id, std::string_view logical_name, std::string_view column,
                          int width, T_Data_Type type);
// The text columns CLOSE_LEVEL and then S_APPROVED, both of width 20; the first non-zero code, else
// the second's.
T_Result Add_Close_Level_Columns(std::string_view session_id, std::string_view logical_name);
T_Result Add_Close_Level_Columns_Info(std::string_view session_id, O_Table_Info* table);

// Appends one display field per column of the physical table to the record (when one is given), in
// the table's order, with the column's name, required flag, T_Data_Type and size. The name may be
// owner- or database-qualified; the part after the last "." names the table. "0" when the connection
// is nil or cannot be opened, the catalogue cannot be read or the table has no columns (it is
// missing); "1" otherwise.
T_Logic Read_Physical_Structure(std::string_view full_name, O_DB_Info* connection, O_Flds* record);
// "0", the record left as it was, when the physical table does not exist; otherwise the record is
// emptied and, when the table's connection is an SQL server, filled by Read_Physical_Structure, whose
// answer it gives; "0" for other connections.
T_Logic Read_Table_Structure(std::string_view session_id, O_Table_Info* table, O_Flds& record);
// Empties the descriptor's Flds_Struct and fills it with Read_Table_Structure.
void Load_Table_Structure(std::string_view session_id, O_Table_Info* table);

// The columns newer versions of the system tables carry, added table by table to a location that an
// older version made (run at start-up). The single calls' results are not checked: 0.
T_Result Upgrade_System_Columns(std::string_view session_id);

}  // namespace zyl
