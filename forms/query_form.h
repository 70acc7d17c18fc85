#pragma once

// The query form `O_QForm`: a form that runs one query on the screen with its controls' values as
// parameters, instead of keeping a record or firing a report (the ledger's inquiries). Its toolbar
// (`O_QForm_ToolBar`) carries Clear, Process, Print and the record navigation: Process runs the
// property component's OnDoIt, Print the form engine's print (the form's OnPrint, else its
// pre-printed layouts or the plain print), the navigation buttons the form engine's navigation.

#include "database/query.h"
#include "forms/data_form.h"

namespace zyl {

class O_QForm : public O_Form {
 public:
  explicit O_QForm(platform::Component* owner);

  // The form's query; its ":NAME" parameters take the controls' values by id.
  O_Query F_Query;
  // Closes the query, fills its parameters from the controls (in the form's language) and opens it
  // for the form's session; the open's result.
  T_Result Fire_Query();
  T_Btn_Event OnDoIt() const;
  void OnDoIt(T_Btn_Event handler);

 protected:
  void Set_Form_Defaults() override;
};

}  // namespace zyl
