#include "messaging/messaging_module.h"

#include "forms/data_form.h"
#include "forms/med_form.h"
#include "messaging/form_alarm_def.h"

namespace zyl {

T_Result Start_Messaging_Module() {
  Set_Form_Admin_Entry_Opener("FORM_ALARM", [](O_MedForm& form, std::string_view) -> T_Result {
    auto* data_form = dynamic_cast<O_Form*>(&form);
    return data_form ? Open_Form_Alarm_Def(*data_form) : 0;
  });
  return 0;
}

void Stop_Messaging_Module() { Set_Form_Admin_Entry_Opener("FORM_ALARM", nullptr); }

}  // namespace zyl
