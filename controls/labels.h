#pragma once

// Labels and frames: window-less graphic controls that show text and frames on forms.
//
// O_Label writes its caption in its language, aligned from the reading side (haLeft is the right
// edge for a right-to-left language), and can size itself to its text. It is always transparent.
// O_GraphicLabel writes its caption with an optional shadow and an optional vertical colour
// gradient over the letters, and can size itself (growing to the left for a right-to-left
// language). O_Frame draws a frame of a shape, a style and a line width; O_Lable_Frame puts a
// caption inside, above or on its top or bottom line.

#include <string>

#include "controls/graphic_controls.h"
#include "foundation/enums.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace zyl {

class O_Label : public O_CustomGraphics {
 public:
  explicit O_Label(platform::Component* owner);

  bool IsAutoHeight() const { return F_AutoHeight; }
  void IsAutoHeight(bool v);
  bool IsAutoWidth() const { return F_AutoWidth; }
  void IsAutoWidth(bool v);
  // The caption's height and width with the label's font and the margins.
  int Text_Height();
  int Text_Width();

  void set_name(const std::string& name) override;
  void set_bounds(int left, int top, int width, int height) override;
  void paint(platform::Canvas& canvas) override;
  // A label never paints a background: it stays transparent whatever is asked.
  void Transparent(bool) override { O_CustomGraphics::Transparent(true); }
  using O_CustomGraphics::Transparent;
  void WordWrap(bool wrap) override;
  using O_CustomGraphics::WordWrap;
  void Graphic_Caption_Changed() override;
  void Language(T_Language language) override;
  using O_CustomGraphics::Language;
  void Set_Caption_Text() override;

 protected:
  void font_changed() override;

 private:
  unsigned Text_Flags() const;
  platform::Rect Measure();
  void Auto_Size();
  bool F_AutoHeight = false;
  bool F_AutoWidth = false;
};

class O_GraphicLabel : public O_Graphics {
 public:
  explicit O_GraphicLabel(platform::Component* owner);

  bool Shadow() const { return FShadow; }
  void Shadow(bool v);
  int ShadowDistance() const { return FShadowDistance; }
  void ShadowDistance(int v);
  platform::Color ShadowColor() const { return FShadowColor; }
  void ShadowColor(platform::Color c);
  bool RealShadow() const { return FRealShadow; }
  void RealShadow(bool v);
  bool Gradation() const { return FGradation; }
  void Gradation(bool v);
  platform::Color GFromColor() const { return FFromColor; }
  void GFromColor(platform::Color c);
  platform::Color GToColor() const { return FToColor; }
  void GToColor(platform::Color c);
  bool AutoSize() const { return FAutoSize; }
  void AutoSize(bool v);
  // Stored only: the graphic label writes one line.
  void WordWrap(bool wrap) override { FWordWrap = wrap; }
  using O_Graphics::WordWrap;

  void set_bounds(int left, int top, int width, int height) override;
  void paint(platform::Canvas& canvas) override;
  void Graphic_Caption_Changed() override;
  void Language(T_Language language) override;
  using O_Graphics::Language;
  // The caption as painted, drawn on a picture of the control's size (for a look and for tests).
  void Paint_To(platform::Bitmap& picture);

 protected:
  void font_changed() override;

 private:
  std::string Shown_Caption() const;
  void Re_Size();
  void Draw(platform::Canvas& canvas, platform::Bitmap* picture);
  bool FShadow = false;
  int FShadowDistance = 2;
  platform::Color FShadowColor;
  bool FGradation = false;
  bool FRealShadow = false;
  platform::Color FFromColor = 0xFF0000;
  platform::Color FToColor = 0;
  bool FWordWrap = false;
  bool FAutoSize = false;
  bool f_sizing = false;
};

class O_Frame : public O_CustomGraphics {
 public:
  explicit O_Frame(platform::Component* owner);

  int Right() const { return left() + width() - 1; }
  void Right(int value);
  int Bottom() const { return top() + height() - 1; }
  void Bottom(int value);
  virtual void Draw_Frame(platform::Canvas& canvas);
  void paint(platform::Canvas& canvas) override;
};

class O_Lable_Frame : public O_Frame {
 public:
  explicit O_Lable_Frame(platform::Component* owner);

  T_Frame_Location Align_Text() const { return Location(); }
  void Align_Text(T_Frame_Location location);
  // The margins from the caption's place: room above or below the frame for a caption outside
  // it, half the character height for a caption on its line.
  void Compute_Margins();
  void paint(platform::Canvas& canvas) override;
};

}  // namespace zyl
