/*
 * Collects the settings of a percentage budget run from a declared form and hands them to
 * Build_Percent_Budget. The constructor installs the handlers and builds the controls; starting
 * the form fills in the defaults, and validating a date moves it to a month edge. The button goes
 * through Fire_Process_Click and Do_Process, while Run does the work and leaves its result in
 * F_Op_Error and its row count in Rows.
 */
#include "ledger/budget_percent_form.h"

#include "controls/data_control.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/budget_percent.h"
#include "ledger/posting_forms.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The control ids are the link to the rest of the form: the start handler, the date validation and
// Run look controls up by these texts, so an id must be changed in all places together. Designated
// initializers must also keep the field order of their struct.
const T_Form_Decl& Percent_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_GL_ACC_BUDGET_PERCENT",
      .ACaption = "موازنة تقديرية نسبة مئوية",
      .LCaption = "Percent A/c Budgeting",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "from Date"},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "to Date", .Col = 1},
          {.Id = "START_DATE", .Kind = dkDate, .ACaption = "يبدأ من تاريخ", .LCaption = "Start from Date", .Row = 1},
          {.Id = "PERCENT_CTRL", .Kind = dkNum, .ACaption = "النسبة", .LCaption = "Percent", .Row = 1, .Col = 1},
          {.Id = "INCLUDE_REVENUE_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل إيرادات النشاط",
           .LCaption = "Include Revenue Activity", .Row = 2},
          {.Id = "INCLUDE_REVENUE_NON_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل إيرادات غير النشاط",
           .LCaption = "Include Revenue Non Activity", .Row = 2, .Col = 1},
          {.Id = "INCLUDE_EXPENSES_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل مصروفات النشاط",
           .LCaption = "Include Expenses Activity", .Row = 3},
          {.Id = "INCLUDE_EXPENSES_NON_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل مصروفات غير النشاط",
           .LCaption = "Include Expenses Non Activity", .Row = 3, .Col = 1},
          {.Id = "INCLUDE_CC", .Kind = dkCheck, .ACaption = "يشمل مراكز التكلفة", .LCaption = "Include Cost Centers",
           .Row = 4},
          {.Id = "INCLUDE_PRJ", .Kind = dkCheck, .ACaption = "يشمل المشروعات", .LCaption = "Include Projects", .Row = 4,
           .Col = 1},
      }};
  return decl;
}

}  // namespace

// The handlers are set before the controls exist. That works because they look the controls up
// when they run, not here.
TP_GL_ACC_BUDGET_PERCENT::TP_GL_ACC_BUDGET_PERCENT(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    Ctrl("PERCENT_CTRL")->AsText("5");
    for (const char* id : {"INCLUDE_EXPENSES_ACTIVITY", "INCLUDE_EXPENSES_NON_ACTIVITY", "INCLUDE_CC", "INCLUDE_PRJ"})
      Ctrl(id)->AsText("1");
    // Comes after the defaults are filled in, so that they do not count as the user's changes.
    DataChanged(LOGIC_FALSE);
  };
  Build_Form_Decl(*this, Percent_Decl(), O_Custom_Bar::kHeight);
}

O_Control* TP_GL_ACC_BUDGET_PERCENT::Ctrl(std::string_view id) const {
  // The cast yields null for a control of another type. Callers use the result unchecked, so they
  // must pass ids declared above.
  return dynamic_cast<O_Control*>(const_cast<TP_GL_ACC_BUDGET_PERCENT*>(this)->Get_Control(id));
}

bool TP_GL_ACC_BUDGET_PERCENT::Ticked(std::string_view id) const { return Trim_Text(Ctrl(id)->AsText()) == "1"; }

void TP_GL_ACC_BUDGET_PERCENT::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  // This is the button's click action; the OnDoIt given to the properties object in the
  // constructor is the work itself.
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  // The range and the start are whole months.
  for (auto [id, to_end] : {std::pair{"FROM_DATE", false}, std::pair{"TO_DATE", true}, std::pair{"START_DATE", false}})
    Ctrl(id)->OnValidate = [to_end](O_Control& c, T_Logic&) {
      // A date of 15 February 2024 becomes 1 February in the from and start fields and 29 February
      // in the to field. An empty date stays empty. Build_Percent_Budget uses the dates as given,
      // so whole months depend on this step.
      const std::string date = Trim_Text(c.AsText());
      if (!date.empty()) c.AsText(to_end ? Month_End_Date(date) : Month_Start_Date(date));
    };
}

void TP_GL_ACC_BUDGET_PERCENT::Run() {
  // The controls replace the struct's own defaults. Only `codes` is left empty, so from this form
  // the accounts are picked by the boxes alone.
  T_Percent_Budget_Run run;
  run.from_date = Trim_Text(Ctrl("FROM_DATE")->AsText());
  run.to_date = Trim_Text(Ctrl("TO_DATE")->AsText());
  run.start_date = Trim_Text(Ctrl("START_DATE")->AsText());
  run.percent = Text2Num(Trim_Text(Ctrl("PERCENT_CTRL")->AsText()));
  run.revenue_activity = Ticked("INCLUDE_REVENUE_ACTIVITY");
  run.revenue_other = Ticked("INCLUDE_REVENUE_NON_ACTIVITY");
  run.expenses_activity = Ticked("INCLUDE_EXPENSES_ACTIVITY");
  run.expenses_other = Ticked("INCLUDE_EXPENSES_NON_ACTIVITY");
  run.by_cost_centre = Ticked("INCLUDE_CC");
  run.by_project = Ticked("INCLUDE_PRJ");
  F_Op_Error = Build_Percent_Budget(session_id(), run, &Rows);
}

T_Result TP_GL_ACC_BUDGET_PERCENT::Fire_Process_Click() {
  // Cleared first, so a process that stops before Run does not show the count of an earlier one.
  Rows = 0;
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  // Reached only on success; an error code has already been returned above.
  Execute_Error(OPERATION_DONE);
  return F_Last_Result;
}

}  // namespace zyl
