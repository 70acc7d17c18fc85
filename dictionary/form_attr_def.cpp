/*
 * Converts a form's settings between a T_Form_Attr_Def and its stored row, with flags kept as the
 * texts "1" and "0". Reading and saving build their key through the same helper, so a row saved
 * for a form and user is found again under the same spelling. Saving passes the rights check
 * first, then writes the row, then registers the form.
 */
#include "dictionary/form_attr_def.h"

#include <memory>

#include "database/fields.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The form name is trimmed and upper-cased, the user id only trimmed: " inv1 " with a blank user
// gives FORM_NAME "INV1" and USER_ID "NO".
std::unique_ptr<O_Flds> Key_Of(std::string_view session_id, std::string_view form_name, std::string_view user_id) {
  auto key = std::make_unique<O_Flds>();
  key->Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key->Add_Text_Fld("FORM_NAME", Upper_Text(Trim_Text(form_name)));
  key->Add_Text_Fld("USER_ID", Trim_Text(user_id).empty() ? std::string("NO") : Trim_Text(user_id));
  return key;
}

T_Logic Flag(const O_Flds& row, std::string_view name) {
  return Trim_Text(row.Name_AsText(name)) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace

bool Read_Form_Attr(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                    T_Form_Attr_Def& def) {
  // Cleared before the first return, so a caller that reuses def never keeps another form's
  // settings.
  def = T_Form_Attr_Def{};
  if (Get_Table_Info(session_id, Form_Attr_Table) == nullptr) return false;
  const std::unique_ptr<O_Flds> key = Key_Of(session_id, form_name, user_id);
  O_Flds row;
  // A database error also ends here as false, the same answer as a missing row.
  if (Read_Rec(session_id, Form_Attr_Table, key.get(), "", &row) != 0) return false;
  def.Prn_Add = Flag(row, "PRN_ADD");
  def.Prn_Mod = Flag(row, "PRN_MOD");
  def.Confirm_Print = Flag(row, "CONFIRM_PRINT");
  def.Default_Printer = Trim_Text(row.Name_AsText("DEFAULT_PRINTER"));
  // S_PARAM is looked up first, so a row without that field gives LOGIC_FALSE.
  def.Save_Trans_Log =
      row.Fld_By_Name("S_PARAM") != nullptr && Trim_Text(row.get_text_param("S_PARAM", "S_SAVE_TRANS_LOG")) == "1"
          ? LOGIC_TRUE
          : LOGIC_FALSE;
  return true;
}

T_Result Save_Form_Attr(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                        bool by_machine, bool data_entry_form, const T_Form_Attr_Def& def) {
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  const std::unique_ptr<O_Flds> key = Key_Of(session_id, form_name, user_id);
  O_Flds data;
  // Any value but LOGIC_TRUE is written as "0", so switching a setting off replaces a stored "1".
  auto flag = [](T_Logic v) { return v == LOGIC_TRUE ? std::string("1") : std::string("0"); };
  data.Add_Text_Fld("PRN_ADD", flag(def.Prn_Add));
  data.Add_Text_Fld("PRN_MOD", flag(def.Prn_Mod));
  data.Add_Text_Fld("CONFIRM_PRINT", flag(def.Confirm_Print));
  data.Add_Text_Fld("DEFAULT_PRINTER", Trim_Text(def.Default_Printer));
  if (by_machine) data.Add_Text_Fld("REC_OWNER", "1");
  if (data_entry_form) data.put_logic_param("S_PARAM", "S_SAVE_TRANS_LOG", def.Save_Trans_Log);
  // USER_ID names whom the row is for, not the writer: no standard columns over it.
  if (const T_Result r = Save_Rec_Where(session_id, Form_Attr_Table, "", data, key.get()); r != 0) return r;
  // Reached only after a successful write, with the name normalised as in the key.
  add_form_attr_form(Upper_Text(Trim_Text(form_name)));
  return 0;
}

}  // namespace zyl
