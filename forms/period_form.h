#pragma once

// The fiscal period form of a module and company (`TAbsPeriod_Form`, form id "AbsPeriod_Form", its
// property id "ABSPERIOD_FORM"). It sets up the fiscal calendar once (year start and starting
// period, editable only while the periods are not initialised) and then moves the window of open
// periods one period a step: open the next period (F2), close the first open one (F3), reopen the
// one before the first open one, withdraw the last open one. Each step is gated by its "BEFOR_" event
// of the global event list (a handler answering a code vetoes it, shown in the form's language),
// saves the periods row at once, writes its audit row (20 open, 21 open previous, 22 close, 23 close
// last) and announces itself by its "AFTER_" event; a step whose save failed is shown and neither
// logged nor announced.
//
// Several users may move the same calendar: a step reads the stored row again inside its unit of
// work and moves what is stored, updating the row only where it still holds what was read
// (Move_Stored_Window), so nobody silently reopens a period another user closed. The process's cached
// periods object of the owner module and company (get_comp_periods) follows what is stored; the
// form never owns it. A module's own periods form derives from this one and calls
// the steps as inherited ones around its own checks.

#include <functional>
#include <string>
#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;
class O_CHECKBOX;
class o_button;
class o_periods_basic;

class TAbsPeriod_Form : public O_PForm {
 public:
  explicit TAbsPeriod_Form(platform::Component* owner);

  // --- published steps (a derived periods form runs them as inherited ones)
  virtual void Load_periods(platform::Component* sender);
  virtual void Open_Period(platform::Component* sender);
  virtual void Close_Period(platform::Component* sender);
  virtual void Open_Prev_Period(platform::Component* sender);
  virtual void Cancel_Last_Open(platform::Component* sender);
  virtual void Quit_Form(platform::Component* sender);
  void START_OPEN_CtrlValidate(O_Control& control, T_Logic& ok);
  void YEAR_START_DateValidate(O_Control& control, T_Logic& ok);
  virtual void O_PFrmProp1CloseForm(platform::Component* sender) {}

  o_periods_basic* Periods() const { return F_Periods; }
  O_Control* Ctrl(std::string_view id) const;
  o_button* Button(std::string_view id) const;
  std::string Comp_Id() const override;

  // Event ids of the steps.
  static constexpr std::string_view kBefore_Open = "BEFOR_OPEN_PERIOD_EVENT";
  static constexpr std::string_view kAfter_Open = "AFTER_OPEN_PERIOD_EVENT";
  static constexpr std::string_view kBefore_Close = "BEFOR_CLOSE_PERIOD_EVENT";
  static constexpr std::string_view kAfter_Close = "AFTER_CLOSE_PERIOD_EVENT";
  static constexpr std::string_view kBefore_Open_Prev = "BEFOR_OPEN_PREV_PERIOD_EVENT";
  static constexpr std::string_view kBefore_Close_Last = "BEFOR_CLOSE_LAST_PERIOD_EVENT";

 protected:
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  void Show_Periods();
  void Store_Periods();
  void Show_Period_Dates();
  void Show_Open_Range();
  void Log_Period_Op(int op_code);
  // 0, or the code a handler registered under the id answered.
  T_Result Fire_Period_Event(std::string_view event_id);
  // The "BEFOR_" gate: true when the step may go on (a refusal has been shown).
  bool Gate(std::string_view event_id);
  void Enable_Buttons(bool on);
  void Enable_Setup(bool on);
  T_Result Save_Periods();
  // A move of the window, made on the stored row inside one unit of work (Move_Stored_Window); the
  // form then shows what is stored. 0 when stored; PERIODS_NOT_DEFINED while the stored calendar is
  // not set up (nothing shown); any other refusal has been shown and the step ends without its
  // audit row or announcement.
  T_Result Move_Window(const std::function<void(o_periods_basic&)>& move);

  o_periods_basic* F_Periods = nullptr;
};

// Registers the class under "AbsPeriod_Form" (the periods form every module names by default).
void Register_Period_Form();

}  // namespace zyl
