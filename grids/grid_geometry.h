#pragma once

// The grid's pixel arithmetic. Every offset of a header, cell or footer follows from a handful of
// heights, so it lives here as plain functions that the painter, the hit test, the editors'
// placement and the height fitting all share (and that tests check without a window).
//
// A row is `Max_Lines` lines high; a column stands on one line (1-based). Visible orders count the
// rows shown in the window from 1; hidden rows take no space.

#include <functional>

namespace zyl {

struct O_Grid_Geometry {
  int Client_Top = 0;       // the client area's top inside the control
  bool show_title = false;  // a 25-pixel title band above the headers
  bool Has_Panel = false;   // a 22-pixel toolbar band above the headers
  bool Footer_Draw = false;
  int Header_Height = 17;
  int Row_Height = 17;
  int Footer_Height = 17;
  int Line_Width = 1;
  int Max_Lines = 1;
  int Height_In_Rows = 5;

  static constexpr int Title_Height = 25;
  static constexpr int Panel_Height = 22;

  // T: where the first header line starts.
  int Top() const;
  int Header_Block() const { return (Header_Height + Line_Width) * Max_Lines; }
  int Row_Block_Height() const { return (Row_Height + Line_Width) * Max_Lines; }
  int Footer_Block_Height() const { return (Footer_Height + Line_Width) * Max_Lines; }
  // Top of the row block shown at visible order k (T for k <= 0).
  int Get_Row_Top(int k) const;
  int Get_Header_Top(int line) const;
  // Top of a line's cell at visible order k; k = 0 is the header line.
  int Get_visible_Cell_Top(int line, int k) const;
  int Footer_Top(int line) const;
  // Client height needed to show n rows (and the footer when drawn).
  int Height_For_Rows(int n) const;
  int Needed_Client_Height() const { return Height_For_Rows(Height_In_Rows); }
  // The smallest n >= 1 whose height reaches h.
  int Rows_For_Height(int h) const;
  int Rows_Height() const { return Get_Row_Top(Height_In_Rows + 1) - Get_Row_Top(1); }
};

// Visible rows over a test of hidden rows (rows numbered from 1).
using T_Row_Hidden = std::function<bool(int row)>;

// Hidden rows among from..to; 0 when to < from.
int Get_hidden_rows_count(int from, int to, const T_Row_Hidden& hidden);
// row - first_visible - (hidden rows from first_visible to row) + 1, at least 1.
int Visible_Row_Order(int row, int first_visible, const T_Row_Hidden& hidden);
// The data row shown at order k (walking from first_visible over rows that are not hidden); 0 when
// the window holds no row there.
int Data_Row_Of(int k, int first_visible, int row_count, const T_Row_Hidden& hidden);
// The row n non-hidden rows after `row` (the row itself for n = 0 when it is not hidden); the last
// non-hidden row when fewer follow; `row` itself when none follows at all.
int Row_After_Visible(int row, int n, int row_count, const T_Row_Hidden& hidden);
// The same backwards; the first non-hidden row when fewer precede.
int Row_Before_Visible(int row, int n, const T_Row_Hidden& hidden);

}  // namespace zyl
