#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace zyl::platform
