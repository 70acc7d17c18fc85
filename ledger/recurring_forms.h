#pragma once

// The recurring-voucher process forms over recurring.h:
// - `TP_GL_RECU` (form id "P_GL_RECU", menu item P_GL_RECUR, "Recurring JVR"): the codes from .. to
//   and "Recure Up To Date"; PROCESS generates the due vouchers in the process road's unit of work.
// - `TP_GL_UNDO_RECU` (form id "P_GL_UNDO_RECU", menu item P_GL_UN_RECU): the codes and "Recure More
//   Than  Date"; PROCESS deletes the vouchers generated after the date and closes the form.
// Both report -2002 after the commit and show the refusal of a rolled-back run (the road shows -2003).

#include <string>
#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

class TP_GL_RECU : public O_PForm {
 public:
  explicit TP_GL_RECU(platform::Component* owner, bool undo = false);

  O_Control* Ctrl(std::string_view id) const;
  // The PROCESS key: the run; 0 or the refusal shown.
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Count = 0;  // vouchers made (deleted by the undo) by the last run

 protected:
  void Set_Form_Defaults() override;

 private:
  std::string Code(std::string_view id) const;
  void Run();
  bool f_undo;
};

class TP_GL_UNDO_RECU : public TP_GL_RECU {
 public:
  explicit TP_GL_UNDO_RECU(platform::Component* owner) : TP_GL_RECU(owner, true) {}
};

}  // namespace zyl
