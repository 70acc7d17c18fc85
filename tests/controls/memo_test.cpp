// The memo: a text per language, typing into the shown language only, no change reported for a
// shown value, and Enter and Tab left to the form's navigation.

#include <gtest/gtest.h>

#include <string>

#include "controls/memo.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

class Memo_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(400, 200);
    memo_ = new O_MEMO(form_);
    memo_->set_name("NOTES");
    memo_->ID("NOTES");
    memo_->set_parent(form_);
    memo_->set_bounds(10, 10, 300, 80);
    memo_->OnChangeValue = [this](O_Control&) { ++changes_; };
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    form_->show();
    changes_ = 0;
  }
  void TearDown() override { delete form_; }
  std::string Shown() const { return memo_->Memo()->text(); }
  Test_Form* form_ = nullptr;
  O_MEMO* memo_ = nullptr;
  int changes_ = 0;
};

TEST_F(Memo_Test, EachLanguageKeepsItsTextAndTypingChangesOnlyTheShownOne) {
  EXPECT_EQ(memo_->Single_Value(), LOGIC_FALSE);
  memo_->AText("سطر");
  memo_->LText("line one\r\nline two");
  EXPECT_EQ(Shown(), "line one\nline two");
  EXPECT_EQ(changes_, 0);  // showing a value is no change of the user's
  EXPECT_EQ(memo_->memo_astext(), "line one line two");
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(Shown(), "سطر");
  EXPECT_EQ(memo_->Memo()->Direction(), 0);
  EXPECT_EQ(memo_->Memo()->Alignment(), platform::Alignment::taRightJustify);
  ASSERT_TRUE(form_->focus_control(memo_->Memo(), true));
  memo_->Memo()->set_sel_start(3);  // after the three letters
  platform::simulate_typing(*form_, "ي");
  EXPECT_EQ(memo_->AText(), "سطري");  // what was typed, no line break added
  EXPECT_EQ(memo_->LText(), "line one\r\nline two");
  EXPECT_GE(changes_, 1);
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(Shown(), "line one\nline two");
  EXPECT_EQ(memo_->Memo()->Alignment(), platform::Alignment::taLeftJustify);
}

TEST_F(Memo_Test, EnterAndTabTypeNothing) {
  memo_->LText("abc");
  ASSERT_TRUE(form_->focus_control(memo_->Memo(), true));
  for (char32_t key : {U'\r', U'\t', U'\n'}) {
    char32_t ch = key;
    memo_->Memo()->key_press(ch);
    EXPECT_EQ(ch, 0u);
  }
  platform::simulate_key(*form_, platform::vk::kReturn, {}, "\r");
  EXPECT_EQ(memo_->LText(), "abc");
  EXPECT_EQ(Shown(), "abc");
}

// Lines put in by the program are stored as typed lines are: joined by CR LF, no line break after
// the last, so the text shown, typed on and saved gains no empty line the user never typed.
TEST_F(Memo_Test, ListsFillAndReadTheShownLanguageBuffer) {
  memo_->fill_from_stringlist({"first", "second"});
  EXPECT_EQ(memo_->LText(), "first\r\nsecond");
  EXPECT_EQ(Shown(), "first\nsecond");
  memo_->add_text("third");
  EXPECT_EQ(memo_->LText(), "first\r\nsecond\r\nthird");
  T_Strings lines;
  memo_->fill2stringlist(lines);
  EXPECT_EQ(lines, (T_Strings{"first", "second", "third"}));
  // The user types at the end of the last line: the stored text is exactly what shows.
  ASSERT_TRUE(form_->focus_control(memo_->Memo(), true));
  memo_->Memo()->set_sel_start(static_cast<int>(Text_Length(Shown())));
  platform::simulate_typing(*form_, "!");
  EXPECT_EQ(Shown(), "first\nsecond\nthird!");
  EXPECT_EQ(memo_->LText(), "first\r\nsecond\r\nthird!");
  memo_->add_atext("عربي");
  EXPECT_EQ(memo_->AText(), "عربي");
  memo_->Clear_Data();
  EXPECT_EQ(Shown(), "");
}

// The keyboard follows the memo's language: Arabic letters for the Arabic text, English for Latin.
TEST_F(Memo_Test, ALanguageSwitchAsksForTheKeyboardOfTheLanguage) {
  platform::KeyboardLayout::activate("");
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(platform::KeyboardLayout::requested(), platform::KeyboardLayout::kArabic);
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(platform::KeyboardLayout::requested(), platform::KeyboardLayout::kUsEnglish);
}

TEST_F(Memo_Test, ShownOnlyModesMakeTheMemoReadOnlyAndHiddenHidesIt) {
  memo_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  EXPECT_TRUE(memo_->Memo()->read_only());
  memo_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  EXPECT_FALSE(memo_->Memo()->read_only());
  memo_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  EXPECT_FALSE(memo_->Memo()->visible());
}

}  // namespace
}  // namespace zyl
