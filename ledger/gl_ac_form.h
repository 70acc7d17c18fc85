#pragma once

// The chart of accounts on screen: the definition form TB_GL_AC (form id "GL_AC_FORM", menu item
// B_GL_AC) over ACC_TABLE, saving through TC_GL_AC. At code entry the account's level rules run (the
// father must exist, -1172, and be a summary account, GL message 37); the level is shown, the group
// and balance-sheet type come down from the father, the detail flag is fixed where the level fixes
// it. The detail flag opens or clears what only a detail account has; a used account keeps its
// group, detail flag, currency and analytical link. "Has Analytical No." clears and closes "Force
// Analytical No. Entry"; a revenue or expense account left without result type gets GL message 54.

#include <memory>

#include "ledger/gl_accounts.h"
#include "ledger/gl_code_form.h"

namespace zyl {

class TGL_AC_Tree;
class O_Custom_Grid;
class O_Date_Combo;
class O_Date_Range_Edit;

class TB_GL_AC : public TGL_Code_Form {
 public:
  explicit TB_GL_AC(platform::Component* owner);

  std::unique_ptr<TGL_Code_Class> New_Code_Class() const override;

  // The key's entry rules (after the engine's key look-up): answers "1" to accept the code.
  T_Logic Valid_Account_Code();
  // What a detail or a summary account may hold.
  void Apply_Detail_State();
  void Apply_Group();
  void Clear_Form() override;
  // The "A/c Tree" button: the account tree, loaded and shown.
  TGL_AC_Tree* Show_Tree();
  // The balances page: the account's (and every account's under it) debit and credit by period for
  // the dates chosen (typed, or one of the period choices of the page's "Date Type" list over the
  // ledger's fiscal periods; proposed: the fiscal year of the last open period), posted and unposted,
  // each period with its dates and whether it is open, totals at the foot. The range stays when
  // another account is looked at.
  T_Result Calc_Balances();
  O_Custom_Grid* Balances_Grid() const { return f_balances; }
  // The "Set Object Relation" button (a secured control): the relation form for the account's cost
  // centres and activities; says so when the program has no such form.
  void Show_Relations();

 private:
  bool Is_Detail() const;
  std::string Group() const;
  int Level() const;
  int Levels() const;
  void Balance_Sheet_List();
  void Curr_Diff_Rule();
  void Analytical_Rule();
  void Build_Balance_Page();
  void Balance_Dates();
  void Hide_Balance_Editors();
  O_Date_Combo* f_bal_range = nullptr;
  O_Date_Range_Edit* f_bal_from = nullptr;
  O_Date_Range_Edit* f_bal_to = nullptr;
  O_Custom_Grid* f_balances = nullptr;
};

}  // namespace zyl
