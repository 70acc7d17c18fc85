// Codes secured for a user stay out of his ledger reports: the administrator denies CLERK the bank
// account 1-01-001-0002 (and, in the second case, allows him only that account); CLERK logs in and
// runs the account activity over both detail accounts from its criteria form (F4): only the accounts
// he may see head a group, and their lines alone are listed. The administrator still sees both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ledger_reports/report_road_fixture.h"
#include "admin/data_security.h"
#include "dictionary/login.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "foundation/scramble.h"
#include "reporting/tables/rep_table.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Secured_Report_Test : public Ledger_Report_Road_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }
  void TearDown() override {
    if (!IsSkipped()) forget_session_authentication(session_id());
    Current_User().Security_Groups().clear_data();
    Current_User().Modules_Security().clear_data();
    Current_User().Id("");
    Forget_Dict_Security_Failures();
    O_Main_Data().User_Dict_Security.clear();
    if (O_Dict* acc = get_session_dict(session_id(), "ACC")) {
      acc->clear_user_secured_codes();
      acc->User_Secured_Access_Type = 0;
    }
    Ledger_Report_Road_Test::TearDown();
  }

  // The account codes heading the statement's groups, and the running balances of its lines.
  struct Statement {
    std::vector<std::string> accounts;
    std::vector<long double> balances;
  };
  Statement Run() {
    Statement s;
    TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
    Type(q, "FROM_ID", "1-01-001-0001");
    Type(q, "TO_ID", "1-01-001-0002");
    Type(q, "FROM_DATE", "2025-02-01");
    Type(q, "TO_DATE", "2025-12-31");
    TR_Activity& ro = Fire(q);
    EXPECT_EQ(ro.Statement_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    for (int p = 0; p < report.PageCount(); ++p) {
      const O_Rep_Page& page = *report.Pages.Get_Item(p);
      for (int i = 0; i < page.Element_Count(); ++i)
        if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epGroupHeader) {
          const std::string text = page.Get_Element(i)->Latin_Value().AsText();
          const auto at = text.find("1-01-001-");
          s.accounts.push_back(at == std::string::npos ? text : text.substr(at, 13));
        }
    }
    s.balances = Numbers(report, ro.Data_Table()->Column("BALANCE"), T_Element_Parent::epColumnData);
    delete &ro;
    delete &q;
    return s;
  }

  void Log_In_Clerk() {
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", "CLERK", "Clerk#2024x", "001"), 0);
    ASSERT_EQ(load_all_dict_security(session_id()), 0);
  }
};

TEST_P(Secured_Report_Test, TheActivityListsOnlyTheAccountsTheUserMaySee) {
  O_User clerk;
  clerk.session_id = session_id();
  clerk.Comp_Id = "001";
  clerk.SetId("CLERK");
  clerk.Set_Password("Clerk#2024x");
  ASSERT_EQ(save_security_object(clerk), 0);
  ASSERT_EQ(save_module_security(*new O_Module_Security_Class(&clerk, "GL")), 0);
  O_Dict* acc = get_session_dict(session_id(), "ACC");
  ASSERT_NE(acc, nullptr);

  // Denied list (type 0) and allowed list (type 1) of the same code: the other account is what he sees.
  struct Case {
    int type;
    std::vector<std::string> accounts;
    std::vector<long double> balances;
  };
  const Case cases[] = {{0, {"1-01-001-0001"}, {350, 365}}, {1, {"1-01-001-0002"}, {-40, 30}}};
  const Statement all = Run();
  EXPECT_EQ(all.accounts, (std::vector<std::string>{"1-01-001-0001", "1-01-001-0002"}));
  ASSERT_EQ(Save_Principal_Codes(session_id(), "", "GL", "ACC", false, "CLERK", {"1-01-001-0002"}), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Log_In_Clerk();
    if (HasFatalFailure()) return;
    acc->User_Secured_Access_Type = c.type;
    ASSERT_EQ(load_user_dict_security(acc, session_id()), 0);
    const Statement mine = Run();
    EXPECT_EQ(mine.accounts, c.accounts);
    EXPECT_EQ(mine.balances, c.balances);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Secured_Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
