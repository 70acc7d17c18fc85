#pragma once

// The search definition file of a dictionary (".SRH" under the data folder's "SRCH/"), written from a
// user's choice of a definition form's controls: one section per chosen control (its field names,
// its table's alias, captions, width, order, dictionary, kind, decimals and grouping) and the section
// "[SQL]" holding the query, one "SQL_LINE=" per line: the form's master table ("A") left-joined to
// the tables of the chosen controls that show a code's row ("B", "C" ...), the dictionary's filter,
// grouped when a control is a grouping column (the other columns then read as maxima).
//
// What reaches the query is only what the program's own descriptions hold: table and field names of
// the form's controls and dictionaries, and the dictionaries' filters; nothing typed by the user. The
// fixed key values of a joined code row (a user's type, a company) are never text of the query: the
// join names them ":SRCH_<alias>_<field>" and the section "[SQL_PARAMS]" holds their values, bound
// when the search runs. Captions and widths go to the control sections only.
//
// A search file decides what every user of the dictionary's search sees, so writing one for everybody,
// a module or another user is for a super user of the form's module (or an administrator); any user
// may write his own. The writer asks itself (Check_Dict_Search_Write), whoever calls it, and takes the
// file's name parts (dictionary, module, user) only as letters, digits and "_", so the file stays in
// its folder.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/admin_rights.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Form;

// "Data is not exist": a name part of the file that is not a plain name ("../x", "a b").
inline constexpr T_Result SEARCH_FILE_BAD_NAME = -1225;

// One chosen control, as the search-screen columns form hands it over.
struct T_Dict_Search_Col {
  std::string Ctrl_Name;  // the control's component name
  std::string ACaption, LCaption;
  int Width = 0;
  int Grouping_Order = 0;
  int Order = 0;  // place on the search screen, from 1
};

class O_Dict_Search {
 public:
  O_Dict_Search(O_Form& form, std::vector<T_Dict_Search_Col> chosen, std::string module_id, std::string user_id);
  // The file's lines: the control sections, then "[SQL]" and, when a join has fixed key values,
  // "[SQL_PARAMS]".
  const T_Strings& Build_Ini_Text();
  // The query lines alone (built by Build_Ini_Text).
  const T_Strings& Query_Lines() const { return f_query; }
  // The old file of the dictionary, company, module and user removed; the new one written when a
  // control was chosen. 0 or the write's failure; `file_name` is the file written, empty for none.
  T_Result Write_Seach_Ini_Data(std::string& file_name);

 private:
  // A joined table: its name upper-cased, and its line after "Left Outer Join &".
  struct T_Joined {
    std::string alias_table;
    std::string line;
  };
  std::string Table_Alias(const std::string& ctrl_name, int depth = 0);
  O_Form& f_form;
  std::vector<T_Dict_Search_Col> f_chosen;
  std::string f_module_id, f_user_id;
  T_Strings f_key_columns_sql, f_columns_sql, f_ini_text, f_query;
  std::vector<T_Joined> f_tables_sql;
  // The joins' parameters: name (without ":") and value.
  std::vector<std::pair<std::string, std::string>> f_params;
  T_Logic f_has_grouping = LOGIC_FALSE;
  std::string f_group_by;
};

// The section of a search file that holds the values of its query's parameters.
inline constexpr std::string_view kSearch_Params_Section = "SQL_PARAMS";

// 0 when the session may write that file (its own user's, or as a super user of the form's module or an
// administrator, anybody's); SEARCH_FILE_BAD_NAME for a name part that is not a plain name; ADMIN_ONLY.
T_Result Check_Dict_Search_Write(const O_Form& form, std::string_view module_id, std::string_view user_id);

// The file name of the form's dictionary, company, module and user (each part only when given).
std::string Dict_Search_File_Name(const O_Form& form, std::string_view module_id, std::string_view user_id);

// Builds and writes the file; 0 or the failure, the file written (empty for none) in `file_name`.
T_Result Write_Dict_Search_File(O_Form& form, const std::vector<T_Dict_Search_Col>& chosen,
                                std::string_view module_id, std::string_view user_id, std::string& file_name);

}  // namespace zyl
