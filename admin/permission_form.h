#pragma once

// The menu permission editor `TPermission_Form` (form id PERMISSION_FORM, "User Permission Form"):
// the menu tree of one module with one normal user's or group's permission on each item, seven check
// boxes for the kinds of the selected item, "Full Permission", "No Permission" and "Save". The user
// and group forms create it with the module's permission list they keep, show it modally and write
// the list when they save; "Save" here only copies the tree into that list (perm_editor.h has the
// rules) and closes.
//
// The editor refuses to start for a session that may not administer users (check_admin_form): its
// Load_Tree answers ADMIN_ONLY and leaves the tree empty.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class CheckBox;
class ComboBox;
class Label;
class Edit;
class PushButton;
}  // namespace platform

class O_Menu_Tree;

class TPermission_Form : public o_preForm {
 public:
  explicit TPermission_Form(platform::Component* owner);
  ~TPermission_Form() override;

  // Set by the caller before Load_Tree.
  std::string f_obj_type = "U";
  std::string f_user_id;
  std::string f_user_aname;
  std::string f_user_lname;
  std::string f_module_id;
  // The module's list the caller keeps (not owned); Save_User_Perm writes into it.
  O_main_Menu_Perm* f_main_menu_perm = nullptr;

  // Builds the menu of the module with the stored permissions of the object and shows it; the
  // System Tools branch when asked. 0, ADMIN_ONLY, or -1225 when the module has no menu.
  T_Result Load_Tree(bool with_sys_menus);
  // The node's item (nil for none).
  O_Menu_Item* Current_Item() const;
  // Selects the node of the menu id; false when the tree has none.
  bool Select_Item(std::string_view menu_id);
  O_Menu_Tree* Menu_Tree() const { return f_tree; }
  o_main_menu& Menu() { return *f_menu; }
  // The check box of a kind.
  platform::CheckBox* Kind_Box(T_Perm_Type kind) const;
  // The tree copied into f_main_menu_perm; the form closes.
  void Save_User_Perm();
  void Set_Full_Permission();
  void Set_No_Permission();

  void Language_Changed(T_Language) override { Take_Language(); }

 protected:
  // The standalone editors: an id box and "Load Perm." above the tree, and Save writing the rows.
  TPermission_Form(platform::Component* owner, std::string_view obj_type);

 public:
  bool Standalone() const { return f_standalone; }
  platform::Edit* Id_Box() const { return f_id_box; }
  // The standalone editors' choices: the company whose module record decides the principal's type
  // (the rights are read and written for the session's company), and the module whose menu is edited.
  platform::ComboBox* Comp_List() const { return f_comps; }
  platform::ComboBox* Module_List() const { return f_modules; }
  // Fills both lists (the companies of S_MASTER_COMP_TBL, the installed modules) at the start.
  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;
  // "Load Perm.": the typed principal's rights on the main module's menu; -1280 for a principal whose
  // type in the module is not normal (its rights come from the type).
  T_Result Load_Perm_Click();
  // Save of the standalone editors: the tree's rights written for the principal; 0 or the write's code.
  T_Result Save_Standalone();

 private:
  void Show_Node();
  void Box_Clicked(T_Perm_Type kind);
  void Take_Language();
  std::unique_ptr<o_main_menu> f_menu;
  O_Menu_Tree* f_tree = nullptr;                 // children the form owns
  platform::Label* f_user = nullptr;
  std::array<platform::CheckBox*, 7> f_boxes{};  // in kEdited_Kinds order
  platform::PushButton* f_full = nullptr;
  platform::PushButton* f_none = nullptr;
  platform::PushButton* f_save = nullptr;
  platform::Edit* f_id_box = nullptr;
  platform::PushButton* f_load = nullptr;
  platform::ComboBox* f_comps = nullptr;
  platform::ComboBox* f_modules = nullptr;
  std::vector<std::string> f_comp_ids;
  std::vector<std::string> f_module_ids;
  std::string f_comp_id;
  void Selection_Changed();
  O_main_Menu_Perm f_own_perms;
  bool f_standalone = false;
  bool f_showing = false;  // boxes being set from the node: their clicks change nothing
  bool f_started = false;
};

// The permission forms opened from the menu: `TUser_Modules_Perm` (form id USER_MODULES_PERM) and
// `TGroup_Modules_Perm` (GROUP_MODULES_PERM) edit and write one normal user's or group's rights on
// the main module's menu without going through the user or group form.
class TUser_Modules_Perm : public TPermission_Form {
 public:
  explicit TUser_Modules_Perm(platform::Component* owner) : TPermission_Form(owner, "U") {}
};
class TGroup_Modules_Perm : public TPermission_Form {
 public:
  explicit TGroup_Modules_Perm(platform::Component* owner) : TPermission_Form(owner, "G") {}
};

}  // namespace zyl
