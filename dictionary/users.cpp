/*
 * Holds users and groups in memory, turns them into table records and back, and works out how much
 * power a principal has. The shared base keeps a principal's own type, its groups and its
 * per-module records; a user's answers start from that base and then take in the groups, whose own
 * answers come from the base alone. A module record enters its owner's list when built and leaves
 * it when destroyed, so the two classes depend on each other's lifetime. Load the main row before
 * the module rows, because a module row can raise the type that the main row sets.
 */
#include "dictionary/users.h"

#include <algorithm>
#include <utility>

#include "foundation/globals.h"
#include "foundation/scramble.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Compares the enum's numbers, so it relies on T_User_Type being declared in order of power;
// inserting a type in the wrong place would change who wins.
T_User_Type Max_Type(T_User_Type a, T_User_Type b) {
  return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

// The language column holds the language's number: 0 Arabic, 1 Latin, 2 to 4 the further languages.
// A row written as a logic value ("1" for any language but Arabic) reads as Latin, as it meant.
T_Language Read_Language(const O_Flds& record) {
  // A record read without the LANG column gives Arabic, the same default as a new principal, and
  // the column is not asked for its number.
  if (record.Fld_Is_Exist("LANG") == nullptr) return T_Language::ARABIC;
  return Int2Language(static_cast<int>(record.AsInt("LANG")));
}

std::string Language_Digit(T_Language language) {
  return std::to_string(Language2Int(language));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Groups

O_Groups::~O_Groups() {
  clear_data();
}

O_Group* O_Groups::Get_Item(int index) const {
  return static_cast<O_Group*>(get_obj(index));
}

O_Group* O_Groups::Get(std::string_view group_id) const {
  // Only the id being looked up is normalised; stored ids are compared as they stand. A search for
  // " sales " becomes "SALES" and finds a group stored as "SALES", but not one stored as "Sales".
  const std::string key = Key_Text(group_id);
  for (int i = 0; i < count(); ++i) {
    O_Group* group = Get_Item(i);
    if (group != nullptr && group->Id() == key) return group;
  }
  return nullptr;
}

O_Group* O_Groups::Add(std::unique_ptr<O_Group> group) {
  if (group == nullptr) return nullptr;
  // On a duplicate the group passed in is destroyed when this returns, so callers must go on with
  // the returned pointer and drop any they kept to their own object.
  if (O_Group* listed = Get(group->Id())) return listed;
  // From here the list holds a raw pointer and is responsible for freeing the group.
  O_Group* added = group.release();
  add(added);
  return added;
}

O_Group* Groups_Get(const O_Groups* groups, std::string_view group_id) {
  return groups == nullptr ? nullptr : groups->Get(group_id);
}

// ---------------------------------------------------------------------------------------------
// O_Module_Security_Class_list

O_Module_Security_Class_list::~O_Module_Security_Class_list() {
  // For a list held by a principal this finds nothing left, since the principal's destructor has
  // already emptied it; it matters for a list that stands alone.
  clear_data();
}

O_Module_Security_Class* O_Module_Security_Class_list::get_item(int index) const {
  return static_cast<O_Module_Security_Class*>(get_obj(index));
}

O_Module_Security_Class* O_Module_Security_Class_list::get_by_module_id(std::string_view module_id) const {
  for (int i = 0; i < count(); ++i) {
    O_Module_Security_Class* record = get_item(i);
    // The comparison is exact, without the trimming and upper-casing that group look-up applies,
    // so callers must pass the id in its stored form.
    if (record != nullptr && record->Module_Id == module_id) return record;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// O_Security_Class

O_Security_Class::O_Security_Class()
    : session_id(Current_Session_Id()),
      F_Security_Groups(std::make_unique<O_Groups>()),
      F_Defaults(std::make_unique<O_Defaults>(session_id)),
      F_Modules_Security(std::make_unique<O_Module_Security_Class_list>()) {}

O_Security_Class::~O_Security_Class() {
  // The records leave the list as they are freed; cut them loose first so none reaches back into a
  // principal that is half gone.
  for (int i = 0; i < F_Modules_Security->count(); ++i)
    if (O_Module_Security_Class* record = F_Modules_Security->get_item(i)) record->F_Owner = nullptr;
  // With the owner cut, each record's destructor skips its Remove call, so the list is not changed
  // underneath the loop that is freeing it.
  F_Modules_Security->clear_data();
}

void O_Security_Class::SetId(std::string_view id) {
  // The id is kept exactly as given. A group meant to be found through O_Groups::Get therefore
  // needs an id that is already trimmed and in upper case.
  FId = std::string(id);
}

std::unique_ptr<O_Flds> O_Security_Class::Obj2Main_Flds() const {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("OBJ_TYPE", std::string(1, F_Obj_Type));
  record->Add_Text_Fld("USER_ID", FId);
  record->Add_Text_Fld("OWNER", Owner);
  record->Add_Text_Fld("AName", Name.AText());
  record->Add_Text_Fld("LName", Name.LText());
  record->Add_Text_Fld("USER_TYPE", User_Type2Text(Local_User_Type));
  // Older versions wrote "1" for every language but Arabic here and lost languages 2 to 4; the
  // column is read as a number, so the number is written (as its one digit, which also fits the
  // one-character column of older data locations).
  record->Add_Text_Fld("LANG", Language_Digit(Language));
  record->Add_Logic_Fld("OWNER_DEF", Has_Defaults);
  record->Add_Text_Fld("SITE_ID", Site_Id);
  record->Add_Logic_Fld("SITE_IS_PREFIX", Site_is_Prefix);
  record->Add_Logic_Fld("HELD", Held);
  F_Defaults->Convert2Flds(*record);
  return record;
}

void O_Security_Class::Fill_From_Flds(const O_Flds& record) {
  // SetId is virtual, so a derived class that overrides it also sees ids that come from the
  // database.
  SetId(record.AsText("USER_ID"));
  Name.Assign(record.AsText("ANAME"), record.AsText("LNAME"));
  Owner = record.AsText("OWNER");
  Local_User_Type = Text2User_Type(record.AsText("USER_TYPE"));
  Has_Defaults = record.AsLogic("OWNER_DEF");
  Held = record.AsLogic("HELD");
  Language = Read_Language(record);
  F_Defaults->Load_From_Flds(record);
}

std::unique_ptr<O_Flds> O_Security_Class::Main_Key_Flds() const {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("OBJ_TYPE", std::string(1, F_Obj_Type));
  record->Add_Text_Fld("USER_ID", FId);
  return record;
}

T_Logic O_Security_Class::Is_Admin() const {
  return Boolean2Logic(Local_User_Type == T_User_Type::utCOMPANY_SUPER_USER ||
                       Local_User_Type == T_User_Type::utADMIN_USER);
}

T_Logic O_Security_Class::Is_Super(std::string_view module_id) const {
  // The qualified call bypasses O_User's override, so this answers for the principal's own type
  // and leaves the groups to O_User::Is_Super.
  if (O_Security_Class::Is_Admin() == LOGIC_TRUE) return LOGIC_TRUE;
  const O_Module_Security_Class* record = get_Module_Security(module_id);
  return Boolean2Logic(record != nullptr && Is_Super_User_Type(record->User_Type));
}

T_User_Type O_Security_Class::Module_User_Type(std::string_view module_id) const {
  // Qualified on purpose: the virtual call would also be true for a user who is an administrator
  // only through a group, and this would then answer the user's own local type, perhaps normal,
  // and pass over the module record.
  if (O_Security_Class::Is_Admin() == LOGIC_TRUE) return Local_User_Type;
  const O_Module_Security_Class* record = get_Module_Security(module_id);
  return record == nullptr ? T_User_Type::utNORMAL_USER : record->User_Type;
}

O_Module_Security_Class* O_Security_Class::get_Module_Security(std::string_view module_id) const {
  return F_Modules_Security->get_by_module_id(module_id);
}

// ---------------------------------------------------------------------------------------------
// O_Group

O_Group::O_Group() {
  // The letter goes into OBJ_TYPE of the main key, which keeps a group and a user with the same id
  // apart.
  F_Obj_Type = 'G';
  F_Master_Table_Info_Name = "S_Grp_Tbl";
  F_Module_Table_Info_Name = "S_Grp_Module_Tbl";
}

std::unique_ptr<O_Flds> O_Group::Obj2Main_Flds() const {
  auto record = O_Security_Class::Obj2Main_Flds();
  record->Add_Logic_Fld("GROUPS", for_all_users);
  return record;
}

void O_Group::Fill_From_Flds(const O_Flds& record) {
  O_Security_Class::Fill_From_Flds(record);
  for_all_users = record.AsLogic("GROUPS");
}

// ---------------------------------------------------------------------------------------------
// O_User

O_User::O_User() {
  F_Obj_Type = 'U';
  F_Master_Table_Info_Name = "S_User_Tbl";
  F_Module_Table_Info_Name = "S_Module_User_Tbl";
}

void O_User::Set_Password(std::string_view typed) {
  // An empty entry is stored as an empty string instead of being hashed, because an empty stored
  // form is what marks a user without a password.
  f_password_hash = typed.empty() ? std::string() : hash_password(typed);
}

bool O_User::Password_Matches(std::string_view typed) const {
  return passwords_match(typed, f_password_hash);
}

std::unique_ptr<O_Flds> O_User::Obj2Main_Flds() const {
  auto record = O_Security_Class::Obj2Main_Flds();
  record->Add_Text_Fld("USER_WORD", f_password_hash);
  // The flag is a named entry inside the S_PARAM column, not a column of its own. Fill_From_Flds
  // reads it under the same name, so the spelling must stay identical in both places or stored
  // flags are lost.
  record->put_logic_param("S_PARAM", "PASSWORD_HAS_EXPAIRE", password_has_expire);
  return record;
}

void O_User::Fill_From_Flds(const O_Flds& record) {
  O_Security_Class::Fill_From_Flds(record);
  f_password_hash = record.AsText("USER_WORD");
  password_has_expire = record.get_logic_param("S_PARAM", "PASSWORD_HAS_EXPAIRE");
  Site_Id = record.AsText("SITE_ID");
  Site_is_Prefix = record.AsLogic("SITE_IS_PREFIX");
}

T_Logic O_User::Is_Admin() const {
  // The user's own type is tried first, so the groups are walked only when it does not settle the
  // answer. O_Group does not override Is_Admin, so groups held by a group are not consulted.
  if (O_Security_Class::Is_Admin() == LOGIC_TRUE) return LOGIC_TRUE;
  const O_Groups& groups = Security_Groups();
  for (int i = 0; i < groups.count(); ++i)
    if (const O_Group* group = groups.Get_Item(i); group != nullptr && group->Is_Admin() == LOGIC_TRUE)
      return LOGIC_TRUE;
  return LOGIC_FALSE;
}

T_Logic O_User::Is_Super(std::string_view module_id) const {
  // A group whose local type is an administrator type makes its users super in every module, even
  // where the group has no record for that module.
  if (O_Security_Class::Is_Super(module_id) == LOGIC_TRUE) return LOGIC_TRUE;
  const O_Groups& groups = Security_Groups();
  for (int i = 0; i < groups.count(); ++i)
    if (const O_Group* group = groups.Get_Item(i);
        group != nullptr && group->Is_Super(module_id) == LOGIC_TRUE)
      return LOGIC_TRUE;
  return LOGIC_FALSE;
}

T_User_Type O_User::Module_User_Type(std::string_view module_id) const {
  // Starts from the user's own type and lets each group raise it, never lower it. A user who is
  // normal in a module, with one normal group and one whose record says utMODULE_SUPER_USER, ends
  // as utMODULE_SUPER_USER.
  T_User_Type type = O_Security_Class::Module_User_Type(module_id);
  const O_Groups& groups = Security_Groups();
  for (int i = 0; i < groups.count(); ++i)
    if (const O_Group* group = groups.Get_Item(i)) type = Max_Type(type, group->Module_User_Type(module_id));
  return type;
}

// ---------------------------------------------------------------------------------------------
// O_Module_Security_Class

O_Module_Security_Class::O_Module_Security_Class(O_Security_Class* owner, std::string_view module_id)
    : Module_Id(module_id),
      F_Owner(owner),
      F_Defaults(std::make_unique<O_Defaults>(owner != nullptr ? owner->session_id : Current_Session_Id())) {
  // The list will free this object, so a record with an owner must be created with new. Nothing
  // checks for an earlier record of the same module; a second one is appended, but look-up by
  // module id keeps finding the first.
  if (F_Owner != nullptr) F_Owner->Modules_Security().add(this);
}

O_Module_Security_Class::~O_Module_Security_Class() {
  // Deleting a record directly is allowed: it takes itself out of the list, so the owner keeps no
  // dangling pointer.
  if (F_Owner != nullptr) F_Owner->Modules_Security().Remove(this);
}

std::string O_Module_Security_Class::Comp_Id() const {
  return F_Owner == nullptr ? std::string() : F_Owner->Comp_Id;
}

std::string O_Module_Security_Class::session_id() const {
  return F_Owner == nullptr ? Current_Session_Id() : F_Owner->session_id;
}

T_Result O_Module_Security_Class::load_from_flds(const O_Flds& record) {
  if (User_Type != T_User_Type::utADMIN_USER) {
    User_Type = Text2User_Type(record.AsText("USER_TYPE"));
    // The raise reaches beyond this module: the owner then counts as an administrator and as super
    // in every module. Filling the owner from its main row afterwards would overwrite it.
    if (User_Type == T_User_Type::utCOMPANY_SUPER_USER && F_Owner != nullptr)
      F_Owner->Local_User_Type = T_User_Type::utCOMPANY_SUPER_USER;
  }
  Has_Defaults = record.AsLogic("OWNER_DEF");
  Language = Read_Language(record);
  F_Defaults->Load_From_Flds(record);
  return 0;
}

std::unique_ptr<O_Flds> O_Module_Security_Class::Obj2Module_Flds() const {
  auto record = std::make_unique<O_Flds>();
  // A module super user's row serves every company of the module; a company super user's row serves
  // every module of the company.
  switch (User_Type) {
    // For module M1 and company C1, this case writes M1 with NO, the next writes NO with C1, and
    // the default writes M1 with C1. "NO" stands in the column that the row does not restrict.
    case T_User_Type::utMODULE_SUPER_USER:
      record->Add_Text_Fld("MODULE_ID", Module_Id);
      record->Add_Text_Fld("COMP_ID", "NO");
      break;
    case T_User_Type::utCOMPANY_SUPER_USER:
      record->Add_Text_Fld("MODULE_ID", "NO");
      record->Add_Text_Fld("COMP_ID", Comp_Id());
      break;
    // An administrator's record also lands here and is written for its one module and company.
    default:
      record->Add_Text_Fld("MODULE_ID", Module_Id);
      record->Add_Text_Fld("COMP_ID", Comp_Id());
      break;
  }
  record->Add_Text_Fld("OBJ_TYPE", F_Owner == nullptr ? std::string() : std::string(1, F_Owner->obj_Type()));
  record->Add_Text_Fld("USER_ID", F_Owner == nullptr ? std::string() : F_Owner->Id());
  record->Add_Text_Fld("OWNER", F_Owner == nullptr ? std::string() : F_Owner->Owner);
  record->Add_Text_Fld("USER_TYPE", User_Type2Text(User_Type));
  record->Add_Date_Fld("CLOSE_DATE", Close_Date);
  // The number of the language, as the readers expect (see O_Security_Class::Obj2Main_Flds).
  record->Add_Text_Fld("LANG", Language_Digit(Language));
  record->Add_Logic_Fld("OWNER_DEF", Has_Defaults);
  F_Defaults->Convert2Flds(*record);
  return record;
}

std::unique_ptr<O_Flds> O_Module_Security_Class::Module_Key_Flds() const {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("MODULE_ID", Module_Id);
  // Fixed at "NO" whatever the User_Type, so this key fits the row a module super user's record
  // writes, not the company's own row that the default case writes.
  record->Add_Text_Fld("COMP_ID", "NO");
  record->Add_Text_Fld("OBJ_TYPE", F_Owner == nullptr ? std::string() : std::string(1, F_Owner->obj_Type()));
  record->Add_Text_Fld("USER_ID", F_Owner == nullptr ? std::string() : F_Owner->Id());
  return record;
}

O_User& Current_User() {
  // Built on the first call, and its session_id is taken from the current session at that moment;
  // a later change of session does not reach it by itself.
  static O_User user;
  return user;
}

}  // namespace zyl
