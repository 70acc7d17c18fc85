#pragma once

// A data location prepared for the grid tests that read and write tables: the system tables, and
// each test table (descriptor and registered schema) made afresh.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "../database/db_fixture.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"

namespace zyl::testing_grids {

inline void Prepare_Grid_Tables(const std::string& session, std::initializer_list<O_Table_Info*> tables) {
  create_system_tables();
  test_db::Forget_Table_Answers();
  ASSERT_EQ(Prepare_Data_Location(session), 0);
  for (O_Table_Info* table : tables)
    ASSERT_EQ(Prepare_Table(session, *table, *Get_Table_Schema(table->Name())), 0) << table->Name();
}

}  // namespace zyl::testing_grids
