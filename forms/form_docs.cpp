// What a form writes about its own controls: the dictionary controls of a form's key dictionary
// (S_CTRL_ATTR_TBL rows of all users under that dictionary) and the control documentation
// (S_DICT_TABLE_FIELDS_TBL), the fields a form shows for its dictionary, which the add-column and
// add-control dialogs and the report field choosers offer later.
//
// Both replace what was written before: the old rows are deleted and the new ones written in one
// transaction of their own, so a failure half-way leaves the old rows as they were, never a half list.

#include <algorithm>
#include <vector>

#include "controls/ctrl_attributes.h"
#include "controls/data_control.h"
#include "controls/pre_edit.h"
#include "database/fields.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_form.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/keys.h"

namespace zyl {

namespace {

// Runs the body in a transaction of the session: committed when it answers 0, else rolled back.
T_Result In_Own_Transaction(std::string_view sid, const std::function<T_Result()>& body) {
  if (const T_Result r = session_start_transaction(sid); r != 0) return r;
  T_Result result = 0;
  try {
    result = body();
  } catch (...) {
    result = OP_DB_ERROR;
  }
  if (result != 0 && get_session_error_no(sid) == 0) set_session_error_no(sid, result);
  const int ended = session_end_transaction(sid);
  return result != 0 ? result : static_cast<T_Result>(ended);
}

std::string Two_Digits(int n) { return Pad_Left(std::to_string(std::max(0, n)), U'0', 2); }

// The tab orders of the control and of its parents up to the form, outermost first, each as two
// digits joined by "_": the order in which a user meets the control, page by page.
std::string Tab_Path(const platform::Control* control, const platform::Control* form) {
  std::vector<std::string> parts;
  for (const platform::Control* c = control; c && c != form; c = c->parent())
    if (auto* win = dynamic_cast<const platform::WinControl*>(c)) parts.push_back(Two_Digits(win->tab_order()));
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "_") + *it;
  return path;
}

std::string Caption_Or_Name(const O_CustomControl& c, T_Language language) {
  const std::string caption = Trim_Text(c.Ctrl_Caption(language));
  return caption.empty() ? c.name() : caption;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dictionary controls of the key dictionary

T_Result O_MedForm::Save_Form_Dict_Ctrls() {
  O_Control* key = Key_Control();
  if (!key || Trim_Text(key->Dict_ID()).empty()) return 0;
  const std::string sid = session_id();
  const std::string form_name = Upper_Text(Trim_Text(key->Dict_ID()));
  return In_Own_Transaction(sid, [&]() -> T_Result {
    O_Flds old;
    old.Add_Text_Fld("FORM_NAME", form_name);
    if (const T_Result r = Delete_Rows(sid, "S_CTRL_ATTR_TBL", &old, ""); r != 0 && r != DATA_NOT_EXIST) return r;
    for (int i = 0; i < Form_Controls().count(); ++i) {
      O_Control* c = Form_Controls().Get_Index(i);
      if (!c || c->External_Ctrl() || Trim_Text(c->Dict_ID()).empty()) continue;
      O_Flds row;
      row.Add_Text_Fld("FORM_NAME", form_name);
      row.Add_Text_Fld("COMP_ID", "NO");
      row.Add_Text_Fld("USER_ID", "NO");
      row.Add_Text_Fld("CTRL_NAME", Upper_Text(Trim_Text(c->Dict_ID())));
      if (const T_Result r = Add_Rec(sid, Owner_Module_Id(), "S_CTRL_ATTR_TBL", row); r != 0) return r;
    }
    return 0;
  });
}

// ---------------------------------------------------------------------------------------------
// Control documentation

T_Result O_Form::Save_Ctrls_Documentation() {
  const std::string sid = session_id();
  // The rows describe the form for every user of the data location: only an administrator writes
  // them, and the right is asked again each time (it may have been taken away since log-in).
  if (!Current_User_Is_Admin(sid)) return Err_Not_Admin;
  O_Table_Info* master = Master_Table_Info();
  if (!master) return 0;
  if (Table_Exist_By_Name(sid, "S_DICT_TABLE_FIELDS_TBL") != 0) return 0;
  const std::string form_dict = Upper_Text(Trim_Text(Dict_ID()));
  std::string dict_id = form_dict;
  if (O_Dict* dict = form_dict.empty() ? nullptr : get_session_dict(sid, form_dict))
    if (!Trim_Text(dict->Master_Dict_Id).empty()) dict_id = Upper_Text(Trim_Text(dict->Master_Dict_Id));

  std::vector<O_Control*> controls;
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i)) controls.push_back(c);
  std::stable_sort(controls.begin(), controls.end(), [](O_Control* a, O_Control* b) {
    if (a->GetClientTop() != b->GetClientTop()) return a->GetClientTop() < b->GetClientTop();
    return a->GetClientLeft() < b->GetClientLeft();
  });

  auto write = [&](const O_CustomControl& c, std::string_view alias, std::string_view table_name,
                   const std::string& path) {
    O_Flds key;
    key.Add_Text_Fld("DICT_ID", dict_id);
    key.Add_Text_Fld("AFLD_NAME", c.Fld_Name_Arab());
    key.Add_Text_Fld("LFLD_NAME", c.Fld_Name_Latin());
    key.Add_Text_Fld("CTRL_NAME", Upper_Text(c.name()));
    key.Add_Text_Fld("GRID_ALIAS", alias);
    O_Flds data;
    data.Add_Text_Fld("FORM_NAME", Upper_Text(Form_Name()));
    data.Add_Text_Fld("TABLE_NAME", table_name);
    data.Add_Text_Fld("SRC_MODULE_ID", Owner_Module_Id());
    data.Add_Text_Fld("S_APPROVED", path);
    data.Add_Text_Fld("MASTER_DICT_ID", Upper_Text(Trim_Text(c.Dict_ID())));
    data.Add_Text_Fld("DATA_TYPE", Data_Type2Text(c.Data_Type()));
    data.Add_Text_Fld("CTRL_MODE", Ctrl_Mode2Text(c.Ctrl_Mode()));
    data.Add_Num_Fld("WIDTH", c.width());
    data.Add_Text_Fld("ANAME", Caption_Or_Name(c, T_Language::ARABIC));
    data.Add_Text_Fld("LNAME", Caption_Or_Name(c, T_Language::LATIN));
    return Save_Rec(sid, Owner_Module_Id(), "S_DICT_TABLE_FIELDS_TBL", data, key);
  };

  return In_Own_Transaction(sid, [&]() -> T_Result {
    O_Flds old;
    old.Add_Text_Fld("DICT_ID", form_dict);
    if (const T_Result r = Delete_Rows(sid, "S_DICT_TABLE_FIELDS_TBL", &old, ""); r != 0 && r != DATA_NOT_EXIST)
      return r;
    for (O_Control* c : controls) {
      if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
        O_Table_Info* table = grid->Table_Info();
        if (!table) continue;
        const std::string grid_path = Tab_Path(grid, this);
        for (int i = 0; i < grid->columncount(); ++i) {
          O_Column* col = grid->get_column(i);
          if (!col || col->External_Ctrl() || col->Fld_Name_Arab().empty() || col->Other_Table() == LOGIC_TRUE)
            continue;
          if (const T_Result r = write(*col, table->Table_Id(), table->Name(), grid_path + "_" + Two_Digits(col->Order()));
              r != 0)
            return r;
        }
        continue;
      }
      if (c->External_Ctrl() || c->Fld_Name_Arab().empty()) continue;
      if (const T_Result r = write(*c, "NO", master->Name(), Tab_Path(c, this)); r != 0) return r;
    }
    return 0;
  });
}

void O_Form::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  using platform::Shift;
  if (shift.keys() == (Shift::ssCtrl | Shift::ssShift) && key == platform::vk::f(9)) {
    key = 0;
    if (const T_Result r = Save_Ctrls_Documentation(); r != 0) Execute_Error(r);
    return;
  }
  O_MedForm::KeysHandling(key, shift);
}

}  // namespace zyl
