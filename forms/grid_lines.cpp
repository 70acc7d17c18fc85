#include "forms/grid_lines.h"

#include <algorithm>

#include "dictionary/dict_entry.h"
#include "foundation/text.h"
#include "grids/data_grid.h"

namespace zyl {

O_Grid_Lines::O_Grid_Lines(O_Grid& grid) : f_grid(grid) {
  f_grid.Key_Flds_Event = [this](O_Flds& record) { record.Add_Flds(f_key); };
}

O_Grid_Lines::~O_Grid_Lines() { f_grid.Key_Flds_Event = nullptr; }

std::string O_Grid_Lines::Lines_Name() const { return f_grid.name(); }

int O_Grid_Lines::Filled_Lines() const {
  int n = 0;
  for (int r = 1; r <= f_grid.Row_Count(); ++r)
    if (f_grid.Empty_Row(r) != '1') ++n;
  return n;
}

void O_Grid_Lines::Use_Key(std::string_view session_id, const O_Flds& header_key) {
  // The grid writes in the form's session: inside the form's transaction, never beside it.
  f_grid.session_id_external(std::string(session_id));
  f_key.clear_data();
  for (int i = 0; i < header_key.count(); ++i) {
    const O_Fld* fld = header_key.Get(i);
    const std::string name = Upper_Text(fld->fld_Name);
    const bool wanted = Key_Fields.empty()
                            ? name != "HEADER_SERIAL"
                            : std::any_of(Key_Fields.begin(), Key_Fields.end(),
                                          [&](const std::string& k) { return Upper_Text(k) == name; });
    if (wanted) f_key.Add_Fld(fld->fld_Name, fld->Value());
  }
}

T_Result O_Grid_Lines::Save_Lines(std::string_view session_id, std::string_view, const O_Flds& header_key) {
  Use_Key(session_id, header_key);
  return f_grid.Save_Grid();
}

T_Result O_Grid_Lines::Retrieve_Lines(std::string_view session_id, const O_Flds& header_key) {
  Use_Key(session_id, header_key);
  return f_grid.Retrieve_Grid();
}

T_Result O_Grid_Lines::Delete_Lines(std::string_view session_id, const O_Flds& header_key) {
  Use_Key(session_id, header_key);
  return f_grid.Delete_Grid();
}

void O_Grid_Lines::Clear_Lines() { f_grid.Init_Data(); }

void O_Grid_Lines::Lines_Committed() { f_grid.Saved_Committed(); }

std::vector<T_Line_Code_Use> O_Grid_Lines::Code_Uses() const {
  std::vector<T_Line_Code_Use> uses;
  O_Columns& cols = f_grid.Cols();
  std::vector<O_Column*> coded, described;
  for (int i = 0; i < cols.Col_Count(); ++i) {
    O_Column* c = cols.Get_Item(i);
    if (!c) continue;
    if (c->Dictionary() && c->Dictionary()->Save_Dict_Trans == LOGIC_TRUE) coded.push_back(c);
    if (c->F_Save2Dict_Trans == LOGIC_TRUE) described.push_back(c);
  }
  if (coded.empty()) return uses;
  for (int r = 1; r <= f_grid.Row_Count(); ++r) {
    if (f_grid.Empty_Row(r) == '1') continue;
    std::string adesc, ldesc;
    for (O_Column* c : described) {
      adesc += c->Caption().AText() + "=" + c->Get_AText(r) + " - ";
      ldesc += c->Caption().LText() + "=" + c->Get_LText(r) + " - ";
    }
    for (O_Column* c : coded) {
      const std::string code = c->Get_AsText(r);
      if (!Trim_Text(code).empty()) uses.push_back({c->Dict_ID(), code, r, adesc, ldesc});
    }
  }
  return uses;
}

}  // namespace zyl
