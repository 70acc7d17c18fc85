#include "database/query.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/connections.h"
#include "database/query_prepare.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

T_Strings Split_Statement(const std::string& text) {
  T_Strings lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Multi-session mode remembers no table's existence, and another process may have dropped a table
// after the connection listed its tables (or after the preparation was remembered): a statement that
// failed answers -1173, as a preparation that finds the table missing does, when one of its tables is
// gone from the connection's list read again. 0 otherwise.
T_Result Dropped_Table(std::string_view session_id, const O_Table_Alias_List& aliases) {
  if (O_Main_Data().single_session) return 0;
  for (int i = 0; i < aliases.count(); ++i) {
    O_Table_Info* table = Get_Table_Info(session_id, aliases.get_item(i)->Table_Info_Name);
    O_DB_Info* db = Table_Connection(session_id, table);
    if (db == nullptr) continue;
    db->force_Read_Db_Tables();
    if (Table_Exist_Cached(session_id, table) == DB_TABLE_MISSING) return DB_TABLE_MISSING;
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parameters

const T_Query_Param* O_Query_Params::Find(std::string_view name) const {
  for (const T_Query_Param& param : f_items)
    if (Same_Name_Key(param.Name, name)) return &param;
  return nullptr;
}

void O_Query_Params::Set(std::string_view name, platform::Value value) {
  for (T_Query_Param& param : f_items)
    if (Same_Name_Key(param.Name, name)) {
      param.Value = std::move(value);
      return;
    }
  if (f_items.empty()) f_items.reserve(4);
  f_items.push_back({std::string(name), std::move(value)});
}

// ---------------------------------------------------------------------------------------------
// Life

O_Query::O_Query() : f_session_id(Current_Session_Id()) {}

O_Flds& O_Query::Query_Flds() {
  if (!f_query_flds) f_query_flds = std::make_unique<O_Flds>();
  return *f_query_flds;
}

const O_Flds& O_Query::Query_Flds() const {
  static const O_Flds none;
  return f_query_flds ? *f_query_flds : none;
}

O_Query::~O_Query() = default;

void O_Query::Query_Flds(const O_Flds* record) {
  f_query_flds = std::make_unique<O_Flds>();
  if (record == nullptr) return;
  f_query_flds->Assign(*record);
  // A field that refers to a parameter (":PIC" for a picture's bytes) must keep saying so.
  for (int i = 0; i < record->count(); ++i)
    if (const O_Fld* from = record->Get(i); from != nullptr && from->Param_Ref)
      if (O_Fld* to = f_query_flds->Fld_Is_Exist(from->Name())) to->Param_Ref = true;
}

void O_Query::set_db_info(O_DB_Info* db_info) {
  f_db_info = db_info;
  f_db_info_fixed = db_info != nullptr;
}

bool O_Query::is_ado() {
  return O_Main_Data().DBE() == T_DBE::dbeADO;
}
bool O_Query::is_fdac() {
  return O_Main_Data().DBE() == T_DBE::dbeFDAC;
}
bool O_Query::is_bde() {
  return O_Main_Data().DBE() == T_DBE::dbeBDE;
}
bool O_Query::is_express() {
  return O_Main_Data().DBE() == T_DBE::dbeExpress;
}
bool O_Query::is_sqlite() {
  return O_Main_Data().DBE() == T_DBE::dbeSqlite;
}

void O_Query::use_data_table(T_Logic value) {
  if (value == f_use_data_table) return;
  f_use_data_table = value == '1' ? '1' : '0';
  if (f_use_data_table == '1') {
    Close();
    f_cache = std::make_unique<O_Data_Table>();
  } else {
    f_cache.reset();
  }
}

const platform::Result_Set* O_Query::DataSet() const {
  return f_use_data_table == '1' ? nullptr : &f_result;
}

// ---------------------------------------------------------------------------------------------
// Running

void O_Query::Log_Statement(std::string_view first_line, const T_Strings& lines) const {
  // Values never reach the log: literals that were not lifted yet are shown as "?".
  const T_Strings masked = Mask_Literals(lines);
  std::string entry(first_line);
  for (const std::string& line : masked) entry += "\n" + line;
  int repeats = 0;
  if (Log_Entry_Repeated(f_session_id, entry, &repeats)) return;
  Open_Err_Log(f_session_id);
  if (repeats > 0) Write_Log_Line("(the next entry came " + std::to_string(repeats) + " more times since it was last written)");
  Write_Log_Line(first_line);
  Write_Log_Lines(masked);
  Close_Err_Log();
}

T_Result O_Query::Close() {
  if (f_use_data_table == '1') {
    if (f_cache) f_cache->Clear_Rows();
    return 0;
  }
  f_result.reset({});
  f_active = false;
  return 0;
}

namespace {
// Read-only as the engine judges it, or an engine that cannot tell (1 or -1).
bool Engine_Allows_Read(platform::Connection& connection, const std::string& statement) {
  const int read_only = connection.read_only(statement);
  return read_only == 1 || read_only == -1;
}

// The tables a statement read from a file may never name: the users (with their password hashes)
// and the parameter rows (the password history and the sealed settings). Logical and physical names,
// as whole words of the text whether quoted or not.
bool Names_Security_Table(std::string_view session_id, const std::string& statement) {
  std::string upper = Upper_Text(statement);
  const auto names = [&](std::string_view table) {
    for (std::size_t at = upper.find(table); at != std::string::npos; at = upper.find(table, at + 1)) {
      const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
      const bool starts = at == 0 || !word(upper[at - 1]);
      const bool ends = at + table.size() >= upper.size() || !word(upper[at + table.size()]);
      if (starts && ends) return true;
    }
    return false;
  };
  for (const std::string_view table : {"S_USER_TBL", "S_PARAM_TBL"}) {
    if (names(table)) return true;
    const std::string physical = Upper_Text(Physical_Table_Name_By_Name(session_id, table));
    if (!physical.empty() && names(physical)) return true;
  }
  return false;
}

// A statement from a file on a server engine, which cannot tell from the text whether it writes, runs
// in a transaction the server keeps read-only, rolled back afterwards: a statement that writes is
// refused by the server, and nothing it did stays. Inside a running transaction (which may not be
// made read-only any more) the shape check of Open_Query stands alone, as it does on SQL Server,
// which has no read-only transaction.
class T_Read_Only_Run {
 public:
  T_Read_Only_Run(platform::Connection& connection, bool wanted) : f_connection(connection) {
    if (!wanted || connection.kind() == "SQLITE" || connection.kind() == "MSSQL" || connection.in_transaction())
      return;
    if (connection.start_transaction() != platform::Db_Status::Ok) {
      f_failed = true;
      return;
    }
    f_started = true;
    if (connection.execute_direct("SET TRANSACTION READ ONLY") != platform::Db_Status::Ok) f_failed = true;
  }
  ~T_Read_Only_Run() {
    if (f_started && f_connection.in_transaction()) f_connection.rollback();
  }
  T_Read_Only_Run(const T_Read_Only_Run&) = delete;
  T_Read_Only_Run& operator=(const T_Read_Only_Run&) = delete;
  bool failed() const { return f_failed; }

 private:
  platform::Connection& f_connection;
  bool f_started = false;
  bool f_failed = false;
};
}  // namespace

T_Result O_Query::Open_Query(std::string_view session_id) {
  f_session_id.assign(session_id);
  Close();
  f_has_row_no_column = false;
  f_last_status = platform::Db_Status::Ok;
  f_last_error.clear();
  f_row_no = -1;

  T_Result result = Prepare_Query(true);
  if (result != 0) {
    Log_Statement("Error in prepare query", f_processed);
  } else if (f_use_data_table == '1') {
    First();
  } else {
    platform::Connection* connection =
        f_db_info != nullptr && f_db_info->Connected() ? f_db_info->connection() : nullptr;
    if (connection == nullptr) {
      result = QUERY_CANNOT_OPEN;
    } else if (Read_Only_Required && !Is_Read_Only_Statement(Statement_Text())) {
      // The shape every statement from a file keeps, checked here on the text the engine gets, so
      // that no reader can forget it; on SQL Server, with no read-only transaction, it is the check.
      f_last_status = platform::Db_Status::Error;
      f_last_error = "not one read-only statement";
      result = DB_ERROR;
      Log_Statement("The statement is not one read-only statement and is not run", Split_Statement(Statement_Text()));
    } else if (Read_Only_Required && Names_Security_Table(f_session_id, Statement_Text())) {
      f_last_status = platform::Db_Status::Error;
      f_last_error = "the statement names the users' or the settings' table";
      result = DB_ERROR;
      Log_Statement("The statement names the users' or the settings' table and is not run",
                    Split_Statement(Statement_Text()));
    } else if (Read_Only_Required && !Engine_Allows_Read(*connection, Statement_Text())) {
      f_last_status = platform::Db_Status::Error;
      f_last_error = "not a read-only statement";
      result = DB_ERROR;
      Log_Statement("The statement may change the database and is not run", Split_Statement(Statement_Text()));
    } else {
      const T_Read_Only_Run read_only(*connection, Read_Only_Required);
      if (read_only.failed()) {
        f_last_status = platform::Db_Status::Error;
        f_last_error = connection->last_error_text();
        f_result.reset({});
      } else {
        f_last_status = f_reused ? connection->query_lent_hashed(f_reused->statement, f_reused->statement_hash, f_values, f_result)
                                 : connection->query_lent(f_statement, f_values, f_result);
      }
      if (f_last_status != platform::Db_Status::Ok) {
        f_last_error = connection->last_error_text();
        f_result.reset({});
        // The caller must not take a failed read for "no row": it gets the error.
        result = Db_Status2Result(f_last_status, DB_ERROR);
        f_db_info->Note_Link_Failure(result);
        Log_Statement(f_last_error, Split_Statement(Statement_Text()));
        if (f_last_status == platform::Db_Status::Error)
          if (const T_Result dropped = Dropped_Table(f_session_id, Table_Aliases())) result = dropped;
      } else {
        f_active = true;
        f_has_row_no_column = f_result.has_column("S_ROW_NO");
        f_coded_data = Main_Sys_Params().Coded_Data();
        First();
      }
    }
  }
  f_processed.clear();
  return result;
}

T_Result O_Query::Exec_Query(std::string_view session_id) {
  f_session_id.assign(session_id);
  f_rows_affected = 0;
  f_last_status = platform::Db_Status::Ok;
  f_last_error.clear();
  T_Result result = 0;
  if (get_session_params(f_session_id).Read_Only() == '1') {
    // Nothing may be written, and the caller must not believe it was.
    result = DATA_CANNOT_CHANGE;
  } else {
    result = Prepare_Query(false);
    if (result == 0 && f_use_data_table != '1') {
      platform::Connection* connection =
          f_db_info != nullptr && f_db_info->Connected() ? f_db_info->connection() : nullptr;
      if (connection == nullptr) {
        result = DB_EXEC_ERROR;
      } else {
        f_last_status =
            f_reused ? connection->execute_lent_hashed(f_reused->statement, f_reused->statement_hash, f_values,
                                                       &f_rows_affected)
                     : connection->execute_lent(f_statement, f_values, &f_rows_affected);
        if (f_last_status != platform::Db_Status::Ok) {
          f_last_error = connection->last_error_text();
          // Busy (-1162) and a lost link (-1050) are told apart: a caller may retry the first.
          result = Db_Status2Result(f_last_status, DB_EXEC_ERROR);
          f_db_info->Note_Link_Failure(result);
          Log_Statement(f_last_error, Split_Statement(Statement_Text()));
          if (f_last_status == platform::Db_Status::Error)
            if (const T_Result dropped = Dropped_Table(f_session_id, Table_Aliases())) result = dropped;
        } else {
          f_db_info->Dirty_Write_Bit = 1;
        }
      }
    }
    f_processed.clear();
  }
  return Record_Session_Write_Result(f_session_id, result);
}

void Close_Query(O_Query* query) {
  if (query != nullptr) query->Close();
}

void Force_Close_Query(O_Query* query) {
  if (query != nullptr) query->Close();
}

// ---------------------------------------------------------------------------------------------
// Navigation

void O_Query::First() {
  if (f_use_data_table == '1') {
    if (f_cache) f_cache->First();
  } else if (f_active) {
    f_result.first();
  }
  f_row_no = 0;
}

void O_Query::Last() {
  if (f_use_data_table == '1') {
    if (f_cache) f_cache->Last();
  } else if (f_active) {
    f_result.last();
  }
  f_row_no = RecordCount() - 1;
}

void O_Query::Next() {
  if (f_use_data_table == '1') {
    if (f_cache) f_cache->Next();
  } else if (f_active) {
    f_result.next();
  }
  if (!Eof()) ++f_row_no;
}

T_Result O_Query::Next(int count) {
  for (int i = 0; i < count && !Eof(); ++i) Next();
  return 0;
}

void O_Query::Prior() {
  if (Bof()) return;
  if (f_use_data_table == '1') {
    if (f_cache) f_cache->Prior();
  } else if (f_active) {
    f_result.prior();
  }
  if (!Bof()) --f_row_no;
}

T_Result O_Query::Prior(int count) {
  for (int i = 0; i < count && !Bof(); ++i) Prior();
  return 0;
}

bool O_Query::Eof() const {
  if (f_use_data_table == '1') return !f_cache || f_cache->Eof() == '1';
  return !f_active || f_result.eof();
}

bool O_Query::Bof() const {
  if (f_use_data_table == '1') return !f_cache || f_cache->Bof() == '1';
  return !f_active || f_result.bof();
}

bool O_Query::Active() const {
  if (f_use_data_table == '1') return f_cache && f_cache->Rows_Count() > 0;
  return f_active;
}

bool O_Query::IsEmpty() const {
  if (f_use_data_table == '1') return !f_cache || f_cache->isEmpty();
  return !f_active || f_result.empty();
}

int O_Query::RecordCount() const {
  if (f_use_data_table == '1') return f_cache ? f_cache->Rows_Count() : 0;
  return f_active ? static_cast<int>(f_result.row_count()) : 0;
}

int O_Query::Row_No() const {
  if (f_use_data_table != '1' && f_has_row_no_column && f_active && !f_result.empty())
    return static_cast<int>(f_result.value("S_ROW_NO").as_integer()) - 1;
  return f_row_no;
}

bool O_Query::Locate(std::string_view field_names, const T_Strings& values, T_Logic partial) {
  T_Strings names;
  std::size_t start = 0;
  for (std::size_t at; (at = field_names.find(';', start)) != std::string_view::npos; start = at + 1)
    names.push_back(Trim_Text(field_names.substr(start, at - start)));
  names.push_back(Trim_Text(field_names.substr(start)));
  if (names.size() != values.size()) return false;
  auto matches = [partial](const std::string& cell, const std::string& value) {
    return partial == '1' ? cell.compare(0, value.size(), value) == 0 : cell == value;
  };

  if (f_use_data_table == '1') {
    if (!f_cache) return false;
    for (int row = 0; row < f_cache->Rows_Count(); ++row) {
      bool all = true;
      for (std::size_t k = 0; k < names.size() && all; ++k)
        all = f_cache->Get_Col_Index(names[k]) >= 0 &&
              matches(f_cache->Get_Cell_AsText(names[k], row), values[k]);
      if (all) {
        f_cache->Current_Row(row);
        f_row_no = row;
        return true;
      }
    }
    return false;
  }
  if (!f_active) return false;
  std::vector<int> columns;
  for (const std::string& name : names) {
    const int column = f_result.column_index(name);
    if (column < 0) return false;
    columns.push_back(column);
  }
  for (std::size_t row = 0; row < f_result.row_count(); ++row) {
    bool all = true;
    for (std::size_t k = 0; k < columns.size() && all; ++k)
      all = matches(f_result.at(row, static_cast<std::size_t>(columns[k])).as_text(), values[k]);
    if (all) {
      f_result.go_to(row);
      f_row_no = static_cast<int>(row);
      return true;
    }
  }
  return false;
}

bool O_Query::search_fld(std::string_view field_name, std::string_view value, T_Logic partial) {
  return Locate(field_name, {std::string(value)}, partial);
}

// ---------------------------------------------------------------------------------------------
// Fields

int O_Query::Result_Column(std::string_view name) const {
  // As in a dataset, the current row stays readable at the end (after Last, or Next past it).
  if (!f_active || f_result.empty()) return -1;
  if (f_result.shared_columns() != f_named_columns) {
    f_named_columns = f_result.shared_columns();
    f_named.clear();
  }
  for (const auto& [asked, column] : f_named)
    if (asked == name) return column;
  const int column = f_result.column_index(Trimmed_Name(name));
  if (f_named.size() < 64) f_named.emplace_back(std::string(name), column);
  return column;
}

std::unique_ptr<O_Fld> O_Query::Fld_is_Exist(std::string_view name) const {
  if (f_use_data_table == '1') return f_cache ? f_cache->Get_Fld(Trim_Upper(name)) : nullptr;
  const int column = Result_Column(name);
  if (column < 0 || !f_result.bookmark_valid(f_result.bookmark())) return nullptr;
  const auto index = static_cast<std::size_t>(column);
  return Field2Fld(f_result.columns()[index], f_result.value(index), f_coded_data);
}

std::unique_ptr<O_Fld> O_Query::Fld_Get(std::string_view name) const {
  std::unique_ptr<O_Fld> field = Fld_is_Exist(name);
  if (field == nullptr)
    Trace_Msg("Field :<" + std::string(name) + "> is not exist in Query : <" + Name + ">");
  return field;
}

namespace {
// The text of a text cell as Field2Fld puts it in a field, without the field; nil for a cell that
// needs one (another kind, a value that is not a text, scrambled data).
const std::string* Plain_Text_Cell(const platform::Result_Set& result, std::size_t index, T_Logic coded_data) {
  static const std::string empty;
  if (coded_data != LOGIC_FALSE) return nullptr;
  const platform::Column_Kind kind = result.columns()[index].kind;
  if (kind != platform::Column_Kind::Text && kind != platform::Column_Kind::Unknown &&
      kind != platform::Column_Kind::Null)
    return nullptr;
  const platform::Value& value = result.value(index);
  return value.is_null() ? &empty : value.text_ptr();
}
}  // namespace

std::string O_Query::AsText(std::string_view name) const {
  // The usual read, a text cell by its column's name, takes the cell's text without a field made and
  // freed for it; every other cell goes through a field.
  if (f_use_data_table != '1') {
    const int column = Result_Column(name);
    if (column >= 0 && f_result.bookmark_valid(f_result.bookmark()))
      if (const std::string* cell = Plain_Text_Cell(f_result, static_cast<std::size_t>(column), f_coded_data))
        return *cell;
  }
  return zyl::AsText(Fld_Get(name).get());
}

int O_Query::Column_Index(std::string_view name) const {
  // Asked once per result, not per row: not kept among the names asked.
  if (f_use_data_table == '1' || !f_active || f_result.empty()) return -1;
  return f_result.column_index(Trimmed_Name(name));
}

std::string O_Query::Cell_Text(int column) const {
  if (f_use_data_table == '1' || column < 0 || !f_active || f_result.empty() ||
      static_cast<std::size_t>(column) >= f_result.column_count() || !f_result.bookmark_valid(f_result.bookmark()))
    return {};
  const auto index = static_cast<std::size_t>(column);
  if (const std::string* cell = Plain_Text_Cell(f_result, index, f_coded_data)) return *cell;
  return zyl::AsText(Field2Fld(f_result.columns()[index], f_result.value(index), f_coded_data).get());
}

long double O_Query::AsNum(std::string_view name) const {
  // A number or text cell read as a field would read it, without the field made and freed for it:
  // a number goes through its written-out text (15 significant digits) as the field keeps it.
  if (f_use_data_table != '1') {
    const int column = Result_Column(name);
    if (column >= 0 && f_result.bookmark_valid(f_result.bookmark())) {
      const auto index = static_cast<std::size_t>(column);
      if (const std::string* cell = Plain_Text_Cell(f_result, index, f_coded_data)) return Text2Num(*cell);
      const platform::Column_Kind kind = f_result.columns()[index].kind;
      // A column of no declared kind (an engine's sum, an expression) holding a number: the field
      // takes it as text.
      if ((kind == platform::Column_Kind::Unknown || kind == platform::Column_Kind::Null) &&
          f_coded_data == LOGIC_FALSE)
        return Text2Num(f_result.value(index).as_text());
      if (kind == platform::Column_Kind::Integer || kind == platform::Column_Kind::Float) {
        const long double number = f_result.value(index).as_real();
        // A whole number below 10^15 is written out and read back as it is; -0 reads as 0.
        if (std::fabs(number) < 1e15L && number == std::truncl(number)) return number + 0.0L;
        if (std::isfinite(number)) return Text2Num(Num2Text(number));
        O_Value field_value(T_Data_Type::IS_NUMBER);
        field_value.AsNum(number);
        return field_value.AsNum();
      }
    }
  }
  return zyl::AsNum(Fld_Get(name).get());
}

long long O_Query::AsInt(std::string_view name) const {
  return Num2Int(AsNum(name));
}

std::string O_Query::AsDate(std::string_view name) const {
  std::unique_ptr<O_Fld> field = Fld_Get(name);
  return field ? field->AsDate() : std::string();
}

T_Logic O_Query::AsLogic(std::string_view name) const {
  return zyl::AsLogic(Fld_Get(name).get());
}

std::string O_Query::AsText_trim(std::string_view name) const {
  return Trim_Text(AsText(name));
}

std::string O_Query::AbsText(std::string_view name) const {
  const std::string text = AsText(name);
  return Is_Empty_Text(text) ? std::string() : text;
}

std::unique_ptr<O_Flds> O_Query::Get_Row_Flds() const {
  auto record = std::make_unique<O_Flds>();
  if (!f_active || f_result.empty()) {
    for (const platform::Column_Info& column : f_result.columns())
      record->Add_empty_Fld(column.name, Field_Type2Data_Type(column.kind));
    return record;
  }
  if (!f_result.bookmark_valid(f_result.bookmark())) return record;
  // Read once per row, not per column.
  const T_Logic coded_data = Main_Sys_Params().Coded_Data();
  const std::vector<platform::Column_Info>& columns = f_result.columns();
  for (std::size_t column = 0; column < columns.size(); ++column) {
    std::unique_ptr<O_Fld> field = Field2Fld(columns[column], f_result.value(column), coded_data, true);
    if (field == nullptr) continue;
    record->Add_Force(std::move(field));
  }
  return record;
}

std::unique_ptr<O_Flds> O_Query::Flds() const {
  std::unique_ptr<O_Flds> record;
  if (f_use_data_table == '1')
    record = f_cache ? f_cache->Flds() : std::make_unique<O_Flds>();
  else
    record = Get_Row_Flds();
  record->Table_Name = Name;
  return record;
}

T_Result O_Query::fill_Flds(O_Flds& record) const {
  record.Assign(*Flds());
  return 0;
}

const std::vector<platform::Column_Info>* O_Query::FieldDefs() const {
  return f_use_data_table == '1' ? nullptr : &f_result.columns();
}

std::unique_ptr<O_Flds> O_Query::FieldDefs2flds() const {
  auto record = std::make_unique<O_Flds>();
  if (const auto* columns = FieldDefs())
    for (const platform::Column_Info& column : *columns)
      record->Add_empty_Fld(column.name, Field_Type2Data_Type(column.kind));
  return record;
}

std::unique_ptr<O_Fld> O_Query::Get_Dataset_Field(std::string_view name) const {
  if (f_use_data_table == '1') {
    if (!f_cache || f_cache->Get_Col_Index(name) < 0) return nullptr;
    return O_Fld::Create_Text(name, f_cache->Get_AsText(name));
  }
  const int column = Result_Column(name);
  if (column < 0) return nullptr;
  const platform::Column_Info& info = f_result.columns()[static_cast<std::size_t>(column)];
  return O_Fld::Create_Text(info.name, f_result.value(static_cast<std::size_t>(column)).as_text());
}

// ---------------------------------------------------------------------------------------------
// Saved locations

std::unique_ptr<O_Rec_Location> O_Query::GetBookmark() const {
  if (!Active() || IsEmpty()) return nullptr;
  auto location = std::make_unique<O_Rec_Location>();
  assign_Bookmark(*location, true);
  return location;
}

void O_Query::assign_Bookmark(O_Rec_Location& location, bool with_fields) const {
  if (f_use_data_table == '1') {
    location.row_no = f_cache ? f_cache->Current_Row() : -1;
    location.Bookmark = location.row_no >= 0 ? std::optional<std::size_t>(location.row_no) : std::nullopt;
  } else {
    location.Bookmark = f_result.bookmark();
    location.row_no = Row_No();
  }
  if (with_fields) location.Flds.Assign(*Flds());
}

int O_Query::GoToBookMark(const O_Rec_Location& location) {
  if (!Active() || !location.Bookmark) return 1;
  if (f_use_data_table == '1') {
    f_cache->Current_Row(static_cast<int>(*location.Bookmark));
  } else {
    f_result.go_to(*location.Bookmark);
  }
  f_row_no = static_cast<int>(*location.Bookmark);
  return 1;
}

void O_Query::freeBookmark(O_Rec_Location& location) const {
  if (Active()) location.Bookmark.reset();
  location.Flds.clear_data();
}

bool O_Query::Bookmarkvalid(const O_Rec_Location& location) const {
  if (!location.Bookmark) return false;
  if (f_use_data_table == '1') return f_cache && static_cast<int>(*location.Bookmark) < f_cache->Rows_Count();
  return f_active && f_result.bookmark_valid(*location.Bookmark);
}

bool O_Query::compareBookmarks(const O_Rec_Location& a, const O_Rec_Location& b) const {
  return a.Bookmark.has_value() && a.Bookmark == b.Bookmark;
}

void O_Query::copy_Bookmark(const O_Rec_Location& from, O_Rec_Location& to) const {
  if (Bookmarkvalid(from)) {
    to.Bookmark = from.Bookmark;
    to.row_no = from.row_no;
  }
  to.Flds.Assign(from.Flds);
}

}  // namespace zyl
