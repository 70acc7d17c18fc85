/*
 * Checks how a key and its modifiers, packed in one number, convert to and from text and back into
 * key and shift state. Modifiers occupy bits above the key code, so OR-ing the two builds each
 * expected value.
 */
#include <gtest/gtest.h>

#include "platform/ui/keys.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

TEST(ShortCut, CtrlSIsThePlatformWord) {
  // 'S' is 0x53 and Ctrl adds 0x4000, giving 0x4053.
  EXPECT_EQ(make_short_cut('S', Shift::ssCtrl), 0x4053);
  EXPECT_EQ(text_to_short_cut("Ctrl+S"), 0x4053);
  std::uint16_t key = 0;
  ShiftState shift;
  short_cut_to_key(0x4053, key, shift);
  EXPECT_EQ(key, 'S');
  EXPECT_EQ(shift, ShiftState(Shift::ssCtrl));
}

TEST(ShortCut, TextFormRoundTrips) {
  struct Case {
    const char* text;
    ShortCut value;
  };
  const Case cases[] = {
      {"Ctrl+F7", static_cast<ShortCut>(scCtrl | vk::f(7))},
      {"F5", vk::f(5)},
      {"Alt+F5", static_cast<ShortCut>(scAlt | vk::f(5))},
      {"Shift+Ctrl+Del", static_cast<ShortCut>(scShift | scCtrl | vk::kDelete)},
      {"Ctrl+Enter", static_cast<ShortCut>(scCtrl | vk::kReturn)},
      {"Esc", vk::kEscape},
      {"Shift+Space", static_cast<ShortCut>(scShift | vk::kSpace)},
      {"Ctrl+PgDn", static_cast<ShortCut>(scCtrl | vk::kNext)},
      {"Ctrl+1", static_cast<ShortCut>(scCtrl | '1')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_to_short_cut(c.text), c.value);
    // Writing back must match exactly, which fixes the spelling and order: Shift precedes Ctrl in
    // "Shift+Ctrl+Del".
    EXPECT_EQ(short_cut_to_text(c.value), c.text);
  }
}

TEST(ShortCut, ReadingIgnoresCaseAndRejectsUnknownText) {
  EXPECT_EQ(text_to_short_cut("CTRL+F4"), scCtrl | vk::f(4));
  EXPECT_EQ(text_to_short_cut("ctrl+shift+q"), scCtrl | scShift | 'Q');
  // A modifier with no key reads as 0, the value whose text is empty.
  EXPECT_EQ(text_to_short_cut("Ctrl+"), 0);
  EXPECT_EQ(text_to_short_cut("Hyper+X"), 0);
  EXPECT_EQ(short_cut_to_text(0), "");
}

}  // namespace
}  // namespace zyl::platform
