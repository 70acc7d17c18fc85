// The detail class: rows in memory, and on every engine the lines of a voucher read back in their
// saved order, rows swapped and saved, and rows marked deleted: only a stored row is ever deleted
// from disk, and a failed delete answers its code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/sessions.h"
#include "voucher_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::kLineTable;
using test_vouchers::T_Vch_Class;
using test_vouchers::Voucher_Test;

TEST(Detail_Class, RowsInMemory) {
  auto vch = O_Abs_Class::Create_Class<T_Vch_Class>();
  O_Abs_Detail_Class& lines = vch->Detail();
  vch->Add_Line("10100", 1);
  vch->Add_Line("", 0);
  vch->Add_Line("10200", 3);
  lines.Fill_Counter_Col(vch->Line_Counter);
  EXPECT_EQ(vch->Line_Counter->Get_AsText(0), "0001");
  EXPECT_EQ(vch->Line_Counter->Get_AsText(2), "0003");
  EXPECT_EQ(lines.Get_Columns_Index("", ""), 0);
  EXPECT_EQ(lines.Get_Columns_Index("ACC;AMOUNT", "10200;3"), 2);
  EXPECT_EQ(lines.Get_Columns_Index("ACC;NO_COLUMN", "10200;3"), -1);

  // Inserting and deleting keep every column and the row states in step.
  O_Flds values;
  values.Add_Text_Fld("ACC_ID", "10300");
  lines.Insert_Detail_Values(1, values);
  ASSERT_EQ(lines.Rows_Count(), 4);
  EXPECT_EQ(vch->Line_Acc->Get_AsText(1), "10300");
  EXPECT_EQ(vch->Line_Amount->Cells_Count(), 4);
  lines.Delete_Detail(1);
  EXPECT_EQ(lines.Rows_Count(), 3);
  EXPECT_EQ(vch->Line_Acc->Get_AsText(1), "");

  // Appending another detail skips its empty rows.
  auto other = O_Abs_Class::Create_Class<T_Vch_Class>();
  other->Add_Line("", 0);
  other->Add_Line("20100", 7);
  lines.Append_Detail(&other->Detail());
  ASSERT_EQ(lines.Rows_Count(), 4);
  EXPECT_EQ(vch->Line_Acc->Get_AsText(3), "20100");

  // A detail without columns has no rows.
  auto bare = O_Abs_Class::Create_Class<O_Abs_Detail_Class>();
  EXPECT_EQ(bare->Add_Empty_Row(), 0);
  EXPECT_EQ(bare->Rows_Count(), 0);
}

class Detail_Class_Test : public Voucher_Test {
 protected:
  // A stored voucher of three lines, loaded afresh.
  std::unique_ptr<T_Vch_Class> Stored_Voucher() {
    auto vch = New_Voucher();
    vch->Add_Line("10100", 1);
    vch->Add_Line("10200", 2);
    vch->Add_Line("10300", 3);
    EXPECT_EQ(vch->Save2Disk(), 0);
    auto loaded = New_Voucher();
    loaded->ID_Prop->AsText(vch->ID_Prop->AsText());
    EXPECT_EQ(loaded->Disk2Class_By_Key(), '1');
    return loaded;
  }

  std::vector<std::string> Accounts(T_Vch_Class& vch) {
    std::vector<std::string> accounts;
    for (int row = 0; row < vch.Detail().Rows_Count(); ++row)
      accounts.push_back(vch.Line_Acc->Get_AsText(row));
    return accounts;
  }
};

TEST_P(Detail_Class_Test, LinesComeBackInTheirSavedOrder) {
  auto vch = Stored_Voucher();
  ASSERT_EQ(Accounts(*vch), (std::vector<std::string>{"10100", "10200", "10300"}));
  const std::string first_serial = vch->Detail().Get_Row_Info(0)->Row_Key;

  vch->Detail().Swap_Rows(0, 2);
  EXPECT_EQ(vch->Detail().Get_Row_Info(0)->Row_Key, first_serial);  // serials stay with positions
  ASSERT_EQ(vch->Save2Disk(), 0);
  O_Flds key;
  key.Add_Text_Fld("S_SERIAL", first_serial);
  O_Flds row;
  ASSERT_EQ(Read_Rec(session_id(), kLineTable, &key, "", &row), 0);
  EXPECT_EQ(row.get_text("ACC_ID"), "10300");

  auto again = New_Voucher();
  again->ID_Prop->AsText(vch->ID_Prop->AsText());
  ASSERT_EQ(again->Disk2Class_By_Key(), '1');
  EXPECT_EQ(Accounts(*again), (std::vector<std::string>{"10300", "10200", "10100"}));

  // A line inserted first is stored last but numbered first: it reads first.
  O_Flds first_line;
  first_line.Add_Text_Fld("ACC_ID", "10000");
  again->Detail().Insert_Detail_Values(0, first_line);
  ASSERT_EQ(again->Save2Disk(), 0);
  auto reread = New_Voucher();
  reread->ID_Prop->AsText(vch->ID_Prop->AsText());
  ASSERT_EQ(reread->Disk2Class_By_Key(), '1');
  EXPECT_EQ(Accounts(*reread), (std::vector<std::string>{"10000", "10300", "10200", "10100"}));

  // A voucher without lines reads none.
  auto empty = New_Voucher();
  empty->ID_Prop->AsText("999999");
  EXPECT_EQ(empty->Disk2Detail_Class_By_Key(), '1');
  EXPECT_EQ(empty->Detail().Rows_Count(), 0);
}

TEST_P(Detail_Class_Test, OnlyStoredRowsAreDeletedFromDisk) {
  auto vch = Stored_Voucher();
  // A new line put first and marked deleted takes counter "0001" on save, the stored counter of the
  // first saved line: it must not delete that line.
  vch->Detail().Insert_Detail_Values(0, O_Flds());
  vch->Line_Acc->Set_AsText(0, "10900");
  vch->Detail().Mark_Delete(0);
  EXPECT_EQ(vch->Detail().Delete_Row_From_Disk(0), 0);
  vch->Detail().Mark_Delete(2);  // a stored line
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count(kLineTable), 2);
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10100\""), 1);
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10200\""), 0);
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10900\""), 0);

  // A delete that fails answers its code.
  vch->Detail().Mark_Delete(1);
  {
    T_Session_Transaction work(session_id());
    Record_Session_Write_Result(session_id(), DB_EXEC_ERROR);
    EXPECT_EQ(vch->Detail().Delete_Row_From_Disk(1), DB_EXEC_ERROR);
  }
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10100\""), 1);
}

// The columns a save writes are remembered from save to save of one voucher: a column no longer
// saved, or saved again, between two saves of the same object is written accordingly.
TEST_P(Detail_Class_Test, ASaveWritesTheColumnsSavedAtItsTime) {
  auto vch = New_Voucher();
  vch->Add_Line("10100", 5);
  ASSERT_EQ(vch->Save2Disk(), 0);
  const auto stored_amount = [&](const char* account) {
    O_Flds key;
    key.Add_Text_Fld("ACC_ID", account);
    O_Flds row;
    EXPECT_EQ(Read_Rec(session_id(), kLineTable, &key, "", &row), 0) << account;
    return row.get_text("AMOUNT");
  };
  EXPECT_EQ(stored_amount("10100"), "5");

  vch->Line_Amount->Saved = LOGIC_FALSE;
  vch->Add_Line("10200", 7);
  ASSERT_EQ(vch->Save2Disk(), 0);
  // The line is stored without its amount (the column not written reads as 0).
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10200\""), 1);
  EXPECT_EQ(Count(kLineTable, "AMOUNT = 7"), 0);
  EXPECT_EQ(stored_amount("10200"), "0");

  vch->Line_Amount->Saved = LOGIC_TRUE;
  vch->Add_Line("10300", 9);
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(stored_amount("10300"), "9");
  EXPECT_EQ(Count(kLineTable), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Detail_Class_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
