#include <gtest/gtest.h>

#include "grids/data_grid.h"
#include "jv_grid_fixture.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Jv_Grid;
using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

TEST(GridColumns, SelectAllSkipsEmptyRowsAndChecksOnlyTheCellsItChanges) {
  Jv_Grid jv;
  auto* posted = static_cast<O_Check_Column*>(jv.grid->Add_column("POSTED", T_Control_Type::IS_CHECK));
  posted->Order(6);
  jv.Fill(1, "1101", 1, 0, "");
  jv.Fill(2, "1201", 0, 1, "");
  jv.grid->Add_Empty_Row();
  posted->Set_AsLogic(2, '1');
  std::vector<int> checked;
  posted->On_Valid = [&](O_Column&, int row, T_Logic&) { checked.push_back(row); };
  posted->select_all();
  EXPECT_EQ(posted->Get_AsLogic(1), '1');
  EXPECT_EQ(posted->Get_AsLogic(3), '0');  // the empty row stays as it is
  EXPECT_EQ(checked, std::vector<int>{1});
}

// A column declared with the check column's own kind is a tick box (before, it was a text column
// showing "1"): a click enters its cell, each further click clears or ticks it.
TEST(GridColumns, AColumnOfTheCheckColumnKindIsATickBox) {
  Data_Jv jv;
  O_Column* printed = jv.grid->Add_column("PRINTED", T_Control_Type::IS_CHECK_COLUMN);
  ASSERT_NE(dynamic_cast<O_Check_Column*>(printed), nullptr);
  printed->Caption().Assign("يطبع", "Printed");
  printed->Order(6);
  printed->Line_No(2);
  printed->Col_Width(60);
  jv.grid->Adjust_Grid();
  jv.Fill(1, "1101", 1, 0, "");
  printed->Set_AsText(1, "1");
  jv.Enter(jv.account, 1);
  const platform::Rect h = jv.grid->Header_Rect(*printed);
  const int x = (h.left + h.right) / 2, y = jv.grid->Get_data_Cell_Top(*printed, 1) + 4;
  platform::simulate_click(*jv.grid, x, y);
  ASSERT_EQ(jv.grid->Current_Col_Id(), printed->ID());
  EXPECT_EQ(printed->Get_AsText(1), "1") << "entering the cell changes nothing";
  platform::simulate_click(*jv.grid, x, y);
  EXPECT_EQ(printed->Get_AsText(1), "0");
  platform::simulate_click(*jv.grid, x, y);
  EXPECT_EQ(printed->Get_AsText(1), "1");
}

TEST(GridColumns, AButtonShowsDotsForABlankCellAndClicksOnlyWhenEditable) {
  Jv_Grid jv;
  auto* button = static_cast<O_Btn_Column*>(jv.grid->Add_column("DOCS", T_Control_Type::IS_BTN_COLUMN));
  button->Order(6);
  jv.Fill(1, "1101", 1, 0, "");
  button->Set_AsText(1, " ");
  int clicks = 0;
  button->OnClick = [&](O_Column&, int row) {
    EXPECT_EQ(row, 1);
    ++clicks;
  };
  jv.form->show();
  jv.grid->set_focus();
  jv.grid->Go_To(button->ID(), 1);
  ASSERT_NE(button->Edit_Control(), nullptr);
  EXPECT_EQ(button->Edit_Control()->Value_Text(T_Language::LATIN), "...");
  button->Click_Button();
  EXPECT_EQ(clicks, 1);
  button->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  button->Click_Button();
  EXPECT_EQ(clicks, 1);
}

TEST(GridColumns, LosingTheFocusWhileTheFormClosesNeverChecksTheCell) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 1, 0, "");
  int checks = 0;
  jv.debit->On_Valid = [&](O_Column&, int, T_Logic& ok) {
    ++checks;
    ok = '0';
  };
  jv.form->show();
  jv.grid->set_focus();
  jv.grid->Go_To(jv.debit->ID(), 1);
  jv.debit->Clear_Old_Value_Cell(1);  // the cell counts as changed
  jv.host.closing = true;
  EXPECT_TRUE(jv.after->set_focus());
  EXPECT_EQ(checks, 0);
  // Not closing: the refused cell keeps the focus in the grid.
  jv.host.closing = false;
  jv.grid->set_focus();
  jv.grid->Go_To(jv.debit->ID(), 1);
  jv.debit->Clear_Old_Value_Cell(1);
  EXPECT_FALSE(jv.after->set_focus());
  EXPECT_GE(checks, 1);
}

}  // namespace
}  // namespace zyl
