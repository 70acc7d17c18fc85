#pragma once

// The summarising process form `TP_GL_OPTIMIZE` (form id "P_GL_OPTIMIZE", menu item GL_OPTIMIZE,
// "Remove Data"): the dates, the JV type of the summary vouchers (an existing one, its name shown),
// the kind (all, yearly, monthly, daily) and the number of summary rows found (shown). PROCESS asks
// twice (the data will be deleted; take a backup first), then summarises in the process road's unit
// of work (summarising.h) and reports -2002; a refusal is shown (the road shows -2003).

#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;
class o_radiogroupbox;

class TP_GL_OPTIMIZE : public O_PForm {
 public:
  explicit TP_GL_OPTIMIZE(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  o_radiogroupbox& Kind() const { return *f_kind; }
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Vouchers = 0;  // summary vouchers made by the last run

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  o_radiogroupbox* f_kind = nullptr;
};

}  // namespace zyl
