#include "reporting/output/report_pdf.h"

#include <algorithm>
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

void Write_Report_Text_PDF(const O_CustomReport& report, TPrintPDF& pdf, const T_Report_Paper& paper) {
  int x = 0, y = 0;
  double scale = 1.0;
  if (paper.Width_Inches > 0 && paper.Height_Inches > 0) {
    const double w = paper.Landscape ? paper.Height_Inches : paper.Width_Inches;
    const double h = paper.Landscape ? paper.Width_Inches : paper.Height_Inches;
    pdf.PageWidth = static_cast<int>(std::lrint(w * 72));
    pdf.PageHeight = static_cast<int>(std::lrint(h * 72));
    const TRep_Config* config = report.Host ? report.Host->Config() : nullptr;
    const int left = config ? config->pxLeft_Margin() : 0, right = config ? config->pxRight_Margin() : 0;
    const int top = config ? config->pxTop_Margin() : 0, bottom = config ? config->pxBottom_Margin() : 0;
    const bool margins = left > 0 || right > 0 || top > 0 || bottom > 0;
    const int border = REPORT_PIXELS_PER_INCH / 4;
    // The report's page holds its left and right margins (its items stand inside them) and keeps
    // its bottom one free; the paper keeps the top one above it.
    const int paper_w = static_cast<int>(w * REPORT_PIXELS_PER_INCH);
    const int page_w = std::max(1, report.NetReportWidth());
    const int page_h = std::max(1, report.ReportHeight - (margins ? bottom : 0));
    // Without margins the page sits in the middle of the sheet's width, a quarter inch in at most; a
    // page wider than the sheet keeps that quarter inch on its sheet made wider (its text would
    // otherwise run to the sheet's edge).
    x = margins ? 0 : page_w >= paper_w ? border : std::clamp((paper_w - page_w) / 2, 0, border);
    y = margins ? top : border;
    // The text keeps its size (a shrunk page reads apart: a minus drifts from its figure); a page
    // larger than the sheet gets a sheet large enough.
    pdf.PageWidth = std::max(pdf.PageWidth, Points(page_w + 2 * x));
    pdf.PageHeight = std::max(pdf.PageHeight, Points(page_h + y + (margins ? bottom : border)));
  } else {
    pdf.PageWidth = Points(report.NetReportWidth());
    pdf.PageHeight = Points(report.ReportHeight);
  }
  if (pdf.TITLE.empty() && report.Host) pdf.TITLE = report.Host->Form_Title().Get(report.Creation_Language());
  pdf.BeginDoc();
  try {
    const Element_Paint_Scope languages;
    for (int p = 0; p < report.Pages.count(); ++p) {
      if (p > 0) pdf.NewPage();
      // The page paints itself as on the screen (selection marks and screen-only separators left
      // out): the same fonts, places, mirroring, wrapping and cut-offs.
      // A page's shift is taken off before its scale (as a scrolled view's is): the offset on the
      // paper is given in the page's own pixels.
      report.Pages.Get_Item(p)->Paint_Page(pdf.Canvas(), -static_cast<int>(std::lround(x / scale)),
                                           -static_cast<int>(std::lround(y / scale)), scale, scale,
                                           T_Printing_Device::pdPDF);
    }
  } catch (...) {
    pdf.Abort();
    throw;
  }
  pdf.EndDoc();
}

void Export_Report_To_Text_PDF(const O_CustomReport& report, const std::string& file_name,
                               const T_Report_Paper& paper) {
  TPrintPDF pdf;
  pdf.FileName = file_name;
  Write_Report_Text_PDF(report, pdf, paper);
}

std::string Save_Report_As_PDF(const O_CustomReport& report, const std::string& file_name,
                               const T_Report_Paper& paper) {
  if (report.PageCount() == 0) return {};
  std::string name = file_name;
  if (name.empty()) {
    name = get_session_temp_file_name(report.session_id(), ".PDF");
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
  }
  Export_Report_To_Text_PDF(report, name, paper);
  return name;
}

}  // namespace zyl
