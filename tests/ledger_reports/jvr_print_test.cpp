// Journal-voucher printing as the accountant takes it from the menu, on the seeded ledger and every
// engine: the criteria form opened by its menu id, the JV type typed (its name shown, the voucher
// numbers filled with the type's first and last on leaving them empty), F4. Each voucher prints its
// heading, its lines and its own sums; the grand total equals the plain SQL sum of the lines of the
// vouchers chosen (not void; posted or not as ticked); grouping by account sums an account's lines of
// a voucher in the order of its first line; the void print shows the void vouchers only (also one
// without a reference number). The reports to PDF in both languages, kept to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "dictionary/companies.h"
#include "foundation/basic_session.h"
#include "foundation/messages.h"
#include "ledger_reports/jvr_print_forms.h"
#include "platform/ui/edits.h"
#include "../reporting/pdf_words.h"
#include "report_road_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class JVR_Print_Test : public Ledger_Report_Road_Test {
 protected:
  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-100\" Where TRANS_NO = \"" + v_posted_2024 + "\"");
    Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-300\" Where TRANS_NO = \"" + v_unposted_2025 + "\"");
    // The cost centres' print names are their short names.
    Sql("Update &CC_TABLE Set ASHORT = ANAME, LSHORT = LNAME");
    // Lines 1 and 3 on cash, line 2 on revenue (as stored by an older program: the voucher service
    // keeps debits first).
    v_split = "000099";
    ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", v_split}, {"TRANS_DATE", "2025-06-01"},
                                     {"POSTED", "0"}, {"VOID", "0"}}),
              0);
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> lines = {
        {"1", "1-01-001-0001", "10", "0"}, {"2", "4-01-001-0001", "0", "30"}, {"3", "1-01-001-0001", "20", "0"}};
    for (const auto& [counter, account, debit, credit] : lines)
      ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", v_split}, {"COUNTER", counter},
                                        {"TRANS_DATE", "2025-06-01"}, {"GL_AC_ID", account}, {"DEBIT", debit},
                                        {"CREDIT", credit}, {"CC_ID", "CC1"}}),
                0);
  }

  // Typed as the user does: focus, the text over what the box holds, Tab.
  static void Type(TQ_JVR_Trans& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(q.focus_control(c->Edit_Ctrl(), true)) << id;
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    if (text.empty())
      platform::simulate_key(q, platform::vk::kDelete);
    else
      platform::simulate_typing(q, text);
    platform::simulate_key(q, platform::vk::kTab);
  }
  static std::string Value(TQ_JVR_Trans& q, const char* id) { return Trim_Text(q.Ctrl(id)->AsText()); }
  static void Tick(TQ_JVR_Trans& q, const char* id) {
    auto* c = dynamic_cast<O_CHECKBOX*>(q.Ctrl(id));
    ASSERT_NE(c, nullptr) << id;
    platform::simulate_click(*c->Check(), 8, c->Check()->height() / 2);
  }
  // The list's item of that stored value, with the arrow keys.
  static void Choose(TQ_JVR_Trans& q, const char* id, const std::string& value) {
    auto* c = dynamic_cast<O_ComboBox*>(q.Ctrl(id));
    ASSERT_NE(c, nullptr) << id;
    int target = -1;
    for (int i = 0; i < c->Items_Count() && target < 0; ++i)
      if (Trim_Text(c->get_buffer_atext(i)) == value) target = i;
    ASSERT_GE(target, 0) << value;
    ASSERT_TRUE(q.focus_control(c->Combo(), true));
    for (int guard = 0; c->Selected_Item() != target && guard < 20; ++guard)
      platform::simulate_key(q, c->Selected_Item() < target ? platform::vk::kDown : platform::vk::kUp);
    ASSERT_EQ(c->Selected_Item(), target);
  }
  TR_JVR_TRANS& Fire(TQ_JVR_Trans& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<TR_JVR_TRANS*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  static std::vector<std::string> Cells(TR_JVR_TRANS& ro, const char* column, bool latin = true) {
    std::vector<std::string> out;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), ro.Data_Table()->Column(column),
                                                    T_Element_Parent::epColumnData))
      out.push_back(Trim_Text((latin ? e->Latin_Value() : e->Arabic_Value).AsText()));
    return out;
  }
  static std::vector<long double> Figures(TR_JVR_TRANS& ro, const char* column) {
    std::vector<long double> out;
    for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), ro.Data_Table()->Column(column),
                                                    T_Element_Parent::epColumnData))
      out.push_back(e->Arabic_Value.AsNum());
    return out;
  }
  // The plain sum of the lines of type 01's vouchers under the header condition.
  std::pair<long double, long double> Sums(const std::string& header_condition) {
    auto rows = Rows({"Select Sum(T.DEBIT) As D, Sum(T.CREDIT) As C From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                      "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO And H.JVR_TYPE = \"01\"",
                      "And " + header_condition});
    return {rows->Get_Cell_AsNum("D", 0), rows->Get_Cell_AsNum("C", 0)};
  }
  std::vector<std::string> Numbers_Of(const std::string& header_condition) {
    auto rows = Rows({"Select H.TRANS_NO From &JVR_HEADER_TBL H Where H.JVR_TYPE = \"01\" And " + header_condition,
                      "Order By H.TRANS_NO"});
    std::vector<std::string> out;
    for (int r = 0; r < rows->Rows_Count(); ++r) out.push_back(Trim_Text(rows->Get_Cell_AsText("TRANS_NO", r)));
    return out;
  }
  // The voucher numbers printed (the heading lines carry them in the account column, "Journal" beside).
  static std::vector<std::string> Printed(TR_JVR_TRANS& ro) {
    std::vector<std::string> out;
    const auto numbers = Cells(ro, "AC_ID_COL");
    const auto journals = Cells(ro, "AC_DESCR");
    for (std::size_t i = 0; i < numbers.size() && i < journals.size(); ++i)
      if (journals[i].rfind("Journal 01", 0) == 0) out.push_back(numbers[i]);
    return out;
  }

  std::string v_split;
  const std::string not_void = "(H.VOID Is Null Or H.VOID <> \"1\")";
};

TEST_P(JVR_Print_Test, TheNormalPrintTotalsTheChosenVouchersAsThePlainSums) {
  auto& q = Open<TQ_JVR_Trans>("Q_JVR_TRANS", T_Language::LATIN);
  q.show();
  EXPECT_EQ(q.caption(), "Journal Voucher Printing");
  // No JV type: nothing prints; leaving the box empty is refused with the ledger's message.
  shown.clear();
  platform::simulate_key(q, platform::vk::f(4));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("Empty JVR  Type"), std::string::npos) << shown.back();
  EXPECT_TRUE(q.ROForm() == nullptr || !q.ROForm()->visible());
  shown.clear();
  Type(q, "JVR_TYPE", "");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("Empty JVR  Type"), std::string::npos) << shown.back();
  Type(q, "JVR_TYPE", "01");
  EXPECT_EQ(Value(q, "JVR_NAME"), "Journal 01") << Value(q, "JVR_TYPE") << " " << (shown.empty() ? "" : shown.back());
  // Left empty, the numbers are the type's first and last.
  Type(q, "FROM_NUMBER", "");
  Type(q, "TO_NUMBER", "");
  const std::vector<std::string> all = Numbers_Of("1 = 1");
  EXPECT_EQ(Value(q, "FROM_NUMBER"), all.front());
  EXPECT_EQ(Value(q, "TO_NUMBER"), all.back());
  // A reversed date range is refused.
  Type(q, "FROM_DATE", "2025-12-31");
  shown.clear();
  Type(q, "TO_DATE", "2025-01-01");
  EXPECT_TRUE(!shown.empty() && shown.back().find(Get_Message_LText(-1221)) != std::string::npos);
  Type(q, "TO_DATE", "2025-12-31");
  Type(q, "FROM_DATE", "");
  // An empty last reference is the type's highest; an unknown one is refused.
  Type(q, "TO_REF_NO", "");
  EXPECT_EQ(Value(q, "TO_REF_NO"), "R-300");
  Type(q, "TO_REF_NO", "");

  {
    // Neither box ticked: every voucher that is not void, a null VOID included.
    auto& ro = Fire(q);
    EXPECT_EQ(Printed(ro), Numbers_Of(not_void));
    const auto [debit, credit] = Sums(not_void);
    EXPECT_EQ(ro.Tot_Debit, debit);
    EXPECT_EQ(ro.Tot_Credit, credit);
    EXPECT_EQ(Cells(ro, "ID_ID_NAME").back(), "Total");
    EXPECT_EQ(Figures(ro, "DEBIT_COL").back(), debit);
    EXPECT_EQ(Figures(ro, "CREDIT_COL").back(), credit);
    // The currency voucher's line and the currency totals.
    const auto cur = Rows({"Select Sum(T.CUR_DEBIT) As D From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                           "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO And " + not_void});
    EXPECT_EQ(ro.Tot_Curr_Debit, cur->Get_Cell_AsNum("D", 0));
    EXPECT_EQ(ro.Tot_Curr_Debit, 20);
    // The cost centre's name beside its code; the heading's posting state.
    const auto centres = Cells(ro, "CC_ID");
    const auto names = Cells(ro, "CC_NAME");
    for (std::size_t i = 0; i < centres.size(); ++i)
      if (centres[i] == "CC2") {
        EXPECT_EQ(names[i], "Centre CC2");
      }
    EXPECT_NE(std::find(names.begin(), names.end(), "Not Posted"), names.end());
    To_Pdf(ro.Get_Report(), "jvr_print_english");
  }
  // Posted only; then both ticked (everything again); then not posted only.
  Tick(q, "POSTED");
  {
    auto& ro = Fire(q);
    EXPECT_EQ(Printed(ro), Numbers_Of(not_void + " And H.POSTED = \"1\""));
    EXPECT_EQ(ro.Tot_Debit, Sums(not_void + " And H.POSTED = \"1\"").first);
  }
  Tick(q, "NON_POSTED");
  EXPECT_EQ(Printed(Fire(q)), Numbers_Of(not_void));
  Tick(q, "POSTED");
  {
    auto& ro = Fire(q);
    EXPECT_EQ(Printed(ro), Numbers_Of(not_void + " And H.POSTED = \"0\""));
    EXPECT_EQ(ro.Tot_Debit, Sums(not_void + " And H.POSTED = \"0\"").first);
  }
  Tick(q, "NON_POSTED");

  // One voucher, grouped by account: cash first with lines 1 and 3 summed, then revenue.
  Type(q, "FROM_NUMBER", v_split);
  Type(q, "TO_NUMBER", v_split);
  Choose(q, "GROUP_BY_DETAIL", "1");
  {
    auto& ro = Fire(q);
    EXPECT_EQ(Cells(ro, "AC_ID_COL"), (std::vector<std::string>{v_split, "1-01-001-0001", "4-01-001-0001", "", ""}));
    EXPECT_EQ(Figures(ro, "DEBIT_COL"), (std::vector<long double>{30, 0, 30, 30}));
    EXPECT_EQ(Figures(ro, "CREDIT_COL"), (std::vector<long double>{0, 30, 30, 30}));
    // The grand total once, after the voucher's own sums.
    const auto names = Cells(ro, "ID_ID_NAME");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Total"), 1);
    EXPECT_EQ(names.back(), "Total");
  }
  Choose(q, "GROUP_BY_DETAIL", "");
  EXPECT_EQ(Figures(Fire(q), "DEBIT_COL"), (std::vector<long double>{10, 0, 20, 30, 30}));

  // Ordered by reference, every voucher on a page of its own, in Arabic.
  Type(q, "FROM_NUMBER", "");
  Type(q, "TO_NUMBER", "");
  Choose(q, "ORDER_BY", "REF_NO,TRANS_DATE,TRANS_NO");
  Tick(q, "SEPARATE_PAGES");
  q.Language(T_Language::ARABIC);
  auto& ro = Fire(q);
  EXPECT_EQ(ro.Language(), T_Language::ARABIC);
  EXPECT_EQ(ro.Get_Report().PageCount(), static_cast<int>(Numbers_Of(not_void).size()));
  EXPECT_EQ(Cells(ro, "ID_ID_NAME", false).back(), "الإجمالى");
  EXPECT_EQ(ro.Tot_Debit, Sums(not_void).first);
  To_Pdf(ro.Get_Report(), "jvr_print_arabic");
}

TEST_P(JVR_Print_Test, TheVoidPrintShowsTheVoidVouchersOnly) {
  auto& q = Open<TQ_JVR_Trans>("Q_JVR_VOID", T_Language::LATIN);
  q.show();
  ASSERT_NE(dynamic_cast<TQ_JVR_VOID*>(&q), nullptr);
  shown.clear();
  Type(q, "JVR_TYPE", "99");
  EXPECT_FALSE(shown.empty());
  Type(q, "JVR_TYPE", "01");
  // The range of the void vouchers; a voucher that is not void is refused.
  Type(q, "FROM_NUMBER", "");
  EXPECT_EQ(Value(q, "FROM_NUMBER"), v_void_2025);
  shown.clear();
  Type(q, "TO_NUMBER", v_posted_2024);
  EXPECT_FALSE(shown.empty());
  Type(q, "TO_NUMBER", "");
  EXPECT_EQ(Value(q, "TO_NUMBER"), v_void_2025);
  auto& ro = Fire(q);
  ASSERT_NE(dynamic_cast<TR_JVR_VOID*>(&ro), nullptr);
  // Void and without a reference number: printed all the same.
  EXPECT_EQ(Printed(ro), std::vector<std::string>{v_void_2025});
  EXPECT_EQ(Cells(ro, "ID_ID_NAME").front(), "Void Voucher");
  EXPECT_EQ(ro.Tot_Debit, Sums("H.VOID = \"1\"").first);
  EXPECT_EQ(ro.Tot_Debit, 999);
  To_Pdf(ro.Get_Report(), "jvr_void_english");
}

TEST_P(JVR_Print_Test, TheHeadingShowsTheNumberAsTheTypeNumbersVouchers) {
  // Stored short by an older program; the type writes its numbers six digits wide.
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "42"}, {"TRANS_DATE", "2025-07-01"},
                                   {"POSTED", "0"}, {"VOID", "0"}}),
            0);
  auto& q = Open<TQ_JVR_Trans>("Q_JVR_TRANS", T_Language::LATIN);
  q.show();
  Type(q, "JVR_TYPE", "01");
  Type(q, "FROM_NUMBER", "");
  Type(q, "TO_NUMBER", "");
  ASSERT_EQ(Value(q, "TO_NUMBER"), "42");
  const auto printed = Printed(Fire(q));
  EXPECT_NE(std::find(printed.begin(), printed.end(), "000042"), printed.end());
  EXPECT_EQ(std::find(printed.begin(), printed.end(), "42"), printed.end());
  // Numbers already as wide as the type's are shown as stored.
  EXPECT_NE(std::find(printed.begin(), printed.end(), v_split), printed.end());
}

// The page's top as printed, in both languages, under a long company name: the report's title stands
// clear of the module and company line (it was drawn over it), read back from the PDF as word boxes.
TEST_P(JVR_Print_Test, TheTitlePrintsClearOfTheCompanyLine) {
  O_Company* company = get_module_company(session_id(), "GL", get_session_comp_id(session_id()));
  ASSERT_NE(company, nullptr);
  company->Comp_name().Assign("شركة الشمال للتجارة العامة والمقاولات والاستيراد والتصدير",
                              "Northwind General Trading, Contracting, Import and Export Company");
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  auto& q = Open<TQ_JVR_Trans>("Q_JVR_TRANS", T_Language::LATIN);
  q.show();
  Type(q, "JVR_TYPE", "01");
  Type(q, "FROM_NUMBER", v_split);
  Type(q, "TO_NUMBER", v_split);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "english" : "arabic");
    q.Language(language);
    const std::string pdf = To_Pdf(Fire(q).Get_Report(), latin ? "jvr_print_top_english" : "jvr_print_top_arabic");
    const std::vector<zyl::testing::T_Pdf_Word> words = zyl::testing::Pdf_Words(pdf);
    ASSERT_GT(words.size(), 10u);
    // The title is on the page (its Arabic words come back as shaped letters: the overlap check
    // below serves both).
    if (latin) {
      EXPECT_NE(std::find_if(words.begin(), words.end(), [](const zyl::testing::T_Pdf_Word& w) { return w.text == "Printing"; }),
                words.end());
    }
    // No two words of the page's top overlap.
    for (const std::string& pair : zyl::testing::Overlapping_Words(words, 120)) ADD_FAILURE() << pair;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, JVR_Print_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
