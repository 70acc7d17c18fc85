#include "database/module_tables.h"

#include <algorithm>
#include <string>

#include "database/system_tables.h"

namespace zyl {

namespace {

bool Of_Module(const O_Table_Info& table, std::string_view module_id) {
  return module_id.empty() || table.Module_Id() == module_id;
}

bool Has_Fields(const O_Table_Info& table) {
  if (table.Field_List.count() > 0) return true;
  const T_Table_Schema* schema = Get_Table_Schema(table.Name());
  return schema != nullptr && !schema->Columns.empty();
}

// A table of a table-definition module of the program (not one the registry table described).
bool Of_Data_Module(const O_Table_Info& table) {
  const auto& modules = Tables_Modules();
  return table.owner() != nullptr && std::find(modules.begin(), modules.end(), table.owner()) != modules.end();
}

}  // namespace

void Collect_Module_Tables(std::string_view module_id, std::string_view, O_Tables_Info& list) {
  O_Tables_Info& all = Tables_Info();
  for (int i = 0; i < all.count(); ++i)
    if (O_Table_Info* t = all.Get_table(i); t != nullptr && Of_Module(*t, module_id)) list.Add(t);
}

void Collect_Visible_Module_Tables(std::string_view session_id, std::string_view module_id,
                                   std::string_view comp_code, O_Tables_Info& list) {
  O_Tables_Info& all = Tables_Info();
  // A module's own descriptors answer for one company each: one of another company is not this
  // company's table.
  for (int i = 0; i < all.count(); ++i) {
    O_Table_Info* t = all.Get_table(i);
    if (t == nullptr || !Of_Module(*t, module_id) || t->Visible != LOGIC_TRUE || !Has_Fields(*t)) continue;
    if (Of_Data_Module(*t) && Table_Comp_Id(session_id, t) != comp_code) continue;
    t->Field_List.Load_from_Dict(session_id);
    list.Add(t);
  }
}

int Count_Visible_Module_Tables(std::string_view session_id, std::string_view module_id, std::string_view comp_code) {
  O_Tables_Info list;
  Collect_Visible_Module_Tables(session_id, module_id, comp_code, list);
  return list.count();
}

}  // namespace zyl
