#pragma once

// What the report output forms give the toolbars' output buttons (`Set_Report_Output_Service`):
// whether a form holds a generated report, and its report written as a PDF file: a text PDF for a
// report generated in a left-to-right language, one page picture per page otherwise (the text
// writer cannot shape Arabic).

#include <string>

namespace zyl {

class O_CustomReport;
class o_preForm;

// Writes the report's pages to the file; answers the name written (empty when there are no pages).
// File errors throw std::system_error.
std::string Write_Report_PDF(const O_CustomReport& report, const std::string& file_name);

// Declares the stored reports' table (S_SAVED_REPORTS, one number per company under a unique key).
void Declare_Saved_Reports_Table();

// Installs and removes the service (the module start and stop).
void Install_Report_Output_Service();
void Remove_Report_Output_Service();

}  // namespace zyl
