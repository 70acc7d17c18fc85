#pragma once

// Record operations on logical tables. Business code, the dictionary, sessions and forms read and
// write rows without writing SQL: they hand a logical table name (or its O_Table_Info), a key
// record, a data record, an optional condition text and an optional order, and get a result code
// and, for reads, the row as an O_Flds.
//
// Every statement is written with the logical name behind "&" and a value slot for every value of a
// record, the value itself bound by its field's type (a number as a number, a picture as its bytes):
// a statement's text depends on the record's shape only, so one prepared statement serves every
// value. The query (query.h) resolves the name to the session company's physical table, rewrites the
// text for the connection's dialect and binds every value. Condition texts written by code keep their
// double-quoted literals, which the query lifts into bound values.
//
// Records:
//  - key record: each field becomes an equality condition (numbers bare, other values quoted);
//  - data record: the columns and values of an insert, or the assignments of an update;
//  - key texts: two ";"-separated texts, key names and key values, position by position;
//  - condition text: a ready condition in the program's SQL conventions, used as it is;
//  - result record: a read adds a copy of each column of the row found that the record lacks;
//    fields already present keep their values. A nil result record only tests for a row.
//
// Result codes: 0 success; -1173 for an empty name or a nil descriptor; -1225 when a read finds no
// row; -1105 / -1109 from the detailed read; -1045 for an update or delete that names no row (see
// below); otherwise the query's code (a database error is never answered as "no row"), or the error
// number already recorded in the session.
//
// The write guard. While a session's transaction runs, every write that fails records its code in the
// session (the query does it), and every later write of that session returns the recorded code
// without running until the outermost end rolls everything back.
//
// Whole-table writes are explicit. An update, field operation or delete with neither key fields nor
// a condition would touch every row of the table; such a call (an empty key record included) is
// refused with -1045 and runs nothing. Update_All_Rows and Delete_All_Rows say it on purpose.
//
// Serials. Every inserted row gets S_SERIAL: the session's new record serial when the record has no
// such field, a new unique id when it has one that is empty; a given serial is kept. Serials carry
// the process id, and every table has a unique index on S_SERIAL, so two processes never share one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_DB_Info;
class O_Query;
class O_Query_Params;
class O_Table_Info;

// An update or delete that names no row (neither key fields nor condition): nothing is run.
inline constexpr T_Result NO_ROW_CONDITION = -1045;  // "FILTER FIELDS ARE NOT DEFINED"
inline constexpr T_Result SUMMARY_CODE = -1105;      // the code is a summary (not detailed) code
inline constexpr T_Result HELD_CODE = -1109;         // the code is held
// A value no engine may store as given (an amount that is not a finite number or has more digits
// than its number column is declared with, a text that is not valid UTF-8 or longer than its column), a date that names no day, or a control character in a
// column of the table's unique keys: nothing is written; Last_Value_Refusal names the field.
// What is written is what was given, except that a date (a field of type IS_DATE, or a column the
// table declares as a date) is stored as "YYYY-MM-DD" ("2024-1-1" as "2024-01-01"; blank stays blank),
// and a text loses its NUL characters unless O_Main_Data.Use_Non_Printable_Char is "1". The record
// handed in carries the stored form afterwards.
inline constexpr T_Result VALUE_REFUSED = -1108;  // "Invalid Data in The Current Field"
// An update of one record that must exist (Update_Rec, Update_Rec_Info, Update_Serial_Rec and the
// update branch of the Save_ functions) matched no row: nothing was written.
inline constexpr T_Result UPDATE_MATCHED_NO_ROW = -1036;  // "CAN NOT Update Record"

// The reason of the last VALUE_REFUSED: the field, the table and what is wrong (never the value).
const std::string& Last_Value_Refusal();
// The width a logical table declares for a number column ("DEBIT;N;20": 20 digits); 0 when it
// declares no such column.
int Declared_Number_Digits(std::string_view table, std::string_view column);
// The stored form of a date: "YYYY-MM-DD" in the session's calendar, read as every stored date is read
// (Decode_Date_Text: "2024-1-1" is 2024-01-01); blank stays as it is (no date); nothing when the text
// names no day of the calendar ("2024-02-30", "2024-13-01", words). Dates are compared as texts
// everywhere, so a date kept as typed would sort wrongly ("2024-1-1" after "2024-06-30").
std::optional<std::string> Stored_Date_Text(std::string_view text);
// Keeps and logs a refusal that a layer above found before writing (a business object's check of what
// was entered), so that Last_Value_Refusal names that field as well.
void Note_Value_Refusal(std::string_view session_id, std::string_view name, std::string_view field,
                        std::string_view why);

// ---------------------------------------------------------------------------------------------
// Statement texts (what the core statements run, for a driver kind)

// "Update top(n) &NAME" on MSSQL with a limit; the condition in parentheses after " Where " (with
// " and ROWNUM <= n" on ORACLE), then the key lines after " And " or " Where ".
// With a value list the record's values are bound (value slots), else written as literals.
T_Strings Update_Rows_Lines(std::string_view driver, std::string_view name, const O_Flds* key,
                            std::string_view condition, O_Flds& data, int limit,
                            T_Bound_Values* bound = nullptr);
// The key lines after " Where", the condition in parentheses after them (" And ") or alone.
T_Strings Delete_Rows_Lines(std::string_view name, const O_Flds* key, std::string_view condition,
                            T_Bound_Values* bound = nullptr);
// " Select Top 1" on MSSQL for a top-one read; the condition lines, the dictionary filter and the
// condition (each in parentheses) after one "where"; the order, descending when asked.
T_Strings Select_Rows_Lines(std::string_view driver, std::string_view name, std::string_view filter,
                            std::string_view condition, bool top_one, bool descending, std::string_view order,
                            std::string_view columns, const T_Strings& condition_lines);

// ---------------------------------------------------------------------------------------------
// Run layer

// Appends the lines to the query's SQL (a new query, freed afterwards, with the exec flag or
// without a query), sets its value record, its connection and parameters when given, then executes
// (exec flag) or opens it; the query's code.
// The bound values are those the lines' value slots stand for.
T_Result Run_Sql(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                 O_DB_Info* connection, O_Query* query, bool exec, const O_Query_Params* params,
                 const T_Bound_Values* bound = nullptr);
T_Result Open_Sql(std::string_view session_id, const T_Strings& lines, const O_Flds* record, O_Query& query);
// Opens a new query: its error code as it is; -1225 for an empty result; else the first row's columns
// are added to the result record.
T_Result Open_Sql_Rec_Db(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                         O_DB_Info* connection, O_Flds* result);
T_Result Open_Sql_Rec(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                      O_Flds* result);
T_Result Exec_Sql_Db(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                     O_DB_Info* connection);
T_Result Exec_Sql_Db_Params(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                            O_DB_Info* connection, const O_Query_Params* params);
T_Result Exec_Sql_Params(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                         const O_Query_Params* params);
T_Result Exec_Sql(std::string_view session_id, const T_Strings& lines, const O_Flds* record = nullptr);

// ---------------------------------------------------------------------------------------------
// Core statements

T_Result Insert_Rec(std::string_view session_id, std::string_view name, O_Flds& record,
                    const O_Query_Params* params = nullptr);
// Gives the record its S_SERIAL first (see the header comment).
T_Result Insert_Serial_Rec(std::string_view session_id, std::string_view name, O_Flds& record,
                           const O_Query_Params* params = nullptr);
// Limit n <= 0: no limit (the limit is written for MSSQL and ORACLE only).
T_Result Update_Rows(std::string_view session_id, std::string_view name, const O_Flds* key,
                     std::string_view condition, O_Flds& data, const O_Query_Params* params = nullptr,
                     int limit = 0);
// Adds LAST_DATE, LAST_USER and SENT "0" to the data record where it lacks them, then Update_Rows.
T_Result Update_Rows_Audit(std::string_view session_id, std::string_view name, const O_Flds* key,
                           std::string_view condition, O_Flds& data, const O_Query_Params* params = nullptr,
                           int limit = 0);
T_Result Delete_Rows(std::string_view session_id, std::string_view name, const O_Flds* key,
                     std::string_view condition);
// 0 without running for no lines.
T_Result Delete_Recs_By_Lines_Info(std::string_view session_id, const O_Table_Info* table,
                                   const T_Strings* lines);
// Operation on one column: add, subtract, multiply, divide by the field's value, or replace by it.
T_Result Update_Fld_Op(std::string_view session_id, T_Update_State operation, std::string_view name,
                       const O_Fld& field, std::string_view condition, const O_Flds* key);

// The explicit whole-table forms.
T_Result Update_All_Rows(std::string_view session_id, std::string_view name, O_Flds& data);
T_Result Delete_All_Rows(std::string_view session_id, std::string_view name);

// Opens the query on the rows: -1225 when there is none, else 0 with the query on its first row.
// The table's dictionary filter applies; the columns default to "A.*"; with the descending flag every
// order column not already marked " DESC" gets " Desc".
// A top-one select asks the engine for one row only. The bound values are those the condition lines'
// value slots stand for.
T_Result Select_Rows(std::string_view session_id, std::string_view name, std::string_view condition,
                     O_Query& query, bool top_one, bool descending, std::string_view order,
                     std::string_view columns, const T_Strings& condition_lines,
                     const T_Bound_Values* bound = nullptr);
T_Result Read_Row(std::string_view session_id, std::string_view name, std::string_view columns,
                  O_Flds* result, const T_Strings& condition_lines, bool descending, std::string_view order,
                  const T_Bound_Values* bound = nullptr);
T_Result Read_Row_By_Flds(std::string_view session_id, std::string_view name, std::string_view columns,
                          O_Flds* result, std::string_view condition, const O_Flds* key, bool descending,
                          std::string_view order);
// 0 when the physical table is missing or the count cannot be read.
long long Table_Rec_Count(std::string_view session_id, const O_Table_Info* table, std::string_view condition);
// The same, telling a failure from no rows: 0 with the count (0 also for a table that does not exist),
// or the failure of the look-up or the count.
T_Result Table_Rec_Count(std::string_view session_id, const O_Table_Info* table, std::string_view condition,
                         long long& count);

// ---------------------------------------------------------------------------------------------
// Inserts

// Standard columns (with the module id), then Insert_Serial_Rec.
T_Result Add_Rec(std::string_view session_id, std::string_view module_id, std::string_view name,
                 O_Flds& record);
T_Result Add_Module_Rec(std::string_view session_id, std::string_view module_id, std::string_view name,
                        O_Flds& record);
T_Result Add_Rec_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                      O_Flds& record);
// Add_Rec_Info for several records of the table (a voucher's new lines): each gets its standard
// columns and serial; on a server a run of records naming the same columns goes in one statement, on
// SQLite each record in its own prepared statement. 0, or the first failure (a statement that fails
// stores none of its records; on SQLite the records go in as one unit of work, so a failure stores
// none of them; the caller's unit of work takes back those stored before it).
T_Result Add_Recs_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                       const std::vector<O_Flds*>& records);
// Rows whose values stay where they are kept (a document's cells): every row gives one value per
// name, in the names' order. The names are distinct as a record compares them, none blank, and
// S_SERIAL is among them with a non-empty text in every row.
struct T_Value_Rows {
  std::vector<std::string_view> names;
  std::vector<std::vector<const O_Value*>> rows;
};
// Add_Recs_Info for records holding copies of those values under those names: the same rows are
// stored, the same values refused. On SQLite each row's values are checked and bound straight from
// the values given, with no record made; elsewhere the records are made and Add_Recs_Info writes them.
T_Result Add_Value_Rows_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                             const T_Value_Rows& rows);
T_Result Add_Rec_Params(std::string_view session_id, std::string_view module_id, std::string_view name,
                        const O_Query_Params* params, O_Flds& record);
// No standard columns.
T_Result Insert_Rec_Info(std::string_view session_id, const O_Table_Info* table, O_Flds& record);
// -1173 when the name is not registered.
T_Result Insert_Registered_Rec(std::string_view session_id, std::string_view name, O_Flds& record);

// ---------------------------------------------------------------------------------------------
// Updates (audit columns added)

T_Result Update_Rec(std::string_view session_id, std::string_view name, const O_Flds& key, O_Flds& data);
T_Result Update_Rec_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                         O_Flds& data);
T_Result Update_Rec_Cond(std::string_view session_id, std::string_view name, const O_Flds* key,
                         std::string_view condition, O_Flds& data);
T_Result Update_Recs_Where(std::string_view session_id, std::string_view name, O_Flds& data,
                           std::string_view condition);
T_Result Update_Recs_Where_Info(std::string_view session_id, const O_Table_Info* table, O_Flds& data,
                                std::string_view condition);
T_Result Update_Recs_Where_Params(std::string_view session_id, std::string_view name, O_Flds& data,
                                  std::string_view condition, const O_Query_Params* params);
// Key S_SERIAL = serial, at most one row.
T_Result Update_Serial_Rec(std::string_view session_id, std::string_view name, O_Flds& data,
                           std::string_view serial);
T_Result Update_Serial_Rec_Info(std::string_view session_id, const O_Table_Info* table, O_Flds& data,
                                std::string_view serial);
// No audit columns, no parameters.
T_Result Update_Rows_Top(std::string_view session_id, std::string_view name, const O_Flds* key, int limit,
                         O_Flds& data, std::string_view condition);
T_Result Update_Fld_By_Keys(std::string_view session_id, T_Update_State operation, std::string_view name,
                            const O_Fld& field, const O_Flds& key);
T_Result Update_Fld_By_Keys_Info(std::string_view session_id, T_Update_State operation,
                                 const O_Table_Info* table, const O_Fld& field, const O_Flds& key);
// Replaces one text column of the rows the key texts name.
T_Result Set_Fld_Value_Info(std::string_view session_id, const O_Table_Info* table,
                            std::string_view key_names, std::string_view key_values,
                            std::string_view field_name, std::string_view value);
T_Result Update_Fld_Value(std::string_view session_id, std::string_view name, std::string_view key_names,
                          std::string_view key_values, std::string_view field_name, std::string_view value);

// ---------------------------------------------------------------------------------------------
// Deletes

T_Result Delete_Rec(std::string_view session_id, std::string_view name, const O_Flds* key,
                    std::string_view condition = {});
T_Result Delete_Rec_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                         std::string_view condition = {});
T_Result Delete_Recs_Where(std::string_view session_id, std::string_view name, std::string_view condition);
T_Result Delete_Recs_Where_Info(std::string_view session_id, const O_Table_Info* table,
                                std::string_view condition);
T_Result Delete_Rows_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                          std::string_view condition);
// 0 without deleting when the serial is empty.
T_Result Delete_Serial_Rec_Info(std::string_view session_id, const O_Table_Info* table,
                                std::string_view serial);
T_Result Delete_Recs_By_Lines(std::string_view session_id, std::string_view name, const T_Strings* lines);

// ---------------------------------------------------------------------------------------------
// Reads

T_Result Read_Rec(std::string_view session_id, std::string_view name, const O_Flds* key,
                  std::string_view condition, O_Flds* result);
T_Result Read_Rec_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                       std::string_view condition, O_Flds* result);
T_Result Read_Rec_Cond(std::string_view session_id, std::string_view name, const O_Flds* key,
                       std::string_view columns, std::string_view condition, O_Flds* result);
T_Result Read_Rec_By_Keys(std::string_view session_id, std::string_view name, std::string_view key_names,
                          std::string_view key_values, O_Flds* result, std::string_view condition = {});
T_Result Read_Rec_By_Keys_Info(std::string_view session_id, const O_Table_Info* table,
                               std::string_view key_names, std::string_view key_values, O_Flds* result,
                               std::string_view condition = {});
// After a read into the result record: -1105 when its DETAILED is "0", else -1109 when its HELD is "1".
T_Result Read_Detailed_Rec_Info(std::string_view session_id, const O_Table_Info* table,
                                std::string_view key_names, std::string_view key_values, O_Flds* result,
                                std::string_view condition = {});
T_Result Read_Serial_Rec_Info(std::string_view session_id, const O_Table_Info* table, std::string_view serial,
                              O_Flds* result);
T_Result Read_First_Rec(std::string_view session_id, std::string_view name, std::string_view columns,
                        std::string_view condition, std::string_view order, O_Flds* result,
                        const O_Flds* key = nullptr);
T_Result Read_Last_Rec(std::string_view session_id, std::string_view name, std::string_view columns,
                       std::string_view condition, std::string_view order, O_Flds* result,
                       const O_Flds* key = nullptr);
T_Result Read_First_Rec_By_Key_Texts(std::string_view session_id, std::string_view name,
                                     std::string_view columns, std::string_view condition,
                                     std::string_view order, O_Flds* result, std::string_view key_names,
                                     std::string_view key_values);
T_Result Read_Last_Rec_By_Key_Texts(std::string_view session_id, std::string_view name,
                                    std::string_view columns, std::string_view condition,
                                    std::string_view order, O_Flds* result, std::string_view key_names,
                                    std::string_view key_values);
T_Result Read_First_Rec_By_Keys(std::string_view session_id, std::string_view name,
                                std::string_view key_names, std::string_view key_values,
                                std::string_view condition, std::string_view order, O_Flds* result);
T_Result Read_Last_Rec_By_Keys(std::string_view session_id, std::string_view name, std::string_view key_names,
                               std::string_view key_values, std::string_view condition,
                               std::string_view order, O_Flds* result);
T_Result Read_Last_Rec_By_Keys_Info(std::string_view session_id, const O_Table_Info* table,
                                    std::string_view key_names, std::string_view key_values,
                                    std::string_view condition, std::string_view order, O_Flds* result);
// The first row whose last key field compares with the operator ("<", ">", ...) and whose other key
// fields are equal, ascending by the key fields.
T_Result Read_Rec_By_Key_Op_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                                 std::string_view condition, std::string_view op, O_Flds* result);
// The row before the key (descending by the key fields); nullptr when none.
std::unique_ptr<O_Flds> Read_Prior_Rec_Info(std::string_view session_id, const O_Table_Info* table,
                                            const O_Flds& key, std::string_view condition);
// The record is replaced only on success.
T_Result Read_Prior_Rec(std::string_view session_id, std::string_view name, const O_Flds& key,
                        std::string_view condition, std::unique_ptr<O_Flds>& record);
// A copy of one column of the row the key texts name; an unnamed empty text field when the field
// name is empty or no row matches.
std::unique_ptr<O_Fld> Get_Rec_Fld(std::string_view session_id, std::string_view name,
                                   std::string_view key_names, std::string_view condition,
                                   std::string_view field_name, std::string_view key_values);
std::string Get_Rec_Fld_Text(std::string_view session_id, std::string_view name, std::string_view key_names,
                             std::string_view field_name, std::string_view key_values);
std::string Get_Rec_Fld_Text_Info(std::string_view session_id, const O_Table_Info* table,
                                  std::string_view key_names, std::string_view field_name,
                                  std::string_view key_values);

// ---------------------------------------------------------------------------------------------
// Selects into a query

T_Result Select_Where(std::string_view session_id, std::string_view name, std::string_view columns,
                      O_Query& query, std::string_view condition, std::string_view order);
T_Result Select_Where_Info(std::string_view session_id, const O_Table_Info* table, std::string_view columns,
                           O_Query& query, std::string_view condition, std::string_view order);
// With no query a temporary one is opened and freed, so only the result code remains.
T_Result Select_By_Lines(std::string_view session_id, std::string_view name, const T_Strings& condition_lines,
                         O_Query* query, std::string_view condition, bool descending,
                         const T_Strings& order_lines);
T_Result Select_By_Lines_Info(std::string_view session_id, const O_Table_Info* table,
                              const T_Strings& condition_lines, O_Query* query, std::string_view condition,
                              bool descending, const T_Strings& order_lines);
T_Result Select_Recs(std::string_view session_id, std::string_view name, const O_Flds* key, O_Query* query,
                     std::string_view condition, bool descending, const O_Flds* order);
T_Result Select_Recs_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                          O_Query* query, std::string_view condition, bool descending, const O_Flds* order);
T_Result Select_By_Key_Op_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                               O_Query* query, std::string_view condition, std::string_view op,
                               bool descending, const O_Flds* order);
// A new query opened on the table's rows, whatever the result code (the caller frees it).
std::unique_ptr<O_Query> Open_Table_Query(std::string_view session_id, std::string_view name,
                                          std::string_view condition, std::string_view order);
std::unique_ptr<O_Query> Open_Table_Query_Info(std::string_view session_id, const O_Table_Info* table,
                                               std::string_view condition, std::string_view order);
std::unique_ptr<O_Query> Open_Registered_Table_Query(std::string_view session_id, std::string_view name,
                                                     std::string_view condition, std::string_view order);

// ---------------------------------------------------------------------------------------------
// Insert-or-update

// Reads by the key record: no row, the key then the data fields go to Add_Rec; a row, Update_Rec.
T_Result Save_Rec(std::string_view session_id, std::string_view module_id, std::string_view name,
                  O_Flds& data, const O_Flds& key);
T_Result Save_Rec_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                       O_Flds& data, const O_Flds& key);
T_Result Save_Module_Rec_Info(std::string_view session_id, std::string_view module_id,
                              const O_Table_Info* table, O_Flds& data, const O_Flds& key);
// By key and condition; the insert gets a serial but no standard columns.
T_Result Save_Rec_Where(std::string_view session_id, std::string_view name, std::string_view condition,
                        O_Flds& data, const O_Flds* key);
// By a condition text with parameters; an update writes every stored column, the given values winning.
T_Result Save_Rec_By_Keys(std::string_view session_id, std::string_view module_id, std::string_view name,
                          O_Flds& data, const O_Query_Params* params, std::string_view condition);

// ---------------------------------------------------------------------------------------------
// Small helpers

// -1 without reading unless replication is on and S_VALUES_TBL exists; else the read's code, the
// flag being the POSTED value of the code.
T_Result Read_Dict_Value_Posted(std::string_view session_id, std::string_view dict_id, std::string_view code,
                                T_Logic& posted);
// first + " And " + second when both are non-empty; either alone otherwise.
std::string And_Condition(std::string_view first, std::string_view second);

}  // namespace zyl
