#pragma once

// `TDict_Data_User_Security_Form` (form id Dict_Data_User_Security_Form, "Objects Data Security For
// User"): the codes of one dictionary listed for one user or group (data_security.h). Opened from
// System Tools it offers the visible dictionaries of the main module; opened from a definition form's
// "User Data Security" entry the dictionary is the form's and cannot be changed. The grid's caption
// says what the list means for the dictionary ("Codes Can only Accessed" / "Codes Can not be
// Accessed"); "PROCESS" writes the list.

#include <string>
#include <string_view>
#include <vector>

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class ComboBox;
class Edit;
class Label;
class PushButton;
class RadioGroup;
}  // namespace platform

class O_Custom_Grid;

class TDict_Data_User_Security_Form : public o_preForm {
 public:
  explicit TDict_Data_User_Security_Form(platform::Component* owner);

  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  // Fixes the dictionary (the definition form's) before the start.
  void Fix_Dictionary(std::string_view dict_id) { f_fixed_dict = std::string(dict_id); }
  std::string Dict_Id() const;
  platform::RadioGroup* Sec_Type() const { return f_sec_type; }
  platform::Edit* User_Box() const { return f_user; }
  platform::ComboBox* Dict_Box() const { return f_dicts; }
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::Label* Grid_Caption() const { return f_caption; }
  // The principal typed: its listed codes into the grid.
  T_Result Load_Codes();
  // PROCESS: the grid's codes written for the principal; the service's answer.
  T_Result Process();

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  std::string f_fixed_dict;
  std::vector<std::string> f_dict_ids;
  platform::RadioGroup* f_sec_type = nullptr;  // children the form owns
  platform::Edit* f_user = nullptr;
  platform::ComboBox* f_dicts = nullptr;
  platform::Label* f_caption = nullptr;
  O_Custom_Grid* f_grid = nullptr;
  platform::PushButton* f_process = nullptr;
};

}  // namespace zyl
