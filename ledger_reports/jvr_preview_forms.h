#pragma once

// The voucher preview report: the vouchers a process ran with "Preview Only" wrote into the preview
// tables under this program instance's marker, printed in the voucher print's layout
// (jvr_print_forms.h: every line, with its currency; each voucher on a page of its own); closing
// the report deletes what it showed (the lines of each shown voucher by its type and number, the vouchers, the
// instance's void links of other modules' documents).
//
// The criteria form "Q_JVR_Trans_PREVIEW" is never shown: the process form that ran the preview owns
// it and fires it with the marker in its hidden FILTER_PREVIEW box. The marker reaches every
// statement bound, so a user previewing at the same time sees and deletes only their own vouchers.
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "ledger_reports/jvr_print_forms.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_Control;

class TQ_JVR_Trans_PREVIEW : public O_RQForm {
 public:
  explicit TQ_JVR_Trans_PREVIEW(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
};

class TR_JVR_Trans_PREVIEW : public O_JVR_Print_Report {
 public:
  explicit TR_JVR_Trans_PREVIEW(platform::Component* owner);
  ~TR_JVR_Trans_PREVIEW() override;

 protected:
  T_Result Read_Lines(const T_JVR_Print_Voucher& voucher, std::vector<T_JVR_Print_Line>& lines) override;

 private:
  using O_JVR_Print_Report::Start_Form;
  void Start_Form() override;
  void O_ROFrmProp1CloseForm();

  std::string F_Filter_Preview;  // the instance's marker
  bool f_deleted = false;
};

// Registers both forms and installs them as the ledger's voucher preview.
void Register_JVR_Preview_Forms();

}  // namespace zyl
