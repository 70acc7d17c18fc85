#pragma once

// Reading a whole result into memory: one column into a string list (the code lists of combo boxes),
// or every row into an O_Data_Table (configuration and customisation rows). Also the per-user control
// attributes of a form (S_CTRL_ATTR_TBL), which come in as such a table.
//
// Every statement is written in the program's SQL conventions (logical names behind "&", values as
// double-quoted literals) and runs through O_Query, so every value is bound.
//
// Control attributes. A form's controls may carry changed attributes in one row per form, control and
// user; USER_ID "NO" is the row for every user. Loading gives one row per control: a user's own row
// takes the place of the row for every user, and of several stored rows for the same control and user
// only one is kept. Loading only reads: duplicates are tidied in the table in memory, and removing
// them from the database is a maintenance step of its own (Delete_Duplicate_Ctrl_Attr_Rows) that runs
// in one transaction.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Data_Table;
class O_DB_Info;
class O_Flds;
class O_Query;

// Appends the column's text of every row (ordered by the column; the table's dictionary filter
// applies) to the list, which is not emptied first. 0 when at least one row was appended; -1 when
// there was none; the query's code when the select failed (a failure is never "no rows").
T_Result Select_Col_Into_List(std::string_view session_id, std::string_view name, std::string_view column,
                              std::string_view condition, T_Strings& list);

// Nothing when the query is not active. Otherwise the table is cleared and takes one column per
// result column (the column's name and T_Data_Type) and one row per result row, each cell the text of
// its field; the query is left on its first row and the table's current row is its first.
void Query2Data_Table(O_Query& query, O_Data_Table& table);

// "select " + alias + "." + columns (an empty list reads "*"), "from &" + name + " " + alias, then the
// condition and the order when given, into the table. Without an alias nothing is qualified.
T_Result Select_Cols_Into_Data_Table(std::string_view session_id, std::string_view alias,
                                     std::string_view name, O_Data_Table& table, std::string_view condition,
                                     std::string_view order, std::string_view columns);
T_Result Select_Into_Data_Table(std::string_view session_id, std::string_view name, std::string_view columns,
                                O_Data_Table& table, std::string_view condition, std::string_view order);
T_Result Select_All_Into_Data_Table(std::string_view session_id, std::string_view name, O_Data_Table& table,
                                    std::string_view condition, std::string_view order);

// Opens the lines (on the connection and with the record's values when given) and copies the rows
// into the table when the open answers 0; the open's code. A failed open leaves the table as it was.
T_Result Open_Sql_Into_Data_Table_Db(std::string_view session_id, const T_Strings& lines,
                                     O_DB_Info* connection, O_Data_Table& table, const O_Flds* params);
T_Result Open_Sql_Into_Data_Table_Flds(std::string_view session_id, const T_Strings& lines,
                                       const O_Flds* params, O_Data_Table& table);
T_Result Open_Sql_Into_Data_Table(std::string_view session_id, const T_Strings& lines, O_Data_Table& table);

// The rows in force (CHANGED "1") of the session's company for the form (its name upper-cased), for
// the user or for every user ("NO"), tidied by Tidy_Ctrl_Attr_Rows. 0 with the table untouched when
// S_CTRL_ATTR_TBL does not exist; else the open's code. Nothing is written.
T_Result Load_Ctrl_Attr_Rows(std::string_view session_id, std::string_view form_name,
                             std::string_view user_id, O_Data_Table& table);
// In memory only: sorts the rows by control and user (then by S_SERIAL, so the same row is kept on
// every load), keeps the first row of each control and user, and drops the "NO" row of every control
// that also has a user's row. The current row becomes the first.
void Tidy_Ctrl_Attr_Rows(O_Data_Table& table);
// Maintenance: deletes from S_CTRL_ATTR_TBL the rows in force of the session's company that
// duplicate another row of the same form, control and user, keeping the row the loading keeps. An
// empty form name covers every form. One session transaction: everything or nothing is deleted.
// 0 (also when S_CTRL_ATTR_TBL does not exist or nothing is duplicated), else the failing code; the
// number deleted goes to deleted when given.
T_Result Delete_Duplicate_Ctrl_Attr_Rows(std::string_view session_id, std::string_view form_name,
                                         int* deleted = nullptr);

}  // namespace zyl
