#pragma once

// Report layout files: an INI file that builds or adjusts a report form's report. Sections, in file
// order: "MAIN" (page decorations, logo box, width, the report's query under `SQL`), "REP_HEADER" /
// "REP_FOOTER" (or `SEC_TYPE` naming them: the page bands, made when missing, and their `HEIGHT`),
// and items of those bands (`ITEM_PARENT` "REP_HEADER" / "REP_FOOTER", made by `ITEM_TYPE`: ID,
// TEXT, NUM, DATE, IMAGE, LINE). Report tables, their columns and groups are read by the table
// layer.
//
// A layout file is data another user may have written, so:
// - its name is taken only inside the session's data folder: relative, without "..";
// - every SQL it holds must be one read-only statement (SELECT or WITH, no ";", no statement that
//   writes); criteria reach it only as bound parameters (":" + control id). A refused statement
//   leaves the query as it was and is logged.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_ROForm;

// The statement of the lines when it is one read-only statement; empty otherwise.
std::string Read_Only_Select(const T_Strings& lines);

// The full name of a layout file named relative to the session's data folder; empty for an
// absolute name or one that climbs out of the folder.
std::string Layout_File_Path(std::string_view session_id, std::string_view name);

// Applies the layout file to the form's report; "0" when the name is refused or the file missing.
T_Logic Load_Rep_Layout_From_Ini(std::string_view file_name, O_ROForm& form);

}  // namespace zyl
