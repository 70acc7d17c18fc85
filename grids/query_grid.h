#pragma once

// O_QUERY_Grid: a read-only list of a query's records. The form's query (SQL written by the
// program) is opened with parameters taken from the form's controls (or from OnAssign_Query_Flds)
// and gives one row per record; the user moves a row cursor, nothing is edited or saved. A query
// that fails shows its error and answers it, so an error never looks like an empty list.

#include <functional>

#include "database/query.h"
#include "grids/custom_grid.h"

namespace zyl {

class O_QUERY_Grid : public O_Custom_Grid {
 public:
  using T_Query_Flds_Event = std::function<void(O_Query& query, O_Flds& record)>;

  explicit O_QUERY_Grid(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_QUERY_GRID; }

  // The query that fills the grid (not owned; the form keeps it).
  O_Query* Query = nullptr;
  T_Query_Flds_Event OnAssign_Query_Flds;
  T_Column_Value_Event On_Fill_Column;

  // The query's parameter record: the event's, else the values of the data form's controls (by
  // control id, in the grid's language); none on any other form.
  void Prepare();
  // Loads every record of the query; 0, or the query's error (shown).
  T_Result Load_Data();

  T_Logic Move_Down() override;
  T_Logic Move_Up() override;
  T_Logic Move_PgUp() override;
  T_Logic Move_PgDn() override;
  T_Logic Move_Top() override;
  T_Logic Move_Bottom() override;
  T_Logic Go_To_Location(int col, int row) override;

 private:
  void Set_Row(int row);
};

}  // namespace zyl
