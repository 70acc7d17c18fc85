#pragma once

// Two small controls of the main window.
//
// The speed bar: a strip of small buttons, one per menu item, 26 pixels apart and 25 wide, that
// scrolls by whole buttons; each button's hint is the item's caption in the bar's language (the other
// language is kept and swapped in when the language changes). The main window keeps no speed bar, as
// the designed window does; the class serves other forms.
//
// The gradient label draws its caption filled with a colour gradient over whatever lies behind it.

#include <string>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace zyl::platform {
class SpeedButton;
}

namespace zyl {

class O_Menu_Item;

// The buttons that fit in a client width: the width divided by 26, plus one when the remainder
// exceeds 24.
int Speed_Bar_Fit(int client_width);
// The buttons that can be scrolled out: the count minus those that fit, at least 0.
int Speed_Bar_Max_Scroll(int buttons, int client_width);

class T_SpeedBar : public platform::CustomPanel {
 public:
  T_SpeedBar(platform::Component* owner, T_Language language);
  void AddBtn(O_Menu_Item& item);
  int Count() const { return static_cast<int>(f_buttons.size()); }
  platform::SpeedButton* Button(int index) const { return f_buttons.at(static_cast<std::size_t>(index)); }
  int Scrolled() const { return f_scrolled; }
  int MaxScroll() const { return Speed_Bar_Max_Scroll(Count(), client_width()); }
  void IncScrolled();
  void DecScrolled();
  T_Language Language() const { return f_language; }
  void Language(T_Language language);
  void Place_Buttons();

 private:
  std::vector<platform::SpeedButton*> f_buttons;
  std::vector<std::string> f_other_hints;
  int f_scrolled = 0;
  T_Language f_language;
};

// The speed bar with scroll buttons at both ends. The inner bar fills the control inset by 15 pixels
// left and right; the left button scrolls back for a left-to-right bar and forward for a right-to-left
// one, the right button the other way, and each is enabled only while it can scroll. The control
// stands left 250 (left to right) or 2, top 3, 21 high and the screen width minus 252 wide.
class O_SpeedBar : public platform::CustomPanel {
 public:
  O_SpeedBar(platform::Component* owner, T_Language language);
  void AddBtn(O_Menu_Item& item);
  T_SpeedBar* Bar() const { return f_bar; }
  platform::SpeedButton* Left_Button() const { return f_left; }
  platform::SpeedButton* Right_Button() const { return f_right; }
  T_Language Language() const { return f_bar->Language(); }
  void Language(T_Language language);
  void set_bounds(int left, int top, int width, int height) override;
  void paint(platform::Canvas& canvas) override;

 private:
  void Left_Click();
  void Right_Click();
  void Update_Buttons();
  void Set_Hints();
  T_SpeedBar* f_bar = nullptr;
  platform::SpeedButton* f_left = nullptr;
  platform::SpeedButton* f_right = nullptr;
};

enum class T_GradientStyle { gsHorz, gsVert, gsRect, gsVertCenter, gsHorzCenter };

class O_GradLabel : public platform::GraphicControl {
 public:
  explicit O_GradLabel(platform::Component* owner);
  platform::Color BeginColor() const { return f_begin; }
  void BeginColor(platform::Color c);
  platform::Color EndColor() const { return f_end; }
  void EndColor(platform::Color c);
  T_GradientStyle GradientStyle() const { return f_style; }
  void GradientStyle(T_GradientStyle s);
  const std::string& Caption() const { return f_caption; }
  // A caption equal to the current one does not repaint.
  void Caption(const std::string& text);
  int Paint_Count() const { return f_paints; }
  void paint(platform::Canvas& canvas) override;

 private:
  platform::Color f_begin;
  platform::Color f_end;
  T_GradientStyle f_style = T_GradientStyle::gsVert;
  std::string f_caption = "GradeLabel";
  int f_paints = 0;
};

}  // namespace zyl
