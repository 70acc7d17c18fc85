/*
 * Builds the chart that tests of coded accounts read. Prepare_Code_Chart registers the schema
 * through Chart_Table, makes the location and table ready for the given session, registers the
 * dictionary and then writes the rows through Add_Chart_Account. The schema must be registered
 * first, because the table is prepared from the registered copy. The table description is a
 * function-local static, so later calls in the same process share it. A failed ASSERT returns only
 * from the helper it stands in, so a caller that must stop checks HasFatalFailure itself.
 */
#pragma once

// A four-level chart of accounts on a prepared data location: "ZT_TREE_ACC_TBL" (code, names, level,
// detailed flag) and the dictionary "ZT_TREE_ACC" bound to it (levels 1-2-3-4, zero-padded). Ten
// accounts under two first-level codes, one second-level folder without children.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "../database/db_fixture.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"

namespace zyl::testing {

inline constexpr const char* kChartTable = "ZT_TREE_ACC_TBL";
inline constexpr const char* kChartDict = "ZT_TREE_ACC";

inline O_Table_Info& Chart_Table() {
  struct Tables {
    // Declared before the table, so it exists when the constructor passes it on and is destroyed
    // after the table.
    O_Comp_Info comp;
    std::unique_ptr<O_Table_Info> table;
    Tables() {
      table = test_db::Test_Sys_Table(kChartTable, "ZTT", comp);
      Register_Table_Schema(kChartTable,
                            {"ACC_ID;C;20", "ANAME;C;100", "LNAME;C;100", "ID_LEVEL;N;5", "DETAILED;C;1"},
                            {{"ACC_ID"}});
    }
  };
  static Tables tables;
  return *tables.table;
}

// Nothing here checks level against code, so the caller must keep them in step: "1-01-001-0000"
// has three filled parts and is level 3.
inline void Add_Chart_Account(std::string_view session_id, const std::string& code, const std::string& name,
                              int level, bool detailed) {
  O_Flds row;
  row.Add_Text_Fld("ACC_ID", code);
  // The prefix makes the two names differ, so a test can tell which language it was shown.
  row.Add_Text_Fld("ANAME", "ح " + name);
  row.Add_Text_Fld("LNAME", name);
  row.Add_Num_Fld("ID_LEVEL", level);
  row.Add_Text_Fld("DETAILED", detailed ? "1" : "0");
  ASSERT_EQ(Add_Rec(session_id, "00", kChartTable, row), 0);
}

// The location, the table (empty when `accounts` is false) and the dictionary.
inline void Prepare_Code_Chart(std::string_view session_id, bool accounts = true) {
  O_Table_Info& table = Chart_Table();  // registers the schema
  create_system_tables();
  test_db::Forget_Table_Answers();
  ASSERT_EQ(Prepare_Data_Location(session_id), 0);
  ASSERT_EQ(Prepare_Table(session_id, table, *Get_Table_Schema(kChartTable)), 0);
  // A full code has 1+2+3+4 digits and three separators, 13 characters, which fits the 20 of
  // ACC_ID.
  register_module_dict("GL", New_Dict({.Id = kChartDict,
                                       .Obj_Name = {"الحساب", "Account"},
                                       .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {1, 2, 3, 4}},
                                       .Name_AFld_Name = "ANAME",
                                       .Name_LFld_Name = "LNAME",
                                       .Fld_Names = "ACC_ID",
                                       .master_Table_Info_Name = kChartTable}));
  if (!accounts) return;
  // Each parent stands before its children, and only the level 4 rows are detailed.
  for (const auto& [code, name, level, detailed] : std::vector<std::tuple<std::string, std::string, int, bool>>{
           {"1-00-000-0000", "Assets", 1, false},
           {"1-01-000-0000", "Cash and banks", 2, false},
           {"1-01-001-0000", "Cash", 3, false},
           {"1-01-001-0001", "Main cash box", 4, true},
           {"1-01-001-0002", "Petty cash", 4, true},
           {"1-02-000-0000", "Receivables", 2, false},
           {"2-00-000-0000", "Liabilities", 1, false},
           {"2-01-000-0000", "Suppliers", 2, false},
           {"2-01-001-0000", "Local", 3, false},
           {"2-01-001-0001", "Supplier A", 4, true}})
    Add_Chart_Account(session_id, code, name, level, detailed);
}

}  // namespace zyl::testing
