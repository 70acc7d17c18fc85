// The text edit (one value per language, the letter case by writing direction, the search button)
// and a criteria strip of text edit, date combo and date range edits painted in both languages.

#include "controls/text_edit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "controls/date_combo.h"
#include "controls/pictures.h"
#include "foundation/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Drives a text edit on a form and checks what its inner box shows as the form's language changes,
// then renders it together with a date combo and two date edits. Each test gets its own form,
// started in Latin but not shown, so no control state passes from one test to the next. The source
// of today's date is set outside the form, so it is put in place before the form is built and
// taken away after the form is deleted.
class Text_Edit_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed day keeps the period dates the same whenever the tests run.
    Set_Today_Source([] { return std::chrono::sys_days(std::chrono::year(2025) / 2 / 15); });
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(340, 140);
    name_ = testing::Place_Control<O_Text_EDIT>(form_, form_, "ACC_NAME", 10, 10, 320);
    name_->Put_Caption_Width(100);
    name_->Caption().Assign("اسم الحساب", "Account name");
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override {
    // No test deletes the controls it places; only the form is deleted here.
    delete form_;
    Set_Today_Source({});
  }
  testing::Test_Form* form_ = nullptr;
  O_Text_EDIT* name_ = nullptr;
};

TEST_F(Text_Edit_Test, KeepsOneValuePerLanguageAndShowsTheOneOfItsLanguage) {
  EXPECT_EQ(name_->Ctrl_Type(), T_Control_Type::IS_TEXT_EDIT);
  EXPECT_EQ(name_->Single_Value(), LOGIC_FALSE);
  EXPECT_EQ(name_->SizeInChar(), 100);
  name_->EDIT().set_text("Cash at bank");  // typed in English
  form_->Set_Language(T_Language::ARABIC);
  // The Arabic value has not been given yet, so the box is empty instead of falling back to the
  // English text.
  EXPECT_EQ(name_->EDIT().text(), "");
  name_->EDIT().set_text("النقدية بالبنك");
  EXPECT_EQ(name_->AValue()->AsText(), "النقدية بالبنك");
  EXPECT_EQ(name_->LValue()->AsText(), "Cash at bank");
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(name_->EDIT().text(), "Cash at bank");
}

TEST_F(Text_Edit_Test, TheChosenLetterCaseHoldsForLeftToRightLanguagesOnly) {
  name_->CharCase(platform::EditCharCase::ecUpperCase);
  EXPECT_EQ(name_->EDIT().char_case(), platform::EditCharCase::ecUpperCase);
  form_->Set_Language(T_Language::ARABIC);
  // Only the box drops to normal case; the control still remembers upper case, which the return to
  // Latin applies again.
  EXPECT_EQ(name_->EDIT().char_case(), platform::EditCharCase::ecNormal);
  EXPECT_EQ(name_->CharCase(), platform::EditCharCase::ecUpperCase);
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(name_->EDIT().char_case(), platform::EditCharCase::ecUpperCase);
}

TEST_F(Text_Edit_Test, TheSearchButtonSitsBesideTheBoxAndGoesAway) {
  ASSERT_EQ(name_->Search_Button(), nullptr);
  name_->Button_Visible(true);
  ASSERT_NE(name_->Search_Button(), nullptr);
  // The button starts exactly at the box's right edge, with no gap or overlap.
  EXPECT_EQ(name_->Search_Button()->left(), name_->EDIT().left() + name_->EDIT().width());
  name_->Button_Visible(false);
  EXPECT_EQ(name_->Search_Button(), nullptr);
}

TEST_F(Text_Edit_Test, ACriteriaStripPaintsInBothLanguages) {
  Register_Control_Glyphs();  // as the program's start-up does
  name_->Button_Visible(true);
  auto* period = testing::Place_Control<O_Date_Combo>(form_, form_, "PERIOD", 10, 40, 320, 22);
  period->Put_Caption_Width(100);
  O_Date_Range_Edit* dates[2] = {};
  for (int i = 0; i < 2; ++i) {
    dates[i] = testing::Place_Control<O_Date_Range_Edit>(form_, form_, i == 0 ? "FROM_DATE" : "TO_DATE", 10,
                                                         72 + 30 * i, 320);
    dates[i]->Put_Caption_Width(100);
    dates[i]->Button_Visible(true);
  }
  // Both edits are linked before an item is chosen, because that choice is what fills them.
  period->FromDateEdit(dates[0]);
  period->ToDateEdit(dates[1]);
  name_->AValue()->AsText("النقدية بالبنك");
  name_->LValue()->AsText("Cash at bank");
  // With today at 15 February 2025, the quarter runs from 01-01-2025 to 31-03-2025.
  period->Selected_Item(2);  // Current Quarter
  // Arabic comes first, so both passes make a real language switch from the Latin start.
  for (T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
    form_->Set_Language(language);
    form_->show();
    const bool arabic = language == T_Language::ARABIC;
    EXPECT_EQ(name_->EDIT().text(), arabic ? "النقدية بالبنك" : "Cash at bank");
    // The test assigns no captions to the date edits; these texts come from the controls.
    EXPECT_EQ(arabic ? dates[0]->Caption().AText() : dates[0]->Caption().LText(), arabic ? "من تاريخ" : "From Date");
    EXPECT_EQ(dates[0]->EDIT().text(), "01-01-2025");
    EXPECT_EQ(dates[1]->EDIT().text(), "31-03-2025");
    platform::Bitmap shot;
    // A failed rendering ends the test here, before a picture is saved.
    ASSERT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/text_edit_criteria_" +
                                  (arabic ? "arabic" : "english") + ".png"));
  }
}

}  // namespace
}  // namespace zyl
