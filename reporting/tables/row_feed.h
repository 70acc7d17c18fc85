#pragma once

// Rows held in memory printed through a report table without a query (`T_Row_Feed`): the reports
// that compute their rows first (the ledger's balances and analyses, the statements, the
// administration's listings) hand the table their count, the printing of a row and each group's key.
//
// User-interface thread only.

#include <functional>
#include <string>

namespace zyl {

class O_Rep_Group;
class o_rep_table;

// Prints rows held in memory through a report table without a query: the table's scope is the rows,
// each row is offered once, and each group's key is read from the row being printed (after a step,
// from the next one).
class T_Row_Feed {
 public:
  // count: the number of rows; offer: the row is printed now ("0" drops it).
  void Attach(o_rep_table& table, std::function<int()> count, std::function<bool(int row)> offer);
  // The group's key of a row (empty past the last row).
  void Key(O_Rep_Group& group, std::function<std::string(int row)> key);
  int Row() const { return f_pos; }
  // From the first row again, every group's key forgotten.
  void Restart();

 private:
  o_rep_table* f_table = nullptr;
  int f_pos = 0;
  bool f_offered = false;  // the row at f_pos was offered: the next scope test moves on
  bool f_in_skip = false;  // the table is stepping: "after" keys are the next row's
  std::function<int()> f_count;
};

}  // namespace zyl
