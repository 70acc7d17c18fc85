// PDF files: the text writer of reports and the page-picture writer of printed forms. Each file is checked by an outside
// reader (qpdf) and rendered (pdftoppm), and the rendered pages are kept to be looked at.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <system_error>

#include "../controls/test_output.h"
#include "print_capture.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "controls/abs_control.h"
#include "reporting/output/print_pdf.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

std::string Output_Dir() {
  return testing::Test_Output_Folder();
}

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

bool Tools_Present() {
  return Shell("command -v qpdf") == 0 && Shell("command -v pdftoppm") == 0;
}

// The content of the rendered page (a PNG made by pdftoppm) as a bitmap.
platform::Bitmap Rendered(const std::string& pdf, const std::string& stem, int page) {
  const std::string prefix = Output_Dir() + "/" + stem;
  EXPECT_EQ(Shell("pdftoppm -r 72 -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
                pdf + "' '" + prefix + "'"),
            0);
  platform::Bitmap shot;
  EXPECT_TRUE(shot.load_from_file(prefix + ".png"));
  return shot;
}

class Print_Pdf_Test : public ::testing::Test {
 protected:
  void SetUp() override { platform::Application::instance(); }
};

// The text writer: Unicode texts in the face asked for (Arabic shaped, read back in logical order),
// fonts embedded, parentheses and backslashes kept, the page of the size given, lines and pictures
// where they were drawn, and further pages of their own size.
TEST_F(Print_Pdf_Test, UnicodeTextDocument) {
  const std::string file = Output_Dir() + "/report_text.pdf";
  TPrintPDF pdf;
  pdf.FileName = file;
  pdf.TITLE = "كشف حساب";
  pdf.PageWidth = 612;
  pdf.PageHeight = 792;
  pdf.BeginDoc();
  pdf.Set_Font("MS Sans Serif", {}, 14);
  pdf.TextOut(40, 60, "Account statement (Cash");
  pdf.Set_Font("MS Sans Serif", {T_Font_Style::fsBold, T_Font_Style::fsItalic}, 12);
  pdf.TextOut(40, 100, "Café – 5 € net");
  pdf.Set_Font("MS Sans Serif", {}, 12);
  pdf.TextOut(40, 130, "الصندوق الرئيسي");
  pdf.Set_Font("Times New Roman", {}, 12);
  pdf.TextOut(300, 130, "Times");
  pdf.MemoOut(40, 170, {"Line one", "Line \\two)"});
  pdf.DrawRectangle(30, 40, 500, 220);
  pdf.DrawLine(30, 80, 500, 80);
  platform::Bitmap red(30, 20);
  red.fill(platform::clRed);
  pdf.DrawBitmap(300, 300, red);
  EXPECT_EQ(pdf.PageNumber(), 1);
  pdf.PageWidth = 842;
  pdf.PageHeight = 595;
  pdf.NewPage();
  pdf.TextOut(40, 60, "Second page");
  EXPECT_EQ(pdf.PageNumber(), 2);
  pdf.EndDoc();

  if (!Tools_Present()) GTEST_SKIP() << "qpdf and pdftoppm are not installed";
  EXPECT_EQ(Shell("qpdf --check '" + file + "'"), 0);
  const std::string text = test_print::Pdf_Letters(file);
  for (const char* expected : {"Account statement (Cash", "Café – 5 € net", "الصندوق الرئيسي", "Line \\two)", "Times",
                               "Second page"})
    EXPECT_THAT(text, ::testing::HasSubstr(test_print::Letters_Of(expected))) << text;
  // Every font embedded (the "emb" column), with its characters' Unicode (the "uni" column); the
  // face asked for is the one written (a serif face for Times, a sans face for the rest).
  const std::string fonts = test_print::Output_Of("pdffonts '" + file + "'");
  EXPECT_THAT(fonts, ::testing::Not(::testing::ContainsRegex(" no +(yes|no) +(yes|no) +[0-9]+ +0\n"))) << fonts;
  EXPECT_THAT(fonts, ::testing::Not(::testing::ContainsRegex("(yes|no) +(yes|no) +no +[0-9]+ +0\n"))) << fonts;
  EXPECT_THAT(fonts, ::testing::HasSubstr("Serif")) << fonts;
  EXPECT_THAT(fonts, ::testing::ContainsRegex("Sans ")) << fonts;
  EXPECT_THAT(test_print::Output_Of("pdfinfo -f 1 -l 2 '" + file + "'"),
              ::testing::AllOf(::testing::ContainsRegex("Page +1 size: +612 x 792 pts"),
                               ::testing::ContainsRegex("Page +2 size: +842 x 595 pts")));
  EXPECT_THAT(test_print::Output_Of("pdfinfo '" + file + "'"), ::testing::HasSubstr("كشف حساب"));
  const platform::Bitmap page = Rendered(file, "report_text_page1", 1);
  ASSERT_EQ(page.width(), 612);
  ASSERT_EQ(page.height(), 792);
  // The rectangle's left side at x 30, from y 40 to 220, is drawn; the picture covers 300..330.
  EXPECT_NE(page.pixel(30, 150), platform::clWhite);
  EXPECT_EQ(page.pixel(300, 400), platform::clWhite);
  const platform::Color picture = page.pixel(310, 310);
  EXPECT_GT(platform::red_of(picture), 240);
  EXPECT_LT(platform::green_of(picture), 16);
}

// A file that cannot be written is an error, not an empty success.
// Every face the old desktop's reports name for Arabic writes words a reader can copy and search:
// ligatures (lam-alef, the name of God) and final forms included.
TEST_F(Print_Pdf_Test, EveryArabicFaceCopiesBackWhole) {
  if (!Tools_Present()) GTEST_SKIP() << "qpdf and pdftoppm are not installed";
  const std::string words = "لا إله إلا الله لأن لإدارة لآخر في الحسابات الجارية مصروفات عمومية";
  for (const char* face : {"Arabic Transparent", "Simplified Arabic", "Traditional Arabic", "Andalus", "Times New Roman",
                           "MS Sans Serif", "Tahoma"}) {
    SCOPED_TRACE(face);
    std::string stem = face;
    for (char& c : stem)
      if (c == ' ') c = '_';
    const std::string file = Output_Dir() + "/arabic_face_" + stem + ".pdf";
    TPrintPDF pdf;
    pdf.FileName = file;
    pdf.PageWidth = 612;
    pdf.PageHeight = 792;
    pdf.BeginDoc();
    pdf.Set_Font(face, {}, 12);
    pdf.TextOut(40, 60, words);
    pdf.Set_Font(face, {T_Font_Style::fsBold}, 12);
    pdf.TextOut(40, 100, words);
    pdf.EndDoc();
    const std::string text = test_print::Pdf_Letters(file);
    const std::string expected = test_print::Letters_Of(words);
    const auto first = text.find(expected);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(expected, first + expected.size()), std::string::npos) << "the bold line: " << text;
  }
}

TEST_F(Print_Pdf_Test, AFileThatCannotBeWrittenThrows) {
  TPrintPDF pdf;
  pdf.FileName = Output_Dir() + "/no/such/folder/x.pdf";
  EXPECT_THROW(pdf.BeginDoc(), std::system_error);
  EXPECT_FALSE(fs::exists(pdf.FileName));
}

// Page pictures: one JPEG per page of the picture's size, stretched to the asked size first; the file passes qpdf and
// its pages render as the pictures.
TEST_F(Print_Pdf_Test, PagePicturesDocument) {
  platform::Bitmap first(300, 400), second(300, 400);
  first.fill(platform::clRed);
  second.fill(platform::clBlue);
  second.canvas().brush().color = platform::clYellow;
  second.canvas().fill_rect({0, 0, 150, 200});
  const std::string file = Output_Dir() + "/report_page_pictures.pdf";
  std::string written;
  EXPECT_EQ(Save_Images_As_PDF(600, 800, {&first, &second}, written, file), file);
  EXPECT_EQ(written, file);
  const std::string bytes = Read(file);
  EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
  EXPECT_NE(bytes.find("/Width 600 /Height 800"), std::string::npos);
  EXPECT_NE(bytes.find("/Filter /DCTDecode"), std::string::npos);

  if (!Tools_Present()) GTEST_SKIP() << "qpdf and pdftoppm are not installed";
  EXPECT_EQ(Shell("qpdf --check '" + file + "'"), 0);
  const platform::Bitmap page1 = Rendered(file, "report_page_pictures_page1", 1);
  const platform::Bitmap page2 = Rendered(file, "report_page_pictures_page2", 2);
  auto near = [](platform::Color c, int r, int g, int b) {
    return std::abs(platform::red_of(c) - r) < 16 && std::abs(platform::green_of(c) - g) < 16 &&
           std::abs(platform::blue_of(c) - b) < 16;
  };
  // Each page is its picture's size at the screen's resolution (600 x 800 pixels are 450 x 600
  // points at 96 to the inch), not stretched over a sheet of another shape.
  EXPECT_NEAR(page1.width(), 600 * 72.0 / Screen_PPI_X(), 1);
  EXPECT_NEAR(page1.height(), 800 * 72.0 / Screen_PPI_Y(), 1);
  EXPECT_TRUE(near(page1.pixel(page1.width() / 2, page1.height() / 2), 255, 0, 0));
  EXPECT_TRUE(near(page2.pixel(page2.width() / 8, page2.height() / 8), 255, 255, 0));
  EXPECT_TRUE(near(page2.pixel(page2.width() * 3 / 4, page2.height() * 7 / 8), 0, 0, 255));
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
