#pragma once

// The groups approval levels are given by: `TO_APPROVE_GRP_FORM` (form id O_APPROVE_GRP_FORM, the form
// of the dictionary S_APPROVE_GRP, System Tools "Approval Groups"): approval groups and their users;
// `TO_DICT_OBJ_GRP_FORM` (O_DICT_OBJ_GRP_FORM, of S_DICT_OBJ_GRP): object groups and their member users,
// whose documents a group level covers. Both keep the company's groups through Save_Obj_Group
// (approval_levels.h): the id typed (Tab) shows a stored group, Save (F2) writes it with its users,
// Delete removes it with its levels. F5 in the id box lists the company's groups of the form's kind
// (the dictionary's search form); the member column is bound to the users' dictionary: F5 lists the
// users, an id the company lacks or one standing twice is refused as it is left. The object groups'
// rows name their member's dictionary in the hidden combo DETAIL_DICT_ID (the users' only), which the
// member cell then validates against.

#include <string>
#include <string_view>

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class Edit;
class Label;
class PushButton;
}  // namespace platform

class O_Custom_Grid;

class TObj_Group_Form : public o_preForm {
 public:
  TObj_Group_Form(platform::Component* owner, std::string_view form_id, std::string_view base_dict_id,
                  std::string_view grid_id, std::string_view member_column);

  const std::string& Base_Dict_Id() const { return f_base_dict_id; }
  platform::Edit* Edit(std::string_view id) const;
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Save_Button() const { return f_save; }
  platform::PushButton* Delete_Button() const { return f_delete; }
  // The id entered: a stored group's names and users shown, or a new one begun; 0 or the answer.
  T_Result Valid_doc();
  // Save (F2): 0 ("Data is saved") or the service's answer (shown).
  T_Result Save_Click();
  T_Result Delete_Click();
  void Clear_Form();
  // The users' names in the grid's name column.
  void Fill_Names();
  // F5 in the id box: the company's groups of the form's kind; a group chosen is shown.
  T_Result Search_Id();
  // The member of a grid row left: 0, or the refusal shown (an unknown user CODE_NOT_EXIST, -1130).
  T_Result Valid_Member(int row);

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  void Language_Changed(T_Language) override { Take_Language(); }
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Take_Language();
  std::string f_base_dict_id;
  std::string f_member_column;
  std::string f_loaded_id;
  // The dictionary of each member row: DETAIL_DICT_ID's (the object groups) or the users'.
  std::string Member_Dict(int row) const;
  bool f_typed_kind = false;  // rows carry DETAIL_DICT_ID
  platform::Label* f_labels[3] = {};
  platform::Edit* f_edits[3] = {};  // DICT_TYPE_ID, ANAME, LNAME
  O_Custom_Grid* f_grid = nullptr;  // children the form owns
  platform::PushButton* f_save = nullptr;
  platform::PushButton* f_delete = nullptr;
};

class TO_APPROVE_GRP_FORM : public TObj_Group_Form {
 public:
  explicit TO_APPROVE_GRP_FORM(platform::Component* owner);
};

class TO_DICT_OBJ_GRP_FORM : public TObj_Group_Form {
 public:
  explicit TO_DICT_OBJ_GRP_FORM(platform::Component* owner);
};

}  // namespace zyl
