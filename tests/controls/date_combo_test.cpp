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

namespace zyl {
namespace {

using testing::Make_Control;
using testing::Test_Caption_Control;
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
    from_ = Make_Control(form_, form_, "FROM_DATE", 10, 40);
    to_ = Make_Control(form_, form_, "TO_DATE", 10, 70);
    for (Test_Caption_Control* edit : {from_, to_}) edit->Data_Type(T_Data_Type::IS_DATE);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override {
    delete form_;
    Set_Today_Source({});
    Free_Periods();
  }
  Test_Form* form_ = nullptr;
  O_Date_Combo* combo_ = nullptr;
  Test_Caption_Control* from_ = nullptr;
  Test_Caption_Control* to_ = nullptr;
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
  combo_->Selected_Item(3);
  EXPECT_EQ(combo_->Selected_Item(), 3);
  from_->Edit().set_text("2025-01-10");  // the user types
  EXPECT_EQ(combo_->Selected_Item(), 0);
}

TEST_F(Date_Combo_Test, ALinkedEditThatIsFreedIsForgottenAndAFreedComboIsNotCalled) {
  combo_->FromDateEdit(from_);
  combo_->ToDateEdit(to_);
  delete from_;
  EXPECT_EQ(combo_->FromDateEdit(), nullptr);
  combo_->Selected_Item(1);  // only the to-date is filled
  EXPECT_EQ(to_->AsDate(), "2025-02-28");
  delete combo_;
  to_->Edit().set_text("2025-01-10");  // the edit's change no longer reaches the combo
  EXPECT_EQ(to_->AsDate(), "2025-01-10");
}

}  // namespace
}  // namespace zyl
