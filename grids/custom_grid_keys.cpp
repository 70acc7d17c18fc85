// The grid's keys and their dispatcher (O_Custom_Grid): key actions, leaving the grid, and the cells'
// and rows' validation on the way.

#include "grids/custom_grid.h"

#include <algorithm>
#include <utility>

#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/cell_compare.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/flag_scope.h"
#include "grids/grid_keys.h"
#include "controls/form_services.h"
#include "platform/ui/form.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Keys and the dispatcher

int O_Custom_Grid::Handle_The_Key(std::uint16_t key, platform::ShiftState shift) {
  // A key that maps to no grid action returns 0, which tells key_down and Editor_Key_Down to leave
  // it for others. The scope object below lives until the return, so it spans the whole Move.
  const T_Key_Action action = Key_To_Action(key, shift, Is_Search_Grid(), false);
  if (action == T_Key_Action::kaOtherKey) return 0;
  Flag_Scope moving(f_moving);
  Move(action);
  return 1;
}

void O_Custom_Grid::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (Handle_The_Key(key, shift) != 0) {
    // Zero marks the key as used up, so nothing after the grid acts on it again.
    key = 0;
    return;
  }
  platform::WinControl::key_down(key, shift);
}

bool O_Custom_Grid::Cancel_Cell_Edit() {
  O_Column* c = Current_Column();
  return c != nullptr && c->Cancel_Cell_Edit();
}

void O_Custom_Grid::Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift) {
  // Keys pressed in a cell's editor take the same road as the grid's own; one the grid does not
  // want stays unchanged for the editor, and the base class is not called.
  if (Handle_The_Key(key, shift) != 0) key = 0;
}

void O_Custom_Grid::Move(T_Key_Action action) {
  // The exit flags describe this one command, so they are reset before it runs; Do_Key_Action sets
  // them again when the command leaves the grid.
  f_hit_top = '0';
  f_hit_bottom = '0';
  f_in_grid = '1';
  const int old_col = f_current_col, old_row = f_current_row;
  Do_Key_Action(action, Action_Skips_Validation(action));
  if (Out() == '1') {
    // Leaving by the top goes to the previous control, any other exit to the next one.
    Leave_Grid(f_hit_top != '1');
  } else if (old_col != f_current_col || old_row != f_current_row) {
    After_Move();
    Adjust_ScrollIng();
  }
  Paint_If_Needed();
}

void O_Custom_Grid::Leave_Grid(bool forward) {
  if (O_Column* c = Current_Column()) c->Set_Col_Not_Focused();
  // Three roads are tried in order, and the first one available ends the method: the host, the
  // form's services, then a plain search for the next control on the form.
  if (Host != nullptr) {
    Host->Go_Next_Control_Of(*this, forward);
    return;
  }
  if (O_Form_Services* services = Get_Parent_Abs_Form(this)) {
    services->GoNextControlOf(this, forward);
    return;
  }
  platform::Form* form = parent_form();
  if (form == nullptr) return;
  if (platform::WinControl* next = form->find_next_control(this, forward, true);
      next != nullptr && next != this)
    form->focus_control(next, forward);
}

// Runs one command in stages: validate the cell being left, see whether the command leaves the
// grid, move, then carry on if the new cell cannot be entered. That last stage calls this method
// again. It answers '0' when the command was refused, called off or led out of the grid.
T_Logic O_Custom_Grid::Do_Key_Action(T_Key_Action action, bool skip_validation) {
  using A = T_Key_Action;
  if (action == A::kaNon) return '0';
  if (!skip_validation && Valid_Current_Cell() != '1') {
    // The refused value is selected again, so that the user types its correction over it.
    if (O_Column* c = Current_Column(); c != nullptr && c->Edit_Control() != nullptr && c->Col_Is_Focused() == '1')
      c->Edit_Control()->Select_All();
    return '0';
  }

  // True means the command needs no movement any more, either because the grid is left or because
  // the user declined, in which case action becomes kaNon and is caught further down. With
  // Edit_empty_row set it answers false, and the command moves the cursor as usual.
  auto leave = [this, &action](T_Logic& hit) {
    if (Edit_empty_row == '1') return false;
    if (Confirm_Exit == '1' && Confirm_Error(Language(), -1003) != '1') {
      action = A::kaNon;
      return true;
    }
    hit = '1';
    f_in_grid = '0';
    return true;
  };
  // A forward command ends the entry when the current row is empty, or when the cursor is in a key
  // column and the row's key is still empty. On a filled row the same command just moves.
  const bool forward_kind = action == A::kaDOWN || action == A::kaNEXT || action == A::kaPGDN ||
                            action == A::kaEND || action == A::kaBottom;
  bool handled = false;
  if (action == A::kaExitNEXT ||
      (forward_kind &&
       (Empty_Row(Current_Row()) == '1' || (key_col() != nullptr && Col_In_Key_Row(Current_Col_Id()) == '1' &&
                                            Empty_Key_Row(Current_Row()) == '1')))) {
    handled = leave(f_hit_bottom);
  } else if (action == A::kaExitPrev ||
             (action == A::kaPREV && Current_Row() == First_Row() && f_current_col == First_Tab_Col())) {
    // Going back from the first tab column of the first row has nowhere left to go inside the
    // grid.
    handled = leave(f_hit_top);
  }
  if (!handled) {
    // Only the outermost call records where the command started. A carried-on call finds f_stable
    // at '0' and keeps that first location, which the tests on f_old_row below rely on.
    if (f_stable == '1') {
      f_old_col = f_current_col;
      f_old_row = f_current_row;
    }
    f_stable = '0';
    switch (action) {
      case A::kaUP:
        Move_Up();
        break;
      case A::kaDOWN:
        Move_Down();
        break;
      case A::kaNEXT:
        Move_Next();
        break;
      case A::kaPREV:
        Move_Prev();
        break;
      case A::kaPGUP:
        Move_PgUp();
        break;
      case A::kaPGDN:
        Move_PgDn();
        break;
      case A::kaHOME:
        Move_Home();
        break;
      case A::kaEND:
        Move_End();
        break;
      case A::kaTOP:
        Move_Top();
        break;
      case A::kaBottom:
        Move_Bottom();
        break;
      case A::kaDeleteRow:
        Delete_Current_Row_By_Key();
        break;
      case A::kaInsertRow:
        Insert_Current_Row_By_Key();
        break;
      case A::kaMarkRow:
        Mark_Row(Current_Row());
        break;
      case A::kaFireSearch:
        Fire_Click_Button();
        handled = true;  // the cursor stays where the search was asked for
        break;
      case A::kaFireForm:
        Fire_Form();
        handled = true;
        break;
      default:
        break;
    }
  }
  if (action == A::kaNon) {
    f_stable = '1';
    return '0';
  }
  if (Out() == '1') {
    f_stable = '1';
    return '0';
  }

  // The new current cell may not be one the user can stand on: carry the command on.
  const int col = std::max(f_current_col, 0);
  O_Column* column = get_column(col);
  if (column != nullptr && !handled &&
      (column->PreValidate_Cell(Current_Row()) == '0' ||
       column->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP)) {
    // Unless a case below changes it, the same command is repeated. Going down from row 2 onto a
    // barred cell in row 3 of 5 tries row 4; on row 5, or back on the starting row, it turns into
    // kaNEXT, so that the search goes along the columns.
    A follow = action;
    switch (action) {
      case A::kaDOWN:
        follow = (Current_Row() == Row_Count() || Current_Row() == f_old_row) ? A::kaNEXT : A::kaDOWN;
        break;
      case A::kaPGUP:
      case A::kaPGDN:
      case A::kaHOME:
      case A::kaEND:
      case A::kaTOP:
      case A::kaBottom:
        // Jumps are not carried on: the cursor stays where it landed, and f_stable at '1' keeps
        // the restore below from taking it back.
        follow = A::kaNon;
        f_stable = '1';
        break;
      case A::kaDeleteRow:
        follow = (Current_Row() == 1 && Current_Row() == f_old_row) ? A::kaPREV : A::kaNEXT;
        break;
      case A::kaInsertRow:
        // The inserted row cannot be entered: take it out again (not a delete the user asked for).
        Force_Delete_Row(Current_Row());
        // f_stable is still '0' here, so the restore below returns the cursor to where the
        // insertion was asked for.
        follow = A::kaNon;
        break;
      default:
        break;
    }
    // The cell the user left was dealt with by the first call, so validation is skipped for the
    // cells merely passed through.
    if (follow != A::kaNon) Do_Key_Action(follow, true);
    // A carried-on call that runs to its end has already set f_stable to '1', so its final
    // location stands.
    if (f_stable == '0') {
      Set_Current_Col(f_old_col);
      Move_Current_Row(f_old_row);
    }
  }
  f_stable = '1';
  return '1';
}

T_Logic O_Custom_Grid::PreValid_Cell(std::string_view col_id, int row) {
  // A row or column that does not exist has nothing to refuse and counts as valid; Valid_Cell
  // follows the same rule.
  if (!Valid_row_Location(row)) return '1';
  O_Column* c = get_column_by_id(col_id);
  if (c == nullptr) return '1';
  return c->PreValidate_Cell(row);
}

T_Logic O_Custom_Grid::Valid_Cell(std::string_view col_id, int row) {
  if (!Valid_row_Location(row)) return '1';
  O_Column* c = get_column_by_id(col_id);
  if (c == nullptr) return '1';
  return c->Validate_Cell(row);
}

T_Logic O_Custom_Grid::Valid_Current_Cell() {
  O_Column* c = Current_Column();
  if (c == nullptr) return '1';
  return Valid_Cell(c->ID(), Current_Row());
}

T_Logic O_Custom_Grid::Validate_row(int row) {
  // The first column that refuses ends the check, so the columns after it are not validated.
  for (O_Column* c : f_cols.Items())
    if (c->Validate_Cell(row) == '0') return '0';
  return '1';
}

}  // namespace zyl
