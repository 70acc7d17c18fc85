// The 2,000-page report of the report bench, after its generation:
//   - written to an Excel workbook (Export_Report_To_Excel), to a saved-report file (Save_Report)
//     and read back from it (Load_Report), each against writing the same report as PDF
//     (Write_Report_PDF: the text PDF of a Latin report) in the same rounds (goal: within 3x);
//   - page 1,000 opened in the print preview (the preview's page picture rebuilt for that page on
//     the PDF-file printer's A4 page; goal: under 100 ms).
// The sides take turns to go first; medians.

#include "report_output_cases.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/query.h"
#include "platform/ui/printer.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/report.h"
#include "reporting/output/report_export.h"
#include "reporting/output/report_file.h"

namespace zyl::bench {

namespace {
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
double Median_Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
}  // namespace

void Run_Report_Output_Cases(O_CustomReport& report, int rounds, const std::filesystem::path& folder,
                             double text_pdf_seconds) {
  // The bench's report has no query of its own, which the workbook would take as "page header on the
  // first page only"; a query (never opened) makes it export every page, as the PDF does.
  O_Query query;
  O_Query* old_query = report.Query;
  report.Query = &query;
  const std::string pdf = (folder / "out.pdf").string(), xlsx = (folder / "out.xlsx").string(),
                    rpt = (folder / "out.rpt").string();
  std::vector<double> pdf_s, xlsx_s, save_s, load_s, preview_ms;
  bool ok = true;
  auto pdf_side = [&] {
    const auto start = Clock::now();
    ok = !Write_Report_PDF(report, pdf).empty() && ok;
    pdf_s.push_back(Since(start));
  };
  auto xlsx_side = [&] {
    std::string error;
    const auto start = Clock::now();
    ok = Export_Report_To_Excel(report, xlsx, {}, {}, error) == T_Export_Result::erDone && ok;
    xlsx_s.push_back(Since(start));
  };
  int loaded_pages = 0;
  auto saved_side = [&] {
    auto start = Clock::now();
    Save_Report(report, rpt);
    save_s.push_back(Since(start));
    O_Report back;
    std::string error;
    start = Clock::now();
    ok = Load_Report(back, rpt, error) && ok;
    load_s.push_back(Since(start));
    loaded_pages = back.PageCount();
  };
  // The preview on an A4 page of the PDF-file printer; each round opens page 1,000 afresh.
  auto printer = platform::Printer::to_pdf_file((folder / "printer.pdf").string(), 300);
  platform::Printer::set_current(printer.get());
  auto preview_side = [&] {
    O_Preview preview(nullptr, &report);
    preview.Rebuild();
    const auto start = Clock::now();
    preview.CurrentPage(999);
    preview_ms.push_back(Since(start) * 1000);
    ok = preview.CurrentPage() == 999 && ok;
  };
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) {
      pdf_side();
      xlsx_side();
      saved_side();
    } else {
      saved_side();
      xlsx_side();
      pdf_side();
    }
    preview_side();
  }
  platform::Printer::set_current(nullptr);
  report.Query = old_query;
  const double p = Median_Of(pdf_s), x = Median_Of(xlsx_s), s = Median_Of(save_s), l = Median_Of(load_s);
  const double t = text_pdf_seconds;
  std::printf("  report PDF (Write_Report_PDF) %8.3f s   %ld bytes%s\n", p,
              static_cast<long>(std::filesystem::file_size(pdf)), ok ? "" : "   (A SIDE FAILED)");
  std::printf("  Excel workbook                %8.3f s   %ld bytes   / PDF = %.2f, / text PDF = %.2f (goal <= 3)\n",
              x, static_cast<long>(std::filesystem::file_size(xlsx)), x / p, x / t);
  std::printf("  saved report written          %8.3f s   %ld bytes   / PDF = %.2f, / text PDF = %.2f (goal <= 3)\n",
              s, static_cast<long>(std::filesystem::file_size(rpt)), s / p, s / t);
  std::printf("  saved report read back        %8.3f s   %d pages   / PDF = %.2f, / text PDF = %.2f (goal <= 3)\n",
              l, loaded_pages, l / p, l / t);
  std::printf("  preview: page 1,000 opened    %8.2f ms  (goal < 100)\n", Median_Of(preview_ms));
}

}  // namespace zyl::bench
