#pragma once

// Distribution columns of business objects. A module may distribute its documents over further
// dictionaries (a cost centre or a project per voucher line, say): its distribution dictionaries
// (module_config.h) each have a distribution field "DA_" + id. A master or detail whose Use_Distr is
// "1" carries one saved property per distribution dictionary, named after the master's (or the
// detail's attributes') component name and the field, joined by "_" and upper-cased, bound to the
// dictionary and to the column "DA_" + id; its table gets the columns it lacks (text, at least 50
// characters wide). Masters and details call these as they are created; nothing else needs to.

#include <string_view>

#include "database/fields.h"

namespace zyl {

class O_PreMaster_Class;
class O_Abs_Detail_Class;

// The master's distribution properties, for its Owner_Module_Id's distribution dictionaries; a
// property of the name that exists is kept. The table's columns are added first.
void add_distr_props_to_master(O_PreMaster_Class& master);
// The detail's distribution columns (owned by its master, attached to its attributes), for the
// distribution dictionaries of its table's module, else of its master's; the table's columns are
// added first. Nothing for a detail without attributes or master.
void add_distr_columns_to_detail(O_Abs_Detail_Class& detail);

// For each row of the source, its distribution values into the same row of the target.
void copy_distr_values(O_Abs_Detail_Class& source, O_Abs_Detail_Class& target);
// For each distribution dictionary of the target's module, the record's field named by the
// distribution field, else by the dictionary's code field; when found, the target's distribution
// column for that dictionary takes its text in the row.
void copy_row_distr_values(int row, const O_Flds& flds, O_Abs_Detail_Class& target);

}  // namespace zyl
