// The chart of accounts on screen (TB_GL_AC): a user types codes, ticks and chooses as on a
// keyboard; the account rules of TC_GL_AC answer through the form in its language.

#include <chrono>
#include <tuple>

#include "gl_form_fixture.h"
#include "ledger/dict_relation_form.h"
#include "controls/custom_buttons.h"
#include "controls/date_combo.h"
#include "controls/dict_edit.h"
#include "controls/tree.h"
#include "dictionary/periods.h"
#include "dictionary/dict_lists.h"
#include "forms/additional_data.h"
#include "forms/search_form.h"
#include "foundation/dates.h"
#include "grids/custom_grid.h"
#include "platform/ui/pages.h"
#include "ledger/gl_ac_form.h"
#include "ledger/gl_ac_tree.h"
#include "ledger/gl_names.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class GL_AC_Form_Test : public GL_Form_Test {
 protected:
  // The code boxes are the program's: code edits that name their code beside it (F5 searches).
  void SetUp() override {
    GL_Form_Test::SetUp();
    Install_Search_Form_Services();
  }
  void TearDown() override {
    Remove_Search_Form_Services();
    GL_Form_Test::TearDown();
  }
  TB_GL_AC* Form() { return Open<TB_GL_AC>("GL_AC_FORM"); }
  std::string Acc(const std::string& code, std::string_view column) {
    return Column("ACC_TABLE", "GL_AC_ID", code, column);
  }
};

// The filled rows of a grid, each as the trimmed texts of the columns given, joined by a blank.
std::vector<std::string> Grid_Rows(O_Custom_Grid& grid, std::initializer_list<const char*> columns) {
  std::vector<std::string> out;
  for (int r = 1; r <= grid.Row_Count(); ++r) {
    if (grid.Empty_Row(r) == '1') continue;
    std::string line;
    for (const char* col : columns) line += (line.empty() ? "" : " ") + Trim_Text(grid.get_column_by_id(col)->Get_AsText(r));
    out.push_back(line);
  }
  return out;
}

TEST_P(GL_AC_Form_Test, AUserDefinesASummaryAndTwoDetailAccounts) {
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  // A level-1 code of the four-level chart is a summary account whatever the user ticks.
  Type(f, "GL_AC_ID", "1");
  EXPECT_EQ(Value(f, "ID_LEVEL"), "1");
  EXPECT_EQ(Value(f, "DETAILED"), "0");
  EXPECT_FALSE(Editable(f, "DETAILED"));
  EXPECT_TRUE(Editable(f, "AC_GRP"));
  EXPECT_FALSE(Editable(f, "CC_ID"));
  Type(f, "ASHORT", "الأصول");
  Type(f, "LSHORT", "Assets");
  Save(f);
  EXPECT_EQ(Acc("1-00-000-0000", "DETAILED"), "0");
  EXPECT_EQ(Acc("1-00-000-0000", "ID_LEVEL"), "1");
  // The description took the short name.
  EXPECT_EQ(Acc("1-00-000-0000", "LNAME"), "Assets");
  EXPECT_TRUE(Value(f, "GL_AC_ID").empty() || Value(f, "GL_AC_ID") == "0-00-000-0000");

  for (const auto& [code, name] : {std::pair{"1-01", "Cash"}, std::pair{"1-02", "Bank"}}) {
    Type(f, "GL_AC_ID", code);
    // The group comes from the father and cannot be changed; the detail flag is the user's.
    EXPECT_EQ(Value(f, "ID_LEVEL"), "2");
    EXPECT_FALSE(Editable(f, "AC_GRP"));
    EXPECT_TRUE(Editable(f, "DETAILED"));
    Tick(f, "DETAILED");
    EXPECT_TRUE(Editable(f, "CC_ID"));
    EXPECT_TRUE(Editable(f, "HAS_SUB"));
    Type(f, "LSHORT", name);
    Save(f);
  }
  for (const char* code : {"1-01-000-0000", "1-02-000-0000"}) {
    EXPECT_EQ(Acc(code, "DETAILED"), "1") << code;
    EXPECT_EQ(Acc(code, "AC_GRP"), "0") << code;
    EXPECT_EQ(Acc(code, "ID_LEVEL"), "2") << code;
  }
  // One audit row per account, the form's (its class writes none beside it).
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"10\" And A.DICT_ID = \"ACC\""), 3);
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.DICT_ID = \"ACC\" And A.FORM_LNAME Like \"%Internal%\""), 0);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});

  // The stored account comes back on its code.
  Type(f, "GL_AC_ID", "1-01");
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE) << Value(f, "GL_AC_ID") << " dict=" << (f->Key()->Dictionary() ? "y" : "n");
  EXPECT_EQ(Value(f, "LSHORT"), "Cash");
  Png(*f, "gl_account_form_" + std::string(maria() ? "maria" : "sqlite"));
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
  f->Language(T_Language::ARABIC);
  Png(*f, "gl_account_form_arabic");
  // Every caption reads whole (the balances page's "نوع التاريخ" among them).
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});

  // "A/c Tree": every account under its father.
  f->Language(T_Language::LATIN);
  f->Button("AC_TREE_BTN")->click();
  TGL_AC_Tree* tree = nullptr;
  for (platform::Form* form : platform::Application::instance().forms())
    if (auto* t = dynamic_cast<TGL_AC_Tree*>(form)) tree = t;
  ASSERT_NE(tree, nullptr);
  O_TreeNode* top = tree->Tree()->Find_Node("1-00-000-0000");
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->Count(), 2);
  EXPECT_EQ(top->GetNode(0)->ID(), "1-01-000-0000");
  EXPECT_EQ(top->GetNode(1)->GetLText(0), "1-02-000-0000  Bank");
  Png(*tree, "gl_account_tree_" + std::string(maria() ? "maria" : "sqlite"));
  tree->Language(T_Language::ARABIC);
  Png(*tree, "gl_account_tree_arabic");
  // A second click shows the same window, in the chart form's language.
  f->Button("AC_TREE_BTN")->click();
  int trees = 0;
  for (platform::Form* form : platform::Application::instance().forms())
    if (dynamic_cast<TGL_AC_Tree*>(form)) ++trees;
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(tree->Tree()->Language(), T_Language::LATIN);
  EXPECT_EQ(tree->Tree()->Find_Node("1-00-000-0000")->Count(), 2);
}

// The README's road: a summary account with both names, then two children given only their Latin
// names. Nothing of the father's is taken into a child unseen, and what the user typed is what is kept.
TEST_P(GL_AC_Form_Test, AChildAccountTakesNoNameOfItsFather) {
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", "1");
  Type(f, "ASHORT", "أصول");
  Type(f, "LSHORT", "Assets");
  Save(f);
  ASSERT_EQ(Acc("1-00-000-0000", "ASHORT"), "أصول");
  for (const auto& [code, name] : {std::pair{"1-01", "Cash box"}, std::pair{"1-02", "Bank"}}) {
    Type(f, "GL_AC_ID", code);
    for (const char* id : {"ASHORT", "LSHORT", "ANAME", "LNAME"}) EXPECT_EQ(Value(f, id), "") << code << " " << id;
    Tick(f, "DETAILED");
    Type(f, "LSHORT", name);
    Save(f);
  }
  for (const char* code : {"1-01-000-0000", "1-02-000-0000"})
    for (const char* column : {"ASHORT", "ANAME"}) EXPECT_NE(Acc(code, column), "أصول") << code << " " << column;
  EXPECT_EQ(Acc("1-02-000-0000", "LSHORT"), "Bank");
  EXPECT_EQ(Acc("1-02-000-0000", "LNAME"), "Bank");
}

// The cost centre, activity and currency boxes of a loaded account name their own codes, not the
// account.
TEST_P(GL_AC_Form_Test, TheCodeBoxesOfAnAccountNameTheirOwnCodes) {
  Add_Account("1-00-000-0000", "0", "0");
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "100"}, {"ASHORT", "المركز الرئيسي"}, {"LSHORT", "Head office"},
                             {"DETAILED", "1"}}),
            0);
  ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", "P1"}, {"ASHORT", "نشاط"}, {"LSHORT", "Trading"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-000-0000"}, {"ASHORT", "صندوق"}, {"LSHORT", "Cash box"},
                              {"ANAME", "صندوق"}, {"LNAME", "Cash box"}, {"AC_GRP", "0"}, {"DETAILED", "1"},
                              {"ID_LEVEL", "2"}, {"CC_ID", "100"}, {"PRJ_ID", "P1"}}),
            0);
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", "1-01");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  const auto name = [&](const char* id) {
    auto* edit = dynamic_cast<o_id_edit*>(f->Ctrl(id));
    return edit && edit->Name_Label() ? Trim_Text(edit->Name_Label()->text()) : std::string("<no name box>");
  };
  EXPECT_EQ(name("CC_ID"), "Head office");
  EXPECT_EQ(name("PRJ_ID"), "Trading");
  EXPECT_EQ(name("CURR_ID"), "");
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(name("CC_ID"), "المركز الرئيسي");
  EXPECT_EQ(name("PRJ_ID"), "نشاط");
  EXPECT_EQ(name("CURR_ID"), "");
}

// The company's additional field of the accounts (a cost centre) sits on the form's "Additional Data"
// tab; what the user types there is saved with the account by the form's own save and shown again
// when the account is loaded.
TEST_P(GL_AC_Form_Test, AnAdditionalFieldOnItsTabIsSavedWithTheAccountAndLoadedBack) {
  Add_Account("1-00-000-0000", "0", "0");
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ASHORT", "مركز"}, {"LSHORT", "Centre one"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("S_EXTRA_DATA_CONFIG_TBL", {{"MODULE_ID", "GL"}, {"COMP_ID", get_session_comp_id(session_id())},
                                            {"DICT_ID", "ACC"}, {"RELATED_DICT", "CC"}, {"SHOW_TYPE", "TEXT"},
                                            {"OBJ_ADD", "1"}, {"OBJ_SEGMENT", "0"}, {"COUNTER", "1"}}),
            0);
  add_extra_data_dict("ACC");
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  O_Control* cc = extra->Control("DA_CC");
  ASSERT_NE(cc, nullptr);
  auto* tab = dynamic_cast<platform::TabSheet*>(f->find_component("ADDITIONAL_DATA_TAB"));
  ASSERT_NE(tab, nullptr) << "the field is on a tab of the form's pages";
  EXPECT_EQ(tab->text(), "Additional Data");

  Type(f, "GL_AC_ID", "1-01");
  Tick(f, "DETAILED");
  Type(f, "LSHORT", "Cash");
  ASSERT_TRUE(tab->page_control()->set_active_page(tab));
  ASSERT_TRUE(cc->Edit_Ctrl()->set_focus());
  platform::simulate_typing(*f, "CC1");
  platform::simulate_key(*f, platform::vk::kTab);
  ASSERT_EQ(Trim_Text(cc->AsText()), "CC1");
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Acc("1-01-000-0000", "DA_CC"), "CC1");

  Type(f, "GL_AC_ID", "1-01");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(cc->AsText()), "CC1");
  // Emptied on the stored account and saved as a modification: the row follows.
  ASSERT_TRUE(tab->page_control()->set_active_page(tab));
  ASSERT_TRUE(cc->Edit_Ctrl()->set_focus());
  if (auto* edit = dynamic_cast<platform::Edit*>(cc->Edit_Ctrl())) edit->select_all();
  platform::simulate_key(*f, platform::vk::kDelete);
  platform::simulate_key(*f, platform::vk::kTab);
  Save(f);
  EXPECT_EQ(Acc("1-01-000-0000", "DA_CC"), "");
}

// The "Additional Data" tab reads from the form's reading edge: in Arabic its field sits by the tab's
// right edge, in English by its left one, whether the form opened in that language or switched to it.
TEST_P(GL_AC_Form_Test, TheAdditionalDataTabIsLaidFromTheReadingEdge) {
  ASSERT_EQ(Add("S_EXTRA_DATA_CONFIG_TBL", {{"MODULE_ID", "GL"}, {"COMP_ID", get_session_comp_id(session_id())},
                                            {"DICT_ID", "ACC"}, {"RELATED_DICT", "CC"}, {"SHOW_TYPE", "TEXT"},
                                            {"OBJ_ADD", "1"}, {"OBJ_SEGMENT", "0"}, {"COUNTER", "1"}}),
            0);
  add_extra_data_dict("ACC");
  for (T_Language opened : {T_Language::ARABIC, T_Language::LATIN}) {
    TB_GL_AC* f = Open<TB_GL_AC>("GL_AC_FORM", opened);
    ASSERT_NE(f, nullptr);
    TAdditional_Data* extra = f->Additional_Data_Form();
    ASSERT_NE(extra, nullptr);
    O_Control* cc = extra->Control("DA_CC");
    ASSERT_NE(cc, nullptr);
    auto* tab = dynamic_cast<platform::TabSheet*>(f->find_component("ADDITIONAL_DATA_TAB"));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->page_control()->set_active_page(tab));
    ASSERT_EQ(cc->parent(), tab);
    const T_Language other = opened == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC;
    for (T_Language language : {opened, other, opened}) {
      if (language != f->Language()) f->Language(language);
      const std::string seen = "opened in " + std::string(opened == T_Language::ARABIC ? "Arabic" : "English") +
                               ", shown in " + (language == T_Language::ARABIC ? "Arabic" : "English");
      ASSERT_GT(tab->client_width(), cc->width() + 40) << seen;
      if (language == T_Language::ARABIC) {
        EXPECT_EQ(tab->client_width() - (cc->left() + cc->width()), 10) << seen << ": by the right edge";
      } else {
        EXPECT_EQ(cc->left(), 10) << seen << ": by the left edge";
      }
    }
    delete f;
  }
}

TEST_P(GL_AC_Form_Test, TheFatherMustExistAndBeASummaryAccount) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", "2-01");
  EXPECT_TRUE(Last_Shown(SUMMARY_CODE_NOT_EXIST)) << (shown.empty() ? "" : shown.back());
  Type(f, "GL_AC_ID", "1-01-001");
  EXPECT_TRUE(Last_Shown(GL_MSG_DETAIL_FATHER)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Acc("1-01-001-0000", "GL_AC_ID"), "<none>");
  // The last level is always a detail account.
  Type(f, "GL_AC_ID", "1-02");
  shown.clear();
  Add_Account("1-02-000-0000", "0", "0");
  Add_Account("1-02-001-0000", "0", "0");
  Type(f, "GL_AC_ID", "1-02-001-0001");
  EXPECT_EQ(Value(f, "DETAILED"), "1");
  EXPECT_FALSE(Editable(f, "DETAILED"));
}

TEST_P(GL_AC_Form_Test, ARevenueDetailAccountNeedsItsResultType) {
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", "4");
  Choose(f, "AC_GRP", "2");
  Type(f, "LSHORT", "Revenues");
  Save(f);
  Type(f, "GL_AC_ID", "4-01");
  EXPECT_EQ(Value(f, "AC_GRP"), "2");
  Tick(f, "DETAILED");
  // A revenue account has no balance-sheet type and no currency differences.
  EXPECT_FALSE(Editable(f, "B_S_AC_TYPE"));
  EXPECT_FALSE(Editable(f, "HAS_CURR_DIFF"));
  EXPECT_TRUE(Editable(f, "AC_RSLT"));
  Type(f, "LSHORT", "Sales");
  shown.clear();
  Save(f);
  EXPECT_TRUE(Last_Shown(GL_MSG_NO_RESULT_ON_SAVE)) << (shown.empty() ? "nothing shown" : shown.back()) << " rslt=" << Value(f, "AC_RSLT");
  EXPECT_EQ(Acc("4-01-000-0000", "GL_AC_ID"), "<none>");
  // The form kept what the user entered; with a result type it saves.
  EXPECT_EQ(Value(f, "LSHORT"), "Sales");
  Choose(f, "AC_RSLT", "2");
  Save(f);
  EXPECT_EQ(Acc("4-01-000-0000", "AC_RSLT"), "2");
}

// After a refused save the user types another code: the new account starts from an empty record with
// the new record's proposals, and F2 stores nothing of the refused one under it. The refusal names
// the field by its caption, in both languages.
TEST_P(GL_AC_Form_Test, ANewCodeAfterARefusedSaveStartsFromAnEmptyRecord) {
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  for (const auto& [code, group, name] : {std::tuple{"4", "3", "Expenses"}, std::tuple{"5", "3", "Costs"}}) {
    Type(f, "GL_AC_ID", code);
    Choose(f, "AC_GRP", group);
    Type(f, "LSHORT", name);
    Save(f);
  }
  Type(f, "GL_AC_ID", "5-02");
  Tick(f, "DETAILED");
  Type(f, "LSHORT", "Salaries");
  Type(f, "LNAME", "Salaries of the staff");
  Type(f, "ANAME", "رواتب الموظفين");
  shown.clear();
  Save(f);
  ASSERT_TRUE(Last_Shown(GL_MSG_NO_RESULT_ON_SAVE)) << (shown.empty() ? "nothing shown" : shown.back());
  EXPECT_NE(shown.back().find("Result Account"), std::string::npos) << shown.back();
  EXPECT_EQ(Acc("5-02-000-0000", "GL_AC_ID"), "<none>");
  // Another code: nothing of 5-02 stays; the proposals of a new account are there.
  Type(f, "GL_AC_ID", "4-01");
  EXPECT_EQ(Value(f, "GL_AC_ID"), "4-01-000-0000");
  for (const char* id : {"LSHORT", "LNAME", "ANAME", "ASHORT"}) EXPECT_EQ(Value(f, id), "") << id;
  EXPECT_EQ(Value(f, "DETAILED"), "0");
  EXPECT_EQ(Value(f, "AC_GRP"), "3");  // the father's
  EXPECT_EQ(Value(f, "HELD"), "0");
  Tick(f, "DETAILED");
  Choose(f, "AC_RSLT", "0");
  Type(f, "LSHORT", "Wages");
  Save(f);
  EXPECT_EQ(Acc("4-01-000-0000", "LSHORT"), "Wages");
  EXPECT_EQ(Acc("4-01-000-0000", "LNAME"), "Wages");
  EXPECT_EQ(Acc("4-01-000-0000", "ANAME"), "");
  // The same code typed again keeps what was entered for it: a refused save is corrected, not lost.
  Type(f, "GL_AC_ID", "5-03");
  Tick(f, "DETAILED");
  Type(f, "LSHORT", "Rent");
  f->Language(T_Language::ARABIC);
  shown.clear();
  Save(f);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("حسـاب النتيجـة"), std::string::npos) << shown.back();
  Type(f, "GL_AC_ID", "5-03");
  EXPECT_EQ(Value(f, "LSHORT"), "Rent");
}

TEST_P(GL_AC_Form_Test, HasAnalyticalNoClearsForcedAnalyticalEntry) {
  Add_Account("1-00-000-0000", "0", "0");
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", "1-05");
  Tick(f, "DETAILED");
  Tick(f, "HAS_SUB");
  EXPECT_EQ(Value(f, "HAS_SUB"), "1");
  Tick(f, "LNK2WHL_NO");
  EXPECT_EQ(Value(f, "HAS_SUB"), "0");
  EXPECT_FALSE(Editable(f, "HAS_SUB"));
  Save(f);
  EXPECT_EQ(Acc("1-05-000-0000", "LNK2WHL_NO"), "1");
  EXPECT_EQ(Acc("1-05-000-0000", "HAS_SUB"), "0");
}

TEST_P(GL_AC_Form_Test, AUsedAccountKeepsWhatLinesRelyOnAndIsNotDeleted) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  Add_Account("1-02-000-0000", "0", "1");
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ANAME", "CC1"}, {"DETAILED", "1"}}), 0);
  Save_JV("01", "2024-01-10", "1-01-000-0000", "1-02-000-0000", 100);
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", "1-01");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  for (const char* id : {"DETAILED", "CURR_ID", "LNK2WHL_NO"}) EXPECT_FALSE(Editable(f, id)) << id;
  shown.clear();
  f->Do_Delete();
  EXPECT_TRUE(Last_Shown(CODE_HAS_TRANSACTIONS)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Acc("1-01-000-0000", "DETAILED"), "1");
}

// The balances page: a summary account sums every account under it, a period whose sides are equal
// still shows, void vouchers count for nothing; each period with its dates and status, totals below.
TEST_P(GL_AC_Form_Test, TheBalancesPageSumsTheAccountAndThoseUnderItByPeriod) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  Add_Account("1-02-000-0000", "0", "1");
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ANAME", "CC1"}, {"DETAILED", "1"}}), 0);
  Save_JV("01", "2024-01-10", "1-01-000-0000", "1-02-000-0000", 100);
  Save_JV("01", "2024-02-05", "1-02-000-0000", "1-01-000-0000", 40);
  const std::string void_no = Save_JV("01", "2024-02-06", "1-01-000-0000", "1-02-000-0000", 999);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set VOID = \"1\"", "Where TRANS_NO = \"" + void_no + "\""}),
            0);
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  O_Custom_Grid& grid = *f->Balances_Grid();
  const auto rows = [&] { return Grid_Rows(grid, {"PERIOD", "START_DATE", "END_DATE", "STATUS", "DEBIT", "CREDIT"}); };
  Type(f, "GL_AC_ID", "1");
  // Proposed: the fiscal year of the last open period.
  ASSERT_EQ(f->Calc_Balances(), 0);
  const o_periods_basic* periods = get_session_periods(session_id(), "GL");
  std::string year_start;
  periods->Start_Date_Of_Period(periods->First_Period_Of_The_Year(periods->Last_Open()), year_start);
  EXPECT_EQ(Value(f, "BAL_FROM_DATE"), year_start);
  // The user turns to the balances page and types the dates.
  auto* pages = dynamic_cast<platform::PageControl*>(f->find_component("DECL_PAGES"));
  ASSERT_NE(pages, nullptr);
  pages->set_active_page_index(1);
  // The date boxes take the day, month and year in their layout.
  Type(f, "BAL_FROM_DATE", "01012024");
  Type(f, "BAL_TO_DATE", "31122024");
  ASSERT_EQ(f->Calc_Balances(), 0);
  EXPECT_EQ(rows(), (std::vector<std::string>{"001 2024-01-01 2024-01-31 Opened 100 100",
                                              "002 2024-02-01 2024-02-29 Opened 40 40"}));
  // One detail account, one period chosen; the button does it.
  f->Key()->AsText("1-01");
  ASSERT_EQ(f->Key()->DoValidate(), LOGIC_TRUE);
  Type(f, "BAL_FROM_DATE", "01022024");
  f->Button("CALC_BAL_BTN")->click();
  EXPECT_EQ(rows(), (std::vector<std::string>{"002 2024-02-01 2024-02-29 Opened 0 40"}));
  EXPECT_EQ(grid.get_column_by_id("CREDIT")->Summed_Number(), 40);
  Png(*f, "gl_account_balances_" + std::string(maria() ? "maria" : "sqlite"));
  // The relation button is a secured control; it opens the relation form over the accounts and
  // their cost centres and activities.
  ASSERT_NE(f->Button("OBJ_REL_BTN"), nullptr);
  EXPECT_EQ(f->Button("OBJ_REL_BTN")->Ctrl_Security(), T_Ctrl_Security::csSecured);
  std::string base;
  int related = 0;
  host.on_form("*", [&](platform::Form& form) {
    if (auto* relation = dynamic_cast<TO_DICT_RELATION_FORM*>(&form)) {
      base = Trim_Text(relation->Ctrl("BASE_DICT")->AsText());
      related = relation->Combo("DETAIL_DICT")->Items_Count();
    }
    return 0;
  });
  f->Button("OBJ_REL_BTN")->click();
  EXPECT_EQ(base, "ACC");
  EXPECT_EQ(related, 2);
}

// The balances page's period choices over the ledger's fiscal year (from July here, so that no
// calendar year would give the same dates), on 2024-08-20 (period 14): each choice fills the range
// and the balances follow it; a typed date makes the range custom; the range stays when another
// account is looked at.
TEST_P(GL_AC_Form_Test, TheBalancesPagePeriodChoicesFollowTheFiscalYear) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set YEAR_START = \"2023-07-01\"",
                                    "Where MODULE_ID = \"GL\""}),
            0);
  Free_Periods();
  Set_Today_Source([] { return std::chrono::sys_days(std::chrono::year(2024) / 8 / 20); });
  struct Today_Back {
    ~Today_Back() { Set_Today_Source({}); }
  } today_back;
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  Add_Account("1-02-000-0000", "0", "1");
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ANAME", "CC1"}, {"DETAILED", "1"}}), 0);
  Save_JV("01", "2024-06-10", "1-01-000-0000", "1-02-000-0000", 100);  // period 12
  Save_JV("01", "2024-08-05", "1-02-000-0000", "1-01-000-0000", 40);   // period 14
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  auto* range = dynamic_cast<O_Date_Combo*>(f->Ctrl("BAL_DATE_TYPE"));
  auto* from = dynamic_cast<O_Date_Range_Edit*>(f->Ctrl("BAL_FROM_DATE"));
  auto* to = dynamic_cast<O_Date_Range_Edit*>(f->Ctrl("BAL_TO_DATE"));
  ASSERT_TRUE(range && from && to);
  EXPECT_EQ(range->Items_Count(), 10);
  O_Custom_Grid& grid = *f->Balances_Grid();
  const auto rows = [&] { return Grid_Rows(grid, {"PERIOD", "START_DATE", "END_DATE", "DEBIT", "CREDIT"}); };
  Type(f, "GL_AC_ID", "1-01");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  // Proposed on opening: the fiscal year of the last open period (24), as a typed range.
  EXPECT_EQ(range->Selected_Item(), 0);
  EXPECT_EQ(from->AsDate(), "2024-07-01");
  EXPECT_EQ(to->AsDate(), "2025-06-30");
  auto* pages = dynamic_cast<platform::PageControl*>(f->find_component("DECL_PAGES"));
  ASSERT_NE(pages, nullptr);
  pages->set_active_page_index(1);
  platform::Application::instance().process_messages();
  // The empty grid shows no cell editors (its rows are read-only).
  for (int i = 0; i < grid.columncount(); ++i)
    if (O_Column* c = grid.get_column(i); c && c->Has_Edit_Control() && c->Edit_Control()->Control()) {
      EXPECT_FALSE(c->Edit_Control()->Control()->visible()) << c->ID();
    }
  // Nor any amount: an empty row is empty.
  for (const char* id : {"DEBIT", "CREDIT"}) EXPECT_EQ(grid.Cell_Display_Text(*grid.get_column_by_id(id), 1), "") << id;
  const std::vector<std::string> june{"012 2024-06-01 2024-06-30 100 0"};
  const std::vector<std::string> august{"014 2024-08-01 2024-08-31 0 40"};
  const std::vector<std::string> both{june[0], august[0]};
  struct Case {
    int choice;
    const char* name;
    const char* from;
    const char* to;
    std::vector<std::string> rows;
  };
  for (const Case& c : std::vector<Case>{
           {1, "Current Period", "2024-08-01", "2024-08-31", august},
           {2, "Current Quarter", "2024-07-01", "2024-09-30", august},
           {3, "Current Year", "2024-07-01", "2025-06-30", august},
           {4, "Month To date", "2024-08-01", "2024-08-20", august},
           {5, "Quarter To Date", "2024-07-01", "2024-08-20", august},
           {6, "Year To Date", "2024-07-01", "2024-08-20", august},
           {7, "Last Period", "2024-07-01", "2024-07-31", {}},
           {8, "Last Quarter", "2024-04-01", "2024-06-30", june},
           {9, "Last Year", "2023-07-01", "2024-06-30", june},
       }) {
    range->Selected_Item(c.choice);
    EXPECT_EQ(range->get_items_ltext(c.choice), c.name);
    EXPECT_EQ(from->AsDate(), c.from) << c.name;
    EXPECT_EQ(to->AsDate(), c.to) << c.name;
    f->Button("CALC_BAL_BTN")->click();
    EXPECT_EQ(rows(), c.rows) << c.name;
  }
  // A date typed over a choice: the range is the user's own.
  range->Selected_Item(3);
  Type(f, "BAL_FROM_DATE", "01062024");
  EXPECT_EQ(range->Selected_Item(), 0);
  EXPECT_EQ(from->AsDate(), "2024-06-01");
  f->Button("CALC_BAL_BTN")->click();
  EXPECT_EQ(rows(), both);
  // Another account looked at keeps the range, chosen or typed.
  Type(f, "GL_AC_ID", "1-02");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(range->Selected_Item(), 0);
  EXPECT_EQ(from->AsDate(), "2024-06-01");
  EXPECT_EQ(to->AsDate(), "2025-06-30");
  range->Selected_Item(9);
  Type(f, "GL_AC_ID", "1-01");
  EXPECT_EQ(range->Selected_Item(), 9);
  EXPECT_EQ(from->AsDate(), "2023-07-01");
  EXPECT_EQ(to->AsDate(), "2024-06-30");
  f->Button("CALC_BAL_BTN")->click();
  EXPECT_EQ(rows(), june);
  // The grid's dates read as the boxes show theirs; a side without movement shows nothing.
  auto* from_box = dynamic_cast<platform::Edit*>(from->Edit_Ctrl());
  ASSERT_NE(from_box, nullptr);
  EXPECT_EQ(from_box->text(), "01-07-2023");
  EXPECT_EQ(grid.Cell_Display_Text(*grid.get_column_by_id("START_DATE"), 1), "01-06-2024");
  EXPECT_EQ(grid.Cell_Display_Text(*grid.get_column_by_id("END_DATE"), 1), "30-06-2024");
  EXPECT_EQ(grid.Cell_Display_Text(*grid.get_column_by_id("DEBIT"), 1), "100.00");
  EXPECT_EQ(grid.Cell_Display_Text(*grid.get_column_by_id("CREDIT"), 1), "");
  Png(*f, "gl_account_balance_choices_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
  Png(*f, "gl_account_balance_choices_arabic_" + std::string(maria() ? "maria" : "sqlite"));
}

// A new chart form opens with the focus in its code box, where the user types the first code; a click
// anywhere into the emptied box (it shows the empty code's zeros) puts the caret at its start.
TEST_P(GL_AC_Form_Test, ANewFormOpensWithTheFocusInItsCodeBoxAndAClickTypesFromItsStart) {
  // As in the program, the code box is the code edit.
  Install_Search_Form_Services();
  struct Remove {
    ~Remove() { Remove_Search_Form_Services(); }
  } remove;
  TB_GL_AC* f = Form();
  ASSERT_NE(f, nullptr);
  f->activate();
  platform::Application::instance().process_messages();
  O_Control* key = f->Key();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(f->active_control(), key->Edit_Ctrl())
      << (f->active_control() ? f->active_control()->name() : std::string("no control"));
  platform::simulate_typing(*f, "1");
  platform::simulate_key(*f, platform::vk::kTab);
  EXPECT_EQ(Value(f, "GL_AC_ID"), "1-00-000-0000");
  EXPECT_EQ(Value(f, "ID_LEVEL"), "1");
  Type(f, "LSHORT", "Assets");
  Save(f);
  ASSERT_EQ(Acc("1-00-000-0000", "LSHORT"), "Assets");
  // The next code: a click at the box's far end, and the typing starts at its first place.
  auto* box = dynamic_cast<platform::Edit*>(key->Edit_Ctrl());
  ASSERT_NE(box, nullptr);
  platform::simulate_click(*box, box->client_width() - 3, box->client_height() / 2);
  EXPECT_EQ(box->sel_start(), 0);
  platform::simulate_typing(*f, "1-01");
  platform::simulate_key(*f, platform::vk::kTab);
  EXPECT_EQ(Value(f, "GL_AC_ID"), "1-01-000-0000");
  EXPECT_EQ(Value(f, "ID_LEVEL"), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_AC_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
