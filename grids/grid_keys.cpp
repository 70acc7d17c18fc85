/*
 * Turns a key press into a navigation action in stages: the controls' key table first, except in a
 * search grid, then tables for no shift key and for Ctrl, then two single Shift and Alt cases. The
 * first stage that matches returns, and what none claims ends as kaOtherKey. Neither function here
 * keeps state of its own.
 */
#include "grids/grid_keys.h"

namespace zyl {

T_Key_Action Key_To_Action(std::uint16_t key, platform::ShiftState shift, bool search_grid,
                           bool combo_dropped) {
  using A = T_Key_Action;
  using platform::Shift;
  namespace vk = platform::vk;
  // Mouse buttons and the double-click flag never take part; the keyboard shift set must match exactly.
  const unsigned s = shift.keys().bits;
  // The search and the definition form of a column come from the controls' key table (F5, F8).
  if (!search_grid) {
    int k = key;
    T_Shift_State ss;
    if (shift.keys().has(Shift::ssShift)) ss.include(T_Shift_Key::ssShift);
    if (shift.keys().has(Shift::ssAlt)) ss.include(T_Shift_Key::ssAlt);
    if (shift.keys().has(Shift::ssCtrl)) ss.include(T_Shift_Key::ssCtrl);
    const A table = Key2Key_Action(k, ss);
    // Other results of the table are dropped and the key goes on to the switches below, so a table
    // entry for Tab would not change what Tab does here.
    if (table == A::kaFireSearch || table == A::kaFireForm) return table;
  }
  const unsigned none = 0, ctrl = static_cast<unsigned>(Shift::ssCtrl),
                 shft = static_cast<unsigned>(Shift::ssShift), alt = static_cast<unsigned>(Shift::ssAlt);
  // The whole set is compared, not single bits: Ctrl+Shift+Home equals neither `none` nor `ctrl`
  // and ends as kaOtherKey.
  if (s == none) {
    switch (key) {
      case vk::kTab:
      case vk::kReturn:
        return A::kaNEXT;
      case vk::kSpace:
        return search_grid ? A::kaMarkRow : A::kaOtherKey;
      case vk::kPrior:
        return A::kaPGUP;
      case vk::kNext:
        return A::kaPGDN;
      case vk::kUp:
        return combo_dropped ? A::kaComboUp : A::kaUP;
      case vk::kDown:
        return combo_dropped ? A::kaComboDown : A::kaDOWN;
      default:
        return A::kaOtherKey;
    }
  }
  if (s == ctrl) {
    switch (key) {
      case vk::kReturn:
        return A::kaExitNEXT;
      case vk::kPrior:
        return A::kaTOP;
      case vk::kNext:
        return A::kaBottom;
      case vk::kHome:
        return A::kaHOME;
      case vk::kEnd:
        return A::kaEND;
      // An open combo list is not considered here, so Ctrl+Up still moves the row when plain Up
      // would give kaComboUp.
      case vk::kUp:
        return A::kaUP;
      case vk::kDown:
        return A::kaDOWN;
      case vk::kDelete:
      case 'Y':
        return A::kaDeleteRow;
      case 'N':
        return A::kaInsertRow;
      default:
        return A::kaOtherKey;
    }
  }
  if (s == shft && (key == vk::kTab || key == vk::kReturn)) return A::kaPREV;
  if (s == alt && key == vk::kReturn) return A::kaExitPrev;
  return A::kaOtherKey;
}

bool Action_Skips_Validation(T_Key_Action action) {
  switch (action) {
    case T_Key_Action::kaDeleteRow:
    case T_Key_Action::kaMarkRow:
    case T_Key_Action::kaFireSearch:
    case T_Key_Action::kaFireForm:
      return true;
    // An action added to the enum validates the cell first unless it is listed above.
    default:
      return false;
  }
}

}  // namespace zyl
