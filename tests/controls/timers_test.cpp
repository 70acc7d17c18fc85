// Framework events and timers, driven by the application's manual clock.

#include "controls/timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/timer.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Timers_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance().set_clock(&clock_);
    Free_Timers();
  }
  void TearDown() override {
    Free_Timers();
    platform::Application::instance().set_clock(nullptr);
  }
  // One tick of every running 2000 ms timer.
  void Tick() { clock_.advance(2000); }

  platform::ManualClock clock_{{2026, 12, 14, 9, 59, 58, 0}};
};

TEST_F(Timers_Test, AddingAnIntervalEventCallsItOnceAtOnceWithNoSender) {
  std::vector<void*> senders;
  o_timer* t = default_timer();
  t->add_event(
      "mail", t_event_type::etdb, [&](void* s) { senders.push_back(s); }, 1000);
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], nullptr);
  t->add_event_stoped(
      "quiet", t_event_type::etdb, [&](void* s) { senders.push_back(s); }, 1000);
  t->add_date_time_event(
      "job", t_event_type::etdb, [&](void* s) { senders.push_back(s); }, "2026-12-15", "");
  EXPECT_EQ(senders.size(), 1u);
  Tick();
  EXPECT_EQ(senders.size(), 3u);  // both interval events, with the timer as sender
  EXPECT_EQ(senders[1], t);
}

// Ticks per firing: interval / tick, halves to even.
TEST_F(Timers_Test, IntervalEventsFireEveryNthTick) {
  struct Case {
    int interval;
    int ticks;
    int fired;
  };
  const Case cases[] = {{1000, 4, 4}, {0, 4, 4}, {60000, 60, 2}, {3000, 4, 2}, {5000, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    o_timer* t = default_timer();
    int fired = 0;
    t->add_event_stoped(
        "E", t_event_type::etany, [&](void*) { ++fired; }, c.interval);
    for (int i = 0; i < c.ticks; ++i) Tick();
    EXPECT_EQ(fired, c.fired);
    t->remove_event("E");
  }
}

TEST_F(Timers_Test, ADateTimeEventFiresOnceWhenItsTimeComes) {
  o_timer* t = add_global_timer("_BACK_GROUND_TIMER", 2000);
  t->run_timer();
  int at_ten = 0, late = 0, yesterday = 0, no_date = 0;
  t->add_date_time_event(
      "1", t_event_type::etdb, [&](void*) { ++at_ten; }, "2026-12-14", "10:00:00");
  t->add_date_time_event(
      "2", t_event_type::etdb, [&](void*) { ++yesterday; }, "2026-12-13", "09:00:00");
  Tick();  // 10:00:00
  EXPECT_EQ(at_ten, 1);
  t->add_date_time_event(
      "3", t_event_type::etdb, [&](void*) { ++late; }, "2026-12-14", "09:55:00");
  t->add_date_time_event(
      "4", t_event_type::etdb, [&](void*) { ++no_date; }, "0000-00-00", "10:00:01");
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(at_ten, 1);
  EXPECT_EQ(late, 1);  // registered after its time: the first tick fires it
  EXPECT_EQ(no_date, 1);
  EXPECT_EQ(yesterday, 0);
  EXPECT_EQ(t->events().get_notifyevent("1")->f_check_counter, 1);

  t->set_timer_time(2000);  // re-arms: fires again
  Tick();
  EXPECT_EQ(at_ten, 2);
}

TEST_F(Timers_Test, APausedEventKeepsItsCount) {
  o_timer* t = default_timer();
  int fired = 0;
  t->add_event_stoped(
      "E", t_event_type::etany, [&](void*) { ++fired; }, 6000);  // every 3rd tick
  Tick();
  Tick();
  t->pause_event("e");
  Tick();
  Tick();
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(t->events().get_notifyevent("E")->f_check_counter, 2);
  t->resume_event("E");
  Tick();
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers_Test, TheDefaultTimerAnswersAnEmptyIdAndTimersKeepTheirTick) {
  o_timer* d = default_timer();
  EXPECT_TRUE(d->is_timer_running());
  EXPECT_EQ(d->interval(), 2000);
  for (const char* id : {"", "  \t", "_default_timer"}) EXPECT_EQ(Global_Timer_List().get_by_id(id), d);
  o_timer* t = add_global_timer("x", 500);
  EXPECT_EQ(add_global_timer("X", 9000), t);
  EXPECT_EQ(t->interval(), 500);
  EXPECT_FALSE(t->is_timer_running());
  EXPECT_EQ(Global_Timer_List().add_timer_event("NONE", "E", t_event_type::etany, nullptr, 0), -1);
}

TEST_F(Timers_Test, TwoEventsUnderOneIdBothFireAndRemovingTakesTheFirst) {
  o_timer* t = default_timer();
  std::string fired;
  t->add_event_stoped(
      "SAME", t_event_type::etany, [&](void*) { fired += "a"; }, 0);
  t->add_event_stoped(
      "same", t_event_type::etany, [&](void*) { fired += "b"; }, 0);
  Tick();
  EXPECT_EQ(fired, "ab");
  t->remove_event("SAME");
  Tick();
  EXPECT_EQ(fired, "abb");
  EXPECT_EQ(t->events().Donotifyevent("SAME", nullptr), 0);
  EXPECT_EQ(fired, "abbb");
  EXPECT_EQ(t->events().Donotifyevent("NONE", nullptr), -1);
}

// Handlers that remove events of the timer firing them: the event of the running handler itself, an
// event before it, every event. The tick goes on over the events that remain, and none is lost.
TEST_F(Timers_Test, AHandlerRemovingEventsDuringATickSkipsNoneThatRemain) {
  o_timer* t = default_timer();
  std::string fired;
  auto add = [&](const std::string& id, std::function<void()> also = {}) {
    t->add_event_stoped(
        id, t_event_type::etany,
        [&fired, id, also](void*) {
          fired += id;
          if (also) also();
        },
        0);
  };
  add("A");
  add("B", [&] { t->remove_event("B"); });  // removes itself while its handler runs
  add("C", [&] { t->remove_event("A"); });  // removes an earlier event
  add("D");
  Tick();
  EXPECT_EQ(fired, "ABCD");
  EXPECT_EQ(t->events().get_notifyevent("A"), nullptr);
  EXPECT_EQ(t->events().get_notifyevent("B"), nullptr);
  fired.clear();
  Tick();
  EXPECT_EQ(fired, "CD");
  // Clearing the whole timer from a handler: the tick ends, nothing is left to fire.
  add("E", [&] { t->clear_timer(); });
  fired.clear();
  Tick();
  EXPECT_EQ(fired, "CDE");
  EXPECT_EQ(t->events().count(), 0);
  fired.clear();
  t->run_timer();
  Tick();
  EXPECT_EQ(fired, "");
}

// A handler that lets the message loop run (a dialog, a save) is not entered again by the next tick.
TEST_F(Timers_Test, ATickDuringAHandlerDoesNothing) {
  o_timer* t = default_timer();
  int entered = 0;
  t->add_event_stoped(
      "E", t_event_type::etany,
      [&](void*) {
        ++entered;
        t->process_events(t);  // a tick arriving while the handler runs
      },
      0);
  Tick();
  EXPECT_EQ(entered, 1);
}

TEST_F(Timers_Test, StoppingAndResumingRestartsExactlyTheRunningTimersAndNests) {
  o_timer* running = default_timer();
  o_timer* stopped = add_global_timer("IDLE", 1000);
  stop_running_timers();
  stop_running_timers();  // a save inside a form opening
  EXPECT_FALSE(running->is_timer_running());
  resume_run_timers();
  EXPECT_FALSE(running->is_timer_running());  // the outer operation still runs
  resume_run_timers();
  EXPECT_TRUE(running->is_timer_running());
  EXPECT_FALSE(stopped->is_timer_running());
  resume_run_timers();  // an unbalanced resume changes nothing
  EXPECT_TRUE(running->is_timer_running());
  EXPECT_FALSE(stopped->is_timer_running());
}

TEST_F(Timers_Test, TheRegistryFiresOneHandlerAndAnswersUnknownIds) {
  std::string fired;
  global_event_list().add_obj_err_event("SAVE_BTN", [&](void*, T_Result& err) {
    fired += "err";
    err = -5;
  });
  global_event_list().add_event("save_btn", [&](void*) { fired += "event"; });
  T_Result err = 7;
  EXPECT_TRUE(process_global_event("Save_Btn", nullptr, err));
  EXPECT_EQ(fired, "event");  // the first handler that is set, and only it
  EXPECT_EQ(err, 0);

  err = 7;
  EXPECT_FALSE(process_global_event("NOBODY", nullptr, err));
  EXPECT_EQ(err, 7);
  EXPECT_EQ(global_event_list().remove_event("save_btn"), 0);
  EXPECT_EQ(global_event_list().remove_event("save_btn"), -1);
  Free_Global_Event_List();
}

}  // namespace
}  // namespace zyl
