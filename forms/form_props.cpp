/*
 * Ties a designed form to its property component: construction announces the component to the
 * owning form, and later caption and language changes are pushed to that form. An owner that is no
 * U_Abs_form is tolerated; the component then just keeps its own values.
 */
#include "forms/form_props.h"

#include "database/table_registry.h"
#include "forms/abs_form.h"
#include "foundation/text.h"

namespace zyl {

O_PREFrmProp::O_PREFrmProp(platform::Component* owner) : platform::GraphicControl(owner) {
  f_caption = std::make_unique<O_Text>();
  f_caption->OnChange = [this](O_Persistent*) {
    if (U_Abs_form* f = owner_form()) f->set_caption(f_caption->Get(f_language));
  };
  platform::GraphicControl::set_visible(false);
  platform::GraphicControl::set_bounds(0, 0, 100, kHeight);
  set_color(platform::clSilver);
  set_align(platform::Align::alTop);
  // Runs while a derived property class is still unbuilt, so the form can take the pointer here
  // but cannot yet reach OnSave, OnClear and the like.
  if (U_Abs_form* f = owner_form()) f->Form_Prop(this);
}

O_PREFrmProp::~O_PREFrmProp() = default;

U_Abs_form* O_PREFrmProp::owner_form() const {
  return dynamic_cast<U_Abs_form*>(owner());
}

void O_PREFrmProp::Id(std::string_view id) {
  f_id = Upper_Text(id);
}

void O_PREFrmProp::Dict_ID(std::string_view id) {
  f_dict_id = Upper_Text(id);
}

void O_PREFrmProp::Master_Table_Info(O_Table_Info* table) {
  f_master_table = table;
  f_master_table_name = table ? table->Name() : std::string();
}

std::string O_PREFrmProp::Main_Menu_Id() const {
  return f_main_menu_id == "0" ? std::string() : f_main_menu_id;
}

void O_PREFrmProp::Language(T_Language language) {
  // Also ends the round trip should the form's relay come back here with the language just stored.
  if (language == f_language) return;
  f_language = language;
  U_Abs_form* f = owner_form();
  if (!f) return;
  f->set_caption(f_caption->Get(language));
  // Outside the design the controls of the form follow; the form relays to each of them.
  if (!designing() && f->Creation_Completed()) f->Language(language);
}

void O_PREFrmProp::set_bounds(int left, int top, int width, int) {
  platform::GraphicControl::set_bounds(left, top, width, kHeight);
}

void O_RQFrmProp::ROForm_Id(std::string_view id) {
  f_roform_id = Upper_Text(id);
}

T_Logic Fire_Logic_Event(const T_Form_Logic_Event& event, platform::Component* sender) {
  T_Logic go_on = LOGIC_TRUE;
  if (event) event(sender, go_on);
  // Whatever a handler leaves other than "1" counts as a veto.
  return go_on == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace zyl
