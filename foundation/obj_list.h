#pragma once

// The framework's list classes. The split between emptying a list (clear) and freeing its items
// (clear_data) is the ownership rule of the whole system: a list class that owns its items calls
// clear_data in its destructor; a list that only refers to objects never does. clear_data goes
// through the virtual delete_free, which goes through the virtual Delete, so a descendant that keeps a
// second index over its items stays consistent when it overrides Delete.
//
// "delete" is a C++ keyword, so the entry-removing operation is spelt Delete here.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// The root of every object a framework list can hold and free.
class O_Plain_Object {
 public:
  O_Plain_Object() = default;
  O_Plain_Object(const O_Plain_Object&) = default;
  O_Plain_Object& operator=(const O_Plain_Object&) = default;
  virtual ~O_Plain_Object() = default;
};

// Throws std::out_of_range for a position outside a list.
[[noreturn]] void Throw_List_Index(int index);

// An ordered list of object references in insertion order; nil entries are allowed. It never frees
// its items by itself.
class o_obj_list : public O_Plain_Object {
 public:
  o_obj_list() = default;
  o_obj_list(const o_obj_list&) = delete;
  o_obj_list& operator=(const o_obj_list&) = delete;
  ~o_obj_list() override = default;

  // Appends the object unless it is already listed; nil is always appended.
  virtual void add(O_Plain_Object* obj);
  // While the other list has entries: add its first entry here, then the other list's Delete(0).
  virtual void move_from_list(o_obj_list& other);
  // Inserts at the index unless the object is already listed (nil always inserted).
  virtual void insert(int index, O_Plain_Object* obj);
  virtual int indexof(const O_Plain_Object* obj) const;
  // Removes every entry without freeing.
  virtual void clear();
  // Frees every item, from the last to the first, through delete_free.
  virtual void clear_data();
  // Removes the entry without freeing the object.
  virtual void Delete(int index);
  // Removes the first entry that is this object, without freeing it.
  virtual void Remove(O_Plain_Object* obj);
  virtual void move(int from, int to);
  // Takes the object at the index, Deletes the entry, then frees the object.
  virtual void delete_free(int index);

  bool object_is_exist(const O_Plain_Object* obj) const { return indexof(obj) >= 0; }
  // add when absent; returns count - 1.
  int Add_not_exist(O_Plain_Object* obj);
  // An index outside the list throws std::out_of_range; callers test count first.
  O_Plain_Object* get_obj(int index) const {
    if (index < 0 || index >= count()) Throw_List_Index(index);
    return items_[static_cast<std::size_t>(index)];
  }
  void set_obj(int index, O_Plain_Object* obj);
  O_Plain_Object* first() const { return get_obj(0); }
  O_Plain_Object* last() const { return get_obj(count() - 1); }
  int count() const { return static_cast<int>(items_.size()); }
  // Appends nil entries through add, or removes entries from the end through Delete (not freeing).
  void set_count(int n);
  // Removes every nil entry.
  void pack();

  template <typename T>
  T* get_as(int index) const {
    return dynamic_cast<T*>(get_obj(index));
  }

  // Moves on with every change of the entries, for a descendant that keeps an index over them.
  std::uint32_t entries_version() const { return version_; }

 protected:
  // Appends an object just made, which no list can hold yet, without looking for it among the
  // entries: a list grown one new object at a time (the rows of a long document) costs no more
  // than its length.
  void append_new(O_Plain_Object* obj) {
    items_.push_back(obj);
    ++version_;
  }

  std::vector<O_Plain_Object*> items_;
  // Every change of items_ moves it on, here or in a descendant.
  std::uint32_t version_ = 0;
};

// The base of the framework's list classes.
class O_List : public o_obj_list {
 public:
  O_List() = default;
};

// A list that owns its items: its destructor frees them.
template <typename T>
class O_Owned_List : public O_List {
 public:
  O_Owned_List() = default;
  ~O_Owned_List() override { clear_data(); }
  T* get(int index) const { return static_cast<T*>(get_obj(index)); }
  void add_item(T* item) { add(item); }
};

// Objects kept under upper-cased text keys. Once a key is looked up the list is sorted and keeps
// itself sorted.
class o_sort_list : public O_Plain_Object {
 public:
  o_sort_list() = default;
  o_sort_list(const o_sort_list&) = delete;
  o_sort_list& operator=(const o_sort_list&) = delete;
  ~o_sort_list() override = default;

  virtual O_Plain_Object* get_obj(int index) const;
  virtual void set_obj(int index, O_Plain_Object* obj);
  // Adds the upper-cased key at its sorted place when absent; false (nothing added) when present.
  virtual bool add_node(std::string_view key, O_Plain_Object* obj);
  // Sorts the list, then finds the upper-cased key; -1 when absent.
  virtual int get_index(std::string_view key);
  virtual O_Plain_Object* get_by_key(std::string_view key);
  virtual int indexof(const O_Plain_Object* obj) const;
  // Only while the list is not sorted; throws std::logic_error on a sorted list.
  virtual void insert(int index, std::string_view key, O_Plain_Object* obj);
  virtual void clear();
  virtual void clear_data();
  virtual void Delete(int index);
  // Searches from the last entry backwards.
  virtual void Remove(O_Plain_Object* obj);
  virtual void move(int from, int to);
  virtual void delete_free(int index);

  bool object_is_exist(const O_Plain_Object* obj) const { return indexof(obj) >= 0; }
  O_Plain_Object* first() const { return get_obj(0); }
  O_Plain_Object* last() const { return get_obj(count() - 1); }
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& key_at(int index) const;
  bool sorted() const { return sorted_; }
  void set_sorted(bool sorted);
  void sort();
  // Removes, from the last entry backwards, every entry whose object is nil.
  void pack();

  template <typename T>
  T* get_as(int index) const {
    return dynamic_cast<T*>(get_obj(index));
  }

 protected:
  std::vector<std::pair<std::string, O_Plain_Object*>> items_;
  bool sorted_ = false;
};

// Integers kept as number texts; duplicates allowed.
class O_IntegerList : public O_Plain_Object {
 public:
  T_Strings List;

  int Add(long long value);
  void add_list(const O_IntegerList& other);
  long long get_int(int index) const;
  void set_int(int index, long long value);
  // At or past the end, "0" entries are appended until the index exists, which is then set.
  void Insert(int index, long long value);
  // Before the first entry greater than the value; returns the index used.
  int Insert_In_Order(long long value);
  void Delete(int index);  // an index outside the list is ignored
  int count() const { return static_cast<int>(List.size()); }
  void set_count(int n);
  int IndexOf(long long value) const;
  void Clear() { List.clear(); }
  void sort();
};

// Numbers kept as number texts.
class O_Number_List : public O_Plain_Object {
 public:
  T_Strings List;

  int Add(long double value);
  void Insert(int index, long double value);
  // Grows the list with 0 entries until the index exists; an entry that is no number reads as 0.
  long double get_num(int index);
  void set_num(int index, long double value);
  void Init_Data_With(long double value);
  void Init_Data() { Init_Data_With(0); }
  int IndexOf(long double value) const;
  void Op_Num(std::string_view op, int index, long double value);
  void Delete(int index);
  void Clear() { List.clear(); }
  int count() const { return static_cast<int>(List.size()); }
  void set_count(int n);
  void sort();
  long double total() const;
};

// Appends nil entries or Deletes entries from the end until the list has n entries.
void Set_List_Count(o_obj_list& list, int n);
// clear_data of the list when the list exists.
void Clear_List_Data(o_obj_list* list);
void Clear_Obj_List_Data(o_obj_list* list);

}  // namespace zyl
