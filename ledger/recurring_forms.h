#pragma once

// The recurring-voucher process forms over recurring.h:
// - `TP_GL_RECU` (form id "P_GL_RECU", menu item P_GL_RECUR, "Recurring JVR"): the codes from .. to
//   and "Recure Up To Date"; PROCESS generates the due vouchers in the process road's unit of work.
// - `TP_GL_UNDO_RECU` (form id "P_GL_UNDO_RECU", menu item P_GL_UN_RECU): the codes and "Recure More
//   Than  Date"; PROCESS deletes the vouchers generated after the date and closes the form.
// Both report -2002 after the commit and show the refusal of a rolled-back run (the road shows -2003).
// - `TB_GL_RECU` (form id "B_GL_RECU", menu item B_GL_RECU, "Recurring JVR Definition"): the
//   definition of a recurring voucher, its header (code, descriptions, start and end, the step, the JV
//   type and the generated vouchers' descriptions; the last generated date shown only) and its
//   template lines in a grid over RECU_TRANS_TBL. The line cells refuse what the voucher would refuse:
//   an account that is not a detail account of the chart (-1106, -1105, -1109) or, on a JV type
//   without currencies, one kept in a currency (GL message 32); a currency amount gives the local one
//   at the line's rate, a rate not above 0 is refused (-1215). Saving checks and stores the template
//   through the recurring-voucher service (Check_Recurring_Voucher, Save_Recurring_Voucher): an
//   unbalanced template shows the difference and is not saved.

#include <memory>
#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "forms/process_form.h"
#include "ledger/extra_query_form.h"

namespace zyl {

class O_Control;
class O_Column;
class O_Grid;
class O_Grid_Lines;
struct T_Recurring_Voucher;

class TP_GL_RECU : public O_PForm {
 public:
  explicit TP_GL_RECU(platform::Component* owner, bool undo = false);
  ~TP_GL_RECU() override;

  O_Control* Ctrl(std::string_view id) const;
  // The PROCESS key: the run; 0 or the refusal shown.
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Count = 0;  // vouchers made (deleted by the undo) by the last run
  // "&Additional Data" (the generation only): the condition dialog over the recurring vouchers and
  // their extra data, shown modally; its conditions choose the vouchers generated.
  void Additional_Data_Click();
  TQ_Extra_Query_Data* Extra_Query() const { return f_extra.get(); }

 protected:
  void Set_Form_Defaults() override;

 private:
  std::string Code(std::string_view id) const;
  void Run();
  bool f_undo;
  // A window of its own (as every form), freed with this form.
  platform::ComponentRef<TQ_Extra_Query_Data> f_extra;
};

class TP_GL_UNDO_RECU : public TP_GL_RECU {
 public:
  explicit TP_GL_UNDO_RECU(platform::Component* owner) : TP_GL_RECU(owner, true) {}
};

class TB_GL_RECU : public O_DEForm {
 public:
  explicit TB_GL_RECU(platform::Component* owner);
  ~TB_GL_RECU() override;

  O_Grid& Grid() const { return *f_grid; }
  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  // The next empty row of the grid; its number.
  int New_Line();
  // The header and the grid's rows as the service takes them (LAST_RECU as stored).
  T_Recurring_Voucher Form_Recurring() const;

  T_Result Activate_Form() override;
  // An empty form shows the step a new template takes: one period.
  void Clear_Form() override;
  T_Result Saved_Data_Empty() override { return 0; }
  // A refused save answers the service's code, not the bare veto.
  T_Result Do_Before_Save() override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;
  std::string Form_Name() const override { return "TB_GL_RECU"; }

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Grid();
  void Start_Recu();
  void Before_Save_Recu(T_Logic& ok);
  void Valid_Account(O_Column& col, int row, T_Logic& ok);
  void Valid_Rate(O_Column& col, int row, T_Logic& ok);
  void Curr_Amount_Valid(O_Column& col, int row, T_Logic& ok);
  bool Row_Has_Currency(int row) const;
  bool Type_Has_Currencies() const;

  O_Grid* f_grid = nullptr;
  std::unique_ptr<O_Grid_Lines> f_lines;
  bool f_started = false;
};

}  // namespace zyl
