#pragma once

#include <cstdint>
#include <string>

#include "foundation/enums.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace zyl {

class O_Text_Attributes;

// The small things controls, grids and reports paint by hand. Every routine leaves the canvas's
// brush style as it found it unless it says otherwise. Colours are platform colours (low byte red).
using platform::Canvas;
using platform::Color;
using platform::Point;
using platform::Rect;

constexpr Color Gray_Color = 0x808080;
constexpr Color Silver_Color = 0xC0C0C0;

// Fills with the colour; the brush keeps that colour afterwards, and its style.
void Fill_Rect_Color(Canvas& canvas, const Rect& rect, Color color);
// The blank kept between a cell's text and its side lines.
constexpr int kTextMargin = 2;
// One line of text or word-wrapped text in a rectangle, in the reading order of the language,
// `kTextMargin` pixels in from the left and right sides and centred in the height. Alignment kind 0
// is left, 1 right, 2 centred. Leaves the brush clear.
void Draw_Text_In_Rect(Canvas& canvas, const Rect& rect, const std::string& text, T_Logic word_wrap,
                       T_Language language, int alignment_kind, const platform::Font* font);
// While one lives, Draw_Text_In_Rect reads each language's writing direction once instead of for
// every text: a grid paints hundreds of cells in one go, and the settings cannot change meanwhile.
class Paint_Direction_Scope {
 public:
  Paint_Direction_Scope();
  ~Paint_Direction_Scope();
  Paint_Direction_Scope(const Paint_Direction_Scope&) = delete;
  Paint_Direction_Scope& operator=(const Paint_Direction_Scope&) = delete;
  // 0 right to left, 1 left to right (as Lang_Direction).
  int Direction(T_Language language);

 private:
  Paint_Direction_Scope* f_outer;
  int f_direction[6] = {-1, -1, -1, -1, -1, -1};  // by language
};
// The rectangle from P1 to P2 with both corners included.
void Draw_Line_Color(Canvas& canvas, Point p1, Point p2, Color color);
// A band n pixels wide on the left (or right) side and one n pixels high along the bottom.
void Draw_Side_Lines(Canvas& canvas, const Rect& rect, Color color, bool left, int n);
void Draw_Cross(Color color, const Rect& rect, Canvas& canvas);
// A checkerboard: the pixels whose distance from the top-left corner is even.
void Fill_Dotted(Color color, const Rect& rect, Canvas& canvas);
// A check box drawn by hand; state 0 unchecked, 1 checked, 2 grayed.
void Draw_Check_Glyph(Canvas& canvas, const Rect& rect, Color color, bool enabled, int state);
void Draw_Cell_Frame(Canvas& canvas, const Rect& rect, bool three_d, Color color, bool right_to_left);
void Paint_Cell(Canvas& canvas, const Rect& rect, Color color, T_Language language, T_Control_Type kind,
                int alignment_kind, bool right_to_left, const platform::Font* font, const std::string& text,
                int state, bool enabled, bool focus, bool light_edge);
void Paint_Text_Cell(Canvas& canvas, const std::string& text, const Rect& rect, const platform::Font* font,
                     Color color);
void Paint_Boxed_Text(Canvas& canvas, const std::string& text, const Rect& rect, int alignment_kind,
                      const platform::Font* font, Color color);
void Draw_Bevel(Canvas& canvas, Color c1, Color c2, int n, const Rect& rect);
void Draw_Bevel_Frame(Canvas& canvas, T_Frame_Shape shape, T_Frame_Style style, int line_width,
                      const Rect& rect, Color color);
void Split_RGB(Color color, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
// A caption with a shadow (plain, real, extruded or graduated) and an optional colour gradient
// over the letters. Null attributes mean a fresh default set.
void Draw_Effect_Text(Canvas* canvas, const std::string& text, const Rect& rect,
                      const O_Text_Attributes* attributes, platform::VerticalAlignment vertical,
                      platform::Alignment horizontal);
void Paint_Grid_Cell(Canvas& canvas, const Rect& rect, Color color, const std::string& text,
                     T_Language language, T_Control_Type kind, int alignment_kind, const platform::Font* font,
                     T_Logic fill, T_Logic grey, T_Logic enabled, T_Logic checked, T_Logic push_frame,
                     T_Logic bevel);

}  // namespace zyl
