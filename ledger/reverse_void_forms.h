#pragma once

// The reversing form `TP_GL_REVERSE_JVR` (form id "REVERSE_JVR_FORM", menu item P_GL_REVERSE_JVR) and
// the void form `TP_GL_VOID_JVR` ("VOID_JVR_FORM", P_GL_VOID_JVR, "Mark Voucher As Void") over
// reverse_void.h: the JV type and the voucher's number (an existing voucher: GL message 50; the void
// form refuses a posted one, 51), the reversing form also the reversing voucher's date. PROCESS runs
// the service in the process road's unit of work; the reversing form then tells the new number, the
// void form which way the flag went.

#include <string>
#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

class TP_GL_REVERSE_JVR : public O_PForm {
 public:
  explicit TP_GL_REVERSE_JVR(platform::Component* owner, bool void_form = false);

  O_Control* Ctrl(std::string_view id) const;
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  std::string Made_Number;  // the reversing voucher's number
  bool Now_Void = false;    // the void form: the flag after the run

 protected:
  void Set_Form_Defaults() override;

 private:
  // The number typed: the voucher it names, shown (its date, description, posted and void flags).
  bool Show_Voucher();
  void Run();
  bool f_void;
};

class TP_GL_VOID_JVR : public TP_GL_REVERSE_JVR {
 public:
  explicit TP_GL_VOID_JVR(platform::Component* owner) : TP_GL_REVERSE_JVR(owner, true) {}
};

}  // namespace zyl
