#include "foundation/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "foundation/text.h"

namespace zyl {

namespace {

constexpr int kSignificantDigits = 15;

std::string To_Chars(long double n, std::chars_format fmt, int precision) {
  char buf[5000];
  const auto res = std::to_chars(buf, buf + sizeof buf, n, fmt, precision);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

// Reads a whole text as a number; false when any of it is not part of the number.
bool From_Chars(std::string_view text, long double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  long double v = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

long double No_Negative_Zero(long double n) {
  return n == 0 ? 0.0L : n;
}

// Writes "-" and the digits of a negative amount as "(" digits ")".
std::string Wrap_Negative(std::string text, bool parentheses) {
  if (parentheses && !text.empty() && text.front() == '-') return "(" + text.substr(1) + ")";
  return text;
}

// The digits after "." of the number's own text, without trailing zeros.
std::string Fraction_Digits(long double n) {
  const std::string t = Num2Text(n);
  const auto dot = t.find('.');
  if (dot == std::string::npos) return {};
  std::string frac = t.substr(dot + 1);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Text and number

namespace {

// The powers of ten held exactly (10^18 < 2^64).
constexpr long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                   1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

// The number of a plain decimal text ("-"? digits ("." digits)?, at most 18 digits in all), or false
// for any other text. Such a text's digits make an integer held exactly, and so is the power of ten
// below it; one correctly rounded division then gives the very value the general reading gives (the
// nearest long double to the decimal), without its cost: dates and amounts are read this way many
// times in every save.
bool Plain_Decimal(std::string_view text, long double& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  unsigned long long whole = 0;
  int digits = 0, fraction = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 18) return false;
      whole = whole * 10 + static_cast<unsigned>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0 && digits > 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (digits == 0 || fraction == 0) return false;
  long double v = static_cast<long double>(whole);
  if (fraction > 0) v /= kPowers[fraction];
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool Storable_Number(long double n) {
  return std::isfinite(n) && std::fabs(n) <= static_cast<long double>(std::numeric_limits<double>::max());
}

bool Fits_Number_Column(long double n, int digits, int decimals) {
  if (!Storable_Number(n)) return false;
  if (digits <= 0) return true;
  decimals = std::max(decimals, 0);
  const long double limit = std::pow(10.0L, std::max(digits - decimals, 0));
  if (std::fabs(n) >= limit) return false;
  return std::fabs(Round_Num(decimals, n)) < limit;
}

long double Text2Num(std::string_view text) {
  if (long double plain = 0; Plain_Decimal(text, plain)) return plain;
  std::string t = Remove_Spaces(text);
  std::size_t lead = 0;
  while (lead < t.size() && t[lead] == '0') ++lead;
  t.erase(0, lead);
  if (t.empty()) return 0;
  long double v = 0;
  return From_Chars(t, v) ? v : 0.0L;
}

long double Str2Num(std::string_view text) {
  return Text2Num(text);
}

long long Text2Int(std::string_view text) {
  const long double v = std::truncl(Text2Num(text));
  if (v >= 9.2e18L || v <= -9.2e18L) return 0;
  return static_cast<long long>(v);
}

long long Str2Int(std::string_view text) {
  return Text2Int(text);
}

std::string Num2Text(long double n) {
  if (!std::isfinite(n)) return "0";
  n = No_Negative_Zero(n);
  // Nearly every amount is a double (every engine gives one). Both conversions are exact, so the
  // double's gives the same digits as the long double's, many times faster; its text holds only
  // digits, "-" and ".", which trimming and upper-casing leave as they are.
  if (const double d = static_cast<double>(n); static_cast<long double>(d) == n) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, kSignificantDigits);
    if (res.ec == std::errc() && std::find(buf, res.ptr, 'e') != res.ptr)
      res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, kSignificantDigits);
    if (res.ec == std::errc()) return std::string(buf, res.ptr);
  }
  std::string t = To_Chars(n, std::chars_format::general, kSignificantDigits);
  if (t.find_first_of("eE") != std::string::npos)
    t = To_Chars(n, std::chars_format::fixed, kSignificantDigits);
  return Trim_Upper(t);
}

std::string Num2Str(long double n) {
  return Num2Text(n);
}

long long Num2Int(long double n) {
  return Text2Int(Num2Text(n));
}

// The rounding is done on the decimal digits of the number, not on its binary value: 10.125 is held
// exactly in binary and a binary round-half-even would give 10.12, and 1.005 is held as
// 1.00499999999999989... and would give 1.00. Taking the 15 significant digits first (the precision
// every number text of the system carries) and rounding those half away from zero gives the amounts
// users and stored totals expect.
long double Round_Num(int decimals, long double n) {
  if (decimals < 0 || !std::isfinite(n) || n == 0) return n;
  // A whole number below 10^15 has all its 15 significant digits before the point: rounding it to
  // any decimals gives it back (every zero amount of a line, every count), without the text round.
  if (std::fabs(n) < 1e15L && n == std::truncl(n)) return n;
  // An amount already at those decimals (its scaled value a whole number below 10^15, as nearly every
  // typed amount is) lies far closer to that decimal than half its 15th digit: the digit round would
  // give exactly that decimal, and one correctly rounded division gives it too.
  if (decimals <= 18) {
    const long double scale = kPowers[decimals];
    const long double scaled = n * scale;
    if (scaled != 0 && std::fabs(scaled) < 1e15L && scaled == std::truncl(scaled)) return scaled / scale;
  }
  // A sum of amounts is seldom exact in binary, yet its scaled value lies within 0.005 of its 15
  // significant digits' while below 10^12 (half a unit of the 15th digit): away from a half, both
  // round to the same whole, and one correctly rounded division gives the decimal. Reports round
  // every running and group total this way, so the digit text below is kept for the near halves.
  if (decimals <= 18) {
    const long double scaled = std::fabs(n) * kPowers[decimals];
    if (scaled < 1e12L) {
      const long double whole = std::floor(scaled);
      const long double fraction = scaled - whole;
      if (std::fabs(fraction - 0.5L) > 0.01L) {
        const long double r = (fraction > 0.5L ? whole + 1 : whole) / kPowers[decimals];
        return No_Negative_Zero(n < 0 ? -r : r);
      }
    }
  }
  const bool negative = n < 0;
  // "d.dddddddddddddde+XX": 15 significant digits and the decimal exponent of the first one.
  const std::string sci = To_Chars(std::fabs(n), std::chars_format::scientific, kSignificantDigits - 1);
  const auto e_pos = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e_pos - 2);
  int exponent = 0;
  std::from_chars(sci.data() + e_pos + 1 + (sci[e_pos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);

  // Digit k stands for 10^(exponent - k); keep those down to 10^-decimals.
  const long keep = static_cast<long>(exponent) + decimals + 1;
  long double magnitude = 0;
  if (keep >= static_cast<long>(digits.size())) {
    From_Chars(digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1), magnitude);
  } else if (keep >= 0) {
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    if (kept.empty()) kept = "0";
    long double whole = 0;
    From_Chars(kept, whole);
    if (up) whole += 1;
    // whole has at most 15 digits, so it and the text below are exact.
    From_Chars(To_Chars(whole, std::chars_format::fixed, 0) + "e" + std::to_string(-decimals), magnitude);
  }
  return No_Negative_Zero(negative ? -magnitude : magnitude);
}

long double Round_Non_Zero(int decimals, long double n) {
  return n == 0 ? 0 : Round_Num(decimals, n);
}

std::string Num2Zero_Text(int width, long double n) {
  return Pad_Left(Num2Text(n), U'0', width);
}
std::string Int2Zero_Text(long long n, int width) {
  return Pad_Left(std::to_string(n), U'0', width);
}
std::string Int2Zero_Text4(long long n) {
  return Int2Zero_Text(n, 4);
}
std::string Zero_Text3(std::string_view text) {
  return Pad_Left(text, U'0', 3);
}
std::string Num2Zero_Text3(long double n) {
  return Num2Zero_Text(3, n);
}

std::string Num2Fixed_Text(int decimals, long double n) {
  if (!std::isfinite(n)) return "0";
  const long double r = No_Negative_Zero(Round_Num(decimals, n));
  if (decimals <= 0) return To_Chars(No_Negative_Zero(std::truncl(r)), std::chars_format::fixed, 0);
  return To_Chars(r, std::chars_format::fixed, decimals);
}

std::string Fix_Decimals_Text(std::string_view text, int decimals) {
  std::string t = Trim_Upper(text);
  if (t.empty() && decimals > 0) t = "0";
  const auto dot = t.find('.');
  const std::string whole = t.substr(0, dot);
  if (decimals <= 0) return whole;
  std::string frac = dot == std::string::npos ? std::string() : t.substr(dot + 1);
  frac.resize(static_cast<std::size_t>(decimals), '0');
  return whole + "." + frac;
}

// Amounts are rounded to the shown decimals before they are written, so that a shown amount is
// the rounded amount (cutting the text would show 2.675 as 2.67 and 0.999 as 0.99).
std::string Num2Decimals_Text(int decimals, bool parentheses, long double n) {
  return Wrap_Negative(Fix_Decimals_Text(Num2Text(Round_Num(decimals, n)), decimals), parentheses);
}

std::string Num2Thousands_Text(int decimals, bool parentheses, long double n) {
  std::string t = Fix_Decimals_Text(Num2Text(Round_Num(decimals, n)), decimals);
  const std::size_t start = (!t.empty() && t.front() == '-') ? 1 : 0;
  std::size_t end = t.find('.');
  if (end == std::string::npos) end = t.size();
  for (std::size_t i = end; i > start + 3; i -= 3) t.insert(i - 3, ",");
  return Wrap_Negative(t, parentheses);
}

std::string Normal_Num_Text(std::string_view text, T_Logic zero_fill, int width) {
  const std::string t = Num2Text(Text2Num(text));
  return zero_fill == '1' ? Pad_Left(t, U'0', width) : t;
}

std::string Next_Num_Text(std::string_view text, T_Logic zero_fill, int width) {
  const std::string t = Num2Text(Text2Num(text) + 1);
  if (zero_fill != '1') return t;
  return Pad_Left(t, U'0', width > 0 ? width : Text_Length(text));
}

// The fraction is read from the number's own 15-digit text rather than from the computed fraction,
// whose binary noise (12.05 - 12 = 0.0500000000000007) would count as digits.
int Decimals_Count(long double n) {
  return static_cast<int>(Fraction_Digits(n).size());
}

long double Frac_Num(long double n) {
  return n - std::truncl(n);
}

long long Fraction_Digits_Value(long double n) {
  return Text2Int(Fraction_Digits(n));
}

std::string Fraction_Digits_Text(int width, long double n) {
  return Pad_Right(Fraction_Digits(n), U'0', width);
}

long double Power_Num(int count, long double n) {
  long double r = 1;
  for (int i = 0; i < count; ++i) r *= n;
  return r;
}

long double Max_Num(long double a, long double b) {
  return a > b ? a : b;
}
long double Min_Num(long double a, long double b) {
  return a < b ? a : b;
}
long long Max_Int(long double a, long double b) {
  return std::max(Num2Int(a), Num2Int(b));
}
long long Min_Int(long double a, long double b) {
  return std::min(Num2Int(a), Num2Int(b));
}

// ---------------------------------------------------------------------------------------------
// Operators

long double Safe_Div(long double x, long double y) {
  return y == 0 ? 0 : x / y;
}

long double Round_Div(long double x, long double y) {
  if (x <= 0 || y <= 0) return 0;
  return static_cast<long double>(Num2Int(x / y));
}

long double Num_Mod(long double x, long double y) {
  if (x <= 0 || y <= 0) return 0;
  long double k = std::floor(x / y);
  if ((k + 1) * y <= x) k += 1;
  if (k * y > x) k -= 1;
  return static_cast<long double>(Num2Int(x - k * y));
}

long double Apply_Num_Operator(std::string_view op, long double x, long double y) {
  if (op == "+") return x + y;
  if (op == "-") return x - y;
  if (op == "*") return x * y;
  if (op == "/") return Safe_Div(x, y);
  return 0;
}

T_Logic Is_Between_Logic(long double x, long double low, long double high) {
  return Boolean2Logic(low <= x && x <= high);
}
T_Logic Is_Num_Between_Logic(long double x, long double low, long double high) {
  return Is_Between_Logic(x, low, high);
}
T_Logic Is_Date_Between_Logic(std::string_view text, std::string_view low, std::string_view high) {
  return Boolean2Logic(low <= text && text <= high);
}

// ---------------------------------------------------------------------------------------------
// Base 36

std::string Num2Base36(long double n) {
  if (!std::isfinite(n)) return "0";
  long double m = std::fabs(std::truncl(n));
  if (m < 1) return "0";
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  // Serials and ids (several to every record saved) fit a machine integer, whose division is many
  // times cheaper than the long double one.
  if (m < 9.2e18L) {
    for (auto k = static_cast<unsigned long long>(m); k != 0; k /= 36) out.push_back(kDigits[k % 36]);
    std::reverse(out.begin(), out.end());
    return out;
  }
  while (m >= 1) {
    out.push_back(kDigits[static_cast<int>(std::fmod(m, 36.0L))]);
    m = std::floor(m / 36);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::string Text2Base36_Code(std::string_view text) {
  return Pad_Left(Num2Base36(static_cast<long double>(Text2Int(text))), U'0', 2);
}

// ---------------------------------------------------------------------------------------------
// Time of day

std::string Get_Time_Text() {
  // Every row written carries the time: the text of the last second asked for serves again within it.
  thread_local std::time_t last = static_cast<std::time_t>(-1);
  thread_local std::string text;
  const std::time_t now = std::time(nullptr);
  if (now != last || text.empty()) {
    std::tm tm{};
    localtime_r(&now, &tm);
    text = Int2Zero_Text(tm.tm_hour, 2) + ":" + Int2Zero_Text(tm.tm_min, 2) + ":" + Int2Zero_Text(tm.tm_sec, 2);
    last = now;
  }
  return text;
}

T_Time_Rec Split_Time_Text(std::string_view text, std::string_view separator) {
  T_Time_Rec rec;
  std::string t = Trim_Upper(text);
  static const struct {
    std::string_view mark;
    int half;
  } kMarks[] = {{"AM", 0}, {"ص", 0}, {"PM", 1}, {"م", 1}};
  for (const auto& m : kMarks) {
    const int p = Pos_Text(m.mark, t);
    if (p > 0) {
      rec.day_half = m.half;
      t = Copy_Text(t, 1, p - 1);
      break;
    }
  }
  if (separator.empty()) {
    rec.hours = static_cast<int>(Text2Int(t));
    return rec;
  }
  T_Strings parts;
  Split_By_Text(t, separator, parts);
  auto part = [&](std::size_t i) { return i < parts.size() ? static_cast<int>(Text2Int(parts[i])) : 0; };
  rec.hours = part(0);
  rec.minutes = part(1);
  rec.seconds = part(2);
  return rec;
}

// 12 PM is noon (12) and 12 AM is midnight (0); adding 12 to every PM hour would write 12:30 PM as
// the impossible 24:30.
std::string Time_Text2_24H(std::string_view text, std::string_view separator) {
  const T_Time_Rec rec = Split_Time_Text(text, separator);
  int hours = rec.hours;
  if (rec.day_half == 1 && hours < 12) hours += 12;
  if (rec.day_half == 0 && hours == 12) hours = 0;
  std::string out = Int2Zero_Text(hours, 2);
  out.append(separator);
  out += Int2Zero_Text(rec.minutes, 2);
  out.append(separator);
  out += std::to_string(rec.seconds);
  return out;
}

long double Time_Text2Num(std::string_view text) {
  const T_Time_Rec rec = Split_Time_Text(text, ":");
  return rec.hours + rec.minutes / 100.0L + rec.seconds / 60.0L / 100.0L;
}

// ---------------------------------------------------------------------------------------------
// Password policy

T_Result Check_Password(std::string_view password, int min_length, T_Logic compound) {
  if (min_length > 0 && Text_Length(password) < min_length) return PASSWORD_TOO_SHORT;
  if (compound == '1' && Is_Compound_Text_Logic(password) == '0') return PASSWORD_NOT_COMPOUND;
  return 0;
}

T_Logic Is_Compound_Text_Logic(std::string_view text) {
  bool letter = false, digit = false, other = false;
  for (char32_t c : Utf8_To_U32(Trim_Text(text))) {
    if (Is_Digit_Char(c))
      digit = true;
    else if (Is_Letter_Char(c))
      letter = true;
    else
      other = true;
  }
  return Boolean2Logic(letter && digit && other);
}

}  // namespace zyl
