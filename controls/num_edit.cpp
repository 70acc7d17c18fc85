#include "controls/num_edit.h"

#include "controls/calculator.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"

namespace zyl {

O_Num_EDIT::O_Num_EDIT(platform::Component* owner) : O_PreEDIT(owner) {
  Set_Ctrl_Type();
  edit_->Set_EntryRequired(T_Type::tNumeric);
  Data_Type(T_Data_Type::IS_NUMBER);
  Button_Visible(true);
  // The control's format and its box keep the same decimals, so the stored value is what is shown.
  Decimals(edit_->model().decimals());
}

void O_Num_EDIT::Set_Ctrl_Type() {
  Ctrl_Type(T_Control_Type::IS_NUM_EDIT);
}

void O_Num_EDIT::Decimals(int decimals) {
  O_CustomControl::Decimals(decimals);
  // The box's width grows first when the decimals would not fit it.
  if (!edit_->Set_Decimals(decimals)) {
    edit_->Set_DigitWidth(decimals + 1 + edit_->model().width());
    edit_->Set_Decimals(decimals);
  }
}

void O_Num_EDIT::Thousand_Separators(bool on) {
  F_Thousand_Separator = on;
  edit_->Set_Thousand_Separators(on);
}

void O_Num_EDIT::Buffer2Screen(T_Language language) {
  const std::string text = Screen_Text(language);
  if (text.empty()) edit_->model().Reset_Text();
  else edit_->model().set_text(text);
  edit_->set_text_silently(edit_->model().text());
}

void O_Num_EDIT::Screen2Buffer() {
  if (O_Value* v = asValue()) v->AsNum(Round_Num(Decimals(), edit_->AsNum()));
}

void O_Num_EDIT::Button_Visible(bool visible) {
  O_PreEDIT::Button_Visible(visible);
  if (visible) Set_Button_Glyph(F_Button, "CALCULATOR");
}

void O_Num_EDIT::Fire_Click_Button() {
  if (!Own_Popup_Allowed()) return;
  long double result = 0;
  if (Show_Calculator(Language(), this, result) == LOGIC_TRUE) AsNum(result);
}

void O_Num_EDIT::Fire_Change() {
  O_PreEDIT::Fire_Change();
  if (!Is_Loading()) Calc_Dependants(0);
}

T_Logic O_Num_EDIT::DoValidate() {
  // A calculated or given amount that its column cannot hold (1e309, 1e100: more digits than it is
  // declared with) is refused naming the field.
  if (const O_Value* v = asValue(); v != nullptr && !Amount_Fits_Column(v->AsNum()))
    return Show_Error_Extra(Language(), -1108, " : " + Ctrl_Caption(T_Language::ARABIC),
                            " : " + Ctrl_Caption(T_Language::LATIN));
  const T_Logic ok = O_PreEDIT::DoValidate();
  if (ok == LOGIC_TRUE) Calc_Dependants(0);
  return ok;
}

void O_Num_EDIT::Set_Parse_Exp() {
  F_Parse_Exp.reset();
  if (F_Calculated == LOGIC_TRUE) F_Parse_Exp = Create_Parse_Exp(F_Calc_Exp);
}

}  // namespace zyl
