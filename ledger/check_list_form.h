#pragma once

// The set-up check list `TP_GL_CHECK_LIST` (form id "CHECK_LIST", menu item P_GL_CHECK_LIST,
// "System Check List "): the ledger's eight set-up steps (chart of accounts, cost centres, activities,
// currencies, JV types, analytical numbers, working periods, system parameters), each shown done when
// its table holds a row (the periods: when the GL calendar is set up; the parameters: a GL row of
// S_PARAM_TBL). Each step's button opens its definition form by the id the form is registered under
// (the ledger's form list), so every step reaches its form. The process button ("Return ") closes it.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

namespace platform {
class CheckBox;
class PushButton;
}  // namespace platform

struct T_Check_Step {
  const char* atext;
  const char* ltext;
  const char* table;      // "" for the periods
  const char* condition;  // an extra condition of the table's rows, "" for none
  const char* form_id;    // the registered form the step opens
};
// The eight steps in order.
const std::vector<T_Check_Step>& GL_Check_Steps();

class TP_GL_CHECK_LIST : public O_PForm {
 public:
  explicit TP_GL_CHECK_LIST(platform::Component* owner);

  // Every step's state read again.
  void Check_Steps();
  bool Step_Done(int step) const;
  platform::PushButton& Step_Button(int step) const { return *f_buttons.at(step); }
  // Opens the step's form (shown, not modal); the form, nil when it could not be made.
  platform::Form* Open_Step(int step);

 protected:
  void Set_Form_Defaults() override;
  void Language_Changed(T_Language) override { Caption_Steps(); }

 private:
  void Caption_Steps();
  std::vector<platform::CheckBox*> f_states;
  std::vector<platform::PushButton*> f_buttons;
};

}  // namespace zyl
