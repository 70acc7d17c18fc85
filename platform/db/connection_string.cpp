/*
 * Turns "KEY=VALUE;..." text into a map of settings, writes single values back in that syntax, and
 * derives the key for sharing connections. One scanner does the reading for both parsing and the
 * share key: it hands its callback offsets into the text as well as the decoded value. Parsing
 * uses the value, while the share key uses the offsets to copy stretches of the original text.
 * Lookups upper-case the key they are given, because the map holds its keys in upper case.
 */
#include "platform/db/connection_string.h"

#include <algorithm>

namespace zyl::platform {

namespace {

// Changes ASCII letters only and keeps the length, so an offset found in the result also fits the
// original text.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_password_key(std::string_view key) {
  return key == "PASSWORD" || key == "PWD";
}

// Walks "KEY=VALUE;..." calling on_pair(key_begin, key_end, value_begin, value_end, braced value).
// Answers false on an unterminated brace or a pair without "=".
template <typename F>
bool scan_pairs(std::string_view text, std::string& error, F on_pair) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t eq = text.find('=', i);
    const std::size_t semi = text.find(';', i);
    // With no "=" before the next ";", this stretch is no pair. A blank one is skipped, so ";;"
    // and a trailing ";" are accepted.
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
      const std::string_view rest =
          trim(text.substr(i, semi == std::string_view::npos ? std::string_view::npos : semi - i));
      if (!rest.empty()) {
        error = "connection string: a part without \"=\"";
        return false;
      }
      if (semi == std::string_view::npos) break;
      i = semi + 1;
      continue;
    }
    const std::size_t key_begin = i;
    std::size_t j = eq + 1;
    while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
    std::string value;
    std::size_t value_begin = j;
    std::size_t value_end;
    if (j < text.size() && text[j] == '{') {
      std::size_t k = j + 1;
      bool closed = false;
      while (k < text.size()) {
        if (text[k] == '}') {
          // A doubled "}" is one literal character and the value goes on; a single one closes it.
          // "{a}}b}" gives "a}b".
          if (k + 1 < text.size() && text[k + 1] == '}') {
            value += '}';
            k += 2;
            continue;
          }
          closed = true;
          ++k;
          break;
        }
        value += text[k++];
      }
      if (!closed) {
        error = "connection string: an unterminated \"{\"";
        return false;
      }
      // The range includes both braces: in "PWD={p;w};A=1" it runs from 4 up to 9, while the value
      // is "p;w".
      value_end = k;
      // Searching from behind the closing brace keeps a ";" inside the value from ending the pair.
      const std::size_t next = text.find(';', k);
      if (!trim(text.substr(k, next == std::string_view::npos ? std::string_view::npos : next - k)).empty()) {
        error = "connection string: text after a braced value";
        return false;
      }
      on_pair(key_begin, eq, value_begin, value_end, std::move(value), true);
      i = next == std::string_view::npos ? text.size() : next + 1;
    } else {
      const std::size_t next = text.find(';', j);
      value_end = next == std::string_view::npos ? text.size() : next;
      // Only the value is trimmed; the reported range still holds any trailing blanks.
      value = std::string(trim(text.substr(j, value_end - j)));
      on_pair(key_begin, eq, value_begin, value_end, std::move(value), false);
      i = next == std::string_view::npos ? text.size() : next + 1;
    }
  }
  return true;
}

}  // namespace

bool Connection_Settings::parse(std::string_view text, std::string& error) {
  values_.clear();
  error.clear();
  // Pairs are gathered aside, so a failure halfway leaves the settings empty rather than partly
  // filled.
  std::map<std::string, std::string> parsed;
  const bool ok = scan_pairs(
      text, error, [&](std::size_t kb, std::size_t ke, std::size_t, std::size_t, std::string value, bool) {
        // A repeated key keeps its last value.
        parsed[upper(trim(text.substr(kb, ke - kb)))] = std::move(value);
      });
  if (!ok) return false;
  values_ = std::move(parsed);
  return true;
}

bool Connection_Settings::has(std::string_view key) const {
  return values_.count(upper(key)) != 0;
}

std::string Connection_Settings::get(std::string_view key) const {
  const auto it = values_.find(upper(key));
  return it == values_.end() ? std::string() : it->second;
}

std::string Connection_Settings::get_any(std::initializer_list<std::string_view> keys) const {
  for (const auto key : keys) {
    const auto it = values_.find(upper(key));
    // Presence decides, not content: an empty value under an earlier key wins over a filled one
    // under a later key.
    if (it != values_.end()) return it->second;
  }
  return {};
}

void Connection_Settings::set(std::string_view key, std::string value) {
  values_[upper(key)] = std::move(value);
}

void Connection_Settings::erase(std::string_view key) {
  values_.erase(upper(key));
}

std::string Connection_Settings::kind() const {
  // Trimmed again because braced values and those stored through set() may keep blanks at their
  // ends.
  std::string k = upper(trim(get("DRIVERID")));
  if (k.empty()) return "SQLITE";
  if (k == "ORA") return "ORACLE";
  return k;
}

std::string quote_connection_value(std::string_view value) {
  const bool needs = value.find_first_of(";{}=") != std::string_view::npos ||
                     (!value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                         value.front() == '\t' || value.back() == '\t'));
  if (!needs) return std::string(value);
  // "p;w" becomes "{p;w}" and "a}b" becomes "{a}}b}", which scan_pairs undoes.
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  out += '}';
  return out;
}

std::string connection_share_key(std::string_view text) {
  const std::string up = upper(text);
  const std::size_t at = up.find("DRIVERID=");
  const std::size_t from = at == std::string::npos ? 0 : at;
  const std::string_view part = text.substr(from);
  std::string key;
  std::string error;
  std::size_t copied = 0;
  // Upper-case everything but the password values, taken from the original text.
  const bool ok = scan_pairs(
      part, error, [&](std::size_t kb, std::size_t ke, std::size_t vb, std::size_t ve, std::string, bool) {
        if (!is_password_key(upper(trim(part.substr(kb, ke - kb))))) return;
        // Everything since the last password, other pairs included, is upper-cased up to this
        // value, which then follows as written: "pwd=aB;x=y" gives "PWD=aB;X=Y".
        key += upper(part.substr(copied, vb - copied));
        key += part.substr(vb, ve - vb);
        copied = ve;
      });
  if (!ok) return upper(part);
  // Adds what follows the last password, or the whole part when there is none.
  key += upper(part.substr(copied));
  return key;
}

}  // namespace zyl::platform
