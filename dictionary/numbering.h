#pragma once

// Automatic numbering, system prefixes and code texts.
//
// A dictionary that numbers automatically (O_Dict::Auto_Type) gives a new document or code the next
// number: a prefix (the caller's lead text, such as the system prefix; the format's fixed prefix; a
// date part chosen by the numbering kind; the user's prefix) followed by a serial one above the
// highest serial stored under that prefix, zero-padded to the code width when the format pads.
//
// | kind           | date part                                                                    |
// | atContinous    | none                                                                         |
// | atYearly       | the year padded to Prefix_Length; with old_Date_Prefix "1" the order of the   |
// |                | fiscal year among the company's years, padded to Prefix_Length               |
// | atPeriodically | two year and two month digits; with old_Date_Prefix "1" the fiscal period     |
// |                | number padded to Prefix_Length                                               |
// | atDaily        | "YYYYMMDD" (a zero date means today)                                          |
//
// Which stored code is the highest. Codes are texts, and text order puts "9" above "10". So the
// highest serial is looked for only among codes of one length: when the format pads with zeros and
// Check_Length is "1", codes of exactly the format's length (on every engine, not only on MSSQL);
// otherwise the longest codes under the prefix, among which text order is number order.
//
// Drawing is safe only inside the save. Two users who draw at the same moment read the same highest
// code, so a number drawn outside the unit of work that stores it can be stored twice.
// Save_With_Auto_Number is the road every numbered save takes: it draws inside the save's
// transaction; the unique index on the document key refuses the second of two equal numbers; the
// loser's unit of work is rolled back (AUTO_NUMBER_TAKEN, "Can not generate key") and, when it is
// the outermost one, drawn and written again. Before drawing, the save updates the numbered table's
// row in S_AUTO_NUM_TBL (made on first use), whose lock it holds until its unit of work ends: savers
// of one table draw one after the other, each after its predecessor committed, so on a server their
// draws do not meet however many save at once. On SQLite the unit of work holds the file's write
// lock from its start (BEGIN IMMEDIATE), which already queues them: there no lock row is written, as
// it would only add a page to every commit. A number typed by hand, or a save inside a caller's unit of work on a table
// whose lock row is not made yet, still meets the unique index and the draw again.

#include <functional>
#include <string>
#include <string_view>

#include "database/fields.h"
#include "database/sessions.h"
#include "dictionary/dict_entry.h"
#include "foundation/enums.h"

namespace zyl {

class O_Table_Info;

inline constexpr T_Result AUTO_NUMBER_TAKEN = -1117;  // "Can not generate key"
inline constexpr T_Result AUTO_NUMBER_EMPTY = -1118;  // "Empty Key Control": nothing to number with

// How many times a numbered save draws again after its number was taken by another user. The
// numbering lock keeps the savers that take it from meeting; the tries are for the writers that do
// not (a number typed by hand, a table whose lock row another saver is making).
inline constexpr int AUTO_NUMBER_TRIES = 64;

// ---------------------------------------------------------------------------------------------
// Prefixes

// Empty for nil or when Use_System_Prefix is not "1"; the entry's System_Prefix, or, when that is
// empty, the system prefix of the company of the entry's module (the session's company for an entry
// of all companies).
std::string get_dict_system_prefix(const O_Dict* dict);
// Empty for nil or when prefix_for_auto_num is "0"; otherwise get_dict_system_prefix.
std::string get_dict_auto_num_prefix(const O_Dict* dict);
// The condition `alias.code Like "prefix%"` that restricts look-ups to the entry's system prefix
// (the company's as fallback); empty unless the entry uses a system prefix, has one, and the
// installation keeps no site field.
std::string get_dict_prefix_filter(const O_Dict* dict, std::string_view alias);
// lead + the format's prefix + the date part of the numbering kind + the user's prefix.
std::string build_auto_num_prefix(std::string_view session_id, std::string_view module_id, const O_Dict* dict,
                                  std::string_view date, std::string_view lead);

// ---------------------------------------------------------------------------------------------
// Drawing

// The next number into `number` (emptied first). 0 with an empty number when there is nothing to
// number: nil entry, atNoAuto, no table, no key fields, or an empty date for a dated kind. A database
// error gives its code and an empty number. Call it inside the transaction of the save that stores
// the number (Save_With_Auto_Number does).
T_Result get_next_auto_number(std::string_view session_id, std::string_view module_id, O_Dict* dict,
                              std::string_view date, std::string_view lead, std::string& number);
// get_next_auto_number with the entry's system prefix as the lead text.
T_Result get_dict_auto_number(std::string_view session_id, std::string_view module_id, O_Dict* dict,
                              std::string_view date, std::string& number);

// The function of a length in characters in the SQL of a driver kind ("MSSQL", "MYSQL" ...).
std::string Sql_Length_Function(std::string_view driver);

// ---------------------------------------------------------------------------------------------
// The numbered save

// Writes the new document with the number given; called inside the save's transaction. Answers 0 or
// the failure of the write (a row refused by a unique index included).
using T_Numbered_Write = std::function<T_Result(const std::string& number)>;

// The unit of work of a new numbered record: starts the session transaction, draws the number,
// writes, commits. When the write fails and the drawn key is found stored (another user took the
// number first), the unit of work is rolled back and answers AUTO_NUMBER_TAKEN; at the outermost
// level the road then draws and writes again, up to AUTO_NUMBER_TRIES times in all. Inside a
// transaction the caller runs, nothing can be tried again before that transaction ends: the answer
// is AUTO_NUMBER_TAKEN and the caller's end rolls back. AUTO_NUMBER_EMPTY when the entry gives no
// number. `number` holds the number stored, empty on failure.
T_Result Save_With_Auto_Number(std::string_view session_id, std::string_view module_id, O_Dict* dict,
                               std::string_view date, std::string_view lead, const T_Numbered_Write& write,
                               std::string& number);
// The first step of a numbered save's unit of work `work`, before drawing: takes the numbering lock
// of the entry's table (above). 0: draw now. AUTO_NUMBER_LOCK_MADE: the table had no lock row yet;
// the unit of work was rolled back and the row made (once per save, `made_lock`): run the unit of
// work again. Any other code is a failure, with the unit of work rolled back.
inline constexpr T_Result AUTO_NUMBER_LOCK_MADE = 1;
T_Result Lock_Auto_Number(std::string_view session_id, std::string_view module_id, O_Dict* dict, bool outermost,
                          bool& made_lock, T_Session_Transaction& work);
// Makes the numbering lock row of the entry's table when it has none, outside any unit of work
// (nothing while one runs, or without the lock table). A caller that runs the unit of work of its
// numbered save itself (a data-entry form's save) calls it before starting that unit, then takes
// the lock inside it (Lock_Auto_Number, not outermost), so that its draws queue with every other.
void Prepare_Auto_Number_Lock(std::string_view session_id, std::string_view module_id, O_Dict* dict);
// Whether a row with the entry's key for that code is stored (seen from inside the running unit of
// work); false when it cannot be read.
bool Auto_Number_Is_Stored(std::string_view session_id, O_Dict* dict, std::string_view number);

// ---------------------------------------------------------------------------------------------
// Code texts

// The adjustment controls apply to a typed code: nothing for an automatic entry's empty text; the
// entry's Adjust_Text_Event ("1") when set; otherwise a text that begins with the format's prefix is
// padded after it with "0" to the width of a single-level, zero-padded, unsegmented format. "0"
// unless the event handled it.
T_Logic adjust_dict_code_text(O_Dict* dict, std::string& text);
// The empty code text of the dictionary's format; empty when the dictionary is unknown.
std::string get_dict_empty_text(std::string_view session_id, std::string_view id);

}  // namespace zyl
