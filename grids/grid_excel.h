#pragma once

// Excel exchange of a grid: its shown columns written to a new .xlsx workbook (row 1 the header
// captions, row r + 1 the grid's row r, one sheet column per shown grid column in grid order), and a
// workbook's first sheet read into the grid by the grid's import definition (grid_import.h).

#include <string>

#include "foundation/enums.h"
#include "grids/grid_import.h"

namespace zyl {

class O_Custom_Grid;

// Writes the workbook at the path (replacing a file there): numbers as numbers aligned right, texts
// and dates as texts (dates and codes with the text format "@"), a right-to-left column aligned right,
// an image column's cells left empty. 0, or -1 when it cannot be written.
T_Result Export_Grid_To_Xlsx(O_Custom_Grid& grid, const std::string& path);
// Asks for the file name (the save dialog, "*.xlsx") and writes it; 0 without writing when the user
// cancels.
T_Result Export_To_Excel(O_Custom_Grid& grid);

// The first sheet from row 1 (a first row that is the header an export writes is skipped): a row whose cells are all empty is skipped, and more than 20 such rows
// in a row end the sheet; the rest goes through the import of separated values (its rules, error
// file and report), except that a cell holding no number gives a numeric column an empty value.
// A cell holding a formula without a stored result refuses its row (reported with the cell's
// reference); every stored result is taken. Code -1179 when the file is not there; -2, with a message
// giving the reason (the cell named when one lies outside the sheet's bounds), when it is no workbook
// or a damaged one: then nothing is read and the grid keeps its rows.
T_Import_Result Import_Excel_File(const std::string& definition, const std::string& file, O_Custom_Grid& grid);

// The popup item's import: the grid's definition (else the form's all-records grid definition,
// "INI/" + form + "_DE_GRID.ini"; neither: message -1179 with the file name), then the file the user
// opens: a workbook (an extension holding "XL"), or separated values (".CSV", ".TXT"). 0 when the
// user cancels or the extension is none of these.
T_Result Import_From_File(O_Custom_Grid& grid);

}  // namespace zyl
