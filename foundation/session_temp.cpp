/*
 * Builds the path of a temporary folder for one session and process, and tests on path text alone
 * whether a file lies under it.
 */
#include "foundation/session_temp.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "foundation/basic_session.h"
#include "foundation/file_names.h"

namespace zyl {

std::string get_session_temp_folder(std::string_view id) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative char values.
  for (const char c : id) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  return Temp_Folder(get_session_path(id)) + name + "_" + std::to_string(::getpid()) + "/";
}

bool In_Session_Temp_Folder(std::string_view id, std::string_view file) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(get_session_temp_folder(id)).lexically_normal();
  const fs::path name = fs::path(std::string(file)).lexically_normal();
  const fs::path rel = name.lexically_relative(folder);
  // "." is the folder itself, and a leading ".." lies outside it.
  return !rel.empty() && *rel.begin() != ".." && rel.is_relative() && rel != ".";
}

}  // namespace zyl
