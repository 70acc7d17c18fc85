#pragma once

// The stored side of a dictionary's extra fields: the fields a dictionary offers to reports, grids
// and forms (S_DICT_TABLE_FIELDS_TBL, one set per grid alias) and the fields a user picked for a
// report criteria form (S_FORM_VALUES_TBL, per company and form). Every value is a bound parameter;
// the extra condition of the loader is a code-written fragment (callers pass GRID_ALIAS = "NO").

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_Dict_Fields_List;
class O_Dict_Selected_Fields;

// Empties the list, then one field set per grid alias (rows ordered by GRID_ALIAS, S_APPROVED); a
// location without the table leaves it empty. 0, or the read's error.
T_Result Load_Dict_Table_Fields(std::string_view session_id, std::string_view dict_id, O_Dict_Fields_List& list,
                                std::string_view extra_condition = {});
// The company's picked fields of the list's form under the key of the dictionary and grid alias, in
// their order; nothing for a form not registered as having extra data. 0, or the read's error.
T_Result Load_Selected_Fields(std::string_view session_id, std::string_view dict_id, std::string_view grid_alias,
                             O_Dict_Selected_Fields& list);
// Every picked field of the form, of every key, for the session's company.
T_Result Delete_Selected_Fields(std::string_view session_id, std::string_view form_id);
// Replaces the form's picked fields by the list's, in list order, in one unit of work (the old rows
// deleted, the form registered as having extra data): a failed insert leaves the stored picks as they
// were and answers its code.
T_Result Save_Selected_Fields(std::string_view session_id, std::string_view module_id,
                              const O_Dict_Selected_Fields& list);

}  // namespace zyl
