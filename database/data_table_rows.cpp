// The in-memory table's rows: adding, inserting, deleting, swapping and clearing them, navigation,
// column sums and row buffers; copies of rows and data from another table, a column's values as a
// list of texts, and the spare table.

#include "database/data_table.h"

#include <algorithm>
#include <utility>

#include "database/data_table_search.h"
#include "database/fields.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Rows and navigation

namespace {

// Gives the row one cell per column, in column order and set up for the column's type. Cells are
// addressed by column number, so a row must be built from the columns of the table it joins.
std::unique_ptr<O_Data_Row> New_Row(const O_Data_Column_List& columns) {
  auto row = std::make_unique<O_Data_Row>();
  row->Values.resize(static_cast<std::size_t>(columns.count()));
  for (int c = 0; c < columns.count(); ++c)
    row->Values[static_cast<std::size_t>(c)].init(columns.get(c)->Data_Type);
  return row;
}

}  // namespace

// Returns the new row count, not the row's index: with three rows it returns 4 and the new row is
// number 3. Callers here subtract 1.
int O_Data_Table::Add_Empty_Row() {
  f_rows.f_items.push_back(New_Row(f_columns));
  return Rows_Count();
}

T_Result O_Data_Table::Insert_Empty_Row(int before_row) {
  // A position out of range is moved to the nearest end: with three rows, -5 inserts at the front
  // and 10 appends.
  const int at = std::clamp(before_row, 0, Rows_Count());
  f_rows.f_items.insert(f_rows.f_items.begin() + at, New_Row(f_columns));
  return 0;
}

void O_Data_Table::Delete_Record(int row) {
  if (row < 0 || row >= Rows_Count()) return;
  auto it = f_rows.f_items.begin() + row;
  // Must come before the erase, which destroys the slot and makes the iterator invalid.
  Free_Row(*it);
  f_rows.f_items.erase(it);
}

void O_Data_Table::Delete_Current_Record() {
  // The current row number stays as it is, so afterwards it points at the row that followed. A
  // position outside the rows deletes nothing.
  Delete_Record(f_current_row);
}

void O_Data_Table::Clear_Rows() {
  for (auto& row : f_rows.f_items) Free_Row(row);
  f_rows.f_items.clear();
}

void O_Data_Table::Clear() {
  Clear_Rows();
  for (auto& column : f_columns.f_items) Free_Column(column);
  f_columns.f_items.clear();
}

void O_Data_Table::Swap_Rows(int a, int b) {
  if (a < 0 || b < 0 || a >= Rows_Count() || b >= Rows_Count()) return;
  // Only the row pointers change places, so no cell is copied; the current row keeps its number,
  // not its row.
  std::swap(f_rows.f_items[static_cast<std::size_t>(a)], f_rows.f_items[static_cast<std::size_t>(b)]);
}

T_Logic O_Data_Table::Empty_Row(int row) const {
  const O_Data_Row* r = f_rows.get(row);
  // A row that does not exist counts as empty.
  if (!r) return '1';
  for (const O_Data_Value& cell : r->Values)
    if (Is_Not_Empty_Value(cell.Value)) return '0';
  return '1';
}

void O_Data_Table::init_column_data(std::string_view id, std::string_view text) {
  const int c = Get_Col_Index(id);
  if (c < 0) return;
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->Value = std::string(text);
}

void O_Data_Table::Clear_column_data(std::string_view id) {
  const int c = Get_Col_Index(id);
  if (c < 0) return;
  // Puts each cell back to the initial state for the column's type, where init_column_data stores
  // a given text.
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->init(f_columns.get(c)->Data_Type);
}

void O_Data_Table::First() {
  f_current_row = Rows_Count() == 0 ? -1 : 0;
}

void O_Data_Table::Last() {
  f_current_row = Rows_Count() == 0 ? 0 : Rows_Count() - 1;
}

void O_Data_Table::Next(int n) {
  // Can stop one past the last row, where Eof turns '1': with three rows, Next from row 2 gives 3.
  if (f_current_row < Rows_Count()) f_current_row = std::min(f_current_row + n, Rows_Count());
}

void O_Data_Table::Prior(int n) {
  if (f_current_row >= 0) f_current_row = std::max(f_current_row - n, 0);
}

T_Logic O_Data_Table::Eof() const {
  // The test for no rows is needed because First leaves -1 in an empty table, and -1 alone would
  // not count as the end.
  return Boolean2Logic(Rows_Count() == 0 || f_current_row >= Rows_Count());
}

T_Logic O_Data_Table::Bof() const {
  return Boolean2Logic(Rows_Count() == 0 || f_current_row < 0);
}

long double O_Data_Table::Column_Sum(std::string_view id) const {
  const int c = Get_Col_Index(id);
  // An unknown column gives 0, the same as a column without rows.
  if (c < 0) return 0;
  long double sum = 0;
  for (int r = 0; r < Rows_Count(); ++r) sum += Get_Value_asnum(r, c);
  return sum;
}

O_Plain_Object* O_Data_Table::Get_Row_buffer(int row) const {
  const O_Data_Row* r = f_rows.get(row);
  return r ? r->row_buffer : nullptr;
}

void O_Data_Table::set_Row_buffer(int row, O_Plain_Object* buffer) {
  if (O_Data_Row* r = f_rows.get(row)) r->row_buffer = buffer;
}

// ---------------------------------------------------------------------------------------------
// Copies

int O_Data_Table::Append_row_from_Data_Table(const O_Data_Table& other, int row) {
  const int target = Add_Empty_Row() - 1;
  for (int c = 0; c < Columns_Count(); ++c) {
    // Columns are paired by id, so the two tables may order them differently. Where the other
    // table gives no cell, the new one keeps its initial value.
    const O_Data_Value* source = other.Cell(other.Get_Col_Index(f_columns.get(c)->Id), row);
    if (source) Cell(c, target)->Value = source->Value;
  }
  return target;
}

void O_Data_Table::Append_from_Table(const O_Data_Table& other) {
  // Appending a table to itself would never end, as each added row raises the loop's limit.
  if (&other == this) return;
  // The columns must be in place before rows are added, because New_Row lays out the cells from
  // them.
  Create_Struct_From_Table(other);
  for (int r = 0; r < other.Rows_Count(); ++r) Append_row_from_Data_Table(other, r);
}

void O_Data_Table::Assign2table(O_Data_Table& target) const {
  // Without this, Clear would empty the source before it is copied.
  if (&target == this) return;
  target.Clear();
  target.Append_from_Table(*this);
}

// Adds rows but no columns: only ids found in both tables are filled, and with none shared no row
// is added.
void O_Data_Table::Append_Data_Table(O_Data_Table& other) {
  if (&other == this) return;
  // Pairs of (own column, other's column) for the ids both share.
  std::vector<std::pair<int, int>> shared;
  for (int c = 0; c < Columns_Count(); ++c) {
    const int o = other.Get_Col_Index(f_columns.get(c)->Id);
    if (o >= 0) shared.emplace_back(c, o);
  }
  if (shared.empty()) return;
  // The loop moves the other table's own current row and leaves it past its last row.
  for (other.First(); other.Eof() != '1'; other.Next()) {
    const int target = Add_Empty_Row() - 1;
    for (auto [c, o] : shared) Cell(c, target)->Value = other.Cell(o, other.f_current_row)->Value;
  }
}

void O_Data_Table::copy_from_table(const O_Data_Table& other) {
  if (&other == this) return;
  copy_structure_from_table(other);
  copy_data_from_table(other);
}

void O_Data_Table::copy_data_from_table(const O_Data_Table& other) {
  if (&other == this) return;
  // Pairs columns by position, not by id: with two columns here and five there, the first two are
  // copied.
  const int columns = std::min(Columns_Count(), other.Columns_Count());
  for (int r = 0; r < other.Rows_Count(); ++r) {
    const int target = Add_Empty_Row() - 1;
    for (int c = 0; c < columns; ++c) Cell(c, target)->Value = other.Cell(c, r)->Value;
  }
}

void O_Data_Table::col_data2text_list(std::string_view id, T_Strings& list) const {
  const int c = Get_Col_Index(id);
  // An unknown column leaves the caller's list untouched; a known one replaces its contents.
  if (c < 0) return;
  list.clear();
  for (int r = 0; r < Rows_Count(); ++r) list.push_back(Get_Value_astext(r, c));
}

void O_Data_Table::col_data2unique_text_list(std::string_view id, T_Strings& list) const {
  const int c = Get_Col_Index(id);
  if (c < 0) return;
  list.clear();
  for (int r = 0; r < Rows_Count(); ++r) {
    std::string text = Get_Value_astext(r, c);
    // The list itself serves as the record of texts already seen, so they stay in order of first
    // appearance.
    if (Index_Of_Text(text, list) < 0) list.push_back(std::move(text));
  }
}

T_Strings O_Data_Table::col_data_as_text_list(std::string_view id) const {
  T_Strings list;
  col_data2text_list(id, list);
  return list;
}

T_Strings O_Data_Table::col_data_as_unique_text_list(std::string_view id) const {
  T_Strings list;
  col_data2unique_text_list(id, list);
  return list;
}

// One table shared by all callers and created on the first call. What one caller leaves in it, the
// next one finds.
O_Data_Table& Spare_Data_Table() {
  static O_Data_Table table;
  return table;
}

}  // namespace zyl
