#include "admin/background_process.h"

#include <unistd.h>

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/date_edit.h"
#include "controls/list_box.h"
#include "controls/timers.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/system_tables.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/login.h"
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
#include "foundation/message_box.h"
#include "foundation/messages.h"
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
  // RUN_BY, START_* and END_* are the run's own trace: who took the process, when it began, when it
  // ended and what it gave (a run that never ended shows a start without an end). DEF_USER is the
  // user who defined it last, whose rights the run has.
  Register_Table_Schema("S_BACKGROUND_PROCESS_TBL",
                        {"S_BACKGROUND_PROCESS;C;20", "MODULE_ID;C;10", "PROCESS_DATE;C;10",
                         "PROCESS_TIME;C;8", "FORM_NAME;C;100", "ANAME;C;200", "LNAME;C;200",
                         "MACHINE_NAME;C;100", "RUN_BY;C;150", "START_DATE;C;10", "START_TIME;C;8",
                         "END_DATE;C;10", "END_TIME;C;8", "RUN_RESULT;C;10", "DEF_USER;C;50"},
                        {{"COMP_ID", "S_BACKGROUND_PROCESS"}});
}

T_Result Background_Form_Perms(std::string_view session_id, std::string_view user_id,
                               std::string_view module_id, std::string_view form_name, O_Perms& perms) {
  const std::string form_id = Resolve_Form_Id(form_name);
  if (form_id.empty()) {
    perms.Set_no_Permission();
    return BACKGROUND_FORM_REFUSED;
  }
  return get_user_form_open_perms(session_id, user_id, module_id, form_id, perms) == 0
             ? 0
             : BACKGROUND_FORM_REFUSED;
}

std::string Background_Runner_Name(std::string_view session_id) {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return Trim_Text(get_session_user_id(session_id)) + "@" + host + ":" + std::to_string(::getpid());
}

T_Result Claim_Background_Process(std::string_view session_id, std::string_view process_id,
                                  std::string_view runner) {
  O_Query q;
  q.Name = "Claim_Background_Process";
  q.SQL = {"Update &S_BACKGROUND_PROCESS_TBL",
           "Set RUN_BY = :RUN_BY, START_DATE = :START_DATE, START_TIME = :START_TIME",
           "Where COMP_ID = :COMP_ID And S_BACKGROUND_PROCESS = :PROCESS_ID And (RUN_BY Is Null Or RUN_BY = :NOBODY)"};
  O_Flds values;
  values.Add_Text_Fld("RUN_BY", runner);
  values.Add_Text_Fld("START_DATE", Clock_Today());
  values.Add_Text_Fld("START_TIME", Clock_Time_Text());
  values.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  values.Add_Text_Fld("PROCESS_ID", process_id);
  values.Add_Text_Fld("NOBODY", "");
  q.Query_Flds(&values);
  // One statement: of two monitors only one changes the row.
  if (const T_Result r = q.Exec_Query(session_id); r != 0) return r;
  return q.Rows_Affected() == 1 ? 0 : BACKGROUND_TAKEN;
}

namespace {

T_Result Mark_Background_End(std::string_view session_id, std::string_view process_id, T_Result result) {
  O_Query q;
  q.Name = "End_Background_Process";
  q.SQL = {"Update &S_BACKGROUND_PROCESS_TBL",
           "Set END_DATE = :END_DATE, END_TIME = :END_TIME, RUN_RESULT = :RUN_RESULT",
           "Where COMP_ID = :COMP_ID And S_BACKGROUND_PROCESS = :PROCESS_ID"};
  O_Flds values;
  values.Add_Text_Fld("END_DATE", Clock_Today());
  values.Add_Text_Fld("END_TIME", Clock_Time_Text());
  values.Add_Text_Fld("RUN_RESULT", std::to_string(result));
  values.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  values.Add_Text_Fld("PROCESS_ID", process_id);
  q.Query_Flds(&values);
  return q.Exec_Query(session_id);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One process

o_background_process::o_background_process() : f_data_flds(std::make_unique<O_Flds>()) {}
o_background_process::~o_background_process() = default;

void o_background_process::Process_Tick() {
  // Once per load: the tick that finds its date today and its time come.
  if (f_done != 0 || f_process_date != Clock_Today() || Clock_Time_Text() < f_process_time) return;
  f_done = 1;
  // Taken in the database first: of several monitors (several programs open) one runs it.
  const std::string runner = Background_Runner_Name(f_session_id);
  if (const T_Result claimed = Claim_Background_Process(f_session_id, f_process_id, runner); claimed != 0) {
    f_result = claimed;
    Mark(" --- تعمل في مكان آخر", " --- Run elsewhere");
    return;
  }
  Write_Err_Log(f_session_id, "Background process " + f_process_id + " (" + f_form_name + ") started by " + runner);
  Push_Silent_Mode(LOGIC_TRUE);
  f_result = Run_Process();
  Pop_Silent_Mode();
  Mark_Background_End(f_session_id, f_process_id, f_result);
}

T_Result o_background_process::Run_Process() {
  // The run has the rights of the user who defined the process, as they stand now: one whose right
  // to the form was taken away since runs nothing. (A row stored before its definer was kept names
  // him as its last writer.)
  if (!Form_Class_Registered(f_form_name)) {
    Write_Err_Log(f_session_id,
                  "Background process " + f_process_id + ": no form " + f_form_name + " to run");
    return BACKGROUND_FORM_REFUSED;
  }
  std::string definer = Trim_Text(f_data_flds->Name_AsText("DEF_USER"));
  if (definer.empty()) definer = Trim_Text(f_data_flds->Name_AsText("LAST_USER"));
  const std::string module = Trim_Text(f_data_flds->Name_AsText("MODULE_ID"));
  O_Perms perms;
  if (Background_Form_Perms(f_session_id, definer, module, f_form_name, perms) != 0) {
    Write_Err_Log(f_session_id, "Background process " + f_process_id + ": the user " + definer +
                                    " who defined it may not open " + f_form_name);
    Mark(" --- " + Trim_Text(Get_Message_AText(BACKGROUND_FORM_REFUSED)),
         " --- " + Trim_Text(Get_Message_LText(BACKGROUND_FORM_REFUSED)));
    return BACKGROUND_FORM_REFUSED;
  }
  // The program's form opening: the monitor's user must be allowed the form too (nothing made else).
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
  form->assign_perm(perms);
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
    O_Bar_Btn* b = form->Panel()->Button(button);
    if (b == nullptr) {
      result = -1;
    } else if (!b->visible() || !b->enabled()) {
      // The user's rights leave the form's main button off (no right to add, say): nothing is done,
      // and the run says so rather than ending as if it had.
      result = BACKGROUND_FORM_REFUSED;
    } else {
      set_session_error_no(f_session_id, 0);
      b->click();
      result = static_cast<T_Result>(get_session_error_no(f_session_id));
    }
  }
  f_result = result;
  Show_Process_End();
  Write_Err_Log(f_session_id, "Background process " + f_process_id + " (" + f_form_name + ") ended: result " +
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
           "A.PROCESS_TIME > :NOW And (A.RUN_BY Is Null Or A.RUN_BY = :NOBODY)",
           "Order By A.PROCESS_DATE, A.PROCESS_TIME"};
  O_Flds values;
  values.Add_Text_Fld("COMP_ID", get_session_comp_id(f_session_id));
  values.Add_Text_Fld("MODULE_ID", f_module_id);
  values.Add_Text_Fld("TODAY", today);
  values.Add_Text_Fld("NOW", now);
  values.Add_Text_Fld("NOBODY", "");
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

namespace zyl {

// ---------------------------------------------------------------------------------------------
// The definition

namespace {

// "Invalid Data in The Current Field".
constexpr T_Result kInvalid_Data = -1108;

const T_Form_Decl& Process_Def_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_BACKGROUND_PROCESS_DEF",
      .ACaption = "تعريف العمليات الزمنية",
      .LCaption = "Timing Processes Definition",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "S_BACKGROUND_PROCESS", .Kind = dkCode, .Dict_Fld = "S_BACKGROUND_PROCESS",
           .ACaption = "رقم العملية", .LCaption = "Process Id"},
          {.Id = "DESCR", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Span = 2},
          // row 2, column 0: the date (Place_Process_Date)
          {.Id = "MACHINE_NAME", .ACaption = "إسم الجهاز", .LCaption = "Machine Name", .Row = 2, .Col = 1},
          {.Id = "PROCESS_TIME", .ACaption = "الوقت", .LCaption = "Time", .Row = 3},
          {.Id = "FORM_NAME", .ACaption = "الشاشة", .LCaption = "Form Name", .Row = 3, .Col = 1},
          {.Id = "Fill_Form_Btn", .Kind = dkButton, .ACaption = "تعبئة الشاشة", .LCaption = "Fill Form", .Row = 4,
           .Col = 1},
      }};
  return decl;
}

// The date box in its cell of the declaration: a date edit of the Gregorian calendar the monitor
// compares its dates in, typed as the program shows dates and stored "YYYY-MM-DD".
O_Date_EDIT* Place_Process_Date(O_Form& form) {
  static const T_Ctrl_Decl kDate{
      .Id = "PROCESS_DATE", .Kind = dkDate, .ACaption = "التاريخ", .LCaption = "Date", .Row = 2};
  T_Form_Decl decl{.Id = Process_Def_Decl().Id,
                   .Width = std::max(Process_Def_Decl().Width, form.client_width()),
                   .Columns = Process_Def_Decl().Columns,
                   .Row_Height = Process_Def_Decl().Row_Height,
                   .Caption_Width = Process_Def_Decl().Caption_Width,
                   .Ctrls = {kDate}};
  T_Placed place = Layout_Form_Decl(decl, O_Custom_Bar::kHeight).Ctrls.at(0);
  place.Decl = &kDate;  // the placed copy is local: the control keeps the lasting declaration
  auto* date = new O_Date_EDIT(&form);
  Place_Decl_Edit(*date, form, place);
  date->Date_Type_Original(LOGIC_FALSE);
  date->Date_Type(T_Date_Type::GREGORIAN);
  return date;
}

// "h:mm", "hh:mm" or "hh:mm:ss" as "hh:mm:ss"; empty when it is no time of a day.
std::string Time_Text(std::string_view typed) {
  const T_Strings parts = Text2List(Trim_Text(typed), ":");
  if (parts.size() < 2 || parts.size() > 3) return {};
  int values[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string p = Trim_Text(parts[i]);
    if (p.empty() || p.size() > 2 || p.find_first_not_of("0123456789") != std::string::npos) return {};
    values[i] = std::stoi(p);
  }
  if (values[0] > 23 || values[1] > 59 || values[2] > 59) return {};
  const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(values[0]) + ":" + two(values[1]) + ":" + two(values[2]);
}

}  // namespace

TO_Background_Process_Def::TO_Background_Process_Def(platform::Component* owner) : O_DEForm(owner) {
  auto* prop = new O_DEFrmProp(this);
  prop->Id("O_BACKGROUND_PROCESS_DEF");
  prop->Default_Events = true;
  prop->OnStartForm = [this](platform::Component*) { Start_Def_Form(); };
  Build_Form_Decl(*this, Process_Def_Decl(), O_Custom_Bar::kHeight);
  O_Date_EDIT* date = Place_Process_Date(*this);
  // Tab goes from the description to the date, as the boxes stand.
  if (auto* descr = dynamic_cast<O_Control*>(Get_Control("DESCR")); descr && descr->Edit_Ctrl())
    date->set_tab_order(descr->tab_order() + 1);
  Register_Controls();
  set_name("O_BACKGROUND_PROCESS_DEF");
  Master_Table_Info(Registered_Table_By_Name("S_BACKGROUND_PROCESS_TBL"));
  Dict_ID("S_BACKGROUND_PROCESS");
  F_Date_Ctrl_Id = "PROCESS_DATE";
  for (const char* id : {"S_BACKGROUND_PROCESS", "PROCESS_DATE", "MACHINE_NAME", "PROCESS_TIME", "FORM_NAME"})
    if (O_Control* c = Ctrl(id)) {
      c->F_Saved2Disk = true;
      c->Fld_Name(id);
    }
  if (O_Control* descr = Ctrl("DESCR")) {
    descr->F_Saved2Disk = true;
    descr->Single_Value(LOGIC_FALSE);
    descr->Fld_Name_Arab("ANAME");
    descr->Fld_Name_Latin("LNAME");
  }
  if (O_Control* key = Ctrl("S_BACKGROUND_PROCESS")) {
    key->F_Key_Order = 1;
    key->F_Validate_key = LOGIC_TRUE;
  }
  // A time is stored as the monitor compares it: "hh:mm:ss".
  if (O_Control* time = Ctrl("PROCESS_TIME"))
    time->OnValidate = [this](O_Control& c, T_Logic& ok) {
      if (Trim_Text(c.AsText()).empty()) return;
      const std::string text = Time_Text(c.AsText());
      if (text.empty()) {
        Execute_Error(kInvalid_Data);
        ok = LOGIC_FALSE;
        return;
      }
      if (text != c.AsText()) c.AsText(text);
    };
  // Only a form the program knows (whether a process may run it is asked when it is filled or run).
  if (O_Control* form = Ctrl("FORM_NAME"))
    form->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const std::string id = Upper_Text(Trim_Text(c.AsText()));
      if (id.empty()) return;
      if (!Form_Class_Registered(id)) {
        Execute_Error(BACKGROUND_FORM_REFUSED);
        ok = LOGIC_FALSE;
        return;
      }
      if (id != c.AsText()) c.AsText(id);
    };
  if (auto* b = dynamic_cast<o_button*>(find_component("Fill_Form_Btn")))
    b->on_click = [this](platform::Component&) { Fill_FormClick(); };
  // On the property component: the form takes its events from there when its creation completes.
  prop->Saved_Flds_Event = [this](platform::Component*, O_Flds& record) { Saved_Flds(record); };
}

O_Control* TO_Background_Process_Def::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_Background_Process_Def*>(this)->Get_Control(id));
}

void TO_Background_Process_Def::Start_Def_Form() {
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i); c && !c->Dict_ID().empty()) c->force_Load_From_Dict();
  DataChanged(LOGIC_FALSE);
}

std::string TO_Background_Process_Def::Process_Module() const {
  // The module whose monitor runs the process: the one this form was opened in (the program's main
  // module when it was opened outside any, as the save layer fills a row's module).
  const std::string module = Trim_Text(Owner_Module_Id());
  return module.empty() ? O_Main_Data().main_module_id : module;
}

T_Result TO_Background_Process_Def::Do_Before_Save() {
  if (const T_Result r = O_DEForm::Do_Before_Save(); r != 0) return r;
  // The user who saves the process is its user: he must be allowed the form he has it run.
  const std::string form_id = Upper_Text(Trim_Text(Ctrl("FORM_NAME") ? Ctrl("FORM_NAME")->AsText() : ""));
  if (form_id.empty()) return 0;
  O_Perms perms;
  const T_Result allowed = Background_Form_Perms(session_id(), get_session_user_id(session_id()),
                                                 Process_Module(), form_id, perms);
  if (allowed != 0) set_session_error_no(session_id(), allowed);
  return allowed;
}

void TO_Background_Process_Def::Saved_Flds(O_Flds& record) {
  const auto put = [&record](const char* name, const std::string& value) {
    if (O_Fld* f = record.Fld_Is_Exist(name))
      f->AsText(value);
    else
      record.Add_Text_Fld(name, value);
  };
  // The process belongs to the module whose monitor runs it; it runs with the rights of the user who
  // saved it last.
  put("MODULE_ID", Process_Module());
  put("DEF_USER", get_session_user_id(session_id()));
  if (RecExist() != LOGIC_TRUE) return;
  // A new day or time is a new run: the claim of a run at the old schedule is let go. Compared with
  // the stored row, inside the save's unit of work.
  O_Flds key, stored;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  key.Add_Text_Fld("S_BACKGROUND_PROCESS", Trim_Text(record.Name_AsText("S_BACKGROUND_PROCESS")));
  if (Read_Rec(session_id(), "S_BACKGROUND_PROCESS_TBL", &key, "", &stored) != 0) return;
  const bool rescheduled =
      Trim_Text(stored.Name_AsText("PROCESS_DATE")) != Trim_Text(record.Name_AsText("PROCESS_DATE")) ||
      Trim_Text(stored.Name_AsText("PROCESS_TIME")) != Trim_Text(record.Name_AsText("PROCESS_TIME"));
  if (!rescheduled) return;
  for (const char* name : {"RUN_BY", "START_DATE", "START_TIME", "END_DATE", "END_TIME", "RUN_RESULT"})
    put(name, "");
}

T_Result TO_Background_Process_Def::Fill_FormClick() {
  O_Control* key = Ctrl("S_BACKGROUND_PROCESS");
  const std::string process_id = key ? Trim_Text(key->AsText()) : std::string();
  const std::string form_id = Upper_Text(Trim_Text(Ctrl("FORM_NAME") ? Ctrl("FORM_NAME")->AsText() : ""));
  // The contents are kept under the process's id: it is saved first.
  if (RecExist() != LOGIC_TRUE || process_id.empty()) {
    Show_Info_Msg(Language(), "احفظ العملية أولا", "Save the process first");
    return DATA_NOT_EXIST;
  }
  o_Abs_form* made = Create_Form_By_Id(form_id);
  if (made == nullptr) return BACKGROUND_FORM_REFUSED;
  std::unique_ptr<o_Abs_form> owned(made);
  auto* form = dynamic_cast<O_Form*>(made);
  if (form == nullptr || !Runnable(*made)) {
    Execute_Error(BACKGROUND_FORM_REFUSED);
    return BACKGROUND_FORM_REFUSED;
  }
  form->session_id(session_id());
  form->Language(Language());
  form->Activate_Form();
  Load_Process_Form_Contents(*form, form_id, process_id);
  form->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  if (Confirm_Msg(Language(), "حفظ محتويات الشاشة للعملية ؟", "Keep the form's contents for the process?") !=
      LOGIC_TRUE)
    return OP_VETOED;
  const T_Result saved = Save_Process_Form_Contents(*form, form_id, process_id, LOGIC_FALSE);
  if (saved != 0) Execute_Error(saved);
  return saved;
}

}  // namespace zyl
