/*
 * Puts the consolidation service behind one process form that either sends a date range to the
 * holding company or, when built with the cancel flag, takes it back. The constructor lays out the
 * date range and then the mode's own controls, and registers Run as the work. A click on the
 * process button goes to Fire_Process_Click, which asks its questions and enters Do_Process; Run
 * does the work there and leaves its outcome in F_Op_Error, Count and Unmapped. Fire_Process_Click
 * then reads Unmapped to report the result, so both must be cleared before each run.
 */
#include "ledger/consolidation_forms.h"

#include <algorithm>

#include "controls/data_control.h"
#include "dictionary/periods.h"
#include "forms/date_range_decl.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/posting_forms.h"
#include "ledger/consolidation.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The range: the date type over the two dates it fills, above the rest.
const T_Form_Decl& Date_Range_Decl() {
  static const T_Form_Decl decl{
      .Id = "CONSLD_DATES", .Width = 640, .Columns = 2, .Caption_Width = 130,
      .Ctrls = {
          {.Id = "O_DATE_COMBO1", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type"},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 1},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 1, .Col = 1},
      }};
  return decl;
}

// The rows here start at 2 because the date range, built separately on the same form, takes rows 0
// and 1. The cancel declaration has no controls, so on that form a lookup of the rate or the check
// boxes gives null.
const T_Form_Decl& Consolidation_Decl(bool cancel) {
  static const std::vector<T_Ctrl_Decl> run_ctrls = {
      {.Id = "LOCAL_CURR_RATE", .Kind = dkNum, .Dict_Fld = "S_CURR_RATE", .ACaption = "سعر تحويل العملة",
       .LCaption = "Exchange Rate", .Row = 2},
      {.Id = "ONE_JV", .Kind = dkCheck, .ACaption = "قيد لكل قيد", .LCaption = "One JV for each JV", .Row = 3},
      {.Id = "OPTIMIZE", .Kind = dkCheck, .ACaption = "إختصار القيد", .LCaption = "Optimize", .Row = 3, .Col = 1},
  };
  static const T_Form_Decl run{.Id = "CONSLD_FORM", .ACaption = "الترحيل للشركة المجمعة",
                              .LCaption = "Posting To Consalidated Company", .Width = 640, .Columns = 2,
                              .Caption_Width = 130, .Ctrls = run_ctrls};
  static const T_Form_Decl cancel_decl{.Id = "P_GL_UNCONSLD", .ACaption = "إلغاء الترحيل للشركة المجمعة",
                                       .LCaption = "Cancel Posting To Consalidated Company", .Width = 640,
                                       .Columns = 2, .Caption_Width = 130};
  return cancel ? cancel_decl : run;
}

}  // namespace

TP_GL_CONSLD::TP_GL_CONSLD(platform::Component* owner, bool cancel) : O_PForm(owner), f_cancel(cancel) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("بـدء عمليـــة التجميـــع", "Fire Consolid. Procedure");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    // The running company's open window.
    if (const o_periods_basic* periods = get_session_periods(session_id(), "GL");
        periods && periods->Initialized() == LOGIC_TRUE) {
      // The default window runs from the start of the first open period to the end of the last
      // one, in the running company's calendar. The service checks the dates against the holding
      // company's periods, so these defaults can still be refused.
      Ctrl("FROM_DATE")->AsText(periods->Period_Start_Date(periods->First_Open()).Date_Buffer());
      Ctrl("TO_DATE")->AsText(periods->Period_End_Date(periods->Last_Open()).Date_Buffer());
    }
    // Null on the cancelling form, which has no rate.
    if (O_Control* rate = Ctrl("LOCAL_CURR_RATE")) rate->AsText("1");
    // Comes after the defaults are filled in, so that they don't count as the user's changes.
    DataChanged(LOGIC_FALSE);
  };
  // The range first, so the date type leads the tab order; no preset is chosen until the user picks one.
  T_Form_Decl dates = Date_Range_Decl();
  // The shared declaration is constant, so a copy is widened to the form when the form is the
  // wider of the two.
  dates.Width = std::max(dates.Width, client_width());
  const T_Form_Layout placed = Place_Date_Range(*this, dates);
  Build_Form_Decl(*this, Consolidation_Decl(cancel), O_Custom_Bar::kHeight);
  // Keeps the larger of both layouts. This matters for cancelling, whose own declaration adds no
  // controls below the dates.
  set_client_size(std::max(client_width(), dates.Width), std::max(client_height(), placed.Client_Height));
}

// Gives null for an unknown id and for a control that is not an O_Control; callers test for it
// where the control depends on the mode.
O_Control* TP_GL_CONSLD::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_CONSLD*>(this)->Get_Control(id));
}

void TP_GL_CONSLD::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  // The button leads to the questions first; the handler set in the constructor is the work itself
  // and asks nothing.
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
}

void TP_GL_CONSLD::Run() {
  const std::string from = Trim_Text(Ctrl("FROM_DATE")->AsText());
  const std::string to = Trim_Text(Ctrl("TO_DATE")->AsText());
  // Must return before the reads below, whose controls are absent in this mode.
  if (f_cancel) {
    F_Op_Error = Cancel_Consolidation(session_id(), from, to, &Count);
    return;
  }
  T_Consolidation_Run run;
  run.from_date = from;
  run.to_date = to;
  // Multiplies each debit and credit: at 3.75 a line of 100 arrives as 375.
  run.rate = Text2Num(Trim_Text(Ctrl("LOCAL_CURR_RATE")->AsText()));
  run.one_jv = Trim_Text(Ctrl("ONE_JV")->AsText()) == "1";
  run.optimize = Trim_Text(Ctrl("OPTIMIZE")->AsText()) == "1";
  F_Op_Error = Consolidate(session_id(), run, &Count, &Unmapped);
}

// Returns 13 without a holding company, -2 when a question is declined, and otherwise the result
// of Do_Process; F_Last_Result keeps the same value.
T_Result TP_GL_CONSLD::Fire_Process_Click() {
  Count = 0;
  Unmapped.clear();
  // The service makes this test too; doing it here spares the user a question about a run that
  // cannot start.
  if (Trim_Text(get_session_consolid_comp_id(session_id())).empty()) {
    Execute_Error(GL_MSG_NO_CONSOLIDATION_COMPANY);
    return F_Last_Result = GL_MSG_NO_CONSOLIDATION_COMPANY;
  }
  const bool asked =
      f_cancel ? confirm_msg("سيقوم النظام بإلغاء البيانات من الشـركة القابضـة .... هل تريد الأسـتمـرار",
                             "System Will Cancel Data From Consolidated Company .... Do You Want To Continue ") ==
                     LOGIC_TRUE
               : confirm_msg("سيقوم النظام بإرسـال البيانات إلى الشـركة القابضـة .... هل تريد الأسـتمـرار",
                             "System Will Send Company Data to Consolidated Company .... Do You Want To Continue ") ==
                     LOGIC_TRUE;
  if (!asked) return F_Last_Result = -2;
  // The mode is tested first because the rate control does not exist when cancelling. A rate of 1
  // passes silently, while 3.75 needs a second yes.
  if (!f_cancel && Text2Num(Trim_Text(Ctrl("LOCAL_CURR_RATE")->AsText())) != 1 &&
      confirm_msg("معامل التحويل بين الشركتين لا يساوي واحد ... هل أنت متأكد؟",
                  "Exchange Rate is Not Equal ONE .. Are You Sure ?") != LOGIC_TRUE)
    return F_Last_Result = -2;
  F_Last_Result = Do_Process();
  // Filled when the run was refused for unmapped accounts, so nothing was sent. The codes come
  // sorted and without duplicates, since the service gathers them in a set.
  if (!Unmapped.empty()) {
    std::string list;
    for (const std::string& code : Unmapped) list += (list.empty() ? "" : ", ") + code;
    show_message("حسابات بدون حساب في الشركة القابضة: " + list,
                 "Accounts without a consolidated account: " + list);
  }
  if (F_Last_Result != 0) return F_Last_Result;
  if (f_cancel)
    show_message("تم إلغاء الترحيل ................", " Unposting is Done ..................");
  else
    Execute_Error(OPERATION_DONE);
  return F_Last_Result;
}

}  // namespace zyl
