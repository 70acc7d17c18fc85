// The program's start-up. At this stage it does what the lower layers can do: it reads the command
// line and the configuration, chooses the data location (creating an embedded SQLite one when none
// exists), connects, prepares the location's system tables and reports what it found. The main window
// and the log-in come with the shell's own forms.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "database/connection_records.h"
#include "database/param_table.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/messages.h"

namespace {

// A data location is valid when it holds "ZYLINI.CFG". A missing default location becomes an embedded
// SQLite one, so a fresh install runs with no hand-made configuration.
bool Ensure_Data_Location(const std::filesystem::path& folder, bool create) {
  namespace fs = std::filesystem;
  const fs::path cfg = folder / "ZYLINI.CFG";
  if (fs::exists(cfg)) return true;
  if (!create) return false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;
  zyl::T_DB_Data data;
  data.Server_Name = "LOCAL";
  data.Sql_DB_Name = ".\\ZYLDATA.DB";
  data.Driver_Name = "SQLITE";
  return zyl::Write_Conn_Cfg(cfg.string(), data) == 0;
}

std::string Message_Line(zyl::T_Result code) {
  return std::to_string(code) + " " + zyl::Get_Message_LText(code);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zyl;
  Set_Command_Line(argc, argv);
  Set_Version_Date();
  Database_Startup();
  // The services the lower layers look up through hooks: session parameters from the parameter table,
  // dictionary look-ups for the query layer, and the menus the module definitions describe.
  Install_Session_Param_Loader();
  Install_Dict_Lists();
  Install_Data_Module_Menus();

  // The data folder: the first positional argument, else ./data beside where the program was started.
  const std::string given = Cmd_Line_Path();
  std::filesystem::path folder =
      given.empty() ? std::filesystem::current_path() / "data" : std::filesystem::path(Native_Path(given));
  folder = std::filesystem::absolute(folder).lexically_normal();
  if (!Ensure_Data_Location(folder, given.empty())) {
    std::cerr << "No data location at " << folder.string() << " (\"ZYLINI.CFG\" is missing).\n";
    Shutdown_Globals();
    return 2;
  }
  std::string path = folder.string();
  if (path.back() != '/') path += '/';

  Session_List().global_session()->path(path);
  const std::string session_id = Session_List().global_session()->session_id();
  create_system_tables();
  const T_Result prepared = Prepare_Data_Location(session_id);

  std::cout << "General ledger " << Version_Caption() << "\n"
            << "Data location: " << path << "\n";
  O_DB_Info* db = get_session_sys_db_info(session_id);
  int result = 0;
  if (prepared != 0 || db == nullptr || db->connection() == nullptr) {
    std::cout << "The data location could not be prepared: "
              << Message_Line(prepared != 0 ? prepared : T_Result(-1051)) << "\n";
    result = 1;
  } else {
    std::cout << "Connected; " << Table_Schemas().size() << " system tables are in place.\n"
              << "Available so far: configuration files, data locations on SQLite and server databases,\n"
              << "system tables, users and permissions records. Forms and the main window follow.\n";
  }
  Free_Session_List();
  Shutdown_Globals();
  return result;
}
