#pragma once

// What the data-bound controls (and the grids above them) ask of the form that holds them.
//
// The form engine lives above this layer, so the controls cannot name its classes. Instead the form
// engine's root form class derives from both `platform::Form` and `O_Form_Services` and implements
// the operations below; a control finds the services of its form through its parent chain
// (`Get_Parent_Abs_Form`, `Get_Control_PreForm`, `Get_Control_O_Form`). A form kind answers only what
// it is: the operations of the data-entry form (`RecExist`, the key and foreign-key checks ...) have
// neutral answers here, which the data-entry form overrides, and the controls ask `Is_O_Form` before
// they rely on them, as they asked "is the holding form an O_Form" before.
//
// Nothing here owns the objects it hands out. Every operation runs on the user-interface thread.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Control;
class Form;
class Graphic;
class PopupMenu;
class WinControl;
}  // namespace platform

class O_Controls;
class O_CustomControl;
class O_Flds;
class O_Table_Info;
class TSegment_Data;

// A form's own data that its controls read (created by the form on first use). A form engine that
// keeps a larger record of its own derives that record from this one and answers it from
// `form_data()` with the derived type (a covariant return).
struct o_form_data {
  std::string f_Module_Id;      // the form's module id
  std::string owner_module_id;  // the module that opened the form
  std::string session_id;       // the form's session
};

class O_Form_Services {
 public:
  virtual ~O_Form_Services() = default;

  // --- what kind of form this is (ftAbs_Form for the root, ftPre_Form, ftO_Form, ftDE_Form ...)
  virtual T_Form_Type Form_Type() const = 0;
  // o_preForm and every form built on it.
  bool Is_PreForm() const { return Form_Type() != T_Form_Type::ftAbs_Form; }
  // The form engine's data form (O_Form) and every form built on it: the data-entry, process and
  // report criteria forms. Their controls and grids reach the form's checks, calculations and
  // changed flag through it.
  bool Is_O_Form() const {
    const T_Form_Type t = Form_Type();
    return t == T_Form_Type::ftO_Form || t == T_Form_Type::ftDE_Form || t == T_Form_Type::ftP_Form ||
           t == T_Form_Type::ftRQ_Form;
  }
  bool Is_DE_Form() const { return Form_Type() == T_Form_Type::ftDE_Form; }
  // The platform form that implements these services.
  virtual platform::Form& Platform_Form() = 0;

  // --- o_Abs_form
  virtual o_form_data& form_data() = 0;
  virtual void Add_Form_State(T_Form_Operation state) = 0;
  virtual void Remove_Form_State(T_Form_Operation state) = 0;
  // "1" while the state is set.
  virtual T_Logic Running_State(T_Form_Operation state) const = 0;
  // True while the form works without being shown.
  virtual bool in_hidden_state() const = 0;
  // Controls on the form offer no properties menu when set.
  virtual bool F_no_popup_menu() const { return false; }
  // The form's popup menu, which controls outside grids take (null when none).
  virtual platform::PopupMenu* Form_Popup_Menu() const { return nullptr; }
  // The form's background picture (page controls and trees on it show it too); nil when none.
  virtual const platform::Graphic* Background_Picture() const { return nullptr; }

  // --- U_Abs_form
  // The form itself, or the form that holds it when it is shown inside another (a sub-form).
  virtual O_Form_Services& Main_Form() { return *this; }
  // The focused control (the main form's when the form is shown in the main area); never a form.
  virtual platform::WinControl* Get_Active_Control() const = 0;
  // A data control of the form by component name or control id (any case); null when none.
  virtual O_CustomControl* Get_Control(std::string_view id) const = 0;
  // Moves the focus to the control after (forward) or before the given one in tab order, and
  // remembers the direction.
  virtual void GoNextControlOf(platform::WinControl* control, bool forward) = 0;
  // The direction in which the focus last moved through the tab order.
  virtual bool Last_Move_Forward() const = 0;
  // The control that could not be entered (the start of a run of refusals), null when none.
  virtual platform::WinControl* Controled_Not_Entered() const = 0;
  // Remembers the form's active control as the control that could not be entered.
  virtual void Set_Controled_Not_Entered() = 0;
  virtual void Clear_Controled_Not_Entered() = 0;
  // The form's own click handling, after a control's click.
  virtual void Form_Click() {}

  // --- o_preForm
  // The form's list of data-bound controls (F_Form_Controls).
  virtual O_Controls& Get_Controls() = 0;
  // The form's control of that id, else its grid column of that id; null when none.
  virtual O_CustomControl* Get_CustomControl(std::string_view id) const = 0;
  virtual T_Logic DataChanged() const = 0;
  virtual void DataChanged(T_Logic changed) = 0;
  // Shows the message of a non-zero code in the form's language; "1" when the code is 0.
  virtual T_Logic Execute_Error(T_Result code) = 0;
  // Starts the form once (every data control gets on_activate_form exactly once).
  virtual void Start_Form() = 0;
  // A system form keeps no record-in-use locks.
  virtual bool Is_System_Form() const { return false; }
  // Releases this program instance's record-in-use lock of the dictionary for this form
  // (Release_Record_Lock with the form's session and name): 0, or the error number.
  virtual T_Result Release_Record_Lock(std::string_view dict_id) { return 0; }

  // --- O_Form (neutral answers for the other kinds)
  // The form's own table (its table-information slot); null when none.
  virtual O_Table_Info* Form_Table_Info() const { return nullptr; }
  // "1" while the shown record exists in the form's table.
  virtual T_Logic RecExist() const { return LOGIC_FALSE; }
  // "1" when the shown record has transactions.
  virtual T_Logic F_Has_Transaction() const { return LOGIC_FALSE; }
  // "1" when the control is the last of the form's key controls.
  virtual T_Logic Is_Key_Control(const O_CustomControl& control) const { return LOGIC_FALSE; }
  // The name of the form's date control (the document date): only the closing date is checked on it.
  virtual std::string Date_Ctrl_Id() const { return {}; }
  // The form shows a background picture: its edits let it show through.
  virtual bool Has_Background_Picture() const { return false; }
  // The foreign-key check of the control's code against its dictionary (0 when valid), filling
  // `tbl_flds` with the found record when given.
  virtual T_Result Valid_Foreign_Id(O_CustomControl& control, T_Logic must_exist, O_Flds* tbl_flds) {
    return 0;
  }
  // The "from" and "to" codes of a range: an empty code with must_exist "1" becomes the first
  // (last) code of the control's master table. 0 when valid.
  virtual T_Result Valid_first_Id(O_CustomControl& control, T_Logic must_exist) { return 0; }
  virtual T_Result Valid_last_Id(O_CustomControl& control, T_Logic must_exist) { return 0; }
  // The control's filter event, then the control validated as the form's key. 0 when valid.
  virtual T_Result Valid_Id(O_CustomControl& control) { return 0; }
  // The foreign-key check of a grid cell (the column is a grid column) against its column's
  // dictionary: the typed code may be corrected and the row's cells filled from the code's row.
  // 0 when valid.
  virtual T_Result Valid_Cell_Id(O_CustomControl& column, int row) { return 0; }
  // The focused control validated even when unchanged ("1" when it passes or nothing is focused).
  virtual T_Logic force_Valid_current_Control() { return LOGIC_TRUE; }
  // The approval fields stamped on what the form saves ("S_APPROVED", "CLOSE_LEVEL") when the
  // form's record is under an approval rule; nothing otherwise.
  virtual void set_approve_flds(O_Flds& record) {}
  // Recomputes, for the row, the controls whose expressions use the control's id; -1 when no
  // calculation uses it.
  virtual int Calc_Exp_Ctrl(O_CustomControl& control, int row) { return -1; }
  // The data-entry form's segment dialog of its segmented key (null when none): Ctrl+Space in the
  // key control composes the code in it rather than in a dialog of its own.
  virtual TSegment_Data* Segments_Data_Form() const { return nullptr; }
  // After a code control of a data-entry form validated: the form fills its segment, level and name
  // controls from the code.
  virtual void Copy_Segments2Additional(O_CustomControl& control) {}
};

// The services of the form that holds the control (up its parent chain), null when the holding
// form is not a framework form.
O_Form_Services* Get_Parent_Abs_Form(const platform::Control* control);
// The services of a platform form, null when it is not a framework form.
O_Form_Services* Form_Services_Of(platform::Form* form);
// The form that holds a control; the application's active form for null.
platform::Form* Get_Control_Form(const platform::Control* control);
// The framework form that holds the control, or its main form when it is a sub-form; null when none.
O_Form_Services* Get_Control_Main_Form(const platform::Control* control);
// The holding form when it is an o_preForm (or built on one); null otherwise.
O_Form_Services* Get_Control_PreForm(const platform::Control* control);
// The holding form when it is an O_Form (or built on one); null otherwise.
O_Form_Services* Get_Control_O_Form(const platform::Control* control);

}  // namespace zyl
