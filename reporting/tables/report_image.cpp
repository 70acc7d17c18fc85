/*
 * Draws a mock-up of a report table on a form: labels above it, column titles and sample rows,
 * with placeholder text where a data or group cell is empty. Lists of strings describe it, one
 * entry per column or row, and a row's cells are separated by ";". Calc_Columns_Width turns the
 * given widths into F_Cols_Widths whenever the table width, column count or width list changes,
 * and Cell_Rect builds each cell from these for either reading direction. Painting works from the
 * stored fields alone, so setters can come in almost any order. Place_Report_Image makes a ready
 * picture from a declaration and enlarges the form to hold it.
 */
#include "reporting/tables/report_image.h"

#include <algorithm>
#include <charconv>

#include "controls/painting.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/canvas.h"

namespace zyl {
namespace {

// The whole trimmed text must be a number: "12px", an empty text and a number too large for int
// all give 0. Callers use that 0 as "no width given" or "row not shown".
int Int_Of(const std::string& text) {
  const std::string t = Trim_Text(text);
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return (ec == std::errc() && end == t.data() + t.size()) ? v : 0;
}

// Empty cells are kept, because a cell's position is its column: "a;;b" gives three cells, "a;"
// gives two and an empty line gives one.
T_Strings Split_Cells(const std::string& line) {
  T_Strings cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(';', start);
    cells.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return cells;
}

// The static string lets callers bind a reference even for an index out of range, so short lists
// read as empty texts. A reference to a real line is good only while its list is unchanged.
const std::string& Line_At(const T_Strings& lines, int i) {
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : empty;
}

}  // namespace

O_Custom_Report_Image::O_Custom_Report_Image(platform::Component* owner) : O_Image(owner) {
  F_Table_Header_Font.set_name("Arabic Transparent");
  F_Table_Header_Font.set_size(9);
  F_Table_Header_Font.set_color(platform::clBlack);
  F_Table_Header_Font.set_styles(static_cast<int>(platform::FontStyle::fsBold));
}

// Setters store a value only when it differs, then repaint (texts only when they are the shown
// language's).

void O_Custom_Report_Image::Table_Top(int v) {
  if (v == F_Table_Top) return;
  F_Table_Top = v;
  Repaint();
}

void O_Custom_Report_Image::Table_Width(int v) {
  if (v == F_Table_Width) return;
  F_Table_Width = v;
  // Must come before the repaint, since the cells are placed from the calculated widths.
  Calc_Columns_Width();
  Repaint();
}

void O_Custom_Report_Image::Column_Count(int v) {
  if (v == F_Column_Count) return;
  F_Column_Count = v;
  Calc_Columns_Width();
  Repaint();
}

void O_Custom_Report_Image::Cols_AText(const T_Strings& v) {
  if (v == F_Cols_AText) return;
  F_Cols_AText = v;
  if (Language() == Get_Lang1()) Repaint();
}

void O_Custom_Report_Image::Cols_LText(const T_Strings& v) {
  if (v == F_Cols_LText) return;
  F_Cols_LText = v;
  if (Language() != Get_Lang1()) Repaint();
}

void O_Custom_Report_Image::Cols_Width(const T_Strings& v) {
  if (v == F_Cols_Width) return;
  F_Cols_Width = v;
  Calc_Columns_Width();
  Repaint();
}

void O_Custom_Report_Image::Table_Header_Height(int v) {
  if (v == F_Table_Header_Height) return;
  F_Table_Header_Height = v;
  Repaint();
}

void O_Custom_Report_Image::Table_Header_Color(T_Color v) {
  if (v == F_Table_Header_Color) return;
  F_Table_Header_Color = v;
  Repaint();
}

// Name, style, size and colour are forced to the values the constructor sets, so the caller's
// choice of these has no effect. The font is taken by value because it is altered here.
void O_Custom_Report_Image::Table_Header_Font(platform::Font font) {
  font.set_name("Arabic Transparent");
  font.set_styles(static_cast<int>(platform::FontStyle::fsBold));
  font.set_size(9);
  font.set_color(platform::clBlack);
  if (font.same_as(F_Table_Header_Font)) return;
  F_Table_Header_Font.assign(font);
  Repaint();
}

void O_Custom_Report_Image::Rows_Data_Font(const platform::Font& font) {
  if (font.same_as(F_Rows_Data_Font)) return;
  F_Rows_Data_Font.assign(font);
  Repaint();
}

void O_Custom_Report_Image::Rows_Group_Font(const platform::Font& font) {
  if (font.same_as(F_Rows_Group_Font)) return;
  F_Rows_Group_Font.assign(font);
  Repaint();
}

void O_Custom_Report_Image::Rows_Count(int v) {
  if (v == F_Rows_Count) return;
  F_Rows_Count = v;
  Repaint();
}

void O_Custom_Report_Image::Row_Height(int v) {
  if (v == F_Row_Height) return;
  F_Row_Height = v;
  Repaint();
}

void O_Custom_Report_Image::Rows_AText(const T_Strings& v) {
  if (v == F_Rows_AText) return;
  F_Rows_AText = v;
  if (Language() == Get_Lang1()) Repaint();
}

void O_Custom_Report_Image::Rows_LText(const T_Strings& v) {
  if (v == F_Rows_LText) return;
  F_Rows_LText = v;
  if (Language() != Get_Lang1()) Repaint();
}

// Unlike the other setters it neither compares nor repaints, so a new order shows at the next
// paint. If the list becomes shorter than F_Current_Rows_Order, paint falls back to the rows' own
// order.
void O_Custom_Report_Image::Rows_Order(const T_Strings& v) {
  F_Rows_Order = v;
}

void O_Custom_Report_Image::Rows_Types(const T_Strings& v) {
  if (v == F_Rows_Types) return;
  F_Rows_Types = v;
  Repaint();
}

// -1 stands for the rows' own order. An index beyond Rows_Order is ignored, so the list of orders
// must be set before one is chosen.
void O_Custom_Report_Image::Current_Rows_Order(int v) {
  if (v < -1 || v >= static_cast<int>(F_Rows_Order.size()) || v == F_Current_Rows_Order) return;
  F_Current_Rows_Order = v;
  Repaint();
}

void O_Custom_Report_Image::Hor_Lines(T_Logic v) {
  if (v == F_Hor_Lines) return;
  F_Hor_Lines = v;
  Repaint();
}

void O_Custom_Report_Image::Ver_Lines(T_Logic v) {
  if (v == F_Ver_Lines) return;
  F_Ver_Lines = v;
  Repaint();
}

void O_Custom_Report_Image::Header_Labels(std::vector<std::pair<std::string, std::string>> labels) {
  F_Header_Labels = std::move(labels);
  Repaint();
}

void O_Custom_Report_Image::loaded() {
  O_Image::loaded();
  // Done after the base has finished, so the widths rest on the final values of the fields.
  Calc_Columns_Width();
}

void O_Custom_Report_Image::Calc_Columns_Width() {
  // Given widths stand; the columns without one share what is left of the table, and the last
  // column takes the remainder of the integer division.
  F_Cols_Widths.clear();
  int known = 0;
  int unknown = 0;
  for (int j = 0; j < F_Column_Count; ++j) {
    const int w = Int_Of(Line_At(F_Cols_Width, j));
    if (w > 0)
      known += w + F_Col_Gap;
    else
      ++unknown;
    F_Cols_Widths.push_back(w);
  }
  // Nothing is shared out when each column has a width or the given ones already fill the table;
  // in the second case columns without a width stay at 0.
  if (unknown == 0 || known >= F_Table_Width) return;
  // With a table of 401, a gap of 2 and one given width of 100 among three columns, known is 102
  // and the share (401 - 102 - 4) / 2 = 147. The last column then gets 401 - 251 - 2 = 148, so the
  // columns fill the table exactly.
  const int share = (F_Table_Width - known - unknown * F_Col_Gap) / unknown;
  int sum = 0;
  const int count = static_cast<int>(F_Cols_Widths.size());
  for (int k = 1; k <= count; ++k) {
    int& w = F_Cols_Widths[static_cast<std::size_t>(k - 1)];
    if (w <= 0) w = share;
    if (k == count) w = F_Table_Width - sum - F_Col_Gap;
    sum += w + F_Col_Gap;
  }
}

int O_Custom_Report_Image::Column_Width(int i) const {
  return i >= 0 && i < static_cast<int>(F_Cols_Widths.size()) ? F_Cols_Widths[static_cast<std::size_t>(i)] : 0;
}

// Centres the table in the picture; a table wider than the client area starts left of it, at a
// negative place.
int O_Custom_Report_Image::Table_Left() const {
  return (client_width() - F_Table_Width) / 2;
}

int O_Custom_Report_Image::Table_Right() const {
  return Table_Left() + F_Table_Width;
}

platform::Rect O_Custom_Report_Image::Cell_Rect(int i, int y, int h) const {
  // The distance from the table's starting edge: one gap, then each earlier column with its gap.
  // Widths 100 and 50 with a gap of 2 put column 1 at 2 + 102 = 104.
  int x = F_Col_Gap;
  for (int j = 0; j < i; ++j) x += Column_Width(j) + F_Col_Gap;
  const int table_left = Table_Left(), table_right = Table_Right();
  const int w = Column_Width(i);
  // The bottom is the last row of pixels inside the cell, which is why paint adds 1 when it passes
  // a cell on as an area to fill.
  platform::Rect r{0, y, 0, y + h - 1};
  if (right2left()) {
    // Read from right to left, the distance counts from the right edge, so column 0 is the
    // rightmost. Columns that run over the left edge are cut there, and one wholly beyond it
    // shrinks to no width.
    r.left = table_right - x - w;
    r.right = r.left + w;
    if (r.right < table_left + F_Col_Gap) {
      r.left = r.right = table_left + F_Col_Gap;
    } else if (r.left < table_left + F_Col_Gap) {
      r.left = table_left + F_Col_Gap;
    }
  } else {
    r.left = table_left + x;
    // A column starting beyond the right edge shrinks to no width, and one that only crosses it is
    // cut at the edge.
    if (r.left > table_right) {
      r.left = r.right = table_left;
    } else {
      r.right = std::min(r.left + w - 1, table_right);
    }
  }
  return r;
}

// Draws on the side facing the next column, right in Latin and left otherwise. Callers leave out
// the last column, where the table's own border stands.
void O_Custom_Report_Image::Draw_Ver_Line(platform::Canvas& canvas, const platform::Rect& cell) const {
  const int x = Language() == T_Language::LATIN ? cell.right : cell.left;
  Draw_Line_Color(canvas, {x, cell.top}, {x, cell.bottom + 1}, platform::clBlack);
}

void O_Custom_Report_Image::paint(platform::Canvas& canvas) {
  O_Image::paint(canvas);
  const T_Language language = Language();
  const bool latin = language == T_Language::LATIN;
  const int table_left = Table_Left(), table_right = Table_Right();
  // The brush belongs to the canvas and its style is changed below, so it is kept here and put
  // back at the end.
  const platform::BrushStyle keep_style = canvas.brush().style;

  // The page header's labels, two to a line, each with a stand-in for its value.
  const int half = (table_right - table_left) / 2;
  for (std::size_t k = 0; k < F_Header_Labels.size(); ++k) {
    const int line = static_cast<int>(k / 2), side = static_cast<int>(k % 2);
    // The lines are stacked upwards from the table's top. Three labels make (3 + 1) / 2 = 2 lines:
    // the first pair starts two label heights above the table, the third label one height above
    // it.
    const int top = F_Table_Top - static_cast<int>((F_Header_Labels.size() + 1) / 2 - line) * kLabel_Height;
    const int left = latin ? table_left + side * half : table_right - (side + 1) * half;
    const std::string& label = latin ? F_Header_Labels[k].second : F_Header_Labels[k].first;
    canvas.brush().style = platform::BrushStyle::bsClear;
    Draw_Text_In_Rect(canvas, {left, top, left + half, top + kLabel_Height}, label + " mmmmm", LOGIC_FALSE, language,
                      latin ? 0 : 1, &F_Rows_Group_Font);
  }

  // The header.
  Fill_Rect_Color(canvas, {table_left, F_Table_Top, table_right, F_Table_Top + F_Table_Header_Height},
                  Gray_Color);
  for (int i = 0; i < F_Column_Count; ++i) {
    const platform::Rect cell = Cell_Rect(i, F_Table_Top + 1, F_Table_Header_Height - 2).offset(0, 1);
    // Silver cells go over the gray band, so the band shows through as the gaps and frame between
    // the titles.
    Fill_Rect_Color(canvas, {cell.left, cell.top, cell.right + 1, cell.bottom + 1}, Silver_Color);
    const std::string& title = Line_At(latin ? F_Cols_LText : F_Cols_AText, i);
    Draw_Text_In_Rect(canvas, {cell.left, cell.top, cell.right + 1, cell.bottom + 1}, title, LOGIC_FALSE, language, 2,
                      &F_Table_Header_Font);
    if (F_Ver_Lines == LOGIC_TRUE && i < F_Column_Count - 1) Draw_Ver_Line(canvas, cell);
  }

  // The sample rows.
  const bool own_order =
      F_Current_Rows_Order < 0 || F_Current_Rows_Order >= static_cast<int>(F_Rows_Order.size());
  const T_Strings order = own_order ? T_Strings{} : Split_Cells(Line_At(F_Rows_Order, F_Current_Rows_Order));
  for (int r = 0; r < F_Rows_Count; ++r) {
    // The place a row is drawn at, counted from 1. An order such as "2;0;1" puts row 0 second,
    // leaves row 1 out and puts row 2 first; a cell that is not a number also reads as 0 and hides
    // its row.
    int slot = r + 1;
    if (!own_order) slot = r < static_cast<int>(order.size()) ? Int_Of(order[static_cast<std::size_t>(r)]) : r;
    if (slot == 0) continue;
    std::string type = Upper_Text(Trim_Text(Line_At(F_Rows_Types, r)));
    if (type.empty()) type = "DATA";
    const bool group = type == "GROUP", total = type == "TOTAL";
    const int t = F_Table_Top + F_Table_Header_Height + F_Row_Height * (slot - 1);
    const t_font& font = group ? F_Rows_Group_Font : F_Rows_Data_Font;
    T_Strings texts = Split_Cells(Line_At(latin ? F_Rows_LText : F_Rows_AText, r));
    // Filled up to the column count, so the loop below can index a cell for each column even when
    // the line is short or empty.
    if (static_cast<int>(texts.size()) < F_Column_Count) texts.resize(static_cast<std::size_t>(F_Column_Count));

    // A group row has one text, in the first column's cell, which is stretched below to the
    // table's far edge.
    const int columns = group ? std::min(1, F_Column_Count) : F_Column_Count;
    for (int i = 0; i < columns; ++i) {
      platform::Rect cell = Cell_Rect(i, t, F_Row_Height - 1);
      std::string text = texts[static_cast<std::size_t>(i)];
      const bool blank = Trim_Text(text).empty();
      if (blank && !total) text = "mmmmm";  // stands for a value in data and group rows
      if (group) {
        if (latin)
          cell.right = table_right;
        else
          cell.left = table_left;
      }
      canvas.brush().style = platform::BrushStyle::bsClear;
      Draw_Text_In_Rect(canvas, {cell.left, cell.top, cell.right + 1, cell.bottom + 1}, text, LOGIC_FALSE, language,
                        latin ? 0 : 1, &font);
      if (type == "DATA" && F_Ver_Lines == LOGIC_TRUE && i < F_Column_Count - 1) Draw_Ver_Line(canvas, cell);
      if (total && !blank) {
        // Marks the sum with a line above it; with horizontal lines on, the line under the row
        // before already does this.
        if (F_Hor_Lines == LOGIC_FALSE) Draw_Line_Color(canvas, {cell.left, t}, {cell.right, t}, platform::clBlack);
        if (F_Ver_Lines == LOGIC_TRUE) {
          if (i < F_Column_Count - 1) Draw_Ver_Line(canvas, cell);
          // Draw_Ver_Line covers only the side facing the next column, so the line of the column
          // before closes the other side. Empty total cells get neither.
          if (i > 0) Draw_Ver_Line(canvas, Cell_Rect(i - 1, t, F_Row_Height - 1));
        }
      }
    }
    // The outer borders are drawn row by row, so they reach only as far as the rows that are
    // shown.
    if (F_Ver_Lines == LOGIC_TRUE) {
      Draw_Line_Color(canvas, {table_left, t}, {table_left, t + F_Row_Height}, platform::clBlack);
      Draw_Line_Color(canvas, {table_right, t}, {table_right, t + F_Row_Height}, platform::clBlack);
    }
    if (F_Hor_Lines == LOGIC_TRUE || (F_Ver_Lines == LOGIC_TRUE && total))
      Draw_Line_Color(canvas, {table_left, t + F_Row_Height}, {table_right, t + F_Row_Height}, platform::clBlack);
  }
  canvas.brush().style = keep_style;
}

O_Report_Image* Place_Report_Image(platform::Form& form, const T_Report_Image_Decl& decl) {
  constexpr int kMargin = 8, kTop = 6;
  auto* image = new O_Report_Image(&form);
  image->set_name("O_Report_Image1");
  image->set_parent(&form);
  const int width = std::max(form.client_width() - 2 * kMargin, 100);
  const int rows = static_cast<int>(decl.Rows_Types.size());
  // Two labels share a line and an odd one gets its own, the same rounding as in paint: three
  // labels reserve two lines.
  const int labels = static_cast<int>(decl.Header_Labels.size() + 1) / 2 * O_Custom_Report_Image::kLabel_Height;
  const int height = kTop + labels + image->Table_Header_Height() + rows * image->Row_Height() + kTop;
  // Placed right under the form's present client area, so the height must be read before the form
  // is enlarged below.
  image->set_bounds(kMargin, form.client_height(), width, height);
  image->Table_Top(kTop + labels);
  image->Header_Labels(decl.Header_Labels);
  // Narrower than the picture by a margin on both sides: a width of 584 gives a table of 568,
  // which Table_Left centres at 8.
  image->Table_Width(width - 2 * kMargin);
  T_Strings atext, ltext;
  for (const auto& [a, l] : decl.Columns) {
    atext.push_back(a);
    ltext.push_back(l);
  }
  image->Column_Count(static_cast<int>(decl.Columns.size()));
  image->Cols_Width(decl.Cols_Width);
  image->Cols_AText(atext);
  image->Cols_LText(ltext);
  // Empty cells: the picture shows placeholders in data and group rows, nothing in total rows.
  image->Rows_Count(rows);
  image->Rows_Types(decl.Rows_Types);
  image->Rows_AText(T_Strings(static_cast<std::size_t>(rows)));
  image->Rows_LText(T_Strings(static_cast<std::size_t>(rows)));
  image->Ver_Lines(LOGIC_TRUE);
  // Called by hand, since this picture is built in code; it works out the widths once more from
  // the finished settings.
  image->loaded();
  // The form grows by the picture's height and one margin, so its existing controls keep their
  // places above it.
  form.set_client_size(form.client_width(), form.client_height() + height + kMargin);
  return image;
}

}  // namespace zyl
