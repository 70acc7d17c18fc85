/*
 * Lets the user set up a company's financial year and starting period, then move the window of
 * open periods, which runs from a first to a last period number. Loading fetches F_Periods and
 * turns on either the set-up controls or the four step buttons. Values travel both ways between
 * F_Periods and the controls, and the date controls are worked out from the period numbers. A step
 * asks a "before" event for leave, moves the stored window, shows and logs the result, and fires
 * an "after" event. Code that changes F_Periods must show it before the dates are refreshed,
 * because that refresh reads the controls back.
 */
#include "forms/period_form.h"

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/timers.h"
#include "dictionary/audit_log.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/ui/keys.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built once and shared by all instances of the form. Ctrl and Button look items up by these ids,
// and their callers skip an item that is not found, so an id changed here alone drops its
// behaviour without an error. The three date controls beside the period numbers have no Dict_Fld:
// Show_Period_Dates fills them.
const T_Form_Decl& Period_Decl() {
  static const T_Form_Decl decl{
      .Id = "ABSPERIOD_FORM",
      .ACaption = "الفتـــرات ",
      .LCaption = "Periods",
      .Width = 780,
      .Columns = 2,
      .Caption_Width = 200,
      .Ctrls = {
          {.Id = "YEAR_START_DATE", .Kind = dkDate, .Dict_Fld = "YEAR_START",
           .ACaption = "تاريخ بداية السنة المالية", .LCaption = "Financial Year Start Date"},
          {.Id = "START_OPEN_CTRL", .Kind = dkNum, .Dict_Fld = "START_OPEN", .ACaption = "فترة بداية النظام",
           .LCaption = "Starting Period", .Row = 1},
          {.Id = "START_DATE_CTRL", .Kind = dkDate, .ACaption = "تاريخ بداية العمل",
           .LCaption = "Starting Period Date", .Row = 1, .Col = 1},
          {.Id = "FIRST_OPEN_CTRL", .Kind = dkNum, .Dict_Fld = "FIRST_OPEN", .ACaption = "أول فترة مفتوحة",
           .LCaption = "First Open Period", .Row = 2},
          {.Id = "FIRST_DATE_CTRL", .Kind = dkDate, .ACaption = "تاريخ بداية أول فترة مفتوحة",
           .LCaption = "First Open Period Start Date", .Row = 2, .Col = 1},
          {.Id = "LAST_OPEN_CTRL", .Kind = dkNum, .Dict_Fld = "LAST_OPEN", .ACaption = "آخر فترة مفتوحة",
           .LCaption = "Last Open Period", .Row = 3},
          {.Id = "LAST_DATE_CTRL", .Kind = dkDate, .ACaption = "تاريخ نهاية آخر فترة مفتوحة",
           .LCaption = "Last Open Period End Date", .Row = 3, .Col = 1},
          {.Id = "PERIODS_PER_YEAR", .Kind = dkNum, .Dict_Fld = "PERIODS", .ACaption = "Periods Per Year",
           .LCaption = "Periods Per Year", .Row = 4, .Col = 1},
          {.Id = "Open_Period_Btn", .Kind = dkButton, .ACaption = "فتح فترة", .LCaption = "Open Next Period",
           .Row = 5},
          {.Id = "Close_Period_Btn", .Kind = dkButton, .ACaption = "إقفال فترة", .LCaption = "Close Period",
           .Row = 5, .Col = 1},
          {.Id = "Open_Last_Period_Btn", .Kind = dkButton, .ACaption = "فتح فترة سابقة",
           .LCaption = "Open Prev. Period", .Row = 6},
          {.Id = "Close_Last_Period_Btn", .Kind = dkButton, .ACaption = "إقفال آخر فترة",
           .LCaption = "Close Last Open", .Row = 6, .Col = 1},
      }};
  return decl;
}

constexpr std::string_view kButtons[] = {"Open_Period_Btn", "Close_Period_Btn", "Open_Last_Period_Btn",
                                         "Close_Last_Period_Btn"};

// A control that is not found counts as period 0, which Show_Period_Dates shows as no date.
int Period_Of(O_Control* c) {
  return c ? static_cast<int>(Text2Num(Trim_Text(c->AsText()))) : 0;
}

}  // namespace

// Build_Form_Decl has to run before the lookups below it, since it creates the controls and
// buttons they find. Loading waits for OnStartForm.
TAbsPeriod_Form::TAbsPeriod_Form(platform::Component* owner) : O_PForm(owner) {
  set_name("AbsPeriod_Form");
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("حفــظ البيانات ", "Save Data");
  prop->Confirm_Close = false;
  prop->OnStartForm = [this](platform::Component* s) { Load_periods(s); };
  prop->OnCloseForm = [this](platform::Component* s) { O_PFrmProp1CloseForm(s); };
  Build_Form_Decl(*this, Period_Decl(), O_Custom_Bar::kHeight);
  // These values are results: the button steps and the validation of the starting period change
  // them, not typing.
  for (std::string_view id : {"START_DATE_CTRL", "FIRST_DATE_CTRL", "LAST_DATE_CTRL", "FIRST_OPEN_CTRL",
                              "LAST_OPEN_CTRL"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  if (O_Control* c = Ctrl("PERIODS_PER_YEAR")) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  if (O_Control* c = Ctrl("START_OPEN_CTRL"))
    c->OnValidate = [this](O_Control& ctrl, T_Logic& ok) { START_OPEN_CtrlValidate(ctrl, ok); };
  if (O_Control* c = Ctrl("YEAR_START_DATE")) {
    c->Data_Type(T_Data_Type::IS_DATE);
    c->OnValidate = [this](O_Control& ctrl, T_Logic& ok) { YEAR_START_DateValidate(ctrl, ok); };
  }
  const std::pair<std::string_view, void (TAbsPeriod_Form::*)(platform::Component*)> clicks[] = {
      {"Open_Period_Btn", &TAbsPeriod_Form::Open_Period},
      {"Close_Period_Btn", &TAbsPeriod_Form::Close_Period},
      {"Open_Last_Period_Btn", &TAbsPeriod_Form::Open_Prev_Period},
      {"Close_Last_Period_Btn", &TAbsPeriod_Form::Cancel_Last_Open}};
  // The lambda copies the member pointer, because the clicks array is gone once the constructor
  // returns.
  for (const auto& [id, step] : clicks)
    if (o_button* b = Button(id)) b->OnClick = [this, step](platform::Component& s) { (this->*step)(&s); };
  if (o_button* b = Button("Open_Period_Btn")) b->Short_Key("F2");
  if (o_button* b = Button("Close_Period_Btn")) b->Short_Key("F3");
  if (o_button* b = Button("Open_Last_Period_Btn")) b->Short_Key("Alt-F2");
}


// Gives nil both for an unknown id and for a control that is not an O_Control, so test the result
// before use.
O_Control* TAbsPeriod_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TAbsPeriod_Form*>(this)->Get_Control(id));
}

o_button* TAbsPeriod_Form::Button(std::string_view id) const {
  return dynamic_cast<o_button*>(find_component(std::string(id)));
}

std::string TAbsPeriod_Form::Comp_Id() const { return get_session_comp_id(session_id()); }

void TAbsPeriod_Form::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  // F2 opens the next period, F3 closes the first open one (the buttons' keys); Alt-F2 is only the
  // button's key text.
  if (shift.keys().empty() && (key == platform::vk::f(2) || key == platform::vk::f(3))) {
    o_button* b = Button(key == platform::vk::f(2) ? "Open_Period_Btn" : "Close_Period_Btn");
    // The key is cleared before the button is tested, so F2 or F3 is used up even when its button
    // is disabled, and the base form does not handle it as well.
    key = 0;
    if (b && b->Enabled()) b->click();
    return;
  }
  O_PForm::KeysHandling(key, shift);
}

void TAbsPeriod_Form::Enable_Buttons(bool on) {
  for (std::string_view id : kButtons)
    if (o_button* b = Button(id)) b->Enabled(on);
}

void TAbsPeriod_Form::Enable_Setup(bool on) {
  for (std::string_view id : {"YEAR_START_DATE", "START_OPEN_CTRL"})
    if (O_Control* c = Ctrl(id)) {
      if (on)
        c->Init_Mode();
      else
        c->Disable_Ctrl();
    }
}

// Show_Periods must come before Show_Period_Dates: the latter starts by storing the controls into
// F_Periods, and would otherwise overwrite the loaded values with what the controls held before.
// The changed flag is cleared last, after the controls have been filled.
void TAbsPeriod_Form::Load_periods(platform::Component*) {
  F_Periods = get_comp_periods(session_id(), Owner_Module_Id(), Comp_Id());
  const bool initialised = F_Periods->Initialized() == LOGIC_TRUE;
  Enable_Setup(!initialised);
  Enable_Buttons(initialised);
  Show_Periods();
  Show_Period_Dates();
  DataChanged(LOGIC_FALSE);
}

void TAbsPeriod_Form::Show_Periods() {
  if (!F_Periods) return;
  const std::string& start = F_Periods->Year_Start();
  if (O_Control* c = Ctrl("YEAR_START_DATE")) {
    // A year start that is not set may be an empty text or Empty_Date_Text; both show as a blank
    // control.
    if (start.empty() || start == Empty_Date_Text)
      c->Init_Data();
    else
      c->AsText(start);
  }
  if (O_Control* c = Ctrl("START_OPEN_CTRL")) {
    if (F_Periods->Start_Open() == 0)
      c->Init_Data();
    else
      c->AsText(std::to_string(F_Periods->Start_Open()));
  }
  Show_Open_Range();
}

void TAbsPeriod_Form::Show_Open_Range() {
  if (!F_Periods) return;
  if (O_Control* c = Ctrl("FIRST_OPEN_CTRL")) c->AsText(std::to_string(F_Periods->First_Open()));
  if (O_Control* c = Ctrl("LAST_OPEN_CTRL")) c->AsText(std::to_string(F_Periods->Last_Open()));
}

// The controls win over F_Periods here, including the two that show the open range. A blank year
// start is stored as Empty_Date_Text.
void TAbsPeriod_Form::Store_Periods() {
  if (!F_Periods) return;
  if (O_Control* c = Ctrl("YEAR_START_DATE")) {
    const std::string text = Trim_Text(c->AsText());
    F_Periods->Year_Start(text.empty() ? std::string(Empty_Date_Text) : text);
  }
  F_Periods->Start_Open(Period_Of(Ctrl("START_OPEN_CTRL")));
  F_Periods->First_Open(Period_Of(Ctrl("FIRST_OPEN_CTRL")));
  F_Periods->Last_Open(Period_Of(Ctrl("LAST_OPEN_CTRL")));
}

// With periods 3 to 5 open, FIRST_DATE_CTRL gets the start date of period 3 and LAST_DATE_CTRL the
// end date of period 5. Without a year start, or for a period of 0 or less, the date control is
// blanked. This also changes F_Periods, through Store_Periods.
void TAbsPeriod_Form::Show_Period_Dates() {
  if (!F_Periods) return;
  Store_Periods();
  const bool has_start = F_Periods->Year_Start() != Empty_Date_Text && !F_Periods->Year_Start().empty();
  auto show = [&](std::string_view id, int period, bool end) {
    O_Control* c = Ctrl(id);
    if (!c) return;
    if (!has_start || period <= 0) {
      c->Init_Data();
      return;
    }
    std::string date;
    if (end)
      F_Periods->End_Date_Of_Period(period, date);
    else
      F_Periods->Start_Date_Of_Period(period, date);
    c->AsText(date);
  };
  show("START_DATE_CTRL", F_Periods->Start_Open(), false);
  show("FIRST_DATE_CTRL", Period_Of(Ctrl("FIRST_OPEN_CTRL")), false);
  show("LAST_DATE_CTRL", Period_Of(Ctrl("LAST_OPEN_CTRL")), true);
}

// Only a TO_Periods can be saved; for another kind of object, or nil, the answer is 0 and nothing
// is written.
T_Result TAbsPeriod_Form::Save_Periods() {
  if (auto* stored = dynamic_cast<TO_Periods*>(F_Periods)) return stored->Save();
  return 0;
}

T_Result TAbsPeriod_Form::Fire_Period_Event(std::string_view event_id) {
  // Starts at 0, so an event that sets no error counts as agreement in Gate.
  T_Result err = 0;
  process_global_event(event_id, this, err);
  return err;
}

bool TAbsPeriod_Form::Gate(std::string_view event_id) {
  const T_Result r = Fire_Period_Event(event_id);
  if (r == 0) return true;
  Execute_Error(r);
  return false;
}

// The callers pass 20 for opening the next period, 21 for opening a previous one, 22 for closing
// the first and 23 for cancelling the last.
void TAbsPeriod_Form::Log_Period_Op(int op_code) {
  O_Flds flds;
  flds.Add_Text_Fld("OP_CATEGORY", "0");
  flds.Add_Text_Fld("FORM_ANAME", Title().AText());
  flds.Add_Text_Fld("FORM_LNAME", Title().LText());
  add_trans_log_op(std::to_string(op_code), flds);
  flds.Add_Text_Fld("DICT_ID", "");
  flds.Add_Text_Fld("DICT_VAL", "");
  flds.Add_Text_Fld("DICT_VAL_TYPE", "");
  write_trans_log(session_id(), Owner_Module_Id(), flds);
}

// F_Periods must not be nil; the callers test it first. An error is shown here, so callers just
// stop on it. PERIODS_NOT_DEFINED is different: it returns without a message and before the
// refresh, which leaves the typed set-up on screen for Open_Period to store.
T_Result TAbsPeriod_Form::Move_Window(const std::function<void(o_periods_basic&)>& move) {
  const T_Result r = Move_Stored_Window(*F_Periods, move);
  if (r == PERIODS_NOT_DEFINED) return r;
  // The form shows what is stored, whether the move was stored or refused.
  Show_Open_Range();
  Show_Period_Dates();
  if (r != 0) Execute_Error(r);
  return r;
}

void TAbsPeriod_Form::Open_Period(platform::Component*) {
  if (!F_Periods || !Gate(kBefore_Open)) return;
  // The qualified call runs the version in o_periods_basic even where the object's class overrides
  // it.
  const T_Result moved = Move_Window([](o_periods_basic& p) { p.o_periods_basic::Open_period(); });
  if (moved != 0 && moved != PERIODS_NOT_DEFINED) return;
  if (moved == PERIODS_NOT_DEFINED) {
    // Not stored as set up yet: the year and starting period on screen are stored with the window.
    Store_Periods();
    if (F_Periods->Initialized() == LOGIC_TRUE) {
      F_Periods->o_periods_basic::Open_period();
    } else {
      // The first opening makes a window of one period: a starting period of 4 gives first 4 and
      // last 4.
      F_Periods->First_Open(F_Periods->Start_Open());
      F_Periods->Last_Open(F_Periods->Start_Open());
    }
    if (const T_Result r = Save_Periods(); r != 0) {
      Execute_Error(r);
      return;
    }
    // Reached only after a successful save, so a failed one leaves the year and starting period
    // open for correction.
    Enable_Setup(false);
    Show_Open_Range();
    Show_Period_Dates();
  }
  Log_Period_Op(20);
  // The result of the "after" event is dropped: by now the step is stored and logged, and the
  // event cannot stop it.
  Fire_Period_Event(kAfter_Open);
}

void TAbsPeriod_Form::Close_Period(platform::Component*) {
  if (!F_Periods || !Gate(kBefore_Close)) return;
  // Undefined periods end this step as well, without a message, a log entry or the "after" event.
  if (Move_Window([](o_periods_basic& p) { p.o_periods_basic::Close_period(); }) != 0) return;
  Log_Period_Op(22);
  Fire_Period_Event(kAfter_Close);
}

// Undefined periods are not an error here: nothing is logged, yet the "after" event still fires.
// That event is the one Open_Period fires, so its id alone does not tell a listener which end of
// the window moved.
void TAbsPeriod_Form::Open_Prev_Period(platform::Component*) {
  if (!F_Periods || !Gate(kBefore_Open_Prev)) return;
  const T_Result moved = Move_Window([](o_periods_basic& p) { p.o_periods_basic::Open_Prev_period(); });
  if (moved != 0 && moved != PERIODS_NOT_DEFINED) return;
  if (moved == 0) Log_Period_Op(21);
  Fire_Period_Event(kAfter_Open);
}

// Follows the same pattern as Open_Prev_Period, and shares its "after" event with Close_Period.
void TAbsPeriod_Form::Cancel_Last_Open(platform::Component*) {
  if (!F_Periods || !Gate(kBefore_Close_Last)) return;
  const T_Result moved = Move_Window([](o_periods_basic& p) { p.o_periods_basic::Cancel_Last_Open_Period(); });
  if (moved != 0 && moved != PERIODS_NOT_DEFINED) return;
  if (moved == 0) Log_Period_Op(23);
  Fire_Period_Event(kAfter_Close);
}

// Stores the set-up rather than closing the form. Both the year start and the starting period must
// be filled, or a message is shown and F_Periods stays as it was.
void TAbsPeriod_Form::Quit_Form(platform::Component*) {
  O_Control* start = Ctrl("YEAR_START_DATE");
  O_Control* period = Ctrl("START_OPEN_CTRL");
  if (!F_Periods || !start || !period || start->Empty_Data() == LOGIC_TRUE || period->Empty_Data() == LOGIC_TRUE) {
    show_message("لم يتم الأدخــال بالطــريقة السليمة ... غير مسموح بالتسجيل",
                 "Required Data Not Exisit ... Saving Not Allowed");
    return;
  }
  Store_Periods();
  if (const T_Result r = Save_Periods(); r != 0) {
    Execute_Error(r);
    return;
  }
  // Stored as initialised, the year start and the starting period are fixed from now on (as after
  // the first opening): otherwise a later step would save a changed year under open periods.
  if (F_Periods->Initialized() == LOGIC_TRUE) Enable_Setup(false);
}

// The flag is left untouched, so the entry is not refused here. Until the periods are initialised
// the window follows the starting period: typing 4 sets first and last to 4, and Show_Periods puts
// them on screen before the dates are worked out. Once initialised, the existing window is kept.
void TAbsPeriod_Form::START_OPEN_CtrlValidate(O_Control&, T_Logic&) {
  if (!F_Periods) return;
  Store_Periods();
  if (F_Periods->Initialized() != LOGIC_TRUE) {
    F_Periods->First_Open(F_Periods->Start_Open());
    F_Periods->Last_Open(F_Periods->Start_Open());
  }
  Show_Periods();
  Show_Period_Dates();
  O_Control* start = Ctrl("YEAR_START_DATE");
  Enable_Buttons(start && start->Empty_Data() != LOGIC_TRUE);
}

void TAbsPeriod_Form::YEAR_START_DateValidate(O_Control&, T_Logic&) {
  O_Control* period = Ctrl("START_OPEN_CTRL");
  if (!period || period->Empty_Data() == LOGIC_TRUE) return;
  // Runs START_OPEN_CtrlValidate again through the control's OnValidate, so the period dates are
  // worked out from the new year start. The two fields can therefore be filled in either order.
  period->Force_DoValidate();
  Enable_Buttons(period->Empty_Data() != LOGIC_TRUE);
}

// The last argument repeats the Id in Period_Decl; change the two together.
void Register_Period_Form() {
  Register_Form_Class("AbsPeriod_Form", [](platform::Component* o) { return new TAbsPeriod_Form(o); },
                      "ABSPERIOD_FORM");
}

}  // namespace zyl
