/*
 * Checks the column descriptions attached to dictionaries: their semicolon-separated text form,
 * the names built from aliases, and the sets that hold them. A plain set upper-cases column names
 * as they are added, which lets later look-ups ignore case. A selected set also stamps its own
 * dictionary, form and alias onto each added field and gives it an order number, so those
 * properties must be set before the first Add. Captions and widths can then be copied in from a
 * set of offered fields, and the result sorted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/dict_fields.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// An order of 0 means that none was chosen, which lets a selected set assign one on Add.
std::unique_ptr<O_Dict_Field> Field(std::string afld, std::string lfld, int order = 0) {
  auto f = std::make_unique<O_Dict_Field>();
  f->AFld = std::move(afld);
  f->LFld = std::move(lfld);
  f->Order = order;
  return f;
}

TEST(DictFieldsRec, TextFormBothWays) {
  struct Case {
    T_Dict_Fields_Rec rec;
    std::string text;
  };
  // The control name is the one part left out when blank, separator included. Blank parts before
  // it keep their separators, as in "CC;;;0", so positions still identify the parts on reading.
  const Case cases[] = {
      {{"ACC", "G1", "A", '1', ""}, "ACC;G1;A;1"},
      {{"ACC", "G1", "A", '1', "E1"}, "ACC;G1;A;1;E1"},
      {{"CC", "", "", '0', ""}, "CC;;;0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dict_fields_rec_to_text(c.rec), c.text);
    T_Dict_Fields_Rec back;
    text_to_dict_fields_rec(c.text, back);
    EXPECT_EQ(back.Dict_Id, c.rec.Dict_Id);
    EXPECT_EQ(back.Grid_Alias, c.rec.Grid_Alias);
    EXPECT_EQ(back.Alias, c.rec.Alias);
    EXPECT_EQ(back.Grouping, c.rec.Grouping);
    EXPECT_EQ(back.Ctrl_Name, c.rec.Ctrl_Name);
  }
}

TEST(DictFieldsRec, MissingPartsEmptyTheFieldsButKeepTheControl) {
  // Every field starts with an old value to show what a short text does to a reused record: Alias
  // is emptied and Grouping falls to '0', but Ctrl_Name keeps its old value. Callers who need it
  // cleared must start from a fresh record.
  T_Dict_Fields_Rec rec{"OLD", "OLDG", "OLDA", '1', "KEEP"};
  text_to_dict_fields_rec("ACC;G1", rec);
  EXPECT_EQ(rec.Dict_Id, "ACC");
  EXPECT_EQ(rec.Grid_Alias, "G1");
  EXPECT_EQ(rec.Alias, "");
  EXPECT_EQ(rec.Grouping, '0');
  EXPECT_EQ(rec.Ctrl_Name, "KEEP");
}

TEST(DictFields, GridKeyAndColumnNames) {
  // "NO" takes the place of a missing grid alias, so a grid actually called NO would get the same
  // key.
  EXPECT_EQ(dict_grid_key("ACC", ""), "ACC_NO");
  EXPECT_EQ(dict_grid_key("ACC", "G1"), "ACC_G1");
  O_Dict_Field f;
  f.Dict_Id = "CC";
  f.Alias = "A";
  f.AFld = "ANAME";
  f.LFld = "LNAME";
  EXPECT_EQ(f.Key_Value(), "CC_NO");
  EXPECT_EQ(f.Col_Afld_Name(), "A_ANAME");
  EXPECT_EQ(f.Col_Lfld_Name(), "A_LNAME");
}

TEST(DictFields, AddUpperCasesAndLooksUpAnyCase) {
  O_Dict_Fields set;
  set.Add(Field("gl_ac_id", "gl_ac_id"));
  set.Add(Field("aname", "lname"));
  ASSERT_NE(set.Get_By_Field("gl_ac_id"), nullptr);
  EXPECT_EQ(set.Get_By_Field("gl_ac_id")->AFld, "GL_AC_ID");
  EXPECT_EQ(set.Get_By_Field("LNAME"), set.Get_Index(1));  // found by its Latin column
  EXPECT_EQ(set.Get_By_Field("nothing"), nullptr);

  O_Dict_Fields_List all;
  auto g1 = std::make_unique<O_Dict_Fields>();
  g1->Grid_Alias = "G1";
  // Ownership moves into the list, while the returned pointer still refers to the stored object.
  O_Dict_Fields* raw = all.Add(std::move(g1));
  EXPECT_EQ(all.Get_By_Grid_Alias("g1"), raw);
  EXPECT_EQ(all.Get_By_Grid_Alias("G2"), nullptr);
}

TEST(DictSelectedFields, AddStampsAndNumbers) {
  O_Dict_Selected_Fields chosen;
  chosen.Dict_Id = "ACC";
  chosen.Grid_Alias = "G1";
  chosen.Form_Id = "R_GL";
  chosen.Alias = "A";
  chosen.Grouping = '1';
  chosen.Add(Field("aname", "lname"));
  chosen.Add(Field("id_level", "id_level"));
  // An order given by the caller is kept; the two fields before it came with 0 and were numbered 1
  // and 2 by position.
  chosen.Add(Field("curr", "curr", 7));
  EXPECT_EQ(chosen.Get_Index(0)->Order, 1);
  EXPECT_EQ(chosen.Get_Index(1)->Order, 2);
  EXPECT_EQ(chosen.Get_Index(2)->Order, 7);
  const O_Dict_Field* f = chosen.Get_Index(0);
  EXPECT_EQ(f->Dict_Id, "ACC");
  EXPECT_EQ(f->Form_Id, "R_GL");
  EXPECT_EQ(f->Alias, "A");
  EXPECT_EQ(f->Grouping, '1');
  // All three parts must match, in any case, and the field is found here by its Latin column.
  EXPECT_EQ(chosen.Get_Node("acc", "g1", "lname"), chosen.Get_Index(0));
  EXPECT_EQ(chosen.Get_Node("cc", "g1", "lname"), nullptr);
}

TEST(DictSelectedFields, CopyFromAndSort) {
  O_Dict_Fields offered;
  auto name = Field("ANAME", "LNAME");
  name->ACaption = "الاسم";
  name->LCaption = "Name";
  name->Width = 40;
  offered.Add(std::move(name));

  O_Dict_Selected_Fields chosen;
  chosen.Add(Field("x", "x", 5));
  chosen.Add(Field("aname", "lname", 2));
  chosen.Add(Field("y", "y", 3));
  chosen.Get_Index(0)->LCaption = "kept";
  // Fields are matched by column name, so only ANAME takes the caption and width. X and Y are not
  // on offer and keep what they had.
  chosen.Copy_From(offered);
  EXPECT_EQ(chosen.Get_Index(1)->LCaption, "Name");
  EXPECT_EQ(chosen.Get_Index(1)->Width, 40);
  EXPECT_EQ(chosen.Get_Index(0)->LCaption, "kept");

  // Orders 5, 2, 3 become 2, 3, 5, so an index taken before the sort may point to another field
  // afterwards.
  chosen.Sort_by_Order();
  EXPECT_EQ(chosen.Get_Index(0)->AFld, "ANAME");
  EXPECT_EQ(chosen.Get_Index(1)->AFld, "Y");
  EXPECT_EQ(chosen.Get_Index(2)->AFld, "X");
}

}  // namespace
}  // namespace zyl
