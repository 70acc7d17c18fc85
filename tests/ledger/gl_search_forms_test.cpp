// The search forms of the ledger's codes, opened as the program opens them (F5 on a code box, the
// dictionary's search id): each lists its code's rows in code order and shows the flags as words in
// the grid's language, nothing on a row without a code.

#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/search_form.h"
#include "gl_form_fixture.h"
#include "grids/search_grid.h"
#include "ledger/gl_budget_form.h"
#include "ledger/gl_params.h"
#include "ledger/gl_search_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class GL_Search_Forms_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    // The program's search services: F5 on a code box opens the dictionary's search form.
    Install_Search_Form_Services();
  }
  void TearDown() override {
    Remove_Search_Form_Services();
    GL_Form_Test::TearDown();
  }
  // The search form the dictionary names, made as the search road makes it, shown in the language.
  TGL_Search_Form* Search_Of(const std::string& dict_id, T_Language language) {
    O_Dict* dict = get_session_dict(session_id(), dict_id);
    EXPECT_NE(dict, nullptr) << dict_id;
    if (!dict) return nullptr;
    auto* f = dynamic_cast<TGL_Search_Form*>(Create_Search_Form_By_Id(dict->Search_id));
    EXPECT_NE(f, nullptr) << dict->Search_id;
    if (!f) return nullptr;
    f->session_id(session_id());
    f->Language(language);
    f->show();
    f->Start_Form(f);
    return f;
  }
  // What the grid shows in the column of the row.
  static std::string Shown(TGL_Search_Form* f, std::string_view col, int row) {
    return Trim_Text(f->Grid().Cell_Display_Text(*f->Col(col), row));
  }
  static std::vector<std::string> Column_Shown(TGL_Search_Form* f, std::string_view col) {
    std::vector<std::string> texts;
    for (int r = 1; r <= f->Grid().Last_Visible_Record(); ++r) texts.push_back(Shown(f, col, r));
    return texts;
  }
};

TEST_P(GL_Search_Forms_Test, F5OnTheBudgetAccountListsBudgetaryDetailAccountsAndPicks) {
  Add_Account("4-00-000-0000", "3", "0");
  for (const char* code : {"4-01-001-0002", "4-01-001-0001"})
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"ANAME", "مصروف"}, {"LNAME", std::string("Expense ") + code},
                                {"AC_GRP", "3"}, {"DETAILED", "1"}, {"HAS_BUDGET", "1"}}),
              0);
  Add_Account("4-01-001-0003", "3");  // detail, not budgetary
  auto* budget = Open<TB_GL_BUDGET>("B_GL_BUDGET");
  ASSERT_NE(budget, nullptr);
  std::vector<std::string> listed, groups, types;
  host.on_form("S_GL_AC", [&](platform::Form& form) {
    auto* s = dynamic_cast<TS_GL_AC*>(&form);
    if (!s) return platform::mrCancel;
    // Its window carries the form's title (the program's name stood there).
    EXPECT_EQ(s->caption(), "Accounts Search");
    listed = Column_Shown(s, "GL_AC_ID");
    groups = Column_Shown(s, "AC_GRP");
    types = Column_Shown(s, "DETAILED");
    // Without account reference numbers the column is hidden.
    EXPECT_EQ(s->Col("GL_AC_REF_NO")->Is_Hidden(), LOGIC_TRUE);
    Png(*s, "gl_search_accounts_" + std::string(maria() ? "maria" : "sqlite"));
    platform::simulate_key(*s, platform::vk::kDown);
    platform::simulate_key(*s, platform::vk::kReturn);
    return s->modal_result();
  });
  O_Control* acc = budget->Ctrl("ACC");
  budget->focus_control(acc->Edit_Ctrl(), true);
  platform::simulate_key(*budget, platform::vk::f(5));
  EXPECT_EQ(listed, (std::vector<std::string>{"4-01-001-0001", "4-01-001-0002"}));
  EXPECT_EQ(groups, (std::vector<std::string>{"Expenses", "Expenses"}));
  EXPECT_EQ(types, (std::vector<std::string>{"Detailed", "Detailed"}));
  EXPECT_EQ(Trim_Text(acc->AsText()), "4-01-001-0002");
}

TEST_P(GL_Search_Forms_Test, EveryCodeHasItsSearchWithTheFlagsInWords) {
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "C1"}, {"ASHORT", "الإدارة"}, {"LSHORT", "Office"}, {"HELD", "1"},
                             {"DETAILED", "0"}}),
            0);
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "C2"}, {"LSHORT", "Plant"}, {"HELD", "0"}}), 0);
  ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", "P1"}, {"LSHORT", "Build"}, {"HELD", "0"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", "P2"}, {"LSHORT", "Study"}, {"HELD", "2"}}), 0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W1"}, {"LNAME", "Truck"}, {"GL_AC_ID", "1-01-000-0000"}}), 0);
  ASSERT_EQ(Add("CURR_TBL", {{"CURR_ID", "USD"}, {"LNAME", "Dollar"}, {"PUR_RATE", "3.751234"}}), 0);
  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "INV"}, {"LNAME", "Invoice"}}), 0);
  struct Case {
    const char* dict;
    const char* col;
    std::vector<std::string> latin, arabic;
  };
  const Case cases[] = {
      // Cost centres: held unless "0"; detailed unless "0" (an empty flag reads detailed).
      {"CC", "CC_NAME", {"Office", "Plant"}, {"الإدارة", ""}},
      {"CC", "HELD", {"HOLD", "ACTIVE"}, {"موقوف", "يعمل"}},
      {"CC", "DETAILED", {"SUMMARY", "DETAILED"}, {"إجمــالى", "تفصيلي"}},
      // Activities: held unless "0"; detailed only when "1" (an empty flag reads summary).
      {"PRJ", "HELD", {"Active", "Held"}, {"يعمل", "موقوف"}},
      {"PRJ", "DETAILED", {"Detailed", "Summary"}, {"تفصيلي", "إجمالي"}},
      {"ID", "GL_AC_ID", {"1-01-000-0000"}, {"1-01-000-0000"}},
      {"ID", "ID_NAME", {"Truck"}, {""}},
      {"CURR", "PUR_RATE", {"3.75123"}, {"3.75123"}},
      {"DOC", "DOC_TYPE", {"INV"}, {"INV"}},
  };
  for (const Case& c : cases)
    for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      TGL_Search_Form* f = Search_Of(c.dict, language);
      ASSERT_NE(f, nullptr) << c.dict;
      EXPECT_EQ(Column_Shown(f, c.col), language == T_Language::LATIN ? c.latin : c.arabic)
          << c.dict << " " << c.col << " " << static_cast<int>(language);
      // The grid's blank row says nothing.
      if (f->Grid().Row_Count() > f->Grid().Last_Visible_Record()) {
        EXPECT_EQ(Shown(f, c.col, f->Grid().Row_Count()), "") << c.dict << " " << c.col;
      }
      if (std::string_view(c.col) == "HELD" && std::string_view(c.dict) == "CC" && language == T_Language::ARABIC)
        Png(*f, "gl_search_cost_centres_" + std::string(maria() ? "maria" : "sqlite"));
      delete f;
    }
  // Other interface languages get no words.
  T_Flag_Texts held{.Set_Value = "0", .Set_When_Equal = false, .Set_AText = "موقوف", .Set_LText = "HOLD",
                    .Other_AText = "يعمل", .Other_LText = "ACTIVE"};
  EXPECT_EQ(Flag_Display_Text(held, "1", "C1", static_cast<T_Language>(3)), "");
  EXPECT_EQ(Flag_Display_Text(held, "", "C1", T_Language::LATIN), "HOLD");
  EXPECT_EQ(Flag_Display_Text(held, "1", "", T_Language::LATIN), "");
}

TEST_P(GL_Search_Forms_Test, TheReferenceNumberShowsWhenTheCompanyUsesIt) {
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-000-0000"}, {"LNAME", "Cash"}, {"AC_GRP", "0"}, {"DETAILED", "1"},
                              {"GL_AC_REF_NO", "R-77"}}),
            0);
  Set_Param("GL_USE_AC_REF_NO", "1");
  TGL_Search_Form* f = Search_Of("ACC", T_Language::LATIN);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->Col("GL_AC_REF_NO")->Is_Hidden(), LOGIC_TRUE);
  EXPECT_EQ(Column_Shown(f, "GL_AC_REF_NO"), (std::vector<std::string>{"R-77"}));
  EXPECT_EQ(Column_Shown(f, "AC_GRP"), (std::vector<std::string>{"Assets"}));
  EXPECT_EQ(Column_Shown(f, "LNK2WHL_NO"), (std::vector<std::string>{"No"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Search_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
