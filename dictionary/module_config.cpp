/*
 * Brings modules to life with their stored settings, switches a session to a company, and works
 * out which extra distribution columns a module's tables carry. Starting a module runs from
 * create_session_module through init_module_once and start_module to load_module_config, then to
 * the registration of its data modules. The distribution part runs from table rows kept by
 * company, to dictionary ids kept by module, to column specs handed to the tables. Its stages
 * share one process-wide T_Distr_State and read the company the session has at that moment, so the
 * company has to be set before the lists are loaded.
 */
#include "dictionary/module_config.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "database/data_table.h"
#include "database/display_defaults.h"
#include "database/list_selects.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kConfigTbl = "S_Config_Tbl";
constexpr std::string_view kConfig_Dict_Module_Tbl = "S_DICT_MODULE_TBL";

// 0 when the table is there, -1173 when it is missing or not registered, another code when the
// database could not be asked.
T_Result Config_Table_State(std::string_view session_id) {
  // With the unregistered name folded into DB_TABLE_MISSING, load_module_config can treat one code
  // as "nothing to read here" and pass any other nonzero code on as a failure.
  const T_Result exists = Is_Table_Exist(session_id, kConfigTbl);
  return exists == QUERY_NAME_UNKNOWN ? DB_TABLE_MISSING : exists;
}

// The S_DICT_MODULE_TBL rows of one company, and the distribution dictionaries of each module.
struct T_Distr_State {
  // A table is emptied and refilled in place by load_dict_module_map and freed by
  // Forget_Distr_Dicts, so a reference got from Company_Map must not be held across that call.
  std::map<std::string, std::unique_ptr<O_Data_Table>> maps;  // by company
  // The key is Key_Text of the module id and holds no company: a load replaces the module's ids
  // with those linked for the loading session's company.
  std::map<std::string, T_Strings> lists;                     // by module: dictionary ids
  std::map<std::string, T_Strings> tables;                    // by module: tables with the columns
};

// Built on first use and shared by all sessions of the process.
T_Distr_State& Distr_State() {
  static T_Distr_State state;
  return state;
}

// Makes an empty table on the first request, so callers need no null check; the price is that
// asking leaves an entry behind.
O_Data_Table& Company_Map(std::string_view comp_id) {
  auto& slot = Distr_State().maps[std::string(comp_id)];
  if (!slot) slot = std::make_unique<O_Data_Table>();
  return *slot;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Modules

T_Result insert_module_config(O_Module& module) {
  // Any state but 0 ends here with nothing written. load_modules_config leans on this: without the
  // table its ids all reach the insert loop, and each insert stops at this line.
  if (Config_Table_State(module.session_id()) != 0) return 0;
  const std::unique_ptr<O_Flds> record = module.Module_Properties2Flds();
  return Insert_Registered_Rec(module.session_id(), kConfigTbl, *record);
}

T_Result load_module_config(O_Module& module) {
  // The id is marked before anything is read, so a second call returns 0 here whatever the first
  // one came to.
  if (!Add_If_Not_Exist(Configured_Modules(), module.Module_Id())) return 0;
  const T_Result exists = Config_Table_State(module.session_id());
  if (exists == DB_TABLE_MISSING) return 0;
  if (exists != 0) return exists;
  O_Flds row;
  const T_Result read =
      Read_Rec_By_Keys(module.session_id(), kConfigTbl, "MODULE_ID", module.Module_Id(), &row);
  if (read == 0) {
    module.Read_Module_Property(row);
    return 0;
  }
  // Only a row that is not there is written from the defaults; a database that cannot be read must
  // not gain a second row.
  if (read != DATA_NOT_EXIST) return read;
  // Processes starting together on a fresh location all find no row. The look and the insert share
  // one unit of work (the embedded engine serialises writers from its start); on a server the unique
  // key refuses a second row, and the row another process wrote is read instead.
  const auto read_again = [&] {
    return Read_Rec_By_Keys(module.session_id(), kConfigTbl, "MODULE_ID", module.Module_Id(), &row);
  };
  T_Session_Transaction work(module.session_id());
  if (!work.started()) return work.start_result();
  // This look repeats the first read inside the unit of work, since another process may have
  // inserted between the two. Nothing has been written when the row is found, so the commit merely
  // ends the unit and its code is not needed.
  if (read_again() == 0) {
    work.Commit();
    module.Read_Module_Property(row);
    return 0;
  }
  const T_Result inserted = insert_module_config(module);
  if (inserted != 0) {
    // The rollback comes first so that the next look runs outside the failed unit. If a row is
    // there now, the insert lost the race and the load still succeeds; if not, the caller gets the
    // insert's code, not the read's.
    work.Rollback(inserted);
    if (read_again() != 0) return inserted;
    module.Read_Module_Property(row);
    return 0;
  }
  // After a successful insert no read is needed: the row was made from the properties this object
  // already holds.
  return work.Commit();
}

// Registration follows even a failed load, so the module's dictionaries and messages are available
// although its row could not be read. The answer tells of the configuration alone.
T_Result start_module(O_Module& module) {
  T_Result result = 0;
  if (module.Consolid_Module() == LOGIC_FALSE && module.Module_Id() != "00")
    result = load_module_config(module);
  // A module without data modules of its own (-2) is no failure of the start.
  register_module_data_modules(module.Module_Id());
  return result;
}

void init_module_once(O_Module& module) {
  if (module.Init_Flag() == LOGIC_TRUE) return;
  // The code is dropped and the flag is set regardless, so a failed start is not repeated by the
  // next call.
  start_module(module);
  module.Init_Flag(LOGIC_TRUE);
}

O_Module* create_session_module(std::string_view session_id, std::string_view module_id) {
  if (O_Module* module = get_session_module(session_id, module_id)) return module;
  auto* module = new O_Module(session_id, module_id);
  // The object joins its owning list before it is started, so the raw pointer already has an owner
  // while the start reads the database.
  init_modules_list().Add(module);
  init_module_once(*module);
  return module;
}

// A second name for the same call; both start a new module in the same way.
O_Module* get_or_create_module(std::string_view session_id, std::string_view module_id) {
  return create_session_module(session_id, module_id);
}

T_Result load_modules_config(std::string_view session_id, T_Strings& module_ids) {
  // Unlike create_session_module, this makes the object without starting it. Its Init_Flag is not
  // set here, so a later init_module_once still registers the data modules, while
  // load_module_config then finds the id configured and skips the read.
  const auto module_of = [&](const std::string& id) {
    O_Module* module = get_session_module(session_id, id);
    if (module == nullptr) {
      module = new O_Module(session_id, id);
      init_modules_list().Add(module);
    }
    return module;
  };

  // Runs from the last id to the first because erasing shifts the ids behind it. With nothing
  // configured yet, {"gl", "GL", " ar "} becomes {"GL", "AR"}: AR and the second GL join the
  // configured list, then the first is found there and erased. Duplicates must go here, or the
  // loop at the end would insert two rows for one module.
  for (int i = static_cast<int>(module_ids.size()) - 1; i >= 0; --i) {
    std::string& id = module_ids[static_cast<std::size_t>(i)];
    id = Upper_Text(Trim_Text(id));
    if (!Add_If_Not_Exist(Configured_Modules(), id)) {
      module_ids.erase(module_ids.begin() + i);
      continue;
    }
    module_of(id);
  }

  T_Result result = 0;
  // The check for an empty list matters: without ids the statement would end in a bare "Where".
  if (!module_ids.empty() && Config_Table_State(session_id) == 0) {
    O_Query query;
    query.Name = "load_modules_config";
    query.SQL = {"SELECT A.*", "From &S_CONFIG_TBL A", "Where "};
    // The first condition takes no OR. For GL and AR the lines ask for A.MODULE_ID = GL, then OR
    // A.MODULE_ID = AR, each id written by Sql_Literal.
    for (std::size_t i = 0; i < module_ids.size(); ++i)
      query.SQL.push_back((i == 0 ? "A.MODULE_ID =" : "OR A.MODULE_ID =") + Sql_Literal(module_ids[i]));
    query.SQL.push_back("Order By A.MODULE_ID");
    result = query.Open_Query(session_id);
    if (result == 0) {
      for (; !query.Eof(); query.Next()) {
        // Upper-cased to match the ids prepared above. A row stored as "gl" would otherwise leave
        // GL in the list and cause a second row to be written.
        const std::string id = Upper_Text(query.AsText_trim("MODULE_ID"));
        const std::unique_ptr<O_Flds> row = query.Get_Row_Flds();
        module_of(id)->Read_Module_Property(*row);
        module_ids.erase(std::remove(module_ids.begin(), module_ids.end(), id), module_ids.end());
      }
      query.Close();
    }
  }

  // Rows are written only for modules the select answered without a row: after a failed select
  // nothing is known about the others.
  if (result == 0) {
    for (const std::string& id : module_ids) {
      // A passing object supplies the default properties; it does not join the module list and
      // ends with this turn of the loop. A failed insert does not change the answer, which stays
      // the select's.
      O_Module temporary(session_id, id);
      insert_module_config(temporary);
    }
  }
  return result;
}

T_Result load_started_modules_config(std::string_view session_id) {
  // A local list, because load_modules_config erases from the one it is given; the three
  // process-wide lists stay whole.
  T_Strings ids;
  for (const T_Strings* list : {&Linked_Modules(), &Started_Modules(), &Suite_Modules()})
    for (const std::string& id : *list) Add_If_Not_Exist(ids, Upper_Text(id));
  return load_modules_config(session_id, ids);
}

T_Result get_module_company_title(std::string_view session_id, std::string_view module_id,
                                  std::string_view comp_id, std::string& arabic_title,
                                  std::string& latin_title) {
  // Cleared before the lookups, so an answer of -1 leaves both titles empty instead of holding the
  // caller's old text.
  arabic_title.clear();
  latin_title.clear();
  O_Module* module = get_session_module(session_id, module_id);
  O_Company* company = get_module_company(session_id, module_id, comp_id);
  if (module == nullptr && company == nullptr) return -1;
  // A name kept in one language only stands for both: an Arabic page of a company named in Latin
  // alone still says whose it is.
  const auto either = [](const std::string& own, const std::string& other) { return own.empty() ? other : own; };
  // A module named only "Stock" in Latin and a company named only "North" in Latin give "Stock
  // North" in both titles. Without a company the three blanks stay at the end.
  if (module != nullptr) {
    arabic_title = either(module->Module_Name().AText(), module->Module_Name().LText()) + "   ";
    latin_title = either(module->Module_Name().LText(), module->Module_Name().AText()) + "   ";
  }
  if (company != nullptr) {
    arabic_title += either(company->Comp_name().AText(), company->Comp_name().LText());
    latin_title += either(company->Comp_name().LText(), company->Comp_name().AText());
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Active company

O_Company* set_session_company(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id) {
  // Both lookups come before the first change to the session, so a nil answer means that its
  // company code, prefix and permissions were not touched here.
  if (get_session_module(session_id, module_id) == nullptr) return nullptr;
  O_Company* company = get_module_company(session_id, module_id, comp_id);
  if (company == nullptr) return nullptr;

  // When no session object exists for the id, the company code is kept under the id itself.
  if (o_session* session = find_session(session_id))
    session->comp_id(comp_id);
  else
    set_session_comp_id(session_id, comp_id);
  company->active_comp(LOGIC_TRUE);
  if (!Trim_Text(company->System_Prefix()).empty())
    set_session_site_prefix(session_id, company->System_Prefix());

  load_dict_perms(session_id, "NO", "NO");
  load_dict_perms(session_id, comp_id, "NO");
  load_dict_perms(session_id, comp_id, get_session_user_id(session_id));

  // This setting belongs to the process, so the company set last decides the calendar for the
  // other sessions too.
  O_Main_Data().Date_Type = company->Date_Type();
  // The new company's own consolidation company, none when it has none: one kept from the company
  // before would send this company's vouchers and codes to a holding company that is not its own.
  const std::string consolid = Trim_Text(company->Consolid_Comp_Id());
  set_session_consolid_comp_id(session_id, consolid);
  // Called for its effect of loading the company; the pointer is not used, and a consolidation
  // company that cannot be had does not undo the switch.
  if (!consolid.empty()) get_module_company(session_id, module_id, consolid);
  return company;
}

void apply_session_defaults(std::string_view session_id) {
  O_Defaults* defaults = Get_Session_Defaults(session_id);
  if (defaults == nullptr) return;
  // Without an active company both copies are skipped, and the user's own defaults below can still
  // apply.
  if (O_Company* company = get_session_company(session_id)) {
    defaults->Assign(company->Main_Comp_Defaults());
    defaults->Assign(company->Comp_Defaults());
  }
  // A user's own defaults only when he keeps his own ("OWNER_DEF"): every user row holds display
  // columns, and taking them always would hide the company's settings from every user.
  if (!Current_User().Id().empty() && Current_User().Has_Defaults == LOGIC_TRUE)
    defaults->Assign(Current_User().Defaults());
}

// ---------------------------------------------------------------------------------------------
// Distribution dictionaries

T_Result load_dict_module_map(std::string_view session_id) {
  const T_Result exists = Table_Exist_By_Name(session_id, kConfig_Dict_Module_Tbl);
  // Both codes mean there is nothing to read: a location without this table simply has no links,
  // which is no error.
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;
  const std::string comp = get_session_comp_id(session_id);
  O_Query query;
  query.Name = "load_dict_module_map";
  query.SQL = {"SELECT DICT_ID,DICT_MODULE_ID,MODULE_ID", "From &" + std::string(kConfig_Dict_Module_Tbl) + " A",
               "where COMP_ID = " + Sql_Literal(comp), "order By DICT_MODULE_ID,DICT_ID"};
  const T_Result opened = query.Open_Query(session_id);
  if (opened != 0) return opened;
  // The clearing must stay below the check of the open, or a failed query would lose the rows kept
  // so far.
  O_Data_Table& map = Company_Map(comp);
  map.Clear();
  Query2Data_Table(query, map);
  query.Close();
  return 0;
}

int dict_module_map_count(std::string_view comp_id) {
  const auto& maps = Distr_State().maps;
  // Searched directly instead of through Company_Map, so that counting does not create an entry
  // for an unknown company.
  const auto found = maps.find(std::string(comp_id));
  return found == maps.end() ? 0 : found->second->Rows_Count();
}

T_Result fill_distr_dicts(std::string_view session_id, std::string_view module_id, O_module_Dict_List& list) {
  const std::string comp = get_session_comp_id(session_id);
  T_Result result = 0;
  // A company without rows is read again on every use: rows added since then are found.
  if (Company_Map(comp).Rows_Count() == 0) result = load_dict_module_map(session_id);
  list.clear();
  O_Data_Table& map = Company_Map(comp);
  const std::string module = Key_Text(module_id);
  for (int row = 0; row < map.Rows_Count(); ++row) {
    if (Key_Text(map.Get_Cell_AsText("DICT_MODULE_ID", row)) != module) continue;
    const std::string owner = Trim_Text(map.Get_Cell_AsText("MODULE_ID", row));
    // The owner has to be there before the lookup below: creating it registers its data modules,
    // and these bring its dictionary entries. For a row with DICT_ID CC, DICT_MODULE_ID GL and
    // MODULE_ID AR, a request for GL creates AR, then marks CC and adds it to the list.
    if (!owner.empty()) create_session_module(session_id, owner);
    if (O_Dict* dict = get_session_dict(session_id, Trim_Text(map.Get_Cell_AsText("DICT_ID", row)))) {
      dict->is_distr = LOGIC_TRUE;
      list.Add(dict);
    }
  }
  return result;
}

T_Result load_distr_dicts(std::string_view session_id, std::string_view module_id) {
  O_module_Dict_List list;
  const T_Result result = fill_distr_dicts(session_id, module_id, list);
  // The entry is made even when nothing is linked. A failed read happens only while no rows are
  // kept, so it leaves the module with an empty list, not with its former ids.
  T_Strings& ids = Distr_State().lists[Key_Text(module_id)];
  ids.clear();
  for (int i = 0; i < list.count(); ++i)
    if (const O_Dict* dict = list.Get_Item(i)) ids.push_back(dict->Id());
  return result;
}

T_Logic is_distr_dict(std::string_view dict_id, std::string_view module_id) {
  const std::string id = Key_Text(dict_id);
  const auto& lists = Distr_State().lists;
  // Nothing is read here: a module whose list has not been loaded yet answers LOGIC_FALSE, so
  // load_distr_dicts has to come first.
  if (!Trim_Text(module_id).empty()) {
    const auto found = lists.find(Key_Text(module_id));
    return Boolean2Logic(found != lists.end() && Index_Of_Text(id, found->second) >= 0);
  }
  for (const auto& [module, ids] : lists)
    if (Index_Of_Text(id, ids) >= 0) return LOGIC_TRUE;
  return LOGIC_FALSE;
}

T_Strings get_distr_dict_ids(std::string_view module_id) {
  const auto& lists = Distr_State().lists;
  if (Trim_Text(module_id).empty()) {
    // With AR holding CC and PRJ, and GL holding CC and DEP, the answer is CC, PRJ, DEP.
    T_Strings all;
    for (const auto& [module, ids] : lists)
      for (const std::string& id : ids)
        if (Index_Of_Text(id, all) < 0) all.push_back(id);
    return all;
  }
  const auto found = lists.find(Key_Text(module_id));
  return found == lists.end() ? T_Strings{} : found->second;
}

T_Result add_distr_columns(std::string_view session_id, O_Table_Info* table) {
  if (table == nullptr) return 0;
  return add_distr_columns(session_id, table, table->Module_Id());
}

T_Result add_distr_columns(std::string_view session_id, O_Table_Info* table, std::string_view module_id) {
  if (table == nullptr) return 0;
  const std::string module(module_id);
  // Noted before the dictionaries are known, so a table that has none today is still reached by
  // add_module_distr_columns once links are added.
  Register_Distr_Table(module, table->Name());
  const T_Result loaded = load_distr_dicts(session_id, module);
  T_Strings col_specs;
  for (const std::string& id : get_distr_dict_ids(module)) {
    O_Dict* dict = get_session_dict(session_id, id);
    if (dict == nullptr) continue;
    // The width has a floor of 50: a format length of 20 gives "DA_CC;C;50" for dictionary CC, a
    // length of 80 gives "DA_CC;C;80".
    const int width = std::max(dict->Format.Length(), 50);
    col_specs.push_back(dict->Distr_Fld_name() + ";C;" + std::to_string(width));
  }
  if (col_specs.empty()) return loaded;
  return Add_Table_Columns_Info(session_id, table, col_specs);
}

T_Result add_distr_columns_by_name(std::string_view session_id, std::string_view logical_name) {
  O_Table_Info* table = Get_Table_Info(session_id, logical_name);
  if (table == nullptr) return 0;
  return add_distr_columns(session_id, table);
}

void Register_Distr_Table(std::string_view module_id, std::string_view logical_name) {
  if (Trim_Text(logical_name).empty()) return;
  T_Strings& tables = Distr_State().tables[Key_Text(module_id)];
  // Compared and stored trimmed and in upper case, so " gl_lines " and "GL_LINES" make one entry.
  if (Index_Of_Text(Upper_Text(Trim_Text(logical_name)), tables) < 0) tables.push_back(Upper_Text(Trim_Text(logical_name)));
}

T_Strings Distr_Tables(std::string_view module_id) {
  const auto& tables = Distr_State().tables;
  const auto found = tables.find(Key_Text(module_id));
  return found == tables.end() ? T_Strings{} : found->second;
}

T_Result add_module_distr_columns(std::string_view session_id, std::string_view module_id) {
  T_Result result = 0;
  // Distr_Tables answers a copy, and the loop needs it: add_distr_columns calls
  // Register_Distr_Table, which may append to the same module's list. A failure does not stop the
  // loop; the remaining tables are still served and the first code is kept.
  for (const std::string& name : Distr_Tables(module_id))
    if (O_Table_Info* table = Get_Table_Info(session_id, name))
      if (const T_Result r = add_distr_columns(session_id, table, module_id); r != 0 && result == 0) result = r;
  return result;
}

// " ln " and "cc" give "LN_CC".
std::string detail_distr_prop_name(std::string_view detail_id, std::string_view field_name) {
  return Join_Upper_Name(Trim_Text(detail_id), Trim_Text(field_name));
}

std::string header_distr_prop_name(std::string_view id, std::string_view field_name) {
  return Join_Upper_Name(Trim_Text(id), Trim_Text(field_name));
}

void Forget_Distr_Dicts() {
  // The table names in Distr_State().tables stay, so tables need not be registered again. Until
  // load_distr_dicts runs once more, is_distr_dict answers LOGIC_FALSE for every id.
  Distr_State().maps.clear();
  Distr_State().lists.clear();
}

}  // namespace zyl
