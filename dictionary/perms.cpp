/*
 * Holds the rights on menu items and forms as sets of permission kinds, and keeps them as rows of
 * S_User_Perm_Tbl. A PERMISSION text is either letters or older digits whose positions depend on
 * the access type, so the access type must be in place before the text is decoded. Lists of menu
 * item permissions are filled by load_menu_perms and written back by save_menu_perms. A question
 * about a form first looks at the user's type, which may grant everything, then finds the form's
 * menu item and reads the user's row for it, with a second try under another module when a
 * resolver is set.
 */
#include "dictionary/perms.h"

#include <array>
#include <utility>

#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/admin_rights.h"
#include "dictionary/menus.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"

namespace zyl {

namespace {

// The kinds the positions of an older digit text grant, by access type. A kind not listed for the
// access type keeps its state; a listed position beyond the end of the text removes its kind.
struct Old_Format_Positions {
  T_Access_Type access;
  // The index is the digit's position less one, so changing the order changes what texts already
  // stored grant.
  std::array<T_Perm_Type, 6> kinds;
  // Rows with fewer than six kinds leave the rest of the array value-initialised; the count keeps
  // those slots from being read as real kinds.
  int count;
};

constexpr Old_Format_Positions kOldFormat[] = {
    {T_Access_Type::READ_WRITE_ACCESS,
     {T_Perm_Type::ptADD_PERM, T_Perm_Type::ptUPD_PERM, T_Perm_Type::ptDEL_PERM, T_Perm_Type::ptPRN_PERM,
      T_Perm_Type::ptACCESS_PERM},
     5},
    {T_Access_Type::SECURITY_ACCESS,
     {T_Perm_Type::ptADD_PERM, T_Perm_Type::ptUPD_PERM, T_Perm_Type::ptDEL_PERM, T_Perm_Type::ptPRN_PERM,
      T_Perm_Type::ptACCESS_PERM},
     5},
    {T_Access_Type::REPORT_ACCESS,
     {T_Perm_Type::ptDISP_PERM, T_Perm_Type::ptPRN_PERM, T_Perm_Type::ptCustomize_Report_Perm,
      T_Perm_Type::ptACCESS_PERM},
     4},
    {T_Access_Type::PROCESS_ACCESS, {T_Perm_Type::ptACCESS_PERM}, 1},
    {T_Access_Type::ALL_ACCESS,
     {T_Perm_Type::ptADD_PERM, T_Perm_Type::ptUPD_PERM, T_Perm_Type::ptDEL_PERM, T_Perm_Type::ptPRN_PERM,
      T_Perm_Type::ptCustomize_Report_Perm, T_Perm_Type::ptACCESS_PERM},
     6},
};

// Set_Letters_Text and Assign walk this table to overwrite the whole set. A kind left out of it
// would keep its previous state through both, so a new kind has to be added here too.
constexpr T_Perm_Type kAllKinds[] = {
    T_Perm_Type::ptVOID_PERM,   T_Perm_Type::ptADD_PERM,
    T_Perm_Type::ptUPD_PERM,    T_Perm_Type::ptDEL_PERM,
    T_Perm_Type::ptDISP_PERM,   T_Perm_Type::ptPRN_PERM,
    T_Perm_Type::ptACCESS_PERM, T_Perm_Type::ptCustomize_Report_Perm,
};

// The function-local static is built on first use, so a resolver can be registered during static
// initialisation of another unit. Until one is set it is an empty function, which callers must
// test before calling because calling it would throw.
std::function<std::string(std::string_view, std::string_view, std::string_view)>& Dict_Module_Resolver() {
  static std::function<std::string(std::string_view, std::string_view, std::string_view)> resolver;
  return resolver;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Perms

std::unique_ptr<O_Perms> O_Perms::CreateNormal(T_Access_Type access) {
  return std::make_unique<O_Perms>(access);
}

// Set_Full_Permission also sets the access type, so the object ends as ALL_ACCESS whatever access
// was passed in.
std::unique_ptr<O_Perms> O_Perms::CreateSuper(T_Access_Type access) {
  auto perms = CreateNormal(access);
  perms->Set_Full_Permission();
  return perms;
}

std::unique_ptr<O_Perms> O_Perms::CreateInput() {
  auto perms = CreateNormal(T_Access_Type::READ_WRITE_ACCESS);
  perms->f_set = {T_Perm_Type::ptADD_PERM, T_Perm_Type::ptUPD_PERM, T_Perm_Type::ptDEL_PERM,
                  T_Perm_Type::ptPRN_PERM};
  return perms;
}

std::unique_ptr<O_Perms> O_Perms::CreateOutput() {
  auto perms = CreateNormal(T_Access_Type::REPORT_ACCESS);
  perms->f_set = {T_Perm_Type::ptDISP_PERM, T_Perm_Type::ptPRN_PERM, T_Perm_Type::ptACCESS_PERM,
                  T_Perm_Type::ptCustomize_Report_Perm};
  return perms;
}

// Setting the same type again does nothing and raises no event. A real change clears the
// old-format flag but leaves the granted kinds as they are.
void O_Perms::Access_Type(T_Access_Type access) {
  if (access == f_access) return;
  f_access = access;
  f_old_format = false;
  notify_change();
}

void O_Perms::notify_change() {
  if (change_event) change_event(this);
}

void O_Perms::Set_no_Permission() {
  f_set = No_Perm_Set();
  notify_change();
}

void O_Perms::Set_Full_Permission() {
  f_access = T_Access_Type::ALL_ACCESS;
  f_set = Full_Perm_Set();
  notify_change();
}

// Raises no event, so the methods that change several kinds can call it in a loop and notify once,
// when the set is complete.
void O_Perms::Put_Silent(T_Perm_Type kind, bool on) {
  if (on)
    f_set.include(kind);
  else
    f_set.exclude(kind);
}

void O_Perms::Put(T_Perm_Type kind, T_Logic value) {
  // Any value other than LOGIC_TRUE takes the kind away.
  Put_Silent(kind, value == LOGIC_TRUE);
  notify_change();
}

void O_Perms::astext(std::string_view text) {
  // One "0" or "1" anywhere makes the whole text the digit form, so the letter form must never
  // contain either digit. An empty text has neither and goes the letters way.
  if (Pos_Text("0", text) > 0 || Pos_Text("1", text) > 0)
    Set_Old_Format_Text(text);
  else
    Set_Letters_Text(text);
}

void O_Perms::Set_Letters_Text(std::string_view text) {
  // Each kind is switched on or off by the text, so nothing granted before survives unless the
  // text names it again.
  for (T_Perm_Type kind : kAllKinds) Put_Silent(kind, Perm_In_Text(kind, text) == LOGIC_TRUE);
  notify_change();
}

// Reads the digits by the current access type. With READ_WRITE_ACCESS, "1101" grants adding,
// updating and printing and removes deleting; position 5 lies beyond the four characters, so
// ptACCESS_PERM is removed as well. ptDISP_PERM is not listed for that type and stays as it was.
void O_Perms::Set_Old_Format_Text(std::string_view text) {
  f_old_format = true;
  Put_Silent(T_Perm_Type::ptVOID_PERM, false);
  const int length = Text_Length(text);
  for (const auto& row : kOldFormat) {
    // An access type with no row in the table matches nothing here, so only ptVOID_PERM is changed
    // for it.
    if (row.access != f_access) continue;
    for (int i = 0; i < row.count; ++i) {
      const int pos = i + 1;
      // The length test comes first, so Char_Text_At is not asked for a position past the end.
      Put_Silent(row.kinds[static_cast<std::size_t>(i)],
                 pos <= length && Text2Logic(Char_Text_At(text, pos)) == LOGIC_TRUE);
    }
  }
  notify_change();
}

void O_Perms::Assign(const O_Perms* other) {
  if (other == nullptr) return;
  // When the access type differs this already raises an event, at which point the set is still the
  // old one; the event at the end reports the finished copy.
  Access_Type(other->f_access);
  for (T_Perm_Type kind : kAllKinds) Put_Silent(kind, other->f_set.contains(kind));
  // The older digit form has no letter for ptVOID_PERM, so a copy through letters never holds it.
  Put_Silent(T_Perm_Type::ptVOID_PERM, false);
  // Copied after Access_Type, which clears the flag when the type changes; in the other order the
  // copied value could be lost.
  f_old_format = other->f_old_format;
  notify_change();
}

// Joins the other's kinds to this set and keeps this object's own access type; only the old-format
// flag is taken over from the other.
void O_Perms::Add_Or(const O_Perms* other) {
  if (other == nullptr) return;
  f_old_format = other->f_old_format;
  f_set = Perm_Set_Or(f_set, other->f_set);
  notify_change();
}

void O_Perms::Add_perm_from_flds(const O_Flds& record) {
  // A temporary item is built with the row's access type first, because the digits of PERMISSION
  // are decoded by it. Assign then replaces the type and kinds of this object, and the row's
  // MENU_ID is dropped with the item.
  O_Menu_Item_Perm item(Text2Access_Type(record.AsText("ACCESSTYPE")));
  item.Load_From_Flds(record);
  Assign(item.Perm.get());
}

// A null pointer counts as no permission, so a failed menu item lookup can be asked directly.
T_Logic Perms_Has_One_True(const O_Perms* perms) {
  return perms == nullptr ? LOGIC_FALSE : perms->Has_One_True();
}

std::string Perms_astext(const O_Perms* perms) {
  return perms == nullptr ? std::string() : perms->astext();
}

// ---------------------------------------------------------------------------------------------
// Menu item permissions and their lists

O_Menu_Item_Perm::O_Menu_Item_Perm(T_Access_Type access) : Perm(O_Perms::CreateNormal(access)) {}

void O_Menu_Item_Perm::Load_From_Flds(const O_Flds& record) {
  menu_Id = record.AsText("MENU_ID");
  Perm->astext(record.AsText("PERMISSION"));
}

O_Menu_Item_Perm* O_main_Menu_Perm::Get(std::string_view menu_id) const {
  // Both sides go through Key_Text, so ids that differ only in case or outer blanks are the same
  // menu item.
  const std::string key = Key_Text(menu_id);
  for (int i = 0; i < count(); ++i) {
    O_Menu_Item_Perm* item = get_item(i);
    if (item != nullptr && Key_Text(item->menu_Id) == key) return item;
  }
  return nullptr;
}

O_Menu_Item_Perm* O_main_Menu_Perm::Add(std::unique_ptr<O_Menu_Item_Perm> item) {
  if (item == nullptr) return nullptr;
  // An id occurs once in the list: an item already held under it is removed and the new one takes
  // over, so pointers to the old item must not be kept across this call.
  if (O_Menu_Item_Perm* old = Get(item->menu_Id)) delete_free(indexof(old));
  O_Menu_Item_Perm* added = item.release();
  add(added);
  return added;
}

void O_main_Menu_Perm::merge_perm_from(const O_main_Menu_Perm& other) {
  for (int i = 0; i < other.count(); ++i) {
    const O_Menu_Item_Perm* theirs = other.get_item(i);
    if (theirs == nullptr) continue;
    O_Menu_Item_Perm* mine = Get(theirs->menu_Id);
    if (mine == nullptr) {
      // The new item starts with the other's access type, and the Add_Or below then fills it.
      // Items present on both sides keep their own access type and gain the other's kinds.
      auto item = std::make_unique<O_Menu_Item_Perm>(theirs->Perm->Access_Type());
      item->menu_Id = theirs->menu_Id;
      mine = Add(std::move(item));
    }
    mine->Add_Or(*theirs);
  }
}

void O_main_Menu_Perm::Add_perm_from_flds(const O_Flds& record) {
  auto item = std::make_unique<O_Menu_Item_Perm>(Text2Access_Type(record.AsText("ACCESSTYPE")));
  item->Load_From_Flds(record);
  Add(std::move(item));
}

O_main_Menu_Perm* O_Main_Menu_Perm_list::Get_by_module_id(std::string_view module_id) const {
  const std::string key = Key_Text(module_id);
  for (int i = 0; i < count(); ++i) {
    O_main_Menu_Perm* list = Get_Item(i);
    // Only the argument is normalised here, so a list is found only if its Module_Id is already in
    // Key_Text form.
    if (list != nullptr && list->Module_Id == key) return list;
  }
  return nullptr;
}

// Unlike the menu item list, this one does not look for an existing entry. With two lists of the
// same module, Get_by_module_id answers the one with the lower index.
O_main_Menu_Perm* O_Main_Menu_Perm_list::Add(std::unique_ptr<O_main_Menu_Perm> list) {
  O_main_Menu_Perm* added = list.release();
  add(added);
  return added;
}

// Accepts the null that Menu_Perm_List_Get may answer, so the two can be nested: a missing set of
// lists, module or menu item all end as null.
O_Menu_Item_Perm* Menu_Perm_Get(const O_main_Menu_Perm* list, std::string_view menu_id) {
  return list == nullptr ? nullptr : list->Get(menu_id);
}

O_main_Menu_Perm* Menu_Perm_List_Get(const O_Main_Menu_Perm_list* lists, std::string_view module_id) {
  return lists == nullptr ? nullptr : lists->Get_by_module_id(module_id);
}

// ---------------------------------------------------------------------------------------------
// Permission rows

namespace {

constexpr std::string_view kPermTable = "S_User_Perm_Tbl";

bool Is_Higher(T_User_Type a, T_User_Type b) {
  // The rank is the numeric value of the enumerators, so their order in T_User_Type decides which
  // type wins.
  return static_cast<int>(a) > static_cast<int>(b);
}

bool Is_Admin_Type_Letter(std::string_view letter) {
  const T_User_Type type = Text2User_Type(letter);
  return type == T_User_Type::utCOMPANY_SUPER_USER || type == T_User_Type::utADMIN_USER;
}

// The menu conditions of a statement: "(MENU_ID=" id ")" joined by OR, in parentheses. Menu ids are
// written and matched as menu items keep them, trimmed and upper-cased, so a row is found whatever
// the engine's collation.
void Add_Menu_Id_Lines(T_Strings& lines, const O_main_Menu_Perm& perms) {
  lines.push_back("and (");
  // Tracks the first condition written rather than index 0, since null items are skipped and a
  // leading OR would break the statement. At least one item is needed, or the parentheses stay
  // empty; Delete_Perm_Rows checks that beforehand.
  bool first = true;
  for (int i = 0; i < perms.count(); ++i) {
    const O_Menu_Item_Perm* item = perms.get_item(i);
    if (item == nullptr) continue;
    lines.push_back(std::string(first ? "(MENU_ID=" : " OR (MENU_ID=") +
                    Sql_Literal(Key_Text(item->menu_Id)) + ")");
    first = false;
  }
  lines.push_back(")");
}

bool Has_Menu_Items(const O_main_Menu_Perm& perms) {
  for (int i = 0; i < perms.count(); ++i)
    if (perms.get_item(i) != nullptr) return true;
  return false;
}

// Only the rows of the list's module and menu items are touched: without both, the statement would
// reach every permission row of the principal in the company, across all modules.
T_Result Delete_Perm_Rows(std::string_view session_id, const O_main_Menu_Perm& perms,
                          std::string_view comp_id, std::string_view user_id, std::string_view obj_type) {
  if (Trim_Text(perms.Module_Id).empty() || !Has_Menu_Items(perms)) return PERM_LIST_REQUIRED;
  T_Strings lines = {
      "delete From &S_User_Perm_Tbl",
      "where OBJ_TYPE=" + Sql_Literal(obj_type),
      "and USER_ID=" + Sql_Literal(user_id),
      "and COMP_ID=" + Sql_Literal(comp_id),
      "and MODULE_ID=" + Sql_Literal(perms.Module_Id),
  };
  Add_Menu_Id_Lines(lines, perms);
  return Exec_Sql(session_id, lines);
}

}  // namespace

// Reads the principal's rows in the session's company into the list without emptying it first. A
// row whose menu item is already there replaces that item, and other items stay.
T_Result load_menu_perms(std::string_view session_id, O_main_Menu_Perm& perms, std::string_view obj_type,
                         const T_Strings& menu_ids, std::string_view user_id) {
  O_Query query;
  query.SQL = {
      "Select *",
      "From &S_User_Perm_Tbl A",
      "Where COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
      "AND OBJ_TYPE = " + Sql_Literal(obj_type) + " And USER_ID = " + Sql_Literal(user_id),
  };
  // An empty list of ids means no restriction. For ids A and B the lines read "and (", "( MENU_ID
  // = A)", "OR( MENU_ID = B)", ")", with each id written as a literal; the outer parentheses keep
  // the OR from loosening the company and user conditions.
  if (!menu_ids.empty()) {
    query.SQL.push_back("and (");
    for (std::size_t i = 0; i < menu_ids.size(); ++i)
      query.SQL.push_back(std::string(i == 0 ? "( MENU_ID = " : "OR( MENU_ID = ") + Sql_Literal(menu_ids[i]) +
                          ")");
    query.SQL.push_back(")");
  }
  query.SQL.push_back("Order By MENU_ID");
  const T_Result result = query.Open_Query(session_id);
  if (result != 0) return result;
  for (query.First(); !query.Eof(); query.Next())
    if (std::unique_ptr<O_Flds> row = query.Flds()) perms.Add_perm_from_flds(*row);
  query.Close();
  return 0;
}

// Replaces the stored rows of the listed menu items in one transaction: all old rows are deleted,
// then one row is added for each item that still grants something. Menu items not in the list keep
// their rows.
T_Result save_menu_perms(std::string_view session_id, const O_main_Menu_Perm& perms, std::string_view comp_id,
                         std::string_view user_id, std::string_view obj_type) {
  // Checked before the transaction is opened, so an unusable list is refused without touching the
  // database.
  if (Trim_Text(perms.Module_Id).empty() || !Has_Menu_Items(perms)) return PERM_LIST_REQUIRED;
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The rows are replaced in the company they are written to, so a save for another company never
  // leaves the old rows of that company behind.
  T_Result result = Delete_Perm_Rows(session_id, perms, comp_id, user_id, obj_type);
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  for (int i = 0; i < perms.count(); ++i) {
    const O_Menu_Item_Perm* item = perms.get_item(i);
    // An item that grants nothing gets no new row. Its old one went with the delete above, so
    // clearing all kinds of an item revokes it.
    if (item == nullptr || item->Perm->Has_One_True() != LOGIC_TRUE) continue;
    O_Flds row;
    // Stored beside the text because Load_From_Flds needs the access type to decode a digit form.
    row.Add_Text_Fld("ACCESSTYPE", Access_Type2Text(item->Perm->Access_Type()));
    row.Add_Text_Fld("PERMISSION", item->Perm->astext());
    row.Add_Text_Fld("MODULE_ID", perms.Module_Id);
    row.Add_Text_Fld("COMP_ID", comp_id);
    row.Add_Text_Fld("OBJ_TYPE", obj_type);
    row.Add_Text_Fld("USER_ID", user_id);
    row.Add_Text_Fld("MAIN_ID", "");
    row.Add_Text_Fld("MENU_ID", Key_Text(item->menu_Id));
    result = Add_Rec(session_id, perms.Module_Id, kPermTable, row);
    if (result != 0) {
      // Also undoes the delete, so a failed insert leaves the principal with the earlier rows
      // instead of a part of the new ones.
      work.Rollback(result);
      return result;
    }
  }
  return static_cast<T_Result>(work.Commit());
}

// Works in the session's company, while save_menu_perms is told its company by the caller.
T_Result delete_menu_perms(std::string_view session_id, const O_main_Menu_Perm& perms,
                           std::string_view user_id, std::string_view obj_type) {
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  return Delete_Perm_Rows(session_id, perms, get_session_comp_id(session_id), user_id, obj_type);
}

// Starts from the user's own row, lets the row for the company and module replace it, even with a
// lower type, and finally lets the groups raise it. A user without a row starts as utNORMAL_USER,
// and the groups are still asked.
T_User_Type get_user_module_type(std::string_view session_id, std::string_view user_id,
                                 std::string_view module_id, std::string_view comp_id) {
  T_User_Type type = T_User_Type::utNORMAL_USER;
  O_Flds key;
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld("USER_ID", user_id);
  O_Flds row;
  const bool found = Read_Rec(session_id, "S_User_Tbl", &key, {}, &row) == 0;
  if (found) type = Text2User_Type(row.AsText("USER_TYPE"));
  if (found && type != T_User_Type::utADMIN_USER) {
    // The same key object is extended, so the module row is looked up by OBJ_TYPE, USER_ID,
    // COMP_ID and MODULE_ID together.
    key.Add_Text_Fld("COMP_ID", comp_id);
    key.Add_Text_Fld("MODULE_ID", module_id);
    O_Flds module_row;
    // A data location without module rows answers an error here; the user row's type then stands.
    if (Read_Rec(session_id, "S_Module_User_Tbl", &key, {}, &module_row) == 0)
      type = Text2User_Type(module_row.AsText("USER_TYPE"));
  }
  // An administrator by either row needs no look at the groups.
  if (type == T_User_Type::utADMIN_USER) return type;
  O_Query query;
  query.SQL = {
      "Select A.GROUP_ID,B.USER_TYPE",
      "From &S_User_Grp_Tbl A",
      "    ,&S_User_Tbl B",
      "Where A.USER_ID =" + Sql_Literal(user_id),
      " And B.USER_ID =A.GROUP_ID",
      " And B.OBJ_TYPE=" + Sql_Literal("G"),
      "Order By B.USER_TYPE",
  };
  // A failed group query does not fail the call; the type found so far is the answer.
  if (query.Open_Query(session_id) != 0) return type;
  for (query.First(); !query.Eof(); query.Next()) {
    const T_User_Type group_type = Text2User_Type(query.AsText("USER_TYPE"));
    if (Is_Higher(group_type, type)) type = group_type;
  }
  query.Close();
  return type;
}

T_Result get_lookup_form_perms(std::string_view session_id, std::string_view user_id, std::string_view module_id,
                               std::string_view comp_id, std::string_view form_id, std::string_view dict_id,
                               O_Perms& perms) {
  // Emptied first, because the answer below is judged by what the set holds: rights left from an
  // earlier question would otherwise count as found.
  perms.Set_no_Permission();
  if (Trim_Text(form_id).empty()) return PERM_FORM_NOT_EXIST;
  T_User_Type user_type = T_User_Type::utNORMAL_USER;
  // The result is not used. A row that exists but grants nothing gives 0 here, yet the lookup must
  // still answer PERM_FORM_NOT_EXIST.
  get_form_perms(session_id, user_id, module_id, comp_id, "", form_id, dict_id, user_type, perms);
  return perms.Has_One_True() == LOGIC_TRUE ? 0 : PERM_FORM_NOT_EXIST;
}

T_Logic get_user_is_admin(std::string_view session_id, std::string_view user_id) {
  const O_User& current = Current_User();
  // For the user running the process the answer comes from the object in memory, without a query.
  // Others are judged by their row and then by their groups, where a failed read counts as not an
  // administrator.
  if (!current.Id().empty() && Key_Text(current.Id()) == Key_Text(user_id)) return current.Is_Admin();
  O_Flds key;
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld("USER_ID", user_id);
  O_Flds row;
  if (Read_Rec(session_id, "S_User_Tbl", &key, {}, &row) != 0) return LOGIC_FALSE;
  if (Is_Admin_Type_Letter(row.AsText("USER_TYPE"))) return LOGIC_TRUE;
  O_Query query;
  query.SQL = {
      "Select B.USER_TYPE",         "From &S_User_Grp_Tbl A",
      "    ,&S_User_Tbl B",         "Where A.USER_ID =" + Sql_Literal(user_id),
      " And B.USER_ID =A.GROUP_ID", " And B.OBJ_TYPE=" + Sql_Literal("G"),
  };
  if (query.Open_Query(session_id) != 0) return LOGIC_FALSE;
  T_Logic admin = LOGIC_FALSE;
  // One group of an administrator type is enough, so reading stops there.
  for (query.First(); !query.Eof() && admin == LOGIC_FALSE; query.Next())
    if (Is_Admin_Type_Letter(query.AsText("USER_TYPE"))) admin = LOGIC_TRUE;
  query.Close();
  return admin;
}

// Only PERMISSION is selected, not ACCESSTYPE, so a digit text is decoded by the access type perms
// already has; the caller must set it beforehand. When no row is found, perms is left unchanged.
T_Result get_menu_item_perm(std::string_view session_id, std::string_view user_id, std::string_view comp_id,
                            O_Perms& perms, std::string_view menu_id) {
  // Comes before the administrator test, so an empty menu id is refused for everyone.
  if (Trim_Text(menu_id).empty()) return PERM_NOT_FOUND;
  // The user asked about decides, not the user running the process: an administrator checking
  // another user's rights must see that user's rights.
  if (get_user_is_admin(session_id, user_id) == LOGIC_TRUE) {
    perms.Set_Full_Permission();
    return 0;
  }
  O_Query query;
  query.SQL = {
      "Select A.PERMISSION",
      "From &S_User_Perm_Tbl A",
      "Where A.USER_ID =" + Sql_Literal(user_id),
      " And A.OBJ_TYPE=" + Sql_Literal("U"),
      " And A.COMP_ID=" + Sql_Literal(comp_id),
      " And A.MENU_ID = " + Sql_Literal(menu_id),
  };
  const T_Result result = query.Open_Query(session_id);
  if (result != 0) return result;
  bool read = false;
  for (query.First(); !query.Eof(); query.Next()) {
    // Should several rows match, each text is applied over the one before, and their kinds are not
    // joined.
    perms.astext(query.AsText("PERMISSION"));
    read = true;
  }
  query.Close();
  return read ? 0 : PERM_NOT_FOUND;
}

T_Result get_form_perms_by_menu(std::string_view session_id, std::string_view user_id,
                                std::string_view module_id, std::string_view comp_id,
                                std::string_view form_name, std::string_view form_id,
                                std::string_view dict_id, O_Perms& perms) {
  std::string menu_id;
  get_form_menu_id(session_id, module_id, comp_id, {}, form_name, form_id, dict_id, menu_id);
  // The empty id is the sign that the form has no menu item; the call's own result is not looked
  // at.
  if (menu_id.empty()) return PERM_NOT_FOUND;
  return get_menu_item_perm(session_id, user_id, comp_id, perms, menu_id);
}

T_Result get_form_perms(std::string_view session_id, std::string_view user_id, std::string_view module_id,
                        std::string_view comp_id, std::string_view form_name, std::string_view form_id,
                        std::string_view dict_id, T_User_Type& user_type, O_Perms& perms) {
  user_type = get_user_module_type(session_id, user_id, module_id, comp_id);
  if (Is_Super_User_Type(user_type)) {
    perms.Set_Full_Permission();
    return 0;
  }
  T_Result result =
      get_form_perms_by_menu(session_id, user_id, module_id, comp_id, form_name, form_id, dict_id, perms);
  // Any non-zero result, a failed query included, leads to the second try if a resolver is set. An
  // empty module from the resolver keeps the first result; otherwise the second try's result
  // replaces it.
  if (result == 0 || !Dict_Module_Resolver()) return result;
  const std::string dict_module = Dict_Module_Resolver()(session_id, comp_id, dict_id);
  if (dict_module.empty()) return result;
  return get_form_perms_by_menu(session_id, user_id, dict_module, comp_id, form_name, form_id, dict_id,
                                perms);
}

void Set_Dict_Module_Resolver(std::function<std::string(std::string_view session_id, std::string_view comp_id,
                                                        std::string_view dict_id)>
                                  resolver) {
  // Replaces the resolver for the whole process; an empty function turns the second try in
  // get_form_perms off.
  Dict_Module_Resolver() = std::move(resolver);
}

}  // namespace zyl
