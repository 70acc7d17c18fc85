// The period budget form (TB_GL_BUDGET), typed into as a user does: the run of an account, cost
// centre and activity over consecutive periods shows one row per period with the stored amounts;
// totals spread over the run; F2 replaces the run's rows and nothing else; delete removes them; only
// budgetary detail accounts and existing codes are taken.

#include "controls/combo_box.h"
#include "dictionary/periods.h"
#include "gl_form_fixture.h"
#include "grids/data_grid.h"
#include "ledger/gl_budget_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kAccount = "4-01-001-0001";

class GL_Budget_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("4-00-000-0000", "3", "0");
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", kAccount}, {"ANAME", "مصروفات إدارية"}, {"LNAME", "Office expenses"},
                                {"AC_GRP", "3"}, {"DETAILED", "1"}, {"HAS_BUDGET", "1"}}),
              0);
    Add_Account("4-01-001-0002", "3");  // not budgetary
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ASHORT", "الإدارة"}, {"LSHORT", "Head office"}, {"DETAILED", "1"}}),
              0);
  }
  TB_GL_BUDGET* Form() { return Open<TB_GL_BUDGET>("B_GL_BUDGET"); }
  // F2: the save of the run.
  static void Save(TB_GL_BUDGET* f) { platform::simulate_key(*f, platform::vk::f(2)); }
  void Budget_Row(const std::string& cc, const std::string& period, const std::string& debit) {
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", kAccount}, {"CC_ID", cc}, {"PRJ_ID", ""}, {"PERIOD", period},
                                     {"DEBIT", debit}, {"CREDIT", "0"}}),
              0);
  }
  // Chooses the first period of the run in its list (the stored value "001" ...).
  static void Choose_Period(TB_GL_BUDGET* f, const std::string& period) {
    auto* combo = dynamic_cast<O_ComboBox*>(f->Ctrl("PERIOD_NO"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == period) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << "no period " << period;
  }
  // The grid as "period:debit" texts, one per row that holds a period.
  static std::vector<std::string> Rows_Shown(TB_GL_BUDGET* f) {
    std::vector<std::string> rows;
    for (int r = 1; r <= f->Grid().Row_Count(); ++r) {
      const std::string period = Trim_Text(f->Col("PERIOD")->Get_AsText(r));
      if (period.empty()) continue;
      rows.push_back(period + ":" + Num2Str(f->Col("DEBIT")->Get_AsNum(r)));
    }
    return rows;
  }
};

TEST_P(GL_Budget_Form_Test, TheRunShowsEveryPeriodWithItsStoredAmounts) {
  Budget_Row("", "002", "200");
  Budget_Row("", "005", "500");
  Budget_Row("CC1", "003", "999");  // another cost centre's budget
  TB_GL_BUDGET* f = Form();
  ASSERT_NE(f, nullptr);
  // The list of periods runs to the last open one.
  auto* periods = dynamic_cast<O_ComboBox*>(f->Ctrl("PERIOD_NO"));
  ASSERT_EQ(periods->Items_Count(), 24);
  Type(f, "ACC", kAccount);
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(Value(f, "ACC_NAME"), "Office expenses");
  Choose_Period(f, "001");
  Type(f, "WHO_MANY", "6");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:200", "003:0", "004:0", "005:500", "006:0"}));
  EXPECT_EQ(Trim_Text(f->Col("PERIOD_DATE")->Get_AsText(3)), "2024-03-01");
  EXPECT_EQ(Trim_Text(f->Col("PERIOD_TO_DATE")->Get_AsText(3)), "2024-03-31");
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  // The cost centre's own run: its name shown, its one row.
  Type(f, "CC_ID", "CC1");
  EXPECT_EQ(Value(f, "CC_NAME"), "Head office");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:0", "003:999", "004:0", "005:0", "006:0"}));
  // No periods: an empty run.
  Type(f, "WHO_MANY", "0");
  EXPECT_TRUE(Rows_Shown(f).empty());
  Tick(f, "DISTRIBUTE_AMOUNT");
  Type(f, "BUDGET_DEBIT", "1000");
  EXPECT_TRUE(Rows_Shown(f).empty());

  Type(f, "CC_ID", "");
  Type(f, "WHO_MANY", "6");
  f->Language(T_Language::ARABIC);
  Png(*f, "gl_budget_form_ar_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  Png(*f, "gl_budget_form_en_" + std::string(maria() ? "maria" : "sqlite"));
}

TEST_P(GL_Budget_Form_Test, SpreadSaveAndDeleteReplaceOnlyTheRun) {
  Budget_Row("", "002", "200");
  Budget_Row("CC1", "002", "999");
  TB_GL_BUDGET* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "ACC", kAccount);
  Choose_Period(f, "001");
  Type(f, "WHO_MANY", "3");
  Type(f, "BUDGET_DEBIT", "1000");
  // Nothing is spread until the box is ticked; ticking spreads what is loaded.
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:0", "002:200", "003:0"}));
  Tick(f, "DISTRIBUTE_AMOUNT");
  EXPECT_EQ(Rows_Shown(f), (std::vector<std::string>{"001:333.33", "002:333.33", "003:333.34"}));
  EXPECT_EQ(f->Col("DEBIT")->Summed_Number(), 1000);
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  // The run's rows replaced, the other cost centre's kept.
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "CC_ID = \"\" Or CC_ID Is Null"), 3);
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "CC_ID = \"CC1\" And DEBIT = 999"), 1);
  const auto sums = Rows({"Select Sum(DEBIT) As D From &ACC_BUDGET_TBL Where CC_ID <> \"CC1\""});
  EXPECT_EQ(Round_Num(2, sums->Get_Cell_AsNum("D", 0)), 1000);
  EXPECT_EQ(Column("ACC_BUDGET_TBL", "PERIOD", "003", "TO_DATE").substr(0, 10), "2024-03-31");

  // A run of one later period: an amount typed into its cell and saved beside the others.
  Type(f, "ACC", kAccount);
  Choose_Period(f, "004");
  Type(f, "WHO_MANY", "1");
  ASSERT_EQ(f->RecExist(), LOGIC_FALSE);
  O_Grid& g = f->Grid();
  g.set_focus();
  g.Go_To("DEBIT", 1);
  platform::Application::instance().process_messages();
  platform::simulate_typing(g, "50");
  platform::simulate_key(g, platform::vk::kReturn);
  EXPECT_EQ(f->Col("DEBIT")->Get_AsNum(1), 50);
  Save(f);
  EXPECT_EQ(Column("ACC_BUDGET_TBL", "PERIOD", "004", "DEBIT"), "50");
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "CC_ID = \"\" Or CC_ID Is Null"), 4);

  // Deleting the run removes its rows only.
  Type(f, "ACC", kAccount);
  Choose_Period(f, "001");
  Type(f, "WHO_MANY", "3");
  f->Do_Delete();
  EXPECT_EQ(Count("ACC_BUDGET_TBL", "CC_ID = \"\" Or CC_ID Is Null"), 1);
  EXPECT_EQ(Column("ACC_BUDGET_TBL", "PERIOD", "004", "DEBIT"), "50");
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 2);
}

// The run starts where the working year does (the fiscal year of the last open period), so a total
// spread over that many periods lands in the year's own periods, never past the last open one when
// the year's open periods are counted; with no GL periods set up there is no run to spread or write.
TEST_P(GL_Budget_Form_Test, TheRunStartsAtTheWorkingYearsFirstPeriod) {
  o_periods_basic* calendar = get_session_periods(session_id(), "GL");
  ASSERT_NE(calendar, nullptr);
  const int last_open = calendar->Last_Open();
  struct Case {
    int last_open;
    const char* start;  // the period chosen when the form opens
    const char* count;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // Two years open: the second year's twelve periods.
      {24, "013", "12", {"013:250", "014:250", "015:250", "016:250", "017:250", "018:250", "019:250", "020:250",
                         "021:250", "022:250", "023:250", "024:250"}},
      // Half of the first year open, its six periods counted (what the user met: 006 .. 011).
      {6, "001", "6", {"001:500", "002:500", "003:500", "004:500", "005:500", "006:500"}},
      // Open into the second year's fifth period: that year's first.
      {17, "013", "5", {"013:600", "014:600", "015:600", "016:600", "017:600"}},
      // No periods set up: none to choose, nothing shown or spread.
      {0, "", "6", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_open);
    calendar->Last_Open(c.last_open);
    TB_GL_BUDGET* f = Form();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Value(f, "PERIOD_NO"), c.start);
    Type(f, "ACC", kAccount);
    Type(f, "WHO_MANY", c.count);
    Type(f, "BUDGET_DEBIT", "3000");
    Tick(f, "DISTRIBUTE_AMOUNT");
    EXPECT_EQ(Rows_Shown(f), c.rows);
    Save(f);
    EXPECT_EQ(Count("ACC_BUDGET_TBL"), static_cast<long long>(c.rows.size()));
    if (!c.rows.empty()) {
      const std::string first = c.rows.front().substr(0, 3), last = c.rows.back().substr(0, 3);
      EXPECT_EQ(Count("ACC_BUDGET_TBL", "PERIOD >= \"" + first + "\" And PERIOD <= \"" + last + "\" And DEBIT > 0"),
                static_cast<long long>(c.rows.size()));
      // Every period's dates are the calendar's.
      std::string from;
      calendar->Start_Date_Of_Period(static_cast<int>(Text2Num(last)), from);
      EXPECT_EQ(Column("ACC_BUDGET_TBL", "PERIOD", last, "FROM_DATE").substr(0, 10), from.substr(0, 10));
    }
    ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &ACC_BUDGET_TBL"}), 0);
    delete f;
  }
  calendar->Last_Open(last_open);
}

TEST_P(GL_Budget_Form_Test, OnlyBudgetaryDetailAccountsAndExistingCodesAreTaken) {
  TB_GL_BUDGET* f = Form();
  ASSERT_NE(f, nullptr);
  for (const char* refused : {"4-01-001-0002", "4-00-000-0000", "9-09-009-0009"}) {
    shown.clear();
    Type(f, "ACC", refused);
    EXPECT_FALSE(shown.empty()) << refused;
    EXPECT_EQ(Value(f, "ACC_NAME"), "") << refused;
  }
  Type(f, "ACC", kAccount);
  shown.clear();
  Type(f, "CC_ID", "NOPE");
  EXPECT_FALSE(shown.empty());
  // Saving without an account is refused and writes nothing.
  f->Do_Clear_Form(f);
  Type(f, "WHO_MANY", "3");
  shown.clear();
  Save(f);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Budget_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
