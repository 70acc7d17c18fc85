#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

class QFont;
class QPainter;

namespace zyl::platform {

class Graphic;

enum class BrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
enum class PenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class PenMode { pmCopy, pmNot, pmXor };

struct Brush {
  Color color = clWhite;
  BrushStyle style = BrushStyle::bsSolid;
};

struct Pen {
  Color color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::psSolid;
  PenMode mode = PenMode::pmCopy;
};

// Flags of the platform's text drawing.
constexpr unsigned DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                   DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                   DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_EDITCONTROL = 0x2000,
                   DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_RTLREADING = 0x20000,
                   DT_WORD_ELLIPSIS = 0x40000;

// Edges of the platform's 3-D edge drawing.
constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
                   EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9;
constexpr unsigned BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF,
                   BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000,
                   BF_MONO = 0x8000;

// Frame controls (check box, radio button, push button) of the platform.
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTONPUSH = 0x10,
                   DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_FLAT = 0x4000,
                   DFCS_MONO = 0x8000;

// Drawing with the platform's rules on a window, a bitmap or a printer page: a brush, a pen and a
// font of its own; lines that leave out their last pixel; rectangles with exclusive right and
// bottom edges; text drawing with the platform's flags; 3-D edges, frames and frame controls;
// bitmap copies, stretched copies and copies with a key colour; clipping.
//
// A canvas over a window exists only while the window paints; one over a bitmap lives with the
// bitmap and can read and write pixels.
class Canvas {
 public:
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas();

  Brush& brush() { return brush_; }
  Pen& pen() { return pen_; }
  Font& font() { return font_; }
  void set_font(const Font& f) { font_.assign(f); }

  Point pen_pos() const { return pen_pos_; }
  void move_to(int x, int y) { pen_pos_ = {x, y}; }
  // A line from the pen position to (x, y), leaving out (x, y) itself; the pen moves there.
  void line_to(int x, int y);
  // Lines through the points, each leaving out its end point; the pen position is not used.
  void polyline(const std::vector<Point>& points);
  void polygon(const std::vector<Point>& points);
  // Outline with the pen inside the rectangle, inside filled with the brush.
  void rectangle(const Rect& r);
  void ellipse(const Rect& r);
  // Fills with the brush (its colour, or its hatch); a clear brush fills nothing.
  void fill_rect(const Rect& r);
  // A one-pixel border in the brush colour.
  void frame_rect(const Rect& r);
  // The dotted inverted rectangle that marks the focus; drawing it twice removes it.
  void draw_focus_rect(const Rect& r);

  bool can_read_pixels() const;
  // The colour at a point; clNone where pixels cannot be read or the point lies outside.
  Color pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);

  int text_width(const std::string& text);
  int text_height(const std::string& text);
  Size text_extent(const std::string& text);
  // Draws at (x, y) (top-left of the text); a solid brush fills the text's cell first.
  void text_out(int x, int y, const std::string& text);
  // As `text_out`, clipped to the rectangle, which a solid brush fills first.
  void text_rect(const Rect& r, int x, int y, const std::string& text);
  // The platform's text drawing (DT_ flags). With DT_CALCRECT nothing is drawn and the
  // rectangle becomes the one the text needs. Returns the height of the text.
  int draw_text(const std::string& text, Rect& r, unsigned flags);

  // Sunken, raised, etched or bump edges on the chosen sides; BF_ADJUST shrinks the rectangle.
  void draw_edge(Rect& r, unsigned edge, unsigned flags);
  // `width` nested frames: top and left in `top_color`, bottom and right in `bottom_color`; the
  // rectangle shrinks by `width`.
  void frame3d(Rect& r, Color top_color, Color bottom_color, int width);
  void draw_frame_control(const Rect& r, unsigned type, unsigned state);

  void draw(int x, int y, const Graphic& g);
  void stretch_draw(const Rect& r, const Graphic& g);
  // Copies a part of another canvas that can read its pixels, stretched to `dest`.
  bool copy_rect(const Rect& dest, Canvas& source, const Rect& source_rect);
  // Copies a part of a graphic, stretched to `dest`, leaving out the pixels of the key colour.
  void draw_transparent(const Rect& dest, const Graphic& g, const Rect& source_rect, Color key);
  // Copies a part of a graphic, painting the pixels of the key colour in the brush colour.
  void brush_copy(const Rect& dest, const Graphic& g, const Rect& source_rect, Color key);

  void set_clip_rect(const Rect& r);
  void clear_clip();
  bool has_clip() const { return has_clip_; }
  Rect clip_rect() const;

  int pixels_per_inch() const { return ppi_; }
  Size device_size() const { return device_size_; }

  // For the layer: a canvas over a painter that is already painting (a window's paint event).
  static std::unique_ptr<Canvas> over_painter(QPainter* painter, int ppi, Size size);

 protected:
  Canvas(int ppi, Size size);
  // The painter to draw with, with the clip applied; null when nothing can be drawn.
  virtual QPainter* painter() = 0;
  // Pixel access for bitmap canvases; the painter must not be active while it is used.
  virtual bool read_pixel(int x, int y, Color& out) const;
  virtual bool write_pixel(int x, int y, Color c);
  virtual bool readable() const { return false; }
  virtual void end_painting() {}
  void set_device_size(Size s) { device_size_ = s; }

 private:
  friend class Bitmap;
  QPainter* ready_painter();
  void draw_lines_excluding_end(const std::vector<Point>& points);
  void draw_bresenham(Point a, Point b, std::vector<Point>& out) const;
  void draw_edge_line(int x0, int y0, int x1, int y1, Color c);
  // The Qt font of the canvas font, made again only when the font changed: a grid draws hundreds of
  // texts in one font, and each new Qt font is looked up in the font database.
  const QFont& qfont();

  struct Font_Cache;
  std::unique_ptr<Font_Cache> font_cache_;

  Brush brush_;
  Pen pen_;
  Font font_;
  Point pen_pos_;
  int ppi_ = 96;
  Size device_size_;
  bool has_clip_ = false;
  Rect clip_;
};

}  // namespace zyl::platform
