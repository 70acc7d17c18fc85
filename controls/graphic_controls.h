#pragma once

// The window-less framework controls: labels, frames, captioned frames and buttons paint on their
// parent and derive from O_Graphics. O_Graphics carries a bilingual caption and hint, a caption id
// resolved through the caption catalogue, a language of its own (it moves to its mirror image in
// the parent when a language switch changes the writing direction), margins, spacings, alignments,
// and the caption painter that writes the caption inside, outside or on the line of a frame with
// the title effects of the display defaults.
//
// Invariant: F_Old_Direction is the writing direction the control's place was last laid out for;
// the control is mirrored exactly when its language's direction differs from it and it has a
// parent, so switching away and back restores the place.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace zyl {

// Where a caption of width w and character height h stands in a control of the given size (the
// caption painter's steps 4 to 6); `right_to_left` is the writing direction of the caption's language.
struct Caption_Layout {
  int width = 0, height = 0;
  int left_margin = 0, right_margin = 0, top_margin = 0, bottom_margin = 0;
  int line_width = 0, h_spacing = 0, v_spacing = 0;
  T_Hor_Alignment horizontal = T_Hor_Alignment::haLeft;
  T_Ver_Alignment vertical = T_Ver_Alignment::vaTop;
  T_Frame_Location location = T_Frame_Location::flInside;
  bool right_to_left = false;
};
// The top-left corner of the caption text.
platform::Point Caption_Origin(const Caption_Layout& layout, int text_width, int text_height);

class O_Graphics : public platform::GraphicControl {
 public:
  using Change_Language_Event = std::function<void(O_Graphics& sender)>;

  explicit O_Graphics(platform::Component* owner);
  ~O_Graphics() override;

  // --- virtual slots, in the order the window-less controls keep
  virtual void Transparent(bool transparent);
  bool Transparent() const { return !opaque(); }
  virtual void WordWrap(bool wrap);
  bool WordWrap() const { return F_WordWrap; }
  virtual void Graphic_Caption_Changed();
  // The platform hint becomes the hint text of the control's language.
  virtual void Graphic_Hint_Changed();
  virtual void Graphic_Color_Changed() {}
  // The control stops taking its parent's font and repaints.
  virtual void Graphic_Font_Changed();
  virtual void Language(T_Language language);
  T_Language Language() const { return F_Lang; }
  virtual void Align_Horizontal(T_Hor_Alignment align);
  T_Hor_Alignment Align_Horizontal() const { return F_Hor_Align; }
  virtual void Align_Virtical(T_Ver_Alignment align);
  T_Ver_Alignment Align_Virtical() const { return F_Ver_Align; }
  // Negative values are ignored.
  virtual void Spacing_Ver(int spacing);
  int Spacing_Ver() const { return F_VSpacing; }
  virtual void Spacing_Hor(int spacing);
  int Spacing_Hor() const { return F_HSpacing; }
  // With a parent: the catalogue captions, a repaint, then OnChange_Language.
  virtual void Graphic_Language_Refresh();
  // The caption painter: the caption of the control's language where the alignments, margins,
  // spacings and frame location put it, with the title effects of the display defaults.
  virtual void Draw_Caption(platform::Canvas& canvas);
  // left := parent client width - left - width.
  virtual void Graphic_Mirror();
  virtual void Graphic_Apply_Defaults() {}
  // With caption texts switched on for the session, the captions come from the caption catalogue.
  virtual void Set_Caption_Text();

  // --- captions, hint and the rest
  O_Text& Caption() { return *F_Cap; }
  const O_Text& Caption() const { return *F_Cap; }
  O_Text& Hint() { return *F_Hint; }
  const O_Text& Hint() const { return *F_Hint; }
  const std::string& Caption_Id() const { return F_Caption_ID; }
  void Caption_Id(std::string_view id);
  bool UseDefaults() const { return F_UseDefaults; }
  void UseDefaults(bool use);
  T_Frame_Location Location() const { return FLoc; }
  void Location(T_Frame_Location location);
  int Left_Margin() const { return F_Left_Margin; }
  int Right_Margin() const { return F_Right_Margin; }
  int Top_Margin() const { return F_Top_Margin; }
  int Bottom_Margin() const { return F_Bottom_Margin; }
  void Margins(int left, int right, int top, int bottom);
  int LineWidth() const { return F_LineWidth; }
  void LineWidth(int width);
  T_Control_Type ctrl_type() const { return f_control_type; }
  unsigned Old_Direction() const { return F_Old_Direction; }
  Change_Language_Event OnChange_Language;

  std::string session_id() const;
  std::string Owner_Module_Id() const;
  int Text_Area_Width() const { return width() - F_Left_Margin - F_Right_Margin; }
  // With a parent, fills the client area with the control's colour.
  void clear_area(platform::Canvas& canvas);
  virtual void Flip() {}
  // Where the caption stands now, given its text size.
  Caption_Layout Layout_Of_Caption() const;

  // --- platform overrides
  void click() override;
  // Bounds scaled by m / d and rounded; the font is not scaled here.
  void change_scale(int m, int d) override;
  void paint(platform::Canvas& canvas) override;

 protected:
  T_Language F_Lang;
  std::unique_ptr<O_Text> F_Cap;
  std::string F_Caption_ID;
  std::unique_ptr<O_Text> F_Hint;
  T_Ver_Alignment F_Ver_Align = T_Ver_Alignment::vaTop;
  T_Hor_Alignment F_Hor_Align = T_Hor_Alignment::haLeft;
  int F_VSpacing = 0;
  int F_HSpacing = 0;
  bool F_UseDefaults = true;
  bool F_WordWrap = false;
  unsigned char FFliped = 0;
  int F_Left_Margin = 0;
  int F_Right_Margin = 0;
  int F_Top_Margin = 0;
  int F_Bottom_Margin = 0;
  int F_LineWidth = 0;
  T_Frame_Location FLoc = T_Frame_Location::flInside;
  T_Control_Type f_control_type = T_Control_Type::IS_LABEL;
  unsigned F_Old_Direction = 1;

  void font_changed() override;
  void color_changed() override;

 private:
  // Mirrors once when the language's direction differs from the one the place was laid out for.
  void Direction_Check();
};

// A graphic control with a frame style and shape.
class O_CustomGraphics : public O_Graphics {
 public:
  explicit O_CustomGraphics(platform::Component* owner);

  T_Frame_Style Style() const { return FStyle; }
  void Style(T_Frame_Style style);
  T_Frame_Shape Shape() const { return FShape; }
  void Shape(T_Frame_Shape shape);

 protected:
  T_Frame_Style FStyle = T_Frame_Style::bsLowered;
  T_Frame_Shape FShape = T_Frame_Shape::bsBox;
};

// A thin etched vertical line, always 4 pixels wide.
class O_Separator : public O_Graphics {
 public:
  static constexpr int Separator_Width = 4;
  explicit O_Separator(platform::Component* owner);
  void set_bounds(int left, int top, int width, int height) override;
  void paint(platform::Canvas& canvas) override;
};

}  // namespace zyl
