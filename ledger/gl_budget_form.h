#pragma once

// The period budget form `TB_GL_BUDGET` (form id "B_GL_BUDGET"): the budget of one account, cost
// centre and activity over a run of consecutive GL periods, one grid row per period, with a total
// debit and a total credit that can be spread over the run.
//
// The form holds no master record: what it shows is one budget run of ledger/budget.h, loaded and
// saved through those services, so the form and every other writer of ACC_BUDGET_TBL replace the
// same rows. The run's key (account, cost centre, activity, first period, number of periods) and the
// totals reload the grid whenever they change (unsaved amounts are then lost, as with any other
// record change); ticking "Distribute The Amount" spreads the totals over the loaded run.
//
// Only detail accounts flagged budgetary are taken (search and validation); a cost centre or
// activity, when given, must exist. The run counts as an existing record when it has stored amounts
// (save then modifies it, delete removes it); saving writes the grid's periods that hold an amount.

#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "ledger/budget.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_Column;
class O_Grid;

// The budget forms' period list: the GL periods up to the last open one, by their three-digit
// numbers and start dates (nothing chosen).
void Fill_Budget_Period_Combo(std::string_view session_id, O_ComboBox& combo);

class TB_GL_BUDGET : public O_DEForm {
 public:
  explicit TB_GL_BUDGET(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  O_Grid& Grid() const { return *f_grid; }

  // The run the key controls describe (account, cost centre, activity, first period, count).
  T_Budget_Run Form_Run() const;
  // Empties the grid and shows the stored run (distributed when the box is ticked).
  void Load_Budget_Grid();
  // Spreads the totals over the grid's periods (only while the box is ticked).
  void Distribute_Amount();
  // The run as the grid holds it: its periods with the amounts typed.
  T_Budget_Run Grid_Run() const;

  T_Result Activate_Form() override;
  void Clear_Form() override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;
  std::string Form_Name() const override { return "B_GL_BUDGET"; }

 protected:
  // The distribution-code budget form: its number of periods is HOW_MANY, its accounts any budgetary.
  TB_GL_BUDGET(platform::Component* owner, bool by_distr);
  void Set_Form_Defaults() override;
  // The run's further codes (distribution codes, the rights' menu item) from the form: here every
  // distribution column of the ledger empty, so the period budget leaves split budgets alone.
  virtual void Add_Run_Codes(T_Budget_Run& run) const;
  // A code control's entry: must exist (the account budgetary and detailed); its name shown. False
  // when refused (the message shown).
  bool Valid_Code(O_Control& code, std::string_view name_id, bool must_exist, std::string_view filter);
  bool Started() const { return f_started; }

 private:
  void Build_Grid();
  void Fill_Period_Combo();
  void Show_Run(const T_Budget_Run& run);
  void Show_Name(std::string_view name_id, const std::string& aname, const std::string& lname);

  O_Grid* f_grid = nullptr;
  std::string f_count_id;  // the number of periods' control
  std::string f_account_filter;
  T_Budget_Run f_run;  // the run the grid shows
  bool f_started = false;
};

}  // namespace zyl
