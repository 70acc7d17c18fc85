/*
 * Setters store a new value and request a repaint, and the drawing itself waits for paint. There
 * an opaque control first fills its background, then the caption painter picks the text of the
 * control's language, sets the font, measures the text, and asks Caption_Origin for its corner
 * from a snapshot of the layout fields. A language change also swaps the hint, fetches captions by
 * id and mirrors the control's place when the writing direction differs. Session data is looked up
 * through the parent form on each request, so nothing about the session is cached here.
 */
#include "controls/graphic_controls.h"

#include <memory>

#include "controls/abs_control.h"
#include "controls/font_texts.h"
#include "controls/form_services.h"
#include "controls/painting.h"
#include "database/display_defaults.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"

namespace zyl {

// Margins, line width and spacings push the text in from the edges, and right-to-left swaps the
// meaning of left and right. With width 100, both margins 4, line width 1, spacing 2 and a text 30
// wide, near_left is 4+1+2+5 = 12, near_right is 100-4-2-2-30-5 = 57, and the centred x is 46+4-15
// = 35.
platform::Point Caption_Origin(const Caption_Layout& l, int w, int h) {
  int y = 0;
  switch (l.vertical) {
    case T_Ver_Alignment::vaTop: y = l.top_margin; break;
    case T_Ver_Alignment::vaBottom: y = l.height - l.bottom_margin; break;
    case T_Ver_Alignment::vaCenter: y = l.height / 2 - h / 2; break;
  }
  const int near_left = l.left_margin + l.line_width + l.h_spacing + 5;
  const int near_right = l.width - l.right_margin - 2 * l.line_width - l.h_spacing - w - 5;
  int x = 0;
  switch (l.horizontal) {
    case T_Hor_Alignment::haLeft: x = l.right_to_left ? near_right : near_left; break;
    case T_Hor_Alignment::haRight: x = l.right_to_left ? near_left : near_right; break;
    case T_Hor_Alignment::haCenter:
      x = (l.width - l.left_margin - l.right_margin) / 2 + l.left_margin - w / 2;
      break;
  }
  // Inside the frame, top and bottom captions also clear the line and the vertical spacing. For
  // every other location the vertical margins computed above are discarded and the text hugs the
  // control's edge: height 50 and text height 12 give y = 37 at the bottom. A vertically centred
  // caption is the same in both cases.
  if (l.location == T_Frame_Location::flInside) {
    if (l.vertical == T_Ver_Alignment::vaTop) y += l.v_spacing + l.line_width + 1;
    if (l.vertical == T_Ver_Alignment::vaBottom) y -= l.v_spacing + l.line_width + h + 1;
  } else {
    if (l.vertical == T_Ver_Alignment::vaTop) y = 0;
    if (l.vertical == T_Ver_Alignment::vaBottom) y = l.height - h - 1;
  }
  return {x, y};
}

O_Graphics::O_Graphics(platform::Component* owner) : platform::GraphicControl(owner), F_Lang(Get_Lang2()) {
  F_Cap = std::make_unique<O_Text>();
  F_Cap->OnChange = [this](O_Persistent*) { Graphic_Caption_Changed(); };
  F_Hint = std::make_unique<O_Text>();
  F_Hint->OnChange = [this](O_Persistent*) { Graphic_Hint_Changed(); };
  set_color(platform::clWindow);
  set_opaque(false);
  set_parent_font(false);
}

O_Graphics::~O_Graphics() {
  // The handlers capture this, so they are detached before the members and the base are torn down;
  // a late text change must not call into a half-destroyed control.
  F_Cap->OnChange = nullptr;
  F_Hint->OnChange = nullptr;
}

void O_Graphics::Transparent(bool transparent) {
  if (transparent == Transparent()) return;
  set_opaque(!transparent);
  invalidate();
}

void O_Graphics::WordWrap(bool wrap) {
  if (wrap == F_WordWrap) return;
  F_WordWrap = wrap;
  invalidate();
}

void O_Graphics::Graphic_Caption_Changed() {
  invalidate();
}

void O_Graphics::Graphic_Hint_Changed() {
  set_hint(F_Lang == Get_Lang1() ? F_Hint->AText() : F_Hint->LText());
}

void O_Graphics::Graphic_Font_Changed() {
  set_parent_font(false);
  invalidate();
}

void O_Graphics::font_changed() {
  platform::GraphicControl::font_changed();
  Graphic_Font_Changed();
}

void O_Graphics::color_changed() {
  platform::GraphicControl::color_changed();
  Graphic_Color_Changed();
}

// The new direction is recorded only after the mirroring. Without a parent there is nothing to
// mirror in, so the difference stays pending and a later call makes up for it.
void O_Graphics::Direction_Check() {
  const auto direction = static_cast<unsigned>(Lang_Direction(F_Lang));
  if (direction == F_Old_Direction || !parent()) return;
  Graphic_Mirror();
  F_Old_Direction = direction;
}

void O_Graphics::Language(T_Language language) {
  // Runs even when the language stays the same, to catch up on a mirroring that was pending for
  // want of a parent.
  Direction_Check();
  if (language == F_Lang) return;
  F_Lang = language;
  // Reads F_Lang, so it must follow the assignment. The refresh after it fires OnChange_Language
  // before the second direction check, so a handler still sees the control in its old place.
  Graphic_Hint_Changed();
  Graphic_Language_Refresh();
  Direction_Check();
  Graphic_Apply_Defaults();
}

void O_Graphics::Align_Horizontal(T_Hor_Alignment align) {
  if (align == F_Hor_Align) return;
  F_Hor_Align = align;
  invalidate();
}

void O_Graphics::Align_Virtical(T_Ver_Alignment align) {
  if (align == F_Ver_Align) return;
  F_Ver_Align = align;
  invalidate();
}

void O_Graphics::Spacing_Ver(int spacing) {
  if (spacing < 0 || spacing == F_VSpacing) return;
  F_VSpacing = spacing;
  invalidate();
}

void O_Graphics::Spacing_Hor(int spacing) {
  if (spacing < 0 || spacing == F_HSpacing) return;
  F_HSpacing = spacing;
  invalidate();
}

void O_Graphics::Graphic_Language_Refresh() {
  if (!parent()) return;
  Set_Caption_Text();
  invalidate();
  if (OnChange_Language) OnChange_Language(*this);
}

void O_Graphics::Set_Caption_Text() {
  // Without an id, or with caption texts switched off for the session, the present texts stay as
  // they are.
  if (F_Caption_ID.empty()) return;
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  // The current texts are what the catalogue records for an id it does not know yet.
  const std::string first = Get_Caption_Lang1(F_Caption_ID, F_Cap->AText());
  const std::string second = Get_Caption_Lang2(F_Caption_ID, F_Cap->LText());
  F_Cap->Assign(first, second);
}

// There is no test for an unchanged id, so setting the same one again repeats the catalogue
// lookup.
void O_Graphics::Caption_Id(std::string_view id) {
  F_Caption_ID = std::string(id);
  Set_Caption_Text();
}

void O_Graphics::UseDefaults(bool use) {
  if (use == F_UseDefaults) return;
  F_UseDefaults = use;
  invalidate();
}

void O_Graphics::Location(T_Frame_Location location) {
  if (location == FLoc) return;
  FLoc = location;
  invalidate();
}

// Values are taken as given, negative ones included, unlike the spacings and the line width.
void O_Graphics::Margins(int left, int right, int top, int bottom) {
  F_Left_Margin = left;
  F_Right_Margin = right;
  F_Top_Margin = top;
  F_Bottom_Margin = bottom;
  invalidate();
}

void O_Graphics::LineWidth(int width) {
  if (width < 0 || width == F_LineWidth) return;
  F_LineWidth = width;
  invalidate();
}

// Mirroring twice restores the place while the parent keeps its width: in a parent 200 wide, a
// control 50 wide at left 20 goes to 130, and then back to 20.
void O_Graphics::Graphic_Mirror() {
  mirror_in_parent();
  invalidate();
}

Caption_Layout O_Graphics::Layout_Of_Caption() const {
  Caption_Layout l;
  l.width = width();
  l.height = height();
  l.left_margin = F_Left_Margin;
  l.right_margin = F_Right_Margin;
  l.top_margin = F_Top_Margin;
  l.bottom_margin = F_Bottom_Margin;
  l.line_width = F_LineWidth;
  l.h_spacing = F_HSpacing;
  l.v_spacing = F_VSpacing;
  l.horizontal = F_Hor_Align;
  l.vertical = F_Ver_Align;
  l.location = FLoc;
  // Direction 0 is the right-to-left one.
  l.right_to_left = Lang_Direction(F_Lang) == 0;
  return l;
}

namespace {

platform::VerticalAlignment To_Platform(T_Ver_Alignment a) {
  switch (a) {
    case T_Ver_Alignment::vaTop: return platform::VerticalAlignment::taAlignTop;
    case T_Ver_Alignment::vaBottom: return platform::VerticalAlignment::taAlignBottom;
    case T_Ver_Alignment::vaCenter: break;
  }
  return platform::VerticalAlignment::taVerticalCenter;
}

platform::Alignment To_Platform(T_Hor_Alignment a) {
  switch (a) {
    case T_Hor_Alignment::haLeft: return platform::Alignment::taLeftJustify;
    case T_Hor_Alignment::haRight: return platform::Alignment::taRightJustify;
    case T_Hor_Alignment::haCenter: break;
  }
  return platform::Alignment::taCenter;
}

}  // namespace

void O_Graphics::Draw_Caption(platform::Canvas& canvas) {
  if (!visible()) return;
  const std::string& text = F_Cap->Get(F_Lang);
  if (text.empty()) return;
  // Owns the fallback defaults until the end of the method, because attributes points into them
  // during the drawing.
  std::unique_ptr<O_Defaults> fresh;
  O_Text_Attributes own;
  const O_Text_Attributes* attributes = &own;
  if (F_UseDefaults) {
    O_Defaults* defaults = Get_Defaults();
    if (!defaults) {
      fresh = std::make_unique<O_Defaults>();
      defaults = fresh.get();
    }
    attributes = &defaults->Title_Attributes;
    set_font_from_text(canvas.font(), attributes->Font_astext);
  } else {
    own.Font_astext = font_to_text(font());
    canvas.set_font(font());
  }
  // Measured only after the font is on the canvas; with the earlier font the width, and so the
  // position, would be wrong.
  const int w = canvas.text_width(text);
  // A font height may carry either sign, so both -16 and 16 end up as a text height of 16.
  const int h = -canvas.font().height();
  const platform::Point p = Caption_Origin(Layout_Of_Caption(), w, h > 0 ? h : -h);
  const int text_height = h > 0 ? h : -h;
  const platform::BrushStyle saved = canvas.brush().style;
  if (Transparent()) {
    canvas.brush().style = platform::BrushStyle::bsClear;
  } else {
    canvas.brush().style = platform::BrushStyle::bsSolid;
    canvas.brush().color = color();
  }
  // The rectangle reaches one pixel above the text and two below it: with y = 10 and a text height
  // of 16 it runs from 9 to 28.
  Draw_Effect_Text(&canvas, text, platform::Rect{p.x, p.y - 1, p.x + w, p.y + text_height + 2}, attributes,
                   To_Platform(F_Ver_Align), To_Platform(F_Hor_Align));
  canvas.brush().style = saved;
}

void O_Graphics::paint(platform::Canvas& canvas) {
  if (!Transparent()) clear_area(canvas);
  Draw_Caption(canvas);
}

void O_Graphics::clear_area(platform::Canvas& canvas) {
  if (!parent()) return;
  Fill_Rect_Color(canvas, client_rect(), color());
}

std::string O_Graphics::session_id() const {
  O_Form_Services* form = Get_Parent_Abs_Form(this);
  return form ? form->form_data().session_id : std::string();
}

std::string O_Graphics::Owner_Module_Id() const {
  O_Form_Services* form = Get_Parent_Abs_Form(this);
  return form ? form->form_data().owner_module_id : std::string();
}

void O_Graphics::click() {
  platform::GraphicControl::click();
  if (O_Form_Services* form = Get_Parent_Abs_Form(this)) form->Form_Click();
}

// Equal factors change nothing and a zero divisor is refused. Scaling by 120/96 turns a width of
// 80 into 100. The bounds go through the virtual set_bounds, so a separator keeps its fixed width.
void O_Graphics::change_scale(int m, int d) {
  if (m == d || d == 0) return;
  set_bounds(Scale_Half_Even(left(), m, d), Scale_Half_Even(top(), m, d), Scale_Half_Even(width(), m, d),
             Scale_Half_Even(height(), m, d));
}

// ---------------------------------------------------------------------------------------------

O_CustomGraphics::O_CustomGraphics(platform::Component* owner) : O_Graphics(owner) {
  F_LineWidth = 1;
  set_bounds(left(), top(), 50, 50);
}

void O_CustomGraphics::Style(T_Frame_Style style) {
  if (style == FStyle) return;
  FStyle = style;
  invalidate();
}

void O_CustomGraphics::Shape(T_Frame_Shape shape) {
  if (shape == FShape) return;
  FShape = shape;
  invalidate();
}

// ---------------------------------------------------------------------------------------------

O_Separator::O_Separator(platform::Component* owner) : O_Graphics(owner) {
  f_control_type = T_Control_Type::IS_FRAME;
  set_bounds(left(), top(), Separator_Width, height());
}

// The requested width is dropped, so resizing, aligning or scaling through this method cannot
// change the separator's thickness.
void O_Separator::set_bounds(int left, int top, int, int height) {
  O_Graphics::set_bounds(left, top, Separator_Width, height);
}

void O_Separator::paint(platform::Canvas& canvas) {
  // With a width of 4 this is 1, which leaves a strip 2 pixels wide in the middle. Stretching the
  // strip by 2 pixels at the top and bottom puts the ends of the lines outside the client area.
  const int narrow = (width() - 2) / 2;
  platform::Rect r = client_rect();
  r.left += narrow;
  r.right -= narrow;
  r.top -= 2;
  r.bottom += 2;
  platform::Rect left_edge = r;
  canvas.draw_edge(left_edge, platform::EDGE_RAISED, platform::BF_LEFT);
  platform::Rect right_edge = r;
  canvas.draw_edge(right_edge, platform::EDGE_ETCHED, platform::BF_RIGHT);
}

}  // namespace zyl
