#pragma once

// The audit log and the field-transaction checks.
//
// Every user operation that matters is one row of the system table S_TRANS_LOG_TBL: log-in, refused
// log-in, log-out, password changes, period processing, and each add, modify, delete, process and
// form print of a form or a business object. Callers build the row with the small builders below
// (operation code and names, form names) and hand it to write_trans_log, which completes it (machine
// and operating-system user unless the installation replicates, the version caption, "NO" for the
// absent code columns) and inserts it with the standard columns. The writer never raises and never
// shows a message: a missing table writes nothing and answers 0, an insert error is answered.
//
// Every row column is a text; a builder adds a column only when the row has none of that name yet,
// unless it says it replaces it. Secrets never belong in an audit row: callers pass names, codes and
// form titles only.
//
// The field-transaction checks answer whether some row of another table uses a code, and whether a
// code has a child code in its own table; they are asked before a code may be deleted or changed.
// They answer "0" whenever they cannot decide and hand their diagnostic texts to Trace_Msg.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_Dict;
class O_Fld_Transaction;
class O_Table_Info;

inline constexpr std::string_view TRANS_LOG_TBL = "S_TRANS_LOG_TBL";

// Operation codes of the audit log.
inline constexpr std::string_view TRANS_LOG_LOGIN = "01";
inline constexpr std::string_view TRANS_LOG_ILLEGAL_LOG = "02";
inline constexpr std::string_view TRANS_LOG_LOGOUT = "05";
inline constexpr std::string_view TRANS_LOG_PASSWORD_CHANGED = "06";
inline constexpr std::string_view TRANS_LOG_PASSWORD_FAILED = "07";
inline constexpr std::string_view TRANS_LOG_ADD = "10";
inline constexpr std::string_view TRANS_LOG_MODIFY = "11";
inline constexpr std::string_view TRANS_LOG_DELETE = "15";
inline constexpr std::string_view TRANS_LOG_PROCESS = "16";
inline constexpr std::string_view TRANS_LOG_FORM_PRINT = "18";
inline constexpr std::string_view TRANS_LOG_OPEN_PERIOD = "20";
inline constexpr std::string_view TRANS_LOG_OPEN_PREV_PERIOD = "21";
inline constexpr std::string_view TRANS_LOG_CLOSE_PERIOD = "22";
inline constexpr std::string_view TRANS_LOG_CLOSE_LAST_PERIOD = "23";

// ---------------------------------------------------------------------------------------------
// A row without a record

// An audit row as text values by column, in the order added, each name once: a name given again
// finds the first one (compared as a record compares names), as in a record of fields. A business
// object logs one at every save; this row is written with no record of field objects made for it.
// The names are the callers' fixed column names, held as views (they must outlive the row).
class T_Log_Row {
 public:
  // The value of that column; nil when the row has none.
  O_Value* Fld_Is_Exist(std::string_view name);
  // The value of that column, added with the text when the row has none.
  O_Value* Add_Text_Fld(std::string_view name, std::string_view text);
  // The column set to the text, added when the row has none.
  O_Value* put_Text_Fld(std::string_view name, std::string_view text);
  std::string get_text(std::string_view name);
  const std::vector<std::string_view>& Names() const { return f_names; }
  const std::deque<O_Value>& Values() const { return f_values; }

 private:
  std::vector<std::string_view> f_names;
  std::vector<std::string_view> f_keys;  // the names trimmed
  std::deque<O_Value> f_values;  // by position in f_names; a deque keeps them where they are
};

// ---------------------------------------------------------------------------------------------
// The writer

// Completes and inserts an audit row (see the header comment) for the session with the module id;
// 0 without writing when S_TRANS_LOG_TBL does not exist for the session, the existence check's code
// when the database could not be asked, else the insert's result. VERSION_NO, when the caller gives
// it, replaces the version caption and never reaches the table.
T_Result write_trans_log(std::string_view session_id, std::string_view module_id, O_Flds& flds);
// The same for a row without a record (it names no VERSION_NO): completed alike and stored with the
// same columns and values, refused alike; on SQLite bound from the row's values themselves.
T_Result write_trans_log(std::string_view session_id, std::string_view module_id, T_Log_Row& row);
// The log-out row ("05", "Logout from module"); 0 without writing when the table does not exist.
T_Result write_logout_log(std::string_view session_id, std::string_view module_id);

// ---------------------------------------------------------------------------------------------
// Builders

// The Arabic and Latin names of an operation code read as a number ("1" and "01" are one code);
// empty names for a code the log does not know. The add, modify, delete, process and form-print
// names come from the caption store (S_ADD, S_MODIFY, S_DELETE, S_PROCESS, S_PREPRINT).
void trans_log_op_names(int code, std::string& aname, std::string& lname);
// OP_TYPE := the code, OP_ANAME and OP_LNAME := its names (a code that is no number has none).
void add_trans_log_op(std::string_view code, O_Flds& flds);
void add_trans_log_op(std::string_view code, T_Log_Row& row);
// The code of a form operation: foSave gives "10" for a new record (exists "0"), else "11";
// foSaveAdd "10", foSaveModify "11", foDelete "15", foProcess "16", foPrint "18"; empty otherwise.
std::string form_op_log_code(T_Form_Operation op, T_Logic exists);
// add_trans_log_op with form_op_log_code (an operation without code adds an empty OP_TYPE and names).
void add_trans_log_form_op(T_Form_Operation op, T_Logic exists, O_Flds& flds);
void add_trans_log_form_op(T_Form_Operation op, T_Logic exists, T_Log_Row& row);
// The Latin (lang_flag not 0) or Arabic (0) name of the operation's code, taken as for a new record.
std::string form_op_log_name(int lang_flag, T_Form_Operation op);
// FORM_ANAME := atext, FORM_LNAME := ltext, each followed by " - " and the dictionary's Arabic or
// Latin object name when a dictionary is given.
void add_trans_log_form_names(std::string_view session_id, const O_Dict* dict, std::string_view atext,
                              O_Flds& flds, std::string_view ltext);
void add_trans_log_form_names(std::string_view session_id, const O_Dict* dict, std::string_view atext,
                              T_Log_Row& row, std::string_view ltext);
// The same with the session's dictionary of that id (none when the session does not know it).
void add_trans_log_dict_names(std::string_view session_id, std::string_view dict_id, std::string_view atext,
                              O_Flds& flds, std::string_view ltext);
void add_trans_log_dict_names(std::string_view session_id, std::string_view dict_id, std::string_view atext,
                              T_Log_Row& row, std::string_view ltext);

// ---------------------------------------------------------------------------------------------
// Field-transaction checks

enum class T_Fld_Trans_Mode { ftmExact, ftmChild };

// The transaction's table: the bound one, else the registered table of its master table name for
// the session (which is then bound); nil otherwise.
O_Table_Info* fld_trans_table_info(std::string_view session_id, O_Fld_Transaction& trans);
// Whether the transaction's table holds the key's code ("1" or "0"). The key's texts go, trimmed and
// by position, into the transaction's ';'-separated field names, the last of which is the code
// field. Exact mode: a row matching every field exists and its code equals the key's code. Child
// mode (only for a levelled code format): the first row in key order whose other fields equal the
// key's and whose code is greater lies exactly one level below the key's code. A key whose field
// count differs from the transaction's answers "0". A read that fails (anything but "no row" or a
// missing table) answers "1": a check that could not be made must not let a code in use go.
T_Logic fld_trans_has_value(std::string_view session_id, O_Fld_Transaction& trans, const O_Flds& key,
                            T_Fld_Trans_Mode mode);
T_Logic fld_trans_has_row(std::string_view session_id, O_Fld_Transaction& trans, const O_Flds& key);
T_Logic fld_trans_has_son(std::string_view session_id, O_Fld_Transaction& trans, const O_Flds& key);

}  // namespace zyl
