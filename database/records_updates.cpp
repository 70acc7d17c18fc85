// Updates of records: by key, by condition, by serial, of one field by its keys.

#include "database/records.h"
#include "database/records_internal.h"

#include <algorithm>
#include <charconv>
#include <atomic>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "database/connections.h"
#include "database/insert_rows.h"
#include "database/prepare_generation.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/row_info.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Updates

namespace {

// Update_Rows_Audit for one record that must exist.
T_Result Update_Existing_Rec(std::string_view session_id, std::string_view name, const O_Flds& key,
                             O_Flds& data, int limit) {
  // The audit fields go into the caller's data before the update is built from it, so they are
  // written in the same statement as the other columns.
  Add_Audit_Flds(session_id, data);
  // The condition is empty and there are no params, so the key alone picks the record. The limit
  // is handed on from the caller, where 0 stands for no limit.
  return Update_Rows_Impl(session_id, name, &key, "", data, nullptr, limit, false, true);
}

}  // namespace

// The update half of Save_Rec. It passes limit 0 because the key is expected to identify the
// record; Update_Serial_Rec passes 1.
T_Result Update_Rec(std::string_view session_id, std::string_view name, const O_Flds& key, O_Flds& data) {
  return Update_Existing_Rec(session_id, name, key, data, 0);
}

// A missing table is refused before its name is taken, with the same code that the reads use but
// by way of Refuse_Write.
T_Result Update_Rec_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                         O_Flds& data) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Update_Rec(session_id, table->Name(), key, data);
}

// Takes the key as a pointer, so it may be left out and the rows chosen by condition. Unlike
// Update_Rec it goes through Update_Rows_Audit and not through the path for a record that must
// exist.
T_Result Update_Rec_Cond(std::string_view session_id, std::string_view name, const O_Flds* key,
                         std::string_view condition, O_Flds& data) {
  return Update_Rows_Audit(session_id, name, key, condition, data);
}

// Passes no key, so condition alone decides which rows are changed, and that may be more than one.
T_Result Update_Recs_Where(std::string_view session_id, std::string_view name, O_Flds& data,
                           std::string_view condition) {
  return Update_Rows_Audit(session_id, name, nullptr, condition, data);
}

// Only adds the table check; the rows are still chosen by condition alone.
T_Result Update_Recs_Where_Info(std::string_view session_id, const O_Table_Info* table, O_Flds& data,
                                std::string_view condition) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Update_Recs_Where(session_id, table->Name(), data, condition);
}

// Works like Update_Recs_Where, with values for the parameters named in condition.
// Save_Rec_By_Keys ends here after reading the row with the same condition and params.
T_Result Update_Recs_Where_Params(std::string_view session_id, std::string_view name, O_Flds& data,
                                  std::string_view condition, const O_Query_Params* params) {
  return Update_Rows_Audit(session_id, name, nullptr, condition, data, params);
}

// Builds a one-field key on S_SERIAL, the same column that Read_Serial_Rec_Info reads by. The
// limit of 1 goes with it because a serial is taken to mean a single record.
T_Result Update_Serial_Rec(std::string_view session_id, std::string_view name, O_Flds& data,
                           std::string_view serial) {
  O_Flds key;
  key.Add_Text_Fld("S_SERIAL", serial);
  return Update_Existing_Rec(session_id, name, key, data, 1);
}

// Takes data before serial, as Update_Serial_Rec does, whereas the reads by serial put the serial
// first.
T_Result Update_Serial_Rec_Info(std::string_view session_id, const O_Table_Info* table, O_Flds& data,
                                std::string_view serial) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Update_Serial_Rec(session_id, table->Name(), data, serial);
}

// The caller sets the limit here. The call goes to Update_Rows and not to Update_Rows_Audit, so do
// not assume that the audit fields are added as in the functions above. Note also that condition
// comes last here but before the data in the call.
T_Result Update_Rows_Top(std::string_view session_id, std::string_view name, const O_Flds* key, int limit,
                         O_Flds& data, std::string_view condition) {
  return Update_Rows(session_id, name, key, condition, data, nullptr, limit);
}

// Changes one field in the way that operation says, for example usReplace to set a new value. The
// empty text is the condition, so only the key limits the rows.
T_Result Update_Fld_By_Keys(std::string_view session_id, T_Update_State operation, std::string_view name,
                            const O_Fld& field, const O_Flds& key) {
  return Update_Fld_Op(session_id, operation, name, field, "", &key);
}

// Checks the table and then leaves operation, field and key unchanged for Update_Fld_By_Keys.
T_Result Update_Fld_By_Keys_Info(std::string_view session_id, T_Update_State operation,
                                 const O_Table_Info* table, const O_Fld& field, const O_Flds& key) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Update_Fld_By_Keys(session_id, operation, table->Name(), field, key);
}

// Works wholly on texts: the key and the new value are turned into fields by Update_Fld_Value,
// after the table has been checked here.
T_Result Set_Fld_Value_Info(std::string_view session_id, const O_Table_Info* table,
                            std::string_view key_names, std::string_view key_values,
                            std::string_view field_name, std::string_view value) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Update_Fld_Value(session_id, table->Name(), key_names, key_values, field_name, value);
}

T_Result Update_Fld_Value(std::string_view session_id, std::string_view name, std::string_view key_names,
                          std::string_view key_values, std::string_view field_name, std::string_view value) {
  // Key and field are both local and owned here; the update gets references to them and must be
  // finished with them when it returns.
  std::unique_ptr<O_Flds> key = Key_From_Texts(key_names, key_values);
  // The value is always carried as a text field, whatever the column's type. A caller with a typed
  // value can pass its own field to Update_Fld_By_Keys instead.
  std::unique_ptr<O_Fld> field = O_Fld::Create_Text(field_name, value);
  return Update_Fld_By_Keys(session_id, T_Update_State::usReplace, name, *field, *key);
}

}  // namespace zyl
