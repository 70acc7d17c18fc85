/*
 * Runs named handlers, either on request from a registry of events or on the ticks of named
 * timers. A window timer's tick goes through o_timer::process_events to the list's DoEvents and on
 * to each event's DoEvent, which counts ticks or compares the clock before it fires. Busy flags on
 * the timer, the list and the event turn away a tick that arrives while a handler is still
 * running. Ids are stored in upper case and looked up the same way. The process-wide lists are
 * made on first use, and freeing them ends the life of what they handed out.
 */
#include "controls/timers.h"

#include <cstdio>

#include "controls/abs_control.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/timer.h"

namespace zyl {

// Zero padding gives the date a fixed form, month 3 becoming 03. check_date_time compares it as
// text, so an event's date has to be written in the same form.
std::string Clock_Today() {
  const platform::LocalTime t = platform::Application::instance().clock().local_time();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buffer;
}

// Padding to two digits makes text order equal to time order: "09:05:00" sorts before "10:00:00".
// Without the zero, "9:05:00" would sort after it.
std::string Clock_Time_Text() {
  const platform::LocalTime t = platform::Application::instance().clock().local_time();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buffer;
}

namespace {

// Clears a flag when the scope ends, whatever the handler did.
struct Busy {
  bool& flag;
  explicit Busy(bool& f) : flag(f) { flag = true; }
  // Sets false rather than the earlier value, so a nested Busy on the same flag would clear it too
  // soon. The users therefore test the flag before they make one.
  ~Busy() { flag = false; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The registry

o_event_list::~o_event_list() {
  clear_data();
}

o_event* o_event_list::get_item(int index) const {
  return static_cast<o_event*>(get_obj(index));
}

o_event* o_event_list::get_event(std::string_view event_id) const {
  const std::string key = Upper_Text(event_id);
  for (int i = 0; i < count(); ++i) {
    if (o_event* e = get_item(i); e && e->event_id == key) return e;
  }
  return nullptr;
}

// Finds or makes the event, so an id stands once in this list and adding it again replaces the
// handler of that kind in the same object.
o_event* o_event_list::entry(std::string_view event_id) {
  if (o_event* e = get_event(event_id)) return e;
  auto* e = new o_event;
  e->event_id = Upper_Text(event_id);
  add(e);
  return e;
}

o_event* o_event_list::add_event(std::string_view event_id, T_Notify_Handler event) {
  o_event* e = entry(event_id);
  e->event = std::move(event);
  return e;
}

o_event* o_event_list::add_obj_event(std::string_view event_id, t_object_event event) {
  o_event* e = entry(event_id);
  e->obj_event = std::move(event);
  return e;
}

o_event* o_event_list::add_obj_err_event(std::string_view event_id, t_object_error_event event) {
  o_event* e = entry(event_id);
  e->err_event = std::move(event);
  return e;
}

int o_event_list::remove_event(std::string_view event_id) {
  o_event* e = get_event(event_id);
  if (!e) return -1;
  delete_free(indexof(e));
  return 0;
}

bool o_event_list::process_event(std::string_view event_id, void* obj, T_Result& err) {
  o_event* e = get_event(event_id);
  if (!e) return false;
  // An unknown id returns false above and leaves err as it was. Once the event is found, err
  // starts at 0 and the result is true, even if no handler is set.
  err = 0;
  // One handler runs at most: event goes before obj_event, and obj_event before err_event. Only
  // err_event is given err to report through.
  if (e->event)
    e->event(obj);
  else if (e->obj_event)
    e->obj_event(obj);
  else if (e->err_event)
    e->err_event(obj, err);
  return true;
}

namespace {
std::unique_ptr<o_event_list>& Registry() {
  static std::unique_ptr<o_event_list> list;
  return list;
}
}  // namespace

o_event_list& global_event_list() {
  // After Free_Global_Event_List the next call makes a new, empty list, so a reference from before
  // must not be kept.
  if (!Registry()) Registry() = std::make_unique<o_event_list>();
  return *Registry();
}

bool process_global_event(std::string_view event_id, void* obj, T_Result& err) {
  return global_event_list().process_event(event_id, obj, err);
}

void Free_Global_Event_List() {
  Registry().reset();
}

// ---------------------------------------------------------------------------------------------
// Notify events

void o_notifyevent::set_event_times(std::int32_t timer_interval) {
  // Turns the interval into a number of ticks: 10000 ms on a 2000 ms timer gives 5. A timer
  // interval of 0 gives 0 instead of a division by zero, and check_interval treats 0 like 1,
  // firing on each tick.
  f_event_times =
      timer_interval == 0 ? 0 : Round_Half_Even(static_cast<long double>(f_interval) / timer_interval);
  // Restarts the count. A date-time event uses the same counter as its mark for having fired, so
  // this also arms it again.
  f_check_counter = 0;
}

bool o_notifyevent::is_date_time_event() const {
  // A date or a time alone is enough; the interval is then ignored.
  return Is_Zero_Text_Logic(f_event_date) == LOGIC_FALSE || Is_Not_Empty_Text(f_event_on_time);
}

int o_notifyevent::DoEvent(void* o) {
  // A paused event does not count ticks either, so after resuming it goes on from the count it
  // had. The second test stops a handler from being entered again while it runs.
  if (f_pause || f_in_process) return 0;
  Busy busy(f_in_process);
  if (is_date_time_event())
    check_date_time(o);
  else
    check_interval(o);
  return 0;
}

void o_notifyevent::fire(void* o) {
  if (f_sound_on) platform::Application::instance().beep();
  // Both handlers run when both are set, unlike in process_event, where the first one found ends
  // the choice.
  if (f_event) f_event(o);
  if (f_obj_event) f_obj_event(o);
}

void o_notifyevent::check_date_time(void* o) {
  if (f_check_counter != 0) return;  // one shot
  const std::string now = Clock_Time_Text();
  const bool has_date = Is_Zero_Text_Logic(f_event_date) == LOGIC_FALSE;
  // An empty time sorts before every clock text, so an event with a date alone is due at the first
  // tick of that day. Without a date the day does not matter. At "09:30:01" a time of "09:30:00"
  // is due, even if no tick fell on the exact second.
  const bool due = (!has_date || f_event_date == Clock_Today()) && f_event_on_time <= now;
  if (!due) return;
  // Marked before firing, so a handler that throws is not called again at the next tick.
  ++f_check_counter;
  fire(o);
}

void o_notifyevent::check_interval(void* o) {
  ++f_check_counter;
  // With f_event_times 5 the counter returns at 1 to 4 and fires at 5, then starts over. On a 2000
  // ms timer the first firing thus comes after about ten seconds.
  if (f_event_times > 1 && f_check_counter < f_event_times) return;
  f_check_counter = 0;
  fire(o);
}

o_notifyevent_list::~o_notifyevent_list() {
  clear_data();
}

o_notifyevent* o_notifyevent_list::Get_Item(int index) const {
  return static_cast<o_notifyevent*>(get_obj(index));
}

// Adds without looking for the id. Two events may share one; a tick reaches both, while a look-up
// by id finds the first. The list owns the event, and the pointer returned is for setting it up.
o_notifyevent* o_notifyevent_list::add_notifyevent(std::string_view event_id, t_event_type type,
                                                   T_Notify_Handler event, std::int32_t interval) {
  auto* e = new o_notifyevent;
  e->f_event_id = Upper_Text(event_id);
  e->f_interval = interval;
  e->f_event = std::move(event);
  e->f_event_type = type;
  add(e);
  return e;
}

o_notifyevent* o_notifyevent_list::add_object_event(std::string_view event_id, t_event_type type,
                                                    t_object_event event, std::int32_t interval) {
  // The plain handler stays empty, so fire calls the object handler alone.
  o_notifyevent* e = add_notifyevent(event_id, type, nullptr, interval);
  e->f_obj_event = std::move(event);
  return e;
}

o_notifyevent* o_notifyevent_list::add_date_time_notifyevent(std::string_view event_id, t_event_type type,
                                                             T_Notify_Handler event, std::string_view date,
                                                             std::string_view time) {
  o_notifyevent* e = add_notifyevent(event_id, type, std::move(event), 0);
  e->f_event_date = std::string(date);
  e->f_event_on_time = std::string(time);
  return e;
}

int o_notifyevent_list::get_notifyevent_index(std::string_view event_id) const {
  const std::string key = Upper_Text(event_id);
  for (int i = 0; i < count(); ++i) {
    if (o_notifyevent* e = Get_Item(i); e && e->f_event_id == key) return i;
  }
  return -1;
}

o_notifyevent* o_notifyevent_list::get_notifyevent(std::string_view event_id) const {
  const int i = get_notifyevent_index(event_id);
  return i < 0 ? nullptr : Get_Item(i);
}

void o_notifyevent_list::remove_notifyevent(std::string_view event_id) {
  const int i = get_notifyevent_index(event_id);
  if (i < 0) return;
  if (!f_in_process) {
    delete_free(i);
    return;
  }
  // During a tick the event may be the one whose handler runs now: it leaves the list at once (no
  // look-up finds it, the tick skips it) and is freed when the tick ends.
  f_removed.emplace_back(Get_Item(i));
  Delete(i);
}

void o_notifyevent_list::clear_events() {
  while (count() > 0) {
    // The same rule as in remove_notifyevent: during a tick the events are set aside, since one of
    // them may be running this very call.
    if (f_in_process)
      f_removed.emplace_back(Get_Item(0));
    else
      delete get_obj(0);
    Delete(0);
  }
}

// Runs the plain handler at once, whatever the pause or the count, and leaves the counter alone.
// The answer is 0 for a known id even without a handler, and -1 for an unknown one.
int o_notifyevent_list::Donotifyevent(std::string_view event_id, void* o) {
  o_notifyevent* e = get_notifyevent(event_id);
  if (!e) return -1;
  if (e->f_event) e->f_event(o);
  return 0;
}

void o_notifyevent_list::DoEvents(void* o) {
  // A handler that lets messages through can bring a nested tick; it is dropped, not queued.
  if (f_in_process) return;
  {
    Busy busy(f_in_process);
    // The events present when the tick starts, each fired unless a handler removed it meanwhile;
    // events a handler adds wait for the next tick.
    std::vector<o_notifyevent*> present;
    present.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) present.push_back(Get_Item(i));
    for (o_notifyevent* e : present) {
      // Comparing the pointer is enough because removed events stay in f_removed until the tick
      // ends, so a new event cannot take over the address of a removed one.
      if (e && indexof(e) >= 0) e->DoEvent(o);
    }
  }
  // Freed after the inner block has ended, when no handler called from this loop is running.
  f_removed.clear();
}

// ---------------------------------------------------------------------------------------------
// Timers

o_timer::o_timer(std::int32_t interval)
    : f_timer(std::make_unique<platform::WindowTimer>()),
      f_event_list(std::make_unique<o_notifyevent_list>()),
      f_timer_interval(interval) {
  // Starts disabled: a new timer gives no ticks until run_timer.
  f_timer->set_enabled(false);
  f_timer->set_interval(interval);
  f_timer->on_timer = [this](platform::WindowTimer&) { process_events(this); };
}

o_timer::~o_timer() {
  // Ticks stop before the event list goes, because the callback reaches the list through this
  // object.
  f_timer->set_enabled(false);
  f_event_list.reset();
  f_timer.reset();
}

o_notifyevent_list& o_timer::events() {
  if (!f_event_list) f_event_list = std::make_unique<o_notifyevent_list>();
  return *f_event_list;
}

void o_timer::process_events(void* sender) {
  if (f_in_processing) return;
  Busy busy(f_in_processing);
  events().DoEvents(sender);
}

// The event is not paused: it counts ticks from now on. What it lacks, compared with add_event, is
// the immediate first call.
o_notifyevent* o_timer::add_event_stoped(std::string_view event_id, t_event_type type, T_Notify_Handler event,
                                         std::int32_t interval) {
  o_notifyevent* e = events().add_notifyevent(event_id, type, std::move(event), interval);
  e->set_event_times(f_timer_interval);
  return e;
}

o_notifyevent* o_timer::add_event(std::string_view event_id, t_event_type type, T_Notify_Handler event,
                                  std::int32_t interval) {
  o_notifyevent* e = add_event_stoped(event_id, type, std::move(event), interval);
  // The first call comes at once, before any tick, and passes null, whereas a tick passes the
  // timer. A handler has to accept both.
  if (e->f_event) e->f_event(nullptr);
  return e;
}

o_notifyevent* o_timer::add_obj_event(std::string_view event_id, t_event_type type, t_object_event event,
                                      std::int32_t interval) {
  o_notifyevent* e = events().add_object_event(event_id, type, std::move(event), interval);
  e->set_event_times(f_timer_interval);
  // The object handler too is called at once with null.
  if (e->f_obj_event) e->f_obj_event(nullptr);
  return e;
}

o_notifyevent* o_timer::add_date_time_event(std::string_view event_id, t_event_type type,
                                            T_Notify_Handler event, std::string_view date,
                                            std::string_view time) {
  // No tick count is worked out and no first call is made, since the clock decides when this event
  // is due.
  return events().add_date_time_notifyevent(event_id, type, std::move(event), date, time);
}

void o_timer::remove_event(std::string_view event_id) {
  events().remove_notifyevent(event_id);
}

void o_timer::set_event_interval(std::string_view event_id, std::int32_t mseconds) {
  if (o_notifyevent* e = events().get_notifyevent(event_id)) {
    e->f_interval = mseconds;
    // f_event_times is derived from the interval, so it has to be worked out again; the count
    // starts over with it.
    e->set_event_times(f_timer_interval);
  }
}

void o_timer::pause_event(std::string_view event_id) {
  if (o_notifyevent* e = events().get_notifyevent(event_id)) e->f_pause = true;
}

void o_timer::resume_event(std::string_view event_id) {
  if (o_notifyevent* e = events().get_notifyevent(event_id)) e->f_pause = false;
}

void o_timer::set_timer_time(std::int32_t mseconds) {
  f_timer_interval = mseconds;
  stop_timer();
  // The tick counts depend on the timer's interval: an event of 10000 ms needs 5 ticks at 2000 ms
  // but 2 at 5000 ms.
  for (int i = 0; i < events().count(); ++i) events().Get_Item(i)->set_event_times(mseconds);
  // The timer runs afterwards, even if it was stopped before the call.
  run_timer();
}

void o_timer::run_timer() {
  f_timer->set_interval(f_timer_interval);
  f_timer->set_enabled(true);
}

void o_timer::stop_timer() {
  f_timer->set_enabled(false);
}

void o_timer::stop_running_timer() {
  // Stops may nest. Only the outermost one records whether the timer ran; an inner one would find
  // it stopped already and lose that state.
  if (f_stop_depth++ > 0) return;
  f_last_run_status = f_timer->enabled();
  stop_timer();
}

void o_timer::resume_run_timer() {
  // After two stops, the first resume lowers the depth to 1 and returns, and the second reaches 0
  // and restarts the timer if it ran before. A resume without a stop does nothing.
  if (f_stop_depth == 0 || --f_stop_depth > 0) return;
  if (f_last_run_status) run_timer();
}

bool o_timer::is_timer_running() const {
  return f_timer->enabled();
}

// The timer stays stopped, so events added later wait for run_timer.
void o_timer::clear_timer() {
  stop_timer();
  events().clear_events();
  stop_timer();
}

o_timer_list::~o_timer_list() {
  clear_data();
}

o_timer* o_timer_list::get_item(int index) const {
  return static_cast<o_timer*>(get_obj(index));
}

o_timer* o_timer_list::get_by_id(std::string_view timer_id) const {
  // An empty id means the default timer. Default_Timer_Id is used here as it stands, while a given
  // id is upper-cased, so the constant has to be in upper case for both to reach the same timer.
  const std::string key = Is_Empty_Text(timer_id) ? std::string(Default_Timer_Id) : Upper_Text(timer_id);
  for (int i = 0; i < count(); ++i) {
    if (o_timer* t = get_item(i); t && t->f_timer_id == key) return t;
  }
  return nullptr;
}

o_timer* o_timer_list::add_timer(std::string_view timer_id, std::int32_t timer_time) {
  // A timer that exists already keeps its own interval, and timer_time is ignored.
  if (o_timer* t = get_by_id(timer_id)) return t;
  auto* t = new o_timer(timer_time);
  t->f_timer_id = Is_Empty_Text(timer_id) ? std::string(Default_Timer_Id) : Upper_Text(timer_id);
  add(t);
  return t;
}

namespace {

// Runs the operation on the list's timer of that id: 0, or -1 when there is no such timer.
template <class Op>
int On_Timer(const o_timer_list& list, std::string_view timer_id, Op op) {
  o_timer* t = list.get_by_id(timer_id);
  if (!t) return -1;
  op(*t);
  return 0;
}

}  // namespace

int o_timer_list::add_timer_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                                  T_Notify_Handler event, std::int32_t interval) {
  return On_Timer(*this, timer_id,
                  [&](o_timer& t) { t.add_event(event_id, type, std::move(event), interval); });
}

int o_timer_list::add_timer_obj_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                                      t_object_event event, std::int32_t interval) {
  return On_Timer(*this, timer_id,
                  [&](o_timer& t) { t.add_obj_event(event_id, type, std::move(event), interval); });
}

int o_timer_list::add_timer_event_stoped(std::string_view timer_id, std::string_view event_id,
                                         t_event_type type, T_Notify_Handler event, std::int32_t interval) {
  return On_Timer(*this, timer_id,
                  [&](o_timer& t) { t.add_event_stoped(event_id, type, std::move(event), interval); });
}

int o_timer_list::add_timer_date_time_event(std::string_view timer_id, std::string_view event_id,
                                            t_event_type type, T_Notify_Handler event, std::string_view date,
                                            std::string_view time) {
  return On_Timer(*this, timer_id,
                  [&](o_timer& t) { t.add_date_time_event(event_id, type, std::move(event), date, time); });
}

int o_timer_list::remove_timer_event(std::string_view timer_id, std::string_view event_id) {
  return On_Timer(*this, timer_id, [&](o_timer& t) { t.remove_event(event_id); });
}

void o_timer_list::remove_timer(std::string_view timer_id) {
  // Frees the timer, so pointers got from add_timer or get_by_id end here.
  if (o_timer* t = get_by_id(timer_id)) delete_free(indexof(t));
}

// ---------------------------------------------------------------------------------------------
// The process-wide timers

namespace {
std::unique_ptr<o_timer_list>& Timers() {
  static std::unique_ptr<o_timer_list> list;
  return list;
}
}  // namespace

o_timer_list& Global_Timer_List() {
  // After Free_Timers the next use makes a new, empty list, without the earlier timers and their
  // events.
  if (!Timers()) Timers() = std::make_unique<o_timer_list>();
  return *Timers();
}

o_timer* default_timer() {
  // The 2000 ms apply when the timer is first made; a later change through set_timer_time is kept.
  o_timer* t = Global_Timer_List().add_timer(o_timer_list::Default_Timer_Id, 2000);
  // Every call starts the timer, so adding or removing a default event also sets a stopped one
  // going again.
  t->run_timer();
  return t;
}

void Start_Timers() {
  default_timer();
}

void Free_Timers() {
  Timers().reset();
}

o_timer* add_global_timer(std::string_view timer_id, std::int32_t timer_time) {
  return Global_Timer_List().add_timer(timer_id, timer_time);
}

void remove_global_timer(std::string_view timer_id) {
  Global_Timer_List().remove_timer(timer_id);
}

int add_global_timer_date_time_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                                     std::string_view time, std::string_view date, T_Notify_Handler event) {
  // This function takes the time before the date, and the list takes the date first. Both are
  // string views, so the compiler would not notice a mix-up.
  return Global_Timer_List().add_timer_date_time_event(timer_id, event_id, type, std::move(event), date,
                                                       time);
}

o_notifyevent* add_default_timer_event(std::string_view event_id, t_event_type type, std::int32_t interval,
                                       T_Notify_Handler event) {
  return default_timer()->add_event(event_id, type, std::move(event), interval);
}

o_notifyevent* add_default_timer_event_seconds(std::string_view event_id, t_event_type type,
                                               std::int32_t seconds, T_Notify_Handler event) {
  // 10 seconds become 10000 ms, which is 5 ticks of a 2000 ms timer. The product must fit 32 bits,
  // so seconds may go up to 2147483.
  return add_default_timer_event(event_id, type, seconds * 1000, std::move(event));
}

void remove_default_timer_event(std::string_view event_id) {
  default_timer()->remove_event(event_id);
}

void run_global_timer(std::string_view timer_id) {
  if (o_timer* t = Global_Timer_List().get_by_id(timer_id)) t->run_timer();
}

void clear_global_timer(std::string_view timer_id) {
  if (o_timer* t = Global_Timer_List().get_by_id(timer_id)) t->clear_timer();
}

void stop_running_timers() {
  o_timer_list& list = Global_Timer_List();
  // Each timer keeps its own depth and its own record of having run, so one that was stopped
  // already stays stopped after resume_run_timers.
  for (int i = 0; i < list.count(); ++i) list.get_item(i)->stop_running_timer();
}

void resume_run_timers() {
  o_timer_list& list = Global_Timer_List();
  // A timer added since the stop has depth 0, and its resume does nothing.
  for (int i = 0; i < list.count(); ++i) list.get_item(i)->resume_run_timer();
}

}  // namespace zyl
