// The period-picking controls of the ledger's criteria: the period, year, month and quarter combos
// filled from the company's fiscal periods when their form starts, and the month edit shown and typed
// as "MM-YYYY".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ledger/ledger_fixture.h"
#include "controls/pre_edit.h"
#include "forms/process_form.h"
#include "ledger_reports/criteria_controls.h"
#include "platform/ui/application.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Checks the period, year, month, quarter and month-edit controls against a ledger whose fiscal
// settings each combo test sets for itself. Window writes the year start and the open range to the
// database, Combo then builds a control on the shared form and fills it, and Latin reads back its
// texts for comparison. Window therefore has to run before Combo, as a combo is filled once, at
// creation, unless the test calls Fill_Items again.
class Criteria_Controls_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    Ledger_Test::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is tested
    // here; form then stays null, which the delete in TearDown accepts.
    if (IsSkipped() || HasFatalFailure()) return;
    form = new O_PForm(&platform::Application::instance());
    form->session_id(session_id());
    form->form_data().owner_module_id = "GL";
  }
  void TearDown() override {
    delete form;
    Ledger_Test::TearDown();
  }
  void Window(const std::string& year_start, int first_open, int last_open) {
    // A failed ASSERT leaves only Window, not the calling test.
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set YEAR_START = \"" + year_start +
                                          "\", FIRST_OPEN = " + std::to_string(first_open) +
                                          ", LAST_OPEN = " + std::to_string(last_open) + " Where MODULE_ID = \"GL\""}),
              0);
    // Has to follow the update: a test may call Window twice in one session and expects periods
    // built from the newer dates.
    Free_Periods();
  }
  template <class C>
  C* Combo() {
    auto* c = new C(form);
    c->set_parent(form);
    c->Fill_Items();
    return c;
  }
  static std::vector<std::string> Latin(const O_ComboBox& c) {
    std::vector<std::string> t;
    for (int i = 0; i < c.Items_Count(); ++i) t.push_back(c.get_items_ltext(i));
    return t;
  }
  O_PForm* form = nullptr;
};

TEST_P(Criteria_Controls_Test, PeriodCombosFollowTheFiscalPeriods) {
  // Periods are numbered on from the year start across years: from January 2024, 13 is 12 + 1,
  // January 2025, and 15 is March 2025.
  Window("2024-01-01", 13, 15);
  auto* periods = Combo<O_Period_Combo>();
  EXPECT_EQ(Latin(*periods), (std::vector<std::string>{"013-2025 Jan.", "014-2025 Feb.", "015-2025 Mar."}));
  EXPECT_EQ(periods->get_items_atext(0), "013-2025 " + Period_Month_Name(1, T_Language::ARABIC));
  // Keeps the Arabic check above meaningful, since it would also pass if both languages gave the
  // same name.
  EXPECT_NE(Period_Month_Name(1, T_Language::ARABIC), "Jan.");
  // Indexes start at 0, so 2 is period 15, the last open one.
  EXPECT_EQ(periods->Selected_Item(), 2);
  EXPECT_EQ(periods->Period_Start_Date(), "2025-03-01");
  EXPECT_EQ(periods->Period_End_Date(), "2025-03-31");
  periods->Open_Periods_Only = LOGIC_FALSE;
  periods->Fill_Items();
  // Periods 1 to 15 are now listed, not just the three open ones.
  EXPECT_EQ(periods->Items_Count(), 15);
  auto* years = Combo<O_Year_Combo>();
  EXPECT_EQ(Latin(*years), (std::vector<std::string>{"2024", "2025"}));
  EXPECT_EQ(years->get_buffer_atext(0), "0001");
  EXPECT_EQ(years->Selected_Item(), 1);
  auto* quarters = Combo<O_Quarter_Combo>();
  EXPECT_EQ(Latin(*quarters).front(), "First Quarter");
  EXPECT_EQ(quarters->get_buffer_atext(3), "4");
}

TEST_P(Criteria_Controls_Test, YearsStartingMidYearOrMidMonth) {
  Window("2024-07-01", 1, 12);
  auto* years = Combo<O_Year_Combo>();
  ASSERT_GE(years->Items_Count(), 1);
  EXPECT_EQ(years->get_items_ltext(0), "2024/2025");
  EXPECT_EQ(years->get_buffer_atext(0), "0001");
  // A period starting on the 15th runs into the next month, so it carries both names, and the
  // twelfth wraps round to January.
  Window("2024-01-15", 1, 2);
  auto* months = Combo<O_Month_Combo>();
  ASSERT_EQ(months->Items_Count(), 12);
  EXPECT_EQ(months->get_items_ltext(0), "Jan. / Feb.");
  EXPECT_EQ(months->get_items_ltext(11), "Dec. / Jan.");
  EXPECT_EQ(months->get_buffer_atext(0), "01");
  EXPECT_EQ(Latin(*Combo<O_Period_Combo>()), (std::vector<std::string>{"001-2024 Jan. / Feb.", "002-2024 Feb. / Mar."}));
}

TEST_P(Criteria_Controls_Test, TheMonthEditShowsMonthAndYear) {
  auto* month = new O_Month_EDIT(form);
  month->set_parent(form);
  month->AsDate("2025-03-17");
  EXPECT_EQ(month->AsMonth(), "2025-03");
  EXPECT_EQ(month->EDIT().text(), "03-2025");
  // The day is not kept: the 17th comes back as the 1st.
  EXPECT_EQ(month->AsDate(), "2025-03-01");
  EXPECT_EQ(month->Last_Date_In_Month(), "2025-03-31");
  EXPECT_EQ(month->DoValidate(), LOGIC_TRUE);
  // Typed on the screen as "MM-YYYY".
  month->EDIT().Set_Text("11-2024");
  // Set_Text changes only the shown text; this call carries it into the value that AsMonth reads.
  month->Screen2Buffer();
  EXPECT_EQ(month->AsMonth(), "2024-11");
  // Empty: stored as "0000-00", read as the empty date, accepted.
  month->EDIT().Set_Text("");
  month->Screen2Buffer();
  EXPECT_EQ(month->DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(month->AsMonth(), "0000-00");
  EXPECT_EQ(month->AsDate(), "0000-00-00");
  // Month 13 is refused.
  month->EDIT().Set_Text("13-2025");
  month->Screen2Buffer();
  EXPECT_EQ(month->DoValidate(), LOGIC_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Engines, Criteria_Controls_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
