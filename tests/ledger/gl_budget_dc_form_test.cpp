// The budget by distribution codes (TB_GL_BUDGET_DC), opened from the GL menu's item and typed into
// as a user does: one code edit per distribution dictionary of the ledger, stacked beside the grid;
// the run of an account split by those codes loads and replaces only the rows of exactly those codes,
// the rows of the period budget form being those of empty codes; the save asks the item's rights in
// the budget service, for each role logged in through the log-in.

#include <functional>

#include "controls/combo_box.h"
#include "database/sessions.h"
#include "dictionary/login.h"
#include "dictionary/menus.h"
#include "dictionary/modules.h"
#include "dictionary/module_config.h"
#include "dictionary/users.h"
#include "gl_form_fixture.h"
#include "grids/data_grid.h"
#include "ledger/budget.h"
#include "ledger/budget_grid_forms.h"
#include "ledger/gl_budget_dc_form.h"
#include "ledger/gl_budget_form.h"
#include "shell/gl_menu.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kAccount = "4-01-001-0001";

class GL_Budget_DC_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", kAccount}, {"ANAME", "مصروفات إدارية"}, {"LNAME", "Office expenses"},
                                {"AC_GRP", "3"}, {"DETAILED", "1"}, {"HAS_BUDGET", "1"}}),
              0);
    for (const char* cc : {"CC1", "CC2"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"ASHORT", std::string("مركز ") + cc},
                                 {"LSHORT", std::string("Centre ") + cc}, {"DETAILED", "1"}}),
                0);
    ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", "P1"}, {"ASHORT", "نشاط"}, {"LSHORT", "Activity P1"}, {"DETAILED", "1"}}), 0);
    // The ledger's vouchers are distributed over the cost centres and the activities.
    Distribute_GL_Over("CC");
    Distribute_GL_Over("PRJ");
    ASSERT_EQ(add_distr_columns_by_name(session_id(), "ACC_BUDGET_TBL"), 0);
  }
  void TearDown() override {
    Forget_Distr_Dicts();
    GL_Form_Test::TearDown();
  }
  // The form the GL menu's item opens.
  static std::string Menu_Form(const std::string& item_id) {
    TDLLModule gl("GL");
    Declare_GL_Menu(gl);
    auto* menu = dynamic_cast<O_ZYLMenu*>(gl.Get_Menu_By_id("GL"));
    std::string form;
    const std::function<void(const O_ZYLMenuItem&)> walk = [&](const O_ZYLMenuItem& item) {
      for (int i = 0; i < item.Count(); ++i) {
        if (item.Get_Item(i)->Def.Id == item_id) form = item.Get_Item(i)->Def.Form_id;
        walk(*item.Get_Item(i));
      }
    };
    if (menu != nullptr) walk(menu->Items);
    return form;
  }
  TB_GL_BUDGET_DC* Form() { return Open<TB_GL_BUDGET_DC>(Menu_Form("B_GL_DC_BUDGET")); }
  static void Save(TB_GL_BUDGET_DC* f) { platform::simulate_key(*f, platform::vk::f(2)); }
  void Budget_Row(const std::string& da_cc, const std::string& period, const std::string& debit) {
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", kAccount}, {"CC_ID", ""}, {"PRJ_ID", ""}, {"DA_CC", da_cc},
                                     {"DA_PRJ", ""}, {"PERIOD", period}, {"DEBIT", debit}, {"CREDIT", "0"}}),
              0);
  }
  static void Choose_Grid_Period(TB_GL_Budget_Grid* f, const std::string& period) {
    auto* combo = dynamic_cast<O_ComboBox*>(f->Ctrl("PERIOD_NO"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == period) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << "no period " << period;
  }
  static void Choose_Period(TB_GL_BUDGET_DC* f, const std::string& period) {
    auto* combo = dynamic_cast<O_ComboBox*>(f->Ctrl("PERIOD_NO"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == period) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << "no period " << period;
  }
  static std::vector<std::string> Rows_Shown(TB_GL_BUDGET_DC* f) {
    std::vector<std::string> rows;
    for (int r = 1; r <= f->Grid().Row_Count(); ++r) {
      const std::string period = Trim_Text(f->Col("PERIOD")->Get_AsText(r));
      if (!period.empty()) rows.push_back(period + ":" + Num2Str(f->Col("DEBIT")->Get_AsNum(r)));
    }
    return rows;
  }
  // The generated edit of the distribution column.
  static std::string Edit_Of(TB_GL_BUDGET_DC* f, const std::string& column) {
    for (O_Control* c : f->Distr_Controls())
      if (c->Fld_Name() == column) return c->ID();
    return "";
  }
  void Log_In_As(const std::string& id, T_User_Type type) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = "001";
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(id + "-pass1");
    ASSERT_EQ(save_security_object(user), 0);
    auto* gl = new O_Module_Security_Class(&user, "GL");
    gl->User_Type = type;
    ASSERT_EQ(save_module_security(*gl), 0);
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, id + "-pass1", "001"), 0);
  }
};

TEST_P(GL_Budget_DC_Form_Test, ABudgetSplitByCodesIsStoredAndReadBackAloneOfTheOtherCodes) {
  Budget_Row("", "001", "70");      // the period budget form's row: no codes
  Budget_Row("CC1", "002", "999");  // another code's budget
  TB_GL_BUDGET_DC* f = Form();
  ASSERT_NE(f, nullptr);
  // One pair per distribution dictionary, from the grid's top, 25 pixels apart.
  ASSERT_EQ(f->Distr_Controls().size(), 2u);
  const std::string cc = Edit_Of(f, "DA_CC"), prj = Edit_Of(f, "DA_PRJ");
  ASSERT_FALSE(cc.empty());
  ASSERT_FALSE(prj.empty());
  EXPECT_EQ(f->Ctrl("DISTR_1")->top(), f->Grid().top());
  EXPECT_EQ(f->Ctrl("DISTR_2")->top(), f->Grid().top() + 25);
  ASSERT_NE(f->Ctrl("DISTR_NAME_2"), nullptr);
  EXPECT_EQ(f->Ctrl("DISTR_NAME_2")->top(), f->Grid().top() + 25);

  Type(f, "ACC", kAccount);
  Choose_Period(f, "001");
  Type(f, "HOW_MANY", "3");
  // Every code empty: the rows without codes.
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:70", "002:0", "003:0"}));
  Type(f, cc, "CC1");
  EXPECT_EQ(Value(f, "DISTR_NAME_" + cc.substr(6)), "Centre CC1");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:999", "003:0"}));
  // An unknown code is refused.
  shown.clear();
  Type(f, cc, "NOPE");
  EXPECT_FALSE(shown.empty());
  Type(f, cc, "CC2");
  Type(f, prj, "P1");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:0", "003:0"}));
  Type(f, "BUDGET_DEBIT", "900");
  Tick(f, "DISTRIBUTE_AMOUNT");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:300", "002:300", "003:300"}));
  f->Language(T_Language::ARABIC);
  Png(*f, "gl_budget_dc_form_ar_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  Png(*f, "gl_budget_dc_form_en_" + std::string(maria() ? "maria" : "sqlite"));
  shown.clear();
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  // Stored under both codes; the other rows untouched.
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC2\" And DA_PRJ = \"P1\" And DEBIT = 300"), 3);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC1\" And DEBIT = 999"), 1);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "(DA_CC = \"\" Or DA_CC Is Null) And DEBIT = 70"), 1);
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 5);

  // Read back after the save cleared the form: another code shows nothing, the stored codes their amounts.
  Type(f, "ACC", kAccount);
  Choose_Period(f, "001");
  Type(f, "HOW_MANY", "3");
  Type(f, cc, "CC2");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:0", "003:0"}));
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:0", "003:0"}));
  Type(f, prj, "P1");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:300", "002:300", "003:300"}));
  EXPECT_EQ(f->Col("DEBIT")->Summed_Number(), 900);
  // The delete removes that run alone.
  f->Do_Delete();
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 2);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC1\" And DEBIT = 999"), 1);
  f->close();

  // The period budget form's run is that of the rows without codes: saving it keeps the split budget.
  auto* period = Open<TB_GL_BUDGET>("B_GL_BUDGET");
  ASSERT_NE(period, nullptr);
  Type(period, "ACC", kAccount);
  auto* combo = dynamic_cast<O_ComboBox*>(period->Ctrl("PERIOD_NO"));
  for (int i = 0; i < combo->Items_Count(); ++i)
    if (Trim_Text(combo->get_buffer_atext(i)) == "001") combo->Selected_Item(i);
  Type(period, "WHO_MANY", "3");
  EXPECT_EQ(Num2Str(period->Col("DEBIT")->Get_AsNum(1)), "70");
  EXPECT_EQ(Num2Str(period->Col("DEBIT")->Get_AsNum(2)), "0");
  Type(period, "BUDGET_DEBIT", "30");
  Tick(period, "DISTRIBUTE_AMOUNT");
  shown.clear();
  platform::simulate_key(*period, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC1\" And DEBIT = 999"), 1);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "(DA_CC = \"\" Or DA_CC Is Null) And DEBIT = 10"), 3);
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 4);
}

TEST_P(GL_Budget_DC_Form_Test, TheSaveAsksTheItemsRightOfTheUserLoggedIn) {
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  TB_GL_BUDGET_DC* f = Form();
  ASSERT_NE(f, nullptr);
  const std::string cc = Edit_Of(f, "DA_CC");
  Type(f, "ACC", kAccount);
  Choose_Period(f, "001");
  Type(f, "HOW_MANY", "2");
  Type(f, cc, "CC1");
  Type(f, "BUDGET_DEBIT", "100");
  Tick(f, "DISTRIBUTE_AMOUNT");
  shown.clear();
  Save(f);
  EXPECT_TRUE(Last_Shown(BUDGET_NO_PERMISSION)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 0);
  // The service refuses the same whatever the caller.
  T_Budget_Run run;
  run.account = kAccount;
  run.count = 1;
  run.menu_id = "B_GL_DC_BUDGET";
  T_Budget_Period period;
  period.period = 1;
  period.debit = 5;
  run.periods.push_back(period);
  EXPECT_EQ(Save_Budget_Run(session_id(), run), BUDGET_NO_PERMISSION);
  // A column that is not the ledger's distribution column is refused before anything is read.
  run.menu_id.clear();
  run.distr = {{"GL_AC_ID", ""}};
  EXPECT_EQ(Save_Budget_Run(session_id(), run), -1108);

  // Given add and modify on the item, the clerk's save is stored.
  O_Flds perm;
  for (auto [name, value] : {std::pair{"ACCESSTYPE", "RW"}, {"PERMISSION", "IU"}, {"MODULE_ID", "GL"},
                             {"COMP_ID", "001"}, {"OBJ_TYPE", "U"}, {"USER_ID", "CLERK"}, {"MAIN_ID", ""},
                             {"MENU_ID", "B_GL_DC_BUDGET"}})
    perm.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_User_Perm_Tbl", perm), 0);
  shown.clear();
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC1\" And DEBIT = 50"), 2);
  // Deleting needs its own right.
  Type(f, "ACC", kAccount);
  Choose_Period(f, "001");
  Type(f, "HOW_MANY", "2");
  Type(f, cc, "CC1");
  ASSERT_EQ(f->Col("DEBIT")->Summed_Number(), 100);
  shown.clear();
  f->Do_Delete();
  EXPECT_TRUE(Last_Shown(BUDGET_NO_PERMISSION)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 2);
}

// The budget grid by account shows and replaces the account's rows without distribution codes: a
// budget split by code stays whole when the grid is saved or deleted. Its save and delete ask the
// rights of the grid's own menu item, in the service.
TEST_P(GL_Budget_DC_Form_Test, TheAccountGridLeavesTheSplitByCodesAloneAndAsksItsItemsRight) {
  Budget_Row("CC2", "001", "300");
  Budget_Row("CC2", "002", "300");
  Budget_Row("", "001", "40");
  auto* f = Open<TB_GL_Budget_AC>("B_GL_BUDGET_AC");
  ASSERT_NE(f, nullptr);
  Type(f, "ACC", kAccount);
  Choose_Grid_Period(f, "001");
  ASSERT_EQ(f->Grid().Row_Count() >= 1, true);
  EXPECT_EQ(Num2Str(f->Col("DEBIT")->Get_AsNum(1)), Num2Str(40));
  EXPECT_TRUE(Trim_Text(f->Col("PERIOD")->Get_AsText(2)).empty()) << "a coded row was shown";
  O_Grid& g = f->Grid();
  EXPECT_TRUE(Type_Cell(*f, g, "DEBIT", 1, "45"));
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC2\" And DEBIT = 300"), 2) << "the split was wiped";
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "(DA_CC = \"\" Or DA_CC Is Null) And DEBIT = 45"), 1);
  // The delete of the grid's run takes only its own rows.
  T_Budget_Key_Run run;
  run.code = kAccount;
  run.first_period = 1;
  run.count = 12;
  ASSERT_EQ(Delete_Budget_Key_Run(session_id(), run), 0);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "DA_CC = \"CC2\""), 2);
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 2);

  // A clerk without a right on the item is refused by the service, whatever the caller.
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  run.menu_id = "B_GL_ACC_BUDGET";
  T_Budget_Row row;
  row.period = 1;
  row.account = kAccount;
  row.debit = 9;
  run.rows = {row};
  EXPECT_EQ(Save_Budget_Key_Run(session_id(), run), BUDGET_NO_PERMISSION);
  EXPECT_EQ(Delete_Budget_Key_Run(session_id(), run), BUDGET_NO_PERMISSION);
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 2);
  delete f;
  auto* clerks = Open<TB_GL_Budget_AC>("B_GL_BUDGET_AC");
  ASSERT_NE(clerks, nullptr);
  EXPECT_EQ(clerks->Grid_Run().menu_id, "B_GL_ACC_BUDGET");
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Budget_DC_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace

}  // namespace zyl::test_ledger::ZYL_TEST_FILE
