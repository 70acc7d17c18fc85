#pragma once

// The search-screen columns form `TDict_Search_Ctrls_Form` ("DICT_SEARCH_CTRLS_FORM"), opened from a
// definition form's "Create Search" (administrators): it lists the form's data controls, and the
// user gives those that make up the search screen of the form's dictionary an order (0 or empty: not
// shown), captions, a width and a grouping order. PROCESS writes them as the dictionary's search
// definition file (forms/dict_search_file.h) for the company and, when chosen, a module and a user;
// with none chosen it only removes that file ("Deleted"). "Load" lists the controls again and takes
// the captions, widths and orders of the file there is. A user who is no super user of the form's
// module defines the search screen for himself only.

#include <string>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class PushButton;
}

class O_ComboBox;
class O_Custom_Grid;
class O_EDIT;
class O_Form;
class O_Text_EDIT;

class TDict_Search_Ctrls_Form : public platform::Form {
 public:
  static constexpr const char* Form_Id = "DICT_SEARCH_CTRLS_FORM";
  TDict_Search_Ctrls_Form(platform::Component* owner, O_Form& frm);

  O_Custom_Grid* Ctrls_Grid() const { return f_grid; }
  O_EDIT* User_Edit() const { return f_user; }
  O_ComboBox* Modules() const { return f_modules; }
  platform::PushButton* Load_Button() const { return f_load; }
  platform::PushButton* Process_Button() const { return f_process; }

  // The controls of the form, then the file's settings; 0.
  T_Result Load_Ctrls();
  // The rows ordered 1 or more written; 0 or the write's failure (shown). The file name written is
  // shown, or "Deleted".
  T_Result Process();
  // The row of the control named, 0 when none.
  int Row_Of(const std::string& ctrl_name) const;
  // The file the form reads and writes, for the module and user chosen.
  std::string Search_File() const;

 private:
  void Start();
  void Load_Ctrls_From_Form();
  void Load_Ctrls_From_Ini();
  T_Logic User_Valid();
  std::string Module_Id() const;
  O_Form& f_frm;
  bool f_super = false;
  T_Logic f_show_hidden = LOGIC_TRUE;
  O_EDIT* f_user = nullptr;  // children the form owns
  O_Text_EDIT* f_user_name = nullptr;
  O_ComboBox* f_modules = nullptr;
  platform::PushButton* f_load = nullptr;
  platform::PushButton* f_process = nullptr;
  O_Custom_Grid* f_grid = nullptr;
};

// Shown modally over the definition form; 0.
T_Result Show_Dict_Search_Ctrls_Form(O_Form& frm);

}  // namespace zyl
