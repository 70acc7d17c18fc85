/*
 * Builds a menu tree that carries one principal's stored permissions, lets its rights be changed
 * in memory, and copies them back into a permission list. Load_Perm_Menu has to come first, since
 * the other functions work on the items it puts in the tree. Granting and withdrawing touch only
 * the items' own sets, so the list learns of a change when Collect_Menu_Perms runs.
 * Check_Perm_Principal stands apart: loading does not call it, so a caller that needs the check
 * makes it itself.
 */
#include "admin/perm_editor.h"

#include <functional>
#include <memory>

#include "admin/security_admin.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "shell/active_menu.h"
#include "shell/menu_copy.h"

namespace zyl {

namespace {

using K = T_Perm_Type;

// Takes the item itself first, then each son with its whole branch: for A with sons B and C, where
// B has a son D, the order is A, B, D, C.
void For_Each_Below(O_Menu_Item& item, const std::function<void(O_Menu_Item&)>& action) {
  action(item);
  for (int i = 0; i < item.Count(); ++i) For_Each_Below(*item.Get_Item(i), action);
}

// The menu as it is now: built afresh, so an item made since the program started (a new JV type's)
// is in the tree; the kept copy of the start serves only when nothing can be built.
T_Result Copy_Module_Menu(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                          o_main_menu& into) {
  // The items are copied because a fresh menu is destroyed on return, and because changes made in
  // the editor must not reach the kept menu. Nothing is cleared in `into`, so a second call
  // appends its items after the first's.
  std::unique_ptr<o_main_menu> fresh = build_module_comp_menu(session_id, module_id, comp_id, "");
  if (!fresh) load_module_comp_menu(session_id, module_id, comp_id, "");
  const o_main_menu* source = fresh ? fresh.get() : Main_Menu_List().Get_Module_Comp_Menu(module_id, comp_id, "");
  if (source == nullptr) return -1225;  // "Data is not exist"
  for (int i = 0; i < source->Count(); ++i) into.add(Copy_Menu_Item(*source->Get_item(i), into));
  return 0;
}

}  // namespace

// An empty set has two meanings, told apart by `keep`: NO_ACCESS offers no box, SECURITY_ACCESS
// leaves the boxes alone. `keep` is cleared first, so a caller can reuse one variable from node to
// node.
t_perm_type_set Editable_Kinds(T_Access_Type access, bool& keep) {
  keep = false;
  switch (access) {
    case T_Access_Type::NO_ACCESS:
      return {};
    case T_Access_Type::READ_WRITE_ACCESS:
      return {K::ptACCESS_PERM, K::ptADD_PERM, K::ptUPD_PERM, K::ptDEL_PERM, K::ptPRN_PERM};
    case T_Access_Type::REPORT_ACCESS:
      return {K::ptACCESS_PERM, K::ptPRN_PERM, K::ptDISP_PERM, K::ptCustomize_Report_Perm};
    case T_Access_Type::PROCESS_ACCESS:
      return {K::ptACCESS_PERM};
    case T_Access_Type::SECURITY_ACCESS:
      keep = true;
      return {};
    case T_Access_Type::ALL_ACCESS:
      break;
  }
  return {K::ptADD_PERM,  K::ptUPD_PERM,    K::ptDEL_PERM,             K::ptDISP_PERM,
          K::ptPRN_PERM,  K::ptACCESS_PERM, K::ptCustomize_Report_Perm};
}

void Apply_Kind(O_Menu_Item& item, T_Perm_Type kind, T_Logic value) {
  For_Each_Below(item, [&](O_Menu_Item& each) { each.Perm().Put(kind, value); });
  // Done after the branch, on the top item only. Granting Add on a parent with two sons gives all
  // three Add, but Access here to the parent alone; withdrawing a kind leaves Access untouched
  // unless it is the kind withdrawn.
  if (value == LOGIC_TRUE) item.Perm().Put(K::ptACCESS_PERM, LOGIC_TRUE);
}

void Set_Full_Permission(o_main_menu& menu) {
  menu.For_Each_Item([](O_Menu_Item& item) { item.Perm().Set_Full_Permission(); });
}

void Set_No_Permission(o_main_menu& menu) {
  menu.For_Each_Item([](O_Menu_Item& item) { item.Perm().Set_no_Permission(); });
}

void Set_Full_Permission(O_Menu_Item& branch) {
  For_Each_Below(branch, [](O_Menu_Item& item) { item.Perm().Set_Full_Permission(); });
}

void Set_No_Permission(O_Menu_Item& branch) {
  For_Each_Below(branch, [](O_Menu_Item& item) { item.Perm().Set_no_Permission(); });
}

// Access climbs one level in a run, because a parent is looked at before its sons have been given
// theirs. With A over B over C and only C holding Add, B gains Access and A does not.
void Collect_Menu_Perms(o_main_menu& menu, O_main_Menu_Perm& perms) {
  // For_Each_Item visits an item before its sons: parents before children.
  menu.For_Each_Item([&](O_Menu_Item& item) {
    for (int i = 0; i < item.Count(); ++i)
      if (item.Get_Item(i)->Perm().Has_One_True() == LOGIC_TRUE) {
        item.Perm().Put(K::ptACCESS_PERM, LOGIC_TRUE);
        break;
      }
    // An entry already in the list is overwritten, so collecting the same tree twice adds no
    // second entry. An item holding no kind gets an entry here too.
    O_Menu_Item_Perm* entry = perms.Get(item.Id());
    if (entry == nullptr) {
      auto made = std::make_unique<O_Menu_Item_Perm>(item.Access_Type());
      made->menu_Id = item.Id();
      entry = perms.Add(std::move(made));
    }
    entry->Perm->Assign(&item.Perm());
  });
}

T_Result Check_Perm_Principal(std::string_view session_id, std::string_view obj_type, std::string_view id,
                              std::string_view module_id, std::string& aname, std::string& lname,
                              T_User_Type* main_type, T_Result not_normal, std::string_view comp_id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  // A super user who is no administrator may not raise his own rights, nor his groups'.
  if (Concerns_Session_User(session_id, obj_type == "G", id) &&
      check_admin_right(session_id, T_Admin_Need::Administrator) != 0)
    return USER_SECURITY_HIGH;
  std::unique_ptr<O_Security_Class> principal;
  if (obj_type == "G")
    principal = std::make_unique<O_Group>();
  else
    principal = std::make_unique<O_User>();
  principal->session_id = std::string(session_id);
  principal->Comp_Id = Trim_Text(comp_id).empty() ? get_session_comp_id(session_id) : std::string(comp_id);
  principal->SetId(id);
  // Whatever the load answered, the caller sees -1225. The names are filled only after this point,
  // so an earlier refusal leaves them as they were, while a `not_normal` answer still brings them
  // back.
  if (load_security_object(session_id, *principal) != 0) return -1225;
  aname = principal->Name.AText();
  lname = principal->Name.LText();
  if (main_type != nullptr) *main_type = principal->Local_User_Type;
  if (principal->Local_User_Type != T_User_Type::utNORMAL_USER) return not_normal;
  // Below an administrator the type is the module's.
  const O_Module_Security_Class* record = get_module_security(*principal, module_id);
  // Replaces the main row's type written above: a user normal on the main row but a super user in
  // the module comes back as a super user, with `not_normal` as the answer.
  if (main_type != nullptr) *main_type = record->User_Type;
  return record->User_Type == T_User_Type::utNORMAL_USER ? 0 : not_normal;
}

T_Result Load_Perm_Menu(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                        std::string_view obj_type, std::string_view principal_id, bool with_sys_menus,
                        o_main_menu& menu, O_main_Menu_Perm* perms) {
  menu.session_id = std::string(session_id);
  menu.Id = Upper_Text(module_id);
  menu.Module_Id = Upper_Text(module_id);
  menu.Comp_Id = std::string(comp_id);
  const T_Result result = Copy_Module_Menu(session_id, module_id, comp_id, menu);
  if (result != 0) return result;
  // The answer is dropped on purpose of the flow: the module's own menu is already in the tree and
  // is shown even when "00" has none.
  Copy_Module_Menu(session_id, "00", comp_id, menu);
  if (with_sys_menus) Add_System_Tools_Menu(menu);
  if (perms != nullptr) perms->Module_Id = menu.Module_Id;
  // Comes last because permissions are laid on items already in the tree; a branch added after
  // this call would not receive them.
  return apply_menu_perms(false, obj_type, principal_id, T_User_Type::utNORMAL_USER, menu, perms);
}

}  // namespace zyl
