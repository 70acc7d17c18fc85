#pragma once

// Users and groups: the two kinds of principal of the security model. Both are rows of the same
// system tables, told apart by the object-type letter ("U" user, "G" group), and both carry a user
// type globally (the local type) and per module (O_Module_Security_Class). A user belongs to groups;
// what a user may do is the most that the user or any of the user's groups may do. T_User_Type is
// ordered by power: where two types combine, the higher one wins.
//
// A user's password never exists here in clear: the object holds the stored form, a salted hash, and
// answers whether a typed password matches it.
//
// Reading and writing principals in the database belongs to the security loaders; this file holds
// the in-memory classes, their record forms and the rules of power.

#include <memory>
#include <string>
#include <string_view>

#include "database/display_defaults.h"
#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/values.h"

namespace zyl {

class O_Group;
class O_Groups;
class O_Module_Security_Class;
class O_Module_Security_Class_list;

// ---------------------------------------------------------------------------------------------
// The groups of a user (owned by the principal that holds the list)

class O_Groups : public O_List {
 public:
  O_Groups() = default;
  ~O_Groups() override;

  O_Group* Get_Item(int index) const;
  // The first group whose stored id equals the given id trimmed and upper-cased.
  O_Group* Get(std::string_view group_id) const;
  // Appends unless a group of that id is listed; answers the listed group. The list takes the group
  // either way (a duplicate is freed).
  O_Group* Add(std::unique_ptr<O_Group> group);
};

// Nil-tolerant look-up.
O_Group* Groups_Get(const O_Groups* groups, std::string_view group_id);

// ---------------------------------------------------------------------------------------------
// The per-module records of a principal

class O_Module_Security_Class_list : public O_List {
 public:
  O_Module_Security_Class_list() = default;
  // Frees the records.
  ~O_Module_Security_Class_list() override;

  std::string obj_type;
  std::string user_id;

  O_Module_Security_Class* get_item(int index) const;
  // The first record of exactly that module id.
  O_Module_Security_Class* get_by_module_id(std::string_view module_id) const;
};

// ---------------------------------------------------------------------------------------------
// The common base of users and groups

class O_Security_Class : public O_Plain_Object {
 public:
  O_Security_Class();
  ~O_Security_Class() override;
  O_Security_Class(const O_Security_Class&) = delete;
  O_Security_Class& operator=(const O_Security_Class&) = delete;

  // --- identity
  char obj_Type() const { return F_Obj_Type; }
  const std::string& Id() const { return FId; }
  virtual void SetId(std::string_view id);
  void Id(std::string_view id) { SetId(id); }

  std::string session_id;
  std::string Comp_Id;
  O_Text Name;
  T_User_Type Local_User_Type = T_User_Type::utNORMAL_USER;
  std::string Owner;
  T_Language Language = T_Language::ARABIC;
  T_Logic Has_Defaults = '0';
  std::string Site_Id;
  T_Logic Site_is_Prefix = '0';
  T_Logic Held = '0';
  std::string user_style;

  O_Defaults& Defaults() { return *F_Defaults; }
  const O_Defaults& Defaults() const { return *F_Defaults; }
  O_Groups& Security_Groups() { return *F_Security_Groups; }
  const O_Groups& Security_Groups() const { return *F_Security_Groups; }
  O_Module_Security_Class_list& Modules_Security() { return *F_Modules_Security; }
  const O_Module_Security_Class_list& Modules_Security() const { return *F_Modules_Security; }

  const std::string& Master_Table_Info_Name() const { return F_Master_Table_Info_Name; }
  const std::string& Module_Table_Info_Name() const { return F_Module_Table_Info_Name; }
  const std::string& User_Grp_Table_Info_Name() const { return F_User_Grp_Table_Info_Name; }

  // --- records
  // A new record of the main row: OBJ_TYPE, USER_ID, OWNER, AName, LName, USER_TYPE, LANG, OWNER_DEF,
  // SITE_ID, SITE_IS_PREFIX, HELD, then the display defaults. The caller owns it.
  virtual std::unique_ptr<O_Flds> Obj2Main_Flds() const;
  virtual void Fill_From_Flds(const O_Flds& record);
  // OBJ_TYPE and USER_ID: the key of the main row.
  std::unique_ptr<O_Flds> Main_Key_Flds() const;

  // --- power
  // "1" for a company super user or an administrator by the local type.
  virtual T_Logic Is_Admin() const;
  // "1" for an administrator, or when the module's record has a super-user type.
  virtual T_Logic Is_Super(std::string_view module_id) const;
  // The local type for an administrator, else the module record's type (normal user without one).
  virtual T_User_Type Module_User_Type(std::string_view module_id) const;
  // The record of exactly that module id; nil when none.
  O_Module_Security_Class* get_Module_Security(std::string_view module_id) const;

 protected:
  char F_Obj_Type = ' ';
  std::string FId;
  std::string F_Master_Table_Info_Name;
  std::string F_Module_Table_Info_Name;
  std::string F_User_Grp_Table_Info_Name = "S_User_Grp_Tbl";

 private:
  std::unique_ptr<O_Groups> F_Security_Groups;
  std::unique_ptr<O_Defaults> F_Defaults;
  std::unique_ptr<O_Module_Security_Class_list> F_Modules_Security;
};

// ---------------------------------------------------------------------------------------------
// A group

class O_Group : public O_Security_Class {
 public:
  O_Group();

  // "1" makes the group apply to every user (column "GROUPS").
  T_Logic for_all_users = '0';

  std::unique_ptr<O_Flds> Obj2Main_Flds() const override;
  void Fill_From_Flds(const O_Flds& record) override;
};

// ---------------------------------------------------------------------------------------------
// A user

class O_User : public O_Security_Class {
 public:
  O_User();

  T_DB_Data DB_Data;
  T_Logic password_has_expire = '0';

  // The stored form of the password (a salted hash; empty for no password).
  const std::string& Password_Hash() const { return f_password_hash; }
  // Takes a stored form as read from the user table.
  void Password_Hash(std::string_view stored) { f_password_hash = std::string(stored); }
  // Hashes the typed password with a new salt; the clear text is not kept.
  void Set_Password(std::string_view typed);
  // Whether the typed password is the user's.
  bool Password_Matches(std::string_view typed) const;

  // The base record plus USER_WORD (the stored hash) and PASSWORD_HAS_EXPAIRE inside S_PARAM.
  std::unique_ptr<O_Flds> Obj2Main_Flds() const override;
  // The base, then USER_WORD, PASSWORD_HAS_EXPAIRE, SITE_ID and SITE_IS_PREFIX.
  void Fill_From_Flds(const O_Flds& record) override;

  // The user's own answer, or any group's.
  T_Logic Is_Admin() const override;
  T_Logic Is_Super(std::string_view module_id) const override;
  // The highest of the user's own type and each group's.
  T_User_Type Module_User_Type(std::string_view module_id) const override;

 private:
  std::string f_password_hash;
};

// ---------------------------------------------------------------------------------------------
// A principal's record for one module

class O_Module_Security_Class : public O_Plain_Object {
 public:
  // Appends itself to the owner's module list (when there is an owner), which then owns it.
  O_Module_Security_Class(O_Security_Class* owner, std::string_view module_id);
  // Leaves the owner's list.
  ~O_Module_Security_Class() override;
  O_Module_Security_Class(const O_Module_Security_Class&) = delete;
  O_Module_Security_Class& operator=(const O_Module_Security_Class&) = delete;

  O_Security_Class* Owner() const { return F_Owner; }
  // The owner's company (empty without owner).
  std::string Comp_Id() const;
  // The owner's session, the current session without owner.
  std::string session_id() const;

  std::string Module_Id;
  T_User_Type User_Type = T_User_Type::utNORMAL_USER;
  T_Logic Has_Perm = '0';
  T_Language Language = T_Language::ARABIC;
  T_Logic Has_Defaults = '0';
  std::string Close_Date;
  O_Defaults& Defaults() { return *F_Defaults; }
  const O_Defaults& Defaults() const { return *F_Defaults; }

  T_Logic Is_Super() const { return Boolean2Logic(Is_Super_User_Type(User_Type)); }

  // One module row. An administrator record keeps its type; a company super-user row also raises
  // the owner's local type. Answers 0.
  T_Result load_from_flds(const O_Flds& record);
  // A new record: the key columns by type (module row, all-modules row or all-companies row), then
  // OBJ_TYPE, USER_ID, OWNER, USER_TYPE, CLOSE_DATE, LANG, OWNER_DEF and the display defaults.
  std::unique_ptr<O_Flds> Obj2Module_Flds() const;
  // MODULE_ID, COMP_ID "NO", OBJ_TYPE, USER_ID: the key of the module's all-companies row.
  std::unique_ptr<O_Flds> Module_Key_Flds() const;

 private:
  friend class O_Security_Class;
  O_Security_Class* F_Owner;
  std::unique_ptr<O_Defaults> F_Defaults;
};

// The user of this process, filled at log-in; lives until the process ends.
O_User& Current_User();

}  // namespace zyl
