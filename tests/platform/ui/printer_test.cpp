#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/printer.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

TEST(Printer, APdfPrinterWritesEveryPageAtItsResolution) {
  const std::string path = (std::filesystem::temp_directory_path() / "zyl_printer_test.pdf").string();
  std::filesystem::remove(path);
  auto printer = Printer::to_pdf_file(path, 300);
  printer->set_title("Trial balance");
  ASSERT_TRUE(printer->begin_doc());
  EXPECT_EQ(printer->pixels_per_inch_y(), 300);
  const Rect page = printer->page_rect();
  EXPECT_GT(page.width(), 2000) << "A4 at 300 dpi";
  Canvas& c = printer->canvas();
  c.font().set_size(12);
  c.text_out(100, 100, "ميزان المراجعة");
  c.rectangle({100, 200, 1000, 400});
  printer->new_page();
  EXPECT_EQ(printer->page_number(), 2);
  c.text_out(100, 100, "Page 2");
  printer->end_doc();
  EXPECT_FALSE(printer->printing());
  std::ifstream in(path, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  std::filesystem::remove(path);
}

TEST(Printer, AnAbortedDocumentIsDropped) {
  const std::string path = (std::filesystem::temp_directory_path() / "zyl_printer_abort.pdf").string();
  auto printer = Printer::to_pdf_file(path);
  ASSERT_TRUE(printer->begin_doc());
  printer->abort();
  EXPECT_TRUE(printer->aborted());
  EXPECT_FALSE(printer->printing());
  std::filesystem::remove(path);
}

// A system without printers still has one to print on: the PDF-file printer, whose file the print
// dialog asks for ("No Installed Printers" stopped every print there).
TEST(Printer, WithoutSystemPrintersThePdfFilePrinterIsThere) {
  if (!Printer::printer_names().empty()) GTEST_SKIP() << "this machine has printers";
  EXPECT_TRUE(Printer::installed());
  EXPECT_EQ(Printer::instance().printer_name(), "FILE:");
  EXPECT_EQ(&Printer::current(), &Printer::instance());
}

std::string Output_Of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The paper of a page setup comes in whole 1/24 inches (A4 as 8.25 x 11.71 inches, Letter as
// 8.5 x 11): through Qt's own print dialog, confirmed as it opens, the sheets printed are that
// standard paper in the orientation chosen (a custom size of those inches came out on Letter).
TEST(Printer, ThePaperOfAPageSetupSurvivesQtsPrintDialog) {
  if (std::system("command -v pdfinfo > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo is missing";
  struct T_Case {
    double width, height;  // inches, as the page setup's units give them
    bool landscape;
    const char* page_size;  // what pdfinfo reads
  } cases[] = {
      {198 / 24.0, 281 / 24.0, true, "842 x 595 pts (A4)"},
      {198 / 24.0, 281 / 24.0, false, "595 x 842 pts (A4)"},
      {204 / 24.0, 264 / 24.0, false, "612 x 792 pts (letter)"},
      {204 / 24.0, 336 / 24.0, true, "1008 x 612 pts"},
  };
  for (const T_Case& c : cases) {
    const std::string path = (std::filesystem::temp_directory_path() / "zyl_printer_paper.pdf").string();
    std::filesystem::remove(path);
    auto printer = Printer::to_pdf_file(path, 150);
    Printer::set_current(printer.get());
    ASSERT_TRUE(printer->set_paper_size(c.width, c.height));
    printer->set_orientation(c.landscape ? PrinterOrientation::poLandscape : PrinterOrientation::poPortrait);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        dialog->accept();
      }
    });
    PrintDialogOptions options;
    const bool accepted = Printer::execute_dialog(options);
    Printer::set_current(nullptr);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(printer->begin_doc());
    printer->canvas().text_out(100, 100, "Page");
    printer->end_doc();
    EXPECT_NE(Output_Of("pdfinfo '" + path + "'").find("Page size:       " + std::string(c.page_size)), std::string::npos)
        << c.width << " x " << c.height << "\n" << Output_Of("pdfinfo '" + path + "'");
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace zyl::platform
