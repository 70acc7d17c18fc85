// Insert-or-update of a record: read by its key, then updated when found, inserted when not.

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
// Insert-or-update
//
// A read that fails for any reason but "no row" stops the save: inserting after a failed read
// would store a duplicate of a row that exists.

T_Result Save_Rec(std::string_view session_id, std::string_view module_id, std::string_view name,
                  O_Flds& data, const O_Flds& key) {
  // No result record is passed because only the code matters: 0 leads to the update,
  // DATA_NOT_EXIST to the insert, and anything else to a refusal.
  const T_Result found = Read_Rec(session_id, name, &key, "", nullptr);
  if (found == DATA_NOT_EXIST) {
    // The insert needs the key's columns as well as the data, so both go into a separate row. The
    // key is added first, and the caller's data is not widened with the key fields.
    O_Flds row;
    row.Add_Flds(key);
    row.Add_Flds(data);
    return Add_Rec(session_id, module_id, name, row);
  }
  if (found != 0) return Refuse_Write(session_id, found);
  // The key goes separately as the row condition, so data needs to hold only the columns to be
  // changed.
  return Update_Rec(session_id, name, key, data);
}

// Follows the same three ways as Save_Rec, but through the functions that take the table itself. A
// change to the handling of read codes in one belongs in the other too.
T_Result Save_Rec_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                       O_Flds& data, const O_Flds& key) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  const T_Result found = Read_Rec_Info(session_id, table, &key, "", nullptr);
  if (found == DATA_NOT_EXIST) {
    O_Flds row;
    row.Add_Flds(key);
    row.Add_Flds(data);
    return Add_Rec_Info(session_id, module_id, table, row);
  }
  if (found != 0) return Refuse_Write(session_id, found);
  return Update_Rec_Info(session_id, table, key, data);
}

// Adds nothing to Save_Rec_Info; both names give the same result for the same arguments.
T_Result Save_Module_Rec_Info(std::string_view session_id, std::string_view module_id,
                              const O_Table_Info* table, O_Flds& data, const O_Flds& key) {
  return Save_Rec_Info(session_id, module_id, table, data, key);
}

// Looks the record up by an optional key together with a condition. It takes no module id, and its
// insert goes through Insert_Serial_Rec where Save_Rec uses Add_Rec.
T_Result Save_Rec_Where(std::string_view session_id, std::string_view name, std::string_view condition,
                        O_Flds& data, const O_Flds* key) {
  const T_Result found = Read_Rec(session_id, name, key, condition, nullptr);
  if (found == DATA_NOT_EXIST) {
    O_Flds row;
    // Only key and data reach the new row; the condition is text and supplies no columns. If it
    // says KIND = 'A' and data has no KIND, the stored row may not match the next time, and a
    // further save would insert again.
    if (key) row.Add_Flds(*key);
    row.Add_Flds(data);
    return Insert_Serial_Rec(session_id, name, row);
  }
  if (found != 0) return Refuse_Write(session_id, found);
  // The update repeats the key and condition of the read, so it is aimed at the rows that the read
  // looked among.
  return Update_Rows_Audit(session_id, name, key, condition, data);
}

T_Result Save_Rec_By_Keys(std::string_view session_id, std::string_view module_id, std::string_view name,
                          O_Flds& data, const O_Query_Params* params, std::string_view condition) {
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  // The condition is the only thing that picks the row here. A blank one would leave "where" with
  // nothing after it, so it is turned away before the text is built.
  if (Blank(condition)) return Refuse_Write(session_id, NO_ROW_CONDITION);
  // The condition may name parameters, so the row is read with them.
  O_Query query;
  const T_Strings lines{" Select A.*", " From &" + std::string(name) + " A", "where " + Grouped(condition)};
  T_Result found = Run_Sql(session_id, lines, nullptr, nullptr, &query, false, params);
  // Run_Sql can return 0 for a select that found nothing. That case is turned into DATA_NOT_EXIST
  // here, or an empty result would go on to the update and the record would never be inserted.
  if (found == 0 && (!query.Active() || query.Empty_Query() == '1')) found = DATA_NOT_EXIST;
  // The params go along with the data, as there is no key record from which the insert could take
  // the identifying values.
  if (found == DATA_NOT_EXIST) return Add_Rec_Params(session_id, module_id, name, params, data);
  if (found != 0) return Refuse_Write(session_id, found);
  std::unique_ptr<O_Flds> stored = query.Flds();
  if (stored) data.Add_Flds(*stored);
  // Uses the same condition and params as the read above, so the parameter names in the text have
  // their values here too.
  return Update_Recs_Where_Params(session_id, name, data, condition, params);
}

// Inserts into a table known by its registered information.
T_Result Insert_Rec_Info(std::string_view session_id, const O_Table_Info* table, O_Flds& record) {
  // A null table is refused through Refuse_Write, as elsewhere among the writes, where the reads
  // return the bare code.
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Insert_Serial_Rec(session_id, table->Name(), record);
}

// Accepts only a name that the lookup knows, and inserts under the name the table itself gives,
// not the text that was passed in.
T_Result Insert_Registered_Rec(std::string_view session_id, std::string_view name, O_Flds& record) {
  O_Table_Info* table = Get_Table_Info(session_id, name);
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Insert_Serial_Rec(session_id, table->Name(), record);
}

}  // namespace zyl
