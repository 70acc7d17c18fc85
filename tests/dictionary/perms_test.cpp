#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/perms.h"

namespace zyl {
namespace {

TEST(Perms_Letters, WrittenAndReadBothWays) {
  struct Case {
    const char* written;
    const char* read;
  };
  const Case cases[] = {
      {"CVI", "IVC"}, {"civ", "IVC"}, {"AP", "PA"}, {"", ""}, {"XYZ", ""}, {"cAuDiVp", "IUDVPAC"},
  };
  for (const Case& c : cases) {
    O_Perms perms(T_Access_Type::READ_WRITE_ACCESS);
    perms.astext(c.written);
    EXPECT_EQ(perms.astext(), c.read) << c.written;
    EXPECT_FALSE(perms.old_format()) << c.written;
    O_Perms again;
    again.astext(perms.astext());
    EXPECT_EQ(again.perm_type_set(), perms.perm_type_set()) << c.written;
  }
}

TEST(Perms_Letters, OlderDigitFormDependsOnTheAccessType) {
  using P = T_Perm_Type;
  struct Case {
    T_Access_Type access;
    const char* digits;
    const char* before;  // letters held before the digits are read
    const char* after;
  };
  const Case cases[] = {
      // display, customise and access granted; print removed
      {T_Access_Type::REPORT_ACCESS, "1011", "P", "VAC"},
      {T_Access_Type::PROCESS_ACCESS, "1", "", "A"},
      // positions beyond the text remove their kind; display has no position and keeps its state
      {T_Access_Type::READ_WRITE_ACCESS, "10", "IUDVPA", "IV"},
      {T_Access_Type::SECURITY_ACCESS, "01101", "", "UDA"},
      {T_Access_Type::ALL_ACCESS, "000011", "IUDVP", "VAC"},
      {T_Access_Type::ALL_ACCESS, "111100", "", "IUDP"},
      // no position is read
      {T_Access_Type::NO_ACCESS, "111111", "IV", "IV"},
  };
  for (const Case& c : cases) {
    O_Perms perms(c.access);
    perms.Set_Letters_Text(c.before);
    perms.astext(c.digits);
    EXPECT_EQ(perms.astext(), c.after) << Access_Type2Text(c.access) << " " << c.digits;
    EXPECT_TRUE(perms.old_format());
    EXPECT_EQ(perms.Get_Logic(P::ptVOID_PERM), '0');
  }
}

TEST(Perms_Set, ConstructorsAndChanges) {
  auto super = O_Perms::CreateSuper(T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(super->Access_Type(), T_Access_Type::ALL_ACCESS);
  EXPECT_EQ(super->astext(), "IUDVPAC");
  EXPECT_EQ(O_Perms::CreateInput()->astext(), "IUDP");
  EXPECT_EQ(O_Perms::CreateInput()->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);
  EXPECT_EQ(O_Perms::CreateOutput()->astext(), "VPAC");
  EXPECT_EQ(O_Perms::CreateOutput()->Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(O_Perms::CreateNormal(T_Access_Type::PROCESS_ACCESS)->Has_One_True(), '0');

  O_Perms perms(T_Access_Type::REPORT_ACCESS);
  int notified = 0;
  perms.change_event = [&](void* sender) {
    EXPECT_EQ(sender, &perms);
    ++notified;
  };
  perms.astext("1");
  ASSERT_TRUE(perms.old_format());
  notified = 0;
  perms.Access_Type(T_Access_Type::REPORT_ACCESS);  // the same value: nothing
  EXPECT_EQ(notified, 0);
  perms.Access_Type(T_Access_Type::PROCESS_ACCESS);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(perms.old_format());
  perms.Put(T_Perm_Type::ptPRN_PERM, '1');
  EXPECT_EQ(perms.Has_One_True(), '1');
  perms.Clear();
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(perms.Has_One_True(), '0');
  perms.Put_Text(T_Perm_Type::ptADD_PERM, "1");
  perms.Put(T_Perm_Type::ptADD_PERM, 'x');
  EXPECT_EQ(perms.Get_Logic(T_Perm_Type::ptADD_PERM), '0');
  EXPECT_EQ(Perms_Has_One_True(nullptr), '0');
  EXPECT_EQ(Perms_astext(nullptr), "");
}

TEST(Perms_Set, AssignAndAddOr) {
  O_Perms source(T_Access_Type::REPORT_ACCESS);
  source.astext("1101");
  O_Perms target(T_Access_Type::READ_WRITE_ACCESS);
  target.astext("IU");
  target.Assign(&source);
  EXPECT_EQ(target.Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(target.astext(), "VPA");
  EXPECT_TRUE(target.old_format());
  target.Assign(nullptr);
  EXPECT_EQ(target.astext(), "VPA");

  O_Perms more(T_Access_Type::READ_WRITE_ACCESS);
  more.astext("IU");
  target.Add_Or(&more);
  EXPECT_EQ(target.astext(), "IUVPA");
  EXPECT_FALSE(target.old_format());
  EXPECT_EQ(target.Access_Type(), T_Access_Type::REPORT_ACCESS);

  O_Flds row;
  row.Add_Text_Fld("ACCESSTYPE", Access_Type2Text(T_Access_Type::PROCESS_ACCESS));
  row.Add_Text_Fld("MENU_ID", "P_GL_POST");
  row.Add_Text_Fld("PERMISSION", "1");
  target.Add_perm_from_flds(row);
  EXPECT_EQ(target.Access_Type(), T_Access_Type::PROCESS_ACCESS);
  EXPECT_EQ(target.astext(), "A");
}

std::unique_ptr<O_Menu_Item_Perm> Item(std::string_view menu_id, T_Access_Type access,
                                       std::string_view letters) {
  auto item = std::make_unique<O_Menu_Item_Perm>(access);
  item->menu_Id = menu_id;
  item->Perm->astext(letters);
  return item;
}

TEST(Menu_Perm_List, AddReplacesTheItemOfTheSameMenuId) {
  O_main_Menu_Perm list("GL");
  list.Add(Item("B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "I"));
  list.Add(Item("R_GL_TB", T_Access_Type::REPORT_ACCESS, "V"));
  O_Menu_Item_Perm* replacing = list.Add(Item("  b_gl_ac ", T_Access_Type::READ_WRITE_ACCESS, "IUD"));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.Get("B_GL_AC"), replacing);
  EXPECT_EQ(list.get_item(1), replacing);
  EXPECT_EQ(list.Get("b_gl_ac")->Perm->astext(), "IUD");
  EXPECT_EQ(list.Get("NONE"), nullptr);
  EXPECT_EQ(Menu_Perm_Get(nullptr, "B_GL_AC"), nullptr);
}

TEST(Menu_Perm_List, MergeUnitesSetsAndCopiesMissingItems) {
  O_main_Menu_Perm mine("GL");
  mine.Add(Item("B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "VP"));
  O_main_Menu_Perm theirs("GL");
  theirs.Add(Item("b_gl_ac", T_Access_Type::READ_WRITE_ACCESS, "IU"));
  theirs.Add(Item("R_GL_TB", T_Access_Type::REPORT_ACCESS, "VA"));
  mine.merge_perm_from(theirs);
  ASSERT_EQ(mine.count(), 2);
  EXPECT_EQ(mine.Get("B_GL_AC")->Perm->astext(), "IUVP");
  ASSERT_NE(mine.Get("R_GL_TB"), nullptr);
  EXPECT_EQ(mine.Get("R_GL_TB")->Perm->astext(), "VA");
  EXPECT_EQ(mine.Get("R_GL_TB")->Perm->Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_NE(mine.Get("R_GL_TB"), theirs.Get("R_GL_TB"));
}

TEST(Menu_Perm_List, RowsLoadIntoTheListLastRowWinning) {
  O_main_Menu_Perm list("GL");
  for (const char* permission : {"I", "IUD"}) {
    O_Flds row;
    row.Add_Text_Fld("ACCESSTYPE", "READWRITE");
    row.Add_Text_Fld("MENU_ID", "B_GL_AC");
    row.Add_Text_Fld("PERMISSION", permission);
    list.Add_perm_from_flds(row);
  }
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.Get("B_GL_AC")->Perm->astext(), "IUD");
  EXPECT_EQ(list.Get("B_GL_AC")->Perm->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);

  O_Main_Menu_Perm_list lists;
  lists.Add(std::make_unique<O_main_Menu_Perm>("GL"));
  O_main_Menu_Perm* ar = lists.Add(std::make_unique<O_main_Menu_Perm>("AR"));
  EXPECT_EQ(lists.Get_by_module_id(" ar "), ar);
  EXPECT_EQ(lists.Get_by_module_id("AP"), nullptr);
  EXPECT_EQ(Menu_Perm_List_Get(nullptr, "AR"), nullptr);
}

}  // namespace
}  // namespace zyl
