#include "database/data_table.h"

#include <algorithm>
#include <utility>

#include "database/data_table_search.h"
#include "database/fields.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

std::function<void(const std::string&)>& Data_Table_Trace_Hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

namespace {

T_Logic Logic_Of(bool value) {
  return value ? '1' : '0';
}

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

void O_Data_Value::Set_AsInt(T_Data_Type type, long long number) {
  Set_AsNum(type, static_cast<long double>(number));
}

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

O_Data_Table::~O_Data_Table() {
  f_indexes.reset();
  for (auto& row : f_rows.f_items) Free_Row(row);
  for (auto& column : f_columns.f_items) Free_Column(column);
}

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

O_Data_Value* O_Data_Table::Cell(int column, int row) const {
  O_Data_Row* r = f_rows.get(row);
  if (!r || column < 0 || column >= static_cast<int>(r->Values.size())) return nullptr;
  return &r->Values[static_cast<std::size_t>(column)];
}

void O_Data_Table::Current_Row(int row) {
  if (row >= 0 && row < Rows_Count()) f_current_row = row;
}

// ---------------------------------------------------------------------------------------------
// Columns

O_Data_Column* O_Data_Table::New_Column(std::string_view id, T_Data_Type type, std::string_view fld_name,
                                        T_Logic saved) {
  int index = Get_Col_Index(id);
  if (index < 0 && !Trim_Text(fld_name).empty()) index = Get_Col_Index(fld_name);
  if (index >= 0) return f_columns.get(index);

  auto column = std::make_unique<O_Data_Column>();
  column->Data_Type = type;
  column->Id = Trim_Upper(id);
  column->Fld_Name = Trim_Upper(fld_name);
  column->saved = saved;
  column->Table = this;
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
  init_column_data(column->Id, text);
  return column;
}

O_Data_Column* O_Data_Table::Add_num_Column_with_value(std::string_view id, long double number) {
  O_Data_Column* column = Add_num_Column(id);
  init_column_data(column->Id, Num2Text(number));
  return column;
}

void O_Data_Table::fill_text_column_with_value(std::string_view id, std::string_view text) {
  O_Data_Column* column = Column_Or_Add(id, T_Data_Type::IS_TEXT);
  const int c = Get_Col_Index(column->Id);
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->Set_AsText(column->Data_Type, text);
}

void O_Data_Table::fill_num_column_with_value(std::string_view id, long double number) {
  O_Data_Column* column = Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  const int c = Get_Col_Index(column->Id);
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->Set_AsNum(column->Data_Type, number);
}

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

O_Data_Column* O_Data_Table::Column(std::string_view id) const {
  return f_columns.get(Get_Col_Index(id, true));
}

O_Data_Column* O_Data_Table::Column_Or_Add(std::string_view id, T_Data_Type type) {
  O_Data_Column* column = f_columns.get(Get_Col_Index(id));
  return column ? column : Add_Column(id, type, id);
}

T_Result O_Data_Table::Delete_Column_by_index(int index) {
  if (index < 0 || index >= Columns_Count()) return 0;
  for (auto& row : f_rows.f_items) {
    if (index < static_cast<int>(row->Values.size())) row->Values.erase(row->Values.begin() + index);
  }
  auto it = f_columns.f_items.begin() + index;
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
  if (column->Fld_Name == column->Id) column->Fld_Name = Trim_Upper(new_id);
  column->Id = Trim_Upper(new_id);
  return 0;
}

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
  Clear();
  Create_Struct_From_Table(other);
}

void O_Data_Table::Create_Struct_From_Flds(const O_Flds& record) {
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    if (field) Add_Column(field->Name(), field->Data_Type(), field->Name());
  }
}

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

T_Logic O_Data_Table::Empty_col_value(int index) const {
  if (index < 0 || index >= Columns_Count()) return '1';
  for (int r = 0; r < Rows_Count(); ++r) {
    const O_Data_Value* cell = Cell(index, r);
    if (cell && Is_Not_Empty_Value(cell->Value)) return '0';
  }
  return '1';
}

// ---------------------------------------------------------------------------------------------
// Cells by column id and row

std::string O_Data_Table::Get_Cell_AsText(std::string_view id, int row) const {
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
  return Num2Int(Get_Cell_AsNum(id, row));
}

void O_Data_Table::Set_Cell_AsInt(std::string_view id, int row, long long number) {
  Set_Cell_AsNum(id, row, static_cast<long double>(number));
}

std::string O_Data_Table::Get_Cell_AsDate(std::string_view id, int row) const {
  const int c = Get_Col_Index(id);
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
  return Get_Cell_AsLogic(id, row) == '1';
}

void O_Data_Table::Set_Cell_Asboolean(std::string_view id, int row, bool value) {
  Set_Cell_AsLogic(id, row, Logic_Of(value));
}

// ---------------------------------------------------------------------------------------------
// Cells that add their column

std::string O_Data_Table::Get_Text(std::string_view id, int row) {
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  return Get_Cell_AsText(id, row);
}

void O_Data_Table::Set_Text(std::string_view id, int row, std::string_view text) {
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  Set_Cell_AsText(id, row, text);
}

long double O_Data_Table::Get_Num(std::string_view id, int row) {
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
  Set_Logic(id, row, Logic_Of(value));
}

long double O_Data_Table::add_Num(std::string_view id, int row, long double n) {
  Column_Or_Add(id, T_Data_Type::IS_NUMBER);
  const long double result = Get_Cell_AsNum(id, row) + n;
  Set_Cell_AsNum(id, row, result);
  return result;
}

long double O_Data_Table::subtract_Num(std::string_view id, int row, long double n) {
  return add_Num(id, row, -n);
}

// ---------------------------------------------------------------------------------------------
// Cells by row and column number

std::string O_Data_Table::Get_Value_astext(int row, int column) const {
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
  if (cell && value) cell->Value = value->Value;
}

std::unique_ptr<O_Value> O_Data_Table::Get_Cell_Value(std::string_view id, int row) const {
  const int c = Get_Col_Index(id);
  const O_Data_Value* cell = Cell(c, row);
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
    default:
      break;
  }
  return value;
}

namespace {

// Writes an O_Value into a cell through the view of the value's own type.
void Write_Value(O_Data_Value& cell, T_Data_Type column_type, const O_Value& value) {
  switch (value.Data_Type()) {
    case T_Data_Type::IS_TEXT:
      cell.Set_AsText(column_type, value.AsText());
      break;
    case T_Data_Type::IS_NUMBER:
      cell.Set_AsNum(column_type, value.AsNum());
      break;
    case T_Data_Type::IS_MEMO:
      cell.Set_AsText(column_type, value.Text());
      break;
    case T_Data_Type::IS_DATE:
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
  if (row < 0 || row >= Rows_Count()) return INVALID_ROW_NO;
  Column_Or_Add(id, value.Data_Type());
  const int c = Get_Col_Index(id);
  Write_Value(*Cell(c, row), f_columns.get(c)->Data_Type, value);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The current row

std::string O_Data_Table::Get_AsText(std::string_view id) const {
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
  if (O_Data_Value* cell = Cell(c, f_current_row)) Write_Value(*cell, f_columns.get(c)->Data_Type, value);
}

namespace {

// Fills a field of the column's type from a cell: texts and memos as text, numbers as numbers, dates
// as dates, logic as T_Logic.
void Cell_To_Fld(const O_Data_Value& cell, T_Data_Type type, O_Fld& field) {
  switch (type) {
    case T_Data_Type::IS_TEXT:
      field.AsText(cell.Get_AsText(type));
      break;
    case T_Data_Type::IS_MEMO:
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
  auto field = O_Fld::Create(id, column->Data_Type);
  if (const O_Data_Value* cell = Cell(c, f_current_row)) Cell_To_Fld(*cell, column->Data_Type, *field);
  return field;
}

// ---------------------------------------------------------------------------------------------
// Parameters in a cell

void O_Data_Table::set_text_param(std::string_view id, std::string_view param, std::string_view value,
                                  int row) {
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  o_param_list params;
  params.ini2param(Text2Lines(Get_Cell_AsText(id, row)));
  params.put_param(param, value);
  Set_Cell_AsText(id, row, List2Text(params.param2ini(), "\r\n"));
}

std::string O_Data_Table::get_text_param(std::string_view id, std::string_view param, int row) {
  Column_Or_Add(id, T_Data_Type::IS_TEXT);
  o_param_list params;
  params.ini2param(Text2Lines(Get_Cell_AsText(id, row)));
  return params.get_param_text(param);
}

// ---------------------------------------------------------------------------------------------
// Rows and navigation

namespace {

std::unique_ptr<O_Data_Row> New_Row(const O_Data_Column_List& columns) {
  auto row = std::make_unique<O_Data_Row>();
  row->Values.resize(static_cast<std::size_t>(columns.count()));
  for (int c = 0; c < columns.count(); ++c)
    row->Values[static_cast<std::size_t>(c)].init(columns.get(c)->Data_Type);
  return row;
}

}  // namespace

int O_Data_Table::Add_Empty_Row() {
  f_rows.f_items.push_back(New_Row(f_columns));
  return Rows_Count();
}

T_Result O_Data_Table::Insert_Empty_Row(int before_row) {
  const int at = std::clamp(before_row, 0, Rows_Count());
  f_rows.f_items.insert(f_rows.f_items.begin() + at, New_Row(f_columns));
  return 0;
}

void O_Data_Table::Delete_Record(int row) {
  if (row < 0 || row >= Rows_Count()) return;
  auto it = f_rows.f_items.begin() + row;
  Free_Row(*it);
  f_rows.f_items.erase(it);
}

void O_Data_Table::Delete_Current_Record() {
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
  std::swap(f_rows.f_items[static_cast<std::size_t>(a)], f_rows.f_items[static_cast<std::size_t>(b)]);
}

T_Logic O_Data_Table::Empty_Row(int row) const {
  const O_Data_Row* r = f_rows.get(row);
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
  for (int r = 0; r < Rows_Count(); ++r) Cell(c, r)->init(f_columns.get(c)->Data_Type);
}

void O_Data_Table::First() {
  f_current_row = Rows_Count() == 0 ? -1 : 0;
}

void O_Data_Table::Last() {
  f_current_row = Rows_Count() == 0 ? 0 : Rows_Count() - 1;
}

void O_Data_Table::Next(int n) {
  if (f_current_row < Rows_Count()) f_current_row = std::min(f_current_row + n, Rows_Count());
}

void O_Data_Table::Prior(int n) {
  if (f_current_row >= 0) f_current_row = std::max(f_current_row - n, 0);
}

T_Logic O_Data_Table::Eof() const {
  return Logic_Of(Rows_Count() == 0 || f_current_row >= Rows_Count());
}

T_Logic O_Data_Table::Bof() const {
  return Logic_Of(Rows_Count() == 0 || f_current_row < 0);
}

long double O_Data_Table::Column_Sum(std::string_view id) const {
  const int c = Get_Col_Index(id);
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
// Records

namespace {

void Fill_Record(const O_Data_Table& table, int row, bool saved_only, O_Flds& record) {
  for (int c = 0; c < table.Columns_Count(); ++c) {
    const O_Data_Column* column = table.Get_Column_Item(c);
    if (saved_only && column->saved != '1') continue;
    auto field = O_Fld::Create(column->Id, column->Data_Type);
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
  Fill_Record(*this, row, false, record);
}

int O_Data_Table::Add_Row_From_Flds(const O_Flds& record) {
  const int row = Add_Empty_Row() - 1;
  Update_Row_With_Flds(row, record);
  return row;
}

void O_Data_Table::Update_Row_With_Flds(int row, const O_Flds& record) {
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    if (field) Set_Cell_Value(field->Name(), row, field->Value());
  }
}

T_Result O_Data_Table::fill_row_from_flds(const O_Flds& record, int row) {
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    if (!field) continue;
    Column_Or_Add(field->Name(), field->Data_Type());
    Set_Cell_AsText(field->Name(), row, field->AsText());
  }
  return 0;
}

std::unique_ptr<O_Flds_list> O_Data_Table::data_table2flds_list() const {
  auto list = std::make_unique<O_Flds_list>();
  fill_data_table2flds_list({}, *list);
  return list;
}

void O_Data_Table::fill_data_table2flds_list(std::string_view prefix, O_Flds_list& list) const {
  if (Columns_Count() == 0) return;
  for (int r = 0; r < Rows_Count(); ++r) {
    auto record = Row_As_Flds(r);
    if (!prefix.empty()) record->id = std::string(prefix) + "_" + std::to_string(r + 1);
    list.Add(std::move(record));
  }
}

void O_Data_Table::flds_list2data_table(const O_Flds_list& list) {
  if (list.count() == 0) return;
  if (const O_Flds* first = list.Get(0)) Create_Struct_From_Flds(*first);
  for (int i = 0; i < list.count(); ++i) {
    if (const O_Flds* record = list.Get(i)) Add_Row_From_Flds(*record);
  }
}

// ---------------------------------------------------------------------------------------------
// Copies

int O_Data_Table::Append_row_from_Data_Table(const O_Data_Table& other, int row) {
  const int target = Add_Empty_Row() - 1;
  for (int c = 0; c < Columns_Count(); ++c) {
    const O_Data_Value* source = other.Cell(other.Get_Col_Index(f_columns.get(c)->Id), row);
    if (source) Cell(c, target)->Value = source->Value;
  }
  return target;
}

void O_Data_Table::Append_from_Table(const O_Data_Table& other) {
  if (&other == this) return;
  Create_Struct_From_Table(other);
  for (int r = 0; r < other.Rows_Count(); ++r) Append_row_from_Data_Table(other, r);
}

void O_Data_Table::Assign2table(O_Data_Table& target) const {
  if (&target == this) return;
  target.Clear();
  target.Append_from_Table(*this);
}

void O_Data_Table::Append_Data_Table(O_Data_Table& other) {
  if (&other == this) return;
  // Pairs of (own column, other's column) for the ids both share.
  std::vector<std::pair<int, int>> shared;
  for (int c = 0; c < Columns_Count(); ++c) {
    const int o = other.Get_Col_Index(f_columns.get(c)->Id);
    if (o >= 0) shared.emplace_back(c, o);
  }
  if (shared.empty()) return;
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
  const int columns = std::min(Columns_Count(), other.Columns_Count());
  for (int r = 0; r < other.Rows_Count(); ++r) {
    const int target = Add_Empty_Row() - 1;
    for (int c = 0; c < columns; ++c) Cell(c, target)->Value = other.Cell(c, r)->Value;
  }
}

void O_Data_Table::col_data2text_list(std::string_view id, T_Strings& list) const {
  const int c = Get_Col_Index(id);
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

O_Data_Table& Spare_Data_Table() {
  static O_Data_Table table;
  return table;
}

// ---------------------------------------------------------------------------------------------
// o_data_table_list

O_Data_Table* o_data_table_list::Get(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<O_Data_Table*>(get_obj(index));
}

int o_data_table_list::get_data_table_index(std::string_view id) const {
  const std::string key = Upper_Text(id);
  for (int i = 0; i < count(); ++i) {
    const O_Data_Table* table = Get(i);
    if (table && Upper_Text(table->Id) == key) return i;
  }
  return -1;
}

O_Data_Table* o_data_table_list::get_data_table(std::string_view id) const {
  return Get(get_data_table_index(id));
}

int o_data_table_list::get_comp_data_table_index(std::string_view company, std::string_view id) const {
  const std::string key = Upper_Text(id);
  for (int i = 0; i < count(); ++i) {
    const O_Data_Table* table = Get(i);
    if (table && Upper_Text(table->Id) == key && table->comp_Id == company) return i;
  }
  return -1;
}

O_Data_Table* o_data_table_list::get_comp_data_table(std::string_view company, std::string_view id) const {
  return Get(get_comp_data_table_index(company, id));
}

T_Result o_data_table_list::add_data_table(O_Data_Table* table) {
  if (!table || get_data_table_index(table->Id) >= 0) return CODE_EXISTS_IN_TABLE;
  add(table);
  return 0;
}

T_Result o_data_table_list::add_comp_data_table(std::string_view company, O_Data_Table* table) {
  if (!table || get_comp_data_table_index(company, table->Id) >= 0) return CODE_EXISTS_IN_TABLE;
  table->comp_Id = std::string(company);
  add(table);
  return 0;
}

T_Result o_data_table_list::replace_data_table(O_Data_Table* table) {
  if (!table) return CODE_EXISTS_IN_TABLE;
  const int index = get_data_table_index(table->Id);
  if (index >= 0) {
    if (Get(index) == table) return 0;
    delete_free(index);
  }
  return add_data_table(table);
}

T_Result o_data_table_list::replace_comp_data_table(std::string_view company, O_Data_Table* table) {
  if (!table) return CODE_EXISTS_IN_TABLE;
  const int index = get_comp_data_table_index(company, table->Id);
  if (index >= 0) {
    if (Get(index) == table) return 0;
    delete_free(index);
  }
  return add_comp_data_table(company, table);
}

T_Result o_data_table_list::remove_data_table(std::string_view id) {
  const int index = get_data_table_index(id);
  if (index < 0) return CODE_EXISTS_IN_TABLE;
  Delete(index);
  return 0;
}

T_Result o_data_table_list::delete_free_data_table(std::string_view id) {
  const int index = get_data_table_index(id);
  if (index < 0) return CODE_EXISTS_IN_TABLE;
  delete_free(index);
  return 0;
}

T_Result o_data_table_list::delete_comp_data_table(std::string_view company, std::string_view id) {
  const int index = get_comp_data_table_index(company, id);
  if (index < 0) return CODE_EXISTS_IN_TABLE;
  delete_free(index);
  return 0;
}

T_Result o_data_table_list::rename_table(std::string_view old_id, std::string_view new_id) {
  O_Data_Table* table = get_data_table(old_id);
  if (!table) return DATA_NOT_EXIST;
  table->Id = Upper_Text(new_id);
  return 0;
}

}  // namespace zyl
