#pragma once

// Private to platform/ui: the one place where our types and Qt's meet. Nothing outside this folder
// includes it.

#include <string>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"

class QKeyEvent;
class QMenu;
class QWidget;

namespace zyl::platform {

class Control;
class WinControl;

inline QString to_qstring(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string from_qstring(const QString& s) {
  return s.toUtf8().toStdString();
}

inline QColor to_qcolor(Color c) {
  const Color rgb = resolve_color(c);
  return QColor(red_of(rgb), green_of(rgb), blue_of(rgb));
}
inline Color from_qcolor(const QColor& c) {
  return make_rgb(c.red(), c.green(), c.blue());
}

// A QRect covering the same pixels as our rectangle with exclusive right and bottom.
inline QRect to_qrect(const Rect& r) {
  return QRect(r.left, r.top, r.width(), r.height());
}
inline Rect from_qrect(const QRect& r) {
  return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The Qt font for our font at a device's pixels per inch. Pixel sizes are computed here, not by Qt,
// so that text measures the same at every screen density the program is told about.
// The pixel size a font is drawn at on a device of `device_ppi`.
int font_pixel_size(const Font& f, int device_ppi);
QFont to_qfont(const Font& f, int device_ppi);

// Key code and shift state of a Qt key event, as the platform numbered them.
std::uint16_t key_code_from_qt(const QKeyEvent& e);
ShiftState shift_from_qt(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);

// The control a widget stands for (the nearest one up the widget tree), or null.
Control* control_of_widget(const QWidget* w);
void bind_widget(QWidget* w, Control* c);

// Gives a menu its writing direction, for its layout and for its items' texts (a branch added to it
// is a menu of its own and is given it too). The style draws an item's text by the painter's
// direction, which a menu's painter takes from the application, not from the menu: a right-to-left
// menu in a left-to-right program wrote its items from the left edge.
void set_menu_direction(QMenu& menu, bool right_to_left);

}  // namespace zyl::platform
