/*
 * Shows a modal dialog with the visible branches of the active main menu and hands back the one
 * picked. Choose_Father_Menu creates the form, sets its language, loads the list and reads the
 * choice once the dialog has closed. List rows carry item ids, not pointers, so Ok looks the id up
 * in the menu again. The item handed back comes from the menu, not from the form.
 */
#include "shell/father_menu.h"

#include <functional>

#include "controls/list_box.h"
#include "dictionary/menus.h"
#include "forms/form_props.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "shell/active_menu.h"

namespace zyl {

namespace {

constexpr int kFather_Width = 420, kFather_Margin = 12, kList_Height = 300;

// Goes depth first, so a branch stands just above its own sub-branches. A hidden branch ends the
// descent, which leaves out its visible children too. Level 2 indents a caption by four spaces.
void Add_Branches(O_ListBox& list, const O_Menu_Item& item, int level) {
  if (!Is_Menu_Branch(&item) || !item.Visible) return;
  const std::string indent(static_cast<std::size_t>(2 * level), ' ');
  list.Add_raw_element(item.Id(), item.Id(), indent + item.ACaption, indent + item.LCaption);
  for (int i = 0; i < item.Count(); ++i) Add_Branches(list, *item.Get_Item(i), level + 1);
}

}  // namespace

// A separator line opens no form either, but holds no items: it is no place for a report.
bool Is_Menu_Branch(const O_Menu_Item* item) {
  // Form_id with nothing but spaces counts as no form. The null test comes first because Ok passes
  // the result of its lookup straight in.
  return item != nullptr && Trim_Text(item->Form_id).empty() && !Is_Menu_Separator(*item);
}

TO_Choose_Father_Menu::TO_Choose_Father_Menu(platform::Component* owner) : o_preForm(owner) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("O_CHOOSE_FATHER_MENU");
  prop->Caption().Assign("مكان التقرير", "Menu Father");
  Title().Assign("مكان التقرير", "Menu Father");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  f_list = new O_ListBox(this);
  f_list->set_name("MENU_LIST");
  f_list->ID("MENU_LIST");
  f_list->set_parent(this);
  f_list->Caption().Assign("", "");
  f_list->Edit_Width(kFather_Width - 2 * kFather_Margin);
  f_list->set_bounds(kFather_Margin, kFather_Margin, kFather_Width - 2 * kFather_Margin, kList_Height);
  auto button = [this](const char* name, const char* atext, const char* ltext, std::function<void()> run) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->set_text(Language() == T_Language::ARABIC ? atext : ltext);
    b->on_click = [run](platform::Component&) { run(); };
    return b;
  };
  auto* ok = button("Ok_btn", "&موافق", "&OK", [this] { Ok(); });
  auto* cancel = button("Cancel_btn", "&إلغاء", "C&ancel", [this] { Cancel(); });
  const int top = 2 * kFather_Margin + kList_Height, w = 100;
  ok->set_bounds(kFather_Margin, top, w, 28);
  cancel->set_bounds(2 * kFather_Margin + w, top, w, 28);
  set_client_size(kFather_Width, top + 28 + kFather_Margin);
}

void TO_Choose_Father_Menu::Load(std::string_view start_id) {
  f_list->Clear_list();
  O_Active_Main_Menu& menu = Active_Main_Menu();
  for (int i = 0; i < menu.Count(); ++i)
    if (O_Menu_Item* top = menu.Get_item(i)) Add_Branches(*f_list, *top, 0);
  f_list->Refresh_Lists();
  // Selection comes after the rows are filled and refreshed. When no row has the id, this loop
  // selects nothing.
  const std::string start = Trim_Upper(start_id);
  for (int i = 0; i < f_list->Items_Count(); ++i)
    if (f_list->Get_Buffer_Item(i) == start) f_list->Selected_Item(i);
}

void TO_Choose_Father_Menu::Ok() {
  const int index = f_list->Selected_Item();
  // Without a usable selection the dialog stays open and the choice is unchanged.
  if (index < 0 || index >= f_list->Items_Count()) return;
  O_Menu_Item* item = Active_Main_Menu().Get_Menu_Item(f_list->Get_Buffer_Item(index));
  if (!Is_Menu_Branch(item)) return;
  f_chosen = item;
  Finish(platform::mrOk);
}

void TO_Choose_Father_Menu::Cancel() {
  f_chosen = nullptr;
  Finish(platform::mrCancel);
}

// A modal dialog ends through its result, a non-modal one by closing.
void TO_Choose_Father_Menu::Finish(int modal_result) {
  if (modal())
    set_modal_result(modal_result);
  else
    close();
}

O_Menu_Item* Choose_Father_Menu(T_Language language, std::string_view start_id) {
  auto* form = new TO_Choose_Father_Menu(&platform::Application::instance());
  form->set_name("O_CHOOSE_FATHER_MENU");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  form->Language(language);
  form->Load(start_id);
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  // Read before the form is deleted. It is null unless Ok accepted a branch, so closing the window
  // another way also counts as cancelled.
  O_Menu_Item* chosen = form->Chosen();
  delete form;
  return chosen;
}

}  // namespace zyl
