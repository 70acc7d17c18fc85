#pragma once

// O_Query: the one query object of the system. Callers fill its SQL (written in the program's
// conventions, see query_prepare.h), optionally its value record Query_Flds, its Params and its filter
// lists, then open it for a session and read the rows column by column or as field records, or
// execute it as a statement.
//
// Running. Open_Query and Exec_Query prepare the statement afresh from the source lines each time
// (the source lines never change), run it on the connection chosen for its first logical table (or
// the one fixed with set_db_info), and empty the working copy at the end. A result is fetched whole;
// navigation moves over it as over a dataset, bookmarks being row indexes.
//
// Failures are answered, never hidden:
//  - preparation: its code (-1173 unknown or missing table, -1055 no connection, -1057 a broken
//    literal), logged as "Error in prepare query" with the statement (values shown as "?");
//  - a database error while opening: logged with the statement, answered with the error's code
//    (-1057, or -1050 when the connection is lost); the query stays inactive. A caller must never
//    read such a query as "no row found";
//  - multi-session mode, where no table's existence is remembered: a statement that failed on a table
//    another process dropped answers -1173 (open and exec), whether its preparation was remembered
//    or not;
//  - a query that names no table and has no connection: -1031;
//  - Exec_Query on a session whose system parameter Read_Only is "1": -1189 ("Can Not Change The
//    Data"), nothing run;
//  - a database error while executing: -1059, logged; Last_Status tells a refused duplicate key from
//    other failures. Every non-zero Exec_Query result is recorded in the session while its
//    transaction runs, so the outermost end rolls back.
// The log never holds a value: statements are logged with their "?" marks.
//
// Cache mode (use_data_table "1"): the query reads and navigates an O_Data_Table that other code
// fills; preparation resolves no table, and open and exec run nothing.

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/joins.h"
#include "database/prepare_cache.h"
#include "database/query_prepare.h"
#include "database/row_info.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "platform/db/connection.h"
#include "platform/db/result_set.h"
#include "platform/db/value.h"

namespace zyl {

class O_DB_Info;

inline constexpr T_Result QUERY_CANNOT_OPEN = -1031;   // "CAN NOT OPEN TABLE"
inline constexpr T_Result DATA_CANNOT_CHANGE = -1189;  // "Can Not Change The Data"

// One named parameter of a query (":NAME" in its SQL).
struct T_Query_Param {
  std::string Name;
  platform::Value Value;
};

// The query's own parameter list, looked up by name (case-blind).
class O_Query_Params {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  const T_Query_Param& get(int index) const { return f_items.at(static_cast<std::size_t>(index)); }
  // Nil when there is none of that name.
  const T_Query_Param* Find(std::string_view name) const;
  // Sets the value of the parameter of that name, adding it when absent.
  void Set(std::string_view name, platform::Value value);
  void clear() { f_items.clear(); }

 private:
  std::vector<T_Query_Param> f_items;
};

class O_Query : public O_Plain_Object {
 public:
  // Takes the current global session id.
  O_Query();
  ~O_Query() override;
  O_Query(const O_Query&) = delete;
  O_Query& operator=(const O_Query&) = delete;

  // --- what callers fill
  std::string Name;  // names the query in diagnostics
  std::string Id;
  T_Strings SQL;  // the source lines, never changed by preparation
  // A short text that names SQL's lines, for the prepared-text cache (prepare_cache.h) to find them by
  // instead of by the lines themselves: set only by a writer that makes the same lines again and
  // again and names them uniquely in the process (record inserts, records.cpp). Empty: the lines.
  std::string SQL_Id;
  // Lines kept by the caller that stand for SQL (which then stays empty), alive until the query has
  // run: a writer that runs the same kept lines again and again (record inserts) lends them instead
  // of copying them into every query. Nil: SQL.
  const T_Strings* SQL_Lines = nullptr;
  // The query may take Bound_Values when it runs (left empty afterwards) instead of copying them: set
  // by a writer whose query runs once.
  bool Take_Bound_Values = false;
  O_Query_Params Params;
  // Condition lines the caller attaches (not owned; nil unless set).
  const T_Strings* Extra_Where = nullptr;
  const T_Strings* Extra_Rep_Filter = nullptr;
  T_Strings Obj_Where;
  // When set, the site filter is added for this alias (written with its ".").
  std::string Site_Alias;
  // The values the SQL's value slots stand for (Value_Slot, sql_text.h): the record operations write
  // a slot for every value of a record and bind the value here, by its type.
  T_Bound_Values Bound_Values;
  // At most this many rows (0: all). The engine stops there: "LIMIT n", or "TOP n" on MSSQL.
  int Row_Limit = 0;

  // Made when first asked for: most queries have none.
  O_Flds& Query_Flds();
  const O_Flds& Query_Flds() const;
  // Copies the record's fields (an empty record for nil), each with its parameter-reference mark.
  void Query_Flds(const O_Flds* record);

  O_2Joined_Tables_List& Joined_Tables() { return f_joined_tables; }
  void Joined_Tables(const O_2Joined_Tables_List& pairs) { f_joined_tables.Assign(pairs); }

  const std::string& session_id() const { return f_session_id; }
  void session_id(std::string_view id) { f_session_id = std::string(id); }

  // Fixes the connection; without it the first logical table of each preparation chooses it.
  void set_db_info(O_DB_Info* db_info);
  O_DB_Info* DB_Info() const { return f_db_info; }
  // The driver kind of the connection ("MSSQL", "MYSQL", "SQLITE" ...); empty until a table resolved.
  const std::string& driver() const { return f_driver; }
  const O_Table_Alias_List& Table_Aliases() const;

  // --- preparation (query_prepare.cpp)
  // The steps of query_prepare.h, on the working copy. The select flag adds the filters of selects.
  T_Result Prepare_Query(bool select);
  // An empty hook that callers call after filling SQL.
  void Copy_Sql() {}
  // The working copy: after Prepare_Query, the statement lines with "?" for every value.
  const T_Strings& Processed_Sql() const;
  // The statement as last prepared (with its marks, safe to log) and its values by position.
  const std::string& Statement_Text() const { return f_reused ? f_reused->statement : f_statement; }
  const std::vector<platform::Value>& Statement_Values() const { return f_values; }

  // --- running
  // A statement from outside the program's code (a report layout, a list report's definition, a
  // control load, a search file, a notification rule, a user report column): Open_Query runs it only
  // when its text is one read-only statement (Is_Read_Only_Statement, sql_text.h), names neither the
  // users' nor the settings' table, and the engine, preparing it, finds it cannot change the
  // database; on a server it runs in a read-only transaction rolled back afterwards. Otherwise it
  // answers DB_ERROR and runs nothing.
  bool Read_Only_Required = false;
  T_Result Open_Query(std::string_view session_id);
  // Open_Query: fetching forward only brings nothing here, results are fetched whole.
  T_Result Open_fast_query(std::string_view session_id) { return Open_Query(session_id); }
  T_Result Exec_Query(std::string_view session_id);
  T_Result Close();

  // The status and error text of the last open or exec (the text holds no value).
  platform::Db_Status Last_Status() const { return f_last_status; }
  const std::string& Last_Error_Text() const { return f_last_error; }
  // Rows changed by the last successful exec.
  std::int64_t Rows_Affected() const { return f_rows_affected; }

  // The result of the last open; nil in cache mode.
  const platform::Result_Set* DataSet() const;
  T_Logic unidirection() const { return '0'; }
  void unidirection(T_Logic) {}

  T_Logic use_data_table() const { return f_use_data_table; }
  // "1" makes a new empty cache table, "0" frees it; the same value changes nothing.
  void use_data_table(T_Logic value);
  // The cache table (nil unless in cache mode).
  O_Data_Table* Data_Table() const { return f_cache.get(); }

  static bool is_ado();
  static bool is_fdac();
  static bool is_bde();
  static bool is_express();
  static bool is_sqlite();

  // --- navigation
  void First();
  void Last();
  void Next();
  T_Result Next(int count);
  void Prior();
  T_Result Prior(int count);
  bool Eof() const;
  bool Bof() const;
  bool not_eof() const { return !Eof(); }
  bool Active() const;
  bool IsEmpty() const;
  T_Logic Empty_Query() const { return Eof() && Bof() ? '1' : '0'; }
  int RecordCount() const;
  // Field names separated by ";", one value per name; case-sensitive; with partial "1" a text need
  // only begin with its value. The first matching row becomes current; false (nothing moves) when
  // none matches.
  bool Locate(std::string_view field_names, const T_Strings& values, T_Logic partial);
  bool search_fld(std::string_view field_name, std::string_view value, T_Logic partial);
  // S_ROW_NO - 1 of the current row when the result has that column, else the kept row number.
  int Row_No() const;

  // --- fields of the current row (missing columns read neutral and go to Trace_Msg)
  // A new field (the caller's) of the current row's column of that name; nil when none.
  std::unique_ptr<O_Fld> Fld_is_Exist(std::string_view name) const;
  std::unique_ptr<O_Fld> Fld_Get(std::string_view name) const;
  std::unique_ptr<O_Fld> Get_Fld(std::string_view name) const { return Fld_Get(name); }
  std::string AsText(std::string_view name) const;
  long double AsNum(std::string_view name) const;
  long long AsInt(std::string_view name) const;
  std::string AsDate(std::string_view name) const;
  T_Logic AsLogic(std::string_view name) const;
  std::string AsText_trim(std::string_view name) const;
  // The column of that name in the current result (-1 when none, or no row), for a reader that takes
  // the same columns from many rows, and the current row's cell of a column so found as AsText gives it.
  int Column_Index(std::string_view name) const;
  std::string Cell_Text(int column) const;
  std::string AbsText(std::string_view name) const;
  bool AsBoolean(std::string_view name) const { return AsLogic(name) == '1'; }
  std::string Fld_Get_AsText(std::string_view name) const { return AsText(name); }
  long double Fld_Get_AsNum(std::string_view name) const { return AsNum(name); }
  long long Fld_Get_AsInt(std::string_view name) const { return AsInt(name); }
  std::string Fld_Get_AsDate(std::string_view name) const { return AsDate(name); }
  T_Logic Fld_Get_AsLogic(std::string_view name) const { return AsLogic(name); }

  // A new record of the current row (the caller's); its Table_Name is the query's name.
  std::unique_ptr<O_Flds> Flds() const;
  T_Result fill_Flds(O_Flds& record) const;
  // One field per result column in column order, texts trimmed.
  std::unique_ptr<O_Flds> Get_Row_Flds() const;
  // The result's columns; nil in cache mode.
  const std::vector<platform::Column_Info>* FieldDefs() const;
  // One empty field per column, typed by the column.
  std::unique_ptr<O_Flds> FieldDefs2flds() const;
  // The current row's cell of that column as a new field, its text as stored; nil when none.
  std::unique_ptr<O_Fld> Get_Dataset_Field(std::string_view name) const;

  // --- saved locations (row indexes)
  std::unique_ptr<O_Rec_Location> GetBookmark() const;
  void assign_Bookmark(O_Rec_Location& location, bool with_fields) const;
  int GoToBookMark(const O_Rec_Location& location);
  void freeBookmark(O_Rec_Location& location) const;
  bool Bookmarkvalid(const O_Rec_Location& location) const;
  bool compareBookmarks(const O_Rec_Location& a, const O_Rec_Location& b) const;
  void copy_Bookmark(const O_Rec_Location& from, O_Rec_Location& to) const;

 private:
  friend class T_Query_Preparer;
  T_Result Prepare_Tables(bool select);
  // The names of the statement's marks in order (empty for a lifted value); binds them.
  std::vector<std::string> Bind_Statement(const T_Strings& lines, std::vector<platform::Value> lifted);
  // The value of a ":NAME" mark: the record's field, else the parameter; null (traced) when neither.
  platform::Value Named_Value(const std::string& name) const;
  // The dictionary filters of the tables that are not left-joined, in alias order.
  T_Strings Dict_Filters() const;
  // Whether the input may be looked up in the prepared-text cache, and its key there.
  // look_at_lines: the SQL may hold marks or macros (some line holds "~", "#" or "^").
  const T_Strings& Source_Lines() const { return SQL_Lines != nullptr ? *SQL_Lines : SQL; }
  bool Cacheable(bool select, bool look_at_lines) const;
  std::string Prepare_Key(bool select, const T_Strings& lines) const;
  // Takes a remembered preparation: 0, an open failure's code, or 1 when the entry does not fit
  // this call (then the query is prepared afresh).
  T_Result Use_Prepared(const std::shared_ptr<const T_Prepared_Entry>& entry, bool select);
  void Log_Statement(std::string_view first_line, const T_Strings& lines) const;
  int Result_Column(std::string_view name) const;

  std::string f_session_id;
  std::unique_ptr<O_Flds> f_query_flds;
  O_2Joined_Tables_List f_joined_tables;
  // Filled from the remembered entry when asked for after a preparation that reused one.
  mutable O_Table_Alias_List f_aliases;
  std::shared_ptr<const T_Prepared_Entry> f_reused;
  O_DB_Info* f_db_info = nullptr;
  bool f_db_info_fixed = false;
  std::string f_driver;
  mutable T_Strings f_processed;
  std::string f_statement;
  std::vector<platform::Value> f_values;
  std::vector<platform::Value> f_mark_values;

  platform::Result_Set f_result;
  // The columns asked for by name, as asked, for the column description they were found in (held,
  // so that no other description takes its place): a report asks the same names for every row.
  mutable std::shared_ptr<const std::vector<platform::Column_Info>> f_named_columns;
  mutable std::vector<std::pair<std::string, int>> f_named;
  bool f_active = false;
  int f_row_no = -1;
  bool f_has_row_no_column = false;
  // The scrambling switch as it stood when the rows were read: every value read by name is
  // converted with it, and looking it up for each value cost more than the conversion.
  T_Logic f_coded_data = LOGIC_FALSE;
  platform::Db_Status f_last_status = platform::Db_Status::Ok;
  std::string f_last_error;
  std::int64_t f_rows_affected = 0;

  T_Logic f_use_data_table = '0';
  std::unique_ptr<O_Data_Table> f_cache;
};

// Close for a query that is not nil.
void Close_Query(O_Query* query);
void Force_Close_Query(O_Query* query);

}  // namespace zyl
