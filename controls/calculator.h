#pragma once

#include <map>
#include <string>

#include "foundation/enums.h"
#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

// The four-function calculator's arithmetic, apart from its window: the number being entered, the
// running result and the pending operator.
class O_Calculator {
 public:
  // One key: a digit, ".", "=", an operator (+ - * / %), "_" (change sign), Backspace (8), "C",
  // Enter (13) or Esc (27). Answers true when the key ends the calculator.
  bool Key(char32_t ch);

  std::string Display() const { return " " + num_str_ + " "; }
  std::string Operator_Text() const { return op_ ? std::string(1, op_) : std::string(); }
  long double Result() const { return result_; }
  T_Logic ok_result = LOGIC_FALSE;

 private:
  void compute();
  void show();
  char op_ = 0;
  bool operator_active_ = false;
  std::string num_str_;
  long double result_ = 0;
};

// The calculator window: a display, the pending operator and the buttons; every button and every
// typed key goes through the same key handling. Shown modally through the program's modal host.
class TCalculator_Form : public platform::Form {
 public:
  explicit TCalculator_Form(platform::Component* owner);

  void Language(T_Language language);
  T_Language Language() const { return lang_; }
  // Places the window below the control, kept on the screen.
  void Control(platform::Control* control);
  void Ratio(double ratio);

  // Presses the button that sends that character, as a click would.
  bool Press(char32_t ch);
  void key_press(char32_t& ch) override;

  O_Calculator& Calc() { return calc_; }
  platform::Label* LCD = nullptr;
  platform::Label* Operator_lcd = nullptr;
  platform::SpeedButton* BtnDone = nullptr;
  platform::SpeedButton* BtnCancel = nullptr;

 private:
  void handle(char32_t ch);
  void refresh();
  void layout();
  O_Calculator calc_;
  std::map<char32_t, platform::SpeedButton*> buttons_;
  T_Language lang_ = T_Language::LATIN;
  double ratio_ = 1.5;
};

// Shows the calculator below the control in the language; when it ends with Done or Enter its
// result is put in `result` and the answer is LOGIC_TRUE.
T_Logic Show_Calculator(T_Language language, platform::Control* control, long double& result);

}  // namespace zyl
