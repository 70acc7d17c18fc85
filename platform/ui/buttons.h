#pragma once

#include <memory>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace zyl::platform {

enum class ButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A push button: a click from the user, from code, or from Return (default) and Escape (cancel);
// a button with a modal result ends its form's modal showing.
class PushButton : public WinControl {
 public:
  explicit PushButton(Component* owner);

  bool is_default() const { return default_; }
  void set_default(bool v);
  bool cancel() const { return cancel_; }
  void set_cancel(bool v) { cancel_ = v; }
  int modal_result() const { return modal_result_; }
  void set_modal_result(int r) { modal_result_ = r; }
  void click() override;
  bool dialog_char(std::uint16_t key) override;

 protected:
  void text_changed() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modal_result_ = 0;
};

// A tool-bar button with a glyph that never takes the focus. Buttons of one group index inside
// one parent work as radio buttons; `allow_all_up` lets the last one be raised again.
class SpeedButton : public WinControl {
 public:
  explicit SpeedButton(Component* owner);

  // The glyph's bottom-left pixel gives its transparent colour, as the platform chose it; with
  // several glyphs side by side (`num_glyphs`) the first one shows.
  const Bitmap& glyph() const { return glyph_; }
  void set_glyph(const Bitmap& b);
  int num_glyphs() const { return num_glyphs_; }
  void set_num_glyphs(int n);
  bool flat() const { return flat_; }
  void set_flat(bool v);
  bool down() const { return down_; }
  void set_down(bool v);
  int group_index() const { return group_index_; }
  void set_group_index(int g) { group_index_ = g; }
  bool allow_all_up() const { return allow_all_up_; }
  void set_allow_all_up(bool v) { allow_all_up_ = v; }
  ButtonLayout layout() const { return layout_; }
  void set_layout(ButtonLayout l);
  int margin() const { return margin_; }
  void set_margin(int m) { margin_ = m; }
  int spacing() const { return spacing_; }
  void set_spacing(int s) { spacing_ = s; }
  void click() override;

 protected:
  void text_changed() override;
  void font_changed() override;

 private:
  void apply_glyph();
  Bitmap glyph_;
  int num_glyphs_ = 1;
  bool flat_ = false;
  bool down_ = false;
  int group_index_ = 0;
  bool allow_all_up_ = false;
  ButtonLayout layout_ = ButtonLayout::blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
};

enum class ButtonShape { stRectangle, stRoundRect, stEllipse };

// A button painted by the layer in a chosen shape and colour, with a bevel and a shadow.
class ShapeButton : public WinControl {
 public:
  explicit ShapeButton(Component* owner);

  ButtonShape shape() const { return shape_; }
  void set_shape(ButtonShape s);
  int bevel_width() const { return bevel_width_; }
  void set_bevel_width(int w);
  int shadow_depth() const { return shadow_depth_; }
  void set_shadow_depth(int d);
  Color bevel_color() const { return bevel_color_; }
  void set_bevel_color(Color c);
  const Bitmap& glyph() const { return glyph_; }
  void set_glyph(const Bitmap& b);
  bool down() const { return down_; }
  void set_down(bool v);
  bool flat() const { return flat_; }
  void set_flat(bool v);

  void paint(Canvas& canvas) override;
  void mouse_down(MouseButton b, ShiftState s, int x, int y) override;
  void mouse_up(MouseButton b, ShiftState s, int x, int y) override;

 private:
  ButtonShape shape_ = ButtonShape::stRectangle;
  int bevel_width_ = 1;
  int shadow_depth_ = 1;
  Color bevel_color_ = clBtnShadow;
  Bitmap glyph_;
  bool down_ = false;
  bool pressed_ = false;
  bool flat_ = false;
};

}  // namespace zyl::platform
