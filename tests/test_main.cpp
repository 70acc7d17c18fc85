// The entry point of every test program. It gives the run the settings a bare `ctest` (or running a
// test program by hand) would otherwise lack, so results do not depend on how the tests were started.

#include <gtest/gtest.h>

#include <cstdlib>

#ifndef ZYL_TEST_OUTPUT_DEFAULT
#define ZYL_TEST_OUTPUT_DEFAULT "/tmp/zyl-test-output"
#endif

// Leaks inside system libraries that the process cannot free: fontconfig keeps its caches until exit.
// Our own code is never suppressed.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  // Widgets are drawn offscreen; PNGs meant for people to look at go to the build's test-output folder.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("ZYL_TEST_OUTPUT", ZYL_TEST_OUTPUT_DEFAULT, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
