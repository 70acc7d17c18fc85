#pragma once

// Inside the user-interface layer only: the bridge from Qt that the control sources share. One event
// filter for every control's widget turns Qt's events into the platform's virtuals (its work in
// control_bridge.cpp), and one plain widget paints the controls that paint themselves.

#include <vector>

#include <QObject>
#include <QWidget>

#include "platform/ui/control.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPointF;

namespace zyl::platform {

class EventBridge : public QObject {
 public:
  static EventBridge& instance() {
    static EventBridge* bridge = new EventBridge;  // lives as long as the process
    return *bridge;
  }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool key_press(WinControl& wc, QWidget* w, QKeyEvent* e);
  bool key_release(WinControl& wc, QWidget* w, QKeyEvent* e);
  // Hands a key the program's routing let through to the widget (and, as Qt does with a key a
  // widget ignores, to its parents), without routing it again.
  void deliver_key(QWidget* target, QKeyEvent* e);
  bool mouse(WinControl& wc, QWidget* w, QMouseEvent* e);
  // While a control drags a value, the mouse moves and the release are the drag's: the control
  // under the mouse is asked whether it accepts and, at the release, receives the drop (no control
  // there: the drag is cancelled). True when the event is the drag's alone.
  bool drag_mouse(QMouseEvent* e);
  static Point client_point(WinControl& wc, QWidget* w, const QPointF& pos);

  ComponentRef<Control> capture_;
  ComponentRef<Control> hover_;
  // The keys being handed to widgets by `deliver_key`, innermost last. Each one is alive while it is
  // listed, so its address names it; the event's time never does (two keys may share a millisecond).
  std::vector<const QEvent*> delivering_;
};

// A widget for the controls that paint themselves: panels, forms, grids, tab sheets.
class ControlSurface final : public QWidget {
 public:
  explicit ControlSurface(WinControl* c) : control_(c) {
    setAutoFillBackground(false);
    setMouseTracking(true);
  }
  void detach() { control_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  WinControl* control_;
};

// The Qt cursor of a platform cursor.
Qt::CursorShape qt_cursor(Cursor c);

}  // namespace zyl::platform
