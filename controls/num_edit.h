#pragma once

#include <memory>
#include <string>

#include "controls/mask_edit.h"
#include "controls/pre_edit.h"
#include "controls/parse_exp.h"

namespace zyl {

// The captioned edit for amounts and quantities: a numeric inner box, a value rounded to the
// control's decimals, F5 for the calculator, and an optional expression the form computes it from.
class O_Num_EDIT : public O_PreEDIT {
 public:
  explicit O_Num_EDIT(platform::Component* owner);

  O_CustomEDIT& Edit() const { return *edit_; }

  void Set_Ctrl_Type() override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  // F5 or the button: the search form when the control names one, else the calculator, whose
  // result becomes the control's number.
  void Fire_Click_Button() override;
  // A change, and a value accepted on leaving, recompute the form's controls calculated from this one.
  void Fire_Change() override;
  T_Logic DoValidate() override;
  using O_PreEDIT::Button_Visible;
  void Button_Visible(bool visible) override;
  using O_PreEDIT::Decimals;
  void Decimals(int decimals) override;
  void Thousand_Separators(bool on);
  void Signed(T_Logic v) { edit_->Set_Signed(v == LOGIC_TRUE); }
  T_Logic Signed() const { return edit_->model().is_signed() ? LOGIC_TRUE : LOGIC_FALSE; }

  T_Logic Calculated() const { return F_Calculated; }
  void Calculated(T_Logic v) { F_Calculated = v; }
  const std::string& Calc_Exp() const { return F_Calc_Exp; }
  void Calc_Exp(const std::string& exp) { F_Calc_Exp = exp; }
  // Parses the expression again (when the control is calculated); a single operand gives none.
  void Set_Parse_Exp();
  O_Parse_Exp* Parse_Exp() const { return F_Parse_Exp.get(); }

 private:
  T_Logic F_Calculated = LOGIC_FALSE;
  std::string F_Calc_Exp;
  std::unique_ptr<O_Parse_Exp> F_Parse_Exp;
};

}  // namespace zyl
