/*
 * Gives masters and details one extra property for each distribution dictionary of their module,
 * and copies the values of those columns from one detail or record to another. Adding and copying
 * both get their dictionaries from Distr_Dicts and build names the same way, so a column made by
 * add_distr_columns_to_detail is the one Distr_Column finds later. A target therefore needs its
 * columns added before values are copied into it, since a missing column is skipped silently.
 */
#include "dictionary/distr_columns.h"

#include <string>
#include <vector>

#include "database/table_registry.h"
#include "dictionary/detail_class.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/master_class.h"
#include "dictionary/module_config.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The distribution dictionaries of the module, loaded for the session.
std::vector<O_Dict*> Distr_Dicts(std::string_view session_id, std::string_view module_id) {
  // The dictionaries are loaded before their ids are read. An id without an entry in the session
  // is left out, so callers may use every pointer they get unchecked; a blank module yields an
  // empty list.
  std::vector<O_Dict*> dicts;
  if (Trim_Text(module_id).empty()) return dicts;
  load_distr_dicts(session_id, module_id);
  for (const std::string& id : get_distr_dict_ids(module_id))
    if (O_Dict* dict = get_session_dict(session_id, id)) dicts.push_back(dict);
  return dicts;
}

std::string Detail_Module(O_Abs_Detail_Class& detail) {
  if (const O_Table_Info* table = detail.Table_Info(); table != nullptr && !table->Module_Id().empty())
    return table->Module_Id();
  if (detail.Master_Owner != nullptr) return detail.Master_Owner->Owner_Module_Id();
  return detail.Owner_Module_Id();
}

// The detail's distribution column of a dictionary; nil.
O_Detail_Property* Distr_Column(O_Abs_Detail_Class& detail, const O_Dict& dict) {
  if (detail.Detail_Attr == nullptr) return nullptr;
  return detail.Get_Col(detail_distr_prop_name(detail.Detail_Attr->Name, dict.Distr_Fld_name()));
}

}  // namespace

void add_distr_props_to_master(O_PreMaster_Class& master) {
  const std::string sid = master.session_id();
  add_distr_columns(sid, master.Table_Info());
  for (O_Dict* dict : Distr_Dicts(sid, master.Owner_Module_Id())) {
    const std::string name = header_distr_prop_name(master.Name, dict->Distr_Fld_name());
    // A second call adds nothing twice, because properties made earlier are found by name.
    if (master.Get_Prop(name) != nullptr) continue;
    auto* prop = master.New_Component<O_Property>();
    prop->Name = name;
    prop->Dict_Id = dict->Id();
    prop->Fld_Name(dict->Distr_Fld_name());
    prop->Saved = LOGIC_TRUE;
    master.Add(prop);
  }
}

void add_distr_columns_to_detail(O_Abs_Detail_Class& detail) {
  auto* master = dynamic_cast<O_Data_Module*>(detail.Owner());
  if (detail.Detail_Attr == nullptr || master == nullptr) return;
  const std::string sid = detail.session_id();
  add_distr_columns(sid, detail.Table_Info());
  for (O_Dict* dict : Distr_Dicts(sid, Detail_Module(detail))) {
    const std::string name = detail_distr_prop_name(detail.Detail_Attr->Name, dict->Distr_Fld_name());
    if (detail.Get_Col(name) != nullptr) continue;
    auto* column = master->New_Component<O_Detail_Property>();
    column->Name = name;
    column->Dict_Id = dict->Id();
    column->Fld_Name(dict->Distr_Fld_name());
    column->Saved = LOGIC_TRUE;
    column->Detailed_Attributes(detail.Detail_Attr);
    detail.Add_Prop(column);
  }
}

// Rows are paired by index and none are added: with 5 source rows and 3 target rows, rows 3 and 4
// are dropped by the range check in copy_row_distr_values.
void copy_distr_values(O_Abs_Detail_Class& source, O_Abs_Detail_Class& target) {
  for (int row = 0; row < source.Rows_Count(); ++row) {
    // The source's columns are named after its own attributes; give the record the field names.
    O_Flds by_field;
    for (int i = 0; i < source.Col_Count(); ++i) {
      O_Detail_Property* column = source.Get_Column(i);
      if (column == nullptr || column->Fld_Name().empty()) continue;
      by_field.Add_Text_Fld(column->Fld_Name(), column->Get_AsText(row));
    }
    copy_row_distr_values(row, by_field, target);
  }
}

void copy_row_distr_values(int row, const O_Flds& flds, O_Abs_Detail_Class& target) {
  if (row < 0 || row >= target.Rows_Count()) return;
  for (O_Dict* dict : Distr_Dicts(target.session_id(), Detail_Module(target))) {
    const O_Fld* fld = flds.Fld_Is_Exist(dict->Distr_Fld_name());
    // The code field counts only when the distribution field is absent from the record. One that
    // is present but empty still wins, and clears the target's cell.
    if (fld == nullptr) fld = flds.Fld_Is_Exist(dict->AFld_Name());
    O_Detail_Property* column = Distr_Column(target, *dict);
    if (fld != nullptr && column != nullptr) column->Set_AsText(row, fld->AsText());
  }
}

}  // namespace zyl
