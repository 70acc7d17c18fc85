#pragma once

// The logical tables that belong to a module: the module schema report lists them, and the main
// window counts them at start to know whether the module has any tables for the company (its
// report-writer branch "_RW_" + module id is hidden when it has none).
//
// Every descriptor the program makes, whether a table-definition module holds it or the registry
// table S_SYS_TABLE_TBL describes it, is in the table registry; the lists walk it in registry order.
// A table "has fields" when its described field list holds any or its declared schema has columns.

#include <string_view>

#include "database/table_registry.h"

namespace zyl {

// Adds every table whose module id is the module id (every table for an empty one) to the list. The
// company code is not used.
void Collect_Module_Tables(std::string_view module_id, std::string_view comp_code, O_Tables_Info& list);
// Adds the module's tables (every module's for an empty id) that are visible and have fields, their
// field lists loaded for the session; the company-bound ones only when they name the company for
// the session. A table is listed once.
void Collect_Visible_Module_Tables(std::string_view session_id, std::string_view module_id,
                                   std::string_view comp_code, O_Tables_Info& list);
// How many tables Collect_Visible_Module_Tables finds.
int Count_Visible_Module_Tables(std::string_view session_id, std::string_view module_id, std::string_view comp_code);

}  // namespace zyl
