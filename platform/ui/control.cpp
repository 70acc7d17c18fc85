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

namespace {

int mul_div_round(int value, int m, int d) {
  if (d == 0) return value;
  return static_cast<int>(std::lround(static_cast<double>(value) * m / d));
}

}  // namespace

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

// ---------------------------------------------------------------------------------------------
// Control
// ---------------------------------------------------------------------------------------------

Control::Control(Component* owner) : Component(owner) {
  font_.on_change = [this] {
    parent_font_ = false;
    font_changed();
  };
}

Control::~Control() {
  set_state(ComponentState::csDestroying, true);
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
    font_.assign(parent_->font_);
    parent_font_ = true;
  }
  if (parent_color_ && parent_) color_ = parent_->color_;
}

Form* Control::parent_form() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<Form*>(const_cast<Control*>(c));
}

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
    if (align_ != Align::alNone) parent_->realign();
  }
  if (!is_windowed() && parent_) parent_->invalidate();
}

void Control::mirror_in_parent() {
  if (!parent_) return;
  set_left(parent_->client_width() - left_ - width_);
}

void Control::set_visible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  visible_changed();
  if (parent_ && align_ != Align::alNone) parent_->realign();
}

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
    parent_color_ = true;
  }
}

void Control::set_parent_font(bool v) {
  if (v && parent_) {
    font_.assign(parent_->font_);
  }
  parent_font_ = v;
}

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

void Control::change_scale(int m, int d) {
  if (m == d || d == 0) return;
  set_bounds(mul_div_round(left_, m, d), mul_div_round(top_, m, d), mul_div_round(width_, m, d),
             mul_div_round(height_, m, d));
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

Rect Control::rect_in_parent_widget() const {
  if (!parent_) return bounds_rect();
  const Point o = parent_->client_origin();
  return bounds_rect().offset(o.x, o.y);
}

void Control::invalidate() {
  if (auto* wc = dynamic_cast<WinControl*>(this)) {
    if (wc->widget_) wc->widget_->update();
    return;
  }
  if (parent_ && parent_->widget_) parent_->widget_->update(to_qrect(rect_in_parent_widget()));
}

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
  Point in_top = top == this ? p : client_to_ancestor(p, static_cast<const WinControl*>(top));
  if (auto* wc = dynamic_cast<const WinControl*>(top); wc && wc->widget_) {
    const Point o = wc->client_origin();
    const QPoint g = wc->widget_->mapToGlobal(QPoint(in_top.x + o.x, in_top.y + o.y));
    return {g.x(), g.y()};
  }
  return in_top;
}

Point Control::screen_to_client(Point p) const {
  const Point origin = client_to_screen({0, 0});
  return {p.x - origin.x, p.y - origin.y};
}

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

}  // namespace zyl::platform
