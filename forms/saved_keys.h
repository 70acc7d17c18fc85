#pragma once

// The saved-key chooser `TChoose_Save_ID`: a small dialog that lists the keys of the contents one
// form saved for the company (rows of S_FORM_VALUES_TBL owned by the company, REC_OWNER "C") and lets
// the user pick one. Two roads use it: choosing the set to load (a single saved set is taken without
// showing the dialog) and choosing the set to delete (always shown: only OK or Enter deletes).
//
// The list's condition compares bound values only; the rows of other companies, forms and owners
// are neither listed nor deleted.

#include <string>
#include <string_view>

#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class Edit;
class PushButton;
}  // namespace platform

class O_Flds;
class O_ListBox;

class TChoose_Save_ID : public o_preForm {
 public:
  explicit TChoose_Save_ID(platform::Component* owner);

  // What to list: the company's rows of the form.
  std::string Comp_No;
  std::string Form_Name;
  // The chosen key, and "1" when the dialog was closed by choosing one.
  std::string Save_Id;
  T_Logic OK_Close = LOGIC_FALSE;

  O_ListBox* Items_List() const { return f_items; }
  platform::PushButton* OK_Btn() const { return f_ok; }
  platform::PushButton* Cancel_Btn() const { return f_cancel; }

  // Lists the keys; with exactly one key it is chosen at once.
  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;
  void OK_BtnClick();
  void O_UserBtn1Click();
  void Language_Changed(T_Language) override { Take_Language(); }
  void key_up(std::uint16_t& key, platform::ShiftState shift) override;

  // The distinct keys of the form's rows of the company, ascending; 0 or the read's code.
  T_Result Load_Keys();

 private:
  void Take_Language();
  O_ListBox* f_items = nullptr;
  platform::PushButton* f_ok = nullptr;
  platform::PushButton* f_cancel = nullptr;
};

// The key fields of one set of a form's contents the company saved (the rows that are the set's own
// controls: REC_OWNER "C").
void Saved_Set_Key(O_Flds& key, std::string_view comp, std::string_view form_name, std::string_view save_id);

// The key of the saved contents to load: empty when none was chosen. No saved set: message -1235.
T_Result Choose_Saved_Form_Key(std::string_view session_id, std::string_view form_name, T_Language language,
                               std::string& key);
// Deletes the set the user chose with OK (or Enter): its control rows and the rows its grids and
// list boxes kept under the same key, in one unit of work. The deletion's code, else 0.
T_Result Delete_Saved_Form_Key(std::string_view session_id, std::string_view form_name, T_Language language);

// The caption dialog ("Copy_Ctrl", 40 characters) under which a form's contents or a report's
// layout is saved as new; shown through the program's modal host, so tests script it by name.
class TRep_Config_Caption : public platform::Form {
 public:
  explicit TRep_Config_Caption(platform::Component* owner, T_Language language);
  platform::Edit* Rep_Config_Caption_Ctrl = nullptr;
  platform::PushButton* Accept_Btn = nullptr;
  platform::PushButton* Cancel_Btn = nullptr;
  T_Logic Accepted = LOGIC_FALSE;
  void Adjust_Form() {}
};

// The caption typed when the user accepts (at most `max_length` characters); empty otherwise.
std::string Ask_Rep_Config_Caption(std::string_view session_id, T_Language language, int max_length = 40);

}  // namespace zyl
