#pragma once

// A generated report exported for other programs: an HTML 3.2 page (UTF-8, declared by its
// charset, every text escaped) and an Excel workbook (.xlsx, written through the platform's workbook writer): the same
// rows, columns and alignments as the pages, text and date cells in the text format "@", a blank
// row before each rows block. A report without a query of its own gives its page header once at
// the top and its page footer once at the end.

#include <functional>
#include <string>

namespace zyl {

namespace platform {
struct SheetWriteNotes;
}  // namespace platform

class O_CustomReport;

// Writes the HTML page. Throws std::system_error when the file cannot be written.
void Direct_Export_Report_To_HTML(const O_CustomReport& report, const std::string& file_name);

enum class T_Export_Result { erDone, erCancelled, erFailed };

// Writes the workbook. `cancelled` is asked before each page and rows block (the report form's
// cancel request); a cancelled export still saves what it wrote. erFailed with the reason in
// `error` when the workbook cannot be written (a cell refused included). `progress` (may be empty)
// gets the page and count. `notes` (may be null) receives what had to be cut or moved on to further
// sheets to fit a sheet's limits.
T_Export_Result Export_Report_To_Excel(const O_CustomReport& report, const std::string& file_name,
                                       const std::function<bool()>& cancelled,
                                       const std::function<void(int page, int count)>& progress,
                                       std::string& error, platform::SheetWriteNotes* notes = nullptr);

}  // namespace zyl
