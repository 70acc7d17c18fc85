/*
 * Moves a business object's values between its properties and field records, and answers which
 * session, company, module and table they belong to. Creation ends with Load_Props handing each
 * O_Property component to Add, which fills f_properties; the record, key and state methods walk
 * that list, so they find nothing before creation has run. Copy_Flds2Class spreads a record over
 * the properties, while Prop2Flds, copy_Class2Flds and Key_Flds gather records from them. Company
 * and module answers depend on Table_Info(), and dictionary binding depends on the company.
 */
#include "dictionary/business_object.h"

#include "database/data_table.h"
#include "database/prepare_generation.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/text.h"

namespace zyl {

O_Abs_Class::O_Abs_Class(O_Component* owner, std::string_view session_id)
    : O_Data_Module(owner), f_session_id(session_id) {}

// This body runs before the data module's destructor, so both lists are emptied while the
// components they point to still exist.
O_Abs_Class::~O_Abs_Class() {
  // Components (the properties among them) are freed by the data module; the lists only refer.
  f_destroying = true;
  f_properties.clear();
  f_objects.clear();
}

void O_Abs_Class::Create() {
  Before_Create_Class();
  Design();
  Loaded_Components();
  After_Create_Class();
}

void O_Abs_Class::CreateNew() {
  Before_Create_Class();
  After_Create_Class();
}

// Runs before Design, so module ids and Use_Distr set there survive, whereas values given between
// construction and Create() are wiped here.
void O_Abs_Class::Before_Create_Class() {
  f_properties.clear();
  f_objects.clear();
  f_saved_flds.clear_data();
  Use_Distr = LOGIC_FALSE;
  f_owner_module_id.clear();
  f_serial_module_id.clear();
}

// Runs after Design and overwrites Rec_Owner, Class_Struct and Class_Type. A derived class that
// needs other values must set them after calling this one.
void O_Abs_Class::After_Create_Class() {
  Rec_Owner = REC_OWNER_USER;
  f_current_flds.clear_data();
  Class_Struct = T_Class_Struct::COMPOUND_STRUCT;
  Class_Type = T_Class_Type::MASTER_CLASS;
  Load_Props();
}

// Component order becomes property order, which Key_Flds and Prop2Flds follow when they build
// records.
void O_Abs_Class::Load_Props() {
  for (int i = 0; i < Component_Count(); ++i)
    if (auto* prop = dynamic_cast<O_Property*>(Get_Component(i))) Add(prop);
}

// ---------------------------------------------------------------------------------------------
// Identity of the record's place

std::string O_Abs_Class::session_id() const {
  return f_session_id;
}

void O_Abs_Class::session_id(std::string_view id) {
  if (id == f_session_id) return;
  f_session_id = std::string(id);
  // Fires after the new id is stored, so a handler that asks for the session already gets the new
  // one.
  if (after_assign_session) after_assign_session(*this);
}

// An id assigned to the object wins over the table's module. Module_Id() decides the other way
// round: with "X" assigned and a table of module "Y", this answers "X" and Module_Id() answers
// "Y".
std::string O_Abs_Class::Owner_Module_Id() const {
  if (!f_owner_module_id.empty()) return f_owner_module_id;
  if (const O_Table_Info* table = Table_Info()) return table->Module_Id();
  return {};
}

std::string O_Abs_Class::Serial_Module_Id() const {
  return f_serial_module_id.empty() ? Owner_Module_Id() : f_serial_module_id;
}

std::string O_Abs_Class::Get_Dict_Id() const {
  return Dict_Id;
}

O_Table_Info* O_Abs_Class::Table_Info() const {
  // A table bound through the setter wins over both look-ups and is not tied to the generation.
  if (f_table_info != nullptr) return f_table_info;
  // The registry answers the same for a name until it changes, and every change of it (a table
  // made, freed or renamed, a name found missing) moves the preparation generation: a save asks
  // several times, and the answer found by the name is kept until then.
  const std::uint64_t generation = Prepare_Generation();
  // A null answer is not reused, so a name without a table is asked for again on the next call.
  if (f_named_table != nullptr && f_named_table_generation == generation && f_named_table_of == table_Info_name)
    return f_named_table;
  const std::string sid = session_id();
  O_Table_Info* table = nullptr;
  if (!Trim_Text(table_Info_name).empty()) table = Get_Table_Info(sid, table_Info_name);
  // Only the answer found by name is kept. The dictionary's table below depends on Get_Dict_Id(),
  // not on table_Info_name, so it is looked up each time.
  f_named_table = table;
  f_named_table_generation = generation;
  f_named_table_of = table_Info_name;
  if (table == nullptr)
    if (const O_Dict* dict = get_dict(Get_Dict_Id())) table = dict->Table_Info();
  return table;
}

// Passing null drops the binding but leaves table_Info_name, so the getter then searches by the
// name of the table bound last.
void O_Abs_Class::Table_Info(O_Table_Info* table) {
  f_table_info = table;
  if (table != nullptr) table_Info_name = table->Name();
}

std::string O_Abs_Class::Comp_Id() const {
  const std::string sid = session_id();
  if (const O_Table_Info* table = Table_Info()) return Table_Comp_Id(sid, table);
  return get_session_comp_id(sid);
}

std::string O_Abs_Class::Module_Id() const {
  if (const O_Table_Info* table = Table_Info()) return table->Module_Id();
  return Owner_Module_Id();
}

// ---------------------------------------------------------------------------------------------
// Properties

void O_Abs_Class::Add(O_Abs_Property* prop) {
  // A property refused here is not taken over; one without an owner stays the caller's to free.
  if (prop == nullptr || Destroying()) return;
  // From here the class frees the property, so the caller must not delete it or keep it in a smart
  // pointer of its own.
  if (prop->Owner() == nullptr) Insert_Component(std::unique_ptr<O_Component>(prop));
  Load_Prop_From_Dict(prop);
  f_properties.Add(prop);
}

O_Abs_Property* O_Abs_Class::Add_prop(std::string_view name, T_Property_Type prop_type,
                                      std::string_view fld_name) {
  // An existing property is returned as it stands; the type and field name passed in are ignored.
  if (O_Abs_Property* found = Get_Prop(name)) return found;
  auto* prop = New_Component<O_Property>();
  prop->Name = std::string(name);
  prop->Prop_Type(prop_type);
  prop->Fld_Name(fld_name);
  Add(prop);
  return prop;
}

void O_Abs_Class::Load_Prop_From_Dict(O_Abs_Property* prop) {
  if (prop == nullptr) return;
  const std::string comp_id = Comp_Id();
  // Without a company or a dictionary id the property keeps whatever binding and value it has.
  if (comp_id.empty() || Trim_Text(prop->Dict_Id).empty()) return;
  prop->Load_From_Dict(get_or_load_comp_dict(session_id(), comp_id, prop->Dict_Id));
}

void O_Abs_Class::Load_Dict_From_Main_Prop(std::string_view main_dict_id, O_Abs_Property* key_prop,
                                           std::string_view dict_post_fix) {
  if (key_prop == nullptr) return;
  std::string dict_id = Dict_Form_Key(main_dict_id, dict_post_fix, LOGIC_FALSE);
  // The second form is taken without a check. For main id "ITEM" and postfix "A", "ITEM-A" is
  // tried first, and "ITEM_A" is used if that is unknown, whether or not it exists.
  if (get_dict(dict_id) == nullptr) dict_id = Dict_Form_Key(main_dict_id, dict_post_fix, LOGIC_TRUE);
  if (dict_id == key_prop->Dict_Id) return;
  // Loading a dictionary can initialise the value, so the text is taken before the rebinding and
  // put back after it. Blank text is not put back, which leaves the value the loading gave.
  const std::string kept = key_prop->AsText();
  key_prop->Dict_Id = dict_id;
  Load_Prop_From_Dict(key_prop);
  if (!Trim_Text(kept).empty()) key_prop->AsText(kept);
}

O_Dict* O_Abs_Class::get_dict(std::string_view d_id) const {
  if (Trim_Text(d_id).empty()) return nullptr;
  return get_session_dict(session_id(), d_id);
}

int O_Abs_Class::Prop_Order(std::string_view prop_id) const {
  const O_Abs_Property* prop = Get_Prop(prop_id);
  return prop != nullptr ? f_properties.indexof(prop) : -1;
}

// If two properties share a key order, the first in list order is returned.
O_Abs_Property* O_Abs_Class::Get_Key_Prop(std::int32_t prop_key_order) const {
  for (int i = 0; i < f_properties.count(); ++i) {
    O_Abs_Property* prop = f_properties.Get_Prop(i);
    if (prop != nullptr && prop->Key_order == prop_key_order) return prop;
  }
  return nullptr;
}

T_Logic O_Abs_Class::Empty_Prop(std::string_view prop_id) const {
  O_Abs_Property* prop = Get_Prop(prop_id);
  return prop != nullptr ? prop->Empty_Data() : LOGIC_TRUE;
}

// Null also stands for a listed object that is not an O_Abs_Class, so callers looping up to
// Object_Count() must test each result.
O_Abs_Class* O_Abs_Class::Get_Object(int index) const {
  if (index < 0 || index >= f_objects.count()) return nullptr;
  return dynamic_cast<O_Abs_Class*>(f_objects.get_obj(index));
}

O_Abs_Class* O_Abs_Class::Get(std::string_view object_id) const {
  for (int i = 0; i < f_objects.count(); ++i) {
    O_Abs_Class* object = Get_Object(i);
    if (object != nullptr && object->Name == object_id) return object;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Records

O_Value* O_Abs_Class::Current_Fld_Value(std::string_view fld_name) {
  // The result points into f_current_flds, which Copy_Flds2Class empties and refills; ask again
  // after a record is copied in.
  O_Fld* fld = f_current_flds.Fld_Is_Exist(fld_name);
  return fld != nullptr ? &fld->Value() : nullptr;
}

std::unique_ptr<O_Flds> O_Abs_Class::Key_Flds() {
  auto key = std::make_unique<O_Flds>();
  for (int i = 0; i < f_properties.count(); ++i) {
    O_Abs_Property* prop = f_properties.Get_Prop(i);
    // A positive Key_order only marks a property as part of the key; its place comes from the
    // property list, not from the number.
    if (prop == nullptr || prop->Key_order <= 0) continue;
    key->Add_Fld(prop->Fld_Name(), prop->Value());
    // A code that lives under master codes: its master key fields go first. Each is put at the
    // front in turn, so the last master field ends at position 0.
    const O_Dict* dict = prop->Dictionary();
    if (dict == nullptr || dict->AFld_Name_List.size() <= 1) continue;
    const std::unique_ptr<O_Flds> dict_key = dict->Key_Flds(prop->AsText());
    // With master fields M1, M2 and own field C, the record goes from C to M1, C and then to M2,
    // M1, C.
    for (int k = 0; k < dict_key->count(); ++k)
      if (const O_Fld* fld = dict_key->Get(k)) key->Insert_Fld(0, fld->Name(), fld->Value());
  }
  return key;
}

void O_Abs_Class::Prop2Flds(T_Logic including_saved, O_Flds& flds) {
  flds.clear_data();
  for (int i = 0; i < f_properties.count(); ++i) {
    O_Abs_Property* prop = f_properties.Get_Prop(i);
    if (prop == nullptr) continue;
    // A property without a column has nothing to write, also when it is marked saved: an unnamed
    // field would break the statement the record goes into.
    if (prop->Fld_Name().empty()) continue;
    if (including_saved == LOGIC_FALSE || prop->Saved == LOGIC_TRUE)
      flds.Add_Fld(prop->Fld_Name(), prop->Value());
  }
  // Added even when Record_Key is empty, so the record of a new object carries a blank serial.
  flds.Add_Text_Fld("S_SERIAL", Record_Key);
}

void O_Abs_Class::copy_Class2Flds(T_Logic including_saved, O_Flds& flds) {
  flds.clear_data();
  Prop2Flds(including_saved, flds);
  for (int i = 0; i < Object_Count(); ++i) {
    O_Abs_Class* object = Get_Object(i);
    if (object == nullptr || object->Class_Struct != T_Class_Struct::COMPOUND_STRUCT) continue;
    O_Flds part;
    // Prop2Flds rather than copy_Class2Flds: only direct sub-objects contribute, not the objects
    // beneath them. Each part brings its own S_SERIAL.
    object->Prop2Flds(including_saved, part);
    flds.Add_Flds(part);
  }
}

void O_Abs_Class::Copy_Flds2Class(const O_Flds& flds) {
  if (const O_Fld* serial = flds.Fld_Is_Exist("S_SERIAL")) Record_Key = serial->AsText();
  // The caller must not pass f_current_flds itself, since it is emptied before the record is read.
  f_current_flds.clear_data();
  f_current_flds.Add_Flds(flds);
  if (const O_Fld* owner = flds.Fld_Is_Exist("REC_OWNER")) Rec_Owner = owner->AsText();
  for (int i = 0; i < f_properties.count(); ++i) {
    O_Abs_Property* prop = f_properties.Get_Prop(i);
    if (prop == nullptr || prop->Fld_Name().empty()) continue;
    const O_Fld* fld = flds.Fld_Is_Exist(prop->Fld_Name());
    // A column absent from the record leaves the property's earlier value in place, so a partial
    // record updates only what it holds.
    if (fld == nullptr) continue;
    // The column may come typed otherwise (a number read as text): the property keeps its own type.
    const T_Data_Type type = prop->Value().Data_Type();
    prop->Value().Assign(&fld->Value());
    if (prop->Value().Data_Type() != type) {
      // A numeric property given the text "12" has become text at this point; the text is saved,
      // the numeric type restored, and "12" assigned again under that type.
      const std::string text = prop->Value().AsText();
      prop->Value().Data_Type(type);
      prop->Value().AsText(text);
    }
    prop->Attach_Change_Event();
  }
}

void O_Abs_Class::Add_Saved_Flds(O_Flds& flds) {
  if (Saved_Flds_Event) Saved_Flds_Event(flds);
}

// ---------------------------------------------------------------------------------------------
// State of the record

void O_Abs_Class::Init_Data() {
  for (int i = 0; i < f_properties.count(); ++i)
    if (O_Abs_Property* prop = f_properties.Get_Prop(i)) prop->Init_Data();
  // Rec_Owner and the current fields are not reset here.
  f_saved_flds.clear_data();
  Record_Key.clear();
}

// Drops only the serial and keeps the property values, so the same data then counts as a new
// record.
void O_Abs_Class::Init_Rec_Info() {
  Record_Key.clear();
}

void O_Abs_Class::Swap_Data() {
  for (int i = 0; i < f_properties.count(); ++i)
    if (O_Abs_Property* prop = f_properties.Get_Prop(i)) prop->Swap();
}

void O_Abs_Class::Init_Swap_Data() {
  for (int i = 0; i < f_properties.count(); ++i)
    if (O_Abs_Property* prop = f_properties.Get_Prop(i)) prop->Init_Swap_Value();
}

// Stops at the first changed property. Sub-objects are not asked, and an object without properties
// answers unchanged.
T_Logic O_Abs_Class::Swap_Data_Changed() {
  for (int i = 0; i < f_properties.count(); ++i) {
    O_Abs_Property* prop = f_properties.Get_Prop(i);
    if (prop != nullptr && prop->Data_Changed_From_Swap() == LOGIC_TRUE) return LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

T_Result Update_Own_Row(std::string_view session_id, const O_Table_Info* table, O_Flds& data,
                        std::string_view serial) {
  // A blank serial identifies no row, so it is answered before the database is touched.
  if (Trim_Text(serial).empty()) return RECORD_NOT_STORED;
  O_Flds stored;
  // The read only proves that the row exists; its contents are not used. A read error skips the
  // update and is returned.
  T_Result result = Read_Serial_Rec_Info(session_id, table, serial, &stored);
  if (result == 0) result = Update_Serial_Rec_Info(session_id, table, data, serial);
  // DATA_NOT_EXIST from either the read or the update becomes RECORD_NOT_STORED; other codes,
  // including 0 for success, pass through unchanged.
  return result == DATA_NOT_EXIST ? RECORD_NOT_STORED : result;
}

}  // namespace zyl
