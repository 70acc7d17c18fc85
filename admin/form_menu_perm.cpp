/*
 * Finds the menu item behind a form, and reads or replaces the one permission row a principal has
 * on it. Loading and saving both pass through Check_Target before they touch the table, and both
 * build their key with Row_Key, so they meet the same row. Saving deletes and inserts inside one
 * transaction instead of updating.
 */
#include "admin/form_menu_perm.h"

#include "admin/perm_editor.h"
#include "database/records.h"
#include "database/sessions.h"
#include "foundation/basic_session.h"

namespace zyl {

namespace {

constexpr std::string_view kPerm_Table = "S_USER_PERM_TBL";

// The menu id is upper-cased and the user id trimmed exactly as in the row Save_Form_Menu_Perm
// inserts; if the two differed, a save would miss the old row. The module is not part of the key,
// so a row is matched whatever module it carries.
void Row_Key(const T_Form_Menu_Target& target, std::string_view obj_type, std::string_view id, O_Flds& key) {
  key.Add_Text_Fld("COMP_ID", target.comp_id);
  key.Add_Text_Fld("MENU_ID", Trim_Upper(target.menu_id));
  key.Add_Text_Fld("USER_ID", Trim_Text(id));
  key.Add_Text_Fld("OBJ_TYPE", obj_type);
}

// Anything but "G" counts as a user, an empty kind included.
std::string Obj_Type_Of(std::string_view obj_type) { return Trim_Upper(obj_type) == "G" ? "G" : "U"; }

T_Result Check_Target(std::string_view session_id, const T_Form_Menu_Target& target, std::string_view obj_type,
                      std::string_view id) {
  // Blank ids are refused before any look-up, so no key with an empty menu or user reaches the
  // table.
  if (Trim_Text(target.menu_id).empty() || Trim_Text(id).empty()) return -1225;  // "Data is not exist"
  // The names and the type are filled by the check but not needed here; only its result counts.
  std::string aname;
  std::string lname;
  T_User_Type type = T_User_Type::utNORMAL_USER;
  return Check_Form_Menu_Principal(session_id, target.module_id, obj_type, id, aname, lname, type);
}

}  // namespace

O_Menu_Item* Find_Form_Menu_Item(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                                 std::string_view sub_menu_id, std::string_view form_id,
                                 std::string_view second_form_id, std::string_view dict_id) {
  // get_form_menu_id asks its form id first and its form name second.
  std::string menu_id;
  get_form_menu_id(session_id, module_id, comp_id, sub_menu_id, second_form_id, form_id, dict_id, menu_id);
  // The id alone tells whether something was found.
  if (menu_id.empty()) return nullptr;
  return Main_Menu_List().Get_Menu_Item(module_id, comp_id, menu_id, sub_menu_id);
}

T_Result Check_Form_Menu_Principal(std::string_view session_id, std::string_view module_id,
                                   std::string_view obj_type, std::string_view id, std::string& aname,
                                   std::string& lname, T_User_Type& type) {
  return Check_Perm_Principal(session_id, Obj_Type_Of(obj_type), Trim_Text(id), module_id, aname, lname, &type,
                              NOT_NORMAL_USER);
}

T_Result Load_Form_Menu_Perm(std::string_view session_id, const T_Form_Menu_Target& target,
                             std::string_view obj_type, std::string_view id, std::string& letters) {
  // Cleared first, so a refusal or failure cannot leave the letters of an earlier principal with
  // the caller.
  letters.clear();
  const std::string kind = Obj_Type_Of(obj_type);
  if (const T_Result refused = Check_Target(session_id, target, kind, id); refused != 0) return refused;
  O_Flds key;
  Row_Key(target, kind, id, key);
  O_Flds row;
  const T_Result r = Read_Row_By_Flds(session_id, kPerm_Table, "A.PERMISSION", &row, "", &key, false, "");
  // The caller cannot tell a missing row from one with an empty PERMISSION: both answer 0 with no
  // letters.
  if (r == -1225) return 0;  // no row: nothing granted
  if (r != 0) return r;
  letters = Trim_Text(row.get_text("PERMISSION"));
  return 0;
}

T_Result Save_Form_Menu_Perm(std::string_view session_id, const T_Form_Menu_Target& target,
                             std::string_view obj_type, std::string_view id, std::string_view letters) {
  const std::string kind = Obj_Type_Of(obj_type);
  if (const T_Result refused = Check_Target(session_id, target, kind, id); refused != 0) return refused;
  // Opened before the delete, so a failing insert can bring the old row back.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Row_Key(target, kind, id, key);
  T_Result r = Delete_Rows(session_id, kPerm_Table, &key, "");
  if (r == 0) {
    O_Flds row;
    // Besides the key columns the new row stores the module, the main id and the access type,
    // taken from the target as it is now.
    row.Add_Text_Fld("COMP_ID", target.comp_id);
    row.Add_Text_Fld("MODULE_ID", target.module_id);
    row.Add_Text_Fld("USER_ID", Trim_Text(id));
    row.Add_Text_Fld("OBJ_TYPE", kind);
    row.Add_Text_Fld("MENU_ID", Trim_Upper(target.menu_id));
    row.Add_Text_Fld("MAIN_ID", target.main_id);
    row.Add_Text_Fld("ACCESSTYPE", Access_Type2Text(target.access));
    row.Add_Text_Fld("PERMISSION", letters);
    r = Add_Rec(session_id, target.module_id, kPerm_Table, row);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  // A failing commit becomes the result of the save.
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
