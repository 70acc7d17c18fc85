/*
 * Checks how a user's rights are worked out and how users, groups and their module records are
 * turned into table rows and back. No database takes part: objects are built in memory, and an
 * O_Flds stands for the row. The type that counts for a module is drawn from the user's own type,
 * the user's groups and the module records of both. A module record enters its owner's list when
 * it is constructed and leaves it when it is destroyed, so the tests create records without adding
 * them anywhere.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/users.h"
#include "foundation/scramble.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Users_Test : public ::testing::Test {
 protected:
  // The hash limits are process-wide. The suite runs at the minimum, and the defaults return once
  // its last test is over.
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }
};

// Builds a group for Add(), which takes over ownership and returns a plain pointer to the group
// held in the list.
std::unique_ptr<O_Group> Group(std::string_view id, T_User_Type local_type) {
  auto group = std::make_unique<O_Group>();
  group->SetId(id);
  group->Local_User_Type = local_type;
  return group;
}

// Type "S" applies to any module id, even "XX", for which the user has no record. A new user
// without a type counts as normal.
TEST_F(Users_Test, CompanySuperUserIsAdminForEveryModule) {
  O_User user;
  user.Local_User_Type = Text2User_Type("S");
  EXPECT_EQ(user.Is_Admin(), '1');
  for (const char* module : {"GL", "AR", "XX"}) {
    EXPECT_EQ(user.Module_User_Type(module), T_User_Type::utCOMPANY_SUPER_USER) << module;
    EXPECT_EQ(user.Is_Super(module), '1') << module;
  }
  O_User normal;
  EXPECT_EQ(normal.Is_Admin(), '0');
  EXPECT_EQ(normal.Module_User_Type("GL"), T_User_Type::utNORMAL_USER);
}

TEST_F(Users_Test, GroupModuleTypeRaisesTheUserForThatModuleOnly) {
  O_User user;
  user.Local_User_Type = T_User_Type::utNORMAL_USER;
  O_Group* group = user.Security_Groups().Add(Group("ACCOUNTANTS", T_User_Type::utNORMAL_USER));
  auto* record = new O_Module_Security_Class(group, "GL");  // the group's list owns it
  record->User_Type = Text2User_Type("M");
  // AR's record keeps its initial type and gives no extra rights, so it shows that the group's M
  // for GL does not spread to another module.
  new O_Module_Security_Class(&user, "AR");  // a plain record of the user's own

  EXPECT_EQ(user.Is_Super("GL"), '1');
  EXPECT_EQ(user.Is_Super("AR"), '0');
  EXPECT_EQ(user.Module_User_Type("GL"), T_User_Type::utMODULE_SUPER_USER);
  EXPECT_EQ(user.Module_User_Type("AR"), T_User_Type::utNORMAL_USER);
  EXPECT_EQ(user.Is_Admin(), '0');

  // A group that is an administrator makes the user one.
  user.Security_Groups().Add(Group("ADMINS", T_User_Type::utADMIN_USER));
  EXPECT_EQ(user.Is_Admin(), '1');
  EXPECT_EQ(user.Module_User_Type("AR"), T_User_Type::utADMIN_USER);
}

// An "S" in a module row is not confined to that module: loading it also raises the owner's own
// type. Loading works upwards only for an administrator's record, which stays one although its row
// says "N".
TEST_F(Users_Test, ModuleRowOfCompanySuperUserRaisesTheOwner) {
  O_User user;
  auto* record = new O_Module_Security_Class(&user, "GL");
  O_Flds row;
  row.Add_Text_Fld("USER_TYPE", "S");
  EXPECT_EQ(record->load_from_flds(row), 0);
  EXPECT_EQ(record->User_Type, T_User_Type::utCOMPANY_SUPER_USER);
  EXPECT_EQ(user.Local_User_Type, T_User_Type::utCOMPANY_SUPER_USER);

  auto* admin_record = new O_Module_Security_Class(&user, "AR");
  admin_record->User_Type = T_User_Type::utADMIN_USER;
  row.put_Text_Fld("USER_TYPE", "N");
  admin_record->load_from_flds(row);
  EXPECT_EQ(admin_record->User_Type, T_User_Type::utADMIN_USER);
  EXPECT_EQ(user.get_Module_Security("AR"), admin_record);
  // Module ids are compared exactly, unlike group ids, which are upper-cased before the search.
  EXPECT_EQ(user.get_Module_Security("ar"), nullptr);
}

// The record is deleted directly, not through its owner. It has to take itself off the list, or
// the user would be left holding a pointer to freed memory.
TEST_F(Users_Test, ModuleRecordLeavesItsOwnerWhenFreed) {
  O_User user;
  auto* record = new O_Module_Security_Class(&user, "GL");
  ASSERT_EQ(user.Modules_Security().count(), 1);
  delete record;
  EXPECT_EQ(user.Modules_Security().count(), 0);
  EXPECT_EQ(user.get_Module_Security("GL"), nullptr);
}

TEST_F(Users_Test, GroupsAreFoundByTrimmedUpperCasedId) {
  O_Groups groups;
  O_Group* upper = groups.Add(Group("SALES", T_User_Type::utNORMAL_USER));
  groups.Add(Group("audit", T_User_Type::utNORMAL_USER));
  // The id asked for is trimmed and upper-cased, but the stored id is compared as it stands: "
  // sales " finds "SALES", while "audit" becomes "AUDIT" and does not match.
  EXPECT_EQ(groups.Get("  sales "), upper);
  EXPECT_EQ(groups.Get("audit"), nullptr);  // stored in lower case: never found
  // Adding an id that is already present returns the earlier group and keeps the count at two; the
  // new object and its administrator type are not taken in.
  EXPECT_EQ(groups.Add(Group("SALES", T_User_Type::utADMIN_USER)), upper);
  EXPECT_EQ(groups.count(), 2);
  EXPECT_EQ(Groups_Get(nullptr, "SALES"), nullptr);
}

TEST_F(Users_Test, LanguageIsWrittenAndReadAsItsNumber) {
  for (T_Language language : {T_Language::ARABIC, T_Language::LATIN, T_Language::LANG_02, T_Language::LANG_03,
                              T_Language::LANG_04}) {
    O_User user;
    user.SetId("U1");
    user.Language = language;
    std::unique_ptr<O_Flds> row = user.Obj2Main_Flds();
    EXPECT_EQ(row->get_int("LANG"), Language2Int(language));
    O_User read;
    read.Fill_From_Flds(*row);
    EXPECT_EQ(read.Language, language) << Language2Int(language);

    // The record lives on the stack but is still entered in the user's list. Being declared after
    // the user, it is destroyed first and leaves the list in time.
    O_Module_Security_Class record(&user, "GL");
    record.Language = language;
    std::unique_ptr<O_Flds> module_row = record.Obj2Module_Flds();
    EXPECT_EQ(module_row->get_int("LANG"), Language2Int(language));
    // A record may have no owner; its row can be loaded all the same.
    O_Module_Security_Class module_read(nullptr, "GL");
    module_read.load_from_flds(*module_row);
    EXPECT_EQ(module_read.Language, language);
  }
}

// Each field gets a value other than its default where it can, so that a column lost on the way
// out or back shows up. The password is the exception to the round trip: the row holds a hash, and
// the reading object can check a password but not give it back.
TEST_F(Users_Test, MainRowRoundTripsAndKeepsOnlyThePasswordHash) {
  O_User user;
  user.SetId("AHMED");
  user.Name.Assign("أحمد", "Ahmed");
  user.Owner = "ADMIN";
  user.Local_User_Type = T_User_Type::utDATA_ENTRY_USER;
  user.Held = '1';
  user.Site_Id = "S1";
  user.Site_is_Prefix = '1';
  user.password_has_expire = '1';
  user.Set_Password("s3cret");

  std::unique_ptr<O_Flds> row = user.Obj2Main_Flds();
  EXPECT_EQ(row->get_text("OBJ_TYPE"), "U");
  EXPECT_EQ(row->get_text("USER_TYPE"), "I");
  const std::string stored = row->get_text("USER_WORD");
  EXPECT_TRUE(is_password_hash(stored));
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);

  O_User read;
  read.Fill_From_Flds(*row);
  EXPECT_EQ(read.Id(), "AHMED");
  EXPECT_EQ(read.Name.AText(), "أحمد");
  EXPECT_EQ(read.Name.LText(), "Ahmed");
  EXPECT_EQ(read.Owner, "ADMIN");
  EXPECT_EQ(read.Local_User_Type, T_User_Type::utDATA_ENTRY_USER);
  EXPECT_EQ(read.Held, '1');
  EXPECT_EQ(read.Site_Id, "S1");
  EXPECT_EQ(read.Site_is_Prefix, '1');
  EXPECT_EQ(read.password_has_expire, '1');
  EXPECT_TRUE(read.Password_Matches("s3cret"));
  EXPECT_FALSE(read.Password_Matches("S3CRET"));
  // The hash is no substitute for the password: offered as one, the stored text is refused.
  EXPECT_FALSE(read.Password_Matches(stored));

  std::unique_ptr<O_Flds> key = user.Main_Key_Flds();
  EXPECT_EQ(key->count(), 2);
  EXPECT_EQ(key->get_text("USER_ID"), "AHMED");
}

// A group's row has the letter "G" and no password column at all, and its GROUPS column carries
// the for-all-users flag.
TEST_F(Users_Test, GroupRowCarriesItsLetterAndForAllUsers) {
  O_Group group;
  group.SetId("ALL");
  group.for_all_users = '1';
  std::unique_ptr<O_Flds> row = group.Obj2Main_Flds();
  EXPECT_EQ(row->get_text("OBJ_TYPE"), "G");
  EXPECT_EQ(row->get_logic("GROUPS"), '1');
  EXPECT_EQ(row->Fld_Is_Exist("USER_WORD"), nullptr);
  O_Group read;
  read.Fill_From_Flds(*row);
  EXPECT_EQ(read.for_all_users, '1');
  EXPECT_EQ(read.Master_Table_Info_Name(), "S_Grp_Tbl");
}

// "NO" fills the key column that a type does not depend on. A module super user holds GL in any
// company, so COMP_ID is "NO"; a company super user holds any module of "01", so MODULE_ID is
// "NO". The other two types name both.
TEST_F(Users_Test, ModuleRowKeyColumnsFollowTheType) {
  struct Case {
    T_User_Type type;
    const char* module_id;
    const char* comp_id;
  };
  const Case cases[] = {
      {T_User_Type::utMODULE_SUPER_USER, "GL", "NO"},
      {T_User_Type::utCOMPANY_SUPER_USER, "NO", "01"},
      {T_User_Type::utDATA_ENTRY_USER, "GL", "01"},
      {T_User_Type::utMODULE_COMPANY_SUPER_USER, "GL", "01"},
  };
  for (const Case& c : cases) {
    O_User user;
    user.SetId("U1");
    user.Comp_Id = "01";
    O_Module_Security_Class record(&user, "GL");
    record.User_Type = c.type;
    std::unique_ptr<O_Flds> row = record.Obj2Module_Flds();
    EXPECT_EQ(row->Get(0)->Name(), "MODULE_ID");
    EXPECT_EQ(row->get_text("MODULE_ID"), c.module_id) << User_Type2Text(c.type);
    EXPECT_EQ(row->get_text("COMP_ID"), c.comp_id) << User_Type2Text(c.type);
    EXPECT_EQ(row->get_text("USER_TYPE"), User_Type2Text(c.type));
    EXPECT_EQ(row->get_text("USER_ID"), "U1");
  }
}

}  // namespace
}  // namespace zyl
