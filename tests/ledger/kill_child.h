#pragma once

// What the ledger's kill tests share: the child test case opening the parent's data location as the
// program starts on it (company "001", the GL module started) and saying it has started, and the
// parent's round: the child spawned, its start awaited, killed at a random point after it, reaped.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "ledger_fixture.h"
#include "tests/spawn_case.h"

namespace zyl::test_ledger {

// In the child: the location of the folder, opened as the program opens it (after the test's
// Reset, its SetUp having done nothing); the marker file is written last.
inline void Open_Child_Location(const std::string& folder, const std::string& marker) {
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  create_system_tables();
  create_gl_tables();
  Install_Dict_Lists();
  Session_List().global_session()->comp_id("001");
  ASSERT_EQ(Start_GL_Module(), 0);
  std::ofstream(folder + "/" + marker) << getpid();
}

// In the parent: one round of the child test case `test_name`, told the folder in `env_name`; it is
// killed between 0 and 1.5 s after its marker appeared.
inline void Kill_Child_Round(const std::string& test_name, const std::string& env_name, const std::string& folder,
                             const std::string& marker, std::mt19937& random) {
  const pid_t child = test_support::Spawn_Test_Case(test_name, {env_name + "=" + folder});
  ASSERT_GT(child, 0);
  const std::filesystem::path started = folder + "/" + marker;
  for (int wait = 0; wait < 600 && !std::filesystem::exists(started); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
  kill(child, SIGKILL);
  std::filesystem::remove(started);
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace zyl::test_ledger
