#pragma once

// The report bench's output cases, on the report the bench generated: its workbook and its saved
// report (written and read back) against its PDF, and page 1,000 opened in the print preview.

#include <filesystem>

namespace zyl {
class O_CustomReport;
}

namespace zyl::bench {

// `text_pdf_seconds`: the bench's own median for the same report as a text PDF, the stricter
// baseline (the report is generated in Arabic, so its PDF is one of page pictures).
void Run_Report_Output_Cases(O_CustomReport& report, int rounds, const std::filesystem::path& folder,
                             double text_pdf_seconds);

}  // namespace zyl::bench
