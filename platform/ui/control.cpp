/*
 * Maps a tree of controls onto Qt widgets and handles bounds, alignment, inherited fonts and
 * colours, focus, scrolling, painting and input. A windowed control owns a Qt widget, while a
 * window-less one is painted and hit-tested by its parent's surface. Qt events enter through one
 * event filter, which finds the control behind the widget, converts the position or key, and calls
 * the form's routing or the control's virtuals. Handlers may free controls, so the input code
 * holds them in references and tests those after such calls.
 */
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
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

// ---------------------------------------------------------------------------------------------
// The bridge from Qt: one event filter for every control's widget turns Qt's events into the
// platform's virtuals, and one plain widget paints the controls that paint themselves.
// ---------------------------------------------------------------------------------------------

class EventBridge : public QObject {
 public:
  static EventBridge& instance() {
    static EventBridge* bridge = new EventBridge;  // lives as long as the process
    return *bridge;
  }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // In both key methods wc is the control the routing starts from, and w is the widget that
  // receives the key if the routing lets it through.
  bool key_press(WinControl& wc, QWidget* w, QKeyEvent* e);
  bool key_release(WinControl& wc, QWidget* w, QKeyEvent* e);
  // Hands a key the program's routing let through to the widget (and, as Qt does with a key a
  // widget ignores, to its parents), without routing it again.
  void deliver_key(QWidget* target, QKeyEvent* e);
  // The result is the event filter's own: true keeps the event from the widget, false lets Qt
  // deliver it.
  bool mouse(WinControl& wc, QWidget* w, QMouseEvent* e);
  // While a control drags a value, the mouse moves and the release are the drag's: the control
  // under the mouse is asked whether it accepts and, at the release, receives the drop (no control
  // there: the drag is cancelled). True when the event is the drag's alone.
  bool drag_mouse(QMouseEvent* e);
  // Turns a position in w, which may be an inner widget of the control, into the control's client
  // coordinates.
  static Point client_point(WinControl& wc, QWidget* w, const QPointF& pos);

  // The window-less control that took the last press. It receives the moves and the release until
  // the button comes up, even when the mouse has left it.
  ComponentRef<Control> capture_;
  // The window-less control under the mouse. Qt sends no enter or leave for it, so the bridge
  // remembers it and makes those calls itself.
  ComponentRef<Control> hover_;
  // The keys being handed to widgets by `deliver_key`, innermost last. Each one is alive while it is
  // listed, so its address names it; the event's time never does (two keys may share a millisecond).
  std::vector<const QEvent*> delivering_;
};

namespace {

// Scales by m / d in floating point, so the product does not overflow an int. Halves round away
// from zero: 5 * 3 / 2 is 7.5 and gives 8, and -5 gives -8. A zero divisor returns the value as it
// is.
int mul_div_round(int value, int m, int d) {
  if (d == 0) return value;
  return static_cast<int>(std::lround(static_cast<double>(value) * m / d));
}

Qt::CursorShape qt_cursor(Cursor c) {
  switch (c) {
    case Cursor::crDefault:
    case Cursor::crArrow:
      return Qt::ArrowCursor;
    case Cursor::crIBeam:
      return Qt::IBeamCursor;
    case Cursor::crHourGlass:
      return Qt::WaitCursor;
    case Cursor::crCross:
      return Qt::CrossCursor;
    case Cursor::crHandPoint:
      return Qt::PointingHandCursor;
    case Cursor::crSizeWE:
      return Qt::SizeHorCursor;
    case Cursor::crSizeNS:
      return Qt::SizeVerCursor;
    case Cursor::crSizeAll:
      return Qt::SizeAllCursor;
    case Cursor::crNo:
      return Qt::ForbiddenCursor;
    case Cursor::crDrag:
      return Qt::DragMoveCursor;
  }
  return Qt::ArrowCursor;
}

// Everything but right and middle counts as left, including Qt::NoButton, which Qt reports for
// moves; callers must not read a button out of a move event.
MouseButton button_of(Qt::MouseButton b) {
  if (b == Qt::RightButton) return MouseButton::mbRight;
  if (b == Qt::MiddleButton) return MouseButton::mbMiddle;
  return MouseButton::mbLeft;
}

// A widget for the controls that paint themselves: panels, forms, grids, tab sheets.
class ControlSurface final : public QWidget {
 public:
  explicit ControlSurface(WinControl* c) : control_(c) {
    // paint_window fills the background itself. Mouse tracking is needed for moves without a
    // pressed button, on which the hover handling in EventBridge::mouse depends.
    setAutoFillBackground(false);
    setMouseTracking(true);
  }
  // Called before the widget is deleted, so that a paint arriving during the teardown finds no
  // control and returns.
  void detach() { control_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  WinControl* control_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control
// ---------------------------------------------------------------------------------------------

Control::Control(Component* owner) : Component(owner) {
  // A reported change of the font counts as the control getting a font of its own and ends the
  // inheritance. Code that copies the parent's font therefore has to set parent_font_ back to true
  // afterwards.
  font_.on_change = [this] {
    parent_font_ = false;
    font_changed();
  };
}

Control::~Control() {
  set_state(ComponentState::csDestroying, true);
  // Serves window-less controls. A windowed one has already left its parent in its own destructor,
  // which cleared parent_.
  if (parent_) parent_->remove_control(this);
}

void Control::set_parent(WinControl* p) {
  if (p == parent_) return;
  // A control placed inside itself or inside one of its own children would make the tree a ring,
  // which every walk up to the form (and every destruction) would follow for ever.
  for (const Control* a = p; a; a = a->parent_) {
    if (a == this) throw std::invalid_argument("a control cannot be placed inside itself or its own child");
  }
  if (parent_) parent_->remove_control(this);
  if (p) p->insert_control(this);
  if (parent_font_ && parent_) {
    // The copy can fire on_change, which clears parent_font_, so the flag is put back right after
    // it.
    font_.assign(parent_->font_);
    parent_font_ = true;
  }
  if (parent_color_ && parent_) color_ = parent_->color_;
}

// Climbs to the topmost control and tests only that one. A form without a parent yields itself, a
// form placed inside another yields the outer one, and a tree that is on no form yields null.
Form* Control::parent_form() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<Form*>(const_cast<Control*>(c));
}

// Sizes are clamped before the comparison, so asking for a width of -5 on a control that is
// already 0 wide changes nothing and fires nothing.
void Control::set_bounds(int left, int top, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  bounds_changed();
  if (parent_) {
    parent_->update_child_geometry(*this);
    // An aligned control does not keep bounds that disagree with its alignment: the parent lays
    // out again. When the parent's own do_align made this call, align_depth_ makes realign return
    // at once.
    if (align_ != Align::alNone) parent_->realign();
  }
  // There is no widget to move, so the whole parent is redrawn, which covers both the old and the
  // new place.
  if (!is_windowed() && parent_) parent_->invalidate();
}

// Reflects the control about the middle of the parent's client area. With a client width of 200, a
// control at left 10 and 50 wide goes to 200 - 10 - 50 = 140; a second call brings it back to 10.
void Control::mirror_in_parent() {
  if (!parent_) return;
  set_left(parent_->client_width() - left_ - width_);
}

void Control::set_visible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  visible_changed();
  // do_align skips hidden controls, so the siblings take over the freed space or give it back.
  if (parent_ && align_ != Align::alNone) parent_->realign();
}

// Stricter than the control's own visible flag: each ancestor must be visible too, and the tree
// must end in a form.
bool Control::showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return parent_form() != nullptr;
}

void Control::visible_changed() {
  if (!is_windowed() && parent_) parent_->invalidate();
}

void Control::set_enabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  enabled_changed();
}

bool Control::effectively_enabled() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void Control::enabled_changed() {
  invalidate();
}

void Control::set_align(Align a) {
  if (a == align_) return;
  align_ = a;
  if (parent_) parent_->realign();
}

void Control::set_text(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  text_changed();
  invalidate();
}

void Control::set_hint(const std::string& h) {
  hint_ = h;
}

// Setting the colour the control already inherited is still a change, because it cuts the link to
// the parent's colour.
void Control::set_color(Color c) {
  if (c == color_ && !parent_color_) return;
  color_ = c;
  parent_color_ = false;
  color_changed();
}

void Control::set_parent_color(bool v) {
  parent_color_ = v;
  if (v && parent_) {
    color_ = parent_->color_;
    color_changed();
    // Set again because color_changed is virtual, and an override that calls set_color would have
    // cleared the flag.
    parent_color_ = true;
  }
}

void Control::set_parent_font(bool v) {
  if (v && parent_) {
    font_.assign(parent_->font_);
  }
  parent_font_ = v;
}

// Called by the parent for each child when its font changes. A child with a font of its own
// returns here, which also shields the controls below it from the change.
void Control::parent_font_changed() {
  if (!parent_font_ || !parent_) return;
  font_.assign(parent_->font_);
  parent_font_ = true;
}

void Control::parent_color_changed() {
  if (!parent_color_ || !parent_) return;
  color_ = parent_->color_;
  color_changed();
  parent_color_ = true;
}

void Control::font_changed() {
  invalidate();
}
void Control::color_changed() {
  invalidate();
}

void Control::set_cursor(Cursor c) {
  cursor_ = c;
}

void Control::set_bidi_mode(BiDiMode m) {
  if (m == bidi_mode_) return;
  bidi_mode_ = m;
  bidi_mode_changed();
  invalidate();
}

// Scales position, size and an own font by m / d. Going from 96 to 120, a width of 75 becomes
// 93.75 and is rounded to 94.
void Control::change_scale(int m, int d) {
  if (m == d || d == 0) return;
  set_bounds(mul_div_round(left_, m, d), mul_div_round(top_, m, d), mul_div_round(width_, m, d),
             mul_div_round(height_, m, d));
  // An inherited font is left alone, since it follows the parent's font; scaling it here too would
  // apply the factor twice.
  if (!parent_font_) font_.set_size(mul_div_round(font_.size(), m, d));
}

void Control::click() {
  if (on_click) on_click(*this);
}

void Control::dbl_click() {
  if (on_dbl_click) on_dbl_click(*this);
}

void Control::mouse_down(MouseButton b, ShiftState s, int x, int y) {
  if (on_mouse_down) on_mouse_down(*this, b, s, x, y);
}

void Control::mouse_up(MouseButton b, ShiftState s, int x, int y) {
  if (on_mouse_up) on_mouse_up(*this, b, s, x, y);
}

void Control::mouse_move(ShiftState s, int x, int y) {
  if (on_mouse_move) on_mouse_move(*this, s, x, y);
}

void Control::mouse_enter() {
  if (on_mouse_enter) on_mouse_enter(*this);
}

void Control::mouse_leave() {
  if (on_mouse_leave) on_mouse_leave(*this);
}

void Control::mouse_wheel(ShiftState, int, int, int, bool&) {}

void Control::paint(Canvas&) {}

// Bounds are relative to the parent's client area, which starts further right when the scroll bar
// is on the left. With a bar 17 wide, a child at left 10 lies at 27 in the widget.
Rect Control::rect_in_parent_widget() const {
  if (!parent_) return bounds_rect();
  const Point o = parent_->client_origin();
  return bounds_rect().offset(o.x, o.y);
}

// A windowed control updates its own widget. A window-less one marks its rectangle on the parent's
// widget, so the parent's background is painted again beneath it.
void Control::invalidate() {
  if (auto* wc = dynamic_cast<WinControl*>(this)) {
    if (wc->widget_) wc->widget_->update();
    return;
  }
  if (parent_ && parent_->widget_) parent_->widget_->update(to_qrect(rect_in_parent_widget()));
}

// Paints before it returns, while invalidate leaves the painting to Qt's event loop. Widgets that
// are not visible are skipped.
void Control::repaint() {
  if (auto* wc = dynamic_cast<WinControl*>(this)) {
    if (wc->widget_ && wc->widget_->isVisible()) wc->widget_->repaint();
    return;
  }
  if (parent_ && parent_->widget_ && parent_->widget_->isVisible())
    parent_->widget_->repaint(to_qrect(rect_in_parent_widget()));
}

void Control::handle_message(Message&) {}

void Control::restyle() {
  invalidate();
}

void Control::set_popup_menu(PopupMenu* m) {
  popup_menu_ = m;
}

PopupMenu* Control::popup_menu() const {
  return popup_menu_.get();
}

// Each step turns client coordinates of one control into those of its parent by adding its place
// and its own client origin. Point (1, 1) of a button at (10, 5) in a panel at (20, 30) becomes
// (31, 36) on the form when no left scroll bar shifts anything. With a null ancestor the walk goes
// past the topmost control and adds its position too.
Point Control::client_to_ancestor(Point p, const WinControl* ancestor) const {
  const Control* c = this;
  while (c && c != ancestor) {
    p.x += c->left_;
    p.y += c->top_;
    if (auto* wc = dynamic_cast<const WinControl*>(c)) {
      const Point o = wc->client_origin();
      p.x += o.x;
      p.y += o.y;
    }
    c = c->parent_;
    if (c && c == ancestor) break;
  }
  return p;
}

Point Control::client_to_screen(Point p) const {
  const Control* top = this;
  while (top->parent_) top = top->parent_;
  // The walk stops before the topmost control, so that control's client origin is added separately
  // below. The cast holds because a control that has children is a WinControl.
  Point in_top = top == this ? p : client_to_ancestor(p, static_cast<const WinControl*>(top));
  if (auto* wc = dynamic_cast<const WinControl*>(top); wc && wc->widget_) {
    const Point o = wc->client_origin();
    const QPoint g = wc->widget_->mapToGlobal(QPoint(in_top.x + o.x, in_top.y + o.y));
    return {g.x(), g.y()};
  }
  // Without a widget at the top there is no screen position to ask for, so the result stays
  // relative to the topmost control.
  return in_top;
}

// The mapping to the screen is treated as a plain shift, so subtracting the screen position of the
// client's corner reverses it.
Point Control::screen_to_client(Point p) const {
  const Point origin = client_to_screen({0, 0});
  return {p.x - origin.x, p.y - origin.y};
}

// The end of controls_ is the front: ControlSurface paints the list from first to last and
// graphic_child_at searches it from the back. The tab order is a list of its own and does not
// change.
void Control::bring_to_front() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  if (auto* wc = dynamic_cast<WinControl*>(this); wc && wc->widget_) wc->widget_->raise();
  parent_->invalidate();
}

void Control::send_to_back() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
  if (auto* wc = dynamic_cast<WinControl*>(this); wc && wc->widget_) wc->widget_->lower();
  parent_->invalidate();
}

void Control::begin_drag() {
  DragManager::instance().begin(*this);
}

void Control::drag_over(Control& source, int x, int y, bool& accept) {
  // Refusing is the default: without a handler, or with one that leaves accept alone, the drop is
  // not accepted.
  accept = false;
  if (on_drag_over) on_drag_over(*this, source, x, y, accept);
}

void Control::drag_drop(Control& source, int x, int y) {
  if (on_drag_drop) on_drag_drop(*this, source, x, y);
}

void Control::end_drag(Control* target, int x, int y) {
  if (on_end_drag) on_end_drag(*this, target, x, y);
}

void Control::notification(Component* c, Operation op) {
  Component::notification(c, op);
}

// ---------------------------------------------------------------------------------------------
// GraphicControl
// ---------------------------------------------------------------------------------------------

GraphicControl::GraphicControl(Component* owner) : Control(owner) {}

void GraphicControl::set_opaque(bool v) {
  if (v == opaque_) return;
  opaque_ = v;
  invalidate();
}

// ---------------------------------------------------------------------------------------------
// WinControl
// ---------------------------------------------------------------------------------------------

struct WinControl::ScrollState {
  QScrollBar* bar[2] = {nullptr, nullptr};  // horizontal, vertical
  // What set_scroll_enabled last asked for, kept so that set_scroll_range can combine it with
  // whether there is anything to scroll.
  bool enabled[2] = {true, true};
};

WinControl::WinControl(Component* owner) : Control(owner), widget_(new ControlSurface(this)) {
  init_native();
}

// Takes over the widget: init_native uses it at once, so it must not be null, and the destructor
// deletes it. With custom_painted_ false, keys that pass the routing go on to the widget, and font
// and colour are set through Qt.
WinControl::WinControl(Component* owner, QWidget* native) : Control(owner), widget_(native) {
  custom_painted_ = false;
  init_native();
}

void WinControl::set_cursor(Cursor c) {
  Control::set_cursor(c);
  if (widget_) widget_->setCursor(qt_cursor(c));
}

void WinControl::init_native() {
  bind_widget(widget_, this);
  // The form keeps track of the focused control, so Qt must not move the focus by click or Tab on
  // its own.
  widget_->setFocusPolicy(Qt::NoFocus);
  // Geometry is never mirrored by Qt: the framework places every control itself.
  widget_->setLayoutDirection(Qt::LeftToRight);
  widget_->installEventFilter(&EventBridge::instance());
  // Composite widgets receive mouse events in their inner widgets, so those need the filter as
  // well.
  for (QWidget* child : widget_->findChildren<QWidget*>()) {
    child->setFocusPolicy(Qt::NoFocus);
    child->installEventFilter(&EventBridge::instance());
  }
  // Stays hidden until insert_control gives it a parent; shown now, it would be a window of its
  // own.
  widget_->hide();
}

// For widgets that join the control after init_native has run. Without this their events would
// bypass the bridge and they could take Qt's focus.
void WinControl::adopt_inner_widget(QWidget* w) {
  w->setFocusPolicy(Qt::NoFocus);
  w->installEventFilter(&EventBridge::instance());
  for (QWidget* child : w->findChildren<QWidget*>()) {
    child->setFocusPolicy(Qt::NoFocus);
    child->installEventFilter(&EventBridge::instance());
  }
}

WinControl::~WinControl() {
  // Set before the children go, so that remove_control skips layout and control_list_changed on a
  // control that is being torn down.
  set_state(ComponentState::csDestroying, true);
  // Child controls die with their parent, newest first, whoever owns them.
  while (!controls_.empty()) {
    // The child's destructor takes it out of controls_ through remove_control, and that is what
    // ends this loop.
    Control* c = controls_.back();
    delete c;
  }
  // Must happen here and not wait for ~Control: by then a dynamic_cast to WinControl gives null,
  // and remove_control would leave the tab list and the widget untouched.
  if (parent_) parent_->remove_control(this);
  // Filter and binding go before the widget, so that events Qt sends while deleting it no longer
  // lead to this control.
  widget_->removeEventFilter(&EventBridge::instance());
  for (QWidget* child : widget_->findChildren<QWidget*>()) child->removeEventFilter(&EventBridge::instance());
  bind_widget(widget_, nullptr);
  if (auto* surface = dynamic_cast<ControlSurface*>(widget_)) surface->detach();
  delete widget_;
  widget_ = nullptr;
}

Control* WinControl::control(int index) const {
  if (index < 0 || index >= control_count()) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

// Expects a control without a parent; set_parent takes it out of the old one first. The parent
// link comes before the geometry and visibility calls, because both read it.
void WinControl::insert_control(Control* c) {
  controls_.push_back(c);
  c->parent_ = this;
  if (auto* wc = dynamic_cast<WinControl*>(c)) {
    tab_list_.push_back(wc);
    // Qt hides a widget when its parent changes, so set_native_visible has to follow.
    wc->widget_->setParent(child_container());
    if (auto* f = dynamic_cast<Form*>(wc)) (void)f;
    update_child_geometry(*wc);
    wc->set_native_visible();
  } else {
    invalidate();
  }
  control_list_changed(c, true);
  if (c->align() != Align::alNone) realign();
}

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
    // climb.
    if (Form* f = parent_form(); f && !f->destroying()) {
      // A control that leaves the form cannot keep its focus.
      if (f->active_control() == wc) f->focus_control(nullptr, true);
    }
  } else if (!destroying()) {
    invalidate();
  }
  // A parent in destruction neither reports the change nor lays out the remaining children, which
  // are about to be deleted as well.
  if (!destroying()) {
    control_list_changed(c, false);
    if (c->align() != Align::alNone) realign();
  }
}

int WinControl::tab_order() const {
  if (!parent_) return -1;
  const auto& list = parent_->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index counts the list without this control. In A, B, C, moving A to 1 gives B, A, C. A
// negative or too large index puts it last.
void WinControl::set_tab_order(int order) {
  if (!parent_) return;
  auto& list = parent_->tab_list_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (order < 0 || order >= static_cast<int>(list.size()))
    list.push_back(this);
  else
    list.insert(list.begin() + order, this);
}

// The walk includes the form, so nothing on a hidden or disabled form can take the focus.
bool WinControl::can_focus() const {
  Form* f = parent_form();
  if (!f) return false;
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible() || !c->enabled()) return false;
  }
  return true;
}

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

// The key is passed by reference so that a handler can swallow it by setting it to 0; the bridge
// then neither derives a character from it nor hands it to the widget.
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

// Leaving is allowed unless a handler sets allow to false.
bool WinControl::do_exit() {
  bool allow = true;
  if (on_exit) on_exit(*this, allow);
  return allow;
}

// Lists each control before the ones inside it. If A holds A1 and A2 and is followed by B, the
// order is A, A1, A2, B.
void WinControl::get_tab_order_list(std::vector<WinControl*>& out) const {
  for (WinControl* c : tab_list_) {
    out.push_back(c);
    c->get_tab_order_list(out);
  }
}

WinControl* WinControl::find_next_control(WinControl* current, bool forward, bool check_tab_stop) const {
  std::vector<WinControl*> list;
  get_tab_order_list(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (list[static_cast<size_t>(i)] == current) start = i;
  }
  // An unknown or null current starts just outside the list: forward begins at n - 1, so that the
  // first candidate is index 0, and backward begins at 0, so that it is the last.
  if (start < 0) start = forward ? n - 1 : 0;
  int i = start;
  // Goes round the list at most once and stops on reaching current again, so the result is null
  // when no other control qualifies.
  for (int step = 0; step < n; ++step) {
    i = forward ? (i + 1) % n : (i - 1 + n) % n;
    WinControl* c = list[static_cast<size_t>(i)];
    if (c == current) break;
    if (c->can_focus() && (!check_tab_stop || c->tab_stop())) return c;
  }
  return nullptr;
}

void WinControl::broadcast(Message& m) {
  // Walks a copy made of references, so that a handler may free or move children without breaking
  // the loop.
  std::vector<ComponentRef<Control>> children(controls_.begin(), controls_.end());
  for (auto& c : children) {
    if (c) c->handle_message(m);
  }
}

void WinControl::handle_message(Message& m) {
  Control::handle_message(m);
  broadcast(m);
}

void WinControl::realign() {
  // Placing a child calls realign on its parent again; the depth counter turns that nested call
  // into nothing instead of an endless recursion.
  if (align_depth_ > 0) return;
  ++align_depth_;
  do_align();
  --align_depth_;
}

// Places the aligned children group by group, each group taking its strip from the rectangle the
// earlier ones left. In a 200 by 100 client area, a top control 20 high gets the full width, a
// left one 50 wide then gets height 80, and a client one gets 150 by 80 at (50, 20). Several
// alClient controls receive the same rectangle.
void WinControl::do_align() {
  Rect r = client_rect();
  auto take = [&](Align a) {
    std::vector<Control*> list;
    for (Control* c : controls_) {
      if (c->align() == a && c->visible()) list.push_back(c);
    }
    // Controls on the same side keep the order their current positions show, the one nearest the
    // edge first. The stable sort leaves equal positions in the order of controls_.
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
          // The height is read back from the control, since an override of set_bounds may have
          // settled on another one.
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
  // Compared before the base call, which overwrites the old size.
  const bool resized = width != this->width() || height != this->height();
  Control::set_bounds(left, top, width, height);
  if (resized) {
    layout_scroll_bars();
    realign();
    // Comes last, so a handler finds the scroll bars and the aligned children already placed for
    // the new size.
    if (on_resize) on_resize(*this);
  }
}

// Starts at (0, 0) whatever side the bar is on; the shift for a left bar is in client_origin. A
// control 200 wide with a vertical bar of 17 has 183 left. isVisibleTo also counts a bar that is
// not on screen only because its window is hidden.
Rect WinControl::client_rect() const {
  int w = width(), h = height();
  if (scroll_) {
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (scroll_->bar[1] && scroll_->bar[1]->isVisibleTo(widget_)) w -= extent;
    if (scroll_->bar[0] && scroll_->bar[0]->isVisibleTo(widget_)) h -= extent;
  }
  return Rect{0, 0, std::max(0, w), std::max(0, h)};
}

// The widget position of client point (0, 0). It differs from zero only while a vertical bar is
// shown on the left.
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

void WinControl::set_native_visible() {
  if (!widget_) return;
  // Qt would show a widget without a parent as a separate window, so a control on no parent stays
  // hidden. A form without a parent is left as it is here.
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
    // When the hidden control is or contains the focused one, the form drops the focus, so that
    // keys do not go to something out of sight.
    if (Form* f = parent_form(); f && f != this) {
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
  // Controls that paint themselves need no Qt font, because paint_window assigns the font to the
  // canvas each time.
  if (!custom_painted_) widget_->setFont(to_qfont(font(), Screen::pixels_per_inch_y()));
  for (Control* c : controls_) c->parent_font_changed();
  invalidate();
}

void WinControl::color_changed() {
  if (!custom_painted_) {
    QPalette pal = widget_->palette();
    // Both roles are set because Qt widgets differ in which one they fill with: entry fields use
    // Base, most others Window.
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
  // The children's own bounds stay the same, but a bar that changes sides moves the client origin,
  // so their widgets have to be placed again.
  for (Control* c : controls_) update_child_geometry(*c);
}

void WinControl::set_parent_background(bool v) {
  parent_background_ = v;
  invalidate();
}

// Searches from the back of the list, where the control painted last and so lying on top is found
// first. Windowed children are skipped because their own widgets receive the mouse.
Control* WinControl::graphic_child_at(Point p) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = *it;
    if (c->is_windowed() || !c->visible()) continue;
    if (c->bounds_rect().contains(p)) return c;
  }
  return nullptr;
}

// The background is left unfilled when the parent's should show or when the colour is clNone. The
// font is assigned before paint, so overrides start with the control's own.
void WinControl::paint_window(Canvas& canvas) {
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
    // A bar is made once and from then on only shown or hidden, so it keeps its range and position
    // while hidden.
    if (want && !scroll_->bar[k]) {
      // The widget is the bar's Qt parent and deletes it, so ScrollState holds plain pointers.
      auto* bar = new QScrollBar(k == 0 ? Qt::Horizontal : Qt::Vertical, widget_);
      bar->setFocusPolicy(Qt::NoFocus);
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
            // Actions that stand for no movement are not passed on.
            return;
        }
        // The control decides where the bar goes: Qt moves the thumb to the slider position once
        // this returns, so the position becomes whatever the control set during `scroll` (its
        // value; unchanged when the control refused the move).
        const ComponentRef<Control> alive(this);
        // The slider position is already where the action would lead, while the value is still the
        // old one. With value 40 and a page step of 10, page down passes 50; if the control then
        // sets 45 the thumb ends at 45, and if it sets nothing the thumb goes back to 40.
        scroll(kind, code, bar->sliderPosition());
        // The handler may have freed the control, and the bar with it, hence the test. During
        // tracking the thumb is left under the mouse.
        if (alive && code != ScrollCode::scTrack) bar->setSliderPosition(bar->value());
      });
      QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar, kind] {
        // The end of a drag is reported in two steps: first the final position, then the end of
        // scrolling with the value the control settled on.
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

void WinControl::set_left_scroll_bar(bool v) {
  if (v == left_scroll_bar_) return;
  left_scroll_bar_ = v;
  layout_scroll_bars();
  for (Control* c : controls_) update_child_geometry(*c);
  invalidate();
}

// Where both bars show, each is shortened so that they do not overlap in the corner. With size 200
// by 100 and an extent of 17, the vertical bar gets height 83 and the horizontal one width 183,
// starting at 17 instead of 0 when the vertical bar is on the left.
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

void WinControl::set_scroll_range(ScrollBarKind kind, int min, int max, int page) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->bar[kind == ScrollBarKind::sbHorizontal ? 0 : 1];
  if (!bar) return;
  // The highest position is the one at which the last page just fits. For 0 to 99 with a page of
  // 10 it is 99 - 9 = 90, which shows 90 to 99. A page of 0 or 1 takes nothing off, and an
  // oversized page leaves only min.
  const int top = std::max(min, max - std::max(0, page - 1));
  bar->setRange(min, top);
  bar->setPageStep(std::max(1, page));
  // A bar whose page holds the whole range has nothing to scroll.
  bar->setEnabled(scroll_->enabled[kind == ScrollBarKind::sbHorizontal ? 0 : 1] && top > min);
}

void WinControl::set_scroll_pos(ScrollBarKind kind, int pos) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->bar[kind == ScrollBarKind::sbHorizontal ? 0 : 1];
  if (bar) {
    // Listeners on the bar should not hear of a position the program itself sets. Qt limits the
    // value to the bar's range, so the range has to be set first.
    const QSignalBlocker block(bar);
    bar->setValue(pos);
  }
}

// Zero also stands for a bar that was never created.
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

void WinControl::scroll(ScrollBarKind kind, ScrollCode code, int pos) {
  if (on_scroll) on_scroll(*this, kind, code, pos);
}

// ---------------------------------------------------------------------------------------------
// CustomPanel
// ---------------------------------------------------------------------------------------------

CustomPanel::CustomPanel(Component* owner) : WinControl(owner) {
  set_bounds(0, 0, 185, 41);
}

void CustomPanel::set_bevel_inner(BevelCut v) {
  bevel_inner_ = v;
  invalidate();
}
void CustomPanel::set_bevel_outer(BevelCut v) {
  bevel_outer_ = v;
  invalidate();
}
void CustomPanel::set_bevel_width(int v) {
  bevel_width_ = std::max(1, v);
  invalidate();
}
void CustomPanel::set_border_width(int v) {
  border_width_ = std::max(0, v);
  invalidate();
}
void CustomPanel::set_border_style(BorderStyle v) {
  border_style_ = v;
  invalidate();
}
void CustomPanel::set_alignment(Alignment a) {
  alignment_ = a;
  invalidate();
}
void CustomPanel::set_show_caption(bool v) {
  show_caption_ = v;
  invalidate();
}

// Draws from the edge inwards: the single border, the outer bevel, a border in the panel's own
// colour, the inner bevel and last the caption.
void CustomPanel::paint(Canvas& canvas) {
  Rect r = client_rect();
  auto bevel = [&](BevelCut cut) {
    if (cut == BevelCut::bvNone) return;
    if (cut == BevelCut::bvSpace) {
      // bvSpace draws nothing but still takes up the bevel's width on each side.
      r = r.inflated(-bevel_width_, -bevel_width_);
      return;
    }
    const bool lowered = cut == BevelCut::bvLowered;
    // A lowered bevel is a raised one with the two colours exchanged.
    canvas.frame3d(r, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                   bevel_width_);
  };
  if (border_style_ == BorderStyle::bsSingle) canvas.frame3d(r, clWindowFrame, clWindowFrame, 1);
  bevel(bevel_outer_);
  canvas.frame3d(r, color(), color(), border_width_);
  bevel(bevel_inner_);
  if (show_caption_ && !text().empty()) {
    canvas.brush().style = BrushStyle::bsClear;
    canvas.font().assign(font());
    // Vertical centring works only together with single-line output. Left alignment is the default
    // and needs no flag.
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    if (alignment_ == Alignment::taCenter) flags |= DT_CENTER;
    if (alignment_ == Alignment::taRightJustify) flags |= DT_RIGHT;
    if (use_right_to_left_reading()) flags |= DT_RTLREADING;
    Rect tr = r.inflated(-2, 0);
    canvas.draw_text(text(), tr, flags);
  }
}

// ---------------------------------------------------------------------------------------------
// The bridge
// ---------------------------------------------------------------------------------------------

void ControlSurface::paintEvent(QPaintEvent*) {
  if (!control_) return;
  QPainter p(this);
  const Point o = control_->client_origin();
  // Moves the painter so that the control draws from its client corner; the clip then keeps it off
  // its scroll bars.
  p.translate(o.x, o.y);
  const Rect client = control_->client_rect();
  p.setClipRect(to_qrect(client));
  const int ppi = Screen::pixels_per_inch_y();
  auto canvas = Canvas::over_painter(&p, ppi, {client.width(), client.height()});
  control_->paint_window(*canvas);
  // Window-less children paint over their parent, each on a fresh canvas of its own.
  for (int i = 0; i < control_->control_count(); ++i) {
    Control* c = control_->control(i);
    if (c->is_windowed() || !c->visible()) continue;
    const Rect b = c->bounds_rect();
    if (b.empty()) continue;
    p.save();
    // Set before the shift, because the bounds are in the parent's client coordinates.
    // Intersecting keeps a child that reaches over the edge inside the parent's client area.
    p.setClipRect(to_qrect(b), Qt::IntersectClip);
    p.translate(b.left, b.top);
    auto child_canvas = Canvas::over_painter(&p, ppi, {b.width(), b.height()});
    child_canvas->font().assign(c->font());
    child_canvas->brush() = Brush{c->color(), BrushStyle::bsSolid};
    c->paint(*child_canvas);
    p.restore();
  }
}

Point EventBridge::client_point(WinControl& wc, QWidget* w, const QPointF& pos) {
  QPoint p = pos.toPoint();
  // Positions from an inner widget go through the screen to reach the control's outer widget. The
  // client origin then comes off: with a left bar of 17, widget x 20 is client x 3.
  if (w != wc.native_widget()) p = wc.native_widget()->mapFromGlobal(w->mapToGlobal(p));
  const Point o = wc.client_origin();
  return {p.x() - o.x, p.y() - o.y};
}

bool EventBridge::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  auto* wc = dynamic_cast<WinControl*>(control_of_widget(w));
  // False leaves the event to Qt's normal handling; a control in destruction must not have its
  // virtuals called.
  if (!wc || wc->destroying()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // This is the key deliver_key is sending right now. Letting it pass gives it to the widget;
      // routing it again would never end.
      if (std::find(delivering_.begin(), delivering_.end(), event) != delivering_.end()) return false;
      auto* ke = static_cast<QKeyEvent*>(event);
      // Keys belong to the form's focused control (the form itself when none has the focus). The
      // routing runs once per key, here; what it lets through is handed to the focused control's
      // widget by the bridge itself, so Qt never offers the same key to a parent to route again.
      Form* f = wc->parent_form();
      WinControl* expected = f ? (f->active_control() ? f->active_control() : f) : wc;
      // When the event already arrived at the right control, the inner widget Qt chose stays the
      // target; otherwise the key goes to the focused control's outer widget.
      QWidget* target = wc == expected ? w : expected->native_widget();
      if (event->type() == QEvent::KeyPress)
        key_press(*expected, target, ke);
      else
        key_release(*expected, target, ke);
      // The event ends here whatever the two methods returned, because they have already delivered
      // it where it was wanted.
      event->accept();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return mouse(*wc, w, static_cast<QMouseEvent*>(event));
    case QEvent::Enter:
      // Only the outer widget counts, since moving between the inner widgets of one control is not
      // entering it.
      if (w == wc->native_widget()) {
        wc->native_widget()->setCursor(qt_cursor(wc->cursor()));
        if (wc->show_hint()) wc->native_widget()->setToolTip(to_qstring(wc->hint()));
        wc->mouse_enter();
      }
      return false;
    case QEvent::Leave:
      if (w == wc->native_widget()) {
        if (hover_) {
          hover_->mouse_leave();
          hover_ = nullptr;
        }
        wc->mouse_leave();
      }
      return false;
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(event);
      bool handled = false;
      const Point p = client_point(*wc, w, we->position());
      wc->mouse_wheel(shift_from_qt(we->modifiers()), we->angleDelta().y(), p.x, p.y, handled);
      // An unhandled wheel goes on to the widget, and Qt may offer it to the parents if the widget
      // ignores it.
      return handled;
    }
    case QEvent::ContextMenu: {
      if (PopupMenu* menu = wc->popup_menu()) {
        auto* ce = static_cast<QContextMenuEvent*>(event);
        menu->popup(ce->globalPos().x(), ce->globalPos().y());
        return true;
      }
      return false;
    }
    case QEvent::Resize:
      // Only real windows report back. A form placed inside another control gets its size from
      // update_child_geometry.
      if (w == wc->native_widget() && w->isWindow()) {
        if (auto* f = dynamic_cast<Form*>(wc)) f->native_resized(w->width(), w->height());
      }
      return false;
    case QEvent::Move:
      if (w == wc->native_widget() && w->isWindow()) {
        if (auto* f = dynamic_cast<Form*>(wc)) f->native_moved(w->geometry().x(), w->geometry().y());
      }
      return false;
    case QEvent::WindowStateChange:
      if (w == wc->native_widget() && w->isWindow()) {
        if (auto* f = dynamic_cast<Form*>(wc)) {
          const Qt::WindowStates s = w->windowState();
          // Qt can set both flags at once for a window minimized from the maximized state, so
          // minimized is tested first.
          f->native_state_changed(s & Qt::WindowMinimized   ? WindowState::wsMinimized
                                  : s & Qt::WindowMaximized ? WindowState::wsMaximized
                                                            : WindowState::wsNormal);
        }
      }
      return false;
    case QEvent::WindowActivate:
      // The order windows were activated in, the desktop's clicks included (Form::set_visible).
      if (w == wc->native_widget() && w->isWindow() && !wc->parent())
        if (auto* f = dynamic_cast<Form*>(wc)) Application::instance().note_activated(f);
      return false;
    case QEvent::Close:
      if (w == wc->native_widget() && w->isWindow()) {
        if (auto* f = dynamic_cast<Form*>(wc)) {
          // Qt must not close the window by itself; the request goes to the form, which decides
          // what happens.
          event->ignore();
          f->native_close_requested();
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

bool EventBridge::key_press(WinControl& wc, QWidget* w, QKeyEvent* e) {
  ComponentRef<WinControl> alive(&wc);
  Form* f = wc.parent_form();
  const bool is_tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
  std::uint16_t key = key_code_from_qt(*e);
  ShiftState shift = shift_from_qt(e->modifiers());
  // Qt reports Shift+Tab as a key of its own, so Shift is added in case the modifiers lack it.
  if (e->key() == Qt::Key_Backtab) shift = shift | Shift::ssShift;
  // Keys without a platform code skip this step and may still produce a character below.
  if (key != 0) {
    if (f)
      f->dispatch_key_down(&wc, key, shift);
    else
      wc.key_down(key, shift);
    if (!alive || key == 0) return true;
  }
  // Qt never moves the focus by itself; the form's dispatcher did what was wanted.
  if (is_tab) return true;
  const QString text = e->text();
  if (!text.isEmpty()) {
    // Converted to whole code points, so a character that takes two UTF-16 units reaches the
    // handlers as one. Only the first code point is routed.
    const auto ucs = text.toUcs4();
    char32_t ch = ucs.isEmpty() ? 0 : ucs.front();
    const char32_t original = ch;
    if (ch != 0) {
      if (f)
        f->dispatch_key_press(&wc, ch);
      else
        wc.key_press(ch);
      if (!alive || ch == 0) return true;
      if (ch != original) {
        // The handler changed the character: the widget gets the new one instead.
        const QString replaced = QString::fromUcs4(&ch, 1);
        // Keeps key, modifiers and repeat count and differs only in its text. It can live on the
        // stack because deliver_key sends it before returning.
        QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), replaced, e->isAutoRepeat(), e->count());
        copy.setTimestamp(e->timestamp());
        if (!wc.custom_painted()) deliver_key(w, &copy);
        return true;
      }
    }
  }
  // A control that paints itself has already done its work in the virtuals, so only native widgets
  // are given the event.
  if (!wc.custom_painted()) deliver_key(w, e);
  return false;
}

bool EventBridge::key_release(WinControl& wc, QWidget* w, QKeyEvent* e) {
  ComponentRef<WinControl> alive(&wc);
  Form* f = wc.parent_form();
  std::uint16_t key = key_code_from_qt(*e);
  if (key != 0) {
    const ShiftState shift = shift_from_qt(e->modifiers());
    if (f)
      f->dispatch_key_up(&wc, key, shift);
    else
      wc.key_up(key, shift);
    if (!alive || key == 0) return true;
  }
  // A release carries no character, so it goes to the widget unchanged unless a handler swallowed
  // it.
  if (!wc.custom_painted()) deliver_key(w, e);
  return false;
}

void EventBridge::deliver_key(QWidget* target, QKeyEvent* e) {
  if (!target) return;
  // A stack, because a widget's reaction to one key may lead to another being delivered before the
  // first returns. sendEvent is synchronous, so the entry is valid until it is popped.
  delivering_.push_back(e);
  QCoreApplication::sendEvent(target, e);
  delivering_.pop_back();
}

namespace {

// The widget under a point of the screen: the topmost shown window that holds it, then its child.
QWidget* widget_at_global(const QPoint& global) {
  // Qt's own lookup comes first; the search through the windows is the fallback when it finds
  // nothing.
  if (QWidget* w = QApplication::widgetAt(global)) return w;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    QWidget* top = *it;
    if (!top->isVisible() || !top->geometry().contains(global)) continue;
    const QPoint local = top->mapFromGlobal(global);
    QWidget* child = top->childAt(local);
    return child ? child : top;
  }
  return nullptr;
}

}  // namespace

bool EventBridge::drag_mouse(QMouseEvent* e) {
  DragManager& drag = DragManager::instance();
  const QPoint global = e->globalPosition().toPoint();
  // Qt keeps sending mouse events to the widget that was pressed, so the one under the mouse has
  // to be looked up by screen position.
  QWidget* under = widget_at_global(global);
  auto* target = under ? dynamic_cast<WinControl*>(control_of_widget(under)) : nullptr;
  Point p{0, 0};
  if (target) p = client_point(*target, under, QPointF(under->mapFromGlobal(global)));
  if (e->type() == QEvent::MouseMove) {
    if (target) drag.move_over(*target, p.x, p.y);
    return true;
  }
  if (target)
    drag.drop(*target, p.x, p.y);
  else
    drag.cancel();
  // False although the drag has ended, so the release also takes its normal course: the source
  // gets its mouse_up and the capture is let go.
  return false;
}

bool EventBridge::mouse(WinControl& wc, QWidget* w, QMouseEvent* e) {
  ComponentRef<WinControl> alive(&wc);
  if (DragManager::instance().dragging() &&
      (e->type() == QEvent::MouseMove ||
       (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton))) {
    // A drop handler may free the control the event came to, so nothing below may touch it unless
    // it is still alive.
    if (drag_mouse(e) || !alive) return true;
  }
  const Point p = client_point(wc, w, e->position());
  ShiftState shift = shift_from_qt(e->modifiers(), e->buttons());
  const MouseButton button = button_of(e->button());
  const bool surface = wc.custom_painted();

  if (e->type() == QEvent::MouseMove) {
    if (capture_) {
      // Goes through the screen, so it works wherever the captured control sits. The result may be
      // negative or beyond the control's size once the mouse has left it.
      const Point cp = capture_->screen_to_client(wc.client_to_screen(p));
      capture_->mouse_move(shift, cp.x, cp.y);
      return surface;
    }
    if (surface) {
      Control* g = wc.graphic_child_at(p);
      // The old control hears the leave before the new one hears the enter. A null g, meaning bare
      // surface, just ends the hover.
      if (g != hover_.get()) {
        if (hover_) hover_->mouse_leave();
        hover_ = g;
        if (g) g->mouse_enter();
      }
      if (g) {
        g->mouse_move(shift, p.x - g->left(), p.y - g->top());
        return true;
      }
    }
    wc.mouse_move(shift, p.x, p.y);
    return false;
  }

  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    const bool dbl = e->type() == QEvent::MouseButtonDblClick;
    if (dbl) shift = shift | Shift::ssDouble;
    Form* f = wc.parent_form();
    // The focus moves first; a control that refuses to give it up keeps it, and the click is lost.
    if (!dbl && f && wc.focus_on_click() && wc.can_focus() && f->active_control() != &wc) {
      if (!f->focus_control(&wc, true)) return true;
      if (!alive) return true;
    }
    if (surface) {
      if (Control* g = wc.graphic_child_at(p)) {
        // A disabled child swallows the click; it does not fall through to the parent beneath.
        if (!g->effectively_enabled()) return true;
        // Captured before the handlers run: if the double-click handler frees the control,
        // capture_ turns null and the press is skipped.
        capture_ = g;
        if (dbl) g->dbl_click();
        if (capture_) capture_->mouse_down(button, shift, p.x - g->left(), p.y - g->top());
        return true;
      }
    }
    if (dbl) wc.dbl_click();
    if (alive) wc.mouse_down(button, shift, p.x, p.y);
    // A native widget still receives the press for its own work, such as placing a caret, unless
    // the control is gone.
    return surface || !alive;
  }

  // Release.
  if (capture_) {
    // The capture is cleared before the handlers run, so they find none left over. The local
    // reference still turns null if mouse_up frees the control.
    ComponentRef<Control> target = capture_;
    capture_ = nullptr;
    const Point cp = target->screen_to_client(wc.client_to_screen(p));
    target->mouse_up(button, shift, cp.x, cp.y);
    // A click needs the left button released inside the control. At a width of 50 that means x
    // from 0 to 49, so dragging off before letting go gives a mouse_up but no click.
    if (target && button == MouseButton::mbLeft && cp.x >= 0 && cp.y >= 0 && cp.x < target->width() &&
        cp.y < target->height()) {
      target->click();
    }
    return true;
  }
  wc.mouse_up(button, shift, p.x, p.y);
  // Raised here only for controls that paint themselves; for a native widget the release goes on
  // to Qt and no click is made here.
  if (alive && surface && button == MouseButton::mbLeft && wc.client_rect().contains(p)) wc.click();
  return surface;
}

}  // namespace zyl::platform
