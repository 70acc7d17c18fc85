/*
 * Declares a progress bar and a scroll bar built on native widgets, and a label and an image that
 * paint on their parent. Setters that affect the look act at once, by updating the widget or
 * asking for a repaint. The scroll bar reports in two steps: on_scroll_code sees a user's movement
 * first and may alter it, then on_change follows if the position really changed.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace zyl::platform {

// A progress bar.
class ProgressBar : public WinControl {
 public:
  explicit ProgressBar(Component* owner);
  int min() const { return min_; }
  int max() const { return max_; }
  void set_range(int min, int max);
  int position() const { return position_; }
  void set_position(int p);
  // A negative count steps back; the result stops at either end of the range.
  void step_by(int n) { set_position(position_ + n); }

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

enum class TextLayout { tlTop, tlCenter, tlBottom };

// A caption painted on its parent.
class Label : public GraphicControl {
 public:
  explicit Label(Component* owner);

  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  TextLayout layout() const { return layout_; }
  void set_layout(TextLayout l);
  bool word_wrap() const { return word_wrap_; }
  void set_word_wrap(bool v);
  bool transparent() const { return transparent_; }
  void set_transparent(bool v);
  bool auto_size() const { return auto_size_; }
  void set_auto_size(bool v);
  bool show_accel_char() const { return show_accel_char_; }
  void set_show_accel_char(bool v);

  void paint(Canvas& canvas) override;

 protected:
  void text_changed() override;
  void font_changed() override;

 private:
  void adjust_size();
  unsigned text_flags() const;
  Alignment alignment_ = Alignment::taLeftJustify;
  TextLayout layout_ = TextLayout::tlTop;
  bool word_wrap_ = false;
  bool transparent_ = false;
  // Has no effect while word_wrap_ is on.
  bool auto_size_ = true;
  bool show_accel_char_ = true;
};

// A scroll bar of its own (not the one a windowed control carries).
class ScrollBar : public WinControl {
 public:
  explicit ScrollBar(Component* owner, ScrollBarKind kind = ScrollBarKind::sbHorizontal);

  ScrollBarKind kind() const { return kind_; }
  void set_kind(ScrollBarKind k);
  int min() const { return min_; }
  int max() const { return max_; }
  void set_params(int position, int min, int max);
  int position() const { return position_; }
  void set_position(int p);
  int page_size() const { return page_size_; }
  void set_page_size(int p);
  int small_change() const { return small_change_; }
  // Read when the user next steps the bar and not passed to Qt, so nothing needs applying here.
  void set_small_change(int v) { small_change_ = v; }
  int large_change() const { return large_change_; }
  void set_large_change(int v) { large_change_ = v; }

  // The user moved the bar. `pos` may be changed by the handler; the bar then shows it.
  std::function<void(Component& sender, ScrollCode code, int& pos)> on_scroll_code;
  // Runs after the position has changed, whether the user or a call to set_position() or
  // set_params() moved it.
  NotifyEvent on_change;

 private:
  // Pushes kind, range, page size and position to the widget; a method that changes one of these
  // fields must end up here.
  void apply();
  ScrollBarKind kind_;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  // May be 0, but the widget is then given a page step of 1.
  int page_size_ = 0;
  int small_change_ = 1;
  int large_change_ = 1;
};

// A picture painted on its parent: at its top-left corner, centred, or stretched.
class Image : public GraphicControl {
 public:
  explicit Image(Component* owner);
  // Changes made through this reference ask for no repaint here, as set_picture() does; the caller
  // sees to it.
  Picture& picture() { return picture_; }
  void set_picture(const Picture& p);
  bool stretch() const { return stretch_; }
  void set_stretch(bool v);
  bool center() const { return center_; }
  void set_center(bool v);
  bool proportional() const { return proportional_; }
  void set_proportional(bool v);
  void paint(Canvas& canvas) override;

 private:
  Picture picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
};

}  // namespace zyl::platform
