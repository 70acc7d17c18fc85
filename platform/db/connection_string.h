#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zyl::platform {

// A connection string parsed into upper-cased keys and their values:
//   DRIVERID=MYSQL;SERVER=127.0.0.1;DATABASE=gl;USER_NAME=u;PASSWORD={p;w}
// Pairs are separated by ";". A value in braces may hold ";", "=" and blanks; "}}" inside braces is one
// "}". Keys and unbraced values are trimmed.
class Connection_Settings {
 public:
  // False (and the error text set) when the text cannot be read; an empty text is valid and empty.
  bool parse(std::string_view text, std::string& error);

  bool has(std::string_view key) const;
  // The value of the first key present, else "".
  std::string get(std::string_view key) const;
  std::string get_any(std::initializer_list<std::string_view> keys) const;
  void set(std::string_view key, std::string value);
  void erase(std::string_view key);

  const std::map<std::string, std::string>& values() const { return values_; }

  // The driver kind: the DRIVERID value upper-cased, "ORA" read as "ORACLE", "SQLITE" when none given.
  std::string kind() const;

 private:
  std::map<std::string, std::string> values_;
};

// A value written so that it reads back unchanged from a connection string (ours or ODBC's): braced
// when it holds ";", braces, "=" or blanks at its ends, with "}" doubled.
std::string quote_connection_value(std::string_view value);

// The key under which physical connections are shared: the text upper-cased from its "DRIVERID="
// onward, except that password values keep their case, so two users whose passwords differ only in
// letter case never share a connection.
std::string connection_share_key(std::string_view text);

}  // namespace zyl::platform
