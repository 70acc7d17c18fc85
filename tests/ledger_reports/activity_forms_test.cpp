// The ledger statement as a user takes it: the criteria form opened by its id (as the menu item
// "Account Activity" opens it), the codes and dates typed, Display (F4); the report shows each
// account's "Open Balance :" row, its lines with the running balance, the group totals and the report
// total, in English and in Arabic, and goes to PDF (rendered by pdftoppm when it is installed). A
// double click on a voucher number opens the voucher for a user with rights on its type and refuses
// one without.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/print_capture.h"
#include "../ledger/gl_form_fixture.h"
#include "report_road_fixture.h"
#include "../ledger/extra_query_road.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/date_combo.h"
#include "controls/list_box.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "ledger/gl_forms.h"
#include "ledger/jv_form.h"
#include "ledger/selected_codes_form.h"
#include "ledger_reports/activity_forms.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/jvr_ref_search.h"
#include "ledger/gl_params.h"
#include "ledger/jv_search_forms.h"
#include "ledger/jvr_types.h"
#include "forms/search_form.h"
#include "grids/search_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/spreadsheet.h"
#include "reporting/dict_columns.h"
#include "platform/ui/modal_host.h"
#include "database/records.h"
#include "reporting/forms/draw_report.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// The grid typing of the ledger's form tests.
struct Grid_Typing : GL_Form_Test {
  using GL_Form_Test::Type_Cell;
};

class Activity_Forms_Test : public Ledger_Report_Road_Test {
 protected:
  // The codes and the dates of a statement typed into the criteria.
  static void Range(TQ_ACTIVITY& q, const std::string& from_id, const std::string& to_id, const std::string& from_date,
                    const std::string& to_date) {
    Type(q, "FROM_ID", from_id);
    Type(q, "TO_ID", to_id);
    Type(q, "FROM_DATE", from_date);
    Type(q, "TO_DATE", to_date);
  }
  // The statement of the cash and the bank account from February 2025, fired from its criteria.
  TR_Activity& Fire_Cash_And_Bank(T_Language language, TQ_ACTIVITY*& criteria) {
    TQ_ACTIVITY& q = Open_Criteria(language);
    Range(q, "1-01-001-0001", "1-01-001-0002", "2025-02-01", "2025-12-31");
    criteria = &q;
    TR_Activity& ro = Fire(q);
    EXPECT_EQ(ro.Statement_Error(), 0);
    return ro;
  }
  // The statement reads from the edge its language starts at: the title of the first visible column
  // stands leftmost in English and rightmost in Arabic, mirrored within the page width; painted, its
  // ink stays inside the place it is shown at (the screen, page pictures and PDF all paint so).
  void Expect_First_Column_Where_Reading_Starts(O_CustomReport& report, const o_rep_table& t, bool latin) {
    std::vector<const O_Element*> titles;  // one per visible first-line column, in column order
    for (int i = 0; i < t.Column_Count(); ++i) {
      const O_Rep_Column* column = t.Get_Column(i);
      if (column->IS_Visible() != LOGIC_TRUE || column->Line_No > 1) continue;
      const auto cells = Cells(report, column, T_Element_Parent::epColumnHeader);
      if (!cells.empty()) titles.push_back(cells.front());
    }
    ASSERT_GE(titles.size(), 2u);
    const int w = report.NetReportWidth();
    const O_Element& first = *titles.front();
    const platform::Rect generated = first.Ratio_Rect(), shown = first.AdjustedRect(0, 0);
    for (std::size_t i = 1; i < titles.size(); ++i) {
      const int other = titles[i]->AdjustedRect(0, 0).left;
      if (latin)
        EXPECT_LT(shown.left, other) << i;
      else
        EXPECT_GT(shown.left, other) << i;
    }
    if (latin) {
      EXPECT_EQ(shown.left, generated.left);
    } else {
      EXPECT_EQ(shown.left, w - generated.right);
      EXPECT_GT(shown.left, w / 2);
    }
    platform::Bitmap picture(w, report.ReportHeight);
    picture.fill(platform::clWhite);
    const_cast<O_Element&>(first).Paint_Element(picture.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
    const int y = (shown.top + shown.bottom) / 2;
    int ink_left = -1, ink_right = -1;
    for (int x = 0; x < w; ++x) {
      if (picture.pixel(x, y) == platform::clWhite) continue;
      if (ink_left < 0) ink_left = x;
      ink_right = x;
    }
    ASSERT_GE(ink_left, 0);
    EXPECT_GE(ink_left, shown.left);
    EXPECT_LE(ink_right, shown.right);
  }
};

TEST_P(Activity_Forms_Test, TheStatementFromCriteriaToScreenAndPdfInBothLanguages) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    TQ_ACTIVITY* q = nullptr;
    TR_Activity& ro = Fire_Cash_And_Bank(language, q);
    O_CustomReport& report = ro.Get_Report();
    ASSERT_GE(report.PageCount(), 1);
    o_rep_table& t = *ro.Data_Table();
    // Cash: brought forward 100 + 250 (the unposted voucher of January counts: "posted only" is off),
    // then the null-void voucher's 15; the void 999 of April never. Bank: a credit of 40 brought
    // forward, then 70.
    EXPECT_EQ(Numbers(report, t.Column("BALANCE"), T_Element_Parent::epColumnData),
              (std::vector<long double>{350, 365, -40, 30}));
    const auto descriptions = Texts(report, t.Column("DESCRIPTION"), T_Element_Parent::epColumnData);
    ASSERT_EQ(descriptions.size(), 4u);
    EXPECT_EQ(descriptions[0], "Open Balance :");
    // The opening balance shows in the debit or credit column ("Open Balance in Trans." is on).
    EXPECT_EQ(Numbers(report, t.Column("DEBIT"), T_Element_Parent::epColumnData),
              (std::vector<long double>{350, 15, 0, 70}));
    EXPECT_EQ(Numbers(report, t.Column("CREDIT"), T_Element_Parent::epColumnData),
              (std::vector<long double>{0, 0, 40, 0}));
    // Each account's closing balance under it, the report's totals at the end.
    EXPECT_EQ(Numbers(report, t.Column("BALANCE"), T_Element_Parent::epGroupFooter), (std::vector<long double>{365, 30}));
    EXPECT_EQ(Numbers(report, t.Column("DEBIT"), T_Element_Parent::epGroupFooter), (std::vector<long double>{365, 70}));
    EXPECT_EQ(Numbers(report, t.Column("BALANCE"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{395}));
    const auto footers = Texts(report, t.Column("DESCRIPTION"), T_Element_Parent::epGroupFooter, false);
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_EQ(footers[0].rfind("إجمالي  الحساب : 1-01-001-0001", 0), 0u) << footers[0];
    const auto latin_footers = Texts(report, t.Column("DESCRIPTION"), T_Element_Parent::epGroupFooter);
    ASSERT_EQ(latin_footers.size(), 2u);
    EXPECT_EQ(latin_footers[1].rfind("Total of Account : 1-01-001-0002", 0), 0u) << latin_footers[1];
    // Each account heads its group with its code and name.
    std::vector<std::string> headers;
    const O_Rep_Page& page = *report.Pages.Get_Item(0);
    for (int i = 0; i < page.Element_Count(); ++i)
      if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epGroupHeader)
        headers.push_back(page.Get_Element(i)->Latin_Value().AsText());
    EXPECT_EQ(headers, (std::vector<std::string>{"Account : 1-01-001-0001   Account 1-01-001-0001",
                                                 "Account : 1-01-001-0002   Account 1-01-001-0002"}));
    Expect_First_Column_Where_Reading_Starts(report, t, latin);
    // Every shown column's title fits its column, wrapped at its blanks as the screen wraps it: a
    // wider one would run into its neighbours' titles in the PDF (and lose its end on the screen).
    for (int i = 0; i < t.Column_Count(); ++i) {
      const O_Rep_Column* column = t.Get_Column(i);
      if (column->IS_Visible() != LOGIC_TRUE) continue;
      for (const O_Element* title : Cells(report, column, T_Element_Parent::epColumnHeader)) {
        const platform::Rect cell = title->AdjustedRect(0, 0);
        const std::vector<std::string> lines = title->Wrapped_Text_Lines(nullptr);
        EXPECT_LE(static_cast<int>(lines.size()) * (std::abs(title->Font.height()) + 2), cell.height())
            << column->Id();
        for (const std::string& line : lines) {
          const platform::Rect text = title->Get_Text_Rect(line, nullptr);
          EXPECT_TRUE(text.left >= cell.left && text.right <= cell.right)
              << column->Id() << " \"" << line << "\" [" << text.left << ", " << text.right << "] in ["
              << cell.left << ", " << cell.right << "]";
        }
      }
    }
    const std::string pdf =
        To_Pdf(report, latin ? "activity_statement_english" : "activity_statement_arabic");
    if (latin && std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
      // The text PDF's titles are words apart: none runs into the next.
      const std::string words = pdf + ".txt";
      ASSERT_EQ(std::system(("pdftotext -f 1 -l 1 '" + pdf + "' '" + words + "'").c_str()), 0);
      std::ifstream read(words);
      const std::string text((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
      for (const char* joined : {"ID.VOUCHER", "NO.VOUCHER", "NOVOUCHER", "IDVOUCHER"})
        EXPECT_EQ(text.find(joined), std::string::npos) << joined << "\n" << text;
      for (const char* word : {"JVR", "VOUCHER", "DATE", "DESCRIPTION"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    }
    // The same statement as a workbook: the opening row, the running balances and the report total.
    const std::string xlsx = zyl::testing::Test_Output_Folder() + "/activity_statement_" +
                             (latin ? "english_" : "arabic_") + (maria() ? "mariadb" : "sqlite") + ".xlsx";
    ASSERT_EQ(ro.Direct_Export_Excel(xlsx), 0);
    std::vector<std::vector<std::string>> sheet;
    std::string error;
    ASSERT_TRUE(platform::read_xlsx_first_sheet(xlsx, sheet, error)) << error;
    std::vector<std::string> balances;  // the cells right of each row's description
    bool opening = false, total = false;
    for (const auto& row : sheet)
      for (const std::string& cell : row) {
        if (cell == (latin ? "Open Balance :" : "الرصـــيد الأفتتاحــــى")) opening = true;
        if (cell.find(latin ? "Report Total" : "إجمالي التقرير") != std::string::npos) total = true;
        if (cell == "365" || cell == "395" || cell == "-40" || cell == "30") balances.push_back(cell);
      }
    EXPECT_TRUE(opening);
    EXPECT_TRUE(total);
    for (const char* figure : {"365", "395", "-40", "30"})
      EXPECT_NE(std::find(balances.begin(), balances.end(), figure), balances.end()) << figure;
    delete &ro;
    delete q;
  }
}

// The statement exported with the preview's Excel button and read back by openpyxl, cell by cell:
// each cell stands in the sheet column under its column's title, row by row as on the screen. The
// opening balance leaves the voucher's columns out; its "Open Balance :" once slid left under the
// voucher number and its amounts under the date and the description. The voucher dates are dates
// of the sheet, not texts; the file dialog opens in the user's documents, then where he saved last.
TEST_P(Activity_Forms_Test, TheWorkbookKeepsEveryCellUnderItsColumnsTitle) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) GTEST_SKIP() << "python3-openpyxl missing";
  const std::string folder = zyl::testing::Process_Output_Folder("activity_workbook");
  std::ofstream(folder + "/read.py") << "import openpyxl,sys,datetime\n"
                                        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                        "for row in ws.iter_rows():\n"
                                        "  for c in row:\n"
                                        "    v=c.value\n"
                                        "    if v is None or v=='': continue\n"
                                        "    t='%.2f'%v if isinstance(v,(int,float)) else str(v)\n"
                                        "    if isinstance(v,datetime.datetime): t='DATE:'+v.strftime('%Y-%m-%d')\n"
                                        "    print('%d\\t%d\\t%s'%(c.row,c.column,t))\n";
  int dates = 0;
  const auto text_of = [&dates](const O_Element& e) {
    if (e.Data_Type == T_Data_Type::IS_DATE && e.Date_Type == T_Date_Type::GREGORIAN &&
        Trim_Text(e.Caption.Get(e.Language())).empty() && !Trim_Text(e.Arabic_Value.AsText()).empty()) {
      ++dates;
      return "DATE:" + Trim_Text(e.Arabic_Value.AsText());
    }
    if (e.Data_Type != T_Data_Type::IS_NUMBER) return Trim_Text(e.Get_Exported_Text());
    char n[64];
    std::snprintf(n, sizeof n, "%.2Lf", e.Arabic_Value.AsNum());
    return std::string(n);
  };
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    TQ_ACTIVITY* q = nullptr;
    TR_Activity& ro = Fire_Cash_And_Bank(language, q);
    O_CustomReport& report = ro.Get_Report();
    const o_rep_table& t = *ro.Data_Table();
    const std::string xlsx = folder + (latin ? "/english.xlsx" : "/arabic.xlsx");
    host.answer_file(xlsx);
    const std::size_t asked = host.file_requests.size();
    platform::simulate_click(*ro.Panel()->Button("SYS_BTN_EXPORT"));
    ASSERT_TRUE(std::filesystem::exists(xlsx));
    ASSERT_EQ(host.file_requests.size(), asked + 1);
    // Never the data location's PDF folder: the documents (or home) folder first, then the last one.
    const std::string proposed = host.file_requests.back().initial_dir;
    EXPECT_EQ(proposed.find("/PDF"), std::string::npos) << proposed;
    if (latin)
      EXPECT_NE(proposed, std::filesystem::path(folder).string()) << "the first export starts where the user keeps documents";
    else
      EXPECT_EQ(std::filesystem::path(proposed), std::filesystem::path(folder)) << "the second starts in the folder of the first";
    // The sheet: row -> column -> text.
    std::map<int, std::map<int, std::string>> sheet;
    std::istringstream lines(test_print::Output_Of("/usr/bin/python3 '" + folder + "/read.py' '" + xlsx + "'"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream cells(line);
      std::string row, col, text;
      std::getline(cells, row, '\t');
      std::getline(cells, col, '\t');
      std::getline(cells, text);
      sheet[std::stoi(row)][std::stoi(col)] = Trim_Text(text);
    }
    // The titles' row: every shown column's title, left to right in the columns' order.
    std::map<const O_Rep_Column*, std::string> title;
    std::vector<std::string> titles;
    for (int i = 0; i < t.Column_Count(); ++i) {
      const O_Rep_Column* column = t.Get_Column(i);
      const auto heads = Cells(report, column, T_Element_Parent::epColumnHeader);
      if (column->IS_Visible() != LOGIC_TRUE || heads.empty()) continue;
      title[column] = text_of(*heads.front());
      titles.push_back(title[column]);
    }
    ASSERT_GE(titles.size(), 5u);
    int head_row = 0;
    for (const auto& [r, cells] : sheet)
      if (head_row == 0 && cells.size() == titles.size() && cells.begin()->second == titles.front()) head_row = r;
    ASSERT_GT(head_row, 0) << "no row of the titles";
    std::map<int, std::string> title_at;  // sheet column -> title
    std::vector<std::string> in_sheet;
    for (const auto& [c, text] : sheet[head_row]) {
      title_at[c] = text;
      in_sheet.push_back(text);
    }
    EXPECT_EQ(in_sheet, titles);
    // Each row of the statement's table (its data, opening, total rows), as the titles and texts of
    // its cells, is a row of the sheet below the titles, in the same order and with nothing else.
    const auto as_titles = [&](const std::map<int, std::string>& cells) {
      std::map<std::string, std::string> named;
      for (const auto& [c, text] : cells) named[title_at.contains(c) ? title_at[c] : "column " + std::to_string(c)] = text;
      return named;
    };
    std::vector<std::map<std::string, std::string>> expected;
    for (int p = 0; p < report.PageCount(); ++p) {
      const O_Rep_Page& page = *report.Pages.Get_Item(p);
      for (int b = 0; b < page.Blocks_Elemets.count(); ++b) {
        const O_Rep_Rows_Block& block = *page.Blocks_Elemets.Get_Item(b);
        for (int ri = 0; ri < block.count(); ++ri) {
          std::map<std::string, std::string> row;
          bool data = false;
          for (int i = 0; i < block.Get_Row_Info(ri)->Elements().count(); ++i) {
            const O_Element& e = *block.Get_Row_Info(ri)->Elements().GetElement(i);
            const auto* column = dynamic_cast<const O_Rep_Column*>(e.Parent_Item);
            if (column == nullptr || !title.contains(column) || e.Is_Visible() != LOGIC_TRUE ||
                e.Element_Type == T_Element_Type::etLine)
              continue;
            const T_Element_Parent kind = e.Element_Parent;
            data = data || kind == T_Element_Parent::epColumnData || kind == T_Element_Parent::epGroupFooter ||
                   kind == T_Element_Parent::epColumnFooter;
            if (const std::string text = text_of(e); !text.empty()) row[title[column]] = text;
          }
          if (data) expected.push_back(row);
        }
      }
    }
    ASSERT_EQ(expected.size(), 7u);  // per account: its opening, its line, its total; the report total
    EXPECT_GT(dates, 0) << "the voucher dates";
    std::size_t matched = 0;
    for (auto it = sheet.upper_bound(head_row); it != sheet.end() && matched < expected.size(); ++it)
      if (as_titles(it->second) == expected[matched]) ++matched;
    EXPECT_EQ(matched, expected.size()) << "the first row not found as in the report: " << [&] {
      std::string s;
      if (matched < expected.size())
        for (const auto& [k, v] : expected[matched]) s += k + "=" + v + " | ";
      return s;
    }();
    // The opening row, named outright: its words under Description, its figures under theirs.
    const std::string opening = latin ? "Open Balance :" : "الرصـــيد الأفتتاحــــى";
    const auto open_row = std::find_if(sheet.begin(), sheet.end(), [&](const auto& r) {
      return std::any_of(r.second.begin(), r.second.end(), [&](const auto& c) { return c.second == opening; });
    });
    ASSERT_NE(open_row, sheet.end());
    const auto named = as_titles(open_row->second);
    EXPECT_EQ(named.at(title[t.Column("DESCRIPTION")]), opening);
    EXPECT_EQ(named.at(title[t.Column("DEBIT")]), "350.00");
    EXPECT_EQ(named.at(title[t.Column("BALANCE")]), "350.00");
    delete &ro;
    delete q;
  }
}

// The criteria's dates: proposed over the open periods as the balances report proposes them (not the
// machine's year, which has no open period); Ctrl+A selects a date box's text so typing replaces it.
TEST_P(Activity_Forms_Test, TheDatesProposeTheOpenPeriodsAndCtrlASelectsTheDate) {
  Register_Balance_Report_Forms();
  auto& balances = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    TQ_ACTIVITY& q = Open_Criteria(language);
    q.show();
    platform::Application::instance().process_messages();
    // The open periods: the first one's first day, the last one's last day.
    const o_periods_basic* periods = get_session_periods(session_id(), "GL");
    ASSERT_NE(periods, nullptr);
    std::string first, last;
    periods->Start_Date_Of_Period(periods->First_Open(), first);
    periods->End_Date_Of_Period(periods->Last_Open(), last);
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), first);
    EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), last);
    for (const char* id : {"FROM_DATE", "TO_DATE"})
      EXPECT_EQ(Trim_Text(q.Ctrl(id)->AsText()), Trim_Text(balances.Ctrl(id)->AsText())) << id;
    O_Control* from = q.Ctrl("FROM_DATE");
    from->Edit_Ctrl()->set_focus();
    platform::simulate_key(q, 'A', platform::ShiftState(platform::Shift::ssCtrl));
    platform::simulate_typing(q, "16032025");
    platform::simulate_key(q, platform::vk::kTab);
    EXPECT_EQ(Trim_Text(from->AsText()), "2025-03-16");
    delete &q;
  }
  delete &balances;
}

// The name boxes beside the From and To codes show the names of the codes typed, in the form's
// language (the accounts' short names are empty here: their names then). They stayed empty.
TEST_P(Activity_Forms_Test, TheNameBoxesBesideTheCodesShowTheCodesNames) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    TQ_ACTIVITY& q = Open_Criteria(language);
    q.show();
    platform::Application::instance().process_messages();
    const auto type_code = [&](const char* id, const std::string& code) {
      q.Ctrl(id)->Edit_Ctrl()->set_focus();
      platform::simulate_key(q, 'A', platform::ShiftState(platform::Shift::ssCtrl));
      platform::simulate_typing(q, code);
      platform::simulate_key(q, platform::vk::kTab);
      platform::Application::instance().process_messages();
    };
    type_code("FROM_ID", "1-01-001-0001");
    type_code("TO_ID", "1-01-001-0002");
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "1-01-001-0001");
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID_NAME")->AsText()), (latin ? "Account " : "حساب ") + std::string("1-01-001-0001"));
    EXPECT_EQ(Trim_Text(q.Ctrl("TO_ID_NAME")->AsText()), (latin ? "Account " : "حساب ") + std::string("1-01-001-0002"));
    // The box shows, it is not typed in: Tab passes it by.
    EXPECT_NE(q.Ctrl("FROM_ID_NAME")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_EDITED);
    delete &q;
  }
}

// The statement on its page as a reader takes it: every column's cells whole, and the table
// within the page. Spread over a page narrower than its columns, they shrank: a balance of millions
// lost its first digits and the Arabic document type ("يومية الحسابات") its start at the page's edge.
TEST_P(Activity_Forms_Test, EveryCellOfTheStatementShowsWholeWithinThePage) {
  Save_JV("01", "2025-06-01", "1-01-001-0001", "4-01-001-0001", 1234567.89L);
  for (const bool latin : {true, false}) {
    SCOPED_TRACE(latin ? "English" : "Arabic");
    TQ_ACTIVITY* q = nullptr;
    TR_Activity& ro = Fire_Cash_And_Bank(latin ? T_Language::LATIN : T_Language::ARABIC, q);
    O_CustomReport& report = ro.Get_Report();
    const o_rep_table& t = *ro.Data_Table();
    const auto balances = Cells(report, t.Column("BALANCE"), T_Element_Parent::epColumnData);
    ASSERT_EQ(balances.size(), 5u);
    EXPECT_EQ(balances[2]->Get_Exported_Text(), "1,234,932.89");
    const int page_width = report.NetReportWidth();
    int cells = 0;
    for (int i = 0; i < t.Column_Count(); ++i) {
      const O_Rep_Column* column = t.Get_Column(i);
      if (column->IS_Visible() != LOGIC_TRUE) continue;
      for (const T_Element_Parent kind : {T_Element_Parent::epColumnData, T_Element_Parent::epGroupFooter,
                                          T_Element_Parent::epColumnFooter})
        for (const O_Element* cell : Cells(report, column, kind)) {
          const platform::Rect box = cell->AdjustedRect(0, 0);
          EXPECT_TRUE(box.left >= 0 && box.right <= page_width)
              << column->Id() << " [" << box.left << ", " << box.right << "] on a page " << page_width << " wide";
          // A description (a group's total line names its group and name) keeps to its column and
          // is cut there by design.
          const std::string text = cell->Get_Exported_Text();
          if (Trim_Text(text).empty() || column->Id() == "DESCRIPTION") continue;
          ++cells;
          const platform::Rect shown = cell->Get_Text_Rect(text, nullptr);
          EXPECT_TRUE(shown.left >= box.left && shown.right <= box.right)
              << column->Id() << " \"" << text << "\" [" << shown.left << ", " << shown.right << "] in [" << box.left
              << ", " << box.right << "]";
        }
    }
    EXPECT_GT(cells, 20);
    // Every column's title shows whole in its cell, the last one ("Source") too.
    for (int i = 0; i < t.Column_Count(); ++i) {
      const O_Rep_Column* column = t.Get_Column(i);
      if (column->IS_Visible() != LOGIC_TRUE) continue;
      const auto titles = Cells(report, column, T_Element_Parent::epColumnHeader);
      ASSERT_FALSE(titles.empty()) << column->Id();
      const platform::Rect box = titles[0]->AdjustedRect(0, 0);
      EXPECT_TRUE(box.left >= 0 && box.right <= page_width) << column->Id();
      const std::string text = titles[0]->Get_Exported_Text();
      for (const std::string& line : titles[0]->Wrapped_Text_Lines(nullptr)) {
        const platform::Rect shown = titles[0]->Get_Text_Rect(line, nullptr);
        EXPECT_TRUE(shown.left >= box.left && shown.right <= box.right)
            << column->Id() << " \"" << text << "\" [" << shown.left << ", " << shown.right << "] in [" << box.left
            << ", " << box.right << "]";
      }
    }
    // The PDF's page holds the table: its rightmost word ends inside the page.
    const std::string pdf = To_Pdf(report, latin ? "activity_fits_english" : "activity_fits_arabic");
    if (latin && std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
      const std::string boxes = pdf + ".html";
      ASSERT_EQ(std::system(("pdftotext -bbox -f 1 -l 1 '" + pdf + "' '" + boxes + "'").c_str()), 0);
      std::ifstream read(boxes);
      const std::string html((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
      const auto number_after = [&](const std::string& key, std::size_t from) {
        const std::size_t at = html.find(key, from);
        return at == std::string::npos ? -1.0 : std::atof(html.c_str() + at + key.size());
      };
      const double width = number_after("<page width=\"", 0);
      ASSERT_GT(width, 0);
      double rightmost = 0;
      for (std::size_t at = html.find("xMax=\""); at != std::string::npos; at = html.find("xMax=\"", at + 1))
        rightmost = std::max(rightmost, number_after("xMax=\"", at));
      EXPECT_LE(rightmost, width);
      EXPECT_NE(html.find("1,234,932.89"), std::string::npos);
    }
    delete &ro;
    delete q;
  }
}

// The statement's window as the user meets it after Display (F4): it opens as wide as the page the
// statement was made on (its table widens a narrower page while it is made), so the columns' titles
// show on the screen as on the page painted whole, the last one ("Source") too. The window kept the
// width of the page it had before the run, and cut the last columns at its edge.
TEST_P(Activity_Forms_Test, TheScreenShowsTheColumnTitlesAsThePageHasThem) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  Range(q, "1-01-001-0001", "1-01-001-0002", "2025-02-01", "2025-12-31");
  // A page narrower than the table (as a narrow paper gives it): the table widens it as it is made.
  q.ROForm()->Get_Report().ReportWidth = 400;
  TR_Activity& ro = Fire(q);
  platform::Application::instance().process_messages();
  O_CustomReport& report = ro.Get_Report();
  const o_rep_table& t = *ro.Data_Table();
  O_DrawReport* view = ro.View();
  ASSERT_NE(view, nullptr);
  const int page_width = report.NetReportWidth();
  ASSERT_GT(page_width, 400);
  // The whole page where the screen has the room, else the screen's whole width.
  const int room = platform::Screen::width() - (ro.width() - ro.client_width());
  EXPECT_TRUE(view->client_width() >= page_width || ro.client_width() >= room)
      << view->client_width() << " of a page " << page_width << " wide";
  // What the view shows against the page painted whole: every title inside the view alike.
  platform::Bitmap shot, whole(page_width, report.ReportHeight);
  ASSERT_TRUE(platform::render_control(*view, shot));
  shot.save_to_file(zyl::testing::Test_Output_Folder() + "/activity_titles_on_screen.png");
  whole.fill(platform::Color(report.Report_Color()));
  report.Pages.Get_Item(report.Current_Page)
      ->Paint_Page(whole.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdScreen);
  const platform::Point origin = view->client_origin();
  int compared = 0;
  for (int i = 0; i < t.Column_Count(); ++i) {
    const O_Rep_Column* column = t.Get_Column(i);
    if (column->IS_Visible() != LOGIC_TRUE) continue;
    const auto titles = Cells(report, column, T_Element_Parent::epColumnHeader);
    ASSERT_FALSE(titles.empty()) << column->Id();
    const platform::Rect box = titles[0]->AdjustedRect(0, 0);
    const int x0 = box.left - view->HScroll(), y0 = box.top - view->VScroll();
    if (x0 + box.width() > view->client_width()) continue;  // beyond a screen narrower than the page
    ++compared;
    int differ = 0;
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x)
        if (shot.pixel(origin.x + x0 + x, origin.y + y0 + y) != whole.pixel(box.left + x, box.top + y)) ++differ;
    EXPECT_EQ(differ, 0) << column->Id() << " \"" << titles[0]->Get_Exported_Text() << "\"";
  }
  EXPECT_GE(compared, 6);
  delete &ro;
  delete &q;
}

TEST_P(Activity_Forms_Test, PostedOnlyReachesTheOpeningBalanceAndNoMovementAccountsShow) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  Range(q, "1-01-001-0001", "2-01-001-0001", "2025-06-01", "2025-12-31");
  Type(q, "POSTED_ONLY", "1");
  Type(q, "INCLUDE_NO_TRANS", "1");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  // Nothing moves after May: every account prints as its opening row and totals, posted lines only
  // (cash 100, bank -40 + 70, the liability's only voucher is unposted).
  EXPECT_EQ(Numbers(report, t.Column("BALANCE"), T_Element_Parent::epColumnData),
            (std::vector<long double>{100, 30, 0}));
  EXPECT_EQ(Numbers(report, t.Column("BALANCE"), T_Element_Parent::epGroupFooter),
            (std::vector<long double>{100, 30, 0}));
  // Every line of the period would show its cost centre by name; the header says the range in words.
  EXPECT_FALSE(t.Column("CC_NAME")->IS_Visible() == LOGIC_TRUE);
  Type(q, "SHOW_CC", "1");
  Type(q, "SHOW_NAME", "1");
  Type(q, "POSTED_ONLY", "0");
  Type(q, "FROM_DATE", "2025-01-01");
  Type(q, "TO_ID", "1-01-001-0001");
  Fire(q);
  EXPECT_EQ(t.Column("CC_NAME")->IS_Visible(), LOGIC_TRUE);
  EXPECT_NE(t.Column("CC_CODE")->IS_Visible(), LOGIC_TRUE);
  const auto cc_names = Texts(report, t.Column("CC_NAME"), T_Element_Parent::epColumnData);
  EXPECT_NE(std::find(cc_names.begin(), cc_names.end(), "Centre CC2"), cc_names.end());
  std::vector<std::string> header;
  const O_Rep_Page& page = *report.Pages.Get_Item(0);
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epItem) header.push_back(page.Get_Element(i)->Get_Exported_Text());
  EXPECT_NE(std::find(header.begin(), header.end(), "For Id. : 1-01-001-0001"), header.end());
  EXPECT_NE(std::find(header.begin(), header.end(), "Account"), header.end());
  EXPECT_NE(std::find(header.begin(), header.end(), "Include Posted And Non-Posted Jvr"), header.end());
  // Clicking the opening balance off takes it out of the debit and credit columns too.
  auto* opening = dynamic_cast<O_CHECKBOX*>(q.Ctrl("INCLUDE_OPEN_BALANCE"));
  ASSERT_NE(opening, nullptr);
  ASSERT_TRUE(opening->Checked());
  q.show();
  platform::simulate_click(*opening->Check(), 8, opening->Check()->height() / 2);
  EXPECT_FALSE(opening->Checked());
  EXPECT_EQ(q.Ctrl("OPEN_BALANCE_IN_TRANS")->AsText(), "0");
  EXPECT_FALSE(q.Ctrl("OPEN_BALANCE_IN_TRANS")->enabled());
}

// A line another module left waiting names its voucher dictionary as its source-document type; a
// ledger voucher's line reads "GL JV ".
TEST_P(Activity_Forms_Test, ALineOfAnotherModuleShowsItsVoucherDictionarysName) {
  ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "CC"}, {"JVR_TYPE", "01"},
                                     {"TRANS_NO", "900001"}, {"DOC_ID", "INV-1"}, {"COUNTER", "1"},
                                     {"TRANS_DATE", "2025-07-15"}, {"GL_AC_ID", "1-01-001-0001"}, {"DEBIT", "5"},
                                     {"CREDIT", "0"}, {"POSTED", "0"}, {"MODULE_ID", "AR"}}),
            0);
  O_Dict* cc = get_session_dict(session_id(), "CC");
  ASSERT_NE(cc, nullptr);
  ASSERT_FALSE(cc->Obj_Name.LText().empty());
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-05-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  // The opening row, May's ledger line and July's waiting line.
  EXPECT_EQ(Numbers(report, t.Column("BALANCE"), T_Element_Parent::epColumnData),
            (std::vector<long double>{350, 365, 370}));
  // The opening row has no source.
  const auto types = Texts(report, t.Column("SOURCE_DOC_TYPE"), T_Element_Parent::epColumnData);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0], "GL JV ");
  EXPECT_EQ(types[1], cc->Obj_Name.LText());
  EXPECT_EQ(Texts(report, t.Column("SOURCE_DOC_TYPE"), T_Element_Parent::epColumnData, false)[1],
            cc->Obj_Name.AText());
}

// "For One JV" opens the voucher boxes; typed references and numbers must be the type's, an empty
// "to" box takes the type's last; the statement then lists those vouchers alone.
TEST_P(Activity_Forms_Test, OneJournalsVouchersByNumberAndReference) {
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-100\" Where TRANS_NO = \"" + v_unposted_2025 + "\"");
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-200\" Where TRANS_NO = \"" + v_null_void_2025 + "\"");
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  q.show();
  const auto key_in = [&](const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_TRUE(c != nullptr && c->Edit_Ctrl() != nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    if (text.empty())
      platform::simulate_key(q, platform::vk::kDelete);
    else
      platform::simulate_typing(q, text);
    platform::simulate_key(q, platform::vk::kTab);
  };
  EXPECT_FALSE(q.Ctrl("JVR_TYPE")->enabled());
  auto* one = dynamic_cast<O_CHECKBOX*>(q.Ctrl("FOR_ONE_JVR"));
  ASSERT_NE(one, nullptr);
  platform::simulate_click(*one->Check(), 8, one->Check()->height() / 2);
  ASSERT_TRUE(one->Checked());
  for (const char* id : {"JVR_TYPE", "FROM_NUMBER", "TO_NUMBER", "FROM_REF_NO", "TO_REF_NO"})
    EXPECT_TRUE(q.Ctrl(id)->enabled()) << id;
  // The JV type must be one; its name shows beside it.
  shown.clear();
  key_in("JVR_TYPE", "99");
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(Trim_Text(q.Ctrl("JVR_NAME")->AsText()), "");
  key_in("JVR_TYPE", "01");
  const std::string type_name = Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_TYPE_TBL", "JVR_TYPE", "LNAME", "01"));
  ASSERT_FALSE(type_name.empty());
  EXPECT_EQ(Trim_Text(q.Ctrl("JVR_NAME")->AsText()), type_name);
  EXPECT_EQ(Trim_Text(q.Ctrl("JVR_TYPE")->AsText()), "01");
  shown.clear();
  key_in("FROM_REF_NO", "R-999");
  EXPECT_FALSE(shown.empty());  // no voucher of the type has it
  key_in("FROM_REF_NO", "R-100");
  key_in("TO_REF_NO", "");
  EXPECT_EQ(q.Ctrl("TO_REF_NO")->AsText(), "R-200");
  shown.clear();
  key_in("FROM_NUMBER", "999999");
  EXPECT_FALSE(shown.empty());
  key_in("FROM_NUMBER", "");
  key_in("TO_NUMBER", "");
  const std::string last = std::max({v_posted_2024, v_expense_2024, v_unposted_2025, v_currency_2025, v_void_2025,
                                     v_null_void_2025});
  EXPECT_EQ(q.Ctrl("TO_NUMBER")->AsText(), last);
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-01-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  // Nothing of those references before the year; January's unposted 250, May's 15.
  EXPECT_EQ(Numbers(ro.Get_Report(), ro.Data_Table()->Column("BALANCE"), T_Element_Parent::epColumnData),
            (std::vector<long double>{0, 250, 265}));
  platform::simulate_click(*one->Check(), 8, one->Check()->height() / 2);
  EXPECT_EQ(Trim_Text(q.Ctrl("JVR_NAME")->AsText()), "");
  for (const char* id : {"JVR_TYPE", "FROM_NUMBER", "TO_NUMBER", "FROM_REF_NO", "TO_REF_NO"}) {
    EXPECT_FALSE(q.Ctrl(id)->enabled()) << id;
    EXPECT_EQ(Trim_Text(q.Ctrl(id)->AsText()), "") << id;
  }
}

// Add Columns on the criteria form: a field of the voucher picked in the chooser becomes a column of
// the statement, read from the same rows.
TEST_P(Activity_Forms_Test, AVoucherFieldPickedAsAColumnPrintsOnEachLine) {
  Offer_Dict_Field("JVR", "7C", "REF_NO", "المرجع", "Reference");
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-200\" Where TRANS_NO = \"" + v_null_void_2025 + "\"");
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  q.show();
  ASSERT_EQ(Pick_Dict_Column(q, "Reference"), 1);
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-05-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  const O_Rep_Column* column = ro.Data_Table()->Column("TRANS_REF_NO");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->IS_Visible(), LOGIC_TRUE);
  const auto refs = Texts(ro.Get_Report(), column, T_Element_Parent::epColumnData);
  EXPECT_NE(std::find(refs.begin(), refs.end(), "R-200"), refs.end());
}

// Every button of the criteria form's bar shows something a user can recognise: no blank button.
TEST_P(Activity_Forms_Test, EveryCriteriaButtonShowsItsGlyph) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::ARABIC);
  q.show();
  std::vector<std::string> blank;
  int shown_buttons = 0;
  for (int i = 0; i < q.Panel()->component_count(); ++i) {
    auto* b = dynamic_cast<O_Bar_Btn*>(q.Panel()->component(i));
    if (b == nullptr || !b->visible()) continue;
    ++shown_buttons;
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*b, shot)) << b->F_Btn_Id;
    bool ink = false;  // a pixel well darker than the button's face, away from its border
    for (int y = 3; y < shot.height() - 3 && !ink; ++y)
      for (int x = 3; x < shot.width() - 3 && !ink; ++x) {
        const platform::Color c = shot.pixel(x, y);
        ink = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 150;
      }
    if (!ink) blank.push_back(b->F_Btn_Id);
  }
  EXPECT_GE(shown_buttons, 3);
  EXPECT_EQ(blank, std::vector<std::string>{});
}

// The date type fills the period from the company's fiscal calendar; a date typed over it makes the
// range the user's own again.
TEST_P(Activity_Forms_Test, TheDateTypeChoosesTheStatementsPeriod) {
  Set_Today_Source([] { return std::chrono::sys_days(std::chrono::year(2025) / 8 / 20); });
  struct Today_Back {
    ~Today_Back() { Set_Today_Source({}); }
  } today_back;
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  auto* range = dynamic_cast<O_Date_Combo*>(q.Ctrl("DATE_COMBO"));
  ASSERT_NE(range, nullptr);
  Type(q, "FROM_ID", "1-01-001-0001");
  Type(q, "TO_ID", "1-01-001-0001");
  struct Case {
    int choice;
    const char* from;
    const char* to;
    std::vector<long double> balances;
  };
  // Last quarter: 350 brought forward, the void voucher of April left out, May's 15. Last year: the
  // first year opens at nothing and has February's 100.
  for (const Case& c : {Case{8, "2025-04-01", "2025-06-30", {350, 365}}, Case{9, "2024-01-01", "2024-12-31", {0, 100}}}) {
    range->Selected_Item(c.choice);
    EXPECT_EQ(q.Ctrl("FROM_DATE")->AsText(), c.from);
    EXPECT_EQ(q.Ctrl("TO_DATE")->AsText(), c.to);
    TR_Activity& ro = Fire(q);
    ASSERT_EQ(ro.Statement_Error(), 0);
    EXPECT_EQ(ro.Criteria().From_Date, c.from);
    EXPECT_EQ(Numbers(ro.Get_Report(), ro.Data_Table()->Column("BALANCE"), T_Element_Parent::epColumnData), c.balances)
        << c.from;
  }
  q.show();
  auto* from = dynamic_cast<O_Date_Range_Edit*>(q.Ctrl("FROM_DATE"));
  ASSERT_NE(from, nullptr);
  ASSERT_NE(from->Edit_Ctrl(), nullptr);
  from->Edit_Ctrl()->set_focus();
  if (auto* edit = dynamic_cast<platform::Edit*>(from->Edit_Ctrl())) edit->select_all();
  platform::simulate_typing(q, "01052025");
  platform::simulate_key(q, platform::vk::kTab);
  EXPECT_EQ(range->Selected_Item(), 0);
  EXPECT_EQ(from->AsDate(), "2025-05-01");
}

TEST_P(Activity_Forms_Test, TheOrderListKeepsTheReportTypeAndFiveLevels) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  EXPECT_EQ(q.Order_List(), (T_Strings{"ACC"}));
  EXPECT_TRUE(q.Sel("CC"));
  EXPECT_FALSE(q.Remove_One(0));  // the report type's level stays
  EXPECT_TRUE(q.Sel_All());
  EXPECT_EQ(static_cast<int>(q.Order_List().size()), TQ_ACTIVITY::kMax_Levels);
  EXPECT_FALSE(q.Sel("GL_RECU"));
  EXPECT_TRUE(q.Remove_All());
  EXPECT_EQ(q.Order_List(), (T_Strings{"ACC"}));
  // Choosing the cost centres as the type: its level replaces the account's.
  auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
  ASSERT_NE(types, nullptr);
  q.Sel("PRJ");
  types->Selected_Item(2);
  EXPECT_EQ(q.Rep_Type(), "CC");
  EXPECT_EQ(q.Order_List(), (T_Strings{"PRJ", "CC"}));
  // "None": no level of a type and no code column on a table without a join.
  types->Selected_Item(types->Items_Count() - 1);
  EXPECT_EQ(q.Rep_Type(), "");
  EXPECT_EQ(q.Order_List(), (T_Strings{"PRJ"}));
}

// The order box as the user edits it: a dictionary chosen in the object box and copied, moved up,
// the report type's level refused removal; the report groups in the box's order.
TEST_P(Activity_Forms_Test, TheOrderBoxButtonsSetTheReportsGroups) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  q.show();
  const auto click = [&](const char* id) {
    auto* b = dynamic_cast<platform::Control*>(q.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
  };
  const auto shown = [&] {
    T_Strings ids;
    for (int i = 0; i < q.Order_Box()->Items_Count(); ++i) ids.push_back(q.Order_Box()->Get_Buffer_Item(i));
    return ids;
  };
  ASSERT_EQ(q.Obj_List()->Items_Count(), 8);
  EXPECT_EQ(shown(), (T_Strings{"ACC"}));
  q.Obj_List()->Selected_Item(2);  // the cost centres
  click("Sel_Btn");
  EXPECT_EQ(shown(), (T_Strings{"ACC", "CC"}));
  EXPECT_EQ(q.Order_Box()->Selected_Item(), 1);
  click("Up_Btn");
  EXPECT_EQ(shown(), (T_Strings{"CC", "ACC"}));
  EXPECT_EQ(q.Order_Box()->Selected_Item(), 0);
  q.Order_Box()->Selected_Item(1);
  click("Remove_one_Btn");  // the account is the report's type
  EXPECT_EQ(shown(), (T_Strings{"CC", "ACC"}));
  click("Sel_All_Btn");
  EXPECT_EQ(static_cast<int>(shown().size()), TQ_ACTIVITY::kMax_Levels);
  click("Remove_All_Btn");
  EXPECT_EQ(shown(), (T_Strings{"ACC"}));
  q.Obj_List()->Selected_Item(2);
  click("Sel_Btn");
  q.Order_Box()->Selected_Item(1);
  click("Up_Btn");
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-01-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  EXPECT_EQ(ro.Criteria().Order_Levels, (T_Strings{"CC", "ACC"}));
  std::vector<std::string> headers;
  const O_Rep_Page& page = *ro.Get_Report().Pages.Get_Item(0);
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epGroupHeader)
      headers.push_back(page.Get_Element(i)->Latin_Value().AsText());
  ASSERT_FALSE(headers.empty());
  EXPECT_EQ(headers.front().rfind("Cost Center : ", 0), 0u) << headers.front();
}

TEST_P(Activity_Forms_Test, DoubleClickOnAVoucherOpensItForAUserWithRightsOnItsType) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-01-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  O_CustomReport& report = ro.Get_Report();
  O_Rep_Column* number = ro.Data_Table()->Column("VOUCHER_NO");
  const auto cells = Cells(report, number, T_Element_Parent::epColumnData);
  ASSERT_FALSE(cells.empty());
  const std::string first = cells.front()->Arabic_Value.AsText();
  EXPECT_EQ(first, v_unposted_2025);
  const auto voucher_forms = [] {
    std::vector<TJVR_FORM*> found;
    for (auto* f : platform::Application::instance().forms())
      if (auto* jv = dynamic_cast<TJVR_FORM*>(f)) found.push_back(jv);
    return found;
  };
  // A user whose only right on type 01 is to view it: the voucher opens, loaded.
  ASSERT_EQ(Add("S_USER_PERM_TBL", {{"OBJ_TYPE", "U"}, {"USER_ID", "002"}, {"COMP_ID", "001"}, {"MODULE_ID", "GL"},
                                    {"MENU_ID", "JVR_01"}, {"ACCESSTYPE", "READWRITE"}, {"PERMISSION", "V"}}),
            0);
  set_session_user_id(session_id(), "002");
  // The double click on the view, where the cell is painted.
  O_DrawReport& view = *ro.View();
  ro.show();
  const platform::Rect cell = cells.front()->AdjustedRect(view.HScroll(), view.VScroll());
  ASSERT_EQ(view.Element_At(cell.left + 2, cell.top + 2), cells.front());
  platform::simulate_double_click(view, cell.left + 2, cell.top + 2);
  auto opened = voucher_forms();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(Trim_Text(opened[0]->Ctrl("TRANS_NO")->AsText()), first);
  EXPECT_TRUE(opened[0]->visible());
  delete opened[0];
  // Without a right on the type: refused with a message, no form left.
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &S_User_Perm_Tbl Where USER_ID = \"002\""}), 0);
  shown.clear();
  EXPECT_EQ(ro.Fire_Voucher_Form("01", first), LOGIC_FALSE);
  EXPECT_TRUE(voucher_forms().empty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("no permission"), std::string::npos);
}

// Selected Codes: the code-list dialog opens over the report type's dictionary with the codes the list
// holds, the codes typed into it come back to the list, and the statement keeps those accounts alone
// (every other figure as the statement of the whole range shows it); another report type empties it.
TEST_P(Activity_Forms_Test, SelectedCodesNarrowTheStatementToThem) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  q.show();
  Range(q, "1-01-001-0001", "2-01-001-0001", "2025-01-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  const auto footers = [&] {
    return Numbers(ro.Get_Report(), ro.Data_Table()->Column("BALANCE"), T_Element_Parent::epGroupFooter);
  };
  const std::vector<long double> all = footers();
  ASSERT_EQ(all.size(), 3u);  // 1-01-001-0001, 1-01-001-0002, 2-01-001-0001

  auto* button = dynamic_cast<platform::Control*>(q.find_component("Select_codes_btn"));
  ASSERT_NE(button, nullptr);
  std::vector<std::string> given;
  int shown_dialogs = 0;
  host.on_form("SELECT_ACC", [&](platform::Form& form) {
    ++shown_dialogs;
    auto& f = dynamic_cast<To_selected_codes&>(form);
    given = f.Codes();
    if (given.empty()) {
      EXPECT_TRUE(Grid_Typing::Type_Cell(f, f.Grid(), "ID_COL", f.New_Line(), "2-01-001-0001"));
      EXPECT_TRUE(Grid_Typing::Type_Cell(f, f.Grid(), "ID_COL", f.New_Line(), "1-01-001-0001"));
    }
    return platform::mrOk;
  });
  platform::simulate_click(*button);
  ASSERT_EQ(shown_dialogs, 1);
  EXPECT_EQ(q.Codes_List()->Items_Buffer_Latin(), (std::vector<std::string>{"2-01-001-0001", "1-01-001-0001"}));
  Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  EXPECT_EQ(ro.Criteria().Selected_Codes, (T_Strings{"2-01-001-0001", "1-01-001-0001"}));
  EXPECT_EQ(footers(), (std::vector<long double>{all[0], all[2]}));
  // Opened again, the dialog starts from the list's codes.
  platform::simulate_click(*button);
  EXPECT_EQ(given, (std::vector<std::string>{"2-01-001-0001", "1-01-001-0001"}));

  // The codes belong to the accounts: another report type starts without them.
  auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
  ASSERT_NE(types, nullptr);
  for (int i = 0; i < types->Items_Count(); ++i)
    if (Trim_Text(types->get_buffer_atext(i)) == "CC") types->Selected_Item(i);
  ASSERT_EQ(q.Rep_Type(), "CC");
  EXPECT_EQ(q.Codes_List()->Items_Count(), 0);
  EXPECT_TRUE(q.Criteria().Selected_Codes.empty());
}

// F5 in the voucher boxes lists the chosen JV type's vouchers alone: their numbers (the type's
// numbering search) and their references; a pick fills the box, a number typed short is completed as
// the type numbers its vouchers.
TEST_P(Activity_Forms_Test, TheVoucherBoxesSearchTheChosenJournalsOwnVouchers) {
  Install_Search_Form_Services();
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-100\" Where TRANS_NO = \"" + v_unposted_2025 + "\"");
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-200\" Where TRANS_NO = \"" + v_null_void_2025 + "\"");
  const std::string other = Save_JV("02", "2025-06-01", "1-01-001-0001", "4-01-001-0001", 5);
  Sql("Update &JVR_HEADER_TBL Set REF_NO = \"R-150\" Where JVR_TYPE = \"02\"");
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  q.show();
  auto* one = dynamic_cast<O_CHECKBOX*>(q.Ctrl("FOR_ONE_JVR"));
  ASSERT_NE(one, nullptr);
  platform::simulate_click(*one->Check(), 8, one->Check()->height() / 2);
  const auto key_in = [&](const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    c->Edit_Ctrl()->set_focus();
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(q, text);
    platform::simulate_key(q, platform::vk::kTab);
  };
  const auto f5 = [&](const char* id) {
    q.focus_control(q.Ctrl(id)->Edit_Ctrl(), true);
    platform::simulate_key(q, platform::vk::f(5));
  };
  key_in("JVR_TYPE", "01");
  ASSERT_EQ(Trim_Text(q.Ctrl("JVR_TYPE")->AsText()), "01");
  const std::vector<std::string> type_01 = {v_posted_2024,   v_expense_2024, v_unposted_2025,
                                            v_currency_2025, v_void_2025,    v_null_void_2025};
  std::vector<std::string> listed;
  std::vector<std::string> types;  // the JV type of each row listed
  const auto pick_row = [&](O_Query_Search_Form& s, O_Query_Search_Grid& g, const char* col, int row) {
    listed.clear();
    types.clear();
    for (int r = 1; r <= g.Last_Visible_Record(); ++r) {
      listed.push_back(Trim_Text(g.Cell_Display_Text(*g.get_column_by_id(col), r)));
      types.push_back(Trim_Text(g.Cell_Display_Text(*g.get_column_by_id("JVR_TYPE"), r)));
    }
    for (int r = 1; r < row; ++r) platform::simulate_key(s, platform::vk::kDown);
    platform::simulate_key(s, platform::vk::kReturn);
    return s.modal_result();
  };
  host.on_form("S_GL_JVR_REF", [&](platform::Form& form) {
    auto* s = dynamic_cast<TS_GL_JVR_REF*>(&form);
    if (s == nullptr) return platform::mrCancel;
    return pick_row(*s, s->Grid(), "REF_NO", 2);
  });
  f5("FROM_REF_NO");
  // Type 02's reference is not offered; the vouchers without one neither.
  EXPECT_EQ(listed, (std::vector<std::string>{"R-100", "R-200"}));
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_REF_NO")->AsText()), "R-200");
  host.on_form("*", [&](platform::Form& form) {
    auto* s = dynamic_cast<TSEARCH_JVR*>(&form);
    if (s == nullptr) return platform::mrCancel;
    return pick_row(*s, s->Grid(), "TRANS_NO", 3);
  });
  f5("TO_NUMBER");
  std::vector<std::string> sorted = type_01;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(listed, sorted);
  EXPECT_EQ(types, std::vector<std::string>(sorted.size(), "01"));
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_NUMBER")->AsText()), sorted[2]);
  // The box is on the type's numbering: "1" is its first voucher's number.
  EXPECT_EQ(q.Numbering_Dict(), Get_JVR_Type_Dict_Id(session_id(), "01"));
  ASSERT_EQ(sorted[0].size(), 6u);
  shown.clear();
  key_in("FROM_NUMBER", std::to_string(std::stoi(sorted[0])));
  EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::string() : shown.back());
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_NUMBER")->AsText()), sorted[0]);
  // Type 02: its own vouchers.
  key_in("JVR_TYPE", "02");
  EXPECT_EQ(q.Numbering_Dict(), Get_JVR_Type_Dict_Id(session_id(), "02"));
  f5("TO_NUMBER");
  EXPECT_EQ(listed, (std::vector<std::string>{other}));
  EXPECT_EQ(types, (std::vector<std::string>{"02"}));
  Remove_Search_Form_Services();
}

// The module's distribution dictionaries are report types, levels and advanced selections: the
// statement by a distribution dictionary groups the lines by their distribution codes.
TEST_P(Activity_Forms_Test, ADistributionDictionaryIsAReportTypeALevelAndASelection) {
  Distribute_GL_Over("GL_SEC");
  ASSERT_EQ(Check_GL_Trans_View(session_id()), 0);
  ASSERT_EQ(Create_GL_Trans_View(session_id()), 0);
  ASSERT_EQ(Add("GL_SEC_TBL", {{"SEC_ID", "00000001"}, {"ANAME", "مقطع 1"}, {"LNAME", "Section 1"}}), 0);
  ASSERT_EQ(Add("GL_SEC_TBL", {{"SEC_ID", "00000002"}, {"ANAME", "مقطع 2"}, {"LNAME", "Section 2"}}), 0);
  Sql("Update &TRANSACTION_TBL Set DA_GL_SEC = \"00000001\" Where TRANS_NO = \"" + v_unposted_2025 + "\"");
  Sql("Update &TRANSACTION_TBL Set DA_GL_SEC = \"00000002\" Where TRANS_NO = \"" + v_currency_2025 + "\"");
  O_Dict* sections = get_session_dict(session_id(), "GL_SEC");
  ASSERT_NE(sections, nullptr);
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
  ASSERT_NE(types, nullptr);
  int at = -1;
  for (int i = 0; i < types->Items_Count(); ++i)
    if (Trim_Text(types->get_buffer_atext(i)) == "GL_SEC") at = i;
  ASSERT_GE(at, 0);
  EXPECT_EQ(Trim_Text(types->get_buffer_atext(at - 1)), "");  // after "None"
  EXPECT_NE(std::find(q.Level_Dicts().begin(), q.Level_Dicts().end(), "GL_SEC"), q.Level_Dicts().end());
  EXPECT_EQ(q.Obj_List()->Items_Buffer_Latin().back(), "DA_GL_SEC");
  const T_Strings selectable = q.Get_Selectable_Dicts();
  EXPECT_EQ(selectable.back(), "GL_SEC;TRANS.DA_GL_SEC;" + sections->Obj_Name.AText() + ";" + sections->Obj_Name.LText());
  types->Selected_Item(at);
  ASSERT_EQ(q.Rep_Type(), "GL_SEC");
  EXPECT_EQ(q.Order_List(), (T_Strings{"GL_SEC"}));
  EXPECT_EQ(Trim_Text(q.Ctrl("REP_TITLE")->AsText()), sections->Obj_Name.LText() + " Trans. Report");
  Type(q, "FROM_DATE", "2025-01-01");
  Type(q, "TO_DATE", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  o_rep_table& t = *ro.Data_Table();
  // Section 1: the unposted voucher's two lines (250 each side); section 2: the currency voucher's.
  EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("DEBIT"), T_Element_Parent::epGroupFooter),
            (std::vector<long double>{250, 70}));
  EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("CREDIT"), T_Element_Parent::epGroupFooter),
            (std::vector<long double>{250, 70}));
  std::vector<std::string> headers;
  const O_Rep_Page& page = *ro.Get_Report().Pages.Get_Item(0);
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epGroupHeader)
      headers.push_back(page.Get_Element(i)->Latin_Value().AsText());
  EXPECT_EQ(headers, (std::vector<std::string>{sections->Obj_Name.LText() + " : 00000001   Section 1",
                                               sections->Obj_Name.LText() + " : 00000002   Section 2"}));
  // As a level under the accounts.
  types->Selected_Item(0);
  ASSERT_EQ(q.Rep_Type(), "ACC");
  ASSERT_TRUE(q.Sel("GL_SEC"));
  Type(q, "FROM_ID", "1-01-001-0001");
  Type(q, "TO_ID", "1-01-001-0001");
  Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  // The cash account's lines without a section, then section 1's 250.
  EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("DEBIT"), T_Element_Parent::epGroupFooter),
            (std::vector<long double>{100 + 15, 250, 365}));
}

// Levels dragged with the mouse: from the object box into the order box, within the order box, and
// nothing beyond five levels.
TEST_P(Activity_Forms_Test, LevelsAreDraggedIntoAndWithinTheOrderBox) {
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  q.show();
  platform::Application::instance().process_messages();
  const int h = q.Order_Box()->ListBox()->item_height();
  const auto row_y = [h](int row) { return row * h + h / 2; };
  const auto drag = [&](O_ListBox* from, int row, int to_y) {
    platform::simulate_drag(*from->ListBox(), 10, row_y(row), *q.Order_Box()->ListBox(), 10, to_y);
  };
  EXPECT_EQ(q.Order_List(), (T_Strings{"ACC"}));
  drag(q.Obj_List(), 2, row_y(3));  // the cost centres, dropped below the last level
  EXPECT_EQ(q.Order_List(), (T_Strings{"ACC", "CC"}));
  drag(q.Obj_List(), 3, row_y(0));  // the activities, dropped on the first level
  EXPECT_EQ(q.Order_List(), (T_Strings{"PRJ", "ACC", "CC"}));
  EXPECT_EQ(q.Order_Box()->Selected_Item(), 0);
  drag(q.Obj_List(), 2, row_y(3));  // already a level
  EXPECT_EQ(q.Order_List(), (T_Strings{"PRJ", "ACC", "CC"}));
  drag(q.Order_Box(), 2, row_y(0));  // within the order box
  EXPECT_EQ(q.Order_List(), (T_Strings{"CC", "ACC", "PRJ"}));
  drag(q.Obj_List(), 4, row_y(5));
  drag(q.Obj_List(), 5, row_y(5));
  ASSERT_EQ(static_cast<int>(q.Order_List().size()), TQ_ACTIVITY::kMax_Levels);
  drag(q.Obj_List(), 6, row_y(5));
  EXPECT_EQ(q.Order_List(), (T_Strings{"CC", "ACC", "PRJ", "CURR", "DOC"}));
  EXPECT_EQ(q.Order_Box()->Items_Count(), TQ_ACTIVITY::kMax_Levels);
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-01-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  EXPECT_EQ(ro.Criteria().Order_Levels, (T_Strings{"CC", "ACC", "PRJ", "CURR", "DOC"}));
}

// The toolbar's Report Filter opens the extra-object condition dialog over the lines' dictionaries; a
// condition on the cost centre keeps the statement to that cost centre's lines, its balance brought
// forward too (at one account per group and at a cost-centre level under it), the value bound.
TEST_P(Activity_Forms_Test, TheReportFilterKeepsTheStatementToItsConditions) {
  T_Strings offered;
  std::string op, value;
  bool clear_only = false;
  host.on_form("TQ_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    auto* d = dynamic_cast<TQ_Extra_Query_Data*>(&form);
    if (d == nullptr) return 1;
    offered = testing::Extra_Query_Offered(*d);
    testing::Extra_Query_Click(*d, "Clear_Btn");
    if (!clear_only) testing::Extra_Query_Add(*d, "CC", op, value);
    return 1;
  });
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  const auto filter = [&](const std::string& oper, const std::string& text, bool clear = false) {
    op = oper;
    value = text;
    clear_only = clear;
    O_Bar_Btn* button = q.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visible());
    platform::simulate_click(*button);
  };
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-02-01", "2025-12-31");
  filter("=", "CC1");
  EXPECT_EQ(offered, (T_Strings{"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE"}));
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  o_rep_table& t = *ro.Data_Table();
  const auto balances = [&] {
    return Numbers(ro.Get_Report(), t.Column("BALANCE"), T_Element_Parent::epColumnData);
  };
  const std::string cc1 = "T.CC_ID = \"CC1\"";
  // Cash under CC1: 2024's 100 brought forward (January's 250 is CC2's), then the 15.
  const long double opening =
      Plain_Sum("1-01-001-0001", "0000-00-00", "2025-01-01", "2025-01-31", false, cc1).Balance;
  const long double closing =
      Plain_Sum("1-01-001-0001", "0000-00-00", "2025-01-01", "2025-12-31", false, cc1).Balance;
  EXPECT_EQ(opening, 100);
  EXPECT_EQ(balances(), (std::vector<long double>{opening, closing}));
  // The cost centre as a level under the account: each group's balance brought forward is read on
  // its own, through the same condition.
  ASSERT_TRUE(q.Sel("CC"));
  Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  EXPECT_EQ(balances(), (std::vector<long double>{opening, closing}));
  // Written into the statement the quote would end the value and match every line; bound, it
  // matches no cost centre.
  filter("Like", "CC1\" Or \"1\" = \"1");
  Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  EXPECT_TRUE(balances().empty());
  // Clear All: every line again (January's 250 of CC2 brought forward).
  filter("", "", true);
  ASSERT_TRUE(q.Remove_One(1));
  Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  EXPECT_EQ(balances(), (std::vector<long double>{350, 365}));
}

// The English statement goes to the text PDF: a group footer's description longer than its column
// is cut at the column's edge, never printed over the debit column beside it.
TEST_P(Activity_Forms_Test, ALongFooterDescriptionStaysInItsColumnInTheTextPdf) {
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  Sql("Update &ACC_TABLE Set LNAME = \"Cash held at the head office in the main safe\" Where GL_AC_ID = "
      "\"1-01-001-0001\"");
  TQ_ACTIVITY& q = Open_Criteria(T_Language::LATIN);
  Range(q, "1-01-001-0001", "1-01-001-0001", "2025-02-01", "2025-12-31");
  TR_Activity& ro = Fire(q);
  ASSERT_EQ(ro.Statement_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  const auto description = Cells(report, t.Column("DESCRIPTION"), T_Element_Parent::epGroupFooter);
  const auto debit = Cells(report, t.Column("DEBIT"), T_Element_Parent::epGroupFooter);
  ASSERT_EQ(description.size(), 1u);
  ASSERT_EQ(debit.size(), 1u);
  const platform::Rect d = description.front()->AdjustedRect(0, 0), n = debit.front()->AdjustedRect(0, 0);
  ASSERT_GT(description.front()->Get_Text_Rect().right, d.right);  // the text is wider than its column
  ASSERT_GE(n.left, d.right);
  const std::string pdf = To_Pdf(report, "activity_long_footer");
  const std::string png = zyl::testing::Test_Output_Folder() + "/activity_long_footer_96";
  ASSERT_EQ(std::system(("pdftoppm -r 96 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  platform::Bitmap page;
  ASSERT_TRUE(page.load_from_file(png + ".png"));
  const int figure_left = debit.front()->Get_Text_Rect().left;
  // Over the height of the letters (down to the baseline; the footer's rules run above and below),
  // the description's column has ink and nothing lies between its edge and the debit's figure (right
  // aligned, "365").
  const auto dots = [&](int from_x, int to_x) {
    int n_ink = 0;
    const int baseline = n.top + std::abs(description.front()->Font.height());
    for (int y = n.top + 2; y < baseline; ++y)
      for (int x = from_x; x < to_x; ++x)
        if (page.pixel(x, y) != platform::clWhite) ++n_ink;
    return n_ink;
  };
  EXPECT_GT(dots(d.left + 2, d.right - 2), 20);
  EXPECT_EQ(dots(d.right + 2, figure_left - 3), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Activity_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
