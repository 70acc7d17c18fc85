// Closing GL periods through the GL's periods form, as the accountant does it at month and year end:
// F3 on the form closes the first open period. Closing period 12 posts the year's vouchers, makes the
// year-closing voucher that carries the year's result to the balance-sheet profit account, and the
// next year then opens balanced with revenues and expenses at zero; a month that is not a year end
// makes no voucher; declining the year-end question, an unbalanced voucher, or a closing voucher the
// voucher service refuses leave the period open and nothing posted. Then the same closing killed at random points in a
// second process, which must leave all of it or none of it, on every engine.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "database/connections.h"
#include "database/records.h"
#include "database/sessions.h"
#include "gl_form_fixture.h"
#include "kill_child.h"
#include "ledger/balances.h"
#include "ledger/gl_periods_form.h"
#include "ledger/period_closing.h"
#include "tests/spawn_case.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kCash = "1-01-001-0001";
constexpr const char* kRetained = "2-01-001-0001";  // GL_PROF_ASST
constexpr const char* kSales = "4-01-001-0001";
constexpr const char* kCosts = "5-01-001-0001";
constexpr const char* kYearProfit = "4-09-001-0001";  // GL_PROF_REV

// The chart and the closing parameters (JV type "09"); then, once the year's vouchers are in, the
// first open period.
template <class Base>
class With_Year : public Base {
 protected:
  void Set_Up_Year() {
    this->Add_Account(kCash, "0");
    this->Add_Account(kRetained, "1");
    this->Add_Account(kSales, "2");
    this->Add_Account(kCosts, "3");
    this->Add_Account(kYearProfit, "2");
    this->Add_JV_Type("09");
    this->Set_Param("GL_CLOSE_JVR", "09");
    this->Set_Param("GL_PROF_ASST", kRetained);
    this->Set_Param("GL_PROF_REV", kYearProfit);
  }
  void First_Open(int first_open) {
    ASSERT_EQ(Exec_Sql(this->session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = " + std::to_string(first_open),
                                             "Where MODULE_ID = \"GL\""}),
              0);
    Free_Periods();
  }
};

class Period_Closing_Test : public With_Year<GL_Form_Test> {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Set_Up_Year();
    // A year of sales 1000 and costs 400 on cost centre CC1, a voucher of the next year.
    Save_JV("01", "2024-03-10", kCash, kSales, 1000);
    Save_JV("01", "2024-06-10", kCosts, kCash, 400);
    Save_JV("01", "2025-01-05", kCash, kSales, 70);
    First_Open(12);
  }

  TGL_Periods* Periods_Form() { return Open<TGL_Periods>("GL_PeriodS"); }
  static void Close(TGL_Periods* f) { platform::simulate_key(*f, platform::vk::f(3)); }

  using With_Year::First_Open;
  int First_Open() { return get_comp_periods(session_id(), "GL", "001")->First_Open(); }
  long long Posted() { return Count("JVR_HEADER_TBL", "A.POSTED = \"1\""); }
  long long Posted_Lines() { return Count("TRANSACTION_TBL", "A.POSTED = \"1\""); }
  long long Closing_Vouchers() { return Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"09\""); }

  // Nothing of a closing: period 12 open, no voucher posted, no closing voucher.
  void Expect_Untouched() {
    EXPECT_EQ(First_Open(), 12);
    EXPECT_EQ(Posted(), 0);
    EXPECT_EQ(Posted_Lines(), 0);
    EXPECT_EQ(Closing_Vouchers(), 0);
  }

  // The amounts of an account in the trial balance of the range.
  struct Tb_Row {
    long double open_debit = 0, open_credit = 0;
  };
  std::map<std::string, Tb_Row> Trial_Balance(const std::string& from, const std::string& to, bool& balanced) {
    O_Data_Table tb;
    EXPECT_EQ(Get_Trial_Balance_Table(session_id(), tb, from, to, LOGIC_FALSE), 0);
    std::map<std::string, Tb_Row> rows;
    long double debit = 0, credit = 0, open_debit = 0, open_credit = 0;
    for (int r = 0; r < tb.Rows_Count(); ++r) {
      Tb_Row& row = rows[Trim_Text(tb.Get_Cell_AsText("GL_AC_ID", r))];
      row.open_debit = tb.Get_Cell_AsNum("OPEN_DEBIT", r);
      row.open_credit = tb.Get_Cell_AsNum("OPEN_CREDIT", r);
      open_debit += row.open_debit;
      open_credit += row.open_credit;
      debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
      credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    }
    balanced = debit == credit && open_debit == open_credit;
    return rows;
  }
};

TEST_P(Period_Closing_Test, ClosingTheLastPeriodOfTheYearCarriesTheResultAndTheNextYearOpensBalanced) {
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front().find("Close Financial Year"), std::string::npos) << shown.front();
  EXPECT_EQ(First_Open(), 13);
  EXPECT_EQ(Trim_Text(f->Ctrl("FIRST_OPEN_CTRL")->AsText()), "13");
  // The year's vouchers and the closing voucher posted, the next year's not.
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.POSTED = \"1\" And A.TRANS_DATE <= \"2024-12-31\""), 3);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.POSTED = \"1\" And A.TRANS_DATE > \"2024-12-31\""), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.POSTED = \"1\""), 6);
  // A profit of 600: credited to the retained profit, debited to the year's profit account.
  auto lines = Rows({"Select T.GL_AC_ID, T.CC_ID, T.DEBIT, T.CREDIT, T.TRANS_DATE From &TRANSACTION_TBL T",
                     "Where T.JVR_TYPE = \"09\" Order By T.GL_AC_ID"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", 0)), kRetained);
  EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", 0), 600);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("CC_ID", 0)), "CC1");
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", 1)), kYearProfit);
  EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", 1), 600);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("TRANS_DATE", 1)), "2024-12-31");
  // One audit row of the closing.
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"22\""), 1);

  // The next year opens with revenues and expenses at zero, the profit retained, and balances.
  bool balanced = false;
  auto tb = Trial_Balance("2025-01-01", "2025-12-31", balanced);
  EXPECT_TRUE(balanced);
  for (const char* account : {kSales, kCosts, kYearProfit}) {
    EXPECT_EQ(tb[account].open_debit, 0) << account;
    EXPECT_EQ(tb[account].open_credit, 0) << account;
  }
  EXPECT_EQ(tb[kCash].open_debit - tb[kCash].open_credit, 600);
  EXPECT_EQ(tb[kRetained].open_credit - tb[kRetained].open_debit, 600);
}

TEST_P(Period_Closing_Test, RefusalsLeaveThePeriodOpenAndNothingPosted) {
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  // Declining the year-end question.
  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return text.find("Close Financial Year") != std::string::npos ? LOGIC_FALSE : LOGIC_TRUE;
  });
  Close(f);
  EXPECT_EQ(f->F_Last_Result, -2);
  Expect_Untouched();

  // A closing voucher the voucher service refuses (one line pair without cost centre, which the
  // company requires): the closing stops with the refusal and undoes the posting.
  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_TRUE;
  });
  Set_Param("GL_CLOSE_JV_NOT_ANALYZED", "1");
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 17);
  Expect_Untouched();
  EXPECT_EQ(Trim_Text(f->Ctrl("FIRST_OPEN_CTRL")->AsText()), "12");

  // Without the closing accounts: GL message 40.
  Set_Param("GL_CLOSE_JV_NOT_ANALYZED", "0");
  Set_Param("GL_PROF_REV", "");
  Close(f);
  EXPECT_EQ(f->F_Last_Result, GL_MSG_END_YEAR_ACCOUNTS_MISSING);
  EXPECT_TRUE(Last_Shown(GL_MSG_END_YEAR_ACCOUNTS_MISSING) ||
              shown.back().find("End Year A/c s are not defined") != std::string::npos)
      << shown.back();
  Expect_Untouched();

  // An unbalanced voucher up to the close date: its list is shown and nothing happens.
  Set_Param("GL_PROF_REV", kYearProfit);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set DEBIT = 999 Where DEBIT = 1000"}), 0);
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, GL_MSG_JV_NOT_BALANCED);
  ASSERT_FALSE(shown.empty());
  Expect_Untouched();

  // With the one pair allowed without cost centre, the closing voucher has exactly two lines.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set DEBIT = 1000 Where DEBIT = 999"}), 0);
  Set_Param("GL_CLOSE_JV_NOT_ANALYZED", "1");
  Set_Param("GL_EMPTY_CC", "1");
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.JVR_TYPE = \"09\""), 2);
  EXPECT_EQ(First_Open(), 13);
}

TEST_P(Period_Closing_Test, AMonthThatEndsNoYearAsksBeforeItPostsAndMakesNoVoucher) {
  First_Open(11);
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  // Declined: nothing posted, the month still open.
  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_FALSE;
  });
  Close(f);
  EXPECT_EQ(f->F_Last_Result, -2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Will Post 2 Non-Posted Voucher(s) Up To 2024-11-30"), std::string::npos) << shown[0];
  EXPECT_EQ(First_Open(), 11);
  EXPECT_EQ(Posted(), 0);
  // Agreed: the question, then the notice that it was done.
  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_TRUE;
  });
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(Last_Shown(-2002)) << shown.back();
  EXPECT_EQ(First_Open(), 12);
  EXPECT_EQ(Posted(), 2);  // up to 2024-11-30
  EXPECT_EQ(Closing_Vouchers(), 0);
  // A month with nothing left to post closes without a question; in Arabic the question reads Arabic.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"0\""}), 0);
  First_Open(10);
  delete f;
  f = Periods_Form();  // the periods read again
  ASSERT_NE(f, nullptr);
  f->Language(T_Language::ARABIC);
  shown.clear();
  Close(f);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("سـيقوم بترحيل 2 قيد غير مرحل"), std::string::npos) << shown[0];
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\""}), 0);
  f->Language(T_Language::LATIN);
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Last_Shown(-2002)) << shown.front();
}

// The last open period: the user is told the next one must be opened first and offered it; declined,
// nothing changes; agreed, the next period opens and the period closes.
TEST_P(Period_Closing_Test, TheLastOpenPeriodOffersToOpenTheNextOneFirst) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 11, LAST_OPEN = 11",
                                    "Where MODULE_ID = \"GL\""}),
            0);
  Free_Periods();
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_FALSE;
  });
  Close(f);
  EXPECT_EQ(f->F_Last_Result, LAST_OPEN_PERIOD_KEPT);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("The next period must be opened first. Open period 12 now ?"), std::string::npos)
      << shown[0];
  EXPECT_EQ(First_Open(), 11);
  EXPECT_EQ(get_comp_periods(session_id(), "GL", "001")->Last_Open(), 11);
  EXPECT_EQ(Posted(), 0);

  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_TRUE;
  });
  f->Language(T_Language::ARABIC);
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("يجب فتح الفترة التالية أولاً"), std::string::npos) << shown[0];
  EXPECT_EQ(First_Open(), 12);
  EXPECT_EQ(get_comp_periods(session_id(), "GL", "001")->Last_Open(), 12);
  EXPECT_EQ(Posted(), 2);
}

// The closing's parameters are checked before anything is asked or done, and each refusal names the
// parameter by its caption and the code it holds, in the form's language.
TEST_P(Period_Closing_Test, AClosingThatCannotMakeItsVouchersNamesTheParameterAndChangesNothing) {
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  struct Case {
    const char* param;
    const char* value;
    T_Result code;
    const char* named;
  };
  const Case cases[] = {
      {"GL_PROF_REV", "0-00-000-0000", GL_MSG_END_YEAR_ACCOUNTS_MISSING, "Profit A/C in Profits And Losses"},
      {"GL_PROF_REV", "9-09-009-0009", CODE_NOT_IN_MASTER_FILE, "Profit A/C in Profits And Losses 9-09-009-0009"},
      {"GL_PROF_ASST", "2-00-000-0000", GL_MSG_SUMMARY_ACCOUNT, "Profits A/c In Fin. Statement 2-00-000-0000"},
      {"GL_CLOSE_JVR", "77", CODE_NOT_IN_MASTER_FILE, "Closing Voucher JVR Type 77"},
  };
  Add_Account("2-00-000-0000", "1", "0");
  const auto set_up = [this] {
    Set_Param("GL_CLOSE_JVR", "09");
    Set_Param("GL_PROF_ASST", kRetained);
    Set_Param("GL_PROF_REV", kYearProfit);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param + std::string(" ") + c.value);
    set_up();
    Set_Param(c.param, c.value);
    shown.clear();
    Close(f);
    EXPECT_EQ(f->F_Last_Result, c.code);
    ASSERT_EQ(shown.size(), 1u);  // the refusal alone, no question before it
    EXPECT_NE(shown[0].find(Get_Message_LText(c.code)), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(c.named), std::string::npos) << shown[0];
    Expect_Untouched();
  }
  set_up();
  Set_Param("GL_PROF_REV", "");
  f->Language(T_Language::ARABIC);
  shown.clear();
  Close(f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("حساب أرباح العام بقائمة الدخل"), std::string::npos) << shown[0];
  f->Language(T_Language::LATIN);

  // The currency-difference voucher without its JV type: named, nothing posted.
  set_up();
  Set_Param("GL_AUTO_CUDIF", "1");
  Set_Param("GL_CURR_JVR", "");
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, GL_MSG_CURR_DIFF_JV_MISSING);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Currency Differences JVR Type"), std::string::npos) << shown[0];
  Expect_Untouched();

  // Set up, its question offers OK and Cancel; Cancel closes nothing.
  Set_Param("GL_CURR_JVR", "09");
  Set_Param("GL_CURR_DIFF", kCash);
  std::vector<T_Msg_Dlg_Kind> kinds;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind kind) {
    shown.push_back(text);
    kinds.push_back(kind);
    return LOGIC_FALSE;
  });
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, -2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Currency Difference Voucher"), std::string::npos) << shown[0];
  EXPECT_EQ(kinds[0], T_Msg_Dlg_Kind::mdkOkCancel);
  Expect_Untouched();
  Set_Message_Dialog(nullptr);
}

// A calendar of four quarters: the fourth quarter ends the year on 2024-12-31, the year's result counts
// from the first quarter's start (a close date minus four months would leave the March sale out), and
// the first quarter of 2025 is open afterwards.
TEST_P(Period_Closing_Test, AYearOfFourQuartersClosesOnItsLastQuarter) {
  for (const char* table : {"S_MASTER_COMP_TBL", "S_MODULE_COMP_TBL"})
    ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update &") + table + " Set PER_LEN = 4"}), 0);
  First_Open(3);
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  // The third quarter ends no year: posted up to 2024-09-30 (the March and June vouchers).
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(First_Open(), 4);
  EXPECT_EQ(Posted(), 2);
  EXPECT_EQ(Closing_Vouchers(), 0);
  shown.clear();
  Close(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front().find("Close Financial Year"), std::string::npos) << shown.front();
  EXPECT_EQ(First_Open(), 5);
  auto lines = Rows({"Select T.GL_AC_ID, T.DEBIT, T.CREDIT, T.TRANS_DATE From &TRANSACTION_TBL T",
                     "Where T.JVR_TYPE = \"09\" Order By T.GL_AC_ID"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", 0), 600);
  EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", 1), 600);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("TRANS_DATE", 1)), "2024-12-31");
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.POSTED = \"1\" And A.TRANS_DATE > \"2024-12-31\""), 0);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2025-03-31"), 0);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-12-31"), DATE_NOT_IN_OPEN_PERIODS);
}

TEST_P(Period_Closing_Test, TheFormInBothLanguages) {
  TGL_Periods* f = Periods_Form();
  ASSERT_NE(f, nullptr);
  const std::string engine = maria() ? "maria" : "sqlite";
  Png(*f, "gl_periods_form_" + engine);
  f->Language(T_Language::ARABIC);
  Png(*f, "gl_periods_form_arabic_" + engine);
}

INSTANTIATE_TEST_SUITE_P(Engines, Period_Closing_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// ---------------------------------------------------------------------------------------------
// All-or-nothing under a killed process.

// The child: runs only when the parent starts this program with ZYL_CLOSING_CHILD naming the location
// folder. It closes the year and undoes the closing (the closing voucher deleted, the vouchers
// unposted, period 12 opened again, in one unit of work), over and over until it is killed.
class Period_Closing_Child : public Ledger_Test {
 protected:
  void SetUp() override {}
  void TearDown() override {}
};

TEST_F(Period_Closing_Child, CloseAndReopenUntilKilled) {
  const char* folder = std::getenv("ZYL_CLOSING_CHILD");
  if (folder == nullptr) GTEST_SKIP() << "runs only as the child of YearCloseIsAllOrNothing";
  Reset();
  Open_Child_Location(folder, "closing_child_started");
  if (HasFatalFailure()) return;
  const std::string sid = session_id();
  for (;;) {
    T_GL_Close_Plan plan;
    ASSERT_EQ(Plan_GL_Close(sid, plan), 0);
    if (plan.period == 12) {
      ASSERT_EQ(Close_GL_Period(sid, plan), 0);
      continue;
    }
    T_Session_Transaction work(sid);
    ASSERT_TRUE(work.started());
    ASSERT_EQ(Exec_Sql(sid, {"Delete From &TRANSACTION_TBL Where JVR_TYPE = \"09\""}), 0);
    ASSERT_EQ(Exec_Sql(sid, {"Delete From &JVR_HEADER_TBL Where JVR_TYPE = \"09\""}), 0);
    ASSERT_EQ(Exec_Sql(sid, {"Update &TRANSACTION_TBL Set POSTED = \"0\""}), 0);
    ASSERT_EQ(Exec_Sql(sid, {"Update &JVR_HEADER_TBL Set POSTED = \"0\""}), 0);
    ASSERT_EQ(Move_Stored_Window(*get_comp_periods(sid, "GL", "001"),
                                 [](o_periods_basic& p) { p.o_periods_basic::Open_Prev_period(); }),
              0);
    ASSERT_EQ(work.Commit(), 0);
  }
}

class Period_Closing_Kill_Test : public With_Year<Ledger_Test> {};

TEST_P(Period_Closing_Kill_Test, YearCloseIsAllOrNothing) {
  Set_Up_Year();
  constexpr int kVouchers = 40;
  for (int i = 0; i < kVouchers; ++i) {
    const std::string date = "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(1 + i % 12) + "-15";
    Save_JV("01", date, i % 2 == 0 ? kCash : kCosts, i % 2 == 0 ? kSales : kCash, 10 + i);
  }
  Save_JV("01", "2025-01-05", kCash, kSales, 70);
  First_Open(12);
  Free_Session_List();  // the parent lets go of the location while the child works
  platform::Connection::release_shared();

  std::mt19937 random(4321);
  int closed = 0, open = 0;
  for (int round = 0; round < 20; ++round) {
    Kill_Child_Round("Period_Closing_Child.CloseAndReopenUntilKilled", "ZYL_CLOSING_CHILD", location().folder(), "closing_child_started", random);
    if (HasFatalFailure()) return;

    location().Use_In_Global_Session();
    session().comp_id("001");
    Free_Periods();
    const int first_open = get_comp_periods(session_id(), "GL", "001")->First_Open();
    const long long vouchers = Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"09\"");
    const long long posted = Count("JVR_HEADER_TBL", "A.POSTED = \"1\"");
    const auto mismatched = Rows({"Select H.TRANS_NO From &JVR_HEADER_TBL H, &TRANSACTION_TBL T",
                                  "Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO",
                                  "And T.POSTED <> H.POSTED"});
    EXPECT_EQ(mismatched->Rows_Count(), 0) << "round " << round;
    if (first_open == 12) {
      ++open;
      EXPECT_EQ(vouchers, 0) << "round " << round;
      EXPECT_EQ(posted, 0) << "round " << round;
    } else {
      ++closed;
      EXPECT_EQ(first_open, 13) << "round " << round;
      EXPECT_EQ(vouchers, 1) << "round " << round;
      EXPECT_EQ(posted, kVouchers + 1) << "round " << round;  // the year's and the closing voucher
    }
    O_Data_Table tb;
    ASSERT_EQ(Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2025-12-31", LOGIC_FALSE), 0);
    long double debit = 0, credit = 0;
    for (int r = 0; r < tb.Rows_Count(); ++r) {
      debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
      credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    }
    EXPECT_EQ(debit, credit) << "round " << round;
    Free_Session_List();
    platform::Connection::release_shared();
  }
  std::cout << "year close killed: " << closed << " rounds closed, " << open << " open\n";
  location().Use_In_Global_Session();
}

INSTANTIATE_TEST_SUITE_P(Engines, Period_Closing_Kill_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
