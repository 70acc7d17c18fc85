// The section statement as a user takes it, on every engine: sections and a section report stored
// through their services, the criteria form opened by its id (as its menu item opens it), the report's
// code and the dates typed, Display (F4); the printed lines read back from the report's pages in both
// languages, and the statement to PDF in both languages (pages rendered by pdftoppm when installed,
// kept in the test output folder to be looked at).
//
// Over the statements' ledger (statement_fixture.h), from 2024-03-01 to 2024-06-30: the assets open
// at debit 14,000 / credit 4,000, move by 11,100 / 2,500; the liabilities open at credit 10,000 and
// move by credit 5,900 (the unposted 700 counted, the void voucher never).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/column_cells.h"
#include "../reporting/pdf_words.h"
#include "../reporting/report_road.h"
#include "../ledger/extra_query_road.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "dictionary/companies.h"
#include "foundation/basic_session.h"
#include "forms/toolbars.h"
#include "forms/search_form.h"
#include "ledger/gl_filters.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_section_reports.h"
#include "ledger/gl_sections.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "statement_fixture.h"
#include "statements/section_statement_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// One printed line: the code and name cells and the figures of the asked columns.
struct T_Line {
  std::string code, name;
  std::vector<long double> figures;
  bool operator==(const T_Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const T_Line& l) {
  os << "{" << l.code << " | " << l.name;
  for (long double f : l.figures) os << " | " << static_cast<double>(f);
  return os << "}";
}

class Section_Statement_Test : public testing::Report_Road<Statement_Test> {
 protected:
  void Register_Forms() override {
    Install_Search_Form_Services();
    Register_GL_Forms();
    Register_Section_Statement_Forms();
  }
  void Unregister_Forms() override { Remove_Search_Form_Services(); }

  void SetUp() override {
    testing::Report_Road<Statement_Test>::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const auto section = [&](const char* id, const char* lname, const char* type,
                             std::vector<T_Section_Row> rows, auto&& more) {
      T_GL_Section s;
      s.id = id;
      s.aname = std::string("ع ") + lname;
      s.lname = lname;
      s.type = type;
      s.rows = std::move(rows);
      more(s);
      ASSERT_EQ(Save_GL_Section(session_id(), s), 0) << id;
    };
    const auto none = [](T_GL_Section&) {};
    section("00000001", "Assets section", "ACC", {{Full("1"), ""}}, none);
    section("00000002", "Liabilities section", "ACC", {{Full("2"), ""}}, none);
    section("00000003", "Rule", "", {}, none);
    // Assets less liabilities.
    section("00000004", "Net assets", "GL_SEC", {{"00000001", "-"}, {"00000002", ""}}, none);
    section("00000005", "Revenues", "ACC", {}, [&](T_GL_Section& s) {
      s.is_range = true;
      s.from_id = Full("3-01");
      s.to_id = Full("3-02");
      s.level = 2;
      s.print_id_code = true;
      s.summed = true;
      s.line_before_sum = true;
      s.sum_atext = "مجموع الإيرادات";
      s.sum_ltext = "Revenues total";
    });
    // Half of the wages.
    section("00000006", "Half wages", "ACC", {{Full("4-01"), ""}}, [](T_GL_Section& s) { s.ratio = 50; });
    section("00000007", "Interest", "ACC", {{Full("4-02"), ""}}, none);
    if (HasFatalFailure()) return;
    // A statement filter leaving the equipment out.
    T_GL_Filter no_equipment;
    no_equipment.id = "00000001";
    no_equipment.lname = "No equipment";
    T_Filter_Item condition;
    ASSERT_EQ(Make_Filter_Condition("ACC", "<>", Full("1-03"), "الحساب", "Account", condition), 0);
    no_equipment.items = {condition};
    ASSERT_EQ(Save_GL_Filter(session_id(), no_equipment), 0);
  }

  // The report: opening as balance on its side, movement as debit / credit / balance, closing as
  // balance only; the movement totalled.
  T_GL_Section_Report Report(const char* id, const char* filter, const char* balance_format) {
    T_GL_Section_Report rep;
    rep.id = id;
    rep.aname = "قائمة المقاطع";
    rep.lname = "Sections statement";
    rep.filter = filter;
    rep.data = {{"OPEN_BALANCE", "1"},    {"OPEN_TYPE", "0"},        {"TRANS_BALANCE", "1"},
                {"TRANS_TYPE", "2"},      {"CLOSE_BALANCE", "1"},    {"CLOSE_TYPE", "1"},
                {"TRANS_PRINT_SUM", "1"}, {"BALANCE_FORMAT", balance_format},
                {"ID_LTEXT", "Item"},     {"ID_ATEXT", "البند"},     {"ID_CODE_LTEXT", "Code"},
                {"TRANS_DEBIT_LTEXT", "Moved debit"}, {"OPEN_DEBIT_ATEXT", "مدين افتتاحي"}};
    const auto row = [](const char* sec, const char* title, const char* detail, bool printed = true) {
      T_Section_Report_Row r;
      r.sec_id = sec;
      r.ltitle = title;
      r.detail_mode = detail;
      r.printed = printed;
      return r;
    };
    rep.rows = {row("00000001", "Assets total", "0"), row("00000003", "", "0", false),
                row("00000002", "", "0"),              row("00000004", "", "0"),
                row("00000005", "", "1"),              row("00000006", "", "0"),
                row("00000007", "", "0", false)};
    return rep;
  }

  TR_GL_SEC_REP* Fire(const char* rep_id, T_Language language) {
    // The criteria form of an earlier run is closed with its report (a report form open by its id is
    // taken again by the next criteria form that fires it).
    delete f_last.get();
    auto& q = Open<TQ_GL_SEC_REP>("Q_GL_SEC_REP", language);
    f_last = &q;
    q.Ctrl("SEC_REP_ID")->AsText(rep_id);
    q.Ctrl("FROM_DATE")->AsText("2024-03-01");
    q.Ctrl("TO_DATE")->AsText("2024-06-30");
    platform::simulate_key(q, platform::vk::f(4));
    return dynamic_cast<TR_GL_SEC_REP*>(q.ROForm());
  }

  platform::ComponentRef<TQ_GL_SEC_REP> f_last;

  // The printed lines, in print order, in the language's texts.
  static std::vector<T_Line> Lines(TR_GL_SEC_REP& ro, bool latin, const std::vector<const char*>& columns) {
    O_CustomReport& r = ro.Get_Report();
    const auto text = [&](const O_Element* e) {
      return Trim_Text((latin ? e->Latin_Value() : e->Arabic_Value).AsText());
    };
    const auto codes = testing::Column_Cells(r, ro.Rep_Table()->Column("ID_COL"), T_Element_Parent::epColumnData);
    const auto names =
        testing::Column_Cells(r, ro.Rep_Table()->Column("SEC_ITEM_NAME"), T_Element_Parent::epColumnData);
    std::vector<T_Line> lines;
    for (std::size_t i = 0; i < names.size() && i < codes.size(); ++i) lines.push_back({text(codes[i]), text(names[i]), {}});
    for (const char* id : columns) {
      const auto cells = testing::Column_Cells(r, ro.Rep_Table()->Column(id), T_Element_Parent::epColumnData);
      for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].figures.push_back(i < cells.size() ? cells[i]->Arabic_Value.AsNum() : -999999);
    }
    return lines;
  }
  // The horizontal lines drawn among the printed lines (below the first).
  static int Rules(TR_GL_SEC_REP& ro) {
    int rules = 0;
    O_CustomReport& r = ro.Get_Report();
    const auto names =
        testing::Column_Cells(r, ro.Rep_Table()->Column("SEC_ITEM_NAME"), T_Element_Parent::epColumnData);
    if (names.empty()) return 0;
    const int first = names.front()->ARect.top, last = names.back()->ARect.top;
    for (int p = 0; p < r.PageCount(); ++p)
      for (int i = 0; i < r.Pages.Get_Item(p)->Element_Count(); ++i) {
        const O_Element* e = r.Pages.Get_Item(p)->Get_Element(i);
        if (const auto* line = dynamic_cast<const O_Line_Element*>(e);
            line != nullptr && line->Parent_Table == ro.Rep_Table() && line->Line_Type == T_Line_Type::ltHorizontalFullWidth &&
            line->ARect.top > first && line->ARect.top < last)
          ++rules;
      }
    return rules;
  }
  // The report's total of a column (its last footer cell).
  static long double Total(TR_GL_SEC_REP& ro, const char* column) {
    const auto cells =
        testing::Column_Cells(ro.Get_Report(), ro.Rep_Table()->Column(column), T_Element_Parent::epColumnFooter);
    return cells.empty() ? -999999 : cells.back()->Arabic_Value.AsNum();
  }
  void To_Pdf(TR_GL_SEC_REP& ro, const std::string& name) {
    const std::string base = zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite");
    const std::string pdf = Write_Report_PDF(ro.Get_Report(), base + ".pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("pdftoppm -r 80 -png -f 1 -l 1 '" + pdf + "' '" + base + "'").c_str()), 0);
    }
    // The page's top as printed: the title and the dates stand clear of the system's and the
    // company's names (the title was drawn over them).
    if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
      const std::vector<zyl::testing::T_Pdf_Word> words = zyl::testing::Pdf_Words(pdf);
      EXPECT_GT(words.size(), 10u);
      for (const std::string& pair : zyl::testing::Overlapping_Words(words, 120)) ADD_FAILURE() << name << ": " << pair;
    }
  }
};

TEST_P(Section_Statement_Test, RowsBySectionWithTheirLayoutTitlesAndTotalsInBothLanguages) {
  // A company name as long as the page's top line holds.
  O_Company* company = get_module_company(session_id(), "GL", get_session_comp_id(session_id()));
  ASSERT_NE(company, nullptr);
  company->Comp_name().Assign("شركة الشمال للتجارة العامة والمقاولات والاستيراد والتصدير",
                              "Northwind General Trading, Contracting, Import and Export Company");
  ASSERT_EQ(Save_GL_Section_Report(session_id(), Report("00000001", "", "0")), 0);
  const std::vector<const char*> columns = {"OPEN_DEBIT", "OPEN_CREDIT", "TRANS_DEBIT", "TRANS_CREDIT",
                                            "TRANS_BALANCE", "CLOSE_BALANCE"};
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "english" : "arabic");
    TR_GL_SEC_REP* ro = Fire("00000001", language);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    const std::string rev = latin ? "Revenues total" : "مجموع الإيرادات";
    // Summary lines carry their titles, else the section's names; a range in detail lists its codes
    // of level 2 and then its sum line (not converted to one side); the wages are halved; a row not
    // printed prints nothing, a horizontal line draws whatever its flag.
    const std::vector<T_Line> expected = {
        {"", latin ? "Assets total" : "ع Assets section", {10000, 0, 11100, 2500, 8600, 18600}},
        {"", latin ? "Liabilities section" : "ع Liabilities section", {0, 10000, 0, 5900, -5900, -15900}},
        {"", latin ? "Net assets" : "ع Net assets", {20000, 0, 11100, -3400, 14500, 34500}},
        {Full("3-01"), latin ? "Sales" : "المبيعات", {0, 0, 0, 5000, -5000, -5000}},
        {Full("3-02"), latin ? "Other income" : "إيرادات أخرى", {0, 0, 0, 100, -100, -100}},
        {"", rev, {0, 0, 0, 5100, -5100, -5100}},
        {"", latin ? "Half wages" : "ع Half wages", {0, 0, 1100, 0, 1100, 1100}},
    };
    EXPECT_EQ(Lines(*ro, latin, columns), expected);
    // The section rule and the rule before the revenues' sum.
    EXPECT_EQ(Rules(*ro), 2);
    // Groups shown by their layout, titled by the report (empty titles stay empty).
    const o_rep_table& t = *ro->Rep_Table();
    EXPECT_NE(t.Column("OPEN_BALANCE")->IS_Visible(), LOGIC_TRUE);
    EXPECT_NE(t.Column("CLOSE_DEBIT")->IS_Visible(), LOGIC_TRUE);
    EXPECT_EQ(t.Column("TRANS_BALANCE")->IS_Visible(), LOGIC_TRUE);
    EXPECT_EQ(t.Column("TRANS_DEBIT")->Caption.LText(), "Moved debit");
    EXPECT_EQ(t.Column("OPEN_DEBIT")->Caption.AText(), "مدين افتتاحي");
    EXPECT_EQ(t.Column("SEC_ITEM_NAME")->Caption.LText(), "Item");
    EXPECT_EQ(t.Column("TRANS_CREDIT")->Caption.LText(), "");
    // The movement is totalled: every line once, the revenues' sum line not again.
    EXPECT_EQ(Total(*ro, "TRANS_CREDIT"), 2500 + 5900 - 3400 + 5000 + 100 + 0);
    EXPECT_EQ(Total(*ro, "TRANS_DEBIT"), 11100 + 11100 + 1100);
    EXPECT_EQ(t.Column("OPEN_DEBIT")->Summed, LOGIC_FALSE);
    To_Pdf(*ro, std::string("section_statement_") + (latin ? "english" : "arabic"));
  }
  EXPECT_TRUE(shown.empty());
}

TEST_P(Section_Statement_Test, TheStatementFilterAndTheBalanceFormatApply) {
  ASSERT_EQ(Save_GL_Section_Report(session_id(), Report("00000002", "00000001", "1")), 0);
  TR_GL_SEC_REP* ro = Fire("00000002", T_Language::LATIN);
  ASSERT_NE(ro, nullptr);
  ASSERT_EQ(ro->Statement_Error(), 0);
  const auto lines = Lines(*ro, true, {"OPEN_DEBIT", "CLOSE_BALANCE"});
  ASSERT_GE(lines.size(), 3u);
  // Without the equipment the assets open at 6,000 and close at 14,600, a debit balance printed as
  // credit - debit.
  EXPECT_EQ(lines[0], (T_Line{"", "Assets total", {6000, -14600}}));

}

// The toolbar's Report Filter: a condition on the cost centre keeps every figure to its lines, the
// value bound.
TEST_P(Section_Statement_Test, TheReportFilterKeepsTheFiguresToItsCostCentre) {
  ASSERT_EQ(Save_GL_Section_Report(session_id(), Report("00000001", "", "0")), 0);
  // The sales side of V4 (2,000 of the 5,000 sales) moves to CC2.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v[4] +
                                    "\" And CREDIT > 0"}),
            0);
  std::string value;
  T_Strings offered;
  host.on_form("TQ_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    auto* d = dynamic_cast<TQ_Extra_Query_Data*>(&form);
    if (d == nullptr) return 1;
    offered.clear();
    for (int i = 0; i < d->Combo("DICT")->Items_Count(); ++i)
      offered.push_back(Trim_Text(d->Combo("DICT")->get_buffer_atext(i)));
    testing::Extra_Query_Click(*d, "Clear_Btn");
    testing::Extra_Query_Add(*d, "CC", value.find('"') == std::string::npos ? "=" : "Like", value);
    return 1;
  });
  auto& q = Open<TQ_GL_SEC_REP>("Q_GL_SEC_REP", T_Language::LATIN);
  q.Ctrl("SEC_REP_ID")->AsText("00000001");
  q.Ctrl("FROM_DATE")->AsText("2024-03-01");
  q.Ctrl("TO_DATE")->AsText("2024-06-30");
  O_Bar_Btn* button = q.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->visible());
  const auto sales = [&]() -> long double {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<TR_GL_SEC_REP*>(q.ROForm());
    if (ro == nullptr || ro->Statement_Error() != 0) return -1;
    for (const T_Line& line : Lines(*ro, true, {"TRANS_CREDIT"}))
      if (line.name == "Sales") return line.figures[0];
    return 0;
  };
  value = "CC1";
  platform::simulate_click(*button);
  EXPECT_EQ(offered, (T_Strings{"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE", "DOC"}));
  EXPECT_EQ(sales(), 3000);
  // A quote inside the value stays in the value: no cost centre is called that.
  value = "CC1\" Or \"1\" = \"1";
  platform::simulate_click(*button);
  EXPECT_EQ(sales(), 0);
  delete &q;
}

TEST_P(Section_Statement_Test, AReportThatDoesNotExistIsRefusedAndNothingPrints) {
  auto& q = Open<TQ_GL_SEC_REP>("Q_GL_SEC_REP", T_Language::LATIN);
  // Every criterion stands inside the form (the dates' rows once fell below its edge).
  for (const char* id : {"SEC_REP_ID", "REP_TITLE", "DATE_COMBO", "FROM_DATE", "TO_DATE"}) {
    auto* c = dynamic_cast<platform::Control*>(q.Ctrl(id));
    ASSERT_NE(c, nullptr) << id;
    EXPECT_LE(c->top() + c->height(), q.client_height()) << id;
  }
  q.Ctrl("SEC_REP_ID")->AsText("00000099");
  platform::simulate_key(q, platform::vk::f(4));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(q.ROForm(), nullptr);
  EXPECT_EQ(q.ROForm()->Get_Report().PageCount(), 0);
}

// Revenues and expenses as sections, combined by a finance section: with posted vouchers only, for
// March to June, revenues 5,100 (credit) and expenses 1,700 (debit). The operators work on the debit
// and the credit amounts apart: A + B holds debit 1,700 and credit 5,100, a profit of 3,400 printed as
// credit - debit; A - B holds debit -1,700 and credit 5,100, 6,800. A ratio of 50 halves the profit.
// A section computed inside a finance section before its own row prints the same figure there.
TEST_P(Section_Statement_Test, FinanceSectionsCombineScaleAndCountPostedVouchersWhenAsked) {
  const auto section = [&](const char* id, const char* lname, const char* type, std::vector<T_Section_Row> rows,
                           int ratio = 100) {
    T_GL_Section s;
    s.id = id;
    s.aname = std::string("ع ") + lname;
    s.lname = lname;
    s.type = type;
    s.rows = std::move(rows);
    s.ratio = ratio;
    ASSERT_EQ(Save_GL_Section(session_id(), s), 0) << id;
  };
  section("00000011", "Revenues", "ACC", {{Full("3"), ""}});
  section("00000012", "Expenses", "ACC", {{Full("4"), ""}});
  section("00000013", "Profit", "GL_SEC", {{"00000011", "+"}, {"00000012", ""}});
  section("00000014", "Half profit", "GL_SEC", {{"00000013", ""}}, 50);
  section("00000015", "Difference", "GL_SEC", {{"00000011", "-"}, {"00000012", ""}});
  T_GL_Section_Report rep;
  rep.id = "00000011";
  rep.lname = "Profit statement";
  rep.data = {{"TRANS_BALANCE", "1"}, {"TRANS_TYPE", "1"}, {"BALANCE_FORMAT", "1"}};
  for (const char* sec : {"00000013", "00000014", "00000015", "00000011", "00000012"}) {
    T_Section_Report_Row row;
    row.sec_id = sec;
    row.detail_mode = "0";
    row.printed = true;
    rep.rows.push_back(row);
  }
  ASSERT_EQ(Save_GL_Section_Report(session_id(), rep), 0);
  for (const bool posted_only : {true, false}) {
    SCOPED_TRACE(posted_only ? "posted" : "all");
    delete f_last.get();
    auto& q = Open<TQ_GL_SEC_REP>("Q_GL_SEC_REP", T_Language::LATIN);
    f_last = &q;
    EXPECT_EQ(q.Text("INCLUDE_NON_POSTED"), "1");  // as the statement always counted
    q.Ctrl("SEC_REP_ID")->AsText("00000011");
    q.Ctrl("FROM_DATE")->AsText("2024-03-01");
    q.Ctrl("TO_DATE")->AsText("2024-06-30");
    q.Ctrl("INCLUDE_NON_POSTED")->AsText(posted_only ? "0" : "1");
    // The criteria form as the user sees it, kept to be looked at.
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(q, png));
    png.save_to_file(zyl::testing::Test_Output_Folder() + "/section_criteria_" + (maria() ? "mariadb" : "sqlite") + ".png");
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<TR_GL_SEC_REP*>(q.ROForm());
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    // The unposted wages of 700 count only when asked.
    const long double expenses = posted_only ? 1700 : 2400;
    const std::vector<T_Line> expected = {{"", "Profit", {5100 - expenses}},
                                          {"", "Half profit", {(5100 - expenses) / 2}},
                                          {"", "Difference", {5100 + expenses}},
                                          {"", "Revenues", {5100}},
                                          {"", "Expenses", {-expenses}}};
    EXPECT_EQ(Lines(*ro, true, {"TRANS_BALANCE"}), expected);
    To_Pdf(*ro, std::string("section_profit_") + (posted_only ? "posted" : "all"));
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// A stored filter that is no expression (a condition and a dangling AND, from an older program) is
// refused, named, in the statement's and in a section's place; nothing is fired, nothing prints.
TEST_P(Section_Statement_Test, AFilterThatIsNoExpressionIsRefusedWithItsName) {
  T_GL_Filter broken;
  broken.id = "00000009";
  broken.lname = "Broken";
  T_Filter_Item condition;
  ASSERT_EQ(Make_Filter_Condition("ACC", "<>", Full("1-03"), "الحساب", "Account", condition), 0);
  broken.items = {condition};
  ASSERT_EQ(Save_GL_Filter(session_id(), broken), 0);
  ASSERT_EQ(Add("GL_FILTER_ITEM_TBL", {{"FILTER_ID", "00000009"}, {"COUNTER", "2"}, {"ITEM_KIND", "AND"}}), 0);
  // The statement's own filter.
  ASSERT_EQ(Save_GL_Section_Report(session_id(), Report("00000003", "00000009", "0")), 0);
  TR_GL_SEC_REP* ro = Fire("00000003", T_Language::LATIN);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("The filter 00000009 is not a valid expression"), std::string::npos) << shown[0];
  EXPECT_TRUE(ro == nullptr || ro->Get_Report().PageCount() == 0);
  // A section's filter, reached through a finance section.
  T_GL_Section assets;
  ASSERT_EQ(Load_GL_Section(session_id(), "00000001", assets), 0);
  assets.filter = "00000009";
  ASSERT_EQ(Save_GL_Section(session_id(), assets), 0);
  ASSERT_EQ(Save_GL_Section_Report(session_id(), Report("00000004", "", "0")), 0);
  shown.clear();
  ro = Fire("00000004", T_Language::ARABIC);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("00000009"), std::string::npos) << shown[0];
  EXPECT_TRUE(ro == nullptr || ro->Get_Report().PageCount() == 0);
  // The report form itself refuses it too when started without its criteria's check.
  TC_GL_SEC_REP rep(session_id(), "2024-03-01", "2024-06-30");
  EXPECT_EQ(rep.Load("00000004"), SEC_FILTER_INVALID);
  EXPECT_EQ(rep.Invalid_Filter(), "00000009");
  EXPECT_EQ(rep.Rows_Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Section_Statement_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
