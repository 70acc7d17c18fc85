/*
 * Pins down how a key press with its held modifiers becomes a grid action, and which of those
 * actions bypass the check of the current cell. The mapping is called as a plain function of its
 * arguments, so no grid or window is built here.
 */
#include <gtest/gtest.h>

#include "grids/grid_keys.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Shift;
using platform::ShiftState;
namespace vk = platform::vk;
using A = T_Key_Action;

struct Key_Case {
  // Printed when a case fails, since the loop reports every failure from the same line.
  const char* what;
  std::uint16_t key;
  ShiftState shift;
  A action;
};

// Modifiers count as a whole set: Ctrl+Delete gives kaDeleteRow, while Delete alone and
// Ctrl+Shift+Delete both give kaOtherKey. Ctrl+Up and plain Up share kaUP because each has its own
// case.
TEST(GridKeys, EachKeyWithExactlyItsShiftSetMapsToItsAction) {
  const ShiftState none{}, ctrl{Shift::ssCtrl}, shift{Shift::ssShift}, alt{Shift::ssAlt};
  const Key_Case cases[] = {
      {"Tab", vk::kTab, none, A::kaNEXT},
      {"Enter", vk::kReturn, none, A::kaNEXT},
      {"Space outside a search grid", vk::kSpace, none, A::kaOtherKey},
      {"Page Up", vk::kPrior, none, A::kaPGUP},
      {"Page Down", vk::kNext, none, A::kaPGDN},
      {"Up", vk::kUp, none, A::kaUP},
      {"Down", vk::kDown, none, A::kaDOWN},
      {"Ctrl+Enter", vk::kReturn, ctrl, A::kaExitNEXT},
      {"Ctrl+Page Up", vk::kPrior, ctrl, A::kaTOP},
      {"Ctrl+Page Down", vk::kNext, ctrl, A::kaBottom},
      {"Ctrl+Home", vk::kHome, ctrl, A::kaHOME},
      {"Ctrl+End", vk::kEnd, ctrl, A::kaEND},
      {"Ctrl+Up", vk::kUp, ctrl, A::kaUP},
      {"Ctrl+Down", vk::kDown, ctrl, A::kaDOWN},
      {"Ctrl+Delete", vk::kDelete, ctrl, A::kaDeleteRow},
      {"Ctrl+Y", 'Y', ctrl, A::kaDeleteRow},
      {"Ctrl+N", 'N', ctrl, A::kaInsertRow},
      {"Shift+Tab", vk::kTab, shift, A::kaPREV},
      {"Shift+Enter", vk::kReturn, shift, A::kaPREV},
      {"Alt+Enter", vk::kReturn, alt, A::kaExitPrev},
      {"Ctrl+Shift+Delete", vk::kDelete, ctrl | shift, A::kaOtherKey},
      {"Home alone", vk::kHome, none, A::kaOtherKey},
      {"Delete alone", vk::kDelete, none, A::kaOtherKey},
      {"Alt+Tab", vk::kTab, alt, A::kaOtherKey},
      {"Ctrl+Alt+N", 'N', ctrl | alt, A::kaOtherKey},
      {"a letter", 'A', none, A::kaOtherKey},
  };
  for (const Key_Case& c : cases) EXPECT_EQ(Key_To_Action(c.key, c.shift), c.action) << c.what;
}

TEST(GridKeys, SpaceMarksOnlyInASearchGridAndAnOpenComboListKeepsTheArrows) {
  // The third argument marks a search grid, the fourth an open combo list; left out, Space gives
  // kaOtherKey, as in the table above.
  EXPECT_EQ(Key_To_Action(vk::kSpace, {}, true), A::kaMarkRow);
  EXPECT_EQ(Key_To_Action(vk::kUp, {}, false, true), A::kaComboUp);
  EXPECT_EQ(Key_To_Action(vk::kDown, {}, false, true), A::kaComboDown);
  // Mouse buttons held or a double click do not change a key's meaning.
  EXPECT_EQ(Key_To_Action(vk::kDown, ShiftState(Shift::ssLeft)), A::kaDOWN);
}

TEST(GridKeys, DeletingAndMarkingRowsAndOpeningFormsSkipTheCellCheck) {
  for (A a : {A::kaDeleteRow, A::kaMarkRow, A::kaFireSearch, A::kaFireForm})
    EXPECT_TRUE(Action_Skips_Validation(a));
  // Inserting a row still validates the cell, unlike deleting one.
  for (A a : {A::kaDOWN, A::kaNEXT, A::kaInsertRow, A::kaExitNEXT}) EXPECT_FALSE(Action_Skips_Validation(a));
}

}  // namespace
}  // namespace zyl
