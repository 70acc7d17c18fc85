// O_Disk_File_Name: a file's path and name, kept apart and joined with "/".

#include "database/fields.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

namespace {

bool Is_Separator(char ch) {
  return ch == '/' || ch == '\\';
}

}  // namespace

// Splits at the last separator of either kind, and the separator stays with the path:
// "C:\docs\a.pdf" gives f_path "C:\docs\", File_Name "a" and Ext "pdf". Without a separator the
// path becomes empty.
void O_Disk_File_Name::Full_Name(std::string_view name) {
  const std::string full(name);
  const std::size_t last_separator = full.find_last_of("/\\");
  const std::string directory =
      last_separator == std::string::npos ? std::string() : full.substr(0, last_separator + 1);
  const std::string file_part = last_separator == std::string::npos ? full : full.substr(last_separator + 1);
  // The extension is what follows the last dot of the file's own name, so a dotted name
  // ("report.v2.pdf") keeps its inner dots and reads back whole.
  const std::size_t dot = file_part.rfind('.');
  File_Name = dot == std::string::npos ? file_part : file_part.substr(0, dot);
  Ext = dot == std::string::npos ? std::string() : file_part.substr(dot + 1);
  // Drive is a copy of the first two characters, which also stay in f_path, so joining the parts
  // must not add Drive again.
  Drive = (full.size() >= 2 && full[1] == ':') ? full.substr(0, 2) : std::string();
  f_path = directory;
}

std::string O_Disk_File_Name::Full_Name() const {
  std::string full = f_path + File_Name;
  if (!Ext.empty()) full += "." + Ext;
  return full;
}

// Replaces the folder and keeps the name, going back through Full_Name so that Drive follows the
// new path. The added "/" keeps "docs" and "a" from joining into "docsa"; an empty folder leaves
// the bare name.
void O_Disk_File_Name::Path(std::string_view path) {
  std::string folder(path);
  if (!folder.empty() && !Is_Separator(folder.back())) folder += '/';
  std::string full = folder + File_Name;
  if (!Ext.empty()) full += "." + Ext;
  Full_Name(full);
}

void O_Disk_File_Name::assign_from(const O_Disk_File_Name& other) {
  Drive = other.Drive;
  f_path = other.f_path;
  File_Name = other.File_Name;
  Ext = other.Ext;
}

T_Logic O_Disk_File_Name::Path_has_Drive() const {
  return Drive.empty() ? '0' : '1';
}

T_Logic O_Disk_File_Name::Is_Path_From_Root() const {
  const std::string full = Full_Name();
  // Skips the drive's two characters: "C:/x" is from the root, "C:x" is not.
  const std::size_t at = Drive.empty() ? 0 : 2;
  return (full.size() > at && Is_Separator(full[at])) ? '1' : '0';
}

T_Logic O_Disk_File_Name::Is_File() const {
  std::error_code error;
  // With the error_code overload a missing file or a failed query gives '0' instead of throwing.
  return std::filesystem::is_regular_file(Full_Name(), error) ? '1' : '0';
}

}  // namespace zyl
