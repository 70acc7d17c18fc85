/*
 * Keeps a table in memory whose cells all store plain text. A cell does not know its own type: the
 * caller passes the column's type to each O_Data_Value getter and setter, which picks the
 * conversion from it. Columns and rows are tied only by position, so cell i of a row belongs to
 * column i, and adding or deleting a column here changes every row along with the column list.
 * Columns are found by id or field name through Get_Col_Index, whose -1 for a miss can be passed
 * on to the range-checked accessors.
 */
#include "database/data_table.h"

#include <algorithm>
#include <utility>

#include "database/data_table_search.h"
#include "database/fields.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

// One hook serves the whole process. It is returned by reference, so a caller installs it by
// assigning to the result; until then it is empty and Get_Col_Index skips it.
std::function<void(const std::string&)>& Data_Table_Trace_Hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

namespace {

// Any mark other than '1' becomes "0", so a logic text made here has only two forms.
std::string Logic_Text(T_Logic logic) {
  return std::string(1, logic == '1' ? '1' : '0');
}

// Equality after upper-casing a..z, without building the upper-cased copy: column look-ups run for
// every cell access.
bool Equal_Upper(std::string_view a, std::string_view upper_key) {
  if (a.size() != upper_key.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The key is compared as it stands, so the caller must upper-case it first: a lower-case
    // letter in it can never match.
    if (c != upper_key[i]) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Data_Value

void O_Data_Value::init(T_Data_Type type) {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_MEMO:
    case T_Data_Type::IS_DATE:
    case T_Data_Type::IS_UNKNOWN:
      Value.clear();
      break;
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_LOGIC:
      Value = "0";
      break;
    default:
      break;  // the other types keep what they hold
  }
}

std::string O_Data_Value::Get_AsText(T_Data_Type type) const {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_MEMO:
    case T_Data_Type::IS_DATE:
      return Value;
    case T_Data_Type::IS_LOGIC:
      // Normalised on reading too, because Set_AsNum puts the number's own text into a logic cell.
      return Logic_Text(Text2Logic(Value));
    default:
      return {};
  }
}

void O_Data_Value::Set_AsText(T_Data_Type type, std::string_view text) {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_MEMO:
    case T_Data_Type::IS_DATE:
      Value = std::string(text);
      break;
    case T_Data_Type::IS_LOGIC:
      Value = Logic_Text(Text2Logic(text));
      break;
    default:
      break;
  }
}

// Text and logic cells are read by Str2Num and number cells by Text2Num, matching Num2Str and
// Num2Text in Set_AsNum; change the two methods together. A memo cell reads as 0 and ignores a
// number written to it.
long double O_Data_Value::Get_AsNum(T_Data_Type type) const {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_LOGIC:
      return Str2Num(Value);
    case T_Data_Type::IS_NUMBER:
      return Text2Num(Value);
    case T_Data_Type::IS_DATE:
      return Date_Text2DateTime(Value);
    default:
      return 0;
  }
}

void O_Data_Value::Set_AsNum(T_Data_Type type, long double number) {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_LOGIC:
      Value = Num2Str(number);
      break;
    case T_Data_Type::IS_NUMBER:
      Value = Num2Text(number);
      break;
    case T_Data_Type::IS_DATE:
      Value = DateTime2Date_Text(T_Date_Type::GREGORIAN, static_cast<T_Date_Time>(number));
      break;
    default:
      break;
  }
}

long long O_Data_Value::Get_AsInt(T_Data_Type type) const {
  return Num2Int(Get_AsNum(type));
}

// Goes through Set_AsNum, so the integer is stored in the text form of the cell's type, and a date
// cell takes it as a date-time value.
void O_Data_Value::Set_AsInt(T_Data_Type type, long long number) {
  Set_AsNum(type, static_cast<long double>(number));
}

// The stored text is handed back unchecked: a text cell holding "abc" answers "abc". A logic cell
// answers an empty text.
std::string O_Data_Value::Get_AsDate(T_Data_Type type) const {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_MEMO:
    case T_Data_Type::IS_DATE:
      return Value;
    default:
      return {};
  }
}

void O_Data_Value::Set_AsDate(T_Data_Type type, std::string_view date_text) {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_DATE:
      Value = std::string(date_text);
      break;
    case T_Data_Type::IS_LOGIC:
      // A date has no logic meaning, so the cell is set to false instead of keeping its former
      // value.
      Value = "0";
      break;
    default:
      break;
  }
}

T_Logic O_Data_Value::Get_AsLogic(T_Data_Type type) const {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_LOGIC:
      return Text2Logic(Value);
    default:
      return '0';
  }
}

// Date and memo cells keep their value here, and Get_AsLogic answers '0' for them whatever they
// hold.
void O_Data_Value::Set_AsLogic(T_Data_Type type, T_Logic logic) {
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_LOGIC:
      Value = Logic_Text(logic);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Columns and rows

O_Data_Column::~O_Data_Column() = default;

// An index out of range gives nullptr, which lets Column pass on the -1 of a failed look-up
// without a test. The list keeps ownership.
O_Data_Column* O_Data_Column_List::get(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

O_Data_Row* O_Data_Row_List::get(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

// ---------------------------------------------------------------------------------------------
// The table: life and helpers

O_Data_Table::O_Data_Table() : f_indexes(std::make_unique<o_data_index_list>()) {}

// The indexes go first, while the rows and columns still exist. Rows and columns then pass through
// the Free methods one by one, since their buffers are raw pointers released according to the
// table's flags.
O_Data_Table::~O_Data_Table() {
  f_indexes.reset();
  for (auto& row : f_rows.f_items) Free_Row(row);
  for (auto& column : f_columns.f_items) Free_Column(column);
}

// The buffer is deleted only when free_row_buffer is set; otherwise it remains the responsibility
// of whoever supplied it. The slot in the list stays behind as an empty pointer, and an already
// empty one is accepted.
void O_Data_Table::Free_Row(std::unique_ptr<O_Data_Row>& row) {
  if (row && free_row_buffer) {
    delete row->row_buffer;
    row->row_buffer = nullptr;
  }
  row.reset();
}

void O_Data_Table::Free_Column(std::unique_ptr<O_Data_Column>& column) {
  if (column && free_col_buffer) {
    delete column->col_buffer;
    column->col_buffer = nullptr;
  }
  column.reset();
}

// The column is checked against the row's own cells, so a row shorter than the column list gives
// nullptr. Do not keep the pointer across adding or deleting a column: the row's vector may move
// its cells.
O_Data_Value* O_Data_Table::Cell(int column, int row) const {
  O_Data_Row* r = f_rows.get(row);
  if (!r || column < 0 || column >= static_cast<int>(r->Values.size())) return nullptr;
  return &r->Values[static_cast<std::size_t>(column)];
}

// A row out of range leaves the current row unchanged: with 3 rows, 0 to 2 are accepted and 3 is
// ignored.
void O_Data_Table::Current_Row(int row) {
  if (row >= 0 && row < Rows_Count()) f_current_row = row;
}

// ---------------------------------------------------------------------------------------------
// Columns

O_Data_Column* O_Data_Table::New_Column(std::string_view id, T_Data_Type type, std::string_view fld_name,
                                        T_Logic saved) {
  int index = Get_Col_Index(id);
  // An empty field name is not looked up, because it would match the first column whose Fld_Name
  // is empty and return an unrelated column.
  if (index < 0 && !Trim_Text(fld_name).empty()) index = Get_Col_Index(fld_name);
  // An existing column is returned untouched; the type, field name and saved mark of this call are
  // ignored.
  if (index >= 0) return f_columns.get(index);

  auto column = std::make_unique<O_Data_Column>();
  column->Data_Type = type;
  column->Id = Trim_Upper(id);
  column->Fld_Name = Trim_Upper(fld_name);
  column->saved = saved;
  column->Table = this;
  // Existing rows get their cell at the end, the position the column itself takes below. With 2
  // columns and 5 rows, the new column has index 2 and each row grows from 2 to 3 cells.
  for (auto& row : f_rows.f_items) {
    O_Data_Value value;
    value.init(type);
    row->Values.push_back(std::move(value));
  }
  f_columns.f_items.push_back(std::move(column));
  return f_columns.f_items.back().get();
}

O_Data_Column* O_Data_Table::Add_Column(std::string_view id, T_Data_Type type, std::string_view fld_name) {
  return New_Column(id, type, fld_name, '1');
}

O_Data_Column* O_Data_Table::Add_Column(std::string_view id, T_Data_Type type, std::string_view fld_name,
                                        std::string_view arabic_caption, std::string_view latin_caption) {
  O_Data_Column* column = Add_Column(id, type, fld_name);
  // The captions are replaced even when the column already existed.
  column->Caption.Assign(arabic_caption, latin_caption);
  return column;
}

O_Data_Column* O_Data_Table::Add_Column_not_saved(std::string_view id, T_Data_Type type,
                                                  std::string_view fld_name) {
  return New_Column(id, type, fld_name, '0');
}

O_Data_Column* O_Data_Table::Add_text_Column(std::string_view id) {
  return Add_Column(id, T_Data_Type::IS_TEXT, id);
}

O_Data_Column* O_Data_Table::Add_text_Column(std::string_view id, std::string_view arabic_caption,
                                             std::string_view latin_caption) {
  return Add_Column(id, T_Data_Type::IS_TEXT, id, arabic_caption, latin_caption);
}

O_Data_Column* O_Data_Table::Add_num_Column(std::string_view id) {
  return Add_Column(id, T_Data_Type::IS_NUMBER, id);
}

O_Data_Column* O_Data_Table::Add_date_Column(std::string_view id) {
  return Add_Column(id, T_Data_Type::IS_DATE, id);
}

O_Data_Column* O_Data_Table::Add_logic_Column(std::string_view id) {
  return Add_Column(id, T_Data_Type::IS_LOGIC, id);
}

O_Data_Column* O_Data_Table::Add_text_Column_with_value(std::string_view id, std::string_view text) {
  O_Data_Column* column = Add_text_Column(id);
  // The stored Id is passed on, since the column may have been found by its field name or had its
  // id trimmed and upper-cased.
  init_column_data(column->Id, text);
  return column;
}

O_Data_Column* O_Data_Table::Add_num_Column_with_value(std::string_view id, long double number) {
  O_Data_Column* column = Add_num_Column(id);
  init_column_data(column->Id, Num2Text(number));
  return column;
}

void O_Data_Table::fill_text_column_with_value(std::string_view id, std::string_view text) {
  // IS_TEXT matters only when the column has to be added. An existing column keeps its type, and
  // the loop converts by it: a logic column receives "1" or "0", not the given text.
  O_Data_Column* column = Column_Or_Add(id, T_Data_Type::IS_TEXT);
  const int c = Get_Col_Index(column->Id);
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->Set_AsText(column->Data_Type, text);
}

void O_Data_Table::fill_num_column_with_value(std::string_view id, long double number) {
  O_Data_Column* column = Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  const int c = Get_Col_Index(column->Id);
  // Cell's result is used untested, so every row must hold a cell at this index, as New_Column
  // arranges.
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->Set_AsNum(column->Data_Type, number);
}

// The first column whose id or field name matches wins. If column 0 has id A and field name B,
// looking up "b" gives 0 even when a later column has the id B.
int O_Data_Table::Get_Col_Index(std::string_view id, bool report) const {
  const std::string key = Upper_Text(id);
  for (int i = 0; i < Columns_Count(); ++i) {
    const O_Data_Column* column = f_columns.get(i);
    if (Equal_Upper(column->Id, key) || Equal_Upper(column->Fld_Name, key)) return i;
  }
  if (report) {
    auto& hook = Data_Table_Trace_Hook();
    if (hook) hook("COL ID  " + std::string(id) + " is not exist in Datatable");
  }
  return -1;
}

// Unlike Column_Or_Add, a miss is reported to the trace hook before nullptr is returned.
O_Data_Column* O_Data_Table::Column(std::string_view id) const {
  return f_columns.get(Get_Col_Index(id, true));
}

O_Data_Column* O_Data_Table::Column_Or_Add(std::string_view id, T_Data_Type type) {
  O_Data_Column* column = f_columns.get(Get_Col_Index(id));
  return column ? column : Add_Column(id, type, id);
}

T_Result O_Data_Table::Delete_Column_by_index(int index) {
  // An unknown column is no error: Delete_Column passes -1 here and gets 0.
  if (index < 0 || index >= Columns_Count()) return 0;
  // Erasing the cell shifts the later ones left, just as the column list shifts below. Deleting
  // column 1 of 3 turns index 2 into 1, so column indexes taken earlier must be looked up again.
  for (auto& row : f_rows.f_items) {
    if (index < static_cast<int>(row->Values.size())) row->Values.erase(row->Values.begin() + index);
  }
  auto it = f_columns.f_items.begin() + index;
  // Must come before the erase, which would drop the column without consulting free_col_buffer.
  Free_Column(*it);
  f_columns.f_items.erase(it);
  return 0;
}

T_Result O_Data_Table::Delete_Column(std::string_view id) {
  return Delete_Column_by_index(Get_Col_Index(id));
}

T_Result O_Data_Table::rename_column(std::string_view old_id, std::string_view new_id) {
  return rename_column_by_index(Get_Col_Index(old_id), new_id);
}

T_Result O_Data_Table::rename_column_by_index(int index, std::string_view new_id) {
  O_Data_Column* column = f_columns.get(index);
  if (!column) return -1;
  // Compared before Id changes, or the test would see the new id. Renaming to "amt" turns id QTY
  // with field name QTY into AMT for both, while a differing field name Q1 stays Q1.
  if (column->Fld_Name == column->Id) column->Fld_Name = Trim_Upper(new_id);
  column->Id = Trim_Upper(new_id);
  return 0;
}

// Only adds what is missing: columns already here keep their type, and those unknown to the other
// table stay. Captions are not taken over.
void O_Data_Table::Create_Struct_From_Table(const O_Data_Table& other) {
  for (int i = 0; i < other.Columns_Count(); ++i) {
    const O_Data_Column* column = other.f_columns.get(i);
    if (Get_Col_Index(column->Id) < 0) Add_Column(column->Id, column->Data_Type, column->Fld_Name);
  }
}

void O_Data_Table::create_structure_from_table(const O_Data_Table& other) {
  Create_Struct_From_Table(other);
}

void O_Data_Table::update_structure_from_table(const O_Data_Table& other) {
  Create_Struct_From_Table(other);
}

void O_Data_Table::copy_structure_from_table(const O_Data_Table& other) {
  // Clear runs before the other table is read, so the source must not be this same table.
  Clear();
  Create_Struct_From_Table(other);
}

void O_Data_Table::Create_Struct_From_Flds(const O_Flds& record) {
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    // The field's name serves as both id and field name, so a repeated name yields one column.
    if (field) Add_Column(field->Name(), field->Data_Type(), field->Name());
  }
}

// The record has one empty field per column, named by the column's id; its Fld_Name is not carried
// over. The caller owns the result.
std::unique_ptr<O_Flds> O_Data_Table::columns_as_flds() const {
  auto record = std::make_unique<O_Flds>();
  for (int i = 0; i < Columns_Count(); ++i) {
    const O_Data_Column* column = f_columns.get(i);
    record->Add_empty_Fld(column->Id, column->Data_Type);
  }
  return record;
}

T_Logic O_Data_Table::Empty_col(std::string_view id) const {
  return Empty_col_value(Get_Col_Index(id));
}

// Stops at the first cell that is not empty. An unknown column and a table without rows also
// answer '1', so this cannot tell whether a column exists.
T_Logic O_Data_Table::Empty_col_value(int index) const {
  if (index < 0 || index >= Columns_Count()) return '1';
  for (int r = 0; r < Rows_Count(); ++r) {
    const O_Data_Value* cell = Cell(index, r);
    if (cell && Is_Not_Empty_Value(cell->Value)) return '0';
  }
  return '1';
}

}  // namespace zyl
