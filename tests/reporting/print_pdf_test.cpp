// PDF files of reports: the text writer of Latin reports, whose byte layout is fixed, and the
// page-picture writer of Arabic reports and printed forms. Each file is checked by an outside
// reader (qpdf) and rendered (pdftoppm), and the rendered pages are kept to be looked at.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../controls/test_output.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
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

// Object numbers in the order their "n 0 obj" lines appear, and where each starts.
std::vector<std::pair<int, std::size_t>> Objects_Of(const std::string& pdf) {
  std::vector<std::pair<int, std::size_t>> objects;
  const std::regex head("(^|\r\n)([0-9]+) 0 obj\r\n");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), head); it != std::sregex_iterator(); ++it) {
    const std::size_t at = static_cast<std::size_t>(it->position(2));
    objects.emplace_back(std::stoi((*it)[2].str()), at);
  }
  return objects;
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

// A one-page report without pictures: information 1, content 2, length 3, outlines 4, fonts 5 to
// 18, page tree 19, resources 20, page 21, catalogue 22, and a trailer of size 23. Every
// cross-reference entry points at its object, and the stream length is the content's length.
TEST_F(Print_Pdf_Test, OnePageTextDocumentLayout) {
  const std::string file = Output_Dir() + "/report_text.pdf";
  TPrintPDF pdf;
  pdf.FileName = file;
  pdf.TITLE = "Account statement";
  pdf.Creation_Date = "20240105103000";
  pdf.BeginDoc();
  pdf.Set_Font("MS Sans Serif", {}, 14);
  pdf.TextOut(40, 60, "Account statement (Cash");
  pdf.Set_Font("MS Sans Serif", {T_Font_Style::fsBold, T_Font_Style::fsItalic}, 12);
  pdf.TextOut(40, 100, "Café – 5 € net");
  pdf.Set_Font("", {}, 12);
  pdf.TextOut(40, 130, "نقدية Cash");
  pdf.MemoOut(40, 170, {"Line one", "Line \\two)"});
  pdf.DrawRectangle(30, 40, 500, 220);
  pdf.DrawLine(30, 80, 500, 80);
  EXPECT_EQ(pdf.PageNumber(), 1);
  pdf.EndDoc();

  const std::string bytes = Read(file);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.rfind("%PDF-1.4\r\n", 0), 0u);
  const auto objects = Objects_Of(bytes);
  ASSERT_EQ(objects.size(), 22u);
  for (int n = 1; n <= 22; ++n) EXPECT_EQ(objects[static_cast<std::size_t>(n - 1)].first, n);
  EXPECT_NE(bytes.find("/BaseFont /Times-BoldItalic"), std::string::npos);
  EXPECT_NE(bytes.find("19 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n21 0 R\r\n]\r\n/Count 1"), std::string::npos);
  EXPECT_NE(bytes.find("22 0 obj\r\n<< /Type /Catalog\r\n/Pages 19 0 R\r\n/Outlines 4 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(bytes.find("/CreationDate (D:20240105103000)"), std::string::npos);
  EXPECT_NE(bytes.find("trailer\r\n<< /Size 23\r\n/Root 22 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n"),
            std::string::npos);

  // The cross-reference table: entry n holds the offset of object n.
  const std::size_t xref = bytes.find("xref\r\n0 23\r\n0000000000 65535 f\r\n");
  ASSERT_NE(xref, std::string::npos);
  std::size_t at = xref + std::string("xref\r\n0 23\r\n0000000000 65535 f\r\n").size();
  for (int n = 1; n <= 22; ++n, at += 20) {
    EXPECT_EQ(bytes.substr(at + 10, 10), " 00000 n\r\n");
    EXPECT_EQ(std::stoul(bytes.substr(at, 10)), objects[static_cast<std::size_t>(n - 1)].second) << n;
  }
  EXPECT_NE(bytes.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n"), std::string::npos);

  // The content stream and its length object.
  const std::size_t begin = bytes.find("stream\r\n") + 8, end = bytes.find("endstream\r\n");
  const std::string content = bytes.substr(begin, end - begin);
  EXPECT_NE(bytes.find("3 0 obj\r\n" + std::to_string(content.size()) + "\r\nendobj"), std::string::npos);
  // An unbalanced parenthesis and a backslash are escaped; bold italic is /F12; the texts are in
  // Windows-1252 (é E9, – 96, € 80) and Arabic letters, which it lacks, become "?".
  EXPECT_NE(content.find("/F9 14 Tf\r\n40 732 Td\r\n(Account statement \\(Cash) Tj\r\nET"), std::string::npos);
  EXPECT_NE(content.find("/F12 12 Tf"), std::string::npos);
  EXPECT_NE(content.find("(Caf\xE9 \x96 5 \x80 net) Tj"), std::string::npos);
  EXPECT_NE(content.find("(????? Cash) Tj"), std::string::npos);
  EXPECT_NE(content.find("(Line one) Tj\r\n0 -12.5 TD\r\n(Line \\\\two\\)) Tj\r\n0 -12.5 TD"), std::string::npos);
  EXPECT_NE(content.find("30 752 m\r\n30 572 l\r\n1 w\r\nS"), std::string::npos);

  if (!Tools_Present()) GTEST_SKIP() << "qpdf and pdftoppm are not installed";
  EXPECT_EQ(Shell("qpdf --check '" + file + "'"), 0);
  const platform::Bitmap page = Rendered(file, "report_text_page1", 1);
  ASSERT_EQ(page.width(), 612);
  ASSERT_EQ(page.height(), 792);
  // The rectangle's left side at x 30, from y 40 to 220, is drawn.
  EXPECT_NE(page.pixel(30, 150), platform::clWhite);
  EXPECT_EQ(page.pixel(300, 400), platform::clWhite);
}

// Pictures: each waits in a temporary file of the writer's own (never the program folder) until
// EndDoc, which deletes it; a 3 x 2 red picture is an 18-byte RGB stream; the picture keeps its
// shape on the page.
TEST_F(Print_Pdf_Test, PicturesKeepTheirShapeAndTheirTemporaryFilesGo) {
  const std::string file = Output_Dir() + "/report_pictures.pdf";
  auto own_folders = [] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      n += entry.path().filename().string().rfind("zylgl-pdf-", 0) == 0;
    return n;
  };
  const int folders_before = own_folders();
  const fs::path program_folder = fs::current_path();
  {
    TPrintPDF pdf;
    pdf.FileName = file;
    pdf.BeginDoc();
    platform::Bitmap red(3, 2);
    red.fill(platform::clRed);
    pdf.DrawBitmap(10, 10, red);
    pdf.NewPage();
    platform::Bitmap wide(200, 100);
    wide.fill(platform::clBlue);
    pdf.DrawBitmap(100, 100, wide);
    EXPECT_EQ(own_folders(), folders_before + 1);
    pdf.EndDoc();
    EXPECT_EQ(pdf.PageNumber(), 2);
  }
  EXPECT_EQ(own_folders(), folders_before);
  for (const auto& entry : fs::directory_iterator(program_folder))
    EXPECT_EQ(entry.path().filename().string().find("~tmpim"), std::string::npos);

  const std::string bytes = Read(file);
  // Two pages, two pictures: objects 1..6 for pages and outlines, fonts, tree 21, resources 22,
  // pictures 23 and 24, pages 25 and 26, catalogue 27.
  EXPECT_EQ(Objects_Of(bytes).size(), 27u);
  EXPECT_NE(bytes.find("/XObject << \r\n/Im1 23 0 R\r\n/Im2 24 0 R\r\n>>"), std::string::npos);
  const std::string red_head = "/Width 3\r\n/Height 2\r\n/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length 18\r\n"
                               "/Name /Im1\r\n>>\r\nstream\r\n";
  const std::size_t red_at = bytes.find(red_head);
  ASSERT_NE(red_at, std::string::npos);
  const std::string pixels = bytes.substr(red_at + red_head.size(), 18);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pixels.substr(static_cast<std::size_t>(3 * i), 3), std::string("\xFF\x00\x00", 3));
  EXPECT_EQ(bytes.substr(red_at + red_head.size() + 18, 11), "\r\nendstream");
  // 200 x 100 pixels at 612/768 points each: 159 x 79 points, the picture's own two to one.
  EXPECT_NE(bytes.find("q\r\n159 0 0 79 100 613 cm\r\n/Im2 Do\r\nQ"), std::string::npos);

  if (!Tools_Present()) GTEST_SKIP() << "qpdf and pdftoppm are not installed";
  EXPECT_EQ(Shell("qpdf --check '" + file + "'"), 0);
  const platform::Bitmap page2 = Rendered(file, "report_pictures_page2", 2);
  EXPECT_EQ(page2.pixel(180, 140), platform::clBlue);
  EXPECT_EQ(page2.pixel(270, 140), platform::clWhite);
}

// Page pictures: one JPEG per A4 page, stretched to the asked size first; the file passes qpdf and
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
  EXPECT_EQ(page1.width(), 595);
  EXPECT_TRUE(near(page1.pixel(300, 420), 255, 0, 0));
  EXPECT_TRUE(near(page2.pixel(100, 100), 255, 255, 0));
  EXPECT_TRUE(near(page2.pixel(450, 700), 0, 0, 255));
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
