/*
 * Declares the ledger's master codes and enforces their rules around saving and deleting. A
 * class's Design() adds its properties through Prop(), and the one with key order 1 becomes
 * ID_Prop, on which Code() and the level rules rest. After_Create_Class() hooks the checks to the
 * save and delete events; a failing check leaves its code in f_rule_error and vetoes, and
 * Save2Disk() or Del_From_Disk() then returns that code in place of OPERATION_REFUSED. The checks
 * also write to the properties, adjusting code, level and flags, so what is stored can differ from
 * what was typed.
 */
#include "ledger/gl_codes.h"

#include <algorithm>

#include "database/param_table.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "ledger/gl_names.h"

namespace zyl {

namespace {

using enum T_Property_Type;

bool Flag_Set(std::string_view text) {
  return Trim_Text(text) == "1";
}

}  // namespace

bool GL_Param_Set(std::string_view session_id, std::string_view param_id) {
  return Flag_Set(Get_Session_Param_Value(session_id, param_id));
}

// ---------------------------------------------------------------------------------------------
// TGL_Code_Class

TGL_Code_Class::TGL_Code_Class(O_Component* owner, std::string_view session_id)
    : TMaster_Class(owner, session_id) {}

void TGL_Code_Class::After_Create_Class() {
  TMaster_Class::After_Create_Class();
  Owner_Module_Id("GL");
  // The event's answer is a plain yes or no and cannot carry a reason, so the reason is kept in
  // f_rule_error. A passing check leaves the answer as it came, so a veto already set is not
  // undone.
  Before_Save = [this](T_Logic& answer) {
    f_rule_error = Check_Before_Save();
    if (f_rule_error != 0) answer = LOGIC_FALSE;
  };
  Before_Delete = [this](T_Logic& answer) {
    f_rule_error = Check_Before_Delete();
    if (f_rule_error != 0) answer = LOGIC_FALSE;
  };
}

// The name serves both as the property's name, by which Text() and Get_Prop() find it, and as its
// column name, so renaming one renames the other.
O_Property* TGL_Code_Class::Prop(const char* name, T_Property_Type type, const char* dict,
                                 std::int32_t key_order) {
  auto* prop = New_Component<O_Property>();
  prop->Name = name;
  prop->Prop_Type(type);
  prop->Dict_Id = dict;
  prop->Fld_Name(name);
  prop->Key_order = key_order;
  if (key_order == 1) ID_Prop = prop;
  return prop;
}

O_Property* TGL_Code_Class::Prop_Named(std::string_view name) const {
  return dynamic_cast<O_Property*>(Get_Prop(name));
}

std::string TGL_Code_Class::Text(std::string_view prop) const {
  const O_Abs_Property* found = Get_Prop(prop);
  return found != nullptr ? Trim_Text(found->AsText()) : std::string();
}

// Text() would return a format's empty form as if it were a code; tests for "no code given" need
// this one.
std::string TGL_Code_Class::Code_Text(std::string_view prop) const {
  O_Abs_Property* found = Get_Prop(prop);
  if (found == nullptr || found->Empty_Data() == LOGIC_TRUE) return {};
  return Trim_Text(found->AsText());
}

void TGL_Code_Class::Text(std::string_view prop, std::string_view value) {
  if (O_Abs_Property* found = Get_Prop(prop)) found->AsText(value);
}

std::string TGL_Code_Class::Code() const {
  if (ID_Prop == nullptr || ID_Prop->Empty_Data() == LOGIC_TRUE) return {};
  return Trim_Text(ID_Prop->AsText());
}

void TGL_Code_Class::Code(std::string_view code) {
  if (ID_Prop != nullptr) ID_Prop->AsText(code);
}

T_Logic TGL_Code_Class::Is_Detailed() const {
  return Flag_Set(Text("DETAILED")) ? LOGIC_TRUE : LOGIC_FALSE;
}

// The key is built from the properties as they stand, so the code must already be in its full form
// when this is called.
bool TGL_Code_Class::Stored_Row(O_Flds& row) {
  const std::unique_ptr<O_Flds> key = Key_Flds();
  if (key->count() == 0 || Table_Info() == nullptr) return false;
  return Read_Rec_Info(session_id(), Table_Info(), key.get(), "", &row) == 0;
}

// The condition is part of the read: an existing row that does not meet it answers CODE_NOT_EXIST,
// the same as a missing one. The detail test comes before the held test, so a held summary code
// answers SUMMARY_CODE when both are asked for. The caller's row is filled only when a row was
// found and passed the tests; an empty code answers 0 and leaves it untouched.
T_Result TGL_Code_Class::Valid_Foreign_Code(std::string_view dict_id, std::string_view code,
                                            std::string_view condition, bool must_detail, bool must_active,
                                            O_Flds* row) {
  if (Trim_Text(code).empty()) return 0;
  const O_Dict* dict = get_dict(dict_id);
  if (dict == nullptr) return CODE_NOT_EXIST;
  O_Table_Info* table = dict->Master_Table_Info();
  // When the dictionary holds no table object, the table is looked up in the registry by its name.
  if (table == nullptr) table = Registered_Table_By_Name(dict->master_Table_Info_Name());
  const std::unique_ptr<O_Flds> key = dict->Key_Flds(Trim_Text(code));
  O_Flds found;
  if (table == nullptr || key->count() == 0 ||
      Read_Rec_Info(session_id(), table, key.get(), condition, &found) != 0)
    return CODE_NOT_EXIST;
  if (must_detail) {
    // A table without a DETAILED column has no summary codes to refuse, so the test passes.
    const O_Fld* detailed = found.Fld_Is_Exist("DETAILED");
    if (detailed != nullptr && !Flag_Set(detailed->AsText())) return SUMMARY_CODE;
  }
  if (must_active) {
    const O_Fld* held = found.Fld_Is_Exist("HELD");
    if (held != nullptr && Flag_Set(held->AsText())) return HELD_CODE;
  }
  if (row != nullptr) row->Assign(found);
  return 0;
}

// The order matters: the full code is needed to find the level, the level to find the father and
// the forced flag, and the flag must be settled before it is compared with the stored one.
// Properties are written along the way, so a refusal part way leaves the earlier changes in them.
T_Result TGL_Code_Class::Check_Level_Rules() {
  if (ID_Prop == nullptr || Code().empty()) return EMPTY_KEY_VALUE;
  O_Format& format = ID_Prop->Format();
  const int levels = format.Max_levels();
  // A levelled code is stored in its full form ("1-01" as "1-01-000-0000"), which its father's and its
  // sons' codes are cut from.
  if (levels > 1) Code(format.Adjust_Format_Text(Code()));
  const std::string code = Code();
  const int level = levels > 1 ? format.Get_Level(code) : 1;
  if (O_Abs_Property* id_level = Get_Prop("ID_LEVEL")) id_level->AsInt(level);

  // The father must exist and be a summary code.
  f_father.clear_data();
  if (levels > 1 && level > 1) {
    // The father is this code cut one level shorter, looked up in the class's own dictionary.
    // must_detail is false because a father has to be a summary code, the opposite of what that
    // argument demands; the flag is tested on the row just read.
    const T_Result found =
        Valid_Foreign_Code(Get_Dict_Id(), format.Level_Text(code, level - 1), "", false, false, &f_father);
    if (found != 0) return SUMMARY_CODE_NOT_EXIST;
    const O_Fld* detailed = f_father.Fld_Is_Exist("DETAILED");
    if (detailed != nullptr && Flag_Set(detailed->AsText())) return GL_MSG_DETAIL_FATHER;
  }

  // A forced flag replaces whatever was typed.
  if (const char forced = Forced_Detail(level, levels); forced != 0) Text("DETAILED", std::string(1, forced));
  // Anything but "1", blank included, becomes "0", so the comparison with the stored flag works on
  // two values.
  if (Text("DETAILED") != "1") Text("DETAILED", "0");

  O_Flds stored;
  if (Stored_Row(stored)) {
    const O_Fld* was = stored.Fld_Is_Exist("DETAILED");
    const std::string old_flag = was != nullptr && Flag_Set(was->AsText()) ? "1" : "0";
    // Usage is asked for only when the flag really changes, so a used code can still be saved with
    // new names.
    if (old_flag != Text("DETAILED") && Has_Transaction() == LOGIC_TRUE) return CODE_HAS_TRANSACTIONS;
  }

  if (Text("DETAILED") != "1") {
    Text("HELD", "0");
    Text("CNSLD_ID", "");
  }
  return 0;
}

int TGL_Code_Class::Code_Levels() const {
  if (!f_levelled || ID_Prop == nullptr) return 1;
  return std::max(1, ID_Prop->Format().Max_levels());
}

// A class without levels counts as having one, so its answer is true. Otherwise the level is taken
// from the code as it stands, without completing it first.
T_Logic TGL_Code_Class::Detail_Forced() const {
  const int levels = Code_Levels();
  const int level = levels > 1 && ID_Prop != nullptr ? ID_Prop->Format().Get_Level(Code()) : 1;
  return Forced_Detail(level, levels) != 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

// With 4 levels, level 4 gives '1' and level 2 gives 0. That 0 is the null character, meaning "not
// forced"; an override that forces a summary code returns the digit '0' instead.
char TGL_Code_Class::Forced_Detail(int level, int levels) const {
  // The last level, or a one-level format, carries postings.
  return levels <= 1 || level >= levels ? '1' : 0;
}

T_Result TGL_Code_Class::Check_Before_Save() {
  if (Code().empty()) return EMPTY_KEY_VALUE;
  if (f_levelled) return Check_Level_Rules();
  return 0;
}

T_Result TGL_Code_Class::Check_Before_Delete() {
  return Has_Transaction() == LOGIC_TRUE ? CODE_HAS_TRANSACTIONS : 0;
}

T_Result TGL_Code_Class::Valid_Class(T_Logic class_must_detail, T_Logic class_must_active,
                                     T_Logic class_must_secured) {
  const T_Result result = TMaster_Class::Valid_Class(class_must_detail, class_must_active, class_must_secured);
  if (result != 0) return result;
  if (class_must_detail == LOGIC_TRUE && Get_Prop("DETAILED") != nullptr && Is_Detailed() != LOGIC_TRUE)
    return SUMMARY_CODE;
  return 0;
}

T_Result TGL_Code_Class::Save2Disk() {
  // Cleared first, so that the reason of an earlier refusal is not reported for this save. A
  // refusal that did not come from the rules leaves it 0, and the base result is returned.
  f_rule_error = 0;
  const T_Result result = TMaster_Class::Save2Disk();
  return result == OPERATION_REFUSED && f_rule_error != 0 ? f_rule_error : result;
}

T_Result TGL_Code_Class::Del_From_Disk() {
  f_rule_error = 0;
  const T_Result result = TMaster_Class::Del_From_Disk();
  return result == OPERATION_REFUSED && f_rule_error != 0 ? f_rule_error : result;
}

// ---------------------------------------------------------------------------------------------
// The codes

void TC_GL_CC::Design() {
  Dict_Id = "CC";
  Prop("CC_ID", PROPERTY_ID, "CC", 1);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME", "CNSLD_ID"}) Prop(name, PROPERTY_TEXT);
  Prop("ID_LEVEL", PROPERTY_NUM);
  Prop("DETAILED", PROPERTY_LOGIC);
  Prop("HELD", PROPERTY_LOGIC);
}

void TC_GL_PRJ::Design() {
  Dict_Id = "PRJ";
  Prop("PRJ_ID", PROPERTY_ID, "PRJ", 1);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME", "CNSLD_ID"}) Prop(name, PROPERTY_TEXT);
  Prop("ID_LEVEL", PROPERTY_NUM);
  Prop("DETAILED", PROPERTY_LOGIC);
  Prop("HELD", PROPERTY_LOGIC);
}

void TC_GL_ID::Design() {
  Dict_Id = "ID";
  Prop("ID_ID", PROPERTY_ID, "ID", 1);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME", "CNSLD_ID"}) Prop(name, PROPERTY_TEXT);
  Prop("DETAILED", PROPERTY_LOGIC);
  // Uses the same dictionary that Check_Before_Save() looks the account up in.
  Prop("GL_AC_ID", PROPERTY_ID, "ACC");
  Prop("ID_LEVEL", PROPERTY_NUM);
  Prop("HELD", PROPERTY_LOGIC);
}

// GL_Account() reads through Code_Text(), so an account in its format's empty form counts as none.
T_Logic TC_GL_ID::Has_Related_Gl_Acc() const {
  return GL_Account().empty() ? LOGIC_FALSE : LOGIC_TRUE;
}

T_Result TC_GL_ID::Check_Before_Save() {
  // The level rules run first because they settle DETAILED, which decides below whether the number
  // may hold an account.
  if (const T_Result level = TGL_Code_Class::Check_Before_Save(); level != 0) return level;
  // An analytical number is named by its full names (its dictionary's name fields): one left empty
  // takes the name typed in the short one, as an account's does.
  if (Text("ANAME").empty()) Text("ANAME", Text("ASHORT"));
  if (Text("LNAME").empty()) Text("LNAME", Text("LSHORT"));
  // This also turns an account in its format's empty form into a blank.
  if (Is_Detailed() != LOGIC_TRUE || GL_Account().empty()) Text("GL_AC_ID", "");
  const std::string account = GL_Account();
  if (account.empty()) {
    if (Is_Detailed() == LOGIC_TRUE && GL_Param_Set(session_id(), "GL_WHL_LNK2GL")) return GL_MSG_GL_AC_REQUIRED;
  } else {
    // Only a detail account linked to analytical numbers takes them.
    const T_Result valid = Valid_Foreign_Code("ACC", account, "LNK2WHL_NO = \"1\" and DETAILED = \"1\"", true, false);
    // A summary account fails the condition and so answers CODE_NOT_EXIST, not SUMMARY_CODE. A
    // held account passes, since must_active is false.
    if (valid != 0) return valid;
  }
  O_Flds stored;
  if (Stored_Row(stored)) {
    const O_Fld* was = stored.Fld_Is_Exist("GL_AC_ID");
    const std::string old_account = was != nullptr ? Trim_Text(was->AsText()) : std::string();
    // Clearing the account counts as a change too: a used number that is bound to one cannot be
    // saved without it.
    if (old_account != account && Has_Transaction() == LOGIC_TRUE) return CODE_HAS_TRANSACTIONS;
  }
  return 0;
}

void TC_GL_Curr::Design() {
  // Without levels the save check ends at the empty-key test, and Code_Levels() answers 1.
  f_levelled = false;
  Dict_Id = "CURR";
  Prop("CURR_ID", PROPERTY_ID, "CURR", 1);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME", "REF_NO"}) Prop(name, PROPERTY_TEXT);
  Prop("PUR_RATE", PROPERTY_NUM);
  Prop("SAL_RATE", PROPERTY_NUM);
}

void TC_GL_Doc::Design() {
  f_levelled = false;
  Dict_Id = "DOC";
  Prop("DOC_TYPE", PROPERTY_ID, "DOC", 1);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME"}) Prop(name, PROPERTY_TEXT);
}

}  // namespace zyl
