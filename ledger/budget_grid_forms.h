#pragma once

// The budget grids by account, cost centre and activity: three data-entry forms of one pattern over
// ACC_BUDGET_TBL. The key code is chosen at the top (an account, a cost centre or an activity); the
// grid lists that code's budget rows for a run of periods (first period and number of periods), each
// row naming a period, the two other codes and the debit and credit.
//
// - `TB_GL_Budget_AC` ("ACC_BUDGET_FORM", menu form id "B_GL_BUDGET_AC"): key a budgetary account,
//   grid columns cost centre (must exist) and activity;
// - `TB_GL_Budget_CC` ("CC_BUDGET_FORM", "B_Gl_BUDGET_CC"): key a cost centre, grid columns a
//   budgetary account (must exist) and activity;
// - `TB_GL_Budget_Prj` ("PRJ_BUDGET_FORM", "B_GL_BUDGET_PRJ"): key an activity, grid columns a
//   budgetary account (must exist) and cost centre.
//
// The grid is loaded and saved through ledger/budget.h (`Load_Budget_Key_Run`,
// `Save_Budget_Key_Run`): a save replaces exactly the rows the grid was loaded from, every row of the
// key in the run whatever its other codes, and is refused with -1130 when two rows share the period
// and the two other codes. A period cell outside the run is refused with -1154 and written with three
// digits. Rows are added at the end only; deleting the form's record deletes the key's rows in the run.
// First, previous, next and last step through the key's detail codes (budgetary accounts only on the
// accounts form), keeping the run of periods.

#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "ledger/budget.h"

namespace zyl {

class O_Column;
class O_Control;
class O_Grid;

class TB_GL_Budget_Grid : public O_DEForm {
 public:
  TB_GL_Budget_Grid(platform::Component* owner, T_Budget_Key key);

  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  O_Grid& Grid() const { return *f_grid; }
  T_Budget_Key Key() const { return f_key; }

  // The run the controls describe with the grid's rows.
  T_Budget_Key_Run Grid_Run() const;
  // The key's rows of the run into the grid (the form holds a record when there are any).
  void Refresh_Budget_Grid();
  // The first and the last period of the run (PERIOD_NO, PERIOD_NO + WHO_MANY - 1).
  int First_Period() const;
  int Last_Period() const;

  T_Result Activate_Form() override;
  void Clear_Form() override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;

 protected:
  void Set_Form_Defaults() override;
  T_Result Do_Before_Save() override;

 private:
  void Build_Grid();
  void Fill_Period_Combo();
  // The two code columns of the grid (ids and dictionaries) for the key.
  const char* Key_Control() const;
  bool Valid_Key();
  enum class T_Key_Step { First, Last, Next, Prev };
  // The key's code before or after the one shown (or its first or last), among the codes the key
  // could be given by hand that are detail codes, shown as if typed; the run of periods stays. 0, or
  // NO_MORE_NEXT / NO_MORE_PREV at the end, DATA_NOT_EXIST for a table without such codes.
  T_Result Move_Key(T_Key_Step direction);
  void Valid_Period_Cell(O_Column& col, int row, T_Logic& ok);
  void Valid_Code_Cell(O_Column& col, int row, T_Logic& ok);
  void Set_Row_Period_Dates(int row);
  // A code of a dictionary: its row read (the account also budgetary); false when it does not exist.
  bool Read_Code(std::string_view dict_id, const std::string& code, O_Flds& row) const;

  T_Budget_Key f_key;
  O_Grid* f_grid = nullptr;
  bool f_started = false;
};

class TB_GL_Budget_AC : public TB_GL_Budget_Grid {
 public:
  explicit TB_GL_Budget_AC(platform::Component* owner) : TB_GL_Budget_Grid(owner, T_Budget_Key::Account) {}
  std::string Form_Name() const override { return "ACC_BUDGET_FORM"; }
};

class TB_GL_Budget_CC : public TB_GL_Budget_Grid {
 public:
  explicit TB_GL_Budget_CC(platform::Component* owner) : TB_GL_Budget_Grid(owner, T_Budget_Key::Cost_Centre) {}
  std::string Form_Name() const override { return "CC_BUDGET_FORM"; }
};

class TB_GL_Budget_Prj : public TB_GL_Budget_Grid {
 public:
  explicit TB_GL_Budget_Prj(platform::Component* owner) : TB_GL_Budget_Grid(owner, T_Budget_Key::Project) {}
  std::string Form_Name() const override { return "PRJ_BUDGET_FORM"; }
};

}  // namespace zyl
