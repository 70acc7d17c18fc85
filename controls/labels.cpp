/*
 * Paints labels and frames on a canvas and fits labels to their text. In the plain label, a new
 * caption, language or font leads through Auto_Size to set_bounds, which measures with the same
 * flags that paint draws with. The graphic label sizes itself in Re_Size, with f_sizing as the
 * guard, and paints on a bitmap so that shadow and gradation can be worked by pixel. The captioned
 * frame derives its margins from the font and the caption's place before it draws the bevel and
 * then the caption.
 */
#include "controls/labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/painting.h"
#include "foundation/sys_params.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/graphics.h"

namespace zyl {

namespace {

bool Right_To_Left(T_Language language) {
  return Lang_Direction(language) == 0;
}

// The caption of a language: the Latin text for any language but Arabic.
std::string Caption_Of(const O_Text& caption, T_Language language) {
  return language == T_Language::ARABIC ? caption.AText() : caption.LText();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Label

O_Label::O_Label(platform::Component* owner) : O_CustomGraphics(owner) {
  f_control_type = T_Control_Type::IS_LABEL;
  O_CustomGraphics::Transparent(true);
  set_bounds(left(), top(), width(), 20);
}

// Left and right follow the reading direction: haLeft is the side where reading begins, so it
// gives DT_RIGHT for a right-to-left language.
unsigned O_Label::Text_Flags() const {
  unsigned flags = platform::DT_NOPREFIX | platform::DT_EXPANDTABS;
  const bool rtl = Right_To_Left(F_Lang);
  switch (F_Hor_Align) {
    case T_Hor_Alignment::haLeft:
      flags |= rtl ? platform::DT_RIGHT : platform::DT_LEFT;
      break;
    case T_Hor_Alignment::haRight:
      flags |= rtl ? platform::DT_LEFT : platform::DT_RIGHT;
      break;
    case T_Hor_Alignment::haCenter:
      flags |= platform::DT_CENTER;
      break;
  }
  if (rtl) flags |= platform::DT_RTLREADING;
  // The bottom and centre flags take effect only on single-line text, so wrapped text returns
  // before them and starts at the top.
  if (F_WordWrap) return flags | platform::DT_WORDBREAK;
  flags |= platform::DT_SINGLELINE;
  if (F_Ver_Align == T_Ver_Alignment::vaBottom) flags |= platform::DT_BOTTOM;
  if (F_Ver_Align == T_Ver_Alignment::vaCenter) flags |= platform::DT_VCENTER;
  return flags;
}

// DT_CALCRECT computes the rectangle without drawing, so a bitmap of one pixel is enough to carry
// the font.
platform::Rect O_Label::Measure() {
  platform::Bitmap scratch(1, 1);
  platform::Canvas& c = scratch.canvas();
  c.font().assign(font());
  // Starting from the client area gives wrapped text its line width; the calculation then sets the
  // height.
  platform::Rect r = client_rect();
  const std::string text = Caption_Of(Caption(), F_Lang);
  // A blank replaces an empty caption, so an automatic height does not fall to nothing but stays
  // one line high.
  c.draw_text(text.empty() ? " " : text, r, Text_Flags() | platform::DT_CALCRECT);
  return r;
}

// The margins are added here and in Text_Width because paint takes them off the client area again.
int O_Label::Text_Height() {
  return Measure().height() + F_Top_Margin + F_Bottom_Margin;
}

int O_Label::Text_Width() {
  return Measure().width() + F_Left_Margin + F_Right_Margin;
}

// Passing the current bounds is not idle: set_bounds replaces the automatic dimensions with
// measured ones. Without a parent nothing is measured.
void O_Label::Auto_Size() {
  if (!parent()) return;
  set_bounds(left(), top(), width(), height());
}

// Once the label has a parent, an automatic dimension overrides the caller's. With text 16 high
// and margins of 2 above and below, a requested height of 50 becomes 20.
void O_Label::set_bounds(int l, int t, int w, int h) {
  if (parent()) {
    if (F_AutoHeight) h = Text_Height();
    if (F_AutoWidth) w = Text_Width();
  }
  O_CustomGraphics::set_bounds(l, t, w, h);
}

// Only switching on measures; switching off leaves the label at its last size.
void O_Label::IsAutoHeight(bool v) {
  if (v == F_AutoHeight) return;
  F_AutoHeight = v;
  if (v) Auto_Size();
}

void O_Label::IsAutoWidth(bool v) {
  if (v == F_AutoWidth) return;
  F_AutoWidth = v;
  if (v) Auto_Size();
}

// The name fills only captions that are still empty, so a text already set survives a renaming. A
// label named A and later B therefore keeps the caption A it got first.
void O_Label::set_name(const std::string& name) {
  O_CustomGraphics::set_name(name);
  if (Caption().AText().empty()) Caption().AText(name);
  if (Caption().LText().empty()) Caption().LText(name);
  invalidate();
}

void O_Label::WordWrap(bool wrap) {
  if (wrap == F_WordWrap) return;
  // The base stores the flag first, because the measuring that follows reads it. Wrapping changes
  // the number of lines, so the height has to be taken again.
  O_CustomGraphics::WordWrap(wrap);
  if (F_AutoHeight) Auto_Size();
}

void O_Label::Graphic_Caption_Changed() {
  O_CustomGraphics::Graphic_Caption_Changed();
  Auto_Size();
}

void O_Label::Language(T_Language language) {
  O_CustomGraphics::Language(language);
  Auto_Size();
}

void O_Label::font_changed() {
  O_CustomGraphics::font_changed();
  Auto_Size();
}

void O_Label::Set_Caption_Text() {
  O_CustomGraphics::Set_Caption_Text();
  invalidate();
}

void O_Label::paint(platform::Canvas& canvas) {
  platform::Rect r = client_rect();
  if (!Transparent()) Fill_Rect_Color(canvas, r, color());
  r = {r.left + F_Left_Margin, r.top + F_Top_Margin, r.right - F_Right_Margin, r.bottom - F_Bottom_Margin};
  canvas.font().assign(font());
  // A clear brush keeps the text from painting a box behind its letters, which would cover the
  // background of a transparent label.
  canvas.brush().style = platform::BrushStyle::bsClear;
  canvas.draw_text(Caption_Of(Caption(), F_Lang), r, Text_Flags());
}

// ---------------------------------------------------------------------------------------------
// O_GraphicLabel

O_GraphicLabel::O_GraphicLabel(platform::Component* owner)
    : O_Graphics(owner), FShadowColor(platform::clBtnShadow) {
  set_bounds(left(), top(), 100, 25);
  set_opaque(true);
}

// The shadow's distance is part of the automatic width, so switching the shadow needs a new size
// as well as a repaint.
void O_GraphicLabel::Shadow(bool v) {
  FShadow = v;
  invalidate();
  Re_Size();
}

void O_GraphicLabel::ShadowDistance(int v) {
  FShadowDistance = v;
  if (FShadow) invalidate();
  Re_Size();
}

void O_GraphicLabel::ShadowColor(platform::Color c) {
  FShadowColor = c;
  if (FShadow) invalidate();
}

void O_GraphicLabel::RealShadow(bool v) {
  FRealShadow = v;
  if (FShadow) invalidate();
}

void O_GraphicLabel::Gradation(bool v) {
  FGradation = v;
  if (v) invalidate();
}

void O_GraphicLabel::GFromColor(platform::Color c) {
  FFromColor = c;
  if (FGradation) invalidate();
}

void O_GraphicLabel::GToColor(platform::Color c) {
  FToColor = c;
  if (FGradation) invalidate();
}

void O_GraphicLabel::AutoSize(bool v) {
  if (v == FAutoSize) return;
  FAutoSize = v;
  Re_Size();
}

std::string O_GraphicLabel::Shown_Caption() const {
  return F_Lang == Get_Lang1() ? Caption().AText() : Caption().LText();
}

void O_GraphicLabel::Re_Size() {
  if (!FAutoSize || loading() || f_sizing) return;
  platform::Bitmap scratch(1, 1);
  scratch.canvas().font().assign(font());
  platform::Rect r{0, 0, 0, 0};
  scratch.canvas().draw_text(Shown_Caption(), r,
                             platform::DT_CALCRECT | platform::DT_SINGLELINE | platform::DT_EXPANDTABS);
  int w = r.width();
  // Text 80 wide with a distance of 3 makes w 83. A right-to-left label at left 100 with width 60
  // then moves to 100 + 60 - 83 = 77, and its right edge stays at 160.
  if (FShadow) w += FShadowDistance;
  // A right-to-left label grows to the left: its right edge stays.
  const int l = Right_To_Left(F_Lang) ? left() + width() - w : left();
  // While the flag is up, a call that comes back into Re_Size returns at once and one into
  // set_bounds goes straight to the base, so sizing cannot recurse.
  f_sizing = true;
  O_Graphics::set_bounds(l, top(), w, r.height());
  f_sizing = false;
}

// With automatic size a caller can move the label but not resize it: the new position is applied
// with the old size, then Re_Size lets the text decide. A call that keeps the size goes directly
// to the base.
void O_GraphicLabel::set_bounds(int l, int t, int w, int h) {
  if (FAutoSize && !f_sizing && (w != width() || h != height())) {
    if (l != left() || t != top()) O_Graphics::set_bounds(l, t, width(), height());
    Re_Size();
    return;
  }
  O_Graphics::set_bounds(l, t, w, h);
}

void O_GraphicLabel::Graphic_Caption_Changed() {
  O_Graphics::Graphic_Caption_Changed();
  Re_Size();
}

void O_GraphicLabel::Language(T_Language language) {
  O_Graphics::Language(language);
  Re_Size();
}

void O_GraphicLabel::font_changed() {
  O_Graphics::font_changed();
  Re_Size();
}

void O_GraphicLabel::Paint_To(platform::Bitmap& picture) {
  picture.set_size(width(), height());
  // The bitmap is passed twice: its canvas takes the background and text, and its pixels are then
  // read and changed for shadow and gradation.
  Draw(picture.canvas(), &picture);
}

void O_GraphicLabel::paint(platform::Canvas& canvas) {
  // The letters are worked pixel by pixel on a picture of the control, then the picture is shown.
  platform::Bitmap picture(width(), height());
  // Pixels that Draw does not touch stay clear, so what lies behind the label is not covered.
  if (Transparent()) picture.clear_transparent();
  Draw(picture.canvas(), &picture);
  canvas.draw(0, 0, picture);
}

// Works in a fixed order: background, text, shadow, gradation. The picture must be the bitmap
// behind the canvas, since the later steps look for the text just drawn; with a null picture only
// the first two steps run.
void O_GraphicLabel::Draw(platform::Canvas& canvas, platform::Bitmap* picture) {
  const platform::Rect client = {0, 0, width(), height()};
  if (!Transparent()) Fill_Rect_Color(canvas, client, color());
  const std::string text = Shown_Caption();
  canvas.font().assign(font());
  if (!enabled()) canvas.font().set_color(platform::clGrayText);
  const unsigned flags = platform::DT_SINGLELINE | platform::DT_EXPANDTABS | platform::DT_NOPREFIX;
  platform::Rect tr = client;
  canvas.draw_text(text, tr, flags | platform::DT_CALCRECT);
  const bool rtl = Right_To_Left(F_Lang);
  // The calculated box sits at the left edge, so right-to-left text is moved over: in a label 100
  // wide, text 30 wide runs from 70 to 100.
  if (rtl) {
    const int w = tr.width();
    tr.right = client.right;
    tr.left = tr.right - w;
  }
  canvas.brush().style = platform::BrushStyle::bsClear;
  // Resolved to a plain colour because the gradation finds the letters by comparing pixels with
  // it; a system colour constant would not match a pixel.
  const platform::Color ink = platform::resolve_color(canvas.font().color());
  canvas.draw_text(text, tr, flags | (rtl ? platform::DT_RTLREADING : 0u));
  if (!picture) return;
  if (FShadow) {
    // The letters on white, each letter pixel casting its shadow where the partner pixel is clear.
    platform::Bitmap letters(width(), height());
    letters.canvas().brush().color = platform::clWhite;
    letters.canvas().fill_rect(client);
    letters.canvas().font().assign(canvas.font());
    letters.canvas().brush().style = platform::BrushStyle::bsClear;
    platform::Rect lr = tr;
    letters.canvas().draw_text(text, lr, flags | (rtl ? platform::DT_RTLREADING : 0u));
    // The shadow falls downwards and in the reading direction. With a distance of 3, pixel (10, 5)
    // casts on (13, 8), or on (7, 8) for right to left.
    const int dx = rtl ? -FShadowDistance : FShadowDistance;
    const platform::Color white = platform::resolve_color(platform::clWhite);
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        const int px = x + dx, py = y + FShadowDistance;
        if (px < 0 || py < 0 || px >= width() || py >= height()) continue;
        // Only a letter pixel casts a shadow, and only onto a place without a letter, so the
        // shadow never covers the text. Both tests read the separate letters bitmap, because
        // picture changes during the loop and its background need not be white.
        if (letters.pixel(x, y) == white || letters.pixel(px, py) != white) continue;
        platform::Color shade = FShadowColor;
        if (FRealShadow) {
          const platform::Color under = picture->pixel(px, py);
          // Each of the three colour bytes beneath is halved, so 200, 100 and 50 become 100, 50
          // and 25. The background stays visible as a darker tone instead of being covered by
          // FShadowColor.
          shade = ((under & 0xFF) / 2) | ((((under >> 8) & 0xFF) / 2) << 8) | ((((under >> 16) & 0xFF) / 2) << 16);
        }
        picture->set_pixel(px, py, shade);
      }
  }
  if (FGradation) {
    // At least 1, so that text without height cannot cause a division by zero.
    const int h = std::max(1, tr.height());
    double part[3], step[3];
    for (int k = 0; k < 3; ++k) {
      const int from = static_cast<int>((FFromColor >> (8 * k)) & 0xFF);
      const int to = static_cast<int>((FToColor >> (8 * k)) & 0xFF);
      part[k] = from;
      // From 200 to 100 over 20 rows the step is 5. It is taken off before a row is painted, so
      // the rows run 195, 190 and so on, and the last one reaches 100 exactly.
      step[k] = from == to ? 0.0 : static_cast<double>(from - to) / h;
    }
    for (int y = tr.top; y < tr.bottom && y < height(); ++y) {
      platform::Color running = 0;
      for (int k = 0; k < 3; ++k) {
        part[k] -= step[k];
        // The running value stays a fraction and only its copy is rounded, so rounding errors do
        // not add up from row to row.
        running |= static_cast<platform::Color>(std::clamp(static_cast<int>(std::lround(part[k])), 0, 255)) << (8 * k);
      }
      for (int x = std::max(0, tr.left); x < tr.right && x < width(); ++x)
        if (picture->pixel(x, y) == ink) picture->set_pixel(x, y, running);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// O_Frame

O_Frame::O_Frame(platform::Component* owner) : O_CustomGraphics(owner) {
  f_control_type = T_Control_Type::IS_FRAME;
}

// The value is the last column inside the frame, hence the added 1: left 10 and right 19 give a
// width of 10. The left edge stays, so this resizes and does not move; Bottom counts the same way.
void O_Frame::Right(int value) {
  set_bounds(left(), top(), value - left() + 1, height());
  invalidate();
}

void O_Frame::Bottom(int value) {
  set_bounds(left(), top(), width(), value - top() + 1);
  invalidate();
}

void O_Frame::Draw_Frame(platform::Canvas& canvas) {
  if (!parent()) return;
  if (Transparent())
    canvas.brush().style = platform::BrushStyle::bsClear;
  else
    Fill_Rect_Color(canvas, client_rect(), color());
  // The bevel starts at the left and top margins, which is how a captioned frame gets room for
  // text above its line. The far edges are the last pixels inside the client area.
  Draw_Bevel_Frame(canvas, FShape, FStyle, F_LineWidth,
                   {F_Left_Margin, F_Top_Margin, client_width() - 1, client_height() - 1}, color());
}

void O_Frame::paint(platform::Canvas& canvas) {
  Draw_Frame(canvas);
}

// ---------------------------------------------------------------------------------------------
// O_Lable_Frame

O_Lable_Frame::O_Lable_Frame(platform::Component* owner) : O_Frame(owner) {
  Compute_Margins();
}

void O_Lable_Frame::Align_Text(T_Frame_Location location) {
  Location(location);
  Compute_Margins();
}

void O_Lable_Frame::Compute_Margins() {
  const int h = -font().height();
  int top = 0, bottom = 0;
  if (FLoc == T_Frame_Location::flOutside) {
    if (F_Ver_Align == T_Ver_Alignment::vaTop) top = F_VSpacing + h + 3;
    if (F_Ver_Align == T_Ver_Alignment::vaBottom) bottom = F_VSpacing + h + 1;
  } else if (FLoc == T_Frame_Location::flOnline) {
    if (F_Ver_Align == T_Ver_Alignment::vaTop) top = h / 2 + 1;
    if (F_Ver_Align == T_Ver_Alignment::vaBottom) bottom = h / 2 + 1;
  }
  Margins(0, 0, top, bottom);
}

void O_Lable_Frame::paint(platform::Canvas& canvas) {
  // Computed again at each paint, because the font, spacing or alignment may have changed since
  // the last time. It has to come before the bevel, which is placed by the margins; the caption is
  // drawn last so that it lies over the line.
  Compute_Margins();
  O_Frame::paint(canvas);
  Draw_Caption(canvas);
}

}  // namespace zyl
