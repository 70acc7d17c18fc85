// Record security per code: deny and allow lists over levelled codes, the user's and the groups'
// rows loaded from the database, the denial that follows a failed load, dictionary permissions and
// user sites.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/record_security.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "services_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

std::unique_ptr<O_Dict> Account_Dict(int type, const std::vector<std::string>& listed) {
  auto dict =
      New_Dict({.Id = "ACC", .Format = {.Separator = "-", .Levels = {1, 2, 3, 4}}, .Fld_Names = "GL_AC_ID"});
  dict->User_Secured_Access_Type = type;
  for (const std::string& code : listed) dict->add_user_secured_code(code);
  return dict;
}

struct Code_Case {
  int type;
  std::vector<std::string> listed;
  std::string code;
  T_Logic secured;
};

TEST(RecordSecurity, ListedCodesAndTheirDescendantsUnderDenyAndAllowLists) {
  const std::vector<Code_Case> cases = {
      // Type 0: the listed code and every code below it are denied.
      {0, {"1-01"}, "1-01", '1'},
      {0, {"1-01"}, "1-01-001", '1'},
      {0, {"1-01"}, "1-01-001-0001", '1'},
      {0, {"1-01"}, "1-02", '0'},
      {0, {"1-01"}, "1", '0'},  // the father of a listed code is not covered
      {0, {"1-01"}, "2", '0'},
      {0, {}, "1-01", '0'},
      // Type 1: only the listed codes and their descendants are allowed.
      {1, {"1-01"}, "1-01", '0'},
      {1, {"1-01"}, "1-01-001", '0'},
      {1, {"1-01"}, "1-02", '1'},
      {1, {"1-01"}, "2", '1'},
      {1, {}, "1-01", '1'},  // an empty allow list allows nothing
      // Any other type secures nothing.
      {2, {"1-01"}, "1-01", '0'},
      {-1, {}, "1-01", '0'},
  };
  for (const Code_Case& c : cases) {
    const auto dict = Account_Dict(c.type, c.listed);
    EXPECT_EQ(dict->Code_Is_Secured(c.code), c.secured) << "type " << c.type << " code " << c.code;
  }
}

TEST(RecordSecurity, SingleLevelCodesCountOnlyWhenListed) {
  auto dict = New_Dict({.Id = "CC", .Format = {.Length = 5}, .Fld_Names = "CC_ID"});
  dict->add_user_secured_code("10");
  EXPECT_EQ(dict->Code_Is_Secured("10"), '1');
  EXPECT_EQ(dict->Code_Is_Secured("100"), '0');
}

// ---------------------------------------------------------------------------------------------
// On a data location

class Record_Security_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    Services_Db_Test::SetUp();
    if (IsSkipped()) return;
    set_session_user_id(session_id(), "U1");
    // U1's own row, the rows of its group ACCT (stored under G_ACCT), and rows that must not reach
    // it: another user's, another company's, a group U1 is not in.
    for (const auto& [user, dict, code, comp] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
             {"U1", "ACC", "1-01", comp_},
             {"G_ACCT", "ACC", "2", comp_},
             {"G_ACCT", "CC", "10", comp_},
             {"U2", "ACC", "3", comp_},
             {"U1", "ACC", "4", "099"},
             {"G_OTHER", "ACC", "5", comp_},
             {"ACCT", "ACC", "6", comp_},  // a user named like the group is not the group
             {"U1", "NO_SUCH_DICT", "1", comp_}}) {
      ASSERT_EQ(Add("S_USER_ACCESS_TBL",
                    {{"COMP_ID", comp}, {"USER_ID", user}, {"DICT_ID", dict}, {"ID_CODE", code}}),
                0);
    }
    ASSERT_EQ(Add("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "ACCT"}, {"COMP_ID", comp_}}), 0);
    ASSERT_EQ(Add("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "OTHER"}, {"COMP_ID", "099"}}), 0);
  }

  T_Logic Secured(const std::string& dict, const std::string& code) {
    return code_is_secured(session_id(), dict, "", code);
  }
};

TEST_P(Record_Security_Test, UsersAndGroupsRowsFormTheDenyAndAllowLists) {
  ASSERT_EQ(load_all_dict_security(session_id()), 0);

  O_Dict* acc = Dict("ACC");
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(acc->user_secured_codes(), (T_Strings{"1-01", "2"}));
  EXPECT_EQ(O_Main_Data().Dict_is_Secured("ACC", ""), '1');
  EXPECT_EQ(O_Main_Data().Dict_is_Secured("CC", ""), '1');

  // ACC denies (type 0).
  EXPECT_EQ(Secured("ACC", "1-01-001"), '1');
  EXPECT_EQ(Secured("ACC", "2-05"), '1');
  EXPECT_EQ(Secured("ACC", "3"), '0');
  EXPECT_EQ(Secured("ACC", "6"), '0');
  EXPECT_EQ(code_is_accessible(session_id(), "1-02", "ACC"), '1');
  // The alternative id is used when the first is empty; an unknown dictionary secures nothing.
  EXPECT_EQ(code_is_secured(session_id(), "", "ACC", "2"), '1');
  EXPECT_EQ(code_is_secured(session_id(), "", "", "2"), '0');
  EXPECT_EQ(Secured("NO_SUCH_DICT", "1"), '0');

  // CC allows only its listed codes (type 1).
  Dict("CC")->User_Secured_Access_Type = 1;
  EXPECT_EQ(code_is_accessible(session_id(), "10", "CC"), '1');
  EXPECT_EQ(code_is_accessible(session_id(), "20", "CC"), '0');

  // A super user of the module is never restricted.
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  EXPECT_EQ(Secured("ACC", "2"), '0');
  EXPECT_EQ(code_is_accessible(session_id(), "20", "CC"), '1');
}

TEST_P(Record_Security_Test, OneEntryReloadsOnlyItsOwnCodes) {
  O_Dict* acc = Dict("ACC");
  ASSERT_NE(acc, nullptr);
  acc->add_user_secured_code("9");  // left from an earlier load
  ASSERT_EQ(load_user_dict_security(acc, session_id()), 0);
  EXPECT_EQ(acc->user_secured_codes(), (T_Strings{"1-01", "2"}));
  EXPECT_TRUE(Dict("CC")->user_secured_codes().empty());
}

// The group's restrictions cannot be read (its membership table is gone): the load reports the
// failure and the session denies every code until a load succeeds.
TEST_P(Record_Security_Test, AFailedLoadDeniesEveryCodeUntilALoadSucceeds) {
  ASSERT_EQ(load_all_dict_security(session_id()), 0);
  ASSERT_EQ(Secured("ACC", "3"), '0');

  ASSERT_EQ(Drop_Table(session_id(), "S_USER_GRP_TBL"), 0);
  EXPECT_NE(load_all_dict_security(session_id()), 0);
  EXPECT_EQ(Secured("ACC", "3"), '1');
  EXPECT_EQ(Secured("CC", "99"), '1');
  EXPECT_EQ(code_is_accessible(session_id(), "3", "ACC"), '0');
  // A dictionary that takes no part in record security stays open.
  Dict("PRJ")->User_Secured_Access_Type = 2;
  EXPECT_EQ(Secured("PRJ", "P1"), '0');
  // The failure is in the error log.
  EXPECT_NE(Load_File_As_Text(Err_Log_Name(session_id())).find("Record security"), std::string::npos);

  // One entry's failed load denies it as well.
  EXPECT_NE(load_user_dict_security(Dict("CC"), session_id()), 0);
  EXPECT_EQ(dict_security_load_failed(session_id(), "CC"), '1');

  test_db::Forget_Table_Answers();
  ASSERT_EQ(Prepare_Data_Location(session_id()), 0);  // the table is back, empty
  ASSERT_EQ(load_user_dict_security(Dict("CC"), session_id()), 0);
  EXPECT_EQ(dict_security_load_failed(session_id(), "CC"), '0');
  EXPECT_EQ(dict_security_load_failed(session_id(), "ACC"), '1');  // not reloaded yet
  ASSERT_EQ(load_all_dict_security(session_id()), 0);
  EXPECT_EQ(Secured("ACC", "3"), '0');
  EXPECT_EQ(Secured("ACC", "1-01"), '1');  // the user's own row still counts
}

TEST_P(Record_Security_Test, DictionaryPermissionsNarrowFromAllCompaniesToTheUser) {
  for (const auto& [comp, user, dict, perm] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
           {"NO", "NO", "CC", "R"},
           {comp_, "NO", "ACC", "R"},
           {comp_, "U1", "ACC", "AUH"},
           {comp_, "U1", "CC", "A"},
           {comp_, "U2", "PRJ", "H"}}) {
    ASSERT_EQ(Add("S_DICT_PERM_TBL",
                  {{"COMP_ID", comp}, {"USER_ID", user}, {"DICT_ID", dict}, {"ACCESSPERM", perm}}),
              0);
  }
  ASSERT_EQ(load_dict_perms(session_id(), "NO", "NO"), 0);
  EXPECT_EQ(Dict("CC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED);
  ASSERT_EQ(load_dict_perms(session_id(), comp_, "NO"), 0);
  EXPECT_EQ(Dict("ACC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED);
  ASSERT_EQ(load_dict_perms(session_id(), comp_, "U1"), 0);

  O_Dict* acc = Dict("ACC");
  EXPECT_EQ(acc->Dict_Perm.PermAsText(), "AUH");
  EXPECT_EQ(acc->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
  // The user's row names CC without a control letter: slot 20 goes back to "0".
  EXPECT_EQ(Dict("CC")->Dict_Perm.Get_Perm_Item(20), '0');
  EXPECT_EQ(Dict("CC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_UNKNOWN);
  EXPECT_EQ(Dict("PRJ")->Dict_Perm.PermAsText(), "");
}

TEST_P(Record_Security_Test, UserSitesShownAndHidden) {
  for (const auto& [user, comp, type, site, view] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
           {"U1", comp_, "U", "S1", "0"},
           {"U1", comp_, "U", "S2", "1"},
           {"U1", comp_, "G", "S3", "0"},
           {"U1", "099", "U", "S4", "0"},
           {"U2", comp_, "U", "S5", "0"}}) {
    O_Flds row;
    row.Add_Text_Fld("USER_ID", user);
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("OBJ_TYPE", type);
    row.Add_Text_Fld("SITE_ID", site);
    row.Add_Num_Fld("VIEW_TYPE", std::stoi(view));
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_SITE_TBL", row), 0);
  }
  const T_Logic saved = get_session_params(session_id()).Add_Site_Field();
  get_session_params(session_id()).Add_Site_Field('1');
  ASSERT_EQ(load_user_sites(session_id()), 0);
  EXPECT_EQ(O_Main_Data().User_Site_Show, (T_Strings{"S1"}));
  EXPECT_EQ(O_Main_Data().User_Site_Hide, (T_Strings{"S2"}));

  get_session_params(session_id()).Add_Site_Field('0');
  ASSERT_EQ(load_user_sites(session_id()), 0);
  EXPECT_TRUE(O_Main_Data().User_Site_Show.empty());
  EXPECT_TRUE(O_Main_Data().User_Site_Hide.empty());
  get_session_params(session_id()).Add_Site_Field(saved);
}

INSTANTIATE_TEST_SUITE_P(Engines, Record_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
