#include <gtest/gtest.h>

#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Jv_Grid;
using Strings = std::vector<std::string>;

TEST(GridRows, InsertingAndDeletingRenumbersTheCounter) {
  Jv_Grid jv;
  for (int r = 1; r <= 5; ++r) jv.Fill(r, std::to_string(1100 + r), r, 0, "line");
  ASSERT_EQ(jv.grid->Row_Count(), 5);
  EXPECT_EQ(jv.grid->force_Insert_Empty_Row(3), 3);
  EXPECT_EQ(jv.Counter_Texts(), (Strings{"0001", "0002", "0003", "0004", "0005", "0006"}));
  EXPECT_EQ(jv.account->Get_AsText(4), "1103");  // the old row 3 moved down
  jv.grid->Force_Delete_Row(2);
  EXPECT_EQ(jv.Counter_Texts(), (Strings{"0001", "0002", "0003", "0004", "0005"}));
  EXPECT_EQ(jv.account->Get_AsText(2), "");  // the inserted empty row took row 2's place
  EXPECT_EQ(jv.account->Get_AsText(3), "1103");
  // Every column and the row infos keep one entry per row.
  for (O_Column* c : jv.grid->Cols().Items()) EXPECT_EQ(c->Cells_Count(), 5) << c->ID();
  EXPECT_EQ(jv.grid->Row_Info_Count(), 5);
}

TEST(GridRows, EveryNewRowGetsItsOwnSerialKey) {
  Jv_Grid jv;
  jv.grid->Add_Empty_Row();
  jv.grid->force_Insert_Empty_Row(1);
  const std::string a = jv.grid->Get_Row_Info(1)->Row_Key, b = jv.grid->Get_Row_Info(2)->Row_Key,
                    c = jv.grid->Get_Row_Info(3)->Row_Key;
  EXPECT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
}

TEST(GridRows, DeletingAStoredRowKeepsItForTheSaveAndLowersTheTotal) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 100, 0, "a");
  jv.Fill(2, "1201", 250.5, 0, "b");
  jv.grid->Get_Row_Info(1)->Exist('1');
  EXPECT_EQ(jv.debit->Summed_Value(), "350.50");
  jv.grid->Force_Delete_Row(1);
  EXPECT_EQ(jv.grid->Deleted_Row_Count(), 1);
  EXPECT_EQ(jv.debit->Deleted_Cells_Count(), 1);
  EXPECT_EQ(jv.debit->Get_Deleted_Cell_Value(T_Language::LATIN, 0).AsNum(), 100);
  EXPECT_EQ(jv.debit->Summed_Value(), "250.50");
  // A new row is freed, not kept.
  jv.grid->Force_Delete_Row(1);
  EXPECT_EQ(jv.grid->Deleted_Row_Count(), 1);
  // The grid never stands without a row.
  EXPECT_EQ(jv.grid->Row_Count(), 1);
  EXPECT_EQ(jv.grid->Empty_Data(), '1');
}

TEST(GridRows, InsertUsesAnEmptyNeighbourInsteadOfAddingRows) {
  Jv_Grid jv;
  for (int r = 1; r <= 6; ++r) jv.Fill(r, std::to_string(1100 + r), 0, 0, "");
  jv.account->Set_AsText(3, "");
  EXPECT_EQ(jv.grid->Insert_Empty_Row(4), 3);  // the empty row above
  EXPECT_EQ(jv.grid->Row_Count(), 6);
  jv.account->Set_AsText(3, "1103");
  jv.account->Set_AsText(5, "");
  // The empty row below is the one to use (the row after the given one), still nothing inserted.
  EXPECT_EQ(jv.grid->Insert_Empty_Row(4), 5);
  EXPECT_EQ(jv.grid->Row_Count(), 6);
  jv.account->Set_AsText(5, "1105");
  EXPECT_EQ(jv.grid->Insert_Empty_Row(4), 4);
  EXPECT_EQ(jv.grid->Row_Count(), 7);
}

TEST(GridRows, TheEntryLimitStopsAddingAndInserting) {
  Jv_Grid jv;
  jv.grid->Max_Entry_Lines = 3;
  for (int r = 1; r <= 3; ++r) jv.Fill(r, std::to_string(1100 + r), 0, 0, "");
  EXPECT_EQ(jv.grid->Add_Empty_Row(), 3);
  EXPECT_EQ(jv.grid->Insert_Empty_Row(2), 2);
  EXPECT_EQ(jv.grid->Row_Count(), 3);
  jv.grid->Max_Entry_Lines = 1;  // a limit of 1 does not apply
  EXPECT_EQ(jv.grid->Add_Empty_Row(), 4);
}

TEST(GridRows, ARowWhoseOnlyDataIsInItsSeventhColumnIsKept) {
  Jv_Grid jv;
  // No key columns: every saved column counts, however far right it stands.
  jv.grid->Row_Key_Col_Id.clear();
  O_Column* remark = jv.grid->Add_column("REMARK", T_Control_Type::IS_EDIT);
  remark->Line_No(2);
  remark->Order(6);
  remark->F_Saved2Disk = true;
  ASSERT_EQ(jv.grid->Cols().Index_Of(remark), 6);
  jv.grid->Add_Empty_Row();
  jv.grid->Add_Empty_Row();
  remark->Set_AsText(2, "only here");
  EXPECT_EQ(jv.grid->Empty_Row(1), '1');
  EXPECT_EQ(jv.grid->Empty_Row(2), '0');
  jv.grid->Remove_Empty_Rows();
  ASSERT_EQ(jv.grid->Row_Count(), 1);
  EXPECT_EQ(remark->Get_AsText(1), "only here");
  // A column that is not saved (the account's shown name) makes no row worth keeping.
  jv.name->Set_LText(1, "Cash");
  remark->Set_AsText(1, "");
  EXPECT_EQ(jv.grid->Empty_Row(1), '1');
}

TEST(GridRows, KeyIdsAreWholeIdsNotPiecesOfLongerOnes) {
  Jv_Grid jv;
  jv.grid->Row_Key_Col_Id = "AC_ID;COST_ID";
  EXPECT_EQ(jv.grid->Col_In_Key_Row("AC"), '0');
  EXPECT_EQ(jv.grid->Col_In_Key_Row("ac_id"), '1');
  EXPECT_EQ(jv.grid->Col_In_Key_Row(" COST_ID "), '1');
  EXPECT_EQ(jv.grid->Col_In_Key_Row("COST"), '0');
  EXPECT_EQ(jv.grid->Col_In_Key_Row(""), '0');
}

TEST(GridRows, OutOfRangeRowsAnswerTheirDefaults) {
  Jv_Grid jv;
  EXPECT_EQ(jv.grid->Get_Row_Changed(0), '1');
  EXPECT_EQ(jv.grid->Get_Row_Changed(99), '1');
  EXPECT_EQ(jv.grid->Get_Active_Row(99), '1');
  EXPECT_EQ(jv.grid->Get_Row_Mode(0), T_Control_Mode::CONTROL_IS_UNKNOWN);
  EXPECT_EQ(jv.grid->astext("NO_SUCH", 1), "");
  EXPECT_EQ(jv.grid->asdate("NO_SUCH", 1), "0000-00-00");
  jv.grid->astext("NO_SUCH", 1, "x");  // changes nothing
  jv.debit->Set_AsNum(5, 12);
  EXPECT_EQ(jv.debit->Get_AsNum(5), 0);
  EXPECT_EQ(jv.grid->Row_Count(), 1);
}

TEST(GridRows, ASecondCounterColumnIsRefused) {
  Jv_Grid jv;
  EXPECT_THROW(jv.grid->Add_column("IS_COUNTER2", T_Control_Type::IS_COUNTER_COLUMN), EInvalidGridOperation);
}

TEST(GridRows, SwapCopyTellsWhichRowsChangedSinceTheLoad) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "a");
  jv.Fill(2, "1201", 0, 10, "b");
  jv.grid->Init_Swap_Value();
  jv.debit->Set_AsNum(2, 5);
  EXPECT_EQ(jv.grid->Is_swap_row_Changed(1), '0');
  EXPECT_EQ(jv.grid->Is_swap_row_Changed(2), '1');
  jv.grid->Add_Empty_Row();
  EXPECT_EQ(jv.debit->Is_Org_Value_Changed(3), '1');  // added after the load
}

}  // namespace
}  // namespace zyl
