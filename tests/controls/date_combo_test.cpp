// The date combo: the dates of each period choice, from a fiscal calendar and from the plain
// calendar, and the combo's links to its from-date and to-date controls.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "controls/date_combo.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

struct Range_Case {
  int choice;
  std::string from, to;
};

// A fiscal year of twelve periods starting in July; 2025-02-15 lies in period 20 (February of the
// second year).
TEST(Period_Choice_Dates, FromTwelveFiscalPeriods) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "01");
  periods.Year_Start("2023-07-01");
  periods.Start_Open(1);
  periods.First_Open(1);
  periods.Last_Open(24);
  ASSERT_EQ(periods.Initialized(), LOGIC_TRUE);
  for (const Range_Case& c : std::vector<Range_Case>{
           {1, "2025-02-01", "2025-02-28"},  // Current Period
           {2, "2025-01-01", "2025-03-31"},  // Current Quarter
           {3, "2024-07-01", "2025-06-30"},  // Current Year
           {4, "2025-02-01", "2025-02-15"},  // Month To date
           {5, "2025-01-01", "2025-02-15"},  // Quarter To Date
           {6, "2024-07-01", "2025-02-15"},  // Year To Date
           {7, "2025-01-01", "2025-01-31"},  // Last Period
           {8, "2024-10-01", "2024-12-31"},  // Last Quarter
           {9, "2023-07-01", "2024-06-30"},  // Last Year
       }) {
    std::string from, to;
    ASSERT_TRUE(Period_Choice_Dates(c.choice, &periods, "2025-02-15", from, to)) << c.choice;
    EXPECT_EQ(from, c.from) << c.choice;
    EXPECT_EQ(to, c.to) << c.choice;
  }
  std::string from = "x", to = "y";
  EXPECT_FALSE(Period_Choice_Dates(0, &periods, "2025-02-15", from, to));
  EXPECT_FALSE(Period_Choice_Dates(10, &periods, "2025-02-15", from, to));
  EXPECT_EQ(from, "x");
}

TEST(Period_Choice_Dates, FromTheCalendarWhenThePeriodsAreNotInitialised) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "01");
  periods.Year_Start("2023-07-01");  // no open window: not initialised
  for (const Range_Case& c : std::vector<Range_Case>{
           {1, "2025-02-01", "2025-02-28"},
           {2, "2025-01-01", "2025-03-31"},
           {3, "2025-01-01", "2025-12-31"},
           {4, "2025-02-01", "2025-02-15"},
           {5, "2025-01-01", "2025-02-15"},
           {6, "2025-01-01", "2025-02-15"},
           {7, "2025-01-01", "2025-01-31"},
           {8, "2024-10-01", "2024-12-31"},
           {9, "2024-01-01", "2024-12-31"},
       }) {
    for (const o_periods_basic* source : {static_cast<const o_periods_basic*>(&periods),
                                          static_cast<const o_periods_basic*>(nullptr)}) {
      std::string from, to;
      ASSERT_TRUE(Period_Choice_Dates(c.choice, source, "2025-02-15", from, to)) << c.choice;
      EXPECT_EQ(from, c.from) << c.choice;
      EXPECT_EQ(to, c.to) << c.choice;
    }
  }
}

class Date_Combo_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto today = std::chrono::sys_days(std::chrono::year(2025) / 2 / 15);
    Set_Today_Source([today] { return today; });
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    combo_ = new O_Date_Combo(form_);
    combo_->set_name("PERIOD");
    combo_->ID("PERIOD");
    combo_->set_parent(form_);
    combo_->set_bounds(10, 10, 260, 22);
    from_ = Range_Edit("FROM_DATE", 40);
    to_ = Range_Edit("TO_DATE", 70);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override {
    delete form_;
    Set_Today_Source({});
    Free_Periods();
  }
  O_Date_Range_Edit* Range_Edit(const char* name, int top) {
    return testing::Place_Control<O_Date_Range_Edit>(form_, form_, name, 10, top, 250);
  }
  // The user types a date (day, month, year) over the whole box.
  static void Type(O_Date_Range_Edit& edit, const std::u32string& digits) {
    edit.EDIT().select_all();
    for (char32_t k : digits) {
      char32_t ch = k;
      edit.EDIT().key_press(ch);
    }
  }
  Test_Form* form_ = nullptr;
  O_Date_Combo* combo_ = nullptr;
  O_Date_Range_Edit* from_ = nullptr;
  O_Date_Range_Edit* to_ = nullptr;
};

TEST_F(Date_Combo_Test, TheTenChoicesAreFixed) {
  EXPECT_EQ(combo_->Items_Count(), 10);
  EXPECT_EQ(combo_->get_items_ltext(1), "Current Period");
  combo_->Items_Count(3);
  combo_->Items_Latin({"x"});
  EXPECT_EQ(combo_->Items_Count(), 10);
  EXPECT_EQ(combo_->get_items_ltext(0), "Custom date");
  EXPECT_EQ(combo_->Caption().LText(), "Date Type");
}

TEST_F(Date_Combo_Test, RangeEditsStartOnTodayAndKnowTheirCombo) {
  from_->Init_Data();  // a new record
  EXPECT_EQ(from_->AsDate(), "2025-02-15");
  EXPECT_EQ(from_->DateCombo(), nullptr);
  combo_->FromDateEdit(from_);
  EXPECT_EQ(from_->DateCombo(), combo_);
  // Replaced by another edit, the first one no longer reports to the combo.
  combo_->Selected_Item(2);
  combo_->FromDateEdit(to_);
  EXPECT_EQ(from_->DateCombo(), nullptr);
  Type(*from_, U"10012025");
  EXPECT_EQ(from_->AsDate(), "2025-01-10");
  EXPECT_EQ(combo_->Selected_Item(), 2);
}

TEST_F(Date_Combo_Test, WithoutLinkedDatesAChoiceChangesNothing) {
  from_->AsDate("2020-01-01");
  combo_->Selected_Item(1);
  EXPECT_EQ(from_->AsDate(), "2020-01-01");
}

TEST_F(Date_Combo_Test, CurrentPeriodWithoutInitialisedPeriodsFillsTheCalendarMonth) {
  combo_->FromDateEdit(from_);
  combo_->ToDateEdit(to_);
  combo_->Selected_Item(1);
  EXPECT_EQ(from_->AsDate(), "2025-02-01");
  EXPECT_EQ(to_->AsDate(), "2025-02-28");
  combo_->Selected_Item(9);
  EXPECT_EQ(from_->AsDate(), "2024-01-01");
  EXPECT_EQ(to_->AsDate(), "2024-12-31");
}

TEST_F(Date_Combo_Test, LinkedEditsAreCaptionedOnceAndTypingADateMakesTheRangeCustom) {
  to_->Caption().Assign("حتى", "Until");
  combo_->FromDateEdit(from_);
  combo_->ToDateEdit(from_);  // already the from-date: refused
  EXPECT_EQ(combo_->ToDateEdit(), nullptr);
  combo_->ToDateEdit(to_);
  EXPECT_EQ(from_->Caption().LText(), "From Date");
  EXPECT_EQ(from_->Caption().AText(), "من تاريخ");
  EXPECT_EQ(to_->Caption().LText(), "Until");
  combo_->Selected_Item(3);  // writing the year's dates does not make the range custom
  EXPECT_EQ(combo_->Selected_Item(), 3);
  EXPECT_EQ(to_->AsDate(), "2025-12-31");
  // The form's own change handler still runs beside the combo's reset.
  int form_changes = 0;
  from_->OnChangeValue = [&](O_Control&) { ++form_changes; };
  Type(*from_, U"10012025");
  EXPECT_EQ(from_->AsDate(), "2025-01-10");
  EXPECT_EQ(combo_->Selected_Item(), 0);
  EXPECT_GT(form_changes, 0);
}

TEST_F(Date_Combo_Test, ALinkedEditThatIsFreedIsForgottenAndAFreedComboIsNotCalled) {
  combo_->FromDateEdit(from_);
  combo_->ToDateEdit(to_);
  delete from_;
  EXPECT_EQ(combo_->FromDateEdit(), nullptr);
  combo_->Selected_Item(1);  // only the to-date is filled
  EXPECT_EQ(to_->AsDate(), "2025-02-28");
  delete combo_;
  EXPECT_EQ(to_->DateCombo(), nullptr);
  Type(*to_, U"10012025");  // the edit's change no longer reaches the combo
  EXPECT_EQ(to_->AsDate(), "2025-01-10");
}

}  // namespace
}  // namespace zyl
