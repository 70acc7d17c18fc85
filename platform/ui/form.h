#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace zyl::platform {

enum class FormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class Position {
  poDesigned,
  poDefault,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum class CloseAction { caNone, caHide, caFree, caMinimize };
enum class WindowState { wsNormal, wsMinimized, wsMaximized };
enum class FormStyle { fsNormal, fsStayOnTop };

// Modal results, as the platform numbered them (the message-box answers use the same numbers).
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
              mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

using CloseEvent = std::function<void(Component& sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(Component& sender, bool& can_close)>;

// A top-level window of the program. Bounds are the outer window (as designs give them); the client
// area is what Qt shows. The form owns the focus of its controls: every change of focus goes
// through `focus_control`, which lets the old control refuse to give the focus up and the new one
// refuse to take it. Keys reach the focused control through the form's dispatcher, which gives the
// form the first look when `key_preview` is on and handles Tab and arrows for controls that do not
// want them.
class Form : public WinControl {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  const std::string& caption() const { return text(); }
  void set_caption(const std::string& c) { set_text(c); }

  FormBorderStyle border_style() const { return border_style_; }
  void set_border_style(FormBorderStyle s);
  unsigned border_icons() const { return border_icons_; }
  void set_border_icons(unsigned icons);
  Position position() const { return position_; }
  void set_position(Position p) { position_ = p; }
  WindowState window_state() const { return window_state_; }
  void set_window_state(WindowState s);
  FormStyle form_style() const { return form_style_; }
  void set_form_style(FormStyle s);
  bool key_preview() const { return key_preview_; }
  void set_key_preview(bool v) { key_preview_ = v; }

  // The outer frame's widths for the border style (left, top with caption, right, bottom).
  Rect frame_extents() const;
  // The parts of the window that show, as rectangles in window coordinates (frame included); the
  // desktop shows through everywhere else. Empty: the whole window shows.
  void set_window_region(std::vector<Rect> rects);
  const std::vector<Rect>& window_region() const { return window_region_; }
  Rect client_rect() const override;
  void set_client_size(int width, int height);
  // The client width a maximised window takes; 0: the width the desktop gives it.
  int maximized_client_width() const { return maximized_client_width_; }
  void set_maximized_client_width(int width);
  void set_bounds(int left, int top, int width, int height) override;

  void set_visible(bool v) override;
  // Shows the form modally through the application's modal host and gives the modal result.
  int show_modal();
  bool modal() const { return modal_; }
  int modal_result() const { return modal_result_; }
  // A non-zero result ends a modal showing (after the close query agrees).
  void set_modal_result(int r);
  // Asks `close_query`, then `on_close` decides: hide (the default), free, or nothing.
  void close();
  // Frees the form once the handlers that are running have returned.
  void release();
  virtual bool close_query();

  WinControl* active_control() const { return active_control_.get(); }
  // Moves the focus; false when the old control refused to give it up or the new one refused it.
  bool set_active_control(WinControl* c) { return focus_control(c, true); }
  bool focus_control(WinControl* target, bool forward);
  // While the old control's exit handler runs: where the focus is being sent (null otherwise, or when
  // it is sent to the form itself).
  WinControl* focus_moving_to() const { return focus_moving_to_; }
  // Moves the focus to the next control after `current` (the active control when null).
  void select_next(WinControl* current, bool forward, bool check_tab_stop);
  // Direction of the last move of the focus through the tab order.
  bool last_move_forward() const { return last_forward_; }
  // Focus lies in this form and the form is the active window.
  bool active() const;
  void activate();
  // The window this one stays in front of (its transient parent on the desktop): the main form for
  // the program's other windows once the main form is on the screen; null for the main form itself,
  // for windows shown before it, and for forms placed inside another control.
  Form* tied_to() const;

  // The form's key dispatcher: `target` is the focused control (or the form).
  void dispatch_key_down(WinControl* target, std::uint16_t& key, ShiftState shift);
  void dispatch_key_press(WinControl* target, char32_t& ch);
  void dispatch_key_up(WinControl* target, std::uint16_t& key, ShiftState shift);
  // Tab, arrows, Return and Escape of a control that does not want them: Tab moves through the tab
  // order, arrows among the control's siblings; a key set to 0 was used.
  virtual void dialog_key(std::uint16_t& key, ShiftState shift);
  // Whether Escape that none of the form's controls used ends its modal showing with Cancel. A
  // form with commands of its own for Escape (a toolbar's close that asks first) answers false.
  virtual bool escape_cancels_modal() const { return true; }

  NotifyEvent on_show;
  NotifyEvent on_hide;
  NotifyEvent on_activate;
  NotifyEvent on_deactivate;
  CloseEvent on_close;
  CloseQueryEvent on_close_query;

  // For the layer and the modal host.
  void begin_modal() { modal_ = true; }
  void end_modal() { modal_ = false; }
  // A modal loop asks this after each event: true when a set result has been accepted.
  bool modal_finished();
  void native_resized(int client_width, int client_height);
  void native_moved(int client_left, int client_top);
  void native_close_requested();
  // The desktop changed the window's state (the title bar's maximise, restore, minimise).
  void native_state_changed(WindowState to);

  // Asked when the desktop changes the window's state: false keeps the state the window had (it
  // is put back at once).
  std::function<bool(Form& sender, WindowState to)> on_window_state_query;

 protected:
  virtual void do_show();
  virtual void do_hide();
  virtual void do_close(CloseAction& action);
  void text_changed() override;
  void notification(Component* c, Operation op) override;

 private:
  std::vector<Rect> window_region_;
  int maximized_client_width_ = 0;
  void place_on_screen();
  void narrow_when_maximized();
  void clear_other_dialogs(const Rect& work);
  void apply_window_flags();
  // Ties a top-level window about to show to the window it belongs to (see `tied_to`).
  void tie_to_owner_window();
  // Whether the border lets the user change the window's size.
  bool sizeable() const;

  FormBorderStyle border_style_ = FormBorderStyle::bsSizeable;
  unsigned border_icons_ = 7;
  Position position_ = Position::poDesigned;
  WindowState window_state_ = WindowState::wsNormal;
  FormStyle form_style_ = FormStyle::fsNormal;
  bool key_preview_ = false;
  bool modal_ = false;
  int modal_result_ = mrNone;
  ComponentRef<WinControl> active_control_;
  ComponentRef<WinControl> refusing_start_;
  bool last_forward_ = true;
  int focus_depth_ = 0;
  bool placed_ = false;
  bool tied_ = false;
  bool release_pending_ = false;
  WinControl* focus_moving_to_ = nullptr;
};

}  // namespace zyl::platform
