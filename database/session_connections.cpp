/*
 * Resolves the database connection a session, module or table request runs on, and builds its
 * settings from configuration files and company rows. The process-wide getters take the session
 * lock and enter o_session_list, which answers the fixed roles directly. Other roles go through a
 * module record whose server and database name are looked up among the session's connections; a
 * new connection is added only when none matches. Module records are cached by site, module and
 * company, so a later request for the same key skips the company rows. File settings load on
 * demand, when the server name is still empty or, for the system database, when the session's
 * folder has changed.
 */
#include "database/session_connections.h"

#include <mutex>

#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "database/fields.h"
#include "database/table_registry.h"

namespace zyl {

namespace {

T_Comp_Row_Reader& Comp_Row_Reader() {
  static T_Comp_Row_Reader reader;
  return reader;
}

// The slash is added only to a non-empty folder, so an empty one does not turn into the root. A
// folder written with or without its last slash gives one text, which get_sys_db_info relies on
// when it compares folders.
std::string Folder_With_Slash(std::string_view folder) {
  std::string text = Native_Path(folder);
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

// Reads the session folder's "ZYLINI.CFG" into the connection (when the file exists), keeping the
// connection's role; a database name relative to the folder is resolved.
void Load_Session_Ini(O_DB_Info& info, std::string_view session_path) {
  T_DB_Data data;
  // When nothing could be loaded the connection is left as it was, so the callers' reload tests
  // stay true and the file is tried again on the next request.
  if (!Load_Ini_Cfg(Folder_With_Slash(session_path), data)) return;
  data.DB_Type = info.DB_Type();
  Split_Stored_Driver(data);
  info.assign_from_db_data(data);
  info.Adjust_Db_Info();
}

}  // namespace

// Module records already in the cache are not rebuilt by this call, so the reader has to be
// installed before the first module look-up for the company rows to count there.
void Set_Comp_Row_Reader(T_Comp_Row_Reader reader) {
  Comp_Row_Reader() = std::move(reader);
}

// ---------------------------------------------------------------------------------------------
// Session operations

void o_session::pack_db_info_list() {
  f_db_info_list.pack();
}

// Adding the same pointer twice keeps one entry. The result is the list's count after the call,
// not the position of the entry.
int o_session::add_db_info(O_DB_Info* db_info) {
  pack_db_info_list();
  if (f_db_info_list.indexof(db_info) < 0) f_db_info_list.add(db_info);
  return f_db_info_list.count();
}

O_DB_Info* o_session::find_db_info(std::string_view server, std::string_view database, T_DB_TYPE role) {
  pack_db_info_list();
  if (f_force_db_info) return f_force_db_info;
  return f_db_info_list.get_db_info_by_server(server, database, role);
}

// The connections are closed and reset but stay in the list, so pointers to them held elsewhere
// remain valid.
void o_session::close_db_infos() {
  f_sys_db_info->Force_Close_DB();
  f_sys_db_info->init_db_data();
  for (int i = 0; i < f_db_info_list.count(); ++i) {
    if (O_DB_Info* info = f_db_info_list.get_item(i)) {
      info->Force_Close_DB();
      info->init_db_data();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Session list look-ups

O_DB_Info* o_session_list::get_db_info(std::string_view session_id, std::string_view module_id,
                                       T_DB_TYPE role, std::string_view comp_id) {
  o_session* session = get_session(session_id);
  if (!session) return nullptr;
  // The forced connection is answered before the role is looked at, so it also stands in for the
  // locations and system databases.
  if (session->force_db_info()) return session->force_db_info();
  // These three roles have a fixed source, so the module and company are ignored for them.
  switch (role) {
    case T_DB_TYPE::LOC_DB_TYPE:
      return &get_loc_db_info();
    case T_DB_TYPE::CONFIG_DB_TYPE:
      return get_config_db_info(session_id);
    case T_DB_TYPE::SYS_DB_TYPE:
      return get_sys_db_info(session_id);
    default:
      break;
  }
  o_module_db_data* module_data = get_module_db_data(session_id, module_id, comp_id);
  if (!module_data) return nullptr;
  // Modules whose records name the same server and database can share one connection; its
  // module_id then stays that of the module that first asked for it.
  if (O_DB_Info* found =
          session->find_db_info(module_data->db_data.Server_Name, module_data->db_data.Sql_DB_Name, role))
    return found;
  auto* info = new O_DB_Info();
  info->session_id(session_id);
  info->comp_id(session->comp_id());
  info->assign_from_db_data(module_data->db_data);
  // The role is set after the assignment because the module record starts from the system
  // database's data and need not carry the role asked for here.
  info->DB_Type(role);
  info->module_id = std::string(module_id);
  session->add_db_info(info);
  return info;
}

O_DB_Info* o_session_list::get_db_info_by_db_data(std::string_view session_id, const T_DB_Data& data) {
  o_session* session = get_session(session_id);
  if (!session) return nullptr;
  if (session->force_db_info()) return session->force_db_info();
  if (O_DB_Info* found = session->find_db_info(data.Server_Name, Trim_Text(data.Sql_DB_Name), data.DB_Type))
    return found;
  auto* info = new O_DB_Info();
  info->session_id(session_id);
  info->comp_id(session->comp_id());
  info->assign_from_db_data(data);
  session->add_db_info(info);
  return info;
}

O_loc_DB_Info& o_session_list::get_loc_db_info() {
  // The file is read again on each request while the server name is empty, so one that appears
  // later is picked up without a restart. Without a file the assignment still runs, with a record
  // that holds little more than the role.
  if (Trim_Text(f_loc_db_info->Server_Name()).empty()) {
    T_DB_Data data;
    Load_Loc_Cfg(data);
    data.DB_Type = T_DB_TYPE::LOC_DB_TYPE;
    Split_Stored_Driver(data);
    f_loc_db_info->assign_from_db_data(data);
  }
  return *f_loc_db_info;
}

// Answers the same connection object as the system role. Only the reload test differs: a changed
// folder is noticed by get_sys_db_info, not here.
O_DB_Info* o_session_list::get_config_db_info(std::string_view session_id) {
  o_session* session = get_session(session_id);
  if (!session) return nullptr;
  O_DB_Info& sys = session->sys_db_info();
  if (Trim_Text(sys.Server_Name()).empty()) Load_Session_Ini(sys, session->path());
  return &sys;
}

O_DB_Info* o_session_list::get_sys_db_info(std::string_view session_id) {
  o_session* session = get_session(session_id);
  if (!session) return nullptr;
  O_DB_Info& sys = session->sys_db_info();
  // The record remembers the folder it was read from (Read_Conn_Cfg), for SQL databases too: while
  // that is the session's folder the file need not be read again on every request.
  // Every statement's tables ask for this: the same text needs no normalising.
  const std::string path = session->path();
  // The plain comparison settles the usual case cheaply. A stored "/data/a/" and a session path
  // "/data/a" differ as texts, but agree once both end in a slash, so no reload takes place.
  const bool current = !Trim_Text(sys.Driver_Name()).empty() && !Trim_Text(sys.Server_Name()).empty() &&
                       (sys.db_data().DB_Path == path || Folder_With_Slash(sys.db_data().DB_Path) == Folder_With_Slash(path));
  if (!current) Load_Session_Ini(sys, session->path());
  // Copied on every call, not just after a reload, so the basic session follows whatever driver
  // the connection has now.
  if (o_basic_session* basic = session->basic_session()) basic->session_native_driver = sys.Driver_Name();
  return &sys;
}

o_module_db_data* o_session_list::get_module_db_data(std::string_view session_id, std::string_view module_id,
                                                     std::string_view comp_id) {
  o_basic_session* basic = Get_Basic_Session(session_id);
  if (!basic) return nullptr;
  // The site key is the account id, or the upper-cased folder for a session without one.
  // load_module_db_data stores records under the same expression; if the two came to differ, the
  // cache would miss.
  std::string site = basic->site_account_id.empty() ? Upper_Text(basic->Path) : basic->site_account_id;
  if (o_module_db_data* cached = f_module_db_data_List.get_item_by_site(site, module_id, comp_id))
    return cached;
  return load_module_db_data(session_id, module_id, comp_id);
}

o_module_db_data* o_session_list::load_module_db_data(std::string_view session_id, std::string_view module_id,
                                                      std::string_view comp_id) {
  o_basic_session* basic = Get_Basic_Session(session_id);
  if (!basic) return nullptr;
  // Asking through get_sys_db_info makes sure the system settings are loaded before they are
  // copied as the base level.
  O_DB_Info* sys = get_sys_db_info(session_id);
  if (!sys) return nullptr;
  auto record = std::make_unique<o_module_db_data>();
  sys->assign_to_db_data(record->db_data);
  record->site_account_id = basic->site_account_id.empty() ? Upper_Text(basic->Path) : basic->site_account_id;
  record->module_id(module_id);
  record->comp_id = std::string(comp_id);

  // The order of the two reads is the precedence. If the company row gives only server B and the
  // module row only database M, the record ends with server B, database M and the system
  // database's user and password.
  if (const T_Comp_Row_Reader& reader = Comp_Row_Reader()) {
    O_Flds row;
    O_Flds keys;
    keys.Add_Text_Fld("COMP_ID", comp_id);
    if (reader(session_id, "S_MASTER_COMP_TBL", keys, row) == 0) read_module_db_data(*record, row);
    // A missing module table answers non-zero like a missing row: the company level stands.
    row.clear_data();
    // The key record is reused, so the first query's COMP_ID is taken out before the two-column
    // key is built.
    keys.clear_data();
    keys.Add_Text_Fld("MODULE_ID", module_id);
    keys.Add_Text_Fld("COMP_ID", comp_id);
    if (reader(session_id, "S_MODULE_COMP_TBL", keys, row) == 0) read_module_db_data(*record, row);
  }
  record->module_id(module_id);
  record->comp_id = std::string(comp_id);
  // From here the cache list holds the record; callers get a plain pointer and must not delete it.
  o_module_db_data* kept = record.release();
  f_module_db_data_List.add(kept);
  return kept;
}

// ---------------------------------------------------------------------------------------------
// Process-wide entries

O_DB_Info* get_session_db_info(std::string_view session_id, std::string_view module_id, T_DB_TYPE role,
                               std::string_view comp_id) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  return Session_List().get_db_info(session_id, module_id, role, comp_id);
}

O_DB_Info* get_session_db_info_by_data(std::string_view session_id, const T_DB_Data& data) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  return Session_List().get_db_info_by_db_data(session_id, data);
}

O_DB_Info* get_table_db_info(std::string_view session_id, const O_Table_Info& table) {
  // The calls below take this lock again, which works because the mutex is recursive.
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  O_DB_Info* info = nullptr;
  // A table marked as having its own database still falls back to its module's connection when its
  // record is incomplete or the look-up by that record answers null.
  if (table.Has_Separate_DB == '1' && DB_Data_Incomplete(table.DB_Data) == '0')
    info = get_session_db_info_by_data(session_id, table.DB_Data);
  if (info == nullptr)
    info = get_session_db_info(session_id, table.Module_Id(), table.DB_Type(),
                               Table_Name_Comp_Id(session_id, &table));
  return info;
}

O_DB_Info* get_session_sys_db_info(std::string_view session_id) {
  return get_session_db_info(session_id, "00", T_DB_TYPE::SYS_DB_TYPE, "000");
}

// The empty id selects the global session. get_db_info needs a session to get past its null test,
// although the locations connection belongs to the list and not to a session.
O_DB_Info* get_locations_db_info() {
  return get_session_db_info("", "00", T_DB_TYPE::LOC_DB_TYPE, "000");
}

T_Logic locations_db_configured() {
  // The test is on the database name, so a configuration file that names no database counts as not
  // configured.
  O_DB_Info* info = get_locations_db_info();
  return info && !info->SQL_DB_Name().empty() ? '1' : '0';
}

void read_module_db_data(o_module_db_data& module_data, const O_Flds& record) {
  T_DB_Data& data = module_data.db_data;
  data.Server_Name = Update_Text(data.Server_Name, record.Name_AsText("DATA_SRVR"));
  std::string driver = record.Name_AsText("DATA_DRVR");
  // An empty driver column keeps both the kind and the native driver. A text containing "$$" drops
  // the old native driver even when the kind is unchanged, before Split_Stored_Driver works on the
  // new text.
  if (!Trim_Text(driver).empty()) {
    // The engine's own driver goes with the kind: a row that names another kind drops the old one.
    if (Driver_Part(driver) != data.Driver_Name || driver.find("$$") != std::string::npos)
      data.Native_Driver_Name.clear();
    data.Driver_Name = driver;
    Split_Stored_Driver(data);
  }
  data.Sql_DB_Name = Update_Text(data.Sql_DB_Name, record.Name_AsText("DATA_DB"));
  data.User_Name = Update_Text(data.User_Name, record.Name_AsText("DATA_USER"));
  data.Password = Update_Text(data.Password, record.Name_AsText("DATA_PASS"));
}

std::string Loc_Cfg_Path() {
  return Loc_Cfg_Name(get_main_path());
}

bool Load_Loc_Cfg(T_DB_Data& data) {
  std::string name = Loc_Cfg_Path();
  if (File_Exists(name) != '1') return false;
  Read_Conn_Cfg(name, data);
  return true;
}

}  // namespace zyl
