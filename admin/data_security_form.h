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

#include "forms/data_security_form.h"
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

// `TDict_Data_Security_Form` (form id DICT_DATA_SECURITY_FORM, System Tools "Dict. Data Security"):
// the users listed for one code of a dictionary chosen among the main module's visible dictionaries.
// The list of users and its saving are the definition forms' data-security form's; here the
// dictionary and the code are typed, and the save (its button and PROCESS) is an administrator's or a
// module super user's (check_admin_form), asked again at every save.
class TDict_Data_Security_Form : public TData_Security_Form {
 public:
  explicit TDict_Data_Security_Form(platform::Component* owner);

  void Start_Form(platform::Component* sender) override;
  using TData_Security_Form::Start_Form;

  platform::ComboBox* Dict_Box() const { return f_dicts; }
  platform::Edit* Code_Box() const { return f_code; }
  std::string Dict_Id() const;
  // The dictionary chosen: the code and the checks cleared, the title from its access type.
  void Dict_NameChangeValue();
  // The code typed: the users listed for it checked; 0 or the read's code (shown).
  T_Result ID_CTRLValidate();
  // PROCESS: 0 or the refusal or failure (shown); "Data is saved" after a save.
  T_Result O_PFrmProp1DoIt();

  void Language_Changed(T_Language language) override;

 private:
  void Take_Dict_Language();
  std::vector<std::string> f_dict_ids;
  platform::ComboBox* f_dicts = nullptr;  // children the form owns
  platform::Edit* f_code = nullptr;
  platform::Label* f_code_label = nullptr;
  platform::PushButton* f_process = nullptr;
};

}  // namespace zyl
