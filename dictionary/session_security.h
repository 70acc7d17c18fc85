#pragma once

// Per-session security tables: one o_security per session answers permission questions for the
// session's user without going back to the database. A loader fills two in-memory tables for the
// session's user and company: the user's menu permission rows with the rights of the user's groups
// merged in, and the highest user type per module. Super users get everything without any table
// being read.
//
// The desktop program never loads or asks these tables (its menus carry their permissions); they
// serve environments with several sessions per process. install_session_security_loader makes
// o_session::load_security run load_session_security.
//
// Every statement writes the user and company as double-quoted literals, which the query layer
// binds.

#include <string>
#include <string_view>

#include "database/data_table.h"
#include "database/sessions.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

class o_security : public o_session_extension {
 public:
  // Empty ids, both tables empty; joins the process-wide security list.
  o_security();
  // Leaves the list.
  ~o_security() override;
  o_security(const o_security&) = delete;
  o_security& operator=(const o_security&) = delete;

  // A copy for another session (assign_from: ids, type and permission rows; not the module table).
  std::unique_ptr<o_session_extension> clone_for(o_session& target) const override;

  std::string session_id;
  std::string user_id;
  std::string comp_id;  // set by no operation

  T_User_Type user_type() const { return f_user_type; }
  void user_type(T_User_Type type) { f_user_type = type; }
  std::string user_type_text() const { return User_Type2Text(f_user_type); }
  void user_type_text(std::string_view letter) { f_user_type = Text2User_Type(letter); }

  O_Data_Table& data_table() { return f_data_table; }
  const O_Data_Table& data_table() const { return f_data_table; }
  O_Data_Table& module_table() { return f_module_table; }
  const O_Data_Table& module_table() const { return f_module_table; }

  // The full set for a super user (by the user's own type or the module's); otherwise the letters
  // of the last permission row of exactly that menu id (rows are matched by menu id alone); empty
  // when none.
  t_perm_type_set get_menu_security(std::string_view module_id, std::string_view menu_id) const;
  std::string get_menu_security_astext(std::string_view module_id, std::string_view menu_id) const;
  // Whether some row of exactly that module holds a permission that is not blank.
  bool module_has_perm(std::string_view module_id) const;
  // utADMIN_USER for an administrator; else the highest type of the module's rows; a normal user
  // without rows.
  T_User_Type get_module_user_type(std::string_view module_id) const;
  // The full letters for a super user; else the permission of the last row whose DICT_ID is the
  // dictionary id or whose FORM_ID is the form id (columns the permission rows carry only when a
  // caller added them; a blank id matches nothing). Empty when none.
  std::string get_form_dict_security_astext(std::string_view form_id, std::string_view dict_id) const;
  t_perm_type_set get_form_dict_security(std::string_view form_id, std::string_view dict_id) const;

  // The other's ids, type and permission rows (columns and rows); the module table stays.
  void assign_from(const o_security& other);

 private:
  O_Data_Table f_data_table;
  O_Data_Table f_module_table;
  T_User_Type f_user_type = T_User_Type::utNORMAL_USER;
};

// Every live security object; it refers to them (each session owns its own).
class O_security_list {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  o_security* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)); }
  // The first object with exactly that session id and user id; nil when none.
  o_security* get_user(std::string_view session_id, std::string_view user_id) const;
  o_security* get_user_by_session(std::string_view session_id) const;
  o_security* get_user_by_id(std::string_view user_id) const;

  void add(o_security* security) { f_items.push_back(security); }
  void remove(o_security* security);

 private:
  std::vector<o_security*> f_items;
};

O_security_list& Security_List();

// The session's security object (attached on first use) with the session's id, user and user type
// copied into it.
o_security& session_security(o_session& session);

// Finds the session, loads its security tables and stores the type found as the session's user type;
// -1 always (the value carries no information, as the session's load_security answers).
T_Result load_session_security(std::string_view session_id);
// See session_security.cpp; -1 always.
T_Result load_security_tables(o_security& security);
// Makes o_session::load_security run load_session_security.
void install_session_security_loader();

// --- loaders, each into a caller-owned table; the select's result code
// The type letter of the session user's row; a normal user when there is none.
T_User_Type read_session_user_type(std::string_view session_id);
T_Result load_user_perm_rows(const o_security& security, O_Data_Table& table);
T_Result load_group_perm_rows(const o_security& security, O_Data_Table& table);
T_Result load_module_user_rows(const o_security& security, O_Data_Table& table);
// Each group row joins the user rows: appended when no user row has its menu id, else OR-ed into
// the first such row's permission (both read with ALL_ACCESS, so the older digit texts keep their
// meaning).
void merge_group_perm_rows(O_Data_Table& user_rows, const O_Data_Table& group_rows);
// One target row per module of the rows (in the order of their last occurrence) with the highest
// type letter among that module's rows; appended to what the target holds.
void build_module_user_types(const O_Data_Table& module_rows, O_Data_Table& target);

}  // namespace zyl
