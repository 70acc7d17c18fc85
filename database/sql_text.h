#pragma once

// SQL text assembly. The system writes its SQL as a list of lines and edits those lines before they
// run: it adds select columns, puts a table first in the FROM list, opens a WHERE clause in the right
// place and inserts condition lines into it, also into each part of a UNION. The record operations
// build their INSERT, UPDATE and WHERE text from field records here; the schema operations build
// column definitions here; the query layer uses the WHERE and FROM editors for its automatic filters.
//
// Conventions every builder keeps:
//  - logical table names carry a leading "&" ("&S_USER_TBL A"); the query layer resolves them;
//  - a value is written as a double-quoted literal whose embedded double quotes are doubled
//    ("a""b"), nothing else in it changed. The query layer binds every such literal as a parameter,
//    so no value, whatever it holds, can end its literal early or reach the statement text;
//  - a text value that is exactly ":" followed by a name is a parameter reference and is written bare;
//  - clause keywords (WHERE, GROUP BY, ORDER BY, HAVING) are found at the trimmed start of a line.
//  - a record builder given a value list binds instead: each value is written as a value slot (see
//    Value_Slot) and appended to the list by its field's type, so a record's values never pass
//    through the statement text and the text depends on the record's shape only.
// Driver names are the upper-case driver kinds ("MSSQL", "ORACLE", "MYSQL", "MSACCESS" ...); where a
// rule speaks of the session's driver it is the current session's (get_current_session_driver).
//
// Nothing here reports errors: a missing keyword leaves the text as it is or appends the clause.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "platform/db/value.h"

namespace zyl {

// The letter written to a record's REC_OWNER column.
inline constexpr std::string_view REC_OWNER_USER = "U";
inline constexpr std::string_view REC_OWNER_CLOSED = "C";
inline constexpr std::string_view REC_OWNER_OTHER = "O";
inline constexpr std::string_view REC_OWNER_SYSTEM = "S";

// Result codes of the record status checks.
inline constexpr T_Result REC_IS_SYSTEM = -1164;  // a system record
inline constexpr T_Result REC_IS_OTHERS = -1167;  // created by another entity
inline constexpr T_Result REC_IS_CLOSED = -1161;  // closed by another entity
inline constexpr T_Result REC_WAS_POSTED = -1125;

// ---------------------------------------------------------------------------------------------
// Literals

// The value as a double-quoted literal, embedded double quotes doubled.
std::string Sql_Literal(std::string_view value);
// True for ":" followed by one or more name characters and nothing else.
bool Is_Param_Reference(std::string_view value);

// Values bound by the record builders, in slot order.
using T_Bound_Values = std::vector<platform::Value>;

// The byte that opens and closes a value slot in processed SQL lines. It never belongs to SQL text
// outside a literal; preparation refuses a slot that does not stand for a value it holds.
inline constexpr char Value_Slot_Mark = '\x1F';
// The text that stands for value n of the query's bound values until preparation makes it a "?".
std::string Value_Slot(std::size_t n);
// Appends the value and answers its slot.
std::string Bind_Slot(T_Bound_Values& values, platform::Value value);

// ---------------------------------------------------------------------------------------------
// Statements from files

// The one check every statement read from a file (or a table another user writes) passes before it
// reaches the database: one statement (no ";" anywhere, even quoted, rather than parsed), no comment
// that could hide the rest of a line from a reader ("--", "/*", "#"), starting with SELECT or WITH,
// and no word outside quoted texts that writes, locks, calls or sends rows elsewhere (INTO: a
// server's OUTFILE or DUMPFILE, a variable, a new table). Engines that cannot tell a reading
// statement themselves (SQL Server) have this check alone; the others judge it again.
bool Is_Read_Only_Statement(std::string_view sql);
// The lines joined (one line each) when they make such a statement; empty otherwise.
std::string Read_Only_Statement(const T_Strings& lines);

// ---------------------------------------------------------------------------------------------
// Column definitions

std::string Sql_Column_Type(T_Data_Type type, std::string_view driver);
// The type word with "(size) " for texts, "(10)" for dates, "(1)" for logic, and " NULL" after those
// four types under MSSQL.
std::string Sql_Column_Def(T_Data_Type type, std::string_view driver, std::string_view size);
// Each column spec is "NAME;TYPE;SIZE;DEFAULT"; the definitions are separated by lines ",".
T_Strings Field_Defs2Column_Lines(const T_Strings& col_specs, std::string_view driver);

// ---------------------------------------------------------------------------------------------
// Clause editors (the lines are edited in place)

void Prefix_And_Lines(T_Strings& lines);
// The first line that holds "&" + the logical name as a whole name, and the alias that follows it
// (empty when the macro ends the line); false when no line holds it.
bool Find_Table_Macro(const T_Strings& lines, std::string_view logical_name, int& line_index,
                      std::string& alias);
// The column lines, each followed by ",", right after the first line's "SELECT ".
void Add_Select_Columns(T_Strings& lines, const T_Strings& column_lines);
// Puts the last FROM keyword on a line of its own: "1" and its index, or "0" and -1.
T_Logic Split_From_Line(T_Strings& lines, int& index);
// The reference becomes the first table of the FROM list.
void Add_From_Table(T_Strings& lines, std::string_view table_reference);
// Makes a line "Where " (or "WHERE ") after which conditions are inserted; an existing condition
// moves below them as " And (" + old condition + ")". The query's own WHERE counts wherever it is
// written (also after the table list on one line, which is then cut before it); one inside a
// sub-select or a literal does not. "1" when the SQL had a WHERE or a GROUP BY / ORDER BY / HAVING
// before which it was opened, "0" when it was appended.
T_Logic Open_Where_Line(T_Strings& lines, int& index);
// Closes a condition that was opened with "(" just before position `from` of line `line_at`: the ")"
// goes where the condition ends, before a parenthesis that closes a surrounding one, before the next
// GROUP BY, ORDER BY, HAVING or UNION at the same depth, or after the last line of the range [.., end).
// Literals are skipped.
void Close_Condition(T_Strings& lines, int line_at, std::size_t from, int end);
void Insert_Where_Lines(T_Strings& lines, const T_Strings& conditions);
// The same within one part of a UNION, looking for its WHERE among the first line_count lines.
T_Logic Open_Part_Where_Line(T_Strings& part, int line_count, int& index);
void Add_Part_Where_Lines(T_Strings& part, const T_Strings& conditions);
// The conditions into every part of a UNION (the keyword as a whole word, outside literals and
// parentheses); every line is trimmed and the UNION keywords are kept as written.
void Add_Where_Lines(T_Strings& lines, const T_Strings& conditions);
// The conditions joined by lines "AND", into every part. Nothing for nil or an empty list.
void Add_Extra_Where_Lines(const T_Strings* conditions, T_Strings& lines);

// ---------------------------------------------------------------------------------------------
// Record statements (fields with an empty name take no part; names are upper-cased)

std::string Quote_Field_Name(std::string_view driver, std::string_view name);
// Each builder writes literals without a value list, value slots with one (see the conventions).
// The assignments of an UPDATE. Under ORACLE an empty text field is set to one blank in the record.
T_Strings Flds2Set_Lines(std::string_view driver, O_Flds& record, T_Bound_Values* bound = nullptr);
// The column lines, a line " Values ", then the value lines of an INSERT.
T_Strings Flds2Insert_Lines(std::string_view driver, O_Flds& record, T_Bound_Values* bound = nullptr);
// Conditions joined by " And "; with like_last the last field is compared with Like and its value
// followed by "%". Empty for nil.
T_Strings Flds2Where_Lines(std::string_view alias, const O_Flds* record, bool like_last,
                           T_Bound_Values* bound = nullptr);
// The value a field's "=" condition of Flds2Where_Lines is bound to: a number field's number, the text
// of any other.
platform::Value Where_Value(const O_Fld& field);
T_Strings Select_Cols_Lines(const O_Flds& record);

// ---------------------------------------------------------------------------------------------
// Standard columns and site filter

T_Logic Is_Standard_Fld(std::string_view name);
// Adds the standard columns the record lacks: MODULE_ID, COMP_ID, LAST_DATE, USER_ID, LAST_USER,
// SENT, ADD_TIME, ADD_DATE, then SITE_ID and S_ACC_ID where the installation keeps them.
void Add_Standard_Flds(std::string_view session_id, std::string_view module_id, O_Flds& record);
// The standard columns of Add_Standard_Flds in its order, each with the type and text its field gets
// (SENT a logic "0", the others texts), for writers that bind them without a record.
struct T_Standard_Value {
  std::string_view name;  // a fixed text
  T_Data_Type type = T_Data_Type::IS_TEXT;
  std::string text;
};
void Standard_Values(std::string_view session_id, std::string_view module_id, std::vector<T_Standard_Value>& out);
// The condition that shows the rows of the user's sites, of no site and of an empty site; the lines
// stay empty when the session keeps no site field or the user has no visible site.
void Site_Filter_Lines(std::string_view session_id, std::string_view alias, T_Strings& lines);

// ---------------------------------------------------------------------------------------------
// Record status checks

T_Logic Rec_Is_Detailed(const O_Flds* record);
T_Logic Rec_Not_Held(const O_Flds* record);
T_Result Check_Rec_Owner(const O_Flds* record);
T_Result Check_Rec_Posted(const O_Flds* record);

}  // namespace zyl
