#pragma once

// The table registry. Program code knows every table by a logical name ("S_USER_TBL", "ACC_TABLE");
// SQL names it with a leading "&" ("from &S_SYS_TABLE_TBL A"). An O_Table_Info describes one logical
// table: its module, database role, short physical id, dictionary and naming rule. Every descriptor
// enters the process-wide registry when it is made and leaves it when it is freed; the registry does
// not own them. More descriptors come at run time from the registry table S_SYS_TABLE_TBL.
//
// Physical names: "A" + module group + company in two base-36 digits + role digit + table id
// ("AHR01174"); the company-independent roles (locations, configuration, system) use module "00" and
// company "00" ("A00003STB"). The owner- and database-qualified forms follow the connection's driver.
//
// Missing names: a logical name looked up and not found is remembered for the rest of the process so
// that later look-ups cost nothing. Only definite answers are remembered: a look-up that could not
// ask the database (connection down, registry table unreadable) leaves nothing behind, and so does
// an existence check of a physical table that could not reach the database.
//
// The dictionary layer sits above this one: what the registry and the query need of dictionary
// entries (filters, key fields, the parts of an object condition) reaches them through the hooks at
// the end of this file, which that layer installs at start. Without them the answers are empty.
//
// User-interface thread only; nothing here is locked except the connection look-up (session lock).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "database/prepare_generation.h"
#include "foundation/code_records.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class O_DB_Info;
class O_Table_Info;

// ---------------------------------------------------------------------------------------------
// Described fields (documentation of a table's columns, filled by table-definition modules)

class O_Table_Field_Item {
 public:
  const std::string& Data_AFld_Name() const { return f_data_afld_name; }
  // Also sets Data_LFld_Name while that is empty.
  void Data_AFld_Name(std::string_view name);
  std::string Data_LFld_Name;
  std::string Logical_AName;
  std::string Logical_LName;
  int Order = 0;  // 1-based position in its collection, set when added
  std::string Dict_Id;
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;

  // Data_AFld_Name, else Dict_Id, else the given default.
  std::string Display_Name(std::string_view default_name = "O_Table_Field_Item") const;

 private:
  std::string f_data_afld_name;
};

class O_Table_Fields {
 public:
  explicit O_Table_Fields(O_Table_Info* owner) : f_owner(owner) {}
  O_Table_Fields(const O_Table_Fields&) = delete;
  O_Table_Fields& operator=(const O_Table_Fields&) = delete;

  O_Table_Info* owner() const { return f_owner; }
  int count() const { return static_cast<int>(f_items.size()); }
  O_Table_Field_Item* get_item(int index) const;
  // A new item whose Order is its 1-based position.
  O_Table_Field_Item* Add();
  void clear() { f_items.clear(); }
  // Visits every item; what an item should take from the dictionary is not settled, so nothing is
  // loaded yet.
  void Load_from_Dict(std::string_view session_id);

 private:
  O_Table_Info* f_owner;
  std::vector<std::unique_ptr<O_Table_Field_Item>> f_items;
};

// ---------------------------------------------------------------------------------------------
// The descriptor

class O_Table_Info : public O_Plain_Object {
 public:
  // Registers the descriptor at once, before its name is known. The owner is kept, never freed here.
  explicit O_Table_Info(O_Plain_Object* owner = nullptr);
  ~O_Table_Info() override;
  O_Table_Info(const O_Table_Info&) = delete;
  O_Table_Info& operator=(const O_Table_Info&) = delete;

  O_Plain_Object* owner() const { return f_owner; }
  void owner(O_Plain_Object* owner) { f_owner = owner; }

  // The logical name (the component name), kept upper-cased.
  const std::string& Name() const { return f_name; }
  virtual void Name(std::string_view name);

  // The company descriptor of the defining module (not owned); only its Module_Id is read here.
  const O_Comp_Info* Comp_Info = nullptr;

  // The stored module id; when it is empty, "00" for the locations, configuration and system roles,
  // else the Module_Id of Comp_Info when one is set (empty otherwise).
  std::string Module_Id() const;
  void Module_Id(std::string_view module_id) {
    f_module_id = std::string(module_id);
    Bump_Prepare_Generation();
  }
  const std::string& Stored_Module_Id() const { return f_module_id; }

  T_DB_TYPE DB_Type() const { return f_db_type; }
  // Also the role of the table's own connection record.
  virtual void DB_Type(T_DB_TYPE type);

  // Upper-cased and trimmed.
  std::string Table_Id() const;
  void Table_Id(std::string_view id) {
    f_table_id = Upper_Text(id);
    Bump_Prepare_Generation();
  }

  // Fills a record with the table's key fields, when set.
  std::function<void(O_Flds&)> Master_Keys_Event;

  const std::string& Dict_Id() const { return f_dict_id; }
  void Dict_Id(std::string_view id) {
    f_dict_id = Upper_Text(id);
    Bump_Prepare_Generation();
  }

  O_Text Logical_Name;
  T_Logic Visible = '1';
  T_Logic Is_Consolid = '0';
  O_Table_Fields Field_List{this};

  // The remembered answer to whether the physical table exists. It is stored only in single-session
  // mode (elsewhere sessions of other companies share the descriptor): otherwise writing keeps ltNon.
  T_Logic_Type Table_Is_Exist() const { return f_table_is_exist; }
  void Table_Is_Exist(T_Logic_Type value);

  // The table's columns as read from the database.
  O_Flds Flds_Struct;
  T_Table_Type Table_Type = T_Table_Type::ttTable;
  // "1" when the table lives in a database of its own, described by DB_Data.
  T_Logic Has_Separate_DB = '0';
  std::string db_id;
  t_name_type Name_type = t_name_type::ntnone;
  T_DB_Data DB_Data;

  // Copies the effective Module_Id, Table_Id, DB_Type, both texts of Logical_Name, Dict_Id,
  // Master_Keys_Event, Visible, Is_Consolid, Table_Type, Has_Separate_DB and, of DB_Data, the path,
  // role and the six texts from the server database name to the password. With no source only
  // Table_Id is cleared.
  virtual void Assign(const O_Table_Info* other);

  // A new record filled by Master_Keys_Event; empty when no handler is set.
  std::unique_ptr<O_Flds> Get_Key_Flds() const;

  // The process-wide engine.
  static bool is_ado();
  static bool is_fdac();
  static bool is_bde();
  static bool is_express();
  static bool is_sqlite();

 private:
  O_Plain_Object* f_owner;
  std::string f_name;
  std::string f_module_id;
  T_DB_TYPE f_db_type = T_DB_TYPE::DATA_DB_TYPE;
  std::string f_table_id;
  std::string f_dict_id;
  T_Logic_Type f_table_is_exist = T_Logic_Type::ltNon;
};

// ---------------------------------------------------------------------------------------------
// The registry (process-wide; refers to descriptors, never frees them)

class O_Tables_Info {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  // Zero-based; nil outside the list.
  O_Table_Info* Get_table(int index) const;
  void Set_table(int index, O_Table_Info* table);
  // Upper-cases the text; nil for an empty text; else the first descriptor, in registry order, whose
  // name equals the text or, failing that for this entry, whose Table_Id equals it.
  O_Table_Info* Get_By_Name_Or_Id(std::string_view text) const;
  // Nothing when Get_By_Name_Or_Id finds an entry for the descriptor's name; otherwise appended.
  void Add(O_Table_Info* table);
  void Remove(O_Table_Info* table);

 private:
  std::vector<O_Table_Info*> f_items;
};

O_Tables_Info& Tables_Info();

// The table-definition modules (process-wide, each once, not owned). With detach "1" every descriptor
// the module owns is released from it (its owner becomes nil), so that the descriptors outlive the
// module.
void Register_Tables_Module(O_Plain_Object* module, T_Logic detach);
const std::vector<O_Plain_Object*>& Tables_Modules();

// ---------------------------------------------------------------------------------------------
// Look-ups

// The entry whose name equals the upper-cased name; nil when none.
O_Table_Info* Registered_Table_By_Name(std::string_view name);
// The first entry whose Table_Id equals the upper-cased id and whose effective Module_Id equals the
// module id exactly; nil for an empty id.
O_Table_Info* Registered_Table_By_Id(std::string_view module_id, std::string_view table_id);
T_Logic Is_Missing_Table(std::string_view name);
void Remember_Missing_Table(std::string_view name);
// Forgets every remembered name, the registry-loaded flag and the descriptors that came from the
// registry table (they describe one data location): for a change of data location, an administrator
// who has just defined tables, and tests. Pointers to those descriptors become invalid.
void Forget_Missing_Tables();
bool Tables_Registry_Loaded();

// Nil for an empty name or one remembered as missing; else Registered_Table_By_Name. Never reads the
// registry table, never remembers a miss. The query resolves its "&" names with this look-up.
O_Table_Info* Get_Table_Info(std::string_view session_id, std::string_view name);
// Get_Table_Info, then by id within the module; on a miss, the registry table is read once per
// process and the name looked up again. A name still unknown after a definite answer is remembered
// as missing; after a failed read of the registry table it is not.
O_Table_Info* Find_Table_Info(std::string_view session_id, std::string_view module_id, std::string_view name);

// ---------------------------------------------------------------------------------------------
// The registry table S_SYS_TABLE_TBL

inline constexpr std::string_view Sys_Table_Tbl = "S_SYS_TABLE_TBL";

// 0 without reading when the registry table does not exist; else the result of reading it. Each row
// creates (or updates) the descriptor of its TABLE_INFO_NAME.
T_Result Load_Tables_Registry(std::string_view session_id);
// Applies one registry row to a descriptor: blank columns keep the descriptor's values.
void Load_Table_Info_Row(O_Table_Info& table, const O_Flds& row);
// 0 without writing when the registry table does not exist; else the result of saving the row of
// the descriptor (found by TABLE_INFO_NAME, updated, or inserted when new).
T_Result Save_Table_Info_Row(std::string_view session_id, const O_Table_Info& table);
// Every entry in order: 0, or the first failing row's code (the rest not tried).
T_Result Save_Tables_Registry(std::string_view session_id);

// ---------------------------------------------------------------------------------------------
// Names and connections

// The company code of the table's rows: the session's company without a descriptor; "000" for the
// company-independent roles; the consolidation company for a consolidation table; else the
// session's company.
std::string Table_Comp_Id(std::string_view session_id, const O_Table_Info* table);
// The company used in the physical name and to choose the connection: in multi-company mode "000"
// for the company-independent roles and "001" for every other; otherwise Table_Comp_Id.
std::string Table_Name_Comp_Id(std::string_view session_id, const O_Table_Info* table);

std::string Build_Physical_Table_Name(std::string_view session_id, const O_Table_Info* table);
std::string Get_Physical_Table_Name(std::string_view session_id, const O_Table_Info* table);
// Empty when the logical name is unknown.
std::string Physical_Table_Name_By_Name(std::string_view session_id, std::string_view logical_name);

// The connection that serves the table, opened when it was not (the open result is not checked
// here); nil without a descriptor or connection.
O_DB_Info* Table_Connection(std::string_view session_id, const O_Table_Info* table);

// The physical name qualified for the connection: by the user name on ORACLE (bare when it is
// empty), else by the connection's owner prefix. Empty when the connection is nil or does not open,
// or the logical name is unknown.
std::string Owner_Table_Name(std::string_view session_id, O_DB_Info* connection,
                             std::string_view logical_name);
std::string Owner_Table_Name_Info(std::string_view session_id, const O_Table_Info* table);
// Owner_Table_Name_Info, with the server database name in front on MSSQL when the owner prefix is
// set ("GLDB.dbo.AHR01174").
std::string Full_Table_Name(std::string_view session_id, const O_Table_Info* table);
// The two qualification rules on their own: the owner-qualified name for a driver, user and owner
// prefix; and that name with the server database in front where the driver asks for it.
std::string Owner_Qualified_Name(std::string_view driver, std::string_view user_name,
                                 std::string_view db_owner, std::string_view physical_name);
std::string Database_Qualified_Name(std::string_view driver, std::string_view sql_db_name,
                                    std::string_view db_owner, std::string_view owner_name);

// The dictionary filter of the table's dictionary for an alias; empty without a dictionary.
std::string Table_Dict_Filter(std::string_view session_id, const O_Table_Info* table, std::string_view alias,
                              bool disable_prefix);

// Adds the key fields the record lacks, from Master_Keys_Event; Add_Table_Key_Flds stops there when
// the event gave keys, Add_All_Table_Key_Flds goes on with the dictionary's key fields. "1" when a
// key list was not empty.
T_Logic Add_Table_Key_Flds(std::string_view session_id, const O_Table_Info* table, O_Flds& record);
T_Logic Add_All_Table_Key_Flds(std::string_view session_id, const O_Table_Info* table, O_Flds& record);

// "1" when no first row can be read from the table (also when the read fails), "0" when one exists.
T_Logic Table_Is_Empty(std::string_view session_id, const O_Table_Info* table);

// ---------------------------------------------------------------------------------------------
// What the registry and the query ask of the dictionary layer

// The parts of an object condition's dictionary entry, for the session's company.
struct T_Obj_Dict_Info {
  std::string Table_Name;  // the logical table of the entry
  std::string AFld_Name;   // the entry's code field
  // The column that links a master table to the entry: the distribution column of a distribution
  // dictionary, else the field bound to the dictionary in that master table.
  std::string Link_Fld_Name;
};

struct T_Dict_Query_Services {
  // The filter of a dictionary for a table alias (key values, system prefix, extra filter) as SQL
  // text with double-quoted literals; empty when the dictionary is unknown or has none.
  std::function<std::string(std::string_view session_id, std::string_view dict_id, std::string_view alias,
                            bool disable_prefix)>
      Dict_Filter;
  // Adds the dictionary's key fields to the record; true when the dictionary has key fields.
  std::function<bool(std::string_view session_id, std::string_view dict_id, O_Flds& keys)> Dict_Key_Flds;
  // False when the session's company has no entry for the dictionary.
  std::function<bool(std::string_view session_id, std::string_view dict_id, std::string_view master_table,
                     T_Obj_Dict_Info& info)>
      Obj_Dict_Info;
};

// Installs the services (an empty member keeps its answer empty). Answers the ones in force before.
T_Dict_Query_Services Set_Dict_Query_Services(T_Dict_Query_Services services);
const T_Dict_Query_Services& Dict_Query_Services();

}  // namespace zyl
