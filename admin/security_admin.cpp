/*
 * Reads, checks and writes the users and groups that the administration edits. Each load, save and
 * delete starts with check_admin_form. A load fills an edit struct from the principal's rows, its
 * module record and its memberships. A save makes its checks, builds a fresh O_User or O_Group
 * with a module record and writes them in one T_Session_Transaction, where a step runs only while
 * the result is still 0. Files cannot be rolled back, so a user's picture kept as a file is
 * written or removed only after the commit. Memberships are one set of rows reached from either
 * side, by user or by group.
 */
#include "admin/security_admin.h"

#include <memory>
#include <set>

#include "database/connections.h"
#include "database/param_table.h"
#include "database/query_prepare.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_lists.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "dictionary/system_services.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

// One row joins a USER_ID, a GROUP_ID and a COMP_ID, so membership belongs to a company and the
// same rows answer for a user's groups and for a group's users.
constexpr std::string_view kMembers = "S_USER_GRP_TBL";

// check_admin_right answers 0 when the right is held and a refusal code otherwise; only the yes or
// no is kept here.
bool Caller_Is_Admin(std::string_view session_id) {
  return check_admin_right(session_id, T_Admin_Need::Administrator) == 0;
}

// The stored principal's type in the module: an administrator by its main row, else its module record.
T_User_Type Stored_Type(O_Security_Class& principal, std::string_view module_id) {
  // The main row is asked first: an administrator counts as one in whatever module is edited, so
  // the module record is not consulted for him.
  if (principal.Local_User_Type == T_User_Type::utADMIN_USER) return T_User_Type::utADMIN_USER;
  return get_module_security(principal, module_id)->User_Type;
}

// The stored principal for an edit form, read into the object: -1225 when it is not stored;
// USER_SECURITY_HIGH for a caller who is no administrator when it is an administrator or a super user
// of the module. Its type in the module comes back.
T_Result Load_For_Edit(std::string_view session_id, O_Security_Class& principal, std::string_view id,
                       std::string_view module_id, T_User_Type& type) {
  // The session, company and id have to be on the object before the load, which finds the rows by
  // them.
  principal.session_id = std::string(session_id);
  principal.Comp_Id = get_session_comp_id(session_id);
  principal.SetId(id);
  // Whatever code the load gives, the caller sees -1225. Load_User_Edit passes it on with the id
  // already in the edit, which is how a form starts a new user.
  if (load_security_object(session_id, principal) != 0) return -1225;
  // Set before the rights are checked, because the refusal below depends on the stored type and
  // not on anything typed.
  type = Stored_Type(principal, module_id);
  if (Caller_Is_Admin(session_id)) return 0;
  // This looks only at the principal's own type. A normal user who belongs to an administrators'
  // group passes here and is left to the check that follows.
  if (type == T_User_Type::utADMIN_USER || Is_Super_User_Type(type)) return USER_SECURITY_HIGH;
  // An administrator or super user through a group is one as well.
  return check_principal_delete(session_id, std::string(1, principal.obj_Type()), principal.Id());
}

// The membership column of the other side: a user's groups or a group's users.
T_Strings Read_Members(std::string_view session_id, std::string_view key_field, std::string_view id,
                       std::string_view other_field) {
  // The two field names go into the SQL as they are, so they must be column names fixed in the
  // code; the id and the company are quoted by Sql_Literal.
  O_Query query;
  query.SQL = {"Select A." + std::string(other_field), "From &" + std::string(kMembers) + " A",
               "Where A." + std::string(key_field) + " = " + Sql_Literal(id),
               "And A.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
               "Order By A." + std::string(other_field)};
  // A query that does not open gives the same empty list as a principal without memberships.
  T_Strings ids;
  if (query.Open_Query(session_id) != 0) return ids;
  for (query.First(); !query.Eof(); query.Next()) ids.push_back(query.AsText_trim(std::string(other_field)));
  return ids;
}

// Replaces the membership rows of one side in the session's company; the first failure's code. Each
// other side must be stored (a user's groups are groups, a group's members users): -1225 otherwise.
// A user is given no group with more power than the caller may hand out (check_group_grant).
T_Result Write_Members(std::string_view session_id, std::string_view key_field, std::string_view id,
                       std::string_view other_field, const T_Strings& others) {
  // Works by deleting and adding again, so it has to run inside the caller's transaction: a
  // failure halfway then brings the old rows back. An empty list simply removes the memberships,
  // as Delete_Group uses it.
  const std::string comp = get_session_comp_id(session_id);
  // The other side's column tells the direction: GROUP_ID means a user's groups are written,
  // USER_ID means a group's members are.
  const bool groups = other_field == "GROUP_ID";
  // Every id is looked up before the delete, so an unknown one leaves the rows untouched. The key
  // joins type and id: group SALES is sought as "G;SALES", user ALI as "U;ALI". Blank grid rows
  // are passed over here and in the writing loop.
  for (const std::string& other : others)
    if (!Trim_Text(other).empty() &&
        Get_Rec_Fld_Text(session_id, "S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID",
                         std::string(groups ? "G;" : "U;") + Trim_Text(other))
            .empty())
      return -1225;
  // Asked before the delete as well, so a refused grant changes nothing.
  if (groups)
    if (const T_Result refused = check_group_grant(session_id, others); refused != 0) return refused;
  // The company is part of the condition: memberships the same principal has in other companies
  // stay.
  T_Result result = Delete_Recs_Where(session_id, kMembers,
                                      std::string(key_field) + " = " + Sql_Literal(id) + " And COMP_ID = " +
                                          Sql_Literal(comp));
  // The result of the delete is carried into the loop, so a failed delete adds no row and the
  // first failing add ends it.
  for (const std::string& other : others) {
    if (result != 0) break;
    if (Trim_Text(other).empty()) continue;
    O_Flds row;
    row.Add_Text_Fld(std::string(key_field), id);
    row.Add_Text_Fld(std::string(other_field), Trim_Text(other));
    row.Add_Text_Fld("COMP_ID", comp);
    result = Add_Rec(session_id, "00", kMembers, row);
  }
  return result;
}

// The menu permissions of a principal for the save: a normal one writes each edited module list,
// any other type loses its rows of the module.
T_Result Write_Menu_Perms(std::string_view session_id, std::string_view obj_type, std::string_view id,
                          T_User_Type type, std::string_view module_id, const O_Main_Menu_Perm_list* perms) {
  // Permission rows count only for a normal user. Changing a user from normal to data entry, for
  // example, deletes his rows of this module and ignores the edited lists.
  const std::string comp = get_session_comp_id(session_id);
  if (type != T_User_Type::utNORMAL_USER)
    return delete_user_perm_rows(session_id, module_id, comp, id, obj_type);
  // No lists means the permissions were not edited: the stored rows stay.
  if (perms == nullptr) return 0;
  for (int i = 0; i < perms->count(); ++i) {
    const O_main_Menu_Perm* list = perms->Get_Item(i);
    // An empty list is skipped, not saved as "no permissions", so the stored rows of its module
    // are not touched by it.
    if (list == nullptr || list->count() == 0) continue;
    if (const T_Result r = save_menu_perms(session_id, *list, comp, id, obj_type); r != 0) return r;
  }
  return 0;
}

}  // namespace

// Finding "G_" at position 0 is a prefix test after trimming and upper-casing: " g_sales" is such
// an id, "GX" and "MG_1" are not.
bool Is_Group_Rows_Id(std::string_view id) { return Upper_Text(Trim_Text(id)).rfind("G_", 0) == 0; }

// A super user of the main module is let through here; the finer limits on what he may edit are
// left to the functions that follow.
T_Result check_admin_form(std::string_view session_id) {
  return check_admin_right(session_id, T_Admin_Need::Admin_Or_Module_Super);
}

// A user is compared by id without regard to case or outer blanks; a group is looked up in the
// session user's own groups. When the session has no user to load, the answer is false.
bool Concerns_Session_User(std::string_view session_id, bool group, std::string_view id) {
  const std::unique_ptr<O_User> me = load_session_user(session_id);
  if (me == nullptr) return false;
  if (!group) return Trim_Upper(me->Id()) == Trim_Upper(id);
  return me->Security_Groups().Get(id) != nullptr;
}

// Three kinds of super user share item 1, so the mapping does not run both ways:
// utCOMPANY_SUPER_USER shows as 1, and item 1 is read back as utMODULE_COMPANY_SUPER_USER.
int User_Type_Radio_Item(T_User_Type type) {
  switch (type) {
    case T_User_Type::utADMIN_USER:
      return 0;
    case T_User_Type::utMODULE_COMPANY_SUPER_USER:
    case T_User_Type::utMODULE_SUPER_USER:
    case T_User_Type::utCOMPANY_SUPER_USER:
      return 1;
    case T_User_Type::utDATA_ENTRY_USER:
      return 3;
    case T_User_Type::utQUERY_REPORT_USER:
      return 4;
    default:
      return 2;
  }
}

// An item outside the list, such as -1 for no selection, becomes a normal user and so never gives
// extra power.
T_User_Type Radio_Item_User_Type(int item) {
  switch (item) {
    case 0:
      return T_User_Type::utADMIN_USER;
    case 1:
      return T_User_Type::utMODULE_COMPANY_SUPER_USER;
    case 3:
      return T_User_Type::utDATA_ENTRY_USER;
    case 4:
      return T_User_Type::utQUERY_REPORT_USER;
    default:
      return T_User_Type::utNORMAL_USER;
  }
}

// Ids are compared trimmed and in upper case: "ali" and " ALI " are duplicates. insert() answers
// false in its second part when the key was already in the set.
T_Result Check_No_Duplicates(const T_Strings& ids) {
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    const std::string key = Trim_Upper(id);
    if (key.empty()) continue;
    if (!seen.insert(key).second) return DUPLICATED_DATA;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Users

namespace {
constexpr std::string_view kUse_Alarm = "_USE_ALARM";
constexpr std::string_view kUser_Style = "_USER_STYLE";
constexpr std::string_view kModule_Comp_User = "S_MODULE_COMP_USER_TBL";

// The user's closing date and language of a module in the running company: his row of the
// module-company users' table, which the log-in reads. A location without the table keeps none (0).
T_Result Write_Module_Comp_User(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                                std::string_view close_date, T_Language language) {
  // Only the two codes for an absent table count as success; any other failure is passed on and
  // ends the caller's save.
  const T_Result found = Table_Exist_By_Name(session_id, kModule_Comp_User);
  if (found != 0) return found == DB_TABLE_MISSING || found == QUERY_NAME_UNKNOWN ? 0 : found;
  O_Flds key;
  key.Add_Text_Fld("MODULE_ID", module_id);
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("USER_ID", user_id);
  O_Flds data;
  data.Add_Date_Fld("CLOSE_DATE", std::string(close_date));
  data.Add_Num_Fld("LANGUAGE", Language2Int(language));
  return Save_Rec(session_id, "00", kModule_Comp_User, data, key);
}
}  // namespace

T_Result Load_User_Edit(std::string_view session_id, std::string_view id, std::string_view module_id,
                        T_User_Edit& edit) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  // Cleared only after the right is granted, so a refused caller's struct is left as it was. The
  // id and module are set before the load so that they survive an unknown id.
  edit = T_User_Edit{};
  edit.id = Trim_Text(id);
  edit.module_id = std::string(module_id);
  O_User user;
  T_User_Type type = T_User_Type::utNORMAL_USER;
  if (const T_Result r = Load_For_Edit(session_id, user, edit.id, module_id, type); r != 0) return r;
  edit.aname = user.Name.AText();
  edit.lname = user.Name.LText();
  edit.type = type;
  edit.language = user.Language;
  edit.held = user.Held;
  edit.has_config = user.Has_Defaults;
  edit.password_expires = user.password_has_expire;
  edit.site_id = user.Site_Id;
  edit.site_is_prefix = user.Site_is_Prefix;
  // The closing date (and language) of the module in this company, when the user has that row.
  load_user_module_comp(user, module_id);
  // This has to follow load_user_module_comp, which brings the date of this company into the
  // module record read here.
  edit.close_date = get_module_security(user, module_id)->Close_Date;
  // Only the stored text "1" switches the alarms on; a missing parameter reads as off.
  edit.check_alarm = Boolean2Logic(Trim_Text(Get_Param_Value(session_id, edit.id, kUse_Alarm)) == "1");
  edit.style = Trim_Text(Get_Param_Value(session_id, edit.id, kUser_Style));
  edit.groups = Read_Members(session_id, "USER_ID", edit.id, "GROUP_ID");
  // No picture, or stored bytes that are none, show no picture.
  if (const T_Result r = Load_User_Picture(session_id, edit.id, edit.picture);
      r != 0 && r != -1106 && r != NOT_A_USER_PICTURE)
    return r;
  return 0;
}

// Typing in either box counts as a change. With only the confirmation filled, the empty password
// goes through the rules too. The rules come before the comparison, so a password that breaks one
// gets that rule's code even when the two boxes also differ.
T_Result Check_Typed_Password(std::string_view session_id, std::string_view user_id, std::string_view password,
                              std::string_view confirmation) {
  if (password.empty() && confirmation.empty()) return 0;
  if (const T_Result r = check_new_password_rules(session_id, user_id, password); r != 0) return r;
  return password == confirmation ? 0 : PASSWORD_NOT_MATCHED;
}

// All checks on the typed data that need no write come first, then the transaction with the rows,
// then what cannot be rolled back. Group ids and grants are checked later, inside Write_Members,
// where a refusal rolls everything back.
T_Result Save_User(std::string_view session_id, const T_User_Edit& edit) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string id = Trim_Text(edit.id);
  if (id.empty()) return -1174;  // "Key is empty"
  // The user as stored now. It tells whether this is a new user and keeps the old owner, type and
  // password hash for the steps below.
  O_User stored;
  stored.session_id = std::string(session_id);
  stored.Comp_Id = get_session_comp_id(session_id);
  stored.SetId(id);
  const bool exists = load_security_object(session_id, stored) == 0;
  // Tested for new users only, so one stored earlier under such an id can still be edited.
  if (!exists && Is_Group_Rows_Id(id)) return INVALID_USER_ID;
  const bool typed = !edit.password.empty() || !edit.confirmation.empty();
  // A new user has no stored hash to keep, so saving him without a password is refused with the
  // code for a short one.
  if (!exists && !typed) return PASSWORD_TOO_SHORT;
  if (const T_Result r = Check_Typed_Password(session_id, id, edit.password, edit.confirmation); r != 0) return r;
  if (const T_Result r = Check_No_Duplicates(edit.groups); r != 0) return r;
  // The date must come through Parse_Date_Text unchanged: a text it would rewrite or drop is
  // refused, not quietly converted. An empty date means there is no closing date.
  if (!Trim_Text(edit.close_date).empty() && Parse_Date_Text(edit.close_date) != Trim_Text(edit.close_date))
    return INVALID_DATE;
  // An emptied picture passes, since that is how a picture is removed.
  if (edit.picture_changed && !edit.picture.empty() && !Is_User_Picture(edit.picture)) return NOT_A_USER_PICTURE;
  const bool is_admin = edit.type == T_User_Type::utADMIN_USER;
  // Nobody changes his own type.
  if (exists && id == get_session_user_id(session_id) && Stored_Type(stored, edit.module_id) != edit.type)
    return USER_SECURITY_HIGH;

  // A second object is filled instead of changing the stored one, which is still needed for its
  // old hash and for the delete.
  O_User user;
  user.session_id = std::string(session_id);
  user.Comp_Id = stored.Comp_Id;
  user.SetId(id);
  user.Name.Assign(edit.aname, edit.lname);
  // An existing owner mark is kept: Delete_User refuses a user marked "S", and writing "U" over it
  // would lift that protection.
  user.Owner = exists && !Trim_Text(stored.Owner).empty() ? stored.Owner : "U";
  // The main row knows only administrator or normal. A data entry user is saved as utNORMAL_USER
  // here and as utDATA_ENTRY_USER in his module record.
  user.Local_User_Type = is_admin ? T_User_Type::utADMIN_USER : T_User_Type::utNORMAL_USER;
  user.Language = edit.language;
  user.Has_Defaults = edit.has_config;
  user.Site_Id = edit.site_id;
  user.Site_is_Prefix = edit.site_is_prefix;
  user.Held = edit.held;
  user.password_has_expire = edit.password_expires;
  // The new object starts without the stored password, so the old hash is carried over when
  // nothing was typed.
  if (typed)
    user.Set_Password(edit.password);
  else
    user.Password_Hash(stored.Password_Hash());
  // Stays null for an administrator; the steps below test it to leave out the module record.
  O_Module_Security_Class* record = nullptr;
  if (!is_admin) {
    record = new O_Module_Security_Class(&user, edit.module_id);  // the user owns it
    record->User_Type = edit.type;
    record->Close_Date = edit.close_date;
    record->Language = edit.language;
  }

  // A picture kept in the database goes in with the user's rows; a file is written once they are in.
  const bool picture_file = User_Pictures_As_Files(session_id);
  // Done before the transaction opens, so a failure here has nothing to roll back.
  if (edit.picture_changed)
    if (const T_Result r = Prepare_User_Pictures(session_id); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = 0;
  // An administrator needs no module, permission or group rows: it is written afresh.
  if (exists && is_admin) result = delete_security_object(stored);
  // The main row goes first and the rest follows only when it was accepted.
  if (result == 0) result = save_security_object(user);
  if (result == 0 && record != nullptr) result = save_module_security(*record);
  if (result == 0 && !is_admin) result = Write_Members(session_id, "USER_ID", id, "GROUP_ID", edit.groups);
  if (result == 0 && !is_admin)
    result = Write_Menu_Perms(session_id, "U", id, edit.type, edit.module_id, edit.perms);
  // Written for administrators too, after the delete above, so the row holds the typed date and
  // language.
  if (result == 0)
    result = Write_Module_Comp_User(session_id, edit.module_id, id, Trim_Text(edit.close_date), edit.language);
  if (result == 0 && !is_admin && edit.levels != nullptr)
    result = Save_User_Dict_Levels(session_id, edit.module_id, id, *edit.levels);
  // The alarm is kept for the running company, while the style below is stored under "NO" for the
  // company and so holds in all of them.
  if (result == 0)
    result = Save_Param_Value(session_id, "00", stored.Comp_Id, id, kUse_Alarm,
                              edit.check_alarm == LOGIC_TRUE ? "1" : "0");
  if (result == 0 && !Trim_Text(edit.style).empty())
    result = Save_Param_Value(session_id, "00", "NO", id, kUser_Style, Trim_Text(edit.style));
  // The first hash is the one being replaced; it is still the old one because the new password was
  // set on the other object.
  if (result == 0 && typed) result = record_new_password(session_id, id, stored.Password_Hash(), edit.password);
  // A picture in the database shares the transaction, so a later rollback drops it with the rows.
  if (result == 0 && edit.picture_changed && !picture_file) result = Save_User_Picture(session_id, id, edit.picture);
  if (result != 0) {
    work.Rollback(result);
    // The levels read again inside the unit of work are not the stored ones any more.
    if (!is_admin && edit.levels != nullptr) Reload_Dict_Close_Levels(session_id);
    return result;
  }
  result = work.Commit();
  // The file is touched only once the rows are certain. If writing it fails, its code comes back
  // although the user's rows are already committed.
  if (result == 0 && edit.picture_changed && picture_file) result = Save_User_Picture(session_id, id, edit.picture);
  // The logged-in user's own closing date holds at once.
  if (result == 0 && record != nullptr && id == get_session_user_id(session_id) && Current_User().Id() == id)
    if (O_Module_Security_Class* own = get_module_security(Current_User(), edit.module_id))
      own->Close_Date = edit.close_date;
  return result;
}

// Takes the same order as the save: rows and a database picture in one transaction, a picture file
// after the commit.
T_Result Delete_User(std::string_view session_id, std::string_view id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  O_User user;
  user.session_id = std::string(session_id);
  user.Comp_Id = get_session_comp_id(session_id);
  user.SetId(Trim_Text(id));
  if (load_security_object(session_id, user) != 0) return -1225;
  if (user.Owner == "S") return USER_SECURITY_HIGH;  // a user the system made stays
  // Asked once, before anything is deleted, and used for both places where the picture may go.
  const bool picture_file = User_Pictures_As_Files(session_id);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = delete_security_object(user);
  if (result == 0 && !picture_file) result = Delete_User_Picture(session_id, user.Id());
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  result = work.Commit();
  if (result == 0 && picture_file) result = Delete_User_Picture(session_id, user.Id());
  return result;
}

// ---------------------------------------------------------------------------------------------
// Groups

T_Result Load_Group_Edit(std::string_view session_id, std::string_view id, std::string_view module_id,
                         T_Group_Edit& edit) {
  // Works like Load_User_Edit: an unknown id gives -1225 with the id and module already in the
  // edit.
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  edit = T_Group_Edit{};
  edit.id = Trim_Text(id);
  edit.module_id = std::string(module_id);
  O_Group group;
  T_User_Type type = T_User_Type::utNORMAL_USER;
  if (const T_Result r = Load_For_Edit(session_id, group, edit.id, module_id, type); r != 0) return r;
  edit.aname = group.Name.AText();
  edit.lname = group.Name.LText();
  edit.type = type;
  edit.language = group.Language;
  edit.has_config = group.Has_Defaults;
  edit.for_all_users = group.for_all_users;
  // The same membership rows as a user's groups, read from the group's side.
  edit.members = Read_Members(session_id, "GROUP_ID", edit.id, "USER_ID");
  return 0;
}

// The stored group is not read first, as nothing of it has to be carried over: a group has no
// password here and its owner mark is written as "U" each time.
T_Result Save_Group(std::string_view session_id, const T_Group_Edit& edit) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string id = Trim_Text(edit.id);
  if (id.empty()) return -1174;
  if (const T_Result r = Check_No_Duplicates(edit.members); r != 0) return r;
  O_Group group;
  group.session_id = std::string(session_id);
  group.Comp_Id = get_session_comp_id(session_id);
  group.SetId(id);
  group.Name.Assign(edit.aname, edit.lname);
  group.Owner = "U";
  const bool is_admin = edit.type == T_User_Type::utADMIN_USER;
  group.Local_User_Type = is_admin ? T_User_Type::utADMIN_USER : T_User_Type::utNORMAL_USER;
  group.Language = edit.language;
  group.Has_Defaults = edit.has_config;
  group.for_all_users = edit.for_all_users;
  // Made for an administrators' group as well, unlike in Save_User, where an administrator gets no
  // module record.
  auto* record = new O_Module_Security_Class(&group, edit.module_id);  // the group owns it
  record->User_Type = edit.type;
  record->Language = edit.language;

  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // Each step runs only when the one before it succeeded: a refused main row writes nothing else.
  T_Result result = save_security_object(group);
  if (result == 0) result = save_module_security(*record);
  if (result == 0) result = Write_Menu_Perms(session_id, "G", id, edit.type, edit.module_id, edit.perms);
  // The member list is replaced last; a member that is not a stored user gives -1225 and rolls the
  // whole group back.
  if (result == 0) result = Write_Members(session_id, "GROUP_ID", id, "USER_ID", edit.members);
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

T_Result Delete_Group(std::string_view session_id, std::string_view id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  O_Group group;
  group.session_id = std::string(session_id);
  group.Comp_Id = get_session_comp_id(session_id);
  group.SetId(Trim_Text(id));
  if (load_security_object(session_id, group) != 0) return -1225;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = delete_security_object(group);
  // An empty list deletes this group's membership rows in the session's company and adds none.
  if (result == 0) result = Write_Members(session_id, "GROUP_ID", group.Id(), "USER_ID", {});
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

}  // namespace zyl
