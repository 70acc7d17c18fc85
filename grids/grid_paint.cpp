// The grid's layout, scroll windows and painting.

#include <algorithm>

#include "controls/date_edit.h"
#include "controls/painting.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "grids/flag_scope.h"
#include "platform/ui/graphics.h"

namespace zyl {

using platform::Canvas;
using platform::Rect;

namespace {

constexpr platform::Color Grid_Background = 0xE6E6E6;
constexpr platform::Color Current_Header_Color = 0xD9D9D9;
constexpr platform::Color Title_Color = 0x00FFFF;

// The cell painter receives the alignment as a plain number, so the numeric values of
// T_Cell_Alignment matter here: reordering that enum would change what every header, cell and
// footer passes on.
int alignment_kind(T_Cell_Alignment a) {
  return static_cast<int>(a);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

int O_Custom_Grid::Visible_Row_Order(int row) const {
  // The zyl:: prefix is needed: inside the class the bare name finds this member first, which
  // hides the free function. The lambda lets that function skip hidden rows without knowing the
  // grid.
  return zyl::Visible_Row_Order(row, f_first_visible_row, [this](int r) { return Hidden_Row(r); });
}

// Turns a line of the window (1 is the first line under the header) into a data row. The painter
// takes 0 to mean that the line lies past the last row.
int O_Custom_Grid::Data_Row_Of(int k) const {
  return zyl::Data_Row_Of(k, f_first_visible_row, Row_Count(), [this](int r) { return Hidden_Row(r); });
}

// A row below the window is clamped to the last shown line, so the result stays inside the grid's
// cell area instead of pointing under the footer or the frame.
int O_Custom_Grid::Get_data_Cell_Top(const O_Column& column, int row) const {
  const int k = std::min(Visible_Row_Order(row), f_geo.Height_In_Rows);
  return f_geo.Get_visible_Cell_Top(column.Line_No(), k);
}

// A counter column's header reaches down over all the header lines, while another column's header
// is one line high and starts at the top of its own line.
Rect O_Custom_Grid::Header_Rect(const O_Column& column) const {
  const int top = Get_Header_Top(column);
  Rect r{column.Left, top, column.Left + column.Width, top + f_geo.Header_Height};
  if (column.Counter() == '1') r.bottom = f_geo.Top() + f_geo.Header_Block() - 1;
  return r;
}

Rect O_Custom_Grid::Visible_Cell_Rect(const O_Column& column, int order) const {
  const int top = f_geo.Get_visible_Cell_Top(column.Line_No(), order);
  Rect r{column.Left, top, column.Left + column.Width, top + f_geo.Row_Height};
  // The counter spans the whole row block.
  if (column.Counter() == '1') r.bottom = f_geo.Get_Row_Top(order) + f_geo.Row_Block_Height() - 1;
  return r;
}

// Adds up the wanted widths, not the laid-out ones, which may be cut or stretched to the client.
// The separator counts only between columns: widths 50, 60 and 70 with a Line_Width of 1 give 182.
int O_Custom_Grid::Line_Columns_Width(int line) const {
  int width = 0;
  bool first = true;
  for (O_Column* c : f_cols.Items()) {
    if (c->Line_No() != line || c->Hidden()) continue;
    if (!first) width += f_geo.Line_Width;
    width += c->Col_Width();
    first = false;
  }
  return width;
}

// Fits the outer height to whole rows. set_bounds can lead back here through bounds_changed, so
// the flag is held meanwhile and both methods return at once while it is set.
void O_Custom_Grid::Adjust_Height() {
  if (f_adjusting_height) return;
  Flag_Scope guard(f_adjusting_height);
  f_geo.Client_Top = client_rect().top;
  // The frame is whatever the window has beyond its client area. With a height of 210, a client
  // height of 200 and 195 needed, the frame is 10 and the grid becomes 205 high.
  const int frame = height() - client_rect().height();
  const int wanted = f_geo.Needed_Client_Height() + frame;
  if (wanted != height()) set_bounds(left(), top(), width(), wanted);
}

void O_Custom_Grid::bounds_changed() {
  O_Control::bounds_changed();
  if (f_adjusting_height) return;
  // The height snaps to whole rows.
  f_geo.Client_Top = client_rect().top;
  const int rows = f_geo.Rows_For_Height(client_rect().height());
  if (rows != f_geo.Height_In_Rows) {
    // The new row count must be stored first, because Set_Last_Visible_Row works the first row out
    // from it. Both steps use rows - 1: with first row 5, ten lines and no hidden rows, the last
    // row is 14, and nine steps back lead to 5 again.
    f_geo.Height_In_Rows = rows;
    Set_Last_Visible_Row(Row_After_Visible(f_first_visible_row, rows - 1, Row_Count(),
                                           [this](int r) { return Hidden_Row(r); }));
  }
  // Only after the row count is known can the height be trimmed to it. The columns follow, since
  // the client width may have changed as well.
  Adjust_Height();
  if (columncount() > 0) {
    // The fixed columns go first: they set f_fixed_width, which the layout of the scrolled columns
    // takes off its space.
    if (Fixed_Col_Count() > 0) Place_Fixed_Columns();
    Layout_From_First_Col();
  }
}

void O_Custom_Grid::Set_adjust_Width(int new_width) {
  const int old = width();
  // A right-to-left grid keeps its right edge.
  const int new_left = right2left() ? left() + old - new_width : left();
  set_bounds(new_left, top(), new_width, height());
}

// ---------------------------------------------------------------------------------------------
// Column layout

int O_Custom_Grid::Fixed_Col_Count() const {
  // An empty grid gives -1, so callers either test for more than zero or clamp to zero before
  // using the result as an index. A shown counter in first place is fixed on top of Fixed_Columns:
  // 2 of those and the counter make 3.
  if (columncount() == 0) return -1;
  O_Column* first = get_column(0);
  return Fixed_Columns + (first->Counter() == '1' && !first->Hidden() ? 1 : 0);
}

void O_Custom_Grid::Adjust_Horizontal_Scroll() {
  f_scroll_horizontal = client_rect().width() < Line_Columns_Width(1);
}

void O_Custom_Grid::Place_Fixed_Columns() {
  const Rect client = client_rect();
  int used = 0;
  const int fixed = Fixed_Col_Count();
  for (int i = 0; i < fixed && i < columncount(); ++i) {
    O_Column* c = get_column(i);
    if (c->Line_No() != 1 || c->Hidden()) continue;
    c->Width = c->Col_Width();
    c->Left = right2left() ? client.right - used - c->Col_Width() : client.left + used;
    used += c->Col_Width() + f_geo.Line_Width;
  }
  f_fixed_width = used;
}

// Lays out each line from the first visible column until its space runs out, and derives the last
// visible column from that. Layout_From_Last_Col is the reverse; a caller sets one end and lets
// the matching method find the other.
void O_Custom_Grid::Layout_From_First_Col() {
  const Rect client = client_rect();
  const int fixed = std::max(Fixed_Col_Count(), 0);
  int last = f_first_visible_col;
  for (int line = 1; line <= f_geo.Max_Lines; ++line) {
    int space = client.width() - f_fixed_width;
    O_Column* last_placed = nullptr;
    // Starting at the fixed count keeps the fixed columns out even when f_first_visible_col is 0,
    // so they are not placed a second time.
    for (int i = std::max(f_first_visible_col, fixed); i < columncount(); ++i) {
      O_Column* c = get_column(i);
      if (c->Line_No() != line || c->Hidden()) continue;
      if (space <= 0) break;
      // The last column that only partly fits is cut to the space left. With a client of 300, 31
      // fixed and a separator of 1, a column of 100 stands at 31 and leaves 168; a following one
      // of 200 is cut to 168 and stands at 132.
      c->Width = std::min(space, c->Col_Width());
      c->Left = right2left() ? client.left + space - c->Width : client.left + client.width() - space;
      // The full wanted width is taken off, not the cut one, so a cut column drives the space
      // below zero and ends the line.
      space -= c->Col_Width() + f_geo.Line_Width;
      last = std::max(last, i);
      last_placed = c;
    }
    // Space left at the end of a line goes to its last column, unless that is the counter. Only
    // Width grows; Col_Width keeps the wanted width, so the next layout starts from it again.
    if (space > 0 && last_placed != nullptr && last_placed->Counter() != '1') {
      last_placed->Width += space;
      // Right to left the column grows leftwards and keeps its right edge, so that it ends where
      // it ends in Latin, mirrored: its line stays on the client's first pixel, as the Latin one
      // stands on the last.
      if (right2left()) last_placed->Left -= space;
    }
  }
  f_last_visible_col = last;
  Align_Line_Columns();
}

// Fills each line backwards from the last visible column, so that this column is shown at the far
// edge and the cut, if any, falls on the column next to the fixed ones.
void O_Custom_Grid::Layout_From_Last_Col() {
  const Rect client = client_rect();
  const int fixed = std::max(Fixed_Col_Count(), 0);
  int first = f_last_visible_col;
  for (int line = f_geo.Max_Lines; line >= 1; --line) {
    int space = client.width() - f_fixed_width;
    for (int i = f_last_visible_col; i >= fixed; --i) {
      O_Column* c = get_column(i);
      if (c == nullptr || c->Line_No() != line || c->Hidden()) continue;
      if (space <= 0) break;
      c->Width = std::min(space, c->Col_Width());
      // From the far edge: the last column stands at the end of the line.
      c->Left = right2left() ? client.left + client.width() - f_fixed_width - space
                             : client.left + f_fixed_width + space - c->Width;
      space -= c->Col_Width() + f_geo.Line_Width;
      if (line == 1) first = i;
    }
  }
  f_first_visible_col = first;
  Align_Line_Columns();
}

void O_Custom_Grid::Align_Line_Columns() {
  if (auto_adjust_multi_line != '1' || f_geo.Max_Lines <= 1) return;
  std::vector<O_Column*> line1;
  for (O_Column* c : f_cols.Items())
    if (c->Line_No() == 1 && !c->Hidden() && c->Counter() != '1') line1.push_back(c);
  for (int line = 2; line <= f_geo.Max_Lines; ++line) {
    std::size_t k = 0;
    for (O_Column* c : f_cols.Items()) {
      if (c->Line_No() != line || c->Hidden() || c->Counter() == '1') continue;
      if (k >= line1.size()) break;
      c->Left = line1[k]->Left;
      c->Width = line1[k]->Width;
      // The wanted width is overwritten too, so the alignment lasts into later layouts and the
      // lower column's own width is lost.
      c->Col_Width(line1[k]->Col_Width());
      ++k;
    }
  }
}

// Rebuilds the whole layout after a change of columns, and so also scrolls back to the first
// column and resets the current column. The order counts: the number of lines and the sorting come
// before anything that walks columns by index, and the row window comes after the height.
void O_Custom_Grid::Adjust_Grid() {
  int max_lines = 1;
  for (O_Column* c : f_cols.Items())
    if (!c->Hidden()) max_lines = std::max(max_lines, c->Line_No());
  f_geo.Max_Lines = max_lines;
  Sort_Columns();
  // This is provisional: Place_Fixed_Columns replaces it with the sum of the fixed columns
  // whenever there are some. Otherwise it reserves the width of a shown counter that does not
  // stand first.
  f_fixed_width = 0;
  for (O_Column* c : f_cols.Items())
    if (c->Counter() == '1' && !c->Hidden()) f_fixed_width = c->Col_Width() + f_geo.Line_Width;
  Adjust_Horizontal_Scroll();
  // The horizontal bar shows only while the columns do not all fit; set before the height is
  // fitted to the rows, since the bar takes from the client height.
  const platform::ScrollBars bars = f_scroll_horizontal ? platform::ScrollBars::ssBoth : platform::ScrollBars::ssVertical;
  if (scroll_bars() != bars) set_scroll_bars(bars);
  if (Fixed_Col_Count() > 0) Place_Fixed_Columns();
  f_first_visible_col = 0;
  for (int i = std::max(Fixed_Col_Count(), 0); i < columncount(); ++i)
    if (!get_column(i)->Hidden()) {
      f_first_visible_col = i;
      break;
    }
  Layout_From_First_Col();
  // A negative answer from First_Tab_Col becomes column 0, so the index is not negative.
  f_current_col = std::max(First_Tab_Col(), 0);
  // This is the last column seen with the grid scrolled fully back. Set_Last_Visible_Col does not
  // go below it, since an earlier last column would leave the start of the window without columns
  // to fill it.
  f_min_last_visible_col = f_last_visible_col;
  Build_Key_Cols();
  f_old_col = f_current_col;
  Adjust_Height();
  // The last row is held to the row count, but to at least 1, so a grid without rows still has a
  // window that starts and ends at row 1.
  f_last_visible_row = std::min(Row_After_Visible(f_first_visible_row, f_geo.Height_In_Rows - 1, Row_Count(),
                                                  [this](int r) { return Hidden_Row(r); }),
                                std::max(Row_Count(), 1));
  Set_Scroll_Ranges();
  Request_Grid_Paint();
  Paint_If_Needed();
}

void O_Custom_Grid::Set_First_Visible_Col(int col) {
  // Fixed columns and indexes outside the grid are ignored, and so is every call while all the
  // columns fit.
  if (!f_scroll_horizontal || col < Fixed_Col_Count() || col >= columncount()) return;
  f_first_visible_col = col;
  Layout_From_First_Col();
  if (col == 0) f_min_last_visible_col = f_last_visible_col;
  Request_Grid_Paint();
}

void O_Custom_Grid::Set_Last_Visible_Col(int col) {
  if (!f_scroll_horizontal) return;
  // With a minimum of 4 and nine columns, a request for 2 becomes 4 and a request for 20 becomes
  // 8. The first visible column is then worked out from this end.
  f_last_visible_col = std::min(std::max(col, f_min_last_visible_col), columncount() - 1);
  Layout_From_Last_Col();
  Request_Grid_Paint();
}

// ---------------------------------------------------------------------------------------------
// The vertical window and the scroll bars

void O_Custom_Grid::First_Visible_Row(int row) {
  if (row == f_first_visible_row) return;
  // Data rows count from 1, so a request for 0 or less shows the grid from its first row. The last
  // row is then derived from the first.
  f_first_visible_row = std::max(row, 1);
  f_last_visible_row = std::min(Row_After_Visible(f_first_visible_row, f_geo.Height_In_Rows - 1, Row_Count(),
                                                  [this](int r) { return Hidden_Row(r); }),
                                std::max(Row_Count(), 1));
  Request_Data_Paint();
  invalidate();
}

void O_Custom_Grid::Set_Last_Visible_Row(int row) {
  if (row == f_last_visible_row) return;
  f_last_visible_row = row;
  // The opposite of First_Visible_Row: the last row is given and the first follows. With ten lines
  // and no hidden rows, last row 25 gives first row 16, while last row 4 would give a row before
  // the start and is held at 1.
  f_first_visible_row =
      std::max(Row_Before_Visible(row, f_geo.Height_In_Rows - 1, [this](int r) { return Hidden_Row(r); }), 1);
  Request_Data_Paint();
  invalidate();
}

void O_Custom_Grid::Set_Scroll_Ranges() {
  int shown_cols = 0;
  for (O_Column* c : f_cols.Items())
    if (!c->Hidden()) ++shown_cols;
  auto range = [this](platform::ScrollBarKind kind, int count) {
    // With nothing to scroll the bar is disabled over a dummy range of 0 to 1. A single item gets
    // the range 1 to 2, so that the range does not shrink to one point.
    if (count == 0) {
      set_scroll_range(kind, 0, 1, 1);
      set_scroll_enabled(kind, false);
    } else {
      set_scroll_range(kind, 1, count == 1 ? 2 : count, 1);
      set_scroll_enabled(kind, true);
    }
  };
  range(platform::ScrollBarKind::sbHorizontal, shown_cols);
  range(platform::ScrollBarKind::sbVertical, Row_Count());
  set_left_scroll_bar(right2left());
}

void O_Custom_Grid::Adjust_ScrollIng() {
  if (Row_Count() > 0) set_scroll_pos(platform::ScrollBarKind::sbVertical, Current_Row());
  int shown_cols = 0;
  for (O_Column* c : f_cols.Items())
    if (!c->Hidden()) ++shown_cols;
  if (shown_cols == 0) return;
  const int max = shown_cols == 1 ? 2 : shown_cols;
  // Right to left the position is mirrored. Of five shown columns, the first is position 1 left to
  // right and 5 right to left, and the last is 5 and 1. The maximum must match the one
  // Set_Scroll_Ranges sets, including 2 for a single column.
  set_scroll_pos(platform::ScrollBarKind::sbHorizontal,
                 right2left() ? max - f_current_col : f_current_col + 1);
}

// ---------------------------------------------------------------------------------------------
// Repaint requests

void O_Custom_Grid::Paint_If_Needed() {
  // A window cannot be drawn on outside its paint event here, so both kinds of request end in an
  // invalidation; the paint itself draws only the shown rows.
  if (f_paint_grid == '1' || f_paint_data == '1') {
    f_paint_grid = '0';
    f_paint_data = '0';
    invalidate();
  }
}

void O_Custom_Grid::Paint_Row(int row) {
  if (columncount() == 0 || Hidden_Row(row)) return;
  // The row only decides whether a repaint is worth asking for; the request then covers the whole
  // grid. The test reaches one row past the last visible one.
  if (row >= f_first_visible_row && row <= f_last_visible_row + 1) invalidate();
}

void O_Custom_Grid::Paint_Cell(const O_Column& column, int row) {
  if (row >= f_first_visible_row && row <= f_last_visible_row + 1 && !column.Hidden()) invalidate();
}

void O_Custom_Grid::Paint_Footer(const O_Column& column) {
  if (f_geo.Footer_Draw) invalidate();
}

void O_Custom_Grid::Paint_Header(const O_Column& column) {
  invalidate();
}

void O_Custom_Grid::Set_Cell_Color(O_Column& column, int row, platform::Color color) {
  // A row without cell info is passed over, and an unchanged colour asks for no repaint, so
  // setting the same colour repeatedly costs nothing.
  if (O_Cell_Info* info = column.Get_Cell_Info(row); info != nullptr && info->Color != static_cast<T_Color>(color)) {
    info->Color = color;
    Paint_Cell(column, row);
  }
}

void O_Custom_Grid::Set_row_Color(int row, platform::Color color) {
  for (O_Column* c : f_cols.Items())
    if (O_Cell_Info* info = c->Get_Cell_Info(row)) info->Color = color;
  // One repaint after the loop serves all the cells, which is why the colours are set directly and
  // not through Set_Cell_Color.
  invalidate();
}

// ---------------------------------------------------------------------------------------------
// Painting

void O_Custom_Grid::paint(Canvas& canvas) {
  // The background goes down first, so whatever no cell covers keeps this colour.
  Fill_Rect_Color(canvas, client_rect(), Grid_Background);
  Paint_Grid(canvas);
}

void O_Custom_Grid::Paint_Grid(Canvas& canvas) {
  Paint_Direction_Scope directions;
  // Counts the data cells of this one paint, blank lines included; Paint_Col_visible_Cell adds to
  // it.
  f_painted_cells = 0;
  if (f_geo.show_title) {
    const Rect client = client_rect();
    const Rect band{client.left, client.top, client.right, client.top + O_Grid_Geometry::Title_Height};
    // The bold style is set on a copy, so the canvas font is not changed for the cells that
    // follow.
    platform::Font font = canvas.font();
    font.set_style(platform::FontStyle::fsBold, true);
    Fill_Rect_Color(canvas, band, Title_Color);
    Draw_Text_In_Rect(canvas, band, Language() == Get_Lang1() ? Caption().AText() : Caption().LText(), '0',
                      Language(), 2, &font);
  }
  if (columncount() == 0) return;
  const int fixed = std::max(Fixed_Col_Count(), 0);
  for (int i = std::max(f_first_visible_col, fixed); i <= f_last_visible_col && i < columncount(); ++i)
    Paint_Col(canvas, *get_column(i));
  // The fixed columns last, over the scrolled ones.
  for (int i = 0; i < fixed && i < columncount(); ++i) Paint_Col(canvas, *get_column(i));
}

void O_Custom_Grid::Paint_Col(Canvas& canvas, const O_Column& column) {
  if (column.Hidden() || column.Line_No() > f_geo.Max_Lines) return;
  Paint_Col_Header(canvas, column);
  // Every line of the window is visited, also those past the last row, which are drawn as blank
  // cells.
  for (int k = 1; k <= f_geo.Height_In_Rows; ++k) Paint_Col_visible_Cell(canvas, column, k);
  Paint_Col_Footer(canvas, column);
}

void O_Custom_Grid::Paint_Col_Header(Canvas& canvas, const O_Column& column) {
  if (column.Header_Draw == '0') return;
  platform::Color color = Header_Color_Forced == '1' ? Header_Color : column.Head_Color;
  // The handler runs after the colour has been read but before the caption, font and alignment
  // are. A new Head_Color set there shows at the next paint, the others at this one. A column with
  // its header switched off does not fire the event.
  if (column.On_Paint_Header) column.On_Paint_Header(const_cast<O_Column&>(column));
  // The header of the current column is marked only while the cursor is in a grid of several
  // lines, and this colour wins even over a forced one.
  if (f_in_grid == '1' && get_column(f_current_col) == &column && f_geo.Max_Lines > 1)
    color = Current_Header_Color;
  const Rect r = Header_Rect(column);
  Paint_Grid_Cell(canvas, r, color, column.Ctrl_Caption(Language()), Language(), T_Control_Type::IS_EDIT,
                  alignment_kind(column.Header_Alignment), &column.Head_Font, '0', '0', '1', '0', '0', '0');
}

std::string O_Custom_Grid::Cell_Display_Text(const O_Column& column, int row) {
  // A row holding a code the user may not see shows none of its content.
  if (Row_Is_Secured(row) && column.Counter() != '1') return "*****";
  auto& col = const_cast<O_Column&>(column);
  const O_Value& stored = col.Get_Cell_Value(Language(), row);
  const O_Value* shown = &stored;
  // The display step may change the value it is given, so it works on a copy and the stored cell
  // stays as it is. The copy is declared out here because shown points into it until the text is
  // made.
  std::unique_ptr<O_Value> copy;
  if (col.Has_Display_Step()) {
    copy = O_Value::Create(stored.Data_Type());
    copy->Assign(&stored);
    col.Do_Display_Data(row, *copy);
    shown = copy.get();
  }
  std::string text;
  switch (shown->Data_Type()) {
    case T_Data_Type::IS_NUMBER:
      text = col.F_Thousand_Separator ? Num2Thousands_Text(col.Decimals(), false, shown->AsNum())
                                      : Num2Fixed_Text(col.Decimals(), shown->AsNum());
      break;
    case T_Data_Type::IS_MEMO:
      text = shown->Text();
      break;
    case T_Data_Type::IS_DATE:
      // As the column's date edit shows it.
      if (const auto* date = dynamic_cast<const O_Date_Column*>(&column))
        text = Date_To_Layout(shown->AsText(), date->Date_Format(), date->Century_On());
      else
        text = shown->AsText();
      break;
    default:
      text = shown->AsText();
      break;
  }
  // Emptiness is judged on the value's own text, not on the formatted one, so decimals and
  // separators do not affect the test.
  if (col.Clear_Empty_Cell == '1' && col.Format().empty_text(shown->AsText())) text.clear();
  return text;
}

namespace {

// An image cell: its picture at its own size, centred and cut at the cell's edges, or stretched
// over the cell when the column stretches.
void Paint_Image_Cell(Canvas& canvas, const Rect& r, O_Image_Column& column, int row) {
  T_Stream* stream = column.Get_Cell_Val(row).Asstream();
  // A cell without a picture, or with bytes that do not load as one, shows only the colour already
  // filled in by the caller.
  if (stream == nullptr || stream->Bytes().empty()) return;
  const std::string& bytes = stream->Bytes();
  platform::Bitmap picture;
  if (!picture.load_from_bytes(platform::Bytes(bytes.begin(), bytes.end())) || picture.empty()) return;
  const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (column.Stretch) {
    canvas.stretch_draw(inner, picture);
    return;
  }
  // The clip is put back afterwards, since the same canvas goes on to draw other cells, which
  // would otherwise be cut to this one.
  const bool had_clip = canvas.has_clip();
  const Rect old_clip = canvas.clip_rect();
  canvas.set_clip_rect(inner);
  // With inner edges 1 and 99, a picture 40 wide starts at 30. One 140 wide starts at -20 and
  // loses the same amount on both sides to the clip.
  canvas.draw((inner.left + inner.right - picture.width()) / 2, (inner.top + inner.bottom - picture.height()) / 2,
              picture);
  if (had_clip)
    canvas.set_clip_rect(old_clip);
  else
    canvas.clear_clip();
}

}  // namespace

void O_Custom_Grid::Paint_Col_visible_Cell(Canvas& canvas, const O_Column& column, int order) {
  if (column.Hidden() || column.Line_No() > f_geo.Max_Lines || order < 1 || order > f_geo.Height_In_Rows)
    return;
  const Rect r = Visible_Cell_Rect(column, order);
  const int row = Data_Row_Of(order);
  // Lines past the last row keep the column's plain colour (no alternating shade).
  platform::Color color = row == 0 ? column.Cell_Color : column.Get_Paint_Color(row);
  T_Control_Type kind = column.Ctrl_Type();
  std::string text;
  T_Logic checked = '0';
  if (row == 0) {
    // A blank line is drawn as a plain edit cell, so that a tick box, button or picture column
    // shows none of these where there is no row.
    kind = T_Control_Type::IS_EDIT_COLUMN;
  } else {
    text = Cell_Display_Text(column, row);
    if (kind == T_Control_Type::IS_CHECK_COLUMN) {
      // The tick is drawn from the flag, so the text is cleared; otherwise the stored digit would
      // be drawn as well.
      checked = text == "1" ? '1' : '0';
      text.clear();
    }
  }
  ++f_painted_cells;
  if (kind == T_Control_Type::IS_IMAGE_COLUMN) {
    Fill_Rect_Color(canvas, r, color);
    if (auto* image = dynamic_cast<O_Image_Column*>(const_cast<O_Column*>(&column)); image && row > 0)
      Paint_Image_Cell(canvas, r, *image, row);
  } else {
    // Blank lines pass as enabled. Inactive rows do not, and that includes the rows Secure_Row has
    // switched off.
    const T_Logic enabled = row == 0 || Get_Active_Row(row) == '1' ? '1' : '0';
    Paint_Grid_Cell(canvas, r, color, text, Language(), kind, alignment_kind(column.Cell_Alignment),
                    &column.Cell_Font, '0', '0', enabled, checked, column.Counter() == '1' ? '1' : '0',
                    F_Cell_Has_Frame);
  }
  // This event comes after the cell is drawn, so a handler can draw over it, while the header and
  // footer events come before. It also fires for blank lines.
  if (column.On_Paint_Cell) column.On_Paint_Cell(const_cast<O_Column&>(column));
}

void O_Custom_Grid::Paint_Col_Footer(Canvas& canvas, const O_Column& column) {
  // The grid's switch removes the whole footer, while a column's own switch only empties its text:
  // the box is still drawn and the event still fires.
  if (!f_geo.Footer_Draw) return;
  auto& col = const_cast<O_Column&>(column);
  if (col.On_Paint_Footer) col.On_Paint_Footer(col);
  const int top = f_geo.Footer_Top(column.Line_No());
  const Rect r{column.Left, top, column.Left + column.Width + 1, top + f_geo.Footer_Height};
  std::string text;
  if (column.Footer_Draw != '0') {
    if (column.Summed() == '1') {
      const long double total = col.Footer_Total();
      text = column.F_Thousand_Separator ? Num2Thousands_Text(column.Decimals(), false, total)
                                         : Num2Fixed_Text(column.Decimals(), total);
    } else {
      text = column.Footer_Caption.Get(Language());
    }
  }
  const platform::Color color = Footer_Color_Forced == '1' ? Footer_Color : platform::clBtnFace;
  if (column.Ctrl_Type() == T_Control_Type::IS_NUM_COLUMN && !text.empty()) {
    // The footer font must be on the canvas before the text is measured, or the width would be
    // that of another font.
    canvas.set_font(column.Footer_Font);
    const int w = canvas.text_width(text);
    // A total that does not fit shows as a run of asterisks.
    if (w > r.width() - 1) text = std::string(static_cast<std::size_t>(std::max(w, 1)), '*');
  }
  Paint_Grid_Cell(canvas, r, color, text, Language(), T_Control_Type::IS_EDIT,
                  alignment_kind(column.Footer_Alignment), &column.Footer_Font, '0', '0', '1', '0',
                  column.Footer_3d, '1');
}

}  // namespace zyl
