// The calculated controls a designed form declares: a numeric edit or numeric column marked calculated
// with an expression over other controls' ids is registered with its form, which then computes it
// when an operand changes and after a record is loaded.

#include "controls/num_edit.h"
#include "forms/data_form.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"

namespace zyl {

void O_Form::Set_Ctrl_Parse_Exp(O_CustomControl& control) {
  std::string expression;
  if (auto* edit = dynamic_cast<O_Num_EDIT*>(&control)) {
    edit->Set_Parse_Exp();
    if (edit->Parse_Exp()) expression = edit->Calc_Exp();
  } else if (auto* column = dynamic_cast<O_Num_Column*>(&control); column && column->Calculated == LOGIC_TRUE) {
    if (column->Set_Parse_Exp() && column->Parse_Exp()) expression = column->Calc_Exp;
  }
  // An empty text, a single operand or a text that does not parse computes nothing.
  if (Trim_Text(expression).empty()) return;
  Set_Ctrl_Expression(control.ID().empty() ? control.name() : control.ID(), expression);
}

void O_Form::Set_Ctrls_Parse_Exp() {
  auto& list = Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    if (!c) continue;
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      for (O_Column* column : grid->Cols().Items())
        if (column) Set_Ctrl_Parse_Exp(*column);
      continue;
    }
    Set_Ctrl_Parse_Exp(*c);
  }
}

}  // namespace zyl
