#pragma once

// `TForm_Menu_Security` (form id FORM_CTRL_SECURITY, "Form Menu Security"): from an open form, the
// rights of one normal user or group on the menu item that opens it (form_menu_perm.h), without the
// whole menu tree. The administrator chooses User or Group, types the id (its names and type are
// shown, its stored rights fill the boxes), ticks the kinds the item's access type offers, and
// "PROCESS" writes the row and clears the form. Granting any kind grants Access too.
//
// `Show_Form_Menu_Security` opens it for the form in front, the "Form Menu Secrity" entry of every
// form's context menu; a form that no menu item opens is not offered (the form is not shown).

#include <array>
#include <string>
#include <string_view>

#include "admin/form_menu_perm.h"
#include "dictionary/perms.h"
#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class CheckBox;
class ComboBox;
class Edit;
class Label;
class PushButton;
}  // namespace platform

class O_MedForm;

class TForm_Menu_Security : public o_preForm {
 public:
  explicit TForm_Menu_Security(platform::Component* owner);

  // The form whose menu item is secured (not owned); set before the start.
  void Frm(O_MedForm* form) { f_frm = form; }
  // Finds the menu item of the form in front; without one the do-it button stays disabled.
  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  bool Has_Menu_Item() const { return !f_target.menu_id.empty(); }
  const T_Form_Menu_Target& Target() const { return f_target; }
  platform::ComboBox* Obj_Type_Box() const { return f_obj_type; }
  platform::Edit* User_No() const { return f_user_no; }
  platform::Edit* Form_Name_Ctrl() const { return f_form_name; }
  platform::ComboBox* User_Type_Box() const { return f_user_type; }
  platform::Label* User_Name_Ctrl() const { return f_user_name; }
  platform::PushButton* Process_Button() const { return f_process; }
  platform::CheckBox* Kind_Box(T_Perm_Type kind) const;
  // "U" or "G" (an empty choice reads as "U").
  std::string Obj_Type() const;
  // The rights the boxes stand for, as stored letters.
  std::string Perm_Text() const { return f_perm.astext(); }

  // The id typed: the principal checked and its stored rights shown; 0 or the refusal (shown).
  T_Result USER_NOValidate();
  // F5 in the id box: the users' search lists only normal principals of the chosen kind; the row
  // chosen becomes the id and is validated. 0, or -1121 without the search form.
  T_Result Search_User_No();
  // The search's condition lines: the chosen kind (OBJ_TYPE) and normal principals only (USER_TYPE
  // "N"). The service checks the same again when the id is validated (-1250 otherwise).
  void USER_NOSearch_Query_Filter_Event(T_Strings& where) const;
  // PROCESS: the row written; the form cleared after a save. 0 or the failure (shown).
  T_Result O_PFrmProp1DoIt();

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void OBJ_TYPEChangeValue();
  void Box_Changed(T_Perm_Type kind);
  void Show_Boxes();
  void Clear_Principal();
  void Take_Language();

  O_MedForm* f_frm = nullptr;
  T_Form_Menu_Target f_target;
  std::string f_item_aname;
  std::string f_item_lname;
  O_Perms f_perm;
  std::string f_aname;
  std::string f_lname;
  std::string f_checked_id;  // the id USER_NOValidate last took
  platform::ComboBox* f_obj_type = nullptr;  // children the form owns
  platform::Label* f_obj_type_label = nullptr;
  platform::Label* f_user_no_label = nullptr;
  platform::Edit* f_user_no = nullptr;
  platform::Label* f_user_name = nullptr;
  platform::ComboBox* f_user_type = nullptr;
  platform::Edit* f_form_name = nullptr;
  platform::Label* f_item = nullptr;
  std::array<platform::CheckBox*, 7> f_boxes{};
  platform::PushButton* f_process = nullptr;
  bool f_showing = false;
};

// Opens the form for the form in front, with its session and language, modally when a menu item
// opens that form. 0 when shown, -1225 when the form has no menu item.
T_Result Show_Form_Menu_Security(O_MedForm& frm);

}  // namespace zyl
