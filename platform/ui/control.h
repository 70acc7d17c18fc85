#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/component.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"

class QWidget;

namespace zyl::platform {

class Canvas;
class Form;
class PopupMenu;
class WinControl;

enum class Align { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class Alignment { taLeftJustify, taRightJustify, taCenter };
enum class VerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum class BiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum class MouseButton { mbLeft, mbRight, mbMiddle };
enum class Cursor {
  crDefault,
  crArrow,
  crIBeam,
  crHourGlass,
  crCross,
  crHandPoint,
  crSizeWE,
  crSizeNS,
  crSizeAll,
  crNo,
  crDrag
};
enum class ScrollBarKind { sbHorizontal, sbVertical };
enum class ScrollBars { ssNone, ssHorizontal, ssVertical, ssBoth };
// What a scroll bar reports, as the platform numbered it.
enum class ScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};

// Where a scroll bar's move takes a position now at `current` (0 .. `end`): a line or a page up or
// down, the top, the bottom, or `pos` for a drag and its release; `current` for the move's end.
int scroll_target(ScrollCode code, int current, int pos, int line, int page, int end);

// Keys a windowed control wants for itself instead of letting the form use them for navigation.
enum class WantKey : unsigned { wkTab = 1, wkArrows = 2, wkReturn = 4, wkChars = 8, wkAllKeys = 16 };

// A framework message sent down the control tree (for example "display settings changed").
struct Message {
  unsigned msg = 0;
  std::intptr_t wparam = 0;
  std::intptr_t lparam = 0;
  std::intptr_t result = 0;
};

using NotifyEvent = std::function<void(Component& sender)>;
using MouseEvent = std::function<void(Component& sender, MouseButton, ShiftState, int x, int y)>;
using MouseMoveEvent = std::function<void(Component& sender, ShiftState, int x, int y)>;
using KeyEvent = std::function<void(Component& sender, std::uint16_t& key, ShiftState)>;
using KeyPressEvent = std::function<void(Component& sender, char32_t& ch)>;
using ExitEvent = std::function<void(Component& sender, bool& allow)>;
using DragOverEvent = std::function<void(Component& sender, Component& source, int x, int y, bool& accept)>;
using DragDropEvent = std::function<void(Component& sender, Component& source, int x, int y)>;

// The base of everything shown: bounds in the parent's client area, visibility, enabling, colour
// and font (each optionally taken from the parent), hint, cursor, writing direction, scaling, and
// the mouse, click and paint virtuals that the event bridge feeds from Qt.
//
// Controls always live on the heap: a parent frees its child controls when it dies, whoever owns them.
class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  WinControl* parent() const { return parent_; }
  // Throws std::invalid_argument when `p` is the control itself or one of its descendants.
  virtual void set_parent(WinControl* p);
  // The form that holds the control through its parents (the control itself when it is a form).
  Form* parent_form() const;

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds_rect() const { return Rect::from_bounds(left_, top_, width_, height_); }
  virtual void set_bounds(int left, int top, int width, int height);
  void set_left(int v) { set_bounds(v, top_, width_, height_); }
  void set_top(int v) { set_bounds(left_, v, width_, height_); }
  void set_width(int v) { set_bounds(left_, top_, v, height_); }
  void set_height(int v) { set_bounds(left_, top_, width_, v); }
  virtual Rect client_rect() const { return Rect{0, 0, width_, height_}; }
  int client_width() const { return client_rect().width(); }
  int client_height() const { return client_rect().height(); }
  // Puts the control where a right-to-left parent shows it: the mirror image across the parent's
  // client area (left := parent client width - left - width). The framework decides when.
  void mirror_in_parent();

  bool visible() const { return visible_; }
  virtual void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Visible, and every parent up to the form visible.
  bool showing() const;

  bool enabled() const { return enabled_; }
  virtual void set_enabled(bool v);
  // Enabled, and every parent enabled.
  bool effectively_enabled() const;

  Align align() const { return align_; }
  void set_align(Align a);

  const std::string& text() const { return text_; }
  virtual void set_text(const std::string& t);
  const std::string& hint() const { return hint_; }
  virtual void set_hint(const std::string& h);
  bool show_hint() const { return show_hint_; }
  void set_show_hint(bool v) { show_hint_ = v; }

  Color color() const { return color_; }
  virtual void set_color(Color c);
  bool parent_color() const { return parent_color_; }
  void set_parent_color(bool v);
  Font& font() { return font_; }
  const Font& font() const { return font_; }
  void set_font(const Font& f) { font_.assign(f); }
  bool parent_font() const { return parent_font_; }
  void set_parent_font(bool v);
  Cursor cursor() const { return cursor_; }
  virtual void set_cursor(Cursor c);

  BiDiMode bidi_mode() const { return bidi_mode_; }
  virtual void set_bidi_mode(BiDiMode m);
  bool use_right_to_left_reading() const { return bidi_mode_ != BiDiMode::bdLeftToRight; }
  bool use_right_to_left_alignment() const { return bidi_mode_ == BiDiMode::bdRightToLeft; }
  bool use_right_to_left_scroll_bar() const {
    return bidi_mode_ == BiDiMode::bdRightToLeft || bidi_mode_ == BiDiMode::bdRightToLeftNoAlign;
  }

  // Multiplies position and size by m / d, rounding to nearest; the control then sees
  // `change_scale` of its own (the framework overrides it).
  virtual void change_scale(int m, int d);

  virtual void click();
  virtual void dbl_click();
  virtual void mouse_down(MouseButton button, ShiftState shift, int x, int y);
  virtual void mouse_up(MouseButton button, ShiftState shift, int x, int y);
  virtual void mouse_move(ShiftState shift, int x, int y);
  virtual void mouse_enter();
  virtual void mouse_leave();
  virtual void mouse_wheel(ShiftState shift, int delta, int x, int y, bool& handled);

  // Paints the control on a canvas whose origin is the control's top-left corner.
  virtual void paint(Canvas& canvas);
  virtual void invalidate();
  // Paints at once (before returning) rather than when the event loop next runs.
  void repaint();

  // A framework message; the windowed control passes it on to its children (`broadcast`).
  virtual void handle_message(Message& m);
  // Stands in for re-creating the control's window: properties that the old platform applied only
  // at window creation (border, style bits) are applied again here.
  virtual void restyle();

  PopupMenu* popup_menu() const;
  void set_popup_menu(PopupMenu* m);

  Point client_to_screen(Point p) const;
  Point screen_to_client(Point p) const;
  // A point of this control's client area in the client coordinates of an ancestor.
  Point client_to_ancestor(Point p, const WinControl* ancestor) const;

  void bring_to_front();
  void send_to_back();

  bool drag_accepting() const { return drag_accepting_; }
  // Starts an in-process drag with this control as its source.
  void begin_drag();
  virtual void drag_over(Control& source, int x, int y, bool& accept);
  virtual void drag_drop(Control& source, int x, int y);
  virtual void end_drag(Control* target, int x, int y);

  virtual bool is_windowed() const { return false; }

  NotifyEvent on_click;
  NotifyEvent on_dbl_click;
  MouseEvent on_mouse_down;
  MouseEvent on_mouse_up;
  MouseMoveEvent on_mouse_move;
  NotifyEvent on_mouse_enter;
  NotifyEvent on_mouse_leave;
  DragOverEvent on_drag_over;
  DragDropEvent on_drag_drop;
  std::function<void(Component& sender, Component* target, int x, int y)> on_end_drag;

 protected:
  virtual void bounds_changed() {}
  virtual void visible_changed();
  virtual void enabled_changed();
  virtual void font_changed();
  virtual void color_changed();
  virtual void text_changed() {}
  virtual void bidi_mode_changed() {}
  // The parent's font or colour changed: children that take them from the parent follow.
  void parent_font_changed();
  void parent_color_changed();
  void notification(Component* c, Operation op) override;

  // The rectangle of the parent's native widget that this control covers.
  Rect rect_in_parent_widget() const;
  // Records a text the user typed into a wrapped widget, without sending it back to the widget.
  void assign_text_silently(const std::string& t) { text_ = t; }

 private:
  friend class WinControl;
  WinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  Align align_ = Align::alNone;
  std::string text_;
  std::string hint_;
  bool show_hint_ = false;
  Color color_ = clBtnFace;
  bool parent_color_ = true;
  Font font_;
  bool parent_font_ = true;
  Cursor cursor_ = Cursor::crDefault;
  BiDiMode bidi_mode_ = BiDiMode::bdLeftToRight;
  ComponentRef<PopupMenu> popup_menu_;
  bool drag_accepting_ = false;
};

// A control without a window of its own: it paints on its parent's surface (after the parent,
// under the parent's windowed children), receives the mouse through the parent, never has focus.
class GraphicControl : public Control {
 public:
  explicit GraphicControl(Component* owner);
  bool opaque() const { return opaque_; }
  void set_opaque(bool v);

 private:
  bool opaque_ = false;
};

// A control with its own window: focus, tab order, keys, child controls, alignment of its
// children, broadcast of framework messages and its own scroll bars.
class WinControl : public Control {
 public:
  explicit WinControl(Component* owner);
  ~WinControl() override;

  bool is_windowed() const override { return true; }
  // The cursor shows at once, also while the pointer stays over the control.
  void set_cursor(Cursor c) override;
  // The Qt widget that shows the control; for the layer's own use.
  QWidget* native_widget() const { return widget_; }

  int control_count() const { return static_cast<int>(controls_.size()); }
  Control* control(int index) const;
  // Windowed children in tab order.
  const std::vector<WinControl*>& tab_list() const { return tab_list_; }

  bool tab_stop() const { return tab_stop_; }
  void set_tab_stop(bool v) { tab_stop_ = v; }
  int tab_order() const;
  void set_tab_order(int order);

  // Showing and enabled up to the form, and allowed by the control itself.
  virtual bool can_focus() const;
  bool focused() const;
  // Asks the form to move the focus here; false when a control refused (its exit, or this entry).
  virtual bool set_focus();

  bool wants(WantKey k) const { return (wants_ & static_cast<unsigned>(k)) != 0; }
  void set_wants(WantKey k, bool on);

  // Key virtuals in the platform's order: key down (a code set to 0 is consumed), then key press
  // with the character (0 consumed), then key up.
  virtual void key_down(std::uint16_t& key, ShiftState shift);
  virtual void key_press(char32_t& ch);
  virtual void key_up(std::uint16_t& key, ShiftState shift);

  // The focus is entering: false refuses, and the form moves on to the next control.
  virtual bool do_enter();
  // The focus is leaving: false refuses, and the focus stays.
  virtual bool do_exit();
  // Return or Escape that no control used: a default or cancel button takes it (true).
  virtual bool dialog_char(std::uint16_t key) { return false; }

  // The next windowed control after `current` in tab order through all descendants, wrapping
  // round; with `check_tab_stop` only focusable tab stops count. Null when there is none.
  WinControl* find_next_control(WinControl* current, bool forward, bool check_tab_stop) const;
  // Every windowed descendant in tab order, each before its own children.
  void get_tab_order_list(std::vector<WinControl*>& out) const;

  // Sends a message to every child control, depth first, after this control handled it.
  void broadcast(Message& m);
  void handle_message(Message& m) override;

  // Lays out the aligned children again (top, bottom, left, right, then client).
  void realign();
  void set_bounds(int left, int top, int width, int height) override;
  Rect client_rect() const override;

  ScrollBars scroll_bars() const { return scroll_bars_; }
  void set_scroll_bars(ScrollBars s);
  bool left_scroll_bar() const { return left_scroll_bar_; }
  void set_left_scroll_bar(bool v);
  // Where the vertical scroll bar shows: on the left when asked for, or when the control reads
  // right to left (and its scroll bar follows its reading).
  bool scroll_bar_on_left() const;
  void set_scroll_range(ScrollBarKind kind, int min, int max, int page);
  void set_scroll_pos(ScrollBarKind kind, int pos);
  int scroll_pos(ScrollBarKind kind) const;
  void set_scroll_enabled(ScrollBarKind kind, bool on);
  // A scroll bar moved; `pos` is the new position for scPosition, scTrack and scEndScroll.
  virtual void scroll(ScrollBarKind kind, ScrollCode code, int pos);

  bool parent_background() const { return parent_background_; }
  void set_parent_background(bool v);
  bool double_buffered() const { return true; }

  KeyEvent on_key_down;
  KeyPressEvent on_key_press;
  KeyEvent on_key_up;
  NotifyEvent on_enter;
  ExitEvent on_exit;
  std::function<void(Component& sender, ScrollBarKind, ScrollCode, int pos)> on_scroll;
  NotifyEvent on_resize;

  // For the layer: the whole painting of the surface (background, `paint`, graphic children).
  void paint_window(Canvas& canvas);
  // For the layer: the graphic child under a point of the client area, or null.
  Control* graphic_child_at(Point p) const;
  // For the layer: where the client area starts in the native widget (after a left scroll bar).
  virtual Point client_origin() const;
  bool custom_painted() const { return custom_painted_; }

  // Whether a click moves the focus here (edits, lists, buttons); panels and forms leave it alone.
  bool focus_on_click() const { return focus_on_click_; }
  void set_focus_on_click(bool v) { focus_on_click_ = v; }

 protected:
  // Takes over a Qt widget made by a wrapping subclass; the control then owns and drives it.
  WinControl(Component* owner, QWidget* native);
  // Where the children's widgets go and where the client area starts in the native widget.
  virtual QWidget* child_container() const;
  // A child was added or removed.
  virtual void control_list_changed(Control* child, bool inserted) {}
  void bounds_changed() override;
  void visible_changed() override;
  void enabled_changed() override;
  void font_changed() override;
  void color_changed() override;
  void bidi_mode_changed() override;
  // Applies bounds and visibility to the native widget.
  void update_native_geometry();
  void update_child_geometry(Control& child);
  void set_native_visible();
  // A wrapping subclass that draws its content itself turns this off (edits, lists): the layer
  // then leaves their painting to Qt.
  void set_custom_painted(bool v) { custom_painted_ = v; }
  // A Qt widget made inside the native widget after construction: its input goes through the
  // control as the native widget's does.
  void adopt_inner_widget(QWidget* w);

 private:
  friend class Control;
  friend class Form;
  friend class EventBridge;
  void init_native();
  void insert_control(Control* c);
  void remove_control(Control* c);
  void layout_scroll_bars();
  void do_align();

  QWidget* widget_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<WinControl*> tab_list_;
  bool tab_stop_ = false;
  unsigned wants_ = 0;
  ScrollBars scroll_bars_ = ScrollBars::ssNone;
  bool left_scroll_bar_ = false;
  bool parent_background_ = false;
  bool custom_painted_ = true;
  bool focus_on_click_ = false;
  int align_depth_ = 0;
  struct ScrollState;
  std::unique_ptr<ScrollState> scroll_;
};

enum class BevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class BorderStyle { bsNone, bsSingle };

// A panel: a windowed container with up to two bevels, a border, and an optional centred caption.
class CustomPanel : public WinControl {
 public:
  explicit CustomPanel(Component* owner);

  BevelCut bevel_inner() const { return bevel_inner_; }
  void set_bevel_inner(BevelCut v);
  BevelCut bevel_outer() const { return bevel_outer_; }
  void set_bevel_outer(BevelCut v);
  int bevel_width() const { return bevel_width_; }
  void set_bevel_width(int v);
  int border_width() const { return border_width_; }
  void set_border_width(int v);
  BorderStyle border_style() const { return border_style_; }
  void set_border_style(BorderStyle v);
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  bool show_caption() const { return show_caption_; }
  void set_show_caption(bool v);

  void paint(Canvas& canvas) override;

 private:
  BevelCut bevel_inner_ = BevelCut::bvNone;
  BevelCut bevel_outer_ = BevelCut::bvRaised;
  int bevel_width_ = 1;
  int border_width_ = 0;
  BorderStyle border_style_ = BorderStyle::bsNone;
  Alignment alignment_ = Alignment::taCenter;
  bool show_caption_ = true;
};

}  // namespace zyl::platform
