/*
 * Implements a list of object pointers, a list of keyed object pointers, and integer and number
 * lists that hold their entries as text. In both object lists, dropping or replacing an entry
 * leaves the object alive; delete_free, which clear_data calls for its entries, is what deletes
 * it. The keyed list sorts lazily: look-ups and add_node go through get_index, which first brings
 * the entries into key order, while move clears the sorted_ flag so that the next look-up sorts
 * again. The text lists convert on each write with Num2Text and read back with Text2Int or
 * Text2Num.
 */
#include "foundation/obj_list.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/numbers.h"

namespace zyl {

namespace {

void Check_Index(int index, int count) {
  if (index < 0 || index >= count) Throw_List_Index(index);
}

// The target index counts after the entry has been taken out: moving 0 to 2 in A B C D gives B C A
// D. Both indexes are checked before anything is erased, so a bad one throws with the list
// unchanged.
template <typename V>
void Move_Entry(std::vector<V>& items, int from, int to) {
  const int n = static_cast<int>(items.size());
  Check_Index(from, n);
  Check_Index(to, n);
  V item = std::move(items[from]);
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(item));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// o_obj_list

void o_obj_list::add(O_Plain_Object* obj) {
  // An object is held once, and adding it again is silently ignored without raising version_. Null
  // entries may repeat, which set_count relies on to fill the list.
  if (obj != nullptr && indexof(obj) >= 0) return;
  items_.push_back(obj);
  ++version_;
}

void o_obj_list::move_from_list(o_obj_list& other) {
  // Taking the front entry each time keeps the order. An object already held here is still removed
  // from the other list.
  while (other.count() > 0) {
    add(other.get_obj(0));
    other.Delete(0);
  }
}

void o_obj_list::insert(int index, O_Plain_Object* obj) {
  if (obj != nullptr && indexof(obj) >= 0) return;
  // An index equal to count() is allowed and appends, so Check_Index, which refuses it, cannot be
  // used here.
  if (index < 0 || index > count())
    throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, obj);
  ++version_;
}

int o_obj_list::indexof(const O_Plain_Object* obj) const {
  const auto it = std::find(items_.begin(), items_.end(), obj);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void o_obj_list::clear() {
  items_.clear();
  ++version_;
}

void o_obj_list::clear_data() {
  for (int i = count() - 1; i >= 0; --i) {
    // A descendant's delete_free may remove more than one entry; stay inside the list.
    if (i >= count()) continue;
    delete_free(i);
  }
}

void o_obj_list::Delete(int index) {
  Check_Index(index, count());
  items_.erase(items_.begin() + index);
  ++version_;
}

// A null argument matches the first null entry and removes that one.
void o_obj_list::Remove(O_Plain_Object* obj) {
  const int i = indexof(obj);
  if (i >= 0) Delete(i);
}

void o_obj_list::move(int from, int to) {
  Move_Entry(items_, from, to);
  ++version_;
}

void o_obj_list::delete_free(int index) {
  O_Plain_Object* obj = get_obj(index);
  // The entry leaves the list before the object is destroyed, so the destructor never runs while
  // the list still holds this entry.
  Delete(index);
  delete obj;
}

int o_obj_list::Add_not_exist(O_Plain_Object* obj) {
  if (indexof(obj) < 0) add(obj);
  return count() - 1;
}

void Throw_List_Index(int index) {
  throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
}

// Unlike add, this does not look for the object elsewhere in the list, and the object replaced is
// not deleted.
void o_obj_list::set_obj(int index, O_Plain_Object* obj) {
  Check_Index(index, count());
  items_[index] = obj;
  ++version_;
}

// Growing appends null entries; shrinking drops entries from the end without deleting their
// objects.
void o_obj_list::set_count(int n) {
  if (n < 0) n = 0;
  while (count() < n) add(nullptr);
  while (count() > n) Delete(count() - 1);
}

void o_obj_list::pack() {
  std::erase(items_, nullptr);
  ++version_;
}

void Set_List_Count(o_obj_list& list, int n) {
  list.set_count(n);
}

void Clear_List_Data(o_obj_list* list) {
  if (list != nullptr) list->clear_data();
}

void Clear_Obj_List_Data(o_obj_list* list) {
  Clear_List_Data(list);
}

// ---------------------------------------------------------------------------------------------
// o_sort_list

O_Plain_Object* o_sort_list::get_obj(int index) const {
  Check_Index(index, count());
  return items_[index].second;
}

// Only the object changes and the key stays, so the order and sorted_ remain valid.
void o_sort_list::set_obj(int index, O_Plain_Object* obj) {
  Check_Index(index, count());
  items_[index].second = obj;
}

const std::string& o_sort_list::key_at(int index) const {
  Check_Index(index, count());
  return items_[index].first;
}

// The sort is stable, so entries with equal keys, which insert can create, keep their relative
// order. sorted_ is left to the caller.
void o_sort_list::sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Sorting happens only on the change from unsorted to sorted. Turning the flag off leaves the
// entries where they are and allows insert again.
void o_sort_list::set_sorted(bool sorted) {
  if (sorted && !sorted_) sort();
  sorted_ = sorted;
}

// Not const, because a look-up may reorder the entries: indexes taken before it can then point at
// other entries. With equal keys the first one is returned.
int o_sort_list::get_index(std::string_view key) {
  set_sorted(true);
  // Keys are kept upper-cased; one asked for in upper case already (nearly always) is not copied.
  std::string upper;
  std::string_view k = key;
  if (std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    upper = Upper_Text(key);
    k = upper;
  }
  // The binary search gives the first entry not below the key, which may be a larger key or the
  // end, hence the equality test after it.
  const auto it = std::lower_bound(items_.begin(), items_.end(), k,
                                   [](const auto& item, std::string_view v) { return item.first < v; });
  if (it == items_.end() || it->first != k) return -1;
  return static_cast<int>(it - items_.begin());
}

O_Plain_Object* o_sort_list::get_by_key(std::string_view key) {
  const int i = get_index(key);
  return i < 0 ? nullptr : items_[i].second;
}

bool o_sort_list::add_node(std::string_view key, O_Plain_Object* obj) {
  // Besides refusing a key already held, this call leaves the list sorted, which the binary search
  // for the insert position needs.
  if (get_index(key) >= 0) return false;
  const std::string k = Upper_Text(key);
  const auto it = std::upper_bound(items_.begin(), items_.end(), k,
                                   [](const std::string& v, const auto& item) { return v < item.first; });
  items_.insert(it, {k, obj});
  return true;
}

int o_sort_list::indexof(const O_Plain_Object* obj) const {
  for (int i = 0; i < count(); ++i)
    if (items_[i].second == obj) return i;
  return -1;
}

// Places an entry by position, so it is refused while sorted_ is set, as it could break the key
// order. Any look-up or add_node sets that flag. Keys are not checked for duplicates here.
void o_sort_list::insert(int index, std::string_view key, O_Plain_Object* obj) {
  if (sorted_) throw std::logic_error("insert into a sorted list");
  if (index < 0 || index > count())
    throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, {Upper_Text(key), obj});
}

void o_sort_list::clear() {
  items_.clear();
}

void o_sort_list::clear_data() {
  for (int i = count() - 1; i >= 0; --i) {
    if (i >= count()) continue;
    delete_free(i);
  }
}

void o_sort_list::Delete(int index) {
  Check_Index(index, count());
  items_.erase(items_.begin() + index);
}

void o_sort_list::Remove(O_Plain_Object* obj) {
  // Searches from the end, so of several entries with the same object the last one is removed.
  for (int i = count() - 1; i >= 0; --i) {
    if (items_[i].second == obj) {
      Delete(i);
      return;
    }
  }
}

// Moving an entry breaks the key order, so the list stops being sorted (the next look-up sorts again).
void o_sort_list::move(int from, int to) {
  Move_Entry(items_, from, to);
  sorted_ = false;
}

void o_sort_list::delete_free(int index) {
  O_Plain_Object* obj = get_obj(index);
  Delete(index);
  delete obj;
}

void o_sort_list::pack() {
  // Going backwards, a deletion shifts only entries already checked.
  for (int i = count() - 1; i >= 0; --i)
    if (items_[i].second == nullptr) Delete(i);
}

// ---------------------------------------------------------------------------------------------
// O_IntegerList

namespace {
std::string Int_Text(long long value) {
  return Num2Text(static_cast<long double>(value));
}
}  // namespace

int O_IntegerList::Add(long long value) {
  List.push_back(Int_Text(value));
  return count() - 1;
}

void O_IntegerList::add_list(const O_IntegerList& other) {
  const T_Strings copy = other.List;  // the other list may be this one
  List.insert(List.end(), copy.begin(), copy.end());
}

long long O_IntegerList::get_int(int index) const {
  Check_Index(index, count());
  return Text2Int(List[index]);
}

void O_IntegerList::set_int(int index, long long value) {
  Check_Index(index, count());
  List[index] = Int_Text(value);
}

// A negative index inserts at the front. One at or past the end pads with "0" first: index 5 in a
// list of 2 fills entries 2 to 4 with zeros and puts the value at 5, giving 6 entries.
void O_IntegerList::Insert(int index, long long value) {
  if (index < 0) index = 0;
  if (index >= count()) {
    while (count() <= index) List.push_back("0");
    List[index] = Int_Text(value);
    return;
  }
  List.insert(List.begin() + index, Int_Text(value));
}

// Expects ascending entries. The value goes before the first larger one, so after its equals: 3
// into 1, 3, 3, 5 lands at index 3.
int O_IntegerList::Insert_In_Order(long long value) {
  for (int i = 0; i < count(); ++i) {
    if (get_int(i) > value) {
      List.insert(List.begin() + i, Int_Text(value));
      return i;
    }
  }
  return Add(value);
}

void O_IntegerList::Delete(int index) {
  if (index >= 0 && index < count()) List.erase(List.begin() + index);
}

void O_IntegerList::set_count(int n) {
  if (n < 0) n = 0;
  List.resize(static_cast<std::size_t>(n), "0");
}

int O_IntegerList::IndexOf(long long value) const {
  // Compares texts, not values: an entry "007" reads as 7 through get_int but is not found by
  // IndexOf(7).
  const auto it = std::find(List.begin(), List.end(), Int_Text(value));
  return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

// Sorted by value: ordering the zero-padded texts, as an older form did, put negative numbers out of
// order.
void O_IntegerList::sort() {
  std::vector<long long> values;
  values.reserve(List.size());
  for (const auto& t : List) values.push_back(Text2Int(t));
  std::stable_sort(values.begin(), values.end());
  for (std::size_t i = 0; i < values.size(); ++i) List[i] = Int_Text(values[i]);
}

// ---------------------------------------------------------------------------------------------
// O_Number_List

int O_Number_List::Add(long double value) {
  List.push_back(Num2Text(value));
  return count() - 1;
}

void O_Number_List::Insert(int index, long double value) {
  if (index < 0) index = 0;
  if (index >= count()) {
    while (count() <= index) List.push_back("0");
    List[index] = Num2Text(value);
    return;
  }
  List.insert(List.begin() + index, Num2Text(value));
}

// Reading can lengthen the list: asking for index 4 of a list of 2 leaves 5 entries, the new ones
// "0". A negative index gives 0 and adds nothing.
long double O_Number_List::get_num(int index) {
  if (index < 0) return 0;
  while (count() <= index) List.push_back("0");
  return Is_Number_Text_Logic(List[index]) == '1' ? Text2Num(List[index]) : 0.0L;
}

void O_Number_List::set_num(int index, long double value) {
  if (index < 0) return;
  while (count() <= index) List.push_back("0");
  List[index] = Num2Text(value);
}

void O_Number_List::Init_Data_With(long double value) {
  const std::string t = Num2Text(value);
  for (auto& entry : List) entry = t;
}

// Compares by value, so "1.50" matches 1.5. An entry that is not a number text counts as 0 and can
// be the match when 0 is sought.
int O_Number_List::IndexOf(long double value) const {
  for (int i = 0; i < count(); ++i) {
    const long double v = Is_Number_Text_Logic(List[i]) == '1' ? Text2Num(List[i]) : 0.0L;
    if (v == value) return i;
  }
  return -1;
}

// Applies the operator with the entry on the left and stores the result. On an empty list, "+"
// with 2.5 at index 3 creates four entries, the last "2.5". Division by 0 or an unknown operator
// stores 0.
void O_Number_List::Op_Num(std::string_view op, int index, long double value) {
  if (index < 0) return;
  set_num(index, Apply_Num_Operator(op, get_num(index), value));
}

void O_Number_List::Delete(int index) {
  if (index >= 0 && index < count()) List.erase(List.begin() + index);
}

void O_Number_List::set_count(int n) {
  if (n < 0) n = 0;
  List.resize(static_cast<std::size_t>(n), "0");
}

void O_Number_List::sort() {
  // Compares the values read from the texts, since text order would put "10" before "9".
  std::stable_sort(List.begin(), List.end(),
                   [](const std::string& a, const std::string& b) { return Text2Num(a) < Text2Num(b); });
}

// Adds the stored texts, so the sum carries their 15-digit rounding; an unreadable entry adds 0.
long double O_Number_List::total() const {
  long double sum = 0;
  for (const auto& t : List) sum += Text2Num(t);
  return sum;
}

}  // namespace zyl
