/*
 * Writes a grid's visible columns to an xlsx workbook and brings rows back in from a file. An
 * export gathers captions and cells into one table and writes it in a single step. An import reads
 * the whole sheet first, matches cells by position to the columns of a definition file, and hands
 * the collected lines to Import_Rows together. Import_From_File wraps this in the grid's hooks,
 * the search for the definition, the file dialog and the import state, and picks the reader by
 * file extension.
 */
#include "grids/grid_excel.h"

#include <filesystem>
#include <vector>

#include "controls/form_services.h"
#include "foundation/basic_session.h"
#include "foundation/enums.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/spreadsheet.h"

namespace zyl {

namespace {
// A run of exactly 20 empty rows is bridged; the twenty-first ends the reading, and whatever
// stands below it is not imported.
constexpr int kMax_Empty_Rows = 20;
}  // namespace

T_Result Export_Grid_To_Xlsx(O_Custom_Grid& grid, const std::string& path) {
  std::vector<O_Column*> shown;
  for (int i = 0; i < grid.columncount(); ++i)
    if (O_Column* c = grid.get_column(i); Is_Hidden_Mode_Logic(c->Ctrl_Mode()) != LOGIC_TRUE) shown.push_back(c);
  // The table starts with one row for the captions, so grid row 1 lands in sheet row 2.
  std::vector<std::vector<platform::SheetCell>> rows(1);
  for (O_Column* c : shown) rows[0].push_back({c->Ctrl_Caption(c->Language()), false, false, false});
  for (int r = 1; r <= grid.Row_Count(); ++r) {
    auto& row = rows.emplace_back();
    for (O_Column* c : shown) {
      platform::SheetCell cell;
      const T_Data_Type type = c->Data_Type();
      // An image column keeps its place with an empty cell, so the cells after it stay under their
      // captions.
      if (type != T_Data_Type::IS_IMAGE) cell.text = Trim_Text(c->Get_Cell_Value(c->Language(), r).AsText());
      cell.number = type == T_Data_Type::IS_NUMBER;
      cell.as_text = type == T_Data_Type::IS_DATE || type == T_Data_Type::IS_TEXT;
      // A Gregorian date is a date of the sheet; a Hijri one stays its text.
      cell.date = type == T_Data_Type::IS_DATE && O_Main_Data().Date_Type == T_Date_Type::GREGORIAN;
      // Columns read from right to left are right-aligned whatever their type; in the others only
      // text and dates go to the left.
      cell.right_aligned = c->right2left() || !(type == T_Data_Type::IS_TEXT || type == T_Data_Type::IS_DATE);
      row.push_back(std::move(cell));
    }
  }
  std::string error;
  return platform::write_xlsx(path, rows, error) ? 0 : -1;
}

T_Result Export_To_Excel(O_Custom_Grid& grid) {
  platform::FileDialogRequest request;
  request.filter = "Excel (*.xlsx)|*.xlsx";
  request.default_ext = "xlsx";
  request.initial_dir = platform::export_folder();
  std::string path;
  // Cancelling counts as success: the caller gets 0, the same as after a written file.
  if (!platform::Application::instance().modal_host().save_file(request, path) || path.empty()) return 0;
  // Remembered before the writing, so the folder is kept even when the export then fails.
  platform::remember_export_folder(path);
  return Export_Grid_To_Xlsx(grid, path);
}

// The result's code is -1179 when there is no such file, -2 when the book cannot be read and -1
// when the definition gives no columns; otherwise it is what Import_Rows returns.
T_Import_Result Import_Excel_File(const std::string& definition, const std::string& file, O_Custom_Grid& grid) {
  std::vector<platform::SheetRow> sheet;
  std::string error;
  bool read = false;
  try {
    read = platform::read_xlsx_sheet_rows(file, sheet, error);
  } catch (const std::bad_alloc&) {
    error = "too large to read";
  }
  if (!read) {
    T_Import_Result refused;
    std::error_code ignored;
    // This form of the call reports through the error code instead of throwing, so a path that
    // cannot be examined is treated as missing.
    if (!std::filesystem::is_regular_file(file, ignored)) {
      refused.Code = -1179;
      return refused;
    }
    // Nothing of a book that cannot be read whole is taken: the grid keeps its rows.
    refused.Code = -2;
    Show_Info_Msg(grid.Language(), "لا يمكن قراءة ملف إكسيل، فهو تالف أو غير صالح: " + error,
                  "The workbook is damaged or not valid: " + error);
    return refused;
  }
  std::vector<T_Load_Column> columns;
  if (Load_Import_Columns(definition, grid, columns) != 0 || columns.empty()) {
    T_Import_Result none;
    none.Code = -1;
    return none;
  }
  // The header row an export writes (each cell the caption, in either language, or the name of the
  // definition's column) is no data.
  const auto text_of = [](const platform::SheetRow& row, std::size_t q) {
    const platform::SheetValue* v = row.cell(static_cast<int>(q));
    return v != nullptr ? v->text : std::string();
  };
  std::size_t first = 0;
  // Only a row that really is number 1 of the sheet can be the header; if the sheet's first stored
  // row is number 3, it is data.
  if (!sheet.empty() && sheet[0].number == 1) {
    // Every column of the definition has to match; a single different cell makes the row data, and
    // the loop stops there.
    bool header = true;
    for (std::size_t q = 0; q < columns.size() && header; ++q) {
      const std::string cell = Upper_Text(Trim_Text(text_of(sheet[0], q)));
      O_Column* c = columns[q].Column;
      header = cell == Upper_Text(Trim_Text(c->Ctrl_Caption(T_Language::ARABIC))) ||
               cell == Upper_Text(Trim_Text(c->Ctrl_Caption(T_Language::LATIN))) || cell == Upper_Text(c->name());
    }
    if (header) first = 1;
  }
  std::vector<T_Import_Line> lines;
  int empty_run = 0;
  // The number of the last row dealt with, from which gaps are reckoned. It starts at 1 after a
  // skipped header, so that row 2 follows without a gap.
  int previous = first == 1 ? 1 : 0;
  for (std::size_t p = first; p < sheet.size(); ++p) {
    const platform::SheetRow& row = sheet[p];
    // The rows the sheet leaves out are empty rows too.
    empty_run += row.number - previous - 1;
    previous = row.number;
    // After row 5, a next stored row 26 adds 20 and is still read, while a next stored row 30 adds
    // 24 and ends the import before it is taken.
    if (empty_run > kMax_Empty_Rows) break;
    bool empty = true;
    // A formula without a stored result has no text, yet it keeps the row from counting as empty,
    // so that it is reported and not silently passed over.
    for (const platform::SheetValue& v : row.cells) empty = empty && Trim_Text(v.text).empty() && !v.formula_without_result;
    if (empty) {
      if (++empty_run > kMax_Empty_Rows) break;
      continue;
    }
    empty_run = 0;
    T_Import_Line line{row.number, T_Strings(columns.size()), {}};
    for (std::size_t q = 0; q < columns.size(); ++q) {
      const platform::SheetValue* v = row.cell(static_cast<int>(q));
      if (v == nullptr) continue;
      line.Values[q] = v->text;
      // Only the first such cell of a row is named; the column number in the message counts from
      // 1.
      if (v->formula_without_result && line.Refusal.empty())
        line.Refusal = columns[q].Column->name() + " Col. Cell " + platform::sheet_cell_name(row.number, v->column) +
                       " holds a formula without a stored result in Row " + std::to_string(row.number) +
                       " in Col No " + std::to_string(q + 1);
    }
    // Values beyond the definition's columns are none of the import's.
    while (!line.Values.empty() && line.Values.back().empty()) line.Values.pop_back();
    // A row whose values all lie beyond the definition's columns has nothing left and gives no
    // line. One with a refusal is kept, so that the refusal reaches Import_Rows.
    if (line.Values.empty() && line.Refusal.empty()) {
      if (++empty_run > kMax_Empty_Rows) break;
      continue;
    }
    lines.push_back(std::move(line));
  }
  // The lines are handed over in one call after the sheet has been gone through; until here the
  // grid's rows are untouched.
  return Import_Rows(definition, grid, lines, true);
}

T_Result Import_From_File(O_Custom_Grid& grid) {
  // A hook that declines, or a current control that does not validate, ends the import with 0
  // before anything is asked of the user.
  if (grid.do_before_load_from_file() == LOGIC_FALSE || grid.force_valid_current_form_control() == LOGIC_FALSE) return 0;
  std::string definition = Get_Load_Ini_File_Name(grid);
  // When the grid's own definition is missing and it stands on a form, the session's file named
  // after that form is tried; it replaces the first name only if it exists, so the message below
  // otherwise names the grid's own file.
  if (!std::filesystem::exists(definition) && Get_Parent_Abs_Form(&grid) != nullptr)
    if (const platform::Form* form = grid.parent_form()) {
      const std::string all_records = get_session_ini_file(grid.session_id(), form->name() + "_DE_GRID.ini");
      if (std::filesystem::exists(all_records)) definition = all_records;
    }
  if (!std::filesystem::exists(definition)) {
    Show_Info_Msg(grid.Language(), Get_Message_AText(-1179) + " " + definition,
                  Get_Message_LText(-1179) + " " + definition);
    return -1179;
  }
  // The cells' checks see an import under way for as long as the file is read.
  grid.Include_Control_State(t_control_state::csloadfromfile);
  platform::FileDialogRequest request;
  request.filter = "files|*.xls;*.xlsx;*.x*;*.txt;*.csv";
  std::string file;
  T_Import_Result result;
  if (platform::Application::instance().modal_host().open_file(request, file) && !file.empty()) {
    // Any extension containing XL, such as .xls or .xlsx, goes to the workbook reader; one that
    // matches no branch imports nothing.
    const std::string ext = Upper_Text(std::filesystem::path(file).extension().string());
    if (ext.find("XL") != std::string::npos)
      result = Import_Excel_File(definition, file, grid);
    else if (ext == ".TXT")
      result = Import_Separated_File(definition, file, ',', grid);
    else if (ext == ".CSV")
      result = Import_Csv_File(definition, file, grid);
  }
  // Runs after a cancelled dialog too, and while the import state is still set. No return may be
  // put between setting that state and clearing it, or the grid would stay in it.
  grid.do_after_load_from_file();
  grid.Exclude_Control_State(t_control_state::csloadfromfile);
  return result.Code;
}

}  // namespace zyl
