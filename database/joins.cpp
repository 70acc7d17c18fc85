/*
 * Turns pairs of joined tables into the lines of a From clause with nested left outer joins.
 * Build_Join_Tree makes the first pair the root and hangs each later pair under the node that
 * shares one of its aliases; Join_Tree_Lines then walks the tree and writes the text. The order of
 * the pairs matters, because a pair finds its place just when one of its tables is already in the
 * tree. Nodes own their links and a link owns its table and its fields, while the pointer back to
 * the master table owns nothing.
 */
#include "database/joins.h"

#include <utility>

#include "database/fields.h"

namespace zyl {

void O_2Joined_Tables::assign_To(O_2Joined_Tables& other) const {
  other.Table1_Name = Table1_Name;
  other.Table1_Alias = Table1_Alias;
  other.Flds1_Name = Flds1_Name;
  other.Table2_Name = Table2_Name;
  other.Table2_Alias = Table2_Alias;
  other.Flds2_Name = Flds2_Name;
}

std::unique_ptr<O_2Joined_Tables> O_2Joined_Tables::Copy_Class() const {
  auto copy = std::make_unique<O_2Joined_Tables>();
  assign_To(*copy);
  return copy;
}

O_2Joined_Tables* O_2Joined_Tables_List::Add(std::unique_ptr<O_2Joined_Tables> pair) {
  f_items.push_back(std::move(pair));
  return f_items.back().get();
}

// Makes deep copies, so later changes to one list do not reach the other. A null pair stays null
// and keeps its position.
void O_2Joined_Tables_List::Assign(const O_2Joined_Tables_List& other) {
  if (&other == this) return;
  f_items.clear();
  for (const auto& pair : other.f_items) f_items.push_back(pair ? pair->Copy_Class() : nullptr);
}

O_Join_Field* O_Join_Field_List::Add(std::unique_ptr<O_Join_Field> field) {
  f_items.push_back(std::move(field));
  return f_items.back().get();
}

// A node holds links and a link holds a node, through unique_ptr, which can be destroyed just
// where the type it points to is complete, as it is here.
O_Table_Links::O_Table_Links() = default;
O_Table_Links::~O_Table_Links() = default;

O_Table_Link* O_Table_Links::Add(std::unique_ptr<O_Table_Link> link) {
  f_items.push_back(std::move(link));
  return f_items.back().get();
}

O_Join_table::O_Join_table() = default;
O_Join_table::~O_Join_table() = default;

O_Table_Link::O_Table_Link()
    : Linked_Table(std::make_unique<O_Join_table>()), Join_Fields(std::make_unique<O_Join_Field_List>()) {}
O_Table_Link::~O_Table_Link() = default;

// Pairs the field names by position: "ID;LINE" with "ID;NR" gives ID=ID and LINE=NR. Different
// counts or no names at all return -1 and leave the link as it was.
int Add_Join_Fields(const O_2Joined_Tables& pair, O_Table_Link& link) {
  auto first = Names2Flds(pair.Flds1_Name);
  auto second = Names2Flds(pair.Flds2_Name);
  if (first->count() != second->count() || first->count() <= 0) return -1;
  for (int i = 0; i < first->count(); ++i) {
    auto field = std::make_unique<O_Join_Field>();
    field->Alias1 = pair.Table1_Alias;
    field->Fld1 = first->Get(i) ? first->Get(i)->fld_Name : std::string();
    field->Alias2 = pair.Table2_Alias;
    field->Fld2 = second->Get(i) ? second->Get(i)->fld_Name : std::string();
    link.Join_Fields->Add(std::move(field));
  }
  return 0;
}

void Link_Join_Pair(O_Join_table& node, const O_2Joined_Tables& pair) {
  node.Table_Name = pair.Table1_Name;
  node.Table_Alias = pair.Table1_Alias;
  auto link = std::make_unique<O_Table_Link>();
  if (Add_Join_Fields(pair, *link) != 0) return;
  link->Linked_Table->Table_Name = pair.Table2_Name;
  link->Linked_Table->Table_Alias = pair.Table2_Alias;
  // The node must stay at its address while the link lives; tree nodes are held by pointer, so
  // adding links does not move them.
  link->Linked_Table->Master_Join_Table = &node;
  node.Linked_Tables.Add(std::move(link));
}

void Swap_Join_Sides(O_2Joined_Tables& pair) {
  std::swap(pair.Table1_Name, pair.Table2_Name);
  std::swap(pair.Table1_Alias, pair.Table2_Alias);
  std::swap(pair.Flds1_Name, pair.Flds2_Name);
}

// Searches depth first for a node with one of the pair's aliases. On return Table1 is the side
// that is already in the tree, which Link_Join_Pair relies on.
O_Join_table* Find_Join_Node(O_Join_table* node, O_2Joined_Tables& pair) {
  if (node == nullptr) return nullptr;
  // Swapped just when this node is the pair's second table, so nodes that do not match leave the
  // pair alone.
  if (node->Table_Alias == pair.Table2_Alias) Swap_Join_Sides(pair);
  if (node->Table_Alias == pair.Table1_Alias || node->Table_Alias == pair.Table2_Alias) return node;
  for (int i = 0; i < node->Linked_Tables.count(); ++i) {
    O_Join_table* found = Find_Join_Node(node->Linked_Tables.get_item(i)->Linked_Table.get(), pair);
    if (found != nullptr) return found;
  }
  return nullptr;
}

int Add_Join_Pair(O_Join_table& root, O_2Joined_Tables& pair) {
  O_Join_table* node = Find_Join_Node(&root, pair);
  if (node == nullptr) return -1;
  Link_Join_Pair(*node, pair);
  return 0;
}

std::unique_ptr<O_Join_table> Build_Join_Tree(const O_2Joined_Tables_List& pairs) {
  if (pairs.count() == 0) return nullptr;
  auto root = std::make_unique<O_Join_table>();
  // The tree is built from copies: a pair written towards its node is swapped while it is placed,
  // and the query's own description must read the same at its next preparation.
  for (int i = 0; i < pairs.count(); ++i) {
    const O_2Joined_Tables* given = pairs.get_item(i);
    if (given == nullptr) continue;
    O_2Joined_Tables pair;
    given->assign_To(pair);
    if (i == 0)
      Link_Join_Pair(*root, pair);
    else
      Add_Join_Pair(*root, pair);
  }
  return root;
}

T_Strings Join_Link_Lines(const O_Table_Link& link) {
  T_Strings lines;
  lines.push_back("Left Outer Join &" + link.Linked_Table->Table_Name + " As " +
                  link.Linked_Table->Table_Alias + " ON (");
  const O_Join_Field_List& fields = *link.Join_Fields;
  for (int i = 0; i < fields.count(); ++i) {
    const O_Join_Field& f = *fields.get_item(i);
    std::string line = i > 0 ? "And " : "";
    line += "(" + f.Alias1 + "." + f.Fld1 + "=" + f.Alias2 + "." + f.Fld2 + ")";
    // The last condition also closes the parenthesis opened after ON; Add_Join_Fields lets no link
    // through without a field.
    if (i == fields.count() - 1) line += " )";
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// Depth first, in link order: every link opens one more parenthesis at the head of the text and closes
// it after its own ON clause.
void Append_Node_Links(const O_Join_table& node, T_Strings& list) {
  for (int i = 0; i < node.Linked_Tables.count(); ++i) {
    const O_Table_Link& link = *node.Linked_Tables.get_item(i);
    T_Strings lines = Join_Link_Lines(link);
    // Needs the root's line to be in the list already, as Join_Tree_Lines provides.
    list.front() = "(" + list.front();
    lines.back() += ")";
    list.insert(list.end(), lines.begin(), lines.end());
    // The link's own lines are in place before its children's, so a child's ON clause names an
    // alias that was joined earlier.
    Append_Node_Links(*link.Linked_Table, list);
  }
}

}  // namespace

// For T1 As A linked to T2 As B on ID the lines are "(&T1 As A", "Left Outer Join &T2 As B ON ("
// and "(A.ID=B.ID) ))".
T_Strings Join_Tree_Lines(const O_Join_table& root) {
  T_Strings list{"&" + root.Table_Name + " As " + root.Table_Alias};
  Append_Node_Links(root, list);
  return list;
}

T_Strings Joined_Tables2From_Lines(const O_2Joined_Tables_List& pairs) {
  std::unique_ptr<O_Join_table> root = Build_Join_Tree(pairs);
  if (!root) return {};
  return Join_Tree_Lines(*root);
}

}  // namespace zyl
