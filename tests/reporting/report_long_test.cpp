// A long report keeps only a few of its pages whole: the others wait written out and are made again
// when asked for. A page made again must be the page generated: its texts and places, rows, fonts,
// colours and final page texts; what the print preview and the PDF show of it; and a change made to
// a page that was read back (a page text, a colour) and marked changed must outlive its next writing
// out. Each case compares the report against the same report kept whole in memory.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "database/query.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"
#include "print_capture.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

constexpr int kPages = 40, kRows = 12;

std::string Name_Of(int page, int row) {
  return "Account " + std::to_string(page * kRows + row + 1) + " cash and banks";
}

// One page per record: a label, then a row of a name and an amount (every third one negative) per
// line, and the page text ("Page No : n/40") at the top.
class Long_Report {
 public:
  explicit Long_Report(int live_pages) {
    report.Pages.Live_Pages(live_pages);
    report.ReportWidth = 816;
    report.Print_Customer = report.Print_System = report.Print_Date = report.Print_Time = report.Print_User =
        LOGIC_FALSE;
    report.Print_PageNo = LOGIC_TRUE;
    report.Page_No_Position = T_basic_Page_No_Position::pnpTop;
    report.Separate_Pages = LOGIC_TRUE;
    report.Query = &query;  // never opened: the records are counted by the scope
    report.OnScope = [this](O_Query*, T_Logic& go_on) { go_on = record < kPages ? LOGIC_TRUE : LOGIC_FALSE; };
    report.OnSkip = [this](O_Query*) { ++record; };
    auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
    header->Height = 900;
    auto* label = header->Add_Item<O_Rep_Label_Item>("TITLE");
    label->Caption.Assign("كشف", "Statement");
    label->Top = 30;
    label->Left = 40;
    for (int r = 0; r < kRows; ++r) {
      auto* name = header->Add_Item<O_Text_Item>("NAME_" + std::to_string(r));
      name->SetBounds(40, 70 + r * 40, 420, 20);
      name->Cap_Width = 0;
      name->Get_Data_Event([this, r](O_Value& value) { value.AsText(Name_Of(record, r)); });
      auto* amount = header->Add_Item<O_Num_Item>("AMOUNT_" + std::to_string(r));
      amount->SetBounds(480, 72 + r * 40, 280, 20);
      amount->Cap_Width = 0;
      amount->Decimals = 2;
      amount->Get_Data_Event([this, r](O_Value& value) {
        value.AsNum((record * kRows + r) * (r % 3 == 0 ? -12.5L : 7.25L));
      });
    }
    report.FireReport(T_Printing_Device::pdScreen);
  }
  ~Long_Report() { report.Query = nullptr; }

  int record = 0;
  O_Query query;
  O_Report report;
};

// What a page shows of each element, in the page's order.
struct Seen {
  std::string text;
  platform::Rect rect, shown;
  int row_top = -1, row_no = -1;
  std::string font;
  int font_size = 0;
  T_Color color = 0;
  int alignment = 0;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << '"' << s.text << "\" at " << s.shown.left << "," << s.shown.top << " row " << s.row_top;
}

std::vector<Seen> Seen_On(const O_CustomReport& report, int page) {
  std::vector<Seen> seen;
  const O_Rep_Page& p = *report.Pages.Get_Item(page);
  for (int i = 0; i < p.Element_Count(); ++i) {
    const O_Element& e = *p.Get_Element(i);
    seen.push_back({e.Get_Exported_Text(), e.ARect, e.AdjustedRect(0, 0), e.Row_Info ? e.Row_Info->Row_Top : -1,
                    e.Row_No(), e.Font.name(), e.Font.size(), e.Color(), e.Alignment()});
  }
  return seen;
}

class Report_Long_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    folder = zyl::testing::Test_Output_Folder() + "/report_long";
    fs::create_directories(folder);
    printer = platform::Printer::to_pdf_file(folder + "/printer.pdf", 150);
    platform::Printer::set_current(printer.get());
  }
  void TearDown() override { platform::Printer::set_current(nullptr); }

  std::string folder;
  std::unique_ptr<platform::Printer> printer;
};

TEST_F(Report_Long_Test, PagesWrittenOutReadBackAsGenerated) {
  Long_Report whole(0), paged(3);
  ASSERT_EQ(whole.report.PageCount(), kPages);
  ASSERT_EQ(paged.report.PageCount(), kPages);
  // Only a few pages stay whole: the budget, the last page and the current one.
  EXPECT_EQ(whole.report.Pages.Whole_Pages(), kPages);
  EXPECT_LE(paged.report.Pages.Whole_Pages(), 5);
  for (int p : {0, 1, 17, kPages - 1}) {
    const auto seen = Seen_On(paged.report, p);
    ASSERT_EQ(seen, Seen_On(whole.report, p)) << "page " << p;
    // The page's own texts: its names, and the page text with the final count.
    ASSERT_EQ(seen.size(), 2u + 2 * kRows);
    EXPECT_THAT(seen, ::testing::Contains(::testing::Field(&Seen::text, Name_Of(p, kRows - 1))));
    EXPECT_THAT(seen, ::testing::Contains(::testing::Field(
                          &Seen::text, ::testing::HasSubstr(std::to_string(p + 1) + "/" + std::to_string(kPages)))));
  }
  // Every page, forwards then backwards (each read writes others out again).
  for (int p = 0; p < kPages; ++p) ASSERT_EQ(Seen_On(paged.report, p), Seen_On(whole.report, p)) << "page " << p;
  for (int p = kPages - 1; p >= 0; --p) ASSERT_EQ(Seen_On(paged.report, p), Seen_On(whole.report, p)) << "page " << p;
  EXPECT_LE(paged.report.Pages.Whole_Pages(), 5);

  // A change to a page read back outlives its writing out: the row's colour and a text.
  const auto before = Seen_On(paged.report, 5);
  const auto name = std::find_if(before.begin(), before.end(), [](const Seen& s) { return s.text == Name_Of(5, 1); });
  ASSERT_NE(name, before.end());
  const int at = static_cast<int>(name - before.begin());
  O_Rep_Page& page = *paged.report.Pages.Get_Item(5);
  page.Get_Element(at)->Arabic_Value.AsText("Changed after generation");
  ASSERT_NE(page.Get_Element(at)->Row_Info, nullptr);
  page.Get_Element(at)->Row_Info->Color = 0x00FF00;
  page.Changed();
  for (int p = 20; p < 30; ++p) paged.report.Pages.Get_Item(p);
  ASSERT_LE(paged.report.Pages.Whole_Pages(), 5);
  const auto changed = Seen_On(paged.report, 5);
  EXPECT_EQ(changed[static_cast<std::size_t>(at)].text, "Changed after generation");
  EXPECT_EQ(paged.report.Pages.Get_Item(5)->Get_Element(at)->Row_Info->Color, 0x00FF00u);
  ASSERT_EQ(changed.size(), before.size());
  // The rest of the page as it was (the row's other cell takes the row's colour).
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (static_cast<int>(i) == at) continue;
    EXPECT_EQ(changed[i].text, before[i].text) << "element " << i;
    EXPECT_EQ(changed[i].shown, before[i].shown) << "element " << i;
  }
}

// The final count reaches a page written out during the generation when it is made whole again,
// every time (the page is not written again for it), and a page text changed by hand after that
// stays as changed.
TEST_F(Report_Long_Test, FinalCountOnPagesMadeWholeAfterGeneration) {
  Long_Report paged(2);
  const auto page_text = [&](int p) {
    const O_Rep_Page& page = *paged.report.Pages.Get_Item(p);
    return page.Page_No_Element == nullptr ? std::string("(none)") : page.Page_No_Element->Latin_Value().AsText();
  };
  const auto final_text = [](int p) {
    return "Page No : " + std::to_string(p + 1) + "/" + std::to_string(kPages) + " - ";
  };
  // Page 3 was written out with the count of its time ("3/3"), page 30 with "30/30".
  for (int round = 0; round < 2; ++round)
    for (int p : {2, 29, 0, kPages - 1, 2}) {
      EXPECT_EQ(page_text(p), final_text(p)) << "page " << p << ", round " << round;
      for (int q = 10; q < 16; ++q) paged.report.Pages.Get_Item(q);  // page p written out again
    }
  EXPECT_LE(paged.report.Pages.Whole_Pages(), 4);
  // A page text changed and marked is written with the change and keeps it.
  O_Rep_Page& page = *paged.report.Pages.Get_Item(7);
  ASSERT_NE(page.Page_No_Element, nullptr);
  page.Page_No_Element->Latin_Value().AsText("Changed page text");
  page.Changed();
  for (int q = 10; q < 16; ++q) paged.report.Pages.Get_Item(q);
  EXPECT_EQ(page_text(7), "Changed page text");
  // A page changed and not marked is read back as it was written (the mark is what writes it).
  O_Rep_Page& unmarked = *paged.report.Pages.Get_Item(8);
  unmarked.Page_No_Element->Latin_Value().AsText("Not marked");
  for (int q = 10; q < 16; ++q) paged.report.Pages.Get_Item(q);
  EXPECT_EQ(page_text(8), final_text(8));
}

TEST_F(Report_Long_Test, PreviewAndPdfShowThePagesWrittenOut) {
  Long_Report whole(0), paged(2);
  // The preview draws each page as the whole report's, pixel for pixel.
  for (int p : {kPages / 2, 0, kPages - 2}) {
    O_Preview a(nullptr, &whole.report), b(nullptr, &paged.report);
    a.CurrentPage(p);
    b.CurrentPage(p);
    a.Rebuild();
    b.Rebuild();
    ASSERT_GT(b.Page_Picture().width(), 0);
    EXPECT_EQ(a.Page_Picture().save_to_bytes("PNG"), b.Page_Picture().save_to_bytes("PNG")) << "page " << p;
    if (p == kPages / 2) {
      const platform::Bytes png = b.Page_Picture().save_to_bytes("PNG");
      std::ofstream(folder + "/report_long_preview_page_21.png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
  }
  // The PDF: every page, in order, the same text as the whole report's.
  const std::string whole_pdf = Write_Report_PDF(whole.report, folder + "/whole.pdf");
  const std::string paged_pdf = Write_Report_PDF(paged.report, folder + "/paged.pdf");
  ASSERT_FALSE(paged_pdf.empty());
  if (test_print::Output_Of("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
  const std::string all = test_print::Pdf_Letters(paged_pdf);
  EXPECT_EQ(all, test_print::Pdf_Letters(whole_pdf));
  EXPECT_THAT(test_print::Output_Of("pdfinfo '" + paged_pdf + "'"), ::testing::ContainsRegex("Pages: +40\n"));
  for (int p : {0, 13, kPages - 1}) {
    const std::string text = test_print::Pdf_Letters(paged_pdf, p + 1, p + 1);
    EXPECT_THAT(text, ::testing::HasSubstr(test_print::Letters_Of(Name_Of(p, 0)))) << "page " << p + 1;
    EXPECT_THAT(text, ::testing::HasSubstr(test_print::Letters_Of(Name_Of(p, kRows - 1)))) << "page " << p + 1;
    EXPECT_THAT(text, ::testing::HasSubstr(std::to_string(p + 1) + "/" + std::to_string(kPages)));
  }
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
