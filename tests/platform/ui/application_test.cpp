#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/ui/application.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// Off screen only when asked for: a program started with no display must not fall back to drawing
// off screen, where its first dialog would wait for ever. It says what is missing and stops.
TEST(ApplicationDeathTest, WithoutADisplayTheLayerSaysSoAndStops) {
  // A fresh process: this one started Qt already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("DISPLAY");
        setenv("WAYLAND_DISPLAY", "", 1);
        Application::instance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "No display was found");
}

}  // namespace
}  // namespace zyl::platform
