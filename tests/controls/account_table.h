#pragma once

// An account master table for the code tests of the controls: "ZT_CTRL_ACC_TBL" on a prepared data
// location, holding the account 1-01-001-0001 ("نقدية" / "Cash"), and the GL dictionary
// "ZT_CTRL_ACC" (four levels, zero-padded, names in ANAME / LNAME) bound to it.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "../database/db_fixture.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"

namespace zyl::testing {

inline constexpr const char* kAccountTable = "ZT_CTRL_ACC_TBL";
inline constexpr const char* kAccountDict = "ZT_CTRL_ACC";

inline O_Table_Info& Account_Table_Info() {
  struct Tables {
    O_Comp_Info comp;
    std::unique_ptr<O_Table_Info> table;
    Tables() {
      table = test_db::Test_Sys_Table(kAccountTable, "ZCA", comp);
      Register_Table_Schema(kAccountTable, {"ACC_ID;C;20", "ANAME;C;100", "LNAME;C;100"}, {{"ACC_ID"}});
    }
  };
  static Tables tables;
  return *tables.table;
}

// Prepares the location, the table with its one account, and registers the dictionary.
inline void Prepare_Account_Table(std::string_view session_id) {
  O_Table_Info& table = Account_Table_Info();
  create_system_tables();
  test_db::Forget_Table_Answers();
  ASSERT_EQ(Prepare_Data_Location(session_id), 0);
  ASSERT_EQ(Prepare_Table(session_id, table, *Get_Table_Schema(kAccountTable)), 0);
  register_module_dict("GL", New_Dict({.Id = kAccountDict,
                                       .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {1, 2, 3, 4}},
                                       .Name_AFld_Name = "ANAME",
                                       .Name_LFld_Name = "LNAME",
                                       .Fld_Names = "ACC_ID",
                                       .master_Table_Info_Name = kAccountTable}));
  O_Flds row;
  row.Add_Text_Fld("ACC_ID", "1-01-001-0001");
  row.Add_Text_Fld("ANAME", "نقدية");
  row.Add_Text_Fld("LNAME", "Cash");
  ASSERT_EQ(Add_Rec(session_id, "00", kAccountTable, row), 0);
}

}  // namespace zyl::testing
