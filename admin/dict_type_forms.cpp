/*
 * Lets a company define its own kinds of dictionary and keep the codes listed under them. Saving
 * in the type form stores the type's record first, then builds or updates a dictionary named
 * "DICT_" plus the type id, then writes a menu row and refreshes the running menu; a failure stops
 * the later steps. The code form works on one such list, which it finds from its own dictionary id
 * or from the parameter in the menu item, and it keeps the type id as the fixed first part of each
 * code's key. The id built by `Type_Dict_Id` ties the dictionary, the menu and the code form
 * together.
 */
#include "admin/dict_type_forms.h"

#include <cmath>
#include <memory>

#include "admin/dict_choice.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "dictionary/menus.h"
#include "dictionary/system_services.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/menu_components.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "forms/pre_form.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// One choice of the data type box: the letter kept in DATA_TYPE and its name in each language.
struct T_Data_Kind {
  const char* letter;
  const char* aname;
  const char* lname;
};
// The letters are tested again in `Value_Type`, `Build_Type_Dict`, `Save_Type_Menu`,
// `Show_Type_Menu` and `DATA_TYPEChangeValue`, so a new kind has to be considered in each of them.
constexpr T_Data_Kind kData_Kinds[] = {{"C", "رقم", "ID"},       {"S", "نص", "Text"},      {"N", "رقم", "Number"},
                                       {"D", "تاريخ", "Date"},  {"M", "ملاحظات", "Memo"}, {"L", "منطقي", "Logic"}};

// Built on the first call and shared by later ones. The ids are what `Ctrl` looks controls up by,
// so renaming one here silently turns its lookups into null.
const T_Form_Decl& Type_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_DICT_TYPE_FORM",
      .ACaption = "تعريف العناصر ",
      .LCaption = "Dictionary Definition",
      .Width = 600,
      .Columns = 2,
      .Caption_Width = 120,
      .Ctrls = {
          {.Id = "DICT_TYPE_ID", .Kind = dkCode, .Dict_Fld = "S_DICT_TYPE", .ACaption = "رقم نوع العنصر",
           .LCaption = "Dict. Type ID"},
          {.Id = "DICT_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 1, .Span = 2},
          {.Id = "DATA_TYPE", .Kind = dkCombo, .ACaption = "نوع بيان العنصر", .LCaption = "Data Type", .Row = 2},
          {.Id = "DATA_SIZE", .Kind = dkNum, .ACaption = "عرض بيان العنصر", .LCaption = "Data Size", .Row = 2,
           .Col = 1},
          {.Id = "IS_DICT", .Kind = dkCheck, .ACaption = "يستخدم عنصر موجود", .LCaption = "Use Another Object",
           .Row = 3},
          {.Id = "DICT_ID", .Kind = dkCombo, .ACaption = "العنصر", .LCaption = "Object", .Row = 3, .Col = 1},
      }};
  return decl;
}

// Some control ids differ from the fields they are bound to in the constructor: HOLDED goes to
// HELD, LEVEL to ID_LEVEL and ID_NAME to ANAME and LNAME. DICT_TYPE_NAME is bound to no field; it
// only shows the type's name.
const T_Form_Decl& Val_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_DICT_CODE_VAL_FORM",
      .ACaption = "تعريف أرقام العناصر ",
      .LCaption = "Dictionary Codes Definition",
      .Width = 600,
      .Columns = 2,
      .Caption_Width = 100,
      .Ctrls = {
          {.Id = "DICT_TYPE_ID", .ACaption = "النوع", .LCaption = "Type"},
          {.Id = "DICT_TYPE_NAME", .ACaption = "", .LCaption = "", .Col = 1, .Caption_Width = 0},
          {.Id = "DICT_VAL_ID", .Kind = dkCode, .ACaption = "الرقم", .LCaption = "Code", .Row = 1},
          {.Id = "ID_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 2, .Span = 2},
          {.Id = "HOLDED", .Kind = dkCheck, .ACaption = "  موقوف", .LCaption = "  Held", .Row = 3},
          {.Id = "DETAILED", .Kind = dkCheck, .ACaption = "  تفصيلى", .LCaption = "  Detailed ", .Row = 3, .Col = 1},
          {.Id = "LEVEL", .Kind = dkNum, .ACaption = "المستوى", .LCaption = "ID Level", .Row = 4},
      }};
  return decl;
}

// Binds one control to a pair of fields, one per language. A null control is passed over, so
// callers can hand in the result of `Ctrl` unchecked.
void Two_Fields(O_Control* c, const char* arabic, const char* latin) {
  if (c == nullptr) return;
  c->F_Saved2Disk = true;
  c->Single_Value(LOGIC_FALSE);
  c->Fld_Name_Arab(arabic);
  c->Fld_Name_Latin(latin);
}

// The single-field counterpart of `Two_Fields`, with the same tolerance of null.
void One_Field(O_Control* c, const char* field) {
  if (c == nullptr) return;
  c->F_Saved2Disk = true;
  c->Fld_Name(field);
}

// Expects an upper-case letter. 'C' and 'S' both come out as text; what sets a 'C' type apart, its
// list of codes, is handled in `Build_Type_Dict`.
T_Data_Type Value_Type(char letter) {
  switch (letter) {
    case 'N': return T_Data_Type::IS_NUMBER;
    case 'D': return T_Data_Type::IS_DATE;
    case 'M': return T_Data_Type::IS_MEMO;
    case 'L': return T_Data_Type::IS_LOGIC;
    default: return T_Data_Type::IS_TEXT;  // an ID, a text, or a letter this system does not know
  }
}

// The codes and the key of one company: the search and the key's validation alike.
void Company_Filter(O_Form& form, O_Control& key) {
  // The company is read when the event fires, not when the form is built. The handler holds the
  // form by reference, so the form must outlive the control's use of it.
  key.F_valid_Filter_Event = [&form](O_CustomControl& control) {
    control.F_valid_Filter = "COMP_ID = " + Sql_Literal(get_session_comp_id(form.session_id()));
  };
  // The search takes its condition as a field list rather than SQL text, so the same company rule
  // is stated a second time; keep the two alike.
  key.F_Search_Query_Filter_Event = [&form](O_CustomControl&, O_Flds& filter) {
    filter.Add_Text_Fld("COMP_ID", get_session_comp_id(form.session_id()));
  };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Services

void Declare_Dict_Type_Table() {
  // Each entry is name, type letter and size. The key pairs the company with the type id, so two
  // companies can each have a type "0007". DATA_SIZE is numeric because it can carry decimals, as
  // in 10.2.
  Register_Table_Schema("S_DICT_TYPE_TBL",
                        {"DICT_TYPE_ID;C;50", "ANAME;C;200", "LNAME;C;200", "IS_DICT;L;1", "DICT_ID;C;50",
                         "DATA_TYPE;C;5", "DATA_SIZE;N;20"},
                        {{"COMP_ID", "DICT_TYPE_ID"}});
}

// Trims and upper-cases, so " ab1 " gives "DICT_AB1". `O_DEFrmProp1StartForm` cuts the same
// five-character prefix off again, so the two must change together.
std::string Type_Dict_Id(std::string_view type_id) { return "DICT_" + Trim_Upper(type_id); }

// Works on the session's dictionary if there is one, otherwise on a new copy of S_DICT_VAL, then
// stores the definition. Returns 0 or the code of the step that failed. `type_is_new` speaks of
// the type's record, while `fresh` speaks of the dictionary; the two can differ, for example when
// a record exists but its dictionary does not.
T_Result Build_Type_Dict(std::string_view session_id, const T_Dict_Type& type, bool type_is_new) {
  const std::string id = Type_Dict_Id(type.type_id);
  const std::string comp = get_session_comp_id(session_id);
  O_Dict* dict = get_session_dict(session_id, id);
  // Owns a newly made dictionary until the company's list takes it, so an early return frees it.
  // Being non-null also marks the dictionary as new in the format steps below.
  std::unique_ptr<O_Dict> fresh;
  if (dict == nullptr) {
    fresh = std::make_unique<O_Dict>(id);
    if (const O_Dict* tmpl = get_session_dict(session_id, "S_DICT_VAL")) fresh->Assign(*tmpl);
    // Set after `Assign`, so the id is this type's whatever the template brought in.
    fresh->Id(id);
    dict = fresh.get();
  }
  // Only the first letter counts. An empty kind is taken as text here, whereas `Type()` has
  // already turned an empty kind into "C" for saves from the form.
  const char letter = type.data_type.empty() ? 'S' : static_cast<char>(std::toupper(type.data_type[0]));
  // Drops the fraction: a size of 10.2 has a whole width of 10, and the .2 is used further down as
  // the number of decimals.
  const int whole = static_cast<int>(type.data_size);
  dict->Master_Dict_Id = "S_DICT_VAL";
  dict->Module_Id = "00";
  dict->Comp_Id = comp;
  dict->Dict_Visible = LOGIC_TRUE;
  dict->Data_Type(Value_Type(letter));
  // Length and width are set only on a new dictionary; an existing one keeps its own when the type
  // is saved again.
  if (fresh) {
    dict->Format.Length(whole);
    dict->Max_Width(whole);
  }
  if (letter != 'C') {
    // A typed value: no codes of its own, nothing to search.
    dict->Form_id.clear();
    // The clearing matters for a new dictionary, which starts as a copy of the code list template,
    // and for an existing one whose type was "C" before this save.
    dict->Search_id.clear();
    dict->Format.Pad_Zero = LOGIC_FALSE;
    dict->Fld_Names_Arab("");
    dict->Fld_Names_Latin("");
    dict->Name_AFld_Name.clear();
    dict->Name_LFld_Name.clear();
    dict->Master_Table_Info(nullptr);
    dict->master_Table_Info_Name("");
    dict->Init_Value.AsText("");
    // The first decimal digit of the size is the number of decimals: for 10.2, (10.2 - 10) * 10
    // comes to slightly under 2 in floating point, and rounding gives 2 where truncation would
    // give 1. A second digit is lost: 10.12 gives 1.
    if (fresh && letter == 'N')
      dict->Format.Dec = static_cast<std::int32_t>(std::lround((type.data_size - whole) * 10));
  } else {
    // This is the id under which `Register_Dict_Type_Forms` also registers the code form, so
    // opening the dictionary's form leads to `TO_DICT_Val_Form`.
    dict->Form_id = "O_DICT_VAL_FORM";
    dict->Search_id = "S_DICT_VAL_FORM";
    // Codes of different lists share S_DICT_VAL_TBL, so the key needs the type id before the code.
    // `Init_Value` below carries that type id.
    dict->Fld_Names_Arab("DICT_TYPE_ID;DICT_VAL_ID");
    dict->Fld_Names_Latin("DICT_TYPE_ID;DICT_VAL_ID");
    dict->Name_AFld_Name = "ANAME";
    dict->Name_LFld_Name = "LNAME";
    dict->Init_Value.AsText(Trim_Upper(type.type_id));
    dict->master_Table_Info_Name("S_DICT_VAL_TBL");
    // Comes after the general length step and overrides it: a new type of size 20 keeps a maximum
    // width of 20 but gets codes of length 3, so "7" is padded to "007". Saving an old type again
    // leaves the length of its codes alone.
    if (type_is_new) {
      // A new list's codes are three digits whatever the width: the width is the display's.
      dict->Format.Length(3);
      dict->Format.Pad_Zero = LOGIC_TRUE;
    }
  }
  // Needs both the tick and a non-blank object id; with either missing, the owner and format type
  // are left as they are.
  if (type.is_dict && !Trim_Text(type.owner_dict_id).empty()) {
    dict->Owner_Dict_Id = Trim_Upper(type.owner_dict_id);
    dict->Format_Type = T_Format_Type::ftDictionary;
  }
  // A name typed in one language names the list in both: the other language's menu item, forms and
  // reports would show a blank.
  const std::string aname = type.aname.empty() ? type.lname : type.aname;
  // Reads the type's own fields, not the `aname` just computed. "Color" given only in Latin yields
  // "Color" for both; if both are empty, both stay empty.
  const std::string lname = type.lname.empty() ? type.aname : type.lname;
  dict->Obj_Name.Assign(aname, lname);
  dict->Caption.Assign(aname, lname);
  if (fresh) {
    // The raw pointer is handed over while `fresh` still owns the object, so a failure here frees
    // it on return.
    if (const T_Result r = add_session_dict(session_id, "00", fresh.get()); r != 0) return r;
    // The company's list took it, unless an entry of that id was there to take a copy.
    if (get_session_dict(session_id, id) == fresh.get()) fresh.release();
    // Fetched again because the list may hold a copy, in which case `fresh` still owns the object
    // built above and frees it on return. The definition stored must be the list's entry.
    dict = get_session_dict(session_id, id);
    if (dict == nullptr) return -1225;
  }
  return save_dict_def(session_id, "00", *dict);
}

// Keeps the stored menu in step with the type: a "C" type gets a row under "_DICT_VAL", and other
// kinds have theirs removed because they have no codes to open. The comparison is exact, so the
// kind must already be upper case, as `Type()` leaves it.
T_Result Save_Type_Menu(std::string_view session_id, const T_Dict_Type& type) {
  const std::string id = Type_Dict_Id(type.type_id);
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("MENU_ID", id);
  if (type.data_type != "C") {
    // -1225 counts as success, so saving a text or number type that has no menu row does not fail.
    const T_Result r = Delete_Rec(session_id, "S_MENU_TBL", &key);
    return r == -1225 ? 0 : r;
  }
  O_Flds row;
  row.Add_Text_Fld("MODULE_ID", "00");
  row.Add_Text_Fld("MAIN_MENU", "00");
  row.Add_Text_Fld("FATHER_ID", "_DICT_VAL");
  // The menu shows the dictionary's names.
  row.Add_Text_Fld("ACAPTION", "");
  row.Add_Text_Fld("LCAPTION", "");
  row.Add_Text_Fld("FORM_ID", "");
  row.Add_Text_Fld("DICT_ID", id);
  // `O_DEFrmProp1StartForm` splits this at the semicolon to learn its list: type 0007 gives
  // "DICT_TYPE_ID;0007". The word before the semicolon is checked there too.
  row.Add_Text_Fld("FORM_PARAM", "DICT_TYPE_ID;" + Trim_Upper(type.type_id));
  row.Add_Text_Fld("ACCESSTYPE", "READWRITE");
  row.Add_Text_Fld("ACTIVATE", "1");
  row.Add_Text_Fld("VISIBLE", "1");
  return Save_Rec(session_id, "00", "S_MENU_TBL", row, key);
}

// Does for the menu on screen what `Save_Type_Menu` does for the table. Without a running menu it
// does nothing, and the stored row stands by itself.
void Show_Type_Menu(const T_Dict_Type& type) {
  const T_Running_Menu_Services& running = Running_Menu_Services();
  o_main_menu* menu = running.Menu ? running.Menu() : nullptr;
  if (menu == nullptr) return;
  const std::string id = Type_Dict_Id(type.type_id);
  // The old item goes first, so a renamed type appears once with its new names and a type that is
  // no longer "C" disappears.
  if (O_Menu_Item* old = menu->Get_Menu_Item(id)) menu->Take_Out(*old);
  O_Menu_Item* father = menu->Get_Menu_Item("_DICT_VAL");
  // Without the parent item there is nowhere to hang the new one, so it is left out.
  if (type.data_type == "C" && father != nullptr) {
    std::unique_ptr<O_Menu_Item> item = menu->Create_Menu_Item();
    item->Id(id);
    item->Father_Id = "_DICT_VAL";
    item->Dict_Id = id;
    item->Form_Param = "DICT_TYPE_ID;" + Trim_Upper(type.type_id);
    item->ACaption = type.aname;
    item->LCaption = type.lname;
    item->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
    // A list has no permissions set here of its own, so it starts with those of its parent.
    item->Perm().Assign(&father->Perm());
    father->add(std::move(item));
  }
  // Called even when no item was added, since one may have been taken out.
  if (running.Changed) running.Changed();
}

// Matches on company and dictionary id together, so another company's list with the same type id
// is untouched. As with the menu row, -1225 is treated as success.
T_Result Delete_Type_Dict(std::string_view session_id, std::string_view type_id) {
  const T_Result r = Delete_Recs_Where(session_id, "S_DICT_TBL",
                                       "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) +
                                           " And DICT_ID = " + Sql_Literal(Type_Dict_Id(type_id)));
  return r == -1225 ? 0 : r;
}

// ---------------------------------------------------------------------------------------------
// The type form

TO_DICT_TYPE_FORM::TO_DICT_TYPE_FORM(platform::Component* owner) : O_DEForm(owner) {
  set_name("O_DICT_TYPE_FORM");
  auto* prop = new O_DEFrmProp(this);
  prop->Id("O_DICT_TYPE_FORM");
  prop->Default_Events = true;
  prop->Caption().Assign(Type_Decl().ACaption, Type_Decl().LCaption);
  // Whether the record exists has to be asked before the save, since afterwards it always would.
  // `After_Save` passes the answer on as `type_is_new`, which decides whether the three-digit code
  // format is applied.
  prop->Before_Save = [this](platform::Component*, T_Logic&) {
    f_new_record = RecExist() != LOGIC_TRUE;
    Name_In_Both_Languages(Ctrl("DICT_NAME"));
  };
  prop->After_Save = [this](platform::Component*, T_Logic& ok) { ok = O_DEFrmProp1After_Save(); };
  prop->OnStartForm = [this](platform::Component*) {
    // The type id takes its dictionary's format (four digits, zero-padded): "7" is type "0007".
    if (O_Control* key = Ctrl("DICT_TYPE_ID"); key != nullptr && !key->Dict_ID().empty()) key->force_Load_From_Dict();
    if (auto* kinds = dynamic_cast<O_ComboBox*>(Ctrl("DATA_TYPE"))) kinds->Put_Caption_Width(Type_Decl().Caption_Width);
  };
  // Runs once the type's record is deleted and relies on the key control still holding that type's
  // id. The outcome of removing the dictionary becomes the outcome of the event.
  prop->After_Delete = [this](platform::Component*, T_Logic& ok) {
    O_Control* id = Ctrl("DICT_TYPE_ID");
    ok = Execute_Error(Delete_Type_Dict(session_id(), id != nullptr ? id->AsText() : std::string()));
  };
  // The controls are created here; the `Ctrl` lookups that follow in the constructor depend on it.
  // The handlers set above look theirs up only when they run.
  Build_Form_Decl(*this, Type_Decl(), O_Custom_Bar::kHeight);
  Master_Table_Info(Registered_Table_By_Name("S_DICT_TYPE_TBL"));
  Dict_ID("S_DICT_TYPE");
  if (O_Control* key = Ctrl("DICT_TYPE_ID")) {
    One_Field(key, "DICT_TYPE_ID");
    key->F_Key_Order = 1;
    key->F_Validate_key = LOGIC_TRUE;
    Company_Filter(*this, *key);
  }
  Two_Fields(Ctrl("DICT_NAME"), "ANAME", "LNAME");
  One_Field(Ctrl("DATA_TYPE"), "DATA_TYPE");
  One_Field(Ctrl("DATA_SIZE"), "DATA_SIZE");
  One_Field(Ctrl("IS_DICT"), "IS_DICT");
  One_Field(Ctrl("DICT_ID"), "DICT_ID");
  if (auto* kinds = dynamic_cast<O_ComboBox*>(Ctrl("DATA_TYPE"))) {
    kinds->Put_Caption_Width(Type_Decl().Caption_Width);
    // Empties the box first, so it holds just the kinds of `kData_Kinds`, in that order.
    kinds->Items_Count(0);
    for (const T_Data_Kind& k : kData_Kinds) kinds->Add_Item(k.letter, k.letter, k.aname, k.lname);
    kinds->OnChangeValue = [this](O_Control&) { DATA_TYPEChangeValue(); };
  }
  if (auto* size = dynamic_cast<O_MedControl*>(Ctrl("DATA_SIZE"))) {
    size->OnValidate = [this](O_Control& c, T_Logic& ok) { ok = DATA_SIZEValidate(c) == 0 ? LOGIC_TRUE : LOGIC_FALSE; };
    // 20 is also the size `DATA_TYPEChangeValue` gives kind "C", the kind `Type()` assumes when
    // none is chosen.
    if (auto* c = dynamic_cast<O_Control*>(size)) c->OnInitData = [](O_Control& box) { box.AsText("20"); };
  }
  // Using another object's codes is kept in the record; the form does not offer it yet.
  for (const char* id : {"IS_DICT", "DICT_ID"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  if (auto* is_dict = dynamic_cast<O_MedControl*>(Ctrl("IS_DICT")))
    is_dict->OnChangeValue = [this](O_Control&) { IS_DICTChangeValue(); };
  Register_Controls();
}

// Null when no control has the id or when it is not an `O_Control`, hence the checks at each use.
// The cast lets const methods such as `Type()` look controls up.
O_Control* TO_DICT_TYPE_FORM::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_DICT_TYPE_FORM*>(this)->Get_Control(id));
}

// Takes a snapshot of the form for the steps after a save. A control that is not found leaves its
// member at the default.
T_Dict_Type TO_DICT_TYPE_FORM::Type() const {
  T_Dict_Type t;
  if (O_Control* c = Ctrl("DICT_TYPE_ID")) t.type_id = Trim_Text(c->AsText());
  if (O_Control* c = Ctrl("DICT_NAME")) {
    // Done before the two names are read, so that they include what was just typed.
    c->DoScreen2Buffer();
    t.aname = Trim_Text(c->AText());
    t.lname = Trim_Text(c->LText());
  }
  if (O_Control* c = Ctrl("DATA_TYPE")) t.data_type = Trim_Upper(c->AsText());
  // A record without a kind is treated as a list of codes, which also gives it a menu item.
  if (t.data_type.empty()) t.data_type = "C";
  if (O_Control* c = Ctrl("DATA_SIZE")) t.data_size = static_cast<double>(Str2Num(Trim_Text(c->AsText())));
  if (O_Control* c = Ctrl("IS_DICT")) t.is_dict = c->AsLogic() == LOGIC_TRUE;
  if (O_Control* c = Ctrl("DICT_ID")) t.owner_dict_id = Trim_Text(c->AsText());
  return t;
}

// Replaces the size with the usual one for the kind, discarding what was typed. Kinds "C" and "D"
// have a fixed size, while "S" and "N" can be edited; "10.2" means ten wide with two decimals.
// "M", "L" and an empty kind leave both the size and its editability as they were.
void TO_DICT_TYPE_FORM::DATA_TYPEChangeValue() {
  O_Control* size = Ctrl("DATA_SIZE");
  O_Control* kind = Ctrl("DATA_TYPE");
  if (size == nullptr || kind == nullptr) return;
  const std::string k = Trim_Upper(kind->AsText());
  const auto set = [size](const char* value, bool editable) {
    size->AsText(value);
    size->Ctrl_Mode(editable ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED);
  };
  if (k == "C") set("20", false);
  else if (k == "S") set("60", true);
  else if (k == "N") set("10.2", true);
  else if (k == "D") set("10", false);
}

// Both bounds are allowed: 1 and `kMax_Data_Size` pass, 0.5 does not. The error is raised here, so
// the `OnValidate` handler only turns the code into yes or no.
T_Result TO_DICT_TYPE_FORM::DATA_SIZEValidate(O_Control& size) {
  const long double n = Str2Num(Trim_Text(size.AsText()));
  if (n >= 1 && n <= kMax_Data_Size) return 0;
  Execute_Error(DATA_SIZE_OUT_OF_RANGE);
  return DATA_SIZE_OUT_OF_RANGE;
}

void TO_DICT_TYPE_FORM::IS_DICTChangeValue() {
  auto* owner = dynamic_cast<O_ComboBox*>(Ctrl("DICT_ID"));
  O_Control* is_dict = Ctrl("IS_DICT");
  if (owner == nullptr || is_dict == nullptr) return;
  const bool on = is_dict->AsLogic() == LOGIC_TRUE;
  if (on) {
    // Emptied before filling, so ticking the box repeatedly does not duplicate the entries.
    // Unticking keeps them and only disables the box.
    owner->Items_Count(0);
    O_Dict_Copy_List list;
    collect_visible_dicts(session_id(), list, Owner_Module_Id(), {T_Dict_Status::dtBasic}, get_session_comp_id(session_id()));
    for (int i = 0; i < list.count(); ++i)
      if (const O_Dict* d = list.Get_Item(i)) owner->Add_Item(d->Id(), d->Id(), d->Obj_Name.AText(), d->Obj_Name.LText());
  }
  owner->set_enabled(on);
}

// Called when the type's record is already stored. Each step runs only if the one before
// succeeded: the menu refers to the dictionary, so that is built first, and the running menu
// changes only after its row has been written.
T_Logic TO_DICT_TYPE_FORM::O_DEFrmProp1After_Save() {
  const T_Dict_Type type = Type();
  T_Result r = Build_Type_Dict(session_id(), type, f_new_record);
  if (r == 0) r = Save_Type_Menu(session_id(), type);
  if (r == 0) Show_Type_Menu(type);
  if (r != 0) Execute_Error(r);
  return r == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// The code form

TO_DICT_Val_Form::TO_DICT_Val_Form(platform::Component* owner) : O_DEForm(owner) {
  // A starting name; `O_DEFrmProp1StartForm` replaces it with one for the list, such as
  // "T_DICT_0007", unless an open form already has that name.
  set_name("O_DICT_CODE_VAL_FORM");
  auto* prop = new O_DEFrmProp(this);
  prop->Id("O_DICT_CODE_VAL_FORM");
  prop->Default_Events = true;
  prop->Caption().Assign(Val_Decl().ACaption, Val_Decl().LCaption);
  prop->OnStartForm = [this](platform::Component*) { O_DEFrmProp1StartForm(); };
  prop->Before_Save = [this](platform::Component*, T_Logic&) {
    // A code is at least at level 1.
    if (O_Control* level = Ctrl("LEVEL"); level && Str2Num(Trim_Text(level->AsText())) < 1) level->AsText("1");
    // The type id is half of the record's key, so it is put back just before saving; the code then
    // goes to this form's list whatever the control held.
    if (O_Control* type = Ctrl("DICT_TYPE_ID")) type->AsText(f_init_val);
  };
  Build_Form_Decl(*this, Val_Decl(), O_Custom_Bar::kHeight);
  Master_Table_Info(Registered_Table_By_Name("S_DICT_VAL_TBL"));
  if (O_Control* type = Ctrl("DICT_TYPE_ID")) {
    One_Field(type, "DICT_TYPE_ID");
    type->F_Key_Order = 1;
    type->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  }
  if (O_Control* key = Ctrl("DICT_VAL_ID")) {
    One_Field(key, "DICT_VAL_ID");
    // Type first and code second, the same order as the key fields `Build_Type_Dict` gives the
    // dictionary.
    key->F_Key_Order = 2;
    key->F_Validate_key = LOGIC_TRUE;
    Company_Filter(*this, *key);
  }
  Two_Fields(Ctrl("ID_NAME"), "ANAME", "LNAME");
  One_Field(Ctrl("HOLDED"), "HELD");
  One_Field(Ctrl("DETAILED"), "DETAILED");
  One_Field(Ctrl("LEVEL"), "ID_LEVEL");
  if (O_Control* level = Ctrl("LEVEL")) level->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  if (O_Control* name = Ctrl("DICT_TYPE_NAME")) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  Register_Controls();
}

O_Control* TO_DICT_Val_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_DICT_Val_Form*>(this)->Get_Control(id));
}

// Works out the list first, because the form's name, the key's format, the type's names and the
// level controls all depend on it.
void TO_DICT_Val_Form::O_DEFrmProp1StartForm() {
  // The list: the form's own dictionary when it is a list's, else the menu item's "DICT_TYPE_ID;<type>".
  std::string dict_id = Upper_Text(Trim_Text(Dict_ID()));
  // True only when the id begins with the prefix: "DICT_0007" gives type "0007", while
  // "S_DICT_VAL" goes on to the menu parameter.
  if (dict_id.rfind("DICT_", 0) == 0) {
    f_init_val = dict_id.substr(5);
  } else {
    const T_Strings parts = Split2List(text_buffer(), ";");
    // "DICT_TYPE_ID;0007" gives "0007" and then "DICT_0007". Any other text gives an empty type
    // and an empty dictionary id, and the form keeps its name and loads no format.
    f_init_val = parts.size() >= 2 && Trim_Upper(parts[0]) == "DICT_TYPE_ID" ? Trim_Upper(parts[1]) : std::string();
    dict_id = f_init_val.empty() ? std::string() : Type_Dict_Id(f_init_val);
  }
  // One code form per list: it takes the list's name when no open form has it.
  const std::string name = "T_" + dict_id;
  if (!dict_id.empty() && Find_Open_Form(name) == nullptr) set_name(name);
  Dict_ID(dict_id);
  if (O_Control* key = Ctrl("DICT_VAL_ID")) {
    // The id must be set before the forced load, which takes the code's format from that
    // dictionary.
    key->Dict_ID(dict_id);
    if (!dict_id.empty()) key->force_Load_From_Dict();
  }
  // Read once at start and kept in the form, so `Show_Type` can restore the names after each clear
  // without another look-up.
  get_code_names(session_id(), "S_DICT_TYPE", f_init_val, f_type_aname, f_type_lname);
  Show_Type();
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  // A list whose dictionary is not found is treated as flat, with a single level.
  const bool levelled = dict != nullptr && dict->max_levels() > 1;
  for (const char* id : {"DETAILED", "LEVEL"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(levelled);
  // In a flat list the tick cannot be changed by the user, so it is set here.
  if (!levelled)
    if (O_Control* d = Ctrl("DETAILED")) d->AsLogic(LOGIC_TRUE);
}

// Shows the list's type and its name in the form's language. Needs `f_init_val` and both names to
// have been set by the start of the form.
void TO_DICT_Val_Form::Show_Type() {
  if (O_Control* type = Ctrl("DICT_TYPE_ID")) type->AsText(f_init_val);
  const bool arabic = Language() == T_Language::ARABIC;
  std::string shown = arabic ? f_type_aname : f_type_lname;
  if (shown.empty()) shown = arabic ? f_type_lname : f_type_aname;  // a type named in one language
  if (O_Control* names = Ctrl("DICT_TYPE_NAME")) names->AsText(shown);
}

// The type belongs to the form rather than to the record being cleared, so it is shown again after
// the base class has done its clearing.
void TO_DICT_Val_Form::Clear_Form() {
  O_DEForm::Clear_Form();
  Show_Type();
}

// ---------------------------------------------------------------------------------------------
// Look-ups

TS_DICT_TYPE_FORM::TS_DICT_TYPE_FORM(platform::Component* owner)
    : TGL_Search_Form(owner, "S_DICT_TYPE_FORM", "أنواع العناصر", "Dictionary Type", "S_DICT_TYPE_TBL",
                      {{"DICT_TYPE_ID", "DICT_TYPE_ID", "", "الرقم", "ID", 110},
                       {"NAME", "ANAME", "LNAME", "الإسم", "Name", 260}}) {
  System_Form(LOGIC_TRUE);
}

// The look-up that `Build_Type_Dict` names as the `Search_id` of a code list. The table holds the
// codes of many lists and companies; the company condition comes from the key control's filter
// event, not from here.
TS_DICT_VAL_FORM::TS_DICT_VAL_FORM(platform::Component* owner)
    : TGL_Search_Form(owner, "S_DICT_VAL_FORM", "أكواد العناصر", "Dict. Values", "S_DICT_VAL_TBL",
                      {{"DICT_VAL_ID", "DICT_VAL_ID", "", "الرقم", "Code", 110},
                       {"CTRL_NAME", "ANAME", "LNAME", "الإسم", "Name", 260}}) {
  System_Form(LOGIC_TRUE);
}

// As in the other look-ups, the ID column has one field for both languages and leaves the second
// empty, while the name column gives ANAME and LNAME.
TS_S_DATA_COLLECT::TS_S_DATA_COLLECT(platform::Component* owner)
    : TGL_Search_Form(owner, "S_S_DATA_COLLECT", "تجميع البيانات", "Data Collect", "S_DATA_COLLECT_TBL",
                      {{"S_DATA_COLLECT", "S_DATA_COLLECT", "", "الرقم", "ID", 110},
                       {"DATA_COLLECT_NAME", "ANAME", "LNAME", "الإسم", "Name", 260}}) {
  System_Form(LOGIC_TRUE);
}

// ---------------------------------------------------------------------------------------------

void Register_Dict_Type_Forms() {
  // Each id maps to a function that creates the form for the given owner. The ids are also written
  // into dictionaries, so they must match those strings exactly.
  Register_Form_Class("O_DICT_TYPE_FORM", [](platform::Component* o) { return new TO_DICT_TYPE_FORM(o); });
  Register_Form_Class("O_DICT_CODE_VAL_FORM", [](platform::Component* o) { return new TO_DICT_Val_Form(o); });
  // The dictionaries and the menu name the code form by its old id.
  Register_Form_Class("O_DICT_VAL_FORM", [](platform::Component* o) { return new TO_DICT_Val_Form(o); });
  Register_Form_Class("S_DICT_TYPE_FORM", [](platform::Component* o) { return new TS_DICT_TYPE_FORM(o); });
  Register_Form_Class("S_DICT_VAL_FORM", [](platform::Component* o) { return new TS_DICT_VAL_FORM(o); });
  Register_Form_Class("S_S_DATA_COLLECT", [](platform::Component* o) { return new TS_S_DATA_COLLECT(o); });
}

// Must name every id registered above, including the second id of the code form; an id added there
// has to be added here as well.
void Unregister_Dict_Type_Forms() {
  for (const char* id : {"O_DICT_TYPE_FORM", "O_DICT_CODE_VAL_FORM", "O_DICT_VAL_FORM", "S_DICT_TYPE_FORM",
                         "S_DICT_VAL_FORM", "S_S_DATA_COLLECT"})
    Unregister_Form_Class(id);
}

}  // namespace zyl
