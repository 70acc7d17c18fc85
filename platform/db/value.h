#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zyl::platform {

using Bytes = std::vector<std::uint8_t>;

// The storage kind of one value as it travels to and from a database engine. The order matches the
// alternatives of the variant inside Value.
enum class Value_Kind { Null, Integer, Real, Text, Blob };

// A small typed value: what a parameter binds and what a result cell holds. Text is UTF-8; numbers
// convert to and from text with "." as the decimal separator whatever the process locale says.
//
// A text is held in the value, or lent to it (`Value::lent`): a parameter bound from a text its caller
// keeps alive through the run (a document's cell written as it is) makes no copy. A lent text is a
// Text like any other to every reader; it is only valid while its owner's text is unchanged, so a lent
// value is never kept past the statement it binds, and a result never holds one.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : data_(static_cast<std::int64_t>(v)) {}
  Value(long v) : data_(static_cast<std::int64_t>(v)) {}
  Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
  Value(double v) : data_(static_cast<long double>(v)) {}
  Value(long double v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(std::string_view v) : data_(std::string(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(Bytes v) : data_(std::move(v)) {}

  // The text, not copied: the caller keeps it alive and unchanged while the value is used.
  static Value lent(std::string_view text) {
    Value value;
    value.data_ = Lent_Text{text};
    return value;
  }

  Value_Kind kind() const {
    return data_.index() == kLent ? Value_Kind::Text : static_cast<Value_Kind>(data_.index());
  }
  bool is_null() const { return kind() == Value_Kind::Null; }

  // Conversions never fail: a null reads as "", 0 or an empty blob; unreadable text reads as 0.
  std::string as_text() const;
  std::int64_t as_integer() const;
  long double as_real() const;
  Bytes as_blob() const;

  // Direct access without conversion; nullptr when the value is of another kind. text_ptr answers
  // for a held text only (a result's cells); text_view for every text, held or lent ("" otherwise).
  const std::string* text_ptr() const { return std::get_if<std::string>(&data_); }
  std::string_view text_view() const;
  bool is_lent() const { return data_.index() == kLent; }
  const Bytes* blob_ptr() const { return std::get_if<Bytes>(&data_); }

  // Kind and contents: a lent text equals a held one of the same characters.
  bool operator==(const Value& other) const;

 private:
  struct Lent_Text {
    std::string_view text;
    bool operator==(const Lent_Text&) const = default;
  };
  static constexpr std::size_t kLent = 5;
  std::variant<std::monostate, std::int64_t, long double, std::string, Bytes, Lent_Text> data_;
};

// A number as text: at most 15 significant digits, "." as separator, no exponent for ordinary
// magnitudes, no trailing zeros ("12.5", "-3", "0.1").
std::string number_text(long double value);

// Reads a number written with "." as separator (blanks around it allowed). False, and 0, when the
// text is not one number.
bool parse_number(std::string_view text, long double& out);

}  // namespace zyl::platform
