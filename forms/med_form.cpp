/*
 * Turns stored attribute rows into the state of a form and its controls, and runs the
 * administration entries of the form's popup menu. Activation applies definition files, then
 * control attributes, then button security, before the base class activates the form, because each
 * step works on what the earlier ones added. Rows are read with bound values, ranked from general
 * to specific and applied in that order, so the more specific row has the last word. Control rows
 * are kept on the form after the first read, so controls loaded later get their attributes without
 * another query. Administration entries go through replaceable openers shared by the whole
 * process.
 */
#include "forms/med_form.h"

#include <algorithm>
#include <map>
#include <string>

#include "controls/ctrl_attributes.h"
#include "controls/control_lists.h"
#include "controls/custom_buttons.h"
#include "controls/pre_edit.h"
#include "forms/background_image_form.h"
#include "controls/data_control.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_props.h"
#include "forms/frm_file.h"
#include "forms/toolbars.h"
#include "grids/form_ctrl_security.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "foundation/message_box.h"
#include "foundation/param_list.h"
#include "foundation/text.h"

namespace zyl {

// Gives the order in which a row applies, or -1 for a row that does not concern this user or
// computer. With user "ali" and machine "PC7", a row for "no" ranks 0, one for " Ali " ranks 1,
// and one for "pc7" with REC_OWNER "1" ranks 2. A row with REC_OWNER "1" is compared with the
// machine name only, so it never matches a user of the same name.
int Attr_Row_Rank(const O_Flds& row, std::string_view user_id, std::string_view machine) {
  const std::string user = Upper_Text(Trim_Text(row.Name_AsText("USER_ID")));
  const bool owner = Trim_Text(row.Name_AsText("REC_OWNER")) == "1";
  if (owner) return !machine.empty() && user == Upper_Text(machine) ? 2 : -1;
  if (user == "NO") return 0;
  if (user == Upper_Text(user_id)) return 1;
  return -1;
}

// The result points into `rows` and owns nothing, so `rows` must outlive it and keep its records.
std::vector<const O_Flds*> Order_Attr_Rows(const std::vector<std::unique_ptr<O_Flds>>& rows,
                                           std::string_view user_id, std::string_view machine) {
  std::vector<std::pair<int, const O_Flds*>> ranked;
  for (const auto& r : rows) {
    const int rank = Attr_Row_Rank(*r, user_id, machine);
    if (rank >= 0) ranked.emplace_back(rank, r.get());
  }
  // Stable, so rows of equal rank keep the order in which they were read, and the last one read
  // wins when they are applied.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const O_Flds*> out;
  for (const auto& [rank, row] : ranked) out.push_back(row);
  return out;
}

namespace {

// Every row of the query, each a record of its own.
std::vector<std::unique_ptr<O_Flds>> Read_All_Rows(std::string_view session_id, std::string_view table,
                                                   const T_Strings& conditions, const T_Bound_Values& bound) {
  std::vector<std::unique_ptr<O_Flds>> rows;
  O_Query query;
  // The condition lines are SQL lines: the conditions are joined into one.
  std::string where;
  for (const std::string& c : conditions) where += (where.empty() ? "" : " and ") + c;
  // A failed read gives an empty list, which callers cannot tell from a table without matching
  // rows.
  if (Select_Rows(session_id, table, "", query, false, false, "", "A.*", {where}, &bound) != 0) return rows;
  for (; query.not_eof(); query.Next())
    if (auto r = query.Get_Row_Flds()) rows.push_back(std::move(r));
  return rows;
}

}  // namespace

O_MedForm::O_MedForm(platform::Component* owner, T_Access_Type access) : o_preForm(owner, access) {
  Machine_Name = Get_Computer_Name();
}

O_MedForm::~O_MedForm() = default;

// The base defaults come first, then the form's properties override them. Empty properties leave
// the members as they are, except F_Use_Distr, which is always taken. The table is set before the
// name because setting a table also sets the name: a name given explicitly then replaces the
// table's own.
void O_MedForm::Set_Form_Defaults() {
  o_preForm::Set_Form_Defaults();
  if (auto* prop = dynamic_cast<O_IFFrmProp*>(Form_Prop())) {
    if (!prop->Dict_ID().empty()) FDict_ID = prop->Dict_ID();
    if (prop->Master_Table_Info()) Master_Table_Info(prop->Master_Table_Info());
    if (!prop->Master_Table_Info_name().empty()) F_Master_Table_Info_name = prop->Master_Table_Info_name();
    F_Use_Distr = prop->Use_Distr;
  }
}

void O_MedForm::Dict_ID(std::string_view id) { FDict_ID = Upper_Text(Trim_Text(id)); }

// A table set directly wins over the name. The look-up by name is repeated on each call and its
// result is not stored.
O_Table_Info* O_MedForm::Master_Table_Info() const {
  return F_Master_Table_Info ? F_Master_Table_Info : Find_Master_Table_Info();
}

// Passing null drops the table but keeps the name, so the getter goes back to looking the table up
// by that name.
void O_MedForm::Master_Table_Info(O_Table_Info* table) {
  F_Master_Table_Info = table;
  if (table) F_Master_Table_Info_name = table->Name();
}

O_Table_Info* O_MedForm::Find_Master_Table_Info() const {
  if (F_Master_Table_Info_name.empty()) return nullptr;
  return Get_Table_Info(session_id(), F_Master_Table_Info_name);
}

// The key fields in ascending F_Key_Order; 0 or less means the control is not a key. Orders 2, 0,
// 1 give the controls with 1 and 2, in that sequence, and equal orders keep the form's own. When
// no control has an order, the first one bound to the form's dictionary stands in as the single
// key.
std::vector<O_Control*> O_MedForm::Form_Key_Controls() const {
  std::vector<O_Control*> keys;
  auto& list = const_cast<O_MedForm*>(this)->Form_Controls();
  for (int i = 0; i < list.count(); ++i)
    if (auto* c = dynamic_cast<O_Control*>(list.Get_Index(i)); c && c->F_Key_Order > 0) keys.push_back(c);
  std::stable_sort(keys.begin(), keys.end(), [](O_Control* a, O_Control* b) { return a->F_Key_Order < b->F_Key_Order; });
  if (keys.empty() && !Dict_ID().empty()) {
    for (int i = 0; i < list.count(); ++i)
      if (auto* c = dynamic_cast<O_Control*>(list.Get_Index(i)); c && Upper_Text(c->Dict_ID()) == Upper_Text(Dict_ID())) {
        keys.push_back(c);
        break;
      }
  }
  return keys;
}

// Looks at the order number alone, so the control that Form_Key_Controls falls back on is not
// reported as a key here.
T_Logic O_MedForm::Is_Control_Key(const O_CustomControl& c) const {
  return c.F_Key_Order > 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

// The last key in order: with key orders 1, 2 and 3 it is the control with 3. Null when the form
// has no key at all.
O_Control* O_MedForm::Key_Control() const {
  auto keys = Form_Key_Controls();
  return keys.empty() ? nullptr : keys.back();
}

// Reads the rows of this form for the given users. `users` must name at least one, since an empty
// list would leave "()" as a condition. An empty `changed` leaves that filter out.
std::vector<std::unique_ptr<O_Flds>> O_MedForm::Read_Attr_Rows(std::string_view table, std::string_view changed,
                                                               const std::vector<std::string>& users) const {
  // Every value is bound: the form name and the ids never become SQL text.
  T_Bound_Values bound;
  T_Strings cond{"A.COMP_ID = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session_id()))),
                 "A.FORM_NAME = " + Bind_Slot(bound, platform::Value(Upper_Text(Form_Name())))};
  if (!changed.empty()) cond.push_back("A.CHANGED = " + Bind_Slot(bound, platform::Value(std::string(changed))));
  std::string any;
  for (const std::string& u : users) any += (any.empty() ? "" : " OR ") + std::string("A.USER_ID = ") + Bind_Slot(bound, platform::Value(u));
  // The brackets are needed because the conditions are later joined with "and", which binds
  // tighter than OR. Without them, the second and later users would match rows of other forms too.
  cond.push_back("(" + any + ")");
  return Read_All_Rows(session_id(), table, cond, bound);
}

// Applies the all-users row first, then the user's, then the computer's, each overwriting the one
// before. System forms, forms with attributes switched off and databases without the table keep
// their defaults and still return 0.
T_Result O_MedForm::Load_Form_Attr() {
  if (System_Form() == LOGIC_TRUE || f_no_ctrl_attr) return 0;
  if (!Get_Table_Info(session_id(), "S_FORM_ATTR_TBL")) return 0;
  // Every value is bound: the form name and the ids never become SQL text.
  const std::string user = get_session_user_id(session_id());
  auto rows = Read_Attr_Rows("S_FORM_ATTR_TBL", {}, {user, "NO", Machine_Name});
  for (const O_Flds* row : Order_Attr_Rows(rows, user, Machine_Name)) Apply_Form_Attr_Row(*row);
  return 0;
}

// The print flags and the printer are overwritten by every row, so a blank flag in a later row
// turns off what an earlier one turned on. F_Save_changes is only ever set here: a later row
// without S_SAVE_TRANS_LOG does not take it back.
void O_MedForm::Apply_Form_Attr_Row(const O_Flds& row) {
  auto flag = [&](std::string_view name) {
    return Trim_Text(row.Name_AsText(name)) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
  };
  F_Prn_Add = flag("PRN_ADD");
  F_Prn_Mod = flag("PRN_MOD");
  F_Prn_Confirm = flag("CONFIRM_PRINT");
  Default_Printer = row.Name_AsText("DEFAULT_PRINTER");
  o_param_list params;
  params.text2param(row.Name_AsText("S_PARAM"));
  if (Trim_Text(params.get_param_text("S_SAVE_TRANS_LOG")) == "1") F_Save_changes = 1;
}

T_Result O_MedForm::Read_Ctrl_Attr_Rows() {
  f_ctrl_attr_rows.clear();
  // Set before the table is looked up, so that a missing table or an empty result counts as read
  // and is not queried again for each control.
  f_ctrl_attr_read = true;
  if (!Get_Table_Info(session_id(), "S_CTRL_ATTR_TBL")) return 0;
  const std::string user = get_session_user_id(session_id());
  auto rows = Read_Attr_Rows("S_CTRL_ATTR_TBL", "1", {user, "NO"});
  // Kept in the order they apply. Control attributes have no computer rows: an empty machine name
  // drops any.
  for (const O_Flds* row : Order_Attr_Rows(rows, user, "")) {
    // Copied because the records read here are destroyed on return, while the ordered list only
    // points at them.
    auto copy = std::make_unique<O_Flds>();
    copy->Assign(*row);
    f_ctrl_attr_rows.push_back(std::move(copy));
  }
  return 0;
}

// Reads the rows anew even when they are already held, which is how changed attributes reach an
// open form. The menu, page and button entries are emptied first, so entries whose rows are gone
// do not linger, and are applied together once every row has been sorted into controls or items.
T_Result O_MedForm::Reload_Ctrls_Attr() {
  if (System_Form() == LOGIC_TRUE || f_no_ctrl_attr) return 0;
  if (!Get_Table_Info(session_id(), "S_CTRL_ATTR_TBL")) return 0;
  Read_Ctrl_Attr_Rows();
  f_item_attrs.clear();
  for (const auto& row : f_ctrl_attr_rows) Apply_Ctrl_Attr_Row(*row);
  Apply_Item_Attrs();
  return 0;
}

// For a given set of controls, using the rows already held and reading them only on first use.
// Every row naming a control is applied in turn, unlike Load_ACtrl_Attr, which applies just the
// winning one.
T_Result O_MedForm::Load_Ctrls_Attr(O_Controls& controls) {
  if (System_Form() == LOGIC_TRUE || f_no_ctrl_attr) return 0;
  if (!f_ctrl_attr_read) Read_Ctrl_Attr_Rows();
  for (const auto& row : f_ctrl_attr_rows) {
    const std::string name = Trim_Text(row->Name_AsText("CTRL_NAME"));
    if (O_Control* c = name.empty() ? nullptr : controls.Get_Control(name)) Apply_Ctrl_Row_To(*row, *c);
  }
  return 0;
}

// Returns LOGIC_TRUE only when a row was found and applied. With an all-users row and a user's row
// for the same control, the backward search meets the user's row first and stops there.
T_Logic O_MedForm::Load_ACtrl_Attr(O_CustomControl& control) {
  if (System_Form() == LOGIC_TRUE || f_no_ctrl_attr) return LOGIC_FALSE;
  if (!f_ctrl_attr_read) Read_Ctrl_Attr_Rows();
  // The rows are in the order they apply: the last row naming the control is the one that wins.
  // A row names a control by its id or its component name, as the form's look-up does.
  const std::string id = Trim_Upper(control.ID());
  const std::string name = Trim_Upper(control.name());
  for (auto it = f_ctrl_attr_rows.rbegin(); it != f_ctrl_attr_rows.rend(); ++it)
    if (const std::string named = Trim_Upper((*it)->Name_AsText("CTRL_NAME"));
        !named.empty() && (named == id || named == name)) {
      Apply_Ctrl_Row_To(**it, control);
      return LOGIC_TRUE;
    }
  return LOGIC_FALSE;
}

void O_MedForm::Apply_Ctrl_Row_To(const O_Flds& row, O_CustomControl& control) {
  control.Set_User_Attributes(row);
  // The value 2 is set only over 0, so a 1 already set by the form's own attribute row stays.
  if (F_Save_changes == 0 && control.F_Save_changes == LOGIC_TRUE) F_Save_changes = 2;
}

// Sends a row to one of two places. Rows typed as button, page or menu are collected by name in
// f_item_attrs for Apply_Item_Attrs; all others, including those with an unknown type, go straight
// to the control of that name, and are passed over when the form has none.
void O_MedForm::Apply_Ctrl_Attr_Row(const O_Flds& row) {
  o_param_list params;
  params.text2param(row.Name_AsText("S_PARAM"));
  // The row names the kind of what it sets by the kind's name.
  const std::string type_name = Upper_Text(Trim_Text(params.get_param_text("CTRL_TYPE")));
  const T_Control_Type type = type_name == "IS_BUTTON" ? T_Control_Type::IS_BUTTON
                              : type_name == "IS_PAGE" ? T_Control_Type::IS_PAGE
                              : type_name == "IS_MENU" ? T_Control_Type::IS_MENU
                                                       : T_Control_Type::IS_NONE;
  if (type != T_Control_Type::IS_NONE) {
    // The later row of a name wins (a user's row over the all-users row).
    const std::string name = Upper_Text(Trim_Text(row.Name_AsText("CTRL_NAME")));
    const std::string mode = Upper_Text(Trim_Text(row.Name_AsText("CTRL_MODE")));
    auto it = std::find_if(f_item_attrs.begin(), f_item_attrs.end(), [&](const auto& e) { return e.first == name; });
    if (it != f_item_attrs.end())
      it->second = {type, mode};
    else
      f_item_attrs.push_back({name, {type, mode}});
    return;
  }
  if (O_CustomControl* c = Get_Control(Trim_Text(row.Name_AsText("CTRL_NAME")))) Apply_Ctrl_Row_To(row, *c);
}

namespace {

// A local static is built on first use, so an opener can be set even from another source file's
// static initialisation, whatever the order.
T_Form_Admin_Opener& Admin_Opener() {
  static T_Form_Admin_Opener opener;
  return opener;
}

std::map<std::string, T_Form_Admin_Opener>& Entry_Openers() {
  static std::map<std::string, T_Form_Admin_Opener> openers;
  return openers;
}

}  // namespace

void Set_Form_Admin_Opener(T_Form_Admin_Opener opener) { Admin_Opener() = std::move(opener); }

// Entry ids are stored in upper case, so look-ups ignore case. An empty opener removes the entry,
// which then falls back to the general handling.
void Set_Form_Admin_Entry_Opener(std::string_view entry_id, T_Form_Admin_Opener opener) {
  if (opener)
    Entry_Openers()[Upper_Text(entry_id)] = std::move(opener);
  else
    Entry_Openers().erase(Upper_Text(entry_id));
}

bool Form_Admin_Entry_Installed(std::string_view entry_id) {
  return Entry_Openers().count(Upper_Text(entry_id)) > 0;
}

// Stays silent for a form in the hidden state, so no message box appears for a form the user
// cannot see.
void Show_Not_Available(const o_preForm& form) {
  if (!form.in_hidden_state()) Show_Not_Available(form.Language());
}

void Show_Not_Available(T_Language language) {
  Show_Msg(language, "هذه الشاشة غير متاحة في هذا الإصدار", "This form is not available in this version");
}

// After the rights check the first match decides: an opener installed for this entry, then the
// built-in security dialog for FORM_SECURITY, then the general opener, then the "not available"
// message. An installed opener can therefore replace FORM_SECURITY, while the general one is never
// asked for it.
T_Result Open_Form_Admin_Entry(O_MedForm& form, std::string_view entry_id) {
  // The menu may have been built before the user's rights changed: asked again on every use.
  if (!Current_User_Is_Admin(form.session_id())) {
    form.Execute_Error(Err_Not_Admin);
    return Err_Not_Admin;
  }
  if (auto entry = Entry_Openers().find(Upper_Text(entry_id)); entry != Entry_Openers().end())
    return entry->second(form, entry_id);
  if (Upper_Text(entry_id) == "FORM_SECURITY") return form.Show_Form_Ctrl_Security();
  if (Admin_Opener()) return Admin_Opener()(form, entry_id);
  Show_Not_Available(form);
  return FORM_ENTRY_NOT_AVAILABLE;
}

// Picks the control whose attributes are edited: the one in focus, else the last key field, else
// the first control of the form. Null only when there is none of these.
O_CustomControl* O_MedForm::Ctrl_Attr_Target() const {
  if (O_Control* active = Data_Control_Of(active_control())) return active;
  if (O_Control* key = Key_Control()) return key;
  auto& list = const_cast<O_MedForm*>(this)->Form_Controls();
  for (int i = 0; i < list.count(); ++i)
    if (O_Control* c = list.Get_Index(i)) return c;
  return nullptr;
}

void O_MedForm::Add_Form_Admin_Items() {
  if (no_popup_menu() || !APopupMenu()) return;
  auto entry = [this](std::string_view id) {
    // The id is copied into the handler as a string, because the handler runs long after this call
    // and must not depend on the view's storage.
    const std::string key(id);
    return [this, key](platform::Component&) { Open_Form_Admin_Entry(*this, key); };
  };
  Add_Popup_separator("SEPARATOR_O_02");
  Add_Popup_Menu("PROPERTY", "", entry("PROPERTY"), LOGIC_FALSE, LOGIC_TRUE, "Property", "مواصفات");
  if (!f_no_ctrl_attr)
    Add_Popup_Menu("CTRL_ATTRIBUTES", "S_MENU_CTRL_ATTR", [this](platform::Component&) {
      // The start-up's attributes form lists every element of the form; without it, the dialog of
      // the control in focus.
      if (Form_Admin_Entry_Installed("CTRL_ATTRIBUTES")) {
        Open_Form_Admin_Entry(*this, "CTRL_ATTRIBUTES");
      } else if (O_CustomControl* target = Ctrl_Attr_Target()) {
        Open_Ctrl_Prop_Form(*target);
      }
    }, LOGIC_FALSE, LOGIC_TRUE, "Ctrls Attributes", "مواصفات الحقول");
  Add_Popup_separator("S_SEC_SEP_1");
  Add_Popup_Menu("FORM_SECURITY", "S_FORM_SECURITY", entry("FORM_SECURITY"), LOGIC_FALSE, LOGIC_TRUE,
                 "Form Secrity", "سرية الشاشة ");
  Add_Popup_Menu("FORM_MENU_SECURITY", "", entry("FORM_MENU_SECURITY"), LOGIC_FALSE, LOGIC_TRUE,
                 "Form Menu Secrity", "سرية قائمة الشاشة ");
  Add_Background_Image_Menu(*this);
  Add_Popup_separator("S_SEC_SEP_2");
  if (Is_DE_Form()) {
    Add_Popup_Menu("USER_DATA_SEC", "", entry("USER_DATA_SEC"), LOGIC_FALSE, LOGIC_TRUE, "User Data Security",
                   "سرية بيانات المستخدم");
    Add_Popup_Menu("OBJ_DATA_SEC", "", entry("OBJ_DATA_SEC"), LOGIC_FALSE, LOGIC_TRUE, "Objects Data Security",
                   "سرية بيانات العناصر للمستخدم");
  }
  // Comes after the last item is added, so that the menu attributes can reach all of the items
  // above.
  Apply_Menu_Attrs();
}

// `keep` collects the button objects made for the toolbars of the form and its sub-forms. The
// caller must hold it for as long as it uses the returned parts. A sub-form that is not an
// o_preForm is still listed, but with no panel to take buttons from.
T_Secured_Form_Parts O_MedForm::Secured_Parts(std::vector<std::unique_ptr<O_custom_btn_Services>>& keep) const {
  T_Secured_Form_Parts parts;
  parts.Name = Form_Name();
  parts.Toolbar = Secured_Bar_Buttons(Panel(), keep);
  for (U_Abs_form* sub : Sub_Forms_List()) {
    if (sub == nullptr) continue;
    auto* pre = dynamic_cast<o_preForm*>(sub);
    parts.Sub_Forms.push_back({sub, Secured_Bar_Buttons(pre != nullptr ? pre->Panel() : nullptr, keep)});
  }
  return parts;
}

T_Result O_MedForm::Show_Form_Ctrl_Security() {
  // Declared before `secured` so that it is destroyed after it: the secured form works on parts
  // that rely on these objects.
  std::vector<std::unique_ptr<O_custom_btn_Services>> keep;
  const std::unique_ptr<O_Secured_Form> secured = Secured_Form_Of(*this, session_id(), Secured_Parts(keep));
  show_form_ctrl_security(*secured, session_id(), Language());
  return 0;
}

// The order of the steps matters: controls from the definition files must exist before attributes
// and security are applied, and the caption and menu are ready before the base class activates the
// form. The result is the base activation's alone; failures of the earlier steps are not passed
// on.
T_Result O_MedForm::Activate_Form() {
  // The installation's definition files before the user's attributes, which then apply to the
  // controls they add as well.
  Read_Form_Definition_Files(*this);
  Reload_Ctrls_Attr();
  if (System_Form() != LOGIC_TRUE && !f_no_form_security) {
    // The form's toolbar and its sub-forms with theirs are secured with the form's own buttons.
    std::vector<std::unique_ptr<O_custom_btn_Services>> keep;
    Apply_Button_Security(*this, session_id(), get_session_user_id(session_id()), Secured_Parts(keep));
  }
  if (Title().AText().empty() && Title().LText().empty() && !Dict_ID().empty()) {
    // A form without captions of its own is captioned by its dictionary's object name.
    if (O_Dict* dict = get_session_dict(session_id(), Dict_ID()))
      Title().Assign(dict->Obj_Name.AText(), dict->Obj_Name.LText());
  }
  // Definition forms add these after their own entries.
  if (!Is_DE_Form()) Add_Form_Admin_Items();
  const T_Result r = o_preForm::Activate_Form();
  // Told after the base activation, whatever its result.
  if (!Is_DE_Form()) Tell_Frm_Refusals();
  return r;
}

void O_MedForm::Tell_Frm_Refusals() {
  if (F_Frm_Refused.empty()) return;
  std::string atext = "لم يُقرأ ملف تعريف النموذج كاملاً (" + Form_Name() + "):";
  std::string ltext = "The form's definition file was not read whole (" + Form_Name() + "):";
  for (const std::string& why : F_Frm_Refused) {
    atext += "\n" + why;
    ltext += "\n" + why;
  }
  // Emptied before the message is shown, so each refusal is told once and a further call while the
  // box is open finds nothing to say.
  F_Frm_Refused.clear();
  // Said even while the form starts silently: the installation's file is wrong and the form shows
  // less than it was set up to.
  Push_Silent_Mode(LOGIC_FALSE);
  Show_Msg(Language(), atext, ltext);
  Pop_Silent_Mode();
}

}  // namespace zyl
