#pragma once

// The small files that tell the system where its databases are and how the process is set up.
//
// A connection file describes one database connection: "ZYLINI.CFG" in a data folder (the data
// location's system database; its presence marks the folder as a data location) and "ZYLLOC.CFG" in
// the program folder (the locations database). Its INI form, section MAIN:
//   SERVER    -> Server_Name     DATABASE -> Sql_DB_Name    DRIVER -> Driver_Name
//   USER      -> User_Name       PASSWORD -> Password (kept as ";"-separated scrambled codes)
//   PATH      -> read, then replaced: the connection's folder is always the folder of the file.
// "DRIVER=SQLITE" (exactly) selects the embedded SQLite engine for the process. A key that is
// missing empties its field. A file without a MAIN section is the older one-line form: the whole
// file is one scrambled connection text.
//
// The start-up keys file "ZYLPROG.CFG" in the program folder sets process options when a module
// starts: DBE, MULTI_ACC, MULTI_COMP and FORCED_COMP_ID, from section MAIN and then from the section
// named after the module id.
//
// A connection file holds a password that must stay recoverable, so it is only scrambled; the
// writer therefore makes the file readable by its owner only (mode 0600). Nothing here writes a
// password, clear or scrambled, to the error log.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_Ini_Section;

// -1 when the file does not exist (the record untouched); otherwise 0 on success. Reads the INI
// form, else the one-line form; then switches the engine to SQLite for "DRIVER=SQLITE" and sets
// `DB_Path` to the file's folder with its trailing "/".
T_Result Read_Conn_Cfg(std::string_view file_name, T_DB_Data& data);
// `Read_Conn_Cfg` of the folder's "ZYLINI.CFG" when it exists (the folder ends with "/"); true
// when the file exists.
bool Load_Ini_Cfg(std::string_view folder, T_DB_Data& data);
// The INI form into the record; -1 (record untouched) when the file has no MAIN section.
T_Result Read_Ini_Conn_Cfg(std::string_view file_name, T_DB_Data& data);
// The one-line form; the whole record is replaced by the decoded one; 0.
T_Result Read_Old_Conn_Cfg(std::string_view file_name, T_DB_Data& data);
// Writes the record as a connection file in the INI form (the password scrambled), readable by its
// owner only; 0 or the I/O error. The file is replaced in one step, so a failed write keeps the
// old one.
T_Result Write_Conn_Cfg(std::string_view file_name, const T_DB_Data& data);

// Reads "ZYLPROG.CFG" of the program folder into the process options and the session's company.
void Load_Prog_Cfg(std::string_view session_id, std::string_view module_id);
// Applies the keys of one section: DBE (when not empty) sets the engine; MULTI_ACC and MULTI_COMP
// set their flags when true and never clear them; FORCED_COMP_ID, read with the company the
// session had before the file was read as its default, becomes the session's company when not
// empty.
void Read_Prog_Keys(std::string_view session_id, std::string_view module_id, std::string_view comp_id_before,
                    const O_Ini_Section& section);

}  // namespace zyl
