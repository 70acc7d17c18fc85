// A report of 2,000 pages and 100,000 text elements (25 rows of a name and an amount per page):
// the pages built from elements, painted on 96 dpi page pictures, and written as a text PDF, each
// against a raw baseline on the same strings in the same run:
//   - building and painting the pages against drawing the strings with raw QPainter into QImage
//     pages (goal: the report's generation within 3x of it);
//   - the text PDF against QPdfWriter writing the same strings on the same pages (goal: within 2x);
//   - the peak memory of the whole run (goal: under 300 MB).
// The report generator's own run over a query goes where the page building is timed.

#include <sys/resource.h>

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/output/print_pdf.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 2000;
constexpr int kRows = 25;  // two elements a row: 50 a page, 100,000 in all
constexpr int kPageWidth = 816;
constexpr int kPageHeight = 1056;  // 11 inches at 96 pixels per inch

double Seconds_Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

class Bench_Report : public Element_Report_Hooks {
 public:
  T_Language Language() const override { return T_Language::LATIN; }
  T_Language Creation_Language() const override { return T_Language::LATIN; }
  int NetReportWidth() const override { return kPageWidth; }
  std::string session_id() const override { return {}; }
  T_Color Report_Color() const override { return 0xFFFFFF; }
};

std::string Name_Of(int page, int row) {
  return "Account " + std::to_string(page * kRows + row + 1) + " cash and banks";
}

long double Amount_Of(int page, int row) {
  return (page * kRows + row) * 12.5L - 1000;
}

struct Cell {
  int x, y, w, h;
  std::string text;
};

// The strings and places every side draws, taken from the built elements (formatted once, as the
// elements give them).
std::vector<std::vector<Cell>> Cells_Of(const O_Rep_Page_List& pages) {
  std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(pages.count()));
  for (int p = 0; p < pages.count(); ++p) {
    const O_Rep_Page& page = *pages.Get_Item(p);
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element& e = *page.Get_Element(i);
      cells[static_cast<std::size_t>(p)].push_back(
          {e.ARect.left, e.ARect.top, e.ARect.right - e.ARect.left, e.ARect.bottom - e.ARect.top, e.Get_Exported_Text()});
    }
  }
  return cells;
}

void Build_Pages(Bench_Report& report, O_Rep_Page_List& pages) {
  for (int p = 0; p < kPages; ++p) {
    for (int r = 0; r < kRows; ++r) {
      const int top = 40 + r * 38;
      auto name = std::make_unique<O_Text_Element>(40, 20, 420, top);
      name->Parent_Rep = &report;
      name->Latin_Value().AsText(Name_Of(p, r));
      pages.Add_Element(p, std::move(name));
      auto amount = std::make_unique<O_Num_Element>(480, 20, 280, top + 2);
      amount->Parent_Rep = &report;
      amount->Dec = 2;
      amount->Alignment(1);
      amount->Arabic_Value.AsNum(Amount_Of(p, r));
      pages.Add_Element(p, std::move(amount));
    }
  }
}

long Peak_Memory_MB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  platform::Application::instance();
  Main_Sys_Params().Lang1(T_Language::ARABIC);
  Main_Sys_Params().Lang2(T_Language::LATIN);
  Main_Sys_Params().Lang1_Direction(0);
  Main_Sys_Params().Lang2_Direction(1);
  const auto folder = std::filesystem::temp_directory_path() / "zylgl-report-bench";
  std::filesystem::create_directories(folder);

  // The pages: built from elements, then painted, one page picture at a time.
  Bench_Report report;
  O_Rep_Page_List pages;
  auto start = Clock::now();
  Build_Pages(report, pages);
  const double build = Seconds_Since(start);
  start = Clock::now();
  for (int p = 0; p < pages.count(); ++p) {
    platform::Bitmap picture(kPageWidth, kPageHeight);
    picture.fill(platform::clWhite);
    pages.Get_Item(p)->Paint_Page(picture.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
  }
  const double paint = Seconds_Since(start);
  const auto cells = Cells_Of(pages);

  // Raw: the same strings with QPainter into QImage pages.
  start = Clock::now();
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  for (const auto& page : cells) {
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    for (const Cell& c : page)
      painter.drawText(QRect(c.x, c.y, c.w, c.h), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(c.text));
  }
  const double raw_paint = Seconds_Since(start);

  // The text PDF against QPdfWriter.
  start = Clock::now();
  {
    TPrintPDF pdf;
    pdf.FileName = (folder / "ours.pdf").string();
    pdf.PageWidth = kPageWidth;
    pdf.PageHeight = kPageHeight;
    pdf.BeginDoc();
    pdf.Set_Font("MS Sans Serif", {}, 8);
    for (std::size_t p = 0; p < cells.size(); ++p) {
      if (p > 0) pdf.NewPage();
      for (const Cell& c : cells[p]) pdf.TextOut(c.x, c.y + c.h, c.text);
    }
    pdf.EndDoc();
  }
  const double ours_pdf = Seconds_Since(start);
  start = Clock::now();
  {
    QPdfWriter writer(QString::fromStdString((folder / "qt.pdf").string()));
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(kPageWidth * 0.75, kPageHeight * 0.75), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setFont(font);
    for (std::size_t p = 0; p < cells.size(); ++p) {
      if (p > 0) writer.newPage();
      for (const Cell& c : cells[p]) painter.drawText(c.x, c.y + c.h, QString::fromStdString(c.text));
    }
  }
  const double qt_pdf = Seconds_Since(start);
  const auto ours_size = std::filesystem::file_size(folder / "ours.pdf");
  const auto qt_size = std::filesystem::file_size(folder / "qt.pdf");
  std::filesystem::remove_all(folder);

  const long peak = Peak_Memory_MB();
  std::printf("report of %d pages, %d text elements\n", pages.count(), kPages * kRows * 2);
  std::printf("  pages built from elements   %8.3f s\n", build);
  std::printf("  pages painted (Paint_Page)  %8.3f s\n", paint);
  std::printf("  raw QPainter into QImage    %8.3f s   (built + painted) / raw = %.2f (goal <= 3)\n", raw_paint,
              (build + paint) / raw_paint);
  std::printf("  text PDF (TPrintPDF)        %8.3f s   %ld bytes\n", ours_pdf, static_cast<long>(ours_size));
  std::printf("  QPdfWriter, same text       %8.3f s   %ld bytes   ours / Qt = %.2f (goal <= 2)\n", qt_pdf,
              static_cast<long>(qt_size), ours_pdf / qt_pdf);
  std::printf("  peak memory                 %8ld MB   (goal < 300)\n", peak);
  return 0;
}
