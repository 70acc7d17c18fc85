/*
 * Turns a font into one line of comma-separated text and applies such a line to a font. Reading is
 * field by field: an empty, absent or unreadable field leaves that part of the font as it was, so
 * a short text changes only what it names.
 */
#include "controls/font_texts.h"

#include <charconv>
#include <vector>

#include "platform/ui/component.h"

namespace zyl {
namespace {

// Empty fields are kept so that positions hold: "Arial,,10" gives "Arial", "" and "10". The parts
// are views into the text and must not outlive it.
std::vector<std::string_view> split_commas(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  const size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// A whole decimal integer, or nothing.
bool read_int(std::string_view s, long long& out) {
  s = trim(s);
  if (s.empty()) return false;
  // std::from_chars does not accept a leading plus sign.
  if (s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // Digits followed by anything else fail, so "12x" is refused although out may already hold 12;
  // use out only after true.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string font_to_text(const platform::Font& font) {
  std::string styles;
  styles += font.bold() ? '1' : '0';
  styles += font.italic() ? '1' : '0';
  styles += font.style(platform::FontStyle::fsUnderline) ? '1' : '0';
  styles += font.style(platform::FontStyle::fsStrikeOut) ? '1' : '0';
  // Bold Arial of size 10 in colour 255 gives "Arial,255,10,1000".
  return font.name() + "," + std::to_string(font.color()) + "," + std::to_string(font.size()) + "," + styles;
}

void set_font_from_text(platform::Font& font, std::string_view text) {
  if (trim(text).empty()) return;
  const auto fields = split_commas(text);
  if (!fields.empty() && !trim(fields[0]).empty() &&
      !platform::same_text_ignoring_case(fields[0], font.name())) {
    font.set_name(std::string(fields[0]));
  }
  // The wide type takes a colour written signed or unsigned: -16777208 and 4278190088 become the
  // same 32-bit value in the cast.
  long long value = 0;
  // A number that does not read (the stored text was damaged) leaves its part of the font alone
  // instead of stopping the whole font half applied.
  if (fields.size() > 1 && !trim(fields[1]).empty() && read_int(fields[1], value))
    font.set_color(static_cast<platform::Color>(static_cast<std::uint32_t>(value)));
  if (fields.size() > 2 && !trim(fields[2]).empty() && read_int(fields[2], value))
    font.set_size(static_cast<int>(value));
  if (fields.size() > 3 && !fields[3].empty()) {
    const std::string_view s = fields[3];
    // Flags beyond the end of the field count as off, and the mask replaces all four styles: "1"
    // leaves bold alone, "101" bold and underline.
    auto flag = [&](size_t i) { return i < s.size() && s[i] == '1'; };
    int mask = 0;
    if (flag(0)) mask |= static_cast<int>(platform::FontStyle::fsBold);
    if (flag(1)) mask |= static_cast<int>(platform::FontStyle::fsItalic);
    if (flag(2)) mask |= static_cast<int>(platform::FontStyle::fsUnderline);
    if (flag(3)) mask |= static_cast<int>(platform::FontStyle::fsStrikeOut);
    font.set_styles(mask);
  }
}

std::unique_ptr<t_font> font_from_text(std::string_view text) {
  auto f = std::make_unique<t_font>();
  set_font_from_text(*f, text);
  return f;
}

std::string Get_Test_Prop_Id() {
  return "test1_prop_id";
}

// The value is dropped, so Get_Test_Prop_Id answers the same text after any call.
void Set_Test_Prop_Id(std::string_view) {}

}  // namespace zyl
