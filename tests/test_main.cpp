// The entry point of every test program. It gives the run the settings a bare `ctest` (or running a
// test program by hand) would otherwise lack, so results do not depend on how the tests were started.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef ZYL_TEST_OUTPUT_DEFAULT
#define ZYL_TEST_OUTPUT_DEFAULT "/tmp/zyl-test-output"
#endif

// Leaks inside system libraries that the process cannot free: fontconfig keeps its caches until exit,
// and on a real X server (the bare-server focus case) the toolkit's D-Bus connection its buffer.
// Our own code is never suppressed.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

// ctest runs each program as a few processes: ZYL_TEST_SHARD="index/count" selects the cases whose
// name hashes to the index, unless a filter was given. The variable is then removed, so that a worker
// process a test starts (with its own filter) runs what it was asked for. By name and not by position:
// the engine cases come in pairs (SQLite, MariaDB), and every count-th case of an even count would put
// all the server cases of a program into half of its processes, which then take several times as long
// as the others.
std::uint32_t Name_Hash(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

void Select_Shard() {
  const char* shard = std::getenv("ZYL_TEST_SHARD");
  if (shard == nullptr) return;
  int index = 0;
  int count = 1;
  const bool read = std::sscanf(shard, "%d/%d", &index, &count) == 2 && count > 0 && index >= 0 && index < count;
  unsetenv("ZYL_TEST_SHARD");
  if (!read || ::testing::GTEST_FLAG(filter) != "*") return;
  std::string filter;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
      if (Name_Hash(name) % static_cast<std::uint32_t>(count) != static_cast<std::uint32_t>(index)) continue;
      filter += (filter.empty() ? "" : ":") + name;
    }
  }
  ::testing::GTEST_FLAG(filter) = filter.empty() ? "ZYL_NO_CASE_IN_THIS_SHARD" : filter;
}

int main(int argc, char** argv) {
  // Widgets are drawn offscreen; PNGs meant for people to look at go to the build's test-output folder.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("ZYL_TEST_OUTPUT", ZYL_TEST_OUTPUT_DEFAULT, 0);
  ::testing::InitGoogleTest(&argc, argv);
  Select_Shard();
  return RUN_ALL_TESTS();
}
