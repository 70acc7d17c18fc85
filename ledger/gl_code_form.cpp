#include "ledger/gl_code_form.h"

#include <vector>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "ledger/consolidation.h"
#include "ledger/gl_names.h"

namespace zyl {

TGL_Code_Form::TGL_Code_Form(platform::Component* owner, const T_Form_Decl& decl, std::string_view dict_id,
                             std::string_view table, std::string_view key_id,
                             std::initializer_list<std::string_view> shown_only)
    : O_DEForm(owner), f_key_id(key_id), f_form_name(decl.Id) {
  form_data().owner_module_id = "GL";
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  set_name(std::string(decl.Id));
  Master_Table_Info(Registered_Table_By_Name(table));
  Dict_ID(dict_id);
  for (const T_Ctrl_Decl& d : decl.Ctrls) {
    O_Control* c = Ctrl(d.Id);
    if (!c) continue;
    // A code control's declaration names its dictionary; any other may name its field.
    c->Fld_Name(std::string(d.Kind != T_Decl_Kind::dkCode && !d.Dict_Fld.empty() ? d.Dict_Fld : d.Id));
    bool saved = true;
    for (std::string_view id : shown_only)
      if (Upper_Text(id) == Upper_Text(d.Id)) saved = false;
    c->F_Saved2Disk = saved;
    if (!saved) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
    c->F_Key_Order = Upper_Text(d.Id) == Upper_Text(key_id) ? 1 : 0;
    // The key looks its record up; another code must exist in its dictionary.
    if (c->F_Key_Order == 1)
      c->F_Validate_key = LOGIC_TRUE;
    else if (d.Kind == T_Decl_Kind::dkCode)
      c->F_Validate_Foreign = LOGIC_TRUE;
    if (d.Kind == T_Decl_Kind::dkButton) c->F_Saved2Disk = false;
  }
}

T_Result TGL_Code_Form::Activate_Form() {
  // The code controls take their dictionaries (format, table, search) in the form's session, known
  // once the form starts.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i); c && !c->Dict_ID().empty()) c->force_Load_From_Dict();
  return O_DEForm::Activate_Form();
}

std::string TGL_Code_Form::Full_Code(const std::string& typed) const {
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  if (!object || !object->ID_Prop || object->Code_Levels() < 2) return typed;
  return object->ID_Prop->Format().Adjust_Format_Text(typed);
}

T_Result TGL_Code_Form::Valid_Form_Id(O_Control& key, std::string_view filter) {
  const std::string typed = Trim_Text(key.AsText());
  if (RecExist() != LOGIC_TRUE && !f_new_code.empty() && !typed.empty() && Full_Code(typed) != f_new_code) {
    // What was entered belongs to the other code: the new one starts from the proposals.
    Clear_Form();
    key.AsText(typed);
  }
  const T_Result found = O_DEForm::Valid_Form_Id(key, filter);
  f_new_code = found == 0 && RecExist() != LOGIC_TRUE ? Full_Code(Trim_Text(key.AsText())) : std::string();
  return found;
}

void TGL_Code_Form::Clear_Form() {
  O_DEForm::Clear_Form();
  f_new_code.clear();
}

O_Control* TGL_Code_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TGL_Code_Form*>(this)->Get_Control(id));
}

O_CHECKBOX* TGL_Code_Form::Check(std::string_view id) const { return dynamic_cast<O_CHECKBOX*>(Ctrl(id)); }

O_ComboBox* TGL_Code_Form::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }

o_button* TGL_Code_Form::Button(std::string_view id) const {
  return dynamic_cast<o_button*>(find_component(std::string(id)));
}

void TGL_Code_Form::Set_Enabled(O_Control* c, bool on) {
  if (!c) return;
  if (on)
    c->Enable_Ctrl();
  else
    c->Disable_Ctrl();
}

void TGL_Code_Form::Fill_Combo(O_ComboBox* combo, const std::vector<T_GL_List_Item>& items) {
  if (!combo) return;
  const std::string value = Trim_Text(combo->AsText());
  combo->clear_Lists();
  for (const T_GL_List_Item& item : items) combo->Add_item_row(item.Value, item.AText, item.LText);
  combo->Refresh_Lists();
  if (!value.empty()) combo->AsText(value);
}

std::unique_ptr<TGL_Code_Class> TGL_Code_Form::Form_Class() const {
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  O_Control* key = Key();
  if (!object || !key) return object;
  // The form's save writes the audit row under the form's name.
  object->owner_form_logs = true;
  object->Code(Trim_Text(key->AsText()));
  if (RecExist() == LOGIC_TRUE) object->Disk2Class_By_Key();
  O_Flds record;
  Copy_Form2Table_Flds(record);
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* f = record.Get(i);
    if (!f || Upper_Text(f->Name()) == Upper_Text(f_key_id)) continue;
    O_Abs_Property* prop = object->Get_Prop(f->Name());
    if (!prop) prop = object->Properties().Get_By_Fld_Name(f->Name());
    if (prop) prop->AsText(f->AsText());
  }
  return object;
}

T_Result TGL_Code_Form::Save_Form2Disk() {
  // A code approved above the user since it was loaded, or changed by another user, is not saved
  // over with what this form holds; the code's class keeps the level rule in its own write as well.
  if (RecExist() == LOGIC_TRUE)
    if (const T_Result changed = Check_Stored_Before_Save(); changed != 0) {
      set_session_error_no(session_id(), changed);
      return changed;
    }
  std::unique_ptr<TGL_Code_Class> object = Form_Class();
  if (!object) return OP_VETOED;
  T_Result result = object->Save2Disk();
  // The code's class writes its own properties; what the definition form adds to any record (its
  // additional data, the attached files and other lists kept with the record) follows in the same
  // save's transaction.
  if (result == 0) result = Save_Form_Additions();
  // The save's own refusal (a rule's code) is what the user is told, not the veto that carried it.
  if (result != 0) set_session_error_no(session_id(), result);
  return result;
}

T_Result TGL_Code_Form::Save_Form_Additions() {
  O_Flds data;
  Add_Sub_Form_Flds(data);
  if (data.count() > 0) {
    O_Flds key;
    Form_Key_Flds(key);
    if (key.count() > 0)
      if (const T_Result r = Update_Rec_Info(session_id(), Master_Table_Info(), key, data); r != 0) return r;
  }
  return Save_Grids_Data();
}

T_Result TGL_Code_Form::Del_Master_Rec() {
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  O_Control* key = Key();
  if (!object || !key || RecExist() != LOGIC_TRUE) return 0;
  object->owner_form_logs = true;
  object->Code(Trim_Text(key->AsText()));
  if (object->Disk2Class_By_Key() != LOGIC_TRUE) return 0;
  T_Result result = object->Del_From_Disk();
  if (result == 0) result = Delete_Record_Additions();
  if (result != 0) set_session_error_no(session_id(), result);
  return result;
}

T_Result TGL_Code_Form::Adjust_Key_Code() {
  O_Control* key = Key();
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  if (!key || !object || !object->ID_Prop || object->Code_Levels() < 2) return 0;
  const std::string typed = Trim_Text(key->AsText());
  const std::string full = object->ID_Prop->Format().Adjust_Format_Text(typed);
  if (full == typed) return 0;
  key->AsText(full);
  return Valid_Form_Id(*key, key->F_valid_Filter);
}

std::unique_ptr<TGL_Code_Class> TGL_Code_Form::Enter_Code() {
  if (const T_Result found = Adjust_Key_Code(); found != 0) {
    Execute_Error(found);
    return nullptr;
  }
  std::unique_ptr<TGL_Code_Class> object = Form_Class();
  const T_Result entry = object->Check_Code_Entry();
  // The father's rules refuse the code; a used code's other rules wait for the save.
  if (entry == SUMMARY_CODE_NOT_EXIST || entry == GL_MSG_DETAIL_FATHER) {
    Execute_Error(entry);
    return nullptr;
  }
  f_used = Code_Used();
  if (O_Control* c = Ctrl("ID_LEVEL")) c->AsText(Trim_Text(object->Get_Prop("ID_LEVEL")->AsText()));
  O_Control* detailed = Ctrl("DETAILED");
  if (object->Detail_Forced() == LOGIC_TRUE) {
    if (detailed) detailed->AsText(object->Get_Prop("DETAILED")->AsText());
    Set_Enabled(detailed, false);
  } else {
    Set_Enabled(detailed, !f_used);
  }
  return object;
}

bool TGL_Code_Form::Code_Used() const {
  if (RecExist() != LOGIC_TRUE) return false;
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  O_Control* key = Key();
  if (!object || !key) return false;
  object->Code(Trim_Text(key->AsText()));
  return object->Has_Transaction() == LOGIC_TRUE;
}

bool TGL_Code_Form::Accept(T_Result code) {
  if (code == 0) return true;
  Execute_Error(code);
  return false;
}

std::string TGL_Code_Form::Holding_Comp_Id() const {
  return Trim_Text(get_session_consolid_comp_id(session_id()));
}

bool TGL_Code_Form::Valid_Holding_Code(O_Control& c, std::string_view dict_id, std::string_view table,
                                       std::string_view key_field, bool detail_only, std::string_view name_id,
                                       bool quiet) {
  O_Control* name = name_id.empty() ? nullptr : Ctrl(name_id);
  if (name) name->AsText("");
  const std::string typed = Trim_Text(c.AsText());
  if (typed.empty()) return true;
  const std::string sid = session_id();
  const std::string holding = Holding_Comp_Id();
  if (holding.empty()) return quiet || Accept(GL_MSG_NO_CONSOLIDATION_COMPANY);
  // The code as the holding company keeps it: "1-01" is its "1-01-000-0000", not a code of its own.
  std::string code = typed;
  if (O_Dict* dict = get_or_load_comp_dict(sid, holding, dict_id))
    code = Trim_Right_Text(dict->Format.Max_levels() >= 2 ? dict->Format.Adjust_Format_Text(typed)
                                                          : dict->Adjust_Code_Text(typed));
  O_Flds key;
  key.Add_Text_Fld(std::string(key_field), code);
  O_Flds row;
  T_Result found = 0;
  {
    // The holding company's table; its ledger parameters are not needed for one row.
    T_In_Company in_holding(sid, holding, false);
    found = Read_Rec(sid, table, &key, "", &row);
  }
  if (found != 0) {
    if (!quiet)
      show_message("الكود " + code + " غير موجود في الشركة المجمعة " + holding,
                 "Code " + code + " does not exist in the consolidation company " + holding);
    return false;
  }
  if (detail_only && Trim_Text(row.get_text("DETAILED")) != "1") {
    if (!quiet)
      show_message("الكود " + code + " في الشركة المجمعة " + holding + " تجميعي .... يقبل الرقم التفصيلي فقط",
                 "Code " + code + " of the consolidation company " + holding +
                     " is a summary code .... Accept Only Detailed ID");
    return false;
  }
  if (!quiet && c.AsText() != code) c.AsText(code);
  if (name) name->AsText(Trim_Text(row.get_text(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")));
  return true;
}

}  // namespace zyl
