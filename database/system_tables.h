#pragma once

// The framework's own tables (users, groups, permissions, dictionaries, parameters, audit log,
// locations and the rest) and the schema of every logical table.
//
// System-table list: one entry per logical system table with its table id and database role, from
// which the table registry builds the physical name (all system tables belong to company "000").
// Several logical names share one physical table by sharing a table id (users, groups and security
// objects; user and group permissions; user and group module rows; ...). TSystem_Tables turns the
// list into registered table descriptors at start-up (create_system_tables).
//
// Schema declarations: every logical table the program reads or writes has a column list in the
// column spec form "NAME;C;50" (name, type letter of T_Data_Type, width) and its unique
// keys, kept here beside the descriptor the registry holds. Preparing a data location
// (database/schema.h) creates every missing table from these and adds every missing column. Every
// table also carries the standard columns that inserts add (MODULE_ID, COMP_ID, the audit columns,
// SITE_ID, S_ACC_ID) and the serial S_SERIAL, which identifies a row and is unique in every table.
// Keys that must be unique (codes, document numbers, registry names) are unique indexes, so a
// colliding row is refused by the database, never stored. Later layers declare their own tables
// with Register_Table_Schema.
//
// Logical names are compared upper-cased; the declaration keeps the spelling it was given.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/code_records.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Table_Info;

// ---------------------------------------------------------------------------------------------
// The system-table list

struct T_System_Table {
  const char* Name;      // logical name
  const char* Table_Id;  // short physical id
  T_DB_TYPE DB_Type;     // SYS_DB_TYPE, CONFIG_DB_TYPE (visible) or LOC_DB_TYPE
  T_Logic Visible;
};

// Every logical system table, in the order the system-table module declares them.
const std::vector<T_System_Table>& System_Table_List();
// The entry of a logical name (compared upper-cased); nullptr when it is no system table.
const T_System_Table* Find_System_Table(std::string_view name);

// ---------------------------------------------------------------------------------------------
// Schema declarations

// Triggers a table keeps on the engine, so a rule between its rows and another table's holds for
// every writer (a statement of this program, of another process, typed by hand). Made per engine from
// the physical names of the table and its partners; `Repair` brings rows written before the triggers
// existed to the state they keep. Preparing a location makes a missing set with its repair as one
// step: on SQLite in one transaction; on an engine whose schema statements commit at once (MySQL) the
// last trigger is made only after the repair's transaction has committed, so a step cut short is done
// again at the next preparation. Trigger names must be unique in the database.
struct T_Schema_Triggers {
  std::vector<std::pair<std::string, std::string>> Triggers;  // name, CREATE TRIGGER statement
  T_Strings Repair;
};
// Makes the set for a driver kind ("SQLITE", "MYSQL"; empty for an engine the set does not serve),
// given the physical name of a logical table of the same company.
using T_Physical_Name_Of = std::function<std::string(std::string_view logical)>;
using T_Trigger_Maker = std::function<T_Schema_Triggers(std::string_view driver, const T_Physical_Name_Of&)>;

struct T_Table_Schema {
  std::string Name;                    // logical name
  T_Strings Columns;                   // "NAME;TYPE;WIDTH" column specs, the standard ones included
  std::vector<T_Strings> Unique_Keys;  // column names of each unique index, S_SERIAL's included
  std::vector<T_Strings> Indexes;      // column names of each plain (not unique) index, for reads
  // Unique keys an older version declared and this one no longer has: preparing a location that an
  // older version made drops their indexes, which would refuse rows the table's keys now allow.
  std::vector<T_Strings> Retired_Unique_Keys;
  // Trigger sets, made after the table's columns and indexes (the partner tables declared earlier).
  std::vector<T_Trigger_Maker> Triggers;
};

// The standard columns every table carries, as column specs: MODULE_ID, COMP_ID, LAST_DATE,
// USER_ID, LAST_USER, SENT, ADD_TIME, ADD_DATE, SITE_ID, S_ACC_ID, S_SERIAL.
const T_Strings& Standard_Column_Specs();

// Declares (or replaces) a logical table's schema. The standard columns are appended where the list
// lacks them, and the unique key (S_SERIAL) is added. Declaring the same name again merges: columns
// it lacks are appended, keys it lacks are added.
void Register_Table_Schema(std::string_view name, const T_Strings& columns,
                           const std::vector<T_Strings>& unique_keys = {});
// Adds a plain index (the columns in order) to a declared table, once; nothing for an undeclared
// name. Reads that filter and group by those columns (ledger balances) are served by it.
void Register_Table_Index(std::string_view name, const T_Strings& columns);
// Records a unique key the declared table had in an older version (the columns in order), once;
// nothing for an undeclared name or a key the table still declares.
void Register_Retired_Unique_Key(std::string_view name, const T_Strings& columns);
// Adds a trigger set to a declared table; nothing for an undeclared name.
void Register_Table_Triggers(std::string_view name, T_Trigger_Maker maker);
// The declaration of a logical name (upper-cased comparison); nullptr when none.
const T_Table_Schema* Get_Table_Schema(std::string_view name);
// Every declaration, in declaration order. The system tables are declared on first use.
const std::vector<std::unique_ptr<T_Table_Schema>>& Table_Schemas();

// The column name of a column spec (its first part, trimmed and upper-cased); empty when the
// column spec has a single part.
std::string Column_Spec_Name(std::string_view col_spec);
// The type of a column spec (the letter of its second part); IS_UNKNOWN when it has a single part.
T_Data_Type Column_Spec_Type(std::string_view col_spec);
// The width of a column spec (its third part: characters of a text, digits of a number); 0 when it
// has none.
int Column_Spec_Width(std::string_view col_spec);
// Grows with every Register_Table_Schema: what was learnt from the declarations is stale once it moved.
std::uint64_t Table_Schema_Changes();

// ---------------------------------------------------------------------------------------------
// The system-table module

// Owns one registered descriptor per system table. System_Comp stands for company "000" and module
// "00"; every descriptor is bound to it.
class TSystem_Tables {
 public:
  TSystem_Tables();
  ~TSystem_Tables();
  TSystem_Tables(const TSystem_Tables&) = delete;
  TSystem_Tables& operator=(const TSystem_Tables&) = delete;

  O_Comp_Info System_Comp;
  O_Comp_Info Run_Comp;

  // The descriptor of a logical system table; nullptr when it is none.
  O_Table_Info* Table(std::string_view name) const;
  int Count() const { return static_cast<int>(f_tables.size()); }

 private:
  std::vector<std::unique_ptr<O_Table_Info>> f_tables;
};

// Creates the process-wide module once (later calls do nothing): every system table is registered,
// S_DICT_IMAGE_TBL is marked as held in a database of its own and S_LOC_TBL gets the locations role.
void create_system_tables();
// Frees the module; its descriptors leave the registry.
void free_system_tables();
// The module, or nullptr before create_system_tables.
TSystem_Tables* System_Tables();

}  // namespace zyl
