#pragma once

// Three small services of the database layer that sit beside its rows:
//
// - Row states (O_Row_Info, O_Rows_Info): for each row of a grid or of a business object's detail
//   lines, whether it is active, changed, stored in the database or deleted, with the stored row's
//   key and a saved position. Grids and detail classes keep one list of them beside their rows.
// - Record locations (O_Rec_Location, o_rec_location_list): a remembered position in a result set,
//   as a row number and a bookmark, with a copy of the record found there.
// - Field conversion between the platform's result cells and query parameters on one side and field
//   records (O_Fld) on the other; the query layer and the structure reader use them.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "platform/db/result_set.h"
#include "platform/db/value.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Record locations

class O_Rec_Location : public O_Plain_Object {
 public:
  O_Rec_Location() = default;
  O_Rec_Location(const O_Rec_Location&) = delete;
  O_Rec_Location& operator=(const O_Rec_Location&) = delete;

  O_Flds Flds;      // a copy of the record at the location
  int row_no = -1;  // -1 when unset
  // The result set's bookmark (a row index of platform::Result_Set); empty when unset.
  std::optional<std::size_t> Bookmark;

  // Row number -1 and bookmark cleared; the record copy stays.
  void init();
};

// A list of locations that does not free them when destroyed (their owner does); Delete_free frees one.
class o_rec_location_list : public O_List {
 public:
  O_Rec_Location* get_item(int index) const;
  void Delete_free(int index);
};

// ---------------------------------------------------------------------------------------------
// Row states

// Invariant: a row whose Exist is "0" has no Row_Key (the key names the stored row).
class O_Row_Info : public O_Plain_Object {
 public:
  O_Row_Info();
  ~O_Row_Info() override;
  O_Row_Info(const O_Row_Info&) = delete;
  O_Row_Info& operator=(const O_Row_Info&) = delete;

  T_Logic Active = '1';
  T_Logic Changed = '1';
  T_Logic Deleted = '0';
  std::unique_ptr<O_Plain_Object> Buffer;  // the row's saved data
  std::string Row_Key;
  int row_no = 0;
  T_Logic Printed = '1';
  T_Logic marked = '0';
  T_Color Color = CL_NONE;
  T_Control_Mode Row_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  // The row's saved position, made when first asked for: a grid holds a state for every line,
  // and few are ever given one.
  O_Rec_Location& Location();

  // Whether the row is stored in the database.
  T_Logic Exist() const { return f_exist; }
  // A change to "0" also empties Row_Key; writing the value already held changes nothing.
  void Exist(T_Logic value);

  // Back to active, not changed, not stored, not deleted; frees the buffer, resets the location.
  void init();
  // Copies Active, Changed, Exist (through its writer) and Deleted. Nothing for nil.
  void Assign(const O_Row_Info* other);

  // Row states come from a pool of large blocks, as a grid's cells do.
  static void* operator new(std::size_t size);
  static void operator delete(void* info, std::size_t size);

 private:
  T_Logic f_exist = '0';
  std::unique_ptr<O_Rec_Location> f_location;
};

// An owning list of row states: its destructor frees them. Delete and Set_Row_Info do not free the
// entry they remove or replace: the caller frees it or moves it to another list (deleted rows).
class O_Rows_Info : public O_List {
 public:
  O_Rows_Info() = default;
  ~O_Rows_Info() override;

  // Nil outside the list. Asked for every cell a grid's checks touch; the entries are nearly always
  // plain row states, told by their type alone. Anything else (a derived or foreign object) takes
  // the full cast.
  O_Row_Info* Get_Row_Info(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    O_Plain_Object* entry = get_obj(index);
    if (entry != nullptr && typeid(*entry) == typeid(O_Row_Info)) return static_cast<O_Row_Info*>(entry);
    return Other_Row_Info(entry);
  }
  // Puts the row state at the index (the list takes it); the entry it replaces is not freed.
  void Set_Row_Info(int index, O_Row_Info* info);
  // Appends a new row state per entry of the other list, with its flags copied by Assign.
  void Assign(const O_Rows_Info& other);
  O_Row_Info* Add_New();

 private:
  static O_Row_Info* Other_Row_Info(O_Plain_Object* entry);
};

// ---------------------------------------------------------------------------------------------
// Field conversion

// The field type of a result column's kind.
T_Data_Type Field_Type2Data_Type(platform::Column_Kind kind);

// A new field from a result cell: named after the column, typed by its kind, with its size and
// required flag. Texts come back as stored, control characters included, or through the connection
// scrambler when the system parameter Coded_Data is "1"; memo columns come back as IS_MEMO fields
// holding the stored text as it is; dates and date-times as Gregorian date texts; blobs as the
// field's stream.
std::unique_ptr<O_Fld> Field2Fld(const platform::Column_Info& column, const platform::Value& value);
// The same with the Coded_Data setting given, for callers that convert a whole row and read the
// setting once for it; with trim, a text field's text also loses its outer blanks.
std::unique_ptr<O_Fld> Field2Fld(const platform::Column_Info& column, const platform::Value& value,
                                 T_Logic coded_data, bool trim = false);
// The cell of that column in the current row; nil when the column or the current row does not exist.
std::unique_ptr<O_Fld> Field2Fld(const platform::Result_Set& result, std::size_t column);

// The parameter value of a field: memo fields as their raw text, pictures as their stream's bytes,
// numbers as numbers (whole numbers as integers), every other type as its text. An empty text binds
// as the empty text.
platform::Value Fld2Param(const O_Fld& field);
// The same for a value that stands alone (a field's value binds as the field does).
platform::Value Value2Param(const O_Value& value);
// Value2Param of an IS_NUMBER value holding that number.
platform::Value Number2Param(long double number);
// Value2Param with the value's text lent, not copied, where the parameter's text is the text the value
// holds (texts, memos, dates, logic "0"/"1"): the value must outlive the run of the statement and not
// change before it.
platform::Value Value2Lent_Param(const O_Value& value);
// Writes a field's value into a parameter; nothing for a nil field.
void Fld2Param(const O_Fld* field, platform::Value& param);

// The cell's text into the list as lines (the list emptied first).
void Field_Memo_Text(const platform::Value& value, T_Strings& lines);

}  // namespace zyl
