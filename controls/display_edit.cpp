/*
 * Paints a value as text in a framed box, with no inner edit behind it. A new value only
 * invalidates the control; paint then draws the frame, and Paint_Text fills the inside and writes
 * what Shown_Text makes of the data for its F_Data_Type. Font, colours and frame style come from
 * the display defaults, which may be null, so the code that reads them has a fallback.
 */
#include "controls/display_edit.h"

#include <memory>
#include <string>

#include "controls/font_texts.h"
#include "controls/painting.h"
#include "database/display_defaults.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"

namespace zyl {

using M = T_Control_Mode;


O_Custom_Display_Edit::O_Custom_Display_Edit(platform::Component* owner) : O_Control(owner) {
  set_bounds(left(), top(), 120, 20);
  F_Org_Ctrl_Mode = M::CONTROL_IS_DISPLAYED_NON_STOP;
  F_Mode = M::CONTROL_IS_DISPLAYED_NON_STOP;
}

void O_Custom_Display_Edit::Date_Type_Original(T_Logic value) {
  F_Date_Type_Original = value;
  // The process's calendar is copied once, here, so a later change of it is not followed;
  // LOGIC_FALSE leaves the calendar as it was.
  if (value == LOGIC_TRUE && !Is_Design_Time()) F_Date_Type = O_Main_Data().Date_Type;
}

void O_Custom_Display_Edit::Ctrl_Mode(T_Control_Mode mode) {
  // Other modes are dropped without an error and the previous mode stays.
  if (mode != M::CONTROL_IS_DISPLAYED_NON_STOP && !Is_Hidden_Mode(mode)) return;
  O_Control::Ctrl_Mode(mode);
}

// The repaint reads the data again through Shown_Text, in Language() rather than in the language
// passed here.
void O_Custom_Display_Edit::Buffer2Screen(T_Language) {
  if (!Is_Hidden_Mode(Ctrl_Mode())) invalidate();
}

void O_Custom_Display_Edit::Apply_Defaults() {
  O_Control::Apply_Defaults();
  if (!UseDefaults()) return;
  if (const O_Defaults* defaults = Get_Defaults()) {
    set_font_from_text(font(), defaults->Edit_Font_astext);
    Color(defaults->Disable_Edit_Color);
  }
}

int O_Custom_Display_Edit::Box_Left() const {
  // With a direction other than 0 the box stands at the right end: client width 200 and edit width
  // 120 give 80.
  if (F_Direction != 0) return client_width() - Edit_Width();
  const O_Defaults* defaults = Get_Defaults();
  return defaults ? defaults->Shadow_Depth() : 0;
}

platform::Rect O_Custom_Display_Edit::Box_Rect() const {
  // For direction 0 the edit width is the right edge, not the box's width: shadow depth 2 and edit
  // width 120 give a box from 2 to 120.
  const int right = F_Direction != 0 ? client_width() - 1 : Edit_Width();
  return {Box_Left(), 0, right, client_height()};
}

std::string O_Custom_Display_Edit::Shown_Text() const {
  const std::unique_ptr<O_Value> shown = Get_Displayed_Data(Language());
  switch (F_Data_Type) {
    case T_Data_Type::IS_TEXT:
      return shown->AsText();
    case T_Data_Type::IS_NUMBER:
      return Num2Decimals_Text(Decimals(), false, shown->AsNum());
    case T_Data_Type::IS_DATE: {
      const std::string text = shown->Text();
      // An empty date shows as nothing and never reaches O_Date.
      if (text.empty()) return {};
      O_Date date(F_Date_Type);
      date.Date_Buffer(text);
      return date.Get_Str(F_Date_Format, Language());
    }
    default:
      return {};
  }
}

void O_Custom_Display_Edit::Paint_Text(platform::Canvas& canvas, const platform::Rect& rect, int alignment_kind) {
  const O_Defaults* defaults = Get_Defaults();
  Fill_Rect_Color(canvas, rect, defaults ? defaults->Disable_Edit_Color : platform::clBtnFace);
  // A number overrides the alignment the caller asked for.
  if (F_Data_Type == T_Data_Type::IS_NUMBER) alignment_kind = 1;
  platform::Font edit_font;
  // The defaults' font goes into a copy, so the canvas keeps its own.
  edit_font.assign(canvas.font());
  if (defaults) set_font_from_text(edit_font, defaults->Edit_Font_astext);
  platform::Rect text_rect = rect;
  // Draw_Text_In_Rect keeps its own margin; the box's is 3 pixels on the left, 2 on the right.
  if (F_Direction != 0)
    text_rect.left += 3 - kTextMargin;
  else
    text_rect.right -= 2 - kTextMargin;
  // A number reads left to right in every language, so its sign stays in front.
  const T_Language reading = F_Data_Type == T_Data_Type::IS_NUMBER ? T_Language::LATIN : Language();
  Draw_Text_In_Rect(canvas, text_rect, Shown_Text(), LOGIC_FALSE, reading, alignment_kind, &edit_font);
}

void O_Custom_Display_Edit::Paint_Edit_Box(platform::Canvas& canvas, const platform::Rect& rect, int alignment_kind) {
  const O_Defaults* defaults = Get_Defaults();
  const bool three_d = defaults && defaults->Edit_Ctrl3D == LOGIC_TRUE;
  Draw_Cell_Frame(canvas, rect, three_d, defaults ? defaults->Disable_Edit_Color : platform::clBtnFace,
                  F_Direction == 0);
  Paint_Text(canvas, rect, alignment_kind);
}

void O_Custom_Display_Edit::paint(platform::Canvas& canvas) {
  if (Is_Hidden_Mode(Ctrl_Mode())) return;
  O_Control::paint(canvas);
  platform::Rect box = Box_Rect();
  const O_Defaults* defaults = Get_Defaults();
  if (!defaults || defaults->Edit_Ctrl3D != LOGIC_TRUE) {
    canvas.brush().color = platform::clWindowFrame;
    canvas.brush().style = platform::BrushStyle::bsSolid;
    canvas.frame_rect(box);
    // Paint_Text fills the whole rectangle it is given, so the one-pixel frame is taken off first:
    // {80, 0, 199, 20} becomes {81, 1, 198, 19}.
    box = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  } else {
    // BF_ADJUST makes draw_edge shrink the box to the inside of the edge, as the flat branch does
    // by hand.
    canvas.draw_edge(box, platform::EDGE_SUNKEN, platform::BF_RECT | platform::BF_ADJUST);
  }
  Paint_Text(canvas, box, F_Direction == 0 ? 1 : 0);
}

O_Display_Text_Edit::O_Display_Text_Edit(platform::Component* owner) : O_Custom_Display_Edit(owner) {
  Single_Value(LOGIC_FALSE);
}

O_Display_Num_Edit::O_Display_Num_Edit(platform::Component* owner) : O_Custom_Display_Edit(owner) {
  // The data type selects the branch in Shown_Text and the alignment and reading order in
  // Paint_Text.
  Data_Type(T_Data_Type::IS_NUMBER);
}

O_Display_Date_Edit::O_Display_Date_Edit(platform::Component* owner) : O_Custom_Display_Edit(owner) {
  Data_Type(T_Data_Type::IS_DATE);
  F_Date_Format = T_Date_Format::DD_MM_YY;
}

}  // namespace zyl
