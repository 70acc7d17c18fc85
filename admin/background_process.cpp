#include "admin/background_process.h"

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "controls/timers.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/process_contents.h"
#include "forms/process_form.h"
#include "forms/query_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kTime_Ctrl_Event = "_BACK_GROUND_TIME_CTRL";

const T_Form_Decl& Monitor_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_BACKGROUND_PROCESS",
      .ACaption = "العمليات الزمنية",
      .LCaption = "Timing Processes",
      .Width = 640,
      .Columns = 4,
      .Caption_Width = 90,
      .Ctrls = {
          {.Id = "TIME_NOW_CTRL", .ACaption = "الوقت الآن", .LCaption = "Time Now", .Span = 2},
          {.Id = "Clear_Button", .Kind = dkButton, .ACaption = "مسح", .LCaption = "Clear", .Col = 2},
          {.Id = "Restart_btn", .Kind = dkButton, .ACaption = "إعادة تحميل", .LCaption = "Restart", .Col = 3},
      }};
  return decl;
}

// The forms a process may run: none of the system's own (security, configuration, its definitions).
bool Runnable(const o_Abs_form& made) {
  const auto* form = dynamic_cast<const O_Form*>(&made);
  return form && !form->Is_System_Form() && Trim_Text(form->Owner_Module_Id()) != "00";
}

}  // namespace

void Declare_Background_Process_Table() {
  Register_Table_Schema("S_BACKGROUND_PROCESS_TBL",
                        {"S_BACKGROUND_PROCESS;C;20", "MODULE_ID;C;10", "PROCESS_DATE;C;10", "PROCESS_TIME;C;8",
                         "FORM_NAME;C;100", "ANAME;C;200", "LNAME;C;200", "MACHINE_NAME;C;100"},
                        {{"COMP_ID", "S_BACKGROUND_PROCESS"}});
}

// ---------------------------------------------------------------------------------------------
// One process

o_background_process::o_background_process() : f_data_flds(std::make_unique<O_Flds>()) {}
o_background_process::~o_background_process() = default;

void o_background_process::Process_Tick() {
  // Once per load: the tick that finds its date today and its time come.
  if (f_done != 0 || f_process_date != Clock_Today() || Clock_Time_Text() < f_process_time) return;
  f_done = 1;
  Push_Silent_Mode(LOGIC_TRUE);
  f_result = Run_Process();
  Pop_Silent_Mode();
}

T_Result o_background_process::Run_Process() {
  // The program's form opening: the monitor's user must be allowed the form (nothing made else).
  o_Abs_form* made = Create_Form_By_Id(f_form_name);
  if (!made) {
    Write_Err_Log(f_session_id, "Background process " + f_process_id + ": no form " + f_form_name + " to run");
    return BACKGROUND_FORM_REFUSED;
  }
  std::unique_ptr<o_Abs_form> owned(made);
  auto* form = dynamic_cast<O_Form*>(made);
  if (!form || !Runnable(*made)) {
    Write_Err_Log(f_session_id, "Background process " + f_process_id + ": the form " + f_form_name +
                                    " is not one a process may run");
    return BACKGROUND_FORM_REFUSED;
  }
  form->session_id(f_session_id);
  form->set_full_permission();
  form->Activate_Form();
  Load_Process_Form_Contents(*form, f_form_name, f_process_id);
  Show_Process_Start();
  std::string button;
  if (form->Is_DE_Form())
    button = "SYS_BTN_SAVE";
  else if (dynamic_cast<O_PForm*>(form))
    button = "SYS_BTN_PROCESS";
  else if (dynamic_cast<O_QForm*>(form))
    button = "SYS_BTN_PRINT";
  T_Result result = 0;
  if (!button.empty() && form->Panel()) {
    set_session_error_no(f_session_id, 0);
    if (!form->Panel()->click_btn(button)) result = -1;
    if (result == 0) result = static_cast<T_Result>(get_session_error_no(f_session_id));
  }
  f_result = result;
  Show_Process_End();
  Write_Err_Log(f_session_id, "Background process " + f_process_id + " (" + f_form_name + ") ran: result " +
                                  std::to_string(result));
  return result;
}

void o_background_process::Mark(std::string_view atext, std::string_view ltext) {
  if (!f_disp_obj) return;
  const T_Language first = get_session_params(f_session_id).Lang1();
  const int index = f_disp_obj->Get_Value_Index(first, f_process_id);
  if (index < 0) return;
  const std::string now = Clock_Time_Text();
  f_disp_obj->Set_AItem(index, f_disp_obj->Get_AItem(index) + std::string(atext) + now);
  f_disp_obj->Set_LItem(index, f_disp_obj->Get_LItem(index) + std::string(ltext) + now);
  f_disp_obj->Refresh_Lists();
}

void o_background_process::Show_Process_Start() {
  Mark(" --- تم بدأ العملية ...", " --- Processing Starts...");
}

void o_background_process::Show_Process_End() {
  const std::string result = f_result == 0 ? "" : " (" + std::to_string(f_result) + ")";
  Mark(" --- إنتهت العملية ..." + result, " --- Processing End..." + result);
}

// ---------------------------------------------------------------------------------------------
// The list of today's processes

o_background_process_list::o_background_process_list(std::string_view session_id, std::string_view module_id)
    : f_session_id(session_id), f_module_id(module_id) {}

o_background_process_list::~o_background_process_list() {
  remove_global_timer(kBack_Ground_Timer);
}

T_Result o_background_process_list::load_data() {
  clear_global_timer(kBack_Ground_Timer);
  f_items.clear();
  const std::string today = Clock_Today(), now = Clock_Time_Text();
  O_Query q;
  q.Name = "Background_Processes";
  q.SQL = {"Select A.* From &S_BACKGROUND_PROCESS_TBL A",
           "Where A.COMP_ID = :COMP_ID And A.MODULE_ID = :MODULE_ID And A.PROCESS_DATE >= :TODAY And "
           "A.PROCESS_TIME > :NOW",
           "Order By A.PROCESS_DATE, A.PROCESS_TIME"};
  O_Flds values;
  values.Add_Text_Fld("COMP_ID", get_session_comp_id(f_session_id));
  values.Add_Text_Fld("MODULE_ID", f_module_id);
  values.Add_Text_Fld("TODAY", today);
  values.Add_Text_Fld("NOW", now);
  q.Query_Flds(&values);
  if (const T_Result opened = q.Open_Query(f_session_id); opened != 0) return opened;
  for (q.First(); !q.Eof(); q.Next()) {
    // Later days are read but wait for a load on their day.
    if (q.AsText_trim("PROCESS_DATE") != today || q.AsText_trim("PROCESS_TIME") < now) continue;
    const std::unique_ptr<O_Flds> row = q.Get_Row_Flds();
    Add_Process(q.AsText_trim("S_BACKGROUND_PROCESS"), today, *row, q.AsText_trim("FORM_NAME"),
                q.AsText_trim("PROCESS_TIME"));
  }
  run_global_timer(kBack_Ground_Timer);
  return 0;
}

o_background_process* o_background_process_list::Add_Process(std::string_view process_id, std::string_view date,
                                                              const O_Flds& row, std::string_view form_name,
                                                              std::string_view time) {
  auto process = std::make_unique<o_background_process>();
  process->f_session_id = f_session_id;
  process->f_process_id = std::string(process_id);
  process->f_process_date = std::string(date);
  process->f_process_time = std::string(time);
  process->f_form_name = std::string(form_name);
  process->f_data_flds->Assign(row);
  o_background_process* p = process.get();
  f_items.push_back(std::move(process));
  add_global_timer(kBack_Ground_Timer, kBack_Ground_Interval);
  add_global_timer_date_time_event(kBack_Ground_Timer, process_id, t_event_type::etany, time, date,
                                   [p](void*) { p->Process_Tick(); });
  return p;
}

// ---------------------------------------------------------------------------------------------
// The monitor

To_Background_Process_do_form::To_Background_Process_do_form(platform::Component* owner) : O_Form(owner) {
  set_name("O_BACKGROUND_PROCESS");
  auto* prop = new O_IFFrmProp(this);
  prop->set_name("O_IFFrmProp1");
  prop->Id("O_BACKGROUND_PROCESS");
  prop->OnStartForm = [this](platform::Component*) { O_IFFrmProp1StartForm(); };
  prop->OnCloseForm = [this](platform::Component*) {
    f_background_process_list.reset();
    remove_default_timer_event(kTime_Ctrl_Event);
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Monitor_Decl(), O_Custom_Bar::kHeight);
  Dict_ID("S_BACKGROUND_PROCESS");
  f_list_box = new O_ListBox(this);
  f_list_box->set_name("Process_msg_litbox");
  f_list_box->ID("PROCESS_MSG_LITBOX");
  f_list_box->set_parent(this);
  f_list_box->set_bounds(kDecl_Margin, layout.Client_Height, 640 - 2 * kDecl_Margin, 300);
  set_client_size(640, layout.Client_Height + 300 + kDecl_Margin);
  Register_Controls();
  if (O_Control* now = Ctrl("TIME_NOW_CTRL")) now->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  if (auto* b = dynamic_cast<o_button*>(find_component("Clear_Button")))
    b->on_click = [this](platform::Component&) { Clear_ButtonClick(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("Restart_btn")))
    b->on_click = [this](platform::Component&) { Restart_btnClick(); };
}

To_Background_Process_do_form::~To_Background_Process_do_form() {
  f_background_process_list.reset();
  remove_default_timer_event(kTime_Ctrl_Event);
}

O_Control* To_Background_Process_do_form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(Get_Control(id));
}

void To_Background_Process_do_form::O_IFFrmProp1StartForm() {
  Load_Monitor();
  add_default_timer_event_seconds(kTime_Ctrl_Event, t_event_type::etany, 1, [this](void*) { Show_Time_Now(); });
}

void To_Background_Process_do_form::Load_Monitor() {
  f_background_process_list = std::make_unique<o_background_process_list>(session_id(), Owner_Module_Id());
  if (const T_Result loaded = f_background_process_list->load_data(); loaded != 0) Execute_Error(loaded);
  for (int i = 0; i < f_background_process_list->count(); ++i) {
    o_background_process& p = *f_background_process_list->get_item(i);
    p.f_disp_obj = f_list_box;
    const std::string head = p.f_form_name + " " + p.f_process_date + " " + p.f_process_time + " ";
    const std::string aname = p.f_data_flds->Name_AsText("ANAME"), lname = p.f_data_flds->Name_AsText("LNAME");
    // Each language's line carries the description of that language.
    f_list_box->Add_raw_element(p.f_process_id, p.f_process_id, head + Trim_Text(aname), head + Trim_Text(lname));
  }
  f_list_box->Refresh_Lists();
}

void To_Background_Process_do_form::Show_Time_Now() {
  if (O_Control* now = Ctrl("TIME_NOW_CTRL")) {
    now->AsText(Clock_Time_Text());
    now->Buffer2Screen(Language());
  }
}

void To_Background_Process_do_form::Restart_btnClick() {
  // The lines already listed stay; the reloaded processes are appended.
  f_background_process_list.reset();
  Load_Monitor();
}

void To_Background_Process_do_form::Clear_ButtonClick() {
  f_list_box->Clear_list();
  f_list_box->Refresh_Lists();
}

}  // namespace zyl
