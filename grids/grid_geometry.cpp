/*
 * Computes pixel offsets from the grid's heights and translates between data rows and visible
 * orders. Offsets stack downward from Top(): header block, equal row blocks, footers. Most of them
 * build on Get_Row_Top, so a change there moves cells, footers and fitted heights together. The
 * free functions keep no state and learn about hidden rows from the test passed in.
 */
#include "grids/grid_geometry.h"

namespace zyl {

int O_Grid_Geometry::Top() const {
  return Client_Top + (show_title ? Title_Height : 0) + (Has_Panel ? Panel_Height : 0);
}

int O_Grid_Geometry::Get_Row_Top(int k) const {
  if (k <= 0) return Top();
  return Top() + Header_Block() + Row_Block_Height() * (k - 1);
}

int O_Grid_Geometry::Get_Header_Top(int line) const {
  return Top() + (Header_Height + Line_Width) * (line - 1);
}

int O_Grid_Geometry::Get_visible_Cell_Top(int line, int k) const {
  const int line_height = k == 0 ? Header_Height : Row_Height;
  return Get_Row_Top(k) + (line_height + Line_Width) * (line - 1);
}

int O_Grid_Geometry::Footer_Top(int line) const {
  return Get_Row_Top(Height_In_Rows + 1) + (Footer_Height + Line_Width) * (line - 1);
}

int O_Grid_Geometry::Height_For_Rows(int n) const {
  return Get_Row_Top(n + 1) + (Footer_Draw ? Footer_Block_Height() : 0);
}

int O_Grid_Geometry::Rows_For_Height(int h) const {
  // Heights grow by one row block per row, so the answer is found arithmetically, not by walking.
  const int base = Height_For_Rows(1);
  if (h <= base) return 1;
  const int block = Row_Block_Height();
  if (block <= 0) return 1;
  // Division rounded up. With the default heights one row needs 36 pixels and a block is 18, so h
  // = 60 gives 1 + (24 + 17) / 18 = 3.
  return 1 + (h - base + block - 1) / block;
}

int Get_hidden_rows_count(int from, int to, const T_Row_Hidden& hidden) {
  int n = 0;
  for (int r = from; r <= to; ++r)
    if (hidden(r)) ++n;
  return n;
}

int Visible_Row_Order(int row, int first_visible, const T_Row_Hidden& hidden) {
  // With row 5 hidden, row 7 seen from row 3 has order 7 - 3 - 1 + 1 = 4.
  const int order = row - first_visible - Get_hidden_rows_count(first_visible, row, hidden) + 1;
  return order < 1 ? 1 : order;
}

int Data_Row_Of(int k, int first_visible, int row_count, const T_Row_Hidden& hidden) {
  int shown = 0;
  for (int r = first_visible < 1 ? 1 : first_visible; r <= row_count; ++r) {
    if (hidden(r)) continue;
    if (++shown == k) return r;
  }
  return 0;
}

int Row_After_Visible(int row, int n, int row_count, const T_Row_Hidden& hidden) {
  int last = row;
  int seen = 0;
  for (int r = row < 1 ? 1 : row; r <= row_count; ++r) {
    if (hidden(r)) continue;
    // Tested before counting, so n = 0 stops at the first row shown.
    if (seen == n) return r;
    last = r;
    ++seen;
  }
  return last;
}

int Row_Before_Visible(int row, int n, const T_Row_Hidden& hidden) {
  int last = row;
  int seen = 0;
  for (int r = row; r >= 1; --r) {
    if (hidden(r)) continue;
    if (seen == n) return r;
    last = r;
    ++seen;
  }
  return last;
}

}  // namespace zyl
