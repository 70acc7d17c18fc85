/*
 * Builds the shared configuration form from a declaration and routes its start and process hooks
 * to the derived class's pure virtuals, which must therefore not fire while the form is still
 * being constructed.
 */
#include "admin/config_form_base.h"

#include "admin/messaging_ctrls.h"
#include "controls/data_control.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"

namespace zyl {

O_Config_Form_Base::O_Config_Form_Base(platform::Component* owner, const T_Form_Decl& decl, std::string_view name)
    : O_PForm(owner) {
  form_data().owner_module_id = "00";
  auto* prop = new O_PFrmProp(this);
  prop->Id("CONFIG_FORM");
  prop->Button_Caption.Assign("حفظ البيانات و خروج", "Save Data  and Exit");
  prop->OnStartForm = [this](platform::Component*) { Start_Config_Form(); };
  prop->OnDoIt = [this](platform::Component*) { F_Op_Error = Save_Config(); };
  prop->After_Commit = [this](platform::Component*) { close(); };
  Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  set_name(std::string(name));
  Bind_Messaging_Ctrls(*this);
}

// The const_cast lets a const method call Get_Control; an id whose control is not an O_Control
// gives null.
O_Control* O_Config_Form_Base::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<O_Config_Form_Base*>(this)->Get_Control(id));
}

}  // namespace zyl
