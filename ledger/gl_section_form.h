#pragma once

// The statement-section form `TB_GL_SEC` (form id "B_GL_SEC", menu item `B_GL_SEC`): a section's
// code, names, type ("For"), ratio, filter, the range (from and to codes at a level) or the list of
// codes in the grid, and the print choices. The type decides what can be entered: the operator
// column only for a section of sections, the code boxes and the grid's codes of the type's
// dictionary, nothing of codes for a horizontal line; ticking "Range" opens the from and to codes and
// the level and closes the grid (unticked, the codes are cleared and the grid opens). Saved through
// `Save_GL_Section` (ledger/gl_sections.h), which repeats the checks.

#include <memory>
#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "ledger/gl_sections.h"

namespace zyl {

class O_Column;
class O_Control;
class O_Grid;
class O_Grid_Lines;

class TB_GL_SEC : public O_DEForm {
 public:
  explicit TB_GL_SEC(platform::Component* owner);
  ~TB_GL_SEC() override;

  O_Control* Ctrl(std::string_view id) const;
  O_Column* Col(std::string_view id) const;
  O_Grid& Grid() const { return *f_grid; }
  int New_Line();
  // The section as the form holds it.
  T_GL_Section Form_Section() const;
  // The type's and the range's rules on the controls.
  void Apply_Type();
  void Apply_Range();

  T_Result Activate_Form() override;
  void Clear_Form() override;
  T_Result Copy_Flds2Form(const O_Flds& record) override;
  void Language_Changed(T_Language language) override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;
  std::string Form_Name() const override { return "B_GL_SEC"; }

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Grid();
  // The name column of the row (of every row for 0): the code's name in the type's dictionary, in
  // the form's language.
  void Show_Names(int row = 0);
  std::string Type() const;
  bool Ticked(std::string_view id) const;

  O_Grid* f_grid = nullptr;
  std::unique_ptr<O_Grid_Lines> f_lines;
  bool f_started = false;
};

}  // namespace zyl
