// The budget grids by account, cost centre and activity (TB_GL_Budget_AC, _CC, _Prj), typed into as a
// user does: the key code chosen at the top shows its rows of the run of periods (whatever their other
// codes), a period cell outside the run is refused and one inside is written with three digits and
// its dates, F2 refuses two rows of one period and the same other codes and otherwise replaces
// exactly the key's rows of the run, and delete removes them.

#include "controls/combo_box.h"
#include "gl_form_fixture.h"
#include "grids/data_grid.h"
#include "ledger/budget_grid_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kAccount = "4-01-001-0001";
constexpr const char* kOther_Account = "4-01-001-0003";

class Budget_Grid_Forms_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("4-00-000-0000", "3", "0");
    for (const char* code : {kAccount, kOther_Account})
      ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"ANAME", "مصروفات إدارية"}, {"LNAME", "Office expenses"},
                                  {"AC_GRP", "3"}, {"DETAILED", "1"}, {"HAS_BUDGET", "1"}}),
                0);
    Add_Account("4-01-001-0002", "3");  // not budgetary
    for (const char* cc : {"CC1", "CC2"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"ASHORT", "الإدارة"}, {"LSHORT", "Head office"},
                                 {"ANAME", "الإدارة"}, {"LNAME", "Head office"}, {"DETAILED", "1"}}),
                0);
    ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", "P1"}, {"ANAME", "مشروع"}, {"LNAME", "Project one"}, {"DETAILED", "1"}}),
              0);
  }
  void Budget_Row(const std::string& account, const std::string& cc, const std::string& prj,
                  const std::string& period, const std::string& debit) {
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", account}, {"CC_ID", cc}, {"PRJ_ID", prj}, {"PERIOD", period},
                                     {"DEBIT", debit}, {"CREDIT", "0"}}),
              0);
  }
  static void Save(platform::Form* f) { platform::simulate_key(*f, platform::vk::f(2)); }
  static void Choose_Period(TB_GL_Budget_Grid* f, const std::string& period) {
    auto* combo = dynamic_cast<O_ComboBox*>(f->Ctrl("PERIOD_NO"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == period) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << "no period " << period;
  }
  // The grid as "period:code:code:debit", one per row holding a period.
  static std::vector<std::string> Rows_Shown(TB_GL_Budget_Grid* f, const char* col1, const char* col2) {
    std::vector<std::string> rows;
    for (int r = 1; r <= f->Grid().Row_Count(); ++r) {
      const std::string period = Trim_Text(f->Col("PERIOD")->Get_AsText(r));
      if (period.empty()) continue;
      rows.push_back(period + ":" + Trim_Text(f->Col(col1)->Get_AsText(r)) + ":" +
                     Trim_Text(f->Col(col2)->Get_AsText(r)) + ":" + Num2Str(f->Col("DEBIT")->Get_AsNum(r)));
    }
    return rows;
  }
  // The stored rows of the condition as "account:cc:prj:period:debit", in that order.
  std::vector<std::string> Stored(const std::string& where) {
    std::vector<std::string> out;
    const auto rows = Rows({"Select GL_AC_ID, CC_ID, PRJ_ID, PERIOD, DEBIT From &ACC_BUDGET_TBL Where " + where,
                            "Order By GL_AC_ID, CC_ID, PRJ_ID, PERIOD"});
    for (int r = 0; r < rows->Rows_Count(); ++r)
      out.push_back(Trim_Text(rows->Get_Cell_AsText("GL_AC_ID", r)) + ":" + Trim_Text(rows->Get_Cell_AsText("CC_ID", r)) +
                    ":" + Trim_Text(rows->Get_Cell_AsText("PRJ_ID", r)) + ":" +
                    Trim_Text(rows->Get_Cell_AsText("PERIOD", r)) + ":" + Num2Str(rows->Get_Cell_AsNum("DEBIT", r)));
    return out;
  }
  std::string engine() const { return maria() ? "maria" : "sqlite"; }
};

TEST_P(Budget_Grid_Forms_Test, TheAccountGridShowsTheKeysRunAndTakesPeriodsOfTheRunOnly) {
  Budget_Row(kAccount, "CC1", "", "004", "4");      // before the run
  Budget_Row(kAccount, "CC1", "", "005", "5");
  Budget_Row(kAccount, "CC2", "P1", "005", "55");
  Budget_Row(kAccount, "CC1", "", "016", "16");
  Budget_Row(kAccount, "CC1", "", "017", "17");     // after it
  Budget_Row(kOther_Account, "CC1", "", "006", "6");  // another key
  auto* f = Open<TB_GL_Budget_AC>("B_GL_BUDGET_AC");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name(), "ACC_BUDGET_FORM");
  EXPECT_EQ(Value(f, "WHO_MANY"), "12");
  // A not budgetary account and an unknown one are refused.
  Type(f, "ACC", "4-01-001-0002");
  EXPECT_TRUE(Last_Shown(GL_MSG_NOT_BUDGETARY)) << (shown.empty() ? "" : shown.back());
  shown.clear();
  Type(f, "ACC", "9-09-009-0009");
  EXPECT_TRUE(Last_Shown(-1106));
  shown.clear();
  Type(f, "ACC", kAccount);
  Choose_Period(f, "005");
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(Value(f, "ACC_NAME"), "Office expenses");
  EXPECT_EQ(Rows_Shown(f, "CC_ID_COL", "PRJ_ID_COL"),
            (std::vector<std::string>{"005:CC1::5", "005:CC2:P1:55", "016:CC1::16"}));
  EXPECT_EQ(Trim_Text(f->Col("PERIOD_DATE")->Get_AsText(1)), "2024-05-01");
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);

  // Period 17 lies after the run (005 + 12 - 1 = 016): refused; 7 becomes 007 with its dates (a
  // row's period is its key: the cells after it start again).
  O_Grid& g = f->Grid();
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, g, "PERIOD", 2, "17"));
  EXPECT_TRUE(Last_Shown(-1154)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Type_Cell(*f, g, "PERIOD", 2, "7"));
  EXPECT_EQ(Trim_Text(f->Col("PERIOD")->Get_AsText(2)), "007");
  EXPECT_EQ(Trim_Text(f->Col("PERIOD_DATE")->Get_AsText(2)), "2024-07-01");
  EXPECT_EQ(Trim_Text(f->Col("PERIOD_TO_DATE")->Get_AsText(2)), "2024-07-31");
  // The cost centre of a row must exist.
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, g, "CC_ID_COL", 2, "NOPE"));
  EXPECT_TRUE(Last_Shown(-1106));
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Type_Cell(*f, g, "CC_ID_COL", 2, "CC1"));
  EXPECT_TRUE(Type_Cell(*f, g, "DEBIT", 2, "55"));
  Save(f);
  // The key's rows of the run replaced; before and after the run, and the other key, untouched.
  EXPECT_EQ(Stored("GL_AC_ID = \"" + std::string(kAccount) + "\""),
            (std::vector<std::string>{"4-01-001-0001:CC1::004:4", "4-01-001-0001:CC1::005:5",
                                      "4-01-001-0001:CC1::007:55", "4-01-001-0001:CC1::016:16",
                                      "4-01-001-0001:CC1::017:17"}));
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "GL_AC_ID = \"" + std::string(kOther_Account) + "\""), 1);
  EXPECT_EQ(Column("ACC_BUDGET_TBL", "PERIOD", "007", "TO_DATE").substr(0, 10), "2024-07-31");

  Type(f, "ACC", kAccount);
  Choose_Period(f, "005");
  f->Language(T_Language::ARABIC);
  Png(*f, "budget_grid_ac_ar_" + engine());
  f->Language(T_Language::LATIN);
  Png(*f, "budget_grid_ac_en_" + engine());
  // Deleting removes the key's rows of the run, whatever their other codes.
  f->Do_Delete();
  EXPECT_EQ(Stored("GL_AC_ID = \"" + std::string(kAccount) + "\""),
            (std::vector<std::string>{"4-01-001-0001:CC1::004:4", "4-01-001-0001:CC1::017:17"}));
}

TEST_P(Budget_Grid_Forms_Test, TheCostCentreAndActivityGridsRefuseADuplicateRow) {
  Budget_Row(kAccount, "CC2", "", "003", "9");  // another cost centre's row of the same account
  auto* f = Open<TB_GL_Budget_CC>("B_Gl_BUDGET_CC");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name(), "CC_BUDGET_FORM");
  Type(f, "CC_ID", "CC1");
  Choose_Period(f, "001");
  EXPECT_TRUE(f->Col("GL_AC_ID_COL") != nullptr && f->Col("PRJ_ID_COL") != nullptr);
  O_Grid& g = f->Grid();
  // A row's account must be budgetary.
  ASSERT_TRUE(Type_Cell(*f, g, "PERIOD", 1, "3"));
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, g, "GL_AC_ID_COL", 1, "4-01-001-0002"));
  EXPECT_TRUE(Last_Shown(GL_MSG_NOT_BUDGETARY)) << (shown.empty() ? "" : shown.back());
  for (int row : {1, 2}) {
    if (row == 2) {
      ASSERT_TRUE(Type_Cell(*f, g, "PERIOD", row, "3"));
    }
    ASSERT_TRUE(Type_Cell(*f, g, "GL_AC_ID_COL", row, kAccount)) << row;
    ASSERT_TRUE(Type_Cell(*f, g, "DEBIT", row, std::to_string(100 * row))) << row;
  }
  shown.clear();
  Save(f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Last_Shown(-1130)) << shown.back();
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 1);
  // The same period with another activity is another row.
  ASSERT_TRUE(Type_Cell(*f, g, "PRJ_ID_COL", 2, "P1"));
  shown.clear();
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Stored("1 = 1"), (std::vector<std::string>{"4-01-001-0001:CC1::003:100", "4-01-001-0001:CC1:P1:003:200",
                                                       "4-01-001-0001:CC2::003:9"}));
  f->Language(T_Language::ARABIC);
  Png(*f, "budget_grid_cc_ar_" + engine());

  // The activity's grid shows the activity's row with its account and cost centre.
  auto* p = Open<TB_GL_Budget_Prj>("B_GL_BUDGET_PRJ");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name(), "PRJ_BUDGET_FORM");
  Type(p, "PRJ_ID", "P1");
  Choose_Period(p, "001");
  EXPECT_EQ(Rows_Shown(p, "GL_AC_ID_COL", "CC_ID_COL"), (std::vector<std::string>{"003:4-01-001-0001:CC1:200"}));
  Png(*p, "budget_grid_prj_en_" + engine());
}

// First, Next, Previous and Last on each of the three forms step through the key's detail codes (a
// summary code is passed over, and on the accounts form an account that takes no budget), each code
// showing its name and its rows of the run, which stays as chosen; past the last code -1103.
TEST_P(Budget_Grid_Forms_Test, TheRecordButtonsStepThroughTheKeysDetailCodes) {
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "4-01-000-0000"}, {"ANAME", "إجمالي"}, {"LNAME", "Summary"},
                              {"AC_GRP", "3"}, {"DETAILED", "0"}, {"HAS_BUDGET", "1"}}),
            0);
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC0"}, {"ANAME", "إجمالي"}, {"LNAME", "Summary"}, {"DETAILED", "0"}}), 0);
  for (const char* prj : {"P0", "P2"})
    ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", prj}, {"ANAME", "مشروع"}, {"LNAME", std::string("Project ") + prj},
                                {"DETAILED", prj == std::string("P0") ? "0" : "1"}}),
              0);
  Budget_Row(kOther_Account, "CC2", "P2", "006", "6");
  struct Form_Case {
    const char* form_id;
    const char* key;
    const char* col1;
    const char* col2;
    std::vector<std::string> expected;
  };
  const Form_Case cases[] = {
      {"B_GL_BUDGET_AC", "ACC", "CC_ID_COL", "PRJ_ID_COL",
       {"first 4-01-001-0001 []", "next 4-01-001-0003 [006:CC2:P2:6]", "next 4-01-001-0003 [006:CC2:P2:6] -1103",
        "prev 4-01-001-0001 []", "last 4-01-001-0003 [006:CC2:P2:6]"}},
      {"B_Gl_BUDGET_CC", "CC_ID", "GL_AC_ID_COL", "PRJ_ID_COL",
       {"first CC1 []", "next CC2 [006:4-01-001-0003:P2:6]", "next CC2 [006:4-01-001-0003:P2:6] -1103", "prev CC1 []",
        "last CC2 [006:4-01-001-0003:P2:6]"}},
      {"B_GL_BUDGET_PRJ", "PRJ_ID", "GL_AC_ID_COL", "CC_ID_COL",
       {"first P1 []", "next P2 [006:4-01-001-0003:CC2:6]", "next P2 [006:4-01-001-0003:CC2:6] -1103", "prev P1 []",
        "last P2 [006:4-01-001-0003:CC2:6]"}},
  };
  for (const Form_Case& c : cases) {
    auto* f = Open<TB_GL_Budget_Grid>(c.form_id);
    ASSERT_NE(f, nullptr) << c.form_id;
    Choose_Period(f, "005");
    std::vector<std::string> seen;
    for (const char* button : {"SYS_BTN_FIRST", "SYS_BTN_NEXT", "SYS_BTN_NEXT", "SYS_BTN_PREV", "SYS_BTN_LAST"}) {
      O_Bar_Btn* b = f->Panel()->Button(button);
      ASSERT_NE(b, nullptr) << button;
      EXPECT_TRUE(b->visible()) << c.form_id << " " << button;
      shown.clear();
      platform::simulate_click(*b);
      std::string rows;
      for (const std::string& r : Rows_Shown(f, c.col1, c.col2)) rows += (rows.empty() ? "" : " ") + r;
      std::string step = std::string(button).substr(8);
      for (char& ch : step) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      step += " " + Trim_Text(f->Ctrl(c.key)->AsText()) + " [" + rows + "]";
      if (!shown.empty()) step += Last_Shown(-1103) ? " -1103" : " " + shown.back();
      seen.push_back(step);
    }
    EXPECT_EQ(seen, c.expected) << c.form_id;
    EXPECT_EQ(Trim_Text(f->Ctrl("PERIOD_NO")->AsText()), "005") << "the run stays";
    if (c.key == std::string("CC_ID")) Png(*f, "budget_grid_cc_next_" + engine());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Budget_Grid_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
