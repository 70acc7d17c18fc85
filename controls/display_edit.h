#pragma once

// The display boxes: data controls with no inner edit that paint their value themselves in a
// framed box, in the control's language, and can never be edited (their only modes are displayed
// without stopping, and hidden). The text, number and date variants differ in the value they hold
// and how they write it: a number with its decimals, right-aligned; a date in the control's
// calendar and date format.

#include <string>

#include "controls/data_control.h"
#include "foundation/dates.h"
#include "platform/ui/geometry.h"

namespace zyl {

class O_Custom_Display_Edit : public O_Control {
 public:
  explicit O_Custom_Display_Edit(platform::Component* owner);

  T_Date_Format Date_Format() const { return F_Date_Format; }
  void Date_Format(T_Date_Format format) { F_Date_Format = format; }
  T_Date_Type Date_Type() const { return F_Date_Type; }
  void Date_Type(T_Date_Type type) { F_Date_Type = type; }
  T_Logic Date_Type_Original() const { return F_Date_Type_Original; }
  // "1" at run time makes the control show dates in the process's calendar.
  void Date_Type_Original(T_Logic value);

  // Where the box starts: the edit part's side for the reading direction.
  int Box_Left() const;
  platform::Rect Box_Rect() const;
  // The value as the box writes it: empty for types a display box does not show.
  std::string Shown_Text() const;
  // A box framed and filled with the display defaults' look (a helper for forms; not used here).
  void Paint_Edit_Box(platform::Canvas& canvas, const platform::Rect& rect, int alignment_kind);
  virtual void Paint_Text(platform::Canvas& canvas, const platform::Rect& rect, int alignment_kind);

  // --- overrides
  using O_Control::Ctrl_Mode;
  // Only the displayed-without-stopping and the hidden modes are taken.
  void Ctrl_Mode(T_Control_Mode mode) override;
  void Buffer2Screen(T_Language language) override;
  void Apply_Defaults() override;
  void paint(platform::Canvas& canvas) override;

 protected:
  T_Date_Format F_Date_Format = T_Date_Format::DD_MM_YY;
  T_Logic F_Date_Type_Original = LOGIC_TRUE;
  T_Date_Type F_Date_Type = T_Date_Type::GREGORIAN;
};

class O_Display_Text_Edit : public O_Custom_Display_Edit {
 public:
  explicit O_Display_Text_Edit(platform::Component* owner);
};

class O_Display_Num_Edit : public O_Custom_Display_Edit {
 public:
  explicit O_Display_Num_Edit(platform::Component* owner);
};

class O_Display_Date_Edit : public O_Custom_Display_Edit {
 public:
  explicit O_Display_Date_Edit(platform::Component* owner);
};

}  // namespace zyl
