/*
 * Tells the time from the machine or from a clock moved by hand, and runs timers on either. A
 * timer's setters lead to restart, which drops the pending tick and arms a new one: on a QTimer,
 * or as an entry in the manual clock, as the application's current clock decides. Both routes end
 * in fire, which calls the handler. A process-wide list of timers lets rearm_all move them to
 * another clock, so that clock must be installed first.
 */
#include "platform/ui/timer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <QTimer>

#include "platform/ui/application.h"

namespace zyl::platform {

// --- clocks ---

std::int64_t SystemClock::now_ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

LocalTime SystemClock::local_time() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

namespace {

// Reads the fields as UTC, matching gmtime_r in ManualClock::local_time, so the machine's time
// zone and daylight saving never shift a manual time.
std::int64_t seconds_of(const LocalTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<std::int64_t>(timegm(&tm));
}

}  // namespace

ManualClock::ManualClock(LocalTime start) {
  set_local_time(start);
}

ManualClock::~ManualClock() {
  if (&Application::instance().clock() == this) Application::instance().set_clock(nullptr);
}

void ManualClock::set_local_time(LocalTime t) {
  // With now_ at 2500, setting 12:00:00 stores that time less 2 seconds; local_time adds the 2
  // back and takes its 500 milliseconds from now_, not from t.
  base_seconds_ = seconds_of(t) - now_ / 1000;
}

LocalTime ManualClock::local_time() const {
  const std::time_t secs = static_cast<std::time_t>(base_seconds_ + now_ / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return {tm.tm_year + 1900,
          tm.tm_mon + 1,
          tm.tm_mday,
          tm.tm_hour,
          tm.tm_min,
          tm.tm_sec,
          static_cast<int>(now_ % 1000)};
}

void ManualClock::schedule(WindowTimer* t, std::int64_t due) {
  // Keeps one entry per timer at most.
  unschedule(t);
  entries_.push_back({t, due});
}

void ManualClock::unschedule(WindowTimer* t) {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.timer == t; }),
      entries_.end());
}

void ManualClock::advance(std::int64_t ms) {
  const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
  for (;;) {
    // Searched afresh each round, since a handler may add or remove entries. At interval 300,
    // advance(1000) from 0 fires at 300, 600 and 900, and leaves 1200 queued.
    auto next = std::min_element(entries_.begin(), entries_.end(),
                                 [](const Entry& a, const Entry& b) { return a.due < b.due; });
    if (next == entries_.end() || next->due > target) break;
    WindowTimer* t = next->timer;
    now_ = std::max(now_, next->due);
    // The timer schedules its next tick (or none) from the time it fell due.
    entries_.erase(next);
    t->fire();
  }
  now_ = target;
}

// --- window timer ---

namespace {
// Never freed: timers held by process-wide owners (the program's timer list) are destroyed among
// the static objects at exit, in an order nobody controls, and each one leaves this list then.
std::vector<WindowTimer*>& all_timers() {
  static auto* timers = new std::vector<WindowTimer*>;
  return *timers;
}
}  // namespace

void WindowTimer::rearm_all() {
  for (WindowTimer* t : all_timers()) t->rearm();
}

struct WindowTimer::Impl {
  QTimer qt;
  // The clock holding this timer's entry, remembered so restart can leave it even after the
  // application has changed clocks.
  ManualClock* manual = nullptr;
};

WindowTimer::WindowTimer(Component* owner) : Component(owner), impl_(std::make_unique<Impl>()) {
  Application::instance();
  QObject::connect(&impl_->qt, &QTimer::timeout, &impl_->qt, [this] { fire(); });
  all_timers().push_back(this);
  restart();
}

WindowTimer::~WindowTimer() {
  auto& timers = all_timers();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  if (impl_->manual) impl_->manual->unschedule(this);
}

void WindowTimer::set_interval(int ms) {
  // An unchanged interval leaves the running countdown alone.
  if (ms == interval_) return;
  interval_ = std::max(0, ms);
  restart();
}

void WindowTimer::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  restart();
}

void WindowTimer::set_single_shot(bool v) {
  single_shot_ = v;
  restart();
}

void WindowTimer::rearm() {
  restart();
}

void WindowTimer::restart() {
  impl_->qt.stop();
  if (impl_->manual) {
    impl_->manual->unschedule(this);
    impl_->manual = nullptr;
  }
  // A timer of interval 0 never runs, as the platform's did not.
  if (!enabled_ || interval_ <= 0) return;
  Clock& clock = Application::instance().clock();
  if (clock.drives_qt_timers()) {
    impl_->qt.setSingleShot(false);
    impl_->qt.start(interval_);
  } else {
    // The cast requires every clock that does not drive Qt timers to be a ManualClock.
    impl_->manual = static_cast<ManualClock*>(&clock);
    impl_->manual->schedule(this, clock.now_ms() + interval_);
  }
}

void WindowTimer::fire() {
  if (!enabled_) return;
  if (single_shot_) {
    // Cleared before the handler runs, so a handler that enables the timer again really restarts
    // it.
    enabled_ = false;
    impl_->qt.stop();
    if (impl_->manual) impl_->manual->unschedule(this);
    impl_->manual = nullptr;
  } else if (impl_->manual) {
    // Counts from the present and replaces any pending entry: fired by hand at 400 with interval
    // 1000, the next tick is due at 1400.
    impl_->manual->schedule(this, impl_->manual->now_ms() + interval_);
  }
  ComponentRef<WindowTimer> alive(this);
  if (on_timer) on_timer(*this);
}

}  // namespace zyl::platform
