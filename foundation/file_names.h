#pragma once

// Names that several layers must agree on: the folders and file names of saved reports and exported
// files under a data path, the keys under which menus, dictionaries and user-added controls are
// stored, and small pieces of SQL text that the database layer splices into statements. The names
// reach files and database rows, so their spelling binds. Nothing here touches the disk.
//
// Folders are written with "/"; a path that someone typed or stored may end in "\" and is accepted
// as already ending in a separator.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

// --- folders and files

// The trimmed path with "/" appended when it ends in neither "/" nor "\"; an empty path stays empty.
std::string Path_With_Slash(std::string_view path);
std::string Rep_Folder(std::string_view path);      // saved reports: path + "Rep/"
std::string Rep_Img_Folder(std::string_view path);  // saved report page images: path + "RepImg/"
std::string PDF_Folder(std::string_view path);      // path + "PDF/"
std::string Temp_Folder(std::string_view path);     // path + "Temp/"
// "R" + the company id in two base-36 digits + the report number padded with "0" to three digits.
std::string Saved_Report_Stem(std::string_view comp_id, std::string_view report_no);
std::string Saved_Report_Stem(std::string_view comp_id, long long report_no);
std::string Saved_Report_File_Name(std::string_view path, std::string_view comp_id,
                                   std::string_view report_no);
std::string Saved_Report_File_Name(std::string_view path, std::string_view comp_id, long long report_no);
// The page number and the extension are added by the report layer.
std::string Saved_Report_Img_Name(std::string_view path, std::string_view comp_id,
                                  std::string_view report_no);
std::string Saved_Report_Img_Name(std::string_view path, std::string_view comp_id, long long report_no);

// --- keys

// The name alone when the form id is empty; otherwise name + "_" (flag "1") or "-" + form id, trimmed
// and upper-cased.
std::string Menu_Form_Key(std::string_view name, std::string_view form_id, T_Logic underscore);
std::string Dict_Form_Key(std::string_view name, std::string_view form_id, T_Logic underscore);
// The dictionary id under which the controls a user adds to a form are kept.
std::string Added_Ctrls_Dict_Id(std::string_view form_name);
// The same for the columns a user adds to a grid of a form.
std::string Added_Cols_Dict_Id(std::string_view form_name, std::string_view grid_name);
std::string Tbl_Name(std::string_view name, std::string_view suffix);

// --- field and alias texts

T_Alias_Fld_Name Split_Alias_Fld(std::string_view text);
std::string Fld_Name_Part(std::string_view text);
std::string Alias_Dot(std::string_view alias);
bool Is_S_Param_Name(std::string_view field);

// --- SQL pieces

std::string Sql_Null_Value(std::string_view expression, std::string_view default_value);
std::string Adjust_From_Text(std::string_view driver, std::string_view from_text);
std::string Add_And_Cond(std::string_view condition, std::string_view other);
// The SQL with " (NOLOCK) " after the table reference (after its alias when it has one), searched
// from the character after position start.
std::string Add_NoLock_Hint(std::string_view sql, std::string_view table, int start);
// For the driver "MSSQL" every "||" becomes "+"; other drivers keep the SQL.
std::string Concat_Operator(std::string_view driver, std::string_view sql);

}  // namespace zyl
