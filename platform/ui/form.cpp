#include "platform/ui/form.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

Form::Form(Component* owner) : WinControl(owner) {
  Control::set_visible(false);
  set_parent_color(false);
  set_color(clBtnFace);
  set_parent_font(false);
  Control::set_bounds(0, 0, 320, 240);
  native_widget()->setWindowFlag(Qt::Window, true);
  apply_window_flags();
  set_bounds(0, 0, 320, 240);
  Application::instance().add_form(this);
}

Form::~Form() {
  set_state(ComponentState::csDestroying, true);
  Application::instance().remove_form(this);
  if (native_widget()) native_widget()->hide();
}

void Form::set_border_style(FormBorderStyle s) {
  if (s == border_style_) return;
  border_style_ = s;
  apply_window_flags();
  set_bounds(left(), top(), width(), height());
}

void Form::set_border_icons(unsigned icons) {
  border_icons_ = icons;
  apply_window_flags();
}

void Form::set_window_state(WindowState s) {
  window_state_ = s;
  if (!visible()) return;
  switch (s) {
    case WindowState::wsNormal:
      native_widget()->showNormal();
      break;
    case WindowState::wsMinimized:
      native_widget()->showMinimized();
      break;
    case WindowState::wsMaximized:
      native_widget()->showMaximized();
      break;
  }
}

void Form::set_maximized_client_width(int width) {
  maximized_client_width_ = std::max(0, width);
  narrow_when_maximized();
}

void Form::narrow_when_maximized() {
  // The desktop gives a maximised window its whole width; a narrower maximised width is taken once
  // Qt has finished with the change it is reporting (the window stays maximised in its state).
  if (maximized_client_width_ <= 0) return;
  ComponentRef<Form> alive(this);
  QMetaObject::invokeMethod(
      native_widget(),
      [alive] {
        if (!alive || alive->window_state_ != WindowState::wsMaximized) return;
        QWidget* w = alive->native_widget();
        if (w->width() > alive->maximized_client_width_) w->resize(alive->maximized_client_width_, w->height());
      },
      Qt::QueuedConnection);
}

void Form::set_form_style(FormStyle s) {
  form_style_ = s;
  apply_window_flags();
}

void Form::apply_window_flags() {
  QWidget* w = native_widget();
  if (parent()) return;
  // A window tied to another is a dialog to the desktop: X11 window managers read the tie
  // (WM_TRANSIENT_FOR) only from dialog windows, and keep such a window in front of its owner.
  Qt::WindowFlags flags = tied_ ? Qt::Dialog : Qt::Window;
  switch (border_style_) {
    case FormBorderStyle::bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case FormBorderStyle::bsDialog:
      flags |= Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
      break;
    case FormBorderStyle::bsToolWindow:
    case FormBorderStyle::bsSizeToolWin:
      flags |= Qt::Tool;
      break;
    default:
      break;
  }
  flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (border_icons_ & static_cast<unsigned>(BorderIcon::biSystemMenu))
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // A dialog's frame (message boxes, the log-in) offers neither minimising nor maximising, whatever
  // its border icons say, as the old desktop drew it; nor does a tool window's.
  const bool fixed_frame = border_style_ == FormBorderStyle::bsDialog ||
                           border_style_ == FormBorderStyle::bsToolWindow ||
                           border_style_ == FormBorderStyle::bsSizeToolWin;
  if (!fixed_frame && (border_icons_ & static_cast<unsigned>(BorderIcon::biMinimize)))
    flags |= Qt::WindowMinimizeButtonHint;
  if (!fixed_frame && (border_icons_ & static_cast<unsigned>(BorderIcon::biMaximize)))
    flags |= Qt::WindowMaximizeButtonHint;
  if (form_style_ == FormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  const bool was_visible = w->isVisible();
  w->setWindowFlags(flags);
  if (was_visible) w->show();
}

void Form::set_window_region(std::vector<Rect> rects) {
  window_region_ = std::move(rects);
  QWidget* w = native_widget();
  if (window_region_.empty()) {
    w->clearMask();
    return;
  }
  // The frame is the desktop's: the widget masks its client area, in client coordinates.
  const Rect f = frame_extents();
  QRegion region;
  for (const Rect& r : window_region_) region += QRect(r.left - f.left, r.top - f.top, r.width(), r.height());
  w->setMask(region);
}

Rect Form::frame_extents() const {
  // The outer frame of the old desktop's windows, so that designed outer sizes keep their client
  // sizes: border widths and the caption bar.
  if (parent()) return {};
  switch (border_style_) {
    case FormBorderStyle::bsNone:
      return {};
    case FormBorderStyle::bsSizeable:
      return {8, 31, 8, 8};
    case FormBorderStyle::bsSizeToolWin:
      return {8, 27, 8, 8};
    case FormBorderStyle::bsToolWindow:
      return {3, 21, 3, 3};
    case FormBorderStyle::bsSingle:
    case FormBorderStyle::bsDialog:
      return {3, 25, 3, 3};
  }
  return {};
}

Rect Form::client_rect() const {
  const Rect f = frame_extents();
  return Rect{0, 0, std::max(0, width() - f.left - f.right), std::max(0, height() - f.top - f.bottom)};
}

void Form::set_client_size(int w, int h) {
  const Rect f = frame_extents();
  set_bounds(left(), top(), w + f.left + f.right, h + f.top + f.bottom);
}

bool Form::sizeable() const {
  return border_style_ == FormBorderStyle::bsSizeable || border_style_ == FormBorderStyle::bsSizeToolWin;
}

void Form::set_bounds(int l, int t, int w, int h) {
  WinControl::set_bounds(l, t, w, h);
  if (parent()) return;
  const Rect f = frame_extents();
  const Rect c = client_rect();
  QWidget* native = native_widget();
  // A fixed border keeps the size the program gives: the user cannot drag it to another one.
  if (sizeable()) {
    native->setMinimumSize(0, 0);
    native->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    native->setFixedSize(c.width(), c.height());
  }
  native->setGeometry(l + f.left, t + f.top, c.width(), c.height());
}

void Form::native_resized(int cw, int ch) {
  const Rect c = client_rect();
  if (c.width() == cw && c.height() == ch) return;
  if (window_state_ == WindowState::wsMaximized && maximized_client_width_ > 0 && cw > maximized_client_width_)
    narrow_when_maximized();
  const Rect f = frame_extents();
  WinControl::set_bounds(left(), top(), cw + f.left + f.right, ch + f.top + f.bottom);
}

void Form::native_moved(int client_left, int client_top) {
  // The user (or the desktop) moved the window: the outer position follows, so that the next change
  // of size from code keeps the place the user chose.
  const Rect f = frame_extents();
  WinControl::set_bounds(client_left - f.left, client_top - f.top, width(), height());
}

void Form::text_changed() {
  native_widget()->setWindowTitle(to_qstring(text()));
}

void Form::place_on_screen() {
  if (placed_ || parent()) return;
  placed_ = true;
  const Rect work = Screen::work_area();
  Form* over = nullptr;
  if (position_ == Position::poMainFormCenter) over = Application::instance().main_form();
  if (position_ == Position::poOwnerFormCenter) over = dynamic_cast<Form*>(owner());
  if (over == this) over = nullptr;
  if (position_ == Position::poScreenCenter || position_ == Position::poDesktopCenter ||
      ((position_ == Position::poMainFormCenter || position_ == Position::poOwnerFormCenter) && !over)) {
    set_bounds(work.left + (work.width() - width()) / 2, work.top + (work.height() - height()) / 2, width(),
               height());
  } else if (over) {
    set_bounds(over->left() + (over->width() - width()) / 2, over->top() + (over->height() - height()) / 2,
               width(), height());
  }
  if (border_style_ == FormBorderStyle::bsDialog) clear_other_dialogs(work);
}

void Form::clear_other_dialogs(const Rect& work) {
  // Without a window manager windows have no frames and no shadows: a dialog opened over another
  // one (the first password over the log-in, a message over either) reads as one window with two
  // sets of boxes. It goes below the dialog it would cover, or above it when there is no room.
  for (Form* other : Application::instance().forms()) {
    if (other == this || other->parent() || !other->visible() || other->border_style_ != FormBorderStyle::bsDialog)
      continue;
    const Rect mine = Rect::from_bounds(left(), top(), width(), height());
    const Rect theirs = Rect::from_bounds(other->left(), other->top(), other->width(), other->height());
    const bool overlap = mine.left < theirs.right && theirs.left < mine.right && mine.top < theirs.bottom &&
                         theirs.top < mine.bottom;
    if (!overlap) continue;
    if (theirs.bottom + height() <= work.bottom)
      set_bounds(left(), theirs.bottom, width(), height());
    else if (theirs.top - height() >= work.top)
      set_bounds(left(), theirs.top - height(), width(), height());
  }
}

void Form::tie_to_owner_window() {
  if (parent()) return;
  Form* main = Application::instance().main_form();
  Form* owner = main != nullptr && main != this && main->visible() && !main->parent() ? main : nullptr;
  // A modal form belongs to the window it was raised over: a message over a report's criteria
  // stays over the criteria, not only over the main window.
  if (owner != nullptr && modal_)
    if (Form* over = Application::instance().last_active_form(this); over != nullptr && over != owner) {
      // A window never ends up in front of itself through a chain of ties.
      bool loops = false;
      std::size_t steps = Application::instance().forms().size();
      for (const Form* f = over; f != nullptr && !loops && steps-- > 0; f = f->tied_to()) loops = f == this;
      if (!loops) owner = over;
    }
  QWidget* w = native_widget();
  if ((owner != nullptr) != tied_) {
    tied_ = owner != nullptr;
    apply_window_flags();
  }
  if (owner == nullptr) {
    if (QWindow* mine = w->windowHandle()) mine->setTransientParent(nullptr);
    return;
  }
  // The native windows exist before the tie is set, so that the desktop learns it as the window maps.
  w->winId();
  owner->native_widget()->winId();
  w->windowHandle()->setTransientParent(owner->native_widget()->windowHandle());
}

Form* Form::tied_to() const {
  const QWindow* mine = native_widget()->windowHandle();
  const QWindow* owner = mine != nullptr ? mine->transientParent() : nullptr;
  if (owner == nullptr) return nullptr;
  for (Form* f : Application::instance().forms())
    if (f != this && f->native_widget()->windowHandle() == owner) return f;
  return nullptr;
}

void Form::set_visible(bool v) {
  if (v == visible()) return;
  if (v) {
    place_on_screen();
    tie_to_owner_window();
    Control::set_visible(true);
    if (parent()) {
      native_widget()->show();
    } else {
      switch (window_state_) {
        case WindowState::wsMaximized:
          native_widget()->showMaximized();
          break;
        case WindowState::wsMinimized:
          native_widget()->showMinimized();
          break;
        case WindowState::wsNormal:
          native_widget()->show();
          break;
      }
    }
    do_show();
    activate();
  } else {
    const bool was_active = !parent() && active();
    Control::set_visible(false);
    native_widget()->hide();
    do_hide();
    // The window left open takes the keyboard again. A window manager would give it; a bare X
    // server gives the focus to its root window, where no key of the program arrives.
    if (was_active)
      if (Form* next = Application::instance().last_active_form(this)) next->activate();
  }
}

void Form::do_show() {
  if (on_show) on_show(*this);
}

void Form::do_hide() {
  if (on_hide) on_hide(*this);
}

void Form::activate() {
  QWidget* w = native_widget();
  if (!w->isVisible()) return;
  w->activateWindow();
  if (!parent()) Application::instance().note_activated(this);
  // The offscreen platform has no stacking order and says so on every raise.
  if (QGuiApplication::platformName() != "offscreen") w->raise();
  if (!active_control_) {
    // The first tab stop takes the focus when the form has none yet.
    if (WinControl* first = find_next_control(nullptr, true, true)) focus_control(first, true);
  } else if (active_control_->native_widget()) {
    active_control_->native_widget()->setFocus(Qt::OtherFocusReason);
  }
  if (on_activate) on_activate(*this);
}

bool Form::active() const {
  return QApplication::activeWindow() == native_widget();
}

int Form::show_modal() {
  if (modal_) return mrNone;
  modal_result_ = mrNone;
  ComponentRef<Form> alive(this);
  const int result = Application::instance().modal_host().run_modal(*this);
  if (alive) {
    modal_ = false;
    if (visible()) set_visible(false);
  }
  return result;
}

void Form::set_modal_result(int r) {
  modal_result_ = r;
}

bool Form::modal_finished() {
  if (!visible()) {
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return true;
  }
  if (modal_result_ == mrNone) return false;
  if (!close_query()) {
    modal_result_ = mrNone;
    return false;
  }
  CloseAction action = CloseAction::caHide;
  do_close(action);
  if (action == CloseAction::caNone) {
    modal_result_ = mrNone;
    return false;
  }
  if (action == CloseAction::caFree) release();
  return true;
}

bool Form::close_query() {
  bool can = true;
  if (on_close_query) on_close_query(*this, can);
  return can;
}

void Form::do_close(CloseAction& action) {
  if (on_close) on_close(*this, action);
}

void Form::close() {
  if (modal_) {
    modal_result_ = mrCancel;
    return;
  }
  if (!close_query()) return;
  CloseAction action = CloseAction::caHide;
  do_close(action);
  switch (action) {
    case CloseAction::caNone:
      return;
    case CloseAction::caHide:
      set_visible(false);
      break;
    case CloseAction::caMinimize:
      set_window_state(WindowState::wsMinimized);
      break;
    case CloseAction::caFree:
      set_visible(false);
      release();
      break;
  }
  if (Application::instance().main_form() == this && action != CloseAction::caMinimize) {
    Application::instance().terminate();
  }
}

void Form::native_state_changed(WindowState to) {
  if (to == window_state_) return;
  if (on_window_state_query && !on_window_state_query(*this, to)) {
    // Put back once Qt has finished with the change it is reporting.
    ComponentRef<Form> alive(this);
    QMetaObject::invokeMethod(
        native_widget(),
        [alive] {
          if (alive) alive->set_window_state(alive->window_state());
        },
        Qt::QueuedConnection);
    return;
  }
  window_state_ = to;
  if (to == WindowState::wsMaximized) narrow_when_maximized();
}

void Form::native_close_requested() {
  close();
}

void Form::release() {
  if (release_pending_) return;
  release_pending_ = true;
  ComponentRef<Form> ref(this);
  QMetaObject::invokeMethod(
      qApp, [ref] { delete ref.get(); }, Qt::QueuedConnection);
}

bool Form::focus_control(WinControl* target, bool forward) {
  if (target == this) target = nullptr;
  WinControl* old = active_control_.get();
  if (target == old) {
    if (target && target->native_widget() && native_widget()->isVisible())
      target->native_widget()->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (target && (!target->can_focus() || target->parent_form() != this)) return false;
  // A refusing control may move the focus itself; a bound on the depth stops a ring of refusals.
  if (focus_depth_ > 64) return false;
  ++focus_depth_;
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{focus_depth_};

  if (old && !destroying()) {
    ComponentRef<WinControl> old_ref(old);
    WinControl* const was_moving_to = focus_moving_to_;
    focus_moving_to_ = target;
    const bool exited = old->do_exit();
    focus_moving_to_ = was_moving_to;
    if (!exited) {
      if (old_ref && old_ref->native_widget() && native_widget()->isVisible())
        old_ref->native_widget()->setFocus(Qt::OtherFocusReason);
      return false;
    }
    // The exit handler moved the focus itself: its choice stands. A handler that only dropped it
    // (a cell editor hides itself as it is left, and a hidden control loses the focus) chose
    // nothing: the focus goes on where it was sent, else the form would keep none and the click
    // that sent it would be lost.
    if (active_control_.get() != old && (active_control_ || !target || !target->can_focus())) return false;
  }
  active_control_ = target;
  if (!target) {
    if (native_widget()->isVisible()) native_widget()->setFocus(Qt::OtherFocusReason);
    return true;
  }
  ComponentRef<WinControl> target_ref(target);
  if (native_widget()->isVisible() && target->native_widget())
    target->native_widget()->setFocus(Qt::OtherFocusReason);
  if (!target->do_enter()) {
    if (!target_ref) return false;
    if (active_control_.get() != target) return false;  // the handler chose where to go
    // Refused: move on in the direction of travel. When the refusals come round to the first
    // refusing control again, no control can take the focus and the form keeps none.
    if (!refusing_start_) {
      refusing_start_ = target;
    } else if (refusing_start_.get() == target) {
      refusing_start_ = nullptr;
      active_control_ = nullptr;
      if (native_widget()->isVisible()) native_widget()->setFocus(Qt::OtherFocusReason);
      return false;
    }
    WinControl* next = find_next_control(target, forward, true);
    if (next && next != target) focus_control(next, forward);
    return false;
  }
  refusing_start_ = nullptr;
  return true;
}

void Form::select_next(WinControl* current, bool forward, bool check_tab_stop) {
  if (!current) current = active_control();
  last_forward_ = forward;
  WinControl* next = find_next_control(current, forward, check_tab_stop);
  if (next) focus_control(next, forward);
}

namespace {

// The main menu the form shows, if any (a form owns its menu bar).
MainMenu* Menu_Of(const Form& f) {
  for (int i = 0; i < f.component_count(); ++i)
    if (auto* menu = dynamic_cast<MainMenu*>(f.component(i))) return menu;
  return nullptr;
}

}  // namespace

void Form::dispatch_key_down(WinControl* target, std::uint16_t& key, ShiftState shift) {
  if (!target) target = this;
  ComponentRef<WinControl> alive(target);
  // Every form is a window of its own here, where the old desktop kept them inside the main window:
  // Alt and a main-menu mnemonic typed in a form that has no use for it still opens the main menu,
  // instead of landing as a character in the form's focused box.
  if (shift.has(Shift::ssAlt) && !shift.has(Shift::ssCtrl) && !parent() && !modal() &&
      ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))) {
    Form* main = Application::instance().main_form();
    if (main != nullptr && main != this && main->visible()) {
      if (MainMenu* menu = Menu_Of(*main); menu != nullptr && menu->open_mnemonic(key)) {
        key = 0;
        return;
      }
    }
  }
  const bool tab = key == vk::kTab;
  const bool arrow = key >= vk::kLeft && key <= vk::kDown;
  const bool dialog_key_wanted =
      target->wants(WantKey::wkAllKeys) || (tab && target->wants(WantKey::wkTab)) ||
      (arrow && target->wants(WantKey::wkArrows)) || (key == vk::kReturn && target->wants(WantKey::wkReturn));
  if ((tab || arrow || key == vk::kReturn || key == vk::kEscape) && !dialog_key_wanted && target != this &&
      !shift.has(Shift::ssAlt)) {
    dialog_key(key, shift);
    if (key == 0) return;
  }
  if (key_preview_ && target != this) {
    key_down(key, shift);
    if (key == 0 || !alive) return;
  }
  ComponentRef<Form> self(this);
  target->key_down(key, shift);
  // Tab that nobody used still moves through the tab order.
  if (alive && key == vk::kTab && target == this) dialog_key(key, shift);
  // Escape that nobody used leaves a modal dialog, as on every desktop: without a window manager
  // there is no title bar to close it, and a dialog without a Cancel button kept the program.
  if (self && key == vk::kEscape && shift.keys().empty() && modal_ && escape_cancels_modal()) {
    key = 0;
    set_modal_result(mrCancel);
  }
}

void Form::dispatch_key_press(WinControl* target, char32_t& ch) {
  if (!target) target = this;
  ComponentRef<WinControl> alive(target);
  if (key_preview_ && target != this) {
    key_press(ch);
    if (ch == 0 || !alive) return;
  }
  target->key_press(ch);
}

void Form::dispatch_key_up(WinControl* target, std::uint16_t& key, ShiftState shift) {
  if (!target) target = this;
  ComponentRef<WinControl> alive(target);
  if (key_preview_ && target != this) {
    key_up(key, shift);
    if (key == 0 || !alive) return;
  }
  target->key_up(key, shift);
}

void Form::dialog_key(std::uint16_t& key, ShiftState shift) {
  if (shift.has(Shift::ssCtrl) || shift.has(Shift::ssAlt)) return;
  if (key == vk::kTab) {
    select_next(active_control(), !shift.has(Shift::ssShift), true);
    key = 0;
    return;
  }
  if (key == vk::kReturn || key == vk::kEscape) {
    std::vector<WinControl*> all;
    get_tab_order_list(all);
    for (WinControl* c : all) {
      if (c->can_focus() && c->dialog_char(key)) {
        key = 0;
        return;
      }
    }
    return;
  }
  if (key >= vk::kLeft && key <= vk::kDown) {
    WinControl* a = active_control();
    if (a && a->parent()) {
      const bool forward = key == vk::kRight || key == vk::kDown;
      WinControl* next = a->parent()->find_next_control(a, forward, false);
      // Arrows stay among the siblings of the active control.
      if (next && next->parent() == a->parent()) focus_control(next, forward);
      key = 0;
    }
  }
}

void Form::notification(Component* c, Operation op) {
  WinControl::notification(c, op);
}

}  // namespace zyl::platform
