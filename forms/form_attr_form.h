#pragma once

// The form attributes form `TForm_Attrubutes` ("FORM_ATTRUBUTES", "User Configuration"; a form's
// context menu, "Property", administrators only): whether the target form prints after a record is
// added or modified, asks before printing, which printer it uses, and (a data-entry form) whether its
// changes are logged, for one user, for every user (the user box empty, "NO") or for this computer
// ("By Machine Name"). "Save Data  and Exit" hands the row to the service
// (dictionary/form_attr_def.h), which refuses anyone but an administrator or module super user; the
// target reads it from its next creation.

#include <string>
#include <string_view>

#include "dictionary/form_attr_def.h"
#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_MedForm;

class TForm_Attrubutes : public O_PForm {
 public:
  static constexpr const char* Form_Id = "FORM_ATTRUBUTES";
  explicit TForm_Attrubutes(platform::Component* owner, O_MedForm* related = nullptr);

  O_MedForm* f_related_form = nullptr;  // the target, never owned
  std::string Frm_Name;                 // set by the opener, upper-cased

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  // The row of the key in the boxes loaded into the settings (cleared without one).
  void Load_Settings();
  T_Form_Attr_Def Form_Settings() const;
  // The save (the process button): 0 clears the form; a refusal is shown.
  T_Result Save_Settings();
  // The key's user: the user box, "NO" when empty.
  std::string Key_User() const;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Start();
  void Fill_Printers();
  void User_Changed(T_Logic& ok);
  void By_Machine_Changed();
  bool Data_Entry_Target() const;
  bool Checked(std::string_view id) const;

  std::string f_user;  // the user whose settings are shown
  bool f_loading = false;
};

// The form for the target, modally; ADMIN_ONLY for anyone but an administrator or module super user.
T_Result Open_Form_Attributes(O_MedForm& target);
// The form by its id and the forms' "Property" entry.
void Register_Form_Attributes_Form();

}  // namespace zyl
