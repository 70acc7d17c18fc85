// Summarising through its form ("Remove Data"), as the accountant clears old detail: monthly summarising
// of March and April gives one posted voucher of the chosen type per month, dated on the month's last
// day, each account's balance of each month unchanged, a combination that nets to zero without a line,
// the void and the unposted vouchers untouched; a consolidated voucher in the range refuses the run;
// vouchers a recurring voucher generated are summarised under its code on its own dates, so running
// the generation again makes nothing; months closed since are summarised all the same. On every engine.

#include <map>
#include <string>
#include <vector>

#include "controls/choice_controls.h"
#include "forms/toolbars.h"
#include "gl_form_fixture.h"
#include "ledger/recurring.h"
#include "ledger/summarising.h"
#include "ledger/summarising_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kCash = "1-01-001-0001";
constexpr const char* kSales = "4-01-001-0001";
constexpr const char* kCosts = "5-01-001-0001";

class Summarising_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account(kCash, "0");
    Add_Account(kSales, "2");
    Add_Account(kCosts, "3");
    Save_JV("01", "2024-03-05", kCash, kSales, 100);
    Save_JV("01", "2024-03-20", kCosts, kCash, 40);
    Save_JV("01", "2024-03-28", kCash, kCosts, 40);  // costs net to zero in March
    Save_JV("01", "2024-04-02", kCash, kSales, 70);
    void_no = Save_JV("01", "2024-04-10", kCash, kSales, 5);
    unposted_no = Save_JV("01", "2024-04-12", kCash, kSales, 7);
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set VOID = \"1\" Where TRANS_NO = \"" + void_no + "\""}),
              0);
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set VOID = \"1\" Where TRANS_NO = \"" + void_no + "\""}),
              0);
  }

  // Every voucher but the unposted one posted.
  void Post_All() {
    for (const char* table : {"JVR_HEADER_TBL", "TRANSACTION_TBL"})
      ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update &") + table + " Set POSTED = \"1\"",
                                        "Where TRANS_NO <> \"" + unposted_no + "\""}),
                0);
  }

  // The balance (debit - credit) of every account in every month, void lines left out.
  std::map<std::string, long double> Monthly_Balances() {
    auto rows = Rows({"Select T.GL_AC_ID, T.TRANS_DATE, T.DEBIT, T.CREDIT From &TRANSACTION_TBL T",
                      "Where (T.VOID < \"1\" Or T.VOID IS NULL)"});
    std::map<std::string, long double> balances;
    for (int r = 0; r < rows->Rows_Count(); ++r) {
      const std::string key =
          Trim_Text(rows->Get_Cell_AsText("GL_AC_ID", r)) + " " + Trim_Text(rows->Get_Cell_AsText("TRANS_DATE", r)).substr(0, 7);
      balances[key] += rows->Get_Cell_AsNum("DEBIT", r) - rows->Get_Cell_AsNum("CREDIT", r);
    }
    for (auto it = balances.begin(); it != balances.end();) it = it->second == 0 ? balances.erase(it) : std::next(it);
    return balances;
  }

  T_Result Run_Form(int kind, const std::string& type = "02") {
    auto* f = Open<TP_GL_OPTIMIZE>("P_GL_OPTIMIZE");
    EXPECT_NE(f, nullptr);
    if (!f) return -9;
    Type(f, "FROM_DATE", "2024-03-01");
    Type(f, "TO_DATE", "2024-04-30");
    Type(f, "JVR_TYPE", type);
    f->Kind().RadioChecked(kind);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    const T_Result r = f->F_Last_Result;
    records = Value(f, "NO_OF_RECORDS");
    delete f;
    return r;
  }

  std::string void_no, unposted_no, records;
};

TEST_P(Summarising_Test, MonthlySummariesKeepEveryMonthsBalances) {
  Post_All();
  const auto before = Monthly_Balances();
  EXPECT_EQ(Run_Form(2), 0);
  EXPECT_TRUE(Last_Shown(-2002));
  // Both questions were asked.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_NE(shown[0].find("summary JV will be created"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("you must take Backup"), std::string::npos) << shown[1];
  EXPECT_EQ(Monthly_Balances(), before);
  auto heads = Rows({"Select H.TRANS_DATE, H.POSTED From &JVR_HEADER_TBL H Where H.JVR_TYPE = \"02\"",
                     "Order By H.TRANS_DATE"});
  ASSERT_EQ(heads->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 0)), "2024-03-31");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 1)), "2024-04-30");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("POSTED", 0)), "1");
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.JVR_TYPE = \"02\" And A.POSTED = \"1\""), 4);  // costs left no line
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.JVR_TYPE = \"02\" And A.GL_AC_ID = \"" + std::string(kCosts) + "\""), 0);
  EXPECT_EQ(records, "4");
  // The void and the unposted voucher are still there, the other four gone.
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"01\""), 2);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.TRANS_NO = \"" + void_no + "\" And A.VOID = \"1\""), 1);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.TRANS_NO = \"" + unposted_no + "\" And A.POSTED = \"0\""), 1);
}

// Summarising is for old periods: months closed since their vouchers were saved are summarised all the
// same, each summary voucher on its month's last day with that month's period, posted.
TEST_P(Summarising_Test, ClosedMonthsAreSummarised) {
  Post_All();
  const auto before = Monthly_Balances();
  // January to April closed: the window starts in May.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 5 Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  ASSERT_EQ(check_session_date_open(session_id(), "GL", "2024-04-30"), DATE_NOT_IN_OPEN_PERIODS);
  EXPECT_EQ(Run_Form(2), 0);
  EXPECT_TRUE(Last_Shown(-2002));
  EXPECT_EQ(Monthly_Balances(), before);
  auto heads = Rows({"Select H.TRANS_DATE, H.PERIOD, H.POSTED From &JVR_HEADER_TBL H Where H.JVR_TYPE = \"02\"",
                     "Order By H.TRANS_DATE"});
  ASSERT_EQ(heads->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 0)), "2024-03-31");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("PERIOD", 0)), "003");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 1)), "2024-04-30");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("PERIOD", 1)), "004");
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"02\" And A.POSTED = \"1\""), 2);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.JVR_TYPE = \"02\" And A.POSTED = \"1\" And A.PERIOD = \"003\""), 2);
  // The closed months still refuse a voucher of their own.
  auto late = New_JV("01", "2024-04-15");
  Line(*late, kCash, 9, 0);
  Line(*late, kSales, 0, 9);
  EXPECT_EQ(late->Save2Disk(), DATE_NOT_IN_OPEN_PERIODS);
  EXPECT_EQ(late->Save_Voucher(), DATE_NOT_IN_OPEN_PERIODS);
}

TEST_P(Summarising_Test, RefusalsAndRecurringVouchersSummarisedUnderTheirCode) {
  Post_All();
  // Without a type: GL message 14, nothing changed.
  EXPECT_EQ(Summarise_GL_Data(session_id(), "2024-03-01", "2024-04-30", "", T_Summary_Kind::All),
            GL_MSG_EMPTY_JVR_TYPE);
  // A consolidated voucher in the range.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set CONSLD = \"1\" Where TRANS_DATE = \"2024-03-05\""}), 0);
  shown.clear();
  EXPECT_EQ(Run_Form(0), GL_MSG_POSTED_JV_NOT_DELETED);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"01\""), 6);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"02\""), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set CONSLD = \"0\""}), 0);

  // A monthly rent from 2024-03-10, generated up to April and posted.
  T_Recurring_Voucher rent;
  rent.id = "00000001";
  rent.start = "2024-03-10";
  rent.end = "2024-12-31";
  rent.jv_type = "01";
  rent.jvr_lname = "Rent";
  T_GL_JVR_Detail debit;
  debit.GL_Ac = kCosts;
  debit.CC_id = "CC1";
  debit.Debit = 25;
  T_GL_JVR_Detail credit;
  credit.GL_Ac = kCash;
  credit.CC_id = "CC1";
  credit.Credit = 25;
  rent.lines = {debit, credit};
  ASSERT_EQ(Save_Recurring_Voucher(session_id(), rent), 0);
  ASSERT_EQ(Do_Recurring_JVs(session_id(), "00000001", "00000001", "2024-04-30"), 0);
  Post_All();
  const auto before = Monthly_Balances();
  EXPECT_EQ(Run_Form(2), 0);
  EXPECT_EQ(Monthly_Balances(), before);
  // Each month's summary, and the recurring voucher's own of each month, dated on its date.
  auto heads = Rows({"Select H.TRANS_DATE, H.RECUR_ID From &JVR_HEADER_TBL H Where H.JVR_TYPE = \"02\"",
                     "Order By H.TRANS_DATE"});
  ASSERT_EQ(heads->Rows_Count(), 4);
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 0)), "2024-03-10");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("RECUR_ID", 0)), "00000001");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 1)), "2024-03-31");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("RECUR_ID", 1)), "");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("TRANS_DATE", 2)), "2024-04-10");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("RECUR_ID", 2)), "00000001");
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.RECUR_ID = \"00000001\" And A.JVR_TYPE = \"01\""), 0);
  // Generated again up to April: nothing new; up to May: only May's.
  int made = -1;
  ASSERT_EQ(Do_Recurring_JVs(session_id(), "00000001", "00000001", "2024-04-30", &made), 0);
  EXPECT_EQ(made, 0);
  ASSERT_EQ(Do_Recurring_JVs(session_id(), "00000001", "00000001", "2024-05-31", &made), 0);
  EXPECT_EQ(made, 1);
}

TEST_P(Summarising_Test, TheFormInBothLanguages) {
  auto* f = Open<TP_GL_OPTIMIZE>("P_GL_OPTIMIZE");
  ASSERT_NE(f, nullptr);
  const std::string engine = maria() ? "maria" : "sqlite";
  Png(*f, "P_GL_OPTIMIZE_" + engine);
  f->Language(T_Language::ARABIC);
  Png(*f, "P_GL_OPTIMIZE_arabic_" + engine);
}

INSTANTIATE_TEST_SUITE_P(Engines, Summarising_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
