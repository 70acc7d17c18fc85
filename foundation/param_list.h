#pragma once

// o_param_list: the framework's bag of named values, a list of NAME=VALUE lines with typed access and
// conversions to and from an INI section's lines and a one-line semicolon text. Forms pass their
// start parameters in it, the report layer its criteria, the system parameters derive from it, and
// stored parameter texts use its one-line form. Names are stored upper-cased; values exactly as given.
//
// A line without "=" is allowed; get_name and get_value then both answer the whole line.
//
// A parameter may be marked secret (a password, an access token). The list still answers its value to
// whoever asks for it by name, but its text and INI forms leave the line out, so a secret never
// travels into a log, a trace, a dump or an exported text by way of the whole list.

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// The upper-cased name + "=" + value.
std::string Param_Line(std::string_view name, std::string_view value);
// The trimmed text before the first "=" (empty when there is none).
std::string Param_Line_Name(std::string_view line);
// The text after the first "=" (empty when there is none).
std::string Param_Line_Value(std::string_view line);

class o_param_list {
 public:
  o_param_list() = default;
  virtual ~o_param_list() = default;
  o_param_list(const o_param_list&) = default;
  o_param_list& operator=(const o_param_list&) = default;
  o_param_list(o_param_list&&) = default;
  o_param_list& operator=(o_param_list&&) = default;

  // When true the list may hold several lines of one name with different values.
  bool accept_duplication() const { return f_accept_duplication; }
  void accept_duplication(bool accept) { f_accept_duplication = accept; }

  // --- the lines themselves
  int count() const { return static_cast<int>(f_lines.size()); }
  const T_Strings& lines() const { return f_lines; }
  const std::string& line(int index) const { return f_lines.at(static_cast<std::size_t>(index)); }
  void clear() {
    f_lines.clear();
    f_index_ok = false;
  }

  // --- finding lines
  int index_of_name(std::string_view name) const;
  int index_of_pair(std::string_view name, std::string_view value) const;
  bool is_exist(std::string_view name) const;
  bool is_all_exist(std::string_view name, std::string_view value) const;
  std::string get_name(int index) const;
  std::string get_value(int index) const;
  void set_value(int index, std::string_view value);

  // --- writing
  int add_param(std::string_view name, std::string_view value);
  // Adds the parameter or replaces its value; returns the line's index.
  virtual int put_param(std::string_view name, std::string_view value);
  int add_param_text(std::string_view name, std::string_view text);
  int add_param_num(std::string_view name, long double number);
  int add_param_int(std::string_view name, long long number);
  int add_param_date(std::string_view name, std::string_view date);
  int add_param_logic(std::string_view name, T_Logic value);
  int add_param_boolean(std::string_view name, bool value);
  void remove(std::string_view name);

  // --- reading. A name is looked up whole: COMP never finds the line of COMP_ID.
  std::string get_param_text(std::string_view name) const;
  std::string get_param_exact_text(std::string_view name) const;
  long double get_param_num(std::string_view name) const;  // -1 when the value is blank
  long long get_param_int(std::string_view name) const;    // -1 when the value is blank
  long long assign_asint(std::string_view name, long long default_value) const;
  long double assign_asnum(std::string_view name, long double default_value) const;
  std::string get_param_date(std::string_view name) const;
  T_Logic get_param_logic(std::string_view name) const;
  bool get_param_boolean(std::string_view name) const;
  // names and values are semicolon texts of the same number of parts; true when every name's value
  // equals the value at its position exactly.
  bool is_match(std::string_view names, std::string_view values) const;

  // --- secrets
  void set_secret(std::string_view name, bool secret = true);
  bool is_secret(std::string_view name) const;

  // --- whole-list conversions (secret parameters are left out of param2ini and param2text)
  void assign_from(const o_param_list& other);
  T_Strings param2ini() const;
  void ini2param(const T_Strings& lines);
  std::string param2text() const;
  void text2param(std::string_view text);

 private:
  bool is_secret_line(const std::string& line) const;
  // The first line whose name (the text before "=", the whole line without one), trimmed and with
  // ASCII letters upper-cased, is the key; -1 when none. Settings are read on every statement and
  // every record written: a long list answers from an index of its names, made when first asked and
  // kept while lines are only appended or given new values under the same name.
  int first_line_named(const std::string& key) const;
  void index_appended_line() const;

  T_Strings f_lines;
  mutable std::unordered_map<std::string, int> f_index;
  mutable bool f_index_ok = false;
  bool f_accept_duplication = false;
  std::set<std::string> f_secret_names;  // upper-cased, trimmed names
};

}  // namespace zyl
