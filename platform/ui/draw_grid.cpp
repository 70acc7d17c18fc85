/*
 * Lays out, paints and drives a scrolling grid of cells whose fixed rows and columns stay in
 * place. The state is the size of each line plus the first scrolling line shown each way;
 * visible_spans turns it into the positions that painting, hit-testing and cell rectangles share.
 * Keys and clicks go through set_cell, which asks select_cell, stores the new cell and scrolls it
 * into view. Scroll bars, wheel and keys end in set_top_row, set_left_col or set_col_offset, which
 * clamp, move the thumb and repaint.
 */
#include "platform/ui/draw_grid.h"

#include <algorithm>

namespace zyl::platform {

DrawGrid::DrawGrid(Component* owner) : WinControl(owner) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_wants(WantKey::wkArrows, true);
  set_parent_color(false);
  set_color(clWindow);
  set_bounds(0, 0, 320, 120);
  col_widths_.assign(5, default_col_width_);
  row_heights_.assign(5, default_row_height_);
  set_scroll_bars(ScrollBars::ssBoth);
  // The five rows and columns are filled in after set_bounds, so the ranges are worked out here,
  // once the counts are known.
  update_scroll_bars();
}

// Kept columns keep their widths and added ones take the default. The resize comes first because
// col_count() is the vector's size. The current cell is clamped without asking select_cell. When
// no scrolling column is left, col_ rests on fixed_cols_, which may be one past the last column,
// so it is not always a valid index.
void DrawGrid::set_col_count(int n) {
  col_widths_.resize(static_cast<size_t>(std::max(0, n)), default_col_width_);
  col_ = std::clamp(col_, fixed_cols_, std::max(fixed_cols_, col_count() - 1));
  left_col_ = std::clamp(left_col_, fixed_cols_, std::max(fixed_cols_, col_count() - 1));
  update_scroll_bars();
  invalidate();
}

void DrawGrid::set_row_count(int n) {
  row_heights_.resize(static_cast<size_t>(std::max(0, n)), default_row_height_);
  row_ = std::clamp(row_, fixed_rows_, std::max(fixed_rows_, row_count() - 1));
  // Rows stop at max_top_row, so the last row stays at the bottom edge; columns may scroll until
  // the last one stands first.
  top_row_ = std::clamp(top_row_, fixed_rows_, max_top_row());
  update_scroll_bars();
  invalidate();
}

// Going from 1 fixed column to 2 moves a current column 1 to 2. Going from 2 to 0 moves a current
// column 2 to 0 but leaves a current column 5 alone.
void DrawGrid::set_fixed_cols(int n) {
  const int old = fixed_cols_;
  fixed_cols_ = std::max(0, n);
  // The first scrolling column and the current one follow the fixed area when they stood at it.
  if (left_col_ == old || left_col_ < fixed_cols_) left_col_ = fixed_cols_;
  if (col_ == old || col_ < fixed_cols_) col_ = fixed_cols_;
  update_scroll_bars();
  invalidate();
}

void DrawGrid::set_fixed_rows(int n) {
  const int old = fixed_rows_;
  fixed_rows_ = std::max(0, n);
  if (top_row_ == old || top_row_ < fixed_rows_) top_row_ = fixed_rows_;
  if (row_ == old || row_ < fixed_rows_) row_ = fixed_rows_;
  update_scroll_bars();
  invalidate();
}

void DrawGrid::set_default_col_width(int w) {
  default_col_width_ = std::max(0, w);
  // Overwrites widths set one by one with set_col_width, so a caller sets the default first and
  // the exceptions after it.
  std::fill(col_widths_.begin(), col_widths_.end(), default_col_width_);
  update_scroll_bars();
  invalidate();
}

void DrawGrid::set_default_row_height(int h) {
  default_row_height_ = std::max(0, h);
  std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
  update_scroll_bars();
  invalidate();
}

// An index outside the grid has width 0, so layout code may ask about any column without checking
// it first.
int DrawGrid::col_width(int c) const {
  return c >= 0 && c < col_count() ? col_widths_[static_cast<size_t>(c)] : 0;
}
int DrawGrid::row_height(int r) const {
  return r >= 0 && r < row_count() ? row_heights_[static_cast<size_t>(r)] : 0;
}

void DrawGrid::set_col_width(int c, int w) {
  if (c < 0 || c >= col_count()) return;
  col_widths_[static_cast<size_t>(c)] = std::max(0, w);
  invalidate();
}

void DrawGrid::set_row_height(int r, int h) {
  if (r < 0 || r >= row_count()) return;
  row_heights_[static_cast<size_t>(r)] = std::max(0, h);
  invalidate();
}

void DrawGrid::set_grid_line_width(int w) {
  grid_line_width_ = std::max(0, w);
  invalidate();
}

// Each option is one bit of options_. The starting value 15 is 1 + 2 + 4 + 8, the four grid line
// options.
void DrawGrid::set_option(GridOption o, bool on) {
  if (on)
    options_ |= static_cast<unsigned>(o);
  else
    options_ &= ~static_cast<unsigned>(o);
  invalidate();
}

// Painting, hit-testing and cell rectangles walk only the fixed lines and the scrolling lines that
// show from the first one shown (`left_col_`, `top_row_`) up to the client edge, so their cost is
// that of one screen whatever the row count.
std::vector<DrawGrid::Span> DrawGrid::visible_spans(bool rows) const {
  const int count = rows ? row_count() : col_count();
  const int fixed = rows ? fixed_rows_ : fixed_cols_;
  const int first = rows ? top_row_ : left_col_;
  const int extent = rows ? client_height() : client_width();
  std::vector<Span> out;
  int at = 0;
  auto take = [&](int i) {
    out.push_back({i, at});
    // The next line starts after this one and its grid line: with the default width 64 and line
    // width 1, columns start at 0, 65 and 130. The last span taken may be cut off by the client
    // edge.
    at += (rows ? row_height(i) : col_width(i)) + grid_line_width_;
  };
  for (int i = 0; i < fixed && i < count && at < extent; ++i) take(i);
  // Goes on from the position where the fixed lines ended. With one fixed row of height 24 and top
  // row 10, row 0 is at 0, row 10 at 25 and row 11 at 50. Taking the larger of first and fixed
  // keeps a fixed line from being listed twice.
  for (int i = std::max(first, fixed); i < count && at < extent; ++i) take(i);
  return out;
}

// A line scrolled out of view or beyond the client edge has no span and gives -1, which cell_rect
// turns into an empty rectangle.
int DrawGrid::offset_of(int index, bool rows) const {
  for (const Span& s : visible_spans(rows)) {
    if (s.index == index) return s.start;
  }
  return -1;
}

int DrawGrid::x_of_col(int c) const {
  return offset_of(c, false);
}

int DrawGrid::y_of_row(int r) const {
  return offset_of(r, true);
}

Rect DrawGrid::cell_rect(int c, int r) const {
  const int x = x_of_col(c), y = y_of_row(r);
  if (x < 0 || y < 0) return {};
  return place_cell(x, y, c, r);
}

Rect DrawGrid::place_cell(int x, int y, int c, int r) const {
  Rect rect = Rect::from_bounds(x, y, col_width(c), row_height(r));
  if (single_column() && col_width(0) > client_width()) {
    // A column 500 wide in a client area of 300 with offset 120 runs from -120 to 380. Returning
    // before the mirroring below keeps the offset's meaning the same in both directions.
    rect.left = -col_offset_;
    rect.right = rect.left + col_width(0);
    return rect;
  }
  // A right-to-left grid lays its columns from the right edge.
  if (use_right_to_left_alignment()) {
    const int w = client_width();
    // Mirrors the cell: in a client area 320 wide, 0 to 64 becomes 256 to 320. Left and right swap
    // roles so that the rectangle stays in order.
    rect = Rect{w - rect.right, rect.top, w - rect.left, rect.bottom};
  }
  return rect;
}

bool DrawGrid::mouse_to_cell(int x, int y, int& c, int& r) const {
  if (!client_rect().contains({x, y})) return false;
  // In a right-to-left grid the columns run from the right edge: measure from there. A single
  // column wider than the client area covers all of it.
  const bool wide = single_column() && col_width(0) > client_width();
  const int along = wide ? 0 : use_right_to_left_alignment() ? client_width() - 1 - x : x;
  auto find = [this](bool rows, int v, int& out) {
    for (const Span& s : visible_spans(rows)) {
      const int size = rows ? row_height(s.index) : col_width(s.index);
      // The grid line belongs to no cell: with width 64, x from 0 to 63 is column 0, x = 64 hits
      // nothing and 65 starts the next column.
      if (v >= s.start && v < s.start + size) {
        out = s.index;
        return true;
      }
    }
    return false;
  };
  int ci = 0, ri = 0;
  if (!find(false, along, ci) || !find(true, y, ri)) return false;
  // The results are written only when both directions hit, so after a false return the caller's
  // values are unchanged.
  c = ci;
  r = ri;
  return true;
}

// Counts only scrolling rows that show whole. With a client height of 120, one fixed row and all
// rows 24 high, rows start at 25, 50, 75 and 100; the last would end at 124, so the count is 3.
int DrawGrid::visible_row_count() const {
  int y = 0, n = 0;
  for (int i = 0; i < fixed_rows_; ++i) y += row_height(i) + grid_line_width_;
  for (int i = top_row_; i < row_count() && y + row_height(i) <= client_height(); ++i, ++n)
    y += row_height(i) + grid_line_width_;
  return n;
}

int DrawGrid::visible_col_count() const {
  int x = 0, n = 0;
  for (int i = 0; i < fixed_cols_; ++i) x += col_width(i) + grid_line_width_;
  for (int i = left_col_; i < col_count() && x + col_width(i) <= client_width(); ++i, ++n)
    x += col_width(i) + grid_line_width_;
  return n;
}

// The cell's indexes are not used: the whole control is repainted, so a hidden or invalid cell
// does no harm.
void DrawGrid::invalidate_cell(int, int) {
  invalidate();
}

bool DrawGrid::select_cell(int c, int r) {
  bool can = true;
  if (on_select_cell) on_select_cell(*this, c, r, can);
  return can;
}

// Returns true when the cell is already current, without asking the owner again. Fixed cells and
// cells outside the grid are refused before the owner is asked.
bool DrawGrid::set_cell(int c, int r) {
  if (c < fixed_cols_ || r < fixed_rows_ || c >= col_count() || r >= row_count()) return false;
  if (c == col_ && r == row_) return true;
  if (!select_cell(c, r)) return false;
  col_ = c;
  row_ = r;
  // Comes after the cell is stored, because scrolling raises on_top_left_changed and its handler
  // then reads the new current cell.
  make_visible(c, r);
  invalidate();
  return true;
}

// Scrolls as little as needed: a cell before the first shown line becomes the first, one past the
// end becomes the last. The count is taken as at least 1, so in an area too small for a whole row
// the top row still counts as visible.
void DrawGrid::make_visible(int c, int r) {
  if (r < top_row_)
    set_top_row(r);
  else if (r >= top_row_ + std::max(1, visible_row_count()))
    set_top_row(first_showing_last(r, true));
  if (c < left_col_)
    set_left_col(c);
  else if (c >= left_col_ + std::max(1, visible_col_count()))
    set_left_col(first_showing_last(c, false));
}

int DrawGrid::first_showing_last(int last, bool rows) const {
  const int fixed = rows ? fixed_rows_ : fixed_cols_;
  const int extent = rows ? client_height() : client_width();
  auto size = [&](int i) { return rows ? row_height(i) : col_width(i); };
  int used = 0;
  for (int i = 0; i < fixed; ++i) used += size(i) + grid_line_width_;
  // Back from the last line while the one before it still fits whole.
  int first = last;
  // The last line needs no room for a grid line after it. With extent 120, one fixed row and rows
  // of 24, row 4 starts from 25 + 24 = 49; rows 3 and 2 bring it to 99, and row 1 would make 124,
  // so the result is 2.
  used += size(last);
  while (first - 1 >= fixed && used + size(first - 1) + grid_line_width_ <= extent) {
    used += size(first - 1) + grid_line_width_;
    --first;
  }
  return first;
}

int DrawGrid::max_top_row() const {
  // The grid scrolls down only until its last row shows whole: rows that all fit never scroll.
  if (row_count() <= fixed_rows_) return fixed_rows_;
  return std::max(fixed_rows_, first_showing_last(row_count() - 1, true));
}

// Any value may be passed, since it is clamped here. An unchanged row returns early, so
// on_top_left_changed is raised only for a real move.
void DrawGrid::set_top_row(int r) {
  r = std::clamp(r, fixed_rows_, max_top_row());
  if (r == top_row_) return;
  top_row_ = r;
  set_scroll_pos(ScrollBarKind::sbVertical, r);
  invalidate();
  if (on_top_left_changed) on_top_left_changed(*this);
}

void DrawGrid::set_left_col(int c) {
  c = std::clamp(c, fixed_cols_, std::max(fixed_cols_, col_count() - 1));
  if (c == left_col_) return;
  left_col_ = c;
  set_scroll_pos(ScrollBarKind::sbHorizontal, c);
  invalidate();
  if (on_top_left_changed) on_top_left_changed(*this);
}

int DrawGrid::col_offset_max() const {
  return single_column() ? std::max(0, col_width(0) - client_width()) : 0;
}

// Pixel scrolling leaves the top left cell as it is, so on_top_left_changed is not raised.
void DrawGrid::set_col_offset(int offset) {
  offset = std::clamp(offset, 0, col_offset_max());
  if (offset == col_offset_) return;
  col_offset_ = offset;
  set_scroll_pos(ScrollBarKind::sbHorizontal, offset);
  invalidate();
}

void DrawGrid::update_scroll_bars() {
  // The thumb's page is the rows shown at the end, so the bar reaches exactly the last top row.
  top_row_ = std::clamp(top_row_, fixed_rows_, max_top_row());
  const int last = std::max(fixed_rows_, row_count() - 1);
  // With 5 rows, 1 fixed and a last top row of 2, the range is 1 to 4 and the page 4 - 2 + 1 = 3,
  // so the furthest thumb position is 4 - 3 + 1 = 2.
  set_scroll_range(ScrollBarKind::sbVertical, fixed_rows_, last, std::max(1, last - max_top_row() + 1));
  set_scroll_pos(ScrollBarKind::sbVertical, top_row_);
  if (single_column()) {
    col_offset_ = std::clamp(col_offset_, 0, col_offset_max());
    // The range is in pixels: a column of 500 in an area of 300 gives 0 to 499 with page 300, so
    // the thumb stops at 200, which is col_offset_max.
    set_scroll_range(ScrollBarKind::sbHorizontal, 0, col_offset_max() > 0 ? col_width(0) - 1 : 0,
                     std::max(1, client_width()));
    set_scroll_pos(ScrollBarKind::sbHorizontal, col_offset_);
    return;
  }
  set_scroll_range(ScrollBarKind::sbHorizontal, fixed_cols_, std::max(fixed_cols_, col_count() - 1), 1);
  set_scroll_pos(ScrollBarKind::sbHorizontal, left_col_);
}

// A taller client area shows more rows, which can pull top_row_ back. That happens by direct
// assignment, so on_top_left_changed is not raised.
void DrawGrid::bounds_changed() {
  update_scroll_bars();
}

void DrawGrid::scroll(ScrollBarKind kind, ScrollCode code, int pos) {
  const bool vertical = kind == ScrollBarKind::sbVertical;
  if (!vertical && single_column()) {
    const int page = std::max(1, client_width());
    int offset = col_offset_;
    switch (code) {
      case ScrollCode::scLineUp:
        offset -= 16;
        break;
      case ScrollCode::scLineDown:
        offset += 16;
        break;
      case ScrollCode::scPageUp:
        offset -= page;
        break;
      case ScrollCode::scPageDown:
        offset += page;
        break;
      case ScrollCode::scTop:
        offset = 0;
        break;
      case ScrollCode::scBottom:
        offset = col_offset_max();
        break;
      case ScrollCode::scTrack:
      case ScrollCode::scPosition:
        // Here the column follows the thumb during the drag whether or not goThumbTracking is set.
        offset = pos;
        break;
      case ScrollCode::scEndScroll:
        return;
    }
    set_col_offset(offset);
    WinControl::scroll(kind, code, pos);
    return;
  }
  int current = vertical ? top_row_ : left_col_;
  const int page = std::max(1, vertical ? visible_row_count() : visible_col_count());
  switch (code) {
    case ScrollCode::scLineUp:
      --current;
      break;
    case ScrollCode::scLineDown:
      ++current;
      break;
    case ScrollCode::scPageUp:
      current -= page;
      break;
    case ScrollCode::scPageDown:
      current += page;
      break;
    case ScrollCode::scTop:
      current = 0;
      break;
    case ScrollCode::scBottom:
      // One past the last line on purpose, as 0 is for scTop: set_top_row and set_left_col clamp
      // both to the real ends.
      current = vertical ? row_count() : col_count();
      break;
    case ScrollCode::scTrack:
      // Without goThumbTracking the drag is ignored, and the grid moves when scPosition arrives.
      if (!option(GridOption::goThumbTracking)) return;
      current = pos;
      break;
    case ScrollCode::scPosition:
      current = pos;
      break;
    case ScrollCode::scEndScroll:
      return;
  }
  if (vertical)
    set_top_row(current);
  else
    set_left_col(current);
  WinControl::scroll(kind, code, pos);
}

void DrawGrid::draw_cell(Canvas& canvas, int c, int r, const Rect& rect, unsigned state) {
  // A handler replaces the default drawing completely, background and fixed edge included.
  if (on_draw_cell) {
    on_draw_cell(*this, c, r, rect, state, canvas);
    return;
  }
  const bool fixed = state & static_cast<unsigned>(GridDrawState::gdFixed);
  const bool selected = state & static_cast<unsigned>(GridDrawState::gdSelected);
  canvas.brush() = Brush{fixed ? clBtnFace : selected ? clHighlight : color(), BrushStyle::bsSolid};
  canvas.fill_rect(rect);
  if (fixed) {
    Rect e = rect;
    canvas.draw_edge(e, BDR_RAISEDINNER, BF_RECT);
  }
}

void DrawGrid::paint(Canvas& canvas) {
  const Rect client = client_rect();
  if (fill_background_) {
    canvas.brush() = Brush{color(), BrushStyle::bsSolid};
    canvas.fill_rect(client);
  }
  const Color line = clSilver;
  const std::vector<Span> rows = visible_spans(true);
  const std::vector<Span> cols = visible_spans(false);
  const bool rtl = use_right_to_left_alignment();
  for (const Span& rs : rows) {
    const int r = rs.index;
    for (const Span& cs : cols) {
      const int c = cs.index;
      const Rect rect = place_cell(cs.start, rs.start, c, r);
      unsigned state = 0;
      const bool fixed = c < fixed_cols_ || r < fixed_rows_;
      if (fixed) state |= static_cast<unsigned>(GridDrawState::gdFixed);
      // With goRowSelect every scrolling cell of the current row is drawn selected, but only the
      // one in the current column can get gdFocused.
      const bool current = r == row_ && (c == col_ || option(GridOption::goRowSelect));
      if (!fixed && current) {
        state |= static_cast<unsigned>(GridDrawState::gdSelected);
        if (focused() && c == col_) state |= static_cast<unsigned>(GridDrawState::gdFocused);
      }
      // Set again for each cell, so that a font changed by one cell's drawing does not carry over
      // to the next.
      canvas.font().assign(font());
      draw_cell(canvas, c, r, rect, state);
      if (grid_line_width_ > 0) {
        const bool vert = fixed ? option(GridOption::goFixedVertLine) : option(GridOption::goVertLine);
        const bool horz = fixed ? option(GridOption::goFixedHorzLine) : option(GridOption::goHorzLine);
        canvas.brush() = Brush{fixed ? clBlack : line, BrushStyle::bsSolid};
        if (vert) {
          // The line lies on the side where the next column follows: right of the cell, or left of
          // it in a right-to-left grid. It runs down past the cell by the line width to fill the
          // corner where the lines cross.
          const int x = rtl ? rect.left - grid_line_width_ : rect.right;
          canvas.fill_rect({x, rect.top, x + grid_line_width_, rect.bottom + grid_line_width_});
        }
        if (horz) canvas.fill_rect({rect.left, rect.bottom, rect.right, rect.bottom + grid_line_width_});
      }
      if ((state & static_cast<unsigned>(GridDrawState::gdFocused)) && !option(GridOption::goRowSelect))
        canvas.draw_focus_rect(rect);
    }
  }
}

void DrawGrid::key_down(std::uint16_t& key, ShiftState shift) {
  WinControl::key_down(key, shift);
  // The base class runs first and may set the key to 0 to consume it. Any key with a modifier held
  // is left alone.
  if (key == 0 || !shift.keys().empty()) return;
  int c = col_, r = row_;
  const bool rtl = use_right_to_left_alignment();
  switch (key) {
    case vk::kUp:
      --r;
      break;
    case vk::kDown:
      ++r;
      break;
    case vk::kLeft:
      c += rtl ? 1 : -1;
      break;
    case vk::kRight:
      c += rtl ? -1 : 1;
      break;
    case vk::kPrior:
      r -= std::max(1, visible_row_count());
      break;
    case vk::kNext:
      r += std::max(1, visible_row_count());
      break;
    case vk::kHome:
      c = fixed_cols_;
      break;
    case vk::kEnd:
      c = col_count() - 1;
      break;
    default:
      return;
  }
  // Clamping lets a page step near the end land on the last row: from row 3 of 5 with 3 rows
  // visible, 6 becomes 4.
  c = std::clamp(c, fixed_cols_, std::max(fixed_cols_, col_count() - 1));
  r = std::clamp(r, fixed_rows_, std::max(fixed_rows_, row_count() - 1));
  set_cell(c, r);
  // The key counts as used even when the owner refused the move or the cell was already at the
  // edge.
  key = 0;
}

void DrawGrid::mouse_down(MouseButton b, ShiftState s, int x, int y) {
  int c = 0, r = 0;
  // The cell moves before the base class handles the click, so what runs there sees the new
  // current cell. A click on a fixed cell changes nothing, as set_cell refuses it.
  if (b == MouseButton::mbLeft && mouse_to_cell(x, y, c, r)) set_cell(c, r);
  WinControl::mouse_down(b, s, x, y);
}

void DrawGrid::mouse_wheel(ShiftState, int delta, int, int, bool& handled) {
  // Three rows for each wheel event, whatever the size of delta; a negative delta scrolls down.
  set_top_row(top_row_ + (delta < 0 ? 1 : -1) * 3);
  handled = true;
}

}  // namespace zyl::platform
