#pragma once

// The folder tests write their pictures and files to: ZYL_TEST_OUTPUT, else a folder under the
// system's temporary folder.

#include <unistd.h>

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

// A folder of this process's own under the output folder. ctest runs each test program as
// several processes at once: a folder they shared would be emptied by one while another works in it.
inline std::string Process_Output_Folder(const std::string& name) {
  const std::string dir = Test_Output_Folder() + "/" + name + "_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace zyl::testing
