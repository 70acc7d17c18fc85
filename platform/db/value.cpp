/*
 * Reads a database value as text, an integer, a real number or bytes, whatever kind it holds.
 * Numbers become text in number_text and text becomes a number in parse_number, both built on
 * charconv, so the locale plays no part. Text is reached through text_view, which gives held and
 * lent characters alike. Null and unreadable text give an empty or zero result instead of an
 * error.
 */
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zyl::platform {

namespace {

std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::int64_t clamp_to_int64(long double v) {
  if (std::isnan(v)) return 0;
  // Truncation toward zero, kept inside the range so the conversion is defined.
  if (v >= 9.2233720368547758e18L) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2233720368547758e18L) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

}  // namespace

std::string number_text(long double value) {
  if (std::isnan(value) || std::isinf(value)) return "0";
  if (value == 0) return "0";
  char buffer[64];
  // From 1e-6 up to, but not including, 1e15 a number is written out in full; outside that range
  // it may take an exponent, so 1e15 gives "1e+15".
  const auto fmt = std::fabs(value) >= 1e15L || std::fabs(value) < 1e-6L ? std::chars_format::general
                                                                         : std::chars_format::fixed;
  std::to_chars_result r;
  if (fmt == std::chars_format::general) {
    r = std::to_chars(buffer, buffer + sizeof buffer, value, fmt, 15);
  } else {
    // Fixed notation with enough decimals for 15 significant digits, then trailing zeros dropped.
    const int int_digits =
        std::fabs(value) < 1 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    // 12.5 has 2 integer digits, which leaves 13 decimals: "12.5000000000000", cut below to
    // "12.5".
    const int decimals = std::max(0, 15 - int_digits);
    r = std::to_chars(buffer, buffer + sizeof buffer, value, fmt, decimals);
  }
  std::string text(buffer, r.ptr);
  // With 15 integer digits there are no decimals and no point, and stripping would change the
  // number: 123456789012340 would lose its last zero.
  if (fmt == std::chars_format::fixed && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

bool parse_number(std::string_view text, long double& out) {
  // Zeroed before any return, because as_integer and as_real ignore the result and just use the
  // number.
  out = 0;
  text = trim_blanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  long double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text: "12abc" stops at the "a" and is refused, as is a number
  // out of range.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string_view Value::text_view() const {
  if (const auto* held = std::get_if<std::string>(&data_)) return *held;
  if (const auto* lent = std::get_if<Lent_Text>(&data_)) return lent->text;
  return {};
}

bool Value::operator==(const Value& other) const {
  if (kind() != other.kind()) return false;
  // Held and lent texts are different alternatives of the variant, which would compare unequal, so
  // their characters are compared instead.
  if (kind() == Value_Kind::Text) return text_view() == other.text_view();
  return data_ == other.data_;
}

std::string Value::as_text() const {
  switch (kind()) {
    case Value_Kind::Null:
      return {};
    case Value_Kind::Integer:
      return std::to_string(std::get<std::int64_t>(data_));
    case Value_Kind::Real:
      return number_text(std::get<long double>(data_));
    case Value_Kind::Text:
      return std::string(text_view());
    case Value_Kind::Blob: {
      const auto& b = std::get<Bytes>(data_);
      return std::string(b.begin(), b.end());
    }
  }
  return {};
}

std::int64_t Value::as_integer() const {
  switch (kind()) {
    case Value_Kind::Integer:
      return std::get<std::int64_t>(data_);
    case Value_Kind::Real:
      return clamp_to_int64(std::get<long double>(data_));
    case Value_Kind::Text: {
      const std::string_view t = text_view();
      std::int64_t i = 0;
      const auto s = trim_blanks(t);
      const auto r = std::from_chars(s.data(), s.data() + s.size(), i);
      // Whole numbers are read exactly here. The rest go through a real number: "12.7" stops at
      // the point and ends as 12; "99999999999999999999" overflows and ends as the largest
      // integer.
      if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return i;
      long double v = 0;
      parse_number(t, v);
      return clamp_to_int64(v);
    }
    default:
      return 0;
  }
}

long double Value::as_real() const {
  switch (kind()) {
    case Value_Kind::Integer:
      return static_cast<long double>(std::get<std::int64_t>(data_));
    case Value_Kind::Real:
      return std::get<long double>(data_);
    case Value_Kind::Text: {
      long double v = 0;
      parse_number(text_view(), v);
      return v;
    }
    default:
      return 0;
  }
}

Bytes Value::as_blob() const {
  if (const auto* b = blob_ptr()) return *b;
  // Other kinds give the bytes of their text: the integer 12 becomes 0x31 0x32, and null an empty
  // blob.
  const std::string t = as_text();
  return Bytes(t.begin(), t.end());
}

}  // namespace zyl::platform
