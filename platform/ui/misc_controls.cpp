/*
 * Implements four simple controls, two wrapping Qt widgets and two painting themselves on a
 * Canvas. ProgressBar and ScrollBar hold their own range and position, clamp every new position to
 * it and then push the result to Qt, so their fields and not the widget are the reference. Label
 * and Image keep display settings, ask for a repaint when one changes and work out the layout in
 * paint(). Label also resizes itself when its text or font changes.
 */
#include "platform/ui/misc_controls.h"

#include <algorithm>

#include <QProgressBar>
#include <QScrollBar>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace zyl::platform {
namespace {
QProgressBar* progress(const WinControl& c) {
  return static_cast<QProgressBar*>(c.native_widget());
}
QScrollBar* bar(const WinControl& c) {
  return static_cast<QScrollBar*>(c.native_widget());
}
}  // namespace

// --- progress bar ---

ProgressBar::ProgressBar(Component* owner) : WinControl(owner, new QProgressBar) {
  set_bounds(0, 0, 150, 16);
  progress(*this)->setTextVisible(false);
  set_range(0, 100);
}

void ProgressBar::set_range(int min, int max) {
  min_ = min;
  // A maximum below the minimum is raised to it, so the clamp in set_position() has a valid range:
  // (10, 5) becomes 10 to 10.
  max_ = std::max(min, max);
  progress(*this)->setRange(min_, max_);
  // Brings the old position into the new range.
  set_position(position_);
}

void ProgressBar::set_position(int p) {
  position_ = std::clamp(p, min_, max_);
  progress(*this)->setValue(position_);
}

// --- label ---

Label::Label(Component* owner) : GraphicControl(owner) {
  set_bounds(0, 0, 32, 13);
}

// Used for both measuring and painting, so that the size worked out in adjust_size() fits the text
// as drawn.
unsigned Label::text_flags() const {
  unsigned flags = DT_EXPANDTABS;
  if (word_wrap_) flags |= DT_WORDBREAK;
  if (!show_accel_char_) flags |= DT_NOPREFIX;
  // The platform's labels mirror their alignment for right-to-left reading.
  Alignment a = alignment_;
  if (use_right_to_left_alignment()) {
    if (a == Alignment::taLeftJustify)
      a = Alignment::taRightJustify;
    else if (a == Alignment::taRightJustify)
      a = Alignment::taLeftJustify;
  }
  if (a == Alignment::taCenter) flags |= DT_CENTER;
  if (a == Alignment::taRightJustify) flags |= DT_RIGHT;
  if (use_right_to_left_reading()) flags |= DT_RTLREADING;
  return flags;
}

void Label::paint(Canvas& canvas) {
  Rect r = client_rect();
  if (!transparent_) {
    canvas.brush() = Brush{color(), BrushStyle::bsSolid};
    canvas.fill_rect(r);
  }
  canvas.brush().style = BrushStyle::bsClear;
  canvas.font().assign(font());
  if (!effectively_enabled()) canvas.font().set_color(clGrayText);
  unsigned flags = text_flags();
  if (layout_ != TextLayout::tlTop) {
    Rect calc = r;
    // Measures only; nothing is drawn, and calc takes the height of the text.
    canvas.draw_text(text(), calc, flags | DT_CALCRECT);
    const int offset =
        layout_ == TextLayout::tlBottom ? r.height() - calc.height() : (r.height() - calc.height()) / 2;
    // In a label 40 high with text 13 high, bottom layout moves the text down 27 and centre layout
    // 13.
    r.top += offset;
  }
  canvas.draw_text(text(), r, flags);
}

void Label::adjust_size() {
  // Wrapped text needs a given width, so such a label keeps the size it was set to.
  if (!auto_size_ || word_wrap_) return;
  Bitmap measure(1, 1);
  measure.canvas().font().assign(font());
  Rect r{0, 0, std::max(1, width()), 0};
  // Empty text is measured as a space, which keeps the label one line high.
  measure.canvas().draw_text(text().empty() ? " " : text(), r, text_flags() | DT_CALCRECT);
  // A right-aligned label keeps its right edge when it grows, as the platform's did.
  int left = this->left();
  // With left 100, width 40 and a new text width of 60, left becomes 80 and the right edge stays
  // at 140.
  if (alignment_ == Alignment::taRightJustify) left += width() - r.width();
  set_bounds(left, top(), r.width(), r.height());
}

void Label::set_alignment(Alignment a) {
  alignment_ = a;
  invalidate();
}
void Label::set_layout(TextLayout l) {
  layout_ = l;
  invalidate();
}
void Label::set_word_wrap(bool v) {
  word_wrap_ = v;
  adjust_size();
  invalidate();
}
void Label::set_transparent(bool v) {
  transparent_ = v;
  invalidate();
}
void Label::set_auto_size(bool v) {
  auto_size_ = v;
  adjust_size();
}
void Label::set_show_accel_char(bool v) {
  show_accel_char_ = v;
  adjust_size();
  invalidate();
}
void Label::text_changed() {
  adjust_size();
}
void Label::font_changed() {
  adjust_size();
  GraphicControl::font_changed();
}

// --- scroll bar ---

ScrollBar::ScrollBar(Component* owner, ScrollBarKind kind) : WinControl(owner, new QScrollBar), kind_(kind) {
  set_bounds(0, 0, kind == ScrollBarKind::sbHorizontal ? 121 : 17,
             kind == ScrollBarKind::sbHorizontal ? 17 : 121);
  QScrollBar* b = bar(*this);
  // Qt reports the action before it takes over the new value, which leaves room to replace its
  // step with one worked out from this class's own fields.
  QObject::connect(b, &QAbstractSlider::actionTriggered, b, [this, b](int action) {
    ScrollCode code = ScrollCode::scEndScroll;
    int pos = position_;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        code = ScrollCode::scLineDown;
        pos += small_change_;
        break;
      case QAbstractSlider::SliderSingleStepSub:
        code = ScrollCode::scLineUp;
        pos -= small_change_;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        code = ScrollCode::scPageDown;
        pos += large_change_;
        break;
      case QAbstractSlider::SliderPageStepSub:
        code = ScrollCode::scPageUp;
        pos -= large_change_;
        break;
      case QAbstractSlider::SliderToMinimum:
        code = ScrollCode::scTop;
        pos = min_;
        break;
      case QAbstractSlider::SliderToMaximum:
        code = ScrollCode::scBottom;
        pos = max_;
        break;
      case QAbstractSlider::SliderMove:
        code = ScrollCode::scTrack;
        pos = b->sliderPosition();
        break;
      default:
        return;
    }
    // The handler gets a position already in range and may change it; set_position() clamps its
    // answer again and then runs on_change. From 10 with a small change of 5 it sees 15, and if it
    // writes 12 the bar goes to 12.
    pos = std::clamp(pos, min_, max_);
    if (on_scroll_code) on_scroll_code(*this, code, pos);
    set_position(pos);
    // Overrides the position Qt had worked out itself, which it would otherwise apply after this
    // returns.
    b->setSliderPosition(position_);
  });
  QObject::connect(b, &QAbstractSlider::sliderReleased, b, [this, b] {
    int pos = b->sliderPosition();
    if (on_scroll_code) on_scroll_code(*this, ScrollCode::scPosition, pos);
    set_position(pos);
    // A copy: what the handler writes to it at the end of a scroll has no effect.
    int end = position_;
    if (on_scroll_code) on_scroll_code(*this, ScrollCode::scEndScroll, end);
  });
  apply();
}

void ScrollBar::set_kind(ScrollBarKind k) {
  kind_ = k;
  apply();
}

void ScrollBar::apply() {
  QScrollBar* b = bar(*this);
  // Silences the widget while its settings change one by one, so listeners never see a
  // half-applied state.
  const QSignalBlocker block(b);
  b->setOrientation(kind_ == ScrollBarKind::sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  b->setRange(min_, max_);
  b->setPageStep(std::max(1, page_size_));
  // Comes after the range, because Qt clamps a value to the range in force.
  b->setValue(position_);
}

void ScrollBar::set_params(int position, int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  set_position(position);
  // Needed although set_position() applies too: it returns early when the position is unchanged,
  // and the new range would not reach the widget.
  apply();
}

void ScrollBar::set_position(int p) {
  p = std::clamp(p, min_, max_);
  // Setting the same position again runs no on_change, which also stops a handler that sets it
  // back from looping.
  if (p == position_) return;
  position_ = p;
  apply();
  if (on_change) on_change(*this);
}

void ScrollBar::set_page_size(int p) {
  page_size_ = std::max(0, p);
  apply();
}

// --- image ---

Image::Image(Component* owner) : GraphicControl(owner) {
  set_bounds(0, 0, 105, 105);
}

void Image::set_picture(const Picture& p) {
  picture_ = p;
  invalidate();
}
void Image::set_stretch(bool v) {
  stretch_ = v;
  invalidate();
}
void Image::set_center(bool v) {
  center_ = v;
  invalidate();
}
void Image::set_proportional(bool v) {
  proportional_ = v;
  invalidate();
}

void Image::paint(Canvas& canvas) {
  if (picture_.empty()) return;
  const Rect c = client_rect();
  int w = picture_.width(), h = picture_.height();
  // Without stretch, proportional only shrinks a picture too big for the control; with both it
  // also enlarges. A 100 by 40 picture in a 50 by 50 control has scales 0.5 and 1.25, takes the
  // smaller and becomes 50 by 20; centred, it starts at y 15.
  if (stretch_ || (proportional_ && (w > c.width() || h > c.height()))) {
    if (proportional_) {
      const double s = std::min(static_cast<double>(c.width()) / w, static_cast<double>(c.height()) / h);
      w = static_cast<int>(w * s);
      h = static_cast<int>(h * s);
    } else {
      w = c.width();
      h = c.height();
    }
  }
  int x = 0, y = 0;
  if (center_) {
    x = (c.width() - w) / 2;
    y = (c.height() - h) / 2;
  }
  canvas.stretch_draw(Rect::from_bounds(x, y, w, h), picture_);
}

}  // namespace zyl::platform
