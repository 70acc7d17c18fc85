// Smaller parts of the data-entry form's roads: the required cells of its grids checked before a
// save, a value the database refused named in its box, the current control validated before a save,
// print or process, the slave controls cleared, and the list of forms its FORM command offers.

#include <algorithm>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "forms/data_form.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

// The field and the limit of the record layer's last refusal, read from its reason ("Field DESCR of
// JVR_HEADER_TBL: the text is longer than the column's 60 characters"); an empty field when the
// reason names none. The limit is 0 when the refusal is not about a length.
struct T_Refused_Field {
  std::string field;
  int limit = 0;
};

T_Refused_Field Last_Refused_Field() {
  const std::string& why = Last_Value_Refusal();
  constexpr std::string_view kField = "Field ", kOf = " of ", kColumn = "column's ";
  T_Refused_Field out;
  if (why.rfind(kField, 0) != 0) return out;
  const std::size_t of = why.find(kOf, kField.size());
  if (of == std::string::npos) return out;
  out.field = why.substr(kField.size(), of - kField.size());
  if (const std::size_t at = why.find(kColumn, of); at != std::string::npos)
    for (std::size_t i = at + kColumn.size(); i < why.size() && why[i] >= '0' && why[i] <= '9'; ++i)
      out.limit = out.limit * 10 + (why[i] - '0');
  return out;
}

}  // namespace

bool O_Form::Show_Value_Refusal() {
  const T_Refused_Field refused = Last_Refused_Field();
  if (refused.field.empty()) return false;
  const auto names = [&](const O_CustomControl& c) {
    return Upper_Text(c.Fld_Name_Arab()) == refused.field || Upper_Text(c.Fld_Name_Latin()) == refused.field;
  };
  // The box (or the grid column, at its first row that holds too long a text) that holds the field.
  O_CustomControl* holder = nullptr;
  O_Custom_Grid* grid = nullptr;
  int row = 0;
  for (int i = 0; i < Form_Controls().count() && !holder; ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c) continue;
    if (auto* g = dynamic_cast<O_Custom_Grid*>(c)) {
      for (O_Column* col : g->Cols().Items())
        if (col && names(*col)) {
          holder = col;
          grid = g;
          row = std::max(1, g->Current_Row());
          for (int r = 1; r <= g->Row_Count() && refused.limit > 0; ++r)
            if (Text_Length(col->Get_AsText(r)) > refused.limit) {
              row = r;
              break;
            }
          break;
        }
    } else if (c->F_Saved2Disk && names(*c)) {
      holder = c;
    }
  }
  if (!holder) return false;
  const std::string limit = std::to_string(refused.limit);
  const std::string aextra = " : " + holder->Ctrl_Caption(T_Language::ARABIC) +
                             (refused.limit > 0 ? " (الحد الأقصى " + limit + " حرفاً)" : "");
  const std::string lextra = " : " + holder->Ctrl_Caption(T_Language::LATIN) +
                             (refused.limit > 0 ? " (at most " + limit + " characters)" : "");
  execute_text_Error(VALUE_REFUSED, aextra, lextra);
  // The focus moves once the write has ended (Focus_Refused_Value): inside it the form is saving.
  f_refused_at = holder;
  f_refused_row = grid ? row : 0;
  return true;
}

void O_Form::Focus_Refused_Value() {
  O_CustomControl* holder = f_refused_at.get();
  f_refused_at = nullptr;
  if (!holder) return;
  if (auto* col = dynamic_cast<O_Column*>(holder)) {
    if (O_Custom_Grid* grid = col->Parent_Grid()) {
      if (grid->can_focus()) grid->set_focus();
      grid->Go_To(col->ID(), f_refused_row);
      grid->Set_Current_Col(grid->Col_Index_Of(col->ID()));
    }
    return;
  }
  Go_TO_Control(*holder);
}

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
  return get_session_ini_file(session_id(), Form_Name() + "_DE_GRID.ini");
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
