#pragma once

#include <cstdint>
#include <string>

namespace zyl::platform {

// Virtual-key codes of the platform; letters and digits are their upper-case character codes.
namespace vk {
constexpr std::uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                        kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20,
                        kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26,
                        kRight = 0x27, kDown = 0x28, kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E,
                        kApps = 0x5D, kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D,
                        kDecimal = 0x6E, kDivide = 0x6F, kF1 = 0x70, kF24 = 0x87, kNumLock = 0x90,
                        kScroll = 0x91, kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD,
                        kOemPeriod = 0xBE, kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC,
                        kOem6 = 0xDD, kOem7 = 0xDE;
constexpr std::uint16_t f(int n) {
  return static_cast<std::uint16_t>(kF1 + n - 1);
}
}  // namespace vk

enum class Shift : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};

// The set of shift keys and mouse buttons down during an input event.
struct ShiftState {
  unsigned bits = 0;

  constexpr ShiftState() = default;
  constexpr ShiftState(Shift s) : bits(static_cast<unsigned>(s)) {}
  constexpr bool has(Shift s) const { return (bits & static_cast<unsigned>(s)) != 0; }
  constexpr bool empty() const { return bits == 0; }
  // Only the keyboard part (Shift, Alt, Ctrl), which is what key mappings compare.
  constexpr ShiftState keys() const {
    ShiftState r;
    r.bits = bits & 7u;
    return r;
  }
  friend constexpr ShiftState operator|(ShiftState a, ShiftState b) {
    ShiftState r;
    r.bits = a.bits | b.bits;
    return r;
  }
  friend constexpr bool operator==(ShiftState a, ShiftState b) { return a.bits == b.bits; }
};
constexpr ShiftState operator|(Shift a, Shift b) {
  return ShiftState(a) | ShiftState(b);
}

// A short cut is the platform's 16-bit word: the key code with Shift (0x2000), Ctrl (0x4000)
// and Alt (0x8000) added.
using ShortCut = std::uint16_t;
constexpr ShortCut scShift = 0x2000;
constexpr ShortCut scCtrl = 0x4000;
constexpr ShortCut scAlt = 0x8000;
constexpr ShortCut scNone = 0;

ShortCut make_short_cut(std::uint16_t key, ShiftState shift);
void short_cut_to_key(ShortCut sc, std::uint16_t& key, ShiftState& shift);

// "Ctrl+F7", "Shift+Ctrl+S", "Alt+Enter"; an unknown key gives an empty text.
std::string short_cut_to_text(ShortCut sc);
// Reads the form above, ignoring case; an unreadable text gives 0.
ShortCut text_to_short_cut(const std::string& text);

// The name of a key as short cuts write it ("F7", "PgUp", "S"); empty when it has none.
std::string key_name(std::uint16_t key);

}  // namespace zyl::platform
