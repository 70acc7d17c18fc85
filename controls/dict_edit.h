#pragma once

// The edits forms place for dictionary-bound values. O_EDIT normalises a code to its dictionary's
// format between the box and the buffer and upper-cases a code whose dictionary is not case
// sensitive; o_id_edit also shows the code's Arabic or Latin name, from the code's master-table
// row, in a framed label beside the box.
//
// Passwords: a stored password is a salted hash, so a password box never shows what the buffer
// holds. It starts empty; what the user types goes into the buffer exactly as typed (case and
// spaces kept) and `Password_Changed` becomes true, which tells the form to hash and store it. A
// box left untouched leaves the stored value as it was.

#include <string>

#include "controls/pre_edit.h"
#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Label;
}

class O_EDIT : public O_PreEDIT {
 public:
  explicit O_EDIT(platform::Component* owner);

  bool Edit_Coded() const { return F_Edit_Coded; }
  void Edit_Coded(bool v) { F_Edit_Coded = v; }
  T_Logic Case_Sensitive() const { return F_Case_Sensitive; }
  void Case_Sensitive(T_Logic v) { F_Case_Sensitive = v; }
  const std::string& Level_Fld_Name() const { return F_Level_Fld_Name; }
  void Level_Fld_Name(const std::string& name) { F_Level_Fld_Name = name; }
  // The user typed a new password since the value was last loaded.
  bool Password_Changed() const { return f_password_changed; }

  // --- overrides
  using O_PreEDIT::Ctrl_Mode;
  // A control with a client control hands the mode to it.
  void Ctrl_Mode(T_Control_Mode mode) override;
  T_Logic DoValidate() override;
  void Load_From_Dict() override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  using O_PreEDIT::Button_Visible;
  void Button_Visible(bool visible) override;
  void Init_Data() override;
  // Shift+Space on a key control of a levelled code: a new code below a chosen father (TLevel_Data).
  void Compose_Level_Code() override;
  // Ctrl+Space on a levelled code: the code level by level (TLevel_Seg_data).
  void Compose_Code() override;

 protected:
  bool F_Edit_Coded = false;
  T_Logic F_Case_Sensitive = LOGIC_FALSE;
  std::string F_Level_Fld_Name = "ID_LEVEL";

 private:
  bool Password_Mode() const { return F_Mode == T_Control_Mode::CONTROL_IS_PASSWORD; }
  bool f_password_changed = false;
  bool f_clearing_password = false;  // the box is being emptied: no typing to take
  std::string f_typed_password;
};

class o_id_edit : public O_EDIT {
 public:
  explicit o_id_edit(platform::Component* owner);

  const std::string& name_afld_name() const { return f_name_afld_name; }
  void name_afld_name(std::string_view name) { f_name_afld_name = Upper_Text(name); }
  const std::string& name_lfld_name() const { return f_name_lfld_name; }
  void name_lfld_name(std::string_view name) { f_name_lfld_name = Upper_Text(name); }
  T_External_Ctrl_Type name_external_ctrl_type() const { return F_name_External_Ctrl_Type; }
  void name_external_ctrl_type(T_External_Ctrl_Type type) { F_name_External_Ctrl_Type = type; }
  const std::string& name_atext() const { return f_name_atext; }
  void name_atext(std::string_view text);
  const std::string& name_ltext() const { return f_name_ltext; }
  void name_ltext(std::string_view text);
  // The name of the control's language (Arabic in the system's first language, else Latin).
  const std::string& name_astext() const;
  void name_astext(std::string_view text);
  platform::Label* Name_Label() const { return f_name_label; }
  // The names from a record: the given one, or the control's own master row when null.
  void Names_From_Flds(const O_Flds* record);

  // --- overrides
  using O_EDIT::Language;
  void Language(T_Language language) override;
  void Adjust_Layout() override;
  void Put_Edit_Width(int width) override;
  void Set_Name_Width(int width) override;
  void Init_Data() override;
  T_Result Fill_From_Flds(const O_Flds* record) override;
  T_Result get_ctrl_flds(O_Flds& record) override;
  T_Logic DoValidate() override;
  void paint(platform::Canvas& canvas) override;

 private:
  void Show_Name();
  std::string f_name_afld_name;
  std::string f_name_lfld_name;
  platform::Label* f_name_label = nullptr;  // a child the control owns
  std::string f_name_atext;
  std::string f_name_ltext;
  T_External_Ctrl_Type F_name_External_Ctrl_Type = T_External_Ctrl_Type::ectNone;
};

}  // namespace zyl
