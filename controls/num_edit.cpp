#include "controls/num_edit.h"

#include "controls/calculator.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

// The inner box hands F5 to its control, which opens the calculator.
class O_Num_Inner : public O_CustomMaskEdit {
 public:
  using O_CustomMaskEdit::O_CustomMaskEdit;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override {
    if (key == platform::vk::f(5) && shift.keys().empty()) {
      if (auto* c = dynamic_cast<O_Control*>(parent())) c->Fire_Click_Button();
      key = 0;
      return;
    }
    O_CustomMaskEdit::key_down(key, shift);
  }
};

}  // namespace

O_Num_EDIT::O_Num_EDIT(platform::Component* owner) : O_Basic_caption_Control(owner) {
  Set_Ctrl_Type();
  edit_ = new O_Num_Inner(this);
  edit_->set_parent(this);
  edit_->set_tab_stop(true);
  edit_->Set_EntryRequired(T_Type::tNumeric);
  Edit_Ctrl(edit_);
  Data_Type(T_Data_Type::IS_NUMBER);
  // The control's format and its box keep the same decimals, so the stored value is what is shown.
  Decimals(edit_->model().decimals());
}

void O_Num_EDIT::Set_Ctrl_Type() {
  Ctrl_Type(T_Control_Type::IS_NUM_EDIT);
}

void O_Num_EDIT::Decimals(int decimals) {
  O_Basic_caption_Control::Decimals(decimals);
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

void O_Num_EDIT::Fire_Click_Button() {
  if (Ctrl_Mode() != T_Control_Mode::CONTROL_IS_EDITED || DoPreValidate() == LOGIC_FALSE) return;
  long double result = 0;
  if (Show_Calculator(Language(), this, result) == LOGIC_TRUE) AsNum(result);
}

void O_Num_EDIT::Set_Parse_Exp() {
  F_Parse_Exp.reset();
  if (F_Calculated == LOGIC_TRUE) F_Parse_Exp = Create_Parse_Exp(F_Calc_Exp);
}

}  // namespace zyl
