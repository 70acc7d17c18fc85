/*
 * Packs a key and its modifiers into one shortcut number and turns that number into text and back.
 * Both directions of the text form rest on the same key names, so a key without a name can be
 * neither written nor parsed.
 */
#include "platform/ui/keys.h"

#include <cctype>
#include <string_view>

namespace zyl::platform {
namespace {

struct KeyCap {
  std::uint16_t key;
  std::string_view name;
};

constexpr KeyCap kCaps[] = {
    {vk::kBack, "BkSp"},   {vk::kTab, "Tab"},    {vk::kEscape, "Esc"}, {vk::kReturn, "Enter"},
    {vk::kSpace, "Space"}, {vk::kPrior, "PgUp"}, {vk::kNext, "PgDn"},  {vk::kEnd, "End"},
    {vk::kHome, "Home"},   {vk::kLeft, "Left"},  {vk::kUp, "Up"},      {vk::kRight, "Right"},
    {vk::kDown, "Down"},   {vk::kInsert, "Ins"}, {vk::kDelete, "Del"},
};

std::string upper(std::string_view s) {
  std::string r(s);
  // toupper is undefined for negative values, which a plain char above 127 can be; hence the cast.
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return upper(text.substr(0, prefix.size())) == upper(prefix);
}

}  // namespace

// The low 13 bits hold the key and the modifier flags are added to them. Shift states other than
// Shift, Ctrl and Alt are dropped.
ShortCut make_short_cut(std::uint16_t key, ShiftState shift) {
  ShortCut sc = static_cast<ShortCut>(key & 0x1FFF);
  if (shift.has(Shift::ssShift)) sc |= scShift;
  if (shift.has(Shift::ssCtrl)) sc |= scCtrl;
  if (shift.has(Shift::ssAlt)) sc |= scAlt;
  return sc;
}

void short_cut_to_key(ShortCut sc, std::uint16_t& key, ShiftState& shift) {
  key = static_cast<std::uint16_t>(sc & 0x1FFF);
  // Clears whatever the caller passed in, so only the shortcut's own modifiers remain.
  shift = {};
  if (sc & scShift) shift = shift | Shift::ssShift;
  if (sc & scCtrl) shift = shift | Shift::ssCtrl;
  if (sc & scAlt) shift = shift | Shift::ssAlt;
}

// An empty result means the key has no name, and both text functions rely on that. Runs of keys
// are counted from their first: kF1 + 4 gives "F5", kNumpad0 + 7 gives "Num 7".
std::string key_name(std::uint16_t key) {
  for (const auto& c : kCaps) {
    if (c.key == key) return std::string(c.name);
  }
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= vk::kF1 && key <= vk::kF24) return "F" + std::to_string(key - vk::kF1 + 1);
  if (key >= vk::kNumpad0 && key <= vk::kNumpad0 + 9) return "Num " + std::to_string(key - vk::kNumpad0);
  switch (key) {
    case vk::kMultiply:
      return "Num *";
    case vk::kAdd:
      return "Num +";
    case vk::kSubtract:
      return "Num -";
    case vk::kDecimal:
      return "Num Del";
    case vk::kDivide:
      return "Num /";
    case vk::kOem1:
      return ";";
    case vk::kOemPlus:
      return "=";
    case vk::kOemComma:
      return ",";
    case vk::kOemMinus:
      return "-";
    case vk::kOemPeriod:
      return ".";
    case vk::kOem2:
      return "/";
    case vk::kOem3:
      return "`";
    case vk::kOem4:
      return "[";
    case vk::kOem5:
      return "\\";
    case vk::kOem6:
      return "]";
    case vk::kOem7:
      return "'";
    default:
      return {};
  }
}

std::string short_cut_to_text(ShortCut sc) {
  const std::string name = key_name(static_cast<std::uint16_t>(sc & 0x1FFF));
  // Modifiers without a named key give no text at all, rather than a dangling "Ctrl+".
  if (name.empty()) return {};
  std::string r;
  if (sc & scShift) r += "Shift+";
  if (sc & scCtrl) r += "Ctrl+";
  if (sc & scAlt) r += "Alt+";
  return r + name;
}

// Modifiers may come in any order and case: "ctrl+shift+s" gives S with both flags, which is
// written back as "Shift+Ctrl+S". Only known prefixes are stripped, not everything up to a plus,
// so "Ctrl+Num +" keeps its key name "Num +". Unknown text gives 0.
ShortCut text_to_short_cut(const std::string& text) {
  std::string_view rest = text;
  ShortCut mods = 0;
  for (;;) {
    if (starts_with_ci(rest, "Shift+")) {
      mods |= scShift;
      rest.remove_prefix(6);
    } else if (starts_with_ci(rest, "Ctrl+")) {
      mods |= scCtrl;
      rest.remove_prefix(5);
    } else if (starts_with_ci(rest, "Alt+")) {
      mods |= scAlt;
      rest.remove_prefix(4);
    } else {
      break;
    }
  }
  // Text such as "Ctrl+" names no key, so its modifiers are discarded.
  if (rest.empty()) return 0;
  const std::string wanted = upper(rest);
  // Every key with a name is tried, so the parse is exactly the inverse of the text form.
  for (unsigned key = 1; key < 0x100; ++key) {
    const std::string name = key_name(static_cast<std::uint16_t>(key));
    // Should two keys share a name, the lower number wins.
    if (!name.empty() && upper(name) == wanted) return static_cast<ShortCut>(key | mods);
  }
  return 0;
}

}  // namespace zyl::platform
