#pragma once

// The tree search `TID_Tree_Search`: the pop-up of a data control or a grid column whose dictionary
// has a levelled code. It shows the dictionary's whole code tree, fully expanded, under a search
// edit; the arrows move in the tree while the user types in the edit, the typed text finds the
// nearest node, and choosing a node (button, Enter, a double click on a code without children)
// writes its code into the control or the grid cell and closes the pop-up. A control that refuses
// pre-validation, or a cell that fails validation, keeps what it had.

#include <string>
#include <vector>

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
  void Choose_BtnClick() { Choose_Node(); }
  void Close_BtnClick() { Close_Form(); }
  // The tree's first loading pass again, and the tree printed; no button of the form runs them.
  void ReLoadClick();
  void PrintBtnClick();
  void Choose_Node();

 protected:
  // The buttons' places in the Latin layout (mirrored for a right-to-left language).
  void Place_Buttons(int choose_x, int choose_width, int close_x, int close_width);

 private:
  void Take_Language();
  void Give_To_Control(const std::string& code);
  void Give_To_Column(const std::string& code);
  void Close_Form();
  O_IDTree* f_tree = nullptr;
  O_EDIT* f_search = nullptr;
  platform::PushButton* f_choose = nullptr;
  platform::PushButton* f_close = nullptr;
  int f_choose_x = 468;
  int f_close_x = 570;
  O_CustomControl* F_Parent_Control = nullptr;
  T_Search_Parent_Type F_Parent_Type = T_Search_Parent_Type::spControl;
};

// Opens the tree search for the control (a grid cell's editor stands for its column), modally; 0.
T_Result Show_Tree_Search(O_CustomControl& control);

}  // namespace zyl

namespace zyl {

class O_Form;
class O_Control;

// The tree form `TID_Tree_Form`: opened from a data-entry form by its show-tree command. Beside the
// tree it shows the controls of the dictionary's definition form (embedded, read-only) filled with
// the record of the selected code; its delete button runs the definition form's delete, and the node
// leaves the tree only when that delete succeeded.
class TID_Tree_Form : public TID_Tree_Search {
 public:
  explicit TID_Tree_Form(platform::Component* owner);
  ~TID_Tree_Form() override;

  T_Result Activate_Form() override;
  void Language_Changed(T_Language language) override;

  O_Form* Id_Form() const { return F_Id_Form; }
  platform::PushButton* Del_Btn() const { return f_del; }
  int Parented_Count() const { return static_cast<int>(F_Parented_Ctrl_List.size()); }

  void Show_Node_Record();
  void ID_TREEChange();
  // -1120 for a node with children; else the definition form's delete code (0: the node went).
  T_Result Del_BtnClick();
  // The moved controls go back to the definition form, which is freed.
  void Release_Definition_Form();

 private:
  void Embed_Definition_Form();
  O_Form* F_Id_Form = nullptr;
  O_Control* F_Key_Form_Ctrl = nullptr;
  std::vector<platform::Control*> F_Parented_Ctrl_List;
  platform::PushButton* f_del = nullptr;
};

// Opens the tree form of the data-entry form's key dictionary modally; "1".
T_Logic Show_Tree_Form(O_Form& form);

}  // namespace zyl
