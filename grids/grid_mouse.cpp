// The grid's focus, mouse and scroll bars.

#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "grids/flag_scope.h"
#include "platform/ui/form.h"

namespace zyl {

using platform::Rect;

T_Logic O_Custom_Grid::Cell_At(int x, int y, int& row, int& col) const {
  for (int i = 0; i < columncount(); ++i) {
    const O_Column* c = get_column(i);
    if (c->Hidden() || c->Line_No() > f_geo.Max_Lines) continue;
    if (x < c->Left || x > c->Left + c->Width) continue;
    for (int k = 0; k <= f_geo.Height_In_Rows; ++k) {
      const int top = f_geo.Get_visible_Cell_Top(c->Line_No(), k);
      if (top > y) break;
      const int height = k == 0 ? f_geo.Header_Height : f_geo.Row_Height;
      if (y <= top + height) {
        col = i;
        row = k == 0 ? 0 : Data_Row_Of(k);
        if (k > 0 && row == 0) return '0';
        return '1';
      }
    }
  }
  return '0';
}

O_Column* O_Custom_Grid::Header_Col_At(int x, int y) const {
  for (O_Column* c : f_cols.Items()) {
    if (c->Hidden() || x < c->Left || x > c->Left + c->Width) continue;
    const Rect r = Header_Rect(*c);
    if (y >= r.top && y <= r.bottom) return c;
  }
  return nullptr;
}

void O_Custom_Grid::Mouse_Click(int x, int y) {
  int row = 0, col = 0;
  if (Cell_At(x, y, row, col) != '1' || Row_Can_Stopped(row) == '0') return;
  O_Column* c = get_column(col);
  const bool was_current = col == f_current_col && row == f_current_row;
  Go_To(c->ID(), row);
  // A click on the current cell of a tick box ticks or clears it: through its editor, once the
  // column has the focus (the editor's change reaches the cell only then).
  if (was_current && c->Ctrl_Type() == T_Control_Type::IS_CHECK_COLUMN && c->Edit_Control() != nullptr &&
      c->Col_Is_Focused() == '1') {
    O_Cell_Editor* e = c->Edit_Control();
    e->Set_Value_Text(c->Language(), e->Value_Text(c->Language()) == "1" ? "0" : "1");
    if (e->On_Change) e->On_Change();
  }
  // A click on a button cell presses its button: the button is only laid over the cell once the
  // cursor stands there, and the user should not have to click twice.
  if (c->Ctrl_Type() == T_Control_Type::IS_BTN_COLUMN && f_current_col == col && f_current_row == row)
    if (auto* button = dynamic_cast<O_Btn_Column*>(c)) button->Click_Button();
}

void O_Custom_Grid::Resize_Column(O_Column& column, int x) {
  const Rect r = Header_Rect(column);
  if (!right2left() && x > r.left) column.Col_Width(x - r.left);
  if (right2left() && x < r.right) column.Col_Width(r.right - x);
  Set_First_Visible_Col(f_first_visible_col);
  Adjust_Grid();
  f_mouse_sizing = false;
}

void O_Custom_Grid::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  platform::Form* form = parent_form();
  if (form == nullptr) {
    O_Control::mouse_down(button, shift, x, y);
    return;
  }
  Flag_Scope moving(f_moving);
  // One click enters the cell clicked. The grid takes the focus itself (it is no focus-on-click
  // control): a click while the focus is in one of its editors only moves the cursor, and a click
  // from outside is lost when the control left refuses to let the focus go.
  if (!Holds_Focus(form->active_control())) {
    set_focus();
    if (!Holds_Focus(form->active_control())) return;
  }
  O_Control::mouse_down(button, shift, x, y);
  Mouse_Click(x, y);
  if (O_Column* h = Header_Col_At(x, y)) {
    const Rect r = Header_Rect(*h);
    if ((!right2left() && x == r.right - 1) || (right2left() && x == r.left + 1)) {
      f_mouse_sizing = true;
      f_accessed_col = h;
    }
  }
  int row = 0, col = 0;
  if (Cell_At(x, y, row, col) == '1') {
    O_Column* c = get_column(col);
    if (onclick_event) onclick_event(*this, c->name(), row);
    if (button == platform::MouseButton::mbLeft && shift.has(platform::Shift::ssDouble)) {
      if (row > 0) {
        c->do_DblClick(row);
        if (c->Counter() == '1') {
          if (Is_Row_Marked(row) == -1)
            Mark_Row(row);
          else
            unMark_Row(row);
        }
        T_Logic ok = '1';
        if (On_Row_DblClick) On_Row_DblClick(row, *this, ok);
      } else if (On_Header_DblClick) {
        On_Header_DblClick(*c);
      }
    }
  }
}

void O_Custom_Grid::mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_Control::mouse_up(button, shift, x, y);
  if (f_mouse_sizing && f_accessed_col != nullptr) Resize_Column(*f_accessed_col, x);
}

void O_Custom_Grid::scroll(platform::ScrollBarKind kind, platform::ScrollCode code, int pos) {
  using C = platform::ScrollCode;
  if (parent_form() == nullptr) return;
  T_Key_Action action = T_Key_Action::kaNon;
  if (kind == platform::ScrollBarKind::sbVertical) {
    switch (code) {
      case C::scLineUp:
        action = T_Key_Action::kaUP;
        break;
      case C::scLineDown:
        action = T_Key_Action::kaDOWN;
        break;
      case C::scPageUp:
        action = T_Key_Action::kaPGUP;
        break;
      case C::scPageDown:
        action = T_Key_Action::kaPGDN;
        break;
      // Dragging the thumb never moves the cursor.
      default:
        return;
    }
  } else {
    const bool back = code == C::scLineUp || code == C::scPageUp || code == C::scTop;
    const bool on = code == C::scLineDown || code == C::scPageDown || code == C::scBottom;
    if (!back && !on) {
      O_Control::scroll(kind, code, pos);
      return;
    }
    // Left is backwards in a left-to-right grid and forwards in a right-to-left one.
    action = (back != right2left()) ? T_Key_Action::kaPREV : T_Key_Action::kaNEXT;
  }
  platform::Form* form = parent_form();
  platform::WinControl* active = form->active_control();
  if (!Holds_Focus(active) && !set_focus()) return;
  Flag_Scope moving(f_moving);
  Move(action);
}

// ---------------------------------------------------------------------------------------------
// Focus

bool O_Custom_Grid::Holds_Focus(const platform::WinControl* active) const {
  // The focus may sit in an editor's inner box, a grandchild of the grid.
  for (const platform::Control* c = active; c != nullptr; c = c->parent())
    if (c == this) return true;
  return false;
}

void O_Custom_Grid::Unfocus_Columns() {
  for (O_Column* c : f_cols.Items()) c->Set_Col_Not_Focused();
}

bool O_Custom_Grid::Focus_Editor(O_Cell_Editor& editor) {
  Flag_Scope inside(f_internal_focus);
  return editor.Focus();
}

void O_Custom_Grid::Keep_Focus_From(O_Cell_Editor& editor) {
  platform::Form* form = parent_form();
  platform::WinControl* editor_box = editor.Control();
  if (form == nullptr || editor_box == nullptr || !visible()) return;
  bool inside = false;
  for (const platform::Control* c = form->active_control(); c != nullptr && !inside; c = c->parent())
    inside = c == editor_box;
  if (!inside) return;
  // The user sent the focus out of the grid (a click into a header box): it goes there, not back.
  bool leaving = form->focus_moving_to() != nullptr;
  for (const platform::Control* c = form->focus_moving_to(); c != nullptr && leaving; c = c->parent())
    leaving = c != this;
  if (leaving) return;
  Flag_Scope keep(f_internal_focus);
  set_focus();
}

bool O_Custom_Grid::Grid_Enter() {
  const int row = get_editable_row(Current_Row(), 0);
  if (row > 0) Go_To_Location(f_current_col, row);
  // The cursor may have been left on a cell that waits for its row's key (an amount on a line
  // without its account): the grid is entered at the row's first cell instead. Refusing here would
  // shut the grid to every click and Tab, each of which enters at the cursor first.
  if (PreValid_Cell(Current_Col_Id(), Current_Row()) != '1' && First_Tab_Col() != f_current_col)
    f_current_col = First_Tab_Col();
  if (PreValid_Cell(Current_Col_Id(), Current_Row()) != '1') {
    Unfocus_Columns();
    return false;
  }
  for (O_Column* c : f_cols.Items())
    if (c != Current_Column()) c->Set_Col_Not_Focused();
  Display_Related_Form_Controls(Current_Row());
  if (O_Column* c = Current_Column()) Go_To(c->ID(), Current_Row());
  return true;
}

bool O_Custom_Grid::Grid_Exit() {
  if (Form_Is_Closing()) {
    // The form is closing: the current cell is not validated.
    f_in_grid = '0';
    return true;
  }
  bool accepted = true;
  if (Out() == '1') {
    f_hit_top = '0';
    f_hit_bottom = '0';
    f_in_grid = '0';
    accepted = Valid_Current_Cell() == '1';
  } else if (!f_moving) {
    accepted = Valid_Current_Cell() == '1';
  }
  if (accepted || Out() == '1') {
    if (Current_Column() != nullptr) Unfocus_Columns();
    f_in_grid = '0';
    return accepted;
  }
  return false;
}

bool O_Custom_Grid::do_enter() {
  if (f_internal_focus) return platform::WinControl::do_enter();
  if (!Grid_Enter()) return false;
  return platform::WinControl::do_enter();
}

bool O_Custom_Grid::do_exit() {
  if (f_internal_focus) return true;
  if (!Grid_Exit()) return false;
  return platform::WinControl::do_exit();
}

bool O_Custom_Grid::Editor_Enter() {
  return f_internal_focus ? true : Grid_Enter();
}

bool O_Custom_Grid::Editor_Exit() {
  return f_internal_focus ? true : Grid_Exit();
}

void O_Custom_Grid::Activate_Grid() {
  Adjust_Grid();
  if (OnStart) OnStart(*this);
}

}  // namespace zyl
