#pragma once

// The framework's own INI parser and writer, `O_Ini_File`. The connection files of data folders and
// of the locations database, the start-up keys file and, higher up, form and grid definitions,
// report and pre-printed layouts, notification rules and exported form contents are read and written
// with it, so its rules bind those files:
//
// - The whole file is loaded into memory as a list of sections, each a list of name=value lines,
//   in file order; the model is written back whole.
// - No comments, no quoting, no escapes. Lines are trimmed and empty ones dropped. "[name]" opens a
//   section (its name trimmed and upper-cased; text after "]" ignored); a header without "]" or
//   with an empty name is ignored and its following lines stay in the section before it. Any other
//   line belongs to the current section when it holds "=": it is split at the first "=", the name
//   loses its control characters, is trimmed and upper-cased; the value loses its control
//   characters and nothing else (a blank after "=" stays, quotes stay). Lines before the first
//   section and lines without "=" are dropped.
// - Duplicate section names and line names are kept; every look-up finds the first in file order.
// - Look-ups upper-case the wanted name (only a..z) and compare it exactly with the stored name.
//   Names read from a file are upper-case; names created by the write operations keep the spelling
//   the caller gave, so callers use upper-case names (a lower-case name written twice makes two
//   sections).
// - Writing: for each section "[name]", its lines "name=value", then an empty line; CR LF line
//   ends. The new contents go to a temporary file in the same folder that then replaces the old
//   file in one step, so a failed write leaves the old file as it was.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

enum class T_Ini_File_Type { iftText, iftFile };

// The number a reader of the file takes from the value (ReadNumber and ReadInteger alike accept
// decimals and exponents: "2147483600.5", "2.1474836e9", "1e8"), before any conversion, so that a
// size or position check sees the value in whatever spelling it was written; a value too large for
// any number reads as infinite. Nothing when the text is no number (the reader keeps its default).
std::optional<long double> Ini_Number_As_Read(std::string_view value);

class O_Ini_Line {
 public:
  O_Ini_Line() = default;
  O_Ini_Line(std::string name, std::string value)
      : Line_name(std::move(name)), Line_Value(std::move(value)) {}

  // name + "=" + value
  std::string line_astext() const;

  std::string Line_name;
  std::string Line_Value;
};

// Owning list of lines, in file order.
class O_Ini_Line_List {
 public:
  int count() const { return static_cast<int>(items_.size()); }
  O_Ini_Line* Get_Item(int index) const;
  O_Ini_Line* add(std::unique_ptr<O_Ini_Line> line);
  void clear_data() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<O_Ini_Line>> items_;
};

class O_Ini_Section {
 public:
  O_Ini_Section() = default;
  explicit O_Ini_Section(std::string name) : Name(std::move(name)) {}

  int count() const { return Section_Lines.count(); }
  O_Ini_Line* Get_Item(int index) const { return Section_Lines.Get_Item(index); }
  // The first line whose name equals the upper-cased wanted name; nullptr when none.
  O_Ini_Line* Get_Line_By_Name(std::string_view name) const;
  int line_index(std::string_view name) const;  // -1 when none
  T_Logic is_line_exist(std::string_view name) const;
  O_Ini_Line* add_line(std::unique_ptr<O_Ini_Line> line);
  // Parses the text as a file line and appends it; nullptr (nothing appended) without "=".
  O_Ini_Line* add_line_from_text(std::string_view text);

  std::string ReadString(std::string_view name, std::string_view default_value) const;
  // The value as a number when it is a number text; otherwise, and when the line is missing, the
  // default.
  long double ReadNumber(std::string_view name, long double default_value) const;
  long long ReadInteger(std::string_view name, long long default_value) const;
  // `Text2Logic` / `Text2Boolean` of the value; the default only when the line is missing.
  T_Logic ReadLogic(std::string_view name, T_Logic default_value) const;
  bool Readboolean(std::string_view name, bool default_value) const;
  // The values of every line whose name contains the tag (case ignored), in line order.
  T_Strings ReadStringList(std::string_view tag) const;

  // The line of that name (appended with the name as given when missing) gets the value; 0.
  T_Result WriteString(std::string_view name, std::string_view value);
  T_Result WriteNumber(std::string_view name, long double value);
  T_Result WriteInteger(std::string_view name, long long value);
  T_Result WriteLogic(std::string_view name, T_Logic value);
  T_Result Writeboolean(std::string_view name, bool value);
  // Appends every non-blank entry that holds "=" as a parsed file line; the tag is not used; 0.
  T_Result writeStringList(std::string_view tag, const T_Strings& lines);
  // Rebuilds the lines sorted by their text (name "=" value), letter case ignored; the rebuilt
  // lines are parsed again, so their names come back upper-cased.
  void sort_by_line_name();

  std::string Name;
  O_Ini_Line_List Section_Lines;
};

// Owning list of sections, in file order.
class O_Ini_Section_List {
 public:
  int count() const { return static_cast<int>(items_.size()); }
  O_Ini_Section* Get_Item(int index) const;
  O_Ini_Section* add(std::unique_ptr<O_Ini_Section> section);
  int get_section_index(std::string_view name) const;  // first of that upper-cased name; -1
  O_Ini_Section* get_section(std::string_view name) const;
  void delete_section(std::string_view name);  // frees the first of that name
  void clear_data() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<O_Ini_Section>> items_;
};

class O_Ini_File {
 public:
  // Stores the name and loads the file at once when the name is not blank.
  explicit O_Ini_File(std::string_view file_name = {});

  // Reads `File_Name` and appends its sections (sections already present stay). A missing or
  // unreadable file adds nothing.
  void Load_Ini_File();
  // The same parse over lines the caller gives; the caller's list is trimmed and its empty lines
  // dropped.
  void fill_Ini_File_form_string_list(T_Strings& lines);
  // Writes the whole model to the file (see the header comment); 0 or the I/O error of the failing
  // step (making the folder, creating, writing or replacing the file). With a mode the file gets
  // exactly those permission bits (0600 for a file that holds a secret); without one a file that
  // exists keeps its bits and a new file gets the process default.
  T_Result write_Ini_File(std::string_view full_file_name, std::optional<mode_t> mode = std::nullopt) const;

  O_Ini_Section* Section_By_Name(std::string_view name) const;
  // Appends a new empty section with the upper-cased name, even when one of that name exists.
  O_Ini_Section* add_section(std::string_view name);
  void ReadSections(T_Strings& names) const;
  void delete_section(std::string_view name);

  std::string ReadString(std::string_view section, std::string_view name,
                         std::string_view default_value) const;
  long double Readnumber(std::string_view section, std::string_view name, long double default_value) const;
  long long ReadInteger(std::string_view section, std::string_view name, long long default_value) const;
  T_Logic ReadLogic(std::string_view section, std::string_view name, T_Logic default_value) const;
  bool Readboolean(std::string_view section, std::string_view name, bool default_value) const;

  // The first section of that name (appended with the name as given when missing), then the
  // section's write of the same kind; 0.
  T_Result WriteString(std::string_view section, std::string_view name, std::string_view value);
  T_Result WriteInteger(std::string_view section, std::string_view name, long long value);
  T_Result Writenumber(std::string_view section, std::string_view name, long double value);
  T_Result WriteLogic(std::string_view section, std::string_view name, T_Logic value);
  T_Result writeboolean(std::string_view section, std::string_view name, bool value);

  std::string File_Name;
  O_Ini_Section_List Sections;
  T_Ini_File_Type iniType = T_Ini_File_Type::iftText;

 private:
  O_Ini_Section* Section_For_Write(std::string_view name);
};

}  // namespace zyl
