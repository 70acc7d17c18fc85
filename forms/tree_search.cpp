/*
 * Shows the codes of a dictionary as a tree in a modal pop-up and hands the chosen one back to the
 * control or grid column it was opened for. A second form, built on the first, also shows the
 * record of the current node, on containers borrowed from the dictionary's own definition form,
 * and can delete it. The two functions that open these forms set the session, the receiver and the
 * dictionary before starting them, because activation takes the field names, the title and the
 * definition form from the dictionary. A chosen code is written to the receiver before the pop-up
 * closes, so the modal result carries no answer.
 */
#include "forms/tree_search.h"

#include <memory>

#include "controls/dict_edit.h"
#include "controls/id_tree.h"
#include "controls/search_lookup.h"
#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "forms/data_form.h"
#include "forms/de_form.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "controls/page_control.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace zyl {

TID_Tree_Search::TID_Tree_Search(platform::Component* owner) : o_preForm(owner) {
  set_name("ID_Tree_Search");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("ID_Tree_Search");
  // The functions that open the form hold it in a unique_ptr, which destroys it, so closing must
  // not release it as well.
  prop->release_On_Close = false;
  prop->Confirm_Close = LOGIC_FALSE;
  // No per-user attributes, mail button or form security on a pop-up.
  System_Form(LOGIC_TRUE);
  // Lets the form's key_down see the keys while a child control, such as the search edit, has the
  // focus.
  set_key_preview(true);
  f_tree = new O_IDTree(this);
  f_tree->set_name("ID_TREE");
  f_tree->set_parent(this);
  f_tree->set_bounds(4, 46, 681, 677);
  f_tree->Tree()->set_color(platform::clWhite);
  f_tree->Tree()->Max_Level(9);
  // The dictionary is looked up when the tree asks for its fields, not here: it is set only after
  // construction, and without one no field is added.
  f_tree->Tree()->Get_Arabic_Fields_Event = [this](O_Flds& f) {
    if (O_Dict* d = f_tree->Tree()->Dict()) {
      f.Add_Text_Fld(d->AFld_Name(), "");
      f.Add_Text_Fld(d->Name_AFld_Name, "");
    }
  };
  f_tree->Tree()->Get_Latin_Fields_Event = [this](O_Flds& f) {
    if (O_Dict* d = f_tree->Tree()->Dict()) {
      f.Add_Text_Fld(d->LFld_Name(), "");
      f.Add_Text_Fld(d->Name_LFld_Name, "");
    }
  };
  f_tree->Tree()->on_dbl_click = [this](platform::Component&) { ID_TREEDblClick(); };
  f_search = new O_EDIT(this);
  f_search->set_name("SEARCH_EDIT");
  f_search->ID("SEARCH_EDIT");
  f_search->set_parent(this);
  f_search->set_bounds(11, 14, 262, 22);
  f_search->Caption().Assign("بحث", "Search");
  f_search->Caption_Width(60);
  f_search->EDIT().on_change = [this](platform::Component&) { SEARCH_EDITChangeValue(); };
  f_search->User_Button_Click = [this](O_PreEDIT&) { SEARCH_EDITUser_Button_Click(); };
  f_choose = new platform::PushButton(this);
  f_choose->set_name("Choose_Btn");
  f_choose->set_parent(this);
  f_choose->set_bounds(468, 7, 85, 38);
  f_choose->on_click = [this](platform::Component&) { Choose_BtnClick(); };
  f_close = new platform::PushButton(this);
  f_close->set_name("Close_Btn");
  f_close->set_parent(this);
  f_close->set_bounds(570, 7, 85, 38);
  f_close->on_click = [this](platform::Component&) { Close_BtnClick(); };
  set_client_size(690, 741);
  Register_Controls();
  Take_Language();
}

void TID_Tree_Search::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_choose->set_text(arabic ? "إ&ختيار" : "&Select");
  f_close->set_text(arabic ? "إ&قفال" : "C&lose");
  // The buttons are platform controls: they are mirrored here, as the data controls mirror themselves.
  const bool rtl = Lang_Direction(Language()) == 0;
  // The stored x positions are for a left-to-right layout. With a client width of 1303, x 282 and
  // width 65, the mirrored left is 1303 - 282 - 65 = 956.
  f_choose->set_left(rtl ? client_width() - f_choose_x - f_choose->width() : f_choose_x);
  f_close->set_left(rtl ? client_width() - f_close_x - f_close->width() : f_close_x);
  f_tree->Language(Language());
}

// Takes left-to-right positions. The widths are set before Take_Language because the mirrored
// position is worked out from them, and the client width must be final by then too.
void TID_Tree_Search::Place_Buttons(int choose_x, int choose_width, int close_x, int close_width) {
  f_choose_x = choose_x;
  f_close_x = close_x;
  f_choose->set_width(choose_width);
  f_close->set_width(close_width);
  Take_Language();
}

// A null control counts as spControl; Give_To_Control then finds nothing to fill and returns.
void TID_Tree_Search::Parent_Control(O_CustomControl* control) {
  F_Parent_Control = control;
  F_Parent_Type =
      dynamic_cast<O_Column*>(control) ? T_Search_Parent_Type::spColumn : T_Search_Parent_Type::spControl;
}

T_Result TID_Tree_Search::Activate_Form() {
  const T_Result r = o_preForm::Activate_Form();
  if (F_Parent_Control) {
    if (dynamic_cast<O_Column*>(F_Parent_Control)) F_Parent_Type = T_Search_Parent_Type::spColumn;
    // The receiver's language wins over one set on the form earlier.
    Language(F_Parent_Control->Language());
  }
  O_CustomIDTree& tree = *f_tree->Tree();
  tree.session_id(session_id());
  if (O_Dict* dict = tree.Dict()) {
    tree.Key_fld_Name(dict->AFld_Name());
    // The level field is named only for a dictionary of more than one level; "ID_LEVEL" stands in
    // when the dictionary names none.
    if (dict->max_levels() > 1) tree.Level_fld_Name(dict->Level_Fld_name.empty() ? "ID_LEVEL" : dict->Level_Fld_name);
    Title().Assign(dict->Obj_Name.AText(), dict->Obj_Name.LText());
  }
  tree.Begin_Loading();
  tree.FullExpand();
  return r;
}

void TID_Tree_Search::key_down(std::uint16_t& key, platform::ShiftState shift) {
  O_CustomIDTree& tree = *f_tree->Tree();
  // Enter without modifiers chooses the current node, even one with children, which a double click
  // does not. The key is zeroed so that nothing further acts on it.
  if (key == platform::vk::kReturn && shift.empty()) {
    key = 0;
    Choose_Node();
    return;
  }
  // The tree's keys move in the tree while the user types in the search edit, which keeps the focus.
  if (active_control() != &tree) tree.Process_Key(key, shift);
  // A key the tree has used up comes back as 0 and must not reach the base form.
  if (key != 0) o_preForm::key_down(key, shift);
}

void TID_Tree_Search::dialog_key(std::uint16_t& key, platform::ShiftState shift) {
  // Arrows in the search edit are the tree's, not moves between controls.
  O_CustomIDTree& tree = *f_tree->Tree();
  // The virtual key codes of Left, Up, Right and Down follow one another, so one range covers the
  // four arrows.
  if (key >= platform::vk::kLeft && key <= platform::vk::kDown && active_control() != &tree) {
    tree.Process_Key(key, shift);
    key = 0;
    return;
  }
  o_preForm::dialog_key(key, shift);
}

void TID_Tree_Search::SEARCH_EDITChangeValue() {
  O_CustomIDTree& tree = *f_tree->Tree();
  std::string text = f_search->EDIT().text();
  if (!text.empty()) {
    // Testing the last byte is enough: in UTF-8 the bytes of a multi-byte letter are 0x80 or above
    // and cannot equal one of these signs. Typing "+" after "12" sends the "+" to the tree and
    // puts "12" back in the edit. Without a current node the sign stays part of the search text.
    char32_t last = static_cast<unsigned char>(text.back());
    if (tree.Current_Node() && (last == U'*' || last == U'+' || last == U'-')) {
      tree.Process_Key_Press(last);
      text.pop_back();
      f_search->EDIT().set_text(text);
      return;
    }
  }
  // When nothing is found the current node stays as it was. The parents are expanded first so that
  // the node is not left inside a closed branch.
  if (O_TreeNode* node = tree.Find_Nearst(text)) {
    node->Expand_Parents();
    tree.Current_Node(node);
  }
}

void TID_Tree_Search::SEARCH_EDITUser_Button_Click() {
  O_CustomIDTree& tree = *f_tree->Tree();
  if (O_TreeNode* node = tree.Find_Nearst(f_search->EDIT().text())) {
    node->Expand_Parents();
    tree.Current_Node(node);
  }
  tree.invalidate();
}

void TID_Tree_Search::ReLoadClick() {
  f_tree->Tree()->Begin_Loading();
}

void TID_Tree_Search::PrintBtnClick() {
  f_tree->Tree()->Print_Tree();
}

void TID_Tree_Search::ID_TREEDblClick() {
  O_TreeNode* node = f_tree->Tree()->Current_Node();
  if (node && !node->HasChildren()) Choose_Node();
}

// Without a current node the form stays open. Otherwise it closes even if the receiver refused the
// code.
void TID_Tree_Search::Choose_Node() {
  O_TreeNode* node = f_tree->Tree()->Current_Node();
  if (!node) return;
  const std::string code = node->ID();
  if (F_Parent_Type == T_Search_Parent_Type::spControl)
    Give_To_Control(code);
  else if (F_Parent_Type == T_Search_Parent_Type::spColumn)
    Give_To_Column(code);
  Close_Form();
}

void TID_Tree_Search::Give_To_Control(const std::string& code) {
  auto* control = dynamic_cast<O_Control*>(F_Parent_Control);
  if (!control || !dynamic_cast<platform::Form*>(control->owner())) return;
  // The control is asked before the code is written, so a refusal leaves its value untouched.
  if (control->DoPreValidate() != LOGIC_TRUE) return;
  control->AsText(code);
  DoAfter_Select_Search(*control);
  control->F_Dont_Adjust_Ctrl_Value = LOGIC_TRUE;
}

// Unlike a control, a cell gets the code first and is checked afterwards, with the former text put
// back on refusal. If the cell held "10" and "25" is chosen, "25" is written and "10" recorded as
// the old value; when either check fails, the cell returns to "10". Validate_Cell runs only after
// PreValidate_Cell has agreed.
void TID_Tree_Search::Give_To_Column(const std::string& code) {
  auto* column = dynamic_cast<O_Column*>(F_Parent_Control);
  O_Custom_Grid* grid = column ? column->Parent_Grid() : nullptr;
  if (!grid) return;
  const int row = grid->Current_Row();
  const std::string before = column->Get_Cell_Value(grid->Language(), row).AsText();
  column->Set_AsText(row, code);
  T_Logic ok = column->PreValidate_Cell(row);
  // The old value is what the cell held, so that the change is seen as one.
  column->set_Old_Value_astext(row, before);
  if (ok == LOGIC_TRUE) ok = column->Validate_Cell(row);
  if (ok != LOGIC_TRUE) column->Set_AsText(row, before);
}

void TID_Tree_Search::Close_Form() {
  // A modal form is ended through its result. mrCancel serves after a choice too, since the code
  // has been handed over by then and the callers ignore the result.
  if (modal())
    set_modal_result(platform::mrCancel);
  else
    close();
}

// Answers 0 whether or not a code was chosen; the receiver's value is the only outcome.
T_Result Show_Tree_Search(O_CustomControl& control) {
  O_CustomControl* target = &control;
  // A grid cell's editor: the column receives the code.
  if (auto* column = dynamic_cast<O_Column*>(control.owner());
      column && dynamic_cast<O_Custom_Grid*>(control.parent()))
    target = column;
  auto form = std::make_unique<TID_Tree_Search>(nullptr);
  form->session_id(target->session_id());
  form->Parent_Control(target);
  form->ID_TREE()->Tree()->session_id(target->session_id());
  form->ID_TREE()->Tree()->Dictionary_Id(target->Dict_ID());
  form->ID_TREE()->Tree()->Incremental_Loading(LOGIC_FALSE);
  form->Start_Form(nullptr);
  form->show_modal();
  return 0;
}

}  // namespace zyl

// ---------------------------------------------------------------------------------------------
// The tree form

namespace zyl {

namespace {

constexpr T_Result CODE_HAS_TRANSACTIONS = -1120;
// The definition form shows at most this many of its containers beside the tree.
constexpr int kMaxMovedContainers = 31;
constexpr int kDelX = 424;

bool Holds_Data_Control(platform::Control* c) {
  if (dynamic_cast<O_Control*>(c)) return true;
  if (auto* w = dynamic_cast<platform::WinControl*>(c))
    for (int i = 0; i < w->control_count(); ++i)
      if (Holds_Data_Control(w->control(i))) return true;
  return false;
}

// Searches depth first in child order, the control itself included; null when there is none.
O_Control* First_Data_Control(platform::Control* c) {
  if (auto* d = dynamic_cast<O_Control*>(c)) return d;
  if (auto* w = dynamic_cast<platform::WinControl*>(c))
    for (int i = 0; i < w->control_count(); ++i)
      if (O_Control* d = First_Data_Control(w->control(i))) return d;
  return nullptr;
}

}  // namespace

TID_Tree_Form::TID_Tree_Form(platform::Component* owner) : TID_Tree_Search(owner) {
  set_name("ID_Tree_Form");
  // The size comes before Place_Buttons and Language_Changed, which mirror the buttons against the
  // client width.
  set_client_size(1303, 772);
  Place_Buttons(282, 65, 349, 70);
  ID_TREE()->set_bounds(4, 46, 413, 699);
  ID_TREE()->Tree()->OnChange = [this](O_TreeNode*) { ID_TREEChange(); };
  f_del = new platform::PushButton(this);
  f_del->set_name("Del_Btn");
  f_del->set_parent(this);
  f_del->set_bounds(kDelX, 5, 90, 38);
  f_del->on_click = [this](platform::Component&) { Del_BtnClick(); };
  f_del->set_enabled(false);
  Language_Changed(Language());
}

TID_Tree_Form::~TID_Tree_Form() {
  Release_Definition_Form();
}

void TID_Tree_Form::Language_Changed(T_Language language) {
  TID_Tree_Search::Language_Changed(language);
  // Covers a language change that arrives before the constructor has made the Delete button.
  if (!f_del) return;
  f_del->set_text(Language() == T_Language::ARABIC ? "&حذف" : "&Delete");
  f_del->set_left(Lang_Direction(Language()) == 0 ? client_width() - kDelX - f_del->width() : kDelX);
  if (F_Id_Form) F_Id_Form->Language(Language());
}

T_Result TID_Tree_Form::Activate_Form() {
  const T_Result r = TID_Tree_Search::Activate_Form();
  // The definition form is embedded once and reused on later activations; if none could be made,
  // the next activation tries again.
  if (!F_Id_Form) Embed_Definition_Form();
  Show_Node_Record();
  return r;
}

void TID_Tree_Form::Embed_Definition_Form() {
  O_Dict* dict = ID_TREE()->Tree()->Dict();
  if (!dict) return;
  const std::string form_id = dict->Module_Form_Id(Owner_Module_Id());
  auto* made = form_id.empty() ? nullptr : Create_Form_By_Id(form_id);
  F_Id_Form = dynamic_cast<O_Form*>(made);
  if (!F_Id_Form) {
    // A form that is not an O_Form cannot be embedded and has no other owner here, so it is
    // deleted at once. The tree then works without a record beside it.
    delete made;
    return;
  }
  F_Id_Form->session_id(session_id());
  F_Id_Form->Start_Form(nullptr);
  F_Id_Form->set_name(F_Id_Form->name() + "_1");
  // Only an O_DEForm gives a key control; with another kind of form the containers are still
  // moved, but Show_Node_Record does nothing.
  if (auto* de = dynamic_cast<O_DEForm*>(F_Id_Form)) F_Key_Form_Ctrl = de->Key_Control();
  // The containers move in the definition form's Latin layout; the form's own language follows.
  const T_Language language = Language();
  F_Id_Form->Language(T_Language::LATIN);
  // With the tree at left 4 and 413 wide, the shift is 4 + 413 + 5 = 422, so a container at 10
  // lands at 432, right of the tree.
  const int shift = ID_TREE()->left() + ID_TREE()->width() + 5;
  // Collected before any is moved: set_parent takes a control out of the definition form's
  // children, which would shift the indexes of a loop still running over them.
  std::vector<platform::Control*> containers;
  for (int i = 0; i < F_Id_Form->control_count(); ++i)
    if (Holds_Data_Control(F_Id_Form->control(i))) containers.push_back(F_Id_Form->control(i));
  for (platform::Control* c : containers) {
    if (static_cast<int>(F_Parented_Ctrl_List.size()) >= kMaxMovedContainers) break;
    // An aligned page control would be placed by its new parent and lose the position set below.
    if (dynamic_cast<O_Page_Form*>(c)) c->set_align(platform::Align::alNone);
    c->set_parent(this);
    c->set_left(c->left() + shift);
    F_Parented_Ctrl_List.push_back(c);
    // Shown only: the tree form saves nothing.
    if (O_Control* d = First_Data_Control(c); d && d->Ctrl_Mode() != T_Control_Mode::CONTROL_IS_HIDDEN)
      d->Disable_Org_Ctrl();
  }
  F_Id_Form->Language(language);
}

void TID_Tree_Form::Show_Node_Record() {
  auto* de = dynamic_cast<O_DEForm*>(F_Id_Form);
  O_TreeNode* node = ID_TREE()->Tree()->Current_Node();
  if (!de || !F_Key_Form_Ctrl || !node) return;
  de->Clear_Form();
  F_Key_Form_Ctrl->AsText(node->ID());
  // The key's check reads the record into the definition form.
  de->Valid_Form_Id(*F_Key_Form_Ctrl, "");
  // The button follows the definition form's own delete button after the record is read, so that
  // form's rules and control security decide here too. Without a toolbar or such a button it is
  // disabled.
  platform::Control* del = de->Panel() ? de->Panel()->Button("SYS_BTN_DELETE") : nullptr;
  f_del->set_enabled(del && del->enabled());
}

void TID_Tree_Form::ID_TREEChange() {
  O_TreeNode* node = ID_TREE()->Tree()->Current_Node();
  // A node of another dictionary has no record in this definition form, so the form is emptied
  // instead of looking the code up.
  if (node && node->Dict_Id() != ID_TREE()->Tree()->Dictionary_Id()) {
    if (auto* de = dynamic_cast<O_DEForm*>(F_Id_Form)) de->Clear_Form();
    return;
  }
  Show_Node_Record();
}

T_Result TID_Tree_Form::Del_BtnClick() {
  O_CustomIDTree& tree = *ID_TREE()->Tree();
  O_TreeNode* node = tree.Current_Node();
  if (!node || !F_Id_Form) return 0;
  // A node that still has children is refused before the definition form is asked to delete
  // anything.
  if (node->Count() > 0) {
    Execute_Error(CODE_HAS_TRANSACTIONS);
    return CODE_HAS_TRANSACTIONS;
  }
  O_TreeNode* parent = node->Parent();
  const int order = node->GetNodeOrder();
  const T_Result r = F_Id_Form->Do_Delete();
  // A delete that did not happen (refused, vetoed, failed) leaves the code in the tree.
  if (r != 0) return r;
  // The neighbour is picked while the node is still in its parent: the previous sibling, else the
  // following one. Order 2 selects order 1; order 0 among three also selects order 1. An only
  // child or a node without a parent leaves next null, and the first item of the tree is taken, if
  // there is one.
  O_TreeNode* next = nullptr;
  if (parent && order > 0)
    next = parent->GetNode(order - 1);
  else if (parent && order + 1 < parent->Count())
    next = parent->GetNode(order + 1);
  tree.Delete(node->Index());
  tree.Current_Node(next ? next : (tree.ItemCount() > 0 ? tree.Get(0) : nullptr));
  tree.invalidate();
  return 0;
}

void TID_Tree_Form::Release_Definition_Form() {
  if (!F_Id_Form) return;
  // The containers go back to the definition form before it is deleted, so they are not left
  // behind as children of the tree form. The key control belongs to the definition form too, so
  // its pointer is cleared with it.
  for (platform::Control* c : F_Parented_Ctrl_List) c->set_parent(F_Id_Form);
  F_Parented_Ctrl_List.clear();
  delete F_Id_Form;
  F_Id_Form = nullptr;
  F_Key_Form_Ctrl = nullptr;
}

// Always answers LOGIC_TRUE, also when the form has no key control or its dictionary is not found
// and nothing is shown. A code chosen in the tree goes into the calling form's key control.
T_Logic Show_Tree_Form(O_Form& form) {
  auto* de = dynamic_cast<O_DEForm*>(&form);
  O_Control* key = de ? de->Key_Control() : nullptr;
  if (!key) return LOGIC_TRUE;
  auto tree_form = std::make_unique<TID_Tree_Form>(nullptr);
  tree_form->session_id(form.session_id());
  // Embed_Definition_Form looks up the definition form by this module, so it must be set before
  // the form starts.
  tree_form->form_data().owner_module_id = form.Owner_Module_Id();
  tree_form->Form_Parent(&form);
  tree_form->Language(form.Language());
  tree_form->Parent_Control(key);
  tree_form->ID_TREE()->Tree()->session_id(form.session_id());
  tree_form->ID_TREE()->Tree()->Dictionary_Id(key->Dict_ID());
  if (tree_form->ID_TREE()->Tree()->Dict()) {
    tree_form->Start_Form(nullptr);
    tree_form->show_modal();
  }
  return LOGIC_TRUE;
}

}  // namespace zyl
