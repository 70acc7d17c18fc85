/*
 * Collects the codes a form currently shows as text lines in one walk over its controls; grids met
 * on the way are set aside and read afterwards, so their lines follow those of the plain controls.
 */
#include "forms/form_values.h"

#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "forms/abs_form.h"
#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

bool Coded_By_Table(const O_Dict* dict) {
  return dict != nullptr && dict->Table_Info() != nullptr;
}

}  // namespace

T_Strings Form_Dict_Values(U_Abs_form& form) {
  T_Strings lines;
  std::vector<O_Custom_Grid*> grids;
  O_Controls& controls = form.Form_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c == nullptr) continue;
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      grids.push_back(grid);
      continue;
    }
    const O_Dict* dict = c->Dictionary();
    if (!Coded_By_Table(dict)) continue;
    const std::string value = Trim_Text(c->AsText());
    // Nothing is merged: two controls bound to the same dictionary give two lines with the same
    // id.
    if (!value.empty()) lines.push_back(dict->Id() + "=" + value);
  }
  for (O_Custom_Grid* grid : grids) {
    // Taken once per grid, so the cells read below belong to one and the same row.
    const int row = grid->Current_Row();
    for (int k = 0; k < grid->columncount(); ++k) {
      O_Column* col = grid->get_column(k);
      const O_Dict* dict = col != nullptr ? col->Dictionary() : nullptr;
      if (!Coded_By_Table(dict)) continue;
      const std::string value = Trim_Text(col->Get_AsText(row));
      if (!value.empty()) lines.push_back(dict->Id() + "=" + value);
    }
  }
  return lines;
}

}  // namespace zyl
