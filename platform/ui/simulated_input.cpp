/*
 * Plays the user by sending Qt key, mouse and menu events straight to widgets, and also changes
 * window states, closes windows and draws a control into a bitmap. Keys go to the widget
 * focus_widget finds, mouse events to the one mouse_target finds, with the point converted to its
 * coordinates. The events are delivered synchronously, so their handlers have run by the time a
 * call returns. A handler may destroy the control it serves, which is why several functions look
 * at a ComponentRef between events.
 */
#include "platform/ui/simulated_input.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/image_data.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {

// The way back from key_code_from_qt for the keys listed; others give Key_unknown. Shift matters
// for Tab alone, which Qt expects as Key_Backtab.
int qt_key_of(std::uint16_t key, bool shift) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
  if (key >= vk::kF1 && key <= vk::kF24) return Qt::Key_F1 + (key - vk::kF1);
  switch (key) {
    case vk::kBack:
      return Qt::Key_Backspace;
    case vk::kTab:
      return shift ? Qt::Key_Backtab : Qt::Key_Tab;
    case vk::kReturn:
      return Qt::Key_Return;
    case vk::kEscape:
      return Qt::Key_Escape;
    case vk::kSpace:
      return Qt::Key_Space;
    case vk::kPrior:
      return Qt::Key_PageUp;
    case vk::kNext:
      return Qt::Key_PageDown;
    case vk::kEnd:
      return Qt::Key_End;
    case vk::kHome:
      return Qt::Key_Home;
    case vk::kLeft:
      return Qt::Key_Left;
    case vk::kUp:
      return Qt::Key_Up;
    case vk::kRight:
      return Qt::Key_Right;
    case vk::kDown:
      return Qt::Key_Down;
    case vk::kInsert:
      return Qt::Key_Insert;
    case vk::kDelete:
      return Qt::Key_Delete;
    case vk::kShift:
      return Qt::Key_Shift;
    case vk::kControl:
      return Qt::Key_Control;
    case vk::kMenu:
      return Qt::Key_Alt;
    default:
      return Qt::Key_unknown;
  }
}

// Mouse buttons held in the shift state are not modifiers and are left out.
Qt::KeyboardModifiers qt_modifiers(ShiftState s) {
  Qt::KeyboardModifiers m;
  if (s.has(Shift::ssShift)) m |= Qt::ShiftModifier;
  if (s.has(Shift::ssCtrl)) m |= Qt::ControlModifier;
  if (s.has(Shift::ssAlt)) m |= Qt::AltModifier;
  return m;
}

QWidget* focus_widget(Control& in_form) {
  // While a popup is open (a combo box's dropped-down list) the keys go to it, as the desktop sends
  // them: the arrows move in the list and Enter takes the item.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  Form* f = in_form.parent_form();
  // Without a form around it, a control with a widget of its own gets the keys itself; one without
  // has no target.
  if (!f) {
    auto* wc = dynamic_cast<WinControl*>(&in_form);
    return wc ? wc->native_widget() : nullptr;
  }
  WinControl* a = f->active_control();
  QWidget* w = a ? a->native_widget() : f->native_widget();
  // A wrapped widget may hand its keys to an inner widget (the edit of an editable combo box).
  if (w && w->focusProxy()) w = w->focusProxy();
  return w;
}

// The widget that receives the mouse at a point of a control, and the point in its coordinates.
QWidget* mouse_target(Control& c, int& x, int& y) {
  // x and y are both input and output: the centre marker is replaced here, and the caller ends up
  // with the point in the returned widget's coordinates.
  if (x == kClientCentre) x = c.client_width() / 2;
  if (y == kClientCentre) y = c.client_height() / 2;
  auto* wc = dynamic_cast<WinControl*>(&c);
  if (wc) {
    // Client coordinates start inside any frame or caption, so the origin is added: with an origin
    // of (2, 20) the point (10, 5) becomes (12, 25) in the widget.
    const Point o = wc->client_origin();
    QWidget* w = wc->native_widget();
    QWidget* inner = w->childAt(x + o.x, y + o.y);
    // An inner widget is taken only if it belongs to this same control, such as the viewport of a
    // wrapped editor. Where a child control covers the point, the event still goes to the control
    // that was asked for.
    if (inner && control_of_widget(inner) == wc) {
      const QPoint p = inner->mapFrom(w, QPoint(x + o.x, y + o.y));
      x = p.x();
      y = p.y();
      return inner;
    }
    x += o.x;
    y += o.y;
    return w;
  }
  // A control without a widget of its own gets its mouse through its parent's. At left 30 in a
  // parent whose client origin is 2 across, x = 5 becomes 37.
  WinControl* p = c.parent();
  if (!p) return nullptr;
  const Point o = p->client_origin();
  x += c.left() + o.x;
  y += c.top() + o.y;
  return p->native_widget();
}

// Each simulated event carries a time of its own, as the desktop's events do.
quint64 next_timestamp() {
  // One counter for key and mouse events alike, so a later event has the greater time.
  static quint64 t = 1000;
  return ++t;
}

// As in Qt, buttons is what is held once the event has happened: a press includes its own button,
// a release no longer does. button is the one that caused the event, and a plain move has none.
void send_mouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButtons buttons,
                Qt::MouseButton button = Qt::LeftButton) {
  const QPointF local(x, y);
  const QPointF global = w->mapToGlobal(local.toPoint());
  QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
  e.setTimestamp(next_timestamp());
  QApplication::sendEvent(w, &e);
}

}  // namespace

// Presses and releases one key. The text matters as well as the key, since Qt's editors insert an
// event's text: a letter key sent without text types nothing.
void simulate_key(Control& in_form, std::uint16_t key, ShiftState shift, const std::string& text) {
  QWidget* w = focus_widget(in_form);
  if (!w) return;
  const int qk = qt_key_of(key, shift.has(Shift::ssShift));
  QString t = to_qstring(text);
  // These keys carry a control character or a blank on a real keyboard, so it is filled in when
  // the caller gives no text.
  if (t.isEmpty()) {
    if (key == vk::kReturn) t = "\r";
    if (key == vk::kEscape) t = QString(QChar(27));
    if (key == vk::kBack) t = QString(QChar(8));
    if (key == vk::kTab) t = "\t";
    if (key == vk::kSpace) t = " ";
  }
  QKeyEvent down(QEvent::KeyPress, qk, qt_modifiers(shift), t);
  down.setTimestamp(next_timestamp());
  QApplication::sendEvent(w, &down);
  // The focus may have moved: the key comes up where the focus now is, as it would for the user.
  QWidget* up_target = focus_widget(in_form);
  if (!up_target) return;
  QKeyEvent up(QEvent::KeyRelease, qk, qt_modifiers(shift), t);
  up.setTimestamp(next_timestamp());
  QApplication::sendEvent(up_target, &up);
}

// Sends a press and a release for every character, with the character as the text.
void simulate_typing(Control& in_form, const std::string& text) {
  const QString all = to_qstring(text);
  // Going by whole code points keeps a character outside the basic plane in one key press instead
  // of two halves.
  for (const uint ch : all.toUcs4()) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
    std::uint16_t key = 0;
    // The range test comes first because isalnum accepts no values beyond a byte. Both 'a' and 'A'
    // get the key code 'A'; the shift state and the text tell them apart. Other characters go as
    // Key_unknown and count by their text alone.
    if (ch < 128 && std::isalnum(static_cast<int>(ch)))
      key = static_cast<std::uint16_t>(std::toupper(static_cast<int>(ch)));
    const ShiftState shift = (ch >= 'A' && ch <= 'Z') ? ShiftState(Shift::ssShift) : ShiftState{};
    // Looked up anew for each character: if a field passes the focus on when it is full, the rest
    // is typed into the next one.
    QWidget* w = focus_widget(in_form);
    if (!w) return;
    QKeyEvent down(QEvent::KeyPress, key ? int(key) : int(Qt::Key_unknown), qt_modifiers(shift), one);
    down.setTimestamp(next_timestamp());
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key ? int(key) : int(Qt::Key_unknown), qt_modifiers(shift), one);
    up.setTimestamp(next_timestamp());
    QApplication::sendEvent(focus_widget(in_form), &up);
  }
}

// The release is skipped when the press destroyed the control, since the widget may have gone with
// it.
void simulate_click(Control& c, int x, int y) {
  QWidget* w = mouse_target(c, x, y);
  if (!w) return;
  ComponentRef<Control> alive(&c);
  send_mouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
  if (!alive) return;
  send_mouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
}

void simulate_double_click(Control& c, int x, int y) {
  QWidget* w = mouse_target(c, x, y);
  if (!w) return;
  // The order Qt itself delivers: the second press arrives as a double-click event, not as another
  // press.
  send_mouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
  send_mouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
  send_mouse(w, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton);
  send_mouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
}

void simulate_right_click(Control& c, int x, int y) {
  QWidget* w = mouse_target(c, x, y);
  if (!w) return;
  ComponentRef<Control> alive(&c);
  send_mouse(w, QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton);
  if (!alive) return;
  send_mouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton, Qt::RightButton);
  // The menu request follows the release, and is dropped if either handler destroyed the control.
  if (!alive) return;
  // The request goes up the widgets' parents until one takes it, as the desktop's does.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(x, y), w->mapToGlobal(QPoint(x, y)));
  QApplication::sendEvent(w, &menu);
}

void simulate_drag(Control& source, int sx, int sy, Control& target, int tx, int ty) {
  QWidget* from = mouse_target(source, sx, sy);
  QWidget* to = mouse_target(target, tx, ty);
  if (!from || !to) return;
  ComponentRef<Control> alive(&source);
  send_mouse(from, QEvent::MouseButtonPress, sx, sy, Qt::LeftButton);
  if (!alive) return;
  // A widget that took the press keeps receiving the mouse until the release, so the whole drag is
  // sent to the source, with the target's point converted through the screen into the source's
  // coordinates.
  const QPoint end = from->mapFromGlobal(to->mapToGlobal(QPoint(tx, ty)));
  // Half way, then at the end: the drag passes over what lies between.
  const QPoint half((sx + end.x()) / 2, (sy + end.y()) / 2);
  send_mouse(from, QEvent::MouseMove, half.x(), half.y(), Qt::LeftButton);
  if (!alive) return;
  send_mouse(from, QEvent::MouseMove, end.x(), end.y(), Qt::LeftButton);
  if (!alive) return;
  send_mouse(from, QEvent::MouseButtonRelease, end.x(), end.y(), Qt::NoButton);
}

// No button is held, so the control sees hovering and not dragging.
void simulate_mouse_move(Control& c, int x, int y) {
  if (QWidget* w = mouse_target(c, x, y)) send_mouse(w, QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
}

void simulate_window_state(Form& form, WindowState state) {
  QWidget* w = form.native_widget();
  // Any state other than maximized or minimized restores the normal window.
  w->setWindowState(state == WindowState::wsMaximized   ? Qt::WindowMaximized
                    : state == WindowState::wsMinimized ? Qt::WindowMinimized
                                                        : Qt::WindowNoState);
  // Handles the events the change has queued, so the caller sees the form already in its new
  // state.
  Application::instance().process_messages();
}

void simulate_window_close(Form& form) {
  // Goes through Qt's close event, as the window's close button does, so the form can still
  // refuse.
  form.native_widget()->close();
  Application::instance().process_messages();
}

bool render_control(WinControl& c, Bitmap& out) {
  QWidget* w = c.native_widget();
  if (!w) return false;
  // Waiting layout events may change the size, so they run before it is read.
  Application::instance().process_messages();
  // At least one pixel each way, because Qt's painter cannot draw on an empty image.
  out.set_size(std::max(1, w->width()), std::max(1, w->height()));
  QImage& img = out.mutable_image_data().image;
  // Parts the widget does not paint come out white instead of keeping whatever the image held.
  img.fill(Qt::white);
  QPainter p(&img);
  w->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return true;
}

}  // namespace zyl::platform
