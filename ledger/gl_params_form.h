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
// without that its JV type and account stay empty. A code box left empty stores an empty value (not the
// box's mask); a code the chart or the JV types do not hold, or an account of the wrong kind, is
// refused at the save naming the parameter and the code, and F5 on a profit account lists only the
// accounts it accepts. "Recreate Trans. View" drops and makes the GL
// transactions view again.

#include <string>
#include <string_view>
#include <utility>

#include "forms/process_form.h"

namespace zyl {

class O_Control;

// The caption of a GL parameter of the form in the language; empty for a parameter it does not show.
std::string GL_Param_Caption(std::string_view id, T_Language language);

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
  static const std::pair<const char*, const char*> kCode_Filters[5];

 private:
  bool Checked(std::string_view id) const;
  // The code box's entry checked as at the save: 0, or the refusal shown with the parameter and code named.
  T_Result Check_Code(O_Control& code, const char* filter);
};

}  // namespace zyl
