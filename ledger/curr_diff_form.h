#pragma once

// The currency-difference process form `TP_GL_CURR_DIFF` (form id "P_GL_CURR_DIFF", menu item
// P_GL_CURR_DIFF): the date, the JV type and the currency-differences account (each an existing code),
// and the choices "Without analysis", "Preview Only" and "Optimize". PROCESS asks the user, then
// builds the voucher through the voucher service (Build_Curr_Diff_Voucher) inside the process road's
// unit of work; a preview writes only the preview tables. The preview report is not in this version:
// the form says so after a preview run.

#include <string>
#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

class TP_GL_CURR_DIFF : public O_PForm {
 public:
  explicit TP_GL_CURR_DIFF(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  // The PROCESS key: the question -1003, then the run (its refusal shown); 0, -2 when declined.
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;

 protected:
  void Set_Form_Defaults() override;

 private:
  bool Checked(std::string_view id) const;
  void Run();
};

}  // namespace zyl
