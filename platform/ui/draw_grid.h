#pragma once

#include <functional>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/control.h"

namespace zyl::platform {

enum class GridOption : unsigned {
  goFixedVertLine = 1,
  goFixedHorzLine = 2,
  goVertLine = 4,
  goHorzLine = 8,
  goRowSelect = 16,
  goDrawFocusSelected = 32,
  goThumbTracking = 64,
};

enum class GridDrawState : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// A grid of cells drawn by its owner (trees and calendars are built on it): fixed rows and columns
// that never scroll, a current cell moved by the keys and the mouse (which the owner may refuse),
// its own scroll bars, and columns laid from the right for a right-to-left grid.
class DrawGrid : public WinControl {
 public:
  explicit DrawGrid(Component* owner);

  int col_count() const { return static_cast<int>(col_widths_.size()); }
  void set_col_count(int n);
  int row_count() const { return static_cast<int>(row_heights_.size()); }
  void set_row_count(int n);
  int fixed_cols() const { return fixed_cols_; }
  void set_fixed_cols(int n);
  int fixed_rows() const { return fixed_rows_; }
  void set_fixed_rows(int n);
  int default_col_width() const { return default_col_width_; }
  void set_default_col_width(int w);
  int default_row_height() const { return default_row_height_; }
  void set_default_row_height(int h);
  int col_width(int col) const;
  void set_col_width(int col, int w);
  int row_height(int row) const;
  void set_row_height(int row, int h);
  int grid_line_width() const { return grid_line_width_; }
  void set_grid_line_width(int w);
  bool option(GridOption o) const { return (options_ & static_cast<unsigned>(o)) != 0; }
  void set_option(GridOption o, bool on);

  int col() const { return col_; }
  int row() const { return row_; }
  // Moves the current cell when the owner allows it; false otherwise.
  bool set_cell(int col, int row);
  int top_row() const { return top_row_; }
  void set_top_row(int r);
  int left_col() const { return left_col_; }
  void set_left_col(int c);
  int visible_row_count() const;
  int visible_col_count() const;
  // A grid of a single scrolling column (a tree) scrolls it by pixels when it is wider than the
  // client area: the offset is how far the column's left edge lies left of the client's, from 0 to
  // `col_offset_max`. The column shows at that offset in either direction.
  bool single_column() const { return fixed_cols_ == 0 && col_count() == 1; }
  int col_offset() const { return col_offset_; }
  int col_offset_max() const;
  void set_col_offset(int offset);

  // The cell's rectangle in the client area; empty when it does not show.
  Rect cell_rect(int col, int row) const;
  // The cell under a point; false when there is none.
  bool mouse_to_cell(int x, int y, int& col, int& row) const;
  void invalidate_cell(int col, int row);

  std::function<void(Component& sender, int col, int row, const Rect& rect, unsigned state, Canvas& canvas)>
      on_draw_cell;
  std::function<void(Component& sender, int col, int row, bool& can_select)> on_select_cell;
  NotifyEvent on_top_left_changed;

  void paint(Canvas& canvas) override;
  // The painting starts by filling the client area with the grid's colour (the default); off, what
  // a subclass painted before (a picture, the parent behind a see-through grid) shows where no
  // cell paints.
  bool fill_background() const { return fill_background_; }
  void set_fill_background(bool v) { fill_background_ = v; }
  void key_down(std::uint16_t& key, ShiftState shift) override;
  void mouse_down(MouseButton b, ShiftState s, int x, int y) override;
  void mouse_wheel(ShiftState shift, int delta, int x, int y, bool& handled) override;
  void scroll(ScrollBarKind kind, ScrollCode code, int pos) override;

 protected:
  virtual void draw_cell(Canvas& canvas, int col, int row, const Rect& rect, unsigned state);
  virtual bool select_cell(int col, int row);
  void bounds_changed() override;

 private:
  // A fixed or scrolling column (row) that shows, and where it starts in left-to-right terms.
  struct Span {
    int index;
    int start;
  };
  std::vector<Span> visible_spans(bool rows) const;
  int offset_of(int index, bool rows) const;
  void update_scroll_bars();
  void make_visible(int col, int row);
  // The first scrolling line to show so that `last` shows whole at the far edge.
  int first_showing_last(int last, bool rows) const;
  int max_top_row() const;
  int x_of_col(int col) const;  // left edge in left-to-right terms, -1 when hidden
  int y_of_row(int row) const;
  Rect place_cell(int x, int y, int col, int row) const;

  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  int fixed_cols_ = 1;
  int fixed_rows_ = 1;
  int default_col_width_ = 64;
  int default_row_height_ = 24;
  int grid_line_width_ = 1;
  bool fill_background_ = true;
  unsigned options_ = 15;
  int col_ = 1;
  int row_ = 1;
  int top_row_ = 1;
  int left_col_ = 1;
  int col_offset_ = 0;
};

}  // namespace zyl::platform
