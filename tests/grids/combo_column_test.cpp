// The combo column: its four lists stay one length, a cell shows its choice's text in the grid's
// language (an unknown value as it is), the in-place combo box writes both stored values and the
// row counts as changed, and a column bound to a combo dictionary gets its companion once.

#include <gtest/gtest.h>

#include "controls/combo_box.h"
#include "dictionary/dict_entry.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

// A "posted" column of the voucher grid: stored 1 / 2, shown yes / no.
O_Combo_Column* Add_Posted(Data_Jv& jv, T_Language language = T_Language::LATIN) {
  auto* col = static_cast<O_Combo_Column*>(jv.grid->Add_column("POSTED", T_Control_Type::IS_COMBO_COLUMN));
  col->Order(6);
  col->Language(language);
  col->F_Saved2Disk = true;
  col->Add_raw_Item("1", "1", "نعم", "Yes");
  col->Add_Item("2", "2", "لا", "No");
  jv.grid->Adjust_Grid();
  return col;
}

TEST(ComboColumn, TheCountPadsOrCutsAllFourLists) {
  Data_Jv jv;
  O_Combo_Column* col = Add_Posted(jv);
  col->Add_raw_Item("3", "3", "ربما", "Maybe");
  col->Add_raw_Item("4", "4", "د", "D");
  col->Add_raw_Item("5", "5", "هـ", "E");
  ASSERT_EQ(col->Items_Count(), 5);
  col->Items_Count(3);
  for (const T_Strings* list : {&col->Items_Arabic(), &col->Items_Latin(), &col->Items_Buffer_Arabic(),
                                &col->Items_Buffer_Latin()})
    EXPECT_EQ(list->size(), 3u);
  EXPECT_EQ(col->Items_Latin().back(), "Maybe");
  col->Items_Count(7);
  EXPECT_EQ(col->Items_Buffer_Arabic().size(), 7u);
  EXPECT_EQ(col->Items_Latin().back(), "");
  // A shorter list written alone is padded to the count.
  col->Items_Latin({"a", "b"});
  EXPECT_EQ(col->Items_Latin().size(), 7u);
}

TEST(ComboColumn, ACellShowsItsChoiceInTheGridsLanguage) {
  struct Case {
    T_Language language;
    std::string stored, shown;
  };
  for (const Case& c : {Case{T_Language::LATIN, "2", "No"}, Case{T_Language::ARABIC, "2", "لا"},
                        Case{T_Language::LATIN, "3", "3"}, Case{T_Language::ARABIC, "1", "نعم"}}) {
    Data_Jv jv(c.language);
    O_Combo_Column* col = Add_Posted(jv, c.language);
    jv.Fill(1, "1101", 1, 0, "");
    col->Get_Cell_Value(c.language, 1).AsText(c.stored);
    auto shown = O_Value::Create(T_Data_Type::IS_TEXT);
    shown->AsText(c.stored);
    col->Do_Display_Data(1, *shown);
    EXPECT_EQ(shown->AsText(), c.shown) << c.stored;
    EXPECT_EQ(col->Cell_caption_text(1), c.stored == "3" ? "" : c.shown);
  }
}

TEST(ComboColumn, OnlyTheFirstChoiceCanBeEmptyAndLookUpsFollowTheirCase) {
  Data_Jv jv;
  O_Combo_Column* col = Add_Posted(jv);
  col->Insert_Item(0, "", "", "بدون", "None");
  jv.Fill(1, "1101", 1, 0, "");
  col->Set_AsText(1, "");
  EXPECT_EQ(col->Empty_Cell(1), LOGIC_TRUE);
  col->Set_AsText(1, "2");
  EXPECT_EQ(col->Empty_Cell(1), LOGIC_FALSE);

  col->Add_raw_Item("ab", "ab", "x", "x");
  EXPECT_EQ(col->Get_Value_Index(T_Language::LATIN, "ab"), 3);
  EXPECT_EQ(col->Get_Value_Index(T_Language::LATIN, "AB"), -1) << "the look-up is case-sensitive";
  col->Delete_By_Refrence("AB");
  EXPECT_EQ(col->Items_Count(), 3) << "the removal ignores case";
}

TEST(ComboColumn, TheEditorWritesBothStoredValuesAndTheRowCountsAsChanged) {
  Data_Jv jv;
  O_Combo_Column* col = Add_Posted(jv);
  col->Single_Value(LOGIC_FALSE);
  col->Items_Buffer_Arabic({"ن", "ل"});
  jv.Fill(1, "1101", 1, 0, "");
  jv.grid->Keep_Row_Old_Values(1);
  jv.grid->Set_Row_Changed(1, LOGIC_FALSE);
  int changes = 0;
  col->On_Change_Value = [&](O_Combo_Column&) { ++changes; };
  jv.Enter(col, 1);
  ASSERT_EQ(col->Col_Is_Focused(), LOGIC_TRUE);
  O_ComboBox* combo = Combo_Column_Editor(*col);
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->Items_Count(), 2) << "the column hands the editor its lists";
  EXPECT_EQ(combo->Selected_Item(), -1) << "an empty cell selects nothing";

  combo->Selected_Item(1);  // as the user picks "No"
  EXPECT_EQ(col->Get_Cell_Value(T_Language::LATIN, 1).AsText(), "2");
  EXPECT_EQ(col->Get_Cell_Value(T_Language::ARABIC, 1).AsText(), "ل");
  EXPECT_EQ(jv.grid->Get_Row_Changed(1), LOGIC_TRUE) << "else the save would pass the row by";
  EXPECT_EQ(changes, 1);

  // From the cell back to the editor: the cell's choice is selected, no change is reported.
  col->Get_Cell_Value(T_Language::LATIN, 1).AsText("1");
  col->Copy_Value_From_Cell2Control(1);
  EXPECT_EQ(combo->Selected_Item(), 0);
  EXPECT_EQ(changes, 1);
}

TEST(ComboColumn, OneFieldNameForBothLanguagesKeepsOneValue) {
  Data_Jv jv;
  auto* col = new O_Combo_Column(jv.form.get());
  col->Bind_Fields("POSTED", "POSTED");
  EXPECT_EQ(col->Single_Value(), LOGIC_TRUE);
  col->Bind_Fields("A_POSTED", "L_POSTED");
  EXPECT_EQ(col->Single_Value(), LOGIC_FALSE);
}

TEST(ComboColumn, AColumnOfAComboDictionaryGetsItsCompanionOnce) {
  Data_Jv jv;
  O_Dict dict("ZT_KIND");
  dict.Ctrl_Type = T_Control_Type::IS_COMBO;
  O_Column* kind = jv.grid->Add_column("KIND", T_Control_Type::IS_TEXT_EDIT);
  kind->Order(6);
  kind->F_Saved2Disk = true;
  kind->Fld_Name("KIND");
  kind->Dictionary(&dict);
  kind->Start_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  jv.grid->Row_Key_Col_Id = "KIND";
  const int position = jv.grid->Col_Index_Of("KIND");

  EXPECT_EQ(jv.grid->Create_Main_Columns(), 1);
  EXPECT_EQ(jv.grid->Create_Main_Columns(), 0) << "made once";
  auto* client = dynamic_cast<O_Combo_Column*>(jv.grid->get_column_by_id("KIND_CLIENT"));
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->Main_Control(), kind);
  EXPECT_TRUE(client->F_Saved2Disk);
  EXPECT_FALSE(kind->F_Saved2Disk) << "the companion saves the value";
  EXPECT_TRUE(kind->Hidden());
  EXPECT_EQ(jv.grid->Row_Key_Col_Id, "KIND_CLIENT");
  EXPECT_EQ(jv.grid->Col_Index_Of("KIND_CLIENT"), position) << "at the column's place";
  ASSERT_GE(client->Items_Count(), 1);
  EXPECT_EQ(client->Items_Latin()[0], "None");

  // The companion takes the values the column it stands for holds (a retrieve fills that one).
  kind->Set_AsText(1, "B");
  jv.grid->Copy_Main_Columns_Data();
  EXPECT_EQ(client->Get_AsText(1), "B");
  kind->Dictionary(nullptr);
  client->Dictionary(nullptr);
}

}  // namespace
}  // namespace zyl
