/*
 * Checks window timers against a clock moved by hand, so that no test waits for real time to pass.
 * The fixture hands its clock to the application, and the timers tick from it as a test calls
 * advance. Handlers count or record the ticks, which are compared with the due times.
 */
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/timer.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::instance().set_clock(&clock); }
  // The application holds a bare pointer to the clock, so it is taken back before the fixture
  // destroys it.
  void TearDown() override { Application::instance().set_clock(nullptr); }
  ManualClock clock{LocalTime{2024, 3, 1, 9, 59, 58, 0}};
};

TEST_F(TimerTest, AOneShotTimerFiresOnceUnderTheManualClock) {
  WindowTimer timer;
  timer.set_single_shot(true);
  timer.set_interval(500);
  int fired = 0;
  timer.on_timer = [&](WindowTimer&) { ++fired; };
  clock.advance(499);
  EXPECT_EQ(fired, 0);
  clock.advance(1);
  EXPECT_EQ(fired, 1);
  clock.advance(5000);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.enabled());
}

TEST_F(TimerTest, ARepeatingTimerFiresOncePerIntervalInOrderOfDueTime) {
  WindowTimer slow, fast;
  std::string order;
  slow.set_interval(300);
  fast.set_interval(200);
  slow.on_timer = [&](WindowTimer&) { order += 'S'; };
  fast.on_timer = [&](WindowTimer&) { order += 'F'; };
  clock.advance(600);
  EXPECT_EQ(order, "FSFSF") << "ticks at 200, 300, 400, 600 (slow), 600 (fast)";
}

TEST_F(TimerTest, DisabledOrZeroIntervalTimersDoNotRunAndTheClockGivesLocalTime) {
  WindowTimer timer;
  int fired = 0;
  timer.on_timer = [&](WindowTimer&) { ++fired; };
  timer.set_interval(0);
  clock.advance(10000);
  timer.set_interval(100);
  timer.set_enabled(false);
  clock.advance(10000);
  EXPECT_EQ(fired, 0);
  // The start, 9:59:58, plus two advances of 10 seconds gives 10:00:18: time moves on even when no
  // timer runs.
  const LocalTime t = Application::instance().clock().local_time();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 18);
}

TEST_F(TimerTest, ATimerFreedByItsOwnHandlerStopsCleanly) {
  auto* timer = new WindowTimer;
  timer->set_interval(100);
  int fired = 0;
  timer->on_timer = [&](WindowTimer& t) {
    ++fired;
    // Counted before the delete, since the handler may go with its timer. Nine more intervals pass
    // in the same advance.
    delete &t;
  };
  clock.advance(1000);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace zyl::platform
