/*
 * Helpers for the small administration forms. Two of them list ids, the program's modules and the
 * main module's dictionaries; the others fill a combo, place a button, keep a list grid typeable
 * and complete a two-language name. They hold no state of their own: what they need comes from the
 * session, O_Main_Data or the control passed in.
 */
#include "admin/dict_choice.h"

#include "controls/data_control.h"

#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/system_services.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "forms/pre_form.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"

namespace zyl {

std::vector<std::string> Form_Module_Ids(std::string_view session_id) {
  std::vector<std::string> ids;
  for (const std::string& id : Linked_Modules()) {
    const O_Module* m = get_session_module(session_id, id);
    // A linked id without a module object in the session is kept; one is dropped only when it is
    // "00" or its module says it consolidates.
    if (id != "00" && (m == nullptr || m->Consolid_Module() != LOGIC_TRUE)) ids.push_back(id);
  }
  if (ids.empty()) ids.push_back(O_Main_Data().main_module_id);
  return ids;
}

std::vector<std::string> Main_Module_Dict_Ids(std::string_view session_id,
                                              std::initializer_list<T_Dict_Status> kinds) {
  std::vector<std::string> ids;
  O_Dict_Copy_List dicts;
  collect_visible_dicts(session_id, dicts, O_Main_Data().main_module_id, kinds, get_session_comp_id(session_id));
  for (int i = 0; i < dicts.count(); ++i)
    if (const O_Dict* d = dicts.Get_Item(i)) ids.push_back(d->Id());
  return ids;
}

void Fill_Dict_Combo(platform::ComboBox& box, const std::vector<std::string>& ids, std::string_view session_id,
                     bool arabic, platform::NotifyEvent on_change) {
  const int chosen = box.item_index();
  // The handler is off while the list is emptied and refilled, so a refill is not taken for the
  // user's choice.
  box.on_change = nullptr;
  box.clear_items();
  for (const std::string& id : ids) {
    const O_Dict* d = get_session_dict(session_id, id);
    // An id without a dictionary shows as itself, so item i still stands for ids[i].
    box.add_item(d == nullptr ? id : (arabic ? d->Obj_Name.AText() : d->Obj_Name.LText()));
  }
  // An index of -1 becomes 0 when there are ids and stays -1 when there are none.
  box.set_item_index(chosen < 0 && !ids.empty() ? 0 : chosen);
  box.on_change = std::move(on_change);
}

platform::PushButton* Add_Process_Button_Under(o_preForm& form, const platform::WinControl& above, int form_width,
                                               platform::NotifyEvent on_click) {
  auto* button = new platform::PushButton(&form);
  button->set_name("SYS_BTN_PROCESS");
  button->set_parent(&form);
  button->set_bounds(8, above.top() + above.height() + 8, 130, 26);
  button->on_click = std::move(on_click);
  form.set_client_size(form_width, button->top() + 34);
  return button;
}

void Make_List_Grid(O_Custom_Grid& grid) {
  grid.Append = '1';
  Clear_List_Grid(grid);
}

void Clear_List_Grid(O_Custom_Grid& grid) {
  grid.Delete_grid_data();
  if (grid.Row_Count() == 0) grid.Add_Empty_Row();
}

int Next_List_Row(O_Custom_Grid& grid) {
  return grid.Row_Count() == 1 && grid.Empty_Row(1) == LOGIC_TRUE ? 1 : grid.Add_Empty_Row();
}

void Name_In_Both_Languages(O_Control* name) {
  if (name == nullptr) return;
  // What was typed is still on the screen; without this step the tests below would read the
  // earlier texts.
  name->DoScreen2Buffer();
  if (Trim_Text(name->AText()).empty()) name->AText(name->LText());
  if (Trim_Text(name->LText()).empty()) name->LText(name->AText());
}

}  // namespace zyl
