#pragma once

// Filling a grid from a text file of separated values (".CSV", ".TXT") by an import definition.
//
// The definition is a small text file in the data folder's "INI/" folder: one grid column per line
// in file-column order, by control id or component name (case ignored), optionally followed by
// ";"-separated flags: "_LANG1" (or "ARABIC") puts the value into the cell's first-language value
// as it is, "ENGLISH" into its second-language value, "IS_TIME" reads a time of day (a numeric
// column gets hours.minutes), "IS_DATE" reads a date (year-month-day, month/day/year or
// day/month/year) into any column.
//
// The import reads and checks the whole file before it touches the grid: a file that is not UTF-8
// text or ends inside a quoted value is refused with the number of its first bad line, and the grid
// keeps its rows. Each line then fills a row: a line whose first value is empty is skipped, a value
// that is not a number for a numeric column or that the column's validation refuses drops its row;
// every skipped or dropped line is reported with its file line number (from 1) and value number
// (from 1) in the ".ERR" file beside the definition (rewritten by each import) and the rest is
// imported. Nothing is saved: the rows are the form's to save.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.h"
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class O_Column;
class O_Custom_Grid;

struct T_Load_Column {
  std::string Name;    // as the definition names it
  std::string Flags;   // the line's other parts, upper-cased, joined by ";"
  O_Column* Column = nullptr;  // none when the grid has no such column
};

// The definition of the grid to read: the session's data folder + "INI/" + (the form's name + "_") +
// the grid's name + ".ini" (or where an earlier version kept it, get_session_ini_file).
std::string Get_Load_Ini_File_Name(const O_Custom_Grid& grid);
// Where the definition is written: always "INI/".
std::string Load_Ini_File_To_Write(const O_Custom_Grid& grid);
// The ".ERR" file of a definition: its name with the extension replaced.
std::string Import_Error_File_Name(std::string_view definition);

// The column names of a definition file in order (blank lines skipped, every line trimmed); with a
// flags list, each line's flags (upper-cased, empty when none) are added to it.
T_Strings Read_Definition_Names(const std::string& file, T_Strings* flags = nullptr);
// The grid's load columns from the definition: 0, or -1 when it holds no line or names a column the
// grid lacks (those names are shown in one message, "Col. not Exit  in grid - " + name each).
int Load_Import_Columns(const std::string& definition, const O_Custom_Grid& grid, std::vector<T_Load_Column>& out);

struct T_Import_Result {
  T_Result Code = 0;            // 0; -1 no usable definition; -1179 the file is missing; -2 refused;
                                // -3 stopped by the user (nothing imported, Refused_Line the line reached)
  int Refused_Line = 0;         // the first bad line of a refused file (from 1)
  int Imported = 0;             // rows filled
  std::vector<int> Rejected;    // file line numbers of the lines skipped or dropped, in order
};

// The text import over a file with "," or another separator. A file without lines changes nothing.
T_Import_Result Import_Separated_File(const std::string& definition, const std::string& file, char separator,
                                      O_Custom_Grid& grid);
T_Import_Result Import_Csv_File(const std::string& definition, const std::string& file, O_Custom_Grid& grid);

// The rows of a file already read and split, each with its line (or sheet row) number from 1, into
// the grid; with `numbers_or_empty` a value that is no number for a numeric column becomes empty
// (a spreadsheet's cells) instead of refusing its row.
struct T_Import_Line {
  int Number = 0;
  T_Strings Values;
  std::string Refusal;  // set when the reader already refuses the line: reported as it is, nothing imported
};
T_Import_Result Import_Rows(const std::string& definition, O_Custom_Grid& grid, const std::vector<T_Import_Line>& rows,
                            bool numbers_or_empty);

// A line's values split at the separator, a value in double quotes kept whole ("" for a quote);
// false when a quoted value is not closed on the line.
bool Split_Separated_Line(std::string_view line, char separator, T_Strings& values);

}  // namespace zyl
