// Lists of in-memory tables by id, of the running company or of a company named.

#include "database/data_table.h"

#include <algorithm>
#include <utility>

#include "database/data_table_search.h"
#include "database/fields.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

// An object in the list that is no O_Data_Table comes back as nullptr, just like an index out of
// range.
O_Data_Table* o_data_table_list::Get(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<O_Data_Table*>(get_obj(index));
}

// Both ids are upper-cased for the comparison, so "stock" finds "Stock". The company is ignored:
// the first table with the id wins, and -1 means none.
int o_data_table_list::get_data_table_index(std::string_view id) const {
  const std::string key = Upper_Text(id);
  for (int i = 0; i < count(); ++i) {
    const O_Data_Table* table = Get(i);
    if (table && Upper_Text(table->Id) == key) return i;
  }
  return -1;
}

O_Data_Table* o_data_table_list::get_data_table(std::string_view id) const {
  // A failed lookup passes -1 on, and Get's range check turns it into nullptr.
  return Get(get_data_table_index(id));
}

int o_data_table_list::get_comp_data_table_index(std::string_view company, std::string_view id) const {
  const std::string key = Upper_Text(id);
  for (int i = 0; i < count(); ++i) {
    const O_Data_Table* table = Get(i);
    // The id ignores case, but the company must match exactly.
    if (table && Upper_Text(table->Id) == key && table->comp_Id == company) return i;
  }
  return -1;
}

O_Data_Table* o_data_table_list::get_comp_data_table(std::string_view company, std::string_view id) const {
  return Get(get_comp_data_table_index(company, id));
}

T_Result o_data_table_list::add_data_table(O_Data_Table* table) {
  // A null table and a taken id give the same code; the refused table is not stored.
  if (!table || get_data_table_index(table->Id) >= 0) return CODE_EXISTS_IN_TABLE;
  add(table);
  return 0;
}

T_Result o_data_table_list::add_comp_data_table(std::string_view company, O_Data_Table* table) {
  if (!table || get_comp_data_table_index(company, table->Id) >= 0) return CODE_EXISTS_IN_TABLE;
  // The company is written only after the duplicate check, so a refused table keeps its own.
  table->comp_Id = std::string(company);
  add(table);
  return 0;
}

T_Result o_data_table_list::replace_data_table(O_Data_Table* table) {
  if (!table) return CODE_EXISTS_IN_TABLE;
  const int index = get_data_table_index(table->Id);
  if (index >= 0) {
    // The table is already in place; going on would delete the very object that is to be added.
    if (Get(index) == table) return 0;
    // The old table must go first, or add_data_table would find its id and refuse the new one.
    delete_free(index);
  }
  return add_data_table(table);
}

T_Result o_data_table_list::replace_comp_data_table(std::string_view company, O_Data_Table* table) {
  if (!table) return CODE_EXISTS_IN_TABLE;
  // The company argument picks the entry to replace, not the comp_Id the table carries.
  const int index = get_comp_data_table_index(company, table->Id);
  if (index >= 0) {
    if (Get(index) == table) return 0;
    delete_free(index);
  }
  return add_comp_data_table(company, table);
}

T_Result o_data_table_list::remove_data_table(std::string_view id) {
  const int index = get_data_table_index(id);
  if (index < 0) return CODE_EXISTS_IN_TABLE;
  Delete(index);
  return 0;
}

T_Result o_data_table_list::delete_free_data_table(std::string_view id) {
  const int index = get_data_table_index(id);
  if (index < 0) return CODE_EXISTS_IN_TABLE;
  delete_free(index);
  return 0;
}

T_Result o_data_table_list::delete_comp_data_table(std::string_view company, std::string_view id) {
  const int index = get_comp_data_table_index(company, id);
  if (index < 0) return CODE_EXISTS_IN_TABLE;
  delete_free(index);
  return 0;
}

T_Result o_data_table_list::rename_table(std::string_view old_id, std::string_view new_id) {
  O_Data_Table* table = get_data_table(old_id);
  if (!table) return DATA_NOT_EXIST;
  // The id is stored in capitals; lookups upper-case both sides, so any letter case finds it.
  table->Id = Upper_Text(new_id);
  return 0;
}

}  // namespace zyl
