#pragma once

// The first data-control class: every edit, combo box, list box, check box, memo, tree, grid, grid
// column, panel and toolbar derives from O_PreControl. It gives a control its bilingual caption, a
// forced caption that beats the designed one, a bilingual hint, a caption id through which the
// captions come from the caption catalogue, the reaction to a language switch, the display defaults
// (colours and fonts), a list of named parameters and a small set of state flags.
//
// Caption choice for a language: the forced caption's text when not empty, else the designed one;
// the dictionary-bound control continues with its dictionary entry (O_CustomControl).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/abs_control.h"
#include "foundation/enums.h"
#include "foundation/param_list.h"
#include "foundation/values.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class Form;
}

class O_Defaults;

class O_PreControl : public O_abs_Control {
 public:
  using Change_Language_Event = std::function<void(O_PreControl& sender)>;

  explicit O_PreControl(platform::Component* owner);
  ~O_PreControl() override;

  // --- virtual slots, in order after those of the root
  // The platform hint becomes the hint text of the control's language.
  virtual void Hint_Changed();
  // Repaints and fires OnChange_Language.
  virtual void Language_Changed();
  // Shows the caption of the control's language.
  virtual void Caption_Changed();
  // Whether a new control is a tab stop.
  virtual bool Default_Tab_Stop() const { return false; }
  int Caption_Width() const { return F_Caption_Width; }
  virtual void Caption_Width(int width);
  virtual const std::string& Caption_Id() const { return F_Caption_Id; }
  // The value layer clears its value; nothing here.
  virtual void Clear_Data() {}
  virtual bool Save_Empty() const { return F_Save_Empty; }
  virtual void Save_Empty(bool save_empty) { F_Save_Empty = save_empty; }
  virtual platform::Color Color() const { return color(); }
  virtual void Color(platform::Color c) { set_color(c); }
  // Lays out the control's parts (the captioned control places its label and edit part).
  virtual void Adjust_Layout() {}
  // Takes colour and fonts from the display defaults.
  virtual void Apply_Defaults();
  // Takes the captions from the caption catalogue when the system asks for caption texts.
  virtual void Set_Caption_Text();
  // Shows a caption text (the captioned control puts it into its label).
  virtual void Show_Caption(const std::string& text) {}
  virtual void Fill_Background();
  virtual const std::string& Get_Test_Prop_Id() const { return f_test1_prop_id; }
  virtual void Set_Test_Prop_Id(std::string_view id) { f_test1_prop_id = std::string(id); }
  // Run once for every control when its form starts: the display defaults, then the layout.
  virtual void on_activate_form();
  virtual void after_activate_form() {}
  // The caption to show in a language.
  virtual std::string Ctrl_Caption(T_Language language) const;
  // "1" when the data control holding the focused control of the main form is this control.
  virtual T_Logic Is_Active_Control() const;

  using O_abs_Control::Language;
  void Language(T_Language language) override;

  // --- captions and hint (their change notifications repaint)
  O_Text& Caption() { return *F_Cap; }
  const O_Text& Caption() const { return *F_Cap; }
  O_Text& Forced_Caption() { return *F_Forced_Cap; }
  const O_Text& Forced_Caption() const { return *F_Forced_Cap; }
  O_Text& Hint() { return *F_Hint; }
  const O_Text& Hint() const { return *F_Hint; }
  // The caption in the control's language.
  std::string Caption_astext() const { return Ctrl_Caption(Language()); }
  void Caption_Id(std::string_view id) { F_Caption_Id = Upper_Text(id); }
  Change_Language_Event OnChange_Language;

  // --- form, defaults and values
  platform::Form* ParentForm() const { return F_ParentForm.get(); }
  void ParentForm(platform::Form* form) { F_ParentForm = form; }
  bool UseDefaults() const { return F_UseDefaults; }
  void UseDefaults(bool use);
  const std::string& Default_Value() const { return F_Default_Value; }
  void Default_Value(std::string_view value) { F_Default_Value = std::string(value); }
  T_Logic Force_Default() const { return F_Force_Default; }
  void Force_Default(T_Logic value) { F_Force_Default = value; }
  T_Logic Has_Default() const { return F_Has_Default; }
  T_Logic Other_Table() const { return F_Other_table; }
  void Other_Table(T_Logic value) { F_Other_table = value; }
  bool TabStop() const { return tab_stop(); }
  // The edit parts' three-dimensional look, from the display defaults.
  bool Ctl3D() const { return F_Ctl3D; }

  // Shows the message of the error number in the control's language; "1" when it means no error.
  T_Logic execute_error(T_Result code) const;

  // --- named parameters
  bool is_param_exist(std::string_view name) const;
  void set_param_text(std::string_view name, std::string_view value);
  void set_param_num(std::string_view name, long double value);
  void set_param_int(std::string_view name, long long value);
  void set_param_date(std::string_view name, std::string_view value);
  void set_param_logic(std::string_view name, T_Logic value);
  std::string get_param_text(std::string_view name) const;
  std::string get_param_date(std::string_view name) const;
  // -1 without any parameter, 0 for a missing one.
  long double get_param_num(std::string_view name) const;
  long long get_param_int(std::string_view name) const;
  T_Logic get_param_logic(std::string_view name) const;

  // --- state
  bool control_state_is_exist(t_control_state state) const { return f_control_state.contains(state); }
  bool control_state_is_validate() const { return control_state_is_exist(t_control_state::csvalidate); }
  bool control_state_is_prevalidate() const { return control_state_is_exist(t_control_state::csprevalidate); }
  bool control_state_is_load_from_file() const {
    return control_state_is_exist(t_control_state::csloadfromfile);
  }
  void Include_Control_State(t_control_state state) { f_control_state.include(state); }
  void Exclude_Control_State(t_control_state state) { f_control_state.exclude(state); }

  // --- colours
  // A grid column's kind (IS_COLUMN to IS_MAX_COLUMN).
  bool Is_Column_Kind() const;
  platform::Color Form_Back_Color() const;
  platform::Color Parent_Back_Color();

  void paint(platform::Canvas& canvas) override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 protected:
  std::unique_ptr<O_Text> F_Cap;
  std::unique_ptr<O_Text> F_Forced_Cap;
  std::unique_ptr<O_Text> F_Hint;
  platform::ComponentRef<platform::Form> F_ParentForm;
  bool F_UseDefaults = true;
  std::string F_Default_Value;
  T_Logic F_Force_Default = '\0';  // only "1" counts as forced
  T_Logic F_Has_Default = LOGIC_FALSE;
  std::string F_Caption_Id;
  bool F_Save_Empty = true;
  std::unique_ptr<o_param_list> f_value_list;  // created on first write
  std::string f_test1_prop_id = "precontrol_test1_prop_id";
  int F_Caption_Width = 0;
  T_Logic F_Other_table = LOGIC_FALSE;
  t_control_state_set f_control_state;
  bool F_Ctl3D = false;

  // The base language switch (mirroring, hint, notification, catalogue captions, layout), which
  // descendants extend.
  void PreControl_Language(T_Language language);
  // The display defaults to use: the process-wide ones, else `fallback`.
  static O_Defaults& Defaults_Or(std::unique_ptr<O_Defaults>& fallback);
  // A control inside a grid (its parent is a grid control).
  bool In_Grid() const;

 private:
  o_param_list& Params();
};

}  // namespace zyl
