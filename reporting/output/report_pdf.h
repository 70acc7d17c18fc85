#pragma once

// A generated report written as a text PDF (the system's own writer, print_pdf.h): one PDF page per
// report page, each visible text element at its place as its exported text (caption, " : ", value;
// a text wider than its element cut at the element's edges, headers whole), lines as lines. Report pixels (96 per inch) become points (72 per inch). Pictures are left out:
// reports with pictures, and Arabic reports, go to the page-picture PDF instead.

#include <string>

#include "foundation/enums.h"

namespace zyl {

class O_CustomReport;
class TPrintPDF;

// Writes the report's pages through the writer (BeginDoc to EndDoc); the page size follows the
// report. File errors throw std::system_error (the writer's).
void Write_Report_Text_PDF(const O_CustomReport& report, TPrintPDF& pdf);
// The same into a new file.
void Export_Report_To_Text_PDF(const O_CustomReport& report, const std::string& file_name);

}  // namespace zyl
