#pragma once

// O_Data_Table: the framework's table in memory. Query results are copied into it, the table
// registry loads its descriptor rows through it, and forms, grids and reports keep working sets in
// it. A table is a list of typed columns and a list of rows of cells, with a current row, typed cell
// access by column id and row, conversion to and from field records, copies, searches, sorts and
// indexes (the last four declared here, defined in data_table_search.cpp).
//
// Every cell holds one text; the column's T_Data_Type decides how that text is read and written
// (see O_Data_Value). Rows are numbered from 0. Columns are found by id or, failing that, by field
// name, both compared upper-cased, by a linear scan.
//
// Forgiving access: an unknown column or a row out of range reads as an empty text, 0 or "0" and
// ignores writes, except the operations documented as adding the column. Nothing here shows a
// message or throws.
//
// Ownership: the table owns its columns, rows, cells and indexes. Buffers attached to columns and
// rows (col_buffer, row_buffer) stay the attacher's unless free_col_buffer / free_row_buffer is set,
// in which case the table frees them with the column or row. A cell pointer (Get_Data_value) stays
// valid until a column is added to or removed from the table; column and row pointers stay valid
// until that column or row is deleted.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class O_Data_Table;
class o_data_index;
class o_data_index_list;

inline constexpr T_Result CODE_EXISTS_IN_TABLE = -1113;  // "This Code is Exist In Table .... "
inline constexpr T_Result INVALID_ROW_NO = -1194;        // "Invalid row No"
inline constexpr T_Result DATA_NOT_EXIST = -1225;        // "Data is not exist"

// Receives "COL ID  <id> is not exist in Datatable" when a reported column look-up misses. Empty by
// default: a miss is normal for most callers; a developer sets it while tracing.
std::function<void(const std::string&)>& Data_Table_Trace_Hook();

// ---------------------------------------------------------------------------------------------
// One cell

// The conversions by column type (the type is the column's, handed in by the table), each entry the read
// then the write ("-": the write is ignored).
//
//   type        init  text              number                        date          logic
//   IS_TEXT     ""    as is / as is     Str2Num / Num2Str             as is / as is  Text2Logic / "0","1"
//   IS_NUMBER   "0"   as is / as is     Text2Num / Num2Text           as is / as is  Text2Logic / "0","1"
//   IS_MEMO     ""    as is / as is     0 / -                         as is / -      "0" / -
//   IS_DATE     ""    as is / as is     date serial / Gregorian text  as is / as is  "0" / -
//   IS_LOGIC    "0"   Text2Logic both   Str2Num / Num2Str             "" / "0"       Text2Logic / "0","1"
//   IS_UNKNOWN  ""    "" / -            0 / -                         "" / -         "0" / -
//   others      kept  "" / -            0 / -                         "" / -         "0" / -
//
// Integers go through the number view, truncated by Num2Int.
class O_Data_Value {
 public:
  std::string Value;

  void init(T_Data_Type type);

  std::string Get_AsText(T_Data_Type type) const;
  void Set_AsText(T_Data_Type type, std::string_view text);
  long double Get_AsNum(T_Data_Type type) const;
  void Set_AsNum(T_Data_Type type, long double number);
  long long Get_AsInt(T_Data_Type type) const;
  void Set_AsInt(T_Data_Type type, long long number);
  std::string Get_AsDate(T_Data_Type type) const;
  void Set_AsDate(T_Data_Type type, std::string_view date_text);
  T_Logic Get_AsLogic(T_Data_Type type) const;
  void Set_AsLogic(T_Data_Type type, T_Logic logic);
};

// ---------------------------------------------------------------------------------------------
// Columns and rows

class O_Data_Column {
 public:
  O_Data_Column() = default;
  ~O_Data_Column();
  O_Data_Column(const O_Data_Column&) = delete;
  O_Data_Column& operator=(const O_Data_Column&) = delete;

  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  std::string Id;  // trimmed, upper-cased
  std::string dict_id;
  O_Text Caption;
  std::string Fld_Name;  // trimmed, upper-cased
  // "1" for a column of the saved record, "0" for a helper column.
  T_Logic saved = '1';
  std::string text_buffer;
  O_Plain_Object* col_buffer = nullptr;  // the owner's; freed by the table only with free_col_buffer
  O_Data_Table* Table = nullptr;
};

class O_Data_Row {
 public:
  O_Data_Row() = default;
  O_Data_Row(const O_Data_Row&) = delete;
  O_Data_Row& operator=(const O_Data_Row&) = delete;

  // One cell per column, in column order.
  std::vector<O_Data_Value> Values;
  O_Plain_Object* row_buffer = nullptr;  // the owner's; freed by the table only with free_row_buffer
};

// The table's owning lists of columns and rows. Read access only: the table changes them.
class O_Data_Column_List {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  // Nil outside the list.
  O_Data_Column* get(int index) const;

 private:
  friend class O_Data_Table;
  std::vector<std::unique_ptr<O_Data_Column>> f_items;
};

class O_Data_Row_List {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  // Nil outside the list.
  O_Data_Row* get(int index) const;

 private:
  friend class O_Data_Table;
  std::vector<std::unique_ptr<O_Data_Row>> f_items;
};

// ---------------------------------------------------------------------------------------------
// The table

class O_Data_Table : public O_Plain_Object {
 public:
  O_Data_Table();
  ~O_Data_Table() override;
  O_Data_Table(const O_Data_Table&) = delete;
  O_Data_Table& operator=(const O_Data_Table&) = delete;

  std::string Id;       // names the table in an o_data_table_list
  std::string comp_Id;  // the company the table belongs to in an o_data_table_list
  bool free_row_buffer = false;
  bool free_col_buffer = false;

  const O_Data_Column_List& Columns() const { return f_columns; }
  const O_Data_Row_List& Rows() const { return f_rows; }
  O_Data_Row* Get_Row(int row) const { return f_rows.get(row); }
  int Rows_Count() const { return f_rows.count(); }
  int GetRows_Count() const { return Rows_Count(); }
  int Columns_Count() const { return f_columns.count(); }

  // 0 at creation; -1 after First on a table without rows; past the end after Next beyond the last.
  int Current_Row() const { return f_current_row; }
  // Accepted only for a row number in range.
  void Current_Row(int row);

  // --- columns
  // The existing column when the id, or the field name, already names one; else a new column with
  // the trimmed, upper-cased id and field name, saved "1", and a fresh cell in every row.
  O_Data_Column* Add_Column(std::string_view id, T_Data_Type type, std::string_view fld_name);
  O_Data_Column* Add_Column(std::string_view id, T_Data_Type type, std::string_view fld_name,
                            std::string_view arabic_caption, std::string_view latin_caption);
  // The same with saved "0" (a helper column that the saved record leaves out).
  O_Data_Column* Add_Column_not_saved(std::string_view id, T_Data_Type type, std::string_view fld_name);
  O_Data_Column* Add_text_Column(std::string_view id);
  O_Data_Column* Add_text_Column(std::string_view id, std::string_view arabic_caption,
                                 std::string_view latin_caption);
  O_Data_Column* Add_num_Column(std::string_view id);
  O_Data_Column* Add_date_Column(std::string_view id);
  O_Data_Column* Add_logic_Column(std::string_view id);
  O_Data_Column* Add_text_Column_with_value(std::string_view id, std::string_view text);
  O_Data_Column* Add_num_Column_with_value(std::string_view id, long double number);
  void fill_text_column_with_value(std::string_view id, std::string_view text);
  void fill_num_column_with_value(std::string_view id, long double number);

  // Zero-based position of the first column whose Id, or else whose Fld_Name, equals the upper-cased
  // id; -1 when none (handed to the trace hook when report is set).
  int Get_Col_Index(std::string_view id, bool report = false) const;
  // The column or nil; a miss is reported.
  O_Data_Column* Column(std::string_view id) const;
  O_Data_Column* Get_Column_Item(int index) const { return f_columns.get(index); }

  T_Result Delete_Column_by_index(int index);
  T_Result Delete_Column(std::string_view id);
  // The column's Id becomes the new name (trimmed, upper-cased), and its Fld_Name too when that was
  // the old id; -1 for an unknown column.
  T_Result rename_column(std::string_view old_id, std::string_view new_id);
  T_Result rename_column_by_index(int index, std::string_view new_id);

  // Add every column (id, type, field name) of the other table that this one lacks.
  void Create_Struct_From_Table(const O_Data_Table& other);
  void create_structure_from_table(const O_Data_Table& other);
  void update_structure_from_table(const O_Data_Table& other);
  // Clear, then take the other's columns.
  void copy_structure_from_table(const O_Data_Table& other);
  // A column per field: the field's name as id and field name, its type as the column type.
  void Create_Struct_From_Flds(const O_Flds& record);
  // A new record with an empty field per column (id, type).
  std::unique_ptr<O_Flds> columns_as_flds() const;

  // "1" when no cell of the column holds a non-empty value (also for an unknown column).
  T_Logic Empty_col(std::string_view id) const;
  T_Logic Empty_col_value(int index) const;

  // --- cells by column id and row (unknown column or row: neutral read, ignored write)
  std::string Get_Cell_AsText(std::string_view id, int row) const;
  void Set_Cell_AsText(std::string_view id, int row, std::string_view text);
  long double Get_Cell_AsNum(std::string_view id, int row) const;
  void Set_Cell_AsNum(std::string_view id, int row, long double number);
  long long Get_Cell_AsInt(std::string_view id, int row) const;
  void Set_Cell_AsInt(std::string_view id, int row, long long number);
  std::string Get_Cell_AsDate(std::string_view id, int row) const;
  void Set_Cell_AsDate(std::string_view id, int row, std::string_view date_text);
  T_Logic Get_Cell_AsLogic(std::string_view id, int row) const;
  void Set_Cell_AsLogic(std::string_view id, int row, T_Logic logic);
  bool Get_Cell_Asboolean(std::string_view id, int row) const;
  void Set_Cell_Asboolean(std::string_view id, int row, bool value);

  // --- cells by column id and row, adding the column (of the type named) when the id is unknown
  std::string Get_Text(std::string_view id, int row);                  // text column
  void Set_Text(std::string_view id, int row, std::string_view text);  // text column
  long double Get_Num(std::string_view id, int row);                   // text column
  void Set_Num(std::string_view id, int row, long double number);      // number column
  long long Get_Int(std::string_view id, int row);                     // number column
  void Set_Int(std::string_view id, int row, long long number);        // number column
  std::string Get_Date(std::string_view id, int row);                  // date column
  void Set_Date(std::string_view id, int row, std::string_view date_text);
  T_Logic Get_Logic(std::string_view id, int row);  // logic column
  void Set_Logic(std::string_view id, int row, T_Logic logic);
  bool Get_boolean(std::string_view id, int row);
  void Set_boolean(std::string_view id, int row, bool value);
  // The cell's number plus (minus) n, written back and returned; adds a number column when unknown.
  long double add_Num(std::string_view id, int row, long double n);
  long double subtract_Num(std::string_view id, int row, long double n);

  // --- cells by row and column number (callers give valid numbers; invalid ones read neutral)
  std::string Get_Value_astext(int row, int column) const;
  long double Get_Value_asnum(int row, int column) const;
  T_Logic Get_Value_aslogic(int row, int column) const;
  void Set_Value_astext(int row, int column, std::string_view text);
  void Set_Value_asnum(int row, int column, long double number);
  void Set_Value_aslogic(int row, int column, T_Logic logic);

  // --- cell objects
  O_Data_Value* Get_Data_value(std::string_view id, int row) const;
  O_Data_Value* Get_Data_value_by_index(int column, int row) const;
  // Copy the other cell's text into this one (nothing when either is missing).
  void Set_Data_value(std::string_view id, int row, const O_Data_Value* value);
  void Set_Data_value_by_index(int column, int row, const O_Data_Value* value);
  // A new value of the column's type holding the cell (a memo cell as raw text); an empty text value
  // for an unknown column or row.
  std::unique_ptr<O_Value> Get_Cell_Value(std::string_view id, int row) const;
  // INVALID_ROW_NO for a row out of range; adds a column of the value's type when the id is unknown;
  // writes the value through its own type's view; 0.
  T_Result Set_Cell_Value(std::string_view id, int row, const O_Value& value);

  // --- the current row
  std::string Get_AsText(std::string_view id) const;
  void Set_AsText(std::string_view id, std::string_view text);
  std::string Get_Asmemo(std::string_view id) const;
  void Set_Asmemo(std::string_view id, std::string_view text);
  long double Get_AsNum(std::string_view id) const;
  void Set_AsNum(std::string_view id, long double number);
  long long Get_AsInt(std::string_view id) const;
  void Set_AsInt(std::string_view id, long long number);
  std::string Get_AsDate(std::string_view id) const;
  void Set_AsDate(std::string_view id, std::string_view date_text);
  T_Logic Get_AsLogic(std::string_view id) const;
  bool Get_Asboolean(std::string_view id) const;
  void Set_AsLogic(std::string_view id, T_Logic logic);
  void Set_Asboolean(std::string_view id, bool value);
  // Writes the value into the current row by the value's type; no column is added.
  void Set_Current_value(std::string_view id, const O_Value& value);
  // A new field named by the given id, typed by the column, holding the current row's value (empty
  // when the current row is out of range); nil for an unknown column.
  std::unique_ptr<O_Fld> Get_Fld(std::string_view id) const;

  // --- NAME=VALUE parameters kept in a cell (a text column is added when the id is unknown)
  void set_text_param(std::string_view id, std::string_view param, std::string_view value, int row);
  std::string get_text_param(std::string_view id, std::string_view param, int row);

  // --- rows and navigation
  // The new row count; the new row has a fresh cell per column.
  int Add_Empty_Row();
  // Inserts before the row (appends when the row is at or past the end); 0.
  T_Result Insert_Empty_Row(int before_row);
  void Delete_Record(int row);
  void Delete_Current_Record();
  void Clear_Rows();
  // Rows and columns; the indexes stay (stale until rebuilt).
  void Clear();
  void Swap_Rows(int a, int b);
  T_Logic Empty_Row(int row) const;
  void init_column_data(std::string_view id, std::string_view text);
  void Clear_column_data(std::string_view id);

  void First();
  void Last();
  void Next(int n = 1);
  void Prior(int n = 1);
  T_Logic Eof() const;
  T_Logic Bof() const;
  bool isEmpty() const { return Rows_Count() == 0; }

  long double Column_Sum(std::string_view id) const;
  O_Plain_Object* Get_Row_buffer(int row) const;
  void set_Row_buffer(int row, O_Plain_Object* buffer);

  // --- records
  // One field per column, named by the column id and typed by the column; empty fields for a row
  // out of range. The caller owns the record.
  std::unique_ptr<O_Flds> Row_As_Flds(int row) const;
  // Only the columns whose saved is "1".
  std::unique_ptr<O_Flds> Row_As_saved_Flds(int row) const;
  std::unique_ptr<O_Flds> Flds() const { return Row_As_Flds(f_current_row); }
  void copy_Row2Flds(int row, O_Flds& record) const;
  // The new row's number.
  int Add_Row_From_Flds(const O_Flds& record);
  // Every field through Set_Cell_Value (missing columns added).
  void Update_Row_With_Flds(int row, const O_Flds& record);
  // Every field's text through the column (missing columns added with the field's type); 0.
  T_Result fill_row_from_flds(const O_Flds& record, int row);
  std::unique_ptr<O_Flds_list> data_table2flds_list() const;
  // A record per row (nothing when the table has no columns); with a prefix each record's id is
  // prefix + "_" + its row number counted from 1.
  void fill_data_table2flds_list(std::string_view prefix, O_Flds_list& list) const;
  void flds_list2data_table(const O_Flds_list& list);

  // --- copies
  // The new row's number; own columns take the same column id's cell of the other's row.
  int Append_row_from_Data_Table(const O_Data_Table& other, int row);
  void Append_from_Table(const O_Data_Table& other);
  void Assign2table(O_Data_Table& target) const;
  // For the columns both share, a row per row of the other, walking the other's current row.
  void Append_Data_Table(O_Data_Table& other);
  void copy_from_table(const O_Data_Table& other);
  void copy_data_from_table(const O_Data_Table& other);
  void col_data2text_list(std::string_view id, T_Strings& list) const;
  // Each text once; texts equal ignoring the case of a..z count as one.
  void col_data2unique_text_list(std::string_view id, T_Strings& list) const;
  T_Strings col_data_as_text_list(std::string_view id) const;
  T_Strings col_data_as_unique_text_list(std::string_view id) const;

  // --- searches, sorts, indexes, filtered copies (data_table_search.cpp)
  // ";"-separated column ids (with optional "%" marks) and values; the first matching row becomes
  // current and is returned; -1 when none. An index on exactly those columns answers instead, and
  // then the current row is left alone.
  int Search(std::string_view col_ids, std::string_view values);
  int Search_Single(std::string_view col_id, std::string_view value);
  // Cell and value contain one another (trimmed, any case).
  int Search_like(std::string_view col_id, std::string_view value);
  // One begins with the other (trimmed, any case).
  int Search_Partially(std::string_view col_id, std::string_view value);
  // "1" when names is empty or the lists differ in length; else every name that is a column holds
  // exactly (case-sensitive) its value.
  T_Logic Is_Row_Matched(int row, std::string_view names, std::string_view values) const;
  // Every known field of the filter record matches by its Update_Op (data_table_search.h).
  bool Row_Matches_Filter(int row, const O_Flds& filter) const;
  void Sort_By_Column(std::string_view col_id, bool ascending);
  void Sort_By_Columns(std::string_view col_ids);
  void Remove_Duplication(std::string_view col_ids);
  // The index's position; an index on the same columns is rebuilt instead of added.
  int create_index(std::string_view name, std::string_view col_ids);
  T_Result free_index_by_flds(std::string_view col_ids);
  o_data_index* get_index(int position) const;
  int index_count() const;
  o_data_index_list& Indexes() { return *f_indexes; }
  // Clears the target, copies this structure and appends every row whose cell compares with the value
  // by the type: 0 equal as values, 1 begins with, 2 contains or is contained; other types append none.
  void get_subset_data(std::string_view col_id, std::string_view value, O_Data_Table& target,
                       int intersection_type) const;

 private:
  O_Data_Column* New_Column(std::string_view id, T_Data_Type type, std::string_view fld_name, T_Logic saved);
  O_Data_Value* Cell(int column, int row) const;
  O_Data_Column* Column_Or_Add(std::string_view id, T_Data_Type type);
  void Free_Row(std::unique_ptr<O_Data_Row>& row);
  void Free_Column(std::unique_ptr<O_Data_Column>& column);

  O_Data_Column_List f_columns;
  O_Data_Row_List f_rows;
  int f_current_row = 0;
  std::unique_ptr<o_data_index_list> f_indexes;
};

// The process-wide spare table, created on first use and freed at exit.
O_Data_Table& Spare_Data_Table();

// ---------------------------------------------------------------------------------------------
// A named list of tables

// Finds tables by Id (and comp_Id). It does not free its tables when destroyed; replace_*,
// delete_free_* and delete_comp_* free the table they remove.
class o_data_table_list : public O_List {
 public:
  o_data_table_list() = default;
  ~o_data_table_list() override = default;

  O_Data_Table* Get(int index) const;
  int get_data_table_index(std::string_view id) const;
  O_Data_Table* get_data_table(std::string_view id) const;
  int get_comp_data_table_index(std::string_view company, std::string_view id) const;
  O_Data_Table* get_comp_data_table(std::string_view company, std::string_view id) const;
  // CODE_EXISTS_IN_TABLE (the table is not added) when one of that Id is present.
  T_Result add_data_table(O_Data_Table* table);
  T_Result add_comp_data_table(std::string_view company, O_Data_Table* table);
  T_Result replace_data_table(O_Data_Table* table);
  T_Result replace_comp_data_table(std::string_view company, O_Data_Table* table);
  // Removes without freeing.
  T_Result remove_data_table(std::string_view id);
  T_Result delete_free_data_table(std::string_view id);
  T_Result delete_comp_data_table(std::string_view company, std::string_view id);
  // DATA_NOT_EXIST when the old one is missing.
  T_Result rename_table(std::string_view old_id, std::string_view new_id);
};

}  // namespace zyl
