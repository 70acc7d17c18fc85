#pragma once

// The tree search `TID_Tree_Search`: the pop-up of a data control or a grid column whose dictionary
// has a levelled code. It shows the dictionary's whole code tree, fully expanded, under a search
// edit; the arrows move in the tree while the user types in the edit, the typed text finds the
// nearest node, and choosing a node (button, Enter, a double click on a code without children)
// writes its code into the control or the grid cell and closes the pop-up. A control that refuses
// pre-validation, or a cell that fails validation, keeps what it had.

#include <string>

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class PushButton;
}

class O_IDTree;
class O_EDIT;
class O_CustomControl;
class O_TreeNode;

class TID_Tree_Search : public o_preForm {
 public:
  explicit TID_Tree_Search(platform::Component* owner);

  O_IDTree* ID_TREE() const { return f_tree; }
  O_EDIT* SEARCH_EDIT() const { return f_search; }
  platform::PushButton* Choose_Btn() const { return f_choose; }
  platform::PushButton* Close_Btn() const { return f_close; }

  T_Search_Parent_Type Parent_Type() const { return F_Parent_Type; }
  void Parent_Type(T_Search_Parent_Type t) { F_Parent_Type = t; }
  O_CustomControl* Parent_Control() const { return F_Parent_Control; }
  // A grid column makes the type spColumn, anything else spControl.
  void Parent_Control(O_CustomControl* control);

  T_Result Activate_Form() override;
  void Language_Changed(T_Language) override { Take_Language(); }
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void dialog_key(std::uint16_t& key, platform::ShiftState shift) override;

  void SEARCH_EDITChangeValue();
  void SEARCH_EDITUser_Button_Click();
  void ID_TREEDblClick();
  void Choose_Node();

 private:
  void Take_Language();
  void Give_To_Control(const std::string& code);
  void Give_To_Column(const std::string& code);
  void Close_Form();
  O_IDTree* f_tree = nullptr;
  O_EDIT* f_search = nullptr;
  platform::PushButton* f_choose = nullptr;
  platform::PushButton* f_close = nullptr;
  O_CustomControl* F_Parent_Control = nullptr;
  T_Search_Parent_Type F_Parent_Type = T_Search_Parent_Type::spControl;
};

// Opens the tree search for the control (a grid cell's editor stands for its column), modally; 0.
T_Result Show_Tree_Search(O_CustomControl& control);

}  // namespace zyl
