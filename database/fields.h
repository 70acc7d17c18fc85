#pragma once

// Field records: the universal data carrier between the layers. A named, typed value is an O_Fld; a
// record is an ordered list of fields, O_Flds; a list of records is O_Flds_list. Key and data records
// of the record operations, query parameters, the current row of a query, the rows of the in-memory
// table and the property values of business objects all travel in these classes.
//
// A field's value is an O_Value, so every field converts between its views exactly as O_Value does.
// A field's text may also carry a packed parameter list of NAME=VALUE lines (by convention in the
// field S_PARAM), which lets one field carry any number of named extra values.
//
// Ownership:
//  - a record owns its fields and a record list owns its records; freeing either frees what it holds;
//  - Add, Add_Force, Add_Copy_Fld and Insert_Fld_in_Order take the field handed to them. When Add or
//    Add_Copy_Fld find the name already present, the field handed in is freed (its value having been
//    copied by Add_Copy_Fld) and the field already in the record is answered;
//  - every other adding operation copies values into new fields and leaves the caller's objects alone.
// A record may hold empty positions (nil entries) after ordered inserts; every look-up skips them.
//
// Names: the general look-up (Fld_index, Fld_Is_Exist and every add, put, get and typed view by name)
// compares trimmed, upper-cased names; Fld_By_Name and the Name_As* family compare upper-cased names
// without trimming. Both answer the first match in record order.
//
// A missing name never raises: reads give the neutral value of the view, writes add a field or do
// nothing as each operation says. A position outside the record throws std::out_of_range.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// One field

class O_Fld : public O_Plain_Object {
 public:
  // IS_UNKNOWN gives an IS_TEXT buffer. The field enters the live-field registry.
  O_Fld(std::string_view name, T_Data_Type type);
  ~O_Fld() override;
  O_Fld(const O_Fld&) = delete;
  O_Fld& operator=(const O_Fld&) = delete;

  // Field objects come from a small per-thread store of freed ones: a read makes one field per column
  // and frees them with the record, more of one size than the allocator keeps at hand.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  static std::unique_ptr<O_Fld> Create(std::string_view name, T_Data_Type type);
  static std::unique_ptr<O_Fld> Create_Text(std::string_view name, std::string_view text);
  static std::unique_ptr<O_Fld> Create_Num(std::string_view name, long double number);
  static std::unique_ptr<O_Fld> Create_Date(std::string_view name, std::string_view date_text);
  static std::unique_ptr<O_Fld> Create_Logic(std::string_view name, T_Logic logic);

  std::string fld_Name;  // as given, not normalised
  int Size = 0;          // declared column size (texts: characters)
  int Dec = 0;           // declared decimals
  T_Logic Required = '0';
  // How the update builder writes a number column: replaced, or combined with its current value.
  T_Update_State Update_Op = T_Update_State::usReplace;
  // A text field whose value is ":" + a parameter name, written by code to have the statement take
  // that parameter instead of a value. Only a field marked so is written bare; any other text, even
  // one a user typed as ":NAME", is stored as it stands.
  bool Param_Ref = false;

  const std::string& Name() const { return fld_Name; }
  O_Value& Value() { return f_value; }
  const O_Value& Value() const { return f_value; }

  // Copies the value (type and content), Size and Dec; the name and Update_Op stay. Nothing for nil.
  void Assign(const O_Fld* other);

  // --- typed views (each through the O_Value view of the same name)
  T_Data_Type Data_Type() const { return f_value.Data_Type(); }
  void Data_Type(T_Data_Type type) { f_value.Data_Type(type); }
  std::string AsText() const { return f_value.AsText(); }
  void AsText(std::string_view text) { f_value.AsText(text); }
  std::string AsText_trim() const;
  void AsText_trim(std::string_view text);
  long double AsNum() const { return f_value.AsNum(); }
  void AsNum(long double number) { f_value.AsNum(number); }
  long long AsInt() const { return f_value.AsInt(); }
  void AsInt(long long number) { f_value.AsInt(number); }
  std::string AsDate() const { return f_value.AsDate(); }
  void AsDate(std::string_view date_text) { f_value.AsDate(date_text); }
  T_Logic AsLogic() const { return f_value.AsLogic(); }
  void AsLogic(T_Logic logic) { f_value.AsLogic(logic); }
  bool Asboolean() const { return f_value.Asboolean(); }
  void Asboolean(bool value) { f_value.Asboolean(value); }
  O_Plain_Object* Asobject() const { return f_value.Asobject(); }
  void Asobject(O_Plain_Object* object) { f_value.Asobject(object); }

  // --- comparisons with another field ("0" when the other is nil)
  T_Logic Equal(const O_Fld* other) const;
  T_Logic Greater(const O_Fld* other) const;
  T_Logic Less(const O_Fld* other) const;
  T_Logic Equal_Greater(const O_Fld* other) const;
  T_Logic Equal_Less(const O_Fld* other) const;
  // Both bounds inclusive.
  T_Logic Is_Between(const O_Fld* first, const O_Fld* last) const;
  // This value the start of the other's, or the other's the start of this one.
  T_Logic Equal_Nearest(const O_Fld* other) const;

  // --- packed parameters in the field's text
  bool has_param(std::string_view id) const;
  bool is_s_param_fld() const;
  std::string Get_AsText_from_param(std::string_view id) const;
  void Put_AsText2param(std::string_view id, std::string_view text);
  long double Get_Asnum_from_param(std::string_view id) const;
  void Put_Asnum2param(std::string_view id, long double number);
  long long Get_Asint_from_param(std::string_view id) const;
  void Put_Asint2param(std::string_view id, long long number);
  T_Logic Get_Aslogic_from_param(std::string_view id) const;
  void Put_Aslogic2param(std::string_view id, T_Logic logic);
  bool Get_Asboolean_from_param(std::string_view id) const;
  void Put_Asboolean2param(std::string_view id, bool value);
  std::string Get_Asdate_from_param(std::string_view id) const;
  void Put_Asdate2param(std::string_view id, std::string_view date_text);

 private:
  O_Value f_value;  // in the field itself: one allocation less for every field of every row read
  // Its place in the live-field registry (O_Live_Flds::kNot_Live while it has none).
  std::size_t f_live_slot = static_cast<std::size_t>(-1);
};

// Views that accept a nil field: a read gives the neutral value of the view, a write does nothing.
T_Data_Type Data_Type(const O_Fld* fld);
std::string AsText(const O_Fld* fld);
std::string AsText_trim(const O_Fld* fld);
long double AsNum(const O_Fld* fld);
long long AsInt(const O_Fld* fld);
std::string AsDate(const O_Fld* fld);  // "0000-00-00" for nil
T_Logic AsLogic(const O_Fld* fld);
bool Asboolean(const O_Fld* fld);
O_Plain_Object* Asobject(const O_Fld* fld);
void AsText(O_Fld* fld, std::string_view text);
void AsText_trim(O_Fld* fld, std::string_view text);
void AsNum(O_Fld* fld, long double number);
void AsInt(O_Fld* fld, long long number);
void AsDate(O_Fld* fld, std::string_view date_text);
void AsLogic(O_Fld* fld, T_Logic logic);
void Asboolean(O_Fld* fld, bool value);
void Asobject(O_Fld* fld, O_Plain_Object* object);

// A display column: a field with its bilingual caption and dictionary.
class O_Disp_Fld : public O_Fld {
 public:
  O_Disp_Fld(std::string_view name, T_Data_Type type) : O_Fld(name, type) {}
  O_Text Logical_Name;
  std::string Dict_Id;
};

// ---------------------------------------------------------------------------------------------
// One record

class O_Flds : public O_List {
 public:
  O_Flds() = default;
  ~O_Flds() override;

  std::string id;          // the record's identifier within an O_Flds_list
  std::string Table_Name;  // for diagnostics

  // The field at a zero-based position (nil for an empty position).
  O_Fld* Get(int index) const;
  // Room for that many fields in all (a row's columns), so that adding them moves nothing.
  void reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }

  // --- look-up
  int Fld_index(std::string_view name) const;
  O_Fld* Fld_Is_Exist(std::string_view name) const;
  O_Fld* Fld_By_Name(std::string_view name) const;

  // --- adding fields the record takes
  O_Fld* Add(std::unique_ptr<O_Fld> field);
  O_Fld* Add_Force(std::unique_ptr<O_Fld> field);
  // An existing field of the given field's name takes its value, size and decimals; else the given
  // field itself is appended.
  O_Fld* Add_Copy_Fld(std::unique_ptr<O_Fld> field);
  // Pads with empty positions until the record has `position` entries, then inserts there.
  void Insert_Fld_in_Order(std::unique_ptr<O_Fld> field, int position);

  // --- adding copies (an existing name is answered unchanged)
  O_Fld* Add_Fld(std::string_view name, const O_Value& value);
  O_Fld* Add_Fld_forced(std::string_view name, const O_Value& value);
  O_Fld* Add_empty_Fld(std::string_view name, T_Data_Type type);
  O_Fld* Add_Text_Fld(std::string_view name, std::string_view text);
  O_Fld* Add_Num_Fld(std::string_view name, long double number);
  O_Fld* Add_Date_Fld(std::string_view name, std::string_view date_text);
  O_Fld* Add_Logic_Fld(std::string_view name, T_Logic logic);
  O_Fld* Add_Text_Fld_op(std::string_view name, std::string_view text, T_Update_State op);
  O_Fld* Add_Num_Fld_Op(std::string_view name, T_Update_State op, long double number);
  O_Fld* Add_table_Fld(std::string_view name, std::string_view text);
  O_Fld* Add_object_Fld(std::string_view name, O_Plain_Object* object);
  O_Fld* Add_Memo_Fld(std::string_view name, const T_Strings* lines);
  O_Fld* Add_Memo_text_Fld(std::string_view name, std::string_view text);
  O_Fld* Add_Fld_Struct(std::string_view name, T_Data_Type type, int decimals, int size, T_Logic required);

  // --- set or add
  O_Fld* put_Text_Fld(std::string_view name, std::string_view text);
  O_Fld* put_Num_Fld(std::string_view name, long double number);
  O_Fld* put_Date_Fld(std::string_view name, std::string_view date_text);
  O_Fld* put_Logic_Fld(std::string_view name, T_Logic logic);
  void add_forced_text_Fld(std::string_view name, std::string_view text) { put_Text_Fld(name, text); }
  void add_forced_num_Fld(std::string_view name, long double number) { put_Num_Fld(name, number); }
  void add_forced_date_Fld(std::string_view name, std::string_view date) { put_Date_Fld(name, date); }
  void add_forced_logic_Fld(std::string_view name, T_Logic logic) { put_Logic_Fld(name, logic); }
  void add_forced_Fld_Data(std::string_view name, const O_Value& value) { Add_Fld_forced(name, value); }
  void put_text(std::string_view name, std::string_view text) { put_Text_Fld(name, text); }
  void put_num(std::string_view name, long double number) { put_Num_Fld(name, number); }
  void put_int(std::string_view name, long long number) {
    put_Num_Fld(name, static_cast<long double>(number));
  }
  void put_date(std::string_view name, std::string_view date) { put_Date_Fld(name, date); }
  void put_logic(std::string_view name, T_Logic logic) { put_Logic_Fld(name, logic); }
  void put_boolean(std::string_view name, bool value) { put_Logic_Fld(name, value ? '1' : '0'); }

  // --- get by name (missing: empty, 0, 0, empty, "0", false)
  std::string get_text(std::string_view name) const;
  long double get_num(std::string_view name) const;
  long long get_int(std::string_view name) const;
  std::string get_date(std::string_view name) const;
  T_Logic get_logic(std::string_view name) const;
  bool get_boolean(std::string_view name) const;

  void Update_Fld_Data(std::string_view name, const O_Value& value);
  T_Logic rename_fld(std::string_view old_name, std::string_view new_name);
  void Delete_Fld_By_Index(int index);
  // From the last field back; 0 when one was removed, -1 when none or the name is empty.
  int Delete_Fld_By_name(std::string_view name);
  void remove_empty_flds();

  // --- whole records
  void Assign(const O_Flds& other);
  void Add_Flds(const O_Flds& other);
  void Add_Flds_forced(const O_Flds& other);
  void Copy_Flds_Data(const O_Flds& other);
  void Put_Flds_Data(const O_Flds& other);

  // --- positions
  // 0 when the name exists; otherwise a new field with a copy of the value at `position` (the record
  // padded with empty positions when shorter): 1.
  int Insert_Fld(int position, std::string_view name, const O_Value& value);
  int Insert_text_Fld(int position, std::string_view name, std::string_view text);
  int Insert_num_Fld(int position, std::string_view name, long double number);
  int Insert_logic_Fld(int position, std::string_view name, T_Logic logic);
  int Insert_date_Fld(int position, std::string_view name, std::string_view date_text);
  void Insert_Flds(int position, const O_Flds& other);
  void Optimize() { pack(); }

  // --- views by position
  std::string Fld_AsText(int index) const;
  long double Fld_AsNum(int index) const;
  std::string Fld_AsDate(int index) const;
  T_Logic Fld_AsLogic(int index) const;

  // --- views through Fld_By_Name (missing: empty, 0, 0, "0000-00-00", "0")
  std::string Name_AsText(std::string_view name) const;
  long long Name_AsInt(std::string_view name) const;
  long double Name_AsNum(std::string_view name) const;
  std::string Name_AsDate(std::string_view name) const;
  T_Logic Name_AsLogic(std::string_view name) const;
  std::string Name_AsText_trim(std::string_view name) const;
  std::string Name_AbsText(std::string_view name) const;
  T_Strings Name_AsMemo(std::string_view name) const;

  // --- views through Fld_Is_Exist; all but AsText fall back on the entry of that name in S_PARAM
  std::string AsText(std::string_view name) const;
  long double AsNum(std::string_view name) const;
  long long AsInt(std::string_view name) const;
  std::string AsDate(std::string_view name) const;
  T_Logic AsLogic(std::string_view name) const;
  bool Asboolean(std::string_view name) const;
  T_Strings AsMemo(std::string_view name) const;

  // --- packed entries of a named field
  std::string get_text_param(std::string_view fld_name, std::string_view id) const;
  long double get_num_param(std::string_view fld_name, std::string_view id) const;
  long long get_int_param(std::string_view fld_name, std::string_view id) const;
  std::string get_date_param(std::string_view fld_name, std::string_view id) const;
  T_Logic get_logic_param(std::string_view fld_name, std::string_view id) const;
  bool get_boolean_param(std::string_view fld_name, std::string_view id) const;
  // A missing field is first added as an IS_MEMO field.
  void put_text_param(std::string_view fld_name, std::string_view id, std::string_view text);
  void put_num_param(std::string_view fld_name, std::string_view id, long double number);
  void put_int_param(std::string_view fld_name, std::string_view id, long long number);
  void put_date_param(std::string_view fld_name, std::string_view id, std::string_view date_text);
  void put_logic_param(std::string_view fld_name, std::string_view id, T_Logic logic);
  void put_boolean_param(std::string_view fld_name, std::string_view id, bool value);

  // --- comparisons
  // Same number of fields and, position by position, names equal exactly and values equal.
  T_Logic Is_Equal(const O_Flds& other) const;
  T_Logic Fld_Matched(const O_Fld* field) const;
  T_Logic Fld_Matched_Nearest(const O_Fld* field) const;
  T_Logic Flds_Matched(const O_Flds& other) const;
  bool Fld_is_equal(const O_Fld* field) const;
  bool Flds_are_equal(const O_Flds& other) const;

 private:
  O_Fld* Append(std::unique_ptr<O_Fld> field);
  // Where each name stands (the first field of a name) by a hash of its key, for records of many
  // fields: a record is built by adds that each look its name up first. Made at the first look-up
  // after any other change of the entries; appends and renames made here keep it.
  void Index_Names() const;
  void Index_Name(int position) const;
  bool Names_Indexed() const { return f_indexed && f_indexed_version == version_; }
  mutable std::vector<int> f_name_slots;  // position + 1, 0 when free; a power of two in size
  mutable int f_named = 0;
  mutable std::uint32_t f_indexed_version = 0;
  mutable bool f_indexed = false;
  O_Fld* S_Param_Fld_For(std::string_view name) const;
  std::string S_Param_Entry(std::string_view name) const;
  O_Fld* Param_Fld(std::string_view fld_name);
};

// ---------------------------------------------------------------------------------------------
// A list of records

class O_Flds_list : public O_List {
 public:
  O_Flds_list() = default;
  ~O_Flds_list() override;

  std::string id;

  O_Flds* Get(int index) const;
  // The list takes the record; returns it.
  O_Flds* Add(std::unique_ptr<O_Flds> record);

  O_Flds* Get_Flds_By_id(std::string_view record_id) const;
  O_Flds* Get_add_Flds_By_id(std::string_view record_id);
  // Copies the record's fields into the record of that id; the given record stays the caller's.
  O_Flds* Add_Flds_with_id(std::string_view record_id, const O_Flds& record);
  O_Flds* Add_Flds(const O_Flds& record);
  void add_Flds_List(const O_Flds_list& other);
  // Takes the other list's records and leaves it empty.
  void Move_Flds_List(O_Flds_list& other);
  void Swap(int i, int j);
  // Ascending, in place, by a selection sort (among equal keys the first found moves first);
  // numbers when the first record's field is a number, else texts byte by byte.
  void Sort(std::string_view fld_name);

  O_Fld* Get_Fld_By_Fld_name(std::string_view name) const;
  std::string Get_Fld_By_Fld_name_astext(std::string_view name) const;
  long double Get_Fld_By_Fld_name_asnum(std::string_view name) const;
  long long Get_Fld_By_Fld_name_asint(std::string_view name) const;
  std::string Name_AsText(std::string_view name) const { return Get_Fld_By_Fld_name_astext(name); }
  long double Name_AsNum(std::string_view name) const { return Get_Fld_By_Fld_name_asnum(name); }
  long long Name_AsInt(std::string_view name) const;
  std::string Name_AsDate(std::string_view name) const;
  T_Logic Name_AsLogic(std::string_view name) const;
  std::string get_astext(std::string_view name) const { return Get_Fld_By_Fld_name_astext(name); }
  long double get_asnum(std::string_view name) const { return Get_Fld_By_Fld_name_asnum(name); }
  long long get_asint(std::string_view name) const { return Get_Fld_By_Fld_name_asint(name); }
  std::string get_asdate(std::string_view name) const { return Name_AsDate(name); }
  T_Logic get_aslogic(std::string_view name) const { return Name_AsLogic(name); }
  bool get_asboolean(std::string_view name) const;
  void set_astext(std::string_view name, std::string_view text);
  void set_asnum(std::string_view name, long double number);
  void set_asint(std::string_view name, long long number);
  void set_asdate(std::string_view name, std::string_view date_text);
  void set_aslogic(std::string_view name, T_Logic logic);
  void set_asboolean(std::string_view name, bool value);
  O_Flds* Get_Flds_By_Fld_name(std::string_view name, std::string_view text) const;
  int remove_fld(std::string_view name);
  int remove_fld_from_flds(std::string_view record_id, std::string_view name);
  O_Fld* Add_table_Fld(std::string_view record_id, std::string_view name, std::string_view text);
  O_Fld* Add_object_Fld(std::string_view record_id, std::string_view name, O_Plain_Object* object);
  O_Fld* Add_Text_Fld(std::string_view record_id, std::string_view name, std::string_view text);
  O_Fld* Add_Num_Fld(std::string_view record_id, std::string_view name, long double number);
  O_Fld* Add_Logic_Fld(std::string_view record_id, std::string_view name, T_Logic logic);
  O_Fld* Add_Date_Fld(std::string_view record_id, std::string_view name, std::string_view date_text);
};

// ---------------------------------------------------------------------------------------------
// Name lists (names separated by ";")

void Split_Names2Flds(std::string_view text, std::string_view separator, O_Flds& record);
std::unique_ptr<O_Flds> Create_Names_Flds(std::string_view names);
std::unique_ptr<O_Flds> Names2Flds(std::string_view names);
// Field i takes part i of the values; fields beyond the last value stay empty.
std::unique_ptr<O_Flds> Names_Values2Flds(std::string_view names, std::string_view values);
// The upper-cased names joined by ","; empty for nil.
std::string Flds2Names_Text(const O_Flds* record);
std::string Flds_Names_Text(const O_Flds* record);
// The names joined by the character, every blank removed, upper-cased.
std::string Flds_Names_Joined(const O_Flds* record, std::string_view separator);
T_Strings Flds_Names_List(const O_Flds* record);

// ---------------------------------------------------------------------------------------------
// A file name in parts. Paths are written with "/", and a name read in either separator is taken.

class O_Disk_File_Name : public O_Persistent {
 public:
  O_Disk_File_Name() = default;
  explicit O_Disk_File_Name(std::string_view full_name) { Full_Name(full_name); }

  std::string Drive;      // "C:" when the name begins with a drive letter, else empty
  std::string File_Name;  // the file's name without its extension
  std::string Ext;        // without the dot

  std::string Full_Name() const;
  void Full_Name(std::string_view name);
  const std::string& Path() const { return f_path; }  // ends with a separator unless empty
  void Path(std::string_view path);
  void assign_from(const O_Disk_File_Name& other);
  T_Logic Path_has_Drive() const;
  T_Logic Is_Path_From_Root() const;
  T_Logic Is_File() const;
  std::string Module_Path() const { return f_path; }

 private:
  std::string f_path;
};

}  // namespace zyl
