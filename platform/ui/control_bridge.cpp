// The bridge from Qt: the event filter every control's widget has turns Qt's events (keys, mouse,
// wheel, focus, context menu, drags) into the platform's virtuals, and the surface widget paints the
// controls that paint themselves.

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

// Anything but right and middle comes out as mbLeft, including the NoButton that a move event
// carries; `mouse` passes no button on for moves, so that value goes unused there.
MouseButton button_of(Qt::MouseButton b) {
  if (b == Qt::RightButton) return MouseButton::mbRight;
  if (b == Qt::MiddleButton) return MouseButton::mbMiddle;
  return MouseButton::mbLeft;
}

}  // namespace

// Paints in layers: the control's own surface through `paint_window`, then its visible graphic
// children in list order, so a later child covers an earlier one where they overlap.
void ControlSurface::paintEvent(QPaintEvent*) {
  if (!control_) return;
  QPainter p(this);
  const Point o = control_->client_origin();
  // The origin moves before the clip is set, so the clip and all painting below are in client
  // coordinates and stay clear of a scroll bar on the left.
  p.translate(o.x, o.y);
  const Rect client = control_->client_rect();
  p.setClipRect(to_qrect(client));
  const int ppi = Screen::pixels_per_inch_y();
  auto canvas = Canvas::over_painter(&p, ppi, {client.width(), client.height()});
  control_->paint_window(*canvas);
  // Window-less children paint over their parent, each on a fresh canvas of its own.
  for (int i = 0; i < control_->control_count(); ++i) {
    Control* c = control_->control(i);
    // Windowed children have a widget of their own, which Qt paints separately.
    if (c->is_windowed() || !c->visible()) continue;
    const Rect b = c->bounds_rect();
    if (b.empty()) continue;
    // Save and restore undo the child's clip and shift before the next child. Without them a child
    // at left 10 followed by one at left 50 would put the second at 60.
    p.save();
    // The bounds are in the parent's coordinates, so this clip has to come before the translate;
    // intersecting keeps a child that sticks out within the client area.
    p.setClipRect(to_qrect(b), Qt::IntersectClip);
    p.translate(b.left, b.top);
    auto child_canvas = Canvas::over_painter(&p, ppi, {b.width(), b.height()});
    child_canvas->font().assign(c->font());
    child_canvas->brush() = Brush{c->color(), BrushStyle::bsSolid};
    c->paint(*child_canvas);
    p.restore();
  }
}

// Turns a position in `w` into the control's client coordinates. An inner widget's position goes
// through the screen to the native widget first; then the client origin comes off, so x 20 with an
// origin at 16 gives 4.
Point EventBridge::client_point(WinControl& wc, QWidget* w, const QPointF& pos) {
  QPoint p = pos.toPoint();
  if (w != wc.native_widget()) p = wc.native_widget()->mapFromGlobal(w->mapToGlobal(p));
  const Point o = wc.client_origin();
  return {p.x() - o.x, p.y() - o.y};
}

// Returning true keeps the event from the watched widget; false lets Qt handle it as usual.
// Widgets that belong to no windowed control, or to one being destroyed, are left to Qt.
bool EventBridge::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  auto* wc = dynamic_cast<WinControl*>(control_of_widget(w));
  if (!wc || wc->destroying()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // `deliver_key` sends events through this same filter. One found in `delivering_` has been
      // routed already and must pass to the widget, or it would be dispatched again without end.
      if (std::find(delivering_.begin(), delivering_.end(), event) != delivering_.end()) return false;
      auto* ke = static_cast<QKeyEvent*>(event);
      // Keys belong to the form's focused control (the form itself when none has the focus). The
      // routing runs once per key, here; what it lets through is handed to the focused control's
      // widget by the bridge itself, so Qt never offers the same key to a parent to route again.
      Form* f = wc->parent_form();
      WinControl* expected = f ? (f->active_control() ? f->active_control() : f) : wc;
      // When the key arrived at a widget of the focused control, possibly an inner one, that
      // widget stays the target; otherwise the focused control's native widget gets it.
      QWidget* target = wc == expected ? w : expected->native_widget();
      if (event->type() == QEvent::KeyPress)
        key_press(*expected, target, ke);
      else
        key_release(*expected, target, ke);
      event->accept();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return mouse(*wc, w, static_cast<QMouseEvent*>(event));
    case QEvent::Enter:
      // Only the native widget counts, so moving between inner widgets raises no further enter for
      // the control. The hint is read here because `set_show_hint` merely stores its flag.
      if (w == wc->native_widget()) {
        wc->native_widget()->setCursor(qt_cursor(wc->cursor()));
        if (wc->show_hint()) wc->native_widget()->setToolTip(to_qstring(wc->hint()));
        wc->mouse_enter();
      }
      return false;
    case QEvent::Leave:
      if (w == wc->native_widget()) {
        // The pointer can go straight from a graphic child out of the widget with no move in
        // between, so the hovered child is told here, before its parent.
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
      // Only a top-level window reports its size back to the form; a child widget's geometry is
      // driven by its control.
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
          // Qt's window states are flags that can be set together: a maximized window that is then
          // minimized carries both, so minimized is tested first.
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
          // Ignoring the event and stopping it here keeps Qt from closing the window itself; the
          // form decides.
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

// Runs key down, then key press with the character, then hands what is left to the wrapped widget.
// A handler stops the chain by setting the code or character to 0.
bool EventBridge::key_press(WinControl& wc, QWidget* w, QKeyEvent* e) {
  // Handlers may free the control. `alive` turns empty then, and neither `wc` nor its widget may
  // be touched after that.
  ComponentRef<WinControl> alive(&wc);
  Form* f = wc.parent_form();
  const bool is_tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
  std::uint16_t key = key_code_from_qt(*e);
  ShiftState shift = shift_from_qt(e->modifiers());
  if (e->key() == Qt::Key_Backtab) shift = shift | Shift::ssShift;
  if (key != 0) {
    if (f)
      f->dispatch_key_down(&wc, key, shift);
    else
      wc.key_down(key, shift);
    if (!alive || key == 0) return true;
  }
  // Qt never moves the focus by itself; the form's dispatcher did what was wanted.
  if (is_tab) return true;
  // Alt with a character is a command key (a mnemonic, the main menu), never typing: what nobody
  // took reaches the widget without its text, so no box takes "3" from Alt+3.
  const Qt::KeyboardModifiers held = e->modifiers();
  // Alt together with Ctrl is left out because some platforms report AltGr that way, and AltGr
  // does type characters.
  if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !e->text().isEmpty() && e->text().front().isPrint()) {
    QKeyEvent bare(QEvent::KeyPress, e->key(), held, QString(), e->isAutoRepeat(), e->count());
    bare.setTimestamp(e->timestamp());
    if (!wc.custom_painted()) deliver_key(w, &bare);
    return true;
  }
  const QString text = e->text();
  if (!text.isEmpty()) {
    const auto ucs = text.toUcs4();
    // UCS-4 joins surrogate pairs, so a character outside the basic plane reaches the handler
    // whole. Only the first character of a longer text is offered; if it comes back unchanged, the
    // original event goes on with its full text.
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
        QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), replaced, e->isAutoRepeat(), e->count());
        copy.setTimestamp(e->timestamp());
        if (!wc.custom_painted()) deliver_key(w, &copy);
        return true;
      }
    }
  }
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
  if (!wc.custom_painted()) deliver_key(w, e);
  return false;
}

// The event is listed only while `sendEvent` runs, which returns after the widget has handled it.
// A list is needed because handling one key can lead to another delivery inside it; the last one
// in is the first one out.
void EventBridge::deliver_key(QWidget* target, QKeyEvent* e) {
  if (!target) return;
  delivering_.push_back(e);
  QCoreApplication::sendEvent(target, e);
  delivering_.pop_back();
}

namespace {

// The widget under a point of the screen: the topmost shown window that holds it, then its child.
QWidget* widget_at_global(const QPoint& global) {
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

// Looks the target up by screen position, since Qt keeps sending moves to the widget where the
// button went down. A move is used up here (true); a release ends the drag and returns false, so
// `mouse` still does its normal release work.
bool EventBridge::drag_mouse(QMouseEvent* e) {
  DragManager& drag = DragManager::instance();
  const QPoint global = e->globalPosition().toPoint();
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
  return false;
}

bool EventBridge::mouse(WinControl& wc, QWidget* w, QMouseEvent* e) {
  ComponentRef<WinControl> alive(&wc);
  if (DragManager::instance().dragging() &&
      (e->type() == QEvent::MouseMove ||
       (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton))) {
    // A drop can free the control that received the event, hence the second test.
    if (drag_mouse(e) || !alive) return true;
  }
  const Point p = client_point(wc, w, e->position());
  ShiftState shift = shift_from_qt(e->modifiers(), e->buttons());
  const MouseButton button = button_of(e->button());
  const bool surface = wc.custom_painted();

  if (e->type() == QEvent::MouseMove) {
    if (capture_) {
      // The graphic child that took the press gets the moves even outside its bounds, where its
      // coordinates may be negative or beyond its size.
      const Point cp = capture_->screen_to_client(wc.client_to_screen(p));
      capture_->mouse_move(shift, cp.x, cp.y);
      return surface;
    }
    if (surface) {
      Control* g = wc.graphic_child_at(p);
      // Leave goes to the old child before enter goes to the new one; either may be null when the
      // pointer crosses bare surface.
      if (g != hover_.get()) {
        if (hover_) hover_->mouse_leave();
        hover_ = g;
        if (g) g->mouse_enter();
      }
      if (g) {
        // Child bounds are in the parent's client area: a point at (30, 12) over a child at (20,
        // 10) becomes (10, 2).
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
      // Moving the focus runs exit and enter handlers, which may have freed the control.
      if (!alive) return true;
    }
    if (surface) {
      if (Control* g = wc.graphic_child_at(p)) {
        // A disabled child swallows the press; it does not fall through to the parent beneath.
        if (!g->effectively_enabled()) return true;
        capture_ = g;
        if (dbl) g->dbl_click();
        // The double-click handler may have freed the child or ended the capture, so `capture_` is
        // tested again before the press is passed on.
        if (capture_) capture_->mouse_down(button, shift, p.x - g->left(), p.y - g->top());
        return true;
      }
    }
    if (dbl) wc.dbl_click();
    if (alive) wc.mouse_down(button, shift, p.x, p.y);
    return surface || !alive;
  }

  // Release.
  if (capture_) {
    ComponentRef<Control> target = capture_;
    // Cleared before the handlers run, so mouse events that arrive while they work no longer go to
    // this child.
    capture_ = nullptr;
    const Point cp = target->screen_to_client(wc.client_to_screen(p));
    target->mouse_up(button, shift, cp.x, cp.y);
    // A click needs the left button released inside the child: with a width of 50, x 49 clicks and
    // x 50 does not. The child may also be gone after `mouse_up`.
    if (target && button == MouseButton::mbLeft && cp.x >= 0 && cp.y >= 0 && cp.x < target->width() &&
        cp.y < target->height()) {
      target->click();
    }
    return true;
  }
  wc.mouse_up(button, shift, p.x, p.y);
  // A wrapped widget gets no click from here, and its release goes on to Qt, because `surface` is
  // false for it.
  if (alive && surface && button == MouseButton::mbLeft && wc.client_rect().contains(p)) wc.click();
  return surface;
}

}  // namespace zyl::platform
