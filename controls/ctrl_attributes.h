#pragma once

// Per-user control attributes: rows of S_CTRL_ATTR_TBL, one per company, form, control and user
// ("NO" for every user), that change a control's caption, mode, default value and logging without
// changing the form's design; and the control-properties dialog that edits one row.
//
// Only administrators change them. The right-click menu offers the dialog to administrators only,
// and the dialog checks the administrator again when it opens and again when it saves, so a menu
// built before the user's rights changed cannot be used to write a row.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class ComboBox;
class PushButton;
}  // namespace platform

class O_CHECKBOX;
class O_CustomControl;
class O_Flds;
class O_PreEDIT;

inline constexpr std::string_view Ctrl_Attr_Table = "S_CTRL_ATTR_TBL";
// The user id of a row that applies to every user.
inline constexpr std::string_view All_Users_Id = "NO";
// Not an administrator (the dialog refuses to open or to save).
inline constexpr T_Result Err_Not_Admin = -1088;

// The search setting of a row: true and the text when S_PARAM holds a SEARCH_STATUS entry; false
// when the row has none (then the control's search button stays as it is).
bool Read_Search_Status(const O_Flds& row, std::string& status);

// The values of one row as the dialog edits them.
struct T_Ctrl_Attr {
  std::string acaption, lcaption;
  std::string mode;  // "", "D" or "H"
  std::string default_value;
  T_Logic force_default = LOGIC_FALSE;
  T_Logic save2dict_trans = LOGIC_FALSE;
  T_Logic save_trans_log = LOGIC_FALSE;
  std::string search_status;  // stored only in a row of one user
};

// The key of a row: the session's company, the form name, the control name, the user id or "NO".
std::unique_ptr<O_Flds> Ctrl_Attr_Key(std::string_view session_id, std::string_view form_name,
                                      std::string_view ctrl_name, std::string_view user_id);
// Reads the row of the key into `row`; 0, or the read's error (a missing row is the database's
// "not found" answer).
T_Result Read_Ctrl_Attr(std::string_view session_id, const O_Flds& key, O_Flds& row);
// Writes the row by insert-or-update on its key; refused with Err_Not_Admin unless the session's
// user is an administrator.
T_Result Save_Ctrl_Attr(std::string_view session_id, std::string_view module_id, const O_Flds& key,
                        const T_Ctrl_Attr& values);

// The name of the kind as rows store it in CTRL_TYPE of S_PARAM ("IS_EDIT", "IS_PAGE" ...); empty
// for a value outside the kinds. Control_Type_Of is its inverse (IS_NONE for an unknown name).
std::string Control_Type_Name(T_Control_Type type);
T_Control_Type Control_Type_Of(std::string_view name);

// One line of a form's attribute editor as it is stored: the element's name, its kind, the values,
// its place in the form's printed list and its width.
struct T_Ctrl_Attr_Line {
  std::string name;
  T_Control_Type type = T_Control_Type::IS_NONE;
  T_Ctrl_Attr values;
  int prn_order = 0;
  int width = 0;
};

// The rows of the company's form for the user ("NO": every user), CHANGED "1" only.
std::vector<std::unique_ptr<O_Flds>> Read_Form_Ctrl_Attrs(std::string_view session_id, std::string_view form_name,
                                                          std::string_view user_id);
// Replaces the rows of the company's form for the user by the lines, each a row with CHANGED "1"
// and S_PARAM holding S_SAVE_TRANS_LOG and CTRL_TYPE; then the company's rows of the form whose
// CHANGED is not "1" go, whoever's. One unit of work; after it the form joins the forms with control
// attributes (add_ctrl_attr_form), so it applies them from its next opening. These rows change how
// every user's form behaves: ADMIN_ONLY unless an administrator or a super user of the module.
T_Result Save_Form_Ctrl_Attrs(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                              const std::vector<T_Ctrl_Attr_Line>& lines);

// The control-properties dialog ("O_CTRL_PROP_FORM").
class To_ctrl_prop_form : public platform::Form {
 public:
  To_ctrl_prop_form(std::string_view session_id, T_Language language, O_CustomControl& control,
                    std::string_view form_name);
  ~To_ctrl_prop_form() override;

  O_PreEDIT* USER_ID = nullptr;
  O_PreEDIT* USER_NAME_CTRL = nullptr;
  O_PreEDIT* CTRL_CAPTION = nullptr;
  platform::ComboBox* CTRL_MODE = nullptr;
  O_PreEDIT* DEFAULT_VALUE = nullptr;
  O_CHECKBOX* FORCE_DEFAULT = nullptr;
  O_CHECKBOX* SAVE2DICT_TRANS = nullptr;
  O_CHECKBOX* SAVE_TRANS_LOG = nullptr;
  platform::ComboBox* SEARCH_STATUS = nullptr;
  platform::PushButton* Process_Button = nullptr;

  // The user id was validated with a changed value: the row of the key is shown when it exists.
  void User_Id_Changed();
  // The process button: the row is written; 0 closes the dialog, an error keeps it open.
  T_Result Process();
  T_Result Last_Result() const { return f_result; }
  T_Language Language() const { return f_lang; }

 private:
  void Layout();
  std::unique_ptr<O_Flds> Key() const;
  std::string f_session_id;
  T_Language f_lang;
  O_CustomControl* f_ctrl;
  std::string f_form_name;
  T_Result f_result = 0;
};

// Opens the dialog for a control on a form, modally, for an administrator; answers the dialog's
// result (Err_Not_Admin for anyone else, 0 when the control is on no form).
T_Result Open_Ctrl_Prop_Form(O_CustomControl& control);

}  // namespace zyl
