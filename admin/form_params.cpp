/*
 * Moves values between a form's stored controls and parameter rows, in both directions. Loading
 * gathers the ids the controls may be stored under, reads those rows in one query and then matches
 * them to the controls in memory; saving collects one parameter list and hands it over whole. Both
 * walk the controls through For_Stored_Controls and split them alike: a two-language control has
 * an Arabic and a Latin id, while a memo counts as single even when it has two values.
 */
#include "admin/form_params.h"

#include <string>

#include "foundation/secret_store.h"
#include "controls/data_control.h"
#include "database/data_table.h"
#include "database/param_table.h"
#include "dictionary/admin_rights.h"
#include "forms/abs_form.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kAllUsers = "NO";

// Visits the controls flagged F_Saved2Disk; the cast passes over list entries that are no
// O_Control.
template <class F>
void For_Stored_Controls(U_Abs_form& form, F&& each) {
  O_Controls& controls = form.Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (O_Control* c = dynamic_cast<O_Control*>(controls.Get_Index(i)); c && c->F_Saved2Disk) each(*c);
}

bool Is_Memo(const O_Control& c) { return c.Ctrl_Type() == T_Control_Type::IS_MEMO_CTRL; }

// The stored value of the id in the rows read; found false when there is none.
std::string Row_Value(std::string_view session_id, const O_Data_Table& rows, std::string_view id, bool& found) {
  // Both sides are trimmed and upper-cased, so " s_x " finds a row S_X; the first matching row
  // wins.
  const std::string wanted = Upper_Text(Trim_Text(id));
  found = false;
  if (wanted.empty()) return {};
  for (int r = 0; r < rows.Rows_Count(); ++r)
    if (Upper_Text(Trim_Text(rows.Get_Cell_AsText("PARAM_ID", r))) == wanted) {
      // Tells a row that holds an empty value from no row at all: the first can blank a control,
      // the second leaves it as it is.
      found = true;
      const std::string value = rows.Get_Cell_AsText("PARAM_VAL", r);
      return Is_Secret_Param(wanted) ? Open_Secret(session_id, value) : value;
    }
  return {};
}

void Validate_Unless_Empty(O_Control& c) {
  if (c.Empty_Data() != LOGIC_TRUE) c.Force_DoValidate();
}

}  // namespace

T_Logic Load_Form_Params(std::string_view user_id, U_Abs_form& form) {
  const std::string sid = form.session_id();
  T_Strings ids;
  For_Stored_Controls(form, [&](O_Control& c) {
    if (c.Two_Values() && !Is_Memo(c)) {
      ids.push_back(c.Fld_Name_Arab());
      ids.push_back(c.Fld_Name_Latin());
    } else {
      ids.push_back(c.Fld_Name());
      // The control's own name is asked for too, because the lookup below falls back to it when no
      // row carries the field name.
      ids.push_back(Upper_Text(c.name()));
    }
  });
  // Controls without a field name give blank ids; dropping them can leave the list empty.
  std::erase_if(ids, [](const std::string& id) { return Trim_Text(id).empty(); });
  O_Data_Table rows;
  // With no ids left the query is skipped, and -1 takes the form down the same path as a failed
  // read.
  T_Result read = ids.empty() ? -1 : Query_Param_Rows(sid, kAllUsers, user_id, "", false, true, false, ids, rows);
  if (read == -1225) read = 0;  // nothing stored yet: the controls keep what they show
  if (read != 0) {
    For_Stored_Controls(form, [](O_Control& c) {
      if (c.F_Key_Order != 0) return;
      c.Init_Data();
      c.Force_DoValidate();
    });
    return LOGIC_FALSE;
  }
  For_Stored_Controls(form, [&](O_Control& c) {
    bool found = false;
    if (c.Two_Values() && !Is_Memo(c)) {
      bool found_l = false;
      const std::string a = Row_Value(sid, rows, c.Fld_Name_Arab(), found);
      const std::string l = Row_Value(sid, rows, c.Fld_Name_Latin(), found_l);
      // One stored language is enough to go on; the other text then keeps what it shows.
      if (!found && !found_l) return;
      if (found) c.AText(a);
      if (found_l) c.LText(l);
      Validate_Unless_Empty(c);
      return;
    }
    std::string value = Row_Value(sid, rows, c.Fld_Name(), found);
    // Each call resets found, so after this one it speaks for the fallback id.
    if (!found) value = Row_Value(sid, rows, Upper_Text(c.name()), found);
    if (!found || !Is_Different_Value(value, c.AsText())) return;
    c.AsText(value);
    Validate_Unless_Empty(c);
  });
  return LOGIC_TRUE;
}

T_Logic Load_Form_Sys_Params(U_Abs_form& form) { return Load_Form_Params(kAllUsers, form); }

T_Result Save_Form_Params(std::string_view user_id, U_Abs_form& form, T_Logic save_empty) {
  const std::string sid = form.session_id();
  const std::string user = Trim_Text(user_id);
  // Another user's settings (mail credentials among them) are the administrators' to change.
  if (user != kAllUsers && Upper_Text(user) != Upper_Text(Trim_Text(get_session_user_id(sid))))
    if (const T_Result refused = check_admin_right(sid, T_Admin_Need::Administrator); refused != 0) return refused;
  O_Param_Data_List list;
  list.session_id = sid;
  const std::string comp = get_session_comp_id(sid);
  list.comp_id(comp);
  list.user_no(user);
  auto add = [&](const std::string& id, const std::string& value, t_data_kind kind) {
    if (Trim_Text(id).empty()) return;  // a control without a field name has nowhere to go
    list.Add_Param_kind(comp, user, id, value, kind);  // the parameter service seals the secrets
  };
  For_Stored_Controls(form, [&](O_Control& c) {
    // Emptiness is asked of the control as a whole: a two-language control that passes adds both
    // rows, even when one text is blank.
    if (save_empty != LOGIC_TRUE && c.Empty_Data() == LOGIC_TRUE) return;
    if (Is_Memo(c)) {
      add(c.Fld_Name(), c.AsText(), t_data_kind::dkparam);
    } else if (!c.Two_Values()) {
      add(c.Fld_Name(), c.AsText(), t_data_kind::dkdata);
    } else {
      add(c.Fld_Name_Arab(), c.AText(), t_data_kind::dkdata);
      add(c.Fld_Name_Latin(), c.LText(), t_data_kind::dkdata);
    }
  });
  return Save_Param_List(form.Owner_Module_Id(), list);
}

// Blank values are written as well, so clearing a field also reaches its stored row.
T_Result Save_Form_Sys_Params(U_Abs_form& form) { return Save_Form_Params(kAllUsers, form, LOGIC_TRUE); }

}  // namespace zyl
