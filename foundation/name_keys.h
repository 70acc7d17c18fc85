#pragma once

// Names compared as keys (trimmed, ASCII upper case) without making the key texts: records and
// property lists look their entries up by name many times in every save.

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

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

// A hash of the name's key (trimmed, ASCII upper case), for names already trimmed.
inline std::size_t Name_Key_Hash(std::string_view trimmed) {
  std::size_t hash = 1469598103934665603ull;
  for (const char c : trimmed) hash = (hash ^ static_cast<unsigned char>(Upper_Byte(c))) * 1099511628211ull;
  return hash;
}

// Names each held once as a record holds them (the first of a key kept, compared by Same_Name_Key),
// for column lists made at every save without a record. Blank names are never held. The names are
// views: they must outlive the set.
class T_Name_Key_Set {
 public:
  // False when the name is blank or a name of its key is held already (nothing is added).
  bool Insert(std::string_view name) {
    const std::string_view key = Trimmed_Name(name);
    if (key.empty()) return false;
    if (4 * (f_names.size() + 1) > f_slots.size()) Grow();
    const std::size_t mask = f_slots.size() - 1;
    for (std::size_t slot = Name_Key_Hash(key) & mask;; slot = (slot + 1) & mask) {
      const int held = f_slots[slot];
      if (held == 0) {
        f_names.push_back(key);
        f_slots[slot] = static_cast<int>(f_names.size());
        return true;
      }
      if (Same_Name_Key(f_names[static_cast<std::size_t>(held - 1)], key)) return false;
    }
  }
  bool Holds(std::string_view name) const {
    const std::string_view key = Trimmed_Name(name);
    if (key.empty() || f_slots.empty()) return false;
    const std::size_t mask = f_slots.size() - 1;
    for (std::size_t slot = Name_Key_Hash(key) & mask;; slot = (slot + 1) & mask) {
      const int held = f_slots[slot];
      if (held == 0) return false;
      if (Same_Name_Key(f_names[static_cast<std::size_t>(held - 1)], key)) return true;
    }
  }

 private:
  void Grow() {
    std::vector<int> slots(f_slots.empty() ? 128 : 2 * f_slots.size(), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < f_names.size(); ++i) {
      std::size_t slot = Name_Key_Hash(f_names[i]) & mask;
      while (slots[slot] != 0) slot = (slot + 1) & mask;
      slots[slot] = static_cast<int>(i + 1);
    }
    f_slots = std::move(slots);
  }
  std::vector<std::string_view> f_names;  // trimmed
  std::vector<int> f_slots;               // index in f_names + 1; 0 when free
};

}  // namespace zyl
