// WinControl: the windowed control on its own widget (or a wrapped Qt widget): child controls, focus
// and tab order, keys, entering and leaving, broadcasts, alignment and geometry, and its own scroll
// bars.

#include "platform/ui/control.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_bridge.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

// Created by the first change through set_scroll_bars; until then scroll_ is null and the scroll
// bar methods do nothing or report 0. The bars are Qt children of widget_ and are deleted with it,
// so these pointers own nothing.
struct WinControl::ScrollState {
  QScrollBar* bar[2] = {nullptr, nullptr};  // horizontal, vertical
  // The setting from set_scroll_enabled, kept apart from the bar's own enabled flag because
  // set_scroll_range also disables a bar that has nothing to scroll.
  bool enabled[2] = {true, true};
};

WinControl::WinControl(Component* owner) : Control(owner), widget_(new ControlSurface(this)) {
  init_native();
}

// Wraps a ready-made Qt widget and takes ownership of it: the destructor deletes it. With
// custom_painted_ off, font, colour and writing direction are passed on to the widget, which draws
// itself.
WinControl::WinControl(Component* owner, QWidget* native) : Control(owner), widget_(native) {
  custom_painted_ = false;
  init_native();
}

void WinControl::set_cursor(Cursor c) {
  Control::set_cursor(c);
  if (widget_) widget_->setCursor(qt_cursor(c));
}

// Shared by both constructors. Qt's own focus handling is switched off because the form decides
// which control is active, and the event filter lets EventBridge see the widget's events first.
void WinControl::init_native() {
  bind_widget(widget_, this);
  widget_->setFocusPolicy(Qt::NoFocus);
  // Geometry is never mirrored by Qt: the framework places every control itself.
  widget_->setLayoutDirection(Qt::LeftToRight);
  widget_->installEventFilter(&EventBridge::instance());
  // A composite Qt widget delivers events to its inner widgets directly, so each of them needs the
  // same policy and filter as the outer one.
  for (QWidget* child : widget_->findChildren<QWidget*>()) {
    child->setFocusPolicy(Qt::NoFocus);
    child->installEventFilter(&EventBridge::instance());
  }
  // Stays hidden until insert_control gives it a parent; a parentless QWidget that is shown
  // becomes a window of its own.
  widget_->hide();
}

// For inner widgets that appear after init_native has run, whose search for children could not
// have found them. The widget is neither bound nor hidden here.
void WinControl::adopt_inner_widget(QWidget* w) {
  w->setFocusPolicy(Qt::NoFocus);
  w->installEventFilter(&EventBridge::instance());
  for (QWidget* child : w->findChildren<QWidget*>()) {
    child->setFocusPolicy(Qt::NoFocus);
    child->installEventFilter(&EventBridge::instance());
  }
}

// Teardown runs from the inside out: children, the link to the parent, the event filters and
// bindings, and last the Qt widget, so no event reaches a half-destroyed control.
WinControl::~WinControl() {
  set_state(ComponentState::csDestroying, true);
  // Child controls die with their parent, newest first, whoever owns them.
  while (!controls_.empty()) {
    // Deleting a child must take its entry out of controls_, or this loop would not end; a
    // windowed child does so by calling remove_control from its own destructor.
    Control* c = controls_.back();
    delete c;
  }
  // Also takes widget_ out of the parent's Qt tree, so that Qt does not delete it a second time
  // along with the parent's widget.
  if (parent_) parent_->remove_control(this);
  widget_->removeEventFilter(&EventBridge::instance());
  for (QWidget* child : widget_->findChildren<QWidget*>()) child->removeEventFilter(&EventBridge::instance());
  bind_widget(widget_, nullptr);
  // The cast gives null for a wrapped Qt widget, which has no back pointer to cut.
  if (auto* surface = dynamic_cast<ControlSurface*>(widget_)) surface->detach();
  delete widget_;
  widget_ = nullptr;
}

Control* WinControl::control(int index) const {
  if (index < 0 || index >= control_count()) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

// Appends the control, so it is last in tab order and topmost for graphic_child_at. A windowed
// child also gets its widget placed inside this one; a graphic child has no widget and only needs
// this control repainted.
void WinControl::insert_control(Control* c) {
  controls_.push_back(c);
  c->parent_ = this;
  if (auto* wc = dynamic_cast<WinControl*>(c)) {
    tab_list_.push_back(wc);
    wc->widget_->setParent(child_container());
    if (auto* f = dynamic_cast<Form*>(wc)) (void)f;
    update_child_geometry(*wc);
    // Must follow setParent, because Qt hides a widget whenever its parent changes. Geometry is
    // set before this, so the child does not appear at a stale position.
    wc->set_native_visible();
  } else {
    invalidate();
  }
  control_list_changed(c, true);
  if (c->align() != Align::alNone) realign();
}

// Unlinks the control without deleting it. A control that is not in the list is ignored. While
// this control is being destroyed, the notification, repaint and realignment are skipped.
void WinControl::remove_control(Control* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  c->parent_ = nullptr;
  if (auto* wc = dynamic_cast<WinControl*>(c)) {
    tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), wc), tab_list_.end());
    if (wc->widget_ && !destroying()) {
      wc->widget_->hide();
      wc->widget_->setParent(nullptr);
    } else if (wc->widget_) {
      wc->widget_->hide();
      wc->widget_->setParent(nullptr);
    }
    // The form is looked up from this control, since the removed one no longer has a parent to
    // start from.
    if (Form* f = parent_form(); f && !f->destroying()) {
      // A control that leaves the form cannot keep its focus.
      if (f->active_control() == wc) f->focus_control(nullptr, true);
    }
  } else if (!destroying()) {
    invalidate();
  }
  if (!destroying()) {
    control_list_changed(c, false);
    if (c->align() != Align::alNone) realign();
  }
}

// Position among the parent's windowed children, counted from 0, or -1 without a parent.
int WinControl::tab_order() const {
  if (!parent_) return -1;
  const auto& list = parent_->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The position counts after the control has been taken out: in A, B, C, giving A order 1 leaves B,
// C and then yields B, A, C. A negative or too large order puts the control last.
void WinControl::set_tab_order(int order) {
  if (!parent_) return;
  auto& list = parent_->tab_list_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (order < 0 || order >= static_cast<int>(list.size()))
    list.push_back(this);
  else
    list.insert(list.begin() + order, this);
}

// The control and every ancestor must be visible and enabled, so hiding or disabling a panel also
// bars the controls inside it. Without a form there is nothing to hold the focus.
bool WinControl::can_focus() const {
  Form* f = parent_form();
  if (!f) return false;
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible() || !c->enabled()) return false;
  }
  return true;
}

// Asks the form for its active control and not Qt, whose focus policy is off for these widgets.
bool WinControl::focused() const {
  Form* f = parent_form();
  return f && f->active_control() == this;
}

bool WinControl::set_focus() {
  Form* f = parent_form();
  if (!f) return false;
  return f->focus_control(this, true);
}

void WinControl::set_wants(WantKey k, bool on) {
  if (on)
    wants_ |= static_cast<unsigned>(k);
  else
    wants_ &= ~static_cast<unsigned>(k);
}

// The key is passed by reference, so a handler can change it for the caller; key_press and key_up
// work the same way.
void WinControl::key_down(std::uint16_t& key, ShiftState shift) {
  if (on_key_down) on_key_down(*this, key, shift);
}

void WinControl::key_press(char32_t& ch) {
  if (on_key_press) on_key_press(*this, ch);
}

void WinControl::key_up(std::uint16_t& key, ShiftState shift) {
  if (on_key_up) on_key_up(*this, key, shift);
}

bool WinControl::do_enter() {
  if (on_enter) on_enter(*this);
  return true;
}

// A handler can refuse the exit by clearing `allow`; without a handler leaving is allowed.
bool WinControl::do_exit() {
  bool allow = true;
  if (on_exit) on_exit(*this, allow);
  return allow;
}

// Depth first: each control comes directly before its own children. Nothing is filtered here, so
// hidden, disabled and non-tab-stop controls are included; find_next_control sorts them out.
void WinControl::get_tab_order_list(std::vector<WinControl*>& out) const {
  for (WinControl* c : tab_list_) {
    out.push_back(c);
    c->get_tab_order_list(out);
  }
}

// Walks the flattened tab order in a circle from `current` and returns the first control that can
// take the focus, or null when no other one can. With check_tab_stop off, controls outside the tab
// sequence count too.
WinControl* WinControl::find_next_control(WinControl* current, bool forward, bool check_tab_stop) const {
  std::vector<WinControl*> list;
  get_tab_order_list(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (list[static_cast<size_t>(i)] == current) start = i;
  }
  // An unknown or null `current` starts just outside the list: of three controls, going forward
  // starts at 2 so the first step lands on 0, and going backward starts at 0 so it lands on 2.
  if (start < 0) start = forward ? n - 1 : 0;
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = forward ? (i + 1) % n : (i - 1 + n) % n;
    WinControl* c = list[static_cast<size_t>(i)];
    // Back at the start after a full circle, so `current` itself is never returned.
    if (c == current) break;
    if (c->can_focus() && (!check_tab_stop || c->tab_stop())) return c;
  }
  return nullptr;
}

void WinControl::broadcast(Message& m) {
  // Works on a copy made of references, because a handler may add, remove or delete children while
  // the message is going round. A child that is gone by its turn is skipped.
  std::vector<ComponentRef<Control>> children(controls_.begin(), controls_.end());
  for (auto& c : children) {
    if (c) c->handle_message(m);
  }
}

// Handles the message here first and then hands it down; windowed children do the same, so it
// travels through the whole tree.
void WinControl::handle_message(Message& m) {
  Control::handle_message(m);
  broadcast(m);
}

// A request that arrives while this control is already placing its children is dropped, which
// stops placement from calling itself without end.
void WinControl::realign() {
  if (align_depth_ > 0) return;
  ++align_depth_;
  do_align();
  --align_depth_;
}

// Each aligned child takes a strip off the rectangle that is left. In a 300 by 200 client area, a
// top child 30 high gets 300 by 30, then a left child 80 wide gets 80 by 170 at (0, 30), and a
// client child gets the remaining 220 by 170 at (80, 30).
void WinControl::do_align() {
  Rect r = client_rect();
  auto take = [&](Align a) {
    std::vector<Control*> list;
    for (Control* c : controls_) {
      if (c->align() == a && c->visible()) list.push_back(c);
    }
    // Children on the same side keep their current visual order, outermost first. The sort is
    // stable, so those at equal positions stay in insertion order.
    std::stable_sort(list.begin(), list.end(), [a](Control* x, Control* y) {
      switch (a) {
        case Align::alTop:
          return x->top() < y->top();
        case Align::alBottom:
          return x->top() + x->height() > y->top() + y->height();
        case Align::alLeft:
          return x->left() < y->left();
        case Align::alRight:
          return x->left() + x->width() > y->left() + y->width();
        default:
          return false;
      }
    });
    for (Control* c : list) {
      switch (a) {
        case Align::alTop:
          c->set_bounds(r.left, r.top, r.width(), c->height());
          // The height is read again after set_bounds, so the strip removed matches the height the
          // child really ended up with.
          r.top += c->height();
          break;
        case Align::alBottom:
          c->set_bounds(r.left, r.bottom - c->height(), r.width(), c->height());
          r.bottom -= c->height();
          break;
        case Align::alLeft:
          c->set_bounds(r.left, r.top, c->width(), r.height());
          r.left += c->width();
          break;
        case Align::alRight:
          c->set_bounds(r.right - c->width(), r.top, c->width(), r.height());
          r.right -= c->width();
          break;
        case Align::alClient:
          c->set_bounds(r.left, r.top, r.width(), r.height());
          break;
        case Align::alNone:
          break;
      }
    }
  };
  take(Align::alTop);
  take(Align::alBottom);
  take(Align::alLeft);
  take(Align::alRight);
  take(Align::alClient);
}

void WinControl::set_bounds(int left, int top, int width, int height) {
  // Compared before the base call, which overwrites the old size. A mere move does not lay out
  // children or fire on_resize.
  const bool resized = width != this->width() || height != this->height();
  Control::set_bounds(left, top, width, height);
  if (resized) {
    layout_scroll_bars();
    realign();
    if (on_resize) on_resize(*this);
  }
}

// The area left beside the visible scroll bars, never negative. It starts at (0, 0) even with the
// bar on the left; that shift is reported by client_origin.
Rect WinControl::client_rect() const {
  int w = width(), h = height();
  if (scroll_) {
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // isVisibleTo ignores whether the control itself is on screen, so the layout is also right
    // before the form is shown.
    if (scroll_->bar[1] && scroll_->bar[1]->isVisibleTo(widget_)) w -= extent;
    if (scroll_->bar[0] && scroll_->bar[0]->isVisibleTo(widget_)) h -= extent;
  }
  return Rect{0, 0, std::max(0, w), std::max(0, h)};
}

Point WinControl::client_origin() const {
  if (scroll_ && scroll_bar_on_left() && scroll_->bar[1] && scroll_->bar[1]->isVisibleTo(widget_)) {
    return {QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0};
  }
  return {0, 0};
}

QWidget* WinControl::child_container() const {
  return widget_;
}

void WinControl::update_native_geometry() {
  if (parent_) parent_->update_child_geometry(*this);
}

void WinControl::update_child_geometry(Control& child) {
  auto* wc = dynamic_cast<WinControl*>(&child);
  if (!wc || !wc->widget_) return;
  const Rect r = child.rect_in_parent_widget();
  wc->widget_->setGeometry(to_qrect(r));
}

// A control without a parent is kept hidden unless it is a form. A parentless form is left alone
// here.
void WinControl::set_native_visible() {
  if (!widget_) return;
  if (!parent_ && !dynamic_cast<Form*>(this)) {
    widget_->hide();
    return;
  }
  if (parent_) widget_->setVisible(visible());
}

void WinControl::bounds_changed() {}

void WinControl::visible_changed() {
  set_native_visible();
  if (!visible()) {
    if (Form* f = parent_form(); f && f != this) {
      // Walks up from the active control: if this control is found on the way, the focus sits
      // inside what was just hidden and is given up.
      WinControl* a = f->active_control();
      for (Control* c = a; c; c = c->parent()) {
        if (c == this) {
          f->focus_control(nullptr, true);
          break;
        }
      }
    }
  }
}

void WinControl::enabled_changed() {
  widget_->setEnabled(enabled());
  invalidate();
}

void WinControl::font_changed() {
  // A custom-painted control needs no Qt font, as paint_window puts the font on the canvas at each
  // painting.
  if (!custom_painted_) widget_->setFont(to_qfont(font(), Screen::pixels_per_inch_y()));
  for (Control* c : controls_) c->parent_font_changed();
  invalidate();
}

void WinControl::color_changed() {
  if (!custom_painted_) {
    QPalette pal = widget_->palette();
    // Both roles are set because Qt widgets differ in which one they use for their background:
    // entry fields use Base, plain ones Window.
    pal.setColor(QPalette::Base, to_qcolor(color()));
    pal.setColor(QPalette::Window, to_qcolor(color()));
    widget_->setPalette(pal);
  }
  for (Control* c : controls_) c->parent_color_changed();
  invalidate();
}

void WinControl::bidi_mode_changed() {
  // Writing direction changes how a leaf widget writes and aligns its text; containers stay left to
  // right so that Qt never moves their children.
  if (!custom_painted_)
    widget_->setLayoutDirection(use_right_to_left_alignment() ? Qt::RightToLeft : Qt::LeftToRight);
  // A right-to-left control keeps its own vertical scroll bar on the left, clear of its first column.
  layout_scroll_bars();
  for (Control* c : controls_) update_child_geometry(*c);
}

void WinControl::set_parent_background(bool v) {
  parent_background_ = v;
  invalidate();
}

// Searches newest first, so that of overlapping graphic controls the one on top wins. Windowed
// children are passed over because their own widgets receive the mouse.
Control* WinControl::graphic_child_at(Point p) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = *it;
    if (c->is_windowed() || !c->visible()) continue;
    if (c->bounds_rect().contains(p)) return c;
  }
  return nullptr;
}

void WinControl::paint_window(Canvas& canvas) {
  // With a parent background or no colour nothing is filled, and what lies behind stays visible.
  if (!parent_background_ && color() != clNone) {
    canvas.brush() = Brush{color(), BrushStyle::bsSolid};
    canvas.fill_rect(client_rect());
  }
  canvas.font().assign(font());
  paint(canvas);
}

// --- scroll bars ---

void WinControl::set_scroll_bars(ScrollBars s) {
  if (s == scroll_bars_) return;
  scroll_bars_ = s;
  if (!scroll_) scroll_ = std::make_unique<ScrollState>();
  for (int k = 0; k < 2; ++k) {
    const bool want =
        s == ScrollBars::ssBoth || (k == 0 ? s == ScrollBars::ssHorizontal : s == ScrollBars::ssVertical);
    if (want && !scroll_->bar[k]) {
      auto* bar = new QScrollBar(k == 0 ? Qt::Horizontal : Qt::Vertical, widget_);
      bar->setFocusPolicy(Qt::NoFocus);
      // Set explicitly so the bar does not inherit a right-to-left direction from the widget,
      // which would turn the horizontal bar around.
      bar->setLayoutDirection(Qt::LeftToRight);
      const ScrollBarKind kind = k == 0 ? ScrollBarKind::sbHorizontal : ScrollBarKind::sbVertical;
      QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar, kind](int action) {
        ScrollCode code = ScrollCode::scEndScroll;
        switch (action) {
          case QAbstractSlider::SliderSingleStepAdd:
            code = ScrollCode::scLineDown;
            break;
          case QAbstractSlider::SliderSingleStepSub:
            code = ScrollCode::scLineUp;
            break;
          case QAbstractSlider::SliderPageStepAdd:
            code = ScrollCode::scPageDown;
            break;
          case QAbstractSlider::SliderPageStepSub:
            code = ScrollCode::scPageUp;
            break;
          case QAbstractSlider::SliderToMinimum:
            code = ScrollCode::scTop;
            break;
          case QAbstractSlider::SliderToMaximum:
            code = ScrollCode::scBottom;
            break;
          case QAbstractSlider::SliderMove:
            code = ScrollCode::scTrack;
            break;
          default:
            return;
        }
        // The control decides where the bar goes: Qt moves the thumb to the slider position once
        // this returns, so the position becomes whatever the control set during `scroll` (its
        // value; unchanged when the control refused the move).
        const ComponentRef<Control> alive(this);
        scroll(kind, code, bar->sliderPosition());
        // The scroll handler may have destroyed this control and the bar with it, so `alive` is
        // tested first. During a drag the thumb is left where the mouse holds it.
        if (alive && code != ScrollCode::scTrack) bar->setSliderPosition(bar->value());
      });
      // Letting go of the thumb reports the final position first and then the end of scrolling.
      QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar, kind] {
        scroll(kind, ScrollCode::scPosition, bar->sliderPosition());
        scroll(kind, ScrollCode::scEndScroll, bar->value());
      });
      scroll_->bar[k] = bar;
    }
    if (scroll_->bar[k]) scroll_->bar[k]->setVisible(want);
  }
  layout_scroll_bars();
  realign();
}

// The client area keeps its size when the bar changes sides, so children are placed again but not
// realigned.
void WinControl::set_left_scroll_bar(bool v) {
  if (v == left_scroll_bar_) return;
  left_scroll_bar_ = v;
  layout_scroll_bars();
  for (Control* c : controls_) update_child_geometry(*c);
  invalidate();
}

// With both bars, a 16 pixel extent and a control of 200 by 100, a left vertical bar covers (0, 0)
// 16 by 84 and the horizontal one (16, 84) 184 by 16, leaving the corner free.
void WinControl::layout_scroll_bars() {
  if (!scroll_) return;
  const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QScrollBar* h = scroll_->bar[0];
  QScrollBar* v = scroll_->bar[1];
  const bool hv = h && !h->isHidden();
  const bool vv = v && !v->isHidden();
  const int w = width(), ht = height();
  const bool left = scroll_bar_on_left();
  if (vv) v->setGeometry(left ? 0 : w - extent, 0, extent, ht - (hv ? extent : 0));
  if (hv) h->setGeometry((vv && left) ? extent : 0, ht - extent, w - (vv ? extent : 0), extent);
}

bool WinControl::scroll_bar_on_left() const {
  return left_scroll_bar_ || use_right_to_left_scroll_bar();
}

// `max` is the last visible unit, not the last position: with 0 to 99 and a page of 10 the bar
// stops at 90, where 90 to 99 are in view. A page of 100 gives 0, and the bar is disabled.
void WinControl::set_scroll_range(ScrollBarKind kind, int min, int max, int page) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->bar[kind == ScrollBarKind::sbHorizontal ? 0 : 1];
  if (!bar) return;
  const int top = std::max(min, max - std::max(0, page - 1));
  bar->setRange(min, top);
  bar->setPageStep(std::max(1, page));
  // A bar whose page holds the whole range has nothing to scroll.
  bar->setEnabled(scroll_->enabled[kind == ScrollBarKind::sbHorizontal ? 0 : 1] && top > min);
}

// Signals are blocked so that a position set by the program is not announced as a change; Qt still
// limits the value to the bar's range.
void WinControl::set_scroll_pos(ScrollBarKind kind, int pos) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->bar[kind == ScrollBarKind::sbHorizontal ? 0 : 1];
  if (bar) {
    const QSignalBlocker block(bar);
    bar->setValue(pos);
  }
}

int WinControl::scroll_pos(ScrollBarKind kind) const {
  if (!scroll_) return 0;
  QScrollBar* bar = scroll_->bar[kind == ScrollBarKind::sbHorizontal ? 0 : 1];
  return bar ? bar->value() : 0;
}

void WinControl::set_scroll_enabled(ScrollBarKind kind, bool on) {
  if (!scroll_) return;
  const int k = kind == ScrollBarKind::sbHorizontal ? 0 : 1;
  scroll_->enabled[k] = on;
  if (scroll_->bar[k]) scroll_->bar[k]->setEnabled(on);
}

// Turns a scroll code into a new position between 0 and `end`. From 95 with a page of 10 and an
// end of 100, page down gives 105, cut back to 100. A negative `end` counts as 0, and scEndScroll
// keeps the current position.
int scroll_target(ScrollCode code, int current, int pos, int line, int page, int end) {
  int to = current;
  switch (code) {
    case ScrollCode::scLineUp: to = current - line; break;
    case ScrollCode::scLineDown: to = current + line; break;
    case ScrollCode::scPageUp: to = current - page; break;
    case ScrollCode::scPageDown: to = current + page; break;
    case ScrollCode::scTop: to = 0; break;
    case ScrollCode::scBottom: to = end; break;
    case ScrollCode::scPosition:
    case ScrollCode::scTrack: to = pos; break;
    case ScrollCode::scEndScroll: break;
  }
  return std::clamp(to, 0, std::max(0, end));
}

void WinControl::scroll(ScrollBarKind kind, ScrollCode code, int pos) {
  if (on_scroll) on_scroll(*this, kind, code, pos);
}

}  // namespace zyl::platform
