#pragma once

// The search forms made from saved search files (".SRH" under the data folder's "SRCH/"): one made for
// a control of a form ("CTRL_..."), one made for a dictionary (the files `O_Dict_Search` writes).
// A control's search takes, in this order, the control's own search form, its control file, its
// dictionary's file, the form its caller names, the dictionary's default search.
//
// Which file: for a control the more general file wins (without company and user, with the user,
// with the company, with both); for a dictionary the more specific one (module and user, user, module,
// neither), so a user's own file comes before the company's.
//
// The files lie in a folder every user writes to, so what they hold is read as data, never trusted:
// the query must be one the writer makes (one SELECT over the dictionary's own table "A", left outer
// joins of known tables on field equalities and quoted values, the dictionary's own filter, a
// GROUP BY of columns), every name plain letters, digits and "_", every alias one the query
// declares, every value a quoted literal the query layer binds; the engine is asked again that it
// only reads. A file that fails is passed over (the next source serves) and traced. A column
// section becomes a column only when the query selects its field.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "forms/search_form.h"

namespace zyl {

class O_Column;
class O_Custom_Grid;
class O_CustomControl;
class O_Dict;
class O_Form;
class O_Ini_Section;
class O_Table_Info;

// The file a control's search reads, or empty.
std::string Find_Ctrl_Search_File(std::string_view session_id, std::string_view form_name, std::string_view ctrl_name,
                                  std::string_view user_id, std::string_view comp_id);
// The file a dictionary's search reads, or empty.
std::string Find_Dict_Search_File(std::string_view session_id, std::string_view dict_id, std::string_view module_id,
                                  std::string_view user_id);

// Whether the lines are a query the search file writer makes over the table (see above); `why` says
// what failed. `aliases` receives the select list's result names ("A_ACC_ID", "S_SERIAL" ...). A join
// may compare a field with a parameter only when `params` names it (the file's "[SQL_PARAMS]").
bool Checked_Search_Sql(std::string_view session_id, const O_Table_Info& table, const O_Dict* dict,
                        const T_Strings& lines, T_Strings& aliases, std::string& why, const T_Strings& params = {});

// A column section of a definition or search file onto the grid: the column of its name (CTRL, else
// the section name), made when missing by its kind letter; captions, fields, table letter, width,
// order, decimals, dictionary and mode. A search grid column with a table letter reads its field as
// "<letter>_<field>". Null when the section's names are not plain names.
O_Column* Load_Grid_Column_From_Ini(O_Custom_Grid& grid, const O_Ini_Section& section);

class TO_DICT_SEARCH_FORM : public O_Query_Search_Form {
 public:
  explicit TO_DICT_SEARCH_FORM(platform::Component* owner);
  std::string F_Ini_File_Name;
};

class TO_Ctrl_SEARCH_FORM : public O_Query_Search_Form {
 public:
  explicit TO_Ctrl_SEARCH_FORM(platform::Component* owner);
  std::string F_Ini_File_Name;
  O_Form* F_Form = nullptr;
  O_CustomControl* F_Ctrl = nullptr;
};

// The search form of the dictionary's saved file for the module and user; null when there is no file,
// no such dictionary with a table, or the file fails the checks.
O_Query_Search_Form* Create_Dict_Search_Form(std::string_view session_id, std::string_view dict_id,
                                             std::string_view module_id, std::string_view user_id);
// The search form of the control's saved file (a control on a data form); null as above.
O_Query_Search_Form* Create_Ctrl_Search_Form(O_CustomControl& control);

}  // namespace zyl
