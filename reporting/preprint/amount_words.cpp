/*
 * Turns an amount into words by rounding it once, cutting its integer part into groups of three
 * digits and wording each group by itself. Amount_In_Words does the rounding and the splitting,
 * then calls the Arabic or the English group function with the group's value and its scale (0 for
 * units, 4 for trillions). The groups are joined from the highest down, followed by the fraction
 * in digits and the closing text. An empty group text means a group of zero and is skipped.
 */
#include "reporting/preprint/amount_words.h"

#include <array>
#include <cmath>
#include <vector>

namespace zyl {

namespace {

// The digit itself is the index in these tables, so index 0 holds an empty word to keep the others
// in place.
const std::array<const char*, 10> kAr_Units = {"", "واحد", "إثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"};
const std::array<const char*, 10> kAr_Tens = {"", "عشرة", "عشرون", "ثلاثون", "أربعون", "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};
const std::array<const char*, 10> kAr_Hundreds = {"",        "مئة",     "مائتان",  "ثلاثمائة", "أربعمائة",
                                                  "خمسمائة", "ستمائة", "سبعمائة", "ثمانمائة", "تسعمائة"};
// Per scale (thousands .. trillions): the word for one, for two, for three to ten, for eleven and more.
const std::array<std::array<const char*, 4>, 4> kAr_Scales = {{
    {"ألف", "ألفان", "آلاف", "ألف"},
    {"مليون", "مليونان", "ملايين", "مليون"},
    {"مليار", "ملياران", "مليارات", "مليار"},
    {"تريليون", "تريليونان", "تريليونات", "تريليون"},
}};
// The blank stands before the letter only, since the Arabic "and" is written attached to the word
// after it.
constexpr const char* kAr_Joint = " و";

const std::array<const char*, 10> kEn_Units = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
// Indexed by the units digit of 11 to 19; ten itself comes from kEn_Tens[1].
const std::array<const char*, 10> kEn_Teens = {"",        "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                               "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const std::array<const char*, 10> kEn_Tens = {"", "Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
const std::array<const char*, 4> kEn_Scales = {"Thousand", "Million", "Billion", "Trillion"};
constexpr const char* kEn_Joint = " and ";

// Pieces joined by single blanks (a piece starting or ending with a blank brings none more).
void Aw_Append(std::string& text, std::string_view piece) {
  // An empty piece has no front() to read, and it must not leave a stray blank either.
  if (piece.empty()) return;
  if (!text.empty() && text.back() != ' ' && piece.front() != ' ') text += ' ';
  text += piece;
}

// Units are read before tens: 234 gives "مائتان وأربعة وثلاثون". `v` must be 0 to 999 and `scale`
// 0 to 4.
std::string Aw_Arabic_Group(int v, int scale) {
  if (v == 0) return {};
  const int u = v % 10, t = v / 10 % 10, h = v / 100;
  // One and two of a scale are the scale's own word with no number before it: 2000 is "ألفان". The
  // whole group is compared, so 102 thousand does not stop here.
  if (scale > 0 && (v == 1 || v == 2)) return kAr_Scales[scale - 1][v - 1];
  std::string rest;
  // Eleven and twelve take special unit words, not those of kAr_Units.
  if ((u == 1 || u == 2) && t == 1) {
    rest = std::string(u == 1 ? "أحد" : "إثنا") + " " + kAr_Tens[1];
  } else {
    if (u > 0) rest = kAr_Units[u];
    if (t >= 2 && u > 0) rest += kAr_Joint;
    if (t == 1 && u > 0) rest += " ";
    if (t > 0) rest += kAr_Tens[t];
  }
  std::string text;
  if (h > 0) {
    text = kAr_Hundreds[h];
    if (!rest.empty()) text += kAr_Joint + rest;
  } else {
    text = rest;
  }
  // The group's full value picks the form: 5 thousand takes "آلاف", 15 thousand takes "ألف".
  if (scale > 0) text += std::string(" ") + kAr_Scales[scale - 1][v <= 10 ? 2 : 3];
  return text;
}

std::string Aw_English_Group(int v, int scale) {
  if (v == 0) return {};
  const int u = v % 10, t = v / 10 % 10, h = v / 100;
  std::string rest;
  if (t == 1 && u > 0) {
    rest = kEn_Teens[u];
  } else {
    if (t > 0) rest = kEn_Tens[t];
    if (u > 0) Aw_Append(rest, kEn_Units[u]);
    // "and" comes only after a hundreds word: 205 is "Two Hundred and Five", while 45 stays "Forty
    // Five".
    if (!rest.empty() && h > 0) rest = "and " + rest;
  }
  std::string text;
  if (h > 0) text = std::string(kEn_Units[h]) + " Hundred";
  Aw_Append(text, rest);
  if (scale > 0) Aw_Append(text, kEn_Scales[scale - 1]);
  return text;
}

}  // namespace

std::string Amount_In_Words(int language, int decimals, std::string_view currency_name, std::string& out,
                            std::string_view arabic_closing, std::string_view latin_closing, long double amount) {
  const bool arabic = language == 0;
  out.clear();
  // Every decimal the currency has (a long double holds about 18 digits, so no more than 15).
  decimals = std::max(0, std::min(decimals, 15));
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The fraction rounded, carrying into the integer part when it rounds up to a whole.
  const long double whole = std::fabs(amount);
  // Infinity and NaN leave the text empty; casting them to an integer further down would be
  // undefined.
  if (!std::isfinite(whole)) return out;
  long double integer = std::floor(whole);
  long double rounded = std::round((whole - integer) * scale);
  // With 0 decimals the scale is 1, so a fraction that rounds up always carries: 2.5 becomes 3 and
  // no fraction is left to write.
  if (rounded >= scale) {
    integer += 1;
    rounded -= scale;
  }
  // Tested after the carry, because rounding can itself lift an amount just under 10^15 to the
  // limit. Below it, five groups hold every digit.
  if (integer >= 1e15L) return out;
  const long long fraction = static_cast<long long>(rounded);
  unsigned long long n = static_cast<unsigned long long>(integer);

  std::vector<std::string> groups;  // trillions first
  // Takes the lowest three digits each time and inserts in front: 1234005 yields 5, 234 and 1, and
  // is read as 1, 234, 5.
  for (int g = 0; g < 5; ++g) {
    const int v = static_cast<int>(n % 1000);
    n /= 1000;
    std::string text = arabic ? Aw_Arabic_Group(v, g) : Aw_English_Group(v, g);
    if (!text.empty()) groups.insert(groups.begin(), std::move(text));
  }
  std::string text;
  for (const std::string& g : groups) {
    if (text.empty())
      text = g;
    else
      text += arabic ? kAr_Joint + g : " " + g;
  }
  if (fraction > 0) {
    std::string digits = std::to_string(fraction);
    // Leading zeros keep the fraction's value readable: 5 hundredths is written "05 / 100".
    if (static_cast<int>(digits.size()) < decimals) digits.insert(0, decimals - digits.size(), '0');
    // An integer part of 0: the text starts with the joint, without a leading blank.
    const std::string joint = arabic ? kAr_Joint : kEn_Joint;
    text += text.empty() ? joint.substr(1) : joint;
    text += digits + " / " + std::to_string(static_cast<long long>(scale)) + " " + std::string(currency_name);
  }
  Aw_Append(text, arabic ? arabic_closing : latin_closing);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  out = text;
  return out;
}

}  // namespace zyl
