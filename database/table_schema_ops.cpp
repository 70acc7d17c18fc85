/*
 * Changes and reads the physical schema behind logical tables: it drops tables and views, adds
 * columns a table lacks and turns catalogue columns into field records. A logical name is resolved
 * to a descriptor, and the descriptor to its connection and physical name. Drops go through
 * Exec_Schema_Statement, while added columns are narrowed to the missing ones and handed to
 * Prepare_Table. Columns to add travel as text parts split by ";", name first. T_Result answers
 * use 0 for success, T_Logic answers '1' or '0'.
 */
#include "database/table_schema_ops.h"

#include <utility>
#include <vector>

#include "database/connection_records.h"
#include "database/connections.h"
#include "database/query_prepare.h"
#include "database/row_info.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "platform/db/connection.h"

namespace zyl {

namespace {

// Only the searched name is normalised here, so the list must already hold Key_Text forms, as
// Physical_Columns produces.
bool Has_Name(const T_Strings& upper_names, std::string_view name) {
  const std::string key = Key_Text(name);
  for (const std::string& item : upper_names)
    if (item == key) return true;
  return false;
}

// The part after the last "." of an owner- or database-qualified name; the catalogue takes bare names.
std::string Bare_Table_Name(std::string_view name) {
  // "GLDB.dbo.AHR01174" gives "AHR01174"; a name without a dot is only trimmed.
  const std::size_t dot = name.rfind('.');
  return Trim_Text(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

// The upper-cased column names of the table's physical table, read from the catalogue.
T_Result Physical_Columns(std::string_view session_id, O_Table_Info* table, T_Strings& out) {
  // Table_Connection does not check whether opening worked, so a connection that failed to open
  // shows up only in the calls below.
  O_DB_Info* db_info = Table_Connection(session_id, table);
  const std::string physical = Get_Physical_Table_Name(session_id, table);
  if (db_info == nullptr || physical.empty()) return DB_TABLE_MISSING;
  platform::Connection* connection = db_info->connection();
  if (connection == nullptr) return DB_CANNOT_OPEN;
  std::vector<platform::Column_Info> columns;
  if (connection->table_columns(physical, columns) != platform::Db_Status::Ok) {
    db_info->Log_DB_Error("Columns of table: ", physical + "\n" + connection->last_error_text());
    return Db_Status2Result(connection->last_error().status, DB_ERROR);
  }
  // Names are appended and out is not cleared, so the caller passes an empty list.
  for (const platform::Column_Info& column : columns) out.push_back(Key_Text(column.name));
  return 0;
}

}  // namespace

T_Result Exec_Schema_Statement(std::string_view session_id, O_Table_Info* table,
                               const std::string& statement) {
  // Refused before the connection is touched. Engines such as MySQL and Oracle commit implicitly
  // on schema statements, which would end the session's open transaction halfway.
  if (get_session_transaction_depth(session_id) > 0) return SCHEMA_IN_TRANSACTION;
  O_DB_Info* db_info = Table_Connection(session_id, table);
  if (db_info == nullptr) return DB_TABLE_MISSING;
  platform::Connection* connection = db_info->connection();
  if (connection == nullptr) return DB_CANNOT_OPEN;
  if (connection->execute_direct(statement) != platform::Db_Status::Ok) {
    db_info->Log_DB_Error("Schema statement failed: ", statement + "\n" + connection->last_error_text());
    return Db_Status2Result(connection->last_error().status, DB_EXEC_ERROR);
  }
  // Reached only after a successful statement, which may have changed the set of tables in the
  // database.
  db_info->force_Read_Db_Tables();
  return 0;
}

namespace {

// The driver kind of the table's connection ("SQLITE", "MYSQL", "MSSQL" ...); empty without one.
std::string Table_Driver(std::string_view session_id, O_Table_Info* table) {
  O_DB_Info* db_info = Table_Connection(session_id, table);
  if (db_info == nullptr) return {};
  return Normalize_Driver_Name(Driver_Part(db_info->Driver_Name()));
}

}  // namespace

T_Result Is_Table_Exist(std::string_view session_id, std::string_view logical_name) {
  return Table_Exist_By_Name(session_id, logical_name);
}

T_Result Drop_View(std::string_view session_id, std::string_view logical_name) {
  O_Table_Info* table = Get_Table_Info(session_id, logical_name);
  // An unknown view counts as already gone and gives 0, whereas Drop_Table answers
  // DB_TABLE_MISSING for an unknown name.
  if (table == nullptr) return 0;
  const std::string physical = Physical_Table_Name_By_Name(session_id, logical_name);
  if (physical.empty()) return DB_TABLE_MISSING;
  const T_Result code = Exec_Schema_Statement(session_id, table, "drop view " + physical);
  // The descriptor keeps this answer only in single-session mode; elsewhere it stays ltNon,
  // because sessions of other companies share the descriptor.
  if (code == 0) table->Table_Is_Exist(T_Logic_Type::ltOff);
  return code;
}

T_Result Drop_Table(std::string_view session_id, std::string_view logical_name) {
  O_Table_Info* table = Get_Table_Info(session_id, logical_name);
  if (table == nullptr) return DB_TABLE_MISSING;
  const std::string physical = Get_Physical_Table_Name(session_id, table);
  if (physical.empty()) return DB_TABLE_MISSING;
  const T_Result code = Exec_Schema_Statement(session_id, table, "drop table " + physical);
  if (code == 0) table->Table_Is_Exist(T_Logic_Type::ltOff);
  return code;
}

// names is both input and output: after a comparison it holds just the columns the table lacks.
// '1' means there is nothing to add, which includes a table whose existence check is not 0 and a
// connection that is not SQL. When the columns cannot be read the answer is '0' and names stays
// complete.
T_Logic Table_Has_Columns(std::string_view session_id, O_Table_Info* table, T_Strings& names) {
  if (Table_Exist_Cached(session_id, table) != 0) return '1';
  O_DB_Info* db_info = Table_Connection(session_id, table);
  if (db_info == nullptr || db_info->Is_Sql() != '1') return '1';
  T_Strings present;
  if (Physical_Columns(session_id, table, present) != 0) return '0';
  // Runs from the end so that erasing an entry does not shift the ones still to be checked.
  for (std::size_t i = names.size(); i-- > 0;)
    if (Has_Name(present, names[i])) names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
  return names.empty() ? '1' : '0';
}

T_Logic Table_Has_Column(std::string_view session_id, O_Table_Info* table, std::string_view name) {
  // The list is a local copy, so the caller's name survives the erasing in Table_Has_Columns.
  T_Strings names{std::string(name)};
  return Table_Has_Columns(session_id, table, names);
}

T_Result Alter_Table_Add_Columns(std::string_view session_id, O_Table_Info* table,
                                 const T_Strings& col_specs) {
  // A replica takes its schema from the master site.
  if (get_session_params(session_id).Replication() == '1') return 0;
  if (table == nullptr || col_specs.empty()) return DB_TABLE_MISSING;
  const T_Result exists = Table_Exist_Cached(session_id, table);
  if (exists != 0) return exists;

  T_Strings missing;
  for (const std::string& col_spec : col_specs) {
    const std::string name = Column_Spec_Name(col_spec);
    // At this point the list holds every wanted name once, present or not; Table_Has_Columns then
    // strikes out those the table has. With LEVEL and CLOSE_LEVEL wanted and LEVEL present, only
    // CLOSE_LEVEL remains.
    if (!name.empty() && !Has_Name(missing, name)) missing.push_back(name);
  }
  // If the columns could not be read, all names go on to Prepare_Table, which compares them with
  // the table itself.
  if (missing.empty() || Table_Has_Columns(session_id, table, missing) == '1') return 0;

  // The first column spec of each missing name. The name must be the column spec's own first
  // part: a search by containment would give "LEVEL" the line of "CLOSE_LEVEL".
  T_Table_Schema additions;
  additions.Name = table->Name();
  for (const std::string& name : missing)
    for (const std::string& col_spec : col_specs)
      if (Column_Spec_Name(col_spec) == name) {
        additions.Columns.push_back(col_spec);
        // When two specs share a name the first one wins: of widths 20 and 50 for the same column,
        // in that order, 20 is used.
        break;
      }
  if (additions.Columns.empty()) return 0;
  // The preparation of the data location adds what the declaration lists and the table lacks, with the
  // column definitions and statements of the connection's engine.
  return Prepare_Table(session_id, *table, additions);
}

T_Result Add_Table_Columns_Info(std::string_view session_id, O_Table_Info* table,
                                const T_Strings& col_specs) {
  if (table == nullptr) return DB_TABLE_MISSING;
  const std::string driver = Table_Driver(session_id, table);
  // For these drivers each column gets its own existence check, comparison and Prepare_Table call;
  // other drivers receive the whole list at once. An empty list gives 0 here.
  if (driver == "MSACCESS" || driver == "ORACLE" || driver == "MYSQL" || driver == "SQLITE") {
    T_Result result = 0;
    for (const std::string& col_spec : col_specs)
      result = Alter_Table_Add_Columns(session_id, table, {col_spec});
    return result;
  }
  return Alter_Table_Add_Columns(session_id, table, col_specs);
}

T_Result Add_Table_Columns(std::string_view session_id, std::string_view logical_name,
                           const T_Strings& col_specs) {
  // Get_Table_Info does not read the registry table, so a table described only there must have
  // been loaded beforehand.
  O_Table_Info* table = Get_Table_Info(session_id, logical_name);
  if (table == nullptr) return DB_TABLE_MISSING;
  return Add_Table_Columns_Info(session_id, table, col_specs);
}

T_Result Add_Table_Column_Info(std::string_view session_id, O_Table_Info* table, std::string_view column,
                               int width, T_Data_Type type) {
  if (table == nullptr) return DB_TABLE_MISSING;
  // Builds the name;type;width form that Column_Spec_Name takes apart again.
  const std::string col_spec = Trim_Text(column) + ";" + Data_Type2Text(type) + ";" + std::to_string(width);
  // Goes on by name, so the table altered is the one registered under that name; the descriptor
  // passed in must be registered.
  return Add_Table_Columns(session_id, table->Name(), {col_spec});
}

T_Result Add_Table_Column(std::string_view session_id, std::string_view logical_name, std::string_view column,
                          int width, T_Data_Type type) {
  return Add_Table_Column_Info(session_id, Get_Table_Info(session_id, logical_name), column, width, type);
}

T_Result Add_Close_Level_Columns_Info(std::string_view session_id, O_Table_Info* table) {
  const T_Result first = Add_Table_Column_Info(session_id, table, "CLOSE_LEVEL", 20, T_Data_Type::IS_TEXT);
  // A CLOSE_LEVEL column that already exists also gives 0, so a repeated call still reaches
  // S_APPROVED.
  if (first != 0) return first;
  return Add_Table_Column_Info(session_id, table, "S_APPROVED", 20, T_Data_Type::IS_TEXT);
}

T_Result Add_Close_Level_Columns(std::string_view session_id, std::string_view logical_name) {
  // An unknown name becomes a nil descriptor, which Add_Table_Column_Info answers with
  // DB_TABLE_MISSING.
  return Add_Close_Level_Columns_Info(session_id, Get_Table_Info(session_id, logical_name));
}

// With a nil record this is a plain check that the table can be read and has columns. An answer
// without columns counts as '0'.
T_Logic Read_Physical_Structure(std::string_view full_name, O_DB_Info* connection, O_Flds* record) {
  if (connection == nullptr) return '0';
  platform::Connection* link = connection->connection();
  if (link == nullptr) return '0';
  std::vector<platform::Column_Info> columns;
  if (link->table_columns(Bare_Table_Name(full_name), columns) != platform::Db_Status::Ok || columns.empty())
    return '0';
  if (record != nullptr)
    for (const platform::Column_Info& column : columns) {
      auto field = std::make_unique<O_Disp_Fld>(column.name, Field_Type2Data_Type(column.kind));
      field->Required = column.required ? '1' : '0';
      field->Size = column.size;
      // The record takes over the field. Fields are added to whatever it already holds, which is
      // why Read_Table_Structure calls clear_data first.
      record->Add_Force(std::move(field));
    }
  return '1';
}

T_Logic Read_Table_Structure(std::string_view session_id, O_Table_Info* table, O_Flds& record) {
  if (table == nullptr || Table_Exist_Cached(session_id, table) != 0) return '0';
  // Comes after the existence check, so a table that is not there leaves the caller's record
  // untouched.
  record.clear_data();
  O_DB_Info* db_info = Table_Connection(session_id, table);
  if (db_info == nullptr || db_info->Is_Sql() != '1') return '0';
  return Read_Physical_Structure(Full_Table_Name(session_id, table), db_info, &record);
}

void Load_Table_Structure(std::string_view session_id, O_Table_Info* table) {
  if (table == nullptr) return;
  // Cleared here as well, because Read_Table_Structure returns before its own clearing when the
  // table does not exist, and the old columns would remain.
  table->Flds_Struct.clear_data();
  Read_Table_Structure(session_id, table, table->Flds_Struct);
}

T_Result Upgrade_System_Columns(std::string_view session_id) {
  // Built once per process. A table may appear several times, its entries being applied in order;
  // the case of its name does not matter because the registry look-up upper-cases it.
  static const std::vector<std::pair<const char*, T_Strings>> kUpgrades = {
      {"S_CLOSE_USER_DICT_TBL", {"APPROVE_TYPE;C;20"}},
      {"S_Config_Tbl", {"S_SERIAL;C;50", "VALID_VERSION;C;30"}},
      {"S_DUREVE_TBL",
       {"LAST_TIME;C;15", "LOAD_DATE;C;15", "LOAD_TIME;C;15", "SUBJECT_DICT_ID;C;100",
        "SUBJECT_DICT_VAL;C;100", "GRP_DICT_ID;C;100", "GRP_DICT_VAL;C;100"}},
      {"S_LOC_TBL", {"PATH_CODE;C;50", "PATH_ORDER;N;50"}},
      {"S_CTRL_ATTR_TBL", {"CTRL_PROP;M"}},
      {"S_CTRL_ATTR_TBL", {"S_PARAM;M"}},
      {"S_CTRL_ATTR_TBL",
       {"CTRL_ACAPTION;C;200", "CTRL_LCAPTION;C;200", "CTRL_MODE;C;5", "DEFAULT_VALUE;C;250", "FORCE_DEFAULT;L;1",
        "SAVE2DICT_TRANS;L;1", "PRN_ORDER;N;10", "CTRL_WIDTH;N;10"}},
      {"S_DICT_TBL", {"S_PARAM;M"}},
      {"S_CAPTION_TEXT_TBL", {"TEXTS;M;100"}},
      {"S_CAPTION_TEXT_TBL",
       {"TEXT_ID;C;100", "CATEGORY_ID;C;50", "TEXT_L00;C;250", "TEXT_L01;C;250", "TEXT_L02;C;250", "TEXT_L03;C;250",
        "TEXT_L04;C;250"}},
      {"S_FORM_ATTR_TBL", {"S_PARAM;M"}},
  };
  // Each entry stands alone: a table that is not registered is passed over and the rest still run.
  // Columns already present are filtered out, so running the list again adds nothing new.
  for (const auto& [name, col_specs] : kUpgrades) Add_Table_Columns(session_id, name, col_specs);
  return 0;
}

}  // namespace zyl
