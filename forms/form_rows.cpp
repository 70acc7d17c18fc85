// The rows of grid forms (a form that edits one row of another form's grid), the distribution values
// a form carries for its lines, and the posted flag a loaded record takes from its key dictionary.

#include <string>
#include <vector>

#include "controls/data_control.h"
#include "database/fields.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/data_form.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

// The data controls of the form that are no grids, in the form's list order.
std::vector<O_Control*> Row_Ctrls(O_Controls& list) {
  std::vector<O_Control*> out;
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    if (c && !dynamic_cast<O_Custom_Grid*>(c)) out.push_back(c);
  }
  return out;
}

std::string Ctrl_Id(const O_Control& c) { return Upper_Text(Trim_Text(c.ID().empty() ? c.name() : c.ID())); }

T_Control_Type Column_Kind(T_Data_Type type) {
  switch (type) {
    case T_Data_Type::IS_NUMBER:
      return T_Control_Type::IS_NUM_EDIT;
    case T_Data_Type::IS_DATE:
      return T_Control_Type::IS_DATE_EDIT;
    case T_Data_Type::IS_LOGIC:
      return T_Control_Type::IS_CHECK;
    default:
      return T_Control_Type::IS_TEXT_EDIT;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Grid forms

void O_Form::Add_Form2Grid_Columns(O_Custom_Grid& grid) {
  for (O_Control* c : Row_Ctrls(Form_Controls())) {
    const std::string id = Ctrl_Id(*c);
    if (id.empty() || grid.get_column_by_id(id)) continue;
    // The column is named by the id: a component of that name under the grid's owner (the grid's own
    // form holding a control of the same id) would make a second one, so that control's value has
    // no hidden column to ride in.
    if (platform::Component* owner = grid.owner() ? grid.owner() : &grid; owner->find_component(id)) continue;
    O_Column* col = grid.Add_column(id, Column_Kind(c->Data_Type()));
    col->Caption().Assign(c->Caption().AText(), c->Caption().LText());
    col->F_Saved2Disk = c->F_Saved2Disk;
    col->Fld_Name_Arab(c->Fld_Name_Arab());
    col->Fld_Name_Latin(c->Fld_Name_Latin());
    col->Single_Value(c->Single_Value());
    col->Always_Hide_Org_Ctrl();
  }
}

void O_Form::Form2Grid_Row(O_Custom_Grid& grid, int row) {
  if (row < 1 || row > grid.Row_Count()) return;
  bool changed = false;
  for (O_Control* c : Row_Ctrls(Form_Controls())) {
    O_Column* col = grid.get_column_by_id(Ctrl_Id(*c));
    if (!col) continue;
    const std::string a = c->AText(), l = c->LText();
    if (col->Get_AText(row) == a && col->Get_LText(row) == l) continue;
    col->Set_AText(row, a);
    col->Set_LText(row, l);
    changed = true;
  }
  // A row whose cells took new values is written by the grid's next save.
  if (changed) grid.Set_Row_Changed(row, LOGIC_TRUE);
}

void O_Form::Grid_Row2Form(O_Custom_Grid& grid, int row) {
  if (row < 1 || row > grid.Row_Count()) return;
  for (O_Control* c : Row_Ctrls(Form_Controls())) {
    O_Column* col = grid.get_column_by_id(Ctrl_Id(*c));
    if (!col) continue;
    if (c->Two_Values()) {
      c->AText(col->Get_AText(row));
      c->LText(col->Get_LText(row));
    } else {
      // A single-value control keeps its one value; a two-value cell gives its first language's.
      c->AsText(col->Single_Value() == LOGIC_TRUE ? col->Get_LText(row) : col->Get_AText(row));
    }
  }
}

int O_Form::Fire_Grid_Form(O_Custom_Grid& grid, int row) {
  Language(grid.Language());
  Grid_Row2Form(grid, row);
  const int answer = show_modal();
  Form2Grid_Row(grid, row);
  return answer;
}

// ---------------------------------------------------------------------------------------------
// Distribution values

const std::vector<std::string>& O_Form::Distr_Flds() {
  if (f_distr_is_loaded) return f_distr_flds;
  f_distr_is_loaded = true;
  const std::string sid = session_id();
  const std::string module = Owner_Module_Id();
  if (sid.empty() || module.empty()) return f_distr_flds;
  load_distr_dicts(sid, module);
  for (const std::string& id : get_distr_dict_ids(module)) {
    O_Dict* dict = get_session_dict(sid, id);
    f_distr_flds.push_back(Upper_Text(dict ? dict->Distr_Fld_name() : "DA_" + Trim_Text(id)));
  }
  return f_distr_flds;
}

void O_Form::Get_Distr_As_Flds(O_Flds& record) {
  const auto& fields = Distr_Flds();
  if (fields.empty()) return;
  for (O_Control* c : Row_Ctrls(Form_Controls())) {
    const std::string name = Upper_Text(c->Fld_Name_Arab());
    for (const std::string& f : fields)
      if (name == f && !record.Fld_Is_Exist(f)) record.Add_Text_Fld(f, c->AsText());
  }
}

void O_Form::Fill_Distr_Form_Flds(const O_Flds& record) {
  const auto& fields = Distr_Flds();
  if (fields.empty()) return;
  for (O_Control* c : Row_Ctrls(Form_Controls())) {
    if (c->Empty_Data() != LOGIC_TRUE) continue;
    const std::string name = Upper_Text(c->Fld_Name_Arab());
    for (const std::string& f : fields) {
      if (name != f) continue;
      const O_Fld* value = record.Fld_Is_Exist(f);
      if (value && !Trim_Text(value->AsText()).empty()) c->AsText(value->AsText());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Header values stored with the lines

void O_Form::Flds_Saved_With_Table(O_Flds& record) {
  const bool arabic = Language() == T_Language::ARABIC;
  for (O_Control* c : Row_Ctrls(Form_Controls())) {
    if (c->F_Saved2Table != LOGIC_TRUE || !c->asValue()) continue;
    std::string name = arabic ? c->Fld_Name_Arab() : c->Fld_Name_Latin();
    if (name.empty()) name = c->Fld_Name_Arab();
    if (name.empty() || record.Fld_Is_Exist(name)) continue;
    record.Add_Fld(name, *c->asValue());
  }
}

// ---------------------------------------------------------------------------------------------
// The posted flag

void O_Form::Read_Dict_Posted_Flag(O_Control& key, O_Flds& row) {
  const std::string sid = session_id();
  const std::string dict_id = !key.Dict_ID().empty() ? key.Dict_ID() : Dict_ID();
  O_Dict* dict = dict_id.empty() ? nullptr : get_session_dict(sid, dict_id);
  if (!dict || !dict->Table_Info()) return;
  // The dictionary's own table is the row just read: its POSTED is already there.
  O_Table_Info* master = Master_Table_Info();
  if (master && (dict->Table_Info() == master ||
                 Get_Physical_Table_Name(sid, dict->Table_Info()) == Get_Physical_Table_Name(sid, master)))
    return;
  T_Logic posted = LOGIC_FALSE;
  if (Dict_Posted_Flag(sid, dict_id, key.AsText(), posted) != 0) return;
  if (O_Fld* fld = row.Fld_Is_Exist("POSTED"))
    fld->AsText(std::string(1, posted));
  else
    row.Add_Text_Fld("POSTED", std::string(1, posted));
}

}  // namespace zyl
