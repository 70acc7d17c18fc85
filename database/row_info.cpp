#include "database/row_info.h"

#include <cmath>
#include <limits>

#include "foundation/block_pool.h"
#include "foundation/scramble.h"
#include "foundation/sys_params.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Record locations

void O_Rec_Location::init() {
  row_no = -1;
  Bookmark.reset();
}

O_Rec_Location* o_rec_location_list::get_item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<O_Rec_Location*>(get_obj(index));
}

void o_rec_location_list::Delete_free(int index) {
  if (index >= 0 && index < count()) delete_free(index);
}

// ---------------------------------------------------------------------------------------------
// Row states

void* O_Row_Info::operator new(std::size_t size) { return Pooled_New<O_Row_Info>(size); }

void O_Row_Info::operator delete(void* info, std::size_t size) { Pooled_Delete<O_Row_Info>(info, size); }

O_Row_Info::O_Row_Info() = default;

O_Rec_Location& O_Row_Info::Location() {
  if (!f_location) f_location = std::make_unique<O_Rec_Location>();
  return *f_location;
}

O_Row_Info::~O_Row_Info() = default;

void O_Row_Info::Exist(T_Logic value) {
  if (value == f_exist) return;
  f_exist = value;
  if (value == '0') Row_Key.clear();
}

void O_Row_Info::init() {
  Active = '1';
  Changed = '0';
  Exist('0');
  Deleted = '0';
  Buffer.reset();
  Row_Key.clear();
  if (f_location) f_location->init();
}

void O_Row_Info::Assign(const O_Row_Info* other) {
  if (!other) return;
  Active = other->Active;
  Changed = other->Changed;
  Exist(other->Exist());
  Deleted = other->Deleted;
}

O_Rows_Info::~O_Rows_Info() {
  clear_data();
}

O_Row_Info* O_Rows_Info::Other_Row_Info(O_Plain_Object* entry) { return dynamic_cast<O_Row_Info*>(entry); }

void O_Rows_Info::Set_Row_Info(int index, O_Row_Info* info) {
  if (index < 0) return;
  if (index >= count()) set_count(index + 1);
  set_obj(index, info);
}

void O_Rows_Info::Assign(const O_Rows_Info& other) {
  for (int i = 0; i < other.count(); ++i) Add_New()->Assign(other.Get_Row_Info(i));
}

O_Row_Info* O_Rows_Info::Add_New() {
  auto* info = new O_Row_Info();
  append_new(info);
  return info;
}

// ---------------------------------------------------------------------------------------------
// Field conversion

T_Data_Type Field_Type2Data_Type(platform::Column_Kind kind) {
  using platform::Column_Kind;
  switch (kind) {
    case Column_Kind::Unknown:
    case Column_Kind::Null:
    case Column_Kind::Text:
      return T_Data_Type::IS_TEXT;
    case Column_Kind::Integer:
    case Column_Kind::Float:
    case Column_Kind::Date_Time:
      return T_Data_Type::IS_NUMBER;
    case Column_Kind::Boolean:
      return T_Data_Type::IS_LOGIC;
    case Column_Kind::Date:
      return T_Data_Type::IS_DATE;
    case Column_Kind::Time:
      return T_Data_Type::IS_TIME;
    case Column_Kind::Blob:
      return T_Data_Type::IS_IMAGE;
    case Column_Kind::Memo:
      return T_Data_Type::IS_MEMO;
  }
  return T_Data_Type::IS_UNKNOWN;
}

std::unique_ptr<O_Fld> Field2Fld(const platform::Column_Info& column, const platform::Value& value) {
  return Field2Fld(column, value, Main_Sys_Params().Coded_Data());
}

std::unique_ptr<O_Fld> Field2Fld(const platform::Column_Info& column, const platform::Value& value,
                                 T_Logic coded_data, bool trim) {
  using platform::Column_Kind;
  auto field = O_Fld::Create(column.name, Field_Type2Data_Type(column.kind));
  field->Size = column.size;
  field->Required = column.required ? '1' : '0';

  switch (column.kind) {
    case Column_Kind::Unknown:
    case Column_Kind::Null:
    case Column_Kind::Text: {
      const bool trimmed = trim && field->Data_Type() == T_Data_Type::IS_TEXT;
      // A null cell leaves the new field's empty text as it is (most columns of a row read are).
      if (value.is_null() && coded_data == '0') break;
      // A text reads back as it was stored, tabs and line breaks included: the usual cell goes into the
      // field with one copy.
      if (const std::string* cell = value.text_ptr(); cell != nullptr && coded_data == '0') {
        field->AsText(trimmed ? Trimmed_View(*cell) : std::string_view(*cell));
        break;
      }
      std::string text = coded_data == '0' ? value.as_text() : scramble_connection_text(value.as_text());
      if (trimmed) text = Trim_Text(text);
      field->AsText(text);
      break;
    }
    case Column_Kind::Integer:
    case Column_Kind::Float:
      field->AsNum(value.as_real());
      break;
    case Column_Kind::Boolean:
      field->AsLogic(value.as_real() != 0 ? '1' : '0');
      break;
    case Column_Kind::Date:
    case Column_Kind::Date_Time:
      // Dates travel as "YYYY-MM-DD", date-times with the time after it: the date part is the text.
      if (!value.is_null()) field->AsDate(value.as_text().substr(0, 10));
      break;
    case Column_Kind::Memo:
      field->Data_Type(T_Data_Type::IS_MEMO);
      // As stored: a memo read and saved again must not grow a line break each time.
      field->Value().Text(value.as_text());
      break;
    case Column_Kind::Blob:
      // The picture's bytes into the field's own stream, so that a record read and written back keeps
      // its picture.
      if (const platform::Bytes* bytes = value.blob_ptr()) {
        if (T_Stream* stream = field->Value().Asstream())
          stream->Set_Bytes(std::string(bytes->begin(), bytes->end()));
      }
      break;
    case Column_Kind::Time:
      break;
  }
  return field;
}

std::unique_ptr<O_Fld> Field2Fld(const platform::Result_Set& result, std::size_t column) {
  if (column >= result.column_count() || result.empty() || !result.bookmark_valid(result.bookmark()))
    return nullptr;
  return Field2Fld(result.columns()[column], result.value(column));
}

platform::Value Value2Param(const O_Value& value) {
  switch (value.Data_Type()) {
    case T_Data_Type::IS_MEMO:
      return platform::Value(value.Text());
    case T_Data_Type::IS_IMAGE: {
      const auto* stream = dynamic_cast<const T_Stream*>(value.Asobject());
      const std::string& bytes = stream ? stream->Bytes() : std::string();
      return platform::Value(platform::Bytes(bytes.begin(), bytes.end()));
    }
    case T_Data_Type::IS_NUMBER:
      return Number2Param(value.AsNum());
    default:
      // An empty text binds as the empty text: never a NUL character, never a null.
      return platform::Value(value.AsText());
  }
}

platform::Value Number2Param(long double number) {
  // Whole numbers bind as integers, so a text column that receives one stores "3", not "3.0".
  constexpr long double LIMIT = 9.0e18L;
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < LIMIT)
    return platform::Value(static_cast<long long>(number));
  return platform::Value(number);
}

platform::Value Value2Lent_Param(const O_Value& value) {
  if (const std::string* held = value.Held_AsText()) return platform::Value::lent(*held);
  return Value2Param(value);
}

platform::Value Fld2Param(const O_Fld& field) {
  return Value2Param(field.Value());
}

void Fld2Param(const O_Fld* field, platform::Value& param) {
  if (field) param = Fld2Param(*field);
}

void Field_Memo_Text(const platform::Value& value, T_Strings& lines) {
  lines = Text2Lines(value.as_text());
}

}  // namespace zyl
