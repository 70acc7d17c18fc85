#pragma once

// What the ledger benches do first on the data location of the global session: the system and
// ledger tables made, the location prepared, the dictionaries installed, company "001" and the GL
// module started as the program starts it. The step that failed, or empty.

#include <filesystem>
#include <fstream>
#include <string>

#include "database/connection_records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"

namespace zyl::bench {

// Points the global session at the location in `dir` with the connection settings `data` and the
// engine choice `engine` ("SQLITE", or "FDAC" for a server through ODBC); the session's id.
inline std::string Use_Bench_Location(const std::filesystem::path& dir, const T_DB_Data& data, const char* engine) {
  const std::string folder = dir.string() + "/";
  std::ofstream(dir / "ZYLDBE.Cfg") << engine << "\n";
  Write_Conn_Cfg(folder + "ZYLINI.CFG", data);
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  return Session_List().global_session()->session_id();
}

// The settings of an embedded SQLite location in the folder itself.
inline T_DB_Data SQLite_Bench_Data() {
  T_DB_Data data;
  data.Server_Name = "LOCAL";
  data.Sql_DB_Name = ".\\ZYLDATA.DB";
  data.Driver_Name = "SQLITE";
  return data;
}

inline std::string Start_GL_Location(const std::string& session_id) {
  create_system_tables();
  create_gl_tables();
  if (Prepare_Data_Location(session_id) != 0) return "Prepare_Data_Location";
  Install_Dict_Lists();
  Session_List().global_session()->comp_id("001");
  if (Start_GL_Module() != 0) return "Start_GL_Module";
  return {};
}

}  // namespace zyl::bench
