// The masked and numeric edit box: its text writes, typing, key table, focus and the platform edit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/mask_edit.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Shift;
using platform::ShiftState;
namespace vk = platform::vk;

// Both setters can refuse a value, so the EXPECT_TRUE lines report a bad width or decimals here,
// not later as a puzzling text mismatch.
O_Mask_Model Numeric(int width = 10, int decimals = 2, bool separators = false) {
  O_Mask_Model m;
  m.set_type(T_Type::tNumeric);
  EXPECT_TRUE(m.set_width(width));
  EXPECT_TRUE(m.set_decimals(decimals));
  m.set_thousand_separators(separators);
  return m;
}

O_Mask_Model Masked(const std::string& mask) {
  O_Mask_Model m;
  m.set_type(T_Type::tMask);
  m.set_mask(mask);
  return m;
}

// Each character goes through key_press alone and its result is ignored, so a refused key shows up
// only as a text or caret that did not move.
void Type(O_Mask_Model& m, const std::u32string& keys) {
  for (char32_t c : keys) m.key_press(c);
}

TEST(Numeric_Edit, WritesAreCheckedRoundedAndSeparated) {
  struct Case {
    std::string before, write, shown;
    bool separators;
  };
  // The half cases round away from zero on the decimal digits: "1.005" gives 1.01 and "-1.005"
  // gives -1.01, although the nearest double to 1.005 lies just below it and would round down. A
  // "7" written first already reads "7.00", which is what every refused write must leave.
  // Separators are accepted in the input too, and none follows the sign: "-123456" becomes
  // "-123,456.00".
  const std::vector<Case> cases = {
      {"", "1.005", "1.01", false},
      {"", "1.004", "1.00", false},
      {"", "+5", "5.00", false},
      {"7", "12a", "7.00", false},   // refused: the old text stays
      {"7", "1-2", "7.00", false},   // a sign only in front
      {"7", "1.2.3", "7.00", false}, // one point
      {"7", "", "7.00", false},
      {"", "-1.005", "-1.01", false},
      {"", "1234567", "1,234,567.00", true},
      {"", "-123456", "-123,456.00", true},
      {"", "123", "123.00", true},
      {"", "1234", "1,234.00", true},
      {"", "1,234.5", "1,234.50", true},
  };
  for (const Case& c : cases) {
    O_Mask_Model m = Numeric(12, 2, c.separators);
    // An empty before means the case starts from a fresh box. Writing it would test nothing,
    // because a numeric box refuses an empty text.
    if (!c.before.empty()) m.set_text(c.before);
    m.set_text(c.write);
    EXPECT_EQ(m.text(), c.shown) << c.write;
  }
}

TEST(Numeric_Edit, FocusTakesTheSeparatorsAwayAndGivesThemBack) {
  O_Mask_Model m = Numeric(12, 2, true);
  m.set_text("1234567");
  EXPECT_EQ(m.text(), "1,234,567.00");
  // Entering changes only how the number is written: the commas go, while AsNum gives the same
  // value before and after the exit.
  m.focus_enter();
  EXPECT_EQ(m.text(), "1234567.00");
  EXPECT_DOUBLE_EQ(static_cast<double>(m.AsNum()), 1234567.0);
  m.focus_exit();
  EXPECT_EQ(m.text(), "1,234,567.00");
  EXPECT_DOUBLE_EQ(static_cast<double>(m.AsNum()), 1234567.0);
  // Switching the separators off rewrites the shown text at once, without waiting for a focus
  // change or a new write.
  m.set_thousand_separators(false);
  EXPECT_EQ(m.text(), "1234567.00");
}

TEST(Numeric_Edit, WidthAndDecimalsRefuseEachOther) {
  // The decimals must stay below the width: 2 in a width of 3 is accepted, but 3 in 3 and, further
  // down, 2 in 2 are refused. A refused setter returns false and leaves the old value in place.
  O_Mask_Model m = Numeric(3, 2);
  EXPECT_FALSE(m.set_decimals(3));
  EXPECT_EQ(m.decimals(), 2);
  O_Mask_Model n = Numeric(10, 2);
  EXPECT_FALSE(n.set_width(2));
  EXPECT_EQ(n.width(), 10);
  EXPECT_EQ(n.Zero_Text(), "0.00");
  // Without decimals the point goes as well, so the zero text is "0" and not "0.".
  EXPECT_TRUE(n.set_decimals(0));
  EXPECT_EQ(n.text(), "0");
}

TEST(Numeric_Edit, TypingFillsTheIntegerPartBeforeThePoint) {
  O_Mask_Model m = Numeric();
  m.focus_enter();
  m.set_caret(0);
  // The box starts at "0.00" and the first digit replaces the lone zero instead of being put
  // before it, otherwise the text would read "50.00". The next digit is inserted at the caret,
  // giving "53.00".
  Type(m, U"5");
  EXPECT_EQ(m.text(), "5.00");
  EXPECT_EQ(m.caret(), 1);
  Type(m, U"3");
  EXPECT_EQ(m.text(), "53.00");
  EXPECT_EQ(m.caret(), 2);
  // The point adds no second point. It takes the caret past the existing one, and the 4 then
  // overwrites the first decimal, so "53.00" becomes "53.40".
  Type(m, U".4");
  EXPECT_EQ(m.text(), "53.40");
  Type(m, U"x");  // dropped
  EXPECT_EQ(m.text(), "53.40");
  // The minus goes to the front although the caret stands among the decimals, and the caret ends
  // just after the sign.
  Type(m, U"-");
  EXPECT_EQ(m.text(), "-53.40");
  EXPECT_EQ(m.caret(), 1);
}

TEST(Numeric_Edit, WidthSevenHoldsFourIntegerDigitsWithOrWithoutSeparators) {
  for (bool separators : {false, true}) {
    O_Mask_Model m = Numeric(7, 2, separators);
    m.focus_enter();
    m.set_caret(0);
    // Four integer digits, the point and two decimals make seven characters. The 5 and 6 find no
    // room and are dropped, the point moves on to the decimals, 4 and 5 fill them and the 9 is
    // dropped.
    Type(m, U"123456.459");
    EXPECT_EQ(m.text(), "1234.45") << separators;
    m.set_caret(0);
    // The sign counts towards the width, so a full box refuses it even at the start of the text.
    Type(m, U"-");
    EXPECT_EQ(m.text(), "1234.45") << "no room for the sign";
    m.focus_exit();
    // The separators do not count towards the width: "1,234.45" has eight characters in a box of
    // width 7.
    EXPECT_EQ(m.text(), separators ? "1,234.45" : "1234.45");
  }
}

TEST(Numeric_Edit, UnsignedBoxRefusesTheMinus) {
  O_Mask_Model m = Numeric();
  m.set_signed(false);
  m.set_text("12");
  // The caret is at the start and "12.00" leaves room in a width of 10, so only the unsigned
  // setting can cause the refusal.
  m.set_caret(0);
  Type(m, U"-");
  EXPECT_EQ(m.text(), "12.00");
}

TEST(Numeric_Edit, DeletingKeepsTheDecimalsAndThePoint) {
  O_Mask_Model m = Numeric();
  m.set_text("12.34");
  // Position 3 is just after the point. Delete takes the 3, the 4 moves left and a zero fills the
  // end, so the number of decimals stays at two.
  m.set_caret(3);
  m.key_down(vk::kDelete, {});
  EXPECT_EQ(m.text(), "12.40");
  m.set_caret(3);  // Backspace just after the point deletes the digit before it
  m.key_down(vk::kBack, {});
  EXPECT_EQ(m.text(), "1.40");
  m.set_caret(1);
  m.key_down(vk::kDelete, {});  // the point stays
  EXPECT_EQ(m.text(), "1.40");
  m.set_caret(0);
  m.key_down(vk::kBack, {});  // nothing before the start
  EXPECT_EQ(m.text(), "1.40");
  // Ctrl+Backspace clears the whole box from any caret position, here from the very start, and
  // leaves the zero text instead of an empty one.
  m.key_down(vk::kBack, ShiftState(Shift::ssCtrl));
  EXPECT_EQ(m.text(), "0.00");
  m.set_text("9");
  m.select(0, 4);  // the whole text
  int changes = 0;
  m.on_change = [&] { ++changes; };
  m.key_down(vk::kDelete, {});
  EXPECT_EQ(m.text(), "0.00");
  // Only a minimum is checked, so one deletion may report more than one change.
  EXPECT_GE(changes, 1);
}

TEST(Mask_Edit, MaskPlacesAndEmptyText) {
  O_Mask_Model m = Masked("99/99/9999");
  EXPECT_EQ(m.Mask_Length(), 10);
  EXPECT_EQ(m.text(), "  /  /    ");
  EXPECT_EQ(m.caret(), 0);
  // The mask is the six characters \9C-\x. The backslash before the 9 is used up in making the 9 a
  // literal, while the one before the x stays as a place of its own, which leaves five places.
  O_Mask_Model e = Masked("\\9C-\\x");
  EXPECT_EQ(e.Mask_Length(), 5);  // "9" literal, char place, "-", "\" literal, "x"
  EXPECT_EQ(e.Get_Place(1).kind, T_PlaceType::ptFIXED);
  EXPECT_EQ(e.Get_Place(1).ch, U'9');
  EXPECT_EQ(e.Get_Place(2).kind, T_PlaceType::ptChar);
  EXPECT_EQ(e.Get_Place(4).ch, U'\\');
  EXPECT_EQ(e.Get_Place(5).ch, U'x');
  // Places are counted from 1, and asking beyond the last one gives a zero character.
  EXPECT_EQ(e.Get_Place(9).ch, 0u);
}

TEST(Mask_Edit, WritesAreTakenWholeOrNotAtAll) {
  struct Case {
    std::string write, shown;
  };
  // A short write is completed with the literal that follows, so "12/05" gains its second slash,
  // and characters beyond the mask are cut off. A refused write leaves none of its good
  // characters: "1a/05/2024" does not keep the 1 or the year.
  const std::vector<Case> cases = {
      {"12/05", "12/05/"},
      {"12/05/2024", "12/05/2024"},
      {"1a/05/2024", "  /  /    "},  // a lower-case letter is not taken at a digit place
      {"12-05-2024", "  /  /    "},  // a literal must be itself
      {"12/05/2024999", "12/05/2024"},
  };
  for (const Case& c : cases) {
    O_Mask_Model m = Masked("99/99/9999");
    int changes = 0;
    m.on_change = [&] { ++changes; };
    m.set_text(c.write);
    EXPECT_EQ(m.text(), c.shown) << c.write;
    // A refused write also reports exactly one change, the same as an accepted one.
    EXPECT_EQ(changes, 1) << c.write;
  }
}

TEST(Mask_Edit, TypingSkipsLiteralsAndArrowsStepOverThem) {
  O_Mask_Model m = Masked("99/99/9999");
  m.focus_enter();
  // The x is dropped at a digit place. After the 2 and after the 5 the caret jumps the slash, so
  // four digits leave it at 6, and Left then goes to 4 because position 5 is a slash.
  Type(m, U"1x205");
  EXPECT_EQ(m.text(), "12/05/");
  EXPECT_EQ(m.caret(), 6);
  m.key_down(vk::kLeft, {});
  EXPECT_EQ(m.caret(), 4);
  m.key_down(vk::kRight, {});
  EXPECT_EQ(m.caret(), 6);
  m.key_down(vk::kHome, {});
  EXPECT_EQ(m.caret(), 0);
  m.key_down(vk::kBack, {});  // nothing before the first place
  EXPECT_EQ(m.text(), "12/05/");
  m.set_caret(0);
  // Only the digits up to the next literal move: the 2 shifts left and a blank takes its place,
  // while "05" stays where it is.
  m.key_down(vk::kDelete, {});  // the run "12" closes up
  EXPECT_EQ(m.text(), "2 /05/");
  m.set_caret(4);
  m.key_down(vk::kBack, {});  // deletes the "0" before the caret
  EXPECT_EQ(m.text(), "2 /5 /");
  EXPECT_EQ(m.caret(), 3);
}

TEST(Mask_Edit, BlankChangeRewritesEmptyPlaces) {
  O_Mask_Model m = Masked("99-99");
  m.set_blank(U'_');
  EXPECT_EQ(m.text(), "__-__");
  // The blank is accepted at a digit place, and the fifth place, which the write does not reach,
  // is filled with a blank.
  m.set_text("1_-2");
  EXPECT_EQ(m.text(), "1_-2_");  // a blank other than the space is not trimmed
}

TEST(Mask_Edit, KeyTable) {
  O_Mask_Model m = Masked("99/99/9999");
  std::string clip = "3\t1/12/2020";
  std::string copied;
  // The model reaches the clipboard only through these two callbacks, so the test supplies its own
  // strings for them.
  m.clipboard_text = [&] { return clip; };
  m.set_clipboard_text = [&](const std::string& t) { copied = t; };
  EXPECT_EQ(m.key_down('V', ShiftState(Shift::ssCtrl)), O_Mask_Model::Key_Result::kHandled);
  EXPECT_EQ(m.text(), "31/12/2020");  // control characters of the clipboard are dropped
  EXPECT_EQ(m.key_down(vk::kTab, {}), O_Mask_Model::Key_Result::kPassOn);
  EXPECT_EQ(m.key_down(vk::kEscape, {}), O_Mask_Model::Key_Result::kPlatform);
  EXPECT_EQ(m.key_down('V', Shift::ssCtrl | Shift::ssAlt), O_Mask_Model::Key_Result::kPlatform);
  m.set_read_only(true);
  // key_down takes key codes, not characters: the code of upper-case C copies, while that of
  // lower-case c is a different key and is left to the platform.
  EXPECT_EQ(m.key_down('c', ShiftState(Shift::ssCtrl)), O_Mask_Model::Key_Result::kPlatform);
  EXPECT_EQ(m.key_down('C', ShiftState(Shift::ssCtrl)), O_Mask_Model::Key_Result::kHandled);
  EXPECT_EQ(copied, "31/12/2020");  // copies even in a read-only box
  EXPECT_EQ(m.key_down(vk::kDelete, {}), O_Mask_Model::Key_Result::kPlatform);
  EXPECT_EQ(m.key_press(U'5'), O_Mask_Model::Key_Result::kPlatform);
  EXPECT_EQ(m.text(), "31/12/2020");
}

TEST(Mask_Edit, PasswordBoxGivesNothingToTheClipboard) {
  O_Mask_Model m;
  m.set_text("Secret pw");
  m.set_password(true);
  // The marker shows that the callback is not called at all; a call with an empty text would also
  // replace it.
  std::string copied = "untouched";
  m.set_clipboard_text = [&](const std::string& t) { copied = t; };
  for (std::uint16_t key : {std::uint16_t('C'), std::uint16_t('G')})
    EXPECT_EQ(m.key_down(key, ShiftState(Shift::ssCtrl)), O_Mask_Model::Key_Result::kHandled);
  EXPECT_EQ(copied, "untouched");
}

TEST(Mask_Edit, CountsCharactersNotBytes) {
  O_Mask_Model m = Masked("CC-CC");
  Type(m, U"عرب");
  EXPECT_EQ(m.text(), "عر-ب");
  // Two letters, the dash and one letter make 4 characters; the same text is 7 bytes long in
  // UTF-8.
  EXPECT_EQ(m.caret(), 4);
}

// The box on a form: keys reach the model and its text, caret and change event come back to the
// platform edit.
TEST(Custom_Mask_Edit, KeysGoThroughTheModelToThePlatformEdit) {
  platform::Application::instance();
  platform::Form form(nullptr);
  auto* edit = new O_CustomMaskEdit(&form);
  edit->set_parent(&form);
  int changes = 0;
  edit->on_change = [&](platform::Component&) { ++changes; };
  edit->Set_EntryRequired(T_Type::tNumeric);
  edit->Set_Thousand_Separators(true);
  EXPECT_EQ(edit->text(), "0.00");
  edit->Set_Text("1234567");
  EXPECT_EQ(edit->text(), "1,234,567.00");
  EXPECT_EQ(changes, 0);  // a text shown is no change of the user's
  edit->do_enter();
  EXPECT_EQ(edit->text(), "1234567.00");
  // With the caret at 0 and nothing selected, Delete takes just the leading 1.
  edit->set_sel_start(0);
  edit->set_sel_length(0);
  std::uint16_t key = vk::kDelete;
  edit->key_down(key, {});
  // The key is passed by reference and set to zero once the model has handled it, so the platform
  // edit does not act on it a second time. key_press does the same with the character below.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(edit->text(), "234567.00");
  char32_t ch = U'9';
  edit->key_press(ch);
  EXPECT_EQ(ch, 0u);
  EXPECT_EQ(edit->text(), "934567.00");
  EXPECT_EQ(edit->sel_start(), 1);
  edit->do_exit();
  EXPECT_EQ(edit->text(), "934,567.00");
  EXPECT_DOUBLE_EQ(static_cast<double>(edit->AsNum()), 934567.0);

  // A known text is put on the clipboard first, so that a copy by the key or by the direct call
  // would overwrite it and be noticed.
  platform::Clipboard::set_as_text("before");
  edit->Set_EntryRequired(T_Type::tNormal);
  edit->Set_Password(true);
  edit->Set_Text("pw");
  key = 'C';
  edit->key_down(key, ShiftState(Shift::ssCtrl));
  edit->copy_to_clipboard();
  EXPECT_EQ(platform::Clipboard::as_text(), "before");
}

}  // namespace
}  // namespace zyl
