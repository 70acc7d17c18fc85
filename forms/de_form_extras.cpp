// Smaller commands of the definition form: the new-key button, the data-security form of the record
// on the form, and the form window sent to the printer.

#include "controls/data_control.h"
#include "database/sessions.h"
#include "dictionary/perms.h"
#include "forms/data_security_form.h"
#include "forms/de_form.h"
#include "foundation/enums.h"
#include "platform/ui/printer.h"

namespace zyl {

void O_DEForm::Hide_New_Key_Btn() {
  if (!in_hidden_state()) Hide_Button("SYS_BTN_NEW_KEY");
}

void O_DEForm::Show_New_Key_Btn() {
  if (!in_hidden_state()) Show_Button("SYS_BTN_NEW_KEY");
}

TData_Security_Form* O_DEForm::Data_Access_Form() const { return F_Data_Access_Form.get(); }

void O_DEForm::Free_Data_Access_Form() {
  TData_Security_Form* form = F_Data_Access_Form.get();
  if (!form) return;
  Remove_Sub_Form(form);
  F_Data_Access_Form = nullptr;
  delete form;
}

T_Result O_DEForm::Show_Data_Access_Form() {
  // Asked on every use: the user's type may have changed since the form was opened.
  const T_User_Type type = get_user_module_type(session_id(), get_session_user_id(session_id()),
                                                Owner_Module_Id(), Comp_Id());
  if (!Is_Super_User_Type(type)) {
    Execute_Error(MODULE_ADMIN_ONLY);
    return MODULE_ADMIN_ONLY;
  }
  if (!F_Data_Access_Form) {
    auto* form = new TData_Security_Form(nullptr);
    form->form_data().session_id = session_id();
    form->form_data().owner_module_id = Owner_Module_Id();
    form->Complete_Creation();
    F_Data_Access_Form = form;
    Add_Sub_Form(form);
    form->Language(Language());
    form->Start_Form(this);
  }
  TData_Security_Form* form = F_Data_Access_Form.get();
  form->Language(Language());
  O_Control* key = Key_Control();
  if (!key || key->Empty_Data() == LOGIC_TRUE) {
    Execute_Error(EMPTY_KEY_NOT_ALLOWED);
    return EMPTY_KEY_NOT_ALLOWED;
  }
  form->f_data_dict = !key->Dict_ID().empty() ? key->Dict_ID() : Dict_ID();
  form->f_data_code = key->AsText();
  form->set_form_data_sec_type();
  if (const T_Result r = form->Load_Access(); r != 0) {
    Execute_Error(r);
    return r;
  }
  form->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  return 0;
}

T_Result O_Form::Send_Form2Printer(platform::Printer* printer) {
  platform::Printer& target = printer ? *printer : platform::Printer::instance();
  if (!printer && !platform::Printer::installed()) return -1;
  target.set_title(Title().Get(Language()));
  return target.print_control(*this) ? 0 : -1;
}

}  // namespace zyl
