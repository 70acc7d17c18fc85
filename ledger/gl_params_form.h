#pragma once

// The GL parameters on screen: the process form TP_GL_Params (form id "P_GL_PARAMS", menu item
// P_GL_PARAM, administrators only). Each control is one parameter (its id the parameter's); the form
// shows the company-wide rows and its PROCESS command ("Basic System Parameters") stores every control
// as a company-wide row of the GL, sets the decimals of the amount and rate dictionaries and shows
// or hides the currency dictionary with multi-currency support, all in one unit of work; after the
// commit the form closes and the process's parameters are read again at their next use.
//
// Entry: the closing and currency-difference accounts and JV types must exist (the retained-profit
// account a detail asset or liability account, the income-statement profit account a detail revenue
// or expense one); without multi-currency there is no automatic currency-difference voucher, and
// without that its JV type and account stay empty. "Recreate Trans. View" drops and makes the GL
// transactions view again.

#include <string>
#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

class TP_GL_Params : public O_PForm {
 public:
  explicit TP_GL_Params(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  // The company-wide rows into the controls (start).
  void Load_Params_Data();
  // The controls into company-wide rows and the dictionaries (the process); 0 or the first failure.
  T_Result Save_Param_Data();
  void Set_Currency_Controls();
  void Set_Auto_Create_Control();
  // Drops and makes the transactions view again; the second step's code.
  T_Result Recreate_Trans_View();

  static constexpr const char* kProfit_Asset_Filter = "DETAILED = \"1\" And (AC_GRP = \"0\" OR AC_GRP = \"1\")";
  static constexpr const char* kProfit_Revenue_Filter = "DETAILED = \"1\" And (AC_GRP = \"2\" OR AC_GRP = \"3\")";

 private:
  bool Checked(std::string_view id) const;
};

}  // namespace zyl
