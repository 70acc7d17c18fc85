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
  bool date = false;         // a Gregorian date "YYYY-MM-DD" written as a date (shown yyyy-mm-dd); a text
                             // that is no such date stays text
};

// What writing a workbook did to keep within a sheet's limits.
struct SheetWriteNotes {
  int texts_cut = 0;  // texts over a cell's 32,767 characters: cut, ending in "…"
  int sheets = 1;     // rows past a sheet's 1,048,576 go on to further sheets
};

constexpr std::size_t kSheetMaxRows = 1048576;
constexpr std::size_t kCellMaxChars = 32767;

// Writes the rows (row 1 first) into a new workbook at the path, replacing any file there; what
// was cut or moved on to further sheets in `notes`. Right to left, every sheet shows column A at
// its right edge (an Arabic report reads as it does on the page). False, with the library's reason,
// when a cell or the file cannot be written.
bool write_xlsx(const std::string& path, const std::vector<std::vector<SheetCell>>& rows, std::string& error,
                SheetWriteNotes* notes = nullptr, bool right_to_left = false);

// The bounds of a sheet: rows 1 to 1,048,576, columns A to XFD.
constexpr int kSheet_Rows = 1048576;
constexpr int kSheet_Columns = 16384;

// "B7" for row 7 (from 1) and column 1 (from 0).
std::string sheet_cell_name(int row, int column);

struct SheetValue {
  int column = 0;                       // from 0 (A)
  std::string text;                     // a number as the sheet stores it
  bool formula_without_result = false;  // a formula the saving program left uncomputed
};
struct SheetRow {
  int number = 0;                  // from 1
  std::vector<SheetValue> cells;   // by column; only cells with a text or a formula
  const SheetValue* cell(int column) const;
};

// The first sheet's rows that hold a cell, in order; a number the sheet shows as a date reads as that
// date, "YYYY-MM-DD". False, with the reason, when the file is no
// workbook or a damaged one (a part that does not inflate or whose XML breaks off, a shared text
// that is not there), or names a row or cell outside the sheet's bounds (the reason names it).
bool read_xlsx_sheet_rows(const std::string& path, std::vector<SheetRow>& rows, std::string& error);

// The same as texts, by row from row 1 and column from column A (gaps as empty texts): for reading
// back workbooks this program wrote.
bool read_xlsx_first_sheet(const std::string& path, std::vector<std::vector<std::string>>& rows,
                           std::string& error);

}  // namespace zyl::platform
