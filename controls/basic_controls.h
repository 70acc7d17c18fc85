#pragma once

// The bases of the concrete window-based data controls. O_Basic_Control adds the slave controls
// the form fills from this control's dictionary row. O_Basic_caption_Control gives a control a
// caption label beside, above or below its edit part, lays the two out for left-to-right and
// right-to-left forms (the caption stands before the edit part in the reading direction), and marks
// a mandatory control (Save_Empty false) with " *" after its caption on a form.

#include <string>

#include "controls/data_control.h"
#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

namespace platform {
class Label;
}

class O_Basic_Control : public O_Control {
 public:
  explicit O_Basic_Control(platform::Component* owner);

  T_Value_Event F_Table_Saved_Value;
  // The form fills other controls from this control's row even without slave controls.
  T_Logic f_load_flds = LOGIC_FALSE;
  // Ids of the slave controls the form fills from this control's row.
  T_Strings F_Slave_Ctrls;

  T_Logic load_flds() const { return f_load_flds; }
  void load_flds(T_Logic value) { f_load_flds = value; }
  T_Strings& Slave_Ctrls() { return F_Slave_Ctrls; }
};

class O_Basic_caption_Control : public O_Basic_Control {
 public:
  explicit O_Basic_caption_Control(platform::Component* owner);

  // Height of the label when the caption stands above or below the edit part.
  static constexpr int Label_Height = 17;

  // --- virtual slots, in order after those of O_Control
  virtual platform::Color Get_Label_Color() const;
  virtual void Set_Label_Color(platform::Color color);
  // The edit width the layout uses.
  virtual int Layout_Edit_Width() const { return Edit_Width(); }
  t_caption_align caption_align() const { return f_caption_align; }
  virtual void caption_align(t_caption_align align);

  platform::Label* Caption_Label() const { return f_label; }
  // The caption of the control's language (with " *" for a mandatory control on a form) into the
  // label; at design time the control's colour shows whether it is mandatory.
  void Refresh_Caption();

  // --- overrides
  void Set_Ctrl_Caption() override { Refresh_Caption(); }
  using O_Basic_Control::Save_Empty;
  void Save_Empty(bool save_empty) override;
  void Adjust_Layout() override;
  void Apply_Defaults() override;
  void Show_Caption(const std::string& text) override;
  void Adjust_Edit_Width() override;
  using O_Basic_Control::Language;
  void Language(T_Language language) override;
  using O_Basic_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  void ChangeScale(int m, int d) override;

 protected:
  platform::Label* f_label = nullptr;  // a child the control owns
  t_caption_align f_caption_align = t_caption_align::caside;
  void loaded() override;
};

}  // namespace zyl
