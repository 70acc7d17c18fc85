#include <set>

#include <gtest/gtest.h>

#include "grids/grid_geometry.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(GridGeometry, TwoSeventeenPixelLinesMakeARowBlockOf36) {
  O_Grid_Geometry g;
  g.Max_Lines = 2;
  EXPECT_EQ(g.Row_Block_Height(), 36);
  EXPECT_EQ(g.Header_Block(), 36);
  // Line 2 of the first shown row starts one line below line 1.
  EXPECT_EQ(g.Get_visible_Cell_Top(2, 1) - g.Get_visible_Cell_Top(1, 1), 18);
  EXPECT_EQ(g.Get_Row_Top(2) - g.Get_Row_Top(1), 36);
}

TEST(GridGeometry, TitleAndPanelPutTheFirstHeader47PixelsDown) {
  O_Grid_Geometry g;
  g.show_title = true;
  g.Has_Panel = true;
  EXPECT_EQ(g.Get_Header_Top(1), 47);
  EXPECT_EQ(g.Get_Row_Top(0), 47);
  g.show_title = false;
  EXPECT_EQ(g.Get_Header_Top(1), 22);
}

TEST(GridGeometry, TheNeededHeightCountsHeaderRowsAndFooterAndSnapsBack) {
  O_Grid_Geometry g;
  g.Client_Top = 0;
  g.Footer_Draw = true;
  g.Height_In_Rows = 5;
  EXPECT_EQ(g.Needed_Client_Height(), 18 + 5 * 18 + 18);
  EXPECT_EQ(g.Footer_Top(1), 18 + 5 * 18);
  // The smallest number of rows whose height reaches the request.
  EXPECT_EQ(g.Rows_For_Height(g.Height_For_Rows(7)), 7);
  EXPECT_EQ(g.Rows_For_Height(g.Height_For_Rows(7) - 1), 7);
  EXPECT_EQ(g.Rows_For_Height(g.Height_For_Rows(7) + 1), 8);
  EXPECT_EQ(g.Rows_For_Height(0), 1);
  EXPECT_EQ(g.Rows_Height(), 5 * 18);
}

TEST(GridGeometry, HiddenRowsTakeNoSpace) {
  const std::set<int> hidden_rows{2, 3};
  const T_Row_Hidden hidden = [&](int r) { return hidden_rows.count(r) > 0; };
  EXPECT_EQ(Visible_Row_Order(4, 1, hidden), 2);
  EXPECT_EQ(Data_Row_Of(3, 1, 7, hidden), 5);
  EXPECT_EQ(Data_Row_Of(7, 1, 7, hidden), 0);  // the window holds no row there
  EXPECT_EQ(Get_hidden_rows_count(1, 7, hidden), 2);
  EXPECT_EQ(Get_hidden_rows_count(5, 4, hidden), 0);
  EXPECT_EQ(Row_After_Visible(1, 2, 7, hidden), 5);
  EXPECT_EQ(Row_After_Visible(1, 10, 7, hidden), 7);  // fewer follow: the last one
  EXPECT_EQ(Row_Before_Visible(5, 1, hidden), 4);
  EXPECT_EQ(Row_Before_Visible(5, 2, hidden), 1);
  EXPECT_EQ(Visible_Row_Order(1, 5, hidden), 1);  // above the window: at least 1
}

}  // namespace
}  // namespace zyl
