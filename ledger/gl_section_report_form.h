#pragma once

// The section-report form `TB_GL_SEC_REP` (form id "B_GL_SEC_REP", menu item `B_GL_SEC_REP`): a
// report's code, names and filter; on the "Sections" page the sections it prints in order, each row
// showing its section's type, with its titles, whether it prints, summary or detail and the sides it
// sums (those two only on a section that names codes); on the "Data" page which balances print (each
// flag opens its layout and sum flag), the balance format and the columns' titles. Saved through
// `Save_GL_Section_Report` (ledger/gl_section_reports.h), which repeats the checks.

#include <memory>
#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "ledger/gl_section_reports.h"

namespace zyl {

class O_Column;
class O_Control;
class O_Grid;
class O_Grid_Lines;

class TB_GL_SEC_REP : public O_DEForm {
 public:
  explicit TB_GL_SEC_REP(platform::Component* owner);
  ~TB_GL_SEC_REP() override;

  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  O_Grid& Grid() const { return *f_grid; }
  int New_Line();
  T_GL_Section_Report Form_Report() const;
  // Each print flag's rule on its layout and sum flag.
  void Apply_Print_Flags();

  T_Result Activate_Form() override;
  void Clear_Form() override;
  T_Result Copy_Flds2Form(const O_Flds& record) override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;
  std::string Form_Name() const override { return "B_GL_SEC_REP"; }
  void Language_Changed(T_Language language) override;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Grid();
  // The row's section type shown; false when the row names no existing section.
  bool Show_Row_Type(int row);
  bool Show_Row_Type(int row, T_Language language);
  bool Row_Has_Codes(int row) const;

  O_Grid* f_grid = nullptr;
  std::unique_ptr<O_Grid_Lines> f_lines;
  bool f_started = false;
};

}  // namespace zyl
