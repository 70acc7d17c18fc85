#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/component.h"

namespace zyl::platform {

class WindowTimer;

struct LocalTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Where time comes from. The system clock uses the machine's time and lets Qt drive the timers; a
// manual clock stands still until a test moves it, and then fires the timers that fell due.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a steady scale.
  virtual std::int64_t now_ms() const = 0;
  virtual LocalTime local_time() const = 0;
  // Whether window timers run on Qt's timers (true) or wait for `ManualClock::advance`.
  virtual bool drives_qt_timers() const { return true; }
};

class SystemClock final : public Clock {
 public:
  std::int64_t now_ms() const override;
  LocalTime local_time() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(LocalTime start = {});
  ~ManualClock() override;

  std::int64_t now_ms() const override { return now_; }
  LocalTime local_time() const override;
  bool drives_qt_timers() const override { return false; }

  // Moves time on, firing every running timer as it falls due, in order of due time.
  void advance(std::int64_t ms);
  void set_local_time(LocalTime t);

  // For WindowTimer.
  void schedule(WindowTimer* t, std::int64_t due);
  void unschedule(WindowTimer* t);

 private:
  struct Entry {
    WindowTimer* timer;
    std::int64_t due;
  };
  std::int64_t now_ = 0;
  std::int64_t base_seconds_ = 0;  // seconds since the epoch at now_ == 0
  std::vector<Entry> entries_;
};

// A timer on the user-interface thread: every `interval` milliseconds, while enabled, it calls
// `on_timer`. A one-shot timer disables itself before the call. A tick never interrupts a handler
// that is running: ticks are delivered by the event loop (or by the manual clock) in turn.
class WindowTimer : public Component {
 public:
  explicit WindowTimer(Component* owner = nullptr);
  ~WindowTimer() override;

  int interval() const { return interval_; }
  void set_interval(int ms);
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool single_shot() const { return single_shot_; }
  void set_single_shot(bool v);

  std::function<void(WindowTimer&)> on_timer;

  // Fires now, as a tick would (tests; the manual clock).
  void fire();
  // The clock changed: the timer restarts on the new one.
  void rearm();
  // Every timer of the process restarts on the application's clock.
  static void rearm_all();

 private:
  void restart();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool single_shot_ = false;
};

}  // namespace zyl::platform
