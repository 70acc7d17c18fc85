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

// Writes the report's pages through the writer (BeginDoc to EndDoc); the page size follows the
// report. File errors throw std::system_error (the writer's).
void Write_Report_Text_PDF(const O_CustomReport& report, TPrintPDF& pdf);
// The same into a new file.
void Export_Report_To_Text_PDF(const O_CustomReport& report, const std::string& file_name);
// The report's PDF, in either language: `file_name`, or a new name in the report session's
// temporary folder when it is empty. Returns the name written; nothing ("") for a report without
// pages. File errors throw std::system_error, and no part of the file is left.
std::string Save_Report_As_PDF(const O_CustomReport& report, const std::string& file_name);

}  // namespace zyl
