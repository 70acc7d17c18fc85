#include "dictionary/detail_class.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/distr_columns.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The value copied into a cell that keeps the column's type (a column read as text stays a number).
void Copy_Keeping_Type(O_Value& target, const O_Value& source) {
  const T_Data_Type type = target.Data_Type();
  target.Assign(&source);
  if (target.Data_Type() != type) {
    const std::string text = target.AsText();
    target.Data_Type(type);
    target.AsText(text);
  }
}

std::string Counter_Text(int number) {
  return Pad_Left(std::to_string(number), U'0', 4);
}

}  // namespace

O_Abs_Detail_Class::O_Abs_Detail_Class(O_Component* owner, std::string_view session_id)
    : O_Abs_Class(owner, session_id) {}

O_Abs_Detail_Class::~O_Abs_Detail_Class() {
  if (Detail_Attr != nullptr && Detail_Attr->Detail_Class() == this) Detail_Attr->Detail_Class(nullptr);
}

void O_Abs_Detail_Class::Create() {
  CreateNew();
}

void O_Abs_Detail_Class::After_Create_Class() {
  Master_Owner = dynamic_cast<O_Abs_Basic_Class*>(Owner());
  O_Abs_Class::After_Create_Class();
}

void O_Abs_Detail_Class::Load_Props() {
  if (Detail_Attr == nullptr) return;
  for (int i = 0; i < Component_Count(); ++i) {
    auto* prop = dynamic_cast<O_Detail_Property*>(Get_Component(i));
    if (prop != nullptr && prop->Detailed_Attributes() == Detail_Attr) Add_Prop(prop);
  }
}

std::string O_Abs_Detail_Class::session_id() const {
  return Master_Owner != nullptr ? Master_Owner->session_id() : O_Abs_Class::session_id();
}

std::string O_Abs_Detail_Class::Owner_Module_Id() const {
  if (Master_Owner != nullptr) {
    const std::string id = Master_Owner->Owner_Module_Id();
    if (!id.empty()) return id;
  }
  return O_Abs_Class::Owner_Module_Id();
}

// ---------------------------------------------------------------------------------------------
// Binding

void O_Abs_Detail_Class::Bind_Attributes(O_Detailed_Attributes* attributes) {
  if (attributes == nullptr) return;
  attributes->Detail_Class(this);
  Detail_Attr = attributes;
  Dict_Id = attributes->Dict_Id;
  Table_Info(attributes->Table_Info());
  Grid_Id = attributes->Grid_Id;
  On_Save_Row = attributes->On_Save_Row;
  On_Delete_Row = attributes->On_Delete_Row;
  Before_Save = attributes->Before_Save;
  After_Save = attributes->After_Save;
  Before_Delete = attributes->Before_Delete;
  After_Delete = attributes->After_Delete;
  Use_Distr = attributes->Use_Distr;
  KeyFldsEvent = attributes->KeyFldsEvent;
  Saved_Flds_Event = attributes->Saved_Flds_Event;
  if (Use_Distr == LOGIC_TRUE) add_distr_columns_to_detail(*this);
  Load_Master_Detail_Props();
  for (int i = 0; i < attributes->KeyProperties().count(); ++i)
    if (const O_PropertyNameItem* item = attributes->KeyProperties().GetItem(i))
      Set_Key_Prop(item->prop_Name);
  for (int i = 0; i < attributes->ExtraProperties().count(); ++i)
    if (const O_PropertyNameItem* item = attributes->ExtraProperties().GetItem(i))
      Set_Extra_Prop(item->prop_Name);
}

void O_Abs_Detail_Class::Load_Master_Detail_Props() {
  auto* master = dynamic_cast<O_Data_Module*>(Owner());
  if (master == nullptr || Detail_Attr == nullptr) return;
  for (int i = 0; i < master->Component_Count(); ++i) {
    auto* prop = dynamic_cast<O_Detail_Property*>(master->Get_Component(i));
    if (prop != nullptr && prop->Detailed_Attributes() == Detail_Attr) Add_Prop(prop);
  }
}

void O_Abs_Detail_Class::Add_Prop(O_Detail_Property* detail_prop) {
  if (detail_prop == nullptr || Get_Prop(detail_prop->Name) != nullptr) return;
  Add(detail_prop);
}

void O_Abs_Detail_Class::Set_Key_Prop(std::string_view prop_id) {
  const std::string name = Trim_Text(prop_id);
  if (!name.empty()) f_key_names.push_back(name);
}

void O_Abs_Detail_Class::Set_Extra_Prop(std::string_view prop_id) {
  const std::string name = Trim_Text(prop_id);
  if (!name.empty()) f_extra_names.push_back(name);
}

// ---------------------------------------------------------------------------------------------
// Key and saved fields

std::unique_ptr<O_Flds> O_Abs_Detail_Class::Key_Flds() {
  if (KeyFldsEvent) {
    auto key = std::make_unique<O_Flds>();
    KeyFldsEvent(*key);
    return key;
  }
  if (Master_Owner == nullptr) return nullptr;
  const auto from_names = [this](const T_Strings& names) {
    auto key = std::make_unique<O_Flds>();
    for (const std::string& name : names)
      if (const O_Abs_Property* prop = Master_Owner->Get_Prop(name))
        key->Add_Fld(prop->Fld_Name(), prop->Value());
    return key;
  };
  if (Detail_Attr != nullptr && !Detail_Attr->Key_Properties.empty())
    return from_names(Detail_Attr->Key_Properties);
  if (!f_key_names.empty()) return from_names(f_key_names);
  return Master_Owner->Key_Flds();
}

void O_Abs_Detail_Class::Add_Saved_Flds(O_Flds& flds) {
  O_Abs_Class::Add_Saved_Flds(flds);
  if (Master_Owner == nullptr) return;
  const auto add_names = [&](const T_Strings& names) {
    for (const std::string& name : names)
      if (const O_Abs_Property* prop = Master_Owner->Get_Prop(name))
        flds.Add_Fld(prop->Fld_Name(), prop->Value());
  };
  add_names(f_extra_names);
  if (Detail_Attr != nullptr) add_names(Detail_Attr->Saved_Properties);
}

// ---------------------------------------------------------------------------------------------
// Columns and cells

const O_Abs_Detail_Class::T_Column_Cache& O_Abs_Detail_Class::Column_Cache() const {
  const O_Prop_List& props = Properties();
  T_Column_Cache& cache = f_column_cache;
  if (!cache.made || cache.version != props.entries_version() ||
      cache.columns.size() != static_cast<std::size_t>(props.count())) {
    cache.columns.clear();
    for (int i = 0; i < props.count(); ++i) cache.columns.push_back(dynamic_cast<O_Detail_Property*>(props.Get_Prop(i)));
    cache.version = props.entries_version();
    cache.made = true;
    cache.saved_made = false;
  }
  return cache;
}

O_Detail_Property* O_Abs_Detail_Class::Get_Column(int index) const {
  const std::vector<O_Detail_Property*>& columns = Column_Cache().columns;
  if (index < 0 || static_cast<std::size_t>(index) >= columns.size()) return nullptr;
  return columns[static_cast<std::size_t>(index)];
}

O_Detail_Property* O_Abs_Detail_Class::Get_Col(std::string_view col_id) const {
  return dynamic_cast<O_Detail_Property*>(Get_Prop(col_id));
}

O_Detail_Property* O_Abs_Detail_Class::Col_By_Fld_Name(std::string_view name) const {
  const std::string wanted = Upper_Text(Trim_Text(name));
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column != nullptr && Upper_Text(column->Fld_Name()) == wanted) return column;
  }
  return nullptr;
}

O_Value* O_Abs_Detail_Class::Get_Cell(std::string_view col_id, int row_no) const {
  O_Detail_Property* column = Get_Col(col_id);
  return column != nullptr ? column->Get_Value(row_no) : nullptr;
}

O_Row_Info* O_Abs_Detail_Class::Get_Row_Info(int row_no) {
  O_Row_Info* info = f_rows.Get_Row_Info(row_no);
  if (info != nullptr) info->row_no = row_no;
  return info;
}

// ---------------------------------------------------------------------------------------------
// Rows in memory

int O_Abs_Detail_Class::Add_Empty_Rows(int count) {
  if (Col_Count() == 0) return 0;
  for (int i = 0; i < Col_Count(); ++i)
    if (O_Detail_Property* column = Get_Column(i)) column->Add_Empty_Cells(count);
  for (int i = 0; i < count; ++i) f_rows.Add_New();
  return Rows_Count();
}

void O_Abs_Detail_Class::Append_Row_From_Flds(const O_Flds& flds, const O_Row_Info* row_info) {
  if (Add_Empty_Row() == 0) return;
  const int row_no = Rows_Count() - 1;
  if (O_Row_Info* info = Get_Row_Info(row_no)) info->Assign(row_info);
  fill_row_from_flds(row_no, flds);
}

void O_Abs_Detail_Class::fill_row_from_flds(int row_no, const O_Flds& flds) {
  if (O_Row_Info* info = Get_Row_Info(row_no)) {
    const O_Fld* serial = flds.Fld_Is_Exist("S_SERIAL");
    if (serial != nullptr && !Trim_Text(serial->AsText()).empty()) {
      // A serial names a stored row.
      info->Exist(LOGIC_TRUE);
      info->Row_Key = Trim_Text(serial->AsText());
    }
  }
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr || column->Fld_Name().empty()) continue;
    const O_Fld* fld = flds.Fld_Is_Exist(column->Fld_Name());
    O_Value* cell = column->Get_Value(row_no);
    if (fld != nullptr && cell != nullptr) Copy_Keeping_Type(*cell, fld->Value());
  }
}

void O_Abs_Detail_Class::Insert_Detail_Values(int row_no, const O_Flds& flds) {
  if (Col_Count() == 0 || row_no < 0 || row_no > Rows_Count()) return;
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr || column->Insert_Cell(row_no) == nullptr) continue;
    const O_Fld* fld = column->Fld_Name().empty() ? nullptr : flds.Fld_Is_Exist(column->Fld_Name());
    const O_Value& source = fld != nullptr ? fld->Value() : column->Value();
    Copy_Keeping_Type(*column->Get_Value(row_no), source);
    Copy_Keeping_Type(*column->Get_Swap_Value(row_no), source);
  }
  f_rows.insert(row_no, new O_Row_Info());
}

void O_Abs_Detail_Class::Update_Detail_Value(int row_no, const O_Fld& fld) {
  O_Detail_Property* column = Col_By_Fld_Name(fld.Name());
  if (column == nullptr) return;
  if (O_Value* cell = column->Get_Value(row_no)) Copy_Keeping_Type(*cell, fld.Value());
}

void O_Abs_Detail_Class::Update_Detail_Values(int row_no, const O_Flds& flds) {
  for (int i = 0; i < flds.count(); ++i)
    if (const O_Fld* fld = flds.Get(i)) Update_Detail_Value(row_no, *fld);
}

void O_Abs_Detail_Class::Swap_Rows(int index, int index2) {
  O_Row_Info* first = f_rows.Get_Row_Info(index);
  O_Row_Info* second = f_rows.Get_Row_Info(index2);
  if (first == nullptr || second == nullptr || index == index2) return;
  // The stored flag goes with the serial, which stays with its position (a row's serial names the
  // stored row that the position's values are written to).
  std::swap(first->Active, second->Active);
  std::swap(first->Changed, second->Changed);
  std::swap(first->Deleted, second->Deleted);
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr) continue;
    O_Value* a = column->Get_Value(index);
    O_Value* b = column->Get_Value(index2);
    if (a == nullptr || b == nullptr) continue;
    // The cells of a column share its type. A text is assigned as it is held, and a number is held
    // as the text its setter wrote: exchanging the held texts is what assigning each from the other
    // gives, without a value made and converted per cell (a voucher saved orders its lines by this).
    const T_Data_Type type = a->Data_Type();
    if (type == b->Data_Type() &&
        (type == T_Data_Type::IS_TEXT || type == T_Data_Type::IS_MEMO || type == T_Data_Type::IS_UNKNOWN ||
         type == T_Data_Type::IS_TABLE || type == T_Data_Type::IS_NUMBER)) {
      if (a->Text() == b->Text()) continue;
      const std::string held = a->Text();
      a->Text(b->Text());
      b->Text(held);
      continue;
    }
    O_Value kept(a->Data_Type());
    kept.Assign(a);
    a->Assign(b);
    b->Assign(&kept);
  }
}

void O_Abs_Detail_Class::Delete_Detail(int index) {
  for (int i = 0; i < Col_Count(); ++i)
    if (O_Detail_Property* column = Get_Column(i)) column->Delete_Cell(index);
  if (Col_Count() > 0 && index >= 0 && index < Rows_Count()) f_rows.delete_free(index);
}

void O_Abs_Detail_Class::Mark_Delete(int row_no) {
  if (O_Row_Info* info = f_rows.Get_Row_Info(row_no)) info->Deleted = LOGIC_TRUE;
}

std::unique_ptr<O_Flds> O_Abs_Detail_Class::Get_Row(int index) const {
  auto row = std::make_unique<O_Flds>();
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr || column->Fld_Name().empty()) continue;
    if (const O_Value* cell = column->Get_Value(index)) row->Add_Fld(column->Fld_Name(), *cell);
  }
  return row;
}

std::unique_ptr<O_Flds> O_Abs_Detail_Class::Get_Saved_Row(int index) const {
  auto row = std::make_unique<O_Flds>();
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr || column->Fld_Name().empty() || column->Saved != LOGIC_TRUE) continue;
    if (const O_Value* cell = column->Get_Value(index)) row->Add_Fld(column->Fld_Name(), *cell);
  }
  return row;
}

std::vector<O_Detail_Property*> O_Abs_Detail_Class::Saved_Columns() const {
  // The answer depends only on the columns, their saved flags and their field names.
  const T_Column_Cache& cache = Column_Cache();
  const auto same_facts = [&cache]() {
    if (cache.saved_from.size() != cache.columns.size()) return false;
    for (std::size_t i = 0; i < cache.columns.size(); ++i) {
      const O_Detail_Property* column = cache.columns[i];
      if (column == nullptr) continue;
      if (cache.saved_from[i].first != column->Saved || cache.saved_from[i].second != column->Fld_Name()) return false;
    }
    return true;
  };
  if (cache.saved_made && same_facts()) return cache.saved;
  std::vector<O_Detail_Property*> columns = Find_Saved_Columns();
  T_Column_Cache& kept = f_column_cache;
  kept.saved_from.assign(kept.columns.size(), {LOGIC_FALSE, std::string()});
  for (std::size_t i = 0; i < kept.columns.size(); ++i)
    if (const O_Detail_Property* column = kept.columns[i]) kept.saved_from[i] = {column->Saved, column->Fld_Name()};
  kept.saved = columns;
  kept.saved_made = true;
  return columns;
}

std::vector<O_Detail_Property*> O_Abs_Detail_Class::Find_Saved_Columns() const {
  std::vector<O_Detail_Property*> columns;
  // The names taken, compared as a record compares them (trimmed, upper case), found by a hash of
  // their key: this runs at every save.
  std::vector<std::string_view> taken;
  std::vector<int> slots(64);  // index in taken + 1, 0 when free
  while (slots.size() < 4 * static_cast<std::size_t>(Col_Count())) slots.resize(2 * slots.size());
  const std::size_t mask = slots.size() - 1;
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (Upper_Byte(a[i]) != Upper_Byte(b[i])) return false;
    return true;
  };
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr || column->Fld_Name().empty() || column->Saved != LOGIC_TRUE) continue;
    const std::string_view key = Trimmed_Name(column->Fld_Name());
    // A blank name is never found in a record, so each such column is added (as Add_Fld does).
    if (key.empty()) {
      columns.push_back(column);
      continue;
    }
    std::size_t hash = 14695981039346656037ull;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(Upper_Byte(c))) * 1099511628211ull;
    std::size_t slot = hash & mask;
    bool seen = false;
    for (; slots[slot] != 0; slot = (slot + 1) & mask)
      if (same(taken[static_cast<std::size_t>(slots[slot] - 1)], key)) {
        seen = true;
        break;
      }
    if (seen) continue;
    taken.push_back(key);
    slots[slot] = static_cast<int>(taken.size());
    columns.push_back(column);
  }
  return columns;
}

std::unique_ptr<O_Flds> O_Abs_Detail_Class::Get_Saved_Row(int index,
                                                          const std::vector<O_Detail_Property*>& columns) const {
  auto row = std::make_unique<O_Flds>();
  row->reserve(static_cast<int>(columns.size()));
  for (O_Detail_Property* column : columns) {
    const O_Value* cell = column->Get_Value(index);
    // A column without this row's cell leaves the name to a later column, as Add_Fld would.
    if (cell == nullptr) return Get_Saved_Row(index);
    // The names are known to differ: each field goes in without looking for its name first.
    auto field = O_Fld::Create(column->Fld_Name(), cell->Data_Type());
    field->Value().Assign(cell);
    row->Add_Force(std::move(field));
  }
  return row;
}

T_Strings O_Abs_Detail_Class::Get_Rows_Row_Key_List() const {
  T_Strings keys;
  for (int i = 0; i < f_rows.count(); ++i)
    if (const O_Row_Info* info = f_rows.Get_Row_Info(i); info != nullptr && !info->Row_Key.empty())
      keys.push_back(info->Row_Key);
  return keys;
}

T_Logic O_Abs_Detail_Class::Empty_Row(int row_no) {
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column != nullptr && column->Empty_Data(row_no) != LOGIC_TRUE) return LOGIC_FALSE;
  }
  return LOGIC_TRUE;
}

int O_Abs_Detail_Class::Search4Row(const O_Flds& flds, int start_row) const {
  for (int row = std::max(start_row, 0); row < f_rows.count(); ++row)
    if (Get_Row(row)->Flds_Matched(flds) == LOGIC_TRUE) return row;
  return -1;
}

int O_Abs_Detail_Class::Value_Index(const O_Flds& cols_flds) const {
  for (int row = 0; row < f_rows.count(); ++row) {
    bool matched = true;
    for (int i = 0; i < cols_flds.count() && matched; ++i) {
      const O_Fld* fld = cols_flds.Get(i);
      if (fld == nullptr) continue;
      O_Detail_Property* column = Get_Col(fld->Name());
      if (column == nullptr) {
        Trace_Msg("Column " + fld->Name() + " is not exit in method Value Index");
        matched = false;
      } else {
        matched = column->Get_AsText(row) == fld->AsText();
      }
    }
    if (matched) return row;
  }
  return -1;
}

int O_Abs_Detail_Class::Get_Columns_Index(std::string_view columns, std::string_view col_values) const {
  T_Strings names;
  T_Strings values;
  Split_Text(columns, ";", names);
  Split_Text(col_values, ";", values);
  if (names.empty()) return 0;
  O_Flds record;
  for (std::size_t i = 0; i < names.size(); ++i)
    record.Add_Text_Fld(Trim_Text(names[i]), i < values.size() ? values[i] : std::string());
  return Value_Index(record);
}

void O_Abs_Detail_Class::Fill_Counter_Col(O_Detail_Property* column) {
  if (column == nullptr) return;
  for (int row = 0; row < column->Cells_Count(); ++row) column->Set_AsText(row, Counter_Text(row + 1));
}

void O_Abs_Detail_Class::Append_Detail(O_Detail_Link* other) {
  auto* source = dynamic_cast<O_Abs_Detail_Class*>(other);
  if (source == nullptr || source == this) return;
  for (int row = 0; row < source->Rows_Count(); ++row) {
    if (source->Empty_Row(row) == LOGIC_TRUE) continue;
    int target = Rows_Count() - 1;
    if (target < 0 || Empty_Row(target) != LOGIC_TRUE) {
      if (Add_Empty_Row() == 0) return;
      target = Rows_Count() - 1;
    }
    for (int i = 0; i < Col_Count(); ++i) {
      O_Detail_Property* column = Get_Column(i);
      O_Detail_Property* from = column != nullptr ? source->Get_Col(column->Name) : nullptr;
      if (from == nullptr) continue;
      const O_Value* value = from->Get_Value(row);
      O_Value* cell = column->Get_Value(target);
      if (value != nullptr && cell != nullptr) Copy_Keeping_Type(*cell, *value);
    }
  }
  copy_distr_values(*source, *this);
}

// ---------------------------------------------------------------------------------------------
// Conversion to and from an in-memory table

void O_Abs_Detail_Class::detail2data_table(O_Data_Table& data_table) {
  data_table.Clear();
  // Columns carry the property's field name (its name when it has none), which is what
  // data_table2detail matches, so a table made here converts back.
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column == nullptr) continue;
    data_table.Add_Column(column->Name, column->Data_Type(),
                          column->Fld_Name().empty() ? std::string_view(column->Name) : column->Fld_Name());
  }
  for (int row = 0; row < Rows_Count(); ++row) {
    const int table_row = data_table.Add_Empty_Row() - 1;
    for (int i = 0; i < Col_Count(); ++i)
      if (O_Detail_Property* column = Get_Column(i))
        data_table.Set_Cell_AsText(column->Name, table_row, column->Get_AsText(row));
  }
  data_table.Id = Upper_Text(Trim_Text(Name));
}

void O_Abs_Detail_Class::data_table2detail(const O_Data_Table& data_table) {
  Init_Data();
  for (int row = 0; row < data_table.Rows_Count(); ++row) Add_Empty_Row();
  for (int c = 0; c < data_table.Columns_Count(); ++c) {
    const O_Data_Column* table_column = data_table.Get_Column_Item(c);
    if (table_column == nullptr) continue;
    O_Detail_Property* column = Col_By_Fld_Name(table_column->Fld_Name);
    if (column == nullptr) column = Get_Col(table_column->Id);
    if (column == nullptr) continue;
    for (int row = 0; row < data_table.Rows_Count(); ++row)
      column->Set_AsText(row, data_table.Get_Cell_AsText(table_column->Id, row));
  }
}

// ---------------------------------------------------------------------------------------------
// State of the loaded rows

void O_Abs_Detail_Class::Init_Data() {
  for (int i = 0; i < Col_Count(); ++i)
    if (O_Detail_Property* column = Get_Column(i)) column->Values().Clear();
  f_rows.clear_data();
  Record_Key.clear();
}

void O_Abs_Detail_Class::Init_Rows_Info() {
  for (int i = 0; i < f_rows.count(); ++i)
    if (O_Row_Info* info = f_rows.Get_Row_Info(i)) info->init();
}

void O_Abs_Detail_Class::Swap_Data() {
  O_Abs_Class::Swap_Data();
}

void O_Abs_Detail_Class::Init_Swap_Data() {
  O_Abs_Class::Init_Swap_Data();
}

T_Logic O_Abs_Detail_Class::Row_Data_Changed_From_Swap_Data(int row_no) {
  for (int i = 0; i < Col_Count(); ++i) {
    O_Detail_Property* column = Get_Column(i);
    if (column != nullptr && column->Cell_Data_Changed_From_Swap(row_no) == LOGIC_TRUE) return LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// Disk

T_Logic O_Abs_Detail_Class::Disk2Class_By_Flds(const O_Flds& keys) {
  Init_Data();
  const O_Table_Info* table = Table_Info();
  if (table == nullptr) return LOGIC_TRUE;

  const std::string filter =
      Detail_Attr != nullptr ? Trim_Text(Detail_Attr->Sql_Retrieve_Filter) : std::string();
  // Lines come back in the order they were saved: by the counter column when one is stored, then by
  // serial, so two loads of one document never show its lines in different orders.
  O_Flds order;
  if (Detail_Attr != nullptr && Detail_Attr->Counter_Col != nullptr &&
      Detail_Attr->Counter_Col->Saved == LOGIC_TRUE && !Detail_Attr->Counter_Col->Fld_Name().empty())
    order.Add_Text_Fld(Detail_Attr->Counter_Col->Fld_Name(), "");
  order.Add_Text_Fld("S_SERIAL", "");

  O_Query query;
  // The retrieve filter replaces the key condition.
  const T_Result result =
      Select_Recs_Info(session_id(), table, filter.empty() ? &keys : nullptr, &query, filter, false, &order);
  if (result == DATA_NOT_EXIST) return LOGIC_TRUE;
  // A read that failed is not an empty document: saying "no lines" could let a save drop them.
  if (result != 0) return LOGIC_FALSE;
  O_Row_Info loaded;
  loaded.Active = LOGIC_TRUE;
  loaded.Changed = LOGIC_FALSE;
  loaded.Deleted = LOGIC_FALSE;
  loaded.Exist(LOGIC_TRUE);
  for (query.First(); !query.Eof(); query.Next()) {
    const std::unique_ptr<O_Flds> row = query.Flds();
    Append_Row_From_Flds(*row, &loaded);
  }
  Init_Swap_Data();
  query.Close();
  return LOGIC_TRUE;
}

T_Logic O_Abs_Detail_Class::Disk2Class_By_Key() {
  const std::unique_ptr<O_Flds> key = Key_Flds();
  const O_Flds empty;
  return Disk2Class_By_Flds(key ? *key : empty);
}

T_Logic O_Abs_Detail_Class::Fire(const T_Logic_Event& event) const {
  T_Logic answer = LOGIC_TRUE;
  if (event) event(answer);
  return answer;
}

T_Result O_Abs_Detail_Class::Save2Disk() {
  struct Clear_Saved {
    O_Flds& flds;
    ~Clear_Saved() { flds.clear_data(); }
  } clear_saved{Saved_Flds()};
  if (Detail_Attr != nullptr && Detail_Attr->Counter_Col != nullptr &&
      Get_Col(Detail_Attr->Counter_Col->Name))
    Fill_Counter_Col(Detail_Attr->Counter_Col);
  if (Fire(Before_Save) != LOGIC_TRUE) return OPERATION_REFUSED;
  if (Table_Info() == nullptr && Rows_Count() > 0) return QUERY_CANNOT_OPEN;
  // A run of new lines goes to the table in one statement, in row order; a deleted or stored line
  // is written in its turn, after the new lines before it. A row event may look at the lines stored
  // before its own, so with one every line is written in turn.
  std::vector<int> new_rows;
  std::vector<std::unique_ptr<O_Flds>> new_flds;
  // The master's part of a run of new rows is made once for the run: nothing runs between them
  // that could change the master (a row written or deleted in its turn, with its events, ends it).
  std::unique_ptr<O_Flds> master_part;
  std::vector<O_Detail_Property*> saved_columns;
  // The master's fields whose names no saved column has (compared as a record compares names):
  // a row holding every saved column takes exactly these from the master part, appended without
  // looking each name up again in every row.
  std::vector<const O_Fld*> master_only;
  // Where such a row holds ADD_DATE and S_SERIAL (-1: it has none), as a record finds a name: the
  // first field whose trimmed name matches regardless of case.
  int add_date_at = -1;
  int serial_at = -1;
  std::vector<std::string> serials;  // of the new rows, in their order
  const auto find_master_only = [&]() {
    master_only.clear();
    T_Master_Only_Memo& memo = f_master_only_memo;
    const auto same_names = [&]() {
      if (!memo.made || memo.column_names.size() != saved_columns.size() ||
          memo.master_names.size() != static_cast<std::size_t>(master_part->count()))
        return false;
      for (std::size_t c = 0; c < saved_columns.size(); ++c)
        if (saved_columns[c]->Fld_Name() != memo.column_names[c]) return false;
      for (int i = 0; i < master_part->count(); ++i) {
        const O_Fld* field = master_part->Get(i);
        if (field == nullptr || field->fld_Name != memo.master_names[static_cast<std::size_t>(i)]) return false;
      }
      return true;
    };
    if (same_names()) {
      for (int i : memo.master_only) master_only.push_back(master_part->Get(i));
      add_date_at = memo.add_date_at;
      serial_at = memo.serial_at;
      return;
    }
    memo.made = false;
    memo.master_only.clear();
    // A master field whose name a saved column has (compared as a record compares names; the master
    // part holds each name once, being made by Add_Flds) is the column's; the others are the master's
    // own.
    for (int i = 0; i < master_part->count(); ++i) {
      const O_Fld* field = master_part->Get(i);
      if (field == nullptr) continue;
      const bool taken = !Trimmed_Name(field->fld_Name).empty() &&
                         std::any_of(saved_columns.begin(), saved_columns.end(), [&](const O_Detail_Property* column) {
                           return Same_Name_Key(column->Fld_Name(), field->fld_Name);
                         });
      if (!taken) {
        master_only.push_back(field);
        memo.master_only.push_back(i);
      }
    }
    add_date_at = serial_at = -1;
    int at = 0;
    const auto place = [&](std::string_view name) {
      if (add_date_at < 0 && Same_Name_Key(name, "ADD_DATE")) add_date_at = at;
      if (serial_at < 0 && Same_Name_Key(name, "S_SERIAL")) serial_at = at;
      ++at;
    };
    for (const O_Detail_Property* column : saved_columns) place(column->Fld_Name());
    for (const O_Fld* field : master_only) place(field->fld_Name);
    // Kept only when every master field is there to be named (a nil field is passed over above).
    memo.column_names.clear();
    memo.master_names.clear();
    for (const O_Detail_Property* column : saved_columns) memo.column_names.push_back(column->Fld_Name());
    bool whole = true;
    for (int i = 0; i < master_part->count(); ++i) {
      const O_Fld* field = master_part->Get(i);
      whole = whole && field != nullptr;
      memo.master_names.push_back(field != nullptr ? field->fld_Name : std::string());
    }
    memo.add_date_at = add_date_at;
    memo.serial_at = serial_at;
    memo.made = whole;
  };
  // A run of rows whose every saved column has its cell, beside a master part that names no
  // parameter, is written from the cells themselves: no record is made for it. Such a row holds its
  // saved columns' cells, the master's own fields, ADD_DATE and S_SERIAL where it has none (the
  // names and places the record of the row would have).
  T_Value_Rows value_rows;
  std::vector<std::unique_ptr<O_Value>> row_values;  // the serials given here and the run's ADD_DATE
  bool master_by_value = false;    // the master part names no parameter
  const O_Value* today = nullptr;
  const auto start_value_rows = [&]() {
    value_rows.names.clear();
    for (const O_Detail_Property* column : saved_columns) value_rows.names.push_back(column->Fld_Name());
    for (const O_Fld* field : master_only) value_rows.names.push_back(field->fld_Name);
    if (add_date_at < 0) value_rows.names.push_back("ADD_DATE");
    if (serial_at < 0) value_rows.names.push_back("S_SERIAL");
    master_by_value = std::none_of(master_only.begin(), master_only.end(),
                                   [](const O_Fld* field) { return field->Param_Ref; });
    today = nullptr;
  };
  // The row's values when it can go by value; false (nothing kept) when it cannot.
  const auto add_value_row = [&](int row) {
    if (!master_by_value) return false;
    std::vector<const O_Value*> values;
    values.reserve(value_rows.names.size());
    for (O_Detail_Property* column : saved_columns) {
      const O_Value* cell = column->Get_Value(row);
      if (cell == nullptr) return false;
      values.push_back(cell);
    }
    // A serial column's cell is changed in the copy a record would hold, which only a plain text
    // type leaves as the serial given.
    const O_Value* given = serial_at >= 0 ? values[static_cast<std::size_t>(serial_at)] : nullptr;
    std::string serial = given != nullptr ? Trim_Text(given->AsText()) : std::string();
    if (serial.empty() && given != nullptr && given->Data_Type() != T_Data_Type::IS_TEXT) return false;
    for (const O_Fld* field : master_only) values.push_back(&field->Value());
    if (add_date_at < 0) {
      if (today == nullptr) {
        O_Value& date = *row_values.emplace_back(std::make_unique<O_Value>(T_Data_Type::IS_TEXT));
        date.AsText(Today_Greg_Text());
        today = &date;
      }
      values.push_back(today);
    }
    if (serial.empty()) {
      serial = new_record_serial(session_id());
      O_Value& stored = *row_values.emplace_back(std::make_unique<O_Value>(T_Data_Type::IS_TEXT));
      stored.AsText(serial);
      if (given != nullptr)
        values[static_cast<std::size_t>(serial_at)] = &stored;
      else
        values.push_back(&stored);
    }
    value_rows.rows.push_back(std::move(values));
    serials.push_back(std::move(serial));
    return true;
  };
  const auto write_new_rows = [&]() -> T_Result {
    T_Result result = 0;
    if (!value_rows.rows.empty()) {
      result = Add_Value_Rows_Info(session_id(), Owner_Module_Id(), Table_Info(), value_rows);
    } else if (!new_flds.empty()) {
      std::vector<O_Flds*> records;
      for (const std::unique_ptr<O_Flds>& flds : new_flds) records.push_back(flds.get());
      result = Add_Recs_Info(session_id(), Owner_Module_Id(), Table_Info(), records);
    }
    // The serial each row was given stays its serial: the record layer fills only an empty one.
    if (result == 0)
      for (std::size_t i = 0; i < new_rows.size(); ++i)
        if (O_Row_Info* info = Get_Row_Info(new_rows[i])) {
          info->Exist(LOGIC_TRUE);
          info->Row_Key = std::move(serials[i]);
        }
    master_part.reset();
    master_only.clear();
    value_rows.rows.clear();
    row_values.clear();
    today = nullptr;
    new_rows.clear();
    new_flds.clear();
    serials.clear();
    return result;
  };
  for (int row = 0; row < Rows_Count(); ++row) {
    const O_Row_Info* info = f_rows.Get_Row_Info(row);
    const bool is_new = info == nullptr || (info->Deleted != LOGIC_TRUE && info->Row_Key.empty());
    if (is_new && !On_Save_Row) {
      if (!master_part) {
        master_part = Master_Part_To_Save();
        saved_columns = Saved_Columns();
        find_master_only();
        start_value_rows();
      }
      // A run keeps the road it started on; a row that cannot go by value ends a run by value.
      if (new_flds.empty() && add_value_row(row)) {
        new_rows.push_back(row);
        if (new_rows.size() >= kNew_Rows_Per_Write)
          if (const T_Result result = write_new_rows(); result != 0) return result;
        continue;
      }
      if (!value_rows.rows.empty()) {
        if (const T_Result result = write_new_rows(); result != 0) return result;
        master_part = Master_Part_To_Save();
        saved_columns = Saved_Columns();
        find_master_only();
        start_value_rows();
      }
      std::unique_ptr<O_Flds> flds = Get_Saved_Row(row, saved_columns);
      if (flds->count() == static_cast<int>(saved_columns.size())) {
        flds->reserve(flds->count() + static_cast<int>(master_only.size()));
        for (const O_Fld* field : master_only) {
          auto copy = O_Fld::Create(field->fld_Name, field->Data_Type());
          copy->Value().Assign(&field->Value());
          flds->Add_Force(std::move(copy));
        }
        serials.push_back(Prepare_New_Row_At(*flds, add_date_at, serial_at));
      } else {
        flds->Add_Flds(*master_part);  // a row without some column's cell: names looked up as ever
        serials.push_back(Prepare_New_Row(*flds));
      }
      new_rows.push_back(row);
      new_flds.push_back(std::move(flds));
      if (new_rows.size() >= kNew_Rows_Per_Write)
        if (const T_Result result = write_new_rows(); result != 0) return result;
      continue;
    }
    if (const T_Result result = write_new_rows(); result != 0) return result;
    if (const T_Result result = Save_One_Detail(row); result != 0) return result;
  }
  if (const T_Result result = write_new_rows(); result != 0) return result;
  if (Fire(After_Save) == LOGIC_FALSE) return OPERATION_REFUSED;
  return 0;
}

std::unique_ptr<O_Flds> O_Abs_Detail_Class::Master_Part_To_Save() {
  auto part = std::make_unique<O_Flds>();
  if (const std::unique_ptr<O_Flds> key = Key_Flds()) part->Add_Flds(*key);
  // The added fields are taken only where the part has no field of their name yet: without a
  // saved-fields event, adding them to the part itself does exactly that, with one copy instead of
  // two. An event is handed a record of its own, as always.
  if (!Saved_Flds_Event) {
    Add_Saved_Flds(*part);
  } else {
    O_Flds added;
    Add_Saved_Flds(added);
    part->Add_Flds(added);
  }
  part->Add_Flds(Saved_Flds());
  return part;
}

std::unique_ptr<O_Flds> O_Abs_Detail_Class::Row_To_Save(int row_no, const O_Flds* master_part,
                                                        const std::vector<O_Detail_Property*>* saved_columns) {
  std::unique_ptr<O_Flds> flds = saved_columns != nullptr ? Get_Saved_Row(row_no, *saved_columns) : Get_Saved_Row(row_no);
  if (master_part != nullptr) {
    flds->Add_Flds(*master_part);
    return flds;
  }
  flds->Add_Flds(*Master_Part_To_Save());
  return flds;
}

std::string O_Abs_Detail_Class::Prepare_New_Row(O_Flds& flds) {
  flds.Add_Text_Fld("ADD_DATE", Today_Greg_Text());
  // A serial the row event gave is kept (as the record layer keeps a given one).
  std::string serial = Trim_Text(flds.get_text("S_SERIAL"));
  if (serial.empty()) {
    serial = new_record_serial(session_id());
    flds.put_Text_Fld("S_SERIAL", serial);
  }
  return serial;
}

std::string O_Abs_Detail_Class::Prepare_New_Row_At(O_Flds& flds, int add_date_at, int serial_at) {
  if (add_date_at < 0) flds.Add_Force(O_Fld::Create_Text("ADD_DATE", Today_Greg_Text()));
  O_Fld* given = serial_at >= 0 ? flds.Get(serial_at) : nullptr;
  std::string serial = given != nullptr ? Trim_Text(given->AsText()) : std::string();
  if (serial.empty()) {
    serial = new_record_serial(session_id());
    if (given != nullptr) {
      given->AsText(serial);
    } else {
      flds.Add_Force(O_Fld::Create_Text("S_SERIAL", serial));
    }
  }
  return serial;
}

T_Result O_Abs_Detail_Class::Save_One_Detail(int row_no) {
  if (Table_Info() == nullptr) return QUERY_CANNOT_OPEN;
  const O_Row_Info* info = f_rows.Get_Row_Info(row_no);
  if (info != nullptr && info->Deleted == LOGIC_TRUE) return Delete_Row_From_Disk(row_no);
  std::unique_ptr<O_Flds> flds = Row_To_Save(row_no);
  return Save_Row(*flds, row_no);
}

T_Result O_Abs_Detail_Class::Save_Row(O_Flds& flds, int row_no) {
  O_Row_Info* info = Get_Row_Info(row_no);
  if (On_Save_Row) On_Save_Row(info, flds);
  const std::string sid = session_id();
  // A stored line is updated in its own row, which must still be there: a line deleted elsewhere
  // fails the save instead of silently staying gone.
  if (info != nullptr && !info->Row_Key.empty())
    return Update_Own_Row(sid, Table_Info(), flds, info->Row_Key);
  const std::string serial = Prepare_New_Row(flds);
  const T_Result result = Add_Rec_Info(sid, Owner_Module_Id(), Table_Info(), flds);
  if (result == 0 && info != nullptr) {
    info->Exist(LOGIC_TRUE);
    info->Row_Key = serial;
  }
  return result;
}

void O_Abs_Detail_Class::Fire_Delete_Row(int row_no) {
  if (!On_Delete_Row) return;
  O_Row_Info* info = Get_Row_Info(row_no);
  std::unique_ptr<O_Flds> row = Get_Row(row_no);
  On_Delete_Row(info, *row);
}

T_Result O_Abs_Detail_Class::Delete_Row_From_Disk(int row_no) {
  Fire_Delete_Row(row_no);
  O_Row_Info* info = Get_Row_Info(row_no);
  // A row without a serial was never stored: deleting "its" key and counter could only hit another,
  // saved line that took that counter after renumbering.
  if (info == nullptr || info->Row_Key.empty()) return 0;
  const T_Result result = Delete_Serial_Rec_Info(session_id(), Table_Info(), info->Row_Key);
  if (result == 0) info->Exist(LOGIC_FALSE);
  return result;
}

T_Result O_Abs_Detail_Class::Del_From_Disk() {
  if (Fire(Before_Delete) != LOGIC_TRUE) return OPERATION_REFUSED;
  for (int row = 0; row < Rows_Count(); ++row) Fire_Delete_Row(row);
  const std::unique_ptr<O_Flds> key = Key_Flds();
  const T_Result result = Delete_Rec_Info(session_id(), Table_Info(), key.get());
  if (result != 0) return result;
  // A refusal after the rows went fails the document's unit of work, which puts them back.
  if (Fire(After_Delete) == LOGIC_FALSE) return OPERATION_REFUSED;
  return 0;
}

void O_Abs_Detail_Class::Keep_Rows_State() {
  f_kept_rows.clear();
  for (int i = 0; i < f_rows.count(); ++i) {
    const O_Row_Info* info = f_rows.Get_Row_Info(i);
    f_kept_rows.emplace_back(info != nullptr ? info->Exist() : LOGIC_FALSE,
                             info != nullptr ? info->Row_Key : std::string());
  }
}

void O_Abs_Detail_Class::Restore_Rows_State() {
  for (int i = 0; i < f_rows.count() && i < static_cast<int>(f_kept_rows.size()); ++i) {
    O_Row_Info* info = f_rows.Get_Row_Info(i);
    if (info == nullptr) continue;
    info->Exist(f_kept_rows[static_cast<std::size_t>(i)].first);
    info->Row_Key =
        info->Exist() == LOGIC_TRUE ? f_kept_rows[static_cast<std::size_t>(i)].second : std::string();
  }
}

}  // namespace zyl
