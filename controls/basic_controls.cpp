/*
 * Lets a data control carry a caption label and keeps label and edit part arranged as alignment,
 * direction, size and defaults change. Caption changes run through Refresh_Caption, which builds
 * the text for the current language and passes it to Show_Caption. Geometry is settled in
 * Adjust_Layout, which needs the control to have a parent and both parts to be its direct
 * children. A language change reapplies the defaults, and that ends in a caption refresh.
 */
#include "controls/basic_controls.h"

#include <algorithm>
#include <memory>

#include "controls/font_texts.h"
#include "controls/form_services.h"
#include "database/display_defaults.h"
#include "platform/ui/form.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

O_Basic_Control::O_Basic_Control(platform::Component* owner) : O_Control(owner) {}

// ---------------------------------------------------------------------------------------------
// O_Basic_caption_Control

O_Basic_caption_Control::O_Basic_caption_Control(platform::Component* owner) : O_Basic_Control(owner) {
  // Passing this as the owner ties the label's lifetime to the control, so no destructor has to
  // delete it.
  f_label = new platform::Label(this);
  f_label->set_parent(this);
  f_label->set_auto_size(false);
  f_label->set_transparent(true);
  f_label->set_layout(platform::TextLayout::tlCenter);
  f_label->set_width(std::max(0, width() - Edit_Width() - Name_Width()));
}

platform::Color O_Basic_caption_Control::Get_Label_Color() const {
  return f_label ? f_label->color() : color();
}

void O_Basic_caption_Control::Set_Label_Color(platform::Color c) {
  Color(c);
  if (f_label) f_label->set_color(c);
}

// Without an edit part the request is dropped, not remembered, so the alignment has to be set
// after that part exists.
void O_Basic_caption_Control::caption_align(t_caption_align align) {
  if (align == f_caption_align || !f_edit_ctrl) return;
  f_caption_align = align;
  // The label takes 17 pixels of the height, so growing to 40 leaves the edit part 23.
  if (align == t_caption_align::caTop && height() < 30) set_height(40);
  Adjust_Layout();
}

void O_Basic_caption_Control::Refresh_Caption() {
  std::string caption = Ctrl_Caption(Language());
  if (Is_Design_Time()) {
    // Red marks a control that must not stay empty; the others blend into the parent.
    Color(Save_Empty() ? Parent_Back_Color() : platform::clRed);
  } else if (!Save_Empty()) {
    O_Form_Services* form = Form_Services_Of(ParentForm());
    if (form && form->Is_PreForm()) caption += " *";
  }
  Show_Caption(caption);
}

void O_Basic_caption_Control::Show_Caption(const std::string& text) {
  if (!f_label) return;
  // An uncaptioned control shows its component name in the designer, so it can still be told
  // apart.
  const std::string shown = Is_Design_Time() && text.empty() ? name() : text;
  if (f_label->text() == shown) return;
  f_label->set_text(shown);
  f_label->invalidate();
}

void O_Basic_caption_Control::Save_Empty(bool save_empty) {
  if (save_empty == F_Save_Empty) return;
  F_Save_Empty = save_empty;
  Refresh_Caption();
  invalidate();
}

// With the caption above or below, the edit width does not depend on the caption, so the inherited
// adjustment is skipped.
void O_Basic_caption_Control::Adjust_Edit_Width() {
  if (f_caption_align == t_caption_align::caside) O_Basic_Control::Adjust_Edit_Width();
}

void O_Basic_caption_Control::Adjust_Layout() {
  platform::WinControl* edit = f_edit_ctrl.get();
  if (!parent() || !edit || !f_label || edit->parent() != this || f_label->parent() != this) return;
  const int w = client_width();
  const int h = client_height();
  const bool left_to_right = F_Direction != 0;
  f_label->set_bidi_mode(left_to_right ? platform::BiDiMode::bdLeftToRight
                                       : platform::BiDiMode::bdRightToLeft);
  switch (f_caption_align) {
    // With w 300, caption 100, name part 50 and edit 100, the spare 50 widens the edit part to
    // 150. Left to right the label takes 0 to 100 and the edit part 150 to 300; right to left the
    // edit part takes 0 to 150 and the label 200 to 300. The gap of 50 is left for the name part.
    case t_caption_align::caside: {
      // The edit part takes the spare room.
      if (F_Edit_Width + F_Caption_Width + f_name_width < w)
        F_Edit_Width = w - F_Caption_Width - f_name_width;
      // Never over the caption: an edit part wider than the room left beside it is narrowed.
      const int edit_width = std::min(Layout_Edit_Width(), std::max(0, w - F_Caption_Width - f_name_width));
      f_label->set_alignment(platform::Alignment::taRightJustify);
      if (left_to_right) {
        f_label->set_bounds(0, 0, F_Caption_Width, h);
        edit->set_bounds(w - edit_width, 0, edit_width, h);
      } else {
        f_label->set_bounds(F_Edit_Width + f_name_width, 0, F_Caption_Width, h);
        edit->set_bounds(0, 0, edit_width, h);
      }
      break;
    }
    case t_caption_align::caTop: {
      const int edit_width = Layout_Edit_Width();
      f_label->set_alignment(platform::Alignment::taLeftJustify);
      f_label->set_bounds(0, 0, w, Label_Height);
      // Right to left, the edit part sits at the right edge: w 300 and edit width 120 give x 180.
      // One wider than the control starts at 0.
      edit->set_bounds(left_to_right ? 0 : std::max(0, w - edit_width), Label_Height, edit_width,
                       h - Label_Height);
      break;
    }
    case t_caption_align::cabottom: {
      const int edit_width = Layout_Edit_Width();
      edit->set_bounds(0, 0, edit_width, h - Label_Height);
      f_label->set_alignment(platform::Alignment::taCenter);
      // Placed after the edit part because it reads the height that part really has once its
      // bounds are set.
      f_label->set_bounds(0, edit->height(), width(), Label_Height);
      break;
    }
  }
}

void O_Basic_caption_Control::Apply_Defaults() {
  O_Basic_Control::Apply_Defaults();
  // Must outlive the reference below, which may refer to an object placed in it.
  std::unique_ptr<O_Defaults> fresh;
  O_Defaults& defaults = Defaults_Or(fresh);
  if (F_UseDefaults) {
    Color(Parent_Back_Color());
    if (f_label) {
      set_font_from_text(f_label->font(), defaults.Caption_Font_astext());
      // Taken afresh from the defaults just now, so the scaling never compounds.
      if (Screen_Ratio_Y() != 1)
        f_label->font().set_size(Round_Half_Even(f_label->font().size() * Screen_Ratio_Y()));
    }
  }
  // Comes last because at design time it sets the colour again, and the mandatory mark has to win
  // over the parent's colour set above.
  Refresh_Caption();
}

void O_Basic_caption_Control::Language(T_Language language) {
  CustomControl_Language(language);
  Apply_Defaults();
}

void O_Basic_caption_Control::Ctrl_Mode(T_Control_Mode mode) {
  Control_Ctrl_Mode(mode);
  Set_Ctrl_Caption();
}

// The label has a font of its own, which the inherited scaling of the control's font does not
// cover. Size 10 at 120 / 96 is 12.5 and becomes 12.
void O_Basic_caption_Control::ChangeScale(int m, int d) {
  O_Basic_Control::ChangeScale(m, d);
  if (m != d && d != 0 && f_label)
    f_label->font().set_size(Round_Half_Even(f_label->font().size() * static_cast<long double>(m) / d));
}

void O_Basic_caption_Control::loaded() {
  O_Basic_Control::loaded();
  Refresh_Caption();
}

}  // namespace zyl
