/*
 * Implements typed, named properties, the data modules that own them as components, and the lists
 * and attributes that group them. A property carries a current, a swap and an initial value of one
 * type: initialising copies the initial value into the current one, and changes are found by
 * comparing current with swap. A detail property keeps the same pair once per row, in a column of
 * cells, and uses its own value to fill new cells. Lists and attributes hold plain pointers to
 * properties, so a component must hear through Notification when another one goes away.
 */
#include "dictionary/properties.h"

#include <stdexcept>
#include <utility>

#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"

namespace zyl {

namespace {

std::string Key_Name(std::string_view name) {
  return Upper_Text(Trim_Text(name));
}

// Key_Name(a) == wanted, for a wanted name already made by Key_Name, without making Key_Name(a): a
// property is looked up by name many times in every save, through lists of dozens of properties.
bool Is_Key_Name(std::string_view a, std::string_view wanted) {
  a = Trimmed_Name(a);
  // The length test also keeps the loop's index inside the wanted name. For " name " and "NAME",
  // the trimmed length is 4 on both sides and the bytes are then compared upper-cased one by one.
  if (a.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper_Byte(a[i]) != wanted[i]) return false;
  return true;
}

T_Data_Type Type_Of_Property(T_Property_Type type) {
  switch (type) {
    case T_Property_Type::PROPERTY_NUM:
      return T_Data_Type::IS_NUMBER;
    case T_Property_Type::PROPERTY_LOGIC:
      return T_Data_Type::IS_LOGIC;
    case T_Property_Type::PROPERTY_DATE:
      return T_Data_Type::IS_DATE;
    case T_Property_Type::PROPERTY_MEMO:
      return T_Data_Type::IS_MEMO;
    // A property type without its own case, PROPERTY_TEXT included, holds text.
    default:
      return T_Data_Type::IS_TEXT;
  }
}

// A designed text value of exactly "0" stands for no value.
void Clear_Zero_Text(O_Value& value) {
  // The type is tested first, so a number that is 0 keeps its value.
  if (value.Data_Type() == T_Data_Type::IS_TEXT && value.Text() == "0") value.AsText("");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Components and data modules

O_Data_Module::~O_Data_Module() {
  // Components are freed last to first. Each one leaves the list before the others are notified,
  // yet stays alive until the end of its pass, so they can still compare and drop their pointers.
  // With A, B and C, C is announced to A and B, then B to A, and A to nobody.
  f_destroying = true;
  while (!f_components.empty()) {
    std::unique_ptr<O_Component> last = std::move(f_components.back());
    f_components.pop_back();
    for (auto& other : f_components) other->Notification(last.get());
  }
}

// Takes ownership and returns a borrowed pointer, valid until Free_Component or the end of the
// module. The name is not checked, so two components may carry the same one and Find_Component
// then returns the earlier.
O_Component* O_Data_Module::Insert_Component(std::unique_ptr<O_Component> component) {
  if (!component) return nullptr;
  component->Owner(this);
  f_components.push_back(std::move(component));
  return f_components.back().get();
}

void O_Data_Module::Free_Component(O_Component* component) {
  for (std::size_t i = 0; i < f_components.size(); ++i) {
    if (f_components[i].get() != component) continue;
    // The others are told before the erase, because the erase frees the component. A pointer the
    // module does not own matches no entry and nothing happens.
    for (auto& other : f_components)
      if (other.get() != component) other->Notification(component);
    f_components.erase(f_components.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

O_Component* O_Data_Module::Get_Component(int index) const {
  if (index < 0 || index >= Component_Count()) return nullptr;
  return f_components[static_cast<std::size_t>(index)].get();
}

O_Component* O_Data_Module::Find_Component(std::string_view name) const {
  const std::string wanted = Key_Name(name);
  for (const auto& component : f_components)
    if (Key_Name(component->Name) == wanted) return component.get();
  return nullptr;
}

bool O_Data_Module::Owns(const O_Component* component) const {
  for (const auto& owned : f_components)
    if (owned.get() == component) return true;
  return false;
}

// Goes by index and reads the size again on each pass, since an insertion can move the vector's
// storage and would invalidate iterators.
void O_Data_Module::Loaded_Components() {
  // A component's Loaded may place further components; those are visited as well.
  for (std::size_t i = 0; i < f_components.size(); ++i) f_components[i]->Loaded();
}

std::string O_Data_Module::Module_Session_Id() const {
  return Current_Session_Id();
}

// ---------------------------------------------------------------------------------------------
// O_Abs_Property

O_Abs_Property::O_Abs_Property(O_Component* owner)
    : O_Component(owner),
      f_own_value(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      f_value(f_own_value.get()),
      f_swap_value(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      f_init_value(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      f_format(std::make_unique<O_Format>()) {}

O_Abs_Property::~O_Abs_Property() = default;

// Prop_Type gives the values their type from the property type; Load_From_Dict may replace it
// later. The dictionary id is only stored here, the entry is not looked up.
void O_Abs_Property::Setup_New(std::int32_t order, std::string_view dict, std::string_view fld_name,
                               T_Property_Type p_type, std::string_view p_id) {
  Name = std::string(p_id);
  Prop_Type(p_type);
  Fld_Name(fld_name);
  Key_order = order;
  Is_Signature = LOGIC_FALSE;
  Dict_Id = std::string(dict);
}

// A shared value stays the property of its owner and must live as long as it is in use here. Null
// returns to the own value with whatever it last held. The swap and initial values are never
// shared.
void O_Abs_Property::Share_Value(O_Value* value) {
  f_value = value != nullptr ? value : f_own_value.get();
}

void O_Abs_Property::Prop_Type(T_Property_Type type) {
  f_prop_type = type;
  // Changing the type resets the language mode, so a mode has to be set after the type, as
  // Setup_New's callers and Assign_Data must observe.
  f_lang_mode = T_Language_Mode::BILENGUAL;
  Data_Type(Type_Of_Property(type));
}

void O_Abs_Property::Lang_Mode(T_Language_Mode mode) {
  const bool takes_mode =
      f_prop_type == T_Property_Type::PROPERTY_TEXT || f_prop_type == T_Property_Type::PROPERTY_MEMO;
  f_lang_mode = takes_mode ? mode : T_Language_Mode::BILENGUAL;
}

// All three values change type together, so that swapping and comparing work on like types. While
// a value is shared, the shared one is retyped as well.
void O_Abs_Property::Data_Type(T_Data_Type type) {
  f_value->Data_Type(type);
  f_swap_value->Data_Type(type);
  f_init_value->Data_Type(type);
}

// Stored in key form once, which lets Get_By_Fld_Name compare it directly.
void O_Abs_Property::Fld_Name(std::string_view name) {
  f_fld_name = Key_Name(name);
}

// With a dictionary entry loaded this is the entry's own format, not a copy, so a change made
// through the reference reaches everything else that uses the entry.
O_Format& O_Abs_Property::Format() {
  return f_dictionary != nullptr ? f_dictionary->Format : *f_format;
}

const O_Format& O_Abs_Property::Format() const {
  return f_dictionary != nullptr ? f_dictionary->Format : *f_format;
}

void O_Abs_Property::OnChange(T_Value_Event event) {
  f_on_change = std::move(event);
  Attach_Change_Event();
}

// The type is taken over before Init_Data, so the initial value is copied into a value of the
// final type. The entry is not owned and must outlive its use by Format. With null, the type,
// format and any earlier entry stay, and only the values start again.
void O_Abs_Property::Load_From_Dict(O_Dict* dict) {
  if (dict != nullptr) {
    Data_Type(dict->Data_Type());
    f_format->Assign(dict->Format);
    Size = dict->Format.Length();
    Ctrl_Mode = dict->Ctrl_Mode();
    Master_Class_Id = dict->Class_id;
    f_dictionary = dict;
  }
  Init_Data();
}

void O_Abs_Property::Loaded() {
  Clear_Zero_Text(*f_value);
  // The designed value becomes the initial one, so a later Init_Data brings it back. A designed
  // text "0" ends empty in both, while "5" stays "5" in both.
  f_init_value->Assign(f_value);
  Clear_Zero_Text(*f_init_value);
}

// An empty initial text is passed through the format and the result is stored back, so this getter
// can change the property. Both initialising and the emptiness test use it, which keeps a freshly
// initialised text equal to what it is compared with.
O_Value& O_Abs_Property::Adjusted_Init_Value() {
  if (f_init_value->value_is_empty() && Data_Type() == T_Data_Type::IS_TEXT) {
    const std::string adjusted = Format().Adjust_Format_Text(f_init_value->AsText());
    f_init_value->AsText(adjusted);
  }
  return *f_init_value;
}

void O_Abs_Property::Init_Data() {
  // The event comes first, so a start value it puts into the initial value is the one copied into
  // the current value.
  if (init_event) init_event(*f_init_value);
  Init_Data_Value();
}

void O_Abs_Property::Init_Data_Value() {
  Copy_Keeping_Type(*f_value, Adjusted_Init_Value());
}

void O_Abs_Property::Copy_Keeping_Type(O_Value& target, const O_Value& source) {
  const T_Data_Type type = target.Data_Type();
  target.Assign(&source);
  if (target.Data_Type() != type) {
    // The text is read before the type is switched back, so nothing depends on what the switch
    // does to the content. A number given the text "12" becomes text through Assign, then a number
    // again, and is filled from "12".
    const std::string text = target.AsText();
    target.Data_Type(type);
    target.AsText(text);
  }
}

// Copies the data, not the identity: the own Name stays and the other's name goes into Class_Id.
// The format and the dictionary entry are not taken over either.
void O_Abs_Property::Assign_Data(const O_Abs_Property& p) {
  Class_Id = p.Name;
  Prop_Type(p.Prop_Type());
  Saved = p.Saved;
  f_value->Assign(&p.Value());
  f_swap_value->Assign(&p.Swap_Value());
  // The initial value comes from the other's current value, so initialising the copy returns to
  // the data it was given.
  f_init_value->Assign(&p.Value());
  Fld_Name(p.Fld_Name());
  Dict_Id = p.Dict_Id;
  Key_order = p.Key_order;
  // Set after Prop_Type, which would reset it.
  f_lang_mode = p.Lang_Mode();
  Is_Signature = p.Is_Signature;
}

// With current 5 and swap 3 the property ends with 3 and 5; a second call restores the first
// state. The temporary is needed because the first Assign overwrites the current value.
void O_Abs_Property::Swap() {
  O_Value temp(Data_Type());
  temp.Assign(f_value);
  f_value->Assign(f_swap_value.get());
  f_swap_value->Assign(&temp);
}

// Makes the current value the base for change detection: Data_Changed_From_Swap then reports only
// what differs from this moment on.
void O_Abs_Property::Init_Swap_Value() {
  f_swap_value->Assign(f_value);
}

T_Logic O_Abs_Property::Data_Changed_From_Swap() const {
  return f_value->Is_Equal(*f_swap_value) == LOGIC_TRUE ? LOGIC_FALSE : LOGIC_TRUE;
}

// A value still equal to its initial value counts as empty even if it has content: with initial
// value "N", a current "N" is empty and "Y" is not.
T_Logic O_Abs_Property::Empty_Data() {
  if (Is_Empty_Value(f_value->AsText())) return LOGIC_TRUE;
  return f_value->Is_Equal(Adjusted_Init_Value());
}

// ---------------------------------------------------------------------------------------------
// O_Detail_Property
//
// A row's cell is single-valued: its buffer holds the row's current value and its old value the
// row's swap value.

O_Detail_Property::O_Detail_Property(O_Component* owner) : O_Abs_Property(owner) {
  f_values.Data_Type(Data_Type());
}

O_Detail_Property::~O_Detail_Property() = default;

// The column is registered only if the attributes already have their detail class; otherwise just
// the pointer is kept, so the class has to be set first.
void O_Detail_Property::Detailed_Attributes(O_Detailed_Attributes* attributes) {
  f_detailed_attributes = attributes;
  if (attributes != nullptr && attributes->Detail_Class() != nullptr)
    attributes->Detail_Class()->Add_Detail_Column(this);
}

// Null when the column has no cell for the row. The typed getters below turn that into an empty
// text, 0 or false.
O_Value* O_Detail_Property::Get_Value(int row_no) {
  O_Cell_Data* cell = f_values.Get_Cell_Data(row_no);
  return cell != nullptr ? &cell->Buffer() : nullptr;
}

O_Value* O_Detail_Property::Get_Swap_Value(int row_no) {
  O_Cell_Data* cell = f_values.Get_Cell_Data(row_no);
  return cell != nullptr ? &cell->Old_Value() : nullptr;
}

std::string O_Detail_Property::Get_AsText(int row_no) {
  O_Value* v = Get_Value(row_no);
  return v != nullptr ? v->AsText() : std::string();
}
long double O_Detail_Property::Get_AsNum(int row_no) {
  O_Value* v = Get_Value(row_no);
  return v != nullptr ? v->AsNum() : 0;
}
long long O_Detail_Property::Get_AsInt(int row_no) {
  O_Value* v = Get_Value(row_no);
  return v != nullptr ? v->AsInt() : 0;
}
T_Logic O_Detail_Property::Get_AsLogic(int row_no) {
  O_Value* v = Get_Value(row_no);
  return v != nullptr ? v->AsLogic() : LOGIC_FALSE;
}
bool O_Detail_Property::Get_Asboolean(int row_no) {
  O_Value* v = Get_Value(row_no);
  return v != nullptr && v->Asboolean();
}
std::string O_Detail_Property::Get_AsDate(int row_no) {
  O_Value* v = Get_Value(row_no);
  return v != nullptr ? v->AsDate() : std::string();
}
// Like the other setters below, writes only to an existing cell. A missing row is neither created
// nor reported, so cells must be added first.
void O_Detail_Property::Set_AsText(int row_no, std::string_view text) {
  if (O_Value* v = Get_Value(row_no)) v->AsText(text);
}
void O_Detail_Property::Set_AsNum(int row_no, long double number) {
  if (O_Value* v = Get_Value(row_no)) v->AsNum(number);
}
void O_Detail_Property::Set_AsInt(int row_no, long long number) {
  if (O_Value* v = Get_Value(row_no)) v->AsInt(number);
}
void O_Detail_Property::Set_AsLogic(int row_no, T_Logic logic) {
  if (O_Value* v = Get_Value(row_no)) v->AsLogic(logic);
}
void O_Detail_Property::Set_AsBoolean(int row_no, bool value) {
  if (O_Value* v = Get_Value(row_no)) v->Asboolean(value);
}
void O_Detail_Property::Set_AsDate(int row_no, std::string_view date) {
  if (O_Value* v = Get_Value(row_no)) v->AsDate(date);
}

// Buffer and old value both start from the property's own value, so a new row does not show as
// changed. A count of 0 or less adds nothing.
void O_Detail_Property::Add_Empty_Cells(int count) {
  f_values.Data_Type(Data_Type());
  for (int i = 0; i < count; ++i) {
    auto cell = std::make_unique<O_Cell_Data>(Data_Type(), LOGIC_TRUE);
    cell->Buffer().Assign(&Value());
    cell->Old_Value().Assign(&Value());
    f_values.Add(std::move(cell));
  }
}

O_Cell_Data* O_Detail_Property::Insert_Cell(int row_no) {
  f_values.Data_Type(Data_Type());
  auto cell = std::make_unique<O_Cell_Data>(Data_Type(), LOGIC_TRUE);
  cell->Buffer().Assign(&Value());
  cell->Old_Value().Assign(&Value());
  // The column takes the cell; the caller gets a borrowed pointer to it.
  return f_values.insert(row_no, std::move(cell));
}

void O_Detail_Property::Delete_Cell(int row_no) {
  if (row_no < 0 || row_no >= Cells_Count()) return;
  f_values.Delete(row_no);
}

// Leaves the column without rows. Cells have to be added again before the row setters have any
// effect.
void O_Detail_Property::Init_Data() {
  O_Abs_Property::Init_Data();
  f_values.Clear();
}

// Differs from the base: the cells are emptied, not given the initial value, and their number
// stays. Clearing the old values too keeps the rows from showing as changed.
void O_Detail_Property::Init_Data_Value() {
  for (int i = 0; i < Cells_Count(); ++i) {
    O_Cell_Data* cell = f_values.Get_Cell_Data(i);
    cell->Buffer().Clear();
    cell->Old_Value().Clear();
  }
}

void O_Detail_Property::Assign_Data(const O_Abs_Property& p) {
  O_Abs_Property::Assign_Data(p);
  // A source that is not a detail property has no cells to give, so the own cells stay.
  if (const auto* other = dynamic_cast<const O_Detail_Property*>(&p)) f_values.Assign(other->f_values);
}

// Exchanges the pair inside each cell; the property's own current and swap values are not touched.
void O_Detail_Property::Swap() {
  for (int i = 0; i < Cells_Count(); ++i) {
    O_Cell_Data* cell = f_values.Get_Cell_Data(i);
    O_Value temp(cell->Buffer().Data_Type());
    temp.Assign(&cell->Buffer());
    cell->Buffer().Assign(&cell->Old_Value());
    cell->Old_Value().Assign(&temp);
  }
}

void O_Detail_Property::Init_Swap_Value() {
  for (int i = 0; i < Cells_Count(); ++i) {
    O_Cell_Data* cell = f_values.Get_Cell_Data(i);
    cell->Old_Value().Assign(&cell->Buffer());
  }
}

void O_Detail_Property::Data_Type(T_Data_Type type) {
  Set_Cells_Data_Type(type);
}

// Property and column must agree on the type, because new cells are typed by the property and
// filled from its value.
void O_Detail_Property::Set_Cells_Data_Type(T_Data_Type type) {
  O_Abs_Property::Data_Type(type);
  f_values.Data_Type(type);
}

// The attributes are not owned, so the pointer is dropped when the data module announces their
// removal.
void O_Detail_Property::Notification(O_Component* removed) {
  if (removed != nullptr && removed == f_detailed_attributes) f_detailed_attributes = nullptr;
}

T_Logic O_Detail_Property::Cell_Data_Changed_From_Swap(int row_no) {
  O_Value* current = Get_Value(row_no);
  O_Value* swap = Get_Swap_Value(row_no);
  // A row outside the column counts as unchanged, so it never causes a save by itself.
  if (current == nullptr || swap == nullptr) return LOGIC_FALSE;
  return current->Is_Equal(*swap) == LOGIC_TRUE ? LOGIC_FALSE : LOGIC_TRUE;
}

T_Logic O_Detail_Property::Empty_Data(int row_no) {
  O_Value* current = Get_Value(row_no);
  if (current == nullptr) return LOGIC_TRUE;  // a row outside the column counts as empty
  if (Is_Empty_Value(current->AsText())) return LOGIC_TRUE;
  // All rows share the property's one initial value, so a cell that still holds it counts as
  // empty.
  return current->Is_Equal(Adjusted_Init_Value());
}

// Returns the first row whose text matches exactly, case and blanks included, or -1.
int O_Detail_Property::Value_Index(std::string_view v) {
  for (int i = 0; i < Cells_Count(); ++i)
    if (Get_AsText(i) == v) return i;
  return -1;
}

long double O_Detail_Property::Summed_Value() {
  long double sum = 0;
  for (int i = 0; i < Cells_Count(); ++i) sum += Get_AsNum(i);
  // Passing the total through a text with the format's decimals drops the tiny remainders of
  // binary addition. With two decimals, cells 1.25 and 2.50 give 3.75, the text "3.75" and the
  // number 3.75 again. A column without cells gives 0.
  return Text2Num(Num2Fixed_Text(Format().Dec, sum));
}

T_Strings O_Detail_Property::asStringlist() {
  T_Strings list;
  cells2stringlist(list);
  return list;
}

// Replaces the list's content; entry i is the text of row i.
void O_Detail_Property::cells2stringlist(T_Strings& list) {
  list.clear();
  for (int i = 0; i < Cells_Count(); ++i) list.push_back(Get_AsText(i));
}

// ---------------------------------------------------------------------------------------------
// O_Prop_List

void O_Prop_List::Add(O_Abs_Property* prop) {
  // The first property of a name stays and a later one is ignored without a report. Two properties
  // without a name count as duplicates as well.
  if (prop == nullptr || Get(prop->Name) != nullptr) return;
  add(prop);
}

O_Abs_Property* O_Prop_List::Get(std::string_view prop_id) const {
  const std::string wanted = Key_Name(prop_id);
  for (int i = 0; i < count(); ++i) {
    auto* prop = static_cast<O_Abs_Property*>(get_obj(i));
    if (prop != nullptr && Is_Key_Name(prop->Name, wanted)) return prop;
  }
  return nullptr;
}

// An empty name matches the first property that has no field name, so callers should pass a real
// one.
O_Abs_Property* O_Prop_List::Get_By_Fld_Name(std::string_view name) const {
  const std::string wanted = Key_Name(name);
  for (int i = 0; i < count(); ++i) {
    auto* prop = static_cast<O_Abs_Property*>(get_obj(i));
    if (prop != nullptr && prop->Fld_Name() == wanted) return prop;
  }
  return nullptr;
}

// As with field names, an empty id finds the first property without a control.
O_Abs_Property* O_Prop_List::Get_By_Control(std::string_view ctrl_id) const {
  const std::string wanted = Key_Name(ctrl_id);
  for (int i = 0; i < count(); ++i) {
    auto* prop = static_cast<O_Abs_Property*>(get_obj(i));
    if (prop != nullptr && Is_Key_Name(prop->Control_Id, wanted)) return prop;
  }
  return nullptr;
}

O_Abs_Property* O_Prop_List::Get_Prop(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return static_cast<O_Abs_Property*>(get_obj(index));
}

// Skips the duplicate test of Add, so the caller has to keep the names unique; otherwise Get finds
// only the first.
void O_Prop_List::Set_Prop(int index, O_Abs_Property* prop) {
  set_obj(index, prop);
}

// ---------------------------------------------------------------------------------------------
// Attributes

O_Custom_Attributes::O_Custom_Attributes(O_Component* owner) : O_Component(owner) {
  // Throwing here means that attributes cannot be built without a data module as owner; a null
  // owner is refused too.
  if (owner == nullptr || !owner->Is_Data_Module())
    throw std::invalid_argument(std::string(NOT_A_DATA_MODULE));
}

std::string O_Abs_Class_Attributes::session_id() const {
  if (const auto* module = dynamic_cast<const O_Data_Module*>(Owner())) return module->Module_Session_Id();
  return Current_Session_Id();
}

// Tries the table set directly, then the table name, then the table of the dictionary entry, and
// returns null if none is found. The result of a look-up is not kept, so each call follows the
// session and names of that moment.
O_Table_Info* O_Abs_Class_Attributes::Table_Info() const {
  if (f_table_info != nullptr) return f_table_info;
  const std::string sid = session_id();
  O_Table_Info* table = nullptr;
  if (!Trim_Text(Table_Info_name).empty()) table = Get_Table_Info(sid, Table_Info_name);
  if (table == nullptr && !Trim_Text(Dict_Id).empty())
    if (O_Dict* dict = get_session_dict(sid, Dict_Id)) table = dict->Table_Info();
  return table;
}

void O_Abs_Class_Attributes::Table_Info(O_Table_Info* table) {
  f_table_info = table;
  // Null removes only the direct table. The name stays, so the getter goes on to look the table up
  // by it.
  if (table != nullptr) Table_Info_name = table->Name();
}

void O_PropertyNameItem::Assign(const O_PropertyNameItem& source) {
  if (source.prop_Name != prop_Name) prop_Name = source.prop_Name;
}

std::string O_PropertyNameItem::Display_Name() const {
  return prop_Name.empty() ? std::string("O_PropertyNameItem") : prop_Name;
}

O_PropertyNameItem* O_PropertyNames::GetItem(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

O_PropertyNameItem& O_PropertyNames::Add() {
  f_items.push_back(std::make_unique<O_PropertyNameItem>());
  O_PropertyNameItem& item = *f_items.back();
  // The new item is already counted, so in an empty list it is named "O_PropertyNameItem1" and the
  // next one "O_PropertyNameItem2".
  item.prop_Name = item.Display_Name() + std::to_string(count());
  return item;
}

O_PropertyNameItem& O_PropertyNames::Add_Name(std::string_view name) {
  f_items.push_back(std::make_unique<O_PropertyNameItem>());
  f_items.back()->prop_Name = std::string(name);
  return *f_items.back();
}

void O_PropertyNames::Assign(const O_PropertyNames& other) {
  // Without this test, assigning a list to itself would clear the names before they are copied.
  if (&other == this) return;
  f_items.clear();
  for (const auto& item : other.f_items) Add_Name(item->prop_Name);
}

std::string O_PropertyItem::Display_Name() const {
  return Aproperty != nullptr ? Aproperty->Name : std::string("O_PropertyItem");
}

O_Detailed_Attributes::O_Detailed_Attributes(O_Component* owner) : O_Abs_Class_Attributes(owner) {}

O_Detailed_Attributes::~O_Detailed_Attributes() = default;

void O_Detailed_Attributes::Loaded() {
  const auto fill = [](T_Strings& list, const O_PropertyNames& names) {
    // A list already filled in code wins over the designed names.
    if (!list.empty()) return;
    for (int i = 0; i < names.count(); ++i) {
      const std::string name = Upper_Text(names.GetItem(i)->Display_Name());
      bool listed = false;
      for (const std::string& existing : list) listed = listed || existing == name;
      // Names are compared upper-cased, so "code", "Code" and "name" give CODE and NAME, in the
      // designed order.
      if (!listed) list.push_back(name);
    }
  };
  fill(Key_Properties, f_key_properties);
  fill(Saved_Properties, f_extra_properties);
}

// Both columns are borrowed pointers, and one component may fill both roles, so each is tested on
// its own.
void O_Detailed_Attributes::Notification(O_Component* removed) {
  if (removed == nullptr) return;
  if (removed == Date_Prop) Date_Prop = nullptr;
  if (removed == Counter_Col) Counter_Col = nullptr;
}

int O_Detailed_Attributes::Rows_Count() {
  return f_detail_class != nullptr ? f_detail_class->Rows_Count() : 0;
}

void O_Detailed_Attributes::Init_Data() {
  if (f_detail_class != nullptr) f_detail_class->Init_Data();
}

void O_Detailed_Attributes::Init_Rows_Info() {
  if (f_detail_class != nullptr) f_detail_class->Init_Rows_Info();
}

int O_Detailed_Attributes::Add_Empty_Row() {
  return f_detail_class != nullptr ? f_detail_class->Add_Empty_Row() : 0;
}

// Without a detail class there is nothing to delete, which is answered with 0 as a success.
T_Result O_Detailed_Attributes::Del_From_Disk() {
  return f_detail_class != nullptr ? f_detail_class->Del_From_Disk() : 0;
}

void O_Detailed_Attributes::Append_Detail(O_Detailed_Attributes* d2) {
  if (f_detail_class != nullptr && d2 != nullptr && d2->Detail_Class() != nullptr)
    f_detail_class->Append_Detail(d2->Detail_Class());
}

// Without a detail class the answer is "not empty", although Rows_Count gives 0; a loop bounded by
// Rows_Count does not get here in that case.
T_Logic O_Detailed_Attributes::Empty_Row(int row_no) {
  return f_detail_class != nullptr ? f_detail_class->Empty_Row(row_no) : LOGIC_FALSE;
}

}  // namespace zyl
