#pragma once

// The user definition form `TSecurity_Form` (form id SECURITY_FORM, "USER DEFINE FORM"): a user's
// id, names, password and its confirmation, type, starting language, site, held flag, password
// expiry, the module the type and permissions are for, the user's groups, and the buttons to the menu
// permission editor ("User Permission"), the user configuration ("Configuration Data") and the
// approval levels ("User Approval Levels").
//
// The form gathers; the services of security_admin.h check and write. The password boxes start empty
// whatever is stored: a typed password is checked when the box is left (-1074, -1076, -1077) and
// against its confirmation (-1086), and only then changes the stored hash. The permissions edited in
// the editor stay in the form, one list per module, until the user is saved.

#include <memory>
#include <string>
#include <string_view>

#include "admin/security_admin.h"
#include "dictionary/perms.h"
#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class CheckBox;
class ComboBox;
class Edit;
class Image;
class Label;
class PushButton;
class RadioGroup;
}  // namespace platform

class O_Custom_Grid;
class TPermission_Form;
class TUser_Close_Level;

class TSecurity_Form : public o_preForm {
 public:
  // `group`: the group form (see TGroup_Security_Form).
  explicit TSecurity_Form(platform::Component* owner, bool group = false);
  ~TSecurity_Form() override;

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  platform::Edit* Edit(std::string_view id) const;
  // The id box: USER_ID, or GROUP_ID on the group form.
  platform::Edit* Id_Edit() const;
  platform::RadioGroup* User_Type_Group() const { return f_type; }
  platform::RadioGroup* Lang_Group() const { return f_lang; }
  platform::CheckBox* Held_Box() const { return f_held; }
  platform::CheckBox* Check_Alarm_Box() const { return f_check_alarm; }
  platform::CheckBox* Site_Is_Prefix_Box() const { return f_site_is_prefix; }
  platform::ComboBox* Modules() const { return f_modules; }
  O_Custom_Grid* Group_Grid() const { return f_groups; }
  platform::PushButton* Button(std::string_view name) const;

  // The module the type and the permissions are edited for.
  std::string Module_Id() const override;
  // The id entered: the stored user is shown (-1280 refuses and clears), or a new one is begun.
  T_Result User_Id_Entered();
  // Another module chosen: the user shown as he stands there (type, closing date).
  T_Result Modules_Changed();
  // The password box left: its rules; the confirmation box left: the match.
  T_Result Password_Entered();
  T_Result Confirmation_Entered();
  // The closing date left: read as a date (-1115 when it is none).
  T_Result Close_Date_Entered();
  platform::ComboBox* Style_Box() const { return f_style; }
  // The user's picture (USER_PICTURE), shown in an ellipse: "Choose Picture" asks for a file with the
  // file dialog, and only a JPEG or PNG picture (by its content) is taken; "Remove Picture" empties
  // it. It is saved, loaded and deleted with the user.
  platform::Image* Picture_Box() const { return f_picture_box; }
  const T_Picture_Bytes& Picture() const { return f_picture; }
  T_Result Choose_Picture();
  // The file read as the user's picture: 0, or -1108 said in the form's language (the picture kept).
  T_Result Take_Picture_File(const std::string& path);
  void Remove_Picture();
  // "User Permission": the editor for the user on the selected module, shown modally.
  T_Result Fire_Permission();
  // "Configuration Data": the user configuration when this program has it.
  void Fire_Config();
  // "User Approval Levels": the user's levels over the module's dictionaries, shown modally; saved
  // with the user.
  T_Result Fire_Levels();
  TUser_Close_Level* Levels_Form() const { return f_levels_form; }
  // The form's controls as the service takes them.
  T_User_Edit Gather() const;
  T_Group_Edit Gather_Group() const;
  bool Is_Group_Form() const { return f_group; }
  // Save (F2): the service's answer; a saved user clears the form.
  T_Result Save_User_Click();
  T_Result Delete_User_Click();
  void Clear_User();
  // The lists edited in the permission editor while the form is open.
  O_Main_Menu_Perm_list& Edited_Perms() { return *f_perms; }

  void Language_Changed(T_Language) override { Take_Language(); }
  // F2 saves.
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Type_Changed();
  void Take_Language();
  void Show_Picture();
  std::string Box_Name(std::string_view id) const;
  platform::Edit* New_Edit(const char* id, int row, int col, bool password = false);
  std::unique_ptr<O_Main_Menu_Perm_list> f_perms;
  platform::RadioGroup* f_type = nullptr;  // children the form owns
  platform::RadioGroup* f_lang = nullptr;
  platform::CheckBox* f_held = nullptr;
  platform::CheckBox* f_expire = nullptr;
  platform::CheckBox* f_has_config = nullptr;
  platform::CheckBox* f_for_all = nullptr;
  platform::CheckBox* f_check_alarm = nullptr;
  platform::CheckBox* f_site_is_prefix = nullptr;
  bool f_group = false;
  platform::ComboBox* f_modules = nullptr;
  platform::Label* f_style_label = nullptr;
  platform::ComboBox* f_style = nullptr;
  O_Custom_Grid* f_groups = nullptr;
  platform::Image* f_picture_box = nullptr;
  T_Picture_Bytes f_picture;
  bool f_picture_changed = false;
  std::vector<std::string> f_module_ids;
  std::string f_loaded_id;
  std::string f_loaded_module;  // the module the shown user was read for
  bool f_exists = false;
  TUser_Close_Level* f_levels_form = nullptr;  // made on first use, a child the form owns
  bool f_levels_edited = false;
  mutable std::vector<T_Dict_Level> f_levels;  // what Gather hands the service
};

// The group definition form `TGroup_Security_Form` (form id GROUP_SECURITY_FORM, "Groups DEFINE
// FORM"): the user form without passwords and site, with "For All Users", and the group's users in the
// grid; groups are rows of the same table with OBJ_TYPE "G", and their permissions rows of type "G".
class TGroup_Security_Form : public TSecurity_Form {
 public:
  explicit TGroup_Security_Form(platform::Component* owner) : TSecurity_Form(owner, true) {}
};

}  // namespace zyl
