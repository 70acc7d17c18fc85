// Reversing and voiding a voucher through their forms: the JV type and the number typed, PROCESS
// clicked. A posted voucher with a currency line is reversed into a new unposted voucher of the same
// type, its amounts exchanged, marked "REVRS", and the account nets to zero; a reversing date outside
// the open periods saves nothing; voiding marks the header and every line and the balance drops the
// voucher, voiding again restores it; a posted voucher is refused by the void form. On every engine.

#include <string>

#include "forms/toolbars.h"
#include "gl_form_fixture.h"
#include "ledger/balances.h"
#include "ledger/reverse_void.h"
#include "ledger/reverse_void_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Reverse_Void_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    ASSERT_EQ(Save_Code<TC_GL_Curr>("USD", {{"PUR_RATE", "2"}}), 0);
    // 50 dollars at 2 against a local liability of 100.
    auto jv = New_JV("01", "2024-03-10");
    T_GL_JVR_Detail d;
    d.GL_Ac = "1-01-001-0001";
    d.CC_id = "CC1";
    d.Curr_ID = "USD";
    d.Curr_Rate = 2;
    d.Curr_Debit = 50;
    d.Debit = 100;
    jv->Add_Trans_Line(d);
    Line(*jv, "2-01-001-0001", 0, 100);
    ASSERT_EQ(jv->Save_Voucher(), 0);
    number = Trim_Text(jv->TRANS_NO->AsText());
  }

  template <class F>
  T_Result Run(const char* form_id, const std::string& date = "") {
    auto* f = Open<F>(form_id);
    EXPECT_NE(f, nullptr);
    if (!f) return -9;
    Type(f, "JVR_TYPE", "01");
    Type(f, "TRANS_NO", number);
    if (!date.empty()) Type(f, "TRANS_DATE", date);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    last_form_number = f->Made_Number;
    const T_Result r = f->F_Last_Result;
    delete f;
    return r;
  }
  long double Net(const std::string& account, const char* debit = "DEBIT", const char* credit = "CREDIT") {
    auto rows = Rows({std::string("Select SUM(T.") + debit + ") As D, SUM(T." + credit + ") As C",
                      "From &TRANSACTION_TBL T Where T.GL_AC_ID = \"" + account + "\"",
                      "And (T.VOID < \"1\" OR T.VOID IS NULL)"});
    return rows->Get_Cell_AsNum("D", 0) - rows->Get_Cell_AsNum("C", 0);
  }
  std::string number, last_form_number;
};

TEST_P(Reverse_Void_Test, AReversingVoucherNetsThePostedOneToZero) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\""}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set POSTED = \"1\""}), 0);
  // A date outside the open periods: refused, nothing saved.
  EXPECT_EQ(Run<TP_GL_REVERSE_JVR>("REVERSE_JVR_FORM", "2027-01-10"), DATE_NOT_IN_OPEN_PERIODS);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);

  EXPECT_EQ(Run<TP_GL_REVERSE_JVR>("REVERSE_JVR_FORM", "2024-04-01"), 0);
  ASSERT_FALSE(last_form_number.empty());
  EXPECT_NE(last_form_number, number);
  EXPECT_NE(shown.back().find("Record is Saved with no. :" + last_form_number), std::string::npos) << shown.back();
  auto header = Rows({"Select H.JVR_SOURCE, H.POSTED, H.TRANS_DATE, H.PERIOD From &JVR_HEADER_TBL H",
                      "Where H.TRANS_NO = \"" + last_form_number + "\""});
  ASSERT_EQ(header->Rows_Count(), 1);
  EXPECT_EQ(Trim_Text(header->Get_Cell_AsText("JVR_SOURCE", 0)), "REVRS");
  EXPECT_EQ(Trim_Text(header->Get_Cell_AsText("POSTED", 0)), "0");
  EXPECT_EQ(Trim_Text(header->Get_Cell_AsText("PERIOD", 0)), "004");
  auto line = Rows({"Select T.CREDIT, T.CUR_CREDIT, T.CURR_ID From &TRANSACTION_TBL T",
                    "Where T.TRANS_NO = \"" + last_form_number + "\" And T.GL_AC_ID = \"1-01-001-0001\""});
  ASSERT_EQ(line->Rows_Count(), 1);
  EXPECT_EQ(line->Get_Cell_AsNum("CREDIT", 0), 100);
  EXPECT_EQ(line->Get_Cell_AsNum("CUR_CREDIT", 0), 50);
  EXPECT_EQ(Trim_Text(line->Get_Cell_AsText("CURR_ID", 0)), "USD");
  for (const char* account : {"1-01-001-0001", "2-01-001-0001"}) EXPECT_EQ(Net(account), 0) << account;
  EXPECT_EQ(Net("1-01-001-0001", "CUR_DEBIT", "CUR_CREDIT"), 0);
}

TEST_P(Reverse_Void_Test, VoidingMarksHeaderAndLinesAndAPostedVoucherIsRefused) {
  EXPECT_EQ(Run<TP_GL_VOID_JVR>("VOID_JVR_FORM"), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.VOID = \"1\""), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.VOID = \"1\""), 2);
  EXPECT_EQ(Net("1-01-001-0001"), 0);
  EXPECT_NE(shown.back().find("Void JVR"), std::string::npos) << shown.back();
  // Again: effective again.
  EXPECT_EQ(Run<TP_GL_VOID_JVR>("VOID_JVR_FORM"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.VOID = \"1\""), 0);
  EXPECT_EQ(Net("1-01-001-0001"), 100);
  EXPECT_NE(shown.back().find("Cancel Void JVR"), std::string::npos) << shown.back();

  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\""}), 0);
  EXPECT_EQ(Switch_Voucher_Void(session_id(), "01", number), GL_MSG_CANNOT_VOID_POSTED);
  shown.clear();
  EXPECT_NE(Run<TP_GL_VOID_JVR>("VOID_JVR_FORM"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.VOID = \"1\""), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front().find("Can not Void Posted Journal Voucher"), std::string::npos) << shown.front();
  // A number that names no voucher.
  EXPECT_EQ(Switch_Voucher_Void(session_id(), "01", "999999"), GL_MSG_JV_MUST_EXIST);
}

TEST_P(Reverse_Void_Test, TheFormsInBothLanguages) {
  const std::string engine = maria() ? "maria" : "sqlite";
  for (const char* id : {"REVERSE_JVR_FORM", "VOID_JVR_FORM"}) {
    auto* f = Open<TP_GL_REVERSE_JVR>(id);
    ASSERT_NE(f, nullptr);
    Type(f, "JVR_TYPE", "01");
    Type(f, "TRANS_NO", number);
    EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
    Png(*f, std::string(id) + "_" + engine);
    f->Language(T_Language::ARABIC);
    EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
    Png(*f, std::string(id) + "_arabic_" + engine);
    delete f;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Reverse_Void_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
