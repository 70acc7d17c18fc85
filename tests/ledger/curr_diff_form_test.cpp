// The currency-difference form as the accountant runs it at month end: the date, the JV type and the
// differences account typed, PROCESS clicked and the question answered; the revaluation voucher is
// saved and posted, a second run on the same date finds nothing due, "Preview Only" writes only the
// preview tables and says the preview report is not in this version, a missing account is refused
// with nothing written, and declining the question does nothing. The form in both languages.

#include <string>

#include "forms/toolbars.h"
#include "gl_form_fixture.h"
#include "ledger/curr_diff_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Curr_Diff_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0001"}, {"AC_GRP", "0"}, {"DETAILED", "1"},
                                {"HAS_CURR_DIFF", "1"}}),
              0);
    Add_Account("2-01-001-0001", "1");
    Add_Account("3-01-001-0001", "2");
    ASSERT_EQ(Save_Code<TC_GL_Curr>("USD", {{"PUR_RATE", "3.80"}}), 0);
    // 100 dollars bought at 3.75: 375.00 held, 380.00 at today's rate.
    auto jv = New_JV("01", "2024-01-10");
    T_GL_JVR_Detail d;
    d.GL_Ac = "1-01-001-0001";
    d.CC_id = "CC1";
    d.Curr_ID = "USD";
    d.Curr_Rate = 3.75L;
    d.Curr_Debit = 100;
    d.Debit = 375;
    jv->Add_Trans_Line(d);
    Line(*jv, "2-01-001-0001", 0, 375);
    ASSERT_EQ(jv->Save_Voucher(), 0);
  }

  TP_GL_CURR_DIFF* Form() { return Open<TP_GL_CURR_DIFF>("P_GL_CURR_DIFF"); }
  void Fill(TP_GL_CURR_DIFF* f, const std::string& account) {
    Type(f, "TO_DATE", "2024-01-31");
    Type(f, "JVR_TYPE", "02");
    Type(f, "GL_AC_ID", account);
  }
  static void Process(TP_GL_CURR_DIFF* f) { platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS")); }
  long long Vouchers(const char* table = "JVR_HEADER_TBL") {
    return Count(table, "A.JVR_TYPE = \"02\"");
  }
};

TEST_P(Curr_Diff_Form_Test, TheRunSavesAndPostsTheRevaluationOnceAndPreviewWritesOnlyThePreview) {
  TP_GL_CURR_DIFF* f = Form();
  ASSERT_NE(f, nullptr);
  // The date starts at today.
  EXPECT_EQ(Value(f, "TO_DATE"), Get_Today());
  Fill(f, "3-01-001-0001");
  EXPECT_EQ(Value(f, "JVR_TYPE_NAME"), "Journal 02");
  EXPECT_EQ(Value(f, "GL_AC_NAME"), "Account 3-01-001-0001");
  Tick(f, "PREVIEW");
  Process(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(Vouchers(), 0);
  EXPECT_EQ(Vouchers("JVR_HEADER_PREVIEW_TBL"), 1);
  EXPECT_NE(shown.back().find("not available"), std::string::npos) << shown.back();

  Tick(f, "PREVIEW");
  Process(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_TRUE(Last_Shown(-2002)) << shown.back();
  ASSERT_EQ(Vouchers(), 1);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"02\" And A.POSTED = \"1\""), 1);
  auto lines = Rows({"Select T.GL_AC_ID, T.DEBIT, T.CREDIT From &TRANSACTION_TBL T Where T.JVR_TYPE = \"02\"",
                     "Order By T.COUNTER"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", 0)), "1-01-001-0001");
  EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", 0), 5);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", 1)), "3-01-001-0001");
  EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", 1), 5);
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"16\""), 2);  // a process row per run, the preview's too

  // Nothing is due the second time on the same date.
  Process(f);
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(Vouchers(), 1);
}

TEST_P(Curr_Diff_Form_Test, RefusalsWriteNothing) {
  TP_GL_CURR_DIFF* f = Form();
  ASSERT_NE(f, nullptr);
  Fill(f, "");
  Process(f);
  EXPECT_EQ(f->F_Last_Result, GL_MSG_CURR_DIFF_ACC_MISSING);
  EXPECT_NE(shown.back().find("Currency differences A/c is not defined"), std::string::npos) << shown.back();
  EXPECT_EQ(Vouchers(), 0);
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"16\""), 0);

  Type(f, "GL_AC_ID", "3-01-001-0001");
  Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_FALSE;
  });
  Process(f);
  EXPECT_EQ(f->F_Last_Result, -2);
  EXPECT_EQ(Vouchers(), 0);

  // A code that does not exist is refused as it is typed.
  shown.clear();
  Type(f, "GL_AC_ID", "3-01-001-0009");
  EXPECT_TRUE(Value(f, "GL_AC_NAME").empty());
  EXPECT_FALSE(shown.empty());
}

TEST_P(Curr_Diff_Form_Test, TheFormInBothLanguages) {
  TP_GL_CURR_DIFF* f = Form();
  ASSERT_NE(f, nullptr);
  Fill(f, "3-01-001-0001");
  const std::string engine = maria() ? "maria" : "sqlite";
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
  Png(*f, "curr_diff_form_" + engine);
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
  Png(*f, "curr_diff_form_arabic_" + engine);
}

INSTANTIATE_TEST_SUITE_P(Engines, Curr_Diff_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
