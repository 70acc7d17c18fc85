#pragma once

// Report layout files: an INI file that builds or adjusts a report form's report. Sections, in file
// order: "MAIN" (page decorations, logo box, width, the report's query under `SQL`), "REP_HEADER" /
// "REP_FOOTER" (or `SEC_TYPE` naming them: the page bands, made when missing, and their `HEIGHT`),
// and items of those bands (`ITEM_PARENT` "REP_HEADER" / "REP_FOOTER", made by `ITEM_TYPE`: ID,
// TEXT, NUM, DATE, IMAGE, LINE), report tables ("REP_TABLE": made when missing, with their own
// statements), their columns (with the users' column keys) and the groups of a grouped table
// ("TABLE_GRP").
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
#include "reporting/model/layout_sql.h"

namespace zyl {

class O_ROForm;

// Applies the layout file to the form's report; "0" when the name is refused or the file missing.
T_Logic Load_Rep_Layout_From_Ini(std::string_view file_name, O_ROForm& form);

// The form's own layout file, relative to the data folder: "INI/" + form name + "_" + company + ".FRM".
std::string Form_Layout_File_Name(std::string_view session_id, std::string_view form_name);

// Names of a user report's criteria and layout files (the company is the session's): "Q_" / "R_" +
// name + "_" + company (+ "_" + suffix), and their full names under the data folder's "UREP/"
// (".URQ" criteria, ".URP" layout).
std::string Get_Rep_Query_Base_Name(std::string_view session_id, std::string_view name);
std::string Get_Rep_Query_Name(std::string_view session_id, std::string_view name, std::string_view suffix);
std::string Get_Rep_Layout_Base_Name(std::string_view session_id, std::string_view name);
std::string Get_Rep_Layout_Name(std::string_view session_id, std::string_view name, std::string_view suffix);
std::string Get_URQ_File_Path(std::string_view session_id, std::string_view name, std::string_view suffix);
std::string Get_URP_File_Path(std::string_view session_id, std::string_view name, std::string_view suffix);

}  // namespace zyl
