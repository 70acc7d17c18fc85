/*
 * Keeps amounts per code and grid cell values in owning lists, and works out which company a table
 * definition refers to. Each list holds its entries through unique_ptr, so the raw pointers it
 * hands out stay valid while the list grows or is sorted, and end when the entry is freed. Balance
 * updates look an entry up by code and then go through Apply. Cells create their optional parts on
 * first use, and a cell joining an O_Cells_Data takes that list's value type. Copying a list of
 * cells rebuilds each one in the target's type.
 */
#include "foundation/code_records.h"

#include <utility>

#include "foundation/basic_session.h"
#include "foundation/block_pool.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// O_Comp_Info

void O_Comp_Info::Assign(const O_Comp_Info& other) {
  // Designing is not copied, so the target keeps its own mode.
  F_Comp_Id = other.F_Comp_Id;
  F_Module_Id = other.F_Module_Id;
  Get_Comp_Event = other.Get_Comp_Event;
}

std::string O_Comp_Info::Comp_Id() const {
  if (Designing) return F_Comp_Id;
  // The handler edits a copy, so the stored id stays as it was. Its result is returned even when
  // empty: the session's company is looked up only when there is no handler.
  if (Get_Comp_Event) {
    std::string comp_id = F_Comp_Id;
    Get_Comp_Event(comp_id);
    return comp_id;
  }
  if (Is_Empty_Text(F_Comp_Id)) return get_session_comp_id(Current_Session_Id());
  return F_Comp_Id;
}

// ---------------------------------------------------------------------------------------------
// O_Code_Balance_List

namespace {

void Apply(O_Code_Balance& entry, T_Update_State operation, long double amount) {
  switch (operation) {
    case T_Update_State::usAdd:
      entry.Balance = amount + entry.Balance;
      break;
    case T_Update_State::usSubtract:
      entry.Balance = entry.Balance - amount;
      break;
    case T_Update_State::usMultiply:
      entry.Balance = amount * entry.Balance;
      break;
    case T_Update_State::usDivid:
      if (amount != 0) entry.Balance = entry.Balance / amount;
      break;
    case T_Update_State::usReplace:
      entry.Balance = amount;
      break;
    default:
      break;
  }
}

// For each position, the first entry with the strictly smallest key among the rest is swapped in.
template <typename Items, typename Less>
void Selection_Sort(Items& items, Less less) {
  // The test is written as i + 1 < size() because size() - 1 would wrap to a huge value for an
  // empty list. Equal keys can change their order: with keys 2a, 2b, 1 the first swap gives 1, 2b,
  // 2a.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (less(*items[j], *items[smallest])) smallest = j;
    }
    if (smallest != i) std::swap(items[i], items[smallest]);
  }
}

}  // namespace

O_Code_Balance* O_Code_Balance_List::Get_Item(int index) const {
  // Get_Item_By_Code relies on this check: it passes on the -1 that Get_Item_Index returns for a
  // missing code.
  if (index < 0 || index >= count()) return nullptr;
  return F_Items[static_cast<std::size_t>(index)].get();
}

int O_Code_Balance_List::Get_Item_Index(std::string_view code) const {
  for (int i = 0; i < count(); ++i) {
    if (Is_Same_Value(F_Items[static_cast<std::size_t>(i)]->code, code)) return i;
  }
  return -1;
}

O_Code_Balance* O_Code_Balance_List::Get_Item_By_Code(std::string_view code) const {
  return Get_Item(Get_Item_Index(code));
}

O_Code_Balance* O_Code_Balance_List::Get_Item_By_Extra(std::string_view extra) const {
  for (const auto& entry : F_Items) {
    if (Is_Same_Value(entry->Extra_Data, extra)) return entry.get();
  }
  return nullptr;
}

O_Code_Balance* O_Code_Balance_List::Get_By_Full_Code(std::string_view code, std::string_view extra) const {
  for (const auto& entry : F_Items) {
    if (entry->code == code && entry->Extra_Data == extra) return entry.get();
  }
  return nullptr;
}

long double O_Code_Balance_List::Get_Balance(std::string_view code) const {
  for (const auto& entry : F_Items) {
    // Compared exactly, unlike Get_Item_By_Code: when only "ab" is stored, asking for "AB" gives 0
    // here but finds the entry there.
    if (entry->code == code) return entry->Balance;
  }
  return 0;
}

O_Code_Balance* O_Code_Balance_List::Add_New_Node(std::string_view code, long double amount) {
  return Add_Full_Node(code, "", amount);
}

O_Code_Balance* O_Code_Balance_List::Add_Full_Node(std::string_view code, std::string_view extra,
                                                   long double amount) {
  // No check for an existing code is made, so duplicates can arise. Lookups then return the first
  // in list order, which a sort may change.
  auto entry = std::make_unique<O_Code_Balance>();
  entry->code = std::string(code);
  entry->Extra_Data = std::string(extra);
  entry->Balance = amount;
  F_Items.push_back(std::move(entry));
  return F_Items.back().get();
}

O_Code_Balance* O_Code_Balance_List::Add_Check_Node(std::string_view code, T_Update_State operation,
                                                    long double amount) {
  O_Code_Balance* entry = Get_Item_By_Code(code);
  // Starting at 0 lets the operation count for a new code too: usSubtract with 5 leaves -5, and
  // usMultiply leaves 0.
  if (entry == nullptr) entry = Add_New_Node(code, 0);
  Apply(*entry, operation, amount);
  return entry;
}

long double O_Code_Balance_List::add_Set_Balance(std::string_view code, T_Update_State operation,
                                                 long double amount) {
  O_Code_Balance* entry = Get_Item_By_Code(code);
  // Here a new code takes the amount as it is: usSubtract with 5 stores 5, where Add_Check_Node
  // would store -5.
  if (entry == nullptr) return Add_New_Node(code, amount)->Balance;
  Apply(*entry, operation, amount);
  return entry->Balance;
}

long double O_Code_Balance_List::Set_Balance(std::string_view code, T_Update_State operation,
                                             long double amount) {
  O_Code_Balance* entry = Get_Item_By_Code(code);
  if (entry == nullptr) return 0;
  Apply(*entry, operation, amount);
  return entry->Balance;
}

void O_Code_Balance_List::Remove_Zero_Balance() {
  // Runs from the end so that an erase shifts only entries already visited. i is one above the
  // index, which lets the unsigned counter stop at 0.
  for (std::size_t i = F_Items.size(); i > 0; --i) {
    // Negative balances go as well as zero ones, and so does a NaN, for which > 0 is false.
    if (!(F_Items[i - 1]->Balance > 0)) F_Items.erase(F_Items.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
}

void O_Code_Balance_List::Sort_By_Code() {
  Selection_Sort(F_Items, [](const O_Code_Balance& a, const O_Code_Balance& b) {
    return Upper_Text(a.code) < Upper_Text(b.code);
  });
}

void O_Code_Balance_List::Sort_By_Number() {
  Selection_Sort(F_Items,
                 [](const O_Code_Balance& a, const O_Code_Balance& b) { return a.Balance < b.Balance; });
}

// ---------------------------------------------------------------------------------------------
// O_Cell_Info

void O_Cell_Info::init_data() {
  // Cell_Mode and the cell's own dictionary and session keep their values. The rare record is kept
  // when present and not created when absent.
  Active = '1';
  Changed = '0';
  Color = CL_NONE;
  if (F_Rare) {
    F_Rare->Format.reset();
    F_Rare->Buffer_Text.clear();
  }
}

const std::string& O_Cell_Info::Empty_Text() {
  static const std::string empty;
  return empty;
}

O_Cell_Info::T_Rare& O_Cell_Info::Rare() {
  if (!F_Rare) F_Rare = std::make_unique<T_Rare>();
  return *F_Rare;
}

void O_Cell_Info::cell_Dict_Id(std::string_view id) {
  // An empty id needs no record while none exists, but once there is one it must be written to
  // replace the earlier id. The setters below follow the same rule.
  if (F_Rare || !id.empty()) Rare().Dict_Id = std::string(id);
}

void O_Cell_Info::dict(void* entry) {
  if (F_Rare || entry != nullptr) Rare().Dict = entry;
}

void O_Cell_Info::session_id(std::string_view session) {
  if (F_Rare || !session.empty()) Rare().Session_Id = std::string(session);
}

void O_Cell_Info::buffer_astext(std::string_view text) {
  if (F_Rare || !text.empty()) Rare().Buffer_Text = std::string(text);
}

O_Format& O_Cell_Info::Cell_Format() {
  T_Rare& rare = Rare();
  if (!rare.Format) rare.Format = std::make_unique<O_Format>();
  return *rare.Format;
}

void O_Cell_Info::Cell_Format(const O_Format& format) {
  Cell_Format().Assign(format);
}

long double O_Cell_Info::buffer_asnum() const {
  return Text2Num(buffer_astext());
}

void O_Cell_Info::buffer_asnum(long double number) {
  buffer_astext(Num2Text(number));
}

void O_Cell_Info::Assign(const O_Cell_Info& other) {
  if (&other == this) return;
  // Cell_Mode, the dictionary, the session and the text buffer are not copied.
  Active = other.Active;
  Changed = other.Changed;
  Color = other.Color;
  if (other.Has_Cell_Format()) {
    Cell_Format(*other.F_Rare->Format);
  } else if (F_Rare) {
    // The other cell has no format of its own, so an earlier one must go, or Has_Cell_Format would
    // still report it.
    F_Rare->Format.reset();
  }
}

// ---------------------------------------------------------------------------------------------
// O_Cell_Data

void* O_Cell_Data::operator new(std::size_t size) { return Pooled_New<O_Cell_Data>(size); }

void O_Cell_Data::operator delete(void* cell, std::size_t size) { Pooled_Delete<O_Cell_Data>(cell, size); }

O_Cell_Data::O_Cell_Data(T_Data_Type data_type, T_Logic single_value)
    : F_Single_Value(single_value),
      F_Buffer_Latin(data_type),
      F_Old_value_Latin(data_type) {
  // Both Arabic values are made together, so either both exist or neither does.
  if (single_value == '0') {
    F_Buffer_Arab = std::make_unique<O_Value>(data_type);
    F_Old_Value_Arab = std::make_unique<O_Value>(data_type);
  }
}

void O_Cell_Data::clear() {
  // Only the values are emptied; the cell information and the hints stay.
  F_Buffer_Latin.Clear();
  F_Old_value_Latin.Clear();
  if (F_Single_Value == '0') {
    if (F_Buffer_Arab) F_Buffer_Arab->Clear();
    if (F_Old_Value_Arab) F_Old_Value_Arab->Clear();
  }
}

void O_Cell_Data::Set_Data_Type(T_Data_Type data_type) {
  // Nearly every cell joins a list of its own type: nothing to change then.
  for (O_Value* value :
       {F_Buffer_Arab.get(), &F_Buffer_Latin, F_Old_Value_Arab.get(), &F_Old_value_Latin}) {
    if (value != nullptr && value->Data_Type() != data_type) value->Data_Type(data_type);
  }
}

const std::string& O_Cell_Data::Hint_Arab() const {
  static const std::string empty;
  return F_Hints ? F_Hints->Arab : empty;
}

const std::string& O_Cell_Data::Hint_Latin() const {
  static const std::string empty;
  return F_Hints ? F_Hints->Latin : empty;
}

void O_Cell_Data::Hint_Arab(std::string_view hint) {
  if (!F_Hints && hint.empty()) return;
  if (!F_Hints) F_Hints = std::make_unique<T_Hints>();
  F_Hints->Arab = std::string(hint);
}

void O_Cell_Data::Hint_Latin(std::string_view hint) {
  if (!F_Hints && hint.empty()) return;
  if (!F_Hints) F_Hints = std::make_unique<T_Hints>();
  F_Hints->Latin = std::string(hint);
}

void O_Cell_Data::Assign_Hints(const O_Cell_Data& other) {
  if (other.F_Hints) {
    if (!F_Hints) F_Hints = std::make_unique<T_Hints>();
    *F_Hints = *other.F_Hints;
  } else if (F_Hints) {
    F_Hints->Arab.clear();
    F_Hints->Latin.clear();
  }
}

namespace {

void Assign_Pair(O_Value* target, const O_Value* source, bool convert) {
  // A value missing on either side is skipped. A single-valued source therefore leaves the Arabic
  // values of a two-language target as they were.
  if (!target || !source) return;
  if (convert) {
    target->Assign_Value(source);
  } else {
    target->Assign(source);
  }
}

}  // namespace

void O_Cell_Data::Assign(const O_Cell_Data& other) {
  if (&other == this) return;
  // Uses the pointers rather than Buffer_Arab(), whose fallback would hand over the Latin value of
  // a single-valued cell as if it were the Arabic one.
  Assign_Pair(F_Buffer_Arab.get(), other.F_Buffer_Arab.get(), false);
  Assign_Pair(&F_Buffer_Latin, &other.F_Buffer_Latin, false);
  Assign_Pair(F_Old_Value_Arab.get(), other.F_Old_Value_Arab.get(), false);
  Assign_Pair(&F_Old_value_Latin, &other.F_Old_value_Latin, false);
  F_Cell_Info.Assign(other.F_Cell_Info);
  Assign_Hints(other);
}

void O_Cell_Data::Assign_Values(const O_Cell_Data& other) {
  if (&other == this) return;
  Assign_Pair(F_Buffer_Arab.get(), other.F_Buffer_Arab.get(), true);
  Assign_Pair(&F_Buffer_Latin, &other.F_Buffer_Latin, true);
  Assign_Pair(F_Old_Value_Arab.get(), other.F_Old_Value_Arab.get(), true);
  Assign_Pair(&F_Old_value_Latin, &other.F_Old_value_Latin, true);
  F_Cell_Info.Assign(other.F_Cell_Info);
  Assign_Hints(other);
}

// ---------------------------------------------------------------------------------------------
// O_Cells_Data

void O_Cells_Data::Data_Type(T_Data_Type data_type) {
  if (data_type == F_Data_Type) return;
  F_Data_Type = data_type;
  for (auto& cell : F_Items) cell->Set_Data_Type(data_type);
}

O_Cell_Data* O_Cells_Data::Add(std::unique_ptr<O_Cell_Data> cell) {
  if (!cell) return nullptr;
  cell->Set_Data_Type(F_Data_Type);
  F_Items.push_back(std::move(cell));
  return F_Items.back().get();
}

O_Cell_Data* O_Cells_Data::insert(int index, std::unique_ptr<O_Cell_Data> cell) {
  if (!cell) return nullptr;
  // An index equal to count() is allowed and appends. A refused cell does not go back to the
  // caller: the parameter owns it and frees it on return.
  if (index < 0 || index > count()) return nullptr;
  cell->Set_Data_Type(F_Data_Type);
  auto it = F_Items.insert(F_Items.begin() + index, std::move(cell));
  return it->get();
}

std::unique_ptr<O_Cell_Data> O_Cells_Data::Delete(int index) {
  if (index < 0 || index >= count()) return nullptr;
  // Moved out before the erase, which then destroys an empty pointer and closes the gap; otherwise
  // the cell would be freed with its slot.
  std::unique_ptr<O_Cell_Data> cell = std::move(F_Items[static_cast<std::size_t>(index)]);
  F_Items.erase(F_Items.begin() + index);
  return cell;
}

void O_Cells_Data::Assign(const O_Cells_Data& other) {
  // Without this test Clear would empty the source before it is copied.
  if (&other == this) return;
  Clear();
  for (const auto& source : other.F_Items) {
    // Built with the source's Single_Value, so the Arabic values exist on both sides or on neither
    // and none is skipped in the copy.
    auto cell = std::make_unique<O_Cell_Data>(F_Data_Type, source->Single_Value());
    // Converted into this list's type: taking the other's type first and then having Add reset it
    // would empty every value when the two lists differ in type.
    cell->Assign_Values(*source);
    Add(std::move(cell));
  }
}

}  // namespace zyl
