#pragma once

// What the controls inspector (forms/form_controls_list.h) lists for a report output form: the report's
// items band by band (captions, data type, "H" when hidden, dictionary), each table with its SQL, its
// groups and its columns (header captions, order, field, dictionary), and the report's element count.
// The reporting module installs it at its start.

#include <vector>

#include "forms/form_controls_list.h"

namespace zyl {

// False for a form that is no report output form.
bool List_Report_Items(o_preForm& form, std::vector<T_Inspected_Item>& items, int& element_count);

}  // namespace zyl
