#pragma once

// Statements and file names that come from files or tables other users write (report layouts, user
// report columns): only one read-only statement is run, and a file is taken only inside the
// session's data folder.

#include <string>
#include <string_view>

#include "foundation/values.h"

namespace zyl {

// The statement of the lines when it is one read-only statement (Read_Only_Statement, sql_text.h:
// SELECT or WITH, no ";", no comment, no word that writes, locks or sends rows INTO anything); empty
// otherwise. The query layer checks it again on the text it runs.
std::string Read_Only_Select(const T_Strings& lines);

// The full name of a file named relative to the session's data folder; empty for an absolute name
// or one that climbs out of the folder.
std::string Layout_File_Path(std::string_view session_id, std::string_view name);

}  // namespace zyl
