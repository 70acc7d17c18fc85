/*
 * Keeps the entry of a form's current record in step between the running main menu and S_MENU_TBL.
 * The key comes from the record's control, the captions from one or two controls, and the
 * remaining values from properties that an event may replace. Adding puts the item into the menu
 * first and then writes the row; deleting removes the row first and then the item. Both reach the
 * menu through hooks held in one shared struct, so with no hook installed the table work still
 * runs.
 */
#include "forms/menu_components.h"

#include <memory>

#include "controls/data_control.h"
#include "database/fields.h"
#include "database/records.h"
#include "dictionary/menus.h"
#include "forms/pre_form.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The struct is built on the first call, so installing the hooks does not depend on the order in
// which static objects start.
T_Running_Menu_Services& Services() {
  static T_Running_Menu_Services services;
  return services;
}

// The event changes a copy, so the property keeps its value and the next record starts from it
// again.
std::string Evented(const T_Text_Event& event, const std::string& value) {
  std::string text = value;
  if (event) event(text);
  return text;
}

}  // namespace

// "jv" with " a1 " and "-" gives "JV-A1"; a blank value gives "JV" with no trailing separator.
std::string Menu_Form_Key(std::string_view name, std::string_view value, std::string_view separator) {
  const std::string v = Trim_Text(value);
  if (v.empty()) return Upper_Text(Trim_Text(name));
  return Upper_Text(Trim_Text(std::string(name) + std::string(separator) + v));
}

void Set_Running_Menu_Services(T_Running_Menu_Services services) { Services() = std::move(services); }

const T_Running_Menu_Services& Running_Menu_Services() { return Services(); }

o_preForm* O_Add_Menu::Form() const { return dynamic_cast<o_preForm*>(owner()); }

std::string O_Add_Menu::Item_Id() const {
  o_preForm* form = Form();
  if (!form || Ctrl_Menu_Id.empty()) return {};
  auto* c = dynamic_cast<O_Control*>(form->Get_Control(Ctrl_Menu_Id));
  if (!c) return {};
  c->DoScreen2Buffer();
  return Menu_Form_Key(Father_Menu_Id, c->AsText(), Key_Separator);
}

T_Result O_Add_Menu::Add_Form_Data2Menu() {
  o_preForm* form = Form();
  if (!form) return 0;
  const std::string id = Item_Id();
  if (id.empty()) return 0;
  std::string acaption, lcaption;
  // One control of both texts, or "Arabic;Latin": two controls of one text each.
  const T_Strings names = Split2List(Ctrl_Menu_Caption, ";");
  // A name that finds no control gives an empty caption instead of stopping the save.
  auto text_of = [form](const std::string& name, bool latin) {
    auto* c = dynamic_cast<O_Control*>(form->Get_Control(Trim_Text(name)));
    if (!c) return std::string();
    c->DoScreen2Buffer();
    return latin ? c->LText() : c->AText();
  };
  if (names.size() >= 2) {
    acaption = text_of(names[0], false);
    lcaption = text_of(names[1], false);
  } else if (names.size() == 1) {
    acaption = text_of(names[0], false);
    lcaption = text_of(names[0], true);
  }
  // Each event runs once here and its text is reused below, so the menu item and the table row get
  // the same values.
  const std::string form_id = Evented(Menu_Form_Id_Event, Menu_Form_ID);
  const std::string exe = Evented(Menu_Exe_Name_Event, Menu_Exe_Name);
  const std::string param = Evented(Menu_Form_Param_Event, Menu_Form_Param);
  const std::string access = Evented(Menu_Access_Type_Event, Menu_Access_Type);
  const std::string dict = Evented(Menu_Dict_Id_Event, Menu_Dict_Id);
  const std::string father_id = Upper_Text(Trim_Text(Father_Menu_Id));

  if (o_main_menu* menu = Services().Menu ? Services().Menu() : nullptr) {
    // A saved record again replaces its item (the father inserts a son of the same id afresh).
    if (O_Menu_Item* father = menu->Get_Menu_Item(father_id)) {
      std::unique_ptr<O_Menu_Item> item = menu->Create_Menu_Item();
      item->Id(id);
      item->Father_Id = father->Id();
      item->ACaption = acaption;
      item->LCaption = lcaption;
      item->Form_id = form_id;
      item->Form_Param = param;
      item->Dict_Id = dict;
      item->Group_Id = father->Group_Id;
      item->Enabled = Menu_Active;
      item->Access_Type(Text2Access_Type(access));
      // The rights are the father's, and they must be set before Insert_Menu, because the move
      // leaves item empty.
      item->Perm().Assign(&father->Perm());
      father->Insert_Menu(std::move(item));
      if (Services().Changed) Services().Changed();
    }
  }
  const std::string sid = form->session_id();
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(sid));
  key.Add_Text_Fld("MENU_ID", id);
  O_Flds row;
  row.Add_Text_Fld("MODULE_ID", form->Owner_Module_Id());
  row.Add_Text_Fld("MAIN_MENU", form->Owner_Module_Id());
  row.Add_Text_Fld("FATHER_ID", father_id);
  row.Add_Text_Fld("FORM_ID", form_id);
  row.Add_Text_Fld("FORM_PARAM", param);
  row.Add_Text_Fld("EXE_NAME", exe);
  row.Add_Text_Fld("DICT_ID", dict);
  row.Add_Text_Fld("ACCESSTYPE", access);
  row.Add_Text_Fld("ACAPTION", acaption);
  row.Add_Text_Fld("LCAPTION", lcaption);
  row.Add_Text_Fld("ACTIVATE", Menu_Active ? "1" : "0");
  row.Add_Text_Fld("VISIBLE", "1");
  return Save_Rec(sid, form->Owner_Module_Id(), "S_MENU_TBL", row, key);
}

// The id is used as given, without trimming or upper-casing, so pass one built the way Item_Id
// builds it. The table's result is kept and returned after the menu step; 0 also comes back when
// there is no form or no id.
T_Result O_Add_Menu::Delete_Menu_Item(std::string_view id) {
  o_preForm* form = Form();
  if (!form || id.empty()) return 0;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(form->session_id()));
  key.Add_Text_Fld("MENU_ID", id);
  const T_Result result = Delete_Rec(form->session_id(), "S_MENU_TBL", &key);
  if (o_main_menu* menu = Services().Menu ? Services().Menu() : nullptr)
    if (O_Menu_Item* item = menu->Get_Menu_Item(id)) {
      menu->Take_Out(*item);
      if (Services().Changed) Services().Changed();
    }
  return result;
}

}  // namespace zyl
