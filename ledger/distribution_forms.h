#pragma once

// The distribution forms over distribution.h:
// - `TB_GL_DISTR` (form id "B_GL_DISTR", menu item B_GL_DISTR): a definition, keyed by the dictionary
//   chosen ("For": accounts, cost centres, activities, analytical numbers, the GL's distribution
//   dictionaries) and the code, which must be a code of that dictionary; its JV type, window and held
//   flag; the targets in a grid (a detail code of the same dictionary and its ratio, above 0, the
//   column total at most 100, shown under the grid). Saved and deleted through the service.
// - `TP_GL_DISTR` (form id "P_GL_DISTR", "Distributing Journals"): the run (dictionary, dates, code
//   range, voucher date, separate vouchers, preview only, optimise); PROCESS runs Distribute in the
//   process road's unit of work and shows the operation number it took.
// - `TP_GL_UNDISTR` (form id "P_GL_UNDISTR"): "Fill" lists the operations with vouchers in the dates,
//   "Del. Row" takes the chosen one off the list, PROCESS deletes the listed operations' vouchers.
// Each process reports -2002 after the commit; a refusal is shown (the road shows -2003).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/de_form.h"
#include "forms/process_form.h"

namespace zyl {

class O_Control;
class O_Column;
class O_ComboBox;
class O_Grid;
class O_Grid_Lines;
struct T_Distr_Definition;

namespace platform {
class ListBox;
}

class TB_GL_DISTR : public O_DEForm {
 public:
  explicit TB_GL_DISTR(platform::Component* owner);
  ~TB_GL_DISTR() override;

  O_Grid& Grid() const { return *f_grid; }
  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  int New_Line();
  // The ratios' total of the grid.
  long double Total_Ratio() const;
  T_Distr_Definition Form_Definition() const;

  T_Result Activate_Form() override;
  T_Result Saved_Data_Empty() override { return 0; }
  T_Result Do_Before_Save() override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;
  T_Result Copy_Flds2Form(const O_Flds& record) override;
  std::string Form_Name() const override { return "TB_GL_DISTR"; }

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Grid();
  void Start_Distr();
  std::string Dict() const;
  // Whether the code is one of the chosen dictionary (a detail one when asked).
  bool Code_Exists(const std::string& code, bool detail_only) const;
  void Show_Total();

  O_Grid* f_grid = nullptr;
  std::unique_ptr<O_Grid_Lines> f_lines;
  bool f_started = false;
};

class TP_GL_DISTR : public O_PForm {
 public:
  explicit TP_GL_DISTR(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  // The PROCESS key: the run; 0 or the refusal shown.
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Count = 0;            // vouchers made by the last run
  std::string Operation;    // its operation number

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  bool Ticked(std::string_view id) const;
};

class TP_GL_UNDISTR : public O_PForm {
 public:
  explicit TP_GL_UNDISTR(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  platform::ListBox& Operations() const { return *f_list; }
  // "Fill": the operations of the dates listed.
  void Fill();
  // "Del. Row": the chosen operation off the list.
  void Delete_Row();
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;
  int Count = 0;  // vouchers deleted by the last run

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  platform::ListBox* f_list = nullptr;
  std::vector<std::string> f_ids;
};

}  // namespace zyl
