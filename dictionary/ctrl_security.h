#pragma once

// Form-control security: an administrator switches single controls of a form off (or on) for a user
// or a group — a toolbar button, a button on the form, a page of a page control, an item of the form's
// or a grid's popup menu. The choices are rows of S_FORM_CTRL_SECURITY_TBL:
//
//   COMP_NO, FORM_NAME (the form's component name upper-cased, or a grid's full name), USER_NO (a user,
//   or a group when OBJ_TYPE is "G"), OBJ_TYPE ("U" / "G"), CTRL_NAME (a button's id, a page's or a
//   menu item's name), ACTION_ID ("ON_OFF"), ACTION_CHOICE ("0" none, "1" off, "2" on), MENU_ID
//   ("TAB", "BTN", "MENU": the kind of control, for the editor).
//
// When a form or a grid is activated, an O_Form_Ctrl_Security is created for it, reads the rows of
// the user and of the user's groups (merging them per control and action: the highest choice wins, so
// "on" for one group beats "off" for the user), applies them — pages hidden, buttons given their
// security action, menu items disabled — and is freed. What it changed stays on the form. Controls
// without a row keep their state.
//
// Forms and grids are built in higher layers: they are reached through the abstract classes below and
// those of dictionary/ctrl_services.h, which the form engine and the grid framework implement.

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/ctrl_services.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

class O_PopupMenu;
class o_popup_menu_item;

// ---------------------------------------------------------------------------------------------
// What control security asks of a form and a grid

// A page of a page control.
class O_Secured_Page {
 public:
  virtual ~O_Secured_Page() = default;
  // The page's component name.
  virtual std::string Name() const = 0;
  virtual bool Tab_Visible() const = 0;
  virtual void Tab_Visible(bool visible) = 0;
};

// What a form or a grid offers about its popup menu (items of Tag 10 are securable).
class O_Secured_Popup_Owner {
 public:
  virtual ~O_Secured_Popup_Owner() = default;
  // Nil without a popup menu. The owner keeps it.
  virtual O_PopupMenu* Popup_Menu() const = 0;
};

// A framework form, as control security sees it.
class O_Secured_Form : public O_Secured_Popup_Owner {
 public:
  // The form's component name.
  virtual std::string Name() const = 0;
  // The form's session id; empty when it has none of its own.
  virtual std::string session_id() const = 0;
  // Every page of every page control of the form, in order.
  virtual std::vector<O_Secured_Page*> Pages() const = 0;
  // The buttons of the form's toolbar panel, in order.
  virtual std::vector<O_custom_btn_Services*> Toolbar_Buttons() const = 0;
  // The buttons among the form's own components, in order.
  virtual std::vector<O_custom_btn_Services*> Component_Buttons() const = 0;
  // The sub-forms of the form that are framework forms.
  virtual std::vector<O_Secured_Form*> Sub_Forms() const = 0;
};

// A grid, as control security sees it.
class O_Secured_Grid : public O_Custom_Grid_Services, public O_Secured_Popup_Owner {
 public:
  // The grid's session id; empty when it has none of its own.
  virtual std::string session_id() const = 0;
  // Nil without a toolbar.
  virtual O_Grid_General_ToolBar_Services* ToolBar() const = 0;
};

// The tag of a popup menu item that control security may switch.
inline constexpr int SECURED_MENU_ITEM_TAG = 10;
// The only action the editor writes.
inline constexpr std::string_view SECURITY_ACTION_ON_OFF = "ON_OFF";

// ---------------------------------------------------------------------------------------------
// In-memory lists

class O_Security_Action : public O_Plain_Object {
 public:
  std::string Action_ID;
  T_Security_Action Action_Choice = T_Security_Action::saNon;
};

// Owns its entries. Action ids are compared trimmed and upper-cased.
class O_Security_Action_List : public O_Owned_List<O_Security_Action> {
 public:
  int Get_Index(std::string_view action_id) const;
  // Nil when absent.
  O_Security_Action* Get_Action(std::string_view action_id) const;
  O_Security_Action* Get_Item(int index) const { return get(index); }
  // A new entry (id as given) when none matches; otherwise the entry's choice is raised to the given
  // one when that is higher. The entry.
  O_Security_Action* Add_Action(std::string_view action_id, T_Security_Action choice);
};

class O_Ctrl_Security : public O_Plain_Object {
 public:
  std::string Ctrl_Name;  // upper-cased
  O_Security_Action_List Action_List;
};

// Owns its entries. Control names are compared upper-cased.
class O_Ctrl_Security_List : public O_Owned_List<O_Ctrl_Security> {
 public:
  O_Ctrl_Security* Get_Item(int index) const { return get(index); }
  int Get_Index(std::string_view name) const;
  // Nil when absent.
  O_Ctrl_Security* Get_Ctrl_Security(std::string_view name) const;
  // The control of that name (created with the upper-cased name when absent), then Add_Action on it.
  O_Ctrl_Security* Add_Ctrl_Action(std::string_view ctrl_name, std::string_view action_id,
                                   T_Security_Action choice);
};

// The integer of the choice text when the action id is "ON_OFF", 0 for any other action.
int security_action_choice(std::string_view action_id, std::string_view action_choice);

// ---------------------------------------------------------------------------------------------
// One activation of a form or a grid

class O_Form_Ctrl_Security : public O_Plain_Object {
 public:
  explicit O_Form_Ctrl_Security(O_Secured_Form* form) : Form(form) {}
  explicit O_Form_Ctrl_Security(O_Secured_Grid* grid) : Grid(grid) {}

  O_Secured_Form* Form = nullptr;  // not owned
  O_Secured_Grid* Grid = nullptr;  // not owned
  O_Ctrl_Security_List Ctrl_Security_List;

  // The form's session id, else the grid's, else the process's current session id.
  std::string session_id() const;
  // The name the rows are kept under: the grid's full name, or the form's name upper-cased.
  std::string Form_Name() const;

  // Empties the list and fills it with the rows of the user and of the user's groups in the
  // session's company. Nothing is read when the session has no S_FORM_CTRL_SECURITY_TBL, when there
  // is neither form nor grid, or when the form is not in the start list of forms with control
  // security. 0, or the code of a select that failed (the list then stays empty).
  T_Result Load_User_Data(std::string_view user_id);
  // Hides listed pages whose first action is off, then the buttons and menu items as below.
  void Set_Form_Security_Data();
  // Buttons of the grid's toolbar and items of its popup menu.
  void Set_Grid_Security_Data();
  // For every page whose tab is visible: a listed page whose first action is saOff loses its tab.
  void set_Form_Secured_pages();

 private:
  void Apply_Buttons(const std::vector<O_custom_btn_Services*>& buttons) const;
  void Apply_Menu_Items(const std::vector<o_popup_menu_item*>& items) const;
};

// Loads the user's rows for the form and applies them; the load's code (nothing applied on failure).
// The form engine calls it when a form is activated, with the session's user id.
T_Result apply_form_ctrl_security(std::string_view user_id, O_Secured_Form& form);
// The same for a grid, applying to its toolbar buttons and popup items.
T_Result apply_grid_ctrl_security(std::string_view user_id, O_Secured_Grid& grid);

// ---------------------------------------------------------------------------------------------
// Securable controls. A button is securable when it is visible and csSecured or csSecuredIfExist; a
// popup item when its tag is 10; every page is. Each adds to the list what is not in it yet.

T_Logic button_is_securable(const O_custom_btn_Services& button);
// The securable buttons of the form's toolbar panel, then those among the form's own components.
void collect_form_secured_buttons(const O_Secured_Form& form, std::vector<O_custom_btn_Services*>& list);
// collect_form_secured_buttons for the form, then for each of its framework sub-forms.
void collect_form_and_subform_buttons(const O_Secured_Form& form, std::vector<O_custom_btn_Services*>& list);
void collect_form_secured_menu_items(const O_Secured_Form& form, std::vector<o_popup_menu_item*>& list);
void collect_grid_secured_buttons(const O_Secured_Grid& grid, std::vector<O_custom_btn_Services*>& list);
void collect_grid_secured_menu_items(const O_Secured_Grid& grid, std::vector<o_popup_menu_item*>& list);

// ---------------------------------------------------------------------------------------------
// The editor's rows: the choices of one user or group for one form or grid in a company

struct T_Ctrl_Security_Row {
  std::string Ctrl_Name;
  std::string Menu_Id;  // the kind of control: "TAB", "BTN" or "MENU"
  int Choice = 0;       // 0 none, 1 off, 2 on
};

// The stored "ON_OFF" choices of the user or group (object type "U" or "G"; empty counts as "U"),
// by control name. 0, -1173 without the table, or the select's code.
T_Result load_ctrl_security_choices(std::string_view session_id, std::string_view comp_id,
                                    std::string_view form_name, std::string_view user_no,
                                    std::string_view obj_type, std::vector<T_Ctrl_Security_Row>& rows);
// Replaces them in one transaction: every row of that company, form and user or group is deleted and
// the rows whose choice is off or on are written; then the form joins the start list of forms with
// control security, so its next activation reads them. 0, -1173 without the table (nothing
// written), or the failing write's code (nothing changed).
T_Result save_ctrl_security_choices(std::string_view session_id, std::string_view comp_id,
                                    std::string_view form_name, std::string_view user_no,
                                    std::string_view obj_type, const std::vector<T_Ctrl_Security_Row>& rows);

}  // namespace zyl
