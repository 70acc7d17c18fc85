/*
 * Turns the canvas's own pen, brush, font and clip into QPainter calls while keeping the
 * platform's pixel rules, such as lines that stop short of their end point. A drawing call opens a
 * Scope on the painter from ready_painter(), so whatever it sets there is undone on return; with a
 * null painter it draws nothing. Lines, frames and bevels run through draw_lines_excluding_end(),
 * and images with a key colour through keyed_copy(). Direct pixel access is optional: read_pixel()
 * and write_pixel() report false unless a subclass provides them. Compound shapes borrow pen_ and
 * brush_ and put them back.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "platform/ui/graphics.h"
#include "platform/ui/image_data.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {

// Saves the painter's state for one drawing call, applies the canvas clip and the platform's
// aliased drawing, and restores everything afterwards.
class Scope {
 public:
  // The canvas clip is intersected with the one the painter already has, so it can narrow the
  // paint area but not widen it. The layout direction is fixed because a painter on a
  // right-to-left widget would otherwise mirror text; draw_text() sets its own direction
  // afterwards.
  Scope(QPainter* p, bool has_clip, const Rect& clip) : p_(p) {
    if (!p_) return;
    p_->save();
    if (has_clip) p_->setClipRect(to_qrect(clip), Qt::IntersectClip);
    p_->setRenderHint(QPainter::Antialiasing, false);
    p_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p_->setLayoutDirection(Qt::LeftToRight);
  }
  ~Scope() {
    // Matches the save() in the constructor, which is skipped for a null painter as well.
    if (p_) p_->restore();
  }
  QPainter* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  QPainter* p_;
};

Qt::BrushStyle qt_brush_style(BrushStyle s) {
  switch (s) {
    case BrushStyle::bsSolid:
      return Qt::SolidPattern;
    case BrushStyle::bsClear:
      return Qt::NoBrush;
    case BrushStyle::bsHorizontal:
      return Qt::HorPattern;
    case BrushStyle::bsVertical:
      return Qt::VerPattern;
    case BrushStyle::bsFDiagonal:
      return Qt::FDiagPattern;
    case BrushStyle::bsBDiagonal:
      return Qt::BDiagPattern;
    case BrushStyle::bsCross:
      return Qt::CrossPattern;
    case BrushStyle::bsDiagCross:
      return Qt::DiagCrossPattern;
  }
  // Reached only by a value outside the enumeration, which is then treated as solid.
  return Qt::SolidPattern;
}

Qt::PenStyle qt_pen_style(PenStyle s) {
  switch (s) {
    case PenStyle::psSolid:
    case PenStyle::psInsideFrame:
      return Qt::SolidLine;
    case PenStyle::psDash:
      return Qt::DashLine;
    case PenStyle::psDot:
      return Qt::DotLine;
    case PenStyle::psDashDot:
      return Qt::DashDotLine;
    case PenStyle::psDashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::psClear:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

// The mode stays on the painter until the caller's Scope restores it. With pmNot the pen's colour
// has no effect, since the result is the inverted destination.
void apply_pen_mode(QPainter* p, PenMode m) {
  switch (m) {
    case PenMode::pmCopy:
      break;
    case PenMode::pmXor:
      p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case PenMode::pmNot:
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      break;
  }
}

// Gives a null image when the graphic has no image data. Otherwise the returned QImage shares its
// pixels with the original, so nothing is copied here.
QImage image_of(const Graphic& g) {
  const ImageData* d = g.image_data();
  return d ? d->image : QImage();
}

// A part of an image with the key colour turned transparent, or painted in another colour.
QImage keyed_copy(const QImage& src, const QRect& part, Color key, bool replace, Color with) {
  QImage img = src.copy(part).convertToFormat(QImage::Format_ARGB32);
  // The key is compared without alpha, while the replacement is forced opaque.
  const QRgb k = to_qcolor(key).rgb() & 0xFFFFFF;
  const QRgb w = to_qcolor(with).rgb() | 0xFF000000u;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // Only fully opaque pixels can match. With a black key, a pixel that is already transparent
      // (all bits 0) also has colour 0, and without the alpha test a replacing copy would paint
      // it.
      if ((line[x] & 0xFFFFFF) == k && qAlpha(line[x]) == 255) line[x] = replace ? w : 0;
    }
  }
  return img;
}

}  // namespace

// --- a canvas over a window's painter ---

namespace {
// Borrows the painter without owning it: it must outlive the canvas. Pixel access is left at the
// base versions, so drawing goes through the painter.
class PainterCanvas final : public Canvas {
 public:
  PainterCanvas(QPainter* p, int ppi, Size size) : Canvas(ppi, size), painter_(p) {}

 protected:
  QPainter* painter() override { return painter_; }

 private:
  QPainter* painter_;
};
}  // namespace

std::unique_ptr<Canvas> Canvas::over_painter(QPainter* painter, int ppi, Size size) {
  return std::make_unique<PainterCanvas>(painter, ppi, size);
}

// The values the cached QFont was built from. The colour is left out because it is applied through
// the painter's pen; anything else that changes the built font has to be compared here too.
struct Canvas::Font_Cache {
  std::string name;
  int pixels = 0;  // the drawn size: two heights of one size in points are two fonts
  int styles = 0;
  FontQuality quality = FontQuality::fqDefault;
  QFont font;
};

// Rebuilds the QFont only when one of the compared values differs. The returned reference points
// into the cache, so a later call after a font change alters the object behind it.
const QFont& Canvas::qfont() {
  if (!font_cache_) font_cache_ = std::make_unique<Font_Cache>();
  Font_Cache& c = *font_cache_;
  const Font& f = font_;
  const int pixels = font_pixel_size(f, ppi_);
  if (c.pixels != pixels || c.name != f.name() || c.styles != f.styles() || c.quality != f.quality()) {
    c.name = f.name();
    c.pixels = pixels;
    c.styles = f.styles();
    c.quality = f.quality();
    c.font = to_qfont(f, ppi_);
  }
  return c.font;
}

Canvas::Canvas(int ppi, Size size) : ppi_(ppi), device_size_(size) {
  font_.set_pixels_per_inch(ppi);
  font_.set_color(clWindowText);
}

// Defined here, where Font_Cache is a complete type, which deleting it through its owning pointer
// requires.
Canvas::~Canvas() = default;

QPainter* Canvas::ready_painter() {
  return painter();
}

// The base canvas has no direct pixel access. False sends set_pixel() to the painter and makes
// pixel() answer clNone.
bool Canvas::read_pixel(int, int, Color&) const {
  return false;
}
bool Canvas::write_pixel(int, int, Color) {
  return false;
}

bool Canvas::can_read_pixels() const {
  return readable();
}

Color Canvas::pixel(int x, int y) const {
  Color c = clNone;
  if (!const_cast<Canvas*>(this)->read_pixel(x, y, c)) return clNone;
  return c;
}

void Canvas::set_pixel(int x, int y, Color c) {
  // write_pixel() goes past the painter and its Scope, so the clip has to be tested by hand first.
  if (has_clip_ && !clip_.contains({x, y})) return;
  if (write_pixel(x, y, c)) return;
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->fillRect(QRect(x, y, 1, 1), to_qcolor(c));
}

// Steps one pixel at a time, with err tracking the distance from the ideal line. From (0,0) to
// (3,1), err starts at 3 - 1 = 2 and the output is (0,0), (1,0), (2,1). Pixels are appended, so
// one vector can gather several lines.
void Canvas::draw_bresenham(Point a, Point b, std::vector<Point>& out) const {
  // The end point itself is left out, as the platform's lines leave it out.
  int x0 = a.x, y0 = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  while (!(x0 == b.x && y0 == b.y)) {
    out.push_back({x0, y0});
    // Taken once, before err changes: both tests below must see the same value, and both may pass,
    // which gives a diagonal step.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Each segment leaves out its end, which the next segment draws as its start, so only the last
// point of the whole chain stays undrawn. Fewer than two points, or a clear pen, draw nothing.
void Canvas::draw_lines_excluding_end(const std::vector<Point>& points) {
  if (points.size() < 2 || pen_.style == PenStyle::psClear) return;
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  apply_pen_mode(p.operator->(), pen_.mode);
  // Thin solid pens are drawn pixel by pixel, which keeps the result independent of how Qt would
  // place the line.
  if (pen_.width <= 1 && (pen_.style == PenStyle::psSolid || pen_.style == PenStyle::psInsideFrame)) {
    const QColor color = to_qcolor(pen_.color);
    std::vector<Point> pixels;
    for (size_t i = 1; i < points.size(); ++i) {
      const Point a = points[i - 1], b = points[i];
      // Straight lines (the frames of cells and bevels, nearly all lines drawn) are one-pixel wide
      // rectangles: the same pixels as the stepped line, the end point left out, drawn in one call.
      if (pen_.mode == PenMode::pmCopy && (a.x == b.x || a.y == b.y)) {
        if (a.x == b.x && a.y == b.y) continue;
        // A line running backwards starts one pixel after its end point: from (5,2) to (2,2) the
        // rectangle covers columns 3 to 5, and from (2,2) to (5,2) columns 2 to 4.
        if (a.y == b.y)
          p->fillRect(a.x < b.x ? QRect(a.x, a.y, b.x - a.x, 1) : QRect(b.x + 1, a.y, a.x - b.x, 1), color);
        else
          p->fillRect(a.y < b.y ? QRect(a.x, a.y, 1, b.y - a.y) : QRect(a.x, b.y + 1, 1, a.y - b.y), color);
        continue;
      }
      draw_bresenham(a, b, pixels);
    }
    // Empty when all the segments were straight and have been filled above.
    if (pixels.empty()) return;
    QPolygon poly;
    poly.reserve(static_cast<int>(pixels.size()));
    for (const auto& px : pixels) poly << QPoint(px.x, px.y);
    QPen pen(color);
    pen.setWidth(1);
    // A cosmetic pen stays one device pixel wide whatever scaling the painter has.
    pen.setCosmetic(true);
    p->setPen(pen);
    p->drawPoints(poly);
    return;
  }
  // Wide or patterned pens go to Qt as one polyline, so that corners are joined round and a dash
  // pattern runs on across them.
  QPen pen(to_qcolor(pen_.color), std::max(1, pen_.width), qt_pen_style(pen_.style), Qt::RoundCap,
           Qt::RoundJoin);
  p->setPen(pen);
  QPolygon poly;
  for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
  p->drawPolyline(poly);
}

// The position moves even if nothing could be drawn. A chain of calls has no gaps, because the
// next line starts on the pixel this one left out.
void Canvas::line_to(int x, int y) {
  draw_lines_excluding_end({pen_pos_, {x, y}});
  pen_pos_ = {x, y};
}

void Canvas::polyline(const std::vector<Point>& points) {
  draw_lines_excluding_end(points);
}

void Canvas::polygon(const std::vector<Point>& points) {
  // This test also guards points[1], which is used to close the outline below.
  if (points.size() < 2) return;
  // The interior comes first so that the outline lies on top of it. Its Scope ends before the
  // outline opens its own.
  if (brush_.style != BrushStyle::bsClear) {
    Scope p(ready_painter(), has_clip_, clip_);
    if (p) {
      QPolygon poly;
      for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
      p->setPen(Qt::NoPen);
      p->setBrush(QBrush(to_qcolor(brush_.color), qt_brush_style(brush_.style)));
      p->drawPolygon(poly);
    }
  }
  std::vector<Point> closed = points;
  closed.push_back(points.front());
  closed.push_back(points[1]);
  draw_lines_excluding_end(closed);
}

void Canvas::rectangle(const Rect& r) {
  if (r.empty()) return;
  if (pen_.style == PenStyle::psClear) {
    // Without a pen the platform fills one pixel less on the right and at the bottom.
    const Brush keep = brush_;
    fill_rect({r.left, r.top, r.right - 1, r.bottom - 1});
    brush_ = keep;
    return;
  }
  const int w = std::max(1, pen_.width);
  // Only the part inside the border is filled, since the outline covers the rest.
  fill_rect(r.inflated(-w, -w));
  if (w == 1) {
    // Corners are given as inclusive pixels, hence the -1. Returning to the first corner closes
    // the frame although the last point is left out.
    draw_lines_excluding_end({{r.left, r.top},
                              {r.right - 1, r.top},
                              {r.right - 1, r.bottom - 1},
                              {r.left, r.bottom - 1},
                              {r.left, r.top}});
    return;
  }
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  QPen pen(to_qcolor(pen_.color), w, qt_pen_style(pen_.style), Qt::SquareCap, Qt::MiterJoin);
  p->setPen(pen);
  p->setBrush(Qt::NoBrush);
  // Qt centres a wide stroke on its path, so the path is moved in by half the width. For width 4
  // in {0,0,20,20} it runs from 2 to 18, and the stroke covers 0 to 4 and 16 to 20, right up to
  // the filled interior.
  p->drawRect(QRectF(r.left + w / 2.0, r.top + w / 2.0, r.width() - w, r.height() - w));
}

void Canvas::ellipse(const Rect& r) {
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p || r.empty()) return;
  p->setBrush(QBrush(to_qcolor(brush_.color), qt_brush_style(brush_.style)));
  if (pen_.style == PenStyle::psClear)
    p->setPen(Qt::NoPen);
  else
    p->setPen(QPen(to_qcolor(pen_.color), std::max(1, pen_.width), qt_pen_style(pen_.style)));
  // One less each way, because a one-pixel outline in Qt reaches a pixel beyond the rectangle it
  // is given.
  p->drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

// A clear brush draws nothing here, unlike in frame_rect(), which uses the brush's colour whatever
// its style.
void Canvas::fill_rect(const Rect& r) {
  if (r.empty() || brush_.style == BrushStyle::bsClear) return;
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->fillRect(to_qrect(r), QBrush(to_qcolor(brush_.color), qt_brush_style(brush_.style)));
}

void Canvas::frame_rect(const Rect& r) {
  if (r.empty()) return;
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  const QColor c = to_qcolor(brush_.color);
  p->fillRect(QRect(r.left, r.top, r.width(), 1), c);
  p->fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), c);
  p->fillRect(QRect(r.left, r.top, 1, r.height()), c);
  p->fillRect(QRect(r.right - 1, r.top, 1, r.height()), c);
}

// Inverts every second pixel along the border, so drawing the same rectangle again removes it.
// Dots fall where x + y is even, so the pattern is tied to canvas coordinates and not to the
// rectangle's corner.
void Canvas::draw_focus_rect(const Rect& r) {
  if (r.empty()) return;
  std::vector<Point> dots;
  auto add = [&](int x, int y) {
    if (((x + y) & 1) == 0) dots.push_back({x, y});
  };
  for (int x = r.left; x < r.right; ++x) {
    add(x, r.top);
    // Each dot may be listed only once, since inverting it twice would cancel it. That is why
    // one-pixel-high and one-pixel-wide rectangles are tested for, and why the column loop leaves
    // out the corner rows.
    if (r.bottom - 1 != r.top) add(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    add(r.left, y);
    if (r.right - 1 != r.left) add(r.right - 1, y);
  }
  if (readable()) {
    for (const auto& d : dots) {
      Color c;
      if (has_clip_ && !clip_.contains(d)) continue;
      if (read_pixel(d.x, d.y, c)) write_pixel(d.x, d.y, (~c) & 0xFFFFFF);
    }
    return;
  }
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPolygon poly;
  for (const auto& d : dots) poly << QPoint(d.x, d.y);
  // Exclusive-or with white flips all the colour bits, which matches the (~c) of the direct path
  // above.
  p->setPen(QPen(QColor(255, 255, 255), 1));
  p->drawPoints(poly);
}

int Canvas::text_width(const std::string& text) {
  return text_extent(text).width;
}
int Canvas::text_height(const std::string& text) {
  return text_extent(text).height;
}

// The height is that of the font, not of the letters, so an empty text measures 0 wide and still
// one line high.
Size Canvas::text_extent(const std::string& text) {
  const QFontMetrics fm(qfont());
  return {fm.horizontalAdvance(to_qstring(text)), fm.height()};
}

void Canvas::text_out(int x, int y, const std::string& text) {
  const Size ext = text_extent(text);
  text_rect(Rect{x, y, x + ext.width, y + ext.height}, x, y, text);
  // The pen moves to the end of the text at the same y, so a following line_to() starts there.
  pen_pos_ = {x + ext.width, y};
}

// The brush fills the whole rectangle, however short the text is, and the text is clipped to it.
void Canvas::text_rect(const Rect& r, int x, int y, const std::string& text) {
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->setClipRect(to_qrect(r), Qt::IntersectClip);
  if (brush_.style != BrushStyle::bsClear) p->fillRect(to_qrect(r), to_qcolor(brush_.color));
  const QFont& qf = qfont();
  p->setFont(qf);
  p->setPen(to_qcolor(font_.color()));
  const QFontMetrics fm(qf);
  // y is the top of the text, but Qt places text by its baseline, so the ascent is added.
  p->drawText(QPoint(x, y + fm.ascent()), to_qstring(text));
}

// Returns the text's height. With DT_CALCRECT it only measures and writes the size into r;
// otherwise it draws and leaves r unchanged.
int Canvas::draw_text(const std::string& text, Rect& r, unsigned flags) {
  const QFont& qf = qfont();
  const QFontMetrics fm(qf);
  QString s = to_qstring(text);
  const bool single = flags & DT_SINGLELINE;
  // Absolute alignment keeps left as left even when DT_RTLREADING sets a right-to-left direction.
  int qflags = Qt::AlignAbsolute;
  if (flags & DT_CENTER)
    qflags |= Qt::AlignHCenter;
  else if (flags & DT_RIGHT)
    qflags |= Qt::AlignRight;
  else
    qflags |= Qt::AlignLeft;
  // The platform centres and bottom-aligns only single lines.
  if (single && (flags & DT_VCENTER))
    qflags |= Qt::AlignVCenter;
  else if (single && (flags & DT_BOTTOM))
    qflags |= Qt::AlignBottom;
  else
    qflags |= Qt::AlignTop;
  if (single) qflags |= Qt::TextSingleLine;
  if ((flags & DT_WORDBREAK) && !single) qflags |= Qt::TextWordWrap;
  if (flags & DT_EXPANDTABS) qflags |= Qt::TextExpandTabs;
  if (!(flags & DT_NOPREFIX)) qflags |= Qt::TextShowMnemonic;
  if (flags & DT_NOCLIP) qflags |= Qt::TextDontClip;
  // Shortening applies only when drawing a single line; a measuring call must report the width of
  // the full text.
  if ((flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && single && !(flags & DT_CALCRECT)) {
    s = fm.elidedText(s, (flags & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, r.width());
  }
  const Qt::LayoutDirection dir = (flags & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight;

  QRect bound;
  if (flags & DT_CALCRECT) {
    // Measured as drawn: one line keeps its own width, wrapped text keeps the rectangle's width.
    const int w = (qflags & Qt::TextWordWrap) ? std::max(1, r.width()) : 100000;
    // The box is made far larger than any usual text, so that the height is not limited, nor the
    // width of unwrapped text. Alignment is dropped so that measuring starts at the top left
    // corner.
    bound = fm.boundingRect(
        QRect(r.left, r.top, w, 100000),
        qflags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
    if (s.isEmpty()) bound.setHeight(fm.height());
    // Wrapping can widen the rectangle but not narrow it: with r from 10 to 50, a measured width
    // of 30 keeps 50 and a width of 60 gives 70. Unwrapped text of width 30 sets the right edge to
    // 40.
    if (qflags & Qt::TextWordWrap)
      r.right = std::max(r.right, r.left + bound.width());
    else
      r.right = r.left + bound.width();
    r.bottom = r.top + bound.height();
    return bound.height();
  }
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return 0;
  p->setLayoutDirection(dir);
  p->setFont(qf);
  const QRect qr = to_qrect(r);
  p->setPen(to_qcolor(font_.color()));
  if (brush_.style == BrushStyle::bsClear) {
    // Nothing to fill first: the text is laid out once, and that layout gives its bounds.
    p->drawText(qr, qflags, s, &bound);
    return bound.height();
  }
  // The background goes under the text, so the bounds must be known before anything is drawn.
  bound = p->boundingRect(qr, qflags, s);
  QRect fill = bound;
  // Without clipping the text may run outside r, and its background then follows it there.
  if (!(qflags & Qt::TextDontClip)) fill = fill.intersected(qr);
  p->fillRect(fill, to_qcolor(brush_.color));
  p->drawText(qr, qflags, s);
  return bound.height();
}

void Canvas::draw_edge_line(int x0, int y0, int x1, int y1, Color c) {
  const Pen keep = pen_;
  pen_ = Pen{c, 1, PenStyle::psSolid, PenMode::pmCopy};
  draw_lines_excluding_end({{x0, y0}, {x1, y1}});
  pen_ = keep;
}

// Draws up to two nested one-pixel rings, then optionally the middle. The colours are chosen
// first, with BF_MONO winning over BF_FLAT and both over the shaded look; clNone marks a ring that
// the edge does not ask for.
void Canvas::draw_edge(Rect& r, unsigned edge, unsigned flags) {
  const bool soft = flags & BF_SOFT;
  Color lt_outer = clNone, rb_outer = clNone, lt_inner = clNone, rb_inner = clNone;
  if (flags & BF_MONO) {
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) lt_outer = rb_outer = clWindowFrame;
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) lt_inner = rb_inner = clWindow;
  } else if (flags & BF_FLAT) {
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) lt_outer = rb_outer = clBtnShadow;
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) lt_inner = rb_inner = clBtnFace;
  } else {
    if (edge & BDR_RAISEDOUTER) {
      lt_outer = soft ? clBtnHighlight : cl3DLight;
      rb_outer = cl3DDkShadow;
    } else if (edge & BDR_SUNKENOUTER) {
      lt_outer = soft ? cl3DDkShadow : clBtnShadow;
      rb_outer = clBtnHighlight;
    }
    if (edge & BDR_RAISEDINNER) {
      lt_inner = soft ? cl3DLight : clBtnHighlight;
      rb_inner = clBtnShadow;
    } else if (edge & BDR_SUNKENINNER) {
      lt_inner = soft ? clBtnShadow : cl3DDkShadow;
      rb_inner = cl3DLight;
    }
  }
  Rect in = r;
  auto ring = [&](Color lt, Color rb) {
    // An absent ring takes up no room: with only an inner edge asked for, the inner ring lies on
    // the outermost pixels.
    if (lt == clNone && rb == clNone) return;
    if (in.empty()) return;
    if (lt != clNone) {
      if (flags & BF_TOP) draw_edge_line(in.left, in.top, in.right, in.top, lt);
      if (flags & BF_LEFT) draw_edge_line(in.left, in.top, in.left, in.bottom, lt);
    }
    // Drawn after the top and left lines, so the bottom-left and top-right corner pixels end up in
    // this colour.
    if (rb != clNone) {
      if (flags & BF_BOTTOM) draw_edge_line(in.left, in.bottom - 1, in.right, in.bottom - 1, rb);
      if (flags & BF_RIGHT) draw_edge_line(in.right - 1, in.top, in.right - 1, in.bottom, rb);
    }
    // Only the sides asked for shrink. With BF_TOP alone and two rings, {0,0,20,20} becomes
    // {0,2,20,20}, and the middle fill reaches the undrawn sides.
    if (flags & BF_LEFT) in.left += 1;
    if (flags & BF_TOP) in.top += 1;
    if (flags & BF_RIGHT) in.right -= 1;
    if (flags & BF_BOTTOM) in.bottom -= 1;
  };
  ring(lt_outer, rb_outer);
  ring(lt_inner, rb_inner);
  if (flags & BF_MIDDLE) {
    const Brush keep = brush_;
    brush_ = Brush{(flags & BF_MONO) ? clWindow : clBtnFace, BrushStyle::bsSolid};
    fill_rect(in);
    brush_ = keep;
  }
  if (flags & BF_ADJUST) r = in;
}

// Shrinks the caller's rectangle to the area inside the bevel: {0,0,10,10} with width 2 comes back
// as {2,2,8,8}.
void Canvas::frame3d(Rect& r, Color top_color, Color bottom_color, int width) {
  const Pen keep = pen_;
  pen_.width = 1;
  pen_.style = PenStyle::psSolid;
  pen_.mode = PenMode::pmCopy;
  // Right and bottom become inclusive pixel positions for the loop; they are turned back after it.
  r.bottom -= 1;
  r.right -= 1;
  while (width > 0) {
    --width;
    pen_.color = top_color;
    polyline({{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}});
    pen_.color = bottom_color;
    // Ends at left - 1 because the last point is left out; otherwise the bottom-left pixel would
    // keep the top colour.
    polyline({{r.right, r.top}, {r.right, r.bottom}, {r.left - 1, r.bottom}});
    r = r.inflated(-1, -1);
  }
  r.bottom += 1;
  r.right += 1;
  pen_ = keep;
}

void Canvas::draw_frame_control(const Rect& r, unsigned type, unsigned state) {
  // Other control types are ignored. Of the buttons, anything neither a push button nor a radio
  // button is drawn as a check box.
  if (type != DFC_BUTTON || r.empty()) return;
  const Brush keep_brush = brush_;
  const Pen keep_pen = pen_;
  const bool inactive = state & DFCS_INACTIVE;
  if (state & DFCS_BUTTONPUSH) {
    Rect rr = r;
    brush_ = Brush{clBtnFace, BrushStyle::bsSolid};
    fill_rect(rr);
    if (state & DFCS_FLAT)
      draw_edge(rr, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    else
      draw_edge(rr, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
  } else if (state & DFCS_BUTTONRADIO) {
    // The control is the largest square that fits, centred: 20 by 13 gives a 13-pixel box starting
    // 3 pixels in.
    const int size = std::min(r.width(), r.height());
    const Rect box =
        Rect::from_bounds(r.left + (r.width() - size) / 2, r.top + (r.height() - size) / 2, size, size);
    Scope p(ready_painter(), has_clip_, clip_);
    if (p) {
      // The Scope turned smoothing off; it is wanted here for the small circles and ends with this
      // Scope.
      p->setRenderHint(QPainter::Antialiasing, true);
      p->setPen(QPen(to_qcolor(clBtnShadow), 1));
      p->setBrush(to_qcolor(inactive || (state & DFCS_PUSHED) ? clBtnFace : clWindow));
      p->drawEllipse(QRectF(box.left + 0.5, box.top + 0.5, size - 1.0, size - 1.0));
      if (state & DFCS_CHECKED) {
        p->setPen(Qt::NoPen);
        p->setBrush(to_qcolor(inactive ? clGrayText : clWindowText));
        // The dot fills the middle third, so a size of 12 puts a 4-pixel dot 4 pixels in.
        const double d = size / 3.0;
        p->drawEllipse(QRectF(box.left + d, box.top + d, size - 2 * d, size - 2 * d));
      }
    }
  } else {
    const int size = std::min(r.width(), r.height());
    Rect box =
        Rect::from_bounds(r.left + (r.width() - size) / 2, r.top + (r.height() - size) / 2, size, size);
    brush_ = Brush{inactive || (state & DFCS_PUSHED) ? clBtnFace : clWindow, BrushStyle::bsSolid};
    fill_rect(box);
    draw_edge(box, (state & DFCS_FLAT) ? BDR_SUNKENOUTER : EDGE_SUNKEN,
              BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0u));
    if (state & DFCS_CHECKED) {
      // The check mark: a seven-pixel tick three pixels thick, drawn as the platform drew it.
      const Color mark = inactive ? clGrayText : clWindowText;
      // draw_edge() has shrunk box to its inside. A sunken 13-pixel box at 0 leaves {2,2,11,11},
      // so the 7 by 7 tick starts at (3,3).
      const int ox = box.left + (box.width() - 7) / 2;
      const int oy = box.top + (box.height() - 7) / 2;
      // The top row of the tick in each column: it falls to row 4 in the third column, then rises
      // to row 0. With three pixels down each column it fills rows 0 to 6.
      static const int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
      for (int i = 0; i < 7; ++i) {
        for (int t = 0; t < 3; ++t) set_pixel(ox + i, oy + kTop[i] + t, mark);
      }
    }
  }
  brush_ = keep_brush;
  pen_ = keep_pen;
}

void Canvas::draw(int x, int y, const Graphic& g) {
  if (g.empty()) return;
  if (g.transparent()) {
    draw_transparent(Rect::from_bounds(x, y, g.width(), g.height()), g, Rect{0, 0, g.width(), g.height()},
                     g.transparent_color());
    return;
  }
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->drawImage(QPoint(x, y), image_of(g));
}

// Scaled pixels keep hard edges, because the Scope switches smooth scaling off.
void Canvas::stretch_draw(const Rect& r, const Graphic& g) {
  if (g.empty() || r.empty()) return;
  if (g.transparent()) {
    draw_transparent(r, g, Rect{0, 0, g.width(), g.height()}, g.transparent_color());
    return;
  }
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->drawImage(to_qrect(r), image_of(g));
}

// True only when the pixels were handed to a painter. The source is read in full before anything
// is drawn, so a canvas can copy from itself even where the areas overlap.
bool Canvas::copy_rect(const Rect& dest, Canvas& source, const Rect& source_rect) {
  if (dest.empty() || source_rect.empty()) return false;
  // Only a canvas that can read its pixels can be copied from; the copy is made pixel by pixel
  // from what the source holds now.
  if (!source.readable()) return false;
  QImage part(source_rect.width(), source_rect.height(), QImage::Format_ARGB32);
  for (int y = 0; y < source_rect.height(); ++y) {
    for (int x = 0; x < source_rect.width(); ++x) {
      Color c;
      if (source.read_pixel(source_rect.left + x, source_rect.top + y, c))
        part.setPixel(x, y, to_qcolor(c).rgb());
      else
        part.setPixel(x, y, 0);
    }
  }
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return false;
  // Source mode replaces the destination instead of blending, so pixels that could not be read
  // arrive as transparent instead of leaving the old ones in place.
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->drawImage(to_qrect(dest), part);
  return true;
}

// The key colour is cleared before scaling, so the match is made on the original pixels. The last
// argument of keyed_copy() has no effect while replace is false.
void Canvas::draw_transparent(const Rect& dest, const Graphic& g, const Rect& source_rect, Color key) {
  if (g.empty() || dest.empty()) return;
  const QImage img = keyed_copy(image_of(g), to_qrect(source_rect), key, false, clNone);
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->drawImage(to_qrect(dest), img);
}

// Like draw_transparent(), but key pixels take the brush's colour; the brush's style plays no
// part.
void Canvas::brush_copy(const Rect& dest, const Graphic& g, const Rect& source_rect, Color key) {
  if (g.empty() || dest.empty()) return;
  const QImage img = keyed_copy(image_of(g), to_qrect(source_rect), key, true, brush_.color);
  Scope p(ready_painter(), has_clip_, clip_);
  if (!p) return;
  p->drawImage(to_qrect(dest), img);
}

// Replaces the earlier clip instead of intersecting with it. It reaches the painter when the next
// Scope opens.
void Canvas::set_clip_rect(const Rect& r) {
  has_clip_ = true;
  clip_ = r;
}

void Canvas::clear_clip() {
  has_clip_ = false;
}

// Without a clip, the answer is the whole device area and not the rectangle left over from an
// earlier clip.
Rect Canvas::clip_rect() const {
  if (has_clip_) return clip_;
  return Rect{0, 0, device_size_.width, device_size_.height};
}

}  // namespace zyl::platform
