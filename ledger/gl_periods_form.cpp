#include "ledger/gl_periods_form.h"

#include "dictionary/periods.h"
#include "ledger/gl_params.h"
#include "ledger/gl_routines.h"
#include "ledger/period_closing.h"
#include "ledger/posting_forms.h"

namespace zyl {

TGL_Periods::TGL_Periods(platform::Component* owner) : TAbsPeriod_Form(owner) {
  set_name("GL_PeriodS");
  form_data().owner_module_id = "GL";
}

void TGL_Periods::Load_periods(platform::Component* sender) {
  TAbsPeriod_Form::Load_periods(sender);
  Get_GL_Params(session_id()).Load_Params();
}

void TGL_Periods::Close_Period(platform::Component*) {
  F_Last_Result = 0;
  if (!F_Periods) return;
  T_GL_Close_Plan plan;
  if (const T_Result r = Plan_GL_Close(session_id(), plan); r != 0) {
    Execute_Error(F_Last_Result = r);
    return;
  }
  // The list of the unbalanced vouchers is shown here; the closing checks again inside its unit of work.
  if (Check_Unbalanced_JVs(session_id(), Language(), "", plan.close_date) != LOGIC_TRUE) {
    F_Last_Result = GL_MSG_JV_NOT_BALANCED;
    return;
  }
  if (plan.curr_diff)
    show_message("سـيقوم النظام بعمل قيـد فـروقات العملة أثنـاء الأقفال ... هل تريد الأسـتمرار ؟",
                 "While Closing This Period The System Will Generate Currency Differance Voucher .... Would You "
                 "Like To Continue ?");
  if (plan.year_end &&
      confirm_msg("إقفـال هـذه الفترة سـيقوم بإقفـال السـنة المـالية وذلك بترحيل قيود الفترة وعمـل قيـد تعلية "
                  "الأرباح ...هل تريد الأسـتمرار",
                  "Closing This Period Will Post Non-Posted Voucher ,Close Financial Year And Generate Adjustment "
                  "Voucher ... Would You Like To Continue ?") != LOGIC_TRUE) {
    F_Last_Result = -2;
    return;
  }
  if (!Gate(kBefore_Close)) {
    F_Last_Result = -2;
    return;
  }
  F_Last_Result = Close_GL_Period(session_id(), plan, [this] {
    Log_Period_Op(22);
    return T_Result{0};
  });
  Show_Open_Range();
  Show_Period_Dates();
  if (F_Last_Result != 0) {
    Execute_Error(F_Last_Result);
    return;
  }
  Fire_Period_Event(kAfter_Close);
  // Posting and generating behind one key: the user is told it was done.
  Execute_Error(OPERATION_DONE);
}

}  // namespace zyl
