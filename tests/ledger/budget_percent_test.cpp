// Budgets from last year's actuals through the form, at +10 %: with the default boxes (the expenses)
// only expense accounts get a budget — no revenue account comes in through its result type — each in
// the period a year on, the void voucher not counted and an account kept out of budgets left out;
// ticking the revenue of the activity adds the sales budget as a credit, and a second run updates the
// same rows. On every engine.

#include <string>

#include "gl_form_fixture.h"
#include "ledger/budget_percent.h"
#include "ledger/budget_percent_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kCash = "1-01-001-0001";
constexpr const char* kSales = "4-01-001-0001";      // revenue of the activity
constexpr const char* kOtherIncome = "4-02-001-0001";  // revenue outside the activity
constexpr const char* kCosts = "5-01-001-0001";      // expense of the activity
constexpr const char* kAdmin = "5-02-001-0001";      // expense outside the activity
constexpr const char* kNoBudget = "5-01-001-0002";   // an expense kept out of budgets

class Budget_Percent_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    const auto account = [this](const char* code, const char* group, const char* result, const char* budget) {
      ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"LNAME", std::string("Account ") + code}, {"AC_GRP", group},
                                  {"AC_RSLT", result}, {"HAS_BUDGET", budget}, {"DETAILED", "1"}}),
                0);
    };
    account(kCash, "0", "", "0");
    account(kSales, "2", "0", "1");
    account(kOtherIncome, "2", "2", "1");
    account(kCosts, "3", "0", "1");
    account(kAdmin, "3", "2", "1");
    account(kNoBudget, "3", "0", "0");
    Save_JV("01", "2024-01-15", kCash, kSales, 1000);
    Save_JV("01", "2024-02-10", kCosts, kCash, 200);
    const std::string void_no = Save_JV("01", "2024-02-20", kCosts, kCash, 999);
    for (const char* table : {"JVR_HEADER_TBL", "TRANSACTION_TBL"})
      ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update &") + table + " Set VOID = \"1\" Where TRANS_NO = \"" +
                                            void_no + "\""}),
                0);
    Save_JV("01", "2024-03-05", kCash, kOtherIncome, 50);
    Save_JV("01", "2024-03-06", kAdmin, kCash, 30);
    Save_JV("01", "2024-03-07", kNoBudget, kCash, 40);
  }

  T_Result Run_Form(bool with_revenue) {
    auto* f = Open<TP_GL_ACC_BUDGET_PERCENT>("P_GL_ACC_BUDGET_PERCENT");
    EXPECT_NE(f, nullptr);
    if (!f) return -9;
    Type(f, "FROM_DATE", "2024-01-10");  // the month's first day is taken
    EXPECT_EQ(Value(f, "FROM_DATE"), "2024-01-01");
    Type(f, "TO_DATE", "2024-12-31");
    Type(f, "START_DATE", "2025-01-01");
    Type(f, "PERCENT_CTRL", "10");
    if (with_revenue) Tick(f, "INCLUDE_REVENUE_ACTIVITY");
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    const T_Result r = f->F_Last_Result;
    delete f;
    return r;
  }

  // "period debit credit" of the account's budget rows.
  std::vector<std::string> Budget(const std::string& account) {
    auto rows = Rows({"Select A.PERIOD, A.DEBIT, A.CREDIT, A.CC_ID From &ACC_BUDGET_TBL A",
                      "Where A.GL_AC_ID = \"" + account + "\" Order By A.PERIOD"});
    std::vector<std::string> out;
    for (int r = 0; r < rows->Rows_Count(); ++r)
      out.push_back(Trim_Text(rows->Get_Cell_AsText("PERIOD", r)) + " " + Num2Str(rows->Get_Cell_AsNum("DEBIT", r)) +
                    " " + Num2Str(rows->Get_Cell_AsNum("CREDIT", r)) + " " +
                    Trim_Text(rows->Get_Cell_AsText("CC_ID", r)));
    return out;
  }
};

TEST_P(Budget_Percent_Test, LastYearsExpensesAndThenSalesAtTenPercent) {
  EXPECT_EQ(Run_Form(false), 0);
  EXPECT_TRUE(Last_Shown(-2002));
  EXPECT_EQ(Budget(kCosts), std::vector<std::string>{"014 220 0 CC1"});
  EXPECT_EQ(Budget(kAdmin), std::vector<std::string>{"015 33 0 CC1"});
  EXPECT_EQ(Budget(kSales), std::vector<std::string>{});
  EXPECT_EQ(Budget(kOtherIncome), std::vector<std::string>{});
  EXPECT_EQ(Budget(kNoBudget), std::vector<std::string>{});
  auto dates = Rows({"Select A.FROM_DATE, A.TO_DATE From &ACC_BUDGET_TBL A Where A.PERIOD = \"014\""});
  ASSERT_EQ(dates->Rows_Count(), 1);
  EXPECT_EQ(Trim_Text(dates->Get_Cell_AsText("FROM_DATE", 0)), "2025-02-01");
  EXPECT_EQ(Trim_Text(dates->Get_Cell_AsText("TO_DATE", 0)), "2025-02-28");

  EXPECT_EQ(Run_Form(true), 0);
  EXPECT_EQ(Budget(kSales), std::vector<std::string>{"013 0 1100 CC1"});
  EXPECT_EQ(Budget(kOtherIncome), std::vector<std::string>{});
  EXPECT_EQ(Budget(kCosts), std::vector<std::string>{"014 220 0 CC1"});
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 3);
}

TEST_P(Budget_Percent_Test, NoBoxNoCodeWritesNothingAndReferenceLookups) {
  T_Percent_Budget_Run run{.from_date = "2024-01-01", .to_date = "2024-12-31", .start_date = "2025-01-01"};
  run.expenses_activity = run.expenses_other = false;
  int rows = -1;
  EXPECT_EQ(Build_Percent_Budget(session_id(), run, &rows), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(Count("ACC_BUDGET_TBL"), 0);
  // A chosen account counts whatever the boxes.
  run.codes = {kOtherIncome};
  EXPECT_EQ(Build_Percent_Budget(session_id(), run, &rows), 0);
  EXPECT_EQ(Budget(kOtherIncome), std::vector<std::string>{"015 0 52.5 CC1"});

  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set REF_NO = \"R-0007\" Where TRANS_DATE = \"2024-01-15\""}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set REF_NO = \"R-0012\" Where TRANS_DATE = \"2024-02-10\""}), 0);
  EXPECT_EQ(Valid_JVR_Ref_No(session_id(), "01", "R-0007"), 0);
  EXPECT_NE(Valid_JVR_Ref_No(session_id(), "01", "R-0008"), 0);
  EXPECT_EQ(Last_JVR_Ref_No(session_id(), "01"), "R-0012");
  EXPECT_EQ(Last_JVR_Ref_No(session_id(), "02"), "");
}

TEST_P(Budget_Percent_Test, TheFormInBothLanguages) {
  auto* f = Open<TP_GL_ACC_BUDGET_PERCENT>("P_GL_ACC_BUDGET_PERCENT");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Value(f, "INCLUDE_EXPENSES_ACTIVITY"), "1");
  const std::string engine = maria() ? "maria" : "sqlite";
  Png(*f, "P_GL_ACC_BUDGET_PERCENT_" + engine);
  f->Language(T_Language::ARABIC);
  Png(*f, "P_GL_ACC_BUDGET_PERCENT_arabic_" + engine);
}

INSTANTIATE_TEST_SUITE_P(Engines, Budget_Percent_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
