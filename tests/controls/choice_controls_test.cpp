// Check boxes and radio groups: the value each stores for a choice and the choice each shows for a
// value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/choice_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/test_output.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

class Choice_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    check_ = new O_CHECKBOX(form_);
    check_->set_name("CHK");
    check_->ID("CHK");
    check_->set_parent(form_);
    check_->set_bounds(10, 10, 150, 20);
    radio_ = new o_radiogroupbox(form_);
    radio_->set_name("RAD");
    radio_->ID("RAD");
    radio_->set_parent(form_);
    radio_->set_bounds(10, 40, 185, 105);
    radio_->Number(3);
    radio_->RadioCaptionArabic({"أ", "ب", "ج"});
    radio_->RadioCaptionLatin({"One", "Two", "Three"});
    radio_->OnChangeValue = [this](O_Control&) { ++changes_; };
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    changes_ = 0;
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  O_CHECKBOX* check_ = nullptr;
  o_radiogroupbox* radio_ = nullptr;
  int changes_ = 0;
};

TEST_F(Choice_Test, ACheckBoxStaysLogicAndWritesBothLanguagesOfATwoValueField) {
  check_->Data_Type(T_Data_Type::IS_TEXT);
  EXPECT_EQ(check_->Data_Type(), T_Data_Type::IS_LOGIC);
  check_->Single_Value(LOGIC_FALSE);
  check_->Check()->click();  // the user ticks it
  EXPECT_EQ(check_->ALogic(), LOGIC_TRUE);
  EXPECT_EQ(check_->LLogic(), LOGIC_TRUE);
  check_->Check()->click();
  EXPECT_EQ(check_->ALogic(), LOGIC_FALSE);
  EXPECT_EQ(check_->LLogic(), LOGIC_FALSE);
}

TEST_F(Choice_Test, ACheckBoxShowsALoadedValueWithoutReportingAChange) {
  int check_changes = 0;
  check_->OnChangeValue = [&](O_Control&) { ++check_changes; };
  check_->AsLogic(LOGIC_TRUE);
  EXPECT_TRUE(check_->Checked());
  check_->AsLogic(LOGIC_FALSE);
  EXPECT_FALSE(check_->Checked());
  EXPECT_EQ(check_changes, 0);
  check_->Check()->click();
  EXPECT_EQ(check_changes, 1);
  EXPECT_EQ(check_->AsLogic(), LOGIC_TRUE);
}

TEST_F(Choice_Test, AGroupWithoutValuesStoresTheButtonIndex) {
  radio_->RadioChecked(2);
  EXPECT_EQ(radio_->AsText(), "2");
  EXPECT_EQ(changes_, 1);
  radio_->AsText("1");
  EXPECT_EQ(radio_->RadioChecked(), 1);
}

TEST_F(Choice_Test, AGroupWithValuesStoresAndChoosesByValueAndClearsForAnUnknownValue) {
  radio_->RadioValues({"A", "B", "C"});
  radio_->RadioChecked(0);
  EXPECT_EQ(radio_->AsText(), "A");
  radio_->AsText("B");
  EXPECT_EQ(radio_->RadioChecked(), 1);
  EXPECT_EQ(radio_->selected_caption_astext(), "Two");
  struct Case {
    std::string value;
    int chosen;
  };
  // Every value that names no button leaves nothing chosen (never the previous record's choice),
  // and the value itself is kept as loaded.
  for (const Case& c : std::vector<Case>{{"C", 2}, {"Z", -1}, {"B", 1}, {"7", -1}, {"A", 0}, {"-1", -1},
                                         {"B", 1}, {"1", 1}, {"", -1}}) {
    radio_->AsText(c.value);
    EXPECT_EQ(radio_->RadioChecked(), c.chosen) << c.value;
    EXPECT_EQ(radio_->AsText(), c.value);
    EXPECT_EQ(radio_->selected_caption_astext(), c.chosen < 0 ? "" : radio_->Get_LText(c.chosen)) << c.value;
  }
  EXPECT_EQ(changes_, 1);  // only the user's choice above
}

// The radio group from the keyboard: Tab brings the focus to it (shown on the chosen button), the
// arrows choose the next or previous button (Left and Right by the reading direction) and each choice
// is the user's, with its value and change; Space chooses the first when none is chosen.
TEST_F(Choice_Test, ARadioGroupIsUsedFromTheKeyboard) {
  namespace vk = platform::vk;
  radio_->RadioValues({"A", "B", "C"});
  form_->set_client_size(300, 200);
  form_->show();
  platform::Application::instance().process_messages();
  radio_->AsText("Z");  // a loaded value naming no button: none chosen
  ASSERT_EQ(radio_->RadioChecked(), -1);
  ASSERT_TRUE(form_->focus_control(check_->Check(), true));
  platform::simulate_key(*form_, vk::kTab);
  ASSERT_EQ(form_->active_control(), radio_->Radio());
  platform::simulate_key(*form_, vk::kSpace, {}, " ");
  EXPECT_EQ(radio_->RadioChecked(), 0);
  EXPECT_EQ(radio_->AsText(), "A");
  struct Step {
    std::uint16_t key;
    int chosen;
  };
  for (const Step& step : {Step{vk::kDown, 1}, Step{vk::kRight, 2}, Step{vk::kDown, 0}, Step{vk::kUp, 2},
                           Step{vk::kLeft, 1}}) {
    platform::simulate_key(*form_, step.key);
    EXPECT_EQ(radio_->RadioChecked(), step.chosen) << step.key;
    EXPECT_EQ(radio_->AsText(), radio_->Get_id_value(step.chosen));
  }
  EXPECT_EQ(changes_, 6);
  EXPECT_EQ(form_->active_control(), radio_->Radio()) << "the arrows stay in the group";
  // Right to left, Left goes on to the next button.
  form_->Set_Language(T_Language::ARABIC);
  platform::simulate_key(*form_, vk::kLeft);
  EXPECT_EQ(radio_->RadioChecked(), 2);
  EXPECT_EQ(radio_->selected_caption_astext(), "ج");
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*form_, shot));
  shot.save_to_file(testing::Test_Output_Folder() + "/controls_radio_keyboard_ar.png");
}

TEST_F(Choice_Test, AnIndexBeyondTheButtonsChangesNothingAndFiresNothing) {
  radio_->RadioChecked(1);
  changes_ = 0;
  radio_->RadioChecked(3);
  radio_->RadioChecked(9);
  EXPECT_EQ(radio_->RadioChecked(), 1);
  EXPECT_EQ(radio_->AsText(), "1");
  EXPECT_EQ(changes_, 0);
}

TEST_F(Choice_Test, NumberCutsTheListsAndMovesOrClearsTheChoice) {
  radio_->RadioChecked(2);
  radio_->Number(2);
  EXPECT_EQ(radio_->RadioChecked(), 0);
  EXPECT_EQ(radio_->RadioCaptionLatin().size(), 2u);
  EXPECT_EQ(radio_->RadioValues().size(), 2u);
  EXPECT_EQ(radio_->Radio()->items().size(), 2u);
  radio_->Number(0);
  EXPECT_EQ(radio_->RadioChecked(), -1);
  EXPECT_EQ(radio_->Get_LText(0), "");
  radio_->add_radio("X", "س", "Ex");
  EXPECT_EQ(radio_->Number(), 1);
  EXPECT_EQ(radio_->Get_id_value(0), "X");
  EXPECT_EQ(radio_->Radio()->items(), std::vector<std::string>{"Ex"});
}

TEST_F(Choice_Test, TheLanguageSwapsTheButtonCaptionsAndTheTitle) {
  radio_->Caption().Assign("الخيار", "Choice");
  radio_->RadioChecked(1);
  EXPECT_EQ(radio_->Radio()->text(), "Choice");
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(radio_->Radio()->items(), (std::vector<std::string>{"أ", "ب", "ج"}));
  EXPECT_EQ(radio_->Radio()->text(), "الخيار");
  EXPECT_EQ(radio_->RadioChecked(), 1);
  EXPECT_EQ(radio_->selected_caption_astext(), "ب");
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(radio_->Radio()->items(), (std::vector<std::string>{"One", "Two", "Three"}));
}

// In Arabic the whole form is mirrored, the check box too: its box stands at the right of the
// caption, and a click on the box at the right end ticks it. In Latin the box is at the left.
TEST_F(Choice_Test, ACheckBoxStandsAtTheReadingEdgeOfItsCaption) {
  check_->Caption().Assign("مفصل", "Detailed");
  form_->show();
  struct Ink {
    int first = -1, last = -1;
  };
  const auto ink = [this](const std::string& png) {
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(*check_->Check(), shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/" + png + ".png"));
    Ink out;
    for (int x = 0; x < shot.width(); ++x)
      for (int y = 0; y < shot.height(); ++y) {
        const platform::Color c = shot.pixel(x, y);
        if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 600) {  // ink: the box frame, the text
          if (out.first < 0) out.first = x;
          out.last = x;
          break;
        }
      }
    return out;
  };
  const int w = check_->Check()->width();
  const Ink latin = ink("check_box_latin");
  EXPECT_LT(latin.first, 6);           // the box's frame at the left edge
  EXPECT_LT(latin.last, w / 2 + 10);   // the caption right of it, the right end empty
  form_->Set_Language(T_Language::ARABIC);
  const Ink arabic = ink("check_box_arabic");
  EXPECT_GT(arabic.last, w - 6);       // the box's frame at the right edge
  EXPECT_GT(arabic.first, w / 2 - 10); // the caption left of it, the left end empty
  // The box at the right end is where the user clicks.
  const bool before = check_->Checked();
  platform::simulate_click(*check_->Check(), w - 8, check_->Check()->height() / 2);
  EXPECT_NE(check_->Checked(), before);
  EXPECT_EQ(check_->LLogic(), before ? LOGIC_FALSE : LOGIC_TRUE);
}

TEST_F(Choice_Test, ARadioGroupAlwaysSavesEmpty) {
  radio_->Save_Empty(false);
  EXPECT_TRUE(radio_->Save_Empty());
}

}  // namespace
}  // namespace zyl
