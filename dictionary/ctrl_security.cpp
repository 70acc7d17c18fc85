/*
 * Turns stored per-control choices into changes on a live form or grid, and lets an editor read
 * and replace those choices. On activation, a short-lived O_Form_Ctrl_Security loads the rows of a
 * user and of the user's groups into a two-level list, control then action. It then collects the
 * form's or grid's securable controls and looks each one up by name in that list. Loading must
 * come before applying, since the apply steps read only the list. The editor functions at the end
 * work on the table directly, and a successful save registers the form so that later activations
 * query its rows.
 */
#include "dictionary/ctrl_security.h"

#include <algorithm>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_lists.h"
#include "dictionary/menus.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The SQL texts below spell this table name out again with a leading &, so a rename has to reach
// them too.
constexpr std::string_view kCtrlSecurityTbl = "S_FORM_CTRL_SECURITY_TBL";

// Compares pointers, not names: two buttons with the same id both stay in the list. Null is
// dropped here, which lets the Apply_ methods dereference their items unchecked. First-seen order
// is kept.
template <typename T>
void Add_Not_Listed(std::vector<T*>& list, T* item) {
  if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The stored choice as an action: a number outside none / off / on counts as none.
T_Security_Action Choice_Of(int number) {
  switch (number) {
    case 1:
      return T_Security_Action::saOff;
    case 2:
      return T_Security_Action::saOn;
    default:
      return T_Security_Action::saNon;
  }
}

// Takes the base class that forms and grids share, so one loop serves both.
void Collect_Menu_Items(const O_Secured_Popup_Owner& owner, std::vector<o_popup_menu_item*>& list) {
  const O_PopupMenu* menu = owner.Popup_Menu();
  if (menu == nullptr) return;
  for (int i = 0; i < menu->Count(); ++i) {
    o_popup_menu_item* item = menu->get_item(i);
    if (item != nullptr && item->Tag == SECURED_MENU_ITEM_TAG) Add_Not_Listed(list, item);
  }
}

void Add_Securable(const std::vector<O_custom_btn_Services*>& buttons,
                   std::vector<O_custom_btn_Services*>& list) {
  for (O_custom_btn_Services* button : buttons)
    if (button != nullptr && button_is_securable(*button) == LOGIC_TRUE) Add_Not_Listed(list, button);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lists

int O_Security_Action_List::Get_Index(std::string_view action_id) const {
  // Stored ids keep the spelling they were added with, so both sides are normalized on each
  // comparison: "on_off" finds an entry stored as "ON_OFF".
  const std::string key = Key_Text(action_id);
  for (int i = 0; i < count(); ++i)
    if (Key_Text(get(i)->Action_ID) == key) return i;
  return -1;
}

O_Security_Action* O_Security_Action_List::Get_Action(std::string_view action_id) const {
  const int index = Get_Index(action_id);
  return index < 0 ? nullptr : get(index);
}

O_Security_Action* O_Security_Action_List::Add_Action(std::string_view action_id, T_Security_Action choice) {
  if (O_Security_Action* found = Get_Action(action_id)) {
    // The merge compares the enumerators' numeric values, so their order decides which choice
    // wins. Reordering T_Security_Action would change the effective rights. An equal or lower
    // choice leaves the entry alone, so the order in which rows arrive does not matter.
    if (static_cast<int>(choice) > static_cast<int>(found->Action_Choice)) found->Action_Choice = choice;
    return found;
  }
  // The list takes ownership through add_item; the returned pointer is only borrowed.
  auto* action = new O_Security_Action;
  action->Action_ID = std::string(action_id);
  action->Action_Choice = choice;
  add_item(action);
  return action;
}

int O_Ctrl_Security_List::Get_Index(std::string_view name) const {
  const std::string key = Key_Text(name);
  // Only the searched name is normalized here. This works because Add_Ctrl_Action stores Ctrl_Name
  // already passed through Key_Text; an entry added with a raw name could be missed.
  for (int i = 0; i < count(); ++i)
    if (get(i)->Ctrl_Name == key) return i;
  return -1;
}

O_Ctrl_Security* O_Ctrl_Security_List::Get_Ctrl_Security(std::string_view name) const {
  const int index = Get_Index(name);
  return index < 0 ? nullptr : get(index);
}

O_Ctrl_Security* O_Ctrl_Security_List::Add_Ctrl_Action(std::string_view ctrl_name, std::string_view action_id,
                                                       T_Security_Action choice) {
  O_Ctrl_Security* ctrl = Get_Ctrl_Security(ctrl_name);
  if (ctrl == nullptr) {
    ctrl = new O_Ctrl_Security;
    ctrl->Ctrl_Name = Key_Text(ctrl_name);
    add_item(ctrl);
  }
  // Runs for new and existing controls alike, so a control created here has at least one action,
  // and repeated rows merge instead of piling up.
  ctrl->Action_List.Add_Action(action_id, choice);
  return ctrl;
}

int security_action_choice(std::string_view action_id, std::string_view action_choice) {
  // Any other action yields 0, which Choice_Of later turns into saNon.
  if (Key_Text(action_id) != SECURITY_ACTION_ON_OFF) return 0;
  return static_cast<int>(Text2Int(action_choice));
}

// ---------------------------------------------------------------------------------------------
// Securable controls

T_Logic button_is_securable(const O_custom_btn_Services& button) {
  // Visibility is read at the moment of collecting, so a button hidden by then is left out and
  // receives no security action.
  return Boolean2Logic(button.Visible() && (button.Ctrl_Security == T_Ctrl_Security::csSecured ||
                                            button.Ctrl_Security == T_Ctrl_Security::csSecuredIfExist));
}

void collect_form_secured_buttons(const O_Secured_Form& form, std::vector<O_custom_btn_Services*>& list) {
  Add_Securable(form.Toolbar_Buttons(), list);
  Add_Securable(form.Component_Buttons(), list);
}

// Goes one level down: the sub-forms' own sub-forms are not visited. Sub-form buttons are later
// matched against the rows loaded for the outer form, not rows under the sub-form's name.
void collect_form_and_subform_buttons(const O_Secured_Form& form, std::vector<O_custom_btn_Services*>& list) {
  collect_form_secured_buttons(form, list);
  for (const O_Secured_Form* sub_form : form.Sub_Forms())
    if (sub_form != nullptr) collect_form_secured_buttons(*sub_form, list);
}

void collect_form_secured_menu_items(const O_Secured_Form& form, std::vector<o_popup_menu_item*>& list) {
  Collect_Menu_Items(form, list);
}

void collect_grid_secured_buttons(const O_Secured_Grid& grid, std::vector<O_custom_btn_Services*>& list) {
  const O_Grid_General_ToolBar_Services* toolbar = grid.ToolBar();
  if (toolbar == nullptr) return;
  std::vector<O_custom_btn_Services*> buttons;
  // Null entries may enter this temporary list; Add_Securable filters them out.
  for (int i = 0; i < toolbar->Count(); ++i) buttons.push_back(toolbar->Get_Button(i));
  Add_Securable(buttons, list);
}

void collect_grid_secured_menu_items(const O_Secured_Grid& grid, std::vector<o_popup_menu_item*>& list) {
  Collect_Menu_Items(grid, list);
}

// ---------------------------------------------------------------------------------------------
// One activation

std::string O_Form_Ctrl_Security::session_id() const {
  // An empty id counts as absent and falls through to the next source. The constructors set either
  // Form or Grid, so normally one of these two blocks applies.
  if (Form != nullptr) {
    if (std::string id = Form->session_id(); !id.empty()) return id;
  }
  if (Grid != nullptr) {
    if (std::string id = Grid->session_id(); !id.empty()) return id;
  }
  return Current_Session_Id();
}

std::string O_Form_Ctrl_Security::Form_Name() const {
  if (Grid != nullptr) return Grid->Grid_Full_Name();
  // The editor keeps a form's rows under its upper-cased name; asking with the name as the form
  // spells it would find nothing on an engine that compares texts by case.
  if (Form != nullptr) return Upper_Text(Form->Name());
  return "";
}

T_Result O_Form_Ctrl_Security::Load_User_Data(std::string_view user_id) {
  const std::string sid = session_id();
  // A missing table counts as success: the caller goes on to apply an empty list, which matches no
  // control.
  if (Table_Exist_By_Name(sid, kCtrlSecurityTbl) != 0) return 0;
  if (Grid == nullptr && Form == nullptr) return 0;
  const std::string form_name = Form_Name();
  Ctrl_Security_List.clear_data();
  // Saves the query for forms without stored choices. save_ctrl_security_choices adds a form to
  // this start list once its rows are committed.
  if (form_has_ctrl_security(form_name) != LOGIC_TRUE) return 0;

  // These literals are built once because both halves of the union use them.
  const std::string comp = Sql_Literal(get_session_comp_id(sid));
  const std::string user = Sql_Literal(user_id);
  const std::string form = Sql_Literal(form_name);
  // The first half finds rows stored under the user's own id, the second finds group rows by
  // joining the user's memberships on USER_NO. Union ALL may return several rows for one control;
  // they are merged while reading, not in SQL.
  O_Query query;
  query.Name = "Load_User_Data";
  // MySQL orders a union only by the result's column names.
  query.SQL = {
      "Select A.CTRL_NAME,A.ACTION_ID,A.ACTION_CHOICE",
      "From &S_FORM_CTRL_SECURITY_TBL A",
      "Where A.COMP_NO=" + comp,
      "And A.USER_NO=" + user,
      "And A.FORM_NAME=" + form,
      "Union ALL",
      "Select A.CTRL_NAME,A.ACTION_ID,A.ACTION_CHOICE",
      "From &S_FORM_CTRL_SECURITY_TBL A",
      "     ,&S_User_Grp_Tbl USER_GRP",
      "Where A.COMP_NO=" + comp,
      "And A.FORM_NAME=" + form,
      "And A.OBJ_TYPE=" + Sql_Literal("G") + " And USER_GRP.GROUP_ID=A.USER_NO",
      "And USER_GRP.USER_ID=" + user,
      get_session_driver(sid) == "MYSQL" ? "Order By CTRL_NAME" : "Order By A.CTRL_NAME",
  };
  const T_Result opened = query.Open_Query(sid);
  if (opened != 0) return opened;
  for (query.First(); query.not_eof(); query.Next()) {
    const std::string action_id = query.AsText_trim("ACTION_ID");
    const int choice = security_action_choice(action_id, query.AsText_trim("ACTION_CHOICE"));
    // With a user row "1" and a group row "2" for the same button, the first creates an entry with
    // saOff and the second raises it to saOn. A stored "7" would enter as saNon.
    Ctrl_Security_List.Add_Ctrl_Action(query.AsText_trim("CTRL_NAME"), action_id, Choice_Of(choice));
  }
  query.Close();
  return 0;
}

// Works in one direction only: saOn does not bring back a hidden tab, and pages already hidden are
// skipped.
void O_Form_Ctrl_Security::set_Form_Secured_pages() {
  if (Form == nullptr) return;
  for (O_Secured_Page* page : Form->Pages()) {
    if (page == nullptr || !page->Tab_Visible()) continue;
    const O_Ctrl_Security* ctrl = Ctrl_Security_List.Get_Ctrl_Security(page->Name());
    // The count is tested before entry 0 is read. Only the control's first action decides.
    if (ctrl != nullptr && ctrl->Action_List.count() > 0 &&
        ctrl->Action_List.Get_Item(0)->Action_Choice == T_Security_Action::saOff)
      page->Tab_Visible(false);
  }
}

// Expects non-null buttons, as the collect functions deliver them. A button without a row is
// skipped before any default applies, so even a csSecured one keeps its state.
void O_Form_Ctrl_Security::Apply_Buttons(const std::vector<O_custom_btn_Services*>& buttons) const {
  for (O_custom_btn_Services* button : buttons) {
    const O_Ctrl_Security* ctrl = Ctrl_Security_List.Get_Ctrl_Security(button->Btn_Id);
    if (ctrl == nullptr || ctrl->Action_List.count() == 0) continue;
    T_Security_Action action = ctrl->Action_List.Get_Item(0)->Action_Choice;
    // A secured button whose row chooses nothing is off; one secured only if a row exists keeps
    // "none" and stays as it is.
    if (button->Ctrl_Security == T_Ctrl_Security::csSecured && action == T_Security_Action::saNon)
      action = T_Security_Action::saOff;
    // Unlike pages and menu items, buttons are handed saOn and saNon as well as saOff.
    button->Security_Action(action);
  }
}

// Only saOff has an effect; no choice re-enables an item. Items must be non-null.
void O_Form_Ctrl_Security::Apply_Menu_Items(const std::vector<o_popup_menu_item*>& items) const {
  for (o_popup_menu_item* item : items) {
    const O_Ctrl_Security* ctrl = Ctrl_Security_List.Get_Ctrl_Security(item->Name);
    if (ctrl != nullptr && ctrl->Action_List.count() > 0 &&
        ctrl->Action_List.Get_Item(0)->Action_Choice == T_Security_Action::saOff)
      item->menu_enable(false);
  }
}

void O_Form_Ctrl_Security::Set_Form_Security_Data() {
  if (Form == nullptr) return;
  // Pages go first, so the buttons' visibility is read after tabs have been hidden.
  set_Form_Secured_pages();
  std::vector<O_custom_btn_Services*> buttons;
  collect_form_and_subform_buttons(*Form, buttons);
  Apply_Buttons(buttons);
  std::vector<o_popup_menu_item*> items;
  collect_form_secured_menu_items(*Form, items);
  Apply_Menu_Items(items);
}

void O_Form_Ctrl_Security::Set_Grid_Security_Data() {
  if (Grid == nullptr) return;
  std::vector<O_custom_btn_Services*> buttons;
  collect_grid_secured_buttons(*Grid, buttons);
  Apply_Buttons(buttons);
  std::vector<o_popup_menu_item*> items;
  collect_grid_secured_menu_items(*Grid, items);
  Apply_Menu_Items(items);
}

// The helper lives on the stack and holds only a pointer to the form, so its list is gone on
// return. A failed load returns before any control is touched.
T_Result apply_form_ctrl_security(std::string_view user_id, O_Secured_Form& form) {
  O_Form_Ctrl_Security security(&form);
  const T_Result loaded = security.Load_User_Data(user_id);
  if (loaded != 0) return loaded;
  security.Set_Form_Security_Data();
  return 0;
}

// Passing a grid pointer selects the other constructor, which makes Form_Name use the grid's full
// name.
T_Result apply_grid_ctrl_security(std::string_view user_id, O_Secured_Grid& grid) {
  O_Form_Ctrl_Security security(&grid);
  const T_Result loaded = security.Load_User_Data(user_id);
  if (loaded != 0) return loaded;
  security.Set_Grid_Security_Data();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The editor's rows

namespace {

// The editor functions report a missing table with this code, whereas activation treats the same
// case as nothing to do.
constexpr T_Result kNoSecurityTable = -1173;

// Shared by the load and by the delete in the save, so both address the same set of rows. An empty
// or blank obj_type becomes "U" and " g " becomes "G"; a type already normalized passes through
// unchanged.
std::string Security_Rows_Condition(std::string_view comp_id, std::string_view form_name, std::string_view user_no,
                                    std::string_view obj_type) {
  return "COMP_NO = " + Sql_Literal(comp_id) + " And FORM_NAME = " + Sql_Literal(Upper_Text(form_name)) +
         " And USER_NO = " + Sql_Literal(user_no) + " And OBJ_TYPE = " +
         Sql_Literal(Trim_Text(obj_type).empty() ? "U" : Upper_Text(Trim_Text(obj_type)));
}

}  // namespace

T_Result load_ctrl_security_choices(std::string_view session_id, std::string_view comp_id,
                                    std::string_view form_name, std::string_view user_no,
                                    std::string_view obj_type, std::vector<T_Ctrl_Security_Row>& rows) {
  // Cleared before the first exit, so a failing call leaves the caller with no stale rows.
  rows.clear();
  if (Table_Exist_By_Name(session_id, kCtrlSecurityTbl) != 0) return kNoSecurityTable;
  O_Query query;
  query.Name = "load_ctrl_security_choices";
  query.SQL = {"Select A.CTRL_NAME,A.ACTION_ID,A.ACTION_CHOICE,A.MENU_ID", "From &S_FORM_CTRL_SECURITY_TBL A",
               "Where " + Security_Rows_Condition(comp_id, form_name, user_no, obj_type), "Order By A.CTRL_NAME"};
  const T_Result opened = query.Open_Query(session_id);
  if (opened != 0) return opened;
  for (query.First(); query.not_eof(); query.Next()) {
    const std::string action_id = query.AsText_trim("ACTION_ID");
    if (Key_Text(action_id) != SECURITY_ACTION_ON_OFF) continue;
    // The number is passed on as stored, without Choice_Of: a stored "7" arrives as 7, and saving
    // it back writes no row.
    rows.push_back({query.AsText_trim("CTRL_NAME"), query.AsText_trim("MENU_ID"),
                    security_action_choice(action_id, query.AsText_trim("ACTION_CHOICE"))});
  }
  query.Close();
  return 0;
}

T_Result save_ctrl_security_choices(std::string_view session_id, std::string_view comp_id,
                                    std::string_view form_name, std::string_view user_no,
                                    std::string_view obj_type, const std::vector<T_Ctrl_Security_Row>& rows) {
  if (Table_Exist_By_Name(session_id, kCtrlSecurityTbl) != 0) return kNoSecurityTable;
  // Normalized the same way as in Security_Rows_Condition. If the two differed, new rows would be
  // written under a type that the next load or delete does not match.
  const std::string type = Trim_Text(obj_type).empty() ? "U" : Upper_Text(Trim_Text(obj_type));
  T_Session_Transaction unit(session_id);
  if (!unit.started()) return unit.start_result();
  // The delete has to precede the inserts, since its condition would match the new rows too. Its
  // result carries into the loop, so a failed delete stops before the first insert.
  T_Result result =
      Delete_Recs_Where(session_id, kCtrlSecurityTbl, Security_Rows_Condition(comp_id, form_name, user_no, type));
  for (const T_Ctrl_Security_Row& row : rows) {
    if (result != 0) break;
    // A control left at "none" keeps no row.
    if (row.Choice != 1 && row.Choice != 2) continue;
    O_Flds record;
    record.Add_Text_Fld("COMP_NO", comp_id);
    record.Add_Text_Fld("FORM_NAME", Upper_Text(form_name));
    record.Add_Text_Fld("USER_NO", user_no);
    record.Add_Text_Fld("OBJ_TYPE", type);
    record.Add_Text_Fld("CTRL_NAME", row.Ctrl_Name);
    record.Add_Text_Fld("ACTION_ID", SECURITY_ACTION_ON_OFF);
    record.Add_Text_Fld("ACTION_CHOICE", std::to_string(row.Choice));
    record.Add_Text_Fld("MENU_ID", row.Menu_Id);
    result = Add_Rec(session_id, "00", kCtrlSecurityTbl, record);
  }
  // Also catches a failed delete when rows is empty and the loop never ran. Rolling back restores
  // the deleted rows along with undoing the inserts.
  if (result != 0) {
    unit.Rollback(result);
    return result;
  }
  if (const int committed = unit.Commit(); committed != 0) return static_cast<T_Result>(committed);
  // Done only after the commit, so a failed save does not register the form. It also runs when all
  // choices were none; the next activation then queries and finds no rows from this save.
  add_ctrl_security_form(form_name);
  return 0;
}

}  // namespace zyl
