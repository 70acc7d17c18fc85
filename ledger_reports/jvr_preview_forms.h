#pragma once

// The voucher preview report: the vouchers a process ran with "Preview Only" wrote into the preview
// tables under this program instance's marker, printed voucher by voucher (a heading line with the
// voucher's number, date, type, kind, posting state and description, its lines over two print lines
// with the names of their codes, the voucher's sums) and a grand-total line; closing the report
// deletes what it showed (the lines of each shown voucher by its type and number, the vouchers, the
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

#include "ledger_reports/balance_report_forms.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_Control;
class o_rep_table;

class TQ_JVR_Trans_PREVIEW : public O_RQForm {
 public:
  explicit TQ_JVR_Trans_PREVIEW(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
};

class TR_JVR_Trans_PREVIEW : public O_ROForm {
 public:
  explicit TR_JVR_Trans_PREVIEW(platform::Component* owner);
  ~TR_JVR_Trans_PREVIEW() override;
  o_rep_table* Data_Table() const { return f_table; }
  long double Tot_Debit = 0, Tot_Credit = 0, Tot_Curr_Debit = 0, Tot_Curr_Credit = 0;

 private:
  struct T_Voucher {
    std::string jvr_type, trans_no, date, aname, lname, ref_no;
    bool posted = false, is_void = false;
  };
  void Start_Form();
  bool Print_Voucher(int index);
  void O_ROFrmProp1CloseForm();

  std::string F_Filter_Preview;  // the instance's marker
  std::vector<T_Voucher> f_vouchers;
  o_rep_table* f_table = nullptr;
  T_Row_Feed f_feed;
  bool f_deleted = false;
};

// Registers both forms and installs them as the ledger's voucher preview.
void Register_JVR_Preview_Forms();

}  // namespace zyl
