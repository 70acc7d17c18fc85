#pragma once

// Outer joins described as data. A query lists pairs of logical tables with their aliases and the
// fields that link them; when its SQL holds the macro "^JOIN_TABLES" the query layer replaces the
// macro with the FROM text built here. The pairs become a tree rooted at the first pair's first table,
// written as nested "Left Outer Join" clauses in the parenthesised form the desktop engines need too.
//
// Ownership: the pair list owns its pairs; a tree node owns its links, and a link owns its child node
// and its field pairs, so freeing the root frees the whole tree.

#include <memory>
#include <string>
#include <vector>

#include "foundation/text.h"

namespace zyl {

// Declared join kinds; the text builder always writes left outer joins.
enum class T_Table_Join_Type { ttjoin_Left, ttjoin_In, ttjoin_Right };

// One pair of joined tables. Table names are logical names without "&"; the field lists are
// ";"-separated, the i-th field of the first joined to the i-th of the second.
class O_2Joined_Tables {
 public:
  std::string Table1_Name;
  std::string Table1_Alias;
  std::string Flds1_Name;
  std::string Table2_Name;
  std::string Table2_Alias;
  std::string Flds2_Name;

  void assign_To(O_2Joined_Tables& other) const;
  std::unique_ptr<O_2Joined_Tables> Copy_Class() const;
};

// The query's Joined_Tables: an owning list of pairs.
class O_2Joined_Tables_List {
 public:
  O_2Joined_Tables_List() = default;
  O_2Joined_Tables_List(const O_2Joined_Tables_List&) = delete;
  O_2Joined_Tables_List& operator=(const O_2Joined_Tables_List&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  O_2Joined_Tables* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  // The list takes the pair; returns it.
  O_2Joined_Tables* Add(std::unique_ptr<O_2Joined_Tables> pair);
  // Frees the pairs held, then appends a copy of each pair of the other list.
  void Assign(const O_2Joined_Tables_List& other);
  void clear_data() { f_items.clear(); }

 private:
  std::vector<std::unique_ptr<O_2Joined_Tables>> f_items;
};

// One field pair of a link.
class O_Join_Field {
 public:
  std::string Alias1;
  std::string Fld1;
  std::string Alias2;
  std::string Fld2;
};

class O_Join_Field_List {
 public:
  T_Table_Join_Type Link_Type = T_Table_Join_Type::ttjoin_Left;  // carried, not used by the builder

  int count() const { return static_cast<int>(f_items.size()); }
  O_Join_Field* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  O_Join_Field* Add(std::unique_ptr<O_Join_Field> field);

 private:
  std::vector<std::unique_ptr<O_Join_Field>> f_items;
};

class O_Table_Link;

// The edges of a node; it frees its links.
class O_Table_Links {
 public:
  O_Table_Links();
  ~O_Table_Links();
  O_Table_Links(const O_Table_Links&) = delete;
  O_Table_Links& operator=(const O_Table_Links&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  O_Table_Link* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  O_Table_Link* Add(std::unique_ptr<O_Table_Link> link);

 private:
  std::vector<std::unique_ptr<O_Table_Link>> f_items;
};

// A node of the join tree.
class O_Join_table {
 public:
  O_Join_table();
  ~O_Join_table();
  O_Join_table(const O_Join_table&) = delete;
  O_Join_table& operator=(const O_Join_table&) = delete;

  std::string Table_Name;
  std::string Table_Alias;
  O_Table_Links Linked_Tables;
  O_Join_table* Master_Join_Table = nullptr;  // the parent; not owned, nullptr for the root
};

// An edge of the tree: the child node and the fields that join it to its parent.
class O_Table_Link {
 public:
  O_Table_Link();
  ~O_Table_Link();
  O_Table_Link(const O_Table_Link&) = delete;
  O_Table_Link& operator=(const O_Table_Link&) = delete;

  std::unique_ptr<O_Join_table> Linked_Table;
  std::unique_ptr<O_Join_Field_List> Join_Fields;
};

// --- building the tree

// Adds one field pair per position of the two field lists to the link: 0. When the lists differ in
// length or are empty nothing is added: -1.
int Add_Join_Fields(const O_2Joined_Tables& pair, O_Table_Link& link);
// The node takes the pair's first table; a new link to the pair's second table is appended to it
// unless the field lists do not match.
void Link_Join_Pair(O_Join_table& node, const O_2Joined_Tables& pair);
void Swap_Join_Sides(O_2Joined_Tables& pair);
// Depth first: the first node whose alias is one of the pair's aliases. A pair written towards that
// node (its second alias is the node's) is swapped first.
O_Join_table* Find_Join_Node(O_Join_table* node, O_2Joined_Tables& pair);
// Links the pair at the node it names: 0; -1 when no node of the tree has either alias.
int Add_Join_Pair(O_Join_table& root, O_2Joined_Tables& pair);
// nullptr for an empty list. A pair whose aliases match no node of the tree is left out.
std::unique_ptr<O_Join_table> Build_Join_Tree(const O_2Joined_Tables_List& pairs);

// --- writing the text

T_Strings Join_Link_Lines(const O_Table_Link& link);
T_Strings Join_Tree_Lines(const O_Join_table& root);
// The FROM text of the pairs; empty for an empty list. The pairs themselves are left as they are.
T_Strings Joined_Tables2From_Lines(const O_2Joined_Tables_List& pairs);

}  // namespace zyl
