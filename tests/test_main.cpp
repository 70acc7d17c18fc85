// The entry point of every test program. It gives the run the settings a bare `ctest` (or running a
// test program by hand) would otherwise lack, so results do not depend on how the tests were started.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef ZYL_TEST_OUTPUT_DEFAULT
#define ZYL_TEST_OUTPUT_DEFAULT "/tmp/zyl-test-output"
#endif

// Leaks inside system libraries that the process cannot free: fontconfig keeps its caches until exit.
// Our own code is never suppressed.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// ctest runs each program as a few processes: ZYL_TEST_SHARD="index/count" selects every count-th
// case from the index-th on, unless a filter was given. The variable is then removed, so that a worker
// process a test starts (with its own filter) runs what it was asked for.
void Select_Shard() {
  const char* shard = std::getenv("ZYL_TEST_SHARD");
  if (shard == nullptr) return;
  int index = 0;
  int count = 1;
  const bool read = std::sscanf(shard, "%d/%d", &index, &count) == 2 && count > 0 && index >= 0 && index < count;
  unsetenv("ZYL_TEST_SHARD");
  if (!read || ::testing::GTEST_FLAG(filter) != "*") return;
  std::string filter;
  int n = 0;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      if (n++ % count != index) continue;
      filter += (filter.empty() ? "" : ":") + std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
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
