#pragma once

// Spreadsheet files (.xlsx): a workbook of one sheet written through libxlsxwriter, and the first
// sheet of a workbook read back as texts, from the package itself (a zip of XML parts opened with
// libzip, the sheet and its shared strings read with Qt's XML reader). What other layers see is
// only rows of cells.

#include <cstddef>
#include <string>
#include <vector>

namespace zyl::platform {

struct SheetCell {
  std::string text;
  bool number = false;       // written as a number (the text is its value)
  bool as_text = false;      // the cell's number format is "@" (text as typed)
  bool right_aligned = false;
  int decimals = -1;         // a number shown with this many decimals and thousands ("#,##0.00"); -1: as stored
};

// What writing a workbook did to keep within a sheet's limits.
struct SheetWriteNotes {
  int texts_cut = 0;  // texts over a cell's 32,767 characters: cut, ending in "…"
  int sheets = 1;     // rows past a sheet's 1,048,576 go on to further sheets
};

constexpr std::size_t kSheetMaxRows = 1048576;
constexpr std::size_t kCellMaxChars = 32767;

// Writes the rows (row 1 first) into a new workbook at the path, replacing any file there; what
// was cut or moved on to further sheets in `notes`. False, with the library's reason, when a cell or
// the file cannot be written.
bool write_xlsx(const std::string& path, const std::vector<std::vector<SheetCell>>& rows, std::string& error,
                SheetWriteNotes* notes = nullptr);

// The first sheet's cells as texts, by row from row 1 and column from column A (gaps as empty
// texts; a number as the sheet stores it). False, with the reason, when the file is no workbook.
bool read_xlsx_first_sheet(const std::string& path, std::vector<std::vector<std::string>>& rows,
                           std::string& error);

}  // namespace zyl::platform
