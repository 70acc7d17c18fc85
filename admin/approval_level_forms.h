#pragma once

// `TDict_Users_Level_Form` (form id DICT_USERS_LEVEL_FORM, System Tools "Dict Users Approve Levels"):
// the users' approval levels for one voucher dictionary of the main module and the dictionary's
// approval type, written through Save_Dict_User_Levels (approval_levels.h) by PROCESS.

#include <string>
#include <string_view>
#include <vector>

#include "admin/approval_levels.h"
#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class ComboBox;
class PushButton;
}  // namespace platform

class O_Custom_Grid;

class TDict_Users_Level_Form : public o_preForm {
 public:
  explicit TDict_Users_Level_Form(platform::Component* owner);

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  platform::ComboBox* Dict_Box() const { return f_dicts; }
  platform::ComboBox* Approve_Type_Box() const { return f_type; }
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Process_Button() const { return f_process; }
  std::string Dict_Id() const;
  // The dictionary chosen: its type shown and its users' levels into the grid; 0 or the answer (shown).
  T_Result DICT_NAMEChangeValue();
  // PROCESS: 0 ("Data is saved") or the answer (shown).
  T_Result O_PFrmProp1DoIt();

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  // The row's user named as the users' dictionary names its codes, in the form's language.
  void Show_User_Name(int row);
  std::vector<std::string> f_dict_ids;
  platform::ComboBox* f_dicts = nullptr;  // children the form owns
  platform::ComboBox* f_type = nullptr;
  O_Custom_Grid* f_grid = nullptr;
  platform::PushButton* f_process = nullptr;
};

// `TO_Dict_GRP_Level_Form` (form id O_DICT_GRP_LEVEL_FORM, System Tools "Dict Grp Approve Levels"):
// the levels approval groups give over the documents of an object group's users, for one voucher
// dictionary of the main module, written through Save_Dict_Group_Levels by PROCESS.
class TO_Dict_GRP_Level_Form : public o_preForm {
 public:
  explicit TO_Dict_GRP_Level_Form(platform::Component* owner);

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  platform::ComboBox* Dict_Box() const { return f_dicts; }
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Process_Button() const { return f_process; }
  std::string Dict_Id() const;
  // The dictionary chosen: its group levels into the grid, with the groups' names.
  T_Result Dict_NameValidate();
  // PROCESS: 0 ("Data is saved") or the answer (shown).
  T_Result O_PFrmProp1DoIt();

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  std::string Group_Name(std::string_view base_dict_id, std::string_view id) const;
  std::vector<std::string> f_dict_ids;
  platform::ComboBox* f_dicts = nullptr;  // children the form owns
  O_Custom_Grid* f_grid = nullptr;
  platform::PushButton* f_process = nullptr;
};

// `TUser_Close_Level` (form id USER_CLOSE_LEVEL, the user form's "User Approval Levels"): one user's
// levels over the dictionaries of the module the user form shows. The grid is saved with the user
// (T_User_Edit::levels); Close only closes.
class TUser_Close_Level : public o_preForm {
 public:
  explicit TUser_Close_Level(platform::Component* owner);

  // The stored levels of the user in the module into the grid; 0 or the read's answer.
  T_Result Load(std::string_view user_id, std::string_view module_id);
  // The grid's rows with a dictionary.
  std::vector<T_Dict_Level> Levels() const;
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Close_Btn() const { return f_close; }
  const std::string& User_Id() const { return f_user_id; }
  const std::string& Levels_Module_Id() const { return f_module_id; }

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  std::string f_user_id;
  std::string f_module_id;
  O_Custom_Grid* f_grid = nullptr;  // children the form owns
  platform::PushButton* f_close = nullptr;
};

}  // namespace zyl
