// The segmented key of a definition or document form: the segment dialog the form keeps for it, the
// automatic serials given when the header is saved, and the companion controls a new key fills.
//
// The dialog is a platform dialog, not a sub-form of the form engine, so its segment controls are
// not in the form's control list: the form writes them into the master row itself
// (Add_Sub_Form_Flds). They hold the parts of the key's code, split from the key at every key look-up
// and again before every save, so a stored record is written with the segments of its own code.

#include <string>
#include <vector>

#include "controls/dict_edit.h"
#include "controls/level_dialogs.h"
#include "database/fields.h"
#include "database/table_schema_ops.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/additional_data.h"
#include "forms/distr_header.h"
#include "forms/de_form.h"
#include "foundation/code_format.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The form's control (other than `except`) whose Arabic field name is `field`; null when none.
O_Control* Ctrl_Of_Field(O_Controls& controls, std::string_view field, const O_Control* except) {
  const std::string wanted = Trim_Upper(field);
  if (wanted.empty()) return nullptr;
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c != nullptr && c != except && Trim_Upper(c->Fld_Name_Arab()) == wanted) return c;
  }
  return nullptr;
}

void Append_Name(std::string& name, std::string_view part) {
  const std::string text = Trim_Text(part);
  if (text.empty()) return;
  if (!name.empty()) name += " ";
  name += text;
}

}  // namespace

TSegment_Data* O_DEForm::Segments_Data_Form() const { return F_Segments_Data_Form.get(); }

void O_DEForm::Free_Segments_Data_Form() {
  delete F_Segments_Data_Form.get();
  F_Segments_Data_Form = nullptr;
}

void O_DEForm::Activate_Segments_Data_Form() {
  auto* key = dynamic_cast<O_EDIT*>(Key_Control());
  // A segmented dictionary without configured segments has nothing to compose.
  const bool segmented = key != nullptr && key->Format_Type() == T_Format_Type::ftSegmented &&
                         key->Format().Segments().Count() > 0;
  if (!segmented) {
    Free_Segments_Data_Form();
    return;
  }
  if (TSegment_Data* kept = F_Segments_Data_Form.get()) {
    kept->Parent_Ctrl(*key);
    return;
  }
  F_Segments_Data_Form = new TSegment_Data(nullptr, *key);
}

void O_DEForm::Segments_Key_Validated() {
  TSegment_Data* segments = F_Segments_Data_Form.get();
  if (segments == nullptr || segments->Parent_Ctrl() != Key_Control()) return;
  // The dialog shows the code on the form, however it got there (typed, composed, loaded).
  segments->Copy_Ctrl2Segments();
  if (RecExist() != LOGIC_TRUE) segments->Copy_Segments_Ctrls2Form_Ctrls();
}

void O_DEForm::Copy_Segments2Additional(O_CustomControl& control) {
  O_Control* key = Key_Control();
  if (RecExist() == LOGIC_TRUE || key == nullptr || key != &control) return;
  O_Dict* dict = key->Dictionary();
  if (dict == nullptr) return;
  O_Controls& controls = Form_Controls();
  O_Format& format = key->Format();
  const std::string code = key->AsText();
  std::string aname, lname;
  if (key->Format_Type() == T_Format_Type::ftSegmented) {
    format.Data2Segments(code);
    const O_Segments& segments = format.Segments();
    for (int i = 0; i < segments.Count(); ++i) {
      const O_Segment* segment = segments.Get_Segment(i);
      if (segment == nullptr) continue;
      if (segment->Auto_Serial == LOGIC_TRUE) {
        // A serial still to be given (blank or zeros) is no part of a name.
        const std::string serial = Trim_Text(segment->Segment_Text);
        if (serial.find_first_not_of('0') != std::string::npos) {
          Append_Name(aname, serial);
          Append_Name(lname, serial);
        }
      } else if (const std::string value = Trim_Text(segment->Segment_Text); !value.empty()) {
        // The names of the segment's value, read from its dictionary: names kept from an earlier
        // composition would belong to another code.
        std::string a, l;
        if (get_code_names(session_id(), segment->Related_Dict, value, a, l) == 0) {
          Append_Name(aname, a);
          Append_Name(lname, l);
        }
      }
      if (segment->Is_Additional == LOGIC_TRUE)
        if (O_Control* extra = Ctrl_Of_Field(controls, segment->Fld_Name, key)) extra->AsText(segment->Segment_Text);
    }
  } else if (format.Max_levels() > 1) {
    format.Assign_Level_Text(code);
    for (int k = 1; k <= format.Max_levels(); ++k) {
      const T_Level_Rec& level = format.Levels().Level_Rec(k);
      if (Trim_Text(level.Dict_Id).empty()) continue;
      O_Dict* named = get_or_load_comp_dict(session_id(), key->Master_Comp_Id(), level.Dict_Id);
      if (named == nullptr) continue;
      if (O_Control* part = Ctrl_Of_Field(controls, named->ADD_Fld_name(), key)) part->AsText(level.Text);
    }
    // A new code below a father starts without names: a father's name put there unseen was saved as
    // the child's own whenever the user named the child in one language only.
  }
  O_Control* name = Ctrl_Of_Field(controls, dict->Name_AFld_Name, key);
  if (name == nullptr) return;
  if (!aname.empty() && Trim_Text(name->AText()).empty()) name->AText(aname);
  if (!lname.empty() && Trim_Text(name->LText()).empty()) name->LText(lname);
}

T_Result O_DEForm::Save_Header_Data() {
  // A forced distribution dictionary of the header must be given before anything is written.
  if (TDict_Distr_Header_Trans* distr = F_Distr_Header.get())
    if (const T_Result r = distr->Check_Empty_Forced_DD(); r != 0) return r;
  if (TSegment_Data* segments = F_Segments_Data_Form.get(); segments != nullptr && segments->Parent_Ctrl() == Key_Control()) {
    segments->Copy_Ctrl2Segments();
    if (const T_Result r = segments->Fill_Auto_Serial_Segment(RecExist() == LOGIC_TRUE); r != 0) return r;
  }
  return O_Form::Save_Header_Data();
}

void O_DEForm::Add_Sub_Form_Flds(O_Flds& record) const {
  // The sub-forms' controls after the key's segments, which own their columns.
  Add_Segment_Flds(record);
  if (TAdditional_Data* extra = F_Additional_Data.get()) extra->Add_Saved_Flds(record);
  if (TDict_Distr_Header_Trans* distr = F_Distr_Header.get()) distr->Add_Saved_Flds(record);
}

void O_DEForm::Add_Segment_Flds(O_Flds& record) const {
  TSegment_Data* segments = F_Segments_Data_Form.get();
  O_Table_Info* table = Master_Table_Info();
  if (segments == nullptr || table == nullptr) return;
  std::vector<O_Control*> saved;
  T_Strings names;
  for (int n = 1; n <= segments->Count(); ++n) {
    O_Control* c = segments->Segment_Ctrl(n);
    const std::string field = c->Fld_Name_Arab();
    if (!c->F_Saved2Disk || field.empty() || record.Fld_Is_Exist(field)) continue;
    saved.push_back(c);
    names.push_back(field);
  }
  if (saved.empty()) return;
  // Only the columns the table has: a column it lacks would refuse the whole row.
  T_Strings missing = names;
  const bool all_there = Table_Has_Columns(session_id(), table, missing) == LOGIC_TRUE;
  for (O_Control* c : saved) {
    const std::string field = c->Fld_Name_Arab();
    bool absent = false;
    for (const std::string& m : missing) absent = absent || Trim_Upper(m) == Trim_Upper(field);
    if (all_there || !absent) record.Add_Text_Fld(field, c->AsText());
  }
}

}  // namespace zyl
