#pragma once

// A generated report written as a PDF of text (print_pdf.h's `TPrintPDF`): one PDF page per report
// page, of the report's own size (its width and page height, report pixels at 96 to the inch
// becoming points at 72), each page painted as it is on the screen: every element in its font, the
// fonts embedded, Arabic shaped and right to left, numbers aligned as shown, lines as lines and
// pictures as pictures. The text can be searched and copied.

#include <string>

#include "foundation/enums.h"

namespace zyl {

class O_CustomReport;
class TPrintPDF;

// The sheet a report's PDF is written on: the paper upright in inches, turned by `Landscape`. None
// (sizes of 0): each PDF page is the report's own page.
struct T_Report_Paper {
  double Width_Inches = 0, Height_Inches = 0;
  bool Landscape = false;
};

// Writes the report's pages through the writer (BeginDoc to EndDoc). On a paper, the report's page
// is placed inside the margins of its layout (the left and right ones are in the page already, the
// top one moves it down, the bottom one is kept free); a layout with no margins at all gets a
// quarter inch at most on the sides (the page in the middle of the sheet's width), a quarter inch
// at top and bottom; the text keeps its size, and a page larger than the sheet (a top margin on a
// page as high as the paper) gets a sheet large enough. File errors throw std::system_error.
void Write_Report_Text_PDF(const O_CustomReport& report, TPrintPDF& pdf, const T_Report_Paper& paper = {});
// The same into a new file.
void Export_Report_To_Text_PDF(const O_CustomReport& report, const std::string& file_name,
                               const T_Report_Paper& paper = {});
// The report's PDF, in either language: `file_name`, or a new name in the report session's
// temporary folder when it is empty. Returns the name written; nothing ("") for a report without
// pages. File errors throw std::system_error, and no part of the file is left.
std::string Save_Report_As_PDF(const O_CustomReport& report, const std::string& file_name,
                               const T_Report_Paper& paper = {});

}  // namespace zyl
