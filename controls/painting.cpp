/*
 * Paints the pieces that grids, cells and captions are made of: fills, lines, frames, check marks,
 * aligned text in either reading direction, and text with shadows and graduated colours. Small
 * span-filling helpers do the line work, and the cell painters build on them, shrinking the
 * rectangle as each border is drawn so that the content stays inside. The routines draw on the
 * caller's canvas and differ in how much of its brush, pen and font they put back, so check this
 * before reordering calls. Text with effects is composed in off-screen bitmaps and laid on the
 * canvas in one step. The one shared state is a per-thread pointer to the current direction scope.
 */
#include "controls/painting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/font_texts.h"
#include "database/display_defaults.h"
#include "foundation/sys_params.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/graphics.h"

namespace zyl {

using platform::Bitmap;
using platform::Brush;
using platform::BrushStyle;
using platform::clBlack;
using platform::clBtnHighlight;
using platform::clBtnShadow;
using platform::clWhite;

namespace {

// Restores the brush (colour and style) when a routine is done.
class KeepBrush {
 public:
  // Holds its own copy of the brush, taken at construction, so it must be created before the first
  // change that has to be undone.
  explicit KeepBrush(Canvas& c) : canvas_(c), brush_(c.brush()) {}
  ~KeepBrush() { canvas_.brush() = brush_; }

 private:
  Canvas& canvas_;
  Brush brush_;
};

// Leaves the brush solid and in the given colour; callers that must not disturb the canvas wrap it
// in `KeepBrush` or restore it themselves.
void fill(Canvas& c, const Rect& r, Color color) {
  c.brush().color = color;
  c.brush().style = BrushStyle::bsSolid;
  c.fill_rect(r);
}

// One-pixel lines as filled spans, so that both ends are painted.
void hline(Canvas& c, int x0, int x1, int y, Color color) {
  // Both ends are inclusive while a rectangle's right and bottom are not, hence the added one:
  // from 3 to 7 the span is 3 to 8 and five pixels are painted. Reversed ends paint nothing.
  if (x1 < x0) return;
  fill(c, Rect{x0, y, x1 + 1, y + 1}, color);
}
void vline(Canvas& c, int x, int y0, int y1, Color color) {
  if (y1 < y0) return;
  fill(c, Rect{x, y0, x + 1, y1 + 1}, color);
}

}  // namespace

// Puts back the brush style but not the colour, which stays the one just used.
void Fill_Rect_Color(Canvas& canvas, const Rect& rect, Color color) {
  const BrushStyle style = canvas.brush().style;
  fill(canvas, rect, color);
  canvas.brush().style = style;
}

namespace {
// Points to the innermost scope alive on this thread, or to nothing. Each thread has its own, so
// the scopes need no locking.
thread_local Paint_Direction_Scope* t_direction_scope = nullptr;
}  // namespace

// Scopes nest like a stack: each remembers the one outside it and puts it back at the end. They
// must therefore end in reverse order of their creation, on the thread that made them.
Paint_Direction_Scope::Paint_Direction_Scope() : f_outer(t_direction_scope) {
  t_direction_scope = this;
}

Paint_Direction_Scope::~Paint_Direction_Scope() {
  t_direction_scope = f_outer;
}

int Paint_Direction_Scope::Direction(T_Language language) {
  const auto i = static_cast<std::size_t>(language);
  // A language value outside the table is looked up directly and not remembered. For the others a
  // negative entry means "not asked yet", so the first answer holds for the life of the scope,
  // even if the setting changes meanwhile.
  if (i >= std::size(f_direction)) return Lang_Direction(language);
  if (f_direction[i] < 0) f_direction[i] = Lang_Direction(language);
  return f_direction[i];
}

// Alignment 1 is right, 2 is centred and anything else is left. The canvas is left with a clear
// brush and, when a font is given, with that font, so callers that need the earlier brush style
// save it themselves.
void Draw_Text_In_Rect(Canvas& canvas, const Rect& rect, const std::string& text, T_Logic word_wrap,
                       T_Language language, int alignment_kind, const platform::Font* font) {
  const int direction =
      t_direction_scope != nullptr ? t_direction_scope->Direction(language) : Lang_Direction(language);
  const bool rtl = direction == 0;
  // The font goes in before the italic test and the measuring below, since both read it from the
  // canvas.
  if (font) canvas.font().assign(*font);
  unsigned flags = platform::DT_NOPREFIX | platform::DT_EXPANDTABS | platform::DT_VCENTER;
  flags |= word_wrap == '1' ? platform::DT_WORDBREAK : platform::DT_SINGLELINE;
  if (alignment_kind == 1) flags |= platform::DT_RIGHT;
  if (alignment_kind == 2) flags |= platform::DT_CENTER;
  if (rtl && alignment_kind != 2) flags |= platform::DT_RTLREADING;
  canvas.brush().style = BrushStyle::bsClear;
  // Two blanks keep the slanted last letter of right-aligned Arabic italics inside the cell.
  std::string shown = (rtl && canvas.font().italic() && alignment_kind == 1) ? "  " + text : text;
  // A code or a number inside right-to-left words ("الحساب رقم 1-01-001-0000") keeps its own order:
  // left alone, the bidirectional algorithm laid its digit groups out from the right.
  if (rtl && platform::has_right_to_left_letters(shown)) shown = platform::isolate_left_to_right_runs(shown);
  // The text keeps clear of the cell's lines, and stands in the middle of the cell's height. The
  // canvas centres only single lines, so a text that may wrap is measured and moved down by half of
  // the height it leaves free.
  Rect r = rect.inflated(-kTextMargin, 0);
  // In a cell too narrow for the margins, the text takes the full width instead of an empty
  // rectangle.
  if (r.width() <= 0) r = rect;
  if (word_wrap == '1' && !shown.empty()) {
    Rect measured = r;
    // Measures without drawing, on a copy of the rectangle because the measuring call may alter
    // it. A text 30 high in a cell 50 high starts 10 lower; a text taller than the cell stays at
    // the top, so its first lines are the ones seen.
    const int height = canvas.draw_text(shown, measured, flags | platform::DT_CALCRECT);
    if (height < r.height()) r.top += (r.height() - height) / 2;
  }
  canvas.draw_text(shown, r, flags);
}

// Fills the box spanned by the two points, both included, in whatever order they come. Points on
// one row or column give a thin line; (0,0) and (2,9) give a bar 3 wide and 10 high, not a slanted
// line.
void Draw_Line_Color(Canvas& canvas, Point p1, Point p2, Color color) {
  KeepBrush keep(canvas);
  fill(canvas,
       Rect{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x) + 1, std::max(p1.y, p2.y) + 1},
       color);
}

// Draws one side and the bottom, `n` pixels thick and inside the rectangle. With left 0, right 100
// and `n` 2, the right side covers columns 98 and 99. The bottom spans the full width, so the two
// lines meet in the corner.
void Draw_Side_Lines(Canvas& canvas, const Rect& rect, Color color, bool left, int n) {
  if (n <= 0) return;
  if (left)
    Draw_Line_Color(canvas, {rect.left, rect.top}, {rect.left + n - 1, rect.bottom - 1}, color);
  else
    Draw_Line_Color(canvas, {rect.right - n, rect.top}, {rect.right - 1, rect.bottom - 1}, color);
  Draw_Line_Color(canvas, {rect.left, rect.bottom - n}, {rect.right - 1, rect.bottom - 1}, color);
}

void Draw_Cross(Color color, const Rect& rect, Canvas& canvas) {
  const platform::Pen keep = canvas.pen();
  // The whole pen is set, mode included, so that width or style left by an earlier routine cannot
  // change the mark.
  canvas.pen() = platform::Pen{color, 1, platform::PenStyle::psSolid, platform::PenMode::pmCopy};
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // Each diagonal is three lines side by side: the diagonal itself and its two neighbours.
  canvas.move_to(l, t);
  canvas.line_to(r, b);
  canvas.move_to(l + 1, t);
  canvas.line_to(r, b - 1);
  canvas.move_to(l, t + 1);
  canvas.line_to(r - 1, b);
  // The other diagonal starts on the last column inside the rectangle, `r - 1`, and aims one
  // column past the left edge, mirroring the first one.
  canvas.move_to(r - 1, t);
  canvas.line_to(l - 1, b);
  canvas.move_to(r - 2, t);
  canvas.line_to(l - 1, b - 1);
  canvas.move_to(r - 1, t + 1);
  canvas.line_to(l, b);
  canvas.pen() = keep;
}

void Fill_Dotted(Color color, const Rect& rect, Canvas& canvas) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      // Counting from the rectangle's own corner, not the canvas's, makes the top left pixel a
      // painted one wherever the box stands. A 7 by 7 mark gets 25 of its 49 pixels.
      if (((x - rect.left) + (y - rect.top)) % 2 == 0) canvas.set_pixel(x, y, color);
    }
  }
}

// State 1 draws a cross, 2 a dotted fill, and any other value an empty box. The cell is filled
// first, then the box is built from outside to inside, so each step may overwrite shared corners
// of the one before.
void Draw_Check_Glyph(Canvas& canvas, const Rect& rect, Color color, bool enabled, int state) {
  Fill_Rect_Color(canvas, rect, color);
  KeepBrush keep(canvas);
  // Centres a box of 13 pixels: in a cell starting at 100 and 20 wide, `x0` is 103 and `x1`, the
  // last column, is 115. In a cell smaller than 13 the box reaches over its edges.
  const int x0 = rect.left + (rect.width() - 13) / 2;
  const int y0 = rect.top + (rect.height() - 13) / 2;
  const int x1 = x0 + 12, y1 = y0 + 12;
  // Outside: gray top and left, white bottom and right, silver in the two odd corners.
  hline(canvas, x0, x1, y0, Gray_Color);
  vline(canvas, x0, y0, y1, Gray_Color);
  hline(canvas, x0, x1, y1, clWhite);
  vline(canvas, x1, y0, y1, clWhite);
  canvas.set_pixel(x1, y0, Silver_Color);
  canvas.set_pixel(x0, y1, Silver_Color);
  // Inside: black top and left, silver bottom and right.
  hline(canvas, x0 + 1, x1 - 1, y0 + 1, clBlack);
  vline(canvas, x0 + 1, y0 + 1, y1 - 1, clBlack);
  hline(canvas, x0 + 1, x1 - 1, y1 - 1, Silver_Color);
  vline(canvas, x1 - 1, y0 + 1, y1 - 1, Silver_Color);
  // Leaves the two border rings untouched: 9 by 9 pixels remain, and the mark, one pixel further
  // in, is 7 by 7.
  const Rect inside{x0 + 2, y0 + 2, x1 - 1, y1 - 1};
  fill(canvas, inside, enabled ? clWhite : Silver_Color);
  const Rect mark = inside.inflated(-1, -1);
  if (state == 1) {
    if (enabled) {
      Draw_Cross(clBlack, mark, canvas);
    } else {
      // The white cross goes down first, one pixel lower and to the right, so that the gray one
      // over it looks engraved.
      Draw_Cross(clWhite, mark.offset(1, 1), canvas);
      Draw_Cross(Gray_Color, mark, canvas);
    }
  } else if (state == 2) {
    Fill_Dotted(enabled ? clBlack : Gray_Color, mark, canvas);
  }
}

void Draw_Cell_Frame(Canvas& canvas, const Rect& rect, bool three_d, Color color, bool right_to_left) {
  Fill_Rect_Color(canvas, rect, color);
  if (rect.empty()) return;
  KeepBrush keep(canvas);
  // `r` and `b` are the last column and row inside the rectangle, because the lines below include
  // both ends.
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  if (!three_d) {
    const platform::Pen pen = canvas.pen();
    canvas.pen() = platform::Pen{clBlack, 1, platform::PenStyle::psSolid, platform::PenMode::pmCopy};
    // The path returns to its first point so that all four sides are closed.
    canvas.polyline({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
    canvas.pen() = pen;
    return;
  }
  // Two rings, one inside the other, give the sunken look. Where lines meet, the later one owns
  // the corner: here the white bottom line takes the lower left corner from the gray side.
  if (!right_to_left) {
    hline(canvas, l, r, t, Gray_Color);
    vline(canvas, l, t, b, Gray_Color);
    hline(canvas, l, r, b, clWhite);
    vline(canvas, r, t, b, clWhite);
    hline(canvas, l + 1, r - 1, t + 1, clBlack);
    vline(canvas, l + 1, t + 1, b - 1, clBlack);
    hline(canvas, l + 1, r - 1, b - 1, Silver_Color);
    vline(canvas, r - 1, t + 1, b - 1, Silver_Color);
  } else {
    // The left and right sides change places.
    hline(canvas, l, r, t, Gray_Color);
    vline(canvas, r, t, b, Gray_Color);
    vline(canvas, l, t, b, clWhite);
    hline(canvas, l, r, b, clWhite);
    hline(canvas, l + 1, r - 1, t + 1, clBlack);
    vline(canvas, r - 1, t + 1, b - 1, clBlack);
    vline(canvas, l + 1, t + 1, b - 1, Gray_Color);
    hline(canvas, l + 1, r - 1, b - 1, Gray_Color);
  }
}

// Draws from the outside in: light edge, focus border, then content. With all of them, a
// left-to-right cell from (0,0) to (100,20) shrinks to (1,1)-(100,20) and then to (2,2)-(99,19).
// The brush style is restored at the end, but not the colour.
void Paint_Cell(Canvas& canvas, const Rect& rect, Color color, T_Language language, T_Control_Type kind,
                int alignment_kind, bool right_to_left, const platform::Font* font, const std::string& text,
                int state, bool enabled, bool focus, bool light_edge) {
  Rect r = rect;
  const BrushStyle style = canvas.brush().style;
  if (light_edge) {
    KeepBrush keep(canvas);
    hline(canvas, r.left, r.right - 1, r.top, clWhite);
    if (right_to_left)
      vline(canvas, r.right - 1, r.top, r.bottom - 1, clWhite);
    else
      vline(canvas, r.left, r.top, r.bottom - 1, clWhite);
    r.top += 1;
    if (right_to_left)
      r.right -= 1;
    else
      r.left += 1;
  }
  if (focus) {
    KeepBrush keep(canvas);
    // The border is first painted in the cell's colour, so the focus rectangle is drawn over a
    // known ground and not over what was there before.
    canvas.brush() = Brush{color, BrushStyle::bsSolid};
    canvas.frame_rect(r);
    canvas.draw_focus_rect(r);
    r = r.inflated(-1, -1);
  }
  switch (kind) {
    case T_Control_Type::IS_CHECK:
      Draw_Check_Glyph(canvas, r, color, enabled, state);
      break;
    // These kinds get no content here, not even a background; only the light edge and the focus
    // border are drawn for them.
    case T_Control_Type::IS_RADIO:
    case T_Control_Type::IS_COMBO:
    case T_Control_Type::IS_LIST:
      break;
    default:
      Fill_Rect_Color(canvas, r, color);
      Draw_Text_In_Rect(canvas, r, text, '0', language, alignment_kind, font);
      break;
  }
  canvas.brush().style = style;
}

void Paint_Text_Cell(Canvas& canvas, const std::string& text, const Rect& rect, const platform::Font* font,
                     Color color) {
  // Black lines on the right and at the bottom let neighbouring cells share their borders; the
  // cell adds its own light edge at the top and left.
  Draw_Side_Lines(canvas, rect, clBlack, false, 1);
  // The cell itself stays inside the two black lines.
  const Rect inner{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
  Paint_Cell(canvas, inner, color, T_Language::LATIN, T_Control_Type::IS_EDIT, 0, false, font, text, 0, true,
             false, true);
}

void Paint_Boxed_Text(Canvas& canvas, const std::string& text, const Rect& rect, int alignment_kind,
                      const platform::Font* font, Color color) {
  // Saved because drawing the text leaves the brush clear. The text rectangle is one pixel smaller
  // on each side, which keeps it off the black frame.
  const BrushStyle style = canvas.brush().style;
  Draw_Cell_Frame(canvas, rect, false, color, false);
  Draw_Text_In_Rect(canvas, rect.inflated(-1, -1), text, '0', T_Language::LATIN, alignment_kind, font);
  canvas.brush().style = style;
}

// Draws `n` rings one inside the other, `c1` on the left and top, `c2` on the right and bottom.
// The right and bottom coordinates are used as they are: a rectangle ending at 10 has its outer
// line at 10, unlike the filled frames above, which end at 9. The second path runs later and takes
// the corners both share.
void Draw_Bevel(Canvas& canvas, Color c1, Color c2, int n, const Rect& rect) {
  const platform::Pen keep = canvas.pen();
  canvas.pen().width = 1;
  canvas.pen().style = platform::PenStyle::psSolid;
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  canvas.pen().color = c1;
  for (int i = 0; i < n; ++i) canvas.polyline({{l + i, b - i}, {l + i, t + i}, {r - i, t + i}});
  canvas.pen().color = c2;
  for (int i = 0; i < n; ++i) canvas.polyline({{r - i, t + i}, {r - i, b - i}, {l + i, b - i}});
  canvas.pen() = keep;
}

void Draw_Bevel_Frame(Canvas& canvas, T_Frame_Shape shape, T_Frame_Style style, int line_width,
                      const Rect& rect, Color) {
  if (style == T_Frame_Style::bsNoFrame) return;
  // Lowered puts the shadow on the upper left and the highlight on the lower right; any other
  // style that reaches this line swaps them.
  const Color first = style == T_Frame_Style::bsLowered ? clBtnShadow : clBtnHighlight;
  const Color second = style == T_Frame_Style::bsLowered ? clBtnHighlight : clBtnShadow;
  switch (shape) {
    case T_Frame_Shape::bsBox:
      Draw_Bevel(canvas, first, second, line_width, rect);
      break;
    case T_Frame_Shape::bsFrame:
      // Two one-coloured boxes, shifted by a line width, make a groove or a ridge. For
      // (0,0)-(100,50) and width 1 the second colour frames (1,1)-(99,49), then the first frames
      // (0,0)-(98,48) over it.
      Draw_Bevel(canvas, second, second, line_width, rect.inflated(-line_width, -line_width));
      Draw_Bevel(canvas, first, first, line_width,
                 Rect{rect.left, rect.top, rect.right - 2 * line_width, rect.bottom - 2 * line_width});
      break;
    default:
      break;
  }
}

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128 and blue 255.
// The top byte is dropped, so system colours must be resolved before they come here.
void Split_RGB(Color color, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
  red = static_cast<std::uint8_t>(color & 0xFF);
  green = static_cast<std::uint8_t>((color >> 8) & 0xFF);
  blue = static_cast<std::uint8_t>((color >> 16) & 0xFF);
}

namespace {

// Marker colour for the letters of graduated text: pixels of exactly this colour are replaced
// later, so the letters must be drawn without smoothed edges.
constexpr Color kKeyColor = 0xFE09F1;

unsigned alignment_flags(platform::VerticalAlignment v, platform::Alignment h) {
  // Vertical placement flags work for single lines only. Left and top need no branch, as their
  // flags are zero.
  unsigned f = platform::DT_SINGLELINE;
  if (h == platform::Alignment::taRightJustify) f |= platform::DT_RIGHT;
  if (h == platform::Alignment::taCenter) f |= platform::DT_CENTER;
  if (v == platform::VerticalAlignment::taAlignBottom) f |= platform::DT_BOTTOM;
  if (v == platform::VerticalAlignment::taVerticalCenter) f |= platform::DT_VCENTER;
  return f;
}

// Gives a unit step for each direction, with y growing downwards, so "up" is -1. The caller
// multiplies it by the distance.
void direction_offsets(TShadowDirection d, int& dx, int& dy) {
  switch (d) {
    case TShadowDirection::edNone:
      dx = 0;
      dy = 0;
      break;
    case TShadowDirection::edUp:
      dx = 0;
      dy = -1;
      break;
    case TShadowDirection::edUpRight:
      dx = 1;
      dy = -1;
      break;
    case TShadowDirection::edRight:
      dx = 1;
      dy = 0;
      break;
    case TShadowDirection::edDownRight:
      dx = 1;
      dy = 1;
      break;
    case TShadowDirection::edDown:
      dx = 0;
      dy = 1;
      break;
    case TShadowDirection::edDownLeft:
      dx = -1;
      dy = 1;
      break;
    case TShadowDirection::edLeft:
      dx = -1;
      dy = 0;
      break;
    case TShadowDirection::edUpLeft:
      dx = -1;
      dy = -1;
      break;
  }
}

// Halves a pixel of the layer as it will show over whatever lies below it: an opaque pixel is
// darkened to half; a see-through pixel becomes half-transparent black over the background.
std::uint32_t darken_half(std::uint32_t argb) {
  // Same result as laying half-transparent black over the pixel. Opaque 200 keeps full alpha and
  // becomes 100; a fully see-through pixel becomes black with alpha 128. At about half alpha, 200
  // becomes 67 with alpha near three quarters, since the colour is stored undivided by its alpha
  // and has to be weighted again.
  const double a = ((argb >> 24) & 0xFF) / 255.0;
  const double na = (1.0 + a) / 2.0;
  auto channel = [&](int shift) {
    const double c = (argb >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround(na > 0 ? a * c / 2.0 / na : 0));
  };
  return (static_cast<std::uint32_t>(std::lround(na * 255)) << 24) | (channel(16) << 16) | (channel(8) << 8) |
         channel(0);
}

}  // namespace

// Works in stages: make room for the shadow, draw it, draw the face over it, then copy the result
// to the canvas. Without attributes a default set is used. The canvas keeps the font taken from
// the attributes.
void Draw_Effect_Text(Canvas* canvas, const std::string& text, const Rect& rect,
                      const O_Text_Attributes* attributes, platform::VerticalAlignment vertical,
                      platform::Alignment horizontal) {
  if (text.empty() || rect.empty() || !canvas) return;
  std::unique_ptr<O_Text_Attributes> fresh;
  if (!attributes) {
    fresh = std::make_unique<O_Text_Attributes>();
    attributes = fresh.get();
  }
  set_font_from_text(canvas->font(), attributes->Font_astext);

  const int D = attributes->ShadowDistance;
  int dx = 0, dy = 0;
  direction_offsets(attributes->ShadowDirection, dx, dy);
  // The furthest reach of the shadow to either side of the text, one pair for both axes.
  // Down-right at distance 3 gives 0 and 3; up-left gives -3 and 0, and subtracting `lo` then
  // moves the text by 3 so that the shadow starts at 0.
  const int lo = std::min({0, dy * D, dx * D});
  const int hi = std::max({0, dy * D, dx * D});
  // Takes back the room on the side the text is aligned to. Right-aligned with a shadow 3 to the
  // right, the text moves 3 to the left and the shadow ends flush with the edge; centred text
  // takes back half.
  int S = 0;
  if (horizontal == platform::Alignment::taRightJustify) S = hi - lo;
  if (horizontal == platform::Alignment::taCenter) S = (hi - lo) / 2;

  const int w = rect.width(), h = rect.height();
  Bitmap first(w, h), second(w, h);
  first.fill(clWhite);
  // The text is drawn without smoothing, so that its pixels carry exactly the colours asked for.
  platform::Font font = canvas->font();
  font.set_quality(platform::FontQuality::fqNonAntialiased);
  first.canvas().font().assign(font);
  second.canvas().font().assign(font);
  first.canvas().brush().style = BrushStyle::bsClear;
  // The second bitmap starts as the canvas under the rectangle; a window's canvas cannot be read
  // back, so there it starts see-through and the result is laid over the window at the end.
  if (!(canvas->can_read_pixels() && second.canvas().copy_rect(Rect{0, 0, w, h}, *canvas, rect)))
    second.clear_transparent();
  second.canvas().brush() = canvas->brush();

  const Rect local{0, 0, w, h};
  const unsigned flags = alignment_flags(vertical, horizontal);
  const Color font_color = platform::resolve_color(font.color());

  std::uint8_t sr, sg, sb;
  Color shadow = platform::resolve_color(static_cast<Color>(attributes->ShadowColor));
  const TShadowStyle style = attributes->ShadowStyle;
  // This style uses black only as a mask on the white first bitmap; the visible shadow comes from
  // darkening the background where the mask is black.
  if (style == TShadowStyle::eoReal) shadow = clBlack;
  Split_RGB(shadow, sr, sg, sb);
  int last = D;
  double inc[3] = {0, 0, 0};
  // These two styles draw a copy at each distance from `D` down to 1, the others a single one at
  // `D`. Requiring more than 1 also keeps the division by `D - 1` below valid.
  if ((style == TShadowStyle::eoExtrude || style == TShadowStyle::eoGraduated) && D > 1) {
    last = 1;
    if (style == TShadowStyle::eoGraduated) {
      std::uint8_t fr, fg, fb;
      Split_RGB(font_color, fr, fg, fb);
      // The step per copy from the shadow colour to the font colour. From 0 to 200 with a distance
      // of 5 it is 50, so the copies take 0, 50, 100, 150 and 200 from the furthest to the
      // nearest.
      inc[0] = (static_cast<double>(fr) - sr) / (D - 1);
      inc[1] = (static_cast<double>(fg) - sg) / (D - 1);
      inc[2] = (static_cast<double>(fb) - sb) / (D - 1);
    }
  }
  Canvas& shadow_canvas = style == TShadowStyle::eoReal ? first.canvas() : second.canvas();
  // Runs from the furthest copy to the nearest, so that nearer ones cover those behind them.
  for (int k = D; k >= last; --k) {
    auto step = [&](std::uint8_t base, double i) {
      return std::clamp(static_cast<int>(base + std::lround((D - k) * i)), 0, 255);
    };
    shadow_canvas.font().set_color(platform::make_rgb(step(sr, inc[0]), step(sg, inc[1]), step(sb, inc[2])));
    Rect moved = local.offset(k * dx - lo - S, k * dy - lo);
    shadow_canvas.draw_text(text, moved, flags);
    if (k == 0) break;
  }

  if (style == TShadowStyle::eoReal) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (first.pixel(x, y) == clBlack) second.set_argb(x, y, darken_half(second.argb(x, y)));
      }
    }
  }

  // The same shift as the shadow copies but without the distance, which keeps text and shadow
  // aligned.
  const Rect text_rect = local.offset(-lo - S, -lo);
  const TGraduationFace face = attributes->GraduationFace;
  if (face != TGraduationFace::goNone) {
    // The first bitmap is used anew: a copy of the picture so far, with the letters on top in the
    // marker colour. Outside the letters both bitmaps are equal, so copying strips back changes
    // nothing there.
    first.assign(second);
    first.canvas().font().assign(font);
    first.canvas().font().set_color(kKeyColor);
    first.canvas().brush().style = BrushStyle::bsClear;
    Rect tr = text_rect;
    first.canvas().draw_text(text, tr, flags);

    const platform::Size ext = second.canvas().text_extent(text);
    const bool vertical_face = face == TGraduationFace::goVertical;
    // Index of the last strip, counting rows of the text for a vertical graduation and columns for
    // a horizontal one.
    const int F = (vertical_face ? ext.height : ext.width) - 1;
    int start = 0;
    if (vertical_face) {
      start = vertical == platform::VerticalAlignment::taAlignBottom      ? h - ext.height - lo
              : vertical == platform::VerticalAlignment::taVerticalCenter ? (h - ext.height) / 2 - lo
                                                                          : -lo;
    } else {
      // Must match where the text was really drawn, or the colours would start beside the letters.
      // For right alignment the shift is `-lo - S` with `S` equal to `hi - lo`, which leaves
      // `-hi`.
      start = horizontal == platform::Alignment::taRightJustify ? w - hi - ext.width
              : horizontal == platform::Alignment::taCenter     ? (w - ext.width) / 2 - lo - S
                                                                : -lo - S;
    }
    std::uint8_t gr, gg, gb, fr, fg, fb;
    Split_RGB(platform::resolve_color(static_cast<Color>(attributes->GraduationFrom)), gr, gg, gb);
    Split_RGB(font_color, fr, fg, fb);
    for (int i = 0; i <= std::max(0, F); ++i) {
      // Runs from the starting colour to the font colour: with 11 strips and red going from 0 to
      // 200, the strip at index 5 gets 100. A single strip takes the font colour, which avoids a
      // division by zero.
      const double t = F > 0 ? static_cast<double>(i) / F : 1.0;
      const Color c = platform::make_rgb(static_cast<int>(std::lround(gr + (fr - gr) * t)),
                                         static_cast<int>(std::lround(gg + (fg - gg) * t)),
                                         static_cast<int>(std::lround(gb + (fb - gb) * t)));
      const Rect strip =
          vertical_face ? Rect{0, start + i, w, start + i + 1} : Rect{start + i, 0, start + i + 1, h};
      second.canvas().brush().color = c;
      // Copies the strip back while exchanging the marker colour for the brush colour, so only the
      // letters are coloured.
      second.canvas().brush_copy(strip, first, strip, kKeyColor);
    }
  } else {
    second.canvas().font().set_color(font_color);
    Rect tr = text_rect;
    second.canvas().draw_text(text, tr, flags);
  }
  canvas->draw(rect.left, rect.top, second);
}

void Paint_Grid_Cell(Canvas& canvas, const Rect& rect, Color color, const std::string& text,
                     T_Language language, T_Control_Type kind, int alignment_kind, const platform::Font* font,
                     T_Logic fill_flag, T_Logic grey, T_Logic enabled, T_Logic checked, T_Logic push_frame,
                     T_Logic bevel) {
  Rect r = rect;
  // A push frame takes precedence over the bevel and shrinks the cell by one pixel, so the fill
  // below does not cover its edge.
  if (push_frame == '1') {
    canvas.draw_frame_control(r, platform::DFC_BUTTON, platform::DFCS_BUTTONPUSH);
    r = r.inflated(-1, -1);
  } else if (bevel == '1' || fill_flag == '1') {
    Draw_Bevel(canvas, Gray_Color, Gray_Color, 1, r);
  }
  // The flag reads the other way round from its name: "0" paints the background, while "1" leaves
  // it alone and asks for the bevel line above.
  if (fill_flag == '0') Fill_Rect_Color(canvas, r, color);
  switch (kind) {
    case T_Control_Type::IS_CHECK:
    case T_Control_Type::IS_CHECK_COLUMN:
      // A grey check cell shows a gray field with a focus border in place of the box, whatever its
      // checked or enabled state.
      if (grey == '1') {
        Fill_Rect_Color(canvas, r, Gray_Color);
        canvas.draw_focus_rect(r.inflated(-1, -1));
      } else {
        // The box has a fixed size of 13 and is centred: in a cell starting at 0 and 40 wide, it
        // begins at 13.
        const Rect box =
            Rect::from_bounds(r.left + (r.width() - 13) / 2, r.top + (r.height() - 13) / 2, 13, 13);
        unsigned state = platform::DFCS_BUTTONCHECK;
        if (checked == '1') state |= platform::DFCS_CHECKED;
        if (enabled == '0') state |= platform::DFCS_INACTIVE;
        canvas.draw_frame_control(box, platform::DFC_BUTTON, state);
      }
      break;
    case T_Control_Type::IS_RADIO: {
      unsigned state = platform::DFCS_BUTTONRADIO;
      if (checked == '1') state |= platform::DFCS_CHECKED;
      if (enabled == '0') state |= platform::DFCS_INACTIVE;
      canvas.draw_frame_control(r, platform::DFC_BUTTON, state);
      break;
    }
    case T_Control_Type::IS_BTN_COLUMN:
    case T_Control_Type::IS_BUTTON: {
      const Rect b = r.inflated(-1, -1);
      canvas.draw_frame_control(b, platform::DFC_BUTTON,
                                platform::DFCS_BUTTONPUSH | (enabled == '0' ? platform::DFCS_INACTIVE : 0u));
      // A button without a caption shows three dots; the caption is centred, so the cell's
      // alignment does not count here.
      Draw_Text_In_Rect(canvas, b, text.empty() ? "..." : text, '0', language, 2, font);
      break;
    }
    default:
      // Text may wrap here, unlike in `Paint_Cell`, so a long text in a high cell takes several
      // lines and is centred by its measured height.
      Draw_Text_In_Rect(canvas, r, text, '1', language, alignment_kind, font);
      break;
  }
}

}  // namespace zyl
