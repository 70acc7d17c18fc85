#pragma once

// Connection records: what a database is (folder, server database name, server, driver kind, native
// driver, user, password, role), the driver kinds and their classes, the conversions between field
// records and connection records, the log-in filled in when a record names no user, and the
// process-wide engine choice read from "ZYLDBE.Cfg".
//
// Driver kinds are upper-case words. SQL servers: "MSSQL", "ORACLE" ("ORA"), "MYSQL", "INTRBASE",
// "SQLITE"; "MSACCESS" is a file database reached like a server; the desktop kinds are "DBASE",
// "PARADOX", "CLIPPER", "FOXBASE" and "BTRIEVE"; any other word is a server reached by data-source
// name. Stored as one text, a driver is the kind, "$$" and the engine's own driver name
// ("MSSQL$$SQL Server"); without "$$" both parts are the whole text.
//
// Every engine name of "ZYLDBE.Cfg" ("FDAC", "SQLITE", and the BDE when the file is missing or names
// something else) reaches the one connection layer of platform/db; the driver kind of the record
// chooses the back end. The object that holds a record and opens it is O_DB_Info (connections.h).

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_Flds;

// ---------------------------------------------------------------------------------------------
// Driver classification

// Upper-cased; "ORA" becomes "ORACLE".
std::string Normalize_Driver_Name(std::string_view driver);
// "0" only for the exact texts "DBASE", "PARADOX", "CLIPPER", "FOXBASE", "BTRIEVE" (case-sensitive,
// so "paradox" counts as an SQL driver); "1" otherwise.
T_Logic Is_Sql_Driver(std::string_view driver);
// "1" for the desktop kinds and, after Normalize_Driver_Name, "MSACCESS", "ORACLE", "MSSQL",
// "INTRBASE".
T_Logic Is_Bde_Native_Driver(std::string_view driver);
// The parts of a stored driver text before and after the first "$$", each trimmed; without "$$"
// both are the whole text, trimmed.
std::string Driver_Part(std::string_view text);
std::string Native_Driver_Part(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Connection records

// A driver written in a connection file as "KIND$$native" is split into the two fields (the native
// part only when the record names none yet).
void Split_Stored_Driver(T_DB_Data& data);

// "1" when the server database name, the server name or the driver name trims to empty.
T_Logic DB_Data_Incomplete(const T_DB_Data& data);
// Path, role, database, server, driver, native driver, user and password (not db_id).
void Copy_DB_Data(const T_DB_Data& from, T_DB_Data& to);
// Only the seven texts that are not empty in the source; role and db_id stay.
void Copy_Filled_DB_Data(const T_DB_Data& from, T_DB_Data& to);

// Reads DATA_DB, DATA_DRVR (split at "$$"), DATA_SRVR (trimmed, upper-cased), DATA_User and, when a
// user is given, DATA_Pass (taken as it is). A missing or empty field keeps the record's value.
// Without a user the default log-in of the driver applies (Default_DB_Logins).
void Data_Flds2DB_Data(const O_Flds& record, T_DB_Data& data);
// The same with SYS_DB, SYS_DRVR, SYS_SRVR, SYS_User; the password is read from SYS_PASS and
// descrambled, the inverse of DB_Data2Sys_Flds.
void Sys_Flds2DB_Data(const O_Flds& record, T_DB_Data& data);
// A new record of text fields SYS_SRVR, SYS_DRVR, SYS_DB (the server database name for SQL drivers,
// the folder for desktop drivers), SYS_USER, SYS_PASS (scrambled with scramble_connection_text).
std::unique_ptr<O_Flds> DB_Data2Sys_Flds(const T_DB_Data& data);

// The stored code of a role: "0" for LOC and CONFIG, "1" DATA ... "8" EXTRA2, empty for NO_DB_TYPE.
std::string DB_Type2Code(T_DB_TYPE type);

// ---------------------------------------------------------------------------------------------
// Default log-ins
//
// A record read from the data-location tables without a user gets the driver's built-in log-in:
// "sa" with an empty password for "MSSQL", "SYSDBA" with "pinewoods" for "INTRBASE". These are
// installation settings, not constants: an installation that renamed or protected those accounts
// names its own in "ZYLPROG.CFG", section DB_LOGIN:
//   MSSQL_USER, MSSQL_PASSWORD, INTRBASE_USER, INTRBASE_PASSWORD
// the passwords kept as ";"-separated character codes, as the connection files keep theirs
// (text_to_codes). Keys that are missing keep the defaults.

struct T_Default_DB_Login {
  std::string User_Name;
  std::string Password;
};

class o_default_db_logins {
 public:
  o_default_db_logins();
  T_Default_DB_Login mssql;
  T_Default_DB_Login intrbase;
  // Back to the built-in values.
  void reset();
};

o_default_db_logins& Default_DB_Logins();
// Reads section DB_LOGIN of the file when present; keeps the values of missing keys. 0, or -1 when
// the file does not exist.
T_Result Load_Default_DB_Logins(std::string_view prog_cfg_file);
// Fills user and password from the settings when the record's user is empty and its driver is
// exactly "MSSQL" or "INTRBASE"; any other record is left as it is.
void Apply_Default_DB_Login(T_DB_Data& data);

// ---------------------------------------------------------------------------------------------
// Engine choice

inline constexpr std::string_view Engine_Cfg_File_Name = "ZYLDBE.Cfg";

// Reads "ZYLDBE.Cfg" of the program folder (get_main_path): a first line, trimmed and upper-cased,
// becomes the engine of the process (Text2DBE); a missing or empty file leaves the engine as it is.
// Answers the engine now in force.
T_DBE Load_Engine_Choice();
// The same for the file in the given folder (a "/" is added when missing).
T_DBE Load_Engine_Choice_From(std::string_view folder);

// The database layer's start-up: the engine choice and the default log-ins of the program folder.
// Runs once per process; later calls do nothing.
void Database_Startup();

}  // namespace zyl
