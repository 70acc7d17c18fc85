#pragma once

// The consolidation process forms over consolidation.h, run in the subsidiary:
// - `TP_GL_CONSLD` (registered as "P_GL_CONSLD", menu item P_GL_CONSALID; its declaration
//   "CONSLD_FORM", "Posting To Consalidated Company"): the date type (none chosen at first) over the
//   dates (the running company's open window to start with), the exchange rate (1), "One JV for each
//   JV" and "Optimize". PROCESS asks to send
//   the data (and, for a rate other than 1, whether the rate is meant), then consolidates in the
//   process road's unit of work; accounts without a consolidated account are listed and nothing is
//   sent. The form is not cleared.
// - `TP_GL_UnCONSLD` (form id "P_GL_UNCONSLD", "Cancel Posting To Consalidated Company"): the date
//   type and the dates;
//   PROCESS asks, then cancels what was consolidated from the range.
// No holding company: GL message 13 and nothing runs.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

class TP_GL_CONSLD : public O_PForm {
 public:
  explicit TP_GL_CONSLD(platform::Component* owner, bool cancel = false);

  O_Control* Ctrl(std::string_view id) const;
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Count = 0;                      // consolidated vouchers made (cancelled) by the last run
  std::vector<std::string> Unmapped;  // accounts without a consolidated account

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  bool f_cancel;
};

class TP_GL_UnCONSLD : public TP_GL_CONSLD {
 public:
  explicit TP_GL_UnCONSLD(platform::Component* owner) : TP_GL_CONSLD(owner, true) {}
};

}  // namespace zyl
