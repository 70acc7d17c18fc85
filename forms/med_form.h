#pragma once

// The dictionary-bound form level `O_MedForm`, between the common form and the data-entry form (the
// search form derives from it too). It binds a form to one dictionary entry and one master table,
// finds the key controls, and applies the per-user form attributes (S_FORM_ATTR_TBL: print after
// add or modify, confirm before printing, default printer, change logging) and control attributes
// (S_CTRL_ATTR_TBL).
//
// Attribute rows are picked by an explicit precedence, never by the order a sort happens to give:
// the all-users row ("NO") first, then the user's own row, then (form attributes only) the row kept
// for this computer (REC_OWNER "1"); a later row overrides what an earlier one set. So a user's row
// always beats the all-users row, whatever the user ids sort like.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/custom_buttons.h"
#include "forms/form_registry.h"
#include "forms/pre_form.h"

namespace zyl {

class O_Control;
class O_Table_Info;

// The precedence rank of an attribute row for a user on a computer: 0 all users ("NO"), 1 the user,
// 2 the computer's row (REC_OWNER "1" under the computer name); -1 for a row of someone else.
int Attr_Row_Rank(const O_Flds& row, std::string_view user_id, std::string_view machine);
// The rows in the order they are applied (stable among equal ranks); rows of others are dropped.
std::vector<const O_Flds*> Order_Attr_Rows(const std::vector<std::unique_ptr<O_Flds>>& rows,
                                           std::string_view user_id, std::string_view machine);

class O_MedForm;

// The administration entries of a form's context menu open forms of later subsystems: the form
// attributes ("PROPERTY"), the form security and form-menu security forms ("FORM_SECURITY",
// "FORM_MENU_SECURITY") and, on definition forms, the user-data and object-data security forms
// ("USER_DATA_SEC", "OBJ_DATA_SEC"). The opener is one hook, installed by the program's start-up
// with the other services once those forms exist; until then each entry says, in the form's
// language, that it is not available in this version, and answers FORM_ENTRY_NOT_AVAILABLE.
using T_Form_Admin_Opener = std::function<T_Result(O_MedForm& form, std::string_view entry_id)>;
void Set_Form_Admin_Opener(T_Form_Admin_Opener opener);
// One entry's own opener (the alarm definitions "FORM_ALARM" of the messaging subsystem), asked
// before the general one, so that subsystems install their entries side by side; empty removes it.
void Set_Form_Admin_Entry_Opener(std::string_view entry_id, T_Form_Admin_Opener opener);
// Whether an entry has an opener of its own.
bool Form_Admin_Entry_Installed(std::string_view entry_id);
inline constexpr T_Result FORM_ENTRY_NOT_AVAILABLE = -5;
// Says, in the form's language, that what the user asked for is not available in this version (a
// form of a later subsystem, a command whose feature this program does not have yet); nothing on a
// hidden form.
void Show_Not_Available(const o_preForm& form);
// The same in a language, for what no form is open for (a menu item whose form is not built yet).
void Show_Not_Available(T_Language language);
// Runs an administration entry for the form: -1088 for a user who is not (or no longer) an
// administrator, else the opener's answer.
T_Result Open_Form_Admin_Entry(O_MedForm& form, std::string_view entry_id);

class O_MedForm : public o_preForm {
 public:
  explicit O_MedForm(platform::Component* owner, T_Access_Type access = T_Access_Type::READ_WRITE_ACCESS);
  ~O_MedForm() override;

  // --- dictionary and master table
  virtual std::string Dict_ID() const { return FDict_ID; }
  virtual void Dict_ID(std::string_view id);
  virtual O_Table_Info* Master_Table_Info() const;
  virtual void Master_Table_Info(O_Table_Info* table);
  const std::string& Master_Table_Info_name() const { return F_Master_Table_Info_name; }
  void Master_Table_Info_name(std::string_view name) { F_Master_Table_Info_name = name; }
  // The registered table of the master table's name for the session; nil without a name.
  virtual O_Table_Info* Find_Master_Table_Info() const;
  T_Logic Use_Distr() const { return F_Use_Distr; }
  void Use_Distr(T_Logic v) { F_Use_Distr = v; }

  // --- key controls
  // The controls of key order above 0 sorted by key order; without any, the control bound to the
  // form's dictionary alone.
  std::vector<O_Control*> Form_Key_Controls() const;
  // The last key control; nil when none.
  O_Control* Key_Control() const;
  T_Logic Is_Control_Key(const O_CustomControl& c) const;

  // --- attributes
  // Reads the form-attribute rows of the form for the session's user and this computer and applies
  // them by precedence; nothing for system forms, with f_no_ctrl_attr, or when the table is missing.
  virtual T_Result Load_Form_Attr();
  // Reads the control-attribute rows (CHANGED "1") and applies them by precedence; the rows are
  // kept for the two operations below.
  virtual T_Result Reload_Ctrls_Attr();
  // The controls given (an added sub-form's) take the kept rows of this form naming them, read first for the session's user when they were never read; nothing for system
  // forms or with f_no_ctrl_attr.
  T_Result Load_Ctrls_Attr(O_Controls& controls) override;
  // One control takes the row that names it (the user's own over the all-users row), from the kept
  // rows; "1" when a row was applied.
  T_Logic Load_ACtrl_Attr(O_CustomControl& control);
  // The machine name the form-attribute rows are matched against (the computer's name by default).
  std::string Machine_Name;

  bool f_no_ctrl_attr = false;
  bool f_no_form_security = false;
  T_Logic F_Prn_Add = LOGIC_FALSE;
  T_Logic F_Prn_Mod = LOGIC_FALSE;
  T_Logic F_Prn_Confirm = LOGIC_FALSE;
  std::string Default_Printer;
  // ";"-separated control names the form's plain print leaves out, or prints although hidden.
  std::string F_Prn_Hidden_Ctrls;
  std::string F_Prn_Visible_Ctrls;
  // Change logging: 0 none, 1 every saved value, 2 only controls whose own flag asks.
  int F_Save_changes = 0;
  T_Form_Operation current_form_op() const { return f_current_form_op; }

  T_Result Activate_Form() override;
  // The definition files were read (once per form), and the sections they skipped, which
  // Tell_Frm_Refusals says once the form has started.
  bool F_Frm_Read = false;
  T_Strings F_Frm_Refused;
  void Tell_Frm_Refusals();
  // A report criteria form: its definition file also lists, in the section ADVANCE_BTN_SEC (key
  // DICT), the dictionaries its advanced search offers, which it is handed.
  virtual bool Is_Report_Criteria_Form() const { return false; }
  virtual void fill_Advanced_filter_list(const T_Strings& dict_ids) { (void)dict_ids; }
  // The administrator's control-security editor of this form ("FORM_SECURITY"), modally: the
  // controls it secures when it is activated, for a user or group to switch on or off.
  T_Result Show_Form_Ctrl_Security();

  // The administration entries of the context menu (administrators only; shown disabled to others):
  // "PROPERTY", "CTRL_ATTRIBUTES" (unless f_no_ctrl_attr; the control-properties dialog of the
  // control in focus, else of the key control), then "FORM_SECURITY" and "FORM_MENU_SECURITY"
  // between separators, and on definition forms "USER_DATA_SEC" and "OBJ_DATA_SEC".
  void Add_Form_Admin_Items();
  // The control the "CTRL_ATTRIBUTES" entry edits: the focused data control, else the key control,
  // else the first data control of the form; nil when the form has none.
  O_CustomControl* Ctrl_Attr_Target() const;
  // The dictionary controls of the key control's dictionary: its S_CTRL_ATTR_TBL rows (FORM_NAME the
  // dictionary id) replaced by one all-users row per control bound to a dictionary (CTRL_NAME that
  // dictionary's id), in one transaction; 0 without a key dictionary, else the first failure.
  T_Result Save_Form_Dict_Ctrls();
  // The popup items named by the attribute rows hidden or disabled; run once the menu is built.
  void Apply_Menu_Attrs();

 protected:
  void Set_Form_Defaults() override;
  T_Form_Operation f_current_form_op = T_Form_Operation::foNone;

 private:
  // The rows of the form in an attribute table for the users given (CHANGED as given, when given).
  std::vector<std::unique_ptr<O_Flds>> Read_Attr_Rows(std::string_view table, std::string_view changed,
                                                      const std::vector<std::string>& users) const;
  void Apply_Form_Attr_Row(const O_Flds& row);
  void Apply_Ctrl_Attr_Row(const O_Flds& row);
  // What control security secures on this form: its toolbar and its sub-forms with theirs (the
  // views of the toolbar buttons live in `keep`).
  T_Secured_Form_Parts Secured_Parts(std::vector<std::unique_ptr<O_custom_btn_Services>>& keep) const;
  // Buttons, tab sheets and popup items named by attribute rows (CTRL_TYPE IS_BUTTON, IS_PAGE,
  // IS_MENU in S_PARAM): the mode of the last row applied for each name, "H" hidden or "D" disabled
  // (any other mode leaves the item as designed).
  struct T_Item_Attr {
    T_Control_Type Type;
    std::string Mode;
  };
  std::vector<std::pair<std::string, T_Item_Attr>> f_item_attrs;
  void Apply_Item_Attrs();
  // The rows Reload_Ctrls_Attr read, in the order they apply; f_ctrl_attr_read once they were read.
  std::vector<std::unique_ptr<O_Flds>> f_ctrl_attr_rows;
  bool f_ctrl_attr_read = false;
  T_Result Read_Ctrl_Attr_Rows();
  void Apply_Ctrl_Row_To(const O_Flds& row, O_CustomControl& control);

  std::string FDict_ID;
  O_Table_Info* F_Master_Table_Info = nullptr;  // not owned: the registry owns it
  std::string F_Master_Table_Info_name;
  T_Logic F_Use_Distr = LOGIC_FALSE;
};

// A dictionary's administration entry ("Code formating", "Dictionary properties", "Additional
// data"): the form F, registered as `form_id`, opened over the dictionary of `form`, in its session
// and language; FORM_ENTRY_NOT_AVAILABLE when no such form is registered.
template <class F>
T_Result Open_Dict_Admin_Form(O_MedForm& form, std::string_view form_id) {
  auto* f = dynamic_cast<F*>(Create_Form_By_Id(form_id));
  if (f == nullptr) return FORM_ENTRY_NOT_AVAILABLE;
  f->session_id(form.session_id());
  f->Language(form.Language());
  f->Open_For_Dict(form.Dict_ID());
  f->Start_Form(f);
  f->show();
  return 0;
}

}  // namespace zyl
