/*
 * Edits the rights of one user or group on the items of a module's menu. Load_Tree builds the menu
 * with the stored rights and hangs it on the tree; selecting a node runs Show_Node, which sets the
 * check boxes from the item, and a click on a box goes back into the item through Box_Clicked.
 * Until saving, changes live in the items of f_menu; Collect_Menu_Perms then copies them into a
 * permission list, the caller's or, in the standalone form, its own, which is written at once.
 * f_started marks a loaded tree and f_showing marks boxes being set by code. The tree points into
 * f_menu, so it must be cleared before that menu is replaced or destroyed.
 */
#include "admin/permission_form.h"

#include <vector>

#include "admin/perm_editor.h"
#include "admin/security_admin.h"
#include "controls/menu_tree.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "forms/form_props.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "foundation/message_box.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

// The tree spans x 8 to 408; the column of boxes and buttons starts at 400 + 24 = 424 and is 640 -
// 400 - 32 = 208 wide, which leaves 8 at the right edge.
constexpr int kPerm_Form_Width = 640;
constexpr int kPerm_Tree_Width = 400;
constexpr int kPerm_Form_Height = 440;

}  // namespace

TPermission_Form::TPermission_Form(platform::Component* owner)
    : o_preForm(owner), f_menu(std::make_unique<o_main_menu>()) {
  set_name("PERMISSION_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("PERMISSION_FORM");
  prop->release_On_Close = false;
  System_Form(LOGIC_TRUE);
  Title().Assign("شاشة تعريف سماحيلت المستخدم", "User Permission Form");
  f_user = new platform::Label(this);
  f_user->set_name("User_Id_Ctrl");
  f_user->set_parent(this);
  f_user->set_bounds(8, 8, kPerm_Form_Width - 16, 20);
  f_tree = new O_Menu_Tree(this);
  f_tree->set_name("Menu_Tree");
  f_tree->set_parent(this);
  f_tree->set_bounds(8, 32, kPerm_Tree_Width, kPerm_Form_Height - 40);
  f_tree->OnChange = [this](O_TreeNode*) { Show_Node(); };
  // kPerm_Kind_Boxes, kEdited_Kinds and f_boxes share one index, so their orders must agree. The
  // seventh box starts at 32 + 6 * 26 = 188 and ends at 210, above the first button at 240; a
  // ninth box would start at 240 and cover it.
  for (std::size_t i = 0; i < kPerm_Kind_Boxes.size(); ++i) {
    auto* box = new platform::CheckBox(this);
    box->set_name(kPerm_Kind_Boxes[i].Id);
    box->set_parent(this);
    box->set_bounds(kPerm_Tree_Width + 24, 32 + static_cast<int>(i) * 26, kPerm_Form_Width - kPerm_Tree_Width - 32, 22);
    const T_Perm_Type kind = kEdited_Kinds[i];
    box->on_click = [this, kind](platform::Component&) { Box_Clicked(kind); };
    f_boxes[i] = box;
  }
  auto button = [&](const char* id, int row) {
    auto* b = new platform::PushButton(this);
    b->set_name(id);
    b->set_parent(this);
    b->set_bounds(kPerm_Tree_Width + 24, 240 + row * 32, kPerm_Form_Width - kPerm_Tree_Width - 32, 26);
    return b;
  };
  f_full = button("All_Perm", 0);
  f_full->on_click = [this](platform::Component&) { Set_Full_Permission(); };
  f_none = button("No_Perm_btn", 1);
  f_none->on_click = [this](platform::Component&) { Set_No_Permission(); };
  f_save = button("Save_Btn", 2);
  f_save->on_click = [this](platform::Component&) { Save_User_Perm(); };
  set_client_size(kPerm_Form_Width, kPerm_Form_Height);
  Register_Controls();
  Take_Language();
}

// Delegates to the plain constructor, then adds the id box, the load button and the two lists, and
// moves the older controls to make room for them.
TPermission_Form::TPermission_Form(platform::Component* owner, std::string_view obj_type) : TPermission_Form(owner) {
  f_standalone = true;
  f_obj_type = std::string(obj_type);
  set_name(obj_type == "G" ? "GROUP_MODULES_PERM" : "USER_MODULES_PERM");
  f_module_id = O_Main_Data().main_module_id;
  // The list is the form's own member here, so loading and saving need no caller to provide one.
  f_main_menu_perm = &f_own_perms;
  f_id_box = new platform::Edit(this);
  f_id_box->set_name("USER_ID");
  f_id_box->set_parent(this);
  f_id_box->set_bounds(8, 4, 160, 24);
  f_load = new platform::PushButton(this);
  f_load->set_name("load_perm_Btn");
  f_load->set_parent(this);
  f_load->set_bounds(176, 4, 140, 24);
  f_load->on_click = [this](platform::Component&) {
    if (const T_Result r = Load_Perm_Click(); r != 0) Execute_Error(r);
  };
  // The load button ends at 176 + 140 = 316, so the user label moves right of it.
  f_user->set_left(324);
  // A row of the two lists above the tree.
  auto list = [this](const char* id, int left) {
    auto* c = new platform::ComboBox(this);
    c->set_name(id);
    c->set_parent(this);
    c->set_bounds(left, 34, 240, 24);
    c->on_change = [this](platform::Component&) { Selection_Changed(); };
    return c;
  };
  f_comps = list("COMP_LIST", 8);
  f_modules = list("MODULE_LIST", 256);
  constexpr int kLists_Height = 32;
  // The lists take y 34 to 58; moving the tree, boxes and buttons down by 32 puts the tree's top
  // at 64, and the form grows by the same amount.
  f_tree->set_bounds(f_tree->left(), f_tree->top() + kLists_Height, f_tree->width(), f_tree->height());
  for (platform::CheckBox* box : f_boxes) box->set_top(box->top() + kLists_Height);
  for (platform::PushButton* b : {f_full, f_none, f_save}) b->set_top(b->top() + kLists_Height);
  set_client_size(kPerm_Form_Width, kPerm_Form_Height + kLists_Height);
  // Both calls already ran in the delegated constructor, before the controls above existed; they
  // run again to take those in.
  Register_Controls();
  Take_Language();
}

void TPermission_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  if (!f_standalone) return;
  const std::string sid = session_id();
  const bool arabic = Language() == T_Language::ARABIC;
  auto fill = [&](platform::ComboBox* box, std::vector<std::string>& ids, T_Strings sql, const char* id_fld,
                  const char* afld, const char* lfld, const std::string& chosen) {
    // ids and the shown names are filled in step, so the index chosen in the box is also the index
    // into ids. A query that fails leaves both empty and nothing chosen.
    ids.clear();
    std::vector<std::string> names;
    O_Query q;
    q.SQL = std::move(sql);
    if (q.Open_Query(sid) == 0)
      for (q.First(); !q.Eof(); q.Next()) {
        ids.push_back(q.AsText_trim(id_fld));
        names.push_back(ids.back() + " - " + q.AsText_trim(arabic ? afld : lfld));
      }
    // The handler is taken off while the list is filled, so that Selection_Changed cannot run with
    // only one of the two lists ready; it runs once at the end of Start_Form.
    box->on_change = nullptr;
    box->set_items(names);
    int index = -1;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (Upper_Text(ids[i]) == Upper_Text(chosen)) index = static_cast<int>(i);
    box->set_item_index(index);
    // With one entry or none there is nothing to choose.
    box->set_enabled(ids.size() > 1);
    box->on_change = [this](platform::Component&) { Selection_Changed(); };
  };
  fill(f_comps, f_comp_ids, {"Select A.COMP_ID,A.ANAME,A.LNAME", "From &S_MASTER_COMP_TBL A", "Order By A.COMP_ID"},
       "COMP_ID", "ANAME", "LNAME", get_session_comp_id(sid));
  fill(f_modules, f_module_ids,
       {"Select A.MODULE_ID,A.MODU_ANAME,A.MODU_LNAME", "From &S_CONFIG_TBL A",
        "Where A.INSTALLED = " + Sql_Literal("1"), "Order By A.MODULE_ID"},
       "MODULE_ID", "MODU_ANAME", "MODU_LNAME", f_module_id);
  Selection_Changed();
}

void TPermission_Form::Selection_Changed() {
  // A new company or module: what was loaded no longer applies.
  const int c = f_comps->item_index();
  // No choice gives an empty company, while the module below keeps its former value, at first the
  // main module set by the constructor.
  f_comp_id = c >= 0 && c < static_cast<int>(f_comp_ids.size()) ? f_comp_ids[static_cast<std::size_t>(c)] : std::string();
  const int m = f_modules->item_index();
  if (m >= 0 && m < static_cast<int>(f_module_ids.size())) f_module_id = f_module_ids[static_cast<std::size_t>(m)];
  f_own_perms.clear_data();
  f_started = false;
  f_tree->O_CustomTree::Clear();
}

// Whatever was loaded is dropped before the new id is checked, so after an empty id or a refused
// principal f_started stays false and Save writes nothing.
T_Result TPermission_Form::Load_Perm_Click() {
  f_user_id = Trim_Text(f_id_box->text());
  f_own_perms.clear_data();
  f_started = false;
  f_tree->O_CustomTree::Clear();
  if (f_user_id.empty()) return 0;
  if (const T_Result r = Check_Perm_Principal(session_id(), f_obj_type, f_user_id, f_module_id, f_user_aname,
                                              f_user_lname, nullptr, USER_SECURITY_HIGH, f_comp_id);
      r != 0)
    return r;
  return Load_Tree(true);
}

T_Result TPermission_Form::Save_Standalone() {
  if (!f_started) return 0;  // nothing loaded: nothing written, nothing deleted
  // A failed write returns before the reload, so the edits stay in the tree and can be saved
  // again.
  Collect_Menu_Perms(*f_menu, f_own_perms);
  const T_Result r = save_menu_perms(session_id(), f_own_perms, get_session_comp_id(session_id()), f_user_id, f_obj_type);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  Execute_Error(-2001);  // "Data is saved ."
  // The user just edited stays on the form, with the rights as now stored, and the same node selected.
  const std::string selected = Current_Item() != nullptr ? Current_Item()->Id() : std::string();
  f_own_perms.clear_data();
  if (const T_Result reloaded = Load_Tree(true); reloaded != 0) {
    Execute_Error(reloaded);
    return reloaded;
  }
  if (!selected.empty()) Select_Item(selected);
  return 0;
}

TPermission_Form::~TPermission_Form() {
  // The tree refers to the menu's items: it lets go of them before the menu goes.
  if (f_tree != nullptr) f_tree->O_CustomTree::Clear();
}

void TPermission_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  for (std::size_t i = 0; i < kPerm_Kind_Boxes.size(); ++i) f_boxes[i]->set_text(arabic ? kPerm_Kind_Boxes[i].ACaption : kPerm_Kind_Boxes[i].LCaption);
  f_full->set_text(arabic ? "&كل الصلاحيات" : "&Full Permission");
  f_none->set_text(arabic ? "&بدون صلاحيات" : "&No Permission");
  f_save->set_text(arabic ? "حفظ" : "Save");
  if (f_load != nullptr) f_load->set_text(arabic ? "تحميل الصلاحيات" : "Load Perm.");
  f_user->set_text((arabic ? "رقم المستخدم : " : "User Id : ") + f_user_id + "  " +
                   (arabic ? f_user_aname : f_user_lname));
  f_tree->Language(Language());
  // Arabic reads from the right: the tree on the right, the boxes and buttons on its left.
  const bool rtl = right2left();
  const int side = rtl ? 8 : kPerm_Tree_Width + 24;
  for (platform::CheckBox* box : f_boxes) box->set_left(side);
  for (platform::PushButton* b : {f_full, f_none, f_save}) b->set_left(side);
}

// The old tree is cleared before the checks, so a refusal or a failed load leaves it empty with
// f_started false. The rights are read for the session's company, not for the one chosen in the
// company list.
T_Result TPermission_Form::Load_Tree(bool with_sys_menus) {
  f_started = false;
  f_tree->O_CustomTree::Clear();
  f_menu = std::make_unique<o_main_menu>();
  if (const T_Result refused = check_admin_form(session_id()); refused != 0) return refused;
  const T_Result result = Load_Perm_Menu(session_id(), f_module_id, get_session_comp_id(session_id()), f_obj_type,
                                         f_user_id, with_sys_menus, *f_menu, f_main_menu_perm);
  if (result != 0) return result;
  f_tree->Main_Menu(f_menu.get());
  f_tree->User_Type(T_User_Type::utNORMAL_USER);
  f_tree->Load_Menu();
  // Set before Show_Node, which does nothing while no tree is started.
  f_started = true;
  Take_Language();
  Show_Node();
  return 0;
}

O_Menu_Item* TPermission_Form::Current_Item() const {
  O_TreeNode* node = f_tree->Current_Node();
  // A node that carries something other than a menu item counts as no selection, and the full and
  // no permission buttons then act on the whole menu.
  return node != nullptr ? dynamic_cast<O_Menu_Item*>(node->Data()) : nullptr;
}

bool TPermission_Form::Select_Item(std::string_view menu_id) {
  O_TreeNode* node = f_tree->Find_Node(Trim_Upper(menu_id));
  if (node == nullptr) return false;
  // Only a visible node can be selected: its branch is opened first.
  std::vector<O_TreeNode*> fathers;
  for (O_TreeNode* f = node->Parent(); f != nullptr && f != f_tree->Root(); f = f->Parent()) fathers.push_back(f);
  // The fathers were gathered from the node upwards, so they are walked in reverse to open the
  // outermost branch first.
  for (auto it = fathers.rbegin(); it != fathers.rend(); ++it) f_tree->Expand_Node(*it);
  f_tree->Current_Node(node);
  // Read back because the tree may not have taken the selection; the caller then gets false and
  // the boxes are not refreshed.
  if (f_tree->Current_Node() != node) return false;
  Show_Node();
  return true;
}

platform::CheckBox* TPermission_Form::Kind_Box(T_Perm_Type kind) const {
  for (std::size_t i = 0; i < f_boxes.size(); ++i)
    if (kEdited_Kinds[i] == kind) return f_boxes[i];
  // Reached only for a kind that is not in kEdited_Kinds. Box_Clicked uses the result unchecked,
  // so the access kind has to stay in that list.
  return nullptr;
}

void TPermission_Form::Show_Node() {
  const O_Menu_Item* item = Current_Item();
  if (!f_started || item == nullptr) return;
  bool keep = false;
  const t_perm_type_set editable = Editable_Kinds(item->Access_Type(), keep);
  // When Editable_Kinds sets keep, the boxes stay as they were for the node shown before.
  if (keep) return;
  f_showing = true;
  for (std::size_t i = 0; i < f_boxes.size(); ++i) {
    const bool on = editable.contains(kEdited_Kinds[i]);
    f_boxes[i]->set_enabled(on);
    // A kind that does not apply to the item is shown disabled and unticked, whatever the item
    // holds for it.
    f_boxes[i]->set_checked(on && item->Perm().Get_Logic(kEdited_Kinds[i]) == LOGIC_TRUE);
  }
  f_showing = false;
}

// The box has already changed when this runs, so its new state is what goes into the item.
void TPermission_Form::Box_Clicked(T_Perm_Type kind) {
  O_Menu_Item* item = Current_Item();
  if (f_showing || !f_started || item == nullptr) return;
  const bool on = Kind_Box(kind)->checked();
  Apply_Kind(*item, kind, Boolean2Logic(on));
  // Ticking a kind also ticks the access box; f_showing keeps that from coming back as a second
  // click. Unticking leaves the other boxes alone.
  if (on) {
    f_showing = true;
    Kind_Box(T_Perm_Type::ptACCESS_PERM)->set_checked(true);
    f_showing = false;
  }
}

// The buttons act on what the user sees ticked: the selected branch, the whole menu when nothing
// below the root is selected.
void TPermission_Form::Set_Full_Permission() {
  if (!f_started) return;
  // The zyl:: prefix is needed: inside the class the bare name finds the member without parameters
  // and hides the function that takes an item or a menu.
  if (O_Menu_Item* item = Current_Item())
    zyl::Set_Full_Permission(*item);
  else
    zyl::Set_Full_Permission(*f_menu);
  Show_Node();
}

void TPermission_Form::Set_No_Permission() {
  if (!f_started) return;
  if (O_Menu_Item* item = Current_Item())
    zyl::Set_No_Permission(*item);
  else
    zyl::Set_No_Permission(*f_menu);
  Show_Node();
}

// The standalone form saves and stays open; the other copies the tree into the caller's list and
// closes.
void TPermission_Form::Save_User_Perm() {
  if (f_standalone) {
    Save_Standalone();
    return;
  }
  // If no tree was loaded the caller's list is left as it was, but the form still closes, with
  // result 1 when modal.
  if (f_started && f_main_menu_perm != nullptr) Collect_Menu_Perms(*f_menu, *f_main_menu_perm);
  if (modal())
    set_modal_result(1);
  else
    close();
}

}  // namespace zyl
