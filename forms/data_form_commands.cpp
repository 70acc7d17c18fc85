// Smaller parts of the data-entry form's roads: the required cells of its grids checked before a
// save, the current control validated before a save, print or process, the slave controls cleared,
// and the list of forms its FORM command offers.

#include <algorithm>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "forms/data_form.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

void O_Form::Grid_Empty_Lines(O_Custom_Grid& grid, std::vector<std::string>& alines,
                              std::vector<std::string>& llines) {
  int filled = 0;
  for (int r = 1; r <= grid.Row_Count(); ++r)
    if (grid.Empty_Row(r) != LOGIC_TRUE) ++filled;
  if (filled == 0) {
    // Nothing entered: only a grid that must hold lines complains, and then once for the grid.
    if (grid.Force_Default() == LOGIC_TRUE) {
      alines.push_back(grid.name() + " لا يمكن ترك الجدول خاليا");
      llines.push_back(grid.name() + " Grid Cant not be empty");
    }
    return;
  }
  for (O_Column* col : grid.Cols().Items()) {
    if (!col || (col->Force_Default() != LOGIC_TRUE && col->Save_Empty())) continue;
    // One line per column, however many rows miss it: the column is what the user must fill.
    for (int r = 1; r <= grid.Row_Count(); ++r) {
      if (grid.Empty_Row(r) == LOGIC_TRUE || col->Empty_Cell(r) != LOGIC_TRUE) continue;
      alines.push_back(col->Ctrl_Caption(T_Language::ARABIC) +
                       " لا يمكن ترك العمود خاليا");
      llines.push_back(col->Ctrl_Caption(T_Language::LATIN) +
                       " Column Cant not be empty");
      break;
    }
  }
}

T_Result O_Form::Saved_Data_Grid_Empty(O_Custom_Grid& grid) {
  if (in_hidden_state()) return 0;
  std::vector<std::string> alines, llines;
  Grid_Empty_Lines(grid, alines, llines);
  if (alines.empty()) return 0;
  // The texts stand as they are: the catalogue keeps one text per caption id, and the header's
  // fields, a grid and its columns each have their own.
  std::string at, lt;
  for (std::size_t i = 0; i < alines.size(); ++i) {
    at += alines[i] + "\n";
    lt += llines[i] + "\n";
  }
  show_message("خطأ في الأعمدة التالية  \n" + at,
               "Error(s) in the following Column(s) :\n" + lt);
  return FIELDS_EMPTY;
}

T_Logic O_Form::Valid_current_Control() {
  O_Control* active = Data_Control_Of(active_control());
  if (!active || active->Is_Value_Changed() != LOGIC_TRUE) return LOGIC_TRUE;
  return active->DoValidate() == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic O_Form::force_Valid_current_Control() {
  O_Control* active = Data_Control_Of(active_control());
  if (!active) return LOGIC_TRUE;
  return active->DoValidate() == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
}

void O_Form::Add_Form2Forms_List(std::string_view form_name, std::string_view acaption,
                                 std::string_view lcaption) {
  const std::string name = Upper_Text(Trim_Text(form_name));
  if (name.empty()) return;
  const auto same = [&](const std::string& e) { return Upper_Text(Trim_Text(e.substr(0, e.find(';')))) == name; };
  if (std::any_of(F_Forms_list.begin(), F_Forms_list.end(), same)) return;
  F_Forms_list.push_back(name + ";" + std::string(acaption) + ";" + std::string(lcaption));
  Show_Button("SYS_BTN_FORM");
}

void O_Form::Clear_Forms_List() {
  F_Forms_list.clear();
  Hide_Button("SYS_BTN_FORM");
}

T_Result O_Form::Open_Listed_Form(int index) {
  if (index < 0 || index >= static_cast<int>(F_Forms_list.size())) return -1;
  const std::string& entry = F_Forms_list[static_cast<std::size_t>(index)];
  const std::string name = entry.substr(0, entry.find(';'));
  return Open_Form_By_Id(name, LOGIC_FALSE, Language()) ? 0 : -1;
}

std::string O_Form::Get_DE_Grid_Ini_File_Name() const {
  return Path_With_Slash(get_session_path(session_id())) + "ini/" + Form_Name() + "_DE_GRID.ini";
}

namespace {

// The dictionary of the main id and postfix: "MAIN-POSTFIX", else "MAIN_POSTFIX"; empty when
// neither exists (a control is never bound to a dictionary that is not there).
std::string Sub_Dict_Id(std::string_view session_id, std::string_view main_dict_id, std::string_view postfix) {
  if (Trim_Text(postfix).empty()) return {};
  for (T_Logic underscore : {LOGIC_FALSE, LOGIC_TRUE}) {
    // The entry's own id: the look-up may find it under the id's valid form.
    if (O_Dict* dict = get_session_dict(session_id, Dict_Form_Key(main_dict_id, postfix, underscore)))
      return dict->Id();
  }
  return {};
}

}  // namespace

void O_Form::Load_Dict_From_Main_Dict(std::string_view main_dict_id, O_Control& key, std::string_view postfix) {
  const std::string id = Sub_Dict_Id(session_id(), main_dict_id, postfix);
  if (id.empty() || Upper_Text(id) == Upper_Text(key.Dict_ID())) return;
  const std::string kept = key.AsText();
  key.Dict_ID(id);
  key.Load_From_Dict();
  if (!Trim_Text(kept).empty()) key.AsText(kept);
}

void O_Form::Bind_Sub_Dicts() {
  auto& list = Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    O_Dict* dict = c ? c->Dictionary() : nullptr;
    if (!dict || Trim_Text(dict->Master_Dict_Id).empty()) continue;
    const std::string master = Upper_Text(Trim_Text(dict->Master_Dict_Id));
    for (int j = 0; j < list.count(); ++j) {
      O_Control* m = list.Get_Index(j);
      if (!m || m == c || Upper_Text(Trim_Text(m->Dict_ID())) != master || m->Empty_Data() == LOGIC_TRUE) continue;
      Load_Dict_From_Main_Dict(dict->Id(), *c, m->AsText());
      break;
    }
  }
}

}  // namespace zyl
