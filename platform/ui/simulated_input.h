#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/keys.h"

namespace zyl::platform {

class Bitmap;
class Form;
enum class WindowState;

// Input as the user would give it, sent through Qt's event path (so the form's dispatcher, the
// focus manager and the wrapped widgets all see it). For tests of every layer; nothing waits.

// A key pressed and released on the form's focused control (or the form when none has focus).
// `text` is the character typed, when the key types one ("a", "ب"); empty for keys like F7.
void simulate_key(Control& in_form, std::uint16_t key, ShiftState shift = {}, const std::string& text = {});
// Types each character of a text on the focused control.
void simulate_typing(Control& in_form, const std::string& text);
// A click of the left button at a point of the control's client area (its centre by default). A
// point may lie outside the client area, on the control's own scroll bars (a left bar has negative x).
constexpr int kClientCentre = INT_MIN;
void simulate_click(Control& c, int x = kClientCentre, int y = kClientCentre);
void simulate_double_click(Control& c, int x = kClientCentre, int y = kClientCentre);
// A click of the right button at a point of the control, then the request for a context menu that
// the desktop sends with it (the control's popup menu shows, through the modal host).
void simulate_right_click(Control& c, int x = kClientCentre, int y = kClientCentre);
// The left button pressed at a point of one control, the mouse moved to a point of another (or the
// same) control and released there. As on the desktop, the moves and the release go to the
// widget that took the press.
void simulate_drag(Control& source, int sx, int sy, Control& target, int tx, int ty);

// The pointer moved over a point of the control with no button down.
void simulate_mouse_move(Control& c, int x, int y);

// The desktop changes a shown window's state, as its title bar's maximise, restore and minimise do.
void simulate_window_state(Form& form, WindowState state);
// The desktop asks the window to close, as its title bar's close button does.
void simulate_window_close(Form& form);

// The control as it shows now, painted into a bitmap (for screenshots and pixel checks).
bool render_control(WinControl& c, Bitmap& out);

}  // namespace zyl::platform
