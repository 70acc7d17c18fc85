// Deletes of records: by key, by condition, by serial, by a document's lines.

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
// Deletes

T_Result Delete_Rec(std::string_view session_id, std::string_view name, const O_Flds* key,
                    std::string_view condition) {
  return Delete_Rows(session_id, name, key, condition);
}

// Takes the table as a description instead of a name; the null test happens in Delete_Rows_Info,
// so callers here get the same refusal for a null table.
T_Result Delete_Rec_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                         std::string_view condition) {
  return Delete_Rows_Info(session_id, table, key, condition);
}

// Sends no key along, so the condition alone describes the rows to delete.
T_Result Delete_Recs_Where(std::string_view session_id, std::string_view name, std::string_view condition) {
  return Delete_Rows(session_id, name, nullptr, condition);
}

T_Result Delete_Recs_Where_Info(std::string_view session_id, const O_Table_Info* table,
                                std::string_view condition) {
  return Delete_Rows_Info(session_id, table, nullptr, condition);
}

// Reduces the description to its name and joins the by-name road, so both kinds of caller end in
// Delete_Rows.
T_Result Delete_Rows_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                          std::string_view condition) {
  // Must come before the Name() call below, which would otherwise dereference a null pointer.
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Delete_Rows(session_id, table->Name(), key, condition);
}

// Turns the serial into a one-field key: serial "A17" becomes a key holding S_SERIAL with the text
// "A17", with no extra condition.
T_Result Delete_Serial_Rec_Info(std::string_view session_id, const O_Table_Info* table,
                                std::string_view serial) {
  // This test precedes any look at the table, so an empty serial gives 0 even when table is null,
  // not DB_TABLE_MISSING.
  if (serial.empty()) return 0;
  O_Flds key;
  key.Add_Text_Fld("S_SERIAL", serial);
  // The key is a local object, so the pointer is good only until this call returns.
  return Delete_Rows_Info(session_id, table, &key, "");
}

T_Result Delete_Recs_By_Lines(std::string_view session_id, std::string_view name, const T_Strings* lines) {
  // Refuses a blank name before the lookup, with the same code that a null table gets in
  // Delete_Rows_Info.
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Delete_Recs_By_Lines_Info(session_id, Get_Table_Info(session_id, name), lines);
}

}  // namespace zyl
