/*
 * Answers permission questions for a session from two in-memory tables and fills those tables from
 * the database. A load finds the session, attaches or refreshes its o_security, reads the user
 * type and, unless that is a super user, runs three selects whose rows are merged and reduced to
 * one type per module. The lookups then read only the tables. Each o_security also enters a
 * process-wide list on construction and leaves it on destruction, so it can be found by session or
 * user id. The ids must be set before loading, because the selects are built from them.
 */
#include "dictionary/session_security.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "database/list_selects.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Ranks user types by the numeric value of the enum, so the order in which T_User_Type assigns its
// values is the order of power. Renumbering the enum would change which module type wins.
T_User_Type Higher(T_User_Type a, T_User_Type b) {
  return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

// The cell's text when the table has the column; empty otherwise (so a missing column never matches
// a blank id).
bool Cell_Is(const O_Data_Table& table, std::string_view column, int row, std::string_view value) {
  // Only the blank test trims; the comparison itself is exact. The column check comes first
  // because permission rows normally lack DICT_ID and FORM_ID, and a missing column has to count
  // as no match before a cell is read.
  if (Trim_Text(value).empty() || table.Get_Col_Index(column) < 0) return false;
  return table.Get_Cell_AsText(column, row) == value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// o_security

o_security::o_security() {
  // The list is a function-local static built on first use, so an object can register whenever it
  // is constructed. The list holds the bare pointer and does not own it.
  Security_List().add(this);
}

o_security::~o_security() {
  Security_List().remove(this);
}

// The copy registers itself in the process-wide list through its constructor. Its session id is
// set after assign_from, which has just copied the source's session id; in the other order lookups
// by session would find the copy under the wrong session. The user id stays that of the source.
std::unique_ptr<o_session_extension> o_security::clone_for(o_session& target) const {
  auto copy = std::make_unique<o_security>();
  copy->assign_from(*this);
  copy->session_id = target.session_id();
  return copy;
}

// The module id serves only to find the module's user type; the rows are compared by menu id. A
// normal user whose module row carries a super user type therefore gets the full set without a
// permission row being looked at.
t_perm_type_set o_security::get_menu_security(std::string_view module_id, std::string_view menu_id) const {
  if (Is_Super_User_Type(f_user_type) || Is_Super_User_Type(get_module_user_type(module_id)))
    return Full_Perm_Set();
  // Scanning from the end makes the last matching row decide: with the menu in rows 2 and 7, row 7
  // is returned.
  for (int row = f_data_table.Rows_Count() - 1; row >= 0; --row)
    if (f_data_table.Get_Cell_AsText("MENU_ID", row) == menu_id)
      return Text2Perm_Set(f_data_table.Get_Cell_AsText("PERMISSION", row));
  return No_Perm_Set();
}

std::string o_security::get_menu_security_astext(std::string_view module_id, std::string_view menu_id) const {
  return Perm_Set2Text(get_menu_security(module_id, menu_id));
}

bool o_security::module_has_perm(std::string_view module_id) const {
  for (int row = 0; row < f_data_table.Rows_Count(); ++row)
    if (f_data_table.Get_Cell_AsText("MODULE_ID", row) == module_id &&
        !Trim_Text(f_data_table.Get_Cell_AsText("PERMISSION", row)).empty())
      return true;
  return false;
}

T_User_Type o_security::get_module_user_type(std::string_view module_id) const {
  // Only utADMIN_USER ends the search here. Any other own type does not enter the result, which is
  // why get_menu_security tests f_user_type separately.
  if (f_user_type == T_User_Type::utADMIN_USER) return f_user_type;
  T_User_Type type = T_User_Type::utNORMAL_USER;
  for (int row = 0; row < f_module_table.Rows_Count(); ++row)
    if (f_module_table.Get_Cell_AsText("MODULE_ID", row) == module_id)
      type = Higher(type, Text2User_Type(f_module_table.Get_Cell_AsText("USER_TYPE", row)));
  return type;
}

std::string o_security::get_form_dict_security_astext(std::string_view form_id,
                                                      std::string_view dict_id) const {
  if (Is_Super_User_Type(f_user_type)) return Perm_Set2Text(Full_Perm_Set());
  // One backward pass tests both ids on each row, so position decides and not the kind of id: a
  // FORM_ID match in row 5 beats a DICT_ID match in row 2.
  for (int row = f_data_table.Rows_Count() - 1; row >= 0; --row)
    if (Cell_Is(f_data_table, "DICT_ID", row, dict_id) || Cell_Is(f_data_table, "FORM_ID", row, form_id))
      return f_data_table.Get_Cell_AsText("PERMISSION", row);
  return {};
}

t_perm_type_set o_security::get_form_dict_security(std::string_view form_id, std::string_view dict_id) const {
  return Text2Perm_Set(get_form_dict_security_astext(form_id, dict_id));
}

void o_security::assign_from(const o_security& other) {
  user_id = other.user_id;
  f_user_type = other.f_user_type;
  session_id = other.session_id;
  f_data_table.copy_from_table(other.f_data_table);
}

// ---------------------------------------------------------------------------------------------
// O_security_list

o_security* O_security_list::get_user(std::string_view session_id, std::string_view user_id) const {
  // The list is in order of construction and the ids are compared as they stand now, since
  // session_security may have rewritten them after the object was listed.
  for (o_security* security : f_items)
    if (security->session_id == session_id && security->user_id == user_id) return security;
  return nullptr;
}

o_security* O_security_list::get_user_by_session(std::string_view session_id) const {
  for (o_security* security : f_items)
    if (security->session_id == session_id) return security;
  return nullptr;
}

// A user with several sessions has several objects; this returns the one constructed earliest, so
// use get_user when the session matters.
o_security* O_security_list::get_user_by_id(std::string_view user_id) const {
  for (o_security* security : f_items)
    if (security->user_id == user_id) return security;
  return nullptr;
}

void O_security_list::remove(o_security* security) {
  // std::remove only shifts the kept pointers forward; erase then cuts the tail. A pointer that is
  // not listed changes nothing.
  f_items.erase(std::remove(f_items.begin(), f_items.end(), security), f_items.end());
}

O_security_list& Security_List() {
  static O_security_list list;
  return list;
}

o_security& session_security(o_session& session) {
  // The cast gives null both when the session has no extension and when it has one of another
  // type; in the second case the new object is set in its place.
  auto* security = dynamic_cast<o_security*>(session.security_ext());
  if (security == nullptr) {
    auto created = std::make_unique<o_security>();
    // The raw pointer is taken before the move, because created is empty afterwards. The object
    // itself stays where it is on the heap, now held by the session.
    security = created.get();
    session.security_ext(std::move(created));
  }
  // The copy is repeated on every call, so the session is the source of these three values and a
  // type set only on the security object is overwritten at the next call.
  security->session_id = session.session_id();
  security->user_id = session.user_id();
  security->user_type(session.user_type());
  return *security;
}

// ---------------------------------------------------------------------------------------------
// Loading

T_Result load_session_security(std::string_view session_id) {
  o_session* session = find_session(session_id);
  if (session == nullptr) return -1;
  o_security& security = session_security(*session);
  load_security_tables(security);
  // Without writing the type back, the next session_security call would copy the session's older
  // type over the one just read.
  session->user_type(security.user_type());
  return -1;
}

// 1. The user's type from the user's main row.
// 2. A super user stops here: nothing is read and the tables keep what they held.
// 3. The user's rows, the groups' rows and the module rows are read into new tables; the group rows
//    are merged into the user rows, which replace the permission rows; the module types are appended
//    to the module table.
T_Result load_security_tables(o_security& security) {
  // The type comes first because it decides whether the selects run at all.
  security.user_type(read_session_user_type(security.session_id));
  if (Is_Super_User_Type(security.user_type())) return -1;
  O_Data_Table user_rows;
  O_Data_Table group_rows;
  O_Data_Table module_rows;
  load_user_perm_rows(security, user_rows);
  load_group_perm_rows(security, group_rows);
  load_module_user_rows(security, module_rows);
  // The merge has to precede the copy below, since user_rows is what becomes the permission table.
  // Working in local tables keeps half-merged rows out of the live one.
  merge_group_perm_rows(user_rows, group_rows);
  security.data_table().Clear();
  security.data_table().copy_from_table(user_rows);
  build_module_user_types(module_rows, security.module_table());
  return -1;
}

void install_session_security_loader() {
  Set_Session_Security_Loader(load_session_security);
}

T_User_Type read_session_user_type(std::string_view session_id) {
  O_Flds row;
  const std::string condition =
      "OBJ_TYPE=" + Sql_Literal("U") + " and USER_ID = " + Sql_Literal(get_session_user_id(session_id));
  // A missing row and a failed read end alike as a normal user, so trouble with the database never
  // raises the rights.
  if (Read_Rec(session_id, "S_USER_TBL", nullptr, condition, &row) != 0) return T_User_Type::utNORMAL_USER;
  return Text2User_Type(Trim_Text(row.get_text("USER_TYPE")));
}

T_Result load_user_perm_rows(const o_security& security, O_Data_Table& table) {
  const std::string comp = get_session_comp_id(security.session_id);
  const std::string condition = "COMP_ID=" + Sql_Literal(comp) +
                                " and USER_ID=" + Sql_Literal(security.user_id) +
                                " and OBJ_TYPE=" + Sql_Literal("U");
  return Select_All_Into_Data_Table(security.session_id, "s_user_perm_tbl", table, condition,
                                    "MODULE_ID,MENU_ID");
}

// Permission rows of users and groups share one table: with OBJ_TYPE "G" the USER_ID column holds
// a group id, hence the join of GROUP_ID to PERM.USER_ID. The company is matched on both sides, so
// a membership in one company grants nothing in another.
T_Result load_group_perm_rows(const o_security& security, O_Data_Table& table) {
  const std::string comp = get_session_comp_id(security.session_id);
  const T_Strings lines = {
      "select PERM.MODULE_ID,GRP_USER.GROUP_ID,PERM.MENU_ID,PERM.ACCESSTYPE,PERM.PERMISSION",
      "from &S_USER_PERM_TBL PERM",
      ",&S_USER_GRP_TBL GRP_USER",
      "where GRP_USER.GROUP_ID = PERM.USER_ID",
      "and PERM.COMP_ID = GRP_USER.COMP_ID",
      "and PERM.OBJ_TYPE =" + Sql_Literal("G"),
      "and GRP_USER.USER_ID =" + Sql_Literal(security.user_id),
      "and PERM.COMP_ID =" + Sql_Literal(comp),
      "order by PERM.MENU_ID",
  };
  return Open_Sql_Into_Data_Table(security.session_id, lines, table);
}

// The first select yields the types given to the user's groups, the second those given to the user
// directly. The second fills GROUP_ID with a literal because both halves of a union need the same
// number of columns. Repeated modules are expected; build_module_user_types reduces them.
T_Result load_module_user_rows(const o_security& security, O_Data_Table& table) {
  const std::string comp = get_session_comp_id(security.session_id);
  // The order names the result's columns: a union cannot be ordered by the columns of one of its
  // selects on any engine.
  const T_Strings lines = {
      "select MODULE_USER.MODULE_ID,GRP_USER.GROUP_ID,GRP_USER.USER_ID,MODULE_USER.USER_TYPE",
      "from &S_MODULE_USER_TBL MODULE_USER",
      ",&S_USER_GRP_TBL GRP_USER",
      "where  MODULE_USER.OBJ_TYPE =" + Sql_Literal("G"),
      "and GRP_USER.GROUP_ID = MODULE_USER.USER_ID",
      "and MODULE_USER.COMP_ID = GRP_USER.COMP_ID",
      "and GRP_USER.USER_ID =" + Sql_Literal(security.user_id),
      "and MODULE_USER.COMP_ID =" + Sql_Literal(comp),
      "  ",
      " Union ALL",
      "select MODULE_USER.MODULE_ID," + Sql_Literal("") + ",MODULE_USER.USER_ID,MODULE_USER.USER_TYPE",
      "from &S_MODULE_USER_TBL MODULE_USER",
      "where  ",
      "     MODULE_USER.OBJ_TYPE =" + Sql_Literal("U"),
      "and MODULE_USER.USER_ID =" + Sql_Literal(security.user_id),
      "and MODULE_USER.COMP_ID =" + Sql_Literal(comp),
      " ",
      "order by MODULE_ID,GROUP_ID,USER_ID",
  };
  return Open_Sql_Into_Data_Table(security.session_id, lines, table);
}

void merge_group_perm_rows(O_Data_Table& user_rows, const O_Data_Table& group_rows) {
  // A table without columns cannot take rows, so it borrows the structure of the group rows.
  if (user_rows.Columns_Count() == 0) user_rows.create_structure_from_table(group_rows);
  for (int row = 0; row < group_rows.Rows_Count(); ++row) {
    const std::string menu_id = group_rows.Get_Cell_AsText("MENU_ID", row);
    int found = -1;
    for (int own = 0; own < user_rows.Rows_Count() && found < 0; ++own)
      if (user_rows.Get_Cell_AsText("MENU_ID", own) == menu_id) found = own;
    if (found < 0) {
      // The appended row counts as a user row from here on. If groups A and B both hold menu M1
      // and the user does not, A's row is appended and B's permission is then OR-ed into it.
      user_rows.Append_row_from_Data_Table(group_rows, row);
      continue;
    }
    O_Perms own(T_Access_Type::ALL_ACCESS);
    own.astext(user_rows.Get_Cell_AsText("PERMISSION", found));
    O_Perms granted(T_Access_Type::ALL_ACCESS);
    granted.astext(group_rows.Get_Cell_AsText("PERMISSION", row));
    // The result is a union, so a user's own row cannot narrow what a group grants.
    own.Add_Or(&granted);
    user_rows.Set_Cell_AsText("PERMISSION", found, own.astext());
  }
}

void build_module_user_types(const O_Data_Table& module_rows, O_Data_Table& target) {
  // The modules in the order of their last occurrence.
  T_Strings modules;
  for (int row = 0; row < module_rows.Rows_Count(); ++row) {
    const std::string module_id = module_rows.Get_Cell_AsText("MODULE_ID", row);
    // Dropping the earlier entry before appending keeps each module once, at its last position:
    // rows GL, AR, GL give AR, GL.
    modules.erase(std::remove(modules.begin(), modules.end(), module_id), modules.end());
    modules.push_back(module_id);
  }
  if (target.Get_Col_Index("MODULE_ID") < 0) target.Add_text_Column("MODULE_ID");
  if (target.Get_Col_Index("USER_TYPE") < 0) target.Add_text_Column("USER_TYPE");
  for (const std::string& module_id : modules) {
    T_User_Type highest = T_User_Type::utNORMAL_USER;
    for (int row = 0; row < module_rows.Rows_Count(); ++row)
      if (module_rows.Get_Cell_AsText("MODULE_ID", row) == module_id)
        highest = Higher(highest, Text2User_Type(Trim_Text(module_rows.Get_Cell_AsText("USER_TYPE", row))));
    // The value returned by Add_Empty_Row is used as a one-based position, so one is subtracted to
    // get the row index for the cells.
    const int added = target.Add_Empty_Row() - 1;
    target.Set_Cell_AsText("MODULE_ID", added, module_id);
    target.Set_Cell_AsText("USER_TYPE", added, User_Type2Text(highest));
  }
}

}  // namespace zyl
