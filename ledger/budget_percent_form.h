#pragma once

// The budgets-from-actuals process form `TP_GL_ACC_BUDGET_PERCENT` (form id "P_GL_ACC_BUDGET_PERCENT",
// "Percent A/c Budgeting"): the past range (moved to whole months), the start date of the budget, the
// percentage (5), the four account boxes (expenses on), by cost centre and by activity (both on).
// PROCESS builds the budget (budget_percent.h) in the process road's unit of work and reports -2002;
// a failure rolls everything back and the road shows -2003.

#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

class TP_GL_ACC_BUDGET_PERCENT : public O_PForm {
 public:
  explicit TP_GL_ACC_BUDGET_PERCENT(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Rows = 0;  // budget rows written by the last run

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  bool Ticked(std::string_view id) const;
};

}  // namespace zyl
