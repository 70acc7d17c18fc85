#pragma once

// The control-security editor of a form or a grid ("FORM_CTRL_SECURITY"): an administrator picks a
// normal user or a group and switches each securable control on or off for them: a grid's toolbar
// buttons and popup items, or a form's pages, its own, its toolbar's and its sub-forms' buttons and
// its popup items (whatever the form hands to control security). The choices are the rows of
// S_FORM_CTRL_SECURITY_TBL kept under the grid's full name or the form's name; the form or grid reads
// them back each time it is activated.
//
// It is a plain platform form shown through the modal host (the grid layer stands below the form
// engine), opened from the grid's administrator popup item or the form's "Form Secrity" entry.
// Processing asks again whether the session's user is an administrator (a menu item's state is no
// guard), and replaces the rows of the chosen user or group in one transaction: a control left at
// "none" keeps no row.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

class O_Combo_Column;
class O_Column;
class O_Image_Column;
class O_Custom_Grid;
class O_EDIT;
class O_Secured_Form;
class O_Text_EDIT;
class o_radiogroupbox;

namespace platform {
class Label;
class PushButton;
}  // namespace platform

class TForm_Ctrl_Security : public platform::Form {
 public:
  TForm_Ctrl_Security(platform::Component* owner, O_Custom_Grid& grid);
  // A form's editor: the form as control security sees it (it must outlive the editor), the session
  // and the language of the form.
  TForm_Ctrl_Security(platform::Component* owner, O_Secured_Form& form, std::string_view session_id,
                      T_Language language);
  ~TForm_Ctrl_Security() override;

  static constexpr const char* Form_Id = "FORM_CTRL_SECURITY";
  O_Custom_Grid* Grid = nullptr;    // not owned: the grid being edited, or none
  O_Secured_Form* Form = nullptr;   // not owned: the form being edited, or none
  // The name the rows are kept under: the grid's full name, or the form's name upper-cased.
  std::string Form_Name() const;

  // The kind of security object: "U" a user, "G" a group. Changing it empties the code and the list.
  void Obj_Type(std::string_view type);
  std::string Obj_Type() const;
  // Takes a user or group code as its box's check does: an unknown code is refused (-1038 shown, the
  // list left as it was); a user or group that is not of the normal type is listed but cannot be
  // processed (-1250 shown). 0, or the code shown.
  T_Result Take_User_No(std::string_view code);
  // Lists the grid's securable buttons and popup items with the choices stored for the user or group.
  void Load_Ctrls();
  // Replaces the user's or group's rows by the listed choices. -1088 for a user who is no
  // administrator, -1250 for an object that is not a normal user, -1173 without the table; else the
  // save's code. The code is shown; on success the dialog closes.
  T_Result Process();
  bool Process_Enabled() const;
  const platform::PushButton* Process_Button() const { return f_process; }

  // The listed controls.
  O_Custom_Grid& Ctrls_Grid() const { return *f_grid; }
  // The row of a control; 0 when it is not listed.
  int Row_Of(std::string_view ctrl_name) const;
  // A row's choice: 0 none, 1 off, 2 on.
  int Choice(int row) const;
  void Choice(int row, int choice);
  std::string Ctrl_Caption(int row) const;
  std::string Ctrl_Kind(int row) const;  // "TAB", "BTN" or "MENU"

  // Captions, the list's headers and the process button in the language.
  void Apply_Language(T_Language language);

 private:
  void Build(T_Language language);
  T_Result Show_Result(T_Result code) const;
  std::string f_session;        // the grid's or the form's session
  T_Language f_language = T_Language::LATIN;
  std::string f_user_no;        // the code taken
  std::string f_user_type;      // its type letter
  O_EDIT* f_user_no_edit = nullptr;
  O_Text_EDIT* f_user_name = nullptr;
  O_Text_EDIT* f_user_type_box = nullptr;
  o_radiogroupbox* f_obj_type = nullptr;
  O_Custom_Grid* f_grid = nullptr;
  O_Column *f_name_col = nullptr, *f_caption_col = nullptr, *f_kind_col = nullptr, *f_class_col = nullptr;
  O_Combo_Column* f_choice_col = nullptr;
  O_Image_Column* f_glyph_col = nullptr;
  platform::PushButton* f_process = nullptr;
};

// Open the editor for the grid (in its language) or the form, modally, and free it.
void show_grid_ctrl_security(O_Custom_Grid& grid);
void show_form_ctrl_security(O_Secured_Form& form, std::string_view session_id, T_Language language);

}  // namespace zyl
