// A cell's dictionary: the column's own entry, or in a multi-dictionary column the cell's own one.
// Its validation runs when the cell is left; an entry that forces its default puts it back after any
// change. Rows travel to and from field records by the columns' field names.

#include <gtest/gtest.h>

#include <memory>

#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Jv_Grid;

// An entry whose validation accepts only texts starting with its prefix.
std::unique_ptr<O_Dict> prefix_dict(const std::string& id, const std::string& prefix) {
  return New_Dict({.Id = id, .Validate = [prefix](O_Dict&, const O_Value& value, T_Logic& ok) {
                     ok = value.AsText().rfind(prefix, 0) == 0 ? '1' : '0';
                   }});
}

TEST(GridCellDict, EachCellIsCheckedByItsOwnEntryInAMultiDictionaryColumn) {
  Jv_Grid jv;
  auto accounts = prefix_dict("ZT_ACC", "1");
  auto centres = prefix_dict("ZT_CENTRE", "C");
  jv.description->Multi_Dict = '1';
  jv.Fill(1, "1101", 10, 0, "");
  jv.Fill(2, "1201", 0, 10, "");
  jv.description->Set_Cell_Dict(1, accounts.get());
  jv.description->Set_Cell_Dict(2, centres.get());
  EXPECT_EQ(jv.description->Get_cell_Dict(1), accounts.get());
  EXPECT_EQ(jv.description->Get_cell_Dict_Id(2), "ZT_CENTRE");
  struct Case {
    int row;
    const char* text;
    T_Logic valid;
  };
  for (const Case& c : {Case{1, "1101", '1'}, Case{1, "C10", '0'}, Case{2, "C10", '1'}, Case{2, "1101", '0'}}) {
    jv.description->Set_LText(c.row, c.text);
    EXPECT_EQ(jv.description->force_Validate_Cell(c.row), c.valid) << c.row << " " << c.text;
  }
  // A refused value stays and counts as changed at the next check.
  EXPECT_EQ(jv.description->Get_LText(2), "1101");
  EXPECT_EQ(jv.description->Is_Value_Changed(2), '1');
  // Without the multi-dictionary flag every cell uses the column's entry (none here).
  jv.description->Multi_Dict = '0';
  EXPECT_EQ(jv.description->Get_cell_Dict(2), nullptr);
  EXPECT_EQ(jv.description->Validate_Cell(2), '1');
}

TEST(GridCellDict, TheColumnsEntryValidatesEveryCell) {
  Jv_Grid jv;
  auto accounts = prefix_dict("ZT_ACC", "1");
  jv.account->Dictionary(accounts.get());
  jv.Fill(1, "4101", 10, 0, "");
  jv.Fill(2, "9901", 0, 10, "");
  EXPECT_EQ(jv.account->force_Validate_Cell(1), '0');
  EXPECT_EQ(jv.account->force_Validate_Cell(2), '0');
  jv.account->Set_AsText(2, "1201");
  EXPECT_EQ(jv.account->Validate_Cell(2), '1');
  jv.account->Dictionary(nullptr);
}

TEST(GridCellDict, AForcedDictionaryDefaultComesBackAfterEveryChange) {
  Jv_Grid jv;
  auto dict = New_Dict({.Id = "ZT_CUR", .Dict_Default_Value = "EGP", .Force_Default = '1'});
  jv.description->Dictionary(dict.get());
  jv.grid->Add_Empty_Row();
  const int row = jv.grid->Row_Count();
  EXPECT_EQ(jv.description->Get_LText(row), "EGP") << "a new cell takes the default";
  jv.description->Set_LText(row, "USD");
  EXPECT_EQ(jv.description->Get_LText(row), "EGP");
  // A column that does not force the entry's default keeps what was written.
  jv.description->F_Force_Dict_Default = LOGIC_FALSE;
  jv.description->Set_LText(row, "USD");
  EXPECT_EQ(jv.description->Get_LText(row), "USD");
  jv.description->Dictionary(nullptr);
}

TEST(GridRecords, ARowTravelsToAndFromARecordByFieldNames) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 12.5, 0, "");
  jv.description->Set_AText(1, "نقدية");
  jv.description->Set_LText(1, "cash");
  const std::unique_ptr<O_Flds> record = jv.grid->Row2Flds(1, '1');
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Name_AsText("ACC_ID"), "1101");
  EXPECT_EQ(record->Name_AsNum("DEBIT"), 12.5L);
  EXPECT_EQ(record->Name_AsText("A_DESCR"), "نقدية");
  EXPECT_EQ(record->Name_AsText("L_DESCR"), "cash");
  EXPECT_EQ(record->Fld_Is_Exist("ACC_NAME"), nullptr) << "an unsaved column is left out";
  EXPECT_EQ(jv.grid->Row2Flds(99, '1'), nullptr);

  // Back into another row, with its serial key: the row becomes a stored, unchanged one.
  O_Flds stored;
  stored.Assign(*record);
  stored.Add_Text_Fld("S_SERIAL", "S-77");
  jv.grid->Add_Empty_Row();
  const int row = jv.grid->Row_Count();
  jv.grid->Fill_Row_From_Flds(row, stored);
  EXPECT_EQ(jv.account->Get_AsText(row), "1101");
  EXPECT_EQ(jv.debit->Get_AsNum(row), 12.5L);
  EXPECT_EQ(jv.description->Get_AText(row), "نقدية");
  EXPECT_EQ(jv.description->Get_LText(row), "cash");
  EXPECT_EQ(jv.grid->Row_Info(row)->Exist(), '1');
  EXPECT_EQ(jv.grid->Row_Info(row)->Row_Key, "S-77");
  EXPECT_EQ(jv.account->Is_Value_Changed(row), '0');
  // A blank serial leaves a row new.
  O_Flds blank;
  blank.Add_Text_Fld("S_SERIAL", "  ");
  EXPECT_EQ(jv.grid->set_row_exist_by_flds(1, blank), -1);
  EXPECT_EQ(jv.grid->Row_Info(1)->Exist(), '0');
}

TEST(GridRecords, ParameterColumnsShareTheSParamField) {
  Jv_Grid jv;
  jv.description->Fld_Name("S_PARAM");
  jv.description->Master_FldName_Arab("NAME1");
  jv.description->Master_FldName_Latin("NAME2");
  jv.Fill(1, "1101", 1, 0, "");
  jv.description->Set_AText(1, "أ");
  jv.description->Set_LText(1, "b");
  const std::unique_ptr<O_Flds> record = jv.grid->Row2Flds(1, '1');
  EXPECT_EQ(record->get_text_param("S_PARAM", "NAME2"), "b");
  EXPECT_EQ(record->Fld_Is_Exist("NAME1"), nullptr);
  jv.grid->Add_Empty_Row();
  jv.description->Fill_From_Flds(2, record.get());
  EXPECT_EQ(jv.description->Get_LText(2), "b");
}

TEST(GridRecords, ASecuredRowStaysButShowsAndGivesNothing) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "open");
  jv.Fill(2, "9901", 5, 0, "secret");
  jv.grid->Secure_Row(2);
  EXPECT_TRUE(jv.grid->Row_Is_Secured(2));
  EXPECT_EQ(jv.grid->Get_Active_Row(2), '0');
  EXPECT_EQ(jv.grid->Columns2Flds(2), nullptr) << "kept out of copies";
  ASSERT_NE(jv.grid->Columns2Flds(1), nullptr);
  // The row is still there for the save, and its mark moves with it when rows move.
  jv.grid->force_Insert_Empty_Row(1);
  EXPECT_TRUE(jv.grid->Row_Is_Secured(3));
  EXPECT_FALSE(jv.grid->Row_Is_Secured(2));
  jv.grid->Init_Data();
  EXPECT_FALSE(jv.grid->Row_Is_Secured(1));
}

TEST(GridRecords, SearchesAndSumsOverRows) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "x");
  jv.Fill(2, "1201", 5, 0, "y");
  jv.Fill(3, "01101", 7, 0, "x");
  EXPECT_EQ(jv.grid->Get_Columns_Index("ACC_ID;DESCR", "1201;y"), 2);
  EXPECT_EQ(jv.grid->Get_Columns_Index("ACC_ID;NO_SUCH", "1201;y"), -1);
  EXPECT_EQ(jv.grid->get_column_sum("DEBIT", "DESCR", "x"), 17);
  EXPECT_EQ(jv.grid->get_column_sum("NO_SUCH", "", ""), 0);
  EXPECT_EQ(jv.grid->Duplicate_Columns_Values("DESCR", 1), -1130);
  EXPECT_EQ(jv.grid->Duplicate_Columns_Values("ACC_ID;DESCR", 2), 0);
}

}  // namespace
}  // namespace zyl
