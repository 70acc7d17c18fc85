/*
 * Feeds a report table from rows in memory, with callbacks standing in for its query. The scope
 * test moves the position after an offer, so group callbacks that run in between still see the row
 * just offered. The callbacks hold this object's address, so it must outlive the table's use of
 * them.
 */
#include "reporting/tables/row_feed.h"

#include <utility>

#include "reporting/tables/rep_table.h"

namespace zyl {

void T_Row_Feed::Attach(o_rep_table& table, std::function<int()> count, std::function<bool(int row)> offer) {
  f_count = std::move(count);
  f_table = &table;
  table.Query = nullptr;
  table.OnScope = [this](O_Query*, T_Logic& flag) {
    if (f_offered) {
      ++f_pos;
      f_offered = false;
    }
    f_in_skip = false;
    flag = f_count && f_pos < f_count() ? LOGIC_TRUE : LOGIC_FALSE;
  };
  table.Before_Print_Row = [this, offer = std::move(offer)](T_Logic& print) {
    f_offered = true;
    print = offer(f_pos) ? LOGIC_TRUE : LOGIC_FALSE;
  };
}

void T_Row_Feed::Key(O_Rep_Group& group, std::function<std::string(int row)> key) {
  const std::string name = group.Id();
  group.Group_change_Event = nullptr;
  group.Before_Skip_Event = [this, key, name](O_Query*, O_Flds& record) {
    f_in_skip = true;
    record.Add_Text_Fld(name, key(f_pos));
  };
  group.Group_Print_Event = [this, key, name](O_Query*, O_Flds& record) {
    // During a step f_pos still names the finished row: at 2 the key comes from row 3, or is empty
    // when there are three rows.
    const int row = f_in_skip ? f_pos + 1 : f_pos;
    record.Add_Text_Fld(name, f_count && row < f_count() ? key(row) : std::string());
  };
}

void T_Row_Feed::Restart() {
  f_pos = 0;
  f_offered = false;
  f_in_skip = false;
  // The groups' keys of the last generation are forgotten: the first row opens every group again.
  for (int n = 0; f_table != nullptr && n < f_table->Group_Count(); ++n) {
    O_Rep_Group* g = f_table->Get_Group(n);
    g->Before_Skip_Flds.clear_data();
    g->After_Skip_Flds.clear_data();
    g->Printed_Before = LOGIC_FALSE;
  }
}

}  // namespace zyl
