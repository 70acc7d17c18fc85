#include "reporting/output/report_pdf.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/basic_session.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/output/print_pdf.h"
#include "reporting/output/report_config.h"

namespace zyl {

namespace {

int Points(int pixels) { return static_cast<int>(std::lrint(pixels * 72.0 / REPORT_PIXELS_PER_INCH)); }

}  // namespace

void Write_Report_Text_PDF(const O_CustomReport& report, TPrintPDF& pdf) {
  pdf.PageWidth = Points(report.NetReportWidth());
  pdf.PageHeight = Points(report.ReportHeight);
  if (pdf.TITLE.empty() && report.Host) pdf.TITLE = report.Host->Form_Title().Get(report.Creation_Language());
  pdf.BeginDoc();
  try {
    const Element_Paint_Scope languages;
    for (int p = 0; p < report.Pages.count(); ++p) {
      if (p > 0) pdf.NewPage();
      // The page paints itself as on the screen (selection marks and screen-only separators left
      // out): the same fonts, places, mirroring, wrapping and cut-offs.
      report.Pages.Get_Item(p)->Paint_Page(pdf.Canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdPDF);
    }
  } catch (...) {
    pdf.Abort();
    throw;
  }
  pdf.EndDoc();
}

void Export_Report_To_Text_PDF(const O_CustomReport& report, const std::string& file_name) {
  TPrintPDF pdf;
  pdf.FileName = file_name;
  Write_Report_Text_PDF(report, pdf);
}

std::string Save_Report_As_PDF(const O_CustomReport& report, const std::string& file_name) {
  if (report.PageCount() == 0) return {};
  std::string name = file_name;
  if (name.empty()) {
    name = get_session_temp_file_name(report.session_id(), ".PDF");
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
  }
  Export_Report_To_Text_PDF(report, name);
  return name;
}

}  // namespace zyl
