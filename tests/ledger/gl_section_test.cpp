// The statement-section form (TB_GL_SEC), typed into as a user does: the type and the range flag
// decide what can be entered, the codes are codes of the type's dictionary, and F2 stores the header
// with its list, each row carrying the header's type; a section of sections takes operators.

#include "controls/combo_box.h"
#include "gl_form_fixture.h"
#include "grids/data_grid.h"
#include "ledger/gl_section_form.h"
#include "ledger/gl_sections.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class GL_Section_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-00-000-0000", "0", "0");
    Add_Account("2-00-000-0000", "1", "0");
    for (const char* cc : {"CC1", "CC2"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"LNAME", std::string("Centre ") + cc}, {"DETAILED", "1"}}), 0);
  }
  static void Choose_Type(TB_GL_SEC* f, const char* type) {
    f->Ctrl("SEC_TYPE")->AsText(type);
    f->Apply_Type();
  }
  static bool Grid_Open(TB_GL_SEC* f) { return f->Grid().Is_Editable() == LOGIC_TRUE; }
  static bool Operators_Open(TB_GL_SEC* f) { return f->Col("OPERATOR_COL")->Is_Editable() == LOGIC_TRUE; }
  std::vector<std::string> Stored_Rows(const std::string& sec) {
    std::vector<std::string> out;
    const auto rows = Rows({"Select ID, OPERATOR, SEC_TYPE From &GL_SEC_DETAIL_TBL Where SEC_ID = \"" + sec + "\"",
                            "Order By COUNTER"});
    for (int r = 0; r < rows->Rows_Count(); ++r)
      out.push_back(Trim_Text(rows->Get_Cell_AsText("ID", r)) + ":" + Trim_Text(rows->Get_Cell_AsText("OPERATOR", r)) +
                    ":" + Trim_Text(rows->Get_Cell_AsText("SEC_TYPE", r)));
    return out;
  }
};

TEST_P(GL_Section_Test, TheTypeAndTheRangeDecideWhatIsEnteredAndRowsTakeTheType) {
  auto* f = Open<TB_GL_SEC>("B_GL_SEC");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Value(f, "SEC_RATIO"), "100");
  // A horizontal line (the first type) names no codes.
  EXPECT_EQ(Value(f, "SEC_TYPE"), "");
  EXPECT_FALSE(Editable(f, "IS_RANGE"));
  EXPECT_FALSE(Grid_Open(f));

  // A range of accounts 1 to 2 at level 2: its codes open, the grid stays closed.
  Type(f, "SEC_ID", "1");
  Type(f, "LNAME", "Assets and liabilities");
  Choose_Type(f, "ACC");
  EXPECT_TRUE(Editable(f, "IS_RANGE"));
  EXPECT_FALSE(Editable(f, "FROM_ID"));
  EXPECT_TRUE(Grid_Open(f));
  EXPECT_FALSE(Operators_Open(f));
  Tick(f, "IS_RANGE");
  EXPECT_TRUE(Editable(f, "FROM_ID"));
  EXPECT_TRUE(Editable(f, "SEC_LEVEL"));
  shown.clear();
  Type(f, "FROM_ID", "9-00-000-0000");
  EXPECT_TRUE(Last_Shown(-1106));
  Type(f, "FROM_ID", "1-00-000-0000");
  Type(f, "TO_ID", "2-00-000-0000");
  Type(f, "SEC_LEVEL", "2");
  EXPECT_FALSE(Grid_Open(f));
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Column(GL_SEC_TBL, "SEC_ID", "00000001", "TO_ID"), "2-00-000-0000");
  EXPECT_EQ(Column(GL_SEC_TBL, "SEC_ID", "00000001", "SEC_LEVEL"), "2");
  EXPECT_TRUE(Stored_Rows("00000001").empty());

  // A list of cost centres: an unknown code refused, the rows stored with the type "CC".
  Type(f, "SEC_ID", "2");
  Choose_Type(f, "CC");
  EXPECT_TRUE(Grid_Open(f));
  int row = f->New_Line();
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "ID_COL", row, "CC9"));
  EXPECT_TRUE(Last_Shown(-1106));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "ID_COL", row, "CC1"));
  row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "ID_COL", row, "CC2"));
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Stored_Rows("00000002"), (std::vector<std::string>{"CC1::CC", "CC2::CC"}));

  // A section of sections combines them with operators.
  Type(f, "SEC_ID", "3");
  Choose_Type(f, "GL_SEC");
  EXPECT_TRUE(Operators_Open(f));
  row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "ID_COL", row, "00000001"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "OPERATOR_COL", row, "+"));
  row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "ID_COL", row, "00000002"));
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "OPERATOR_COL", row, "%"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "OPERATOR_COL", row, "-"));
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Stored_Rows("00000003"), (std::vector<std::string>{"00000001:+:GL_SEC", "00000002:-:GL_SEC"}));

  // Loaded again, the range section keeps its grid closed.
  Type(f, "SEC_ID", "00000001");
  EXPECT_EQ(Value(f, "SEC_TYPE"), "ACC");
  EXPECT_EQ(Value(f, "IS_RANGE"), "1");
  EXPECT_FALSE(Grid_Open(f));
  f->Language(T_Language::ARABIC);
  Png(*f, std::string("B_GL_SEC_arabic_") + (maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  Png(*f, std::string("B_GL_SEC_") + (maria() ? "maria" : "sqlite"));
}

// The grid names each code typed as the section's dictionary names it, in the form's language: an
// account kept with its full names only (its short names empty), a section by its description; a
// section loaded again names its rows.
TEST_P(GL_Section_Test, TheGridNamesItsCodesAsTheirDictionaryDoes) {
  auto* f = Open<TB_GL_SEC>("B_GL_SEC");
  ASSERT_NE(f, nullptr);
  const auto name = [f](int row, T_Language language) {
    f->Language(language);
    return Trim_Text(f->Col("NAME_COL")->Get_AsText(row));
  };
  Type(f, "SEC_ID", "1");
  Type(f, "ANAME", "الأصول");
  Type(f, "LNAME", "Assets");
  Choose_Type(f, "ACC");
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "ID_COL", f->New_Line(), "2-00-000-0000"));
  EXPECT_EQ(name(1, T_Language::LATIN), "Account 2-00-000-0000");
  EXPECT_EQ(name(1, T_Language::ARABIC), "حساب 2-00-000-0000");
  f->Language(T_Language::LATIN);
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});

  Type(f, "SEC_ID", "2");
  Choose_Type(f, "GL_SEC");
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "ID_COL", f->New_Line(), "00000001"));
  EXPECT_EQ(name(1, T_Language::LATIN), "Assets");
  EXPECT_EQ(name(1, T_Language::ARABIC), "الأصول");
  f->Language(T_Language::LATIN);
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});

  // Loaded again: the rows are named.
  Type(f, "SEC_ID", "00000001");
  EXPECT_EQ(Value(f, "SEC_TYPE"), "ACC");
  EXPECT_EQ(name(1, T_Language::LATIN), "Account 2-00-000-0000");
  Png(*f, std::string("B_GL_SEC_names_") + (maria() ? "maria" : "sqlite"));
  Type(f, "SEC_ID", "00000002");
  EXPECT_EQ(name(1, T_Language::ARABIC), "الأصول");
  Png(*f, std::string("B_GL_SEC_names_arabic_") + (maria() ? "maria" : "sqlite"));
}

TEST_P(GL_Section_Test, TheServiceRefusesWhatTheFormRefuses) {
  T_GL_Section s;
  s.id = "00000009";
  s.type = "CC";
  s.rows = {{"CC1", ""}, {"CC9", ""}};
  int row = -2;
  EXPECT_EQ(Check_GL_Section(session_id(), s, &row), -1106);
  EXPECT_EQ(row, 1);
  s.rows = {{"CC1", "+"}};  // operators combine sections only
  EXPECT_EQ(Save_GL_Section(session_id(), s), -1108);
  s.rows = {{"CC1", ""}};
  s.type = "USERS";
  EXPECT_EQ(Save_GL_Section(session_id(), s), -1108);
  s.type = "CC";
  s.filter = "00000077";  // no such filter
  EXPECT_EQ(Save_GL_Section(session_id(), s), -1106);
  EXPECT_EQ(Count(GL_SEC_TBL), 0);
  s.filter.clear();
  EXPECT_EQ(Save_GL_Section(session_id(), s), 0);
  EXPECT_EQ(Stored_Rows("00000009"), std::vector<std::string>{"CC1::CC"});
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Section_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
