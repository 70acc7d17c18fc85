#pragma once

// Module configuration, the active company of a session and distribution dictionaries.
//
// Modules. Each module of the suite that takes part in a run has a module object (O_Module) whose
// names and installation flag come from its row of S_CONFIG_TBL. A module's configuration is read at
// most once per process (the configured-modules list, Configured_Modules()), and a missing row is
// written from the module's defaults; a module object is initialised at most once (Init_Flag):
// configuration, then the registration of its data modules.
//
// The active company. set_session_company makes a company the session's company and its active one
// (the previous active company of the session stops being active), takes its site prefix, loads the
// dictionary permissions from the widest rows to the narrowest, sets the calendar and loads the
// consolidation company.
//
// Distribution dictionaries. S_DICT_MODULE_TBL links dictionaries to the modules whose tables carry
// their codes in extra "DA_" + id columns. The links are read once per company into memory. The
// distribution dictionaries are kept per module: asking for one module's list never changes what
// another module's list holds, so is_distr_dict answers the same for a module whichever module was
// asked last. Kept are the ids; the entries are looked up in the asking session's dictionary cache
// whenever a list is filled, so no list outlives the entries it names.
//
// Values reach the database as literals the query layer binds. User-interface thread only.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Company;
class O_Module;
class O_module_Dict_List;
class O_Table_Info;

// ---------------------------------------------------------------------------------------------
// Modules

// 0 when the module's id is in the configured-modules list already; otherwise the id joins the list
// and, when S_CONFIG_TBL exists, the module reads its row (Read_Module_Property), or a row is written
// from its current properties when there is none (that insert's code is the answer). 0 when the table
// does not exist; a read that fails for another reason answers its code and writes nothing.
T_Result load_module_config(O_Module& module);
// Inserts Module_Properties2Flds of the module into S_CONFIG_TBL when the table exists (else 0).
T_Result insert_module_config(O_Module& module);
// load_module_config unless the module is a consolidation module or the shared module "00"; then the
// registration of the module's data modules. The configuration's code.
T_Result start_module(O_Module& module);
// Nothing when Init_Flag is "1"; otherwise start_module and Init_Flag "1".
void init_module_once(O_Module& module);
// The session's module object of that id; a new one (joining the process-wide module list, which
// owns it), initialised once, when the session has none.
O_Module* create_session_module(std::string_view session_id, std::string_view module_id);
O_Module* get_or_create_module(std::string_view session_id, std::string_view module_id);

// Reads the configuration of the listed modules with one select. The ids are upper-cased in the
// list; ids configured already are taken out of it; the others join the configured list and get a module
// object in the session. Every id whose row was read is taken out too; for each id left a default row is
// written. The select's code (0 when none ran).
T_Result load_modules_config(std::string_view session_id, T_Strings& module_ids);
// load_modules_config of the linked, started and suite modules, upper-cased, each once.
T_Result load_started_modules_config(std::string_view session_id);

// Each title is the module's name in that language and three blanks (when the module is in the
// session), then the company's name in that language (when the company can be had). -1 when neither
// is found, else 0.
T_Result get_module_company_title(std::string_view session_id, std::string_view module_id,
                                  std::string_view comp_id, std::string& arabic_title,
                                  std::string& latin_title);

// ---------------------------------------------------------------------------------------------
// Active company

// Makes the company the session's company and its active one, in this order: the session's company
// code, the active flag, the site prefix (when the company has a system prefix), the dictionary
// permissions (company "NO" with user "NO", the company with user "NO", the company with the
// session's user), the process's calendar, and the consolidation company (the session's, loaded for
// the module too; the session has none when the company has none). Nil when the module is not in
// the session or the company cannot be had.
O_Company* set_session_company(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id);
// The session's display defaults receive the active company's own defaults and its defaults for the
// module (when the session has an active company), then the current user's (when he keeps his own,
// OWNER_DEF); each later copy overrides the earlier.
void apply_session_defaults(std::string_view session_id);

// ---------------------------------------------------------------------------------------------
// Distribution dictionaries

// Reads the session company's S_DICT_MODULE_TBL rows into memory (DICT_ID, DICT_MODULE_ID, MODULE_ID,
// ordered by module and dictionary). 0 without reading when the table does not exist; else the open's
// code (a failed open leaves the company's rows as they were).
T_Result load_dict_module_map(std::string_view session_id);
// The number of rows kept for the company (tests and diagnostics).
int dict_module_map_count(std::string_view comp_id);
// Empties the list (without freeing) and appends the session's entry of every dictionary linked to the
// module, marked is_distr "1"; the owning module of each is created in the session when missing.
// Unknown dictionaries are skipped. The company's rows are read first when none are kept; that read's
// code is the answer, else 0.
T_Result fill_distr_dicts(std::string_view session_id, std::string_view module_id, O_module_Dict_List& list);
// Refills the kept distribution dictionaries of the module (only that module's); the fill's code.
T_Result load_distr_dicts(std::string_view session_id, std::string_view module_id);
// "1" when the kept distribution dictionaries of the module hold the id; with an empty module id,
// when those of any module hold it.
T_Logic is_distr_dict(std::string_view dict_id, std::string_view module_id = {});
// The kept ids of the module's distribution dictionaries; with an empty module id, those of every
// module (each id once, modules in id order).
T_Strings get_distr_dict_ids(std::string_view module_id);
// Nothing for nil; otherwise load_distr_dicts for the table's module and, when it has distribution
// dictionaries, adds their missing columns "DA_" + id (text, the format's length, at least 50). The
// code of adding the columns, else the load's, else 0.
T_Result add_distr_columns(std::string_view session_id, O_Table_Info* table);
// The same for the distribution dictionaries of another module (a grid's rows distributed for its
// form's module).
T_Result add_distr_columns(std::string_view session_id, O_Table_Info* table, std::string_view module_id);
// add_distr_columns of the table registered under the logical name, when there is one.
T_Result add_distr_columns_by_name(std::string_view session_id, std::string_view logical_name);
// The module's tables that carry its distribution columns (a document's lines, say), named by the
// module's start; each logical name once. A table add_distr_columns served joins its module's list.
void Register_Distr_Table(std::string_view module_id, std::string_view logical_name);
T_Strings Distr_Tables(std::string_view module_id);
// add_distr_columns for every table of the module's list that is registered in the session; the
// first failing code, else 0. A dictionary newly made a distribution one gets its columns at once.
T_Result add_module_distr_columns(std::string_view session_id, std::string_view module_id);
// The two texts trimmed, upper-cased and joined by "_": the property names under which business
// objects hold distribution values.
std::string detail_distr_prop_name(std::string_view detail_id, std::string_view field_name);
std::string header_distr_prop_name(std::string_view id, std::string_view field_name);
// Forgets the kept rows of every company and the kept lists of every module (a change of data
// location; tests start afresh).
void Forget_Distr_Dicts();

}  // namespace zyl
