// The data-bound grid's own steps: the cursor stops only where it may, moving past the last filled
// row appends one entry row (within the entry limit and the append veto), the popup's row commands
// follow the grid's mode, and the one-line layout keeps the grid's height.

#include <gtest/gtest.h>

#include "grids/data_grid.h"
#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::vk::kDown;
using platform::vk::kTab;
using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

TEST(DataGridNavigation, DownPastTheLastFilledRowAppendsOneEntryRow) {
  Data_Jv jv;
  jv.Fill(1, "1101", 10, 0, "");
  jv.Fill(2, "1201", 0, 10, "");
  jv.Enter(jv.account, 2);
  ASSERT_EQ(jv.grid->Current_Row(), 2);
  jv.grid->Handle_The_Key(kDown, {});
  EXPECT_EQ(jv.grid->Row_Count(), 3);
  EXPECT_EQ(jv.grid->Current_Row(), 3);
  // On the empty entry row nothing more is appended and the grid is left forwards.
  jv.grid->Handle_The_Key(kDown, {});
  EXPECT_EQ(jv.grid->Row_Count(), 3);
  ASSERT_FALSE(jv.host.left.empty());
  EXPECT_TRUE(jv.host.left.back());
}

TEST(DataGridNavigation, TheEntryLimitAndTheAppendVetoStopTheAppend) {
  Data_Jv jv;
  jv.grid->Max_Entry_Lines = 5;
  for (int r = 1; r <= 5; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  jv.Enter(jv.account, 5);
  jv.grid->Handle_The_Key(kDown, {});
  EXPECT_EQ(jv.grid->Row_Count(), 5);
  ASSERT_FALSE(jv.host.left.empty()) << "the grid is left forwards";
  EXPECT_TRUE(jv.host.left.back());

  Data_Jv vetoed;
  vetoed.grid->On_Append_Row = [](int, O_Custom_Grid&, T_Logic& ok) { ok = '0'; };
  vetoed.Fill(1, "1101", 1, 0, "");
  vetoed.Enter(vetoed.account, 1);
  vetoed.grid->Handle_The_Key(kDown, {});
  EXPECT_EQ(vetoed.grid->Row_Count(), 1);
  EXPECT_FALSE(vetoed.host.left.empty()) << "the focus leaves the grid";
}

TEST(DataGridNavigation, TabFromTheLastStopCellGoesToTheFirstOfTheNextRow) {
  Data_Jv jv;
  jv.Fill(1, "1101", 10, 0, "a");
  jv.Fill(2, "1201", 0, 10, "b");
  jv.Enter(jv.description, 1);
  ASSERT_EQ(jv.grid->Current_Col_Id(), "DESCR");
  jv.grid->Handle_The_Key(kTab, {});
  EXPECT_EQ(jv.grid->Current_Row(), 2);
  EXPECT_EQ(jv.grid->Current_Col_Id(), "ACC_ID");
  // The shown-only name column is never a stop.
  jv.grid->Handle_The_Key(kTab, {});
  EXPECT_EQ(jv.grid->Current_Col_Id(), "DEBIT");
}

TEST(DataGridNavigation, RowCommandsOfTheMenuFollowTheMode) {
  Data_Jv jv;
  jv.Fill(1, "1101", 10, 0, "");
  jv.grid->Enable_Popup_Items();
  auto enabled = [&](std::string_view id) { return jv.grid->Popup_Menu()->Get_Menu_By_Name(id)->menu_enable(); };
  EXPECT_TRUE(enabled(GRID_DELETE_ROW));
  EXPECT_TRUE(enabled(GRID_INSERT_ROW));
  EXPECT_TRUE(enabled(GRID_CLEAR));
  jv.grid->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  jv.grid->Enable_Popup_Items();
  EXPECT_FALSE(enabled(GRID_DELETE_ROW));
  EXPECT_FALSE(enabled(GRID_INSERT_ROW));
  EXPECT_FALSE(enabled(GRID_CLEAR));
  EXPECT_NE(jv.grid->Popup_Menu()->Get_Menu_By_Name("_GERID_EXCEL_EXPORT"), nullptr);
  // The security item is there, and switched off for a user who is no administrator.
  ASSERT_NE(jv.grid->Popup_Menu()->Get_Menu_By_Name(GRID_SECURITY), nullptr);
  EXPECT_FALSE(enabled(GRID_SECURITY));
}

TEST(DataGridNavigation, OneLineLayoutKeepsTheHeight) {
  Data_Jv jv;
  jv.grid->Height_In_Rows(5);
  ASSERT_EQ(jv.grid->Max_Lines(), 2);
  ASSERT_EQ(jv.grid->Footer_Draw(), '1');
  jv.grid->Switch_Grid_Line_No();
  EXPECT_EQ(jv.grid->Max_Lines(), 1);
  EXPECT_EQ(jv.grid->Height_In_Rows(), 12);
  EXPECT_EQ(jv.description->Line_No(), 1);
  jv.grid->Switch_Grid_Line_No();
  EXPECT_EQ(jv.grid->Max_Lines(), 2);
  EXPECT_EQ(jv.grid->Height_In_Rows(), 12);
  EXPECT_EQ(jv.description->Line_No(), 2);
}

TEST(DataGridNavigation, MarkedRowsAndEqualRows) {
  Data_Jv jv;
  jv.Fill(1, "1101", 10, 0, "x");
  jv.Fill(2, "1201", 5, 0, "y");
  jv.Fill(3, "1101", 7, 0, "X");
  jv.grid->Mark_Row(2);
  EXPECT_EQ(jv.grid->Is_Row_Marked(2), 2);
  jv.grid->unMark_Row(2);
  EXPECT_EQ(jv.grid->Is_Row_Marked(2), -1);
  EXPECT_EQ(jv.grid->Columns_Values_Index("ACC_ID;DESCR", 3), 1);
  EXPECT_EQ(jv.grid->Columns_Values_Index("ACC_ID;DESCR", 2), -1);
}

}  // namespace
}  // namespace zyl
