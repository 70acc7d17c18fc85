/*
 * Checks how a dictionary item, as filled in on a form, is copied into a dictionary entry. Each
 * test fills an O_Dict_Item, runs Copy_Dict_Item_To_Dict and reads the result back from the
 * O_Dict. Most values pass unchanged, but the id is upper-cased, a table is reduced to its name,
 * and numbering gets a default type. The target may already hold values, and what the copy
 * overwrites or leaves alone is part of the contract.
 */
#include "controls/dict_items.h"

#include <gtest/gtest.h>

#include "database/table_registry.h"
#include "dictionary/dict_entry.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(Dict_Items, TheItemBecomesTheEntry) {
  O_Dict_Item item;
  item.Dict_Id = "acc";
  item.Obj_Name.Assign("الحساب", "Account");
  item.Format.Separator("-");
  item.Format.Pad_Zero = LOGIC_TRUE;
  item.Caption.Assign("رقم الحساب", "Account no.");
  item.AFld_Names = "COMP_NO;GL_AC_ID";
  item.LFld_Names = "COMP_NO;GL_AC_ID";
  item.Search_Id = "S_GL_AC";
  item.Form_Id = "B_GL_AC";
  item.Class_Id = "C_GL_AC";
  item.Ctrl_Mode = T_Control_Mode::CONTROL_IS_DISPLAYED;
  item.Must_Has_Father = LOGIC_TRUE;
  item.Master_Dict_Id = "COMP";
  item.Max_Width = 13;
  item.Visible = LOGIC_TRUE;
  item.Start_Number = "100";
  item.Status = T_Dict_Status::dtVoucher;
  item.Init_Value.AsText("001");
  item.Name_AFld_Name = "ANAME";
  item.Name_LFld_Name = "LNAME";
  O_Table_Info table;
  table.Name("GL_AC_TBL");
  // The item only points to the table, so the table must live until the copy is done; the entry
  // receives the name GL_AC_TBL.
  item.Table_Info = &table;

  O_Dict dict;
  Copy_Dict_Item_To_Dict(item, dict);
  EXPECT_EQ(dict.Id(), "ACC");
  EXPECT_EQ(dict.Obj_Name.LText(), "Account");
  EXPECT_EQ(dict.Format.Separator(), "-");
  EXPECT_EQ(dict.Format.Pad_Zero, LOGIC_TRUE);
  EXPECT_EQ(dict.Caption.AText(), "رقم الحساب");
  // AFld_Name answers with the last column of the list, GL_AC_ID out of COMP_NO;GL_AC_ID, whereas
  // Fld_Names_Latin returns the whole list.
  EXPECT_EQ(dict.AFld_Name(), "GL_AC_ID");
  EXPECT_EQ(dict.Fld_Names_Latin(), "COMP_NO;GL_AC_ID");
  EXPECT_EQ(dict.Search_id, "S_GL_AC");
  EXPECT_EQ(dict.Form_id, "B_GL_AC");
  EXPECT_EQ(dict.Class_id, "C_GL_AC");
  EXPECT_EQ(dict.Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED);
  EXPECT_EQ(dict.Must_Has_Father, LOGIC_TRUE);
  EXPECT_EQ(dict.master_Table_Info_Name(), "GL_AC_TBL");
  EXPECT_EQ(dict.Master_Dict_Id, "COMP");
  EXPECT_EQ(dict.Max_Width(), 13);
  EXPECT_EQ(dict.Dict_Visible, LOGIC_TRUE);
  EXPECT_EQ(dict.Auto_Number(), LOGIC_FALSE);
  EXPECT_EQ(dict.Start_Number, "100");
  EXPECT_EQ(dict.Status, T_Dict_Status::dtVoucher);
  EXPECT_EQ(dict.Init_Value.AsText(), "001");
  EXPECT_EQ(dict.Name_LFld_Name, "LNAME");
}

TEST(Dict_Items, AutomaticNumberingWithoutATypeNumbersContinuously) {
  O_Dict_Item item;
  item.Dict_Id = "JVR";
  item.Auto_Number = LOGIC_TRUE;
  O_Dict dict;
  Copy_Dict_Item_To_Dict(item, dict);
  EXPECT_EQ(dict.Auto_Type, T_Auto_Number_Type::atContinous);
  EXPECT_EQ(dict.Auto_Number(), LOGIC_TRUE);

  item.Auto_Type = T_Auto_Number_Type::atYearly;
  // Copied into the same entry on purpose: an explicit type must replace the continuous one left
  // by the first copy.
  Copy_Dict_Item_To_Dict(item, dict);
  EXPECT_EQ(dict.Auto_Type, T_Auto_Number_Type::atYearly);
}

// A null Table_Info means "not given", so the copy must not blank the name already set.
TEST(Dict_Items, AnItemWithoutATableLeavesTheEntrysTableName) {
  O_Dict_Item item;
  item.Dict_Id = "CC";
  O_Dict dict;
  dict.master_Table_Info_Name("CC_TBL");
  Copy_Dict_Item_To_Dict(item, dict);
  EXPECT_EQ(dict.master_Table_Info_Name(), "CC_TBL");
}

}  // namespace
}  // namespace zyl
