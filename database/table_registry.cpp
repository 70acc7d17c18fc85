#include "database/table_registry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/connection_records.h"
#include "database/connections.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/session_connections.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

bool Is_Company_Free_Role(T_DB_TYPE role) {
  return role == T_DB_TYPE::LOC_DB_TYPE || role == T_DB_TYPE::CONFIG_DB_TYPE ||
         role == T_DB_TYPE::SYS_DB_TYPE;
}

struct T_Registry_State {
  T_Strings missing;  // upper-cased logical names
  bool loaded = false;
  // Descriptors made from registry rows: nobody else owns them.
  std::vector<std::unique_ptr<O_Table_Info>> runtime_tables;
};

T_Registry_State& Registry_State() {
  static T_Registry_State state;
  return state;
}

T_Dict_Query_Services& Services() {
  static T_Dict_Query_Services services;
  return services;
}

std::string Effective_Driver(const O_DB_Info& connection) {
  return Normalize_Driver_Name(Driver_Part(connection.Driver_Name()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Described fields

void O_Table_Field_Item::Data_AFld_Name(std::string_view name) {
  f_data_afld_name = std::string(name);
  if (Data_LFld_Name.empty()) Data_LFld_Name = std::string(name);
}

std::string O_Table_Field_Item::Display_Name(std::string_view default_name) const {
  if (!f_data_afld_name.empty()) return f_data_afld_name;
  if (!Dict_Id.empty()) return Dict_Id;
  return std::string(default_name);
}

O_Table_Field_Item* O_Table_Fields::get_item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

O_Table_Field_Item* O_Table_Fields::Add() {
  f_items.push_back(std::make_unique<O_Table_Field_Item>());
  f_items.back()->Order = count();
  return f_items.back().get();
}

void O_Table_Fields::Load_from_Dict(std::string_view) {}

// ---------------------------------------------------------------------------------------------
// The descriptor

O_Table_Info::O_Table_Info(O_Plain_Object* owner) : f_owner(owner) {
  Bump_Prepare_Generation();
  DB_Data.DB_Type = f_db_type;
  Tables_Info().Add(this);
}

O_Table_Info::~O_Table_Info() {
  Bump_Prepare_Generation();
  Tables_Info().Remove(this);
}

void O_Table_Info::Name(std::string_view name) {
  f_name = Upper_Text(name);
  Bump_Prepare_Generation();
}

std::string O_Table_Info::Module_Id() const {
  if (!f_module_id.empty()) return f_module_id;
  if (Is_Company_Free_Role(f_db_type)) return "00";
  if (Comp_Info != nullptr) return Comp_Info->Module_Id();
  return "";
}

void O_Table_Info::DB_Type(T_DB_TYPE type) {
  f_db_type = type;
  DB_Data.DB_Type = type;
  Bump_Prepare_Generation();
}

std::string O_Table_Info::Table_Id() const {
  return Trim_Upper(f_table_id);
}

void O_Table_Info::Table_Is_Exist(T_Logic_Type value) {
  const T_Logic_Type kept = O_Main_Data().single_session ? value : T_Logic_Type::ltNon;
  if (kept == f_table_is_exist) return;
  f_table_is_exist = kept;
  Bump_Prepare_Generation();
}

void O_Table_Info::Assign(const O_Table_Info* other) {
  Bump_Prepare_Generation();
  if (other == nullptr) {
    f_table_id.clear();
    return;
  }
  f_module_id = other->Module_Id();
  f_table_id = other->f_table_id;
  DB_Type(other->DB_Type());
  Logical_Name.Assign(other->Logical_Name.AText(), other->Logical_Name.LText());
  f_dict_id = other->f_dict_id;
  Master_Keys_Event = other->Master_Keys_Event;
  Visible = other->Visible;
  Is_Consolid = other->Is_Consolid;
  Table_Type = other->Table_Type;
  Has_Separate_DB = other->Has_Separate_DB;
  DB_Data.DB_Path = other->DB_Data.DB_Path;
  DB_Data.DB_Type = other->DB_Data.DB_Type;
  DB_Data.Sql_DB_Name = other->DB_Data.Sql_DB_Name;
  DB_Data.Server_Name = other->DB_Data.Server_Name;
  DB_Data.Driver_Name = other->DB_Data.Driver_Name;
  DB_Data.Native_Driver_Name = other->DB_Data.Native_Driver_Name;
  DB_Data.User_Name = other->DB_Data.User_Name;
  DB_Data.Password = other->DB_Data.Password;
}

std::unique_ptr<O_Flds> O_Table_Info::Get_Key_Flds() const {
  auto keys = std::make_unique<O_Flds>();
  if (Master_Keys_Event) Master_Keys_Event(*keys);
  return keys;
}

bool O_Table_Info::is_ado() {
  return O_Main_Data().DBE() == T_DBE::dbeADO;
}
bool O_Table_Info::is_fdac() {
  return O_Main_Data().DBE() == T_DBE::dbeFDAC;
}
bool O_Table_Info::is_bde() {
  return O_Main_Data().DBE() == T_DBE::dbeBDE;
}
bool O_Table_Info::is_express() {
  return O_Main_Data().DBE() == T_DBE::dbeExpress;
}
bool O_Table_Info::is_sqlite() {
  return O_Main_Data().DBE() == T_DBE::dbeSqlite;
}

// ---------------------------------------------------------------------------------------------
// The registry

O_Table_Info* O_Tables_Info::Get_table(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)];
}

void O_Tables_Info::Set_table(int index, O_Table_Info* table) {
  if (index < 0 || index >= count()) return;
  f_items[static_cast<std::size_t>(index)] = table;
  Bump_Prepare_Generation();
}

O_Table_Info* O_Tables_Info::Get_By_Name_Or_Id(std::string_view text) const {
  const std::string key = Upper_Text(text);
  if (key.empty()) return nullptr;
  for (O_Table_Info* table : f_items) {
    if (table == nullptr) continue;
    if (table->Name() == key || table->Table_Id() == key) return table;
  }
  return nullptr;
}

void O_Tables_Info::Add(O_Table_Info* table) {
  if (table == nullptr || Get_By_Name_Or_Id(table->Name()) != nullptr) return;
  if (std::find(f_items.begin(), f_items.end(), table) != f_items.end()) return;
  f_items.push_back(table);
  Bump_Prepare_Generation();
}

void O_Tables_Info::Remove(O_Table_Info* table) {
  f_items.erase(std::remove(f_items.begin(), f_items.end(), table), f_items.end());
  Bump_Prepare_Generation();
}

O_Tables_Info& Tables_Info() {
  // Never destroyed: descriptors held by static owners leave it during the process's exit.
  static O_Tables_Info* registry = new O_Tables_Info;
  return *registry;
}

namespace {

std::vector<O_Plain_Object*>& Tables_Module_List() {
  static std::vector<O_Plain_Object*> list;
  return list;
}

}  // namespace

void Register_Tables_Module(O_Plain_Object* module, T_Logic detach) {
  if (module == nullptr) return;
  auto& list = Tables_Module_List();
  if (std::find(list.begin(), list.end(), module) == list.end()) list.push_back(module);
  if (detach != '1') return;
  O_Tables_Info& registry = Tables_Info();
  for (int i = 0; i < registry.count(); ++i)
    if (O_Table_Info* table = registry.Get_table(i); table != nullptr && table->owner() == module)
      table->owner(nullptr);
}

const std::vector<O_Plain_Object*>& Tables_Modules() {
  return Tables_Module_List();
}

// ---------------------------------------------------------------------------------------------
// Look-ups

O_Table_Info* Registered_Table_By_Name(std::string_view name) {
  const std::string key = Upper_Text(name);
  if (key.empty()) return nullptr;
  O_Tables_Info& registry = Tables_Info();
  for (int i = 0; i < registry.count(); ++i) {
    O_Table_Info* table = registry.Get_table(i);
    if (table != nullptr && table->Name() == key) return table;
  }
  return nullptr;
}

O_Table_Info* Registered_Table_By_Id(std::string_view module_id, std::string_view table_id) {
  const std::string key = Upper_Text(table_id);
  if (key.empty()) return nullptr;
  O_Tables_Info& registry = Tables_Info();
  for (int i = 0; i < registry.count(); ++i) {
    O_Table_Info* table = registry.Get_table(i);
    if (table != nullptr && table->Table_Id() == key && table->Module_Id() == module_id) return table;
  }
  return nullptr;
}

T_Logic Is_Missing_Table(std::string_view name) {
  const T_Strings& missing = Registry_State().missing;
  return std::find(missing.begin(), missing.end(), Upper_Text(name)) != missing.end() ? '1' : '0';
}

void Remember_Missing_Table(std::string_view name) {
  if (Is_Missing_Table(name) == '1') return;
  Registry_State().missing.push_back(Upper_Text(name));
  Bump_Prepare_Generation();
}

void Forget_Missing_Tables() {
  Registry_State().missing.clear();
  Registry_State().loaded = false;
  Registry_State().runtime_tables.clear();
  Bump_Prepare_Generation();
}

bool Tables_Registry_Loaded() {
  return Registry_State().loaded;
}

O_Table_Info* Get_Table_Info(std::string_view, std::string_view name) {
  if (Trim_Text(name).empty() || Is_Missing_Table(name) == '1') return nullptr;
  return Registered_Table_By_Name(name);
}

O_Table_Info* Find_Table_Info(std::string_view session_id, std::string_view module_id,
                              std::string_view name) {
  if (Trim_Text(name).empty() || Is_Missing_Table(name) == '1') return nullptr;
  if (O_Table_Info* table = Get_Table_Info(session_id, name)) return table;
  if (O_Table_Info* table = Registered_Table_By_Id(module_id, name)) return table;
  bool definite = true;
  if (!Registry_State().loaded) {
    definite = Load_Tables_Registry(session_id) == 0;
    if (O_Table_Info* table = Registered_Table_By_Name(name)) return table;
  }
  // A registry that could not be read says nothing about the name: ask again next time.
  if (definite) Remember_Missing_Table(name);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The registry table

void Load_Table_Info_Row(O_Table_Info& table, const O_Flds& row) {
  table.Name(Text_Or_Default(row.Name_AsText("TABLE_INFO_NAME"), table.Name()));
  const std::string role = row.Name_AsText("DB_TYPE");
  if (!Trim_Text(role).empty()) table.DB_Type(Text2DB_Type(Trim_Text(role)));
  table.Module_Id(Text_Or_Default(row.Name_AsText("MODULE_ID"), table.Stored_Module_Id()));
  table.Table_Id(Text_Or_Default(row.Name_AsText("TABLE_ID"), table.Table_Id()));
  table.Dict_Id(Text_Or_Default(row.Name_AsText("DICT_ID"), table.Dict_Id()));
  table.Logical_Name.Assign(Text_Or_Default(row.Name_AsText("ANAME"), table.Logical_Name.AText()),
                            Text_Or_Default(row.Name_AsText("LNAME"), table.Logical_Name.LText()));
  const std::string visible = Trim_Text(row.Name_AsText("IS_VISIBLE"));
  table.Visible = visible.empty() ? '0' : visible.front();
  const std::string consolid = Trim_Text(row.Name_AsText("IS_CONSOLID"));
  table.Is_Consolid = consolid.empty() ? '0' : consolid.front();
  Data_Flds2DB_Data(row, table.DB_Data);
}

T_Result Load_Tables_Registry(std::string_view session_id) {
  const T_Result exists = Table_Exist_By_Name(session_id, Sys_Table_Tbl);
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;
  T_Registry_State& state = Registry_State();
  state.loaded = true;
  O_Query query;
  query.Name = "Load_Tables_Registry";
  query.SQL = {"select A.* ", "from &S_SYS_TABLE_TBL A", "order by A.TABLE_INFO_NAME"};
  const T_Result result = query.Open_Query(session_id);
  if (result != 0) {
    // Nothing was read: a later miss tries again.
    state.loaded = false;
    return result;
  }
  for (query.First(); !query.Eof(); query.Next()) {
    std::unique_ptr<O_Flds> row = query.Flds();
    const std::string name = Trim_Text(row->Name_AsText("TABLE_INFO_NAME"));
    if (name.empty()) continue;
    O_Table_Info* table = Registered_Table_By_Name(name);
    if (table == nullptr) {
      state.runtime_tables.push_back(std::make_unique<O_Table_Info>());
      table = state.runtime_tables.back().get();
      table->Name(name);
    }
    Load_Table_Info_Row(*table, *row);
  }
  return result;
}

T_Result Save_Table_Info_Row(std::string_view session_id, const O_Table_Info& table) {
  const T_Result exists = Table_Exist_By_Name(session_id, Sys_Table_Tbl);
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;
  const std::string module_id = table.Module_Id();
  O_Flds data;
  data.Add_Text_Fld("TABLE_INFO_NAME", table.Name());
  data.Add_Text_Fld("MODULE_ID", module_id);
  data.Add_Text_Fld("COMP_ID", "NO");
  data.Add_Text_Fld("DICT_ID", table.Dict_Id());
  data.Add_Text_Fld("DB_TYPE", DB_Type2Code(table.DB_Type()));
  data.Add_Text_Fld("TABLE_ID", table.Table_Id());
  data.Add_Text_Fld("IS_VISIBLE", std::string(1, table.Visible));
  data.Add_Text_Fld("ANAME", table.Logical_Name.AText());
  data.Add_Text_Fld("LNAME", table.Logical_Name.LText());

  O_Query find;
  find.Name = "Save_Table_Info_Row";
  find.SQL = {"select A.TABLE_INFO_NAME from &S_SYS_TABLE_TBL A",
              "where A.TABLE_INFO_NAME = " + Sql_Literal(table.Name())};
  T_Result result = find.Open_Query(session_id);
  if (result != 0) return result;
  const bool exists_row = !find.Eof();
  find.Close();

  O_Query write;
  write.Name = "Save_Table_Info_Row";
  const std::string driver = get_session_driver(session_id);
  if (exists_row) {
    Add_Standard_Flds(session_id, module_id, data);
    // The row keeps the company and the creation columns it was made with.
    for (const char* kept : {"COMP_ID", "ADD_DATE", "ADD_TIME", "USER_ID"}) data.Delete_Fld_By_name(kept);
    write.SQL = {"update &S_SYS_TABLE_TBL set"};
    for (std::string& line : Flds2Set_Lines(driver, data, &write.Bound_Values)) write.SQL.push_back(std::move(line));
    write.SQL.push_back("where TABLE_INFO_NAME = " + Sql_Literal(table.Name()));
  } else {
    Add_Standard_Flds(session_id, module_id, data);
    data.Add_Text_Fld("S_SERIAL", new_record_serial(session_id));
    write.SQL = {"insert into &S_SYS_TABLE_TBL"};
    for (std::string& line : Flds2Insert_Lines(driver, data, &write.Bound_Values))
      write.SQL.push_back(std::move(line));
  }
  return write.Exec_Query(session_id);
}

T_Result Save_Tables_Registry(std::string_view session_id) {
  O_Tables_Info& registry = Tables_Info();
  // The first failure ends the save: a later success must not hide it.
  for (int i = 0; i < registry.count(); ++i)
    if (O_Table_Info* table = registry.Get_table(i))
      if (const T_Result r = Save_Table_Info_Row(session_id, *table); r != 0) return r;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Names

std::string Table_Comp_Id(std::string_view session_id, const O_Table_Info* table) {
  if (table == nullptr) return get_session_comp_id(session_id);
  if (Is_Company_Free_Role(table->DB_Type())) return "000";
  if (table->Is_Consolid == '1') return get_session_consolid_comp_id(session_id);
  return get_session_comp_id(session_id);
}

std::string Table_Name_Comp_Id(std::string_view session_id, const O_Table_Info* table) {
  if (O_Main_Data().is_multi_comp)
    return table != nullptr && Is_Company_Free_Role(table->DB_Type()) ? "000" : "001";
  return Table_Comp_Id(session_id, table);
}

std::string Build_Physical_Table_Name(std::string_view session_id, const O_Table_Info* table) {
  if (table == nullptr) return "";
  const T_DB_TYPE role = table->DB_Type();
  const std::string table_id = table->Table_Id();
  // A name made of the prefix alone would be shared by every descriptor without an id.
  if (table_id.empty()) return "";
  const std::string role_digit = DB_Type2Code(role);
  if (Is_Company_Free_Role(role)) return "A0000" + role_digit + table_id;

  const std::string comp_id = Table_Name_Comp_Id(session_id, table);
  if (role == T_DB_TYPE::NO_DB_TYPE) return "A" + comp_id + table_id;

  std::string module_part;
  switch (table->Name_type) {
    case t_name_type::ntNoModule:
      break;
    case t_name_type::ntDefault_module:
      module_part = "00";
      break;
    case t_name_type::ntGeneric_module:
      module_part = "XX";
      break;
    case t_name_type::ntnone:
      module_part = Module_Sig(table->Module_Id());
      break;
  }
  if (module_part.empty() || Trim_Text(comp_id).empty()) return "";
  return "A" + module_part + Text2Base36_Code(comp_id) + role_digit + table_id;
}

std::string Get_Physical_Table_Name(std::string_view session_id, const O_Table_Info* table) {
  return Build_Physical_Table_Name(session_id, table);
}

std::string Physical_Table_Name_By_Name(std::string_view session_id, std::string_view logical_name) {
  return Build_Physical_Table_Name(session_id, Get_Table_Info(session_id, logical_name));
}

O_DB_Info* Table_Connection(std::string_view session_id, const O_Table_Info* table) {
  if (table == nullptr) return nullptr;
  O_DB_Info* connection = nullptr;
  if (table->Has_Separate_DB == '1' && !Driver_Part(table->DB_Data.Driver_Name).empty())
    connection = get_session_db_info_by_data(session_id, table->DB_Data);
  if (connection == nullptr)
    connection = get_session_db_info(session_id, table->Module_Id(), table->DB_Type(),
                                     Table_Name_Comp_Id(session_id, table));
  if (connection != nullptr && !connection->Connected()) connection->Open_DB();
  return connection;
}

std::string Owner_Qualified_Name(std::string_view driver, std::string_view user_name,
                                 std::string_view db_owner, std::string_view physical_name) {
  if (physical_name.empty()) return "";
  if (Normalize_Driver_Name(driver) == "ORACLE")
    return user_name.empty() ? std::string(physical_name)
                             : std::string(user_name) + "." + std::string(physical_name);
  return std::string(db_owner) + std::string(physical_name);
}

std::string Database_Qualified_Name(std::string_view driver, std::string_view sql_db_name,
                                    std::string_view db_owner, std::string_view owner_name) {
  if (owner_name.empty()) return "";
  if (Normalize_Driver_Name(driver) == "MSSQL" && !db_owner.empty())
    return std::string(sql_db_name) + "." + std::string(owner_name);
  return std::string(owner_name);
}

std::string Owner_Table_Name(std::string_view session_id, O_DB_Info* connection,
                             std::string_view logical_name) {
  if (connection == nullptr) return "";
  if (!connection->Connected() && connection->Open_DB() != 0) return "";
  const O_Table_Info* table = Get_Table_Info(session_id, logical_name);
  if (table == nullptr) return "";
  return Owner_Qualified_Name(Effective_Driver(*connection), connection->User_Name(), connection->DB_Owner,
                              Build_Physical_Table_Name(session_id, table));
}

std::string Owner_Table_Name_Info(std::string_view session_id, const O_Table_Info* table) {
  if (table == nullptr) return "";
  return Owner_Table_Name(session_id, Table_Connection(session_id, table), table->Name());
}

std::string Full_Table_Name(std::string_view session_id, const O_Table_Info* table) {
  const std::string name = Owner_Table_Name_Info(session_id, table);
  O_DB_Info* connection = table != nullptr ? Table_Connection(session_id, table) : nullptr;
  if (connection == nullptr) return name;
  return Database_Qualified_Name(Effective_Driver(*connection), connection->SQL_DB_Name(),
                                 connection->DB_Owner, name);
}

// ---------------------------------------------------------------------------------------------
// Dictionary services

std::string Table_Dict_Filter(std::string_view session_id, const O_Table_Info* table, std::string_view alias,
                              bool disable_prefix) {
  if (table == nullptr || table->Dict_Id().empty() || !Services().Dict_Filter) return "";
  return Services().Dict_Filter(session_id, table->Dict_Id(), alias, disable_prefix);
}

namespace {

// Adds each key field the record lacks; true when the key list was not empty.
bool Add_Missing_Flds(const O_Flds& keys, O_Flds& record) {
  for (int i = 0; i < keys.count(); ++i) {
    const O_Fld* key = keys.Get(i);
    if (key == nullptr || record.Fld_Is_Exist(key->Name()) != nullptr) continue;
    record.Add_Fld(key->Name(), key->Value());
  }
  return keys.count() > 0;
}

T_Logic Add_Key_Flds(std::string_view session_id, const O_Table_Info* table, O_Flds& record, bool all) {
  if (table == nullptr) return '0';
  std::unique_ptr<O_Flds> keys = table->Get_Key_Flds();
  const bool from_event = Add_Missing_Flds(*keys, record);
  if (from_event && !all) return '1';
  if (!from_event && table->Dict_Id().empty()) return '0';
  if (table->Dict_Id().empty() || !Services().Dict_Key_Flds) return from_event ? '1' : '0';
  O_Flds dict_keys;
  const bool found = Services().Dict_Key_Flds(session_id, table->Dict_Id(), dict_keys);
  const bool added = Add_Missing_Flds(dict_keys, record);
  return found && added ? '1' : (from_event ? '1' : '0');
}

}  // namespace

T_Logic Add_Table_Key_Flds(std::string_view session_id, const O_Table_Info* table, O_Flds& record) {
  return Add_Key_Flds(session_id, table, record, false);
}

T_Logic Add_All_Table_Key_Flds(std::string_view session_id, const O_Table_Info* table, O_Flds& record) {
  return Add_Key_Flds(session_id, table, record, true);
}

T_Logic Table_Is_Empty(std::string_view session_id, const O_Table_Info* table) {
  if (table == nullptr) return '1';
  O_Query query;
  query.Name = "Table_Is_Empty";
  query.SQL = {"select count(*) AS ROW_COUNT from &" + table->Name()};
  if (query.Open_Query(session_id) != 0 || query.Eof()) return '1';
  return query.AsNum("ROW_COUNT") > 0 ? '0' : '1';
}

T_Dict_Query_Services Set_Dict_Query_Services(T_Dict_Query_Services services) {
  T_Dict_Query_Services old = std::move(Services());
  Services() = std::move(services);
  Bump_Prepare_Generation();
  return old;
}

const T_Dict_Query_Services& Dict_Query_Services() {
  return Services();
}

}  // namespace zyl
