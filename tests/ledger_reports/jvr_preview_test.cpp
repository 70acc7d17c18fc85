// "Preview Only" of a voucher-making process as the accountant runs it, through the preview report the
// ledger reports' registration installs: the currency-difference form with the box ticked and
// PROCESS clicked shows the previewed voucher (its heading, its lines with their codes' names, its
// sums and the grand total) in the form's language, writes nothing into the real tables, and closing
// the report deletes the preview of this instance only (another instance's preview stays). The
// report to PDF in both languages (rendered by pdftoppm when installed, kept to be looked at).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../ledger/gl_form_fixture.h"
#include "../reporting/column_cells.h"
#include "../reporting/print_capture.h"
#include "forms/record_locks.h"
#include "forms/search_form.h"
#include "ledger/curr_diff_form.h"
#include "ledger/jv_class.h"
#include "ledger/jv_preview.h"
#include "ledger/posting_forms.h"
#include "ledger_reports/activity_forms.h"
#include "ledger_reports/jvr_preview_forms.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class JVR_Preview_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install_Search_Form_Services();
    // What the program's start runs: the reporting subsystem, the ledger reports' registration.
    ASSERT_EQ(Start_Reporting_Module(), 0);
    Register_Ledger_Report_Forms();
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0001"}, {"AC_GRP", "0"}, {"DETAILED", "1"},
                                {"HAS_CURR_DIFF", "1"}, {"LNAME", "Dollar account"}, {"ANAME", "حساب الدولار"}}),
              0);
    Add_Account("2-01-001-0001", "1");
    Add_Account("3-01-001-0001", "2");
    ASSERT_EQ(Save_Code<TC_GL_Curr>("USD", {{"PUR_RATE", "3.80"}, {"LSHORT", "Dollar"}, {"ASHORT", "دولار"}}), 0);
    // 100 dollars bought at 3.75: 375.00 held, 380.00 at the month's rate.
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
  void TearDown() override {
    Set_JV_Preview_Show(nullptr);
    Remove_Lock_Instance_Services();
    Stop_Reporting_Module();
    Remove_Search_Form_Services();
    GL_Form_Test::TearDown();
  }
  long long Previewed(const std::string& marker) {
    return Count("JVR_HEADER_PREVIEW_TBL", "A.JVR_SOURCE = \"" + marker + "\"");
  }
  // The report's cells of a column, top to bottom.
  static std::vector<std::string> Cells(TR_JVR_Trans_PREVIEW& ro, const char* column, bool latin) {
    std::vector<std::string> out;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), ro.Data_Table()->Column(column),
                                                    T_Element_Parent::epColumnData))
      out.push_back(Trim_Text((latin ? e->Latin_Value() : e->Arabic_Value).AsText()));
    return out;
  }
  static std::vector<long double> Figures(TR_JVR_Trans_PREVIEW& ro, const char* column) {
    std::vector<long double> out;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), ro.Data_Table()->Column(column),
                                                    T_Element_Parent::epColumnData))
      out.push_back(e->Arabic_Value.AsNum());
    return out;
  }
};

TEST_P(JVR_Preview_Test, PreviewShowsTheVoucherAndClosingItDeletesThisInstancesPreviewOnly) {
  // Another instance's preview at the same time.
  ASSERT_EQ(Add("JVR_HEADER_PREVIEW_TBL", {{"JVR_TYPE", "02"}, {"TRANS_NO", "99999"}, {"JVR_SOURCE", "T$OTHER"}}), 0);
  ASSERT_EQ(Add("TRANSACTION_PREVIEW_TBL", {{"JVR_TYPE", "02"}, {"TRANS_NO", "99999"}, {"COUNTER", "1"},
                                            {"GL_AC_ID", "1-01-001-0001"}, {"DEBIT", "7"}}),
            0);
  const std::string marker = GL_Instance_Marker_Name();
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "english" : "arabic");
    auto* f = Open<TP_GL_CURR_DIFF>("P_GL_CURR_DIFF");
    ASSERT_NE(f, nullptr);
    Type(f, "TO_DATE", "2024-01-31");
    Type(f, "JVR_TYPE", "02");
    Type(f, "GL_AC_ID", "3-01-001-0001");
    // The form may bring back the last run's choices.
    if (Value(f, "PREVIEW") != "1") Tick(f, "PREVIEW");
    ASSERT_EQ(Value(f, "PREVIEW"), "1");
    f->Language(language);
    shown.clear();
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    EXPECT_EQ(f->F_Last_Result, 0);
    EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"02\""), 0);
    ASSERT_EQ(Previewed(marker), 1);
    // No "not available": the report is shown, in the form's language.
    for (const std::string& text : shown) EXPECT_EQ(text.find("not available"), std::string::npos) << text;
    auto* q = dynamic_cast<TQ_JVR_Trans_PREVIEW*>(f->find_component("Q_JVR_Trans_PREVIEW"));
    ASSERT_NE(q, nullptr);
    auto* ro = dynamic_cast<TR_JVR_Trans_PREVIEW*>(q->ROForm());
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->Language(), language);
    EXPECT_TRUE(ro->visible());
    // Heading, the two lines (the revaluation of 5.00), the voucher's sums, the grand total (the
    // heading has no figures).
    const std::vector<std::string> accounts = Cells(*ro, "AC_ID_COL", latin);
    ASSERT_EQ(accounts.size(), 5u);
    EXPECT_EQ(accounts[1], "1-01-001-0001");
    EXPECT_EQ(accounts[2], "3-01-001-0001");
    EXPECT_EQ(Cells(*ro, "AC_DESCR", latin)[1], latin ? "Dollar account" : "حساب الدولار");
    EXPECT_EQ(Cells(*ro, "ID_ID_NAME", latin)[0], latin ? "Normal Voucher" : "قــيد عــادى");
    EXPECT_EQ(Cells(*ro, "ID_ID_NAME", latin)[4], latin ? "Total" : "الإجمالى");
    EXPECT_EQ(Figures(*ro, "DEBIT_COL"), (std::vector<long double>{5, 0, 5, 5}));
    EXPECT_EQ(Figures(*ro, "CREDIT_COL"), (std::vector<long double>{0, 5, 5, 5}));
    EXPECT_EQ(ro->Tot_Debit, 5);
    const std::string base = zyl::testing::Test_Output_Folder() + "/jvr_preview_" + (latin ? "english" : "arabic") +
                             "_" + (maria() ? "mariadb" : "sqlite");
    const std::string pdf = Write_Report_PDF(ro->Get_Report(), base + ".pdf");
    ASSERT_FALSE(pdf.empty());
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("pdftoppm -r 80 -png -f 1 -l 1 '" + pdf + "' '" + base + "'").c_str()), 0);
    }
    // Closed by the user: this instance's preview is gone, the other's stays.
    ro->close();
    platform::Application::instance().process_messages();
    EXPECT_EQ(Previewed(marker), 0);
    EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_TYPE = \"02\" And A.TRANS_NO <> \"99999\""), 0);
    EXPECT_EQ(Previewed("T$OTHER"), 1);
    EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.TRANS_NO = \"99999\""), 1);
    delete f;
  }
}

// Two program instances on one location preview at the same time, each through its own process form:
// each report shows only its instance's voucher, and closing one deletes only that instance's rows.
// A third instance's voucher of the same type and number as the first one's (the preview's key is
// the instance's too) keeps its lines when the first closes, and the first's report read again
// still shows its own two lines only.
TEST_P(JVR_Preview_Test, TwoInstancesPreviewingAtOnceKeepTheirVouchersApart) {
  std::string instance = "T$FIRST";
  Set_Lock_Instance_Services({[&] { return instance; }, [](std::string_view) { return true; }});
  const auto preview = [&](const std::string& marker) -> std::pair<TP_GL_CURR_DIFF*, TR_JVR_Trans_PREVIEW*> {
    instance = marker;
    auto* f = Open<TP_GL_CURR_DIFF>("P_GL_CURR_DIFF");
    if (f == nullptr) return {nullptr, nullptr};
    Type(f, "TO_DATE", "2024-01-31");
    Type(f, "JVR_TYPE", "02");
    Type(f, "GL_AC_ID", "3-01-001-0001");
    if (Value(f, "PREVIEW") != "1") Tick(f, "PREVIEW");
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    EXPECT_EQ(f->F_Last_Result, 0);
    auto* q = dynamic_cast<TQ_JVR_Trans_PREVIEW*>(f->find_component("Q_JVR_Trans_PREVIEW"));
    return {f, q != nullptr ? dynamic_cast<TR_JVR_Trans_PREVIEW*>(q->ROForm()) : nullptr};
  };
  const auto [first_form, first] = preview("T$FIRST");
  ASSERT_NE(first, nullptr);
  const auto [second_form, second] = preview("T$SECOND");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(Previewed("T$FIRST"), 1);
  EXPECT_EQ(Previewed("T$SECOND"), 1);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"T$FIRST\""), 2);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"T$SECOND\""), 2);
  // Each shows one voucher: its heading, two lines, its sums, the grand total.
  EXPECT_EQ(Cells(*first, "AC_ID_COL", true).size(), 5u);
  EXPECT_EQ(Cells(*second, "AC_ID_COL", true).size(), 5u);
  EXPECT_EQ(first->Tot_Debit, 5);
  EXPECT_EQ(second->Tot_Debit, 5);

  // A third instance's voucher of the first one's type and number, with a line of 7.
  const std::string number = Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_HEADER_PREVIEW_TBL", "JVR_SOURCE",
                                                        "TRANS_NO", "T$FIRST"));
  ASSERT_FALSE(number.empty());
  ASSERT_EQ(Add("JVR_HEADER_PREVIEW_TBL", {{"JVR_TYPE", "02"}, {"TRANS_NO", number}, {"JVR_SOURCE", "T$THIRD"}}), 0);
  ASSERT_EQ(Add("TRANSACTION_PREVIEW_TBL", {{"JVR_TYPE", "02"}, {"TRANS_NO", number}, {"COUNTER", "1"},
                                            {"JVR_SOURCE", "T$THIRD"}, {"GL_AC_ID", "1-01-001-0001"}, {"DEBIT", "7"}}),
            0);
  // Read again, the first report still shows its own voucher only.
  first->Panel()->Button("SYS_BTN_REFRESH_REP")->click();
  platform::Application::instance().process_messages();
  EXPECT_EQ(Cells(*first, "AC_ID_COL", true).size(), 5u);
  EXPECT_EQ(Figures(*first, "DEBIT_COL"), (std::vector<long double>{5, 0, 5, 5}));

  // The second closes: its rows go, the others stay.
  second->close();
  platform::Application::instance().process_messages();
  EXPECT_EQ(Previewed("T$SECOND"), 0);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"T$SECOND\""), 0);
  EXPECT_EQ(Previewed("T$FIRST"), 1);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"T$FIRST\""), 2);
  // The first closes: the third's voucher of the same number keeps its line.
  first->close();
  platform::Application::instance().process_messages();
  EXPECT_EQ(Previewed("T$FIRST"), 0);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"T$FIRST\""), 0);
  EXPECT_EQ(Previewed("T$THIRD"), 1);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"T$THIRD\" And A.TRANS_NO = \"" + number + "\""), 1);
  // Nothing of either reached the real tables.
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"02\""), 0);
  delete second_form;
  delete first_form;
}

// The documents' vouchers posted with "Preview Only" ticked: the posting button writes them into this
// instance's preview and the preview report shows them, as the other voucher-making processes do;
// the documents stay waiting, nothing reaches the real tables, and closing the report removes the
// preview. The report read back from its PDF: the document's accounts and its amount.
TEST_P(JVR_Preview_Test, ModulePostingPreviewShowsTheDocumentsVouchers) {
  for (const auto& [counter, account, debit, credit] :
       {std::tuple{"0001", "1-01-001-0001", "80", "0"}, std::tuple{"0002", "2-01-001-0001", "0", "80"}})
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", "INV1"},
                                       {"COUNTER", counter}, {"JVR_TYPE", ""}, {"TRANS_NO", ""}, {"POSTED", "0"},
                                       {"TRANS_DATE", "2024-02-10"}, {"GL_AC_ID", account}, {"DEBIT", debit},
                                       {"CREDIT", credit}}),
              0);
  const std::string marker = GL_Instance_Marker_Name();
  auto* f = Open<TP_GL_MODULE_POSTING>("P_GL_MODULE_POSTING");
  ASSERT_NE(f, nullptr);
  Type(f, "FROM_DATE", "2024-01-01");
  Type(f, "TO_DATE", "2024-12-31");
  f->Module("AR");
  Type(f, "JVR_TYPE_ID", "02");
  Type(f, "TRANS_DATE", "2024-02-10");
  if (Value(f, "PREVIEW_ONLY") != "1") Tick(f, "PREVIEW_ONLY");
  ASSERT_EQ(Value(f, "PREVIEW_ONLY"), "1");
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(f->Posted_Count, 1);
  EXPECT_EQ(Previewed(marker), 1);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"02\""), 0);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "A.POSTED = \"0\""), 2);
  for (const std::string& text : shown) EXPECT_EQ(text.find("not available"), std::string::npos) << text;
  auto* q = dynamic_cast<TQ_JVR_Trans_PREVIEW*>(f->find_component("Q_JVR_Trans_PREVIEW"));
  ASSERT_NE(q, nullptr) << "the preview report is not shown";
  auto* ro = dynamic_cast<TR_JVR_Trans_PREVIEW*>(q->ROForm());
  ASSERT_NE(ro, nullptr);
  EXPECT_TRUE(ro->visible());
  EXPECT_EQ(ro->Tot_Debit, 80);
  const std::string pdf = Write_Report_PDF(ro->Get_Report(), zyl::testing::Test_Output_Folder() + "/module_posting_preview_" +
                                                                 (maria() ? "mariadb" : "sqlite") + ".pdf");
  ASSERT_FALSE(pdf.empty());
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    const std::string text = test_print::Pdf_Letters(pdf);
    EXPECT_NE(text.find("1-01-001-0001"), std::string::npos) << text;
    EXPECT_NE(text.find("2-01-001-0001"), std::string::npos) << text;
    EXPECT_NE(text.find("80.00"), std::string::npos) << text;
  }
  ro->close();
  platform::Application::instance().process_messages();
  EXPECT_EQ(Previewed(marker), 0);
  EXPECT_EQ(Count("TRANSACTION_PREVIEW_TBL", "A.JVR_SOURCE = \"" + marker + "\""), 0);
  delete f;
}

INSTANTIATE_TEST_SUITE_P(Engines, JVR_Preview_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
