#pragma once

// What the record layer's sources share and nobody else needs: the helpers each road of records.h
// (statements, reads, updates, deletes, insert-or-update) builds with, defined in records.cpp. A blank
// text is Blank here for list_selects.cpp too.

#include <memory>
#include <string>
#include <string_view>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"

namespace zyl {

T_Result Refuse_Write(std::string_view session_id, T_Result code);
T_Strings Key_Lines(const O_Flds* key, T_Bound_Values* bound);
std::string Grouped(std::string_view condition);
bool Blank(std::string_view text);
void Append(T_Strings& lines, const T_Strings& more);

// `must_match`: a record that must exist and is not there refuses the write (false by default in
// records.cpp's definition).
T_Result Update_Rows_Impl(std::string_view session_id, std::string_view name, const O_Flds* key,
                          std::string_view condition, O_Flds& data, const O_Query_Params* params, int limit,
                          bool all_rows, bool must_match);

void Add_Audit_Flds(std::string_view session_id, O_Flds& data);
std::unique_ptr<O_Flds> Key_From_Texts(std::string_view names, std::string_view values);
void Add_Current_Row(const O_Query& query, O_Flds* result);

}  // namespace zyl
