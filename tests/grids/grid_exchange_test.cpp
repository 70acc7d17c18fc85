// Rows to and from an in-memory table: only filled rows go out, each marked with the grid's name,
// numbers as numbers; only this grid's rows come back, unchanged; rows holding a secured code are
// never copied out.

#include <gtest/gtest.h>

#include "database/data_table.h"
#include "grids/data_grid.h"
#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

TEST(GridExchange, RowsGoToATableAndOnlyTheGridsOwnComeBack) {
  Data_Jv jv;
  jv.Fill(1, "1101", 10.5, 0, "cash");
  jv.Fill(2, "1201", 0, 10.5, "bank");
  jv.Fill(3, "4101", 0, 3, "secret");
  jv.grid->Add_Empty_Row();
  jv.grid->Secure_Row(3);
  O_Data_Table table;
  EXPECT_EQ(jv.grid->copy_grid2data_table(table), 2) << "the empty row and the secured row stay";
  ASSERT_EQ(table.Rows_Count(), 2);
  EXPECT_EQ(table.Get_Cell_AsText("ROW_TYPE", 0), "LINES");
  EXPECT_EQ(table.Get_Cell_AsText("ACC_ID", 1), "1201");
  EXPECT_EQ(table.Get_Cell_AsNum("CREDIT", 1), 10.5L);
  EXPECT_EQ(table.Get_Cell_AsText("DESCR", 0), "cash");

  // A row of another grid in the same table.
  const int other = table.Add_Empty_Row() - 1;
  table.Set_Text("ROW_TYPE", other, "OTHER_GRID");
  table.Set_Text("ACC_ID", other, "9999");

  Data_Jv copy;
  EXPECT_EQ(copy.grid->copy_data_table2grid(table), 2);
  EXPECT_EQ(copy.account->Get_AsText(1), "1101");
  EXPECT_EQ(copy.account->Get_AsText(2), "1201");
  EXPECT_EQ(copy.credit->Get_AsNum(2), 10.5L);
  EXPECT_EQ(copy.grid->Get_Columns_Index("ACC_ID", "9999"), -1) << "another grid's row stays out";
  EXPECT_EQ(copy.grid->Is_row_Changed(1), LOGIC_FALSE) << "the rows come in unchanged";
}

}  // namespace
}  // namespace zyl
