#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/obj_list.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// An item that carries heap memory of its own, so that an item left unfreed is a leak that
// LeakSanitizer reports when the test program ends.
struct Item : O_Plain_Object {
  explicit Item(int v) : value(v), payload(new std::string(64, 'x')) {}
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  ~Item() override { delete payload; }
  int value;
  std::string* payload;
};

TEST(ObjList, AddRefusesDuplicatesButNotNil) {
  Item a(1);
  O_List list;
  list.add(&a);
  list.add(&a);
  list.add(nullptr);
  list.add(nullptr);
  EXPECT_EQ(list.count(), 3);
  list.pack();
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.Add_not_exist(&a), 0);
  list.insert(0, &a);
  EXPECT_EQ(list.count(), 1);
  EXPECT_THROW(list.get_obj(1), std::out_of_range);
  EXPECT_THROW(list.get_obj(-1), std::out_of_range);
  list.clear();
}

TEST(ObjList, CountWritesAppendNilOrDropWithoutFreeing) {
  Item items[5] = {Item(0), Item(1), Item(2), Item(3), Item(4)};
  O_List list;
  for (auto& it : items) list.add(&it);
  list.set_count(2);  // the dropped items live on the stack: freeing them would crash
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.get_as<Item>(1)->value, 1);
  list.set_count(4);
  EXPECT_EQ(list.count(), 4);
  EXPECT_EQ(list.get_obj(2), nullptr);
  EXPECT_EQ(list.get_obj(3), nullptr);
  list.move(0, 1);
  EXPECT_EQ(list.get_as<Item>(0)->value, 1);
  list.Remove(&items[1]);
  EXPECT_EQ(list.get_as<Item>(0)->value, 0);
  list.clear();
}

TEST(ObjList, MoveFromListEmptiesTheOther) {
  Item a(1), b(2);
  O_List from, to;
  from.add(&a);
  from.add(&b);
  to.add(&b);
  to.move_from_list(from);
  EXPECT_EQ(from.count(), 0);
  ASSERT_EQ(to.count(), 2);
  EXPECT_EQ(to.get_obj(1), &a);
}

// clear only forgets the items: the test frees them itself afterwards, which would be a double free
// (reported by AddressSanitizer) if clear had freed them.
TEST(Ownership, ClearLeavesTheItemsToTheirOwner) {
  Item* a = new Item(1);
  Item* b = new Item(2);
  O_List list;
  list.add(a);
  list.add(b);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  delete a;
  delete b;
}

// clear_data frees the items: nothing else here frees them, so LeakSanitizer fails the program if
// clear_data did not.
TEST(Ownership, ClearDataFreesEveryItem) {
  O_List list;
  for (int i = 0; i < 4; ++i) list.add(new Item(i));
  list.add(nullptr);
  list.clear_data();
  EXPECT_EQ(list.count(), 0);

  o_sort_list sorted;
  sorted.add_node("b", new Item(1));
  sorted.add_node("a", new Item(2));
  sorted.clear_data();
  EXPECT_EQ(sorted.count(), 0);
}

TEST(Ownership, OwnedListFreesOnDestructionAndDeleteFreeFreesOne) {
  O_Owned_List<Item> owned;
  owned.add_item(new Item(1));
  owned.add_item(new Item(2));
  owned.delete_free(0);
  ASSERT_EQ(owned.count(), 1);
  EXPECT_EQ(owned.get(0)->value, 2);
}

// A descendant with a second index stays consistent because clear_data goes through Delete.
TEST(Ownership, ClearDataGoesThroughTheVirtualDelete) {
  struct Indexed : O_List {
    int deletes = 0;
    void Delete(int index) override {
      ++deletes;
      O_List::Delete(index);
    }
  } list;
  list.add(new Item(1));
  list.add(new Item(2));
  list.clear_data();
  EXPECT_EQ(list.deletes, 2);
}

TEST(SortList, KeysAreUpperCasedAndSorted) {
  Item a(1), b(2), c(3);
  o_sort_list list;
  EXPECT_TRUE(list.add_node("b", &a));
  EXPECT_TRUE(list.add_node("A", &b));
  EXPECT_TRUE(list.add_node("c", &c));
  EXPECT_EQ(list.key_at(0), "A");
  EXPECT_EQ(list.key_at(1), "B");
  EXPECT_EQ(list.key_at(2), "C");
  EXPECT_EQ(list.get_by_key("a"), &b);
  EXPECT_FALSE(list.add_node("B", &c));
  EXPECT_EQ(list.get_by_key("b"), &a);
  EXPECT_EQ(list.get_by_key("zz"), nullptr);
  EXPECT_EQ(list.indexof(&c), 2);
  EXPECT_THROW(list.insert(0, "d", &c), std::logic_error);
  list.Remove(&a);
  EXPECT_EQ(list.count(), 2);
}

TEST(SortList, InsertWhileUnsortedThenLookUpSorts) {
  Item a(1), b(2);
  o_sort_list list;
  list.insert(0, "z", &a);
  list.insert(0, "y", nullptr);
  list.insert(2, "m", &b);
  EXPECT_EQ(list.key_at(0), "Y");
  EXPECT_EQ(list.get_index("M"), 0);  // the look-up sorted the list
  EXPECT_TRUE(list.sorted());
  list.pack();
  EXPECT_EQ(list.count(), 2);
}

TEST(IntegerList, InsertInOrderAndGrowth) {
  O_IntegerList list;
  list.Add(1);
  list.Add(5);
  list.Add(7);
  EXPECT_EQ(list.Insert_In_Order(5), 2);
  EXPECT_EQ(list.List, (T_Strings{"1", "5", "5", "7"}));
  list.Insert(6, 9);
  EXPECT_EQ(list.List, (T_Strings{"1", "5", "5", "7", "0", "0", "9"}));
  list.Delete(42);
  EXPECT_EQ(list.count(), 7);
  EXPECT_EQ(list.IndexOf(9), 6);
  list.set_count(2);
  EXPECT_EQ(list.List, (T_Strings{"1", "5"}));
  O_IntegerList other;
  other.Add(-3);
  other.Add(12);
  list.add_list(other);
  list.sort();
  EXPECT_EQ(list.List, (T_Strings{"-3", "1", "5", "12"}));
  EXPECT_EQ(list.get_int(3), 12);
}

TEST(NumberList, GetGrowsSortAndOperators) {
  O_Number_List list;
  EXPECT_EQ(list.get_num(3), 0);
  EXPECT_EQ(list.List, (T_Strings{"0", "0", "0", "0"}));
  list.List = {"3", "1", "2"};
  list.sort();
  EXPECT_EQ(list.List, (T_Strings{"1", "2", "3"}));
  list.set_num(4, 2.5L);
  EXPECT_EQ(list.count(), 5);
  list.Op_Num("*", 4, 4);
  EXPECT_EQ(list.get_num(4), 10);
  list.List[3] = "abc";
  EXPECT_EQ(list.get_num(3), 0);
  EXPECT_EQ(list.IndexOf(10), 4);
  EXPECT_EQ(list.total(), 16);
  list.Init_Data_With(1.5L);
  EXPECT_EQ(list.total(), 7.5L);
}

}  // namespace
}  // namespace zyl
