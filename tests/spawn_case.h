#pragma once

// A case that needs a second process (a writer killed at a random point, two users saving at once,
// the whole program's road, which can run once per process) starts this same test program again with
// a filter naming one case alone, and tells it what to do through the environment.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

extern char** environ;

namespace zyl::test_support {

// Starts the case `test_case` of this test program in a child process, with `extra` entries
// ("NAME=value") ahead of the inherited environment; an inherited entry of one of those names is left
// out, and so is the shard choice of the parent. Answers the child's process id, or -1.
inline pid_t Spawn_Test_Case(const std::string& test_case, const std::vector<std::string>& extra) {
  std::vector<std::string> texts = extra;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = name == "ZYL_TEST_SHARD=";
    for (const std::string& mine : extra) replaced = replaced || mine.rfind(name, 0) == 0;
    if (!replaced) texts.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test_case;
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

}  // namespace zyl::test_support
