/*
 * Defines the fields of a voucher type, checks them before a save, and mirrors an accepted type
 * into a numbering dictionary and a menu row. Check_Before_Save corrects and validates; the hooks
 * set in After_Create_Class then write the dictionary and menu row, or remove them after a delete.
 * Both hooks move a process-wide count that tells holders of type data to read it again. The free
 * functions answer questions about a type's vouchers and hold the width rules that the save check
 * applies.
 */
#include "ledger/jvr_types.h"

#include <atomic>
#include <cmath>

#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/sessions.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_names.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

using enum T_Property_Type;

// The dictionary lookup and the writes all build their ids from this form, so " a1 " and "A1" lead
// to one dictionary.
std::string Type_Text(std::string_view jvr_type) {
  return Upper_Text(Trim_Text(jvr_type));
}

// The digits of a start number in its integer form ("007" and "7.0" are "7"); empty for 0.
std::string Start_Digits(std::string_view start_number) {
  // The fraction is cut, not rounded: "12.9" gives "12". A negative number gives the empty text,
  // as 0 does.
  const long double value = std::trunc(Text2Num(Trim_Text(start_number)));
  if (value <= 0) return {};
  return Num2Text(value);
}

}  // namespace

std::string Get_JVR_Type_Dict_Id(std::string_view session_id, std::string_view jvr_type) {
  const std::string type = Type_Text(jvr_type);
  // Dictionary ids keep only name characters ("JVR-A1" is filed as "JVR_A1"); an older company's
  // dictionary is told by the id it was defined with.
  const std::string old_id = "JVR-" + type;
  // The lookup may answer with an entry filed under another id, so only a raw id equal to the
  // dashed one counts. For "a1" the answer is then "JVR-A1", otherwise "JVR_A1", whether or not
  // that dictionary exists.
  const O_Dict* dict = get_session_dict(session_id, old_id);
  if (dict != nullptr && dict->raw_Id() == old_id) return old_id;
  return "JVR_" + type;
}

// Takes the type as given, neither trimmed nor upper-cased. A query that cannot be opened gives
// the same empty text as a type without vouchers.
std::string JVR_Range_End_No(std::string_view session_id, std::string_view jvr_type, bool last, bool void_only) {
  O_Query q;
  q.Name = "JVR_Range_End_No";
  q.SQL = {std::string("Select ") + (last ? "MAX" : "MIN") + "(A.TRANS_NO) As END_NO From &JVR_HEADER_TBL A",
           "Where A.JVR_TYPE = " + Bind_Slot(q.Bound_Values, platform::Value(std::string(jvr_type)))};
  if (void_only) q.SQL.push_back("And A.VOID = \"1\"");
  if (q.Open_Query(session_id) != 0) return {};
  q.First();
  return q.Eof() ? std::string() : q.AsText_trim("END_NO");
}

// Any failed read answers false, not only a missing voucher. With void_only, a header whose VOID
// is null or "0" counts as absent.
bool JVR_Number_Exists(std::string_view session_id, std::string_view jvr_type, std::string_view trans_no,
                       bool void_only) {
  O_Flds key, row;
  key.Add_Text_Fld("JVR_TYPE", std::string(jvr_type));
  key.Add_Text_Fld("TRANS_NO", std::string(trans_no));
  if (Read_Rec(session_id, JVR_HEADER_TBL, &key, "", &row) != 0) return false;
  return !void_only || Trim_Text(row.get_text("VOID")) == "1";
}

T_Result Valid_JVR_Width(long double width) {
  if (width <= 0) return VALUE_NOT_ABOVE_ZERO;
  if (width > 20) return GL_MSG_WIDTH_ABOVE_20;
  return 0;
}

// A prefix as long as the width is refused too, since one place must remain for the number: with
// width 5, "ABCD" passes and "ABCDE" does not.
T_Result Valid_JVR_Prefix(std::string_view prefix, long double width) {
  return static_cast<long double>(Text_Length(Trim_Text(prefix))) >= width ? GL_MSG_PREFIX_TOO_LONG : 0;
}

// A start number of 0 or less makes no demand on the width. Otherwise "0012" with prefix "AB"
// needs 2 + 2 = 4 places, so width 4 passes and 3 is refused.
T_Result Valid_JVR_Start_No(std::string_view start_number, std::string_view prefix, long double width) {
  const std::string digits = Start_Digits(start_number);
  if (digits.empty()) return 0;
  const long double needed = static_cast<long double>(digits.size() + Text_Length(Trim_Text(prefix)));
  return width < needed ? START_NUMBER_TOO_WIDE : 0;
}

// For a property named differently from its column, as NUM_WIDTH is from WIDTH: reading the stored
// row takes the column name, reading the object the property name.
O_Property* TC_GL_JVR_Type::Prop_On(const char* name, const char* field, T_Property_Type type, const char* dict,
                                    std::int32_t key_order) {
  O_Property* prop = Prop(name, type, dict, key_order);
  prop->Fld_Name(field);
  return prop;
}

void TC_GL_JVR_Type::Design() {
  f_levelled = false;
  Dict_Id = "JVR_TYPE";
  Prop_On("JVR_TYPE_ID", "JVR_TYPE", PROPERTY_ID, "JVR_TYPE", 1);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME"}) Prop(name, PROPERTY_TEXT);
  Prop("PAD_ZERO", PROPERTY_LOGIC);
  Prop("CURR_JVR", PROPERTY_LOGIC);
  Prop("AUTO_NUM", PROPERTY_LOGIC)->AsText("0");
  Prop("AUTO_TYPE", PROPERTY_TEXT)->AsText("C");
  Prop("AUTO_PRE", PROPERTY_TEXT);
  Prop("AUTO_POST", PROPERTY_TEXT);
  Prop("START_NUM", PROPERTY_NUM);
  Prop("CNSLD_ID", PROPERTY_TEXT);
  Prop("OPEN_JV", PROPERTY_LOGIC);
  Prop("CC_ID", PROPERTY_ID, "CC");
  Prop("PRJ_ID", PROPERTY_ID, "PRJ");
  Prop_On("NUM_WIDTH", "WIDTH", PROPERTY_NUM)->AsNum(5);
  Prop("CATEGORY", PROPERTY_TEXT)->AsText("2");
}

// A hook touches its answer only on failure, turning it false. The lambdas hold this object's
// address, so they must not be called after it is gone.
void TC_GL_JVR_Type::After_Create_Class() {
  TGL_Code_Class::After_Create_Class();
  After_Save = [this](T_Logic& answer) {
    if (Master_ClassAfter_Save() != 0) answer = LOGIC_FALSE;
  };
  After_Delete = [this](T_Logic& answer) {
    if (Master_ClassAfter_Delete() != 0) answer = LOGIC_FALSE;
  };
}

// Corrects fields before testing them, so the tests and the later writes see the corrected values.
// Corrections stay on the object even when a later test refuses the save.
T_Result TC_GL_JVR_Type::Check_Before_Save() {
  if (const T_Result code = TGL_Code_Class::Check_Before_Save(); code != 0) return code;
  // Names.
  if (Text("ASHORT").empty()) Text("ASHORT", Text("ANAME"));
  else if (Text("ANAME").empty()) Text("ANAME", Text("ASHORT"));
  if (Text("LSHORT").empty()) Text("LSHORT", Text("LNAME"));
  else if (Text("LNAME").empty()) Text("LNAME", Text("LSHORT"));

  // Numbering.
  const long double width = Get_Prop("NUM_WIDTH")->AsNum();
  if (const T_Result result = Valid_JVR_Width(width); result != 0) return result;
  // Set before the letter is read, so an opening type passes the letter test whatever was entered.
  if (Text("OPEN_JV") == "1") Text("AUTO_TYPE", "C");
  const std::string auto_type = Upper_Text(Text("AUTO_TYPE"));
  if (auto_type != "C" && auto_type != "Y" && auto_type != "P") return CODE_NOT_EXIST;
  Text("AUTO_TYPE", auto_type);
  // Cleared before the width tests: a yearly type of width 5 with a leftover prefix "ABCDE" is not
  // refused for it.
  if (auto_type != "C") Text("AUTO_PRE", "");
  if (const T_Result result = Valid_JVR_Prefix(Text("AUTO_PRE"), width); result != 0) return result;
  if (const T_Result result = Valid_JVR_Start_No(Text("START_NUM"), Text("AUTO_PRE"), width); result != 0)
    return result;
  // Cut to a whole number before the comparison with the stored row below, so entering 7.5 over a
  // stored 7 is no change.
  Get_Prop("START_NUM")->AsNum(std::trunc(Get_Prop("START_NUM")->AsNum()));

  if (const T_Result cc = Valid_Foreign_Code("CC", Text("CC_ID"), "", false, false); cc != 0) return cc;
  if (const T_Result prj = Valid_Foreign_Code("PRJ", Text("PRJ_ID"), "", false, false); prj != 0) return prj;

  // A type with vouchers keeps how they were numbered.
  O_Flds stored;
  if (Stored_Row(stored) && Has_Transaction() == LOGIC_TRUE) {
    const auto was = [&stored](const char* column) {
      const O_Fld* fld = stored.Fld_Is_Exist(column);
      return fld != nullptr ? Trim_Text(fld->AsText()) : std::string();
    };
    // A null or missing flag reads as "0", so a stored null against an unset flag is no change.
    const auto flag = [&was](const char* column) { return was(column) == "1" ? "1" : "0"; };
    // Numbers are compared by value, so a stored "007" equals 7. AUTO_NUM and AUTO_POST are not
    // compared and can still change once vouchers exist.
    const bool numbering_changed =
        was("AUTO_TYPE") != Text("AUTO_TYPE") || was("AUTO_PRE") != Text("AUTO_PRE") ||
        Text2Num(was("START_NUM")) != Get_Prop("START_NUM")->AsNum() ||
        Text2Num(was("WIDTH")) != width || flag("PAD_ZERO") != std::string(Text("PAD_ZERO") == "1" ? "1" : "0") ||
        flag("OPEN_JV") != std::string(Text("OPEN_JV") == "1" ? "1" : "0");
    const bool currencies_off = flag("CURR_JVR") == std::string("1") && Text("CURR_JVR") != "1";
    if (numbering_changed || currencies_off) return CODE_HAS_TRANSACTIONS;
  }
  return 0;
}

namespace {
// Only a difference from a remembered count matters; atomic, so one thread can read it while
// another moves it.
std::atomic<std::uint64_t> types_generation{0};
}  // namespace

std::uint64_t JVR_Types_Generation() {
  return types_generation.load();
}

// The count moves before the writes, so a save whose dictionary or menu write fails is counted
// too. When the dictionary fails, the menu row is not touched.
T_Result TC_GL_JVR_Type::Master_ClassAfter_Save() {
  ++types_generation;
  const std::string sid = session_id();
  const std::string type = Type_Text(Code());
  const std::string dict_id = "JVR_" + type;
  O_Flds dict;
  dict.Add_Text_Fld("DICT_ID", dict_id);
  dict.Add_Text_Fld("MASTER_DICT_ID", "JVR");
  dict.Add_Text_Fld("AFLD_NAME", "JVR_TYPE;TRANS_NO");
  dict.Add_Text_Fld("LFLD_NAME", "JVR_TYPE;TRANS_NO");
  dict.Add_Text_Fld("NAME_AFLD_NAME", "ANAME");
  dict.Add_Text_Fld("NAME_LFLD_NAME", "LNAME");
  dict.Add_Text_Fld("INIT_VALUE", Code());
  dict.Add_Text_Fld("FORM_ID", "JVR_FORM");
  dict.Add_Text_Fld("SEARCH_ID", "SEARCH_JVR");
  dict.Add_Text_Fld("TABLE_INFO_NAME", "JVR_HEADER_TBL");
  dict.Add_Text_Fld("DATE_FLD_NAME", "TRANS_DATE");
  // A type that is not numbered automatically gives its dictionary no numbering letter.
  dict.Add_Text_Fld("AUTO_TYPE", Text("AUTO_NUM") == "1" ? Text("AUTO_TYPE") : std::string());
  dict.Add_Text_Fld("PAD_ZERO", Text("PAD_ZERO") == "1" ? "1" : "0");
  dict.Add_Text_Fld("AUTO_NUM", Text("AUTO_NUM") == "1" ? "1" : "0");
  dict.Add_Text_Fld("START_NUM", Start_Digits(Text("START_NUM")));
  dict.Add_Text_Fld("AUTO_PRE", Text("AUTO_PRE"));
  dict.Add_Text_Fld("AUTO_POST", Text("AUTO_POST"));
  dict.Add_Text_Fld("WIDTH", Num2Text(Get_Prop("NUM_WIDTH")->AsNum()));
  dict.Add_Text_Fld("ANAME", Text("ANAME"));
  dict.Add_Text_Fld("LNAME", Text("LNAME"));
  dict.Add_Text_Fld("DICT_STATUS", "1");
  if (const T_Result result = define_dict_from_flds(sid, "GL", dict); result != 0) return result;

  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(sid));
  key.Add_Text_Fld("MENU_ID", dict_id);
  O_Flds menu;
  menu.Add_Text_Fld("MAIN_MENU", "GL");
  menu.Add_Text_Fld("MODULE_ID", "GL");
  menu.Add_Text_Fld("FATHER_ID", "JVR");
  menu.Add_Text_Fld("FORM_PARAM", "JVR_TYPE;" + Code());
  menu.Add_Text_Fld("DICT_ID", dict_id);
  menu.Add_Text_Fld("FORM_ID", "JVR_FORM");
  menu.Add_Text_Fld("ACCESSTYPE", "READWRITE");
  menu.Add_Text_Fld("ACAPTION", Text("ASHORT"));
  menu.Add_Text_Fld("LCAPTION", Text("LSHORT"));
  menu.Add_Text_Fld("ACTIVATE", "1");
  menu.Add_Text_Fld("VISIBLE", "1");
  return Save_Rec(sid, "GL", "S_MENU_TBL", menu, key);
}

// Both deletes are tried even when the first fails; the dictionary's error is returned in
// preference to the menu's.
T_Result TC_GL_JVR_Type::Master_ClassAfter_Delete() {
  ++types_generation;
  const std::string sid = session_id();
  const std::string dict_id = "JVR_" + Type_Text(Code());
  const std::string comp = get_session_comp_id(sid);
  O_Flds dict_key;
  dict_key.Add_Text_Fld("DICT_ID", dict_id);
  dict_key.Add_Text_Fld("COMP_ID", comp);
  const T_Result dict_result = Delete_Rec(sid, "S_DICT_TBL", &dict_key);
  O_Flds menu_key;
  menu_key.Add_Text_Fld("MENU_ID", dict_id);
  menu_key.Add_Text_Fld("COMP_ID", comp);
  const T_Result menu_result = Delete_Rec(sid, "S_MENU_TBL", &menu_key);
  return dict_result != 0 ? dict_result : menu_result;
}

}  // namespace zyl
