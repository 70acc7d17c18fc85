#pragma once

// Data controls that hold a choice instead of typed text.
//
// O_CHECKBOX keeps a logic value ("0"/"1") in a platform check box; its caption is the check box's
// own text. o_radiogroupbox keeps a text value as one of N radio buttons: each button has an Arabic
// and a Latin caption, an optional caption-catalogue id and an optional stored value; the control
// stores the chosen button's value, or the button's index ("0", "1", ...) when it has none. One
// value serves both languages.
//
// A value that names no button (neither a stored value nor a button index) clears the choice, so
// the previous record's choice is never left on screen for a record that has another value.

#include <string>

#include "controls/basic_controls.h"
#include "controls/inner_focus.h"
#include "foundation/values.h"
#include "platform/ui/lists.h"

namespace zyl {

class O_CHECKBOX;
class o_radiogroupbox;

// The inner check box: its click takes the new state into the data control's buffers.
class o_checkbox_ctrl : public O_Inner_Focus<platform::CheckBox> {
 public:
  explicit o_checkbox_ctrl(platform::Component* owner) : O_Inner_Focus<platform::CheckBox>(owner) {}
};

class O_CHECKBOX : public O_Basic_Control {
 public:
  explicit O_CHECKBOX(platform::Component* owner);

  o_checkbox_ctrl* Check() const { return f_check; }
  bool Checked() const { return f_check && f_check->checked(); }
  void Checked(bool value);
  T_Logic Validate_On_Change_Only() const { return f_validate_on_change_only; }
  void Validate_On_Change_Only(T_Logic value) { f_validate_on_change_only = value; }

  // --- overrides
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_CHECK); }
  using O_Basic_Control::Data_Type;
  // A check box holds a logic value whatever type it is given.
  void Data_Type(T_Data_Type) override { O_Basic_Control::Data_Type(T_Data_Type::IS_LOGIC); }
  void Show_Caption(const std::string& text) override;
  using O_Basic_Control::Language;
  void Language(T_Language language) override;
  void Caption_Changed() override;
  using O_Basic_Control::Color;
  platform::Color Color() const override;
  void Color(platform::Color c) override;
  void Adjust_Entry_Text() override {}
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  using O_Basic_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  void ChangeScale(int m, int d) override;

 protected:
  void bounds_changed() override;

 private:
  o_checkbox_ctrl* f_check = nullptr;
  T_Logic f_validate_on_change_only = LOGIC_FALSE;
  // Set while the buffer is being shown: the check box reports a state set from code as a click,
  // which must not be taken back as the user's change.
  bool f_showing = false;
};

class O_Radiogroup_ctrl : public O_Inner_Focus<platform::RadioGroup> {
 public:
  explicit O_Radiogroup_ctrl(platform::Component* owner) : O_Inner_Focus<platform::RadioGroup>(owner) {}
};

class o_radiogroupbox : public O_Basic_Control {
 public:
  explicit o_radiogroupbox(platform::Component* owner);

  int Number() const { return F_Num; }
  void Number(int n);
  // A new last button.
  void add_radio(const std::string& id_val, const std::string& atext, const std::string& ltext);
  std::string Get_id_value(int index) const;
  std::string Get_AText(int index) const;
  std::string Get_LText(int index) const;
  void Set_id_value(int index, const std::string& text);
  void Set_AText(int index, const std::string& text);
  void Set_LText(int index, const std::string& text);

  const T_Strings& RadioValues() const { return F_values; }
  void RadioValues(const T_Strings& values);
  const T_Strings& RadioCaptions_Id() const { return F_RadioCaptions_Id; }
  void RadioCaptions_Id(T_Strings ids);
  const T_Strings& RadioCaptionArabic() const { return f_arabic; }
  void RadioCaptionArabic(const T_Strings& captions);
  const T_Strings& RadioCaptionLatin() const { return f_latin; }
  void RadioCaptionLatin(const T_Strings& captions);

  // The chosen button's index, -1 for none.
  int RadioChecked() const { return F_Radio ? F_Radio->item_index() : -1; }
  // Chooses a button as the user would (the value follows and the change fires); an index at or
  // beyond the number of buttons changes nothing.
  void RadioChecked(int index);
  int Columns_Count() const { return F_Columns; }
  void Columns_Count(int n);
  O_Radiogroup_ctrl* Radio() const { return F_Radio; }

  // The chosen button's caption in a language; empty with no choice.
  std::string selected_caption_text(T_Language language) const;
  std::string selected_caption_astext() const { return selected_caption_text(Language()); }

  // --- overrides
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_RADIO); }
  using O_Basic_Control::Language;
  void Language(T_Language language) override;
  void Caption_Changed() override;
  void Set_Ctrl_Caption() override;
  void Set_Caption_Text() override;
  using O_Basic_Control::Save_Empty;
  // A radio group always saves its value, even an empty one.
  void Save_Empty(bool) override { O_Basic_Control::Save_Empty(true); }
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  using O_Basic_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;

 protected:
  void loaded() override;
  void bounds_changed() override;
  void enabled_changed() override;

 private:
  void Resync();
  int F_Num = 0;
  O_Radiogroup_ctrl* F_Radio = nullptr;
  T_Strings f_arabic;
  T_Strings F_values;
  T_Strings f_latin;
  T_Strings F_RadioCaptions_Id;
  int F_Columns = 1;
};

}  // namespace zyl
