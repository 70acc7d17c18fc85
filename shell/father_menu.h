#pragma once

// The father-menu chooser: a dialog listing the branches of the running program's active main menu
// (items that open no form), indented by level, from which the user chooses the branch a new menu
// item goes under. The chosen item, or nil when the dialog was cancelled.
//
// User-interface thread only.

#include <string>
#include <string_view>

#include "forms/pre_form.h"

namespace zyl {

class O_Menu_Item;
class O_ListBox;

// A branch of the active main menu: an item that opens no form (nil, leaves and separator lines are not).
bool Is_Menu_Branch(const O_Menu_Item* item);

class TO_Choose_Father_Menu : public o_preForm {
 public:
  explicit TO_Choose_Father_Menu(platform::Component* owner);
  O_ListBox* Menu_List() const { return f_list; }
  // Fills the list and selects the branch of that id when listed.
  void Load(std::string_view start_id);
  // OK: the selected branch is chosen and the dialog closes; Cancel: nothing chosen.
  void Ok();
  void Cancel();
  O_Menu_Item* Chosen() const { return f_chosen; }

 private:
  void Finish(int modal_result);
  O_ListBox* f_list = nullptr;
  O_Menu_Item* f_chosen = nullptr;
};

O_Menu_Item* Choose_Father_Menu(T_Language language, std::string_view start_id);

}  // namespace zyl
