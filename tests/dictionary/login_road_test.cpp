// The road a real user takes on a fresh data location, step by step, on every engine: the default
// administrator must set a password before anything opens; after that the administrator logs in; a
// company becomes active with its periods; a normal user logs in and meets the codes its deny and allow
// lists hide; the next journal-voucher number follows the highest stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/code_records.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "services_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Login_Road_Test : public test_services::Login_Db_Test {
 protected:
  void TearDown() override {
    Free_Periods();
    Login_Db_Test::TearDown();
  }

  // The company with a Gregorian year from 2024-01-01 and the GL window on periods 1 to 3.
  void Add_Company_With_Periods(const std::string& comp) {
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", comp);
    master.Add_Text_Fld("LNAME", "Road Company");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", master), 0);
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", comp);
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 3);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_MODULE_COMP_TBL", module), 0);
  }
};

TEST_P(Login_Road_Test, FromAFreshLocationToAWorkingUser) {
  const std::string comp = "001";
  Add_Company_With_Periods(comp);
  ASSERT_NE(create_session_module(session_id(), "GL"), nullptr);  // the module opened in the session

  // 1. The default administrator exists but cannot be used until it has a password of its own.
  ASSERT_EQ(create_default_admin(session_id()), 0);
  EXPECT_EQ(login_user(session_id(), "GL", "001", "", comp), LOGIN_NEW_PASSWORD_REQUIRED);
  EXPECT_FALSE(session_is_authenticated(session_id()));
  EXPECT_EQ(set_first_password(session_id(), "GL", "001", ""), PASSWORD_TOO_SHORT);
  ASSERT_EQ(set_first_password(session_id(), "GL", "001", "Road-admin-1"), 0);
  EXPECT_NE(set_first_password(session_id(), "GL", "001", "Another-one-2"), 0);  // only once

  // 2. The administrator logs in, and is an administrator.
  EXPECT_EQ(login_user(session_id(), "GL", "001", "road-admin-1", comp), LOGIN_PASSWORD_WRONG);
  ASSERT_EQ(login_user(session_id(), "GL", "001", "Road-admin-1", comp), 0);
  EXPECT_TRUE(session_is_authenticated(session_id()));
  EXPECT_EQ(Current_User().Is_Admin(), '1');

  // 3. The company is loaded and active, with its open window: 2024-02-01 lies in period 2.
  O_Company* company = set_session_company(session_id(), "GL", comp);
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->active_comp(), '1');
  EXPECT_EQ(get_session_comp_id(session_id()), comp);
  EXPECT_EQ(get_period_num(session_id(), "GL", "2024-02-01"), 2);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-03-31"), 0);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-04-01"), DATE_NOT_IN_OPEN_PERIODS);

  // 4. A normal user with a right in the company, a denied account branch and an allow list of cost
  //    centres.
  {
    O_User clerk;
    clerk.session_id = session_id();
    clerk.SetId("CLERK");
    clerk.Local_User_Type = T_User_Type::utNORMAL_USER;
    clerk.Set_Password("Clerk-pass-1");
    ASSERT_EQ(save_security_object(clerk), 0);
  }
  ASSERT_EQ(Add("S_MODULE_USER_TBL", {{"OBJ_TYPE", "U"},
                                      {"USER_ID", "CLERK"},
                                      {"MODULE_ID", "GL"},
                                      {"COMP_ID", comp},
                                      {"USER_TYPE", "I"}}),
            0);
  ASSERT_EQ(Add("S_USER_ACCESS_TBL",
                {{"COMP_ID", comp}, {"USER_ID", "CLERK"}, {"DICT_ID", "ACC"}, {"ID_CODE", "2"}}),
            0);
  ASSERT_EQ(Add("S_USER_ACCESS_TBL",
                {{"COMP_ID", comp}, {"USER_ID", "CLERK"}, {"DICT_ID", "CC"}, {"ID_CODE", "10"}}),
            0);
  forget_session_authentication(session_id());
  ASSERT_EQ(login_user(session_id(), "GL", "CLERK", "Clerk-pass-1", comp), 0);
  EXPECT_EQ(Current_User().Is_Admin(), '0');
  EXPECT_EQ(Current_User().Module_User_Type("GL"), T_User_Type::utDATA_ENTRY_USER);

  ASSERT_EQ(load_all_dict_security(session_id()), 0);
  Dict("CC")->User_Secured_Access_Type = 1;  // cost centres: only the listed ones are open
  EXPECT_EQ(code_is_accessible(session_id(), "1-01", "ACC"), '1');
  EXPECT_EQ(code_is_accessible(session_id(), "2-05-001", "ACC"), '0');  // below the denied branch
  EXPECT_EQ(code_is_accessible(session_id(), "10", "CC"), '1');
  EXPECT_EQ(code_is_accessible(session_id(), "20", "CC"), '0');

  // 5. Journal-voucher numbers: the first is 000001; after 000500 is stored, 000501.
  Register_Table_Schema("ZT_ROAD_JV_TBL", {"JVR_TYPE;C;10", "TRANS_NO;C;20"}, {{"JVR_TYPE", "TRANS_NO"}});
  O_Comp_Info table_comp;
  table_comp.Module_Id("00");
  O_Table_Info table;
  table.Name("ZT_ROAD_JV_TBL");
  table.Table_Id("RJV");
  table.DB_Type(T_DB_TYPE::SYS_DB_TYPE);
  table.Comp_Info = &table_comp;
  ASSERT_EQ(Prepare_Table(session_id(), table, *Get_Table_Schema("ZT_ROAD_JV_TBL")), 0);
  auto jv = New_Dict({.Id = "ZT_ROAD_JVR",
                      .Format = {.Length = 6, .Pad_Zero = '1'},
                      .Fld_Names = "TRANS_NO",
                      .Auto_Type = T_Auto_Number_Type::atContinous});
  jv->session_id = session_id();
  jv->Master_Table_Info(&table);
  std::string number;
  ASSERT_EQ(get_next_auto_number(session_id(), "GL", jv.get(), "2024-02-01", "", number), 0);
  EXPECT_EQ(number, "000001");
  ASSERT_EQ(Add("ZT_ROAD_JV_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000500"}}), 0);
  ASSERT_EQ(get_next_auto_number(session_id(), "GL", jv.get(), "2024-02-01", "", number), 0);
  EXPECT_EQ(number, "000501");
}

INSTANTIATE_TEST_SUITE_P(Engines, Login_Road_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
