/*
 * Vets what a report layout names: statements pass through Read_Only_Statement, and a file name is
 * checked part by part before it is joined to the session folder.
 */
#include "reporting/model/layout_sql.h"

#include <filesystem>

#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

std::string Read_Only_Select(const T_Strings& lines) {
  return Read_Only_Statement(lines);
}

std::string Layout_File_Path(std::string_view session_id, std::string_view name) {
  namespace fs = std::filesystem;
  const std::string trimmed = Trim_Text(name);
  if (trimmed.empty()) return {};
  fs::path relative(trimmed);
  // A backslash is refused outright: where it is no separator, "..\x" would count as one part and
  // pass the ".." test.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() ||
      trimmed.find('\\') != std::string::npos)
    return {};
  for (const fs::path& part : relative)
    if (part == "..") return {};
  const std::string folder = get_session_path(session_id);
  if (folder.empty()) return {};
  return (fs::path(folder) / relative).lexically_normal().string();
}

}  // namespace zyl
