#pragma once

// The menu attribute form: renames a leaf item of the company's menu in both languages and sets its
// in-bar flag, and writes the item's row of the menu table. The menu tree panel opens it through
// "Menu Property", which only administrators reach (the form itself asks again before it saves,
// since it writes a row every user's menu reads).

#include <string>
#include <string_view>

#include "forms/pre_form.h"

namespace zyl {

class O_Menu_Item;
class O_Text_EDIT;
class O_CHECKBOX;

class TO_Menu_Attribute : public o_preForm {
 public:
  explicit TO_Menu_Attribute(platform::Component* owner);
  // The item edited and the main menu whose row it is; set before the form starts.
  void Edit_Item(O_Menu_Item* item, std::string_view main_menu_id);
  O_Menu_Item* Item() const { return f_item; }
  O_Text_EDIT* Caption_Edit() const { return f_caption; }
  O_CHECKBOX* In_Bar_Box() const { return f_in_bar; }
  // Save button: the item takes the edit's texts and the flag, its row is written and the form
  // closes; Saved "1" when the row was written.
  void Save();
  // Cancel button: Saved "0" and the form closes.
  void Cancel();
  T_Logic Saved = LOGIC_FALSE;

 protected:
  void Start_Form(platform::Component* sender) override;

 private:
  void Finish(int modal_result);
  O_Menu_Item* f_item = nullptr;
  std::string f_main_menu_id;
  O_Text_EDIT* f_caption = nullptr;
  O_CHECKBOX* f_in_bar = nullptr;
};

// Shows the form modally for the item: "1" when the item was saved, and then its new captions in the
// two texts.
T_Logic Edit_Menu_Attribute(std::string_view session_id, std::string_view owner_module_id, O_Menu_Item& item,
                            std::string_view main_menu_id, T_Language language, std::string* acaption = nullptr,
                            std::string* lcaption = nullptr);

}  // namespace zyl
