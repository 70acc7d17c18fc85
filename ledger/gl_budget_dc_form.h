#pragma once

// The distribution-code budget form `TB_GL_BUDGET_DC` (form id "B_GL_BUDGET_DC", menu "DC Code
// Budgets"): the period budget form with one code edit per distribution dictionary of the ledger, so a
// budget of an account, cost centre and activity is further split by distribution codes.
//
// The edits are made when the form starts, one pair per distribution dictionary in the module's
// order: `DISTR_` n (the dictionary's code edit, its column "DA_" and the dictionary id) and
// `DISTR_NAME_` n (the code's name), stacked 25 pixels apart beside the grid from its top, in the
// place of the hidden templates DUMMY_DD_CTRL and DUMMY_NAME. The run the form loads, saves and deletes
// is the one of exactly those codes (an empty edit: the rows without a code of that dictionary), so
// saving the budget of one code leaves the other codes' budgets alone, and with every edit empty the
// form reads and writes the rows the period budget form writes. A code typed must exist in its
// dictionary (an empty one is accepted); a changed code reloads the grid, as a change of the account
// does, so the grid always shows what is stored for the codes it will be saved under. The save and the delete ask the menu item's rights in the
// budget service.

#include <string>
#include <string_view>
#include <vector>

#include "ledger/gl_budget_form.h"

namespace zyl {

class TB_GL_BUDGET_DC : public TB_GL_BUDGET {
 public:
  explicit TB_GL_BUDGET_DC(platform::Component* owner);

  std::string Form_Name() const override { return "B_GL_BUDGET_DC"; }

  // The generated code edits, in the distribution dictionaries' order.
  const std::vector<O_Control*>& Distr_Controls() const { return F_Controls_List; }

  // Empties the list, then a pair per distribution dictionary of the ledger.
  void Build_Distr_Ctrls();

 protected:
  void Notify_On_Activate() override;
  // The generated edits' columns and codes, in their order, and the menu item whose rights are asked.
  void Add_Run_Codes(T_Budget_Run& run) const override;

 private:
  void Add_Distr_Ctrl(std::string_view dict_id, int n);
  void Clear_Distr_Ctrls();

  std::vector<O_Control*> F_Controls_List;  // the DISTR_ and DISTR_NAME_ controls the form made
  std::vector<O_Control*> f_names;
};

}  // namespace zyl
