// The source-document reports as the accountant takes them from Reports > Source Document Reports, on
// the seeded ledger with an invoice and its payments: invoice I-1 of 500 (cost centre CC1) paid 200 in
// February and 100 in March, invoice I-2 whose one line carries both a debit of 80 and a credit of 30,
// and a void voucher's payment that never counts. Each menu item opens its criteria form (looked at as
// a PNG), F4 fires the report, and the figures are read back from the report's cells and from its PDF.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/print_capture.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "dictionary/modules.h"
#include "ledger/jv_search_forms.h"
#include "ledger_reports/doc_report_forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "report_road_fixture.h"
#include "shell/gl_menu.h"
#include "dictionary/menus.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Doc_Reports_Test : public Ledger_Report_Road_Test {
 protected:
  std::string v_invoice, v_paid_feb, v_paid_mar, v_invoice2, v_void_paid;

  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "INV"}, {"ASHORT", "فاتورة"}, {"LSHORT", "Invoice"}, {"ANAME", "فاتورة بيع"},
                              {"LNAME", "Sales invoice"}}),
              0);
    ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "RCP"}, {"ASHORT", "سند"}, {"LSHORT", "Receipt"}, {"ANAME", "سند قبض"},
                              {"LNAME", "Cash receipt"}}),
              0);
    // The invoice: the customer's debit is the document's own amount.
    v_invoice = Save_JV("01", "2025-02-01", "1-01-001-0002", "4-01-001-0001", 500);
    Doc_Line(v_invoice, "1-01-001-0002", "INV", "I-1", "2025-02-01", "INV", "I-1", "0");
    // Payments applied to it: in February, in March, and one on a voucher made void.
    v_paid_feb = Save_JV("01", "2025-02-20", "1-01-001-0001", "1-01-001-0002", 200);
    Doc_Line(v_paid_feb, "1-01-001-0002", "RCP", "R-1", "2025-02-20", "INV", "I-1", "1");
    v_paid_mar = Save_JV("01", "2025-03-15", "1-01-001-0001", "1-01-001-0002", 100);
    Doc_Line(v_paid_mar, "1-01-001-0002", "RCP", "R-2", "2025-03-15", "INV", "I-1", "1");
    v_void_paid = Save_JV("01", "2025-02-22", "1-01-001-0001", "1-01-001-0002", 77);
    Doc_Line(v_void_paid, "1-01-001-0002", "RCP", "R-9", "2025-02-22", "INV", "I-1", "1");
    Sql("Update &JVR_HEADER_TBL Set VOID = \"1\" Where TRANS_NO = \"" + v_void_paid + "\"");
    // The second invoice's line carries both sides: 80 debit and 30 credit, 50 net.
    v_invoice2 = Save_JV("01", "2025-02-05", "1-01-001-0002", "4-01-001-0001", 80);
    Doc_Line(v_invoice2, "1-01-001-0002", "INV", "I-2", "2025-02-05", "INV", "I-2", "0");
    Sql("Update &TRANSACTION_TBL Set CREDIT = 30 Where TRANS_NO = \"" + v_invoice2 + "\" And GL_AC_ID = \"1-01-001-0002\"");
    Sql("Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_NO In (\"" + v_invoice + "\", \"" + v_paid_feb + "\")");
  }

  void Doc_Line(const std::string& no, const std::string& account, const std::string& type, const std::string& doc_no,
                const std::string& date, const std::string& org_type, const std::string& org_no, const std::string& apply) {
    Sql("Update &TRANSACTION_TBL Set DOC_TYPE = \"" + type + "\", DOC_NO = \"" + doc_no + "\", DOC_DATE = \"" + date +
        "\", DOC_ADESCR = \"مستند " + doc_no + "\", DOC_LDESCR = \"Document " + doc_no + "\", ORG_DOC_TYPE = \"" +
        org_type + "\", ORG_DOC_NO = \"" + org_no + "\", APPLY2DOC = \"" + apply + "\" Where TRANS_NO = \"" + no +
        "\" And GL_AC_ID = \"" + account + "\"");
  }

  // The criteria form the menu item opens, as the menu opens it (its Form_id), in the language.
  template <typename Q>
  Q& Open_From_Menu(const char* item_id, T_Language language) {
    TDLLModule* gl = nullptr;
    for (TDLLModule* m : TDLL_module_list())
      if (m->Module_Id == "GL") gl = m;
    EXPECT_NE(gl, nullptr);
    if (gl->Get_Menu_By_id("GL") == nullptr) Declare_GL_Menu(*gl);
    auto* menu = dynamic_cast<O_ZYLMenu*>(gl->Get_Menu_By_id("GL"));
    EXPECT_NE(menu, nullptr);
    std::string form_id;
    const std::function<void(const O_ZYLMenuItem&)> walk = [&](const O_ZYLMenuItem& item) {
      for (int i = 0; i < item.Count(); ++i) {
        if (Upper_Text(item.Get_Item(i)->Def.Id) == Upper_Text(item_id)) form_id = item.Get_Item(i)->Def.Form_id;
        walk(*item.Get_Item(i));
      }
    };
    walk(menu->Items);
    EXPECT_FALSE(form_id.empty()) << item_id;
    if (form_id.empty()) form_id = "NO_SUCH_FORM";
    return Open<Q>(form_id.c_str(), language);
  }
  static void Set(TQ_Dimension_Form& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->AsText(text);
  }
  static void Choose(TQ_Dimension_Form& q, const char* id, int item) {
    auto* combo = dynamic_cast<O_ComboBox*>(q.Ctrl(id));
    ASSERT_NE(combo, nullptr) << id;
    combo->Selected_Item(item);
    if (combo->OnChangeValue) combo->OnChangeValue(*combo);
  }
  template <typename R>
  R& Fire(TQ_Dimension_Form& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  void Png(TQ_Dimension_Form& q, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(q, shot));
    EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") +
                                  ".png"));
  }
  // The data cells of a column, top to bottom (Latin texts).
  template <typename R>
  static std::vector<std::string> Col(R& ro, const char* id) {
    return Texts(ro.Get_Report(), ro.Data_Table()->Column(id), T_Element_Parent::epColumnData);
  }
  template <typename R>
  static std::vector<long double> Nums(R& ro, const char* id) {
    return Numbers(ro.Get_Report(), ro.Data_Table()->Column(id), T_Element_Parent::epColumnData);
  }
  // The report's PDF as text.
  std::string Pdf_Text(O_CustomReport& report, const std::string& name) {
    const std::string pdf = To_Pdf(report, name);
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return {};
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream in(pdf + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Documents Balances grouped by cost centre for February: I-1's 500 less the February payment of 200
// leaves 300 debit (the March payment is after the end date, the void voucher's never counts); I-2 is
// open by its net 50. A fully paid document is left out unless zero balances are asked for.
TEST_P(Doc_Reports_Test, DocumentBalancesOfAPartlyPaidInvoice) {
  auto& q = Open_From_Menu<TQ_Doc_Balances>("Q_GL_DOC_BALANCES", T_Language::LATIN);
  Png(q, "doc_balances_criteria");
  Choose(q, "GROUPED_BY", 1);
  EXPECT_EQ(q.Ctrl("FROM_OBJ")->Dict_ID(), "CC");
  EXPECT_EQ(Trim_Text(q.Ctrl("REPORTTITLE_EDIT")->AsText()), "Documents Balances For Cost Centers");
  Set(q, "FROM_DATE", "2025-02-01");
  Set(q, "TO_DATE", "2025-02-28");
  auto& ro = Fire<TR_Doc_Balances>(q);
  ASSERT_EQ(ro.Rows().size(), 2u);
  EXPECT_EQ(Col(ro, "ORG_DOC_NO"), (std::vector<std::string>{"I-1", "I-2"}));
  EXPECT_EQ(Nums(ro, "DOC_DEBIT"), (std::vector<long double>{500, 80}));
  EXPECT_EQ(Nums(ro, "DOC_CREDIT"), (std::vector<long double>{0, 30}));
  EXPECT_EQ(Nums(ro, "TRANS_CREDIT"), (std::vector<long double>{200, 0}));
  EXPECT_EQ(Nums(ro, "DEBIT_BALANCE"), (std::vector<long double>{300, 50}));
  EXPECT_EQ(Col(ro, "DOC_NAME")[0], "Invoice");
  const std::string text = Pdf_Text(ro.Get_Report(), "doc_balances");
  if (!text.empty()) {
    EXPECT_NE(text.find("I-1"), std::string::npos);
    EXPECT_NE(text.find("300.00"), std::string::npos);
    EXPECT_NE(text.find("CC1"), std::string::npos);
  }
  // By the end of March 300 is paid (the void voucher's 77 never counts): 200 remains.
  Set(q, "TO_DATE", "2025-03-31");
  auto& march = Fire<TR_Doc_Balances>(q);
  ASSERT_FALSE(march.Rows().empty());
  EXPECT_EQ(march.Rows()[0].Org_Doc_No, "I-1");
  EXPECT_EQ(march.Rows()[0].Debit_Balance(), 200);
  // The rest paid: I-1 drops out, and comes back with zero balances ticked.
  Sql("Update &TRANSACTION_TBL Set CREDIT = 300 Where TRANS_NO = \"" + v_paid_mar + "\" And GL_AC_ID = \"1-01-001-0002\"");
  auto& paid = Fire<TR_Doc_Balances>(q);
  ASSERT_EQ(paid.Rows().size(), 1u);
  EXPECT_EQ(paid.Rows()[0].Org_Doc_No, "I-2");
  platform::simulate_click(*dynamic_cast<O_CHECKBOX*>(q.Ctrl("ZERO_BALANCE"))->Check(), 8, 6);
  auto& zero = Fire<TR_Doc_Balances>(q);
  ASSERT_EQ(zero.Rows().size(), 2u);
  EXPECT_EQ(zero.Rows()[0].Balance(), 0);
  delete &q;
}

// Documents Analysis with no grouping: I-1's own line then its two payments not void, I-2's line with
// both sides; each document's running balance adds debit - credit, so I-2 stands at 50, not 80.
TEST_P(Doc_Reports_Test, DocumentAnalysisCountsBothSidesOfALine) {
  auto& q = Open_From_Menu<TQ_Doc_Trans>("Q_GL_DOC_ANALYSIS_TRANS", T_Language::LATIN);
  Png(q, "doc_analysis_criteria");
  Choose(q, "GROUPED_BY", 4);
  EXPECT_FALSE(q.Ctrl("FROM_ID")->visible());
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_Doc_Trans>(q);
  EXPECT_EQ(Col(ro, "DOC_NO"), (std::vector<std::string>{"I-1", "R-1", "R-2", "I-2"}));
  EXPECT_EQ(Nums(ro, "DOC_BALANCE"), (std::vector<long double>{500, 300, 200, 50}));
  EXPECT_EQ(Nums(ro, "TRANS_CREDIT"), (std::vector<long double>{0, 200, 100, 0}));
  const std::string text = Pdf_Text(ro.Get_Report(), "doc_analysis");
  if (!text.empty()) {
    EXPECT_NE(text.find("50.00"), std::string::npos);
  }
  // By account: the customer's account group, its running account balance.
  Choose(q, "GROUPED_BY", 3);
  Set(q, "FROM_ID", "1-01-001-0002");
  Set(q, "TO_ID", "1-01-001-0002");
  auto& acc = Fire<TR_Doc_Trans>(q);
  EXPECT_EQ(Nums(acc, "ACC_BALANCE"), (std::vector<long double>{500, 300, 200, 250}));
  delete &q;
}

// Doc. Types Transaction: the lines of each document type with the type's running balance, posted
// and not posted; only posted ones by the first choice.
TEST_P(Doc_Reports_Test, DocumentTypeActivityRunsABalancePerType) {
  auto& q = Open_From_Menu<TQ_Doc_Activity>("Q_GL_Doc_Activity", T_Language::LATIN);
  Png(q, "doc_activity_criteria");
  Set(q, "FROM_DOC", "INV");
  Set(q, "TO_DOC", "RCP");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  // Number selection needs one type.
  Choose(q, "D_N_SELECTION", 1);
  EXPECT_EQ(dynamic_cast<O_ComboBox*>(q.Ctrl("D_N_SELECTION"))->Selected_Item(), 0);
  Choose(q, "JVR_SELECTION", 2);
  auto& ro = Fire<TR_Doc_Activity>(q);
  EXPECT_EQ(Col(ro, "Doc_No"), (std::vector<std::string>{"I-1", "I-2", "R-1", "R-2"}));
  EXPECT_EQ(Nums(ro, "BALANCE"), (std::vector<long double>{500, 550, -200, -300}));
  const std::string text = Pdf_Text(ro.Get_Report(), "doc_activity");
  if (!text.empty()) {
    EXPECT_NE(text.find("Sales invoice"), std::string::npos);
  }
  Choose(q, "JVR_SELECTION", 0);
  auto& posted = Fire<TR_Doc_Activity>(q);
  EXPECT_EQ(Col(posted, "Doc_No"), (std::vector<std::string>{"I-1", "R-1"}));
  // One type: by its document numbers.
  Set(q, "TO_DOC", "INV");
  Choose(q, "JVR_SELECTION", 2);
  Choose(q, "D_N_SELECTION", 1);
  EXPECT_TRUE(q.Ctrl("FROM_DOC_NO")->visible());
  // F5 in the number lists the invoices' numbers (not the receipts'); the one taken fills the box.
  std::vector<std::string> listed;
  host.on_form("*", [&](platform::Form& form) {
    auto* s = dynamic_cast<T_Doc_Search_Form*>(&form);
    if (s == nullptr) return platform::mrCancel;
    for (int r = 1; r <= s->Grid().Row_Count(); ++r)
      listed.push_back(Trim_Text(s->Grid().get_column_by_id("DOC_NO")->Get_AsText(r)));
    s->Grid().Go_To_Location(1, 2);  // the second row
    return platform::mrOk;
  });
  q.Ctrl("TO_DOC_NO")->Edit_Ctrl()->set_focus();
  platform::simulate_key(q, platform::vk::f(5));
  EXPECT_EQ(listed, (std::vector<std::string>{"I-1", "I-2"}));
  EXPECT_EQ(q.Ctrl("TO_DOC_NO")->AsText(), "I-2");
  Set(q, "FROM_DOC_NO", "I-2");
  auto& one = Fire<TR_Doc_Activity>(q);
  EXPECT_EQ(Col(one, "Doc_No"), (std::vector<std::string>{"I-2"}));
  delete &q;
}

// Non Movement Documents: in March I-1 received a payment, so only I-2 (never paid) is listed; in
// April both are open and without movement.
TEST_P(Doc_Reports_Test, DocumentsWithoutMovement) {
  auto& q = Open_From_Menu<TQ_Doc_Non_Movement>("Q_GL_DOC_NON_MOVEMENT", T_Language::LATIN);
  Png(q, "doc_non_movement_criteria");
  Choose(q, "GROUPED_BY", 4);
  Set(q, "FROM_DATE", "2025-03-01");
  Set(q, "TO_DATE", "2025-03-31");
  auto& ro = Fire<TR_Doc_Non_Movement>(q);
  EXPECT_EQ(Col(ro, "ORG_DOC_NO"), (std::vector<std::string>{"I-2"}));
  Set(q, "FROM_DATE", "2025-04-01");
  Set(q, "TO_DATE", "2025-04-30");
  auto& april = Fire<TR_Doc_Non_Movement>(q);
  EXPECT_EQ(Col(april, "ORG_DOC_NO"), (std::vector<std::string>{"I-1", "I-2"}));
  EXPECT_EQ(Nums(april, "DEBIT_BALANCE"), (std::vector<long double>{200, 50}));
  delete &q;
  // The Arabic form, looked at.
  auto& arabic = Open_From_Menu<TQ_Doc_Non_Movement>("Q_GL_DOC_NON_MOVEMENT", T_Language::ARABIC);
  EXPECT_EQ(Trim_Text(arabic.Ctrl("REPORTTITLE_EDIT")->AsText()), "المستندات التى لم يتم عليها حركةلللأرقام التحليلية");
  Png(arabic, "doc_non_movement_criteria_arabic");
  delete &arabic;
}

// The criteria form opened in English, grouped by cost centre, then switched to Arabic: the report
// prints the grouping's title in Arabic (the title the form proposed follows the language; one the user
// typed prints as typed), and the cost-centre range left empty prints as the first and last cost
// centres with their names. Read back from the PDF.
TEST_P(Doc_Reports_Test, AnArabicReportPrintsItsOwnTitleAndTheRangeItCovers) {
  auto& q = Open_From_Menu<TQ_Doc_Balances>("Q_GL_DOC_BALANCES", T_Language::LATIN);
  Choose(q, "GROUPED_BY", 1);
  Set(q, "FROM_DATE", "2025-02-01");
  Set(q, "TO_DATE", "2025-02-28");
  q.Language(T_Language::ARABIC);
  EXPECT_EQ(Trim_Text(q.Ctrl("REPORTTITLE_EDIT")->AsText()), "أرصدة المستندات لمراكز التكلفة");
  auto& ro = Fire<TR_Doc_Balances>(q);
  EXPECT_EQ(ro.Language(), T_Language::ARABIC);
  EXPECT_EQ(q.Ctrl("FROM_OBJ")->AsText(), "CC1");
  EXPECT_EQ(q.Ctrl("TO_OBJ")->AsText(), "CC2");
  ASSERT_EQ(ro.Rows().size(), 2u);
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  // Read back as its letters: the shaped Arabic comes back as typed.
  const std::string text = test_print::Pdf_Letters(To_Pdf(ro.Get_Report(), "doc_balances_arabic"));
  EXPECT_EQ(text.find("DocumentsBalances"), std::string::npos) << text;
  const std::size_t title = text.find(test_print::Letters_Of("أرصدة المستندات لمراكز التكلفة"));
  const std::size_t from = text.find(test_print::Letters_Of("من مركز التكلفة")), to = text.find(test_print::Letters_Of("إلى مركز التكلفة"));
  const std::size_t first = text.find("CC1", from), last = text.find("CC2", to);
  EXPECT_NE(title, std::string::npos) << text;
  EXPECT_NE(from, std::string::npos) << text;
  EXPECT_NE(to, std::string::npos) << text;
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_NE(last, std::string::npos) << text;
  EXPECT_LT(last, text.find("300.00")) << text;
  // A title the user typed prints as typed, in either language.
  Set(q, "REPORTTITLE_EDIT", "Open invoices");
  q.Language(T_Language::LATIN);
  auto& typed = Fire<TR_Doc_Balances>(q);
  const std::string english = test_print::Pdf_Letters(To_Pdf(typed.Get_Report(), "doc_balances_typed_title"));
  EXPECT_NE(english.find("Openinvoices"), std::string::npos) << english;
  EXPECT_NE(english.find("FromCostCenter"), std::string::npos) << english;
  EXPECT_NE(english.find("CentreCC1"), std::string::npos) << english;
  delete &q;
}

// Grouped by analytical number (the form's first grouping), the page header prints the range the
// report covers: with no analytical number defined there is none, and "From Analytical No." /
// "To Analytical No." are not printed bare; once numbers exist the range left empty is their first
// and last, printed with their names.
TEST_P(Doc_Reports_Test, ByAnalyticalNumberTheHeaderPrintsTheRangeItCovers) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  auto& q = Open_From_Menu<TQ_Doc_Balances>("Q_GL_DOC_BALANCES", T_Language::LATIN);
  Choose(q, "GROUPED_BY", 0);
  Set(q, "FROM_DATE", "2025-02-01");
  Set(q, "TO_DATE", "2025-02-28");
  const std::string none = test_print::Pdf_Letters(To_Pdf(Fire<TR_Doc_Balances>(q).Get_Report(), "doc_balances_no_ids"));
  EXPECT_NE(none.find("DocumentsBalancesForAnalyticalno."), std::string::npos) << none;
  EXPECT_EQ(none.find("FromAnalyticalNo."), std::string::npos) << none;
  EXPECT_EQ(none.find("ToAnalyticalNo."), std::string::npos) << none;
  for (const char* id : {"A1", "A9"})
    ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", id}, {"ANAME", std::string("رقم ") + id}, {"LNAME", std::string("Number ") + id},
                                   {"DETAILED", "1"}}),
              0);
  Choose(q, "GROUPED_BY", 0);
  Set(q, "FROM_DATE", "2025-02-01");
  Set(q, "TO_DATE", "2025-02-28");
  const std::string some = test_print::Pdf_Letters(To_Pdf(Fire<TR_Doc_Balances>(q).Get_Report(), "doc_balances_ids"));
  EXPECT_EQ(q.Ctrl("FROM_OBJ")->AsText(), "A1");
  EXPECT_EQ(q.Ctrl("TO_OBJ")->AsText(), "A9");
  const std::size_t from = some.find("FromAnalyticalNo."), to = some.find("ToAnalyticalNo.");
  EXPECT_NE(from, std::string::npos) << some;
  EXPECT_NE(to, std::string::npos) << some;
  EXPECT_NE(some.find("A1NumberA1"), std::string::npos) << some;
  EXPECT_NE(some.find("A9NumberA9"), std::string::npos) << some;
  delete &q;
}

// Doc. Types Transaction on a location whose document types are not defined: the type range stays
// empty, so the report covers every type its lines carry (each printed under its code) and the page
// header prints no "From Doc. Type" / "To Doc. Type" without a value. Once the types exist, the range
// is theirs and each end prints its whole caption, the code and its name. The analysis and the
// documents without movement, by analytical number (none defined), print no bare range either.
TEST_P(Doc_Reports_Test, ADocumentRangeEndPrintsOnlyWithItsCode) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  Sql("Delete From &DOC_TBL");
  auto& q = Open_From_Menu<TQ_Doc_Activity>("Q_GL_Doc_Activity", T_Language::LATIN);
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DOC")->AsText()), "");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  Choose(q, "JVR_SELECTION", 2);
  auto& all = Fire<TR_Doc_Activity>(q);
  EXPECT_EQ(Col(all, "Doc_No"), (std::vector<std::string>{"I-1", "I-2", "R-1", "R-2"}));
  const std::string none = test_print::Pdf_Letters(To_Pdf(all.Get_Report(), "doc_activity_no_types"));
  EXPECT_NE(none.find("DocumentTypesActivityReport"), std::string::npos) << none;
  EXPECT_EQ(none.find("FromDoc.Ty"), std::string::npos) << none;
  EXPECT_EQ(none.find("ToDoc.Ty"), std::string::npos) << none;
  EXPECT_NE(none.find("Doc.Type:INV"), std::string::npos) << none;
  delete &q;

  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "INV"}, {"ASHORT", "فاتورة"}, {"LSHORT", "Invoice"}, {"ANAME", "فاتورة بيع"},
                            {"LNAME", "Sales invoice"}}),
            0);
  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "RCP"}, {"ASHORT", "سند"}, {"LSHORT", "Receipt"}, {"ANAME", "سند قبض"},
                            {"LNAME", "Cash receipt"}}),
            0);
  auto& typed = Open_From_Menu<TQ_Doc_Activity>("Q_GL_Doc_Activity", T_Language::LATIN);
  Set(typed, "FROM_DATE", "2025-01-01");
  Set(typed, "TO_DATE", "2025-12-31");
  const std::string some =
      test_print::Pdf_Letters(To_Pdf(Fire<TR_Doc_Activity>(typed).Get_Report(), "doc_activity_types"));
  // Each caption whole (a cut one printed "From Doc. Ty"), each end's code with its name.
  EXPECT_NE(some.find("FromDoc.Type:"), std::string::npos) << some;
  EXPECT_NE(some.find("ToDoc.Type:"), std::string::npos) << some;
  EXPECT_NE(some.find("INVSalesinvoice"), std::string::npos) << some;
  EXPECT_NE(some.find("RCPCashreceipt"), std::string::npos) << some;
  delete &typed;

  // The object range of the other reports, by analytical number while none is defined.
  struct Case {
    const char* menu_item;
    const char* from_date;  // a range in which the report lists I-1
    std::function<O_CustomReport&(TQ_Dimension_Form&)> fire;
  };
  const Case cases[] = {
      {"Q_GL_DOC_ANALYSIS_TRANS", "2025-01-01",
       [this](TQ_Dimension_Form& f) -> O_CustomReport& { return Fire<TR_Doc_Trans>(f).Get_Report(); }},
      {"Q_GL_DOC_NON_MOVEMENT", "2025-04-01",
       [this](TQ_Dimension_Form& f) -> O_CustomReport& { return Fire<TR_Doc_Non_Movement>(f).Get_Report(); }}};
  for (const Case& c : cases) {
    auto& f = Open_From_Menu<TQ_Dimension_Form>(c.menu_item, T_Language::LATIN);
    Choose(f, "GROUPED_BY", 0);
    Set(f, "FROM_DATE", c.from_date);
    Set(f, "TO_DATE", "2025-04-30");
    const std::string text = test_print::Pdf_Letters(To_Pdf(c.fire(f), std::string("no_ids_") + c.menu_item));
    EXPECT_NE(text.find("I-1"), std::string::npos) << c.menu_item << text;
    EXPECT_EQ(text.find("FromAnalyticalNo."), std::string::npos) << c.menu_item << text;
    EXPECT_EQ(text.find("ToAnalyticalNo."), std::string::npos) << c.menu_item << text;
    delete &f;
  }
}

// Printed on the printer (here its PDF file) a report wider than the page is drawn smaller as a whole:
// the header's captions keep whole and clear of their values ("From GL Account :" was cut to "From GL
// Acc", its letters running under the code beside it). Read back as word boxes of the page's top.
TEST_P(Doc_Reports_Test, PrintedOnAPageNarrowerThanTheReportTheHeaderCaptionsStayClearOfTheirValues) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  auto& q = Open_From_Menu<TQ_Doc_Trans>("Q_GL_DOC_ANALYSIS_TRANS", T_Language::LATIN);
  Choose(q, "GROUPED_BY", 3);
  Set(q, "FROM_ID", "1-01-001-0001");
  Set(q, "TO_ID", "1-01-001-0002");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_Doc_Trans>(q);
  ro.show();
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/doc_analysis_printed_" +
                          (maria() ? "mariadb" : "sqlite") + ".pdf";
  std::filesystem::remove(pdf);
  test_print::Test_Print_Dialog dialog;
  auto printer = platform::Printer::to_pdf_file(pdf, 150);
  platform::Printer::set_current(printer.get());
  platform::Printer::set_dialog_provider(&dialog);
  platform::simulate_click(*ro.Panel()->Button("SYS_BTN_PRINT"));
  platform::Printer::set_dialog_provider(nullptr);
  platform::Printer::set_current(nullptr);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string html = test_print::Output_Of("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  struct Word {
    double x0, y0, x1, y1;
    std::string text;
  };
  std::vector<Word> words;
  const auto number = [&](const char* key, std::size_t from) {
    const std::size_t at = html.find(key, from);
    return at == std::string::npos ? -1.0 : std::atof(html.c_str() + at + std::strlen(key));
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t open = html.find('>', at), close = html.find("</word>", at);
    words.push_back({number("xMin=\"", at), number("yMin=\"", at), number("xMax=\"", at), number("yMax=\"", at),
                     html.substr(open + 1, close - open - 1)});
  }
  const auto first = [&](const std::string& text) {
    const auto w = std::find_if(words.begin(), words.end(), [&](const Word& x) { return x.text == text; });
    return w == words.end() ? Word{-1, -1, -1, -1, ""} : *w;
  };
  ASSERT_GT(first("1-01-001-0001").x0, 0) << html;
  // Each range end: its caption's last word ends before its code begins (on the same line).
  EXPECT_LE(first("Account").x1, first("1-01-001-0001").x0 + 0.5) << html;
  EXPECT_LE(first("Date").x1, first("2025-01-01").x0 + 0.5) << html;
  // No two words of the page's top overlap.
  const double top = first("Printed").y1;
  ASSERT_GT(top, 0) << html;
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const Word& a = words[i];
      const Word& b = words[j];
      if (a.y0 > top || b.y0 > top) continue;
      const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      const double down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      EXPECT_FALSE(across > 0.5 && down > 0.5) << "\"" << a.text << "\" over \"" << b.text << "\"";
    }
  delete &q;
}

INSTANTIATE_TEST_SUITE_P(Engines, Doc_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
