/*
 * Registers three makers that turn a placed declaration into a check box, a combo box or a button.
 * Each goes through Place for the shared creation and then adds what its own kind needs.
 */
#include "forms/data_ctrl_makers.h"

#include <algorithm>
#include <string>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "forms/abs_form.h"
#include "forms/form_decl.h"

namespace zyl {

namespace {

// The control is built with the form as its constructor argument and is not freed here. The height
// given is an upper limit: with 22, a placed height of 40 becomes 22 and one of 18 stays 18.
template <class T>
T* Place(U_Abs_form& form, platform::WinControl& parent, const T_Placed& place, int height) {
  const T_Ctrl_Decl& d = *place.Decl;
  auto* c = new T(&form);
  c->set_name(std::string(d.Id));
  c->ID(std::string(d.Id));
  c->set_parent(&parent);
  c->set_bounds(place.Left, place.Top, place.Width, std::min(place.Height, height));
  c->Caption().Assign(d.ACaption, d.LCaption);
  if (!d.Caption_Id.empty()) c->Caption_Id(d.Caption_Id);
  return c;
}

}  // namespace

void Register_Data_Ctrl_Makers() {
  Register_Ctrl_Maker(T_Decl_Kind::dkCheck, [](U_Abs_form& form, platform::WinControl& parent, const T_Placed& place) {
    auto* c = Place<O_CHECKBOX>(form, parent, place, 22);
    // Without a dictionary field in the declaration, the field name stays as the constructor left
    // it.
    if (!place.Decl->Dict_Fld.empty()) c->Fld_Name(std::string(place.Decl->Dict_Fld));
    return static_cast<platform::Control*>(c);
  });
  Register_Ctrl_Maker(T_Decl_Kind::dkCombo, [](U_Abs_form& form, platform::WinControl& parent, const T_Placed& place) {
    auto* c = Place<O_ComboBox>(form, parent, place, 22);
    c->Put_Caption_Width(place.Caption_Width);
    if (!place.Decl->Dict_Fld.empty()) c->Fld_Name(std::string(place.Decl->Dict_Fld));
    return static_cast<platform::Control*>(c);
  });
  Register_Ctrl_Maker(T_Decl_Kind::dkButton, [](U_Abs_form& form, platform::WinControl& parent, const T_Placed& place) {
    return static_cast<platform::Control*>(Place<o_button>(form, parent, place, 26));
  });
}

}  // namespace zyl
