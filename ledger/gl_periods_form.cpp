#include "ledger/gl_periods_form.h"

#include "dictionary/periods.h"
#include "foundation/message_box.h"
#include "ledger/gl_params.h"
#include "ledger/gl_params_form.h"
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
  // The window of open periods never empties: the period after the last open one is opened first,
  // when the user agrees.
  if (plan.last_open) {
    const std::string next = std::to_string(plan.period + 1);
    if (confirm_msg("لا يمكن إقفـال آخر فترة مفتوحة ... يجب فتح الفترة التالية أولاً . هل تريد فتح الفترة " + next +
                        " الآن ؟",
                    "The last open period cannot be closed ... The next period must be opened first. Open period " +
                        next + " now ?") != LOGIC_TRUE) {
      F_Last_Result = LAST_OPEN_PERIOD_KEPT;
      return;
    }
    Open_Period(this);
    if (const T_Result r = Plan_GL_Close(session_id(), plan); r != 0 || plan.last_open) {
      F_Last_Result = r != 0 ? r : LAST_OPEN_PERIOD_KEPT;
      return;
    }
  }
  // The parameters the closing's vouchers need, named when wanting, before anything is asked or done.
  T_GL_Close_Fault fault;
  if (const T_Result r = Check_GL_Close_Setup(session_id(), plan, fault); r != 0) {
    F_Last_Result = r;
    const std::string value = fault.value.empty() ? std::string() : " " + fault.value;
    Show_Error_Extra(Language(), r, " : " + GL_Param_Caption(fault.param, T_Language::ARABIC) + value,
                     " : " + GL_Param_Caption(fault.param, T_Language::LATIN) + value);
    return;
  }
  // The list of the unbalanced vouchers is shown here; the closing checks again inside its unit of work.
  if (Check_Unbalanced_JVs(session_id(), Language(), "", plan.close_date) != LOGIC_TRUE) {
    F_Last_Result = GL_MSG_JV_NOT_BALANCED;
    return;
  }
  if (plan.curr_diff &&
      confirm_msg("سـيقوم النظام بعمل قيـد فـروقات العملة أثنـاء الأقفال ... هل تريد الأسـتمرار ؟",
                  "While Closing This Period The System Will Generate Currency Difference Voucher .... Would You "
                  "Like To Continue ?") != LOGIC_TRUE) {
    F_Last_Result = -2;
    return;
  }
  if (plan.year_end) {
    if (confirm_msg("إقفـال هـذه الفترة سـيقوم بإقفـال السـنة المـالية وذلك بترحيل قيود الفترة وعمـل قيـد تعلية "
                    "الأرباح ...هل تريد الأسـتمرار",
                    "Closing This Period Will Post Non-Posted Voucher ,Close Financial Year And Generate Adjustment "
                    "Voucher ... Would You Like To Continue ?") != LOGIC_TRUE) {
      F_Last_Result = -2;
      return;
    }
  } else if (plan.unposted > 0) {
    // Posting goes with every closing, not only the year's: the user agrees to it each time.
    const std::string count = std::to_string(plan.unposted);
    if (confirm_msg("إقفـال هـذه الفترة سـيقوم بترحيل " + count + " قيد غير مرحل حتى " + plan.close_date +
                        " ...هل تريد الأسـتمرار",
                    "Closing This Period Will Post " + count + " Non-Posted Voucher(s) Up To " + plan.close_date +
                        " ... Would You Like To Continue ?") != LOGIC_TRUE) {
      F_Last_Result = -2;
      return;
    }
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
