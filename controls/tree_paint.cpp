// Painting the tree's rows (lines, glyphs and texts in the reading direction) and printing the tree.

#include "controls/tree.h"

#include <algorithm>
#include <string>

#include "controls/painting.h"
#include "controls/pictures.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/keys.h"
#include "platform/ui/printer.h"

namespace zyl {

// --- painting

void O_CustomTree::paint(platform::Canvas& canvas) {
  // The order matters: colour first, then the picture over it, then the grid's cells.
  // Fill_Row_Background leaves a cell alone when the tree is transparent or has a picture, so what
  // is laid here shows through the rows.
  if (!F_Transparent) {
    canvas.brush().color = color();
    canvas.brush().style = platform::BrushStyle::bsSolid;
    canvas.fill_rect(client_rect());
  }
  if (!f_background_bitmap.empty()) Draw_Bitmap_In_Rect(client_rect(), canvas, &f_background_bitmap, LOGIC_TRUE);
  set_fill_background(false);  // filled above, or left to the picture or the parent
  platform::DrawGrid::paint(canvas);
}

// The grid may ask for a row that has no node, as in an empty tree; such a cell gets its
// background and nothing else, because GetVisibleNode throws for a row outside 0 to FExpandCount -
// 1.
void O_CustomTree::draw_cell(platform::Canvas& canvas, int, int row, const platform::Rect& rect, unsigned) {
  Fill_Row_Background(canvas, rect, false);
  if (ItemCount() == 0 || row < 0 || row >= FRootNode->FExpandCount) return;
  Draw_Node_Row(canvas, GetVisibleNode(row), rect, row == this->row(), false);
}

// Draws one row for the screen and for Print_Tree alike. The rectangle r shrinks from the reading
// side as the row is built: lines first, then the glyph, and the text takes what remains. Printing
// leaves out the selection bar and does not depend on the client width for its frame.
void O_CustomTree::Draw_Node_Row(platform::Canvas& canvas, O_TreeNode* node, const platform::Rect& cell,
                                 bool current, bool printing) {
  Fill_Row_Background(canvas, cell, printing);
  if (current && !printing) Fill_Rect_Color(canvas, {0, cell.top, client_width() - 2, cell.bottom}, FSelected_Node_Color);
  platform::Rect r = cell;
  const int h = f_row_height / 2;
  const int w = Glyph_Width();
  const bool ltr = F_Direction != 0;
  // Horizontal distances from a line are multiplied by d, so one formula serves both directions:
  // +1 moves right, -1 moves left.
  const int d = ltr ? 1 : -1;
  // Distance of a level's vertical line from the starting edge. With a row height of 20 and a
  // glyph 16 wide, h is 10 and each level adds 10 + 8 + 2, so levels 1, 2 and 3 stand at 10, 30
  // and 50.
  auto step = [&](int level) { return h + (level - 1) * (h + w / 2 + 2); };
  auto x_of = [&](int level) { return ltr ? r.left + step(level) : r.right - step(level); };
  const int mid = r.top + (r.bottom - r.top) / 2;
  // The font must be set before the text height is measured, since t decides the height of the
  // glyph box and where the line under an open node begins.
  canvas.font().assign(font());
  const int t = canvas.text_height("0");

  // Lines.
  const platform::Pen keep = canvas.pen();
  canvas.pen().color = platform::clBlack;
  canvas.pen().width = 1;
  canvas.pen().style = FDottedLine ? platform::PenStyle::psDot : platform::PenStyle::psSolid;
  auto has_next = [](const O_TreeNode* n) { return n->FParent && n->GetNodeOrder() < n->FParent->Count() - 1; };
  // An ancestor's line crosses this row only when that ancestor has a later sibling to lead to.
  // The root is left out: it has no parent and no line of its own.
  for (const O_TreeNode* a = node->FParent; a && a->FParent; a = a->FParent)
    if (has_next(a)) {
      canvas.move_to(x_of(a->Level()), r.top);
      canvas.line_to(x_of(a->Level()), r.bottom);
    }
  const int x = x_of(node->Level());
  canvas.move_to(x, r.top);
  // The last son's line stops at the middle, which makes a corner; otherwise it runs on to the
  // next sibling.
  canvas.line_to(x, has_next(node) ? r.bottom : mid);
  canvas.move_to(x, mid);
  canvas.line_to(x + d * h, mid);
  if (node->HasChildren() && node->FState) {
    // This offset equals one level in step(), so the piece below an open node's glyph meets the
    // lines of its sons in the next row.
    const int cx = x + d * (h + w / 2 + 2);
    canvas.move_to(cx, r.bottom - (r.bottom - r.top - t - 2) / 2);
    canvas.line_to(cx, r.bottom);
  }
  canvas.pen() = keep;
  if (ltr)
    r.left = x + d * h;
  else
    r.right = x + d * h;

  // Glyph.
  canvas.font().set_style(platform::FontStyle::fsBold, current && FBoldOnSelect == LOGIC_TRUE);
  // Leaves a box of about the text height plus 2, centred in the row: a row 20 high with text 14
  // high gives v = 2 and a box 16 high.
  const int v = (r.bottom - r.top - t - 2) / 2;
  platform::Rect box = ltr ? platform::Rect{r.left, r.top + v, r.left + w, r.bottom - v}
                           : platform::Rect{r.right - w, r.top + v, r.right, r.bottom - v};
  const platform::Bitmap& glyph =
      Glyph(node->HasChildren() ? (node->FState ? T_Tree_Bmp_Type::tbtOpen : T_Tree_Bmp_Type::tbtClose)
                                : T_Tree_Bmp_Type::tbtLeaf);
  // A smaller glyph keeps its size and is centred: 10 in a box of 16 moves in by 3. A larger one
  // is squeezed into the box by stretch_draw.
  if (glyph.width() < box.width()) {
    const int dx = (box.width() - glyph.width()) / 2;
    box.left += dx;
    box.right = box.left + glyph.width();
  }
  if (glyph.height() < box.height()) {
    const int dy = (box.height() - glyph.height()) / 2;
    box.top += dy;
    box.bottom = box.top + glyph.height();
  }
  canvas.stretch_draw(box, glyph);
  if (ltr)
    r.left += w;
  else
    r.right -= w;

  // Text.
  const T_Strings& texts = node->Texts();
  if (texts.empty()) return;
  std::string s;
  // Each text adds two blanks in front of the whole string and one before itself, so "A" and "B"
  // become five blanks followed by "A B".
  for (const std::string& text : texts) s = "  " + (s + " " + text);
  // The frame runs to the far edge of the client area, or of the column when that is wider and
  // scrolled.
  platform::Rect tr = ltr ? platform::Rect{r.left + 4, r.top, std::max(client_width(), cell.right) - 6, r.bottom}
                          : platform::Rect{std::min(0, cell.left) + 4, r.top, r.right - 6, r.bottom};
  if (printing) tr.right = ltr ? cell.right - 6 : tr.right;
  // Top-level nodes get the light and dark edges one way round, deeper nodes the other way. A
  // deeper node whose text starts with "-" after trimming gets no frame.
  if (node->FParent == FRootNode)
    Draw_Bevel(canvas, platform::clBtnHighlight, platform::clBtnShadow, 2, tr);
  else if (Trim_Text(s).rfind("-", 0) != 0)
    Draw_Bevel(canvas, platform::clBtnShadow, platform::clBtnHighlight, 2, tr);
  if (node->F_Color != platform::clNone) canvas.font().set_color(node->F_Color);
  Draw_Text_In_Rect(canvas, tr, s, LOGIC_FALSE, FLang, ltr ? 0 : 1, &canvas.font());
}

// --- printing

bool O_CustomTree::Print_Tree(platform::Printer& printer) {
  if (FRootNode->FExpandCount == 0) return false;
  int widest = 0;
  for (int r = 0; r < FRootNode->FExpandCount; ++r) widest = std::max(widest, GetNodeDisplayWidth(GetVisibleNode(r)));
  if (widest == 0) return false;
  FullExpand();
  // The count is read again because expanding changes it; the rows of the picture must match the
  // numbering GetVisibleNode uses now.
  const int rows = FRootNode->FExpandCount;
  const int row_h = default_row_height();
  platform::Bitmap page(widest, rows * row_h);
  for (int r = 0; r < rows; ++r)
    Draw_Node_Row(page.canvas(), GetVisibleNode(r), {0, r * row_h, widest, (r + 1) * row_h}, false, true);
  if (printer.printing()) printer.abort();
  if (!printer.begin_doc()) return false;
  const int ppi_x = platform::Screen::pixels_per_inch_x(), ppi_y = platform::Screen::pixels_per_inch_y();
  // Whole-number scale from screen to printer dots, rounded to the nearest: at 96 per inch on
  // screen, a printer of 600 gives 6 and one of 1200 gives 13.
  const int sx = (printer.pixels_per_inch_x() + ppi_x / 2) / ppi_x;
  const int sy = (printer.pixels_per_inch_y() + ppi_y / 2) / ppi_y;
  printer.canvas().stretch_draw({0, 0, widest * sx, rows * row_h * sy}, page);
  printer.end_doc();
  return true;
}

bool O_CustomTree::Print_Tree() {
  if (!platform::Printer::installed()) return false;
  return Print_Tree(platform::Printer::instance());
}

}  // namespace zyl
