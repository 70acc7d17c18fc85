#include "foundation/param_list.h"

#include <cmath>

#include "foundation/name_keys.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

// The text before the first "=", or the whole line when it has none.
std::string Name_Part(std::string_view line) {
  std::size_t eq = line.find('=');
  return std::string(eq == std::string_view::npos ? line : line.substr(0, eq));
}

// The text after the first "=", or the whole line when it has none.
std::string Value_Part(std::string_view line) {
  std::size_t eq = line.find('=');
  return std::string(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

// Whether a name, trimmed and upper-cased, is the key (trimmed and upper-cased already): Key_Text of
// the name compared with the key, without making a text. Parameter look-ups run on every read.
bool Same_Key(std::string_view name, std::string_view key) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t b = 0, e = name.size();
  while (b < e && blank(name[b])) ++b;
  while (e > b && blank(name[e - 1])) --e;
  if (e - b != key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char c = name[b + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    if (c != key[i]) return false;
  }
  return true;
}

long long Truncate_To_Int(long double n) {
  if (!(n > -9.2e18L && n < 9.2e18L)) return n < 0 ? -1 : 0;
  return static_cast<long long>(std::trunc(n));
}

// The line's name as a look-up key: the text before the first "=" (the whole line without one),
// trimmed, ASCII letters upper-cased (what Same_Key compares with a key).
std::string Line_Key(std::string_view line) {
  return Trim_Upper(line.substr(0, line.find('=')));
}

// Lists shorter than this are walked: cheaper than an index.
constexpr std::size_t kIndexed_From = 12;

}  // namespace

std::string Param_Line(std::string_view name, std::string_view value) {
  return Key_Text(name) + "=" + std::string(value);
}

std::string Param_Line_Name(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return "";
  return Trim_Text(line.substr(0, eq));
}

std::string Param_Line_Value(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return "";
  return std::string(line.substr(eq + 1));
}

// ---------------------------------------------------------------------------------------------
// Finding lines

int o_param_list::first_line_named(const std::string& key) const {
  if (f_lines.size() < kIndexed_From) {
    for (std::size_t i = 0; i < f_lines.size(); ++i)
      if (Same_Key(std::string_view(f_lines[i]).substr(0, f_lines[i].find('=')), key)) return static_cast<int>(i);
    return -1;
  }
  if (!f_index_ok) {
    f_index.clear();
    for (std::size_t i = 0; i < f_lines.size(); ++i) f_index.try_emplace(Line_Key(f_lines[i]), static_cast<int>(i));
    f_index_ok = true;
  }
  const auto found = f_index.find(key);
  return found == f_index.end() ? -1 : found->second;
}

void o_param_list::index_appended_line() const {
  if (f_index_ok) f_index.try_emplace(Line_Key(f_lines.back()), static_cast<int>(f_lines.size()) - 1);
}

int o_param_list::index_of_name(std::string_view name) const {
  const std::string key = Key_Text(name);
  // A named line (with "=") is what the index finds; a line without "=" matches only the empty key.
  if (!key.empty()) {
    const int first = first_line_named(key);
    if (first < 0) return -1;
    if (f_lines[static_cast<std::size_t>(first)].find('=') != std::string::npos) return first;
  }
  for (int i = 0; i < count(); ++i) {
    // Param_Line_Name upper-cased: a line without "=" has the empty name.
    const std::string_view l = line(i);
    const std::size_t eq = l.find('=');
    if (eq == std::string_view::npos ? key.empty() : Same_Key(l.substr(0, eq), key)) return i;
  }
  return -1;
}

int o_param_list::index_of_pair(std::string_view name, std::string_view value) const {
  const std::string key = Key_Text(name);
  const std::string upper_value = Upper_Text(value);
  for (int i = 0; i < count(); ++i) {
    const std::string& l = line(i);
    if (l.find('=') == std::string::npos) continue;
    if (Key_Text(Name_Part(l)) == key && Upper_Text(Value_Part(l)) == upper_value) return i;
  }
  return -1;
}

bool o_param_list::is_exist(std::string_view name) const {
  return index_of_name(name) >= 0;
}

bool o_param_list::is_all_exist(std::string_view name, std::string_view value) const {
  return index_of_pair(name, value) >= 0;
}

std::string o_param_list::get_name(int index) const {
  return Name_Part(line(index));
}

std::string o_param_list::get_value(int index) const {
  return Value_Part(line(index));
}

void o_param_list::set_value(int index, std::string_view value) {
  f_lines.at(static_cast<std::size_t>(index)) = get_name(index) + "=" + std::string(value);
  f_index_ok = false;
}

// ---------------------------------------------------------------------------------------------
// Writing

int o_param_list::add_param(std::string_view name, std::string_view value) {
  int index = f_accept_duplication ? index_of_pair(name, value) : index_of_name(name);
  if (index >= 0) return index;
  f_lines.push_back(Param_Line(name, value));
  index_appended_line();
  return count() - 1;
}

int o_param_list::put_param(std::string_view name, std::string_view value) {
  int index = add_param(name, value);
  std::string& line = f_lines[static_cast<std::size_t>(index)];
  std::string replaced = Param_Line(name, value);
  // The same name keeps the index right; another (a different spelling of it) makes it again.
  if (f_index_ok && Line_Key(line) != Line_Key(replaced)) f_index_ok = false;
  line = std::move(replaced);
  return index;
}

int o_param_list::add_param_text(std::string_view name, std::string_view text) {
  return put_param(name, text);
}

int o_param_list::add_param_num(std::string_view name, long double number) {
  return put_param(name, Num2Text(number));
}

int o_param_list::add_param_int(std::string_view name, long long number) {
  return put_param(name, Num2Text(static_cast<long double>(number)));
}

int o_param_list::add_param_date(std::string_view name, std::string_view date) {
  return put_param(name, date);
}

int o_param_list::add_param_logic(std::string_view name, T_Logic value) {
  return put_param(name, std::string(1, value));
}

int o_param_list::add_param_boolean(std::string_view name, bool value) {
  return put_param(name, value ? "1" : "0");
}

void o_param_list::remove(std::string_view name) {
  int index = index_of_name(name);
  if (index >= 0) {
    f_lines.erase(f_lines.begin() + index);
    f_index_ok = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Reading

// The whole name is compared. Matching the start of a line instead let COMP answer the value of
// COMP_ID whenever that line came first, and a removed key answer the value of a longer key that
// begins with it.
std::string o_param_list::get_param_text(std::string_view name) const {
  const std::string key = Key_Text(name);
  if (key.empty()) {
    for (const std::string& l : f_lines)
      if (Same_Key(std::string_view(l).substr(0, l.find('=')), key)) return Value_Part(l);
    return "";
  }
  const int first = first_line_named(key);
  return first < 0 ? std::string() : Value_Part(f_lines[static_cast<std::size_t>(first)]);
}

std::string o_param_list::get_param_exact_text(std::string_view name) const {
  return get_param_text(name);
}

long double o_param_list::get_param_num(std::string_view name) const {
  std::string text = get_param_text(name);
  if (Is_Empty_Text(text)) return -1;
  return Text2Num(text);
}

long long o_param_list::get_param_int(std::string_view name) const {
  return Truncate_To_Int(get_param_num(name));
}

long long o_param_list::assign_asint(std::string_view name, long long default_value) const {
  return is_exist(name) ? get_param_int(name) : default_value;
}

long double o_param_list::assign_asnum(std::string_view name, long double default_value) const {
  return is_exist(name) ? get_param_num(name) : default_value;
}

std::string o_param_list::get_param_date(std::string_view name) const {
  return get_param_text(name);
}

T_Logic o_param_list::get_param_logic(std::string_view name) const {
  const std::string key = Key_Text(name);
  if (key.empty()) return Text2Logic(get_param_text(name));
  // Text2Logic of get_param_text, read where the line stands: switches are asked on every read.
  const int first = first_line_named(key);
  if (first < 0) return Boolean2Logic(false);
  const std::string_view line = f_lines[static_cast<std::size_t>(first)];
  const std::size_t eq = line.find('=');
  const std::string_view value = Trimmed_Name(eq == std::string_view::npos ? line : line.substr(eq + 1));
  return Boolean2Logic(!value.empty() && value > "0");
}

bool o_param_list::get_param_boolean(std::string_view name) const {
  return Text2Boolean(get_param_text(name));
}

bool o_param_list::is_match(std::string_view names, std::string_view values) const {
  T_Strings name_parts = Semicolon_Text2List(names);
  T_Strings value_parts = Semicolon_Text2List(values);
  if (name_parts.size() != value_parts.size()) return false;
  for (std::size_t i = 0; i < name_parts.size(); ++i)
    if (get_param_text(name_parts[i]) != value_parts[i]) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Secrets

void o_param_list::set_secret(std::string_view name, bool secret) {
  if (secret)
    f_secret_names.insert(Key_Text(name));
  else
    f_secret_names.erase(Key_Text(name));
}

bool o_param_list::is_secret(std::string_view name) const {
  return f_secret_names.count(Key_Text(name)) > 0;
}

bool o_param_list::is_secret_line(const std::string& l) const {
  return !f_secret_names.empty() && f_secret_names.count(Key_Text(Name_Part(l))) > 0;
}

// ---------------------------------------------------------------------------------------------
// Whole-list conversions

void o_param_list::assign_from(const o_param_list& other) {
  f_lines = other.f_lines;
  f_index_ok = false;
  // A secret copied in stays secret here.
  f_secret_names.insert(other.f_secret_names.begin(), other.f_secret_names.end());
}

T_Strings o_param_list::param2ini() const {
  T_Strings result;
  for (const std::string& l : f_lines)
    if (!is_secret_line(l)) result.push_back(l);
  return result;
}

void o_param_list::ini2param(const T_Strings& lines) {
  f_lines = lines;
  f_index_ok = false;
}

std::string o_param_list::param2text() const {
  return List2Semicolon_Text(param2ini());
}

void o_param_list::text2param(std::string_view text) {
  f_lines = Semicolon_Text2List(text);
  f_index_ok = false;
}

}  // namespace zyl
