// A generated report is pages of positioned elements. These tests build pages the way the
// generator does (elements handed to the page list), paint them on a 96 dpi page picture in either
// reading direction, and check what a user sees: a report made in Arabic and shown in Latin is
// mirrored, rows join elements whose tops are close, sorting a column moves whole rows (across
// pages too), and the HTML cells carry the text safely.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "report_languages.h"
#include "../controls/test_output.h"
#include "controls/date_edit.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/graphics.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {


std::string Output_Dir() {
  return testing::Test_Output_Folder();
}

// The report as the elements see it: its shown and creation languages and its page width.
class Page_Report : public Element_Report_Hooks {
 public:
  T_Language shown = T_Language::ARABIC;
  T_Language created = T_Language::ARABIC;
  int width = 1000;
  T_Language Language() const override { return shown; }
  T_Language Creation_Language() const override { return created; }
  int NetReportWidth() const override { return width; }
  std::string session_id() const override { return {}; }
  T_Color Report_Color() const override { return 0xFFFFFF; }
};

// A column of a plain report table, for rows and sorting.
class Test_Column : public Element_Item_Hooks {
 public:
  explicit Test_Column(std::string name, T_Data_Type type = T_Data_Type::IS_TEXT) : name_(std::move(name)), type_(type) {}
  T_Rep_Item_Mode mode = T_Rep_Item_Mode::imVisible;
  Element_Band_Hooks* band = nullptr;
  T_Element_Item_Kind Element_Item_Kind() const override { return T_Element_Item_Kind::ikItem; }
  std::string Item_Id() const override { return name_; }
  std::string Item_Name() const override { return name_; }
  T_Rep_Item_Mode Item_Mode() const override { return mode; }
  T_Color User_Color() const override { return CL_NONE; }
  int Item_Alignment() const override { return 0; }
  int Item_Left() const override { return 0; }
  int Item_Width() const override { return 100; }
  int Item_Height() const override { return 20; }
  bool On_Page_Band() const override { return false; }
  Element_Band_Hooks* Element_Block() const override { return band; }
  bool Font_Changed() const override { return false; }
  const platform::Font& Item_Font() const override { return font_; }
  T_Data_Type Item_Data_Type() const override { return type_; }

 private:
  std::string name_;
  T_Data_Type type_;
  platform::Font font_;
};

class Test_Band : public Element_Band_Hooks, public Element_Table_Hooks {
 public:
  bool table = false;
  T_Logic hor_lines = LOGIC_FALSE;
  int Actual_Left() const override { return 10; }
  int Actual_Top() const override { return 50; }
  int Band_Width() const override { return 500; }
  int Band_Height() const override { return 40; }
  const Element_Table_Hooks* Band_Table() const override { return table ? this : nullptr; }
  T_Language Language() const override { return T_Language::LATIN; }
  double Get_Columns_Ratio() const override { return 1.0; }
  int Table_Width() const override { return 500; }
  int Left_Margin() const override { return 0; }
  int Report_Left_Margin() const override { return 0; }
  int Design_Left() const override { return 10; }
  int Row_Height() const override { return 20; }
  int Header_Height() const override { return 25; }
  int Footer_Height() const override { return 20; }
  bool Is_Placed_Table() const override { return false; }
  T_Logic Hor_Lines() const override { return hor_lines; }
  int Max_Lines() const override { return 2; }
};

class Report_Pages_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();  // fonts and pictures need the toolkit
  }
  testing::Report_Languages languages;
};

// A text element of the report: Arabic and Latin value, a background of its own.
std::unique_ptr<O_Text_Element> Text(Page_Report& report, int left, int width, int top, const std::string& arabic,
                                     const std::string& latin, T_Color color = CL_NONE) {
  auto e = std::make_unique<O_Text_Element>(left, 20, width, top);
  e->Parent_Rep = &report;
  e->Arabic_Value.AsText(arabic);
  e->Latin_Value().AsText(latin);
  e->Color(color);
  e->Font.set_size(10);
  return e;
}

// The columns of the page picture where a colour was painted in row y.
std::pair<int, int> Painted_Span(const platform::Bitmap& page, int y, platform::Color colour) {
  int first = -1, last = -1;
  for (int x = 0; x < page.width(); ++x) {
    if (page.pixel(x, y) == colour) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

// The same synthetic page, made in Arabic, shown in Arabic and then in Latin: the pages are laid out
// left to right, and the Arabic view mirrors every element within the 1,000-pixel page so it reads
// from the right; the texts keep their words and read in their own direction.
TEST_F(Report_Pages_Test, ArabicPageReadsFromTheRightAndShownInLatinFromTheLeft) {
  Page_Report report;
  O_Rep_Page_List pages;
  constexpr platform::Color Blue = 0xF0D0A0;  // light blue (low byte red)
  pages.Add_Element(0, Text(report, 100, 200, 40, "كشف حساب", "Account statement", Blue));
  pages.Add_Element(0, Text(report, 600, 300, 40, "الصندوق الرئيسي", "Main cash box"));
  auto amount = std::make_unique<O_Num_Element>(600, 20, 300, 80);
  amount->Parent_Rep = &report;
  amount->Dec = 2;
  amount->Arabic_Value.AsNum(1234567.5L);
  amount->Caption.Assign("الرصيد", "Balance");
  amount->Cap_Width = 100;
  pages.Add_Element(0, std::move(amount));
  auto line = O_Line_Element::Create_Horizontal(100, 800, 110);
  line->Parent_Rep = &report;
  pages.Add_Element(0, std::move(line));
  ASSERT_EQ(pages.count(), 1);
  const O_Element* banner = pages.Get_Item(0)->Get_Element(0);
  EXPECT_EQ(banner->AdjustedRect(0, 0).left, 700);

  const std::string out = Output_Dir();
  for (T_Language shown : {T_Language::ARABIC, T_Language::LATIN}) {
    report.shown = shown;
    platform::Bitmap page(1000, 160);
    page.fill(platform::clWhite);
    pages.Get_Item(0)->Paint_Page(page.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
    const auto span = Painted_Span(page, 45, Blue);
    if (shown == T_Language::ARABIC) {
      // 100..300 on a 1,000-pixel page paints at 700..900.
      const platform::Rect r = banner->AdjustedRect(0, 0);
      EXPECT_EQ(r.left, 700);
      EXPECT_EQ(r.right, 900);
      EXPECT_EQ(span, std::make_pair(700, 899));
    } else {
      EXPECT_EQ(banner->AdjustedRect(0, 0).left, 100);
      EXPECT_EQ(span, std::make_pair(100, 299));
      EXPECT_EQ(banner->Get_Exported_Text(), "Account statement");
    }
    ASSERT_TRUE(page.save_to_file(out + (shown == T_Language::ARABIC ? "/report_page_arabic.png"
                                                                     : "/report_page_latin.png")));
  }
  // The picture reads back as the page painted.
  platform::Bitmap back;
  ASSERT_TRUE(back.load_from_file(out + "/report_page_latin.png"));
  EXPECT_EQ(back.pixel(150, 45), Blue);
}

// What an element shows of its value: a number too wide for its part, empty values with
// Clear_On_Empty, a two-valued element in the second language, hidden rows and parents.
TEST_F(Report_Pages_Test, ElementValuesAndVisibility) {
  Page_Report report;
  report.shown = T_Language::LATIN;
  report.created = T_Language::LATIN;

  O_Rep_Page_List pages;
  auto* wide = static_cast<O_Num_Element*>(pages.Add_Element(0, [&] {
    auto n = std::make_unique<O_Num_Element>(10, 20, 40, 10);
    n->Parent_Rep = &report;
    n->Dec = 2;
    n->Arabic_Value.AsNum(98765432.1L);
    return n;
  }()));
  EXPECT_EQ(wide->Get_Value_Text(), "98,765,432.10");
  // The user locale's format writes the same digits with the locale's separators.
  wide->PrintingFormat(T_Numeric_Format::nfWindows);
  std::string digits;
  for (char ch : wide->Get_Value_Text())
    if (ch >= '0' && ch <= '9') digits += ch;
  EXPECT_EQ(digits, "9876543210");
  wide->PrintingFormat(T_Numeric_Format::nfDefined);
  auto* zero = static_cast<O_Num_Element*>(pages.Add_Element(0, [&] {
    auto n = std::make_unique<O_Num_Element>(200, 20, 200, 10);
    n->Parent_Rep = &report;
    n->Caption.Assign("الرصيد", "Balance");
    n->Cap_Width = 100;
    n->Dec = 2;
    n->Clear_On_Empty = LOGIC_TRUE;
    return n;
  }()));
  EXPECT_EQ(zero->Get_Value_Text(), "");
  zero->Clear_On_Empty = LOGIC_FALSE;
  EXPECT_EQ(zero->Get_Value_Text(), "0.00");
  zero->Clear_On_Empty = LOGIC_TRUE;

  O_Date_Element date(0, 20, 100, 0);
  date.Parent_Rep = &report;
  date.Arabic_Value.AsText("0000-00-00");
  date.Clear_On_Empty = LOGIC_TRUE;
  EXPECT_EQ(date.Get_Value_Text(), "");

  // Only the Arabic value filled: the Latin report shows nothing for it.
  O_Text_Element two(0, 20, 100, 0);
  two.Parent_Rep = &report;
  two.Arabic_Value.AsText("نقدية");
  EXPECT_EQ(two.Get_Value_Text(), "");
  two.Latin_Value().AsText("Cash");
  EXPECT_EQ(two.Get_Value_Text(), "Cash");
  two.Caption.Assign("البيان", "Name");
  EXPECT_EQ(two.Get_Exported_Text(), "Name : Cash");
  EXPECT_EQ(two.Text_Exist_In_Element(T_Language::LATIN, "ash"), LOGIC_TRUE);
  EXPECT_EQ(two.Text_Exist_In_Element(T_Language::LATIN, "nam"), LOGIC_TRUE);
  EXPECT_EQ(two.Text_Exist_In_Element(T_Language::LATIN, "bank"), LOGIC_FALSE);

  platform::Bitmap page(420, 40);
  page.fill(platform::clWhite);
  pages.Get_Item(0)->Paint_Page(page.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
  ASSERT_TRUE(page.save_to_file(Output_Dir() + "/report_element_values.png"));
  // The too-wide number shows "*****" inside its 40 pixels; the zero shows only its caption,
  // so the value part (right of the 100-pixel caption) stays white.
  bool ink_in_wide = false;
  for (int x = 12; x < 50; ++x)
    for (int y = 12; y < 28; ++y) ink_in_wide |= page.pixel(x, y) != platform::clWhite;
  EXPECT_TRUE(ink_in_wide);
  bool ink_in_zero_value = false, ink_in_zero_caption = false;
  for (int y = 12; y < 28; ++y) {
    for (int x = 305; x < 398; ++x) ink_in_zero_value |= page.pixel(x, y) != platform::clWhite;
    for (int x = 202; x < 298; ++x) ink_in_zero_caption |= page.pixel(x, y) != platform::clWhite;
  }
  EXPECT_FALSE(ink_in_zero_value);
  EXPECT_TRUE(ink_in_zero_caption);

  // Visibility: a hidden row hides every element; a hidden second parent hides the element of an
  // always-visible item.
  Test_Column item("ITEM"), second("SECOND");
  item.mode = T_Rep_Item_Mode::imAlwaysVisible;
  second.mode = T_Rep_Item_Mode::imHidden;
  O_Text_Element e(0, 20, 100, 0);
  e.Parent_Rep = &report;
  e.Parent_Item = &item;
  EXPECT_EQ(e.Is_Visible(), LOGIC_TRUE);
  e.Second_Parent = &second;
  EXPECT_EQ(e.Is_Visible(), LOGIC_FALSE);
  EXPECT_EQ(e.Get_Exported_Text(), "");
  e.Second_Parent = nullptr;
  O_Rep_Row_Info row;
  e.Row_Info = &row;
  row.Hidden = LOGIC_TRUE;
  EXPECT_EQ(e.Is_Visible(), LOGIC_FALSE);
  e.Row_Info = nullptr;
}

// Where an exported text stands in its element: left text from the left edge, right text ending 5
// pixels inside the right edge (not 5 pixels beyond it), centred text around the middle. A
// right-to-left element swaps left and right.
TEST_F(Report_Pages_Test, TextRectangleKeepsInsideTheElement) {
  Page_Report report;
  report.shown = report.created = T_Language::LATIN;
  O_Text_Element e(100, 20, 300, 0);
  e.Parent_Rep = &report;
  e.Latin_Value().AsText("Total");
  platform::Bitmap measure(1, 1);
  measure.canvas().set_font(e.Font);
  const int w = measure.canvas().text_width("Total");
  ASSERT_GT(w, 0);
  e.Alignment(0);
  EXPECT_EQ(e.Get_Text_Rect().left, 100);
  EXPECT_EQ(e.Get_Text_Rect().right, 100 + w + 5);
  e.Alignment(1);
  EXPECT_EQ(e.Get_Text_Rect().right, 400);
  EXPECT_EQ(e.Get_Text_Rect().left, 400 - w - 5);
  e.Alignment(2);
  EXPECT_EQ(e.Get_Text_Rect().left, 250 - w / 2);
  // In Arabic the element stands mirrored in the 1,000-pixel page, at 600..900.
  report.shown = report.created = T_Language::ARABIC;
  e.Arabic_Value.AsText("Total");
  e.Alignment(0);
  EXPECT_EQ(e.Get_Text_Rect().left, 900 - w - 5);
}

// The writers' width cache answers what the canvas measures, for texts it looks up by their digit
// shape (amounts, dates) as for any other, in the report's usual fonts.
TEST_F(Report_Pages_Test, TheWidthCacheAnswersTheMeasuredWidthOfAmountsAndDates) {
  platform::Bitmap measure(1, 1);
  platform::Canvas& canvas = measure.canvas();
  const char* const texts[] = {"1,234.50",   "9,876.00",      "11",      "17.71", "-40.00", "2025-02-01",
                               "10-05-2025", "1-01-001-0001", "77 / 14", "12:30", "0",      "Total 123",
                               "VOUCHER NO."};
  for (const char* name : {"Times New Roman", "Arial", "Tahoma"})
    for (const int size : {8, 10, 12})
      for (const bool bold : {false, true}) {
        platform::Font font;
        font.set_name(name);
        font.set_size(size);
        if (bold) font.set_styles(static_cast<int>(platform::FontStyle::fsBold));
        Text_Width_Cache widths;
        // Twice over: the second round answers from the cache.
        for (int round = 0; round < 2; ++round)
          for (const char* text : texts) {
            canvas.set_font(font);
            EXPECT_EQ(widths.Width(canvas, font, text), canvas.text_width(text))
                << name << " " << size << " " << text;
          }
      }
}

// A zoomed page (the preview at half size) scales the text with its rectangle: the letters stand
// about half as high, not an eighth.
TEST_F(Report_Pages_Test, ScaledPageScalesItsFonts) {
  Page_Report report;
  report.shown = report.created = T_Language::LATIN;
  auto ink_height = [&](double ratio) {
    O_Text_Element e(0, 60, 400, 0);
    e.Parent_Rep = &report;
    e.Latin_Value().AsText("HHHH");
    e.Font.set_size(24);
    platform::Bitmap page(400, 60);
    page.fill(platform::clWhite);
    e.Paint_Element(page.canvas(), 0, 0, ratio, ratio, T_Printing_Device::pdScreen);
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, y) != platform::clWhite) {
          if (top < 0) top = y;
          bottom = y;
        }
    return top < 0 ? 0 : bottom - top + 1;
  };
  const int full = ink_height(1.0), half = ink_height(0.5);
  ASSERT_GT(full, 10);
  EXPECT_NEAR(half, full / 2.0, 2.0);
}

// Rows: tops within 5 pixels join, 6 apart make two rows in top order; a negative page places
// nothing; a far page number makes the pages before it.
TEST_F(Report_Pages_Test, RowsJoinByTopAndPagesAreMadeOnDemand) {
  Page_Report report;
  O_Rep_Page_List pages;
  struct Case {
    int second_top;
    int rows;
  } cases[] = {{105, 1}, {95, 1}, {106, 2}, {94, 2}};
  for (const Case& c : cases) {
    O_Rep_Page page;
    page.Add_Element(Text(report, 0, 50, 100, "أ", "a"));
    page.Add_Element(Text(report, 60, 50, c.second_top, "ب", "b"));
    ASSERT_EQ(page.Blocks_Elemets.count(), 1);
    const O_Rep_Rows_Block& block = *page.Blocks_Elemets.Get_Item(0);
    EXPECT_EQ(block.count(), c.rows) << c.second_top;
    for (int i = 1; i < block.count(); ++i)
      EXPECT_LT(block.Get_Row_Info(i - 1)->Row_Top, block.Get_Row_Info(i)->Row_Top);
    // Joined elements take the row's top and height.
    if (c.rows == 1) {
      EXPECT_EQ(page.Get_Element(1)->ARect.top, 100);
    }
  }

  EXPECT_EQ(pages.Add_Element(-1, Text(report, 0, 50, 0, "x", "x")), nullptr);
  EXPECT_EQ(pages.count(), 0);
  O_Element* placed = pages.Add_Element(3, Text(report, 0, 50, 0, "x", "x"));
  ASSERT_EQ(pages.count(), 4);
  EXPECT_EQ(placed->Page_No(), 3u);
  EXPECT_EQ(pages.Get_Item(3)->Page_No(), 3);
  EXPECT_EQ(pages.Get_Item(0)->Element_Count(), 0);
}

// A row copy shares the element list of its row: freeing the copy frees neither the list nor the
// elements, and the page still frees each element once (the sanitizers see a double free).
TEST_F(Report_Pages_Test, RowCopiesShareWithoutFreeing) {
  Page_Report report;
  auto page = std::make_unique<O_Rep_Page>();
  page->Add_Element(Text(report, 0, 50, 10, "أ", "a"));
  page->Add_Element(Text(report, 60, 50, 10, "ب", "b"));
  O_Rep_Row_Info* row = page->Blocks_Elemets.Get_Item(0)->Get_Row_Info(0);
  row->Font = std::make_unique<t_font>();
  row->Font->set_size(14);
  {
    O_Rep_Row_Info copy;
    copy.Assign(*row);
    EXPECT_EQ(&copy.Elements(), &row->Elements());
    EXPECT_EQ(copy.FFrom_Top, 5);
    EXPECT_EQ(copy.FTo_Top, 15);
    ASSERT_TRUE(copy.Font);
    EXPECT_NE(copy.Font.get(), row->Font.get());
    EXPECT_EQ(copy.Font->size(), 14);
  }
  EXPECT_EQ(row->Elements().count(), 2);
  EXPECT_EQ(row->Elements().GetElement(1)->Latin_Value().AsText(), "b");
  page.reset();
}

// Sorting a table's column: within a page rows move as a whole, equal values keep their order,
// header rows stay; across pages a row of page 1 receives page 2's elements and shows them at its
// own place, and both pages list (and later free) exactly the elements they show.
TEST_F(Report_Pages_Test, SortingRowsWithinAndAcrossPages) {
  Page_Report report;
  Test_Band table;
  table.table = true;
  Test_Column name("NAME"), amount("AMOUNT", T_Data_Type::IS_NUMBER);
  name.band = amount.band = &table;
  auto row_of = [&](O_Rep_Page_List& pages, int page, int top, const std::string& text, long double n,
                    T_Element_Parent role = T_Element_Parent::epColumnData) {
    auto t = Text(report, 0, 100, top, text, text);
    t->Parent_Item = &name;
    t->Element_Parent = role;
    pages.Add_Element(page, std::move(t));
    auto a = std::make_unique<O_Num_Element>(100, 20, 100, top);
    a->Parent_Rep = &report;
    a->Parent_Item = &amount;
    a->Element_Parent = role;
    a->Arabic_Value.AsNum(n);
    pages.Add_Element(page, std::move(a));
  };
  auto names = [](const O_Rep_Page& page) {
    std::string s;
    const O_Rep_Rows_Block& block = *page.Blocks_Elemets.Get_Item(0);
    for (int i = 0; i < block.count(); ++i) s += block.Get_Row_Info(i)->Elements().GetElement(0)->Arabic_Value.AsText() + " ";
    return s;
  };

  O_Rep_Page_List pages;
  row_of(pages, 0, 100, "HEADER", 0, T_Element_Parent::epColumnHeader);
  row_of(pages, 0, 130, "B", 5);
  row_of(pages, 0, 160, "A1", 7);
  row_of(pages, 0, 190, "A2", 7);
  ASSERT_EQ(pages.Get_Item(0)->Blocks_Elemets.Get_Item(0)->Block_Type, T_basic_Rep_Block_Type::rbtTable);
  EXPECT_EQ(pages.Get_Item(0)->Blocks_Elemets.Get_Item(0)->max_lines, 2u);
  pages.Get_Item(0)->Blocks_Elemets.sort_block(&table, &amount, LOGIC_TRUE);
  EXPECT_EQ(names(*pages.Get_Item(0)), "HEADER A1 A2 B ");
  // The moved elements stand at their new rows' places.
  const O_Rep_Rows_Block& block = *pages.Get_Item(0)->Blocks_Elemets.Get_Item(0);
  EXPECT_EQ(block.Get_Row_Info(1)->Elements().GetElement(1)->ARect.top, 130);
  EXPECT_EQ(block.Get_Row_Info(3)->Elements().GetElement(0)->ARect.top, 190);

  // Across pages.
  row_of(pages, 1, 130, "C", 1);
  row_of(pages, 1, 160, "D", 9);
  auto line = O_Line_Element::Create_Horizontal(0, 200, 300);
  pages.Add_Element(1, std::move(line));
  // Ascending by selection over A1 7, A2 7, B 5 | C 1, D 9: C and A1 exchange places, then B and
  // A2; A2 stays before A1 on the tie that follows.
  pages.sort_table_pages(&table, &amount, LOGIC_FALSE);
  EXPECT_EQ(names(*pages.Get_Item(0)), "HEADER C B A2 ");
  EXPECT_EQ(names(*pages.Get_Item(1)), "A1 D ");
  const O_Element* c = pages.Get_Item(0)->Blocks_Elemets.Get_Item(0)->Get_Row_Info(1)->Elements().GetElement(0);
  EXPECT_EQ(c->Page_No(), 0u);
  EXPECT_EQ(c->ARect.top, 130);
  // Each page lists its row elements and its line, and nothing of the other page.
  EXPECT_EQ(pages.Get_Item(0)->Element_Count(), 8);
  EXPECT_EQ(pages.Get_Item(1)->Element_Count(), 5);
  EXPECT_EQ(pages.Get_Item(1)->Get_Element(4)->Element_Type, T_Element_Type::etLine);
  EXPECT_EQ(pages.Get_Item(1)->Get_Element_By_Col_Name(0, "name")->Arabic_Value.AsText(), "A1");
}

// On the screen the rows of a band without lines of its own get a light separator; a table that
// draws its horizontal lines gets none; the printer never.
TEST_F(Report_Pages_Test, ScreenRowSeparators) {
  Page_Report report;
  report.shown = report.created = T_Language::LATIN;
  struct Case {
    bool table;
    T_Logic hor_lines;
    T_Printing_Device device;
    bool separator;
  } cases[] = {{false, LOGIC_FALSE, T_Printing_Device::pdScreen, true},
               {true, LOGIC_FALSE, T_Printing_Device::pdScreen, true},
               {false, LOGIC_TRUE, T_Printing_Device::pdImage, false}};
  for (const Case& c : cases) {
    Test_Band band;
    band.table = c.table;
    band.hor_lines = c.hor_lines;
    Test_Column item("ITEM");
    item.band = &band;
    O_Rep_Page page;
    auto e = Text(report, 600, 100, 30, "أ", "a");
    e->Parent_Item = &item;
    page.Add_Element(std::move(e));
    platform::Bitmap shot(800, 60);
    shot.fill(platform::clWhite);
    page.Paint_Page(shot.canvas(), 0, 0, 1.0, 1.0, c.device);
    EXPECT_EQ(shot.pixel(10, 30) == static_cast<platform::Color>(0xEFEFEF), c.separator) << c.table;
  }
}

// HTML cells: alignment, colour, spans, style tags around the escaped text, and the font size
// mapping from points.
TEST_F(Report_Pages_Test, HtmlCells) {
  struct Size_Case {
    int points;
    const char* size;
  } sizes[] = {{-1, "+5"}, {0, "-2"}, {8, "-2"}, {9, "-1"}, {10, "-1"}, {11, "0"},  {12, "0"},  {13, "+1"},
               {14, "+1"}, {15, "+2"}, {18, "+2"}, {19, "+3"}, {24, "+3"}, {25, "+4"}, {36, "+4"}, {37, "+5"}};
  for (const Size_Case& c : sizes) EXPECT_EQ(Html_Font_Size(c.points), c.size) << c.points;

  Page_Report report;
  report.shown = report.created = T_Language::LATIN;
  O_Text_Element e(10, 20, 100, 5);
  e.Parent_Rep = &report;
  e.Latin_Value().AsText("Cash <main> & \"petty\"");
  e.Alignment(1);
  e.Color(0x0000FF);  // red, low byte first
  e.Font.set_styles(static_cast<int>(platform::FontStyle::fsBold) | static_cast<int>(platform::FontStyle::fsUnderline));
  e.Font.set_size(10);
  e.Font.set_color(0x800000);
  EXPECT_EQ(e.ExportReportToHTML(2, 1),
            "<TD ALIGN=\"RIGHT\" BGCOLOR=FF0000 COLSPAN=2 HEIGHT=20 NOWRAP VALIGN=\"MIDDLE\" >\r\n"
            "<B><U><FONT FACE=\"MS Sans Serif\" SIZE=\"-1\" COLOR=000080 >\r\n"
            "Cash &lt;main&gt; &amp; &quot;petty&quot;\r\n"
            "</FONT></U></B>\r\n</TD>\r\n");
  auto line = O_Line_Element::Create_Vertical(0, 20, 0);
  EXPECT_FALSE(line->CanExportToHTML());
  EXPECT_EQ(line->ExportReportToHTML(1, 1), "");
  // Excel columns by 72-pixel steps from the left; the first step is column 1.
  EXPECT_EQ(e.Get_Excel_Cell_X(), 1);
  O_Text_Element far(150, 20, 10, 0);
  EXPECT_EQ(far.Get_Excel_Cell_X(), 2);
}

// Double-clicking a date drills down into the calendar: it opens at the element's top-left (as the
// page shows it, mirrored in Arabic) on the element's date.
TEST_F(Report_Pages_Test, DateDrillDownOpensTheCalendarAtTheElement) {
  Page_Report report;
  report.created = T_Language::LATIN;
  report.shown = T_Language::ARABIC;
  O_Date_Element date(100, 20, 200, 40);
  date.Parent_Rep = &report;
  date.Arabic_Value.AsText("2024-03-15");
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  int shown = 0;
  host.on_form("TCalendar_Form", [&](platform::Form& f) {
    ++shown;
    auto& calendar = dynamic_cast<TCalendar_Form&>(f);
    EXPECT_EQ(calendar.left(), 700);
    EXPECT_EQ(calendar.top(), 40);
    EXPECT_EQ(calendar.Language(), T_Language::ARABIC);
    EXPECT_EQ(calendar.Calendar().Date(), "2024-03-15");
    return platform::mrCancel;
  });
  EXPECT_EQ(date.Fire_Calendar(), LOGIC_FALSE);
  EXPECT_EQ(shown, 1);
  platform::Application::instance().set_modal_host(nullptr);
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
