#pragma once

// Query preparation: the steps that turn SQL written in the program's conventions into the statement
// a connection runs. The conventions: logical table names with "&", values as double-quoted literals
// (embedded quotes doubled), marks "~NAME" (raw text of a field, for code-written fragments only) and
// "##NAME" (a field's value), ":NAME" parameters, object conditions, the join macro "^JOIN_TABLES".
// O_Query (query.h) runs these steps before every open and exec, in this order:
//   1. copy the source lines; upper-case each line holding ":" and no quote;
//   2. expand the join macro;
//   3. fill the marks from the query's record;
//   4. object conditions;
//   5. company and account conditions, for every "&" table of a line (installations with several
//      companies or accounts);
//   6. resolve every logical table to the owner-qualified physical table of the session's company,
//      choosing the connection from the first one;
//   7. dictionary filters (selects); 8. the caller's extra conditions; 9. the site filter (selects);
//   10. report filters (selects);
//   11. dialect rules of the connection's driver;
//   12. every double-quoted literal becomes a bound parameter ("?"), and so does every "##" mark:
//       the text that reaches the engine holds no value, only marks, so it can be logged as it is
//       and its prepared statement is reused for every value (the platform caches by text);
//   13-14. the statement text and its values: ":NAME" from the record, else from Params.
//
// Values never act as SQL: every step that looks for marks, macros, keywords or tables looks only
// at the text outside quoted literals, so a value holding "&", "~", "##", "--", ";", "%" or quotes
// reaches its column unchanged. A search pattern is the one value a rule may change: "***" in the
// literal that follows LIKE becomes the engine's wildcard.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "platform/db/value.h"

namespace zyl {

class O_Table_Info;

// Result codes of preparation.
inline constexpr T_Result QUERY_MARK_MISSING = -1057;  // a mark without its field (not fatal)
inline constexpr T_Result QUERY_NAME_UNKNOWN = -1060;  // Table_Exist_By_Name: the name is not registered
inline constexpr T_Result QUERY_BAD_LITERAL = -1057;   // a literal without its closing quote

// One logical table met in a query's SQL.
class O_Table_Alias {
 public:
  std::string Alias;
  std::string Dict_Id;
  std::string Table_Info_Name;  // upper-cased
  T_Logic is_left_join = '0';
};

// The tables met by a query, each once (the first occurrence keeps its alias and mark).
class O_Table_Alias_List {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  O_Table_Alias* get_item(int index) const;
  // The alias is the text after the macro, trimmed, up to its first character that is not a name
  // character; nothing is added when the name is registered already.
  void Register_Table_Alias(std::string_view text_after, std::string_view name, T_Logic left_join,
                            std::string_view dict_id);
  void clear() { f_items.clear(); }
  // Appends a copy as it stands.
  void Add(const O_Table_Alias& alias) { f_items.push_back(std::make_unique<O_Table_Alias>(alias)); }

 private:
  std::vector<std::unique_ptr<O_Table_Alias>> f_items;
};

// ---------------------------------------------------------------------------------------------
// Existence of tables

// -1060 when the name is not registered; otherwise Table_Exist_Cached.
T_Result Table_Exist_By_Name(std::string_view session_id, std::string_view logical_name);
// 0 when the physical table exists, -1173 when it does not or has no connection, -1055 (or the
// connection's code) when the database could not be asked. Only 0 and -1173 from the database are
// remembered in the descriptor: a check that could not reach the database is asked again next time.
T_Result Table_Exist_Cached(std::string_view session_id, O_Table_Info* table);

// ---------------------------------------------------------------------------------------------
// Marks

// Fills "~NAME" and "##NAME" marks (outside literals) from the record, lines from last to first.
// "~" inserts the field's trimmed text as it is. "##" inserts, when mark_values is given, a bound
// value slot (Value_Slot) holding the field's value (a number for IS_NUMBER, else its trimmed text)
// and records the value there; without mark_values it inserts the text as a double-quoted literal
// (a number bare). A mark whose field is missing stays in the line, goes to Trace_Msg and makes the
// result -1057; the scan goes on after each inserted text, so a value is never read as a mark.
T_Result Fill_Sql_Field_Marks(T_Strings& lines, const O_Flds* record,
                              std::vector<platform::Value>* mark_values = nullptr);


// ---------------------------------------------------------------------------------------------
// Automatic conditions

// Object conditions: plain lines are copied; "##" dict "%%" "^^" master "@@" " " "$$" condition
// lines are turned into conditions on the dictionary's table (added to the FROM list when absent),
// its filter and its link to the master table. Everything collected goes in parentheses after WHERE.
void Add_Obj_Where_Filters(std::string_view session_id, const T_Strings& obj_where, T_Strings& sql);

// The condition on the collected aliases: alias.S_ACC_ID = "<account>" (several accounts kept) and
// alias.COMP_ID = "<company>" (several companies kept), joined by " and ". The part of an alias marked
// left-joined also accepts the null of a missing joined row, so the join keeps its unmatched rows.
std::string Comp_Acc_Condition(std::string_view session_id, const T_Strings& aliases,
                               const std::vector<bool>* left_joined = nullptr);
// Step 5: nothing for an INSERT or when neither several companies nor several accounts are kept.
// Every "&" table of a line is conditioned; the condition goes after the next WHERE, or before
// ORDER / GROUP of a later line, or into a WHERE line appended at the end.
void Add_Comp_Acc_Conditions(std::string_view session_id, T_Strings& lines);

// ---------------------------------------------------------------------------------------------
// Dialect rules and literals

// The dialect rules of a driver for one line: "***" becomes "%" in the pattern literal of a LIKE;
// "||" becomes "+" for MSSQL; ORACLE gets VARCHAR2, SUBSTR(, (+)= and NUMBER; MSACCESS gets SUBSTR(
// and, under the BDE, "*" for "%" in LIKE patterns. Keywords are matched in the text outside
// literals, case-blind; literals other than LIKE patterns are never changed.
std::string Dialect_Line(std::string_view line, std::string_view driver, T_DBE engine);
void Apply_Dialect_Rules(T_Strings& lines, std::string_view driver, T_DBE engine);

// Limits a select to its first rows: "TOP n" after the first SELECT on MSSQL (unless it has a TOP),
// nothing on ORACLE, else a line "LIMIT n" at the end.
void Apply_Row_Limit(T_Strings& lines, std::string_view driver, int limit);

// Every double-quoted literal (embedded "" read as one quote) and every value slot of the lines
// becomes "?", its value appended to values in text order. Single-quoted and back-quoted text and
// comments ("-- .." to the end of the line, "/* .. */" also over several lines) are code-written and
// stay as they are: a quote inside a comment is no literal. False (lines unchanged) when a literal has
// no closing quote or a slot does not stand for one of the mark values; never an exception. With
// origins, each value's origin is appended too: the mark value's index for a slot, -1 for a literal.
bool Lift_Literals(T_Strings& lines, const std::vector<platform::Value>& mark_values,
                   std::vector<platform::Value>& values, std::vector<int>* origins = nullptr);
// The lines with every literal and slot shown as "?": the form in which statements are logged.
T_Strings Mask_Literals(const T_Strings& lines);

// The first "&" outside literals from a 0-based byte position; npos when none.
std::size_t Find_Table_Mark(std::string_view line, std::size_t from = 0);

}  // namespace zyl
