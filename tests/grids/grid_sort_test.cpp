/*
 * Checks how a grid orders its rows by a column and its columns by their line and order numbers.
 * Sort_Data_By_Column compares by the column's kind, numbers by value and texts by bytes, and
 * moves whole rows with their row infos while the counter keeps its sequence. The order used is
 * left in the column's Sort_Order.
 */
#include <gtest/gtest.h>

#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Jv_Grid;
using Strings = std::vector<std::string>;

TEST(GridSort, ANumberColumnSortsByValueAndWholeRowsMove) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "ten");
  jv.Fill(2, "1201", 9, 0, "nine");
  jv.Fill(3, "4101", 100, 0, "hundred");
  // Asking for soNone on an unsorted column sorts it ascending. By value that is 9, 10, 100; as
  // text it would be 10, 100, 9.
  jv.grid->Sort_Data_By_Column(*jv.debit, T_Sort_Order::soNone);
  EXPECT_EQ(jv.debit->Get_AsNum(1), 9);
  EXPECT_EQ(jv.debit->Get_AsNum(2), 10);
  EXPECT_EQ(jv.debit->Get_AsNum(3), 100);
  // Every column of a row moved with it; the counter stays in order.
  EXPECT_EQ(
      (Strings{jv.description->Get_LText(1), jv.description->Get_LText(2), jv.description->Get_LText(3)}),
      (Strings{"nine", "ten", "hundred"}));
  EXPECT_EQ(jv.account->Get_AsText(1), "1201");
  EXPECT_EQ(jv.debit->Sort_Order, T_Sort_Order::soAsc);
  EXPECT_EQ(jv.credit->Sort_Order, T_Sort_Order::soNone);
  jv.grid->Sort_Data_By_Column(*jv.debit, T_Sort_Order::soDesc);
  EXPECT_EQ(jv.debit->Get_AsNum(1), 100);
  EXPECT_EQ(jv.debit->Get_AsNum(3), 9);
}

TEST(GridSort, ATextColumnKeepsTheByteOrderOfItsTexts) {
  Jv_Grid jv;
  jv.Fill(1, "10", 0, 0, "");
  jv.Fill(2, "9", 0, 0, "");
  jv.Fill(3, "100", 0, 0, "");
  // Taken before the sort: the row of "9" goes from 2 to 3 and must bring this key along.
  const std::string key2 = jv.grid->Get_Row_Info(2)->Row_Key;
  jv.grid->Sort_Data_By_Column(*jv.account, T_Sort_Order::soAsc);
  EXPECT_EQ((Strings{jv.account->Get_AsText(1), jv.account->Get_AsText(2), jv.account->Get_AsText(3)}),
            (Strings{"10", "100", "9"}));
  // The row infos travel with their rows.
  EXPECT_EQ(jv.grid->Get_Row_Info(3)->Row_Key, key2);
}

TEST(GridSort, ColumnsOrderByLineThenOrderWithTheCounterFirst) {
  Jv_Grid jv;
  std::vector<std::string> ids;
  for (O_Column* c : jv.grid->Cols().Items()) ids.push_back(c->ID());
  EXPECT_EQ(ids, (Strings{"IS_COUNTER", "ACC_ID", "ACC_NAME", "DEBIT", "CREDIT", "DESCR"}));
  // Setting the order is enough to move the column: CREDIT passes ACC_ID, but not the counter.
  jv.credit->Order(0);
  ids.clear();
  for (O_Column* c : jv.grid->Cols().Items()) ids.push_back(c->ID());
  EXPECT_EQ(ids, (Strings{"IS_COUNTER", "CREDIT", "ACC_ID", "ACC_NAME", "DEBIT", "DESCR"}));
}

}  // namespace
}  // namespace zyl
