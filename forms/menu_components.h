#pragma once

// The menu registration component of a definition form (`O_Add_Menu`): a form whose records are
// themselves menu entries (a JV type opens the JV form for its type) places one, and after each saved
// record the record's menu item joins the running main menu under its father item and is stored in
// the menu table (insert or update by company and menu id); after a deletion it leaves both. The
// form names its controls for the item's id and captions; the other values are the component's
// properties or, when bound, their events.
//
// The running main menu is the shell's: the program's start-up installs it here
// (Set_Running_Menu_Services), with what to do when an item was added or removed (the main window
// shows the menu again). Without it the item is only stored in the menu table.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "platform/ui/component.h"

namespace zyl {

class o_main_menu;
class o_preForm;

// name + separator + value, trimmed and upper-cased; the name alone for an empty value.
std::string Menu_Form_Key(std::string_view name, std::string_view value, std::string_view separator = "-");

struct T_Running_Menu_Services {
  std::function<o_main_menu*()> Menu;  // the running main menu; nil when there is none
  std::function<void()> Changed;       // an item was added to it or taken out of it
};
void Set_Running_Menu_Services(T_Running_Menu_Services services);
const T_Running_Menu_Services& Running_Menu_Services();

class O_Add_Menu : public platform::Component {
 public:
  explicit O_Add_Menu(platform::Component* owner) : platform::Component(owner) {}

  std::string Ctrl_Menu_Id;
  // The control of the item's Arabic and Latin captions, or "Arabic;Latin" naming one control each.
  std::string Ctrl_Menu_Caption;
  std::string Father_Menu_Id;
  std::string Menu_Form_ID;
  std::string Menu_Form_Param;
  std::string Menu_Exe_Name;
  std::string Menu_Dict_Id;
  std::string Menu_Access_Type;
  bool Menu_Active = true;
  // Between the father's id and the record's value in the item's id.
  std::string Key_Separator = "-";
  T_Text_Event Menu_Form_Id_Event, Menu_Form_Param_Event, Menu_Exe_Name_Event, Menu_Dict_Id_Event,
      Menu_Access_Type_Event;

  // The item's id for the form's record (empty when the form has no such control).
  std::string Item_Id() const;
  // After a saved record: the item into the running menu (under its father, when the father is
  // there) and into the menu table. The table write's code.
  T_Result Add_Form_Data2Menu();
  // After a deleted record: the item out of the menu table and the running menu.
  T_Result Delete_Form_Data_From_Menu() { return Delete_Menu_Item(Item_Id()); }
  // The item of that id (Item_Id of a record the form no longer shows) out of both.
  T_Result Delete_Menu_Item(std::string_view id);

 private:
  o_preForm* Form() const;
};

}  // namespace zyl
