#pragma once

// Background processes ("Timing Process", dictionary S_BACKGROUND_PROCESS): a form the system runs by
// itself at a set date and time with contents saved beforehand (forms/process_contents.h, keyed by
// the process id): a data-entry form is saved, a process form run, a report criteria form printed,
// as if a user had opened it, filled it and pressed its main button. The monitor form lists today's
// pending processes of its module and runs each once when its time comes, from the framework timer
// "_BACK_GROUND_TIMER" (every 60000 ms) on the user-interface thread; it must stay open.
//
// - Dates and times come from the application's clock, so a test moves a manual clock.
// - A process runs with the rights of the user who defined it, as they stand at the run: refused at
//   the save when he may not open the form, and at the run when his right was taken away since. Its
//   form is opened through the program's form opening too, so the monitor's user must be allowed it;
//   the system's own forms (security, configuration) are never run.
// - A process runs once per schedule: its row keeps the run's claim, and a save that changes its day
//   or time clears the claim, so the new schedule is a new run.
// - A run first takes its process in the database (one update only one monitor passes), so of two
//   monitors open on one company only one runs it; the row keeps who took it, its start and its end
//   and result, so a run killed midway shows a start without an end.
// - Message boxes are silenced for the run; start, end and result of every run are shown in the
//   monitor's list and written to the log.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/data_form.h"
#include "forms/de_form.h"

namespace zyl {

class O_Flds;
class O_Perms;
class O_PreListBox;

inline constexpr const char* kBack_Ground_Timer = "_BACK_GROUND_TIMER";
inline constexpr int kBack_Ground_Interval = 60000;
inline constexpr T_Result BACKGROUND_FORM_REFUSED = -1088;

// The answer to a monitor whose process another monitor took first.
inline constexpr T_Result BACKGROUND_TAKEN = -1225;

// The table's columns.
void Declare_Background_Process_Table();
// The rights a process's user has on the form it names, in the module whose monitor runs it (the
// form opening's rule, asked for that user: dictionary/login.h get_user_form_open_perms). 0, or
// BACKGROUND_FORM_REFUSED for a form he may not open or the program does not have.
T_Result Background_Form_Perms(std::string_view session_id, std::string_view user_id,
                               std::string_view module_id, std::string_view form_name, O_Perms& perms);
// Who runs: the session's user, the machine and the program's process.
std::string Background_Runner_Name(std::string_view session_id);
// Takes the process for the runner, with its start: one update that only a process nobody took
// passes. 0 when taken, BACKGROUND_TAKEN when another took it first, or the database's code.
T_Result Claim_Background_Process(std::string_view session_id, std::string_view process_id,
                                  std::string_view runner);

class o_background_process {
 public:
  o_background_process();
  ~o_background_process();
  std::string f_session_id, f_process_id, f_process_date, f_process_time, f_form_name;
  unsigned char f_done = 0;
  std::unique_ptr<O_Flds> f_data_flds;  // the whole row
  O_PreListBox* f_disp_obj = nullptr;   // shows the progress (not owned)
  // What the last run gave: 0, the refusal or the button's absence; -1 before any run.
  T_Result f_result = -1;

  // The timer's callback: runs the process once, when today is its date and its time has come.
  void Process_Tick();
  T_Result Run_Process();
  void Show_Process_Start();
  void Show_Process_End();

 private:
  void Mark(std::string_view atext, std::string_view ltext);
};

class o_background_process_list {
 public:
  o_background_process_list(std::string_view session_id, std::string_view module_id);
  // Removes the framework timer and frees the processes.
  ~o_background_process_list();
  std::string f_session_id, f_module_id;

  int count() const { return static_cast<int>(f_items.size()); }
  o_background_process* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  // Today's processes of the module whose time is still to come, each on the timer; the read's code.
  T_Result load_data();
  o_background_process* Add_Process(std::string_view process_id, std::string_view date, const O_Flds& row,
                                    std::string_view form_name, std::string_view time);

 private:
  std::vector<std::unique_ptr<o_background_process>> f_items;
};

// The monitor ("O_BACKGROUND_PROCESS"): the list of today's processes with their start and end marks,
// the time now, Clear and Restart.
class To_Background_Process_do_form : public O_Form {
 public:
  explicit To_Background_Process_do_form(platform::Component* owner);
  ~To_Background_Process_do_form() override;

  O_PreListBox* Process_msg_litbox() const { return f_list_box; }
  o_background_process_list* Process_List() const { return f_background_process_list.get(); }
  O_Control* Ctrl(std::string_view id) const;

  void O_IFFrmProp1StartForm();
  void Clear_ButtonClick();
  void Restart_btnClick();

 private:
  void Load_Monitor();
  void Show_Time_Now();
  O_PreListBox* f_list_box = nullptr;
  std::unique_ptr<o_background_process_list> f_background_process_list;
};

}  // namespace zyl

namespace zyl {

// The definition of the timing processes ("O_BACKGROUND_PROCESS_DEF", system tools): process id
// (numbered), description, date, machine name, time ("hh:mm:ss") and the form to run, stored in
// S_BACKGROUND_PROCESS_TBL for the form's module; "Fill Form" opens that form with the process's stored
// contents and, when the user keeps what he left in it, stores them under the process id for the run.
// The date is a date box as every other (typed as the program shows dates, stored "YYYY-MM-DD"). The
// save is refused when the user may not open the form named; it records him as the process's user,
// and a changed date or time makes the process due again.
class TO_Background_Process_Def : public O_DEForm {
 public:
  explicit TO_Background_Process_Def(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  // The form named filled by the user and its contents stored; 0 or why not (said).
  T_Result Fill_FormClick();

 private:
  T_Result Do_Before_Save() override;
  std::string Process_Module() const;
  void Start_Def_Form();
  void Saved_Flds(O_Flds& record);
};

}  // namespace zyl
