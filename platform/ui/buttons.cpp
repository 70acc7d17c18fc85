/*
 * Two of the three buttons here wrap a Qt widget and the third is painted by hand on a Canvas. For
 * the wrapped ones, Qt's clicked signal runs click(), which first applies the button's own effect
 * (a modal result or a change within its group) and then goes on to Control::click(). Their
 * captions reach Qt through text_changed() and set_caption(). The painted button keeps its look in
 * fields; setters and mouse handlers store a value and ask for a repaint, and paint() works the
 * picture out from those fields.
 */
#include "platform/ui/buttons.h"

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/image_data.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {
// The cast is unchecked: it relies on the constructor having handed a QPushButton to WinControl.
QPushButton* push(const WinControl& c) {
  return static_cast<QPushButton*>(c.native_widget());
}
QToolButton* tool(const WinControl& c) {
  return static_cast<QToolButton*>(c.native_widget());
}

// A caption with its shortcut letter after a single "&" ("&&" is an ampersand). Qt draws the
// letter's underline as a run of its own, which cuts a letter of a joining script off its word
// ("&بحث" showed its first letter standing alone): such a caption is shown whole, without the
// underline, and the letter's key with Alt still clicks the button.
void set_caption(QAbstractButton& button, const std::string& text) {
  const QString caption = to_qstring(text);
  qsizetype letter = -1;
  // Stopping one short of the end means a trailing "&" marks no letter, and caption[i + 1] stays
  // in range.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') {
      letter = i + 1;
      break;
    }
    // Steps over the second half of "&&". In "A&&B&C" the pair at 1 and 2 is skipped and letter
    // becomes 5, the "C".
    ++i;
  }
  const QChar::JoiningType joining = letter >= 0 ? caption[letter].joiningType() : QChar::Joining_None;
  if (joining != QChar::Joining_Dual && joining != QChar::Joining_Right && joining != QChar::Joining_Causing) {
    button.setText(caption);
    return;
  }
  QString shown = caption;
  // Only the marking "&" goes; any "&&" stays doubled, since Qt still reads the text as a caption
  // with mnemonics.
  shown.remove(letter - 1, 1);
  button.setText(shown);
  // Must follow setText(), which resets the shortcut from the text it is given. The key is taken
  // from the original caption, because the shown one has lost its mark.
  button.setShortcut(QKeySequence::mnemonic(caption));
}
}  // namespace

// --- push button ---

PushButton::PushButton(Component* owner) : WinControl(owner, new QPushButton) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_bounds(0, 0, 75, 25);
  // Qt would otherwise let a focused button in a dialog act as the default one; here Return is
  // decided by default_ in dialog_char().
  push(*this)->setAutoDefault(false);
  QObject::connect(push(*this), &QPushButton::clicked, push(*this), [this] { click(); });
  font_changed();
}

void PushButton::set_default(bool v) {
  default_ = v;
  push(*this)->setDefault(v);
}

// The form gets its modal result before Control::click() runs. `alive` is tested again after the
// form call, so that a button destroyed in the meantime is not used. A modal result of 0 leaves
// the form alone.
void PushButton::click() {
  ComponentRef<PushButton> alive(this);
  if (modal_result_ != 0) {
    if (Form* f = parent_form()) f->set_modal_result(modal_result_);
  }
  if (alive) Control::click();
}

// Returns true when the key was used up by a click, and false for a key this button does not
// answer to.
bool PushButton::dialog_char(std::uint16_t key) {
  if ((key == vk::kReturn && default_) || (key == vk::kEscape && cancel_)) {
    click();
    return true;
  }
  return false;
}

void PushButton::text_changed() {
  set_caption(*push(*this), text());
}

// --- speed button ---

SpeedButton::SpeedButton(Component* owner) : WinControl(owner, new QToolButton) {
  set_bounds(0, 0, 23, 22);
  tool(*this)->setToolButtonStyle(Qt::ToolButtonIconOnly);
  QObject::connect(tool(*this), &QToolButton::clicked, tool(*this), [this] { click(); });
  font_changed();
}

void SpeedButton::set_glyph(const Bitmap& b) {
  glyph_.assign(b);
  apply_glyph();
}

void SpeedButton::set_num_glyphs(int n) {
  // Kept at 1 or more because apply_glyph() divides the image width by it.
  num_glyphs_ = std::max(1, n);
  apply_glyph();
}

// Cuts the first glyph out of the strip (a 32-pixel-wide image with two glyphs gives 16 pixels),
// clears its background colour and hands it to Qt as the icon.
void SpeedButton::apply_glyph() {
  if (glyph_.empty()) {
    tool(*this)->setIcon(QIcon());
    return;
  }
  const QImage& all = glyph_.image_data()->image;
  const int w = all.width() / num_glyphs_;
  QImage first = all.copy(0, 0, w, all.height()).convertToFormat(QImage::Format_ARGB32);
  // Read before the loop, which overwrites this very pixel. The alpha byte is masked off, so that
  // only the colour is compared.
  const QRgb key = first.pixel(0, first.height() - 1) & 0xFFFFFF;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      if ((first.pixel(x, y) & 0xFFFFFF) == key) first.setPixel(x, y, 0);
    }
  }
  tool(*this)->setIcon(QIcon(QPixmap::fromImage(first)));
  tool(*this)->setIconSize(first.size());
  // The tool button's style depends on whether there is a glyph, so it is chosen again.
  text_changed();
}

void SpeedButton::set_flat(bool v) {
  flat_ = v;
  tool(*this)->setAutoRaise(v);
}

void SpeedButton::set_down(bool v) {
  // Leaving early on an unchanged value spares the siblings that are already up.
  if (v == down_) return;
  down_ = v;
  // Checkable has to come first: Qt ignores setChecked(true) on a button that is not checkable.
  tool(*this)->setCheckable(group_index_ > 0 || v);
  tool(*this)->setChecked(v);
  // Only a button going down raises its siblings. They are called with false, so the recursion
  // ends after one level.
  if (v && group_index_ > 0 && parent()) {
    for (int i = 0; i < parent()->control_count(); ++i) {
      auto* other = dynamic_cast<SpeedButton*>(parent()->control(i));
      if (other && other != this && other->group_index_ == group_index_) other->set_down(false);
    }
  }
}

void SpeedButton::set_layout(ButtonLayout l) {
  layout_ = l;
  text_changed();
}

// Qt has already toggled a checkable button when its clicked signal arrives. A grouped button that
// is down and may not be raised has therefore just lost its check mark, and the last branch puts
// it back; down_ never changed.
void SpeedButton::click() {
  if (group_index_ > 0) {
    if (!down_)
      set_down(true);
    else if (allow_all_up_)
      set_down(false);
    else
      tool(*this)->setChecked(true);
  }
  Control::click();
}

void SpeedButton::text_changed() {
  QToolButton* t = tool(*this);
  set_caption(*t, text());
  if (text().empty()) {
    t->setToolButtonStyle(Qt::ToolButtonIconOnly);
  } else if (glyph_.empty()) {
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
  } else {
    const bool vertical = layout_ == ButtonLayout::blGlyphTop || layout_ == ButtonLayout::blGlyphBottom;
    t->setToolButtonStyle(vertical ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    // With the text beside the icon, a right-to-left direction is what moves the icon to the
    // right-hand side.
    t->setLayoutDirection(layout_ == ButtonLayout::blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

void SpeedButton::font_changed() {
  WinControl::font_changed();
}

// --- shape button ---

ShapeButton::ShapeButton(Component* owner) : WinControl(owner) {
  set_bounds(0, 0, 75, 25);
  set_parent_color(false);
  set_color(clSilver);
  set_parent_background(true);
}

void ShapeButton::set_shape(ButtonShape s) {
  shape_ = s;
  invalidate();
}
void ShapeButton::set_bevel_width(int w) {
  bevel_width_ = std::max(0, w);
  invalidate();
}
void ShapeButton::set_shadow_depth(int d) {
  shadow_depth_ = std::max(0, d);
  invalidate();
}
void ShapeButton::set_bevel_color(Color c) {
  bevel_color_ = c;
  invalidate();
}
void ShapeButton::set_glyph(const Bitmap& b) {
  glyph_.assign(b);
  glyph_.set_transparent(true);
  invalidate();
}
void ShapeButton::set_down(bool v) {
  down_ = v;
  invalidate();
}
void ShapeButton::set_flat(bool v) {
  flat_ = v;
  invalidate();
}

// The body gives up shadow_depth_ pixels at the right and bottom, and a sunken button moves into
// that room. For a 75 by 25 client area and depth 1 the body is {0,0,74,24}, and {1,1,75,25} when
// sunken.
void ShapeButton::paint(Canvas& canvas) {
  const bool sunken = down_ || pressed_;
  Rect r = client_rect();
  r.right -= shadow_depth_;
  r.bottom -= shadow_depth_;
  if (sunken) r = r.offset(shadow_depth_, shadow_depth_);
  auto draw_shape = [&](const Rect& rr) {
    switch (shape_) {
      case ButtonShape::stEllipse:
        canvas.ellipse(rr);
        break;
      case ButtonShape::stRoundRect:
      case ButtonShape::stRectangle:
        canvas.rectangle(rr);
        break;
    }
  };
  if (shadow_depth_ > 0 && !sunken) {
    canvas.pen() = Pen{clBtnShadow, 1, PenStyle::psClear, PenMode::pmCopy};
    canvas.brush() = Brush{clBtnShadow, BrushStyle::bsSolid};
    draw_shape(r.offset(shadow_depth_, shadow_depth_).inflated(0, 0));
  }
  canvas.pen() = Pen{bevel_color_, 1, PenStyle::psSolid, PenMode::pmCopy};
  canvas.brush() = Brush{color(), BrushStyle::bsSolid};
  draw_shape(r);
  if (!flat_ && bevel_width_ > 0 && shape_ != ButtonShape::stEllipse) {
    Rect b = r.inflated(-1, -1);
    // Swapping the light and dark colours makes the bevel look pressed in. frame3d() shrinks the
    // rectangle it gets, hence the separate b.
    canvas.frame3d(b, sunken ? clBtnShadow : clBtnHighlight, sunken ? clBtnHighlight : clBtnShadow,
                   bevel_width_);
  }
  Rect inner = r.inflated(-2, -2);
  int text_left = inner.left;
  if (!glyph_.empty()) {
    const int gx = text().empty() ? inner.left + (inner.width() - glyph_.width()) / 2 : inner.left + 2;
    canvas.draw(gx, inner.top + (inner.height() - glyph_.height()) / 2, glyph_);
    text_left = gx + glyph_.width() + 2;
  }
  if (!text().empty()) {
    canvas.brush().style = BrushStyle::bsClear;
    // The canvas font is assigned afresh at each paint, so the grey of a disabled button does not
    // carry over to the control's own font.
    canvas.font().assign(font());
    if (!effectively_enabled()) canvas.font().set_color(clGrayText);
    Rect tr{text_left, inner.top, inner.right, inner.bottom};
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (use_right_to_left_reading()) flags |= DT_RTLREADING;
    canvas.draw_text(text(), tr, flags);
  }
}

void ShapeButton::mouse_down(MouseButton b, ShiftState s, int x, int y) {
  if (b == MouseButton::mbLeft) {
    pressed_ = true;
    invalidate();
  }
  WinControl::mouse_down(b, s, x, y);
}

void ShapeButton::mouse_up(MouseButton b, ShiftState s, int x, int y) {
  pressed_ = false;
  invalidate();
  WinControl::mouse_up(b, s, x, y);
}

}  // namespace zyl::platform
