/*
 * Loads and saves the database connection settings, and loads the program settings. Read_Conn_Cfg
 * tries the ini form first and turns to the older text form when the MAIN section is missing;
 * Load_Ini_Cfg finds the file for a folder and hands it on to Read_Conn_Cfg. Program settings go
 * to the shared O_Main_Data and to the session's company, first from MAIN and then from the
 * module's own section.
 */
#include "foundation/config_files.h"

#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/scramble.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view Main_Section = "MAIN";

// The folder that holds the file, with its trailing "/"; empty for a bare file name.
std::string File_Folder(std::string_view file_name) {
  std::string folder = Native_Path(Folder_Part(file_name));
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

T_Result Read_Ini_Conn_Cfg(std::string_view file_name, T_DB_Data& data) {
  O_Ini_File ini(file_name);
  const O_Ini_Section* main = ini.Section_By_Name(Main_Section);
  // Returns before data is touched, which lets Read_Conn_Cfg try the older form on the same
  // record.
  if (main == nullptr) return -1;
  data.Server_Name = main->ReadString("SERVER", "");
  data.Sql_DB_Name = main->ReadString("DATABASE", "");
  data.Driver_Name = main->ReadString("DRIVER", "");
  data.User_Name = main->ReadString("USER", "");
  std::string codes = main->ReadString("PASSWORD", "");
  data.Password = codes.empty() ? std::string{} : codes_to_text(codes);
  data.DB_Path = main->ReadString("PATH", "");
  return 0;
}

T_Result Read_Old_Conn_Cfg(std::string_view file_name, T_DB_Data& data) {
  connection_text_to_db_data(Load_File_As_Text(file_name), data);
  return 0;
}

T_Result Read_Conn_Cfg(std::string_view file_name, T_DB_Data& data) {
  if (File_Exists(file_name) != '1') return -1;
  T_Result result = Read_Ini_Conn_Cfg(file_name, data);
  if (result != 0) result = Read_Old_Conn_Cfg(file_name, data);
  // Only the exact text SQLITE switches the shared engine setting here; another driver name leaves
  // it as it was.
  if (result == 0 && data.Driver_Name == "SQLITE") O_Main_Data().Set_DBE(T_DBE::dbeSqlite);
  // Replaces whatever PATH gave: the database path follows the folder of the file just read.
  data.DB_Path = File_Folder(file_name);
  return result;
}

bool Load_Ini_Cfg(std::string_view folder, T_DB_Data& data) {
  std::string name = Ini_Cfg_Name(folder);
  if (File_Exists(name) != '1') return false;
  Read_Conn_Cfg(name, data);
  return true;
}

T_Result Write_Conn_Cfg(std::string_view file_name, const T_DB_Data& data) {
  O_Ini_File ini;
  O_Ini_Section* main = ini.add_section(Main_Section);
  main->WriteString("SERVER", data.Server_Name);
  main->WriteString("DATABASE", data.Sql_DB_Name);
  main->WriteString("DRIVER", data.Driver_Name);
  main->WriteString("USER", data.User_Name);
  // Written with text_to_codes and read back with codes_to_text; an empty password skips the
  // conversion both ways.
  main->WriteString("PASSWORD", data.Password.empty() ? std::string{} : text_to_codes(data.Password));
  main->WriteString("PATH", data.DB_Path);
  // Mode 0600 gives read and write to the file's owner alone; the file carries the password.
  return ini.write_Ini_File(file_name, 0600);
}

void Read_Prog_Keys(std::string_view session_id, std::string_view, std::string_view comp_id_before,
                    const O_Ini_Section& section) {
  std::string dbe = section.ReadString("DBE", "");
  if (!dbe.empty()) O_Main_Data().Set_DBE(Text2DBE(dbe));
  // The two flags are only switched on here: a false in a section does not undo a true set
  // earlier.
  if (section.Readboolean("MULTI_ACC", false)) O_Main_Data().is_multi_account = true;
  if (section.Readboolean("MULTI_COMP", false)) O_Main_Data().is_multi_comp = true;
  std::string comp_id = section.ReadString("FORCED_COMP_ID", comp_id_before);
  if (!comp_id.empty()) set_session_comp_id(session_id, comp_id);
}

void Load_Prog_Cfg(std::string_view session_id, std::string_view module_id) {
  std::string name = Prog_Cfg_Name();
  if (File_Exists(name) != '1') return;
  std::string comp_id = get_session_comp_id(session_id);
  O_Ini_File ini(name);
  if (const O_Ini_Section* main = ini.Section_By_Name(Main_Section))
    Read_Prog_Keys(session_id, "", comp_id, *main);
  if (!Is_Empty_Text(module_id)) {
    // Read after MAIN, so when both sections give a DBE the module's is the one that stays.
    if (const O_Ini_Section* module = ini.Section_By_Name(module_id))
      Read_Prog_Keys(session_id, module_id, comp_id, *module);
  }
}

}  // namespace zyl
