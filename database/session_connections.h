#pragma once

// Which connection a query or a record operation runs on. Every caller asks its session:
//  - the locations database, named by "ZYLLOC.CFG" of the program folder (one per process);
//  - the session's system database, named by "ZYLINI.CFG" of the session's data folder;
//  - the database of a module's data for a company: the system database, overridden by the company's
//    row of S_MASTER_COMP_TBL and then by the module-and-company row of S_MODULE_COMP_TBL
//    ("DATA_SRVR", "DATA_DRVR", "DATA_DB", "DATA_USER", "DATA_PASS"; empty columns keep the level
//    before).
// Connections are reused within a session by server and database name; a session's forced
// connection, when set, answers every request. The look-ups below take the session lock.
//
// Module connection records are built once per site account (or data folder), module and company and
// cached in the session list until it is freed.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/lang_records.h"
#include "database/connections.h"
#include "database/sessions.h"

namespace zyl {

class O_Flds;
class O_Table_Info;

O_DB_Info* get_session_db_info(std::string_view session_id, std::string_view module_id, T_DB_TYPE role,
                               std::string_view comp_id);
O_DB_Info* get_session_db_info_by_data(std::string_view session_id, const T_DB_Data& data);
// The connection of a logical table: its own database when it has one and the record is complete,
// else its module's connection for the company of its physical names and its role.
O_DB_Info* get_table_db_info(std::string_view session_id, const O_Table_Info& table);
O_DB_Info* get_session_sys_db_info(std::string_view session_id);
O_DB_Info* get_locations_db_info();
T_Logic locations_db_configured();

// Copies each of the five "DATA_" columns that does not trim to empty into the module record.
void read_module_db_data(o_module_db_data& module_data, const O_Flds& record);

// The full name of "ZYLLOC.CFG" in the program folder.
std::string Loc_Cfg_Path();
// True (record read) when the file exists; false, record untouched, when not.
bool Load_Loc_Cfg(T_DB_Data& data);

// How a module record reads the company rows: the session, the logical table name
// ("S_MASTER_COMP_TBL" or "S_MODULE_COMP_TBL"), the key record (names and values), and the row read;
// answers 0 when a row was found. The record layer installs it; without it, the module record is the
// system database's data.
using T_Comp_Row_Reader = std::function<T_Result(std::string_view session_id, std::string_view logical_table,
                                                 const O_Flds& keys, O_Flds& row)>;
void Set_Comp_Row_Reader(T_Comp_Row_Reader reader);

}  // namespace zyl
