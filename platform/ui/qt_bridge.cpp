/*
 * Translates between the layer's types and Qt's: fonts into QFont, key events into platform key
 * codes, modifiers and buttons into a shift state. It also keeps the link from a widget to its
 * control, written by bind_widget as a property on the widget and read back by control_of_widget.
 * The functions hold no state of their own; that link lives in the widgets.
 */
#include "platform/ui/qt_bridge.h"

#include <QKeyEvent>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "platform/ui/control.h"

namespace zyl::platform {

// Otherwise the point size is scaled by device_ppi / 72, and adding 36, half of 72, rounds to the
// nearest pixel: size 10 at 96 gives 996 / 72 = 13, at 300 it gives 3036 / 72 = 42. The product is
// taken in long long so that it cannot overflow an int, and the result is at least 1 because Qt
// refuses a pixel size of zero.
int font_pixel_size(const Font& f, int device_ppi) {
  // The character height (without internal leading) in device pixels, as the platform sized fonts.
  // A height set in pixels on a device of the font's own resolution is drawn at that height.
  return f.height() < 0 && device_ppi == f.pixels_per_inch()
             ? -f.height()
             : std::max(1, static_cast<int>((static_cast<long long>(f.size()) * device_ppi + 36) / 72));
}

QFont to_qfont(const Font& f, int device_ppi) {
  QFont q;
  // The substitutes come as one comma-separated string; Qt tries the families in that order.
  q.setFamilies(to_qstring(substitute_families(f.name())).split(','));
  // A pixel size, not a point size, keeps Qt from scaling by its own idea of the screen's density.
  q.setPixelSize(font_pixel_size(f, device_ppi));
  q.setBold(f.bold());
  q.setItalic(f.italic());
  q.setUnderline(f.style(FontStyle::fsUnderline));
  q.setStrikeOut(f.style(FontStyle::fsStrikeOut));
  // Without kerning a character's advance does not depend on its neighbour.
  q.setKerning(false);
  q.setHintingPreference(QFont::PreferFullHinting);
  switch (f.quality()) {
    case FontQuality::fqNonAntialiased:
      q.setStyleStrategy(QFont::NoAntialias);
      break;
    case FontQuality::fqAntialiased:
      q.setStyleStrategy(QFont::PreferAntialias);
      break;
    case FontQuality::fqDefault:
      break;
  }
  return q;
}

// Tries Qt's key value first and falls back on the key's physical position when that value names
// no key handled here. Returns 0 for a key it cannot place.
std::uint16_t key_code_from_qt(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  // Must come before the plain digits: Qt reports the same Key_5 for both and only the keypad
  // modifier tells them apart.
  if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9)
    return static_cast<std::uint16_t>(vk::kNumpad0 + (k - Qt::Key_0));
  // Qt's values for A to Z and 0 to 9 are the ASCII codes, which are also the platform's codes, so
  // they pass unchanged.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::uint16_t>(k);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<std::uint16_t>(k);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<std::uint16_t>(vk::kF1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace:
      return vk::kBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; it is the same key, and the shift state tells the
    // difference.
    case Qt::Key_Backtab:
      return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Shift:
      return vk::kShift;
    case Qt::Key_Control:
      return vk::kControl;
    case Qt::Key_Alt:
      return vk::kMenu;
    case Qt::Key_Pause:
      return vk::kPause;
    case Qt::Key_CapsLock:
      return vk::kCapital;
    case Qt::Key_Escape:
      return vk::kEscape;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_PageUp:
      return vk::kPrior;
    case Qt::Key_PageDown:
      return vk::kNext;
    case Qt::Key_End:
      return vk::kEnd;
    case Qt::Key_Home:
      return vk::kHome;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Print:
      return vk::kSnapshot;
    case Qt::Key_Insert:
      return vk::kInsert;
    case Qt::Key_Delete:
      return keypad ? vk::kDecimal : vk::kDelete;
    case Qt::Key_Menu:
      return vk::kApps;
    case Qt::Key_NumLock:
      return vk::kNumLock;
    case Qt::Key_ScrollLock:
      return vk::kScroll;
    case Qt::Key_Asterisk:
      // Off the keypad an asterisk is Shift+8 on the US layout, so the code is that of the 8 key.
      // The pairs below likewise give a shifted character the code of its key.
      return keypad ? vk::kMultiply : static_cast<std::uint16_t>('8');
    case Qt::Key_Plus:
      return keypad ? vk::kAdd : vk::kOemPlus;
    case Qt::Key_Minus:
      return keypad ? vk::kSubtract : vk::kOemMinus;
    case Qt::Key_Period:
      return keypad ? vk::kDecimal : vk::kOemPeriod;
    case Qt::Key_Slash:
      return keypad ? vk::kDivide : vk::kOem2;
    case Qt::Key_Equal:
      return vk::kOemPlus;
    case Qt::Key_Comma:
      return vk::kOemComma;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return vk::kOem1;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return vk::kOem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return vk::kOem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return vk::kOem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return vk::kOem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return vk::kOem7;
    default:
      break;
  }
  // A letter of another keyboard layout (Arabic): the key's position on the US layout gives the
  // code, as the platform's virtual keys did. X11 key codes of the letter rows.
  static const char kRows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // The code of the first key in each row. Scan code 39 falls in the second row at 39 - 38 = 1,
  // which is 'S', whatever letter the layout puts there.
  static const int kFirst[] = {24, 38, 52};
  const int scan = static_cast<int>(e.nativeScanCode());
  for (int row = 0; row < 3; ++row) {
    // The rows differ in length and the shorter ones are padded with zeros, so the real length
    // bounds the match.
    const int len = static_cast<int>(std::char_traits<char>::length(kRows[row]));
    if (scan >= kFirst[row] && scan < kFirst[row] + len)
      return static_cast<std::uint16_t>(kRows[row][scan - kFirst[row]]);
  }
  // The digit row, where 0 follows 9: scan code 14 gives '1' + 4 = '5'. Shifted digits arrive here
  // too, as Qt reports Shift+1 by its character, the exclamation mark.
  if (scan >= 10 && scan <= 18) return static_cast<std::uint16_t>('1' + scan - 10);
  if (scan == 19) return static_cast<std::uint16_t>('0');
  return 0;
}

// Modifiers and buttons without a counterpart below, such as the Meta key, are dropped.
ShiftState shift_from_qt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  ShiftState s;
  if (m & Qt::ShiftModifier) s = s | Shift::ssShift;
  if (m & Qt::ControlModifier) s = s | Shift::ssCtrl;
  if (m & Qt::AltModifier) s = s | Shift::ssAlt;
  if (b & Qt::LeftButton) s = s | Shift::ssLeft;
  if (b & Qt::RightButton) s = s | Shift::ssRight;
  if (b & Qt::MiddleButton) s = s | Shift::ssMiddle;
  return s;
}

namespace {
constexpr const char* kControlProperty = "zyl_control";
}

// Stores the bare address, without ownership, so the link is good only as long as the control
// lives. Binding null still leaves a valid property, at which control_of_widget stops and returns
// null.
void bind_widget(QWidget* w, Control* c) {
  w->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(c)));
}

// Starts at the widget itself and climbs, so an unbound inner part of a wrapped widget resolves to
// the control around it.
Control* control_of_widget(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return reinterpret_cast<Control*>(v.value<quintptr>());
  }
  return nullptr;
}

}  // namespace zyl::platform
