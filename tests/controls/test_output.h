#pragma once

// The folder tests write their pictures and files to: ZYL_TEST_OUTPUT, else a folder under the
// system's temporary folder.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zyl::testing {

inline std::string Test_Output_Folder() {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace zyl::testing
