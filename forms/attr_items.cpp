// Buttons, tab sheets and popup items a user's attribute rows hide or disable. They are not data
// controls, so the rows name them by their component names; the last row applied for a name decides.

#include <string>

#include "controls/custom_control.h"
#include "controls/page_control.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "platform/ui/pages.h"

namespace zyl {

namespace {

// The editable data controls on a page (nested pages included) are disabled.
void Disable_Page_Ctrls(platform::WinControl& parent) {
  for (int i = 0; i < parent.control_count(); ++i) {
    platform::Control* c = parent.control(i);
    if (auto* data = dynamic_cast<O_CustomControl*>(c)) {
      if (Is_Editable_Mode(data->Ctrl_Mode())) data->Disable_Ctrl();
      continue;
    }
    if (auto* pages = dynamic_cast<O_PageControl*>(c)) {
      pages->disable_pages();
      continue;
    }
    if (auto* win = dynamic_cast<platform::WinControl*>(c)) Disable_Page_Ctrls(*win);
  }
}

}  // namespace

void O_MedForm::Apply_Item_Attrs() {
  for (const auto& [name, attr] : f_item_attrs) {
    const bool hide = attr.Mode == "H";
    if (!hide && attr.Mode != "D") continue;
    platform::Component* found = find_component_deep(name);
    if (attr.Type == T_Control_Type::IS_BUTTON) {
      // Toolbar buttons go by their command key.
      O_Bar_Btn* bar_btn = Panel() ? Panel()->Button(name) : nullptr;
      if (!bar_btn) bar_btn = dynamic_cast<O_Bar_Btn*>(found);
      if (bar_btn) {
        // A toolbar button stays off whatever the form's enabling rules say later.
        if (hide)
          bar_btn->set_visible(false);
        else
          bar_btn->Security_Action(T_Security_Action::saOff);
      } else if (auto* control = dynamic_cast<platform::Control*>(found)) {
        if (hide)
          control->set_visible(false);
        else
          control->set_enabled(false);
      }
    } else if (attr.Type == T_Control_Type::IS_PAGE) {
      auto* sheet = dynamic_cast<platform::TabSheet*>(found);
      if (!sheet) continue;
      auto* pages = dynamic_cast<O_PageControl*>(sheet->page_control());
      if (hide && pages)
        pages->Hide_Tab_Sheet(sheet);
      else if (hide)
        sheet->set_tab_visible(false);
      else
        Disable_Page_Ctrls(*sheet);
    }
  }
  Apply_Menu_Attrs();
}

void O_MedForm::Apply_Menu_Attrs() {
  O_Form_PopupMenu* menu = APopupMenu();
  if (!menu) return;
  for (const auto& [name, attr] : f_item_attrs) {
    if (attr.Type != T_Control_Type::IS_MENU) continue;
    o_form_popup_item* item = menu->Get_Menu_By_Name(name);
    if (!item) continue;
    if (attr.Mode == "H")
      item->set_visible(false);
    else if (attr.Mode == "D")
      item->set_enabled(false);
  }
}

}  // namespace zyl
