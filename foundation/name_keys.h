#pragma once

// Names compared as keys (trimmed, ASCII upper case) without making the key texts: records and
// property lists look their entries up by name many times in every save.

#include <cstddef>
#include <string_view>

namespace zyl {

// The blanks Trim_Text cuts.
inline bool Is_Name_Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name without outer blanks (as Trim_Text cuts them), without a copy.
inline std::string_view Trimmed_Name(std::string_view name) {
  std::size_t b = 0, e = name.size();
  while (b < e && Is_Name_Blank(name[b])) ++b;
  while (e > b && Is_Name_Blank(name[e - 1])) --e;
  return name.substr(b, e - b);
}

inline char Upper_Byte(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Trim_Upper(a) == Trim_Upper(b), without making either.
inline bool Same_Name_Key(std::string_view a, std::string_view b) {
  a = Trimmed_Name(a);
  b = Trimmed_Name(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper_Byte(a[i]) != Upper_Byte(b[i])) return false;
  return true;
}

}  // namespace zyl
