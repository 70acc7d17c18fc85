/*
 * Turns INI text into an in-memory tree of sections and lines, answers typed reads and writes on
 * it, and saves it back whole. Raw lines pass through Parse_Header and Parse_Line into the tree;
 * file-level calls pick a section and hand over to the section method of the same kind. Values are
 * held only as text, so each typed call converts on the way in or out. Changes stay in memory
 * until write_Ini_File renders the tree and Replace_File puts it on disk. The lists own their
 * entries, so a returned pointer stays good while others are appended, but dies when its entry is
 * deleted, cleared or sorted.
 */
#include "foundation/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>

#include "foundation/error_log.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

// A parsed "name=value" file line; nullopt when the text holds no "=".
std::optional<O_Ini_Line> Parse_Line(std::string_view text) {
  // Only the first "=" splits, so " Path =a=b" gives the name "PATH" and the value "a=b". A text
  // such as "=x" is accepted and gives a line with an empty name.
  std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return O_Ini_Line{Trim_Upper(Remove_Control_Chars(text.substr(0, eq))),
                    Remove_Control_Chars(text.substr(eq + 1))};
}

// The section name of a header line "[name]..."; nullopt when the line is no valid header.
std::optional<std::string> Parse_Header(std::string_view line) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  // The search ends at the first "]", so "[ main ] x" yields "MAIN". For "[]" close is 1, the name
  // is empty and the header is refused.
  std::size_t close = line.find(']', 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string name = Trim_Upper(line.substr(1, close - 1));
  if (name.empty()) return std::nullopt;
  return name;
}

// The permission bits a newly created file gets in this process (0666 less the umask).
mode_t Default_File_Mode() {
  // Reading the mask from /proc leaves it alone, whereas umask() can only report it by setting a
  // new one, which would briefly affect files made by other threads.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      try {
        // The field is octal and stoul skips the blanks before it: "0022" gives 022, and 0666 &
        // ~022 is 0644. Text that stoul cannot read throws and ends at the fixed 0644 below.
        return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
      } catch (...) {
        break;
      }
    }
  }
  return 0644;
}

// Writes the whole text to a temporary file beside the target and renames it over the target, so
// the target holds either its old or its new contents, never a part.
T_Result Replace_File(const std::string& target, const std::string& text, std::optional<mode_t> mode) {
  // A folder that cannot be made is reported as ENOENT, with errno cleared so that no stale code
  // from the attempt is left for the caller.
  if (Force_Dir(target) != '1') {
    errno = 0;
    return static_cast<T_Result>(ENOENT);
  }
  mode_t bits;
  struct stat old_stat;
  // The order of choice is the caller's mode, then the bits of the existing target, then the
  // process default. The old bits must be read before the rename, after which the old file is no
  // longer at that path.
  if (mode) {
    bits = *mode;
  } else if (::stat(target.c_str(), &old_stat) == 0) {
    // st_mode also carries the file type; the mask leaves just the permission, set-id and sticky
    // bits that fchmod takes.
    bits = old_stat.st_mode & 07777;
  } else {
    bits = Default_File_Mode();
  }
  // The temporary file must share the target's folder, because rename works only within one file
  // system. mkstemp needs the six X at the end and overwrites them in place, so temp holds the
  // real name afterwards.
  std::string temp = target + ".XXXXXX";
  errno = 0;
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Errno_Result();
  T_Result result = 0;
  const char* data = text.data();
  std::size_t left = text.size();
  // write may take only part of the data: of 10000 bytes it may accept 4096, leaving 5904 for the
  // next round. An interrupted call is repeated from the same position. An empty text skips the
  // loop and produces an empty file.
  while (result == 0 && left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = Errno_Result();
    } else {
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // mkstemp creates the file with mode 0600, so the wanted bits are set explicitly. fchmod ignores
  // the umask, which is why Default_File_Mode has to subtract it itself.
  if (result == 0 && ::fchmod(fd, bits) != 0) result = Errno_Result();
  // The data is flushed before the rename; otherwise a crash could leave the target's name on a
  // file whose contents never reached the disk.
  if (result == 0 && ::fsync(fd) != 0) result = Errno_Result();
  // The descriptor is closed even after a failure, but an earlier error is kept, since that is the
  // one that explains what went wrong.
  if (::close(fd) != 0 && result == 0) result = Errno_Result();
  if (result == 0 && ::rename(temp.c_str(), target.c_str()) != 0) result = Errno_Result();
  // Any failure up to and including the rename removes the temporary file. The result was stored
  // beforehand, so unlink cannot disturb it.
  if (result != 0) ::unlink(temp.c_str());
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Ini_Line, O_Ini_Line_List

std::string O_Ini_Line::line_astext() const {
  return Line_name + "=" + Line_Value;
}

// An index out of range gives nullptr, not an error. Get_Line_By_Name relies on this: the -1 of a
// failed search passes straight through as "no line".
O_Ini_Line* O_Ini_Line_List::Get_Item(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

O_Ini_Line* O_Ini_Line_List::add(std::unique_ptr<O_Ini_Line> line) {
  items_.push_back(std::move(line));
  return items_.back().get();
}

// ---------------------------------------------------------------------------------------------
// O_Ini_Section

int O_Ini_Section::line_index(std::string_view name) const {
  // Only the wanted name is upper-cased; the stored one is compared as it is. A line stored as
  // "Port" is therefore not found by any spelling of "port".
  std::string wanted = Upper_Text(name);
  for (int i = 0; i < count(); ++i)
    if (Get_Item(i)->Line_name == wanted) return i;
  return -1;
}

O_Ini_Line* O_Ini_Section::Get_Line_By_Name(std::string_view name) const {
  return Get_Item(line_index(name));
}

T_Logic O_Ini_Section::is_line_exist(std::string_view name) const {
  return line_index(name) >= 0 ? '1' : '0';
}

O_Ini_Line* O_Ini_Section::add_line(std::unique_ptr<O_Ini_Line> line) {
  return Section_Lines.add(std::move(line));
}

O_Ini_Line* O_Ini_Section::add_line_from_text(std::string_view text) {
  std::optional<O_Ini_Line> line = Parse_Line(text);
  if (!line) return nullptr;
  return add_line(std::make_unique<O_Ini_Line>(std::move(*line)));
}

std::string O_Ini_Section::ReadString(std::string_view name, std::string_view default_value) const {
  const O_Ini_Line* line = Get_Line_By_Name(name);
  return line != nullptr ? line->Line_Value : std::string{default_value};
}

std::optional<long double> Ini_Number_As_Read(std::string_view value) {
  std::string text = Trim_Text(value);
  if (Is_Number_Text_Logic(text) != '1') return std::nullopt;
  const bool negative = text[0] == '-';
  // from_chars refuses a leading "+", so either sign is cut off here and a minus is applied again
  // at the end.
  if (text[0] == '+' || text[0] == '-') text.erase(0, 1);
  long double n = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), n, std::chars_format::general);
  // On a range error from_chars leaves n unchanged, so the result is chosen here: "1e-9999"
  // becomes 0, "1e9999" infinity and "-1e9999" minus infinity.
  if (read.ec == std::errc::result_out_of_range) {
    // Too small to tell from zero, or too large for any number: the exponent's sign says which.
    const std::size_t e = text.find_first_of("eE");
    const bool tiny = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
    n = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
  } else if (read.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -n : n;
}

long double O_Ini_Section::ReadNumber(std::string_view name, long double default_value) const {
  const O_Ini_Line* line = Get_Line_By_Name(name);
  if (line == nullptr || Is_Number_Text_Logic(line->Line_Value) != '1') return default_value;
  return Text2Num(line->Line_Value);
}

long long O_Ini_Section::ReadInteger(std::string_view name, long long default_value) const {
  const O_Ini_Line* line = Get_Line_By_Name(name);
  if (line == nullptr || Is_Number_Text_Logic(line->Line_Value) != '1') return default_value;
  return Str2Int(line->Line_Value);
}

T_Logic O_Ini_Section::ReadLogic(std::string_view name, T_Logic default_value) const {
  const O_Ini_Line* line = Get_Line_By_Name(name);
  return line != nullptr ? Text2Logic(line->Line_Value) : default_value;
}

bool O_Ini_Section::Readboolean(std::string_view name, bool default_value) const {
  const O_Ini_Line* line = Get_Line_By_Name(name);
  return line != nullptr ? Text2Boolean(line->Line_Value) : default_value;
}

// Unlike the other reads, this collects from all matching lines, so duplicates count too. The
// result is empty when nothing matches; there is no default.
T_Strings O_Ini_Section::ReadStringList(std::string_view tag) const {
  T_Strings values;
  for (int i = 0; i < count(); ++i)
    if (Pos_Text(tag, Get_Item(i)->Line_name) > 0) values.push_back(Get_Item(i)->Line_Value);
  return values;
}

T_Result O_Ini_Section::WriteString(std::string_view name, std::string_view value) {
  O_Ini_Line* line = Get_Line_By_Name(name);
  if (line == nullptr) line = add_line(std::make_unique<O_Ini_Line>(std::string{name}, std::string{}));
  line->Line_Value = std::string{value};
  return 0;
}

T_Result O_Ini_Section::WriteNumber(std::string_view name, long double value) {
  return WriteString(name, Num2Text(value));
}

T_Result O_Ini_Section::WriteInteger(std::string_view name, long long value) {
  // The value passes through long double, which is exact for every long long when its mantissa has
  // at least 63 bits, as on x86-64 Linux.
  return WriteString(name, Num2Text(static_cast<long double>(value)));
}

T_Result O_Ini_Section::WriteLogic(std::string_view name, T_Logic value) {
  return WriteString(name, Logic2Text(value));
}

T_Result O_Ini_Section::Writeboolean(std::string_view name, bool value) {
  return WriteString(name, Boolean2Text(value));
}

// Lines are appended without looking for an existing name. If "A=1" is present and "A=2" is added,
// both stay and ReadString still returns "1"; WriteString is the call that replaces.
T_Result O_Ini_Section::writeStringList(std::string_view, const T_Strings& lines) {
  for (const std::string& text : lines)
    if (!Is_Empty_Text(text)) add_line_from_text(text);
  return 0;
}

// The whole text is the key, so "A1=0" comes before "A=1", because "1" sorts before "=".
// Duplicates are ordered by value as well: "K=B", "K=A" becomes "K=A", "K=B", and a look-up of K
// then returns "A" instead of "B".
void O_Ini_Section::sort_by_line_name() {
  T_Strings texts;
  for (int i = 0; i < count(); ++i) texts.push_back(Get_Item(i)->line_astext());
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return Upper_Text(a) < Upper_Text(b); });
  // The texts were copied out above, so the old lines can go. Every O_Ini_Line pointer taken
  // before the sort is invalid from here on.
  Section_Lines.clear_data();
  for (const std::string& text : texts) add_line_from_text(text);
}

// ---------------------------------------------------------------------------------------------
// O_Ini_Section_List

O_Ini_Section* O_Ini_Section_List::Get_Item(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

O_Ini_Section* O_Ini_Section_List::add(std::unique_ptr<O_Ini_Section> section) {
  items_.push_back(std::move(section));
  return items_.back().get();
}

int O_Ini_Section_List::get_section_index(std::string_view name) const {
  std::string wanted = Upper_Text(name);
  for (int i = 0; i < count(); ++i)
    if (Get_Item(i)->Name == wanted) return i;
  return -1;
}

O_Ini_Section* O_Ini_Section_List::get_section(std::string_view name) const {
  return Get_Item(get_section_index(name));
}

// Later sections move down by one index, and pointers to the deleted one become invalid. If a
// duplicate of the name exists, look-ups find that one from now on.
void O_Ini_Section_List::delete_section(std::string_view name) {
  int index = get_section_index(name);
  if (index >= 0) items_.erase(items_.begin() + index);
}

// ---------------------------------------------------------------------------------------------
// O_Ini_File

O_Ini_File::O_Ini_File(std::string_view file_name) : File_Name(file_name) {
  if (!Is_Empty_Text(File_Name)) Load_Ini_File();
}

// Loading a second time appends the sections again behind the old ones, and look-ups keep finding
// the old ones. To see fresh contents the caller has to clear Sections first.
void O_Ini_File::Load_Ini_File() {
  T_Strings lines = Load_Text_File(File_Name);
  fill_Ini_File_form_string_list(lines);
}

void O_Ini_File::fill_Ini_File_form_string_list(T_Strings& lines) {
  Trim_Lines(lines);
  // Starting from nullptr drops lines ahead of the first header even when Sections already holds
  // entries, so they cannot slip into a section from an earlier load.
  O_Ini_Section* current = nullptr;
  for (const std::string& line : lines) {
    if (!line.empty() && line.front() == '[') {
      // An invalid header is skipped and its lines stay with the section before it.
      if (std::optional<std::string> name = Parse_Header(line))
        current = Sections.add(std::make_unique<O_Ini_Section>(std::move(*name)));
      // Everything that starts with "[" ends here, so a broken header such as "[x=1" is not taken
      // for a name=value line.
      continue;
    }
    if (current != nullptr) current->add_line_from_text(line);
  }
}

// The target is the given name; File_Name is neither used nor changed. The text is complete before
// the disk is touched. A section A with X set to 1 is rendered as "[A]\r\nX=1\r\n\r\n".
T_Result O_Ini_File::write_Ini_File(std::string_view full_file_name, std::optional<mode_t> mode) const {
  if (Is_Empty_Text(full_file_name)) return -1031;
  std::string text;
  for (int i = 0; i < Sections.count(); ++i) {
    const O_Ini_Section* section = Sections.Get_Item(i);
    text += "[" + section->Name + "]\r\n";
    for (int j = 0; j < section->count(); ++j) text += section->Get_Item(j)->line_astext() + "\r\n";
    text += "\r\n";
  }
  return Replace_File(Native_Path(full_file_name), text, mode);
}

O_Ini_Section* O_Ini_File::Section_By_Name(std::string_view name) const {
  return Sections.get_section(name);
}

O_Ini_Section* O_Ini_File::add_section(std::string_view name) {
  return Sections.add(std::make_unique<O_Ini_Section>(Upper_Text(name)));
}

void O_Ini_File::ReadSections(T_Strings& names) const {
  names.clear();
  for (int i = 0; i < Sections.count(); ++i) names.push_back(Sections.Get_Item(i)->Name);
}

void O_Ini_File::delete_section(std::string_view name) {
  Sections.delete_section(name);
}

// The default covers both a missing section and a missing line, so the caller cannot tell them
// apart. The typed reads below follow the same two steps.
std::string O_Ini_File::ReadString(std::string_view section, std::string_view name,
                                   std::string_view default_value) const {
  const O_Ini_Section* s = Section_By_Name(section);
  return s != nullptr ? s->ReadString(name, default_value) : std::string{default_value};
}

long double O_Ini_File::Readnumber(std::string_view section, std::string_view name,
                                   long double default_value) const {
  const O_Ini_Section* s = Section_By_Name(section);
  return s != nullptr ? s->ReadNumber(name, default_value) : default_value;
}

long long O_Ini_File::ReadInteger(std::string_view section, std::string_view name,
                                  long long default_value) const {
  const O_Ini_Section* s = Section_By_Name(section);
  return s != nullptr ? s->ReadInteger(name, default_value) : default_value;
}

T_Logic O_Ini_File::ReadLogic(std::string_view section, std::string_view name, T_Logic default_value) const {
  const O_Ini_Section* s = Section_By_Name(section);
  return s != nullptr ? s->ReadLogic(name, default_value) : default_value;
}

bool O_Ini_File::Readboolean(std::string_view section, std::string_view name, bool default_value) const {
  const O_Ini_Section* s = Section_By_Name(section);
  return s != nullptr ? s->Readboolean(name, default_value) : default_value;
}

// Never returns nullptr, which lets the write methods use the result unchecked. Even a write that
// only stores an empty value creates the section.
O_Ini_Section* O_Ini_File::Section_For_Write(std::string_view name) {
  O_Ini_Section* section = Section_By_Name(name);
  if (section == nullptr) section = Sections.add(std::make_unique<O_Ini_Section>(std::string{name}));
  return section;
}

T_Result O_Ini_File::WriteString(std::string_view section, std::string_view name, std::string_view value) {
  return Section_For_Write(section)->WriteString(name, value);
}

T_Result O_Ini_File::WriteInteger(std::string_view section, std::string_view name, long long value) {
  return Section_For_Write(section)->WriteInteger(name, value);
}

T_Result O_Ini_File::Writenumber(std::string_view section, std::string_view name, long double value) {
  return Section_For_Write(section)->WriteNumber(name, value);
}

T_Result O_Ini_File::WriteLogic(std::string_view section, std::string_view name, T_Logic value) {
  return Section_For_Write(section)->WriteLogic(name, value);
}

T_Result O_Ini_File::writeboolean(std::string_view section, std::string_view name, bool value) {
  return Section_For_Write(section)->Writeboolean(name, value);
}

}  // namespace zyl
