// Lists of field records (O_Flds_list): records found by their id or by a field's value, sorted by a
// field, and a field read, written or removed through the list.

#include "database/fields.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

// Frees the records and, with them, their fields, so pointers obtained from Get or the look-ups
// end here.
O_Flds_list::~O_Flds_list() {
  clear_data();
}

// The checked cast answers nil for an empty entry or one that is not an O_Flds, which is why the
// loops below test each record.
O_Flds* O_Flds_list::Get(int index) const {
  return dynamic_cast<O_Flds*>(get_obj(index));
}

// The list owns the record from here on; the returned pointer is only a view of it.
O_Flds* O_Flds_list::Add(std::unique_ptr<O_Flds> record) {
  O_Flds* raw = record.release();
  add(raw);
  return raw;
}

// Ids are compared without regard to case, and the first match in list order wins. An empty id
// finds the first record whose id is empty.
O_Flds* O_Flds_list::Get_Flds_By_id(std::string_view record_id) const {
  const std::string key = Upper_Text(record_id);
  for (int i = 0; i < count(); ++i) {
    O_Flds* record = Get(i);
    if (record != nullptr && Upper_Text(record->id) == key) return record;
  }
  return nullptr;
}

O_Flds* O_Flds_list::Get_add_Flds_By_id(std::string_view record_id) {
  if (O_Flds* record = Get_Flds_By_id(record_id)) return record;
  auto record = std::make_unique<O_Flds>();
  // The id is stored as given; only the comparison folds case, so asking for "ab" and then "AB"
  // gives one record.
  record->id = std::string(record_id);
  return Add(std::move(record));
}

O_Flds* O_Flds_list::Add_Flds_with_id(std::string_view record_id, const O_Flds& record) {
  O_Flds* target = Get_add_Flds_By_id(record_id);
  target->Add_Flds(record);
  return target;
}

// A record whose id is already present is merged into that one instead of becoming a new entry.
// Records without an id therefore gather in a single record.
O_Flds* O_Flds_list::Add_Flds(const O_Flds& record) {
  const std::string record_id = record.id;  // the record may be one of this list's own
  return Add_Flds_with_id(record_id, record);
}

void O_Flds_list::add_Flds_List(const O_Flds_list& other) {
  if (&other == this) return;
  for (int i = 0; i < other.count(); ++i)
    if (const O_Flds* record = other.Get(i)) Add_Flds(*record);
}

// The record objects change owner and no id is compared, unlike add_Flds_List, which copies fields
// and merges equal ids.
void O_Flds_list::Move_Flds_List(O_Flds_list& other) {
  if (&other == this) return;
  move_from_list(other);
}

// Both pointers are fetched first because the first set_obj overwrites position i. This relies on
// set_obj replacing an entry without freeing it.
void O_Flds_list::Swap(int i, int j) {
  O_Plain_Object* a = get_obj(i);
  O_Plain_Object* b = get_obj(j);
  set_obj(i, b);
  set_obj(j, a);
}

// The order stays untouched when the first record is nil or lacks the field, even if later records
// have it.
void O_Flds_list::Sort(std::string_view fld_name) {
  if (count() == 0 || Get(0) == nullptr) return;
  const O_Fld* first = Get(0)->Fld_Is_Exist(fld_name);
  if (first == nullptr) return;
  // The first record decides for the whole list: as numbers 9 comes before 10, as texts "10" comes
  // before "9".
  const bool by_number = first->Data_Type() == T_Data_Type::IS_NUMBER;
  auto less = [&](int a, int b) {
    // A nil record or a missing field counts as 0 or as empty text, so it sorts ahead of positive
    // numbers and non-empty texts.
    const O_Fld* fa = Get(a) ? Get(a)->Fld_Is_Exist(fld_name) : nullptr;
    const O_Fld* fb = Get(b) ? Get(b)->Fld_Is_Exist(fld_name) : nullptr;
    if (by_number) return zyl::AsNum(fa) < zyl::AsNum(fb);
    return AsText(fa) < AsText(fb);
  };
  // Values 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. A swap can carry a record past its equals: 2a,
  // 2b, 1 ends as 1, 2b, 2a, so equal keys may change their order.
  for (int i = 0; i < count(); ++i) {
    int minimum = i;
    for (int j = i + 1; j < count(); ++j)
      if (less(j, minimum)) minimum = j;
    if (minimum != i) Swap(i, minimum);
  }
}

// The first record holding the name hides later ones. The set_ methods write through this look-up,
// so they change that one field and add nothing when the name is missing.
O_Fld* O_Flds_list::Get_Fld_By_Fld_name(std::string_view name) const {
  for (int i = 0; i < count(); ++i) {
    const O_Flds* record = Get(i);
    if (record == nullptr) continue;
    if (O_Fld* fld = record->Fld_Is_Exist(name)) return fld;
  }
  return nullptr;
}

std::string O_Flds_list::Get_Fld_By_Fld_name_astext(std::string_view name) const {
  return zyl::AsText(Get_Fld_By_Fld_name(name));
}
long double O_Flds_list::Get_Fld_By_Fld_name_asnum(std::string_view name) const {
  return zyl::AsNum(Get_Fld_By_Fld_name(name));
}
long long O_Flds_list::Get_Fld_By_Fld_name_asint(std::string_view name) const {
  return zyl::AsInt(Get_Fld_By_Fld_name(name));
}
// Goes through the number view and cuts the fraction towards zero, so 2.9 gives 2;
// Get_Fld_By_Fld_name_asint uses the field's own integer view instead.
long long O_Flds_list::Name_AsInt(std::string_view name) const {
  return static_cast<long long>(Get_Fld_By_Fld_name_asnum(name));
}
// Tests for nil itself because a missing name gives empty text here, while the free AsDate would
// give "0000-00-00".
std::string O_Flds_list::Name_AsDate(std::string_view name) const {
  const O_Fld* fld = Get_Fld_By_Fld_name(name);
  return fld ? fld->AsDate() : std::string();
}
T_Logic O_Flds_list::Name_AsLogic(std::string_view name) const {
  return zyl::AsLogic(Get_Fld_By_Fld_name(name));
}
bool O_Flds_list::get_asboolean(std::string_view name) const {
  return zyl::Asboolean(Get_Fld_By_Fld_name(name));
}

void O_Flds_list::set_astext(std::string_view name, std::string_view text) {
  zyl::AsText(Get_Fld_By_Fld_name(name), text);
}
void O_Flds_list::set_asnum(std::string_view name, long double number) {
  zyl::AsNum(Get_Fld_By_Fld_name(name), number);
}
void O_Flds_list::set_asint(std::string_view name, long long number) {
  zyl::AsInt(Get_Fld_By_Fld_name(name), number);
}
void O_Flds_list::set_asdate(std::string_view name, std::string_view date_text) {
  zyl::AsDate(Get_Fld_By_Fld_name(name), date_text);
}
void O_Flds_list::set_aslogic(std::string_view name, T_Logic logic) {
  zyl::AsLogic(Get_Fld_By_Fld_name(name), logic);
}
void O_Flds_list::set_asboolean(std::string_view name, bool value) {
  zyl::Asboolean(Get_Fld_By_Fld_name(name), value);
}

// The text must match the field's text view exactly, case and blanks included. Only the first
// field of that name in each record is looked at.
O_Flds* O_Flds_list::Get_Flds_By_Fld_name(std::string_view name, std::string_view text) const {
  for (int i = 0; i < count(); ++i) {
    O_Flds* record = Get(i);
    if (record == nullptr) continue;
    const O_Fld* fld = record->Fld_Is_Exist(name);
    if (fld != nullptr && fld->AsText() == text) return record;
  }
  return nullptr;
}

// Removes at most one field, from the first record that has the name: 0 when removed, -1 when no
// record has it.
int O_Flds_list::remove_fld(std::string_view name) {
  for (int i = 0; i < count(); ++i) {
    O_Flds* record = Get(i);
    if (record == nullptr) continue;
    const int index = record->Fld_index(name);
    if (index >= 0) {
      record->Delete_Fld_By_Index(index);
      return 0;
    }
  }
  return -1;
}

// An empty id searches the whole list. With an id, the record deletes its last field of that name,
// whereas remove_fld takes the first.
int O_Flds_list::remove_fld_from_flds(std::string_view record_id, std::string_view name) {
  if (record_id.empty()) return remove_fld(name);
  O_Flds* record = Get_Flds_By_id(record_id);
  return record ? record->Delete_Fld_By_name(name) : -1;
}

// Get_add_Flds_By_id answers an existing or new record, never nil, so the call can be chained. The
// record is created even if only this one field goes into it.
O_Fld* O_Flds_list::Add_table_Fld(std::string_view record_id, std::string_view name, std::string_view text) {
  return Get_add_Flds_By_id(record_id)->Add_table_Fld(name, text);
}
O_Fld* O_Flds_list::Add_object_Fld(std::string_view record_id, std::string_view name,
                                   O_Plain_Object* object) {
  return Get_add_Flds_By_id(record_id)->Add_object_Fld(name, object);
}
O_Fld* O_Flds_list::Add_Text_Fld(std::string_view record_id, std::string_view name, std::string_view text) {
  return Get_add_Flds_By_id(record_id)->Add_Text_Fld(name, text);
}
O_Fld* O_Flds_list::Add_Num_Fld(std::string_view record_id, std::string_view name, long double number) {
  return Get_add_Flds_By_id(record_id)->Add_Num_Fld(name, number);
}
O_Fld* O_Flds_list::Add_Logic_Fld(std::string_view record_id, std::string_view name, T_Logic logic) {
  return Get_add_Flds_By_id(record_id)->Add_Logic_Fld(name, logic);
}
// As in the other adds, a name already in that record keeps its value; to overwrite it, use the
// record's put_Date_Fld.
O_Fld* O_Flds_list::Add_Date_Fld(std::string_view record_id, std::string_view name,
                                 std::string_view date_text) {
  return Get_add_Flds_By_id(record_id)->Add_Date_Fld(name, date_text);
}

}  // namespace zyl
