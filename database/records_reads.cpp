// Reads of records into a field record (by key, condition, keys, serial, first, last, prior) and
// selects of records into a query.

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

namespace {

// The name of a descriptor, empty for nil.
std::string Name_Of(const O_Table_Info* table) {
  // A null table becomes an empty name here. Open_Table_Query_Info relies on this: the blank name
  // travels down to Select_Where, which answers it with DB_TABLE_MISSING before any select runs.
  return table ? table->Name() : std::string();
}

// Declared ahead of its definition further down because the key-operator and prior reads above
// that point call it. Both places sit in the unnamed namespace of the same source file, so they
// name one function; a changed signature has to be changed in both.
T_Result Select_By_Key_Op(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                          O_Query* query, std::string_view condition, std::string_view op, bool descending,
                          const O_Flds* order, bool top_one);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reads

T_Result Read_Rec(std::string_view session_id, std::string_view name, const O_Flds* key,
                  std::string_view condition, O_Flds* result) {
  // The empty text after the name is the column list, so no columns are singled out. The false and
  // the last empty text are the "take the last" flag and the order, which only the first and last
  // reads put to use.
  return Read_Row_By_Flds(session_id, name, "", result, condition, key, false, "");
}

// Gets its result from Read_Rec_Cond under the table's own name. Mind the argument order there:
// the column list comes before the condition, and both are string views, so swapping them would
// still compile.
T_Result Read_Rec_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                       std::string_view condition, O_Flds* result) {
  if (table == nullptr) return DB_TABLE_MISSING;
  return Read_Rec_Cond(session_id, table->Name(), key, "", condition, result);
}

// Differs from Read_Rec only in handing the column list through. No order is given, so where key
// and condition match several rows this call does not say which one is read; use Read_First_Rec or
// Read_Last_Rec when that matters.
T_Result Read_Rec_Cond(std::string_view session_id, std::string_view name, const O_Flds* key,
                       std::string_view columns, std::string_view condition, O_Flds* result) {
  return Read_Row_By_Flds(session_id, name, columns, result, condition, key, false, "");
}

// Builds the key record from the two parallel texts and owns it until the read returns. The read
// only borrows it through a raw pointer.
T_Result Read_Rec_By_Keys(std::string_view session_id, std::string_view name, std::string_view key_names,
                          std::string_view key_values, O_Flds* result, std::string_view condition) {
  std::unique_ptr<O_Flds> key = Key_From_Texts(key_names, key_values);
  return Read_Row_By_Flds(session_id, name, "", result, condition, key.get(), false, "");
}

// Checks the table before taking its name, then leaves the building of the key to
// Read_Rec_By_Keys.
T_Result Read_Rec_By_Keys_Info(std::string_view session_id, const O_Table_Info* table,
                               std::string_view key_names, std::string_view key_values, O_Flds* result,
                               std::string_view condition) {
  if (table == nullptr) return DB_TABLE_MISSING;
  return Read_Rec_By_Keys(session_id, table->Name(), key_names, key_values, result, condition);
}

// Reads the record first and then judges the row that came back, so result is already filled when
// SUMMARY_CODE or HELD_CODE is returned. A caller must go by the code and not by whether result
// has fields.
T_Result Read_Detailed_Rec_Info(std::string_view session_id, const O_Table_Info* table,
                                std::string_view key_names, std::string_view key_values, O_Flds* result,
                                std::string_view condition) {
  const T_Result code = Read_Rec_By_Keys_Info(session_id, table, key_names, key_values, result, condition);
  // A failed read keeps its own code. With a null result there is no row to examine, so a
  // successful read returns 0 without the two checks below.
  if (code != 0 || result == nullptr) return code;
  // The flags are characters, so they are compared with '0' and not tested as booleans. The
  // summary check comes first: a row that fails both checks is reported as SUMMARY_CODE, and
  // HELD_CODE is seen only for a detailed row.
  if (Rec_Is_Detailed(result) == '0') return SUMMARY_CODE;
  if (Rec_Not_Held(result) == '0') return HELD_CODE;
  return 0;
}

// Uses a one-field key on S_SERIAL, with no further condition. The serial is passed as text,
// whatever type the column has.
T_Result Read_Serial_Rec_Info(std::string_view session_id, const O_Table_Info* table, std::string_view serial,
                              O_Flds* result) {
  if (table == nullptr) return DB_TABLE_MISSING;
  O_Flds key;
  key.Add_Text_Fld("S_SERIAL", serial);
  return Read_Row_By_Flds(session_id, table->Name(), "", result, "", &key, false, "");
}

// Passes false as the flag before the order, which asks for the row at the start of that order.
// Read_Last_Rec is the same call with true.
T_Result Read_First_Rec(std::string_view session_id, std::string_view name, std::string_view columns,
                        std::string_view condition, std::string_view order, O_Flds* result,
                        const O_Flds* key) {
  return Read_Row_By_Flds(session_id, name, columns, result, condition, key, false, order);
}

// Callers give the same order text as for Read_First_Rec and do not reverse it themselves; the
// true flag asks for the other end. For rows 3, 5 and 8 ordered by that column, the first read is
// meant to give 3 and this one 8.
T_Result Read_Last_Rec(std::string_view session_id, std::string_view name, std::string_view columns,
                       std::string_view condition, std::string_view order, O_Flds* result,
                       const O_Flds* key) {
  return Read_Row_By_Flds(session_id, name, columns, result, condition, key, true, order);
}

// Turns the key texts into a key record and goes on through Read_First_Rec. The local pointer
// keeps the key alive for the length of that call.
T_Result Read_First_Rec_By_Key_Texts(std::string_view session_id, std::string_view name,
                                     std::string_view columns, std::string_view condition,
                                     std::string_view order, O_Flds* result, std::string_view key_names,
                                     std::string_view key_values) {
  std::unique_ptr<O_Flds> key = Key_From_Texts(key_names, key_values);
  return Read_First_Rec(session_id, name, columns, condition, order, result, key.get());
}

// The counterpart of Read_First_Rec_By_Key_Texts: the key is built the same way, and only the
// function called at the end decides which end of the order is read.
T_Result Read_Last_Rec_By_Key_Texts(std::string_view session_id, std::string_view name,
                                    std::string_view columns, std::string_view condition,
                                    std::string_view order, O_Flds* result, std::string_view key_names,
                                    std::string_view key_values) {
  std::unique_ptr<O_Flds> key = Key_From_Texts(key_names, key_values);
  return Read_Last_Rec(session_id, name, columns, condition, order, result, key.get());
}

// Takes the key texts right after the name, while the function it calls wants them last. Nearly
// all the arguments are string views, so the compiler will not notice a mix-up when either list is
// changed.
T_Result Read_First_Rec_By_Keys(std::string_view session_id, std::string_view name,
                                std::string_view key_names, std::string_view key_values,
                                std::string_view condition, std::string_view order, O_Flds* result) {
  return Read_First_Rec_By_Key_Texts(session_id, name, "", condition, order, result, key_names, key_values);
}

// Reorders its arguments in the same way as Read_First_Rec_By_Keys and leaves the column list
// empty.
T_Result Read_Last_Rec_By_Keys(std::string_view session_id, std::string_view name, std::string_view key_names,
                               std::string_view key_values, std::string_view condition,
                               std::string_view order, O_Flds* result) {
  return Read_Last_Rec_By_Key_Texts(session_id, name, "", condition, order, result, key_names, key_values);
}

// The null check has to come before table->Name(); after it the read is entirely that of
// Read_Last_Rec_By_Keys.
T_Result Read_Last_Rec_By_Keys_Info(std::string_view session_id, const O_Table_Info* table,
                                    std::string_view key_names, std::string_view key_values,
                                    std::string_view condition, std::string_view order, O_Flds* result) {
  if (table == nullptr) return DB_TABLE_MISSING;
  return Read_Last_Rec_By_Keys(session_id, table->Name(), key_names, key_values, condition, order, result);
}

// The key serves twice: its fields limit the rows, with op applied to the last key line, and the
// same fields give the ascending order. With keys 3, 5, 8 and 9, a key of 5 and op ">", the rows
// are 8 and 9 and the first is 8, the nearest one above.
T_Result Read_Rec_By_Key_Op_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                                 std::string_view condition, std::string_view op, O_Flds* result) {
  O_Query query;
  const T_Result code = Select_By_Key_Op(session_id, table, key, &query, condition, op, false, &key, true);
  // Only a select that returned 0 adds its row to result, so after a failure the caller's fields
  // are as they were.
  if (code == 0) Add_Current_Row(query, result);
  return code;
}

// Combines "<" with descending order, so the nearest lower key comes first: with keys 2, 3 and 5
// and a key of 5, the order is 3, 2 and the record is 3. A null return covers a missing table and
// any other nonzero code alike; call Read_Prior_Rec when the reason is needed.
std::unique_ptr<O_Flds> Read_Prior_Rec_Info(std::string_view session_id, const O_Table_Info* table,
                                            const O_Flds& key, std::string_view condition) {
  O_Query query;
  if (Select_By_Key_Op(session_id, table, key, &query, condition, "<", true, &key, true) != 0) return nullptr;
  return query.Flds();
}

// Looks the table up by name and keeps the result code, unlike Read_Prior_Rec_Info. The caller
// owns the record it receives; on a nonzero code, record still holds whatever it held before the
// call.
T_Result Read_Prior_Rec(std::string_view session_id, std::string_view name, const O_Flds& key,
                        std::string_view condition, std::unique_ptr<O_Flds>& record) {
  O_Table_Info* table = Get_Table_Info(session_id, name);
  if (table == nullptr) return DB_TABLE_MISSING;
  O_Query query;
  const T_Result code = Select_By_Key_Op(session_id, table, key, &query, condition, "<", true, &key, true);
  if (code == 0) record = query.Flds();
  return code;
}

// Reads one column of one record and hands back a field of its own. A blank field name, a failed
// read and a column absent from the result all end in the same empty text field, so the caller
// cannot tell them apart.
std::unique_ptr<O_Fld> Get_Rec_Fld(std::string_view session_id, std::string_view name,
                                   std::string_view key_names, std::string_view condition,
                                   std::string_view field_name, std::string_view key_values) {
  if (!Blank(field_name)) {
    std::unique_ptr<O_Flds> key = Key_From_Texts(key_names, key_values);
    O_Flds result;
    if (Read_Row_By_Flds(session_id, name, field_name, &result, condition, key.get(), false, "") == 0) {
      // The full field_name went into the select as the column list, but the result is searched by
      // what Fld_Name_Part makes of it, since the two need not be the same text.
      if (const O_Fld* found = result.Fld_Is_Exist(Fld_Name_Part(field_name))) {
        // The found field belongs to the local result, which is destroyed on return. The copy
        // takes the name and data type first and then the value, so the caller gets a field of the
        // original type.
        auto copy = O_Fld::Create(found->Name(), found->Data_Type());
        copy->Assign(found);
        return copy;
      }
    }
  }
  // Returning a field here in place of a null pointer is what lets Get_Rec_Fld_Text call AsText
  // without a check.
  return O_Fld::Create_Text("", "");
}

// An empty text can mean an empty value, no such record or a failed read. Use one of the reads
// that return a code where the difference matters.
std::string Get_Rec_Fld_Text(std::string_view session_id, std::string_view name, std::string_view key_names,
                             std::string_view field_name, std::string_view key_values) {
  return Get_Rec_Fld(session_id, name, key_names, "", field_name, key_values)->AsText();
}

// A null table gives an empty text without any read, the same answer as for a record that is not
// found.
std::string Get_Rec_Fld_Text_Info(std::string_view session_id, const O_Table_Info* table,
                                  std::string_view key_names, std::string_view field_name,
                                  std::string_view key_values) {
  if (table == nullptr) return {};
  return Get_Rec_Fld_Text(session_id, table->Name(), key_names, field_name, key_values);
}

// ---------------------------------------------------------------------------------------------
// Selects into a query

T_Result Select_Where(std::string_view session_id, std::string_view name, std::string_view columns,
                      O_Query& query, std::string_view condition, std::string_view order) {
  // The name is checked here because Open_Table_Query_Info can send an empty one. In the call
  // below, the two false values are top_one and descending, and the empty braces mean there are no
  // ready-made condition lines.
  if (Blank(name)) return DB_TABLE_MISSING;
  return Select_Rows(session_id, name, condition, query, false, false, order, columns, {});
}

// Reports a null table itself, so the name is taken only from a real one.
T_Result Select_Where_Info(std::string_view session_id, const O_Table_Info* table, std::string_view columns,
                           O_Query& query, std::string_view condition, std::string_view order) {
  if (table == nullptr) return DB_TABLE_MISSING;
  return Select_Where(session_id, table->Name(), columns, query, condition, order);
}

namespace {

// The common end of the selects by lines and by key. The condition lines may contain marks whose
// values are in bound; a null bound means the lines are to be run with no separate values.
T_Result Select_Bound_Lines(std::string_view session_id, std::string_view name, const T_Strings& condition_lines,
                            O_Query* query, std::string_view condition, bool descending,
                            const T_Strings& order_lines, const T_Bound_Values* bound, bool top_one) {
  if (Blank(name)) return DB_TABLE_MISSING;
  std::string order;
  // The lines are joined with a space and not a comma, so a list spread over several lines must
  // bring its own commas: "A," and "B" become "A, B", while "A" and "B" would become "A B".
  for (const std::string& line : order_lines) order += (order.empty() ? "" : " ") + line;
  // Select_Rows needs a query to fill. When the caller passes none, this one takes the rows and is
  // dropped on return, which leaves just the result code.
  O_Query temporary;
  return Select_Rows(session_id, name, condition, query ? *query : temporary, top_one, descending, order, "",
                     condition_lines, bound);
}

}  // namespace

// Passes no bound values and does not ask for a single row, so whatever the condition lines
// compare with must already be in their text.
T_Result Select_By_Lines(std::string_view session_id, std::string_view name, const T_Strings& condition_lines,
                         O_Query* query, std::string_view condition, bool descending,
                         const T_Strings& order_lines) {
  return Select_Bound_Lines(session_id, name, condition_lines, query, condition, descending, order_lines,
                            nullptr, false);
}

T_Result Select_By_Lines_Info(std::string_view session_id, const O_Table_Info* table,
                              const T_Strings& condition_lines, O_Query* query, std::string_view condition,
                              bool descending, const T_Strings& order_lines) {
  if (table == nullptr) return DB_TABLE_MISSING;
  return Select_By_Lines(session_id, table->Name(), condition_lines, query, condition, descending,
                         order_lines);
}

// Key_Lines writes the key's conditions and puts their values into bound. The two belong together
// and must reach the select as a pair.
T_Result Select_Recs(std::string_view session_id, std::string_view name, const O_Flds* key, O_Query* query,
                     std::string_view condition, bool descending, const O_Flds* order) {
  T_Strings order_lines;
  // A null or empty order adds no line, and the order text built from the lines then stays empty.
  if (order && order->count() > 0) order_lines.push_back(Flds2Names_Text(order));
  T_Bound_Values bound;
  const T_Strings lines = Key_Lines(key, &bound);
  return Select_Bound_Lines(session_id, name, lines, query, condition, descending, order_lines, &bound, false);
}

T_Result Select_Recs_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds* key,
                          O_Query* query, std::string_view condition, bool descending, const O_Flds* order) {
  if (table == nullptr) return DB_TABLE_MISSING;
  return Select_Recs(session_id, table->Name(), key, query, condition, descending, order);
}

namespace {

// Starts from the same key lines as Select_Recs, then changes the comparison in the last line
// only. The earlier key fields keep their equality, so the order of the fields in key matters: the
// one to be compared by op must come last.
T_Result Select_By_Key_Op(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                          O_Query* query, std::string_view condition, std::string_view op, bool descending,
                          const O_Flds* order, bool top_one) {
  if (table == nullptr) return DB_TABLE_MISSING;
  T_Bound_Values bound;
  T_Strings lines = Key_Lines(&key, &bound);
  // With no key lines there is nothing to compare, so op has no effect and only condition limits
  // the rows.
  if (!lines.empty()) {
    std::string& last = lines.back();
    // Just the first '=' is replaced, which leaves the rest of the line as it is. With op ">=", a
    // line starting "NO=" would start "NO>=".
    const std::size_t at = last.find('=');
    if (at != std::string::npos) last.replace(at, 1, std::string(op));
  }
  T_Strings order_lines;
  if (order && order->count() > 0) order_lines.push_back(Flds2Names_Text(order));
  return Select_Bound_Lines(session_id, table->Name(), lines, query, condition, descending, order_lines, &bound,
                            top_one);
}

}  // namespace

// The public entry passes false for top_one, as its callers walk through the rows; the
// single-record reads call the inner function with true.
T_Result Select_By_Key_Op_Info(std::string_view session_id, const O_Table_Info* table, const O_Flds& key,
                               O_Query* query, std::string_view condition, std::string_view op,
                               bool descending, const O_Flds* order) {
  return Select_By_Key_Op(session_id, table, key, query, condition, op, descending, order, false);
}

// The caller owns the returned query and gets one whatever happened. The select's code is not
// passed on, so the caller has to look at the query's own state before reading rows.
std::unique_ptr<O_Query> Open_Table_Query(std::string_view session_id, std::string_view name,
                                          std::string_view condition, std::string_view order) {
  auto query = std::make_unique<O_Query>();
  Select_Where(session_id, name, "*", *query, condition, order);
  return query;
}

// A null table becomes an empty name, for which no select is run; the caller still receives a
// query object.
std::unique_ptr<O_Query> Open_Table_Query_Info(std::string_view session_id, const O_Table_Info* table,
                                               std::string_view condition, std::string_view order) {
  return Open_Table_Query(session_id, Name_Of(table), condition, order);
}

// A name that the lookup does not find gives a null table and so takes the same path as in
// Open_Table_Query_Info: a query comes back on which nothing was run.
std::unique_ptr<O_Query> Open_Registered_Table_Query(std::string_view session_id, std::string_view name,
                                                     std::string_view condition, std::string_view order) {
  return Open_Table_Query_Info(session_id, Get_Table_Info(session_id, name), condition, order);
}

// A dictionary value's posted flag, kept in the values table where replication is on.
T_Result Read_Dict_Value_Posted(std::string_view session_id, std::string_view dict_id, std::string_view code,
                                T_Logic& posted) {
  // The answer -1 means that there is no place to read the flag from, either with replication off
  // or without the table. It is kept apart from the codes of the read itself.
  if (get_session_params(session_id).Replication() == '0') return -1;
  // Zero means that the table exists, so any other value ends the call.
  if (Table_Exist_By_Name(session_id, "S_VALUES_TBL") != 0) return -1;
  O_Flds key;
  key.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
  key.Add_Text_Fld("DICT_ID", dict_id);
  key.Add_Text_Fld("DICT_VAL", code);
  // The table keeps one value per row, with the field's name as part of the key. The first three
  // fields pick the dictionary value, this one picks its POSTED row, and the flag is then taken
  // from FLD_VAL.
  key.Add_Text_Fld("FLD_NAME", "POSTED");
  O_Flds row;
  const T_Result code_read = Read_Rec(session_id, "S_VALUES_TBL", &key, "", &row);
  // posted changes only after a successful read, so a caller can set its default beforehand.
  if (code_read == 0) posted = row.AsLogic("FLD_VAL");
  return code_read;
}

}  // namespace zyl
