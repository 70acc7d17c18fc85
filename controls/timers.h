#pragma once

// Two process-wide facilities: the named-action registry (handlers keyed by an event id, fired by
// buttons after a click, by menu items before they open a form) and the framework's named timers.
//
// A timer is driven by a platform window timer on the user-interface thread; it reads the time of
// day and today's date from the application's clock, so a test moves a manual clock and the due
// ticks fire. On every tick a timer walks its notify events: an interval event fires every N ticks
// (N = its interval / the timer's interval, halves to even), a date/time event fires once when its
// date is today and its time of day has come.
//
// Re-entry: a tick that arrives while a handler of the same timer is still running (a dialog, a
// save) does nothing; three guards (timer, event list, event) say so.
//
// Stopping all timers brackets an operation (a save, a form opening). The brackets nest: the
// outermost stop records which timers were running, inner pairs only count, and the resume that
// closes the outermost stop restarts exactly those timers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

namespace platform {
class WindowTimer;
}

// A callback called with the firing object (the timer, or the object a registry entry is fired for).
using T_Notify_Handler = std::function<void(void* sender)>;

// ---------------------------------------------------------------------------------------------
// The named-action registry

class o_event : public O_Plain_Object {
 public:
  std::string event_id;  // upper case
  T_Notify_Handler event;
  t_object_event obj_event;
  t_object_error_event err_event;
};

class o_event_list : public O_List {
 public:
  ~o_event_list() override;
  o_event* get_item(int index) const;
  // The entry whose id equals the upper-cased id; null when none.
  o_event* get_event(std::string_view event_id) const;
  // The entry of the id (appended when missing), with the handler set.
  o_event* add_event(std::string_view event_id, T_Notify_Handler event);
  o_event* add_obj_event(std::string_view event_id, t_object_event event);
  o_event* add_obj_err_event(std::string_view event_id, t_object_error_event event);
  // 0 when removed, -1 when there is no such entry.
  int remove_event(std::string_view event_id);
  // Fires the first handler that is set (event, obj_event, err_event) with `err` set to 0 first;
  // false, `err` untouched, when there is no such entry.
  bool process_event(std::string_view event_id, void* obj, T_Result& err);

 private:
  o_event* entry(std::string_view event_id);
};

o_event_list& global_event_list();
bool process_global_event(std::string_view event_id, void* obj, T_Result& err);
void Free_Global_Event_List();

// ---------------------------------------------------------------------------------------------
// Notify events

class o_notifyevent : public O_Plain_Object {
 public:
  std::string f_event_id;  // upper case
  T_Notify_Handler f_event;
  t_object_event f_obj_event;
  t_object_error_event f_err_event;  // kept; a tick never calls it
  std::int32_t f_interval = 0;       // ms between firings; 0 for a date/time event
  std::string f_event_date;          // "YYYY-MM-DD" (Gregorian) or empty
  std::string f_event_on_time;       // "hh:mm:ss" or empty
  // Ticks since the last firing; for a date/time event, the number of firings (0 or 1).
  std::int32_t f_check_counter = 0;
  bool f_pause = false;
  bool f_sound_on = false;
  std::int32_t f_event_times = 0;  // ticks per firing
  bool f_in_process = false;
  t_event_type f_event_type = t_event_type::etany;

  // Ticks per firing for a timer of `timer_interval` ms (halves to even; 0 for 0); restarts the count.
  void set_event_times(std::int32_t timer_interval);
  // One tick for this event, `o` as the sender.
  int DoEvent(void* o);
  bool is_date_time_event() const;

 private:
  void check_date_time(void* o);
  void check_interval(void* o);
  void fire(void* o);
};

class o_notifyevent_list : public O_List {
 public:
  ~o_notifyevent_list() override;
  bool f_in_process = false;

  o_notifyevent* Get_Item(int index) const;
  o_notifyevent* add_notifyevent(std::string_view event_id, t_event_type type, T_Notify_Handler event,
                                 std::int32_t interval);
  o_notifyevent* add_object_event(std::string_view event_id, t_event_type type, t_object_event event,
                                  std::int32_t interval);
  o_notifyevent* add_date_time_notifyevent(std::string_view event_id, t_event_type type,
                                           T_Notify_Handler event, std::string_view date,
                                           std::string_view time);
  // Frees the first event of the id (at the end of the tick when one runs: a handler may remove
  // its own event or another).
  void remove_notifyevent(std::string_view event_id);
  // Frees every event, as remove_notifyevent does.
  void clear_events();
  // Calls the first such event's handler at once: 0; -1 when there is none.
  int Donotifyevent(std::string_view event_id, void* o);
  int get_notifyevent_index(std::string_view event_id) const;
  o_notifyevent* get_notifyevent(std::string_view event_id) const;
  // One tick over the events present when it starts that no handler removed meanwhile.
  void DoEvents(void* o);

 private:
  std::vector<std::unique_ptr<o_notifyevent>> f_removed;  // taken out during a tick
};

// ---------------------------------------------------------------------------------------------
// Timers

class o_timer : public O_Plain_Object {
 public:
  explicit o_timer(std::int32_t interval);
  ~o_timer() override;
  o_timer(const o_timer&) = delete;
  o_timer& operator=(const o_timer&) = delete;

  std::string f_timer_id;  // upper case
  o_notifyevent_list& events();
  std::int32_t interval() const { return f_timer_interval; }

  // Appends an interval event and calls its handler once at once, with no sender.
  o_notifyevent* add_event(std::string_view event_id, t_event_type type, T_Notify_Handler event,
                           std::int32_t interval);
  o_notifyevent* add_obj_event(std::string_view event_id, t_event_type type, t_object_event event,
                               std::int32_t interval);
  // As add_event, without the immediate call.
  o_notifyevent* add_event_stoped(std::string_view event_id, t_event_type type, T_Notify_Handler event,
                                  std::int32_t interval);
  o_notifyevent* add_date_time_event(std::string_view event_id, t_event_type type, T_Notify_Handler event,
                                     std::string_view date, std::string_view time);
  void remove_event(std::string_view event_id);
  void set_event_interval(std::string_view event_id, std::int32_t mseconds);
  void pause_event(std::string_view event_id);
  void resume_event(std::string_view event_id);
  // A new tick; every event re-armed; the timer runs afterwards.
  void set_timer_time(std::int32_t mseconds);
  void run_timer();
  void stop_timer();
  // Brackets an operation: the outermost stop remembers whether the timer ran; nested pairs count.
  void stop_running_timer();
  void resume_run_timer();
  bool is_timer_running() const;
  // Stops the timer and frees every event.
  void clear_timer();

  // One tick (the window timer calls it).
  void process_events(void* sender);

 private:
  bool f_in_processing = false;
  std::unique_ptr<platform::WindowTimer> f_timer;
  bool f_last_run_status = false;
  int f_stop_depth = 0;
  std::unique_ptr<o_notifyevent_list> f_event_list;
  std::int32_t f_timer_interval;
};

class o_timer_list : public O_List {
 public:
  static constexpr const char* Default_Timer_Id = "_DEFAULT_TIMER";
  ~o_timer_list() override;

  o_timer* get_item(int index) const;
  // Upper-cased; an empty id (after trimming) means the default timer.
  o_timer* get_by_id(std::string_view timer_id) const;
  // The timer of the id, unchanged, or a new one (not running) of that tick.
  o_timer* add_timer(std::string_view timer_id, std::int32_t timer_time);
  // 0, or -1 when there is no such timer.
  int add_timer_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                      T_Notify_Handler event, std::int32_t interval);
  int add_timer_obj_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                          t_object_event event, std::int32_t interval);
  int add_timer_event_stoped(std::string_view timer_id, std::string_view event_id, t_event_type type,
                             T_Notify_Handler event, std::int32_t interval);
  int add_timer_date_time_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                                T_Notify_Handler event, std::string_view date, std::string_view time);
  int remove_timer_event(std::string_view timer_id, std::string_view event_id);
  void remove_timer(std::string_view timer_id);
};

// Today "YYYY-MM-DD" and the time of day "hh:mm:ss" as the application's clock tells them (a manual
// clock in tests): what the date/time events compare.
std::string Clock_Today();
std::string Clock_Time_Text();

// The process-wide timer list (made on first use; `Free_Timers` at shut-down).
o_timer_list& Global_Timer_List();
// Finds or makes "_DEFAULT_TIMER" (2000 ms) and runs it.
o_timer* default_timer();
// What start-up does: the list with the default timer running.
void Start_Timers();
void Free_Timers();
o_timer* add_global_timer(std::string_view timer_id, std::int32_t timer_time);
void remove_global_timer(std::string_view timer_id);
int add_global_timer_date_time_event(std::string_view timer_id, std::string_view event_id, t_event_type type,
                                     std::string_view time, std::string_view date, T_Notify_Handler event);
o_notifyevent* add_default_timer_event(std::string_view event_id, t_event_type type, std::int32_t interval,
                                       T_Notify_Handler event);
o_notifyevent* add_default_timer_event_seconds(std::string_view event_id, t_event_type type,
                                               std::int32_t seconds, T_Notify_Handler event);
void remove_default_timer_event(std::string_view event_id);
void run_global_timer(std::string_view timer_id);
void clear_global_timer(std::string_view timer_id);
void stop_running_timers();
void resume_run_timers();

}  // namespace zyl
