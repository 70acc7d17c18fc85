#include "dictionary/basic_class.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "database/connections.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/approvals.h"
#include "dictionary/audit_log.h"
#include "dictionary/dict_entry.h"
#include "dictionary/modules.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// While a number is drawn the dictionary numbers in the class's own table; the previous table is put
// back afterwards.
class T_Master_Table_Swap {
 public:
  T_Master_Table_Swap(O_Dict* dict, O_Table_Info* table) : f_dict(dict) {
    if (f_dict == nullptr || table == nullptr) return;
    f_previous = f_dict->Master_Table_Info();
    f_previous_name = f_dict->master_Table_Info_Name();
    f_dict->Master_Table_Info(table);
    f_swapped = true;
  }
  ~T_Master_Table_Swap() {
    if (!f_swapped) return;
    f_dict->Master_Table_Info(f_previous);
    f_dict->master_Table_Info_Name(f_previous_name);
  }
  T_Master_Table_Swap(const T_Master_Table_Swap&) = delete;
  T_Master_Table_Swap& operator=(const T_Master_Table_Swap&) = delete;

 private:
  O_Dict* f_dict;
  O_Table_Info* f_previous = nullptr;
  std::string f_previous_name;
  bool f_swapped = false;
};

T_Logic Fire(const T_Logic_Event& event) {
  T_Logic answer = LOGIC_TRUE;
  if (event) event(answer);
  return answer;
}

}  // namespace

O_Abs_Basic_Class::O_Abs_Basic_Class(O_Component* owner, std::string_view session_id)
    : O_Abs_Class(owner, session_id), f_session_given(!session_id.empty()) {}

O_Abs_Basic_Class::~O_Abs_Basic_Class() = default;

void O_Abs_Basic_Class::Create() {
  O_Abs_Class::Create();
  if (!f_session_given && O_Abs_Class::session_id().empty()) session_id(Current_Session_Id());
  op_error = 0;
}

void O_Abs_Basic_Class::After_Create_Class() {
  O_Abs_Class::After_Create_Class();
  Class_Type = T_Class_Type::MASTER_CLASS;
  Rec_Exist = LOGIC_FALSE;
  f_trans_tables.clear();
  f_trans_tables_loaded = false;
}

std::string O_Abs_Basic_Class::owner_form_name() const {
  if (!f_owner_form_name.empty()) return f_owner_form_name;
  return Owner() != nullptr ? Owner()->Name : std::string();
}

std::string O_Abs_Basic_Class::Get_Dict_Id() const {
  if (Dict_Id.empty() && ID_Prop != nullptr) return ID_Prop->Dict_Id;
  return Dict_Id;
}

void O_Abs_Basic_Class::Init_Data() {
  O_Abs_Class::Init_Data();
  Rec_Exist = LOGIC_FALSE;
}

void O_Abs_Basic_Class::Init_Rec_Info() {
  O_Abs_Class::Init_Rec_Info();
  Rec_Exist = LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// Properties by name

std::string O_Abs_Basic_Class::get_prop_astext(std::string_view prop_id) const {
  const O_Abs_Property* prop = Get_Prop(prop_id);
  return prop != nullptr ? prop->AsText() : std::string();
}

std::string O_Abs_Basic_Class::get_fld_name_astext(std::string_view fld_name) const {
  const O_Abs_Property* prop = Properties().Get_By_Fld_Name(fld_name);
  return prop != nullptr ? prop->AsText() : std::string();
}

void O_Abs_Basic_Class::set_prop_astext(std::string_view prop_id, std::string_view value) {
  if (O_Abs_Property* prop = Get_Prop(prop_id)) prop->AsText(value);
}

void O_Abs_Basic_Class::Set_Key_Prop(std::string_view prop_id, std::int32_t key_order) {
  if (O_Abs_Property* prop = Get_Prop(prop_id)) prop->Key_order = key_order;
}

void O_Abs_Basic_Class::Set_Signature(std::string_view prop_id, O_Value* signature) {
  O_Abs_Property* prop = Get_Prop(prop_id);
  if (prop == nullptr) return;
  prop->Share_Value(signature);
  prop->Is_Signature = LOGIC_TRUE;
}

// ---------------------------------------------------------------------------------------------
// Reading

T_Logic O_Abs_Basic_Class::Flds_Is_Exist(const O_Flds& keys, T_Logic match_exact) {
  (void)match_exact;
  const O_Table_Info* table = Table_Info();
  if (table == nullptr) {
    Rec_Exist = LOGIC_FALSE;
    return Rec_Exist;
  }
  O_Flds row;
  Rec_Exist = Read_Rec_Info(session_id(), table, &keys, "", &row) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
  // The object now stands for that row: a save updates exactly it (Write_Record).
  if (Rec_Exist == LOGIC_TRUE) Record_Key = Trim_Text(row.get_text("S_SERIAL"));
  return Rec_Exist;
}

T_Logic O_Abs_Basic_Class::Key_Is_Exist() {
  const std::unique_ptr<O_Flds> key = Key_Flds();
  return Flds_Is_Exist(*key, LOGIC_TRUE);
}

T_Logic O_Abs_Basic_Class::Disk2Class_By_filter(const O_Flds& keys, std::string_view filter) {
  const O_Table_Info* table = Table_Info();
  if (table == nullptr) {
    Rec_Exist = LOGIC_FALSE;
    return Rec_Exist;
  }
  O_Flds row;
  if (Read_Rec_Info(session_id(), table, &keys, filter, &row) == 0) {
    Copy_Flds2Class(row);
    Init_Swap_Data();
    Rec_Exist = LOGIC_TRUE;
  } else {
    Rec_Exist = LOGIC_FALSE;
  }
  return Rec_Exist;
}

T_Logic O_Abs_Basic_Class::Disk2Class_By_Flds(const O_Flds& keys, T_Logic match_exact) {
  (void)match_exact;
  return O_Abs_Basic_Class::Disk2Class_By_filter(keys, "");
}

T_Logic O_Abs_Basic_Class::Disk2Class_By_Key() {
  const std::unique_ptr<O_Flds> key = Key_Flds();
  return O_Abs_Basic_Class::Disk2Class_By_Flds(*key, LOGIC_TRUE);
}

T_Logic O_Abs_Basic_Class::Copy_Disk2Class() {
  return O_Abs_Basic_Class::Disk2Class_By_Key();
}

T_Logic O_Abs_Basic_Class::Copy_Next2Class() {
  const O_Table_Info* table = Table_Info();
  if (table == nullptr) return LOGIC_FALSE;
  const std::unique_ptr<O_Flds> key = Key_Flds();
  if (key->count() == 0) return LOGIC_FALSE;
  O_Flds row;
  if (Read_Rec_By_Key_Op_Info(session_id(), table, *key, "", ">", &row) != 0) return LOGIC_FALSE;
  Copy_Flds2Class(row);
  return LOGIC_TRUE;
}

// ---------------------------------------------------------------------------------------------
// The levelled code

T_Logic O_Abs_Basic_Class::Is_Father(std::string_view id_prop_text, std::string_view id) {
  O_Abs_Property* prop = id_prop_text.empty() ? ID_Prop : Get_Prop(id_prop_text);
  if (prop == nullptr) return LOGIC_FALSE;
  return prop->Format().Is_Father(prop->AsText(), id);
}

T_Logic O_Abs_Basic_Class::Is_Ancestor(std::string_view id_prop_text, std::string_view id) {
  O_Abs_Property* prop = id_prop_text.empty() ? ID_Prop : Get_Prop(id_prop_text);
  if (prop == nullptr) return LOGIC_FALSE;
  const O_Format& format = prop->Format();
  const std::string code = prop->AsText();
  return format.Level_Text(id, format.Get_Level(code)) == code ? LOGIC_TRUE : LOGIC_FALSE;
}

int O_Abs_Basic_Class::Get_Level() {
  if (ID_Prop == nullptr) return 1;
  return ID_Prop->Format().Get_Level(ID_Prop->AsText());
}

T_Logic O_Abs_Basic_Class::Get_Father_From_Disk(O_Abs_Basic_Class& father) {
  if (ID_Prop == nullptr) return LOGIC_FALSE;
  const int level = Get_Level();
  if (level < 2) return LOGIC_FALSE;
  if (O_Abs_Property* target = father.Get_Prop(ID_Prop->Name))
    target->AsText(ID_Prop->Format().Level_Text(ID_Prop->AsText(), level - 1));
  father.Rec_Exist = LOGIC_FALSE;
  return father.Disk2Class_By_Key();
}

T_Result O_Abs_Basic_Class::Is_Active() {
  const O_Value* held = Current_Fld_Value("HELD");
  return held != nullptr && Trim_Text(held->AsText()) == "1" ? HELD_CODE : 0;
}

void O_Abs_Basic_Class::Load_Trans_Tables() {
  if (f_trans_tables_loaded) return;
  f_trans_tables_loaded = true;
  f_trans_tables = copy_dict_fld_transactions(Get_Dict_Id(), Comp_Id());
}

T_Logic O_Abs_Basic_Class::Has_Transaction() {
  const std::unique_ptr<O_Flds> key = Key_Flds();
  if (key->count() == 0) return LOGIC_FALSE;
  const std::string sid = session_id();
  const std::string own_name = Get_Physical_Table_Name(sid, Table_Info());
  Load_Trans_Tables();
  for (const auto& trans : f_trans_tables) {
    O_Table_Info* table = fld_trans_table_info(sid, *trans);
    const bool own_table = table != nullptr && Get_Physical_Table_Name(sid, table) == own_name;
    const T_Logic used =
        own_table ? fld_trans_has_son(sid, *trans, *key) : fld_trans_has_row(sid, *trans, *key);
    if (used == LOGIC_TRUE) return LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

T_Result O_Abs_Basic_Class::Valid_Class(T_Logic class_must_detail, T_Logic class_must_active,
                                        T_Logic class_must_secured) {
  if (Disk2Class_By_Key() != LOGIC_TRUE) {
    if (ID_Prop == nullptr || ID_Prop->Empty_Data() == LOGIC_TRUE) return EMPTY_KEY_VALUE;
    return CODE_NOT_EXIST;
  }
  if (class_must_detail == LOGIC_TRUE && ID_Prop != nullptr && ID_Prop->Format().Max_levels() > 1) {
    const O_Table_Info* table = Table_Info();
    const std::unique_ptr<O_Flds> key = Key_Flds();
    O_Flds next;
    if (table != nullptr && key->count() > 0 &&
        Read_Rec_By_Key_Op_Info(session_id(), table, *key, "", ">", &next) == 0) {
      const O_Fld* next_id = next.Fld_Is_Exist(ID_Prop->Fld_Name());
      if (next_id != nullptr &&
          ID_Prop->Format().Is_Father(ID_Prop->AsText(), next_id->AsText()) == LOGIC_TRUE)
        return SUMMARY_CODE;
    }
  }
  if (class_must_active == LOGIC_TRUE) {
    if (const T_Result active = Is_Active(); active != 0) return active;
  }
  if (class_must_secured == LOGIC_TRUE && ID_Prop != nullptr &&
      code_is_accessible(session_id(), ID_Prop->AsText(), ID_Prop->Dict_Id) != LOGIC_TRUE)
    return CODE_IS_SECURED;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Events

T_Logic O_Abs_Basic_Class::Do_Before_Save() {
  return Fire(Before_Save);
}
T_Logic O_Abs_Basic_Class::Do_After_Save() {
  return Fire(After_Save);
}
T_Logic O_Abs_Basic_Class::Do_Before_Delete() {
  return Fire(Before_Delete);
}
T_Logic O_Abs_Basic_Class::Do_After_Delete() {
  return Fire(After_Delete);
}

// ---------------------------------------------------------------------------------------------
// Automatic number

O_Abs_Basic_Class::T_Auto_Number_Request O_Abs_Basic_Class::Auto_Number_Request() {
  T_Auto_Number_Request request;
  if (Rec_Exist != LOGIC_FALSE || ID_Prop == nullptr) return request;
  O_Dict* dict = ID_Prop->Dictionary();
  if (dict == nullptr || dict->Auto_Number() != LOGIC_TRUE || ID_Prop->Empty_Data() != LOGIC_TRUE)
    return request;
  if (Table_Info() == nullptr) return request;

  request.dict = dict;
  if (Date_prop != nullptr) request.date = Date_prop->AsDate();
  request.lead = get_dict_auto_num_prefix(dict);
  // A prefix dictionary lends the text of the class's property bound to it; a zero-padded code only
  // when it is complete.
  if (!Trim_Text(dict->Prefix_Dict_Id).empty()) {
    for (int i = 0; i < Prop_Count(); ++i) {
      O_Abs_Property* prop = Properties().Get_Prop(i);
      if (prop == nullptr ||
          Upper_Text(Trim_Text(prop->Dict_Id)) != Upper_Text(Trim_Text(dict->Prefix_Dict_Id)))
        continue;
      const std::string text = prop->AsText();
      const O_Format& format = prop->Format();
      if (format.Pad_Zero != LOGIC_TRUE || Text_Length(text) == format.Length()) request.lead += text;
      break;
    }
  }
  return request;
}

T_Result O_Abs_Basic_Class::Fill_Auto_Number_Props() {
  const T_Auto_Number_Request request = Auto_Number_Request();
  if (request.dict == nullptr) return 0;
  T_Master_Table_Swap swap(request.dict, Table_Info());
  std::string number;
  const T_Result result =
      get_next_auto_number(session_id(), Owner_Module_Id(), request.dict, request.date, request.lead, number);
  if (result == 0) ID_Prop->AsText(number);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Saving

namespace {

// Whether a record answering `held` for the names it holds holds every column of the object's key:
// each key property's column and, for a key dictionary of several columns, each of those, its code
// column and, for a user-defined one, COMP_ID.
template <class Held>
bool Holds_Key_Columns(const O_Abs_Class& object, Held&& held) {
  for (int i = 0; i < object.Prop_Count(); ++i) {
    const O_Abs_Property* prop = object.Properties().Get_Prop(i);
    if (prop == nullptr || prop->Key_order <= 0) continue;
    if (!held(prop->Fld_Name())) return false;
    const O_Dict* dict = prop->Dictionary();
    if (dict == nullptr || dict->AFld_Name_List.size() <= 1) continue;
    for (const std::string& name : dict->AFld_Name_List)
      if (!held(name)) return false;
    if (!held(dict->AFld_Name()) || (dict->Is_Dict_User_Defined() == '1' && !held("COMP_ID"))) return false;
  }
  return true;
}

}  // namespace

void O_Abs_Basic_Class::get_saved_flds(O_Flds& flds) {
  O_Flds added;
  Add_Saved_Flds(added);
  get_saved_flds(flds, added);
}

void O_Abs_Basic_Class::get_saved_flds(O_Flds& flds, const O_Flds& added) {
  copy_Class2Flds(LOGIC_TRUE, flds);
  // The key's fields the record lacks (a key property not marked saved, a master code's columns) are
  // added in the key's order. Mostly the record holds them all already: then no key record is made
  // and copied only to add nothing. Every name the key could hold is looked for, so that a record
  // lacking any of them takes the key's own road.
  if (!Holds_Key_Columns(*this, [&flds](std::string_view name) { return flds.Fld_Is_Exist(name) != nullptr; })) {
    const std::unique_ptr<O_Flds> key = Key_Flds();
    flds.Add_Flds(*key);
  }
  flds.Add_Flds(added);
  flds.Add_Text_Fld("REC_OWNER", Rec_Owner);
  flds.Add_Flds(Saved_Flds());
}

bool O_Abs_Basic_Class::Saved_Layout_Holds() const {
  const T_Saved_Layout& layout = f_saved_layout;
  if (!layout.made || layout.facts.size() != static_cast<std::size_t>(Prop_Count())) return false;
  for (int i = 0; i < Prop_Count(); ++i) {
    const O_Abs_Property* prop = Properties().Get_Prop(i);
    const T_Saved_Layout::T_Fact& fact = layout.facts[static_cast<std::size_t>(i)];
    if (fact.prop != prop) return false;
    if (prop == nullptr) continue;
    if (fact.saved != prop->Saved || fact.key_order != prop->Key_order || fact.dict != prop->Dictionary() ||
        fact.fld_name != prop->Fld_Name())
      return false;
  }
  return true;
}

void O_Abs_Basic_Class::Make_Saved_Layout() {
  T_Saved_Layout& layout = f_saved_layout;
  layout = T_Saved_Layout();
  layout.made = true;
  layout.facts.resize(static_cast<std::size_t>(Prop_Count()));
  for (int i = 0; i < Prop_Count(); ++i)
    if (const O_Abs_Property* prop = Properties().Get_Prop(i))
      layout.facts[static_cast<std::size_t>(i)] = {prop, prop->Saved, prop->Fld_Name(), prop->Key_order, prop->Dictionary()};
  T_Name_Key_Set taken;
  for (int i = 0; i < Prop_Count(); ++i) {
    const T_Saved_Layout::T_Fact& fact = layout.facts[static_cast<std::size_t>(i)];
    if (fact.prop == nullptr || fact.fld_name.empty() || fact.saved != LOGIC_TRUE) continue;
    // A blank name is a column of its own in a record; a property's S_SERIAL takes the serial in its
    // own type.
    if (Trimmed_Name(fact.fld_name).empty() || Same_Name_Key(fact.fld_name, "S_SERIAL")) return;
    // As Add_Fld: a name the record holds already keeps its first value.
    if (taken.Insert(fact.fld_name)) layout.taken.push_back(i);
  }
  taken.Insert("S_SERIAL");
  layout.taken.push_back(-1);
  layout.owner_named = taken.Holds("REC_OWNER");
  layout.by_value = Holds_Key_Columns(*this, [&taken](std::string_view name) { return taken.Holds(name); });
}

bool O_Abs_Basic_Class::Saved_Value_Row(const O_Flds& added, const O_Value& serial, const O_Value& owner,
                                        T_Value_Rows& rows) {
  // A compound part's properties join the record by its own rules (copy_Class2Flds).
  for (int i = 0; i < Object_Count(); ++i)
    if (const O_Abs_Class* object = Get_Object(i);
        object != nullptr && object->Class_Struct == T_Class_Struct::COMPOUND_STRUCT)
      return false;
  if (!Saved_Layout_Holds()) Make_Saved_Layout();
  const T_Saved_Layout& layout = f_saved_layout;
  if (!layout.by_value) return false;
  std::vector<const O_Value*>& values = rows.rows.emplace_back();
  const std::size_t size = layout.taken.size() + static_cast<std::size_t>(added.count() + Saved_Flds().count()) + 1;
  rows.names.reserve(size);
  values.reserve(size);
  for (const int at : layout.taken) {
    rows.names.push_back(at < 0 ? std::string_view("S_SERIAL")
                                : std::string_view(layout.facts[static_cast<std::size_t>(at)].fld_name));
    values.push_back(at < 0 ? &serial : &layout.facts[static_cast<std::size_t>(at)].prop->Value());
  }
  if (added.count() == 0 && Saved_Flds().count() == 0) {
    if (!layout.owner_named) {
      rows.names.push_back("REC_OWNER");
      values.push_back(&owner);
    }
    return true;
  }
  // Fields beside the properties: each name looked for among those taken.
  T_Name_Key_Set taken;
  for (const std::string_view name : rows.names) taken.Insert(name);
  const auto take = [&](std::string_view name, const O_Value& value) {
    if (!taken.Insert(name)) return;
    rows.names.push_back(name);
    values.push_back(&value);
  };
  const auto take_all = [&](const O_Flds& flds) {
    for (int i = 0; i < flds.count(); ++i) {
      const O_Fld* field = flds.Get(i);
      if (field == nullptr) continue;
      if (Trimmed_Name(field->fld_Name).empty()) return false;
      take(field->fld_Name, field->Value());
    }
    return true;
  };
  if (!take_all(added)) return false;
  take("REC_OWNER", owner);
  return take_all(Saved_Flds());
}

T_Result O_Abs_Basic_Class::Add_New_Record() {
  const std::string sid = session_id();
  O_Flds added;
  Add_Saved_Flds(added);
  // Written at every save: from the properties' values themselves when the names tell the record
  // without making it.
  O_Value serial(T_Data_Type::IS_TEXT);
  serial.AsText(Record_Key);
  O_Value owner(T_Data_Type::IS_TEXT);
  owner.AsText(Rec_Owner);
  T_Value_Rows rows;
  if (Saved_Value_Row(added, serial, owner, rows)) return Add_Value_Rows_Info(sid, Owner_Module_Id(), Table_Info(), rows);
  O_Flds flds;
  get_saved_flds(flds, added);
  flds.put_Text_Fld("S_SERIAL", Record_Key);
  return Add_Rec_Info(sid, Owner_Module_Id(), Table_Info(), flds);
}

T_Result O_Abs_Basic_Class::Write_Record() {
  T_Result result = 0;
  // Only a record this object holds (read from disk, or saved by it before) is updated, and then
  // exactly its own row. Anything else is a new record and is inserted: the table's unique key
  // decides whether its code is free (a taken automatic number is drawn again), instead of the new
  // record being turned into an update of a row another user just stored.
  if (Rec_Exist == LOGIC_TRUE) {
    O_Flds flds;
    get_saved_flds(flds);
    result = Check_Stored_Row(&flds);
    if (result == 0) result = Update_Own_Row(session_id(), Table_Info(), flds, Record_Key);
  } else {
    Record_Key = new_record_serial(session_id());
    result = Add_New_Record();
  }
  f_record_write_failed = result != 0;
  return result;
}

T_Result O_Abs_Basic_Class::Check_Stored_Row(const O_Flds* written) {
  const std::string sid = session_id();
  const std::string dict_id = Get_Dict_Id();
  O_Table_Info* table = Table_Info();
  // Without approval levels the row carries no rule of its own here: nothing to read.
  if (table == nullptr || Load_Dict_Max_Close_Level(sid, dict_id) <= 0) return 0;
  O_Flds stored;
  T_Result read = 0;
  if (!Trim_Text(Record_Key).empty()) {
    read = Read_Serial_Rec_Info(sid, table, Record_Key, &stored);
  } else {
    const std::unique_ptr<O_Flds> key = Key_Flds();
    read = Read_Rec_Info(sid, table, key.get(), "", &stored);
  }
  // A row that is gone is the write's own answer (no row updated, nothing deleted).
  if (read != 0) return 0;
  if (const T_Result closed = Check_Stored_Close_Level(sid, dict_id, stored); closed != 0) return closed;
  // A save carries the level its caller loaded: one that is no longer the stored level was read
  // before another user's approval or withdrawal, which a plain save must not undo.
  if (written != nullptr)
    if (const O_Fld* level = written->Fld_Is_Exist("CLOSE_LEVEL");
        level != nullptr && stored.Fld_Is_Exist("CLOSE_LEVEL") != nullptr) {
      O_Flds carried;
      carried.Add_Text_Fld("CLOSE_LEVEL", level->AsText());
      if (Stored_Close_Level(carried) != Stored_Close_Level(stored)) return RECORD_CHANGED;
    }
  return 0;
}

T_Result O_Abs_Basic_Class::Write_Document() {
  T_Result result = Write_Record();
  if (result != 0) return result;
  const bool added = Rec_Exist != LOGIC_TRUE;
  Rec_Exist = LOGIC_TRUE;
  if (!Is_Master_Class() && Do_After_Save() == LOGIC_FALSE) return OPERATION_REFUSED;
  Log_Operation(added ? T_Form_Operation::foSaveAdd : T_Form_Operation::foSaveModify);
  return 0;
}

void O_Abs_Basic_Class::Keep_Save_State() {
  f_kept_rec_exist = Rec_Exist;
  f_kept_record_key = Record_Key;
  f_kept_id = ID_Prop != nullptr ? ID_Prop->AsText() : std::string();
}

void O_Abs_Basic_Class::Restore_Save_State() {
  Rec_Exist = f_kept_rec_exist;
  Record_Key = f_kept_record_key;
  if (ID_Prop != nullptr) ID_Prop->AsText(f_kept_id);
}

bool Entered_Value_Checked(const O_Abs_Property& prop) {
  if (prop.Prop_Type() == T_Property_Type::PROPERTY_DATE) return true;
  if (prop.Prop_Type() == T_Property_Type::PROPERTY_NUM) return false;
  return prop.Key_order > 0 || !Trimmed_Name(prop.Dict_Id).empty();
}

T_Result Check_Entered_Value(const O_Abs_Property& prop, std::string& text) {
  if (prop.Prop_Type() == T_Property_Type::PROPERTY_DATE) {
    // The stored form ("2024-1-1" as "2024-01-01") at once: the document's own rules compare dates as
    // texts before the record is written.
    std::optional<std::string> date = Stored_Date_Text(text);
    if (!date) return INVALID_DATE;
    text = std::move(*date);
    return 0;
  }
  const bool code_or_key = prop.Key_order > 0 || !Trimmed_Name(prop.Dict_Id).empty();
  if (!code_or_key || prop.Prop_Type() == T_Property_Type::PROPERTY_NUM) return 0;
  // A code is refused, never changed: "A<TAB>B" made "AB" would be another record's code. A code of
  // printable ASCII only (nearly every one) is its own filtered form without filtering it.
  const bool plain_ascii = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80;
  });
  if (!plain_ascii && Remove_Control_Chars(text) != text) return INVALID_FIELD_DATA;
  text = Trim_Text(text);
  return 0;
}

bool Entered_Value_Is_Final(const O_Abs_Property& prop, const O_Value& value) {
  if (prop.Prop_Type() == T_Property_Type::PROPERTY_DATE || prop.Prop_Type() == T_Property_Type::PROPERTY_NUM)
    return false;
  const T_Data_Type type = value.Data_Type();
  if (type != T_Data_Type::IS_TEXT && type != T_Data_Type::IS_UNKNOWN) return false;
  const std::string& text = value.Text();
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80;
  });
}

T_Result Check_Entered_Field(std::string_view session_id, const O_Table_Info* table, const O_Abs_Property& prop,
                             std::string& text) {
  const T_Result result = Check_Entered_Value(prop, text);
  if (result != 0)
    Note_Value_Refusal(session_id, table != nullptr ? table->Name() : std::string(),
                       prop.Fld_Name().empty() ? prop.Name : prop.Fld_Name(),
                       result == INVALID_DATE ? "the date names no day" : "a code or key holds a control character");
  return result;
}

T_Result O_Abs_Basic_Class::Check_Entered_Values() {
  const std::string sid = session_id();
  const O_Table_Info* table = Table_Info();
  for (int i = 0; i < Prop_Count(); ++i) {
    O_Abs_Property* prop = Properties().Get_Prop(i);
    if (prop == nullptr || !Entered_Value_Checked(*prop)) continue;
    const std::string entered = prop->AsText();
    std::string text = entered;
    if (const T_Result result = Check_Entered_Field(sid, table, *prop, text); result != 0)
      return result;
    if (text != entered) prop->AsText(text);
  }
  return 0;
}

T_Result O_Abs_Basic_Class::Settle_Failed_Commit(T_Result result) {
  // Only a commit can fail after the record was written; a record that was new then has its serial.
  // When the row of that serial is there (the link broke after the server committed), the save
  // happened: telling the user it failed would have the voucher entered and booked twice.
  if (result == 0 || f_kept_rec_exist == LOGIC_TRUE || Trim_Text(Record_Key).empty()) return result;
  if (result == DATA_BUSY || result == AUTO_NUMBER_TAKEN || f_record_write_failed) return result;
  O_Flds stored;
  return Read_Serial_Rec_Info(session_id(), Table_Info(), Record_Key, &stored) == 0 ? 0 : result;
}

T_Result O_Abs_Basic_Class::Save_Unit_Once(bool outermost) {
  const std::string sid = session_id();
  T_Result result = 0;
  const T_Auto_Number_Request request = Auto_Number_Request();
  if (request.dict == nullptr) {
    Restore_Save_State();
    T_Session_Transaction work(sid);
    if (!work.started()) return work.start_result();
    f_record_write_failed = false;
    result = Write_Document();
    if (result == 0) return Settle_Failed_Commit(static_cast<T_Result>(work.Commit()));
    work.Rollback(result);
    return result;
  }

  // The numbered save (numbering.h): the number is drawn inside the unit of work that stores it.
  // Only when the record's own insert was refused and the drawn key is found stored did another
  // user take the number first; the outermost unit then draws and writes again. A failure after the
  // record was written (a line, an event) is the document's own and is answered as it is.
  T_Master_Table_Swap swap(request.dict, Table_Info());
  bool made_lock = false;
  for (int attempt = 1;; ++attempt) {
    Restore_Save_State();
    T_Session_Transaction work(sid);
    if (!work.started()) return work.start_result();
    if (const T_Result locked = Lock_Auto_Number(sid, Owner_Module_Id(), request.dict, outermost, made_lock, work)) {
      if (locked == AUTO_NUMBER_LOCK_MADE) continue;
      return locked;
    }
    std::string drawn;
    result = get_next_auto_number(sid, Owner_Module_Id(), request.dict, request.date, request.lead, drawn);
    if (result == 0 && drawn.empty()) result = AUTO_NUMBER_EMPTY;
    if (result != 0) {
      work.Rollback(result);
      return result;
    }
    ID_Prop->AsText(drawn);
    f_record_write_failed = false;
    result = Write_Document();
    if (result == 0) return Settle_Failed_Commit(static_cast<T_Result>(work.Commit()));
    const bool taken =
        f_record_write_failed && result != DATA_BUSY && Auto_Number_Is_Stored(sid, request.dict, drawn);
    work.Rollback(taken ? AUTO_NUMBER_TAKEN : result);
    if (!taken) return result;
    if (!outermost || attempt >= AUTO_NUMBER_TRIES) return AUTO_NUMBER_TAKEN;
  }
}

T_Result O_Abs_Basic_Class::Check_Document_Date() {
  if (Date_prop == nullptr) return 0;
  const T_Result result = check_document_date(session_id(), Owner_Module_Id(), Date_prop->AsText());
  if (result == INVALID_DATE)
    Note_Value_Refusal(session_id(), Table_Info() != nullptr ? Table_Info()->Name() : std::string(),
                       Date_prop->Fld_Name(), "the date names no day");
  return result;
}

T_Result O_Abs_Basic_Class::Save_In_Unit_Of_Work() {
  if (const T_Result entered = Check_Entered_Values(); entered != 0) return entered;
  if (const T_Result dated = Check_Document_Date(); dated != 0) return dated;
  // A failed unit of work leaves nothing on disk, so the object must not claim otherwise afterwards.
  Keep_Save_State();
  const bool outermost = get_session_transaction_depth(session_id()) == 0;
  T_Result result = 0;
  // Another user holding the data (a lock past the wait, a deadlock the server broke) leaves nothing
  // stored: the outermost unit of work is run again a few times, with a growing pause, before the
  // user hears that the data is busy. The entered data stays in the object either way.
  for (int attempt = 1;; ++attempt) {
    result = Save_Unit_Once(outermost);
    if (result != DATA_BUSY || !outermost || attempt >= SAVE_BUSY_TRIES) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
  if (result != 0) Restore_Save_State();
  return result;
}

T_Result O_Abs_Basic_Class::Save2Disk() {
  // One bound for the whole save on a server that stops answering, reconnections included.
  const T_Session_Operation operation(session_id());
  T_Saved_Flds_Clearer clearer(Saved_Flds());
  if (!Is_Master_Class() && Do_Before_Save() != LOGIC_TRUE) return OPERATION_REFUSED;
  return Save_In_Unit_Of_Work();
}

// ---------------------------------------------------------------------------------------------
// Deleting

T_Result O_Abs_Basic_Class::Delete_Record() {
  if (Key_Is_Exist() != LOGIC_TRUE) return 0;
  T_Logic answer = LOGIC_TRUE;
  if (!Is_Master_Class()) answer = Do_Before_Delete();
  if (answer != LOGIC_TRUE) return 0;

  const std::string sid = session_id();
  T_Session_Transaction work(sid);
  if (!work.started()) return work.start_result();
  // What the stored row carries decides, read inside the delete's unit of work.
  if (const T_Result kept = Check_Stored_Row(nullptr); kept != 0) {
    work.Rollback(kept);
    return kept;
  }
  const std::unique_ptr<O_Flds> key = Key_Flds();
  T_Result result = Delete_Rec_Info(sid, Table_Info(), key.get());
  if (result == 0 && !Is_Master_Class()) answer = Do_After_Delete();
  // A refused After_Delete undoes the delete, as a refused After_Save undoes the save.
  if (result == 0 && answer != LOGIC_TRUE) result = OPERATION_REFUSED;
  // The audit row tells what happened on disk: a delete that failed deleted nothing.
  if (result == 0) Log_Operation(T_Form_Operation::foDelete);
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

T_Result O_Abs_Basic_Class::Del_From_Disk() {
  return Delete_Record();
}

// ---------------------------------------------------------------------------------------------
// Audit row and in-place updates

T_Result O_Abs_Basic_Class::Log_Operation(T_Form_Operation op) {
  if (owner_form_logs) return 0;
  const std::string sid = session_id();
  // Written at every save: a row of texts, no record of fields.
  T_Log_Row row;
  add_trans_log_dict_names(sid, Get_Dict_Id(), "داخلي ", row, "Internal");
  add_trans_log_form_op(op, LOGIC_FALSE, row);
  const std::string form_name = owner_form_name();
  if (!form_name.empty()) {
    std::string aname = row.get_text("FORM_ANAME") + "-" + "From:" + form_name;
    if (!owner_form_key.empty()) aname += " -Key:" + owner_form_key;
    if (owner_form_op != T_Form_Operation::foNone)
      aname += " -Op:" +
               form_op_log_name(O_Main_Data().Current_Language == T_Language::ARABIC ? 0 : 1, owner_form_op);
    row.put_Text_Fld("FORM_ANAME", aname);
  }
  if (ID_Prop != nullptr) {
    row.Add_Text_Fld("DICT_ID", ID_Prop->Dict_Id);
    row.Add_Text_Fld("DICT_VAL", ID_Prop->AsText());
    if (ID_Prop->Key_order > 1)
      if (const O_Abs_Property* upper = Get_Key_Prop(ID_Prop->Key_order - 1))
        row.Add_Text_Fld("DICT_VAL_TYPE", upper->AsText());
  }
  row.Add_Text_Fld("OP_CATEGORY", "0");
  return write_trans_log(sid, Owner_Module_Id(), row);
}

T_Result O_Abs_Basic_Class::Update_Flds(std::string_view list) {
  T_Strings names;
  Split_Text(list, ";", names);
  O_Flds data;
  for (const std::string& raw : names) {
    const std::string name = Trim_Text(raw);
    if (name.empty()) continue;
    const O_Abs_Property* prop = Get_Prop(name);
    if (prop == nullptr || prop->Fld_Name().empty()) {
      // A name that is no property is reported and left out: writing an empty column of an unknown
      // name could only fail or blank a column nobody asked for.
      Trace_Msg("Property : " + name + " is not exist in class : " + Name + " when using method Update_Flds");
      continue;
    }
    data.Add_Fld(prop->Fld_Name(), prop->Value());
  }
  if (data.count() == 0 || Key_Is_Exist() != LOGIC_TRUE) return 0;
  const std::string sid = session_id();
  T_Session_Transaction work(sid);
  if (!work.started()) return work.start_result();
  const std::unique_ptr<O_Flds> key = Key_Flds();
  const T_Result result = Update_Rec_Info(sid, Table_Info(), *key, data);
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
