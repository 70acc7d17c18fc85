/*
 * Reads a query's whole result into rows in one pass and closes it before painting, so moves just
 * shift a cursor over loaded rows. Loading sets the parameters first, then clears the rows, opens
 * and fills. Moves go through one clamping setter that repaints the old and new rows.
 */
#include "grids/query_grid.h"

#include <algorithm>
#include <memory>

#include "controls/control_lists.h"
#include "controls/form_services.h"
#include "database/fields.h"

namespace zyl {

O_QUERY_Grid::O_QUERY_Grid(platform::Component* owner) : O_Custom_Grid(owner) {
  Set_Ctrl_Type();
  ID("QUERY_GRID");
  f_hit_top = '1';
  f_hit_bottom = '1';
  Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
}

void O_QUERY_Grid::Prepare() {
  if (Query == nullptr) return;
  O_Flds record;
  if (OnAssign_Query_Flds)
    OnAssign_Query_Flds(*Query, record);
  else if (O_Form_Services* form = Get_Control_O_Form(this))
    // The values the form's controls show, by control id, in the grid's language.
    record.Assign(*form->Get_Controls().Get_As_Flds(Language()));
  Query->Query_Flds(&record);
}

T_Result O_QUERY_Grid::Load_Data() {
  if (Query == nullptr) return 0;
  Prepare();
  Reset_Rows();
  const T_Result opened = Query->Open_Query(session_id());
  if (opened != 0) {
    // A failing query is shown, not taken for an empty list.
    Query->Close();
    execute_error(opened);
    return opened;
  }
  // The first record is written without adding a row, so row 1 must exist after Reset_Rows.
  int row = 1;
  while (!Query->Eof()) {
    const std::unique_ptr<O_Flds> record = Query->Flds();
    for (O_Column* c : Cols().Items()) {
      c->Fill_From_Flds(row, record.get());
      if (On_Fill_Column) On_Fill_Column(*c, row);
    }
    ++row;
    Query->Next();
    // Adding only when another record waits avoids a blank last row: three records add two rows.
    if (!Query->Eof()) Add_Empty_Row();
  }
  Query->Close();
  Request_Data_Paint();
  Paint_If_Needed();
  return 0;
}

void O_QUERY_Grid::Set_Row(int row) {
  const int old = Current_Row();
  // std::clamp needs low <= high, so the inner max holds the upper bound at 1 when Row_Count is 0.
  Move_Current_Row(std::clamp(row, 1, std::max(1, Row_Count())));
  if (old != Current_Row()) {
    Paint_Row(old);
    Paint_Row(Current_Row());
  }
}

T_Logic O_QUERY_Grid::Move_Down() {
  // With 5 rows, going from 4 to 5 leaves '0'; another move down on row 5 sets '1'.
  f_hit_bottom = '0';
  if (Current_Row() < Row_Count())
    Set_Row(Current_Row() + 1);
  else
    f_hit_bottom = '1';
  return '1';
}

T_Logic O_QUERY_Grid::Move_Up() {
  f_hit_top = '0';
  if (Current_Row() <= 1)
    f_hit_top = '1';
  else
    Set_Row(Current_Row() - 1);
  return '1';
}

T_Logic O_QUERY_Grid::Move_PgUp() {
  Set_Row(std::max(1, Current_Row() - Height_In_Rows()));
  return '1';
}

T_Logic O_QUERY_Grid::Move_PgDn() {
  Set_Row(std::min(Row_Count(), Current_Row() + Height_In_Rows()));
  return '1';
}

T_Logic O_QUERY_Grid::Move_Top() {
  Set_Row(1);
  First_Visible_Row(1);
  return '1';
}

T_Logic O_QUERY_Grid::Move_Bottom() {
  Set_Row(Row_Count());
  return '1';
}

T_Logic O_QUERY_Grid::Go_To_Location(int, int row) {
  if (row == Current_Row() || !Valid_row_Location(row)) return '1';
  Set_Row(row);
  return '1';
}

}  // namespace zyl
