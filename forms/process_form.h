#pragma once

// The process form `O_PForm`: a data-entry form that runs an operation instead of keeping a record
// (postings, closings, settings dialogs). Its toolbar's PROCESS command runs the process handler of
// the form's process property component inside one session transaction with the audit row "16"
// (the process road of O_Form); CLEAR clears the form. Writing OnDoIt replaces that binding, so the
// click then runs the new handler directly, without the transaction frame.

#include <string>

#include "forms/data_form.h"

namespace zyl {

class O_PForm : public O_Form {
 public:
  explicit O_PForm(platform::Component* owner);

  const std::string& Button_Caption_Id() const { return F_Button_Caption_Id; }
  // The PROCESS hint from the caption catalogue when caption texts are in use; a language whose text
  // is empty keeps the component's.
  void Set_Button_Caption_Text();
  T_Btn_Event OnDoIt() const;
  void OnDoIt(T_Btn_Event handler);

 protected:
  void Set_Form_Defaults() override;

 private:
  std::string F_Button_Caption_Id;
};

}  // namespace zyl
