// The in-memory table's cells: read and written by column id and row, by row and column number, as
// value objects, through the current row and as parameters in a cell, and whole rows to and from field
// records.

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
// Cells by column id and row

std::string O_Data_Table::Get_Cell_AsText(std::string_view id, int row) const {
  // An unknown id arrives here as column -1 and reads as an empty text. Get_Value_astext takes the
  // row first and the column second, the reverse of this method's own id and row, and both are
  // plain ints, so a swap would compile unnoticed.
  return Get_Value_astext(row, Get_Col_Index(id));
}

void O_Data_Table::Set_Cell_AsText(std::string_view id, int row, std::string_view text) {
  Set_Value_astext(row, Get_Col_Index(id), text);
}

long double O_Data_Table::Get_Cell_AsNum(std::string_view id, int row) const {
  return Get_Value_asnum(row, Get_Col_Index(id));
}

void O_Data_Table::Set_Cell_AsNum(std::string_view id, int row, long double number) {
  Set_Value_asnum(row, Get_Col_Index(id), number);
}

long long O_Data_Table::Get_Cell_AsInt(std::string_view id, int row) const {
  // Reads through the number view and cuts off the fraction, so a cell whose number is 7.9 gives
  // 7.
  return Num2Int(Get_Cell_AsNum(id, row));
}

void O_Data_Table::Set_Cell_AsInt(std::string_view id, int row, long long number) {
  // The number view decides what is stored: a number or text column gets the digits, a date column
  // gets the date text for that serial, and a memo column ignores the write.
  Set_Cell_AsNum(id, row, static_cast<long double>(number));
}

std::string O_Data_Table::Get_Cell_AsDate(std::string_view id, int row) const {
  const int c = Get_Col_Index(id);
  // The cell is checked before the column's type is read. With c at -1 there is no cell, so
  // f_columns.get(c), which would be nil, is not dereferenced.
  const O_Data_Value* cell = Cell(c, row);
  return cell ? cell->Get_AsDate(f_columns.get(c)->Data_Type) : std::string();
}

void O_Data_Table::Set_Cell_AsDate(std::string_view id, int row, std::string_view date_text) {
  const int c = Get_Col_Index(id);
  if (O_Data_Value* cell = Cell(c, row)) cell->Set_AsDate(f_columns.get(c)->Data_Type, date_text);
}

T_Logic O_Data_Table::Get_Cell_AsLogic(std::string_view id, int row) const {
  return Get_Value_aslogic(row, Get_Col_Index(id));
}

void O_Data_Table::Set_Cell_AsLogic(std::string_view id, int row, T_Logic logic) {
  Set_Value_aslogic(row, Get_Col_Index(id), logic);
}

bool O_Data_Table::Get_Cell_Asboolean(std::string_view id, int row) const {
  // Only the character '1' counts as true; the '0' read from a missing cell therefore gives false.
  return Get_Cell_AsLogic(id, row) == '1';
}

void O_Data_Table::Set_Cell_Asboolean(std::string_view id, int row, bool value) {
  Set_Cell_AsLogic(id, row, Boolean2Logic(value));
}

// ---------------------------------------------------------------------------------------------
// Cells that add their column

std::string O_Data_Table::Get_Text(std::string_view id, int row) {
  // The column is added before the row is looked at, so even a read can widen the table, and does
  // so for a row out of range. Adding a column also ends the validity of cell pointers taken
  // earlier with Get_Data_value. The same holds for the other methods of this group.
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  return Get_Cell_AsText(id, row);
}

void O_Data_Table::Set_Text(std::string_view id, int row, std::string_view text) {
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  Set_Cell_AsText(id, row, text);
}

long double O_Data_Table::Get_Num(std::string_view id, int row) {
  // Whichever call comes first fixes the column's type. After Get_Num on a new id the column is
  // text, and a later Set_Num on that id finds it and stores the number as text instead of adding
  // a number column.
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  return Get_Cell_AsNum(id, row);
}

void O_Data_Table::Set_Num(std::string_view id, int row, long double number) {
  Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  Set_Cell_AsNum(id, row, number);
}

long long O_Data_Table::Get_Int(std::string_view id, int row) {
  Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  return Get_Cell_AsInt(id, row);
}

void O_Data_Table::Set_Int(std::string_view id, int row, long long number) {
  Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  Set_Cell_AsInt(id, row, number);
}

std::string O_Data_Table::Get_Date(std::string_view id, int row) {
  Column_Or_Add(id, T_Data_Type::IS_DATE);
  return Get_Cell_AsDate(id, row);
}

void O_Data_Table::Set_Date(std::string_view id, int row, std::string_view date_text) {
  Column_Or_Add(id, T_Data_Type::IS_DATE);
  Set_Cell_AsDate(id, row, date_text);
}

T_Logic O_Data_Table::Get_Logic(std::string_view id, int row) {
  Column_Or_Add(id, T_Data_Type::IS_LOGIC);
  return Get_Cell_AsLogic(id, row);
}

void O_Data_Table::Set_Logic(std::string_view id, int row, T_Logic logic) {
  Column_Or_Add(id, T_Data_Type::IS_LOGIC);
  Set_Cell_AsLogic(id, row, logic);
}

bool O_Data_Table::Get_boolean(std::string_view id, int row) {
  return Get_Logic(id, row) == '1';
}

void O_Data_Table::Set_boolean(std::string_view id, int row, bool value) {
  Set_Logic(id, row, Boolean2Logic(value));
}

long double O_Data_Table::add_Num(std::string_view id, int row, long double n) {
  Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  // The sum is returned as computed, not read back from the cell. With 5 in the cell and n = 2 it
  // stores and returns 7; for a row out of range the read gives 0 and the write is ignored, so the
  // result is n itself.
  const long double result = Get_Cell_AsNum(id, row) + n;
  Set_Cell_AsNum(id, row, result);
  return result;
}

long double O_Data_Table::subtract_Num(std::string_view id, int row, long double n) {
  // Adds the negated amount, so a cell of 10 less 3 becomes 10 + (-3) = 7, with the same handling
  // of columns and rows as add_Num.
  return add_Num(id, row, -n);
}

// ---------------------------------------------------------------------------------------------
// Cells by row and column number

std::string O_Data_Table::Get_Value_astext(int row, int column) const {
  // Cell takes the column first and the row second, the opposite of this method's parameters. A
  // nil cell stands for a bad row or a bad column alike, so one test covers both and also guards
  // the type look-up below.
  const O_Data_Value* cell = Cell(column, row);
  return cell ? cell->Get_AsText(f_columns.get(column)->Data_Type) : std::string();
}

long double O_Data_Table::Get_Value_asnum(int row, int column) const {
  const O_Data_Value* cell = Cell(column, row);
  return cell ? cell->Get_AsNum(f_columns.get(column)->Data_Type) : 0;
}

T_Logic O_Data_Table::Get_Value_aslogic(int row, int column) const {
  const O_Data_Value* cell = Cell(column, row);
  return cell ? cell->Get_AsLogic(f_columns.get(column)->Data_Type) : '0';
}

void O_Data_Table::Set_Value_astext(int row, int column, std::string_view text) {
  // The type always comes from the column and is handed to the cell, which does not know its own
  // type. Passing another type would store text in a form that later reads of this column do not
  // expect.
  if (O_Data_Value* cell = Cell(column, row)) cell->Set_AsText(f_columns.get(column)->Data_Type, text);
}

void O_Data_Table::Set_Value_asnum(int row, int column, long double number) {
  if (O_Data_Value* cell = Cell(column, row)) cell->Set_AsNum(f_columns.get(column)->Data_Type, number);
}

void O_Data_Table::Set_Value_aslogic(int row, int column, T_Logic logic) {
  if (O_Data_Value* cell = Cell(column, row)) cell->Set_AsLogic(f_columns.get(column)->Data_Type, logic);
}

// ---------------------------------------------------------------------------------------------
// Cell objects

O_Data_Value* O_Data_Table::Get_Data_value(std::string_view id, int row) const {
  return Cell(Get_Col_Index(id), row);
}

O_Data_Value* O_Data_Table::Get_Data_value_by_index(int column, int row) const {
  return Cell(column, row);
}

void O_Data_Table::Set_Data_value(std::string_view id, int row, const O_Data_Value* value) {
  Set_Data_value_by_index(Get_Col_Index(id), row, value);
}

void O_Data_Table::Set_Data_value_by_index(int column, int row, const O_Data_Value* value) {
  O_Data_Value* cell = Cell(column, row);
  // Copies the stored text as it is, without conversion between column types. The source should
  // come from a column whose text form this column can read; a date text copied into a number
  // column, for instance, stays a date text.
  if (cell && value) cell->Value = value->Value;
}

std::unique_ptr<O_Value> O_Data_Table::Get_Cell_Value(std::string_view id, int row) const {
  const int c = Get_Col_Index(id);
  const O_Data_Value* cell = Cell(c, row);
  // A missing cell still yields a value object, so the caller can't tell it from an empty text
  // cell by testing for nil.
  if (!cell) return O_Value::Create(T_Data_Type::IS_TEXT);
  const T_Data_Type type = f_columns.get(c)->Data_Type;
  auto value = O_Value::Create(type);
  switch (type) {
    case T_Data_Type::IS_TEXT:
      value->AsText(cell->Get_AsText(type));
      break;
    case T_Data_Type::IS_NUMBER:
      value->AsNum(cell->Get_AsNum(type));
      break;
    case T_Data_Type::IS_MEMO:
      value->Text(cell->Value);
      break;
    case T_Data_Type::IS_DATE:
      value->AsDate(cell->Get_AsDate(type));
      break;
    case T_Data_Type::IS_LOGIC:
      value->AsLogic(cell->Get_AsLogic(type));
      break;
    // For other column types the value stays as O_Value::Create made it.
    default:
      break;
  }
  return value;
}

namespace {

// Writes an O_Value into a cell through the view of the value's own type.
void Write_Value(O_Data_Value& cell, T_Data_Type column_type, const O_Value& value) {
  // Two types are at work: the value's type picks the setter, and the column's type then decides
  // the stored text. A logic '1' written to a number column is stored as "1", while a number
  // written to a memo column is dropped, since memo cells accept text writes only.
  switch (value.Data_Type()) {
    case T_Data_Type::IS_TEXT:
      cell.Set_AsText(column_type, value.AsText());
      break;
    case T_Data_Type::IS_NUMBER:
      cell.Set_AsNum(column_type, value.AsNum());
      break;
    case T_Data_Type::IS_MEMO:
      // Memo text goes through the text setter because that is the one write a memo column
      // accepts.
      cell.Set_AsText(column_type, value.Text());
      break;
    case T_Data_Type::IS_DATE:
      // The column may not be a date column: text and number columns keep the date text as it is,
      // a logic column stores "0", and a memo column ignores it.
      cell.Set_AsDate(column_type, value.AsDate());
      break;
    case T_Data_Type::IS_LOGIC:
      cell.Set_AsLogic(column_type, value.AsLogic());
      break;
    default:
      break;
  }
}

}  // namespace

T_Result O_Data_Table::Set_Cell_Value(std::string_view id, int row, const O_Value& value) {
  // The row is checked before the column is added, so a bad row leaves the structure untouched,
  // unlike Set_Text and its group. The check also matters for the unguarded dereference of the
  // cell below.
  if (row < 0 || row >= Rows_Count()) return INVALID_ROW_NO;
  Column_Or_Add(id, value.Data_Type());
  // The position is looked up after the add, because a new column has none before it. An existing
  // column keeps its own type, which may differ from the value's, so the type is read from the
  // column and not from the value.
  const int c = Get_Col_Index(id);
  Write_Value(*Cell(c, row), f_columns.get(c)->Data_Type, value);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The current row

std::string O_Data_Table::Get_AsText(std::string_view id) const {
  // The current row can be -1 or past the end after navigation; the cell methods then read neutral
  // and ignore writes, so this group needs no range test of its own.
  return Get_Cell_AsText(id, f_current_row);
}
void O_Data_Table::Set_AsText(std::string_view id, std::string_view text) {
  Set_Cell_AsText(id, f_current_row, text);
}
std::string O_Data_Table::Get_Asmemo(std::string_view id) const {
  return Get_Cell_AsText(id, f_current_row);
}
void O_Data_Table::Set_Asmemo(std::string_view id, std::string_view text) {
  Set_Cell_AsText(id, f_current_row, text);
}
long double O_Data_Table::Get_AsNum(std::string_view id) const {
  return Get_Cell_AsNum(id, f_current_row);
}
void O_Data_Table::Set_AsNum(std::string_view id, long double number) {
  Set_Cell_AsNum(id, f_current_row, number);
}
long long O_Data_Table::Get_AsInt(std::string_view id) const {
  return Get_Cell_AsInt(id, f_current_row);
}
void O_Data_Table::Set_AsInt(std::string_view id, long long number) {
  Set_Cell_AsInt(id, f_current_row, number);
}
std::string O_Data_Table::Get_AsDate(std::string_view id) const {
  return Get_Cell_AsDate(id, f_current_row);
}
void O_Data_Table::Set_AsDate(std::string_view id, std::string_view date_text) {
  Set_Cell_AsDate(id, f_current_row, date_text);
}
T_Logic O_Data_Table::Get_AsLogic(std::string_view id) const {
  return Get_Cell_AsLogic(id, f_current_row);
}
bool O_Data_Table::Get_Asboolean(std::string_view id) const {
  return Get_Cell_Asboolean(id, f_current_row);
}
void O_Data_Table::Set_AsLogic(std::string_view id, T_Logic logic) {
  Set_Cell_AsLogic(id, f_current_row, logic);
}
void O_Data_Table::Set_Asboolean(std::string_view id, bool value) {
  Set_Cell_Asboolean(id, f_current_row, value);
}

void O_Data_Table::Set_Current_value(std::string_view id, const O_Value& value) {
  const int c = Get_Col_Index(id);
  // Unlike Set_Cell_Value this adds no column and reports nothing: with an unknown id or no valid
  // current row the value is dropped.
  if (O_Data_Value* cell = Cell(c, f_current_row)) Write_Value(*cell, f_columns.get(c)->Data_Type, value);
}

namespace {

// Fills a field of the column's type from a cell: texts and memos as text, numbers as numbers, dates
// as dates, logic as T_Logic.
void Cell_To_Fld(const O_Data_Value& cell, T_Data_Type type, O_Fld& field) {
  // Here the column's type drives the copy, and the field must have been created with that same
  // type, as both callers do.
  switch (type) {
    case T_Data_Type::IS_TEXT:
      field.AsText(cell.Get_AsText(type));
      break;
    case T_Data_Type::IS_MEMO:
      // Memo text is set on the field's value object directly from the stored text, as in
      // Get_Cell_Value.
      field.Value().Text(cell.Value);
      break;
    case T_Data_Type::IS_NUMBER:
      field.AsNum(cell.Get_AsNum(type));
      break;
    case T_Data_Type::IS_DATE:
      field.AsDate(cell.Get_AsDate(type));
      break;
    case T_Data_Type::IS_LOGIC:
      field.AsLogic(cell.Get_AsLogic(type));
      break;
    default:
      break;
  }
}

}  // namespace

std::unique_ptr<O_Fld> O_Data_Table::Get_Fld(std::string_view id) const {
  const int c = Get_Col_Index(id);
  const O_Data_Column* column = f_columns.get(c);
  if (!column) return nullptr;
  // The field is created with the id as the caller passed it, which may be the column's Fld_Name
  // or differ in case; Row_As_Flds uses the column's own Id instead.
  auto field = O_Fld::Create(id, column->Data_Type);
  if (const O_Data_Value* cell = Cell(c, f_current_row)) Cell_To_Fld(*cell, column->Data_Type, *field);
  return field;
}

// ---------------------------------------------------------------------------------------------
// Parameters in a cell

void O_Data_Table::set_text_param(std::string_view id, std::string_view param, std::string_view value,
                                  int row) {
  // The whole cell is parsed, changed in memory and written back, so its text must be in parameter
  // form throughout. For a row out of range the parse starts from an empty text and the final
  // write is ignored, though the column is still added.
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  o_param_list params;
  params.ini2param(Text2Lines(Get_Cell_AsText(id, row)));
  params.put_param(param, value);
  Set_Cell_AsText(id, row, List2Text(params.param2ini(), "\r\n"));
}

std::string O_Data_Table::get_text_param(std::string_view id, std::string_view param, int row) {
  // Asking for a parameter adds the text column when it is unknown, which is why this getter is
  // not const.
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  o_param_list params;
  params.ini2param(Text2Lines(Get_Cell_AsText(id, row)));
  return params.get_param_text(param);
}

// ---------------------------------------------------------------------------------------------
// Records

namespace {

// Shared by the three record builders. It appends one field per chosen column in column order and
// does not empty the record first, so a caller reusing a record must clear it beforehand.
void Fill_Record(const O_Data_Table& table, int row, bool saved_only, O_Flds& record) {
  for (int c = 0; c < table.Columns_Count(); ++c) {
    const O_Data_Column* column = table.Get_Column_Item(c);
    if (saved_only && column->saved != '1') continue;
    auto field = O_Fld::Create(column->Id, column->Data_Type);
    // Without a cell the field is added empty, so a row out of range still gives a record with the
    // full set of fields.
    if (const O_Data_Value* cell = table.Get_Data_value_by_index(c, row))
      Cell_To_Fld(*cell, column->Data_Type, *field);
    record.Add_Force(std::move(field));
  }
}

}  // namespace

std::unique_ptr<O_Flds> O_Data_Table::Row_As_Flds(int row) const {
  auto record = std::make_unique<O_Flds>();
  Fill_Record(*this, row, false, *record);
  return record;
}

std::unique_ptr<O_Flds> O_Data_Table::Row_As_saved_Flds(int row) const {
  auto record = std::make_unique<O_Flds>();
  Fill_Record(*this, row, true, *record);
  return record;
}

void O_Data_Table::copy_Row2Flds(int row, O_Flds& record) const {
  record.clear_data();
  // The saved filter is off, so helper columns are copied too.
  Fill_Record(*this, row, false, record);
}

int O_Data_Table::Add_Row_From_Flds(const O_Flds& record) {
  // Add_Empty_Row returns the new count, so the row's number is one less: a table of 3 rows
  // returns 4 and the new row is 3.
  const int row = Add_Empty_Row() - 1;
  Update_Row_With_Flds(row, record);
  return row;
}

void O_Data_Table::Update_Row_With_Flds(int row, const O_Flds& record) {
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    // The result code is ignored. With a row out of range each call stops at its row check, so no
    // cell is written and no column is added.
    if (field) Set_Cell_Value(field->Name(), row, field->Value());
  }
}

T_Result O_Data_Table::fill_row_from_flds(const O_Flds& record, int row) {
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    if (!field) continue;
    // Done without a row check, so the columns are added even when the row is out of range and the
    // text writes are ignored; the method returns 0 then as well.
    Column_Or_Add(field->Name(), field->Data_Type());
    // The field's text is taken whatever its type, and the column's text setter interprets it.
    // Update_Row_With_Flds instead writes through the view of the field's own type, so the two can
    // store different texts when field and column types differ.
    Set_Cell_AsText(field->Name(), row, field->AsText());
  }
  return 0;
}

std::unique_ptr<O_Flds_list> O_Data_Table::data_table2flds_list() const {
  auto list = std::make_unique<O_Flds_list>();
  // The empty prefix leaves the record ids unset.
  fill_data_table2flds_list({}, *list);
  return list;
}

void O_Data_Table::fill_data_table2flds_list(std::string_view prefix, O_Flds_list& list) const {
  if (Columns_Count() == 0) return;
  for (int r = 0; r < Rows_Count(); ++r) {
    auto record = Row_As_Flds(r);
    // Rows count from 0 but ids from 1, so with prefix "INV" row 0 becomes "INV_1" and row 9
    // "INV_10".
    if (!prefix.empty()) record->id = std::string(prefix) + "_" + std::to_string(r + 1);
    list.Add(std::move(record));
  }
}

void O_Data_Table::flds_list2data_table(const O_Flds_list& list) {
  if (list.count() == 0) return;
  // Columns the first record names are created up front; fields found only in later records add
  // theirs as those rows are filled, giving earlier rows a fresh cell. Existing rows and columns
  // are kept, so the records are appended.
  if (const O_Flds* first = list.Get(0)) Create_Struct_From_Flds(*first);
  for (int i = 0; i < list.count(); ++i) {
    // Nil entries are skipped without a row, so row numbers can fall behind list positions.
    if (const O_Flds* record = list.Get(i)) Add_Row_From_Flds(*record);
  }
}

}  // namespace zyl
